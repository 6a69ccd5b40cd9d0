#ifndef VK_PHYSICS_BONE_DYNAMICS_CACHE_H
#define VK_PHYSICS_BONE_DYNAMICS_CACHE_H

#include "physics/bone_dynamics.h"

#include <QPointF>
#include <QtGlobal>

#include <map>

class Frame;

// What the timeline dynamics ask of the scene: the plain animated frames (without dynamics of
// their own) and the scene wind at a frame.
class BoneDynamicsFrames
{
public:
    virtual ~BoneDynamicsFrames() = default;
    virtual Frame plainFrame(int frame, int layer) const = 0;
    // Pixels per second squared; frames before 0 are asked for by the warm-up.
    virtual QPointF windAccel(int frame, int fps) const = 0;
};

// The simulated particles of one layer's timeline: the state after each frame's step, for every
// frame from 0 to lastFrame.
struct BoneDynamicsLayerEntry
{
    int lastFrame = -1;
    std::map<int, BoneDynamicsParticles> states;
};

// The state of spring-like bone dynamics: the timeline's particles per layer, brought forward one
// step per frame as frames are shown, and the live preview's particles per layer, stepped in real
// time on the frame under the playhead.
class BoneDynamicsCache
{
public:
    using Particle = BoneDynamicsParticle;

    // Simulates the layer up to `frame` and deforms `out` (that frame, as animated) in place;
    // true when the frame has dynamic segments and was deformed.
    bool apply(const BoneDynamicsFrames& scene, Frame& out, int frame, int layer, int fps);
    // Any change of the animation, of a segment's dynamics or of the frame rate.
    void invalidate() { layerEntries.clear(); }
    // A change at one frame: the states from it on are simulated again.
    void invalidateFrom(int frame);

    void stepLive(int layer, Frame& frame, double dt, const QPointF& wind);
    bool deformLive(int layer, Frame& frame) const;
    void clearLive() { liveStates.clear(); }

    // Turns the segments to the stored particles without moving them.
    static void deform(Frame& frame, const BoneDynamicsParticles& particles);
    static void step(Frame& frame, BoneDynamicsParticles& particles, double dt,
                     const QPointF& wind);
    static bool frameHasDynamics(const Frame& frame);

    std::map<int, BoneDynamicsLayerEntry> layerEntries;
    std::map<int, BoneDynamicsParticles> liveStates;

    // The live preview's clock: steps taken since the preroll (the wind's time index), real time
    // not yet simulated, and the last reading of the clock (-1 before the first).
    int liveTick = 0;
    double liveAccumulator = 0.0;
    qint64 liveClockMs = -1;
};

#endif // VK_PHYSICS_BONE_DYNAMICS_CACHE_H
