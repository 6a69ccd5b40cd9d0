/*
 * Turns raw input points into a smoothed polyline that grows while the stroke is drawn. With a
 * positive radius, an accepted point rebuilds the output from the cached densified spans, filters
 * it and compares it with the previous result to move stableIndex forward. The caller starts with
 * beginStroke, adds points and collects stable ones in between, then calls endStroke and collects
 * once more.
 */
#include "drawing/smooth_stroke.h"

#include <algorithm>
#include <cmath>

namespace {

// Uniform Catmull-Rom: t = 0 gives p1 and t = 1 gives p2, while p0 and p3 just shape the tangents.
QPointF catmullRom(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                   double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return 0.5 * ((2.0 * p1) + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t2 +
                  (3.0 * p1 - p0 - 3.0 * p2 + p3) * t3);
}

void appendCatmullRom(std::vector<QPointF>& out, const QPointF& p0, const QPointF& p1,
                      const QPointF& p2, const QPointF& p3, int count)
{
    // Both ends are left out because the callers already hold them: count 3 gives t = 0.25, 0.5
    // and 0.75.
    for (int j = 1; j <= count; ++j)
        out.push_back(catmullRom(p0, p1, p2, p3, double(j) / (count + 1)));
}

} // namespace

void SmoothStroke::beginStroke(int radius)
{
    windowRadius = radius;
    clearPoints();
}

void SmoothStroke::clearPoints()
{
    stableIndex = 0;
    emittedIndex = -1;
    input.clear();
    output.clear();
    processedIndex = 0;
    committed.clear();
}

void SmoothStroke::addPoint(const QPointF& point)
{
    if (!input.empty() && input.back().x() == point.x() && input.back().y() == point.y())
        return;
    input.push_back(point);
    generatePoints();
}

void SmoothStroke::generatePoints()
{
    std::vector<QPointF> next;
    if (windowRadius <= 0) {
        next = input;
    } else if (!input.empty()) {
        const int n = int(input.size());
        // committed covers the spans before processedIndex. With five inputs, spans 0 to 2 are
        // settled and span 3 is rebuilt when the next point arrives.
        next = committed;
        for (int i = processedIndex; i + 1 < n; ++i) {
            const QPointF& a = input[size_t(i)];
            const QPointF& b = input[size_t(i + 1)];
            const QPointF& before = i > 0 ? input[size_t(i - 1)] : a;
            const QPointF& after = i + 2 < n ? input[size_t(i + 2)] : b;
            std::vector<QPointF> span{a};
            const int k = std::min(int(std::floor(std::hypot(b.x() - a.x(), b.y() - a.y()))), 8);
            appendCatmullRom(span, before, a, b, after, k);
            next.insert(next.end(), span.begin(), span.end());
            // A span whose far neighbour is known will not change again.
            if (i + 1 < n - 1) {
                committed.insert(committed.end(), span.begin(), span.end());
                processedIndex = i + 1;
            }
        }
        next.push_back(input.back());

        const int r = windowRadius;
        for (int k = 2; k >= 0; --k) {
            const std::vector<QPointF> before = next;
            const int count = int(before.size());
            // emittedIndex counts the ten head points inserted further down, so it runs ahead of
            // the indices here; the margin of 30 absorbs that. A pass reads r points back, so the
            // passes before it must start r sooner: radius 4 and emittedIndex 100 give starts 62,
            // 66 and 70.
            const int from = std::max(1, emittedIndex - k * r - 30);
            for (int i = from; i <= count - 2; ++i) {
                QPointF sum(0, 0);
                for (int j = i - r; j <= i + r; ++j)
                    sum += before[size_t(std::clamp(j, 0, count - 1))];
                next[size_t(i)] = sum / double(2 * r + 1);
            }
        }
        if (next.size() > 2) {
            std::vector<QPointF> head;
            appendCatmullRom(head, next[0], next[0], next[1], next[2], 10);
            const size_t m = next.size();
            std::vector<QPointF> tail;
            appendCatmullRom(tail, next[m - 3], next[m - 2], next[m - 1], next[m - 1], 10);
            next.insert(next.end() - 1, tail.begin(), tail.end());
            next.insert(next.begin() + 1, head.begin(), head.end());
        }
    }

    const int limit = int(std::min(output.size(), next.size()));
    // qFuzzyCompare is relative and fails against zero, hence the added 1.0.
    while (stableIndex + 1 < limit &&
           qFuzzyCompare(output[size_t(stableIndex + 1)].x() + 1.0,
                         next[size_t(stableIndex + 1)].x() + 1.0) &&
           qFuzzyCompare(output[size_t(stableIndex + 1)].y() + 1.0,
                         next[size_t(stableIndex + 1)].y() + 1.0))
        ++stableIndex;
    stableIndex = std::min(stableIndex, std::max(0, int(next.size()) - 1));
    output = std::move(next);
}

void SmoothStroke::getSmoothPoints(std::vector<QPointF>& out)
{
    if (output.empty())
        return;
    const int last = std::min(stableIndex, int(output.size()) - 1);
    for (int i = emittedIndex + 1; i <= last; ++i)
        out.push_back(output[size_t(i)]);
    emittedIndex = std::max(emittedIndex, last);
}

void SmoothStroke::endStroke()
{
    generatePoints();
    // Releases the part that was still provisional; getSmoothPoints must run afterwards to fetch
    // it.
    stableIndex = std::max(0, int(output.size()) - 1);
}
