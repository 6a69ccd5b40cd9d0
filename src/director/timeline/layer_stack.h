#pragma once

// Where the active layer stands after the layer stack changed, shared by the layer commands and
// their undo and redo so that a step taken back and forth leaves the same layer active as the
// command did, and what a change of the active layer settles on the new one.
class Director;

// The index a layer has after one was inserted at `at`.
int layerIndexAfterInsert(int index, int at);
// The index a layer has after the one at `at` was erased; -1 for that layer itself.
int layerIndexAfterErase(int index, int at);
// The index a layer has after the one at `from` was moved to `to`.
int layerIndexAfterMove(int index, int from, int to);

// The active layer once a layer was erased (d.layers no longer holds it), `active` being the
// index active before: the index stays, held to the list, so the layer that slid into the slot
// takes over; a hidden one gives it to the nearest layer that is drawn.
int activeLayerAfterErase(const Director& d, int active);
// The active layer once a copy was inserted at `at`: the copy, unless it is hidden, when the
// layer that was active stays so.
int activeLayerAfterDuplicate(const Director& d, int at, int active);

// Another layer became active: its key under the playhead becomes current and the one selected
// frame, and whether the playhead rests between keys is read on this layer.
void settleOnOtherLayer(Director& d);

// What a change of the layer stack settles whatever moved: nothing on the canvas stays picked,
// a timeline key picked by its layer's index is let go, and the key under the playhead is read
// again on the active layer, which becomes the one selected frame when `otherLayer`.
void settleAfterLayerStackChange(Director& d, bool otherLayer);
