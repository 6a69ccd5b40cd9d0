/*
 * Checks how a group of layers answers questions about time and content: its duration, the key or
 * pose at a frame, the clips it refers to, and the frame a nested clip shows. The helpers build
 * small hosts from maps of frame number to key, and most tests then query them through the layers.
 * The largest test is a table for nestedClipFrame(), which walks back over earlier keys to find
 * where a clip's count began. Lookups that return pointers are compared by address, since they
 * must point into the group's own storage.
 */
#include "model/group.h"

#include "model_test_scene.h"

#include <gtest/gtest.h>

using vktest::clipOnlyKey;
using vktest::clipSegment;
using vktest::figureWith;
using vktest::frameWith;
using vktest::instanceKey;

namespace {

// The two ids have to differ from each other and from the negative values -1 (no clip) and -2
// (names no clip) used in the keys below.
constexpr int kClipA = 3;
constexpr int kClipB = 4;

Group hostWith(std::map<int, Frame> keys)
{
    Group group;
    Layer layer;
    layer.frames = std::move(keys);
    group.layers.push_back(layer);
    return group;
}

// Asks about the same instance each time, so results vary only with the keys, the parent frame,
// the clip length and the offset.
int nested(const Group& group, int parentFrame, int length = 8, int offset = 0)
{
    return group.nestedClipFrame(parentFrame, 1, 2, length, offset);
}

} // namespace

TEST(Group, Defaults)
{
    const Group group;
    EXPECT_EQ(group.id, -1);
    EXPECT_EQ(group.length, 10.0);
    EXPECT_EQ(group.width, 10.0);
    EXPECT_EQ(group.x, 0.0);
    EXPECT_EQ(group.y, 0.0);
    EXPECT_EQ(group.handleStart, QPointF(0.5, 0));
    EXPECT_EQ(group.handleEnd, QPointF(0.5, 1));
    // An empty text and a null one both count as empty; isNull() tells them apart. The path starts
    // empty but not null, the name null.
    EXPECT_TRUE(group.path.isEmpty());
    EXPECT_FALSE(group.path.isNull());
    EXPECT_TRUE(group.name.isNull());
    EXPECT_EQ(group.duration(), 1);
    EXPECT_FALSE(group.hasPoses());
    EXPECT_FALSE(group.mouthSetup.configured);
}

TEST(Group, DurationAndPoses)
{
    // Duration is the last key's frame plus one, so 7 gives 8. That key is an empty frame and
    // still counts.
    Group group = hostWith({{0, frameWith({figureWith(1)})}, {7, Frame()}});
    EXPECT_EQ(group.duration(), 8);
    EXPECT_TRUE(group.hasPoses());
    Layer second;
    second.frames[11] = frameWith({figureWith(2)});
    second.frames[3] = frameWith({figureWith(3)});
    group.layers.push_back(second);
    // The longest layer decides: 11 + 1 = 12, although the first layer ends at 7.
    EXPECT_EQ(group.duration(), 12);
    EXPECT_EQ(group.keyAt(1, 11), &group.layers[1].frames.at(11));
    // keyAt() wants an exact key and does not fall back to an earlier one. A layer index outside
    // the list, on either side, gives null.
    EXPECT_EQ(group.keyAt(1, 10), nullptr);
    EXPECT_EQ(group.keyAt(2, 11), nullptr);
    EXPECT_EQ(group.keyAt(-1, 0), nullptr);

    Group keyless;
    keyless.layers.resize(2);
    EXPECT_EQ(keyless.duration(), 1);
    EXPECT_EQ(keyless.poseSlot(0), nullptr);
    EXPECT_TRUE(keyless.firstPose().figures.empty());

    // No exact key in the first layer, and the first layer has no keys at all.
    Group pose;
    pose.layers.resize(1);
    pose.layers.push_back(second);
    // The first layer has nothing to offer, so the second answers. Its keys are 3 and 11, and
    // frame 5 gets key 3.
    EXPECT_EQ(pose.poseSlot(5), &pose.layers[1].frames.at(3));
    EXPECT_EQ(pose.firstPose().figures.at(0).id, 3);
    EXPECT_EQ(group.poseSlot(7), &group.layers[0].frames.at(7));
}

TEST(Group, PoseHeldSkipsHiddenLayers)
{
    Group group = hostWith({{0, frameWith({figureWith(1), figureWith(2)})}});
    Layer hidden;
    hidden.visible = false;
    hidden.frames[0] = frameWith({figureWith(9)});
    Layer later;
    later.frames[5] = frameWith({figureWith(3)});
    group.layers.push_back(hidden);
    group.layers.push_back(later);
    // Frame -4 lies before the first key yet shows key 0, while the layer whose first key is 5
    // adds nothing.
    EXPECT_EQ(group.poseHeld(-4).getFigureIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(group.poseHeld(6).getFigureIds(), (std::vector<int>{1, 2, 3}));
}

TEST(Group, HandlesLookTargetsAndReferences)
{
    Group group;
    EXPECT_EQ(group.handleLocalPoint(QPointF(0.5, 0.5)), QPointF(0, 0));
    group.length = 0;
    group.width = 0;
    EXPECT_EQ(group.handleLocalPoint(QPointF(1, 1)), QPointF(5, 5));
    group.width = 20;
    // The length is still 0, so the width stands in for it: (1 - 0.5) * 20 = 10 and (0 - 0.5) * 20
    // = -10. With both at 0, as above, a size of 10 is used.
    EXPECT_EQ(group.handleLocalPoint(QPointF(1, 0)), QPointF(10, -10));

    group.setLookTarget(4, true);
    group.setLookTarget(4, true);
    // Adding a target twice keeps one entry, and removing one that is not listed does nothing.
    group.setLookTarget(6, false);
    group.setLookTarget(6, true);
    EXPECT_EQ(group.lookTargets, (std::vector<int>{4, 6}));
    EXPECT_TRUE(group.isLookTarget(6));
    group.setLookTarget(4, false);
    EXPECT_EQ(group.lookTargets, (std::vector<int>{6}));

    group.layers.push_back(Layer());
    group.layers[0].frames[0] = frameWith({figureWith(1, {clipSegment(6, 12)})});
    group.lookTargets = {7, 6, 8};
    // Segment 6 is the one present in the frames, so 7 and 8 are dropped.
    group.pruneMissingLookTargets();
    EXPECT_EQ(group.lookTargets, (std::vector<int>{6}));

    EXPECT_TRUE(group.referencesGroup(12));
    EXPECT_FALSE(group.referencesGroup(13));
    // -1 means no clip, so it does not count as a reference.
    EXPECT_FALSE(group.referencesGroup(-1));
}

TEST(Group, CopiesAreDeep)
{
    Group source = hostWith({{0, frameWith({figureWith(1)})}});
    source.id = 5;
    source.name = "Walk";
    source.morphLinks.push_back({"open", 1, 2, "jaw"});
    Group copy(source);
    EXPECT_EQ(copy.id, 5);
    EXPECT_EQ(copy.name, "Walk");
    EXPECT_EQ(copy.morphLinks.size(), 1u);
    // The change is made deep inside the copy, in a figure of a frame of a layer, and must not
    // reach the source.
    copy.layers[0].frames.at(0).figures[0].id = 8;
    EXPECT_EQ(source.layers[0].frames.at(0).figures[0].id, 1);
}

TEST(Group, NestedClipFrame)
{
    struct Case
    {
        const char* name;
        std::map<int, Frame> keys;
        int parentFrame;
        int expected;
    };
    // Each row uses length 8 and offset 0. Playing keys count parent frames and wrap: 13 mod 8 =
    // 5. A frame fixed by an earlier key is the base for a later playing key: frame 2 held at key
    // 0 gives (2 + 10) mod 8 = 4 at parent frame 10, and frame 6 set at key 5 gives (6 + 6) mod 8
    // = 4 at 11. A held frame past the length does not wrap but shows 0.
    const Case cases[] = {
        {"plays on across a key of the same clip",
         {{0, instanceKey(kClipA, -1)}, {10, instanceKey(kClipA, -1)}},
         13,
         5},
        {"restarts where the chain switches clips",
         {{0, instanceKey(kClipA, -1)}, {10, instanceKey(kClipB, -1)}},
         13,
         3},
        {"held frame for the whole first key",
         {{0, instanceKey(kClipA, 2)}, {10, instanceKey(kClipA, -1)}},
         9,
         2},
        {"counts on from the last fixed frame",
         {{0, instanceKey(kClipA, 2)}, {10, instanceKey(kClipA, -1)}},
         10,
         4},
        {"before the first key: the offset", {{4, instanceKey(kClipA, -1)}}, 2, 0},
        {"a held frame past the length shows frame 0", {{0, instanceKey(kClipA, 12)}}, 3, 0},
        {"clip-only key without an entry changes nothing",
         {{0, instanceKey(kClipA, -1)}, {5, clipOnlyKey()}, {10, instanceKey(kClipA, -1)}},
         13,
         5},
        {"clip-only key without an entry, inside its span",
         {{0, instanceKey(kClipA, -1)}, {5, clipOnlyKey()}},
         6,
         6},
        {"clip-only key sets a frame", {{0, instanceKey(kClipA, -1)}, {5, clipOnlyKey(6)}}, 7, 6},
        {"clip-only key past the length",
         {{0, instanceKey(kClipA, -1)}, {5, clipOnlyKey(9)}},
         7,
         0},
        {"clip-only key with no change",
         {{0, instanceKey(kClipA, -1)}, {5, clipOnlyKey(-2)}},
         7,
         7},
        {"counts on from a clip-only frame",
         {{0, instanceKey(kClipA, -1)}, {5, clipOnlyKey(6)}, {10, instanceKey(kClipA, -1)}},
         11,
         4},
        {"a key without the instance stops the walk",
         {{0, frameWith({figureWith(1)})}, {10, instanceKey(kClipA, -1)}},
         12,
         2},
        // The clip is named by the last key before that names one: key 20 names none (-2), so
        // it is clip B of key 10, and the walk counts key 10's span (13) but stops at clip A.
        {"a key naming no clip takes the clip of the key before",
         {{0, instanceKey(kClipA, -1)}, {10, instanceKey(kClipB, -1)}, {20, instanceKey(-2, -1)}},
         23,
         5},
        // Key 10 has no instance, so no clip is named; the earlier key 5 shows no clip, which
        // stops the walk before it reaches the frame held at key 0: 3 frames into key 10.
        {"an earlier key showing no clip stops the walk",
         {{0, instanceKey(kClipA, 2)},
          {5, instanceKey(-1, -1)},
          {10, frameWith({figureWith(1)})}},
         13,
         3},
    };
    for (const Case& c : cases) {
        const Group group = hostWith(c.keys);
        EXPECT_EQ(nested(group, c.parentFrame), c.expected) << c.name;
    }

    const Group group = hostWith({{0, instanceKey(kClipA, -1)}});
    EXPECT_EQ(nested(group, 13, 1), 0);
    EXPECT_EQ(nested(group, 13, 8, 3), 0); // (13 + 3) mod 8
    // Before the first key the offset is used alone.
    EXPECT_EQ(nested(group, -4, 8, 3), 3);
    const Group unrelated = hostWith({{0, frameWith({figureWith(1)})}});
    // No key mentions the instance, so the parent frame is not counted: 11 mod 8 = 3, whereas (13
    // + 11) mod 8 would be 0.
    EXPECT_EQ(nested(unrelated, 13, 8, 11), 3);

    // The host is the last layer that mentions the instance: layer 1 plays it, layer 0 holds
    // frame 3, layer 2 does not mention it.
    Group layered = hostWith({{0, instanceKey(kClipA, 3)}});
    layered.layers.push_back(hostWith({{0, instanceKey(kClipA, -1)}}).layers[0]);
    layered.layers.push_back(hostWith({{0, frameWith({figureWith(9)})}}).layers[0]);
    EXPECT_EQ(nested(layered, 5), 5);
    // After the swap the layer holding frame 3 is the later of the two, so it becomes the host.
    std::swap(layered.layers[0], layered.layers[1]);
    EXPECT_EQ(nested(layered, 5), 3);
}
