#pragma once

#include <QPolygonF>
#include <QTransform>

#include <vector>

struct DisplayPropKeyframe;
struct SceneFx;

// Which scene effects filter the whole frame, and where the frame's texture lies on the canvas.

// All thirteen grading values of a colour adjustment within ±0.0005.
bool colorAdjustIsNeutral(const SceneFx& fx);
// Whether the entry is a filter that changes the picture at its settings (emitters never are).
bool sceneFxRunsAsFramePass(const SceneFx& fx);
// At least one enabled, active entry of the scene effect stack runs as a frame pass.
bool hasPostProcessSceneFx(const DisplayPropKeyframe& keys);
// At least one entry of the stack is enabled and active.
bool stackHasActiveEffect(const std::vector<SceneFx>& stack);
// The emitters a frame draws: every enabled particle or light entry, in stack order, when some
// entry of the stack is active; none otherwise.
std::vector<SceneFx> sceneEmittersOfStack(const std::vector<SceneFx>& stack);
// The in-front emitters of the list that an active frame filter precedes in the stack (late:
// drawn over the filtered frame) or not (early: filtered with it).
std::vector<SceneFx> collectFrontEmitters(const std::vector<SceneFx>& stack,
                                          const std::vector<SceneFx>& emitters, bool late);
// The layers that emitters placed at a layer are bound to, clamped to the layer range (0 without
// layers), distinct and ascending.
std::vector<int> collectEmitterLayerIndices(const std::vector<SceneFx>& emitters, int layerCount);
// The projective mapping from texture coordinates of a width x height frame to canvas
// coordinates, (0, 0) at the scene's top-left corner and (1, 1) at its bottom-right; the quad is
// the scene's corners in frame pixels (top-left, top-right, bottom-right, bottom-left). The
// identity when the sizes are below 1, the quad is short or no mapping exists.
void frameFxUvToCanvasTransform(QTransform& out, const QPolygonF& sceneQuad, int width, int height);
