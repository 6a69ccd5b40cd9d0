/*
 * Looks up and writes clip change records in a Frame by a linear search on figureId and segmentId.
 * Both setters search first and append only when nothing matches, so they never add a second
 * record for a pair.
 */
#include "face/clip_change_edit.h"

// The pointer leads into frame.clipChanges, so use it before anything is added to or removed from
// that list.
ClipChange* findClipChange(Frame& frame, int figureId, int segmentId)
{
    for (ClipChange& change : frame.clipChanges)
        if (change.figureId == figureId && change.segmentId == segmentId)
            return &change;
    return nullptr;
}

const ClipChange* findClipChange(const Frame& frame, int figureId, int segmentId)
{
    for (const ClipChange& change : frame.clipChanges)
        if (change.figureId == figureId && change.segmentId == segmentId)
            return &change;
    return nullptr;
}

void setClipChange(Frame& frame, int figureId, int segmentId, int groupFrame, int imageIndex)
{
    if (ClipChange* change = findClipChange(frame, figureId, segmentId)) {
        if (groupFrame != -2)
            change->groupFrame = groupFrame;
        if (imageIndex != -2)
            change->imageIndex = imageIndex;
        return;
    }
    ClipChange change;
    change.figureId = figureId;
    change.segmentId = segmentId;
    change.groupFrame = groupFrame;
    change.imageIndex = imageIndex;
    frame.clipChanges.push_back(change);
}

void setClipChangeMorphWeight(Frame& frame, int figureId, int segmentId, const QString& channel,
                              double weight)
{
    if (channel.isEmpty())
        return;
    if (ClipChange* change = findClipChange(frame, figureId, segmentId)) {
        change->morphWeights[channel] = weight;
        return;
    }
    // A record made here keeps the default groupFrame and imageIndex of ClipChange, since only a
    // morph weight was given.
    ClipChange change;
    change.figureId = figureId;
    change.segmentId = segmentId;
    change.morphWeights[channel] = weight;
    frame.clipChanges.push_back(change);
}
