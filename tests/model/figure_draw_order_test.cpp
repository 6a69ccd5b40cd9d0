/*
 * Checks how a Figure orders its polyfills among its bones. Syncing turns the drawOrder code of
 * each polyfill into a marker entry in the segment list, and codes and drawing sequence are then
 * read back from where the markers stand. Setting drawOrder alone moves nothing, so a figure that
 * was neither synced nor given markers by hand has none. The co-move tests cover groups of ids,
 * which end up sorted, free of repeats, without a common id and with two members or more.
 */
#include "model/figure.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

namespace {

// A figure with bones A (id 10), B (11), C (12) and polyfills with the given codes (ids 0, 1..).
Figure figureWithPolyfills(const std::vector<int>& codes)
{
    Figure f;
    for (int id : {10, 11, 12}) {
        Segment s;
        s.id = id;
        f.addSegment(s);
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        Polyfill p;
        p.id = static_cast<int>(i);
        p.drawOrder = codes[i];
        // Added straight to the list, so the polyfill has no marker until the figure is synced or
        // one is inserted.
        f.polyfills.push_back(p);
    }
    return f;
}

// The list as letters: A, B, C for bones, P<id> for markers.
std::vector<std::string> layout(const Figure& f)
{
    std::vector<std::string> out;
    for (const Segment& s : f.segments) {
        // Markers sit in the same list as bones and must be told apart first, as the letter is
        // worked out from bone ids that start at 10.
        if (s.polyfillMarker)
            out.push_back("P" + std::to_string(s.markerPolyfillId));
        else
            out.push_back(std::string(1, static_cast<char>('A' + s.id - 10)));
    }
    return out;
}

using Layout = std::vector<std::string>;

} // namespace

TEST(FigureDrawOrderTest, SyncPlacesMarkersByCode)
{
    struct Case
    {
        int code;
        Layout expected;
    };
    // Code 0 puts the marker before all bones and 1 after them. From 2 on, the marker follows code
    // - 2 bones: 3 gives one bone, 4 gives two. So 2 matches 0, while 5 and 40 end up last as 1
    // does, and a negative code goes to the front.
    const Case cases[] = {
        {0, {"P0", "A", "B", "C"}},  {1, {"A", "B", "C", "P0"}},  {3, {"A", "P0", "B", "C"}},
        {2, {"P0", "A", "B", "C"}},  {40, {"A", "B", "C", "P0"}}, {4, {"A", "B", "P0", "C"}},
        {-7, {"P0", "A", "B", "C"}}, {5, {"A", "B", "C", "P0"}},
    };
    for (const Case& c : cases) {
        Figure f = figureWithPolyfills({c.code});
        f.syncPolyfillMarkersFromDrawOrder();
        EXPECT_EQ(layout(f), c.expected) << c.code;
    }
}

TEST(FigureDrawOrderTest, DrawOrderCodeRoundTrips)
{
    // The code is worked out from the marker's place, so 2 and 5 can't come back: with three bones
    // they give the same lists as 0 and 1.
    for (int code : {0, 1, 3, 4}) {
        Figure f = figureWithPolyfills({code});
        f.syncPolyfillMarkersFromDrawOrder();
        EXPECT_EQ(f.getPolyfillDrawOrder(0), code) << code;
    }
    // Not synced, so the stored code 0 is not what comes back. Without a marker the answer is 1,
    // the code for after all bones, and an unknown id gets the same.
    Figure noMarker = figureWithPolyfills({0});
    EXPECT_EQ(noMarker.getPolyfillDrawOrder(0), 1);
    Figure empty;
    EXPECT_EQ(empty.getPolyfillDrawOrder(0), 1);
}

TEST(FigureDrawOrderTest, SharedPlacesKeepListOrder)
{
    Figure f = figureWithPolyfills({3, 0, 3, 0});
    f.syncPolyfillMarkersFromDrawOrder();
    // Polyfills 1 and 3 have code 0 and lead; 0 and 2 have code 3 and follow bone A. Within each
    // place the list order decides.
    EXPECT_EQ(layout(f), (Layout{"P1", "P3", "A", "P0", "P2", "B", "C"}));
    EXPECT_EQ(f.getPolyfillIndicesInDrawOrder(), (std::vector<int>{1, 3, 0, 2}));
    // Markers of other polyfills are not counted as bones.
    EXPECT_EQ(f.getPolyfillDrawOrder(2), 3);
    EXPECT_EQ(f.getPolyfillDrawOrder(3), 0);

    // Syncing again gives the same list.
    f.syncPolyfillMarkersFromDrawOrder();
    EXPECT_EQ(layout(f), (Layout{"P1", "P3", "A", "P0", "P2", "B", "C"}));
}

TEST(FigureDrawOrderTest, APolyfillIdGivenTwiceGetsOneMarkerWhereTheLastCodeSays)
{
    // A damaged figure whose two polyfills share id 0: one marker, placed by the later one's
    // code (after one bone) and reading back as that code, not moved a place on by the marker
    // the earlier one had put before it.
    Figure f = figureWithPolyfills({0, 3});
    f.polyfills[1].id = 0;
    f.syncPolyfillMarkersFromDrawOrder();
    EXPECT_EQ(layout(f), (Layout{"A", "P0", "B", "C"}));
    EXPECT_EQ(f.getPolyfillDrawOrder(0), 3);
}

TEST(FigureDrawOrderTest, IndicesInDrawOrder)
{
    Figure f = figureWithPolyfills({0, 0, 0});
    EXPECT_EQ(f.getPolyfillIndicesInDrawOrder(), (std::vector<int>{0, 1, 2}));
    f.insertPolyfillMarker(2, 0);
    // A place past the end of the list is accepted and puts the marker behind the others.
    f.insertPolyfillMarker(0, 99);
    // Polyfill 1 has no marker: it goes last.
    EXPECT_EQ(f.getPolyfillIndicesInDrawOrder(), (std::vector<int>{2, 0, 1}));
    // This is the index in the polyfill list, not the place in the drawing order, where polyfill 2
    // comes first.
    EXPECT_EQ(f.getPolyfillPosition(2), 2);
    EXPECT_EQ(f.getPolyfillPosition(9), -1);
}

TEST(FigureCoMoveTest, AddGroups)
{
    Figure f;
    f.addCoMoveGroup({5, 3, 5});
    EXPECT_EQ(f.coMoveGroups, (std::vector<std::vector<int>>{{3, 5}}));
    // Id 3 moves to the new group. That leaves the old one with 5 alone, and a group of one is
    // dropped.
    f.addCoMoveGroup({3, 7});
    EXPECT_EQ(f.coMoveGroups, (std::vector<std::vector<int>>{{3, 7}}));
    f.addCoMoveGroup({7, 3});
    EXPECT_EQ(f.coMoveGroups, (std::vector<std::vector<int>>{{3, 7}}));
    f.addCoMoveGroup({4});
    // The repeat is removed before the size counts, so this is a group of one too and is not
    // added.
    f.addCoMoveGroup({4, 4});
    EXPECT_EQ(f.coMoveGroups.size(), 1u);
    f.addCoMoveGroup({1, 2, 9});
    EXPECT_EQ(f.coMoveGroups.size(), 2u);
    ASSERT_TRUE(f.findCoMoveGroup(9).has_value());
    EXPECT_EQ(*f.findCoMoveGroup(9), (std::vector<int>{1, 2, 9}));
    EXPECT_FALSE(f.findCoMoveGroup(4).has_value());
}

TEST(FigureCoMoveTest, RemoveTipsAndGroups)
{
    Figure f;
    f.coMoveGroups = {{1, 2, 3}, {4, 5}};
    // Without 4 the second group has a single member left, so it goes altogether.
    f.removeTipsFromCoMoveGroups({1, 4});
    EXPECT_EQ(f.coMoveGroups, (std::vector<std::vector<int>>{{2, 3}}));

    EXPECT_FALSE(f.removeCoMoveGroupsContaining({8}));
    EXPECT_FALSE(f.removeCoMoveGroupsContaining({}));
    EXPECT_EQ(f.coMoveGroups.size(), 1u);
    // One matching id is enough to remove the whole group, and the 8 that is in no group does no
    // harm. The result tells whether a group was removed.
    EXPECT_TRUE(f.removeCoMoveGroupsContaining({8, 3}));
    EXPECT_TRUE(f.coMoveGroups.empty());
    EXPECT_FALSE(f.removeCoMoveGroupsContaining({3}));
}

TEST(FigureCoMoveTest, Normalise)
{
    Figure f;
    // The earlier group keeps an id that two groups hold: 2 stays with 4, which leaves 9 alone,
    // and groups of one are dropped.
    f.coMoveGroups = {{4, 2, 2}, {2, 9}, {7}};
    f.normalizeCoMoveGroups();
    EXPECT_EQ(f.coMoveGroups, (std::vector<std::vector<int>>{{2, 4}}));

    // Ids are sorted within a group, but the groups keep their order, so the one with 8 and 9
    // stays ahead of 6 and 7.
    f.coMoveGroups = {{9, 8}, {8, 7, 6}, {1, 1}};
    f.normalizeCoMoveGroups();
    EXPECT_EQ(f.coMoveGroups, (std::vector<std::vector<int>>{{8, 9}, {6, 7}}));
}
