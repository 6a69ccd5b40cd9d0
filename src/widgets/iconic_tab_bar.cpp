/*
 * Paints the visible tabs in two steps, the style's empty tab first and the icon over it.
 */
#include "widgets/iconic_tab_bar.h"

#include <QIcon>
#include <QStyleOptionTab>
#include <QStylePainter>

IconicTabBar::IconicTabBar(QWidget* parent) : QTabBar(parent)
{}

IconicTabBar::~IconicTabBar() = default;

void IconicTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QSize icon = iconSize();
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        // The icon is kept aside before the option is stripped; left in, the style would draw it
        // and the text itself.
        const QIcon tabIcon = option.icon;
        option.icon = QIcon();
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTab, option);
        if (tabIcon.isNull())
            continue;
        QRect target(QPoint(0, 0), icon);
        // The icon sits one pixel above the tab's exact centre.
        target.moveCenter(option.rect.center() - QPoint(0, 1));
        tabIcon.paint(&painter, target, Qt::AlignCenter,
                      isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    }
}
