// Which segment a clipped segment is clipped by: its explicit target when that names another
// segment of the figure, else the nearest ancestor that clips its children, else its direct
// parent, else none.
#include "viewer/segment_clip_parent.h"

#include "model/figure.h"
#include "model/segment.h"

#include <gtest/gtest.h>

namespace {

Segment clipParentCase(int id, int parent, bool clipsChildren = false)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.clipsChildren = clipsChildren;
    s.clipToParent = parent >= 0;
    return s;
}

} // namespace

TEST(SegmentClipParent, TargetThenClippingAncestorThenDirectParent)
{
    // 1 clips its children; 2 hangs on 1 and 3 on 2, neither clipping; 4 and its child 5 clip
    // nothing; 6 stands alone; 7 and 8 are each other's parent, as a damaged file may have them.
    Figure figure;
    figure.segments = {clipParentCase(1, -1, true), clipParentCase(2, 1), clipParentCase(3, 2),
                       clipParentCase(4, -1),       clipParentCase(5, 4), clipParentCase(6, -1),
                       clipParentCase(7, 8),        clipParentCase(8, 7)};
    struct Case
    {
        const char* name;
        int segment;
        int target;
        int expected;
    };
    const Case cases[] = {
        {"an explicit target", 3, 4, 4},
        {"a target naming the segment itself is automatic", 3, 3, 1},
        {"a target naming no segment is automatic", 3, 99, 1},
        {"automatic: the nearest ancestor that clips", 3, -1, 1},
        {"automatic: the clipping parent itself", 2, -1, 1},
        {"no clipping ancestor: the direct parent", 5, -1, 4},
        {"no parent and no target: none", 6, -1, -1},
        {"no parent, but a target", 6, 1, 1},
        {"a parent loop ends at the direct parent", 7, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Segment segment = figure.getSegment(c.segment);
        segment.clipTargetId = c.target;
        EXPECT_EQ(segmentClipParentId(figure, segment), c.expected);
    }
}
