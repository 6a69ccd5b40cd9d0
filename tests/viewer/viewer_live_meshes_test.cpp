// Meshes of the stroke being drawn: their width samples and the rebuild throttle on the test
// clock.
#include "viewer/viewer_live_meshes.h"

#include "brushes/stroke_brush_resolved.h"
#include "common/test_support.h"
#include "model/stroke_brush_settings.h"
#include "seams/manual_clock.h"
#include "textures/brush_textures.h"

#include <gtest/gtest.h>

TEST(LiveStrokeSamples, WidthsArePressureTimesTheScaledThicknessWithAFloor)
{
    const std::vector<QPointF> points{{0, 0}, {10, 0}, {20, 0}};
    StrokeBrushSettings plain;
    plain.index = 0;
    const struct
    {
        std::vector<double> pressures;
        double thickness;
        bool pressureOn;
        double widthScale;
        std::vector<double> widths;
    } cases[] = {
        {{0.5, 1.0, 0.2}, 10.0, true, 1.0, {5.0, 10.0, 2.0}},
        {{0.5, 1.0, 0.2}, 10.0, false, 1.0, {10.0, 10.0, 10.0}},
        {{0.5, 1.0, 0.2}, 10.0, true, 2.0, {10.0, 20.0, 4.0}},
        {{0.5, 1.0}, 10.0, true, 1.0, {10.0, 10.0, 10.0}}, // a pressure missing: none used
        {{0.01, 1.0, 1.0}, 10.0, true, 1.0, {0.5, 10.0, 10.0}},
        {{}, 0.1, false, 1.0, {0.5, 0.5, 0.5}},
        {{}, 10.0, false, -1.0, {0.5, 0.5, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widths[1]);
        const auto samples = buildLiveStrokePreviewSamples(points, c.pressures, c.thickness, plain,
                                                           c.pressureOn, c.widthScale);
        ASSERT_EQ(samples.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(samples[i].point, points[i]);
            EXPECT_DOUBLE_EQ(samples[i].width, c.widths[i]);
        }
    }
    EXPECT_TRUE(buildLiveStrokePreviewSamples({{1, 1}}, {}, 10.0, plain, false, 1.0).empty());
    EXPECT_TRUE(buildLiveStrokePreviewMesh({{1, 1}}, {}, 10.0, plain, false, 1.0).indices.empty());
    EXPECT_FALSE(buildLiveStrokePreviewMesh(points, {}, 10.0, plain, false, 1.0).indices.empty());
}

// The lively brush's wobble eases between knots `spacing` samples apart, the first at the
// stroke's start (1 - amount there). A spacing beyond any stroke, as a preset from a file may
// hold, leaves every sample at that first knot's width instead of wobbling every other sample.
TEST(LiveStrokeSamples, ALivelySpacingBeyondTheStrokeKeepsTheFirstKnotsWidth)
{
    std::vector<QPointF> points;
    for (int i = 0; i < 10; ++i)
        points.emplace_back(10.0 * i, 0.0);
    StrokeBrushSettings lively;
    lively.index = 52;
    lively.hasWidthJitterAmount = true;
    lively.widthJitterAmount = 0.2;
    lively.hasWidthJitterSpacing = true;
    for (const double spacing : {1e12, 3e9}) {
        SCOPED_TRACE(spacing);
        lively.widthJitterSpacing = spacing;
        const auto samples = buildLiveStrokePreviewSamples(points, {}, 10.0, lively, false, 1.0);
        ASSERT_EQ(samples.size(), points.size());
        for (const auto& sample : samples)
            EXPECT_NEAR(sample.width, 8.0, 1e-6);
    }
}

// The lively brush at its shipped amount 0.18 and spacing 8: knot k has the noise
// N(k) = 1 + 0.36 (h(k) / 65535 - 0.5) of the 16-bit hash h, worked by hand: h(0) = 0, h(1) =
// 20276 and h(2) = 19249 give N = 0.82, 0.931381 and 0.925740. At width 10 the knots' samples
// (0, 8, 16) take 10 N(k), and sample 4 lies halfway (smoothstep 1/2) between the first two.
TEST(LiveStrokeSamples, ALivelyStrokeWobblesBetweenHashedKnots)
{
    std::vector<QPointF> points;
    for (int i = 0; i < 20; ++i)
        points.emplace_back(10.0 * i, 0.0);
    StrokeBrushSettings lively;
    lively.index = 52;
    ASSERT_DOUBLE_EQ(resolvedWidthJitterAmount(lively), 0.18);
    ASSERT_DOUBLE_EQ(resolvedWidthJitterSpacing(lively), 8.0);
    const auto samples = buildLiveStrokePreviewSamples(points, {}, 10.0, lively, false, 1.0);
    ASSERT_EQ(samples.size(), 20u);
    EXPECT_NEAR(samples[0].width, 8.2, 1e-9);
    EXPECT_NEAR(samples[4].width, 8.756905, 1e-5);
    EXPECT_NEAR(samples[8].width, 9.313811, 1e-5);
    EXPECT_NEAR(samples[16].width, 9.257395, 1e-5);
}

// Six points: 0.15 x 6 rounds to 1, which is raised to a taper of 2, so the second point is at
// smoothstep(1/2) of the way from the floor and only the middle two have the full width.
TEST(LiveStrokeSamples, AShortTaperIsRaisedToTwoPoints)
{
    StrokeBrushSettings taper;
    taper.index = 50;
    const double f = BrushTextures::taperMinFraction(50);
    ASSERT_LT(f, 1.0);
    std::vector<QPointF> points;
    for (int i = 0; i < 6; ++i)
        points.push_back(QPointF(10.0 * i, 0));
    const auto samples = buildLiveStrokePreviewSamples(points, {}, 10.0, taper, false, 1.0);
    ASSERT_EQ(samples.size(), 6u);
    const double half = std::max(10.0 * (f + (1.0 - f) * 0.5), 0.5);
    const double floor = std::max(10.0 * f, 0.5);
    const double expected[] = {floor, half, 10.0, 10.0, half, floor};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(samples[std::size_t(i)].width, expected[i]) << i;
}

TEST(LiveStrokeSamples, TaperBrushesNarrowBothEnds)
{
    StrokeBrushSettings taper;
    taper.index = 50;
    const double f = BrushTextures::taperMinFraction(50);
    std::vector<QPointF> points;
    for (int i = 0; i < 20; ++i)
        points.push_back(QPointF(i, 0));
    // 20 points: taper length round(3) = 3; no pressure, so every width starts at 10 and the
    // mean is 10.
    const auto samples = buildLiveStrokePreviewSamples(points, {}, 10.0, taper, false, 1.0);
    ASSERT_EQ(samples.size(), 20u);
    auto expected = [&](double q) {
        return std::max(10.0 * (f + (1.0 - f) * q * q * (3.0 - 2.0 * q)), 0.5);
    };
    EXPECT_DOUBLE_EQ(samples[0].width, expected(0.0));
    EXPECT_DOUBLE_EQ(samples[1].width, expected(1.0 / 3.0));
    EXPECT_DOUBLE_EQ(samples[2].width, expected(2.0 / 3.0));
    EXPECT_DOUBLE_EQ(samples[10].width, 10.0);
    EXPECT_DOUBLE_EQ(samples[18].width, expected(1.0 / 3.0));
    EXPECT_DOUBLE_EQ(samples[19].width, expected(0.0));
}

TEST(LiveInkPreviewCacheTest, AGrowingStrokeIsMeshedAtMostEvery16MsOnTheClock)
{
    LiveInkPreviewCache cache;
    DrawingStrokeMesh full;
    full.vertices = {0, 0, 1, 0, 0, 1};
    full.indices = {0, 1, 2};
    auto build = [&] { return full; };

    cache.strokeMesh("a", build);
    EXPECT_EQ(cache.strokeBuilds, 1);
    vktest::clock().advance(10);
    cache.strokeMesh("b", build); // a new key 10 ms later: the mesh is kept
    EXPECT_EQ(cache.strokeBuilds, 1);
    vktest::clock().advance(6);
    cache.strokeMesh("c", build); // 16 ms after the build
    EXPECT_EQ(cache.strokeBuilds, 2);
    vktest::clock().advance(100);
    cache.strokeMesh("c", build); // the same key is reused however old
    EXPECT_EQ(cache.strokeBuilds, 2);

    // An empty mesh is built again at once.
    cache.clear();
    auto buildEmpty = [] { return DrawingStrokeMesh(); };
    cache.strokeMesh("d", buildEmpty);
    cache.strokeMesh("d", buildEmpty);
    EXPECT_EQ(cache.strokeBuilds, 2);
}

TEST(LiveInkPreviewCacheTest, TheFillIsThrottledApartFromTheStrokeAndAnEmptyFillIsBuiltAgain)
{
    LiveInkPreviewCache cache;
    DrawingStrokeMesh triangle;
    triangle.vertices = {0, 0, 1, 0, 0, 1};
    triangle.indices = {0, 1, 2};
    auto build = [&] { return triangle; };

    EXPECT_NE(cache.fillMesh(1, build), nullptr);
    cache.strokeMesh(quint64(7), build);
    vktest::clock().advance(10);
    cache.fillMesh(2, build); // within 16 ms of its own build: kept
    EXPECT_EQ(cache.fillBuilds, 1);
    vktest::clock().advance(6);
    cache.fillMesh(2, build);
    EXPECT_EQ(cache.fillBuilds, 2);
    EXPECT_EQ(cache.strokeBuilds, 1);

    cache.clear();
    EXPECT_EQ(cache.fillMesh(3, [] { return DrawingStrokeMesh(); }), nullptr);
    EXPECT_EQ(cache.fillMesh(3, [] { return DrawingStrokeMesh(); }), nullptr);
    EXPECT_EQ(cache.fillBuilds, 2);
    EXPECT_TRUE(cache.fillMeshes.empty());
}
