// The arrow-key moves: nudging figures and segments by small steps, snapping a segment along an
// axis, and sliding a segment's end with its children's ends held.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_split.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace {

constexpr double kSnapPi = std::numbers::pi;
// A turn smaller than this moves no point of a figure by anything a project file keeps.
constexpr double kSnapStillTurn = 1e-9;

// Places every figure hanging on the segment's tip at that tip and turns it with the segment.
// Its scene-space ink goes with it, moved and turned about its new location as its bones are,
// as a drag of the segment carries it; ink kept in local space follows the bones by itself, and
// ink on a rubber warp is left to the warp.
void nudgeReseatHangingFigures(Director& d, Frame& frame, int figureId, int segmentId, double turn,
                               int key)
{
    Utilities& u = Utilities::instance();
    const Figure* host = frame.findFigure(figureId);
    if (!host)
        return;
    const QPointF tip = u.getOffset(*host, host->getSegment(segmentId), false);
    std::vector<int> hanging;
    for (const Figure& g : std::as_const(frame.figures))
        if (g.id != figureId && g.attachedFigure == figureId && g.attachedSegment == segmentId)
            hanging.push_back(g.id);
    for (int id : hanging) {
        QPointF shift;
        if (Figure* g = frame.findFigureMutable(id)) {
            shift = tip - g->location;
            g->setLocation(tip);
        }
        u.moveChildren(id, -1, turn, key, {});
        Figure* g = frame.findFigureMutable(id);
        if (!g || !figureHasDrawingStrokes(*g) || (shift.isNull() && std::abs(turn) <= kSnapStillTurn))
            continue;
        for (std::size_t i = 0; i < g->segments.size(); ++i) {
            const Segment& s = std::as_const(g->segments)[i];
            if (s.drawingStrokes.empty() || segmentUsesLocalInk(s) ||
                u.drawingSegmentHasRubberWarp(*g, s))
                continue;
            Segment& ink = g->segments[i];
            translateDrawingStrokesInPlace(ink.drawingStrokes, shift);
            rotateSegmentDrawingStrokes(*g, ink, tip, turn);
        }
        invalidateFigureDrawingCaches(*g, &d);
    }
}

} // namespace

// A nudge or snap records its own step for the keys it changes: under a press held on the canvas
// it would land inside the drag's open record, so it waits for the release.
void Director::nudge(double dx, double dy, bool rotateSegment)
{
    if (canvasPressInProgress())
        return;
    if (selectedFigures.empty())
        return;
    Utilities& u = Utilities::instance();
    const double kx = dx * 0.02;
    const double ky = dy * 0.02;
    const QPointF step(dx, dy);
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int key : selectedFrames) {
        Frame* frame = activeLayerKeyframe(key);
        if (!frame)
            continue;
        const Frame original = *frame;
        bool changed = false;
        if (selectedSegment == -1) {
            std::vector<int> moved;
            auto done = [&moved](int id) {
                return std::find(moved.begin(), moved.end(), id) != moved.end();
            };
            for (int id : selectedFigures) {
                const Figure* picked = frame->findFigure(id);
                if (done(id) || !picked)
                    continue;
                int work = id;
                if (picked->attachedFigure != -1) {
                    work = u.getAttachedRoot(*frame, id);
                    if (done(work))
                        continue;
                }
                Figure* figure = frame->findFigureMutable(work);
                if (!figure)
                    continue;
                figure->setLocation(figure->location + step);
                // World-space ink travels with its figure.
                if (figureHasDrawingStrokes(*figure)) {
                    translateFigureDrawingStrokes(*figure, step);
                    invalidateFigureDrawingCaches(*figure, this);
                }
                const Figure host = *figure;
                u.moveAttached(host, key);
                moved.push_back(work);
                std::unordered_set<int> visited;
                buildRenderItemsRecursive(*frame, activeLayer, work, false, visited);
                changed = true;
            }
            updateThumbnail(key);
        } else {
            const int figureId = selectedFigures.front();
            const Figure* found = frame->findFigure(figureId);
            const int at = found ? found->getSegmentPosition(selectedSegment) : -1;
            if (at < 0 || std::as_const(found->segments)[static_cast<std::size_t>(at)].isStatic)
                continue;
            const int segmentId = selectedSegment;
            Figure& figure = *frame->findFigureMutable(figureId);
            Segment& segment = figure.segments[static_cast<std::size_t>(at)];
            const QPointF oldTip = u.getOffset(figure, segment, false);
            const double oldAngle = segment.getUpdatedAngle();
            segment.setLocation(segment.location + step);
            if (rotateSegment) {
                // Turn about the start instead of moving, so that the end goes the pressed way.
                double angle = oldAngle;
                if (dy != 0.0)
                    angle += segment.location.x() > 0.0 ? ky : -ky;
                else
                    angle += segment.location.y() >= 0.0 ? -kx : kx;
                segment.angle = angle;
                segment.buildLocation();
                const double turn =
                    segment.dontRotateChildren ? 0.0 : segment.getUpdatedAngle() - oldAngle;
                u.moveChildren(figureId, segmentId, turn, key, {});
                nudgeReseatHangingFigures(*this, *frame, figureId, segmentId, turn, key);
            } else {
                segment.setLengthAndAngle();
                const Figure host = figure;
                u.moveAttached(host, key);
            }
            const Figure moved = *frame->findFigure(figureId);
            const QPointF newTip = u.getOffset(moved, moved.getSegment(segmentId), false);
            u.applyCoMoveTipDelta(moved, segmentId, oldTip, newTip, key, false);
            std::unordered_set<int> visited;
            buildRenderItemsRecursive(*frame, activeLayer, figureId, false, visited);
            updateThumbnail(key);
            changed = true;
        }
        if (changed) {
            before.push_back(original);
            after.push_back(*frame);
            numbers.push_back(key);
        }
    }
    if (selectedFrames.size() > 1 && viewer)
        viewer->invalidateOnions();
    // Nudges are recorded, so that a later undo or redo cannot throw them away; a run of nudges
    // of one selection with nothing recorded in between is one step.
    if (!numbers.empty()) {
        Undo& undo = Undo::instance();
        const NudgeStep step{undo.historySerial(), activeLayer, selectedFigures, selectedSegment,
                             numbers};
        if (!(lastNudgeStep == step && undo.extendLastChangedFrames(numbers, activeLayer, after)))
            undo.addChangedFramesUndo(numbers, std::move(before), std::move(after), activeLayer, -1,
                                      QPointF(), QPointF());
        lastNudgeStep = step;
        lastNudgeStep.serial = undo.historySerial();
    }
    updateViews(false);
    updateProperties();
    // Nothing of the selection on the active layer's keys: nothing moved, nothing to save.
    if (!numbers.empty())
        setSceneDirty();
}

void Director::snap(double dx, double dy)
{
    if (canvasPressInProgress())
        return;
    if (selectedFigures.empty())
        return;
    Utilities& u = Utilities::instance();
    const int figureId = selectedFigures.front();
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int key : selectedFrames) {
        Frame* frame = activeLayerKeyframe(key);
        const Figure* found = frame ? frame->findFigure(figureId) : nullptr;
        const int at = found ? found->getSegmentPosition(selectedSegment) : -1;
        if (at < 0 || std::as_const(found->segments)[static_cast<std::size_t>(at)].isStatic)
            continue;
        before.push_back(*frame);
        const int segmentId = selectedSegment;
        Segment& segment =
            frame->findFigureMutable(figureId)->segments[static_cast<std::size_t>(at)];
        const double oldAngle = segment.getUpdatedAngle();
        segment.setLocation(QPointF(dx, dy));
        const double newAngle = segment.getUpdatedAngle();
        // The turn the snap makes, the short way round: a bone pointing left may read -pi or pi.
        const double snapTurn = std::remainder(newAngle - oldAngle, 2.0 * kSnapPi);
        // Already pointing that way (to well below what a saved angle keeps), or without length
        // to point anywhere: nothing would move, so the key stays as it was, unrecorded.
        if (std::abs(snapTurn) < kSnapStillTurn || !(std::abs(segment.length) > 0.0)) {
            *frame = std::move(before.back());
            before.pop_back();
            continue;
        }
        segment.buildLocation();
        const double turn = segment.dontRotateChildren ? 0.0 : snapTurn;
        u.moveChildren(figureId, segmentId, turn, key, {});
        nudgeReseatHangingFigures(*this, *frame, figureId, segmentId, turn, key);
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(*frame, activeLayer, figureId, false, visited);
        updateThumbnail(key);
        after.push_back(*frame);
        numbers.push_back(key);
    }
    if (numbers.empty())
        return;
    recordChangedFramesUndo(Undo::instance(), std::move(numbers), std::move(before),
                            std::move(after));
    if (selectedFrames.size() > 1 && viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::slidePoint(const QPointF& point)
{
    Frame* frame = currentKeyframeFrame();
    if (!frame || selectedFigures.empty() || selectedSegment < 0)
        return;
    const int figureId = selectedFigures.front();
    const Figure* found = frame->findFigure(figureId);
    const int at = found ? found->getSegmentPosition(selectedSegment) : -1;
    if (at < 0)
        return;
    const Segment& current = std::as_const(found->segments)[static_cast<std::size_t>(at)];
    // A bent segment does not slide.
    if (current.bendy && current.curve != 0.0)
        return;
    Utilities& u = Utilities::instance();
    const double scale = found->scale;
    if (!(std::abs(scale) > 0.0))
        return;
    const QPointF start = current.parent == -1
                              ? found->location
                              : u.getOffset(*found, found->getSegment(current.parent), false);
    // The children's ends are measured before anything moves, so that they stay where they are.
    std::vector<std::pair<std::size_t, QPointF>> childEnds;
    for (std::size_t i = 0; i < found->segments.size(); ++i) {
        const Segment& child = std::as_const(found->segments)[i];
        if (!child.polyfillMarker && child.parent == selectedSegment)
            childEnds.emplace_back(i, u.getOffset(*found, child, true));
    }
    Figure& figure = *frame->findFigureMutable(figureId);
    for (const auto& [index, end] : childEnds) {
        Segment& child = figure.segments[index];
        child.setLocation((end - point) / scale);
        child.setLengthAndAngle();
    }
    Segment& segment = figure.segments[static_cast<std::size_t>(at)];
    segment.setLocation((point - start) / scale);
    segment.setLengthAndAngle();
    const Figure host = figure;
    u.moveAttached(host, -1);
    std::unordered_set<int> visited;
    buildRenderItemsRecursive(*frame, activeLayer, figureId, false, visited);
    updateViews(false);
}
