#ifndef VK_MODEL_LAYER_FX_BLEND_H
#define VK_MODEL_LAYER_FX_BLEND_H

#include "model/figure_fx.h"
#include "model/metatype_out_of_line.h"

#include <QMetaType>

#include <vector>

// The effect stack and opacity a layer is composited with at one frame.
struct LayerFxResolved
{
    std::vector<FigureFx> stack;
    double opacity = 1.0;
};

VK_DECLARE_METATYPE(LayerFxResolved)

// Two keyed layer effect stacks at progress t: a stack never fades in or out (one empty stack
// gives the other), the i-th effect of a type in `a` blends with the i-th of that type in `b`,
// an effect of `a` without a partner stays as it is and one of `b` without a partner is left
// out.
std::vector<FigureFx> blendLayerFxStacks(const std::vector<FigureFx>& a,
                                         const std::vector<FigureFx>& b, double t);

#endif // VK_MODEL_LAYER_FX_BLEND_H
