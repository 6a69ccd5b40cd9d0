/*
 * Evaluates, bounds and splits cubic spans that carry a pressure curve beside their four points.
 * Points and pressures share the parameter u, so a split cuts both at the same place. The chain
 * splitters check the index, halve one span through splitThickCubic and put both halves back in
 * its place. Two process-wide callables sit beside this geometry: callers ask whether spans are
 * frozen and pass a split on to dependent data, and both questions answer false while nothing is
 * installed.
 */
#include "geometry/stroke_model.h"

#include "model/drawing_stroke.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

// Process-wide, GUI thread only: set when clip editing begins, cleared when it ends.
DrawingStrokeTopologyLock& topologyLock()
{
    static DrawingStrokeTopologyLock lock;
    return lock;
}

DrawingStrokeSplitPropagator& splitPropagator()
{
    static DrawingStrokeSplitPropagator propagator;
    return propagator;
}

template <typename T> T lerp(const T& a, const T& b, double u)
{
    return a + (b - a) * u;
}

double modelBernstein(double a, double b, double c, double d, double u)
{
    // Pressures 0, 1, 1, 0 at u = 0.5 give 0.375 + 0.375 = 0.75: the curve does not reach its
    // inner control values.
    const double v = 1.0 - u;
    return v * v * v * a + 3 * v * v * u * b + 3 * v * u * u * c + u * u * u * d;
}

} // namespace

QString newDrawingStrokeId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void ensureDrawingStrokeId(DrawingStroke& stroke)
{
    // An existing id is kept, so repeated calls do not change a stroke's identity.
    if (stroke.id.isEmpty())
        stroke.id = newDrawingStrokeId();
}

bool drawingStrokeHasId(const DrawingStroke& stroke)
{
    return !stroke.id.isEmpty();
}

void setDrawingStrokeTopologyLock(DrawingStrokeTopologyLock lock)
{
    // The old callable is destroyed before the new one is stored.
    topologyLock() = nullptr;
    topologyLock() = std::move(lock);
}

void setDrawingStrokeSplitPropagator(DrawingStrokeSplitPropagator propagator)
{
    splitPropagator() = nullptr;
    splitPropagator() = std::move(propagator);
}

bool drawingStrokeTopologyFrozen()
{
    const DrawingStrokeTopologyLock& lock = topologyLock();
    // Calling an empty std::function throws, hence the test first.
    return lock ? lock() : false;
}

bool propagateDrawingStrokeSplit(int figureId, int segmentId, int strokeIndex, int contourIndex,
                                 int cubicIndex, double& t)
{
    // A false result means either that no propagator is installed, in which case t is unchanged,
    // or that the propagator itself returned false.
    const DrawingStrokeSplitPropagator& propagator = splitPropagator();
    if (!propagator)
        return false;
    return propagator(figureId, segmentId, strokeIndex, contourIndex, cubicIndex, t);
}

QPointF evalThickCubic(const ThickCubic& c, double u)
{
    const double v = 1.0 - u;
    return v * v * v * c.p0 + 3 * v * v * u * c.cp1 + 3 * v * u * u * c.cp2 + u * u * u * c.p3;
}

double evalThickCubicPressure(const ThickCubic& c, double u)
{
    u = std::clamp(u, 0.0, 1.0);
    const double p = modelBernstein(c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1, u);
    // Negative control pressures can pull the curve below zero: 0, -1, -1, 0 gives -0.75 at u =
    // 0.5, reported as 0.
    return p < 0.0 ? 0.0 : p;
}

double thickCubicMaxPressure(const ThickCubic& c)
{
    // A Bezier curve stays within the range of its control values, so this is an upper bound
    // rather than the exact peak: 0, 1, 1, 0 yields 1 although the curve tops out at 0.75.
    double best = std::max({0.0, c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1});
    for (int k = 0; k <= 8; ++k)
        best = std::max(
            best, modelBernstein(c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1, k / 8.0));
    return best;
}

QPainterPath cubicCenterlinePath(const ThickCubic& c)
{
    QPainterPath path;
    path.moveTo(c.p0);
    path.cubicTo(c.cp1, c.cp2, c.p3);
    return path;
}

double thickCubicHandlePolar(const QPointF& handle, const QPointF& fallback, double& angle,
                             double& length)
{
    length = std::hypot(handle.x(), handle.y());
    // A handle of almost no length has no usable direction, so the angle comes from the fallback
    // while length still reports the handle's own size.
    if (length > 1e-9)
        angle = std::atan2(handle.y(), handle.x());
    else if (std::hypot(fallback.x(), fallback.y()) > 1e-9)
        angle = std::atan2(fallback.y(), fallback.x());
    else
        angle = 0.0;
    return angle;
}

QPointF thickCubicHandleFromPolar(double angle, double length)
{
    return QPointF(std::cos(angle) * length, std::sin(angle) * length);
}

double shortestAngleDelta(double from, double to)
{
    // fmod keeps the sign of its dividend, so a negative remainder is lifted by a full turn before
    // pi is taken off again. From 3 to -3 the remainder is about -2.858, then 3.425, and the
    // result is 0.283, the short way round. An exact half turn comes out as -pi.
    double d = std::fmod(to - from + M_PI, 2.0 * M_PI);
    if (d < 0.0)
        d += 2.0 * M_PI;
    return d - M_PI;
}

void splitThickCubic(const ThickCubic& c, double u, ThickCubic& first, ThickCubic& second)
{
    // Each round interpolates between neighbours of the previous one. Pressures 0, 1, 1, 0 at u =
    // 0.5 become 0.5, 1, 0.5, then 0.75, 0.75, then 0.75, so the halves are 0, 0.5, 0.75, 0.75 and
    // 0.75, 0.75, 0.5, 0.
    const QPointF a1 = lerp(c.p0, c.cp1, u);
    const QPointF a2 = lerp(c.cp1, c.cp2, u);
    const QPointF a3 = lerp(c.cp2, c.p3, u);
    const QPointF b1 = lerp(a1, a2, u);
    const QPointF b2 = lerp(a2, a3, u);
    const QPointF s = lerp(b1, b2, u);
    const double q1 = lerp(c.pressure0, c.pressureCp1, u);
    const double q2 = lerp(c.pressureCp1, c.pressureCp2, u);
    const double q3 = lerp(c.pressureCp2, c.pressure1, u);
    const double r1 = lerp(q1, q2, u);
    const double r2 = lerp(q2, q3, u);
    const double m = lerp(r1, r2, u);
    // Read everything from c first: first or second may alias it.
    const QPointF p0 = c.p0, p3 = c.p3;
    const double pressure0 = c.pressure0, pressure1 = c.pressure1;

    first.p0 = p0;
    first.cp1 = a1;
    first.cp2 = b1;
    first.p3 = s;
    first.pressure0 = pressure0;
    first.pressureCp1 = q1;
    first.pressureCp2 = r1;
    first.pressure1 = m;

    // Both halves receive the same s and m, so they meet without a gap in position or pressure.
    second.p0 = s;
    second.cp1 = b2;
    second.cp2 = a3;
    second.p3 = p3;
    second.pressure0 = m;
    second.pressureCp1 = r2;
    second.pressureCp2 = q3;
    second.pressure1 = pressure1;
}

bool splitThickCubicChainSpanExact(std::vector<ThickCubic>& chain, int index, double u)
{
    if (index < 0 || size_t(index) >= chain.size())
        return false;
    ThickCubic first = chain[size_t(index)];
    // Both halves start as copies of the span, so whatever splitThickCubic does not write keeps
    // the span's value.
    ThickCubic second = first;
    splitThickCubic(chain[size_t(index)], u, first, second);
    first.cornerP0 = first.cornerP3 = false;
    second.cornerP0 = second.cornerP3 = false;
    chain[size_t(index)] = first;
    // Later spans move up by one index, and the insertion may reallocate, so references and
    // iterators into the chain must not be kept across this call.
    chain.insert(chain.begin() + index + 1, second);
    return true;
}

bool splitThickCubicChainSpan(std::vector<ThickCubic>& chain, int index, double& u)
{
    if (index < 0 || size_t(index) >= chain.size())
        return false;
    // Clamping comes after the index check, so a refused call leaves the caller's u alone. A u of
    // 0.05 becomes 0.12, and the caller must use that value for anything that has to match the
    // joint.
    u = std::clamp(u, 0.12, 0.88);
    return splitThickCubicChainSpanExact(chain, index, u);
}
