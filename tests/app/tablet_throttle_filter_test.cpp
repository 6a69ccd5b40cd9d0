#include "app/tablet_throttle_filter.h"

#include "common/test_support.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

namespace {

// Records the mouse events a widget receives.
class MouseRecorder : public QWidget
{
public:
    QList<QEvent::Type> received;

protected:
    void mouseMoveEvent(QMouseEvent*) override { received.append(QEvent::MouseMove); }
    void mouseReleaseEvent(QMouseEvent*) override { received.append(QEvent::MouseButtonRelease); }
};

QTabletEvent tabletEvent(QEvent::Type type)
{
    return QTabletEvent(type, QPointingDevice::primaryPointingDevice(), QPointF(5, 5),
                        QPointF(5, 5), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::LeftButton,
                        type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
}

// Whether the filter swallows the event sent to that object.
bool swallowed(TabletThrottleFilter& filter, QObject* target, QEvent::Type type)
{
    QTabletEvent event = tabletEvent(type);
    return filter.eventFilter(target, &event);
}

} // namespace

TEST(TabletThrottleFilter, ThrottlesMovesOutsideTheCanvasOnly)
{
    QWidget window;
    auto* canvas = new QWidget(&window);
    auto* child = new QWidget(canvas);
    auto* panel = new QWidget(&window);
    TabletThrottleFilter filter(canvas);

    // Over the canvas (or a widget inside it) every move passes.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(swallowed(filter, canvas, QEvent::TabletMove));
        EXPECT_FALSE(swallowed(filter, child, QEvent::TabletMove));
    }
    // Elsewhere one move per interval passes; releases always pass; other events are not looked at.
    ManualClock& clock = vktest::clock();
    EXPECT_FALSE(swallowed(filter, panel, QEvent::TabletMove));
    EXPECT_TRUE(swallowed(filter, panel, QEvent::TabletMove));
    EXPECT_FALSE(swallowed(filter, panel, QEvent::TabletRelease));
    EXPECT_FALSE(swallowed(filter, panel, QEvent::TabletPress));
    // The interval counts from the move that passed, and a swallowed move does not restart it.
    clock.advance(TabletThrottleFilter::kMoveIntervalMs - 1);
    EXPECT_TRUE(swallowed(filter, panel, QEvent::TabletMove));
    clock.advance(1);
    EXPECT_FALSE(swallowed(filter, panel, QEvent::TabletMove));
    EXPECT_TRUE(swallowed(filter, panel, QEvent::TabletMove));
}

TEST(TabletThrottleFilter, GrabbingWidgetGetsMouseEventsInstead)
{
    QWidget window;
    auto* canvas = new QWidget(&window);
    auto* slider = new MouseRecorder;
    slider->setParent(&window);
    window.show();
    slider->grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), slider);
    TabletThrottleFilter filter(canvas);

    EXPECT_TRUE(swallowed(filter, slider, QEvent::TabletMove));
    EXPECT_TRUE(swallowed(filter, slider, QEvent::TabletMove)); // too soon: dropped
    vktest::clock().advance(TabletThrottleFilter::kMoveIntervalMs);
    EXPECT_TRUE(swallowed(filter, slider, QEvent::TabletMove));
    EXPECT_TRUE(swallowed(filter, slider, QEvent::TabletRelease));
    slider->releaseMouse();

    // Every event is swallowed; the moves one interval apart and the release reach the slider as
    // mouse events.
    EXPECT_EQ(slider->received, (QList<QEvent::Type>{QEvent::MouseMove, QEvent::MouseMove,
                                                     QEvent::MouseButtonRelease}));
}
