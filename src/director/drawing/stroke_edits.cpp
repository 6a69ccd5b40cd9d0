// Edits of the active drawing stroke: the same stroke, found by its id, in every selected keyframe
// and selected figure.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"
#include "drawing/stroke_paint_edits.h"

QString Director::activeDrawingStrokeMatchId() const
{
    const int segmentId = activeDrawingInkSegmentId();
    if (activeDrawingStrokeIndex < 0 || segmentId < 0 || selectedFigures.empty() ||
        activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return QString();
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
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
    if (activeDrawingStrokeIndex >= static_cast<int>(segment.drawingStrokes.size()))
        return QString();
    return segment.drawingStrokes.at(static_cast<std::size_t>(activeDrawingStrokeIndex)).id;
}

namespace {

// Applies the mutator to the active stroke in every selected figure of one keyframe. A keyframe
// whose segment lacks a stroke with the match id is left alone: the stroke at the same index
// there is another stroke. `touchCaches` false leaves the figure's caches and render items as
// they are (the steps of a fill paint drag).
bool mutateStrokeInFrame(Director& d, Frame& frame, const QString& matchId,
                         const std::function<void(DrawingStroke&, Figure&)>& mutator, bool rebuild,
                         bool dropGlCache, bool touchCaches)
{
    const int segmentId = d.activeDrawingInkSegmentId();
    bool changed = false;
    for (int id : d.selectedFigures) {
        const int figureAt = frame.getFigurePosition(id);
        if (figureAt < 0)
            continue;
        const Figure& probe = frame.figures.at(static_cast<std::size_t>(figureAt));
        const int segmentAt = probe.getSegmentPosition(segmentId);
        if (segmentAt < 0)
            continue;
        const auto& strokes = probe.segments.at(static_cast<std::size_t>(segmentAt)).drawingStrokes;
        int strokeAt = -1;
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
        if (touchCaches) {
            d.invalidateFigureStrokeCaches(figure, dropGlCache);
            if (rebuild)
                d.buildRenderItems(frame, d.activeLayer, figure.id, false);
        }
        changed = true;
    }
    return changed;
}

// The drawing-stroke edit: the active stroke in every target keyframe under one record, or one
// record per drag of `owner`.
bool mutateStrokes(Director& d, int owner,
                   const std::function<void(DrawingStroke&, Figure&)>& mutator, bool rebuild,
                   bool dragging, bool dropGlCache, bool touchCachesWhileDragging)
{
    if (d.activeDrawingStrokeIndex < 0 || d.activeDrawingInkSegmentId() < 0 ||
        d.selectedFigures.empty())
        return false;
    std::vector<int> targets = d.selectedFrames;
    if (targets.empty())
        targets.push_back(d.currentFrame);
    const QString matchId = d.activeDrawingStrokeMatchId();
    const bool touchCaches = !dragging || touchCachesWhileDragging;

    const propedit::SliderOutcome outcome = propedit::sliderEdit(
        d, owner, dragging, targets,
        [&](Frame& frame, int) {
            return mutateStrokeInFrame(d, frame, matchId, mutator, rebuild, dropGlCache,
                                       touchCaches);
        },
        false);
    if (outcome.changed || outcome.closed) {
        if (targets.size() > 1 && d.viewer)
            d.viewer->invalidateOnions();
        d.invalidateFinalFrameCacheForFrames(dragging ? targets : outcome.closedFrames);
    }
    d.updateViews(dragging);
    if (!dragging)
        d.updateProperties();
    d.setSceneDirty();
    return dragging ? outcome.changed : (outcome.changed || outcome.closed);
}

} // namespace

bool Director::mutateActiveDrawingStroke(
    const std::function<void(DrawingStroke&, Figure&)>& mutator, bool rebuild, bool dragging,
    bool dropGlCache)
{
    return mutateStrokes(*this, propedit::StrokeThicknessDrag, mutator, rebuild, dragging,
                         dropGlCache, true);
}

void Director::setDrawingStrokeColor(const QColor& color, bool dragging)
{
    mutateStrokes(
        *this, propedit::StrokeColorDrag,
        [color](DrawingStroke& stroke, Figure&) { ::setDrawingStrokeColor(stroke, color); }, true,
        dragging, true, true);
}

void Director::setDrawingStrokeThickness(double width, bool dragging)
{
    mutateActiveDrawingStroke(
        [width](DrawingStroke& stroke, Figure&) { ::setDrawingStrokeThickness(stroke, width); },
        true, dragging, true);
}

void Director::setDrawingStrokeBrushSettings(const StrokeBrushSettings& settings, bool dragging)
{
    StrokeBrushSettings stored = settings;
    if (stored.index < 0)
        stored.index = 0;
    mutateStrokes(
        *this, propedit::StrokeBrushDrag,
        [stored](DrawingStroke& stroke, Figure&) {
            ::setDrawingStrokeBrushSettings(stroke, stored);
        },
        true, dragging, true, true);
}

void Director::setDrawingStrokeFilled(bool on)
{
    mutateActiveDrawingStroke(
        [on](DrawingStroke& stroke, Figure&) { ::setDrawingStrokeFilled(stroke, on); }, true, false,
        true);
}

void Director::setDrawingStrokeClosed(bool on)
{
    mutateActiveDrawingStroke(
        [on](DrawingStroke& stroke, Figure&) { ::setDrawingStrokeClosed(stroke, on); }, true, false,
        true);
}

void Director::setDrawingStrokeJoinStyle(int style)
{
    mutateActiveDrawingStroke(
        [style](DrawingStroke& stroke, Figure&) { ::setDrawingStrokeJoinStyle(stroke, style); },
        true, false, true);
}

void Director::setDrawingStrokeFillGradient(const GradientData& paint)
{
    // The gradient alone: its stops decide the mode, and a texture the stroke had is dropped.
    FillPaintData data;
    data.gradient = paint;
    data.mode = paint.hasGradient() ? FillPaintGradient : FillPaintSolid;
    data.texture = FillTextureSettings();
    setDrawingStrokeFillPaint(data, false);
}

void Director::setDrawingStrokeFillPaint(const FillPaintData& paint, bool dragging)
{
    FillPaintData normalized = paint;
    normalized.gradient.normalize();
    normalizeFillPaintData(normalized);
    // A drag writes only the fill fields; the figure's caches and render items wait for the
    // release, which keeps the last dragged paint.
    mutateStrokes(
        *this, propedit::StrokeFillPaintDrag,
        [&normalized](DrawingStroke& stroke, Figure&) {
            ::setDrawingStrokeFillGradient(stroke, normalized.gradient);
            ::setDrawingStrokeFillTexture(stroke, normalized.texture);
            ::setDrawingStrokeFillPaintMode(stroke, normalized.mode);
        },
        false, dragging, false, false);
}
