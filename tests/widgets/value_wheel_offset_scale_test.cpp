/*
 * Feeds hand-made mouse events to two pickers, a wheel dragged under a fixed indicator and a scale
 * whose stops are pressed directly, and checks the selected index, the geometry and the signals.
 * Events go straight to the widget through one helper, which also reports whether the widget took
 * them. Signal spies are read through a second helper that expects both signals of a change to
 * carry the same index. The last test installs an application-wide translator and has to remove it
 * again.
 */
#include "widgets/offset_scale_widget.h"
#include "widgets/value_wheel_widget.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTranslator>

namespace {

// Sends one left-button event and returns whether it was accepted. The buttons argument is the
// state after the event, so a release passes NoButton.
bool sendWheelMouse(QWidget* target, QEvent::Type type, QPointF local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // A new QMouseEvent starts out accepted, and QWidget drops it for a disabled widget without
    // touching that flag. Cleared first, the flag is true only if a handler accepted the event.
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// Both signals come in pairs with the same index; returns the indices.
std::vector<int> pairedIndices(const QSignalSpy& value, const QSignalSpy& current)
{
    EXPECT_EQ(value.count(), current.count());
    std::vector<int> indices;
    // EXPECT_EQ does not stop the test, so the loop is bounded by both counts and never reads past
    // the shorter spy. The indices run from the spies' creation, not from the last action.
    for (int i = 0; i < value.count() && i < current.count(); ++i) {
        EXPECT_EQ(value.at(i).at(0).toInt(), current.at(i).at(0).toInt());
        indices.push_back(value.at(i).at(0).toInt());
    }
    return indices;
}

} // namespace

// Two short items, so the pitch is the minimum of 38 pixels; without a title the track spans
// the widget and its indicator sits at x = 149.
class ValueWheelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wheel.resize(300, 44);
        wheel.setItems({"A", "B"});
        // The pixel positions in the tests rest on this pitch; a fatal failure in SetUp keeps the
        // test body from running with wrong ones.
        ASSERT_DOUBLE_EQ(wheel.itemPitch(), 38.0);
    }

    // Presses at fromX, moves through each x in turn and releases at the last one, all at
    // mid-height of the 44 px wheel.
    void drag(double fromX, std::initializer_list<double> toX)
    {
        sendWheelMouse(&wheel, QEvent::MouseButtonPress, QPointF(fromX, 22), Qt::LeftButton);
        double last = fromX;
        for (double x : toX) {
            sendWheelMouse(&wheel, QEvent::MouseMove, QPointF(x, 22), Qt::LeftButton);
            last = x;
        }
        // Has to be read before the release, which settles the wheel on an item and so ends any
        // overscroll.
        offsetBeforeRelease = wheel.scrollOffset();
        sendWheelMouse(&wheel, QEvent::MouseButtonRelease, QPointF(last, 22), Qt::NoButton);
    }

    ValueWheelWidget wheel;
    double offsetBeforeRelease = 0.0;
};

TEST_F(ValueWheelTest, OverscrollSnapsBack)
{
    QSignalSpy value(&wheel, &ValueWheelWidget::valueChanged);
    QSignalSpy current(&wheel, &ValueWheelWidget::currentIndexChanged);

    // 100 px to the left runs 0.35 pitch past the last item: 38 + 13.3.
    drag(149, {49});
    EXPECT_NEAR(offsetBeforeRelease, 51.3, 1e-9);
    EXPECT_DOUBLE_EQ(wheel.scrollOffset(), 38.0);
    EXPECT_EQ(wheel.currentIndex(), 1);
    EXPECT_EQ(pairedIndices(value, current), std::vector<int>{1});

    // From offset 38, a drag of 100 px to the right would reach -62; it is held at 0.35 pitch
    // before the first item, -13.3.
    drag(149, {249});
    EXPECT_NEAR(offsetBeforeRelease, -13.3, 1e-9);
    EXPECT_DOUBLE_EQ(wheel.scrollOffset(), 0.0);
    EXPECT_EQ(wheel.currentIndex(), 0);
    EXPECT_EQ(pairedIndices(value, current), (std::vector<int>{1, 0}));
}

TEST_F(ValueWheelTest, SmallMovesAreAClick)
{
    QSignalSpy value(&wheel, &ValueWheelWidget::valueChanged);
    QSignalSpy current(&wheel, &ValueWheelWidget::currentIndexChanged);
    // Item 1 sits one pitch right of the indicator.
    drag(187, {188, 189});
    // Two pixels of movement still count as a click and select the item under the pointer. Taken
    // as a drag, they would have left the wheel nearest item 0.
    EXPECT_EQ(wheel.currentIndex(), 1);
    EXPECT_DOUBLE_EQ(wheel.scrollOffset(), 38.0);
    EXPECT_EQ(pairedIndices(value, current), std::vector<int>{1});
}

TEST_F(ValueWheelTest, ListsAndIndexesWithoutSignals)
{
    QSignalSpy value(&wheel, &ValueWheelWidget::valueChanged);
    wheel.setItems({"1/30", "1/60", "1/125", "1/250", "1/500"});
    wheel.setCurrentIndex(4);
    EXPECT_EQ(wheel.currentText(), "1/500");
    wheel.setItems({"f/2", "f/4"});
    // Index 4 does not exist in the shorter list, so the last item, 1, is selected, and the offset
    // moves along with it.
    EXPECT_EQ(wheel.currentIndex(), 1);
    EXPECT_DOUBLE_EQ(wheel.scrollOffset(), wheel.itemPitch());
    EXPECT_EQ(value.count(), 0);

    wheel.setItems({});
    // An empty list also reports index 0, so the index alone does not tell whether there is an
    // item.
    EXPECT_EQ(wheel.currentIndex(), 0);
    EXPECT_DOUBLE_EQ(wheel.scrollOffset(), 0.0);
    EXPECT_TRUE(wheel.currentText().isEmpty());
    EXPECT_FALSE(
        sendWheelMouse(&wheel, QEvent::MouseButtonPress, QPointF(149, 22), Qt::LeftButton));
}

TEST_F(ValueWheelTest, TitleColumnIsSharedAndDisabledWheelIgnoresTheMouse)
{
    const int column = ValueWheelWidget::sharedTitleColumnWidth(wheel.font());
    EXPECT_GT(column, 10);
    wheel.setTitle("ISO");
    EXPECT_EQ(wheel.trackRect().left(), column);
    wheel.setTitle("SHUTTER SPEED");
    // The track starts at the same x for a short and a long title: the column width comes from the
    // font and the shared titles, so wheels stacked in one font line up.
    EXPECT_EQ(wheel.trackRect().left(), column);
    EXPECT_EQ(wheel.sizeHint(), QSize(column + 260, 44));

    wheel.setEnabled(false);
    EXPECT_FALSE(sendWheelMouse(&wheel, QEvent::MouseButtonPress, QPointF(column + 100, 22),
                                Qt::LeftButton));
}

// A wheel greyed in the middle of a drag (its list emptied) drops the drag: the release goes
// to no disabled widget, and once enabled again the pointer passing over it turns nothing.
TEST_F(ValueWheelTest, GreyedDuringADragItForgetsTheDrag)
{
    wheel.setItems({"A", "B", "C"});
    sendWheelMouse(&wheel, QEvent::MouseButtonPress, QPointF(149, 22), Qt::LeftButton);
    sendWheelMouse(&wheel, QEvent::MouseMove, QPointF(120, 22), Qt::LeftButton);
    // The drag covers 29 px, less than one pitch of 38, so the wheel stands between two items when
    // it is disabled.
    ASSERT_NE(wheel.scrollOffset(), 0.0) << "the drag turned the wheel";
    wheel.setEnabled(false);
    EXPECT_EQ(wheel.cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(wheel.scrollOffset(), wheel.offsetForIndex(wheel.currentIndex()))
        << "settled on an item";
    wheel.setEnabled(true);
    // Read after the wheel has settled, so the checks below hold whichever item it chose.
    const int index = wheel.currentIndex();
    const double offset = wheel.scrollOffset();
    sendWheelMouse(&wheel, QEvent::MouseMove, QPointF(60, 22), Qt::NoButton);
    EXPECT_EQ(wheel.scrollOffset(), offset);
    EXPECT_EQ(wheel.currentIndex(), index);
}

TEST(OffsetScaleWidget, IntegerRangeLabelsAndSelection)
{
    OffsetScaleWidget scale;
    scale.setIntegerRange(-15, 12);
    // Both ends are included: 15 negative stops, 0 and 12 positive ones make 28, which puts 0 at
    // index 15.
    ASSERT_EQ(scale.items().size(), 28);
    EXPECT_EQ(scale.items().first(), "-15");
    EXPECT_EQ(scale.items().at(15), "0");
    EXPECT_EQ(scale.items().at(16), "+1");
    EXPECT_EQ(scale.items().last(), "+12");
    EXPECT_EQ(scale.currentIndex(), 15);
    EXPECT_EQ(scale.integerValue(), 0);

    // Major stops every third index from -15: -15, -12, ..., +12.
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(scale.isMajorIndex(i), i % 3 == 0) << i;
    EXPECT_FALSE(scale.isMajorIndex(28));

    OffsetScaleWidget reversed;
    // Bounds given the wrong way round yield the same ascending list.
    reversed.setIntegerRange(12, -15);
    EXPECT_EQ(reversed.items(), scale.items());

    // Neither the old value nor 0 lies in 1..5: the minimum is selected.
    scale.setIntegerRange(1, 5);
    EXPECT_EQ(scale.integerValue(), 1);
    scale.setIntegerValue(4);
    EXPECT_EQ(scale.currentIndex(), 3);
    // The value is kept, not the index: 4 was at index 3 in 1..5 and is at index 1 in 3..9.
    scale.setIntegerRange(3, 9);
    EXPECT_EQ(scale.integerValue(), 4);

    scale.setItems({"a", "b"});
    // For these texts integerValue gives 0, the same answer as for a real 0 stop.
    EXPECT_EQ(scale.integerValue(), 0);
}

TEST(OffsetScaleWidget, WholeNumberStopsAreMajor)
{
    OffsetScaleWidget scale;
    scale.setItems({"-1", "-2/3", "-1/3", "0", "+1/3"});
    const bool major[] = {true, false, false, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(scale.isMajorIndex(i), major[i]) << i;
    // MajorNone overrides the label rule, so even the whole number -1 is no longer major.
    scale.setMajorLabelMode(OffsetScaleWidget::MajorNone, 0);
    EXPECT_FALSE(scale.isMajorIndex(0));
}

TEST(OffsetScaleWidget, PressesSelectTheNearestStop)
{
    OffsetScaleWidget scale;
    scale.resize(300, 36);
    scale.setIntegerRange(-15, 12);
    QSignalSpy value(&scale, &OffsetScaleWidget::valueChanged);
    QSignalSpy current(&scale, &OffsetScaleWidget::currentIndexChanged);
    // Stops from x = 8 to x = 292, 284 / 27 pixels apart.
    EXPECT_DOUBLE_EQ(scale.xForIndex(0), 8.0);
    EXPECT_DOUBLE_EQ(scale.xForIndex(27), 292.0);
    // One pixel right of the first stop, with stops about 10.5 px apart, the nearest is index 0.
    EXPECT_TRUE(sendWheelMouse(&scale, QEvent::MouseButtonPress, QPointF(9, 20), Qt::LeftButton));
    EXPECT_EQ(scale.integerValue(), -15);
    // Past the last stop at 292 the drag holds index 27 instead of running out of the list.
    sendWheelMouse(&scale, QEvent::MouseMove, QPointF(400, 20), Qt::LeftButton);
    EXPECT_EQ(scale.integerValue(), 12);
    sendWheelMouse(&scale, QEvent::MouseButtonRelease, QPointF(400, 20), Qt::NoButton);
    sendWheelMouse(&scale, QEvent::MouseMove, QPointF(8, 20), Qt::NoButton);
    EXPECT_EQ(scale.integerValue(), 12);
    EXPECT_EQ(pairedIndices(value, current), (std::vector<int>{0, 27}));

    OffsetScaleWidget single;
    single.resize(300, 36);
    single.setItems({"Auto"});
    // A single stop has no spacing to divide the width by; it sits in the middle, and a press far
    // from it is still accepted.
    EXPECT_DOUBLE_EQ(single.xForIndex(0), 150.0);
    EXPECT_TRUE(
        sendWheelMouse(&single, QEvent::MouseButtonPress, QPointF(290, 20), Qt::LeftButton));
    EXPECT_EQ(single.currentText(), "Auto");

    OffsetScaleWidget empty;
    empty.resize(300, 36);
    EXPECT_FALSE(
        sendWheelMouse(&empty, QEvent::MouseButtonPress, QPointF(150, 20), Qt::LeftButton));
}

namespace {

// Stands in for a language whose camera titles run longer than the English ones.
class LongTitleTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "StopMotionController" && QByteArray(source) == "ISO")
            return QStringLiteral("EMPFINDLICHKEIT DES BILDSENSORS");
        // A null string tells Qt that this translator has no entry, so other texts keep their
        // source wording.
        return {};
    }
};

} // namespace

TEST(ValueWheelTitles, TheSharedColumnFitsATranslatedTitle)
{
    ValueWheelWidget wheel;
    const int english = ValueWheelWidget::sharedTitleColumnWidth(wheel.font());
    LongTitleTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const int translated = ValueWheelWidget::sharedTitleColumnWidth(wheel.font());
    // Removed before the checks, so later tests do not see the long title; the last check shows
    // that the width is worked out anew and not kept from the translated call.
    QCoreApplication::removeTranslator(&translator);

    // Rebuilds the font the column is measured with: bold and at least 9 points. A font sized in
    // pixels reports -1 points and so gets 9 as well.
    QFont bold(wheel.font());
    bold.setWeight(QFont::Bold);
    bold.setPointSizeF(std::max(9.0, wheel.font().pointSizeF()));
    const int needed =
        QFontMetrics(bold).horizontalAdvance(QStringLiteral("[EMPFINDLICHKEIT DES BILDSENSORS]"));
    // Makes sure the translated title is wider than the English column; otherwise the next check
    // could not show that the column grew.
    EXPECT_GT(needed + 10, english);
    EXPECT_EQ(translated, needed + 10);
    EXPECT_EQ(ValueWheelWidget::sharedTitleColumnWidth(wheel.font()), english);
}
