/*
 * Drives the export of single fill presets and whole libraries to pack files, and their import,
 * against real files in the test's temp folder. Both directions reach the user's tiles through two
 * process-wide hooks, the texture reference registries and the pack services, which the fixture
 * points at its own tile registry and restores afterwards. Exported packs are read back raw to
 * check manifest, data and assets, and imported again, in some tests with other registries in
 * place to act as another user. Hand-built packs cover skipped presets and refused manifests.
 */
#include "textures/fill_texture_pack.h"

#include "common/test_support.h"
#include "platform/vrel_zip.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_tile_texture_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QJsonObject fillManifest(const QString& kind)
{
    return QJsonObject{{"format", "vk-fill-pack"}, {"version", 1}, {"packKind", kind}};
}

// Takes the values by copy and sets the texture last, so a "texture" key among them would be
// replaced.
QJsonObject fillPackPreset(const QString& name, const QJsonObject& texture, QJsonObject values = {})
{
    values.insert("texture", texture);
    return QJsonObject{{"name", name}, {"settings", values}};
}

QJsonObject grainRef()
{
    return QJsonObject{{"kind", "builtin-tile"}, {"id", "tile/grain"}};
}

QStringList fillPackNames(const FillTextureLibrary& library)
{
    QStringList names;
    for (const FillTextureLibraryEntry& e : library.entries)
        names.append(e.name);
    return names;
}

} // namespace

// Holds the tile registry and the library that the tests work on. The hooks keep bare pointers to
// the registry, so they have to be put back while the fixture still exists.
class FillTexturePackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousRefs = setBrushTextureRegistries({nullptr, nullptr, &tiles, nullptr});
        // The callback does the saving of the user's tiles: it counts, then writes the real config
        // file, so a test can check both that an import saved and how often. It captures this,
        // which ties it to the fixture's lifetime.
        previous = setUserAssetPackServices({nullptr, &tiles, nullptr, nullptr, {}, [this] {
                                                 ++tileSaves;
                                                 return tiles.saveToUserConfig();
                                             }});
    }
    // Runs before the members are destroyed, so the hooks are not left pointing at them. It also
    // takes out whatever a test installed itself, since the values saved in SetUp are put back.
    void TearDown() override
    {
        setUserAssetPackServices(previous);
        setBrushTextureRegistries(previousRefs);
    }

    static QString fillPackPath(const QString& name)
    {
        return vktest::testTempDir() + QLatin1Char('/') + name;
    }
    QString writeFillPack(const QString& name, const QJsonObject& manifest, const QJsonObject& data,
                          const QMap<QString, QByteArray>& assets = {})
    {
        const QString path = fillPackPath(name);
        EXPECT_TRUE(vrelZipWritePack(path, manifest, data, assets));
        return path;
    }
    int importTile(const QString& name)
    {
        const QString png = fillPackPath(name + QStringLiteral(".png"));
        QFile file(png);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vktest::solidPng(Qt::darkGray, 16, 16));
        // Closing flushes the picture to disk, which the import by path needs.
        file.close();
        return tiles.importFromImageFile(png, name, true).brushIndex;
    }

    UserTileTextureRegistry tiles;
    FillTextureLibrary library;
    // Counts calls made through the pack services. importTile goes straight to the registry and
    // does not add to it.
    int tileSaves = 0;
    UserAssetPackServices previous;
    BrushTextureRegistries previousRefs;
};

TEST_F(FillTexturePackTest, APresetPackCarriesItsUserTile)
{
    const int tile = importTile("Linen");
    ASSERT_GE(tile, BrushTextures::kFirstTileIndex);
    FillTextureSettings settings;
    settings.index = tile;
    settings.scaleY = 0.0;
    settings.rotation = 15.0;
    // Appended directly because addEntry would store the 0 scale as 1; this way the export itself
    // has to turn it into 1.
    library.entries.append({"fixed-id", "Linen fill", settings});
    const QString path = fillPackPath("linen.vkfill");
    QString error;
    ASSERT_TRUE(exportFillTexturePresetToFile(library.entries[0], path, &error))
        << error.toStdString();

    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    ASSERT_TRUE(vrelZipReadPack(path, manifest, data, assets));
    EXPECT_EQ(manifest, (QJsonObject{{"format", "vk-fill-pack"},
                                     {"version", 1},
                                     {"packKind", "preset"},
                                     {"createdBy", "Vellumkin"},
                                     {"createdVersion", QCoreApplication::applicationVersion()}}));
    const QString tileId = tiles.entryForBrushIndex(tile)->id;
    const QString prefix = QStringLiteral("assets/textures/%1/").arg(tileId);
    // QMap returns its keys sorted, which fixes the order of the two names.
    EXPECT_EQ(assets.keys(), (QStringList{prefix + "tile.json", prefix + "tile.png"}));
    EXPECT_EQ(data.value("name").toString(), QStringLiteral("Linen fill"));
    const QJsonObject written = data.value("settings").toObject();
    EXPECT_EQ(written.value("texture").toObject(),
              (QJsonObject{{"kind", "user-tile"}, {"id", tileId}, {"index", tile}}));
    EXPECT_EQ(written.value("scaleY").toDouble(), 1.0);
    EXPECT_EQ(written.value("rotation").toDouble(), 15.0);
    EXPECT_FALSE(written.contains("index"));

    // Back into the library: the tile is known already, so only the preset is added.
    const FillTexturePackImportResult result = importFillTexturePackFromFile(library, path);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.importedCount, 1);
    EXPECT_EQ(tiles.entries().size(), 1u);
    // No tile was added, so the import has nothing to save and does not call the callback.
    EXPECT_EQ(tileSaves, 0);
    ASSERT_EQ(library.entries.size(), 2);
    EXPECT_EQ(library.entries[1].name, QStringLiteral("Linen fill 2"));
    EXPECT_EQ(library.entries[1].settings.index, tile);
    EXPECT_EQ(library.entries[1].settings.rotation, 15.0);
}

TEST_F(FillTexturePackTest, ALibraryPackStoresATileUsedTwiceOnce)
{
    const int tile = importTile("Felt");
    FillTextureSettings small;
    small.index = tile;
    small.scale = 32.0;
    FillTextureSettings large = small;
    large.scale = 512.0;
    FillTextureSettings grain;
    grain.index = 4;
    library.addEntry(small, "Small");
    library.addEntry(large, "Large");
    library.addEntry(grain, "Grain");
    // addEntry returns a generated id, so an entry without one has to be appended by hand. The
    // export leaves it out and still succeeds: three of the four entries are written.
    library.entries.append({QString(), "No id", grain});
    const QString path = fillPackPath("Felt pack.vkfill");
    ASSERT_TRUE(exportFillTextureLibraryToFile(library, path));

    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    ASSERT_TRUE(vrelZipReadPack(path, manifest, data, assets));
    EXPECT_EQ(manifest.value("packKind").toString(), QStringLiteral("library"));
    EXPECT_EQ(assets.size(), 2);
    EXPECT_EQ(data.value("entries").toArray().size(), 3);

    // Another user, without the tile: it arrives once, saved at once, and the presets use it.
    UserTileTextureRegistry otherTiles;
    FillTextureLibrary other;
    // Together with the new, empty registry this makes the tile unknown, so that it has to come
    // from the pack's assets.
    BrushTextures::resetState();
    setBrushTextureRegistries({nullptr, nullptr, &otherTiles, nullptr});
    setUserAssetPackServices({nullptr, &otherTiles, nullptr, nullptr, {}, [&] {
                                  ++tileSaves;
                                  return otherTiles.saveToUserConfig();
                              }});
    // A config file left from before would make the existence check below pass by itself; with it
    // gone, the check shows that the import wrote one.
    QFile::remove(UserTileTextureRegistry::userTilesConfigPath());
    FillTexturePackImportResult result = importFillTexturePackFromFile(other, path);
    EXPECT_EQ(result.importedCount, 3);
    ASSERT_EQ(otherTiles.entries().size(), 1u);
    EXPECT_EQ(tileSaves, 1);
    EXPECT_TRUE(QFileInfo::exists(UserTileTextureRegistry::userTilesConfigPath()));
    const int arrived = otherTiles.entries()[0].brushIndex;
    // The preset must use the index the tile got in this registry. The number stored in the pack
    // belongs to the exporting machine and need not be the same.
    EXPECT_EQ(other.entries[0].settings.index, arrived);
    EXPECT_EQ(other.entries[1].settings.scale, 512.0);

    // The same pack twice: the presets again with " 2", the tile not again.
    result = importFillTexturePackFromFile(other, path);
    EXPECT_EQ(result.importedCount, 3);
    EXPECT_EQ(otherTiles.entries().size(), 1u);
    EXPECT_EQ(tileSaves, 1);
    EXPECT_EQ(fillPackNames(other),
              (QStringList{"Small", "Large", "Grain", "Small 2", "Large 2", "Grain 2"}));
}

TEST_F(FillTexturePackTest, PresetsWhoseTextureIsUnknownAreSkipped)
{
    // Three presets, one naming a shipped texture this machine does not have; a number is no
    // preset and is not counted.
    const QJsonArray entries{
        fillPackPreset("Grain", grainRef(), {{"scale", 64}}),
        fillPackPreset("Gone", QJsonObject{{"kind", "bundled-fill"}, {"id", "paper/none"}}),
        12,
        fillPackPreset("Halftone", QJsonObject{{"kind", "builtin-tile"}, {"id", "tile/halftone"}}),
    };
    const QString path =
        writeFillPack("three.vkfill", fillManifest("library"), QJsonObject{{"entries", entries}});
    FillTexturePackImportResult result = importFillTexturePackFromFile(library, path);
    // A skipped preset is no error of the pack: its reason goes to the warnings, and the entries
    // after it are still imported.
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.importedCount, 2);
    EXPECT_EQ(result.skippedCount, 1);
    EXPECT_EQ(result.warnings, (QStringList{"Unknown brush texture reference."}));
    EXPECT_EQ(fillPackNames(library), (QStringList{"Grain", "Halftone"}));
    EXPECT_EQ(library.entries[0].settings.scale, 64.0);

    // A stamp is no fill texture.
    const QString stamp = writeFillPack(
        "stamp.vkfill", fillManifest("preset"),
        fillPackPreset("Stamp", QJsonObject{{"kind", "builtin-stamp"}, {"id", "stamp/grass"}}));
    result = importFillTexturePackFromFile(library, stamp);
    EXPECT_EQ(result.skippedCount, 1);
    EXPECT_EQ(result.warnings, (QStringList{"Fill texture reference is not a tile texture."}));
    EXPECT_EQ(library.entries.size(), 2);
}

TEST_F(FillTexturePackTest, RefusedPacks)
{
    // The tile asset shows how far a refused import got: if the registry is still empty, the pack
    // was turned down before its tiles were taken.
    const QMap<QString, QByteArray> tileAssets{
        {"assets/textures/t1/tile.png", vktest::solidPng(Qt::gray, 8, 8)}};
    struct Case
    {
        QJsonObject manifest;
        const char* error;
        // Tiles in the registry after this case. The registry is not emptied between cases, so the
        // one that does take a tile has to be last.
        std::size_t tilesAfter;
    };
    // The format is compared with regard to case, a missing version is refused like a wrong one,
    // and both checks come before any tile is taken.
    const Case cases[] = {
        {QJsonObject{{"format", "VK-FILL-PACK"}, {"version", 1}, {"packKind", "preset"}},
         "Not a fill texture pack file.", 0},
        {QJsonObject{{"format", "vk-brush-pack"}, {"version", 1}, {"packKind", "preset"}},
         "Not a fill texture pack file.", 0},
        {QJsonObject{{"format", "vk-fill-pack"}, {"packKind", "preset"}},
         "Unsupported fill texture pack version.", 0},
        {QJsonObject{{"format", "vk-fill-pack"}, {"version", 2}, {"packKind", "preset"}},
         "Unsupported fill texture pack version.", 0},
        // Another kind: the tiles are taken before the kind is looked at.
        {QJsonObject{{"format", "vk-fill-pack"}, {"version", 1}, {"packKind", "swatches"}},
         "Unsupported fill texture pack kind.", 1},
    };
    for (const Case& c : cases) {
        // The same file is overwritten each round. The data is a valid preset, so the manifest
        // alone decides.
        const QString path = writeFillPack("refused.vkfill", c.manifest,
                                           fillPackPreset("Grain", grainRef()), tileAssets);
        const FillTexturePackImportResult result = importFillTexturePackFromFile(library, path);
        EXPECT_EQ(result.error, QString::fromLatin1(c.error));
        EXPECT_EQ(result.importedCount, 0);
        EXPECT_EQ(tiles.entries().size(), c.tilesAfter) << c.error;
    }
    EXPECT_TRUE(library.entries.isEmpty());
    EXPECT_EQ(importFillTexturePackFromFile(library, fillPackPath("absent.vkfill")).error,
              QStringLiteral("Could not open file."));

    QString error;
    // A preset without an id or with a negative index is refused and no file appears at the path.
    // A library export, in contrast, leaves out an entry without an id and goes on.
    EXPECT_FALSE(
        exportFillTexturePresetToFile({QString(), "X", {}}, fillPackPath("x.vkfill"), &error));
    EXPECT_EQ(error, QStringLiteral("Invalid fill texture preset."));
    FillTextureSettings negative;
    negative.index = -1;
    EXPECT_FALSE(exportFillTexturePresetToFile({"id", "X", negative}, fillPackPath("x.vkfill")));
    EXPECT_FALSE(QFileInfo::exists(fillPackPath("x.vkfill")));
}

TEST_F(FillTexturePackTest, AShippedFillTextureTravelsByReference)
{
    QPixmap paper(8, 8);
    paper.fill(Qt::lightGray);
    // Registering at run time gives the picture an index in the tile range. The last argument is
    // the id that its reference carries in a pack.
    const int shipped = BrushTextures::registerBundledFillTexture(paper, "Paper", "Papers", 8, 8,
                                                                  true, "papers/paper");
    ASSERT_GE(shipped, BrushTextures::kFirstTileIndex);
    FillTextureSettings settings;
    settings.index = shipped;
    library.addEntry(settings, QString());
    EXPECT_EQ(library.entries[0].name, QStringLiteral("Paper"));
    const QString path = fillPackPath("paper.vkfill");
    ASSERT_TRUE(exportFillTextureLibraryToFile(library, path));
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    ASSERT_TRUE(vrelZipReadPack(path, manifest, data, assets));
    // A shipped texture is expected on the receiving side, so the pack holds the reference and no
    // picture; a user's or a project's tile brings its files along.
    EXPECT_TRUE(assets.isEmpty());
    EXPECT_EQ(
        data.value("entries").toArray()[0].toObject().value("settings").toObject().value("texture"),
        (QJsonObject{{"kind", "bundled-fill"}, {"id", "papers/paper"}, {"index", shipped}}));

    // An empty library still writes a pack, with no presets in it.
    FillTextureLibrary empty;
    ASSERT_TRUE(exportFillTextureLibraryToFile(empty, fillPackPath("empty.vkfill")));
    const FillTexturePackImportResult result =
        importFillTexturePackFromFile(library, fillPackPath("empty.vkfill"));
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.importedCount + result.skippedCount, 0);
}

// A saved fill that uses a tile the open project carries (one the user does not have) exports,
// through the colour picker's library export, with that tile's picture, so that the pack imports
// elsewhere instead of skipping the preset as unknown.
TEST_F(FillTexturePackTest, ALibraryPackCarriesTheProjectTileItsPresetUses)
{
    const QByteArray png = vktest::solidPng(Qt::darkGreen, 16, 16);
    ProjectEmbeddedTextures carried;
    ProjectEmbeddedTexture record;
    record.id = QStringLiteral("moss-from-the-project");
    record.name = QStringLiteral("Moss");
    record.brushIndex = BrushTextures::kFirstTileIndex + 40;
    record.width = 16;
    record.height = 16;
    record.pngData = png;
    carried.records() = {record};
    ASSERT_TRUE(carried.finalizeAfterLoad(tiles));
    // Read back after finalizeAfterLoad, so the test does not depend on the slot kFirstTileIndex +
    // 40 being granted.
    const int tile = carried.records().front().brushIndex;
    ASSERT_TRUE(BrushTextures::isProjectEmbeddedTile(tile));
    setBrushTextureRegistries({nullptr, nullptr, &tiles, &carried});
    // Copying the current services and changing one field keeps the fixture's tile registry and
    // its counting callback in place.
    UserAssetPackServices services = userAssetPackServices();
    services.projectTextures = &carried;
    setUserAssetPackServices(services);

    FillTextureSettings settings;
    settings.index = tile;
    library.entries.append({"moss-id", "Moss fill", settings});
    const QString path = fillPackPath("moss.vkfill");
    QString error;
    ASSERT_TRUE(exportFillTextureLibraryToFile(library, path, &error)) << error.toStdString();
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    ASSERT_TRUE(vrelZipReadPack(path, manifest, data, assets));
    const QString prefix = QStringLiteral("assets/textures/moss-from-the-project/");
    EXPECT_EQ(assets.keys(), (QStringList{prefix + "tile.json", prefix + "tile.png"}));
    // The picture travels byte for byte and is not encoded again.
    EXPECT_EQ(assets.value(prefix + "tile.png"), png);
    // The project's tile has to leave the engine and the registries before the import; otherwise
    // the preset could resolve to it and no user tile would be needed.
    carried.unregisterFromEngine();
    setBrushTextureRegistries({nullptr, nullptr, &tiles, nullptr});

    // Elsewhere: the tile becomes one of the user's own and the preset uses it.
    FillTextureLibrary received;
    const FillTexturePackImportResult result = importFillTexturePackFromFile(received, path);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.importedCount, 1);
    EXPECT_EQ(result.skippedCount, 0);
    // The tile keeps the id it had in the project, while the preset's index is the one from the
    // user's registry.
    ASSERT_NE(tiles.entryForId(QStringLiteral("moss-from-the-project")), nullptr);
    ASSERT_EQ(received.entries.size(), 1);
    EXPECT_EQ(received.entries[0].settings.index,
              tiles.entryForId(QStringLiteral("moss-from-the-project"))->brushIndex);
    EXPECT_EQ(tileSaves, 1);
}
