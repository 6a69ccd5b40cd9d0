/*
 * Turns a mouth pose and a look into drawing strokes on a segment. Contour mouths go from
 * adjustedMouthPose to buildMouthContours to drawContourMouth, while the other styles are handed
 * to design functions declared elsewhere. Shapes stay in mouth space until the helpers map them
 * with mouthPointsToInk, join them into cubic spans and append the result to the segment's
 * drawingStrokes. The ink box therefore has to be set, and old strokes cleared, before a mouth is
 * drawn; applyGeneratedMouthToSegment does both. generatedMouthStrokes runs the same path on a
 * scratch segment and returns just the strokes.
 */
#include "face/mouth_strokes.h"

#include "face/mouth_designs.h"
#include "geometry/stroke_model.h"
#include "model/gradient.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kMouthInk(20, 16, 18);

// Both tests are needed: a default-constructed QColor is invalid yet reports alpha 255, so alpha
// alone would count it as visible.
bool colorShows(const QColor& color)
{
    return color.isValid() && color.alpha() > 0;
}

ThickCubic mouthSpan(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    ThickCubic span;
    span.p0 = a;
    span.cp1 = b;
    span.cp2 = c;
    span.p3 = d;
    return span;
}

// Catmull-Rom spans from point k to k + 1, with the neighbours given by the caller.
ThickCubic catmullRomSpan(const QPointF& before, const QPointF& from, const QPointF& to,
                          const QPointF& after)
{
    // The tangent at a point is half the vector between its two neighbours, and a Bezier control
    // point sits a third of the tangent away, hence the 6. For 0, 6, 12, 18 on one axis the span
    // runs 6, 8, 10, 12. Adjoining spans use the same tangent at their shared point, so the curve
    // has no kink there.
    return mouthSpan(from, from + (to - before) / 6.0, to - (after - from) / 6.0, to);
}

// The tolerance is relative, about 1e-9 for values near 1000. Against an exact zero a relative
// test would shrink with the other value and fail for any tiny remainder, so that case uses an
// absolute limit.
bool sameMouthCoordinate(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

MouthPen mouthPenFromLook(const GeneratedMouthLook& look)
{
    MouthPen pen;
    pen.line = look.line.isValid() ? look.line : kMouthInk;
    // The fallback has alpha 0, so an unset fill also leaves fillVisible false below.
    pen.fill = look.fill.isValid() ? look.fill : QColor(20, 16, 18, 0);
    pen.inside = look.inside.isValid() ? look.inside : kMouthInk;
    pen.fillVisible = pen.fill.alpha() > 0;
    pen.thickness = std::clamp(look.thickness, 0.5, 40.0);
    return pen;
}

double mouthLineCurve(double t, double smile, double smirk, double round, double press)
{
    // The factor t * t keeps the centre fixed and moves the corners most. Since y grows downwards,
    // smile 1 gives -16 at both corners. With smile 0 and smirk 0.5 the right corner gets -8 and
    // the left one +8. Full round leaves 35% of the bend and full press 40%.
    return -16.0 * std::clamp(smile + smirk * t, -1.0, 1.0) * t * t * (1.0 - 0.65 * round) *
           (1.0 - 0.6 * press);
}

MouthPose adjustedMouthPose(const MouthPose& pose, const GeneratedMouthLook& look,
                            double smileScale)
{
    const double e = std::clamp(look.exaggerate, 0.2, 3.0);
    const double m = std::clamp(look.maxOpen, 0.05, 1.0);
    const double mood = std::clamp(look.mood, -1.0, 1.0);
    const double lookSmirk = std::clamp(look.smirk, 0.0, 2.0);

    MouthPose out = pose;
    // The cap applies after the exaggeration: open 0.8 with exaggeration 1.5 reaches 1.2 and is
    // then cut to maxOpen, which is itself at most 1.
    out.open = std::clamp(pose.open * e, 0.0, m);
    double smile = std::clamp(pose.smile * e * smileScale, -1.0, 1.0);
    // A mood first weakens an opposing smile or frown and then shifts the result. Smile -0.8 with
    // mood 1 becomes -0.12 and then 0.43. A smile that already agrees with the mood is only
    // shifted.
    if (mood > 0.0) {
        if (smile < 0.0)
            smile *= 1.0 - 0.85 * mood;
        smile += 0.55 * mood;
    } else if (mood < 0.0) {
        // Here mood is negative, so 1 + 0.85 * mood shrinks the smile and the shift below lowers
        // it: smile 0.6 with mood -1 becomes 0.09 and then -0.46.
        if (smile > 0.0)
            smile *= 1.0 + 0.85 * mood;
        smile += 0.55 * mood;
    }
    // The shift can leave the range, as with smile 0.8 and mood 1, which gives 1.35, so a second
    // clamp is needed.
    out.smile = std::clamp(smile, -1.0, 1.0);
    out.round = std::clamp(pose.round * e, 0.0, 1.0);
    out.smirk = std::clamp(lookSmirk * pose.smirk * e, -1.0, 1.0);
    out.wide = std::clamp(pose.wide * e, 0.0, 1.0);
    return out;
}

void buildMouthContours(const MouthPose& p, QList<QPointF>& outer, QList<QPointF>& inner,
                        double lipScale, double bowScale)
{
    outer.clear();
    inner.clear();
    const double press = std::clamp(p.press, 0.0, 1.0);
    const double lower = std::clamp(p.lowerLip, 0.0, 1.0);
    // Wide stretches the mouth and round narrows it: from 36 units, wide 1 alone gives 50.4 and
    // round 1 alone gives 23.4.
    const double halfWidth =
        36.0 * (1.0 + 0.4 * p.wide) * (1.0 - 0.08 * press) * (1.0 - 0.35 * p.round);
    const double lip = lipScale * (1.0 - 0.6 * press) * (1.0 + 0.35 * p.round);
    // A raised lowerLip lifts the upper line even when the mouth is closed, and takes away most of
    // the drop. With open 1 and round 0, lowerLip 0 gives rise 6 and drop 16, while lowerLip 1
    // gives rise 9.5 and drop 3.2.
    const double rise = (6.0 + 6.0 * p.round) * p.open + 3.5 * lower;
    const double drop = 16.0 * p.open * (1.0 - 0.8 * lower);

    // Steps of 0.2 in t: i from -10 to 0 runs from -1 to 1, then i from 1 to 9 runs from 0.8 back
    // to -0.8. Both corners belong to the upper lip, so the closed contour has no doubled points.
    // drawContourMouth pairs upper and lower points by this order.
    for (int i = -10; i <= 9; ++i) {
        const bool upperLip = i <= 0;
        const double t = upperLip ? (i + 10) / 5.0 - 1.0 : 1.0 - i / 5.0;
        // The opening profile is 1 at the centre and 0 at the corners, so upper and lower lines
        // meet there. The max stops rounding from passing a negative base to pow, which would give
        // NaN.
        const double s = std::pow(std::max(1.0 - t * t, 0.0), 0.6);
        const double c = mouthLineCurve(t, p.smile, p.smirk, p.round, p.press);
        double lineY = 0.0;
        double outerY = 0.0;
        if (upperLip) {
            lineY = -rise * s + c;
            // The last term presses a narrow dip into the middle of the upper lip: with bowScale 1
            // it is 2.2 units at t = 0 and only about 0.3 at the neighbouring points, t = -0.2 and
            // 0.2.
            outerY = lineY - 7.0 * lip * s + 2.2 * bowScale * std::exp(-t * t / 0.02);
        } else {
            lineY = drop * s + c;
            outerY = lineY + 9.0 * lip * s * (1.0 - 0.45 * lower);
        }
        outer.append(QPointF(halfWidth * t, outerY));
        // The inner contour is narrower, so its corners lie inside the outer ones: 31.68 against
        // 36 for a neutral pose.
        inner.append(QPointF(0.88 * halfWidth * t, lineY));
    }
}

QList<QPointF> mouthPointsToInk(const Segment& segment, const QList<QPointF>& points)
{
    const QRectF box = segment.inkRestBounds;
    // Sides below 1 count as 1, so an empty box still gives a tiny mouth instead of collapsing
    // every point onto one spot.
    const double w = std::max(box.width(), 1.0);
    const double h = std::max(box.height(), 1.0);
    QList<QPointF> out;
    out.reserve(points.size());
    // In a 100 by 100 box at the origin, x = 36 lands at 96 and x = -36 at 4, leaving a margin of
    // 4 on each side.
    for (const QPointF& p : points)
        out.append(QPointF(box.x() + w / 2.0 + 0.46 * h * p.x() / 36.0,
                           box.y() + h * (0.5 + 0.46 * p.y() / 36.0)));
    return out;
}

std::vector<ThickCubic> straightMouthCubics(const QList<QPointF>& points, bool closed)
{
    std::vector<ThickCubic> spans;
    const qsizetype n = points.size();
    if (n < 2)
        return spans;
    // A closed shape has one more span, from the last point back to the first, which the modulo
    // below wraps to. Four points give four spans closed and three open.
    const qsizetype count = closed ? n : n - 1;
    for (qsizetype k = 0; k < count; ++k) {
        const QPointF a = points[k];
        const QPointF b = points[(k + 1) % n];
        ThickCubic span = mouthSpan(a, a + (b - a) / 3.0, a + (b - a) * 2.0 / 3.0, b);
        // Both ends are marked as corners, so the joints count as sharp ones; the spline builders
        // leave these flags at their defaults.
        span.cornerP0 = true;
        span.cornerP3 = true;
        spans.push_back(span);
    }
    return spans;
}

std::vector<ThickCubic> openMouthSplineCubics(const QList<QPointF>& points)
{
    std::vector<ThickCubic> spans;
    const qsizetype n = points.size();
    if (n < 2)
        return spans;
    for (qsizetype k = 0; k + 1 < n; ++k) {
        // The ends have no outer neighbour, so the end point stands in for it. The first span of
        // three points uses point 0 twice and then points 1 and 2.
        const QPointF before = points[std::max<qsizetype>(k - 1, 0)];
        const QPointF after = points[std::min<qsizetype>(k + 2, n - 1)];
        spans.push_back(catmullRomSpan(before, points[k], points[k + 1], after));
    }
    return spans;
}

std::vector<ThickCubic> closedMouthSplineCubics(const QList<QPointF>& points)
{
    std::vector<ThickCubic> spans;
    const qsizetype n = points.size();
    if (n < 3)
        return spans;
    // Adding n before subtracting 1 keeps the index from going negative: for k = 0 and n = 5 the
    // point before is 4.
    for (qsizetype k = 0; k < n; ++k)
        spans.push_back(catmullRomSpan(points[(k + n - 1) % n], points[k], points[(k + 1) % n],
                                       points[(k + 2) % n]));
    return spans;
}

// mouthPoints must be the same points, in the same order, from which the spans were built, because
// span k takes its weights from points k and k + 1. The x values are measured from the mouth's
// centre, so points already mapped to the ink box would not do.
void taperMouthCubics(std::vector<ThickCubic>& spans, const QList<QPointF>& mouthPoints,
                      bool closed, double taper)
{
    if (!(taper > 0.0) || mouthPoints.isEmpty())
        return;
    // Starts just above zero so that points all lying at x = 0 do not cause a division by zero.
    double widest = 1e-6;
    for (const QPointF& p : mouthPoints)
        widest = std::max(widest, std::fabs(p.x()));
    std::vector<double> weights;
    weights.reserve(mouthPoints.size());
    for (const QPointF& p : mouthPoints) {
        const double r = p.x() / widest;
        // The fall-off is quadratic, so the middle stays thick: with taper 1 the weight is about
        // 0.79 halfway out and 0.15 at the widest point.
        weights.push_back(1.0 - 0.85 * taper * r * r);
    }
    const std::size_t n = weights.size();
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const double w0 = weights[std::min(k, n - 1)];
        const double w1 = closed ? weights[(k + 1) % n] : weights[std::min(k + 1, n - 1)];
        ThickCubic& span = spans[k];
        span.pressure0 = w0;
        span.pressure1 = w1;
        // Control values at thirds make the pressure change evenly along the span.
        span.pressureCp1 = w0 + (w1 - w0) / 3.0;
        span.pressureCp2 = w0 + (w1 - w0) * 2.0 / 3.0;
    }
}

DrawingStroke makeMouthStroke(const std::vector<ThickCubic>& spans, const QColor& line,
                              const QColor& fill, bool filled, const StrokeBrushSettings& brush,
                              double width, bool closed)
{
    DrawingStroke stroke;
    stroke.curves = spans;
    stroke.color = line;
    stroke.hasColor = true;
    stroke.thickness = width;
    stroke.hasThickness = true;
    stroke.filled = filled;
    stroke.closed = closed;
    // The fill colour is used only for a filled stroke; otherwise no gradient is set and the
    // argument has no effect.
    if (filled) {
        stroke.fillGradient = GradientData::solid(fill);
        stroke.hasFillGradient = true;
    }
    // A brush with index 0 and no overrides leaves hasBrush untouched, so passing a default
    // StrokeBrushSettings means no brush of its own.
    if (brush.index > 0 || brush.hasOverrides()) {
        stroke.brush = brush;
        stroke.hasBrush = true;
    }
    ensureDrawingStrokeId(stroke);
    return stroke;
}

void addMouthLineStroke(Segment& segment, const QList<QPointF>& points, const MouthPen& pen,
                        double width)
{
    if (points.size() < 2 || !colorShows(pen.line))
        return;
    const QList<QPointF> ink = mouthPointsToInk(segment, points);
    // Two points have no curve to follow. The straight builder puts their control points at
    // thirds, where the spline one would put them at sixths, and marks the ends as corners.
    const std::vector<ThickCubic> spans =
        ink.size() == 2 ? straightMouthCubics(ink, false) : openMouthSplineCubics(ink);
    segment.drawingStrokes.push_back(
        makeMouthStroke(spans, pen.line, pen.line, false, StrokeBrushSettings(), width, false));
}

void addFilledMouthShape(Segment& segment, const QList<QPointF>& points, const QColor& color,
                         bool straight)
{
    if (points.size() < 3 || !colorShows(color))
        return;
    const QList<QPointF> ink = mouthPointsToInk(segment, points);
    const std::vector<ThickCubic> spans =
        straight ? straightMouthCubics(ink, true) : closedMouthSplineCubics(ink);
    segment.drawingStrokes.push_back(
        makeMouthStroke(spans, color, color, true, StrokeBrushSettings(), 0.5, true));
}

void addSmoothMouthShape(Segment& segment, const QList<QPointF>& points, const QColor& color)
{
    addFilledMouthShape(segment, points, color, false);
}

void addMouthPolygonStroke(Segment& segment, const QList<QPointF>& points, const QColor& line,
                           const QColor& fill, double width)
{
    // Only the number of points decides whether a stroke is added; the fill colour decides just
    // whether it is filled.
    if (points.size() < 2)
        return;
    const QList<QPointF> ink = mouthPointsToInk(segment, points);
    DrawingStroke stroke = makeMouthStroke(straightMouthCubics(ink, true), line, fill,
                                           colorShows(fill), StrokeBrushSettings(), width, true);
    stroke.joinStyle = StrokeJoinMiter;
    segment.drawingStrokes.push_back(stroke);
}

void appendPointUnlessRepeated(QList<QPointF>& points, const QPointF& point)
{
    // Only the last point is compared, so a point equal to an earlier one is still added, as is a
    // closing point equal to the first.
    if (!points.isEmpty() && sameMouthCoordinate(points.last().x(), point.x()) &&
        sameMouthCoordinate(points.last().y(), point.y()))
        return;
    points.append(point);
}

void drawContourMouth(Segment& segment, const QList<QPointF>& outer, const QList<QPointF>& inner,
                      const MouthPose& pose, const GeneratedMouthLook& look)
{
    const MouthPen pen = mouthPenFromLook(look);
    const QList<QPointF> outerInk = mouthPointsToInk(segment, outer);
    const QList<QPointF> innerInk = mouthPointsToInk(segment, inner);

    if (outer.size() < 3)
        return; // no outline to draw: a mouth needs at least a triangle of contour points
    // Only this outline takes the look's brush and line width. The opening, tongue and teeth are
    // appended after it, in that order, with a default brush and fixed widths.
    segment.drawingStrokes.push_back(makeMouthStroke(closedMouthSplineCubics(outerInk), pen.line,
                                                     pen.fill, pen.fillVisible, look.brush,
                                                     pen.thickness, true));

    // Alpha alone is enough here, since mouthPenFromLook has already replaced an invalid colour.
    if (inner.size() > 2 && pen.inside.alpha() > 0)
        segment.drawingStrokes.push_back(makeMouthStroke(closedMouthSplineCubics(innerInk),
                                                         pen.inside, pen.inside, true,
                                                         StrokeBrushSettings(), 1.2, true));

    const qsizetype count = inner.size();
    const qsizetype h = count / 2;
    if (pose.tongue > 0.05 && count >= 8) {
        // Share of the opening's height that the tongue may fill, from the lower lip line upwards:
        // 0.575 for tongue 0.5, and 0.85 for tongue 1.
        const double amount = std::min(0.3 + 0.55 * pose.tongue, 0.85);
        QList<QPointF> tongue;
        // Follows the lower lip line backwards, so from left to right. For 20 points h is 10 and k
        // runs from 18 down to 12, which is t from -0.6 to 0.6.
        for (qsizetype k = 2 * h - 2; k >= 2 * h - std::max<qsizetype>(h, 4) + 2; --k)
            tongue.append(inner[k]);
        if (count >= 12) {
            for (qsizetype j = 0; h - j >= 7; ++j) {
                // Points h + m and h - m share the same t on the lower and upper lines: with h =
                // 10, points 13 and 7 both lie at t = 0.4. The tongue's top edge can therefore be
                // placed between them at a fixed x.
                const QPointF low = inner[h + 3 + j];
                const QPointF up = inner[h - 3 - j];
                const double u = (2.0 * double(h - j - 3) / double(h) - 1.0) / 0.7;
                // The height follows a half ellipse, full at the centre; the max keeps the root
                // real when u passes 1.
                const double f = amount * std::sqrt(std::max(1.0 - u * u, 0.0));
                tongue.append(QPointF(low.x(), low.y() + (up.y() - low.y()) * f));
            }
        }
        addSmoothMouthShape(segment, tongue, look.tongue);
    }

    if ((pose.lowerLip >= 0.3 || pose.open >= 0.3) && count >= 8) {
        // The shape runs along the upper line from left to right and returns below it. For 20
        // points that is points 1 to 9 and back, leaving out both corners.
        QList<QPointF> teeth;
        const qsizetype last = std::max<qsizetype>(h, 2) - 1;
        for (qsizetype k = 1; k <= last; ++k)
            teeth.append(inner[k]);
        for (qsizetype k = h - 1; k >= 1; --k) {
            const QPointF up = inner[k];
            // Point 2h - k lies straight below point k. The teeth are 5 units tall but stop at the
            // lower line, so they do not hang out of a narrow opening.
            const double floor = inner[2 * h - k].y();
            teeth.append(QPointF(up.x(), std::min(up.y() + 5.0, floor)));
        }
        addSmoothMouthShape(segment, teeth, look.teeth);
    }
}

void applyGeneratedMouthToSegment(Segment& segment, const QList<QPointF>& outer,
                                  const QList<QPointF>& inner, int style, const MouthPose& pose,
                                  const GeneratedMouthLook& look)
{
    QList<QPointF> useOuter = outer;
    QList<QPointF> useInner = inner;
    // Only GeneratedMouthContour builds missing contours. GeneratedMouthContourLive draws the ones
    // it is given, so with fewer than 3 outer points it ends up with no strokes. The adjusted pose
    // shapes the contours only; the tongue and teeth go by the pose as passed.
    if (style == GeneratedMouthContour && useOuter.size() < 3) {
        buildMouthContours(adjustedMouthPose(pose, look), useOuter, useInner, 1.0, 1.0);
        if (useOuter.size() < 3)
            return;
    }

    const double side = std::max(24.0, segment.length);
    // Set before any drawing, since mouthPointsToInk reads this box.
    segment.inkRestBounds = QRectF(0.0, 0.0, side, side);
    segment.inkLocalSpace = true;
    segment.imageStartPoint = QPointF(0.5, 0.0);
    segment.imageEndPoint = QPointF(0.5, 1.0);
    segment.thickness = 0.0;
    segment.imageGroupId = -1;
    segment.segGroupId = -1;
    // The drawing functions only append, so without this a second call would stack a new mouth on
    // the old one.
    segment.drawingStrokes.clear();

    switch (style) {
    case GeneratedMouthContour:
    case GeneratedMouthContourLive:
        drawContourMouth(segment, useOuter, useInner, pose, look);
        break;
    case GeneratedMouthLine:
    case GeneratedMouthBean:
    case GeneratedMouthToothy:
    case GeneratedMouthBig:
    case GeneratedMouthGrimfang:
    case GeneratedMouthTriangle:
    case GeneratedMouthStitched:
        drawParametricMouth(segment, parametricMouthParams(style), parametricMouthMode(style), look,
                            pose);
        break;
    case GeneratedMouthCartoonLips:
        drawCartoonLipsMouth(segment, look, pose);
        break;
    case GeneratedMouthPixel:
        drawPixelMouth(segment, look, pose);
        break;
    case GeneratedMouthLed:
        drawLedMouth(segment, look, pose);
        break;
    // An unknown style leaves the segment with its new box and no strokes.
    default:
        break;
    }
}

std::vector<DrawingStroke> generatedMouthStrokes(int style, const MouthPose& pose,
                                                 const GeneratedMouthLook& look, double size)
{
    Segment scratch;
    scratch.length = size;
    // Clamps a copy, so the caller's look stays unchanged and contours and strokes use the same
    // limited values.
    GeneratedMouthLook clamped = look;
    clampGeneratedMouthLook(clamped);
    QList<QPointF> outer;
    QList<QPointF> inner;
    if (style == GeneratedMouthContour)
        buildMouthContours(adjustedMouthPose(pose, clamped), outer, inner, 1.0, 1.0);
    applyGeneratedMouthToSegment(scratch, outer, inner, style, pose, clamped);
    return scratch.drawingStrokes.toStdVector();
}
