#include "widgets/title_trailing_group_box.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

TEST(TitleTrailingGroupBox, PlacesTheWidgetAfterTheTitleOrAtTheRightEdge)
{
    TitleTrailingGroupBox box("Properties");
    box.resize(300, 120);
    // A plain widget has no size hint: its minimum size is its size.
    auto* button = new QWidget;
    button->setMinimumSize(20, 12);
    box.setTitleTrailingWidget(button);
    box.show();
    EXPECT_EQ(button->parentWidget(), &box);
    EXPECT_FALSE(button->isHidden());
    const int afterTitle = button->x();
    EXPECT_GE(afterTitle, QFontMetrics(box.font()).horizontalAdvance("Properties"));
    EXPECT_LT(afterTitle, 300 - 20 - 8);
    // 4 pixels right of the title label, as the style places the label.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = QStringLiteral("Properties");
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    EXPECT_EQ(afterTitle, label.right() + 4);
    // A widget lower than the title line sits centred on it.
    EXPECT_EQ(button->y(), std::max(0, (label.top() + label.bottom()) / 2 - 12 / 2));

    box.setTitleTrailingPlacement(TitleTrailingGroupBox::RightEdge);
    EXPECT_EQ(button->x(), 300 - 20 - 8);

    // Narrower than the widget and its margin: at the left edge.
    box.setMinimumSize(0, 0);
    box.resize(25, 120);
    EXPECT_EQ(button->x(), 0);
}

TEST(TitleTrailingGroupBox, NewTitleWaitsForTheNextResize)
{
    TitleTrailingGroupBox box("Library");
    box.resize(400, 120);
    auto* button = new QWidget;
    button->setMinimumSize(16, 10);
    box.setTitleTrailingWidget(button);
    box.show();
    const int before = button->x();
    box.setBaseTitle("A much longer library title");
    EXPECT_EQ(box.title(), "A much longer library title");
    EXPECT_EQ(button->x(), before);
    box.resize(401, 120);
    EXPECT_GT(button->x(), before);
}

TEST(TitleTrailingGroupBox, TallWidgetsSitAtTheTop)
{
    TitleTrailingGroupBox box("Group");
    box.resize(300, 200);
    auto* tall = new QWidget;
    tall->setMinimumSize(30, 80);
    box.setTitleTrailingWidget(tall);
    EXPECT_EQ(tall->y(), 0);

    // The widget that was there before stays a child, untouched.
    auto* next = new QWidget;
    box.setTitleTrailingWidget(next);
    EXPECT_EQ(tall->parentWidget(), &box);
    EXPECT_EQ(box.titleTrailingWidget(), next);
}
