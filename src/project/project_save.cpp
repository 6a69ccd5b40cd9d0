// The writing side of the project file: the scene document and the container made from it
// (writing the file whole or not at all is in save_file_whole.cpp). The snapshot is taken on the
// GUI thread by the Director; everything here reads only it, so it runs on the save thread.
#include "project/project_save.h"

#include "color/color_palette_json.h"
#include "project/brush_presets_xml.h"
#include "project/figures_xml.h"
#include "project/layers_xml.h"
#include "project/motion_bindings_xml.h"
#include "project/parallel_save.h"
#include "project/project_container.h"
#include "project/prop_keyframes_xml.h"
#include "project/scene_document.h"
#include "project/scene_resources_xml.h"
#include "project/scene_snapshot.h"
#include "project/sound_clips_xml.h"
#include "project/timeline_sections_xml.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QThread>
#include <QXmlStreamWriter>

namespace {

QString saveText(const char* text)
{
    return QCoreApplication::translate("ProjectSave", text);
}

QByteArray snapshotPngBytes(const QImage& image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The "SceneInfo" and "Layers" sections, in that order. With more than one writer thread the
// keys' figures are written ahead in parallel.
void writeSceneSettingsAndLayers(QXmlStreamWriter& writer, const SceneSnapshot& snapshot,
                                 std::map<QString, QByteArray>* assets, int writerThreads)
{
    (void)assets; // no writer of these sections stores an asset yet
    // The save side tells a library item by its exact extension, as it decides the container.
    const bool libraryItem = snapshot.path.endsWith(QLatin1String(".vklib"));
    SceneInfoSettings settings;
    settings.frameRate = snapshot.frameRate;
    settings.width = snapshot.width;
    settings.height = snapshot.height;
    settings.canvasBounds = snapshot.canvasBounds;
    settings.gravityAngle = snapshot.gravityAngle;
    settings.gravityStrength = snapshot.gravityStrength;
    settings.windAngle = snapshot.windAngle;
    settings.windStrength = snapshot.windStrength;
    settings.windTurbulence = snapshot.windTurbulence;
    settings.explosions = snapshot.explosions;
    writeSceneInfoElement(writer, settings, [&snapshot, libraryItem](QXmlStreamWriter& w) {
        // The eyes of effect clips are saved as the person left them: the repair of the trimmed
        // clips an older version switched off is for files without this mark.
        w.writeTextElement(QStringLiteral("FxClipEyesAsSaved"), QStringLiteral("true"));
        writeMotionBindingsElement(w, snapshot.motionBindings, snapshot.motionSettings,
                                   libraryItem ? &snapshot.layers : nullptr);
    });
    if (writerThreads == 1) {
        writeLayersElement(writer, snapshot.layers, writeFrameFigures);
        return;
    }
    PrewrittenFrameFigures figures(snapshot.layers, writerThreads);
    // The document grows by the keys' bytes at once rather than by doubling as they come.
    if (auto* buffer = qobject_cast<QBuffer*>(writer.device()))
        buffer->buffer().reserve(buffer->size() + figures.pendingBytes() + (1 << 20));
    writeLayersElement(writer, snapshot.layers, [&figures](QXmlStreamWriter& w, const Frame& f) {
        figures.writeFigures(w, f);
    });
}

} // namespace

QByteArray serializeSceneXml(const SceneSnapshot& snapshot, std::map<QString, QByteArray>* assets,
                             QString* error, int writerThreads)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(false);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("body"));

    writeSceneSettingsAndLayers(writer, snapshot, assets, writerThreads);
    // The stop-motion sections were written on the GUI thread; a piece that does not copy whole
    // would leave them out of the file, so the save fails instead.
    if (!copyXmlElements(writer, snapshot.stopMotionSectionsXml)) {
        if (error)
            *error = saveText(QT_TRANSLATE_NOOP(
                "ProjectSave", "The stop-motion and motion-path sections could not be written."));
        return QByteArray();
    }
    snapshot.embeddedStamps.writeXml(writer, assets);
    snapshot.embeddedTextures.writeXml(writer, assets);
    if (!snapshot.projectPalette.swatches.isEmpty()) {
        writer.writeTextElement(QStringLiteral("ProjectPalette"),
                                QString::fromUtf8(QJsonDocument(ColorPaletteJson::paletteToJson(
                                                                    snapshot.projectPalette))
                                                      .toJson(QJsonDocument::Compact)));
    }
    writeStrokeBrushPresets(writer, snapshot.brushPresets);
    writePropKeyframesElement(writer, snapshot.propertyKeys, assets, &snapshot.embeddedAudio,
                              &snapshot.spriteSets);
    writeSoundClipsElement(writer, snapshot.soundClips, assets, &snapshot.embeddedAudio);
    writeTimelineMarkersElement(writer, snapshot.markers);
    writeThumbnailsElement(writer, snapshot.thumbnails, snapshot.withThumbnails, assets);
    writeImageGroupsElement(writer, snapshot.imageGroups);
    writeImagesElement(writer, snapshot.images, assets);
    writeGroupsElement(writer, snapshot.groups, writeFrameFigures);
    writeCharactersElement(writer, snapshot.characters);

    writer.writeEndElement();
    writer.writeEndDocument();
    buffer.close();
    if (writer.hasError()) {
        if (error)
            *error = saveText(
                QT_TRANSLATE_NOOP("ProjectSave", "The scene document could not be written."));
        return QByteArray();
    }
    return document;
}

QByteArray serializeSceneContainer(const SceneSnapshot& snapshot, QString* error)
{
    // References are written from the snapshot's copy, never from registries that the GUI thread
    // may be changing meanwhile.
    const ScopedBrushTextureRefTable refs(snapshot.brushTextureRefs ? &*snapshot.brushTextureRefs
                                                                    : nullptr);
    std::map<QString, QByteArray> assets;
    const QByteArray document = serializeSceneXml(snapshot, &assets, error);
    if (document.isEmpty())
        return QByteArray();
    const QByteArray packed = compressSceneDocument(document);
    // The reader inflates no more than the file's size allows (see project_container.h): a
    // document past that would be saved but never open again, so it is refused here, before the
    // old file is touched.
    if (static_cast<std::int64_t>(document.size()) > maxInflatedProjectBytes(packed.size())) {
        if (error) {
            *error =
                saveText(QT_TRANSLATE_NOOP(
                             "ProjectSave",
                             "The scene is too large to be saved: its document of %1 MB is more "
                             "than a project file can hold."))
                    .arg(document.size() / (1024 * 1024));
        }
        return QByteArray();
    }
    std::vector<ProjectContainerPart> parts;
    parts.push_back({QStringLiteral("scene"), 1, packed});
    const QByteArray cover = snapshotPngBytes(snapshot.cover);
    if (!cover.isEmpty())
        parts.push_back({QStringLiteral("cover"), 0, cover});
    for (size_t i = 0; i < snapshot.previewReel.size(); ++i) {
        const QByteArray png = snapshotPngBytes(snapshot.previewReel[i]);
        if (!png.isEmpty())
            parts.push_back({QStringLiteral("previewReel/%1").arg(i), 0, png});
    }
    for (const auto& [key, bytes] : assets)
        parts.push_back({QStringLiteral("asset/") + key, 0, bytes});
    return writeProjectContainer(parts);
}

bool saveSceneSnapshot(const SceneSnapshot& snapshot, QString* error)
{
    // Whatever the file is called, it is a container: that is what opening reads.
    const QByteArray bytes = serializeSceneContainer(snapshot, error);
    if (bytes.isEmpty() || !writeFileWhole(bytes, snapshot.path, error))
        return false;
    removeStraySaveTemporaries(snapshot.path);
    return true;
}

std::shared_ptr<SceneSnapshot> shareSnapshotWithSaveThread(SceneSnapshot&& snapshot)
{
    return std::shared_ptr<SceneSnapshot>(
        new SceneSnapshot(std::move(snapshot)), [](SceneSnapshot* held) {
            QCoreApplication* application = QCoreApplication::instance();
            if (!application || QThread::currentThread() == application->thread()) {
                delete held;
                return;
            }
            QMetaObject::invokeMethod(
                application, [held] { delete held; }, Qt::QueuedConnection);
        });
}
