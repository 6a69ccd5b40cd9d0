#ifndef VK_DIRECTOR_CORE_DIRECTOR_H
#define VK_DIRECTOR_CORE_DIRECTOR_H

// The one controller of the running application. It owns the scene being edited and every piece
// of editing state that outlives one call. Its operations are spread over one source file per
// feature (core/core.cpp, core/refresh.cpp, timeline/timeline.cpp, ...); each feature
// adds its members and operations here, in its own section, under the names below.
// One name per member. Feature code that knows a member under another name uses the one
// declared here: currentKeyframe is currentFrame, activeTool is currentTool, currentLayer is
// activeLayer, displayedFrame is displayFrame, markers is timelineMarkers, propKeyframes is
// sceneKeys (whose sceneFxClips and nextSceneFxClipId are the scene's effect clips),
// selectedFigureIds is selectedFigures, selectedSegmentId is selectedSegment, selectedPolyfillId
// is selectedPolyfill, inCharacterWorkspace is characterWorkspaceActive,
// activeCharacterPartIndex is activeCharacterPart, editingMovieClip is editingClip,
// editedClipId is editedClipGroupId, selectionContext is lastClicked, and timelineSelection is
// propSelectionKind with its fields propSelection and propSelectionText.

#include "brushes/stroke_brush_library.h"
#include "color/color_palette.h"
#include "color/linked_color_target.h"
#include "director/clips/clip_edit_state.h"
#include "director/clips/clip_preview_state.h"
#include "director/core/links.h"
#include "director/core/resolve_caches.h"
#include "director/edit/gesture_state.h"
#include "director/edit/press_state.h"
#include "director/morph/morph_authoring.h"
#include "director/motion/motion_session.h"
#include "director/options/drawing_tool_state.h"
#include "director/options/tool_settings_profile.h"
#include "director/physics/physics_frame_bake.h"
#include "director/physics/physics_settings_state.h"
#include "director/physics/physics_state.h"
#include "director/timeline/onion_skin_state.h"
#include "director/undo/edit_step_records.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/eraser_circle.h"
#include "drawing/incremental_stabilizer.h"
#include "drawing/sculpt_strokes.h"
#include "drawing/stamp_placement_entry.h"
#include "face/generated_eye.h"
#include "geometry/blob_contour_set.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_snap.h"
#include "geometry/utilities_host.h"
#include "model/character.h"
#include "model/color_link.h"
#include "model/display_prop_keyframe.h"
#include "model/figure_fx.h"
#include "model/fill_paint_data.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/layer_fx_blend.h"
#include "model/prop_keyframe_store.h"
#include "model/scene_fx.h"
#include "model/sound_clip_store.h"
#include "model/stroke_brush_preset_store.h"
#include "model/thick_cubic.h"
#include "model/timeline_marker.h"
#include "motion/motion_binding.h"
#include "motion/motion_capture_settings.h"
#include "physics/bone_dynamics_cache.h"
#include "physics/physics_explosion.h"
#include "physics/runtime_physics_session.h"
#include "skin/skin_guide_drag.h"
#include "skin/skin_overlay.h"
#include "sound/streaming_sound_output.h"
#include "textures/fill_texture_library.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class ClockTimer;
struct CubicCurve;
struct StrokeWobbleParams;
struct DrawingStrokeFillPick;
class Polyfill;
struct SceneSnapshot;
struct SceneLoad;
struct LibraryItemFileParts;
struct CaptureRecord;
class StopMotionDocument;
struct PsdImportResult;
class QDateTime;
class DirectorUtilitiesScene;
class IKTool;
class PenTool;

class QAudioOutput;
class QMediaPlayer;
class SettingsAccess;
struct DirectorSoundState;
class TSoundTrack;
struct ExportDialogSetup;
struct ExportSettings;
struct SceneSaveCompletion;
struct LayerMapSnapshot;
struct FrameRangeQuestion;
struct CaddyTarget;
struct BucketInkOpenEndpoint;
struct BucketExistingFillHit;
class Tool;
class Utilities;

class Director : public QObject,
                 public UtilitiesHost,
                 public PhysicsSettingsState,
                 public DrawingToolState,
                 public CanvasPressState,
                 public OnionSkinState
{
    Q_OBJECT
public:
    // ---- lifetime (core/core.cpp) ---------------------------------------------------------------
    // The one Director, made on first use; torn down while the application object still exists
    // (its timers, media and pixmaps must not outlive it); the next call rebuilds it in place.
    static Director& instance();
    // Destroys the Director, the undo history and the clipboard now, if they exist. Runs by
    // itself when the application object is destroyed.
    static void tearDownInstance();
    // A fresh Director at the same address, so others' pointers stay valid (between tests).
    static void resetInstance();

    ~Director() override;

    // Deletes the plain files of the application's own cache folder.
    static void clearCache();

    void setMainWindow(MainWindowLink* window);
    void setLibrary(LibraryImportLink* panel) { library = panel; }
    void setTopBar(TopBarLink* bar);
    void setProperties(PropertiesLink* panel);
    void setViewer(ViewerLink* canvas) { viewer = canvas; }
    // Both timelines are handed over together and stay set whichever one is shown.
    void setTimelines(FrameViewerLink* strip, AdvancedTimelineLink* advanced);
    void setKeyframeCaddy(KeyframeCaddyLink* panel) { keyframeCaddy = panel; }
    void setMorphsPanel(MorphsPanelLink* panel) { morphsPanel = panel; }
    void setMotionPanel(MotionPanelLink* panel) { motionPanel = panel; }

    QString getFilePath() const { return filePath; }
    // The file path is written by new project, open and save only.
    void setFilePath(const QString&) {}

    // The preferences of the main window; null while there is no main window.
    SettingsAccess* settings() const;

    // ---- change propagation (core/refresh.cpp) --------------------------------------------------
    void setSceneDirty();
    void updateViews(bool skipAdvancedTimeline);
    void syncKeyframeFromPlayhead();
    int timelineAbsForUi() const;
    // An absolute frame: the active layer's key at or before it is drawn (thumbnail_keys.h).
    void updateThumbnail(int frame);
    void getFirstThumb();
    QPixmap renderFrameThumbnail(int frame);
    void scheduleThumbnailUpdate(int frame);
    // Edits of many keys at once mark their thumbnails stale instead of rendering each one on
    // the spot; the event loop renders them a few per turn (the current key first) until none is
    // left. A stale picture stays on show until its new one is ready.
    void deferThumbnailUpdates(const std::vector<int>& frames);
    // Renders every stale or owed thumbnail now (before the thumbnails are written to a file).
    void flushPendingThumbnails();
    // Renders up to `limit` stale or owed thumbnails of the active layer's keys; answers how many
    // are left.
    int renderPendingThumbnails(int limit);
    // Whether the key's thumbnail still waits to be rendered again.
    bool thumbnailPending(int frame) const;
    void setViewerCameraVisible(bool visible);
    void setViewerBackgroundVisible(bool visible);
    void setViewerFxVisible(bool visible);
    void updateTopBar();
    // The drawing and eraser options the tool-options bar shows for every drawing tool.
    void showInkOptionsInTopBar();

    // ---- new project (project/new_project.cpp) --------------------------------------------------
    void clearProject(int width, int height);
    void ensureDefaultPropKeyframe();
    void applyDefaultTweenTypeToLayerOriginFrame(int layer);
    int defaultEndFrameTweenType() const;
    void stopLiveDynamicsSession();
    void deselectPropKeyframe();
    // Slot of the Scene Resolution command: asks for a canvas size, redraws the layer's thumbnails.
    void sceneResolution(bool checked = false);
    // The "Scene Resolution" dialog: given the current size, answers true with the chosen size
    // when it was accepted. The dialog is installed by the main window; tests answer it.
    std::function<bool(int& width, int& height)> askSceneResolution;

    // ---- active tool (options/tools.cpp) --------------------------------------------------------
    void setActiveTool(int tool);
    ToolModifiers currentToolModifiers() const;
    static bool morphToolChangesTopology(int tool);
    static bool toolRequiresCharacterClip(int tool);

    // ---- tool-settings profiles (options/tool_profiles.cpp) -------------------------------------
    static ToolSettingsGroup settingsGroupForTool(int tool);
    ToolSettingsProfile& profile(ToolSettingsGroup group);
    const ToolSettingsProfile& profile(ToolSettingsGroup group) const;
    ToolSettingsProfile& activeProfile();
    const ToolSettingsProfile& activeProfile() const;
    void loadToolSettingsProfiles();
    void persistToolSettingsProfile(ToolSettingsGroup group, bool includeInk);
    void setDrawStabilizationType(int type);

    double getThickness() const;
    QColor getDrawColor() const;
    bool getDrawFill() const;
    QColor getDrawFillColor() const;
    const GradientData& getDrawFillGradient() const;
    int getDrawFillPaintMode() const;
    const FillTextureSettings& getDrawFillTexture() const;
    FillPaintData getDrawFillPaint() const;
    FillPaintData getActiveFillPaint() const;
    double getPrecision() const;
    double getDrawStrokeSmoothing() const;
    bool getDrawStatic() const;
    int getDrawStabilization() const;
    bool getDrawPressure() const;
    bool getDrawBehind() const;

    // ---- settings read at start-up (core/settings.cpp) ------------------------------------------
    // Brings the user's preferences into the members below, repairing values out of range, and
    // shows the tool options in the tool-options bar. Runs once, after the main window, the
    // tool-options bar and the commands exist; does nothing without the main window.
    void setSettings();

    // ---- remembered folders, one-time warnings, refusals (core/remembered.cpp) ------------------
    // Each keeps the folder and writes it to the settings.
    void updateSaveFolder(const QString& folder);
    void updateBrowseFolder(const QString& folder);
    void updateExportFolder(const QString& folder);
    // Explanations the user can silence for good with "Don't show this again".
    void warnTweenAction();
    void warnBoneToolSegment();
    void warnMorphTopologyAction();
    // The bind tool's precondition: an image or clip segment, or a bone bound to one, is selected.
    bool boneToolSegmentSelected() const;
    // Asked before a freehand stroke starts; `replaceGesture` is true when Control alone is held.
    // Tells the user why when it refuses.
    bool canBeginFreehandStroke(int tool, bool replaceGesture);
    // Whether new scenes take the last frame rate; stores the choice and the current rate.
    void rememberFrameRate(bool remember);

    // ---- scene queries (core/queries.cpp) -------------------------------------------------------
    void getUsedImages();
    void getUsedGroups();
    int getFrameCount() const;
    // Some key of some layer holds changes of a clip only (a diamond on the advanced timeline).
    bool hasClipOnlyDiamonds() const;
    Frame getFrame(int frame, int layer) const;
    int uniqueSelectedExistingKeyframeCount(int layer) const;
    QColor getCurrentFrameColor();
    // The layers of the main scene wherever they are kept at the moment.
    const std::vector<Layer>& mainLayers() const;
    // Whether a character part is on the stage in the scene's place: the scene's layers, frame
    // thumbnails and position then wait aside until the workspace is left.
    bool sceneSetAsideForCharacter() const
    {
        return characterWorkspaceActive && stageLayersSetAside;
    }
    // The scene's own frame thumbnails, wherever they are kept at the moment (not the ones of a
    // part or a clip on the stage).
    const std::map<int, QPixmap>& sceneThumbnails() const;
    // Something done while the scene is set aside changed the clip: when the scene shows it,
    // its thumbnails are rendered again on leaving.
    void noteClipChangedWhileSceneAside(int clipId);
    // The clip changed: when the stage shows it, its keys' thumbnails are rendered again from the
    // event loop.
    void renderThumbnailsShowingClipAgain(int clipId);

    // ---- brush presets, libraries, snapping (drawing/brushes.cpp) -------------------------------
    StrokeBrushSettings strokeBrushPresetForIndex(int brushIndex) const;
    void setStrokeBrushPreset(const StrokeBrushSettings& settings);
    void clearStrokeBrushPreset(int brushIndex);
    void clearStrokeBrushPresets();
    bool loadStrokeBrushLibrary();
    bool saveStrokeBrushLibrary();
    bool loadUserStampRegistry();
    bool saveUserStampRegistry();
    bool loadUserTileTextureRegistry();
    bool saveUserTileTextureRegistry();
    bool loadFillTextureLibrary();
    bool saveFillTextureLibrary();
    DrawingStrokeSnapHit findSceneDrawingStrokeSnap(const QPointF& point, double limit) const;

    // ---- recent files (project/recent_files.cpp) ------------------------------------------------
    void loadRecentFiles();
    void saveRecentFiles();
    void addRecentFile(const QString& path);
    static QPixmap getFirstThumbnail(const QString& path);
    static QString recentFilesPath();

    // ---- project container, reading side (project/project.cpp) ----------------------------------
    static QByteArray decodeProjectSceneXml(const QString& path,
                                            std::map<QString, QByteArray>* assets);
    static QByteArray readProjectAssetBytes(const QString& path, const QString& key);
    static QByteArray readProjectAssetBase64(const QString& path, const QString& key);
    static bool isValidProjectFile(const QString& path);
    // A container's cover and reel (null, empty: none); pixmaps on the GUI thread only.
    static QPixmap loadCoverThumbnail(const QString& path);
    static std::vector<QImage> loadPreviewFrameImages(const QString& path, int maxCount);
    static std::vector<QPixmap> loadPreviewFrames(const QString& path, int maxCount);
    // Writes the document and every entry of a container into a folder, for inspection.
    static bool unpackContainerToDir(const QString& path, const QString& dir, QString* message);
    // An asset of the load that is running, in Base64; empty when absent.
    QByteArray loadAssetBase64(const QString& key) const;
    // The asset as a file in the user's documents, written once and reused while its bytes are
    // those of the asset. fileName unchanged when the key is absent; empty when the file could
    // not be written.
    QString materializeAudio(const QString& key, const QString& fileName);
    // The asset map of the running load: filled by the load, emptied when it ends.
    std::map<QString, QByteArray> loadingAssets;

    // ---- project file, writing side (project/save.cpp; the writers are project/project_save)
    // Copies what a save writes, on the GUI thread.
    SceneSnapshot buildSceneSnapshot(const std::vector<Layer>& layers, bool withThumbnails,
                                     const QString& path, bool pruneToUsed,
                                     const std::vector<QPixmap>* previewReel);
    // Saves at once, as a project container whatever the path is called. True only when the whole
    // file was written and replaced the old one; otherwise the old file is left as it was and
    // error (when given) says why.
    bool saveXml(const std::vector<Layer>& layers, bool withThumbnails, QString path,
                 bool pruneToUsed, const std::vector<QPixmap>* previewReel,
                 QString* error = nullptr);
    std::vector<QPixmap> buildPreviewReel(const std::map<int, QPixmap>& thumbnails);
    // Starts a background save of the scene to `path` (user saves pass true and true, autosave
    // false and false). A save still writing is waited for first: saves never overlap.
    void saveSceneAsync(const QString& path, bool withPreviewReel, bool userSave);
    // Processes events until the newest user save's completion ran; its result.
    bool waitForUserSaveToComplete();
    // Waits for the save thread, if one was started.
    void joinSaveThread();
    // What a save thread takes and what it hands back (project/save.h).
    using SceneSaveCompletion = ::SceneSaveCompletion;
    // Runs on the GUI thread; only the newest save's completion changes anything.
    void onSceneSaveFinished(SceneSaveCompletion completion);
    // True from the start of any save until its own completion ran.
    std::atomic<bool> saveRunning{false};
    // Incremented once per started save; the new value is that save's generation.
    std::atomic<quint64> saveGeneration{0};
    std::atomic<bool> userSavePending{false};
    std::atomic<bool> lastUserSaveSucceeded{false};
    void autosave();
    void clearBackups();
    bool backupFailureTold = false; // a backup that fails is told once a run, not every time
    // Reads a project into `load` without touching the open scene. False, with a message for the
    // user in `error`, when the file is missing, not a project, or damaged anywhere.
    bool loadXml(const QString& path, SceneLoad& load, QString* error = nullptr);
    // Makes a loaded scene the open one (layers, keys, sounds, palette, settings, views) and
    // forgets the undo history; `load` is left spent.
    void installLoadedScene(SceneLoad& load);
    // The clip's trimmed name, else its file's base name, else "Clip <id>".
    QString defaultPartNameForGroup(const Group& group) const;
    // Gives the image groups and clips that older files drove through motion bindings a mouth
    // setup of their own.
    void migrateLegacyMouthSetups();
    // The folder of the backups, and the path a project opened from it takes: empty for a file
    // that is not in that folder.
    QString backupsFolder() const;
    QString pathOpenedFromBackup(const QString& path) const;
    // The file name of a backup of the project at `filePath` made at `when`: its base name (or
    // "Untitled"), "_", the date with English month names in any locale, ".vkproj".
    static QString backupFileName(const QString& filePath, const QDateTime& when);
    // Opens a project file in place of the scene; false (with a message) when it cannot.
    bool openProject(const QString& path);
    // Saves the project to its file, asking for one while it has none; false when not saved.
    bool saveProject();
    // Exports the animation; format 0 is an MP4 video.
    void exportAnimation(int format);
    // Asks for a new path and saves there (a cancelled question saves to the current path);
    // true only when a save ran and succeeded.
    bool saveAs();
    // Writes the project to the path; on failure a warning, and the scene stays modified.
    bool saveProjectTo(const QString& path);
    // The path being opened, while an open runs.
    QString openingPath;
    // The open scene came from a backup: its first save asks where to go.
    bool recoveredFromBackup = false;
    // The sounds the project carries, by asset key, for playback and the next save.
    std::map<QString, QByteArray> embeddedAudio;
    // How motion capture drives each figure, by figure id, and the live motion and take
    // settings; both travel with the project.
    std::map<int, MotionBinding> motionBindings;
    MotionCaptureSettings motionSettings;
    // The bindings of the last library item read; a library item saved while the flag is set
    // takes its bindings from here rather than from the scene's.
    std::map<int, MotionBinding> libraryItemBindings;
    bool libraryItemBindingsInUse = false;
    // Lets the user choose a project and opens it.
    void openCommand();
    // Opens the most recent backup.
    void recover(bool checked = false);

    // ---- keyframes and the resolved-frame cache (timeline/tweening.cpp) -------------------------
    void invalidateFinalFrameCache();
    void invalidateFinalFrameCacheForFrame(int frame);
    void invalidateFinalFrameCacheForFrames(const std::vector<int>& frames);
    void primeFinalFrameCache(int first, int last);
    // What the layer shows at an absolute frame: held, tweened or wiggled, with the live
    // overlays; `raw` asks for the frame as authored (no cache lookup, no dynamics, precise
    // curve fitting of tweened ink).
    Frame getFinalFrame(int frame, int layer, bool raw) const;
    // The Wiggle shake at phase theta: the figures' locations and segment angles move.
    void applyWiggleShake(Frame& frame, double theta) const;
    std::vector<Figure> getFiguresAtFinalFrame(int frame, int layer) const;
    int getFigureCountAtFinalFrame(int frame, int layer) const;
    // An edit of one frame, and beside it the in-betweens before a changed key (undo and redo of
    // one frame change, where nothing else clears them).
    void invalidateFinalFrameCacheForKeyChange(int frame);

    // ---- the resolved-frame cache (core/frame_cache.cpp) ----------------------------------------
    // Frames and render caches share one budget; a store that would pass it is refused (no
    // eviction) until the next clear.
    void insertFinalFrameCache(int frame, int layer, const Frame& resolved) const;
    const Frame* findFinalFrameCache(int frame, int layer) const;
    bool insertStrokePathCache(int frame, int layer, int figureId, const QPainterPath& path);
    bool insertStampCache(int frame, int layer, int figureId, const QPixmap& stamp);
    // What a resolved frame is taken to cost: records, segment arrays, strokes and paths.
    static long long estimateFinalFrameBytes(const Frame& frame);

    // ---- in-betweens of two keys (timeline/figure_tween.cpp) ------------------------------------
    Frame tweenFrames(const Frame& a, const Frame& b, double t, int layer, bool precise) const;
    // The two keys' frames tweened; an empty frame for a bad layer or a frame that is no key.
    Frame tweenFrame(int startKey, int endKey, double t, int layer, bool unused,
                     bool precise) const;
    Figure tweenFigure(const Figure& a, const Figure& b, double t, bool precise) const;
    Segment tweenSegment(const Segment& a, const Segment& b, double t) const;
    // The tween tool's drag: t held within 0..1.
    Figure blendTweenDragFigure(const Figure& a, const Figure& b, double t) const;
    bool skinRigsDiffer(const Figure& a, const Figure& b) const;
    bool skinMergeRigAtRest(Figure& target, const Figure& source) const;

    // ---- figure fills and render items (drawing/fill.cpp) ---------------------------------------
    void buildFill(Frame& frame, int layer, int figureId) const;
    QPainterPath getDrawingFigureFill(const Figure& figure) const;
    void buildPainterPaths(Frame& frame, int layer, int figureId) const;

    // Services of effect clips and motion recording the resolved frame asks for.
    void resolveFigureFxStack(Figure& figure, int layer, int frame) const;
    bool motionDisplayingHold(int layer, int frame) const;

    // Frame numbers. An absolute frame is a place on the scene timeline; a key position is the
    // index of a key among a layer's keys in frame order; the base frame of a frame is the key
    // whose drawing it shows and its offset the distance from that key. A key covers its frame
    // and the frames up to the next key; the last key covers its own frame only, and a layer
    // whose first key is not at 0 covers nothing. With skipClipOnly a clip-only key and its
    // span show the last content key before it, the offset counting from that key.
    // (base, offset); (-1, -1) when no key covers the frame or the layer index is bad.
    std::pair<int, int> getBaseFrameAndOffset(int frame, int layer, bool skipClipOnly) const;
    // The base frame with clip-only keys skipped; -1 when not covered or for a bad layer.
    int keyframeSeqForAbsFrame(int frame, int layer) const;
    // On the active layer, or the given one, the index clamped into range: the base frame with
    // clip-only keys skipped (the first key for frame 0), 0 when not covered or without keys.
    int getRealFrameNumber(int frame) const;
    int getRealFrameNumber(int frame, int layer) const;
    // Covered, clip-only keys skipped, and not on its key.
    bool isTweenedFrame(int frame, int layer) const;
    // The position of the key at `frame`; 0 when it is not a key or for a bad layer.
    int keyframeSeqIndexFromAbs(int layer, int frame) const;
    // The key at a position: the first for a negative one, the last past the end; 0 for a bad
    // layer or one without keys.
    int keyframeAbsFromSeqIndex(int layer, int sequenceIndex) const;
    int absFrameForKeyframeSeq(int sequenceIndex, int layer) const;
    // `number` when it is a key of the layer, else the key at position `number`, else (past the
    // end, or negative) the first key; 0 for a bad layer or one without keys.
    int getFinalFrameNumber(int number, int layer) const;
    // The last content key strictly before `frame`; `frame` itself when there is none.
    int prevContentKeyframeAbs(int layerIndex, int frame) const;
    // The content span under the playhead on the active layer when the playhead is on an
    // in-between: its start key, its end (the next content key) and the playhead's offset.
    // False while playing, on a key, past the layer, or with no content key after the base.
    bool tweenSpanAtPlayhead(int& start, int& end, int& playheadOut, int& offset) const;
    // In-between frames after the key (0 for the last key, a non-key or a bad layer).
    int getTweenFrames(int key, int layer) const;
    // The key's tween type; 0 for a non-key or a bad layer.
    int getTweenType(int key, int layer) const;
    // Scene length: the largest (last key - first key + 1) over the layers.
    int getTotalFrameCount() const;
    // The span of the given layers in frames: each layer spans its first key through its last.
    static int totalFrameCountOf(const std::vector<Layer>& layers);
    // Last key + 1 of the active layer or of a layer (index clamped); 0 without keys.
    int getTotalLayerFrameCount() const;
    int getTotalLayerFrameCount(int layer) const;
    // The largest getTotalLayerFrameCount over the layers; 0 with no layers.
    int getMaxTimelineFrameCount() const;
    // Every key at or after `from` moves by `delta`; one landing below 0 is dropped, and of two
    // landing on one frame the one that was later wins. No undo, no refresh: callers wrap them.
    void shiftSingleLayerFrameKeys(int layer, int from, int delta);
    void shiftLayerFrameKeys(int from, int delta);
    void shiftThumbnailKeys(int from, int delta);
    void shiftTimelineMarkerKeys(int from, int delta);
    // Scene-property keys, sound clip starts and markers.
    void shiftPropKeyframeKeys(int from, int delta);

    // The eased progress of the frame `offset` frames into a span of `frames` in-betweens, by
    // tween type and step amount (see InterpolationOptions::stepProgress).
    static double getTweenStepPercentage(int frames, int offset, int type, int step);
    static double tweenValue(double a, double b, double t);
    static QPointF tweenPoint(const QPointF& a, const QPointF& b, double t);
    // Channel-wise in 8-bit steps, held within 0..255 (see mixBackgroundColors).
    static QColor tweenColor(const QColor& a, const QColor& b, double t);
    // The shorter way round, not normalised afterwards; a half turn goes the direct way.
    static double tweenAngle(double a, double b, double t);
    static double tweenDegreeAngle(double a, double b, double t);

    // The playhead. Every navigation, scrub and edit moves it through setPlayheadAt: `settled`
    // is false while a scrub or a canvas press drags it, `rapidStep` is set by the frame and key
    // steps so that held arrow keys rebuild the onion skins once they stop. Nothing while playing.
    void setPlayheadAt(int frame, bool settled, bool rapidStep);
    // Clears the timeline selection record (kind 0, every field -1, no property id).
    void clearTimelineSelection();

    // The status line: selection, layer, frame against the timeline length and time code.
    void updateFrameText();

    // A layer's keys in frame order, around an edit of several keys (undo/layer_map_snapshot.h).
    using LayerMapSnapshot = ::LayerMapSnapshot;
    // Empty lists for a bad layer index.
    LayerMapSnapshot captureLayerMapSnapshot(int layer) const;
    // Nothing for a bad layer index; no step when the keys are as they were. True when a step
    // was recorded.
    bool commitLayerMapReplaceUndo(int layer, const LayerMapSnapshot& before);

    // ---- layer effect state (fx/layer_fx.cpp) ---------------------------------------------------
    // The effect stack and opacity the layer is composited with at an absolute frame: from its
    // layer effect clips when it has any (the opacity still from its effect keys), else from its
    // effect keys, tweened between two keys over their distance. An empty stack with opacity 1
    // for a bad layer index.
    Q_INVOKABLE LayerFxResolved getResolvedLayerFxState(int frame, int layer) const;
    LayerFxResolved getResolvedLayerFxState(const Layer& layer, int layerIndex, int frame) const;
    Q_INVOKABLE std::vector<FigureFx> getResolvedLayerFxStack(int frame, int layer) const;

    // ---- tween anchors (timeline/tween_anchors.cpp) ---------------------------------------------
    // Pins the tip of every anchor segment of `a` to the straight line from its tip in `a` to its
    // tip in `b` at t (its tip in `a` when `b` lacks it) and bends the tweened figure's chain to
    // reach them; the figure's location and every segment length stay.
    void applyTweenAnchors(Figure& tweened, const Figure& a, const Figure& b, double t) const;

    // Tween and camera-key commands.
    void explodeSelectedTweens(bool checked = false);
    void addTweenedFrame(double amount);
    void addTweenedFrame50(bool = false) { addTweenedFrame(0.5); }
    void addCustomTweenedFrame(bool checked = false);
    void insertTweenedFrames(bool checked = false);
    void tweenFromFrame(bool checked = false);
    void tweenPositionFromFrame(bool checked = false);
    // The two commands above: rebuilds the selected figures on the keys between a chosen earlier
    // key and the current one, whole or by location only.
    void runTweenFromFrame(bool positionOnly);
    // Asks the key to tween from (1-based key position, at most `maxFrom`), the tween type and
    // whether tweened frames count; false when cancelled. Installed by the main window.
    std::function<bool(int maxFrom, int& fromFrame, int& tweenType, bool& includeTweenedFrames)>
        askTweenToFrame;
    void setCameraFrame(bool checked = false);
    void clearCameraFrame(bool checked = false);
    void setCameraTweenNone(bool checked = false);
    void setCameraTweenLinear(bool checked = false);
    void setCameraTweenEaseIn(bool checked = false);
    void setCameraTweenEaseOut(bool checked = false);
    void setCameraTweenEaseInOut(bool checked = false);

private:
    void setLegacyCameraTween(int type);
    void editCameraAtPlayhead(const std::function<void(CameraKeyframe&)>& change);
    void finishCameraEdit();
    void invalidateCameraPreviewOnions();

public:
    // ---- frames and layers (timeline/timeline.cpp) ----------------------------------------------
    void moveFrames(int targetSequenceIndex, bool record);
    void deleteSomething(bool fromHistory);
    bool checkHasMarkers() const;
    void updateLayerActions();
    void firstFrame(bool checked = false);
    // The scene's frame rate as typed in the status bar (never below 1).
    void onFpsChanged(int fps);
    void lastFrame(bool checked = false);
    // One frame (a keyframe in the classic timeline) back or forward.
    void previousFrame(bool checked = false);
    void nextFrame(bool checked = false);
    // The previous or next keyframe of the active layer.
    void previousKeyframe(bool checked = false);
    void nextKeyframe(bool checked = false);
    void selectAllFrames(bool checked = false);
    // The frames from the playhead to the end or to the beginning.
    void selectFramesToEnd(bool checked = false);
    void selectFramesToBeginning(bool checked = false);
    // Extends the frame selection by one frame.
    void selectPreviousFrame(bool checked = false);
    void selectNextFrame(bool checked = false);
    void duplicate();
    void newFrame(bool fromHistory);
    // Advanced timeline only: a key at the target frame (a copy, a duplicate or an empty one).
    void newFrameAtPlayhead(bool duplicateKey, bool blank);
    // The Enter key's action of the current context.
    void enterPressed(bool checked = false);
    void cut(bool checked = false);
    void copy(bool checked = false);
    void paste(bool checked = false);
    void pasteAfter(bool checked = false);
    void pasteInsert(bool checked = false);
    void centerFigure(bool checked = false);
    // What the Delete key removes: the focused key, frames, anchor or stroke, else the selection.
    void deleteDispatch(bool checked = false);
    // As deleteDispatch, but frames are removed with the following frames moving up.
    void rippleDeleteDispatch(bool checked = false);
    // Commands of the frame, marker and layer tables.
    void selectAll(bool checked = false);
    void blankFrame(bool checked = false);
    void addBlankFrames(bool checked = false);
    void toggleMarker(bool checked = false);
    void nextMarkerColor(bool checked = false);
    void greenMarker(bool checked = false);
    void redMarker(bool checked = false);
    void blueMarker(bool checked = false);
    void yellowMarker(bool checked = false);
    void cyanMarker(bool checked = false);
    void magentaMarker(bool checked = false);
    void grayMarker(bool checked = false);
    void blackMarker(bool checked = false);
    void whiteMarker(bool checked = false);
    void clearAllMarkers(bool checked = false);
    void nextMarker(bool checked = false);
    void previousMarker(bool checked = false);
    bool hasMarkerAtAbs(int frame) const;
    // Black where the frame has no marker.
    QColor markerColorAtAbs(int frame) const;
    // False for a bad index and for a hidden layer (the user is told why).
    bool switchLayer(int index);
    void copyLayer(bool checked = false);
    void moveToLayer1(bool checked = false);
    void moveToLayer2(bool checked = false);
    void moveToLayer3(bool checked = false);
    void createCycle(bool checked = false);
    using FrameRangeQuestion = ::FrameRangeQuestion;
    // Shows the frame-range dialog; false when cancelled. Installed by the main window.
    std::function<bool(FrameRangeQuestion& question)> askFrameRange;
    void copyToAllFrames(bool checked = false);
    void copyToFrames(bool checked = false);
    void copyPositionToFrames(bool checked = false);
    void replaceInFrames(bool checked = false);
    void deleteFromFrames(bool checked = false);
    void moveSelectedFramesLeft(bool checked = false);
    void moveSelectedFramesRight(bool checked = false);
    void rippleRetimeSelectedFrameLeft(bool checked = false);
    void rippleRetimeSelectedFrameRight(bool checked = false);
    void setPhysicsStartMarker(bool checked = false);
    void setPhysicsEndMarker(bool checked = false);

    // ---- clip settings at a frame and at the playhead (clips/clip_values.cpp) -------------------
    // A clip segment shows a clip (segGroupId set); its clip frame, image, look offset and morph
    // weights animate through its content keys and through the clip-only keys (diamonds) between
    // them. These read them at a frame and write them at the playhead.
    // What a layer that is not one of the scene's (a clip's layer) shows at a frame.
    Frame resolvePoseOnLayer(const Layer& layer, int frame) const;
    // The key whose clip frame (image index with `image`) of the segment applies at `frame`.
    int segmentRelevantClipKey(int frame, int layer, int figureId, int segmentId, bool image) const;
    // Empty maps and (0, 0) when nothing sets a value or for a bad layer index.
    MorphWeightMap getMorphWeightsAt(int frame, int layer, int figureId, int segmentId) const;
    MorphWeightMap morphWeightsForSegment(int frame, const Figure& figure,
                                          const Segment& segment) const;
    QPointF getLookOffsetAt(int frame, int layer, int figureId, int segmentId) const;
    void clearLookPreview();
    // Folds the clip frame and image changes of the diamond at `frame` into `key`, which is
    // then a content key.
    void mergeClipOnlyDiamondIntoKeyframe(int layer, int frame, Frame& key) const;
    // The clip frame live motion capture shows on a segment; false until it drives clips.
    bool motionFrameOverride(int layer, int frame, int figureId, int segmentId,
                             int& frameOut) const;

    // ---- which clip frame an instance shows and what it displays (clips/clip_display.cpp) -------
    // The clip frame index the instance shows at keyFrame + offset; -1 when it shows none. A
    // stored frame beyond the clip is repaired to 0 in its key. Remembered while playing.
    int getGroupFrameIndex(int keyFrame, int offset, int layer, int figureId, int segmentId,
                           int recordingFrame);
    // The clip position, fractional between two keys of a segment that blends its clip frames;
    // the index above otherwise; -1 when there is none.
    double getGroupFramePosition(int keyFrame, int offset, int layer, int figureId, int segmentId);
    // The content of a clip at a clip frame with morph weights: a stored key of the clip when
    // nothing changes it, else a frame built from the clip's layers and kept in
    // resolvedClipFrames; an empty frame for a missing clip or one without keys. Handed out as a
    // copy that shares its figures with where it came from: the cache makes room in place, so a
    // reference into it would change under its holder.
    Frame resolveGroupFrame(int clipId, int clipFrame, const MorphWeightMap& weights);
    // The same with the morph weights a clip segment carries.
    Frame resolveGroupFrame(int clipId, int clipFrame, const Segment& segment);
    // One layer of a clip at a clip frame, built anew.
    Frame resolveClipLayerPose(int clipId, int layerIndex, int clipFrame,
                               const MorphWeightMap& weights) const;
    // The frame a clip instance shows, tweened between two clip frames at a fractional position
    // and with its look targets moved by the instance's look offset. False (outputs untouched)
    // for a missing clip or one without keys.
    bool resolveClipInstanceDisplay(int layer, int keyFrame, int offset, int figureId,
                                    int segmentId, int clipId, Frame& out, int& outClipFrame,
                                    int recordingFrame);
    // The same for one layer of the clip alone (empty when the layer is hidden or has no
    // keys), for content drawn layer by layer.
    bool resolveClipInstanceLayerDisplay(int layer, int keyFrame, int offset, int figureId,
                                         int segmentId, int clipId, int clipLayerIndex, Frame& out,
                                         int recordingFrame);
    // How far the clip's look targets may travel, as half ranges; (120, 120) when unknown.
    QPointF lookOffsetHalfRange(int clipId) const;
    void setMorphWeightAtPlayhead(int layer, int figureId, int segmentId, const QString& channel,
                                  double weight);
    // A channel weight shown on the canvas while a morph slider is dragged; nothing is recorded.
    // Another target drops the weights previewed for the one before. An empty name is ignored.
    void setMorphWeightPreview(int layer, int figureId, int segmentId, const QString& channel,
                               double weight);
    // Drops every previewed weight and the preview's target.
    void clearMorphWeightPreview();
    void setSegmentClipFrameAtPlayhead(int layer, int figureId, int segmentId, int value,
                                       bool image);
    // Steps through -1 (not fixed), 0, 1, ..., count - 1 and round again.
    void cycleSegmentClipFrameAtPlayhead(int figureId, int segmentId, int direction);
    void selectClipSwapSegment(int figureId, int segmentId);

    using MorphWeightPreview = ::MorphWeightPreview;
    LookPreview lookPreview;
    MorphWeightPreview morphWeightPreview;
    CharacterHandlesPreview characterHandlesPreview;
    // The clip slider holds an open frame-change record; the diamond its drag made (-1 none).
    bool clipSliderUndoOpen = false;
    int clipSliderNewDiamondFrame = -1;

    // ---- clip-only change diamonds (timeline/diamonds.cpp) --------------------------------------
    bool isClipOnlyDiamondAt(int layer, int frame) const;
    // Puts the playhead on a key being edited on a property row.
    void movePlayheadForPropEdit(int frame);
    bool selectClipOnlyDiamond(int layer, int frame);
    void deleteClipOnlyDiamond(int layer, int frame);
    bool moveClipOnlyDiamond(int layer, int fromFrame, int toFrame);
    // Drop the clip changes that name removed figures or segments, and the diamonds left empty.
    // They record nothing: the delete that calls them does.
    bool purgeDeletedFigureClipDiamonds(int layer, int frame, const std::vector<int>& figureIds);
    bool pruneOrphanedClipOnlyDiamonds(int layer);

    // ---- deleting keys and the canvas selection (timeline/key_delete.cpp) -----------------------
    // Deletes the selected keys leaving the frames where they are: the key before covers them.
    void deleteFrameInPlace(bool checked = false);
    // The bind tool's Delete: the selected bones.
    void skinBindDeleteSelected(bool checked = false);

    // ---- the frame clipboard (timeline/clipboard.cpp) -------------------------------------------
    int resolveFramePasteDestTotalFrame(bool after) const;
    // Both return whether the keys were written (not while playing, nor a refused paste).
    Q_INVOKABLE bool pasteFramesAtTotalFrame(const std::vector<Frame>& frames,
                                             const std::vector<int>& keys, int dest);
    Q_INVOKABLE bool pasteInsertFramesAtTotalFrame(const std::vector<Frame>& frames,
                                                   const std::vector<int>& keys, int dest);
    // Adds an image from outside the program to the scene at the point.
    void imageDragged(const QImage& image, const QPointF& point);
    // Places image files dropped on the canvas at the scene point; `replace` when the drop
    // held only the control modifier.
    void imageDropped(const QStringList& paths, const QPointF& point, bool replace);
    // Inserts a library item at the stage point; the last figure id handed out, -1 when the
    // item was not found, holds no frame or was refused.
    int addFigureFromLibrary(const QString& path, const QPointF& point);
    // The quantity asked by Add Blank Frames; false when cancelled. Installed by the main
    // window; tests answer it.
    std::function<bool(int& quantity)> askBlankFrameCount;

    // ---- moving, retiming and duplicating keys (timeline/key_moves.cpp) -------------------------
    void moveFramesToTotalFrame(int unused, int target);
    void moveSelectedFramesBy(int delta);
    bool isFrameTimelineKeyboardContext() const;
    int rippleRetimeMinDestAbs(int key) const;
    void rippleRetimeFrameToTotalFrame(int target);
    void rippleRetimeSelectedFrameBy(int delta);
    void duplicateFramesToTotalFrame(int target);

    // ---- keys from in-betweens (timeline/tween_insert.cpp) --------------------------------------
    // Makes the in-between at `frame` a key of the active layer holding what the frame showed.
    void insertKeyframeAtTotalFrame(int frame);
    // Every in-between of the range becomes a key, on every visible, unlocked layer (or the
    // listed ones), as one undo step.
    void materializeTweenSlotsInAbsRange(int from, int to);
    void materializeTweenSlotsInAbsRangeForLayers(int from, int to, const std::vector<int>& layers);
    Q_INVOKABLE void setTweenBridgeMode(bool on) { tweenBridgeMode = on; }
    bool tweenBridgeHitTest(const QPointF& point) const;
    // The in-between at t after the current key, drawn; null without a span there.
    QImage getTweenPreviewImage(double t);
    // The in-betweens after the listed keys become keys; true when keys were added.
    bool materializeTweenSpansAtKeys(const std::vector<int>& keys, int layer);
    // A slot for callers to come ("explode_tweens" acts through explodeSelectedTweens).
    void explodeTweens(bool checked = false);
    // The questions of the tweened-frame commands; false when cancelled. Installed by the main
    // window; tests answer them.
    std::function<bool(double& amount)> askCustomTweenAmount;
    std::function<bool(int& count, int& tweenType)> askInsertTweenedFrames;
    bool tweenBridgeMode = false;
    // Set while motion-library content is laid onto the timeline: insertions record no undo.
    bool applyingMotionClip = false;
    // Set while a bake records one step for all its insertions.
    bool keyInsertionUndoHeld = false;

    // ---- tween span settings --------------------------------------------------------------------
    // Gives key `key` of `layer` `count` in-between frames (at least 0) by moving the later keys
    // of that layer; with allSelected and several selected frames, every selected key of the
    // layer. With undo, one step restores the layer, its effect clips and the scene keys.
    void setTweenFrames(int key, int layer, int count, bool allSelected, bool withUndo);
    void tweenFramesChanged(int count);
    void setTweenType(int type);
    // A drag of the step control (dragging true until its release) is one undo step.
    void setTweenStepAmount(int amount, bool dragging);

    // ---- layer key maps -------------------------------------------------------------------------
    // Every layer with keys keeps a key at frame 0; a negative layer means the active one.
    void ensureLayerOriginKeyframe(int layer);
    void ensureAllContentLayersOriginKeyframe();
    void clearLayerOriginKeyframeContent(int layer);
    bool layerHasOriginKeyframe(int layer) const;
    // Dense: the first key is 0 (a map without keys, or a bad layer, counts as dense).
    bool layerKeyframeMapIsDense(int layer) const;
    // Renumbers the keys of a map that is not dense to 0, 1, 2, ...
    void repackLayerKeyframeMapDense(int layer);
    // The greatest key strictly before `frame`; -1 when none or for a bad layer.
    int keyframeBeforeAbs(int layer, int frame) const;
    // Whether `frame` lies after the layer's last key (true for a bad or empty layer).
    bool isLayerAppendKeyframe(int layer, int frame) const;
    void debugValidateSequentialLayerKeys(int) const {} // a validation hook that checks nothing

    // ---- new keys -------------------------------------------------------------------------------
    // The advanced timeline is shown and chosen ("advanced_timeline" checked).
    bool advancedTimelineMode() const;
    // Where a key added in the advanced timeline goes: the frame picked after the layer's end,
    // right of the playhead, else the playhead.
    int advancedTimelineTargetFrame() const;
    // Makes the active layer's key at a key position current (clamped to the longest layer).
    void setCurrentFrame(int position, bool rapidStep);
    int tweenTypeForNewLayerKeyframe(int layer, int newKey, int sourceKey) const;
    // Tells whether a locked character part refuses the edit (and says so).
    bool refuseLockedCharacterClipEdit();
    // A press on the canvas is in progress: a tool's, a drag of either button, or an erase or
    // sculpt stroke (from the press to its release).
    bool canvasPressInProgress() const;

    // ---- navigation and frame -------------------------------------------------------------------
    void frameClicked(int sequenceIndex, bool extend);
    void setFrameSelectionAbsKeys(const std::vector<int>& keys, bool refresh);
    void updateSelection(int a, int b);
    void setLastClicked(int what); // areas 0-3 take Delete from a stop-motion timing path
    void focusAbsoluteFrame(int frame, bool select);
    void scrubToTotalFrame(int frame);
    void endScrub();
    // The playhead's base key (low 32 bits) and offset (high 32 bits); -1 outside the scene.
    long long playheadToKeyframeOffset() const;
    // The largest key count over the layers.
    int longestLayerKeyCount() const;

    // ---- classic frame strip (timeline/frame_strip.cpp) -----------------------------------------
    // Queries by keyframe index of the active layer; the index bound is the longest layer's key
    // count, the index itself is read in the active layer.
    QPixmap getThumbnailAtAbs(int frame) const;
    QPixmap getThumbnail(int index) const;
    QString getSoundFile(int index) const;
    bool getMarkerSet(int index) const;
    QColor getMarkerColor(int index) const;
    QString getFrameSoundPath(int index) const;
    bool hasSound(int index) const;
    void playSound(int index);
    void moveSound(int fromIndex, int toIndex);
    void playTimelineSound(int index);

    // ---- content layers -------------------------------------------------------------------------
    void addContentLayer();
    void deleteContentLayer(int index);
    void duplicateContentLayer(int index);
    void moveContentLayer(int from, int to);
    void toggleLayer(int index);
    bool getLayerVisible(int index) const;
    int getFigureCount(int frame, int layer) const;
    int getFrameCountBetween(int a, int b) const;
    // Moves the selected figures (with what is attached to them) on the selected keys to layer
    // `target`, as one undo step.
    void moveSelectionToLayer(int target);
    static QColor layerPaletteColor(int index);

    // ---- selection (edit/selection.cpp) ---------------------------------------------------------
    void verifyFigureSelection();
    QString activeDrawingStrokeIdForUndo(int* segmentId) const;
    void retargetActiveDrawingStrokeById(int segmentId, const QString& strokeId);
    bool canSetFigureTempRoot() const;
    bool canRipOffSelectedSegment() const;
    bool canChangeFigureRoot() const;
    // Cancels the gesture in progress; the flag is not used.
    void cancel(bool checked = false);
    // The selected figure's place in the current frame's drawing order.
    void bringFront(bool checked = false);
    void bringForward(bool checked = false);
    void sendBack(bool checked = false);
    void sendBackward(bool checked = false);
    // Moving the selection: snapping, one pixel, and the small, normal and big nudge steps.
    void snapLeft(bool checked = false);
    void snapRight(bool checked = false);
    void snapUp(bool checked = false);
    void snapDown(bool checked = false);
    void slideSmallLeft(bool checked = false);
    void slideSmallRight(bool checked = false);
    void slideSmallUp(bool checked = false);
    void slideSmallDown(bool checked = false);
    void nudgeSmallLeft(bool checked = false);
    void nudgeSmallRight(bool checked = false);
    void nudgeSmallUp(bool checked = false);
    void nudgeSmallDown(bool checked = false);
    void nudgeLeft(bool checked = false);
    void nudgeRight(bool checked = false);
    void nudgeUp(bool checked = false);
    void nudgeDown(bool checked = false);
    void nudgeBigLeft(bool checked = false);
    void nudgeBigRight(bool checked = false);
    void nudgeBigUp(bool checked = false);
    void nudgeBigDown(bool checked = false);
    // Figure and segment editing commands.
    void newVrel(bool checked = false);
    void dupAndMirrorBranch(bool checked = false);
    void mirrorBranch(bool checked = false);
    void duplicateBranch(bool checked = false);
    void duplicateSegment(bool checked = false);
    void linkSelectedTips();
    void unlinkSelectedTips();
    void flipSegV(bool checked = false);
    void flipSegH(bool checked = false);
    void flipH(bool checked = false);
    void flipV(bool checked = false);
    void changeCurveType(bool checked = false);
    void changeSegmentType(bool checked = false);
    void splitSegment(bool checked = false);
    void makeRubberLimb(bool checked = false);

    // ---- z-order (edit/zorder.cpp) --------------------------------------------------------------
    // The active layer's frame stored at exactly that key; null when there is none (a tween
    // frame, a bad layer). Never inserts a frame.
    Frame* activeLayerKeyframe(int key);
    const Frame* activeLayerKeyframe(int key) const;
    // One z-order step: 0 bring forward, 1 send backward, 2 bring to front, 3 send to back.
    void reorderSelection(int mode);

    // ---- flips (edit/flips.cpp) -----------------------------------------------------------------
    // Mirror one figure of the current keyframe with the figures hanging from it.
    void realFlipH(int figureId);
    void realFlipV(int figureId);

    // ---- nudge, slide and snap (edit/nudge.cpp) -------------------------------------------------
    // Moves the selection on every selected keyframe: figures by (dx, dy), a selected segment
    // turned (rotateSegment) or with its end moved. One undo step per call.
    void nudge(double dx, double dy, bool rotateSegment);
    // What the last nudge moved: a nudge of the same selection with nothing recorded in between
    // (a held arrow key) extends its step.
    NudgeStep lastNudgeStep;
    // Points the selected segment along the direction (dx, dy).
    void snap(double dx, double dy);
    // Moves the selected segment's end to the point with its children's ends staying put; no undo
    // record of its own (the drag that calls it holds one).
    void slidePoint(const QPointF& point);

    // ---- segment type, split and rubber limb (edit/branches.cpp) --------------------------------
    // Records each drawing segment's spine (figure id -> segment id -> (root, handle point)) before
    // a rubber change; with rubber off again, carries world ink from there to the spine's place.
    void snapshotDrawingRubberSpine(const Figure& figure);
    void applyDrawingInkAfterRubberOff(Figure& figure); // properties/behaviour_setters.cpp
    std::map<int, std::map<int, std::pair<QPointF, QPointF>>> rubberSpineSnapshots;
    // Asks "Make Rubber Limb"'s number of pieces (true: chosen); the main window installs it.
    std::function<bool(double& count)> askRubberLimbSegmentCount;

    // ---- linked segments, lasso, double-click and segment queries (edit/lasso.cpp) --------------
    bool clearActiveFigureCoMoveSegments();
    // Undoable: drops every group holding one of the listed segments, per figure id, in every
    // selected keyframe. False when nothing was removed.
    bool removeCoMoveGroupsContaining(const std::map<int, std::vector<int>>& segments);
    // The segments that move with a segment (itself included); empty in solo rotate.
    std::vector<int> resolveCoMoveSegmentIds(const Figure& figure, int segmentId,
                                             bool soloRotate) const;
    // The segment's tip in the keyframe stored at `frame`; (-1, -1) when anything is missing.
    QPointF getSegmentLocation(int frame, int figureId, int segmentId) const;
    // Double-click on the canvas: straighten a bent segment grabbed at its middle handle, or
    // select the selected segment with everything below it.
    bool resetBendIfMiddleHandleDoubleClick();
    bool selectActiveSegmentBranch();

    // ---- canvas context menu (edit/mouse_right.cpp) ---------------------------------------------
    // Shows the entries at the global screen point and runs the chosen one; installed by the main
    // window, answered by tests.
    std::function<void(const std::vector<CanvasMenuEntry>& entries, const QPoint& globalPoint)>
        showCanvasContextMenu;
    // The search box of the library panel; null without one.
    LibrarySearchLink* librarySearch = nullptr;
    // Turns the frames of the selected clip or image group into morph stops.
    void morphFromNestedFrames();
    // A running stop-motion capture forbids adding or clearing images of image groups.
    bool stopMotionBlocksImageGroupEdits() const;

    // ---- the tween tool's drag (set up by the press, run by TweenTool) --------------------------
    // Arms a tween drag of the first selected figure at the press; false when Control asked for
    // the tween path of a figure that stands still between its keys (the press then ends).
    bool setupTweenDrag(const QPointF& point, bool controlOnly);
    void clearTweenDrag();
    bool tweenDragActive = false;
    bool tweenDragKeyInserted = false;
    // The history as this press left it after making its in-between a key; 0 for other presses.
    quint64 tweenBridgeKeySerial = 0;
    bool tweenDragOnTweenedFrame = false;
    bool tweenDragOnionsChanged = false;
    int tweenDragFrame = -1;
    int tweenDragFigureId = -1;
    int tweenDragSavedPrevOnions = 0;
    int tweenDragSavedNextOnions = 0;
    int tweenDragPrevKey = -1;
    int tweenDragNextKey = -1;
    int tweenDragKeyframe = -1; // the key whose figure is edited; -1 on a tweened frame
    bool tweenDragPreview = false;
    double tweenDragBlend = 0.0; // -1..1, negative toward the previous key
    bool tweenDragMoved = false;
    QPointF tweenDragPressPos{-1.0, -1.0};
    QPointF tweenDragPrevLocation;
    QPointF tweenDragNextLocation;
    QPointF tweenDragFigureLocation;
    Figure tweenDragFromFigure;
    Figure tweenDragPrevFigure;
    Figure tweenDragNextFigure;

    // ---- tool options of the drawing tools (options/tool_setters.cpp) ---------------------------
    // The active tool group's stroke colour or fill paint, unlinked, stored (a drag at release).
    void drawColorChanged(const QColor& color, bool dragging = false);
    void drawFillPaintChanged(const FillPaintData& paint, bool dragging = false);
    void penAutoCurveToggled(bool on);
    void penAutoCurveStrengthChanged(double strength, bool transient);
    void topBarSegmentInheritChanged(bool on);
    void topBarShapeRelativeThicknessChanged(bool on);
    // Clamped to their ranges; unless transient, written to the settings.
    void topBarShapePointRoundingChanged(double value, bool transient);
    void topBarShapeStarIndentChanged(double value, bool transient);
    void topBarShapeStarPointsChanged(double value, bool transient);
    // The fill tool's colour: the selected polyfill's under the fill tool, else the profile's.
    // A drag of the colour recolours the polyfill live and makes one undo step, at release.
    void topBarPolyfillColorChanged(const QColor& color, bool dragging = false);
    // The selected polyfill's gradient in the current frame, else the fill tool's own.
    GradientData resolvedPolyfillToolGradient() const;

    // ---- the other tool options of the bar (options/tool_options.cpp) ---------------------------
    // Each stores its value, converted and clamped to its range, where the active tool reads it;
    // sliders write the settings only when released (dragging false), toggles on every call.
    void topBarThicknessChanged(double value, bool dragging);
    void drawFillColorChanged(const QColor& color);
    void drawFillGradientChanged(const GradientData& gradient);
    void drawFillToggled(bool on);
    void topBarPrecisionChanged(double value, bool dragging);
    void topBarStrokeSmoothingChanged(double value, bool dragging);
    void topBarStabilizationChanged(double value, bool dragging);
    void topBarDrawSnapChanged(bool on);
    void topBarDrawSnapRadiusChanged(double value, bool dragging);
    void topBarIkChainLengthChanged(double value, bool dragging);
    void topBarCharacterPlaceholderReachChanged(double value, bool dragging);
    // The sculpt mode while the sculpt tool is active, the eraser mode otherwise.
    void topBarEraserModeChanged(int mode);
    void topBarEraserStabilizationChanged(double value, bool dragging);
    void topBarBrushTextureChanged(const StrokeBrushSettings& settings);
    Q_INVOKABLE void setFigureBrushTexture(int brushIndex);
    Q_INVOKABLE void setDrawingStrokeBrushTexture(int brushIndex);
    void topBarStaticChanged(bool on);
    void topBarPressureChanged(bool on);
    void topBarDrawBehindChanged(bool on);
    void topBarBucketHoleChanged(bool on);
    void topBarBucketHairlinesChanged(bool on);
    void topBarBucketGapSizeChanged(double value, bool dragging);

    // ---- the tool mode commands of the bar (options/tool_modes.cpp) -----------------------------
    // Arms a connected drawing, or ends the one armed or running.
    void topBarDrawTogetherClicked();
    // 0 Move, 1 Rotate, 2 Solo Rotate, 3 Free; anything else is Move.
    void topBarMoveDragModeChanged(int index);
    // 0 All, 1 Segments, 2 Drawings; other values are ignored.
    void topBarEditSelectionModeChanged(int index);
    // "Make sharp" (0), "Make smooth" (1), "Break handles" (2) on the edit tool's selected anchor
    // or handle, one undo step; nothing when it changes nothing.
    void topBarEditAnchorCommand(int command);
    // On: attach mode, or the detach of the figure attached to the selected segment (one undo
    // step, attach mode stays off). Off: leaves attach mode.
    void topBarAttachFigureModeChanged(bool on);
    void topBarJoinFiguresModeChanged(bool on);

    // ---- text figures (drawing/text_figures.cpp) ------------------------------------------------
    // Adds a text figure at the canvas point to the current keyframe, selected, as one undo step;
    // nothing for an empty text, on a tween frame, or without a keyframe.
    void createTextFigure(QPointF point, QString text);
    // The text tool's question for a new text: answers true with the text when it was accepted.
    // Installed by the main window; tests answer it.
    std::function<bool(QString& text)> askFigureText;

    // ---- pen paths and pen commands (drawing/pen.cpp) -------------------------------------------
    // The pen tool object; null when absent. penToolObject() is the same object as a Tool.
    PenTool* penTool() const;
    Tool* penToolObject() const;
    // Drops the pen path under construction; false when none was open.
    bool cancelPenStroke();
    // Commits the pen path open (closed while its close handles are dragged); false with fewer
    // than two anchors.
    bool finishPenStroke();
    // Takes back the pen path's last anchor; false when there was none.
    bool removeLastPenAnchor();
    // A finished pen path: a new figure, or one more stroke of the running multi-stroke build.
    void createPenFigure(DrawingStroke stroke);

    // ---- tools and strokes (drawing/multi_stroke_status.cpp, drawing/polyfills.cpp) -------------
    // Closes the gathered fill points into a new polyfill of the first selected figure.
    void addPolyfill();
    // "Finalize Polyfill": closes the gathered points while the fill tool gathers them.
    void finalizePolyfill(bool checked = false);
    // Extends the selected polyfill by the selected joint, with one undo step.
    void addPolyfillPoint();
    // What the status bar shows while strokes are being combined into one figure; empty when
    // no such build is running.
    QString multiStrokeBuildStatusMessage() const;
    // Whether the canvas offers "Add Strokes" for the selected segment.
    bool canOfferAddStrokesToSelectedSegment() const;
    // Starts adding drawn strokes to the selected segment, when that is offered.
    void resumeDrawingStrokesOnSelectedSegment();
    // Ends a multi-stroke build and says so; false when none was running.
    bool endMultiStrokeFigureBuild();
    void clearStrokeTransform();
    void deleteLastFillPoint(bool fromHistory);
    // The closed outline of a shape kind (0 ellipse, 1 rectangle, 2 diamond, 3 star, 4 heart)
    // inside the rectangle; without a rounding, the shape tool's point rounding applies.
    std::vector<ThickCubic> buildShapeOutline(int kind, const QRectF& rect, double rounding) const;
    std::vector<ThickCubic> buildShapeOutline(int kind, const QRectF& rect) const;
    // The stroke thickness of a shape spanning the rectangle (drawing/shapes.cpp): the
    // line/circle/shape profile's, scaled by the shape's size when relative thickness is on.
    double shapeStrokeThicknessForRect(const QRectF& rect) const;
    // Adds a finished shape stroke as a new figure of its own, selected, with one undo step.
    void createShapeFigure(DrawingStroke stroke);

    // ---- properties panel (properties/properties.cpp) -------------------------------------------
    void updateProperties();
    // Opacity of the selection's strokes or fills, one step up or down.
    void raiseAlpha(bool checked = false);
    void lowerAlpha(bool checked = false);
    void raiseFillAlpha(bool checked = false);
    void lowerFillAlpha(bool checked = false);
    // The colour picker for the selection's colour or gradient colour.
    void pickColor(bool checked = false);
    void pickGradientColor(bool checked = false);
    // The selected segment's static, anchor and fill settings.
    void toggleStatic(bool checked = false);
    void toggleAnchor(bool checked = false);
    void toggleFillCommand(bool checked = false);
    void scaleUp(bool checked = false);
    void scaleDown(bool checked = false);
    void resetScale(bool checked = false);
    // The end cap of every segment of the selection: round, square or flat.
    void changeAllCapTypes0(bool checked = false);
    void changeAllCapTypes1(bool checked = false);
    void changeAllCapTypes2(bool checked = false);

    // Property editing: what the properties panel's controls reach, and the lookups they share.
    using CaddyTarget = ::CaddyTarget;
    std::vector<int> physicsTargetFigureIds() const;
    CaddyTarget resolveCaddyTarget() const;
    int getFigurePosition(int frame, int figureId) const;
    int getSegmentPosition(int frame, int figureId, int segmentId) const;
    int getSegmentType(int frame, int figureId, int segmentId) const;
    int activeDrawingInkSegmentId() const;
    void resetFigureDrawingCaches(Figure& figure, bool dropGlCache);
    QString activeDrawingStrokeMatchId() const;
    bool mutateActiveDrawingStroke(const std::function<void(DrawingStroke&, Figure&)>& mutator,
                                   bool rebuild, bool dragging, bool dropGlCache);
    GradientData& editableBackgroundAt(int frame);
    void updateBackgroundAffectedThumbnails(int frame);
    void emitPropTweenControlsState();
    const SoundClip* soundClipById(int id) const;
    bool hasSoundClip(int id) const;
    // Makes the sound clip the timeline selection and moves the playhead to its start.
    void selectSoundClip(int id);
    int currentSegmentClipSettingAtPlayhead(int layer, int figureId, int segmentId,
                                            bool imageGroup) const;
    int clipAuthoringGroupId() const;

    void setColor(const QColor& color, bool dragging = false);
    void setFillColor(const QColor& color, bool dragging = false);
    void setTextGradient(const GradientData& paint, bool dragging = false);
    void setFigureFillPaint(const FillPaintData& paint, bool dragging);
    void setFigureFillGradient(const GradientData& paint);

    void setSegmentTaperStart(double value, bool dragging);
    void setSegmentTaperMiddle(double value, bool dragging);
    void setSegmentTaperEnd(double value, bool dragging);
    void setSegmentStatic(bool on);
    void setSegmentAnchor(bool on);
    void setSegmentFixedAngle(bool on);
    void setSegmentSmart(bool on);
    void setSegmentStretch(bool on);
    void setSegmentDontRotateChildren(bool on);
    void setSegmentClipToParent(bool on);
    void setSegmentClipTarget(int segmentId);
    void setSegmentClipsChildren(bool on);
    void setSegmentClipMaskOnly(bool on);
    void setSegmentClipMaskMode(int mode);
    void setSegmentDrawOver(bool on);
    void setSegmentIgnoreFillOnly(bool on);

    void polyfillStrokeChanged(bool on);
    void polyfillStrokeWidthChanged(int width, bool dragging);
    void polyfillOrderChanged(int order);
    void polyfillColorChanged(const QColor& color);
    void polyfillStrokeColorChanged(const QColor& color, bool dragging = false);
    void polyfillStrokeGradientChanged(const GradientData& paint, bool dragging = false);

    void setDrawingStrokeColor(const QColor& color, bool dragging = false);
    void setDrawingStrokeThickness(double width, bool dragging);
    void setDrawingStrokeBrushSettings(const StrokeBrushSettings& settings, bool dragging = false);
    void setDrawingStrokeFilled(bool on);
    void setDrawingStrokeClosed(bool on);
    void setDrawingStrokeJoinStyle(int style);
    void setDrawingStrokeFillGradient(const GradientData& paint);
    void setDrawingStrokeFillPaint(const FillPaintData& paint, bool dragging);

    // Receivers whose subsystems come later; they take their calls already.
    // The panel's four transform fields (figure X and Y with Y growing upwards, segment length
    // and angle in degrees) call these directly.
    void xChanged(double value, bool dragging);
    void yChanged(double value, bool dragging);
    void lengthChanged(double value, bool dragging);
    void angleChanged(double value, bool dragging);
    void setBlendGroupFrames(bool on);
    void setClipIndexFromSlider(int index, bool dragging);
    void setClipLookTarget(int segmentId, bool on);
    void previewLookOffset(int layer, int figureId, int segmentId, const QPointF& offset);
    void setLookOffsetAtPlayhead(int layer, int figureId, int segmentId, const QPointF& offset);
    void setSegmentBendy(bool on);
    void setSegmentRubber(bool on);
    void setSegmentRubberBend(double value, bool dragging);
    void setSegmentDynamics(bool on);
    void setSegmentDynamicsWeight(double value, bool dragging);
    void setSegmentDynamicsTension(double value, bool dragging);
    void setSegmentDynamicsDamping(double value, bool dragging);
    void setFlippedHImage(bool on);
    void setFlippedVImage(bool on);
    void setCapStyle(int style);
    void setFigureBrushSettings(const StrokeBrushSettings& settings, bool dragging = false);
    void setScale(double value, bool dragging);
    void changeThickness(double value, bool dragging);
    void changeOpacity(int value, bool dragging);
    void changeImageHandles(const QPointF& start, const QPointF& end);
    // Weight (0), tension (1) or damping (any other) of the behaviour segments' bone dynamics.
    void setSegmentDynamicsParam(int which, double value, bool dragging);
    // The picture of the selected image, clip or drawing segment and its two handles, for the
    // "Adjust Handles" dialog; false when there is none. Remembers the segment it showed, so that
    // the dialog's answer reaches that segment even when none is selected.
    bool getSelectedImageSegmentHandleData(QPixmap& picture, QPointF& start, QPointF& end);
    // Drops every cache a figure's strokes feed: its outline and pixmap, the stroke path and stamp
    // caches and, with the flag, the canvas's GL meshes of the figure.
    void invalidateFigureStrokeCaches(Figure& figure, bool dropGlCache);
    void invalidateLivePhysicsPreviewCache();
    // The segment (figure id, segment id) whose picture the handle dialog was last given.
    std::pair<int, int> imageHandlesDialogTarget{-1, -1};
    void toggleFill(bool on);
    void toggleUseSegmentColor(bool on);
    void setSegmentGradient(const GradientData& paint, bool dragging = false);
    // The segment paint's second colour, and switching its gradient on or off; no panel control
    // reaches them (the panel sends the whole paint through setSegmentGradient).
    void setSegmentGradientColor(const QColor& color);
    void toggleUseSegmentGradientColor(bool on);
    void setSound(const QString& path);
    void setVolume(int volume);
    void setSoundPitch(int semitones);
    void setSoundSpeed(int percent);
    void setSoundTone(int db);
    void setSoundDelay(int ms, int feedback, int mix);
    void setSoundReverb(int mix, int decay, int size);
    void setSoundPan(int start, int end);
    void setSoundFades(int fadeIn, int fadeOut, int fadeInRamp, int fadeOutRamp);
    // A clip's trims in source ms, at least one frame long; a drag ended by a release is one step.
    void setSoundTrim(int id, int trimStartMs, int trimEndMs, bool dragging);
    void polyfillGradientChanged(const GradientData& paint, bool dragging = false);
    void textChanged(const QString& text);
    void fontChanged(const QString& font);
    void fontStyleChanged(int style);
    void strokeTextChanged(bool on);
    void strokeWidthChanged(int width, bool dragging);
    void strokeColorChanged(const QColor& color, bool dragging = false);
    void strokeGradientChanged(const GradientData& paint, bool dragging = false);
    void backgroundGradientChanged(const GradientData& paint, bool dragging);
    void useGradientChanged(bool on);
    void gradientColorChanged(const QColor& color);
    void gradientDirectionChanged(int direction);
    // Slots of the text page that no control reaches; they change nothing.
    void fontStrokeColorChanged(const QColor& color);
    void fontGradientColorChanged(const QColor& color);
    void fontStrokeWidthChanged(int width);
    // The text step that further keystrokes in the same figure fold into.
    TextEditSession textEditSession;
    void figureFxStackSet(const std::vector<FigureFx>& stack);
    // dragging: a step of a gesture that a change with dragging false closes; the whole gesture
    // is one undo step.
    void applyFigureFxPropertyEdit(int index, const FigureFx& fx, bool dragging = false);
    void sceneFxStackSet(const std::vector<SceneFx>& stack);
    void applyParticleEmitterEdit(const SceneFx& fx);

    // ---- emitter and figure effect selection (fx/emitter_selection.cpp) -------------------------
    // The selected Particles or Light emitter by its id, and the selected entry of the first
    // selected figure's effect stack with that figure's id; -1 for none.
    int selectedEmitterId = -1;
    int selectedFigureFxIndex = -1;
    int selectedFigureFxFigureId = -1;
    // The frame at which emitter keys are read and set.
    int emitterEditFrame() const;
    void setSelectedEmitter(int id);
    void setSelectedFigureFx(int index);
    // The emitter ids of the scene effect key exactly at the frame, in stack order.
    std::vector<int> emittersOwnedByFxKeyframe(int frame) const;
    // The latest scene effect key at or before the frame that holds the emitter; -1 for none.
    int findFxKeyframeOwningParticle(int emitterId, int frame) const;
    // Writes the emitter into the key that owns it at the playhead, without undo.
    void previewParticleEmitterEdit(const SceneFx& emitter);
    // An Energy effect edited with its canvas handles: live calls of a drag write the entry's
    // clip at once, and the closing call records the whole drag as one undo step.
    void applySegmentAuraCanvasEdit(int fxIndex, const FigureFx& fx, bool live);
    // The running Energy drag moved the figure's stacks out of its key frames with a record of
    // its own, which the closing call chains to the drag's record.
    bool auraCanvasDragClearedFrames = false;
    void applyNonTweenSceneFxEdit(int index, const SceneFx& fx);
    void applySceneFxPropertyEdit(int index, const SceneFx& fx, bool dragging = false);
    // Delete on effect keys: the scene effect key at the playhead, and the effects row's selected
    // key (its scene effect key, else its wind key).
    void clearSceneFxFrame();
    void clearFxRowSelection();

    // ---- effect property keys (fx/fx_property_keys.cpp) -----------------------------------------
    // One property of an entry of the scene's stack, the current layer's stack or the primary
    // selected figure's stack, all as shown at the playhead; the index is the entry's place in
    // that stack. Switching animation on keys the shown value at the playhead; off keeps the value
    // at the playhead as the static value.
    void toggleSceneFxPropertyAnimated(int index, const QString& propertyId);
    void toggleLayerFxPropertyAnimated(int index, const QString& propertyId);
    void toggleFigureFxPropertyAnimated(int index, const QString& propertyId);
    // Adds the shown value as a key at the playhead, or removes the key there; a property that is
    // not animated is switched to animated instead.
    void toggleSceneFxPropertyKey(int index, const QString& propertyId);
    void toggleLayerFxPropertyKey(int index, const QString& propertyId);
    void toggleFigureFxPropertyKey(int index, const QString& propertyId);
    // Moves the playhead to the property's previous key (direction below 0) or next key.
    void gotoSceneFxPropertyKey(int index, const QString& propertyId, int direction);
    void gotoLayerFxPropertyKey(int index, const QString& propertyId, int direction);
    void gotoFigureFxPropertyKey(int index, const QString& propertyId, int direction);
    // The property record in the entry's clip; null without a clip or such a property. Points
    // into the live clip list: valid until that list next changes.
    const FxProperty* sceneFxPropertyAt(int index, const QString& propertyId) const;
    const FxProperty* layerFxPropertyAt(int index, const QString& propertyId) const;
    const FxProperty* figureFxPropertyAt(int index, const QString& propertyId) const;
    // Whether the entry is backed by a clip, so that its values are keyed per property.
    bool sceneFxEntryUsesPropertyKeys(int index) const;
    bool layerFxEntryUsesPropertyKeys(int index) const;
    bool figureFxEntryUsesPropertyKeys(int index) const;

    void addSceneFxEntry(const SceneFx& fx);
    void removeSceneFxEntry(int index);
    void layerFxStackSet(const std::vector<FigureFx>& stack, int tweenType, double opacity);
    void applyLayerFxPropertyEdit(int index, const FigureFx& fx, bool dragging = false);
    void layerFxOpacitySet(int layer, double opacity, bool dragging);
    // The common tail of the per-frame scene effect edits: a scene-key record without clips when
    // anything was written, then the scene marked modified and the views refreshed.
    void finishSceneFxPropEdit(std::vector<int> frames,
                               std::vector<PropKeyframeFrameSnapshot> before,
                               std::vector<PropKeyframeFrameSnapshot> after);
    // The effect entry whose value gesture is still going on: a further edit of it with nothing
    // recorded in between (the next step of a slider drag) extends the gesture's step.
    FxValueEditStep lastFxValueEdit;
    void wobbleChanged(bool on);
    void wobbleAmplitudeChanged(double value, bool dragging);
    void wobbleBoilChanged(bool on);
    void wobbleBoilHoldFramesChanged(int frames, bool dragging);
    // Applies a wobble change to every figure of every clip the figure shows, recursively; a clip
    // already in `visited` is not walked again, so shared and self-nesting clips end the walk.
    void propagateWobbleSettingToNestedClips(const Figure& figure,
                                             const std::function<void(Figure&)>& mutator,
                                             std::set<int>& visited);
    // The clip list as the first call of a wobble slider drag found it; attached at the release.
    std::optional<std::vector<Group>> wobbleDragClipsBefore;
    void physicsEnabledChanged(bool on);
    void physicsRagdollAmountChanged(double value, bool dragging);
    void physicsBodyTypeChanged(int type);
    void physicsDensityChanged(double value, bool dragging);
    void physicsColliderPaddingChanged(double value, bool dragging);
    void physicsFrictionChanged(double value, bool dragging);
    void physicsRestitutionChanged(double value, bool dragging);
    void physicsLinearDampingChanged(double value, bool dragging);
    void physicsAngularDampingChanged(double value, bool dragging);
    void physicsGravityScaleChanged(double value, bool dragging);
    void physicsLockRotationChanged(bool on);
    void physicsPinnedChanged(bool on);
    void physicsAllowSleepChanged(bool on);
    void physicsMotorSpeedChanged(double value, bool dragging);
    void physicsMotorTorqueChanged(double value, bool dragging);
    void physicsLinearVelocityXChanged(double value, bool dragging);
    void physicsLinearVelocityYChanged(double value, bool dragging);
    void physicsAngularVelocityChanged(double value, bool dragging);
    void physicsGravityAngleChanged(double value, bool dragging);
    void physicsGravityStrengthChanged(double value, bool dragging);
    void windAngleChanged(double value, bool dragging);
    void windStrengthChanged(double value, bool dragging);
    void windTurbulenceChanged(double value, bool dragging);
    void physicsExplosionsChanged(const std::vector<PhysicsExplosion>& explosions);
    void previewPhysicsFramesFromPanel(int frames);

    // ---- clips and characters (clips/clips.cpp, clips/characters.cpp) ---------------------------
    int getGroupPosition(int clipId) const;
    // The silhouette of a clip segment's content in the clip's own coordinates, added to
    // `outline`; true when the clip or its content cannot be outlined.
    bool gatherGroupContentLocalOutline(const Figure& figure, const Segment& segment,
                                        int absoluteFrame, QPainterPath& outline,
                                        bool includeFills);
    void setClipFit(int clipId, double length, double width, const QPointF& origin);
    void setClipDefaultHandles(int clipId, const QPointF& start, const QPointF& end);
    void setCharacterPartOffset(int partIndex, const QPointF& offset);
    // The character the workspace edits; null when there is none.
    Character* activeCharacter();
    const Character* activeCharacter() const;
    // Loads the active part's clip layers onto the stage.
    void unpackActiveCharacterPart();
    // Gives parts whose clip still has the default handles handles that fit their art.
    void initializeDefaultCharacterHandlesFromArt();
    // Moves, or turns about a point, every figure of the frame with its ink; nothing for an
    // offset or angle within 1e-12.
    void translateFrameContent(Frame& frame, const QPointF& offset, bool refreshCaches);
    void rotateFrameContentAroundPoint(Frame& frame, const QPointF& centre, double angle);
    // Puts the scene aside and shows the active character's active part on the stage (making a
    // first character when there is none); leaving packs the part and brings the scene back.
    void enterCharacterWorkspace();
    void leaveCharacterWorkspace();
    // True only in the character workspace when the active character's active part is locked.
    bool isActiveCharacterPartLocked() const;
    Character* mutableCharacterById(int id);
    const Character* characterById(int id) const;
    // The largest character id plus 1, at least 1.
    int nextCharacterId() const;
    // The clip's trimmed name, else its path's base name, else "Clip <id>".
    QString clipDisplayName(int clipId) const;
    // Renames the clip and every part that shows it (the text trimmed; blank changes nothing).
    void setClipName(int clipId, const QString& name);
    void ensureDefaultCharacter();
    // Packs each part of the active character in turn; the stage shows the active one after.
    void packAllCharacterParts(bool refit);
    // Re-centres the clip's box on its own art when it no longer fits (or with force; offered,
    // unasked: packing refits with the stage's art); ToBounds on the given clip-space art.
    void refitPackedCharacterGroup(Group& clip, bool force);
    void refitPackedCharacterGroupToBounds(Group& clip, const QRectF& art);
    // The clip's handles and a rendering of it along a straight segment; false without the clip.
    bool getClipDefaultHandlePreview(int clipId, QPixmap& pixmap, QPointF& start, QPointF& end);
    // ---- character lifecycle (clips/character_lifecycle.cpp) ------------------------------------
    void createNewCharacter();
    void addBlankClipToActiveCharacter();
    // A copy of the clip with fresh figure ids for a duplicated character; -1 when impossible.
    int cloneCharacterClipGroup(int clipId);
    void duplicateActiveCharacter();
    void removeActiveCharacter();
    void setCharacterName(int characterId, const QString& name);
    void setActiveCharacter(int characterId);
    // ---- character part operations (clips/character_parts.cpp) ----------------------------------
    void removeActiveCharacterPart(int partIndex);
    void reorderActiveCharacterParts(int from, int to);
    // rows: the part index shown in each list row, top (frontmost) first.
    void applyCharacterPartVisualOrder(const std::vector<int>& rows);
    void setCharacterPartVisible(int partIndex, bool visible);
    void setCharacterPartLocked(int partIndex, bool locked);
    // The design column's picker writes into the current tool's colour or fill (only for the tools
    // that take linked colours): the blob's fill paint, the bucket's solid fill (texture kept), the
    // fill tool's polyfill paint, else the stroke colour; a drag is stored once, at its release.
    void applyCharacterToolFillPaint(const FillPaintData& paint, bool dragging = false);
    void applyCharacterToolColor(const QColor& color);
    // The layers the active part is edited in: the stage, or the stage a clip edit opened inside
    // the workspace put aside.
    std::vector<Layer>& characterPartStageLayers();
    const std::vector<Layer>& characterPartStageLayers() const;
    // Finishes every clip edit opened inside the workspace, so that the stage is the part again.
    void finishClipEditsForCharacterWorkspace();
    // Shows the active part again, with a fresh history and refreshed views (workspace only).
    void refreshCharacterWorkspace();
    // The world positions of a part's clip handles (handle point plus part offset); false, with
    // the outputs untouched, without an active character, part or clip.
    bool characterPartHandleWorld(int partIndex, QPointF& start, QPointF& end) const;
    // One inferred link and one cluster root per part of the active character.
    std::vector<CharacterHandleLink> inferActiveCharacterHandleLinks() const;
    std::vector<int> inferActiveCharacterRootClusters() const;
    // ---- humanoid set, clips from figures, assembly, layered-image import
    //      (clips/characters_sets.cpp, clips/characters_assembly.cpp,
    //      clips/characters_psd.cpp) ---------------------------------------------------------
    // Per part, the part it hangs from (-1 for none).
    std::vector<int> inferActiveCharacterPartParents() const;
    // The fourteen names of the humanoid set, feet first, "Head" last.
    QStringList humanoidCharacterClipNames() const;
    // False only when the active character already has every humanoid name.
    bool canAddHumanoidClipsToActiveCharacter() const;
    void addHumanoidClipsToActiveCharacter();
    void addExistingClipToActiveCharacter(int clipId);
    // Reads a layered image file and turns its layers and frame-set folders into parts.
    void importPsdToActiveCharacter(const QString& path);
    // The same for a file already read; `fileName` is what the frame-set question shows.
    void importPsdResultToActiveCharacter(PsdImportResult result, const QString& fileName);
    // Asks which folders of a layered image become frame sets, and in which frame order; false
    // when the user cancels. Unset, every folder's layers become separate parts.
    using PsdFrameSetChooser = std::function<bool(
        const PsdImportResult& result, const QString& fileName, std::vector<int>& frameSetFolders,
        QHash<int, std::vector<int>>& frameOrders)>;
    PsdFrameSetChooser psdFrameSetChooser;
    // Fills a new figure's unassigned motion-capture parts from its segment layout.
    void applyAutoMotionBinding(Figure& figure);
    // What the stage looks like when a clip edit begins, for the canvas to show behind the clip:
    // the layers, current layer and frame, and the figure whose instance is edited (-1 none).
    void captureClipEditContext(int clipId, int instanceFigureId);
    std::vector<Layer> clipEditContextLayers;
    int clipEditContextLayer = -1;
    int clipEditContextFrame = 0;
    int clipEditContextFigureId = -1;
    void clearMorphCache();
    // 1 + the largest clip id in use (clips, segments of every clip and of the stage, the layers
    // put aside while a clip or the character workspace is shown, character parts); 0 for none.
    int getNextGroupId() const;
    // 1 + the largest image group id, at least 1.
    int getNextImageGroupId() const;
    // With a clip on the stage (clip edit or character part): placing the clip makes a cycle.
    bool clipPlacementWouldCycle(const std::vector<Group>& clips, int clipId) const;
    // No stage layer's key at the frame holds the id (offered to figure placing; unasked).
    bool canKeepId(int figureId, int frame) const;
    void syncDrawingFigureSpineSegment(Figure& figure) const;
    // The free function, so that the member does not hide it inside Director's own code.
    static void syncDrawingFigureSpineSegment(Figure& figure, Utilities* utilities);
    // Completes Replace with Clip or New Clip with the clip at that index of the clip list (-1:
    // none); skipNewFigure leaves the new figure out (a New Clip left empty).
    void placePendingClipInstance(int clipIndex, bool skipNewFigure);
    void clearPendingClipCreate();
    // The scene shown dimmed around an edited clip; an unchanged value does not repaint.
    void setShowClipEditSceneContext(bool on);
    void setClipEditSceneContextOpacity(int percent);
    // The clip being edited (editedClipGroupId) with its layers on the stage; clipEditStack holds
    // one entry per open edit, outermost first, and is never empty while editingClip is set. The
    // scene's own layers wait in stashedSceneLayers; the other values are the scene's when the
    // outermost edit began.
    std::vector<ClipEditStackEntry> clipEditStack;
    std::vector<MorphLink> clipEditMorphLinksBackup;
    std::vector<int> clipEditLookTargetsBackup;
    QSize clipEditSceneSize{0, 0};
    QString clipEditScenePath;
    int clipEditScenePlayhead = 0;
    int clipEditSceneActiveLayer = 0;
    int clipEditInstanceFigureId = 0; // -1: entered without an instance
    PendingClipCreate pendingClipCreate;
    // The edited clip's layers as they were when the edit opened: a save during the edit writes
    // the stage into the clip, and a cancel must still bring back what the clip held.
    std::vector<Layer> clipEditLayersBackup;
    bool clipEditWrittenBySave = false;
    // Convert to Clip (false, false), Create Clip from Selected Frames (true, false), Save All
    // Frames as a Clip (true, true) (clips/clip_create.cpp).
    void createGroup(bool fromFrames, bool allFrames);
    void createBlankClip();
    // Dissolves the selected instance of a one-frame clip into figures (clips/clip_split.cpp).
    void splitClip();
    // Gives the selected instance a clip of its own (clips/clip_unique.cpp).
    void makeUniqueClip();
    // Saves the selected figures as a library item; `path` comes back as the written file, empty
    // when nothing was written: why, unless it was cancelled, is told (library/library_items.cpp).
    void saveToLibrary(bool overwrite, QString& path);
    // Writes one library item file whole; the open scene and its staging are left as they were.
    bool writeLibraryItemFile(const LibraryItemFileParts& item, const QString& path,
                              QString* error = nullptr);
    // Copies the figures of another project into the scene (project/scene_import.cpp).
    void importScene(bool checked = false);
    // For an insertion of `count` keys from `startKey` on: every key past the current layer's
    // last is added to every layer whose keys end before it as a copy of that layer's last key
    // with the default tween type. Records the additions as the first records of an undo
    // step and answers whether any was made (project/scene_merge.cpp).
    bool appendKeysForInsertion(int startKey, int count);
    // Adds the images to the scene, reusing a scene image whose data is equal byte for byte;
    // answers the pairs old id -> id in the scene.
    std::map<int, int> mergeImagesByData(const std::vector<Image>& added);
    // The scene's position when the character workspace was entered (its layers wait aside).
    int savedScenePlayhead = 0;
    int savedSceneFrame = 0;
    int savedSceneLayer = 0;
    int savedSceneFigureId = -1;
    // The clip commands; finalizing with a true flag drops the edits.
    void createGroupCommand(bool checked = false);
    void createBlankClipCommand(bool checked = false);
    void editGroupCommand(bool checked = false);
    void splitClipCommand(bool checked = false);
    void makeUniqueClipCommand(bool checked = false);
    void finalizeEditGroupCommand(bool dropEdits = false);
    void cancelEditGroupCommand(bool checked = false);
    // Every clip of the selected figure becomes a part of the active character.
    void addFigureClipsToActiveCharacter();
    // A rigged figure on the animation frame from the active character's visible parts.
    void addActiveCharacterToStage();
    void saveToLibraryCommand(bool checked = false);
    void replaceWithClipCommand(bool checked = false);
    void frameRangeMovieClip(bool checked = false);
    void allFrameMovieClip(bool checked = false);

    // ---- morphs (morph/morph.cpp) ---------------------------------------------------------------
    void undoMorphChannelRename(const QString& oldName, const QString& newName);
    void redoMorphChannelRename(const QString& oldName, const QString& newName);
    void commitMorphShapeEdit();
    // Morph authoring of the edited clip (morph/morph_authoring.h); these forward to it.
    MorphAuthoring morphAuthoring{*this};
    void cancelMorphShapeEdit() { morphAuthoring.cancelMorphShapeEdit(); }
    Frame* editedClipFrame() { return morphAuthoring.editedClipFrame(); }
    const Frame* editedClipFrame() const { return morphAuthoring.editedClipFrame(); }
    void setEditedClipMorphPreview(const QString& name, double value)
    {
        morphAuthoring.setEditedClipMorphPreview(name, value);
    }
    void clearEditedClipMorphPreview() { morphAuthoring.clearEditedClipMorphPreview(); }
    bool recordMorphEditIfDirty() { return morphAuthoring.recordMorphEditIfDirty(); }
    void ensureMorphSessionForReshape() { morphAuthoring.ensureMorphSessionForReshape(); }
    // Write the layers on the stage back into the clip of the character part (measuring its art
    // and, with refit, re-centring the clip's box on it when it no longer fits, or always with
    // force), or of the movie clip being edited. With rebase an edited clip whose content left
    // its square, or a new one, is centred on its content.
    void packActiveCharacterPart(bool refit, bool force);
    void packEditedMovieClip(bool rebase);
    // Carries the pending morph channel renames into the scene's morph weights.
    void applyMorphRenamesToScene();
    void resyncMorphSessionAfterHistory();

    // ---- export (export/export.cpp) -------------------------------------------------------------
    // What the export commands ask of the window; tests answer them. Without the dialogs the
    // commands do nothing; without a progress dialog a run shows none and is never cancelled.
    std::function<bool(const ExportDialogSetup& setup, ExportSettings& settings)> askExportSettings;
    std::function<bool(int sceneWidth, int sceneHeight, int& percent)> askExportScale;
    std::function<std::unique_ptr<ExportProgressLink>(const QString& label)> openExportProgress;
    // Renders the range of the settings and writes it; every outcome is reported to the user.
    void runAnimationExport(const ExportSettings& settings);
    // Where an export keeps its temporary files: a folder of its own in the cache folder, the
    // only one a run empties.
    static QString exportTemporaryFolder();
    // Set while an export renders frames: the timers that would render on their own (thumbnails,
    // live dynamics) and autosave wait until the run ends.
    bool exportRunning = false;
    bool autosaveAfterExport = false;

    // ---- images (images/images.cpp) -------------------------------------------------------------
    void invalidateLinkedImageWindow();
    void manageLinkedImages();
    void frameToBackground(bool checked = false);
    void exportCurrentFrame(bool checked = false);
    void exportStopMotionImageSequence();
    void importImages(bool checked = false);
    void addImages(bool checked = false);
    void importImageSequence(bool checked = false);
    void importVideo(bool checked = false);
    void removeImage(bool checked = false);
    void clearImages(bool checked = false);
    void removeImageBackground(bool checked = false);
    void scaleImageToCanvas(bool checked = false);
    void rotateImageCW(bool checked = false);
    void rotateImageCCW(bool checked = false);
    void nextImage(bool checked = false);
    void previousImage(bool checked = false);
    void convertSelectionToImage(bool checked = false);
    // The figures of `frame` drawn into a transparent pixmap covering `bounds`: at twice the size
    // when `scale` <= 0 and both sides are under 1000, else at `scale` (1 for exactly 1). Moves,
    // scales and rebuilds the figures of the frame given, so callers pass a scratch frame.
    QPixmap centerAndDraw(Frame& frame, const QRectF& bounds, double scale);
    // Linked pictures decoded near the playhead: decodes what `frame` shows before it is rendered
    // and keeps at most 31 decoded (more only when the frame itself shows more).
    void ensureLinkedImageResidentForFrame(int frame);
    // Decodes one linked image; `decodedNow` tells whether this call decoded it.
    bool loadLinkedImage(int imageId, bool* decodedNow = nullptr);
    QSet<int> residentLinkedImageIds;
    bool linkedImageWindowStale = true;
    // Imports the files, in the order given, as one linked picture per key from the playhead on,
    // on the scene's one empty layer or a new one named `name` (empty: named after the first
    // file); one undo step. Returns the number of keys made, 0 when nothing was imported.
    int importImageSequenceFromPaths(const QList<QString>& paths, const QString& name);
    // What video import asks of the window; tests answer them. The range of a long video (its
    // length, or 0 or less when unknown, and the longest import) in seconds: false when
    // cancelled. Without it a long video is not imported.
    std::function<bool(double length, double longest, double& start, double& end)>
        askVideoImportRange;
    // A progress window over the whole application while an import works, its value 0 to the
    // count given; with `cancellable` a Cancel button, else shown after 400 ms. Unset: none.
    std::function<std::unique_ptr<ExportProgressLink>(QString, bool, int)> openImportProgress;

    // ---- stop motion (stopmotion/; the state is StopMotionDocument's) ---------------------------
    StopMotionDocument& stopMotion() { return *stopMotionDocument; }
    int ensureStopMotionLayer();
    int ensureStopMotionCaptureGroup();
    void collectStopMotionCaptureIndicesAt(int frame, QSet<int>& out);
    int ensureStopMotionCaptureSlot(int holdFrames);
    bool commitStopMotionCapture(const CaptureRecord& record);
    bool deleteLastStopMotionCapture();
    void rebuildStopMotionFromFolder();
    bool tryStopMotionCaptureCameraNextFrame();
    bool tryStopMotionCaptureCameraPreviousFrame();
    void invalidateStopMotionImageWindow();
    void manageStopMotionImages();
    void cancelStopMotionDecodeWorkers();
    void ensureStopMotionImageResidentForFrame(int frame);
    void applyStopMotionPreferLiveView(bool preferLiveView);
    // The capture group (the image group listing the captures): its index in imageGroups (-1:
    // none), its id count, and the index in images of its i-th capture (-1: none).
    int stopMotionCaptureGroupPosition();
    int stopMotionCaptureCount();
    int stopMotionCaptureImagePosition(int captureIndex);
    int stopMotionCaptureGroupId = -1; // found last; every use looks it up again
    std::unique_ptr<StopMotionDocument> stopMotionDocument;

    // ---- playback (timeline/playback.cpp) -------------------------------------------------------
    // Starts a run, or stops the one running. A run is a loop on the GUI thread that paints each
    // frame and processes events; it returns when the run ends.
    void togglePlay();
    // Plays the last 10 (50) frames up to the playhead.
    void shortPlay();
    void playFifty();
    // Ends the run at its next turn without waiting for it.
    void stopPlaying();
    void setPlayRange(int a, int b);
    // Runs a save, save as or autosave, then a New or Open, asked for during a run, at its end.
    void runDeferredAfterPlay();
    // Asked by save, save as, autosave, New and Open: true when the request waits for the run.
    bool deferSaveDuringPlay(bool saveAs);
    bool deferAutosaveDuringPlay();
    bool deferDocumentReplaceDuringPlay(std::function<void()> replace);
    void showPlaybackFrame(int frame);
    // The live dynamics timer runs only while live dynamics is on and nothing plays.
    void applyLiveDynamicsTimerRule();
    bool inPlayLoop = false;
    int shortPlayFrames = 0;
    int playRangeStart = -1;
    int playRangeEnd = -1;
    double measuredFps = 0.0;
    bool saveAfterPlay = false, saveAsAfterPlay = false, autosaveAfterPlay = false;
    bool closeAfterSave = false;
    std::function<void()> replaceAfterPlay; // a New or Open asked for during a run
    // Sound is switched on in the window, and a mixed track exists to play.
    bool soundOn = true;
    bool hasSoundTrack = false;
    // The device the timeline sound plays on; tests put their own in place.
    TSoundOutputDevice* soundOutput = &audioDevice;
    // Asked to close the main window once a deferred save has succeeded.
    std::function<void()> closeMainWindow;
    bool looping = false;
    bool pickAcrossLayers = false;

    // ---- sound (sound/) -------------------------------------------------------------------------
    // Marks the mixed track stale; the next play, scrub or export rebuilds it.
    void invalidateSoundTrackCache();
    void invalidateSoundWaveformCache();
    // Stale, or built for another timeline length or frame rate. The getter builds it first then.
    bool needsSoundTrackRebuild() const;
    void buildSoundTrack();
    TSoundTrack* getTimelineSoundTrack();
    // The clip the sound controls edit (selected, else starting at the playhead); its start.
    int soundEditClipId() const;
    int soundEditAbsFrame() const;
    void previewSoundAt(int clipId); // with its effects and volume; the panel's playhead follows
    // The sources: embedded bytes by key, decoding into the mix format (44100 Hz stereo 32-bit).
    void registerProjectAudioBytes(const QString& key, const QByteArray& bytes);
    QByteArray projectAudioBytes(const QString& key) const;
    static TSoundTrack* loadSound(const QString& path);
    TSoundTrack* loadSoundFromRef(const QString& ref) const;
    // Decodes the sources of every clip; a missing one keeps its reference and is named once.
    void loadProjectSounds();
    bool checkSoundIsLoaded(const QString& ref) const;
    const TSoundTrack* retrieveSound(const QString& ref) const;
    void addLoadedSound(const QString& ref, TSoundTrack* track); // taken over; null: nothing
    // A clip's source, trims, trimmed and body in ms, its body in frames; 0 while not loaded.
    int soundSourceDurationMs(int id) const;
    int soundResolvedTrimStartMs(int id) const;
    int soundResolvedTrimEndMs(int id) const;
    int soundClipTrimmedSourceMs(int id) const;
    int soundClipBodyDurationMs(int id) const;
    int soundClipBodyDurationFrames(int id) const;
    // Scrub audio: plays the slice of the mixed sound track at that absolute frame.
    void playTimelineSoundAtAbs(int frame);
    void stopAllSounds();
    void updateSoundPreviewPlayhead();
    void splitSoundAtPlayhead();
    bool splitSoundClip(int id, int absFrame); // one undo step; false when it cannot be split
    // A clip's label, else its sound's file name ("audio.wav" if embedded); empty for none.
    QString soundClipDisplayName(int id) const;
    // The clip's processed sound (null until loaded); its key changes with whatever shapes that
    // sound (0: no clip); the current key is the edited clip's.
    const TSoundTrack* getSoundClipWaveformTrack(int id) const;
    quint64 soundClipWaveformCacheKey(int id) const;
    quint64 currentSoundWaveformCacheKey() const;

    // ---- lip sync and mouth setups (faces/lip_sync*.cpp, faces/mouth_setups.cpp) ----------------
    // Cues: the tool's (1-based frame, cue name) pairs in its order. Failures set `error`.
    using LipSyncCues = std::vector<std::pair<int, QString>>;
    QString rhubarbExecutablePath() const;
    std::vector<int> lipSyncEligibleSoundStarts(int frame) const;
    bool canApplyLipSync() const;
    bool exportSoundTrimmedWav(int soundId, const QString& outputPath, QString* error);
    QPixmap lipSyncThumbnail(const CaddyTarget& target, int slot, QSize size);
    QPixmap lipSyncThumbnail(const CaddyTarget& target, int slot, int side);
    QString lipSyncFrameSourceName(const CaddyTarget& target, int slot) const;
    bool applyLipSyncToSegment(const CaddyTarget& target, const LipSyncCues& cues,
                               const QHash<QString, int>& shapes, int soundId, int fromAbs,
                               QString* error, QString* debug);
    bool applyLipSyncMorph(const CaddyTarget& target, const LipSyncCues& cues,
                           const QHash<QString, double>& values, const QString& channel,
                           int soundId, int fromAbs, bool valuesArePositions, bool stepped,
                           QString* error);
    bool morphChannelChoosesFrames(int clipId, const QString& channel) const;
    double morphChannelRest(int clipId, const QString& channel) const;
    MouthSetup mouthSetupFor(bool imageGroup, int id) const;
    MouthSetup mouthSetupForSegment(const Figure& figure, int segmentId) const;
    void setMouthSetupFor(bool imageGroup, int id, const MouthSetup& setup);
    CaddyTarget mouthCaddyTarget() const;
    bool lipSyncMouthTarget(int* figureId, int* segmentId) const;
    void setMouthTracksLips(bool on);
    void setMouthLipStyle(GeneratedMouthStyle style);
    int mouthHold() const;
    void setMouthHold(int hold);
    GeneratedMouthLook generatedMouthLook(GeneratedMouthStyle style) const;
    void setGeneratedMouthLook(GeneratedMouthStyle style, const GeneratedMouthLook& look);

    // ---- what the track area and layer column edit (timeline/track_edits.cpp) -------------------
    // The id of the clip a trim of the occurrence-th effect of that type acts on; -1 when there
    // is none (and for the scene while a movie clip or the character workspace is edited).
    int ensureSceneFxClipForTrim(int fxType, int occurrence);
    int ensureLayerFxClipForTrim(int layer, int fxType, int occurrence);
    int ensureFigureFxClipForTrim(int layer, int figure, int fxType, int occurrence);
    // A clip's in and out frames: in at least 0, an out of -1 stays open, an out not after in
    // becomes in. Live: no canvas refresh (the timeline repaints itself during a drag).
    void setSceneFxClipTrim(int clipId, int start, int end, bool live);
    void setLayerFxClipTrim(int layer, int clipId, int start, int end, bool live);
    // An emitter's start and end in the scene-effect key that owns it (found from the playhead,
    // then from start, when keyFrame is negative).
    void setSceneEmitterTrim(int emitterId, int keyFrame, int start, int end, bool live);
    // One undo step for a finished trim, against the state taken at the press; none when
    // nothing changed.
    void commitSceneFxClipTrimUndo(const std::vector<FxClip>& before, int counterBefore);
    void commitLayerFxClipTrimUndo(int layer, const std::vector<FxClip>& before, int counterBefore);
    void commitSceneEmitterTrimUndo(int keyFrame, const PropKeyframeFrameSnapshot& before);
    // Puts the clip list and counter of a trim back as they were at the press (a cancelled trim).
    void restoreSceneFxClips(const std::vector<FxClip>& before, int counterBefore);
    void restoreLayerFxClips(int layer, const std::vector<FxClip>& before, int counterBefore);
    void restoreSceneEmitterKey(int keyFrame, const PropKeyframeFrameSnapshot& before);
    // The effect keys an ensure step moved into clips, held while the history is unchanged.
    FxTrimEnsureKeys fxTrimEnsureKeys;
    // Moves the keys of a timeline row (one property of a clip, all its keyed properties for an
    // empty key, or an emitter's location, size and area keys) from one frame to another, as
    // one undo step; false when nothing moved (no key there, or the layer is locked).
    bool retimeFxTimelineKeys(int clipId, int layer, int emitterId, const QString& propertyKey,
                              int from, int to);
    // Delete on a timeline key: the selected effect key (the selected property's key, every key
    // of the clip at that frame for an empty property, or the emitter's keys), the selected layer
    // effect key, and a sound clip; each one undo step, nothing when there is nothing to delete.
    void deleteFxTimelineKeys();
    void clearLayerFxFrame();
    void deleteSoundClip(int id);
    // Overwrites a clip's start and settings without undo or refresh (a drag's live step);
    // false with nothing changed for an unknown id, a negative start or no sound.
    bool replaceSoundClipLive(int id, int start, const SoundKeyframe& clip);
    // Source milliseconds that so many timeline frames play at a speed, and back.
    int timelineFramesToSourceMs(int frames, int speed) const;
    int sourceMsToTimelineFrames(int ms, int speed) const;
    // The selected sound clip (a clip selection, or a sound key selection's clip), its start.
    int selectedSoundClipId() const;
    int selectedSoundAbsFrame() const;
    // The clip the sound panel edits (soundEditClipId): its volume (-1 without one), sound and
    // settings (a new clip's without one), lengths in ms (0 without one) and tracks (null).
    int getCurrentVolume() const;
    QString getCurrentSoundPath() const;
    QString getCurrentSoundLabel() const;
    int getCurrentSoundPitchSemitones() const;
    int getCurrentSoundSpeedPercent() const;
    int getCurrentSoundToneDb() const;
    int getCurrentSoundDelayMs() const;
    int getCurrentSoundDelayFeedbackPercent() const;
    int getCurrentSoundDelayMixPercent() const;
    int getCurrentSoundReverbMixPercent() const;
    int getCurrentSoundReverbDecayPercent() const;
    int getCurrentSoundReverbSizePercent() const;
    int getCurrentSoundPanStart() const;
    int getCurrentSoundPanEnd() const;
    int getCurrentSoundFadeInMs() const;
    int getCurrentSoundFadeOutMs() const;
    int getCurrentSoundFadeInRampMs() const;
    int getCurrentSoundFadeOutRampMs() const;
    int getCurrentSoundClipDurationMs() const;      // the trimmed source
    int getCurrentSoundClipBodyDurationMs() const;  // after the speed
    int getCurrentSoundProcessedDurationMs() const; // once processed, else the body's
    // What the waveform shows (shared, as the panel keeps it), and the clip's source.
    std::shared_ptr<const TSoundTrack> getCurrentSoundWaveformTrack() const;
    const TSoundTrack* getCurrentSoundTrack() const;
    // A clip's volume (0..120). A live series ended by one non-live call is one undo step.
    void setSoundClipVolume(int id, int volume, bool live);

    // ---- physics and dynamics (physics/physics.cpp) ---------------------------------------------
    // Steps the live dynamics by the real time since the last tick (at most 8 steps).
    void tickLiveDynamics(bool repaint);
    // Settles the live dynamics for two seconds on the frame under the playhead.
    void prerollLiveDynamics();
    void refreshLivePhysics();
    // Runs the "Physics Preview" dialog; returns when it closed.
    void generatePhysicsFrames(bool checked = false);
    // Bakes frameCount simulated frames into new keys after the current key's span, moving later
    // keys, thumbnails, scene keys, sound clips and markers; records no undo step. False when
    // nothing could be simulated (after a message) or the scene has no layer.
    bool generatePhysicsFramesInternal(int frameCount, bool flagModified);
    void backupPhysicsPreviewState();
    void restorePhysicsPreviewState();
    // The dialog, installed by the main window; without it the command does nothing.
    std::function<void(int frames, bool autoPreview)> runPhysicsPreviewDialog;
    // Both switch to the other state; the flag is not used.
    void toggleLivePhysics(bool checked = false);
    void toggleLiveDynamics(bool checked = false);
    // Turning live dynamics off also stops its timer and clears its live cache.
    void setLiveDynamicsEnabled(bool on);
    void bakeLivePhysicsToFrames(bool checked = false);
    void setShowLivePhysicsDebug(bool on);
    // The live physics readout the canvas shows over the frame while the debug view is on.
    QString formatLivePhysicsDebugText(int frame) const;

    // ---- the physics page's state setters (physics/physics_state.cpp) ---------------------------
    // True when live physics is as asked or was switched; false, after a warning, when there is
    // nothing to simulate.
    bool setLivePhysicsEnabled(bool on);
    void setPhysicsEntireScene(bool on);
    // Frames counted from 1; values below 1 become 1.
    void setPhysicsStartFrameUi(int frame);
    void setPhysicsEndFrameUi(int frame);
    void setPhysicsCanvasBoundsEnabled(bool on);
    void setPhysicsGravityAngleDeg(double degrees);
    void setPhysicsGravityStrength(double strength);
    int allocatePhysicsExplosionId();
    void setPhysicsExplosions(const std::vector<PhysicsExplosion>& explosions);
    // Gravity in pixels per second squared, y down.
    QPointF physicsGravityPxPerSec2() const;
    // The simulation window as zero-based absolute frames of the active layer: all of it, or the
    // start and end the page sets. False when it holds no frame (no frames, or a start past them).
    bool resolvePhysicsSimulationWindow(int& start, int& end) const;
    // Re-arms the live simulation after an edit (deferred to the release during a mouse drag);
    // nothing while live physics is off.
    void markRuntimePhysicsDirty(bool full);
    void bumpLivePhysicsAfterAuthoredPhysicsEdit();
    void setPhysicsStartMarkerExplicit(int frame, bool present);
    void setPhysicsEndMarkerExplicit(int frame, bool present);
    bool getPhysicsStartMarkerAtAbs(int frame) const;
    bool getPhysicsEndMarkerAtAbs(int frame) const;
    // The nearest start marker at or before the frame and end marker at or after it; -1 for none.
    void computePhysicsMarkerBounds(int frame, int& start, int& end) const;

    // ---- collider polygons of pictures and clips (physics/physics_colliders.cpp) ----------------
    // Convex polygons over the opaque part of the segment's picture, laid from `start` to `end`.
    std::vector<QPolygonF> imageSegmentColliderPolygons(const Segment& segment, QPointF start,
                                                        QPointF end);
    // Convex polygons, in scene space, of what the clip segment shows (at most 64).
    std::vector<QPolygonF> groupSegmentColliderWorldPolygons(Figure& figure, Segment& segment);

    // ---- the frame sound box and sound tab (sound/sound_preview.cpp) ----------------------------
    bool isFrameSoundPreviewPlaying() const;
    void previewCurrentFrameSound();
    void stopFrameSoundPreview();
    // Whether the frame "Sound" box may show: nothing selected that has its own page.
    bool shouldShowFrameSoundPanel() const;
    // The file to play for a sound reference: a path as it stands, embedded audio as a cache
    // file named after its bytes; empty when there is none.
    QString resolveSoundMediaPath(const QString& path) const;

    // ---- palette (palette/palette.cpp) ----------------------------------------------------------
    // Empties the project palette and turns every tool colour link off. None of the palette
    // operations records an undo step.
    void resetProjectPalette();
    // A new linked swatch, last in the palette; returns its id.
    QString addProjectLinkedSwatch(const GradientData& paint, const QString& name);
    // False, with nothing changed, when no swatch has the id. An empty name keeps the name.
    bool updateProjectLinkedSwatch(const QString& swatchId, const GradientData& paint,
                                   const QString& name);
    // Every slot bound to the swatch keeps its last paint as its own and loses the link.
    bool removeProjectLinkedSwatch(const QString& swatchId);
    void linkedSwatchPaintChanged(const QString& swatchId);
    void invalidateLinkedColorRenderCaches();
    void refreshActiveToolSwatchPreviews();

    // ---- linked colour targets (palette/linked_colors.cpp) --------------------------------------
    // Binds the target's slot(s) to the swatch; unknown ids and unmet targets do nothing.
    void applyProjectLinkedSwatch(const QString& swatchId, LinkedColorTarget target);
    ColorLink activeColorLinkForTarget(LinkedColorTarget target) const;
    // The slot keeps the paint it shows and loses its link; true when an unlink was carried out.
    bool unlinkLinkedColorTarget(LinkedColorTarget target);
    void setActiveFxColorAddress(const FxColorAddress& address) { activeFxColorAddress = address; }
    void clearActiveFxColorAddress() { activeFxColorAddress = FxColorAddress(); }

    // ---- undoable edits of selected frames and effect stacks (timeline/frame_mutations.cpp) -----
    // Each call that edits anything records exactly one undo step.
    void mutateSelectedFramesWithUndo(const std::function<void(Frame&)>& mutator);
    void mutateSceneFxStackAtPlayhead(const std::function<void(SceneFx&)>& mutator);
    void
    mutateActiveLayerFxStackAtPlayhead(const std::function<void(std::vector<FigureFx>&)>& mutator);

    // ---- motion capture (motion/motion.cpp) -----------------------------------------------------
    void clearMotionCapture();
    void saveTimelineAction();
    // Motion capture drives that figure and its tween anchors are not applied.
    bool motionSkipsAnchors(int figureId) const;

    // ---- skinning (skin/skin.cpp) ---------------------------------------------------------------
    // Which keyframes of the active layer receive the rig of the current frame.
    enum class SkinRigScope : int { Selection = 0, Layer = 1, Following = 2 };
    void skinApplyRigTo(SkinRigScope scope);

    // ---- the bind tool's host, gestures and edits (skin/skin_bind.cpp) --------------------------
    int skinHostFigureId = -1;
    int skinHostSegmentId = -1;
    int skinSelectedBoneId = -1; // the host's own id selects the host bone
    bool skinAddBoneArmed = false;
    bool skinPaintRigidArmed = false; // never armed together with add-bone
    bool skinPaintFlex = false;
    bool skinMeshEdgeGestureOwned = false;
    bool skinPaintHoverValid = false;
    QPointF skinPaintHoverPoint{0.0, 0.0};
    bool skinPreviewShown = false;
    bool skinGestureOpen = false;
    QPointF skinPreviewStart{0.0, 0.0}, skinPreviewEnd{0.0, 0.0};
    bool skinBindFrozen = false;
    int skinArmedLayer = -1, skinArmedFrame = -1; // the key the host was armed on
    QPointF skinFreezeStart{0.0, 0.0};
    QPointF skinFreezeEnd{0.0, 0.0};
    SkinHeldPose skinHeldPose;
    SkinGuideDrag skinGuideDrag;
    std::vector<int> skinGestureKeys;
    std::vector<Frame> skinGestureBefore;

    // Makes the segment's image or clip host (or the host that lists it as a bone) the bind
    // tool's host; false, with a status message, when there is none.
    bool skinArmHost(int figureId, int segmentId);
    void skinReleaseHeldPose();
    void skinClearBindFreeze();
    void setSkinBindAddBoneArmed(bool armed);
    void setSkinBindPaintRigidArmed(bool armed);
    void setSkinBindPaintFlex(bool flex);
    void setSkinBindPaintRadius(double radius);
    // The bind host's settings at the playhead (skin/skin_settings.cpp): straight 24 and
    // false when there is no host there.
    bool skinChainCurved() const;
    bool skinFlexiSolver() const;
    double skinMeshEdge() const;
    void setSkinChainCurved(bool curved);
    void setSkinFlexiSolver(bool flexi);
    void setSkinMeshEdge(double edge, bool live);
    void skinResetAllGuideCurves();
    void skinSetPreview(bool shown, const QPointF& start, const QPointF& end);
    // The keys a rig edit changes: the selected keys when the current key is among them.
    std::vector<int> skinScopeKeys() const;
    // A gesture copies the scope keyframes when it opens and records them as one step when it
    // ends; abandoning it records nothing.
    void skinBeginGesture();
    void skinEndGesture();
    void skinAbandonGesture();
    void skinFinalizeBindHost();
    void skinBindPaintHover(const QPointF& point);
    bool skinPaintRigidityBegin(const QPointF& point);
    bool skinPaintRigidityStamp(const QPointF& point);
    bool skinGuideHandleAt(const QPointF& point, int& figureId, int& boneId, bool& endHandle) const;
    void skinResetGuideCurve(int figureId, int boneId);
    bool skinBeginGuideDrag(int figureId, int boneId, bool endHandle);
    void skinDragGuideHandle(const QPointF& point);
    bool skinEndGuideDrag();
    bool skinSelectOrInclude(int segmentId);
    void skinDragJoint(int boneId, const QPointF& point, bool rootJoint);
    bool skinCommitAddBone(int boneId, const QPointF& end, bool fromStart);

    // ---- lip sync and generated faces (faces/faces.cpp) -----------------------------------------
    void createMouth(bool checked = false);
    void createEyes(bool checked = false);
    // faces/generated_faces.cpp: each is one undo step; false (and no change) on failure.
    bool applyLipSyncGeneratedMouth(const LipSyncCues& cues, bool openClosed, int soundId,
                                    int fromAbs, GeneratedMouthStyle style,
                                    const GeneratedMouthLook& look, int hold, QString* error);
    bool createMouthClip(int figureId, int segmentId, GeneratedMouthStyle style,
                         const GeneratedMouthLook& look);
    bool createEyesClip(int figureId, int segmentId, EyeStyle style, EyePlacement placement,
                        const GeneratedEyeLook& look);
    bool generateBuiltinMouth(int clipId, int variant, QString* error = nullptr);
    void openLipSyncPopup();
    // The lip-sync window for the selection, or for the motion-capture mouth of the selected
    // figure's binding.
    void openMouthWindow(bool forSelection);

    // ---- eraser gesture (drawing/eraser.cpp) ----------------------------------------------------
    // One press-drag-release of the eraser is one gesture and at most one undo step.
    void startEraserGesture();
    // One pointer sample; true when a dab it produced changed the drawing.
    bool eraseAtEraserPoint(const QPointF& point, double pressure);
    // Erases along a straight line in one dab (starting a gesture when none runs).
    void eraseStraightSegment(const QPointF& from, const QPointF& to, double pressure);
    void finishEraserGesture(const QPointF& point, double pressure);
    bool applyEraserDab(const QPointF& point, double pressure);
    // The figures of the frame that the dab may touch.
    std::set<int> collectFiguresHitByEraser(Frame& frame, EraserCircle& circle,
                                            QPainterPath& eraserPath);
    // A whole eraser gesture over a list of points.
    void eraseWithStroke(const std::vector<QPointF>& points, const std::vector<double>& pressures);
    // Records the finished edit gesture into the armed morph stop, if any.
    void recordMorphEditAfterGesture();

    bool eraserGestureActive = false;
    bool eraserGestureEdited = false;
    double eraserDabDistanceAccumulator = 0.0;
    QPointF eraserLastDabPoint{0.0, 0.0};
    bool eraserHasLastDab = false;
    double eraserLastDabPressure = 1.0;
    StringStabilizer eraserStabilizer;
    std::set<int> eraserTouchedFigureIds;

    // ---- blob brush (drawing/blob.cpp) ----------------------------------------------------------
    // Turns one finished blob stroke into filled strokes in the scene.
    void buildFromBlobContour(const std::vector<QPointF>& points,
                              const std::vector<double>& pressures);
    // The multi-stroke build: picks the build figure for the next stroke (-1) or ends the build
    // for a stroke that replaces one; makes a figure the build's figure.
    void beginMultiStrokeBuildFigure(int figureId);
    void activateMultiStrokeBuildFigure(int figureId, bool activate);
    // Replaces the marked stroke by the strokes, in its place, as one undo step; false when the
    // target is incomplete or not found.
    bool applyStrokeReplace(const StrokeReplaceTarget& target,
                            const std::vector<DrawingStroke>& strokes);
    // Adds the figure to a keyframe of the active layer (-1: the current key), selects it and
    // refreshes; returns its id, or -1 for an empty figure or no keyframe.
    int addFigure(Figure figure, bool keepIdUnlessTaken, int frameNumber, bool recordUndo,
                  bool behind, bool keepIdAndReplace, bool, int);

    // ---- sculpt and width gestures (drawing/sculpt.cpp) -----------------------------------------
    void startSculptGesture();
    bool sculptAtPoint(const QPointF& point, double pressure);
    void finishSculptGesture();
    bool sculptWidthOverlayGeometry(const QPointF& point, double radius,
                                    std::vector<QPointF>& polyline, QPointF& previewPoint) const;
    // The sculpt brush for a pressure: r = max(size x p, 1) / 2 and s = max(strength x p x 0.12,
    // 0.5), with p the pressure clamped to 0..1.
    static std::pair<double, double> sculptBrushForPressure(double size, double strength,
                                                            double pressure);
    // The width tool's search radius for a stroke under the press.
    static double widthHitSearchRadius(double widthSize);

    bool sculptActive = false;
    bool sculptEdited = false;
    QPointF sculptLastPoint{0.0, 0.0};
    bool sculptHasLastPoint = false;
    double sculptTravelSq = 0.0;
    double sculptLastPressure = 1.0;
    std::set<int> sculptTouchedFigures;
    int sculptStep = 0;
    SculptWidthHit widthHit;
    double widthPumpRadius = 0.0;
    QPointF widthPreviewPoint{0.0, 0.0};
    QPointF widthAnchor{0.0, 0.0};
    std::vector<ThickCubic> widthPumpChain;

    // ---- view options (core/view_options.cpp) ---------------------------------------------------
    // Each sets the option and stores it in the preferences for the next start.
    void toggleMiddleDots(bool on);
    void toggleRuleOfThirds(bool on);
    void togglePreviousOnionSkin(bool on);
    void toggleNextOnionSkin(bool on);
    void toggleHighQuality(bool on);
    // Not stored: overlays start hidden on every run.
    void toggleOverlays(bool on);
    void setOnionSkinEnabled(bool on);
    void toggleOnionSkin(bool on) { setOnionSkinEnabled(on); }
    void toggleShowDots(bool on);
    // 0 normal, 1 half-size, 2 tiny dot handles.
    void setDotDisplayMode(int mode);

    // ---- scene-property values at a frame (timeline/prop_keys.cpp) ------------------------------
    // Background, camera key, sound, scene effects and wind as shown at an absolute frame.
    DisplayPropKeyframe getDisplayPropKeyframe(int frame) const;
    GradientData defaultSceneBackgroundGradient() const;
    // Ids of the sound clips that sound at the frame.
    std::vector<int> soundClipsCoveringAbs(int frame) const;
    // Eased progress of a scene-property key span from `earlier` to `next` at `frame`; the step
    // amount is that of the active layer's key at `earlier`, else 1.
    double propKeyProgress(int earlier, int next, int frame, int tweenType) const;
    int propKeyStepAmountAt(int frame) const;

    // ---- camera and background keys (timeline/camera_keys.cpp) ----------------------------------
    // Camera values tweened between camera keys (the defaults before the first). With
    // `absolute` false the frame is a keyframe reference of the active layer.
    QPointF getCameraOffset(int frame, bool absolute) const;
    double getCameraRotation(int frame, bool absolute) const;
    double getCameraScale(int frame, bool absolute) const;
    int getPreviousCameraFrame(int frame) const;
    int getNextCameraFrame(int frame) const;
    int getPreviousBackgroundFrame(int frame) const;
    int getNextBackgroundFrame(int frame) const;
    bool getCameraSet(int number) const;
    bool getTweenCamera(int number) const;
    // The camera key at the frame, made from what the frame shows when missing.
    CameraKeyframe& editableCameraAt(int frame);
    void setCameraOffset(const QPointF& offset);
    void setCameraScale(double scale);
    void setCameraRotation(double rotation);
    void resetCameraPosition();
    void moveCameraFrame(int from, int to);
    void setTweenCamera(bool on);
    void setCameraTweenType(int type);
    void setBackgroundTweenType(int type);
    // The frame a tween-type command edits: the selected property key's, else the playhead.
    int propTweenEditAbsFrame() const;
    // One undo step for the scene-property keys at one frame, from its state before the edit.
    void recordPropFrameUndo(int frame, const PropKeyframeFrameSnapshot& before);

    // ---- wind (timeline/wind.cpp) ---------------------------------------------------------------
    WindKeyframe resolvedWindAt(int frame) const;
    double windAngleDeg() const;
    double windStrength() const;
    double windTurbulence() const;
    QPointF sceneWindAccelPxPerSec2(int frame, double fps) const;
    void setWindAngleDeg(double value);
    void setWindStrength(double value);
    void setWindTurbulence(double value);
    void toggleWindAnimated();
    int getPreviousWindFrame(int frame) const;
    int getNextWindFrame(int frame) const;
    void selectWindKeyframe(int frame);
    void moveWindKeyframe(int from, int to);
    void setWindTweenType(int type);
    // Adds or removes the wind key at the playhead; visits the previous (negative) or next key.
    void toggleWindKey();
    void gotoWindKey(int direction);
    // Removes the selected wind key (else the one at the playhead).
    void clearWindFrame();
    // Drops the frame from the store when no key of any kind is left on it.
    void cleanupEmptyPropKeyframe(int frame);
    void showFxRowTabFor(int frame);

    // ---- property key selection (timeline/prop_selection.cpp) -----------------------------------
    // Whether the frame lies strictly inside a tweenable span of a scene-property row; gives the
    // span's first key and tween type; row 4 takes wind spans only where it draws the wind keys.
    bool propTweenSpanAt(int row, int frame, int& start, int& tweenType, bool wind = true) const;
    int getPreviousFxFrame(int frame) const;
    int getNextFxFrame(int frame) const;
    void selectPropKeyframe(int row, int frame);
    bool selectPropTweenSpan(int row, int frame, bool wind = true);
    void clearCanvasSelectionForProps();
    void selectPropRowFrame(int row, int selectedFrame);
    // Moves the playhead only (the Delete command's way back to a key's frame).
    void setPropKeyframeFrame(int frame);
    // The frame at which scene-effect edits apply.
    int getSceneFxEditFrame(int frame) const { return frame; }

    // ---- layer-effect and effect-clip key selection (fx/fx_key_selection.cpp) -------------------
    void selectFxKeyframe(int frame);
    void selectLayerFxKeyframe(int layer, int frame);
    bool selectLayerFxTweenSpan(int layer, int frame);
    void selectFxTimelineKey(int clipId, int layer, int emitterId, const QString& propertyId,
                             int frame, int fxType, int fxOccurrence);
    bool selectFxPropertyTweenSpan(int clipId, int layer, int emitterId, const QString& propertyId,
                                   int frame, int fxType, int fxOccurrence);
    bool fxPropertyTweenSpanAt(int clipId, int layer, const QString& propertyId, int frame,
                               int& start, int& tweenType, int fxType, int fxOccurrence) const;
    int getPreviousLayerFxFrame(int layer, int frame) const;
    int getNextLayerFxFrame(int layer, int frame) const;
    // The effect clip a timeline key means: by id, else (with an effect-clip key selected) by the
    // selection's effect type and occurrence. Null when there is none.
    FxClip* fxClipForTimelineKey(int clipId, int layer);
    const FxClip* fxClipForTimelineKey(int clipId, int layer) const;

    // ---- property key tween types and moves (timeline/prop_tween_types.cpp) ---------------------
    // Writes a tween type into whatever property key or span is selected.
    void setInterpolationType(int type);
    void setSceneFxTweenType(int type);
    void setLayerFxTweenType(int type);
    void setFxPropertyTweenType(int type);
    // Moves a camera (row 1), background (3) or scene-effect and wind (4) key (the wind key only
    // withWind: expanded rows draw it apart), or the start of a sound clip (2).
    void movePropKeyframe(int row, int from, int to, bool withWind = true);
    // False when the key stays where it was (none there, or the layer is locked).
    bool moveLayerFxKeyframe(int layer, int from, int to);
    // The fixed wind, used while no wind key exists.
    double sceneWindAngle = 0.0;
    double sceneWindStrength = 0.0;
    double sceneWindTurbulence = 3.0;
    // ---- live motion session (motion/motion_session.cpp; queries in motion_queries.h) ----
    MotionSession motion;
    bool motionRecording() const { return motion.recording; }
    bool motionCountdown() const { return motion.countdown; }
    int motionCountdownNumber() const { return motion.countdownNumber; }
    float motionRecordProgress() const { return motion.filter.recordProgress; }
    // ---- take settings and takes (motion/motion_take.cpp) ---------------------------------------
    bool motionRecordVoice() const { return motionSettings.recordVoice; }
    void setMotionRecordVoice(bool on);
    bool motionCountdownEnabled() const { return motionSettings.countdownEnabled; }
    void setMotionCountdownEnabled(bool on);
    int motionRecordButton() const { return motionSettings.recordButton; }
    void setMotionRecordButton(int button);
    int motionRecordStopFrame() const;
    void setMotionRecordStopFrame(int frame);
    QByteArray motionVoiceDeviceId() const;
    void setMotionVoiceDeviceId(const QByteArray& id);
    double motionVoiceOffsetSeconds() const;
    void setMotionVoiceOffsetSeconds(double seconds);
    void setMotionRecording(bool on);
    void beginMotionCountdown();
    void cancelMotionCountdown();
    void beginMotionRecord();
    void commitMotionRecordFrame();
    void finishMotionRecord();
    void refreshMotionThumbnails(int layer, int first, int last);
    void startMotionSoundtrack();
    void stopMotionSoundtrack();
    void startMotionVoice();
    QString stopMotionVoice();
    bool attachMotionVoice(const QString& path);
    void applyMotionRecordPose();
    QString motionRecordNotice() const;
    bool motionRecordFollowsSound() const;
    bool motionFollowPosition() const { return motionSettings.followPosition; }
    float motionHomeProgress() const { return motion.filter.homeProgress; }
    bool motionHomeJustSet() const;
    void setMotionStrengthPercent(int percent);
    void setMotionSmoothingPercent(int percent);
    void setMotionCamera(bool on);
    bool openMotionWebcam();
    void closeMotionWebcam();
    void onMotionTick();
    void onMotionSample();
    void setMotionMirror(bool on);
    void setMotionFollowPosition(bool on);
    void setMotionFollowing(bool on);
    void recomputeMotionDrive();
    MotionBinding& motionBindingFor(int figureId);
    QString motionStatus() const;
    QString motionPartSegmentName(int part) const;
    void applyDriveToFigure(Figure& figure, const MotionDrive& drive) const;
    // The playhead stands between keys after a scrub ended there.
    bool inBetweenFrameSelected() const { return holdDisplayFrame; }

    // ---- what the figure draw pass asks (core/figure_render_queries.cpp) ------------------------
    // A figure without drawing strokes whose brush index is not 0 is drawn by its brush.
    bool figureUsesBrushStroke(const Figure& figure) const;
    bool segmentContributesToFigureBrush(const Figure& figure, const Segment& segment) const;
    // A stamp-brush figure whose contributing segments carry their own colour.
    bool figureUsesPerSegmentBrushColors(const Figure& figure) const;
    void skinCommitPictureFrame(Figure& figure);
    // Gives every bound picture of the scene without a picture frame its frame; true when any
    // changed (an opened project of an older kind).
    bool skinGivePictureFrames();
    bool skinBindCanvas(int figureId) const;
    bool skinPlacingOn(int figureId, int segmentId) const;
    // The key and offset a layer paints at a frame; false when the layer paints nothing there.
    bool motionPaintQuery(int layer, int frame, int& baseFrame, int& offset,
                          int& motionFrame) const;
    // The index, within its image group, of the picture an image segment shows; -1 for none.
    int getImageIndex(int keyFrame, int offset, int layer, int figureId, int segmentId,
                      int motionFrame);

    // ---- what the geometry and stroke code asks (core/geometry_links.cpp) -----------------------
    int getImageGroupPosition(int imageGroupId) const;
    int getImagePosition(int imageId) const;
    // The key of the first frame after `frameKey` on that layer that is not a clip-only change;
    // `frameKey` itself when there is none or the layer index is out of range.
    int nextContentKeyframeAbs(int layerIndex, int frameKey) const;
    // The canvas rectangle in scene coordinates, centred on the scene origin.
    QRectF getCanvasRect() const;
    // Drop the cached drawing-stroke paths, stamps and stamp placements of a figure.

    void invalidateDrawingStrokePathCacheForFigure(int layer, int figureId, bool posed = false);
    void invalidateDrawingStampCacheForFigure(int layerIndex, int figureId);
    void invalidateStampPlacementCacheForFigure(int layerIndex, int figureId);
    // Empties the brush outlines of the figure's render items in the current keyframe of the
    // layer, so the next build computes them again, and drops its stamp placements.
    void invalidateBrushSegmentOutlineCacheForFigure(int layerIndex, int figureId);
    // Clip editing (clips/clip_edit.cpp): opening puts the clip's layers on the stage, with
    // the level left pushed on the edit stack; finishing writes them back (or, with cancel, drops
    // them) and returns to that level. instanceFigureId names the figure whose instance is
    // edited (-1: none).
    void beginEditMovieClipGroup(int groupId, int instanceFigureId = -1);
    void finalizeEditGroup(bool cancel = false);
    // Opens the clip of the selected clip segment.
    void editGroup();
    bool morphBaseTopologyLocked() const;
    bool propagateMorphStrokeSplit(int figureId, int segmentId, int strokeIndex, int contourIndex,
                                   int cubicIndex, double& t);
    // What the current rubber drag recorded for a drawing segment when it began; null when no
    // drag is in progress or nothing was recorded for the segment.
    const std::pair<QPointF, QPointF>* rubberDragWarpAnchors(int figureId, int segmentId) const;
    const double* rubberDragChainAttachFraction(int figureId, int segmentId) const;
    const QPointF* rubberDragChainAttachPoint(int figureId, int segmentId) const;

    // ---- canvas mouse dispatch (edit/mouse.cpp) -------------------------------------------------
    // The left button on the canvas: press, move and release, and the end of every left gesture.
    bool handleMouseClick(const QPointF& point, bool controlOnly, bool altOnly, bool shiftOnly,
                          bool shiftControl, bool altControl, bool shiftAlt, bool shiftAltControl,
                          bool contextRequest, bool doubleClick);
    void handleMouseMove(const QPointF& point, bool shiftOnly, bool controlOnly, bool shiftAlt,
                         bool shiftAltControl, bool spare);
    void handleMouseRelease(const QPointF& point, bool controlOnly, bool controlAlt,
                            bool shiftControl, bool spare);
    void finishMouseRelease();
    // Picks the joint a pencil stroke starts from.
    void pickPencilStrokeAnchor(const QPointF& point);

    // ---- right button on the canvas (edit/mouse_right.cpp) --------------------------------------
    void handleRightClick(const QPointF& point);
    void handleRightMove(const QPointF& point, bool shiftOnly);
    void handleRightRelease(const QPointF& point);
    // The canvas context menu at the press's scene and screen points.
    void handleContextClick(const QPointF& point, const QPointF& globalPoint);

    // ---- strokes drawn on the canvas ------------------------------------------------------------
    void buildFromPoints(const std::vector<QPointF>& points, const std::vector<double>& pressures,
                         const QString& strokeId, int reservedFigureId, int seedFrame, bool closed);
    void buildFromBezierCurves(const std::vector<CubicCurve>& curves,
                               const std::vector<double>& curvePressures,
                               const std::vector<QPointF>& rawPoints,
                               const std::vector<double>& rawPressures, bool closed);
    void toggleStrokeReplaceTargetAtPoint(const QPointF& point);
    // Puts a colour sampled from the canvas into the colour the active tool draws with.
    void applyToolEyedropperColor(const QColor& color);
    // A bucket click: adds a filled figure for the enclosed region around the point, or recolours
    // the fill under it; true when the scene changed.
    bool bucketFillAt(const QPointF& point);

    // ---- the bucket's steps (drawing/bucket_barriers.cpp, drawing/fill_hits.cpp,
    //      drawing/bucket_contours.cpp) -------------------------------------------------------
    // Carries clip-local geometry into the world; empty when the geometry already is there.
    using BucketPointMapper = std::function<QPointF(const QPointF&)>;
    // An open end of an ink chain, and a fill under a point (drawing/bucket.h).
    using BucketInkOpenEndpoint = ::BucketInkOpenEndpoint;
    using BucketExistingFillHit = ::BucketExistingFillHit;
    // Everything drawn in the frame as closed outlines. True when some content cannot be
    // outlined (the caller then searches the raster); false when the outputs are complete.
    bool gatherVectorBucketBarriers(const Frame& frame, int absoluteFrame, QPainterPath& barriers,
                                    std::vector<BucketInkOpenEndpoint>* openEnds,
                                    std::vector<BlobContourSet>* closedChainRegions,
                                    std::vector<int>* figureIds, const QRectF* searchRect,
                                    bool* skipped);
    bool gatherFigureBarrierOutlines(const Figure& figure, int absoluteFrame,
                                     QPainterPath& barriers,
                                     std::vector<BucketInkOpenEndpoint>* openEnds,
                                     const BucketPointMapper* mapper,
                                     std::vector<BlobContourSet>* closedChainRegions,
                                     bool hairlines, const QRectF* searchRect, bool* skipped,
                                     bool allowStampEstimate);
    QPainterPath buildBrushSegmentOutline(const Figure& figure, const Segment& segment) const;
    // A clip segment's content in the barrier path; true when it cannot be outlined.
    bool gatherGroupSegmentBarrierOutlines(const Figure& figure, const Segment& segment,
                                           int absoluteFrame, QPainterPath& barriers,
                                           const BucketPointMapper* mapper, bool hairlines);
    // An image segment's opaque outline in the barrier path; true only for a rubber limb.
    bool appendImageSegmentBarrierOutline(const Figure& figure, const Segment& segment,
                                          QPainterPath& barriers, const BucketPointMapper* mapper);
    // The fill under a point in the current key frame, its world bounds and area.
    BucketExistingFillHit findExistingFillHitAt(const QPointF& point) const;
    QRectF existingFillHitBounds(const BucketExistingFillHit& hit) const;
    double existingFillHitArea(const BucketExistingFillHit& hit) const;
    // Paints the hit fill with the current tool's fill, as one undo step.
    bool recolorExistingFillHit(const BucketExistingFillHit& hit);
    // The id of the figure that received the fill, or -1 when nothing was added.
    int addFilledFigureFromContours(const std::vector<std::vector<QPointF>>& contours,
                                    int hitFigureId, const std::vector<int>* barrierFigureIds);
    int addFilledFigureFromContour(const std::vector<QPointF>& contour);

    // Alt-click on a drawing: starts (or, on the same segment, ends) adding strokes to it.
    bool beginAddStrokesAtPoint(const QPointF& point);

    // ---- freehand strokes and the multi-stroke session (drawing/freehand.cpp) -------------------
    // The press modifiers of a bucket or pen press; true when it was an add-strokes pick.
    bool tryConsumeAddStrokesPick(const QPointF& point, bool alt, bool control, bool shift);
    // Esc on the canvas: drops the replace target and ends the session; true when either was set.
    bool cancelDrawingInkGesture();
    bool multiStrokeSessionRunning() const;
    int multiStrokeTargetInkSegmentId() const;
    // The width factor the live stroke preview is drawn with, so that it matches the stroke it
    // will become in the session's segment.
    double liveDrawingStrokePreviewWidthScale() const;
    void updateActiveDrawingStrokeFromClick(const Figure* figure, const QPointF& point,
                                            int strokeIndex, int segmentId);
    void snapshotDrawingEditStrokes(const Figure& figure, const DrawingStrokeEditTarget& target);
    // Drawing figures under a point, by their outline (4 units of slack) or by their fills.
    int findDrawingFigureAtPoint(const QPointF& point);
    int findDrawingFigureFillAtPoint(const QPointF& point, DrawingStrokeFillPick* pick);
    void seedStampPlacementsForNewestDrawingStrokeFromPolyline(const std::vector<QPointF>& points,
                                                               const std::vector<double>& pressures,
                                                               double width, double widthScale,
                                                               int figureId, int seedFrame,
                                                               bool behind);

    // ---- edit-tool presses, deletes and order of drawing strokes (drawing/stroke_edit.cpp) ------
    // The edit tool's press on the selected figure's strokes: 0 not picked, 1 picked (the press
    // actions run), 2 finished (nothing else runs).
    int pressDrawingStrokeEditAtPoint(const QPointF& point, bool altOnly, bool shiftAlt,
                                      bool altControl, bool doubleClick);
    // The Delete key with the edit tool; true when the key was handled (also when refused).
    bool deleteDrawingStrokeEditAnchor();
    bool deleteActiveDrawingStroke();
    // "Make sharp", "Make smooth" and "Break handles" on the targeted anchor, one undo step.
    bool applyDrawingStrokeAnchorCommandToTarget(int command);
    // Mode 0 forward, 1 backward, 2 to the front, 3 to the back, within the stroke's segment.
    bool tryReorderActiveDrawingStroke(int mode);
    bool resolveActiveDrawingStrokeReorderTarget(int& segmentId, int& strokeIndex) const;
    bool hasActiveDrawingStrokeReorderSelection() const;
    // The base keyframe of the playhead, or the current keyframe when it has none.
    int displayedKeyframeForStrokes() const;

    // ---- the stroke transform box (drawing/stroke_transform.cpp) --------------------------------
    void refreshStrokeTransformBox(bool force);
    std::vector<QPointF> strokeTransformBoxCorners() const;
    std::vector<QPointF> strokeTransformHandlePoints() const;
    bool beginStrokeTransformDrag(const QPointF& point, bool unused);
    void updateStrokeTransformDrag(const QPointF& point, bool shiftOnly);
    void commitStrokeTransformDrag();
    void computeStrokeTransformBoxFromDrag(const QPointF& point, bool shiftOnly);
    void applyStrokeTransformToActiveStroke(Figure& figure, Segment& segment);
    bool strokeTransformShown = false;
    int strokeTransformFigureId = -1;
    int strokeTransformSegmentId = -1;
    int strokeTransformStrokeIndex = -1;
    QPointF strokeTransformCenter{0.0, 0.0};
    double strokeTransformRotation = 0.0;
    double strokeTransformHalfWidth = 4.0;
    double strokeTransformHalfHeight = 4.0;
    int strokeTransformDragHandle = -1;
    QPointF strokeTransformPressCenter{0.0, 0.0};
    double strokeTransformPressRotation = 0.0;
    double strokeTransformPressHalfWidth = 4.0;
    double strokeTransformPressHalfHeight = 4.0;
    QPointF strokeTransformPressPoint{0.0, 0.0};
    std::vector<DrawingStroke> strokeTransformSnapshot;
    DrawingInkPlacement strokeTransformInkPlacement;
    bool strokeTransformLocalInk = false;
    bool strokeTransformChanged = false;

    // ---- stamp placement caches and stamp runs (drawing/stamp_placements.cpp) -------------------
    using StampFigureKey = std::tuple<int, int, int, int>;
    using StampSegmentKey = std::tuple<int, int, int, int, int, int>;
    StampPlacementEntry* getOrBuildStampPlacements(int frame, int layer, int figureId,
                                                   Figure& figure, const QColor& colour);
    StampPlacementEntry* getOrBuildStampPlacementsForSegment(int frame, int layer, int figureId,
                                                             int segmentId, Figure& figure,
                                                             const Segment& segment,
                                                             const QColor& colour,
                                                             std::uint64_t geometrySignature);
    StampPlacementEntry* getOrBuildStampPlacementsForDrawingStroke(int frame, int layer,
                                                                   int figureId, int segmentId,
                                                                   int strokeIndex, Figure& figure,
                                                                   const QColor& colour,
                                                                   std::uint64_t geometrySignature);
    bool figureDrawingUsesPerStrokeStampStyle(const Figure& figure) const;
    bool buildStampPlacementEntryFromPolyline(StampPlacementEntry& entry,
                                              const std::vector<QPointF>& points,
                                              const std::vector<double>& pressures, double width,
                                              double widthScale, const StrokeBrushSettings& brush,
                                              const QColor& colour, int figureId, int stampSeed,
                                              const StrokeWobbleParams* wobble) const;
    std::map<StampFigureKey, StampPlacementEntry> stampFigurePlacementCache;
    std::map<StampSegmentKey, StampPlacementEntry> stampSegmentPlacementCache;
    std::map<std::tuple<int, int, std::uint64_t, std::uint64_t, std::uint32_t>, StampFigureKey>
        stampFigurePlacementIndex;
    std::map<std::tuple<int, int, int, int, std::uint64_t, std::uint64_t, std::uint32_t>,
             StampSegmentKey>
        stampSegmentPlacementIndex;
    std::uint64_t stampPlacementUseTick = 0;

    // ---- tool colours and their palette links (options/tool_colors.cpp) -------------------------
    // The tools whose colours can be linked to the project palette: line, circle, draw, fill,
    // bucket, blob, shape, pencil and pen.
    static bool toolSupportsLinkedColors(int tool);
    // The current tool's links; unlinked while the tool takes no linked colours.
    ColorLink activeToolStrokeColorLink() const;
    ColorLink activeToolFillColorLink() const;
    const ColorLink& toolStrokeColorLink(ToolSettingsGroup group) const;
    const ColorLink& toolFillColorLink(ToolSettingsGroup group) const;
    GradientData resolvedToolStrokeGradient(ToolSettingsGroup group) const;
    FillPaintData resolvedToolFillPaint(ToolSettingsGroup group) const;
    void applyToolStrokeColorToFigure(Figure& figure, ToolSettingsGroup group) const;
    void applyToolFillColorToFigure(Figure& figure, ToolSettingsGroup group, bool force) const;
    void applyToolStrokeColorToSegment(Segment& segment, const Figure& figure,
                                       ToolSettingsGroup group, bool useToolColor) const;
    void applyToolColorLinksToDrawingStroke(DrawingStroke& stroke, ToolSettingsGroup group,
                                            bool fillShape) const;
    void applyToolFillColorToPolyfill(Polyfill& polyfill, ToolSettingsGroup group) const;
    // The tool's fill paint (or its palette link) on the stroke, which becomes filled.
    void applyToolFillColorToDrawingStroke(DrawingStroke& stroke, ToolSettingsGroup group) const;
    // The segment's fill colour from the tool's fill paint, or its palette link.
    void applyToolFillColorToSegment(Segment& segment, ToolSettingsGroup group) const;

    // ---- lasso selection (edit/lasso.cpp) -------------------------------------------------------
    // Shift lasso (figures true) or Control lasso over the canvas points.
    void freehandSelect(const std::vector<QPointF>& points, bool figures);

    // ---- what the canvas asks of other features on a press --------------------------------------
    // Motion assignment on the stage: true when the press picked a segment to bind.
    bool tryMotionAssignAt(const QPointF& point);
    // Character workspace: the part under a scene point other than the active one (-1: none).
    int hitTestCharacterNeighbor(const QPointF& point) const;
    void activateCharacterPart(int partIndex);
    // A double click on a skin guide handle is reported once to the canvas.
    bool skinGuideDoubleClick = false;
    bool takeSkinGuideDoubleClick();
    // The rig of the bind tool's host, its painted rigidity and the pose guides of skinned
    // pictures, for the canvas to draw.
    std::vector<SkinOverlayBone> skinBindOverlay() const;
    SkinPaintOverlay skinBindPaintOverlay() const;
    std::vector<SkinGuideLine> skinPoseGuideLines() const;
    // The ends and inner handles of a curved bone's guide; false (outputs untouched) for none.
    bool skinGuideEnds(int figureId, int boneId, QPointF& start, QPointF& end, QPointF& handle1,
                       QPointF& handle2) const;
    // The current layer's frame at the current keyframe; null when there is none.
    Frame* currentKeyframeFrame();
    const Frame* currentKeyframeFrame() const;
    // Opens a frame-change undo record for the current frame unless one is pending; drops a
    // pending record so that it leaves no entry.
    void openFrameChangeUndo();
    void closeFrameChangeUndo();
    void dropPendingUndo();
    // At the end of a left gesture: puts back every figure still re-rooted at its temporary
    // root, exactly as it was at the press when the gesture edited nothing.
    void putBackTemporaryRoots();
    // The move tool's drag mode from the tool options: 0 Move, 1 Rotate, 2 Solo Rotate, 3 Free.
    int moveDragMode() const;

    // ---- selection at a point and press actions (edit/mouse_select.cpp) -------------------------
    bool selectAtPoint(const QPointF& point, bool controlOnly, bool altOnly, bool shiftOnly,
                       bool shiftControl, bool altControl, bool shiftAlt, bool shiftAltControl,
                       bool spare, bool doubleClick);
    bool isFigureSelected(int id) const;

    // ---- dragging and committing (edit/mouse_drag.cpp) ------------------------------------------
    void dragSelection(const QPointF& point, bool shiftOnly, bool controlOnly, bool shiftAlt,
                       bool shiftAltControl, bool spare);
    void commitDrag(const QPointF& point, bool controlOnly, bool spare, bool shiftControl,
                    bool spare2, bool merge);

    // ---- render items (core/render_items.cpp) ---------------------------------------------------
    void buildRenderItems(Frame& frame, int layer, int figureId, bool selectedBranchOnly) const;
    void buildRenderItemsRecursive(Frame& frame, int layer, int figureId, bool selectedBranchOnly,
                                   std::unordered_set<int>& visited) const;
    void buildAllRenderItems(Frame& frame, int layer) const; // each figure of the frame once
    // The outline of all the figure's drawing strokes, built now without any cache.
    QPainterPath buildDrawingStrokePathDirect(Figure& figure);
    // A brush figure's render items, reusing `outlines` (may be null) while their key holds.
    void assignBrushFigureRenderItems(Figure& figure, BrushOutlineCacheEntry* outlines) const;
    // Per (layer, stamp-brush figure), the geometry signature its stamp placements were kept for.
    mutable std::map<std::pair<int, int>, std::uint64_t> brushFigureGeometrySignatures;
    // Per (layer, ink- or tile-brush figure), its outlines, kept while the figure is unchanged.
    mutable std::map<std::pair<int, int>, BrushOutlineCacheEntry> brushOutlineCache;
    // Outlines, figures' render items and fills built since start (for tests and benchmarks).
    mutable std::uint64_t brushOutlineBuilds = 0, figureRenderItemBuilds = 0, figureFills = 0;

    // ---- temporary root and root commands (edit/temp_root.cpp) ----------------------------------
    bool applyTempRoot(int figureId);
    void restoreTempRoot(int figureId);
    // The figure structure commands of the options bar and the properties panel ("Set Temp
    // Root" / "Clear Temp Root", "Change Root", "Split Figure"); the argument is the button's
    // checked state and is not used.
    void toggleTempRoot(bool checked = false);
    void changeFigureRoot(bool checked = false);
    void ripOffSelectedSegment(bool checked = false);
    int selectedSegmentForRootCommands() const;
    int activeBehaviorSegmentId() const;
    int getAttachedFigureForSelection() const;
    bool attachSelectedFigureToTarget(int figureId, int targetFigureId, int targetSegmentId);
    bool ripOffSelectedSegmentInternal(const QPointF& point, bool keepGrab);

    // ---- rubber drag snapshots (core/geometry_links.cpp) ----------------------------------------
    void ensureDrawingRubberDragSnapshots();
    void clearDrawingRubberDragSnapshots();
    const std::vector<DrawingStroke>* rubberDragDrawingStrokes(int figureId, int segmentId) const;

    // ======================== state ============================================================
    // Scene content and document identity.
    int activeLayer = 0;
    bool rememberLastFrameRate = false;
    int lastFps = 12;
    std::vector<Layer> layers;
    PropKeyframeStore sceneKeys;
    SoundClipStore soundClips;
    ColorPalette projectPalette;
    std::map<int, TimelineMarker> timelineMarkers;
    std::map<int, QPixmap> thumbnails;
    std::vector<Image> usedImages;
    std::vector<ImageGroup> usedImageGroups;
    std::vector<Group> usedGroups;
    std::vector<Image> images;
    std::vector<ImageGroup> imageGroups;
    std::vector<Character> characters;
    std::vector<Group> groups;
    bool sceneModified = false;
    std::vector<QString> recentFiles;
    QString filePath{QStringLiteral("Untitled")};

    // Links to the interface; null until the main window hands them over; never owned.
    MainWindowLink* mainWindow = nullptr;
    Utilities* utilities = nullptr;
    TopBarLink* topBar = nullptr;
    ViewerLink* viewer = nullptr;
    FrameViewerLink* frameViewer = nullptr;
    AdvancedTimelineLink* advancedTimeline = nullptr;
    PropertiesLink* properties = nullptr;
    LibraryImportLink* library = nullptr;
    KeyframeCaddyLink* keyframeCaddy = nullptr;
    MorphsPanelLink* morphsPanel = nullptr;
    MotionPanelLink* motionPanel = nullptr;

    // Editing position and selection.
    int fps = 12;
    int currentFrame = 0; // keyframe number of the active layer's current keyframe
    int displayFrame = 0;
    int currentTool = 0;
    // What Delete acts on: 0 none, 1 timeline frames, 2 canvas selection, 3 stroke transform box.
    int lastClicked = 0;
    std::vector<int> selectedFrames;
    std::vector<int> selectedFigures;
    std::vector<std::pair<int, int>> selectedSegments; // (figure id, segment id)
    bool playing = false;
    bool scrubbing = false;
    bool holdDisplayFrame = false;
    int playhead = 0;
    // What is selected on the timeline rows. selectedPropRow: the scene-property row (1 camera,
    // 2 sound, 3 background, 4 scene effects), -1 off those rows. propSelectionKind: 0 none, 1 a
    // content key span, 2 a scene-property key or span, 3 a layer effect key or span, 4 a clip-only
    // diamond, 5 an effect-clip property key or span, 6 a wind key, 7 a sound clip; its fields
    // are indexed by PropSelectionField, and propSelectionText is the keyed property's id.
    enum PropSelectionField {
        SelRow = 0,
        SelContentKey = 1,
        SelFrame = 2,
        SelSoundClipId = 3,
        SelClipId = 4,
        SelEmitterId = 5,
        SelFxType = 6,
        SelFxOccurrence = 7,
    };
    int selectedPropRow = -1;
    int propSelectionKind = 0;
    std::array<int, 8> propSelection{-1, -1, -1, -1, -1, -1, -1, -1};
    QString propSelectionText;
    bool onTweenFrame = false;
    // A morph slider is away from its rest value; its shape edit belongs to this key.
    bool morphSliderOffRest = false;
    int morphShapeEditKey = -1;
    // The motion-capture soundtrack plays: a settled playhead move then keeps the sounds on.
    bool motionSoundtrackPlaying = false;
    bool viewerCameraVisible = true;
    bool viewerBackgroundVisible = true;
    bool viewerFxVisible = true;
    bool highQuality = true;
    int selectedSegment = -1;
    int selectedPolyfill = -1;
    // Which property setter opened the pending undo record of a drag (0 none), so that a final
    // value of another control is never mistaken for that drag's release.
    int propertyDragOwner = 0;
    // Whether the start-up scene's coverage-muted effect clips were shown again (see
    // updateProperties); an opened project is repaired unless its file marks its eyes as saved.
    bool fxClipEyesRepaired = false;

    // Mode flags.
    bool dragging = false;
    bool rightDragging = false;
    bool editingClip = false;
    int editedClipGroupId = -1;
    bool characterWorkspaceActive = false;
    int activeCharacterId = -1;
    int activeCharacterPart = -1;
    // Whether the part on the stage was changed since it was unpacked or last packed: packing
    // an untouched part writes back what its clip holds, and must not make a saved scene ask
    // to be saved again.
    bool characterStageEdited = false;
    // The history serial when the part was put on the stage (see characterStageHoldsEdits).
    quint64 characterStageUnpackedSerial = 0;
    // The scene's layers while the character workspace shows a part on the stage in their place;
    // the flag says they were set aside (from entry until leaving). The content stays after
    // leaving and is overwritten on the next entry.
    std::vector<Layer> stashedStageLayers;
    bool stageLayersSetAside = false;
    // The scene's frame thumbnails (and those it still owed) while its layers are set aside: the
    // working map then holds the part's. Saves write these; leaving puts them back, rendered
    // again only when the workspace changed what the scene's frames show (the flag).
    std::map<int, QPixmap> stashedStageThumbnails;
    std::set<int> stashedOwedThumbnailFrames;
    bool stashedStageThumbnailsStale = false;
    bool morphSessionActive = false;
    bool morphSessionDirty = false;
    int morphSessionUndoDepth = 0;
    std::vector<Layer> stashedSceneLayers;
    bool pendingFillActive = false;
    std::vector<int> fillPoints;
    // The stroke the next drawn stroke replaces (Control-click with a drawing tool).
    using StrokeReplaceTarget = ::StrokeReplaceTarget;
    StrokeReplaceTarget strokeReplaceTarget;
    // The id the last one-stroke replace wrote back; the morph reconciliation reads and clears it.
    QString lastReplacedStrokeId;
    int multiStrokeFigureId = -1;
    int multiStrokeSegmentId = -1;
    bool drawTogether = false;
    std::array<bool, 3> moveDragModes{false, false, false};
    bool attachFigureMode = false;
    bool joinFiguresMode = false;

    // View options and folders (read from the settings at start-up); the onion-skin settings
    // are OnionSkinState's.
    bool ruleOfThirds = false;
    bool overlaysVisible = false;
    bool previousOnionSkin = true;
    bool nextOnionSkin = false;
    bool drawMiddleDots = true;
    bool showDots = true;
    int dotDisplayMode = 0;
    QString lastBrowseFolder;
    QString lastExportFolder;
    QString lastSaveFolder;
    // Onion slots 1 to 5 of either side; outside that range a slot is off with opacity 0.
    bool isOnionSlotEnabled(bool previous, int slot) const;
    float getOnionOpacity(bool previous, int slot) const;
    // The keyframe `slot` drawings before or after the one `frame` belongs to on the layer (a
    // frame inside a tween span counts its own keyframe as the first previous drawing); -1 when
    // the layer is bad, has no keys, or the step leaves its keys.
    int getOnionDrawingFrame(int frame, int slot, bool previous, int layer) const;
    // Onion-skin setters: each stores its setting and refreshes the canvas and the flyout.
    void setPreviousOnionSkins(int count);
    void setNextOnionSkins(int count);
    void setOnionSkinSourceMode(int mode);
    void setOnionSkinColorMode(int mode);
    void setOnionPrevTintColor(const QColor& color);
    void setOnionNextTintColor(const QColor& color);
    void setOnionOpacity(bool previous, int slot, float value);
    void setOnionSlotEnabled(bool previous, int slot, bool on);
    void setOnionCountsLinked(bool on);
    void setOnionOpacityLinked(bool on);
    // Puts the image file on those background keys (one image for identical data); false (why in
    // `error`) when the file cannot be read. clearBackground takes the image off. Both undoable.
    bool addBackground(const QString& path, QString* error = nullptr);
    void clearBackground();
    int getNextImageId() const;
    // Keeps a picture in the scene's images once: the id of an image with the same data, or the
    // picture added under the next id. With `fillEmptyPath` an equal image without a path takes
    // the new picture's.
    int storePicture(Image picture, bool fillEmptyPath = false);
    // A new image group holding `imageId` and a one-bone figure hanging the picture by the middle
    // of its top edge from `location`, `length` high; with `fitCanvas` a picture at least as high
    // as the canvas fills it from top to bottom instead. Appended to `frame`.
    Figure& addImageFigure(Frame& frame, int groupId, const QPointF& location, double length,
                           bool fitCanvas);
    // Tool-settings profiles: the draw profile and those of groups 1 to 6.
    ToolSettingsProfile drawProfile;
    std::array<ToolSettingsProfile, 6> groupProfiles;
    QColor polyfillToolColor{0, 100, 200};

    // Brush presets of the project and the user's libraries.
    StrokeBrushPresetStore strokeBrushPresets;
    StrokeBrushLibrary strokeBrushLibrary;
    FillTextureLibrary fillTextureLibrary;
    UserStampRegistry userStampRegistry;
    // Copies of the stamp brushes the open project uses, written with it at each save.
    ProjectEmbeddedStamps embeddedStamps;
    UserTileTextureRegistry userTileTextureRegistry;
    // Copies of the user tiles the open project's fills use, written with it at each save.
    ProjectEmbeddedTextures embeddedTextures;
    // Palette links of the tool colours: the stroke links of groups 0..6, then their fill links.
    std::array<ColorLink, 14> toolColorLinks{};
    // The effect colour the effect panels last opened the colour picker on.
    FxColorAddress activeFxColorAddress;

    // Other feature state with its defaults.
    double motionLibraryYaw = 1.5707963267948966; // pi / 2
    int motionLibrarySpeedPercent = 100;
    bool motionCaptureRunning = false;
    bool showClipEditSceneContext = true;
    int clipEditSceneContextOpacity = 35;
    double skinPaintRadius = 36.0;
    // The point of a drawing stroke the edit tool holds, and the drag state around it.
    DrawingStrokeEditTarget drawingStrokeEditTarget;
    std::vector<DrawingStroke> drawingEditStrokeSnapshots;
    bool handleCornerBroken = false;
    bool strokeEditDragStarted = false;
    bool finalFrameCacheEnabled = true;
    int finalFrameCachePrimedFirst = -1; // the last range primeFinalFrameCache was asked for
    int finalFrameCachePrimedLast = -1;
    long long finalFrameCacheBudgetBytes = 268435456;
    // The resolved-frame cache (keyed by absolute frame and layer) and the render caches keyed
    // by (frame, layer, figure id). Written by const resolution calls.
    using StrokePathCache = std::map<std::tuple<int, int, int>, QPainterPath>;
    mutable std::map<std::pair<int, int>, CachedFinalFrame> finalFrameCache;
    mutable long long finalFrameCacheBytes = 0;
    mutable StrokePathCache strokePathCache;
    mutable std::map<std::tuple<int, int, int>, QPixmap> stampCache;
    mutable long long renderCacheBytes = 0; // stroke paths and stamps held
    // The clip frame index each clip instance showed, remembered while playback runs and
    // emptied with the resolved frames (its answers follow the keys).
    std::map<ClipFrameIndexKey, int> clipFrameIndexMemo;
    // Clip frames built by resolveGroupFrame (at most 16, the least recently used makes room),
    // each counted only while its generation is current. clearMorphCache empties them.
    std::deque<ResolvedClipFrameEntry> resolvedClipFrames;
    quint64 resolvedClipFramesGeneration = 0;
    int resolvedClipFrameBuilds = 0; // how many were built (tests)
    quint64 stampPlacementGeneration = 0;
    mutable bool dynamicsBusy = false;
    bool rebuildingPhysicsPreview = false;

    // Timers, audio and threads.
    ClockTimer* autosaveTimer = nullptr;
    ClockTimer* livePhysicsRefreshTimer = nullptr;
    ClockTimer* liveDynamicsTimer = nullptr;
    ClockTimer* thumbnailDebounceTimer = nullptr; // made on first use
    int pendingThumbnailFrame = -1;
    // Deferred thumbnails. A stale picture is known by the cache key of its pixels, which copies
    // share: it stays known as stale when keys shift, move or come back from the history with
    // it. Keys that had no picture yet are kept by number (and shift with the thumbnails).
    ClockTimer* thumbnailBatchTimer = nullptr; // made on first use
    std::unordered_set<qint64> staleThumbnailPictures;
    std::set<int> owedThumbnailFrames;
    std::thread saveThread;
    std::unique_ptr<TSoundTrack> soundTrack;
    StreamingSoundOutput audioDevice;
    std::unique_ptr<DirectorSoundState> soundState;
    ClockTimer* soundPreviewTimer = nullptr;
    QMediaPlayer* mediaPlayer = nullptr; // both made when a sound first plays
    QAudioOutput* audioOutput = nullptr;

    // Tools: the IK tool (owned by ikToolObject), and the tool objects by tool id.
    std::unique_ptr<Tool> ikToolObject;
    IKTool* ikTool = nullptr;
    std::unordered_map<int, std::unique_ptr<Tool>> tools;
    Tool* activeToolObject = nullptr;

    // The scene the figure editing operations of `utilities` read when given none of their own.
    std::unique_ptr<DirectorUtilitiesScene> utilitiesScene;

signals:
    void selectedEmitterChanged(int id);
    void selectedFigureFxChanged(int index);
    void frameNumberChanged(int frame);
    void updateTitle();
    void updateFps(int fps);
    void updateNextOnions(int count);
    void updatePrevOnions(int count);
    void onionSkinSettingsChanged();
    void frameTextUpdated(QString text);
    void multiStrokeBuildSessionChanged();
    void playbackFpsUpdated(double measured, double target, bool playing);
    void tweenStateUpdated(int a, int b, int c);
    void propTweenStateUpdated(bool on, int type);
    void transientStatusMessage(QString text, int durationMs);
    void projectPaletteChanged();
    void characterWorkspaceChanged();

private:
    Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // What the geometry service asks of the scene (core/utilities_host.cpp).
    int hostCurrentFrame() const override;
    const Frame* hostCurrentKeyframe() const override;
    int hostCurrentTool() const override;
    bool hostShowsMiddleHandles() const override;
    bool hostIsFigureSelected(int figureId) const override;
    void hostClearSelectedSegment() override;
    bool hostHasCanvas() const override;
    double hostSceneLengthFromScreenPixels(double px) const override;
    QRectF hostCanvasRect() const override;
    bool hostClipInkContains(const Figure& figure, const Segment& segment,
                             const QPointF& point) const override;
    QSize hostImageGroupPictureSize(int imageGroupId, int imageIndex) const override;
    const Group* hostClipGroup(int clipId) const override;
    const std::pair<QPointF, QPointF>* hostRubberDragWarpAnchors(int figureId,
                                                                 int segmentId) const override;
    const QPointF* hostRubberDragChainAttachPoint(int figureId, int segmentId) const override;
    const double* hostRubberDragChainAttachFraction(int figureId, int segmentId) const override;
    void hostInvalidateFigureInk(int figureId) override;
    std::vector<int> hostFigureIdsInUse() const override;
};
#endif // VK_DIRECTOR_CORE_DIRECTOR_H
