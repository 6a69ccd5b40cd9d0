#include "geometry/group_handle_warp.h"
#include "geometry/utilities.h"
#include "model/group.h"

#include "common/test_support.h"
#include "fresh_utilities.h"
#include "geometry_test_figures.h"

#include <gtest/gtest.h>

#include <limits>

using geomtest::bone;
using geomtest::figureWith;
using geomtest::near;

namespace {
Figure clipBone(bool flipH = false, bool flipV = false)
{
    Segment s = bone(1, -1, {0, 200});
    s.imageStartPoint = QPointF(0.5, 0);
    s.imageEndPoint = QPointF(0.5, 1);
    s.flippedH = flipH;
    s.flippedV = flipV;
    return figureWith({s}, {10, 10});
}

Group clip(double length, double width)
{
    Group g;
    g.length = length;
    g.width = width;
    return g;
}
} // namespace

TEST(GroupHandleWarp, LaysTheHandleAxisOntoTheSegment)
{
    const Figure f = clipBone();
    const GroupHandleWarp warp = computeGroupSegmentHandleWarp(f, f.segments[0], clip(100, 0));
    ASSERT_TRUE(warp.valid);
    EXPECT_NEAR(warp.axisAngle, 90, 1e-9);
    EXPECT_NEAR(warp.scaleAlong, 2, 1e-9);
    EXPECT_NEAR(warp.rotation, 0, 1e-9);
    EXPECT_TRUE(near(mapGroupClipLocalToWorld(warp, {0, -50}), {10, 10}, 1e-9));
    EXPECT_TRUE(near(mapGroupClipLocalToWorld(warp, {0, 50}), {10, 210}, 1e-9));
    EXPECT_TRUE(near(mapGroupClipLocalToWorld(warp, {5, 0}), {20, 110}, 1e-9));
}

TEST(GroupHandleWarp, Flips)
{
    const Figure h = clipBone(true, false);
    const GroupHandleWarp flippedH =
        computeGroupSegmentHandleWarp(h, h.segments[0], clip(100, 100));
    EXPECT_TRUE(near(mapGroupClipLocalToWorld(flippedH, {5, 0}), {0, 110}, 1e-9));
    EXPECT_TRUE(near(mapGroupClipLocalToWorld(flippedH, {0, -50}), {10, 10}, 1e-9));

    const Figure v = clipBone(false, true);
    const GroupHandleWarp flippedV =
        computeGroupSegmentHandleWarp(v, v.segments[0], clip(100, 100));
    EXPECT_TRUE(near(mapGroupClipLocalToWorld(flippedV, {0, -50}), {10, 210}, 1e-9));
    EXPECT_TRUE(near(mapGroupClipLocalToWorld(flippedV, {0, 50}), {10, 10}, 1e-9));
}

// A segment of no thickness (a Factor of 0) or of a thickness that is no number still shows its
// clip at full width, and its bounds, fences and colliders must take it so; a flipped one stays
// mirrored.
TEST(GroupHandleWarp, ThicknessesThatDrawAtOneMapAtOne)
{
    const struct
    {
        double thickness;
        bool flipH;
        QPointF across; // where the clip's point (5, 0) lands
    } cases[] = {
        {0.0, false, {20, 110}},
        {0.0, true, {0, 110}},
        {std::numeric_limits<double>::quiet_NaN(), false, {20, 110}},
        {std::numeric_limits<double>::infinity(), false, {20, 110}},
        {std::numeric_limits<double>::infinity(), true, {0, 110}},
        {0.5, false, {15, 110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thickness << " " << c.flipH);
        Figure f = clipBone(c.flipH, false);
        f.segments[0].thickness = c.thickness;
        const GroupHandleWarp warp = computeGroupSegmentHandleWarp(f, f.segments[0], clip(100, 0));
        ASSERT_TRUE(warp.valid);
        EXPECT_TRUE(near(mapGroupClipLocalToWorld(warp, {5, 0}), c.across, 1e-9));
        // The start handle stays on the segment's start.
        EXPECT_TRUE(near(mapGroupClipLocalToWorld(warp, {0, -50}), {10, 10}, 1e-9));
    }
}

TEST(GroupHandleWarp, DegenerateClipsAndHandles)
{
    const Figure f = clipBone();
    const GroupHandleWarp none = computeGroupSegmentHandleWarp(f, f.segments[0], clip(0, 0));
    EXPECT_FALSE(none.valid);
    EXPECT_EQ(mapGroupClipLocalToWorld(none, {3, 4}), QPointF(3, 4));

    // Coincident handles fall back to the segment's own length and angle.
    Figure same = clipBone();
    same.segments[0].imageEndPoint = same.segments[0].imageStartPoint;
    const GroupHandleWarp fallback =
        computeGroupSegmentHandleWarp(same, same.segments[0], clip(100, 50));
    ASSERT_TRUE(fallback.valid);
    EXPECT_NEAR(fallback.axisAngle, 90, 1e-9);
    EXPECT_NEAR(fallback.scaleAlong, 2, 1e-9);
    EXPECT_NEAR(fallback.rotation, 0, 1e-9);
    EXPECT_TRUE(near(mapGroupClipLocalToWorld(fallback, {0, -50}), {10, 10}, 1e-9));

    // The fallback measures the clip in the figure's scale: at scale 2 the clip's 100 units
    // stand for 50 of the bone's 200, a factor of 4.
    Figure scaled = same;
    scaled.scale = 2.0;
    const GroupHandleWarp doubled =
        computeGroupSegmentHandleWarp(scaled, scaled.segments[0], clip(100, 50));
    ASSERT_TRUE(doubled.valid);
    EXPECT_NEAR(doubled.scaleAlong, 4, 1e-9);
    EXPECT_NEAR(doubled.scaleAcross, 4, 1e-9);
}
