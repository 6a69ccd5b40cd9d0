/*
 * Exercises FxPropertyKeyBar as a single widget with four button areas that are found through
 * partRect and not as child widgets. State goes in either through refresh, which works it out from
 * a property and a frame, or through refreshState, which sets it directly; clicks come out through
 * four callbacks. The tests set a state, send real mouse or help events to the bar, and then read
 * its texts, its enabled parts, the callbacks' log or the painted pixels.
 */
#include "panels/fx_panel_key_bar.h"

#include "model/fx_clip.h"

#include <QHelpEvent>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The animated flag and the keys are set independently, so a test can also build a still property
// that has keys, or an animated one that has none.
FxProperty keyBarProperty(bool animated, std::initializer_list<int> frames)
{
    FxProperty property;
    property.id = QStringLiteral("glowStrength");
    property.animated = animated;
    for (int f : frames) {
        FxValueKey key;
        key.f = f;
        property.keys.push_back(key);
    }
    return property;
}

using Part = FxPropertyKeyBar::Part;

// A person's click on one of the bar's buttons.
void clickPart(FxPropertyKeyBar& bar, Part part)
{
    // The event goes to the bar itself, which has to work out the part from the position, so a
    // greyed part ignores this click as it would a person's.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.partRect(part).center());
}

// What the bar paints, over a transparent background.
QImage paintedBar(FxPropertyKeyBar& bar)
{
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Without the window background flag only the bar's own drawing lands in the image, which lets
    // the tests read alpha as ink.
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Hollow stands for no key at the current frame, filled for a key right on it.
const QString kHollowDiamond = QString(QChar(0x25C7));
const QString kFilledDiamond = QString(QChar(0x25C6));

// One frame and what the bar must show there. The cases fill it by position, so the order of the
// fields matters.
struct KeyBarCase
{
    int frame;
    QString diamond;
    bool prev;
    bool next;
};

TEST(FxPropertyKeyBar, ShowsTheKeysAroundTheFrame)
{
    const FxProperty property = keyBarProperty(true, {10, 20});
    // With keys at 10 and 20, a key on the frame itself counts neither as previous nor as next: at
    // 10 only the next button is live, at 20 only the previous one.
    const KeyBarCase cases[] = {
        {15, kHollowDiamond, true, true},  {10, kFilledDiamond, false, true},
        {25, kHollowDiamond, true, false}, {20, kFilledDiamond, true, false},
        {5, kHollowDiamond, false, true},
    };
    // One bar serves all cases, so each refresh must also undo what the case before it had
    // switched on.
    FxPropertyKeyBar bar;
    for (const KeyBarCase& c : cases) {
        SCOPED_TRACE(c.frame);
        bar.refresh(&property, c.frame);
        EXPECT_EQ(bar.partText(Part::Key), c.diamond);
        EXPECT_TRUE(bar.isPartEnabled(Part::Key));
        EXPECT_EQ(bar.isPartEnabled(Part::PrevKey), c.prev);
        EXPECT_EQ(bar.isPartEnabled(Part::NextKey), c.next);
        EXPECT_TRUE(bar.isAnimated());
        EXPECT_EQ(bar.partToolTip(Part::Animate), QStringLiteral("Stop animating this property"));
    }
}

// The colour of the stopwatch's ring at its top, as the bar paints it: the 14-pixel icon sits
// centred in the first 16-pixel button, its ring's top two pixels below the icon's top.
QColor stopwatchRingColor(FxPropertyKeyBar& bar)
{
    // The margin is (16 - 14) / 2 = 1 pixel and half the icon is 7, so the ring's top is read at
    // column 8, row 3.
    return paintedBar(bar).pixelColor(1 + 7, 1 + 2);
}

TEST(FxPropertyKeyBar, AStillPropertyDisablesTheKeysAndGreysTheStopwatch)
{
    FxPropertyKeyBar bar;
    // Frame 10 lies on one of the keys, yet the diamond must be hollow and greyed: the animated
    // flag outranks the keys.
    const FxProperty still = keyBarProperty(false, {10, 20});
    bar.refresh(&still, 10);
    EXPECT_FALSE(bar.isAnimated());
    EXPECT_TRUE(bar.isPartEnabled(Part::Animate));
    EXPECT_FALSE(bar.isPartEnabled(Part::Key));
    EXPECT_EQ(bar.partText(Part::Key), kHollowDiamond);
    EXPECT_FALSE(bar.isPartEnabled(Part::PrevKey));
    EXPECT_FALSE(bar.isPartEnabled(Part::NextKey));
    EXPECT_EQ(bar.partToolTip(Part::Animate), QStringLiteral("Animate this property"));
    const QColor grey = stopwatchRingColor(bar);
    // Guards the grey check below, since a fully transparent pixel has equal red and blue and
    // would pass as grey.
    EXPECT_GT(grey.alpha(), 100);
    EXPECT_LE(std::abs(grey.red() - grey.blue()), 8);

    const FxProperty animated = keyBarProperty(true, {10});
    bar.refresh(&animated, 10);
    const QColor blue = stopwatchRingColor(bar);
    // Far beyond the difference of 8 allowed for grey, so no colour can satisfy both checks.
    EXPECT_GT(blue.blue() - blue.red(), 100);

    // Animated without keys: checked, but nothing to step to.
    const FxProperty empty = keyBarProperty(true, {});
    bar.refresh(&empty, 10);
    EXPECT_TRUE(bar.isAnimated());
    EXPECT_TRUE(bar.isPartEnabled(Part::Key));
    EXPECT_EQ(bar.partText(Part::Key), kHollowDiamond);
    EXPECT_FALSE(bar.isPartEnabled(Part::PrevKey));

    // A null property is allowed and brings the bar back to its unanimated state.
    bar.refresh(nullptr, 10);
    EXPECT_FALSE(bar.isAnimated());
    EXPECT_FALSE(bar.isPartEnabled(Part::Key));
}

TEST(FxPropertyKeyBar, APreviousKeyBeforeFrameZeroDoesNotCount)
{
    FxPropertyKeyBar bar;
    const FxProperty property = keyBarProperty(true, {-4, 8});
    // The only key before frame 2 is at -4, below frame 0, so the previous button stays greyed,
    // while the key at 8 enables the next one.
    bar.refresh(&property, 2);
    EXPECT_FALSE(bar.isPartEnabled(Part::PrevKey));
    EXPECT_TRUE(bar.isPartEnabled(Part::NextKey));
}

TEST(FxPropertyKeyBar, RefreshingNeverRunsACallback)
{
    FxPropertyKeyBar bar;
    int calls = 0;
    // In the cards these callbacks toggle animation and keys, so a refresh that ran one would edit
    // the effect it is meant to display.
    bar.onAnimateClicked = [&] { ++calls; };
    bar.onKeyClicked = [&] { ++calls; };
    bar.onPrevClicked = [&] { ++calls; };
    bar.onNextClicked = [&] { ++calls; };
    const FxProperty property = keyBarProperty(true, {10, 20});
    bar.refresh(&property, 15);
    bar.refresh(nullptr, 15);
    // All flags on and then all off, so each of them changes at least once and a callback tied to
    // a state change would be caught.
    bar.refreshState(true, true, true, true);
    bar.refreshState(false, false, false, false);
    EXPECT_EQ(calls, 0);
}

TEST(FxPropertyKeyBar, EachButtonRunsItsOwnCallbackAndABareBarIgnoresClicks)
{
    FxPropertyKeyBar bare;
    // The flags are animated, key at this frame, previous key and next key. With all but the
    // second set, the four buttons are live, so the clicks do reach the empty callbacks.
    bare.refreshState(true, false, true, true);
    for (Part part : {Part::Animate, Part::PrevKey, Part::Key, Part::NextKey})
        clickPart(bare, part); // empty callbacks: nothing runs, no crash
    // A click does not alter the diamond by itself; the bar waits for the next refresh to show a
    // new state.
    EXPECT_EQ(bare.partText(Part::Key), kHollowDiamond);

    FxPropertyKeyBar bar;
    QStringList calls;
    bar.onAnimateClicked = [&] { calls << QStringLiteral("animate"); };
    bar.onKeyClicked = [&] { calls << QStringLiteral("key"); };
    bar.onPrevClicked = [&] { calls << QStringLiteral("prev"); };
    bar.onNextClicked = [&] { calls << QStringLiteral("next"); };
    bar.refreshState(true, false, true, true);
    // Clicked in another order than the buttons stand in, so that mixed-up callbacks show in the
    // list.
    clickPart(bar, Part::Key);
    clickPart(bar, Part::PrevKey);
    clickPart(bar, Part::NextKey);
    clickPart(bar, Part::Animate);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("key"), QStringLiteral("prev"),
                                  QStringLiteral("next"), QStringLiteral("animate")}));
}

TEST(FxPropertyKeyBar, StartsEmptyWithItsGlyphs)
{
    FxPropertyKeyBar bar;
    EXPECT_EQ(bar.partText(Part::PrevKey), QString(QChar(0x25C0)));
    EXPECT_EQ(bar.partText(Part::NextKey), QString(QChar(0x25B6)));
    EXPECT_EQ(bar.partText(Part::Key), kHollowDiamond);
    EXPECT_FALSE(bar.isPartEnabled(Part::Key));
    EXPECT_TRUE(bar.isPartEnabled(Part::Animate));
    EXPECT_FALSE(bar.isAnimated());
    // Four 16-pixel buttons, one pixel apart.
    EXPECT_EQ(bar.partRect(Part::Animate), QRect(0, 0, 16, 16));
    // The fourth button starts after three buttons and three gaps, 3 * (16 + 1) = 51, and ends the
    // bar at 51 + 16 = 67.
    EXPECT_EQ(bar.partRect(Part::NextKey), QRect(51, 0, 16, 16));
    EXPECT_EQ(bar.size(), QSize(67, 16));
}

// Only a button that takes clicks runs its callback, and only when the press and the release
// land on it; the gap between two buttons belongs to none.
TEST(FxPropertyKeyBar, AClickCountsOnlyOnAnEnabledButtonItStartedOn)
{
    FxPropertyKeyBar bar;
    QStringList calls;
    bar.onAnimateClicked = [&] { calls << QStringLiteral("animate"); };
    bar.onKeyClicked = [&] { calls << QStringLiteral("key"); };
    bar.onPrevClicked = [&] { calls << QStringLiteral("prev"); };
    bar.onNextClicked = [&] { calls << QStringLiteral("next"); };
    bar.refreshState(true, false, false, true); // no previous key: its button is greyed

    clickPart(bar, Part::PrevKey);
    EXPECT_TRUE(calls.isEmpty());
    // The first button covers columns 0 to 15 and the second starts at 17, so column 16 belongs to
    // neither.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(16, 8)); // the first gap
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(bar.partAt(QPoint(16, 8)), -1);
    // Both buttons are live in this state, so the click is refused because press and release
    // differ and not because one of them is greyed.
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, bar.partRect(Part::Key).center());
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, bar.partRect(Part::NextKey).center());
    EXPECT_TRUE(calls.isEmpty()) << "released over another button";
    QTest::mouseClick(&bar, Qt::RightButton, Qt::NoModifier, bar.partRect(Part::Key).center());
    EXPECT_TRUE(calls.isEmpty()) << "right button";

    // Disabling the whole widget overrides the state of its parts: the stopwatch would otherwise
    // take this click.
    bar.setEnabled(false);
    clickPart(bar, Part::Animate);
    EXPECT_TRUE(calls.isEmpty()) << "a disabled bar";
    bar.setEnabled(true);
    // A normal click still works after all the refused ones, so no half-finished press is left
    // behind and the empty lists above were not due to missing callbacks.
    clickPart(bar, Part::NextKey);
    EXPECT_EQ(calls, QStringList{QStringLiteral("next")});
}

// Pointing at a button shows that button's tip.
TEST(FxPropertyKeyBar, EachButtonHasItsOwnToolTip)
{
    FxPropertyKeyBar bar;
    bar.show();
    const struct
    {
        Part part;
        QString tip;
    } cases[] = {
        {Part::Animate, QStringLiteral("Animate this property")},
        {Part::PrevKey, QStringLiteral("Previous key")},
        {Part::Key, QStringLiteral("Add or remove a key at this frame")},
        {Part::NextKey, QStringLiteral("Next key")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        const QPoint at = bar.partRect(c.part).center();
        // The help event is sent directly with a position inside the part, which spares the test
        // the hover delay and shows that the bar picks the tip by position.
        QHelpEvent help(QEvent::ToolTip, at, bar.mapToGlobal(at));
        QCoreApplication::sendEvent(&bar, &help);
        EXPECT_EQ(QToolTip::text(), c.tip);
    }
    bar.refreshState(true, false, false, false);
    EXPECT_EQ(bar.partToolTip(Part::Animate), QStringLiteral("Stop animating this property"));
    // The tip is shared by the whole application, so it is taken down before other tests run.
    QToolTip::hideText();
}

// A greyed button is painted dimmer than one that takes clicks.
TEST(FxPropertyKeyBar, AGreyedButtonIsPaintedDimmer)
{
    FxPropertyKeyBar bar;
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::white);
    // Fixed colours make the limits below independent of the desktop's theme: opaque white for a
    // live button, and white with alpha 102, which is 102 / 255 = 40 percent, for a greyed one.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(255, 255, 255, 102));
    bar.setPalette(palette);
    // Gives one button of each kind in the same picture: previous is greyed and next is live.
    bar.refreshState(true, false, false, true);
    const QImage image = paintedBar(bar);
    // The brightest ink in a button's square.
    auto ink = [&image](const QRect& area) {
        int most = 0;
        // QRect counts bottom and right as the last pixel inside, 15 for a square that starts at
        // 0, hence the <= in both loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, qAlpha(image.pixel(x, y)));
        return most;
    };
    const int greyed = ink(bar.partRect(Part::PrevKey));
    const int live = ink(bar.partRect(Part::NextKey));
    EXPECT_GT(live, 0);
    EXPECT_GT(greyed, 0) << "a greyed button still shows its glyph";
    EXPECT_EQ(live, 255);
    // Smoothed glyph edges can only lower the alpha, so the strongest pixel shows the colour's own
    // alpha and may not exceed the 102 set above.
    EXPECT_LE(greyed, 102);
}

} // namespace
