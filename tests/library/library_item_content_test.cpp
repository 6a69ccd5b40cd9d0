// Putting a figure into a library item's content: which frame takes it, where, and which calls
// change nothing.
#include "library/library_item_content.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Figure figureWithId(int id)
{
    Figure figure;
    figure.id = id;
    return figure;
}

// The ids of every frame's figures, frame by frame.
std::vector<std::vector<int>> idsOf(const LibraryItemContent& content)
{
    // A frame without figures still adds an empty list, so the outer size equals the frame count.
    std::vector<std::vector<int>> out;
    for (const Frame& frame : content.frames) {
        std::vector<int> ids;
        for (const Figure& figure : frame.figures)
            ids.push_back(figure.id);
        out.push_back(ids);
    }
    return out;
}

// Each case compares the ids of all frames, so a change to a frame other than the one named fails
// too.
TEST(LibraryItemContentSetFigure, PlacesTheFigureByFrameAndPosition)
{
    struct Case
    {
        const char* what;
        int frameCount; // each frame starts with figures 1 and 2
        int frameIndex;
        // -1, or an index not below the frame's figure count, appends: 2 in a frame of two gives
        // {1, 2, 9}.
        int position;
        std::vector<std::vector<int>> expected;
    };
    const Case cases[] = {
        {"position -1 appends", 2, 1, -1, {{1, 2}, {1, 2, 9}}},
        {"a position inside replaces", 2, 0, 1, {{1, 9}, {1, 2}}},
        {"the first position replaces", 1, 0, 0, {{9, 2}}},
        {"a position past the end appends", 1, 0, 2, {{1, 2, 9}}},
        {"a frame past the end changes nothing", 2, 2, -1, {{1, 2}, {1, 2}}},
        {"a negative frame changes nothing", 1, -1, 0, {{1, 2}}},
        {"frame 0 of an empty item is made", 0, 0, 5, {{9}}},
        {"frame 1 of an empty item is not made", 0, 1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no figure 9 is left over from the case before.
        LibraryItemContent content;
        // A count of 0 leaves the item without frames, as the last two cases need.
        for (int i = 0; i < c.frameCount; ++i) {
            Frame frame;
            frame.figures.push_back(figureWithId(1));
            frame.figures.push_back(figureWithId(2));
            content.frames.push_back(std::move(frame));
        }
        // 9 is not among the starting ids, so the result tells replacing, {1, 9}, from appending,
        // {1, 2, 9}.
        content.setFigure(figureWithId(9), c.frameIndex, c.position);
        EXPECT_EQ(idsOf(content), c.expected);
    }
}

} // namespace
