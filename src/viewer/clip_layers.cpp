// The content of a clip instance, drawn as one frame or layer by layer when a layer of the clip
// is translucent or carries effects.
#include "viewer/clip_layers.h"

#include "director/director.h"
#include "director/director_clip_display.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "viewer/viewer.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// Clip content shows no edit marks of its own: it is drawn as off the active layer.
constexpr int kClipContentLayer = -1;

void drawClipFrameFigures(Viewer& viewer, Frame& frame, QPainter& painter, bool onionSkin,
                          bool outlineOrThumbnail)
{
    for (std::size_t i = 0; i < frame.figures.size(); ++i) {
        Figure& f = frame.figures[i];
        viewer.prepareDrawFigure(painter, f, onionSkin, kClipContentLayer, true,
                                 outlineOrThumbnail);
    }
}

} // namespace

bool clipLayerHasEffects(const LayerFxResolved& state)
{
    if (state.opacity < 0.999999999)
        return true;
    return std::any_of(state.stack.begin(), state.stack.end(),
                       [](const FigureFx& fx) { return fx.enabled; });
}

void drawClipLayers(Viewer& viewer, const ClipLayersContext& context, QPainter& painter,
                    bool onionSkin, bool outlineOrThumbnail)
{
    Director* d = viewer.director;
    const Group* group = context.group;
    const bool simple =
        context.simple || !d || !group || group->layers.size() <= 1 || !context.frame;
    if (simple) {
        if (context.frame)
            drawClipFrameFigures(viewer, *context.frame, painter, onionSkin, outlineOrThumbnail);
        return;
    }

    // Each layer's effects at the clip's frame; without any the resolved frame is drawn as is.
    std::vector<LayerFxResolved> states;
    states.reserve(group->layers.size());
    bool anyEffects = false;
    for (std::size_t i = 0; i < group->layers.size(); ++i) {
        states.push_back(
            d->getResolvedLayerFxState(group->layers[i], static_cast<int>(i), context.clipFrame));
        anyEffects = anyEffects || clipLayerHasEffects(states.back());
    }
    if (!anyEffects) {
        drawClipFrameFigures(viewer, *context.frame, painter, onionSkin, outlineOrThumbnail);
        return;
    }

    for (std::size_t i = 0; i < group->layers.size(); ++i) {
        const Layer& layer = group->layers[i];
        if (!layer.visible || layer.frames.empty())
            continue;
        const int index = static_cast<int>(i);
        Frame pose = resolveClipLayerPose(*d, group->id, index, context.clipFrame, context.weights);
        if (clipLayerHasEffects(states[i])) {
            // The layer buffer is drawn at the canvas's own geometry, as the scene's layers are.
            const auto drawPose = [&](QPainter& layerPainter) {
                viewer.setPainterTransform(layerPainter, false);
                drawClipFrameFigures(viewer, pose, layerPainter, onionSkin, outlineOrThumbnail);
            };
            if (viewer.compositeLayerWithGlFx(painter, context.clipFrame, index, onionSkin,
                                              drawPose, &states[i]))
                continue;
        }
        drawClipFrameFigures(viewer, pose, painter, onionSkin, outlineOrThumbnail);
    }
}
