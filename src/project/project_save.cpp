// The writing side of the project file: the scene document, the container made from it, and
// writing the file whole or not at all. The snapshot is taken on the GUI thread by the Director;
// everything here reads only it, so it runs on the save thread.
#include "project/project_save.h"

#include "color/color_palette_json.h"
#include "project/figures_xml.h"
#include "project/layers_xml.h"
#include "project/motion_bindings_xml.h"
#include "project/project_container.h"
#include "project/prop_keyframes_xml.h"
#include "project/scene_document.h"
#include "project/scene_resources_xml.h"
#include "project/scene_snapshot.h"
#include "project/sound_clips_xml.h"
#include "project/timeline_sections_xml.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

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

// What cannot be replaced by renaming a file over it (a device, a pipe) has no old content to
// keep: it is written in place, every write checked.
bool writeSaveFileInPlace(const QByteArray& bytes, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            if (error)
                *error = file.errorString();
            return false;
        }
        written += n;
    }
    return true;
}

// The "SceneInfo" and "Layers" sections, in that order.
void writeSceneSettingsAndLayers(QXmlStreamWriter& writer, const SceneSnapshot& snapshot,
                                 std::map<QString, QByteArray>* assets)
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
        writeMotionBindingsElement(w, snapshot.motionBindings, snapshot.motionSettings,
                                   libraryItem ? &snapshot.layers : nullptr);
    });
    writeLayersElement(writer, snapshot.layers, writeFrameFigures);
}

} // namespace

bool writeFileWhole(const QByteArray& bytes, const QString& path, QString* error)
{
    const QFileInfo target(
        QFileInfo(path).canonicalFilePath().isEmpty() ? path : QFileInfo(path).canonicalFilePath());
    if (target.exists() && !target.isFile() && !target.isDir())
        return writeSaveFileInPlace(bytes, target.filePath(), error);

    // A temporary file beside the target, renamed over it only when every byte was written; a
    // symbolic link is followed, so the link stays and its target is replaced.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QByteArray serializeSceneXml(const SceneSnapshot& snapshot, std::map<QString, QByteArray>* assets)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(false);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("body"));

    writeSceneSettingsAndLayers(writer, snapshot, assets);
    copyXmlElements(writer, snapshot.stopMotionSectionsXml);
    snapshot.embeddedStamps.writeXml(writer, assets);
    snapshot.embeddedTextures.writeXml(writer, assets);
    if (!snapshot.projectPalette.swatches.isEmpty()) {
        writer.writeTextElement(QStringLiteral("ProjectPalette"),
                                QString::fromUtf8(QJsonDocument(ColorPaletteJson::paletteToJson(
                                                                    snapshot.projectPalette))
                                                      .toJson(QJsonDocument::Compact)));
    }
    snapshot.brushPresets.writeXml(writer);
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
    return document;
}

QByteArray serializeSceneContainer(const SceneSnapshot& snapshot)
{
    std::map<QString, QByteArray> assets;
    const QByteArray document = serializeSceneXml(snapshot, &assets);
    std::vector<ProjectContainerPart> parts;
    parts.push_back({QStringLiteral("scene"), 1, qCompress(document, -1)});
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

QByteArray serializeSceneFile(const SceneSnapshot& snapshot)
{
    const bool container = snapshot.path.endsWith(QLatin1String(".vkproj")) ||
                           snapshot.path.endsWith(QLatin1String(".vklib"));
    return container ? serializeSceneContainer(snapshot) : serializeSceneXml(snapshot, nullptr);
}

void removeStraySaveTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString prefix = target.fileName() + QLatin1Char('.');
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-600);
    const QStringList candidates =
        folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : candidates) {
        // The six characters are drawn from letters of both cases and digits: a word such as
        // "backup" or "before" is a name the user gave, not one of ours.
        const QString suffix = name.mid(prefix.size());
        const bool plain = std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
            return c.isLetterOrNumber() && c.unicode() < 128;
        });
        const bool drawn = std::any_of(suffix.begin(), suffix.end(),
                                       [](QChar c) { return c.isDigit() || c.isUpper(); });
        const QFileInfo entry(folder.filePath(name));
        if (plain && drawn && !entry.isSymLink() && entry.lastModified().toUTC() < stale)
            QFile::remove(entry.filePath());
    }
}
