#include "model/figure_fx.h"

#include "common/test_support.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>

TEST(FigureFxTest, DefaultIsAnEnabledBlurWithoutClip)
{
    const FigureFx fx;
    EXPECT_EQ(fx.type, FigureFxBlur);
    EXPECT_TRUE(fx.enabled);
    EXPECT_EQ(fx.clipId, -1);
    EXPECT_EQ(fx.blurRadius, 10.0);
    EXPECT_EQ(fx.blurCenterX, 50.0);
    EXPECT_EQ(fx.blurCenterY, 50.0);
    EXPECT_EQ(fx.glowColor, QColor(255, 0, 0));
    EXPECT_EQ(fx.glowGradient, GradientData::solid(QColor(255, 0, 0)));
    EXPECT_EQ(fx.dropColor, QColor(128, 128, 128));
    EXPECT_EQ(fx.chromaKeyColor, QColor(0, 180, 0));
    EXPECT_EQ(fx.auraColor, QColor(140, 220, 255));
    EXPECT_EQ(fx.auraLightningGradient.primaryColor(), QColor(255, 244, 210));
    EXPECT_EQ(fx.auraSegmentId, -1);
    EXPECT_TRUE(fx.turbPinEdges);
    EXPECT_FALSE(fx.glowColorLink.linked);
    EXPECT_TRUE(fx.glowColorLink.swatchId.isEmpty());
}

TEST(FigureFxTest, OnlyTheFieldsOfTheTypeTakePart)
{
    FigureFx glowA;
    glowA.type = FigureFxGlow;
    FigureFx glowB = glowA;
    glowB.blurRadius = 99.0;
    EXPECT_EQ(glowA, glowB);

    FigureFx blurA;
    FigureFx blurB;
    blurB.blurRadius = 11.0;
    EXPECT_NE(blurA, blurB);

    FigureFx clip = blurA;
    clip.clipId = 7;
    EXPECT_EQ(blurA, clip);

    FigureFx disabled = blurA;
    disabled.enabled = false;
    EXPECT_NE(blurA, disabled);

    FigureFx other = blurA;
    other.type = FigureFxWave;
    EXPECT_NE(blurA, other);
}

TEST(FigureFxTest, PaintsCompareWithinTheirTolerance)
{
    FigureFx a;
    a.type = FigureFxGlow;
    a.glowGradient = GradientData::twoColor(QColor(255, 0, 0), QColor(0, 0, 255), 0);
    FigureFx b = a;
    b.glowGradient.stops[1].position = 1.0 - 0.0000005;
    EXPECT_EQ(a, b);
    b.glowGradient.stops[1].position = 1.0 - 0.000002;
    EXPECT_NE(a, b);

    FigureFx linked = a;
    linked.glowColorLink = ColorLink{true, "sw1"};
    EXPECT_NE(a, linked);
}

TEST(FigureFxTest, EveryTypeSeesAChangeOfItsOwnFields)
{
    struct Case
    {
        int type;
        std::function<void(FigureFx&)> change;
    };
    const Case cases[] = {
        {FigureFxBlur, [](FigureFx& f) { f.blurSpin = true; }},
        {FigureFxGlow, [](FigureFx& f) { f.glowColor = Qt::green; }},
        {FigureFxOutline, [](FigureFx& f) { f.outlinePosition = 2; }},
        {FigureFxDropShadow, [](FigureFx& f) { f.dropInner = true; }},
        {FigureFxColorize, [](FigureFx& f) { f.colorizeColorLink.swatchId = "x"; }},
        {FigureFxDirectionalBlur, [](FigureFx& f) { f.motionBlurAngle = 1.0; }},
        {FigureFxLightHighlight, [](FigureFx& f) { f.lightColorInfluence = 0.5; }},
        {FigureFxChromaKey, [](FigureFx& f) { f.chromaKeySoftness = 0.5; }},
        {FigureFxTurbulentDisplace, [](FigureFx& f) { f.turbSeed = 3; }},
        {FigureFxPixelate, [](FigureFx& f) { f.pixelateHardAlpha = true; }},
        {FigureFxBloom, [](FigureFx& f) { f.bloomLimitOverflow = true; }},
        {FigureFxEnergy, [](FigureFx& f) { f.auraTarget.setY(1e-13); }},
        {FigureFxWave, [](FigureFx& f) { f.waveAngle = 45.0; }},
    };
    for (const Case& c : cases) {
        FigureFx a;
        a.type = c.type;
        FigureFx b = a;
        EXPECT_EQ(a, b) << c.type;
        c.change(b);
        EXPECT_NE(a, b) << c.type;
    }
}

TEST(FigureFxTest, NanNeverEquals)
{
    FigureFx a;
    a.blurAngle = std::nan("");
    const FigureFx b = a;
    EXPECT_NE(a, b);
}

// A record of a type this build does not know equals its own copy (it used to equal nothing,
// which made every such entry look changed), and still differs when any field differs.
TEST(FigureFxTest, UnknownTypeEqualsItsCopy)
{
    FigureFx a;
    a.type = 42;
    const FigureFx copy = a;
    EXPECT_EQ(a, copy);
    FigureFx changed = a;
    changed.waveHeight = 1.0;
    EXPECT_NE(a, changed);
    changed = a;
    changed.glowColor = Qt::blue;
    EXPECT_NE(a, changed);
}

TEST(FigureFxTest, TravelsInVariants)
{
    FigureFx a;
    a.type = FigureFxOutline;
    const QVariant v = QVariant::fromValue(a);
    EXPECT_EQ(v.value<FigureFx>(), a);
    EXPECT_TRUE(v == QVariant::fromValue(a));
}
