// The brush of whole drawing figures, set from the figure colour popup's brush section, and the
// brush outlines its render items keep.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"

void Director::invalidateBrushSegmentOutlineCacheForFigure(int layer, int figureId)
{
    if (layers.empty() || layer < 0 || currentFrame < 0 || layer >= static_cast<int>(layers.size()))
        return;
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    const auto it = frames.find(currentFrame);
    if (it == frames.end())
        return;
    Figure* figure = it->second.findFigureMutable(figureId);
    if (!figure)
        return;
    // The next render-item build computes the outlines again.
    for (Segment& segment : figure->segments) {
        segment.renderItem.brushOutline = QPainterPath();
        segment.renderItem.hasBrushOutline = false;
        segment.renderItem.stampCenterline.clear();
        segment.renderItem.hasStampCenterline = false;
    }
    brushOutlineCache.erase({layer, figureId});
    invalidateStampPlacementCacheForFigure(layer, figureId);
}

void Director::setFigureBrushSettings(const StrokeBrushSettings& settings, bool dragging)
{
    StrokeBrushSettings stored = settings;
    if (stored.index < 0)
        stored.index = 0;
    if (selectedFigures.empty())
        return;
    // A final change to the brush every selected figure already has (the checked row clicked
    // again, a handle pressed and let go in place) is no edit: no step, and the scene stays as
    // saved. One that ends a drag still closes the drag's step.
    if (!dragging && !Undo::instance().isPending()) {
        if (const Frame* frame = propedit::keyframeOf(*this, currentFrame)) {
            bool same = true;
            bool any = false;
            for (int id : selectedFigures) {
                if (const Figure* figure = frame->findFigure(id)) {
                    any = true;
                    same = same && figure->figureBrush == stored;
                }
            }
            if (any && same)
                return;
        }
    }
    // The figure brush is a property of the pose being drawn: only the current keyframe changes,
    // however many keyframes are selected. A drag keeps the key's record open until the release.
    const bool edited = propedit::currentKeyEdit(*this, dragging, [this, &stored](Frame& frame) {
        for (int id : selectedFigures) {
            Figure* figure = frame.findFigureMutable(id);
            if (!figure)
                continue;
            figure->figureBrush = stored;
            clearFigureRenderCaches(*figure);
            invalidateBrushSegmentOutlineCacheForFigure(activeLayer, id);
            invalidateStampPlacementCacheForFigure(activeLayer, id);
            buildRenderItems(frame, activeLayer, id, false);
        }
    });
    if (!edited)
        return;
    if (!dragging)
        updateProperties();
    updateViews(dragging);
    setSceneDirty();
}
