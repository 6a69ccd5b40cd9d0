#pragma once

#include "model/figure.h"

// The image sequence or clip segment the properties panel's controls reach: the selected
// segment's layer, figure and segment, whether it shows an image group, the group or clip, its
// frame count, the frame shown and a copy of the figure.
struct CaddyTarget
{
    bool valid = false;
    int layer = -1;
    int figureId = -1;
    int segmentId = -1;
    bool isImageGroup = false;
    int targetId = -1;
    int count = 0;
    int currentIndex = -1;
    Figure figure;
};
