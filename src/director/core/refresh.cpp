// Change propagation: the modified state, the refresh of the views, frame thumbnails, the canvas
// switches and the tool-options bar.
#include "director/core/director.h"
#include "director/core/thumbnail_keys.h"
#include "director/core/top_bar_sync.h"
#include "director/physics/live_physics.h"
#include "director/skin/skin_settings.h"
#include "director/timeline/layer_switches.h"

#include "model/figure.h"
#include "seams/clock.h"
#include "stopmotion/stop_motion_session.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The selection the attached bar was last brought in line with (see forgetTopBarSelectionShown),
// and whose it was: tests hold several Directors at once, and a record another one left must only
// ever cost a push, never skip one.
struct ShownTopBarSelection
{
    const Director* director = nullptr;
    std::vector<int> selection;
};

ShownTopBarSelection& shownTopBarSelection()
{
    static ShownTopBarSelection shown;
    return shown;
}

bool hasKey(const Layer& layer, int key)
{
    return layer.frames.count(key) > 0;
}

// Deferred thumbnails rendered per turn of the event loop: a turn stays short enough for the
// window to answer input while hundreds of them are owed.
constexpr int kDeferredThumbnailsPerTurn = 2;

const Figure* primarySelectedFigure(const Director& d, const Frame& frame)
{
    if (d.selectedFigures.empty())
        return nullptr;
    return frame.findFigure(d.selectedFigures.front());
}

// Up to `limit` stale or owed thumbnails of the active layer's keys, the current key first;
// answers how many are left after them and says how many it rendered. With `shownOnly` the other
// keys are those the strip shows: the rest wait until they come into view or a save wants them.
int renderDueThumbnails(Director& d, int limit, int& rendered, bool shownOnly)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size())) {
        d.owedThumbnailFrames.clear();
        return 0;
    }
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    // Keys deleted since they were owed are owed nothing.
    for (auto it = d.owedThumbnailFrames.begin(); it != d.owedThumbnailFrames.end();)
        it = frames.count(*it) ? std::next(it) : d.owedThumbnailFrames.erase(it);
    if (d.owedThumbnailFrames.empty() && d.staleThumbnailPictures.empty())
        return 0;

    // The key being edited first: it is the one most likely on show.
    std::vector<int> due;
    if (hasKey(d.layers[static_cast<std::size_t>(d.activeLayer)], d.currentFrame) &&
        d.thumbnailPending(d.currentFrame))
        due.push_back(d.currentFrame);
    int index = 0;
    for (const auto& entry : frames) {
        const bool shown = !shownOnly || !d.frameViewer || d.frameViewer->showsKey(index);
        ++index;
        if (shown && entry.first != d.currentFrame && d.thumbnailPending(entry.first))
            due.push_back(entry.first);
    }

    rendered = 0;
    int firstWaiting = INT_MAX;
    for (int key : due) {
        if (rendered >= limit || !d.viewer || d.exportRunning)
            break;
        // A key live physics has not simulated again since an edit stays owed until it has. The
        // rebuild goes in frame order: the keys after one it has not reached are not asked (each
        // ask steps the rebuild a slice).
        if (key >= firstWaiting)
            continue;
        if (!livePhysicsFrameSimulated(d, key)) {
            firstWaiting = key;
            continue;
        }
        ++rendered;
        const auto shown = d.thumbnails.find(key);
        const qint64 before = shown == d.thumbnails.end() ? 0 : shown->second.cacheKey();
        d.updateThumbnail(key);
        // A render that failed keeps the picture there was; it is not tried again without end.
        d.owedThumbnailFrames.erase(key);
        const auto now = d.thumbnails.find(key);
        if (now != d.thumbnails.end() && now->second.cacheKey() == before)
            d.staleThumbnailPictures.erase(before);
    }
    return static_cast<int>(due.size()) - rendered;
}

} // namespace

void Director::setSceneDirty()
{
    if (characterWorkspaceActive && activeCharacterPart >= 0)
        characterStageEdited = true;
    invalidateFinalFrameCache();
    markRuntimePhysicsDirty(false);
    if (morphSessionActive)
        morphSessionDirty = true;
    if (viewer) {
        viewer->invalidateChromaLiveUnderlay();
        viewer->invalidateClipBodyHitCache();
    }
    if (sceneModified)
        return;
    sceneModified = true;
    emit updateTitle();
}

void Director::updateViews(bool skipAdvancedTimeline)
{
    // 1. Keep currentFrame on a keyframe of the active layer.
    const bool activeValid = activeLayer >= 0 && activeLayer < static_cast<int>(layers.size());
    const bool currentIsKey = activeValid && hasKey(layers[activeLayer], currentFrame);
    if (!currentIsKey) {
        const bool anyKeys = std::any_of(layers.begin(), layers.end(),
                                         [](const Layer& l) { return !l.frames.empty(); });
        if (anyKeys && activeValid && !layers[activeLayer].frames.empty()) {
            const Layer& layer = layers[activeLayer];
            const int count = getTotalLayerFrameCount(activeLayer);
            const int frame = count < 2 ? 0 : std::clamp(playhead, 0, count - 1);
            const int base = getBaseFrameAndOffset(frame, activeLayer, true).first;
            currentFrame = hasKey(layer, base) ? base : layer.frames.begin()->first;
        } else {
            currentFrame = 0;
        }
    }

    // 2. Prepare the frames just ahead of the playhead while nothing interactive runs.
    const bool busy = playing || motionCaptureRunning || scrubbing || dragging || rightDragging ||
                      skipAdvancedTimeline || !finalFrameCacheEnabled || layers.empty() ||
                      liveDynamicsActive;
    if (!busy) {
        const int total = getTotalFrameCount();
        if (total > 0) {
            const int start = std::clamp(playhead, 0, total - 1);
            const int half = fps / 2;
            const int span = half >= 2 ? half : 1;
            primeFinalFrameCache(start, std::min(start + span - 1, total - 1));
        }
    }

    // 3. Live dynamics follow the refresh.
    if (liveDynamicsActive && !playing && !insideLiveDynamicsTick)
        tickLiveDynamics(false);

    // The layer switches follow whatever changed the stage or its active layer, and the options
    // bar whatever changed the selection.
    syncLayerSwitchStates(*this);
    followSelectionInTopBar(*this);

    // 4-6. Repaint.
    if (viewer) {
        viewer->syncViewerDrawingSessionButtons();
        viewer->repaintCanvas();
    }
    if (frameViewer) {
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, currentFrame));
        frameViewer->repaintStrip();
    }
    if (!skipAdvancedTimeline && advancedTimeline)
        advancedTimeline->refresh();

    // Thumbnails may have come back stale (from the history, a key move): they are looked at
    // on the next turn.
    if (!staleThumbnailPictures.empty() || !owedThumbnailFrames.empty())
        deferThumbnailUpdates({});
}

// Every move of the playhead or of the active layer ends here: the active layer's key at or
// before the playhead becomes current, and onTweenFrame tells whether the playhead rests between
// that key and the next (not while a scrub passes over it). The edits read both to choose the
// frame they write, so the two are worked out in this one place.
void Director::syncKeyframeFromPlayhead()
{
    if (playing)
        return;
    onTweenFrame = false;
    const int total = getTotalFrameCount();
    if (total > 0 && playhead >= 0 && playhead < total) {
        const auto [base, offset] = getBaseFrameAndOffset(playhead, activeLayer, true);
        if (base >= 0) {
            currentFrame = base;
            onTweenFrame = !scrubbing && offset > 0;
            return;
        }
    }
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()) ||
        layers[activeLayer].frames.empty()) {
        currentFrame = 0;
        return;
    }
    const auto& frames = layers[activeLayer].frames;
    auto it = frames.upper_bound(playhead);
    currentFrame = it == frames.begin() ? frames.begin()->first : std::prev(it)->first;
}

int Director::timelineAbsForUi() const
{
    return (playing || scrubbing || holdDisplayFrame) ? displayFrame : playhead;
}

void Director::getFirstThumb()
{
    if (activeLayer >= 0 && activeLayer < static_cast<int>(layers.size()) &&
        !layers[static_cast<std::size_t>(activeLayer)].frames.empty())
        updateThumbnail(layers[static_cast<std::size_t>(activeLayer)].frames.begin()->first);
}

void Director::updateThumbnail(int frame)
{
    frame = thumbnailKeyForFrame(*this, frame);
    if (frame < 0)
        return;
    if (viewer && exportRunning) {
        // The canvas renders the export's frames: the thumbnail comes once they are done.
        deferThumbnailUpdates({frame});
        return;
    }
    if (viewer && !livePhysicsFrameSimulated(*this, frame)) {
        // Drawn now it would show the simulation from before the edit: it comes once the rebuild
        // has reached the frame.
        deferThumbnailUpdates({frame});
        return;
    }
    const QPixmap pixmap = renderFrameThumbnail(frame);
    if (pixmap.isNull())
        return;
    thumbnails[frame] = pixmap;
    owedThumbnailFrames.erase(frame);
}

QPixmap Director::renderFrameThumbnail(int frame)
{
    // Thumbnails are rendered by the canvas; without one there is nothing to show. While an
    // export renders, the canvas's image and export scale are the export's.
    if (!viewer || exportRunning)
        return QPixmap();
    constexpr int kThumbnailHeight = 72;
    // A strip cell wider than ten of its heights is never seen whole: a scene of a far wider
    // shape gets a thumbnail of this width and a lower height, not one of megabytes.
    constexpr int kMaxThumbnailWidth = 10 * kThumbnailHeight;
    const bool wasHighQuality = highQuality;
    highQuality = false;
    // Rendered at the thumbnail's own size: rendering at the scene's size only to scale the
    // picture down made export-size targets for the first thumbnail, seconds of work in a
    // software renderer.
    const double keptScale = viewer->currentExportPixelScale();
    const int sceneWidth = viewer->sceneWidth();
    const int sceneHeight = viewer->sceneHeight();
    const bool wide = sceneHeight > 0 && double(sceneWidth) * kThumbnailHeight >
                                             double(kMaxThumbnailWidth) * sceneHeight;
    if (wide)
        viewer->setExportPixelScale(double(kMaxThumbnailWidth) / sceneWidth);
    else if (sceneHeight > 0)
        viewer->setExportPixelScale(double(kThumbnailHeight) / sceneHeight);
    viewer->setRenderingThumbnail(true);
    viewer->drawFrameOnImage(frame, true, false, false);
    viewer->setRenderingThumbnail(false);
    viewer->setExportPixelScale(keptScale);
    highQuality = wasHighQuality;
    const QImage image = viewer->takeSceneImage();
    if (image.isNull())
        return QPixmap();
    // Exact to the pixel when rounding or the smallest render scale left it off.
    const bool imageWide =
        qint64(image.width()) * kThumbnailHeight > qint64(kMaxThumbnailWidth) * image.height();
    return QPixmap::fromImage(
        imageWide ? image.scaledToWidth(kMaxThumbnailWidth, Qt::SmoothTransformation)
                  : image.scaledToHeight(kThumbnailHeight, Qt::SmoothTransformation),
        Qt::ColorOnly);
}

void Director::scheduleThumbnailUpdate(int frame)
{
    pendingThumbnailFrame = frame;
    if (!thumbnailDebounceTimer) {
        thumbnailDebounceTimer = new ClockTimer(this);
        thumbnailDebounceTimer->setSingleShot(true);
        connect(thumbnailDebounceTimer, &ClockTimer::timeout, this, [this] {
            const int pendingFrame = pendingThumbnailFrame;
            if (pendingFrame < 0)
                return;
            if (exportRunning) {
                // Comes again once the export's frames are done.
                thumbnailDebounceTimer->start(120);
                return;
            }
            pendingThumbnailFrame = -1;
            updateThumbnail(pendingFrame);
        });
    }
    thumbnailDebounceTimer->start(120);
}

void Director::deferThumbnailUpdates(const std::vector<int>& frames)
{
    // Without a canvas no thumbnail renders, now or later.
    if (!viewer)
        return;
    for (int asked : frames) {
        const int frame = thumbnailKeyForFrame(*this, asked);
        if (frame < 0)
            continue;
        const auto shown = thumbnails.find(frame);
        if (shown != thumbnails.end() && !shown->second.isNull())
            staleThumbnailPictures.insert(shown->second.cacheKey());
        else
            owedThumbnailFrames.insert(frame);
    }
    if (!thumbnailBatchTimer) {
        thumbnailBatchTimer = new ClockTimer(this);
        thumbnailBatchTimer->setSingleShot(true);
        connect(thumbnailBatchTimer, &ClockTimer::timeout, this, [this] {
            if (!viewer)
                return; // the next edit with a canvas comes again
            if (exportRunning) {
                thumbnailBatchTimer->start(120);
                return;
            }
            int rendered = 0;
            const int left = renderDueThumbnails(*this, kDeferredThumbnailsPerTurn, rendered, true);
            if (rendered > 0 && frameViewer)
                frameViewer->repaintStrip();
            // Keys left only for a live physics rebuild to reach are asked again a little later.
            if (left > 0)
                thumbnailBatchTimer->start(rendered > 0 ? 0 : 50);
        });
    }
    if (!thumbnailBatchTimer->isActive())
        thumbnailBatchTimer->start(0);
}

bool Director::thumbnailPending(int frame) const
{
    if (owedThumbnailFrames.count(frame))
        return true;
    const auto shown = thumbnails.find(frame);
    return shown != thumbnails.end() && !shown->second.isNull() &&
           staleThumbnailPictures.count(shown->second.cacheKey()) > 0;
}

int Director::renderPendingThumbnails(int limit)
{
    int rendered = 0;
    return renderDueThumbnails(*this, limit, rendered, false);
}

void Director::flushPendingThumbnails()
{
    if (!viewer || exportRunning)
        return;
    renderPendingThumbnails(INT_MAX);
}

void Director::setViewerCameraVisible(bool visible)
{
    if (viewerCameraVisible == visible)
        return;
    viewerCameraVisible = visible;
    updateViews(false);
}

void Director::setViewerBackgroundVisible(bool visible)
{
    if (viewerBackgroundVisible == visible)
        return;
    viewerBackgroundVisible = visible;
    // The stage shown behind an edited clip carries the background too.
    if (viewer)
        viewer->invalidateClipEditContextCache();
    updateViews(false);
}

void Director::setViewerFxVisible(bool visible)
{
    if (viewerFxVisible == visible)
        return;
    viewerFxVisible = visible;
    updateViews(false);
}

void Director::setTopBar(TopBarLink* bar)
{
    topBar = bar;
    forgetTopBarSelectionShown();
    showInkOptionsInTopBar();
}

void Director::showInkOptionsInTopBar()
{
    if (!topBar)
        return;
    topBar->setPrecision(drawProfile.ink.precision);
    topBar->setStrokeSmoothing(drawProfile.ink.strokeSmoothing);
    topBar->setStabilization(drawProfile.ink.stabilization);
    topBar->setDrawSnap(drawSnap);
    topBar->setDrawSnapRadius(drawSnapRadius);
    topBar->setEraserMode(eraserMode);
}

namespace {

void pushTopBarState(Director& d);

// The selection the bar's state is derived from, flattened: active layer, current key, selected
// segment, the count of selected figures and their ids, then the selected keys.
std::vector<int> topBarSelectionOf(const Director& d)
{
    std::vector<int> shown{d.activeLayer, d.currentFrame, d.selectedSegment,
                           static_cast<int>(d.selectedFigures.size())};
    shown.insert(shown.end(), d.selectedFigures.begin(), d.selectedFigures.end());
    shown.insert(shown.end(), d.selectedFrames.begin(), d.selectedFrames.end());
    return shown;
}

} // namespace

void Director::updateTopBar()
{
    if (!topBar)
        return;
    syncKeyframeFromPlayhead();
    pushTopBarState(*this);
}

void syncTopBarWithSelection(Director& d)
{
    // The stop-motion workspace shows none of these controls, and moves its playhead at every
    // capture: only the bind tool's options are kept current there.
    if (StopMotionSession::instance().isWorkspaceActive()) {
        skinSyncBindBar(d);
        shownTopBarSelection() = {&d, topBarSelectionOf(d)};
        return;
    }
    pushTopBarState(d);
}

void forgetTopBarSelectionShown()
{
    shownTopBarSelection() = {};
}

void followSelectionInTopBar(Director& d)
{
    const ShownTopBarSelection& shown = shownTopBarSelection();
    if (d.topBar && (shown.director != &d || shown.selection != topBarSelectionOf(d)))
        syncTopBarWithSelection(d);
}

namespace {

void pushTopBarState(Director& d)
{
    TopBarLink* topBar = d.topBar;
    if (!topBar)
        return;
    topBar->beginVisualUpdate();
    skinSyncBindBar(d);

    const bool stopMotion = StopMotionSession::instance().isWorkspaceActive();
    const bool moveMode = !stopMotion && (d.currentTool == 0 || d.currentTool == 9);
    const bool segmentTools =
        !stopMotion && (d.currentTool == 0 || d.currentTool == 1 || d.currentTool == 9);

    const Frame* key = nullptr;
    if (d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size())) {
        const auto& frames = d.layers[d.activeLayer].frames;
        auto it = frames.find(d.currentFrame);
        if (it != frames.end())
            key = &it->second;
    }

    bool hasAttachedChild = false;
    if (key && d.selectedFigures.size() == 1) {
        const int selected = d.selectedFigures.front();
        for (const Figure& figure : key->figures) {
            if (figure.id != selected && figure.attachedFigure == selected &&
                figure.attachedSegment == d.selectedSegment) {
                hasAttachedChild = true;
                break;
            }
        }
    }

    // Without a key at the frame nothing can be selected: the buttons show the state of an empty
    // selection, not the one of the layer or key left behind.
    const Figure* figure = stopMotion || !key ? nullptr : primarySelectedFigure(d, *key);
    const bool hasParent = figure && figure->attachedFigure != -1;
    const bool hasTempRoot = figure && figure->tempRootSegment != -1;
    const bool canSetTempRoot = figure && d.canSetFigureTempRoot();
    const bool canRipOff = figure && d.canRipOffSelectedSegment();
    const bool canChangeRoot = figure && d.canChangeFigureRoot();

    topBar->setMoveModeToggleState(moveMode, d.moveDragModes[0], d.moveDragModes[1],
                                   d.moveDragModes[2]);
    topBar->setAttachFigureButtonState(moveMode, d.attachFigureMode,
                                       hasAttachedChild && !d.attachFigureMode, true);
    topBar->setJoinFiguresButtonState(moveMode, d.joinFiguresMode, true);
    topBar->setSplitFigureButtonState(segmentTools, canRipOff);
    topBar->setTempRootButtonState(moveMode, hasTempRoot,
                                   hasParent ? false : (canSetTempRoot || hasTempRoot));
    topBar->setChangeRootButtonState(moveMode, canChangeRoot);
    if (stopMotion)
        topBar->hideToolOptions();

    if (d.properties) {
        const Figure* primary = key ? primarySelectedFigure(d, *key) : nullptr;
        if (!primary || !d.properties->pageShowsTransformRow()) {
            d.properties->hideTransformControls();
        } else if (d.selectedSegment >= 0) {
            Segment segment = primary->getSegment(d.selectedSegment);
            d.properties->showSegmentTransformControls();
            d.properties->setAngle(segment.getUpdatedAngleDegrees());
            d.properties->setLength(segment.length);
        } else {
            d.properties->showFigurePositionControls();
            d.properties->setX(primary->location.x());
            d.properties->setY(-primary->location.y());
        }
    }
    shownTopBarSelection() = {&d, topBarSelectionOf(d)};
    topBar->endVisualUpdate();
}

} // namespace

void Director::refreshLivePhysics()
{
    if (!livePhysicsEnabled || !viewer || layers.empty())
        return;
    int first = 0;
    int last = -1;
    if (!resolvePhysicsSimulationWindow(first, last))
        return;
    runtimePhysics.setActiveWindow(first, last);
    const int shown = timelineAbsForUi();
    // While a rebuild after an edit has not reached the shown frame, the canvas shows the frame
    // kept from the simulation before, which a tick does not change: a paint would only take
    // the rebuild's time.
    if (shown >= first && shown <= last && !livePhysicsKeepsFrameForRebuild(*this, shown))
        viewer->repaintCanvas();
}

int thumbnailKeyForFrame(const Director& d, int frame)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return -1;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    const auto after = frames.upper_bound(frame);
    return after == frames.begin() ? -1 : std::prev(after)->first;
}

std::vector<int> thumbnailKeysBetween(const Director& d, int first, int last)
{
    std::vector<int> keys;
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return keys;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    for (auto it = frames.lower_bound(first); it != frames.end() && it->first <= last; ++it)
        keys.push_back(it->first);
    return keys;
}

std::vector<int> thumbnailKeysShowingKey(const Director& d, int layer, int key)
{
    if (layer == d.activeLayer) {
        const int shown = thumbnailKeyForFrame(d, key);
        return shown < 0 ? std::vector<int>{} : std::vector<int>{shown};
    }
    if (layer < 0 || layer >= static_cast<int>(d.layers.size()))
        return {};
    // The key is shown from the in-betweens that lead to it up to the frame before its next key.
    const auto& own = d.layers[static_cast<std::size_t>(layer)].frames;
    const auto from = own.lower_bound(key);
    const auto next = own.upper_bound(key);
    return thumbnailKeysBetween(d, from == own.begin() ? INT_MIN : std::prev(from)->first + 1,
                                next == own.end() ? INT_MAX : next->first - 1);
}

void updateThumbnails(Director& d, const std::vector<int>& keys)
{
    // One renders at once; those of a wider change come from the event loop, so that the edit
    // does not wait for many renders.
    if (keys.size() == 1)
        d.updateThumbnail(keys.front());
    else if (!keys.empty())
        d.deferThumbnailUpdates(keys);
}

void markEveryThumbnailStale(Director& d)
{
    if (!d.viewer)
        return; // without a canvas no thumbnail renders, now or later
    for (const auto& [frame, picture] : d.thumbnails)
        if (!picture.isNull())
            d.staleThumbnailPictures.insert(picture.cacheKey());
    if (d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size())) {
        std::vector<int> keys;
        for (const auto& entry : d.layers[static_cast<std::size_t>(d.activeLayer)].frames)
            keys.push_back(entry.first);
        d.deferThumbnailUpdates(keys);
    }
}

void updateThumbnailsBetween(Director& d, int first, int last)
{
    updateThumbnails(d, thumbnailKeysBetween(d, first, last));
}

void updateThumbnailsShowingKey(Director& d, int layer, int key)
{
    updateThumbnails(d, thumbnailKeysShowingKey(d, layer, key));
}

void updateLayerFxKeyThumbnails(Director& d, int layer, int fxFrame)
{
    if (layer < 0 || layer >= static_cast<int>(d.layers.size()))
        return;
    // A layer-effect key tweens from the key before it and holds up to the next one: the frames
    // between those two show what it holds.
    const auto& keys = d.layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
    const auto from = keys.lower_bound(fxFrame);
    const auto next = keys.upper_bound(fxFrame);
    updateThumbnailsBetween(d, from == keys.begin() ? INT_MIN : std::prev(from)->first + 1,
                            next == keys.end() ? INT_MAX : next->first - 1);
}
