// Director's lifetime: construction in a fixed order, teardown before the application object
// goes, the interface links, and the application cache folder.
#include "director/core/director.h"
#include "textures/brush_texture_ref.h"
#include "textures/user_asset_pack_services.h"

#include "director/core/commands.h"
#include "director/core/top_bar_sync.h"
#include "director/core/utilities_scene.h"
#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "director/stopmotion/stop_motion_document.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "model/scene_defaults.h"
#include "seams/clock.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "tools/tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <new>

namespace {

// The Director lives in storage of its own rather than in a function-local static: a static's
// destructor runs after the application object is gone, and Director holds timers, media
// objects and pixmaps that must go first. The fixed storage also keeps its address across a
// reset, so objects that keep a pointer to it stay valid.
alignas(Director) unsigned char g_directorStorage[sizeof(Director)];
Director* g_director = nullptr;
bool g_postRoutineAdded = false;

void tearDownAtApplicationExit()
{
    Director::tearDownInstance();
    // The registry only indexes actions, but it is connected to each of them: it lets go of
    // them while the objects it talks to still exist.
    Commands::instance().reset();
}

} // namespace

Director& Director::instance()
{
    if (!g_director) {
        g_director = new (g_directorStorage) Director;
        if (!g_postRoutineAdded && QCoreApplication::instance()) {
            // Runs while the application object is destroyed, before its resources go.
            qAddPostRoutine(tearDownAtApplicationExit);
            g_postRoutineAdded = true;
        }
    }
    return *g_director;
}

void Director::tearDownInstance()
{
    // The history holds frames and thumbnails of the scene: it goes first, and the clipboard's
    // copies of frames and figures with it.
    Undo::tearDownInstance();
    Clipboard::tearDownInstance();
    if (g_director) {
        Director* director = g_director;
        g_director = nullptr;
        director->~Director();
    }
}

void Director::resetInstance()
{
    tearDownInstance();
    instance();
}

Director::Director()
{
    // 1. Defaults: the member initialisers. The profiles take their constructor defaults.
    // 2. The project palette starts in its initial state.
    resetProjectPalette();
    forgetTopBarSelectionShown();
    // 3. Files left in the cache folder by an earlier run are of no use.
    clearCache();
    // 4. The figure geometry service.
    utilities = &Utilities::instance();
    // Texture references in files name user and project items by the ids these registries keep.
    setBrushTextureRegistries(
        {&userStampRegistry, &embeddedStamps, &userTileTextureRegistry, &embeddedTextures});
    // Brush and fill packs copy the pictures of those items and add to the user's own.
    setUserAssetPackServices({&userStampRegistry, &userTileTextureRegistry, &embeddedStamps,
                              &embeddedTextures, [this] { return saveUserStampRegistry(); },
                              [this] { return saveUserTileTextureRegistry(); }});
    // 5. Exactly one layer, "Layer 1", with the origin keyframe.
    if (layers.empty())
        layers.emplace_back();
    layers.resize(1);
    layers.front().name = tr("Layer %1").arg(1);
    Frame origin;
    origin.tweenType = SceneDefaults::builtInDefaultInterpolation();
    layers.front().frames[0] = origin;
    // 6. Only now may the geometry service read the scene through its back link.
    utilities->host = this;
    utilitiesScene = std::make_unique<DirectorUtilitiesScene>(this);
    utilities->directorScene = utilitiesScene.get();
    stopMotionDocument = std::make_unique<StopMotionDocument>(*this);
    // Timing-path edits are saved with the scene.
    connect(&StopMotionHost::instance(), &StopMotionHost::sceneModified, this,
            [this] { setSceneDirty(); });
    // The stop-motion capture options ask the scene which captures it shows.
    {
        StopMotionSceneSource source;
        source.captureIndicesAt = [this](int frame) {
            QSet<int> shown;
            collectStopMotionCaptureIndicesAt(frame, shown);
            return shown;
        };
        source.captureFileName = [this](int captureIndex) {
            const int position = stopMotionCaptureImagePosition(captureIndex);
            if (position < 0 || position >= static_cast<int>(images.size()))
                return QString();
            return images[static_cast<std::size_t>(position)].CaptureFileName;
        };
        // The first capture layer with a key that shows something.
        source.hasStopMotionContent = [this]() {
            for (const Layer& layer : layers) {
                if (layer.role != 1)
                    continue;
                for (const auto& [frame, key] : layer.frames) {
                    if (!key.figures.empty())
                        return true;
                }
                return false;
            }
            return false;
        };
        StopMotionSession::instance().captureOptions().setSceneSource(std::move(source), this);
    }
    // 7. The timers; only autosave runs from the start.
    autosaveTimer = new ClockTimer(this);
    connect(autosaveTimer, &ClockTimer::timeout, this, &Director::autosave);
    autosaveTimer->start(300000);
    soundState = std::make_unique<DirectorSoundState>();
    connectSoundProcessing(*this);
    soundPreviewTimer = new ClockTimer(this);
    connect(soundPreviewTimer, &ClockTimer::timeout, this, &Director::updateSoundPreviewPlayhead);
    livePhysicsRefreshTimer = new ClockTimer(this);
    connect(livePhysicsRefreshTimer, &ClockTimer::timeout, this, &Director::refreshLivePhysics);
    liveDynamicsTimer = new ClockTimer(this);
    connect(liveDynamicsTimer, &ClockTimer::timeout, this, [this] { tickLiveDynamics(true); });
    // 8. The media player of sound previews is made when a sound first plays: making it loads
    // the media backend and its codec libraries (about 20 MB), which a scene without sound never
    // needs.
    // 9. The current and selected keyframe.
    currentFrame = 0;
    selectedFrames.push_back(0);
    // 10. The tool objects, in this order.
    ToolSet madeTools = makeTools(this);
    ikToolObject = std::move(madeTools.ik);
    ikTool = madeTools.ikTool;
    tools = std::move(madeTools.byId);
    // 11. Trim the automatic backups.
    clearBackups();
}

Director::~Director()
{
    // A save in progress completes before anything it reports back to is freed.
    if (saveThread.joinable())
        saveThread.join();
    // A scrub in progress gives back its pause of the live view, which outlives this object.
    if (scrubbing)
        StopMotionSession::instance().setLiveViewSuspended(false);
    // The capture decodes still running finish before the scene they report to goes.
    StopMotionSession::instance().captureOptions().clearSceneSource(this);
    stopMotionDocument.reset();
    activeToolObject = nullptr;
    tools.clear();
    if (userAssetPackServices().userStamps == &userStampRegistry)
        setUserAssetPackServices({});
    if (utilities && utilities->host == this)
        utilities->host = nullptr;
    if (utilities && utilities->directorScene == utilitiesScene.get())
        utilities->directorScene = nullptr;
    ikTool = nullptr;
    ikToolObject.reset();
    soundTrack.reset();
    soundState.reset();
    // The QObject base deletes the timers and media objects.
}

void Director::clearCache()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Only ever the program's own cache folder: an empty location would mean the current
    // directory, and without an application name the location is the cache folder every
    // program shares; neither is ours to clean.
    if (folder.isEmpty() ||
        folder == QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        return;
    QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries =
        dir.entryInfoList(QStringList{QStringLiteral("*.*")}, QDir::Files);
    for (const QFileInfo& entry : entries) {
        // Plain files only: a link is removed as a link, never followed out of the folder.
        if (!entry.isFile() && !entry.isSymLink())
            continue;
        QFile::remove(entry.absoluteFilePath());
    }
    // The media players' copies of embedded sounds.
    removeEmbeddedSoundCacheFiles(folder);
}

void Director::setProperties(PropertiesLink* panel)
{
    // The panel joins its edit signals to the setters, then shows the current selection.
    properties = panel;
    if (panel)
        panel->connectEditSignals(this);
    updateProperties();
}

void Director::setTimelines(FrameViewerLink* strip, AdvancedTimelineLink* advanced)
{
    frameViewer = strip;
    advancedTimeline = advanced;
}

SettingsAccess* Director::settings() const
{
    return mainWindow ? mainWindow->settingsAccess() : nullptr;
}
