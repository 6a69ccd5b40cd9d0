#pragma once

#include <vector>

class Director;

// The frame strip shows a thumbnail per key of the active layer, each a picture of the whole
// scene at that key's frame. A request names an absolute frame; the key drawn again is the active
// layer's key at or before it (nothing before the first key). These find the keys whose pictures
// show a change elsewhere and ask for them.

// The active layer's key whose thumbnail covers `frame`, or -1.
int thumbnailKeyForFrame(const Director& d, int frame);
// The active layer's keys from `first` to `last` (absolute frames).
std::vector<int> thumbnailKeysBetween(const Director& d, int first, int last);
// The active layer's keys whose pictures show the key `key` of `layer` (any layer).
std::vector<int> thumbnailKeysShowingKey(const Director& d, int layer, int key);
// Draws these keys again: one at once, more from the event loop.
void updateThumbnails(Director& d, const std::vector<int>& keys);
void updateThumbnailsBetween(Director& d, int first, int last);
void updateThumbnailsShowingKey(Director& d, int layer, int key);
// Every picture kept, of any layer's keys, shows what changed (a swatch the scene binds): the
// active layer's are drawn again from the event loop, the others' once their layer is picked
// and the strip shows them.
void markEveryThumbnailStale(Director& d);
// A layer-effect key of `layer` at `fxFrame` changed, or was there before it moved or went.
void updateLayerFxKeyThumbnails(Director& d, int layer, int fxFrame);
// Whether the scene set aside for a clip edit shows the clip on the stage (or a clip around it):
// its kept thumbnails may then show the clip as it was when the edit began.
bool sceneShowsEditedClip(const Director& d);
