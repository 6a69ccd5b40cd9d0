#include "brushes/stroke_geometry.h"

#include "model/segment.h"

#include <algorithm>
#include <cmath>

namespace StrokeGeometry {

namespace {

double halfWidth(const StrokeSample& s)
{
    return std::max(0.0, s.width / 2.0);
}

double length(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

bool nearZero(const QPointF& v)
{
    return std::abs(v.x()) <= 1e-12 && std::abs(v.y()) <= 1e-12;
}

QPointF leftNormal(const QPointF& t)
{
    return QPointF(-t.y(), t.x());
}
QPointF rightNormal(const QPointF& t)
{
    return QPointF(t.y(), -t.x());
}

// One tangent per edge; closed runs get the closing edge as their last.
std::vector<QPointF> edgeTangents(const std::vector<StrokeSample>& samples, bool closed)
{
    const size_t n = samples.size();
    const size_t edges = closed ? n : n - 1;
    std::vector<QPointF> tangents;
    tangents.reserve(edges);
    for (size_t k = 0; k < edges; ++k) {
        const QPointF d = samples[(k + 1) % n].point - samples[k].point;
        const double len = length(d);
        QPointF t = len > 1e-6 ? d / len : QPointF();
        if (nearZero(t))
            t = tangents.empty() ? QPointF(1.0, 0.0) : tangents.back();
        tangents.push_back(t);
    }
    return tangents;
}

// The control point of the rounded joint at a sample on one side (left when `left`): a mitre
// limited to three half widths, or the mean of the two offsets at a reversal.
QPointF jointPoint(const QPointF& p, double hw, const QPointF& a, const QPointF& b, bool left)
{
    const QPointF na = left ? leftNormal(a) : rightNormal(a);
    const QPointF nb = left ? leftNormal(b) : rightNormal(b);
    QPointF v = na + nb;
    const double len = length(v);
    v = len > 1e-6 ? v / len : QPointF();
    if (nearZero(v))
        v = na;
    const double c = v.x() * na.x() + v.y() * na.y();
    if (c > 0.0)
        return p + v * std::min(3.0 * hw, hw / c);
    return ((p + hw * na) + (p + hw * nb)) / 2.0;
}

// Half circle around `centre` from `from` (an offset point) turning towards decreasing screen
// angle, q line segments.
void appendCap(QPainterPath& path, const QPointF& centre, const QPointF& from, double hw)
{
    const QPointF off = from - centre;
    if (hw <= 1e-6 || length(off) <= 1e-6)
        return;
    const int q = std::max(6, int(std::ceil(0.75 * hw)));
    const double alpha = std::atan2(-off.y(), off.x()); // y pointing up
    for (int j = 1; j <= q; ++j) {
        const double a = alpha + j * M_PI / q;
        path.lineTo(centre + hw * QPointF(std::cos(a), -std::sin(a)));
    }
}

} // namespace

bool segmentHasExplicitTaper(const Segment& segment)
{
    return std::abs(segment.taperStart - 1.0) > 1e-9 ||
           std::abs(segment.taperMiddle - 1.0) > 1e-9 || std::abs(segment.taperEnd - 1.0) > 1e-9;
}

double taperQuartic(double s, double m, double e, double t)
{
    const double a = 16.0 * m - 11.0 * s - 5.0 * e;
    const double b = 18.0 * s + 14.0 * e - 32.0 * m;
    const double c = (e - s) - a - b;
    const double t2 = t * t;
    return s + a * t2 + b * t2 * t + c * t2 * t2;
}

double segmentTaperFactorAt(const Segment& segment, double t)
{
    return taperQuartic(segment.taperStart, segment.taperMiddle, segment.taperEnd,
                        std::clamp(t, 0.0, 1.0));
}

QPointF stableOpenEndTangent(const std::vector<StrokeSample>& samples, bool atStart)
{
    const int n = int(samples.size());
    if (n < 2)
        return QPointF();
    const int endIndex = atStart ? 0 : n - 1;
    const int step = atStart ? 1 : -1;
    const double reach = std::max(0.55 * std::max(samples[endIndex].width, 0.0), 6.0);
    double sum = 0.0;
    int k = endIndex;
    while (true) {
        const int next = k + step;
        if (next < 0 || next >= n)
            break;
        sum += length(samples[next].point - samples[k].point);
        k = next;
        if (sum >= reach)
            break;
    }
    const QPointF d = atStart ? samples[k].point - samples[endIndex].point
                              : samples[endIndex].point - samples[k].point;
    const double len = length(d);
    return len > 1e-6 ? d / len : QPointF();
}

void stabilizeShortOpenEndTangents(const std::vector<StrokeSample>& samples,
                                   std::vector<QPointF>& tangents)
{
    const size_t n = samples.size();
    if (n < 3 || tangents.size() != n - 1)
        return;
    const double firstEdge = length(samples[1].point - samples[0].point);
    if (firstEdge < std::max(0.45 * std::max({samples[0].width, samples[1].width, 0.0}), 4.0)) {
        const QPointF t = stableOpenEndTangent(samples, true);
        if (!nearZero(t))
            tangents.front() = t;
    }
    const double lastEdge = length(samples[n - 1].point - samples[n - 2].point);
    if (lastEdge <
        std::max(0.45 * std::max({samples[n - 1].width, samples[n - 2].width, 0.0}), 4.0)) {
        const QPointF t = stableOpenEndTangent(samples, false);
        if (!nearZero(t))
            tangents.back() = t;
    }
}

QPainterPath buildOutlineFromSamples(const std::vector<StrokeSample>& samples, bool closed)
{
    QPainterPath path;
    const int n = int(samples.size());
    if (n < 2)
        return path;
    path.setFillRule(Qt::WindingFill);
    std::vector<QPointF> tangents = edgeTangents(samples, closed);

    if (!closed) {
        stabilizeShortOpenEndTangents(samples, tangents);
        const QPointF& p0 = samples[0].point;
        const double hw0 = halfWidth(samples[0]);
        const QPointF start = p0 + hw0 * rightNormal(tangents[0]);
        path.moveTo(start);
        appendCap(path, p0, start, hw0);
        for (int k = 1; k <= n - 2; ++k) {
            const QPointF& p = samples[k].point;
            const double hw = halfWidth(samples[k]);
            path.lineTo(p + hw * leftNormal(tangents[k - 1]));
            path.quadTo(jointPoint(p, hw, tangents[k - 1], tangents[k], true),
                        p + hw * leftNormal(tangents[k]));
        }
        const QPointF& pl = samples[n - 1].point;
        const double hwl = halfWidth(samples[n - 1]);
        const QPointF endLeft = pl + hwl * leftNormal(tangents.back());
        path.lineTo(endLeft);
        appendCap(path, pl, endLeft, hwl);
        for (int k = n - 2; k >= 1; --k) {
            const QPointF& p = samples[k].point;
            const double hw = halfWidth(samples[k]);
            path.lineTo(p + hw * rightNormal(tangents[k]));
            path.quadTo(jointPoint(p, hw, tangents[k - 1], tangents[k], false),
                        p + hw * rightNormal(tangents[k - 1]));
        }
        path.lineTo(start);
        path.closeSubpath();
        return path;
    }

    // Closed band: the left boundary forwards and the right boundary backwards, as two subpaths
    // of opposite turning, so that the winding rule fills the band between them.
    auto side = [&](bool left) {
        QPainterPath ring;
        for (int k = 0; k < n; ++k) {
            const QPointF& p = samples[k].point;
            const double hw = halfWidth(samples[k]);
            const QPointF& a = tangents[(k + n - 1) % n];
            const QPointF& b = tangents[k];
            const QPointF na = left ? leftNormal(a) : rightNormal(a);
            const QPointF nb = left ? leftNormal(b) : rightNormal(b);
            if (k == 0)
                ring.moveTo(p + hw * na);
            else
                ring.lineTo(p + hw * na);
            ring.quadTo(jointPoint(p, hw, a, b, left), p + hw * nb);
        }
        ring.closeSubpath();
        return ring;
    };
    path.addPath(side(true));
    path.addPath(side(false).toReversed());
    path.setFillRule(Qt::WindingFill);
    return path;
}

} // namespace StrokeGeometry
