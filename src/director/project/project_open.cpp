// Opening and saving projects: the load into a staging copy, the hand-over to the open scene, and
// Save and Save As.
#include "director/core/director.h"
#include "director/images/linked_images.h"
#include "director/project/clip_edits_finish.h"
#include "director/project/document_reset.h"
#include "director/skin/skin_rest.h"

#include "director/core/commands.h"
#include "director/project/project_open_worker.h"
#include "director/project/save.h"
#include "director/undo/undo.h"
#include "drawing/stroke_id_migration.h"
#include "fx/fx_clips.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"
#include "particles/particle_sprites.h"
#include "project/project_save.h"
#include "project/scene_load.h"
#include "seams/user_messages.h"
#include "sound/sound_track.h"
#include "stopmotion/capture_image_cache.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <unordered_map>
#include <utility>

namespace {

QString projectFilter()
{
    return QCoreApplication::translate("Director", "Project Files (*.vkproj)");
}
// Opening also offers every file: a project saved under a name of another kind is a container all
// the same, and opens.
QString projectOpenFilter()
{
    return QCoreApplication::translate("Director", "Project Files (*.vkproj);;All Files (*)");
}

// Where the file dialogs start: the last folder used, else the desktop, else the documents
// folder, else home: the first of these that exists. A desktop that does not exist (a home
// without ~/Desktop) would make the dialog propose its name as the file name.
QString projectDialogFolder(const QString& lastSaveFolder)
{
    if (!lastSaveFolder.isEmpty() && QFileInfo(lastSaveFolder).isDir())
        return lastSaveFolder;
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

bool isUntitledPath(const QString& path)
{
    return path.isEmpty() || path == QLatin1String("Untitled");
}

} // namespace

namespace {

void migrateLayerInkToLocal(std::vector<Layer>& layers, Utilities* utilities)
{
    for (Layer& layer : layers) {
        for (auto& [frameNumber, frame] : layer.frames) {
            for (Figure& figure : frame.figures)
                migrateFigureDrawingInkToLocal(figure, utilities);
        }
    }
}

// Ink of older files is brought into each bone's own space once the figures are whole, on the
// stage and inside every clip alike: a clip's figures are edited and bent by the same code as
// the stage's, which expects ink that follows its bones. The ink stays where it was drawn, but
// each inked bone's tip moves onto the bottom middle of its ink, as for new ink, and the bones
// and figures hung below it move with it. The same file always opens the same way, so the
// opened scene is neither marked changed nor given an undo step.
void migrateLoadedInkToLocal(SceneLoad& load, Utilities* utilities)
{
    migrateLayerInkToLocal(load.layers.layers, utilities);
    for (Group& group : load.groups)
        migrateLayerInkToLocal(group.layers, utilities);
}

// A static bone keeps where it sits against its nearest moving ancestor (its side distance and
// ratio); that is measured again on load, so a file without the values gets them.
void recordStaticParentInfo(Frame& frame, Utilities* utilities)
{
    if (!utilities)
        return;
    for (std::size_t f = 0; f < frame.figures.size(); ++f) {
        const Figure& stored = std::as_const(frame.figures)[f];
        for (std::size_t k = 0; k < stored.segments.size(); ++k) {
            const Segment& segment = std::as_const(stored.segments)[k];
            if (!segment.isStatic || segment.parent == -1)
                continue;
            Figure& figure = frame.figures[f];
            utilities->getParentInfo(figure, figure.segments[k]);
        }
    }
}

} // namespace

bool Director::loadXml(const QString& path, SceneLoad& load, QString* error)
{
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
    SceneLoadOptions options;
    options.libraryItem = isLibraryItemPath(path);
    options.motionSettings = motionSettings;
    const bool read = readSceneLoad(document, loadingAssets, load, error, options);
    loadingAssets.clear();
    if (!read)
        return false;
    migrateLoadedInkToLocal(load, utilities);
    // Strokes that come without ids get them here as on opening: the figures and clips a library
    // item or an imported scene brings are drawn, tweened and erased by stroke id like the
    // scene's own.
    for (Layer& layer : load.layers.layers)
        migrateLayerDrawingStrokeIds(layer);
    for (Group& group : load.groups)
        for (Layer& layer : group.layers)
            migrateLayerDrawingStrokeIds(layer);
    // Bindings saved before pictures kept their frame get it here as on opening, so that the
    // figures and clips a library item or an imported scene brings come in with theirs.
    skinGiveLayerPictureFrames(load.layers.layers);
    for (Group& group : load.groups)
        skinGiveLayerPictureFrames(group.layers);
    return true;
}

namespace {

void settleLoadedImages(Director& d);
void nameCharacterPartsAndClips(Director& d);

} // namespace

void Director::installLoadedScene(SceneLoad& load)
{
    resetDocumentState(*this);
    layers = std::move(load.layers.layers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        migrateLayerDrawingStrokeIds(layers[i]);
        if (layers[i].name.isEmpty())
            layers[i].name = tr("Layer %1").arg(i + 1);
    }
    load.layers.applyTo(layers);
    if (utilities && load.lastFigureId > 0)
        utilities->setUsedFigureId(load.lastFigureId);

    // The motion state of the previous scene ends here; the project brings its own bindings.
    motionSettings = load.motionSettings;
    clearMotionCapture();
    motionBindings = std::move(load.motionBindings);
    libraryItemBindings.clear();
    libraryItemBindingsInUse = false;
    strokeBrushPresets = std::move(load.brushPresets);

    sceneKeys = std::move(load.propertyKeys);
    // Effect clips whose eye an older version switched off while their range was trimmed show
    // again. The repair belongs to the file, not to the person: no undo step, no change marked.
    // A file this version wrote says so, and its eyes are the person's: one turned off stays off.
    if (!load.fxClipEyesAsSaved)
        restoreSceneCoverageMutedFxClipEyes(layers, sceneKeys);
    // The run's repair of the start-up scene is for that scene only: an opened project has had
    // its own, and the first refresh after it must not switch on the eyes its file kept off.
    fxClipEyesRepaired = true;
    soundClips = std::move(load.soundClips);
    embeddedAudio = std::move(load.embeddedAudio);
    ParticleSprites::clearProjectSets();
    for (const auto& [ref, bytes] : load.spriteSets) {
        // A sheet that does not read is still the person's: the next save writes it back.
        if (!ParticleSprites::find(ParticleSprites::adoptEmbedded(ref, bytes)))
            ParticleSprites::keepUnreadCarriedBytes(ref, bytes);
    }
    // The reset also lets go of what named the old palette's swatches; the stored palette then
    // takes its place.
    resetProjectPalette();
    if (load.hasProjectPalette) {
        projectPalette = load.projectPalette;
        emit projectPaletteChanged();
    }

    timelineMarkers = std::move(load.markers);
    thumbnails.clear();
    // Frames that name one stored picture share its decode, and so share one pixmap of it.
    std::unordered_map<qint64, QPixmap> thumbnailPixmaps;
    for (const auto& [frame, image] : load.thumbnails) {
        auto [made, fresh] = thumbnailPixmaps.try_emplace(image.cacheKey());
        if (fresh)
            made->second = QPixmap::fromImage(image);
        thumbnails[frame] = made->second;
    }
    images = std::move(load.images);
    // Embedded PNGs (the parts of an imported layered file among them) are decoded when they are
    // first wanted, off the window's thread for the canvas; other files are decoded now, once
    // for all the records that name one stored picture.
    Image::prepareEmbeddedPictures(images);
    imageGroups = std::move(load.imageGroups);
    groups = std::move(load.groups);
    // Clip content is drawn and tweened like the stage's: its strokes need ids as much.
    for (Group& group : groups)
        for (Layer& layer : group.layers)
            migrateLayerDrawingStrokeIds(layer);
    // The previous project's stamps go only now that the new scene was read without an error;
    // the carried ones are matched to this machine's stamps or registered, and the scene follows
    // the stamps that had to move.
    embeddedStamps.unregisterFromEngine();
    embeddedStamps = std::move(load.embeddedStamps);
    embeddedStamps.finalizeAfterLoad(userStampRegistry);
    ProjectEmbeddedStamps::applyBrushIndexRemap(embeddedStamps.indexRemap, layers, groups,
                                                strokeBrushPresets);
    // A generated mouth's look names its line brush as the strokes do, so it follows them.
    for (auto& [figure, binding] : motionBindings) {
        for (GeneratedMouthLook& look : binding.mouthLooks) {
            if (look.brush.index > 0)
                look.brush.index =
                    remappedProjectIndex(embeddedStamps.indexRemap, look.brush.index);
        }
    }
    // The carried tiles likewise, after the stamps.
    embeddedTextures.unregisterFromEngine();
    embeddedTextures = std::move(load.embeddedTextures);
    embeddedTextures.finalizeAfterLoad(userTileTextureRegistry);
    ProjectEmbeddedTextures::applyFillTextureIndexRemap(embeddedTextures.indexRemap, layers,
                                                        groups);
    migrateLegacyMouthSetups();
    characters = std::move(load.characters);
    activeCharacterId = characters.empty() ? -1 : characters.front().id;
    activeCharacterPart = -1;
    nameCharacterPartsAndClips(*this);

    fps = load.info.frameRate;
    StopMotionHost::instance().setFrameRate(fps);
    physicsCanvasBounds = load.info.canvasBounds;
    physicsGravityAngleDeg = load.info.gravityAngle;
    physicsGravityStrength = load.info.gravityStrength;
    physicsExplosions = load.info.explosions;
    nextPhysicsExplosionId = load.info.nextExplosionId;
    sceneWindAngle = load.info.windAngle;
    sceneWindStrength = load.info.windStrength;
    sceneWindTurbulence = load.info.windTurbulence;
    // Captures and camera settings of the previous scene do not carry over; the project's own
    // capture root and camera come in their place.
    StopMotionSession& stopMotionSession = StopMotionSession::instance();
    stopMotionSession.resetForNewProject();
    cancelStopMotionDecodeWorkers();
    if (!load.stopMotionCapturesXml.isEmpty()) {
        QXmlStreamReader captures(load.stopMotionCapturesXml);
        while (!captures.atEnd() && !captures.isStartElement())
            captures.readNext();
        if (captures.isStartElement() && stopMotionSession.captureStore())
            stopMotionSession.captureStore()->readRefsXml(captures);
        // The file may name any folder: only the project's own capture folder is taken (that of
        // the project a backup stands for).
        const QString opened = openingPath.isEmpty() ? filePath : openingPath;
        const QString backupOf = opened.isEmpty() ? QString() : pathOpenedFromBackup(opened);
        stopMotionSession.applyLoadedStore(backupOf.isEmpty() ? opened : backupOf);
    }
    // The timing paths of the previous scene go; the project's own come in their place.
    StopMotionHost& stopMotionHost = StopMotionHost::instance();
    stopMotionHost.clearMotionPaths();
    if (!load.motionPathsXml.isEmpty()) {
        QXmlStreamReader paths(load.motionPathsXml);
        while (!paths.atEnd() && !paths.isStartElement())
            paths.readNext();
        if (paths.isStartElement())
            stopMotionHost.readMotionPathsXml(paths);
    }
    {
        // The remembered camera and the capture options: defaults for what the file lacks.
        StopMotionCaptureOptions& options = stopMotionSession.captureOptions();
        options.beginProjectRead();
        const auto readBlock = [&options](const QByteArray& xml, bool cameraBlock) {
            if (xml.isEmpty())
                return;
            QXmlStreamReader block(xml);
            while (!block.atEnd() && !block.isStartElement())
                block.readNext();
            if (!block.isStartElement())
                return;
            if (cameraBlock)
                options.readCameraInfoXml(block);
            else
                options.readStopMotionOptionsXml(block);
        };
        readBlock(load.cameraInfoXml, true);
        readBlock(load.stopMotionOptionsXml, false);
    }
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
            recordStaticParentInfo(frame, utilities);
            buildAllRenderItems(frame, layerIndex);
        }
    }
    for (Group& group : groups) {
        for (Layer& layer : group.layers) {
            for (auto& [frameNumber, frame] : layer.frames) {
                recordStaticParentInfo(frame, utilities);
                buildAllRenderItems(frame, 0);
            }
        }
    }
    settleLoadedImages(*this);
    updateLayerActions();
    Commands& commands = Commands::instance();
    for (int i = 0; i < 3; ++i) {
        if (QAction* action = commands.getActionById(QStringLiteral("layer%1").arg(i)))
            action->setChecked(activeLayer == i);
    }

    const int last = std::max(0, getFrameCount() - 1);
    selectedFrames.assign(1, last);
    setCurrentFrame(last, false);
    if (frameViewer)
        frameViewer->updateSize();
    // Keys the file keeps no thumbnail for: the first (the strip's cells take its width) and the
    // current one are drawn now, the others as the strip shows them or a save needs them.
    {
        const auto& keys = layers[static_cast<std::size_t>(activeLayer)].frames;
        std::vector<int> owed;
        for (const auto& entry : keys) {
            const int frameNumber = entry.first;
            const auto stored = thumbnails.find(frameNumber);
            if (stored != thumbnails.end() && !stored->second.isNull())
                continue;
            if (frameNumber == keys.begin()->first || frameNumber == currentFrame)
                updateThumbnail(frameNumber);
            else
                owed.push_back(frameNumber);
        }
        if (!owed.empty())
            deferThumbnailUpdates(owed);
    }

    // A camera left on the last capture moves past it, so the next capture does not replace it.
    stopMotionSession.ensureCaptureCameraPastLastContent();
    Undo::instance().clearAll();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    if (frameViewer)
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, playhead));
    if (mainWindow) {
        mainWindow->syncWorkspaceModeForLoadedProject();
        if (mainWindow->workspaceMode() == 2)
            enterCharacterWorkspace();
    }
    // The camera the captures were shot with, then the line-up picture (a camera change
    // forgets the hub's line-up).
    {
        StopMotionSession& session = StopMotionSession::instance();
        session.captureOptions().tryApplyCameraInfo();
        session.captureOptions().updateLineUpImage(session.cameraAtAbs());
    }
    // The clips' sources are decoded once, now; a missing file is named to the user.
    loadProjectSounds();
}

QString Director::defaultPartNameForGroup(const Group& group) const
{
    const QString name = group.name.trimmed();
    if (!name.isEmpty())
        return name;
    if (!group.path.isEmpty()) {
        const QString base = QFileInfo(group.path).completeBaseName();
        if (!base.isEmpty())
            return base;
    }
    return tr("Clip %1").arg(group.id);
}

namespace {

// Gives each character part whose clip exists the clip's name or the other way round.
void nameCharacterPartsAndClips(Director& d)
{
    // A part and the clip it shows carry one name: whichever has one gives it to the other.
    for (Character& character : d.characters) {
        for (CharacterPart& part : character.parts) {
            Group* clip = nullptr;
            for (Group& group : d.groups) {
                if (group.id == part.groupId) {
                    clip = &group;
                    break;
                }
            }
            if (!clip)
                continue;
            const QString partName = part.name.trimmed();
            if (clip->name.trimmed().isEmpty() && !partName.isEmpty()) {
                clip->name = partName;
            } else if (partName.isEmpty()) {
                part.name = d.defaultPartNameForGroup(*clip);
                if (clip->name.trimmed().isEmpty())
                    clip->name = part.name;
            }
        }
    }
}

// Lets captures and linked pictures go back to their files after an open.
void settleLoadedImages(Director& d)
{
    // A capture the file carried whole (its photo could not be read when it was saved) is named
    // again once its photo is back in the project's capture folder: the next save no longer
    // writes the photo into the file, and the cache decodes it from the folder when shown.
    if (const CaptureImageCache* cache = StopMotionSession::instance().captureImageCache()) {
        for (Image& image : d.images) {
            if (!image.ImagePath.isEmpty() && !image.ImageData.isEmpty() &&
                cache->canReload(image.CaptureFileName))
                image.clearEmbeddedData();
        }
    }
    // A linked picture is read again from its file when shown: the copy the file carried and,
    // where the file can be read again, the decoded pixels are let go.
    for (Image& image : d.images) {
        if (!image.LinkedExternal)
            continue;
        image.clearEmbeddedData();
        if (!image.pixmap.isNull() && image.canReloadLinked())
            image.releaseDecodedPixels();
    }
    d.invalidateStopMotionImageWindow();
    d.manageStopMotionImages();
    d.invalidateLinkedImageWindow();
    d.manageLinkedImages();
}

} // namespace

QString Director::pathOpenedFromBackup(const QString& path) const
{
    // Only a file of the real backups folder is a backup; a project that merely has the words
    // in its path opens as itself.
    const QString folder = QDir::cleanPath(backupsFolder());
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != folder)
        return QString();
    QString base = QFileInfo(path).fileName();
    base = base.left(base.indexOf(QLatin1Char('.')));
    if (base.count(QLatin1Char('_')) >= 6)
        base.chop(21);
    if (base.contains(QLatin1String("Untitled")))
        return QStringLiteral("Untitled");
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QDir().mkpath(desktop);
    return desktop + QLatin1Char('/') + base + QStringLiteral(".vkproj");
}

QString Director::backupsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Vellumkin/Backups");
}

bool Director::openProject(const QString& pathArgument)
{
    // An open already under way (its read lets timers run) takes no second one.
    if (!openingPath.isEmpty())
        return false;
    if (deferDocumentReplaceDuringPlay([this, pathArgument] { openProject(pathArgument); }))
        return false;
    if (playing)
        stopPlaying();

    UserMessages& messages = installedUserMessages();
    QString path = pathArgument;
    // A project saved under a name of another kind (a recent file, a command-line argument) opens
    // as itself; any other path asks.
    const bool namedProject =
        path.endsWith(QLatin1String(".vkproj")) ||
        (!path.isEmpty() && QFileInfo(path).isFile() && isValidProjectFile(path));
    if (!namedProject) {
        path = messages.askOpenFileName(mainWindow ? mainWindow->dialogParent() : nullptr,
                                        tr("Open Project"), projectDialogFolder(lastSaveFolder),
                                        projectOpenFilter());
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        messages.showMessage(tr("Please choose a project file."));
        return false;
    }
    // A backup's folder is no place to save a project in: one saved there would be taken for a
    // backup and pruned.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(backupsFolder()))
        updateSaveFolder(QFileInfo(path).absolutePath());
    if (path == filePath)
        return false;
    if (sceneModified) {
        const UserMessages::SaveAnswer answer = messages.askSaveDiscardCancel(
            mainWindow ? mainWindow->dialogParent() : nullptr, QStringLiteral("Vellumkin"),
            tr("You have unsaved work.\nSave before opening?\n"));
        if (answer == UserMessages::SaveAnswer::Cancel)
            return false;
        if (answer == UserMessages::SaveAnswer::Save && !saveProject())
            return false;
    }
    // A character part being edited goes back into its clip before the part is let go, so that
    // an open that fails to read keeps the edits. (A save at the question above packs it
    // itself; an open given up before here changes nothing.)
    if (characterWorkspaceActive && activeCharacterPart >= 0)
        packActiveCharacterPart(false, false);
    activeCharacterPart = -1;
    openingPath = path;
    // What saves of this file that were killed left beside it goes, whether or not it opens.
    removeStraySaveTemporaries(openingPath);
    stopLiveDynamicsSession();

    // The file is read whole, on a worker, before anything of the open scene changes: a damaged
    // file or a cancelled read leaves the scene, its history and its sounds as they were.
    SceneLoad load;
    QString error;
    bool cancelled = false;
    bool read = false;
    {
        const BackupsHeldForRead heldWhileReading;
        read = readProjectFileOnWorker(*this, openingPath, load, &error, &cancelled);
    }
    if (!read) {
        if (!cancelled)
            messages.showWarning(mainWindow ? mainWindow->dialogParent() : nullptr,
                                 tr("Open Failed"), error);
        openingPath.clear();
        return false;
    }
    // A backup of the old scene still writing ends before the new scene takes its place.
    joinSaveThread();
    migrateLoadedInkToLocal(load, utilities);
    // The question above already offered to save the open clip edits' changes.
    finishEveryClipEdit(*this);
    const int missingPictures = load.missingImageAssets;
    const int cutClipReferences = load.cutClipReferences;
    installLoadedScene(load);
    // Bindings saved before pictures kept their frame get it now. The frame is worked out the
    // same way at every open, so the repair alone leaves the project unmodified: closing it asks
    // nothing of a person who changed nothing.
    skinGivePictureFrames();
    const QString backupTarget = pathOpenedFromBackup(openingPath);
    if (backupTarget.isEmpty()) {
        addRecentFile(openingPath);
        filePath = openingPath;
        sceneModified = false;
        // A project opened after a recovered backup saves in place again.
        recoveredFromBackup = false;
    } else {
        // A recovered project is new work under its old name: saving it asks before anything
        // replaces a file of that name.
        filePath = backupTarget;
        sceneModified = true;
        recoveredFromBackup = true;
    }
    // The warnings below wait for the person while timers run: the scene is already named and
    // marked as opened, so a backup made meanwhile carries the opened project's name.
    emit updateTitle();
    if (missingPictures > 0) {
        messages.showWarning(
            mainWindow ? mainWindow->dialogParent() : nullptr, tr("Missing Pictures"),
            tr("%n picture(s) of this project are missing from the file and show empty.", "",
               missingPictures));
    }
    // Pictures kept outside the file (captures, linked pictures) that are not where it says.
    tellMissingPictureFiles(*this);
    if (cutClipReferences > 0) {
        messages.showWarning(mainWindow ? mainWindow->dialogParent() : nullptr, tr("Damaged Clips"),
                             tr("%n clip reference(s) of this project made a clip contain itself "
                                "and were removed.",
                                "", cutClipReferences));
    }
    openingPath.clear();
    return true;
}

bool Director::saveProjectTo(const QString& path)
{
    StopMotionSession& session = StopMotionSession::instance();
    // The captures of a project saved under another name are copied beside the new name, the
    // only folder the file may name; a copy that is not whole leaves the project as it was,
    // unsaved there (the user has been told which files did not arrive).
    if (!session.carryCapturesToProject(path))
        return false;
    const QString previousPath = filePath;
    filePath = path;
    // Captures taken while the project was untitled go beside it before the file names them.
    session.followSavedProject();
    updateSaveFolder(QFileInfo(path).absolutePath());
    lastUserSaveSucceeded.exchange(false);
    saveSceneAsync(path, true, true);
    // A user save returns once the file is on disk and its completion ran.
    joinSaveThread();
    const bool saved = waitForUserSaveToComplete();
    // The copied captures stay only with a file that names them.
    session.settleCarriedCaptures(saved);
    // A file that was not written is not the project's: the next save goes where the title says.
    if (!saved)
        filePath = previousPath;
    return saved;
}

namespace {

QString askProjectSavePath(Director& d)
{
    const QString folder = projectDialogFolder(d.lastSaveFolder);
    // A recovered backup is offered where its project belongs, not in the backups folder it was
    // opened from (where a save would be taken for a backup and pruned).
    // An untitled backup has no place of its own: it is offered the usual folder.
    const QString suggested = d.recoveredFromBackup && !isUntitledPath(d.filePath) ? d.filePath
                              : isUntitledPath(d.filePath)
                                  ? folder
                                  : folder + QLatin1Char('/') + QFileInfo(d.filePath).fileName();
    QString answer = installedUserMessages().askSaveFileName(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, Director::tr("Save Project"),
        suggested, projectFilter());
    // A name typed without a suffix is a project file all the same (the dialog adds it too).
    if (!answer.isEmpty() && QFileInfo(answer).suffix().isEmpty() &&
        !QFileInfo(answer).fileName().startsWith(QLatin1Char('.')))
        answer += QStringLiteral(".vkproj");
    return answer;
}

} // namespace

bool Director::saveProject()
{
    if (deferSaveDuringPlay(false))
        return false;
    QString path = filePath;
    // A project recovered from a backup has a name but no file of its own yet: it is saved
    // there only after the user chose the place.
    if (isUntitledPath(path) || recoveredFromBackup) {
        const QString answer = askProjectSavePath(*this);
        if (answer.isEmpty())
            return false;
        path = answer;
    }
    if (isUntitledPath(path))
        return false;
    return saveProjectTo(path);
}

bool Director::saveAs()
{
    if (deferSaveDuringPlay(true))
        return false;
    const QString answer = askProjectSavePath(*this);
    // A cancelled question saves the project where it is, as Save would; a recovered project
    // has no file of its own yet, so nothing is written for it.
    if (answer.isEmpty() && recoveredFromBackup)
        return false;
    const QString path = answer.isEmpty() ? filePath : answer;
    if (isUntitledPath(path))
        return false;
    return saveProjectTo(path);
}

void Director::openCommand()
{
    // An empty path makes the open ask for the file.
    openProject(QString());
}
