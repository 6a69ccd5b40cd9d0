// The faster save of a big scene against the one-pass, one-thread save it replaces: the same
// document bytes, written on several threads, and a compressed document that every reader of the
// format inflates to those bytes.
#include "project/parallel_save.h"

#include "project/project_container.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "project/scene_xml_values.h"

#include "common/test_support.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <thread>

namespace {

// A scene of several layers whose keys hold figures with segments and strokes of random spans
// (pressures and corners included), with empty keys between them.
SceneSnapshot randomScene(std::mt19937& random, int layers, int keys, int strokesPerKey)
{
    std::uniform_real_distribution<double> coordinate(-900.0, 900.0);
    std::uniform_real_distribution<double> pressure(0.0, 1.0);
    std::bernoulli_distribution often(0.3);
    SceneSnapshot snapshot;
    snapshot.layers.resize(std::size_t(layers));
    for (int l = 0; l < layers; ++l) {
        for (int k = 0; k < keys; ++k) {
            Frame& frame = snapshot.layers[std::size_t(l)].frames[k * 3];
            if (k % 4 == 3)
                continue; // an empty key
            Figure figure;
            figure.id = k + 1;
            figure.location = QPointF(coordinate(random), coordinate(random));
            Segment segment;
            segment.id = 1;
            segment.location = QPointF(coordinate(random), coordinate(random));
            segment.setLengthAndAngle();
            for (int s = 0; s < strokesPerKey; ++s) {
                DrawingStroke stroke;
                stroke.id = QStringLiteral("s%1-%2-%3").arg(l).arg(k).arg(s);
                for (int c = 0; c < 3; ++c) {
                    ThickCubic span;
                    span.p0 = QPointF(coordinate(random), coordinate(random));
                    span.cp1 = QPointF(coordinate(random), coordinate(random));
                    span.cp2 = QPointF(coordinate(random), coordinate(random));
                    span.p3 = QPointF(std::round(coordinate(random) * 8) / 8, 0.5);
                    if (often(random)) {
                        span.pressure0 = pressure(random);
                        span.pressure1 = pressure(random);
                        span.pressureCp1 = pressure(random);
                    }
                    span.cornerP0 = often(random);
                    stroke.curves.push_back(span);
                }
                if (often(random))
                    stroke.holeContours = {{}, {stroke.curves.front()}};
                segment.drawingStrokes.push_back(stroke);
            }
            figure.addSegment(segment);
            frame.figures.push_back(figure);
        }
    }
    return snapshot;
}

QByteArray sceneEntry(const QByteArray& container)
{
    QBuffer device;
    device.setData(container);
    device.open(QIODevice::ReadOnly);
    return decodeProjectSceneBytes(device, nullptr);
}

} // namespace

TEST(FastRealText, IsTheToolkitsGeneralFormOnRandomAndEdgeValues)
{
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.25,
                            12.5,
                            1234.125,
                            999999.5,
                            9999995.0,
                            99999.95,
                            0.0001,
                            0.00001,
                            9.9999996,
                            1e21,
                            1e-300,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::nan("")};
    for (int precision = 1; precision <= 17; ++precision) {
        for (const double value : edges) {
            EXPECT_EQ(SceneXmlValues::realText(value, precision),
                      QString::number(value, 'g', precision))
                << value << " at " << precision;
        }
    }
    std::mt19937_64 random(62);
    std::uniform_real_distribution<double> span(-2000.0, 2000.0);
    std::uniform_int_distribution<int> decade(-30, 30);
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 10; ++i) {
        double value = span(random);
        if (i % 3 == 0)
            value *= std::pow(10.0, decade(random));
        if (i % 5 == 0)
            value = std::round(value * 1000) / 1000; // short decimals, ties among them
        if (i % 11 == 0)
            value = std::round(value * 64) / 64; // binary fractions: exact ties
        if (i % 7 == 0) {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value); // any bit pattern
        }
        const int precision = i % 2 ? 6 : 1 + i % 15;
        const QString expected = QString::number(value, 'g', precision);
        char ascii[SceneXmlValues::kRealTextCapacity];
        const int length = SceneXmlValues::realTextAscii(value, precision, ascii);
        if (SceneXmlValues::realText(value, precision) != expected ||
            QString::fromLatin1(ascii, length) != expected) {
            ++mismatches;
            ADD_FAILURE() << QString::number(value, 'g', 17).toStdString() << " at " << precision
                          << ": " << expected.toStdString();
        }
    }
}

TEST(ParallelSave, TheDocumentIsTheOnePassDocumentOnEveryThreadCount)
{
    std::mt19937 random(62);
    for (int run = 0; run < 3; ++run) {
        const SceneSnapshot snapshot = randomScene(random, 1 + run, 5 + 7 * run, 4 + run);
        const QByteArray onePass = serializeSceneXml(snapshot, nullptr, nullptr, 1);
        ASSERT_FALSE(onePass.isEmpty());
        for (const int threads : {0, 2, 5})
            EXPECT_TRUE(serializeSceneXml(snapshot, nullptr, nullptr, threads) == onePass)
                << "run " << run << ", " << threads << " threads";
    }
}

TEST(ParallelSave, PiecesDeflatedApartInflateToTheDocument)
{
    std::mt19937 random(7);
    const QByteArray document =
        serializeSceneXml(randomScene(random, 3, 12, 10), nullptr, nullptr, 1);
    ASSERT_GT(document.size(), 100000);
    // Below the size for pieces: qCompress itself.
    EXPECT_EQ(compressSceneDocument(document), qCompress(document, -1));
    // Pieces of every size, down to ones smaller than the 32 KiB window they are primed with.
    for (const qsizetype piece : {qsizetype(1000), qsizetype(40000), document.size() - 1}) {
        const QByteArray packed = compressSceneDocument(document, 3, piece, 0);
        ASSERT_FALSE(packed.isEmpty());
        EXPECT_EQ(qUncompress(packed), document) << piece;
        EXPECT_EQ(uncompressBounded(packed, document.size()), document) << piece;
        // The announced size is exact: a reader allowed one byte less refuses it.
        EXPECT_TRUE(uncompressBounded(packed, document.size() - 1).isEmpty()) << piece;
        // Pieces of a useful size, at the faster level, pack within a fifth of one stream at
        // the default level (dictionaries carry across pieces).
        if (piece >= 40000) {
            EXPECT_LT(packed.size(), qCompress(document, -1).size() * 6 / 5) << piece;
        }
    }
}

TEST(ParallelSave, ABigSceneSavesWhatTheOnePassSaveWroteAndOpensAgain)
{
    // A document past the size from which it is deflated in pieces, saved through the save path.
    std::mt19937 random(11);
    SceneSnapshot snapshot = randomScene(random, 3, 32, 90);
    const QByteArray onePass = serializeSceneXml(snapshot, nullptr, nullptr, 1);
    ASSERT_GE(onePass.size(), kParallelDeflateMinBytes);
    QTemporaryDir folder;
    snapshot.path = folder.filePath(QStringLiteral("big.vkproj"));
    QString error;
    ASSERT_TRUE(saveSceneSnapshot(snapshot, &error)) << error.toStdString();

    QFile file(snapshot.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(sceneEntry(saved) == onePass);
    std::vector<ProjectContainerEntry> toc;
    QBuffer device;
    device.setData(saved);
    device.open(QIODevice::ReadOnly);
    ASSERT_TRUE(readProjectContainerToc(device, toc));
    ASSERT_FALSE(toc.empty());
    const QByteArray stored = saved.mid(toc[0].offset, toc[0].size);
    EXPECT_EQ(qUncompress(stored), onePass);
    EXPECT_NE(stored, qCompress(onePass, -1)); // it did take the path of pieces
}

// Registries of the test's own, as the director installs them, with a user stamp and a user tile
// of 300 by 200 pixels in them. A background save takes the kind and id of each and the tile's
// repeat size into its snapshot; the person may delete both while the save still writes.
class ParallelSaveReferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = setBrushTextureRegistries({&stamps, &projectStamps, &tiles, &projectTiles});
        const QString folder = vktest::testTempDir();
        const QString stampPng = folder + QStringLiteral("/parallel_refs_stamp.png");
        const QString tilePng = folder + QStringLiteral("/parallel_refs_tile.png");
        ASSERT_TRUE(writeFile(stampPng, vktest::solidPng(Qt::black, 12, 12)));
        ASSERT_TRUE(writeFile(tilePng, vktest::solidPng(Qt::gray, 300, 200)));
        const UserStampImportResult stamp =
            stamps.importFromPngFiles({stampPng}, QStringLiteral("Ref"));
        ASSERT_TRUE(stamp.error.isEmpty()) << stamp.error.toStdString();
        stampIndex = stamp.brushIndex;
        stampId = stamp.id;
        const UserTileImportResult tile =
            tiles.importFromImageFile(tilePng, QStringLiteral("Ref"), false);
        ASSERT_TRUE(tile.error.isEmpty()) << tile.error.toStdString();
        ASSERT_EQ(BrushTextures::tileRepeatDenominator(tile.brushIndex), 300);
        tileIndex = tile.brushIndex;
        tileId = tile.id;
    }
    void TearDown() override
    {
        setBrushTextureRegistries(m_previous);
        while (!stamps.entries.empty())
            stamps.removeStamp(stamps.entries.front().brushIndex);
        while (!tiles.entries().empty())
            tiles.removeTexture(tiles.entries().front().brushIndex);
    }

    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Keys of one figure each with a stroke on the stamp and a stroke on the tile, drawn at an
    // explicit tile scale of 128: less than the tile's own 300, so the file must say so.
    std::vector<Layer> keysOnTheStampAndTheTile(int keys) const
    {
        std::vector<Layer> layers(1);
        for (int k = 0; k < keys; ++k) {
            Figure figure;
            figure.id = k + 1;
            Segment segment;
            segment.id = 1;
            DrawingStroke onStamp;
            onStamp.hasBrush = true;
            onStamp.brush.index = stampIndex;
            onStamp.curves.push_back(ThickCubic());
            DrawingStroke onTile = onStamp;
            onTile.brush.index = tileIndex;
            onTile.brush.hasTileScale = true;
            onTile.brush.tileScale = 128.0;
            segment.drawingStrokes = {onStamp, onTile};
            figure.addSegment(segment);
            layers[0].frames[k].figures.push_back(figure);
        }
        return layers;
    }

    // What a key's strokes say of the stamp and the tile when written from the snapshot's table.
    QByteArray stampReference() const
    {
        return QStringLiteral("<BrushTexture kind=\"user-stamp\" id=\"%1\">%2</BrushTexture>")
            .arg(stampId)
            .arg(stampIndex)
            .toUtf8();
    }
    QByteArray tileReference() const
    {
        return QStringLiteral("<BrushTexture kind=\"user-tile\" id=\"%1\">%2</BrushTexture>"
                              "<BrushTileScale>128</BrushTileScale>")
            .arg(tileId)
            .arg(tileIndex)
            .toUtf8();
    }

    // The person deletes the stamp and the tile after the snapshot was taken.
    void deleteTheStampAndTheTile()
    {
        ASSERT_TRUE(stamps.removeStamp(stampIndex));
        ASSERT_TRUE(tiles.removeTexture(tileIndex));
        ASSERT_EQ(BrushTextures::tileRepeatDenominator(tileIndex), 128);
    }

    UserStampRegistry stamps;
    ProjectEmbeddedStamps projectStamps;
    UserTileTextureRegistry tiles;
    ProjectEmbeddedTextures projectTiles;
    int stampIndex = -1;
    int tileIndex = -1;
    QString stampId;
    QString tileId;

private:
    BrushTextureRegistries m_previous;
};

// Every key written on a worker thread (the worker does its whole share before the calling thread
// takes any) writes its references and tile scales from the table of the thread that saves.
TEST_F(ParallelSaveReferences, KeysWrittenOnWorkersTakeTheSnapshotsTable)
{
    const std::vector<Layer> layers = keysOnTheStampAndTheTile(6);
    const BrushTextureRefTable table = brushTextureRefTableForSnapshot();
    deleteTheStampAndTheTile();

    const ScopedBrushTextureRefTable scope(&table);
    std::size_t workerKeys = 0;
    const std::thread::id saving = std::this_thread::get_id();
    std::thread::id worker;
    const ParallelThreadStarter everythingOnTheWorker = [&](std::function<void()> loop) {
        std::thread thread([&worker, loop = std::move(loop)] {
            worker = std::this_thread::get_id();
            loop();
        });
        thread.join();
        return std::thread();
    };
    PrewrittenFrameFigures figures(layers, 2, everythingOnTheWorker);
    ASSERT_NE(worker, saving);
    for (const auto& [key, frame] : layers[0].frames) {
        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        writer.writeStartElement(QStringLiteral("Frame"));
        figures.writeFigures(writer, frame);
        writer.writeEndElement();
        EXPECT_TRUE(written.contains(stampReference())) << "key " << key;
        EXPECT_TRUE(written.contains(tileReference())) << "key " << key;
        ++workerKeys;
    }
    EXPECT_EQ(workerKeys, 6u);
    EXPECT_EQ(figures.pendingBytes(), 0);
}

// The file a background save writes, read back from the disk: the keys' strokes, spread over the
// machine's threads, and the brush preset of the tile (written on the saving thread) carry what
// the snapshot saw, not what the registries say once the stamp and the tile are deleted.
TEST_F(ParallelSaveReferences, ASavedFileCarriesTheSnapshotsReferencesAfterTheTexturesAreDeleted)
{
    SceneSnapshot snapshot;
    snapshot.layers = keysOnTheStampAndTheTile(64);
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(tileIndex);
    preset.hasTileScale = true;
    preset.tileScale = 128.0;
    snapshot.brushPresets.setPreset(preset);
    snapshot.brushTextureRefs = brushTextureRefTableForSnapshot();
    deleteTheStampAndTheTile();

    QTemporaryDir folder;
    snapshot.path = folder.filePath(QStringLiteral("refs.vkproj"));
    QString error;
    ASSERT_TRUE(saveSceneSnapshot(snapshot, &error)) << error.toStdString();
    QFile file(snapshot.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = sceneEntry(file.readAll());
    ASSERT_FALSE(document.isEmpty());
    EXPECT_EQ(document.count(stampReference()), 64);
    EXPECT_EQ(document.count(tileReference()), 64);
    const QByteArray presetXml = QStringLiteral("<Preset index=\"%1\" kind=\"user-tile\" id=\"%2\">"
                                                "<TileScale>128</TileScale></Preset>")
                                     .arg(tileIndex)
                                     .arg(tileId)
                                     .toUtf8();
    EXPECT_TRUE(document.contains(presetXml));
}
