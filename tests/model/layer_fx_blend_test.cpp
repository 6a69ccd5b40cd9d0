/*
 * Checks how blendLayerFxStacks mixes stack a into stack b at a position t. The first tests work
 * on whole stacks: what comes back at the ends, when a side is empty, and when effects have no
 * partner. The later ones look inside one matched pair, where angles, flags, colours and paints
 * follow rules of their own. The helpers set a type, and for blurs a radius, and leave the other
 * fields at their defaults, so a pair differs only in what the test changes.
 */
#include "model/layer_fx_blend.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace {

FigureFx blurFx(double radius)
{
    FigureFx fx;
    fx.type = FigureFxBlur;
    fx.blurRadius = radius;
    return fx;
}

FigureFx figureFxOfType(int type)
{
    FigureFx fx;
    fx.type = type;
    return fx;
}

TEST(LayerFxBlend, EndsAndEmptyStacks)
{
    const std::vector<FigureFx> a{blurFx(0)};
    const std::vector<FigureFx> b{blurFx(10)};
    EXPECT_EQ(blendLayerFxStacks(a, b, 0.0), a);
    // Positions outside 0 to 1 give the nearer end instead of extrapolating: -0.2 acts as 0 and
    // 1.3 as 1.
    EXPECT_EQ(blendLayerFxStacks(a, b, -0.2), a);
    EXPECT_EQ(blendLayerFxStacks(a, b, 1.0), b);
    EXPECT_EQ(blendLayerFxStacks(a, b, 1.3), b);
    // A stack does not fade in or out: one empty side gives the other whole.
    EXPECT_EQ(blendLayerFxStacks({}, b, 0.3), b);
    EXPECT_EQ(blendLayerFxStacks(a, {}, 0.3), a);
    EXPECT_TRUE(blendLayerFxStacks({}, {}, 0.3).empty());
}

TEST(LayerFxBlend, PairsEffectsByTypeAndOccurrence)
{
    // [Glow, Blur 0, Blur 4] against [Blur 10]: the first Blur pairs, the rest stay as in a.
    const std::vector<FigureFx> a{figureFxOfType(FigureFxGlow), blurFx(0), blurFx(4)};
    const std::vector<FigureFx> b{blurFx(10)};
    const std::vector<FigureFx> mixed = blendLayerFxStacks(a, b, 0.25);
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0], a[0]);
    // The radius goes a quarter of the way from 0 to 10. The second Blur of a has no second Blur
    // in b to pair with, so it keeps its radius of 4.
    EXPECT_DOUBLE_EQ(mixed[1].blurRadius, 2.5);
    EXPECT_EQ(mixed[2], a[2]);
}

TEST(LayerFxBlend, AnglesWrapOrNormalise)
{
    FigureFx blurA = blurFx(0);
    blurA.blurAngle = 350;
    FigureFx blurB = blurFx(0);
    blurB.blurAngle = 10;
    // From 350 to 10 the short way is +20 degrees, so halfway is 350 + 10 = 360. A plain mix of
    // the two numbers would give 180.
    EXPECT_DOUBLE_EQ(blendLayerFxStacks({blurA}, {blurB}, 0.5)[0].blurAngle, 360.0)
        << "wrapped the short way and left unnormalised";

    FigureFx waveA = figureFxOfType(FigureFxWave);
    waveA.waveAngle = 350;
    FigureFx waveB = figureFxOfType(FigureFxWave);
    waveB.waveAngle = 10;
    // The wave angle takes the same short way but is brought back into one turn, so 360 reads as
    // 0. At a quarter, 350 + 5 = 355 needs no reduction.
    EXPECT_DOUBLE_EQ(blendLayerFxStacks({waveA}, {waveB}, 0.5)[0].waveAngle, 0.0);
    EXPECT_DOUBLE_EQ(blendLayerFxStacks({waveA}, {waveB}, 0.25)[0].waveAngle, 355.0);
}

TEST(LayerFxBlend, FlagsFlipOnlyAboveTheMiddle)
{
    FigureFx on = blurFx(0);
    FigureFx off = blurFx(0);
    off.enabled = false;
    struct Case
    {
        // The cases refer to the two effects above rather than copying them, so those must outlive
        // the array.
        const FigureFx& from;
        const FigureFx& to;
        double t;
        bool enabled;
    };
    // At exactly 0.5 the result is disabled in both directions: on to off has already changed, off
    // to on has not yet.
    const Case cases[] = {
        {on, off, 0.4, true},  {on, off, 0.5, false}, {on, off, 0.6, false},
        {off, on, 0.4, false}, {off, on, 0.5, false}, {off, on, 0.6, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendLayerFxStacks({c.from}, {c.to}, c.t)[0].enabled, c.enabled) << c.t;

    // Switches take b's value from the middle on; kept fields stay a's.
    FigureFx shadowA = figureFxOfType(FigureFxDropShadow);
    FigureFx shadowB = shadowA;
    shadowB.dropInner = true;
    EXPECT_FALSE(blendLayerFxStacks({shadowA}, {shadowB}, 0.49)[0].dropInner);
    EXPECT_TRUE(blendLayerFxStacks({shadowA}, {shadowB}, 0.5)[0].dropInner);
    FigureFx pixA = figureFxOfType(FigureFxPixelate);
    FigureFx pixB = pixA;
    pixB.pixelateHardAlpha = true;
    pixB.clipId = 9;
    // At 0.9 an ordinary switch would already show b's value, so a's values here prove that these
    // two fields are not blended at all.
    const FigureFx pix = blendLayerFxStacks({pixA}, {pixB}, 0.9)[0];
    EXPECT_FALSE(pix.pixelateHardAlpha);
    EXPECT_EQ(pix.clipId, -1);
}

TEST(LayerFxBlend, ColoursAndPaintsMix)
{
    FigureFx glowA = figureFxOfType(FigureFxGlow);
    glowA.glowColor = QColor(0, 0, 0);
    glowA.glowGradient = GradientData(QColor(0, 0, 0));
    FigureFx glowB = glowA;
    glowB.glowColor = QColor(255, 255, 255);
    glowB.glowGradient = GradientData(QColor(255, 255, 255));
    const FigureFx glow = blendLayerFxStacks({glowA}, {glowB}, 0.5)[0];
    // Halfway between 0 and 255 is 127.5, and the channel drops the fraction: 127, not 128. The
    // gradient's colour follows the same rule.
    EXPECT_EQ(glow.glowColor, QColor(127, 127, 127));
    EXPECT_EQ(glow.glowGradient.primaryColor(), QColor(127, 127, 127));
}

} // namespace
