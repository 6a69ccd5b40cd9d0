#pragma once

#include <QTabBar>

// A tab bar whose tabs show only an icon, centred in the tab: the style draws the tab's shape
// and selection state, the bar draws the icon on top. Sizes, mouse handling and the current
// tab are those of QTabBar.
class IconicTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit IconicTabBar(QWidget* parent = nullptr);
    ~IconicTabBar() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
