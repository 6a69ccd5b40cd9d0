/*
 * Checks the defaults, equality and copying of SceneFx, one flat record that holds the settings of
 * the various effect types, and the sampling of emitter key lists. Equality is steered by the
 * type: a record compares some header fields and the fields of its own type. The equality tests
 * therefore build a pair of like records with ofType, change one side and look at the result of
 * ==. The bumpSceneFxField overloads supply the changes for a table that crosses fields with
 * types, and later tests look at tolerances, unknown types and interpolation.
 */
#include "model/scene_fx.h"

#include "common/test_support.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

SceneFx ofType(int type)
{
    SceneFx fx;
    fx.type = type;
    return fx;
}

// A value other than the one given, of each kind of field a scene effect record holds.
void bumpSceneFxField(double& v)
{
    // A whole unit is a clear change for values of ordinary size, whether the comparison is exact
    // or allows for rounding.
    v += 1.0;
}
// The overloads take non-const references, which allow no conversion between arithmetic types. A
// field of a kind not covered here therefore fails to compile in the table below instead of being
// changed through a temporary.
void bumpSceneFxField(int& v)
{
    v += 1;
}
void bumpSceneFxField(bool& v)
{
    v = !v;
}
void bumpSceneFxField(QColor& v)
{
    // A fixed colour alone would be no change for a field that already holds it, so (4, 5, 6)
    // stands in when the field is (1, 2, 3).
    v = v == QColor(1, 2, 3) ? QColor(4, 5, 6) : QColor(1, 2, 3);
}
void bumpSceneFxField(QString& v)
{
    v += QStringLiteral("x");
}
void bumpSceneFxField(GradientData& v)
{
    // The second colour depends on the current primary colour, so a gradient that already starts
    // with (1, 2, 3) is not simply given the (1, 2, 3) to (4, 5, 6) pair again.
    v = GradientData::twoColor(
        QColor(1, 2, 3), v.primaryColor() == QColor(1, 2, 3) ? QColor(7, 8, 9) : QColor(4, 5, 6),
        0);
}
void bumpSceneFxField(ColorLink& v)
{
    // Both members change at once, so this shows only that the link as a whole is compared.
    // EveryTypeSeesAChangeOfItsOwnFields changes linked and swatchId one at a time.
    v = ColorLink{!v.linked, v.swatchId + QStringLiteral("x")};
}
void bumpSceneFxField(ParticleCurve& v)
{
    v.points << QPointF(0.25, 0.75);
}
// Serves the emitter key lists of all three key types. A default key is enough, because the longer
// list already differs from the one it was copied from, whatever the key holds.
template <typename Key> void bumpSceneFxField(std::vector<Key>& v)
{
    v.push_back(Key{});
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
    // The plain colour and the gradient describe the same paint in two fields, so a new default
    // for one has to be carried over to the other.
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
    // clipId and inRange take no part in equality, so two records that differ only there count as
    // equal. Code that needs to notice such a change has to compare these members itself.
    b.clipId = 4;
    b.inRange = false;
    EXPECT_EQ(a, b);
    b = a;
    // Unlike those two, tweenType, enabled and the type itself are compared. The pair is reset
    // from a before each change, so that one difference cannot hide behind another.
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
    // Equal does not mean identical: a Grain record may carry any noise settings and still compare
    // equal. Replacing a record only when == reports a difference can therefore leave old values
    // behind in the fields of other types.
    grain2.noiseStrength = 0.9;
    EXPECT_EQ(grain, grain2);

    SceneFx noise = ofType(SceneFxNoise);
    SceneFx noise2 = noise;
    noise2.grainStrength = 0.9;
    EXPECT_EQ(noise, noise2);

    SceneFx invert = ofType(SceneFxInvert);
    SceneFx invert2 = invert;
    // Invert has no settings of its own, so a change to a field of another type leaves two such
    // records equal.
    invert2.vhsBand = 1.0;
    EXPECT_EQ(invert, invert2);

    // Particles and Light Effects compare every emitter field, whichever of the two they are.
    SceneFx particles = ofType(SceneFxParticles);
    SceneFx particles2 = particles;
    // A light setting counts even though the record is of the Particles type.
    particles2.lightDetail = 9;
    EXPECT_NE(particles, particles2);
}

// Every field of the record against every type: a type sees a change of each of its own fields
// and of no other. The fields, by the elements that hold them, and their types are those of the
// record's equality table; Particles and Light Effects share every emitter field.
TEST(SceneFxTest, EachTypeComparesExactlyItsOwnFields)
{
    // One row of the table: the label identifies the field in a failure message, types lists the
    // type numbers for which the field takes part in equality, and change gives the field another
    // value.
    struct Field
    {
        const char* label;
        std::vector<int> types;
        std::function<void(SceneFx&)> change;
    };
    // The numbers are values of SceneFx::type. Type 0 appears in no row, 1 to 5, 8 and 9 have rows
    // of their own, and 6 and 7 are listed together because they compare the same fields. Nothing
    // ties the table to the record itself, so a new field stays unchecked until a row is added
    // here. A field that moves to another type needs its number changed both here and in the
    // equality it mirrors.
    const Field fields[] = {
        {"GrainStrength", {1}, [](SceneFx& f) { bumpSceneFxField(f.grainStrength); }},
        {"NoiseStrength", {2}, [](SceneFx& f) { bumpSceneFxField(f.noiseStrength); }},
        {"NoiseSize", {2}, [](SceneFx& f) { bumpSceneFxField(f.noiseSize); }},
        {"NoiseColor", {2}, [](SceneFx& f) { bumpSceneFxField(f.noiseColor); }},
        {"NoiseEvolution", {2}, [](SceneFx& f) { bumpSceneFxField(f.noiseEvolution); }},
        {"NoiseEvolutionSpeed", {2}, [](SceneFx& f) { bumpSceneFxField(f.noiseEvolutionSpeed); }},
        {"PixelSize", {3}, [](SceneFx& f) { bumpSceneFxField(f.pixelSize); }},
        {"PixelateHardAlpha", {3}, [](SceneFx& f) { bumpSceneFxField(f.pixelateHardAlpha); }},
        {"CrtScanlines", {4}, [](SceneFx& f) { bumpSceneFxField(f.crtScanlines); }},
        {"CrtLineSpacing", {4}, [](SceneFx& f) { bumpSceneFxField(f.crtLineSpacing); }},
        {"CrtCurvature", {4}, [](SceneFx& f) { bumpSceneFxField(f.crtCurvature); }},
        {"CrtRgbFringe", {4}, [](SceneFx& f) { bumpSceneFxField(f.crtRgbFringe); }},
        {"CrtPhase", {4}, [](SceneFx& f) { bumpSceneFxField(f.crtPhase); }},
        {"CrtLineColor", {4}, [](SceneFx& f) { bumpSceneFxField(f.crtLineColor); }},
        {"CrtStrength", {4}, [](SceneFx& f) { bumpSceneFxField(f.crtStrength); }},
        {"ChromaAmount", {5}, [](SceneFx& f) { bumpSceneFxField(f.chromaAmount); }},
        {"VhsTracking", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsTracking); }},
        {"VhsBand", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsBand); }},
        {"VhsStagger", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsStagger); }},
        {"VhsChroma", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsChroma); }},
        {"VhsNoise", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsNoise); }},
        {"VhsDropouts", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsDropouts); }},
        {"VhsFade", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsFade); }},
        {"VhsSpeed", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsSpeed); }},
        {"VhsStrength", {8}, [](SceneFx& f) { bumpSceneFxField(f.vhsStrength); }},
        {"ColorExposure", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorExposure); }},
        {"ColorBrightness", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorBrightness); }},
        {"ColorContrast", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorContrast); }},
        {"ColorGamma", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorGamma); }},
        {"ColorShadows", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorShadows); }},
        {"ColorHighlights", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorHighlights); }},
        {"ColorTemperature", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorTemperature); }},
        {"ColorTint", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorTint); }},
        {"ColorHue", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorHue); }},
        {"ColorSaturation", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorSaturation); }},
        {"ColorVibrance", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorVibrance); }},
        {"ColorFade", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorFade); }},
        {"ColorSplit", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorSplit); }},
        {"ColorStrength", {9}, [](SceneFx& f) { bumpSceneFxField(f.colorStrength); }},
        {"ParticleEmitterId", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleEmitterId); }},
        {"ParticleStartFrame", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleStartFrame); }},
        {"ParticleEndFrame", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleEndFrame); }},
        {"ParticleEmitRate", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleEmitRate); }},
        {"ParticleBurstCount", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleBurstCount); }},
        {"ParticleMaxCount", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleMaxCount); }},
        {"ParticlePosX", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particlePosX); }},
        {"ParticlePosY", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particlePosY); }},
        {"ParticleAreaWidth", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleAreaWidth); }},
        {"ParticleAreaHeight", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleAreaHeight); }},
        {"ParticleSpeedMin", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSpeedMin); }},
        {"ParticleSpeedMax", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSpeedMax); }},
        {"ParticleDirectionDeg",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleDirectionDeg); }},
        {"ParticleSpreadDeg", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSpreadDeg); }},
        {"ParticleLifeMin", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleLifeMin); }},
        {"ParticleLifeMax", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleLifeMax); }},
        {"ParticleGravityX", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleGravityX); }},
        {"ParticleGravityY", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleGravityY); }},
        {"ParticleWindX", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleWindX); }},
        {"ParticleWindY", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleWindY); }},
        {"ParticleTurbulence", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleTurbulence); }},
        {"ParticleTurbulenceScale",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleTurbulenceScale); }},
        {"ParticleShape", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleShape); }},
        {"ParticleRenderPlacement",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleRenderPlacement); }},
        {"ParticleRenderLayer",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleRenderLayer); }},
        {"ParticleStreakLength",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleStreakLength); }},
        {"ParticleSizeStart", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSizeStart); }},
        {"ParticleSizeEnd", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSizeEnd); }},
        {"ParticleSizeVariance",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleSizeVariance); }},
        {"ParticleColorVariance",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleColorVariance); }},
        {"ParticleOpacityStart",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleOpacityStart); }},
        {"ParticleOpacityEnd", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleOpacityEnd); }},
        {"ParticleIsPerpetual",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleIsPerpetual); }},
        {"ParticlePerpetualDurationFrames",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particlePerpetualDurationFrames); }},
        {"ParticlePreWarmFrames",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particlePreWarmFrames); }},
        {"ParticleSpriteRef", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSpriteRef); }},
        {"ParticleFrameMode", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleFrameMode); }},
        {"ParticleFlipbookFps",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleFlipbookFps); }},
        {"ParticleFrame", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleFrame); }},
        {"ParticleTintMode", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleTintMode); }},
        {"ParticleBlendMode", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleBlendMode); }},
        {"ParticleRotationDeg",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleRotationDeg); }},
        {"ParticleRotationVariance",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleRotationVariance); }},
        {"ParticleSpinMin", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSpinMin); }},
        {"ParticleSpinMax", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSpinMax); }},
        {"ParticleAlignToVelocity",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleAlignToVelocity); }},
        {"ParticleStretchByVelocity",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleStretchByVelocity); }},
        {"ParticleDrag", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleDrag); }},
        {"ParticleSwayAmount", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSwayAmount); }},
        {"ParticleSwayFrequency",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleSwayFrequency); }},
        {"ParticleDepthVariance",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleDepthVariance); }},
        {"ParticleGroundEnabled",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleGroundEnabled); }},
        {"ParticleGroundY", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleGroundY); }},
        {"ParticleSplashCount",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleSplashCount); }},
        {"ParticleSplashSize", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSplashSize); }},
        {"ParticleStretchStart",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleStretchStart); }},
        {"ParticleStretchEnd", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleStretchEnd); }},
        {"ParticleMergeEnabled",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleMergeEnabled); }},
        {"ParticleMergeThreshold",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleMergeThreshold); }},
        {"ParticleMergeSoftness",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleMergeSoftness); }},
        {"ParticleOutlineWidth",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleOutlineWidth); }},
        {"ParticleShadeAmount",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleShadeAmount); }},
        {"ParticleShadeOffsetX",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleShadeOffsetX); }},
        {"ParticleShadeOffsetY",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleShadeOffsetY); }},
        {"ParticleSizeCurve", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleSizeCurve); }},
        {"ParticleOpacityCurve",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleOpacityCurve); }},
        {"ParticleColorCurve", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleColorCurve); }},
        {"ParticleStretchCurve",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleStretchCurve); }},
        {"LightMode", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightMode); }},
        {"LightStartX", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightStartX); }},
        {"LightStartY", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightStartY); }},
        {"LightEndX", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightEndX); }},
        {"LightEndY", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightEndY); }},
        {"LightDetail", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightDetail); }},
        {"LightJaggedness", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightJaggedness); }},
        {"LightBranches", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightBranches); }},
        {"LightBranchLength", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightBranchLength); }},
        {"LightRegenFrames", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightRegenFrames); }},
        {"LightStrikeFrames", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightStrikeFrames); }},
        {"LightStrikeInterval",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.lightStrikeInterval); }},
        {"LightFlicker", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightFlicker); }},
        {"LightArcCircle", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightArcCircle); }},
        {"LightArcRadius", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightArcRadius); }},
        {"LightPulseRadius", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightPulseRadius); }},
        {"LightRingWidth", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightRingWidth); }},
        {"LightPulsePeriod", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightPulsePeriod); }},
        {"LightOrbRadius", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightOrbRadius); }},
        {"LightOrbPulse", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightOrbPulse); }},
        {"LightCoreWidth", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightCoreWidth); }},
        {"LightGlowWidth", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightGlowWidth); }},
        {"LightIntensity", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightIntensity); }},
        {"LightSparksEnabled", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightSparksEnabled); }},
        {"LightSparkCount", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightSparkCount); }},
        {"LightSparkSpeed", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightSparkSpeed); }},
        {"LightSparkLife", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightSparkLife); }},
        {"LightSparkSize", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightSparkSize); }},
        {"LightFlashEnabled", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightFlashEnabled); }},
        {"LightFlashStrength", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightFlashStrength); }},
        {"LightFlashFrames", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightFlashFrames); }},
        {"EmitterMotion", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.emitterMotion); }},
        {"EmitterSize", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.emitterSize); }},
        {"EmitterArea", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.emitterArea); }},
        {"ParticleColor", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleColor); }},
        {"ParticleColorGradient",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleColorGradient); }},
        {"ParticleColorEnd", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleColorEnd); }},
        {"ParticleColorEndGradient",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleColorEndGradient); }},
        {"ParticleOutlineGradient",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleOutlineGradient); }},
        {"LightCoreGradient", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightCoreGradient); }},
        {"LightGlowGradient", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightGlowGradient); }},
        {"particleColorLink", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.particleColorLink); }},
        {"particleColorEndLink",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleColorEndLink); }},
        {"particleOutlineLink",
         {6, 7},
         [](SceneFx& f) { bumpSceneFxField(f.particleOutlineLink); }},
        {"lightCoreLink", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightCoreLink); }},
        {"lightGlowLink", {6, 7}, [](SceneFx& f) { bumpSceneFxField(f.lightGlowLink); }},
    };
    // Runs over type numbers 0 to 9, and the upper bound has to grow with a new type. Type 0 must
    // ignore the change of each row. Numbers beyond the known types follow another rule, which
    // UnknownTypeEqualsItsCopy checks.
    for (int type = 0; type <= 9; ++type) {
        for (const Field& field : fields) {
            // A fresh pair for each combination keeps changes from adding up, so the field just
            // changed is the only difference when the two are compared.
            SceneFx a = ofType(type);
            SceneFx b = a;
            field.change(b);
            const bool compared =
                std::find(field.types.begin(), field.types.end(), type) != field.types.end();
            // Works in both directions. The NoiseSize row lists type 2 only: at type 2 compared is
            // true and the records must differ, while at type 1 it is false and they must still be
            // equal. An own field that is forgotten and a foreign field that is compared both
            // fail, with the type and label in the message.
            EXPECT_EQ(a == b, !compared) << "type " << type << ", " << field.label;
        }
    }
}

TEST(SceneFxTest, EveryTypeSeesAChangeOfItsOwnFields)
{
    // A type and one change that a record of this type has to notice. In contrast to the table
    // above, these changes assign definite values, or reach a single member inside a link, a curve
    // or a key list.
    struct Case
    {
        int type;
        std::function<void(SceneFx&)> change;
    };
    // Each assigned value has to differ from the default of its field, as the change is made to a
    // default record. If the default of pixelateHardAlpha became true, for example, its case would
    // no longer change anything and would fail at the EXPECT_NE below.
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
             // All values of this key are zero, yet it counts as a change: the default list is
             // empty, and a list with one key differs from it by its length.
             f.emitterMotion.push_back({0, 0, 0, 0, 0});
         }},
        {SceneFxLightEffects, [](SceneFx& f) { f.particleEndFrame = 20; }},
    };
    for (const Case& c : cases) {
        SceneFx a = ofType(c.type);
        SceneFx b = a;
        // Equality before the change shows that the difference found afterwards comes from the
        // change and not from records that never compare equal.
        EXPECT_EQ(a, b) << c.type;
        c.change(b);
        EXPECT_NE(a, b) << c.type;
    }
}

// Curve points are compared with the == of QPointF, which treats coordinates as equal within a
// small tolerance. Two curves can thus be equal although their stored numbers differ slightly.
TEST(SceneFxTest, CurvesUseFuzzyPointEquality)
{
    struct Case
    {
        double a;
        double b;
        bool equal;
    };
    // If either coordinate is zero, Qt tests the difference itself against 1e-12, so 1e-13 passes
    // and 1e-11 does not. Otherwise the difference times 1e12 may not exceed the smaller
    // magnitude. A difference of 1e-13 gives 0.1, which is below 1.0 but far above 1e-5, so the
    // same step is equal near 1 and different near 1e-5.
    const Case cases[] = {
        {0.0, 1e-13, true},
        {0.0, 1e-11, false},
        {1e-5, 1e-5 + 1e-13, false}, // both non-zero: the relative test applies
        {1.0, 1.0 + 1e-13, true},
    };
    for (const Case& c : cases) {
        SceneFx a = ofType(SceneFxParticles);
        SceneFx b = a;
        // The x values are identical, which leaves the y values to decide the outcome.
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
    // Doubles just above 1 lie about 2.2e-16 apart, so adding 1e-15 yields a different number.
    // Among curve points a difference of this size would be ignored; in a key list it has to
    // count.
    b.emitterMotion[1].startX = 1.0 + 1e-15;
    EXPECT_NE(a, b);
    b = a;
    // The remaining key equals the first key of a, so a comparison that stopped at the end of the
    // shorter list would wrongly find the two equal.
    b.emitterMotion.pop_back();
    EXPECT_NE(a, b);
    b = a;
    // The motion lists agree again here, and the difference lies in a list that is empty on the
    // other side.
    b.emitterArea = {{10, 0.5, 0.2}};
    EXPECT_NE(a, b);
}

// A record of a type this build does not know equals its own copy (it used to equal nothing).
TEST(SceneFxTest, UnknownTypeEqualsItsCopy)
{
    // Type 12 lies outside the 0 to 9 covered by the table. Equality has to be reflexive for it as
    // well, otherwise a record would seem changed the moment it is copied.
    const SceneFx a = ofType(12);
    EXPECT_EQ(a, SceneFx(a));
    SceneFx b = a;
    // grainStrength belongs to type 1 and emitterArea to types 6 and 7, yet both count for type
    // 12. An unknown type is not narrowed down to the fields of one known type, so a difference in
    // settings whose use cannot be told is still reported.
    b.grainStrength = 0.9;
    EXPECT_NE(a, b);
    b = a;
    b.emitterArea = {{1, 1.0, 1.0}};
    EXPECT_NE(a, b);
}

TEST(SceneFxTest, CopiesEveryMember)
{
    SceneFx a = ofType(SceneFxLightEffects);
    // Equality ignores inRange and clipId, so a copy that lost them would still compare equal to
    // its source. That is why they are given values other than their defaults and are checked one
    // by one after the copy.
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
    // The round trip needs SceneFx to be usable as a QVariant type. The comparison goes through
    // ==, so it covers the header fields that == looks at and the emitter fields shared by types 6
    // and 7, but not inRange or clipId.
    EXPECT_EQ(QVariant::fromValue(a).value<SceneFx>(), a);
}

TEST(SceneFxTest, EmitterKeysAreSampledLinearlyAndHeldAtTheEnds)
{
    // The first value of a key is its frame, the second is startX and the last is endY. Those two
    // are read back below, one near the start of the key and one at its end, so fields mixed up
    // during interpolation would show.
    const std::vector<EmitterMotionKey> motion = {{0, 0.0, 0.0, 2.0, 4.0},
                                                  {10, 1.0, -1.0, 4.0, 8.0}};
    struct Case
    {
        double frame;
        double startX;
        double endY;
    };
    // Frame 2.5 lies a quarter of the way from 0 to 10, so startX is 0.25 and endY is 4 + 0.25 * 4
    // = 5. Frames -3 and 40 lie outside the keys and take the values of the first and the last
    // key, without extrapolation. Frames 0 and 10 hit a key exactly and must return its values.
    const Case cases[] = {{5, 0.5, 6.0}, {-3, 0.0, 4.0}, {40, 1.0, 8.0},
                          {0, 0.0, 4.0}, {10, 1.0, 8.0}, {2.5, 0.25, 5.0}};
    for (const Case& c : cases) {
        const EmitterMotionKey k = sampleEmitterKeys(motion, c.frame);
        EXPECT_DOUBLE_EQ(k.startX, c.startX) << c.frame;
        EXPECT_DOUBLE_EQ(k.endY, c.endY) << c.frame;
    }

    // One area key holds at every frame.
    const std::vector<EmitterAreaKey> area = {{10, 0.5, 0.2}};
    // A single key leaves no span to interpolate across, so there is no distance to divide by. The
    // frames lie before, on and after the key at 10, and the result has to be the same for all of
    // them.
    for (double f : {-100.0, 0.0, 10.0, 11.5, 1e6}) {
        const EmitterAreaKey k = sampleEmitterKeys(area, f);
        EXPECT_EQ(k.width, 0.5);
        EXPECT_EQ(k.height, 0.2);
    }

    // Three keys: the span around the frame is used.
    const std::vector<EmitterSizeKey> size = {{0, 0, 0}, {10, 10, 1}, {20, 30, 2}};
    // Frame 15 is halfway between the keys at 10 and 20, so sizeStart is 10 + 0.5 * 20 = 20.
    // Interpolating from the first key straight to the last would give 22.5 instead. sizeEnd could
    // not reveal that mistake, since both ways lead to 1.5.
    EXPECT_DOUBLE_EQ(sampleEmitterKeys(size, 15).sizeStart, 20.0);
    EXPECT_DOUBLE_EQ(sampleEmitterKeys(size, 15).sizeEnd, 1.5);
    // The frame of a sampled key is a whole number, and the fraction is cut off: 15.7 becomes 15,
    // where rounding would give 16. The sampled values themselves still follow the fractional
    // frame, as the case at 2.5 shows.
    EXPECT_EQ(sampleEmitterKeys(size, 15.7).frame, 15);
    // An empty list is a valid input and gives a key with a zero sizeStart, so the function may
    // not read a first or last element before checking that there is one.
    EXPECT_EQ(sampleEmitterKeys(std::vector<EmitterSizeKey>(), 3).sizeStart, 0.0);
}
