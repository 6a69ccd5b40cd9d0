/*
 * Covers the Director's links to the geometry and drawing code: the mutual pointers with
 * Utilities, lookups by id, the search for the next keyframe, and the stroke hooks that live while
 * a clip is edited. The tests work on the shared singletons, so each relies on the reset between
 * tests for a fresh start.
 */
#include "director/director.h"

#include "director/director_links.h"

#include "drawing/stroke_model.h"
#include "geometry/utilities.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

// Director and the stroke hooks are reset between tests by the shared director fakes.
namespace {
// The initialiser runs before main and registers the reset; the returned value only gives the
// constant something to hold. Empty functions take out the hooks, which are held by the drawing
// code and not by the Director.
const bool kRegistered = [] {
    vktest::addSingletonReset([] {
        setDrawingStrokeTopologyLock({});
        setDrawingStrokeSplitPropagator({});
    });
    return true;
}();
} // namespace

TEST(DirectorGeometryLinks, HandsItselfToUtilities)
{
    Director& d = Director::instance();
    EXPECT_EQ(d.utilities, &Utilities::instance());
    EXPECT_EQ(Utilities::instance().director, &d);
    EXPECT_EQ(d.getCanvasRect(), QRectF(-960, -540, 1920, 1080));
}

// A position is an index into the vector, not the id: group 12 is found at 0, and an unknown id
// gives -1.
TEST(DirectorGeometryLinks, PositionsById)
{
    Director& d = Director::instance();
    Group g;
    g.id = 12;
    d.groups.push_back(g);
    Image image;
    image.ImageId = 3;
    d.images.push_back(image);
    ImageGroup ig;
    ig.GroupId = 9;
    d.imageGroups.push_back(ig);
    EXPECT_EQ(d.getGroupPosition(12), 0);
    EXPECT_EQ(d.getGroupPosition(13), -1);
    EXPECT_EQ(d.getImagePosition(3), 0);
    EXPECT_EQ(d.getImageGroupPosition(9), 0);
    EXPECT_EQ(d.getImageGroupPosition(1), -1);
}

TEST(DirectorGeometryLinks, NextContentKeyframe)
{
    Director& d = Director::instance();
    auto& frames = d.layers[0].frames;
    frames[4] = Frame();
    // A key that changes only clips has no content of its own, so the search from 0 passes over 4
    // and stops at 8.
    frames[4].clipOnlyChange = true;
    frames[8] = Frame();
    EXPECT_EQ(d.nextContentKeyframeAbs(0, 0), 8);
    // With no later content key, or with layer index 5 or -1, the starting frame comes back.
    EXPECT_EQ(d.nextContentKeyframeAbs(0, 8), 8);
    EXPECT_EQ(d.nextContentKeyframeAbs(5, 0), 0);
    EXPECT_EQ(d.nextContentKeyframeAbs(-1, 3), 3);
}

TEST(DirectorGeometryLinks, ClipEditingInstallsAndClearsStrokeHooks)
{
    Director& d = Director::instance();
    EXPECT_FALSE(drawingStrokeTopologyFrozen());
    d.beginEditMovieClipGroup(5);
    EXPECT_FALSE(drawingStrokeTopologyFrozen()); // no morph data at the current key
    // The hook looks at the key on every call: adding a channel after editing began is enough to
    // freeze the topology.
    d.layers[0].frames[0].morphChannels.push_back(MorphChannel());
    EXPECT_TRUE(drawingStrokeTopologyFrozen());
    double t = 0.5;
    EXPECT_FALSE(propagateDrawingStrokeSplit(1, 1, 0, -1, 0, t));
    d.finalizeEditGroup();
    // The test leaves the channel on the key, so it is the end of editing that lifts the freeze.
    EXPECT_FALSE(drawingStrokeTopologyFrozen());
    EXPECT_FALSE(d.morphBaseTopologyLocked());
}

// No drag has been started here, so each lookup answers with null and not with a default value.
TEST(DirectorGeometryLinks, NoRubberDragRecords)
{
    Director& d = Director::instance();
    EXPECT_EQ(d.rubberDragWarpAnchors(1, 2), nullptr);
    EXPECT_EQ(d.rubberDragChainAttachFraction(1, 2), nullptr);
    EXPECT_EQ(d.rubberDragChainAttachPoint(1, 2), nullptr);
}
