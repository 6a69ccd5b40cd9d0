#ifndef VK_PHYSICS_PHYSICS_EXPLOSION_H
#define VK_PHYSICS_PHYSICS_EXPLOSION_H

#include "model/metatype_out_of_line.h"

#include <QMetaType>
#include <QPointF>
#include <QRectF>

#include <vector>

// An explosion event that pushes physics bodies away from a point of the canvas at one frame.
struct PhysicsExplosion
{
    int id = 0;
    double x = 0.0; // from the canvas centre in half canvas widths (-1 left edge, 1 right edge)
    double y = 0.0; // from the canvas centre in half canvas heights, positive downwards
    double power = 1.0;
    double radius = 0.35; // full strength, as a fraction of half the larger canvas side
    double cutoff = 0.25; // soft falloff ring beyond the radius, same unit
    int triggerFrame = 0;
    // true: triggerFrame is an absolute, zero-based timeline frame; false: an offset in
    // simulation steps from the start of a simulation.
    bool absoluteTrigger = true;

    QPointF worldPosition(const QRectF& canvas) const;
    double radiusPx(const QRectF& canvas) const;
    double cutoffPx(const QRectF& canvas) const;
    // An absolute explosion fires at its frame, or at the first step when extraFrame names its
    // frame; a relative one fires at its step.
    bool firesAt(int step, int frame, int extraFrame) const;
    int triggerTimelineAbs(int windowStart) const;

    // Numbers under the relative test |a - b| * 1e12 <= min(|a|, |b|): zero equals only zero.
    bool operator==(const PhysicsExplosion& other) const;
    bool operator!=(const PhysicsExplosion& other) const { return !(*this == other); }
};

// One body of the simple runtime engine as an explosion sees it: its velocities are written in
// place; a body without them is left alone. `box` is relative to `position` and may be empty.
struct SimplePhysicsBody
{
    QPointF position;
    QPointF* linearVelocity = nullptr; // pixels per second
    double* angularVelocity = nullptr; // degrees per second
    QRectF box;
};

// Fires the explosions due at this step and frame on the bodies: each within reach is pushed away
// from the blast centre (full strength within the radius, fading over the cutoff ring) and set
// spinning by the push on its nearest box corner. Only velocities change.
void applyPhysicsExplosionsToSimpleBodies(const std::vector<PhysicsExplosion>& explosions,
                                          const QRectF& canvas, int step, int frame,
                                          std::vector<SimplePhysicsBody>& bodies, int extraFrame);

class Box2DWorld;

// Fires the explosions due at this step and frame in the world, converting canvas pixels to
// metres at pixelsPerMetre: each pushes the dynamic shapes within its radius and falloff away
// from its centre with an impulse of power x 40 per metre of the shape's width.
void applyPhysicsExplosionsToBox2DWorld(Box2DWorld& world,
                                        const std::vector<PhysicsExplosion>& explosions,
                                        const QRectF& canvas, int step, int frame,
                                        float pixelsPerMetre, int extraFrame);

VK_DECLARE_METATYPE(PhysicsExplosion)

#endif // VK_PHYSICS_PHYSICS_EXPLOSION_H
