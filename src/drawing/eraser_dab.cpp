/*
 * Applies one eraser dab to the figures it hit and returns the ids of those that changed. The mode
 * picks the route: whole figures are removed, ink is trimmed under the path and the circle,
 * figures without ink have their segments cut, or a line is erased up to its nearest crossings.
 * That last route flattens lines into measured polylines, finds the crossings as arc lengths along
 * them and maps those back to cubic parameters to cut the stored spans. Any step may remove a
 * figure and shift the others, so work is carried by figure id and positions are looked up again.
 */
#include "drawing/eraser_dab.h"

#include "drawing/drawing_ink_eraser.h"
#include "drawing/figure_segment_eraser.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/rubber_centerline.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/segment.h"

#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// Which strokes a pass may change. Filled trims by the path alone; Lines can use the path, the
// circle or both.
enum class InkEraseKind { Filled, Lines };

// Trims the line strokes of one segment (world ink) under the path and then the circle. Only the
// strokes the eraser reaches are copied out and trimmed; the others stay shared with the frame the
// key was copied from, where copying every stroke of a large segment would cost more than the
// trimming. Strokes without spans go when anything changes, as the trimming of the whole list
// drops them.
bool trimLineStrokesOfSegment(Figure& figure, std::size_t index, const QPainterPath& path,
                              const EraserCircle* circle)
{
    // segment, strokes and ctx refer into the figure's own storage, so nothing may write to the
    // figure until rebuilt is complete.
    const Segment& segment = std::as_const(figure.segments)[index];
    DrawingInkEraserContext ctx;
    ctx.segment = &segment;
    ctx.figure = &figure;
    const CowVector<DrawingStroke>& strokes = segment.drawingStrokes;
    const std::vector<std::size_t> reached =
        lineStrokesUnderEraser(strokes, path, circle, figure.thickness, figure.scale, &ctx);
    std::vector<std::pair<std::size_t, std::vector<DrawingStroke>>> trimmed;
    // Each stroke is trimmed in a list of its own, since it may come back as no piece, one or
    // several. The circle then works on the pieces the path left.
    for (std::size_t k : reached) {
        std::vector<DrawingStroke> one{strokes[k]};
        bool strokeChanged = false;
        if (!path.isEmpty())
            strokeChanged = eraseDrawingStrokes(one, path, figure.thickness, figure.scale, &ctx);
        if (circle && eraseDrawingStrokes(one, *circle, figure.thickness, figure.scale, &ctx))
            strokeChanged = true;
        if (strokeChanged)
            trimmed.emplace_back(k, std::move(one));
    }
    if (trimmed.empty())
        return false;
    // Splices the trimmed pieces in where their strokes stood, which needs the indices in
    // ascending order. With strokes 0 to 4, stroke 1 cut in two and stroke 3 gone, it copies 0,
    // adds both pieces, copies 2, adds nothing and copies 4, with from going 0, 2, 4.
    CowVector<DrawingStroke> rebuilt;
    rebuilt.reserve(strokes.size());
    std::size_t from = 0;
    for (auto& [k, pieces] : trimmed) {
        rebuilt.insert(rebuilt.cend(), strokes.cbegin() + std::ptrdiff_t(from),
                       strokes.cbegin() + std::ptrdiff_t(k));
        for (DrawingStroke& piece : pieces)
            rebuilt.push_back(std::move(piece));
        from = k + 1;
    }
    rebuilt.insert(rebuilt.cend(), strokes.cbegin() + std::ptrdiff_t(from), strokes.cend());
    erase_if(rebuilt, [](const DrawingStroke& s) { return !s.filled && s.curves.empty(); });
    figure.segments[index].drawingStrokes = std::move(rebuilt);
    return true;
}

// Runs one pass over the segments and writes back those that changed. The return value says
// whether anything changed; the id joins changedIds only while the figure still has ink, because a
// figure left without ink is removed from the frame.
bool eraseInkOfFigure(Frame& frame, int figureId, const QPainterPath& path,
                      std::vector<int>& changedIds, const EraserCircle* circle, InkEraseKind kind)
{
    const int position = frame.getFigurePosition(figureId);
    if (position < 0)
        return false;
    if (!figureHasDrawingStrokes(std::as_const(frame.figures)[static_cast<std::size_t>(position)]))
        return false;
    // Fills are trimmed by the path alone, so an empty path leaves nothing to do. A line pass may
    // still have the circle.
    if (kind == InkEraseKind::Filled && path.isEmpty())
        return false;

    Utilities& u = Utilities::instance();
    Figure& figure = frame.figures[static_cast<std::size_t>(position)];
    bool changed = false;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        // Held by value, so that writing to figure.segments further down cannot invalidate it.
        const Segment segment = std::as_const(figure.segments)[i];
        if (segment.drawingStrokes.empty())
            continue;
        // A pass leaves alone the strokes it is not for, so a segment without one of its kind
        // is passed over before its strokes are copied out (a line pass over a large fill's
        // segment, a fill pass over hundreds of lines).
        const bool wantFilled = kind == InkEraseKind::Filled;
        if (std::none_of(segment.drawingStrokes.begin(), segment.drawingStrokes.end(),
                         [&](const DrawingStroke& s) { return s.filled == wantFilled; }))
            continue;
        // World lines take the cheaper route that copies out only the strokes reached. The cases
        // below copy the segment's whole stroke list.
        if (kind == InkEraseKind::Lines && !segmentUsesLocalInk(segment)) {
            if (trimLineStrokesOfSegment(figure, i, path, circle))
                changed = true;
            continue;
        }
        std::vector<DrawingStroke> strokes = segment.drawingStrokes.toStdVector();
        bool segmentChanged = false;
        // The bend is tried before the plain placement: ink on a bent limb is local ink too and
        // would otherwise be trimmed as if the limb were straight.
        DrawingRubberWarpParams rubber;
        if (segmentUsesLocalInk(segment) &&
            u.buildDrawingRubberWarpParams(figure, segment, rubber)) {
            // Ink on a bent rubber limb is drawn along the bend: the dab goes back through it.
            if (kind == InkEraseKind::Filled)
                segmentChanged =
                    eraseFilledDrawingStrokesRubber(strokes, rubber, path, figure.thickness);
            else
                segmentChanged =
                    eraseDrawingStrokesRubber(strokes, rubber, path, circle, figure.thickness);
        } else if (segmentUsesLocalInk(segment)) {
            const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, segment, &u);
            if (kind == InkEraseKind::Filled)
                segmentChanged = eraseFilledDrawingStrokesLocal(
                    strokes, placement, path, figure.thickness, figure.scale, &segment);
            else
                segmentChanged = eraseDrawingStrokesLocal(strokes, placement, path, circle,
                                                          figure.thickness, figure.scale, &segment);
        } else {
            DrawingInkEraserContext ctx;
            ctx.segment = &segment;
            ctx.figure = &figure;
            if (kind == InkEraseKind::Filled) {
                segmentChanged =
                    eraseFilledDrawingStrokes(strokes, path, figure.thickness, figure.scale, &ctx);
            } else {
                if (!path.isEmpty())
                    segmentChanged =
                        eraseDrawingStrokes(strokes, path, figure.thickness, figure.scale, &ctx);
                // The circle is tried even when the path has already changed something, and its
                // result can only set the flag, never clear it.
                if (circle &&
                    eraseDrawingStrokes(strokes, *circle, figure.thickness, figure.scale, &ctx))
                    segmentChanged = true;
            }
        }
        if (segmentChanged) {
            figure.segments[i].drawingStrokes = std::move(strokes);
            changed = true;
        }
    }
    if (!changed)
        return false;
    // Runs after the last stroke is written, so it sees the final strokes of all segments, and
    // before the test that decides whether the figure stays.
    syncDrawingFigureSpineSegment(figure, &u);
    if (figureHasDrawingStrokes(figure)) {
        clearFigureInkRenderCaches(figure);
        changedIds.push_back(figureId);
    } else {
        // After this call the reference figure no longer names this figure. Callers find out by
        // looking the id up again.
        removeFigureFromFrame(frame, position);
    }
    return true;
}

// Decides which segments without strokes take part in To Intersection. On a straight line the arc
// length divided by the whole length is the position along the segment, so two points describe it
// and no cubic map is needed.
bool isPlainStraightSegmentLine(const Segment& segment)
{
    return segment.type == 0 && !segment.bendy && segment.curve == 0.0;
}

QRectF pointsBox(const std::vector<QPointF>& points);

// Fills the measured fields from points, widths and closed, so it must run after those are set and
// again if they change. The box and the greatest width serve to reject far curves cheaply before
// any piece is looked at.
void finishEraseCurve(EraseIntersectionCurve& curve)
{
    curve.arcLengths.assign(curve.points.size(), 0.0);
    for (std::size_t i = 1; i < curve.points.size(); ++i)
        curve.arcLengths[i] =
            curve.arcLengths[i - 1] + Utilities::getDistance(curve.points[i - 1], curve.points[i]);
    curve.length = curve.arcLengths.empty() ? 0.0 : curve.arcLengths.back();
    curve.box = pointsBox(curve.points);
    curve.maxWidth =
        curve.widths.empty() ? 0.0 : *std::max_element(curve.widths.begin(), curve.widths.end());
    // The closing piece counts in length but has no entry of its own in arcLengths. A closed
    // square of side 10 with four points has arcLengths 0, 10, 20, 30 and length 40.
    if (curve.closed && curve.points.size() > 1)
        curve.length += Utilities::getDistance(curve.points.back(), curve.points.front());
}

QRectF pointsBox(const std::vector<QPointF>& points)
{
    if (points.empty())
        return QRectF();
    double x0 = points.front().x();
    double y0 = points.front().y();
    double x1 = x0;
    double y1 = y0;
    for (const QPointF& p : points) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// Zero inside the box. No point of a curve is nearer than its box, so a box out of reach rules the
// whole curve out. For a box from (0, 0) to (10, 10) and the point (13, 14), dx is 3, dy is 4 and
// the distance 5.
double distanceToBox(const QPointF& p, const QRectF& box)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// Overlap with touching edges counted, for boxes that may have no width or height.
bool boxesTouch(const QRectF& a, const QRectF& b)
{
    // QRectF::intersects is false for a rectangle without width or height, which is the box of
    // every horizontal or vertical line.
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

// Four points give 3 pieces when open and 4 when closed, the last one running back to point 0.
// Loops over curvePiece must stay below this count.
int curvePieceCount(const EraseIntersectionCurve& c)
{
    const int n = static_cast<int>(c.points.size());
    if (n < 2)
        return 0;
    return c.closed ? n : n - 1;
}

// Piece i runs from point i to point i + 1 (the closing piece back to point 0).
void curvePiece(const EraseIntersectionCurve& c, int i, QPointF& a, QPointF& b, double& start,
                double& length)
{
    // The remainder matters only for the closing piece. The start comes from arcLengths, so
    // finishEraseCurve must have run on the curve.
    const int n = static_cast<int>(c.points.size());
    const int j = (i + 1) % n;
    a = c.points[static_cast<std::size_t>(i)];
    b = c.points[static_cast<std::size_t>(j)];
    start = c.arcLengths[static_cast<std::size_t>(i)];
    length = Utilities::getDistance(a, b);
}

// Where two pieces cross, end points included: ink drawn through a sample point of another
// stroke crosses it there, and an interior-only test would miss that crossing.
bool piecesCross(const QPointF& a0, const QPointF& a1, const QPointF& b0, const QPointF& b1,
                 double& t, double& u)
{
    // Solves a0 + t * d = b0 + u * e with cross products. For (0, 0) to (10, 0) against (5, -5) to
    // (5, 5), denom is 100 and both t and u are 0.5. A denom near zero means parallel pieces or
    // one of no length; these report no crossing, even when they overlap, and leave t and u
    // untouched.
    const QPointF d = a1 - a0;
    const QPointF e = b1 - b0;
    const double denom = d.x() * e.y() - d.y() * e.x();
    if (std::abs(denom) <= 1e-12)
        return false;
    const QPointF w = b0 - a0;
    t = (e.y() * w.x() - e.x() * w.y()) / denom;
    u = (w.x() * d.y() - w.y() * d.x()) / denom;
    // The slack keeps rounding from losing a crossing at an end point. Two neighbouring pieces may
    // then both report the same crossing, which does no harm because only the extremes and the
    // nearest values are kept.
    constexpr double kSlack = 1e-9;
    return t >= -kSlack && t <= 1.0 + kSlack && u >= -kSlack && u <= 1.0 + kSlack;
}

// The map is all or nothing: one cubic index and one parameter for each point. Without it an arc
// length cannot be turned into a place on the stored cubics, so the stroke can bound other erases
// but is not cut itself.
bool curveHasCubicMap(const EraseIntersectionCurve& c)
{
    return !c.cubicIndices.empty() && c.cubicIndices.size() == c.points.size() &&
           c.cubicParams.size() == c.points.size();
}

} // namespace

void removeFigureFromFrame(Frame& frame, int position)
{
    if (position < 0 || position >= static_cast<int>(frame.figures.size()))
        return;
    // The id is read before the erase, because afterwards the position names the next figure. It
    // is needed to release the figures that were attached to this one. Positions above the erased
    // one drop by one, so any the caller still holds are stale.
    const int id = std::as_const(frame.figures)[static_cast<std::size_t>(position)].id;
    frame.figures.erase(frame.figures.begin() + position);
    Utilities& u = Utilities::instance();
    for (std::size_t i = 0; i < frame.figures.size(); ++i)
        if (std::as_const(frame.figures)[i].attachedFigure == id)
            u.clearAttachedFigure(frame.figures[i]);
}

void clearFigureInkRenderCaches(Figure& figure)
{
    // Path and flag are reset together, so that a path built from the strokes as they were before
    // the edit is not taken for current.
    figure.drawingStrokePath = QPainterPath();
    figure.drawingStrokePathValid = false;
}

bool eraseFilledInkOfFigure(Frame& frame, int figureId, const QPainterPath& eraserPath,
                            std::vector<int>& changedIds)
{
    return eraseInkOfFigure(frame, figureId, eraserPath, changedIds, nullptr, InkEraseKind::Filled);
}

bool eraseLineInkOfFigure(Frame& frame, int figureId, const QPainterPath& eraserPath,
                          std::vector<int>& changedIds, const EraserCircle& circle)
{
    return eraseInkOfFigure(frame, figureId, eraserPath, changedIds, &circle, InkEraseKind::Lines);
}

namespace {

// Routes the hits by mode. To Intersection and whole-figure erasing return early; otherwise each
// figure is handled by whether it has ink. With ink, standard mode trims fills and then lines, the
// fills mode trims fills, and what remains trims lines. Without ink there is nothing for the fills
// mode to do.
std::set<int> eraseHitFiguresOnly(Frame& frame, const QPainterPath& eraserPath,
                                  const std::set<int>& hitIds, bool trim,
                                  const EraserCircle& circle, int mode)
{
    std::set<int> result;
    if (mode == EraserModeToIntersection)
        return eraseToIntersection(frame, hitIds, circle);

    if (mode == EraserModeFigure) {
        std::vector<int> positions;
        for (int id : hitIds)
            if (const int p = frame.getFigurePosition(id); p >= 0)
                positions.push_back(p);
        // Removal goes from the highest position down, so the positions still waiting stay right.
        // With 2 and 5, removing 2 first would make 5 name the figure that stood at 6. The sort
        // also brings equal positions together, as std::unique needs.
        std::sort(positions.begin(), positions.end(), std::greater<int>());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        for (int p : positions) {
            // The id must be taken before the removal, after which the position belongs to another
            // figure.
            result.insert(std::as_const(frame.figures)[static_cast<std::size_t>(p)].id);
            removeFigureFromFrame(frame, p);
        }
        return result;
    }

    std::vector<int> changedIds;
    for (int id : hitIds) {
        const Figure* figure = frame.findFigure(id);
        const bool hasInk = figure && figureHasDrawingStrokes(*figure);
        bool changed = false;
        if (!hasInk) {
            if (mode == EraserModeFills)
                continue;
            // Standard mode asks for a cut whatever trim says; in the other mode that gets here
            // trim decides. The result set goes along so that figures made by a split are reported
            // too.
            const bool cut = mode == EraserModeStandard || trim;
            changed = eraseFigureSegments(frame, id, eraserPath, cut, &circle, nullptr, &result);
        } else if (mode == EraserModeStandard) {
            // The fill pass removes a figure whose ink was all filled, hence the lookup before the
            // line pass. A change by either pass counts.
            changed = eraseFilledInkOfFigure(frame, id, eraserPath, changedIds);
            if (frame.getFigurePosition(id) >= 0 &&
                eraseLineInkOfFigure(frame, id, eraserPath, changedIds, circle))
                changed = true;
        } else if (mode == EraserModeFills) {
            changed = eraseFilledInkOfFigure(frame, id, eraserPath, changedIds);
        } else {
            changed = eraseLineInkOfFigure(frame, id, eraserPath, changedIds, circle);
        }
        if (changed)
            result.insert(id);
    }
    return result;
}

} // namespace

std::set<int> eraseHitFigures(Frame& frame, const QPainterPath& eraserPath,
                              const std::set<int>& hitIds, bool trim, const EraserCircle& circle,
                              int mode)
{
    if (hitIds.empty())
        return {};
    // A figure split in two leaves its far pieces as figures of their own, made from copies that
    // still carry the whole figure's render items: each erase that splits names them among the
    // changed figures.
    return eraseHitFiguresOnly(frame, eraserPath, hitIds, trim, circle, mode);
}

// ---- To Intersection ----------------------------------------------------------------------------

namespace {

// The curves of the strokes sampled for the last dab, by figure, segment and stroke. An eraser
// drag meets the same key dab after dab, and a dab changes a few strokes: the others are not
// sampled again. An entry is reused only while the stroke's spans (bit for bit) and everything
// else its sampling reads are the same.
struct SampledStrokeCurves
{
    DrawingStrokeSampleRecipe recipe;
    std::vector<ThickCubic> spans;
    std::vector<EraseIntersectionCurve> curves;
};
using SampledStrokeKey = std::tuple<int, int, std::size_t>;

std::map<SampledStrokeKey, SampledStrokeCurves>& lastSampledStrokes()
{
    // One map per thread, so no lock is needed. It holds the strokes of the latest build alone,
    // because each build replaces it whole, and entries of erased strokes do not pile up.
    thread_local std::map<SampledStrokeKey, SampledStrokeCurves> last;
    return last;
}

} // namespace

// Returns the lines of the frame as polylines in figure, segment, stroke and chain order. A
// segment without strokes gives a two-point curve if it is a plain straight line; a segment with
// strokes gives one curve per sampled chain of its line strokes. Fills and polyfill markers are
// left out, so they neither bound an erase nor get cut by one.
std::vector<EraseIntersectionCurve> buildEraseIntersectionCurves(const Frame& frame)
{
    std::vector<EraseIntersectionCurve> curves;
    std::map<SampledStrokeKey, SampledStrokeCurves> sampled;
    Utilities& u = Utilities::instance();
    for (const Figure& figure : frame.figures) {
        for (const Segment& segment : figure.segments) {
            if (segment.polyfillMarker)
                continue;
            if (segment.drawingStrokes.empty()) {
                if (!isPlainStraightSegmentLine(segment))
                    continue;
                // A root segment starts at the figure's location, any other at the end of its
                // parent. If the parent id cannot be found there is no start point, and the
                // segment is passed over.
                QPointF start = figure.location;
                if (segment.parent != -1) {
                    const int pp = figure.getSegmentPosition(segment.parent);
                    if (pp < 0)
                        continue;
                    start =
                        u.getOffset(figure, figure.segments[static_cast<std::size_t>(pp)], false);
                }
                EraseIntersectionCurve c;
                c.figureId = figure.id;
                c.segmentId = segment.id;
                c.isSegment = true;
                c.points = {start, u.getOffset(figure, segment, false)};
                // The same width at both ends, never below 0.5: thickness 4 at scale 0.5 and
                // segment thickness 1 gives 2, while thickness 0.4 there gives 0.5 instead of 0.2.
                const double w = std::max(0.5, figure.thickness * figure.scale * segment.thickness);
                c.widths = {w, w};
                finishEraseCurve(c);
                // Curves of almost no length are dropped: there is nothing to cut on them, and
                // eraseSegmentSpanToIntersection divides by the length.
                if (c.length > 0.001)
                    curves.push_back(std::move(c));
                continue;
            }
            // Local ink on a bent rubber limb is drawn along the bend: it is sampled at rest and
            // the samples are bent onto the limb, so the chains' cubics stay the stored ones.
            DrawingRubberWarpParams rubber;
            const bool bent = segmentUsesLocalInk(segment) &&
                              u.buildDrawingRubberWarpParams(figure, segment, rubber);
            // Local ink on an unbent segment is moved to world space first; bent ink stays as
            // stored and its samples are warped below. The index in this list becomes strokeIndex
            // and later addresses the stored strokes, so the conversion must keep their number and
            // order.
            const CowVector<DrawingStroke> strokes =
                segmentUsesLocalInk(segment) && !bent
                    ? drawingSegmentStrokesInWorldSpace(figure, segment, &u)
                    : segment.drawingStrokes;
            // Straight spans need only their end points to find crossings, unless a bend curves
            // them.
            DrawingInkSampleOptions options;
            options.fastStraightCubics = !bent;
            options.localInkSpace = bent;
            options.rubberWarp = bent;
            options.applyTaperWarp = !bent;
            // Bending changes the ink's width as well as its path. With lengthRatio 1.2 and
            // crossFactor 0.5 the factor is 0.6, so a sample 10 wide counts as 6.
            const double bentWidth = bent ? rubber.lengthRatio * rubber.crossFactor : 1.0;
            for (std::size_t s = 0; s < strokes.size(); ++s) {
                const DrawingStroke& stroke = strokes[s];
                if (stroke.filled || stroke.curves.empty())
                    continue;
                DrawingStrokeSampleRecipe recipe;
                const bool keep = drawingStrokeSampleRecipe(
                    figure, stroke, figure.drawingStrokeSmoothing, &segment, options, &recipe);
                // The key only says where to look. When an earlier stroke goes, later ones move
                // down an index and find another stroke's entry, which the recipe and span
                // comparison turns down. As the index is part of the key, strokeIndex in a reused
                // curve is still right.
                const SampledStrokeKey key{figure.id, segment.id, s};
                // Marks where this stroke's curves begin, so that exactly those can be copied into
                // the kept entry after sampling.
                const std::size_t first = curves.size();
                if (keep) {
                    auto& last = lastSampledStrokes();
                    const auto found = last.find(key);
                    if (found != last.end() && found->second.recipe == recipe &&
                        sameSpansExactly(found->second.spans, stroke.curves)) {
                        // The curves are copied out before the entry moves to the new map; after
                        // the move there would be nothing left to copy.
                        curves.insert(curves.end(), found->second.curves.begin(),
                                      found->second.curves.end());
                        sampled.emplace(key, std::move(found->second));
                        last.erase(found);
                        continue;
                    }
                }
                std::vector<bool> closedFlags;
                std::vector<DrawingStrokeCubicParamMap> maps;
                const std::vector<DrawingStrokeSampleChain> chains =
                    buildDrawingStrokeSampleChainsForStroke(figure, stroke,
                                                            figure.drawingStrokeSmoothing, &segment,
                                                            options, &closedFlags, &maps);
                // Chains of fewer than 2 samples have no piece to cross and are skipped, but k
                // still counts them, so chainIndex is the place among all chains of the stroke.
                for (std::size_t k = 0; k < chains.size(); ++k) {
                    const DrawingStrokeSampleChain& chain = chains[k];
                    if (chain.size() < 2)
                        continue;
                    EraseIntersectionCurve c;
                    c.figureId = figure.id;
                    c.segmentId = segment.id;
                    c.strokeIndex = static_cast<int>(s);
                    c.chainIndex = static_cast<int>(k);
                    c.closed = k < closedFlags.size() && closedFlags[k];
                    c.points.reserve(chain.size());
                    c.widths.reserve(chain.size());
                    for (const DrawingStrokeSample& sample : chain) {
                        c.points.push_back(
                            bent ? Utilities::mapDrawingRubberWarpPoint(rubber, sample.point)
                                 : sample.point);
                        c.widths.push_back(sample.width * bentWidth);
                    }
                    // The map is taken only with one entry per sample, as curveHasCubicMap
                    // demands. Otherwise the curve goes without one.
                    if (k < maps.size() && maps[k].size() == chain.size()) {
                        for (const auto& [index, t] : maps[k]) {
                            c.cubicIndices.push_back(index);
                            c.cubicParams.push_back(t);
                        }
                    }
                    finishEraseCurve(c);
                    if (c.length > 0.001)
                        curves.push_back(std::move(c));
                }
                // A stroke that gave no curve is remembered as well, with an empty list, so the
                // next dab does not sample it again.
                if (keep)
                    sampled[key] = {recipe, stroke.curves,
                                    std::vector<EraseIntersectionCurve>(
                                        curves.begin() + std::ptrdiff_t(first), curves.end())};
            }
        }
    }
    lastSampledStrokes() = std::move(sampled);
    return curves;
}

// Projects the point on each piece and keeps the nearest foot, with its arc length and the width
// interpolated there. Pieces that start between skipFrom and skipTo are left out; a negative
// skipFrom leaves out none. If no piece remains, found stays false and distance is 0, so callers
// must test found first.
CurveNearestPoint nearestPointOnCurve(const EraseIntersectionCurve& curve, const QPointF& p,
                                      double skipFrom, double skipTo)
{
    CurveNearestPoint best;
    const int pieces = curvePieceCount(curve);
    if (pieces == 0)
        return best;
    double bestSq = 0.0;
    for (int i = 0; i < pieces; ++i) {
        QPointF a;
        QPointF b;
        double start = 0.0;
        double length = 0.0;
        curvePiece(curve, i, a, b, start, length);
        if (skipFrom >= 0.0 && start >= skipFrom && start <= skipTo)
            continue;
        const QPointF d = b - a;
        const double dd = d.x() * d.x() + d.y() * d.y();
        double t = 0.0;
        // A piece of no length counts as its first point, which avoids dividing by zero. For a
        // piece from (0, 0) to (10, 0) and the point (4, 3), t is 0.4, the foot is (4, 0) and the
        // squared distance 9; with end widths 2 and 4 the width there is 2.8.
        if (dd > 1e-12) {
            const QPointF r = p - a;
            t = std::clamp((r.x() * d.x() + r.y() * d.y()) / dd, 0.0, 1.0);
        }
        const QPointF q = a + d * t;
        const double sq = (p.x() - q.x()) * (p.x() - q.x()) + (p.y() - q.y()) * (p.y() - q.y());
        // Of equally near pieces the first stays, so a tie goes to the smaller arc length.
        if (best.found && sq >= bestSq)
            continue;
        best.found = true;
        bestSq = sq;
        best.arcLength = start + t * length;
        if (curve.widths.size() == curve.points.size()) {
            const int n = static_cast<int>(curve.points.size());
            const double w0 = curve.widths[static_cast<std::size_t>(i)];
            const double w1 = curve.widths[static_cast<std::size_t>((i + 1) % n)];
            best.width = w0 + t * (w1 - w0);
        } else {
            best.width = 0.0;
        }
    }
    best.distance = std::sqrt(bestSq);
    return best;
}

// Finds where curve a is crossed, by another curve or by itself, or touched by a line's end, all
// as arc lengths on a. lower and upper are the nearest such places on either side of the contact;
// minCrossing and maxCrossing are the outermost, needed when a closed curve is erased across its
// seam. A negative value means none was found.
EraseCrossingBounds findEdgeBoundsOnCurve(const EraseIntersectionCurve& a,
                                          const std::vector<EraseIntersectionCurve>& all,
                                          double contact)
{
    EraseCrossingBounds bounds;
    // Crossings at 20, 45, 70 and 90 with contact 50 give lower 45, upper 70, minimum 20 and
    // maximum 90. One within 1e-6 of the contact counts as both lower and upper. The clamp takes
    // back the slack that piecesCross allows beyond a curve's ends.
    const auto record = [&](double x) {
        const double c = std::clamp(x, 0.0, a.length);
        bounds.hasCrossing = true;
        if (bounds.maxCrossing < 0.0 || c > bounds.maxCrossing)
            bounds.maxCrossing = c;
        if (bounds.minCrossing < 0.0 || c < bounds.minCrossing)
            bounds.minCrossing = c;
        if (c <= contact + 1e-6 && (bounds.lower < 0.0 || c > bounds.lower))
            bounds.lower = c;
        if (c >= contact - 1e-6 && (bounds.upper < 0.0 || c < bounds.upper))
            bounds.upper = c;
    };
    const auto widthAt = [](const EraseIntersectionCurve& c, std::size_t i) {
        return i < c.widths.size() ? c.widths[i] : 0.0;
    };
    // Counts an end as touching when its gap to the curve is covered by half of both widths plus
    // 1, and by 2 at the least: widths 4 and 6 reach 6 units. The box test uses the curve's
    // greatest width, so it never rejects an end the exact test would accept.
    const auto endTouches = [&](const QPointF& end, double endWidth, double skipFrom,
                                double skipTo) {
        // No point of the curve can be near enough when its box is not.
        if (distanceToBox(end, a.box) > std::max(2.0, (endWidth + a.maxWidth) * 0.5 + 1.0))
            return;
        const CurveNearestPoint hit = nearestPointOnCurve(a, end, skipFrom, skipTo);
        if (hit.found && hit.distance <= std::max(2.0, (endWidth + hit.width) * 0.5 + 1.0))
            record(hit.arcLength);
    };

    const std::size_t n = a.points.size();
    // An open line may run back into itself, and its end then bounds the erase. Pieces starting
    // within 8 units of the end, or twice its width if that is more, are left out because the end
    // itself lies there. A width of 10 leaves out 20 units.
    if (!a.closed && n >= 2) {
        const double firstW = widthAt(a, 0);
        const double lastW = widthAt(a, n - 1);
        endTouches(a.points.front(), firstW, 0.0, std::max(8.0, 2.0 * firstW));
        endTouches(a.points.back(), lastW, std::max(0.0, a.length - std::max(8.0, 2.0 * lastW)),
                   a.length);
    }

    const QRectF boxA = a.box;
    const QRectF grownA = boxA.adjusted(-8.0, -8.0, 8.0, 8.0);
    const int piecesA = curvePieceCount(a);
    const auto pieceBox = [](const EraseIntersectionCurve& c, int i) {
        const std::size_t n = c.points.size();
        const QPointF& p = c.points[static_cast<std::size_t>(i)];
        const QPointF& q = c.points[(static_cast<std::size_t>(i) + 1) % n];
        return QRectF(QPointF(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                      QPointF(std::max(p.x(), q.x()), std::max(p.y(), q.y())));
    };
    // The pieces of a curve whose boxes meet the rectangle; long curves meet another curve's box
    // only near where they cross it, so this keeps the piece-by-piece test small.
    const auto piecesIn = [&](const EraseIntersectionCurve& c, int count, const QRectF& area) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            if (boxesTouch(pieceBox(c, i), area))
                out.push_back(i);
        return out;
    };
    const auto testPair = [&](const EraseIntersectionCurve& b, bool self, int i, int j) {
        QPointF a0;
        QPointF a1;
        double aStart = 0.0;
        double aLen = 0.0;
        curvePiece(a, i, a0, a1, aStart, aLen);
        QPointF b0;
        QPointF b1;
        double bStart = 0.0;
        double bLen = 0.0;
        curvePiece(b, j, b0, b1, bStart, bLen);
        double ta = 0.0;
        double tb = 0.0;
        if (!piecesCross(a0, a1, b0, b1, ta, tb))
            return;
        const double x = aStart + ta * aLen;
        if (!self) {
            record(x);
            return;
        }
        // Where a curve meets itself at one and the same place along it (pieces joined by
        // pieces of no length, or the repeated first sample of a closed chain) it does not
        // cross itself.
        const double y = bStart + tb * bLen;
        const double apart = std::abs(x - y);
        if (apart <= 1e-6 || (a.closed && std::abs(apart - a.length) <= 1e-6))
            return;
        // A self-crossing lies at two arc lengths of the same curve, and both must be recorded.
        // With a loop that crosses at 30 and 80, a contact at 50 finds lower 30 and upper 80, so
        // just the loop goes.
        record(x);
        record(y);
    };
    for (const EraseIntersectionCurve& b : all) {
        // The curve is recognised by address, so a must be an element of all and not a copy. A
        // copy would be tested against its twin as if it were another line, and each shared point
        // would count as a crossing.
        const bool self = &b == &a;
        if (a.points.size() < 2 || b.points.size() < 2)
            continue;
        const QRectF& boxB = b.box;
        if (boxesTouch(boxA, boxB)) {
            const int piecesB = curvePieceCount(b);
            if (self) {
                // Sweep over the pieces in order of their left edge: only pieces whose boxes
                // overlap can cross.
                const int nb = static_cast<int>(b.points.size());
                std::vector<std::pair<QRectF, int>> boxes;
                boxes.reserve(static_cast<std::size_t>(piecesA));
                for (int i = 0; i < piecesA; ++i)
                    boxes.emplace_back(pieceBox(a, i), i);
                std::sort(boxes.begin(), boxes.end(), [](const auto& x, const auto& y) {
                    return x.first.left() < y.first.left();
                });
                for (std::size_t x = 0; x < boxes.size(); ++x) {
                    for (std::size_t y = x + 1; y < boxes.size(); ++y) {
                        // The boxes are sorted by left edge, so once one starts to the right of
                        // this box all later ones do too.
                        if (boxes[y].first.left() > boxes[x].first.right())
                            break;
                        if (!boxesTouch(boxes[x].first, boxes[y].first))
                            continue;
                        const int i = std::min(boxes[x].second, boxes[y].second);
                        const int j = std::max(boxes[x].second, boxes[y].second);
                        // Neighbouring pieces share an end point and would always seem to cross
                        // there. On a closed curve the first and last piece are neighbours as
                        // well: with 5 points, pieces 0 and 4. Sorting lost the order along the
                        // curve, so i and j are put back in it first.
                        if (j <= i + 1 || (a.closed && j - i >= nb - 1))
                            continue;
                        testPair(b, true, i, j);
                    }
                }
            } else {
                // The common part of the two boxes, kept when it has no width or height (a
                // horizontal line against a vertical one).
                const QRectF area(
                    QPointF(std::max(boxA.left(), boxB.left()), std::max(boxA.top(), boxB.top())),
                    QPointF(std::min(boxA.right(), boxB.right()),
                            std::min(boxA.bottom(), boxB.bottom())));
                // A crossing lies in the boxes of both curves, so pieces that miss the common area
                // need no test.
                const std::vector<int> candidatesA = piecesIn(a, piecesA, area);
                const std::vector<int> candidatesB = piecesIn(b, piecesB, area);
                for (int i : candidatesA)
                    for (int j : candidatesB)
                        testPair(b, false, i, j);
            }
        }
        // A line that stops just short of this one, or against its edge, still bounds the erase
        // although the centre lines do not cross. No stretch is skipped here, because the ends
        // belong to the other curve.
        if (!self && !a.closed && !b.closed && boxesTouch(grownA, boxB)) {
            endTouches(b.points.front(), widthAt(b, 0), -1.0, -1.0);
            endTouches(b.points.back(), widthAt(b, b.points.size() - 1), -1.0, -1.0);
        }
    }
    return bounds;
}

// Turns an arc length into a cubic index and a parameter by finding the piece that holds it and
// interpolating between its two samples. For a piece from 20 to 24 whose samples have parameters
// 0.25 and 0.5 on one cubic, length 23 gives 0.4375. An index of -1 means the curve has no cubic
// map.
std::pair<int, double> curvePositionAtArcLength(const EraseIntersectionCurve& curve,
                                                double arcLength)
{
    if (curve.points.empty() || !curveHasCubicMap(curve))
        return {-1, 0.0};
    const int pieces = curvePieceCount(curve);
    if (pieces == 0)
        return {curve.cubicIndices.front(), curve.cubicParams.front()};
    const double e = std::clamp(arcLength, 0.0, curve.length);
    // The last piece stands in if rounding leaves every piece's end just below the length asked
    // for.
    int chosen = pieces - 1;
    for (int i = 0; i < pieces; ++i) {
        QPointF a;
        QPointF b;
        double start = 0.0;
        double length = 0.0;
        curvePiece(curve, i, a, b, start, length);
        if (start + length + 1e-9 >= e) {
            chosen = i;
            break;
        }
    }
    QPointF a;
    QPointF b;
    double start = 0.0;
    double length = 0.0;
    curvePiece(curve, chosen, a, b, start, length);
    const double u = length <= 1e-9 ? 0.0 : std::clamp((e - start) / length, 0.0, 1.0);
    const std::size_t i0 = static_cast<std::size_t>(chosen);
    const std::size_t i1 = static_cast<std::size_t>((chosen + 1) % curve.points.size());
    int c0 = curve.cubicIndices[i0];
    int c1 = curve.cubicIndices[i1];
    double t0 = curve.cubicParams[i0];
    double t1 = curve.cubicParams[i1];
    // The end of one cubic is the start of the next: a piece from a joint lies on one cubic.
    if (c0 >= 0 && c1 == c0 + 1 && t0 >= 1.0 - 1e-9) {
        // Samples at cubic 2, t 1 and cubic 3, t 0.5 become t 0 to 0.5 on cubic 3, so halfway is
        // 0.25. In the mirrored case, cubic 2, t 0.5 and cubic 3, t 0, it is cubic 2 that runs
        // from 0.5 to 1.
        c0 = c1;
        t0 = 0.0;
    } else if (c0 >= 0 && c1 == c0 + 1 && t1 <= 1e-9) {
        c1 = c0;
        t1 = 1.0;
    }
    if (c0 == c1 || c0 < 0 || c1 < 0)
        return {c0 >= 0 ? c0 : c1, std::clamp(t0 + (t1 - t0) * u, 0.0, 1.0)};
    // The samples lie on two cubics with no joint at either, as can happen on the closing piece,
    // which runs from the last cubic to the first. No parameter spans both, so the nearer sample's
    // position is used.
    return u < 0.5 ? std::make_pair(c0, t0) : std::make_pair(c1, t1);
}

// Copies the part of a cubic list from (first, firstT) to (last, lastT), cutting the end cubics
// where needed. Indices in reverse order or outside the list give an empty result. Parameters
// within about 1e-6 of 0 or 1 count as that end, so the cuts leave no slivers.
std::vector<ThickCubic> extractCubicSpan(const std::vector<ThickCubic>& cubics, int first, int last,
                                         double firstT, double lastT)
{
    std::vector<ThickCubic> out;
    if (first < 0 || first > last || last >= static_cast<int>(cubics.size()))
        return out;
    const ThickCubic& head = cubics[static_cast<std::size_t>(first)];
    double endT = lastT;
    bool takeHead = true;
    ThickCubic piece = head;
    if (firstT > 1e-6) {
        if (firstT >= 0.999999) {
            takeHead = false;
        } else {
            ThickCubic before;
            splitThickCubic(head, firstT, before, piece);
            // The cut makes a new end in the middle of a cubic, so the corner mark of the old
            // start must not carry over. The same holds for cornerP3 at the far cuts.
            piece.cornerP0 = false;
            if (first == last && lastT < 0.999999) {
                // The remainder has its own parameter from 0 to 1, so lastT is rescaled to it:
                // keeping 0.25 to 0.75 of one cubic means cutting the remainder at 0.5 / 0.75,
                // about 0.667. A negative value means the span ends before it starts, and nothing
                // is taken.
                endT = std::min(1.0, (lastT - firstT) / (1.0 - firstT));
                if (endT < 0.0)
                    takeHead = false;
            }
        }
    }
    if (takeHead) {
        if (first == last && endT < 0.999999) {
            if (endT > 1e-6) {
                ThickCubic kept;
                ThickCubic after;
                splitThickCubic(piece, endT, kept, after);
                kept.cornerP3 = false;
                out.push_back(kept);
            }
        } else {
            out.push_back(piece);
        }
    }
    if (first == last)
        return out;
    for (int i = first + 1; i < last; ++i)
        out.push_back(cubics[static_cast<std::size_t>(i)]);
    const ThickCubic& tail = cubics[static_cast<std::size_t>(last)];
    // A tail parameter near 0 adds nothing, since the cubic before already ends at that joint.
    if (lastT >= 0.999999) {
        out.push_back(tail);
    } else if (lastT > 1e-6) {
        ThickCubic kept;
        ThickCubic after;
        splitThickCubic(tail, lastT, kept, after);
        kept.cornerP3 = false;
        out.push_back(kept);
    }
    return out;
}

namespace {

// One line under the dab. The pointer refers into the list of curves built for this dab, which
// must not change while hits are in use; contact is the arc length nearest the dab's centre.
struct EraseIntersectionHit
{
    const EraseIntersectionCurve* curve = nullptr;
    double contact = 0.0;
};

// Erases the stretch from lo to hi of a segment without strokes. The curve has just two points, so
// dividing by its length gives the segment's own parameters: with length 200, 50 to 150 becomes
// 0.25 to 0.75. An empty stretch changes nothing and returns false.
bool eraseSegmentSpanToIntersection(Frame& frame, const EraseIntersectionCurve& c, double lo,
                                    double hi, std::set<int>& madeFigureIds)
{
    // Looked up afresh, since an earlier hit of the same dab may have removed the figure or the
    // segment.
    const Figure* figure = frame.findFigure(c.figureId);
    if (!figure || figure->getSegmentPosition(c.segmentId) < 0)
        return false;
    const double t0 = std::clamp(lo / c.length, 0.0, 1.0);
    const double t1 = std::clamp(hi / c.length, 0.0, 1.0);
    if (!(t0 + 1e-9 < t1))
        return false;
    SegmentEraseSpan span;
    span.segmentId = c.segmentId;
    span.tStart = t0;
    span.tEnd = t1;
    span.start = c.points.front();
    span.end = c.points.back();
    span.cutStart = span.start + (span.end - span.start) * t0;
    span.cutEnd = span.start + (span.end - span.start) * t1;
    // With an empty path and no circle, the span alone says what goes. The ids of figures made by
    // the split are added to madeFigureIds.
    return eraseFigureSegments(frame, c.figureId, QPainterPath(), true, nullptr, &span,
                               &madeFigureIds);
}

// Erases part of one chain of a stroke and puts the stroke back with what is left. whole drops the
// chain; wraps drops the part from lo over the seam to hi, so hi to lo stays; otherwise lo to hi
// goes. Indices come from curves sampled before any cut, so hits on one segment must arrive with
// later strokes and later chains first.
bool eraseStrokeSpanToIntersection(Frame& frame, const EraseIntersectionCurve& c, double lo,
                                   double hi, bool whole, bool wraps)
{
    const int position = frame.getFigurePosition(c.figureId);
    if (position < 0)
        return false;
    const Figure& current = std::as_const(frame.figures)[static_cast<std::size_t>(position)];
    const int segmentPosition = current.getSegmentPosition(c.segmentId);
    if (segmentPosition < 0)
        return false;
    const Segment& seg = std::as_const(current.segments)[static_cast<std::size_t>(segmentPosition)];
    if (c.strokeIndex < 0 || c.strokeIndex >= static_cast<int>(seg.drawingStrokes.size()) ||
        !curveHasCubicMap(c))
        return false;
    // The chain covers cubics f to l of the stroke. Cubics outside that range belong to other
    // chains and are carried over as they are.
    const int f = c.cubicIndices.front();
    const int l = c.cubicIndices.back();
    DrawingStroke copy = seg.drawingStrokes[static_cast<std::size_t>(c.strokeIndex)];
    if (f < 0 || l < f || l >= static_cast<int>(copy.curves.size()))
        return false;

    Utilities& u = Utilities::instance();
    // Bent local ink was sampled at rest (see buildEraseIntersectionCurves): its cubics are cut
    // where they are stored.
    DrawingRubberWarpParams rubber;
    // Unbent local ink was sampled in world space, so the stroke is moved there for the cut and
    // back before it is stored, both times through the one placement computed before anything
    // changes.
    const bool local =
        segmentUsesLocalInk(seg) && !u.buildDrawingRubberWarpParams(current, seg, rubber);
    DrawingInkPlacement placement;
    if (local) {
        placement = computeDrawingInkPlacement(current, seg, &u);
        copy = drawingInkStrokeLocalToWorld(placement, copy, &seg);
    }

    std::vector<ThickCubic> kept;
    if (!whole) {
        if (wraps) {
            const auto [hiIndex, hiT] = curvePositionAtArcLength(c, hi);
            const auto [loIndex, loT] = curvePositionAtArcLength(c, lo);
            kept = extractCubicSpan(copy.curves, hiIndex, loIndex, hiT, loT);
        } else {
            std::vector<ThickCubic> head;
            std::vector<ThickCubic> tail;
            if (lo > 1e-6) {
                const auto [loIndex, loT] = curvePositionAtArcLength(c, lo);
                head = extractCubicSpan(copy.curves, f, loIndex, 0.0, loT);
            }
            if (hi < c.length - 1e-6) {
                const auto [hiIndex, hiT] = curvePositionAtArcLength(c, hi);
                tail = extractCubicSpan(copy.curves, hiIndex, l, hiT, 1.0);
            }
            // What is left of a closed chain is one open run from the far side of the cut, through
            // the old seam, to the near side. With length 100 and a cut from 30 to 60 that is 60
            // to 100 and then 0 to 30. An open chain keeps its stored order.
            if (c.closed) {
                kept = std::move(tail);
                kept.insert(kept.end(), head.begin(), head.end());
            } else {
                kept = std::move(head);
                kept.insert(kept.end(), tail.begin(), tail.end());
            }
        }
    }

    // The cubics before the chain, what is kept of it and the cubics after it. In a stroke of 8
    // cubics, a chain of 3 to 5 with 2 kept gives 3 + 2 + 2 = 7.
    std::vector<ThickCubic> curves(copy.curves.begin(), copy.curves.begin() + f);
    curves.insert(curves.end(), kept.begin(), kept.end());
    curves.insert(curves.end(), copy.curves.begin() + l + 1, copy.curves.end());

    // Write access is taken only now that everything has been read: it may detach shared storage,
    // so current and seg must not be used past this point.
    Figure& figure = frame.figures[static_cast<std::size_t>(position)];
    Segment& target = figure.segments[static_cast<std::size_t>(segmentPosition)];
    if (curves.empty()) {
        target.drawingStrokes.erase(target.drawingStrokes.begin() + c.strokeIndex);
    } else {
        copy.curves = std::move(curves);
        if (c.closed)
            copy.closed = false;
        if (local)
            copy = drawingInkStrokeWorldToLocal(placement, copy, &target);
        target.drawingStrokes[static_cast<std::size_t>(c.strokeIndex)] = std::move(copy);
    }
    // A figure that lost its last ink is removed. Later hits on it in the same dab then find no
    // position and change nothing.
    if (figureHasDrawingStrokes(figure))
        clearFigureInkRenderCaches(figure);
    else
        removeFigureFromFrame(frame, position);
    return true;
}

} // namespace

// Erases each line under the dab between the crossings on either side of the contact. Curves and
// hits are all taken before the first cut, so a line erased by one hit still bounds the next, and
// the order of the hits does not move the bounds.
std::set<int> eraseToIntersection(Frame& frame, const std::set<int>& hitIds,
                                  const EraserCircle& circle)
{
    std::set<int> result;
    const std::vector<EraseIntersectionCurve> curves = buildEraseIntersectionCurves(frame);

    std::vector<EraseIntersectionHit> hits;
    for (const EraseIntersectionCurve& c : curves) {
        if (!hitIds.count(c.figureId) || c.points.size() < 2)
            continue;
        // The box with the greatest width rejects far curves cheaply; the test that counts uses
        // the width at the nearest point.
        if (distanceToBox(circle.center, c.box) > circle.effectiveRadius(c.maxWidth))
            continue;
        const CurveNearestPoint near = nearestPointOnCurve(c, circle.center, -1.0, -1.0);
        if (near.found && near.distance <= circle.effectiveRadius(near.width))
            hits.push_back({&c, near.arcLength});
    }
    const auto firstCubic = [](const EraseIntersectionCurve& c) {
        return c.cubicIndices.empty() ? -1 : c.cubicIndices.front();
    };
    // Later strokes go first, and within a stroke the later chains, because a cut shifts only what
    // follows it. Erasing stroke 2 before stroke 5 would make index 5 name the wrong stroke, and
    // shortening cubics 0 to 3 first would move a chain stored at 4 to 7.
    std::stable_sort(hits.begin(), hits.end(),
                     [&](const EraseIntersectionHit& x, const EraseIntersectionHit& y) {
                         if (x.curve->strokeIndex != y.curve->strokeIndex)
                             return x.curve->strokeIndex > y.curve->strokeIndex;
                         return firstCubic(*x.curve) > firstCubic(*y.curve);
                     });

    for (const EraseIntersectionHit& hit : hits) {
        const EraseIntersectionCurve& c = *hit.curve;
        const EraseCrossingBounds b = findEdgeBoundsOnCurve(c, curves, hit.contact);
        double lo = 0.0;
        double hi = c.length;
        bool whole = !b.hasCrossing;
        bool wraps = false;
        if (b.hasCrossing) {
            if (!c.closed) {
                // On an open line a side without a crossing is erased to its end: length 100, a
                // crossing at 40 and contact 60 erase 40 to 100.
                lo = b.lower >= 0.0 ? b.lower : 0.0;
                hi = b.upper >= 0.0 ? b.upper : c.length;
            } else if (b.lower >= 0.0 && b.upper >= 0.0) {
                lo = b.lower;
                hi = b.upper;
            } else {
                // The contact lies between the last crossing and the first, across the seam. With
                // length 100, crossings at 20 and 60 and contact 80, lo is 60 and hi is 20: the
                // part over the seam goes and 20 to 60 stays.
                wraps = true;
                lo = b.lower >= 0.0 ? b.lower : b.maxCrossing;
                hi = b.lower >= 0.0 ? b.minCrossing : b.upper;
                // A single crossing on a closed curve is the bound on both sides, so the whole
                // loop goes.
                if (std::abs(hi - lo) <= 1e-6)
                    whole = true;
            }
        }
        // Bounds at both ends leave nothing over, so the chain is dropped whole instead of being
        // cut at its ends.
        if (!whole && !wraps && lo <= 1e-6 && hi >= c.length - 1e-6)
            whole = true;
        const bool changed = c.isSegment
                                 ? eraseSegmentSpanToIntersection(frame, c, whole ? 0.0 : lo,
                                                                  whole ? c.length : hi, result)
                                 : eraseStrokeSpanToIntersection(frame, c, lo, hi, whole, wraps);
        if (changed)
            result.insert(c.figureId);
    }
    return result;
}
