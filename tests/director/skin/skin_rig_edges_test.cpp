// Rigs with more than one host or figure, and the links between neighbouring bones: guide lines of
// two selected figures whose pictures share bone ids, the parent turned by a drag of a bone's first
// handle, deleting a bone bound by two pictures or hung from a plain segment, and which host the
// rig is applied from and what the target keeps.
#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/skin/skin_rest.h"
#include "director/skin_rig_scene.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Posed, bone 11 points down 300 long (from (0, 100) to (0, 400)) and bone 12 right 200 long (on
// to (200, 400)), far from each other's handles.
Figure rigEdgesFigure()
{
    return skinrig::riggedFigure({0, 300}, {200, 0});
}

// A second picture host of the figure, a root at the origin showing the same picture, binding
// itself and the given bones.
Segment rigEdgesSecondHost(int id, const std::vector<int>& bones)
{
    Segment host = skinrig::segment(id, -1, {0, 100});
    host.imageGroupId = 0;
    host.hasPicture = true;
    host.picture = QPointF(0, 100);
    host.skinBones = {skinrig::bone(id, {0.5, 0}, {0.5, 1})};
    for (int bone : bones)
        host.skinBones.push_back(skinrig::bone(bone, {0.5, 1}, {5.5, 1}));
    return host;
}

std::vector<int> rigEdgesListed(const Segment& host)
{
    std::vector<int> ids;
    for (const SkinBone& bone : host.skinBones)
        ids.push_back(bone.id);
    return ids;
}

class RigEdgesTest : public skinrig::RigTest
{
protected:
    void SetUp() override
    {
        Figure curved = rigEdgesFigure();
        curved.segments[0].curvedChain = true;
        setUpRig({0, 5}, {curved});
        Utilities::instance().setUsedFigureId(1);
        Utilities::instance().setUsedFigureId(2);
        d->showDots = true;
        d->selectedFigures = {1};
    }
};

// ---- guide lines -------------------------------------------------------------------------------

// Figure 1 has a second picture, host 30 (a straight chain), that binds itself and bone 11 too;
// figure 2 is the same rig moved 500 to the right. Each figure lists each bone once, in the order
// its pictures list them: bone 11 of figure 1 from host 10, the first picture listing it, so
// curved; the same ids in figure 2 are its own.
TEST_F(RigEdgesTest, EachSelectedFigureListsEachOfItsBonesOnce)
{
    Figure first = figureAt(0);
    first.addSegment(rigEdgesSecondHost(30, {11}));
    Figure second = figureAt(0);
    second.id = 2;
    second.location = QPointF(500, 0);
    setKeys({0}, {first, second});
    d->selectedFigures = {1, 2};

    struct Line
    {
        int figure, bone;
        bool curved;
        QPointF start, end;
    };
    // The host bones 10 and 30 run from the figure's origin to (0, 100), bone 11 on down to
    // (0, 400), bone 12 on to (200, 400).
    const std::vector<Line> expected = {
        {1, 10, true, {0, 0}, {0, 100}},      {1, 11, true, {0, 100}, {0, 400}},
        {1, 12, true, {0, 400}, {200, 400}},  {1, 30, false, {0, 0}, {0, 100}},
        {2, 10, true, {500, 0}, {500, 100}},  {2, 11, true, {500, 100}, {500, 400}},
        {2, 12, true, {500, 400}, {700, 400}}};
    const std::vector<SkinGuideLine> lines = d->skinPoseGuideLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        EXPECT_EQ(lines[i].figureId, expected[i].figure);
        EXPECT_EQ(lines[i].boneId, expected[i].bone);
        EXPECT_EQ(lines[i].curvedChain, expected[i].curved);
        ASSERT_GE(lines[i].points.size(), 2u);
        skinrig::expectNear(lines[i].points.front(), expected[i].start, "start", 1e-6);
        skinrig::expectNear(lines[i].points.back(), expected[i].end, "end", 1e-6);
    }
}

// ---- the parent's handle -----------------------------------------------------------------------

// Dragging bone 12's first handle turns its parent's second handle through the joint J (0, 400)
// only when bone 11 is an included bone whose only included child is bone 12, and keeps that
// handle's distance from J. Both curves are authored, in handle mode 0 so that the canvas shows
// them as stored. Bone 11's frame on the canvas: origin
// (0, 100), axis (0, 1), normal (-1, 0), 300 long on the canvas and in the segment, so its local
// (260, 30) is the canvas (-30, 360), 50 from J. Bone 12's first handle, local (60, 30) on the
// axis (1, 0) from J, is at (60, 430). Dragged to (-60, 320), e = (-60, -80), |e| = 100: the
// opposite point is J + 50 (0.6, 0.8) = (30, 440), local (340, -30) for bone 11.
TEST_F(RigEdgesTest, DraggingAFirstHandleTurnsAnOnlyParentsHandle)
{
    struct Case
    {
        const char* what;
        bool parentIncluded;
        bool secondChild;
        QPointF parentHandle; // bone 11's second handle, local
        QPointF expected;
    };
    for (const Case& c : {
             Case{"only child of an included parent", true, false, {260, 30}, {340, -30}},
             Case{"parent not included", false, false, {260, 30}, {260, 30}},
             Case{"parent with a second included child", true, true, {260, 30}, {260, 30}},
             // Local (299.5, 0) is the canvas (0, 399.5), 0.5 from J: too close to turn.
             Case{"parent's handle within 1 of the joint", true, false, {299.5, 0}, {299.5, 0}},
         }) {
        SCOPED_TRACE(c.what);
        Figure figure = rigEdgesFigure();
        figure.segments[0].curvedChain = true;
        figure.segments[0].skinBones[1].included = c.parentIncluded;
        if (c.secondChild) {
            figure.addSegment(skinrig::segment(13, 11, {-50, 0}));
            figure.segments[0].skinBones.push_back(skinrig::bone(13, {5.5, 1}, {4, 1}));
        }
        for (int id : {11, 12}) {
            Segment& bone = figure.segments[std::size_t(figure.getSegmentPosition(id))];
            bone.curveGeometry = 2;
            bone.bezierHandleMode = 0; // shown as stored, not smoothed through the joint
        }
        Segment& parent = figure.segments[std::size_t(figure.getSegmentPosition(11))];
        parent.bezierCp1 = QPointF(100, 0);
        parent.bezierCp2 = c.parentHandle;
        Segment& child = figure.segments[std::size_t(figure.getSegmentPosition(12))];
        child.bezierCp1 = QPointF(60, 30);
        child.bezierCp2 = QPointF(140, 0);
        setKeys({0}, {figure});
        d->selectedFigures = {1};

        drag({60, 430}, {QPointF(-60, 320)});
        skinrig::expectNear(segmentAt(0, 12).bezierCp1, {-60, -80}, "dragged handle", 1e-6);
        skinrig::expectNear(segmentAt(0, 11).bezierCp2, c.expected, "parent's handle", 1e-6);
        EXPECT_EQ(segmentAt(0, 11).bezierCp1, QPointF(100, 0));
    }
}

// ---- deleting bones ----------------------------------------------------------------------------

// Bone 13 below bone 12 (posed 100 down), a plain root segment 16 with bone 17 hanging from it,
// and a second picture host 30 binding bones 11 and 13, on both keys, armed with the bind tool.
class RigEdgesDeleteTest : public RigEdgesTest
{
protected:
    void SetUp() override
    {
        RigEdgesTest::SetUp();
        for (int k : {0, 5}) {
            Figure& figure = figureAt(k);
            figure.addSegment(skinrig::segment(13, 12, {0, 100}));
            figure.addSegment(skinrig::segment(16, -1, {-40, 0}));
            figure.addSegment(skinrig::segment(17, 16, {0, 50}));
            figure.addSegment(rigEdgesSecondHost(30, {11, 13}));
            Segment& host = segmentAt(k, 10);
            host.skinBones.push_back(skinrig::bone(13, {5.5, 2}, {5.5, 3}));
            host.skinBones.push_back(skinrig::bone(17, {0, 0}, {0, 0.5}));
        }
        d->setActiveTool(kBindToolId);
        d->setFrameSelectionAbsKeys({0, 5}, false);
        d->currentFrame = 0;
    }
};

TEST_F(RigEdgesDeleteTest, ADeletedBoneLeavesTheListsOfTheFiguresOtherPictures)
{
    ASSERT_TRUE(d->skinArmHost(1, 13));
    ASSERT_EQ(d->skinHostSegmentId, 10);
    d->skinBindDeleteSelected(false);
    for (int k : {0, 5}) {
        EXPECT_LT(figureAt(k).getSegmentPosition(13), 0) << k;
        EXPECT_EQ(rigEdgesListed(segmentAt(k, 10)), (std::vector<int>{10, 11, 12, 17})) << k;
        EXPECT_EQ(rigEdgesListed(segmentAt(k, 30)), (std::vector<int>{30, 11})) << k;
    }
    EXPECT_EQ(d->skinSelectedBoneId, 12);
}

// Bone 17's parent, segment 16, is no bone of the host: the selection goes to the host bone.
TEST_F(RigEdgesDeleteTest, DeletingABoneHungFromAPlainSegmentSelectsTheHost)
{
    ASSERT_TRUE(d->skinArmHost(1, 17));
    ASSERT_EQ(d->skinHostSegmentId, 10);
    d->deleteSomething(false); // the Delete key
    for (int k : {0, 5})
        EXPECT_LT(figureAt(k).getSegmentPosition(17), 0) << k;
    EXPECT_EQ(d->skinSelectedBoneId, 10);
    EXPECT_EQ(d->selectedSegment, 10);
}

// ---- applying a rig ----------------------------------------------------------------------------

class RigEdgesApplyTest : public RigEdgesTest
{
protected:
    void SetUp() override
    {
        RigEdgesTest::SetUp();
        setKeys({0, 5, 10}, {rigEdgesFigure()});
        d->selectedFigures = {1};
    }
};

// With the move tool current and bone 11 selected, the rig comes from the first picture that binds
// bone 11: host 10, although host 30 comes first in the figure and binds bones of its own.
TEST_F(RigEdgesApplyTest, ASelectedBoneNamesTheFirstPictureThatBindsIt)
{
    for (int k : {0, 5, 10}) {
        Figure& figure = figureAt(k);
        figure.segments.insert(figure.segments.begin(), rigEdgesSecondHost(30, {}));
        if (k != 0)
            segmentAt(k, 10).skinBones.resize(2); // bone 12 unbound on the targets
    }
    segmentAt(0, 10).skinBones[1].strength = 33;
    d->selectedSegment = 11;
    ASSERT_NE(d->currentTool, kBindToolId);
    d->skinApplyRigTo(Director::SkinRigScope::Layer);
    for (int k : {5, 10}) {
        EXPECT_EQ(rigEdgesListed(segmentAt(k, 10)), (std::vector<int>{10, 11, 12})) << k;
        EXPECT_EQ(segmentAt(k, 10).skinBones[1].strength, 33.0) << k;
        EXPECT_EQ(rigEdgesListed(segmentAt(k, 30)), (std::vector<int>{30})) << k;
    }
}

// The source figure still has bone 12's segment but its host no longer binds it: on the targets
// the bone leaves the list and its segment stays, a plain segment where it was.
TEST_F(RigEdgesApplyTest, ABoneTheSourceHasButDoesNotBindStaysAPlainSegment)
{
    segmentAt(0, 10).skinBones.resize(2);
    const QPointF tip = skinrig::tipOf(figureAt(5), 12);
    d->selectedSegment = 10;
    d->skinApplyRigTo(Director::SkinRigScope::Layer);
    for (int k : {5, 10}) {
        EXPECT_EQ(rigEdgesListed(segmentAt(k, 10)), (std::vector<int>{10, 11})) << k;
        ASSERT_GE(figureAt(k).getSegmentPosition(12), 0) << k;
        EXPECT_EQ(segmentAt(k, 12).parent, 11) << k;
        skinrig::expectNear(skinrig::tipOf(figureAt(k), 12), tip, "bone 12's tip");
    }
}

} // namespace
