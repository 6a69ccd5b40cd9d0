#pragma once

#include "model/layer_fx_blend.h"
#include "morph/morph_channel.h"

class Frame;
class Group;
class QPainter;
class Viewer;

// What the content of one clip instance is drawn from.
struct ClipLayersContext
{
    const Group* group = nullptr;
    // The clip's frame as resolved for the instance (all its layers together).
    Frame* frame = nullptr;
    int clipFrame = 0;
    int clipChangeIndex = 0;
    // The morph weights the frame was resolved with; each layer's pose takes the same.
    MorphWeightMap weights;
    // Snapshot drawing: the resolved frame is drawn as it stands.
    bool simple = false;
};

// A clip layer carries effects when it is translucent or one of its effects is switched on.
bool clipLayerHasEffects(const LayerFxResolved& state);

// Draws a clip's content onto the painter. A clip with several layers, one of which is
// translucent or carries effects, is drawn layer by layer so that each such layer is
// composited on its own; otherwise the resolved frame's figures are drawn in order.
// Free function for now (kept out of viewer.h so adding it did not rebuild the tree).
void drawClipLayers(Viewer& viewer, const ClipLayersContext& context, QPainter& painter,
                    bool onionSkin, bool outlineOrThumbnail);
