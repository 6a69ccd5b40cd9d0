/*
 * Exercises the library of saved fill presets: adding, naming, matching and removing entries in
 * memory, then writing them to the user's config file and reading them back. The id returned on
 * adding is the handle for later renaming and removal. The file tests go through one path,
 * libraryFilePath(), so each step sees what the previous write left there. The last test covers
 * the separate JSON form used in packs, where a texture reference takes the place of the bare
 * index.
 */
#include "textures/fill_texture_library.h"

#include "common/test_support.h"
#include "textures/brush_textures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Leaves all fields but the index at their defaults, among them scale 128, both axis scales 1 and
// rotation 0, which the tests below count on.
FillTextureSettings fillOf(int index)
{
    FillTextureSettings s;
    s.index = index;
    return s;
}

QStringList fillNames(const FillTextureLibrary& library)
{
    QStringList names;
    for (const FillTextureLibraryEntry& e : library.entries)
        names.append(e.name);
    return names;
}

// The bytes are written as given, so a test can plant damaged JSON. A failing ASSERT leaves just
// this helper, and the calling test runs on after the recorded failure.
void writeFillLibraryFile(const QByteArray& bytes)
{
    const QString path = FillTextureLibrary::libraryFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fillLibraryFileBytes(const QString& path = FillTextureLibrary::libraryFilePath())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FillTextureLibraryTest, NamesAreMadeUniqueWithoutRegardToCase)
{
    FillTextureLibrary library;
    library.addEntry(fillOf(4), "Grain");
    library.addEntry(fillOf(4), "Grain");
    // Case is ignored when looking for a clash but kept in the result: "grain" clashes with
    // "Grain" and "grain 2" with "Grain 2", so 3 is the first free number.
    library.addEntry(fillOf(4), "grain");
    // A name of blanks or a null one is replaced by the texture's own name, here "Fill texture"
    // for index 0 and "Halftone" for index 6.
    library.addEntry(fillOf(0), "   ");
    library.addEntry(fillOf(6), QString());
    EXPECT_EQ(fillNames(library),
              (QStringList{"Grain", "Grain 2", "grain 3", "Fill texture", "Halftone"}));
    // A negative index is refused: the returned id is empty and nothing is appended, so the count
    // stays at 5.
    EXPECT_TRUE(library.addEntry(fillOf(-1), "Nothing").isEmpty());
    EXPECT_EQ(library.entries.size(), 5);
    EXPECT_EQ(library.entries[0].id.size(), 36);
    EXPECT_EQ(library.uniqueDisplayName(""), QStringLiteral("Preset"));
    // A name holding a place marker is numbered as it stands.
    library.addEntry(fillOf(4), "Grain%1");
    library.addEntry(fillOf(4), "Grain%1");
    EXPECT_EQ(fillNames(library).last(), QStringLiteral("Grain%1 2"));
}

TEST(FillTextureLibraryTest, Renaming)
{
    FillTextureLibrary library;
    const QString grain = library.addEntry(fillOf(4), "Grain");
    const QString other = library.addEntry(fillOf(5), "Stripes");
    // An entry does not clash with itself, so the trimmed "Grain" gets no number.
    EXPECT_TRUE(library.renameEntry(grain, " Grain "));
    EXPECT_EQ(library.entry(grain)->name, QStringLiteral("Grain"));
    // A clash with another entry does not make the rename fail; it succeeds under the numbered
    // name "grain 2".
    EXPECT_TRUE(library.renameEntry(other, "grain"));
    EXPECT_EQ(library.entry(other)->name, QStringLiteral("grain 2"));
    EXPECT_FALSE(library.renameEntry(other, "   "));
    EXPECT_EQ(library.entry(other)->name, QStringLiteral("grain 2"));
    EXPECT_FALSE(library.renameEntry("no-such-id", "X"));
}

TEST(FillTextureLibraryTest, MatchingReadsZeroScalesAsOneAndNothingElseAsEqual)
{
    FillTextureLibrary library;
    FillTextureSettings stored = fillOf(4);
    stored.scaleX = 1.0;
    const QString id = library.addEntry(stored, "Grain");
    FillTextureSettings zero = stored;
    zero.scaleX = 0.0;
    EXPECT_EQ(library.findMatchingEntryId(zero), id);
    EXPECT_TRUE(settingsMatchFavorite(zero, stored));

    // Each change is applied to a fresh copy of settings that do match and alters one field, so a
    // field the comparison forgets shows up by its place in this list. Differences as small as
    // 1e-12 must count, which rules out comparing with a tolerance.
    const std::function<void(FillTextureSettings&)> changes[] = {
        [](FillTextureSettings& s) { s.index = 5; },
        [](FillTextureSettings& s) { s.scale += 1e-9; },
        [](FillTextureSettings& s) { s.scaleX = 1.0 + 1e-12; },
        [](FillTextureSettings& s) { s.scaleY = 2.0; },
        [](FillTextureSettings& s) { s.rotation = 1e-9; },
        [](FillTextureSettings& s) { s.tintWithFillColor = true; },
        [](FillTextureSettings& s) { s.brightness = 1.0 + 1e-9; },
        [](FillTextureSettings& s) { s.contrast = 0.5; },
        [](FillTextureSettings& s) { s.saturation = 0.0; },
        [](FillTextureSettings& s) { s.strength = 0.999999999; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        FillTextureSettings asked = zero;
        changes[i](asked);
        EXPECT_TRUE(library.findMatchingEntryId(asked).isEmpty()) << "change " << i;
        EXPECT_FALSE(settingsMatchFavorite(asked, stored)) << "change " << i;
    }
    // The library stores a 0 scale as 1.
    FillTextureSettings flat = fillOf(4);
    flat.scaleY = 0.0;
    const QString flatId = library.addEntry(flat, QString());
    EXPECT_EQ(library.entry(flatId)->settings.scaleY, 1.0);
}

TEST(FillTextureLibraryTest, RemovingEntries)
{
    FillTextureLibrary library;
    const QString a = library.addEntry(fillOf(4), "A");
    library.addEntry(fillOf(5), "B");
    library.addEntry(fillOf(4), "C");
    EXPECT_TRUE(library.containsEntry(a));
    EXPECT_EQ(library.removeEntriesForTextureIndex(4), 2);
    EXPECT_EQ(fillNames(library), (QStringList{"B"}));
    EXPECT_FALSE(library.containsEntry(a));
    EXPECT_FALSE(library.removeEntry(a));
    EXPECT_TRUE(library.removeEntry(library.entries[0].id));
    EXPECT_TRUE(library.entries.isEmpty());
}

TEST(FillTextureLibraryTest, SavedLibraryOpensAgainWithTheSameContent)
{
    FillTextureLibrary library;
    FillTextureSettings plain = fillOf(4);
    FillTextureSettings adjusted = fillOf(6);
    adjusted.scale = 64.0;
    adjusted.scaleX = 0.5;
    adjusted.rotation = 30.0;
    adjusted.tintWithFillColor = true;
    adjusted.contrast = 1.5;
    adjusted.strength = 0.25;
    library.addEntry(plain, "Plain");
    library.addEntry(adjusted, "Adjusted");
    ASSERT_TRUE(library.saveToUserConfig());

    const QJsonObject root = QJsonDocument::fromJson(fillLibraryFileBytes()).object();
    EXPECT_EQ(root.value("version").toInt(), 1);
    const QJsonArray entries = root.value("entries").toArray();
    ASSERT_EQ(entries.size(), 2);
    // Index, scale, both axis scales and rotation are written even at their defaults. The other
    // fields appear when they differ, so the second entry has tint, contrast and strength but no
    // brightness or saturation. Comparing whole objects also catches a surplus key.
    EXPECT_EQ(
        entries[0].toObject().value("settings").toObject(),
        (QJsonObject{{"index", 4}, {"scale", 128}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}}));
    EXPECT_EQ(entries[1].toObject().value("settings").toObject(),
              (QJsonObject{{"index", 6},
                           {"scale", 64},
                           {"scaleX", 0.5},
                           {"scaleY", 1},
                           {"rotation", 30},
                           {"tintWithFillColor", true},
                           {"contrast", 1.5},
                           {"strength", 0.25}}));

    FillTextureLibrary reopened;
    ASSERT_TRUE(reopened.loadFromUserConfig());
    ASSERT_EQ(reopened.entries.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(reopened.entries[i].id, library.entries[i].id);
        EXPECT_EQ(reopened.entries[i].name, library.entries[i].name);
        EXPECT_EQ(reopened.entries[i].settings, library.entries[i].settings);
    }
}

TEST(FillTextureLibraryTest, LoadingTakesWhatIsUsable)
{
    // Of the six elements two survive: "a", whose empty name becomes the texture's own, and "d".
    // Dropped are the ones with no index, an empty id or a negative index, and the plain string.
    const QJsonArray entries{
        QJsonObject{{"id", "a"}, {"name", ""}, {"settings", QJsonObject{{"index", 4}}}},
        QJsonObject{{"id", "b"}, {"name", "No index"}, {"settings", QJsonObject{{"scale", 3}}}},
        QJsonObject{{"id", ""}, {"name", "No id"}, {"settings", QJsonObject{{"index", 4}}}},
        QJsonObject{{"id", "c"}, {"name", "Below"}, {"settings", QJsonObject{{"index", -2}}}},
        "text",
        QJsonObject{{"id", "d"},
                    {"name", "Odd types"},
                    {"settings", QJsonObject{{"index", 5},
                                             {"scale", "big"},
                                             {"tintWithFillColor", 1},
                                             {"strength", 0.5}}}},
    };
    writeFillLibraryFile(QJsonDocument(QJsonObject{{"version", 7}, {"entries", entries}}).toJson());
    FillTextureLibrary library;
    ASSERT_TRUE(library.loadFromUserConfig());
    EXPECT_EQ(fillNames(library), (QStringList{"Grain", "Odd types"}));
    // A value of the wrong type falls back to that field's default without dropping the entry:
    // "big" gives 128, and the number 1 is not taken for true. The valid strength beside them is
    // still read.
    EXPECT_EQ(library.entries[1].settings.scale, 128.0);
    EXPECT_FALSE(library.entries[1].settings.tintWithFillColor);
    EXPECT_EQ(library.entries[1].settings.strength, 0.5);
}

TEST(FillTextureLibraryTest, MissingAndDamagedFiles)
{
    FillTextureLibrary library;
    // No file yet counts as a successful load of an empty library, so a first start is no error.
    EXPECT_TRUE(library.loadFromUserConfig());
    EXPECT_TRUE(library.entries.isEmpty());
    // The three fail in different ways: a root that is not an object, text cut off in the middle,
    // and a number too large for a double.
    for (const QByteArray& bytes :
         {QByteArray("[]"), QByteArray("{\"entries\":"),
          QByteArray("{\"entries\": [{\"settings\": {\"scale\": 1e400}}]}")}) {
        writeFillLibraryFile(bytes);
        // Added before each load to show that a failed one also empties the library instead of
        // leaving old entries in it.
        library.addEntry(fillOf(4), "Stale");
        EXPECT_FALSE(library.loadFromUserConfig()) << bytes.constData();
        EXPECT_TRUE(library.entries.isEmpty());
    }
    // The next save keeps the file that did not load beside the new one.
    library.addEntry(fillOf(4), "Fresh");
    ASSERT_TRUE(library.saveToUserConfig());
    const QString path = FillTextureLibrary::libraryFilePath();
    EXPECT_EQ(fillLibraryFileBytes(path + ".unreadable"),
              QByteArray("{\"entries\": [{\"settings\": {\"scale\": 1e400}}]}"));
    FillTextureLibrary reopened;
    ASSERT_TRUE(reopened.loadFromUserConfig());
    EXPECT_EQ(fillNames(reopened), (QStringList{"Fresh"}));
}

TEST(FillTextureLibraryTest, PackSettingsObject)
{
    FillTextureSettings settings = fillOf(4);
    settings.scaleX = 0.0;
    settings.brightness = 0.5;
    const QJsonObject pack = fillTextureSettingsToPackJson(settings);
    EXPECT_FALSE(pack.contains("index"));
    EXPECT_EQ(pack.value("scaleX").toDouble(), 1.0);
    EXPECT_EQ(pack.value("brightness").toDouble(), 0.5);
    EXPECT_EQ(pack.value("texture").toObject(),
              (QJsonObject{{"kind", "builtin-tile"}, {"id", "tile/grain"}, {"index", 4}}));

    // Missing keys take their defaults; a 0 scale is read as it stands.
    FillTextureSettings read;
    // Set away from the default to show that a missing key resets the field instead of leaving it
    // alone. The reference below has no index either, so 4 is found from the id "tile/grain".
    read.rotation = 45.0;
    ASSERT_TRUE(fillTextureSettingsFromPackJson(
        QJsonObject{{"texture", QJsonObject{{"kind", "builtin-tile"}, {"id", "tile/grain"}}},
                    {"scaleX", 0}},
        read));
    EXPECT_EQ(read.index, 4);
    EXPECT_EQ(read.scale, 128.0);
    EXPECT_EQ(read.scaleX, 0.0);
    EXPECT_EQ(read.rotation, 0.0);

    QString error;
    FillTextureSettings untouched = fillOf(7);
    // A failed read must report its reason and leave the target as it was.
    EXPECT_FALSE(fillTextureSettingsFromPackJson(
        QJsonObject{{"texture", QJsonObject{{"kind", "builtin-stamp"}, {"id", "stamp/grass"}}}},
        untouched, &error));
    EXPECT_EQ(error, QStringLiteral("Fill texture reference is not a tile texture."));
    EXPECT_EQ(untouched, fillOf(7));
}
