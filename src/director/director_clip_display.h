#pragma once

#include "morph/morph_channel.h"

#include <QPointF>

class Director;
class Group;
class Figure;
class Frame;

// Which frame of a clip a clip instance shows at a scene frame, and the content it displays.
// Free functions taking the Director for now (kept out of director.h so that adding them did not
// rebuild the whole tree); they are to become Director members.

// The clip frame index the instance shows at keyFrame + offset; -1 when it shows none. A stored
// frame beyond the clip is repaired to 0 in its key.
int getGroupFrameIndex(Director& director, int keyFrame, int offset, int layer, int figureId,
                       int segmentId, int recordingFrame);
// The clip position, fractional between two keys of a segment that blends its clip frames; the
// index above otherwise; -1 when there is none.
double getGroupFramePosition(Director& director, int keyFrame, int offset, int layer, int figureId,
                             int segmentId);
// The content of a clip at a clip frame with morph weights: a stored key frame of the clip when
// nothing changes it, else a frame built from the clip's layers and kept in a small cache; an
// empty frame for a missing clip or one without keys. The reference holds until 16 further
// resolutions or a cleared cache.
const Frame& resolveGroupFrame(Director& director, int clipId, int clipFrame,
                               const MorphWeightMap& weights);
// One layer of a clip at a clip frame, built anew.
Frame resolveClipLayerPose(Director& director, int clipId, int layerIndex, int clipFrame,
                           const MorphWeightMap& weights);
// The frame a clip instance shows, tweened between two clip frames at a fractional position and
// with its look targets moved by the instance's look offset. False (outputs untouched) for a
// missing clip or one without keys.
bool resolveClipInstanceDisplay(Director& director, int layer, int keyFrame, int offset,
                                int figureId, int segmentId, int clipId, Frame& out,
                                int& outClipFrame, int recordingFrame);
// How far the clip's look targets may travel, as half ranges; (120, 120) when unknown.
QPointF lookOffsetHalfRange(Director& director, int clipId);
// Sets the morph weights of nested clip instances from the clip's links.
void applyGroupMorphLinks(const Group& clip, const MorphWeightMap& weights, Figure* first,
                          Figure* last);
// Empties the resolved clip frame cache (the morph cache clear calls it).
void clearResolvedClipFrames();
// How many frames the cache holds and how many it built (tests).
int resolvedClipFrameCount();
int resolvedClipFrameBuilds();
