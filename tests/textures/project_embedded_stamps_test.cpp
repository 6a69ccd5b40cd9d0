/*
 * Checks how a project carries the pictures of the stamps it uses: packing them into blobs,
 * collecting the indexes in use, saving records and blobs apart, and loading them again. On load,
 * finalizeAfterLoad registers stamps with the engine and leaves in indexRemap the indexes that had
 * to move; applyBrushIndexRemap then has to run over layers, groups and presets so that strokes
 * follow. The engine's table of project stamps is shared state, so the tests that load or save
 * stamps clear it before and after.
 */
#include "common/test_support.h"
#include "textures/project_embedded_stamps.h"

#include "model/group.h"
#include "model/layer.h"
#include "model/stroke_brush_preset_store.h"
#include "textures/brush_textures.h"
#include "textures/user_stamp_registry.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

QByteArray stampTestPng(QRgb colour)
{
    return vktest::solidPng(QColor::fromRgba(colour), 8, 8);
}

// Writes the lowest byte first on any host: 128 becomes 80 00 00 00 in hex.
QByteArray le32(quint32 v)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// The blob holds one 8 by 8 picture, in line with the cell size and variant count set here.
ProjectEmbeddedStamp stampRecord(int index, const QString& id, QRgb colour)
{
    ProjectEmbeddedStamp record;
    record.id = id;
    record.name = QStringLiteral("Leaves ") + id;
    record.brushIndex = index;
    record.cellSize = 8;
    record.variantCount = 1;
    record.assetBlob = packEmbeddedStampAsset(8, {stampTestPng(colour)});
    return record;
}

// One figure whose outline brush and one stroke's own brush are the given indexes.
Figure stampFigure(int figureBrush, int strokeBrush)
{
    Figure figure;
    figure.figureBrush.index = figureBrush;
    Segment segment;
    DrawingStroke own;
    own.hasBrush = true;
    own.brush.index = strokeBrush;
    DrawingStroke plain;
    plain.brush.index = strokeBrush; // no brush of its own: never counted nor rewritten
    segment.drawingStrokes.push_back(own);
    segment.drawingStrokes.push_back(plain);
    figure.segments.push_back(segment);
    return figure;
}

// Clears the shared table on entry and again on leaving the scope, which also happens when an
// ASSERT returns early.
struct StampRegistryReset
{
    StampRegistryReset() { BrushTextures::clearProjectEmbeddedStamps(); }
    ~StampRegistryReset() { BrushTextures::clearProjectEmbeddedStamps(); }
};

} // namespace

TEST(EmbeddedStampBlob, PacksCellSizeCountAndLengthsLittleEndian)
{
    const QByteArray a(100, 'a');
    const QByteArray b(50, 'b');
    const QByteArray blob = packEmbeddedStampAsset(128, {a, b});
    // Twelve bytes of header (magic, cell size, count), then a four-byte length before each file:
    // 12 + 4 + 100 + 4 + 50 = 170. The second length therefore starts at 12 + 4 + 100 = 116.
    ASSERT_EQ(blob.size(), 12 + 4 + 100 + 4 + 50);
    EXPECT_EQ(blob.left(16), QByteArray("vst1") + le32(128) + le32(2) + le32(100));
    EXPECT_EQ(blob.mid(116, 4), le32(50));

    int cell = 0;
    QList<QByteArray> files;
    // Bytes after the last file are ignored.
    ASSERT_TRUE(unpackEmbeddedStampAsset(blob + QByteArray("tail"), cell, files));
    EXPECT_EQ(cell, 128);
    EXPECT_EQ(files, (QList<QByteArray>{a, b}));
}

TEST(EmbeddedStampBlob, MalformedBlobsFailAndLeaveNoFiles)
{
    const QByteArray head = QByteArray("vst1") + le32(64);
    struct Case
    {
        const char* name;
        QByteArray blob;
    };
    // The first blob is 4 + 4 + 3 = 11 bytes, one short of the header. Further down, a length of 5
    // has three bytes behind it, 0xFFFFFFFF reads as -1 when signed, and "ab" is two bytes where a
    // length needs four.
    const std::vector<Case> cases = {
        {"eleven bytes", QByteArray("vst1") + le32(64) + QByteArray(3, '\0')},
        {"other magic", QByteArray("vst2") + le32(64) + le32(1) + le32(1) + "x"},
        {"count 0", head + le32(0)},
        {"count 33", head + le32(33) + le32(1) + "x"},
        {"second length past the end", head + le32(2) + le32(1) + "x" + le32(5) + "abc"},
        {"length 0", head + le32(1) + le32(0)},
        {"negative length", head + le32(1) + le32(0xFFFFFFFFu) + "x"},
        {"no room for a length", head + le32(2) + le32(1) + "x" + "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int cell = 0;
        // Filled beforehand to show that a failure clears the output, also where the first file is
        // intact and the second one is at fault.
        QList<QByteArray> files{QByteArray("stale")};
        EXPECT_FALSE(unpackEmbeddedStampAsset(c.blob, cell, files));
        EXPECT_TRUE(files.isEmpty());
    }
}

TEST(ProjectEmbeddedStamps, UsedIndexesCountStampsOfLayersClipsAndPresetsOnly)
{
    std::vector<Layer> layers(1);
    layers[0].frames[0].figures.push_back(stampFigure(140, 150));
    layers[0].frames[3].figures.push_back(stampFigure(10, 99)); // not stamp indexes
    std::vector<Group> groups(1);
    groups[0].layers.resize(1);
    groups[0].layers[0].frames[0].figures.push_back(stampFigure(0, 160));
    StrokeBrushPresetStore presets;
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(170);
    preset.hasSpacing = true;
    preset.spacing = 0.9;
    presets.setPreset(preset);
    // Makes sure the preset was stored, so that a missing 170 below can be put down to the
    // collecting.
    ASSERT_TRUE(presets.hasPreset(170));

    // 140 and 150 come from the layer's figure and stroke, 160 from the clip and 170 from the
    // preset; 0, 10 and 99 lie below the stamp indexes.
    EXPECT_EQ(ProjectEmbeddedStamps::collectUsedStampIndices(layers, presets, groups),
              (std::set<int>{140, 150, 160, 170}));
}

TEST(ProjectEmbeddedStamps, SaveCarriesPreviousRecordsInUseAndWritesEachBlobOnce)
{
    StampRegistryReset reset;
    ProjectEmbeddedStamps stamps;
    ProjectEmbeddedStamp kept = stampRecord(140, QStringLiteral("a"), qRgb(255, 0, 0));
    // The same blob under another index and id: two records that must share one asset.
    ProjectEmbeddedStamp twin = kept;
    twin.brushIndex = 141;
    twin.id = QStringLiteral("b");
    stamps.records() = {kept, twin, stampRecord(150, QStringLiteral("unused"), qRgb(0, 0, 255))};
    std::vector<Layer> layers(1);
    // 104 is a generated stamp: in use but never embedded.
    layers[0].frames[0].figures.push_back(stampFigure(140, 104));
    layers[0].frames[0].figures.push_back(stampFigure(141, 0));
    std::vector<Group> groups;
    // The layers use 140 and 141, so the record for 150 goes. The user registry passed here is
    // empty, so the two blobs have to come from the records already held.
    stamps.syncForSnapshot(layers, StrokeBrushPresetStore(), groups, UserStampRegistry());
    ASSERT_EQ(stamps.records().size(), 2u);
    EXPECT_EQ(stamps.entryForBrushIndex(140)->assetBlob, kept.assetBlob);
    EXPECT_EQ(stamps.entryForBrushIndex(150), nullptr);

    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    std::map<QString, QByteArray> assets;
    stamps.writeXml(writer, &assets);
    // Assets are keyed by the SHA-1 of the blob in hex, so equal blobs fall on one key, and both
    // Stamp elements name it.
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(kept.assetBlob, QCryptographicHash::Sha1).toHex());
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets.begin()->first, key);
    EXPECT_EQ(xml.count("<Stamp "), 2);
    EXPECT_EQ(xml.count(key.toLatin1()), 2);
    EXPECT_TRUE(xml.contains("index=\"140\" id=\"a\" name=\"Leaves a\" cellSize=\"8\" "
                             "variantCount=\"1\""));

    // Without an asset map nothing at all is written.
    QByteArray none;
    QXmlStreamWriter quiet(&none);
    stamps.writeXml(quiet, nullptr);
    EXPECT_TRUE(none.isEmpty());

    // Read back: defaults for missing numbers; a stamp without its asset or index is dropped.
    const QByteArray extra =
        "<Stamp index=\"160\" id=\"c\"><AssetHash>" + key.toLatin1() +
        "</AssetHash><Other/></Stamp><Stamp index=\"x\"><AssetHash>" + key.toLatin1() +
        "</AssetHash></Stamp><Stamp index=\"161\"><AssetHash>feed</AssetHash></Stamp><Junk/>";
    // Of the three added stamps "c" survives, with the defaults 64 and 1; "x" is no index and
    // "feed" names no asset. The unknown Other and Junk elements are passed over without an error.
    xml.replace("</EmbeddedStamps>", extra + "</EmbeddedStamps>");
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    ProjectEmbeddedStamps read;
    ASSERT_TRUE(read.readXml(reader, assets));
    EXPECT_FALSE(reader.hasError());
    ASSERT_EQ(read.records().size(), 3u);
    EXPECT_EQ(read.records()[0], kept);
    EXPECT_EQ(read.records()[2].brushIndex, 160);
    EXPECT_EQ(read.records()[2].cellSize, 64);
    EXPECT_EQ(read.records()[2].variantCount, 1);
}

TEST(ProjectEmbeddedStamps, LoadMovesStampsWhoseIndexIsTakenAndRegistersTheRest)
{
    StampRegistryReset reset;
    ProjectEmbeddedStamps stamps;
    UserStampRegistry registry;
    registry.entries.push_back({QStringLiteral("mine"), QStringLiteral("Mine"), 170, 8, 1});
    // Four outcomes: 105 is moved off a generated stamp's slot, 140 is kept, 170 is recognised as
    // the user's own and not registered, and 180 keeps its index but fails to register.
    stamps.records() = {
        stampRecord(105, QStringLiteral("on-a-generated-slot"), qRgb(255, 0, 0)),
        stampRecord(140, QStringLiteral("free"), qRgb(0, 255, 0)),
        stampRecord(170, QStringLiteral("mine"), qRgb(0, 0, 255)),  // the user's own stamp
        stampRecord(180, QStringLiteral("someone"), qRgb(9, 9, 9)), // free slot
    };
    stamps.records()[3].assetBlob = QByteArray("vst1 damaged");
    EXPECT_FALSE(stamps.finalizeAfterLoad(registry)); // the damaged blob does not register

    // Fresh indexes start past every saved index (180), so none lands on a kept one.
    EXPECT_EQ(stamps.indexRemap, (QHash<int, int>{{105, 181}}));
    EXPECT_EQ(stamps.records()[0].brushIndex, 181);
    // One bad blob does not stop the others from being registered, although the load as a whole
    // returned false.
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(181));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(140));
    EXPECT_EQ(BrushTextures::projectEmbeddedStampDisplayName(140), QStringLiteral("Leaves free"));
    EXPECT_TRUE(stamps.records()[2].matchesExistingStamp);
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(170));
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(180));
    // In record order, with the failed 180 still listed and the matched 170 left out.
    EXPECT_EQ(stamps.embeddedIndices(), (std::vector<int>{181, 140, 180}));
    EXPECT_FALSE(stamps.isEmbeddedIndex(170));

    std::map<QString, QByteArray> pack;
    stamps.collectPackAssets(140, pack);
    stamps.collectPackAssets(170, pack); // matched: not offered
    EXPECT_EQ(pack.size(), 2u);
    EXPECT_EQ(pack[QStringLiteral("assets/stamps/free/meta.json")],
              QByteArray("{\"displayName\":\"Leaves free\"}"));

    // Also drops the records, so anything needed from them has to be read before.
    stamps.unregisterFromEngine();
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(140));
    EXPECT_TRUE(stamps.records().empty());
}

// Stamp indexes stop below the tile range: a project saved with a stamp at 5000 or more (by an
// older build, or edited by hand) gets that stamp back at a fresh stamp index, and its strokes
// follow it, instead of a stamp registered over the tile range.
TEST(ProjectEmbeddedStamps, AStampSavedInTheTileRangeMovesToAFreshStampIndex)
{
    StampRegistryReset reset;
    ProjectEmbeddedStamps stamps;
    UserStampRegistry registry;
    stamps.records() = {stampRecord(6000, QStringLiteral("far"), qRgb(255, 0, 0)),
                        stampRecord(140, QStringLiteral("near"), qRgb(0, 255, 0))};
    EXPECT_TRUE(stamps.finalizeAfterLoad(registry));
    // The fresh index is one past 140. 6000 does not count as the highest saved index here, or the
    // new one would land in the tile range again.
    EXPECT_EQ(stamps.indexRemap, (QHash<int, int>{{6000, 141}}));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(141));
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(6000));
    EXPECT_LT(BrushTextures::allocateNextStampBrushIndex(), BrushTextures::kFirstTileIndex);

    std::vector<Layer> layers(1);
    layers[0].frames[0].figures.push_back(stampFigure(6000, 6000));
    std::vector<Group> groups;
    StrokeBrushPresetStore presets;
    ProjectEmbeddedStamps::applyBrushIndexRemap(stamps.indexRemap, layers, groups, presets);
    const Figure& figure = layers[0].frames[0].figures[0];
    EXPECT_EQ(figure.figureBrush.index, 141);
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].brush.index, 141);
}

TEST(ProjectEmbeddedStamps, RemapRewritesEachIndexOnceEverywhere)
{
    // 150 is both a target and a source. Each index is looked up once by its old value, so 140
    // ends at 150 and does not run on to 160.
    const QHash<int, int> remap{{140, 150}, {150, 160}};
    std::vector<Layer> layers(1);
    layers[0].frames[0].figures.push_back(stampFigure(140, 150));
    std::vector<Group> groups(1);
    groups[0].layers.resize(1);
    groups[0].layers[0].frames[2].figures.push_back(stampFigure(7, 140));
    StrokeBrushPresetStore presets;
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(140);
    preset.hasSpacing = true;
    preset.spacing = 0.9;
    presets.setPreset(preset);

    ProjectEmbeddedStamps::applyBrushIndexRemap(remap, layers, groups, presets);

    const Figure& top = layers[0].frames.at(0).figures[0];
    EXPECT_EQ(top.figureBrush.index, 150);
    EXPECT_EQ(top.segments[0].drawingStrokes[0].brush.index, 160);
    EXPECT_EQ(top.segments[0].drawingStrokes[1].brush.index, 150); // no brush of its own
    const Figure& inClip = groups[0].layers[0].frames.at(2).figures[0];
    EXPECT_EQ(inClip.figureBrush.index, 7);
    EXPECT_EQ(inClip.segments[0].drawingStrokes[0].brush.index, 150);
    // The preset moves with its index and keeps its spacing; nothing is left under 140.
    EXPECT_FALSE(presets.hasPreset(140));
    ASSERT_TRUE(presets.hasPreset(150));
    EXPECT_DOUBLE_EQ(presets.presetForIndex(150).spacing, 0.9);
}
