/*
 * Feeds element names and texts to the function that turns XML elements into brush overrides, and
 * checks both its return value and the settings it writes to. A name must match exactly, with at
 * most one prefix, and the text must be a finite number, whole and within int range for the
 * integer slots. On a refused text the override has to end up absent, so the return value and the
 * presence flag agree.
 */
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
    // The prefix may be Brush or FigureBrush, or be left out. Matching is case-sensitive and
    // covers the whole name: a doubled prefix or a trailing letter is refused, and so is
    // BrushTexture, which names no override.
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
        // New settings for each row, so a flag left on by an accepted name cannot mask a refused
        // one.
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
    // 99999999999 is a valid whole number but lies above 2147483647, the largest 32-bit int, so it
    // must be refused rather than cut down to fit.
    EXPECT_FALSE(applyStrokeBrushOverrideElement(settings, u"CountPerStep", u"99999999999"));
    EXPECT_FALSE(settings.hasCountPerStep);
    EXPECT_TRUE(applyStrokeBrushOverrideElement(settings, u"BrushOrientationMode", u"2"));
    EXPECT_TRUE(settings.hasOrientationMode);
    EXPECT_EQ(settings.orientationMode, 2);
}

TEST(StrokeBrushXmlTest, TextThatIsNoFiniteNumberLeavesTheOverrideAbsent)
{
    // The texts nan and inf can parse as doubles, and 1e400 exceeds the double range of about
    // 1.8e308, so a successful parse is not enough: the result has to be finite as well.
    for (const char* text : {"abc", "", "nan", "inf", "1e400"}) {
        StrokeBrushSettings settings;
        // The override starts out present with 0.5. A bad text must therefore clear the flag
        // actively; merely returning false would leave the old value in force.
        settings.hasEndFade = true;
        settings.endFade = 0.5;
        EXPECT_FALSE(
            applyStrokeBrushOverrideElement(settings, u"EndFade", QString::fromLatin1(text)))
            << text;
        EXPECT_FALSE(settings.hasEndFade) << text;
    }
}

// Each slot gets a value of its own, so a name read into another slot shows.
TEST(StrokeBrushXmlTest, EveryOverrideNameReachesItsOwnSlot)
{
    using S = StrokeBrushSettings;
    // Member pointers let one loop check the flag and value of any slot. Integer slots need the
    // separate struct below, because a double S::* cannot point to an int member.
    struct RealSlot
    {
        const char* name;
        const char* text;
        bool S::*present;
        double S::*value;
        double expected;
    };
    const RealSlot reals[] = {
        {"Spacing", "1", &S::hasSpacing, &S::spacing, 1.0},
        {"AngleOffset", "2", &S::hasAngleOffset, &S::angleOffset, 2.0},
        {"SizeMultiplier", "3", &S::hasSizeMultiplier, &S::sizeMultiplier, 3.0},
        {"TileScale", "4", &S::hasTileScale, &S::tileScale, 4.0},
        {"Rotation", "5", &S::hasRotation, &S::rotation, 5.0},
        {"ScatterAmount", "6", &S::hasScatterAmount, &S::scatterAmount, 6.0},
        {"AngleJitter", "7", &S::hasAngleJitter, &S::angleJitter, 7.0},
        {"ScaleJitter", "8", &S::hasScaleJitter, &S::scaleJitter, 8.0},
        {"HueJitter", "11", &S::hasHueJitter, &S::hueJitter, 11.0},
        {"LightnessJitter", "12", &S::hasLightnessJitter, &S::lightnessJitter, 12.0},
        {"SaturationJitter", "13", &S::hasSaturationJitter, &S::saturationJitter, 13.0},
        {"AlphaJitter", "14", &S::hasAlphaJitter, &S::alphaJitter, 14.0},
        {"AspectRatio", "15", &S::hasAspectRatio, &S::aspectRatio, 15.0},
        {"EndFade", "16", &S::hasEndFade, &S::endFade, 16.0},
        {"WidthJitterAmount", "17", &S::hasWidthJitterAmount, &S::widthJitterAmount, 17.0},
        {"WidthJitterSpacing", "18", &S::hasWidthJitterSpacing, &S::widthJitterSpacing, 18.0},
    };
    struct IntSlot
    {
        const char* name;
        const char* text;
        bool S::*present;
        int S::*value;
        int expected;
    };
    const IntSlot ints[] = {
        {"CountPerStep", "9", &S::hasCountPerStep, &S::countPerStep, 9},
        {"OrientationMode", "2", &S::hasOrientationMode, &S::orientationMode, 2},
    };
    // All names write into this one object, and the checks run only after the last write. A name
    // that lands in a wrong slot then shows twice: its own flag stays off, or another slot's value
    // is overwritten.
    StrokeBrushSettings settings;
    for (const RealSlot& slot : reals)
        EXPECT_TRUE(applyStrokeBrushOverrideElement(settings, QString::fromLatin1(slot.name),
                                                    QString::fromLatin1(slot.text)))
            << slot.name;
    for (const IntSlot& slot : ints)
        EXPECT_TRUE(applyStrokeBrushOverrideElement(settings, QString::fromLatin1(slot.name),
                                                    QString::fromLatin1(slot.text)))
            << slot.name;
    for (const RealSlot& slot : reals) {
        EXPECT_TRUE(settings.*slot.present) << slot.name;
        EXPECT_DOUBLE_EQ(settings.*slot.value, slot.expected) << slot.name;
    }
    for (const IntSlot& slot : ints) {
        EXPECT_TRUE(settings.*slot.present) << slot.name;
        EXPECT_EQ(settings.*slot.value, slot.expected) << slot.name;
    }
}

} // namespace
