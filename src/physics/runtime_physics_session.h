#ifndef VK_PHYSICS_RUNTIME_PHYSICS_SESSION_H
#define VK_PHYSICS_RUNTIME_PHYSICS_SESSION_H

#include "physics/physics_explosion.h"
#include "seams/clock.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class Figure;

// One figure's box body in the runtime session. Angles are in degrees, like the figure's
// rotation; lengths in canvas pixels with y downwards.
struct RuntimePhysicsBody
{
    QPointF position;
    QPointF linearVelocity; // px/s
    double angle = 0.0;
    double angularVelocity = 0.0; // degrees/s
    QRectF box;                   // relative to position
    double restitution = 0.0;
    double friction = 0.0; // kept with the body; the integrator has no contacts to use it on
    double linearDamping = 0.0;
    double angularDamping = 0.0;
    double gravityScale = 1.0;
    int bodyType = 1; // 0 static, 1 dynamic, 2 kinematic
    bool lockedRotation = false;
    bool pinned = false;
    double padding = 0.0;
    bool allowSleep = false;
    bool asleep = false;
    double sleepTimer = 0.0;
    // The figure's pose at the last sample: a dynamic body is re-seated only when the figure
    // itself was moved, not because the body has fallen away from it.
    QPointF seenLocation;
    double seenRotation = 0.0;
    // The session's re-arm count when the body was built: an older body is built again.
    unsigned generation = 0;
};

// Where one figure is in the runtime session; the zero sample leaves the figure as authored.
struct RuntimePhysicsSample
{
    QPointF position;
    double angle = 0.0;
    QPointF linearVelocity;
    double angularVelocity = 0.0;
    bool dynamic = false;
};

// What the session needs of the scene around it, gathered by the scene controller per request.
struct RuntimePhysicsContext
{
    bool hasScene = false; // false: no scene controller (standard gravity, no explosions, no play)
    QPointF gravity{0.0, 980.0};
    bool playing = false;
    const std::vector<PhysicsExplosion>* explosions = nullptr;
    // The figure's bounding box in scene coordinates; empty function: the geometry box of the
    // shared figure utilities.
    std::function<QRectF(const Figure&)> sceneBounds;
};

// The fallback engine of live physics: a small integrator of one box per physics figure with
// gravity, damping, canvas walls, explosions and a sleep rule (no contacts, joints or ragdolls).
// Its clock is the sequence of frames it is asked about and, while playing, the real time.
class RuntimePhysicsSession
{
public:
    void setEnabled(bool on);
    void clear();
    // The scene changed: the next sample of each figure rebuilds its body from the figure. The
    // world steps at the first sample after it, so `dirty` alone would rebuild only the figure
    // sampled first; the generation reaches the others, whenever they are sampled.
    void markDirty(bool full);
    // Stores the window; the step bookkeeping is reset only when the window actually changes, so
    // asking the same question again (every layer, onion skin and thumbnail does) does not make
    // the next sample step again.
    void setActiveWindow(int start, int end);
    bool isFrameInWindow(int frame) const;

    RuntimePhysicsSample sampleForFigure(const RuntimePhysicsContext& context, int frame, int layer,
                                         const Figure& figure, const QRectF& canvas, int fps);
    void stepWorld(const QRectF& canvas, double dt, const QPointF& gravity,
                   const RuntimePhysicsContext* context, int frame, bool fireExplosions);

    // The box of a body for a figure with this scene bounding box: relative to the figure's
    // location, 40 x 40 around it when empty, grown by the padding on every side.
    static QRectF bodyBox(const QRectF& sceneBounds, const QPointF& location, double padding);

    bool enabled = false;
    bool dirty = true;
    int windowStart = -1;
    int windowEnd = -1;
    int lastFrame = -1;
    int stepCounter = 0;
    double accumulator = 0.0; // seconds not yet simulated while playing
    Stopwatch clock;
    std::map<std::pair<int, int>, RuntimePhysicsBody> bodies; // (layer, figure id)
    unsigned generation = 0;                                  // re-arms; wraps harmlessly
    // Re-arms so far and the argument of the last one, for the debug readout.
    int dirtyCount = 0;
    bool lastDirtyDeferred = false;

    static constexpr int kMaxStepsPerSample = 12;

private:
    void resetStepBookkeeping();
    RuntimePhysicsBody buildBody(const Figure& figure, const QRectF& box) const;
};

#endif // VK_PHYSICS_RUNTIME_PHYSICS_SESSION_H
