// A new, empty project and the default keys every scene starts with.
#include "director/core/director.h"
#include "director/project/clip_edits_finish.h"
#include "director/project/document_reset.h"

#include "director/core/commands.h"
#include "director/timeline/layer_switches.h"
#include "director/undo/undo.h"
#include "model/scene_defaults.h"
#include "particles/particle_sprites.h"
#include "seams/clock.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QProgressDialog>
#include <QWidget>

void Director::clearProject(int width, int height)
{
    clearMotionCapture();
    stopLiveDynamicsSession();
    if (playing)
        return;
    // A morph reshape open on the old project's drawing goes with that project: kept, it would
    // block drawing in the new one and be written into its part at the next pack. So do the
    // channel renames the old part's pack was to carry to its instances.
    morphAuthoring.closeMorphAuthoringSession();
    morphAuthoring.pendingMorphRenames.clear();
    finishEveryClipEdit(*this);

    resetDocumentState(*this);
    layers.clear();
    layers.emplace_back();

    sceneKeys.clear();
    sceneWindAngle = 0.0;
    sceneWindStrength = 0.0;
    sceneWindTurbulence = 3.0;
    soundClips.clear();
    timelineMarkers.clear();
    thumbnails.clear();
    images.clear();
    // Image groups list the images of the old project; a new project has neither.
    imageGroups.clear();
    resetProjectPalette();
    ParticleSprites::forgetDocumentCarriedSets();

    currentFrame = 0;
    propSelectionKind = 1;
    propSelection = {0, 0, 0, -1, -1, -1, -1, -1};
    propSelectionText.clear();

    if (frameViewer) {
        frameViewer->updateSize();
        frameViewer->repaintStrip();
    }
    if (advancedTimeline)
        advancedTimeline->refresh();

    lastClicked = 0;
    selectedSegment = -1;

    Layer& first = layers.front();
    first.visible = true;
    first.name = QObject::tr("Layer 1");
    Commands& commands = Commands::instance();
    if (QAction* layer0 = commands.getActionById(QStringLiteral("layer0"))) {
        // The tool tip stays as registered, with its key.
        layer0->setIcon(QIcon(QStringLiteral(":/Resources/layer1.png")));
    }

    activeLayer = 0;
    // One layer: only its switch is enabled, and it is checked.
    syncLayerSwitchStates(*this);
    selectedFrames.clear();

    physicsExplosions.clear();
    nextPhysicsExplosionId = 1;

    if (viewer) {
        viewer->setSceneSize(width, height);
        viewer->updateImageSize();
        viewer->clearOnionImages();
    }

    Undo::instance().clearAll();

    Frame origin;
    origin.tweenType = SceneDefaults::defaultInterpolation(settings());
    layers[static_cast<std::size_t>(activeLayer)].frames[0] = origin;
    selectedFrames.push_back(0);

    groups.clear();
    characters.clear();
    activeCharacterId = -1;
    activeCharacterPart = -1;
    // The brush presets belong to the old project.
    strokeBrushPresets.clear();

    ensureDefaultPropKeyframe();

    updateThumbnail(currentFrame);
    updateViews(false);

    fps = rememberLastFrameRate ? lastFps : 12;
    StopMotionHost::instance().setFrameRate(fps);
    emit updateFps(fps);

    filePath = QStringLiteral("Untitled");
    recoveredFromBackup = false;
    embeddedAudio.clear();

    if (mainWindow) {
        mainWindow->syncWorkspaceModeForLoadedProject();
        if (mainWindow->workspaceMode() == 2)
            enterCharacterWorkspace();
    }

    // The first character the workspace makes for the new project is part of creating it: the
    // mark is cleared after it.
    sceneModified = false;
    emit updateTitle();

    loadProjectSounds();

    StopMotionSession::instance().resetForNewProject();
    StopMotionHost::instance().clearMotionPaths();
    // Captures an earlier run left for an untitled project may join this one.
    StopMotionSession::instance().offerLeftoverCaptures();
    cancelStopMotionDecodeWorkers();
    invalidateStopMotionImageWindow();
    // The pictures the resident set named went with the old scene.
    residentLinkedImageIds.clear();
    invalidateLinkedImageWindow();

    updateProperties();
}

void Director::stopLiveDynamicsSession()
{
    liveDynamicsActive = false;
    if (liveDynamicsTimer)
        liveDynamicsTimer->stop();
    liveDynamics.clearLive();
    liveDynamics.liveTick = 0;
    liveDynamics.liveAccumulator = 0.0;
    liveDynamics.liveClockMs = -1;
    if (properties)
        properties->updateLiveDynamicsEnabled(false);
    if (viewer) {
        viewer->syncViewerDrawingSessionButtons();
        viewer->repaintCanvas();
    }
}

void Director::deselectPropKeyframe()
{
    selectedPropRow = -1;
    if (propSelectionKind >= 2 && propSelectionKind <= 7) {
        propSelectionKind = 0;
        propSelection.fill(-1);
        propSelectionText.clear();
    }
    emit propTweenStateUpdated(false, 0);
}

void Director::ensureDefaultPropKeyframe()
{
    bool backgroundAtFirst = false;
    bool cameraAtFirst = false;
    if (!sceneKeys.empty()) {
        const std::set<int> frames = sceneKeys.allAbsFrames();
        if (!frames.empty()) {
            const int first = *frames.begin();
            backgroundAtFirst = sceneKeys.hasBackgroundAt(first);
            cameraAtFirst = sceneKeys.hasCameraAt(first);
        }
    }
    if (!backgroundAtFirst)
        sceneKeys.backgroundAt(0).paint = SceneDefaults::defaultBackgroundGradient(settings());
    if (!cameraAtFirst) {
        CameraKeyframe& camera = sceneKeys.cameraAt(0);
        camera.offsetX = 0.0;
        camera.offsetY = 0.0;
        camera.scale = 1.0;
        camera.rotation = 0.0;
    }
}

void Director::setMainWindow(MainWindowLink* window)
{
    mainWindow = window;
    if (!sceneKeys.backgroundKeys.empty())
        return;
    ensureDefaultPropKeyframe();
    for (std::size_t i = 0; i < layers.size(); ++i)
        applyDefaultTweenTypeToLayerOriginFrame(static_cast<int>(i));
}

void Director::applyDefaultTweenTypeToLayerOriginFrame(int layer)
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return;
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(0);
    if (it != frames.end())
        it->second.tweenType = defaultEndFrameTweenType();
}

int Director::defaultEndFrameTweenType() const
{
    return SceneDefaults::defaultInterpolation(settings());
}

void Director::sceneResolution(bool)
{
    if (!viewer || !askSceneResolution)
        return;
    int width = viewer->sceneWidth();
    int height = viewer->sceneHeight();
    if (!askSceneResolution(width, height))
        return;
    if (width == viewer->sceneWidth() && height == viewer->sceneHeight())
        return;
    viewer->setSceneSize(width, height);
    viewer->updateImageSize();

    QProgressDialog progress(QObject::tr("Updating Thumbnails"), QObject::tr("Cancel"), 0,
                             getFrameCount(), dynamic_cast<QWidget*>(mainWindow));
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    progress.setCancelButton(nullptr);
    int done = 0;
    if (activeLayer >= 0 && activeLayer < static_cast<int>(layers.size())) {
        std::vector<int> keys;
        for (const auto& entry : layers[static_cast<std::size_t>(activeLayer)].frames)
            keys.push_back(entry.first);
        for (int key : keys) {
            updateThumbnail(key);
            progress.setValue(++done);
            progress.repaint();
            QCoreApplication::processEvents();
        }
    }
    viewer->clearOnionImages();
    updateViews(false);
    setSceneDirty();
    progress.close();
}

void finishEveryClipEdit(Director& director)
{
    // Each finish closes one level; the bound only guards against a level that refuses to close.
    for (std::size_t guard = director.clipEditStack.size() + 1; director.editingClip && guard > 0;
         --guard)
        director.finalizeEditGroup(false);
}
