// The content of a clip instance, drawn as one frame or layer by layer when a layer of the clip
// is translucent or carries effects.
#include "viewer/clip_layers_context.h"

#include "director/core/director.h"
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

} // namespace

bool Viewer::clipLayerHasEffects(const LayerFxResolved& state)
{
    if (state.opacity < 0.999999999)
        return true;
    return std::any_of(state.stack.begin(), state.stack.end(),
                       [](const FigureFx& fx) { return fx.enabled && fx.inRange; });
}

void Viewer::drawClipLayers(const ClipLayersContext& context, QPainter& painter, bool onionSkin,
                            bool outlineOrThumbnail)
{
    Director* d = director;
    const Group* group = context.group;
    const auto drawFigures = [&](Frame& frame, QPainter& target) {
        for (Figure& f : frame.figures)
            prepareDrawFigure(target, f, onionSkin, kClipContentLayer, true, outlineOrThumbnail);
    };
    const bool simple =
        context.simple || !d || !group || group->layers.size() <= 1 || !context.frame;
    if (simple) {
        if (context.frame)
            drawFigures(*context.frame, painter);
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
        drawFigures(*context.frame, painter);
        return;
    }

    const ClipLayersContext::Instance& instance = context.instance;
    for (std::size_t i = 0; i < group->layers.size(); ++i) {
        const Layer& layer = group->layers[i];
        if (!layer.visible || layer.frames.empty())
            continue;
        const int index = static_cast<int>(i);
        // Each layer shows what the whole frame shows of it: the instance's tween and look
        // offset when the frame is the instance's own display.
        Frame pose;
        if (!instance.active ||
            !d->resolveClipInstanceLayerDisplay(instance.layer, instance.keyFrame, instance.offset,
                                                instance.figureId, instance.segmentId, group->id,
                                                index, pose, instance.recordingFrame))
            pose = d->resolveClipLayerPose(group->id, index, context.clipFrame, context.weights);
        if (clipLayerHasEffects(states[i])) {
            // The layer buffer is drawn at the canvas's own geometry, as the scene's layers are.
            const auto drawPose = [&](QPainter& layerPainter) {
                setPainterTransform(layerPainter, false);
                drawFigures(pose, layerPainter);
            };
            if (compositeLayerWithGlFx(painter, context.clipFrame, index, onionSkin, drawPose,
                                       &states[i]))
                continue;
        }
        drawFigures(pose, painter);
    }
}
