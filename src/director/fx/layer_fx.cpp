// The effect stack and opacity of a layer at a frame.
#include "director/core/director.h"

#include "fx/fx_clips.h"

#include <iterator>

namespace {

// The step amount of the layer's content key at an effect key's frame; 1 when the layer has
// none there (a clip-only diamond holds no span of its own).
int layerFxStepAt(const Layer& layer, int frame)
{
    const auto it = layer.frames.find(frame);
    return it == layer.frames.end() || it->second.clipOnlyChange ? 1 : it->second.tweenStepAmount;
}

} // namespace

LayerFxResolved Director::getResolvedLayerFxState(int frame, int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return LayerFxResolved();
    return getResolvedLayerFxState(layers[static_cast<std::size_t>(layer)], layer, frame);
}

std::vector<FigureFx> Director::getResolvedLayerFxStack(int frame, int layer) const
{
    return getResolvedLayerFxState(frame, layer).stack;
}

LayerFxResolved Director::getResolvedLayerFxState(const Layer& layer, int layerIndex,
                                                  int frame) const
{
    LayerFxResolved resolved;
    const auto& keys = layer.layerFxKeyframes;
    // k: the last effect key at or before the frame; n: the one after it.
    const auto next = keys.upper_bound(frame);
    const auto current = next == keys.begin() ? keys.end() : std::prev(next);
    // The span handed to the curve is the distance between the two effect keys, so the tween
    // reaches n's values only on n itself.
    const auto progress = [&]() {
        const int span = next->first - current->first;
        return getTweenStepPercentage(span, frame - current->first, current->second.stackTweenType,
                                      layerFxStepAt(layer, current->first));
    };
    const bool tweens = current != keys.end() && current->second.stackTweenType != 0 &&
                        next != keys.end() && next->first - current->first > 0 &&
                        frame < next->first;

    if (hasLayerFxClips(layer.fxClips, layerIndex)) {
        resolved.stack = layerFxStackFromClips(layer.fxClips, layerIndex, frame);
        if (current != keys.end()) {
            const double from = current->second.stackOpacity;
            resolved.opacity =
                tweens ? from + progress() * (next->second.stackOpacity - from) : from;
        }
        return resolved;
    }

    if (current == keys.end())
        return resolved;
    if (tweens) {
        const double p = progress();
        resolved.stack = blendLayerFxStacks(current->second.fxStack, next->second.fxStack, p);
        const double from = current->second.stackOpacity;
        resolved.opacity = from + p * (next->second.stackOpacity - from);
    } else {
        resolved.stack = current->second.fxStack;
        resolved.opacity = current->second.stackOpacity;
    }
    overlayFigureFxClipProperties(resolved.stack, layer.fxClips, -1, frame);
    return resolved;
}
