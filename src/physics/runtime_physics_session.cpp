/*
 * Simulates one box body per figure and answers where a figure is at a frame. sampleForFigure
 * builds or refreshes the figure's body, advances the world if needed and reads the body back.
 * stepWorld moves the whole map at once, so the first figure sampled at a new frame steps for the
 * others too, and later samples of that frame step only by the real time that passed while
 * playing. lastFrame, stepCounter and accumulator hold this progress; resetting them makes the
 * next sample step again.
 */
#include "physics/runtime_physics_session.h"

#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFollowDistance = 0.25; // px a figure must move before its body follows
constexpr double kFollowTurn = 0.05;     // degrees
// Floor for the step length where a displacement is divided by it to get a velocity.
constexpr double kMinDt = 0.000001;
constexpr double kSleepSpeed = 6.0;  // px/s
constexpr double kSleepSpin = 4.0;   // degrees/s
constexpr double kSleepDelay = 0.35; // s of stillness before a body sleeps
constexpr double kDefaultBoxHalf = 20.0;

double clampUnit(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double length(const QPointF& p)
{
    return std::hypot(p.x(), p.y());
}

} // namespace

// A lastFrame of -1 differs from any frame counted from zero, so the next sample takes the
// new-frame branch and steps once. The bodies keep their state; callers that want them gone clear
// the map themselves.
void RuntimePhysicsSession::resetStepBookkeeping()
{
    lastFrame = -1;
    stepCounter = 0;
    accumulator = 0.0;
}

// Setting the current state again changes nothing, so a running simulation is not restarted by it.
// Switching off drops the bodies, and the next run builds them from the figures.
void RuntimePhysicsSession::setEnabled(bool on)
{
    if (enabled == on)
        return;
    enabled = on;
    dirty = true;
    resetStepBookkeeping();
    if (on)
        clock.start();
    else
        bodies.clear();
}

void RuntimePhysicsSession::clear()
{
    bodies.clear();
    dirty = true;
    resetStepBookkeeping();
}

// The bodies stay in the map and go on being stepped until their figure is sampled; the raised
// generation then makes sampleForFigure replace them. The argument is only recorded and does not
// change what is rebuilt.
void RuntimePhysicsSession::markDirty(bool full)
{
    ++dirtyCount;
    lastDirtyDeferred = full;
    ++generation;
    dirty = true;
    resetStepBookkeeping();
}

void RuntimePhysicsSession::setActiveWindow(int start, int end)
{
    if (start == windowStart && end == windowEnd)
        return;
    windowStart = start;
    windowEnd = end;
    resetStepBookkeeping();
}

bool RuntimePhysicsSession::isFrameInWindow(int frame) const
{
    // A negative start, or an end before the start, means that no window is set, so no frame is
    // excluded.
    if (windowStart < 0 || windowEnd < windowStart)
        return true;
    return frame >= windowStart && frame <= windowEnd;
}

// Bounds of (100, 50, 40 x 20) with the location (120, 60) and a padding of 5 give (-20, -10, 40 x
// 20), then (-25, -15, 50 x 30).
QRectF RuntimePhysicsSession::bodyBox(const QRectF& sceneBounds, const QPointF& location,
                                      double padding)
{
    QRectF box = sceneBounds.normalized().translated(-location);
    // The fallback comes before the padding, so an empty figure with a padding of 5 gets a 50 x 50
    // box.
    if (!(box.width() > 0.0) || !(box.height() > 0.0))
        box = QRectF(-kDefaultBoxHalf, -kDefaultBoxHalf, 2 * kDefaultBoxHalf, 2 * kDefaultBoxHalf);
    if (std::abs(padding) > 1e-9)
        box = QRectF(box.x() - padding, box.y() - padding, box.width() + 2 * padding,
                     box.height() + 2 * padding);
    return box;
}

// Copies the figure's pose, starting velocities and material into a new body. The seen pose is
// left unset here; sampleForFigure fills it in before it returns.
RuntimePhysicsBody RuntimePhysicsSession::buildBody(const Figure& figure, const QRectF& box) const
{
    RuntimePhysicsBody b;
    b.position = figure.location;
    b.linearVelocity = figure.physicsLinearVelocity;
    b.angle = figure.rotation;
    b.angularVelocity = figure.physicsAngularVelocity;
    b.box = box;
    // A restitution above 1 would make a body gain speed at each wall, so it is held to 0..1.
    b.restitution = clampUnit(figure.physicsRestitution);
    b.friction = clampUnit(figure.physicsFriction);
    // Negative damping would turn the factor in stepWorld into one above 1 and speed the body up.
    b.linearDamping = std::max(0.0, figure.physicsLinearDamping);
    b.angularDamping = std::max(0.0, figure.physicsAngularDamping);
    b.gravityScale = figure.physicsGravityScale;
    b.bodyType = figure.physicsBodyType;
    b.lockedRotation = figure.physicsLockedRotation;
    b.pinned = figure.physicsPinned;
    b.padding = figure.physicsColliderPadding;
    b.allowSleep = figure.physicsAllowSleep;
    b.asleep = b.allowSleep;
    b.sleepTimer = 0.0;
    b.generation = generation;
    return b;
}

RuntimePhysicsSample RuntimePhysicsSession::sampleForFigure(const RuntimePhysicsContext& context,
                                                            int frame, int layer,
                                                            const Figure& figure,
                                                            const QRectF& canvas, int fps)
{
    if (!enabled || !figure.physicsEnabled)
        return {};
    // Returning here leaves bodies and bookkeeping untouched, so samples outside the window do not
    // advance the simulation.
    if (windowStart >= 0 && windowEnd >= windowStart && (frame < windowStart || frame > windowEnd))
        return {};
    // The integrator cannot run backwards. Going from frame 30 to frame 12 drops the bodies and
    // starts again from the figures' own poses, with frame 12 as the first step.
    if (lastFrame >= 0 && frame < lastFrame) {
        bodies.clear();
        dirty = true;
        resetStepBookkeeping();
    }
    const std::pair<int, int> key{layer, figure.id};
    // A rate below 1 counts as 1, which avoids a division by zero and limits a step to one second.
    const double dt = 1.0 / std::max(fps, 1);

    // The box is measured on a copy, as the figure utilities may cache on what they measure.
    Figure copy;
    copy = figure;
    const QRectF scene = context.sceneBounds
                             ? context.sceneBounds(copy)
                             : Utilities::instance().getBoundingBox(copy, Utilities::Geometry).rect;
    const QRectF box = bodyBox(scene, figure.location, figure.physicsColliderPadding);

    auto found = bodies.find(key);
    // dirty is cleared after the first new-frame step, so figures sampled later are caught by the
    // generation test instead.
    if (dirty || found == bodies.end() || found->second.generation != generation) {
        bodies[key] = buildBody(figure, box);
    } else {
        // Only padding, box and the sleep permission are refreshed on a living body. Type,
        // damping, restitution and the other values stay as buildBody read them until the body is
        // rebuilt.
        RuntimePhysicsBody& b = found->second;
        b.padding = figure.physicsColliderPadding;
        b.box = box;
        b.allowSleep = figure.physicsAllowSleep;
        if (!b.allowSleep) {
            b.asleep = false;
            b.sleepTimer = 0.0;
        }
        const QPointF d = figure.location - b.position;
        const double dist = length(d);
        const double turn = std::abs(figure.rotation - b.angle);
        const bool moved = dist > kFollowDistance || turn > kFollowTurn;
        switch (b.bodyType) {
        case 1: {
            // Re-seat only on a repeated sample of the frame whose figure was moved by hand since
            // the last sample; a body that fell away from its unchanged figure keeps going.
            const bool handMoved = length(figure.location - b.seenLocation) > kFollowDistance ||
                                   std::abs(figure.rotation - b.seenRotation) > kFollowTurn;
            if (moved && handMoved && lastFrame == frame) {
                b.position = figure.location;
                if (!b.lockedRotation)
                    b.angle = figure.rotation;
                b.angularVelocity = 0.0;
                b.asleep = false;
                b.sleepTimer = 0.0;
                b.linearVelocity = QPointF(0.0, 0.0);
                // Sends this sample into the new-frame branch below, so the world steps at once
                // from the new pose.
                lastFrame = -1;
                accumulator = 0.0;
            }
            break;
        }
        case 2:
            // A kinematic body is placed by its figure and not integrated; its velocity is the
            // distance covered over one frame. A move of 10 px at 25 fps gives 10 / 0.04 = 250
            // px/s.
            b.linearVelocity = dist > kFollowDistance ? d / std::max(dt, kMinDt) : QPointF();
            if (b.lockedRotation) {
                b.angularVelocity = 0.0;
                b.position = figure.location;
            } else {
                if (turn > kFollowTurn)
                    b.angularVelocity = (figure.rotation - b.angle) / std::max(dt, kMinDt);
                b.position = figure.location;
                b.angle = figure.rotation;
            }
            break;
        case 0:
            // A static body ignores drift within the follow distances and otherwise jumps to the
            // figure, at rest.
            if (moved) {
                b.position = figure.location;
                if (!b.lockedRotation)
                    b.angle = figure.rotation;
                b.angularVelocity = 0.0;
                b.asleep = false;
                b.sleepTimer = 0.0;
                b.linearVelocity = QPointF(0.0, 0.0);
            }
            break;
        default:
            break;
        }
    }

    const QPointF gravity = context.hasScene ? context.gravity : QPointF(0.0, 980.0);
    if (lastFrame == frame) {
        if (context.hasScene && context.playing && enabled) {
            // The clock is restarted right after it is read, so when several figures are sampled
            // at one frame each stretch of real time is counted once.
            accumulator += clock.elapsed() * 0.001;
            clock.start();
            int steps = 0;
            // The tiny tolerance lets a step run when rounding left the sum just short of dt. With
            // 0.1 s at 25 fps two steps run and 0.02 s waits for the next sample; time beyond the
            // step limit waits too.
            while (accumulator + 1e-12 >= dt && steps < kMaxStepsPerSample) {
                stepWorld(canvas, dt, gravity, &context, frame, false);
                accumulator -= dt;
                ++steps;
            }
        }
    } else {
        // A new frame costs one step of dt, however many frames were skipped: going from 10 to 15
        // steps once. Storing the frame first-hand here is what keeps the other figures of this
        // frame from stepping the world again.
        lastFrame = frame;
        accumulator = 0.0;
        stepWorld(canvas, dt, gravity, &context, frame, true);
        dirty = false;
        clock.start();
    }

    // The body was built or found above, so this lookup adds nothing. The pose is noted after the
    // step for the hand-move test of the next sample.
    RuntimePhysicsBody& b = bodies[key];
    b.seenLocation = figure.location;
    b.seenRotation = figure.rotation;
    RuntimePhysicsSample sample;
    sample.position = b.position;
    sample.angle = b.angle;
    sample.linearVelocity = b.linearVelocity;
    sample.angularVelocity = b.angularVelocity;
    sample.dynamic = b.bodyType == 1;
    return sample;
}

// Advances the dynamic bodies by one dt. Explosions change the velocities before the integration,
// so a push already moves its bodies in the same step.
void RuntimePhysicsSession::stepWorld(const QRectF& canvas, double dt, const QPointF& gravity,
                                      const RuntimePhysicsContext* context, int frame,
                                      bool fireExplosions)
{
    // Explosions need walls to be placed on: an empty canvas switches them off with the walls.
    const bool walls = canvas.width() > 0.0 && canvas.height() > 0.0;
    if (fireExplosions && walls && context && context->hasScene && context->explosions &&
        !context->explosions->empty()) {
        // Holds pointers into the map's bodies, valid because the map is neither grown nor shrunk
        // before the call below ends.
        std::vector<SimplePhysicsBody> simple;
        for (auto& [key, b] : bodies) {
            if (b.bodyType != 1 || b.pinned)
                continue;
            simple.push_back({b.position, &b.linearVelocity, &b.angularVelocity, b.box});
        }
        applyPhysicsExplosionsToSimpleBodies(*context->explosions, canvas, stepCounter, frame,
                                             simple, -1);
    }
    // Counted after the explosions, so the first step after a reset is step 0 for them.
    ++stepCounter;

    for (auto& [key, b] : bodies) {
        if (b.bodyType != 1 || b.pinned || (b.allowSleep && b.asleep))
            continue;
        // Semi-implicit Euler: the velocity first, then the position with the new velocity.
        const double k = std::max(1.0 - b.linearDamping * dt, 0.0);
        // From rest, undamped, under a gravity of 980 and with dt 0.04, the velocity becomes 39.2
        // px/s and the body moves 1.568 px. The damping factor stops at 0, as a negative one would
        // reverse the motion.
        b.linearVelocity = k * (b.linearVelocity + b.gravityScale * dt * gravity);
        b.position += dt * b.linearVelocity;
        if (b.lockedRotation) {
            b.angularVelocity = 0.0;
        } else {
            b.angularVelocity *= std::max(1.0 - b.angularDamping * dt, 0.0);
            b.angle += b.angularVelocity * dt;
        }
        if (walls) {
            bool bounced = false;
            // The walls test the box as measured, without turning it by the body's angle.
            const double left = b.position.x() + b.box.x();
            if (canvas.x() > left) {
                // Puts the box flush with the wall: a left edge 3 px outside moves the body 3 px
                // right. An inward speed of 50 px/s is left from an impact at 100 with a
                // restitution of 0.5.
                b.position.rx() += canvas.x() - left;
                bounced = true;
            } else if (left + b.box.width() > canvas.x() + canvas.width()) {
                b.position.rx() += canvas.x() + canvas.width() - (left + b.box.width());
                bounced = true;
            }
            if (bounced)
                b.linearVelocity.rx() = -b.linearVelocity.x() * b.restitution;
            bool bouncedY = false;
            const double top = b.position.y() + b.box.y();
            if (canvas.y() > top) {
                b.position.ry() += canvas.y() - top;
                bouncedY = true;
            } else if (top + b.box.height() > canvas.y() + canvas.height()) {
                b.position.ry() += canvas.y() + canvas.height() - (top + b.box.height());
                bouncedY = true;
            }
            if (bouncedY)
                b.linearVelocity.ry() = -b.linearVelocity.y() * b.restitution;
            if (bounced || bouncedY) {
                // Wall contact restarts the stillness count before the sleep test below runs.
                b.asleep = false;
                b.sleepTimer = 0.0;
            }
        }
        if (b.allowSleep) {
            // Both speeds must stay low for the whole delay: with dt 0.04 the ninth quiet step in
            // a row reaches 0.36 s and puts the body to sleep, while one faster step starts the
            // count again.
            if (length(b.linearVelocity) <= kSleepSpeed &&
                std::abs(b.angularVelocity) <= kSleepSpin) {
                b.sleepTimer += dt;
                if (b.sleepTimer >= kSleepDelay) {
                    b.asleep = true;
                    b.linearVelocity = QPointF(0.0, 0.0);
                    b.angularVelocity = 0.0;
                }
            } else {
                b.asleep = false;
                b.sleepTimer = 0.0;
            }
        } else {
            b.asleep = false;
            b.sleepTimer = 0.0;
        }
    }
}
