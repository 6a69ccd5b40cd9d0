#pragma once

#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "motion/motion_binding.h"

#include <map>
#include <vector>

// What a library item holds: one frame per key of the item's first layer in key order, the
// images, image groups and clips its figures use, and the motion bindings it brings under its own
// figure ids. The insertion takes it over; a tile of the library keeps one for its icon.
class LibraryItemContent
{
public:
    std::vector<Frame> frames;
    std::vector<Image> images;
    std::vector<ImageGroup> imageGroups;
    std::vector<Group> groups;
    std::map<int, MotionBinding> bindings;

    // True when the first frame's first figure has a segment that shows a clip.
    bool isMovieClip() const;
    // A copy of the first frame; an empty frame when there is none.
    Frame getFirstFrame() const;
    // What the first clip shows at its start (its first pose when that is empty); an empty frame
    // without clips.
    Frame getFirstGroupFrame() const;
    // The first clip's length in frames; 0 without clips.
    int getGroupFrameCount() const;
    // Puts `figure` into frame `frameIndex`: appended for position -1 or a position past the
    // end, in place of the figure at `position` otherwise. Frame 0 of an item without frames is
    // made; any other missing frame changes nothing. Kept as the content's interface for
    // callers that build an item figure by figure; the library itself only reads items.
    void setFigure(const Figure& figure, int frameIndex, int position);
    // The item draws as one instance of its first clip: a lone untexted figure of a single
    // segment that shows a clip, in an item of fewer than two clips.
    bool showsSingleClipInstance() const;
};
