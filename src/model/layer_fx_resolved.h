#pragma once

#include "model/figure_fx.h"

#include <vector>

// A layer's effect stack and opacity as they apply at one frame.
struct LayerFxResolved
{
    std::vector<FigureFx> stack;
    double opacity = 1.0;
};
