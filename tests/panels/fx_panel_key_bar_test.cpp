#include "panels/fx_panel_key_bar.h"

#include "model/fx_clip.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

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

const QString kHollowDiamond = QString(QChar(0x25C7));
const QString kFilledDiamond = QString(QChar(0x25C6));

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
    const KeyBarCase cases[] = {
        {15, kHollowDiamond, true, true},  {10, kFilledDiamond, false, true},
        {25, kHollowDiamond, true, false}, {20, kFilledDiamond, true, false},
        {5, kHollowDiamond, false, true},
    };
    FxPropertyKeyBar bar;
    for (const KeyBarCase& c : cases) {
        SCOPED_TRACE(c.frame);
        bar.refresh(&property, c.frame);
        EXPECT_EQ(bar.keyButton->text(), c.diamond);
        EXPECT_TRUE(bar.keyButton->isEnabled());
        EXPECT_EQ(bar.prevKeyButton->isEnabled(), c.prev);
        EXPECT_EQ(bar.nextKeyButton->isEnabled(), c.next);
        EXPECT_TRUE(bar.animateButton->isChecked());
        EXPECT_EQ(bar.animateButton->toolTip(), QStringLiteral("Stop animating this property"));
    }
}

// The dominant channel of the stopwatch's ring at its top.
QColor stopwatchRingColor(const FxPropertyKeyBar& bar)
{
    const QImage image = bar.animateButton->icon().pixmap(QSize(14, 14)).toImage();
    return image.pixelColor(image.width() / 2, image.height() * 2 / 14);
}

TEST(FxPropertyKeyBar, AStillPropertyDisablesTheKeysAndGreysTheStopwatch)
{
    FxPropertyKeyBar bar;
    const FxProperty still = keyBarProperty(false, {10, 20});
    bar.refresh(&still, 10);
    EXPECT_FALSE(bar.animateButton->isChecked());
    EXPECT_TRUE(bar.animateButton->isEnabled());
    EXPECT_FALSE(bar.keyButton->isEnabled());
    EXPECT_EQ(bar.keyButton->text(), kHollowDiamond);
    EXPECT_FALSE(bar.prevKeyButton->isEnabled());
    EXPECT_FALSE(bar.nextKeyButton->isEnabled());
    EXPECT_EQ(bar.animateButton->toolTip(), QStringLiteral("Animate this property"));
    const QColor grey = stopwatchRingColor(bar);
    EXPECT_GT(grey.alpha(), 100);
    EXPECT_LE(std::abs(grey.red() - grey.blue()), 8);

    const FxProperty animated = keyBarProperty(true, {10});
    bar.refresh(&animated, 10);
    const QColor blue = stopwatchRingColor(bar);
    EXPECT_GT(blue.blue() - blue.red(), 100);

    // Animated without keys: checked, but nothing to step to.
    const FxProperty empty = keyBarProperty(true, {});
    bar.refresh(&empty, 10);
    EXPECT_TRUE(bar.animateButton->isChecked());
    EXPECT_TRUE(bar.keyButton->isEnabled());
    EXPECT_EQ(bar.keyButton->text(), kHollowDiamond);
    EXPECT_FALSE(bar.prevKeyButton->isEnabled());

    bar.refresh(nullptr, 10);
    EXPECT_FALSE(bar.animateButton->isChecked());
    EXPECT_FALSE(bar.keyButton->isEnabled());
}

TEST(FxPropertyKeyBar, APreviousKeyBeforeFrameZeroDoesNotCount)
{
    FxPropertyKeyBar bar;
    const FxProperty property = keyBarProperty(true, {-4, 8});
    bar.refresh(&property, 2);
    EXPECT_FALSE(bar.prevKeyButton->isEnabled());
    EXPECT_TRUE(bar.nextKeyButton->isEnabled());
}

TEST(FxPropertyKeyBar, RefreshingNeverRunsACallback)
{
    FxPropertyKeyBar bar;
    int calls = 0;
    bar.onAnimateClicked = [&] { ++calls; };
    bar.onKeyClicked = [&] { ++calls; };
    bar.onPrevClicked = [&] { ++calls; };
    bar.onNextClicked = [&] { ++calls; };
    QSignalSpy toggled(bar.animateButton, &QToolButton::toggled);
    const FxProperty property = keyBarProperty(true, {10, 20});
    bar.refresh(&property, 15);
    bar.refresh(nullptr, 15);
    bar.refreshState(true, true, true, true);
    bar.refreshState(false, false, false, false);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(toggled.count(), 0);
}

TEST(FxPropertyKeyBar, EachButtonRunsItsOwnCallbackAndABareBarIgnoresClicks)
{
    FxPropertyKeyBar bare;
    bare.refreshState(true, false, true, true);
    for (QToolButton* button :
         {bare.animateButton, bare.prevKeyButton, bare.keyButton, bare.nextKeyButton})
        QTest::mouseClick(button, Qt::LeftButton); // empty callbacks: nothing runs, no crash
    EXPECT_EQ(bare.keyButton->text(), kHollowDiamond);

    FxPropertyKeyBar bar;
    QStringList calls;
    bar.onAnimateClicked = [&] { calls << QStringLiteral("animate"); };
    bar.onKeyClicked = [&] { calls << QStringLiteral("key"); };
    bar.onPrevClicked = [&] { calls << QStringLiteral("prev"); };
    bar.onNextClicked = [&] { calls << QStringLiteral("next"); };
    bar.refreshState(true, false, true, true);
    QTest::mouseClick(bar.keyButton, Qt::LeftButton);
    QTest::mouseClick(bar.prevKeyButton, Qt::LeftButton);
    QTest::mouseClick(bar.nextKeyButton, Qt::LeftButton);
    QTest::mouseClick(bar.animateButton, Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("key"), QStringLiteral("prev"),
                                  QStringLiteral("next"), QStringLiteral("animate")}));
}

TEST(FxPropertyKeyBar, StartsEmptyWithItsGlyphs)
{
    FxPropertyKeyBar bar;
    EXPECT_EQ(bar.prevKeyButton->text(), QString(QChar(0x25C0)));
    EXPECT_EQ(bar.nextKeyButton->text(), QString(QChar(0x25B6)));
    EXPECT_EQ(bar.keyButton->text(), kHollowDiamond);
    EXPECT_FALSE(bar.keyButton->isEnabled());
    EXPECT_TRUE(bar.animateButton->isCheckable());
    EXPECT_FALSE(bar.keyButton->isCheckable());
    EXPECT_EQ(bar.animateButton->size(), QSize(16, 16));
}

} // namespace
