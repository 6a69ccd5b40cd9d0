#include "stopmotion/path_free_draw.h"

#include "drawing/curve_fitting.h"

#include <algorithm>
#include <cmath>

namespace {

// k interior points of the Catmull-Rom piece from p1 to p2 (ends excluded).
void appendCatmullRom(std::vector<QPointF>& out, const QPointF& p0, const QPointF& p1,
                      const QPointF& p2, const QPointF& p3, int k)
{
    for (int j = 1; j <= k; ++j) {
        const double t = double(j) / double(k + 1);
        const double t2 = t * t, t3 = t2 * t;
        out.push_back(p1 + t * (p2 - p0) / 2.0 + t2 * (p0 - 2.5 * p1 + 2.0 * p2 - 0.5 * p3) +
                      t3 * (-0.5 * p0 + 1.5 * p1 - 1.5 * p2 + 0.5 * p3));
    }
}

std::vector<QPointF> catmullRomInterior(const QPointF& p0, const QPointF& p1, const QPointF& p2,
                                        const QPointF& p3, int k)
{
    std::vector<QPointF> out;
    out.reserve(std::size_t(k));
    appendCatmullRom(out, p0, p1, p2, p3, k);
    return out;
}

// A window past which the smoother works on the tail only: the moving averages of one generation
// reach at most max(50 + smooth, 30 + 3 * smooth) points behind the last read point (78 for a
// radius of 16, the largest windowed), so everything further back keeps the values already
// handed on.
constexpr int kWindowBehindRead = 60;

} // namespace

void PathSmoothStroke::begin(int smoothing)
{
    smooth = smoothing;
    outputIndex = 0;
    readIndex = -1;
    inputPoints.clear();
    outputPoints.clear();
    resampledPoints.clear();
    resampledIndex = 0;
}

void PathSmoothStroke::addPoint(const QPointF& p)
{
    if (!inputPoints.empty() && inputPoints.back().x() == p.x() && inputPoints.back().y() == p.y())
        return;
    inputPoints.push_back(p);
    generatePoints();
}

void PathSmoothStroke::generatePoints()
{
    const int n = int(inputPoints.size());
    if (n == 0)
        return;
    const int s = std::max(0, smooth);
    // Far into a stroke only the tail can still change; work on the resampled points from `base`
    // on (indices below it are neither averaged nor compared any more). The three front caps put
    // 30 points before every resampled point but the first.
    const bool windowed = tailOnly && s > 0 && s <= 16 && readIndex - kWindowBehindRead - 30 > 3 &&
                          int(resampledPoints.size()) > readIndex - kWindowBehindRead;
    const int base = windowed ? readIndex - kWindowBehindRead - 30 : 0;

    std::vector<QPointF> work(resampledPoints.begin() + base, resampledPoints.end());
    for (int i = resampledIndex; i <= n - 2; ++i) {
        const QPointF& a = inputPoints[std::size_t(i)];
        const QPointF& b = inputPoints[std::size_t(i + 1)];
        const QPointF& p0 = i == 0 ? a : inputPoints[std::size_t(i - 1)];
        const QPointF& p3 = i + 2 == n ? b : inputPoints[std::size_t(i + 2)];
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        const int k = len < 1.0 ? 0 : std::min(8, int(len));
        std::vector<QPointF> piece;
        piece.reserve(std::size_t(k) + 1);
        piece.push_back(a);
        appendCatmullRom(piece, p0, a, b, p3, k);
        if (i + 2 < n) {
            resampledPoints.insert(resampledPoints.end(), piece.begin(), piece.end());
            resampledIndex = i + 1;
        }
        work.insert(work.end(), piece.begin(), piece.end());
    }
    work.push_back(inputPoints.back());

    // `frontShift` is how far the front caps of earlier passes have moved the working points.
    int frontShift = 0;
    for (int k = 2; k >= 0; --k) {
        if (s == 0 || (!windowed && work.size() < 3))
            continue;
        const int offset = windowed ? base + frontShift : 0;
        const int last = offset + int(work.size()) - 1;
        int start = readIndex - k * s - 30;
        if (start < 2)
            start = 1;
        if (start < last) {
            const float weight = 1.0f / float(2 * s + 1);
            const std::vector<QPointF> before = work;
            const int lastLocal = int(work.size()) - 1;
            for (int j = start; j <= last - 1; ++j) {
                double sx = 0.0, sy = 0.0;
                for (int m = j - s; m <= j + s; ++m) {
                    const int local = std::clamp(m, 0, last) - offset;
                    const QPointF& q = before[std::size_t(std::clamp(local, 0, lastLocal))];
                    sx += q.x();
                    sy += q.y();
                }
                work[std::size_t(j - offset)] = QPointF(sx * double(weight), sy * double(weight));
            }
        }
        if (!windowed) {
            const std::vector<QPointF> head =
                catmullRomInterior(work[0], work[0], work[1], work[2], 10);
            work.insert(work.begin() + 1, head.begin(), head.end());
        }
        frontShift += 10;
        const std::size_t z = work.size();
        const std::vector<QPointF> tail =
            catmullRomInterior(work[z - 3], work[z - 2], work[z - 1], work[z - 1], 10);
        work.insert(work.end() - 1, tail.begin(), tail.end());
    }

    // In the windowed case the working points stand at `base + frontShift` of the whole stroke;
    // the points before them are those already handed on and stay as they are.
    if (!windowed) {
        // QPointF's equality is Qt's fuzzy comparison of points.
        for (int i = outputIndex; i < int(outputPoints.size()) && i < int(work.size()) &&
                                  outputPoints[std::size_t(i)] == work[std::size_t(i)];
             ++i)
            outputIndex = i + 1;
        outputPoints = std::move(work);
        return;
    }
    const int offset = base + frontShift;
    for (int i = outputIndex;
         i < int(outputPoints.size()) && i - offset < int(work.size()) && i >= offset &&
         outputPoints[std::size_t(i)] == work[std::size_t(i - offset)];
         ++i)
        outputIndex = i + 1;
    outputPoints.resize(std::size_t(std::max(offset, 0)), work.front());
    outputPoints.insert(outputPoints.end(), work.begin(), work.end());
}

void PathSmoothStroke::getSmoothPoints(std::vector<QPointF>& out)
{
    if (readIndex < outputIndex) {
        for (int i = readIndex + 1; i <= outputIndex && i < int(outputPoints.size()); ++i)
            out.push_back(outputPoints[std::size_t(i)]);
    }
    readIndex = outputIndex;
}

void PathFreeDraw::leftButtonDown(const QPointF& pos)
{
    samples.clear();
    fittedPoints.clear();
    stroke.begin(int(smoothing));
    addTrackPoint(pos, 1.0);
}

void PathFreeDraw::leftButtonDrag(const QPointF& pos)
{
    addTrackPoint(pos, 1.0);
}

void PathFreeDraw::addTrackPoint(const QPointF& p, double weight)
{
    stroke.addPoint(p);
    std::vector<QPointF> stable;
    stroke.getSmoothPoints(stable);
    for (const QPointF& q : stable)
        addPoint(q, weight);
}

void PathFreeDraw::flushTrackPoint()
{
    stroke.generatePoints();
    stroke.outputIndex = int(stroke.outputPoints.size()) - 1;
    std::vector<QPointF> rest;
    stroke.getSmoothPoints(rest);
    for (const QPointF& q : rest)
        addPoint(q, 1.0);
}

void PathFreeDraw::addPoint(const QPointF& p, double weight)
{
    if (!samples.empty()) {
        const QPointF d = p - samples.back();
        if (d.x() * d.x() + d.y() * d.y() < 4.0 * weight)
            return;
    }
    samples.push_back(p);
}

void PathFreeDraw::leftButtonUp(const QPointF& pos)
{
    (void)pos;
    flushTrackPoint();
    const std::vector<int> corners = detectPathCorners(samples, 0.0, 50.0, 10, 0.5);
    const QList<QPointF> chain = fitPathKnotChain(samples, corners, 5.0);
    if (!chain.isEmpty())
        fittedPoints = chain;
}

void PathFreeDraw::clearPoints()
{
    samples.clear();
    fittedPoints.clear();
}

std::vector<int> detectPathCorners(const std::vector<QPointF>& samples, double minRadius,
                                   double maxRadius, int maxSamples, double angleThreshold)
{
    const int n = int(samples.size());
    std::vector<double> turn(std::size_t(std::max(n, 0)), 0.0);
    const double maxSq = maxRadius * maxRadius;
    auto reach = [&](int i, int dir) {
        int best = -1;
        for (int step = 1; step <= maxSamples; ++step) {
            const int j = i + dir * step;
            if (j < 0 || j >= n)
                break;
            const QPointF d = samples[std::size_t(j)] - samples[std::size_t(i)];
            const double sq = d.x() * d.x() + d.y() * d.y();
            if (sq > maxSq)
                break;
            if (sq > minRadius * minRadius)
                best = j;
        }
        return best;
    };
    for (int i = 1; i + 1 < n; ++i) {
        const int b = reach(i, -1), f = reach(i, 1);
        if (b < 0 || f < 0)
            continue;
        const QPointF u = samples[std::size_t(i)] - samples[std::size_t(b)];
        const QPointF v = samples[std::size_t(f)] - samples[std::size_t(i)];
        const double lu = std::hypot(u.x(), u.y()), lv = std::hypot(v.x(), v.y());
        if (lu <= 0.0 || lv <= 0.0)
            continue;
        const double c = std::clamp((u.x() * v.x() + u.y() * v.y()) / (lu * lv), -1.0, 1.0);
        turn[std::size_t(i)] = std::acos(c);
    }
    std::vector<int> corners;
    for (int i = 1; i + 1 < n; ++i) {
        const double a = turn[std::size_t(i)];
        if (a <= angleThreshold)
            continue;
        // The sharpest sample of its neighbourhood stands for the corner (the first of a tie).
        bool sharpest = true;
        for (int j = std::max(1, i - maxSamples); j <= std::min(n - 2, i + maxSamples); ++j) {
            const double b = turn[std::size_t(j)];
            if (b > a || (b == a && j < i)) {
                sharpest = false;
                break;
            }
        }
        if (sharpest)
            corners.push_back(i);
    }
    return corners;
}

QList<QPointF> fitPathKnotChain(const std::vector<QPointF>& samples,
                                const std::vector<int>& corners, double error)
{
    QList<QPointF> chain;
    const int n = int(samples.size());
    if (n < 2)
        return chain;
    std::vector<int> cuts{0};
    for (int c : corners)
        if (c > cuts.back() && c < n - 1)
            cuts.push_back(c);
    cuts.push_back(n - 1);

    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const std::vector<QPointF> piece(samples.begin() + cuts[k],
                                         samples.begin() + cuts[k + 1] + 1);
        for (const CubicCurve& c : fitBezierCurvesFromPoints(piece, error)) {
            if (chain.isEmpty())
                chain << c.p0 << c.p0 << c.p0;
            // The previous knot's handle after, then the next knot with its handle before; its
            // handle after is its own position until a following segment sets it.
            chain.back() = c.c1;
            chain << c.c2 << c.p3 << c.p3;
        }
    }
    return chain;
}
