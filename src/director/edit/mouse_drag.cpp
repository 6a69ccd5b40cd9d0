// Dragging the selection with the left button, and committing the drag at the release.
#include "director/core/director.h"

#include "director/core/links.h"
#include "director/drawing/stamp_placements.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/figure_brush_geometry.h"
#include "drawing/figure_drawing_strokes.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_split.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/render_item.h"
#include "seams/clock.h"
#include "tools/tool.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace {

bool dragPointIsSet(const QPointF& p)
{
    // (-1, -1) marks a point that is not set; compared as Qt compares points.
    return p != QPointF(-1.0, -1.0);
}

bool figureGrabAllowsMove(const Figure* figure, const QPointF& grabOffset)
{
    return !figure || !figureHasDrawingStrokes(*figure) || dragPointIsSet(grabOffset);
}

// Whether the figure is `before` shifted by `delta`: its bones as they were, its ink kept in
// scene space shifted, its local ink as it was. Only then are stamps laid out for `before` the
// figure's stamps shifted.
bool figureOnlyShiftedBy(const Figure& before, const Figure& after, const QPointF& delta)
{
    constexpr double eps = 1e-9;
    const auto near = [](const QPointF& a, const QPointF& b) {
        return std::abs(a.x() - b.x()) <= eps && std::abs(a.y() - b.y()) <= eps;
    };
    if (!near(after.location, before.location + delta) ||
        after.segments.size() != before.segments.size() || after.scale != before.scale)
        return false;
    for (std::size_t i = 0; i < after.segments.size(); ++i) {
        const Segment& a = after.segments[i];
        const Segment& b = before.segments[i];
        if (a.id != b.id || a.parent != b.parent || !near(a.location, b.location) ||
            a.curve != b.curve || a.drawingStrokes.size() != b.drawingStrokes.size())
            return false;
        const QPointF shift = segmentUsesLocalInk(a) ? QPointF() : delta;
        for (std::size_t k = 0; k < a.drawingStrokes.size(); ++k) {
            const auto& ac = a.drawingStrokes[k].curves;
            const auto& bc = b.drawingStrokes[k].curves;
            if (ac.size() != bc.size())
                return false;
            for (std::size_t c = 0; c < ac.size(); ++c)
                if (!near(ac[c].p0, bc[c].p0 + shift) || !near(ac[c].cp1, bc[c].cp1 + shift) ||
                    !near(ac[c].cp2, bc[c].cp2 + shift) || !near(ac[c].p3, bc[c].p3 + shift))
                    return false;
        }
    }
    return true;
}

// A whole figure only moved: shift what was built for it instead of building it again. Its ink
// stored in scene space moves by the delta less `inkMoved`, the part that the move itself already
// carried (a figure hanging on a moved segment tip is re-placed with its ink). `stamped` is the
// figure before the move, when it had stamps cached.
void translateFigureRenderCaches(Director& director, int layer, Figure& figure,
                                 const QPointF& delta, const QPointF& inkMoved,
                                 const Figure* stamped)
{
    const QTransform shift = QTransform::fromTranslate(delta.x(), delta.y());
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        if (std::as_const(figure.segments)[i].polyfillMarker)
            continue;
        Segment& segment = figure.segments[i];
        RenderItem item = segment.renderItem;
        item.startPoint += delta;
        item.endPoint += delta;
        item.center += delta;
        item.midPoint += delta;
        item.handlePoint += delta;
        if (segment.type != 1) {
            item.strokedPath = shift.map(item.strokedPath);
            item.filledPath = shift.map(item.filledPath);
        }
        if (item.hasBrushOutline)
            item.brushOutline = shift.map(item.brushOutline);
        for (auto& sample : item.stampCenterline)
            sample.position += delta;
        segment.renderItem = item;
    }
    // The fills run through the joints, which all moved by the delta.
    for (std::size_t i = 0; i < figure.polyfills.size(); ++i) {
        Polyfill& polyfill = figure.polyfills[i];
        polyfill.path = shift.map(polyfill.path);
        polyfill.startPoint += delta;
        for (QPointF& p : polyfill.points)
            p += delta;
    }
    if (figure.filled)
        figure.fillPath = shift.map(figure.fillPath);
    if (figureHasDrawingStrokes(figure)) {
        translateFigureDrawingStrokes(figure, delta - inkMoved);
        // A valid outline moves with the ink; the per-frame outlines and meshes are built again
        // on the next paint.
        figure.drawingStrokePath = shift.map(figure.drawingStrokePath);
        director.invalidateDrawingStrokePathCacheForFigure(layer, figure.id);
        director.invalidateDrawingStampCacheForFigure(layer, figure.id);
    }
    if (!stamped)
        return;
    if (!figureOnlyShiftedBy(*stamped, figure, delta)) {
        director.invalidateStampPlacementCacheForFigure(layer, figure.id);
        return;
    }
    Utilities& u = Utilities::instance();
    const std::uint64_t laidOutFor = StrokeGeometry::figureBrushGeometrySignature(*stamped, &u);
    const std::uint64_t now = StrokeGeometry::figureBrushGeometrySignature(figure, &u);
    if (!translateStampPlacementsOfFigure(director, layer, figure.id, laidOutFor, now, delta))
        return;
    // The next build of a brushed figure's items finds its stamps laid out for its shape.
    const auto held = director.brushFigureGeometrySignatures.find({layer, figure.id});
    if (held != director.brushFigureGeometrySignatures.end() && held->second == laidOutFor)
        held->second = now;
}

// The grabbed anchor, handle or curve piece of a drawing stroke follows the pointer. A curve piece
// is bent from the strokes as they were at the press, so each step starts from the same shape.
void dragDrawingStrokeTarget(Director& d, const QPointF& point)
{
    // Measured from where the pointer went down: the press actions move pressPoint onto the
    // figure's location, which would make the piece jump by the figure's offset.
    const QPointF pressedAt =
        dragPointIsSet(d.pressPointerPoint) ? d.pressPointerPoint : d.pressPoint;
    if (!d.strokeEditDragStarted) {
        // A small jitter of the press is not an edit.
        if (std::hypot(point.x() - pressedAt.x(), point.y() - pressedAt.y()) < 4.0)
            return;
        d.strokeEditDragStarted = true;
    }
    if (!d.dragEnabled)
        return;
    d.openFrameChangeUndo();
    Frame* frame = d.currentKeyframeFrame();
    Figure* figure = frame ? frame->findFigureMutable(d.selectedFigures.front()) : nullptr;
    if (!figure)
        return;
    const DrawingStrokeEditTarget target = d.drawingStrokeEditTarget;
    if (target.kind == 4) {
        const DrawingStroke* snapshot = nullptr;
        if (!d.drawingEditStrokeSnapshots.empty()) {
            if (Segment* segment = figureDrawingSegment(*figure, target.segmentId))
                segment->drawingStrokes = d.drawingEditStrokeSnapshots;
            if (target.strokeIndex >= 0 &&
                target.strokeIndex < static_cast<int>(d.drawingEditStrokeSnapshots.size()))
                snapshot = &d.drawingEditStrokeSnapshots[std::size_t(target.strokeIndex)];
        }
        moveDrawingStrokeSegment(*figure, target, point - pressedAt, snapshot);
    } else if (target.kind >= 0 && target.kind <= 3) {
        const bool handle = target.kind == 1 || target.kind == 2;
        if (handle && !d.handleCornerBroken && d.currentToolModifiers().alt) {
            d.handleCornerBroken = true;
            breakDrawingStrokeCornerForHandle(*figure, target);
        }
        setDrawingStrokeEditTargetPoint(*figure, target, point, d.handleCornerBroken && handle);
    }
    if (d.viewer)
        d.viewer->invalidateDrawingStrokeGlCacheForSegment(figure->id, target.segmentId);
    d.buildRenderItems(*frame, d.activeLayer, figure->id, false);
    d.invalidateFinalFrameCacheForFrame(d.playhead);
}

// A bone's length changed: the drawing's bones are fitted again to the ink they carry, so that
// a bone whose ink stayed where it was (below a lengthened one) ends where its ink ends. Ink bent
// along a rubber chain is not fitted: its handles hold the ink's rest frame, not the bone, and
// fitting would undo the length just given.
void refitInkedBonesAfterLengthChange(Figure& figure, Utilities& u)
{
    for (Segment& segment : figure.segments)
        if (!segment.drawingStrokes.empty() && !u.drawingSegmentHasRubberWarp(figure, segment))
            syncSegmentDrawingSpineFromHandles(figure, segment, &u);
}

} // namespace

void Director::dragSelection(const QPointF& point, bool shiftOnly, bool controlOnly, bool shiftAlt,
                             bool shiftAltControl, bool)
{
    ensureDrawingRubberDragSnapshots();
    Utilities& u = Utilities::instance();
    const int tool = currentTool;
    const bool moveLike = tool == 0 || tool == 9 || tool == 10;
    const int dragMode = moveDragMode();
    const bool soloRotate = moveLike && (shiftAlt || dragMode == 2);
    const bool rotate = moveLike && !soloRotate && (shiftOnly || dragMode == 1);
    const bool freeMode = dragMode == 3 && (tool == 0 || tool == 9) && !soloRotate && !rotate;
    dragSoloRotate = soloRotate;
    if (mousePressed)
        dragging = true;

    Frame* frame = currentKeyframeFrame();
    const bool haveSelection = !selectedFigures.empty();
    auto rebuildFirst = [this](bool branchOnly) {
        Frame* f = currentKeyframeFrame();
        if (f && !selectedFigures.empty())
            buildRenderItems(*f, activeLayer, selectedFigures.front(), branchOnly);
    };
    auto finishStep = [this, &point]() { lastDragPoint = point; };

    if (!frame) {
        finishStep();
        return;
    }
    const bool curveTool = tool == 2 || tool == 3 || tool == 0 || tool == 1 || tool == 9;
    if (curveTool && middlePointDrag && haveSelection) {
        openFrameChangeUndo();
        u.changeCurve(point);
        rebuildFirst(false);
        finishStep();
        return;
    }
    if (curveTool && ellipseHandle != 0 && haveSelection) {
        openFrameChangeUndo();
        u.changeCircleRatio(point, ellipseHandle);
        rebuildFirst(false);
        finishStep();
        return;
    }
    if (pressOnSelection && freeMode && selectedSegment != -1 && haveSelection) {
        if (dragEnabled) {
            openFrameChangeUndo();
            u.editPoint(point, true);
            rebuildFirst(false);
        }
        finishStep();
        return;
    }

    bool moveSelection = false;
    if (haveSelection && !(freeMode && selectedSegment != -1)) {
        switch (tool) {
        case 0:
            moveSelection = true;
            break;
        case 1: {
            const bool strokeTarget =
                drawingStrokeEditTarget.segmentId >= 0 && drawingStrokeEditTarget.strokeIndex >= 0;
            if (selectedSegment != -1 || strokeTarget) {
                if (!pressOnSelection) {
                    finishStep();
                    return;
                }
            } else {
                moveSelection =
                    figureGrabAllowsMove(frame->findFigure(selectedFigures.front()), grabOffset);
            }
            break;
        }
        case 6:
            moveSelection = dragPointIsSet(grabOffset);
            break;
        case 9:
            moveSelection = !ikDragActive;
            break;
        default:
            break;
        }
    }

    if (moveSelection) {
        if (!dragEnabled) {
            finishStep();
            return;
        }
        openFrameChangeUndo();
        // A selection moved without a press on it (Shift and Control on a segment's body) is
        // not committed by the release's move path; the end of the gesture records it.
        if (!pressOnSelection)
            gestureEditedFrame = true;
        if (rotate && selectedSegment == -1 && selectedFigures.size() == 1 &&
            (tool == 0 || (tool == 9 && !ikDragActive))) {
            const int id = selectedFigures.front();
            const Figure* figure = frame->findFigure(id);
            if (!tempRootLinkSegments.count(id) && figure && figure->tempRootSegment != -1 &&
                applyTempRoot(id) && dragPointIsSet(grabOffset)) {
                if (const Figure* moved = currentKeyframeFrame()->findFigure(id))
                    grabOffset = point - moved->location;
            }
        }
        const bool useOffset =
            dragPointIsSet(grabOffset) && (selectedSegment == -1 || !grabAngleValid || rotate);
        const QPointF target = useOffset ? point - grabOffset : point;
        if (selectedSegment == -1 && !rotate) {
            const qint64 now = installedClock().nowMs();
            if (lastMoveTimeMs > 0 && dragPointIsSet(lastMovePoint) && now - lastMoveTimeMs <= 15 &&
                std::hypot(point.x() - lastMovePoint.x(), point.y() - lastMovePoint.y()) < 1.0) {
                finishStep();
                return;
            }
            lastMoveTimeMs = now;
            lastMovePoint = point;
        }
        frame = currentKeyframeFrame();
        std::vector<QPointF> before;
        std::vector<std::optional<QPointF>> inkBefore;
        // Figures with stamps cached, as they were: whole figures that only move keep them.
        std::vector<std::optional<Figure>> stampedBefore;
        const bool wholeFigures = selectedSegment == -1 && !rotate;
        const std::unordered_set<int> stamped = wholeFigures
                                                    ? figuresWithStampPlacements(*this, activeLayer)
                                                    : std::unordered_set<int>();
        for (const Figure& f : std::as_const(frame->figures)) {
            before.push_back(f.location);
            inkBefore.push_back(firstSceneSpaceInkPoint(f));
            stampedBefore.emplace_back();
            if (stamped.count(f.id))
                stampedBefore.back().emplace(f);
        }
        const QPointF reference = dragPointIsSet(grabOffset) ? lastDragPoint : QPointF(0.0, 0.0);
        // The move drops the ink caches of the figures whose ink it carries; their stamps are
        // kept aside through it and shifted below when the figure only moved.
        HeldStampPlacements heldStamps;
        if (wholeFigures)
            heldStamps = holdStampPlacementsAside(*this, activeLayer, stamped);
        u.movePoint(target, rotate, reference, soloRotate, shiftAltControl);
        if (wholeFigures)
            putStampPlacementsBack(*this, std::move(heldStamps));
        frame = currentKeyframeFrame();
        if (selectedSegment != -1 || rotate) {
            const bool branchOnly = selectedSegment != -1 && !rotate;
            if (dragPointIsSet(grabOffset)) {
                rebuildFirst(branchOnly);
            } else {
                for (int id : selectedFigures)
                    buildRenderItems(*frame, activeLayer, id, branchOnly);
            }
        } else {
            const std::size_t n = std::min(before.size(), frame->figures.size());
            for (std::size_t i = 0; i < n; ++i) {
                const Figure& moved = std::as_const(frame->figures)[i];
                const QPointF delta = moved.location - before[i];
                const std::optional<QPointF> inkNow = firstSceneSpaceInkPoint(moved);
                const QPointF inkMoved =
                    inkNow && inkBefore[i] ? *inkNow - *inkBefore[i] : QPointF();
                if (std::abs(delta.x()) >= 0.0001 || std::abs(delta.y()) >= 0.0001)
                    translateFigureRenderCaches(*this, activeLayer, frame->figures[i], delta,
                                                inkMoved,
                                                stampedBefore[i] ? &*stampedBefore[i] : nullptr);
            }
            invalidateFinalFrameCacheForFrame(playhead);
        }
        finishStep();
        return;
    }

    if (tool == 1 && pressOnSelection) {
        if (drawingStrokeEditTarget.isValid() && selectedFigures.size() == 1) {
            dragDrawingStrokeTarget(*this, point);
        } else if (selectedSegment != -1 && haveSelection && dragEnabled) {
            if (shiftOnly)
                slidePointDrag = true;
            openFrameChangeUndo();
            if (slidePointDrag)
                slidePoint(point);
            else
                u.editPoint(point, false);
            rebuildFirst(false);
        }
    } else if (tool == 9 && selectedSegment != 0 && haveSelection && !rotate && !freeMode &&
               !controlOnly) {
        ikToolObject->leftButtonDrag(point);
        rebuildFirst(false);
        openFrameChangeUndo();
    }
    finishStep();
}

void Director::commitDrag(const QPointF& point, bool controlOnly, bool, bool shiftControl, bool,
                          bool merge)
{
    Utilities& u = Utilities::instance();
    const int tool = currentTool;
    Frame* frame = currentKeyframeFrame();
    // A release that changed nothing (a plain click that selects) records no step, and leaves
    // the scene unmodified.
    const quint64 historyBefore = Undo::instance().historySerial();
    const auto markIfRecorded = [this, historyBefore] {
        if (Undo::instance().historySerial() != historyBefore)
            setSceneDirty();
    };
    auto rebuildFirst = [this]() {
        Frame* f = currentKeyframeFrame();
        if (f && !selectedFigures.empty())
            buildRenderItems(*f, activeLayer, selectedFigures.front(), false);
    };
    auto finishEdit = [this, &rebuildFirst, &markIfRecorded]() {
        rebuildFirst();
        updateThumbnail(currentFrame);
        closeFrameChangeUndo();
        updateViews(false);
        markIfRecorded();
    };

    if (frame && merge && selectedFigures.size() == 1 &&
        frame->findFigure(selectedFigures.front())) {
        // A merge on a click has no drag that opened the record.
        openFrameChangeUndo();
        Undo::instance().addLayerFxClipsToPending();
        if (u.addFigure(selectedFigures.front(), point)) {
            rebuildFirst();
            gestureEditedFrame = true;
        }
    }
    frame = currentKeyframeFrame();

    const bool strokeTarget =
        drawingStrokeEditTarget.segmentId >= 0 && drawingStrokeEditTarget.strokeIndex >= 0;
    bool movesSelection = false;
    switch (tool) {
    case 0:
        movesSelection = true;
        break;
    case 1:
        movesSelection =
            selectedSegment == -1 && !strokeTarget && frame && !selectedFigures.empty() &&
            figureGrabAllowsMove(frame->findFigure(selectedFigures.front()), grabOffset);
        break;
    case 6:
        movesSelection = dragPointIsSet(grabOffset);
        break;
    case 9:
        movesSelection = !ikDragActive;
        break;
    default:
        break;
    }
    // The press actions move pressPoint onto the grabbed tip or location, so a click is told
    // from a move by where the pointer went down.
    const QPointF pressedAt = dragPointIsSet(pressPointerPoint) ? pressPointerPoint : pressPoint;
    if (frame && dragEnabled && pressOnSelection && movesSelection && point != pressedAt) {
        if (shiftControl && !selectedFigures.empty()) {
            const auto [targetFigure, targetSegment] =
                u.findClosestFigureSegment(point, selectedFigures.front());
            if (targetFigure != -1) {
                if (Figure* figure = frame->findFigureMutable(selectedFigures.front())) {
                    u.attachFigure(*figure, targetFigure, targetSegment);
                    u.fixConnectedLocations(*currentKeyframeFrame(), activeLayer, true, false);
                }
            }
        }
        if (moveDragMode() == 3 && selectedSegment != -1 && !selectedFigures.empty() &&
            (tool == 0 || (tool == 9 && !ikDragActive))) {
            u.finalizeEditTool();
            lastClicked = 3;
        }
        if ((tool == 0 || (tool == 9 && !ikDragActive)) && !selectedFigures.empty())
            restoreTempRoot(selectedFigures.front());
        if (Frame* f = currentKeyframeFrame())
            for (int id : selectedFigures)
                buildRenderItems(*f, activeLayer, id, false);
        closeFrameChangeUndo();
        updateThumbnail(currentFrame);
        updateViews(false);
        markIfRecorded();
        return;
    }

    // The line and circle tools bend and reshape segments with the same handles.
    if (tool == 0 || tool == 1 || tool == 2 || tool == 3 || (tool == 9 && !ikDragActive)) {
        if (middlePointDrag && !selectedFigures.empty()) {
            if (Frame* f = currentKeyframeFrame(); f && selectedSegment != -1) {
                if (Figure* figure = f->findFigureMutable(selectedFigures.front());
                    figure && figure->getSegmentPosition(selectedSegment) >= 0) {
                    const Segment segment = figure->getSegment(selectedSegment);
                    if (segment.bendy && segment.smart) {
                        for (std::size_t i = 0; i < figure->segments.size(); ++i) {
                            if (std::as_const(figure->segments)[i].parent != selectedSegment)
                                continue;
                            Segment child = figure->segments[i];
                            u.getParentInfo(*figure, child);
                            figure->segments[i] = child;
                        }
                    }
                }
            }
            finishEdit();
            return;
        }
        if (ellipseHandle != 0) {
            finishEdit();
            return;
        }
    }

    if (!controlOnly && !shiftControl && selectedFigures.empty()) {
        if (tool == 0 || tool == 9 || tool == 10 || tool == 1) {
            if (tool == 1 && editSelectionMode == 2)
                return;
            // The rubber band from the press to the last drag step; an empty side holds nothing.
            const QRectF band(pressPoint, QSizeF(lastDragPoint.x() - pressPoint.x(),
                                                 lastDragPoint.y() - pressPoint.y()));
            const QRectF area = band.normalized();
            bool added = false;
            if (frame && band.width() != 0.0 && band.height() != 0.0) {
                for (const Figure& figure : std::as_const(frame->figures)) {
                    if (area.contains(figure.location)) {
                        selectedFigures.push_back(figure.id);
                        added = true;
                    }
                }
            }
            if (added)
                lastClicked = 2;
            updateProperties();
            return;
        }
    }

    if (tool == 9) {
        ikToolObject->leftButtonUp(point);
        syncKeyframeFromPlayhead();
        if (currentKeyframeFrame()) {
            if (!selectedFigures.empty()) {
                restoreTempRoot(selectedFigures.front());
                rebuildFirst();
            }
            updateThumbnail(currentFrame);
            closeFrameChangeUndo();
        }
        markIfRecorded();
        updateViews(false);
        return;
    }
    if (tool != 1 || selectedFigures.empty())
        return;

    if (drawingStrokeEditTarget.isValid() && strokeEditDragStarted) {
        const DrawingStrokeEditTarget target = drawingStrokeEditTarget;
        if (Figure* figure = frame ? frame->findFigureMutable(selectedFigures.front()) : nullptr) {
            // A bent curve piece can reach past the handles of local ink; the handles and the
            // spine follow the strokes as they now lie.
            if (target.kind == 4)
                if (Segment* segment = figureDrawingSegment(*figure, target.segmentId))
                    if (segmentUsesLocalInk(*segment))
                        ensureDrawingSegmentHandles(*figure, *segment, &u);
            syncDrawingFigureSpineSegment(*figure);
            clearFigureRenderCaches(*figure);
            if (viewer)
                viewer->invalidateDrawingStrokeGlCacheForSegment(figure->id, target.segmentId);
        }
        finishEdit();
        handleCornerBroken = false;
        refreshStrokeTransformBox(true);
        strokeEditDragStarted = false;
    } else if (selectedSegment != -1) {
        lastClicked = 3;
        // A click that edited nothing has no record open; finishing it anyway would recompute
        // the segment's length from its location and change it by rounding, with no undo step.
        if (!Undo::instance().isPending()) {
            updateViews(false);
            return;
        }
        u.finalizeEditTool();
        Frame* edited = currentKeyframeFrame();
        if (Figure* figure = edited ? edited->findFigureMutable(selectedFigures.front()) : nullptr)
            if (figure->getSegmentPosition(selectedSegment) >= 0 && pressSegmentLength >= 0.0 &&
                figureHasDrawingStrokes(*figure) &&
                std::abs(figure->getSegment(selectedSegment).length - pressSegmentLength) > 0.0001)
                refitInkedBonesAfterLengthChange(*figure, u);
        rebuildFirst();
        updateThumbnail(currentFrame);
        closeFrameChangeUndo();
        refreshStrokeTransformBox(true);
        updateViews(false);
        markIfRecorded();
    }
}
