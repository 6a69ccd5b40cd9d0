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
