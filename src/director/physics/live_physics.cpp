// Live physics: the preview cache simulated with the Box2D world over the simulation window, the
// runtime session as the fallback of the display, and baking the cache into the layers.
#include "director/physics/live_physics.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/physics/physics_frame_bake.h"
#include "director/physics/physics_simulation.h"
#include "geometry/utilities.h"
#include "platform/parallel_tasks.h"
#include "seams/clock.h"
#include "seams/user_messages.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <functional>
#include <new>

namespace {

// The display path is const, but the runtime session and the preview cache are caches of what it
// shows; the Director itself is never a const object.
Director& cacheOwner(const Director& d)
{
    return const_cast<Director&>(d);
}

bool hasLayer(const Director& d, int layer)
{
    return layer >= 0 && layer < static_cast<int>(d.layers.size());
}

bool cacheHoldsWindow(const PhysicsPreviewResult& cache, int start, int end)
{
    return cache.valid && cache.key == start && cache.end == end;
}

// Physics refusals are boxes on the main window, as every other refusal of the program.
QWidget* physicsMessageParent(const Director& d)
{
    return d.mainWindow ? d.mainWindow->dialogParent() : nullptr;
}

void informPhysics(const Director& d, const QString& text)
{
    installedUserMessages().showInformation(physicsMessageParent(d), Director::tr("Physics"), text);
}

} // namespace

bool isLivePhysicsActiveAtFrame(const Director& d, int frame)
{
    if (!d.livePhysicsEnabled || d.layers.empty())
        return false;
    int start = 0;
    int end = -1;
    if (!d.resolvePhysicsSimulationWindow(start, end))
        return false;
    RuntimePhysicsSession& session = cacheOwner(d).runtimePhysics;
    session.setActiveWindow(start, end);
    return session.isFrameInWindow(frame);
}

RuntimePhysicsSample sampleLivePhysicsForFigure(const Director& d, int frame, int layer,
                                                const Figure& figure)
{
    if (!d.livePhysicsEnabled)
        return {};
    RuntimePhysicsContext context;
    context.hasScene = true;
    context.gravity = d.physicsGravityPxPerSec2();
    context.playing = d.playing;
    context.explosions = &d.physicsExplosions;
    // Without canvas bounds the empty rectangle switches off the walls and the explosions.
    const QRectF canvas = d.physicsCanvasBounds ? d.getCanvasRect() : QRectF();
    return cacheOwner(d).runtimePhysics.sampleForFigure(context, frame, layer, figure, canvas,
                                                        std::max(d.fps, 1));
}

namespace {

// How long one slice of a rebuild may hold the event loop.
constexpr qint64 kLivePhysicsSliceMs = 8;
// A bake that waits longer than this for its simulation shows its progress.
constexpr qint64 kBakeProgressDelayMs = 1000;

// While set, `getFinalFrame` serves the plain animation: the frames a slice asks for are the
// animation under the physics. Cleared however the slice ends.
struct LivePhysicsBuildingGuard
{
    explicit LivePhysicsBuildingGuard(Director& director) : d(director)
    {
        d.rebuildingPhysicsPreview = true;
    }
    ~LivePhysicsBuildingGuard() { d.rebuildingPhysicsPreview = false; }
    LivePhysicsBuildingGuard(const LivePhysicsBuildingGuard&) = delete;
    LivePhysicsBuildingGuard& operator=(const LivePhysicsBuildingGuard&) = delete;
    Director& d;
};

// The simulation from before an edit is shown only while a rebuild of its window goes on: once
// none can start, the display is the animation under it.
void forgetLastLivePhysicsShown(PhysicsPreviewResult& cache)
{
    cache.lastGood.clear();
    cache.lastGoodDrawn.clear();
    cache.lastGoodKey = -1;
}

// A rebuild that ran out of memory leaves the cache invalid and the display on the runtime
// session, and is not tried again for the same window until the scene changes.
void dropFailedLivePhysicsPreviewBuild(Director& d, int start, int end)
{
    d.physicsPreview.pending.reset();
    d.physicsPreview.pendingDrawn.clear();
    d.invalidateLivePhysicsPreviewCache();
    forgetLastLivePhysicsShown(d.physicsPreview);
    d.physicsPreview.failedKey = start;
    d.physicsPreview.failedEnd = end;
}

// What a rebuild's worker calls once it has the answer a slice stood down for: the slice's
// follower, queued from the worker's thread.
std::function<void(quint64)> livePhysicsWorkerWake(Director& d);

// Starts a rebuild of the window [start, end] as the pending run; false when there is nothing to
// simulate (the cache stays invalid).
bool startLivePhysicsPreviewBuild(Director& d, int start, int end)
{
    d.invalidateLivePhysicsPreviewCache();
    PhysicsPreviewResult& cache = d.physicsPreview;
    cache.key = start;
    cache.end = end;

    std::vector<int> simulated;
    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i) {
        if (start < d.getTotalLayerFrameCount(i))
            simulated.push_back(i);
    }
    if (simulated.empty() || end < start) {
        forgetLastLivePhysicsShown(cache);
        return false;
    }

    Stopwatch timing;
    timing.start();
    LivePhysicsBuildingGuard building(d);
    std::map<int, Frame> startFrames;
    for (int l : simulated)
        startFrames[l] = d.getFinalFrame(start, l, false);
    for (auto& [l, frame] : startFrames)
        Utilities::instance().fixConnectedLocations(frame, l, false, true);

    bool anyEnabled = false;
    for (const auto& [l, frame] : startFrames) {
        for (const Figure& figure : frame.figures)
            anyEnabled = anyEnabled || figure.physicsEnabled;
    }
    std::vector<PhysicsBodyParams> bodies;
    for (const auto& [l, frame] : startFrames) {
        for (const Figure& figure : frame.figures) {
            if (!anyEnabled || figure.physicsEnabled)
                bodies.push_back(physicsBodyParamsFor(l, figure));
        }
    }
    if (bodies.empty()) {
        forgetLastLivePhysicsShown(cache);
        return false;
    }
    // Without render items: they are built for the frames that are shown (`serveRecordedFrame`).
    cache.pending = std::make_shared<PhysicsSimulationRun>(
        d, start, end - start + 1, std::move(startFrames), simulated, bodies, false, true, -1, -1);
    // The engine's steps are most of a rebuild: they run on a thread of their own, so that the
    // canvas paints and the edits go on meanwhile.
    cache.pending->stepWorldOnWorker(livePhysicsWorkerWake(d));
    // An edit rarely touches what the bodies meet: the last simulation's steps are repeated for
    // as long as this one asks the world for the same.
    cache.pending->reuseStepsOf(cache.history);
    cache.pendingKey = start;
    cache.pendingEnd = end;
    cache.pendingMs = timing.elapsed();
    cache.pendingDrawn.clear();
    return true;
}

bool beginLivePhysicsPreviewBuild(Director& d, int start, int end)
{
    if (d.physicsPreview.failedKey == start && d.physicsPreview.failedEnd == end)
        return false;
    try {
        return startLivePhysicsPreviewBuild(d, start, end);
    } catch (...) {
        qWarning().noquote() << "[physics] rebuild dropped:"
                             << workerFailureReason(std::current_exception());
        dropFailedLivePhysicsPreviewBuild(d, start, end);
        return false;
    }
}

bool pendingBuildFor(const PhysicsPreviewResult& cache, int start, int end)
{
    return cache.pending && cache.pendingKey == start && cache.pendingEnd == end;
}

void continueLivePhysicsPreviewBuild(Director& d, quint64 ticket);

// Carries a rebuild on from the event loop: an event posted at the lowest priority, so that
// everything posted meanwhile comes first, the canvas's paint (posted at a low priority) among
// it. A zero timer is a queued call, which goes before the paint: the frame a slice has just
// recorded for the canvas would stay off it for another slice.
class LivePhysicsSliceEvent final : public QEvent
{
public:
    explicit LivePhysicsSliceEvent(quint64 slice) : QEvent(eventType()), ticket(slice) {}
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    const quint64 ticket;
};

class LivePhysicsSliceRelay final : public QObject
{
public:
    explicit LivePhysicsSliceRelay(Director& director) : m_director(director) {}
    bool event(QEvent* e) override
    {
        if (e->type() != LivePhysicsSliceEvent::eventType())
            return QObject::event(e);
        continueLivePhysicsPreviewBuild(m_director, static_cast<LivePhysicsSliceEvent*>(e)->ticket);
        return true;
    }

private:
    Director& m_director;
};

// The object on the GUI thread that the rebuild's slices are posted to, made on first use.
QObject* livePhysicsSliceRelay(Director& d)
{
    PhysicsPreviewResult& cache = d.physicsPreview;
    if (!cache.sliceRelay)
        cache.sliceRelay = std::make_shared<LivePhysicsSliceRelay>(d);
    return cache.sliceRelay.get();
}

// Posts the slice with `ticket`; callable from any thread.
void postLivePhysicsSlice(QObject* relay, quint64 ticket)
{
    QCoreApplication::postEvent(relay, new LivePhysicsSliceEvent(ticket), Qt::LowEventPriority - 1);
}

// Queues the next slice of the rebuild; a slice queued before stands down.
void queueLivePhysicsPreviewSlice(Director& d)
{
    postLivePhysicsSlice(livePhysicsSliceRelay(d), ++d.physicsPreview.queuedSlice);
}

std::function<void(quint64)> livePhysicsWorkerWake(Director& d)
{
    // The relay outlives every run: the cache lets go of its runs first.
    QObject* const relay = livePhysicsSliceRelay(d);
    return [relay](quint64 ticket) { postLivePhysicsSlice(relay, ticket); };
}

// Which slice of a rebuild runs: one asked for by a request for a frame (whose asker shows what
// it gets) or one that goes on from the event loop (which tells the canvas when the frame it
// shows is reached).
enum class LivePhysicsSlice { Requested, Continued };

// Runs the pending rebuild for up to `budgetMs` (all of it when negative); installs the frames
// when it is done, else queues the next slice. A slice from the event loop that records the frame
// the canvas shows ends there and has the canvas paint it: that frame is the one a person waits
// for, so it is shown before the rest is stepped. False when the rebuild ran out of memory: the
// cache is invalid then and the display falls back to the runtime session.
bool runLivePhysicsPreviewSlice(Director& d, qint64 budgetMs,
                                LivePhysicsSlice kind = LivePhysicsSlice::Requested)
{
    PhysicsPreviewResult& cache = d.physicsPreview;
    // Held here too: an edit reached from inside a step drops the cache's own reference.
    const std::shared_ptr<PhysicsSimulationRun> run = cache.pending;
    if (!run || d.rebuildingPhysicsPreview)
        return false;
    // The canvas's frame as an index into the run, when a slice from the event loop has not
    // recorded it yet. (A requested slice goes on for its time: a short window is then done
    // by the very request that needed it.)
    const int shownIndex = d.timelineAbsForUi() - cache.pendingKey;
    const bool shownAhead = kind == LivePhysicsSlice::Continued && budgetMs >= 0 &&
                            shownIndex >= run->framesDone() && shownIndex < run->frameCount();
    Stopwatch timing;
    timing.start();
    // Waiting for the rebuild's worker: a slice from the event loop never does; one asked for by
    // a request waits within its time, as it would have stepped for it.
    bool waitingForWorker = false;
    qint64 spentMs = 0;
    try {
        LivePhysicsBuildingGuard building(d);
        do {
            const qint64 waitMs = budgetMs < 0 ? -1
                                  : kind == LivePhysicsSlice::Continued
                                      ? 0
                                      : std::max<qint64>(budgetMs - spentMs, 0);
            waitingForWorker = !run->tryStepFrame(waitMs);
        } while (!waitingForWorker && !run->done() && cache.pending == run &&
                 !(shownAhead && run->framesDone() > shownIndex) &&
                 (budgetMs < 0 || (spentMs = timing.elapsed()) < budgetMs));
    } catch (...) {
        // Memory that ran out, or whatever else stopped the world's worker: the rebuild goes
        // and the runtime session shows the frames, as for a window too long to hold.
        qWarning().noquote() << "[physics] rebuild dropped:"
                             << workerFailureReason(std::current_exception());
        if (cache.pending == run)
            dropFailedLivePhysicsPreviewBuild(d, cache.pendingKey, cache.pendingEnd);
        return false;
    }
    if (cache.pending != run)
        return true;
    cache.pendingMs += timing.elapsed();
    if (shownAhead && run->framesDone() > shownIndex && d.viewer)
        d.viewer->repaintCanvas();
    if (!run->done()) {
        // The next slice comes when the worker has answered, or at once when it has meanwhile.
        if (!waitingForWorker || !run->wakeOnAnswer(++cache.queuedSlice))
            queueLivePhysicsPreviewSlice(d);
        return true;
    }
    cache.frames = run->takeRecorded();
    // The frames shown while the rebuild went on keep the render items they were given.
    cache.framesDrawn = std::move(cache.pendingDrawn);
    cache.pendingDrawn.clear();
    cache.history = run->history();
    cache.lastBuildSimulatedFrames = run->framesSimulated();
    cache.lastBuildReusedFrames = run->framesReused();
    cache.lastBuildWorldFrames = run->worldFramesStepped();
    cache.key = cache.pendingKey;
    cache.end = cache.pendingEnd;
    cache.valid = true;
    cache.lastBuildMs = cache.pendingMs;
    cache.pending.reset();
    forgetLastLivePhysicsShown(cache);
    // Onion skins drawn while the rebuild went on took the frames it had not reached from the
    // simulation before the edit: they are drawn again from this one.
    if (kind == LivePhysicsSlice::Continued && d.viewer &&
        (d.previousOnionSkin || d.nextOnionSkin)) {
        d.viewer->invalidateOnions();
        d.viewer->repaintCanvas();
    }
    return true;
}

void continueLivePhysicsPreviewBuild(Director& d, quint64 ticket)
{
    const PhysicsPreviewResult& cache = d.physicsPreview;
    if (!cache.pending || cache.queuedSlice != ticket || !d.livePhysicsEnabled)
        return;
    runLivePhysicsPreviewSlice(d, kLivePhysicsSliceMs, LivePhysicsSlice::Continued);
}

// A recorded frame with its render items, built in place the first time it is served
// (`built`, as long as the layer's frames so far, says which frames have them).
void serveDrawnFrame(const Director& d, Frame& frame, std::vector<bool>& built, int layer,
                     std::size_t k, Frame& out)
{
    if (!built[k]) {
        for (const int id : frame.getFigureIds())
            d.buildRenderItems(frame, layer, id, false);
        built[k] = true;
    }
    out = frame;
}

// Element k of a layer's frames with its render items (`drawn` says which frames have them).
bool serveRecordedFrame(const Director& d, std::map<int, std::vector<Frame>>& frames,
                        std::map<int, std::vector<bool>>& drawn, int layer, int k, Frame& out)
{
    const auto found = frames.find(layer);
    if (found == frames.end() || k < 0 || k >= static_cast<int>(found->second.size()))
        return false;
    std::vector<bool>& built = drawn[layer];
    built.resize(found->second.size(), false);
    serveDrawnFrame(d, found->second[std::size_t(k)], built, layer, std::size_t(k), out);
    return true;
}

// Element k of a layer's frames of the rebuild under way, when it has recorded it.
bool servePendingFrame(const Director& d, PhysicsPreviewResult& cache, int layer, int k, Frame& out)
{
    Frame* reached = cache.pending->recordedFrameToComplete(layer, k);
    if (!reached)
        return false;
    std::vector<bool>& built = cache.pendingDrawn[layer];
    if (built.size() <= std::size_t(k))
        built.resize(std::size_t(k) + 1, false);
    serveDrawnFrame(d, *reached, built, layer, std::size_t(k), out);
    return true;
}

} // namespace

bool rebuildLivePhysicsPreviewCacheForWindow(const Director& cd, int start, int end)
{
    if (cd.layers.empty())
        return false;
    Director& d = cacheOwner(cd);
    if (d.rebuildingPhysicsPreview)
        return false;
    if (!beginLivePhysicsPreviewBuild(d, start, end))
        return false;
    return runLivePhysicsPreviewSlice(d, -1) && cacheHoldsWindow(d.physicsPreview, start, end);
}

bool finishLivePhysicsPreviewBuild(Director& d)
{
    if (d.physicsPreview.pending)
        runLivePhysicsPreviewSlice(d, -1);
    return d.physicsPreview.valid;
}

void dropLivePhysicsPreview(Director& d)
{
    d.invalidateLivePhysicsPreviewCache();
    d.physicsPreview.pendingDrawn.clear();
    d.physicsPreview.history.reset();
    forgetLastLivePhysicsShown(d.physicsPreview);
}

bool livePhysicsPreviewBuilding(const Director& d)
{
    return d.physicsPreview.pending != nullptr;
}

bool livePhysicsKeepsFrameForRebuild(const Director& d, int frame)
{
    const PhysicsPreviewResult& cache = d.physicsPreview;
    if (!d.livePhysicsEnabled || !cache.pending || cache.lastGoodKey != cache.pendingKey ||
        cache.lastGood.empty())
        return false;
    const int k = frame - cache.pendingKey;
    return k >= cache.pending->framesDone() && k < cache.pending->frameCount() &&
           k < static_cast<int>(cache.lastGood.begin()->second.size());
}

bool livePhysicsFrameSimulated(const Director& cd, int frame)
{
    // Where the display does not take the frame from the preview, there is nothing to wait for.
    if (!cd.livePhysicsEnabled || cd.layers.empty() || cd.dragging || cd.rightDragging ||
        cd.rebuildingPhysicsPreview)
        return true;
    int start = 0;
    int end = -1;
    if (!cd.resolvePhysicsSimulationWindow(start, end) || frame < start || frame > end)
        return true;
    Director& d = cacheOwner(cd);
    PhysicsPreviewResult& cache = d.physicsPreview;
    if (cacheHoldsWindow(cache, start, end))
        return true;
    // The display's next request would start the rebuild: started here, as it would be there.
    if (!pendingBuildFor(cache, start, end) && !beginLivePhysicsPreviewBuild(d, start, end))
        return true;
    // A caller waiting for the frame is never left to the event loop alone to carry the rebuild
    // on: each ask steps it a slice until the frame is there.
    if (cache.pending->framesDone() <= frame - start)
        runLivePhysicsPreviewSlice(d, kLivePhysicsSliceMs);
    if (!pendingBuildFor(cache, start, end))
        return true; // done in that slice, or given up (the runtime session shows it then)
    return cache.pending->framesDone() > frame - start;
}

void forgetLivePhysicsForLayerStack(Director& d)
{
    d.invalidateLivePhysicsPreviewCache();
    forgetLastLivePhysicsShown(d.physicsPreview);
}

bool getLivePhysicsPreviewFrame(const Director& cd, int frame, int layer, Frame& out)
{
    if (!cd.livePhysicsEnabled || !hasLayer(cd, layer))
        return false;
    int start = 0;
    int end = -1;
    if (!cd.resolvePhysicsSimulationWindow(start, end) || frame < start || frame > end)
        return false;
    Director& d = cacheOwner(cd);
    PhysicsPreviewResult& cache = d.physicsPreview;
    // A new rebuild gets one slice at once, so a short window is served by the very request that
    // needed it; a long one goes on from the event loop.
    if (!cacheHoldsWindow(cache, start, end) && !pendingBuildFor(cache, start, end) &&
        !d.rebuildingPhysicsPreview && !cd.layers.empty() &&
        beginLivePhysicsPreviewBuild(d, start, end))
        runLivePhysicsPreviewSlice(d, kLivePhysicsSliceMs);
    if (cacheHoldsWindow(cache, start, end))
        return serveRecordedFrame(d, cache.frames, cache.framesDrawn, layer, frame - cache.key,
                                  out);
    // The rebuild's own frames are served while it runs.
    if (pendingBuildFor(cache, start, end) &&
        servePendingFrame(d, cache, layer, frame - start, out))
        return true;
    // Where the rebuild has not reached yet the canvas keeps the last simulation it showed; with
    // no rebuild under way it shows the animation.
    return pendingBuildFor(cache, start, end) && cache.lastGoodKey == start &&
           serveRecordedFrame(d, cache.lastGood, cache.lastGoodDrawn, layer, frame - start, out);
}

bool waitForLivePhysicsFrame(Director& d, int frame,
                             const std::function<bool(int percent)>& keepWaiting,
                             const std::function<bool()>& takesInput)
{
    QTimer wake;
    wake.setSingleShot(true);
    while (!livePhysicsFrameSimulated(d, frame)) {
        const PhysicsPreviewResult& cache = d.physicsPreview;
        int percent = 0;
        if (cache.pending && frame >= cache.pendingKey)
            percent = int(std::min<qint64>(100, qint64(cache.pending->framesDone()) * 100 /
                                                    (frame - cache.pendingKey + 1)));
        if (keepWaiting && !keepWaiting(percent))
            return false;
        wake.start(2);
        QCoreApplication::processEvents(!takesInput || takesInput()
                                            ? QEventLoop::WaitForMoreEvents
                                            : QEventLoop::WaitForMoreEvents |
                                                  QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

namespace {

// Waits for the rebuild of [start, end] that a bake needs with the window repainting: the
// simulation steps on its worker; input waits in the queue until the progress window, opened
// after a second, takes it (so no edit slips in between the bake's undo snapshot and its
// writing), and that window's Cancel ends the bake with nothing written. False when cancelled,
// or when live physics went off meanwhile.
bool awaitLivePhysicsBakeWindow(Director& d, int start, int end)
{
    std::unique_ptr<ExportProgressLink> progress;
    Stopwatch waited;
    waited.start();
    while (pendingBuildFor(d.physicsPreview, start, end)) {
        runLivePhysicsPreviewSlice(d, kLivePhysicsSliceMs);
        if (!pendingBuildFor(d.physicsPreview, start, end))
            break;
        if (!progress && d.openExportProgress && waited.elapsed() >= kBakeProgressDelayMs)
            progress = d.openExportProgress(Director::tr("Baking live physics…"));
        if (progress) {
            const PhysicsPreviewResult& cache = d.physicsPreview;
            progress->setValue(int(std::min<qint64>(
                100, qint64(cache.pending->framesDone()) * 100 / std::max(1, end - start + 1))));
            if (progress->wasCanceled())
                return false;
        }
        QCoreApplication::processEvents(progress ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
        if (!d.livePhysicsEnabled)
            return false;
    }
    return d.livePhysicsEnabled;
}

} // namespace

bool bakeLivePhysicsIntoExistingTimeline(Director& d)
{
    if (d.layers.empty() || !d.mainWindow || !d.livePhysicsEnabled)
        return false;
    int start = 0;
    int end = -1;
    if (!d.resolvePhysicsSimulationWindow(start, end)) {
        installedUserMessages().showWarning(
            physicsMessageParent(d), Director::tr("Physics"),
            Director::tr("Physics start frame is past the end of the scene — nothing to bake."));
        return false;
    }
    std::vector<int> targets;
    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i) {
        const Layer& layer = d.layers[std::size_t(i)];
        if (layer.visible && !layer.locked && start < d.getTotalLayerFrameCount(i))
            targets.push_back(i);
    }
    if (targets.empty()) {
        informPhysics(d, Director::tr("Physics start is past the end of every visible unlocked "
                                      "layer — nothing to bake."));
        return false;
    }
    // A rebuild under way for this window is waited for rather than started over.
    if (!cacheHoldsWindow(d.physicsPreview, start, end) &&
        !pendingBuildFor(d.physicsPreview, start, end) && !d.rebuildingPhysicsPreview)
        beginLivePhysicsPreviewBuild(d, start, end);
    if (pendingBuildFor(d.physicsPreview, start, end) &&
        !awaitLivePhysicsBakeWindow(d, start, end))
        return false;
    if (!cacheHoldsWindow(d.physicsPreview, start, end)) {
        informPhysics(
            d, Director::tr(
                   "Could not build live physics preview for this window — nothing to bake."));
        return false;
    }
    // The cache is dropped by the first edit below (every scene change re-arms it): bake from a
    // copy.
    const std::map<int, std::vector<Frame>> cached = d.physicsPreview.frames;
    int written = 0;
    for (int k = 0; k <= end - start; ++k) {
        for (int l : targets) {
            const auto found = cached.find(l);
            if (found == cached.end() || k >= static_cast<int>(found->second.size()))
                continue;
            Frame& key = d.layers[std::size_t(l)].frames[start + k];
            key.figures = found->second[std::size_t(k)].figures;
            key.tweenType = 0;
            Utilities::instance().fixConnectedLocations(key, l, false, false);
            for (const int id : key.getFigureIds())
                d.buildRenderItems(key, l, id, false);
            d.updateThumbnail(start + k);
            ++written;
        }
    }
    d.invalidateLivePhysicsPreviewCache();
    d.invalidateFinalFrameCache();
    if (written == 0) {
        informPhysics(d, Director::tr("Live bake did not write any keyframes. Try narrowing the "
                                      "physics window or check that layers span the bake range."));
        return false;
    }
    // The bake can add keys to the active layer: the frame strip widens to show them.
    if (d.frameViewer)
        d.frameViewer->updateSize();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.invalidateSoundTrackCache();
    return true;
}
