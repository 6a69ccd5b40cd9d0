// One fuzz target over everything that reads a project file before the scene is built from it:
// the container's table and entries, decoding the document (container, plain or compressed), the
// document's top-level frame, the scene settings, layers, figures, segments, drawing strokes,
// polyfills, property keys with their scene effects and emitters, sound clips, markers and
// thumbnails, motion bindings, brush presets, carried tiles, the whole load of a scene, and the
// shared element readers (gradients, effect stacks, effect-clip lists, morph channels and weights);
// and, through fuzzPaletteFiles, the palette files; then, through fuzzOpenProject, the whole Open
// of the input as a project file and what the opened scene is given. Whatever comes in, the
// program must neither crash nor allocate without bound; what the readers read is written and
// read again.
#include "model/morph_channel.h"
#include "morph/morph_xml.h"
#include "project/brush_presets_xml.h"
#include "project/drawing_strokes_xml.h"
#include "project/figures_xml.h"
#include "project/fx_clips_xml.h"
#include "project/fx_stack_xml.h"
#include "project/gradient_xml.h"
#include "project/layers_xml.h"
#include "project/motion_bindings_xml.h"
#include "project/polyfills_xml.h"
#include "project/project_container.h"
#include "project/prop_keyframes_xml.h"
#include "project/scene_document.h"
#include "project/scene_fx_xml.h"
#include "project/scene_load.h"
#include "project/segments_xml.h"
#include "project/sound_clips_xml.h"
#include "model/frame_thumbnail.h"
#include "project/timeline_sections_xml.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstddef>
#include <cstdint>

void fuzzPaletteFiles(const QByteArray& bytes);
// The application, the Director and a home of the process's own, made at the first input.
void fuzzProjectProcessSetUp();
// Opens the input as a project file, as File > Open does, and prepares its sounds.
void fuzzOpenProject(const QByteArray& bytes);

namespace {

// Sprite sets found in a document are only counted: adopting them would fill the process-wide
// registry with every input.
QString adoptNoSprites(const QString& ref, const QByteArray&)
{
    return ref;
}

// Reads an element with the reader its name asks for, and everything inside others.
void readElementsOf(QXmlStreamReader& reader, const std::map<QString, QByteArray>& assets)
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
        } else if (name.startsWith(QLatin1String("DrawingStroke")) && name.size() > 13 &&
                   name.at(13).isDigit()) {
            DrawingStroke stroke;
            if (readDrawingStrokeElement(reader, stroke)) {
                QString out;
                QXmlStreamWriter writer(&out);
                writeDrawingStrokeElement(writer, stroke, 0);
                QXmlStreamReader again(out);
                DrawingStroke reread;
                if (again.readNextStartElement())
                    readDrawingStrokeElement(again, reread);
            }
        } else if (name.startsWith(QLatin1String("Polyfill")) && name.size() > 8 &&
                   name.at(8).isDigit()) {
            std::vector<PendingPolyfill> pending{readPolyfillElement(reader)};
            Figure figure;
            figure.addSegment(Segment());
            placePendingPolyfills(figure, pending);
            QString out;
            QXmlStreamWriter writer(&out);
            writeFigurePolyfills(writer, figure);
        } else if (name == QLatin1String("PropKeyframes")) {
            PropKeyframeStore store;
            readPropKeyframesElement(reader, store, &assets, adoptNoSprites);
            std::map<QString, QByteArray> saved;
            QString out;
            QXmlStreamWriter writer(&out);
            writePropKeyframesElement(writer, store, &saved, &assets, nullptr);
            QXmlStreamReader again(out);
            PropKeyframeStore reread;
            if (again.readNextStartElement())
                readPropKeyframesElement(again, reread, &saved, adoptNoSprites);
        } else if (name == QLatin1String("MotionBindings")) {
            std::map<int, MotionBinding> bindings;
            MotionCaptureSettings settings;
            readMotionBindingsElement(reader, bindings, settings);
            QString out;
            QXmlStreamWriter writer(&out);
            writeMotionBindingsElement(writer, bindings, settings, nullptr);
            QXmlStreamReader again(out);
            if (again.readNextStartElement())
                readMotionBindingsElement(again, bindings, settings);
        } else if (name == QLatin1String("StrokeBrushPresets")) {
            StrokeBrushPresetStore presets;
            readStrokeBrushPresets(reader, presets);
            QString out;
            QXmlStreamWriter writer(&out);
            writeStrokeBrushPresets(writer, presets);
        } else if (name == QLatin1String("SceneFxStack")) {
            const std::vector<SceneFx> stack =
                readSceneFxStackElement(reader, &assets, adoptNoSprites);
            QString out;
            QXmlStreamWriter writer(&out);
            writeSceneFxStackElement(writer, stack, nullptr, nullptr);
        } else if (name == QLatin1String("SoundClips")) {
            SoundClipStore store;
            readSoundClipsElement(reader, store);
            // No asset map: a document must not make the fuzzer read the files it names.
            QString out;
            QXmlStreamWriter writer(&out);
            writeSoundClipsElement(writer, store, nullptr, &assets);
        } else if (name == QLatin1String("TimelineMarkers")) {
            std::map<int, TimelineMarker> markers;
            readTimelineMarkersElement(reader, markers);
            QString out;
            QXmlStreamWriter writer(&out);
            writeTimelineMarkersElement(writer, markers);
        } else if (name == QLatin1String("Thumbnails")) {
            std::map<int, QImage> thumbnails;
            // Held to what a document of this size may decode, as the scene reader holds it.
            FrameThumbnailDecoder decoder(reader.device() ? reader.device()->size() : 0);
            readThumbnailsElement(reader, thumbnails, &assets, decoder);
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
        } else if (name == QLatin1String("Morphs")) {
            std::vector<MorphChannel> channels;
            MorphXml::readChannels(reader, channels);
            QString out;
            QXmlStreamWriter writer(&out);
            MorphXml::writeChannels(writer, channels);
            QXmlStreamReader again(out);
            std::vector<MorphChannel> reread;
            if (again.readNextStartElement())
                MorphXml::readChannels(again, reread);
        } else if (name == QLatin1String("MorphWeights")) {
            std::map<QString, double> weights;
            MorphXml::readWeights(reader, weights);
            QString out;
            QXmlStreamWriter writer(&out);
            MorphXml::writeWeights(writer, weights);
        } else if (name.endsWith(QLatin1String("Gradient"))) {
            const GradientData paint = readGradientElement(reader);
            QString out;
            QXmlStreamWriter writer(&out);
            writeGradientElement(writer, QStringLiteral("G"), paint);
        } else {
            readElementsOf(reader, assets);
        }
    }
}

void readDocument(const QByteArray& document, const std::map<QString, QByteArray>& assets)
{
    QXmlStreamReader sections(document);
    readSceneDocumentSections(sections, [&assets](QXmlStreamReader& reader) {
        readElementsOf(reader, assets);
        return true;
    });
    // The whole load, as opening a project runs it.
    SceneLoad load;
    QString error;
    readSceneLoad(document, assets, load, &error);
    // The carried tiles it read are written and read again.
    std::map<QString, QByteArray> tileAssets;
    QString tilesXml;
    QXmlStreamWriter tilesWriter(&tilesXml);
    load.embeddedTextures.writeXml(tilesWriter, &tileAssets);
    QXmlStreamReader tilesReader(tilesXml);
    if (tilesReader.readNextStartElement()) {
        ProjectEmbeddedTextures reread;
        reread.readXml(tilesReader, tileAssets);
    }
    // The element readers on their own, whatever the root is, counted as one document.
    const MorphXml::ReadScope morphs;
    QXmlStreamReader any(document);
    readElementsOf(any, assets);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzProjectProcessSetUp();
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Every entry of the table as it stands, until what was read passes what the file may
        // inflate to: a table may name all of the file any number of times.
        std::vector<ProjectContainerEntry> toc;
        if (readProjectContainerToc(buffer, toc)) {
            std::int64_t read = 0;
            for (const ProjectContainerEntry& entry : toc) {
                read += readProjectContainerEntry(buffer, entry).size();
                if (read > maxInflatedProjectBytes(bytes.size()))
                    break;
            }
        }
        std::map<QString, QByteArray> assets;
        const QByteArray document = decodeProjectSceneBytes(buffer, &assets);
        isSceneDocument(document);
        readDocument(document, assets);
        if (document != bytes)
            readDocument(bytes, assets);
    }
    fuzzPaletteFiles(bytes);
    // The assets read above are let go first: Open holds its own.
    fuzzOpenProject(bytes);
    return 0;
}
