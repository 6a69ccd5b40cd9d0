/*
 * Turns the segments of a figure into the geometry its brush follows: centerlines, a filled
 * outline of varying width, and a row of samples for stamps. Outline and stamps share one choice
 * of centerline: an ellipse for type 1, else the curve of the rubber chain if one is cached, else
 * the segment's own curve from its start joint to its tip. The outline route then samples that
 * line, smooths and shapes the widths, and builds a path from the result. The signature folds the
 * inputs of this geometry into one number, so that two states can be compared without building
 * either.
 */
#include "drawing/figure_brush_geometry.h"

#include "brushes/stroke_brush_resolved.h"
#include "brushes/stroke_geometry.h"
#include "geometry/centerline_samples.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/rubber_centerline.h"
#include "geometry/segment_cubic_controls.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/render_item.h"
#include "model/stroke_brush_settings.h"
#include "platform/content_signature.h"
#include "textures/brush_textures.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Running hash over the inputs of the brush geometry. Each add folds into the same h, so callers
// must add the values in a fixed order and read h at the end.
struct BrushSignatureFold
{
    std::uint64_t h = kSignatureStart;

    void add(std::uint64_t v) { foldSignature(h, v); }
    // A negative value wraps to a large unsigned one by the rules of the language, so a parent of
    // -1 folds as a well-defined number.
    void addInt(long long v) { add(static_cast<std::uint64_t>(v)); }
    void addDouble(double v) { foldSignatureDouble(h, v); }
    void addPoint(const QPointF& p) { foldSignaturePoint(h, p); }
    // The brush's own settings: spacing, size, scatter and the rest place the stamps. Which
    // overrides are present joins the values, so that one override cannot pass for another of
    // the same value.
    void addBrush(const StrokeBrushSettings& b)
    {
        add(strokeBrushSettingsSignature(b));
        const bool present[] = {
            b.hasSpacing,          b.hasAngleOffset,       b.hasSizeMultiplier,
            b.hasTileScale,        b.hasRotation,          b.hasScatterAmount,
            b.hasAngleJitter,      b.hasScaleJitter,       b.hasCountPerStep,
            b.hasOrientationMode,  b.hasHueJitter,         b.hasLightnessJitter,
            b.hasSaturationJitter, b.hasAlphaJitter,       b.hasAspectRatio,
            b.hasEndFade,          b.hasWidthJitterAmount, b.hasWidthJitterSpacing};
        std::uint64_t mask = 0;
        // Each flag gets the bit of its place in the list: with only hasSpacing and
        // hasSizeMultiplier set, bits 0 and 2 give a mask of 5. Reordering the list changes the
        // signatures.
        for (std::size_t i = 0; i < std::size(present); ++i)
            mask |= std::uint64_t(present[i] ? 1 : 0) << i;
        add(mask);
    }
};

// Lets callers pass null for the shared instance; the code below goes through this before it uses
// the pointer itself.
Utilities& figureBrushUtilities(Utilities* utilities)
{
    return utilities ? *utilities : Utilities::instance();
}

// The three factors multiply: thickness 10, scale 2 and a segment thickness of 0.5 give a width of
// 10. Any zero factor gives zero, which the builders below test for.
double segmentBrushWidth(const Figure& figure, const Segment& segment)
{
    return figure.thickness * figure.scale * segment.thickness;
}

// The segment's start joint: the figure's location for a root, else its parent's tip; false when
// the parent is not in the figure.
bool figureBrushSegmentStart(const Figure& figure, const Segment& segment, Utilities& u,
                             QPointF& start)
{
    if (segment.parent == -1) {
        start = figure.location;
        return true;
    }
    // The parent is stored as an id, not as an index, so it has to be looked up before the segment
    // list can be read.
    const int at = figure.getSegmentPosition(segment.parent);
    if (at < 0)
        return false;
    start = u.getOffset(figure, figure.segments[std::size_t(at)], false);
    return true;
}

// The ellipse of a circle segment in scene coordinates; empty when its parent is missing.
QPainterPath figureBrushEllipseCenterline(const Figure& figure, const Segment& segment,
                                          Utilities& u)
{
    QPointF start;
    // Only the result of the call matters here: it tells whether the parent exists. The ellipse
    // gets its place from the render item's transform below.
    if (!figureBrushSegmentStart(figure, segment, u, start))
        return QPainterPath();
    const RenderItem item = u.buildEllipsePath(figure, segment);
    return item.localToCanvas().map(item.strokedPath);
}

// The hash of the width jitter brush: a span number to 0..65535.
std::uint32_t figureBrushJitterHash(std::uint32_t x)
{
    // Unsigned arithmetic wraps on overflow, which the mixing relies on; a signed type would make
    // these products undefined.
    x *= 2654435769u;
    x ^= x >> 16;
    x *= 2246822507u;
    x ^= x >> 13;
    return x & 0xFFFFu;
}

// Varies the widths along the line by a random-looking factor that is the same on every call,
// since it depends only on the segment id and the span number. Each span of samples blends from
// its own factor to that of the next span. An amount of 0.4 keeps the factors between 0.6 and 1.4.
void applyFigureBrushWidthJitter(std::vector<StrokeGeometry::StrokeSample>& samples, int segmentId,
                                 double amount, double spacing)
{
    // Written as a negated test so that a NaN amount leaves the widths alone too.
    if (!(amount > 0.0) || samples.size() < 2)
        return;
    // The span is the whole part of the spacing, bounded before it becomes an int: a spacing a
    // file gives may be any finite number. Spans past any bone's sample count all act alike.
    const double whole = std::floor(spacing);
    // The span is at least 2 samples, also for a NaN spacing, so the division and remainder below
    // never meet zero. A spacing of 8.7 gives 8.
    const int o = !(whole >= 3.0) ? 2 : int(std::min(whole, 1e9));
    const auto jitter = [&](int span) {
        const std::uint32_t h =
            figureBrushJitterHash(std::uint32_t(segmentId) ^ std::uint32_t(span));
        return 1.0 + 2.0 * amount * (h / 65535.0 - 0.5);
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int span = int(i) / o;
        // The position within the span, from 0 up to but not including 1. With a span of 8, sample
        // 12 lies in span 1 at 0.5.
        const double g = double(int(i) % o) / o;
        const double a = jitter(span);
        const double b = jitter(span + 1);
        // The cubic weight is flat at both ends, and a span starts with the factor the last one
        // was heading for, so the width has no jump or kink between spans. The floor of 0.25 keeps
        // the width positive when a large amount makes the factor negative.
        samples[i].width =
            std::max(0.25, samples[i].width * (a + (b - a) * g * g * (3.0 - 2.0 * g)));
    }
}

} // namespace

namespace StrokeGeometry {

// Only types 0 and 1 take the brush, and only when they are no polyfill marker and belong to no
// image or segment group.
bool segmentSupportsFigureBrush(const Segment& segment)
{
    return !segment.polyfillMarker && segment.imageGroupId == -1 && segment.segGroupId == -1 &&
           (segment.type == 0 || segment.type == 1);
}

// Narrows the test above to segments that are not hidden as rubber pieces; the signature uses it
// to decide how much of a segment to fold.
bool segmentContributesToFigureBrush(const Figure& figure, const Segment& segment,
                                     Utilities* utilities)
{
    return segmentSupportsFigureBrush(segment) &&
           !figureBrushUtilities(utilities).shouldHideRubberSegment(figure, segment);
}

// Ignores any rubber chain and gives the segment's own curve. The path is empty when the parent
// cannot be found.
QPainterPath buildSegmentCenterlinePath(const Figure& figure, const Segment& segment,
                                        Utilities* utilities)
{
    Utilities& u = figureBrushUtilities(utilities);
    QPointF start;
    if (!figureBrushSegmentStart(figure, segment, u, start))
        return QPainterPath();
    return buildSegmentCenterlineBetween(figure, segment, start,
                                         u.getOffset(figure, segment, false), u);
}

// Takes the two joints from the caller, so the curve can be built for positions other than the
// figure's current ones. The order of the tests matters: curveGeometry 2 wins over any curve
// value, and a curve of 0 is a straight line even for a bendy segment.
QPainterPath buildSegmentCenterlineBetween(const Figure& figure, const Segment& segment,
                                           const QPointF& start, const QPointF& end, Utilities& u)
{
    QPainterPath path(start);
    if (segment.curveGeometry == 2) {
        QPointF c1;
        QPointF c2;
        segmentCubicControls(segment, start, end, c1, c2);
        path.cubicTo(c1, c2, end);
    } else if (segment.curve == 0.0) {
        path.lineTo(end);
    } else if (segment.bendy) {
        const BendyInfo info = u.makeBendyInfo(figure, segment);
        if (figure.getColor().alpha() < 255 || segment.capStyle != 0) {
            // The joins of the arc's Bezier pieces would show through translucent paint and
            // square or flat caps: a fine polyline instead.
            QPainterPath arc;
            arc.arcMoveTo(info.rect, info.startAngle);
            arc.arcTo(info.rect, info.startAngle, info.sweep);
            // The samples run from 0 to 0.98 of the arc; the line to the end point after the loop
            // closes the rest and lands exactly on the joint.
            for (int i = 0; i < 50; ++i)
                path.lineTo(arc.pointAtPercent(i * 0.02));
            path.lineTo(end);
        } else {
            path.arcTo(info.rect, info.startAngle, info.sweep);
        }
    } else {
        path.quadTo(Utilities::segmentCurveControlPoint(figure, segment, start, end), end);
    }
    return path;
}

// The chain comes first because its curve replaces those of its single pieces. An ellipse has no
// open centerline and gives an empty path.
QPainterPath buildBrushCenterlinePath(const Figure& figure, const Segment& segment,
                                      Utilities* utilities)
{
    if (segment.type == 1)
        return QPainterPath();
    Utilities& u = figureBrushUtilities(utilities);
    QPainterPath rubber = rubberChainCenterlinePath(figure, segment, u);
    if (!rubber.isEmpty())
        return rubber;
    return buildSegmentCenterlinePath(figure, segment, &u);
}

// Prefers the cached path and falls back to a polyline through the cached points. An empty result
// means that no chain is usable, and the caller then draws the plain segment.
QPainterPath rubberChainCenterlinePath(const Figure& figure, const Segment& segment, Utilities& u)
{
    // Holding the shared pointer keeps the entry alive while its points are read by reference
    // below.
    const std::shared_ptr<const RubberCenterlineCacheEntry> entry =
        u.findRubberCenterlineCacheEntry(figure, segment);
    if (!entry)
        return QPainterPath();
    if (!entry->centerline.path.isEmpty())
        return entry->centerline.path;
    const std::vector<QPointF>& points = entry->centerline.points;
    if (points.size() < 2)
        return QPainterPath();
    QPainterPath polyline(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        polyline.lineTo(points[i]);
    return polyline;
}

// Gives the filled outline of one segment, or an empty path when neither the segment nor the
// fallback has a positive width or when there is no centerline.
QPainterPath buildBrushSegmentOutline(const Figure& figure, const Segment& segment,
                                      const StrokeBrushSettings& settings, double smoothingPercent,
                                      Utilities* utilities, double fallbackWidth)
{
    Utilities& u = figureBrushUtilities(utilities);
    double width = segmentBrushWidth(figure, segment);
    if (!(width > 0.0))
        width = fallbackWidth;
    if (!(width > 0.0))
        return QPainterPath();
    const bool ellipse = segment.type == 1;
    const QPainterPath centerline = ellipse ? figureBrushEllipseCenterline(figure, segment, u)
                                            : buildBrushCenterlinePath(figure, segment, &u);
    if (centerline.isEmpty())
        return QPainterPath();
    const double f = std::clamp(smoothingPercent / 100.0, 0.0, 1.0);
    std::vector<StrokeSample> samples;
    appendCenterlineSamples(centerline, width, f, samples, ellipse);
    // Too few samples to build an outline from: a closed ring needs three, an open line two. A
    // plain stroke of even width stands in, at least 0.5 wide, with the segment's own cap.
    if (samples.size() < (ellipse ? 3u : 2u)) {
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(width, 0.5));
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setCapStyle(segment.capStyle == 1   ? Qt::SquareCap
                            : segment.capStyle == 2 ? Qt::FlatCap
                                                    : Qt::RoundCap);
        QPainterPath stroked = stroker.createStroke(centerline);
        stroked.setFillRule(Qt::WindingFill);
        return stroked;
    }
    // Smoothing runs before the jitter and the tapers, which would otherwise be evened out by it.
    smoothSampleWidths(samples, f);
    const int index = settings.index;
    // One width effect at most applies. Index 52 must be tested before the range 50 to 99 that
    // contains it, and brushes in that range override the segment's own taper.
    if (index == 52) {
        applyFigureBrushWidthJitter(samples, segment.id, resolvedWidthJitterAmount(settings),
                                    resolvedWidthJitterSpacing(settings));
    } else if (index >= 50 && index <= 99) {
        applyTaperToSamples(samples, BrushTextures::taperMinFraction(index), 0.15);
    } else if (segmentHasExplicitTaper(segment)) {
        applySegmentTaperToSamples(samples, segment, ellipse);
    }
    QPainterPath outline = buildOutlineFromSamples(samples, ellipse);
    // With the winding rule, places where the outline overlaps itself in the same direction stay
    // filled; the odd-even rule would leave holes there.
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

// A value that affects the geometry must be folded here, or a change to it goes unnoticed by
// whoever compares signatures. Figures with drawing strokes and figures made of plain segments
// fold different sets of values.
std::uint64_t figureBrushGeometrySignature(const Figure& figure, Utilities* utilities)
{
    BrushSignatureFold fold;
    fold.addInt(figure.figureBrush.index);
    fold.addBrush(figure.figureBrush);
    fold.addDouble(figure.thickness);
    fold.addDouble(figure.scale);
    fold.addDouble(figure.drawingStrokeSmoothing);
    fold.addDouble(figure.location.x());
    fold.addDouble(figure.location.y());
    if (figureHasDrawingStrokes(figure)) {
        for (const Segment& segment : figure.segments) {
            if (segmentUsesLocalInk(segment)) {
                fold.addInt(segment.id);
                fold.addDouble(segment.thickness);
                // The placement stands in for the bone's own pose: its source and target points,
                // scale and flips are folded instead of the segment's angle and length.
                const DrawingInkPlacement placement =
                    computeDrawingInkPlacement(figure, segment, utilities);
                fold.addInt(placement.active ? 1 : 0);
                fold.addPoint(placement.sourceRoot);
                fold.addPoint(placement.sourceTip);
                fold.addPoint(placement.targetRoot);
                fold.addPoint(placement.targetTip);
                fold.addDouble(placement.uniformScale);
                fold.addDouble(0.0);
                fold.addInt(placement.flipH ? 1 : 0);
                fold.addInt(placement.flipV ? 1 : 0);
            }
            for (const DrawingStroke& stroke : segment.drawingStrokes) {
                fold.addDouble(segment.thickness);
                fold.addDouble(segment.taperStart);
                fold.addDouble(segment.taperMiddle);
                fold.addDouble(segment.taperEnd);
                // Texture and thickness are folded as resolved against the figure's values, so the
                // signature follows the result and not just what the stroke stores.
                fold.addInt(drawingStrokeResolvedBrushTexture(stroke, figure.figureBrush));
                fold.addDouble(drawingStrokeResolvedThickness(stroke, figure.thickness));
                fold.addInt(stroke.hasBrush ? 1 : 0);
                if (stroke.hasBrush)
                    fold.addBrush(stroke.brush);
                // The control points shape the curve the stamps follow: a handle dragged with
                // the edit tool moves nothing else.
                for (const ThickCubic& c : stroke.curves) {
                    fold.addPoint(c.p0);
                    fold.addPoint(c.cp1);
                    fold.addPoint(c.cp2);
                    fold.addPoint(c.p3);
                    fold.addDouble(c.pressure0);
                    fold.addDouble(c.pressureCp1);
                    fold.addDouble(c.pressureCp2);
                    fold.addDouble(c.pressure1);
                }
            }
        }
        return fold.h;
    }
    for (const Segment& segment : figure.segments) {
        if (!segmentContributesToFigureBrush(figure, segment, utilities)) {
            // It still places the segments that take part (a picture or clip bone they hang
            // from), and a rubber piece that its chain draws bends that chain: the brush follows
            // all of it.
            if (!segment.polyfillMarker) {
                fold.addInt(segment.id);
                fold.addInt(segment.parent);
                fold.addPoint(segment.location);
                fold.addInt((segment.bendy ? 1 : 0) | (segment.rubber ? 2 : 0));
                fold.addDouble(segment.curve);
                fold.addDouble(segment.rubberBend);
            }
            continue;
        }
        fold.addInt(segment.id);
        fold.addInt(segment.type);
        fold.addPoint(segment.location);
        fold.addDouble(segment.angle);
        fold.addDouble(segment.length);
        fold.addDouble(segment.thickness);
        fold.addDouble(segment.curve);
        fold.addDouble(segment.ratio);
        fold.addDouble(segment.taperStart);
        fold.addDouble(segment.taperMiddle);
        fold.addDouble(segment.taperEnd);
        // The bits are the other way round from the branch above: a segment that is bendy but not
        // rubber gives 2 here and 1 there. Each branch only has to agree with itself.
        fold.addInt((segment.rubber ? 1 : 0) | (segment.bendy ? 2 : 0));
        fold.addInt(segment.capStyle);
        fold.addDouble(segment.rubberBend);
        fold.addInt(segment.parent);
        fold.addInt(segment.curveGeometry);
        fold.addPoint(segment.bezierCp1);
        fold.addPoint(segment.bezierCp2);
    }
    return fold.h;
}

// Fills the list with points and widths along the centerline. It is cleared first, so a segment
// without width or centerline leaves it empty; unlike the outline, there is no fallback width.
void buildStampCenterlineSamples(const Figure& figure, const Segment& segment,
                                 double smoothingPercent, Utilities* utilities,
                                 std::vector<StampCenterlineSample>& samples)
{
    samples.clear();
    const double width = segmentBrushWidth(figure, segment);
    if (!(width > 0.0))
        return;
    Utilities& u = figureBrushUtilities(utilities);
    // The taper is read at the same fraction of the path as the point, so both stay in step.
    const bool taper = segmentHasExplicitTaper(segment);
    const auto add = [&](const QPainterPath& path, double t) {
        samples.push_back(
            {path.pointAtPercent(t), taper ? width * segmentTaperFactorAt(segment, t) : width});
    };
    if (segment.type == 1) {
        const QPainterPath ellipse = figureBrushEllipseCenterline(figure, segment, u);
        if (ellipse.isEmpty())
            return;
        // Steps of a quarter of the width, but at least 3 units: a width of 20 on an ellipse 300
        // long gives steps of 5 and 60 samples. The count is held between 12 and 128.
        int n = int(std::ceil(ellipse.length() / std::max(0.25 * width, 3.0)));
        if (n < 13)
            n = 12;
        n = std::min(n, 128);
        samples.reserve(std::size_t(n));
        // Dividing by n stops short of 1, which on a closed ellipse would repeat the first point.
        for (int i = 0; i < n; ++i)
            add(ellipse, double(i) / n);
        return;
    }
    const QPainterPath path = buildBrushCenterlinePath(figure, segment, &u);
    if (path.isEmpty())
        return;
    // The step is a fraction of the path, not a distance. It shrinks from 0.055 at no smoothing to
    // 0.015 at 100 percent, with 0.035 at 50; a negative value acts like 0. Capping the smoothing
    // at 100 keeps the step positive, without which the loop below would not end.
    const double d = smoothingPercent < 0.0
                         ? 0.055
                         : (1.0 - std::min(1.0, smoothingPercent / 100.0)) * 0.04 + 0.015;
    for (double t = 0.0; t <= 1.0; t += d)
        add(path, t);
}

} // namespace StrokeGeometry
