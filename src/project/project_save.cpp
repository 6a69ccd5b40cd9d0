// Saving: the snapshot of the scene taken on the GUI thread, the scene document and the container
// made from it, and writing the file whole or not at all.
#include "director/director.h"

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
#include "seams/user_messages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <system_error>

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

// A save killed while writing leaves its temporary file ("<name>.<six letters or digits>")
// beside the project. Those older than a few minutes cannot belong to a save still running, here
// or in another copy of the program, and are removed after the next save of that project.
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

} // namespace

bool Director::writeBytesToFile(const QByteArray& bytes, const QString& path, QString* error)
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

std::vector<QPixmap> Director::buildPreviewReel(const std::map<int, QPixmap>& thumbnailsByFrame)
{
    std::vector<QPixmap> reel;
    const int n = getTotalFrameCount();
    if (n <= 0)
        return reel;
    const int count = n < 10 ? n : 10;
    for (int i = 0; i < count; ++i) {
        const int frame =
            n == 1 ? 0 : static_cast<int>(static_cast<long long>(i) * (n - 1) / (count - 1));
        const auto stored = thumbnailsByFrame.find(frame);
        if (stored != thumbnailsByFrame.end()) {
            reel.push_back(stored->second);
            continue;
        }
        const QPixmap rendered = renderFrameThumbnail(frame);
        reel.push_back(rendered.isNull() ? rendered
                                         : rendered.scaledToHeight(72, Qt::SmoothTransformation));
    }
    return reel;
}

SceneSnapshot Director::buildSceneSnapshot(const std::vector<Layer>& saveLayers,
                                           bool withThumbnails, const QString& path,
                                           bool pruneToUsed,
                                           const std::vector<QPixmap>* previewReel)
{
    SceneSnapshot snapshot;
    if (pruneToUsed) {
        getUsedImages();
        getUsedGroups();
    }
    snapshot.layers = saveLayers;
    snapshot.propertyKeys = sceneKeys;
    snapshot.spriteSets = packSpriteSetsOfKeys(sceneKeys);
    snapshot.soundClips = soundClips;
    snapshot.embeddedAudio = embeddedAudio;
    snapshot.projectPalette = projectPalette;
    snapshot.markers = timelineMarkers;

    // While a clip is edited, the main scene's thumbnails are not the ones on show: none are
    // written then.
    const bool thumbnailsAvailable = !editingClip;
    std::map<int, QPixmap> sceneThumbnails;
    if (thumbnailsAvailable)
        sceneThumbnails = thumbnails;
    for (const auto& [frame, pixmap] : sceneThumbnails)
        snapshot.thumbnails[frame] = pixmap.toImage();

    const auto current = sceneThumbnails.find(currentFrame);
    if (current != sceneThumbnails.end())
        snapshot.cover = current->second.toImage();
    else if (!sceneThumbnails.empty())
        snapshot.cover = sceneThumbnails.begin()->second.toImage();

    if (withThumbnails) {
        std::vector<QPixmap> reel;
        if (previewReel)
            reel = *previewReel;
        else if (thumbnailsAvailable)
            reel = buildPreviewReel(sceneThumbnails);
        for (const QPixmap& pixmap : reel)
            snapshot.previewReel.push_back(pixmap.toImage());
    }

    snapshot.imageGroups = usedImageGroups;
    snapshot.images = usedImages;
    snapshot.groups = usedGroups;
    snapshot.characters = characters;
    snapshot.frameRate = fps;
    if (viewer) {
        snapshot.width = viewer->sceneWidth();
        snapshot.height = viewer->sceneHeight();
    }
    snapshot.canvasBounds = physicsCanvasBounds;
    snapshot.gravityAngle = physicsGravityAngleDeg;
    snapshot.gravityStrength = physicsGravityStrength;
    snapshot.explosions = physicsExplosions;
    snapshot.windAngle = sceneWindAngle;
    snapshot.windStrength = sceneWindStrength;
    snapshot.windTurbulence = sceneWindTurbulence;
    snapshot.brushPresets = strokeBrushPresets;
    // The stamps in use are gathered afresh from what is saved, so that the file carries the
    // tips its strokes need wherever it is opened.
    embeddedStamps.syncForSnapshot(snapshot.layers, snapshot.brushPresets, snapshot.groups,
                                   userStampRegistry);
    snapshot.embeddedStamps = embeddedStamps;
    // Likewise the user tiles the fills use, so that they look the same wherever it is opened.
    embeddedTextures.syncForSnapshot(snapshot.layers, snapshot.groups, userTileTextureRegistry);
    snapshot.embeddedTextures = embeddedTextures;
    snapshot.withThumbnails = withThumbnails;
    snapshot.path = path.isEmpty() ? getFilePath() : path;
    snapshot.motionSettings = motionSettings;
    snapshot.motionBindings =
        snapshot.path.endsWith(QLatin1String(".vklib")) && libraryItemBindingsInUse
            ? libraryItemBindings
            : motionBindings;

    // The stop-motion sections read live capture and camera objects: they are written here, on
    // the GUI thread, and the save thread only copies them.
    QByteArray stopMotion;
    {
        QXmlStreamWriter writer(&stopMotion);
        // Motion paths are always written; the timing paths arrive with the stop-motion host.
        writer.writeEmptyElement(QStringLiteral("Drawings"));
    }
    snapshot.stopMotionSectionsXml = stopMotion;
    return snapshot;
}

QByteArray Director::serializeSceneXml(const SceneSnapshot& snapshot,
                                       std::map<QString, QByteArray>* assets)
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

QByteArray Director::serializeSceneContainer(const SceneSnapshot& snapshot)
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

bool Director::saveXml(const std::vector<Layer>& saveLayers, bool withThumbnails, QString path,
                       bool pruneToUsed, const std::vector<QPixmap>* previewReel, QString* error)
{
    const SceneSnapshot snapshot =
        buildSceneSnapshot(saveLayers, withThumbnails, path, pruneToUsed, previewReel);
    const bool container = snapshot.path.endsWith(QLatin1String(".vkproj")) ||
                           snapshot.path.endsWith(QLatin1String(".vklib"));
    const QByteArray bytes =
        container ? serializeSceneContainer(snapshot) : serializeSceneXml(snapshot, nullptr);
    return writeBytesToFile(bytes, snapshot.path, error);
}

void Director::joinSaveThread()
{
    if (saveThread.joinable())
        saveThread.join();
}

void Director::saveSceneAsync(const QString& path, bool withPreviewReel, bool userSave)
{
    // Saves never overlap: one still writing finishes first.
    joinSaveThread();
    if (morphShapeEditKey >= 0)
        commitMorphShapeEdit();
    if (characterWorkspaceActive && activeCharacterPart >= 0)
        packActiveCharacterPart(true, false);
    else if (editingClip)
        packEditedMovieClip(false);

    SceneSaveJob job;
    job.director = this;
    job.snapshot = std::make_shared<SceneSnapshot>(
        buildSceneSnapshot(mainLayers(), withPreviewReel, path, true, nullptr));
    job.generation = saveGeneration.fetch_add(1) + 1;
    job.userSave = userSave;
    saveRunning.exchange(true);
    if (userSave)
        userSavePending.exchange(true);
    try {
        saveThread = std::thread(&Director::runSceneSaveThread, std::move(job));
    } catch (const std::system_error& failure) {
        // Without a thread nothing is written: the flags go back so that no wait or later save
        // blocks on them, and a user save reports the failure as any failed write.
        qWarning().noquote() << "[save] no save thread:" << failure.what();
        SceneSaveCompletion completion;
        completion.director = this;
        completion.generation = saveGeneration.load();
        completion.path = path;
        completion.userSave = userSave;
        completion.error = QString::fromLocal8Bit(failure.what());
        onSceneSaveFinished(std::move(completion));
    }
}

void Director::runSceneSaveThread(SceneSaveJob job)
{
    SceneSaveCompletion completion;
    completion.director = job.director;
    completion.generation = job.generation;
    completion.userSave = job.userSave;
    completion.path = job.snapshot->path;
    const bool container = completion.path.endsWith(QLatin1String(".vkproj")) ||
                           completion.path.endsWith(QLatin1String(".vklib"));
    const QByteArray bytes = container ? serializeSceneContainer(*job.snapshot)
                                       : serializeSceneXml(*job.snapshot, nullptr);
    completion.success = writeBytesToFile(bytes, completion.path, &completion.error);
    completion.snapshot = std::move(job.snapshot);
    // The snapshot holds pictures of the GUI thread: it is released there, in the completion.
    // Should the application be gone before the call runs, the call and the snapshot are
    // dropped with the event.
    Director* director = completion.director;
    QMetaObject::invokeMethod(
        director,
        [director, completion]() mutable { director->onSceneSaveFinished(std::move(completion)); },
        Qt::QueuedConnection);
}

void Director::onSceneSaveFinished(SceneSaveCompletion completion)
{
    completion.snapshot.reset();
    if (completion.generation != saveGeneration.load()) {
        // A newer save started since: only the wait of this user save is released.
        if (completion.userSave)
            userSavePending.exchange(false);
        return;
    }
    saveRunning.exchange(false);
    if (!completion.userSave) {
        if (!completion.success)
            qWarning().noquote() << "[backup] not written:" << completion.path << completion.error;
        return;
    }
    lastUserSaveSucceeded.exchange(completion.success);
    if (completion.success) {
        removeStraySaveTemporaries(completion.path);
        sceneModified = false;
        recoveredFromBackup = false;
        addRecentFile(completion.path);
        emit updateTitle();
        emit transientStatusMessage(tr("Saved %1").arg(QFileInfo(completion.path).fileName()),
                                    4000);
    } else {
        installedUserMessages().showWarning(
            mainWindow ? mainWindow->dialogParent() : nullptr, tr("Save Failed"),
            tr("Could not write the project file:\n%1").arg(completion.path));
    }
    userSavePending.exchange(false);
}

bool Director::waitForUserSaveToComplete()
{
    while (userSavePending.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return lastUserSaveSucceeded.load();
}
