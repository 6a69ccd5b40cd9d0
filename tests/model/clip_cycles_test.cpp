/*
 * Builds small sets of clips that show one another, lets cutClipCycles change them in place, and
 * checks both the returned number of cuts and what each clip shows afterwards. A cut reference
 * stays in its figure as -1, so the lists keep their length and order. The result is also checked
 * with clipWouldCycle, independently of the expected lists.
 */
#include "model/clip_cycles.h"

#include "model/clipboard.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// A clip whose one key holds one figure per listed clip, each showing it.
Group clipWithOneFigurePerShownClip(int id, std::initializer_list<int> shown)
{
    Group clip;
    clip.id = id;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0] = Frame();
    int figureId = 1;
    for (int other : shown) {
        Figure figure;
        figure.id = figureId++;
        Segment segment;
        segment.id = 1;
        segment.segGroupId = other;
        figure.segments.push_back(segment);
        clip.layers[0].frames[0].figures.push_back(figure);
    }
    return clip;
}

// Reads the first segment of each figure at key 0 of the first layer, so it needs clips shaped
// like those built above.
std::vector<int> shownBy(const Group& clip)
{
    std::vector<int> shown;
    for (const Figure& figure : clip.layers[0].frames.at(0).figures)
        shown.push_back(figure.segments[0].segGroupId);
    return shown;
}

// No clip reaches itself any more.
bool acyclic(const std::vector<Group>& clips)
{
    // A cut reference of -1 leads nowhere and is skipped.
    for (const Group& clip : clips)
        for (int shown : shownBy(clip))
            if (shown >= 0 && clipWouldCycle(clips, clip.id, shown, {}))
                return false;
    return true;
}

} // namespace

TEST(ClipCycles, TheReferenceClosingEachRingIsCut)
{
    struct Case
    {
        const char* name;
        std::vector<Group> clips;
        int cut;
        std::vector<std::vector<int>> after; // what each clip shows afterwards
    };
    // In the last case, following 1 to 2 to 3, both references of clip 3 lead back to clips
    // already on the path, so both become -1 and the count is 2.
    const std::vector<Case> cases{
        {"no clips", {}, 0, {}},
        {"a chain and a shared clip",
         {clipWithOneFigurePerShownClip(1, {2, 3}), clipWithOneFigurePerShownClip(2, {3}),
          clipWithOneFigurePerShownClip(3, {})},
         0,
         {{2, 3}, {3}, {}}},
        {"a missing clip", {clipWithOneFigurePerShownClip(1, {42})}, 0, {{42}}},
        {"a clip holding itself",
         {clipWithOneFigurePerShownClip(5, {5, 6}), clipWithOneFigurePerShownClip(6, {})},
         1,
         {{-1, 6}, {}}},
        {"a two-clip ring",
         {clipWithOneFigurePerShownClip(8, {9}), clipWithOneFigurePerShownClip(9, {8})},
         1,
         {{9}, {-1}}},
        {"a ring of three entered midway",
         {clipWithOneFigurePerShownClip(1, {2}), clipWithOneFigurePerShownClip(2, {3}),
          clipWithOneFigurePerShownClip(3, {2, 1})},
         2,
         {{2}, {3}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        std::vector<Group> clips = c.clips;
        EXPECT_EQ(cutClipCycles(clips), c.cut) << c.name;
        // Stops the test on a size mismatch, before the loop indexes the expected lists.
        ASSERT_EQ(clips.size(), c.after.size()) << c.name;
        for (std::size_t i = 0; i < clips.size(); ++i)
            EXPECT_EQ(shownBy(clips[i]), c.after[i]) << c.name << ", clip " << clips[i].id;
        EXPECT_TRUE(acyclic(clips)) << c.name;
    }
}

TEST(ClipCycles, ALongChainClosedIntoARingDoesNotExhaustTheStack)
{
    std::vector<Group> clips;
    const int count = 20000;
    // The last clip, 19999, shows (19999 + 1) % 20000 = 0 and closes the ring.
    for (int id = 0; id < count; ++id)
        clips.push_back(clipWithOneFigurePerShownClip(id, {(id + 1) % count}));
    EXPECT_EQ(cutClipCycles(clips), 1);
    EXPECT_EQ(shownBy(clips.back()), std::vector<int>{-1});
    EXPECT_EQ(shownBy(clips.front()), std::vector<int>{1});
}
