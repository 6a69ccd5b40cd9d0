// Polyfills gathered with the fill tool: closing the gathered joints into a new polyfill,
// extending or shortening the selected one, and the geometry every polyfill draws from.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/polyfill.h"

namespace {

constexpr int kPolyfillFillTool = 5;

// The selected polyfill of the first selected figure in the frame, with its figure; null when
// either is missing.
Polyfill* selectedPolyfillOfFrame(Director& d, Frame& frame, Figure** owner)
{
    if (d.selectedFigures.empty() || d.selectedPolyfill == -1)
        return nullptr;
    Figure* figure = frame.findFigureMutable(d.selectedFigures.front());
    if (!figure)
        return nullptr;
    const int at = figure->getPolyfillPosition(d.selectedPolyfill);
    if (at < 0)
        return nullptr;
    *owner = figure;
    return &figure->polyfills[static_cast<std::size_t>(at)];
}

} // namespace

void Director::addPolyfill()
{
    if (selectedFigures.empty() || fillPoints.size() < 2)
        return;
    // On an in-between the stored polyfill would go into the key before, which is not what the
    // canvas shows: refused, and the gathered joints kept.
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    Figure* figure = frame ? frame->findFigureMutable(selectedFigures.front()) : nullptr;
    if (!figure) {
        fillPoints.clear();
        return;
    }
    Polyfill polyfill;
    for (int id : fillPoints)
        polyfill.addSegmentId(id);
    polyfill.id = Utilities::instance().getNextPolyfillId(*figure);
    applyToolFillColorToPolyfill(polyfill, PolyfillGroup);

    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    figure = frame->findFigureMutable(selectedFigures.front());
    const int figureId = figure->id;
    figure->polyfills.push_back(polyfill);
    // A new polyfill is drawn above every part of its figure.
    figure->insertPolyfillMarker(polyfill.id, static_cast<int>(figure->segments.size()));
    // Its outline is built before the step closes: the step keeps the frame as it is then, and
    // a redo that put back a polyfill without its outline would show no fill.
    buildPainterPaths(*frame, 0, figureId);
    undo.finalizeFrameChangeUndo(*frame);

    selectedPolyfill = polyfill.id;
    pendingFillActive = false;
    updateViews(false);
    setSceneDirty();
    updateThumbnail(currentFrame);
    fillPoints.clear();
}

void Director::finalizePolyfill(bool)
{
    if (currentTool == kPolyfillFillTool && pendingFillActive)
        addPolyfill();
}

void Director::addPolyfillPoint()
{
    if (currentTool != kPolyfillFillTool)
        return;
    Frame* frame = currentKeyframeFrame();
    Figure* figure = nullptr;
    Polyfill* polyfill = frame ? selectedPolyfillOfFrame(*this, *frame, &figure) : nullptr;
    if (!polyfill || polyfill->segmentIds.isEmpty())
        return;
    if (selectedSegment == polyfill->segmentIds.front() ||
        selectedSegment == polyfill->segmentIds.back())
        return;
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    polyfill = selectedPolyfillOfFrame(*this, *frame, &figure);
    polyfill->addSegmentId(selectedSegment);
    buildPainterPaths(*frame, 0, figure->id);
    undo.finalizeFrameChangeUndo(*frame);
    // The extended polyfill is an edit like any other: without the mark, quitting would drop it
    // without asking.
    setSceneDirty();
}

void Director::deleteLastFillPoint(bool)
{
    if (currentTool != kPolyfillFillTool) {
        deleteSomething(false);
        return;
    }
    if (pendingFillActive && selectedPolyfill == -1 && !fillPoints.empty()) {
        fillPoints.pop_back();
        if (fillPoints.empty())
            pendingFillActive = false;
        updateViews(false);
        return;
    }
    Frame* frame = currentKeyframeFrame();
    Figure* figure = nullptr;
    Polyfill* polyfill = frame ? selectedPolyfillOfFrame(*this, *frame, &figure) : nullptr;
    if (!polyfill)
        return;
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    polyfill = selectedPolyfillOfFrame(*this, *frame, &figure);
    const int figureId = figure->id;
    if (polyfill->segmentIds.size() < 2) {
        const int polyfillId = polyfill->id;
        figure->removePolyfillMarker(polyfillId);
        const int at = figure->getPolyfillPosition(polyfillId);
        figure->polyfills.erase(figure->polyfills.begin() + at);
        buildPainterPaths(*frame, 0, figureId);
        undo.finalizeFrameChangeUndo(*frame);
        selectedPolyfill = -1;
    } else {
        polyfill->segmentIds.removeLast();
        buildPainterPaths(*frame, 0, figureId);
        undo.finalizeFrameChangeUndo(*frame);
    }
    updateViews(false);
    setSceneDirty();
}

void Director::buildPainterPaths(Frame& frame, int, int figureId) const
{
    Figure* figure = frame.findFigureMutable(figureId);
    if (!figure)
        return;
    Utilities& u = Utilities::instance();
    const Figure& shape = *figure;
    // Joint positions first, from a read-only view, so the polyfill list detaches once.
    struct Joints
    {
        bool started = false;
        QPointF start;
        QList<QPointF> points;
    };
    std::vector<Joints> geometry;
    std::vector<QPainterPath> paths;
    for (const Polyfill& polyfill : shape.polyfills) {
        Joints joints;
        for (int id : polyfill.segmentIds) {
            QPointF joint;
            if (id == -1) {
                joint = shape.location;
            } else {
                const int at = shape.getSegmentPosition(id);
                if (at < 0)
                    continue;
                joint = u.getOffset(shape, shape.segments[static_cast<std::size_t>(at)], false);
            }
            if (!joints.started) {
                joints.start = joint;
                joints.started = true;
            } else {
                joints.points.append(joint);
            }
        }
        geometry.push_back(joints);
        const bool rebuild = polyfill.segmentIds.size() > 1;
        paths.push_back(
            rebuild ? u.getFillPainterPath(shape, std::vector<int>(polyfill.segmentIds.cbegin(),
                                                                   polyfill.segmentIds.cend()))
                    : QPainterPath());
    }
    for (std::size_t i = 0; i < geometry.size(); ++i) {
        Polyfill& polyfill = figure->polyfills[i];
        // A polyfill left with fewer than two joints (after Delete Last Fill Point, or one whose
        // joints are gone) outlines nothing: an old path kept here would still be drawn and
        // counted in the figure's bounds.
        polyfill.points = geometry[i].points;
        polyfill.startPoint = geometry[i].started ? geometry[i].start : QPointF();
        polyfill.path = paths[i];
    }
}
