/*
 * Collects pointer samples into two parallel lists, positions and pressures, and reworks them into
 * a finished stroke. A press clears the lists and starts the chosen stabilizer; each drag sample
 * passes the live filter, then either the stabilizer or a spacing test, before it is stored; the
 * release flushes the stabilizer and repairs the ends. Very long strokes are thinned along the
 * way, and pressuresSettled records whether the start pressure has had its one repair. Smoothing,
 * simplifying and curve fitting work afterwards on the stored lists. The track points are a
 * separate path with their own smoother and do not touch those lists.
 */
#include "drawing/drawing.h"

#include "drawing/curve_fitting.h"
#include "geometry/point_simplification.h"

#include <algorithm>
#include <cmath>

namespace {

double clampStrokePressure(double pressure)
{
    // Kept above zero so that a light touch never makes the stroke vanish.
    return std::clamp(pressure, 0.05, 1.0);
}

// An edge of almost no length has no direction and counts as no turn. The cosine is clamped
// because rounding can push it just past 1, where acos gives NaN.
double angleBetweenDegrees(const QPointF& a, const QPointF& b)
{
    const double la = norm(a);
    const double lb = norm(b);
    if (la < 1e-6 || lb < 1e-6)
        return 0.0;
    const double c = std::clamp((a.x() * b.x() + a.y() * b.y()) / (la * lb), -1.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}

} // namespace

Drawing::Drawing(QObject* parent) : QObject(parent)
{}

// The copy takes over the samples only and has no QObject parent that would delete it. Stabilizer
// choice, filter state and pressuresSettled are not carried across.
Drawing::Drawing(const Drawing& other)
    : QObject(nullptr), trackPoints(other.trackPoints), points(other.points),
      pressures(other.pressures)
{}

Drawing::~Drawing() = default;

// Takes effect at the next press, since only leftButtonDown starts a stabilizer with these values.
// Strength 50 gives a string radius of 20 for type 1, or a lerp factor of 0.54 otherwise; at 100
// the factor is down to 0.08.
void Drawing::setLiveStabilization(int type, double strength)
{
    // Written as a negation so that NaN also turns stabilization off.
    if (!(strength >= 1.0)) {
        liveStabilizerKind = -1;
        return;
    }
    const double s = std::min(strength, 100.0);
    if (type == 1) {
        stringRadius = 0.4 * s;
        liveStabilizerKind = 1;
    } else {
        lerpFactor = 1.0 - 0.92 * s / 100.0;
        liveStabilizerKind = 0;
    }
}

void Drawing::setRawPointMinDistance(double distance)
{
    // std::clamp would pass NaN through, and every later distance comparison with it would be
    // false.
    rawPointMinDistance = std::isnan(distance) ? 0.0 : std::clamp(distance, 0.0, 64.0);
}

// Needs both the selected kind and a started stabilizer. After a change of kind in mid-stroke this
// returns null, and samples take the unstabilized path until the next press.
IncrementalStabilizer* Drawing::activeStabilizer()
{
    if (liveStabilizerKind == 1 && stringStabilizer.active)
        return &stringStabilizer;
    if (liveStabilizerKind == 0 && lerpStabilizer.active)
        return &lerpStabilizer;
    return nullptr;
}

void Drawing::leftButtonDown(const QPointF& point, double pressure, quint64 timestamp)
{
    trackPoints.clear();
    points.clear();
    pressures.clear();
    pressuresSettled = false;
    liveFilterPrimed = false;
    lastTimestamp = timestamp;

    // The stabilizer that is not selected is reset, so nothing of an earlier stroke stays active
    // in it.
    if (liveStabilizerKind == 1) {
        stringStabilizer.begin(point, pressure, stringRadius);
        lerpStabilizer.reset();
    } else {
        stringStabilizer.reset();
        if (liveStabilizerKind == 0)
            lerpStabilizer.begin(point, pressure, lerpFactor);
        else
            lerpStabilizer.reset();
    }
    lerpStabilizer.direction = QPointF(0, 0);
    lerpStabilizer.catchUpStep = 4.0;

    addRawPoint(point, pressure);
}

// Exponential smoothing whose weight grows with pointer speed. With m = 2, a move of 5 in 0.01 s
// is 500 pixels per second, so a is about 0.53, alpha about 0.44, and the point advances about
// 2.2. Alpha runs from 0.18 up to 0.68, reached at 900 pixels per second.
QPointF Drawing::filterLiveInputPoint(const QPointF& point, double dt)
{
    if (!liveFilterEnabled)
        return point;
    // The press does not prime the filter, so the first drag sample passes through unchanged and
    // becomes the reference.
    if (!liveFilterPrimed) {
        liveFilterPoint = point;
        liveFilterPrimed = true;
        return point;
    }
    const QPointF last = liveFilterPoint;
    const double m = rawPointMinDistance;
    const double d = tdistance(last, point);
    // The reference stays put here, so slow movement adds up over several samples until it exceeds
    // the limit.
    if (d <= 1e-9 || d <= std::max(0.55 * m, 0.0))
        return last;
    if (d > std::max(8.0 * m, 12.0)) {
        // A jump (a lost sample or a new contact) is taken as is, not smeared over many samples.
        liveFilterPoint = point;
        return point;
    }
    // m tracks 2 screen pixels, so v * 2 / m is the pointer speed in screen pixels per second:
    // slow drawing is smoothed hard, fast drawing follows closely.
    const double v = dt > 0.0 ? d / dt : 120.0 * d;
    const double a = (v * 2.0 / std::max(m, 0.01) - 50.0) / 850.0;
    const double alpha = a < 0.0 ? 0.18 : 0.18 + 0.5 * std::min(a, 1.0);
    liveFilterPoint = last + (point - last) * alpha;
    return liveFilterPoint;
}

bool Drawing::shouldKeepRawPoint(const QPointF& q) const
{
    if (points.empty())
        return true;
    const QPointF last = points.back();
    const double m = rawPointMinDistance;
    const QPointF step = q - last;
    if (norm2(step) >= m * m)
        return true;
    // With a single stored point there is no earlier direction to compare with, so a short step is
    // dropped.
    if (points.size() == 1 || norm2(step) < 1e-6)
        return false;
    const QPointF e = last - points[points.size() - 2];
    if (norm2(e) < 1e-6)
        return false;
    // A short step is kept only when it turns (more than about 7.25 degrees): corners survive,
    // jitter along a straight run does not.
    const double c = (e.x() * step.x() + e.y() * step.y()) / (norm(e) * norm(step));
    return c < 0.992;
}

void Drawing::leftButtonDrag(const QPointF& point, double pressure, quint64 timestamp)
{
    double dt = 0.0;
    // Timestamps are in microseconds and 0 means none. A repeated or backward timestamp leaves dt
    // at 0 but still becomes the new reference.
    if (timestamp != 0) {
        if (lastTimestamp != 0 && timestamp > lastTimestamp)
            dt = double(timestamp - lastTimestamp) / 1000000.0;
        lastTimestamp = timestamp;
    }

    const QPointF q = filterLiveInputPoint(point, dt);

    // Pens often report full pressure for the first contact sample; the first real reading
    // replaces it so the stroke does not start with a blob.
    if (!pressuresSettled && !pressures.empty() && pressure < 0.9 && pressures.front() >= 0.98) {
        pressures.front() = clampStrokePressure(pressure);
        stringStabilizer.pressure = std::min(stringStabilizer.pressure, pressures.front());
        lerpStabilizer.pressure = std::min(lerpStabilizer.pressure, pressures.front());
    }

    if (IncrementalStabilizer* stabilizer = activeStabilizer()) {
        std::vector<QPointF> outPoints;
        std::vector<double> outPressures;
        stabilizer->update(q, pressure, dt, outPoints, outPressures);
        for (size_t i = 0; i < outPoints.size(); ++i)
            addRawPoint(outPoints[i], outPressures[i]);
    } else {
        if (!shouldKeepRawPoint(q))
            return;
        addRawPoint(q, pressure);
    }

    // Twenty samples fill the window the start repair looks at; shorter strokes get the repair on
    // release.
    if (!pressuresSettled && pressures.size() >= 20) {
        suppressStartPressureSpike();
        pressuresSettled = true;
    }
    enforceRawPointBudget();
}

void Drawing::leftButtonUp(const QPointF& point, double pressure, bool pressureCleanup,
                           quint64 timestamp)
{
    if (timestamp != 0)
        lastTimestamp = timestamp;

    // Lift-off readings are unreliable: with cleanup the last real pressure stands in.
    double p = clampStrokePressure(pressure);
    // Read before the flush below, which appends more pressures.
    if (pressureCleanup && !pressures.empty())
        p = pressures.back();

    if (IncrementalStabilizer* stabilizer = activeStabilizer()) {
        std::vector<QPointF> outPoints;
        std::vector<double> outPressures;
        stabilizer->flush(point, p, outPoints, outPressures);
        for (size_t i = 0; i < outPoints.size(); ++i)
            addRawPoint(outPoints[i], outPressures[i]);
    }
    // The release position is added unfiltered and without the spacing test, so the stroke reaches
    // the point where the pen lifted.
    if (points.empty() || points.back() != point)
        addRawPoint(point, p);
    enforceRawPointBudget();

    if (!pressuresSettled) {
        suppressStartPressureSpike();
        pressuresSettled = true;
    }

    // The order matters: hooks go first so that the pressure steps work on the ends that remain.
    // The last sample is raised before its neighbour, hence from the neighbour's old value: 0.8,
    // 0.2, 0.05 becomes 0.8, 0.6, 0.12.
    if (pressureCleanup) {
        trimStrokeEndHook(true);
        trimStrokeEndHook(false);
        const size_t n = pressures.size();
        if (n >= 2)
            pressures[n - 1] = std::max(pressures[n - 1], 0.6 * pressures[n - 2]);
        if (n >= 3)
            pressures[n - 2] = std::max(pressures[n - 2], 0.75 * pressures[n - 3]);
        lowerPressureEndRuns();
    }
}

void Drawing::lowerPressureEndRuns()
{
    const int n = int(points.size());
    if (n < 3 || int(pressures.size()) != n)
        return;
    auto segmentLength = [&](int i) { return tdistance(points[size_t(i)], points[size_t(i + 1)]); };

    // A pen that lands or lifts hard leaves a heavy run at the ends; it is lowered to the
    // pressure just past the run.
    int k = 0;
    double sum = 0.0;
    while (k < n - 1) {
        sum += segmentLength(k);
        ++k;
        if (sum >= 16.0 || k >= 8)
            break;
    }
    if (k < n - 1 && pressures[0] > pressures[size_t(k)] + 0.03) {
        for (int i = 0; i < k; ++i)
            pressures[size_t(i)] = std::min(pressures[size_t(i)], pressures[size_t(k)]);
    }

    k = 0;
    sum = 0.0;
    while (k < n - 1) {
        sum += segmentLength(n - 2 - k);
        ++k;
        if (sum >= 16.0 || k >= 8)
            break;
    }
    // j mirrors k from the other end: the sample just before the closing run.
    const int j = n - 1 - k;
    if (j > 0 && pressures[size_t(n - 1)] > pressures[size_t(j)] + 0.03) {
        for (int i = j + 1; i < n; ++i)
            pressures[size_t(i)] = std::min(pressures[size_t(i)], pressures[size_t(j)]);
    }
}

// Compares the first sample with the median of up to 19 that follow. With a median of 0.4, a start
// of 0.6 exceeds 0.54 and counts as a spike; leading samples are then set to 0.4 until one is at
// 0.42 or below.
void Drawing::suppressStartPressureSpike()
{
    const size_t n = pressures.size();
    if (n < 2)
        return;
    const size_t m = std::min<size_t>(n, 20);
    std::vector<double> rest(pressures.begin() + 1, pressures.begin() + long(m));
    const size_t rank = (m - 1) / 2;
    std::nth_element(rest.begin(), rest.begin() + long(rank), rest.end());
    const double med = rest[rank];
    const double c = pressures[0];
    if (!(med > 0.0))
        return;
    // The last test catches full-pressure contacts over a high median: 1.0 against 0.89 passes
    // neither of the first two limits.
    if (c > 1.35 * med || c > med + 0.18 || (c >= 0.98 && c > med + 0.08)) {
        const double b = std::clamp(med, 0.05, 1.0);
        for (size_t i = 0; i < m; ++i) {
            if (pressures[i] <= b + 0.02)
                break;
            pressures[i] = b;
        }
    }
}

// Removes one end point per pass, at most eight, and leaves at least three points. c is the
// outermost segment, b and h the next two inward. If b to c turns 60 degrees and h to b 20, the
// limit is 38 and the point goes; had h to b turned 50, the limit of 68 would keep it as part of a
// curl.
void Drawing::trimStrokeEndHook(bool atStart)
{
    for (int pass = 0; pass < 8; ++pass) {
        const size_t n = points.size();
        if (n < 4 || pressures.size() != n)
            return;
        QPointF c, b, h;
        if (atStart) {
            c = points[1] - points[0];
            b = points[2] - points[1];
            if (n >= 5)
                h = points[3] - points[2];
        } else {
            c = points[n - 1] - points[n - 2];
            b = points[n - 2] - points[n - 3];
            h = points[n - 3] - points[n - 4];
        }
        const double turn = angleBetweenDegrees(b, c);
        double inner = 18.0;
        if (n >= 5 && norm(b) >= 1e-6 && norm(h) >= 1e-6)
            inner = angleBetweenDegrees(h, b) + 18.0;
        const double lc = norm(c);
        // A short tail that turns much harder than the stroke just before it is a hook made by
        // the pen landing or lifting, not a drawn curl.
        if (lc < 0.75 || (lc <= 14.0 && turn >= 35.0 && turn > inner)) {
            if (atStart) {
                points.erase(points.begin());
                pressures.erase(pressures.begin());
            } else {
                points.pop_back();
                pressures.pop_back();
            }
        } else {
            return;
        }
    }
}

void Drawing::updateStraightLineStroke(const QPointF& start, const QPointF& end,
                                       double startPressure, double endPressure)
{
    points.clear();
    pressures.clear();
    // These pressures are given, not measured at touch-down, so the start repair is skipped and
    // the preview shows them as they are.
    pressuresSettled = true;
    addRawPoint(start, startPressure);
    addRawPoint(end, endPressure);
}

void Drawing::clearPoints()
{
    trackPoints.clear();
    points.clear();
    pressures.clear();
    pressuresSettled = false;
}

std::vector<double> Drawing::getLivePreviewPressures() const
{
    if (pressuresSettled || pressures.size() < 2)
        return pressures;
    // Until the start repair has run the preview shows a constant width, so the touch-down
    // spike never flashes on screen.
    const double lowest = *std::min_element(pressures.begin(), pressures.end());
    return std::vector<double>(pressures.size(), lowest);
}

// Appends to both lists together, which keeps them index-aligned; the end repairs give up when the
// sizes differ.
void Drawing::addRawPoint(const QPointF& point, double pressure)
{
    points.push_back(point);
    pressures.push_back(clampStrokePressure(pressure));
}

void Drawing::enforceRawPointBudget()
{
    const size_t n = points.size();
    if (n <= size_t(kRawPointBudget))
        return;
    // The live preview re-meshes the whole stroke on every repaint, so long strokes are thinned
    // to keep it bounded; the last point always survives.
    const size_t step = std::max<size_t>(2, n / size_t(kRawPointBudget));
    const bool withPressures = !pressures.empty();
    std::vector<QPointF> keptPoints;
    std::vector<double> keptPressures;
    keptPoints.reserve(n / step + 2);
    for (size_t i = 0; i < n; i += step) {
        keptPoints.push_back(points[i]);
        if (i < pressures.size())
            keptPressures.push_back(pressures[i]);
    }
    if (keptPoints.back() != points.back()) {
        keptPoints.push_back(points.back());
        if (withPressures)
            keptPressures.push_back(pressures.back());
    }
    points = std::move(keptPoints);
    pressures = std::move(keptPressures);
}

void Drawing::simplifyPoints(double tolerance)
{
    simplifyOpenStrokePoints(points, pressures, tolerance);
}

// Gives the plain fit without merging neighbouring curves; fewer than two points yield no curves.
std::vector<CubicCurve> Drawing::fitBezierCurves(double error) const
{
    return fitBezierCurvesFromPoints(points, error);
}

void Drawing::stabilizePoints(double strength)
{
    if (!(strength > 0.0) || points.size() <= 2)
        return;
    // One pass per full 20 of strength, and at least one: 50 gives two passes.
    const int passes = std::max(1, int(std::floor(strength / 20.0)));
    for (int pass = 0; pass < passes; ++pass) {
        const size_t n = points.size();
        if (pressures.size() != n)
            pressures.assign(n, 1.0);
        // Each pass reads from copies, so a point already smoothed does not feed into its
        // neighbours. The first and last samples never move.
        const std::vector<QPointF> p = points;
        const std::vector<double> w = pressures;
        auto smooth = [n](const auto& v, size_t i) {
            using T = std::decay_t<decltype(v[0])>;
            // Next to the ends the five-point kernel would read outside the list, so a three-point
            // one is used. Further in, a lone 0.8 among values of 0.4 becomes 0.55.
            if (i == 1 || i == n - 2)
                return T(0.25 * v[i - 1] + 0.5 * v[i] + 0.25 * v[i + 1]);
            return T((v[i - 2] + 4.0 * v[i - 1] + 6.0 * v[i] + 4.0 * v[i + 1] + v[i + 2]) / 16.0);
        };
        for (size_t i = 1; i + 1 < n; ++i) {
            points[i] = smooth(p, i);
            pressures[i] = smooth(w, i);
        }
    }
}

void Drawing::stabilizePointsString(double strength)
{
    if (!(strength > 0.0) || points.size() <= 2)
        return;
    // Same scale as the live string mode, so strength 25 means a radius of 10 in both.
    applyStringStabilization(points, pressures, 0.4 * std::min(strength, 100.0));
}

// The smoother may hand back no points or several for one input; all of them take the pressure of
// the current sample.
void Drawing::addTrackPoint(const QPointF& point, double pressure)
{
    smoothStroke.addPoint(point);
    std::vector<QPointF> ready;
    smoothStroke.getSmoothPoints(ready);
    for (const QPointF& p : ready)
        addPoint(p, pressure);
}

void Drawing::flushTrackPoint()
{
    smoothStroke.endStroke();
    std::vector<QPointF> ready;
    smoothStroke.getSmoothPoints(ready);
    for (const QPointF& p : ready)
        addPoint(p, 1.0);
}

// s is not stored; it only scales the spacing limit. At 0.25 the limit is 1 instead of 4, so light
// samples lie closer together.
void Drawing::addPoint(const QPointF& point, double s)
{
    if (trackPoints.empty() || tdistance2(trackPoints.back(), point) >= 4.0 * s)
        trackPoints.push_back(point);
}
