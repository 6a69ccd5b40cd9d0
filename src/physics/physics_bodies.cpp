/*
 * Gives each ragdoll a collision group derived from its layer and figure ids, and caps segment
 * speeds through the world's getters and setters, so that only bodies over a limit are written
 * back.
 */
#include "physics/physics_bodies.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

int ragdollCollisionGroup(int layer, int figureId)
{
    // Wrapping 32-bit products, folded to a magnitude below two thousand million.
    const uint32_t a = static_cast<uint32_t>(layer) * 73856093u;
    const uint32_t b = static_cast<uint32_t>(figureId) * 19349663u;
    const int32_t mixed = static_cast<int32_t>(a ^ b);
    uint32_t h = mixed < 0 ? 0u - static_cast<uint32_t>(mixed) : static_cast<uint32_t>(mixed);
    if (h >= 2000000000u)
        h -= 2000000000u;
    // The complement turns 0 … 1999999999 into -1 … -2000000000, so the group is always negative,
    // the sign that keeps its members from touching: ids 0 and 0 give -1.
    return static_cast<int>(~h);
}

void limitRagdollSpeeds(Box2DWorld& world, const std::vector<RagdollFigure>& ragdolls)
{
    constexpr double kMaxSpeed = 18.0;        // m/s
    constexpr double kMaxAngularSpeed = 24.0; // rad/s
    for (const RagdollFigure& ragdoll : ragdolls) {
        for (const RagdollSegmentBody& segment : ragdoll.segments) {
            if (!world.isValid(segment.body))
                continue;
            const QPointF v = world.linearVelocity(segment.body);
            const double speedSquared = v.x() * v.x() + v.y() * v.y();
            // Scaling both components keeps the direction: (30, 40) is 50 m/s, the factor 0.36,
            // the result (10.8, 14.4).
            if (speedSquared > kMaxSpeed * kMaxSpeed)
                world.setLinearVelocity(segment.body, v * (kMaxSpeed / std::sqrt(speedSquared)));
            const double w = world.angularVelocity(segment.body);
            if (std::abs(w) > kMaxAngularSpeed)
                world.setAngularVelocity(segment.body, std::copysign(kMaxAngularSpeed, w));
        }
    }
}
