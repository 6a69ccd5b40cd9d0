#include "model/clipboard.h"

#include "common/test_support.h"
#include "model_test_scene.h"

#include <gtest/gtest.h>

using vktest::clipSegment;
using vktest::figureWith;
using vktest::frameWith;

namespace {

// A clip whose one key shows instances of the given clips.
Group clipShowing(int id, std::vector<int> shown)
{
    std::vector<Segment> segments;
    int segmentId = 0;
    for (int clip : shown)
        segments.push_back(clipSegment(segmentId++, clip));
    Group group;
    group.id = id;
    Layer layer;
    layer.frames[0] = frameWith({figureWith(1, segments)});
    group.layers.push_back(layer);
    return group;
}

} // namespace

TEST(Clipboard, HoldsCopies)
{
    Clipboard& clipboard = Clipboard::instance();
    clipboard.clearClipboard();
    clipboard.contentKind = Clipboard::Nothing;
    EXPECT_EQ(&clipboard, &Clipboard::instance());
    EXPECT_TRUE(clipboard.frames.empty());

    Frame scene = frameWith({figureWith(3)});
    clipboard.addFrame(scene);
    clipboard.addFrameAbsKey(12);
    clipboard.contentKind = Clipboard::Keyframes;
    scene.figures[0].id = 30;
    EXPECT_EQ(clipboard.frames.at(0).figures.at(0).id, 3);
    EXPECT_EQ(clipboard.frameAbsKeys, (std::vector<int>{12}));

    clipboard.clearClipboard();
    clipboard.addFigure(figureWith(5));
    clipboard.contentKind = Clipboard::Figures;
    clipboard.clearClipboard();
    EXPECT_EQ(clipboard.contentKind, Clipboard::Figures);
    EXPECT_TRUE(clipboard.figures.empty());
    EXPECT_TRUE(clipboard.frames.empty());
    EXPECT_TRUE(clipboard.frameAbsKeys.empty());
    clipboard.contentKind = Clipboard::Nothing;
}

// Every test starts with an empty clipboard at the same address, whatever the one before copied.
TEST(Clipboard, TheResetBetweenTestsEmptiesIt)
{
    Clipboard& clipboard = Clipboard::instance();
    clipboard.addFrame(frameWith({figureWith(3)}));
    clipboard.addFrameAbsKey(4);
    clipboard.addFigure(figureWith(5));
    clipboard.contentKind = Clipboard::Keyframes;

    vktest::runSingletonResets();

    EXPECT_EQ(&Clipboard::instance(), &clipboard);
    EXPECT_TRUE(clipboard.frames.empty());
    EXPECT_TRUE(clipboard.frameAbsKeys.empty());
    EXPECT_TRUE(clipboard.figures.empty());
    EXPECT_EQ(clipboard.contentKind, Clipboard::Nothing);
}

TEST(Clipboard, ClipCycles)
{
    const std::vector<Group> clips{clipShowing(1, {}), clipShowing(2, {3, 3}), clipShowing(3, {1}),
                                   clipShowing(4, {77})};
    EXPECT_TRUE(clipWouldCycle(clips, 5, 5, {}));
    EXPECT_FALSE(clipWouldCycle(clips, -1, 2, {}));
    EXPECT_FALSE(clipWouldCycle(clips, 2, -1, {}));
    EXPECT_TRUE(clipWouldCycle(clips, 1, 2, {}));  // 2 holds 3, which holds 1
    EXPECT_FALSE(clipWouldCycle(clips, 2, 1, {})); // 1 holds nothing
    EXPECT_FALSE(clipWouldCycle(clips, 1, 4, {})); // 4 shows a clip that does not exist

    // While clip 1 is edited, its live layers already hold an instance of clip 2.
    const std::vector<Layer> live = clipShowing(1, {2}).layers;
    EXPECT_TRUE(clipWouldCycle(clips, 3, 1, {{1, &live}}));
    EXPECT_FALSE(clipWouldCycle(clips, 3, 1, {{1, nullptr}}));

    // A ring that does not pass through the container, as a damaged file can hold before its
    // cycles are cut: the search visits each clip once and ends.
    const std::vector<Group> ring{clipShowing(5, {6}), clipShowing(6, {5}), clipShowing(7, {})};
    EXPECT_FALSE(clipWouldCycle(ring, 7, 5, {}));
    EXPECT_TRUE(clipWouldCycle(ring, 6, 5, {}));

    // A long chain of nested clips.
    std::vector<Group> chain;
    for (int id = 0; id < 3000; ++id)
        chain.push_back(clipShowing(id, {id + 1}));
    EXPECT_TRUE(clipWouldCycle(chain, 2999, 0, {}));

    // Clips that each show the next one twice: a search that met a clip again for every path to
    // it would make 2^64 visits; visiting each clip once settles it at once.
    std::vector<Group> doubled;
    for (int id = 0; id < 64; ++id)
        doubled.push_back(clipShowing(id, {id + 1, id + 1}));
    doubled.push_back(clipShowing(64, {}));
    EXPECT_FALSE(clipWouldCycle(doubled, 100, 0, {}));
    EXPECT_TRUE(clipWouldCycle(doubled, 64, 0, {}));
}
