/*
 * Finds the colour slots linked to a palette swatch across everything the Director holds, and
 * turns them into plain stored paint. Two parallel walks go down from layers to frames, figures,
 * segments and strokes: the "binds" functions only read and stop at the first match, while the
 * "visit" functions write. The writing walk asks the reading one before it opens a figure or
 * segment, so a link slot added to one must be added to the other, or it will be skipped. Both
 * entry points cover the same places: the open layer sets, the movie clips, the scene effects and
 * the background keys.
 */
#include "director/palette/linked_color_scene.h"

#include "director/core/director.h"
#include "drawing/stroke_paint_edits.h"
#include "model/polyfill.h"
#include "particles/fx_color_slots.h"

namespace {

// The id alone is not enough: a slot with linked false does not count, even if it still carries
// the swatch's id.
bool bound(const ColorLink& link, const QString& id)
{
    return link.linked && link.swatchId == id;
}

bool segmentBinds(const Segment& segment, const QString& id)
{
    if (bound(segment.colorLink, id) || bound(segment.gradientLink, id) ||
        bound(segment.fillColorLink, id))
        return true;
    for (const DrawingStroke& stroke : std::as_const(segment.drawingStrokes))
        if (bound(stroke.colorLink, id) || bound(stroke.fillLink, id))
            return true;
    return false;
}

// Which colour slots an effect has depends on its type, so only the slots listed for that type are
// checked.
bool fxStackBinds(const std::vector<FigureFx>& stack, const QString& id)
{
    for (const FigureFx& fx : stack)
        for (int slot : figureFxTypeColorSlots(fx.type))
            if (bound(figureFxColorLink(fx, slot), id))
                return true;
    return false;
}

// visitLayer skips a figure for which this returns false, so every link that visitFigure releases
// has to be tested here or in the helpers it calls.
bool figureBinds(const Figure& figure, const QString& id)
{
    if (bound(figure.colorLink, id) || bound(figure.fillLink, id) ||
        bound(figure.textGradientLink, id) || bound(figure.textStrokeLink, id))
        return true;
    for (const Segment& segment : std::as_const(figure.segments))
        if (segmentBinds(segment, id))
            return true;
    for (const Polyfill& polyfill : std::as_const(figure.polyfills))
        if (bound(polyfill.gradientLink, id) || bound(polyfill.strokeLink, id))
            return true;
    return fxStackBinds(figure.fxStack, id);
}

// Clears the link first, then stores the paint: the materialise calls keep whatever link state
// they find only for slots that are still bound.
template <typename Materialize>
void release(ColorLink& link, const QString& id, Materialize materialize)
{
    if (!bound(link, id))
        return;
    link = ColorLink();
    materialize();
}

void visitSegment(Segment& segment, const QString& id, const GradientData& paint)
{
    release(segment.colorLink, id, [&] { segment.materializeStrokeColor(paint); });
    release(segment.gradientLink, id, [&] { segment.materializeStrokeGradient(paint); });
    release(segment.fillColorLink, id, [&] { segment.materializeFillColor(paint); });
    for (std::size_t i = 0; i < segment.drawingStrokes.size(); ++i) {
        // The const view is for looking only. Mutable access follows once a link matches, so
        // strokes that do not use the swatch are not opened for writing.
        const DrawingStroke& look = std::as_const(segment.drawingStrokes)[i];
        if (!bound(look.colorLink, id) && !bound(look.fillLink, id))
            continue;
        DrawingStroke& stroke = segment.drawingStrokes[i];
        release(stroke.colorLink, id, [&] { materializeDrawingStrokeColor(stroke, paint); });
        release(stroke.fillLink, id, [&] { materializeDrawingStrokeFillPaint(stroke, paint); });
    }
}

void visitFxStack(std::vector<FigureFx>& stack, const QString& id, const GradientData& paint)
{
    for (FigureFx& fx : stack)
        materializeFigureFxSlot(fx, id, paint);
}

// A figure can use the swatch in several slots at once, so each is released on its own and none
// ends the walk. The figure's own links come first, then its segments, polyfills and effects.
void visitFigure(Figure& figure, const QString& id, const GradientData& paint)
{
    release(figure.colorLink, id, [&] { figure.materializeStrokeColor(paint); });
    release(figure.fillLink, id, [&] { figure.materializeFillPaint(paint); });
    release(figure.textGradientLink, id, [&] { figure.materializeTextFill(paint); });
    release(figure.textStrokeLink, id, [&] { figure.materializeTextStroke(paint); });
    for (std::size_t i = 0; i < figure.segments.size(); ++i)
        if (segmentBinds(std::as_const(figure.segments)[i], id))
            visitSegment(figure.segments[i], id, paint);
    for (std::size_t i = 0; i < figure.polyfills.size(); ++i) {
        const Polyfill& look = std::as_const(figure.polyfills)[i];
        if (!bound(look.gradientLink, id) && !bound(look.strokeLink, id))
            continue;
        Polyfill& polyfill = figure.polyfills[i];
        release(polyfill.gradientLink, id, [&] { polyfill.materializeFillPaint(paint); });
        release(polyfill.strokeLink, id, [&] { polyfill.materializeStrokeOutline(paint); });
    }
    visitFxStack(figure.fxStack, id, paint);
}

// Effects on the layer have keyframes of their own, apart from the frames, so a layer without any
// figures can still use the swatch.
bool layerBinds(const Layer& layer, const QString& id)
{
    for (const auto& [key, frame] : layer.frames)
        for (const Figure& figure : frame.figures)
            if (figureBinds(figure, id))
                return true;
    for (const auto& [key, fxKey] : layer.layerFxKeyframes)
        if (fxStackBinds(fxKey.fxStack, id))
            return true;
    return false;
}

void visitLayer(Layer& layer, const QString& id, const GradientData& paint)
{
    for (auto& [key, frame] : layer.frames) {
        for (std::size_t i = 0; i < frame.figures.size(); ++i)
            if (figureBinds(std::as_const(frame.figures)[i], id))
                visitFigure(frame.figures[i], id, paint);
    }
    for (auto& [key, fxKey] : layer.layerFxKeyframes)
        if (fxStackBinds(fxKey.fxStack, id))
            visitFxStack(fxKey.fxStack, id, paint);
}

// Every set of layers open: the stage, and while a clip edit or the character workspace shows
// other layers there, the scene's set aside, each enclosing edit level and the copies a Cancel
// puts back. A slot left linked in any of them comes back naming a swatch that is gone.
template <typename DirectorT> // Director or const Director
auto openSceneLayerSets(DirectorT& director)
{
    // The doubled parentheses make decltype follow the constness of director: a const Director
    // gives pointers to const layers, so one template serves both the reading and the writing
    // caller. The pointers reach into the Director itself and hold only until its layer lists or
    // clipEditStack change.
    std::vector<std::remove_reference_t<decltype((director.layers))>*> sets{&director.layers};
    if (director.characterWorkspaceActive && director.stageLayersSetAside)
        sets.push_back(&director.stashedStageLayers);
    if (director.editingClip)
        sets.push_back(&director.stashedSceneLayers);
    for (auto& level : director.clipEditStack) {
        sets.push_back(&level.layers);
        sets.push_back(&level.layersBackup);
    }
    return sets;
}

} // namespace

namespace LinkedColorScene {

// Meant to run while the swatch's paint is still at hand, since the caller passes it in.
// Afterwards the slots keep that look by themselves.
void materializeSwatchBindings(Director& director, const QString& swatchId,
                               const GradientData& paint)
{
    for (std::vector<Layer>* layers : openSceneLayerSets(director))
        for (Layer& layer : *layers)
            visitLayer(layer, swatchId, paint);
    // Movie clips keep colours of their own in their layers; left linked, they would fall back
    // to their stored colours and change on screen when the swatch goes.
    for (Group& clip : director.groups)
        for (Layer& layer : clip.layers)
            visitLayer(layer, swatchId, paint);
    for (auto& [frame, stack] : director.sceneKeys.fxKeys)
        for (SceneFx& fx : stack)
            materializeSceneFxSlot(fx, swatchId, paint);
    // A background key has a single link, handled here in the same order as in release: the link
    // is cleared first, then the paint is stored. The key's own copy is normalised; the caller's
    // paint stays as it was.
    for (auto& [frame, key] : director.sceneKeys.backgroundKeys) {
        if (!bound(key.paintLink, swatchId))
            continue;
        key.paintLink = ColorLink();
        key.paint = paint;
        key.paint.normalize();
    }
}

// Answers whether materializeSwatchBindings would find anything to do, without changing the scene.
// A new place that can hold links has to be added to both functions, or a swatch still in use
// would be reported as unused.
bool sceneBindsSwatch(const Director& director, const QString& swatchId)
{
    for (const std::vector<Layer>* layers : openSceneLayerSets(director))
        for (const Layer& layer : *layers)
            if (layerBinds(layer, swatchId))
                return true;
    for (const Group& clip : director.groups)
        for (const Layer& layer : clip.layers)
            if (layerBinds(layer, swatchId))
                return true;
    // Scene effects have their own type and slot functions, so fxStackBinds cannot be used for
    // them and its loop is repeated here.
    for (const auto& [frame, stack] : director.sceneKeys.fxKeys)
        for (const SceneFx& fx : stack)
            for (int slot : sceneFxTypeColorSlots(fx.type))
                if (bound(sceneFxColorLink(fx, slot), swatchId))
                    return true;
    for (const auto& [frame, key] : director.sceneKeys.backgroundKeys)
        if (bound(key.paintLink, swatchId))
            return true;
    return false;
}

// Offered with the other scene-binding operations; the palette calls the Director directly.
void invalidateRenderCachesForLinkedColorChange(Director& director)
{
    director.invalidateLinkedColorRenderCaches();
}

} // namespace LinkedColorScene
