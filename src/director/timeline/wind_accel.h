#pragma once

#include "model/prop_keyframe_store.h"

#include <QPointF>

#include <cstdint>

// Smooth value noise of three octaves in 0..1, continuous in x; the same seed and x always give
// the same value.
double windNoise(std::uint32_t seed, double x);

// The push of a wind at a frame in pixels per second squared (x right, y down): the steady wind
// along its direction, or with turbulence a gusting wind whose direction wanders.
QPointF windAccelAtFrame(const WindKeyframe& wind, int frame, double fps);
