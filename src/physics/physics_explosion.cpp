/*
 * Places explosions on a canvas, decides at which step each one fires, and pushes bodies whose
 * velocities are reached through pointers instead of a physics world. Position, radius and cutoff
 * are stored relative to the canvas; the conversion methods turn them into pixels once firesAt has
 * let an explosion through. Only velocities change while positions stay as they are, so several
 * explosions in one step add up.
 */
#include "physics/physics_explosion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double halfLargerSide(const QRectF& canvas)
{
    return std::max(canvas.height(), canvas.width()) * 0.5;
}

bool relativelyEqual(double a, double b)
{
    // The smaller magnitude sets the margin, so 0 equals only 0, and NaN equals nothing, not even
    // itself.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

QPointF PhysicsExplosion::worldPosition(const QRectF& canvas) const
{
    const double hw = canvas.width() / 2.0;
    const double hh = canvas.height() / 2.0;
    // For x and y, -1 and 1 are the canvas edges and 0 its centre: 0.5 and -1 on an 800 by 600
    // canvas at the origin give (600, 0).
    return QPointF(canvas.x() + hw + x * hw, canvas.y() + hh + y * hh);
}

double PhysicsExplosion::radiusPx(const QRectF& canvas) const
{
    return halfLargerSide(canvas) * radius;
}

double PhysicsExplosion::cutoffPx(const QRectF& canvas) const
{
    return halfLargerSide(canvas) * cutoff;
}

bool PhysicsExplosion::firesAt(int step, int frame, int extraFrame) const
{
    // The extra frame counts at step 0 only, and a negative one matches nothing.
    if (absoluteTrigger)
        return triggerFrame == frame ||
               (step == 0 && extraFrame >= 0 && triggerFrame == extraFrame);
    return triggerFrame == step;
}

int PhysicsExplosion::triggerTimelineAbs(int windowStart) const
{
    if (absoluteTrigger)
        return triggerFrame;
    // Added wide: a start near the top of the range must not wrap the sum negative.
    const long long sum = static_cast<long long>(windowStart) + triggerFrame;
    // A window start of 100 and a trigger of 5 give 105; a sum beyond the int range stays at its
    // limit.
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

bool PhysicsExplosion::operator==(const PhysicsExplosion& other) const
{
    return id == other.id && relativelyEqual(x, other.x) && relativelyEqual(y, other.y) &&
           relativelyEqual(power, other.power) && relativelyEqual(radius, other.radius) &&
           relativelyEqual(cutoff, other.cutoff) && triggerFrame == other.triggerFrame &&
           absoluteTrigger == other.absoluteTrigger;
}

void applyPhysicsExplosionsToSimpleBodies(const std::vector<PhysicsExplosion>& explosions,
                                          const QRectF& canvas, int step, int frame,
                                          std::vector<SimplePhysicsBody>& bodies, int extraFrame)
{
    // The negated comparisons also refuse a canvas whose size is NaN.
    if (!(canvas.width() > 0.0) || !(canvas.height() > 0.0) || explosions.empty() || bodies.empty())
        return;
    // Velocity gained per unit of power at full strength, and the share of it that turns a box.
    constexpr double kPushPerPower = 420.0;
    constexpr double kSpinShare = 0.6;
    for (const PhysicsExplosion& e : explosions) {
        if (!e.firesAt(step, frame, extraFrame))
            continue;
        const QPointF c = e.worldPosition(canvas);
        const double r = e.radiusPx(canvas);
        const double f = e.cutoffPx(canvas);
        const double reach = r + f;
        for (SimplePhysicsBody& body : bodies) {
            if (!body.linearVelocity || !body.angularVelocity)
                continue;
            const bool hasBox = body.box.width() > 0.0 && body.box.height() > 0.0;
            const QPointF q = hasBox ? body.position + body.box.center() : body.position;
            const QPointF d = q - c;
            const double dist = std::hypot(d.x(), d.y());
            if (dist > reach)
                continue;
            // At the very centre there is no direction to normalise, so the push goes along
            // positive x.
            const QPointF n = dist > 0.000001 ? d / dist : QPointF(1.0, 0.0);
            double a = 1.0;
            // Full strength within r, then a linear fade: r 100, f 50 and a distance of 125 give
            // (150 - 125) / 50 = 0.5.
            if (dist > r && f > 0.000001)
                a = std::clamp((reach - dist) / f, 0.0, 1.0);
            const double j = e.power * kPushPerPower * a;
            *body.linearVelocity += j * n;
            if (!hasBox)
                continue;
            const QRectF box = body.box.translated(body.position);
            const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(),
                                        box.bottomLeft()};
            QPointF nearest = corners[0];
            double nearestDist = std::hypot(nearest.x() - c.x(), nearest.y() - c.y());
            for (int i = 1; i < 4; ++i) {
                const double cd = std::hypot(corners[i].x() - c.x(), corners[i].y() - c.y());
                if (cd < nearestDist) {
                    nearest = corners[i];
                    nearestDist = cd;
                }
            }
            // The lever from the centre to the nearest corner is half a diagonal long, so the turn
            // is at most 0.3 of j in size. An explosion in line with that corner and the centre
            // gives none.
            const QPointF k = nearest - q;
            const double diagonal = std::hypot(body.box.width(), body.box.height());
            *body.angularVelocity +=
                kSpinShare * j * (k.x() * n.y() - k.y() * n.x()) / std::max(diagonal, 1.0);
        }
    }
}

VK_DEFINE_METATYPE(PhysicsExplosion)
