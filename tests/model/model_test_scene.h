#pragma once

// Small builders of frames, layers and clips for the model tests.

#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"

#include <vector>

namespace vktest {

inline Segment clipSegment(int id, int groupId, int groupFrame = -1)
{
    Segment segment;
    segment.id = id;
    segment.segGroupId = groupId;
    segment.segGroupFrame = groupFrame;
    return segment;
}

inline Figure figureWith(int id, std::vector<Segment> segments = {})
{
    Figure figure;
    figure.id = id;
    figure.segments = std::move(segments);
    return figure;
}

inline Frame frameWith(std::vector<Figure> figures)
{
    Frame frame;
    frame.figures = std::move(figures);
    return frame;
}

// A clip-only key; with entryFrame other than -3 it carries an entry for (figure 1, segment 2).
inline Frame clipOnlyKey(int entryFrame = -3)
{
    Frame frame;
    frame.clipOnlyChange = true;
    if (entryFrame != -3) {
        ClipChange change;
        change.figureId = 1;
        change.segmentId = 2;
        change.groupFrame = entryFrame;
        frame.clipChanges.push_back(change);
    }
    return frame;
}

// A key whose figure 1 shows clip `groupId` through segment 2 at `groupFrame`.
inline Frame instanceKey(int groupId, int groupFrame)
{
    return frameWith({figureWith(1, {clipSegment(2, groupId, groupFrame)})});
}

} // namespace vktest
