#include "director/physics/physics_simulation.h"

#include "director/core/director.h"
#include "director/physics/physics_figure_bodies.h"
#include "geometry/utilities.h"
#include "physics/box2d_world.h"
#include "physics/physics_bodies.h"
#include "physics/physics_explosion.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr double kSimPxPerMetre = 100.0;
constexpr double kSimDegreesPerRadian = 57.29577951308232;
constexpr double kSimRadiansPerDegree = 0.017453292519943295;

bool finiteParams(const PhysicsBodyParams& p)
{
    return std::isfinite(p.location.x()) && std::isfinite(p.location.y()) &&
           std::isfinite(p.rotation) && std::isfinite(p.linearVelocity.x()) &&
           std::isfinite(p.linearVelocity.y()) && std::isfinite(p.angularVelocity);
}

// Writes the whole-body poses of one step into a recorded frame.
void writeBodyPoses(Frame& frame, int layer, const Frame& startFrame,
                    const std::map<std::pair<int, int>, PhysicsPose>& poses)
{
    for (size_t i = 0; i < frame.figures.size(); ++i) {
        const auto it = poses.find({layer, std::as_const(frame.figures)[i].id});
        if (it == poses.end())
            continue;
        const PhysicsPose& pose = it->second;
        Figure& g = frame.figures[i];
        g.setLocation(pose.position);
        const Figure* start = startFrame.findFigure(g.id);
        const bool pinned = start && pinnedToParent(*start, startFrame);
        const bool welded = start && weldedToParent(*start, startFrame);
        if (!g.physicsLockedRotation || pinned || welded) {
            if (welded || g.segments.size() == 0) {
                g.rotation = pose.angle;
            } else {
                const double d = (pose.angle - g.rotation) * kSimRadiansPerDegree;
                if (std::abs(d) >= 0.000000001) {
                    const double c = std::cos(d);
                    const double s = std::sin(d);
                    for (size_t k = 0; k < g.segments.size(); ++k) {
                        Segment& segment = g.segments[k];
                        const QPointF v = segment.location;
                        segment.setLocation(QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c));
                        segment.setLengthAndAngle();
                    }
                }
            }
        }
        g.physicsLinearVelocity = pose.velocity;
        g.physicsAngularVelocity = pose.angularVelocity;
    }
}

} // namespace

// Everything a run asked of its world and everything the world answered, per frame.
struct PhysicsRunHistory
{
    struct FrameAnswer
    {
        std::vector<std::optional<PhysicsPose>> bodies; // per figure body, in the run's order
        std::vector<std::vector<RagdollSegmentPose>> ragdolls;
    };
    struct RagdollKey
    {
        int body = -1;
        QPointF localStart;
        QPointF localEnd;
        bool operator==(const RagdollKey& o) const
        {
            return body == o.body && sameBits(localStart, o.localStart) &&
                   sameBits(localEnd, o.localEnd);
        }
        static bool sameBits(QPointF a, QPointF b)
        {
            const double av[2] = {a.x(), a.y()};
            const double bv[2] = {b.x(), b.y()};
            return std::memcmp(av, bv, sizeof(av)) == 0;
        }
    };
    // The world as it was built, and which of its bodies the poses are read from.
    std::vector<PhysicsWorldInput> construction;
    std::vector<int> figureBodies;
    std::vector<std::vector<RagdollKey>> ragdolls;
    // Per frame: the requests before and including the step, and the answers after it.
    std::vector<std::vector<PhysicsWorldInput>> inputs;
    std::vector<FrameAnswer> answers;
};

// The bodies a run reads its answers from, and the world they live in.
struct PhysicsRunWorld
{
    std::unique_ptr<Box2DWorld> world;
    std::vector<PhysicsFigureBody> figureBodies;
    std::vector<RagdollFigure> ragdolls;
    std::vector<AttachmentAnchorBody> anchors;
};

namespace {

// A frame's requests made of the world again, but for its step.
void replayFrameRequests(Box2DWorld& world, const std::vector<PhysicsWorldInput>& requests)
{
    for (const PhysicsWorldInput& input : requests)
        if (input.op != PhysicsWorldInput::Step)
            world.replayInput(input);
}

// The world's step of one frame.
void stepWorldFrame(Box2DWorld& world, const std::vector<RagdollFigure>& ragdolls, float dt,
                    int subSteps)
{
    world.step(dt, subSteps);
    limitRagdollSpeeds(world, ragdolls);
}

// The world's step of one frame and what it answers, read from the run's bodies.
PhysicsRunHistory::FrameAnswer stepAndAnswer(Box2DWorld& world,
                                             const std::vector<PhysicsFigureBody>& figureBodies,
                                             const std::vector<RagdollFigure>& ragdolls, float dt,
                                             int subSteps)
{
    stepWorldFrame(world, ragdolls, dt, subSteps);
    PhysicsRunHistory::FrameAnswer answer;
    answer.bodies.reserve(figureBodies.size());
    for (const PhysicsFigureBody& b : figureBodies) {
        if (!world.isValid(b.body)) {
            answer.bodies.emplace_back();
            continue;
        }
        PhysicsPose pose;
        pose.position = world.position(b.body) * kSimPxPerMetre;
        pose.angle = world.angle(b.body) * kSimDegreesPerRadian;
        pose.velocity = world.linearVelocity(b.body) * kSimPxPerMetre;
        pose.angularVelocity = world.angularVelocity(b.body) * kSimDegreesPerRadian;
        answer.bodies.emplace_back(pose);
    }
    answer.ragdolls = captureRagdollPoses(world, ragdolls);
    return answer;
}

} // namespace

namespace {

std::mutex workerStepGateMutex;
std::shared_ptr<const std::function<void()>> workerStepGate;

void passWorkerStepGate()
{
    std::shared_ptr<const std::function<void()>> gate;
    {
        const std::lock_guard<std::mutex> lock(workerStepGateMutex);
        gate = workerStepGate;
    }
    if (gate)
        (*gate)();
}

} // namespace

void setPhysicsWorkerStepGate(std::function<void()> gate)
{
    const std::lock_guard<std::mutex> lock(workerStepGateMutex);
    workerStepGate =
        gate ? std::make_shared<const std::function<void()>>(std::move(gate)) : nullptr;
}

// A run's world on a thread of its own. Frames go in in order, each as the requests to make
// before its step; the answers come out in the same order. The engine's step is most of a
// rebuild's time, so the thread that samples the frames ahead and records the answered ones
// (the GUI thread) never waits for it unless it asks to.
class PhysicsWorldWorker
{
public:
    PhysicsWorldWorker(PhysicsRunWorld world, float dt, int subSteps,
                       std::function<void(quint64)> notify)
        : m_world(std::move(world)), m_dt(dt), m_subSteps(subSteps), m_notify(std::move(notify))
    {
        m_thread = std::thread([this] { run(); });
    }
    ~PhysicsWorldWorker()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_work.notify_one();
        m_thread.join();
    }
    PhysicsWorldWorker(const PhysicsWorldWorker&) = delete;
    PhysicsWorldWorker& operator=(const PhysicsWorldWorker&) = delete;

    // Queues a frame: its requests other than the step, then the step; `answered` when the
    // frame's answer is wanted (the frames bringing a new world up to date only step).
    void submit(std::vector<PhysicsWorldInput> requests, bool answered)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back({std::move(requests), answered});
        }
        m_work.notify_one();
    }
    // The next answer, waiting for it at most `waitMs` (for as long as it takes when negative).
    // Throws what stopped the worker (memory that ran out, for one) once it has stopped.
    std::optional<PhysicsRunHistory::FrameAnswer> takeAnswer(qint64 waitMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto ready = [this] { return !m_answers.empty() || m_failed; };
        if (waitMs < 0)
            m_answered.wait(lock, ready);
        else if (waitMs > 0)
            m_answered.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
        if (m_failed)
            std::rethrow_exception(m_failure);
        if (m_answers.empty())
            return std::nullopt;
        PhysicsRunHistory::FrameAnswer answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer;
    }
    bool wakeOnAnswer(quint64 ticket)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_answers.empty() || m_failed)
            return false;
        m_wakeTicket = ticket;
        return true;
    }
    int framesStepped() const { return m_stepped.load(); }

private:
    struct Job
    {
        std::vector<PhysicsWorldInput> requests;
        bool answered = false;
    };

    void run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_work.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping || m_failed)
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            std::optional<PhysicsRunHistory::FrameAnswer> answer;
            std::exception_ptr failed;
            try {
                passWorkerStepGate();
                replayFrameRequests(*m_world.world, job.requests);
                if (job.answered)
                    answer = stepAndAnswer(*m_world.world, m_world.figureBodies, m_world.ragdolls,
                                           m_dt, m_subSteps);
                else
                    stepWorldFrame(*m_world.world, m_world.ragdolls, m_dt, m_subSteps);
                ++m_stepped;
            } catch (...) {
                // Kept for the run, which fails as it would on its own thread; this thread ends.
                failed = std::current_exception();
            }
            if (!answer && !failed)
                continue;
            std::optional<quint64> wake;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (failed) {
                    m_failed = true;
                    m_failure = failed;
                } else
                    m_answers.push_back(std::move(*answer));
                std::swap(wake, m_wakeTicket);
            }
            m_answered.notify_one();
            if (wake && m_notify)
                m_notify(*wake);
            if (failed)
                return;
        }
    }

    PhysicsRunWorld m_world;
    const float m_dt;
    const int m_subSteps;
    const std::function<void(quint64)> m_notify;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_answered;
    std::deque<Job> m_jobs;
    std::deque<PhysicsRunHistory::FrameAnswer> m_answers;
    std::optional<quint64> m_wakeTicket;
    bool m_stopping = false;
    bool m_failed = false;
    std::exception_ptr m_failure;
    std::atomic<int> m_stepped{0};
    std::thread m_thread; // last: started once everything above is in place
};

namespace {

// How many frames the sampling may run ahead of the recording, and how many a step samples: the
// worker has a few dozen milliseconds of frames queued while the GUI thread paints.
constexpr int kWorkerLookahead = 32;
constexpr int kSamplesPerStep = 4;

} // namespace

struct PhysicsSimulationRun::State
{
    State(Director& d, int start, int count, std::map<int, Frame> starts, std::vector<int> ls,
          std::vector<PhysicsBodyParams> params, bool renderItems, bool follow)
        : director(d), startFrame(start), frameCount(std::max(count, 0)),
          startFrames(std::move(starts)), layers(std::move(ls)), bodies(std::move(params)),
          buildRenderItems(renderItems), followTimeline(follow),
          gravity(d.physicsGravityPxPerSec2() / kSimPxPerMetre),
          history(std::make_shared<PhysicsRunHistory>())
    {}

    Director& director;
    int startFrame = 0;
    int frameCount = 0;
    std::map<int, Frame> startFrames;
    std::vector<int> layers;
    std::vector<PhysicsBodyParams> bodies;
    bool buildRenderItems = true;
    bool followTimeline = true;
    bool kinematic = false;
    bool canvasBounds = false;
    QPointF gravity;
    QRectF canvas;
    std::unique_ptr<Box2DWorld> world;
    std::vector<PhysicsFigureBody> figureBodies;
    std::vector<RagdollFigure> ragdolls;
    std::vector<AttachmentAnchorBody> anchors;
    float dt = 1.0f;
    int subSteps = 12;
    double invDt = 1.0;
    int base = 0;
    int special = -1;
    int next = 0;
    std::vector<PhysicsExplosion> explosions;
    // Without followTimeline every frame samples the start frame: taken once, so that the steps
    // never ask the Director for anything.
    std::map<int, Frame> fixedSamples;
    // The previous frame's sample of each figure that moves a kinematic body or an anchor.
    std::map<std::pair<int, int>, Figure> previous;
    std::map<int, std::vector<Frame>> recorded;
    // This run's requests and answers, and the earlier run whose answers it repeats while
    // `repeating` (the world has then not been stepped).
    std::shared_ptr<PhysicsRunHistory> history;
    std::shared_ptr<const PhysicsRunHistory> earlier;
    bool repeating = false;
    int simulated = 0;
    int reused = 0;
    // A catch-up under way: the new world has been stepped through `caughtUp` of the frames
    // before `next`, and the frame's samples and requests wait for it in `waitingSamples` and
    // `waitingRequests`. One frame of it a call, so that no call steps the world for long.
    bool catchingUp = false;
    int caughtUp = 0;
    int caughtUpTotal = 0;
    std::map<int, Frame> waitingSamples;
    std::vector<PhysicsWorldInput> waitingRequests;
    int steppedByCaller = 0;
    // With the world on a worker: `world` only takes each frame's requests, to note them (it is
    // never stepped); the worker steps a world of its own, built alike. The frames sampled and
    // handed to it wait in `awaiting` for their answers, in order.
    std::function<void(quint64)> notify;
    bool onWorker = false;
    std::unique_ptr<PhysicsWorldWorker> worker;
    struct AwaitingFrame
    {
        std::map<int, Frame> samples;
        std::vector<PhysicsWorldInput> requests;
    };
    std::deque<AwaitingFrame> awaiting;
    int sampledNext = 0; // the next frame to sample: `next` plus those awaiting

    // False, with the run stepping on the caller's thread from now on, when no thread could be
    // had for the worker.
    bool startWorker()
    {
        try {
            worker =
                std::make_unique<PhysicsWorldWorker>(buildRunWorld(nullptr), dt, subSteps, notify);
            return true;
        } catch (const std::system_error&) {
            onWorker = false;
            return false;
        }
    }
    void sampleFrame(int i, std::map<int, Frame>& sampled,
                     std::vector<PhysicsWorldInput>& requests);
    // Records frame `next` with the earlier run's answer when it asked the world the same; false,
    // with nothing taken, when it did not.
    bool recordRepeated(std::map<int, Frame>& sampled, std::vector<PhysicsWorldInput>& requests)
    {
        const int i = next;
        if (!repeating || i >= static_cast<int>(earlier->inputs.size()) ||
            !(earlier->inputs[size_t(i)] == requests))
            return false;
        ++reused;
        recordFrame(std::move(sampled), std::move(requests), earlier->answers[size_t(i)]);
        return true;
    }
    bool stepOnWorker(qint64 waitMs);

    bool sampledLayer(int layer) const
    {
        return std::find(layers.begin(), layers.end(), layer) != layers.end();
    }
    const Figure& previousFigure(int layer, int id)
    {
        const auto key = std::make_pair(layer, id);
        auto found = previous.find(key);
        if (found == previous.end())
            found = previous.emplace(key, startFrames.at(layer).getFigure(id)).first;
        return found->second;
    }

    // A new world with the walls, the bodies and the joints of the start frames; its requests go
    // into `journal` when one is given.
    void buildWorld(std::vector<PhysicsWorldInput>* journal)
    {
        PhysicsRunWorld built = buildRunWorld(journal);
        world = std::move(built.world);
        figureBodies = std::move(built.figureBodies);
        ragdolls = std::move(built.ragdolls);
        anchors = std::move(built.anchors);
    }
    PhysicsRunWorld buildRunWorld(std::vector<PhysicsWorldInput>* journal)
    {
        PhysicsRunWorld built;
        built.world = std::make_unique<Box2DWorld>(gravity);
        Box2DWorld* const world = built.world.get();
        std::vector<PhysicsFigureBody>& figureBodies = built.figureBodies;
        std::vector<RagdollFigure>& ragdolls = built.ragdolls;
        world->setInputJournal(journal);
        const PhysicsBodyId ground = world->createBody(PhysicsBodyDef());
        if (canvasBounds) {
            const double l = canvas.x() / kSimPxPerMetre;
            const double r = (canvas.x() + canvas.width()) / kSimPxPerMetre;
            const double t = canvas.y() / kSimPxPerMetre;
            const double b = (canvas.y() + canvas.height()) / kSimPxPerMetre;
            const PhysicsShapeDef wall;
            world->createOffsetBox(ground, wall, (r - l) / 2, 0.02, {(l + r) / 2, b + 0.02}, 0.0);
            world->createOffsetBox(ground, wall, (r - l) / 2, 0.02, {(l + r) / 2, t - 0.02}, 0.0);
            world->createOffsetBox(ground, wall, 0.02, (b - t) / 2, {l - 0.02, (t + b) / 2}, 0.0);
            world->createOffsetBox(ground, wall, 0.02, (b - t) / 2, {r + 0.02, (t + b) / 2}, 0.0);
        }
        for (const PhysicsBodyParams& p : bodies) {
            const Frame& layerStart = startFrames.at(p.layer);
            const Figure figure = layerStart.getFigure(p.figureId);
            if (!finiteParams(p))
                continue;
            if (p.ragdollAmount > 0.0 && p.bodyType == 1 && figure.segments.size() > 0) {
                RagdollFigure ragdoll = buildRagdollFigure(&director, *world, ground, p, figure);
                if (!ragdoll.segments.empty()) {
                    ragdolls.push_back(std::move(ragdoll));
                    continue;
                }
            }
            if (auto body = buildFigureBody(&director, *world, ground, p, figure, layerStart))
                figureBodies.push_back(*body);
        }
        built.anchors =
            createAttachmentJoints(*world, startFrames, layers, bodies, figureBodies, ragdolls);
        world->setInputJournal(nullptr);
        return built;
    }

    // Which bodies the answers are read from.
    void noteBodies()
    {
        for (const PhysicsFigureBody& b : figureBodies)
            history->figureBodies.push_back(b.body.index);
        for (const RagdollFigure& ragdoll : ragdolls) {
            std::vector<PhysicsRunHistory::RagdollKey>& keys = history->ragdolls.emplace_back();
            for (const RagdollSegmentBody& record : ragdoll.segments)
                keys.push_back({record.body.index, record.localStart, record.localEnd});
        }
    }

    // Steps the world after this frame's requests, and reads what it answers.
    PhysicsRunHistory::FrameAnswer stepWorld()
    {
        ++simulated;
        ++steppedByCaller;
        return stepAndAnswer(*world, figureBodies, ragdolls, dt, subSteps);
    }

    // The earlier run stops matching at frame `next`: a new world, built and then (by
    // `catchUpOneFrame`) stepped through the frames before it with the requests both runs made;
    // the frame's own requests and step come after.
    void startCatchUp(std::map<int, Frame> samples, std::vector<PhysicsWorldInput> requests)
    {
        buildWorld(nullptr);
        repeating = false;
        catchingUp = true;
        caughtUp = 0;
        waitingSamples = std::move(samples);
        waitingRequests = std::move(requests);
    }
    // Records the frame `next` from its samples, its requests and the world's answer to them.
    void recordFrame(std::map<int, Frame> sampled, std::vector<PhysicsWorldInput> requests,
                     const PhysicsRunHistory::FrameAnswer& answer);

    // One frame of the catch-up, or, once the world has reached frame `next`, that frame's
    // requests: true then (the frame's step is `stepWorld`'s).
    bool catchUpOneFrame()
    {
        if (caughtUp < next) {
            replayFrameRequests(*world, history->inputs[size_t(caughtUp)]);
            stepWorldFrame(*world, ragdolls, dt, subSteps);
            ++caughtUp;
            ++caughtUpTotal;
            ++steppedByCaller;
            return false;
        }
        replayFrameRequests(*world, waitingRequests);
        catchingUp = false;
        return true;
    }
};

PhysicsSimulationRun::PhysicsSimulationRun(Director& director, int startFrame, int frameCount,
                                           std::map<int, Frame> startFrames,
                                           std::vector<int> layers,
                                           const std::vector<PhysicsBodyParams>& bodies,
                                           bool buildRenderItems, bool followTimeline,
                                           int explosionFrameBase, int currentUiFrame)
    : m(std::make_unique<State>(director, startFrame, frameCount, std::move(startFrames),
                                std::move(layers), bodies, buildRenderItems, followTimeline))
{
    State& s = *m;
    for (int layer : s.layers) {
        std::vector<Frame>& out = s.recorded[layer];
        out.reserve(size_t(s.frameCount));
    }
    for (const PhysicsBodyParams& p : bodies)
        s.kinematic |= p.bodyType == 2;
    s.explosions = director.physicsExplosions;
    if (!followTimeline)
        for (int layer : s.layers)
            s.fixedSamples.emplace(layer, director.getFinalFrame(startFrame, layer, false));

    s.canvas = director.getCanvasRect();
    s.canvasBounds = director.physicsCanvasBounds;
    s.buildWorld(&s.history->construction);
    s.noteBodies();

    const int fps = director.fps < 2 ? 1 : director.fps;
    s.dt = 1.0f / static_cast<float>(fps);
    s.subSteps = s.ragdolls.empty() ? 12 : 20;
    s.invDt = 1.0 / std::max(static_cast<double>(s.dt), 0.000001);
    s.base = explosionFrameBase >= 0 ? explosionFrameBase : startFrame;
    s.special =
        currentUiFrame >= 0 && currentUiFrame < s.base && !followTimeline ? currentUiFrame : -1;
    s.history->inputs.reserve(size_t(s.frameCount));
    s.history->answers.reserve(size_t(s.frameCount));
}

PhysicsSimulationRun::~PhysicsSimulationRun() = default;

int PhysicsSimulationRun::frameCount() const
{
    return m->frameCount;
}

int PhysicsSimulationRun::framesDone() const
{
    return m->next;
}

Frame* PhysicsSimulationRun::recordedFrameToComplete(int layer, int k)
{
    const auto found = m->recorded.find(layer);
    if (found == m->recorded.end() || k < 0 || k >= static_cast<int>(found->second.size()))
        return nullptr;
    return &found->second[std::size_t(k)];
}

std::map<int, std::vector<Frame>> PhysicsSimulationRun::takeRecorded()
{
    return std::move(m->recorded);
}

void PhysicsSimulationRun::reuseStepsOf(std::shared_ptr<const PhysicsRunHistory> earlier)
{
    State& s = *m;
    if (s.next != 0 || !earlier)
        return;
    const PhysicsRunHistory& h = *s.history;
    // The same world, asked for the same bodies, read from the same bodies.
    if (!(earlier->construction == h.construction) || earlier->figureBodies != h.figureBodies ||
        earlier->ragdolls != h.ragdolls)
        return;
    s.earlier = std::move(earlier);
    s.repeating = true;
}

std::shared_ptr<const PhysicsRunHistory> PhysicsSimulationRun::history() const
{
    return m->history;
}

int PhysicsSimulationRun::framesSimulated() const
{
    return m->simulated;
}

int PhysicsSimulationRun::framesReused() const
{
    return m->reused;
}

int PhysicsSimulationRun::worldFramesStepped() const
{
    return m->worker ? m->worker->framesStepped() : m->simulated + m->caughtUpTotal;
}

int PhysicsSimulationRun::worldFramesSteppedByCaller() const
{
    return m->steppedByCaller;
}

void PhysicsSimulationRun::stepWorldOnWorker(std::function<void(quint64)> notify)
{
    State& s = *m;
    if (s.next != 0 || s.catchingUp)
        return;
    s.onWorker = true;
    s.notify = std::move(notify);
}

bool PhysicsSimulationRun::tryStepFrame(qint64 waitMs)
{
    State& s = *m;
    if (s.next >= s.frameCount)
        return true;
    if (s.onWorker)
        return s.stepOnWorker(waitMs);
    stepFrame();
    return true;
}

bool PhysicsSimulationRun::wakeOnAnswer(quint64 ticket)
{
    return m->worker && m->worker->wakeOnAnswer(ticket);
}

void PhysicsSimulationRun::stepFrame()
{
    State& s = *m;
    if (s.next >= s.frameCount)
        return;
    if (s.onWorker) {
        s.stepOnWorker(-1);
        return;
    }
    if (s.catchingUp) {
        if (!s.catchUpOneFrame())
            return;
        std::map<int, Frame> sampled = std::move(s.waitingSamples);
        std::vector<PhysicsWorldInput> requests = std::move(s.waitingRequests);
        s.waitingSamples.clear();
        s.waitingRequests.clear();
        s.recordFrame(std::move(sampled), std::move(requests), s.stepWorld());
        return;
    }
    const int i = s.next;
    std::map<int, Frame> sampled;
    std::vector<PhysicsWorldInput> requests;
    s.sampleFrame(i, sampled, requests);

    if (s.recordRepeated(sampled, requests))
        return;
    if (s.repeating) {
        // The frame is recorded once a new world has been stepped up to it, a frame a call.
        s.startCatchUp(std::move(sampled), std::move(requests));
        if (s.next == 0)
            stepFrame();
        return;
    }
    s.recordFrame(std::move(sampled), std::move(requests), s.stepWorld());
}

// Frame i's animation under the physics, one copy per layer (it becomes the recorded frame), and
// the requests to make of the world before its step, the step last.
void PhysicsSimulationRun::State::sampleFrame(int i, std::map<int, Frame>& sampled,
                                              std::vector<PhysicsWorldInput>& requests)
{
    State& s = *this;
    Director& director = s.director;
    Box2DWorld& world = *s.world;

    // This frame's animation under the physics, one copy per layer: it becomes the recorded frame.
    for (int layer : s.layers) {
        if (!s.followTimeline) {
            sampled.emplace(layer, s.fixedSamples.at(layer));
            continue;
        }
        Frame frame = director.getFinalFrame(s.startFrame + i, layer, false);
        const auto start = s.startFrames.find(layer);
        if (start != s.startFrames.end()) {
            for (size_t k = 0; k < frame.figures.size(); ++k) {
                const Figure& view = std::as_const(frame.figures)[k];
                if (!view.physicsEnabled || view.physicsBodyType == 2)
                    continue;
                if (const Figure* origin = start->second.findFigure(view.id))
                    frame.figures[k] = *origin;
            }
        }
        sampled.emplace(layer, std::move(frame));
    }

    // This frame's requests, before the step. None of them depends on the world's state, so they
    // are the same whether the world has been stepped or is repeating an earlier run.
    world.setInputJournal(&requests);
    std::map<std::pair<int, int>, Figure> current;
    if (s.kinematic) {
        for (const PhysicsFigureBody& b : s.figureBodies) {
            if (b.bodyType != 2 || !world.isValid(b.body) || !sampled.count(b.layer))
                continue;
            const Figure cur = sampled.at(b.layer).getFigure(b.figureId);
            const Figure& prev = s.previousFigure(b.layer, b.figureId);
            world.setTransform(b.body, cur.location / kSimPxPerMetre,
                               cur.rotation * kSimRadiansPerDegree);
            world.setLinearVelocity(b.body, (cur.location - prev.location) / kSimPxPerMetre / s.dt);
            world.setAngularVelocity(b.body,
                                     (cur.rotation - prev.rotation) * kSimRadiansPerDegree / s.dt);
            current.emplace(std::make_pair(b.layer, b.figureId), cur);
        }
    }
    for (const AttachmentAnchorBody& anchor : s.anchors) {
        if (!world.isValid(anchor.body) || !sampled.count(anchor.layer))
            continue;
        const Figure cur = sampled.at(anchor.layer).getFigure(anchor.figureId);
        const Figure& prev = s.previousFigure(anchor.layer, anchor.figureId);
        current.emplace(std::make_pair(anchor.layer, anchor.figureId), cur);
        QPointF curPoint;
        QPointF prevPoint;
        double curAngle = 0.0;
        double prevAngle = 0.0;
        if (!figureAttachmentPose(cur, anchor.segmentId, curPoint, curAngle) ||
            !figureAttachmentPose(prev, anchor.segmentId, prevPoint, prevAngle))
            continue;
        world.setTransform(anchor.body, curPoint / kSimPxPerMetre, curAngle * kSimRadiansPerDegree);
        world.setLinearVelocity(anchor.body, (curPoint - prevPoint) / kSimPxPerMetre * s.invDt);
        world.setAngularVelocity(anchor.body,
                                 (curAngle - prevAngle) * kSimRadiansPerDegree * s.invDt);
    }
    for (auto& [key, figure] : current)
        s.previous[key] = std::move(figure);

    applyPhysicsExplosionsToBox2DWorld(world, s.explosions, s.canvas, i, s.base + i,
                                       static_cast<float>(kSimPxPerMetre), s.special);
    world.setInputJournal(nullptr);
    PhysicsWorldInput stepRequest;
    stepRequest.op = PhysicsWorldInput::Step;
    stepRequest.values = {double(s.dt), double(s.subSteps)};
    requests.push_back(stepRequest);
}

// One step with the world on the worker: samples the frames ahead for it, then records the next
// frame it has answered, or one the earlier run answered.
bool PhysicsSimulationRun::State::stepOnWorker(qint64 waitMs)
{
    State& s = *this;
    if (s.repeating) {
        std::map<int, Frame> sampled;
        std::vector<PhysicsWorldInput> requests;
        s.sampleFrame(s.next, sampled, requests);
        const int i = s.next;
        if (s.recordRepeated(sampled, requests)) {
            s.sampledNext = s.next;
            return true;
        }
        // A new world, brought up to this frame with the requests both runs made.
        if (!s.startWorker()) {
            s.startCatchUp(std::move(sampled), std::move(requests));
            return true;
        }
        s.repeating = false;
        for (int k = 0; k < i; ++k)
            s.worker->submit(s.history->inputs[size_t(k)], false);
        s.caughtUpTotal += i;
        s.worker->submit(requests, true);
        s.awaiting.push_back({std::move(sampled), std::move(requests)});
        s.sampledNext = i + 1;
    }
    if (!s.worker && !s.startWorker())
        return true; // the caller's next step steps the world itself
    for (int fed = 0; fed < kSamplesPerStep && s.sampledNext < s.frameCount &&
                      s.sampledNext - s.next < kWorkerLookahead;
         ++fed) {
        AwaitingFrame frame;
        s.sampleFrame(s.sampledNext, frame.samples, frame.requests);
        s.worker->submit(frame.requests, true);
        s.awaiting.push_back(std::move(frame));
        ++s.sampledNext;
    }
    std::optional<PhysicsRunHistory::FrameAnswer> answer = s.worker->takeAnswer(waitMs);
    if (!answer)
        return false;
    AwaitingFrame frame = std::move(s.awaiting.front());
    s.awaiting.pop_front();
    ++s.simulated;
    s.recordFrame(std::move(frame.samples), std::move(frame.requests), *answer);
    if (s.next >= s.frameCount)
        s.worker.reset(); // idle by now: its thread ends here rather than with the run
    return true;
}

void PhysicsSimulationRun::State::recordFrame(std::map<int, Frame> sampled,
                                              std::vector<PhysicsWorldInput> requests,
                                              const PhysicsRunHistory::FrameAnswer& answer)
{
    State& s = *this;
    Director& director = s.director;
    s.history->inputs.push_back(std::move(requests));

    std::map<std::pair<int, int>, PhysicsPose> poses;
    for (size_t k = 0; k < s.figureBodies.size() && k < answer.bodies.size(); ++k) {
        const PhysicsFigureBody& b = s.figureBodies[k];
        if (answer.bodies[k])
            poses[{b.layer, b.figureId}] = *answer.bodies[k];
    }
    static const Frame kNoStartFrame;
    for (int layer : s.layers) {
        Frame& frame = sampled.at(layer);
        const std::vector<std::optional<double>> before = physicsParentAnglesBefore(frame);
        const auto start = s.startFrames.find(layer);
        writeBodyPoses(frame, layer, start != s.startFrames.end() ? start->second : kNoStartFrame,
                       poses);
        followPhysicsParents(frame, before);
        writeRagdollPoses(answer.ragdolls, frame, layer, s.ragdolls);
        Utilities::instance().fixConnectedLocations(frame, layer, false, false);
        if (s.buildRenderItems)
            for (const int id : frame.getFigureIds())
                director.buildRenderItems(frame, layer, id, false);
        s.recorded[layer].push_back(std::move(frame));
    }
    s.history->answers.push_back(answer);
    ++s.next;
}

void runPhysicsSimulation(Director& director, int startFrame, int frameCount,
                          const std::map<int, Frame>& startFrames, const std::vector<int>& layers,
                          const std::vector<PhysicsBodyParams>& bodies,
                          std::map<int, std::vector<Frame>>& recordedFrames, bool buildRenderItems,
                          bool followTimeline, int explosionFrameBase, int currentUiFrame)
{
    recordedFrames.clear();
    PhysicsSimulationRun run(director, startFrame, frameCount, startFrames, layers, bodies,
                             buildRenderItems, followTimeline, explosionFrameBase, currentUiFrame);
    stepPhysicsSimulationToEnd(run);
    recordedFrames = run.takeRecorded();
}

bool stepPhysicsSimulationToEnd(PhysicsSimulationRun& run, const std::function<bool()>& beforeStep,
                                const std::function<void()>& afterStep)
{
    while (!run.done()) {
        if (beforeStep && !beforeStep())
            return false;
        run.stepFrame();
        if (afterStep)
            afterStep();
    }
    return true;
}
