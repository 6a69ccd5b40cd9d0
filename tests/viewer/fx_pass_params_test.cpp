// The numbers the effect passes derive from stored effect values, and which scene filters run as
// frame passes.
#include "viewer/frame_fx.h"
#include "viewer/fx_pass_params.h"

#include "model/scene_fx.h"
#include "model/display_prop_keyframe.h"

#include <gtest/gtest.h>

#include <cmath>

// The lower bound also covers widths that make no ring: -4 would give ceil(-25.13) = -25 and is
// raised to 16.
TEST(FxPassParams, RingSamplesFollowTheCircumferenceWithinSixteenAnd512)
{
    struct Case
    {
        double width;
        int samples;
    };
    // ceil(w * 2 pi): 1 -> 7 (raised to 16), 3 -> 19, 10 -> 63, 100 -> 629 (capped at 512).
    for (const Case& c : {Case{0.0, 16}, Case{1.0, 16}, Case{3.0, 19}, Case{10.0, 63},
                          Case{100.0, 512}, Case{-4.0, 16}})
        EXPECT_EQ(fxRingSampleCount(c.width), c.samples) << c.width;
}

TEST(FxPassParams, DirectionalBlurSamplesRoundHalvesAwayAndStopBelowOne)
{
    struct Case
    {
        double length;
        int samples;
    };
    // 2.5 tells the rounding apart from rounding halves to even, which would give 2. 0.49 rounds
    // to 0 and takes no samples, 500 is capped at 64, and a negative or NaN length counts as 0.
    for (const Case& c : {Case{0.0, 0}, Case{0.49, 0}, Case{0.5, 1}, Case{2.5, 3}, Case{30.0, 30},
                          Case{64.4, 64}, Case{500.0, 64}, Case{-3.0, 0}, Case{NAN, 0}})
        EXPECT_EQ(fxDirectionalBlurSampleCount(c.length), c.samples) << c.length;
}

TEST(FxPassParams, LargeBlursRunAtHalfOrQuarterSize)
{
    struct Case
    {
        double radius;
        bool half;
        bool quarter;
        // 0 is full size, 1 half and 2 quarter. A tier is left only when its pass radius would
        // exceed 64, so 128 still fits at half size.
        int tier;
        // The radius measured in the reduced target, at most 64: 100 at half size is 50, and 200
        // at quarter size is also 50.
        double passRadius;
    };
    for (const Case& c : {
             Case{10.0, true, true, 0, 10.0},
             Case{64.0, true, true, 0, 64.0},
             Case{100.0, true, true, 1, 50.0},
             Case{128.0, true, true, 1, 64.0},
             Case{200.0, true, true, 2, 50.0},
             Case{1000.0, true, true, 2, 64.0}, // 256 at quarter size
             Case{200.0, true, false, 1, 64.0}, // no quarter targets: half, capped at 64
             Case{200.0, false, false, 0, 64.0},
         }) {
        const FxGaussianTier t = fxGaussianTier(c.radius, c.half, c.quarter);
        EXPECT_EQ(t.tier, c.tier) << c.radius;
        EXPECT_DOUBLE_EQ(t.passRadius, c.passRadius) << c.radius;
    }
}

// Seconds are the frame divided by the rate, 24 / 12 = 2. With the rate raised to at least 1, a
// rate of 0 gives frame 3 the time 3 instead of dividing by zero.
TEST(FxPassParams, AnimatedEffectsCountARateBelowTwoAsOnePerSecond)
{
    EXPECT_DOUBLE_EQ(fxSecondsAtFrame(24, 12), 2.0);
    EXPECT_DOUBLE_EQ(fxSecondsAtFrame(3, 0), 3.0);
    EXPECT_DOUBLE_EQ(fxSecondsAtFrame(3, 1), 3.0);
}

namespace {

// Fields other than the type keep their defaults, so a test sets just the values it checks.
SceneFx sceneFilter(int type)
{
    SceneFx fx;
    fx.type = type;
    return fx;
}

} // namespace

TEST(FrameFxStack, OnlyEnabledActiveFiltersThatChangeThePictureRun)
{
    DisplayPropKeyframe keys;
    // Both of these stay in the list throughout, so the final true result comes from the invert
    // filter alone.
    keys.sceneFx = {sceneFilter(SceneFxParticles), sceneFilter(SceneFxLightEffects)};
    EXPECT_FALSE(hasPostProcessSceneFx(keys));

    SceneFx invert = sceneFilter(SceneFxInvert);
    invert.enabled = false;
    // The list holds a copy, which is why the later changes go through back() and not through
    // invert.
    keys.sceneFx.push_back(invert);
    EXPECT_FALSE(hasPostProcessSceneFx(keys));
    keys.sceneFx.back().enabled = true;
    keys.sceneFx.back().inRange = false;
    EXPECT_FALSE(hasPostProcessSceneFx(keys));
    keys.sceneFx.back().inRange = true;
    EXPECT_TRUE(hasPostProcessSceneFx(keys));

    // A pixelate of size 1 still runs for its hard alpha.
    SceneFx pixelate = sceneFilter(SceneFxPixelate);
    pixelate.pixelSize = 1.0;
    EXPECT_FALSE(sceneFxRunsAsFramePass(pixelate));
    pixelate.pixelateHardAlpha = true;
    EXPECT_TRUE(sceneFxRunsAsFramePass(pixelate));

    SceneFx grain = sceneFilter(SceneFxGrain);
    // The two strengths bracket the limit: 0.001 is still skipped and 0.002 already runs.
    grain.grainStrength = 0.001;
    EXPECT_FALSE(sceneFxRunsAsFramePass(grain));
    grain.grainStrength = 0.002;
    EXPECT_TRUE(sceneFxRunsAsFramePass(grain));
}

TEST(FrameFxStack, AColourAdjustmentWithinHalfAThousandthOfNeutralIsSkipped)
{
    SceneFx adjust = sceneFilter(SceneFxColorAdjust);
    EXPECT_TRUE(colorAdjustIsNeutral(adjust));
    EXPECT_FALSE(sceneFxRunsAsFramePass(adjust));
    // The limit itself counts as neutral, and the negative hue below shows that the distance is
    // taken without its sign.
    adjust.colorHue = 0.0005;
    EXPECT_TRUE(colorAdjustIsNeutral(adjust));
    adjust.colorHue = -0.0006;
    EXPECT_FALSE(colorAdjustIsNeutral(adjust));
    EXPECT_TRUE(sceneFxRunsAsFramePass(adjust));
    // At strength 0 the filter is skipped although its hue is still outside the neutral range.
    adjust.colorStrength = 0.0;
    EXPECT_FALSE(sceneFxRunsAsFramePass(adjust));
}

TEST(FrameFxStack, TextureCoordinatesMapOntoTheSceneCorners)
{
    // A scene quad from (100, 50) to (300, 150) in a 400 x 200 frame; texture v runs upwards.
    const QPolygonF quad(
        {QPointF(100, 50), QPointF(300, 50), QPointF(300, 150), QPointF(100, 150)});
    QTransform t;
    frameFxUvToCanvasTransform(t, quad, 400, 200);
    // Turns a frame pixel into its texture coordinate, flipping y: (100, 50) becomes (0.25, 0.75),
    // which the transform must take to (0, 0), the quad's first corner.
    auto uv = [](double x, double y) { return QPointF(x / 400.0, 1.0 - y / 200.0); };
    const QPointF topLeft = t.map(uv(100, 50));
    const QPointF bottomRight = t.map(uv(300, 150));
    const QPointF middle = t.map(uv(200, 100));
    EXPECT_NEAR(topLeft.x(), 0.0, 1e-9);
    EXPECT_NEAR(topLeft.y(), 0.0, 1e-9);
    EXPECT_NEAR(bottomRight.x(), 1.0, 1e-9);
    EXPECT_NEAR(bottomRight.y(), 1.0, 1e-9);
    EXPECT_NEAR(middle.x(), 0.5, 1e-9);
    EXPECT_NEAR(middle.y(), 0.5, 1e-9);

    // Degenerate inputs give the identity.
    frameFxUvToCanvasTransform(t, quad, 0, 200);
    // t still held the mapping from above, so this also shows that a degenerate call overwrites
    // the result instead of leaving it alone.
    EXPECT_TRUE(t.isIdentity());
    // Two points do not make a quad, so no mapping can be built from them.
    frameFxUvToCanvasTransform(t, QPolygonF({QPointF(0, 0), QPointF(1, 1)}), 400, 200);
    EXPECT_TRUE(t.isIdentity());
}
