// The eraser gesture: a stabilised drag turned into a chain of round dabs, each handed to the
// dab's erasing work for the figures under it, the whole gesture one undo step.
#include "director/core/director.h"

#include "director/drawing/stroke_edit.h"
#include "director/undo/undo.h"
#include "drawing/drawing_ink_eraser.h"
#include "drawing/eraser_dab.h"
#include "drawing/figure_segment_eraser.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_split.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Dabs closer together than this (squared canvas units) are merged into the next one.
constexpr double kEraserDabSpacingSq = 16.0;

// Each inked segment's strokes are handed to splitDisconnectedDrawingStrokes as a plain vector and
// written back only if it reports a split. The return value tells whether any segment was split,
// which finishEraserGesture uses to skip dropping the ink caches when nothing changed.
bool splitFigureStrokesInPlace(Figure& figure)
{
    bool split = false;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        // Reading goes through the const view, so segments that do not split are never reached
        // through mutable access.
        const Segment& segment = std::as_const(figure.segments)[i];
        if (segment.drawingStrokes.empty())
            continue;
        std::vector<DrawingStroke> strokes = segment.drawingStrokes.toStdVector();
        // The call gets a pointer to this copy, so it does not depend on the element of
        // figure.segments that is assigned afterwards.
        const Segment copy = segment;
        if (splitDisconnectedDrawingStrokes(strokes, figure, &copy)) {
            figure.segments[i].drawingStrokes = std::move(strokes);
            split = true;
        }
    }
    return split;
}

// Coarse test for figures without ink. True only means the outlines are worth testing; false rules
// the figure out before any outline is built.
bool figureIntersectsEraserSearch(const Figure& figure, const QRectF& search, Utilities& u)
{
    if (search.contains(figure.location))
        return true;
    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker)
            continue;
        const QRectF bounds = segmentEraserBounds(&u, figure, segment);
        // A box without area does not count as a match here.
        if (bounds.width() > 0.0 && bounds.height() > 0.0 && bounds.intersects(search))
            return true;
    }
    return false;
}

// Works in two passes. The first gathers the bends and the ink boxes, so a figure away from the
// eraser is dismissed without a stroke test; the second tests the strokes of the segments left and
// stops at the first hit. Nothing is erased here.
bool inkFigureUnderEraser(const Figure& figure, const EraserCircle& circle,
                          const QPainterPath& path, const QRectF& search, int mode, Utilities& u)
{
    // Local ink on a bent rubber limb is drawn along the bend, away from the box its straight
    // placement gives, and is carried back through the bend to be tested: such a segment gives
    // no box, and its figure is never ruled out by the boxes of the others. The other segments
    // keep their own boxes, so that only those under the eraser are tested stroke by stroke.
    std::vector<DrawingRubberWarpParams> bends(figure.segments.size());
    std::vector<bool> underSearch(figure.segments.size(), false);
    bool anyBent = false;
    bool anyUnder = false;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& segment = figure.segments[i];
        if (segment.drawingStrokes.empty())
            continue;
        // The second pass recognises a bent segment by the active flag in its bends entry, and
        // underSearch stays false for it.
        if (segmentUsesLocalInk(segment) &&
            u.buildDrawingRubberWarpParams(figure, segment, bends[i])) {
            anyBent = true;
            continue;
        }
        const QRectF b = drawingSegmentInkBounds(figure, segment);
        // The box is widened by 2 units on each side before the test, so ink spanning x 10 to 20
        // is matched as 8 to 22. A box without area leaves the segment unmarked.
        underSearch[i] = b.width() > 0.0 && b.height() > 0.0 &&
                         b.adjusted(-2.0, -2.0, 2.0, 2.0).intersects(search);
        anyUnder = anyUnder || underSearch[i];
    }
    if (!anyBent && !anyUnder)
        return false;

    // In standard mode filled strokes are left to filledHit, so the line test looks at unfilled
    // ones only. Modes outside these three pass false and let the line test see both kinds.
    const bool unfilledOnly =
        mode == EraserModeLines || mode == EraserModeToIntersection || mode == EraserModeStandard;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& segment = figure.segments[i];
        if (segment.drawingStrokes.empty())
            continue;
        const DrawingRubberWarpParams& rubber = bends[i];
        if (!rubber.active && !underSearch[i])
            continue;
        const CowVector<DrawingStroke>& strokes = segment.drawingStrokes;
        const bool local = segmentUsesLocalInk(segment);
        // The eraser is carried back through the bend at most once for all the tests of this
        // segment: the inverse mapping is the costly part.
        std::optional<QPainterPath> restPath;
        std::optional<EraserCircle> restCircle;
        // Returns a reference into restPath, which lives for one turn of the loop, so the lambda
        // must not be kept beyond its segment.
        const auto pathAtRest = [&]() -> const QPainterPath& {
            if (!restPath)
                restPath = mapDrawingInkPathSceneToRubberRest(rubber, path);
            return *restPath;
        };
        const auto circleAtRest = [&]() -> const EraserCircle& {
            if (!restCircle)
                restCircle = mapEraserCircleSceneToRubberRest(rubber, circle);
            return *restCircle;
        };
        // Only one of the two is filled in: the placement for unbent local ink, the context for
        // ink that is not local. Bent ink uses neither, since the eraser itself is moved to the
        // ink's rest shape.
        DrawingInkPlacement placement;
        DrawingInkEraserContext ctx;
        if (local && !rubber.active) {
            placement = computeDrawingInkPlacement(figure, segment, &u);
        } else if (!local) {
            ctx.segment = &segment;
            ctx.figure = const_cast<Figure*>(&figure);
        }
        // For bent ink the eraser is already in the rest shape, so scale 1.0 and no context are
        // passed; the other two branches pass the figure's own scale.
        const auto filledHit = [&] {
            if (path.isEmpty())
                return false;
            if (rubber.active)
                return !pathAtRest().isEmpty() &&
                       filledDrawingStrokesHitPath(strokes, pathAtRest(), figure.thickness, 1.0,
                                                   nullptr);
            return local ? filledDrawingStrokesHitPathLocal(
                               strokes, placement, path, figure.thickness, figure.scale, &segment)
                         : filledDrawingStrokesHitPath(strokes, path, figure.thickness,
                                                       figure.scale, &ctx);
        };
        // The circle is tried first and the path second. The path also holds the sweep from the
        // previous dab, so a stroke lying between two dabs is found even when the circle misses
        // it.
        const auto lineHit = [&] {
            if (rubber.active)
                return drawingStrokesHitCircle(strokes, circleAtRest(), figure.thickness, 1.0,
                                               nullptr, unfilledOnly) ||
                       (!path.isEmpty() &&
                        drawingStrokesHitPath(strokes, pathAtRest(), figure.thickness, 1.0, nullptr,
                                              unfilledOnly));
            const bool underCircle =
                local ? drawingStrokesHitCircleLocal(strokes, placement, circle, figure.thickness,
                                                     figure.scale, &segment, unfilledOnly)
                      : drawingStrokesHitCircle(strokes, circle, figure.thickness, figure.scale,
                                                &ctx, unfilledOnly);
            if (underCircle)
                return true;
            return !path.isEmpty() &&
                   (local ? drawingStrokesHitPathLocal(strokes, placement, path, figure.thickness,
                                                       figure.scale, &segment, unfilledOnly)
                          : drawingStrokesHitPath(strokes, path, figure.thickness, figure.scale,
                                                  &ctx, unfilledOnly));
        };
        bool hit = false;
        // In standard mode the line test runs only when no filled stroke was hit. The remaining
        // modes never look for filled strokes separately.
        if (mode == EraserModeFills)
            hit = filledHit();
        else if (mode == EraserModeStandard)
            hit = filledHit() || lineHit();
        else
            hit = lineHit();
        if (hit)
            return true;
    }
    return false;
}

} // namespace

// finishEraserGesture calls this only after a gesture that edited something;
// endHeldFreehandEditGesture calls it after a sculpt gesture.
void Director::recordMorphEditAfterGesture()
{
    morphAuthoring.recordMorphEditAfterGesture();
}

// Refuses on a tweened frame and during a morph session, with a warning, and silently where there
// is no keyframe. A refusal leaves eraserGestureActive as it was, so when it was false the
// following eraseAtEraserPoint and finishEraserGesture calls do nothing. No undo record is opened
// here; the first dab that hits a figure opens it.
void Director::startEraserGesture()
{
    if (isTweenedFrame(playhead, activeLayer)) {
        warnTweenAction();
        return;
    }
    if (morphSessionActive) {
        warnMorphTopologyAction();
        return;
    }
    if (!currentKeyframeFrame())
        return;
    eraserGestureActive = true;
    eraserGestureEdited = false;
    eraserDabDistanceAccumulator = 0.0;
    eraserLastDabPoint = QPointF(0.0, 0.0);
    // This flag, not the point, tells whether there is a previous dab, because (0, 0) is also a
    // valid place on the canvas.
    eraserHasLastDab = false;
    eraserLastDabPressure = 1.0;
    eraserStabilizer.reset();
    eraserTouchedFigureIds.clear();
}

// The first sample starts the stabiliser and is dabbed where it is. Later samples go through the
// stabiliser, which hands back the points to dab. Returns true if at least one dab changed a
// figure.
bool Director::eraseAtEraserPoint(const QPointF& point, double pressure)
{
    if (!eraserGestureActive || isTweenedFrame(playhead, activeLayer) || !currentKeyframeFrame())
        return false;
    // With eraser pressure switched off, each sample counts as full pressure whatever the device
    // reports.
    if (!eraserPressure)
        pressure = 1.0;
    if (!eraserStabilizer.active) {
        eraserStabilizer.begin(point, pressure,
                               stringStabilizerRadiusForStrength(eraserStabilization));
        return applyEraserDab(point, pressure);
    }
    std::vector<QPointF> points;
    std::vector<double> pressures;
    eraserStabilizer.update(point, pressure, 0.0, points, pressures);
    bool changed = false;
    // The pressure list may be shorter than the point list; a point without its own pressure takes
    // that of the incoming sample.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (applyEraserDab(points[i], i < pressures.size() ? pressures[i] : pressure))
            changed = true;
    return changed;
}

// Plants the previous dab at the start of the line, so the single dab at its end sweeps the whole
// length. It starts a gesture if none is running but does not finish it: the undo step stays open
// until finishEraserGesture is called.
void Director::eraseStraightSegment(const QPointF& from, const QPointF& to, double pressure)
{
    if (!eraserGestureActive)
        startEraserGesture();
    // Repeated here because startEraserGesture may have refused, and a gesture already running may
    // have reached a frame that cannot be edited.
    if (isTweenedFrame(playhead, activeLayer) || morphSessionActive || !currentKeyframeFrame())
        return;
    if (!eraserPressure)
        pressure = 1.0;
    eraserStabilizer.reset();
    eraserLastDabPoint = from;
    eraserHasLastDab = true;
    eraserLastDabPressure = pressure;
    // Filled up to the threshold beforehand, so the dab is applied even when both ends are the
    // same point.
    eraserDabDistanceAccumulator = kEraserDabSpacingSq;
    applyEraserDab(to, pressure);
}

// Does the work of one dab: spacing check, eraser shape, hit test, undo record, erasing, then
// refreshing the changed figures. Returns true only if a figure changed; a skipped dab and a miss
// both give false.
bool Director::applyEraserDab(const QPointF& point, double pressure)
{
    if (eraserHasLastDab) {
        // The distance is measured from the last applied dab, and the squares are summed over the
        // skipped samples. After a dab at (0, 0), samples at (2, 0) and (3, 0) add 4 and 9, giving
        // 13, and are skipped; one at (4, 0) adds 16, giving 29, and is applied.
        const QPointF d = point - eraserLastDabPoint;
        eraserDabDistanceAccumulator += d.x() * d.x() + d.y() * d.y();
        if (eraserDabDistanceAccumulator < kEraserDabSpacingSq)
            return false;
    }
    eraserDabDistanceAccumulator = 0.0;

    const double p = std::clamp(pressure, 0.0, 1.0);
    const double size = std::max(1.0, eraserThickness);
    EraserCircle circle = EraserCircle::fromPoint(point, pressure, size);

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // With size 20 and pressure 0.5 the radius is 5. The floor of 0.5 keeps a dab at zero pressure
    // from having no area.
    const double r = std::max(0.5, p * size * 0.5);
    path.addEllipse(point, r, r);
    // The sweep from the previous dab covers the samples skipped in between. A previous dab at
    // the scene origin sweeps like any other.
    if (eraserHasLastDab) {
        const double q = std::clamp(eraserLastDabPressure, 0.0, 1.0);
        const double rq = std::max(0.5, q * size * 0.5);
        QPainterPath previous;
        previous.addEllipse(eraserLastDabPoint, rq, rq);
        path = path.united(previous);
        QPainterPath line;
        line.moveTo(eraserLastDabPoint);
        line.lineTo(point);
        QPainterPathStroker stroker;
        // The width is the sum of the two radii, the mean of both diameters: size 20 with
        // pressures 1.0 and 0.5 gives 15, between 20 and 10. The round dabs at both ends cover the
        // rest.
        stroker.setWidth(std::max(1.0, (q + p) * size * 0.5));
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        path = path.united(stroker.createStroke(line));
        path.setFillRule(Qt::WindingFill);
    }
    if (path.isEmpty())
        return false;

    // Moved on before the hit test, so a dab that hits nothing still becomes the start of the next
    // sweep.
    eraserLastDabPoint = point;
    eraserHasLastDab = true;
    eraserLastDabPressure = pressure;

    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return false;
    // A stroke that has erased on one key erases nothing on the next it is carried to.
    if (eraserGestureEdited && heldStrokeKey(*this).frame != frame)
        return false;
    const std::set<int> hit = collectFiguresHitByEraser(*frame, circle, path);
    if (hit.empty())
        return false;
    // Must come before eraseHitFigures writes to the frame. If that call changes nothing, the
    // record stays pending with eraserGestureEdited false, and finishEraserGesture discards it
    // unless a later dab edits something.
    if (!eraserGestureEdited)
        Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);

    const bool trim = eraserMode == EraserModeLines || eraserMode == EraserModeStandard;
    const std::set<int> changed = eraseHitFigures(*frame, path, hit, trim, circle, eraserMode);
    if (changed.empty())
        return false;
    eraserGestureEdited = true;

    Utilities& u = Utilities::instance();
    for (int id : changed) {
        // Noted before the lookup, so that a figure erased completely still gets its caches
        // dropped at the end of the gesture.
        eraserTouchedFigureIds.insert(id);
        Figure* figure = frame->findFigureMutable(id);
        if (!figure)
            continue;
        invalidateFigureDrawingCaches(*figure, this);
        if (figureHasDrawingStrokes(*figure)) {
            const bool split = splitFigureStrokesInPlace(*figure);
            // Comes after the split, so that the spine and the fill below are built from the final
            // strokes of this dab.
            clearFigureInkRenderCaches(*figure);
            syncDrawingFigureSpineSegment(*figure, &u);
            if (split && viewer)
                viewer->invalidateDrawingStrokeGlCacheForFigure(id);
            if (figure->filled)
                buildFill(*frame, activeLayer, id);
            if (viewer)
                viewer->invalidateFigureFillGlCacheForFigure(id);
        } else {
            // Figures without remaining ink are rebuilt at once. For inked ones buildRenderItems
            // waits until finishEraserGesture.
            buildRenderItems(*frame, activeLayer, id, false);
        }
    }
    if (viewer)
        viewer->repaintCanvas();
    return true;
}

// Flushes the stabiliser, resets the gesture state, then either drops the undo record or rebuilds
// the touched figures and closes it. Does nothing when no gesture is active, so a second call is
// harmless.
void Director::finishEraserGesture(const QPointF& point, double pressure)
{
    if (!eraserGestureActive)
        return;
    // A release at the scene origin flushes like a release anywhere else.
    if (eraserStabilizer.active) {
        // The flush has to precede the test of eraserGestureEdited, since its last dabs may be the
        // first to change anything.
        std::vector<QPointF> points;
        std::vector<double> pressures;
        eraserStabilizer.flush(point, eraserPressure ? pressure : 1.0, points, pressures);
        for (std::size_t i = 0; i < points.size(); ++i)
            applyEraserDab(points[i], i < pressures.size() ? pressures[i] : pressure);
    }
    eraserStabilizer.reset();
    eraserGestureActive = false;
    eraserLastDabPoint = QPointF(0.0, 0.0);
    eraserHasLastDab = false;
    eraserLastDabPressure = 1.0;
    eraserDabDistanceAccumulator = 0.0;

    Undo& undo = Undo::instance();
    // A gesture without edits returns here, which also leaves the selection and the scene's dirty
    // state as they were.
    if (!eraserGestureEdited) {
        if (undo.isPending())
            undo.discardPending();
        eraserTouchedFigureIds.clear();
        return;
    }

    Utilities& u = Utilities::instance();
    // The rebuild uses the key the undo record was opened on, which need not be the one under the
    // playhead now.
    const HeldStrokeKey held = heldStrokeKey(*this);
    if (Frame* frame = held.frame) {
        const int layer = held.layer;
        for (int id : eraserTouchedFigureIds) {
            Figure* figure = frame->findFigureMutable(id);
            // The figure is gone from the frame, so there is nothing to rebuild, but its cached
            // paths and stamps are still stored under its id.
            if (!figure) {
                invalidateDrawingStrokePathCacheForFigure(layer, id);
                invalidateDrawingStampCacheForFigure(layer, id);
                continue;
            }
            const bool hasInk = figureHasDrawingStrokes(*figure);
            if (hasInk && splitFigureStrokesInPlace(*figure)) {
                clearFigureInkRenderCaches(*figure);
                syncDrawingFigureSpineSegment(*figure, &u);
                if (viewer)
                    viewer->invalidateDrawingStrokeGlCacheForFigure(id);
            }
            invalidateDrawingStrokePathCacheForFigure(layer, id);
            invalidateDrawingStampCacheForFigure(layer, id);
            if (hasInk) {
                // The outline is rebuilt only after the caches above were dropped, and is marked
                // valid so it can be used as it stands.
                figure->drawingStrokePath =
                    buildDrawingOutlineFromFigure(*figure, figure->drawingStrokeSmoothing);
                figure->drawingStrokePathValid = true;
            } else {
                clearFigureInkRenderCaches(*figure);
            }
            buildRenderItems(*frame, layer, id, false);
        }
        // Closed after the loop, because the splits above still change the figures and belong to
        // the same step.
        undo.finalizeFrameChangeUndo(*frame);
        // The current frame's thumbnail is refreshed further down in either case, so only a
        // different key needs it here.
        if (layer == activeLayer && held.key != currentFrame)
            updateThumbnail(held.key);
    } else if (undo.isPending()) {
        undo.discardPending();
    }
    // Nothing is selected afterwards, and Delete has nothing to act on: not the timeline keys a
    // click before the gesture may have picked.
    selectedFigures.clear();
    selectedSegments.clear();
    selectedSegment = -1;
    selectedPolyfill = -1;
    lastClicked = 0;
    setSceneDirty();
    updateThumbnail(currentFrame);
    updateProperties();
    updateViews(false);
    if (viewer)
        viewer->repaintCanvas();
    eraserTouchedFigureIds.clear();
    recordMorphEditAfterGesture();
}

// While a frame-change record is pending, this gives the key and layer it was opened on; otherwise
// the current ones. The frame is null when the layer index is out of range or the key no longer
// exists, and callers must check it. The pointer leads into the layer's own frames and is valid
// only while that key stays there.
HeldStrokeKey heldStrokeKey(Director& d)
{
    const Undo& undo = Undo::instance();
    const UndoItem& open = undo.pendingItem();
    if (!undo.isPending() || open.kind != UndoKind::FrameChange)
        return {d.currentKeyframeFrame(), d.currentFrame, d.activeLayer};
    HeldStrokeKey held{nullptr, open.frameIndex, open.layerIndex};
    if (open.layerIndex >= 0 && open.layerIndex < static_cast<int>(d.layers.size())) {
        auto& frames = d.layers[static_cast<std::size_t>(open.layerIndex)].frames;
        // Looked up with find, so asking for a key that is gone does not create an empty one.
        const auto it = frames.find(open.frameIndex);
        if (it != frames.end())
            held.frame = &it->second;
    }
    return held;
}

// Ends the eraser gesture at its last dab with that dab's pressure, as if released there. The
// morph edit is recorded here only for sculpting, because finishEraserGesture records its own.
void endHeldFreehandEditGesture(Director& d)
{
    if (d.eraserGestureActive)
        d.finishEraserGesture(d.eraserLastDabPoint, d.eraserLastDabPressure);
    if (d.sculptActive) {
        d.finishSculptGesture();
        d.recordMorphEditAfterGesture();
    }
}

// Only collects ids and leaves the frame unchanged. Inked figures are decided by
// inkFigureUnderEraser, the rest by the outlines of their segments.
std::set<int> Director::collectFiguresHitByEraser(Frame& frame, EraserCircle& circle,
                                                  QPainterPath& eraserPath)
{
    std::set<int> result;
    if (eraserPath.isEmpty())
        return result;
    QRectF search = eraserPath.controlPointRect();
    if (circle.radius > 0.0)
        search = search.united(QRectF(circle.center.x() - circle.radius,
                                      circle.center.y() - circle.radius, 2.0 * circle.radius,
                                      2.0 * circle.radius));
    // With radius 10 and thickness 20 the search box grows by 10 + 20 + 4 = 34 on each side. It
    // only has to be generous: the precise tests follow.
    const double grow = std::max(0.5, circle.radius) + std::max(1.0, eraserThickness) + 4.0;
    search.adjust(-grow, -grow, grow, grow);

    Utilities& u = Utilities::instance();
    for (const Figure& figure : std::as_const(frame.figures)) {
        if (figureHasDrawingStrokes(figure)) {
            if (inkFigureUnderEraser(figure, circle, eraserPath, search, eraserMode, u))
                result.insert(figure.id);
            continue;
        }
        // Figures without ink are never hit in the fills mode.
        if (!figureIntersectsEraserSearch(figure, search, u) || eraserMode == EraserModeFills)
            continue;
        for (const Segment& segment : figure.segments) {
            if (segment.polyfillMarker)
                continue;
            const QRectF bounds = segmentEraserBounds(&u, figure, segment);
            // A box with area outside the search is skipped, while one without area goes on to the
            // outline test.
            if (bounds.width() > 0.0 && bounds.height() > 0.0 && !bounds.intersects(search))
                continue;
            const QPainterPath outline = segmentEraserHitPath(&u, figure, segment);
            if (!outline.isEmpty() && outline.intersects(eraserPath)) {
                result.insert(figure.id);
                break;
            }
        }
    }
    return result;
}

// Runs a complete gesture from recorded points, hence one undo step at most. The last point is
// used twice: as a sample, and as the release that flushes the stabiliser. Points without a
// pressure count as full pressure.
void Director::eraseWithStroke(const std::vector<QPointF>& points,
                               const std::vector<double>& pressures)
{
    if (points.empty())
        return;
    startEraserGesture();
    for (std::size_t i = 0; i < points.size(); ++i)
        eraseAtEraserPoint(points[i], i < pressures.size() ? pressures[i] : 1.0);
    const std::size_t last = points.size() - 1;
    finishEraserGesture(points[last], last < pressures.size() ? pressures[last] : 1.0);
}
