#include "app/tablet_throttle_filter.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QThread>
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
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(swallowed(filter, panel, QEvent::TabletMove));
    const bool secondSwallowed = swallowed(filter, panel, QEvent::TabletMove);
    // A machine stalled past the interval proves nothing about the second move.
    if (clock.elapsed() < TabletThrottleFilter::kMoveIntervalMs) {
        EXPECT_TRUE(secondSwallowed);
    }
    EXPECT_FALSE(swallowed(filter, panel, QEvent::TabletRelease));
    EXPECT_FALSE(swallowed(filter, panel, QEvent::TabletPress));
    QThread::msleep(TabletThrottleFilter::kMoveIntervalMs + 5);
    EXPECT_FALSE(swallowed(filter, panel, QEvent::TabletMove));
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

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(swallowed(filter, slider, QEvent::TabletMove));
    EXPECT_TRUE(swallowed(filter, slider, QEvent::TabletMove)); // forwarded or dropped
    const bool withinInterval = clock.elapsed() < TabletThrottleFilter::kMoveIntervalMs;
    EXPECT_TRUE(swallowed(filter, slider, QEvent::TabletRelease));
    slider->releaseMouse();

    ASSERT_FALSE(slider->received.isEmpty());
    EXPECT_EQ(slider->received.first(), QEvent::MouseMove);
    EXPECT_EQ(slider->received.last(), QEvent::MouseButtonRelease);
    // The second move came too soon and was dropped.
    if (withinInterval) {
        EXPECT_EQ(slider->received.size(), 2);
    }
}
