/*
 * Checks how colours travel between palette swatches and JSON when an eight-digit hex text fits
 * both AARRGGBB and RRGGBBAA. Swatches go out through swatchToJson and back through
 * swatchFromJson, while hand-built objects reach the reader without the writer, so the colorOrder
 * marker can be left out. The pair encodePaintHex and decodePaintHex is tested apart from these,
 * as it works on bare text that carries no marker and takes alpha first.
 */
#include "color/color_palette_json.h"

#include "common/test_support.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

PaletteSwatch solidSwatch(const QColor& color)
{
    PaletteSwatch swatch;
    swatch.id = QStringLiteral("s");
    swatch.name = QStringLiteral("Swatch");
    swatch.paint = GradientData::solid(color);
    return swatch;
}

// Built by hand instead of with swatchToJson, so the same text can be read both with and without
// the marker.
QJsonObject swatchWithStopText(const QString& text, bool argbMarker)
{
    QJsonObject paint{{"stops", QJsonArray{QJsonObject{{"color", text}, {"position", 0}}}}};
    if (argbMarker)
        paint.insert("colorOrder", "argb");
    return QJsonObject{{"paint", paint}};
}

// Gives an invalid QColor when the reader keeps no stop, so the comparison with a valid colour
// fails instead of front() being called on an empty container.
QColor readStopColour(const QJsonObject& swatch)
{
    const PaletteSwatch read = ColorPaletteJson::swatchFromJson(swatch);
    return read.paint.stops.empty() ? QColor() : read.paint.stops.front().color;
}

} // namespace

TEST(ColorPaletteJsonMend, HalfTransparentBlueComesBackAsWritten)
{
    // Alpha 0x80, red 0, green 0, blue 0xff: "#800000ff", which the older reading takes as
    // RRGGBBAA, an opaque dark red.
    const QJsonObject json = ColorPaletteJson::swatchToJson(solidSwatch(QColor(0, 0, 255, 128)));
    const QJsonObject paint = json.value("paint").toObject();
    EXPECT_EQ(paint.value("stops").toArray().at(0).toObject().value("color").toString(),
              QStringLiteral("#800000ff"));
    EXPECT_EQ(readStopColour(json), QColor(0, 0, 255, 128));
}

TEST(ColorPaletteJsonMend, EveryAlphaWithFullBlueRoundTrips)
{
    for (int alpha = 0; alpha <= 255; ++alpha) {
        // Blue is 255 in all three bases, so each text ends in ff, where the two readings clash:
        // QColor(18, 200, 255) at alpha 128 is "#8012c8ff", and the marker is what tells that 80
        // is alpha.
        for (const QColor& base :
             {QColor(0, 0, 255), QColor(255, 255, 255), QColor(18, 200, 255)}) {
            QColor color = base;
            color.setAlpha(alpha);
            const PaletteSwatch read = ColorPaletteJson::swatchFromJson(
                ColorPaletteJson::swatchToJson(solidSwatch(color)));
            ASSERT_EQ(read.paint.stops.size(), 1u);
            EXPECT_EQ(read.paint.stops[0].color, color) << "alpha " << alpha;
        }
    }
}

TEST(ColorPaletteJsonMend, TextsWithoutTheMarkerKeepTheOlderReading)
{
    struct Case
    {
        const char* text;
        QColor withoutMarker; // files from elsewhere, and saved before the mend
        QColor withMarker;    // what this program writes
    };
    // "#CC4534FF" is opaque cc,45,34 without the marker, but 45,34,ff at alpha cc with it. From
    // "#FF0000FF" down both columns agree: a text that also starts with ff is read alpha first
    // either way, and the rest do not end in ff.
    const std::vector<Case> cases = {
        {"#800000ff", QColor(0x80, 0, 0), QColor(0, 0, 255, 0x80)},
        {"#CC4534FF", QColor(0xcc, 0x45, 0x34), QColor(0x45, 0x34, 0xff, 0xcc)},
        {"#80FF00FF", QColor(0x80, 0xff, 0x00), QColor(0xff, 0x00, 0xff, 0x80)},
        {"#FF0000FF", QColor(0, 0, 255), QColor(0, 0, 255)},
        {"#ff1a1a1a", QColor(26, 26, 26), QColor(26, 26, 26)},
        {"#1a1a1a", QColor(26, 26, 26), QColor(26, 26, 26)},
        {"red", QColor(255, 0, 0), QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(readStopColour(swatchWithStopText(text, false)), c.withoutMarker) << c.text;
        EXPECT_EQ(readStopColour(swatchWithStopText(text, true)), c.withMarker) << c.text;
    }
}

TEST(ColorPaletteJsonHex, EncodesTheFirstStopAndDecodesWithTheGeneralParser)
{
    EXPECT_EQ(ColorPaletteJson::encodePaintHex(GradientData::solid(QColor(0, 0, 255, 128))),
              QStringLiteral("#800000ff"));
    EXPECT_EQ(ColorPaletteJson::encodePaintHex(
                  GradientData::twoColor(QColor(0x12, 0x34, 0x56), QColor(255, 255, 0), 0)),
              QStringLiteral("#ff123456"));
    // A paint without stops has no first colour to encode; opaque white stands in for it.
    GradientData empty;
    empty.stops.clear();
    EXPECT_EQ(ColorPaletteJson::encodePaintHex(empty), QStringLiteral("#ffffffff"));

    // Two stops, so a returned fallback cannot be mistaken for a decoded solid colour.
    const GradientData fallback = GradientData::twoColor(Qt::red, Qt::green, 4);
    struct Case
    {
        const char* text;
        QColor expected; // invalid: the fallback comes back
    };
    const std::vector<Case> cases = {
        {"#800000ff", QColor(0, 0, 255, 128)}, // alpha first, whatever it ends with
        {"#1a2b3c", QColor(0x1a, 0x2b, 0x3c)},
        {"#abc", QColor(0xaa, 0xbb, 0xcc)},
        {"navy", QColor(0, 0, 128)},
        {"#12345", QColor()},
        {"", QColor()},
        {"not a colour", QColor()},
    };
    for (const Case& c : cases) {
        const GradientData decoded =
            ColorPaletteJson::decodePaintHex(QString::fromLatin1(c.text), fallback);
        if (c.expected.isValid())
            EXPECT_EQ(decoded, GradientData::solid(c.expected)) << c.text;
        else
            EXPECT_EQ(decoded, fallback) << c.text;
    }
    // Every colour written comes back.
    for (int alpha = 0; alpha <= 255; ++alpha) {
        // Blue stays 255 to keep the ff ending: alpha 7 gives "#070708ff", which must not be taken
        // as RRGGBBAA.
        const GradientData paint = GradientData::solid(QColor(7, 8, 255, alpha));
        EXPECT_EQ(ColorPaletteJson::decodePaintHex(ColorPaletteJson::encodePaintHex(paint), {}),
                  paint);
    }
}
