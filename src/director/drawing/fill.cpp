// Fill paths of figures built from segments, and the draw records rebuilt after a figure moved.
#include "director/core/director.h"

#include "director/drawing/convex_hull.h"
#include "drawing/figure_drawing_strokes.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// A segment with all three factors at exactly 1.0 has an even width and counts as untapered.
bool fillSegmentTapered(const Segment& s)
{
    return s.taperStart != 1.0 || s.taperEnd != 1.0 || s.taperMiddle != 1.0;
}

// The path the segment is drawn with: its tapered outline, else its centre line (a circle's
// ellipse sits in its own frame).
const QPainterPath& fillDrawnPath(const Segment& s)
{
    // A tapered segment whose outline is still empty falls back to its centre line.
    if (fillSegmentTapered(s) && !s.renderItem.filledPath.isEmpty())
        return s.renderItem.filledPath;
    return s.renderItem.strokedPath;
}

// Empty for an untapered segment, which callers take as the sign to use the drawn path instead.
QPainterPath fillCenterlinePath(const Segment& s)
{
    return fillSegmentTapered(s) ? s.renderItem.strokedPath : QPainterPath();
}

// Tells whether a straight line between the joints would miss the segment's shape. A plain line
// has two path elements, a move and a line, so more than two means a shape of its own. The hull
// passes false for circleCounts because it has handled circles beforehand.
bool fillDrawnAlongOwnPath(const Segment& s, bool circleCounts)
{
    return !fillCenterlinePath(s).isEmpty() || s.curveGeometry == 2 || std::abs(s.curve) > 1e-9 ||
           s.bendy || (circleCounts && s.type == 1) || fillDrawnPath(s).elementCount() > 2;
}

// The centre line is preferred, so a tapered limb adds a single run to the fill and not both sides
// of its outline.
QPainterPath fillOwnPath(const Segment& s)
{
    const QPainterPath centre = fillCenterlinePath(s);
    return !centre.isEmpty() ? centre : fillDrawnPath(s);
}

// Qt applies the later call to the points first: the ellipse is turned about its own origin and
// then moved to its centre.
QTransform fillCircleToCanvas(const Segment& s)
{
    QTransform transform;
    transform.translate(s.renderItem.center.x(), s.renderItem.center.y());
    transform.rotate(s.renderItem.angle);
    return transform;
}

// Traces the chain out to one end and back from the other. If the order is a (root to P), b (P to
// Q, an end) and c (root to R, an end), the path runs root, P, Q, then jumps to R, returns to the
// root and closes.
QPainterPath getSequentialFill(const Director& d, const Figure& figure)
{
    // The chain services leave polyfill draw-order markers out, so adding a polyfill never
    // changes the walk.
    const std::vector<int> ends = d.utilities->findEnds(figure);
    const Figure chain = d.utilities->reorderSegments(figure);
    QPainterPath path;
    bool first = true;
    bool returning = false;
    for (const Segment& s : chain.segments) {
        if (!segmentContributesToFigureFill(s) || fillDrawnPath(s).isEmpty())
            continue;
        // A segment starts at its parent's tip, or at the figure's location when it has no parent
        // or the parent is not in the chain.
        QPointF start = chain.location;
        if (s.parent != -1) {
            const int parent = chain.getSegmentPosition(s.parent);
            if (parent >= 0)
                start = d.utilities->getOffset(chain, chain.segments[std::size_t(parent)], false);
        }
        const QPointF end = d.utilities->getOffset(chain, s, false);
        // Only a chain with exactly two ends turns back. With any other number, returning stays
        // false and the segments are walked forwards.
        const bool isEnd =
            ends.size() == 2 && std::find(ends.begin(), ends.end(), s.id) != ends.end();
        if (returning && isEnd)
            path.lineTo(end);
        if (fillDrawnAlongOwnPath(s, true)) {
            QPainterPath own = fillOwnPath(s);
            if (s.type == 1)
                own = fillCircleToCanvas(s).map(own);
            // On the way back the path is reversed, so it starts at the tip where the walk has
            // arrived.
            own = returning ? own.toReversed() : own;
            if (path.elementCount() == 0)
                path = own;
            else
                path.connectPath(own);
        } else {
            if (first)
                path.moveTo(start);
            path.lineTo(returning ? start : end);
        }
        // Set after the segment is added, so the first end is still walked outwards and only those
        // after it backwards.
        if (isEnd)
            returning = true;
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Wraps the location, the segment tips and sampled circles in a hull, then unites it with the
// curved segments, whose bulge may reach beyond the straight lines between the tips. Coordinates
// are cut towards zero: 12.9 becomes 12 and -3.7 becomes -3.
QPainterPath getHullFill(const Director& d, Figure& figure)
{
    std::vector<Point> points{
        Point{static_cast<int>(figure.location.x()), static_cast<int>(figure.location.y())}};
    std::vector<QPainterPath> extra;
    for (const Segment& s : std::as_const(figure.segments)) {
        if (!segmentContributesToFigureFill(s) || fillDrawnPath(s).isEmpty())
            continue;
        if (s.type == 1) {
            const QPainterPath mapped = fillCircleToCanvas(s).map(fillDrawnPath(s));
            if (mapped.isEmpty())
                continue;
            // Both ends are included, so 24 equal steps along the outline give 25 points.
            for (int i = 0; i <= 24; ++i) {
                const QPointF p = mapped.pointAtPercent(i / 24.0);
                points.push_back(Point{static_cast<int>(p.x()), static_cast<int>(p.y())});
            }
            continue;
        }
        const QPointF tip = d.utilities->getOffset(figure, s, false);
        points.push_back(Point{static_cast<int>(tip.x()), static_cast<int>(tip.y())});
        if (fillDrawnAlongOwnPath(s, false))
            extra.push_back(fillOwnPath(s));
    }
    QPainterPath result;
    const std::vector<Point> hull = convexHull(points);
    if (!hull.empty()) {
        result.setFillRule(Qt::WindingFill);
        // The polygon is walked backwards from its last point: for A, B, C, A the path is A, C, B,
        // A. A hull of a single point gives no line at all, as the loop starts at the end.
        result.moveTo(hull.back().x, hull.back().y);
        for (auto it = std::next(hull.rbegin()); it != hull.rend(); ++it)
            result.lineTo(it->x, it->y);
        result.closeSubpath();
    }
    for (const QPainterPath& path : extra)
        result = result.united(path);
    return result;
}

} // namespace

// Rebuilds the fill path of a filled figure and then the painter paths, which are rebuilt for
// unfilled figures too. An unfilled figure keeps the fill path it had.
void Director::buildFill(Frame& frame, int layer, int figureId) const
{
    if (!frame.findFigure(figureId))
        return;
    Figure& figure = *frame.findFigureMutable(figureId);
    ++figureFills;
    if (figure.filled && utilities) {
        QPainterPath fill;
        int contributing = 0;
        int circles = 0;
        // Starting at 1.0 keeps thinner segments from narrowing the edge below that width.
        double widest = 1.0;
        for (const Segment& s : std::as_const(figure.segments)) {
            if (!segmentContributesToFigureFill(s))
                continue;
            ++contributing;
            circles += s.type == 1 ? 1 : 0;
            widest = std::max(widest, s.thickness);
        }
        if (contributing > 0) {
            const bool sequential = utilities->segmentsAreAllSequential(figure);
            // A circle joined to one other segment takes the hull even though the pair is
            // sequential.
            fill = sequential && !(contributing == 2 && circles == 1)
                       ? getSequentialFill(*this, figure)
                       : getHullFill(*this, figure);
            fill.setFillRule(Qt::WindingFill);
        }
        if (!fill.isEmpty()) {
            // The fill is widened by half the pen on each side. Scale 1, widest 10 and thickness 1
            // give h = 5 and a pen of 10. Below 1.5 the pen stays at 3, and above 280 it stays at
            // 560.
            const double h = std::max(0.05, figure.scale) * widest * figure.thickness * 0.5;
            QPainterPathStroker stroker;
            stroker.setWidth(h < 1.5 ? 3.0 : 2.0 * std::min(h, 280.0));
            stroker.setJoinStyle(Qt::RoundJoin);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setMiterLimit(4.0);
            const QPainterPath edge = stroker.createStroke(fill);
            if (!edge.isEmpty()) {
                fill = fill.united(edge);
                fill.setFillRule(Qt::WindingFill);
            }
        }
        // Stored even when no segment contributed, so an outdated fill is replaced by an empty
        // one.
        figure.fillPath = fill;
        figure.fillPathDirty = false;
        figure.fillPathNotUnified = false;
    }
    buildPainterPaths(frame, layer, figureId);
}

// The ink of a drawing figure as one fill region, offered beside buildFill for callers that
// need it; buildFill itself leaves drawing segments out of the fill.
QPainterPath Director::getDrawingFigureFill(const Figure& figure) const
{
    QPainterPath path;
    // The outlines are appended and not united. With the winding rule, overlapping strokes that
    // run the same way stay filled, where the odd-even rule would cut holes.
    path.setFillRule(Qt::WindingFill);
    if (!figureHasDrawingStrokes(figure))
        return path;
    DrawingInkSampleOptions options;
    for (const Segment& s : figure.segments) {
        if (s.drawingStrokes.empty())
            continue;
        // Local ink is converted to world space first, so that strokes of both kinds end up in one
        // coordinate frame.
        const CowVector<DrawingStroke> strokes =
            segmentUsesLocalInk(s) ? drawingSegmentStrokesInWorldSpace(figure, s, utilities)
                                   : s.drawingStrokes;
        for (const DrawingStroke& stroke : strokes)
            path.addPath(buildDrawingOutlineFromStroke(
                figure, stroke, figure.drawingStrokeSmoothing, nullptr, &s, options));
    }
    return path;
}
