// The tool options bar in the shown window: where it sits, what shows with no tool options, and
// the icons it asks for.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

TEST(MainWindowTopBar, TheBarSitsAboveTheCanvasWithItsMenus)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    QWidget* canvas = window.viewerWidget();
    const QRect barRect(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    const QRect canvasRect(canvas->mapTo(&window, QPoint(0, 0)), canvas->size());
    EXPECT_LE(barRect.bottom(), canvasRect.top());
    EXPECT_EQ(bar->height(), 30);

    // The menu bar is in the window, not in a desktop-wide menu bar.
    QMenuBar* menus = bar->menuBar();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->isVisible());
    EXPECT_FALSE(menus->isNativeMenuBar());
    EXPECT_LE(menus->mapTo(&window, QPoint(0, menus->height())).y(), canvasRect.top());

    // Hiding every option leaves the shortcuts button as the bar's only tab stop.
    bar->hideToolOptions();
    bar->setMoveModeToggleState(false, false, false, false);
    bar->setAttachFigureButtonState(false, false, false, true);
    bar->setJoinFiguresButtonState(false, false, true);
    bar->setSplitFigureButtonState(false, true);
    bar->setTempRootButtonState(false, false, true);
    bar->setChangeRootButtonState(false, true);
    EXPECT_EQ(bar->focusWidgetsInTabOrder(), QList<QWidget*>{bar->shortcutsButton});
    EXPECT_TRUE(bar->shortcutsButton->isVisible());
    const QImage grab = window.grab().toImage();
    EXPECT_FALSE(grab.isNull());
}

// Every icon the bar's buttons carry loads from the resources.
TEST(MainWindowTopBar, EveryIconOfTheBarLoads)
{
    MainWindow window;
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    const QList<QAbstractButton*> withIcons = {
        bar->drawSnapButton,     bar->staticButton,      bar->pressureButton,
        bar->drawBehindButton,   bar->fillToggleButton,  bar->attachFigureButton,
        bar->joinFiguresButton,  bar->splitFigureButton, bar->tempRootButton,
        bar->changeRootButton,   bar->makeSharpButton,   bar->makeSmoothButton,
        bar->breakHandlesButton, bar->colorButton,       bar->fillButton};
    for (QAbstractButton* button : withIcons) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_FALSE(button->icon().pixmap(QSize(16, 16)).isNull());
    }
}

} // namespace
