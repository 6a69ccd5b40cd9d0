// A bone marked "Anchor" on the current key, read back from the in-between the canvas shows: its
// tip travels on the straight line between the keys instead of swinging with the arm.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "geometry/utilities.h"
#include "panels/properties.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An arm of two bones of 40 from (0, 0): straight along x at key 0 (hand tip at (80, 0)); at
// key 10 the upper arm still along x and the hand turned up (hand tip at (40, 40)).
struct AnchoredArm : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    AnchoredArm()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.layers[0].frames[0] = vktest::frameOf({vktest::armFigure(1, {0, 0}, 2)}, 1);
        Figure raised = vktest::armFigure(1, {0, 0}, 2);
        raised.segments[1].location = QPointF(0, 40);
        raised.segments[1].setLengthAndAngle();
        d.layers[0].frames[10] = vktest::frameOf({raised}, 1);
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames = {0};
        d.selectedFigures = {1};
        d.selectedSegment = 2;
        d.lastClicked = 3;
        d.invalidateFinalFrameCache();
    }

    // The tip of bone `id` of the figure the canvas shows at `frame`.
    QPointF tipAt(int frame, int id)
    {
        const Frame shown = d.getFinalFrame(frame, 0, false);
        const Figure& figure = shown.figures.at(0);
        return Utilities::instance().getOffset(figure, figure.getSegment(id), false);
    }
};

TEST_F(AnchoredArm, TheAnchoredTipMovesOnTheStraightLineBetweenItsKeys)
{
    // Unanchored, the hand turns by half of 90 degrees at frame 5 (t = 5 / 10) and its tip swings
    // on the arc to (40, 0) + 40 * (cos 45, sin 45) = (68.28, 28.28).
    const QPointF swung = tipAt(5, 2);
    EXPECT_NEAR(swung.x(), 40.0 + 40.0 * std::cos(M_PI / 4), 1e-6);
    EXPECT_NEAR(swung.y(), 40.0 * std::sin(M_PI / 4), 1e-6);

    d.setSegmentAnchor(true);
    ASSERT_TRUE(d.layers[0].frames.at(0).figures[0].getSegment(2).anchor);

    // Anchored: the tip lies on the line from (80, 0) to (40, 40), at frame 5 halfway, (60, 20).
    const QPointF held = tipAt(5, 2);
    EXPECT_NEAR(held.x(), 60.0, 0.5);
    EXPECT_NEAR(held.y(), 20.0, 0.5);
    // The arm bends to reach it: both bones keep their length of 40 and the root stays.
    const QPointF elbow = tipAt(5, 1);
    EXPECT_NEAR(std::hypot(elbow.x(), elbow.y()), 40.0, 1e-6);
    EXPECT_NEAR(std::hypot(held.x() - elbow.x(), held.y() - elbow.y()), 40.0, 1e-6);
    EXPECT_EQ(d.getFinalFrame(5, 0, false).figures.at(0).location, QPointF(0, 0));
    // At frame 2 (t = 0.2): (80, 0) + 0.2 * (-40, 40) = (72, 8).
    const QPointF early = tipAt(2, 2);
    EXPECT_NEAR(early.x(), 72.0, 0.5);
    EXPECT_NEAR(early.y(), 8.0, 0.5);
}

// The hand marked with the properties panel's "Anchor" box. While motion capture records the
// figure, the capture drives its bones: the anchor holds nothing and the hand swings as it does
// unanchored. Another figure recorded leaves it held.
TEST_F(AnchoredArm, AnAnchorHoldsNothingOnTheFigureMotionCaptureRecords)
{
    Properties panel;
    panel.connectEditSignals(&d);
    panel.controls().anchorBox->click();
    ASSERT_TRUE(d.layers[0].frames.at(0).figures[0].getSegment(2).anchor);
    d.motion.recording = true;
    for (const auto& [figure, anchored] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(figure);
        d.motion.recordFigure = figure;
        d.invalidateFinalFrameCache();
        const QPointF tip = tipAt(5, 2);
        const QPointF expected =
            anchored ? QPointF(60.0, 20.0)
                     : QPointF(40.0 + 40.0 * std::cos(M_PI / 4), 40.0 * std::sin(M_PI / 4));
        EXPECT_NEAR(tip.x(), expected.x(), 0.5);
        EXPECT_NEAR(tip.y(), expected.y(), 0.5);
    }
    d.motion.recording = false;
    d.motion.recordFigure = -1;
}

} // namespace
