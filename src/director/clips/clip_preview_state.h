#pragma once

// What the canvas shows of a clip segment while a panel control is dragged, before anything is
// recorded: the look offset and the morph weights being previewed.

#include "model/morph_channel.h"

#include <QPointF>

struct LookPreview
{
    bool active = false;
    int layer = -1;
    int figureId = -1;
    int segmentId = -1;
    QPointF offset{0.0, 0.0};
};

struct MorphWeightPreview
{
    int layer = -1;
    int figureId = -1;
    int segmentId = -1;
    MorphWeightMap weights;
};
