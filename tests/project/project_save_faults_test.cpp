// Saving never reports a success it did not have, and what it writes opens again: the
// stop-motion sections are written whole or fail the save, the snapshot goes back to the GUI
// thread, and the reader opens every document a person can make while a crafted file still cannot
// make it inflate without bound.
#include "director/core/director.h"
#include "model/figure.h"
#include "project/project_container.h"
#include "project/project_save.h"
#include "project/scene_document.h"
#include "project/scene_load.h"
#include "project/scene_snapshot.h"

#include "common/test_support.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

namespace {

QString faultTempPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

QByteArray faultFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names of the top-level sections of a scene document, in order.
QStringList documentSections(const QByteArray& document)
{
    QStringList names;
    QXmlStreamReader reader(document);
    readSceneDocumentSections(reader, [&](QXmlStreamReader& r) {
        names << r.name().toString();
        r.skipCurrentElement();
        return true;
    });
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return names;
}

TEST(SaveSectionsTest, TheDrawingsSectionIsWrittenWhole)
{
    Director& d = Director::instance();
    const SceneSnapshot snapshot = d.buildSceneSnapshot(
        d.layers, false, faultTempPath(QStringLiteral("d.vkproj")), false, nullptr);
    // The capture options go whenever the device hub is there; the timing paths come last.
    QByteArray piece = snapshot.stopMotionSectionsXml.trimmed();
    EXPECT_TRUE(piece.startsWith("<StopMotionOptions>")) << piece.left(80).toStdString();
    EXPECT_TRUE(piece.endsWith("<Drawings/>")) << piece.right(80).toStdString();
    const QByteArray document = serializeSceneXml(snapshot, nullptr);
    EXPECT_TRUE(documentSections(document).contains(QStringLiteral("Drawings")))
        << document.left(400).toStdString();

    // Through the file a save writes and the reader that opens it.
    ASSERT_TRUE(saveSceneSnapshot(snapshot));
    QFile file(snapshot.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(documentSections(decodeProjectSceneBytes(file, nullptr))
                    .contains(QStringLiteral("Drawings")));
}

TEST(SaveSectionsTest, ASectionThatDoesNotCopyWholeFailsTheSave)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writer.writeStartElement(QStringLiteral("body"));
    EXPECT_FALSE(copyXmlElements(writer, "<Drawings"));
    EXPECT_FALSE(copyXmlElements(writer, "<A/><B>"));
    EXPECT_TRUE(copyXmlElements(writer, "<C/>"));
    EXPECT_TRUE(copyXmlElements(writer, ""));

    const QString path = faultTempPath(QStringLiteral("old.vkproj"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the old project");
    }
    SceneSnapshot snapshot;
    snapshot.path = path;
    snapshot.stopMotionSectionsXml = "<Drawings";
    QString error;
    EXPECT_TRUE(serializeSceneXml(snapshot, nullptr, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(saveSceneSnapshot(snapshot, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(faultFileBytes(path), QByteArray("the old project"));
}

// Records on which thread a picture's pixels were freed.
std::atomic<QThread*> g_pixelsFreedOn{nullptr};
std::atomic<int> g_pixelsFreed{0};

void recordPixelsFreed(void* pixels)
{
    g_pixelsFreedOn = QThread::currentThread();
    ++g_pixelsFreed;
    delete[] static_cast<uchar*>(pixels);
}

TEST(SaveSnapshotTest, TheSnapshotIsDestroyedOnTheGuiThreadWhoeverLetsGoLast)
{
    g_pixelsFreedOn = nullptr;
    g_pixelsFreed = 0;
    SceneSnapshot snapshot;
    auto* pixels = new uchar[4 * 4 * 4]();
    snapshot.cover = QImage(pixels, 4, 4, QImage::Format_ARGB32, recordPixelsFreed, pixels);
    snapshot.layers.resize(2); // frames are QObjects of the GUI thread
    std::shared_ptr<SceneSnapshot> shared = shareSnapshotWithSaveThread(std::move(snapshot));
    snapshot = SceneSnapshot();

    // The save thread holds the last reference and lets go of it.
    std::thread saver([held = std::move(shared)]() mutable { held.reset(); });
    saver.join();
    EXPECT_EQ(g_pixelsFreed.load(), 0) << "nothing is destroyed on the save thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(g_pixelsFreed.load(), 1);
    EXPECT_EQ(g_pixelsFreedOn.load(), QCoreApplication::instance()->thread());

    // Let go of on the GUI thread, it goes at once.
    auto* more = new uchar[4 * 4 * 4]();
    SceneSnapshot local;
    local.cover = QImage(more, 4, 4, QImage::Format_ARGB32, recordPixelsFreed, more);
    std::shared_ptr<SceneSnapshot> kept = shareSnapshotWithSaveThread(std::move(local));
    local = SceneSnapshot();
    kept.reset();
    EXPECT_EQ(g_pixelsFreed.load(), 2);
}

// ---- the size of what the program writes ----------------------------------------------------

// A figure whose one segment holds `strokes` drawing strokes of one span each, drawn by a hand
// (every number differs), as a person's busy key holds them.
Figure handDrawnFigure(int id, int strokes, std::mt19937& random)
{
    std::uniform_real_distribution<double> coordinate(-900.0, 900.0);
    std::uniform_real_distribution<double> step(-40.0, 40.0);
    Figure figure;
    figure.id = id;
    Segment ink;
    ink.id = 1;
    for (int i = 0; i < strokes; ++i) {
        DrawingStroke stroke;
        ThickCubic span;
        span.p0 = QPointF(coordinate(random), coordinate(random));
        span.cp1 = span.p0 + QPointF(step(random), step(random));
        span.cp2 = span.cp1 + QPointF(step(random), step(random));
        span.p3 = span.cp2 + QPointF(step(random), step(random));
        stroke.curves.push_back(span);
        stroke.id = QStringLiteral("s%1").arg(i);
        ink.drawingStrokes.push_back(stroke);
    }
    figure.segments.push_back(ink);
    return figure;
}

// 700 keys of 2,000 strokes: a document of about 300 MB, past the 256 MiB that the reader used to
// refuse. The keys share their figures (copies of a frame share every figure until one is
// written), so the scene costs little memory; the document is written in full.
TEST(ProjectSizeTest, A700KeyProjectOfBusyKeysOpensAgain)
{
    std::mt19937 random(61);
    Frame busy;
    busy.figures.push_back(handDrawnFigure(1, 2000, random));
    SceneSnapshot snapshot;
    snapshot.layers.resize(1);
    for (int key = 0; key < 700; ++key)
        snapshot.layers[0].frames[key] = busy;
    snapshot.path = faultTempPath(QStringLiteral("busy.vkproj"));

    QString error;
    ASSERT_TRUE(saveSceneSnapshot(snapshot, &error)) << error.toStdString();
    snapshot = SceneSnapshot();
    busy = Frame();

    QFile file(faultTempPath(QStringLiteral("busy.vkproj")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = decodeProjectSceneBytes(file, nullptr);
    EXPECT_GT(document.size(), kMaxProjectEntryBytes) << "the document is past the old cap";
    ASSERT_FALSE(document.isEmpty());

    SceneLoad load;
    QString readError;
    ASSERT_TRUE(readSceneLoad(document, {}, load, &readError, SceneLoadOptions{}))
        << readError.toStdString();
    ASSERT_EQ(load.layers.layers.size(), 1u);
    const Layer& layer = load.layers.layers[0];
    ASSERT_EQ(layer.frames.size(), 700u);
    for (const int key : {0, 350, 699}) {
        const Frame& frame = layer.frames.at(key);
        ASSERT_EQ(frame.figures.size(), 1u) << key;
        ASSERT_EQ(frame.figures[0].segments.size(), 1u) << key;
        EXPECT_EQ(frame.figures[0].segments[0].drawingStrokes.size(), 2000u) << key;
    }
}

// A decompression bomb: a small file whose compressed scene would inflate far beyond anything
// its size can hold. The reader refuses it, whatever its stream announces.
TEST(ProjectSizeTest, ASmallFileThatWouldInflateWithoutBoundIsRefused)
{
    const std::int64_t inflated = kMaxProjectEntryBytes + 64 * 1024 * 1024;
    const QByteArray bomb = qCompress(QByteArray(static_cast<qsizetype>(inflated), ' '), 9);
    ASSERT_LT(static_cast<std::int64_t>(bomb.size()) * kMaxProjectInflateRatio, inflated);
    const QByteArray file = writeProjectContainer({{QStringLiteral("scene"), 1, bomb}});
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(decodeProjectSceneBytes(buffer, nullptr).isEmpty());
    std::vector<ProjectContainerEntry> toc;
    ASSERT_TRUE(readProjectContainerToc(buffer, toc));
    EXPECT_TRUE(readProjectContainerEntry(buffer, toc[0]).isEmpty());

    // The bound follows the file's size and never falls below the floor.
    EXPECT_EQ(maxInflatedProjectBytes(0), kMaxProjectEntryBytes);
    EXPECT_EQ(maxInflatedProjectBytes(10 * 1024 * 1024),
              std::max<std::int64_t>(kMaxProjectEntryBytes,
                                     10LL * 1024 * 1024 * kMaxProjectInflateRatio));
    EXPECT_EQ(maxInflatedProjectBytes(1LL << 40), kMaxProjectInflatedBytes);
}

} // namespace
