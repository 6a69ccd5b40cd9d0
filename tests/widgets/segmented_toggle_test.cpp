/*
 * Exercises a segmented button through its setters, key and mouse events, size queries and
 * rendered pixels. The helpers deliver a key straight to the toggle, draw it into a transparent
 * image, compare colours with some slack and find the middle of a segment. Many tests rest on one
 * link: with two segments the button's checked state mirrors the index, and with more it does not.
 * Signal spies are created after the starting index is set where a test must count just the
 * changes that follow.
 */
#include "widgets/segmented_toggle.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

namespace {

// Sends one key press and tells whether the toggle accepted it.
bool pressKey(SegmentedToggle& toggle, int key)
{
    // Sent straight to the toggle, so it needs neither a shown window nor the focus, and the
    // window's shortcuts get no say.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&toggle, &event);
    return event.isAccepted();
}

QImage rendered(SegmentedToggle& toggle)
{
    // A new QImage holds undefined pixels, so it is cleared first. The render flags leave out the
    // window background, so whatever the toggle does not paint stays transparent, which the test
    // of a toggle too small to paint depends on.
    QImage image(toggle.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    toggle.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Painting semi-transparent colours may round a channel by one.
::testing::AssertionResult sameColour(const QColor& actual, const QColor& expected)
{
    // Alpha is compared too, because a disabled toggle differs mainly in opacity. An expected 127
    // accepts 125 to 129.
    const bool near = std::abs(actual.red() - expected.red()) <= 2 &&
                      std::abs(actual.green() - expected.green()) <= 2 &&
                      std::abs(actual.blue() - expected.blue()) <= 2 &&
                      std::abs(actual.alpha() - expected.alpha()) <= 2;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual)
                                         << ", expected " << ::testing::PrintToString(expected);
}

// Gives the rounded centre inside the frame, which is inset by half a pixel on each side. For
// three equal segments in a width of 150, each is 149 / 3 = 49.67 wide, so segment 2 has its
// centre at 124.67 and the point is at x 125.
QPoint centreOf(const SegmentedToggle& toggle, int index)
{
    return toggle.segmentRect(index, QRectF(toggle.contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5))
        .center()
        .toPoint();
}

} // namespace

TEST(SegmentedToggleTest, NewToggleIsATwoWayUncheckedButton)
{
    SegmentedToggle toggle;
    EXPECT_EQ(toggle.segmentCount(), 2);
    EXPECT_EQ(toggle.currentIndex(), 0);
    EXPECT_TRUE(toggle.isCheckable());
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(toggle.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(toggle.accessibleDescription(), "Mutually exclusive segmented control.");
    // The width equals two segments at the minimum of 28 pixels each.
    EXPECT_EQ(toggle.minimumSizeHint(), QSize(56, 22));
}

TEST(SegmentedToggleTest, SegmentCountIsClampedAndKeepsTheIndexQuietly)
{
    const struct
    {
        int requested, count;
    } cases[] = {{1, 2}, {-4, 2}, {3, 3}, {6, 6}, {9, 6}};
    // Counts are held between 2 and 6.
    for (const auto& c : cases) {
        SegmentedToggle toggle;
        toggle.setSegmentCount(c.requested);
        EXPECT_EQ(toggle.segmentCount(), c.count) << c.requested;
    }

    SegmentedToggle toggle;
    toggle.setSegmentCount(4);
    toggle.setCurrentIndex(3);
    // With four segments the last index leaves the button unchecked. Shrinking to two moves index
    // 3 to 1, and the checked state must then follow, so toggled fires although the index change
    // itself is not announced.
    EXPECT_FALSE(toggle.isChecked());
    QSignalSpy indexSpy(&toggle, &SegmentedToggle::currentIndexChanged);
    QSignalSpy toggledSpy(&toggle, &QAbstractButton::toggled);
    toggle.setSegmentCount(2);
    EXPECT_EQ(toggle.currentIndex(), 1);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(indexSpy.count(), 0);
    EXPECT_EQ(toggledSpy.count(), 1);
}

TEST(SegmentedToggleTest, CheckedStateAndIndexAgreeWithTwoSegments)
{
    SegmentedToggle toggle;
    QSignalSpy spy(&toggle, &SegmentedToggle::currentIndexChanged);

    toggle.setChecked(true);
    EXPECT_EQ(toggle.currentIndex(), 1);
    ASSERT_EQ(spy.count(), 1);
    // takeFirst also empties the spy, so the counts below start again from 0.
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 1);

    EXPECT_TRUE(pressKey(toggle, Qt::Key_Space));
    EXPECT_EQ(toggle.currentIndex(), 0);
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(spy.count(), 1);

    toggle.setCurrentIndex(7); // clamped to the second segment
    EXPECT_EQ(toggle.currentIndex(), 1);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(spy.count(), 2);
    // Setting the index or the checked state to what it already is emits nothing.
    toggle.setCurrentIndex(1);
    toggle.setChecked(true);
    EXPECT_EQ(spy.count(), 2);

    // The second argument decides whether the change is announced; the checked state follows
    // either way.
    toggle.applyCurrentIndex(0, false);
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(spy.count(), 2);
    toggle.applyCurrentIndex(1, true);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(spy.count(), 3);

    // Without clamping the index may leave the list; the checked state must not pull it back.
    toggle.applyCurrentIndex(5, false);
    EXPECT_EQ(toggle.currentIndex(), 5);
    EXPECT_EQ(spy.count(), 3);
}

// Return, Enter and Space step forward and wrap, so 2 goes to 0. The arrows stop at the ends, so
// Left on 0 stays on 0. A key that changes nothing is still accepted, but no signal is sent for
// it.
TEST(SegmentedToggleTest, KeysMoveThroughThreeSegments)
{
    const struct
    {
        int start, key, index;
    } cases[] = {
        {2, Qt::Key_Return, 0}, {0, Qt::Key_Enter, 1}, {1, Qt::Key_Space, 2},
        {0, Qt::Key_Left, 0},   {2, Qt::Key_Up, 1},    {2, Qt::Key_Right, 2},
        {0, Qt::Key_Down, 1},   {2, Qt::Key_Home, 0},  {0, Qt::Key_End, 2},
    };
    for (const auto& c : cases) {
        SegmentedToggle toggle;
        toggle.setSegmentCount(3);
        toggle.setCurrentIndex(c.start);
        // Created after the starting index is set, so that change is not counted.
        QSignalSpy spy(&toggle, &SegmentedToggle::currentIndexChanged);
        EXPECT_TRUE(pressKey(toggle, c.key)) << c.key;
        EXPECT_EQ(toggle.currentIndex(), c.index) << c.start << " key " << c.key;
        EXPECT_EQ(spy.count(), c.start == c.index ? 0 : 1) << c.start << " key " << c.key;
    }

    SegmentedToggle toggle;
    // A key the toggle has no use for is left unaccepted, so a parent could still handle it.
    EXPECT_FALSE(pressKey(toggle, Qt::Key_A));
}

// Focused, the toggle keeps its keys from the window's shortcuts on the same keys; with Control
// held, or when the toggle is disabled, the shortcuts have them.
TEST(SegmentedToggleTest, AFocusedToggleKeepsItsKeysFromTheWindowsShortcuts)
{
    QWidget window;
    auto* toggle = new SegmentedToggle(&window);
    toggle->setSegmentCount(3);
    toggle->resize(150, 24);
    auto* right = new QShortcut(QKeySequence(Qt::Key_Right), &window);
    auto* home = new QShortcut(QKeySequence(Qt::Key_Home), &window);
    auto* controlRight = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right), &window);
    QSignalSpy rightSpy(right, &QShortcut::activated);
    QSignalSpy homeSpy(home, &QShortcut::activated);
    QSignalSpy controlRightSpy(controlRight, &QShortcut::activated);
    window.show();
    window.activateWindow();
    // Window shortcuts fire only in an active window, so without this wait the zero counts below
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    toggle->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), toggle);

    // Unlike pressKey, QTest::keyClick first offers the key to the shortcuts, which is the route
    // under test.
    QTest::keyClick(toggle, Qt::Key_Right);
    EXPECT_EQ(toggle->currentIndex(), 1);
    QTest::keyClick(toggle, Qt::Key_Home);
    EXPECT_EQ(toggle->currentIndex(), 0);
    EXPECT_EQ(rightSpy.count(), 0);
    EXPECT_EQ(homeSpy.count(), 0);

    QTest::keyClick(toggle, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(controlRightSpy.count(), 1);
    EXPECT_EQ(toggle->currentIndex(), 0);

    // The key now goes to the window, as a disabled widget cannot keep the focus. This is the
    // first time the plain Right shortcut fires, which also shows that it was working all along.
    toggle->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(rightSpy.count(), 1);
}

TEST(SegmentedToggleTest, ClicksChooseAtTheRelease)
{
    SegmentedToggle toggle;
    toggle.setSegmentCount(3);
    toggle.setEqualSegmentWidths(true);
    toggle.resize(150, 24);
    toggle.show();
    QSignalSpy indexSpy(&toggle, &SegmentedToggle::currentIndexChanged);
    QSignalSpy clickSpy(&toggle, &QAbstractButton::clicked);

    QTest::mouseClick(&toggle, Qt::LeftButton, {}, centreOf(toggle, 2));
    EXPECT_EQ(toggle.currentIndex(), 2);
    EXPECT_EQ(indexSpy.count(), 1);
    ASSERT_EQ(clickSpy.count(), 1);
    // The clicked signal carries the checked state, which stays false with three segments even
    // though segment 2 is now chosen.
    EXPECT_FALSE(clickSpy.at(0).at(0).toBool());
    EXPECT_FALSE(toggle.isDown());

    // The chosen segment again: a click, no change.
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, centreOf(toggle, 2));
    EXPECT_EQ(indexSpy.count(), 1);
    EXPECT_EQ(clickSpy.count(), 2);

    // Pressed on a segment but released outside: nothing.
    QTest::mousePress(&toggle, Qt::LeftButton, {}, centreOf(toggle, 0));
    EXPECT_EQ(toggle.currentIndex(), 2);
    // The toggle is 24 pixels high, so y 60 is below it. The press alone must not have moved the
    // index either.
    QTest::mouseRelease(&toggle, Qt::LeftButton, {}, QPoint(40, 60));
    EXPECT_EQ(toggle.currentIndex(), 2);
    EXPECT_EQ(indexSpy.count(), 1);
    EXPECT_EQ(clickSpy.count(), 2);
    EXPECT_FALSE(toggle.isDown());
}

TEST(SegmentedToggleTest, DisabledToggleIgnoresMouseAndKeys)
{
    SegmentedToggle toggle;
    toggle.setSegmentCount(3);
    toggle.resize(150, 24);
    toggle.show();
    toggle.setEnabled(false);
    // The spy catches a change that a later key takes back, which the final index alone could
    // hide.
    QSignalSpy spy(&toggle, &SegmentedToggle::currentIndexChanged);

    QTest::mouseClick(&toggle, Qt::LeftButton, {}, centreOf(toggle, 2));
    for (int key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_End})
        pressKey(toggle, key);
    EXPECT_EQ(toggle.currentIndex(), 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST(SegmentedToggleTest, SegmentsShareTheWidthByContent)
{
    SegmentedToggle toggle;
    toggle.setSegmentText(0, "A");
    toggle.setSegmentText(1, "Two words");
    const QFontMetrics metrics = toggle.fontMetrics();
    // A segment's natural width is its text plus 16 pixels of padding, but at least 28.
    const double first = std::max(16 + metrics.horizontalAdvance("A"), 28);
    const double second = std::max(16 + metrics.horizontalAdvance("Two words"), 28);

    const QList<double> widths = toggle.segmentWidths(200.0);
    ASSERT_EQ(widths.size(), 2);
    // Extra width is shared in proportion to the natural widths. With 28 and 84, a width of 200
    // would be split into 50 and 150.
    EXPECT_NEAR(widths[0], 200.0 * first / (first + second), 1e-9);
    EXPECT_NEAR(widths[0] + widths[1], 200.0, 1e-9);
    EXPECT_EQ(toggle.sizeHint().width(), int(first + second));

    toggle.setEqualSegmentWidths(true);
    EXPECT_EQ(toggle.segmentWidths(200.0), (QList<double>{100.0, 100.0}));
    // With equal widths the widest segment sets the size for both, so no text is cut short.
    EXPECT_EQ(toggle.sizeHint().width(), 2 * int(second));

    // Outside the list: nothing changes and nothing is returned.
    toggle.setSegmentText(5, "x");
    EXPECT_EQ(toggle.segmentText(5), "");
    EXPECT_TRUE(toggle.segmentIcon(-1).isNull());
}

TEST(SegmentedToggleTest, IconSegmentWidthsAndHeights)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    SegmentedToggle toggle;
    toggle.setSegmentIcon(0, icon);
    toggle.setSegmentIcon(1, icon);
    const QFontMetrics metrics = toggle.fontMetrics();

    // Natural width is the icon plus padding on both sides: 16 + 2 * 8 = 32, while 8 + 2 * 2 = 12
    // is raised to the minimum of 28, and 30 without padding stays 30.
    const struct
    {
        int iconWidth, padding, width;
    } cases[] = {{16, 8, 32}, {8, 2, 28}, {30, 0, 30}};
    for (const auto& c : cases) {
        toggle.setIconSize(QSize(c.iconWidth, 16));
        toggle.setHorizontalPadding(c.padding);
        EXPECT_EQ(toggle.segmentWidthFor({QString(), icon}, metrics), c.width) << c.iconWidth;
    }
    toggle.setIconSize(QSize(16, 16));
    toggle.setHorizontalPadding(8);
    // Icon 16, padding 8 on each side, a gap of 4 between icon and text, then the text itself.
    EXPECT_EQ(toggle.segmentWidthFor({"Go", icon}, metrics),
              16 + 16 + 4 + metrics.horizontalAdvance("Go"));

    // Icons only: 2 pixels of automatic padding above and below; any text makes it 4.
    const int content = std::max(metrics.height(), 22);
    EXPECT_EQ(toggle.sizeHint().height(), content + 4);
    toggle.setSegmentText(1, "Go");
    EXPECT_EQ(toggle.sizeHint().height(), content + 8);
    // Zero is a real setting and removes the automatic padding. A negative value reads back as -1,
    // so it stays distinct from 0, whereas horizontal padding and corner radius stop at 0.
    toggle.setVerticalPadding(0);
    EXPECT_EQ(toggle.sizeHint().height(), content);
    toggle.setVerticalPadding(-7);
    EXPECT_EQ(toggle.verticalPadding(), -1);
    toggle.setHorizontalPadding(-3);
    EXPECT_EQ(toggle.horizontalPadding(), 0);
    toggle.setCornerRadius(-3);
    EXPECT_EQ(toggle.cornerRadius(), 0);
}

TEST(SegmentedToggleTest, HitTestFollowsTheSegments)
{
    SegmentedToggle toggle;
    toggle.setSegmentCount(4);
    toggle.setEqualSegmentWidths(true);
    toggle.resize(101, 24); // frame from 0.5 to 100.5, 25 pixels per segment
    toggle.setCurrentIndex(2);

    // Segment 0 reaches from 0.5 to 25.5, so x 25 is inside it and x 26 is in segment 1. The last
    // three points miss the frame, to the left, below and by half a pixel, and give the current
    // index, 2.
    const struct
    {
        QPoint point;
        int index;
    } cases[] = {{{1, 10}, 0},  {{25, 10}, 0}, {{26, 10}, 1}, {{99, 10}, 3},
                 {{-3, 10}, 2}, {{50, 40}, 2}, {{0, 10}, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(toggle.indexAt(c.point), c.index) << c.point.x() << "," << c.point.y();
}

TEST(SegmentedToggleTest, PaintsTheChosenSegmentAndHalvesColoursWhenDisabled)
{
    // No text or icon is set, so the centre pixel of a segment shows its background colour.
    SegmentedToggle toggle;
    toggle.setSegmentCount(3);
    toggle.setEqualSegmentWidths(true);
    toggle.resize(90, 24);
    toggle.setInactiveBackgroundColor(QColor(0, 0, 255));
    toggle.setActiveBackgroundColor(QColor(255, 0, 0));

    for (int active : {0, 1, 2}) {
        toggle.setCurrentIndex(active);
        const QImage image = rendered(toggle);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(sameColour(image.pixelColor(centreOf(toggle, i)),
                                   i == active ? QColor(255, 0, 0) : QColor(0, 0, 255)))
                << "active " << active << " segment " << i;
        }
    }

    // The loop above ended with segment 2 chosen, and the checks below rely on that.
    toggle.setEnabled(false);
    const QImage disabled = rendered(toggle);
    EXPECT_TRUE(sameColour(disabled.pixelColor(centreOf(toggle, 0)), QColor(0, 0, 255, 127)));
    // The chosen segment lies over the capsule's background: half red over half blue.
    EXPECT_TRUE(sameColour(disabled.pixelColor(centreOf(toggle, 2)), QColor(170, 0, 85, 191)));
}

TEST(SegmentedToggleTest, TooSmallToPaint)
{
    SegmentedToggle toggle;
    toggle.setInactiveBackgroundColor(Qt::blue);
    toggle.setBorderColor(Qt::white);
    // A resize is not held back by the minimum size hint. The half-pixel inset leaves a frame just
    // 1 pixel high, and nothing may be drawn then, even with both colours set.
    toggle.resize(60, 2);
    const QImage image = rendered(toggle);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
    }
}

TEST(SegmentedToggleTest, ColoursAreProperties)
{
    SegmentedToggle toggle;
    for (const char* name :
         {"inactiveBackgroundColor", "activeBackgroundColor", "borderColor", "dividerColor",
          "inactiveTextColor", "activeTextColor", "focusBorderColor"}) {
        // An invalid colour means that none has been set.
        EXPECT_FALSE(toggle.property(name).value<QColor>().isValid()) << name;
        // setProperty returns true only for a property declared on the class, so a misspelt or
        // missing name fails here and is not stored as a dynamic property.
        ASSERT_TRUE(toggle.setProperty(name, QColor(1, 2, 3))) << name;
        EXPECT_EQ(toggle.property(name).value<QColor>(), QColor(1, 2, 3)) << name;
    }
    EXPECT_EQ(toggle.focusBorderColor(), QColor(1, 2, 3));
}
