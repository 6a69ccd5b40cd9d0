#pragma once

class Layer;

// Gives every drawing stroke of the layer an id and lets strokes that correspond from one inked
// keyframe of a figure segment to the next share the earlier keyframe's id: equal ids first, then
// the nearest strokes by centre. Only stroke ids are written.
void migrateLayerDrawingStrokeIds(Layer& layer);
