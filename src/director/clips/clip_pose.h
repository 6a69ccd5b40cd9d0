#pragma once

#include <optional>

class Director;
class Frame;
class Layer;

// What resolvePoseOnLayer gives, without copying the key's morph channels: the drawing a layer
// that is not one of the scene's shows at a frame. When that drawing is a key as it stands (at the
// key, or held past the last one), `key` points at it, so that a reader of its channels takes
// them where they are stored; else it is null. Channels copy every stop's deltas of every stroke:
// on a morphed clip that copy costs more than the weights' whole change.
Frame clipLayerDrawingAt(const Director& d, const Layer& layer, int frame, const Frame** key);

// Gives `key`, a frame resolved at `frame` of `layer` that is about to be stored there as a key,
// what that frame showed beyond the drawing: the clip frame, image, look and morph weights the
// keys and clip-change diamonds put in force there, and the step amount and morph channels of
// its span's key. A key made from an in-between this way changes nothing on screen, neither at
// its frame nor on the frames around it.
void keepWhatTheFrameShows(const Director& d, int layer, int frame, Frame& key);

// Where between two clip frames a segment that blends its clip frames stands at keyFrame + offset
// (keyFrame the key or diamond it is covered by), from the frames the keys and diamonds around
// it fix; nothing when the segment does not blend or no fixed frame lies on both sides.
std::optional<double> blendedClipFramePosition(const Director& d, int keyFrame, int offset,
                                               int layer, int figureId, int segmentId);
