#include "model/stroke_brush_settings.h"
#include "brushes/stroke_brush_xml.h"

#include <gtest/gtest.h>

namespace {

struct OverrideElementCase
{
    const char* name;
    const char* text;
    bool accepted;
};

TEST(StrokeBrushXmlTest, OverrideNamesAreTakenBareOrWithOnePrefix)
{
    const OverrideElementCase cases[] = {
        {"BrushSpacing", "0.3", true},
        {"FigureBrushSpacing", "0.3", true},
        {"Spacing", "0.3", true},
        {"brushspacing", "0.3", false},
        {"BrushTexture", "3", false},
        {"FigureBrushTexture", "3", false},
        {"BrushBrushSpacing", "0.3", false},
        {"BrushSpacings", "0.3", false},
    };
    for (const OverrideElementCase& c : cases) {
        StrokeBrushSettings settings;
        EXPECT_EQ(applyStrokeBrushOverrideElement(settings, QString::fromLatin1(c.name),
                                                  QString::fromLatin1(c.text)),
                  c.accepted)
            << c.name;
        EXPECT_EQ(settings.hasSpacing, c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(settings.spacing, 0.3) << c.name;
        }
    }
}

TEST(StrokeBrushXmlTest, IntegerOverridesRefuseFractionsAndValuesBeyondTheIntRange)
{
    StrokeBrushSettings settings;
    EXPECT_FALSE(applyStrokeBrushOverrideElement(settings, u"CountPerStep", u"2.5"));
    EXPECT_FALSE(applyStrokeBrushOverrideElement(settings, u"CountPerStep", u"99999999999"));
    EXPECT_FALSE(settings.hasCountPerStep);
    EXPECT_TRUE(applyStrokeBrushOverrideElement(settings, u"BrushOrientationMode", u"2"));
    EXPECT_TRUE(settings.hasOrientationMode);
    EXPECT_EQ(settings.orientationMode, 2);
}

TEST(StrokeBrushXmlTest, TextThatIsNoFiniteNumberLeavesTheOverrideAbsent)
{
    for (const char* text : {"abc", "", "nan", "inf", "1e400"}) {
        StrokeBrushSettings settings;
        settings.hasEndFade = true;
        settings.endFade = 0.5;
        EXPECT_FALSE(
            applyStrokeBrushOverrideElement(settings, u"EndFade", QString::fromLatin1(text)))
            << text;
        EXPECT_FALSE(settings.hasEndFade) << text;
    }
}

TEST(StrokeBrushXmlTest, EveryOverrideNameReachesItsOwnSlot)
{
    StrokeBrushSettings settings;
    const char* names[] = {"Spacing",          "AngleOffset",       "SizeMultiplier",
                           "TileScale",        "Rotation",          "ScatterAmount",
                           "AngleJitter",      "ScaleJitter",       "CountPerStep",
                           "OrientationMode",  "HueJitter",         "LightnessJitter",
                           "SaturationJitter", "AlphaJitter",       "AspectRatio",
                           "EndFade",          "WidthJitterAmount", "WidthJitterSpacing"};
    for (const char* name : names)
        EXPECT_TRUE(applyStrokeBrushOverrideElement(settings, QString::fromLatin1(name), u"2"))
            << name;
    EXPECT_TRUE(settings.hasSpacing && settings.hasAngleOffset && settings.hasSizeMultiplier &&
                settings.hasTileScale && settings.hasRotation && settings.hasScatterAmount &&
                settings.hasAngleJitter && settings.hasScaleJitter && settings.hasCountPerStep &&
                settings.hasOrientationMode && settings.hasHueJitter &&
                settings.hasLightnessJitter && settings.hasSaturationJitter &&
                settings.hasAlphaJitter && settings.hasAspectRatio && settings.hasEndFade &&
                settings.hasWidthJitterAmount && settings.hasWidthJitterSpacing);
    EXPECT_EQ(settings.countPerStep, 2);
    EXPECT_DOUBLE_EQ(settings.widthJitterSpacing, 2.0);
    EXPECT_DOUBLE_EQ(settings.aspectRatio, 2.0);
}

} // namespace
