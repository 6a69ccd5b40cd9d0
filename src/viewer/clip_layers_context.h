#pragma once

#include "model/morph_channel.h"

class Frame;
class Group;

// What the content of one clip instance is drawn from (Viewer::drawClipLayers).
struct ClipLayersContext
{
    const Group* group = nullptr;
    // The clip's frame as resolved for the instance (all its layers together).
    Frame* frame = nullptr;
    int clipFrame = 0;
    // The morph weights the frame was resolved with; each layer's pose takes the same.
    MorphWeightMap weights;
    // Snapshot drawing: the resolved frame is drawn as it stands.
    bool simple = false;
    // Set when the frame is the instance's own display (tweened between clip frames, look
    // targets moved): a layer drawn on its own is then resolved the same way, not at clipFrame.
    struct Instance
    {
        bool active = false;
        int layer = -1;
        int keyFrame = -1;
        int offset = 0;
        int figureId = -1;
        int segmentId = -1;
        int recordingFrame = -1;
    } instance;
};
