/*
 * Drives the palette store through its public calls and compares the outcome with the store's
 * lists, its signals, the recorded user messages, and the settings and library files on disk. The
 * store is one shared instance, so the palette tests hand it the fixture's settings through
 * initialize, and call resetState and then initialize again to imitate a fresh start. Whatever
 * initialize has to find, such as a library file, a stored active id or a list of resources, is
 * put in place before it runs. A signal log attached after the setup steps holds only the events
 * of the steps under test.
 */
#include "color/color_palette_store.h"

#include "color/color_palette_files.h"
#include "color/color_palette_json.h"
#include "common/test_support.h"
#include "seams/recording_user_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kEssentials = QStringLiteral("builtin:essentials");
const QString kActiveKey = QStringLiteral("palettes/activePaletteId");

// Accepts only 36 characters of lower-case hex and hyphens, grouped 8-4-4-4-12. Fixed ids such as
// "e03" or "builtin:essentials" fail, so the check also tells a freshly generated id from one
// taken over from a resource or an imported file.
bool isUuid(const QString& id)
{
    // Static, so the pattern is built once although loops call this for every swatch.
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return form.match(id).hasMatch();
}

// A file that cannot be opened gives the same empty array as an empty file. Comparing with known
// non-empty bytes therefore also proves that the file exists.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. It has to return void because the ASSERT macros return from the
// function they stand in; a failure here ends this helper and marks the test failed, but the
// calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // QFile flushes and closes when it goes out of scope, so the bytes can be read back as soon as
    // this function returns.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Takes an array or an object. Any other kind of value goes through toObject and comes out as an
// empty JSON object.
QByteArray json(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson()
                           : QJsonDocument(value.toObject()).toJson();
}

// Builds a palette entry whose swatches have an id and a name but no paint: the id "a" gives a
// swatch named "S a". An empty id or name is written as an empty string, not left out, which is
// how the tests produce entries without an id or a name.
QJsonObject paletteObject(const QString& id, const QString& name, const QStringList& swatchIds)
{
    QJsonArray swatches;
    for (const QString& swatchId : swatchIds)
        swatches.append(QJsonObject{{"id", swatchId}, {"name", "S " + swatchId}});
    return QJsonObject{{"id", id}, {"name", name}, {"swatches", swatches}};
}

// The signals of the store, in the order they came.
struct SignalLog
{
    explicit SignalLog(ColorPaletteStore& store)
    {
        // The context object is the receiver of both connections. When the log dies, its context
        // takes the connections with it, so the longer-lived store cannot call a lambda whose
        // captured log is gone.
        QObject::connect(&store, &ColorPaletteStore::palettesChanged, &context,
                         [this] { events << QStringLiteral("palettes"); });
        // The id is recorded with the event, so a test can check which palette became active and
        // not only that one did.
        QObject::connect(&store, &ColorPaletteStore::activePaletteChanged, &context,
                         [this](const QString& id) { events << "active " + id; });
    }
    QObject context;
    QStringList events;
};

} // namespace

// Gives each test the shared store, a settings object and a widget to pass as message parent, with
// helpers for the library file and for the recorded user messages.
class ColorPaletteStoreTest : public ::testing::Test
{
protected:
    // A reference to the one instance, not a store per test: lists and connections belong to an
    // object that outlives the fixture.
    ColorPaletteStore& store = ColorPaletteStore::instance();
    // The program's settings file, in the test's own folder.
    QSettings settings{QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                       QStringLiteral("Vellumkin")};
    // Tests compare its address with the parent recorded for a message. As a QWidget it needs a
    // QApplication to exist before the fixture is built.
    QWidget parent;

    // Works out the path from the settings file instead of asking the store: a settings file
    // "<folder>/Vellumkin.ini" gives "<folder>/palettes.json". One test compares this with the
    // store's own userLibraryPath.
    QString libraryPath() const
    {
        return QFileInfo(settings.fileName()).absolutePath() + QStringLiteral("/palettes.json");
    }
    // Call this before initialize, which is when the store reads the library. The entries go in as
    // given, so a test can include ones the store has to drop.
    void writeLibrary(const QJsonArray& palettes)
    {
        // QFile does not create folders, and the settings folder may not exist yet when nothing
        // has been saved.
        QDir().mkpath(QFileInfo(libraryPath()).absolutePath());
        writeFile(libraryPath(), json(QJsonObject{{"version", 1}, {"palettes", palettes}}));
    }
    // What a fresh start would read back from the library file.
    QList<ColorPalette> libraryOnDisk() const
    {
        // Parses the file anew on each call, independently of the store's lists, so comparing the
        // result with userPalettes shows that the last change really reached the disk.
        QList<ColorPalette> palettes;
        ColorPaletteFiles::readLibrary(fileBytes(libraryPath()), &palettes);
        return palettes;
    }
    QString tempFile(const QString& name) const { return vktest::testTempDir() + '/' + name; }
    // Queue the answer before the call that asks: the question is answered inside that call, so
    // there is no later moment to supply it.
    void answerNextQuestion(bool yes) { vktest::userMessages().yesNoAnswers.push_back(yes); }
    // Counts every recorded message, warnings included. The test of the unwritable library uses it
    // to count warnings.
    int questionsAsked() const { return int(vktest::userMessages().shown.size()); }
};

// Pins the ids, names, order and swatch counts of the built-in palettes. Other tests rely on them,
// for example on "e03" being Red and on Earth standing at index 2.
TEST_F(ColorPaletteStoreTest, NineBuiltInPalettesLoadInOrder)
{
    store.initialize(&settings);
    struct Expected
    {
        const char* id;
        const char* name;
        int count;
        const char* prefix;
    };
    const std::vector<Expected> expected = {
        {"builtin:essentials", "Essentials", 32, "e"},
        {"builtin:neutrals", "Neutrals", 20, "n"},
        {"builtin:earth", "Earth", 21, "r"},
        {"builtin:foliage", "Foliage", 18, "f"},
        {"builtin:sky_water", "Sky & Water", 18, "s"},
        {"builtin:skin_tones", "Skin Tones", 15, "k"},
        {"builtin:warm_accents", "Warm Accents", 18, "w"},
        {"builtin:cool_accents", "Cool Accents", 18, "c"},
        {"builtin:retro_print", "Retro Print", 12, "p"},
    };
    const QList<ColorPalette>& builtIn = store.builtInPalettes();
    // Stops the test on a wrong count, because the loop indexes the expected table with the
    // store's index and would run past its end.
    ASSERT_EQ(builtIn.size(), int(expected.size()));
    int total = 0;
    for (int i = 0; i < builtIn.size(); ++i) {
        const ColorPalette& palette = builtIn[i];
        EXPECT_EQ(palette.id, QString::fromLatin1(expected[i].id));
        EXPECT_EQ(palette.name, QString::fromLatin1(expected[i].name));
        EXPECT_TRUE(palette.builtIn);
        ASSERT_EQ(palette.swatches.size(), expected[i].count) << expected[i].id;
        total += int(palette.swatches.size());
        for (int s = 0; s < palette.swatches.size(); ++s) {
            const PaletteSwatch& swatch = palette.swatches[s];
            // The number is the index plus one, in base ten, padded with zeros to two digits:
            // index 2 of Essentials gives "e03", index 31 gives "e32".
            EXPECT_EQ(swatch.id, QStringLiteral("%1%2")
                                     .arg(QString::fromLatin1(expected[i].prefix))
                                     .arg(s + 1, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(swatch.kind, PaletteSwatch::Preset);
            // An assertion and not an expectation, because the next lines read stops[0].
            ASSERT_EQ(swatch.paint.stops.size(), 1u);
            EXPECT_EQ(swatch.paint.stops[0].position, 0.0);
            EXPECT_EQ(swatch.paint.stops[0].color.alpha(), 255);
            EXPECT_EQ(swatch.paint.type, 0);
            EXPECT_EQ(swatch.paint.angle, 90.0);
        }
    }
    // The sum of the counts in the table: 32 + 20 + 21 + 18 + 18 + 15 + 18 + 18 + 12.
    EXPECT_EQ(total, 172);
    // A few swatches as the palettes list them.
    const auto swatchAt = [&](int palette, int index) { return builtIn[palette].swatches[index]; };
    EXPECT_EQ(swatchAt(0, 2).name, QStringLiteral("Red"));
    EXPECT_EQ(swatchAt(0, 2).paint.stops[0].color, QColor(0xCC, 0x45, 0x34));
    EXPECT_EQ(swatchAt(0, 31).name, QStringLiteral("Plum"));
    EXPECT_EQ(swatchAt(0, 31).paint.stops[0].color, QColor(0x5A, 0x28, 0x70));
    EXPECT_EQ(swatchAt(1, 19).name, QStringLiteral("True gray 10"));
    EXPECT_EQ(swatchAt(1, 19).paint.stops[0].color, QColor(0x1A, 0x1A, 0x1A));
    EXPECT_EQ(swatchAt(4, 17).name, QStringLiteral("Navy"));
    EXPECT_EQ(swatchAt(4, 17).paint.stops[0].color, QColor(0x10, 0x28, 0x48));
    EXPECT_EQ(swatchAt(8, 11).name, QStringLiteral("Charcoal print"));
    EXPECT_EQ(swatchAt(8, 11).paint.stops[0].color, QColor(0x28, 0x28, 0x20));
    EXPECT_TRUE(store.userPalettes().isEmpty());
    // With no user palettes, the combined list is just the nine built-in ones.
    EXPECT_EQ(store.allPalettes().size(), 9);
}

TEST_F(ColorPaletteStoreTest, BrokenResourcesAreSkippedAndAllBrokenGiveTheFallback)
{
    const QString broken = tempFile("broken.json");
    writeFile(broken, "{\"id\": ");
    const QString array = tempFile("array.json");
    writeFile(array, "[]");
    // Well-formed JSON with an empty id, so this palette is skipped for its content and not for
    // its syntax.
    const QString noId = tempFile("noid.json");
    writeFile(noId, json(paletteObject("", "Nameless", {"a"})));
    const QString good = tempFile("good.json");
    writeFile(good, json(paletteObject("builtin:good", "Good", {"g01"})));

    // The good resource stands between bad ones, which shows that a failure neither ends the
    // loading nor discards what was loaded before it. The list has to be set before initialize,
    // which does the loading.
    store.setBuiltInResources({tempFile("missing.json"), broken, good, array, noId});
    store.initialize(&settings);
    ASSERT_EQ(store.builtInPalettes().size(), 1);
    EXPECT_EQ(store.builtInPalettes()[0].id, QStringLiteral("builtin:good"));

    // The same bad resources without the good one. Resetting first makes the next initialize load
    // from the new list.
    store.resetState();
    store.setBuiltInResources({tempFile("missing.json"), broken, array, noId});
    store.initialize(&settings);
    ASSERT_EQ(store.builtInPalettes().size(), 1);
    // The fallback carries the id of Essentials, so the default active id still finds a palette;
    // the last check of this test depends on that.
    const ColorPalette& fallback = store.builtInPalettes()[0];
    EXPECT_EQ(fallback.id, kEssentials);
    EXPECT_EQ(fallback.name, QStringLiteral("Essentials"));
    EXPECT_TRUE(fallback.builtIn);
    ASSERT_EQ(fallback.swatches.size(), 2);
    EXPECT_EQ(fallback.swatches[0].id, QStringLiteral("fallback01"));
    EXPECT_EQ(fallback.swatches[0].name, QStringLiteral("White"));
    EXPECT_EQ(fallback.swatches[0].paint, GradientData::solid(QColor(255, 255, 255)));
    EXPECT_EQ(fallback.swatches[1].id, QStringLiteral("fallback02"));
    EXPECT_EQ(fallback.swatches[1].name, QStringLiteral("Black"));
    EXPECT_EQ(fallback.swatches[1].paint, GradientData::solid(QColor(26, 26, 26)));
    EXPECT_EQ(store.activePaletteId(), kEssentials);
}

TEST_F(ColorPaletteStoreTest, ActivePaletteIdIsSettledAndWrittenBack)
{
    // Attached before initialize, unlike in the other tests, so that it would also catch signals
    // sent while loading. The connections stay through resetState because the store object remains
    // the same.
    SignalLog log(store);
    store.initialize(&settings);
    EXPECT_EQ(store.activePaletteId(), kEssentials);
    EXPECT_EQ(settings.value(kActiveKey).toString(), kEssentials);

    // A stored id that matches no palette: the next start has to pick Essentials and also replace
    // the stale value in the settings.
    settings.setValue(kActiveKey, "builtin:gone");
    store.resetState();
    store.initialize(&settings);
    EXPECT_EQ(store.activePaletteId(), kEssentials);
    EXPECT_EQ(settings.value(kActiveKey).toString(), kEssentials);

    writeLibrary({paletteObject("mine", "Mine", {})});
    // The id of a user palette counts as known only if the library is loaded before the active id
    // is settled.
    settings.setValue(kActiveKey, "mine");
    store.resetState();
    store.initialize(&settings);
    EXPECT_EQ(store.activePaletteId(), QStringLiteral("mine"));
    EXPECT_EQ(store.activePalette()->name, QStringLiteral("Mine"));
    // Three starts, two of them changing the active id, and no signal: loading is silent.
    EXPECT_TRUE(log.events.isEmpty());

    store.setActivePaletteId("builtin:earth");
    store.setActivePaletteId("builtin:earth");
    store.setActivePaletteId("nothing");
    // One event for three calls: the first changes the palette, the second names the one already
    // active, and the third names an unknown id and is ignored.
    EXPECT_EQ(log.events, QStringList{"active builtin:earth"});
    EXPECT_EQ(settings.value(kActiveKey).toString(), QStringLiteral("builtin:earth"));
}

TEST_F(ColorPaletteStoreTest, EditingABuiltInPaletteAsksAndEditsACopy)
{
    store.initialize(&settings);
    SignalLog log(store);
    answerNextQuestion(true);
    // The caller names the built-in palette and its swatch, yet the edit has to land in the copy.
    // That works because the copy keeps the swatch ids, so "e03" is found there too.
    ASSERT_TRUE(store.renameSwatch(kEssentials, "e03", "Tomato", &parent));

    ASSERT_EQ(questionsAsked(), 1);
    const RecordingUserMessages::Shown& question = vktest::userMessages().shown[0];
    EXPECT_EQ(question.kind, RecordingUserMessages::Kind::YesNoQuestion);
    EXPECT_EQ(question.parent, &parent);
    EXPECT_EQ(question.title, QStringLiteral("Edit built-in palette"));
    EXPECT_EQ(
        question.text,
        QStringLiteral("\"Essentials\" is a built-in palette. Create a custom copy to edit?"));
    // No is the default, so confirming the dialog without choosing creates no copy.
    EXPECT_FALSE(question.yesIsDefault);

    ASSERT_EQ(store.userPalettes().size(), 1);
    // Refers to an element of the store's list, so it is used only until the next palette is
    // added; after the second copy the test indexes the list afresh.
    const ColorPalette& copy = store.userPalettes()[0];
    EXPECT_EQ(copy.name, QStringLiteral("Essentials (custom)"));
    EXPECT_FALSE(copy.builtIn);
    EXPECT_TRUE(isUuid(copy.id));
    EXPECT_EQ(store.activePaletteId(), copy.id);
    const ColorPalette& original = store.builtInPalettes()[0];
    ASSERT_EQ(copy.swatches.size(), original.swatches.size());
    for (int i = 0; i < copy.swatches.size(); ++i)
        EXPECT_EQ(copy.swatches[i].id, original.swatches[i].id);
    EXPECT_EQ(copy.swatches[2].name, QStringLiteral("Tomato"));
    // The built-in palette keeps its own name for the swatch, so copy and original share no swatch
    // data.
    EXPECT_EQ(original.swatches[2].name, QStringLiteral("Red"));
    // Making the copy activates it and announces the new list; the rename then announces the
    // palettes a second time.
    EXPECT_EQ(log.events, (QStringList{"active " + copy.id, "palettes", "palettes"}));
    EXPECT_EQ(libraryOnDisk(), store.userPalettes());

    // A second copy takes the next free name, ignoring case.
    ASSERT_TRUE(store.renameUserPalette(copy.id, "ESSENTIALS (CUSTOM)"));
    // The question comes again although a custom copy exists already: each edit aimed at the
    // built-in palette makes another copy.
    answerNextQuestion(true);
    ASSERT_TRUE(store.removeSwatch(kEssentials, "e01", &parent));
    ASSERT_EQ(store.userPalettes().size(), 2);
    EXPECT_EQ(store.userPalettes()[1].name, QStringLiteral("Essentials (custom) (2)"));
    // The edit went into the copy just made: 32 swatches less "e01" leaves 31.
    EXPECT_EQ(store.userPalettes()[1].swatches.size(), 31);
}

TEST_F(ColorPaletteStoreTest, NoAnswerOrNoParentChangesNothing)
{
    store.initialize(&settings);
    SignalLog log(store);
    const GradientData blue = GradientData::solid(QColor(0, 0, 255));
    answerNextQuestion(false);
    EXPECT_FALSE(store.updateSwatch(kEssentials, "e01", blue, "Blue", &parent));
    EXPECT_EQ(questionsAsked(), 1);
    // Without a parent widget the edit of a built-in palette is refused outright. No question is
    // shown, so the count below stays at 1.
    EXPECT_FALSE(store.addSwatchToPalette(kEssentials, blue, "Blue", nullptr));
    EXPECT_FALSE(store.moveSwatch(kEssentials, 0, 1, nullptr));
    EXPECT_EQ(questionsAsked(), 1);
    // A blank new name fails before anything is asked.
    EXPECT_FALSE(store.renameSwatch(kEssentials, "e01", "   ", &parent));
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_TRUE(store.userPalettes().isEmpty());
    EXPECT_EQ(store.activePaletteId(), kEssentials);
    EXPECT_TRUE(log.events.isEmpty());
    // No file at all: neither loading nor a refused edit writes the library.
    EXPECT_FALSE(QFile::exists(libraryPath()));
    EXPECT_EQ(store.resolveEditablePalette("nothing", &parent), QString());
}

TEST_F(ColorPaletteStoreTest, SwatchEditsOfAUserPalette)
{
    store.initialize(&settings);
    const QString id = store.createUserPalette("Mine");
    SignalLog log(store);
    const GradientData red = GradientData::solid(QColor(200, 0, 0));
    // A null name is made from the paint, here "Red", and the second swatch becomes "Red 2". The
    // blank name gives "Color" instead. The explicit "red" clashes with "Red" regardless of case
    // and, with 2 in use, becomes "red 3". No parent is needed because a user palette is edited
    // without asking.
    ASSERT_TRUE(store.addSwatchToPalette(id, red, QString(), nullptr));
    ASSERT_TRUE(store.addSwatchToPalette(id, red, QString(), nullptr));
    ASSERT_TRUE(store.addSwatchToPalette(id, red, "   ", nullptr));
    ASSERT_TRUE(store.addSwatchToPalette(id, GradientData::solid(Qt::white), "red", nullptr));
    EXPECT_EQ(questionsAsked(), 0);
    // Kept through the edits below. They change swatches but add or remove no palette, so the list
    // element it points to stays where it is.
    const ColorPalette* palette = store.paletteById(id);
    ASSERT_EQ(palette->swatches.size(), 4);
    QStringList names;
    QSet<QString> ids;
    for (const PaletteSwatch& swatch : palette->swatches) {
        names << swatch.name;
        ids.insert(swatch.id);
        EXPECT_TRUE(isUuid(swatch.id)) << swatch.id.toStdString();
        EXPECT_EQ(swatch.kind, PaletteSwatch::Preset);
    }
    EXPECT_EQ(names, (QStringList{"Red", "Red 2", "Color", "red 3"}));
    EXPECT_EQ(ids.size(), 4);
    // One event for each of the four additions.
    EXPECT_EQ(log.events.size(), 4);

    // Updating keeps the kind and, with a name, makes it unique among the others only.
    const QString first = palette->swatches[0].id;
    // Swatches added through the store are Preset, so the kind is set by hand to see whether
    // updateSwatch leaves it alone.
    store.mutablePaletteById(id)->swatches[0].kind = PaletteSwatch::Linked;
    // The name is trimmed and compared with the other swatches only. Were the swatch's own "Red"
    // counted, it would get a number.
    ASSERT_TRUE(store.updateSwatch(id, first, GradientData::solid(Qt::blue), " Red ", nullptr));
    EXPECT_EQ(palette->swatches[0].name, QStringLiteral("Red"));
    EXPECT_EQ(palette->swatches[0].kind, PaletteSwatch::Linked);
    EXPECT_EQ(palette->swatches[0].paint, GradientData::solid(Qt::blue));
    ASSERT_TRUE(store.updateSwatch(id, first, red, QString(), nullptr));
    EXPECT_EQ(palette->swatches[0].name, QStringLiteral("Red"));
    // Another swatch is named "Color", and case is ignored, so the new name gets the number 2 but
    // keeps the lower case as typed.
    ASSERT_TRUE(store.renameSwatch(id, first, "color", nullptr));
    EXPECT_EQ(palette->swatches[0].name, QStringLiteral("color 2"));
    EXPECT_FALSE(store.renameSwatch(id, "missing", "X", nullptr));
    EXPECT_FALSE(store.updateSwatch(id, "missing", red, "X", nullptr));
    EXPECT_FALSE(store.removeSwatch(id, "missing", nullptr));

    // Moves: the swatch ends at the index asked for; out-of-range and equal indices fail.
    const QString last = palette->swatches[3].id;
    // Moving index 3 to 0 pushes the others up by one, so the former first swatch is now at index
    // 1.
    ASSERT_TRUE(store.moveSwatch(id, 3, 0, nullptr));
    EXPECT_EQ(palette->swatches[0].id, last);
    EXPECT_EQ(palette->swatches[1].id, first);
    // With four swatches the valid indices are 0 to 3; a target of 4, one past the end, is refused
    // and not taken as an append.
    EXPECT_FALSE(store.moveSwatch(id, 0, 4, nullptr));
    EXPECT_FALSE(store.moveSwatch(id, 2, 2, nullptr));
    EXPECT_FALSE(store.moveSwatch(id, -1, 2, nullptr));
    ASSERT_TRUE(store.removeSwatch(id, last, nullptr));
    EXPECT_EQ(palette->swatches.size(), 3);
    EXPECT_EQ(libraryOnDisk(), store.userPalettes());
}

TEST_F(ColorPaletteStoreTest, NewPalettesAreNumberedAndRenamed)
{
    // The lower-case name already takes "New palette", so the first new one starts at "(2)".
    writeLibrary({paletteObject("old", "new palette", {})});
    store.initialize(&settings);
    EXPECT_EQ(store.paletteById(store.createUserPalette(QString()))->name,
              QStringLiteral("New palette (2)"));
    EXPECT_EQ(store.paletteById(store.createUserPalette(QString()))->name,
              QStringLiteral("New palette (3)"));
    // A blank name is not treated like a null one: it becomes "Palette" and not a numbered "New
    // palette".
    EXPECT_EQ(store.paletteById(store.createUserPalette("  "))->name, QStringLiteral("Palette"));
    // Built-in names are not taken.
    const QString earth = store.createUserPalette("Earth");
    EXPECT_EQ(store.paletteById(earth)->name, QStringLiteral("Earth"));
    EXPECT_EQ(store.activePaletteId(), earth);

    EXPECT_FALSE(store.renameUserPalette(earth, "   "));
    // Renaming a built-in palette simply fails; unlike the swatch edits, it offers no custom copy.
    EXPECT_FALSE(store.renameUserPalette("builtin:earth", "Soil"));
    EXPECT_EQ(store.builtInPalettes()[2].name, QStringLiteral("Earth"));
    // A change of case only: the palette's own old name does not count as taken, so no number is
    // added.
    ASSERT_TRUE(store.renameUserPalette(earth, "EARTH"));
    EXPECT_EQ(store.paletteById(earth)->name, QStringLiteral("EARTH"));
    // The palette created from the blank name already holds "Palette", so this one becomes
    // "Palette (2)".
    ASSERT_TRUE(store.renameUserPalette(earth, "Palette"));
    EXPECT_EQ(store.paletteById(earth)->name, QStringLiteral("Palette (2)"));
    EXPECT_EQ(libraryOnDisk(), store.userPalettes());
}

// The first palette gets the plain name and the numbering begins at 2, so there is no "(1)".
TEST_F(ColorPaletteStoreTest, NewPalettesFromAnEmptyLibrary)
{
    store.initialize(&settings);
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << store.paletteById(store.createUserPalette(QString()))->name;
    EXPECT_EQ(names, (QStringList{"New palette", "New palette (2)", "New palette (3)"}));
}

TEST_F(ColorPaletteStoreTest, RemovingTheActivePaletteFallsBackToEssentials)
{
    store.initialize(&settings);
    const QString kept = store.createUserPalette("Kept");
    // Created last and therefore active, which makes its removal the case that needs a new active
    // palette.
    const QString id = store.createUserPalette("Gone");
    SignalLog log(store);
    EXPECT_FALSE(store.removeUserPalette(kEssentials));
    EXPECT_FALSE(store.removeUserPalette("nothing"));
    ASSERT_TRUE(store.removeUserPalette(id));
    // The active palette is announced before the list, so a view that refreshes on palettesChanged
    // has already heard of the new active id.
    EXPECT_EQ(log.events, (QStringList{"active " + kEssentials, "palettes"}));
    EXPECT_EQ(store.activePaletteId(), kEssentials);
    EXPECT_EQ(settings.value(kActiveKey).toString(), kEssentials);
    ASSERT_EQ(store.userPalettes().size(), 1);
    EXPECT_EQ(store.userPalettes()[0].id, kept);
    EXPECT_EQ(libraryOnDisk(), store.userPalettes());

    log.events.clear();
    ASSERT_TRUE(store.removeUserPalette(kept));
    // This palette was not active, so only the list changes and no active event comes.
    EXPECT_EQ(log.events, QStringList{"palettes"});
}

TEST_F(ColorPaletteStoreTest, DuplicatesGetFreshIdsButBuiltInCopiesKeepThem)
{
    store.initialize(&settings);
    const ColorPalette& essentials = store.builtInPalettes()[0];
    // A duplicate is a palette in its own right and gets new swatch ids, unlike the copy made for
    // editing a built-in palette, whose ids must still match the edit in progress.
    const QString id = store.duplicatePalette(kEssentials);
    const ColorPalette* copy = store.paletteById(id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, QStringLiteral("Copy of Essentials"));
    EXPECT_FALSE(copy->builtIn);
    EXPECT_EQ(store.activePaletteId(), id);
    ASSERT_EQ(copy->swatches.size(), essentials.swatches.size());
    QSet<QString> ids;
    for (int i = 0; i < copy->swatches.size(); ++i) {
        EXPECT_TRUE(isUuid(copy->swatches[i].id));
        EXPECT_EQ(copy->swatches[i].name, essentials.swatches[i].name);
        EXPECT_EQ(copy->swatches[i].paint, essentials.swatches[i].paint);
        ids.insert(copy->swatches[i].id);
    }
    // A set drops repeats, so equal sizes mean that no two swatches share an id.
    EXPECT_EQ(ids.size(), copy->swatches.size());
    // The prefix is added to the name as it stands, even if it is already there.
    EXPECT_EQ(store.paletteById(store.duplicatePalette(id))->name,
              QStringLiteral("Copy of Copy of Essentials"));
    EXPECT_EQ(store.duplicatePalette("nothing"), QString());

    // Only builds and returns the copy. It is not added to the store, so the count below stays at
    // 2, from the two duplicates above.
    const ColorPalette same = store.duplicateBuiltIn(essentials);
    EXPECT_EQ(same.name, QStringLiteral("Essentials (custom)"));
    EXPECT_FALSE(same.builtIn);
    EXPECT_TRUE(isUuid(same.id));
    EXPECT_EQ(same.swatches, essentials.swatches);
    EXPECT_EQ(store.userPalettes().size(), 2);
}

TEST_F(ColorPaletteStoreTest, ImportTakesThePalettesOfAFile)
{
    store.initialize(&settings);
    SignalLog log(store);
    QJsonObject second = paletteObject("p2", "Sea", {"x"});
    QJsonArray swatches = second.value("swatches").toArray();
    // A swatch without an id is kept and given a new one, whereas a palette without an id in the
    // "palettes" array is dropped.
    swatches.append(QJsonObject{{"name", "No id"}});
    second.insert("swatches", swatches);
    const QString path = tempFile("two.vkpalette");
    writeFile(path,
              json(QJsonObject{{"version", 1},
                               {"palettes", QJsonArray{paletteObject("p1", "Sea", {"a"}),
                                                       paletteObject("", "No id", {}), second}}}));
    const PaletteImportResult result = store.importFromFile(path);
    // Three entries in the file, two imported: the one with the empty id is left out without an
    // error message.
    EXPECT_EQ(result.importedCount, 2);
    EXPECT_EQ(result.errorMessage, QString());
    ASSERT_EQ(store.userPalettes().size(), 2);
    const ColorPalette& a = store.userPalettes()[0];
    const ColorPalette& b = store.userPalettes()[1];
    EXPECT_EQ(a.name, QStringLiteral("Sea"));
    EXPECT_EQ(b.name, QStringLiteral("Sea (2)"));
    // Imported palettes get new ids in place of "p1" and "p2", so importing a file again cannot
    // clash with palettes already there. Swatch ids from the file are kept.
    EXPECT_TRUE(isUuid(a.id));
    EXPECT_TRUE(isUuid(b.id));
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.swatches[0].id, QStringLiteral("a"));
    EXPECT_EQ(b.swatches[0].id, QStringLiteral("x"));
    EXPECT_TRUE(isUuid(b.swatches[1].id));
    // One signal for the whole file, not one per palette, and the active palette stays as it was.
    EXPECT_EQ(log.events, QStringList{"palettes"});
    EXPECT_EQ(store.activePaletteId(), kEssentials);
    EXPECT_EQ(libraryOnDisk(), store.userPalettes());

    // One bare palette object, without an id.
    const QString bare = tempFile("bare.vkpalette");
    // An empty id is accepted here because the file is itself one palette; the same entry inside a
    // "palettes" array would be dropped.
    writeFile(bare, json(paletteObject("", "Bare", {"b"})));
    EXPECT_EQ(store.importFromFile(bare).importedCount, 1);
    EXPECT_EQ(store.userPalettes().last().name, QStringLiteral("Bare"));
    EXPECT_TRUE(isUuid(store.userPalettes().last().id));

    // An entry of the "palettes" array without a name.
    const QString unnamed = tempFile("unnamed.vkpalette");
    // An array entry with an id but no name gets a default name. A bare palette with an empty name
    // is refused instead, as the refusal test shows.
    writeFile(unnamed, json(QJsonObject{{"palettes", QJsonArray{paletteObject("u", "", {})}}}));
    EXPECT_EQ(store.importFromFile(unnamed).importedCount, 1);
    EXPECT_EQ(store.userPalettes().last().name, QStringLiteral("Imported palette"));
}

TEST_F(ColorPaletteStoreTest, ImportRefusalsChangeNothing)
{
    writeLibrary({paletteObject("mine", "Mine", {"m"})});
    store.initialize(&settings);
    // Compared byte for byte at the end, so even rewriting the library with equal content in
    // another layout would be noticed.
    const QByteArray libraryBefore = fileBytes(libraryPath());
    SignalLog log(store);

    QJsonArray tooMany;
    // The comparison includes the limit, so the array holds kMaxSwatches + 1 entries, one more
    // than allowed.
    for (int i = 0; i <= ColorPaletteFiles::kMaxSwatches; ++i)
        tooMany.append(QJsonObject());
    struct Case
    {
        const char* file;
        QByteArray bytes; // empty: no file at all
        const char* message;
    };
    // The messages separate three stages: the file cannot be opened, its content is malformed or
    // too large, or it is well formed but holds no usable palette. The "huge" file is a valid
    // palette followed by kMaxFileBytes spaces; JSON permits trailing spaces, so only its size can
    // get it refused.
    const std::vector<Case> cases = {
        {"missing.vkpalette", QByteArray(), "Could not open file."},
        {"array.vkpalette", "[{\"name\": \"A\", \"swatches\": []}]", "Invalid palette file."},
        {"broken.vkpalette", "{\"palettes\": [", "Invalid palette file."},
        {"text.vkpalette", "not json", "Invalid palette file."},
        {"empty-name.vkpalette", json(paletteObject("x", "", {"a"})), "No palettes found in file."},
        {"not-array.vkpalette", "{\"palettes\": {\"id\": \"a\", \"name\": \"A\"}}",
         "No palettes found in file."},
        {"neither.vkpalette", "{\"version\": 1}", "No palettes found in file."},
        {"no-ids.vkpalette",
         json(QJsonObject{{"palettes", QJsonArray{paletteObject("", "A", {})}}}),
         "No palettes found in file."},
        {"too-many.vkpalette", json(QJsonObject{{"name", "Huge"}, {"swatches", tooMany}}),
         "Invalid palette file."},
        {"huge.vkpalette",
         QByteArray("{\"name\": \"Huge\", \"swatches\": []}") +
             QByteArray(int(ColorPaletteFiles::kMaxFileBytes), ' '),
         "Invalid palette file."},
    };
    for (const Case& c : cases) {
        const QString path = tempFile(QString::fromLatin1(c.file));
        if (!c.bytes.isEmpty())
            writeFile(path, c.bytes);
        const PaletteImportResult result = store.importFromFile(path);
        EXPECT_EQ(result.importedCount, 0) << c.file;
        EXPECT_EQ(result.errorMessage, QString::fromLatin1(c.message)) << c.file;
    }
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_EQ(store.userPalettes().size(), 1);
    EXPECT_EQ(fileBytes(libraryPath()), libraryBefore);
}

TEST_F(ColorPaletteStoreTest, ExportThenImportAddsAUniquelyNamedCopy)
{
    store.initialize(&settings);
    const QString path = tempFile("essentials.vkpalette");
    ASSERT_TRUE(store.exportPaletteToFile(kEssentials, path));
    const QJsonObject root = QJsonDocument::fromJson(fileBytes(path)).object();
    EXPECT_EQ(root.value("version").toInt(), 1);
    const QJsonArray palettes = root.value("palettes").toArray();
    ASSERT_EQ(palettes.size(), 1);
    // The file records that the palette was built in, but the import must ignore this: the copies
    // below have the flag off.
    EXPECT_TRUE(palettes[0].toObject().value("builtIn").toBool());
    EXPECT_EQ(ColorPaletteJson::paletteFromJson(palettes[0].toObject()),
              store.builtInPalettes()[0]);

    // Imported twice on purpose. The first copy may be called "Essentials" because built-in names
    // do not count as taken; the second meets that user palette and becomes "Essentials (2)".
    ASSERT_EQ(store.importFromFile(path).importedCount, 1);
    ASSERT_EQ(store.importFromFile(path).importedCount, 1);
    ASSERT_EQ(store.userPalettes().size(), 2);
    EXPECT_EQ(store.userPalettes()[0].name, QStringLiteral("Essentials"));
    EXPECT_EQ(store.userPalettes()[1].name, QStringLiteral("Essentials (2)"));
    for (const ColorPalette& copy : store.userPalettes()) {
        EXPECT_FALSE(copy.builtIn);
        EXPECT_NE(copy.id, kEssentials);
        EXPECT_EQ(copy.swatches, store.builtInPalettes()[0].swatches);
    }

    EXPECT_FALSE(store.exportPaletteToFile("nothing", tempFile("x.vkpalette")));
    // Exporting does not create missing folders: the call fails and leaves nothing behind.
    EXPECT_FALSE(store.exportPaletteToFile(kEssentials, tempFile("no/such/folder/x.vkpalette")));
    EXPECT_FALSE(QFile::exists(tempFile("no/such/folder")));
}

TEST_F(ColorPaletteStoreTest, LibraryIsReadBackBesideTheSettingsFile)
{
    EXPECT_EQ(ColorPaletteStore::userLibraryPath(), libraryPath());
    QJsonObject flagged = paletteObject("flagged", "Flagged", {"f"});
    flagged.insert("builtIn", true);
    // Only "flagged" survives: the first entry has an empty id and the last is a number, not an
    // object. One bad entry does not cost the user the others.
    writeLibrary({paletteObject("", "No id", {"a"}), flagged, QJsonValue(3)});
    store.initialize(&settings);
    ASSERT_EQ(store.userPalettes().size(), 1);
    EXPECT_EQ(store.userPalettes()[0].id, QStringLiteral("flagged"));
    EXPECT_FALSE(store.userPalettes()[0].builtIn);

    const QString id = store.createUserPalette("Later");
    // Two colors, one with an alpha of 128, so the comparison after the restart covers more than a
    // single opaque stop.
    store.addSwatchToPalette(id, GradientData::twoColor(Qt::red, QColor(0, 0, 255, 128), 4), "Ramp",
                             nullptr);
    // Held by value, because a reference would follow the store's own list through the reset and
    // compare it with itself.
    const QList<ColorPalette> written = store.userPalettes();
    const QJsonObject root = QJsonDocument::fromJson(fileBytes(libraryPath())).object();
    EXPECT_EQ(root.value("version").toInt(), 1);

    store.resetState();
    store.initialize(&settings);
    EXPECT_EQ(store.userPalettes(), written);
    // The new palette became active when it was created, and its id comes back from the settings,
    // not from the library file.
    EXPECT_EQ(store.activePaletteId(), id);
}

TEST_F(ColorPaletteStoreTest, MalformedLibraryIsSetAsideNotOverwritten)
{
    QDir().mkpath(QFileInfo(libraryPath()).absolutePath());
    // Cut off inside a key, as a write that stopped halfway would leave it.
    const QByteArray damaged = "{\"version\": 1, \"palettes\": [{\"id\": \"mine\", \"na";
    writeFile(libraryPath(), damaged);
    store.initialize(&settings);
    EXPECT_TRUE(store.userPalettes().isEmpty());
    EXPECT_EQ(fileBytes(libraryPath() + ".bad"), damaged);
    // Said once, naming the file and where it went: an empty list is not their palettes gone.
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    const RecordingUserMessages::Shown told = vktest::userMessages().shown[0];
    EXPECT_EQ(told.kind, RecordingUserMessages::Kind::Warning);
    // The message shows the path with the platform's separators, so the expected text is converted
    // in the same way.
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(libraryPath())))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(libraryPath() + ".bad")));

    // Creating a palette writes a new library at the usual path; the damaged one has to be out of
    // the way by then or it would be overwritten.
    const QString id = store.createUserPalette("Fresh");
    EXPECT_EQ(fileBytes(libraryPath() + ".bad"), damaged);
    ASSERT_EQ(libraryOnDisk().size(), 1);
    EXPECT_EQ(libraryOnDisk()[0].id, id);

    // A second damaged library does not replace the first one set aside.
    writeFile(libraryPath(), "[]");
    store.resetState();
    store.initialize(&settings);
    EXPECT_EQ(fileBytes(libraryPath() + ".bad"), damaged);
    // The first free name is taken: ".bad" is in use, so this file goes to ".2.bad".
    EXPECT_EQ(fileBytes(libraryPath() + ".2.bad"), QByteArray("[]"));
}

TEST_F(ColorPaletteStoreTest, AnUnwritableLibraryKeepsTheChangesAndWarnsOnceUntilItIsWritten)
{
    // Done before the folder is put in place, so loading finds no library and the first failure
    // comes from saving.
    store.initialize(&settings);
    // A folder where the library file belongs: no write can succeed, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(libraryPath()));
    SignalLog log(store);
    const QString kept = store.createUserPalette("Kept", &parent);
    // The change stands for this run and the views hear of it.
    ASSERT_EQ(store.userPalettes().size(), 1);
    EXPECT_EQ(store.userPalettes()[0].name, QStringLiteral("Kept"));
    // The same events as for a palette that could be saved; a failed write does not hold back the
    // signals.
    EXPECT_EQ(log.events, (QStringList{"active " + kept, "palettes"}));
    ASSERT_EQ(questionsAsked(), 1);
    const RecordingUserMessages::Shown warning = vktest::userMessages().shown[0];
    EXPECT_EQ(warning.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(warning.parent, &parent);
    EXPECT_EQ(warning.title, QStringLiteral("Palettes"));
    EXPECT_TRUE(warning.text.startsWith(
        QStringLiteral("Your palettes could not be saved to %1.").arg(libraryPath())))
        << warning.text.toStdString();
    EXPECT_TRUE(warning.text.endsWith(
        QStringLiteral("Palette changes are kept only until Vellumkin closes.")));

    // Further changes fail the same way: the user was told, and is not told at every one.
    ASSERT_TRUE(store.renameUserPalette(kept, "Still kept", &parent));
    ASSERT_TRUE(store.addSwatchToPalette(kept, GradientData::solid(Qt::red), QStringLiteral("Red"),
                                         &parent));
    // A direct save reports the failure, while the edits above return true because their change
    // holds in memory. None of them adds a second warning.
    EXPECT_FALSE(store.saveUserLibrary(&parent));
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_TRUE(QFileInfo(libraryPath()).isDir());

    // Once the way is clear the next change writes everything kept so far, silently.
    ASSERT_TRUE(QDir(libraryPath()).removeRecursively());
    // A save writes the whole list, so the palette renamed while writing failed reaches the disk
    // along with the new one.
    store.createUserPalette("Second", nullptr);
    EXPECT_EQ(questionsAsked(), 1);
    EXPECT_EQ(libraryOnDisk(), store.userPalettes());
    EXPECT_EQ(store.userPalettes()[0].name, QStringLiteral("Still kept"));

    // A failure after a write that succeeded is told again.
    ASSERT_TRUE(QFile::remove(libraryPath()));
    ASSERT_TRUE(QDir().mkpath(libraryPath()));
    // The successful write above made the store ready to warn again. A null parent does not
    // suppress the warning, whereas the question about a built-in palette is not asked without
    // one.
    ASSERT_TRUE(store.removeUserPalette(kept, nullptr));
    ASSERT_EQ(questionsAsked(), 2);
    EXPECT_EQ(vktest::userMessages().shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(vktest::userMessages().shown[1].parent, nullptr);
}

// Needs no initialize: ids are made without settings or a library.
TEST_F(ColorPaletteStoreTest, NewIdsAreLowerCaseUuidsWithoutBraces)
{
    QSet<QString> ids;
    for (int i = 0; i < 20; ++i) {
        const QString id = store.newUuid();
        // 32 hex digits and 4 hyphens; enclosing braces would make it 38.
        EXPECT_EQ(id.size(), 36);
        EXPECT_TRUE(isUuid(id)) << id.toStdString();
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 20);
}
