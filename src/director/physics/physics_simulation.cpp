#include "director/physics/physics_simulation.h"

#include "director/core/director.h"
#include "director/physics/physics_figure_bodies.h"
#include "geometry/utilities.h"
#include "physics/box2d_world.h"
#include "physics/physics_bodies.h"
#include "physics/physics_explosion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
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
        world = std::make_unique<Box2DWorld>(gravity);
        world->setInputJournal(journal);
        figureBodies.clear();
        ragdolls.clear();
        anchors.clear();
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
        anchors =
            createAttachmentJoints(*world, startFrames, layers, bodies, figureBodies, ragdolls);
        world->setInputJournal(nullptr);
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
        world->step(dt, subSteps);
        limitRagdollSpeeds(*world, ragdolls);
        ++simulated;
        PhysicsRunHistory::FrameAnswer answer;
        answer.bodies.reserve(figureBodies.size());
        for (const PhysicsFigureBody& b : figureBodies) {
            if (!world->isValid(b.body)) {
                answer.bodies.emplace_back();
                continue;
            }
            PhysicsPose pose;
            pose.position = world->position(b.body) * kSimPxPerMetre;
            pose.angle = world->angle(b.body) * kSimDegreesPerRadian;
            pose.velocity = world->linearVelocity(b.body) * kSimPxPerMetre;
            pose.angularVelocity = world->angularVelocity(b.body) * kSimDegreesPerRadian;
            answer.bodies.emplace_back(pose);
        }
        answer.ragdolls = captureRagdollPoses(*world, ragdolls);
        return answer;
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
            for (const PhysicsWorldInput& input : history->inputs[size_t(caughtUp)])
                if (input.op != PhysicsWorldInput::Step)
                    world->replayInput(input);
            world->step(dt, subSteps);
            limitRagdollSpeeds(*world, ragdolls);
            ++caughtUp;
            ++caughtUpTotal;
            return false;
        }
        for (const PhysicsWorldInput& input : waitingRequests)
            if (input.op != PhysicsWorldInput::Step)
                world->replayInput(input);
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
    return m->simulated + m->caughtUpTotal;
}

void PhysicsSimulationRun::stepFrame()
{
    State& s = *m;
    if (s.next >= s.frameCount)
        return;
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
    Director& director = s.director;
    Box2DWorld& world = *s.world;

    // This frame's animation under the physics, one copy per layer: it becomes the recorded frame.
    std::map<int, Frame> sampled;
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
    std::vector<PhysicsWorldInput> requests;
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

    if (s.repeating && i < static_cast<int>(s.earlier->inputs.size()) &&
        s.earlier->inputs[size_t(i)] == requests) {
        ++s.reused;
        s.recordFrame(std::move(sampled), std::move(requests), s.earlier->answers[size_t(i)]);
        return;
    }
    if (s.repeating) {
        // The frame is recorded once a new world has been stepped up to it, a frame a call.
        s.startCatchUp(std::move(sampled), std::move(requests));
        if (s.next == 0)
            stepFrame();
        return;
    }
    s.recordFrame(std::move(sampled), std::move(requests), s.stepWorld());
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
    while (!run.done())
        run.stepFrame();
    recordedFrames = run.takeRecorded();
}
