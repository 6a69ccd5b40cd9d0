// Marker commands over frame selections made by the selection commands.
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"

#include <functional>
#include <map>
#include <string>

namespace {

using MarkerColours = std::map<int, QColor>;

struct MarkersOverSelections : vktest::FrameEditFixture
{
    MarkerColours markers() const
    {
        MarkerColours colours;
        for (const auto& [frame, marker] : d.timelineMarkers)
            colours[frame] = marker.color;
        return colours;
    }

    void setMarkers(const MarkerColours& colours)
    {
        d.timelineMarkers.clear();
        for (const auto& [frame, colour] : colours)
            d.timelineMarkers[frame] = TimelineMarker{colour};
        d.checkHasMarkers();
    }
};

// Select All on a layer shorter than another repeats its last key (keys 0 and 5 against four keys
// give 0, 5, 5, 5). Each marker command then edits 0 and 5, and one Undo gives back both markers
// with their colours; Redo gives the edit back.
TEST_F(MarkersOverSelections, UndoAfterSelectAllOverARepeatedKeyRestoresEveryMarker)
{
    const MarkerColours original{{0, QColor(Qt::red)}, {5, QColor(Qt::yellow)}};
    struct Case
    {
        std::string command;
        std::function<void(Director&)> run;
        MarkerColours expected;
    };
    const Case cases[] = {
        // The first frame holds a marker: every edit frame loses its marker.
        {"toggle_marker", [](Director& dd) { dd.toggleMarker(false); }, {}},
        {"red_marker",
         [](Director& dd) { dd.redMarker(false); },
         {{0, QColor(Qt::red)}, {5, QColor(Qt::red)}}},
        // Red is followed by blue in the cycle; the first frame's colour decides for both.
        {"next_marker_color",
         [](Director& dd) { dd.nextMarkerColor(false); },
         {{0, QColor(Qt::blue)}, {5, QColor(Qt::blue)}}},
    };
    for (const Case& c : cases) {
        setKeys({0, 5});
        setKeys({0, 1, 2, 3}, 1);
        d.activeLayer = 0;
        setMarkers(original);
        d.setPlayheadAt(0, true, false);
        d.selectAllFrames(false);
        ASSERT_EQ(d.selectedFrames, (std::vector<int>{0, 5, 5, 5})) << c.command;
        const int records = undoCount();

        c.run(d);
        EXPECT_EQ(markers(), c.expected) << c.command;
        EXPECT_EQ(undoCount(), records + 1) << c.command;

        Undo::instance().undoIt();
        EXPECT_EQ(markers(), original) << c.command << " undone";
        EXPECT_TRUE(d.checkHasMarkers()) << c.command << " undone";

        Undo::instance().redo();
        EXPECT_EQ(markers(), c.expected) << c.command << " redone";
    }
}

} // namespace
