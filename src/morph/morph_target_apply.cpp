#include "morph/morph_target_apply.h"

#include "geometry/stroke_model.h"
#include "model/frame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr double kApplyZero = 1e-9;

bool applyNonZero(double v)
{
    return !(std::fabs(v) < kApplyZero);
}

bool applyNonZeroPoint(const QPointF& p)
{
    return applyNonZero(p.x()) || applyNonZero(p.y());
}

// Halves away from zero, kept inside int32 before the sum.
long long applyRoundToInt(double v)
{
    if (std::isnan(v))
        return 0;
    return std::llround(std::clamp(v, double(std::numeric_limits<std::int32_t>::min()),
                                   double(std::numeric_limits<std::int32_t>::max())));
}

// A paint change applied where a colour slot has just written the paint's first stop: the stop's
// own recorded colour change counts from the colour the stop had before that write, so that one
// edit recorded in both places arrives once, not twice.
GradientData applyPaintAfterSlot(const GradientData& paint, const MorphGradientDelta& delta,
                                 const std::optional<QColor>& firstStopBefore)
{
    GradientData out = morphApplyGradientDelta(paint, delta);
    if (firstStopBefore && !delta.stops.empty() && delta.stops.size() == paint.stops.size() &&
        !delta.stops.front().color.isZero())
        out.stops.front().color = morphBlendColor(*firstStopBefore, delta.stops.front().color);
    return out;
}

QColor applyFirstStopColor(const GradientData& paint, const QColor& fallback)
{
    return paint.stops.empty() ? fallback : paint.stops.front().color;
}

// The order rule: the entries whose keys the order names first, in its order (the first entry
// not yet taken for each key), then the others in their previous order. Entries move without
// being copied.
template <typename T, typename K, typename KeyOf>
void applyOrderRule(CowVector<T>& list, const std::vector<K>& order, KeyOf keyOf)
{
    const std::size_t n = list.size();
    if (order.empty() || n < 2)
        return;
    const CowVector<T>& source = list;
    std::vector<char> taken(n, 0);
    std::vector<std::size_t> sequence;
    sequence.reserve(n);
    for (const K& key : order) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!taken[i] && keyOf(source[i]) == key) {
                taken[i] = 1;
                sequence.push_back(i);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!taken[i])
            sequence.push_back(i);
    bool same = true;
    for (std::size_t i = 0; i < n && same; ++i)
        same = sequence[i] == i;
    if (same)
        return;
    CowVector<T> reordered;
    reordered.reserve(n);
    for (std::size_t i : sequence) {
        const auto at = source.cbegin() + std::ptrdiff_t(i);
        reordered.insert(reordered.cend(), at, at + 1);
    }
    list.swap(reordered);
}

void applyStrokeDelta(DrawingStroke& stroke, const MorphStrokeDelta& k)
{
    morphApplyCubicDeltas(stroke.curves, k.cubics, k.cubicCount);
    const std::size_t holes = std::min(k.holes.size(), stroke.holeContours.size());
    for (std::size_t i = 0; i < holes; ++i)
        morphApplyCubicDeltas(stroke.holeContours[i], k.holes[i], int(k.holes[i].size()));
    if (applyNonZero(k.thickness)) {
        stroke.thickness = std::max(0.0, stroke.thickness + k.thickness);
        stroke.hasThickness = true;
    }
    if (!k.color.isZero() && !stroke.colorLink.linked) {
        stroke.color = morphBlendColor(stroke.color, k.color);
        stroke.hasColor = true;
    }
    if (!k.fillGradient.isZero() && !stroke.fillLink.linked) {
        stroke.fillGradient = morphApplyGradientDelta(stroke.fillGradient, k.fillGradient);
        stroke.hasFillGradient = true;
    }
    if (k.filled.value)
        stroke.filled = *k.filled.value;
    if (k.closed.value)
        stroke.closed = *k.closed.value;
    if (k.joinStyle.value)
        stroke.joinStyle = *k.joinStyle.value;
    if (k.fillPaintMode.value) {
        stroke.fillPaintMode = *k.fillPaintMode.value;
        stroke.hasFillPaintMode = true;
    }
}

void applySegmentDelta(Segment& segment, const MorphSegmentDelta& s)
{
    if (applyNonZeroPoint(s.location) || applyNonZero(s.length) || applyNonZero(s.angle)) {
        if (segment.dontRotateChildren) {
            segment.setLocation(segment.location + s.location);
            segment.setLengthAndAngle();
        } else {
            segment.length = std::max(0.0, segment.length + s.length);
            segment.angle += s.angle;
            segment.buildLocation();
        }
    }
    if (applyNonZero(s.thickness)) {
        const double thickness = std::max(0.0, segment.thickness + s.thickness);
        if (!std::isinf(thickness))
            segment.thickness = thickness;
    }
    if (applyNonZero(s.ratio))
        segment.ratio = std::max(0.0, segment.ratio + s.ratio);
    if (applyNonZero(s.curve))
        segment.curve += s.curve;
    if (applyNonZero(s.rubberBend))
        segment.rubberBend += s.rubberBend;
    if (applyNonZeroPoint(s.bezierCp1))
        segment.bezierCp1 += s.bezierCp1;
    if (applyNonZeroPoint(s.bezierCp2))
        segment.bezierCp2 += s.bezierCp2;
    if (s.bezierHandleMode.value)
        segment.setBezierHandleMode(*s.bezierHandleMode.value);
    if (applyNonZero(s.taperStart))
        segment.taperStart = std::max(0.0, segment.taperStart + s.taperStart);
    if (applyNonZero(s.taperMiddle))
        segment.taperMiddle = std::max(0.0, segment.taperMiddle + s.taperMiddle);
    if (applyNonZero(s.taperEnd))
        segment.taperEnd = std::max(0.0, segment.taperEnd + s.taperEnd);
    // The stroke colour's setter also writes the stroke paint's first stop.
    std::optional<QColor> paintStopBefore;
    if (!s.strokeColor.isZero() && !segment.colorLink.linked) {
        const QColor before = segment.getColor();
        paintStopBefore = applyFirstStopColor(segment.gradient, before);
        segment.setColor(morphBlendColor(before, s.strokeColor));
    }
    if (!s.fillColor.isZero() && !segment.fillColorLink.linked)
        segment.setFillColor(morphBlendColor(segment.getFillColor(), s.fillColor));
    if (!s.strokeGradient.isZero() && !segment.gradientLink.linked)
        segment.setGradient(
            applyPaintAfterSlot(segment.gradient, s.strokeGradient, paintStopBefore));
    if (applyNonZeroPoint(s.imageStartPoint))
        segment.imageStartPoint += s.imageStartPoint;
    if (applyNonZeroPoint(s.imageEndPoint))
        segment.imageEndPoint += s.imageEndPoint;
    if (s.groupFrame.value)
        segment.segGroupFrame = *s.groupFrame.value;
    if (s.imageIndex.value)
        segment.imageIndex = *s.imageIndex.value;
    for (const MorphStrokeDelta& k : s.strokes) {
        if (k.id.isEmpty() || k.isZero())
            continue;
        const CowVector<DrawingStroke>& strokes = segment.drawingStrokes;
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            if (strokes[i].id == k.id) {
                applyStrokeDelta(segment.drawingStrokes[i], k);
                break;
            }
        }
    }
    if (s.strokeOrder.value)
        applyOrderRule(segment.drawingStrokes, *s.strokeOrder.value,
                       [](const DrawingStroke& stroke) { return stroke.id; });
}

void applyFigureDelta(Figure& figure, const MorphFigureDelta& d)
{
    if (applyNonZeroPoint(d.location))
        figure.setLocation(figure.location + d.location);
    if (applyNonZero(d.scale))
        figure.scale = std::max(0.001, figure.scale + d.scale);
    if (applyNonZero(d.rotation))
        figure.rotation += d.rotation;
    if (applyNonZero(d.thickness))
        figure.thickness = std::max(0.0, figure.thickness + d.thickness);
    if (applyNonZero(d.wobble))
        figure.wobbleAmplitude = std::max(0.0, figure.wobbleAmplitude + d.wobble);
    if (applyNonZero(d.textStrokeWidth))
        figure.textStrokeWidth =
            int(std::clamp<long long>(figure.textStrokeWidth + applyRoundToInt(d.textStrokeWidth),
                                      0, std::numeric_limits<int>::max()));

    // Three colour slots write the first stop of a paint: the stroke colour that of the text
    // fill, the fill colour that of the fill, the text outline colour that of its paint.
    std::optional<QColor> textFillStopBefore;
    if (!d.strokeColor.isZero() && !figure.colorLink.linked) {
        const QColor before = figure.getColor();
        textFillStopBefore = applyFirstStopColor(figure.textGradient, before);
        figure.setColor(morphBlendColor(before, d.strokeColor));
    }
    std::optional<QColor> fillStopBefore;
    if (!d.fillColor.isZero() && !figure.fillLink.linked) {
        const QColor before = figure.getFillColor();
        fillStopBefore = before;
        figure.setFillColor(morphBlendColor(before, d.fillColor));
    }
    if (!d.fillGradient.isZero() && !figure.fillLink.linked)
        figure.setFillGradient(
            applyPaintAfterSlot(figure.fillGradient, d.fillGradient, fillStopBefore));
    std::optional<QColor> textStrokeStopBefore;
    if (!d.textStrokeColor.isZero() && !figure.textStrokeLink.linked) {
        const QColor before = figure.getTextStrokeGradient().primaryColor();
        textStrokeStopBefore = before;
        figure.setTextStrokeColor(morphBlendColor(before, d.textStrokeColor));
    }
    if (!d.textStrokeGradient.isZero() && !figure.textStrokeLink.linked)
        figure.setTextStrokeGradient(applyPaintAfterSlot(
            figure.textStrokeGradient, d.textStrokeGradient, textStrokeStopBefore));
    if (!d.textGradient.isZero() && !figure.textGradientLink.linked)
        figure.setTextGradient(
            applyPaintAfterSlot(figure.textGradient, d.textGradient, textFillStopBefore));

    for (const MorphSegmentDelta& s : d.segments) {
        if (s.isZero())
            continue;
        const int at = figure.getSegmentPosition(s.id);
        if (at >= 0)
            applySegmentDelta(figure.segments[std::size_t(at)], s);
    }
    if (d.segmentOrder.value)
        applyOrderRule(figure.segments, *d.segmentOrder.value,
                       [](const Segment& segment) { return segment.id; });
    // What was built from the old shape is stale.
    figure.drawingStrokePath = QPainterPath();
    figure.drawingStrokePathValid = false;
    figure.fillPathDirty = true;
}

} // namespace

QColor morphBlendColor(const QColor& color, const MorphColorDelta& delta)
{
    if (delta.isZero())
        return color;
    const auto channel = [](int value, std::int32_t change) {
        return int(std::clamp<long long>(static_cast<long long>(value) + change, 0, 255));
    };
    return QColor(channel(color.red(), delta.red), channel(color.green(), delta.green),
                  channel(color.blue(), delta.blue), channel(color.alpha(), delta.alpha));
}

GradientData morphApplyGradientDelta(const GradientData& paint, const MorphGradientDelta& delta)
{
    GradientData out = paint;
    if (delta.isZero())
        return out;
    if (applyNonZero(delta.angle))
        out.setAngle(paint.angle + delta.angle);
    if (!delta.stops.empty() && delta.stops.size() == out.stops.size()) {
        for (std::size_t i = 0; i < out.stops.size(); ++i) {
            GradientStop& stop = out.stops[i];
            const double position = stop.position + delta.stops[i].position;
            stop.position = std::isnan(position) ? stop.position : std::clamp(position, 0.0, 1.0);
            stop.color = morphBlendColor(stop.color, delta.stops[i].color);
        }
    }
    return out;
}

namespace {

// The cosine and sine of the last turn one handle of a run of spans was given. A reshape turns
// many spans' handles by one angle (a part rotated whole, a blend of such stops), so within one
// run the trigonometry is done once per distinct angle; the values are those std::cos and
// std::sin give, whichever span asked first.
struct HandleTurn
{
    double turn = 0.0;
    double cos = 1.0;
    double sin = 0.0;

    void set(double angle)
    {
        if (angle != turn)
            turnTo(angle);
    }
    [[gnu::noinline]] void turnTo(double angle)
    {
        turn = angle;
        cos = std::cos(angle);
        sin = std::sin(angle);
    }
};

// One remembered turn for each of a span's two handles.
struct SpanTurns
{
    HandleTurn out;
    HandleTurn in;
};

// A handle of no length turned and stretched: it takes the chord's direction, as the polar form
// gives it. Rare, and kept out of the way of the handles that have a direction.
[[gnu::noinline]] QPointF applyGrownZeroHandle(const QPointF& handle, const QPointF& chord,
                                               double length, double turn, double stretch)
{
    double angle = 0.0;
    double unused = 0.0;
    thickCubicHandlePolar(handle, chord, angle, unused);
    return thickCubicHandleFromPolar(angle + turn, std::max(0.0, length + stretch));
}

// A handle turned by the angle and stretched by the length change. A handle with a direction is
// turned as it stands (the same as rebuilding it from its own angle, without finding that angle).
inline QPointF applyTurnedHandle(const QPointF& handle, const QPointF& chord, double turn,
                                 double stretch, HandleTurn& remembered)
{
    if (stretch == 0.0) {
        // Unstretched, a handle of finite length L keeps max(0, L) / L = 1 exactly: only whether
        // it has a direction matters, which its squared length tells without the root where it
        // lies clearly above 1e-9 (2e-18 leaves room for the rounding of the squares) and is
        // finite.
        const double squared = handle.x() * handle.x() + handle.y() * handle.y();
        if (squared > 2e-18 && squared <= std::numeric_limits<double>::max()) {
            remembered.set(turn);
            return QPointF(handle.x() * remembered.cos - handle.y() * remembered.sin,
                           handle.x() * remembered.sin + handle.y() * remembered.cos);
        }
    }
    const double length = std::hypot(handle.x(), handle.y());
    if (!(length > 1e-9))
        return applyGrownZeroHandle(handle, chord, length, turn, stretch);
    const double scale = std::max(0.0, length + stretch) / length;
    if (turn == 0.0)
        return handle * scale;
    remembered.set(turn);
    const double c = remembered.cos;
    const double s = remembered.sin;
    return QPointF((handle.x() * c - handle.y() * s) * scale,
                   (handle.x() * s + handle.y() * c) * scale);
}

void applyCubicDelta(ThickCubic& c, const MorphCubicDelta& d, SpanTurns& turns)
{
    // Each handle rebuilt from its own direction and length (measured before the anchors move),
    // turned and stretched by the delta. One that neither turns nor stretches is the handle
    // itself: no trigonometry for it.
    QPointF handle1 = c.cp1 - c.p0;
    QPointF handle2 = c.cp2 - c.p3;
    if (d.cp1Angle != 0.0 || d.cp1Length != 0.0)
        handle1 = applyTurnedHandle(handle1, c.p3 - c.p0, d.cp1Angle, d.cp1Length, turns.out);
    if (d.cp2Angle != 0.0 || d.cp2Length != 0.0)
        handle2 = applyTurnedHandle(handle2, c.p0 - c.p3, d.cp2Angle, d.cp2Length, turns.in);
    c.p0 += d.p0;
    c.p3 += d.p3;
    c.cp1 = c.p0 + handle1 + d.cp1Offset;
    c.cp2 = c.p3 + handle2 + d.cp2Offset;
    c.pressure0 = std::max(0.0, c.pressure0 + d.pressure0);
    c.pressureCp1 = std::max(0.0, c.pressureCp1 + d.pressureCp1);
    c.pressureCp2 = std::max(0.0, c.pressureCp2 + d.pressureCp2);
    c.pressure1 = std::max(0.0, c.pressure1 + d.pressure1);
}

} // namespace

void morphApplyCubicDelta(ThickCubic& c, const MorphCubicDelta& d)
{
    SpanTurns turns;
    applyCubicDelta(c, d, turns);
}

void morphApplyCubicDeltas(std::vector<ThickCubic>& curves,
                           const std::vector<MorphCubicDelta>& deltas, int recordedCount)
{
    const std::size_t n = curves.size();
    if (n == 0 || deltas.empty())
        return;
    SpanTurns turns;
    if (recordedCount < 1 || std::size_t(recordedCount) == n) {
        const std::size_t count = std::min(n, deltas.size());
        for (std::size_t i = 0; i < count; ++i)
            applyCubicDelta(curves[i], deltas[i], turns);
        return;
    }
    // A file leaves trailing zero entries out: the deltas span the recorded count of curves.
    const std::size_t m = std::max(deltas.size(), std::size_t(recordedCount));
    if (2 * std::min(n, m) < std::max(n, m))
        return;
    const MorphCubicDelta zero;
    const auto entry = [&](std::size_t i) -> const MorphCubicDelta& {
        return i < deltas.size() ? deltas[i] : zero;
    };
    if (m == 1 || n == 1) {
        for (ThickCubic& curve : curves)
            applyCubicDelta(curve, entry(0), turns);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double x = double(i) * double(m - 1) / double(n - 1);
        const std::size_t h = std::min(std::size_t(std::floor(x)), m - 1);
        const std::size_t h2 = std::min(h + 1, m - 1);
        const double f = x - double(h);
        const MorphCubicDelta& a = entry(h);
        const MorphCubicDelta& b = entry(h2);
        MorphCubicDelta blended;
        const auto mix = [f](double x0, double x1) { return x0 + (x1 - x0) * f; };
        const auto mixPoint = [&mix](const QPointF& p, const QPointF& q) {
            return QPointF(mix(p.x(), q.x()), mix(p.y(), q.y()));
        };
        blended.p0 = mixPoint(a.p0, b.p0);
        blended.p3 = mixPoint(a.p3, b.p3);
        blended.cp1Angle = mix(a.cp1Angle, b.cp1Angle);
        blended.cp1Length = mix(a.cp1Length, b.cp1Length);
        blended.cp2Angle = mix(a.cp2Angle, b.cp2Angle);
        blended.cp2Length = mix(a.cp2Length, b.cp2Length);
        blended.cp1Offset = mixPoint(a.cp1Offset, b.cp1Offset);
        blended.cp2Offset = mixPoint(a.cp2Offset, b.cp2Offset);
        blended.pressure0 = mix(a.pressure0, b.pressure0);
        blended.pressureCp1 = mix(a.pressureCp1, b.pressureCp1);
        blended.pressureCp2 = mix(a.pressureCp2, b.pressureCp2);
        blended.pressure1 = mix(a.pressure1, b.pressure1);
        applyCubicDelta(curves[i], blended, turns);
    }
}

void morphApplyTarget(Frame& frame, const MorphTarget& target)
{
    for (const MorphFigureDelta& d : target.figures) {
        if (d.isZero())
            continue;
        const int at = frame.getFigurePosition(d.id);
        if (at >= 0)
            applyFigureDelta(frame.figures[std::size_t(at)], d);
    }
    if (target.figureOrder.value)
        applyOrderRule(frame.figures, *target.figureOrder.value,
                       [](const Figure& figure) { return figure.id; });
}

Frame morphMaterialize(const Frame& frame, const MorphTarget& target)
{
    Frame morphed(frame);
    morphApplyTarget(morphed, target);
    return morphed;
}
