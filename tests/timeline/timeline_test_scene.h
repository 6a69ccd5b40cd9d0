#pragma once

// Small scenes for the timeline tests and the timeline benchmark.

#include "director/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <initializer_list>

namespace vktest {

inline Frame timelineKeyWithFigure(int figureId)
{
    Frame frame;
    Figure figure;
    figure.id = figureId;
    frame.figures.push_back(figure);
    return frame;
}

// `count` layers, each with a key holding one figure at every frame listed.
inline void setTimelineLayers(Director& d, int count, std::initializer_list<int> keys = {0})
{
    d.layers.clear();
    for (int i = 0; i < count; ++i) {
        Layer layer;
        layer.name = QStringLiteral("L%1").arg(i);
        for (int k : keys)
            layer.frames[k] = timelineKeyWithFigure(100 * i + k + 1);
        d.layers.push_back(layer);
    }
    d.activeLayer = 0;
}

} // namespace vktest
