#include "brushes/stroke_geometry.h"

#include "model/segment.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace StrokeGeometry {

namespace {

double halfWidth(const StrokeSample& s)
{
    return std::max(0.0, s.width / 2.0);
}

double length(const QPointF& v)
{
    // Not std::hypot: no overflow to guard against here, and it is much slower.
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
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

// `path.quadTo(c, e)` as the path stores it, a cubic with the control points raised by the
// thirds rule, added with one round of the path's checks instead of two.
void appendQuad(QPainterPath& path, const QPointF& c, const QPointF& e)
{
    const QPointF prev = path.currentPosition();
    // An empty curve adds nothing, as with quadTo.
    if (prev == c && c == e)
        return;
    path.cubicTo(QPointF((prev.x() + 2 * c.x()) / 3, (prev.y() + 2 * c.y()) / 3),
                 QPointF((e.x() + 2 * c.x()) / 3, (e.y() + 2 * c.y()) / 3), e);
}

// The line segments of a round cap of half width `hw`.
int capSegments(double hw)
{
    return std::max(6, int(std::ceil(0.75 * hw)));
}

// Half circle around `centre` from `from` (an offset point) turning towards decreasing screen
// angle, q line segments.
void appendCap(QPainterPath& path, const QPointF& centre, const QPointF& from, double hw)
{
    const QPointF off = from - centre;
    if (hw <= 1e-6 || length(off) <= 1e-6)
        return;
    const int q = capSegments(hw);
    const double alpha = std::atan2(-off.y(), off.x()); // y pointing up
    for (int j = 1; j <= q; ++j) {
        const double a = alpha + j * M_PI / q;
        path.lineTo(centre + hw * QPointF(std::cos(a), -std::sin(a)));
    }
}

} // namespace

void appendCenterlineSamples(const QPainterPath& path, double width, double quality,
                             std::vector<StrokeSample>& samples, bool skipLast)
{
    if (path.isEmpty())
        return;
    const double total = path.length();
    int n = 16;
    if (total > 0.0) {
        const double step = std::max(3.2 - 2.0 * quality, 0.8);
        const double steps = std::ceil(total / step);
        n = steps < 9.0 ? 8 : int(std::min(steps, 196.0));
    }
    const int last = skipLast ? n - 1 : n;
    samples.reserve(samples.size() + std::size_t(last + 1));
    // A straight bone is one line: its points by interpolation, without measuring the path for
    // every one of them.
    const bool line = path.elementCount() == 2 && path.elementAt(1).isLineTo();
    const QPointF from = path.elementAt(0);
    const QPointF to = path.elementAt(path.elementCount() - 1);
    for (int i = 0; i <= last; ++i) {
        const double t = double(i) / n;
        const QPointF p = line ? from + (to - from) * t : path.pointAtPercent(t);
        if (!samples.empty() && length(p - samples.back().point) < 0.001)
            continue;
        samples.push_back({p, width});
    }
}

void smoothSampleWidths(std::vector<StrokeSample>& samples, double strength)
{
    const int n = int(samples.size());
    if (strength <= 0.001 || n < 3)
        return;
    const int r = std::clamp(int(std::round(7.0 * strength + 1.0)), 1, 8);
    const int passes = std::clamp(int(std::round(5.0 * strength + 1.0)), 1, 6);
    std::vector<double> widths(static_cast<std::size_t>(n));
    std::vector<double> next(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        widths[std::size_t(i)] = samples[std::size_t(i)].width;
    // The weight of a neighbour d places away is 1 / (d + 1); the weights of a window are the
    // same in every pass. Both are worked out once, summed in the same order as the widths.
    std::array<double, 9> weightAt{};
    for (int d = 0; d <= r; ++d)
        weightAt[std::size_t(d)] = 1.0 / (d + 1);
    std::vector<double> windowWeight(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double weights = 0.0;
        for (int j = std::max(0, i - r); j <= std::min(n - 1, i + r); ++j)
            weights += weightAt[std::size_t(std::abs(j - i))];
        windowWeight[std::size_t(i)] = weights;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < n; ++i) {
            // Left to right as one window: the neighbours before the sample, then from it on.
            const double* w = widths.data();
            double sum = 0.0;
            for (int j = std::max(0, i - r); j < i; ++j)
                sum += weightAt[std::size_t(i - j)] * w[j];
            const int last = std::min(n - 1, i + r);
            for (int j = i; j <= last; ++j)
                sum += weightAt[std::size_t(j - i)] * w[j];
            next[std::size_t(i)] = sum / windowWeight[std::size_t(i)];
        }
        widths.swap(next);
    }
    int e = std::min(2 * r, n / 4);
    if (e < 3)
        e = 2;
    for (int t = 0; t < e; ++t) {
        const double f = (e - t) * strength / e;
        const std::size_t head = std::size_t(t);
        widths[head] = (1.0 - f) * widths[head] + f * widths[std::size_t(std::min(t + 1, n - 1))];
        const std::size_t tail = std::size_t(n - 1 - t);
        widths[tail] =
            (1.0 - f) * widths[tail] + f * widths[std::size_t(std::max(n - 1 - t, 1) - 1)];
    }
    for (int i = 0; i < n; ++i)
        samples[std::size_t(i)].width = widths[std::size_t(i)];
}

void applySegmentTaperToSamples(std::vector<StrokeSample>& samples, const Segment& segment,
                                bool closed)
{
    const std::size_t n = samples.size();
    if (n < 2)
        return;
    const double u = closed ? double(n) : double(n - 1);
    for (std::size_t i = 0; i < n; ++i)
        samples[i].width *= segmentTaperFactorAt(segment, std::min(1.0, double(i) / u));
}

void applyTaperToSamples(std::vector<StrokeSample>& samples, double minFraction, double fraction)
{
    const int n = int(samples.size());
    if (n < 3)
        return;
    double mean = 0.0;
    for (const StrokeSample& s : samples)
        mean += s.width;
    mean /= n;
    int m = int(std::round(fraction * n));
    if (m < 3)
        m = 2;
    for (int i = 0; i < n; ++i) {
        double factor = 1.0;
        if (i < m || i >= n - m) {
            const double g = i < m ? double(i) / m : double(n - 1 - i) / m;
            factor = minFraction + (1.0 - minFraction) * g * g * (3.0 - 2.0 * g);
        }
        StrokeSample& s = samples[std::size_t(i)];
        s.width = (0.4 * s.width + 0.6 * mean) * factor;
    }
}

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
        // Room for every element up front: a line and a curve (three elements) per joint on
        // each side, the two caps, the ends and the close.
        path.reserve(8 * (n - 2) + capSegments(hw0) + capSegments(halfWidth(samples[n - 1])) + 4);
        const QPointF start = p0 + hw0 * rightNormal(tangents[0]);
        path.moveTo(start);
        appendCap(path, p0, start, hw0);
        for (int k = 1; k <= n - 2; ++k) {
            const QPointF& p = samples[k].point;
            const double hw = halfWidth(samples[k]);
            path.lineTo(p + hw * leftNormal(tangents[k - 1]));
            appendQuad(path, jointPoint(p, hw, tangents[k - 1], tangents[k], true),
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
            appendQuad(path, jointPoint(p, hw, tangents[k - 1], tangents[k], false),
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
        ring.reserve(4 * n + 2);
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
            appendQuad(ring, jointPoint(p, hw, a, b, left), p + hw * nb);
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
