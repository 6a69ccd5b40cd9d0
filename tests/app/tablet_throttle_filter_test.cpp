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

// What the grabbing widget gets: the pen that moved, the whole pixel under it, and a left-button
// release when the pen's lift names no button.
TEST(TabletThrottleFilter, TheGrabbersMouseEventsCarryThePenAndWholePixels)
{
    struct Seen
    {
        QEvent::Type type;
        const QPointingDevice* device;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        QPointF local;
    };
    class Grabber : public QWidget
    {
    public:
        QList<Seen> seen;

    protected:
        void mouseMoveEvent(QMouseEvent* e) override { keep(e); }
        void mouseReleaseEvent(QMouseEvent* e) override { keep(e); }

    private:
        void keep(QMouseEvent* e)
        {
            seen.append({e->type(), e->pointingDevice(), e->button(), e->buttons(), e->position()});
        }
    };
    QWidget window;
    auto* canvas = new QWidget(&window);
    auto* slider = new Grabber;
    slider->setParent(&window);
    slider->setGeometry(40, 30, 100, 20);
    window.show();
    slider->grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), slider);
    TabletThrottleFilter filter(canvas);
    const QPointingDevice pen(
        QStringLiteral("test pen"), 4711, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    // 0.6 and 0.4 past a whole pixel: the nearest one is (x + 1, y).
    const QPoint origin = slider->mapToGlobal(QPoint(0, 0));
    const QPointF at = QPointF(origin) + QPointF(10.6, 5.4);
    QTabletEvent move(QEvent::TabletMove, &pen, at, at, 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                      Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(filter.eventFilter(slider, &move));
    QTabletEvent lift(QEvent::TabletRelease, &pen, at, at, 0, 0, 0, 0, 0, 0, Qt::NoModifier,
                      Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(filter.eventFilter(slider, &lift));
    slider->releaseMouse();

    ASSERT_EQ(slider->seen.size(), 2);
    for (const Seen& s : slider->seen) {
        EXPECT_EQ(s.device, &pen);
        EXPECT_EQ(s.local, QPointF(11, 5));
    }
    EXPECT_EQ(slider->seen[0].type, QEvent::MouseMove);
    EXPECT_EQ(slider->seen[0].button, Qt::NoButton);
    EXPECT_EQ(slider->seen[0].buttons, Qt::LeftButton);
    EXPECT_EQ(slider->seen[1].type, QEvent::MouseButtonRelease);
    EXPECT_EQ(slider->seen[1].button, Qt::LeftButton);
    EXPECT_EQ(slider->seen[1].buttons, Qt::NoButton);
}
