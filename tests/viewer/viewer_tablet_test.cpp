// Pen input on the canvas: tablet samples draw freehand strokes with their pressures, repaint at
// a limited rate on the test clock, and reach the other tools as mouse events.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/director.h"
#include "drawing/drawing.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTabletEvent>

#include <algorithm>

// At zoom 1 with the scene origin at widget (200, 150).
class CanvasPen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.currentTool = Viewer::kDrawTool;
        d.toolModifiersOverride = ToolModifiers{};
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400; // the scene origin sits in the widget centre
        viewer.widgetHeight = 300;
    }

    bool pen(QEvent::Type type, QPointF scene, double pressure,
             Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPointF widget = scene + viewer.origin;
        return viewer.processPointer(
            type, widget, widget, pressure, button, buttons, Qt::NoModifier, nullptr,
            static_cast<unsigned long long>(vktest::clock().nowMs()) * 1000ULL);
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(CanvasPen, APenStrokeKeepsItsPressuresAndRepaintsAtMostEvery12Ms)
{
    ASSERT_TRUE(d.getDrawPressure());
    EXPECT_TRUE(pen(QEvent::TabletPress, {0, 0}, 0.3));
    EXPECT_TRUE(viewer.penStrokeActive);
    EXPECT_TRUE(viewer.penDrivesFreehand);
    const int repaintsAtPress = viewer.repaintRequests;
    // Twenty samples 5 ms apart over 100 ms: a repaint needs 12 ms since the last, so one
    // comes every third sample (15 ms), six in all.
    for (int i = 1; i <= 20; ++i) {
        vktest::clock().advance(5);
        EXPECT_TRUE(pen(QEvent::TabletMove, {4.0 * i, 3.0 * i}, 0.3 + 0.02 * i));
    }
    EXPECT_EQ(viewer.repaintRequests - repaintsAtPress, 6);
    // Every sample reached the recorder with its own pressure, none at the mouse's 1.0.
    ASSERT_GE(viewer.drawing->pressures.size(), 10u);
    const auto [low, high] =
        std::minmax_element(viewer.drawing->pressures.begin(), viewer.drawing->pressures.end());
    EXPECT_GE(*low, 0.29);
    EXPECT_LE(*high, 0.71);
    EXPECT_GT(*high - *low, 0.2);

    // The mouse events the system also sends meanwhile are left alone.
    QMouseEvent mouse(QEvent::MouseButtonPress, QPointF(300, 300), QPointF(300, 300),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &mouse);
    EXPECT_FALSE(mouse.isAccepted());

    EXPECT_TRUE(pen(QEvent::TabletRelease, {80, 60}, 0.7, Qt::LeftButton, Qt::NoButton));
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_TRUE(viewer.ignoreNextRelease);
    EXPECT_TRUE(viewer.drawing->points.empty());
    // A release without a pen stroke is not the pen's.
    EXPECT_FALSE(pen(QEvent::TabletRelease, {80, 60}, 0.0, Qt::LeftButton, Qt::NoButton));
}

TEST_F(CanvasPen, TabletEventsCarryTheirPressure)
{
    QTabletEvent press(QEvent::TabletPress, QPointingDevice::primaryPointingDevice(),
                       QPointF(200, 150), QPointF(200, 150), 0.25, 0, 0, 0, 0, 0, Qt::NoModifier,
                       Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(&viewer, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_TRUE(viewer.penStrokeActive);
    EXPECT_DOUBLE_EQ(viewer.pointerPressure, 0.25);
    EXPECT_EQ(viewer.pressScenePoint, QPointF(0, 0));
}

TEST_F(CanvasPen, ARefusedPenPressDrawsNothingAndSwallowsTheMousePress)
{
    d.currentTool = Viewer::kPencilTool;
    d.morphSessionActive = true;
    EXPECT_TRUE(pen(QEvent::TabletPress, {0, 0}, 0.5));
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_TRUE(viewer.swallowNextLeftPress);
    EXPECT_TRUE(viewer.drawing->points.empty());
}

TEST_F(CanvasPen, OtherToolsGetMouseEventsWithMovesThrottled)
{
    d.currentTool = Viewer::kMoveTool;
    EXPECT_TRUE(pen(QEvent::TabletPress, {0, 0}, 0.5));
    EXPECT_TRUE(viewer.pointerPressed); // the mouse press handler ran
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_EQ(viewer.pressScenePoint, QPointF(0, 0));

    vktest::clock().advance(5);
    EXPECT_TRUE(pen(QEvent::TabletMove, {10, 0}, 0.5));
    EXPECT_EQ(viewer.lastWidgetPos, QPoint(200, 150)); // dropped: 5 ms after the press
    vktest::clock().advance(7);
    EXPECT_TRUE(pen(QEvent::TabletMove, {20, 0}, 0.5));
    EXPECT_EQ(viewer.lastWidgetPos, QPoint(220, 150));

    EXPECT_TRUE(pen(QEvent::TabletRelease, {20, 0}, 0.0, Qt::LeftButton, Qt::NoButton));
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_TRUE(viewer.ignoreNextRelease);
}

TEST_F(CanvasPen, AfterThePenTheMouseDrawsAtItsOwnPoint)
{
    pen(QEvent::TabletPress, {0, 0}, 0.5);
    pen(QEvent::TabletMove, {30, 0}, 0.5);
    pen(QEvent::TabletRelease, {30, 0}, 0.5, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(viewer.penDrivesFreehand);
    viewer.ignoreNextRelease = false;

    auto mouse = [&](QEvent::Type type, QPointF scene, Qt::MouseButton b, Qt::MouseButtons bs) {
        const QPointF w = scene + viewer.origin;
        QMouseEvent event(type, w, w, b, bs, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &event);
    };
    mouse(QEvent::MouseButtonPress, {0, 100}, Qt::LeftButton, Qt::LeftButton);
    // A bend down to y 140 and back up.
    for (int i = 1; i <= 10; ++i)
        mouse(QEvent::MouseMove, {5.0 * i, 100.0 + 8.0 * std::min(i, 10 - i)}, Qt::NoButton,
              Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {50, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(viewer.freehandBuildCount, 2);
    ASSERT_FALSE(viewer.lastFreehandBuild.points.empty());
    // The stroke follows the mouse through its bend, not a line from press to release.
    double lowest = 0.0;
    for (const QPointF& p : viewer.lastFreehandBuild.points)
        lowest = std::max(lowest, p.y());
    EXPECT_GT(lowest, 120.0);
}

TEST_F(CanvasPen, ThePenLeavingClearsItsHover)
{
    pen(QEvent::TabletMove, {0, 0}, 0.0, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(viewer.penDrivesFreehand);
    EXPECT_TRUE(viewer.freehandHover);
    viewer.clearPenHoverIndicator();
    EXPECT_FALSE(viewer.penDrivesFreehand);
    EXPECT_FALSE(viewer.freehandHover);
}

TEST_F(CanvasPen, APenPressElsewhereClosesAnOpenPopupAndDraws)
{
    QMenu menu;
    menu.addAction("One");
    menu.addAction("Two");
    menu.popup(QPoint(900, 700));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    // A press inside the popup leaves it open (and, while it is open, draws nothing).
    const QPointF inside = menu.geometry().center();
    viewer.processPointer(QEvent::TabletPress, viewer.mapFromGlobal(inside), inside, 1.0,
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, nullptr, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_FALSE(viewer.penStrokeActive);
    pen(QEvent::TabletPress, {0, 0}, 1.0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(viewer.penStrokeActive);
    pen(QEvent::TabletRelease, {0, 0}, 1.0, Qt::LeftButton, Qt::NoButton);
}
