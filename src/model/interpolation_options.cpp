/*
 * Turns an interpolation id and a time into eased progress, and turns the same id into a list of
 * curve points for showing its shape. The two sides are separate descriptions of each preset:
 * easedProgress holds the formulas, while anchorsFor holds mostly hand-set anchors, so a changed
 * formula usually needs its anchors changed too. Only the sampled presets build their points from
 * the formulas, through progressAt. Nothing here keeps state between calls.
 */
#include "model/interpolation_options.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace InterpolationOptions {

namespace {

// Four parabolas that meet at 1, at 4/11, 8/11 and 10/11. At t = 4/11 the first gives 7.5625 *
// 16/121 = 1 and the second 7.5625 * 4/121 + 0.75 = 1. Changing one constant alone opens a jump
// there.
double bounceOut(double t)
{
    constexpr double n = 7.5625;
    if (t < 0.36363636363636365)
        return n * t * t;
    if (t < 0.7272727272727273) {
        const double u = t - 0.5454545454545454;
        return n * u * u + 0.75;
    }
    if (t < 0.9090909090909091) {
        const double u = t - 0.8181818181818182;
        return n * u * u + 0.9375;
    }
    const double u = t - 0.9545454545454546;
    return n * u * u + 0.984375;
}

// Positions are absolute, on a scale where 1000 is the full time (x) and the full progress (y).
// Handles are positions too, not offsets from the anchor.
struct Anchor
{
    QPointF point;
    QPointF inHandle;  // before the anchor; unused on the first
    QPointF outHandle; // after the anchor; unused on the last
};

// One segment from (0, 0) to (1000, 1000 * e), with handles (a, b) and (c, d) given as fractions.
// Handles may lie outside 0 to 1 in y, which is how the Back presets overshoot.
std::vector<Anchor> singleSegment(double a, double b, double c, double d, double e)
{
    std::vector<Anchor> anchors(2);
    anchors[0].point = QPointF(0, 0);
    anchors[0].outHandle = QPointF(1000 * a, 1000 * b);
    anchors[1].point = QPointF(1000, 1000 * e);
    anchors[1].inHandle = QPointF(1000 * c, 1000 * d);
    return anchors;
}

std::vector<Anchor> steppedAnchors()
{
    // Each level ends one unit before the next begins, so the rise from 249 to 250 is nearly
    // upright while x still increases.
    const QPointF points[] = {{0, 0},     {249, 0},   {250, 250}, {499, 250},  {500, 500},
                              {749, 500}, {750, 750}, {999, 750}, {1000, 1000}};
    std::vector<Anchor> anchors;
    for (const QPointF& p : points)
        anchors.push_back(Anchor{p, {}, {}});
    for (std::size_t i = 0; i + 1 < anchors.size(); ++i) {
        const QPointF a = anchors[i].point;
        const QPointF b = anchors[i + 1].point;
        // Handles stay level with their own anchor, which keeps the treads flat: from (0, 0) to
        // (249, 0) they sit at x = 87.15 and 161.85.
        const double dx = 0.35 * (b.x() - a.x());
        anchors[i].outHandle = QPointF(a.x() + dx, a.y());
        anchors[i + 1].inHandle = QPointF(b.x() - dx, b.y());
    }
    return anchors;
}

std::vector<Anchor> telegraphAnchors()
{
    std::vector<Anchor> anchors(3);
    // The middle anchor matches the formula, which reaches 0.08 at t = 0.6.
    anchors[0].point = QPointF(0, 0);
    anchors[1].point = QPointF(600, 80);
    anchors[2].point = QPointF(1000, 1000);
    anchors[0].outHandle = QPointF(200, 0);
    anchors[1].outHandle = QPointF(720, 200);
    anchors[1].inHandle = QPointF(480, 40);
    anchors[2].inHandle = QPointF(880, 1000);
    return anchors;
}

// Anchors at the start, the end, the given break times and every turn of the sampled progress,
// with handles a fraction f of the way along each chord.
std::vector<Anchor> sampledAnchors(int id, int n, double f, const std::vector<double>& breaks)
{
    std::vector<double> times{0.0};
    for (double b : breaks) {
        // The ends are left out because 0 and 1 are added separately.
        if (b > 0.0 && b < 1.0)
            times.push_back(b);
    }
    std::vector<double> samples(n + 1);
    for (int i = 0; i <= n; ++i)
        samples[i] = progressAt(static_cast<double>(i) / n, id);
    for (int i = 1; i <= n - 1; ++i) {
        const double before = samples[i] - samples[i - 1];
        const double after = samples[i + 1] - samples[i];
        // A turn is a change of sign between neighbouring slopes. Differences within 1e-6 count as
        // flat, so rounding noise adds no anchors.
        if (std::abs(before) > 1e-6 && std::abs(after) > 1e-6 && (before > 0) != (after > 0))
            times.push_back(static_cast<double>(i) / n);
    }
    times.push_back(1.0);
    std::sort(times.begin(), times.end());

    std::vector<Anchor> anchors;
    double lastTaken = 0.0;
    for (double t : times) {
        // A break time and a sampled turn may nearly coincide; the times are sorted, so comparing
        // with the last one taken is enough to drop the near-duplicate.
        if (!anchors.empty() && std::abs(t - lastTaken) < 1e-4)
            continue;
        anchors.push_back(Anchor{QPointF(1000 * t, 1000 * progressAt(t, id)), {}, {}});
        lastTaken = t;
    }
    if (anchors.size() < 2) {
        anchors = {Anchor{QPointF(0, 1000 * progressAt(0, id)), {}, {}},
                   Anchor{QPointF(1000, 1000 * progressAt(1, id)), {}, {}}};
    }
    for (std::size_t i = 0; i + 1 < anchors.size(); ++i) {
        const QPointF a = anchors[i].point;
        const QPointF b = anchors[i + 1].point;
        // Both handles lie on the chord between the anchors, so the shape comes from where the
        // anchors are, not from the handles.
        anchors[i].outHandle = a + f * (b - a);
        anchors[i + 1].inHandle = b - f * (b - a);
    }
    return anchors;
}

std::vector<Anchor> anchorsFor(int id)
{
    switch (id) {
    case Hold:
        return singleSegment(0.33, 0, 0.67, 0, 0);
    case EaseIn:
        return singleSegment(1.0 / 3, 0, 2.0 / 3, 1.0 / 3, 1);
    case EaseOut:
        return singleSegment(1.0 / 3, 2.0 / 3, 2.0 / 3, 1, 1);
    case EaseInOut:
        return singleSegment(0.42, 0, 0.58, 1, 1);
    case FastEaseIn:
        return singleSegment(1.0 / 3, 0, 2.0 / 3, 0, 1);
    case FastEaseOut:
        return singleSegment(1.0 / 3, 1, 2.0 / 3, 1, 1);
    case FastEaseInOut:
        return singleSegment(0.65, 0, 0.35, 1, 1);
    case BounceOut:
        return sampledAnchors(id, 96, 0.18,
                              {4.0 / 11, 6.0 / 11, 8.0 / 11, 9.0 / 11, 10.0 / 11, 10.5 / 11});
    case BackOut:
        return singleSegment(0.175, 0.885, 0.32, 1.275, 1);
    case BackIn:
        return singleSegment(0.6, -0.28, 0.735, 0.045, 1);
    case BackInOut:
        return singleSegment(0.68, -0.55, 0.265, 1.55, 1);
    case ElasticOut:
        return sampledAnchors(id, 96, 0.2, {});
    case Stepped:
        return steppedAnchors();
    case Telegraph:
        return telegraphAnchors();
    case Shake:
        return sampledAnchors(id, 120, 0.18, {});
    default: // Linear, Wiggle and anything above
        return singleSegment(0.33, 0.33, 0.67, 0.67, 1);
    }
}

} // namespace

// The labels are returned untranslated. The array is sized by kPresetCount, so a new preset needs
// its label here; a missing one would leave a null entry.
QStringList poseInterpolationLabels()
{
    // Marked for translation in the context the combo boxes translate them in.
    static const char* const kLabels[kPresetCount] = {
        QT_TRANSLATE_NOOP("QObject", "Hold"),
        QT_TRANSLATE_NOOP("QObject", "Linear"),
        QT_TRANSLATE_NOOP("QObject", "Ease In"),
        QT_TRANSLATE_NOOP("QObject", "Ease Out"),
        QT_TRANSLATE_NOOP("QObject", "Ease In and Out"),
        QT_TRANSLATE_NOOP("QObject", "Fast Ease In"),
        QT_TRANSLATE_NOOP("QObject", "Fast Ease Out"),
        QT_TRANSLATE_NOOP("QObject", "Fast Ease In and Out"),
        QT_TRANSLATE_NOOP("QObject", "Bounce Out"),
        QT_TRANSLATE_NOOP("QObject", "Back Out"),
        QT_TRANSLATE_NOOP("QObject", "Back In"),
        QT_TRANSLATE_NOOP("QObject", "Back In and Out"),
        QT_TRANSLATE_NOOP("QObject", "Elastic Out"),
        QT_TRANSLATE_NOOP("QObject", "Stepped"),
        QT_TRANSLATE_NOOP("QObject", "Telegraph"),
        QT_TRANSLATE_NOOP("QObject", "Shake"),
        QT_TRANSLATE_NOOP("QObject", "Wiggle"),
    };
    QStringList labels;
    for (const char* label : kLabels)
        labels << QString::fromLatin1(label);
    return labels;
}

int clampTweenType(int id)
{
    return std::clamp(id, 0, kPresetCount - 1);
}

// Compares ranges, so it depends on the numeric order of the ids; reordering or inserting presets
// changes what is accepted.
bool isMotionPathInterpolationPreset(int id)
{
    return (id >= Hold && id <= BounceOut) || (id >= Stepped && id <= Shake);
}

double progressAt(double t, int id)
{
    // NaN is replaced first because std::clamp would pass it through.
    return easedProgress(std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0), id);
}

// Clamps the id but not t, unlike progressAt. Results can leave 0 to 1: BackOut at t = 0.5 gives
// about 1.088, and BackIn about -0.088.
double easedProgress(double t, int id)
{
    if (std::isnan(t))
        t = 0.0;
    switch (clampTweenType(id)) {
    case Hold:
        return 0.0;
    case Linear:
        return t;
    case EaseIn:
        return t * t;
    case EaseOut:
        return (2.0 - t) * t;
    case EaseInOut:
        // Both halves give 0.5 at t = 0.5, so the curve has no jump in the middle.
        return t < 0.5 ? 2.0 * t * t : (4.0 - 2.0 * t) * t - 1.0;
    case FastEaseIn:
        return t * t * t;
    case FastEaseOut: {
        const double u = t - 1.0;
        return u * u * u + 1.0;
    }
    case FastEaseInOut: {
        if (t < 0.5)
            return 4.0 * t * t * t;
        const double v = 2.0 * t - 2.0;
        return (t - 1.0) * v * v + 1.0;
    }
    case BounceOut:
        return bounceOut(t);
    case BackOut: {
        const double u = t - 1.0;
        return 2.70158 * u * u * u + 1.0 + 1.70158 * u * u;
    }
    case BackIn:
        return 2.70158 * t * t * t - 1.70158 * t * t;
    case BackInOut: {
        if (t < 0.5)
            return ((7.189819 * t - 2.5949095) * (2.0 * t) * (2.0 * t)) * 0.5;
        const double u = 2.0 * t - 2.0;
        return ((3.5949095 * u + 2.5949095) * u * u + 2.0) * 0.5;
    }
    case ElasticOut:
        // The ends are returned exactly: at t = 1 the formula would give about 1.0005.
        if (t == 0.0)
            return 0.0;
        if (t == 1.0)
            return 1.0;
        return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * 2.0943951023931953) + 1.0;
    case Stepped:
        // Progress holds at 0, 0.25, 0.5 and 0.75, reaching 1 only when t does: t = 0.49 gives
        // 0.25.
        return std::floor(4.0 * t) * 0.25;
    case Telegraph: {
        if (t < 0.6) {
            const double u = t / 0.6;
            return 0.08 * u * u;
        }
        // The slow part stops at 0.08, and this smooth rise covers the remaining 0.92.
        const double m = (t - 0.6) / 0.4;
        return (3.0 - 2.0 * m) * m * m * 0.92 + 0.08;
    }
    case Shake: {
        const double wobble =
            0.18 * std::sin(57.3 * t) + 0.1 * std::sin(31.7 * t) + 0.07 * std::sin(83.1 * t);
        // The squared factor fades the wobble to nothing at t = 1, and the clamp stops it from
        // passing either end.
        return std::clamp((1.0 - t) * (1.0 - t) * wobble + t, 0.0, 1.0);
    }
    default: // Wiggle: linear here; its oscillation is added where the frame is resolved
        return t;
    }
}

// With step 3, offset 7 falls back to 6, holding the value between steps; with 9 frames that gives
// t = 6 / 10 = 0.6. Dividing by frames + 1 puts t = 1 just after the last frame. Without frames,
// the midpoint is used.
double stepProgress(int frames, int offset, int id, int step)
{
    if (step >= 2 && offset > 0)
        offset -= offset % step;
    const double t = frames < 1 ? 0.5 : static_cast<double>(offset) / (frames + 1.0);
    return easedProgress(t, id);
}

QList<QPointF> motionPathInterpolationPoints(int id)
{
    if (id < 0)
        id = Hold;
    const std::vector<Anchor> anchors = anchorsFor(id);
    const double firstY = anchors.front().point.y();
    const double lastY = anchors.back().point.y();
    QList<QPointF> points;
    // Three lead-in points, the first anchor, three points for each later anchor and three at the
    // end: 3n + 4, or 10 for two anchors.
    points.reserve(3 * static_cast<int>(anchors.size()) + 4);
    // The level run before 0, and its match after 1000, keep the pattern of point, handle, handle,
    // point unbroken across the whole list.
    points << QPointF(-40, firstY) << QPointF(-20, firstY) << QPointF(-20, firstY);
    points << anchors.front().point;
    for (std::size_t i = 1; i < anchors.size(); ++i)
        points << anchors[i - 1].outHandle << anchors[i].inHandle << anchors[i].point;
    points << QPointF(1020, lastY) << QPointF(1020, lastY) << QPointF(1040, lastY);
    return points;
}

} // namespace InterpolationOptions
