// What a physics bake costs: 300 frames of 30 falling figures and one ragdoll of 12 segments,
// piling up on the canvas floor, simulated and recorded as generation does it (every frame
// sampled at the start frame). Reports the process's peak resident memory beside the time.
#include "director/core/director.h"
#include "director/physics/physics_simulation.h"
#include "geometry/utilities.h"

#include "support/process_memory.h"

#include <benchmark/benchmark.h>

#include "support/physics_bodies.h"

#include <map>
#include <vector>

namespace {

PhysicsBodyParams benchParams(const Figure& f)
{
    PhysicsBodyParams p;
    p.layer = 0;
    p.figureId = f.id;
    p.bodyType = f.physicsBodyType;
    p.location = f.location;
    p.rotation = f.rotation;
    p.restitution = f.physicsRestitution;
    p.friction = f.physicsFriction;
    p.linearDamping = f.physicsLinearDamping;
    p.angularDamping = f.physicsAngularDamping;
    p.gravityScale = f.physicsGravityScale;
    p.bounds = QRectF(f.location - QPointF(30, 30), QSizeF(60, 60));
    p.ragdollAmount = f.physicsRagdollAmount;
    return p;
}

} // namespace

static void BM_PhysicsBake(benchmark::State& state)
{
    const int frames = int(state.range(0));
    Director& d = Director::instance();
    d.fps = 12;
    d.physicsCanvasBounds = true;
    d.physicsGravityAngleDeg = 90.0;
    d.physicsGravityStrength = 1.0;
    d.physicsExplosions.clear();

    Frame key;
    key.tweenType = 0;
    // Thirty figures of two bones (an L of capsules) in a loose grid over the canvas.
    for (int i = 0; i < 30; ++i) {
        Figure f = physicsBenchFigure(
            i + 1, QPointF(-750.0 + 50.0 * (i % 10) * 3.0, -450.0 + 110.0 * (i / 10)));
        f.rotation = 7.0 * i;
        f.addSegment(physicsBenchBone(1, -1, QPointF(60, 0)));
        f.addSegment(physicsBenchBone(2, 1, QPointF(0, 40)));
        key.figures.push_back(f);
    }
    // One ragdoll: a spine of four, two arms and two legs of two, and a head.
    Figure ragdoll = physicsBenchFigure(100, QPointF(600, -300));
    ragdoll.physicsRagdollAmount = 0.5;
    ragdoll.addSegment(physicsBenchBone(1, -1, QPointF(0, 30)));
    ragdoll.addSegment(physicsBenchBone(2, 1, QPointF(0, 30)));
    ragdoll.addSegment(physicsBenchBone(3, 2, QPointF(0, 30)));
    ragdoll.addSegment(physicsBenchBone(4, 3, QPointF(0, 30)));
    ragdoll.addSegment(physicsBenchBone(5, 1, QPointF(-35, 20)));
    ragdoll.addSegment(physicsBenchBone(6, 5, QPointF(-30, 25)));
    ragdoll.addSegment(physicsBenchBone(7, 1, QPointF(35, 20)));
    ragdoll.addSegment(physicsBenchBone(8, 7, QPointF(30, 25)));
    ragdoll.addSegment(physicsBenchBone(9, 4, QPointF(-15, 45)));
    ragdoll.addSegment(physicsBenchBone(10, 9, QPointF(0, 45)));
    ragdoll.addSegment(physicsBenchBone(11, 4, QPointF(15, 45)));
    ragdoll.addSegment(physicsBenchBone(12, 11, QPointF(0, 45)));
    key.figures.push_back(ragdoll);

    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = key;
    d.invalidateFinalFrameCache();

    Frame start = d.getFinalFrame(0, 0, false);
    Utilities::instance().fixConnectedLocations(start, 0, false, true);
    const std::map<int, Frame> startFrames{{0, start}};
    std::vector<PhysicsBodyParams> bodies;
    for (const Figure& f : std::as_const(start.figures))
        bodies.push_back(benchParams(f));

    const double residentBefore = benchmemory::selfResidentMiB();
    double lowestY = 0.0;
    for (auto _ : state) {
        std::map<int, std::vector<Frame>> recorded;
        runPhysicsSimulation(d, 0, frames, startFrames, {0}, bodies, recorded, false, false, 0, -1);
        lowestY = recorded.at(0).back().getFigure(1).location.y();
        benchmark::DoNotOptimize(recorded.at(0).data());
    }
    state.counters["bodies"] = double(bodies.size());
    state.counters["lastY"] = lowestY;
    state.counters["peakMiB"] = benchmemory::statusMiB(QStringLiteral("self"), "VmHWM");
    state.counters["residentGrowthMiB"] = benchmemory::selfResidentMiB() - residentBefore;
}
BENCHMARK(BM_PhysicsBake)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);
