#include "drawing/stroke_tween.h"

#include "drawing/curve_fitting.h"
#include "drawing/figure_drawing_strokes.h"
#include "drawing/stroke_builders.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/cubic_arc_length.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_model.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "model/tween_mix.h"
#include "platform/parallel_tasks.h"

#include <QLineF>
#include <QMutex>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace {

constexpr double kLargestCost = std::numeric_limits<double>::max();
// Refits of at least this many strokes are shared out with a few kept threads.
constexpr std::size_t kParallelRefitStrokes = 48;
constexpr std::size_t kRefitHelpers = 3;

double tweenPointDistance(const QPointF& a, const QPointF& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

QPointF tweenLerpPoint(const QPointF& a, const QPointF& b, double t)
{
    return a + (b - a) * t;
}

double tweenLerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// The unit direction of a handle: its own, else the fallback's, else the x axis (as the polar
// form takes angle 0 for a handle and fallback that both vanish).
QPointF tweenHandleDirection(const QPointF& handle, const QPointF& fallback, double& length)
{
    length = std::sqrt(handle.x() * handle.x() + handle.y() * handle.y());
    if (length > 1e-9)
        return handle / length;
    const double f = std::sqrt(fallback.x() * fallback.x() + fallback.y() * fallback.y());
    if (f > 1e-9)
        return fallback / f;
    return QPointF(1.0, 0.0);
}

// The polar blend of two handles: the angle turns the shorter way (a half turn counts as -pi)
// and the length is mixed. The first direction is turned by the blended difference instead of
// going through both absolute angles, which halves the trigonometry of a tween of much ink.
QPointF tweenHandle(const QPointF& handleA, const QPointF& fallbackA, const QPointF& handleB,
                    const QPointF& fallbackB, double t)
{
    if (handleA.x() == handleB.x() && handleA.y() == handleB.y() &&
        (handleA.x() != 0.0 || handleA.y() != 0.0))
        return handleA;
    double lengthA = 0.0;
    double lengthB = 0.0;
    const QPointF ua = tweenHandleDirection(handleA, fallbackA, lengthA);
    const QPointF ub = tweenHandleDirection(handleB, fallbackB, lengthB);
    double delta = std::atan2(ua.x() * ub.y() - ua.y() * ub.x(), ua.x() * ub.x() + ua.y() * ub.y());
    if (delta >= std::numbers::pi)
        delta = -std::numbers::pi;
    const double turn = delta * t;
    const double c = std::cos(turn);
    const double sn = std::sin(turn);
    const double length = tweenLerp(lengthA, lengthB, t);
    return QPointF(ua.x() * c - ua.y() * sn, ua.x() * sn + ua.y() * c) * length;
}

bool strokeFilledSide(const DrawingStroke* stroke)
{
    return stroke && stroke->filled;
}

// Cyclic alignment of two rings of equal size: the shift (and direction) with the smallest sum
// of distances; ties keep the earlier shift and forward before reversed.
std::vector<QPointF> alignClosedRing(const std::vector<QPointF>& ra, const std::vector<QPointF>& rb)
{
    const std::size_t m = ra.size();
    double best = kLargestCost;
    std::size_t bestShift = 0;
    bool reversed = false;
    for (std::size_t s = 0; s < m; ++s) {
        double fwd = 0.0;
        double rev = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            const std::size_t k = (s + i) % m;
            fwd += tweenPointDistance(ra[i], rb[k]);
            rev += tweenPointDistance(ra[i], rb[m - 1 - k]);
        }
        if (fwd < best) {
            bestShift = s;
            reversed = false;
        }
        if (rev < std::min(fwd, best)) {
            bestShift = s;
            reversed = true;
        }
        best = std::min({best, fwd, rev});
    }
    std::vector<QPointF> aligned(m);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t k = (bestShift + i) % m;
        aligned[i] = reversed ? rb[m - 1 - k] : rb[k];
    }
    return aligned;
}

std::vector<ThickCubic> tweenHolePair(const std::vector<ThickCubic>& ha,
                                      const std::vector<ThickCubic>& hb, double t)
{
    const std::vector<ThickCubic>& nearer = t >= 0.5 ? hb : ha;
    if (ha.size() == hb.size()) {
        std::vector<ThickCubic> out;
        out.reserve(ha.size());
        for (std::size_t k = 0; k < ha.size(); ++k)
            out.push_back(tweenThickCubic(ha[k], hb[k], t));
        return out;
    }
    const std::vector<QPointF> pa = sampleClosedCubicChain(ha);
    const std::vector<QPointF> pb = sampleClosedCubicChain(hb);
    if (pa.size() < 3 || pb.size() < 3)
        return nearer;
    int m = static_cast<int>(std::max(pa.size(), pb.size()));
    if (m < 9)
        m = 8;
    m = std::min(m, 64);
    const std::vector<QPointF> ra = resampleClosedPolyline(pa, m);
    const std::vector<QPointF> rb = resampleClosedPolyline(pb, m);
    if (ra.size() <= 2 || rb.size() != ra.size())
        return nearer;
    const std::vector<QPointF> aligned = alignClosedRing(ra, rb);
    std::vector<QPointF> ring(ra.size());
    for (std::size_t i = 0; i < ra.size(); ++i)
        ring[i] = tweenLerpPoint(ra[i], aligned[i], t);
    if (ring.size() <= 2)
        return nearer;
    std::vector<ThickCubic> cubics;
    const std::vector<CubicCurve> curves = fitClosedBezierCurvesFromPoints(ring, 2.0);
    if (curves.empty()) {
        ClosedContourFitOptions options;
        options.fitMode = 0;
        options.fitError = 1.0;
        options.simplifyTolerance = 0.5;
        cubics = drawingStrokeFromClosedPolygonContour(ring, options).curves;
    } else {
        cubics = drawingStrokeFromCurves(curves, {}).curves;
    }
    return cubics.empty() ? nearer : cubics;
}

} // namespace

ThickCubic tweenThickCubic(const ThickCubic& a, const ThickCubic& b, double t)
{
    ThickCubic out;
    out.p0 = tweenLerpPoint(a.p0, b.p0, t);
    out.p3 = tweenLerpPoint(a.p3, b.p3, t);
    out.cp1 = out.p0 + tweenHandle(a.cp1 - a.p0, a.p3 - a.p0, b.cp1 - b.p0, b.p3 - b.p0, t);
    out.cp2 = out.p3 + tweenHandle(a.cp2 - a.p3, a.p0 - a.p3, b.cp2 - b.p3, b.p0 - b.p3, t);
    out.pressure0 = tweenLerp(a.pressure0, b.pressure0, t);
    out.pressureCp1 = tweenLerp(a.pressureCp1, b.pressureCp1, t);
    out.pressureCp2 = tweenLerp(a.pressureCp2, b.pressureCp2, t);
    out.pressure1 = tweenLerp(a.pressure1, b.pressure1, t);
    const ThickCubic& corners = t >= 0.5 ? b : a;
    out.cornerP0 = corners.cornerP0;
    out.cornerP3 = corners.cornerP3;
    return out;
}

ThickCubic reversedThickCubic(const ThickCubic& cubic)
{
    ThickCubic r = cubic;
    std::swap(r.p0, r.p3);
    std::swap(r.cp1, r.cp2);
    std::swap(r.pressure0, r.pressure1);
    std::swap(r.pressureCp1, r.pressureCp2);
    std::swap(r.cornerP0, r.cornerP3);
    return r;
}

std::vector<ThickCubic> reversedCubicChain(const std::vector<ThickCubic>& chain)
{
    std::vector<ThickCubic> out;
    out.reserve(chain.size());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        out.push_back(reversedThickCubic(*it));
    return out;
}

GradientData tweenDrawingStrokeFillPaint(const GradientData& a, const GradientData& b, double t)
{
    if (a == b)
        return a;
    if (!a.hasGradient() && !b.hasGradient())
        return GradientData::solid(mixBackgroundColors(a.primaryColor(), b.primaryColor(), t));
    return mixBackgroundPaints(a, b, t);
}

void copyDrawingStrokeFill(DrawingStroke& out, const DrawingStroke& source)
{
    setDrawingStrokeFilled(out, true);
    if (source.closed)
        setDrawingStrokeClosed(out, true);
    if (source.fillLink.linked) {
        applyDrawingStrokeFillPaintLink(out, source.fillLink.swatchId, source.fillGradient);
    } else {
        out.fillGradient = source.fillGradient;
        out.hasFillGradient = source.hasFillGradient;
    }
    if (source.hasFillTexture)
        setDrawingStrokeFillTexture(out, source.fillTexture);
    if (source.hasFillPaintMode)
        setDrawingStrokeFillPaintMode(out, source.fillPaintMode);
    out.holeContours = source.holeContours;
}

void tweenDrawingStrokeFill(DrawingStroke& out, const DrawingStroke* start,
                            const DrawingStroke* end, const GradientData& startFallback,
                            const GradientData& endFallback, double t)
{
    const bool k = strokeFilledSide(start);
    const bool l = strokeFilledSide(end);
    const bool endNearer = t >= 0.5;
    if ((!k && !l) || (k != l && (k ? endNearer : !endNearer))) {
        // An unfilled in-between is still a ring where its key is: it takes the closed flag of
        // the nearer key (or of its one stroke), as a filled one does, or an outline ring would
        // open up over the whole span.
        const DrawingStroke* nearer =
            start && end ? (endNearer ? end : start) : (start ? start : end);
        if (nearer && nearer->closed)
            setDrawingStrokeClosed(out, true);
        return;
    }
    setDrawingStrokeFilled(out, true);
    if (start && end && (start->closed || end->closed)) {
        setDrawingStrokeClosed(out, endNearer ? end->closed : start->closed);
    } else if ((k && start->closed) || (l && end->closed)) {
        setDrawingStrokeClosed(out, true);
    }
    if (k != l) {
        copyDrawingStrokeFill(out, k ? *start : *end);
        return;
    }
    // Each side's fill as the canvas shows it: a filled stroke without a fill of its own takes
    // its figure's. When neither side has one, the in-between takes the tweened figure's too.
    const auto ownFill = [](const DrawingStroke& s) {
        return s.fillLink.linked || s.hasFillGradient;
    };
    if (ownFill(*start) || ownFill(*end)) {
        setDrawingStrokeFillGradient(
            out,
            tweenDrawingStrokeFillPaint(drawingStrokeResolvedFillGradient(*start, startFallback),
                                        drawingStrokeResolvedFillGradient(*end, endFallback), t));
    }
    out.holeContours = tweenHoleContours(start->holeContours, end->holeContours, t);
    if (start->hasFillTexture || end->hasFillTexture) {
        const FillTextureSettings ta =
            start->hasFillTexture ? start->fillTexture : FillTextureSettings();
        const FillTextureSettings tb =
            end->hasFillTexture ? end->fillTexture : FillTextureSettings();
        setDrawingStrokeFillTexture(out, endNearer ? tb : ta);
    }
    if (start->hasFillPaintMode || end->hasFillPaintMode) {
        const int ma = start->hasFillPaintMode ? start->fillPaintMode : 0;
        const int mb = end->hasFillPaintMode ? end->fillPaintMode : 0;
        setDrawingStrokeFillPaintMode(out, endNearer ? mb : ma);
    }
}

std::vector<std::vector<ThickCubic>>
tweenHoleContours(const std::vector<std::vector<ThickCubic>>& ha,
                  const std::vector<std::vector<ThickCubic>>& hb, double t)
{
    if (ha.empty())
        return !hb.empty() && t >= 0.5 ? hb : std::vector<std::vector<ThickCubic>>{};
    if (hb.empty())
        return t < 0.5 ? ha : std::vector<std::vector<ThickCubic>>{};

    std::vector<HoleTweenProfile> pa;
    std::vector<HoleTweenProfile> pb;
    for (std::size_t i = 0; i < ha.size(); ++i)
        pa.push_back(holeContourTweenProfile(ha[i], static_cast<int>(i)));
    for (std::size_t j = 0; j < hb.size(); ++j)
        pb.push_back(holeContourTweenProfile(hb[j], static_cast<int>(j)));

    struct HoleCandidate
    {
        double cost;
        int a;
        int b;
    };
    std::vector<HoleCandidate> candidates;
    candidates.reserve(pa.size() * pb.size());
    for (const HoleTweenProfile& a : pa) {
        for (const HoleTweenProfile& b : pb) {
            double cost = kLargestCost;
            if (a.perimeter > 0.0 && b.perimeter > 0.0) {
                cost = 0.35 * std::abs(a.perimeter - b.perimeter) +
                       tweenPointDistance(a.centroid, b.centroid) +
                       4.0 * std::abs(a.index - b.index);
            }
            // Two centroids that overflowed give no cost at all: such a pair never matches, and
            // left in it would break the ordering of every other pair.
            if (std::isnan(cost))
                continue;
            candidates.push_back({cost, a.index, b.index});
        }
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const HoleCandidate& x, const HoleCandidate& y) { return x.cost < y.cost; });
    std::vector<int> partnerOfA(ha.size(), -1);
    std::vector<bool> matchedB(hb.size(), false);
    for (const HoleCandidate& c : candidates) {
        if (partnerOfA[c.a] >= 0 || matchedB[c.b])
            continue;
        const double limit =
            0.75 * std::max(pa[std::size_t(c.a)].perimeter, pb[std::size_t(c.b)].perimeter) + 60.0;
        if (c.cost <= limit) {
            partnerOfA[std::size_t(c.a)] = c.b;
            matchedB[std::size_t(c.b)] = true;
        }
    }

    std::vector<std::vector<ThickCubic>> out;
    for (std::size_t i = 0; i < ha.size(); ++i) {
        const int j = partnerOfA[i];
        if (j < 0) {
            if (t < 0.5)
                out.push_back(ha[i]);
            continue;
        }
        out.push_back(tweenHolePair(ha[i], hb[std::size_t(j)], t));
    }
    if (t >= 0.5) {
        for (std::size_t j = 0; j < hb.size(); ++j) {
            if (!matchedB[j])
                out.push_back(hb[j]);
        }
    }
    return out;
}

HoleTweenProfile holeContourTweenProfile(const std::vector<ThickCubic>& chain, int index)
{
    HoleTweenProfile profile;
    profile.index = index;
    const std::vector<QPointF> samples = sampleClosedCubicChain(chain);
    if (samples.size() < 3)
        return profile;
    QPointF sum;
    double perimeter = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i];
        if (i > 0)
            perimeter += tweenPointDistance(samples[i - 1], samples[i]);
    }
    const double closing = tweenPointDistance(samples.back(), samples.front());
    if (closing > 0.001)
        perimeter += closing;
    profile.centroid = sum / static_cast<double>(samples.size());
    profile.perimeter = perimeter;
    return profile;
}

std::vector<QPointF> sampleClosedCubicChain(const std::vector<ThickCubic>& chain)
{
    std::vector<QPointF> out;
    for (const ThickCubic& cubic : chain) {
        const CubicArcLength arc(cubic.p0, cubic.cp1, cubic.cp2, cubic.p3);
        const int c = std::max(3, static_cast<int>(std::ceil(arc.length() / 6.0)));
        if (out.empty())
            out.push_back(arc.pointAtFraction(0.0));
        for (int d = 1; d <= c; ++d) {
            const QPointF p = arc.pointAtFraction(static_cast<double>(d) / c);
            if (tweenPointDistance(p, out.back()) > 0.001)
                out.push_back(p);
        }
    }
    return out;
}

std::vector<QPointF> resampleClosedPolyline(const std::vector<QPointF>& input, int n)
{
    if (input.size() <= 2 || n < 1)
        return {};
    std::vector<QPointF> points = input;
    if (tweenPointDistance(points.back(), points.front()) <= 0.001)
        points.pop_back();
    if (points.size() < 3)
        return {};
    if (n == 1)
        return {points.front()};
    points.push_back(points.front());
    std::vector<double> cumulative(points.size(), 0.0);
    for (std::size_t k = 1; k < points.size(); ++k)
        cumulative[k] = cumulative[k - 1] + tweenPointDistance(points[k], points[k - 1]);
    const double total = cumulative.back();
    if (total <= 1e-6)
        return std::vector<QPointF>(std::size_t(n), points.front());
    std::vector<QPointF> out;
    out.reserve(std::size_t(n));
    std::size_t j = 1;
    for (int i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / n * total;
        while (j < points.size() - 1 && s > cumulative[j])
            ++j;
        const double f =
            (s - cumulative[j - 1]) / std::max(cumulative[j] - cumulative[j - 1], 1e-6);
        out.push_back(tweenLerpPoint(points[j - 1], points[j], f));
    }
    return out;
}

namespace {

// The even-distance samples of a stroke's centre line and its widths there, which depend only on
// its cubics and its base thickness. Every in-between of a key pair samples the same two keys'
// strokes again: they are kept here and shared (never copied) by the profiles that use them, so
// that a span plays with one sampling per key stroke.
struct StrokeSamples
{
    std::vector<QPointF> points;
    std::vector<double> widths;
    double length = 0.0;
    QPointF centroid;
    QPointF start;
    QPointF end;
    quint64 key = 0;
};

// A list holding element `index` of `list` itself, shared (not copied).
CowVector<DrawingStroke> shareStrokeValue(const CowVector<DrawingStroke>& list, std::size_t index)
{
    CowVector<DrawingStroke> one;
    one.insert(one.cend(), list.cbegin() + std::ptrdiff_t(index),
               list.cbegin() + std::ptrdiff_t(index) + 1);
    return one;
}

// One kept sampling and the stroke it was made of. `stroke` shares the key's own stroke value
// (one element of a stroke list), which keeps that value alive and unchanged: an edit of a shared
// stroke copies it first, so a stroke value found at the same place is the same stroke.
struct SampledStrokeEntry
{
    CowVector<DrawingStroke> stroke;
    double base = 0.0;
    std::shared_ptr<const StrokeSamples> samples;
};

class SampledStrokeCache
{
public:
    // The samples of element `index` of `list` at this base thickness, or null. The stroke value
    // itself is tried first (no look at its cubics); a stroke equal to a kept one but held
    // elsewhere (a copy read from a file, an undo step) is found by a hash of its cubics,
    // confirmed against them.
    std::shared_ptr<const StrokeSamples> find(const CowVector<DrawingStroke>& list,
                                              std::size_t index, double base, quint64* keyOut)
    {
        const DrawingStroke* value = &list[index];
        {
            const QMutexLocker lock(&m_mutex);
            const auto found = m_byValue.find(value);
            if (found != m_byValue.end() && found->second.base == base &&
                found->second.stroke.sharesElement(0, list, index))
                return found->second.samples;
        }
        const quint64 key = sampledStrokeCurvesKey(value->curves, base);
        *keyOut = key;
        const QMutexLocker lock(&m_mutex);
        const auto found = m_byKey.find(key);
        if (found == m_byKey.end() || found->second.base != base ||
            found->second.stroke.front().curves != value->curves)
            return nullptr;
        std::shared_ptr<const StrokeSamples> samples = found->second.samples;
        remember(m_byValue, value, {shareStrokeValue(list, index), base, samples});
        return samples;
    }
    void store(const CowVector<DrawingStroke>& list, std::size_t index, double base,
               const std::shared_ptr<const StrokeSamples>& samples)
    {
        const QMutexLocker lock(&m_mutex);
        // A bounded store: at its limit it starts over, which costs one more sampling per stroke.
        m_samples += samples->points.size();
        if (m_samples > kMaxSamples || m_byKey.size() >= kMaxStrokes ||
            m_byValue.size() >= kMaxStrokes) {
            m_byKey.clear();
            m_byValue.clear();
            m_samples = samples->points.size();
        }
        const SampledStrokeEntry entry{shareStrokeValue(list, index), base, samples};
        m_byKey[samples->key] = entry;
        remember(m_byValue, &list[index], entry);
    }

    static quint64 sampledStrokeCurvesKey(const std::vector<ThickCubic>& curves, double base)
    {
        // A word-at-a-time mix of the numbers the samples are made of (a hit is confirmed against
        // the numbers themselves, so the hash need only spread them).
        quint64 h = 0x9e3779b97f4a7c15ull;
        const auto mix = [&h](double v) {
            quint64 bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        };
        mix(base);
        for (const ThickCubic& c : curves) {
            for (const QPointF& q : {c.p0, c.cp1, c.cp2, c.p3}) {
                mix(q.x());
                mix(q.y());
            }
            for (double v : {c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1})
                mix(v);
        }
        return h;
    }

private:
    static void remember(std::unordered_map<const DrawingStroke*, SampledStrokeEntry>& map,
                         const DrawingStroke* value, SampledStrokeEntry entry)
    {
        map.insert_or_assign(value, std::move(entry));
    }

    static constexpr std::size_t kMaxStrokes = 20000;
    static constexpr std::size_t kMaxSamples = 2000000;
    QMutex m_mutex;
    std::unordered_map<quint64, SampledStrokeEntry> m_byKey;
    std::unordered_map<const DrawingStroke*, SampledStrokeEntry> m_byValue;
    std::size_t m_samples = 0;
};

SampledStrokeCache& sampledStrokeCache()
{
    static SampledStrokeCache cache;
    return cache;
}

// Fills the resolved style of a profile whose stroke index is set and returns the stroke's base
// thickness (what its widths are measured in).
double resolveStrokeTweenStyle(const Figure& figure, const Segment& segment, StrokeTweenProfile& p)
{
    const DrawingStroke& stroke = segment.drawingStrokes[std::size_t(p.strokeIndex)];
    p.thickness = drawingStrokeResolvedThickness(stroke, figure.thickness);
    p.hasThickness = stroke.hasThickness;
    p.brush = drawingStrokeResolvedBrushSettings(stroke, figure.figureBrush);
    p.hasBrush = stroke.hasBrush;
    p.id = stroke.id;
    p.joinStyle = stroke.joinStyle;
    p.color = drawingStrokeResolvedColor(stroke, figure.getColor());
    p.hasColor = stroke.hasColor;
    return drawingStrokeResolvedBaseThickness(stroke, figure, &segment, figure.scale);
}

// Fills the fields of a profile whose stroke index is set, all but its points and widths, and
// returns its samples; null when the stroke yields no profile.
std::shared_ptr<const StrokeSamples> sampleStrokeTweenProfile(const Figure& figure,
                                                              const Segment& segment,
                                                              StrokeTweenProfile& p,
                                                              double* baseOut = nullptr)
{
    const CowVector<DrawingStroke>& list = segment.drawingStrokes;
    const DrawingStroke& stroke = list[std::size_t(p.strokeIndex)];
    const double base = resolveStrokeTweenStyle(figure, segment, p);
    if (baseOut)
        *baseOut = base;
    quint64 key = 0;
    std::shared_ptr<const StrokeSamples> samples =
        sampledStrokeCache().find(list, std::size_t(p.strokeIndex), base, &key);
    if (!samples) {
        auto made = std::make_shared<StrokeSamples>();
        made->key = key;
        // Points at even distances along each cubic: measured once per cubic, where a painter
        // path walks and re-measures the curve for every sample.
        for (const ThickCubic& cubic : stroke.curves) {
            const CubicArcLength arc(cubic.p0, cubic.cp1, cubic.cp2, cubic.p3);
            const int c = std::max(3, static_cast<int>(std::ceil(arc.length() / 6.0)));
            for (int d = 0; d <= c; ++d) {
                const double u = static_cast<double>(d) / c;
                made->points.push_back(arc.pointAtFraction(u));
                made->widths.push_back(evalThickCubicPressure(cubic, u) * base);
            }
        }
        if (made->points.size() >= 2) {
            QPointF sum;
            for (std::size_t k = 0; k < made->points.size(); ++k) {
                sum += made->points[k];
                if (k > 0)
                    made->length += tweenPointDistance(made->points[k - 1], made->points[k]);
            }
            made->centroid = sum / static_cast<double>(made->points.size());
            made->start = made->points.front();
            made->end = made->points.back();
        }
        samples = std::move(made);
        sampledStrokeCache().store(list, std::size_t(p.strokeIndex), base, samples);
    }
    if (samples->points.size() < 2)
        return nullptr;
    p.start = samples->start;
    p.end = samples->end;
    p.length = samples->length;
    p.centroid = samples->centroid;
    p.sampleKey = samples->key;
    return samples;
}

// The profiles of one key's segment, sampled only when asked: strokes paired by id with the
// same number of cubics are blended span by span and never need their samples, which are most
// of the cost of a tween of much ink. A stroke yields a profile exactly when it has cubics. The
// profiles' own point and width lists stay empty: their samples are shared from the store.
class StrokeProfileList
{
public:
    StrokeProfileList(const Figure& figure, const Segment* segment)
        : m_figure(figure), m_segment(segment)
    {
        if (!segment)
            return;
        for (std::size_t i = 0; i < segment->drawingStrokes.size(); ++i) {
            const DrawingStroke& stroke = segment->drawingStrokes[i];
            if (stroke.curves.empty())
                continue;
            StrokeTweenProfile p;
            p.strokeIndex = static_cast<int>(i);
            p.id = stroke.id;
            m_profiles.push_back(std::move(p));
        }
        m_samples.resize(m_profiles.size());
        m_base.assign(m_profiles.size(), 0.0);
        m_state.assign(m_profiles.size(), Light);
    }

    std::size_t size() const { return m_profiles.size(); }
    bool empty() const { return m_profiles.empty(); }
    // Index and id are known without sampling.
    const StrokeTweenProfile& light(std::size_t i) const { return m_profiles[i]; }
    // The resolved style (thickness, brush, colour, join) without the samples.
    const StrokeTweenProfile& styled(std::size_t i)
    {
        if (m_state[i] == Light) {
            m_base[i] = resolveStrokeTweenStyle(m_figure, *m_segment, m_profiles[i]);
            m_state[i] = Styled;
        }
        return m_profiles[i];
    }
    const StrokeTweenProfile& full(std::size_t i)
    {
        if (m_state[i] != Full) {
            m_samples[i] =
                sampleStrokeTweenProfile(m_figure, *m_segment, m_profiles[i], &m_base[i]);
            m_state[i] = Full;
        }
        return m_profiles[i];
    }
    // The points and widths of a full profile (never null for a stroke with cubics: a cubic
    // gives at least four samples).
    const std::shared_ptr<const StrokeSamples>& samples(std::size_t i)
    {
        full(i);
        return m_samples[i];
    }
    double base(std::size_t i)
    {
        styled(i);
        return m_base[i];
    }
    const CowVector<DrawingStroke>& strokes() const { return m_segment->drawingStrokes; }

private:
    enum State : unsigned char { Light, Styled, Full };
    const Figure& m_figure;
    const Segment* m_segment;
    std::vector<StrokeTweenProfile> m_profiles;
    std::vector<std::shared_ptr<const StrokeSamples>> m_samples;
    std::vector<double> m_base;
    std::vector<State> m_state;
};

} // namespace

std::vector<StrokeTweenProfile> buildStrokeTweenProfiles(const Figure& figure, int segmentId)
{
    std::vector<StrokeTweenProfile> profiles;
    const int position = figure.getSegmentPosition(segmentId);
    if (position < 0)
        return profiles;
    const Segment& segment = figure.segments[std::size_t(position)];
    for (std::size_t index = 0; index < segment.drawingStrokes.size(); ++index) {
        StrokeTweenProfile p;
        p.strokeIndex = static_cast<int>(index);
        if (const auto samples = sampleStrokeTweenProfile(figure, segment, p)) {
            p.points = samples->points;
            p.widths = samples->widths;
            profiles.push_back(std::move(p));
        }
    }
    return profiles;
}

StrokePolyline resampleStrokePolyline(const std::vector<QPointF>& points,
                                      const std::vector<double>& widths, int n)
{
    StrokePolyline out;
    if (points.empty() || widths.empty() || n < 1)
        return out;
    if (points.size() == 1 || n == 1) {
        out.points.push_back(points.front());
        out.widths.push_back(widths.front());
        return out;
    }
    // A width list shorter than the points repeats its last width.
    auto widthAt = [&widths](std::size_t k) { return widths[std::min(k, widths.size() - 1)]; };
    std::vector<double> cumulative(points.size(), 0.0);
    for (std::size_t k = 1; k < points.size(); ++k)
        cumulative[k] = cumulative[k - 1] + tweenPointDistance(points[k], points[k - 1]);
    const double total = cumulative.back();
    out.points.reserve(std::size_t(n));
    out.widths.reserve(std::size_t(n));
    if (total <= 1e-6) {
        out.points.assign(std::size_t(n), points.front());
        out.widths.assign(std::size_t(n), widths.front());
        return out;
    }
    std::size_t j = 1;
    for (int i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / (n - 1) * total;
        while (j < points.size() - 1 && s > cumulative[j])
            ++j;
        const double f =
            (s - cumulative[j - 1]) / std::max(cumulative[j] - cumulative[j - 1], 1e-6);
        out.points.push_back(tweenLerpPoint(points[j - 1], points[j], f));
        out.widths.push_back(tweenLerp(widthAt(j - 1), widthAt(j), f));
    }
    return out;
}

namespace {

struct StrokeTweenCandidate
{
    double cost;
    int startIndex;
    int endIndex;
};

struct PairedPolylines;

struct StrokeTweenItem
{
    double order = 0.0;
    bool built = false;
    DrawingStroke stroke;
    std::vector<QPointF> points;
    std::vector<double> widths;
    // A polyline pair's centre line is the blend of these at the item's progress, made only as
    // the stroke is rebuilt (into one buffer for all items) in place of `points` and `widths`.
    std::shared_ptr<const PairedPolylines> paired;
    double thickness = 0.0;
    bool hasThickness = false;
    StrokeBrushSettings brush;
    bool hasBrush = false;
    QString id;
    int joinStyle = StrokeJoinRound;
    QColor color;
    bool hasColor = false;
    const DrawingStroke* startStroke = nullptr;
    const DrawingStroke* endStroke = nullptr;
    double progress = 0.0;
};

const Segment* strokeTweenSide(const Figure& figure, int segmentId)
{
    const int position = figure.getSegmentPosition(segmentId);
    if (position < 0)
        return nullptr;
    const Segment& segment = figure.segments[std::size_t(position)];
    if (segment.polyfillMarker || segment.drawingStrokes.empty())
        return nullptr;
    return &segment;
}

const DrawingStroke* strokeAtIndex(const Segment* segment, int index)
{
    if (!segment || index < 0 || index >= static_cast<int>(segment->drawingStrokes.size()))
        return nullptr;
    return &segment->drawingStrokes[std::size_t(index)];
}

void takeUnmatchedProfile(StrokeTweenItem& item, const StrokeTweenProfile& p,
                          const StrokeSamples& samples, double widthFactor)
{
    item.points = samples.points;
    item.widths = samples.widths;
    for (double& w : item.widths)
        w *= widthFactor;
    item.thickness = p.thickness;
    item.hasThickness = p.hasThickness;
    item.brush = p.brush;
    item.hasBrush = p.hasBrush;
    item.id = p.id;
    item.joinStyle = p.joinStyle;
    item.color = p.color;
    item.hasColor = p.hasColor;
}

DrawingStroke directStrokeTween(const Figure& a, const Figure& b, const DrawingStroke& start,
                                const DrawingStroke& endStroke, double t)
{
    const QPointF s0 = start.curves.front().p0;
    const QPointF s1 = start.curves.back().p3;
    const QPointF e0 = endStroke.curves.front().p0;
    const QPointF e1 = endStroke.curves.back().p3;
    const double same = tweenPointDistance(s0, e0) + tweenPointDistance(s1, e1);
    const double reversed = tweenPointDistance(s0, e1) + tweenPointDistance(s1, e0);
    // The end stroke walked the other way; copied only when it has to be turned round.
    DrawingStroke turned;
    if (same > reversed) {
        turned = endStroke;
        turned.curves = reversedCubicChain(endStroke.curves);
        for (std::vector<ThickCubic>& hole : turned.holeContours)
            hole = reversedCubicChain(hole);
    }
    const DrawingStroke& e = same > reversed ? turned : endStroke;
    DrawingStroke out;
    out.curves.reserve(start.curves.size());
    for (std::size_t k = 0; k < start.curves.size(); ++k)
        out.curves.push_back(tweenThickCubic(start.curves[k], e.curves[k], t));

    const QColor ca = drawingStrokeResolvedColor(start, a.getColor());
    const QColor cb = drawingStrokeResolvedColor(e, b.getColor());
    if (ca != cb || start.hasColor || e.hasColor)
        setDrawingStrokeColor(out, mixBackgroundColors(ca, cb, t));
    const StrokeBrushSettings ba = drawingStrokeResolvedBrushSettings(start, a.figureBrush);
    const StrokeBrushSettings bb = drawingStrokeResolvedBrushSettings(e, b.figureBrush);
    if (!(ba == bb) || start.hasBrush || e.hasBrush)
        setDrawingStrokeBrushSettings(out, t >= 0.5 ? bb : ba);
    const double tha = drawingStrokeResolvedThickness(start, a.thickness);
    const double thb = drawingStrokeResolvedThickness(e, b.thickness);
    if (tha != thb || start.hasThickness || e.hasThickness)
        setDrawingStrokeThickness(out, tweenLerp(tha, thb, t));
    out.id = !start.id.isEmpty() ? start.id : e.id;
    out.joinStyle = t >= 0.5 ? e.joinStyle : start.joinStyle;
    tweenDrawingStrokeFill(out, &start, &e, a.getFillGradient(), b.getFillGradient(), t);
    return out;
}

struct PairedPolylines
{
    StrokePolyline a;
    StrokePolyline b;
};

PairedPolylines pairPolylines(const StrokeSamples& pa, const StrokeSamples& pb)
{
    int n = static_cast<int>(std::max(pa.points.size(), pb.points.size()));
    if (n < 9)
        n = 8;
    n = std::min(n, 128);
    PairedPolylines out{resampleStrokePolyline(pa.points, pa.widths, n),
                        resampleStrokePolyline(pb.points, pb.widths, n)};
    StrokePolyline& rb = out.b;
    double fwd = kLargestCost;
    double rev = kLargestCost;
    if (out.a.points.size() == rb.points.size()) {
        fwd = 0.0;
        rev = 0.0;
        const std::size_t count = out.a.points.size();
        for (std::size_t k = 0; k < count; ++k) {
            fwd += tweenPointDistance(out.a.points[k], rb.points[k]);
            rev += tweenPointDistance(out.a.points[k], rb.points[count - 1 - k]);
        }
    }
    if (fwd > rev) {
        std::reverse(rb.points.begin(), rb.points.end());
        std::reverse(rb.widths.begin(), rb.widths.end());
    }
    return out;
}

// Pairs by the two key strokes, as the samples are kept: an entry shares both stroke values, so
// two values found at the same places are the ones it was made of. Bounded as the samples are.
class PairedPolylineCache
{
public:
    std::shared_ptr<const PairedPolylines> find(const CowVector<DrawingStroke>& listA,
                                                std::size_t indexA, double baseA,
                                                const CowVector<DrawingStroke>& listB,
                                                std::size_t indexB, double baseB)
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_entries.find({&listA[indexA], &listB[indexB]});
        if (found == m_entries.end())
            return nullptr;
        const Entry& entry = found->second;
        if (entry.baseA != baseA || entry.baseB != baseB ||
            !entry.a.sharesElement(0, listA, indexA) || !entry.b.sharesElement(0, listB, indexB))
            return nullptr;
        return entry.paired;
    }
    void store(const CowVector<DrawingStroke>& listA, std::size_t indexA, double baseA,
               const CowVector<DrawingStroke>& listB, std::size_t indexB, double baseB,
               const std::shared_ptr<const PairedPolylines>& paired)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_entries.size() >= kMaxPairs)
            m_entries.clear();
        m_entries.insert_or_assign(Key{&listA[indexA], &listB[indexB]},
                                   Entry{shareStrokeValue(listA, indexA),
                                         shareStrokeValue(listB, indexB), baseA, baseB, paired});
    }

private:
    using Key = std::pair<const DrawingStroke*, const DrawingStroke*>;
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const noexcept
        {
            const std::size_t a = std::hash<const void*>()(key.first);
            const std::size_t b = std::hash<const void*>()(key.second);
            return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
        }
    };
    struct Entry
    {
        CowVector<DrawingStroke> a;
        CowVector<DrawingStroke> b;
        double baseA = 0.0;
        double baseB = 0.0;
        std::shared_ptr<const PairedPolylines> paired;
    };
    static constexpr std::size_t kMaxPairs = 20000;
    QMutex m_mutex;
    std::unordered_map<Key, Entry, KeyHash> m_entries;
};

// Profile i of `pa` and profile j of `pb` resampled to one count and laid the same way round.
// They depend only on the two key strokes: every in-between of the pair after the first finds
// them made, without a look at either stroke's samples.
std::shared_ptr<const PairedPolylines> pairedPolylines(StrokeProfileList& pa, std::size_t i,
                                                       StrokeProfileList& pb, std::size_t j)
{
    static PairedPolylineCache cache;
    const std::size_t strokeA = std::size_t(pa.light(i).strokeIndex);
    const std::size_t strokeB = std::size_t(pb.light(j).strokeIndex);
    if (auto found =
            cache.find(pa.strokes(), strokeA, pa.base(i), pb.strokes(), strokeB, pb.base(j)))
        return found;
    auto made =
        std::make_shared<const PairedPolylines>(pairPolylines(*pa.samples(i), *pb.samples(j)));
    cache.store(pa.strokes(), strokeA, pa.base(i), pb.strokes(), strokeB, pb.base(j), made);
    return made;
}

// The points and widths of a polyline pair at t.
void blendPairedPolylines(const PairedPolylines& paired, double t, std::vector<QPointF>& points,
                          std::vector<double>& widths)
{
    const StrokePolyline& ra = paired.a;
    const StrokePolyline& rb = paired.b;
    const std::size_t count = std::min(ra.points.size(), rb.points.size());
    points.resize(count);
    widths.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        points[k] = tweenLerpPoint(ra.points[k], rb.points[k], t);
        widths[k] = tweenLerp(ra.widths[k], rb.widths[k], t);
    }
}

void polylinePairItem(StrokeTweenItem& item, const Figure& a, const Figure& b,
                      StrokeProfileList& listA, std::size_t i, StrokeProfileList& listB,
                      std::size_t j, double t)
{
    const StrokeTweenProfile& pa = listA.styled(i);
    const StrokeTweenProfile& pb = listB.styled(j);
    item.paired = pairedPolylines(listA, i, listB, j);
    const DrawingStroke* s = item.startStroke;
    const DrawingStroke* e = item.endStroke;
    const double tha = s ? drawingStrokeResolvedThickness(*s, a.thickness) : pa.thickness;
    const double thb = e ? drawingStrokeResolvedThickness(*e, b.thickness) : pb.thickness;
    const bool thicknessChanged = (s && s->hasThickness) || (e && e->hasThickness) || tha != thb;
    item.thickness = thicknessChanged ? tweenLerp(tha, thb, t) : tha;
    item.hasThickness = thicknessChanged;
    const StrokeBrushSettings ba =
        s ? drawingStrokeResolvedBrushSettings(*s, a.figureBrush) : pa.brush;
    const StrokeBrushSettings bb =
        e ? drawingStrokeResolvedBrushSettings(*e, b.figureBrush) : pb.brush;
    const bool brushChanged = (s && s->hasBrush) || (e && e->hasBrush) || !(ba == bb);
    item.brush = brushChanged && t >= 0.5 ? bb : ba;
    item.hasBrush = brushChanged;
    item.joinStyle = t >= 0.5 ? pb.joinStyle : pa.joinStyle;
    if (pa.color != pb.color || pa.hasColor || pb.hasColor) {
        item.color = mixBackgroundColors(pa.color, pb.color, t);
        item.hasColor = true;
    } else {
        item.color = pa.color;
    }
    item.progress = t;
}

} // namespace

void tweenSegmentDrawingStrokes(Figure& tweened, const Figure& a, const Figure& b, int segmentId,
                                bool precise, double t, Utilities* utilities)
{
    const int target = tweened.getSegmentPosition(segmentId);
    if (target < 0 || std::as_const(tweened.segments)[std::size_t(target)].polyfillMarker)
        return;
    const Segment* sideA = strokeTweenSide(a, segmentId);
    const Segment* sideB = strokeTweenSide(b, segmentId);
    if (!sideA && !sideB)
        return;
    // Local ink stays in the rest box of the side it came from. Ink at one key only keeps that
    // key's box, so it is drawn where the key draws it and follows the bone; sent through the
    // figure's add instead, its rest coordinates would be read as canvas ones.
    const bool localInk = (!sideA || segmentUsesLocalInk(*sideA)) &&
                          (!sideB || segmentUsesLocalInk(*sideB));
    Segment& result = tweened.segments[std::size_t(target)];
    if (localInk && (!sideA || !sideB)) {
        const Segment& only = sideA ? *sideA : *sideB;
        result.inkLocalSpace = true;
        result.inkRestBounds = only.inkRestBounds;
        result.imageStartPoint = only.imageStartPoint;
        result.imageEndPoint = only.imageEndPoint;
    }
    result.drawingStrokes = CowVector<DrawingStroke>();

    StrokeProfileList pa(a, sideA);
    StrokeProfileList pb(b, sideB);

    std::vector<int> partnerOfA(pa.size(), -1);
    std::vector<bool> matchedB(pb.size(), false);
    if (!pa.empty() && !pb.empty()) {
        // Pairs by id come first and ignore distance.
        std::unordered_map<QString, std::size_t> endById;
        endById.reserve(pb.size());
        for (std::size_t j = 0; j < pb.size(); ++j) {
            if (!pb.light(j).id.isEmpty())
                endById.emplace(pb.light(j).id, j);
        }
        for (std::size_t i = 0; i < pa.size(); ++i) {
            if (pa.light(i).id.isEmpty())
                continue;
            const auto found = endById.find(pa.light(i).id);
            if (found != endById.end() && !matchedB[found->second]) {
                partnerOfA[i] = static_cast<int>(found->second);
                matchedB[found->second] = true;
            }
        }
        // Only two profiles that are both still unmatched can pair by cost.
        std::vector<std::size_t> openA;
        std::vector<std::size_t> openB;
        for (std::size_t i = 0; i < pa.size(); ++i) {
            if (partnerOfA[i] < 0)
                openA.push_back(i);
        }
        for (std::size_t j = 0; j < pb.size(); ++j) {
            if (!matchedB[j])
                openB.push_back(j);
        }
        std::vector<StrokeTweenCandidate> candidates;
        candidates.reserve(openA.size() * openB.size());
        for (const std::size_t i : openA) {
            const StrokeTweenProfile& x = pa.full(i);
            for (const std::size_t j : openB) {
                const StrokeTweenProfile& y = pb.full(j);
                const double same =
                    tweenPointDistance(x.start, y.start) + tweenPointDistance(x.end, y.end);
                const double reversed =
                    tweenPointDistance(x.start, y.end) + tweenPointDistance(x.end, y.start);
                const double cost = 0.35 * std::abs(x.length - y.length) +
                                    0.4 * std::min(same, reversed) +
                                    tweenPointDistance(x.centroid, y.centroid) +
                                    12.0 * std::abs(x.strokeIndex - y.strokeIndex);
                // As for holes: a cost that is no number never matches and is left out of the
                // ordering.
                if (std::isnan(cost))
                    continue;
                candidates.push_back({cost, static_cast<int>(i), static_cast<int>(j)});
            }
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const StrokeTweenCandidate& x, const StrokeTweenCandidate& y) {
                      return x.cost < y.cost;
                  });
        for (const StrokeTweenCandidate& c : candidates) {
            const std::size_t i = std::size_t(c.startIndex);
            const std::size_t j = std::size_t(c.endIndex);
            if (partnerOfA[i] >= 0 || matchedB[j])
                continue;
            if (c.cost <= 2.0 * std::max(pa.full(i).length, pb.full(j).length) + 80.0) {
                partnerOfA[i] = c.endIndex;
                matchedB[j] = true;
            }
        }
    }

    std::vector<StrokeTweenItem> items;
    items.reserve(pa.size() + pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
        StrokeTweenItem item;
        const StrokeTweenProfile& own = pa.light(i);
        item.order = own.strokeIndex;
        item.id = own.id;
        item.startStroke = strokeAtIndex(sideA, own.strokeIndex);
        const int j = partnerOfA[i];
        if (j < 0) {
            takeUnmatchedProfile(item, pa.full(i), *pa.samples(i), 1.0 - t);
            item.progress = t;
            items.push_back(std::move(item));
            continue;
        }
        const StrokeTweenProfile& pj = pb.light(std::size_t(j));
        item.order = own.strokeIndex * (1.0 - t) + pj.strokeIndex * t;
        if (item.id.isEmpty())
            item.id = pj.id;
        item.endStroke = strokeAtIndex(sideB, pj.strokeIndex);
        const DrawingStroke* s = item.startStroke;
        const DrawingStroke* e = item.endStroke;
        if (s && e && !s->curves.empty() && s->curves.size() == e->curves.size()) {
            item.stroke = directStrokeTween(a, b, *s, *e, t);
            item.built = true;
        } else {
            polylinePairItem(item, a, b, pa, i, pb, std::size_t(j), t);
        }
        items.push_back(std::move(item));
    }
    for (std::size_t j = 0; j < pb.size(); ++j) {
        if (matchedB[j])
            continue;
        StrokeTweenItem item;
        item.order = pb.light(j).strokeIndex + 0.25;
        takeUnmatchedProfile(item, pb.full(j), *pb.samples(j), t);
        item.endStroke = strokeAtIndex(sideB, pb.light(j).strokeIndex);
        item.progress = t;
        items.push_back(std::move(item));
    }
    // Sorted by position, not moved: an item carries a whole stroke or polyline.
    std::vector<std::size_t> sorted(items.size());
    for (std::size_t k = 0; k < sorted.size(); ++k)
        sorted[k] = k;
    std::stable_sort(sorted.begin(), sorted.end(), [&items](std::size_t x, std::size_t y) {
        return items[x].order < items[y].order;
    });

    // Each refitted stroke is fitted on its own, so many of them are fitted side by side; they are
    // then added in order on this thread, as one at a time would be.
    const QColor tweenedColor = tweened.getColor();
    // Widths become pressures against the factor the segment's ink is drawn with: local ink keeps
    // the segment's own thickness, world ink 1. The add of the first stroke into the emptied
    // segment would see 1 there, and the in-between of a thick bone's first stroke would come out
    // too wide by the bone's thickness; every stroke takes the factor it is drawn with instead.
    const Segment& rebuilt = std::as_const(tweened.segments)[std::size_t(target)];
    const double inkFactor = localInk && rebuilt.thickness > 1e-6 ? rebuilt.thickness : 1.0;
    const GradientData& fillA = a.getFillGradient();
    const GradientData& fillB = b.getFillGradient();
    std::vector<DrawingStroke> strokes(sorted.size());
    const auto buildStroke = [&](std::size_t k) {
        StrokeTweenItem& item = items[sorted[k]];
        // Kept by each thread, so that a stroke's blend reuses the last one's room.
        thread_local std::vector<QPointF> blendedPoints;
        thread_local std::vector<double> blendedWidths;
        thread_local std::vector<double> pressures;
        const std::vector<QPointF>* points = &item.points;
        const std::vector<double>* widths = &item.widths;
        if (item.paired) {
            blendPairedPolylines(*item.paired, t, blendedPoints, blendedWidths);
            points = &blendedPoints;
            widths = &blendedWidths;
        }
        DrawingStroke& stroke = strokes[k];
        if (item.built) {
            stroke = std::move(item.stroke);
        } else if (points->size() >= 2 && widths->size() >= 2) {
            const double th = item.thickness > 1e-6 ? item.thickness : tweened.thickness;
            const double base = std::max(inkFactor * th * tweened.scale, 1e-6);
            pressures.resize(widths->size());
            for (std::size_t w = 0; w < widths->size(); ++w)
                pressures[w] = std::clamp((*widths)[w] / base, 0.05, 1.0);
            const std::vector<CubicCurve> curves =
                fitBezierCurvesFromPoints(*points, precise ? 3.0 : 8.0);
            stroke = curves.empty() ? drawingStrokeFromPoints(*points, pressures)
                                    : drawingStrokeFromCurves(curves, pressures, item.id);
            setDrawingStrokeColor(stroke, item.hasColor ? item.color : tweenedColor);
            if (item.hasThickness)
                setDrawingStrokeThickness(stroke, th);
            if (item.hasBrush)
                setDrawingStrokeBrushSettings(stroke, item.brush);
            setDrawingStrokeJoinStyle(stroke, item.joinStyle);
            if (!item.id.isEmpty())
                stroke.id = item.id;
            tweenDrawingStrokeFill(stroke, item.startStroke, item.endStroke, fillA, fillB, t);
        }
    };
    std::size_t refits = 0;
    for (const StrokeTweenItem& item : items)
        refits += item.built ? 0 : 1;
    // Handing a task over costs about as much as a few fits: only many refits are shared out.
    if (refits >= kParallelRefitStrokes)
        runPooledParallelTasks(strokes.size(), kRefitHelpers, buildStroke);
    else
        for (std::size_t k = 0; k < strokes.size(); ++k)
            buildStroke(k);

    for (DrawingStroke& stroke : strokes) {
        if (stroke.curves.empty())
            continue;
        if (localInk)
            tweened.segments[std::size_t(target)].drawingStrokes.push_back(std::move(stroke));
        else
            addDrawingStrokeToFigure(tweened, std::move(stroke), utilities, segmentId, false, -1);
    }
}

bool thickCubicsNearlyEqual(const ThickCubic& a, const ThickCubic& b)
{
    auto near = [](const QPointF& p, const QPointF& q) { return tweenPointDistance(p, q) <= 0.5; };
    auto close = [](double p, double q) { return std::abs(p - q) <= 0.01; };
    return near(a.p0, b.p0) && near(a.cp1, b.cp1) && near(a.cp2, b.cp2) && near(a.p3, b.p3) &&
           close(a.pressure0, b.pressure0) && close(a.pressureCp1, b.pressureCp1) &&
           close(a.pressureCp2, b.pressureCp2) && close(a.pressure1, b.pressure1);
}

namespace {

bool cubicChainsNearlyEqual(const std::vector<ThickCubic>& a, const std::vector<ThickCubic>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (!thickCubicsNearlyEqual(a[k], b[k]))
            return false;
    }
    return true;
}

} // namespace

bool drawingStrokesEquivalent(const Figure& fa, const Figure& fb, const DrawingStroke& a,
                              const DrawingStroke& b)
{
    if (a.curves.size() != b.curves.size())
        return false;
    if (drawingStrokeResolvedColor(a, fa.getColor()) !=
        drawingStrokeResolvedColor(b, fb.getColor()))
        return false;
    if (!(drawingStrokeResolvedBrushSettings(a, fa.figureBrush) ==
          drawingStrokeResolvedBrushSettings(b, fb.figureBrush)))
        return false;
    if (drawingStrokeResolvedThickness(a, fa.thickness) !=
            drawingStrokeResolvedThickness(b, fb.thickness) ||
        a.hasThickness != b.hasThickness)
        return false;
    if (a.filled != b.filled || a.closed != b.closed)
        return false;
    if (a.filled && !(drawingStrokeResolvedFillGradient(a, fa.getFillGradient()) ==
                      drawingStrokeResolvedFillGradient(b, fb.getFillGradient())))
        return false;
    // The closed flag, the fill texture and the fill paint mode switch to the end key halfway
    // through the span: strokes that differ in them are not alike, or the span would keep the
    // start key's to its end.
    if (a.filled && (a.hasFillTexture != b.hasFillTexture ||
                     (a.hasFillTexture && a.fillTexture != b.fillTexture) ||
                     a.hasFillPaintMode != b.hasFillPaintMode ||
                     (a.hasFillPaintMode && a.fillPaintMode != b.fillPaintMode)))
        return false;
    if (a.holeContours.size() != b.holeContours.size())
        return false;
    for (std::size_t k = 0; k < a.holeContours.size(); ++k) {
        if (!cubicChainsNearlyEqual(a.holeContours[k], b.holeContours[k]))
            return false;
    }
    return cubicChainsNearlyEqual(a.curves, b.curves);
}

std::vector<int> drawingSegmentIds(const Figure& figure)
{
    std::vector<int> ids;
    for (const Segment& segment : figure.segments) {
        if (!segment.polyfillMarker && !segment.drawingStrokes.empty())
            ids.push_back(segment.id);
    }
    return ids;
}

std::vector<int> tweenDrawingSegmentIds(const Figure& a, const Figure& b)
{
    std::vector<int> ids = drawingSegmentIds(a);
    for (int id : drawingSegmentIds(b)) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

namespace {

double plainSpineAngle(const Figure& figure, const Segment& segment, Utilities* utilities)
{
    const QPointF root = drawingSpineRoot(figure, segment, utilities);
    const QPointF tip = utilities ? utilities->getOffset(figure, segment, false) : root;
    return std::atan2(tip.y() - root.y(), tip.x() - root.x());
}

} // namespace

double drawingSpineAngle(const Figure& figure, const Segment& segment, Utilities* utilities)
{
    double angle = plainSpineAngle(figure, segment, utilities);
    if (segment.parent == -1)
        return angle;
    const int parent = figure.getSegmentPosition(segment.parent);
    if (parent < 0)
        return angle;
    angle -= plainSpineAngle(figure, figure.segments[std::size_t(parent)], utilities);
    while (angle > std::numbers::pi)
        angle -= 2.0 * std::numbers::pi;
    while (angle < -std::numbers::pi)
        angle += 2.0 * std::numbers::pi;
    return angle;
}
