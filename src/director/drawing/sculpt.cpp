// The sculpt and width gestures: drawing strokes reshaped under a round brush, or pumped wider
// or thinner around one spot, the whole gesture one undo step.
#include "director/core/director.h"

#include "director/drawing/stroke_edit.h"
#include "director/undo/undo.h"
#include "drawing/blob_contours.h"
#include "drawing/drawing_outline_cache.h"
#include "drawing/eraser_dab.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

namespace {

constexpr int kWidthToolId = 19;
// Sculpt points closer than 3 canvas units (squared) to the last accepted one are skipped.
constexpr double kSculptSpacingSq = 9.0;

// The ink outlines of the figures a sculpt gesture reshapes, kept stroke by stroke from one
// pointer step to the next: a step re-samples only the strokes it moved. Those of the last
// gesture's figures stay for the next gesture, which mostly reshapes the same drawing: a stroke's
// outline is reused only while the stroke and what its outline is made from are exactly as they
// were, so an edit in between (an undo, another tool) is sampled again.
std::map<int, DrawingOutlineCache>& sculptOutlineCaches()
{
    static std::map<int, DrawingOutlineCache> caches;
    return caches;
}

void keepSculptOutlineCachesOf(const std::set<int>& figures)
{
    auto& caches = sculptOutlineCaches();
    for (auto it = caches.begin(); it != caches.end();)
        it = figures.count(it->first) ? std::next(it) : caches.erase(it);
}

// The nearest valid width hit over the frame's figures with ink; on a tie the earlier figure.
SculptWidthHit nearestWidthHitInFrame(const Frame& frame, const QPointF& point, double search)
{
    SculptWidthHit best;
    for (const Figure& figure : frame.figures) {
        if (!figureHasDrawingStrokes(figure))
            continue;
        const SculptWidthHit hit = findNearestSculptWidthHit(figure, point, search);
        if (!hit.complete())
            continue;
        if (!best.complete() || hit.distanceSquared < best.distanceSquared)
            best = hit;
    }
    return best;
}

} // namespace

std::pair<double, double> Director::sculptBrushForPressure(double size, double strength,
                                                           double pressure)
{
    const double p = std::clamp(pressure, 0.0, 1.0);
    const double radius = size * p;
    const double s = p * strength;
    return {std::max(radius, 1.0) * 0.5, std::max(s * 0.12, 0.5)};
}

double Director::widthHitSearchRadius(double widthSize)
{
    return std::clamp(std::max(widthSize, 1.0), 24.0, 80.0);
}

void Director::startSculptGesture()
{
    if (isTweenedFrame(playhead, activeLayer)) {
        warnTweenAction();
        return;
    }
    if (!currentKeyframeFrame())
        return;
    sculptActive = true;
    sculptEdited = false;
    sculptTravelSq = 0.0;
    sculptLastPoint = QPointF(0.0, 0.0);
    sculptHasLastPoint = false;
    sculptLastPressure = 1.0;
    sculptTouchedFigures.clear();
    sculptStep = 0;
    widthHit = SculptWidthHit();
    widthPumpRadius = 0.0;
    widthPreviewPoint = QPointF(0.0, 0.0);
    widthAnchor = QPointF(0.0, 0.0);
    widthPumpChain.clear();
}

bool Director::sculptAtPoint(const QPointF& point, double pressure)
{
    if (!sculptActive || isTweenedFrame(playhead, activeLayer))
        return false;
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return false;
    // A stroke that has pushed ink on one key pushes nothing on the next it is carried to.
    if (sculptEdited && heldStrokeKey(*this).frame != frame)
        return false;
    const bool widthTool = currentTool == kWidthToolId;

    // A point at the scene origin is a point like any other: the flag, not the position, says
    // whether there is a last point.
    const bool hasLast = sculptHasLastPoint;
    if (widthTool) {
        if (widthHit.figureId >= 0 && hasLast && std::abs(point.y() - sculptLastPoint.y()) < 0.05)
            return false;
    } else if (hasLast) {
        const QPointF d = point - sculptLastPoint;
        sculptTravelSq += d.x() * d.x() + d.y() * d.y();
        if (sculptTravelSq < kSculptSpacingSq)
            return false;
    }

    sculptTravelSq = 0.0;
    const QPointF movement = hasLast ? point - sculptLastPoint : QPointF(0.0, 0.0);
    sculptLastPoint = point;
    sculptHasLastPoint = true;
    sculptLastPressure = pressure;
    ++sculptStep;
    const ToolModifiers mods = currentToolModifiers();
    const int mode = mods.shift && !mods.alt && !widthTool ? SculptSmooth : sculptMode;

    std::set<int> touched;
    // The record must hold the drawing as it was before this step's deformation, which edits the
    // frame before it is known whether anything changed. A frame copy shares its figures.
    const Frame before = sculptEdited ? Frame() : *frame;
    if (!widthTool) {
        const auto [r, s] = sculptBrushForPressure(sculptThickness, sculptStrength, pressure);
        for (std::size_t i = 0; i < frame->figures.size(); ++i) {
            if (!figureHasDrawingStrokes(std::as_const(frame->figures)[i]))
                continue;
            Figure& figure = frame->figures[i];
            if (sculptDrawingStrokesInFigure(figure, point, mode, static_cast<unsigned>(sculptStep),
                                             movement, r, s))
                touched.insert(figure.id);
        }
    } else {
        if (widthHit.figureId < 0) {
            const double pumpRadius = std::max(widthThickness, 1.0);
            const SculptWidthHit hit =
                nearestWidthHitInFrame(*frame, point, widthHitSearchRadius(widthThickness));
            if (hit.complete()) {
                widthHit = hit;
                widthPumpRadius = pumpRadius;
                widthAnchor = point;
                if (const Figure* figure = frame->findFigure(hit.figureId))
                    collectSculptWidthPreviewPolyline(*figure, widthHit, pumpRadius,
                                                      &widthPreviewPoint);
            }
        }
        double drag = 0.0;
        if (viewer && widthHit.figureId >= 0) {
            const double ppu = viewer->canvasLengthToWidget(1.0);
            if (ppu > 1e-9)
                drag = (viewer->canvasPointToWidget(widthAnchor).y() -
                        viewer->canvasPointToWidget(point).y()) /
                       ppu;
        }
        double amount = 0.0;
        const Figure* figure = widthHit.complete() ? frame->findFigure(widthHit.figureId) : nullptr;
        if (figure) {
            double t = std::max(1.0, figure->thickness);
            const int sp = figure->getSegmentPosition(widthHit.segmentId);
            if (sp >= 0) {
                const Segment& seg = figure->segments[static_cast<std::size_t>(sp)];
                if (widthHit.strokeIndex < static_cast<int>(seg.drawingStrokes.size()))
                    t = std::max(
                        1.0, drawingStrokeResolvedThickness(
                                 seg.drawingStrokes[static_cast<std::size_t>(widthHit.strokeIndex)],
                                 figure->thickness));
            }
            amount = widthStrength * 0.125 * drag / t;
            if (std::abs(amount) > 1e-4 || sculptEdited)
                touched.insert(widthHit.figureId);
        }
        if (!touched.empty()) {
            if (!sculptEdited)
                Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
            Figure* target = frame->findFigureMutable(widthHit.figureId);
            if (widthPumpChain.empty()) {
                densifySculptWidthPumpChain(*target, widthHit, widthPumpRadius);
                if (const std::vector<ThickCubic>* chain =
                        resolveSculptWidthHitChain(std::as_const(*target), widthHit))
                    widthPumpChain = *chain;
            }
            if (!widthPumpChain.empty())
                applySculptWidthPump(*target, widthHit, widthPumpChain, widthPumpRadius, amount);
        }
    }
    if (touched.empty())
        return false;
    if (!widthTool && !sculptEdited)
        Undo::instance().startUndoChangeFrame(before, currentFrame, activeLayer, 1);
    sculptEdited = true;

    Utilities& u = Utilities::instance();
    for (int id : touched) {
        sculptTouchedFigures.insert(id);
        Figure* figure = frame->findFigureMutable(id);
        if (!figure)
            continue;
        invalidateFigureDrawingCaches(*figure, this);
        if (!widthTool)
            syncDrawingFigureSpineSegment(*figure, &u);
        // The render items (and the fill) first: rebuilding them drops the ink outline, which
        // every step rebuilds right after.
        buildRenderItems(*frame, activeLayer, id, false);
        figure = frame->findFigureMutable(id);
        figure->drawingStrokePath =
            sculptOutlineCaches()[id].figureOutline(*figure, figure->drawingStrokeSmoothing);
        figure->drawingStrokePathValid = true;
        if (viewer) {
            viewer->invalidateDrawingStrokeGlCacheForFigure(id);
            viewer->invalidateFigureFillGlCacheForFigure(id);
        }
    }
    if (viewer)
        viewer->repaintCanvas();
    return true;
}

void Director::finishSculptGesture()
{
    if (!sculptActive)
        return;
    sculptActive = false;
    sculptLastPoint = QPointF(0.0, 0.0);
    sculptHasLastPoint = false;
    sculptLastPressure = 1.0;
    sculptTravelSq = 0.0;
    widthHit = SculptWidthHit();
    widthPumpRadius = 0.0;
    widthPreviewPoint = QPointF(0.0, 0.0);
    widthAnchor = QPointF(0.0, 0.0);
    widthPumpChain.clear();

    Undo& undo = Undo::instance();
    if (!sculptEdited) {
        if (undo.isPending())
            undo.discardPending();
        keepSculptOutlineCachesOf(sculptTouchedFigures);
        sculptTouchedFigures.clear();
        return;
    }
    const bool widthTool = currentTool == kWidthToolId;
    Utilities& u = Utilities::instance();
    const HeldStrokeKey held = heldStrokeKey(*this);
    if (Frame* frame = held.frame) {
        const int layer = held.layer;
        for (int id : sculptTouchedFigures) {
            invalidateDrawingStrokePathCacheForFigure(layer, id);
            invalidateDrawingStampCacheForFigure(layer, id);
            Figure* figure = frame->findFigureMutable(id);
            if (!figure)
                continue;
            if (figureHasDrawingStrokes(*figure)) {
                if (!widthTool) {
                    repairFilledDrawingStrokesAfterSculpt(*figure, &u);
                    syncDrawingFigureSpineSegment(*figure, &u);
                }
            }
            buildRenderItems(*frame, layer, id, false);
            figure = frame->findFigureMutable(id);
            // Repair can leave a figure without ink: its outline is then empty. The gesture's
            // outline cache serves this outline too: only what the repair changed is sampled.
            if (figureHasDrawingStrokes(*figure)) {
                figure->drawingStrokePath = sculptOutlineCaches()[id].figureOutline(
                    *figure, figure->drawingStrokeSmoothing);
                figure->drawingStrokePathValid = true;
            } else {
                clearFigureInkRenderCaches(*figure);
            }
        }
        undo.finalizeFrameChangeUndo(*frame);
        if (layer == activeLayer && held.key != currentFrame)
            updateThumbnail(held.key);
    } else if (undo.isPending()) {
        undo.discardPending();
    }
    setSceneDirty();
    updateThumbnail(currentFrame);
    updateProperties();
    updateViews(false);
    if (viewer)
        viewer->repaintCanvas();
    keepSculptOutlineCachesOf(sculptTouchedFigures);
    sculptTouchedFigures.clear();
    recordMorphEditAfterGesture();
}

bool Director::sculptWidthOverlayGeometry(const QPointF& point, double radius,
                                          std::vector<QPointF>& polyline,
                                          QPointF& previewPoint) const
{
    polyline.clear();
    previewPoint = QPointF();
    if (radius <= 1e-6 || currentTool != kWidthToolId)
        return false;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return false;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto key = frames.find(currentFrame);
    if (key == frames.end())
        return false;
    const Frame& frame = key->second;
    double r = radius;
    if (sculptActive) {
        if (widthPumpRadius > 1e-6)
            r = widthPumpRadius;
        if (widthHit.complete()) {
            const Figure* figure = frame.findFigure(widthHit.figureId);
            if (!figure)
                return false;
            polyline = collectSculptWidthPreviewPolyline(*figure, widthHit, r, &previewPoint);
            return true;
        }
    }
    const SculptWidthHit hit = nearestWidthHitInFrame(frame, point, widthHitSearchRadius(r));
    if (!hit.complete())
        return false;
    const Figure* figure = frame.findFigure(hit.figureId);
    if (!figure)
        return false;
    polyline = collectSculptWidthPreviewPolyline(*figure, hit, r, &previewPoint);
    return true;
}
