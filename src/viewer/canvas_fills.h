// The two large fills at the start of every canvas paint, the surround over the whole target and
// the scene's background over the scene rectangle, done with clears where that leaves the same
// pixels: on a multisampled canvas each full-size fill is a pass worth saving.
#pragma once

#include <QColor>
#include <QRect>

class QBrush;
class QPainter;

// Whether the painter's whole device is `area` and a clear of it would do what fillRect does:
// an OpenGL device with its context current, nothing clipping (neither the painter nor the
// paint's system clip), plain source-over painting.
bool canClearWholeDevice(QPainter& painter, const QRect& area);

// Fills `area`, the painter's whole device, with `colour` as fillRect would: a clear where
// canClearWholeDevice allows it and the colour is opaque.
void fillWholeDevice(QPainter& painter, const QRect& area, const QColor& colour);

// Fills `scene` (in the painter's current coordinates) with `background` over a device that holds
// nothing but the `surround` colour filled over all of `area`, as fillRect(scene, background)
// would. With opaque solid colours, an upright transform and a device that can be cleared whole,
// the device is cleared to the background and only the surround outside the scene is filled
// again: the rectangles share the scene's edges, so each sample on an edge falls to exactly one
// of them as it did, and every pixel is the same.
void fillSceneOverSurround(QPainter& painter, const QRect& area, const QRect& scene,
                           const QBrush& background, const QColor& surround);
