/*
 * Checks what Director works out from a scene: the pictures and clips in use, key counts, and the
 * frame and background in effect, along with the convex hull helpers. Small builders make
 * segments, figures and clips, which the tests place in the singleton before calling a query. The
 * used-picture and used-clip queries leave their results in Director's own vectors, so those are
 * read after the call.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/drawing/convex_hull.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

namespace {

Segment imageSegment(int id, int imageGroup)
{
    Segment segment;
    segment.id = id;
    segment.imageGroupId = imageGroup;
    return segment;
}

Segment clipSegment(int id, int clip)
{
    Segment segment;
    segment.id = id;
    segment.segGroupId = clip;
    return segment;
}

Figure figureOf(int id, std::vector<Segment> segments)
{
    Figure figure;
    figure.id = id;
    figure.segments = std::move(segments);
    return figure;
}

// The clip has one layer with a single key at 0 holding figure 1. Without segments it refers to no
// other clip and ends a chain of nesting.
Group clipWith(int id, std::vector<Segment> segments = {})
{
    Group clip;
    clip.id = id;
    clip.layers.emplace_back();
    clip.layers[0].frames[0] = vktest::frameOf({figureOf(1, std::move(segments))});
    return clip;
}

TEST(DirectorQueries, UsedImagesComeFromSegmentsAndBackgroundKeys)
{
    Director& d = Director::instance();
    for (int id : {1, 2, 3}) {
        Image image;
        image.ImageId = id;
        d.images.push_back(image);
    }
    ImageGroup used, unused;
    used.GroupId = 10;
    used.ImageIds = {1};
    unused.GroupId = 11;
    unused.ImageIds = {2};
    d.imageGroups = {used, unused};
    // Image 1 is reached through the segment's group 10, image 3 directly as a background. Image 2
    // belongs only to group 11, which no segment shows, so it is left out.
    d.layers[0].frames[0].figures.push_back(figureOf(1, {imageSegment(1, 10)}));
    d.sceneKeys.backgroundAt(0).backgroundId = 3;

    d.getUsedImages();
    ASSERT_EQ(d.usedImageGroups.size(), 1u);
    EXPECT_EQ(d.usedImageGroups[0].GroupId, 10);
    ASSERT_EQ(d.usedImages.size(), 2u);
    EXPECT_EQ(d.usedImages[0].ImageId, 1);
    EXPECT_EQ(d.usedImages[1].ImageId, 3);
}

TEST(DirectorQueries, UsedClipsFollowNestingButNotSelfReference)
{
    Director& d = Director::instance();
    // The scene places clip 1, which contains clip 2. Clip 3 is placed only inside itself, which
    // does not make it used.
    d.groups = {clipWith(1, {clipSegment(1, 2)}), clipWith(2), clipWith(3, {clipSegment(1, 3)}),
                clipWith(4)};
    d.layers[0].frames[0].figures.push_back(figureOf(1, {clipSegment(1, 1)}));
    d.getUsedGroups();
    ASSERT_EQ(d.usedGroups.size(), 2u);
    EXPECT_EQ(d.usedGroups[0].id, 1);
    EXPECT_EQ(d.usedGroups[1].id, 2);

    // A clip open for editing counts as used although nothing places it. The result is 1, 2 and 4,
    // so the second call rebuilds the list instead of adding to it.
    d.editingClip = true;
    d.editedClipGroupId = 4;
    d.getUsedGroups();
    EXPECT_EQ(d.usedGroups.size(), 3u);
    EXPECT_EQ(d.usedGroups.back().id, 4);
}

TEST(DirectorQueries, CountsAndFrames)
{
    Director& d = Director::instance();
    d.layers.resize(3);
    for (int key : {1, 2})
        d.layers[0].frames[key] = Frame();
    // Seven keys, 0 to 18: the count is that of the fullest layer, neither the last frame number
    // nor a sum over layers.
    for (int key = 0; key < 7; ++key)
        d.layers[1].frames[key * 3] = Frame();
    EXPECT_EQ(d.getFrameCount(), 7);

    d.layers[0].frames[4] = vktest::frameOf({vktest::inkFigure(8, 1)}, 2);
    // Frame comes first here, then layer. Frame 6 has no key, so the key at 4 answers.
    EXPECT_EQ(d.getFrame(6, 0).tweenType, 2);
    EXPECT_EQ(d.getFrame(6, 0).figures.size(), 1u);
    EXPECT_TRUE(d.getFrame(6, 2).figures.empty());

    d.layers[0].frames.clear();
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[3] = Frame();
    // The repeated 0 counts once and 7 is not a key, which leaves 2. Layer -1 stands for the
    // active one, and layer 5 of three gives 0.
    d.selectedFrames = {0, 0, 3, 7};
    EXPECT_EQ(d.uniqueSelectedExistingKeyframeCount(0), 2);
    d.activeLayer = 0;
    EXPECT_EQ(d.uniqueSelectedExistingKeyframeCount(-1), 2);
    EXPECT_EQ(d.uniqueSelectedExistingKeyframeCount(5), 0);
    d.selectedFrames.clear();
    EXPECT_EQ(d.uniqueSelectedExistingKeyframeCount(0), 0);
}

TEST(DirectorQueries, CurrentFrameColorIsTheBackgroundInEffect)
{
    Director& d = Director::instance();
    d.sceneKeys.backgroundAt(0).paint = GradientData::solid(QColor(10, 20, 30));
    d.sceneKeys.backgroundAt(8).paint = GradientData::solid(QColor(40, 50, 60));
    // The last background key at or before the playhead applies: 8 for frame 9, 0 for frame 3.
    d.playhead = 9;
    EXPECT_EQ(d.getCurrentFrameColor(), QColor(40, 50, 60));
    d.playhead = 3;
    EXPECT_EQ(d.getCurrentFrameColor(), QColor(10, 20, 30));
}

TEST(DirectorQueries, ConvexHullIsClosedAndDropsCollinearPoints)
{
    // (1, 1) lies inside and (1, 0) on an edge, so both go; the first corner is repeated to close
    // the outline. A single point is not repeated.
    const std::vector<Point> hull = convexHull({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}, {1, 0}});
    EXPECT_EQ(hull, (std::vector<Point>{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}));
    EXPECT_TRUE(convexHull({}).empty());
    EXPECT_EQ(convexHull({{4, 5}}), (std::vector<Point>{{4, 5}}));
    // Products of 32-bit differences are taken in 64 bits.
    const int big = 1000000000;
    // Both differences are 2000000000, which still fits 32 bits, but their product does not.
    EXPECT_EQ(cross({-big, -big}, {big, -big}, {big, big}), 4000000000000000000LL);
}

} // namespace
