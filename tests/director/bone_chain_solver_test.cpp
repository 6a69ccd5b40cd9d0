#include "geometry/bone_chain.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director_fakes.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

double distanceOf(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// A bone of `length` pointing along `direction` (any length) from its parent's tip.
Segment chainSolverBone(int id, int parent, const QPointF& direction, double length)
{
    Segment segment;
    segment.id = id;
    segment.parent = parent;
    segment.length = length;
    segment.angle = std::atan2(direction.y(), direction.x());
    segment.buildLocation();
    return segment;
}

// Root at (100, 100): bone 1 of length 50 along +x, bone 2 of length 50 under it, an anchor.
Figure armFigure(const QPointF& upper, const QPointF& lower)
{
    Figure figure;
    figure.id = 3;
    figure.location = QPointF(100, 100);
    figure.segments.push_back(chainSolverBone(1, -1, upper, 50));
    Segment hand = chainSolverBone(2, 1, lower, 50);
    hand.anchor = true;
    figure.segments.push_back(hand);
    return figure;
}

QPointF tipOf(const Figure& figure, int segmentId)
{
    return Utilities::instance().getOffset(figure, figure.getSegment(segmentId), false);
}

struct TweenAnchors : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST(BoneChainSolver, JointsRecordTheirRestDirection)
{
    std::vector<BoneChainNode> nodes;
    resetBoneChain(nodes, QPointF(1, 1));
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].parent, -1);
    EXPECT_EQ(nodes[0].restDirection, QPointF(0, 0));
    const int a = addBoneChainJoint(nodes, 0, QPointF(1, 5), 7, true, 4);
    const int b = addBoneChainJoint(nodes, a, QPointF(1, 5), 8, false, 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(nodes[0].children, std::vector<int>{1});
    EXPECT_EQ(nodes[1].children, std::vector<int>{2});
    EXPECT_DOUBLE_EQ(nodes[1].restDirection.x(), 0.0);
    EXPECT_DOUBLE_EQ(nodes[1].restDirection.y(), 1.0);
    EXPECT_EQ(nodes[2].restDirection, QPointF(1, 0)) << "a joint on its parent points along x";
    EXPECT_FALSE(nodes[1].pinned);
    EXPECT_FALSE(nodes[1].towardPin);
    resetBoneChain(nodes, QPointF(0, 0));
    EXPECT_EQ(nodes.size(), 1u);
}

// Parent P at (10, 0) with two pinned children of length 10, pinned at (10, 20) and (30, 0):
// they propose (10, 10) and (20, 0), so P moves to their mean (15, 5) and proposes the point 10
// from there toward the root at (0, 0).
TEST(BoneChainSolver, TwoPinnedChildrenPullTheirParentToTheMean)
{
    std::vector<BoneChainNode> nodes;
    resetBoneChain(nodes, QPointF(0, 0));
    const int p = addBoneChainJoint(nodes, 0, QPointF(10, 0), 1, false, 10);
    const int c1 = addBoneChainJoint(nodes, p, QPointF(20, 0), 2, false, 10);
    const int c2 = addBoneChainJoint(nodes, p, QPointF(10, 10), 3, false, 10);
    nodes[static_cast<std::size_t>(c1)].pinned = true;
    nodes[static_cast<std::size_t>(c1)].target = QPointF(10, 20);
    nodes[static_cast<std::size_t>(c2)].pinned = true;
    nodes[static_cast<std::size_t>(c2)].target = QPointF(30, 0);

    const auto [proposes, point] = solveBoneChainBackward(nodes, p);
    EXPECT_NEAR(nodes[static_cast<std::size_t>(p)].position.x(), 15.0, 1e-12);
    EXPECT_NEAR(nodes[static_cast<std::size_t>(p)].position.y(), 5.0, 1e-12);
    EXPECT_EQ(nodes[static_cast<std::size_t>(c1)].position, QPointF(10, 20));
    ASSERT_TRUE(proposes);
    const double scale = 10.0 / std::sqrt(250.0);
    EXPECT_NEAR(point.x(), 15.0 - 15.0 * scale, 1e-12);
    EXPECT_NEAR(point.y(), 5.0 - 5.0 * scale, 1e-12);

    // A leaf that is not pinned proposes nothing, and the root never does.
    std::vector<BoneChainNode> lone;
    resetBoneChain(lone, QPointF(0, 0));
    addBoneChainJoint(lone, 0, QPointF(3, 0), 1, false, 3);
    EXPECT_FALSE(solveBoneChainBackward(lone, 1).first);
    EXPECT_FALSE(solveBoneChainBackward(lone, 0).first);
    EXPECT_EQ(lone[1].position, QPointF(3, 0));
}

TEST_F(TweenAnchors, FigureWithoutAnchorsIsUnchanged)
{
    Figure a = armFigure(QPointF(1, 0), QPointF(1, 0));
    a.segments[1].anchor = false;
    Figure b = armFigure(QPointF(0, 1), QPointF(0, 1));
    Figure tweened = a;
    tweened.segments[0] = chainSolverBone(1, -1, QPointF(1, 1), 50);
    const Figure before = tweened;
    d.applyTweenAnchors(tweened, a, b, 0.5);
    EXPECT_EQ(tweened.segments[0].location, before.segments[0].location);
    EXPECT_EQ(tweened.segments[1].location, before.segments[1].location);
}

TEST_F(TweenAnchors, AnchorMissingInTheOtherKeyHoldsItsTip)
{
    const Figure a = armFigure(QPointF(1, 0), QPointF(-1, 1)); // hand tip at (150 - 35.4, 135.4)
    Figure b = armFigure(QPointF(0, 1), QPointF(0, 1));
    b.segments.pop_back();
    Figure tweened = armFigure(QPointF(0, 1), QPointF(0, 1)); // the angle tween swung it away
    const QPointF held = tipOf(a, 2);
    d.applyTweenAnchors(tweened, a, b, 0.5);
    // Fifteen passes bring a reachable tip to within a hundredth of a unit.
    EXPECT_NEAR(distanceOf(tipOf(tweened, 2), held), 0.0, 1e-2);
    EXPECT_EQ(tweened.location, QPointF(100, 100));
    for (const Segment& segment : tweened.segments)
        EXPECT_NEAR(std::hypot(segment.location.x(), segment.location.y()), 50.0, 1e-9);
}

// The target (150, 300) lies 206.2 from the root, beyond the arm's reach of 100: the arm ends
// stretched straight toward it, the root where it was, every bone its length.
TEST_F(TweenAnchors, UnreachableTargetStretchesTheChainAndKeepsLengths)
{
    const Figure a = armFigure(QPointF(1, 0), QPointF(1, 0));
    Figure b = armFigure(QPointF(0, 1), QPointF(1, 0));
    b.segments[0] = chainSolverBone(1, -1, QPointF(0, 1), 200); // b's hand tip: (150, 300)
    Figure tweened = a;
    d.applyTweenAnchors(tweened, a, b, 1.0);
    EXPECT_EQ(tweened.location, QPointF(100, 100));
    const QPointF toward = QPointF(50, 200) / std::hypot(50.0, 200.0);
    const QPointF expectedTip = QPointF(100, 100) + 100.0 * toward;
    EXPECT_NEAR(distanceOf(tipOf(tweened, 2), expectedTip), 0.0, 1e-3);
    for (const Segment& segment : tweened.segments) {
        EXPECT_NEAR(std::hypot(segment.location.x(), segment.location.y()), 50.0, 1e-9);
        EXPECT_NEAR(segment.length, 50.0, 0.0);
    }
}

// A bone that is not on the way to an anchor keeps its world direction when its parent turns;
// with a fixed angle it turns with its parent.
TEST_F(TweenAnchors, SideBonesKeepTheirDirectionUnlessFixed)
{
    for (bool fixed : {false, true}) {
        Figure a = armFigure(QPointF(1, 0), QPointF(1, 0));
        Segment side = chainSolverBone(3, 1, QPointF(0, 1), 30);
        side.fixedAngle = fixed;
        a.segments.push_back(side);
        Figure b = a;
        b.segments[0] = chainSolverBone(1, -1, QPointF(0, 1), 50);
        b.segments[1] = chainSolverBone(2, 1, QPointF(0, 1), 30); // b's hand tip: (100, 180)
        b.segments[1].anchor = true;
        Figure tweened = a;
        d.applyTweenAnchors(tweened, a, b, 1.0);
        EXPECT_NEAR(distanceOf(tipOf(tweened, 2), QPointF(100, 180)), 0.0, 1e-2) << fixed;
        EXPECT_GT(tweened.segments[0].angle, 0.1) << "the upper arm turned";
        const double upperTurn = tweened.segments[0].angle - 0.0;
        const QPointF sideStep = tweened.segments[2].location;
        const double expectedAngle =
            fixed ? 0.5 * std::numbers::pi + upperTurn : 0.5 * std::numbers::pi;
        EXPECT_NEAR(sideStep.x(), 30.0 * std::cos(expectedAngle), 1e-6) << fixed;
        EXPECT_NEAR(sideStep.y(), 30.0 * std::sin(expectedAngle), 1e-6) << fixed;
    }
}

TEST_F(TweenAnchors, AnchorOnABrokenChainIsIgnored)
{
    Figure a = armFigure(QPointF(1, 0), QPointF(1, 0));
    a.segments[1].anchor = false;
    Segment stray = chainSolverBone(5, 77, QPointF(0, 1), 20);
    stray.anchor = true;
    a.segments.push_back(stray);
    Figure b = a;
    b.segments[2] = chainSolverBone(5, 77, QPointF(1, 0), 20);
    Figure tweened = a;
    tweened.segments[0] = chainSolverBone(1, -1, QPointF(1, 1), 50);
    const Figure before = tweened;
    d.applyTweenAnchors(tweened, a, b, 0.5);
    for (std::size_t i = 0; i < tweened.segments.size(); ++i) {
        EXPECT_NEAR(tweened.segments[i].location.x(), before.segments[i].location.x(), 1e-9);
        EXPECT_NEAR(tweened.segments[i].location.y(), before.segments[i].location.y(), 1e-9);
    }
}

} // namespace
