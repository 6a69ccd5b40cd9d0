#pragma once

// Figure and clip id bookkeeping shared by Make Unique, the library insertion and the scene
// import: which clip instances exist besides one, fresh figure ids for a clip copy, and the
// references a frame holds to figures by id.

#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"

#include <map>
#include <vector>

class Director;

// In one frame, the figure id of every clip change, of every morph channel's driver and of every
// per-figure delta of every stop, translated through `ids` (old -> new); ids it lacks stay.
void remapFrameFigureRefs(Frame& frame, const std::map<int, int>& ids);

// True when some segment in some key of the layers shows clipId and is not segment segmentId of
// figure figureId.
bool clipUsedElsewhereInLayers(const std::vector<Layer>& layers, int clipId, int figureId,
                               int segmentId);
// The same over one clip's layers: on the first use both flags are set and the scan stops.
void markClipUseInClipLayers(const std::vector<Layer>& layers, bool& found, bool& result,
                             int clipId, int figureId, int segmentId);

// For every layer, key (ascending) and figure in order whose id is not in `ids` yet, adds
// id -> a new figure id.
void assignFreshFigureIds(const std::vector<Layer>& layers, std::map<int, int>& ids,
                          Director& director);
// Applies `ids` inside a clip copy: figure ids, attachments (an attachment outside the map is
// cut), the frames' clip changes and morph channels; rebuilds the figures' render items.
void remapClipFigureIds(std::vector<Layer>& layers, const std::map<int, int>& ids,
                        Director& director);
// Gives a clip copy fresh figure ids: its figures missing from `ids` get new ones
// (assignFreshFigureIds), `ids` is applied inside it (remapClipFigureIds), and its morph links
// follow their figures, since a link names a figure of the clip by id.
void giveClipFreshFigureIds(Group& clip, std::map<int, int>& ids, Director& director);
