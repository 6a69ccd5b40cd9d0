/*
 * Checks that a colour palette survives its trip through JSON, first on its own and then as text
 * inside a saved scene document. The small cases feed hand-written JSON to swatchFromJson to pin
 * down how colours, gradient directions and kinds are read. The scene cases put a palette into a
 * SceneSnapshot, serialize it, and get it back either by walking the XML or through readSceneLoad.
 * The round trips compare whole palettes, so they see as much as the equality operator of
 * ColorPalette does.
 */
#include "color/color_palette_json.h"
#include "director/core/director.h"
#include "project/project_save.h"
#include "project/scene_load.h"
#include "project/scene_snapshot.h"

#include "common/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The name holds <, > and &, which must be escaped in XML, so a scene document that carries this
// palette also tests the escaping. Red keeps the default kind while the ramp is linked and starts
// at alpha 128, so a lost kind or alpha shows up in a comparison.
ColorPalette twoSwatchPalette()
{
    ColorPalette palette;
    palette.id = QStringLiteral("project");
    palette.name = QStringLiteral("Project <Colors> & more");
    PaletteSwatch red;
    red.id = QStringLiteral("r");
    red.name = QStringLiteral("Red");
    red.paint = GradientData::solid(QColor(255, 0, 0));
    PaletteSwatch ramp;
    ramp.id = QStringLiteral("g");
    ramp.kind = PaletteSwatch::Linked;
    ramp.paint = GradientData::twoColor(QColor(0, 0, 200, 128), QColor(255, 255, 0), 4);
    palette.swatches = {red, ramp};
    return palette;
}

TEST(ColorPaletteJsonTest, PaletteRoundTripsAndKeepsItsKeys)
{
    const ColorPalette palette = twoSwatchPalette();
    const QJsonObject json = ColorPaletteJson::paletteToJson(palette);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and says nothing
    // about the order of insertion.
    EXPECT_EQ(json.keys(), (QStringList{"builtIn", "id", "name", "swatches"}));
    EXPECT_EQ(json.value("swatches").toArray().at(1).toObject().value("kind").toString(),
              QStringLiteral("linked"));
    EXPECT_EQ(ColorPaletteJson::paletteFromJson(json), palette);
}

// These swatches carry no "colorOrder", so the order of eight digits is judged from the digits
// themselves. "#000080ff" ends in ff without starting with it and reads as 00, 00, 80 plus alpha
// ff; "#80ff0000" does not end in ff, so its 80 is the alpha.
TEST(ColorPaletteJsonTest, SwatchStopColourRules)
{
    struct Case
    {
        const char* text;
        QColor expected;
    };
    const std::vector<Case> cases = {
        {"#80ff0000", QColor(255, 0, 0, 128)},   // AARRGGBB
        {"#ff000080", QColor(0, 0, 128)},        // starts with FF: AARRGGBB
        {"#000080ff", QColor(0, 0, 128, 255)},   // ends in FF, does not start with it: RRGGBBAA
        {" 00ff00 ", QColor(0, 255, 0)},         // six digits, trimmed
        {"red", QColor(255, 0, 0)},              // the general parser
        {"not a colour", QColor(255, 255, 255)}, // invalid, made white
        {"#12345", QColor(255, 255, 255)},       // five digits are no colour
    };
    for (const Case& c : cases) {
        const QJsonObject swatch{
            {"paint", QJsonObject{{"stops", QJsonArray{QJsonObject{{"color", c.text}}}}}}};
        const PaletteSwatch read = ColorPaletteJson::swatchFromJson(swatch);
        // Fatal, because the next line indexes the first stop. An unreadable colour must still
        // yield a stop, made white, rather than be dropped.
        ASSERT_EQ(read.paint.stops.size(), 1u) << c.text;
        EXPECT_EQ(read.paint.stops[0].color, c.expected) << c.text;
    }
    // No stops: opaque black, whatever the type said; "tag" is the older name of linked.
    const PaletteSwatch empty = ColorPaletteJson::swatchFromJson(
        QJsonObject{{"kind", "tag"}, {"paint", QJsonObject{{"type", 1}, {"stops", QJsonArray{}}}}});
    EXPECT_EQ(empty.paint, GradientData::solid(QColor(0, 0, 0)));
    EXPECT_EQ(empty.kind, PaletteSwatch::Linked);
}

// The direction, read last, decides the type and the angle; without one, the direction the type
// and angle read imply is used. Only "linked" and "tag", as written, make a linked swatch.
TEST(ColorPaletteJsonTest, TheDirectionDecidesTypeAndAngleAndOnlyExactKindsLink)
{
    struct Case
    {
        const char* name;
        QJsonObject paint; // without its stops
        int type;
        double angle;
    };
    // Directions 0 to 3 force a linear paint at 90, 270, 0 and 180 degrees, whatever type and
    // angle were read. Direction 4 makes it radial and leaves the angle alone, so 45 stays 45.
    // Without a direction, linear 100 snaps to 90, while radial 30 is kept.
    const Case cases[] = {
        {"linear 45, direction 2", {{"type", 0}, {"angle", 45}, {"direction", 2}}, 0, 0.0},
        {"linear 45, direction 1", {{"type", 0}, {"angle", 45}, {"direction", 1}}, 0, 270.0},
        {"linear 45, direction 3", {{"type", 0}, {"angle", 45}, {"direction", 3}}, 0, 180.0},
        {"linear 45, direction 4", {{"type", 0}, {"angle", 45}, {"direction", 4}}, 1, 45.0},
        {"radial 30, direction 0", {{"type", 1}, {"angle", 30}, {"direction", 0}}, 0, 90.0},
        {"radial 30, no direction", {{"type", 1}, {"angle", 30}}, 1, 30.0},
        {"linear 100, no direction", {{"type", 0}, {"angle", 100}}, 0, 90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject paint = c.paint;
        // Stops are needed here: a paint without them becomes solid black and loses the type under
        // test.
        paint.insert("stops", QJsonArray{QJsonObject{{"color", "#ff112233"}, {"position", 0}},
                                         QJsonObject{{"color", "#ff445566"}, {"position", 1}}});
        const PaletteSwatch read = ColorPaletteJson::swatchFromJson(QJsonObject{{"paint", paint}});
        EXPECT_EQ(read.paint.type, c.type);
        EXPECT_DOUBLE_EQ(read.paint.angle, c.angle);
        ASSERT_EQ(read.paint.stops.size(), 2u);
    }

    const std::pair<const char*, int> kinds[] = {
        {"linked", PaletteSwatch::Linked}, {"tag", PaletteSwatch::Linked},
        {"Linked", PaletteSwatch::Preset}, {"TAG", PaletteSwatch::Preset},
        {"preset", PaletteSwatch::Preset}, {"", PaletteSwatch::Preset},
    };
    for (const auto& [text, kind] : kinds)
        EXPECT_EQ(ColorPaletteJson::swatchFromJson(QJsonObject{{"kind", text}}).kind, kind) << text;
    EXPECT_EQ(ColorPaletteJson::swatchFromJson(QJsonObject{}).kind, PaletteSwatch::Preset);
}

TEST(ColorPaletteJsonTest, ProjectPaletteSectionOnlyWithSwatches)
{
    SceneSnapshot snapshot;
    EXPECT_FALSE(serializeSceneXml(snapshot, nullptr).contains("ProjectPalette"));
    snapshot.projectPalette = twoSwatchPalette();
    const QByteArray document = serializeSceneXml(snapshot, nullptr);
    QXmlStreamReader reader(document);
    reader.readNextStartElement();
    QString text;
    QStringList order;
    // Each child of the root has to be consumed whole, by readElementText or skipCurrentElement.
    // Otherwise the next readNextStartElement would descend into the child instead of moving to
    // its sibling, and nested names would get into the order.
    while (reader.readNextStartElement()) {
        order << reader.name().toString();
        if (reader.name() == QLatin1String("ProjectPalette"))
            text = reader.readElementText();
        else
            reader.skipCurrentElement();
    }
    // A missing section cannot pass by accident: indexOf then gives -1, while the right side is at
    // least 0 even when "Drawings" is missing too.
    EXPECT_EQ(order.indexOf("ProjectPalette"), order.indexOf("Drawings") + 1);
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
    ASSERT_TRUE(json.isObject());
    EXPECT_EQ(ColorPaletteJson::paletteFromJson(json.object()), snapshot.projectPalette);
}

} // namespace

namespace {

// The project palette as a saved project holds it, read back through the whole scene load.
ColorPalette projectPaletteAfterLoad(const QByteArray& document)
{
    SceneLoad load;
    QString error;
    EXPECT_TRUE(readSceneLoad(document, {}, load, &error)) << error.toStdString();
    EXPECT_TRUE(load.hasProjectPalette);
    return load.projectPalette;
}

} // namespace

TEST(ColorPaletteJsonTest, ProjectPaletteKeepsHalfTransparentBlueAndOlderProjectsReadAsBefore)
{
    SceneSnapshot snapshot;
    snapshot.projectPalette.id = QStringLiteral("project");
    PaletteSwatch blue;
    blue.id = QStringLiteral("b");
    blue.kind = PaletteSwatch::Linked;
    blue.paint = GradientData::solid(QColor(0, 0, 255, 128));
    snapshot.projectPalette.swatches = {blue};
    const QByteArray document = serializeSceneXml(snapshot, nullptr);
    // Alpha comes first in the written form: 80 is 128, followed by 0000ff for blue.
    ASSERT_TRUE(document.contains("#800000ff"));
    EXPECT_EQ(projectPaletteAfterLoad(document), snapshot.projectPalette);

    // Saved before colours were marked as alpha first: the swatch showed opaque dark red then,
    // and still does.
    QByteArray older = document;
    // The JSON is element text in the XML, so its quotes appear as &quot; in the raw bytes. The
    // trailing comma goes with the key, which keeps the remaining JSON valid.
    older.replace("&quot;colorOrder&quot;:&quot;argb&quot;,", "");
    // Proves that the replacement matched; otherwise the rest would merely load the newer form
    // again.
    ASSERT_FALSE(older.contains("colorOrder"));
    const ColorPalette read = projectPaletteAfterLoad(older);
    ASSERT_EQ(read.swatches.size(), 1);
    // Without the marker, "#800000ff" ends in ff but does not start with it, so it reads as red
    // 80, green 00, blue 00, alpha ff.
    EXPECT_EQ(read.swatches[0].paint, GradientData::solid(QColor(0x80, 0, 0)));
}
