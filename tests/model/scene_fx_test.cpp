#include "model/scene_fx.h"

#include "common/test_support.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace {

SceneFx ofType(int type)
{
    SceneFx fx;
    fx.type = type;
    return fx;
}

} // namespace

TEST(SceneFxTest, Defaults)
{
    const SceneFx fx;
    EXPECT_EQ(fx.type, SceneFxInvert);
    EXPECT_TRUE(fx.enabled);
    EXPECT_EQ(fx.tweenType, 0);
    EXPECT_EQ(fx.clipId, -1);
    EXPECT_TRUE(fx.inRange);
    EXPECT_EQ(fx.particleStartFrame, 0);
    EXPECT_EQ(fx.particleEndFrame, -1);
    EXPECT_EQ(fx.particleColor, QColor(150, 210, 255, 220));
    EXPECT_EQ(fx.particleColorGradient.primaryColor(), fx.particleColor);
    EXPECT_EQ(fx.particleColorEnd.alpha(), 0);
    EXPECT_EQ(fx.particleOutlineGradient.primaryColor(), QColor(20, 20, 24));
    EXPECT_EQ(fx.lightGlowGradient.primaryColor(), QColor(120, 170, 255));
    EXPECT_EQ(fx.crtLineColor, QColor(0, 0, 0));
    EXPECT_EQ(fx.colorStrength, 1.0);
    EXPECT_TRUE(fx.emitterMotion.empty());
    EXPECT_TRUE(fx.particleSizeCurve.points.isEmpty());
}

TEST(SceneFxTest, UsualTweenType)
{
    EXPECT_EQ(SceneFx::usualTweenType(SceneFxInvert), 0);
    EXPECT_EQ(SceneFx::usualTweenType(SceneFxParticles), 0);
    EXPECT_EQ(SceneFx::usualTweenType(SceneFxLightEffects), 0);
    EXPECT_EQ(SceneFx::usualTweenType(SceneFxGrain), 1);
    EXPECT_EQ(SceneFx::usualTweenType(SceneFxColorAdjust), 1);
}

TEST(SceneFxTest, HeaderFields)
{
    SceneFx a = ofType(SceneFxGrain);
    SceneFx b = a;
    b.clipId = 4;
    b.inRange = false;
    EXPECT_EQ(a, b);
    b = a;
    b.tweenType = 3;
    EXPECT_NE(a, b);
    b = a;
    b.enabled = false;
    EXPECT_NE(a, b);
    EXPECT_NE(ofType(SceneFxGrain), ofType(SceneFxNoise));
}

TEST(SceneFxTest, OnlyTheFieldsOfTheTypeTakePart)
{
    SceneFx grain = ofType(SceneFxGrain);
    SceneFx grain2 = grain;
    grain2.noiseStrength = 0.9;
    EXPECT_EQ(grain, grain2);

    SceneFx noise = ofType(SceneFxNoise);
    SceneFx noise2 = noise;
    noise2.grainStrength = 0.9;
    EXPECT_EQ(noise, noise2);

    SceneFx invert = ofType(SceneFxInvert);
    SceneFx invert2 = invert;
    invert2.vhsBand = 1.0;
    EXPECT_EQ(invert, invert2);

    // Particles and Light Effects compare every emitter field, whichever of the two they are.
    SceneFx particles = ofType(SceneFxParticles);
    SceneFx particles2 = particles;
    particles2.lightDetail = 9;
    EXPECT_NE(particles, particles2);
}

TEST(SceneFxTest, EveryTypeSeesAChangeOfItsOwnFields)
{
    struct Case
    {
        int type;
        std::function<void(SceneFx&)> change;
    };
    const Case cases[] = {
        {SceneFxGrain, [](SceneFx& f) { f.grainStrength = 0.1; }},
        {SceneFxNoise, [](SceneFx& f) { f.noiseEvolutionSpeed = 0.1; }},
        {SceneFxPixelate, [](SceneFx& f) { f.pixelateHardAlpha = true; }},
        {SceneFxOldTv, [](SceneFx& f) { f.crtLineColor = Qt::red; }},
        {SceneFxChromaticAberration, [](SceneFx& f) { f.chromaAmount = 1.0; }},
        {SceneFxVhs, [](SceneFx& f) { f.vhsStrength = 0.5; }},
        {SceneFxColorAdjust, [](SceneFx& f) { f.colorSplit = 0.5; }},
        {SceneFxParticles, [](SceneFx& f) { f.particleSpriteRef = "s"; }},
        {SceneFxParticles, [](SceneFx& f) { f.particleShadeOffsetY = 1.0; }},
        {SceneFxParticles,
         [](SceneFx& f) {
             f.emitterSize.push_back({1, 2.0, 3.0});
         }},
        {SceneFxParticles, [](SceneFx& f) { f.particleColorEndLink.linked = true; }},
        {SceneFxParticles, [](SceneFx& f) { f.particleStretchCurve.points << QPointF(0, 0); }},
        {SceneFxLightEffects, [](SceneFx& f) { f.lightFlashFrames = 1; }},
        {SceneFxLightEffects, [](SceneFx& f) { f.lightGlowLink.swatchId = "g"; }},
        {SceneFxLightEffects,
         [](SceneFx& f) {
             f.emitterMotion.push_back({0, 0, 0, 0, 0});
         }},
        {SceneFxLightEffects, [](SceneFx& f) { f.particleEndFrame = 20; }},
    };
    for (const Case& c : cases) {
        SceneFx a = ofType(c.type);
        SceneFx b = a;
        EXPECT_EQ(a, b) << c.type;
        c.change(b);
        EXPECT_NE(a, b) << c.type;
    }
}

TEST(SceneFxTest, CurvesUseFuzzyPointEquality)
{
    struct Case
    {
        double a;
        double b;
        bool equal;
    };
    const Case cases[] = {
        {0.0, 1e-13, true},
        {0.0, 1e-11, false},
        {1e-5, 1e-5 + 1e-13, false}, // both non-zero: the relative test applies
        {1.0, 1.0 + 1e-13, true},
    };
    for (const Case& c : cases) {
        SceneFx a = ofType(SceneFxParticles);
        SceneFx b = a;
        a.particleSizeCurve.points = {QPointF(0.5, c.a)};
        b.particleSizeCurve.points = {QPointF(0.5, c.b)};
        EXPECT_EQ(a == b, c.equal) << c.a << " vs " << c.b;
    }
}

TEST(SceneFxTest, KeyListsCompareExactly)
{
    SceneFx a = ofType(SceneFxParticles);
    a.emitterMotion = {{0, 0.0, 0.0, 0.0, 0.0}, {10, 1.0, 0.0, 0.0, 0.0}};
    SceneFx b = a;
    EXPECT_EQ(a, b);
    b.emitterMotion[1].startX = 1.0 + 1e-15;
    EXPECT_NE(a, b);
    b = a;
    b.emitterMotion.pop_back();
    EXPECT_NE(a, b);
    b = a;
    b.emitterArea = {{10, 0.5, 0.2}};
    EXPECT_NE(a, b);
}

// A record of a type this build does not know equals its own copy (it used to equal nothing).
TEST(SceneFxTest, UnknownTypeEqualsItsCopy)
{
    const SceneFx a = ofType(12);
    EXPECT_EQ(a, SceneFx(a));
    SceneFx b = a;
    b.grainStrength = 0.9;
    EXPECT_NE(a, b);
    b = a;
    b.emitterArea = {{1, 1.0, 1.0}};
    EXPECT_NE(a, b);
}

TEST(SceneFxTest, CopiesEveryMember)
{
    SceneFx a = ofType(SceneFxLightEffects);
    a.inRange = false;
    a.clipId = 3;
    a.particleSpriteRef = "sprite";
    a.emitterArea = {{10, 0.5, 0.2}};
    const SceneFx b = a;
    EXPECT_FALSE(b.inRange);
    EXPECT_EQ(b.clipId, 3);
    EXPECT_EQ(b.particleSpriteRef, "sprite");
    ASSERT_EQ(b.emitterArea.size(), 1u);
    EXPECT_EQ(b.emitterArea[0].width, 0.5);
    EXPECT_EQ(QVariant::fromValue(a).value<SceneFx>(), a);
}

TEST(SceneFxTest, EmitterKeysAreSampledLinearlyAndHeldAtTheEnds)
{
    const std::vector<EmitterMotionKey> motion = {{0, 0.0, 0.0, 2.0, 4.0},
                                                  {10, 1.0, -1.0, 4.0, 8.0}};
    struct Case
    {
        double frame;
        double startX;
        double endY;
    };
    const Case cases[] = {{5, 0.5, 6.0}, {-3, 0.0, 4.0}, {40, 1.0, 8.0},
                          {0, 0.0, 4.0}, {10, 1.0, 8.0}, {2.5, 0.25, 5.0}};
    for (const Case& c : cases) {
        const EmitterMotionKey k = sampleEmitterKeys(motion, c.frame);
        EXPECT_DOUBLE_EQ(k.startX, c.startX) << c.frame;
        EXPECT_DOUBLE_EQ(k.endY, c.endY) << c.frame;
    }

    // One area key holds at every frame.
    const std::vector<EmitterAreaKey> area = {{10, 0.5, 0.2}};
    for (double f : {-100.0, 0.0, 10.0, 11.5, 1e6}) {
        const EmitterAreaKey k = sampleEmitterKeys(area, f);
        EXPECT_EQ(k.width, 0.5);
        EXPECT_EQ(k.height, 0.2);
    }

    // Three keys: the span around the frame is used.
    const std::vector<EmitterSizeKey> size = {{0, 0, 0}, {10, 10, 1}, {20, 30, 2}};
    EXPECT_DOUBLE_EQ(sampleEmitterKeys(size, 15).sizeStart, 20.0);
    EXPECT_DOUBLE_EQ(sampleEmitterKeys(size, 15).sizeEnd, 1.5);
    EXPECT_EQ(sampleEmitterKeys(size, 15.7).frame, 15);
    EXPECT_EQ(sampleEmitterKeys(std::vector<EmitterSizeKey>(), 3).sizeStart, 0.0);
}
