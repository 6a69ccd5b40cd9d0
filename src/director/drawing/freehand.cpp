// Freehand strokes becoming scene content: the stroke builders, the multi-stroke build session
// (several strokes into one figure or one drawing segment), the drawing picks and stroke replace.
#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "brushes/stroke_wobble.h"
#include "director/drawing/stroke_edit.h"
#include "director/undo/undo.h"
#include "drawing/cubic_curve.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/figure_drawing_strokes.h"
#include "drawing/fill_stroke_pick.h"
#include "drawing/stroke_builders.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/polyfill.h"
#include "textures/brush_textures.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

// These numbers are compared directly with currentTool, so they must stay in step with the tool
// numbering used by the rest of the program.
constexpr int kFreehandDrawTool = 4;
constexpr int kFreehandBucketTool = 11;
constexpr int kFreehandEraserTool = 12;
constexpr int kFreehandBlobTool = 13;
constexpr int kFreehandPencilTool = 16;
constexpr int kFreehandPenTool = 17;

// The tools that may extend an existing drawing by picking it. The pencil is left out because it
// adds segments, not ink, and the eraser because it adds nothing.
bool freehandAddStrokesTool(int tool)
{
    return tool == kFreehandDrawTool || tool == kFreehandBucketTool || tool == kFreehandBlobTool ||
           tool == kFreehandPenTool;
}

// Tiles are drawn along the stroke; every other brush of 100 or more places stamps.
bool freehandIsStampBrush(int brushIndex)
{
    return brushIndex >= 100 && !BrushTextures::isBundledTile(brushIndex) &&
           !BrushTextures::isUserTile(brushIndex) &&
           !BrushTextures::isProjectEmbeddedTile(brushIndex);
}

FillPaintData freehandProfileFillPaint(const ToolSettingsProfile& p)
{
    FillPaintData paint;
    paint.gradient = p.brush.fillGradient;
    paint.mode = p.brush.fillPaintMode;
    paint.texture = p.brush.fillTexture;
    return paint;
}

// A target may hold just a figure id. That is incomplete, so applyStrokeReplace declines it and
// the builders go on to make a figure under that target. A complete target that cannot be applied
// ends the build instead.
bool freehandTargetComplete(const Director::StrokeReplaceTarget& t)
{
    return t.figureId != -1 && t.segmentId != -1 && !t.strokeId.isEmpty();
}

// Adds an ink stroke to a figure of the current key, whose undo step is open, on the segment the
// multi-stroke session or the selection names; rebuilds the figure and closes the step.
void addFreehandInkStroke(Director& d, Frame& frame, Figure& figure, const DrawingStroke& stroke,
                          bool behind)
{
    const int figureId = figure.id;
    // The session's segment takes precedence over the selected one, as in
    // multiStrokeTargetInkSegmentId.
    const int inkSegment = d.multiStrokeSegmentId >= 0 ? d.multiStrokeSegmentId : d.selectedSegment;
    const Segment* segment = figureDrawingSegment(std::as_const(figure), inkSegment);
    const int segmentId = segment ? segment->id : inkSegment;
    // The figure's cached stamp placements are dropped just for a stroke that goes behind the
    // others; one added in front keeps them.
    if (behind)
        d.invalidateStampPlacementCacheForFigure(d.activeLayer, figureId);
    addDrawingStrokeToFigure(figure, stroke, &Utilities::instance(), segmentId, behind, -1);
    clearFigureRenderCaches(figure);
    std::unordered_set<int> visited;
    d.buildRenderItemsRecursive(frame, d.activeLayer, figureId, false, visited);
    // Passing true does not by itself start a session: the call has no effect unless one is
    // running or drawTogether is on.
    d.activateMultiStrokeBuildFigure(figureId, true);
    d.updateProperties();
    d.scheduleThumbnailUpdate(d.currentFrame);
    // Closes the step the caller opened with startUndoChangeFrame. The caller must not finalize it
    // again, and still has to refresh the views and mark the scene.
    Undo::instance().finalizeFrameChangeUndo(frame);
}

} // namespace

namespace {

// The tool's paint on a new stroke: colour, brush and width, and the fill paint when it is filled.
void applyToolStrokePaint(DrawingStroke& stroke, const QColor& colour,
                          const StrokeBrushSettings& brush, bool filled, double thickness,
                          const FillPaintData& fillPaint)
{
    ::setDrawingStrokeColor(stroke, colour);
    ::setDrawingStrokeBrushSettings(stroke, brush);
    ::setDrawingStrokeThickness(stroke, thickness);
    // An unfilled stroke keeps the fill paint it was created with, so the tool's fill settings are
    // not stored on it.
    if (filled) {
        ::setDrawingStrokeFilled(stroke, true);
        ::setDrawingStrokeFillGradient(stroke, fillPaint.gradient);
        ::setDrawingStrokeFillTexture(stroke, fillPaint.texture);
        ::setDrawingStrokeFillPaintMode(stroke, fillPaint.mode);
    }
}

// A drawing stroke from a freehand polyline or from curves fitted to it, with the tool's colour,
// brush, width and (when filled) fill paint.
DrawingStroke toolDrawingStrokeFromPoints(const std::vector<QPointF>& points,
                                          const std::vector<double>& pressures,
                                          const QColor& colour, const StrokeBrushSettings& brush,
                                          bool filled, double thickness,
                                          const FillPaintData& fillPaint, const QString& strokeId)
{
    DrawingStroke stroke = drawingStrokeFromPoints(points, pressures);
    // An empty id keeps whatever the stroke builder set. A given id lets the finished stroke carry
    // the name the caller already chose for it.
    if (!strokeId.isEmpty())
        stroke.id = strokeId;
    applyToolStrokePaint(stroke, colour, brush, filled, thickness, fillPaint);
    return stroke;
}

DrawingStroke toolDrawingStrokeFromCurves(const std::vector<CubicCurve>& curves,
                                          const std::vector<double>& curvePressures,
                                          const QColor& colour, const StrokeBrushSettings& brush,
                                          bool filled, double thickness,
                                          const FillPaintData& fillPaint,
                                          const std::vector<QPointF>& rawPoints,
                                          const std::vector<double>& rawPressures)
{
    DrawingStroke stroke = drawingStrokeFromCurves(curves, curvePressures);
    // The pen's own samples follow pressure more closely than the values at the curve joints, so
    // they take over when they can be paired one to one. With 40 points and 39 pressures they are
    // ignored and the curve pressures stay.
    if (rawPoints.size() >= 2 && rawPoints.size() == rawPressures.size())
        assignDrawingStrokePressuresFromPolyline(stroke, rawPoints, rawPressures);
    applyToolStrokePaint(stroke, colour, brush, filled, thickness, fillPaint);
    return stroke;
}

} // namespace

namespace {

// ---- selection helpers of the session --------------------------------------------------------

void clearSelectionForStrokeBuild(Director& d)
{
    // Leaves the session's own fields alone. Code that ends a session has to reset
    // multiStrokeFigureId itself before or after calling this.
    d.selectedFigures.clear();
    d.selectedSegments.clear();
    d.activeDrawingStrokeIndex = -1;
    d.activeInkSegmentId = -1;
    d.clearStrokeTransform();
    d.activeFigureId = -1;
    d.selectedSegment = -1;
    d.lastClicked = 0;
}

void selectFigureSegmentForStrokes(Director& d, int figureId, int segmentId)
{
    d.selectedFigures = {figureId};
    d.activeFigureId = figureId;
    d.selectedSegment = segmentId;
    // The value 3 goes with a selected segment and 2 with a whole figure; clearing the selection
    // sets 0. beginMultiStrokeBuildFigure uses the same values.
    d.lastClicked = segmentId >= 0 ? 3 : 2;
}

// Looks in three places: the path kept on the figure, then the shared cache keyed by final frame,
// layer and figure id, then a fresh build that fills both. A change to the ink has to invalidate
// both stores, or hit tests go on using the old outline.
QPainterPath getOrBuildDrawingStrokePath(Director& d, int finalFrame, int layer, int figureId,
                                         Figure& figure)
{
    if (figure.drawingStrokePathValid)
        return figure.drawingStrokePath;
    const auto key = std::make_tuple(finalFrame, layer, figureId);
    const auto it = d.strokePathCache.find(key);
    if (it != d.strokePathCache.end()) {
        // A shared hit is copied onto the figure, so the next pick returns at the first test
        // without building a key.
        figure.drawingStrokePath = it->second;
        figure.drawingStrokePathValid = true;
        return it->second;
    }
    const QPainterPath path = buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing);
    figure.drawingStrokePath = path;
    figure.drawingStrokePathValid = true;
    d.insertStrokePathCache(finalFrame, layer, figureId, path);
    return path;
}

// ---- the stroke builders ---------------------------------------------------------------------

void seedBuiltStrokeStampPlacements(Director& d, int figureId, bool isStamp,
                                    const std::vector<QPointF>& points,
                                    const std::vector<double>& pressures, double thickness,
                                    int seedFrame, bool behind)
{
    if (!isStamp)
        return;
    // A width of zero or less would give stamps no size, so 2.0 stands in for it.
    const double width = thickness > 0.0 ? thickness : 2.0;
    d.seedStampPlacementsForNewestDrawingStrokeFromPolyline(points, pressures, width,
                                                            d.liveDrawingStrokePreviewWidthScale(),
                                                            figureId, seedFrame, behind);
    // The viewer's stamp cache for the figure is cleared after seeding, so that the next paint
    // takes up the new placements.
    if (d.viewer && figureId >= 0)
        d.viewer->clearStampGlCacheForFigure(figureId);
}

} // namespace

// Turns a pen polyline into a drawing stroke for the draw tool, or into a chain of segments for
// the others. The replace target is taken first, then the session sets the selection. An empty
// selection then means a replacement or a new figure, and a filled one means the selected figure
// is extended under one undo step.
void Director::buildFromPoints(const std::vector<QPointF>& points,
                               const std::vector<double>& pressures, const QString& strokeId,
                               int reservedFigureId, int seedFrame, bool closed)
{
    if (points.size() < 2)
        return;
    // Drops a near-click made of two points: (0,0) to (6,7) is about 9.2 long and is ignored,
    // while (0,0) to (6,8) is exactly 10 and is kept. Longer lists are not measured, however small
    // the shape.
    if (points.size() == 2) {
        const QPointF d = points[1] - points[0];
        if (std::hypot(d.x(), d.y()) < 10.0)
            return;
    }
    // Pressures are used as a full set or not at all. One missing value would shift the rest
    // against their points.
    const bool pressuresMatch = pressures.size() == points.size();
    const ToolSettingsGroup group = settingsGroupForTool(currentTool);
    const ToolSettingsProfile& p = profile(group);
    const bool isDraw = currentTool == kFreehandDrawTool;
    const bool isStamp = isDraw && freehandIsStampBrush(p.ink.brush.index);
    const std::vector<double> strokePressures = pressuresMatch ? pressures : std::vector<double>();

    // Taken and cleared before the later exits, so a target serves one build even when that build
    // is refused. The too-short gestures above return earlier and leave it set.
    const StrokeReplaceTarget target = strokeReplaceTarget;
    strokeReplaceTarget = StrokeReplaceTarget();
    const int targetFigure = target.figureId;

    int pencilFigure = -1;
    int pencilSegment = -1;
    // beginMultiStrokeBuildFigure may clear or change the selection, so the pencil's figure and
    // segment are saved here and put back after it. That lets a pencil line continue the selected
    // figure without a session. A replace target overrides this.
    if (currentTool == kFreehandPencilTool && selectedFigures.size() == 1) {
        pencilFigure = selectedFigures.front();
        pencilSegment = selectedSegment;
    }
    beginMultiStrokeBuildFigure(targetFigure);
    if (pencilFigure != -1 && targetFigure == -1) {
        selectedFigures = {pencilFigure};
        selectedSegment = pencilSegment;
        activeFigureId = pencilFigure;
    }
    Utilities& u = Utilities::instance();
    const double smoothing = std::clamp(p.ink.strokeSmoothing, 0.0, 100.0);
    const int seedFigure = reservedFigureId != -1 ? reservedFigureId : -1;

    if (selectedFigures.empty()) {
        Figure figure;
        // The id comes from the replace target, then from a reservation, then from the counter. A
        // reserved id is registered as used, since it did not come from getNextFigureId at this
        // point.
        if (targetFigure != -1) {
            figure.id = targetFigure;
        } else if (reservedFigureId != -1) {
            figure.id = reservedFigureId;
            u.setUsedFigureId(reservedFigureId);
        } else {
            figure.id = u.getNextFigureId();
        }
        // A segment chain hangs from the figure's location, so that has to be the first pen point.
        // Ink is built from the points as given and needs no such shift.
        if (!isDraw)
            figure.location = points.front();
        figure.thickness = p.brush.thickness;
        applyToolStrokeColorToFigure(figure, group);
        if (!isDraw && p.brush.filled)
            applyToolFillColorToFigure(figure, group, false);
        figure.drawingStrokeSmoothing = smoothing;
        figure.figureBrush = p.ink.brush;

        if (isDraw) {
            DrawingStroke stroke = toolDrawingStrokeFromPoints(
                points, strokePressures, p.brush.color, p.ink.brush, p.brush.filled,
                p.brush.thickness, freehandProfileFillPaint(p), strokeId);
            if (closed)
                ::setDrawingStrokeClosed(stroke, true);
            applyToolColorLinksToDrawingStroke(stroke, group, false);
            // On success the stroke went into the existing figure and the one prepared above is
            // simply dropped.
            if (applyStrokeReplace(target, {stroke})) {
                seedBuiltStrokeStampPlacements(*this, targetFigure, isStamp, points,
                                               strokePressures, p.brush.thickness, seedFrame,
                                               p.ink.behind);
                return;
            }
            // The target named a stroke but the replacement failed. Stopping here keeps the
            // gesture from turning into an unwanted extra figure.
            if (freehandTargetComplete(target))
                return;
            // Tested after the replacement, because swapping one stroke for one is allowed during
            // a morph session while adding a new stroke is not.
            if (morphSessionActive) {
                warnMorphTopologyAction();
                return;
            }
            addDrawingStrokeToFigure(figure, stroke, &u, -1, false, -1);
        } else {
            if (morphSessionActive) {
                warnMorphTopologyAction();
                return;
            }
            QPointF previous = points.front();
            int parent = -1;
            for (std::size_t i = 1; i < points.size(); ++i) {
                Segment segment;
                // Segment locations are offsets from the parent's tip. Points (10,10) and (14,13)
                // put the figure at (10,10) and its first segment at (4,3), and the next point is
                // measured from (14,13).
                segment.setLocation(points[i] - previous);
                segment.setStatic(p.ink.isStatic);
                if (p.brush.thickness == 0.0) {
                    segment.thickness = 0.0;
                } else if (pressuresMatch) {
                    // Thickness on a segment is a factor on the figure's thickness, already set to
                    // the brush width, so the mean pressure alone is stored: 0.4 and 0.6 give 0.5.
                    // A mean that is not finite leaves the segment's default.
                    const double mean = (pressures[i - 1] + pressures[i]) / 2.0;
                    if (std::isfinite(mean))
                        segment.thickness = mean;
                }
                segment.setLengthAndAngle();
                segment.parent = parent;
                // The next id is worked out from the figure, so each segment has to be added
                // before the id of the following one is requested.
                segment.id = u.getNextSegmentId(figure);
                figure.addSegment(segment);
                previous = points[i];
                parent = segment.id;
            }
        }
        // An id that came from a target or a reservation is kept, as others may already refer to
        // it. The code below uses the id addFigure returns rather than figure.id.
        const bool keepId = !(targetFigure == -1 && reservedFigureId == -1);
        const int newId =
            addFigure(figure, keepId, -1, true, p.ink.behind, targetFigure != -1, isStamp, -1);
        activateMultiStrokeBuildFigure(newId, isDraw);
        seedBuiltStrokeStampPlacements(*this, seedFigure != -1 ? seedFigure : newId, isStamp,
                                       points, strokePressures, p.brush.thickness, seedFrame,
                                       p.ink.behind);
        // The stamps are seeded after the figure is added, so the views are refreshed here to pick
        // them up.
        if (isStamp)
            updateViews(false);
        return;
    }

    // From here on an existing figure gains strokes or segments. A running morph session refuses
    // that, and this is checked before an undo step is opened.
    if (morphSessionActive) {
        warnMorphTopologyAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    Figure* figure = frame->findFigureMutable(selectedFigures.front());
    if (!figure)
        return;
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    // Fetched again once the undo step is open instead of carrying the earlier pointer across that
    // call.
    figure = frame->findFigureMutable(selectedFigures.front());
    // Smoothing belongs to the figure, not to the stroke, so adding a stroke with another setting
    // also reshapes the strokes already there.
    figure->drawingStrokeSmoothing = smoothing;
    const int figureId = figure->id;

    if (isDraw) {
        DrawingStroke stroke = toolDrawingStrokeFromPoints(
            points, strokePressures, p.brush.color, p.ink.brush, p.brush.filled, p.brush.thickness,
            freehandProfileFillPaint(p), strokeId);
        if (closed)
            ::setDrawingStrokeClosed(stroke, true);
        applyToolColorLinksToDrawingStroke(stroke, group, false);
        addFreehandInkStroke(*this, *frame, *figure, stroke, p.ink.behind);
        updateViews(false);
        setSceneDirty();
        // Seeded once the scene is marked: the mark empties the placement caches, which would
        // throw the seeded stamps away and have the next paint lay every stroke out again.
        seedBuiltStrokeStampPlacements(*this, seedFigure != -1 ? seedFigure : figureId, isStamp,
                                       points, strokePressures, p.brush.thickness, seedFrame,
                                       p.ink.behind);
        return;
    }

    // Pencil: a chain of segments hung from the selected segment's tip, or the figure's location.
    QPointF previous = points.front();
    int parent = -1;
    if (selectedSegment >= 0) {
        const int at = figure->getSegmentPosition(selectedSegment);
        if (at >= 0) {
            // The first new segment runs from this tip to points[1], so the pen's starting point
            // is replaced by the joint and the chain stays connected. If the selected segment is
            // not found, the pen's start is used and the chain gets no parent.
            previous = u.getOffset(
                *figure, std::as_const(figure->segments)[static_cast<std::size_t>(at)], false);
            parent = selectedSegment;
        }
    } else {
        previous = figure->location;
    }
    // The joint the chain hangs from comes first, so a fill made below closes back to it. It is -1
    // when the chain starts at the figure's location.
    std::vector<int> ids{parent};
    // A segment gets its own colour when the brush differs from the figure's colour. A linked tool
    // colour counts too, even if it looks the same now, since the link itself has to be stored.
    const bool useOwnColour =
        p.brush.color != figure->getColor() || toolStrokeColorLink(group).linked;
    // Segment locations are in the figure's own units: a scaled figure's new joints still fall
    // under the pen.
    const double scale = figure->scale == 0.0 ? 1.0 : figure->scale;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Segment segment;
        segment.setLocation((points[i] - previous) / scale);
        segment.setStatic(p.ink.isStatic);
        segment.setLengthAndAngle();
        applyToolStrokeColorToSegment(segment, *figure, group, useOwnColour);
        if (p.brush.thickness == 0.0) {
            segment.thickness = 0.0;
        } else {
            // Brush width times mean pressure, divided by the figure's thickness to give a factor.
            // Brush 6 with pressures 0.4 and 0.6 on a figure of thickness 3 gives 6 * 0.5 / 3 = 1.
            // A figure thickness of zero divides by 1.
            double factor = p.brush.thickness;
            if (pressuresMatch)
                factor *= (pressures[i - 1] + pressures[i]) / 2.0;
            factor /= figure->thickness == 0.0 ? 1.0 : figure->thickness;
            if (std::isfinite(factor))
                segment.thickness = factor;
        }
        segment.parent = parent;
        segment.id = u.getNextSegmentId(*figure);
        ids.push_back(segment.id);
        figure->addSegment(segment);
        previous = points[i];
        parent = segment.id;
    }
    // The fill spans the whole new chain plus its starting joint, so it is made after the loop,
    // when all the segment ids are known.
    if (p.brush.filled) {
        Polyfill polyfill;
        polyfill.id = u.getNextPolyfillId(*figure);
        for (int id : ids)
            polyfill.addSegmentId(id);
        applyToolFillColorToPolyfill(polyfill, group);
        figure->polyfills.push_back(polyfill);
        // Drawn on top of the new chain, where its marker sits; without one it is never drawn.
        figure->insertPolyfillMarker(polyfill.id, static_cast<int>(figure->segments.size()));
    }
    std::unordered_set<int> visited;
    buildRenderItemsRecursive(*frame, activeLayer, figureId, false, visited);
    updateProperties();
    updateThumbnail(currentFrame);
    undo.finalizeFrameChangeUndo(*frame);
    updateViews(false);
    setSceneDirty();
}

// The counterpart of buildFromPoints for curves fitted to the pen line. It makes ink whatever the
// tool and follows the same order: take the target, let the session set the selection, then
// replace, create or extend. The raw points supply pressures and stamp positions, not the shape.
void Director::buildFromBezierCurves(const std::vector<CubicCurve>& curves,
                                     const std::vector<double>& curvePressures,
                                     const std::vector<QPointF>& rawPoints,
                                     const std::vector<double>& rawPressures, bool closed)
{
    if (curves.empty())
        return;
    const ToolSettingsGroup group = settingsGroupForTool(currentTool);
    const ToolSettingsProfile& p = profile(group);
    const bool isStamp = freehandIsStampBrush(p.ink.brush.index);
    // Fewer than two pressures cannot describe a change along the line, so they are dropped.
    const std::vector<double> pressures =
        curvePressures.size() >= 2 ? curvePressures : std::vector<double>();

    const StrokeReplaceTarget target = strokeReplaceTarget;
    strokeReplaceTarget = StrokeReplaceTarget();
    const int targetFigure = target.figureId;
    beginMultiStrokeBuildFigure(targetFigure);
    Utilities& u = Utilities::instance();
    const double smoothing = std::clamp(p.ink.strokeSmoothing, 0.0, 100.0);

    // Shared by the new-figure and the extend paths so that both give the stroke the same paint,
    // closing and colour links. It runs just where a stroke is needed, after the checks that can
    // end the extend path early.
    const auto makeStroke = [&] {
        DrawingStroke stroke = toolDrawingStrokeFromCurves(
            curves, pressures, p.brush.color, p.ink.brush, p.brush.filled, p.brush.thickness,
            freehandProfileFillPaint(p), rawPoints, rawPressures);
        if (closed)
            ::setDrawingStrokeClosed(stroke, true);
        applyToolColorLinksToDrawingStroke(stroke, group, false);
        return stroke;
    };

    if (selectedFigures.empty()) {
        Figure figure;
        figure.id = targetFigure != -1 ? targetFigure : u.getNextFigureId();
        figure.thickness = p.brush.thickness;
        applyToolStrokeColorToFigure(figure, group);
        figure.drawingStrokeSmoothing = smoothing;
        figure.figureBrush = p.ink.brush;
        const DrawingStroke stroke = makeStroke();
        if (applyStrokeReplace(target, {stroke})) {
            if (isStamp) {
                std::vector<QPointF> seedPoints = rawPoints;
                std::vector<double> seedPressures = rawPressures;
                // Without a usable raw line the stamps are laid through the curve ends: the first
                // start point and then the end of each curve, so three curves give four points.
                // The curve pressures go with them.
                if (rawPoints.size() < 2) {
                    seedPoints = {curves.front().p0};
                    for (const CubicCurve& c : curves)
                        seedPoints.push_back(c.p3);
                    seedPressures = curvePressures;
                }
                seedBuiltStrokeStampPlacements(*this, targetFigure, true, seedPoints, seedPressures,
                                               p.brush.thickness, -1, p.ink.behind);
            }
            return;
        }
        if (freehandTargetComplete(target))
            return;
        // As in buildFromPoints, this follows the replacement so that a one-for-one swap is still
        // possible during a morph session.
        if (morphSessionActive) {
            warnMorphTopologyAction();
            return;
        }
        addDrawingStrokeToFigure(figure, stroke, &u, -1, false, -1);
        const int newId =
            addFigure(figure, false, -1, true, p.ink.behind, targetFigure != -1, false, -1);
        activateMultiStrokeBuildFigure(newId, true);
        return;
    }

    if (morphSessionActive) {
        warnMorphTopologyAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    // Looked up before the undo step is opened, so a figure missing from this key leaves no
    // pending step behind.
    if (!frame || !frame->findFigure(selectedFigures.front()))
        return;
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    Figure* figure = frame->findFigureMutable(selectedFigures.front());
    figure->drawingStrokeSmoothing = smoothing;
    // This call also finalizes the undo step opened above, which leaves just the views and the
    // scene mark to do here.
    addFreehandInkStroke(*this, *frame, *figure, makeStroke(), p.ink.behind);
    updateViews(false);
    setSceneDirty();
}

// ---- the multi-stroke build session -----------------------------------------------------------

void Director::beginMultiStrokeBuildFigure(int figureId)
{
    // Sets the selection that the builders then read. A named figure ends the session and clears
    // the selection, since the build is aimed at that figure by id. With no session the selection
    // is cleared too, so a new figure follows. A live session selects its figure again, so strokes
    // keep joining it.
    if (figureId != -1) {
        multiStrokeFigureId = -1;
        clearSelectionForStrokeBuild(*this);
        return;
    }
    if (multiStrokeFigureId == -1) {
        clearSelectionForStrokeBuild(*this);
        return;
    }
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(multiStrokeFigureId) : nullptr;
    // A named segment is selected even when it has no ink yet, which lets a session put the first
    // strokes on an empty segment.
    if (figure && multiStrokeSegmentId >= 0) {
        const int id = multiStrokeFigureId;
        selectedFigures = {id};
        activeFigureId = id;
        selectedSegment = multiStrokeSegmentId;
        lastClicked = 3;
        return;
    }
    // With no segment named, the figure must already hold ink to be continued.
    if (figure && figureHasDrawingStrokes(*figure)) {
        const int id = multiStrokeFigureId;
        selectedFigures = {id};
        activeFigureId = id;
        selectedSegment = -1;
        lastClicked = 2;
        return;
    }
    // The session's figure is not usable on this key, so the session is forgotten. drawTogether is
    // left as it is, and the next stroke can then start a new session.
    multiStrokeFigureId = -1;
    multiStrokeSegmentId = -1;
    clearSelectionForStrokeBuild(*this);
}

// Remembers the figure that just received a stroke, provided a session runs or drawTogether is on;
// otherwise each stroke stays on its own. The listeners are told on each call that passes this
// test, even if the figure is the same.
void Director::activateMultiStrokeBuildFigure(int figureId, bool activate)
{
    if (!activate || (!drawTogether && multiStrokeFigureId == -1))
        return;
    multiStrokeFigureId = figureId;
    // The segment is fixed by the first stroke and kept for later ones, so a session does not
    // wander between the figure's segments.
    if (multiStrokeSegmentId < 0) {
        if (const Frame* frame = currentKeyframeFrame())
            if (const Figure* figure = frame->findFigure(figureId))
                if (const Segment* segment = figureDrawingSegment(*figure, -1))
                    multiStrokeSegmentId = segment->id;
    }
    emit multiStrokeBuildSessionChanged();
}

// drawTogether counts as running before its first stroke has made a figure, so it can also be
// ended at that stage.
bool Director::multiStrokeSessionRunning() const
{
    return multiStrokeFigureId != -1 || drawTogether;
}

// Leaves drawTogether off as well, so the next stroke stands alone. The return value tells callers
// whether there was a session to end, and nothing is refreshed when there was none. The signal
// goes out after the state has been cleared.
bool Director::endMultiStrokeFigureBuild()
{
    if (!multiStrokeSessionRunning())
        return false;
    multiStrokeFigureId = -1;
    multiStrokeSegmentId = -1;
    drawTogether = false;
    clearSelectionForStrokeBuild(*this);
    updateProperties();
    updateViews(false);
    emit multiStrokeBuildSessionChanged();
    return true;
}

// Drops a pending replace target and a running session in one go. A target with any one part set
// counts, including a figure-only one. Returns false when neither existed, so the caller can use
// the gesture for something else.
bool Director::cancelDrawingInkGesture()
{
    bool acted = false;
    if (strokeReplaceTarget.figureId != -1 || strokeReplaceTarget.segmentId != -1 ||
        !strokeReplaceTarget.strokeId.isEmpty()) {
        strokeReplaceTarget = StrokeReplaceTarget();
        acted = true;
    }
    if (multiStrokeSessionRunning()) {
        endMultiStrokeFigureBuild();
        acted = true;
    }
    return acted;
}

int Director::multiStrokeTargetInkSegmentId() const
{
    return multiStrokeSegmentId >= 0 ? multiStrokeSegmentId : selectedSegment;
}

// Gives the factor between the tool's width and the width the stroke will have on the session's
// figure, so the live preview and the seeded stamps match the result. It is 1 for other tools and
// outside a session.
double Director::liveDrawingStrokePreviewWidthScale() const
{
    if (currentTool != kFreehandDrawTool && currentTool != kFreehandEraserTool &&
        currentTool != kFreehandBlobTool)
        return 1.0;
    if (multiStrokeFigureId == -1)
        return 1.0;
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(multiStrokeFigureId) : nullptr;
    if (!figure)
        return 1.0;
    Utilities& u = Utilities::instance();
    const Segment* segment = figureDrawingSegment(*figure, multiStrokeTargetInkSegmentId());
    // With no ink segment to ask, the figure's scale is the best measure. Negative scales are cut
    // to 0 here and below.
    if (!segment)
        return std::max(figure->scale, 0.0);
    double scale = figure->scale;
    // Local ink is scaled by its placement rather than by the figure directly, and a rubber-warped
    // segment has no single scale to use. With figure scale 2, an active placement scale of 3 and
    // a segment factor of 0.5, the result is 0.5 * 3 = 1.5.
    if (segmentUsesLocalInk(*segment) && !u.drawingSegmentHasRubberWarp(*figure, *segment)) {
        const DrawingInkPlacement placement = computeDrawingInkPlacement(*figure, *segment, &u);
        if (placement.active)
            scale = placement.uniformScale;
    }
    return drawingInkSegmentThicknessFactor(*segment) * std::max(scale, 0.0);
}

// Applies to one selected segment the ink and warp rules that beginAddStrokesAtPoint applies to a
// click, but changes nothing and shows no message. It is false once a session has a figure,
// because strokes are already being added.
bool Director::canOfferAddStrokesToSelectedSegment() const
{
    if (!freehandAddStrokesTool(currentTool) || multiStrokeFigureId != -1)
        return false;
    if (selectedFigures.size() != 1 || selectedSegment < 0)
        return false;
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(selectedFigures.front()) : nullptr;
    if (!figure)
        return false;
    const int at = figure->getSegmentPosition(selectedSegment);
    if (at < 0)
        return false;
    const Segment& segment = figure->segments[static_cast<std::size_t>(at)];
    if (!segmentAcceptsCombinedDrawingInk(segment))
        return false;
    // An empty segment has no ink that could be warped, so the warp test matters just when strokes
    // exist.
    return segment.drawingStrokes.empty() ||
           !Utilities::instance().drawingSegmentHasRubberWarp(*figure, segment);
}

namespace {

// Callers must already have checked that the segment accepts combined ink. It is selected and
// prepared before any stroke arrives, so the builders find it through beginMultiStrokeBuildFigure.
void startAddingStrokesToSegment(Director& d, int figureId, int segmentId)
{
    Frame* frame = d.currentKeyframeFrame();
    Figure* figure = frame ? frame->findFigureMutable(figureId) : nullptr;
    if (!figure)
        return;
    d.multiStrokeSegmentId = segmentId;
    selectFigureSegmentForStrokes(d, figureId, segmentId);
    const int at = figure->getSegmentPosition(segmentId);
    if (at >= 0) {
        Segment& segment = figure->segments[static_cast<std::size_t>(at)];
        prepareSegmentForCombinedDrawingInk(*figure, segment, &Utilities::instance());
    }
    d.multiStrokeFigureId = figureId;
    // Sent after both session ids are set, so listeners see the figure and the segment together.
    emit d.multiStrokeBuildSessionChanged();
    d.updateProperties();
    d.updateViews(false);
}

} // namespace

void Director::resumeDrawingStrokesOnSelectedSegment()
{
    // The offer may be out of date by the time it is taken, so its conditions are tested again.
    if (!canOfferAddStrokesToSelectedSegment())
        return;
    startAddingStrokesToSegment(*this, selectedFigures.front(), selectedSegment);
}

// Takes the click when Alt is held alone. It returns true even if no session could be started, so
// that a missed pick does not draw a stroke by accident.
bool Director::tryConsumeAddStrokesPick(const QPointF& point, bool alt, bool control, bool shift)
{
    if (!alt || control || shift || !freehandAddStrokesTool(currentTool))
        return false;
    beginAddStrokesAtPoint(point);
    return true;
}

// Picks by ink outline first and by fill second, then starts a session on the segment found. A
// click on nothing, or on the segment the session already uses, ends the session. True means that
// a session was started or ended.
bool Director::beginAddStrokesAtPoint(const QPointF& point)
{
    if (!freehandAddStrokesTool(currentTool) || !currentKeyframeFrame())
        return false;
    int figureId = findDrawingFigureAtPoint(point);
    int segmentId = -1;
    const Frame* frame = currentKeyframeFrame();
    if (figureId == -1) {
        DrawingStrokeFillPick pick;
        figureId = findDrawingFigureFillAtPoint(point, &pick);
        segmentId = figureId != -1 && !pick.isEmpty() ? pick.segmentId : -1;
    } else if (const Figure* figure = frame->findFigure(figureId)) {
        const DrawingStrokePick pick = findNearestDrawingStrokePick(*figure, point);
        if (pick.isValid()) {
            // When no single stroke is near enough, the figure's drawing segment is used. A figure
            // without one counts as a miss.
            segmentId = pick.segmentId;
        } else if (const Segment* segment = figureDrawingSegment(*figure, -1)) {
            segmentId = segment->id;
        } else {
            figureId = -1;
        }
    }
    if (figureId == -1 || segmentId == -1) {
        if (multiStrokeSessionRunning())
            return endMultiStrokeFigureBuild();
        return false;
    }
    const Figure* figure = frame->findFigure(figureId);
    const int at = figure ? figure->getSegmentPosition(segmentId) : -1;
    if (at < 0)
        return false;
    const Segment& segment = figure->segments[static_cast<std::size_t>(at)];
    if (!segmentAcceptsCombinedDrawingInk(segment))
        return false;
    if (!segment.drawingStrokes.empty() &&
        Utilities::instance().drawingSegmentHasRubberWarp(*figure, segment)) {
        emit transientStatusMessage(tr("Can't add strokes to a rubber drawing."), 4000);
        return false;
    }
    // Comes before the lock and morph tests, so a session can still be switched off when adding
    // strokes would be refused.
    if (multiStrokeFigureId == figureId && multiStrokeSegmentId == segmentId)
        return endMultiStrokeFigureBuild();
    if (refuseLockedCharacterClipEdit())
        return false;
    if (morphSessionActive) {
        warnMorphTopologyAction();
        return false;
    }
    // A pending replacement would turn the next stroke into a swap, so it is dropped before
    // strokes are to be added.
    clearStrokeReplaceTarget(*this);
    startAddingStrokesToSegment(*this, figureId, segmentId);
    return true;
}

// The most specific choice wins: the stroke being edited, then the ink segment from the last
// click, then the selected segment.
int Director::activeDrawingInkSegmentId() const
{
    if (drawingStrokeEditTarget.isValid())
        return drawingStrokeEditTarget.segmentId;
    if (activeInkSegmentId >= 0)
        return activeInkSegmentId;
    return selectedSegment;
}

// Works out which stroke and segment a click makes active, for tools 0, 1 and 9. Both fields are
// reset first, so a click with another tool or on a figure without ink leaves nothing active.
void Director::updateActiveDrawingStrokeFromClick(const Figure* figure, const QPointF& point,
                                                  int strokeIndex, int segmentId)
{
    activeDrawingStrokeIndex = -1;
    activeInkSegmentId = -1;
    if (!figure || (currentTool != 0 && currentTool != 1 && currentTool != 9) ||
        !figureHasDrawingStrokes(*figure))
        return;
    // For tools 0 and 9 an already selected segment is taken as a whole: its ink becomes active
    // and no single stroke is chosen.
    const bool moveLike = currentTool == 0 || currentTool == 9;
    if (moveLike && selectedSegment >= 0) {
        activeInkSegmentId = selectedSegment;
        return;
    }
    // A figure with one segment is left selected as a figure, since picking out its sole segment
    // would narrow the selection for no gain.
    const bool selectAlso = moveLike && figure->segments.size() > 1;
    int segment = -1;
    // A caller that knows both the stroke and the segment is believed. Otherwise the nearest
    // stroke is picked, and the caller's bare index is the last resort.
    if (strokeIndex >= 0 && segmentId >= 0) {
        activeDrawingStrokeIndex = strokeIndex;
        segment = segmentId;
    } else {
        const DrawingStrokePick pick = findNearestDrawingStrokePick(*figure, point);
        if (pick.isValid()) {
            activeDrawingStrokeIndex = pick.strokeIndex;
            segment = pick.segmentId;
        } else {
            if (strokeIndex < 0)
                return;
            activeDrawingStrokeIndex = strokeIndex;
            // A bare stroke index does not say which segment it belongs to, so the first one long
            // enough is taken. Index 2 passes over a segment with 2 strokes and stops at one with
            // 3. Polyfill markers are skipped.
            for (const Segment& s : figure->segments) {
                if (!s.polyfillMarker && static_cast<int>(s.drawingStrokes.size()) > strokeIndex) {
                    segment = s.id;
                    break;
                }
            }
            if (segment < 0)
                return;
        }
    }
    activeInkSegmentId = segment;
    if (selectAlso)
        selectedSegment = segment;
}

// Copies the strokes as they stand on the current key, looked up by the figure's id rather than
// read from the argument. The old snapshot is cleared first, so an invalid target or a missing
// segment leaves an empty list.
void Director::snapshotDrawingEditStrokes(const Figure& figure,
                                          const DrawingStrokeEditTarget& target)
{
    drawingEditStrokeSnapshots.clear();
    if (!target.isValid())
        return;
    const Frame* frame = currentKeyframeFrame();
    const Figure* current = frame ? frame->findFigure(figure.id) : nullptr;
    if (!current)
        return;
    if (const Segment* segment = figureDrawingSegment(*current, target.segmentId))
        drawingEditStrokeSnapshots = segment->drawingStrokes.toStdVector();
}

// ---- drawing picks and stroke replace -----------------------------------------------------------

int Director::findDrawingFigureAtPoint(const QPointF& point)
{
    // Goes from the last figure to the first, so the one listed last wins. Returns -1 when nothing
    // is hit. Outlines are cached on the way, which is why this pick is not const.
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return -1;
    const int finalFrame = getFinalFrameNumber(currentFrame, activeLayer);
    for (std::size_t i = frame->figures.size(); i-- > 0;) {
        if (!figureHasDrawingStrokes(std::as_const(frame->figures)[i]))
            continue;
        // A writable reference is needed to store the cached path, and it is taken just for
        // figures that passed the const ink test above.
        Figure& figure = frame->figures[i];
        const QPainterPath path =
            getOrBuildDrawingStrokePath(*this, finalFrame, activeLayer, figure.id, figure);
        if (path.contains(point))
            return figure.id;
        QPainterPathStroker stroker;
        // A width of 8 accepts clicks up to 4 units to either side of the outline, so thin lines
        // can be hit without landing exactly on them.
        stroker.setWidth(8.0);
        if (stroker.createStroke(path).contains(point))
            return figure.id;
    }
    return -1;
}

// The fallback when no ink outline was hit. It tests the fill as shown at this frame, wobble
// included. The optional pick is written on a hit and left untouched on a miss.
int Director::findDrawingFigureFillAtPoint(const QPointF& point, DrawingStrokeFillPick* pick)
{
    const Frame* frame = currentKeyframeFrame();
    if (!frame)
        return -1;
    const int finalFrame = getFinalFrameNumber(currentFrame, activeLayer);
    for (std::size_t i = frame->figures.size(); i-- > 0;) {
        const Figure& figure = frame->figures[i];
        if (!figureHasDrawingStrokes(figure))
            continue;
        const std::optional<StrokeWobbleParams> wobble = shownInkWobble(*this, figure, finalFrame);
        const DrawingStrokeFillPick hit = findTopmostDrawingFillStrokePick(
            figure, point, wobble ? &*wobble : nullptr, &Utilities::instance());
        if (!hit.isEmpty()) {
            if (pick)
                *pick = hit;
            return figure.id;
        }
    }
    return -1;
}

// Marks the clicked stroke as the one the next build replaces. It resolves the click to ids rather
// than an index, so the mark still finds its stroke if the list is reordered before the build.
void Director::toggleStrokeReplaceTargetAtPoint(const QPointF& point)
{
    StrokeReplaceTarget candidate;
    int figureId = findDrawingFigureAtPoint(point);
    const Frame* frame = currentKeyframeFrame();
    if (figureId == -1) {
        DrawingStrokeFillPick pick;
        figureId = findDrawingFigureFillAtPoint(point, &pick);
        const Figure* figure = figureId != -1 && frame ? frame->findFigure(figureId) : nullptr;
        if (figure && !pick.isEmpty()) {
            const int at = figure->getSegmentPosition(pick.segmentId);
            if (at >= 0) {
                const Segment& segment = figure->segments[static_cast<std::size_t>(at)];
                // Both picks return an index, so it is checked against the list before the id is
                // read. If it does not fit, the candidate keeps its figure and no stroke.
                if (pick.strokeIndex < static_cast<int>(segment.drawingStrokes.size())) {
                    candidate.segmentId = pick.segmentId;
                    candidate.strokeId =
                        segment.drawingStrokes[static_cast<std::size_t>(pick.strokeIndex)].id;
                }
            }
        }
    } else if (const Figure* figure = frame ? frame->findFigure(figureId) : nullptr) {
        const DrawingStrokePick pick = findNearestDrawingStrokePick(*figure, point);
        const int at = pick.isValid() ? figure->getSegmentPosition(pick.segmentId) : -1;
        if (at >= 0) {
            const Segment& segment = figure->segments[static_cast<std::size_t>(at)];
            if (pick.strokeIndex < static_cast<int>(segment.drawingStrokes.size())) {
                candidate.segmentId = pick.segmentId;
                candidate.strokeId =
                    segment.drawingStrokes[static_cast<std::size_t>(pick.strokeIndex)].id;
            }
        }
    }
    candidate.figureId = figureId;
    // A miss clears the mark, and so does a second click on the same stroke. Two clicks that find
    // the same figure but no stroke also match, because both stroke ids are empty.
    if (figureId == -1 || (figureId == strokeReplaceTarget.figureId &&
                           candidate.strokeId == strokeReplaceTarget.strokeId))
        strokeReplaceTarget = StrokeReplaceTarget();
    else
        strokeReplaceTarget = candidate;
}

// Puts the new strokes in the place of the named one on the current key. The checks that can fail
// come before the undo step is opened, so false means that no stroke was replaced and no step of
// this method is pending.
bool Director::applyStrokeReplace(const StrokeReplaceTarget& target,
                                  const std::vector<DrawingStroke>& strokes)
{
    if (!freehandTargetComplete(target) || strokes.empty())
        return false;
    // Remembers whether a session was running before the next call may open one. If the
    // replacement is then refused, a session opened just for it is cancelled, while the user's own
    // is left running.
    const bool sessionBefore = morphSessionActive;
    ensureMorphSessionForReshape();
    // Several shapes in place of one add strokes the morph's rest drawing does not have: refused
    // while a morph slider is off rest, like any added stroke.
    if (morphSessionActive && strokes.size() > 1) {
        if (!sessionBefore)
            cancelMorphShapeEdit();
        warnMorphTopologyAction();
        return false;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return false;
    const Figure* constFigure = frame->findFigure(target.figureId);
    if (!constFigure)
        return false;
    const int at = constFigure->getSegmentPosition(target.segmentId);
    if (at < 0)
        return false;
    const Segment& constSegment = constFigure->segments[static_cast<std::size_t>(at)];
    if (constSegment.drawingStrokes.empty())
        return false;
    // The target holds an id, so the position is looked up now. It is not found if the stroke has
    // been deleted since it was marked.
    int index = -1;
    for (std::size_t i = 0; i < constSegment.drawingStrokes.size(); ++i) {
        if (constSegment.drawingStrokes[i].id == target.strokeId) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0)
        return false;
    Utilities& u = Utilities::instance();
    std::vector<DrawingStroke> replacement = strokes;
    const bool localInk = segmentUsesLocalInk(constSegment);
    // New strokes arrive in scene coordinates, but a local-ink segment stores its strokes in its
    // own. Without the conversion they would be placed a second time when drawn. An inactive
    // placement offers no way to convert, so the replacement is refused.
    if (localInk) {
        const DrawingInkPlacement placement =
            computeDrawingInkPlacement(*constFigure, constSegment, &u);
        if (!placement.active)
            return false;
        for (DrawingStroke& stroke : replacement)
            stroke = drawingInkStrokeWorldToLocal(placement, stroke, &constSegment);
    }
    Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    Figure& figure = *frame->findFigureMutable(target.figureId);
    Segment& segment = figure.segments[static_cast<std::size_t>(at)];
    std::vector<DrawingStroke> list = segment.drawingStrokes.toStdVector();
    // A single replacement takes over the old id, so references to that stroke stay good, and the
    // id is noted in lastReplacedStrokeId. The branch for several strokes does not set that field.
    if (replacement.size() == 1) {
        replacement.front().id = target.strokeId;
        lastReplacedStrokeId = target.strokeId;
    } else {
        // Several strokes (the blob brush makes one per merged shape) take the old one's place in
        // order; the first keeps its id so that tweens and morphs still find it.
        for (DrawingStroke& stroke : replacement)
            ensureDrawingStrokeId(stroke);
        replacement.front().id = target.strokeId;
    }
    // Removing and inserting at the same index keeps the stacking order: with A, B, C and B
    // replaced by B1 and B2, the list becomes A, B1, B2, C.
    list.erase(list.begin() + index);
    list.insert(list.begin() + index, replacement.begin(), replacement.end());
    segment.drawingStrokes = std::move(list);
    if (localInk)
        ensureDrawingSegmentHandles(figure, segment, &u);
    syncDrawingFigureSpineSegment(figure, &u);
    // Outline, stamp images and stamp placements are cached separately for the figure, so each is
    // dropped. The outline is then rebuilt at once and marked valid, which saves the next pick
    // from building it.
    invalidateDrawingStrokePathCacheForFigure(activeLayer, figure.id);
    invalidateDrawingStampCacheForFigure(activeLayer, figure.id);
    invalidateStampPlacementCacheForFigure(activeLayer, figure.id);
    figure.drawingStrokePath = buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing);
    figure.drawingStrokePathValid = true;
    // The viewer keeps its own GL data for strokes and fills and would go on showing the old
    // stroke. There may be no viewer, so it is tested here and before the repaint.
    if (viewer) {
        viewer->invalidateDrawingStrokeGlCacheForFigure(figure.id);
        viewer->invalidateFigureFillGlCacheForFigure(figure.id);
    }
    const int figureId = figure.id;
    buildRenderItems(*frame, activeLayer, figureId, false);
    Undo::instance().finalizeFrameChangeUndo(*frame);
    setSceneDirty();
    updateThumbnail(currentFrame);
    updateProperties();
    updateViews(false);
    if (viewer)
        viewer->repaintCanvas();
    // Runs last, when the new stroke is in place and its undo step is closed, so the morph edit is
    // recorded from the finished drawing.
    recordMorphEditAfterGesture();
    return true;
}
