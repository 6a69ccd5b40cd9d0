#include "physics/physics_explosion.h"

#include <algorithm>
#include <cmath>

namespace {

double halfLargerSide(const QRectF& canvas)
{
    return std::max(canvas.height(), canvas.width()) * 0.5;
}

bool relativelyEqual(double a, double b)
{
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

QPointF PhysicsExplosion::worldPosition(const QRectF& canvas) const
{
    const double hw = canvas.width() / 2.0;
    const double hh = canvas.height() / 2.0;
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
    if (absoluteTrigger)
        return triggerFrame == frame ||
               (step == 0 && extraFrame >= 0 && triggerFrame == extraFrame);
    return triggerFrame == step;
}

int PhysicsExplosion::triggerTimelineAbs(int windowStart) const
{
    return absoluteTrigger ? triggerFrame : windowStart + triggerFrame;
}

bool PhysicsExplosion::operator==(const PhysicsExplosion& other) const
{
    return id == other.id && relativelyEqual(x, other.x) && relativelyEqual(y, other.y) &&
           relativelyEqual(power, other.power) && relativelyEqual(radius, other.radius) &&
           relativelyEqual(cutoff, other.cutoff) && triggerFrame == other.triggerFrame &&
           absoluteTrigger == other.absoluteTrigger;
}

VK_DEFINE_METATYPE(PhysicsExplosion)
