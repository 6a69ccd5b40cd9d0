// The curve and the step picked in the control bar with the keyboard, read back from the pose the
// canvas shows at an in-between.
#include "timeline/controls.h"

#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A figure of one bone whose root stands at (x, 0).
Figure curvePickFigure(double x)
{
    Figure figure;
    figure.id = 1;
    Segment bone;
    bone.id = 1;
    bone.parent = -1;
    bone.location = QPointF(40, 0);
    bone.setLengthAndAngle();
    figure.addSegment(bone);
    figure.setLocation(QPointF(x, 0));
    return figure;
}

struct ControlBarCurves : ::testing::Test
{
    Director& d = Director::instance();
    Controls bar;

    ControlBarCurves()
    {
        // Keys 0 and 10, Linear, the figure at x 0 and 100; the playhead on the in-between 5.
        Layer layer;
        for (const auto& [key, x] : {std::pair{0, 0.0}, std::pair{10, 100.0}}) {
            Frame frame;
            frame.figures.push_back(curvePickFigure(x));
            frame.tweenType = 1;
            layer.frames[key] = frame;
        }
        d.layers = {layer};
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0};
        d.playhead = 5;
        d.onTweenFrame = true;
        d.invalidateFinalFrameCache();
        bar.resize(700, 36);
        bar.setAdvancedMode(true);
        bar.show();
        bar.onTweenStateUpdated(9, 1, 1);
        QCoreApplication::processEvents();
    }

    double shownX(int frame)
    {
        const Frame shown = d.getFinalFrame(frame, 0, false);
        return shown.figures.empty() ? -1e9 : shown.figures[0].location.x();
    }
};

TEST_F(ControlBarCurves, APickedCurveAndStepShapeTheInBetween)
{
    // Linear over 9 in-betweens: t = 5 / (9 + 1) = 0.5, x = 100 * 0.5.
    ASSERT_DOUBLE_EQ(shownX(5), 50.0);
    ASSERT_EQ(bar.interpolationCombo()->currentText(), QStringLiteral("Linear"));

    // One step down the list from "Linear" is "Ease In": x = 100 * t * t = 100 * 0.25.
    bar.interpolationCombo()->setFocus();
    QTest::keyClick(bar.interpolationCombo(), Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar.interpolationCombo()->currentText(), QStringLiteral("Ease In"));
    EXPECT_EQ(d.layers[0].frames.at(0).tweenType, 2);
    EXPECT_DOUBLE_EQ(shownX(5), 25.0);

    // Step 2 holds each pose two frames: offset 5 becomes 5 - (5 mod 2) = 4, t = 4 / 10,
    // x = 100 * 0.4 * 0.4 = 16; offset 4 stays 4 and shows the same pose.
    bar.stepCombo()->setFocus();
    QTest::keyClick(bar.stepCombo(), Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar.stepCombo()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(d.layers[0].frames.at(0).tweenStepAmount, 2);
    EXPECT_NEAR(shownX(5), 16.0, 1e-9);
    EXPECT_NEAR(shownX(4), 16.0, 1e-9);
    // Offset 3 becomes 2: t = 0.2, x = 100 * 0.04.
    EXPECT_NEAR(shownX(3), 4.0, 1e-9);
}

} // namespace
