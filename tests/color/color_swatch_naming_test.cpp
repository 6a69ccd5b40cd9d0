/*
 * Pins the exact words given to colours, paints and palette swatches. A single colour is described
 * first, then a paint through its first stop, and last the numbering that keeps a new name apart
 * from those a palette already has. The numbering works on whatever list it is handed, so the
 * tests share no state.
 */
#include "color/color_swatch_naming.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace {

// Leaves every other swatch field at its default, so the numbering can depend on names alone.
QList<PaletteSwatch> named(const QStringList& names)
{
    QList<PaletteSwatch> swatches;
    for (const QString& name : names) {
        PaletteSwatch swatch;
        swatch.name = name;
        swatches.append(swatch);
    }
    return swatches;
}

} // namespace

TEST(ColorSwatchNaming, DescribesColoursByGreyLevelHueAndBrightness)
{
    // Some rows sit either side of a boundary: (150, 120, 90) and (140, 120, 100) share hue 30,
    // but saturation 102 against 73 and value 150 against 140 part Orange from Brown. The invalid
    // QColor() must give the fallback word.
    struct Case
    {
        QColor color;
        const char* name;
    };
    // HSV worked out by hand: (139, 90, 43) has H 29, S 176 (too saturated for brown);
    // (140, 120, 100) has H 30, S 73, V 140; (42, 117, 194) has H 210.
    const std::vector<Case> cases = {
        {QColor(255, 255, 255), "White"},
        {QColor(250, 250, 250), "White"},
        {QColor(200, 200, 200), "Light gray"},
        {QColor(160, 160, 160), "Gray"},
        {QColor(100, 100, 100), "Dark gray"},
        {QColor(60, 60, 60), "Near black"},
        {QColor(26, 26, 26), "Black"},
        {QColor(255, 0, 0), "Light red"},
        {QColor(200, 0, 0), "Red"},
        {QColor(40, 0, 0), "Dark red"},
        {QColor(0, 0, 255), "Light blue"},
        {QColor(139, 90, 43), "Orange"},
        {QColor(150, 120, 90), "Orange"},
        {QColor(140, 120, 100), "Brown"},
        {QColor(42, 117, 194), "Blue"},
        {QColor(0, 200, 40), "Green"},    // H 132
        {QColor(0, 200, 100), "Teal"},    // H 150: teal starts here
        {QColor(0, 200, 200), "Cyan"},    // H 180
        {QColor(200, 0, 100), "Pink"},    // H 330
        {QColor(200, 0, 150), "Magenta"}, // H 315
        {QColor(), "Color"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorSwatchNaming::describeColor(c.color), QString::fromLatin1(c.name)) << c.name;
}

TEST(ColorSwatchNaming, DescribesPaintsByTheirFirstStop)
{
    EXPECT_EQ(ColorSwatchNaming::describePaint(
                  GradientData::twoColor(QColor(42, 117, 194), QColor(255, 255, 255), 0)),
              QStringLiteral("Blue gradient"));
    EXPECT_EQ(ColorSwatchNaming::describePaint(GradientData::solid(QColor(200, 0, 0))),
              QStringLiteral("Red"));
    // With no first stop to describe, White is expected, not the fallback "Color".
    GradientData empty;
    empty.stops.clear();
    EXPECT_EQ(ColorSwatchNaming::describePaint(empty), QStringLiteral("White"));
}

TEST(ColorSwatchNaming, UniqueNamesAreNumberedIgnoringCase)
{
    // "red 2" blocks "RED 2" despite its case, so the next free number is 3; the asked-for
    // spelling is kept.
    const QList<PaletteSwatch> reds = named({"Red", "red 2"});
    EXPECT_EQ(ColorSwatchNaming::uniqueSwatchName(reds, "RED"), QStringLiteral("RED 3"));
    EXPECT_EQ(ColorSwatchNaming::uniqueSwatchName(reds, "  Blue "), QStringLiteral("Blue"));
    // Blank input becomes "Color" first and is then numbered like any other name.
    EXPECT_EQ(ColorSwatchNaming::uniqueSwatchName(named({"Color"}), "   "),
              QStringLiteral("Color 2"));
    EXPECT_EQ(ColorSwatchNaming::uniqueSwatchName({}, QString()), QStringLiteral("Color"));
    EXPECT_EQ(ColorSwatchNaming::suggestSwatchName(GradientData::solid(QColor(200, 0, 0)), reds),
              QStringLiteral("Red 3"));

    // A name holding a place marker is numbered as it stands.
    EXPECT_EQ(ColorSwatchNaming::uniqueSwatchName(named({"50%1"}), "50%1"),
              QStringLiteral("50%1 2"));

    // All 999 taken: the name itself.
    QStringList all{"Ink"};
    // Numbering starts at 2, so "Ink" and "Ink 2" to "Ink 999" make 999 names.
    for (int n = 2; n <= 999; ++n)
        all << QStringLiteral("Ink %1").arg(n);
    EXPECT_EQ(ColorSwatchNaming::uniqueSwatchName(named(all), "ink"), QStringLiteral("ink"));
}
