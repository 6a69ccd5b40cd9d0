// The rigid-body simulation on a real Director and scene: what is recorded for no frames and no
// bodies, the step length and sub-steps per frame rate, walls, static, kinematic and spinning
// figures, free fall, explosions at their frame, a motor-driven pin and hanging figures, and a run
// whose world steps on a worker.
#include "director/physics_sim_scene.h"

#include "physics/physics_explosion.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace physim;

namespace {

constexpr double kG = 980.0; // px/s², the scene's default gravity

using PhysicsSimulation = SimulationScene;

} // namespace

TEST_F(PhysicsSimulation, NoFramesGiveOneEmptyListPerLayer)
{
    setLayers(
        {{{0, keyWith({physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})})})}}, {{0, keyWith({})}}});
    for (const int count : {0, -3}) {
        const std::map<int, Frame> starts = startFramesAt(0, {0, 1});
        std::map<int, std::vector<Frame>> out;
        out[7].push_back(Frame()); // a stale entry from an earlier call
        runPhysicsSimulation(d, 0, count, starts, {0, 1}, {paramsOf(0, starts.at(0).getFigure(1))},
                             out, false, false, 0, -1);
        ASSERT_EQ(out.size(), 2u) << count;
        EXPECT_TRUE(out.at(0).empty());
        EXPECT_TRUE(out.at(1).empty());
    }
}

TEST_F(PhysicsSimulation, WithoutBodiesEveryFrameIsTheSampledFrameWithAttachmentsPlaced)
{
    Figure host;
    host.id = 1;
    host.location = QPointF(10, 20);
    host.addSegment(boneOf(3, -1, {100, 0}));
    Figure rider;
    rider.id = 2;
    rider.location = QPointF(500, 500);
    rider.attachedFigure = 1;
    rider.attachedSegment = 3;
    setLayers({{{0, keyWith({host, rider})}}});
    std::map<int, std::vector<Frame>> out;
    runPhysicsSimulation(d, 0, 3, startFramesAt(0, {0}), {0}, {}, out, false, false, 0, -1);
    ASSERT_EQ(out.at(0).size(), 3u);
    for (const Frame& f : out.at(0)) {
        ASSERT_EQ(f.figures.size(), 2u);
        EXPECT_EQ(f.getFigure(1).location, QPointF(10, 20));
        EXPECT_EQ(f.getFigure(2).location, QPointF(110, 20)) << "on the host's bone tip";
    }
}

TEST_F(PhysicsSimulation, EachFrameStepsOneFrameTimeInTwelveOrTwentySubSteps)
{
    // Released at rest: after one frame of time t in n equal steps the figure has fallen
    // g t² (n + 1) / 2n and moves at g t.
    struct Case
    {
        int fps;
        bool withRagdoll;
        double t;
        int subSteps;
    };
    const Case cases[] = {
        {0, false, 1.0, 12},        {1, false, 1.0, 12},         {12, false, 1.0 / 12.0, 12},
        {12, true, 1.0 / 12.0, 20}, {24, false, 1.0 / 24.0, 12},
    };
    for (const Case& c : cases) {
        d.fps = c.fps;
        std::vector<Figure> figures{physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})})};
        if (c.withRagdoll) {
            Figure ragdoll =
                physicsFigure(2, {-600, 0}, {boneOf(1, -1, {0, 40}), boneOf(2, 1, {0, 40})});
            ragdoll.physicsRagdollAmount = 0.5;
            figures.push_back(ragdoll);
        }
        setLayers({{{0, keyWith(figures)}}});
        const auto out = simulate(0, 1);
        const Figure f = figureIn(out, 0, 0, 1);
        const double n = c.subSteps;
        EXPECT_NEAR(f.location.y(), kG * c.t * c.t * (n + 1) / (2 * n), 0.01) << c.fps;
        EXPECT_NEAR(f.physicsLinearVelocity.y(), kG * c.t, 0.01) << c.fps;
    }
}

TEST_F(PhysicsSimulation, WallsOnlyWithTheCanvasBounds)
{
    // 1920 x 1080 canvas: the floor's top is at y = 540.
    for (const bool bounds : {false, true}) {
        d.physicsCanvasBounds = bounds;
        setLayers({{{0, keyWith({physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})})})}}});
        const auto out = simulate(0, 48);
        const double y = figureIn(out, 0, 47, 1).location.y();
        if (bounds)
            EXPECT_LT(y, 540.0);
        else
            EXPECT_NEAR(y, 0.5 * kG * 16.0, 0.02 * kG * 16.0) << "four seconds of free fall";
    }
}

TEST_F(PhysicsSimulation, AStaticFigureKeepsItsPlace)
{
    Figure f = physicsFigure(1, {100.3, -20.7}, {boneOf(1, -1, {40, 0})});
    f.physicsBodyType = 0;
    setLayers({{{0, keyWith({f})}}});
    const auto out = simulate(0, 12);
    for (const Frame& frame : out.at(0)) {
        EXPECT_NEAR(frame.getFigure(1).location.x(), 100.3, 1e-4);
        EXPECT_NEAR(frame.getFigure(1).location.y(), -20.7, 1e-4);
    }
}

TEST_F(PhysicsSimulation, AKinematicFigureFollowsItsAnimationWithItsVelocity)
{
    // Keys at 0 … 5, 10 px apart: 120 px/s at 12 fps, from rest at frame 0.
    std::map<int, Frame> keys;
    for (int k = 0; k <= 5; ++k) {
        Figure f = physicsFigure(1, {10.0 * k, 0}, {boneOf(1, -1, {40, 0})});
        f.physicsBodyType = 2;
        keys[k] = keyWith({f});
    }
    setLayers({keys});
    const auto out = simulate(0, 5, {0}, true);
    const Figure first = figureIn(out, 0, 0, 1);
    EXPECT_NEAR(first.location.x(), 0.0, 1e-3);
    EXPECT_NEAR(first.physicsLinearVelocity.x(), 0.0, 1e-3);
    for (int i = 1; i < 5; ++i) {
        const Figure f = figureIn(out, 0, i, 1);
        EXPECT_NEAR(f.physicsLinearVelocity.x(), 120.0, 0.01) << i;
        // Placed at its key, then moved for one frame at that velocity.
        EXPECT_NEAR(f.location.x(), 10.0 * i + 10.0, 0.01) << i;
        EXPECT_NEAR(f.location.y(), 0.0, 1e-3) << "kinematic bodies ignore gravity";
    }
}

TEST_F(PhysicsSimulation, ATurningFigureTurnsItsSegmentsOrItsRotation)
{
    // No gravity, 90°/s for one second: a quarter turn.
    d.physicsGravityStrength = 0.0;
    Figure boned = physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})});
    boned.rotation = 10.0;
    boned.physicsAngularVelocity = 90.0;
    Figure bare = physicsFigure(2, {300, 0});
    bare.physicsAngularVelocity = 90.0;
    setLayers({{{0, keyWith({boned, bare})}}});
    const auto out = simulate(0, 12);
    const Figure b = figureIn(out, 0, 11, 1);
    EXPECT_DOUBLE_EQ(b.rotation, 10.0) << "the rotation value stays";
    const Segment s = b.getSegment(1);
    EXPECT_NEAR(s.location.x(), 0.0, 0.01);
    EXPECT_NEAR(s.location.y(), 40.0, 0.01);
    EXPECT_NEAR(s.angle, M_PI / 2, 1e-4);
    EXPECT_NEAR(b.physicsAngularVelocity, 90.0, 1e-3);
    EXPECT_NEAR(figureIn(out, 0, 11, 2).rotation, 90.0, 0.01);

    // Locked rotation keeps both unless the figure hangs on a parent.
    boned.physicsLockedRotation = true;
    setLayers({{{0, keyWith({boned})}}});
    const Figure locked = figureIn(simulate(0, 12), 0, 11, 1);
    EXPECT_NEAR(locked.getSegment(1).location.x(), 40.0, 1e-9);
    EXPECT_DOUBLE_EQ(locked.rotation, 10.0);
}

TEST_F(PhysicsSimulation, FreeFallGainsGravityTimesTimeInVelocity)
{
    setLayers({{{0, keyWith({physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})})})}}});
    const auto out = simulate(0, 24);
    for (const int n : {1, 6, 24})
        EXPECT_NEAR(figureIn(out, 0, n - 1, 1).physicsLinearVelocity.y(), n * kG / 12.0, 0.05) << n;
}

TEST_F(PhysicsSimulation, AnExplosionShowsInTheFrameOfItsTrigger)
{
    d.physicsGravityStrength = 0.0;
    setLayers({{{0, keyWith({physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})})})}}});
    PhysicsExplosion blast;
    blast.x = 0.1; // 96 px right of the centre
    blast.triggerFrame = 13;
    blast.absoluteTrigger = true;
    d.physicsExplosions = {blast};
    // Generation places simulated frame 0 at timeline frame 10: the trigger is frame 3.
    const auto out = simulate(0, 6, {0}, false, 10);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(figureIn(out, 0, i, 1).physicsLinearVelocity, QPointF(0, 0)) << i;
    EXPECT_LT(figureIn(out, 0, 3, 1).physicsLinearVelocity.x(), -1.0) << "pushed away, left";
}

TEST_F(PhysicsSimulation, APinnedFigureWithAMotorTurnsAboutItsLocationAtTheMotorSpeed)
{
    d.physicsGravityStrength = 0.0;
    Figure f = physicsFigure(1, {50, 60}, {boneOf(1, -1, {40, 0})});
    f.physicsPinned = true;
    f.physicsMotorTorque = 50.0;
    f.physicsMotorSpeed = 90.0;
    setLayers({{{0, keyWith({f})}}});
    const auto out = simulate(0, 24);
    const Figure last = figureIn(out, 0, 23, 1);
    EXPECT_NEAR(last.physicsAngularVelocity * M_PI / 180.0, M_PI / 2, 1e-4);
    EXPECT_NEAR(last.location.x(), 50.0, 1.0);
    EXPECT_NEAR(last.location.y(), 60.0, 1.0);
}

TEST_F(PhysicsSimulation, AFigureHangingOnAnAnimatedFigureRidesAlong)
{
    // The host is not simulated and moves 10 px a frame; a figure hangs on its bone's tip,
    // welded there (or hinged), without gravity.
    d.physicsGravityStrength = 0.0;
    std::map<int, Frame> keys;
    for (int k = 0; k <= 6; ++k) {
        Figure host;
        host.id = 1;
        host.location = QPointF(10.0 * k, 0);
        host.addSegment(boneOf(2, -1, {0, 50}));
        std::vector<Figure> figures{host};
        Figure rider = physicsFigure(5, {10.0 * k, 50}, {boneOf(1, -1, {0, 30})});
        rider.attachedFigure = 1;
        rider.attachedSegment = 2;
        figures.push_back(rider);
        keys[k] = keyWith(figures);
    }
    for (const bool pinned : {false, true}) {
        for (auto& [k, key] : keys)
            key.figures[1].physicsPinned = pinned;
        setLayers({keys});
        const auto out = simulate(0, 6, {0}, true);
        const Figure rider = figureIn(out, 0, 5, 5);
        // The anchor is at the tip of frame 5 and moved on by one frame's motion.
        EXPECT_NEAR(rider.location.x(), 60.0, 1.0) << pinned;
        EXPECT_NEAR(rider.location.y(), 50.0, 1.0) << pinned;
        if (!pinned) { // welded: no swing, its centre moves with the anchor
            EXPECT_NEAR(rider.physicsLinearVelocity.x(), 120.0, 2.0);
        }
    }
}

TEST_F(PhysicsSimulation, FollowingTheTimelineKeepsSimulatedFiguresFromTheirStartPose)
{
    // Figure 1 (simulated) and figure 2 (not) both move 10 px a key; gravity off.
    d.physicsGravityStrength = 0.0;
    std::map<int, Frame> keys;
    for (int k = 0; k <= 3; ++k) {
        Figure simulated = physicsFigure(1, {10.0 * k, 0}, {boneOf(1, -1, {40, 0})});
        Figure animated;
        animated.id = 2;
        animated.location = QPointF(10.0 * k, 300);
        keys[k] = keyWith({simulated, animated});
    }
    setLayers({keys});
    const auto out = simulate(0, 4, {0}, true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(figureIn(out, 0, i, 1).location.x(), 0.0, 1e-3) << "at rest from its start";
        EXPECT_EQ(figureIn(out, 0, i, 2).location, QPointF(10.0 * i, 300)) << "animated";
    }
    // Generation samples every frame at the start: the animated figure stands still.
    const auto baked = simulate(0, 4, {0}, false);
    EXPECT_EQ(figureIn(baked, 0, 3, 2).location, QPointF(0, 300));
}

// Beside each figure that must stay put, a figure like it that falls freely: the simulation ran,
// and the one kept in place was kept by its own rule. After n frames at 12 fps a body dropped from
// rest has fallen ½·g·t² with t = n/12 s.
TEST_F(PhysicsSimulation, AFigureWithAPoseThatIsNotFiniteIsRecordedAsSampled)
{
    setLayers({{{0, keyWith({physicsFigure(1, {5, 6}, {boneOf(1, -1, {40, 0})}),
                             physicsFigure(2, {300, 0}, {boneOf(1, -1, {40, 0})})})}}});
    const std::map<int, Frame> starts = startFramesAt(0, {0});
    PhysicsBodyParams p = paramsOf(0, starts.at(0).getFigure(1));
    p.linearVelocity = QPointF(std::nan(""), 0);
    const PhysicsBodyParams finite = paramsOf(0, starts.at(0).getFigure(2));
    std::map<int, std::vector<Frame>> out;
    runPhysicsSimulation(d, 0, 4, starts, {0}, {p, finite}, out, false, false, 0, -1);
    EXPECT_EQ(figureIn(out, 0, 3, 1).location, QPointF(5, 6));
    const double t = 4.0 / 12.0;
    EXPECT_NEAR(figureIn(out, 0, 3, 2).location.y(), 0.5 * kG * t * t, 0.05 * 0.5 * kG * t * t)
        << "the finite figure beside it falls";
    EXPECT_NEAR(figureIn(out, 0, 3, 2).location.x(), 300.0, 1e-3);
}

TEST_F(PhysicsSimulation, AFigureThatMaySleepStartsAsleepAndStaysInPlace)
{
    Figure sleeper = physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})});
    sleeper.physicsAllowSleep = true;
    const Figure awake = physicsFigure(2, {300, 0}, {boneOf(1, -1, {40, 0})});
    setLayers({{{0, keyWith({sleeper, awake})}}});
    const auto out = simulate(0, 12);
    EXPECT_NEAR(figureIn(out, 0, 11, 1).location.y(), 0.0, 1e-6);
    EXPECT_EQ(figureIn(out, 0, 11, 1).physicsLinearVelocity, QPointF(0, 0));
    // The same figure without sleep: a second of free fall.
    EXPECT_NEAR(figureIn(out, 0, 11, 2).location.y(), 0.5 * kG, 0.05 * 0.5 * kG);
    EXPECT_NEAR(figureIn(out, 0, 11, 2).physicsLinearVelocity.y(), kG, 0.05 * kG);
}

TEST_F(PhysicsSimulation, AnExplosionAtTheShownFrameBeforeTheBaseFiresOnTheFirstStep)
{
    d.physicsGravityStrength = 0.0;
    setLayers({{{0, keyWith({physicsFigure(1, {0, 0}, {boneOf(1, -1, {40, 0})})})}}});
    PhysicsExplosion blast;
    blast.x = 0.1;
    blast.triggerFrame = 4; // the frame the user looks at, before the insertion frame 10
    d.physicsExplosions = {blast};
    const std::map<int, Frame> starts = startFramesAt(0, {0});
    for (const bool follow : {false, true}) {
        std::map<int, std::vector<Frame>> out;
        runPhysicsSimulation(d, 0, 2, starts, {0}, {paramsOf(0, starts.at(0).getFigure(1))}, out,
                             false, follow, 10, 4);
        const double vx = figureIn(out, 0, 0, 1).physicsLinearVelocity.x();
        if (follow)
            EXPECT_EQ(vx, 0.0) << "only generation looks at the shown frame";
        else
            EXPECT_LT(vx, -1.0);
    }
}

TEST_F(PhysicsSimulation, ARagdollIsRecordedThroughItsSegmentsWithoutRotation)
{
    // A three-bone ragdoll falling freely keeps its bone lengths; the short bone stays a point.
    Figure ragdoll = physicsFigure(
        1, {0, 0}, {boneOf(1, -1, {0, 40}), boneOf(2, 1, {30, 0}), boneOf(3, 2, {1, 0})});
    ragdoll.rotation = 15.0;
    ragdoll.physicsRagdollAmount = 0.5;
    setLayers({{{0, keyWith({ragdoll})}}});
    const auto out = simulate(0, 12);
    const Figure f = figureIn(out, 0, 11, 1);
    EXPECT_EQ(f.rotation, 0.0);
    EXPECT_NEAR(f.location.y(), 0.5 * kG, 0.05 * kG) << "a second of free fall";
    EXPECT_NEAR(f.getSegment(1).length, 40.0, 0.5);
    EXPECT_NEAR(f.getSegment(2).length, 30.0, 0.5);
    EXPECT_EQ(f.getSegment(3).location, QPointF(0, 0));
}

// A ragdoll bone drawn as an arc is simulated along its chord; recorded, it is an arc again with
// its tip where the body's end is. Without gravity nothing moves, so the tip stays where the key
// has it, for a quarter and for a half turn of arc, bending either way.
TEST_F(PhysicsSimulation, ARagdollsBentBoneKeepsItsTipWhereTheKeyHasIt)
{
    d.physicsGravityStrength = 0.0;
    for (const double curve : {90.0, -90.0, 180.0}) {
        SCOPED_TRACE(curve);
        Segment bent = boneOf(1, -1, {0, 100});
        bent.bendy = true;
        bent.curve = curve;
        Figure ragdoll = physicsFigure(1, {0, 0}, {bent, boneOf(2, 1, {30, 0})});
        ragdoll.physicsRagdollAmount = 0.5;
        setLayers({{{0, keyWith({ragdoll})}}});
        const Figure& key = d.layers[0].frames.at(0).getFigure(1);
        const QPointF bentTip = Utilities::instance().getOffset(key, key.getSegment(1), false);
        const QPointF lastTip = Utilities::instance().getOffset(key, key.getSegment(2), false);
        const auto out = simulate(0, 5);
        const Figure f = figureIn(out, 0, 1, 1);
        const QPointF tip = Utilities::instance().getOffset(f, f.getSegment(1), false);
        const QPointF tip2 = Utilities::instance().getOffset(f, f.getSegment(2), false);
        EXPECT_NEAR(tip.x(), bentTip.x(), 0.5);
        EXPECT_NEAR(tip.y(), bentTip.y(), 0.5);
        EXPECT_NEAR(tip2.x(), lastTip.x(), 0.5);
        EXPECT_NEAR(tip2.y(), lastTip.y(), 0.5);
        EXPECT_NEAR(f.getSegment(1).length, 100.0, 0.5) << "the arc keeps its length";
        EXPECT_EQ(f.getSegment(1).curve, curve);
    }
}

TEST_F(PhysicsSimulation, AFigureHangingOnASimulatedSegmentTurnsWithIt)
{
    // A pinned figure driven a quarter turn a second; an unsimulated figure hangs on its tip.
    d.physicsGravityStrength = 0.0;
    Figure wheel = physicsFigure(1, {0, 0}, {boneOf(2, -1, {100, 0})});
    wheel.physicsPinned = true;
    wheel.physicsMotorTorque = 1000.0;
    wheel.physicsMotorSpeed = 90.0;
    Figure flag;
    flag.id = 2;
    flag.location = QPointF(100, 0);
    flag.addSegment(boneOf(1, -1, {20, 0}));
    flag.attachedFigure = 1;
    flag.attachedSegment = 2;
    setLayers({{{0, keyWith({wheel, flag})}}});
    const auto out = simulate(0, 12);
    const Frame& last = out.at(0).back();
    const double turned = last.getFigure(1).getSegment(2).angle;
    const Figure f = last.getFigure(2);
    EXPECT_NEAR(f.getSegment(1).angle, turned, 1e-6) << "turned as far as the wheel's bone";
    EXPECT_NEAR(f.location.x(), 100 * std::cos(turned), 1e-6) << "onto the bone's tip";
    EXPECT_NEAR(f.location.y(), 100 * std::sin(turned), 1e-6);
    EXPECT_GT(turned, 1.0);
}

namespace {

// The scene of a worker's run: a kinematic figure keyed across the window, two falling bodies
// inside the canvas walls, a ragdoll, and an explosion half way.
void buildWorkerScene(SimulationScene& scene)
{
    Director& d = scene.d;
    d.physicsCanvasBounds = true;
    std::map<int, Frame> keys;
    Figure paddle = physicsFigure(1, {-300, 200}, {boneOf(1, -1, {120, 0})});
    paddle.physicsBodyType = 2;
    keys[0] = keyWith({paddle, physicsFigure(2, {-100, -200}, {boneOf(1, -1, {60, 0})}),
                       physicsFigure(3, {100, -250}, {boneOf(1, -1, {0, 50})})});
    paddle.location = QPointF(300, 150);
    keys[40] = keyWith({paddle});
    keys[40].figures.push_back(keys[0].getFigure(2));
    keys[40].figures.push_back(keys[0].getFigure(3));
    keys[0].tweenType = 1;
    Figure ragdoll = physicsFigure(
        4, {0, -100}, {boneOf(1, -1, {0, 40}), boneOf(2, 1, {30, 0}), boneOf(3, 1, {-30, 0})});
    ragdoll.physicsRagdollAmount = 0.5;
    scene.setLayers({keys, {{0, keyWith({ragdoll})}, {40, keyWith({ragdoll})}}});
    PhysicsExplosion blast;
    blast.triggerFrame = 20;
    blast.absoluteTrigger = true;
    blast.power = 3.0;
    d.physicsExplosions = {blast};
}

} // namespace

// With the world on a worker the run records, bit for bit, what a run on the caller's thread
// records, whether the caller waits for the worker or steps on only when it has answered (and is
// called back for the frame it stood down for); the caller's thread steps none of it, and a run
// dropped with frames still queued for its worker ends at once.
TEST_F(PhysicsSimulation, ARunWithItsWorldOnAWorkerRecordsWhatARunOnTheCallersThreadDoes)
{
    buildWorkerScene(*this);
    constexpr int kFrames = 41;
    const std::vector<int> layers = {0, 1};
    const std::map<int, Frame> starts = startFramesAt(0, layers);
    std::vector<PhysicsBodyParams> bodies;
    for (int layer : layers)
        for (const Figure& f : std::as_const(starts.at(layer).figures))
            bodies.push_back(paramsOf(layer, f));
    std::map<int, std::vector<Frame>> here;
    runPhysicsSimulation(d, 0, kFrames, starts, layers, bodies, here, false, true, -1, -1);
    ASSERT_EQ(here.at(0).size(), std::size_t(kFrames));
    EXPECT_GT(here.at(0)[30].getFigure(2).location.y(), here.at(0)[0].getFigure(2).location.y())
        << "the bodies fall";

    struct Wakes
    {
        std::mutex mutex;
        std::condition_variable called;
        std::vector<quint64> tickets;
    };
    const auto wakes = std::make_shared<Wakes>();
    const auto notify = [wakes](quint64 ticket) {
        const std::lock_guard<std::mutex> lock(wakes->mutex);
        wakes->tickets.push_back(ticket);
        wakes->called.notify_all();
    };
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits ? "waiting for the worker" : "called back by the worker");
        PhysicsSimulationRun run(d, 0, kFrames, starts, layers, bodies, false, true, -1, -1);
        run.stepWorldOnWorker(notify);
        quint64 ticket = 0;
        int standDowns = 0;
        while (!run.done()) {
            if (waits) {
                ASSERT_TRUE(run.tryStepFrame(-1));
                continue;
            }
            if (run.tryStepFrame(0))
                continue;
            ++standDowns;
            if (!run.wakeOnAnswer(++ticket))
                continue; // answered meanwhile
            std::unique_lock<std::mutex> lock(wakes->mutex);
            ASSERT_TRUE(wakes->called.wait_for(lock, std::chrono::seconds(10), [&] {
                return !wakes->tickets.empty() && wakes->tickets.back() == ticket;
            })) << "never called back";
        }
        EXPECT_EQ(run.worldFramesSteppedByCaller(), 0);
        EXPECT_EQ(run.worldFramesStepped(), kFrames);
        if (!waits) {
            EXPECT_GT(standDowns, 0) << "the worker was never waited for";
        }
        expectSameSimulatedFrames(run.takeRecorded(), here,
                                  waits ? "waiting for the worker" : "called back by the worker");
    }

    // Dropped early: the worker stops after the frame it is stepping.
    PhysicsSimulationRun run(d, 0, kFrames, starts, layers, bodies, false, true, -1, -1);
    run.stepWorldOnWorker(notify);
    for (int i = 0; i < 3; ++i)
        run.tryStepFrame(0);
    EXPECT_LT(run.framesDone(), kFrames);
}
