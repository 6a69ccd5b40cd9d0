// Starting a save: the snapshot of the scene taken on the GUI thread, the save thread that
// writes it (src/project/project_save.cpp) and its completion back on the GUI thread.
#include "director/project/save.h"
#include "director/core/director.h"
#include "director/core/render_caches_aside.h"
#include "director/core/thumbnail_keys.h"
#include "director/skin/skin_bone_edit.h"
#include "platform/parallel_tasks.h"
#include "textures/brush_texture_ref.h"

#include "project/project_save.h"
#include "project/prop_keyframes_xml.h"
#include "project/scene_snapshot.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>
#include <iterator>
#include <system_error>
#include <utility>

namespace {

// Frames sampled evenly over the scene, at most ten, the first and the last among them.
std::vector<int> previewReelFrames(int frameCount)
{
    std::vector<int> frames;
    const int n = frameCount;
    if (n <= 0)
        return frames;
    const int count = n < 10 ? n : 10;
    for (int i = 0; i < count; ++i)
        frames.push_back(
            n == 1 ? 0 : static_cast<int>(static_cast<long long>(i) * (n - 1) / (count - 1)));
    return frames;
}

// The frame drawn as the reel shows it: at the thumbnails' height.
QPixmap reelPicture(Director& d, int frame)
{
    const QPixmap rendered = d.renderFrameThumbnail(frame);
    return rendered.isNull() ? rendered : rendered.scaledToHeight(72, Qt::SmoothTransformation);
}

} // namespace

std::vector<QPixmap> Director::buildPreviewReel(const std::map<int, QPixmap>& thumbnailsByFrame)
{
    std::vector<QPixmap> reel;
    for (int frame : previewReelFrames(getTotalFrameCount())) {
        const auto stored = thumbnailsByFrame.find(frame);
        reel.push_back(stored != thumbnailsByFrame.end() ? stored->second
                                                         : reelPicture(*this, frame));
    }
    return reel;
}

namespace {

// Where the scene is kept while a character part or a clip is on the stage in its place (a clip
// opened inside the workspace leaves the scene where the workspace put it): its layers, the
// layer and frame it was left on, and its own size while the canvas shows the clip's.
struct SceneKeptAside
{
    std::vector<Layer>* layers = nullptr; // null while the scene is on the stage
    int activeLayer = 0;
    int frame = 0;
    QSize size; // empty: the canvas's size is the scene's
};

SceneKeptAside sceneKeptAside(Director& d)
{
    SceneKeptAside scene;
    if (d.sceneSetAsideForCharacter()) {
        scene.layers = &d.stashedStageLayers;
        scene.activeLayer = d.savedSceneLayer;
        scene.frame = d.savedSceneFrame;
    } else if (d.editingClip) {
        scene.layers = &d.stashedSceneLayers;
        scene.activeLayer = d.clipEditSceneActiveLayer;
        scene.frame = d.clipEditScenePlayhead;
    } else {
        scene.activeLayer = d.activeLayer;
        scene.frame = d.currentFrame;
    }
    if (d.editingClip && !d.clipEditSceneSize.isEmpty())
        scene.size = d.clipEditSceneSize;
    return scene;
}

// The scene's layers on the stage for as long as it lives, in place of the character part's or
// the clip's being edited, so that the scene's frames can be drawn; the stage comes back however
// the drawing ends. The caches keyed by layer index wait aside with the stage's layers.
class SetAsideSceneOnStage
{
public:
    // `scene` holds the scene's layers somewhere other than on the stage.
    SetAsideSceneOnStage(Director& d, const SceneKeptAside& scene)
        : director(d), caches(d), sceneLayers(*scene.layers), activeLayer(d.activeLayer)
    {
        std::swap(d.layers, sceneLayers);
        const int count = static_cast<int>(d.layers.size());
        d.activeLayer = std::max(std::min(scene.activeLayer, count - 1), 0);
        // A clip edit gives the canvas the clip's size: the scene is drawn at its own.
        if (d.viewer && !scene.size.isEmpty()) {
            stageSize = QSize(d.viewer->sceneWidth(), d.viewer->sceneHeight());
            d.viewer->setSceneSize(scene.size.width(), scene.size.height());
        }
    }
    ~SetAsideSceneOnStage()
    {
        std::swap(director.layers, sceneLayers);
        director.activeLayer = activeLayer;
        if (!stageSize.isEmpty() && director.viewer)
            director.viewer->setSceneSize(stageSize.width(), stageSize.height());
    }
    SetAsideSceneOnStage(const SetAsideSceneOnStage&) = delete;
    SetAsideSceneOnStage& operator=(const SetAsideSceneOnStage&) = delete;

private:
    Director& director;
    const RenderCachesAside caches;
    std::vector<Layer>& sceneLayers;
    int activeLayer;
    QSize stageSize;
};

// How long a save made while a character part or a clip is open may spend drawing the scene's
// thumbnails and reel: the scene's render caches wait aside with the stage's, so each frame is
// drawn from nothing, on the GUI thread, before the save thread can start.
constexpr qint64 kSetAsideReelDrawingMs = 40;

// What a save writes of the scene's pictures while a character part or a clip is on the stage in
// its place.
struct SceneAsidePictures
{
    std::map<int, QPixmap> thumbnails;
    std::vector<QPixmap> reel;
};

// The scene's pictures while a character part or a clip is on the stage in its place. The kept
// thumbnails go as they are, unless they may show the clip on the stage as it was: those are
// drawn again, the cover's first, for as long as the drawing may take, and the others are left
// out (the scene draws them when it is opened). The preview reel is the one the scene makes on
// the stage itself: its thumbnails where a sampled frame has one, the other frames drawn now.
// Once the drawing has taken its time, the frames left show the thumbnail of the key before them
// (of the first key, before any), or are left out when there is none to show.
SceneAsidePictures sceneAsidePictures(Director& d, const SceneKeptAside& aside, bool keptStale,
                                      bool withReel)
{
    const int coverFrame = aside.frame;
    const std::map<int, QPixmap>& kept = d.sceneThumbnails();
    SceneAsidePictures pictures;
    const bool redraw = keptStale && !kept.empty();
    if (!redraw)
        pictures.thumbnails = kept;
    if (!redraw && !withReel)
        return pictures;
    const SetAsideSceneOnStage scene(d, aside);
    Stopwatch drawing;
    drawing.start();
    if (redraw) {
        const int first = kept.count(coverFrame) ? coverFrame : kept.begin()->first;
        const auto drawKey = [&](int key) {
            const QPixmap picture = d.renderFrameThumbnail(key);
            if (!picture.isNull())
                pictures.thumbnails[key] = picture;
        };
        drawKey(first);
        for (const auto& entry : kept) {
            if (drawing.elapsed() >= kSetAsideReelDrawingMs)
                break;
            if (entry.first != first)
                drawKey(entry.first);
        }
    }
    if (!withReel)
        return pictures;
    const std::map<int, QPixmap>& shown = pictures.thumbnails;
    for (int frame : previewReelFrames(d.getTotalFrameCount())) {
        const auto stored = shown.find(frame);
        if (stored != shown.end()) {
            pictures.reel.push_back(stored->second);
            continue;
        }
        if (drawing.elapsed() < kSetAsideReelDrawingMs) {
            pictures.reel.push_back(reelPicture(d, frame));
            continue;
        }
        if (kept.empty())
            break; // nothing to show in their place: the reel holds the frames drawn
        const auto after = kept.upper_bound(frame);
        const int keyBefore = after == kept.begin() ? after->first : std::prev(after)->first;
        const auto before = shown.find(keyBefore);
        if (before == shown.end())
            break; // that key's picture was not drawn again in time
        pictures.reel.push_back(before->second);
    }
    return pictures;
}

} // namespace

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
    // The bind tool shows a posed figure at rest while its rig is edited: the file keeps the pose.
    if (&saveLayers == &layers)
        skinStampHeldPoseForSave(*this, snapshot.layers);
    snapshot.propertyKeys = sceneKeys;
    snapshot.spriteSets = packSpriteSetsOfKeys(sceneKeys);
    snapshot.soundClips = soundClips;
    snapshot.embeddedAudio = embeddedAudio;
    snapshot.projectPalette = projectPalette;
    snapshot.markers = timelineMarkers;

    // While a character part or a clip of the scene is on the stage, the scene's thumbnails wait
    // aside, whole, with the scene's current frame (a clip opened inside the workspace changes
    // neither), and the file takes them from there. A clip edit that set no level aside keeps
    // none of the scene's: none are written then.
    const SceneKeptAside scene = sceneKeptAside(*this);
    const bool sceneAside = sceneSetAsideForCharacter();
    const bool clipOnStage = !sceneAside && editingClip;
    const bool thumbnailsAvailable = !clipOnStage || !clipEditStack.empty();
    const int sceneFrame = scene.frame;
    std::map<int, QPixmap> setAsideThumbnails;
    std::vector<QPixmap> setAsideReel;
    const bool drawnAside = sceneAside || (clipOnStage && thumbnailsAvailable);
    if (drawnAside) {
        // In the workspace, an edit of a part the scene shows says so; a clip edit is behind
        // whatever the scene shows of its clip.
        const bool keptStale =
            sceneAside ? stashedStageThumbnailsStale : sceneShowsEditedClip(*this);
        SceneAsidePictures aside =
            sceneAsidePictures(*this, scene, keptStale, withThumbnails && !previewReel);
        setAsideThumbnails = std::move(aside.thumbnails);
        setAsideReel = std::move(aside.reel);
    } else if (!clipOnStage) {
        // Stale thumbnails of a many-key edit would be written as they are: they are rendered
        // now.
        flushPendingThumbnails();
    }
    static const std::map<int, QPixmap> noThumbnails;
    const std::map<int, QPixmap>& sceneThumbnails =
        drawnAside ? setAsideThumbnails
                   : (thumbnailsAvailable ? this->sceneThumbnails() : noThumbnails);
    for (const auto& [frame, pixmap] : sceneThumbnails)
        snapshot.thumbnails[frame] = pixmap.toImage();

    const auto current = sceneThumbnails.find(sceneFrame);
    if (current != sceneThumbnails.end())
        snapshot.cover = current->second.toImage();
    else if (!sceneThumbnails.empty())
        snapshot.cover = sceneThumbnails.begin()->second.toImage();

    if (withThumbnails) {
        std::vector<QPixmap> reel;
        if (previewReel)
            reel = *previewReel;
        else if (drawnAside)
            reel = std::move(setAsideReel);
        else if (!clipOnStage)
            reel = buildPreviewReel(sceneThumbnails);
        for (const QPixmap& pixmap : reel)
            snapshot.previewReel.push_back(pixmap.toImage());
    }

    snapshot.imageGroups = usedImageGroups;
    snapshot.images = usedImages;
    snapshot.groups = usedGroups;
    snapshot.characters = characters;
    snapshot.frameRate = fps;
    // While a clip is edited the canvas shows the clip's own size: the scene's waits aside.
    if (!scene.size.isEmpty()) {
        snapshot.width = scene.size.width();
        snapshot.height = scene.size.height();
    } else if (viewer) {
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
    snapshot.brushTextureRefs = brushTextureRefTableForSnapshot();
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
        // Where the captures live and where the capture camera stands, once there is a root.
        StopMotionSession& session = StopMotionSession::instance();
        const CaptureStore* store = session.captureStore();
        if (store && session.savesCaptureRoot())
            store->writeRefsXml(writer);
        // The camera the captures were shot with (for a scene that has captures) and the
        // capture options, whenever the device hub is there: options chosen before the first
        // capture travel with the project too.
        StopMotionCaptureOptions& options = session.captureOptions();
        options.writeCameraInfoXml(writer);
        options.writeStopMotionOptionsXml(writer);
        // The timing paths, always written (empty without paths), after the capture blocks.
        StopMotionHost::instance().writeMotionPathsXml(writer);
        writer.writeEndDocument();
    }
    snapshot.stopMotionSectionsXml = stopMotion;
    return snapshot;
}

bool Director::saveXml(const std::vector<Layer>& saveLayers, bool withThumbnails, QString path,
                       bool pruneToUsed, const std::vector<QPixmap>* previewReel, QString* error)
{
    // Run on the GUI thread: memory that runs out fails this save, not the program.
    try {
        const SceneSnapshot snapshot =
            buildSceneSnapshot(saveLayers, withThumbnails, path, pruneToUsed, previewReel);
        return saveSceneSnapshot(snapshot, error);
    } catch (...) {
        if (error)
            *error = workerFailureReason(std::current_exception());
        return false;
    }
}

namespace {

// Opens reading their file now (on the GUI thread, so no lock is needed).
int openReadsHoldingBackups = 0;

} // namespace

BackupsHeldForRead::BackupsHeldForRead()
{
    ++openReadsHoldingBackups;
}

BackupsHeldForRead::~BackupsHeldForRead()
{
    --openReadsHoldingBackups;
}

bool BackupsHeldForRead::held()
{
    return openReadsHoldingBackups > 0;
}

void Director::joinSaveThread()
{
    if (saveThread.joinable())
        saveThread.join();
}

std::function<void()> sceneSaveThreadStarting;

namespace {

// The body of the save thread: serialises and writes the snapshot, then queues the completion to
// the GUI thread. It reads nothing of the Director but the job.
void runSceneSaveThread(SceneSaveJob job)
{
    SceneSaveCompletion completion;
    completion.director = job.director;
    completion.generation = job.generation;
    completion.userSave = job.userSave;
    completion.path = job.snapshot->path;
    // Memory that runs out while a large scene is written, or a writer thread the system
    // refuses, fails this save like a full disk: the old file stays and the person is told.
    try {
        if (sceneSaveThreadStarting)
            sceneSaveThreadStarting();
        completion.success = saveSceneSnapshot(*job.snapshot, &completion.error);
    } catch (...) {
        completion.success = false;
        completion.error = workerFailureReason(std::current_exception());
    }
    // The snapshot holds QObjects and pictures of the GUI thread: it goes with the completion,
    // and this thread keeps no reference to it (its deleter would hand it back to the GUI thread
    // all the same).
    completion.snapshot = std::move(job.snapshot);
    Director* director = completion.director;
    QMetaObject::invokeMethod(
        director,
        [director, completion = std::move(completion)]() mutable {
            director->onSceneSaveFinished(std::move(completion));
        },
        Qt::QueuedConnection);
}

} // namespace

void Director::saveSceneAsync(const QString& path, bool withPreviewReel, bool userSave)
{
    // A backup due while an open reads its file waits for its next turn, as one due while another
    // save writes.
    if (!userSave && BackupsHeldForRead::held())
        return;
    // Saves never overlap: one still writing finishes first.
    joinSaveThread();
    if (morphShapeEditKey >= 0)
        commitMorphShapeEdit();
    // A clip opened inside the workspace goes into its clip, and the part's own stage (not the
    // clip's layers) into the part's clip. The clip's channel renames reach its instances in the
    // file only: the live scene is renamed when the edit ends.
    MorphAuthoring::RenameTargets unrenamed = morphAuthoring.keepRenameTargets();
    if (editingClip)
        packEditedMovieClip(false);
    if (characterWorkspaceActive && activeCharacterPart >= 0)
        packActiveCharacterPart(true, false);

    SceneSaveJob job;
    job.director = this;
    job.snapshot = shareSnapshotWithSaveThread(
        buildSceneSnapshot(mainLayers(), withPreviewReel, path, true, nullptr));
    MorphAuthoring::putBackRenameTargets(unrenamed);
    job.generation = saveGeneration.fetch_add(1) + 1;
    job.userSave = userSave;
    saveRunning.exchange(true);
    if (userSave)
        userSavePending.exchange(true);
    try {
        saveThread = startWorkerThread(
            [job = std::move(job)]() mutable { runSceneSaveThread(std::move(job)); });
    } catch (...) {
        // Without a thread nothing is written: the flags go back so that no wait or later save
        // blocks on them, and a user save reports the failure as any failed write.
        SceneSaveCompletion completion;
        completion.error = workerFailureReason(std::current_exception());
        qWarning().noquote() << "[save] no save thread:" << completion.error;
        completion.director = this;
        completion.generation = saveGeneration.load();
        completion.path = path;
        completion.userSave = userSave;
        onSceneSaveFinished(std::move(completion));
    }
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
            tellBackupFailure(*this, QDir::toNativeSeparators(completion.path), completion.error);
        return;
    }
    lastUserSaveSucceeded.exchange(completion.success);
    if (completion.success) {
        sceneModified = false;
        recoveredFromBackup = false;
        addRecentFile(completion.path);
        emit updateTitle();
        emit transientStatusMessage(tr("Saved %1").arg(QFileInfo(completion.path).fileName()),
                                    4000);
    } else {
        // The old file is as it was and the scene stays marked unsaved; the reason, when known,
        // names what to change (the folder, the disk).
        QString text = tr("Could not write the project file:\n%1").arg(completion.path);
        if (!completion.error.isEmpty())
            text += QStringLiteral("\n\n") + completion.error;
        installedUserMessages().showWarning(mainWindow ? mainWindow->dialogParent() : nullptr,
                                            tr("Save Failed"), text);
    }
    userSavePending.exchange(false);
}

bool Director::waitForUserSaveToComplete()
{
    while (userSavePending.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return lastUserSaveSucceeded.load();
}
