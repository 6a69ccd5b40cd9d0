// Edits of the active drawing stroke: the same stroke, found by its id, in every selected keyframe
// and selected figure.
#include "director/director.h"
#include "director/director_property_edit.h"
#include "director/undo.h"

// The setters here wrap one change in a lambda and pass it to mutateActiveDrawingStroke, which
// picks the target keyframes and runs the lambda on them through propedit::sliderEdit. Before any
// keyframe is changed, the id of the active stroke is read from the first selected figure on the
// keyframe at currentFrame. mutateStrokeInFrame then finds that id in each selected figure, so the
// stroke may sit at another index elsewhere. An empty id makes it fall back to the active index.
QString Director::activeDrawingStrokeMatchId() const
{
    const int segmentId = activeDrawingInkSegmentId();
    if (activeDrawingStrokeIndex < 0 || segmentId < 0 || selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return QString();
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    // The lookup is exact, so when currentFrame lies between two keyframes the id stays empty and
    // the index decides in the target frames.
    auto it = frames.find(currentFrame);
    if (it == frames.end())
        return QString();
    const Figure* figure = it->second.findFigure(selectedFigures.front());
    if (!figure)
        return QString();
    const int at = figure->getSegmentPosition(segmentId);
    if (at < 0)
        return QString();
    const Segment& segment = figure->segments.at(static_cast<std::size_t>(at));
    // The active index is kept apart from the stroke list, so it is checked against this segment's
    // list before it is used.
    if (activeDrawingStrokeIndex >= static_cast<int>(segment.drawingStrokes.size()))
        return QString();
    return segment.drawingStrokes.at(static_cast<std::size_t>(activeDrawingStrokeIndex)).id;
}

namespace {

// Applies the mutator to the active stroke in every selected figure of one keyframe. A keyframe
// whose segment lacks a stroke with the match id is left alone: the stroke at the same index
// there is another stroke.
bool mutateStrokeInFrame(Director& d, Frame& frame, int frameNumber, const QString& matchId,
                         const std::function<void(DrawingStroke&, Figure&)>& mutator, bool rebuild,
                         bool dropGlCache)
{
    const int segmentId = d.activeDrawingInkSegmentId();
    bool changed = false;
    for (int id : d.selectedFigures) {
        const int figureAt = frame.getFigurePosition(id);
        if (figureAt < 0)
            continue;
        // The search reads through const references; the writable ones are taken further down,
        // once the stroke is known to exist.
        const Figure& probe = frame.figures.at(static_cast<std::size_t>(figureAt));
        const int segmentAt = probe.getSegmentPosition(segmentId);
        if (segmentAt < 0)
            continue;
        const auto& strokes = probe.segments.at(static_cast<std::size_t>(segmentAt)).drawingStrokes;
        int strokeAt = -1;
        // With a known id the index is never consulted. If the active stroke has index 2 on
        // currentFrame and its id is found at index 0 here, stroke 0 is edited.
        if (!matchId.isEmpty()) {
            for (std::size_t i = 0; i < strokes.size(); ++i)
                if (strokes.at(i).id == matchId) {
                    strokeAt = static_cast<int>(i);
                    break;
                }
        } else if (d.activeDrawingStrokeIndex >= 0 &&
                   d.activeDrawingStrokeIndex < static_cast<int>(strokes.size())) {
            strokeAt = d.activeDrawingStrokeIndex;
        }
        if (strokeAt < 0)
            continue;
        Figure& figure = frame.figures[static_cast<std::size_t>(figureAt)];
        Segment& segment = figure.segments[static_cast<std::size_t>(segmentAt)];
        mutator(segment.drawingStrokes[static_cast<std::size_t>(strokeAt)], figure);
        // The mutator has to run first: the caches are dropped and the render items rebuilt for
        // the stroke as it now is.
        d.invalidateFigureStrokeCaches(figure, dropGlCache);
        if (rebuild)
            d.buildRenderItems(frame, d.activeLayer, figure.id, false);
        // This means that a stroke was found and handed to the mutator. Values are not compared,
        // so setting the same colour again also counts as a change.
        changed = true;
    }
    (void)frameNumber;
    return changed;
}

} // namespace

// The common path of all the stroke setters. The mutator may run several times in one call, once
// for each selected figure that has the stroke in each target frame, so it should set values and
// not add to them.
bool Director::mutateActiveDrawingStroke(
    const std::function<void(DrawingStroke&, Figure&)>& mutator, bool rebuild, bool dragging,
    bool dropGlCache)
{
    if (activeDrawingStrokeIndex < 0 || activeDrawingInkSegmentId() < 0 || selectedFigures.empty())
        return false;
    // A copy is taken so that the current frame can stand in for an empty selection without
    // altering selectedFrames.
    std::vector<int> targets = selectedFrames;
    if (targets.empty())
        targets.push_back(currentFrame);
    const QString matchId = activeDrawingStrokeMatchId();

    const propedit::SliderOutcome outcome = propedit::sliderEdit(
        *this, propedit::StrokeThicknessDrag, dragging, targets,
        [&](Frame& frame, int n) {
            return mutateStrokeInFrame(*this, frame, n, matchId, mutator, rebuild, dropGlCache);
        },
        false);
    // An edit can close a drag without changing anything further, and that case needs the same
    // invalidation.
    if (outcome.changed || outcome.closed) {
        if (targets.size() > 1 && viewer)
            viewer->invalidateOnions();
        // While dragging, the target frames are invalidated; at the end it is the frames that
        // sliderEdit reports as closed.
        invalidateFinalFrameCacheForFrames(dragging ? targets : outcome.closedFrames);
    }
    updateViews(dragging);
    if (!dragging)
        updateProperties();
    setSceneDirty();
    // A release at the value of the last live step still returns true if it closed the drag.
    return dragging ? outcome.changed : (outcome.changed || outcome.closed);
}

void Director::setDrawingStrokeColor(const QColor& color)
{
    mutateActiveDrawingStroke(
        [&color](DrawingStroke& stroke, Figure&) {
            stroke.color = color;
            stroke.hasColor = true;
            // An empty link replaces the old one, so the stroke does not keep a link next to the
            // colour just set.
            stroke.colorLink = ColorLink();
        },
        true, false, true);
}

void Director::setDrawingStrokeThickness(double width, bool dragging)
{
    mutateActiveDrawingStroke(
        [width](DrawingStroke& stroke, Figure&) {
            stroke.thickness = width;
            stroke.hasThickness = true;
        },
        true, dragging, true);
}

void Director::setDrawingStrokeBrushSettings(const StrokeBrushSettings& settings)
{
    mutateActiveDrawingStroke(
        [&settings](DrawingStroke& stroke, Figure&) {
            stroke.brush = settings;
            stroke.hasBrush = true;
        },
        true, false, true);
}

void Director::setDrawingStrokeFilled(bool on)
{
    mutateActiveDrawingStroke([on](DrawingStroke& stroke, Figure&) { stroke.filled = on; }, true,
                              false, true);
}

void Director::setDrawingStrokeClosed(bool on)
{
    mutateActiveDrawingStroke([on](DrawingStroke& stroke, Figure&) { stroke.closed = on; }, true,
                              false, true);
}

void Director::setDrawingStrokeJoinStyle(int style)
{
    mutateActiveDrawingStroke([style](DrawingStroke& stroke, Figure&) { stroke.joinStyle = style; },
                              true, false, true);
}

void Director::setDrawingStrokeFillGradient(const GradientData& paint)
{
    mutateActiveDrawingStroke(
        [&paint](DrawingStroke& stroke, Figure&) {
            stroke.fillGradient = paint;
            stroke.hasFillGradient = true;
            stroke.fillLink = ColorLink();
        },
        true, false, true);
}

void Director::setDrawingStrokeFillPaint(const FillPaintData& paint, bool dragging)
{
    // The paint is normalized once on a copy, gradient first, so every stroke reached by this edit
    // receives the same values.
    FillPaintData normalized = paint;
    normalized.gradient.normalize();
    normalizeFillPaintData(normalized);
    // Unlike the other setters, this one passes false for both rebuild and dropGlCache, so
    // mutateStrokeInFrame invalidates the stroke caches but does not rebuild the render items.
    mutateActiveDrawingStroke(
        [&normalized](DrawingStroke& stroke, Figure&) {
            stroke.fillGradient = normalized.gradient;
            stroke.hasFillGradient = true;
            stroke.fillLink = ColorLink();
            stroke.fillPaintMode = normalized.mode;
            stroke.hasFillPaintMode = true;
        },
        false, dragging, false);
}
