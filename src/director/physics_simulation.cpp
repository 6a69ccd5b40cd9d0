/*
 * Steps a Box2D world frame by frame and writes the resulting poses into copies of the scene's
 * frames. The timeline is sampled for the whole window first; then the world, its bodies and
 * joints are built once, and one loop moves the animation-driven bodies, applies explosions, steps
 * the world and records. Poses flow one way, from the world into copies of the samples, so a
 * recorded frame never feeds the next step and rounding in it can't pile up. The world works in
 * metres and radians and the frames in pixels and degrees, so values are converted on each
 * crossing.
 */
#include "director/physics_simulation.h"

#include "director/director.h"
#include "director/physics_figure_bodies.h"
#include "geometry/utilities.h"
#include "physics/box2d_world.h"
#include "physics/physics_bodies.h"
#include "physics/physics_explosion.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kSimPxPerMetre = 100.0;
constexpr double kSimDegreesPerRadian = 57.29577951308232;
constexpr double kSimRadiansPerDegree = 0.017453292519943295;

// A NaN or infinity in the pose or velocity keeps the figure out of the world: it gets no body and
// no entry in the poses.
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
        // A figure with locked rotation keeps its sampled angle, unless its start frame pins or
        // welds it to a parent: the joint may then turn it.
        if (!g.physicsLockedRotation || pinned || welded) {
            if (welded || g.segments.size() == 0) {
                g.rotation = pose.angle;
            } else {
                // A figure with segments is turned by moving the segments about its origin, and
                // its rotation field keeps the sampled value. With rotation 0 and a pose of 90
                // degrees, a segment at (10, 0) goes to (0, 10).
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

// Each body's layer must have an entry in startFrames, as the lookups with at() throw otherwise.
// The samples and the recorded frames are both held for the whole window, so memory grows with
// frames times layers.
void runPhysicsSimulation(Director& director, int startFrame, int frameCount,
                          const std::map<int, Frame>& startFrames, const std::vector<int>& layers,
                          const std::vector<PhysicsBodyParams>& bodies,
                          std::map<int, std::vector<Frame>>& recordedFrames, bool buildRenderItems,
                          bool followTimeline, int explosionFrameBase, int currentUiFrame)
{
    recordedFrames.clear();
    for (int layer : layers) {
        std::vector<Frame>& out = recordedFrames[layer];
        out.clear();
        // A negative count cast to size_t would ask for an enormous reserve; with zero or less
        // each layer just gets an empty list.
        if (frameCount > 0)
            out.reserve(size_t(frameCount));
    }
    bool kinematic = false;
    for (const PhysicsBodyParams& p : bodies)
        kinematic |= p.bodyType == 2;

    std::map<int, std::vector<Frame>> sampled;
    for (int layer : layers) {
        std::vector<Frame>& frames = sampled[layer];
        const auto start = startFrames.find(layer);
        for (int i = 0; i < frameCount; ++i) {
            Frame frame =
                director.getFinalFrame(followTimeline ? startFrame + i : startFrame, layer, false);
            // Static and dynamic figures go back to their start pose, so that keys later on the
            // timeline don't move them under the simulation. Kinematic ones keep their sampled
            // motion, which drives their bodies, and figures absent from the start frame stay as
            // sampled.
            if (followTimeline && start != startFrames.end()) {
                for (size_t k = 0; k < frame.figures.size(); ++k) {
                    const Figure& view = std::as_const(frame.figures)[k];
                    if (!view.physicsEnabled || view.physicsBodyType == 2)
                        continue;
                    if (const Figure* origin = start->second.findFigure(view.id))
                        frame.figures[k] = *origin;
                }
            }
            frames.push_back(std::move(frame));
        }
    }

    const QRectF canvas = director.getCanvasRect();
    // 980 px/s² becomes 9.8 m/s².
    Box2DWorld world(director.physicsGravityPxPerSec2() / kSimPxPerMetre);
    const PhysicsBodyId ground = world.createBody(PhysicsBodyDef());
    if (director.physicsCanvasBounds) {
        const double l = canvas.x() / kSimPxPerMetre;
        const double r = (canvas.x() + canvas.width()) / kSimPxPerMetre;
        const double t = canvas.y() / kSimPxPerMetre;
        const double b = (canvas.y() + canvas.height()) / kSimPxPerMetre;
        const PhysicsShapeDef wall;
        // Half sizes and centres in metres: each wall is 4 px thick and lies just outside the
        // canvas, its inner face on the edge. For a canvas 1080 px high from 0, the bottom wall's
        // centre is at 10.82 and its top face at 10.80.
        world.createOffsetBox(ground, wall, (r - l) / 2, 0.02, {(l + r) / 2, b + 0.02}, 0.0);
        world.createOffsetBox(ground, wall, (r - l) / 2, 0.02, {(l + r) / 2, t - 0.02}, 0.0);
        world.createOffsetBox(ground, wall, 0.02, (b - t) / 2, {l - 0.02, (t + b) / 2}, 0.0);
        world.createOffsetBox(ground, wall, 0.02, (b - t) / 2, {r + 0.02, (t + b) / 2}, 0.0);
    }

    std::vector<PhysicsFigureBody> figureBodies;
    std::vector<RagdollFigure> ragdolls;
    for (const PhysicsBodyParams& p : bodies) {
        const Frame& layerStart = startFrames.at(p.layer);
        const Figure figure = layerStart.getFigure(p.figureId);
        if (!finiteParams(p))
            continue;
        // Only a dynamic figure with segments can become a ragdoll. If no ragdoll segments come
        // out of it, it falls through to a single whole body.
        if (p.ragdollAmount > 0.0 && p.bodyType == 1 && figure.segments.size() > 0) {
            RagdollFigure ragdoll = buildRagdollFigure(&director, world, ground, p, figure);
            if (!ragdoll.segments.empty()) {
                ragdolls.push_back(std::move(ragdoll));
                continue;
            }
        }
        if (auto body = buildFigureBody(&director, world, ground, p, figure, layerStart))
            figureBodies.push_back(*body);
    }
    // Joints connect bodies, so this comes after all figures have theirs.
    const std::vector<AttachmentAnchorBody> anchors =
        createAttachmentJoints(world, startFrames, layers, bodies, figureBodies, ragdolls);

    // A rate below 2 counts as 1, which also keeps the division below from meeting zero.
    const int fps = director.fps < 2 ? 1 : director.fps;
    const float dt = 1.0f / static_cast<float>(fps);
    // Ragdolls get finer sub-steps: at 25 fps a 0.04 s frame is cut into 20 parts of 2 ms instead
    // of 12 of about 3.3 ms.
    const int subSteps = ragdolls.empty() ? 12 : 20;
    const double invDt = 1.0 / std::max(static_cast<double>(dt), 0.000001);
    const int base = explosionFrameBase >= 0 ? explosionFrameBase : startFrame;
    // Passed on only when it lies before the base and the timeline stands still, else -1. With
    // base 10, a current frame of 4 gives 4 and one of 12 gives -1.
    const int special =
        currentUiFrame >= 0 && currentUiFrame < base && !followTimeline ? currentUiFrame : -1;

    // The figure one sample earlier, or in the start frame for the first step; velocities come
    // from the difference.
    const auto previousFigure = [&](int layer, int i, int id) {
        return i > 0 ? sampled[layer][size_t(i - 1)].getFigure(id)
                     : startFrames.at(layer).getFigure(id);
    };
    for (int i = 0; i < frameCount; ++i) {
        if (kinematic) {
            for (const PhysicsFigureBody& b : figureBodies) {
                if (b.bodyType != 2 || !world.isValid(b.body) || !sampled.count(b.layer))
                    continue;
                const Figure cur = sampled[b.layer][size_t(i)].getFigure(b.figureId);
                const Figure prev = previousFigure(b.layer, i, b.figureId);
                // The body is placed at the sampled pose and also given the speed of the move,
                // since a transform alone carries no motion to the bodies it touches. At 25 fps, 5
                // px in a frame is 0.05 m / 0.04 s = 1.25 m/s.
                world.setTransform(b.body, cur.location / kSimPxPerMetre,
                                   cur.rotation * kSimRadiansPerDegree);
                world.setLinearVelocity(b.body,
                                        (cur.location - prev.location) / kSimPxPerMetre / dt);
                world.setAngularVelocity(b.body, (cur.rotation - prev.rotation) *
                                                     kSimRadiansPerDegree / dt);
            }
        }
        for (const AttachmentAnchorBody& anchor : anchors) {
            if (!world.isValid(anchor.body) || !sampled.count(anchor.layer))
                continue;
            const Figure cur = sampled[anchor.layer][size_t(i)].getFigure(anchor.figureId);
            const Figure prev = previousFigure(anchor.layer, i, anchor.figureId);
            QPointF curPoint;
            QPointF prevPoint;
            double curAngle = 0.0;
            double prevAngle = 0.0;
            // Without an attachment pose in both samples there is no difference to take, so the
            // anchor isn't updated for this frame.
            if (!figureAttachmentPose(cur, anchor.segmentId, curPoint, curAngle) ||
                !figureAttachmentPose(prev, anchor.segmentId, prevPoint, prevAngle))
                continue;
            world.setTransform(anchor.body, curPoint / kSimPxPerMetre,
                               curAngle * kSimRadiansPerDegree);
            world.setLinearVelocity(anchor.body, (curPoint - prevPoint) / kSimPxPerMetre * invDt);
            world.setAngularVelocity(anchor.body,
                                     (curAngle - prevAngle) * kSimRadiansPerDegree * invDt);
        }
        // Before the step, so that a blast already shows in the frame it falls on.
        applyPhysicsExplosionsToBox2DWorld(world, director.physicsExplosions, canvas, i, base + i,
                                           static_cast<float>(kSimPxPerMetre), special);
        world.step(dt, subSteps);
        // After the step and before the poses are read, so the next step starts from the limited
        // speeds.
        limitRagdollSpeeds(world, ragdolls);

        std::map<std::pair<int, int>, PhysicsPose> poses;
        for (const PhysicsFigureBody& b : figureBodies) {
            if (!world.isValid(b.body))
                continue;
            PhysicsPose pose;
            pose.position = world.position(b.body) * kSimPxPerMetre;
            pose.angle = world.angle(b.body) * kSimDegreesPerRadian;
            pose.velocity = world.linearVelocity(b.body) * kSimPxPerMetre;
            pose.angularVelocity = world.angularVelocity(b.body) * kSimDegreesPerRadian;
            poses[{b.layer, b.figureId}] = pose;
        }
        for (int layer : layers) {
            const Frame& sample = sampled[layer][size_t(i)];
            // Starting from the sample keeps whatever the simulation doesn't touch, such as
            // figures without a body.
            Frame frame = sample;
            const auto start = startFrames.find(layer);
            writeBodyPoses(frame, layer, start != startFrames.end() ? start->second : Frame(),
                           poses);
            // The order matters: parents need their new poses before followers are placed, ragdoll
            // segments are written over that, and connected locations are settled last, before any
            // render items are built from the result.
            followPhysicsParents(frame, sample);
            writeRagdollPoses(world, frame, layer, ragdolls);
            Utilities::instance().fixConnectedLocations(frame, layer, false, false);
            if (buildRenderItems)
                for (const int id : frame.getFigureIds())
                    director.buildRenderItems(frame, layer, id, false);
            recordedFrames[layer].push_back(std::move(frame));
        }
    }
}
