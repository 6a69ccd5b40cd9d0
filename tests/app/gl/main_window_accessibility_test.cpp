/*
 * Checks what a screen reader and a keyboard user get from the main window: accessible names,
 * focus policies, labels tied to their fields, and the Tab order. The tests that add widgets of
 * their own call setupAccessibility() once those are in place, so that its pass over the window
 * finds them. The others check what constructing the window has already set up. The Tab order is
 * read from Qt's focus chain first and then tried with real key presses.
 */
#include "app/command_table_checks.h"
#include "app/main_window.h"
#include "director/core/commands.h"
#include "panels/properties.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "timeline/controls.h"
#include "timeline/timeline.h"
#include "viewer/viewer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TEST(MainWindowAccessibility, PanelsAreNamedAndTakeFocusAsTheyShould)
{
    MainWindow window;
    const struct
    {
        QWidget* panel;
        const char* name;
        // NoFocus applies to the bar itself; the buttons inside it keep their own policies and can
        // still be reached. StrongFocus takes focus by Tab and by click.
        Qt::FocusPolicy focus;
    } panels[] = {
        {window.topBarWidget(), "Top toolbar", Qt::NoFocus},
        {window.toolBarWidget(), "Tools toolbar", Qt::NoFocus},
        {window.timelineWidget(), "Timeline panel", Qt::NoFocus},
        {window.propertiesPanel(), "Properties panel", Qt::StrongFocus},
    };
    for (const auto& p : panels) {
        ASSERT_NE(p.panel, nullptr) << p.name;
        EXPECT_EQ(p.panel->accessibleName(), QString::fromLatin1(p.name));
        EXPECT_EQ(p.panel->focusPolicy(), p.focus) << p.name;
    }
    EXPECT_EQ(window.viewerWidget()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(window.accessibleName(), QStringLiteral("Vellumkin main window"));
}

TEST(MainWindowAccessibility, ButtonsAndFieldsTakeNamesFromWhatTheyShow)
{
    MainWindow window;
    auto* host = new QWidget(window.propertiesPanel());
    auto* layout = new QVBoxLayout(host);
    auto* help = new QToolButton(host);
    // The button gets no name here, so the one expected below has to come from the action.
    help->setDefaultAction(Commands::instance().getActionById(QStringLiteral("shortcuts")));
    auto* combo = new QComboBox(host);
    combo->setToolTip(QStringLiteral("Blend mode"));
    auto* named = new QComboBox(host);
    // A name set before the pass wins over the tool tip "Other".
    named->setAccessibleName(QStringLiteral("Kept"));
    named->setToolTip(QStringLiteral("Other"));
    layout->addWidget(help);
    layout->addWidget(combo);
    layout->addWidget(named);
    window.setupAccessibility();

    EXPECT_EQ(help->accessibleName(), QStringLiteral("Keyboard shortcuts"));
    EXPECT_EQ(combo->accessibleName(), QStringLiteral("Blend mode"));
    // The tool tip already serves as the name, so it is not given again as the description.
    EXPECT_TRUE(combo->accessibleDescription().isEmpty());
    EXPECT_EQ(named->accessibleName(), QStringLiteral("Kept"));
}

// A label with nothing to say (a lone colon before a field) leaves the field to the real label.
TEST(MainWindowAccessibility, ALabelThatNamesNothingTakesNoField)
{
    MainWindow window;
    Properties* properties = window.propertiesPanel();
    ASSERT_TRUE(properties && properties->layout());
    auto* host = new QWidget(properties);
    auto* grid = new QGridLayout(host);
    auto* colon = new QLabel(QStringLiteral(":"), host);
    // Stands between the colon and the field, in the column next to the spin box.
    auto* sizeLabel = new QLabel(QStringLiteral("Size:"), host);
    auto* size = new QSpinBox(host);
    size->setToolTip(QStringLiteral("Size"));
    grid->addWidget(colon, 0, 0);
    grid->addWidget(sizeLabel, 0, 1);
    grid->addWidget(size, 0, 2);
    properties->layout()->addWidget(host);
    window.setupAccessibility();

    EXPECT_EQ(colon->buddy(), nullptr);
    EXPECT_EQ(sizeLabel->buddy(), size);
    EXPECT_EQ(size->accessibleName(), QStringLiteral("Size"));
    EXPECT_TRUE(size->accessibleDescription().isEmpty()) << "read twice: \"Size, Size\"";
}

TEST(MainWindowAccessibility, PanelsFormOneTabChain)
{
    MainWindow window;
    QWidget* properties = window.propertiesPanel();
    QWidget* moveButton = window.toolBarWidget()->moveButton;
    ASSERT_NE(moveButton, nullptr);
    // Properties hands the focus back to the tool bar from its last control, and the canvas
    // follows the tool options.
    ASSERT_NE(moveButton->previousInFocusChain(), nullptr);
    // The focus chain is a ring, so the widget before the first tool button is where a round of
    // Tab ends.
    EXPECT_TRUE(properties->isAncestorOf(moveButton->previousInFocusChain()));
    QWidget* viewer = window.viewerWidget();
    // A widget alone in its chain is its own predecessor.
    EXPECT_NE(viewer->previousInFocusChain(), viewer);

    // Tab from the canvas goes on to the playback controls, Shift+Tab back to the tool options.
    ASSERT_TRUE(cmdtest::showActive(window));
    auto* controls = window.findChild<Controls*>();
    ASSERT_NE(controls, nullptr);
    // hasFocus() is true only in the active window, which is why the window is shown and activated
    // first.
    viewer->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(viewer->hasFocus());
    QTest::keyClick(viewer, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(controls->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->metaObject()->className();
    // The Tab above moved the focus into the playback controls. Qt steps from the widget that
    // holds the focus, so the way back has to start at the canvas again.
    viewer->setFocus(Qt::OtherFocusReason);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
    QTest::keyClick(viewer, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(window.topBarWidget()->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->metaObject()->className();
}
