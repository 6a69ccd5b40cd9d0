/*
 * Builds, edits, compares and draws the scene's paint value, a list of colour stops with a type
 * and an angle. Type and angle are the source of truth, and most setters end by deriving the
 * stored direction preset from them again. normalize() gives the stop order that sample() relies
 * on: sorted, within 0..1, with near-coincident stops merged. Code that writes the public fields
 * directly should call it before sampling.
 */
#include "model/gradient.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStopEpsilon = 1e-6;

// The tolerance is absolute, which suits positions in 0..1. It is used wherever stops are merged,
// compared or sampled, so these agree on what one place is.
bool samePlace(double a, double b)
{
    return std::abs(a - b) <= kStopEpsilon;
}

QColor opaqueWhite()
{
    return QColor(255, 255, 255);
}

// Both angles must already lie in [0, 360). Going round the other way covers the seam: 350 against
// 0 differs by 350, so the gap is 10.
double angularGap(double a, double p)
{
    const double d = std::abs(a - p);
    return std::min(d, 360.0 - d);
}

} // namespace

bool GradientStop::operator==(const GradientStop& other) const
{
    return samePlace(position, other.position) && color == other.color;
}

GradientData::GradientData() = default;

GradientData::GradientData(const QColor& c) : stops{GradientStop{0.0, c}}
{}

GradientData GradientData::solid(const QColor& c)
{
    return GradientData(c);
}

// The closing normalize() turns invalid colours white and a stored RadialAlt into Radial, so
// direction 5 ends up as preset 4 here.
GradientData GradientData::twoColor(const QColor& a, const QColor& b, int direction)
{
    GradientData g;
    g.stops = {GradientStop{0.0, a}, GradientStop{1.0, b}};
    g.setDirection(direction);
    g.normalize();
    return g;
}

// fmod keeps the sign of its input, so -90 stays -90 and needs one turn added to become 270.
double GradientData::wrapAngle(double angle)
{
    double a = std::fmod(angle, 360.0);
    if (a < 0.0)
        a += 360.0;
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    if (a >= 360.0)
        a = 0.0;
    return a;
}

int GradientData::nearestLinearDirection(double angle)
{
    const double a = wrapAngle(angle);
    int best = angularGap(a, 0.0) <= angularGap(a, 90.0) ? LeftToRight : TopToBottom;
    double bestGap = best == LeftToRight ? angularGap(a, 0.0) : angularGap(a, 90.0);
    // The strict comparison lets the earlier candidate win a tie: at 225 degrees both 180 and 270
    // are 45 away, and RightToLeft stays.
    if (angularGap(a, 180.0) < bestGap) {
        best = RightToLeft;
        bestGap = angularGap(a, 180.0);
    }
    if (angularGap(a, 270.0) < bestGap)
        best = BottomToTop;
    return best;
}

void GradientData::setDirection(int d)
{
    // Out-of-range values land on the nearest end, so -3 gives TopToBottom and 9 gives RadialAlt.
    directionPreset = std::clamp(d, 0, 5);
    switch (directionPreset) {
    case TopToBottom:
        type = 0;
        angle = 90.0;
        break;
    case BottomToTop:
        type = 0;
        angle = 270.0;
        break;
    case LeftToRight:
        type = 0;
        angle = 0.0;
        break;
    case RightToLeft:
        type = 0;
        angle = 180.0;
        break;
    default:
        type = 1;
        break;
    }
}

int GradientData::direction() const
{
    // RadialAlt is never returned, since type and angle cannot express it; only the stored preset
    // can.
    return type == 1 ? Radial : nearestLinearDirection(angle);
}

void GradientData::normalize()
{
    // An empty list becomes one white stop, so later code can count on a first and a last stop.
    if (stops.empty())
        stops.push_back(GradientStop{0.0, opaqueWhite()});
    for (GradientStop& s : stops) {
        // A NaN position would break the sort; it counts as the start.
        if (!(s.position >= 0.0))
            s.position = 0.0;
        else if (s.position > 1.0)
            s.position = 1.0;
        if (!s.color.isValid())
            s.color = opaqueWhite();
    }
    std::sort(stops.begin(), stops.end(),
              [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
    std::vector<GradientStop> merged;
    merged.reserve(stops.size());
    // Each stop is compared with the last one kept, not with its direct neighbour, so a run of
    // close stops cannot collapse without limit. The kept stop holds its position and takes the
    // later colour: red at 0.5 and blue at 0.5000005 become blue at 0.5.
    for (const GradientStop& s : stops) {
        if (!merged.empty() && samePlace(s.position, merged.back().position))
            merged.back().color = s.color;
        else
            merged.push_back(s);
    }
    stops = std::move(merged);
    angle = wrapAngle(angle);
    type = type > 0 ? 1 : 0;
    // This has to come after the angle and type are cleaned up, because direction() reads both.
    directionPreset = direction();
}

void GradientData::setStops(const std::vector<GradientStop>& newStops)
{
    // Passing the paint's own stops is allowed; the copy is skipped and the list is still
    // normalised.
    if (&newStops != &stops)
        stops = newStops;
    normalize();
}

void GradientData::setType(int t)
{
    type = t > 0 ? 1 : 0;
    directionPreset = direction();
}

void GradientData::setAngle(double a)
{
    angle = wrapAngle(a);
    directionPreset = direction();
}

QColor GradientData::primaryColor() const
{
    return stops.empty() ? opaqueWhite() : stops.front().color;
}

void GradientData::setPrimaryColor(const QColor& c)
{
    if (stops.empty())
        stops.push_back(GradientStop{0.0, c});
    else
        stops.front().color = c;
    normalize();
}

QColor GradientData::secondaryColor() const
{
    if (stops.empty())
        return opaqueWhite();
    return stops.size() >= 2 ? stops.back().color : stops.front().color;
}

void GradientData::setSecondaryColor(const QColor& c)
{
    if (stops.size() >= 2) {
        stops.back().color = c;
    } else {
        // The colour is copied before the list is replaced. Setting a second colour on a solid
        // turns it into a gradient running from 0 to 1, wherever its single stop was.
        const QColor first = primaryColor();
        stops = {GradientStop{0.0, first}, GradientStop{1.0, c}};
    }
    normalize();
}

QColor GradientData::interpolateColor(const QColor& a, const QColor& b, double f)
{
    // f is not limited here, only the result is: an f beyond 0..1 extrapolates and stops at 0 or
    // 255. From 0 to 255 at f 0.5 gives 127.5, stored as 128.
    auto channel = [f](int x, int y) {
        const double v = std::round(x + (y - x) * f); // std::round takes halves away from zero
        return static_cast<int>(std::clamp(v, 0.0, 255.0));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

QColor GradientData::sample(double t) const
{
    if (stops.empty())
        return opaqueWhite();
    if (stops.size() == 1)
        return stops.front().color;
    t = std::clamp(t, 0.0, 1.0);
    const GradientStop& first = stops.front();
    const GradientStop& last = stops.back();
    // Outside the outer stops the end colours continue unchanged, as they do for a padded brush.
    if (t <= first.position || samePlace(t, first.position))
        return first.color;
    if (t >= last.position || samePlace(t, last.position))
        return last.color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const double p = stops[i].position;
        // The first stop at or after t closes the segment. With stops at 0.2 and 0.8, t 0.5 gives
        // (0.5 - 0.2) / 0.6, a blend of one half.
        if (t <= p || samePlace(t, p)) {
            const double prev = stops[i - 1].position;
            // Stops that were not merged can share a place; the later colour is taken instead of
            // dividing by almost zero.
            if (p - prev <= kStopEpsilon)
                return stops[i].color;
            return interpolateColor(stops[i - 1].color, stops[i].color, (t - prev) / (p - prev));
        }
    }
    return last.color;
}

QBrush GradientData::toBrush(const QRectF& r) const
{
    if (stops.empty())
        return QBrush(opaqueWhite());
    if (stops.size() == 1)
        return QBrush(stops.front().color);
    const QPointF centre = r.center();
    if (type == 1) {
        // The radius follows the longer side: a 200 by 100 rectangle gets a radius of 130 around
        // its centre.
        QRadialGradient g(centre, 0.65 * std::max(r.width(), r.height()));
        // QGradient rejects positions outside 0..1, so stops that were never normalised are
        // clamped here instead of being dropped.
        for (const GradientStop& s : stops)
            g.setColorAt(std::clamp(s.position, 0.0, 1.0), s.color);
        return QBrush(g);
    }
    const double theta = wrapAngle(angle) * M_PI / 180.0;
    const QPointF d(std::cos(theta), std::sin(theta));
    // Half the diagonal reaches the corners at any angle. In a 300 by 400 rectangle h is 250, so
    // at 90 degrees the run starts 50 above the top edge and ends 50 below the bottom. Since y
    // grows downwards, 90 degrees runs from top to bottom.
    const double h = 0.5 * std::hypot(r.width(), r.height());
    QLinearGradient g(centre - h * d, centre + h * d);
    for (const GradientStop& s : stops)
        g.setColorAt(std::clamp(s.position, 0.0, 1.0), s.color);
    return QBrush(g);
}

bool GradientData::operator==(const GradientData& other) const
{
    // Written as a negated <= so that a NaN angle counts as different.
    if (type != other.type || !(std::abs(angle - other.angle) <= kStopEpsilon) ||
        stops.size() != other.stops.size())
        return false;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (!(stops[i] == other.stops[i]))
            return false;
    }
    return true;
}

std::uint64_t GradientData::signature() const
{
    // Wrapping unsigned arithmetic throughout.
    std::uint64_t h = std::uint64_t(std::int64_t(type)) * 131u;
    // "Radial Flipped" is known only by the stored preset (the derived direction is "Radial"),
    // and draws otherwise than "Radial" with the same stops.
    const int drawnDirection = directionPreset == RadialAlt ? RadialAlt : direction();
    h = (h + std::uint64_t(std::int64_t(drawnDirection))) * 131u;
    h = (h + std::uint64_t(std::lround(wrapAngle(angle) * 1000.0))) * 131u;
    h += std::uint64_t(stops.size());
    // Multiplying before each addition makes the order of stops count. A stop at 0.5 adds 500000
    // and then its 8-bit ARGB value.
    for (const GradientStop& stop : stops) {
        h = (h * 131u + std::uint64_t(std::lround(stop.position * 1000000.0))) * 131u +
            std::uint64_t(std::uint32_t(stop.color.rgba()));
    }
    return h;
}

void GradientData::setUseGradient(bool on, const QColor& primary, QColor& spare)
{
    // A paint that is already a gradient is left entirely alone, including its first colour.
    if (on && hasGradient())
        return;
    const int oldType = type;
    const double oldAngle = angle;
    GradientData next;
    // The new paint is built aside, so primary may refer to one of this paint's own stop colours,
    // and the end colour is saved in spare before it is overwritten.
    if (on) {
        next = twoColor(primary, spare, direction());
    } else {
        if (hasGradient())
            spare = stops.back().color;
        next = solid(primary);
    }
    *this = next;
    // twoColor() snaps the angle to a preset and solid() resets it to 90, so both values are put
    // back. A paint at 30 degrees would otherwise come back at 0 when switched on.
    setType(oldType);
    setAngle(oldAngle);
}

VK_DEFINE_METATYPE(GradientData)
