#include "app/main_window.h"
#include "director/core/commands.h"
#include "panels/properties.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "timeline/timeline.h"
#include "viewer/viewer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QVBoxLayout>

TEST(MainWindowAccessibility, PanelsAreNamedAndTakeFocusAsTheyShould)
{
    MainWindow window;
    const struct
    {
        QWidget* panel;
        const char* name;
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
    help->setDefaultAction(Commands::instance().getActionById(QStringLiteral("shortcuts")));
    auto* combo = new QComboBox(host);
    combo->setToolTip(QStringLiteral("Blend mode"));
    auto* named = new QComboBox(host);
    named->setAccessibleName(QStringLiteral("Kept"));
    named->setToolTip(QStringLiteral("Other"));
    layout->addWidget(help);
    layout->addWidget(combo);
    layout->addWidget(named);
    window.setupAccessibility();

    EXPECT_EQ(help->accessibleName(), QStringLiteral("Keyboard shortcuts"));
    EXPECT_EQ(combo->accessibleName(), QStringLiteral("Blend mode"));
    EXPECT_TRUE(combo->accessibleDescription().isEmpty());
    EXPECT_EQ(named->accessibleName(), QStringLiteral("Kept"));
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
    EXPECT_TRUE(properties->isAncestorOf(moveButton->previousInFocusChain()));
    QWidget* viewer = window.viewerWidget();
    EXPECT_NE(viewer->previousInFocusChain(), viewer);
}
