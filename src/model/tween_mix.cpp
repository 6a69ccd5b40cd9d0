/*
 * Blends two background colours or gradient paints at progress t. Paint mixing gathers the stop
 * positions of both sides, samples each paint there and sends the colours through the same channel
 * mixing as plain colours.
 */
#include "model/tween_mix.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

int mixChannel(int a, int b, double t)
{
    const double value = a + (b - a) * t;
    // clamp lets NaN through, and converting NaN to int is undefined, so the first value is kept.
    if (std::isnan(value))
        return a;
    return static_cast<int>(std::clamp(std::trunc(value), 0.0, 255.0));
}

} // namespace

double shorterTurn(double d, double halfTurn)
{
    // Taking turns off an infinite difference never shrinks it, so the loop below would not end.
    if (!std::isfinite(d))
        return d;
    const double turn = 2.0 * halfTurn;
    // Far-off angles are first brought near, so the loop below runs a turn or two at most.
    if (std::abs(d) > 2.0 * turn)
        d = std::fmod(d, turn);
    // In degrees, 350 becomes -10; 1000 is first cut to 280, then becomes -80.
    while (std::abs(d) > halfTurn)
        d += d < 0.0 ? turn : -turn;
    return d;
}

QColor mixBackgroundColors(const QColor& a, const QColor& b, double t)
{
    return QColor(mixChannel(a.red(), b.red(), t), mixChannel(a.green(), b.green(), t),
                  mixChannel(a.blue(), b.blue(), t), mixChannel(a.alpha(), b.alpha(), t));
}

GradientData mixBackgroundPaints(const GradientData& a, const GradientData& b, double t)
{
    // Keys are whole thousandths, so 0.3331 and 0.3334 share key 333; the set also yields them in
    // ascending order.
    std::set<long> keys;
    for (const GradientData* paint : {&a, &b}) {
        for (const GradientStop& stop : paint->stops) {
            if (std::isfinite(stop.position))
                keys.insert(std::lround(stop.position * 1000.0));
        }
    }
    if (keys.empty())
        return GradientData::solid(mixBackgroundColors(a.primaryColor(), b.primaryColor(), t));

    std::vector<GradientStop> stops;
    stops.reserve(keys.size());
    for (long key : keys) {
        const double position = key / 1000.0;
        stops.push_back(
            GradientStop{position, mixBackgroundColors(a.sample(position), b.sample(position), t)});
    }
    double angle = a.angle;
    if (a.type != 1 && b.type != 1) {
        // From 350 to 10 the difference -340 becomes 20, so halfway gives 360. One correction is
        // enough while the angles differ by less than a turn and a half.
        double d = b.angle - a.angle;
        if (d > 180.0)
            d -= 360.0;
        else if (d < -180.0)
            d += 360.0;
        angle = a.angle + d * t;
    }
    GradientData mixed;
    mixed.type = 0;
    mixed.angle = 90.0;
    mixed.setType(a.type);
    mixed.setAngle(angle);
    mixed.setStops(stops);
    return mixed;
}
