/*
 * Renders a tab bar into an image and checks single pixels for where its icons are drawn. Icons
 * are solid colours, so a pixel tells which tab's icon covers it. Tab rectangles are read after
 * the helper has resized the bar, since resizing can move them.
 */
#include "widgets/iconic_tab_bar.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

QIcon solidIcon(const QColor& colour)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QImage paintedBar(IconicTabBar& bar)
{
    bar.resize(bar.sizeHint().expandedTo(QSize(240, 30)));
    QImage image(bar.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without this, unpainted spots could match an
    // icon colour by chance.
    image.fill(Qt::transparent);
    bar.render(&image);
    return image;
}

TEST(IconicTabBar, DrawsEachIconCentredInItsTabAndNoText)
{
    IconicTabBar bar;
    bar.setIconSize(QSize(18, 18));
    bar.setExpanding(true);
    bar.addTab(solidIcon(Qt::red), QStringLiteral("Red"));
    bar.addTab(solidIcon(Qt::blue), QString());
    const QImage image = paintedBar(bar);

    for (int tab = 0; tab < 2; ++tab) {
        const QColor colour = tab == 0 ? QColor(Qt::red) : QColor(Qt::blue);
        // The icon's square is centred on the tab, one pixel up.
        const QPoint centre = bar.tabRect(tab).center() - QPoint(0, 1);
        EXPECT_EQ(image.pixelColor(centre), colour) << tab;
        // QRect::center() rounds down, so an 18 px square reaches from 8 before the centre to 9
        // after it: these are its outermost corners, and 12 lies outside on both sides.
        EXPECT_EQ(image.pixelColor(centre + QPoint(-8, -8)), colour) << tab;
        EXPECT_EQ(image.pixelColor(centre + QPoint(9, 9)), colour) << tab;
        EXPECT_NE(image.pixelColor(centre + QPoint(-12, 0)), colour) << tab;
        EXPECT_NE(image.pixelColor(centre + QPoint(12, 0)), colour) << tab;
    }
}

TEST(IconicTabBar, HiddenTabsAreNotDrawnAndADisabledBarDrawsDisabledIcons)
{
    IconicTabBar bar;
    bar.setIconSize(QSize(18, 18));
    bar.addTab(solidIcon(Qt::red), QString());
    bar.addTab(solidIcon(Qt::green), QString());
    bar.addTab(solidIcon(Qt::blue), QString());
    bar.setTabVisible(1, false);
    const QImage shown = paintedBar(bar);
    int green = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            green += shown.pixelColor(x, y) == QColor(Qt::green) ? 1 : 0;
    EXPECT_EQ(green, 0);

    bar.setEnabled(false);
    const QImage disabled = paintedBar(bar);
    // QIcon derives a greyed pixmap for the disabled state when given none, so this spot is no
    // longer pure red.
    EXPECT_NE(disabled.pixelColor(bar.tabRect(0).center() - QPoint(0, 1)), QColor(Qt::red));
}

} // namespace
