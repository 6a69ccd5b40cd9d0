#include "project/scene_figure_chunks.h"

#include "project/figures_xml.h"
#include "project/layers_xml.h"
#include "project/scene_load.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <atomic>

namespace {

Figure chunkTestFigure(int id, int strokes)
{
    Figure figure;
    figure.id = id;
    figure.location = QPointF(id, -id);
    Segment ink;
    ink.id = 1;
    for (int i = 0; i < strokes; ++i) {
        DrawingStroke stroke;
        ThickCubic span;
        span.p0 = QPointF(0.5 * i, id);
        span.cp1 = QPointF(0.5 * i + 1.25, id + 2.0);
        span.cp2 = QPointF(0.5 * i + 2.5, id - 2.0);
        span.p3 = QPointF(0.5 * i + 3.75, id);
        span.pressure0 = 0.25;
        stroke.curves.push_back(span);
        stroke.id = QStringLiteral("s%1-%2").arg(id).arg(i);
        ink.drawingStrokes.push_back(stroke);
    }
    figure.segments.push_back(ink);
    return figure;
}

// Two layers of `keys` keys each, every key with two ink figures; written as the save writes a
// scene's layers, one element per line.
std::vector<Layer> chunkTestLayers(int keys)
{
    std::vector<Layer> layers(2);
    int id = 1;
    for (Layer& layer : layers) {
        for (int key = 0; key < keys; ++key) {
            Frame frame;
            frame.figures.push_back(chunkTestFigure(id++, 3));
            frame.figures.push_back(chunkTestFigure(id++, 1));
            layer.frames[key * 2] = frame;
        }
    }
    return layers;
}

QByteArray chunkTestDocument(const std::vector<Layer>& layers)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("body"));
    writeLayersElement(writer, layers, [](QXmlStreamWriter& w, const Frame& frame) {
        for (std::size_t i = 0; i < frame.figures.size(); ++i)
            writeFigureElement(w, frame.figures[i], int(i));
    });
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

QByteArray layersDocumentOf(const SceneLoad& load)
{
    std::vector<Layer> layers = load.layers.layers;
    load.layers.applyTo(layers);
    return chunkTestDocument(layers);
}

// The message a reader of the whole document gives, as the load words it.
QString wholeDocumentError(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    return QStringLiteral("The project file is damaged (line %1): %2")
        .arg(reader.lineNumber())
        .arg(reader.errorString());
}

} // namespace

// The cut finds every figure of every key, and the document read from the pieces is the scene
// that was written: written again, it is the same document byte for byte.
TEST(SceneFigureChunks, ADocumentOfManyKeysReadsBackAsTheSameScene)
{
    const std::vector<Layer> layers = chunkTestLayers(20);
    const QByteArray document = chunkTestDocument(layers);
    SceneFigureChunks chunks;
    ASSERT_TRUE(cutSceneFigureChunks(document, chunks));
    EXPECT_EQ(chunks.chunks.size(), 2u * 20u * 2u);
    // The outline keeps every line of the document, so that its messages name the same lines.
    EXPECT_EQ(chunks.outline.count('\n'), document.count('\n'));
    EXPECT_LT(chunks.outline.size(), document.size() / 4);

    SceneLoad load;
    QString error;
    std::atomic<int> progress{0};
    SceneLoadOptions options;
    options.progress = &progress;
    ASSERT_TRUE(readSceneLoad(document, {}, load, &error, options)) << error.toStdString();
    EXPECT_EQ(progress.load(), 1000);
    EXPECT_EQ(load.lastFigureId, 80);
    EXPECT_EQ(layersDocumentOf(load), document);
}

// What the byte scan cannot follow for certain is read in one pass, to the same scene.
TEST(SceneFigureChunks, DocumentsTheScanCannotFollowAreReadInOnePass)
{
    const std::vector<Layer> layers = chunkTestLayers(20);
    const QByteArray document = chunkTestDocument(layers);
    const qsizetype firstFigure = document.indexOf("<Figure0>");
    ASSERT_GT(firstFigure, 0);
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    QByteArray utf16 = document;
    utf16.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    QByteArray withAttribute = document;
    withAttribute.replace(firstFigure, 9, "<Figure0 vkChunk=\"3\">");
    QByteArray withComment = document;
    withComment.insert(document.indexOf("<Layers>"), "<!-- <Figure0> -->");
    const std::vector<Case> cases = {
        {"another encoding", utf16},
        {"a figure with an attribute", withAttribute},
        {"a comment outside the figures", withComment},
        {"too few figures", chunkTestDocument(chunkTestLayers(3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFigureChunks chunks;
        EXPECT_FALSE(cutSceneFigureChunks(c.bytes, chunks));
        EXPECT_TRUE(chunks.chunks.empty());
    }
    // The figure's attribute is not a cut-out place: the scene is read as written.
    SceneLoad load;
    ASSERT_TRUE(readSceneLoad(withAttribute, {}, load, nullptr));
    EXPECT_EQ(layersDocumentOf(load), document);
}

// A figure whose end tag also stands inside it (in a comment) is cut at the wrong place; its
// piece does not read, and the document is read again in one pass, to the scene it holds. (The
// comment names the figure's start tag again, so that the scan goes on to the end.)
TEST(SceneFigureChunks, AFigureCutWronglyIsReadInOnePass)
{
    const std::vector<Layer> layers = chunkTestLayers(20);
    const QByteArray document = chunkTestDocument(layers);
    QByteArray commented = document;
    const qsizetype stroke = commented.indexOf("<DrawingStroke", commented.indexOf("<Figure0>"));
    ASSERT_GT(stroke, 0);
    commented.insert(stroke, "<!-- </Figure0> <Figure0> -->");
    SceneFigureChunks chunks;
    ASSERT_TRUE(cutSceneFigureChunks(commented, chunks));
    SceneLoad load;
    QString error;
    ASSERT_TRUE(readSceneLoad(commented, {}, load, &error)) << error.toStdString();
    EXPECT_EQ(layersDocumentOf(load), document);
}

// A break inside a figure, and one outside the figures, are named as a read of the whole
// document names them: the same message, the same line.
TEST(SceneFigureChunks, ABreakIsNamedAtItsLineOfTheDocument)
{
    const QByteArray document = chunkTestDocument(chunkTestLayers(20));
    QByteArray inFigure = document;
    const qsizetype span = inFigure.indexOf("</P0X>", inFigure.indexOf("<Frame_20>"));
    ASSERT_GT(span, 0);
    inFigure.replace(span, 6, "</P0Q>");
    QByteArray outside = document;
    const qsizetype key = outside.indexOf("<Frame_30>");
    ASSERT_GT(key, 0);
    outside.replace(key, 10, "<Frame_30 a=>");
    for (const QByteArray& damaged : {inFigure, outside}) {
        SceneLoad load;
        QString error;
        EXPECT_FALSE(readSceneLoad(damaged, {}, load, &error));
        EXPECT_EQ(error, wholeDocumentError(damaged));
        EXPECT_FALSE(load.cancelled);
    }
}

// A read told to stop yields nothing and says it was stopped.
TEST(SceneFigureChunks, ACancelledReadYieldsNothing)
{
    const QByteArray document = chunkTestDocument(chunkTestLayers(20));
    std::atomic<bool> cancel{true};
    SceneLoadOptions options;
    options.cancel = &cancel;
    SceneLoad load;
    QString error;
    EXPECT_FALSE(readSceneLoad(document, {}, load, &error, options));
    EXPECT_TRUE(load.cancelled);
    EXPECT_TRUE(error.isEmpty());
}

// Figures kept in place (they hold morph weights) nested in keys nested in them, all their end
// tags at the end: the cut looks each figure's end up instead of searching the document from it
// again, so its searches stay within a few readings of the document. The regular figures around
// the nest are cut as ever.
TEST(SceneFigureChunks, NestedFiguresKeptInPlaceCostOneReadingOfTheDocument)
{
    QByteArray document = chunkTestDocument(chunkTestLayers(20));
    const qsizetype firstKey = document.indexOf("<Frame_0>");
    ASSERT_GT(firstKey, 0);
    constexpr int kDepth = 3000;
    QByteArray nest;
    for (int i = 0; i < kDepth; ++i)
        nest += "<Frame_" + QByteArray::number(100000 + i) + "><Figure0><MorphWeights/>";
    for (int i = kDepth - 1; i >= 0; --i)
        nest += "</Figure0></Frame_" + QByteArray::number(100000 + i) + ">";
    document.insert(firstKey, nest);

    SceneFigureChunks chunks;
    ASSERT_TRUE(cutSceneFigureChunks(document, chunks));
    EXPECT_EQ(chunks.chunks.size(), 2u * 20u * 2u);
    for (const SceneFigureChunks::Chunk& chunk : chunks.chunks)
        EXPECT_GT(chunk.begin, firstKey + nest.size());
}
