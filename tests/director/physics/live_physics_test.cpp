// Live physics on the Director: switching it with the slot the command and the Physics tab's
// button reach, re-arming after edits and drags, the preview cache over the window, the runtime
// fallback, the bake and the repaint timer.
#include "director/core/director.h"

#include "director/physics/live_physics.h"
#include "director/physics/physics_simulation.h"
#include "director/undo/undo.h"
#include "model/export_settings.h"
#include "seams/clock.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"

#include "common/test_support.h"
#include "director/physics_sim_scene.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <functional>
#include <set>

namespace {

using physim::keyWith;
using physim::physicsFigure;

struct LivePhysics : physim::SimulationScene
{
    void SetUp() override
    {
        SimulationScene::SetUp();
        Undo::resetInstance();
        vktest::userMessages().clear();
        d.setMainWindow(&rig.mainWindow);
        d.physicsEntireScene = true;
    }
    void TearDown() override
    {
        d.setLivePhysicsEnabled(false);
        d.setMainWindow(nullptr);
    }
    // A layer with a key at 0 holding the figures and a key at `last`.
    static std::map<int, Frame> spanning(int last, std::vector<Figure> figures)
    {
        std::map<int, Frame> keys;
        keys[0] = keyWith(figures);
        keys[last] = keyWith(figures);
        return keys;
    }
};

TEST_F(LivePhysics, EmptyActiveLayerWarnsAndTheToggleLeavesItOff)
{
    setLayers({{}});
    d.toggleLivePhysics(false);
    EXPECT_FALSE(d.livePhysicsEnabled);
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown.front().title, QStringLiteral("Physics"));
    EXPECT_FALSE(d.setLivePhysicsEnabled(true));
    EXPECT_FALSE(d.runtimePhysics.enabled);
    EXPECT_TRUE(d.setLivePhysicsEnabled(false)) << "off when off";
}

TEST_F(LivePhysics, SwitchingOffKeepsTheEditsMadeWhileOn)
{
    setLayers({spanning(9, {physicsFigure(1, QPointF(0, 0))})});
    d.toggleLivePhysics(false);
    ASSERT_TRUE(d.livePhysicsEnabled);
    EXPECT_TRUE(d.runtimePhysics.enabled);
    d.layers[0].frames[0].figures[0].setLocation(QPointF(33, 44));
    d.setSceneDirty();
    d.toggleLivePhysics(false);
    EXPECT_FALSE(d.livePhysicsEnabled);
    EXPECT_FALSE(d.runtimePhysics.enabled);
    EXPECT_EQ(d.layers[0].frames[0].figures[0].location, QPointF(33, 44));
}

TEST_F(LivePhysics, EditsDuringADragReArmOnceAtRelease)
{
    setLayers({spanning(9, {physicsFigure(1, QPointF(0, 0))})});
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    d.getFinalFrame(3, 0, false);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));

    const int rearms = d.runtimePhysics.dirtyCount;
    d.dragging = true;
    d.setSceneDirty(); // a stroke being drawn
    d.setSceneDirty();
    EXPECT_TRUE(d.physicsPreview.valid) << "nothing re-armed during the drag";
    EXPECT_TRUE(d.physicsDirtyDeferred);
    EXPECT_FALSE(d.physicsDirtyDeferredFlag);
    d.finishMouseRelease();
    EXPECT_EQ(d.runtimePhysics.dirtyCount, rearms + 1);
    EXPECT_FALSE(d.physicsPreview.valid);
    EXPECT_FALSE(d.physicsDirtyDeferred);
    EXPECT_TRUE(d.runtimePhysics.dirty);

    // A figure physics setter during a drag asks for a full re-arm at the release.
    d.getFinalFrame(3, 0, false);
    d.dragging = true;
    d.bumpLivePhysicsAfterAuthoredPhysicsEdit();
    EXPECT_TRUE(d.physicsDirtyDeferred);
    EXPECT_TRUE(d.physicsDirtyDeferredFlag);
    const int beforeRelease = d.runtimePhysics.dirtyCount;
    d.finishMouseRelease();
    EXPECT_EQ(d.runtimePhysics.dirtyCount, beforeRelease + 1);
    EXPECT_TRUE(d.runtimePhysics.lastDirtyDeferred) << "a full re-arm";
    EXPECT_FALSE(d.physicsDirtyDeferred);
    EXPECT_FALSE(d.physicsDirtyDeferredFlag);
}

TEST_F(LivePhysics, OneFrameWindowCachesOneFramePerSimulatedLayer)
{
    setLayers({spanning(9, {physicsFigure(1, QPointF(0, 0))}),
               spanning(9, {physicsFigure(2, QPointF(100, 0))})});
    d.physicsEntireScene = false;
    d.physicsStartFrameUi = 4;
    d.physicsEndFrameUi = 4;
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    Frame out;
    // The request starts the rebuild; its worker may not have answered within the request's
    // own slice on a busy machine.
    getLivePhysicsPreviewFrame(d, 3, 0, out);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    ASSERT_TRUE(getLivePhysicsPreviewFrame(d, 3, 0, out));
    ASSERT_EQ(d.physicsPreview.frames.size(), 2u);
    for (const auto& [layer, frames] : d.physicsPreview.frames)
        EXPECT_EQ(frames.size(), 1u) << layer;
    EXPECT_FALSE(getLivePhysicsPreviewFrame(d, 4, 0, out)) << "outside the window";
}

TEST_F(LivePhysics, WithoutPhysicsFiguresEveryFigureOfTheStartFramesFalls)
{
    Figure plain = physicsFigure(1, QPointF(0, 0));
    plain.physicsEnabled = false;
    setLayers({spanning(11, {plain})});
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    d.getFinalFrame(11, 0, false);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    const Frame shown = d.getFinalFrame(11, 0, false);
    ASSERT_EQ(shown.figures.size(), 1);
    // Eleven frames of free fall at 12 fps: far below where it was authored.
    EXPECT_GT(shown.figures[0].location.y(), 100.0);
}

TEST_F(LivePhysics, LayerEndingBeforeTheWindowIsServedByTheRuntimeFallback)
{
    setLayers({spanning(19, {physicsFigure(1, QPointF(0, 0))}),
               spanning(2, {physicsFigure(2, QPointF(100, 0))})});
    d.physicsEntireScene = false;
    d.physicsStartFrameUi = 6;
    d.physicsEndFrameUi = 20;
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    d.getFinalFrame(5, 0, false);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    EXPECT_EQ(d.physicsPreview.frames.count(1), 0u);
    Frame late;
    EXPECT_FALSE(getLivePhysicsPreviewFrame(d, 8, 1, late));
    // What the display asks of the fallback for that layer's figure.
    const Figure figure = d.layers[1].frames[0].figures[0];
    sampleLivePhysicsForFigure(d, 7, 1, figure);
    const RuntimePhysicsSample sample = sampleLivePhysicsForFigure(d, 8, 1, figure);
    EXPECT_TRUE(sample.dynamic);
    EXPECT_GT(sample.position.y(), 0.0) << "moved by the runtime session";
    EXPECT_FALSE(d.runtimePhysics.bodies.empty());
}

// A physics setting changed for two figures while the runtime session shows them (here because
// the window is too long for the preview to hold): at the next frame shown, both start again from
// where they were authored, not only the first one drawn.
TEST_F(LivePhysics, APhysicsEditRestartsEveryFigureTheRuntimeFallbackShows)
{
    QFile overcommit(QStringLiteral("/proc/sys/vm/overcommit_memory"));
    if (!overcommit.open(QIODevice::ReadOnly) || overcommit.readAll().trimmed() != "0")
        GTEST_SKIP() << "needs the kernel to refuse an allocation beyond its memory";
    std::map<int, Frame> keys;
    keys[0] = keyWith({physicsFigure(1, QPointF(0, 0)), physicsFigure(2, QPointF(100, 0))});
    keys[4] = keys[0];
    keys[2000000000] = keys[0];
    setLayers({keys});
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    const auto yOf = [](const Frame& frame, int id) { return frame.getFigure(id).location.y(); };
    // fps 12: one step from rest moves a body g dt^2 down, n steps g dt^2 n (n + 1) / 2.
    const double oneStep = 980.0 / (12.0 * 12.0);
    Frame fallen;
    for (int frame = 0; frame <= 2; ++frame)
        fallen = d.getFinalFrame(frame, 0, false);
    ASSERT_EQ(d.physicsPreview.failedEnd, 2000000000) << "the runtime session shows the frames";
    ASSERT_EQ(fallen.figures.size(), 2);
    // The second figure's body is built after the first figure's step of frame 0.
    ASSERT_NEAR(yOf(fallen, 2), 3 * oneStep, 1e-6);

    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFigures = {1, 2};
    d.selectedFrames = {0};
    d.physicsRestitutionChanged(0.5, false);
    ASSERT_DOUBLE_EQ(d.layers[0].frames.at(0).getFigure(2).physicsRestitution, 0.5);

    // The first figure drawn steps the world once from its authored pose; the second is rebuilt
    // after that step, so it is where it was authored.
    const Frame shown = d.getFinalFrame(3, 0, false);
    ASSERT_EQ(d.physicsPreview.failedEnd, 2000000000);
    ASSERT_EQ(shown.figures.size(), 2);
    EXPECT_NEAR(yOf(shown, 1), oneStep, 1e-6);
    EXPECT_NEAR(yOf(shown, 2), 0.0, 1e-6);
    EXPECT_NEAR(shown.getFigure(2).location.x(), 100.0, 1e-9);
}

// Opening a clip for editing and finishing it, or going into the character workspace and back,
// empties the runtime session's bodies; it stays on with live physics, so the fallback keeps
// moving the figures the cache does not hold.
TEST_F(LivePhysics, TheRuntimeFallbackStaysOnAcrossAClipEditAndTheCharacterWorkspace)
{
    struct Case
    {
        const char* name;
        std::function<void(Director&)> goAndComeBack;
    };
    const std::vector<Case> cases = {
        {"clip edit",
         [](Director& d) {
             d.beginEditMovieClipGroup(3, -1);
             d.finalizeEditGroup(false);
         }},
        {"clip edit cancelled",
         [](Director& d) {
             d.beginEditMovieClipGroup(3, -1);
             d.finalizeEditGroup(true);
         }},
        {"character workspace",
         [](Director& d) {
             d.enterCharacterWorkspace();
             d.leaveCharacterWorkspace();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLayers({spanning(19, {physicsFigure(1, QPointF(0, 0))}),
                   spanning(2, {physicsFigure(2, QPointF(100, 0))})});
        Group clip;
        clip.id = 3;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = Frame();
        d.groups = {clip};
        d.physicsEntireScene = false;
        d.physicsStartFrameUi = 6;
        d.physicsEndFrameUi = 20;
        ASSERT_TRUE(d.setLivePhysicsEnabled(true));
        c.goAndComeBack(d);
        ASSERT_EQ(d.layers.size(), 2u) << "back on the scene";
        EXPECT_TRUE(d.runtimePhysics.bodies.empty());
        EXPECT_TRUE(
            d.formatLivePhysicsDebugText(8).contains(QStringLiteral("runtimeSessionEnabled=1")));
        // The short layer's figure, sampled on two frames in a row after the bodies were
        // emptied: the first sample rebuilds the body at rest and steps once, the second steps
        // again. Semi-implicit Euler from rest moves it g·dt²·n(n+1)/2 after n steps.
        const Figure figure = d.layers[1].frames[0].figures[0];
        sampleLivePhysicsForFigure(d, 7, 1, figure);
        const RuntimePhysicsSample sample = sampleLivePhysicsForFigure(d, 8, 1, figure);
        const double dt = 1.0 / 12.0;
        EXPECT_TRUE(sample.dynamic);
        EXPECT_NEAR(sample.position.y(), 980.0 * dt * dt * 3.0, 1e-6);
        EXPECT_NEAR(sample.position.x(), 100.0, 1e-9);
        d.setLivePhysicsEnabled(false);
    }
}

TEST_F(LivePhysics, ActivityQueriesDoNotRestartTheRuntimeStep)
{
    setLayers({spanning(9, {physicsFigure(1, QPointF(0, 0))})});
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    RuntimePhysicsSample first =
        sampleLivePhysicsForFigure(d, 4, 0, d.layers[0].frames[0].figures[0]);
    ASSERT_TRUE(first.dynamic);
    const int steps = d.runtimePhysics.stepCounter;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(isLivePhysicsActiveAtFrame(d, 4));
    const RuntimePhysicsSample again =
        sampleLivePhysicsForFigure(d, 4, 0, d.layers[0].frames[0].figures[0]);
    EXPECT_EQ(d.runtimePhysics.stepCounter, steps);
    EXPECT_EQ(again.position, first.position);
}

TEST_F(LivePhysics, BakeWritesHoldKeysIntoVisibleUnlockedLayersAsOneUndoStep)
{
    setLayers({spanning(19, {physicsFigure(1, QPointF(0, -200))}),
               spanning(19, {physicsFigure(2, QPointF(100, -200))}),
               spanning(19, {physicsFigure(3, QPointF(-100, -200))})});
    d.layers[2].locked = true;
    const auto lockedKeys = d.layers[2].frames;
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    const std::size_t undosBefore = Undo::instance().undos().size();
    d.bakeLivePhysicsToFrames(false);
    EXPECT_FALSE(d.livePhysicsEnabled);
    for (int layer : {0, 1}) {
        ASSERT_EQ(d.layers[std::size_t(layer)].frames.size(), 20u) << layer;
        for (const auto& [key, frame] : d.layers[std::size_t(layer)].frames)
            EXPECT_EQ(frame.tweenType, 0) << layer << " " << key;
        EXPECT_GT(d.layers[std::size_t(layer)].frames.at(19).figures[0].location.y(), -200.0);
    }
    EXPECT_EQ(d.layers[2].frames.size(), lockedKeys.size());
    ASSERT_GT(Undo::instance().undos().size(), undosBefore);
    // One undo takes the whole bake back (its records, one per layer, form one step).
    Undo::instance().undoIt();
    EXPECT_EQ(Undo::instance().undos().size(), undosBefore);
    EXPECT_EQ(d.layers[0].frames.size(), 2u);
    EXPECT_EQ(d.layers[1].frames.size(), 2u);
}

TEST_F(LivePhysics, TimersRunAtTheFrameInterval)
{
    struct Row
    {
        int fps;
        int interval;
    };
    for (const Row row : {Row{24, 41}, Row{12, 83}, Row{0, 1000}, Row{5000, 1}}) {
        setLayers({spanning(9, {physicsFigure(1, QPointF(0, 0))})});
        d.fps = row.fps;
        ASSERT_TRUE(d.setLivePhysicsEnabled(true));
        ASSERT_NE(d.livePhysicsRefreshTimer, nullptr);
        EXPECT_TRUE(d.livePhysicsRefreshTimer->isActive());
        EXPECT_EQ(d.livePhysicsRefreshTimer->interval(), row.interval) << row.fps;
        d.setLiveDynamicsEnabled(true);
        ASSERT_NE(d.liveDynamicsTimer, nullptr);
        EXPECT_EQ(d.liveDynamicsTimer->interval(), row.interval) << row.fps;
        d.setLiveDynamicsEnabled(false);
        d.setLivePhysicsEnabled(false);
        EXPECT_FALSE(d.livePhysicsRefreshTimer->isActive());
    }
}

// The overlay's switch repaints the canvas when it turns the overlay on or off, and only then.
TEST_F(LivePhysics, TheDebugOverlaySwitchRepaintsOnlyWhenItChanges)
{
    d.setShowLivePhysicsDebug(false);
    rig.viewer.calls.clear();
    for (const auto& [on, repaints] :
         {std::pair{true, 1}, {true, 1}, {false, 2}, {false, 2}, {true, 3}}) {
        d.setShowLivePhysicsDebug(on);
        EXPECT_EQ(d.showLivePhysicsDebug, on);
        EXPECT_EQ(rig.viewer.count(QStringLiteral("repaint")), repaints) << on;
    }
    d.setShowLivePhysicsDebug(false);
}

TEST_F(LivePhysics, DebugTextShowsBodiesAndTimings)
{
    setLayers({spanning(9, {physicsFigure(1, QPointF(0, 0))})});
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    d.getFinalFrame(2, 0, false);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    const QString text = d.formatLivePhysicsDebugText(2);
    EXPECT_TRUE(text.contains(QStringLiteral("livePhysicsEnabled=1 runtimeSessionEnabled=1")));
    EXPECT_TRUE(text.contains(QStringLiteral("live source: cached timeline")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("on keyframe: physicsEnabledFigures=1 dynamicBodies=1")));
    EXPECT_TRUE(text.contains(QStringLiteral("cache layers=1 lastBuildMs=")));
    EXPECT_TRUE(text.contains(QStringLiteral("runtime bodies=")));
}

} // namespace

namespace {

// A clock on which every reading is 5 ms after the one before: a rebuild's slice then ends after
// its second frame, so a long window is built over several turns of the event loop.
class SteppingClock : public Clock
{
public:
    SteppingClock() : m_previous(installClock(this)) {}
    // A timer armed meanwhile (a thumbnail batch an edit asks for, say) keeps this clock as its
    // own: it is armed again on the clock put back, so that it never calls a clock that is gone.
    ~SteppingClock() override
    {
        installClock(m_previous);
        const std::set<ClockTimer*> armed = m_armed;
        for (ClockTimer* timer : armed)
            timer->start();
    }
    qint64 nowMs() const override { return m_now += 5; }
    // Timers never fire on this clock.
    void arm(ClockTimer* timer, qint64) override { m_armed.insert(timer); }
    void disarm(ClockTimer* timer) override { m_armed.erase(timer); }

private:
    Clock* m_previous = nullptr;
    mutable qint64 m_now = 0;
    std::set<ClockTimer*> m_armed;
};

// One turn of the event loop while a rebuild goes on. Its worker's answers come as posted events:
// a turn that finds none gives the worker a moment, so that a bounded number of turns is not
// spent before the worker has stepped a frame.
void turnEventLoop(const Director& d)
{
    QCoreApplication::processEvents();
    if (livePhysicsPreviewBuilding(d))
        QThread::usleep(500);
}

// Asks for the frame until the rebuild under way serves it, turning the event loop between: the
// request that starts a rebuild waits for its worker only within its own slice, which a busy
// machine may not meet. False when the rebuild ended, or never served it.
bool servedWhileBuilding(const Director& d, int frame, Frame& out)
{
    for (int turn = 0; turn < 10000; ++turn) {
        if (getLivePhysicsPreviewFrame(d, frame, 0, out))
            return livePhysicsPreviewBuilding(d);
        if (!livePhysicsPreviewBuilding(d))
            return false;
        turnEventLoop(d);
    }
    return false;
}

// Turns the event loop until the rebuild under way is done; false when it never ends.
bool settleLivePhysics(const Director& d)
{
    for (int turn = 0; turn < 10000 && livePhysicsPreviewBuilding(d); ++turn)
        turnEventLoop(d);
    return !livePhysicsPreviewBuilding(d);
}

// An edit never waits for a whole window: the displayed frame asks for one short slice, the rest
// follows from the event loop, the frames reached so far (then, after an edit, those of the last
// simulation) are shown meanwhile, and what the slices build is the simulation a rebuild in one
// go gives. The building flag is clear between slices, so the canvas shows live physics then.
TEST_F(LivePhysics, ARebuildGoesOnFromTheEventLoopShowingWhatItHasReached)
{
    setLayers({spanning(99, {physicsFigure(1, QPointF(0, -300))})});
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    ASSERT_TRUE(rebuildLivePhysicsPreviewCacheForWindow(d, 0, 99));
    const std::vector<Frame> whole = d.physicsPreview.frames.at(0);
    ASSERT_EQ(whole.size(), 100u);
    d.markRuntimePhysicsDirty(false);
    d.physicsPreview.lastGood.clear();
    d.physicsPreview.lastGoodKey = -1;

    {
        SteppingClock clock;
        Frame early;
        Frame late;
        EXPECT_TRUE(servedWhileBuilding(d, 0, early)) << "the first frames reached";
        EXPECT_TRUE(livePhysicsPreviewBuilding(d));
        EXPECT_FALSE(d.rebuildingPhysicsPreview) << "the flag outlived the slice";
        EXPECT_FALSE(getLivePhysicsPreviewFrame(d, 80, 0, late))
            << "a frame the rebuild has not reached, with nothing simulated before";
        EXPECT_EQ(early.figures.front().location, whole[0].figures.front().location);
        ASSERT_TRUE(settleLivePhysics(d));
    }
    ASSERT_TRUE(d.physicsPreview.valid);
    ASSERT_EQ(d.physicsPreview.frames.at(0).size(), whole.size());
    for (std::size_t k = 0; k < whole.size(); ++k)
        EXPECT_EQ(d.physicsPreview.frames.at(0)[k].figures.front().location,
                  whole[k].figures.front().location)
            << k;

    // After an edit the last simulation stays on the canvas until the rebuild gets there.
    {
        SteppingClock clock;
        d.setSceneDirty();
        Frame shown;
        ASSERT_TRUE(getLivePhysicsPreviewFrame(d, 80, 0, shown));
        EXPECT_TRUE(livePhysicsPreviewBuilding(d));
        EXPECT_EQ(shown.figures.front().location, whole[80].figures.front().location);
        EXPECT_EQ(d.getFinalFrame(80, 0, false).figures.front().location,
                  whole[80].figures.front().location)
            << "the canvas's own request";
        ASSERT_TRUE(settleLivePhysics(d));
    }
    EXPECT_TRUE(d.physicsPreview.valid);
    EXPECT_TRUE(d.physicsPreview.lastGood.empty()) << "the old simulation is let go when done";
    // Switching off drops a rebuild under way with everything it kept.
    {
        SteppingClock clock;
        d.setSceneDirty();
        Frame shown;
        getLivePhysicsPreviewFrame(d, 80, 0, shown);
        ASSERT_TRUE(livePhysicsPreviewBuilding(d));
        d.setLivePhysicsEnabled(false);
        EXPECT_FALSE(livePhysicsPreviewBuilding(d));
        EXPECT_TRUE(d.physicsPreview.lastGood.empty());
        QCoreApplication::processEvents();
        EXPECT_FALSE(d.physicsPreview.valid);
    }
}

// The simulation kept on the canvas while a rebuild goes on belongs to the layers as they stood:
// after a layer is deleted or moved, the layer now at an index never shows the figures another
// layer had there.
TEST_F(LivePhysics, AfterALayerDeleteOrMoveNoLayerShowsAnothersKeptSimulation)
{
    for (const bool deleteIt : {true, false}) {
        SCOPED_TRACE(deleteIt ? "delete" : "move");
        setLayers({spanning(99, {physicsFigure(1, QPointF(0, -300))}),
                   spanning(99, {physicsFigure(2, QPointF(400, -300))})});
        for (Layer& layer : d.layers)
            layer.visible = true;
        d.activeLayer = 0;
        ASSERT_TRUE(d.setLivePhysicsEnabled(true));
        ASSERT_TRUE(rebuildLivePhysicsPreviewCacheForWindow(d, 0, 99));
        {
            SteppingClock clock;
            if (deleteIt)
                d.deleteContentLayer(0);
            else
                d.moveContentLayer(0, 1);
            Frame shown;
            if (getLivePhysicsPreviewFrame(d, 80, 0, shown)) {
                ASSERT_EQ(shown.figures.size(), 1u);
                EXPECT_EQ(shown.figures.front().id, 2) << "layer 0 shows its own figure";
            }
            if (!deleteIt && getLivePhysicsPreviewFrame(d, 80, 1, shown)) {
                ASSERT_EQ(shown.figures.size(), 1u);
                EXPECT_EQ(shown.figures.front().id, 1) << "layer 1 shows its own figure";
            }
            ASSERT_TRUE(settleLivePhysics(d));
            // Undone, the stack stands as before: layer 0 holds figure 1 again.
            ASSERT_TRUE(rebuildLivePhysicsPreviewCacheForWindow(d, 0, 99));
            Undo::instance().undoIt();
            if (getLivePhysicsPreviewFrame(d, 80, 0, shown)) {
                ASSERT_EQ(shown.figures.size(), 1u);
                EXPECT_EQ(shown.figures.front().id, 1) << "layer 0 after the undo";
            }
            ASSERT_TRUE(settleLivePhysics(d));
        }
        d.setLivePhysicsEnabled(false);
    }
}

// The canvas paints what it is handed with the render items of its figures: those of a simulated
// frame are drawn at the pose the simulation gave it, whether the frame comes from the finished
// simulation, from a rebuild under way, or from the simulation before an edit that the rebuild has
// not replaced yet. A bone starts at its parent's tip (the figure's location for the first) and
// ends at that start plus its own vector, the figure's scale being 1.
TEST_F(LivePhysics, ShownFramesAreDrawnAtThePoseTheSimulationGaveThem)
{
    const QPointF start(0, -300);
    setLayers({spanning(99, {physicsFigure(1, start,
                                           {physim::boneOf(1, -1, QPointF(60, 0)),
                                            physim::boneOf(2, 1, QPointF(0, 40))})})});
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    const auto expectDrawnAtItsPose = [&](const Frame& frame, int k, const char* source) {
        ASSERT_EQ(frame.figures.size(), 1u) << source << " frame " << k;
        const Figure& figure = std::as_const(frame.figures).front();
        ASSERT_EQ(figure.segments.size(), 2u);
        // Far from where it started, so that items left at the start pose would show.
        ASSERT_GT(figure.location.y() - start.y(), 10.0) << source << " frame " << k;
        const Segment& first = figure.segments[0];
        const Segment& second = figure.segments[1];
        const QPointF firstTip = figure.location + first.location;
        const QPointF secondTip = firstTip + second.location;
        const auto expectAt = [&](QPointF got, QPointF want, const char* what) {
            EXPECT_NEAR(got.x(), want.x(), 1e-6) << source << " frame " << k << " " << what;
            EXPECT_NEAR(got.y(), want.y(), 1e-6) << source << " frame " << k << " " << what;
        };
        expectAt(first.renderItem.startPoint, figure.location, "first bone's start");
        expectAt(first.renderItem.endPoint, firstTip, "first bone's tip");
        expectAt(second.renderItem.startPoint, firstTip, "second bone's start");
        expectAt(second.renderItem.endPoint, secondTip, "second bone's tip");
    };

    d.getFinalFrame(10, 0, false);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    for (const int k : {10, 50, 99})
        expectDrawnAtItsPose(d.getFinalFrame(k, 0, false), k, "the simulation");
    const Frame before = d.physicsPreview.frames.at(0)[80];

    {
        SteppingClock clock;
        d.setSceneDirty();
        const Frame reached = d.getFinalFrame(1, 0, false);
        ASSERT_TRUE(livePhysicsPreviewBuilding(d));
        expectDrawnAtItsPose(reached, 1, "the rebuild under way");
        // Frame 80 was never shown before the edit.
        const Frame kept = d.getFinalFrame(80, 0, false);
        EXPECT_EQ(std::as_const(kept.figures).front().location,
                  std::as_const(before.figures).front().location);
        expectDrawnAtItsPose(kept, 80, "the simulation before the edit");
        ASSERT_TRUE(settleLivePhysics(d));
    }
    ASSERT_TRUE(d.physicsPreview.valid);
    expectDrawnAtItsPose(d.getFinalFrame(80, 0, false), 80, "the rebuilt simulation");
}

// A window too long to hold in memory: the rebuild's allocation fails, the displayed frame comes
// from the runtime session, nothing is left marked as building, and the rebuild is not tried again
// on every paint, only after the next change.
TEST_F(LivePhysics, ARebuildThatRunsOutOfMemoryFallsBackAndLeavesNothingBuilding)
{
    QFile overcommit(QStringLiteral("/proc/sys/vm/overcommit_memory"));
    if (!overcommit.open(QIODevice::ReadOnly) || overcommit.readAll().trimmed() != "0")
        GTEST_SKIP() << "needs the kernel to refuse an allocation beyond its memory";
    std::map<int, Frame> keys;
    keys[0] = keyWith({physicsFigure(1, QPointF(0, -300))});
    keys[2000000000] = keys[0];
    setLayers({keys});
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    for (int paint = 0; paint < 2; ++paint) {
        const Frame shown = d.getFinalFrame(0, 0, false);
        EXPECT_EQ(shown.figures.size(), 1) << "the runtime session shows the figure";
        EXPECT_FALSE(d.rebuildingPhysicsPreview);
        EXPECT_FALSE(livePhysicsPreviewBuilding(d));
        EXPECT_FALSE(d.physicsPreview.valid);
        EXPECT_EQ(d.physicsPreview.failedEnd, 2000000000);
    }
    d.setSceneDirty();
    EXPECT_EQ(d.physicsPreview.failedEnd, -1) << "a change lets the rebuild try again";
    d.getFinalFrame(0, 0, false);
    EXPECT_FALSE(d.rebuildingPhysicsPreview);
}

// When an edit leaves nothing to simulate, or its rebuild runs out of memory, no rebuild of the
// window is under way: the simulation from before the edit is not shown in its place, the plain
// animation (or the runtime session) is.
TEST_F(LivePhysics, ASimulationDroppedWithoutARebuildLeavesTheCanvas)
{
    struct Case
    {
        const char* name;
        bool outOfMemory;
    };
    for (const Case& c : {Case{"the only figure deleted", false},
                          Case{"a rebuild that runs out of memory", true}}) {
        SCOPED_TRACE(c.name);
        if (c.outOfMemory) {
            QFile overcommit(QStringLiteral("/proc/sys/vm/overcommit_memory"));
            if (!overcommit.open(QIODevice::ReadOnly) || overcommit.readAll().trimmed() != "0")
                continue; // needs the kernel to refuse an allocation beyond its memory
        }
        setLayers({spanning(10, {physicsFigure(1, QPointF(0, -300))})});
        ASSERT_TRUE(d.setLivePhysicsEnabled(true));
        d.getFinalFrame(5, 0, false);
        ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
        ASSERT_EQ(d.getFinalFrame(0, 0, false).figures.size(), 1);

        if (c.outOfMemory) {
            // The same window start, a window too long to hold, and the figure moved: the
            // runtime session shows it where it now starts.
            Figure& moved = d.layers[0].frames.at(0).figures.front();
            moved.location = QPointF(400, -300);
            d.layers[0].frames[2000000000] = d.layers[0].frames.at(0);
            d.setSceneDirty();
            const Frame shown = d.getFinalFrame(0, 0, false);
            ASSERT_EQ(d.physicsPreview.failedEnd, 2000000000);
            ASSERT_EQ(shown.figures.size(), 1);
            EXPECT_NEAR(std::as_const(shown.figures).front().location.x(), 400, 1e-6);
        } else {
            // What a person does: select the figure on key 0 and press Delete.
            d.currentFrame = d.playhead = 0;
            d.lastClicked = 2;
            d.selectedFigures = {1};
            d.deleteSomething(false);
            ASSERT_TRUE(d.layers[0].frames.at(0).figures.empty());
            EXPECT_FALSE(livePhysicsPreviewBuilding(d));
            EXPECT_TRUE(d.getFinalFrame(0, 0, false).figures.empty()) << "key 0 is empty";
        }
        d.setLivePhysicsEnabled(false);
    }
}

// The world's worker stops on an exception other than memory running out (a container asked to
// grow past its limit): the rebuild goes as one that ran out of memory does, the runtime session
// shows the figure, nothing is left building, and a change lets the rebuild try again. The
// exception used to end the program from the worker.
TEST_F(LivePhysics, ARebuildWhoseWorkerFailsFallsBackAndTriesAgainAfterAChange)
{
    setLayers({spanning(10, {physicsFigure(1, QPointF(0, -300))})});
    std::atomic<bool> failing{true};
    std::atomic<int> failed{0};
    setPhysicsWorkerStepGate([&] {
        if (failing) {
            ++failed;
            throw std::length_error("vector::reserve");
        }
    });
    struct Reset
    {
        ~Reset() { setPhysicsWorkerStepGate({}); }
    } reset;
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    const Frame shown = d.getFinalFrame(5, 0, false);
    EXPECT_EQ(shown.figures.size(), 1) << "the runtime session shows the figure";
    EXPECT_FALSE(finishLivePhysicsPreviewBuild(d));
    EXPECT_EQ(failed.load(), 1);
    EXPECT_FALSE(livePhysicsPreviewBuilding(d));
    EXPECT_FALSE(d.rebuildingPhysicsPreview);
    EXPECT_FALSE(d.physicsPreview.valid);
    EXPECT_NE(d.physicsPreview.failedEnd, -1) << "not tried again on every paint";
    EXPECT_EQ(d.getFinalFrame(5, 0, false).figures.size(), 1);
    EXPECT_FALSE(livePhysicsPreviewBuilding(d));

    failing = false;
    d.setSceneDirty();
    d.getFinalFrame(5, 0, false);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    EXPECT_EQ(failed.load(), 1);
    EXPECT_TRUE(d.physicsPreview.valid);
    d.setLivePhysicsEnabled(false);
}

} // namespace

namespace {

// After an edit the rebuild repeats the last simulation's steps for as long as the world is asked
// for the same, and steps only from the first frame the edit reaches: its frames are those of a
// simulation that starts afresh, and it steps no frame before the edit and every frame after.
TEST_F(LivePhysics, ARebuildAfterAnEditStepsFromTheFirstFrameTheEditReachesOnly)
{
    d.physicsCanvasBounds = true;
    static constexpr int kLast = 59;
    static constexpr int kMoveStart = 30; // the kinematic paddle holds still up to this key
    const auto scene = [] {
        std::vector<Figure> figures;
        for (int i = 0; i < 4; ++i)
            figures.push_back(physicsFigure(
                i + 1, QPointF(-300.0 + 150.0 * i, -200.0 - 30.0 * i),
                {physim::boneOf(1, -1, QPointF(50, 0)), physim::boneOf(2, 1, QPointF(0, 30))}));
        Figure ragdoll = physicsFigure(10, QPointF(300, -250),
                                       {physim::boneOf(1, -1, QPointF(0, 40)),
                                        physim::boneOf(2, 1, QPointF(0, 40)),
                                        physim::boneOf(3, 1, QPointF(30, 20))});
        ragdoll.physicsRagdollAmount = 0.5;
        figures.push_back(ragdoll);
        Figure paddle = physicsFigure(20, QPointF(-100, 300), {physim::boneOf(1, -1, {200, 0})});
        paddle.physicsBodyType = 2;
        figures.push_back(paddle);
        std::map<int, Frame> physicsLayer;
        physicsLayer[0] = keyWith(figures);
        physicsLayer[kMoveStart] = keyWith(figures);
        physicsLayer[kMoveStart].tweenType = 1; // linear to the last key
        figures.back().setLocation(QPointF(100, 250));
        physicsLayer[kLast] = keyWith(figures);
        // A layer of drawing the physics does not touch.
        Figure drawing;
        drawing.id = 30;
        drawing.location = QPointF(0, 0);
        drawing.addSegment(physim::boneOf(1, -1, QPointF(80, 0)));
        std::map<int, Frame> drawingLayer;
        drawingLayer[0] = keyWith({drawing});
        drawingLayer[kLast] = keyWith({drawing});
        return std::vector<std::map<int, Frame>>{physicsLayer, drawingLayer};
    };
    const auto figureOf = [this](int layer, int key, int id) -> Figure& {
        Frame& frame = d.layers[std::size_t(layer)].frames[key];
        return frame.figures[std::size_t(frame.getFigurePosition(id))];
    };
    struct Edit
    {
        const char* what;
        std::function<void()> change;
        int firstReached; // the first frame whose requests to the world change
    };
    const std::vector<Edit> edits = {
        {"nothing changed", [] {}, kLast + 1},
        {"the drawing moves", [&] { figureOf(1, 0, 30).setLocation(QPointF(40, 40)); }, kLast + 1},
        {"the paddle's last key moves",
         [&] { figureOf(0, kLast, 20).setLocation(QPointF(150, 200)); }, kMoveStart + 1},
        {"an explosion at frame 40",
         [&] {
             PhysicsExplosion blast;
             blast.id = 1;
             blast.power = 4.0;
             blast.triggerFrame = 40;
             d.physicsExplosions.push_back(blast);
         },
         40},
        {"a body moves at the start", [&] { figureOf(0, 0, 2).setLocation(QPointF(-140, -260)); },
         0},
    };
    for (const Edit& edit : edits) {
        d.physicsExplosions.clear();
        setLayers(scene());
        ASSERT_TRUE(d.setLivePhysicsEnabled(true)) << edit.what;
        Frame shown;
        // The canvas's request for the playhead's frame simulates the window first.
        d.getFinalFrame(10, 0, false);
        ASSERT_TRUE(finishLivePhysicsPreviewBuild(d)) << edit.what;
        ASSERT_EQ(d.physicsPreview.lastBuildSimulatedFrames, kLast + 1) << edit.what;

        edit.change();
        d.setSceneDirty();
        d.getFinalFrame(10, 0, false);
        ASSERT_TRUE(finishLivePhysicsPreviewBuild(d)) << edit.what;
        EXPECT_EQ(d.physicsPreview.lastBuildReusedFrames, edit.firstReached) << edit.what;
        EXPECT_EQ(d.physicsPreview.lastBuildSimulatedFrames, kLast + 1 - edit.firstReached)
            << edit.what;
        const std::map<int, std::vector<Frame>> incremental = d.physicsPreview.frames;

        // The same scene simulated from nothing.
        dropLivePhysicsPreview(d);
        getLivePhysicsPreviewFrame(d, 10, 0, shown);
        ASSERT_TRUE(finishLivePhysicsPreviewBuild(d)) << edit.what;
        ASSERT_EQ(d.physicsPreview.lastBuildSimulatedFrames, kLast + 1) << edit.what;
        physim::expectSameSimulatedFrames(incremental, d.physicsPreview.frames, edit.what);
        d.setLivePhysicsEnabled(false);
    }
}

// An edit that changes what the world is asked late in the window: the rebuild repeats the frames
// before it, then has its worker bring a new world up to that frame, so that no slice of the
// event loop steps the world for the stretch; what it records is the simulation afresh.
TEST_F(LivePhysics, BringingANewWorldUpToALateEditIsLeftToTheWorker)
{
    static constexpr int kLast = 59;
    static constexpr int kBlast = 50;
    std::vector<Figure> figures;
    for (int i = 0; i < 3; ++i)
        figures.push_back(physicsFigure(i + 1, QPointF(-200.0 + 150.0 * i, -200.0),
                                        {physim::boneOf(1, -1, QPointF(50, 0))}));
    setLayers({spanning(kLast, figures)});
    d.physicsCanvasBounds = true;
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    d.getFinalFrame(0, 0, false);
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));

    PhysicsExplosion blast;
    blast.id = 1;
    blast.power = 4.0;
    blast.triggerFrame = kBlast;
    d.physicsExplosions.push_back(blast);
    {
        SteppingClock clock; // a slice makes two steps
        d.setSceneDirty();
        d.getFinalFrame(0, 0, false);
        ASSERT_TRUE(livePhysicsPreviewBuilding(d));
        const std::shared_ptr<PhysicsSimulationRun> run = d.physicsPreview.pending;
        ASSERT_TRUE(settleLivePhysics(d));
        EXPECT_EQ(run->worldFramesSteppedByCaller(), 0) << "the GUI thread stepped the world";
        EXPECT_EQ(d.physicsPreview.lastBuildReusedFrames, kBlast);
        EXPECT_EQ(d.physicsPreview.lastBuildWorldFrames, kLast + 1)
            << "the frames before the blast once, to bring the new world there, and the rest";
    }
    const std::map<int, std::vector<Frame>> progressive = d.physicsPreview.frames;
    dropLivePhysicsPreview(d);
    ASSERT_TRUE(rebuildLivePhysicsPreviewCacheForWindow(d, 0, kLast));
    physim::expectSameSimulatedFrames(progressive, d.physicsPreview.frames,
                                      "a blast late in the window");
}

} // namespace

namespace {

// A canvas that paints as the real one does: a repaint request is a paint at a later turn of the
// event loop, a paint "now" (each frame of a run) is one at once, and a paint asks for every
// layer's frame at the frame the timeline shows. It keeps what each paint got.
class PaintingCanvas : public vktest::FakeViewer
{
public:
    struct Paint
    {
        int frame = -1;
        std::vector<Frame> layers;
        int rebuildReached = -1; // frames the rebuild under way had simulated; -1: none under way
    };
    std::vector<Paint> paints;
    bool requested = false;

    void repaintCanvas() override
    {
        FakeViewer::repaintCanvas();
        requested = true;
    }
    void repaintCanvasNow() override { paint(); }
    void paintIfRequested()
    {
        if (!requested)
            return;
        requested = false;
        paint();
    }
    void paint()
    {
        Director& d = Director::instance();
        Paint p;
        p.frame = d.timelineAbsForUi();
        for (int layer = 0; layer < int(d.layers.size()); ++layer)
            p.layers.push_back(d.getFinalFrame(p.frame, layer, false));
        if (d.physicsPreview.pending)
            p.rebuildReached = d.physicsPreview.pending->framesDone();
        paints.push_back(std::move(p));
    }
};

struct LivePhysicsOnTheCanvas : LivePhysics
{
    PaintingCanvas canvas;
    static constexpr int kLast = 99;

    void SetUp() override
    {
        LivePhysics::SetUp();
        d.setViewer(&canvas);
        d.looping = false;
        d.soundOn = false;
        // Two layers of falling bodies: a paint shows both, so a picture put together from two
        // simulations would show.
        setLayers({spanning(kLast, {physicsFigure(1, QPointF(-200, -300)),
                                    physicsFigure(2, QPointF(150, -350))}),
                   spanning(kLast, {physicsFigure(3, QPointF(0, -250))})});
        d.activeLayer = 0;
        d.currentFrame = 0;
    }
    void TearDown() override
    {
        LivePhysics::TearDown();
        d.setViewer(&rig.viewer);
    }
    // The window simulated afresh in one go, for the scene as it is now.
    std::map<int, std::vector<Frame>> simulatedAfresh()
    {
        dropLivePhysicsPreview(d);
        EXPECT_TRUE(rebuildLivePhysicsPreviewCacheForWindow(d, 0, kLast));
        return d.physicsPreview.frames;
    }
    // Whether every layer of a paint shows the frame `k` of the simulation (figure locations).
    static bool paintShows(const PaintingCanvas::Paint& paint,
                           const std::map<int, std::vector<Frame>>& simulation, int k)
    {
        if (paint.layers.size() != simulation.size())
            return false;
        for (const auto& [layer, frames] : simulation) {
            const Frame& want = frames.at(std::size_t(k));
            const Frame& got = paint.layers.at(std::size_t(layer));
            if (got.figures.size() != want.figures.size())
                return false;
            for (std::size_t f = 0; f < want.figures.size(); ++f)
                if (std::as_const(got.figures)[f].location !=
                    std::as_const(want.figures)[f].location)
                    return false;
        }
        return true;
    }
    // Whether frame `k` of two simulations has every figure at the same place.
    static bool sameFrame(const std::map<int, std::vector<Frame>>& a,
                          const std::map<int, std::vector<Frame>>& b, int k)
    {
        PaintingCanvas::Paint paint;
        for (const auto& [layer, frames] : a)
            paint.layers.push_back(frames.at(std::size_t(k)));
        return paintShows(paint, b, k);
    }
    // Live physics on with the playhead at `shown`: painted once by `on`, then simulated to the
    // window's end.
    void simulateWithPlayheadAt(int shown, PaintingCanvas& on)
    {
        d.playhead = shown;
        ASSERT_TRUE(d.setLivePhysicsEnabled(true));
        on.paint();
        ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    }
    // The user moves figure 1 with the X field of the properties panel.
    void moveFirstBody(double x = -120.0)
    {
        d.selectedFigures = {1};
        d.xChanged(x, false);
    }
};

// After an edit the canvas keeps the last simulation's frame until the rebuild reaches the frame
// it shows; the slice that records that frame ends there and has the canvas paint it at once,
// long before the rest of the window is stepped. Every paint shows one simulation on every layer,
// and the rebuilt window is the simulation of the edited scene done afresh.
TEST_F(LivePhysicsOnTheCanvas, AnEditShowsTheNewSimulationAtThePlayheadOnceTheRebuildReachesIt)
{
    constexpr int kShown = 40;
    ASSERT_NO_FATAL_FAILURE(simulateWithPlayheadAt(kShown, canvas));
    const std::map<int, std::vector<Frame>> before = d.physicsPreview.frames;
    canvas.paints.clear();

    {
        SteppingClock clock; // a slice records two frames
        moveFirstBody();
        ASSERT_TRUE(canvas.requested) << "the edit asks for a paint";
        for (int turn = 0; turn < 10000 && (livePhysicsPreviewBuilding(d) || canvas.requested);
             ++turn) {
            canvas.paintIfRequested();
            turnEventLoop(d);
        }
        ASSERT_FALSE(livePhysicsPreviewBuilding(d));
    }
    const std::map<int, std::vector<Frame>> progressive = d.physicsPreview.frames;
    const std::map<int, std::vector<Frame>> afresh = simulatedAfresh();
    physim::expectSameSimulatedFrames(progressive, afresh, "the rebuild in slices");
    ASSERT_FALSE(sameFrame(before, afresh, kShown)) << "the edit changes the frame shown";

    ASSERT_FALSE(canvas.paints.empty());
    int firstNew = -1;
    for (std::size_t i = 0; i < canvas.paints.size(); ++i) {
        const PaintingCanvas::Paint& paint = canvas.paints[i];
        EXPECT_EQ(paint.frame, kShown);
        const bool isNew = paintShows(paint, afresh, kShown);
        const bool isOld = paintShows(paint, before, kShown);
        EXPECT_TRUE(isNew != isOld) << "paint " << i << " shows one simulation, whole";
        if (isNew && firstNew < 0)
            firstNew = int(i);
        if (firstNew >= 0) {
            EXPECT_TRUE(isNew) << "paint " << i << ": the old frame came back";
        }
    }
    EXPECT_FALSE(paintShows(canvas.paints.front(), afresh, kShown))
        << "the paint right after the edit, before the rebuild got there";
    ASSERT_GE(firstNew, 0) << "the canvas never painted the new frame";
    EXPECT_EQ(canvas.paints[std::size_t(firstNew)].rebuildReached, kShown + 1)
        << "painted while the rest of the window was still to be stepped, right as its frame "
           "was recorded";
}

// A canvas whose repaint requests go through a real widget: Qt posts the paint, at a low
// priority, and the widget's paint takes every layer's frame as the canvas's does.
class WidgetCanvas : public PaintingCanvas
{
public:
    struct Surface : QWidget
    {
        std::function<void()> onPaint;
        void paintEvent(QPaintEvent*) override
        {
            if (onPaint)
                onPaint();
        }
    };
    Surface surface;

    WidgetCanvas()
    {
        surface.onPaint = [this] { paint(); };
        surface.resize(64, 64);
        surface.show();
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        paints.clear();
    }
    void repaintCanvas() override
    {
        FakeViewer::repaintCanvas();
        surface.update();
    }
};

// The slice that records the frame the canvas shows asks for its paint, and the rebuild steps on
// only after that paint: the queued slices wait behind what Qt has posted, the paint included.
TEST_F(LivePhysicsOnTheCanvas, TheFrameReachedIsPaintedBeforeTheRebuildStepsOn)
{
    WidgetCanvas widget;
    d.setViewer(&widget);
    constexpr int kShown = 40;
    ASSERT_NO_FATAL_FAILURE(simulateWithPlayheadAt(kShown, widget));
    const std::map<int, std::vector<Frame>> before = d.physicsPreview.frames;
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    widget.paints.clear();
    {
        SteppingClock clock; // a slice records two frames
        moveFirstBody();
        // The edit's paint starts the rebuild.
        for (int turn = 0; turn < 10000 && (livePhysicsPreviewBuilding(d) || widget.paints.empty());
             ++turn)
            turnEventLoop(d);
        ASSERT_FALSE(livePhysicsPreviewBuilding(d));
    }
    const std::map<int, std::vector<Frame>> afresh = simulatedAfresh();
    ASSERT_FALSE(sameFrame(before, afresh, kShown)) << "the edit changes the frame shown";
    ASSERT_FALSE(widget.paints.empty()) << "the edit's own paint";
    EXPECT_TRUE(paintShows(widget.paints.front(), before, kShown))
        << "the edit's paint keeps the simulation before the edit";
    const auto firstNew =
        std::find_if(widget.paints.begin(), widget.paints.end(),
                     [&](const PaintingCanvas::Paint& p) { return paintShows(p, afresh, kShown); });
    ASSERT_NE(firstNew, widget.paints.end()) << "the widget never painted the new frame";
    EXPECT_EQ(firstNew->rebuildReached, kShown + 1)
        << "painted before another slice, right as its frame was recorded";
    d.setViewer(&canvas);
}

// The render items of a frame that the canvas shows while the rebuild goes on are built once, on
// the rebuild's own frame: the canvas's next paint of it builds nothing, and the rebuilt window
// keeps them. They are the items of the frame's simulated poses.
TEST_F(LivePhysicsOnTheCanvas, AFrameShownWhileTheRebuildGoesOnIsDrawnOnce)
{
    constexpr int kShown = 40;
    ASSERT_NO_FATAL_FAILURE(simulateWithPlayheadAt(kShown, canvas));
    SteppingClock clock;
    moveFirstBody();
    canvas.paintIfRequested(); // the edit's paint starts the rebuild
    for (int turn = 0; turn < 10000 && livePhysicsPreviewBuilding(d) &&
                       (canvas.paints.empty() || canvas.paints.back().rebuildReached <= kShown);
         ++turn) {
        canvas.paintIfRequested();
        turnEventLoop(d);
    }
    ASSERT_TRUE(livePhysicsPreviewBuilding(d)) << "the rest of the window is still to step";
    canvas.paint();
    const PaintingCanvas::Paint first = canvas.paints.back();
    canvas.paint();
    const PaintingCanvas::Paint again = canvas.paints.back();
    ASSERT_TRUE(settleLivePhysics(d));
    canvas.paint();
    const PaintingCanvas::Paint rebuilt = canvas.paints.back();
    ASSERT_EQ(first.layers.size(), d.layers.size());
    for (std::size_t l = 0; l < first.layers.size(); ++l) {
        const CowVector<Figure>& figures = first.layers[l].figures;
        ASSERT_FALSE(figures.empty());
        ASSERT_EQ(again.layers[l].figures.size(), figures.size());
        ASSERT_EQ(rebuilt.layers[l].figures.size(), figures.size());
        for (std::size_t f = 0; f < figures.size(); ++f) {
            EXPECT_TRUE(figures.sharesElement(f, again.layers[l].figures, f))
                << "layer " << l << " figure " << f << ": drawn again on the second paint";
            EXPECT_TRUE(figures.sharesElement(f, rebuilt.layers[l].figures, f))
                << "layer " << l << " figure " << f << ": drawn again once the rebuild was done";
        }
        // The items are those of the poses shown.
        Frame fresh = first.layers[l];
        for (const int id : fresh.getFigureIds())
            d.buildRenderItems(fresh, int(l), id, false);
        for (std::size_t f = 0; f < figures.size(); ++f) {
            const Figure& shown = figures[f];
            const Figure& want = std::as_const(fresh.figures)[f];
            ASSERT_EQ(shown.segments.size(), want.segments.size());
            for (std::size_t k = 0; k < shown.segments.size(); ++k) {
                const RenderItem& got = shown.segments[k].renderItem;
                const RenderItem& drawn = want.segments[k].renderItem;
                EXPECT_EQ(got.startPoint, drawn.startPoint) << "layer " << l << " figure " << f;
                EXPECT_EQ(got.endPoint, drawn.endPoint) << "layer " << l << " figure " << f;
                EXPECT_EQ(got.strokedPath.boundingRect(), drawn.strokedPath.boundingRect());
                EXPECT_EQ(got.filledPath.boundingRect(), drawn.filledPath.boundingRect());
            }
        }
    }
}

// The refresh timer repaints the canvas on every tick so that the runtime session moves on. While
// a rebuild after an edit has not reached the shown frame the canvas shows the frame kept from
// the simulation before, which a tick does not change: the tick leaves the canvas alone then
// (the slice that reaches the frame asks for the paint), and repaints again where the runtime
// session shows the frame or once the frame is reached.
TEST_F(LivePhysicsOnTheCanvas, TheRefreshTickLeavesAKeptFrameToTheRebuild)
{
    constexpr int kShown = 40;
    ASSERT_NO_FATAL_FAILURE(simulateWithPlayheadAt(kShown, canvas));
    const auto tickRepaints = [&] {
        const int before = canvas.count(QStringLiteral("repaint"));
        d.refreshLivePhysics(); // what the timer's timeout reaches
        return canvas.count(QStringLiteral("repaint")) > before;
    };
    EXPECT_TRUE(tickRepaints()) << "nothing being rebuilt";

    SteppingClock clock;
    moveFirstBody();
    canvas.paintIfRequested();
    ASSERT_TRUE(livePhysicsPreviewBuilding(d));
    ASSERT_LE(d.physicsPreview.pending->framesDone(), kShown);
    EXPECT_FALSE(tickRepaints()) << "the kept frame, not reached yet";

    d.playhead = 1;
    EXPECT_TRUE(tickRepaints()) << "a frame the rebuild has reached";
    d.playhead = kShown;

    const std::map<int, std::vector<Frame>> kept = d.physicsPreview.lastGood;
    d.physicsPreview.lastGood.clear();
    d.physicsPreview.lastGoodKey = -1;
    EXPECT_TRUE(tickRepaints()) << "no simulation kept: the runtime session shows the frame";
    d.physicsPreview.lastGood = kept;
    d.physicsPreview.lastGoodKey = 0;

    ASSERT_TRUE(settleLivePhysics(d));
    EXPECT_TRUE(tickRepaints()) << "the rebuild done";
}

// Onion skins drawn while a rebuild goes on show the frames it has not reached from the
// simulation before the edit: once it is done they are drawn again, with the frame, when onion
// skins are on.
TEST_F(LivePhysicsOnTheCanvas, ARebuildDoneFromTheEventLoopHasTheOnionSkinsDrawnAgain)
{
    for (const bool onions : {true, false}) {
        d.setOnionSkinEnabled(onions);
        d.playhead = 40;
        ASSERT_TRUE(d.setLivePhysicsEnabled(true));
        canvas.paint();
        ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
        SteppingClock clock;
        moveFirstBody(onions ? -120.0 : -60.0);
        canvas.paintIfRequested();
        ASSERT_TRUE(livePhysicsPreviewBuilding(d));
        const int invalidated = canvas.count(QStringLiteral("invalidateOnions"));
        // The slices up to the end, the canvas painting when asked (the frame shown is reached
        // on the way).
        for (int turn = 0; turn < 10000 && livePhysicsPreviewBuilding(d); ++turn) {
            canvas.paintIfRequested();
            turnEventLoop(d);
        }
        ASSERT_FALSE(livePhysicsPreviewBuilding(d));
        EXPECT_EQ(canvas.count(QStringLiteral("invalidateOnions")) > invalidated, onions)
            << "onion skins " << onions;
        EXPECT_EQ(canvas.requested, onions)
            << "a paint asked for at the end, onion skins " << onions;
        canvas.requested = false;
        d.setLivePhysicsEnabled(false);
    }
    d.setOnionSkinEnabled(false);
}

// Playing from a frame the rebuild after an edit has not reached yet: the run waits for it rather
// than showing the simulation before the edit, and every frame it shows is the new simulation's.
TEST_F(LivePhysicsOnTheCanvas, PlaybackWaitsForTheFramesTheRebuildHasNotReached)
{
    constexpr int kFrom = 60;
    d.playhead = kFrom;
    ASSERT_TRUE(d.setLivePhysicsEnabled(true));
    canvas.paint();
    ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
    const std::map<int, std::vector<Frame>> before = d.physicsPreview.frames;

    {
        SteppingClock clock; // a slice records two frames; the frame clock's waits pass quickly
        moveFirstBody();
        canvas.paintIfRequested();
        ASSERT_TRUE(livePhysicsPreviewBuilding(d));
        ASSERT_LT(d.physicsPreview.pending->framesDone(), kFrom);
        canvas.paints.clear();
        d.togglePlay(); // plays to the last frame and ends by itself
        EXPECT_FALSE(d.playing);
        settleLivePhysics(d);
    }
    const std::map<int, std::vector<Frame>> afresh = simulatedAfresh();
    ASSERT_FALSE(sameFrame(before, afresh, kFrom)) << "the edit changes the frame played first";

    std::vector<int> played;
    for (const PaintingCanvas::Paint& paint : canvas.paints) {
        played.push_back(paint.frame);
        EXPECT_TRUE(paintShows(paint, afresh, paint.frame))
            << "frame " << paint.frame << " not shown as the edited scene simulates it";
    }
    std::vector<int> expected;
    for (int f = kFrom; f <= kLast; ++f)
        expected.push_back(f);
    EXPECT_EQ(played, expected) << "each frame of the run shown in turn";
}

// A sound device whose played time moves on by `stepUs` at every turn of the event loop.
class TickingSoundDevice : public TSoundOutputDevice
{
public:
    long long stepUs = 0;
    long long lengthUs = 0;
    long long processed = 0;
    bool playingNow = false;
    // A busy machine: each turn of the event loop takes this long, so that a turn carries the
    // rebuild on by one slice however fast the slices are.
    int busyTurnMs = 0;
    QTimer turn;

    TickingSoundDevice()
    {
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [this] {
            if (busyTurnMs > 0)
                QThread::msleep(static_cast<unsigned long>(busyTurnMs));
            if (playingNow)
                processed = std::min(processed + stepUs, lengthUs);
            playingNow = playingNow && processed < lengthUs;
        });
        turn.start();
    }
    bool play(const TSoundTrack&, long long, long long, bool, bool) override
    {
        // A step as long as the sound ends it as it starts.
        processed = std::min(stepUs, lengthUs) >= lengthUs ? lengthUs : 0;
        playingNow = processed < lengthUs;
        return true;
    }
    void stopPlayback() override { playingNow = false; }
    bool isPlaying() const override { return playingNow; }
    long long processedUSecs() const override { return processed; }
};

// The sound drives the picture: a run started on a frame the rebuild after an edit has not reached
// starts its sound once that frame is simulated, and a frame of the sound's time that the rebuild
// has not reached is not shown (the picture holds, then goes on at the sound's frame): every frame
// shown is the new simulation's. A sound that ends before the rebuild has reached the last frame
// still ends the run on that frame as the edited scene simulates it.
TEST_F(LivePhysicsOnTheCanvas, TheSoundClockShowsOnlyFramesTheRebuildHasReached)
{
    constexpr int kFrom = 40;
    constexpr long long kFrameUs = 83333;
    constexpr long long kLengthUs = (kLast - kFrom + 1) * kFrameUs;
    const struct
    {
        const char* name;
        long long stepUs;
        int busyTurnMs;
        double x; // where the edit moves the first body
    } cases[] = {
        // Three frames of sound a turn: faster than the rebuild's two frames a slice.
        {"three frames a turn", 3 * kFrameUs, 0, -120.0},
        // A sound over as it starts, on a busy machine: it ends long before the rebuild is there.
        {"over at once", kLengthUs, 2, -60.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.playhead = kFrom;
        ASSERT_TRUE(d.setLivePhysicsEnabled(true));
        canvas.paint();
        ASSERT_TRUE(finishLivePhysicsPreviewBuild(d));
        const std::map<int, std::vector<Frame>> before = d.physicsPreview.frames;

        TickingSoundDevice device;
        device.stepUs = c.stepUs;
        device.busyTurnMs = c.busyTurnMs;
        device.lengthUs = kLengthUs;
        d.soundOn = true;
        d.soundTrack.reset(TSoundTrack::create(44100, 32, 2, 0, true, 1));
        d.hasSoundTrack = true;
        d.soundOutput = &device;
        {
            SteppingClock clock;
            moveFirstBody(c.x);
            canvas.paintIfRequested();
            ASSERT_TRUE(livePhysicsPreviewBuilding(d));
            canvas.paints.clear();
            d.togglePlay();
            EXPECT_FALSE(d.playing);
            settleLivePhysics(d);
        }
        d.soundOutput = &d.audioDevice;
        d.soundTrack.reset();
        d.hasSoundTrack = false;
        d.soundOn = false;

        const std::map<int, std::vector<Frame>> afresh = simulatedAfresh();
        ASSERT_FALSE(sameFrame(before, afresh, kFrom)) << "the edit changes the first frame";
        ASSERT_FALSE(sameFrame(before, afresh, kLast)) << "and the last";
        ASSERT_FALSE(canvas.paints.empty());
        EXPECT_EQ(canvas.paints.front().frame, kFrom) << "the run starts on its first frame";
        EXPECT_EQ(canvas.paints.back().frame, kLast) << "and shows its last when the sound ends";
        int previous = -1;
        for (const PaintingCanvas::Paint& paint : canvas.paints) {
            EXPECT_GT(paint.frame, previous) << "frames in the order of the sound";
            previous = paint.frame;
            EXPECT_TRUE(paintShows(paint, afresh, paint.frame))
                << "frame " << paint.frame << " not shown as the edited scene simulates it";
        }
        d.setLivePhysicsEnabled(false);
    }
}

} // namespace

namespace {

// Holds every rebuild's worker back until released, as a machine that gives it no core would.
class HeldWorker
{
public:
    HeldWorker()
    {
        setPhysicsWorkerStepGate([this] {
            // Bounded, so that a caller that blocks for the worker fails the test, not hangs it.
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_open.wait_for(lock, std::chrono::seconds(5), [this] { return m_released; }))
                m_released = true;
        });
    }
    ~HeldWorker()
    {
        release();
        setPhysicsWorkerStepGate({});
    }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_open.notify_all();
    }
    // Lets the worker go from a later turn of the event loop: only a caller that waits with the
    // event loop turning ever sees the rebuild finish.
    void releaseFromTheEventLoop()
    {
        QTimer::singleShot(40, &m_context, [this] { release(); });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_open;
    bool m_released = false;
    QObject m_context;
};

// The canvas as the exports and the thumbnails use it: each picture drawn takes every layer's
// frame at the frame asked for, as the real canvas's render does.
class ExportingCanvas : public PaintingCanvas
{
public:
    struct Drawn
    {
        Paint paint;
        bool thumbnail = false;
    };
    std::vector<Drawn> drawn;
    QImage picture{8, 8, QImage::Format_ARGB32};

    void drawFrameOnImage(int frame, bool, bool, bool) override
    {
        Director& d = Director::instance();
        Drawn entry;
        entry.paint.frame = frame;
        for (int layer = 0; layer < int(d.layers.size()); ++layer)
            entry.paint.layers.push_back(d.getFinalFrame(frame, layer, false));
        entry.thumbnail = renderingThumbnail;
        drawn.push_back(std::move(entry));
        picture.fill(Qt::white);
    }
    QImage sceneImage() const override { return picture; }
};

struct LivePhysicsExports : LivePhysicsOnTheCanvas
{
    ExportingCanvas exporting;
    QString out = QDir(vktest::testTempDir()).filePath("physics-export");
    void SetUp() override
    {
        LivePhysicsOnTheCanvas::SetUp();
        // The first body lands on a shelf, which only the simulation's world stops it at: a frame
        // drawn from the runtime integrator (no collisions) shows it fallen through.
        Figure shelf = physicsFigure(4, QPointF(-350, 0), {physim::boneOf(1, -1, QPointF(300, 0))});
        shelf.physicsBodyType = 0;
        setLayers({spanning(kLast, {physicsFigure(1, QPointF(-200, -300)),
                                    physicsFigure(2, QPointF(150, -350)), shelf}),
                   spanning(kLast, {physicsFigure(3, QPointF(0, -250))})});
        d.setViewer(&exporting);
        QDir().mkpath(out);
        d.lastExportFolder = out;
        d.askExportScale = [](int, int, int& percent) {
            percent = 100;
            return true;
        };
        d.askExportSettings = [this](const ExportDialogSetup&, ExportSettings& settings) {
            settings = ExportSettings();
            settings.format = ExportPngSequence;
            settings.destination = out + "/sequence";
            return true;
        };
    }
    void TearDown() override
    {
        d.askExportScale = nullptr;
        d.askExportSettings = nullptr;
        d.openExportProgress = nullptr;
        LivePhysicsOnTheCanvas::TearDown();
    }
    // The drawings of the export (or of the thumbnails) since the last clear.
    std::vector<PaintingCanvas::Paint> drawnFor(bool thumbnails) const
    {
        std::vector<PaintingCanvas::Paint> paints;
        for (const ExportingCanvas::Drawn& entry : exporting.drawn)
            if (entry.thumbnail == thumbnails)
                paints.push_back(entry.paint);
        return paints;
    }
};

// An export right after an edit, while the rebuild's worker has not answered a single frame:
// the export waits for the rebuild with the event loop turning, and every frame it draws is the
// edited scene's simulation done afresh, never the one from before the edit nor the runtime
// integrator's. So for the animation, the current frame, the frame made a background, and the
// thumbnail of the key the edit changed.
TEST_F(LivePhysicsExports, AnExportRightAfterAnEditDrawsTheFinishedSimulation)
{
    // The current frame's export draws the playhead's key.
    constexpr int kShown = kLast;
    const struct
    {
        const char* name;
        std::function<void(Director&)> run;
        bool thumbnails;
        std::vector<int> frames; // the frames the path draws
    } cases[] = {
        {"the image sequence", [](Director& d) { d.exportAnimation(ExportPngSequence); }, false,
         [] {
             std::vector<int> all(kLast + 1);
             for (int k = 0; k <= kLast; ++k)
                 all[std::size_t(k)] = k;
             return all;
         }()},
        {"the current frame",
         [this](Director& d) {
             vktest::userMessages().fileAnswers.push_back(out + "/current.png");
             d.exportCurrentFrame();
         },
         false,
         {kShown}},
        {"the frame made a background",
         [](Director& d) { d.frameToBackground(); },
         false,
         {kShown}},
        // The edit is at key 0, whose thumbnail is drawn again from the new simulation (key 99,
        // the layer's other key in the window, too).
        {"the thumbnails",
         [](Director& d) {
             for (int turn = 0;
                  turn < 10000 && (d.thumbnailPending(0) || d.thumbnailPending(kLast)); ++turn) {
                 vktest::clock().advance(60); // the thumbnails' timers
                 turnEventLoop(d);
             }
         },
         true,
         {0, kLast}},
    };
    double x = -100.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vktest::userMessages().clear();
        x -= 30.0; // each case's edit moves the body somewhere new
        d.playhead = kShown;
        ASSERT_NO_FATAL_FAILURE(simulateWithPlayheadAt(kShown, canvas));
        const std::map<int, std::vector<Frame>> before = d.physicsPreview.frames;
        exporting.drawn.clear();
        {
            HeldWorker held;
            moveFirstBody(x);
            ASSERT_FALSE(livePhysicsFrameSimulated(d, 0)) << "the held worker answered a frame";
            exporting.drawn.clear(); // what the edit itself drew
            held.releaseFromTheEventLoop();
            c.run(d);
        }
        ASSERT_TRUE(settleLivePhysics(d));
        const std::vector<PaintingCanvas::Paint> drawn = drawnFor(c.thumbnails);
        const std::map<int, std::vector<Frame>> afresh = simulatedAfresh();
        std::vector<int> frames;
        for (const PaintingCanvas::Paint& paint : drawn)
            frames.push_back(paint.frame);
        if (c.thumbnails) {
            for (int key : c.frames)
                EXPECT_NE(std::find(frames.begin(), frames.end(), key), frames.end())
                    << "the thumbnail of key " << key << " was not drawn again";
        } else {
            EXPECT_EQ(frames, c.frames);
        }
        for (int k : c.frames)
            ASSERT_FALSE(sameFrame(before, afresh, k)) << "the edit changes frame " << k;
        for (const PaintingCanvas::Paint& paint : drawn)
            EXPECT_TRUE(paintShows(paint, afresh, paint.frame))
                << "frame " << paint.frame << " not drawn as the edited scene simulates it";
        for (const RecordingUserMessages::Shown& shown : vktest::userMessages().shown)
            EXPECT_NE(shown.kind, RecordingUserMessages::Kind::Warning) << shown.text.toStdString();
        d.setLivePhysicsEnabled(false);
        d.thumbnails.clear();
    }
}

// A single frame's wait that lasts shows its own progress after a second, and Cancel there ends
// it with nothing written: the window is never left without word of what it waits for.
TEST_F(LivePhysicsExports, ACurrentFrameWaitingForTheRebuildShowsItsProgressAndCanBeCancelled)
{
    d.playhead = kLast;
    ASSERT_NO_FATAL_FAILURE(simulateWithPlayheadAt(kLast, canvas));
    QStringList opened;
    d.openExportProgress = [&opened](const QString& label) -> std::unique_ptr<ExportProgressLink> {
        opened << label;
        struct Cancelling : ExportProgressLink
        {
            void setLabelText(const QString&) override {}
            void setValue(int) override { cancelled = true; }
            bool wasCanceled() const override { return cancelled; }
            bool cancelled = false;
        };
        return std::make_unique<Cancelling>();
    };
    const QString target = out + "/cancelled.png";
    {
        HeldWorker held;
        moveFirstBody(-150.0);
        exporting.drawn.clear();
        vktest::userMessages().clear();
        vktest::userMessages().fileAnswers.push_back(target);
        // A second passes on the clock while the worker is still held.
        QObject context;
        QTimer::singleShot(20, &context, [] { vktest::clock().advance(1000); });
        d.exportCurrentFrame();
        EXPECT_EQ(opened, QStringList{"Export Current Frame"});
        EXPECT_TRUE(drawnFor(false).empty()) << "nothing drawn once cancelled";
        EXPECT_FALSE(QFileInfo::exists(target));
        held.release();
    }
    ASSERT_TRUE(settleLivePhysics(d));
}

// A bake that needs a simulation still under way waits for it with the window repainting, never
// stepping the whole window on the GUI thread: the event loop turns meanwhile, the progress opens
// after a second, and its Cancel leaves the scene, live physics and the undo history as they were.
// Let through, the same bake writes the finished simulation's keys.
TEST_F(LivePhysicsExports, ABakeWaitingForTheRebuildKeepsTheWindowTurningAndCanBeCancelled)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "let through");
        ASSERT_NO_FATAL_FAILURE(simulateWithPlayheadAt(kLast, canvas));
        QStringList opened;
        d.openExportProgress = [&opened, cancel](const QString& label)
            -> std::unique_ptr<ExportProgressLink> {
            opened << label;
            struct Progress : ExportProgressLink
            {
                explicit Progress(bool c) : cancelling(c) {}
                void setLabelText(const QString&) override {}
                void setValue(int) override { cancelled = cancelling; }
                bool wasCanceled() const override { return cancelled; }
                bool cancelling = false;
                bool cancelled = false;
            };
            return std::make_unique<Progress>(cancel);
        };
        const std::size_t undosBefore = Undo::instance().undos().size();
        bool turned = false;
        {
            HeldWorker held;
            moveFirstBody(cancel ? -150.0 : -180.0);
            ASSERT_FALSE(livePhysicsFrameSimulated(d, 0)) << "the held worker answered a frame";
            const auto keysBefore = d.layers[0].frames.size();
            QObject context;
            QTimer::singleShot(0, &context, [&turned] { turned = true; });
            // A second passes on the clock while the worker is still held; the let-through bake's
            // worker goes on a little later, its progress open.
            QTimer::singleShot(20, &context, [] { vktest::clock().advance(1000); });
            if (!cancel)
                QTimer::singleShot(80, &context, [&held] { held.release(); });
            d.bakeLivePhysicsToFrames(false);
            EXPECT_TRUE(turned) << "the bake waited without the event loop";
            EXPECT_EQ(opened, QStringList{"Baking live physics…"});
            if (cancel) {
                EXPECT_TRUE(d.livePhysicsEnabled);
                EXPECT_EQ(d.layers[0].frames.size(), keysBefore);
                EXPECT_EQ(Undo::instance().undos().size(), undosBefore + 1) << "only the move";
            }
            held.release();
        }
        ASSERT_TRUE(settleLivePhysics(d));
        if (!cancel) {
            EXPECT_FALSE(d.livePhysicsEnabled);
            EXPECT_EQ(d.layers[0].frames.size(), std::size_t(kLast + 1));
            EXPECT_GT(d.layers[0].frames.at(kLast).figures[0].location.y(), -300.0)
                << "the body fell in the baked keys";
        }
        d.setLivePhysicsEnabled(false);
    }
}

} // namespace
