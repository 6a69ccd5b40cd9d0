/*
 * Exercises the list of saved brush presets: unique names, dropping of overrides that change
 * nothing, reordering, and the JSON file the list is kept in. The first tests work on a library in
 * memory, the later ones go through the single file at libraryFilePath(). Raw bytes are written
 * there directly where a load has to meet content that a save would not produce. A failed load
 * also affects the next save, so the order of those two calls matters. The file tests need a
 * configuration folder without a library file left over from another test.
 */
#include "brushes/stroke_brush_library.h"
#include "brushes/stroke_brush_resolved.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

StrokeBrushSettings libraryBrush(int index)
{
    return StrokeBrushSettings::defaultsForIndex(index);
}

// The flag marks the value as an override, even when it equals the brush's default. That lets the
// tests hand in redundant overrides and see them dropped.
StrokeBrushSettings librarySpacing(int index, double spacing)
{
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(index);
    s.hasSpacing = true;
    s.spacing = spacing;
    return s;
}

// Names come in entry order, so one comparison checks both the naming and the order.
QStringList libraryNames(const StrokeBrushLibrary& library)
{
    QStringList names;
    for (const StrokeBrushLibraryEntry& e : library.entries)
        names.append(e.name);
    return names;
}

// Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, and the calling
// test runs on. The folder is made first since QFile does not create it, and the file is closed
// when the helper returns, so a load that follows sees all the bytes.
void writeLibraryFile(const QByteArray& bytes)
{
    const QString path = StrokeBrushLibrary::libraryFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads the same as an empty one. The path can be given to read the
// copy a save has set aside.
QByteArray libraryFileBytes(const QString& path = StrokeBrushLibrary::libraryFilePath())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray libraryWithEntries(const QJsonArray& entries)
{
    return QJsonDocument(QJsonObject{{"version", 1}, {"entries", entries}}).toJson();
}

QJsonObject libraryEntryJson(const QString& id, const QString& name, const QJsonObject& settings)
{
    return QJsonObject{{"id", id}, {"name", name}, {"settings", settings}};
}

} // namespace

// "  ink " is trimmed to "ink", which equals "Ink" without case; 2 is taken as well, so it becomes
// "ink 3" and keeps its own spelling.
TEST(StrokeBrushLibraryTest, NamesAreMadeUniqueWithoutRegardToCase)
{
    StrokeBrushLibrary library;
    library.addEntry(libraryBrush(0), "Ink");
    library.addEntry(libraryBrush(0), "Ink");
    library.addEntry(libraryBrush(0), "  ink ");
    EXPECT_EQ(libraryNames(library), (QStringList{"Ink", "Ink 2", "ink 3"}));
    EXPECT_EQ(library.uniqueDisplayName("   "), QStringLiteral("Preset"));
    // A name holding a place marker is numbered as it stands.
    library.addEntry(libraryBrush(0), "Wet%1");
    // Were the name used as a pattern for QString::arg, the number would replace its "%1" instead
    // of following it.
    EXPECT_EQ(library.uniqueDisplayName("Wet%1"), QStringLiteral("Wet%1 2"));

    // Every number up to 999 taken: six characters of a new UUID follow without a space.
    StrokeBrushLibrary full;
    full.addEntry(libraryBrush(0), "X");
    // Entries are appended directly, past addEntry, so their names are exactly "x 2" to "x 999".
    // The lower case x must still block "X 2" and the rest. The expected size of 7 is the X plus
    // six characters.
    for (int n = 2; n <= 999; ++n)
        full.entries.append({QString::number(n), QStringLiteral("x %1").arg(n), libraryBrush(0)});
    const QString last = full.uniqueDisplayName("X");
    EXPECT_EQ(last.size(), 7);
    EXPECT_TRUE(last.startsWith('X'));
    EXPECT_FALSE(last.contains(' '));
}

TEST(StrokeBrushLibraryTest, BlankNamesTakeTheCatalogueName)
{
    StrokeBrushLibrary library;
    library.addEntry(libraryBrush(0), "   ");
    // Foliage draws with spacing 0.55 by itself: 0.9 is an override worth keeping.
    library.addEntry(librarySpacing(100, 0.9), QString());
    // 0.55 is what Foliage draws with anyway, so the override is dropped before the name is made
    // and " (custom)" is left out.
    library.addEntry(librarySpacing(100, 0.55), QString());
    EXPECT_EQ(libraryNames(library), (QStringList{"Ink", "Foliage (custom)", "Foliage"}));
    EXPECT_FALSE(library.entries[2].settings.hasOverrides());
    EXPECT_EQ(StrokeBrushLibrary::autoDisplayName(librarySpacing(100, 0.9)),
              QStringLiteral("Foliage (custom)"));
    // A negative index is refused: the returned id is empty and the list keeps its three entries.
    EXPECT_TRUE(library.addEntry(libraryBrush(-1), "Broken").isEmpty());
    EXPECT_EQ(library.entries.size(), 3);
}

TEST(StrokeBrushLibraryTest, RenameAndDuplicate)
{
    StrokeBrushLibrary library;
    const QString ink = library.addEntry(libraryBrush(0), "Ink");
    const QString ink2 = library.addEntry(libraryBrush(0), "Ink");
    // An entry's own name does not count as taken, so changing only its case works. Renaming it to
    // "Ink" then meets the first entry and gives "Ink 2", not "Ink 3".
    EXPECT_TRUE(library.renameEntry(ink2, "INK 2"));
    EXPECT_EQ(library.entry(ink2)->name, QStringLiteral("INK 2"));
    EXPECT_TRUE(library.renameEntry(ink2, "Ink"));
    EXPECT_EQ(library.entry(ink2)->name, QStringLiteral("Ink 2"));
    // A blank name is refused here, whereas addEntry replaces it with the catalogue name.
    EXPECT_FALSE(library.renameEntry(ink2, "   "));
    EXPECT_FALSE(library.renameEntry("no-such-id", "Other"));
    EXPECT_EQ(library.entry(ink2)->name, QStringLiteral("Ink 2"));

    const QString copy = library.duplicateEntry(ink);
    const QString copy2 = library.duplicateEntry(ink);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(library.entry(copy)->name, QStringLiteral("Copy of Ink"));
    EXPECT_EQ(library.entry(copy2)->name, QStringLiteral("Copy of Ink 2"));
    EXPECT_NE(copy, ink);
    // A UUID without braces has 36 characters: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(copy.size(), 36);
    EXPECT_TRUE(library.duplicateEntry("no-such-id").isEmpty());
    EXPECT_EQ(library.entries.size(), 4);
}

TEST(StrokeBrushLibraryTest, OverridesEqualToTheDefaultsAreNotStored)
{
    StrokeBrushLibrary library;
    StrokeBrushSettings brush = libraryBrush(1);
    brush.hasTileScale = true;
    brush.tileScale = 128.0;
    brush.hasRotation = true;
    brush.rotation = 0.0;
    const QString id = library.addEntry(brush, "Chalk");
    EXPECT_FALSE(library.entry(id)->settings.hasOverrides());
    // The bare brush and the one with redundant overrides find the same entry, because the
    // comparison ignores overrides that change nothing.
    EXPECT_EQ(library.findMatchingEntryId(libraryBrush(1)), id);
    EXPECT_EQ(library.findMatchingEntryId(brush), id);
    EXPECT_TRUE(library.findMatchingEntryId(libraryBrush(2)).isEmpty());
    EXPECT_TRUE(library.findMatchingEntryId(librarySpacing(1, 3.0)).isEmpty());

    // Within 1e-6 of the default is no difference; an integer override differs at all.
    EXPECT_FALSE(strokeBrushSettingsDiffersFromDefaults(librarySpacing(100, 0.55 + 5e-7)));
    EXPECT_TRUE(strokeBrushSettingsDiffersFromDefaults(librarySpacing(100, 0.55 + 5e-6)));
    StrokeBrushSettings count = libraryBrush(100);
    count.hasCountPerStep = true;
    // One more than the registry's count, so the override differs whatever that count is.
    count.countPerStep = BrushTextures::stampCountPerStep(100) + 1;
    EXPECT_TRUE(compactStrokeBrushOverrides(count).hasCountPerStep);

    // An update replaces the settings and keeps the name. An invalid brush index is refused even
    // when the id is known.
    EXPECT_TRUE(library.updateEntrySettings(id, librarySpacing(1, 3.0)));
    EXPECT_TRUE(library.entry(id)->settings.hasSpacing);
    EXPECT_EQ(library.entry(id)->name, QStringLiteral("Chalk"));
    EXPECT_FALSE(library.updateEntrySettings(id, libraryBrush(-2)));
    EXPECT_FALSE(library.updateEntrySettings("no-such-id", libraryBrush(1)));
}

TEST(StrokeBrushLibraryTest, AnOverrideThatRestoresTheRegistryValueOverAShippedPresetIsKept)
{
    QPixmap tip(8, 8);
    tip.fill(Qt::white);
    const int shipped = BrushTextures::registerBundledStampVariants({tip}, "Shipped", "Ink", "s");
    ASSERT_GE(shipped, 113);
    const double registry = BrushTextures::stampSpacing(shipped);
    // The preset's spacing lies 0.5 above the registry's, so it shows which of the two an override
    // is measured against. Dropping an override equal to the registry value would let the preset's
    // spacing come through instead.
    BrushTextures::setBundledBrushDefaultSettings(librarySpacing(shipped, registry + 0.5));

    StrokeBrushLibrary library;
    const QString kept = library.addEntry(librarySpacing(shipped, registry), "Registry");
    // The stored brush draws with the spacing the user chose, not the preset's.
    EXPECT_DOUBLE_EQ(resolvedSpacing(library.entry(kept)->settings), registry);
    EXPECT_TRUE(library.entry(kept)->settings.hasSpacing);
    // The preset's own value changes nothing and goes.
    const QString dropped = library.addEntry(librarySpacing(shipped, registry + 0.5), QString());
    EXPECT_FALSE(library.entry(dropped)->settings.hasOverrides());
    EXPECT_EQ(library.entry(dropped)->name, QStringLiteral("Shipped"));
    // The bare brush draws with the preset's spacing, so it matches the second entry and not the
    // first, which holds the registry's.
    EXPECT_EQ(library.findMatchingEntryId(libraryBrush(shipped)), dropped);
}

TEST(StrokeBrushLibraryTest, MovingAndRemoving)
{
    StrokeBrushLibrary library;
    const QString a = library.addEntry(libraryBrush(0), "A");
    const QString b = library.addEntry(libraryBrush(100), "B");
    const QString c = library.addEntry(libraryBrush(100), "C");

    // Targets outside the list are clamped: 10 becomes the last place and -4 the first. The result
    // says whether the id was found, not whether anything moved.
    EXPECT_TRUE(library.moveEntryToIndex(a, 10));
    EXPECT_EQ(libraryNames(library), (QStringList{"B", "C", "A"}));
    EXPECT_TRUE(library.moveEntryToIndex(a, -4));
    EXPECT_EQ(libraryNames(library), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(library.moveEntryToIndex(b, 1)); // already there: found, not moved
    EXPECT_FALSE(library.moveEntryToIndex("no-such-id", 0));

    // Unlike moveEntryToIndex, a single step past either end returns false.
    EXPECT_FALSE(library.moveEntryUp(a));
    EXPECT_FALSE(library.moveEntryDown(c));
    EXPECT_TRUE(library.moveEntryUp(c));
    EXPECT_EQ(libraryNames(library), (QStringList{"A", "C", "B"}));
    EXPECT_TRUE(library.moveEntryDown(a));
    EXPECT_EQ(libraryNames(library), (QStringList{"C", "A", "B"}));

    // B and C share brush 100; both go and the result is their count.
    EXPECT_EQ(library.removeEntriesForBrushIndex(100), 2);
    EXPECT_EQ(libraryNames(library), (QStringList{"A"}));
    EXPECT_FALSE(library.moveEntryUp(a));
    EXPECT_TRUE(library.removeEntry(a));
    EXPECT_FALSE(library.removeEntry(a));
    EXPECT_FALSE(library.moveEntryToIndex(a, 0));
    EXPECT_FALSE(library.containsEntry(a));
}

TEST(StrokeBrushLibraryTest, SavedLibraryOpensAgainWithTheSameContent)
{
    StrokeBrushLibrary library;
    StrokeBrushSettings tile = libraryBrush(3);
    tile.hasTileScale = true;
    // 256, 0.25 and 0.125 are exact in binary, so the reopened settings can be compared for
    // equality.
    tile.tileScale = 256.0;
    StrokeBrushSettings stamp = librarySpacing(100, 0.25);
    stamp.hasCountPerStep = true;
    stamp.countPerStep = 7;
    stamp.hasWidthJitterAmount = true;
    stamp.widthJitterAmount = 0.125;
    library.addEntry(tile, "Wide");
    library.addEntry(stamp, QString());
    library.addEntry(libraryBrush(0), "Plain");
    ASSERT_TRUE(library.saveToUserConfig());

    const QJsonObject root = QJsonDocument::fromJson(libraryFileBytes()).object();
    EXPECT_EQ(root.value("version").toInt(), 1);
    const QJsonArray entries = root.value("entries").toArray();
    ASSERT_EQ(entries.size(), 3);
    // Only the index and the overrides in force are written; defaults are left out of the file.
    EXPECT_EQ(entries[0].toObject().value("settings").toObject(),
              (QJsonObject{{"index", 3}, {"tileScale", 256}}));
    EXPECT_EQ(
        entries[1].toObject().value("settings").toObject(),
        (QJsonObject{
            {"index", 100}, {"spacing", 0.25}, {"countPerStep", 7}, {"widthJitterAmount", 0.125}}));
    EXPECT_EQ(entries[2].toObject().value("settings").toObject(), (QJsonObject{{"index", 0}}));
    // Checks the text itself: a whole number is written without a fraction, and the output is
    // indented with one value to a line.
    EXPECT_TRUE(libraryFileBytes().contains("\"tileScale\": 256\n"));

    StrokeBrushLibrary reopened;
    ASSERT_TRUE(reopened.loadFromUserConfig());
    ASSERT_EQ(reopened.entries.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reopened.entries[i].id, library.entries[i].id);
        EXPECT_EQ(reopened.entries[i].name, library.entries[i].name);
        EXPECT_EQ(reopened.entries[i].settings, library.entries[i].settings);
    }
}

TEST(StrokeBrushLibraryTest, LoadingTakesWhatIsUsableAndSkipsTheRest)
{
    QJsonArray entries;
    // An override of the wrong type stays present with the value 0, while an unusable index drops
    // the whole entry: 5.5 is fractional, -1 negative, and "d" has none. The bare 42 is not an
    // object. Of the eight elements, "a" and both "e" remain.
    entries.append(libraryEntryJson("a", "Text", {{"index", 100}, {"spacing", "wide"}}));
    entries.append(libraryEntryJson("b", "Half", {{"index", 5.5}}));
    entries.append(libraryEntryJson("", "No id", {{"index", 1}}));
    entries.append(libraryEntryJson("c", "Negative", {{"index", -1}}));
    entries.append(libraryEntryJson("d", "No index", {{"spacing", 2}}));
    entries.append(42);
    entries.append(libraryEntryJson("e", "", {{"index", 100}, {"countPerStep", true}}));
    entries.append(libraryEntryJson("e", "Same id", {{"index", 0}}));
    writeLibraryFile(libraryWithEntries(entries));

    StrokeBrushLibrary library;
    ASSERT_TRUE(library.loadFromUserConfig());
    ASSERT_EQ(library.entries.size(), 3);
    EXPECT_EQ(library.entries[0].id, QStringLiteral("a"));
    EXPECT_TRUE(library.entries[0].settings.hasSpacing);
    EXPECT_EQ(library.entries[0].settings.spacing, 0.0);
    // An empty name takes the brush's name; a present override makes it " (custom)".
    EXPECT_EQ(library.entries[1].name, QStringLiteral("Foliage (custom)"));
    EXPECT_TRUE(library.entries[1].settings.hasCountPerStep);
    EXPECT_EQ(library.entries[1].settings.countPerStep, 0);
    // Ids read from the file are taken as they are; lookups answer the first.
    EXPECT_EQ(library.entries[2].id, QStringLiteral("e"));
    EXPECT_EQ(library.entry("e")->name, library.entries[1].name);
}

TEST(StrokeBrushLibraryTest, MissingAndDamagedFiles)
{
    StrokeBrushLibrary library;
    library.addEntry(libraryBrush(0), "Stale");
    // A missing file is a successful load of an empty library, and the entries held before are
    // cleared.
    EXPECT_TRUE(library.loadFromUserConfig());
    EXPECT_TRUE(library.entries.isEmpty());

    // The first is valid JSON but not an object, and the second is cut off. In the third, 1e400 is
    // beyond the range of a double and fails the whole load, not just its entry.
    const QByteArray damaged[] = {
        "[1, 2, 3]",
        "{\"entries\": [",
        "{\"entries\": [{\"id\": \"a\", \"settings\": {\"index\": 1, \"spacing\": 1e400}}]}",
        "",
    };
    for (const QByteArray& bytes : damaged) {
        writeLibraryFile(bytes);
        // Added again before each load, so an empty list afterwards shows that the failed load
        // cleared it.
        library.addEntry(libraryBrush(0), "Stale");
        EXPECT_FALSE(library.loadFromUserConfig()) << bytes.constData();
        EXPECT_TRUE(library.entries.isEmpty());
        EXPECT_EQ(libraryFileBytes(), bytes) << "a load never changes the file";
    }
}

TEST(StrokeBrushLibraryTest, ASaveAfterAFailedLoadKeepsTheUnreadableFile)
{
    const QByteArray damaged = "{\"entries\": [{\"id\": \"a\", \"settings\": {\"index\": 1e400}}]}";
    writeLibraryFile(damaged);
    StrokeBrushLibrary library;
    ASSERT_FALSE(library.loadFromUserConfig());
    library.addEntry(libraryBrush(0), "Fresh");
    // The library remembers that its load failed, so this save first moves the unreadable file to
    // a name ending in ".unreadable" and then writes the new one.
    ASSERT_TRUE(library.saveToUserConfig());
    const QString path = StrokeBrushLibrary::libraryFilePath();
    EXPECT_EQ(libraryFileBytes(path + ".unreadable"), damaged);
    StrokeBrushLibrary reopened;
    ASSERT_TRUE(reopened.loadFromUserConfig());
    EXPECT_EQ(libraryNames(reopened), (QStringList{"Fresh"}));

    // Only the first save after the failed load sets a file aside.
    ASSERT_TRUE(library.saveToUserConfig());
    EXPECT_FALSE(QFileInfo::exists(path + ".unreadable-2"));
}

TEST(StrokeBrushLibraryTest, ASaveThatCannotWriteReportsIt)
{
    // A folder where the file belongs: the finished file cannot take its place.
    const QString path = StrokeBrushLibrary::libraryFilePath();
    ASSERT_TRUE(QDir().mkpath(path));
    StrokeBrushLibrary library;
    library.addEntry(libraryBrush(0), "Kept");
    EXPECT_FALSE(library.saveToUserConfig());
    EXPECT_TRUE(QFileInfo(path).isDir());
    // A failed save leaves the entries in memory as they were.
    EXPECT_EQ(library.entries.size(), 1);
    // The pattern asks for a further dot after "json", so the folder standing at the file's own
    // name is not counted.
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList({"brush-library.json.*"}).isEmpty())
        << "no temporary file is left behind";
}
