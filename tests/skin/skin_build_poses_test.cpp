// The bone poses of a skinned picture built from real figures, influences, guide curves, bone
// placement and the pose signatures.
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_pose.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr std::uint64_t kPoseSeed = 0x14650fb0739d0383ULL;

void expectNear(const QPointF& got, const QPointF& want, double tol = 1e-9)
{
    EXPECT_NEAR(got.x(), want.x(), tol) << "y " << got.y();
    EXPECT_NEAR(got.y(), want.y(), tol) << "x " << got.x();
}

Segment boneSegment(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = location;
    return s;
}

SkinBone binding(int id, QPointF start, QPointF end)
{
    SkinBone b;
    b.id = id;
    b.start = start;
    b.end = end;
    return b;
}

} // namespace

// A figure at (300, 200) whose first segment (id 1, a root pointing down 100 units) hosts a
// 100 by 200 picture along its full height: the host is half as long live as at rest.
class SkinBuildPosesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        figure.location = QPointF(300.0, 200.0);
        Segment host = boneSegment(1, -1, QPointF(0.0, 100.0));
        host.imageGroupId = 0;
        host.imageStartPoint = QPointF(0.5, 0.0);
        host.imageEndPoint = QPointF(0.5, 1.0);
        figure.segments.push_back(host);
        space.size = QPointF(100.0, 200.0);
    }
    Segment& host() { return figure.segments[0]; }
    bool build()
    {
        return skinBuildPoses(figure, figure.segments[0], space, Utilities::instance(), poses);
    }

    Figure figure;
    SkinArtSpace space;
    std::vector<SkinBonePose> poses;
};

TEST_F(SkinBuildPosesTest, AHostBoundOnlyToItselfAndMovedGivesItsBoneAndTheHost)
{
    host().skinBones = {binding(1, {0.5, 0.0}, {0.5, 0.5})};
    ASSERT_TRUE(build());
    ASSERT_EQ(poses.size(), 2u);

    const SkinBonePose& bone = poses[0];
    EXPECT_FALSE(bone.isHost);
    EXPECT_EQ(bone.segmentId, 1);
    EXPECT_EQ(bone.segmentIndex, 0);
    EXPECT_EQ(bone.parentId, -1);
    expectNear(bone.restStart, {50.0, 0.0});
    expectNear(bone.restEnd, {50.0, 100.0});
    expectNear(bone.liveStart, {300.0, 200.0});
    expectNear(bone.liveEnd, {300.0, 300.0});
    EXPECT_DOUBLE_EQ(bone.restLength, 100.0);
    EXPECT_DOUBLE_EQ(bone.liveLength, 100.0);
    // The host is 200 long at rest and 100 live.
    EXPECT_DOUBLE_EQ(bone.lengthScale, 0.5);
    // |scale| x max(1, thickness) / length scale.
    EXPECT_DOUBLE_EQ(bone.thickness, 2.0);
    // Alone: 0.18 of its rest length, above 12 and 2.5 thicknesses.
    EXPECT_DOUBLE_EQ(bone.influence, 18.0);
    EXPECT_FALSE(bone.guideActive);
    EXPECT_EQ(bone.guideStartTangent, QPointF(1.0, 0.0));

    const SkinBonePose& h = poses[1];
    EXPECT_TRUE(h.isHost);
    EXPECT_EQ(h.segmentId, 1);
    EXPECT_EQ(h.segmentIndex, -1);
    EXPECT_EQ(h.parentId, -1);
    EXPECT_EQ(h.influence, 0.0);
    EXPECT_EQ(h.thickness, 0.0);
    EXPECT_DOUBLE_EQ(h.restLength, 200.0);
    EXPECT_DOUBLE_EQ(h.liveLength, 100.0);
    EXPECT_DOUBLE_EQ(h.lengthScale, 0.5);
    EXPECT_EQ(h.restDir, QPointF(0.0, 1.0));
    EXPECT_EQ(h.liveNormal, QPointF(-1.0, 0.0));
}

TEST_F(SkinBuildPosesTest, AnUnmovedOrBarelyMovedHostAloneGivesNoPoses)
{
    // 0.001 in picture fractions (city-block) still counts as unmoved.
    host().skinBones = {binding(1, {0.5005, 0.0}, {0.5, 0.9995})};
    EXPECT_FALSE(build());
    EXPECT_TRUE(poses.empty());
    host().skinBones = {binding(1, {0.5011, 0.0}, {0.5, 1.0})};
    EXPECT_TRUE(build());
}

TEST_F(SkinBuildPosesTest, UnusableBonesAreLeftOut)
{
    figure.segments.push_back(boneSegment(2, 1, QPointF(50.0, 0.0)));
    figure.segments.push_back(boneSegment(3, 1, QPointF(0.0, 5e-5))); // no live length
    figure.segments.push_back(boneSegment(4, 1, QPointF(0.0, 50.0)));
    const SkinBone gone = binding(99, {0.1, 0.1}, {0.9, 0.9});
    // Rest length 8e-5 in art units (4e-7 of the 200 high picture): 1e-4 or less.
    const SkinBone noRestLength = binding(2, {0.2, 0.5}, {0.2, 0.5 + 4e-7});
    const SkinBone noLiveLength = binding(3, {0.2, 0.1}, {0.2, 0.9});
    SkinBone excluded = binding(4, {0.2, 0.1}, {0.2, 0.9});
    excluded.included = false;

    host().skinBones = {gone, noRestLength, noLiveLength, excluded};
    poses.resize(3); // stale content is cleared
    EXPECT_FALSE(build());
    EXPECT_TRUE(poses.empty());

    host().skinBones = {gone, noRestLength, binding(4, {0.2, 0.1}, {0.2, 0.9}), noLiveLength};
    ASSERT_TRUE(build());
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].segmentId, 4);
    EXPECT_EQ(poses[0].segmentIndex, 3);
    EXPECT_EQ(poses[0].parentId, 1);
    // A child starts at its parent's tip.
    expectNear(poses[0].liveStart, {300.0, 300.0});
    expectNear(poses[0].liveEnd, {300.0, 350.0});
    EXPECT_TRUE(poses[1].isHost);
}

TEST_F(SkinBuildPosesTest, ADegenerateHostGivesBonePosesAtScaleOneAndNoHostPose)
{
    host().location = QPointF(0.0, 0.0);
    figure.segments.push_back(boneSegment(2, -1, QPointF(80.0, 0.0)));
    figure.segments[1].thickness = 3.0;
    host().skinBones = {binding(2, {0.0, 0.5}, {1.0, 0.5})};
    ASSERT_TRUE(build());
    ASSERT_EQ(poses.size(), 1u);
    EXPECT_FALSE(poses[0].isHost);
    EXPECT_EQ(poses[0].lengthScale, 1.0);
    EXPECT_DOUBLE_EQ(poses[0].thickness, 3.0);
    EXPECT_EQ(skinHostMap(poses).valid, false);
}

TEST_F(SkinBuildPosesTest, AStoredPictureFrameReplacesTheHostSegment)
{
    figure.scale = 2.0;
    host().hasPicture = true;
    host().pictureOrigin = QPointF(10.0, 0.0);
    host().picture = QPointF(0.0, 50.0);
    host().skinBones = {binding(1, {0.5, 0.0}, {0.5, 0.5})};
    ASSERT_TRUE(build());
    ASSERT_EQ(poses.size(), 2u);
    // The root host starts at the figure's location, moved by the stored origin (scaled).
    expectNear(poses[1].liveStart, {320.0, 200.0});
    expectNear(poses[1].liveEnd, {320.0, 300.0});
    EXPECT_DOUBLE_EQ(poses[0].lengthScale, 0.5);
    // The bone itself follows its segment: 2 x 100 long.
    EXPECT_DOUBLE_EQ(poses[0].liveLength, 200.0);
}

TEST_F(SkinBuildPosesTest, ParallelBonesShareTheGapBetweenThem)
{
    // A square picture: art units are picture pixels, and the host's scale is 1.
    space.size = QPointF(100.0, 100.0);
    figure.segments.push_back(boneSegment(2, -1, QPointF(0.0, 100.0)));
    figure.segments.push_back(boneSegment(3, -1, QPointF(0.0, 100.0)));
    SkinBone own = binding(4, {0.0, 0.0}, {0.0, 1.0}); // no segment 4: left out
    SkinBone fixed = binding(2, {0.2, 0.0}, {0.2, 1.0});
    host().skinBones = {own, fixed, binding(3, {0.4, 0.0}, {0.4, 1.0})};
    ASSERT_TRUE(build());
    ASSERT_EQ(poses.size(), 3u);
    // 20 apart: 0.85 x 20 = 17, below the cap of 18.
    EXPECT_DOUBLE_EQ(poses[0].influence, 17.0);
    EXPECT_DOUBLE_EQ(poses[1].influence, 17.0);
    EXPECT_EQ(poses[2].influence, 0.0); // the host

    // A strength of its own is kept.
    host().skinBones[1].strength = 40.0;
    ASSERT_TRUE(build());
    EXPECT_DOUBLE_EQ(poses[0].influence, 40.0);
    EXPECT_DOUBLE_EQ(poses[1].influence, 17.0);
}

TEST(SkinInfluence, AutomaticRadiusCases)
{
    auto pose = [](int id, QPointF a, QPointF b, double thickness = 0.0) {
        SkinBonePose p;
        p.segmentId = id;
        p.restStart = a;
        p.restEnd = b;
        p.liveStart = a;
        p.liveEnd = b;
        p.thickness = thickness;
        skinFinalizePose(p);
        return p;
    };
    const SkinBonePose lone = pose(1, {0, 0}, {0, 100});
    const SkinBonePose thick = pose(1, {0, 0}, {0, 100}, 10.0);
    const SkinBonePose shortBone = pose(1, {0, 0}, {0, 20});
    const SkinBonePose near = pose(2, {5, 0}, {5, 100});
    // Meets `lone` at its end (within 1.5), though only 1 apart: ignored.
    const SkinBonePose joined = pose(3, {1, 101}, {1, 200});
    SkinBonePose host = pose(4, {3, 0}, {3, 100});
    host.isHost = true;
    struct Case
    {
        const char* name;
        SkinBonePose bone;
        std::vector<SkinBonePose> list;
        double radius;
    } cases[] = {
        {"alone", lone, {lone}, 18.0},
        {"thick", thick, {thick}, 25.0},
        {"short", shortBone, {shortBone}, 12.0},
        {"a neighbour 5 away", lone, {lone, near}, 12.0},
        {"a neighbour at a joint", lone, {lone, joined}, 18.0},
        {"the host is no neighbour", lone, {lone, host}, 18.0},
        {"same segment", lone, {lone, pose(1, {2, 0}, {2, 100})}, 18.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(skin_detail::skinAutoInfluence(c.bone, c.list), c.radius) << c.name;

    std::vector<SkinBonePose> list{lone, near, host};
    list[1].influence = 30.0;
    skinResolveInfluences(list);
    EXPECT_DOUBLE_EQ(list[0].influence, 12.0);
    EXPECT_DOUBLE_EQ(list[1].influence, 30.0);
    EXPECT_EQ(list[2].influence, 0.0);
}

TEST_F(SkinBuildPosesTest, ACurvedChainOfCollinearBonesHasNoActiveGuide)
{
    host().curvedChain = true;
    figure.segments.push_back(boneSegment(2, -1, QPointF(0.0, 50.0)));
    figure.segments.push_back(boneSegment(3, 2, QPointF(0.0, 50.0)));
    host().skinBones = {binding(2, {0.5, 0.0}, {0.5, 0.5}), binding(3, {0.5, 0.5}, {0.5, 1.0})};
    ASSERT_TRUE(build());
    ASSERT_EQ(poses.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(poses[i].curvedChain) << i;
        EXPECT_FALSE(poses[i].guideActive) << i;
        // Placement is the straight one.
        const SkinBonePose& p = poses[i];
        expectNear(skin_detail::skinBonePlace(p, 0.25, 8.0),
                   p.liveStart + 0.25 * p.liveLength * p.liveDir + 8.0 * 0.5 * p.liveNormal);
    }

    // Turning the child bends both guides at the joint.
    figure.segments[2].location = QPointF(50.0, 0.0);
    ASSERT_TRUE(build());
    EXPECT_TRUE(poses[0].guideActive);
    EXPECT_TRUE(poses[1].guideActive);
    // The parent ends along the bisector of the two bones, the child starts along it.
    const QPointF bisector(M_SQRT1_2, M_SQRT1_2);
    expectNear(poses[0].guideEndTangent, bisector);
    expectNear(poses[1].guideStartTangent, bisector);
    EXPECT_FALSE(poses[2].guideActive); // the host
}

TEST(SkinGuideCurves, AParentWithTwoChildrenIsNotSmoothed)
{
    auto pose = [](int id, int parent, QPointF a, QPointF b) {
        SkinBonePose p;
        p.segmentId = id;
        p.parentId = parent;
        p.curvedChain = true;
        p.restStart = p.liveStart = a;
        p.restEnd = p.liveEnd = b;
        skinFinalizePose(p);
        return p;
    };
    std::vector<SkinBonePose> list{pose(1, -1, {0, 0}, {0, 10}), pose(2, 1, {0, 10}, {10, 10}),
                                   pose(3, 1, {0, 10}, {-10, 10})};
    skin_detail::skinApplyGuideCurves(list);
    // No only child: the parent's end tangent stays its own direction.
    EXPECT_FALSE(list[0].guideActive);
    expectNear(list[0].guideHandle2, QPointF(0, 10) - QPointF(0, 10.0 / 3));
    // Each child still starts along the bisector with the parent.
    EXPECT_TRUE(list[1].guideActive);
    expectNear(list[1].guideStartTangent, {M_SQRT1_2, M_SQRT1_2});
}

TEST(SkinGuideCurves, AuthoredHandlesAndSmoothJoints)
{
    // A cubic bone from (0, 0) to (100, 0) at rest and live, its control points a third along
    // and 30 to the side (segment-local, the local vector 50 long: half the bone length).
    SkinBonePose bone;
    bone.segmentId = 1;
    bone.curvedChain = true;
    bone.cubic = true;
    bone.restStart = bone.liveStart = QPointF(0, 0);
    bone.restEnd = bone.liveEnd = QPointF(100, 0);
    bone.localVector = QPointF(50, 0);
    bone.localCp1 = QPointF(50.0 / 3, 15.0);
    bone.localCp2 = QPointF(100.0 / 3, 15.0);
    skinFinalizePose(bone);
    std::vector<SkinBonePose> list{bone};
    skin_detail::skinApplyGuideCurves(list);
    expectNear(list[0].guideHandle1, {100.0 / 3, 30.0});
    expectNear(list[0].guideHandle2, {200.0 / 3, 30.0});
    ASSERT_TRUE(list[0].guideActive);
    // The cubic's mid point is 3/4 of the handles' offset off the line.
    expectNear(list[0].guideSamples[8], {50.0, 22.5});
    EXPECT_EQ(list[0].guideArcLength[0], 0.0);
    for (int i = 1; i <= 16; ++i)
        EXPECT_GT(list[0].guideArcLength[i], list[0].guideArcLength[i - 1]) << i;

    // A smooth child: with both bones straight in line at rest the joint's rest tangent is the
    // bisector itself, so live the parent's end handle lies along the live bisector.
    SkinBonePose child = bone;
    child.segmentId = 2;
    child.parentId = 1;
    child.smoothJoint = true;
    child.cubic = false;
    child.restStart = QPointF(100, 0);
    child.restEnd = QPointF(200, 0);
    child.liveStart = QPointF(100, 0);
    child.liveEnd = QPointF(100, 100);
    skinFinalizePose(child);
    SkinBonePose parent = bone;
    parent.smoothJoint = true;
    parent.localCp1 = QPointF(50.0 / 3, 0.0);
    parent.localCp2 = QPointF(100.0 / 3, 0.0);
    list = {parent, child};
    skin_detail::skinApplyGuideCurves(list);
    const QPointF bisector(M_SQRT1_2, M_SQRT1_2);
    // The handle keeps its length (100/3) and turns onto the live joint tangent.
    expectNear(list[0].guideHandle2, QPointF(100, 0) - (100.0 / 3) * bisector);
    EXPECT_TRUE(list[0].guideActive);
    // The automatic child follows its parent's bent end handle.
    expectNear(list[1].guideStartTangent, bisector);
}

TEST(SkinBonePlace, StraightAndCurvedBones)
{
    SkinBonePose bone;
    bone.restStart = QPointF(0, 0);
    bone.restEnd = QPointF(50, 0);
    bone.liveStart = QPointF(10, 10);
    bone.liveEnd = QPointF(10, 110);
    bone.lengthScale = 2.0;
    skinFinalizePose(bone);
    // Halfway along, 3 rest units across (6 live) towards the live normal (-1, 0).
    expectNear(skin_detail::skinBonePlace(bone, 0.5, 3.0), {4.0, 60.0});
    // Without a length scale the bone's own live / rest ratio stands in.
    bone.lengthScale = 0.0;
    expectNear(skin_detail::skinBonePlace(bone, 0.5, 3.0), {4.0, 60.0});
    expectNear(skin_detail::skinBonePlace(bone, -0.5, 0.0), {10.0, -40.0});

    // A curved bone: before its start it goes on straight along the start tangent.
    bone.lengthScale = 1.0;
    bone.guideHandle1 = QPointF(40, 30);
    bone.guideHandle2 = QPointF(40, 90);
    skin_detail::skinFillGuideSamples(bone);
    ASSERT_TRUE(bone.guideActive);
    const QPointF startTangent = QPointF(30, 20) / std::hypot(30.0, 20.0);
    expectNear(bone.guideStartTangent, startTangent);
    expectNear(skin_detail::skinBonePlace(bone, -0.2, 0.0),
               QPointF(10, 10) - 0.2 * bone.guideLength * startTangent);
    // The sampled length is close to the curve's true length (measured finely here).
    double length = 0.0;
    QPointF last = bone.liveStart;
    for (int i = 1; i <= 4000; ++i) {
        const QPointF p = skin_detail::skinCubic(bone.liveStart, bone.guideHandle1,
                                                 bone.guideHandle2, bone.liveEnd, i / 4000.0);
        length += std::hypot(p.x() - last.x(), p.y() - last.y());
        last = p;
    }
    EXPECT_NEAR(bone.guideLength, length, 0.01 * length);
    // Past the end along the end tangent; on the curve at its ends.
    const QPointF endTangent = QPointF(-30, 20) / std::hypot(30.0, 20.0);
    expectNear(skin_detail::skinBonePlace(bone, 1.5, 0.0),
               QPointF(10, 110) + 0.5 * bone.guideLength * endTangent);
    expectNear(skin_detail::skinBonePlace(bone, 0.0, 0.0), {10, 10});
    expectNear(skin_detail::skinBonePlace(bone, 1.0 - 1e-12, 0.0), {10, 110}, 1e-6);
    // Halfway along the arc, on the curve's axis of symmetry y = 60, bulging to x > 10.
    const QPointF mid = skin_detail::skinBonePlace(bone, 0.5, 0.0);
    EXPECT_NEAR(mid.y(), 60.0, 1e-9);
    EXPECT_GT(mid.x(), 30.0);
    // Across the curve at its middle the normal is (-1, 0), tangent (0, 1) there.
    expectNear(skin_detail::skinBonePlace(bone, 0.5, 2.0), mid + QPointF(-2.0, 0.0), 1e-9);
}

TEST(SkinPoseSignatures, WhatEachSignatureFollows)
{
    EXPECT_EQ(skinLiveSignature({}), kPoseSeed);
    EXPECT_NE(skinRestSignature({}, false, false), kPoseSeed);
    // The empty rest signature mixes the count and both flags.
    std::uint64_t h = kPoseSeed;
    for (int i = 0; i < 3; ++i)
        skin_detail::skinHashMix(h, 0);
    EXPECT_EQ(skinRestSignature({}, false, false), h);
    EXPECT_NE(skinRestSignature({}, true, false), skinRestSignature({}, false, true));

    SkinBonePose p;
    p.segmentId = 7;
    p.restStart = QPointF(1, 2);
    p.restEnd = QPointF(3, 4);
    p.liveStart = QPointF(5, 6);
    p.liveEnd = QPointF(7, 8);
    const std::vector<SkinBonePose> base{p};
    const std::uint64_t rest = skinRestSignature(base, false, false);
    const std::uint64_t live = skinLiveSignature(base);
    auto changed = [&](auto edit) {
        std::vector<SkinBonePose> list = base;
        edit(list[0]);
        return std::pair{skinRestSignature(list, false, false) != rest,
                         skinLiveSignature(list) != live};
    };
    using Changes = std::pair<bool, bool>;
    EXPECT_EQ(changed([](SkinBonePose& q) { q.influence = 20.0; }), Changes(true, false));
    EXPECT_EQ(changed([](SkinBonePose& q) { q.flexi = true; }), Changes(true, false));
    EXPECT_EQ(changed([](SkinBonePose& q) { q.curvedChain = true; }), Changes(true, false));
    EXPECT_EQ(changed([](SkinBonePose& q) { q.restEnd.ry() = 5; }), Changes(true, false));
    EXPECT_EQ(changed([](SkinBonePose& q) { q.segmentId = -7; }), Changes(true, false));
    EXPECT_EQ(changed([](SkinBonePose& q) { q.liveEnd.rx() = 9; }), Changes(false, true));
    EXPECT_EQ(changed([](SkinBonePose& q) { q.guideHandle2.rx() = 1; }), Changes(false, true));
    EXPECT_EQ(changed([](SkinBonePose& q) { q.guideHandle1.ry() = -0.0; }), Changes(false, true));
    // Thickness is in neither: it follows from the rest of the pose.
    EXPECT_EQ(changed([](SkinBonePose& q) { q.thickness = 3.0; }), Changes(false, false));
}
