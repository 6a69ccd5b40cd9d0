// Dragging bone chains with the IK tool through the canvas gesture.
#include "tools/ik_tool.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A chain of four 40-unit bones from (100, 100), each along `step`.
Figure ikLimb(const QPointF& step = QPointF(40.0, 0.0))
{
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(100.0, 100.0);
    for (int s = 1; s <= 4; ++s) {
        Segment bone;
        bone.id = s;
        bone.parent = s == 1 ? -1 : s - 1;
        bone.location = step;
        bone.setLengthAndAngle();
        figure.addSegment(bone);
    }
    return figure;
}

double ikDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

Segment ikBone(int id, int parent, const QPointF& step, bool anchor = false)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = step;
    bone.setLengthAndAngle();
    bone.anchor = anchor;
    return bone;
}

// A leg from the hip at (100, 100): the thigh runs to the knee at (124, 132) and the shin back
// to the foot at (100, 164), both 40 long (3-4-5 triangles), the shin anchored. The knee's
// mirror image (76, 132) is also 40 from the hip and 40 from the foot.
Figure ikLeg()
{
    Figure leg;
    leg.id = 1;
    leg.location = QPointF(100.0, 100.0);
    leg.addSegment(ikBone(1, -1, {24.0, 32.0}));
    leg.addSegment(ikBone(2, 1, {-24.0, 32.0}, true));
    return leg;
}

// The difference of two angles brought into (-pi, pi].
double ikAngleBetween(double a, double b)
{
    return std::remainder(a - b, 2.0 * M_PI);
}

class IKToolDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Utilities::instance().scene = nullptr;
        d = &Director::instance();
        Utilities::instance().host = d;
        d->setActiveTool(9);
        d->toolModifiersOverride = ToolModifiers{};
    }

    Frame& frame() { return d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame); }
    const Figure& limb() { return *frame().findFigure(1); }
    QPointF tip(int s)
    {
        return Utilities::instance().getOffset(limb(), limb().getSegment(s), false);
    }

    void drag(const QPointF& from, const QPointF& to, bool altOnly = false)
    {
        d->handleMouseClick(from, false, altOnly, false, false, false, false, false, false, false);
        const QPointF mid = (from + to) / 2.0;
        d->handleMouseMove(mid, false, false, false, false, false);
        d->handleMouseMove(to, false, false, false, false, false);
        d->handleMouseRelease(to, false, false, false, false);
    }

    // A drag as a hand makes it, in many small moves.
    void dragInSteps(const QPointF& from, const QPointF& to, int steps)
    {
        d->handleMouseClick(from, false, false, false, false, false, false, false, false, false);
        for (int i = 1; i <= steps; ++i)
            d->handleMouseMove(from + (to - from) * (double(i) / steps), false, false, false, false,
                               false);
        d->handleMouseRelease(to, false, false, false, false);
    }

    Director* d = nullptr;
};

TEST_F(IKToolDrag, ChainLengthTwoTurnsThePressedSegmentAndItsParentOnly)
{
    frame().figures = {ikLimb()};
    d->ikChainLength = 2;
    drag({260.0, 100.0}, {240.0, 140.0});
    // The base is the tip of the grandparent, which stays.
    EXPECT_EQ(tip(1), QPointF(140.0, 100.0));
    EXPECT_EQ(tip(2), QPointF(180.0, 100.0));
    EXPECT_DOUBLE_EQ(limb().getSegment(1).angle, 0.0);
    EXPECT_DOUBLE_EQ(limb().getSegment(2).angle, 0.0);
    EXPECT_LT(ikDistance(tip(4), {240.0, 140.0}), 0.5);
    // Lengths never change.
    for (int s = 1; s <= 4; ++s)
        EXPECT_NEAR(limb().getSegment(s).length, 40.0, 1e-9) << s;
    EXPECT_NEAR(ikDistance(tip(3), tip(2)), 40.0, 1e-6);
    EXPECT_FALSE(d->ikDragActive);
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
}

TEST_F(IKToolDrag, StaticSegmentEndsTheChain)
{
    Figure figure = ikLimb();
    figure.segments[1].setStatic(true); // bone 2
    frame().figures = {figure};
    d->ikChainLength = 10;
    drag({260.0, 100.0}, {230.0, 140.0});
    EXPECT_EQ(tip(1), QPointF(140.0, 100.0));
    EXPECT_EQ(tip(2), QPointF(180.0, 100.0));
    EXPECT_LT(ikDistance(tip(4), {230.0, 140.0}), 0.5);
}

TEST_F(IKToolDrag, PressOnAStaticSegmentPreparesNothing)
{
    Figure figure = ikLimb();
    figure.segments[3].setStatic(true); // bone 4
    frame().figures = {figure};
    d->selectedFigures = {1};
    d->selectedSegment = 4;
    IKTool& tool = *d->ikTool;
    tool.leftButtonDown({260.0, 100.0}, 10, false);
    EXPECT_FALSE(tool.engineActive);
    tool.leftButtonDrag({200.0, 160.0});
    EXPECT_EQ(tip(4), QPointF(260.0, 100.0));
}

TEST_F(IKToolDrag, AltRunsTheChainToTheRoot)
{
    frame().figures = {ikLimb()};
    d->ikChainLength = 2;
    drag({260.0, 100.0}, {200.0, 180.0}, true);
    EXPECT_EQ(limb().location, QPointF(100.0, 100.0));
    EXPECT_NE(limb().getSegment(1).angle, 0.0);
    EXPECT_LT(ikDistance(tip(4), {200.0, 180.0}), 0.5);
}

TEST_F(IKToolDrag, AnchoredFootHoldsWhileTheRootIsDragged)
{
    // A leg hanging down from the hip: knee at (100, 140), foot at (100, 180), slightly bent so
    // the solver knows which way the knee goes.
    Figure leg;
    leg.id = 1;
    leg.location = QPointF(100.0, 100.0);
    Segment thigh;
    thigh.id = 1;
    thigh.location = QPointF(4.0, std::sqrt(1600.0 - 16.0));
    thigh.setLengthAndAngle();
    Segment shin;
    shin.id = 2;
    shin.parent = 1;
    shin.location = QPointF(-4.0, std::sqrt(1600.0 - 16.0));
    shin.setLengthAndAngle();
    shin.anchor = true;
    leg.addSegment(thigh);
    leg.addSegment(shin);
    frame().figures = {leg};
    const QPointF foot = tip(2);

    drag({100.0, 100.0}, {100.0, 120.0});
    EXPECT_EQ(limb().location, QPointF(100.0, 120.0));
    EXPECT_LT(ikDistance(tip(2), foot), 0.5);
    EXPECT_NEAR(ikDistance(tip(1), limb().location), 40.0, 1e-6);
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
}

TEST_F(IKToolDrag, PressingTheKneeOfAnAnchoredLegKeepsTheFootPlanted)
{
    frame().figures = {ikLeg()};
    d->ikChainLength = 2;
    drag({124.0, 132.0}, {76.0, 132.0});
    // The knee is carried over to its mirror image, which the foot can still reach.
    EXPECT_EQ(limb().location, QPointF(100.0, 100.0));
    EXPECT_LT(ikDistance(tip(1), {76.0, 132.0}), 0.5);
    EXPECT_LT(ikDistance(tip(2), {100.0, 164.0}), 0.5);
    EXPECT_NEAR(limb().getSegment(1).length, 40.0, 1e-9);
    EXPECT_NEAR(limb().getSegment(2).length, 40.0, 1e-9);
    EXPECT_FALSE(d->ikDragActive);
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
}

TEST_F(IKToolDrag, IgnoringAnchorsDragsThePlainChainAndTheFootSwingsWithTheKnee)
{
    // The canvas asks for this with Shift and Control, which it also reads as picking a figure
    // by its root: the flag reaches the tool only when it is called directly.
    frame().figures = {ikLeg()};
    d->selectedFigures = {1};
    d->selectedSegment = 1;
    IKTool& tool = *d->ikTool;
    tool.leftButtonDown({124.0, 132.0}, 2, true);
    EXPECT_FALSE(tool.anchorSegmentDrag);
    ASSERT_EQ(tool.chainIds, std::vector<int>{1});
    tool.leftButtonDrag({76.0, 132.0});
    tool.leftButtonUp({76.0, 132.0});
    // The thigh turns from (24, 32) to (-24, 32): by d with cos d = 0.28, sin d = 0.96. The shin
    // (-24, 32) turns with it to (-24 * 0.28 - 32 * 0.96, -24 * 0.96 + 32 * 0.28).
    EXPECT_LT(ikDistance(tip(1), {76.0, 132.0}), 1e-6);
    EXPECT_LT(ikDistance(tip(2), {76.0 - 37.44, 132.0 - 14.08}), 1e-6);
}

TEST_F(IKToolDrag, ARootDragFarAwayPullsTheAnchoredFootInToJustShortOfItsReach)
{
    frame().figures = {ikLeg()};
    dragInSteps({100.0, 100.0}, {100.0, -100.0}, 40);
    // The foot at (100, 164) is 264 from the new hip at (100, -100), beyond its reach of 80:
    // its target moves in along that line to 0.999 * 80.
    EXPECT_EQ(limb().location, QPointF(100.0, -100.0));
    EXPECT_LT(ikDistance(tip(2), {100.0, -100.0 + 0.999 * 80.0}), 0.01);
    EXPECT_NEAR(ikDistance(tip(1), limb().location), 40.0, 1e-6);
    EXPECT_NEAR(ikDistance(tip(2), tip(1)), 40.0, 1e-6);
}

TEST_F(IKToolDrag, AFixedAngleSegmentTurnsOnlyWithItsParent)
{
    // First in a chain of two (the pressed bone 4 and bone 3): its parent there is the fixed
    // base, so it keeps its world direction and bone 4 alone turns toward the pointer.
    Figure straight = ikLimb();
    straight.segments[2].fixedAngle = true; // bone 3
    frame().figures = {straight};
    d->ikChainLength = 2;
    drag({260.0, 100.0}, {240.0, 140.0});
    EXPECT_NEAR(limb().getSegment(3).angle, 0.0, 1e-9);
    EXPECT_LT(ikDistance(tip(3), {220.0, 100.0}), 1e-6);
    // (220, 100) + 40 * (20, 40) / sqrt(2000)
    const double step = 40.0 / std::sqrt(2000.0);
    EXPECT_LT(ikDistance(tip(4), {220.0 + 20.0 * step, 100.0 + 40.0 * step}), 1e-6);

    // Inside the chain to the root: it keeps its right angle to bone 2 however bone 2 turns.
    Figure bent = ikLimb();
    bent.segments[2].location = QPointF(0.0, 40.0); // bone 3 hangs down from (180, 100)
    bent.segments[2].setLengthAndAngle();
    bent.segments[2].fixedAngle = true;
    frame().figures = {bent};
    drag({220.0, 140.0}, {150.0, 190.0}, true);
    const Figure& posed = limb();
    EXPECT_GT(std::abs(posed.getSegment(2).angle), 0.1) << "bone 2 turned";
    EXPECT_NEAR(ikAngleBetween(posed.getSegment(3).angle, posed.getSegment(2).angle), M_PI / 2.0,
                1e-9);
}

TEST_F(IKToolDrag, SegmentsBelowTheChainTurnWithItUnlessItsEndKeepsThemStraight)
{
    struct Case
    {
        bool dontRotateChildren;
        const char* name;
    };
    for (const Case& c : {Case{false, "turned"}, Case{true, "kept"}}) {
        Figure figure = ikLimb();
        figure.segments[1].dontRotateChildren = c.dontRotateChildren; // bone 2
        frame().figures = {figure};
        d->ikChainLength = 2;
        // The chain is bones 1 and 2 from the figure location; 3 and 4 hang below it.
        drag({180.0, 100.0}, {140.0, 160.0});
        ASSERT_LT(ikDistance(tip(2), {140.0, 160.0}), 0.5) << c.name;
        const double turned = limb().getSegment(2).angle;
        const double expected = c.dontRotateChildren ? 0.0 : turned;
        for (int s : {3, 4})
            EXPECT_NEAR(ikAngleBetween(limb().getSegment(s).angle, expected), 0.0, 1e-9)
                << c.name << " bone " << s;
        const QPointF along(40.0 * std::cos(expected), 40.0 * std::sin(expected));
        EXPECT_LT(ikDistance(tip(3), tip(2) + along), 1e-6) << c.name;
        EXPECT_LT(ikDistance(tip(4), tip(2) + 2.0 * along), 1e-6) << c.name;
    }
}

TEST_F(IKToolDrag, AnAnchorAboveThePressedChainIsNotHeld)
{
    // Bones 1-2-3 along x from (100, 100); bone 4 hangs anchored below the tip of 3, at
    // (220, 140); bone 5 stands anchored up from the tip of 1, at (140, 60). Pressing the tip of
    // 3 with a chain of two holds bone 4 (below the chain) but not bone 5, which hangs from
    // bone 1, outside the chain.
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(100.0, 100.0);
    figure.addSegment(ikBone(1, -1, {40.0, 0.0}));
    figure.addSegment(ikBone(2, 1, {40.0, 0.0}));
    figure.addSegment(ikBone(3, 2, {40.0, 0.0}));
    figure.addSegment(ikBone(4, 3, {0.0, 40.0}, true));
    figure.addSegment(ikBone(5, 1, {0.0, -40.0}, true));
    frame().figures = {figure};
    d->ikChainLength = 2;
    // The pointer ends 40 from bone 4's tip, down and to the left of it, so both pins can hold;
    // it is 114 from the root but 86 from the tip of bone 1: bone 1 has to turn.
    const QPointF pointer(220.0 - 20.0 * std::sqrt(2.0), 140.0 + 20.0 * std::sqrt(2.0));
    drag({220.0, 100.0}, pointer);
    const Figure& posed = limb();
    EXPECT_LT(ikDistance(tip(3), pointer), 0.5);
    EXPECT_LT(ikDistance(tip(4), {220.0, 140.0}), 0.5);
    EXPECT_GT(std::abs(posed.getSegment(1).angle), 0.1) << "bone 1 turned";
    // Bone 5 keeps its world direction and rides on the tip of bone 1.
    EXPECT_NEAR(posed.getSegment(5).angle, -M_PI / 2.0, 1e-9);
    EXPECT_LT(ikDistance(tip(5), tip(1) + QPointF(0.0, -40.0)), 1e-6);
}

TEST_F(IKToolDrag, ChainLengthToAnchorSumsScaledLengthsToTheRoot)
{
    Figure figure = ikLimb();
    figure.scale = 0.5;
    figure.segments[1].setStatic(true);
    IKTool& tool = *d->ikTool;
    EXPECT_DOUBLE_EQ(tool.chainLengthToAnchor(figure, 4), 80.0);
    EXPECT_DOUBLE_EQ(tool.chainLengthToAnchor(figure, 1), 20.0);
    EXPECT_DOUBLE_EQ(tool.chainLengthToAnchor(figure, -1), 0.0);
}

} // namespace
