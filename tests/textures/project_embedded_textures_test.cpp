#include "common/test_support.h"
#include "textures/project_embedded_textures.h"

#include "model/group.h"
#include "model/layer.h"
#include "textures/brush_textures.h"
#include "textures/user_tile_texture_registry.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

namespace {

QByteArray tileTestPng(QRgb colour, int width = 6, int height = 4)
{
    return vktest::solidPng(QColor::fromRgba(colour), width, height);
}

ProjectEmbeddedTexture tileRecord(int index, const QString& id, QRgb colour)
{
    ProjectEmbeddedTexture record;
    record.id = id;
    record.name = QStringLiteral("Tile ") + id;
    record.brushIndex = index;
    record.width = 6;
    record.height = 4;
    record.pngData = tileTestPng(colour);
    return record;
}

// A figure whose fill texture is `figureFill`, with one stroke that has its own fill texture
// `strokeFill` and one that names `strokeFill` without having a fill texture.
Figure tileFigure(int figureFill, int strokeFill)
{
    Figure figure;
    figure.fillTexture.index = figureFill;
    Segment segment;
    DrawingStroke own;
    own.hasFillTexture = true;
    own.fillTexture.index = strokeFill;
    DrawingStroke plain;
    plain.fillTexture.index = strokeFill; // no fill texture of its own: never counted nor rewritten
    segment.drawingStrokes.push_back(own);
    segment.drawingStrokes.push_back(plain);
    figure.segments.push_back(segment);
    return figure;
}

// Stores a user tile the way an import leaves it (its PNG in the user's texture folder) and
// registers it; the index is the registry's next free tile index.
int addUserTile(UserTileTextureRegistry& registry, const QString& id, const QByteArray& png,
                bool preserveColor = false)
{
    const QString path = UserTileTextureRegistry::tileAssetPath(id);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
        return -1;
    file.close();
    UserTileTextureEntry entry;
    entry.id = id;
    entry.name = QStringLiteral("User ") + id;
    entry.preserveColor = preserveColor;
    if (!registry.registerEntry(entry, path))
        return -1;
    return registry.entryForId(id)->brushIndex;
}

// Takes out the user tiles a test added and the project tiles it registered (their slots stay
// holes: indexes are never reused during a run).
struct TileRegistryReset
{
    UserTileTextureRegistry registry;
    TileRegistryReset() { BrushTextures::clearProjectEmbeddedTiles(); }
    ~TileRegistryReset()
    {
        BrushTextures::clearProjectEmbeddedTiles();
        while (!registry.entries().empty())
            registry.removeTexture(registry.entries().front().brushIndex);
    }
};

QImage imageOfTile(int index)
{
    return BrushTextures::pixmap(index).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(BrushTextureTiles, SlotsGrowNeverShrinkAndKindsStayApart)
{
    TileRegistryReset reset;
    const int base = BrushTextures::allocateNextUserTileBrushIndex();
    ASSERT_GE(base, 5000);
    QPixmap wide(300, 200);
    wide.fill(Qt::red);

    const int first =
        BrushTextures::registerUserTile(wide, -1, QStringLiteral("  "), 300, 200, false);
    EXPECT_EQ(first, base);
    EXPECT_TRUE(BrushTextures::isUserTile(first));
    EXPECT_EQ(BrushTextures::userTileDisplayName(first), QStringLiteral("Custom Texture"));
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(first), 300);
    EXPECT_EQ(BrushTextures::fillTextureColorMode(first), 1);
    EXPECT_EQ(BrushTextures::pixmap(first).size(), QSize(300, 200));

    // A requested index past the tables grows them; the slots between are no tiles.
    const int far = base + 10;
    EXPECT_EQ(BrushTextures::registerUserTile(wide, far, QStringLiteral("Far"), 0, 1, true), far);
    EXPECT_EQ(BrushTextures::allocateNextUserTileBrushIndex(), far + 1);
    EXPECT_FALSE(BrushTextures::isUserTile(base + 5));
    EXPECT_TRUE(BrushTextures::pixmap(base + 5).isNull());
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(base + 5), 128);
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(far), 1); // the stored sizes, raised to 1
    EXPECT_EQ(BrushTextures::fillTextureColorMode(far), 2);  // keeps its colours
    EXPECT_EQ(BrushTextures::effectiveFillTextureColorMode(far, true), 3);
    // Re-registration renames without listing twice.
    EXPECT_EQ(BrushTextures::registerUserTile(wide, far, QStringLiteral("Near"), 4, 4, true), far);
    EXPECT_EQ(BrushTextures::userTileDisplayName(far), QStringLiteral("Near"));
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(far), 4);
    const std::vector<int> users = BrushTextures::userTileIndices();
    EXPECT_EQ(std::count(users.begin(), users.end(), far), 1);

    // A project tile never takes a user tile's slot, nor one below 5000 or past the cap.
    EXPECT_EQ(BrushTextures::registerProjectUserTile(wide, first, QStringLiteral("P"), 1, 1, false),
              -1);
    EXPECT_EQ(BrushTextures::registerProjectUserTile(wide, 4999, QStringLiteral("P"), 1, 1, false),
              -1);
    EXPECT_EQ(BrushTextures::registerProjectUserTile(wide, 5000 + BrushTextures::kMaxTileSlots,
                                                     QStringLiteral("P"), 1, 1, false),
              -1);
    EXPECT_EQ(BrushTextures::registerProjectUserTile(QPixmap(), base + 5, QString(), 1, 1, false),
              -1);
    EXPECT_EQ(BrushTextures::allocateNextUserTileBrushIndex(), far + 1);
    EXPECT_EQ(
        BrushTextures::registerProjectUserTile(wide, base + 5, QStringLiteral("P"), 8, 2, false),
        base + 5);
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(base + 5));
    EXPECT_FALSE(BrushTextures::isUserTile(base + 5));
    EXPECT_EQ(BrushTextures::projectEmbeddedTileDisplayName(base + 5), QStringLiteral("P"));
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(base + 5), 8);
    // A project tile is no stamp, though its index is above 100.
    EXPECT_FALSE(
        BrushTextures::registerProjectStampVariants({wide}, base + 5, QStringLiteral("S")) >= 0);

    // Removal leaves holes; the next tile still gets a new index.
    BrushTextures::clearProjectEmbeddedTiles();
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedTile(base + 5));
    EXPECT_TRUE(BrushTextures::pixmap(base + 5).isNull());
    EXPECT_TRUE(BrushTextures::unregisterUserTile(first));
    EXPECT_FALSE(BrushTextures::unregisterUserTile(first));
    EXPECT_FALSE(BrushTextures::isUserTile(first));
    EXPECT_TRUE(BrushTextures::pixmap(first).isNull());
    EXPECT_EQ(BrushTextures::registerUserTile(wide, -1, QStringLiteral("New"), 1, 1, false),
              far + 1);
    EXPECT_TRUE(BrushTextures::unregisterUserTile(far));
    EXPECT_TRUE(BrushTextures::unregisterUserTile(far + 1));
}

TEST(BrushTextureTiles, ATintFollowsNewPixelsUnderAReusedProjectIndex)
{
    TileRegistryReset reset;
    const int index = BrushTextures::allocateNextUserTileBrushIndex();
    QPixmap opaque(4, 4);
    opaque.fill(Qt::white);
    ASSERT_EQ(BrushTextures::registerProjectUserTile(opaque, index, QString(), 4, 4, false), index);
    const QColor blue(0, 0, 255);
    EXPECT_EQ(BrushTextures::tintedForStroke(index, blue).toImage().pixel(1, 1), qRgb(0, 0, 255));

    // The next project carries a transparent tile under the same index.
    BrushTextures::clearProjectEmbeddedTiles();
    QPixmap clear(4, 4);
    clear.fill(Qt::transparent);
    ASSERT_EQ(BrushTextures::registerProjectUserTile(clear, index, QString(), 4, 4, false), index);
    EXPECT_EQ(qAlpha(BrushTextures::tintedForStroke(index, blue).toImage().pixel(1, 1)), 0);
}

TEST(ProjectEmbeddedTextures, UsedIndexesAreFillTexturesOfFiguresAndOfStrokesThatHaveOne)
{
    std::vector<Layer> layers(1);
    layers[0].frames[0].figures.push_back(tileFigure(5003, 5004));
    Figure solid = tileFigure(5005, 0);
    solid.fillPaintMode = FillPaintSolid; // a solid fill still keeps its texture index
    layers[0].frames[3].figures.push_back(solid);
    layers[0].frames[4].figures.push_back(tileFigure(0, -2));
    std::vector<Group> groups(1);
    groups[0].layers.resize(1);
    groups[0].layers[0].frames[0].figures.push_back(tileFigure(0, 7));

    EXPECT_EQ(ProjectEmbeddedTextures::collectUsedTextureIndices(layers, groups),
              (std::set<int>{7, 5003, 5004, 5005}));
}

TEST(ProjectEmbeddedTextures, SaveCarriesUserTilesInUseAndWritesEachFileOnce)
{
    TileRegistryReset reset;
    const QByteArray png = tileTestPng(qRgb(200, 10, 10));
    const int a = addUserTile(reset.registry, QStringLiteral("aaaa-1"), png, true);
    const int b = addUserTile(reset.registry, QStringLiteral("bbbb-2"), png); // same bytes
    const int unused =
        addUserTile(reset.registry, QStringLiteral("cccc-3"), tileTestPng(qRgb(30, 30, 30)));
    ASSERT_GE(a, 5000);
    ASSERT_GE(b, 5000);
    ASSERT_GE(unused, 5000);

    ProjectEmbeddedTextures textures;
    std::vector<Layer> layers(1);
    // 3 is a generated texture: in use but never carried.
    layers[0].frames[0].figures.push_back(tileFigure(a, 3));
    std::vector<Group> groups(1);
    groups[0].layers.resize(1);
    groups[0].layers[0].frames[0].figures.push_back(tileFigure(0, b));
    textures.syncForSnapshot(layers, groups, reset.registry);
    ASSERT_EQ(textures.records().size(), 2u);
    const ProjectEmbeddedTexture* carried = textures.entryForBrushIndex(a);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->id, QStringLiteral("aaaa-1"));
    EXPECT_EQ(carried->name, QStringLiteral("User aaaa-1"));
    EXPECT_EQ(carried->pngData, png); // byte for byte, never encoded again
    EXPECT_EQ(carried->width, 6);
    EXPECT_EQ(carried->height, 4);
    EXPECT_TRUE(carried->preserveColor);
    EXPECT_EQ(textures.entryForBrushIndex(unused), nullptr);

    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    std::map<QString, QByteArray> assets;
    textures.writeXml(writer, &assets);
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets.begin()->first, key);
    EXPECT_EQ(xml.count("<Texture "), 2);
    EXPECT_EQ(xml.count("<AssetHash>" + key.toLatin1() + "</AssetHash>"), 2);
    EXPECT_TRUE(xml.contains("<Texture index=\"" + QByteArray::number(a) +
                             "\" id=\"aaaa-1\" name=\"User aaaa-1\" width=\"6\" height=\"4\" "
                             "preserveColor=\"true\">"));

    // Without an asset map, or without records, nothing at all is written.
    QByteArray none;
    QXmlStreamWriter quiet(&none);
    textures.writeXml(quiet, nullptr);
    ProjectEmbeddedTextures().writeXml(quiet, &assets);
    EXPECT_TRUE(none.isEmpty());

    // The user deletes tile a: the copy carried so far goes on being saved; b's file vanishes
    // from the user's folder: its copy too.
    ASSERT_TRUE(reset.registry.removeTexture(a));
    ASSERT_TRUE(QFile::remove(UserTileTextureRegistry::tileAssetPath(QStringLiteral("bbbb-2"))));
    textures.syncForSnapshot(layers, groups, reset.registry);
    ASSERT_EQ(textures.records().size(), 2u);
    EXPECT_EQ(textures.entryForBrushIndex(a)->pngData, png);
    EXPECT_EQ(textures.entryForBrushIndex(b)->pngData, png);
    // A copy the user's own tile served at the last load is kept but not written; once the tile
    // is gone it is no longer carried.
    textures.entryForBrushIndex(a)->matchesUserTile = true;
    textures.syncForSnapshot(layers, groups, reset.registry);
    EXPECT_TRUE(textures.entryForBrushIndex(a)->matchesUserTile);
    EXPECT_EQ(textures.embeddedIndices(), (std::vector<int>{b}));
}

TEST(ProjectEmbeddedTextures, ReadKeepsValidTexturesAndReadsTheFlagOnlyFromTrue)
{
    const QByteArray png = tileTestPng(qRgb(0, 90, 0));
    const QByteArray key = QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex();
    const std::map<QString, QByteArray> assets{{QString::fromLatin1(key), png}};
    const QByteArray hash = "<AssetHash>" + key + "</AssetHash>";
    const auto texture = [&hash](const char* attributes) {
        return "<Texture" + QByteArray(attributes) + ">" + hash + "</Texture>";
    };
    const QByteArray xml =
        "<Scene><EmbeddedTextures><Texture index=\"5001\" id=\"a\" name=\"A\" width=\"6\" "
        "height=\"4\" preserveColor=\"true\">" +
        hash + "<Other><AssetHash>feed</AssetHash></Other></Texture>" +
        texture(" index=\"5002\" preserveColor=\"True\"") +
        texture(" index=\"5003\" preserveColor=\"1\" width=\"w\"") + texture(" index=\"x5004\"") +
        texture(" index=\"-1\"") + texture("") +
        "<Texture index=\"5005\"><AssetHash>feed</AssetHash></Texture>"
        "<Junk>" +
        texture(" index=\"5006\"") + "</Junk></EmbeddedTextures><After/></Scene>";
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    reader.readNextStartElement();
    ProjectEmbeddedTextures read;
    read.records() = {tileRecord(5009, QStringLiteral("stale"), 0)};
    ASSERT_TRUE(read.readXml(reader, assets));
    EXPECT_FALSE(reader.hasError());
    ASSERT_EQ(read.records().size(), 3u);
    EXPECT_EQ(read.records()[0].brushIndex, 5001);
    EXPECT_EQ(read.records()[0].id, QStringLiteral("a"));
    EXPECT_EQ(read.records()[0].name, QStringLiteral("A"));
    EXPECT_EQ(read.records()[0].width, 6);
    EXPECT_TRUE(read.records()[0].preserveColor);
    EXPECT_EQ(read.records()[0].pngData, png);
    EXPECT_EQ(read.records()[1].brushIndex, 5002);
    EXPECT_FALSE(read.records()[1].preserveColor);
    EXPECT_TRUE(read.records()[1].id.isEmpty());
    EXPECT_EQ(read.records()[2].brushIndex, 5003);
    EXPECT_FALSE(read.records()[2].preserveColor);
    EXPECT_EQ(read.records()[2].width, 0);
    // The reader stands on the section's end, so the next sibling follows.
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QLatin1String("After"));

    // On another element nothing is read and nothing changes.
    QXmlStreamReader other("<EmbeddedStamps/>");
    other.readNextStartElement();
    EXPECT_FALSE(read.readXml(other, assets));
    EXPECT_EQ(read.records().size(), 3u);
}

TEST(ProjectEmbeddedTextures, LoadMatchesUserTilesMovesTakenIndexesAndRegistersTheRest)
{
    TileRegistryReset reset;
    const int mine =
        addUserTile(reset.registry, QStringLiteral("mine"), tileTestPng(qRgb(10, 10, 10)));
    const int other =
        addUserTile(reset.registry, QStringLiteral("other"), tileTestPng(qRgb(20, 20, 20)));
    ASSERT_GE(mine, 5000);
    ASSERT_EQ(other, mine + 1);
    const int free1 = other + 3;
    const int free2 = other + 6;

    ProjectEmbeddedTextures textures;
    textures.records() = {
        tileRecord(other, QStringLiteral("theirs"), qRgb(255, 0, 0)), // another tile holds it
        tileRecord(free1, QStringLiteral("free"), qRgb(0, 255, 0)),
        tileRecord(mine, QStringLiteral("mine"), qRgb(0, 0, 255)), // the user's own tile
        tileRecord(mine, QStringLiteral("stranger"), qRgb(9, 9, 9)),
        tileRecord(free2, QStringLiteral("broken"), qRgb(9, 9, 9)),
    };
    textures.records()[4].pngData = QByteArray("\x89PNG broken");
    EXPECT_FALSE(textures.finalizeAfterLoad(reset.registry)); // the broken PNG does not register

    // Fresh indexes start past every saved index (free2), in list order.
    const int fresh = free2 + 1;
    EXPECT_EQ(textures.indexRemap, (QHash<int, int>{{other, fresh}, {mine, fresh + 1}}));
    EXPECT_EQ(textures.records()[0].brushIndex, fresh);
    EXPECT_EQ(textures.records()[3].brushIndex, fresh + 1);
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(fresh));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(fresh + 1));
    EXPECT_EQ(imageOfTile(fresh).pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(imageOfTile(free1).pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(BrushTextures::projectEmbeddedTileDisplayName(free1), QStringLiteral("Tile free"));
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(free1), 6);
    // The user's tiles keep their own pixels.
    EXPECT_TRUE(BrushTextures::isUserTile(mine));
    EXPECT_EQ(imageOfTile(mine).pixel(0, 0), qRgb(10, 10, 10));
    EXPECT_EQ(imageOfTile(other).pixel(0, 0), qRgb(20, 20, 20));
    EXPECT_TRUE(textures.records()[2].matchesUserTile);
    EXPECT_FALSE(textures.isEmbeddedIndex(mine));
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedTile(free2));
    EXPECT_EQ(textures.embeddedIndices(), (std::vector<int>{fresh, free1, fresh + 1, free2}));

    std::map<QString, QByteArray> pack;
    textures.collectPackAssets(free1, pack);
    textures.collectPackAssets(mine, pack); // served by the user's tile: not offered
    ASSERT_EQ(pack.size(), 2u);
    EXPECT_EQ(pack[QStringLiteral("assets/textures/free/tile.png")], tileTestPng(qRgb(0, 255, 0)));
    EXPECT_EQ(pack[QStringLiteral("assets/textures/free/tile.json")],
              QByteArray("{\"displayName\":\"Tile free\",\"preserveColor\":false}"));

    textures.unregisterFromEngine();
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedTile(free1));
    EXPECT_TRUE(BrushTextures::isUserTile(mine));
    EXPECT_TRUE(textures.records().empty());
    EXPECT_EQ(textures.indexRemap.size(), 2); // the table of the last load stays
}

TEST(ProjectEmbeddedTextures, AnIndexTheTablesCannotHoldIsRefusedWithoutGrowingThem)
{
    TileRegistryReset reset;
    const int next = BrushTextures::allocateNextUserTileBrushIndex();
    ProjectEmbeddedTextures textures;
    textures.records() = {tileRecord(2000000000, QStringLiteral("far"), qRgb(1, 2, 3)),
                          tileRecord(std::numeric_limits<int>::max(), QStringLiteral("max"), 0),
                          tileRecord(140, QStringLiteral("low"), qRgb(1, 2, 3))};
    EXPECT_FALSE(textures.finalizeAfterLoad(reset.registry));
    EXPECT_TRUE(textures.indexRemap.isEmpty());
    EXPECT_EQ(BrushTextures::allocateNextUserTileBrushIndex(), next);
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedTile(2000000000));
}

TEST(ProjectEmbeddedTextures, RemapRewritesEachFillOnceInLayersAndClips)
{
    const QHash<int, int> remap{{5001, 5010}, {5010, 5020}};
    std::vector<Layer> layers(1);
    layers[0].frames[0].figures.push_back(tileFigure(5001, 5010));
    layers[0].frames[1].figures.push_back(tileFigure(5002, 5002));
    std::vector<Group> groups(1);
    groups[0].layers.resize(1);
    groups[0].layers[0].frames[2].figures.push_back(tileFigure(0, 5001));
    const Layer untouchedCopy = layers[0];

    ProjectEmbeddedTextures::applyFillTextureIndexRemap(remap, layers, groups);

    const Figure& top = layers[0].frames.at(0).figures[0];
    EXPECT_EQ(top.fillTexture.index, 5010);
    EXPECT_EQ(top.segments[0].drawingStrokes[0].fillTexture.index, 5020);
    EXPECT_EQ(top.segments[0].drawingStrokes[1].fillTexture.index, 5010); // no fill texture
    const Figure& kept = layers[0].frames.at(1).figures[0];
    EXPECT_EQ(kept.fillTexture.index, 5002);
    EXPECT_EQ(kept.segments[0].drawingStrokes[0].fillTexture.index, 5002);
    const Figure& inClip = groups[0].layers[0].frames.at(2).figures[0];
    EXPECT_EQ(inClip.fillTexture.index, 0);
    EXPECT_EQ(inClip.segments[0].drawingStrokes[0].fillTexture.index, 5010);
    // A copy taken before (an undo step) keeps what it held.
    EXPECT_EQ(untouchedCopy.frames.at(0).figures[0].fillTexture.index, 5001);

    // An empty table changes nothing.
    ProjectEmbeddedTextures::applyFillTextureIndexRemap({}, layers, groups);
    EXPECT_EQ(layers[0].frames.at(0).figures[0].fillTexture.index, 5010);
}

namespace {

bool writeTileTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(UserTileTextureRegistry, TheListLoadsInIndexOrderAndDropsWhatCannotBeShown)
{
    TileRegistryReset reset;
    UserTileTextureRegistry& registry = reset.registry;
    // No list yet: an empty library, and the first save writes version 1 with no entries.
    EXPECT_TRUE(registry.loadFromUserConfig());
    EXPECT_TRUE(registry.entries().empty());
    ASSERT_TRUE(registry.saveToUserConfig());
    QFile written(UserTileTextureRegistry::userTilesConfigPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray empty = written.readAll();
    written.close();
    EXPECT_TRUE(empty.contains("\"version\": 1"));
    EXPECT_TRUE(empty.contains("\"entries\": ["));

    const int base = BrushTextures::allocateNextUserTileBrushIndex();
    ASSERT_TRUE(writeTileTestFile(UserTileTextureRegistry::tileAssetPath(QStringLiteral("g")),
                                  tileTestPng(qRgb(70, 70, 70), 8, 3)));
    ASSERT_TRUE(writeTileTestFile(UserTileTextureRegistry::tileAssetPath(QStringLiteral("h")),
                                  tileTestPng(qRgb(80, 80, 80))));
    ASSERT_TRUE(writeTileTestFile(UserTileTextureRegistry::tileMetaPath(QStringLiteral("h")),
                                  "{\"preserveColor\":true}"));
    // The list says false for g: its tile.json is not consulted.
    ASSERT_TRUE(writeTileTestFile(UserTileTextureRegistry::tileMetaPath(QStringLiteral("g")),
                                  "{\"preserveColor\":true}"));
    const QByteArray list = "{\"version\": 1, \"entries\": ["
                            "{\"id\": \"g\", \"name\": \"Grey\", \"brushIndex\": " +
                            QByteArray::number(base + 7) +
                            ", \"width\": 8, \"height\": 3, \"preserveColor\": false},"
                            "{\"id\": \"h\", \"name\": \"Hatch\", \"brushIndex\": " +
                            QByteArray::number(base + 2) +
                            "},"
                            "{\"id\": \"gone\", \"brushIndex\": " +
                            QByteArray::number(base + 4) +
                            "},"
                            "{\"id\": \"\", \"brushIndex\": " +
                            QByteArray::number(base + 5) +
                            "},"
                            "{\"id\": \"g\", \"brushIndex\": -1}, 17, \"text\"]}";
    ASSERT_TRUE(writeTileTestFile(UserTileTextureRegistry::userTilesConfigPath(), list));

    ASSERT_TRUE(registry.loadFromUserConfig());
    // Ascending index order; the tile whose image is gone and the entries without an id or an
    // index are left out.
    EXPECT_EQ(registry.userTileIndices(), (std::vector<int>{base + 2, base + 7}));
    EXPECT_TRUE(BrushTextures::isUserTile(base + 2));
    EXPECT_TRUE(BrushTextures::isUserTile(base + 7));
    EXPECT_FALSE(BrushTextures::isUserTile(base + 4));
    EXPECT_TRUE(registry.preserveColorForIndex(base + 2)); // from the tile's own metadata
    EXPECT_FALSE(registry.preserveColorForIndex(base + 7));
    EXPECT_EQ(BrushTextures::fillTextureColorMode(base + 2), 2);
    EXPECT_EQ(BrushTextures::tileRepeatDenominator(base + 7), 8);
    EXPECT_EQ(registry.displayNameForIndex(base + 7), QStringLiteral("Grey"));
    EXPECT_EQ(registry.textureIdForIndex(base + 2), QStringLiteral("h"));
    EXPECT_EQ(registry.indexFromTextureRef(QStringLiteral("user-tile"), QStringLiteral("g")),
              base + 7);
    EXPECT_EQ(registry.indexFromTextureRef(QStringLiteral("User-Tile"), QStringLiteral("g")), -1);
    EXPECT_EQ(registry.indexFromTextureRef(QStringLiteral("user-tile"), QString()), -1);

    // Saved and read again, the list is the same; the tile whose image is gone is not in it.
    ASSERT_TRUE(registry.saveToUserConfig());
    {
        QFile file(UserTileTextureRegistry::userTilesConfigPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("\"gone\""));
    }
    const std::vector<UserTileTextureEntry> saved = registry.entries();
    BrushTextures::unregisterUserTile(base + 2);
    BrushTextures::unregisterUserTile(base + 7);
    ASSERT_TRUE(registry.loadFromUserConfig());
    ASSERT_EQ(registry.entries().size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(registry.entries()[i].id, saved[i].id);
        EXPECT_EQ(registry.entries()[i].name, saved[i].name);
        EXPECT_EQ(registry.entries()[i].brushIndex, saved[i].brushIndex);
        EXPECT_EQ(registry.entries()[i].preserveColor, saved[i].preserveColor);
    }

    // Removing takes the folder, the entry and the registration; an unknown index says so.
    QString message;
    EXPECT_TRUE(registry.removeTexture(base + 7, &message));
    EXPECT_FALSE(QFileInfo::exists(UserTileTextureRegistry::tileAssetPath(QStringLiteral("g"))));
    EXPECT_FALSE(BrushTextures::isUserTile(base + 7));
    EXPECT_FALSE(registry.removeTexture(base + 7, &message));
    EXPECT_EQ(message, QStringLiteral("Custom texture not found."));

    // Another version, or no JSON object: nothing is read and the load says so.
    for (const QByteArray& bad : {QByteArray("{\"version\": 2, \"entries\": []}"),
                                  QByteArray("[1, 2]"), QByteArray("{\"version\": 1,")}) {
        SCOPED_TRACE(bad.constData());
        ASSERT_TRUE(writeTileTestFile(UserTileTextureRegistry::userTilesConfigPath(), bad));
        EXPECT_FALSE(registry.loadFromUserConfig());
        EXPECT_TRUE(registry.entries().empty());
    }
    BrushTextures::unregisterUserTile(base + 2);
}
