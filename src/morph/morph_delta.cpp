/*
 * Measures how one drawing differs from another, working down from figures to segments, strokes
 * and single spans. At the three upper levels an item is paired with the first one of the same id,
 * the level below supplies its delta, and a delta that is zero is dropped, so unchanged parts take
 * no room in the target. Draw order is compared separately at each of those levels and stored
 * whole. Spans, hole contours and paint stops have no id and are paired by position, which is why
 * their counts must agree.
 */
#include "morph/morph_delta.h"

#include "geometry/stroke_model.h"
#include "model/frame.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDeltaZero = 1e-9;

bool deltaIsZero(double v)
{
    return std::fabs(v) < kDeltaZero;
}

MorphColorDelta colorDeltaBetween(const QColor& base, const QColor& edited)
{
    MorphColorDelta d;
    // Channel differences are signed and range from -255 to 255: red going from 200 to 50 is
    // stored as -150.
    d.red = edited.red() - base.red();
    d.green = edited.green() - base.green();
    d.blue = edited.blue() - base.blue();
    d.alpha = edited.alpha() - base.alpha();
    return d;
}

// A choice that holds the edited value only where the two sides differ.
template <typename T> MorphChoice<T> choiceIfChanged(const T& base, const T& edited)
{
    MorphChoice<T> choice;
    if (!(base == edited))
        choice.value = edited;
    return choice;
}

// Angle change in radians, the short way round: into (-pi, pi].
double wrappedAngleDelta(double base, double edited)
{
    // Angles that are not numbers measure no change: a NaN recorded into a stop would be written
    // out and read back as 0, so the drawing reopened would differ from the one shown.
    if (!std::isfinite(base) || !std::isfinite(edited))
        return 0.0;
    double d = edited - base;
    // Two far-off angles of opposite sign overflow their difference: take each within a turn.
    if (!std::isfinite(d))
        d = std::remainder(edited, 2.0 * std::numbers::pi) -
            std::remainder(base, 2.0 * std::numbers::pi);
    // A stored angle can be anything a file held: reduce a far-off difference first, so the
    // wrapping below always ends.
    if (std::fabs(d) > 16.0 * std::numbers::pi)
        d = std::fmod(d, 2.0 * std::numbers::pi);
    // Base 3.0 and edited -3.0 differ by -6.0; adding one turn gives about 0.283, the short way
    // across the half turn.
    while (d > std::numbers::pi)
        d -= 2.0 * std::numbers::pi;
    while (d < -std::numbers::pi)
        d += 2.0 * std::numbers::pi;
    return d;
}

// Span deltas of two chains of the same length, one per span; left empty when all are zero.
std::vector<MorphCubicDelta> chainDeltasBetween(const std::vector<ThickCubic>& base,
                                                const std::vector<ThickCubic>& edited,
                                                bool& anyNonZero)
{
    // For equal counts the full list is returned even when every entry is zero, and the caller
    // uses the flag to decide whether to drop it. Unequal counts give an empty list and a false
    // flag.
    std::vector<MorphCubicDelta> out;
    anyNonZero = false;
    if (base.size() != edited.size())
        return out;
    out.reserve(base.size());
    for (std::size_t i = 0; i < base.size(); ++i) {
        out.push_back(morphCubicDeltaBetween(base[i], edited[i]));
        if (!out.back().isZero())
            anyNonZero = true;
    }
    return out;
}

MorphStrokeDelta strokeDeltaBetween(const DrawingStroke& b, const DrawingStroke& e)
{
    MorphStrokeDelta d;
    d.id = b.id;
    // Stored even when no span moved, so the delta states which span count it was measured on;
    // morphSplitStrokeSpan raises it when the outer chain is cut.
    d.cubicCount = std::int32_t(b.curves.size());
    if (b.curves.size() == e.curves.size()) {
        bool any = false;
        d.cubics = chainDeltasBetween(b.curves, e.curves, any);
        if (!any)
            d.cubics.clear();
    }
    // A hole that did not move keeps its zero entries as long as another one did, because the list
    // index is what ties an entry to its hole. A hole whose span count differs gets an empty slot
    // for the same reason.
    if (b.holeContours.size() == e.holeContours.size()) {
        bool anyHole = false;
        d.holes.reserve(b.holeContours.size());
        for (std::size_t h = 0; h < b.holeContours.size(); ++h) {
            bool any = false;
            d.holes.push_back(chainDeltasBetween(b.holeContours[h], e.holeContours[h], any));
            anyHole = anyHole || any;
        }
        if (!anyHole)
            d.holes.clear();
    }
    d.thickness = e.thickness - b.thickness;
    if (!b.colorLink.linked && !e.colorLink.linked)
        d.color = colorDeltaBetween(b.color, e.color);
    if (!b.fillLink.linked && !e.fillLink.linked)
        d.fillGradient = morphGradientDeltaBetween(b.fillGradient, e.fillGradient);
    d.filled = choiceIfChanged(b.filled, e.filled);
    d.closed = choiceIfChanged(b.closed, e.closed);
    // The explicit type converts both sides to the 32-bit integer that the choice stores, before
    // they are compared.
    d.joinStyle = choiceIfChanged<std::int32_t>(b.joinStyle, e.joinStyle);
    d.fillPaintMode = choiceIfChanged<std::int32_t>(b.fillPaintMode, e.fillPaintMode);
    return d;
}

MorphSegmentDelta segmentDeltaBetween(const Segment& b, const Segment& e)
{
    MorphSegmentDelta d;
    d.id = b.id;
    d.location = e.location - b.location;
    d.length = e.length - b.length;
    // The one value here that goes through the wrapping, so a segment crossing the half turn is
    // not recorded as swinging almost all the way round.
    d.angle = wrappedAngleDelta(b.angle, e.angle);
    d.thickness = e.thickness - b.thickness;
    d.ratio = e.ratio - b.ratio;
    d.curve = e.curve - b.curve;
    d.rubberBend = e.rubberBend - b.rubberBend;
    d.bezierCp1 = e.bezierCp1 - b.bezierCp1;
    d.bezierCp2 = e.bezierCp2 - b.bezierCp2;
    d.bezierHandleMode = choiceIfChanged<std::int32_t>(b.bezierHandleMode, e.bezierHandleMode);
    d.taperStart = e.taperStart - b.taperStart;
    d.taperMiddle = e.taperMiddle - b.taperMiddle;
    d.taperEnd = e.taperEnd - b.taperEnd;
    d.imageStartPoint = e.imageStartPoint - b.imageStartPoint;
    d.imageEndPoint = e.imageEndPoint - b.imageEndPoint;
    if (!b.colorLink.linked && !e.colorLink.linked)
        d.strokeColor = colorDeltaBetween(b.getColor(), e.getColor());
    if (!b.fillColorLink.linked && !e.fillColorLink.linked)
        d.fillColor = colorDeltaBetween(b.getFillColor(), e.getFillColor());
    if (!b.gradientLink.linked && !e.gradientLink.linked)
        d.strokeGradient = morphGradientDeltaBetween(b.getGradient(), e.getGradient());

    const CowVector<DrawingStroke>& baseStrokes = b.drawingStrokes;
    const CowVector<DrawingStroke>& editedStrokes = e.drawingStrokes;
    std::vector<QString> baseOrder;
    std::vector<QString> editedOrder;
    // Strokes without an id can be neither paired nor named in an order, so they are left out on
    // both sides.
    for (const DrawingStroke& stroke : editedStrokes)
        if (!stroke.id.isEmpty())
            editedOrder.push_back(stroke.id);
    for (const DrawingStroke& stroke : baseStrokes) {
        if (stroke.id.isEmpty())
            continue;
        // Noted before a partner is searched, so a stroke that the edited side removed still makes
        // the two orders differ.
        baseOrder.push_back(stroke.id);
        for (const DrawingStroke& partner : editedStrokes) {
            if (partner.id == stroke.id) {
                MorphStrokeDelta k = strokeDeltaBetween(stroke, partner);
                if (!k.isZero())
                    d.strokes.push_back(std::move(k));
                break;
            }
        }
    }
    // Holds the complete edited order, not the moves: A, B turned into B, A stores B, A. When the
    // edited side has no stroke with an id, no order is stored.
    if (!editedOrder.empty() && editedOrder != baseOrder)
        d.strokeOrder.value = std::move(editedOrder);
    // Recorded only when the base segment has a group id of 0 or more. The edited index is stored
    // as it is, since a difference between indices could not be blended in a useful way; the image
    // index below follows the same pattern.
    if (b.segGroupId >= 0 && e.segGroupFrame != b.segGroupFrame)
        d.groupFrame.value = e.segGroupFrame;
    if (b.imageGroupId >= 0 && e.imageIndex != b.imageIndex)
        d.imageIndex.value = e.imageIndex;
    return d;
}

} // namespace

MorphCubicDelta morphCubicDeltaBetween(const ThickCubic& s, const ThickCubic& t)
{
    MorphCubicDelta d;
    // Anchors are stored as offsets, while handles are measured from their own anchor. Moving a
    // whole span therefore changes only p0 and p3, as the handle and chord vectors passed below
    // stay the same.
    d.p0 = t.p0 - s.p0;
    d.p3 = t.p3 - s.p3;
    double baseAngle = 0.0, baseLength = 0.0, editedAngle = 0.0, editedLength = 0.0;
    thickCubicHandlePolar(s.cp1 - s.p0, s.p3 - s.p0, baseAngle, baseLength);
    thickCubicHandlePolar(t.cp1 - t.p0, t.p3 - t.p0, editedAngle, editedLength);
    d.cp1Angle = shortestAngleDelta(baseAngle, editedAngle);
    d.cp1Length = editedLength - baseLength;
    // The second handle mirrors the first: it is taken from p3, with the chord pointing back to
    // p0. The four locals are overwritten, so the first handle's values must be stored before
    // this.
    thickCubicHandlePolar(s.cp2 - s.p3, s.p0 - s.p3, baseAngle, baseLength);
    thickCubicHandlePolar(t.cp2 - t.p3, t.p0 - t.p3, editedAngle, editedLength);
    d.cp2Angle = shortestAngleDelta(baseAngle, editedAngle);
    d.cp2Length = editedLength - baseLength;
    d.pressure0 = t.pressure0 - s.pressure0;
    d.pressureCp1 = t.pressureCp1 - s.pressureCp1;
    d.pressureCp2 = t.pressureCp2 - s.pressureCp2;
    d.pressure1 = t.pressure1 - s.pressure1;
    return d;
}

MorphGradientDelta morphGradientDeltaBetween(const GradientData& b, const GradientData& e)
{
    MorphGradientDelta d;
    // A plain difference: going from 350 to 10 is stored as -340, not 20.
    d.angle = e.angle - b.angle;
    // With different stop counts there is no pairing by position, so only the angle change
    // remains.
    if (!b.stops.empty() && b.stops.size() == e.stops.size()) {
        bool any = false;
        d.stops.reserve(b.stops.size());
        for (std::size_t i = 0; i < b.stops.size(); ++i) {
            MorphGradientStopDelta stop;
            stop.position = e.stops[i].position - b.stops[i].position;
            stop.color = colorDeltaBetween(b.stops[i].color, e.stops[i].color);
            any = any || !deltaIsZero(stop.position) || !stop.color.isZero();
            d.stops.push_back(stop);
        }
        // One changed stop keeps the entire list, zero entries included, so that entry i still
        // belongs to stop i.
        if (!any)
            d.stops.clear();
    }
    return d;
}

MorphFigureDelta morphFigureDeltaBetween(const Figure& b, const Figure& e)
{
    MorphFigureDelta d;
    d.id = b.id;
    d.location = e.location - b.location;
    // A difference, not a factor: a scale going from 2 to 3 stores 1.
    d.scale = e.scale - b.scale;
    // Not wrapped, unlike a segment's angle, so a change of several full turns is kept.
    d.rotation = e.rotation - b.rotation;
    d.thickness = e.thickness - b.thickness;
    d.wobble = e.wobbleAmplitude - b.wobbleAmplitude;
    // Both widths are widened before the subtraction, so the difference is formed in double
    // precision.
    d.textStrokeWidth = double(e.textStrokeWidth) - double(b.textStrokeWidth);
    if (!b.colorLink.linked && !e.colorLink.linked)
        d.strokeColor = colorDeltaBetween(b.getColor(), e.getColor());
    if (!b.fillLink.linked && !e.fillLink.linked) {
        d.fillColor = colorDeltaBetween(b.getFillColor(), e.getFillColor());
        d.fillGradient = morphGradientDeltaBetween(b.getFillGradient(), e.getFillGradient());
    }
    if (!b.textStrokeLink.linked && !e.textStrokeLink.linked) {
        d.textStrokeColor = colorDeltaBetween(b.getTextStrokeGradient().primaryColor(),
                                              e.getTextStrokeGradient().primaryColor());
        d.textStrokeGradient =
            morphGradientDeltaBetween(b.getTextStrokeGradient(), e.getTextStrokeGradient());
    }
    if (!b.textGradientLink.linked && !e.textGradientLink.linked)
        d.textGradient = morphGradientDeltaBetween(b.getTextGradient(), e.getTextGradient());

    const CowVector<Segment>& baseSegments = b.segments;
    const CowVector<Segment>& editedSegments = e.segments;
    if (!baseSegments.empty() && !editedSegments.empty()) {
        for (const Segment& segment : baseSegments) {
            for (const Segment& partner : editedSegments) {
                if (partner.id == segment.id) {
                    MorphSegmentDelta s = segmentDeltaBetween(segment, partner);
                    if (!s.isZero())
                        d.segments.push_back(std::move(s));
                    break;
                }
            }
        }
    }
    // The order lists take only ids of 0 and above, and are built apart from the pairing so that
    // added and removed segments count too.
    std::vector<std::int32_t> baseOrder;
    std::vector<std::int32_t> editedOrder;
    for (const Segment& segment : baseSegments)
        if (segment.id >= 0)
            baseOrder.push_back(segment.id);
    for (const Segment& segment : editedSegments)
        if (segment.id >= 0)
            editedOrder.push_back(segment.id);
    if (!editedOrder.empty() && editedOrder != baseOrder)
        d.segmentOrder.value = std::move(editedOrder);
    return d;
}

MorphTarget morphComputeDelta(const Frame& base, const Frame& edited)
{
    MorphTarget target;
    const CowVector<Figure>& baseFigures = base.figures;
    const CowVector<Figure>& editedFigures = edited.figures;
    if (!baseFigures.empty() && !editedFigures.empty()) {
        for (const Figure& figure : baseFigures) {
            for (const Figure& partner : editedFigures) {
                if (partner.id == figure.id) {
                    MorphFigureDelta d = morphFigureDeltaBetween(figure, partner);
                    if (!d.isZero())
                        target.figures.push_back(std::move(d));
                    break;
                }
            }
        }
    }
    // An added figure shows up only here: base 1, 2 and edited 1, 2, 7 store the order 1, 2, 7,
    // with no figure delta for 7, because the pairing loop walks the base figures.
    std::vector<std::int32_t> baseOrder;
    std::vector<std::int32_t> editedOrder;
    for (const Figure& figure : baseFigures)
        if (figure.id >= 0)
            baseOrder.push_back(figure.id);
    for (const Figure& figure : editedFigures)
        if (figure.id >= 0)
            editedOrder.push_back(figure.id);
    if (!editedOrder.empty() && editedOrder != baseOrder)
        target.figureOrder.value = std::move(editedOrder);
    return target;
}

bool morphTargetIsEmpty(const MorphTarget& target)
{
    // Looks only at whether entries exist, not at their values. This fits targets from
    // morphComputeDelta, which adds no zero figure delta; a target holding an all-zero entry would
    // count as not empty.
    return target.figures.empty() && !target.figureOrder.present();
}
