#include "brushes/stroke_brush_resolved.h"
#include "drawing/blob_contours.h"

#include "common/test_support.h"
#include "geometry/clipper_util.h"
#include "geometry/stroke_fill_rings.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace drawingtest;

ClosedContourFitOptions polygonFit()
{
    ClosedContourFitOptions o;
    o.fitMode = 0;
    o.fitError = 1.0;
    o.simplifyTolerance = 0.5;
    return o;
}

} // namespace

TEST(BlobStroke, RegionBecomesFilledStrokeStyledAfterTemplate)
{
    DrawingStroke t;
    t.color = QColor(200, 10, 10);
    t.colorLink.linked = true;
    t.colorLink.swatchId = "swatch-a";
    t.thickness = -3;
    t.hasThickness = true;
    t.fillGradient = GradientData::solid(QColor(1, 2, 3));
    t.hasFillGradient = true;
    t.joinStyle = StrokeJoinMiter;
    t.id = "template";

    const BlobContourSet region{squareRing(0, 0, 100),
                                {squareRing(40, 40, 20, true), {{1, 1}, {2, 2}}}};
    const DrawingStroke s = drawingStrokeFromBlobContourSet(region, t, polygonFit());
    ASSERT_FALSE(s.curves.empty());
    EXPECT_TRUE(s.filled);
    EXPECT_TRUE(s.closed);
    EXPECT_TRUE(s.colorLink.linked);
    EXPECT_EQ(s.colorLink.swatchId, "swatch-a");
    EXPECT_EQ(s.color, QColor(200, 10, 10));
    EXPECT_TRUE(s.hasColor);
    EXPECT_TRUE(s.hasThickness);
    EXPECT_EQ(s.thickness, 0.0);
    EXPECT_TRUE(s.hasFillGradient);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(1, 2, 3));
    EXPECT_EQ(s.joinStyle, StrokeJoinMiter);
    EXPECT_TRUE(s.id.isEmpty());
    // The 2-point hole is ignored; the other hole is a chain of straight spans.
    ASSERT_EQ(s.holeContours.size(), 1u);
    for (const ThickCubic& c : s.holeContours[0]) {
        const QPointF d = c.p3 - c.p0;
        const QPointF e = c.cp1 - c.p0;
        EXPECT_NEAR(d.x() * e.y() - d.y() * e.x(), 0.0, 1e-9);
    }
    const auto rings = restFillRingsFromDrawingStroke(s, 0);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(ClipperUtil::absoluteArea(rings[0]) - ClipperUtil::absoluteArea(rings[1]), 9600,
                1e-6);
}

// Holes come out as straight spans even when the outer ring is fitted with cubics: a round hole
// inside a round region, both of 24 points, gives a curved outer chain and a straight hole chain.
TEST(BlobStroke, HolesStayStraightWhenTheOuterRingIsFittedWithCubics)
{
    auto circle = [](QPointF c, double r, bool clockwise) {
        ClipperUtil::Ring ring;
        for (int i = 0; i < 24; ++i) {
            const double a = (clockwise ? -1.0 : 1.0) * 2.0 * M_PI * i / 24.0;
            ring.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
        return ring;
    };
    auto bend = [](const ThickCubic& c) {
        const QPointF d = c.p3 - c.p0;
        double most = 0.0;
        for (const QPointF& p : {c.cp1, c.cp2}) {
            const QPointF e = p - c.p0;
            most =
                std::max(most, std::abs(d.x() * e.y() - d.y() * e.x()) / std::hypot(d.x(), d.y()));
        }
        return most;
    };
    ClosedContourFitOptions cubic = polygonFit();
    cubic.fitMode = 1;
    const BlobContourSet region{circle({0, 0}, 100, false), {circle({0, 0}, 40, true)}};
    const DrawingStroke s = drawingStrokeFromBlobContourSet(region, DrawingStroke(), cubic);
    ASSERT_FALSE(s.curves.empty());
    double outerBend = 0.0;
    for (const ThickCubic& c : s.curves)
        outerBend = std::max(outerBend, bend(c));
    EXPECT_GT(outerBend, 0.5) << "the outer ring was fitted with cubics";
    ASSERT_EQ(s.holeContours.size(), 1u);
    EXPECT_GE(s.holeContours[0].size(), 3u);
    for (const ThickCubic& c : s.holeContours[0])
        EXPECT_NEAR(bend(c), 0.0, 1e-9);
}

TEST(BlobStroke, DegenerateRegionGivesDefaultStroke)
{
    const DrawingStroke s = drawingStrokeFromBlobContourSet(BlobContourSet{{{0, 0}, {1, 1}}, {}},
                                                            DrawingStroke(), polygonFit());
    EXPECT_TRUE(s.curves.empty());
    EXPECT_FALSE(s.filled);
}

TEST(BlobStroke, UnlinkedTemplateColourAndFill)
{
    DrawingStroke t;
    t.color = QColor(5, 6, 7);
    t.hasColor = true;
    t.filled = true;
    t.fillGradient = GradientData::solid(QColor(9, 9, 9));
    const DrawingStroke s =
        drawingStrokeFromBlobContourSet(BlobContourSet{squareRing(0, 0, 10), {}}, t, polygonFit());
    EXPECT_FALSE(s.colorLink.linked);
    EXPECT_EQ(s.color, QColor(5, 6, 7));
    EXPECT_FALSE(s.hasThickness);
    EXPECT_TRUE(s.hasFillGradient);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(9, 9, 9));
}

TEST(MergeBlobContourSets, SeparateRegionsStaySeparate)
{
    const BlobContourSet big{squareRing(0, 0, 100), {squareRing(30, 30, 40, true)}};
    const BlobContourSet outside{squareRing(200, 0, 10), {}};
    EXPECT_EQ(mergeBlobContourSets({big, outside}).size(), 2u);
    // A region standing in the big region's hole is separate ink, even though its vertex mean
    // lies inside the big outer ring.
    const BlobContourSet island{squareRing(45, 45, 10), {squareRing(48, 48, 2, true)}};
    const auto kept = mergeBlobContourSets({big, island});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].outer, island.outer);
    EXPECT_EQ(mergeBlobContourSets({big}).size(), 1u);
}

TEST(MergeBlobContourSets, RegionCoveredByTheLargestFoldsItsHolesIn)
{
    const BlobContourSet big{squareRing(0, 0, 100), {}};
    const BlobContourSet inner{squareRing(10, 10, 20), {squareRing(15, 15, 5, true)}};
    const auto merged = mergeBlobContourSets({inner, big});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].outer, big.outer);
    ASSERT_EQ(merged[0].holes.size(), 1u);
    EXPECT_EQ(merged[0].holes[0], inner.holes[0]);
}

namespace {

bool contains(const std::vector<BlobContourSet>& sets, QPointF p)
{
    for (const BlobContourSet& s : sets) {
        if (ClipperUtil::pointInRing(p, s.outer)) {
            bool inHole = false;
            for (const auto& h : s.holes)
                inHole = inHole || ClipperUtil::pointInRing(p, h);
            if (!inHole)
                return true;
        }
    }
    return false;
}

std::vector<QPointF> line(int n, double step)
{
    std::vector<QPointF> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(i * step, 0);
    return pts;
}

StrokeBrushSettings brushIndex(int index)
{
    StrokeBrushSettings b;
    b.index = index;
    return b;
}

} // namespace

TEST(BlobFromRawStroke, PlainBrushAndDegenerateInput)
{
    EXPECT_TRUE(blobContoursFromRawStroke({{0, 0}}, nullptr, 4, false, brushIndex(0)).empty());
    // Two points and a hairline width: a stadium at least one unit wide.
    const auto thin =
        blobContoursFromRawStroke({{0, 0}, {10, 0}}, nullptr, 0.6, false, brushIndex(0));
    ASSERT_EQ(thin.size(), 1u);
    EXPECT_TRUE(contains(thin, {5, 0.45}));
    EXPECT_FALSE(contains(thin, {5, 0.55}));
    // Pressures of the wrong count are ignored: constant width.
    const std::vector<double> wrong{0.1, 0.1, 0.1};
    const auto constant =
        blobContoursFromRawStroke({{0, 0}, {10, 0}}, &wrong, 4, true, brushIndex(0));
    ASSERT_EQ(constant.size(), 1u);
    EXPECT_TRUE(contains(constant, {5, 1.9}));
    const std::vector<double> right{0.5, 0.5};
    const auto pressed =
        blobContoursFromRawStroke({{0, 0}, {10, 0}}, &right, 4, true, brushIndex(0));
    EXPECT_FALSE(contains(pressed, {5, 1.9}));
}

TEST(BlobFromRawStroke, TaperBrushNarrowsBothEnds)
{
    // 20 points, taper length 3, end fraction 0.5: half width 2.5 at the ends, 5 in the middle.
    const auto sets = blobContoursFromRawStroke(line(20, 10), nullptr, 10, false, brushIndex(50));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(contains(sets, {95, 4.8}));
    EXPECT_TRUE(contains(sets, {0, 2.3}));
    EXPECT_FALSE(contains(sets, {0, 2.8}));
    EXPECT_TRUE(contains(sets, {190, 2.3}));
    EXPECT_FALSE(contains(sets, {190, 2.8}));
    // The strong taper ends at a fifth.
    const auto strong = blobContoursFromRawStroke(line(20, 10), nullptr, 10, false, brushIndex(51));
    EXPECT_FALSE(contains(strong, {0, 1.2}));

    // With pressures the widths lean on their mean: all 1.0 but point 10 at 0.2 give a mean of
    // (19 x 10 + 2) / 20 = 9.6, so point 10 (at x 100, past the taper) is 0.4 x 2 + 0.6 x 9.6 =
    // 6.56 wide, half 3.28, where its own pressure alone would give half 1.
    std::vector<double> pressures(20, 1.0);
    pressures[10] = 0.2;
    const auto pressed =
        blobContoursFromRawStroke(line(20, 10), &pressures, 10, true, brushIndex(50));
    EXPECT_TRUE(contains(pressed, {100, 3.1}));
    EXPECT_FALSE(contains(pressed, {100, 3.5}));
}

TEST(BlobFromRawStroke, LivelyInkJitterIsRepeatable)
{
    const auto a = blobContoursFromRawStroke(line(40, 5), nullptr, 10, false, brushIndex(52));
    const auto b = blobContoursFromRawStroke(line(40, 5), nullptr, 10, false, brushIndex(52));
    const auto plain = blobContoursFromRawStroke(line(40, 5), nullptr, 10, false, brushIndex(0));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, plain);
    // Knots every 8 points at 1 + 0.18 (2 h / 65535 - 1), h the knot hash: 0 for knot 0 and 20276
    // for knot 1, so 0.82 and 0.931381. Point 4 (x 20) lies halfway, where the smooth step is 1/2:
    // 10 x (0.82 + 0.111381 / 2) = 8.757 wide, half 4.378.
    EXPECT_TRUE(contains(a, {20, 4.30}));
    EXPECT_FALSE(contains(a, {20, 4.45}));
    EXPECT_TRUE(contains(plain, {20, 4.45}));
    EXPECT_DOUBLE_EQ(resolvedWidthJitterAmount(brushIndex(52)), 0.18);
    EXPECT_DOUBLE_EQ(resolvedWidthJitterSpacing(brushIndex(52)), 8);
    EXPECT_DOUBLE_EQ(resolvedWidthJitterAmount(brushIndex(3)), 0.0);
}

TEST(BlobFromSilhouette, LinesAndLoops)
{
    EXPECT_TRUE(blobContoursFromSilhouette({{0, 0}}, nullptr, 6, false, 35, 1.0).empty());
    const auto bar = blobContoursFromSilhouette(line(30, 5), nullptr, 6, false, 35, 1.0);
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(contains(bar, {70, 2.5}));
    EXPECT_FALSE(contains(bar, {70, 4}));

    // A closed loop whose ends meet: a ring with a hole.
    std::vector<QPointF> loop;
    for (int i = 0; i <= 64; ++i) {
        const double a = 2 * 3.14159265358979 * i / 64;
        loop.emplace_back(50 * std::cos(a), 50 * std::sin(a));
    }
    const auto ring = blobContoursFromSilhouette(loop, nullptr, 8, false, 35, 1.0);
    ASSERT_FALSE(ring.empty());
    EXPECT_TRUE(contains(ring, {50, 0}));
    EXPECT_FALSE(contains(ring, {0, 0}));
}
