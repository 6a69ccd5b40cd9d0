/*
 * Keeps an extra widget aligned with the title line of a group box by asking the style where the
 * title label lies. The position is worked out again on every resize and show, and when the widget
 * or its placement is set. Measuring and painting both put m_baseTitle into the style option, so
 * the label drawn is the one measured.
 */
#include "widgets/title_trailing_group_box.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

TitleTrailingGroupBox::TitleTrailingGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), m_baseTitle(title)
{}

void TitleTrailingGroupBox::setBaseTitle(const QString& title)
{
    m_baseTitle = title;
    setTitle(title);
    update();
}

void TitleTrailingGroupBox::setTitleTrailingWidget(QWidget* widget)
{
    if (widget != m_trailing) {
        m_trailing = widget;
        if (widget) {
            // setParent hides the widget, so it has to be shown again afterwards.
            widget->setParent(this);
            widget->show();
        }
    }
    updateTitleTrailingGeometry();
}

void TitleTrailingGroupBox::setTitleTrailingPlacement(TitleTrailingPlacement placement)
{
    if (placement == m_placement)
        return;
    m_placement = placement;
    updateTitleTrailingGeometry();
}

void TitleTrailingGroupBox::updateTitleTrailingGeometry()
{
    if (!m_trailing)
        return;
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.text = m_baseTitle;
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);

    const int w = std::max(m_trailing->sizeHint().width(), m_trailing->minimumWidth());
    const int h = std::max(m_trailing->sizeHint().height(), m_trailing->minimumHeight());
    // Centres the widget on the label but never above the box: a label from 0 to 15 has its middle
    // at 7, and a height of 20 would give -3, which becomes 0.
    const int y = std::max(0, (label.top() + label.bottom()) / 2 - h / 2);
    int x = 0;
    if (m_placement == AfterTitle) {
        x = label.right() + 4;
    } else {
        x = width() - w - 8;
        // A box too narrow for the widget and its 8 px margin places it at the left edge.
        if (x < 1)
            x = 0;
    }
    m_trailing->setGeometry(x, y, w, h);
    m_trailing->raise();
}

void TitleTrailingGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.text = m_baseTitle;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

void TitleTrailingGroupBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    updateTitleTrailingGeometry();
}

void TitleTrailingGroupBox::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    updateTitleTrailingGeometry();
}
