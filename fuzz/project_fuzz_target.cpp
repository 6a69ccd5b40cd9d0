// One fuzz target over everything that reads a project file before the scene is built from it:
// the container's table and entries, decoding the document (container, plain or compressed), the
// document's top-level frame, the scene settings, layers, figures and segments, and the shared
// element readers (gradients, effect stacks, effect-clip lists). Whatever comes in, the readers
// must neither crash nor allocate without bound; what they read is written and read again.
#include "director/project_container.h"
#include "project/figures_xml.h"
#include "project/fx_clips_xml.h"
#include "project/fx_stack_xml.h"
#include "project/gradient_xml.h"
#include "project/layers_xml.h"
#include "project/scene_document.h"
#include "project/segments_xml.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstddef>
#include <cstdint>

namespace {

// Reads an element with the reader its name asks for, and everything inside others.
void readElementsOf(QXmlStreamReader& reader)
{
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("SceneInfo")) {
            SceneInfoSettings settings;
            readSceneInfoElement(reader, settings);
            QString out;
            QXmlStreamWriter writer(&out);
            writeSceneInfoElement(writer, settings);
        } else if (name.endsWith(QLatin1String("Layers"))) {
            LayerLoadLists lists;
            lists.reset();
            int lastFigureId = 0;
            const FigureElementReader readFigure = [&lastFigureId](QXmlStreamReader& xml,
                                                                   Frame& frame) {
                appendFigureElement(xml, frame, &lastFigureId);
            };
            readLayersElement(reader, lists, readFigure);
            std::vector<Layer> layers = lists.layers;
            lists.applyTo(layers);
            QString out;
            QXmlStreamWriter writer(&out);
            writeLayersElement(writer, layers, writeFrameFigures);
            QXmlStreamReader again(out);
            if (again.readNextStartElement()) {
                LayerLoadLists reread;
                reread.reset();
                readLayersElement(again, reread, readFigure);
            }
        } else if (name.startsWith(QLatin1String("Figure")) && name.size() > 6 &&
                   name.at(6).isDigit()) {
            int lastFigureId = 0;
            const Figure figure = readFigureElement(reader, &lastFigureId);
            QString out;
            QXmlStreamWriter writer(&out);
            writeFigureElement(writer, figure, 0);
        } else if (name.startsWith(QLatin1String("Segment")) && name.size() > 7 &&
                   name.at(7).isDigit()) {
            Figure figure;
            readSegmentElement(reader, figure);
            cutSegmentParentCycles(figure);
            QString out;
            QXmlStreamWriter writer(&out);
            writeFigureSegments(writer, figure);
            QXmlStreamReader again(out);
            Figure reread;
            while (again.readNextStartElement())
                readSegmentElement(again, reread);
        } else if (name.endsWith(QLatin1String("FxStack"))) {
            const std::vector<FigureFx> stack = readFigureFxStackElement(reader);
            QString out;
            QXmlStreamWriter writer(&out);
            writeFxStackElement(writer, stack, QStringLiteral("FxStack"));
            QXmlStreamReader again(out);
            if (again.readNextStartElement())
                readFigureFxStackElement(again);
        } else if (name.endsWith(QLatin1String("FxClips"))) {
            std::vector<FxClip> clips;
            int nextId = 1;
            readFxClipsElement(reader, clips, nextId);
            QString out;
            QXmlStreamWriter writer(&out);
            writeFxClipsElement(writer, QStringLiteral("LayerFxClips"), clips, nextId);
        } else if (name.endsWith(QLatin1String("Gradient"))) {
            const GradientData paint = readGradientElement(reader);
            QString out;
            QXmlStreamWriter writer(&out);
            writeGradientElement(writer, QStringLiteral("G"), paint);
        } else {
            readElementsOf(reader);
        }
    }
}

void readDocument(const QByteArray& document)
{
    QXmlStreamReader sections(document);
    readSceneDocumentSections(sections, [](QXmlStreamReader& reader) {
        readElementsOf(reader);
        return true;
    });
    // The element readers on their own, whatever the root is.
    QXmlStreamReader any(document);
    readElementsOf(any);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    std::vector<ProjectContainerEntry> toc;
    if (readProjectContainerToc(buffer, toc)) {
        for (const ProjectContainerEntry& entry : toc)
            readProjectContainerEntry(buffer, entry);
    }
    std::map<QString, QByteArray> assets;
    const QByteArray document = decodeProjectSceneBytes(buffer, &assets);
    isSceneDocument(document);
    readDocument(document);
    if (document != bytes)
        readDocument(bytes);
    return 0;
}
