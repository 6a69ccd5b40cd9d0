/*
 * Checks that stroke brushes survive being written to a pack file and read back, with the pictures
 * they draw with, and that bad packs and bad presets are refused with the expected message.
 * Exports are opened again as raw archives to compare manifest, data and asset files, while
 * imports run on exported packs, on packs assembled by hand and on a ready-made fixture. The
 * export and import calls receive no registry: they find stamps and tiles through process-wide
 * services, so the fixture must install its own before a test body runs and put the earlier ones
 * back afterwards. Saves requested by an import show up in two counters.
 */
#include "brushes/stroke_brush_pack.h"
#include "brushes/stroke_brush_resolved.h"

#include "common/test_support.h"
#include "platform/vrel_zip.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The 18 value keys an exported preset carries. Together with "texture" they make the 19 members
// the first test counts, so a value added to the export needs a key here and a new count there.
const char* const kPackValueKeys[] = {
    "spacing",       "angleOffset",       "sizeMultiplier",     "tileScale",    "rotation",
    "scatterAmount", "angleJitter",       "scaleJitter",        "countPerStep", "orientationMode",
    "hueJitter",     "lightnessJitter",   "saturationJitter",   "alphaJitter",  "aspectRatio",
    "endFade",       "widthJitterAmount", "widthJitterSpacing",
};

// A pack as it lies in the archive, before any import logic touches it. The other fields mean
// something only when ok is true, so tests assert ok first. QMap keeps its keys sorted, which is
// why assets.keys() can be compared with a fixed list.
struct ReadBrushPack
{
    bool ok = false;
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
};

ReadBrushPack readBrushPack(const QString& path)
{
    ReadBrushPack pack;
    // The reader fills the three containers through references, and its return value is the only
    // sign of success kept here.
    pack.ok = vrelZipReadPack(path, pack.manifest, pack.data, pack.assets);
    return pack;
}

// The smallest manifest the importer accepts. The version has to be the JSON number 1:
// RefusedPacksChangeNothing shows that the string "1" and a missing version are both turned away.
QJsonObject presetPackManifest(const QString& kind = QStringLiteral("preset"))
{
    return QJsonObject{{"format", "vk-brush-pack"}, {"version", 1}, {"packKind", kind}};
}

QJsonObject grassPreset(const QString& name, QJsonObject values = {})
{
    // The values are a copy, so the caller's object stays as it was, and a "texture" it already
    // held is replaced. The reference has no index, unlike an exported one, so the importer has to
    // find the brush by kind and id alone.
    values.insert("texture", QJsonObject{{"kind", "builtin-stamp"}, {"id", "stamp/grass"}});
    return QJsonObject{{"name", name}, {"settings", values}};
}

// Names in library order, so a test can check both the renaming of duplicates and where imported
// entries are placed.
QStringList brushPackNames(const StrokeBrushLibrary& library)
{
    QStringList names;
    for (const StrokeBrushLibraryEntry& e : library.entries)
        names.append(e.name);
    return names;
}

QPixmap brushPackTip(int size, QColor colour = Qt::white)
{
    QPixmap tip(size, size);
    // A new QPixmap has undefined contents until it is filled. The colour lets a test give two
    // variants of one stamp different pictures.
    tip.fill(colour);
    return tip;
}

} // namespace

// Packs reach the user's stamps and tiles through the installed services, and texture references
// name them through the installed registries: these tests install registries of their own for
// both and count the saves the imports ask for.
class StrokeBrushPackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The second slot takes project stamps and stays null here; the one test that needs it
        // installs the registries again. Both setters return what was installed before, which is
        // kept for TearDown.
        previousRefs = setBrushTextureRegistries({&stamps, nullptr, &tiles, nullptr});
        previous = setUserAssetPackServices({&stamps, &tiles, nullptr, nullptr,
                                             [this] {
                                                 // Counted before the save runs, so the counter tells
                                                 // how often a save was asked for, whether or not
                                                 // writing the file succeeds.
                                                 ++stampSaves;
                                                 return stamps.saveToUserConfig();
                                             },
                                             [this] {
                                                 ++tileSaves;
                                                 return tiles.saveToUserConfig();
                                             }});
    }
    // The installed structures hold pointers to this fixture's registries and lambdas that capture
    // this. GoogleTest destroys the fixture after each test, so leaving them installed would leave
    // dangling pointers for the next one. TearDown also runs after a failed ASSERT, and it undoes
    // whatever a test body installed on top.
    void TearDown() override
    {
        setUserAssetPackServices(previous);
        setBrushTextureRegistries(previousRefs);
    }

    static QString packPath(const QString& name)
    {
        return vktest::testTempDir() + QLatin1Char('/') + name;
    }
    // Writes a pack without going through the exporter, so that it can hold what an export would
    // not produce: wrong versions, unknown kinds, stray files, broken pictures.
    QString writePack(const QString& name, const QJsonObject& manifest, const QJsonObject& data,
                      const QMap<QString, QByteArray>& assets = {})
    {
        const QString path = packPath(name);
        QString error;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions only compile in
        // functions returning void. A failed write is reported and the test carries on with the
        // path.
        EXPECT_TRUE(vrelZipWritePack(path, manifest, data, assets, &error)) << error.toStdString();
        return path;
    }
    // A user stamp imported from a PNG file, as the brush panel imports one.
    int importUserStamp(const QString& name)
    {
        const QString png = packPath(name + QStringLiteral(".png"));
        QFile file(png);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vktest::solidPng(Qt::black, 40, 40));
        // QFile buffers what is written, so the file is closed before the registry opens it by
        // path; otherwise it could read an incomplete picture.
        file.close();
        const UserStampImportResult result = stamps.importFromPngFiles({png}, name);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result.brushIndex;
    }
    // Works like importUserStamp, but for the tile registry. The index returned is the one a
    // preset stores to draw with this tile.
    int importUserTile(const QString& name)
    {
        const QString png = packPath(name + QStringLiteral(".png"));
        QFile file(png);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vktest::solidPng(Qt::gray, 16, 16));
        file.close();
        const UserTileImportResult result = tiles.importFromImageFile(png, name, false);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result.brushIndex;
    }

    UserStampRegistry stamps;
    UserTileTextureRegistry tiles;
    StrokeBrushLibrary library;
    // Both counters start at 0 for each test, since GoogleTest builds a new fixture every time. An
    // import that adds no picture must leave them there.
    int stampSaves = 0;
    int tileSaves = 0;
    UserAssetPackServices previous;
    BrushTextureRegistries previousRefs;
};

// The preset starts from plain defaults, yet the pack must spell out each resolved value, so it
// does not depend on the reader having the same defaults. The import then has to undo this and
// arrive at settings equal to the ones exported.
TEST_F(StrokeBrushPackTest, AGeneratedStampTravelsByReferenceWithEveryValue)
{
    const QString id = library.addEntry(StrokeBrushSettings::defaultsForIndex(103), "Meadow");
    const QString path = packPath("meadow.vkbrush");
    QString error;
    ASSERT_TRUE(exportStrokeBrushPresetToFile(*library.entry(id), path, &error))
        << error.toStdString();

    const ReadBrushPack pack = readBrushPack(path);
    ASSERT_TRUE(pack.ok);
    EXPECT_EQ(pack.manifest,
              (QJsonObject{{"format", "vk-brush-pack"},
                           {"version", 1},
                           {"packKind", "preset"},
                           {"createdBy", "Vellumkin"},
                           {"createdVersion", QCoreApplication::applicationVersion()}}));
    EXPECT_TRUE(pack.assets.isEmpty());
    EXPECT_EQ(pack.data.value("name").toString(), QStringLiteral("Meadow"));
    const QJsonObject settings = pack.data.value("settings").toObject();
    // 18 values plus "texture". With the loop below this fixes the exact set of keys: the count
    // catches an extra one, the loop names a missing one. The brush index belongs inside the
    // texture reference, not beside the values.
    EXPECT_EQ(settings.size(), 19);
    EXPECT_FALSE(settings.contains("index"));
    for (const char* key : kPackValueKeys)
        EXPECT_TRUE(settings.contains(QLatin1String(key))) << key;
    EXPECT_EQ(settings.value("texture").toObject(),
              (QJsonObject{{"kind", "builtin-stamp"}, {"id", "stamp/grass"}, {"index", 103}}));
    // Grass draws with spacing 0.6; every tile brush repeats at 128 unrotated.
    EXPECT_DOUBLE_EQ(settings.value("spacing").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(settings.value("tileScale").toDouble(), 128.0);
    EXPECT_DOUBLE_EQ(settings.value("rotation").toDouble(), 0.0);
    EXPECT_EQ(settings.value("countPerStep").toInt(), BrushTextures::stampCountPerStep(103));
    EXPECT_DOUBLE_EQ(settings.value("scaleJitter").toDouble(),
                     BrushTextures::stampScaleJitter(103));

    // Read back, the values equal to the defaults are compacted away; no asset, no warning.
    StrokeBrushLibrary other;
    // Imported into a second, empty library, because the first already holds a "Meadow" and the
    // import would rename its copy.
    const StrokeBrushImportResult result = importStrokeBrushPackFromFile(other, path);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('|').toStdString();
    EXPECT_EQ(result.importedCount, 1);
    ASSERT_EQ(other.entries.size(), 1);
    EXPECT_EQ(other.entries[0].settings, StrokeBrushSettings::defaultsForIndex(103));
    EXPECT_EQ(other.entries[0].name, QStringLiteral("Meadow"));
    // Neither counter can go below 0, so a sum of 0 proves that no save was asked for on either
    // side.
    EXPECT_EQ(stampSaves + tileSaves, 0);
}

TEST_F(StrokeBrushPackTest, AUserStampTravelsWithItsFiles)
{
    const int index = importUserStamp("Blot");
    // importUserStamp only reports a failure and goes on, so this stops the test before the lookup
    // below is dereferenced for an index that belongs to no user stamp.
    ASSERT_GE(index, 113);
    const QString stampId = stamps.entryForBrushIndex(index)->id;
    const QString id = library.addEntry(StrokeBrushSettings::defaultsForIndex(index), QString());
    const QString path = packPath("blot.vkbrush");
    ASSERT_TRUE(exportStrokeBrushPresetToFile(*library.entry(id), path));

    const ReadBrushPack pack = readBrushPack(path);
    ASSERT_TRUE(pack.ok);
    const QString prefix = QStringLiteral("assets/stamps/%1/").arg(stampId);
    // The complete list of assets in sorted order, so a file too many fails as surely as one
    // missing.
    EXPECT_EQ(pack.assets.keys(), (QStringList{prefix + "0.png", prefix + "meta.json"}));
    QFile tip(UserStampRegistry::stampAssetDir(stampId) + "/0.png");
    ASSERT_TRUE(tip.open(QIODevice::ReadOnly));
    // Compares bytes, not pixels: the tip must reach the pack exactly as stored, without being
    // decoded and encoded again.
    EXPECT_EQ(pack.assets.value(prefix + "0.png"), tip.readAll());
    EXPECT_EQ(QJsonDocument::fromJson(pack.assets.value(prefix + "meta.json")).object(),
              (QJsonObject{{"displayName", "Blot"}}));
    EXPECT_EQ(pack.data.value("settings").toObject().value("texture").toObject(),
              (QJsonObject{{"kind", "user-stamp"}, {"id", stampId}, {"index", index}}));
}

// A shipped stamp's reference id contains a slash, so the pack uses "nature_fern" for
// "nature/fern", both as the folder and in the texture reference, and marks it as a user stamp.
// Its two tips become 0.png and 1.png in the order they were registered.
TEST_F(StrokeBrushPackTest, AShippedStampTravelsAsItsTipsAndComesBackAsAUserStamp)
{
    const int shipped = BrushTextures::registerBundledStampVariants(
        {brushPackTip(32), brushPackTip(32, Qt::gray)}, "Fern", "Nature", "nature/fern");
    ASSERT_GE(shipped, 113);
    library.addEntry(StrokeBrushSettings::defaultsForIndex(shipped), QString());
    const QString path = packPath("Ferns.vkbrush");
    ASSERT_TRUE(exportStrokeBrushLibraryToFile(library, path));

    const ReadBrushPack pack = readBrushPack(path);
    ASSERT_TRUE(pack.ok);
    EXPECT_EQ(pack.manifest.value("packKind").toString(), QStringLiteral("library"));
    const QString prefix = QStringLiteral("assets/stamps/nature_fern/");
    EXPECT_EQ(pack.assets.keys(),
              (QStringList{prefix + "0.png", prefix + "1.png", prefix + "meta.json"}));
    EXPECT_EQ(QImage::fromData(pack.assets.value(prefix + "1.png")).size(), QSize(32, 32));
    EXPECT_EQ(QJsonDocument::fromJson(pack.assets.value(prefix + "meta.json")).object(),
              (QJsonObject{{"displayName", "Fern"}}));
    const QJsonArray entries = pack.data.value("entries").toArray();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toObject().value("settings").toObject().value("texture").toObject(),
              (QJsonObject{{"kind", "user-stamp"}, {"id", "nature_fern"}, {"index", shipped}}));

    // The receiving side makes a user stamp of the tips, saved at once, and the preset uses it.
    StrokeBrushLibrary received;
    // The library is new but the stamp registry is the fixture's. It has no "nature_fern" yet,
    // since the shipped stamp was registered with BrushTextures and not with the user's registry.
    const StrokeBrushImportResult result = importStrokeBrushPackFromFile(received, path);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.importedCount, 1);
    ASSERT_NE(stamps.entryForId("nature_fern"), nullptr);
    EXPECT_EQ(stamps.entryForId("nature_fern")->name, QStringLiteral("Fern"));
    EXPECT_EQ(stampSaves, 1);
    EXPECT_TRUE(QFileInfo::exists(UserStampRegistry::userStampsConfigPath()));
    ASSERT_EQ(received.entries.size(), 1);
    // The preset must follow the index the registry gave the new stamp; the index written in the
    // pack is that of the shipped one.
    EXPECT_EQ(received.entries[0].settings.index, stamps.entryForId("nature_fern")->brushIndex);
}

// A project made where a shipped stamp exists carries that stamp under the shipped reference id
// ("nature/fern"); opened where the shipped pack is missing, it is a project stamp of that id. Its
// files go into a pack under the folder its texture reference names, not under the raw id, which
// the slash would split into a folder no reader takes as a stamp.
TEST_F(StrokeBrushPackTest, AProjectStampNamedByAShippedReferenceTravelsUnderItsPackSafeId)
{
    const QByteArray png = vktest::solidPng(Qt::black, 24, 24);
    ProjectEmbeddedStamps carried;
    ProjectEmbeddedStamp record;
    record.id = QStringLiteral("nature/fern");
    record.name = QStringLiteral("Fern");
    record.brushIndex = 150;
    // Cell size and variant count have to agree with the blob: one picture of 24 by 24 pixels,
    // packed with a cell size of 24.
    record.cellSize = 24;
    record.variantCount = 1;
    record.assetBlob = packEmbeddedStampAsset(24, {png});
    carried.records() = {record};
    // Turns the loaded record into a brush the engine can draw, as the next assertion confirms.
    // Until then defaultsForIndex(150) would name an index with no picture behind it.
    ASSERT_TRUE(carried.finalizeAfterLoad(stamps));
    ASSERT_TRUE(BrushTextures::isProjectEmbeddedStamp(150));
    // The project stamps are installed in two places: the texture registries, through which
    // references are named, and the pack services below.
    setBrushTextureRegistries({&stamps, &carried, &tiles, nullptr});
    // Starts from a copy of the installed services and changes one field, so the fixture's
    // registries and counting save callbacks stay in place.
    UserAssetPackServices services = userAssetPackServices();
    services.projectStamps = &carried;
    setUserAssetPackServices(services);

    const QString id = library.addEntry(StrokeBrushSettings::defaultsForIndex(150), QString());
    const QString path = packPath("fern-from-project.vkbrush");
    QString error;
    ASSERT_TRUE(exportStrokeBrushPresetToFile(*library.entry(id), path, &error))
        << error.toStdString();

    const ReadBrushPack pack = readBrushPack(path);
    ASSERT_TRUE(pack.ok);
    const QString prefix = QStringLiteral("assets/stamps/nature_fern/");
    EXPECT_EQ(pack.assets.keys(), (QStringList{prefix + "0.png", prefix + "meta.json"}));
    // The picture the project carries, byte for byte.
    EXPECT_EQ(pack.assets.value(prefix + "0.png"), png);
    EXPECT_EQ(QJsonDocument::fromJson(pack.assets.value(prefix + "meta.json")).object(),
              (QJsonObject{{"displayName", "Fern"}}));
    EXPECT_EQ(pack.data.value("settings").toObject().value("texture").toObject(),
              (QJsonObject{{"kind", "user-stamp"}, {"id", "nature_fern"}, {"index", 150}}));

    // The engine's table outlives this test while the project stamps are a local object, so index
    // 150 is released here before a later test could come across it.
    carried.unregisterFromEngine();
    BrushTextures::clearProjectEmbeddedStamps();
}

// Two presets share one stamp, a third uses a tile and a fourth a generated brush. The pack must
// hold the stamp's files once, the tile's files once, and nothing for the generated brush.
TEST_F(StrokeBrushPackTest, ALibraryPackStoresEachPictureOnce)
{
    const int stamp = importUserStamp("Dot");
    const int tile = importUserTile("Weave");
    ASSERT_GE(tile, BrushTextures::kFirstTileIndex);
    StrokeBrushSettings spaced = StrokeBrushSettings::defaultsForIndex(stamp);
    // The flag makes the number count as an override. With hasSpacing false, the spacing would be
    // resolved from the defaults instead.
    spaced.hasSpacing = true;
    spaced.spacing = 2.0;
    library.addEntry(StrokeBrushSettings::defaultsForIndex(stamp), "Dot");
    library.addEntry(spaced, "Dot wide");
    library.addEntry(StrokeBrushSettings::defaultsForIndex(tile), "Weave");
    library.addEntry(StrokeBrushSettings::defaultsForIndex(51), "Taper");
    // Appended directly so that its id stays empty. The library export leaves such an entry out
    // without failing, which is why four names come back from five entries.
    library.entries.append({QString(), "No id", StrokeBrushSettings::defaultsForIndex(0)});
    const QString path = packPath("mine.vkbrush");
    ASSERT_TRUE(exportStrokeBrushLibraryToFile(library, path));

    const ReadBrushPack pack = readBrushPack(path);
    ASSERT_TRUE(pack.ok);
    const QString stampPrefix =
        QStringLiteral("assets/stamps/%1/").arg(stamps.entryForBrushIndex(stamp)->id);
    const QString tilePrefix =
        QStringLiteral("assets/textures/%1/").arg(tiles.entryForBrushIndex(tile)->id);
    EXPECT_EQ(pack.assets.keys(), (QStringList{stampPrefix + "0.png", stampPrefix + "meta.json",
                                               tilePrefix + "tile.json", tilePrefix + "tile.png"}));
    QStringList names;
    for (const QJsonValue& value : pack.data.value("entries").toArray())
        names.append(value.toObject().value("name").toString());
    EXPECT_EQ(names, (QStringList{"Dot", "Dot wide", "Weave", "Taper"}));

    // Imported again into the same library: new names, nothing lost.
    const StrokeBrushImportResult result = importStrokeBrushPackFromFile(library, path);
    EXPECT_EQ(result.importedCount, 4);
    EXPECT_EQ(brushPackNames(library).mid(5),
              (QStringList{"Dot 2", "Dot wide 2", "Weave 2", "Taper 2"}));
    EXPECT_DOUBLE_EQ(resolvedSpacing(library.entries[6].settings), 2.0);
    EXPECT_EQ(library.entries[6].settings.index, stamp);
    EXPECT_EQ(library.entries[7].settings.index, tile);
}

TEST_F(StrokeBrushPackTest, ExportRefusals)
{
    // An entry given to the single preset export and the message it must produce. The first has a
    // usable index but no id, the second an id but a negative index, the third both but no
    // picture.
    struct Case
    {
        StrokeBrushLibraryEntry entry;
        const char* message;
    };
    // 200 is past the generated stamps and nothing holds it: there is no picture to carry.
    const Case cases[] = {
        {{QString(), "A", StrokeBrushSettings::defaultsForIndex(0)}, "Invalid brush preset."},
        {{"x", "B", StrokeBrushSettings::defaultsForIndex(-1)}, "Invalid brush preset."},
        {{"y", "C", StrokeBrushSettings::defaultsForIndex(200)},
         "Could not find the custom stamp or texture images to include in this brush pack."},
    };
    for (const Case& c : cases) {
        const QString path = packPath("refused.vkbrush");
        QString error;
        EXPECT_FALSE(exportStrokeBrushPresetToFile(c.entry, path, &error));
        EXPECT_EQ(error, QString::fromLatin1(c.message));
        // A refused export must leave nothing behind at the target path.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    StrokeBrushLibrary missing;
    // Appended directly to keep the entry exactly as it was in the case above. One preset without
    // its picture fails the whole library export, although "Ink" alone could be written; an entry
    // without an id, by contrast, is merely left out.
    missing.entries.append(cases[2].entry);
    missing.addEntry(StrokeBrushSettings::defaultsForIndex(0), "Ink");
    QString error;
    EXPECT_FALSE(exportStrokeBrushLibraryToFile(missing, packPath("lib.vkbrush"), &error));
    EXPECT_EQ(error, QString::fromLatin1(cases[2].message));
}

// Reads a ready-made archive, so the importer is tested against a file that this program's own
// writer did not produce during the run. The spacing of 0.75 differs from the grass default of
// 0.6, so it can only come from the pack.
TEST_F(StrokeBrushPackTest, APackMadeByTheZipToolImports)
{
    const StrokeBrushImportResult result =
        importStrokeBrushPackFromFile(library, vktest::fixturePath("brushes/zip0_preset.vkbrush"));
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.importedCount, 1);
    ASSERT_EQ(library.entries.size(), 1);
    EXPECT_EQ(library.entries[0].name, QStringLiteral("Zipped Grass"));
    EXPECT_EQ(library.entries[0].settings.index, 103);
    EXPECT_DOUBLE_EQ(resolvedSpacing(library.entries[0].settings), 0.75);
    EXPECT_EQ(resolvedCountPerStep(library.entries[0].settings), 3);
}

// Each refused pack also carries a readable stamp picture. That the registry stays empty shows the
// manifest is judged before any asset is imported. Format names are compared with case, and a
// version must be present, numeric and equal to 1.
TEST_F(StrokeBrushPackTest, RefusedPacksChangeNothing)
{
    const QMap<QString, QByteArray> stampAssets{
        {"assets/stamps/blot/0.png", vktest::solidPng(Qt::black, 8, 8)}};
    struct Case
    {
        QJsonObject manifest;
        const char* error;
    };
    const Case cases[] = {
        {QJsonObject{{"format", "vk-brush-pack"}, {"version", 2}, {"packKind", "preset"}},
         "Unsupported stroke brush pack version."},
        {QJsonObject{{"format", "vk-brush-pack"}, {"packKind", "preset"}},
         "Unsupported stroke brush pack version."},
        {QJsonObject{{"format", "vk-brush-pack"}, {"version", "1"}, {"packKind", "preset"}},
         "Unsupported stroke brush pack version."},
        {QJsonObject{{"format", "VK-BRUSH-PACK"}, {"version", 1}, {"packKind", "preset"}},
         "Not a stroke brush pack file."},
        {QJsonObject{{"format", "vk-fill-pack"}, {"version", 1}, {"packKind", "preset"}},
         "Not a stroke brush pack file."},
    };
    for (const Case& c : cases) {
        const QString path =
            writePack("refused.vkbrush", c.manifest, grassPreset("G"), stampAssets);
        const StrokeBrushImportResult result = importStrokeBrushPackFromFile(library, path);
        EXPECT_EQ(result.error, QString::fromLatin1(c.error));
        // A refusal reports no counts at all: the preset inside is not even listed as skipped.
        EXPECT_EQ(result.importedCount + result.skippedCount, 0);
    }
    EXPECT_TRUE(library.entries.isEmpty());
    EXPECT_TRUE(stamps.entries.empty());
    EXPECT_EQ(stampSaves, 0);

    // A file that is no archive and a file that does not exist fail with different messages, so
    // the user can tell a damaged pack from a wrong path.
    QFile junk(packPath("junk.vkbrush"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a zip archive at all");
    junk.close();
    EXPECT_EQ(importStrokeBrushPackFromFile(library, junk.fileName()).error,
              QStringLiteral("Invalid ZIP file."));
    EXPECT_EQ(importStrokeBrushPackFromFile(library, packPath("absent.vkbrush")).error,
              QStringLiteral("Could not open file."));
}

// The pack kind is looked at only after the assets are in, unlike format and version. The preset
// is not added, but the stamp stays in the registry and has been saved, so an error from the
// import does not mean that nothing changed.
TEST_F(StrokeBrushPackTest, AnUnknownPackKindImportsTheAssetsThenFails)
{
    const QString path =
        writePack("Odd.vkbrush", presetPackManifest("palette"), grassPreset("G"),
                  {{"assets/stamps/blot/0.png", vktest::solidPng(Qt::black, 8, 8)}});
    const StrokeBrushImportResult result = importStrokeBrushPackFromFile(library, path);
    EXPECT_EQ(result.error, QStringLiteral("Unsupported stroke brush pack kind."));
    EXPECT_TRUE(library.entries.isEmpty());
    ASSERT_EQ(stamps.entries.size(), 1u);
    // Without meta.json the stamp is named after the pack file.
    EXPECT_EQ(stamps.entries[0].name, QStringLiteral("Odd"));
    EXPECT_EQ(stampSaves, 1);
}

// Of the five items, 7 and "text" are not objects and are passed over without being counted. Two
// presets are imported, and the one whose stamp is not found is skipped with a warning, so
// imported and skipped add up to 3, not 5.
TEST_F(StrokeBrushPackTest, LibraryEntriesAndTheirValues)
{
    QJsonObject forty{{"countPerStep", 40}, {"spacing", "wide"}, {"rotation", 12.5}};
    const QJsonArray entries{
        7, grassPreset("Forty", forty), "text", grassPreset("Plain"),
        QJsonObject{{"name", "Unknown"},
                    {"settings", QJsonObject{{"texture", QJsonObject{{"kind", "user-stamp"},
                                                                     {"id", "gone"}}}}}}};
    const QString path =
        writePack("lib.vkbrush", presetPackManifest("library"), QJsonObject{{"entries", entries}});
    const StrokeBrushImportResult result = importStrokeBrushPackFromFile(library, path);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.importedCount, 2);
    EXPECT_EQ(result.skippedCount, 1);
    EXPECT_EQ(result.warnings, (QStringList{"Unknown brush texture reference."}));
    ASSERT_EQ(library.entries.size(), 2);
    const StrokeBrushSettings& s = library.entries[0].settings;
    EXPECT_EQ(resolvedCountPerStep(s), 40); // not clamped here
    EXPECT_TRUE(s.hasSpacing);              // a value that is no number reads 0
    EXPECT_EQ(s.spacing, 0.0);
    EXPECT_DOUBLE_EQ(resolvedRotation(s), 12.5);

    // The same pack again adds the presets again under new names.
    importStrokeBrushPackFromFile(library, path);
    EXPECT_EQ(brushPackNames(library), (QStringList{"Forty", "Plain", "Forty 2", "Plain 2"}));
}

// Assets that nobody recognises give a warning, not an error, and the preset beside them is still
// imported.
TEST_F(StrokeBrushPackTest, AssetsNobodyTakesAreReported)
{
    const QString strange = writePack("strange.vkbrush", presetPackManifest(), grassPreset("G"),
                                      {{"assets/other/readme.txt", "hello"}});
    StrokeBrushImportResult result = importStrokeBrushPackFromFile(library, strange);
    EXPECT_EQ(result.importedCount, 1);
    EXPECT_EQ(
        result.warnings,
        (QStringList{"Custom brush assets in this pack were not recognized and were ignored."}));

    // Stamp files the registry cannot read: its message, then the general one.
    const QString broken = writePack("broken.vkbrush", presetPackManifest(), grassPreset("G"),
                                     {{"assets/stamps/bad/0.png", "not a picture"}});
    // The result is replaced as a whole, so the warnings checked next come from this import alone.
    // Their order matters: the registry's own message precedes the general one.
    result = importStrokeBrushPackFromFile(library, broken);
    EXPECT_EQ(
        result.warnings,
        (QStringList{"No stamp assets could be imported from the pack.",
                     "Custom brush assets in this pack were not recognized and were ignored."}));
    EXPECT_TRUE(stamps.entries.empty());
    EXPECT_EQ(stampSaves, 0);
}

// An import drops values equal to the defaults, and for a shipped stamp the default is its preset,
// not the registry's number. If the registry gave 0.6, the preset would say 1.6 and the pack 0.6;
// comparing with the registry would drop the 0.6 and the brush would fall back to 1.6.
TEST_F(StrokeBrushPackTest, ImportKeepsAValueThatDiffersFromTheShippedPreset)
{
    // A shipped stamp whose preset spaces its dabs further than the registry would.
    const int shipped = BrushTextures::registerBundledStampVariants({brushPackTip(8)}, "Reed",
                                                                    "Nature", "nature/reed");
    // Read before the preset is installed, so that it is the stamp's own spacing that both the
    // preset and the pack are built from.
    const double registry = BrushTextures::stampSpacing(shipped);
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(shipped);
    preset.hasSpacing = true;
    preset.spacing = registry + 1.0;
    BrushTextures::setBundledBrushDefaultSettings(preset);

    const QJsonObject settings{
        {"texture", QJsonObject{{"kind", "bundled-stamp"}, {"id", "nature/reed"}}},
        {"spacing", registry}};
    const QString path = writePack("reed.vkbrush", presetPackManifest(),
                                   QJsonObject{{"name", "Reed"}, {"settings", settings}});
    ASSERT_EQ(importStrokeBrushPackFromFile(library, path).importedCount, 1);
    ASSERT_EQ(library.entries.size(), 1);
    EXPECT_EQ(library.entries[0].settings.index, shipped);
    // The resolved value is checked rather than the stored one, since it is what the brush draws
    // with: it must be the pack's spacing and not the preset's, which is larger by 1.
    EXPECT_DOUBLE_EQ(resolvedSpacing(library.entries[0].settings), registry);
}
