#include "app/title_bar_widgets.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

// The pill as shown: inside its left cap, clear of the centred text.
QColor pillFillOf(QWidget& pill)
{
    return pill.grab().toImage().pixelColor(6, pill.height() / 2);
}

int whitePixelsOf(QWidget& pill)
{
    const QImage image = pill.grab().toImage();
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    return white;
}

// The pill is as wide as its text plus 14 on either side and 22 high, and is filled purple,
// lighter under the mouse and darker while pressed; its text is white.
TEST(TitleBarPill, ItsSizeFollowsTheTextAndItsFillTheMouse)
{
    TitleBarPillButton pill(QStringLiteral("Export"));
    pill.setAttribute(Qt::WA_Hover, true);
    const int advance = QFontMetrics(pill.font()).horizontalAdvance(QStringLiteral("Export"));
    EXPECT_EQ(pill.sizeHint(), QSize(advance + 28, 22));
    EXPECT_EQ(pill.minimumSizeHint(), pill.sizeHint());
    pill.setText(QStringLiteral("Export Animation"));
    EXPECT_EQ(pill.sizeHint().width(),
              QFontMetrics(pill.font()).horizontalAdvance(QStringLiteral("Export Animation")) + 28);
    pill.setText(QStringLiteral("Export"));

    pill.resize(pill.sizeHint());
    pill.move(40, 40);
    pill.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pill));
    QTest::mouseMove(&pill, QPoint(pill.width() - 4, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pill.underMouse(); }, 1000));
    EXPECT_EQ(pillFillOf(pill), QColor(143, 65, 211));
    EXPECT_GT(whitePixelsOf(pill), 0);

    QTest::mousePress(&pill, Qt::LeftButton, {}, QPoint(pill.width() - 4, 2));
    EXPECT_EQ(pillFillOf(pill), QColor(106, 36, 168));
    QTest::mouseRelease(&pill, Qt::LeftButton, {}, QPoint(pill.width() - 4, 2));
    EXPECT_EQ(pillFillOf(pill), QColor(143, 65, 211));

    // Leaving it: the mouse goes to another window.
    QWidget elsewhere;
    elsewhere.setGeometry(300, 300, 80, 80);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    QTest::mouseMove(&elsewhere, QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pill.underMouse(); }, 1000));
    EXPECT_EQ(pillFillOf(pill), QColor(123, 44, 191));
    EXPECT_GT(whitePixelsOf(pill), 0);
}

} // namespace
