/*
 * Turns the explosions due at the current step and frame into Box2D blasts: sizes and centre are
 * worked out in canvas pixels, divided by pixelsPerMetre and handed to the world one explosion at
 * a time.
 */
#include "physics/box2d_world.h"
#include "physics/physics_explosion.h"

void applyPhysicsExplosionsToBox2DWorld(Box2DWorld& world,
                                        const std::vector<PhysicsExplosion>& explosions,
                                        const QRectF& canvas, int step, int frame,
                                        float pixelsPerMetre, int extraFrame)
{
    // Negated comparisons also return on NaN; the scale is a divisor below.
    if (!(pixelsPerMetre > 0.0f) || !(canvas.width() > 0.0) || !(canvas.height() > 0.0) ||
        explosions.empty())
        return;
    for (const PhysicsExplosion& e : explosions) {
        if (!e.firesAt(step, frame, extraFrame))
            continue;
        PhysicsExplosionDef def;
        const QPointF centre = e.worldPosition(canvas) / pixelsPerMetre;
        def.position = QPointF(static_cast<float>(centre.x()), static_cast<float>(centre.y()));
        // At 50 pixels per metre a radius of 200 px becomes 4 m.
        def.radius = static_cast<float>(e.radiusPx(canvas) / pixelsPerMetre);
        def.falloff = static_cast<float>(e.cutoffPx(canvas) / pixelsPerMetre);
        def.impulsePerLength = static_cast<float>(e.power * 40.0);
        world.explode(def);
    }
}
