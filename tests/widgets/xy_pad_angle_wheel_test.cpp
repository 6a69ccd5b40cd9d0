/*
 * Drives a two-axis pad and an angle wheel through setters, direct point updates and synthetic
 * mouse events, then checks the stored values, the emitted signals and the painted pixels.
 * Expected numbers come from fixed pixel geometry, so the tests that rely on a widget's size
 * assert it first. In both widgets' change signals the last argument is a flag, true while the
 * pointer is held and false for the closing change. Signal spies count emissions, which lets the
 * tests tell a suppressed repeat from a forced report.
 */
#include "widgets/angle_wheel_widget.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/xy_pad_widget.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

// Delivers one event synchronously, so callers can check values and spies on the next line. The
// stack event is fine because sendEvent does not take ownership. Following Qt's convention, button
// is what caused the event and buttons is what is down afterwards: a move passes NoButton with
// LeftButton, a release LeftButton with NoButton.
void sendPadMouse(QWidget* target, QEvent::Type type, QPointF local, Qt::MouseButton button,
                  Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(XYPadWidget, PointerMapsOntoTheRanges)
{
    XYPadWidget pad;
    pad.setRangeX(0, 10);
    pad.setRangeY(-5, 5);
    // The pointer table holds only for this size: the usable square runs from 2.5 to 47.5, 45
    // pixels across.
    ASSERT_EQ(pad.padSurface()->size(), QSize(50, 50));
    const struct
    {
        QPointF pointer;
        // Screen y grows downwards while the value grows upwards, so the top edge gives the
        // maximum y. Pointer x 25 gives (25 - 2.5) / 45 * 10 = 5. Points outside the square clamp
        // per axis, so (-20, 80) acts like (2.5, 47.5) and yields (0, -5).
        QPointF value;
    } cases[] = {
        {{2.5, 2.5}, {0, 5}}, {{47.5, 47.5}, {10, -5}}, {{25, 25}, {5, 0}},
        {{-20, 80}, {0, -5}}, {{100, -3}, {10, 5}},
    };
    for (const auto& c : cases) {
        pad.updateFromPoint(c.pointer, false);
        EXPECT_NEAR(pad.x(), c.value.x(), 1e-9) << c.pointer.x();
        EXPECT_NEAR(pad.y(), c.value.y(), 1e-9) << c.pointer.y();
    }
    // And back: (5, 0) sits in the middle of the inner square.
    pad.setValue(5, 0);
    EXPECT_EQ(pad.valueToDotCenter(), QPointF(25, 25));
}

TEST(XYPadWidget, EllipticalPadKeepsTheDotOnTheRim)
{
    XYPadWidget pad;
    pad.setElliptical(true);
    // The square's corner is (-1, 1) in the default ranges, at length 1.414 from the middle.
    // Dividing by that length brings it back to the unit circle, at (-0.7071, 0.7071).
    pad.updateFromPoint(QPointF(2.5, 2.5), false);
    EXPECT_NEAR(pad.x(), -0.70710678, 1e-6);
    EXPECT_NEAR(pad.y(), 0.70710678, 1e-6);
}

TEST(XYPadWidget, RangesAreOrderedAndReappliedOnlyWhenChanged)
{
    XYPadWidget pad;
    // Reversed bounds are swapped to -1..1, so the 0.5 set next lies inside the range and is kept.
    pad.setRangeX(1, -1);
    pad.setValue(0.5, 0.5);
    pad.setRangeX(-1, 1 + 1e-12); // the same within 1e-9: the value is not re-applied
    EXPECT_DOUBLE_EQ(pad.x(), 0.5);
    // A real change of range re-applies the value, which clamps 0.5 to the new maximum of 0.25.
    // The new limits also reach the numeric field, read back below.
    pad.setRangeX(-0.25, 0.25);
    EXPECT_DOUBLE_EQ(pad.x(), 0.25);
    double minimum = 0, maximum = 0;
    pad.xField()->getRange(minimum, maximum);
    EXPECT_DOUBLE_EQ(minimum, -0.25);
    EXPECT_DOUBLE_EQ(maximum, 0.25);
}

TEST(XYPadWidget, PressAndReleaseEndWithAClosingChange)
{
    XYPadWidget pad;
    pad.setRangeX(0, 10);
    pad.setRangeY(-5, 5);
    QSignalSpy changed(&pad, &XYPadWidget::valueChanged);
    QWidget* surface = pad.padSurface();
    sendPadMouse(surface, QEvent::MouseButtonPress, QPointF(25, 2.5), Qt::LeftButton,
                 Qt::LeftButton);
    // Same point as the press, so the value stays at (5, 5) and this move must add no signal.
    sendPadMouse(surface, QEvent::MouseMove, QPointF(25, 2.5), Qt::NoButton, Qt::LeftButton);
    sendPadMouse(surface, QEvent::MouseButtonRelease, QPointF(25, 2.5), Qt::LeftButton,
                 Qt::NoButton);
    // The repeated position while dragging is not reported; the release is, though unchanged.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 5.0);
    EXPECT_EQ(changed.at(0).at(1).toDouble(), 5.0);
    EXPECT_TRUE(changed.at(0).at(2).toBool());
    EXPECT_FALSE(changed.at(1).at(2).toBool());
    EXPECT_FALSE(pad.isDragging());
}

TEST(XYPadWidget, DoubleClickRestoresTheDefaultAndAlwaysEmits)
{
    XYPadWidget pad;
    pad.setDefaultValue(3, -3); // clamped to the ranges -1..1
    QSignalSpy changed(&pad, &XYPadWidget::valueChanged);
    // The second pass starts with the value already at the default, so its signal shows that a
    // reset is reported even without a change. The click at (10, 10) would map elsewhere, so the
    // result also shows that the pointer position is ignored.
    for (int i = 0; i < 2; ++i) {
        sendPadMouse(pad.padSurface(), QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::LeftButton,
                     Qt::LeftButton);
        ASSERT_EQ(changed.count(), i + 1);
        EXPECT_EQ(changed.last().at(0).toDouble(), 1.0);
        EXPECT_EQ(changed.last().at(1).toDouble(), -1.0);
        EXPECT_FALSE(changed.last().at(2).toBool());
    }
}

TEST(XYPadWidget, FieldEditsMoveOneCoordinate)
{
    XYPadWidget pad;
    pad.setValue(0.5, 0.25);
    QSignalSpy changed(&pad, &XYPadWidget::valueChanged);
    // Emitting the field's own signal stands in for a user edit. The pad takes the new y, keeps x
    // at 0.5 and reports once.
    emit pad.yField()->valueChanged(-0.75, false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(pad.x(), 0.5);
    EXPECT_DOUBLE_EQ(pad.y(), -0.75);
    // A value beyond the range arrives clamped.
    emit pad.xField()->valueChanged(7, true);
    EXPECT_DOUBLE_EQ(pad.x(), 1.0);
    // The field's flag is passed on as the pad's third signal argument.
    EXPECT_TRUE(changed.last().at(2).toBool());
    // Setting values writes the fields without reporting back.
    changed.clear();
    pad.setValue(0.1, 0.2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(pad.xField()->getValue(), 0.1);
}

TEST(AngleWheelWidget, AnglesWrapAndLabelsRound)
{
    const struct
    {
        double angle;
        double wrapped;
        // Labels round to whole degrees after wrapping and do not wrap again: 359.6 reads 360, not
        // 0, and 0.5 rounds up to 1.
        QString label;
    } cases[] = {
        {270.4, 270.4, QString("270") + QChar(0xB0)},
        {-90, 270, QString("270") + QChar(0xB0)},
        {720.5, 0.5, QString("1") + QChar(0xB0)},
        {359.6, 359.6, QString("360") + QChar(0xB0)},
    };
    AngleWheelWidget wheel;
    for (const auto& c : cases) {
        wheel.setAngle(c.angle);
        EXPECT_NEAR(wheel.angle(), c.wrapped, 1e-9) << c.angle;
        EXPECT_EQ(AngleWheelWidget::angleLabel(wheel.angle()), c.label) << c.angle;
    }
}

TEST(AngleWheelWidget, PointingSetsTheAngleClockwiseFromTheRight)
{
    AngleWheelWidget wheel;
    ASSERT_EQ(wheel.size(), QSize(74, 74));
    QSignalSpy changed(&wheel, &AngleWheelWidget::angleChanged);
    // The centre is (36, 36); screen y points down, so below the centre is 90 degrees.
    const struct
    {
        QPointF pointer;
        double angle;
    } cases[] = {{{60, 36}, 0}, {{36, 60}, 90}, {{10, 36}, 180}, {{36, 10}, 270}};
    for (const auto& c : cases) {
        sendPadMouse(&wheel, QEvent::MouseButtonPress, c.pointer, Qt::LeftButton, Qt::LeftButton);
        sendPadMouse(&wheel, QEvent::MouseButtonRelease, c.pointer, Qt::LeftButton, Qt::NoButton);
        EXPECT_NEAR(wheel.angle(), c.angle, 1e-9) << c.pointer.x() << "," << c.pointer.y();
        // A click emits a press change and then a closing one, so the press is second from last.
        EXPECT_TRUE(changed.at(changed.count() - 2).at(1).toBool());
        EXPECT_FALSE(changed.last().at(1).toBool());
    }
    // The centre itself gives no direction.
    const int before = changed.count();
    // The point is about 0.28 pixels off the exact centre, so a small area around it is ignored,
    // not just the single point.
    wheel.updateFromPoint(QPointF(36.2, 35.8), false);
    EXPECT_EQ(changed.count(), before);
    // A drag let go at the centre still ends with a closing change, at the angle it left.
    sendPadMouse(&wheel, QEvent::MouseButtonPress, QPointF(36, 60), Qt::LeftButton, Qt::LeftButton);
    sendPadMouse(&wheel, QEvent::MouseButtonRelease, QPointF(36, 36), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(changed.count(), before + 2);
    EXPECT_TRUE(changed.at(before).at(1).toBool());
    EXPECT_FALSE(changed.last().at(1).toBool());
    EXPECT_NEAR(changed.last().at(0).toDouble(), 90.0, 1e-9);

    wheel.setDefaultValue(-45);
    sendPadMouse(&wheel, QEvent::MouseButtonDblClick, QPointF(60, 36), Qt::LeftButton,
                 Qt::LeftButton);
    // -45 wraps to 315. The double-click at (60, 36) points to 0 degrees, so 315 can only come
    // from the default.
    EXPECT_DOUBLE_EQ(wheel.angle(), 315.0);
    EXPECT_FALSE(changed.last().at(1).toBool());
}

// What the pad paints as the dot is dragged: the dot under the pointer, with a ring round it while
// the button is held, the ring gone at the release. Read off a grab of the pad.
TEST(XYPadWidget, TheDotIsPaintedUnderThePointerWithARingWhileDragged)
{
    XYPadWidget pad;
    pad.setRangeX(0, 10);
    pad.setRangeY(-5, 5);
    const QColor dot(255, 0, 255);
    pad.setDotColor(dot);
    QWidget* surface = pad.padSurface();
    // The thresholds leave room for blended edge pixels, which are not pure magenta.
    const auto magenta = [](QColor c) {
        return c.red() > 150 && c.blue() > 150 && c.green() < 90;
    };
    struct Seen
    {
        QPointF centre;
        int count = 0;
        double farthest = 0.0;
    };
    // The dot colour's pixels (faint ring pixels included): their centre, count and reach.
    const auto look = [&](bool faintToo) {
        const QImage image = surface->grab().toImage();
        Seen seen;
        QPointF sum;
        std::vector<QPointF> points;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool strong = magenta(c);
                // Greys have equal channels and fail this test, while even a weak magenta tint
                // lifts red and blue above green.
                const bool faint = c.blue() - c.green() > 25 && c.red() - c.green() > 25;
                if (strong || (faintToo && faint)) {
                    // Half a pixel is added because pixel x covers x to x + 1; its middle is what
                    // compares with pointer coordinates.
                    points.push_back(QPointF(x + 0.5, y + 0.5));
                    sum += points.back();
                }
            }
        seen.count = int(points.size());
        // With no matches the centre stays at (0, 0) and the division by zero is avoided. Callers
        // must therefore check the count before trusting the centre.
        if (seen.count > 0)
            seen.centre = sum / seen.count;
        for (const QPointF& p : points)
            seen.farthest = std::max(seen.farthest, QLineF(p, seen.centre).length());
        return seen;
    };
    const QPointF pointer(12.5, 37.5);
    sendPadMouse(surface, QEvent::MouseButtonPress, pointer, Qt::LeftButton, Qt::LeftButton);
    sendPadMouse(surface, QEvent::MouseMove, pointer, Qt::NoButton, Qt::LeftButton);
    const Seen held = look(true);
    ASSERT_GT(held.count, 0);
    EXPECT_LT(QLineF(held.centre, pointer).length(), 0.75);
    // The dot alone reaches less than 5.5 pixels, as the released check shows, so a reach above 7
    // must come from the ring.
    EXPECT_GT(held.farthest, 7.0) << "no ring round the dot while dragged";
    sendPadMouse(surface, QEvent::MouseButtonRelease, pointer, Qt::LeftButton, Qt::NoButton);
    const Seen released = look(true);
    ASSERT_GT(released.count, 0);
    EXPECT_LT(QLineF(released.centre, pointer).length(), 0.75);
    EXPECT_LT(released.farthest, 5.5) << "the ring stays after the release";
    // The dot itself is 4 pixels round.
    const Seen core = look(false);
    EXPECT_LT(core.farthest, 5.0);
    // An empty result would have a reach of 0 and pass the check above, so the count is needed to
    // show that the dot was painted.
    EXPECT_GT(core.count, 20);
}
