// Opening and saving projects: the load into a staging copy, the hand-over to the open scene, and
// Save and Save As.
#include "director/director.h"

#include "director/commands.h"
#include "director/undo.h"
#include "drawing/drawing_spine.h"
#include "drawing/stroke_id_migration.h"
#include "geometry/utilities.h"
#include "particles/particle_sprites.h"
#include "project/scene_load.h"
#include "seams/user_messages.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_host.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

namespace {

// Opens and saves project files. openProject settles playback and unsaved work, loads the file
// into a separate SceneLoad and, only if that succeeds, has installLoadedScene move it into the
// open scene. Save and Save As settle on a path and meet in saveProjectTo, the one place here that
// writes. filePath, sceneModified and recoveredFromBackup carry the project's identity between
// these steps and decide when the user is asked.
const QString kProjectFilter = QStringLiteral("Project Files (*.vkproj)");

QString projectDialogFolder(const QString& lastSaveFolder)
{
    // The remembered folder may have been removed since, so it is used only while it exists;
    // otherwise the desktop is offered.
    if (!lastSaveFolder.isEmpty() && QFileInfo(lastSaveFolder).isDir())
        return lastSaveFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// Both an empty path and the exact word count as having no file. pathOpenedFromBackup can return
// that word, so such a project asks for a place when saved.
bool isUntitledPath(const QString& path)
{
    return path.isEmpty() || path == QLatin1String("Untitled");
}

} // namespace

// Fills load and leaves the open scene's layers alone. On failure it returns false, and load must
// not be installed.
bool Director::loadXml(const QString& path, SceneLoad& load, QString* error)
{
    // Starts from an empty load, so that nothing of an earlier read is mixed in.
    load = SceneLoad();
    load.layers.reset();
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = tr("The project file does not exist: %1").arg(path);
        return false;
    }
    // The assets are reachable by key while the document is read, and only then.
    loadingAssets.clear();
    const QByteArray document = decodeProjectSceneXml(path, &loadingAssets);
    const bool read = readSceneLoad(document, loadingAssets, load, error);
    // Cleared before the result is checked, so a failed read does not keep the assets in memory
    // either.
    loadingAssets.clear();
    if (!read)
        return false;
    // Ink of older files is brought into each bone's own space once the figures are whole.
    for (Layer& layer : load.layers.layers) {
        for (auto& [frameNumber, frame] : layer.frames) {
            for (Figure& figure : frame.figures)
                migrateFigureDrawingInkToLocal(figure, utilities);
        }
    }
    return true;
}

// Takes over a load that was read successfully; there is no way back from here. Much of it is
// moved out, so load must not be used again afterwards.
void Director::installLoadedScene(SceneLoad& load)
{
    invalidateFinalFrameCache();
    playhead = 0;
    // Only the layer list is moved out. The rest of load.layers is still needed and is applied to
    // the installed layers below.
    layers = std::move(load.layers.layers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        migrateLayerDrawingStrokeIds(layers[i]);
        // Names count from 1, so the unnamed layer at index 0 becomes Layer 1.
        if (layers[i].name.isEmpty())
            layers[i].name = tr("Layer %1").arg(i + 1);
    }
    load.layers.applyTo(layers);
    if (utilities && load.lastFigureId > 0)
        utilities->setUsedFigureId(load.lastFigureId);

    sceneKeys = std::move(load.propertyKeys);
    soundClips = std::move(load.soundClips);
    embeddedAudio = std::move(load.embeddedAudio);
    // Cleared before the loop, or the sets just adopted from this project would be dropped too.
    ParticleSprites::clearProjectSets();
    for (const auto& [ref, bytes] : load.spriteSets)
        ParticleSprites::adoptEmbedded(ref, bytes);
    // Without a palette of its own the project gets the default one, not the palette of the
    // project open before.
    if (load.hasProjectPalette)
        projectPalette = load.projectPalette;
    else
        resetProjectPalette();
    emit projectPaletteChanged();

    timelineMarkers = std::move(load.markers);
    // Thumbnails stored in the file are reused; those missing on the active layer are made further
    // down.
    thumbnails.clear();
    for (const auto& [frame, image] : load.thumbnails)
        thumbnails[frame] = QPixmap::fromImage(image);
    // Images, clips and characters are not carried by the documents this build reads yet.
    images.clear();
    imageGroups.clear();
    groups.clear();
    characters.clear();
    activeCharacterId = -1;
    activeCharacterPart = -1;
    strokeBrushPresets.clear();

    fps = load.info.frameRate;
    StopMotionHost::instance().setFrameRate(fps);
    // Assigned directly, because the setters would mark the scene as changed and repaint it while
    // it is half installed.
    physicsCanvasBounds = load.info.canvasBounds;
    physicsGravityAngleDeg = load.info.gravityAngle;
    physicsGravityStrength = load.info.gravityStrength;
    physicsExplosions = load.info.explosions;
    nextPhysicsExplosionId = load.info.nextExplosionId;
    // The simulation window is not taken from the file; each opened project starts with the entire
    // scene.
    physicsEntireScene = true;
    if (viewer)
        viewer->setSceneSize(load.info.width, load.info.height);
    ensureDefaultPropKeyframe();
    ensureAllContentLayersOriginKeyframe();
    if (viewer) {
        viewer->updateImageSize();
        viewer->invalidateOnions();
    }
    emit updateFps(fps);

    // The second layer is the one drawn on when it shows; otherwise the first that shows.
    activeLayer = 0;
    // With layers hidden, shown, shown this gives index 1; with shown, hidden, shown it gives 0.
    // If none shows, index 0 stays.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].visible) {
            activeLayer = static_cast<int>(i);
            break;
        }
    }
    if (layers.size() >= 2 && layers[1].visible)
        activeLayer = 1;
    for (int layerIndex = 0; layerIndex < static_cast<int>(layers.size()); ++layerIndex) {
        for (auto& [frameNumber, frame] : layers[static_cast<std::size_t>(layerIndex)].frames) {
            for (const Figure& figure : frame.figures)
                buildRenderItems(frame, layerIndex, figure.id, false);
        }
    }
    updateLayerActions();
    Commands& commands = Commands::instance();
    for (int i = 0; i < 3; ++i) {
        if (QAction* action = commands.getActionById(QStringLiteral("layer%1").arg(i)))
            action->setChecked(activeLayer == i);
    }

    // These ids and indices belong to the scene that was just replaced.
    selectedFigures.clear();
    selectedSegments.clear();
    selectedSegment = -1;
    selectedPolyfill = -1;
    // The project opens on its last frame. With 40 frames that is index 39, and an empty count
    // gives 0 instead of -1.
    const int last = std::max(0, getFrameCount() - 1);
    selectedFrames.assign(1, last);
    setCurrentFrame(last, false);
    if (frameViewer)
        frameViewer->updateSize();
    // Only the active layer is filled in, and only where the file had no usable image.
    for (auto& [frameNumber, frame] : layers[static_cast<std::size_t>(activeLayer)].frames) {
        const auto stored = thumbnails.find(frameNumber);
        if (stored == thumbnails.end() || stored->second.isNull())
            updateThumbnail(frameNumber);
    }

    // Old undo entries describe the previous scene and would write its frames into this one.
    Undo::instance().clearAll();
    checkHasMarkers();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    // The frame viewer takes a position in the sequence of keys, not a frame number, hence the
    // conversion.
    if (frameViewer)
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, playhead));
    if (mainWindow) {
        // The workspace mode is synced first, because the test below reads its result.
        mainWindow->syncWorkspaceModeForLoadedProject();
        if (mainWindow->workspaceMode() == 2)
            enterCharacterWorkspace();
    }
    // The mixed track belongs to the previous clips, so it is dropped together with its cache.
    soundTrack.reset();
    invalidateSoundTrackCache();
}

// Returns an empty string for an ordinary project, otherwise the path the recovered work should
// take. The caller uses the empty result to tell the two apart.
QString Director::pathOpenedFromBackup(const QString& path) const
{
    // Only a file of the real backups folder is a backup; a project that merely has the words
    // in its path opens as itself.
    const QString folder = QDir::cleanPath(backupsFolder());
    // Both sides are cleaned so that differences in separators or dot segments do not hide a
    // match.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != folder)
        return QString();
    QString base = QFileInfo(path).fileName();
    base = base.left(base.indexOf(QLatin1Char('.')));
    // Six or more underscores mark a name with a suffix of fixed length, 21 characters, which is
    // cut off to get the project's name back.
    if (base.count(QLatin1Char('_')) >= 6)
        base.chop(21);
    if (base.contains(QLatin1String("Untitled")))
        return QStringLiteral("Untitled");
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Makes sure the folder exists, since the returned path is where a later save is suggested.
    QDir().mkpath(desktop);
    return desktop + QLatin1Char('/') + base + QStringLiteral(".vkproj");
}

QString Director::backupsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Vellumkin/Backups");
}

// Returns true only when a new scene was installed. Cancelling, choosing the project already open
// or a failed load all return false.
bool Director::openProject(const QString& pathArgument)
{
    if (inPlayLoop || playing)
        stopPlaying();

    UserMessages& messages = installedUserMessages();
    QString path = pathArgument;
    // An empty path fails this test too, which is how the open command gets the dialog.
    if (!path.endsWith(QLatin1String(".vkproj"))) {
        path = messages.askOpenFileName(nullptr, tr("Open Project"),
                                        projectDialogFolder(lastSaveFolder), kProjectFilter);
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        messages.showMessage(tr("Please choose a project file."));
        return false;
    }
    updateSaveFolder(QFileInfo(path).absolutePath());
    // The project already open is not read again, so its unsaved changes stay.
    if (path == filePath)
        return false;
    if (sceneModified) {
        const UserMessages::SaveAnswer answer =
            messages.askSaveDiscardCancel(nullptr, QStringLiteral("Vellumkin"),
                                          tr("You have unsaved work.\nSave before opening?\n"));
        if (answer == UserMessages::SaveAnswer::Cancel)
            return false;
        // If saving was chosen but did not happen, for example because its dialog was cancelled,
        // the open stops rather than lose the work.
        if (answer == UserMessages::SaveAnswer::Save && !saveProject())
            return false;
    }
    openingPath = path;
    // Stopped while the old scene is still in place, before its layers are replaced.
    stopLiveDynamicsSession();

    // The file is read whole before anything of the open scene changes: a damaged file leaves
    // the scene, its history and its sounds as they were.
    SceneLoad load;
    QString error;
    if (!loadXml(openingPath, load, &error)) {
        messages.showWarning(nullptr, tr("Open Failed"), error);
        openingPath.clear();
        return false;
    }
    installLoadedScene(load);

    // Decided after the install, since it settles only the name and the modified state, not how
    // the file is read.
    const QString backupTarget = pathOpenedFromBackup(openingPath);
    if (backupTarget.isEmpty()) {
        addRecentFile(openingPath);
        filePath = openingPath;
        sceneModified = false;
    } else {
        // A recovered project is new work under its old name: saving it asks before anything
        // replaces a file of that name.
        filePath = backupTarget;
        // Marked as changed at once, so that opening another project asks about the recovered
        // work.
        sceneModified = true;
        recoveredFromBackup = true;
    }
    openingPath.clear();
    emit updateTitle();
    return true;
}

// Writes the project and adopts path as its file only on success. After a failure filePath and the
// modified mark stay as they were, so the work still counts as unsaved.
bool Director::saveProjectTo(const QString& path)
{
    updateSaveFolder(QFileInfo(path).absolutePath());
    QString error;
    const bool saved = saveXml(mainLayers(), true, path, true, nullptr, &error);
    if (!saved) {
        installedUserMessages().showWarning(nullptr, tr("Save Failed"),
                                            tr("Could not write the project file:\n%1").arg(path));
        return false;
    }
    filePath = path;
    sceneModified = false;
    recoveredFromBackup = false;
    addRecentFile(path);
    emit updateTitle();
    emit transientStatusMessage(tr("Saved %1").arg(QFileInfo(path).fileName()), 4000);
    return true;
}

QString Director::askProjectSavePath()
{
    const QString folder = projectDialogFolder(lastSaveFolder);
    // An untitled project suggests only the folder; a named one also suggests its present file
    // name.
    const QString suggested = isUntitledPath(filePath)
                                  ? folder
                                  : folder + QLatin1Char('/') + QFileInfo(filePath).fileName();
    return installedUserMessages().askSaveFileName(nullptr, tr("Save Project"), suggested,
                                                   kProjectFilter);
}

// Returns true only when the file was written. openProject relies on this before it replaces the
// scene.
bool Director::saveProject()
{
    // A save deferred because of playback counts as not done.
    if (deferSaveDuringPlay(false))
        return false;
    QString path = filePath;
    // A project recovered from a backup has a name but no file of its own yet: it is saved
    // there only after the user chose the place.
    if (isUntitledPath(path) || recoveredFromBackup) {
        const QString answer = askProjectSavePath();
        if (answer.isEmpty())
            return false;
        path = answer;
    }
    // Tested again because the path may now come from the dialog.
    if (isUntitledPath(path))
        return false;
    return saveProjectTo(path);
}

void Director::saveAs()
{
    if (deferSaveDuringPlay(true))
        return;
    const QString answer = askProjectSavePath();
    QString path = answer.isEmpty() ? filePath : answer;
    // A recovered project's filePath names a place the user has not confirmed, so a cancelled
    // dialog writes nothing.
    if (answer.isEmpty() && recoveredFromBackup)
        return;
    if (isUntitledPath(path))
        return;
    saveProjectTo(path);
}

void Director::openCommand()
{
    // An empty path makes the open ask for the file.
    openProject(QString());
}
