#include "project/scene_load.h"

#include "color/color_palette_files.h"
#include "color/color_palette_json.h"
#include "face/mouth_setup_xml.h"
#include "model/clip_cycles.h"
#include "model/frame_thumbnail.h"
#include "particles/particle_sprites.h"
#include "project/brush_presets_xml.h"
#include "project/carried_stamp_refs.h"
#include "project/figures_xml.h"
#include "project/legacy_frames_xml.h"
#include "project/motion_bindings_xml.h"
#include "project/prop_keyframes_xml.h"
#include "project/scene_document.h"
#include "project/scene_figure_chunks.h"
#include "project/scene_resources_xml.h"
#include "project/sound_clips_xml.h"
#include "project/timeline_sections_xml.h"
#include "textures/project_embedded_assets.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

SceneLoad::SceneLoad() noexcept = default;
SceneLoad::SceneLoad(const SceneLoad& other) = default;
SceneLoad::SceneLoad(SceneLoad&& other) noexcept = default;
SceneLoad& SceneLoad::operator=(const SceneLoad& other) = default;
SceneLoad& SceneLoad::operator=(SceneLoad&& other) noexcept = default;
SceneLoad::~SceneLoad() = default;

namespace {

QString sceneLoadTr(const char* text)
{
    return QCoreApplication::translate("SceneLoad", text);
}

// False, building nothing, when the palette holds more swatches than a palette file may: each
// swatch becomes a button of the palette panel, and a project opened without the palette it
// carries would save over it without it.
bool readProjectPaletteSection(QXmlStreamReader& reader, SceneLoad& load)
{
    const QByteArray json = reader.readElementText(QXmlStreamReader::SkipChildElements).toUtf8();
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return true;
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("swatches")).toArray().size() > ColorPaletteFiles::kMaxSwatches)
        return false;
    load.projectPalette = ColorPaletteJson::paletteFromJson(object);
    load.hasProjectPalette = true;
    return true;
}

// Every sound that a clip or an older sound key names by asset key, and every WAV asset, is kept
// as embedded audio: a sound left out here would be missing from the next save.
void gatherEmbeddedAudio(const std::map<QString, QByteArray>& assets, SceneLoad& load)
{
    const auto keep = [&](const QString& path) {
        if (!isEmbeddedSoundRef(path))
            return;
        const QString key = embeddedSoundHash(path);
        const auto found = assets.find(key);
        if (found != assets.end())
            load.embeddedAudio[key] = found->second;
    };
    for (const SoundClip& clip : load.soundClips.clips)
        keep(clip.keyframe.path);
    for (const auto& [frame, sound] : load.propertyKeys.soundKeys)
        keep(sound.path);
    for (const auto& [key, bytes] : assets) {
        if (bytes.startsWith("RIFF"))
            load.embeddedAudio[key] = bytes;
    }
}

// The element the reader stands on, with everything inside it, as a document of its own; the
// reader ends on its end tag.
QByteArray copyCurrentElement(QXmlStreamReader& reader)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    int depth = 0;
    do {
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
        writer.writeCurrentToken(reader);
    } while (depth > 0 && !reader.atEnd() && (reader.readNext(), !reader.hasError()));
    return bytes;
}

// The stamps the document carries, read before its figures, which come first in the document:
// a figure's or stroke's brush of a carried stamp keeps the file's number (see
// carried_stamp_refs.h). The tag is searched for rather than the document parsed twice: outside
// comments and character data sections, which saving never writes, "<" only opens markup. The
// reader of the whole document reads the element again where it stands.
void readCarriedStampsAhead(const QByteArray& document, const std::map<QString, QByteArray>& assets,
                            ProjectEmbeddedStamps& stamps)
{
    static constexpr QByteArrayView tag("<EmbeddedStamps");
    for (qsizetype at = document.indexOf(tag); at >= 0; at = document.indexOf(tag, at + 1)) {
        const qsizetype after = at + tag.size();
        const char next = after < document.size() ? document.at(after) : '\0';
        if (next != '>' && next != '/' && next != ' ' && next != '\t' && next != '\n' &&
            next != '\r')
            continue;
        QXmlStreamReader reader(
            QByteArray::fromRawData(document.constData() + at, document.size() - at));
        if (reader.readNextStartElement())
            stamps.readXml(reader, assets);
        return;
    }
}

} // namespace

bool isLibraryItemPath(const QString& path)
{
    return path.endsWith(QLatin1String(".vklib"), Qt::CaseInsensitive);
}

bool readSceneLoad(const QByteArray& document, const std::map<QString, QByteArray>& assets,
                   SceneLoad& load, QString* error, const SceneLoadOptions& options)
{
    load = SceneLoad();
    load.layers.reset();
    load.libraryItem = options.libraryItem;
    load.motionSettings = options.motionSettings;
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (document.isEmpty())
        return fail(sceneLoadTr(QT_TRANSLATE_NOOP(
            "SceneLoad", "The file is not a Vellumkin project, or it is damaged.")));

    // Sprite sets are gathered under the reference the registry will give them, so that the keys
    // are right once the scene is installed, and nothing is registered for a load that fails. A
    // set of the user's that still holds what the file carried keeps its own reference, so the
    // emitter goes on following the user's library and saving again writes the same file. Every
    // emitter may name one stored sheet: each distinct one is looked at once.
    ParticleSpriteAdoption adoption;
    const SpriteAdopter adoptSprites = [&load, &adoption](const QString& own,
                                                          const QByteArray& bytes) {
        const QString ref = adoption.adoptedRef(own, bytes);
        if (!ref.isEmpty() && !bytes.isEmpty())
            load.spriteSets[ref] = bytes;
        return ref;
    };
    // The figures of the keys, nearly the whole of a large document, are read side by side
    // first; the rest of the document is then read in one pass and takes each figure at its
    // place.
    const auto report = [&options](int permille) {
        if (options.progress)
            options.progress->store(permille, std::memory_order_relaxed);
    };
    readCarriedStampsAhead(document, assets, load.embeddedStamps);
    const ScopedCarriedStamps carried(&load.embeddedStamps);
    SceneFigureChunks chunks;
    bool cut = cutSceneFigureChunks(document, chunks);
    if (cut) {
        const std::size_t total = chunks.chunks.size();
        const bool whole = readSceneFigureChunks(
            document, chunks, options.threads,
            [&report, total](std::size_t read) { report(int(read * 900 / total)); },
            options.cancel);
        if (!whole) {
            load.cancelled = true;
            return false;
        }
        // A figure that did not read whole may have been cut out wrongly, or is damaged: the
        // document is then read in one pass, which names the break as it always did.
        for (const SceneFigureChunks::Chunk& chunk : chunks.chunks) {
            if (!chunk.error.isEmpty()) {
                cut = false;
                break;
            }
        }
    }
    const FigureElementReader readFigure = [&](QXmlStreamReader& reader, Frame& frame) {
        if (cut) {
            const QStringView index =
                reader.attributes().value(QLatin1String(kSceneFigureChunkAttribute));
            if (!index.isNull()) {
                bool ok = false;
                const qulonglong i = index.toULongLong(&ok);
                reader.skipCurrentElement();
                if (!ok || i >= chunks.chunks.size())
                    return;
                SceneFigureChunks::Chunk& chunk = chunks.chunks[std::size_t(i)];
                load.lastFigureId = std::max(load.lastFigureId, chunk.lastFigureId);
                frame.figures.push_back(std::move(chunk.figure));
                return;
            }
        }
        appendFigureElement(reader, frame, &load.lastFigureId);
    };

    QString carriedTooLarge;
    QXmlStreamReader reader(cut ? chunks.outline : document);
    bool layersRead = false;
    MouthRoleAllowance mouthRoles;
    bool paletteTooLarge = false;
    qint64 storedBytes = document.size();
    for (const auto& [key, bytes] : assets)
        storedBytes += bytes.size();
    FrameThumbnailDecoder thumbnailDecoder(storedBytes);
    const bool isScene = readSceneDocumentSections(reader, [&](QXmlStreamReader& r) {
        const QStringView name = r.name();
        if (name == QLatin1String("SceneInfo")) {
            readSceneInfoElement(r, load.info, [&load](QXmlStreamReader& child) {
                if (child.name() == QLatin1String("FxClipEyesAsSaved")) {
                    load.fxClipEyesAsSaved =
                        child.readElementText(QXmlStreamReader::SkipChildElements) ==
                        QLatin1String("true");
                    return true;
                }
                if (child.name() != QLatin1String("MotionBindings"))
                    return false;
                // A library item's bindings are kept apart and leave the motion settings alone.
                if (load.libraryItem) {
                    MotionCaptureSettings ignored = load.motionSettings;
                    readMotionBindingsElement(child, load.libraryItemBindings, ignored);
                } else {
                    readMotionBindingsElement(child, load.motionBindings, load.motionSettings);
                }
                return true;
            });
        } else if (name == QLatin1String("Layers")) {
            // Layers start from nothing once the document has its own.
            if (!layersRead)
                load.layers.layers.clear();
            layersRead = true;
            readLayersElement(r, load.layers, readFigure);
        } else if (name == QLatin1String("Frames")) {
            LegacyFramesTarget target;
            target.layers = &load.layers;
            target.settings = &load.info;
            target.thumbnails = &load.thumbnails;
            target.markers = &load.markers;
            target.assets = &assets;
            target.thumbnailDecoder = &thumbnailDecoder;
            readLegacyFramesElement(r, target, readFigure);
        } else if (name == QLatin1String("ProjectPalette")) {
            if (!readProjectPaletteSection(r, load))
                paletteTooLarge = true;
        } else if (name == QLatin1String("EmbeddedStamps")) {
            load.embeddedStamps.readXml(r, assets, &carriedTooLarge);
        } else if (name == QLatin1String("EmbeddedTextures")) {
            load.embeddedTextures.readXml(r, assets, &carriedTooLarge);
        } else if (name == QLatin1String("StrokeBrushPresets")) {
            readStrokeBrushPresets(r, load.brushPresets, &load.embeddedStamps);
        } else if (name == QLatin1String("PropKeyframes")) {
            readPropKeyframesElement(r, load.propertyKeys, &assets, adoptSprites);
        } else if (name == QLatin1String("SoundClips")) {
            readSoundClipsElement(r, load.soundClips);
        } else if (name == QLatin1String("TimelineMarkers")) {
            readTimelineMarkersElement(r, load.markers);
        } else if (name == QLatin1String("Thumbnails")) {
            readThumbnailsElement(r, load.thumbnails, &assets, thumbnailDecoder);
        } else if (name == QLatin1String("ImageGroups")) {
            readImageGroupsElement(r, load.imageGroups, &mouthRoles);
        } else if (name == QLatin1String("Images")) {
            readImagesElement(r, load.images, &assets, &load.missingImageAssets);
        } else if (name == QLatin1String("Groups")) {
            readGroupsElement(r, load.groups, readFigure, &load.info, &mouthRoles);
        } else if (name == QLatin1String("Characters")) {
            readCharactersElement(r, load.characters);
        } else if (name == QLatin1String("StopMotionCaptures")) {
            load.stopMotionCapturesXml = copyCurrentElement(r);
        } else if (name == QLatin1String("Drawings")) {
            load.motionPathsXml = copyCurrentElement(r);
        } else if (name == QLatin1String("CameraInfo")) {
            load.cameraInfoXml = copyCurrentElement(r);
        } else if (name == QLatin1String("StopMotionOptions")) {
            load.stopMotionOptionsXml = copyCurrentElement(r);
        } else {
            return false;
        }
        return true;
    });
    if (!isScene) {
        if (reader.hasError())
            return fail(
                sceneLoadTr(QT_TRANSLATE_NOOP("SceneLoad", "The project file is damaged: %1"))
                    .arg(reader.errorString()));
        return fail(sceneLoadTr(QT_TRANSLATE_NOOP(
            "SceneLoad", "The file is not a Vellumkin project, or it is damaged.")));
    }
    if (reader.hasError()) {
        return fail(
            sceneLoadTr(QT_TRANSLATE_NOOP("SceneLoad", "The project file is damaged (line %1): %2"))
                .arg(reader.lineNumber())
                .arg(reader.errorString()));
    }
    if (paletteTooLarge) {
        return fail(
            sceneLoadTr(
                QT_TRANSLATE_NOOP("SceneLoad", "The project palette holds more than %1 swatches."))
                .arg(ColorPaletteFiles::kMaxSwatches));
    }
    if (!carriedTooLarge.isEmpty())
        return fail(carriedTooLarge);
    // The pictures decoded at open, inline and stored alike, are held to what carried pictures
    // may cost for a file of this size: a few kilobytes of picture may state millions of pixels.
    // The PNGs held until they are shown are held to what any PNG of four bytes a pixel can
    // inflate to from the file's bytes (deflate packs at most about 1032 to one), which only
    // pictures of fewer bits a pixel, widened when decoded, pass.
    constexpr qint64 kMaxDeflateRatio = 1032;
    qint64 heldPictureBytes = 0;
    const qint64 openedPictureBytes =
        Image::embeddedPicturesDecodeBytes(load.images, &heldPictureBytes);
    const qint64 pictureBytes = openedPictureBytes + heldPictureBytes;
    if (openedPictureBytes > carriedPictureBudget(storedBytes) ||
        pictureBytes > std::max(carriedPictureBudget(storedBytes), storedBytes * kMaxDeflateRatio))
        return fail(sceneLoadTr(QT_TRANSLATE_NOOP("SceneLoad",
                                                  "The project's pictures are too large to open "
                                                  "(%1 MB)."))
                        .arg(pictureBytes / (1024 * 1024)));
    if (options.requireFirstKey &&
        (load.layers.layers.empty() || load.layers.layers.front().frames.empty()))
        return fail(sceneLoadTr(QT_TRANSLATE_NOOP(
            "SceneLoad", "The file is not a Vellumkin project, or it is damaged.")));
    if (load.layers.layers.empty())
        load.layers.reset();

    // A clip that contains itself could never be drawn: the references closing a ring go.
    load.cutClipReferences = cutClipCycles(load.groups);
    gatherEmbeddedAudio(assets, load);
    // Older files keep their sounds as sound keys; a file with sound clips has no use for them.
    if (load.soundClips.empty() && !load.propertyKeys.soundKeys.empty())
        load.soundClips.promoteFromMap(load.propertyKeys.soundKeys);
    load.propertyKeys.soundKeys.clear();
    report(1000);
    return true;
}
