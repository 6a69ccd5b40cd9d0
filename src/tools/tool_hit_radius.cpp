/*
 * Divides screen pixels by the canvas zoom: 10 pixels give 20 units at zoom 0.5, and the floor of
 * 8 at zoom 2.
 */
#include "tools/tool_hit_radius.h"

#include "director/core/director.h"

#include <algorithm>
#include <cmath>

double toolHitRadius(const Director* director, double screenPixels)
{
    double zoom = 1.0;
    if (director && director->viewer) {
        const double perPixel = director->viewer->sceneLengthFromScreenPixels(1.0);
        zoom = perPixel > 0.0 && std::isfinite(perPixel) ? 1.0 / perPixel : 0.0;
    }
    return std::max(8.0, screenPixels / std::max(0.001, zoom));
}
