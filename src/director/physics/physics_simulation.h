#pragma once

#include "model/frame.h"

#include <QPointF>
#include <QRectF>

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Director;
struct PhysicsRunHistory;

// Called on a run's worker before each frame it steps, on the worker's thread; unset in the
// program. The tests' way to play a machine that gives the worker no core for a while.
void setPhysicsWorkerStepGate(std::function<void()> gate);

// One figure to simulate, filled by the callers from the figure in the start frame. Positions and
// sizes in canvas pixels, angles in degrees; the simulation converts at 100 px to one metre.
struct PhysicsBodyParams
{
    int layer = 0;
    int figureId = -1;
    int bodyType = 1; // 0 static, 1 dynamic, 2 kinematic
    QPointF location;
    QPointF linearVelocity; // px/s
    double rotation = 0.0;
    double angularVelocity = 0.0; // degrees/s
    double restitution = 0.0;     // 0 … 1
    double friction = 0.0;        // 0 … 1
    double linearDamping = 0.0;   // at least 0
    double angularDamping = 0.0;  // at least 0
    double gravityScale = 1.0;
    bool lockedRotation = false;
    bool pinned = false;
    double motorSpeed = 0.0; // degrees/s
    double motorTorque = 0.0;
    QRectF bounds;              // padded bounding box
    double ragdollAmount = 0.0; // 0 … 1
    double colliderPadding = 0.0;
};

// Simulates the bodies from startFrame for frameCount frames and records, for every layer of
// `layers`, one frame per simulated frame. `startFrames` holds each layer's displayed frame at
// startFrame (after connected locations are fixed). With followTimeline the animation under the
// physics is sampled at startFrame + i, else always at startFrame. explosionFrameBase (or
// startFrame when negative) and currentUiFrame place the explosion triggers.
void runPhysicsSimulation(Director& director, int startFrame, int frameCount,
                          const std::map<int, Frame>& startFrames, const std::vector<int>& layers,
                          const std::vector<PhysicsBodyParams>& bodies,
                          std::map<int, std::vector<Frame>>& recordedFrames, bool buildRenderItems,
                          bool followTimeline, int explosionFrameBase, int currentUiFrame);

// The same simulation taken one frame at a time, so that a caller can spread a long window over
// several turns of the event loop. The Director must outlive the run. With followTimeline the
// frames are sampled from the Director as they are simulated, so the scene must not change
// between steps (a changed scene starts a new run). Without followTimeline and without render
// items a step asks the Director for nothing: the steps may then run on another thread, one
// thread at a time, while the caller keeps off the run until they are done.
class PhysicsSimulationRun
{
public:
    PhysicsSimulationRun(Director& director, int startFrame, int frameCount,
                         std::map<int, Frame> startFrames, std::vector<int> layers,
                         const std::vector<PhysicsBodyParams>& bodies, bool buildRenderItems,
                         bool followTimeline, int explosionFrameBase, int currentUiFrame);
    ~PhysicsSimulationRun();
    PhysicsSimulationRun(const PhysicsSimulationRun&) = delete;
    PhysicsSimulationRun& operator=(const PhysicsSimulationRun&) = delete;

    int frameCount() const;
    int framesDone() const;
    bool done() const { return framesDone() >= frameCount(); }
    // Simulates and records the next frame; nothing when done. On a worker (below) it waits for
    // the worker's answer when it has none yet.
    void stepFrame();

    // Before the first step: the world is stepped on a thread of the run's own. The caller's
    // steps then sample the frames ahead of the worker, hand it their requests, and record the
    // frames it has answered; the frames recorded are those a run on the caller's thread records.
    // `notify` is called on the worker's thread with the ticket of `wakeOnAnswer`.
    void stepWorldOnWorker(std::function<void(quint64)> notify);
    // One step as `stepFrame`, waiting at most `waitMs` for the worker (not at all when 0, for as
    // long as it takes when negative); false when it recorded nothing for want of the worker's
    // answer. Without a worker it always steps.
    bool tryStepFrame(qint64 waitMs);
    // After a `tryStepFrame` that returned false: has the worker call `notify(ticket)` once it
    // has answered the frame waited for. False, and nothing asked, when the answer is there
    // already (the caller then steps on at once).
    bool wakeOnAnswer(quint64 ticket);
    // Element k of a layer's recorded frames, for the caller to complete in place (render items);
    // null where nothing is recorded. The run never reads its recorded frames again.
    Frame* recordedFrameToComplete(int layer, int k);
    std::map<int, std::vector<Frame>> takeRecorded();

    // Before the first step: an earlier run whose answers this run may repeat. The world is
    // deterministic: while this run asks the world for exactly what the earlier run asked (the
    // same bodies, shapes and joints, the same poses, velocities, explosions and steps, bit for
    // bit), it takes the earlier run's answers instead of stepping; from the first frame that asks
    // anything else it steps a new world, brought to that frame with the earlier requests. Either
    // way the frames are those a run without the earlier one records.
    void reuseStepsOf(std::shared_ptr<const PhysicsRunHistory> earlier);
    // What this run asked of the world and what it answered, frame by frame so far.
    std::shared_ptr<const PhysicsRunHistory> history() const;
    // Frames the world was stepped for, and frames whose answers were repeated.
    int framesSimulated() const;
    int framesReused() const;
    // Frames the world was stepped for, those that brought a new world up to the first frame
    // that no longer repeats the earlier run included. A step never takes more than one: a
    // frame waits for the world to be brought up to it over as many steps as that takes.
    int worldFramesStepped() const;
    // Of those, the frames the caller's own thread stepped (none when the world is on a worker).
    int worldFramesSteppedByCaller() const;

private:
    struct State;
    std::unique_ptr<State> m;
};

// Steps a run to its end on the calling thread: the one loop every simulation that is not sliced
// over the event loop goes through (runPhysicsSimulation, the generation and the preview dialog's
// worker). `beforeStep`, when given, is asked before each frame and stops the run by returning
// false; `afterStep` is called after each frame. True when the run reached its end.
bool stepPhysicsSimulationToEnd(PhysicsSimulationRun& run,
                                const std::function<bool()>& beforeStep = {},
                                const std::function<void()>& afterStep = {});
