// The transform box of the active drawing stroke: measured around the stroke, dragged by its
// corner, edge and rotation handles or by its border, the whole drag one undo step.
#include "director/core/director.h"

#include "brushes/stroke_wobble.h"
#include "director/drawing/bucket.h"
#include "director/drawing/stroke_edit.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/figure_drawing_strokes.h"
#include "drawing/fill_stroke_pick.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_model.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"

#include <QLineF>

#include <cmath>
#include <numbers>

namespace {

// Keeps a rotatable box around one drawing stroke and reshapes the stroke as the box is dragged. A
// press picks a handle and stores the box, the ink placement and a world-space copy of the stroke.
// A pointer move computes a new box from those pressed values, then maps the copy from the pressed
// box to the new one, so rounding does not build up between moves. The first move opens the undo
// record if none is pending, and the commit closes it. The state is shared through Director's
// strokeTransform fields, where a drag handle of -1 means that no drag is held.
constexpr int kBoxMoveHandle = 9;

// Whether the open record is the current key's, the one a box drag of the current key opens.
bool strokeTransformRecordIsCurrentKeys(const Director& d)
{
    // Both callers test isPending() first, since this reads the pending item without checking that
    // a record is open. Frame and layer must both match: a record for frame 12 on layer 0 is not
    // the current key's once layer 1 is active.
    const UndoItem& open = Undo::instance().pendingItem();
    return open.kind == UndoKind::FrameChange && open.frameIndex == d.currentFrame &&
           open.layerIndex == d.activeLayer;
}

// The key changed during a box drag (a key was added, or the playhead moved): closing its record
// with the current key would write that key's figures into the other at undo. It closes on the
// key it was opened for, which holds what the drag changed, as one step; a record whose key is
// gone is dropped, so that the history is never left waiting on it.
void closeStrokeTransformDragOnItsOwnKey(Director& d)
{
    // Read before the reset below: a drag that changed nothing has no part in a pending record, so
    // the function then returns without closing it.
    const bool changed = d.strokeTransformChanged;
    d.strokeTransformSnapshot.clear();
    d.strokeTransformChanged = false;
    const Undo& undo = Undo::instance();
    if (!changed || !undo.isPending() || undo.pendingItem().kind != UndoKind::FrameChange)
        return;
    // Looked up while the record is still pending, because the next call closes it.
    const HeldStrokeKey held = heldStrokeKey(d);
    d.closeFrameChangeUndo();
    if (!held.frame)
        return;
    // updateThumbnail takes a key but no layer, so it is called only when the held key lies on the
    // active layer.
    if (held.layer == d.activeLayer)
        d.updateThumbnail(held.key);
    d.invalidateFinalFrameCache();
    d.updateViews(false);
    d.setSceneDirty();
}
// In scene units, so the box is at least 8 by 8. A perfectly flat stroke, or a side dragged onto
// the opposite one, still leaves an extent that a later drag can divide by.
constexpr double kBoxMinHalfExtent = 4.0;
constexpr double kBoxRotateHandleOffset = 26.0;

struct BoxFactor
{
    int fx;
    int fy;
};

// Indexed by handles 0 to 7, in the order of boxHandlePoints. A factor is the side the handle
// moves along the box's u or v axis, and 0 leaves that half extent alone: handle 5, {1, 0},
// changes the width only. The two lists must be reordered together, or a handle would resize the
// wrong side.
constexpr BoxFactor kBoxFactors[8] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1},
                                      {0, -1},  {1, 0},  {0, 1}, {-1, 0}};

double boxDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Points 0 to 3 go round the corners, 4 to 7 are the edge middles and 8 is the rotation handle, 26
// units outside edge 4. The border test and strokeTransformBoxCorners rely on the corners coming
// first and in ring order. With centre (0, 0), rotation 0 and h = 15, handle 4 is at (0, -15) and
// handle 8 at (0, -41).
std::vector<QPointF> boxHandlePoints(const QPointF& c, double rotation, double w, double h)
{
    const QPointF u(std::cos(rotation), std::sin(rotation));
    const QPointF v(-std::sin(rotation), std::cos(rotation));
    return {c - w * u - h * v, c + w * u - h * v, c + w * u + h * v,
            c - w * u + h * v, c - h * v,         c + w * u,
            c + h * v,         c - w * u,         c - (h + kBoxRotateHandleOffset) * v};
}

double boxDistanceToEdge(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double len2 = boxDot(ab, ab);
    // An edge shorter than 0.01 counts as a single point, which keeps the division below away from
    // a zero squared length.
    if (std::sqrt(len2) < 0.01)
        return QLineF(p, a).length();
    // The clamp keeps the nearest point on the edge itself rather than on its endless line. For a
    // = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3, clamped to 1, and the distance is 5,
    // measured to b.
    const double t = std::clamp(boxDot(p - a, ab) / len2, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

// Halves away from zero, as a person would round 7.5 degrees to 15.
double roundToStep(double value, double step)
{
    return std::round(value / step) * step;
}

// The stroke's scene bounds with its width.
bool measureDrawingStrokeBounds(const Figure& figure, const Segment& segment,
                                const DrawingStroke& stroke, Utilities* utilities, QRectF& out)
{
    DrawingInkPlacement placement;
    double width = 0.0;
    if (segmentUsesLocalInk(segment))
        placement = computeDrawingInkPlacement(figure, segment, utilities);
    // With an active placement the curves are stored in local ink space, so the width is scaled
    // like the points that unite() converts to world space. Otherwise the stored points are used
    // as they are, with the stroke's base thickness.
    if (placement.active)
        width = drawingStrokeResolvedThickness(stroke, figure.thickness) *
                drawingInkSegmentThicknessFactor(segment) * placement.uniformScale;
    else
        width = drawingStrokeResolvedBaseThickness(stroke, figure, &segment, figure.scale);
    QRectF result;
    bool found = false;
    const auto unite = [&](const ThickCubic& stored, double halfGrow) {
        const ThickCubic cubic =
            placement.active ? drawingInkCubicLocalToWorld(placement, stored, &segment) : stored;
        const QPainterPath path = cubicCenterlinePath(cubic);
        // An empty path has a null bounding rectangle at the origin; grown and united, it would
        // stretch the box to (0, 0).
        if (path.isEmpty())
            return;
        const QRectF r = path.boundingRect().adjusted(-halfGrow, -halfGrow, halfGrow, halfGrow);
        result = found ? result.united(r) : r;
        found = true;
    };
    // The rectangle grows by half the widest width along the cubic, at least 0.25 on each side. A
    // width of 10 with a maximum pressure of 0.8 grows it by 4.
    for (const ThickCubic& cubic : stroke.curves)
        unite(cubic, std::max(0.5, width * thickCubicMaxPressure(cubic)) / 2.0);
    // Hole contours do not use the stroke's width: their own pressure value, halved and scaled by
    // an active placement, gives it.
    for (const std::vector<ThickCubic>& contour : stroke.holeContours)
        for (const ThickCubic& cubic : contour)
            unite(cubic, std::max(0.5, thickCubicMaxPressure(cubic) * 0.5 *
                                           (placement.active ? placement.uniformScale : 1.0)) /
                             2.0);
    // A stroke without a drawable curve has no box; out is left untouched and the caller puts the
    // box away.
    if (!found)
        return false;
    out = result.adjusted(-2.0, -2.0, 2.0, 2.0);
    return true;
}

bool pointOverOtherDrawingFigure(Director& director, int selectedFigureId, const QPointF& point)
{
    // Outlines are asked before fills, and -1 means that nothing was found. A hit on the selected
    // figure's outline does not settle the answer, since another figure's fill may still be found
    // at the point.
    const int outline = director.findDrawingFigureAtPoint(point);
    if (outline != -1 && outline != selectedFigureId)
        return true;
    const int fill = director.findDrawingFigureFillAtPoint(point, nullptr);
    return fill != -1 && fill != selectedFigureId;
}

bool pointOverOtherDrawingStroke(const Figure& figure, const QPointF& point, int frame,
                                 int boxSegmentId, int boxStrokeIndex, Utilities* utilities)
{
    const std::optional<StrokeWobbleParams> wobble =
        shownInkWobble(Director::instance(), figure, frame);
    const DrawingStrokeFillPick fill =
        findTopmostDrawingFillStrokePick(figure, point, wobble ? &*wobble : nullptr, utilities);
    // A fill under the point decides alone, and the nearest stroke is consulted only without one.
    // Segment id and stroke index must both match, because a stroke index counts only within its
    // segment.
    if (!fill.isEmpty())
        return !(fill.segmentId == boxSegmentId && fill.strokeIndex == boxStrokeIndex);
    const DrawingStrokePick pick = findNearestDrawingStrokePick(figure, point);
    if (!pick.isValid())
        return false;
    return !(pick.segmentId == boxSegmentId && pick.strokeIndex == boxStrokeIndex);
}

// The box is measured again or put away while its drag is still held (the key changed under the
// pointer): what the drag changed so far lands as its step, and the rest of the gesture moves
// nothing, rather than leaving the record open for a later edit to close.
void endStrokeTransformDragBeforeTheBoxGoes(Director& d)
{
    if (d.strokeTransformDragHandle == -1)
        return;
    // The commit sets the handle back to -1, so the refresh or clear that called this goes on with
    // no drag held. The press is consumed only while the mouse button is down, as otherwise no
    // gesture is left to silence.
    d.commitStrokeTransformDrag();
    if (d.mousePressed)
        d.pressConsumed = true;
}

} // namespace

void Director::clearStrokeTransform()
{
    // Must come before the resets: the commit still needs the handle, the segment id and the
    // changed flag to finish the figure and close the record.
    endStrokeTransformDragBeforeTheBoxGoes(*this);
    strokeTransformShown = false;
    strokeTransformFigureId = -1;
    strokeTransformSegmentId = -1;
    strokeTransformStrokeIndex = -1;
    strokeTransformDragHandle = -1;
    strokeTransformSnapshot.clear();
    strokeTransformChanged = false;
}

void Director::refreshStrokeTransformBox(bool force)
{
    endStrokeTransformDragBeforeTheBoxGoes(*this);
    Utilities& u = Utilities::instance();
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure =
        frame && selectedFigures.size() == 1 ? frame->findFigure(selectedFigures.front()) : nullptr;
    const Segment* segment = figure && activeInkSegmentId >= 0
                                 ? figureDrawingSegment(*figure, activeInkSegmentId)
                                 : nullptr;
    // The stroke index is checked against the segment as it is now, since an edit may have removed
    // strokes since it was chosen. When a check fails the box is put away, not left around a
    // stroke it no longer fits.
    if (currentTool != 1 || activeDrawingStrokeIndex < 0 || !segment ||
        u.drawingSegmentHasRubberWarp(*figure, *segment) ||
        activeDrawingStrokeIndex >= static_cast<int>(segment->drawingStrokes.size())) {
        clearStrokeTransform();
        return;
    }
    // Measuring again would set the rotation back to 0 and lose the turned box, so a box already
    // around this stroke is kept unless the caller forces it.
    if (strokeTransformShown && !force && strokeTransformFigureId == figure->id &&
        strokeTransformSegmentId == activeInkSegmentId &&
        strokeTransformStrokeIndex == activeDrawingStrokeIndex)
        return;
    QRectF bounds;
    if (!measureDrawingStrokeBounds(
            *figure, *segment,
            segment->drawingStrokes[static_cast<std::size_t>(activeDrawingStrokeIndex)], &u,
            bounds)) {
        clearStrokeTransform();
        return;
    }
    strokeTransformShown = true;
    strokeTransformFigureId = figure->id;
    strokeTransformSegmentId = activeInkSegmentId;
    strokeTransformStrokeIndex = activeDrawingStrokeIndex;
    // A fresh box is aligned with the scene axes, whatever turns the stroke went through before.
    // Bounds 100 by 6 give half extents 50 and 4, as 3 is below the minimum.
    strokeTransformCenter = bounds.center();
    strokeTransformRotation = 0.0;
    strokeTransformHalfWidth = std::max(kBoxMinHalfExtent, bounds.width() / 2.0);
    strokeTransformHalfHeight = std::max(kBoxMinHalfExtent, bounds.height() / 2.0);
    strokeTransformDragHandle = -1;
}

std::vector<QPointF> Director::strokeTransformBoxCorners() const
{
    if (!strokeTransformShown)
        return {};
    std::vector<QPointF> points = strokeTransformHandlePoints();
    // The first four handle points are the corners, in ring order.
    points.resize(4);
    return points;
}

std::vector<QPointF> Director::strokeTransformHandlePoints() const
{
    if (!strokeTransformShown)
        return {};
    return boxHandlePoints(strokeTransformCenter, strokeTransformRotation, strokeTransformHalfWidth,
                           strokeTransformHalfHeight);
}

bool Director::beginStrokeTransformDrag(const QPointF& point, bool)
{
    // Segment ids are numbered per figure: a box left around another figure's stroke would look
    // its segment up in this one and transform a stroke it was never measured for.
    if (!strokeTransformShown || selectedFigures.size() != 1 ||
        strokeTransformFigureId != selectedFigures.front())
        return false;
    Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(selectedFigures.front()) : nullptr;
    if (!figure)
        return false;
    Utilities& u = Utilities::instance();
    const std::vector<QPointF> handles = strokeTransformHandlePoints();
    const double radius = u.sceneLengthFromScreenPixels(9.0);
    int handle = -1;
    // Squared distances are compared, starting from the squared radius, so a handle farther than 9
    // screen pixels is never taken. On a tie the later index wins because of the <=.
    double best = radius * radius;
    for (int i = 0; i < static_cast<int>(handles.size()); ++i) {
        const QPointF d = handles[static_cast<std::size_t>(i)] - point;
        const double d2 = boxDot(d, d);
        if (d2 <= best) {
            best = d2;
            handle = i;
        }
    }
    if (handle < 0) {
        // Only the border gives way to other ink under the point; a handle within reach has
        // already been taken by now.
        if (pointOverOtherDrawingFigure(*this, figure->id, point) ||
            pointOverOtherDrawingStroke(*figure, point,
                                        getFinalFrameNumber(currentFrame, activeLayer),
                                        strokeTransformSegmentId, strokeTransformStrokeIndex, &u))
            return false;
        const double edgeLimit = u.sceneLengthFromScreenPixels(6.0);
        bool onEdge = false;
        // The modulo closes the ring: the fourth edge runs from corner 3 back to corner 0.
        for (int i = 0; i < 4 && !onEdge; ++i)
            onEdge = boxDistanceToEdge(point, handles[static_cast<std::size_t>(i)],
                                       handles[static_cast<std::size_t>((i + 1) % 4)]) <= edgeLimit;
        if (!onEdge)
            return false;
        // A point or curve of the figure's own strokes under the pointer also comes before moving
        // the box, so the press is declined here.
        if (resolveDrawingStrokeEditHit(*figure, point, nullptr, false).isValid() ||
            findNearestDrawingStrokeSegmentHit(*figure, point).isValid())
            return false;
        handle = kBoxMoveHandle;
    }
    const Segment* segment = figureDrawingSegment(*figure, strokeTransformSegmentId);
    if (!segment || strokeTransformStrokeIndex < 0 ||
        strokeTransformStrokeIndex >= static_cast<int>(segment->drawingStrokes.size()))
        return false;
    // Nothing of the drag state is written before this point, so a declined press leaves the box
    // and any earlier snapshot as they were.
    strokeTransformDragHandle = handle;
    strokeTransformPressPoint = point;
    strokeTransformPressCenter = strokeTransformCenter;
    strokeTransformPressRotation = strokeTransformRotation;
    strokeTransformPressHalfWidth = strokeTransformHalfWidth;
    strokeTransformPressHalfHeight = strokeTransformHalfHeight;
    strokeTransformLocalInk = segmentUsesLocalInk(*segment);
    strokeTransformInkPlacement = DrawingInkPlacement();
    if (strokeTransformLocalInk)
        strokeTransformInkPlacement = computeDrawingInkPlacement(*figure, *segment, &u);
    // The snapshot is taken in world space because the box is measured there. The placement stored
    // above is reused to convert the result back, so both directions work with the same one during
    // the whole drag.
    const DrawingStroke& stroke =
        segment->drawingStrokes[static_cast<std::size_t>(strokeTransformStrokeIndex)];
    strokeTransformSnapshot = {
        strokeTransformLocalInk && strokeTransformInkPlacement.active
            ? drawingInkStrokeLocalToWorld(strokeTransformInkPlacement, stroke, segment)
            : stroke};
    strokeTransformChanged = false;
    return true;
}

void Director::computeStrokeTransformBoxFromDrag(const QPointF& p, bool shiftOnly)
{
    const QPointF c0 = strokeTransformPressCenter;
    const double r0 = strokeTransformPressRotation;
    const double w0 = strokeTransformPressHalfWidth;
    const double h0 = strokeTransformPressHalfHeight;
    const QPointF q = strokeTransformPressPoint;
    const QPointF u0(std::cos(r0), std::sin(r0));
    const QPointF v0(-std::sin(r0), std::cos(r0));
    // The box restarts from its pressed state on each call, so a handle changes only its own part
    // and the result depends on the pointer alone, not on the moves before it.
    strokeTransformCenter = c0;
    strokeTransformRotation = r0;
    strokeTransformHalfWidth = w0;
    strokeTransformHalfHeight = h0;
    const int handle = strokeTransformDragHandle;
    if (handle == kBoxMoveHandle) {
        strokeTransformCenter = c0 + (p - q);
    } else if (handle == 8) {
        // Turns by the angle the pointer has swept round the pressed centre since the press, so
        // grabbing the handle off its middle causes no jump. The step of 15 degrees applies to the
        // final angle, not to the sweep: a box pressed at 10 degrees and swept by 12 reaches 22
        // and lands on 15.
        double r = r0 + std::atan2(p.y() - c0.y(), p.x() - c0.x()) -
                   std::atan2(q.y() - c0.y(), q.x() - c0.x());
        if (shiftOnly)
            r = roundToStep(r, std::numbers::pi / 12.0);
        strokeTransformRotation = r;
    } else if (handle >= 0 && handle < 8) {
        const BoxFactor f = kBoxFactors[handle];
        // The pointer is projected on the pressed axes, so a turned box resizes along its own
        // sides.
        const double x = boxDot(p - c0, u0);
        const double y = boxDot(p - c0, v0);
        // The new width runs from the opposite side, which stays in place, to the pointer, and
        // half of it is kept. With w0 = 50, fx = 1 and x = 70, w is (50 + 70) / 2 = 60. The
        // absolute value and the minimum keep it positive, so the stroke is never mirrored.
        double w = f.fx != 0 ? std::max(kBoxMinHalfExtent, std::abs(f.fx * w0 + x) / 2.0) : w0;
        double h = f.fy != 0 ? std::max(kBoxMinHalfExtent, std::abs(f.fy * h0 + y) / 2.0) : h0;
        if (shiftOnly && f.fx != 0 && f.fy != 0 && w0 > 0.0001 && h0 > 0.0001) {
            // The larger ratio scales both extents, keeping the pressed proportions. From 50 by
            // 20, a drag to 60 by 22 gives s = max(1.2, 1.1) = 1.2 and ends at 60 by 24.
            const double s = std::max(w / w0, h / h0);
            w = w0 * s;
            h = h0 * s;
        }
        strokeTransformHalfWidth = w;
        strokeTransformHalfHeight = h;
        // The centre moves by the change in half extent, which holds the opposite side still:
        // growing from 50 to 60 moves it by 10, and that side stays at 10 - 60 = -50.
        strokeTransformCenter = c0 + f.fx * (w - w0) * u0 + f.fy * (h - h0) * v0;
    }
}

void Director::applyStrokeTransformToActiveStroke(Figure& figure, Segment& segment)
{
    if (strokeTransformSnapshot.empty() || strokeTransformStrokeIndex < 0 ||
        strokeTransformStrokeIndex >= static_cast<int>(segment.drawingStrokes.size()))
        return;
    const QPointF c0 = strokeTransformPressCenter;
    const double r0 = strokeTransformPressRotation;
    const QPointF u0(std::cos(r0), std::sin(r0));
    const QPointF v0(-std::sin(r0), std::cos(r0));
    const QPointF c = strokeTransformCenter;
    const double r = strokeTransformRotation;
    const QPointF u(std::cos(r), std::sin(r));
    const QPointF v(-std::sin(r), std::cos(r));
    const double sx = strokeTransformPressHalfWidth <= 0.0001
                          ? 1.0
                          : strokeTransformHalfWidth / strokeTransformPressHalfWidth;
    const double sy = strokeTransformPressHalfHeight <= 0.0001
                          ? 1.0
                          : strokeTransformHalfHeight / strokeTransformPressHalfHeight;
    // Splits the offset from the pressed centre along the pressed axes, scales each part and
    // rebuilds it on the new axes. One mapping thus covers moving, turning and resizing, and
    // control points go through it like end points, so the curve keeps its form.
    const auto map = [&](const QPointF& point) {
        const QPointF d = point - c0;
        return c + (boxDot(d, u0) * sx) * u + (boxDot(d, v0) * sy) * v;
    };
    const auto mapChain = [&](std::vector<ThickCubic>& chain) {
        for (ThickCubic& cubic : chain) {
            cubic.p0 = map(cubic.p0);
            cubic.cp1 = map(cubic.cp1);
            cubic.cp2 = map(cubic.cp2);
            cubic.p3 = map(cubic.p3);
        }
    };
    DrawingStroke stroke = strokeTransformSnapshot.front();
    mapChain(stroke.curves);
    for (std::vector<ThickCubic>& contour : stroke.holeContours)
        mapChain(contour);
    // The width follows the square root of the area scale: 4 by 1 doubles it, while 2 by 0.5
    // leaves it alone. A stroke without a thickness of its own keeps following the value it
    // inherits.
    if (stroke.hasThickness)
        stroke.thickness *= std::sqrt(std::max(0.0001, std::abs(sx * sy)));
    if (strokeTransformLocalInk && strokeTransformInkPlacement.active)
        stroke = drawingInkStrokeWorldToLocal(strokeTransformInkPlacement, stroke, &segment);
    segment.drawingStrokes[static_cast<std::size_t>(strokeTransformStrokeIndex)] = stroke;
    clearFigureRenderCaches(figure);
}

void Director::updateStrokeTransformDrag(const QPointF& point, bool shiftOnly)
{
    if (strokeTransformDragHandle == -1 || selectedFigures.size() != 1)
        return;
    Frame* frame = currentKeyframeFrame();
    const int figureId = selectedFigures.front();
    const Figure* constFigure = frame ? std::as_const(*frame).findFigure(figureId) : nullptr;
    if (!constFigure || !figureDrawingSegment(*constFigure, strokeTransformSegmentId))
        return;
    // The key the drag edits stopped being the current one: the drag ends on its own key, and the
    // rest of the gesture moves nothing on the new one.
    if (strokeTransformChanged && Undo::instance().isPending() &&
        !strokeTransformRecordIsCurrentKeys(*this)) {
        commitStrokeTransformDrag();
        pressConsumed = true;
        return;
    }
    if (!strokeTransformChanged) {
        // Opened before findFigureMutable and the first change, so that the record starts from the
        // key as it was. A record already pending is joined rather than replaced.
        if (!Undo::instance().isPending())
            Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
        strokeTransformChanged = true;
    }
    // The order matters: the box is computed first, as the mapping reads its new centre, rotation
    // and extents.
    computeStrokeTransformBoxFromDrag(point, shiftOnly);
    Figure* figure = frame->findFigureMutable(figureId);
    Segment* segment = figureDrawingSegment(*figure, strokeTransformSegmentId);
    applyStrokeTransformToActiveStroke(*figure, *segment);
    if (viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
    buildRenderItems(*frame, activeLayer, figureId, false);
    invalidateFinalFrameCacheForFrame(playhead);
}

void Director::commitStrokeTransformDrag()
{
    const int handle = strokeTransformDragHandle;
    // Cleared before anything else, so a call that comes in while this one is finishing finds no
    // drag and returns without committing twice.
    strokeTransformDragHandle = -1;
    if (handle == -1)
        return;
    if (Undo::instance().isPending() && !strokeTransformRecordIsCurrentKeys(*this)) {
        closeStrokeTransformDragOnItsOwnKey(*this);
        return;
    }
    Frame* frame = currentKeyframeFrame();
    // A press on a handle that moved nothing opened no record: it leaves the figure and the
    // document as they were, rather than repairing the figure outside any undo step and marking
    // the scene modified.
    if (selectedFigures.size() == 1 && frame && strokeTransformChanged) {
        const int figureId = selectedFigures.front();
        if (Figure* figure = frame->findFigureMutable(figureId)) {
            if (Segment* segment = figureDrawingSegment(*figure, strokeTransformSegmentId)) {
                Utilities& u = Utilities::instance();
                // The handles and spine are brought in line once, at the end of the drag, and
                // before the record closes, so that undo and redo cover them too.
                if (segmentUsesLocalInk(*segment))
                    ensureDrawingSegmentHandles(*figure, *segment, &u);
                syncDrawingFigureSpineSegment(*figure, &u);
                clearFigureRenderCaches(*figure);
                if (viewer)
                    viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
            }
            buildRenderItems(*frame, activeLayer, figureId, false);
            updateThumbnail(currentFrame);
        }
        // Stands outside the figure check: the record is closed even when the figure is no longer
        // in the frame.
        Undo::instance().finalizeFrameChangeUndo(*frame);
        strokeTransformSnapshot.clear();
        strokeTransformChanged = false;
        updateProperties();
        updateViews(false);
        setSceneDirty();
        return;
    }
    strokeTransformSnapshot.clear();
    strokeTransformChanged = false;
}

void endUnfinishedStrokeTransformDrag(Director& d)
{
    d.commitStrokeTransformDrag();
}

void refreshStrokeTransformBoxAfterPress(Director& d)
{
    const int inkSegment = d.activeDrawingInkSegmentId();
    if (d.activeDrawingStrokeIndex < 0 || inkSegment < 0) {
        d.refreshStrokeTransformBox(false);
        return;
    }
    // On the stroke it already stands around, a turned or resized box stays as it is.
    const bool onThisSegment = d.strokeTransformShown && !d.selectedFigures.empty() &&
                               d.strokeTransformFigureId == d.selectedFigures.front() &&
                               d.strokeTransformSegmentId == inkSegment;
    // Forces a new measurement only when figure, segment or stroke differs from the one the box
    // stands around.
    d.refreshStrokeTransformBox(!onThisSegment ||
                                d.strokeTransformStrokeIndex != d.activeDrawingStrokeIndex);
}
