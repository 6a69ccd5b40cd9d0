// The tool options bar in the shown window: where it sits, what shows with no tool options, and
// the icons it asks for.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "director/core/director.h"
#include "panels/color_picker_popup.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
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

// Presses Tab where the focus is and says where it went.
QWidget* pressTab()
{
    QWidget* from = QApplication::focusWidget();
    if (!from)
        return nullptr;
    QTest::keyClick(from, Qt::Key_Tab);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

// The window's tab chain runs from the tools into the bar at its first stop, through the bar's
// visible controls in the bar's order, and from its last stop on to the canvas; it still does
// after a tool shows a different set of options.
TEST(MainWindowTopBar, TabRunsFromTheToolsThroughTheBarToTheCanvas)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    QWidget* move = window.toolBarWidget()->moveButton;
    ASSERT_NE(move, nullptr);
    QWidget* canvas = window.viewerWidget();

    // From the tools, Tab reaches the bar's first stop, then takes the bar's stops in order with
    // nothing between them, and leaves the last one for the canvas.
    const auto walkFromTools = [&](const QList<QWidget*>& expected) {
        move->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), move);
        QWidget* reached = move;
        for (int presses = 0; presses < 80 && reached != expected.first(); ++presses)
            reached = pressTab();
        ASSERT_EQ(reached, expected.first());
        for (QWidget* stop : expected.mid(1)) {
            SCOPED_TRACE(stop->accessibleName().toStdString());
            EXPECT_EQ(pressTab(), stop);
        }
        QWidget* after = pressTab();
        EXPECT_TRUE(after == canvas || (after && canvas->isAncestorOf(after)));
    };

    // With no tool options only the shortcuts button is a stop.
    bar->beginVisualUpdate();
    bar->hideToolOptions();
    bar->endVisualUpdate();
    QApplication::processEvents();
    walkFromTools({bar->shortcutsButton});

    // A tool shows options, some disabled: Tab skips the disabled ones.
    bar->beginVisualUpdate();
    for (QWidget* control :
         QList<QWidget*>{bar->colorButton, bar->moveModeToggle, bar->attachFigureButton,
                         bar->splitFigureButton, bar->tempRootButton})
        control->show();
    bar->splitFigureButton->setEnabled(false);
    bar->tempRootButton->setEnabled(true);
    bar->commitVisualUpdate();
    bar->endVisualUpdate();
    QApplication::processEvents();
    EXPECT_EQ(bar->firstFocusWidget(), bar->colorButton);
    EXPECT_EQ(bar->lastFocusWidget(), bar->shortcutsButton);
    walkFromTools({bar->colorButton, bar->moveModeToggle, bar->attachFigureButton,
                   bar->tempRootButton, bar->shortcutsButton});
}

// A fill picked in the bar drops the tool's palette link; the fill swatch must then show the picked
// paint without the badge, not the linked paint it showed while the link still held.
TEST(MainWindowTopBar, APickedFillReplacesTheLinkedFillInTheSwatch)
{
    constexpr int kDrawTool = 4;
    constexpr std::size_t kFillLinkOfDrawTool = 7 + DrawGroup;
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    Director& d = Director::instance();
    d.profile(DrawGroup).brush.filled = true;
    d.profile(DrawGroup).brush.fillGradient = GradientData::solid(QColor(200, 0, 0));
    d.profile(DrawGroup).brush.fillPaintMode = FillPaintSolid;
    d.toolColorLinks[kFillLinkOfDrawTool] = ColorLink{true, QStringLiteral("swatch")};
    QAction* drawTool = cmdtest::command("draw_tool");
    ASSERT_NE(drawTool, nullptr);
    drawTool->trigger();
    ASSERT_EQ(d.currentTool, kDrawTool);
    ASSERT_EQ(bar->fillSwatchShown(), GradientData::solid(QColor(200, 0, 0)));

    ASSERT_TRUE(bar->fillButton->isVisible());
    QTest::mouseClick(bar->fillButton, Qt::LeftButton);
    ColorPickerPopup* popup = bar->fillPopup();
    ASSERT_NE(popup, nullptr);
    FillPaintData picked;
    picked.gradient = GradientData::solid(QColor(0, 0, 180));
    picked.mode = FillPaintSolid;
    emit popup->fillPaintChanged(picked, false);

    EXPECT_FALSE(d.toolFillColorLink(DrawGroup).linked);
    EXPECT_EQ(d.profile(DrawGroup).brush.fillGradient.primaryColor(), QColor(0, 0, 180));
    EXPECT_EQ(bar->fillSwatchShown(), GradientData::solid(QColor(0, 0, 180)));
    popup->dismiss();
}

} // namespace
