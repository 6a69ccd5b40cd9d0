#pragma once

#include <QPolygonF>
#include <QTransform>

struct DisplayPropKeyframe;
struct SceneFx;

// Which scene effects filter the whole frame, and where the frame's texture lies on the canvas.

// All thirteen grading values of a colour adjustment within ±0.0005.
bool colorAdjustIsNeutral(const SceneFx& fx);
// Whether the entry is a filter that changes the picture at its settings (emitters never are).
bool sceneFxRunsAsFramePass(const SceneFx& fx);
// At least one enabled, active entry of the scene effect stack runs as a frame pass.
bool hasPostProcessSceneFx(const DisplayPropKeyframe& keys);
// The projective mapping from texture coordinates of a width x height frame to canvas
// coordinates, (0, 0) at the scene's top-left corner and (1, 1) at its bottom-right; the quad is
// the scene's corners in frame pixels (top-left, top-right, bottom-right, bottom-left). The
// identity when the sizes are below 1, the quad is short or no mapping exists.
void frameFxUvToCanvasTransform(QTransform& out, const QPolygonF& sceneQuad, int width, int height);
