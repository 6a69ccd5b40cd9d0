// The tool bar: its buttons, their order and the shape variants' menu.
#include "panels/toolbar.h"

#include "director/core/commands.h"

#include "common/test_support.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The expected bar order from first to last, which also sets the expected number of buttons. Shape
// variants such as "shape_heart" are absent because they belong in the shape button's menu.
const char* const kToolbarCommandIds[] = {
    "move_tool",   "ik_tool",     "handles_tool", "bind_tool",   "tween_tool",  "edit_tool",
    "draw_tool",   "pen_tool",    "blob_tool",    "shape_tool",  "bucket_tool", "eraser_tool",
    "sculpt_tool", "width_tool",  "line_tool",    "circle_tool", "pencil_tool", "fill_tool",
    "text_tool",   "camera_tool", "pan_tool",     "undo",        "redo",        "hide_panels"};

// Commands is one registry shared by the whole process, so it is reset before and after each test;
// otherwise actions from one test would turn up as buttons in the next.
class ToolbarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Commands::instance().reset();
        owner = std::make_unique<QObject>();
    }
    void TearDown() override
    {
        // Deletes the actions addCommand made, since they are children of this object.
        owner.reset();
        Commands::instance().reset();
    }

    // The id serves as text, object name and registry key. Register commands before building a
    // Toolbar: a bar built when one tool is registered holds one button, as the tab order test
    // shows.
    QAction* addCommand(const char* id)
    {
        auto* action = new QAction(QString::fromLatin1(id), owner.get());
        action->setObjectName(QString::fromLatin1(id));
        Commands::instance().addAction(action, id, ShortcutCategory::Editing);
        return action;
    }

    std::unique_ptr<QObject> owner;
};

TEST_F(ToolbarTest, ShowsOneButtonPerCommandInBarOrder)
{
    // The ids are walked backwards and each action is put at the front, so actions[i] still
    // belongs to kToolbarCommandIds[i] although "hide_panels" was registered first.
    std::vector<QAction*> actions;
    // Registered in another order: the bar keeps its own.
    for (auto it = std::rbegin(kToolbarCommandIds); it != std::rend(kToolbarCommandIds); ++it)
        actions.insert(actions.begin(), addCommand(*it));
    Toolbar bar;
    ASSERT_EQ(bar.tabOrderWidgets.size(), qsizetype(std::size(kToolbarCommandIds)));
    for (std::size_t i = 0; i < std::size(kToolbarCommandIds); ++i) {
        auto* button = qobject_cast<QToolButton*>(bar.tabOrderWidgets[qsizetype(i)]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction(), actions[i]) << kToolbarCommandIds[i];
        EXPECT_EQ(button->size(), QSize(24, 24));
        // TabFocus lets the keyboard reach the button while a mouse click leaves the focus where
        // it was.
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    }
    EXPECT_EQ(bar.objectName(), "ToolBar");
    EXPECT_EQ(bar.moveButton->defaultAction(), actions[0]);
    EXPECT_EQ(bar.hidePanelsButton->defaultAction(), actions.back());
    // The bar shows the registered actions themselves, no second action per tool.
    EXPECT_EQ(Commands::instance().allActions().size(), qsizetype(std::size(kToolbarCommandIds)));
}

TEST_F(ToolbarTest, ShapeButtonHoldsTheKnownVariantsInOrder)
{
    // The variants are registered as heart, ellipse, star but expected as ellipse, star, heart, so
    // the menu order must come from the bar and not from registration.
    addCommand("shape_tool");
    QAction* heart = addCommand("shape_heart");
    QAction* ellipse = addCommand("shape_ellipse");
    QAction* star = addCommand("shape_star");
    Toolbar bar;
    ASSERT_NE(bar.shapeButton, nullptr);
    EXPECT_EQ(bar.shapeButton->objectName(), "ShapeToolButton");
    // With DelayedPopup a plain click triggers the tool itself, and holding the button down opens
    // the menu.
    EXPECT_EQ(bar.shapeButton->popupMode(), QToolButton::DelayedPopup);
    ASSERT_NE(bar.shapeButton->menu(), nullptr);
    // Rectangle and diamond are not registered and are left out.
    EXPECT_EQ(bar.shapeButton->menu()->actions(), (QList<QAction*>{ellipse, star, heart}));
}

TEST_F(ToolbarTest, ClipHandlesStartHiddenAndDisabledAndCameraToggles)
{
    QAction* handles = addCommand("handles_tool");
    QAction* camera = addCommand("camera_tool");
    Toolbar bar;
    // A new QAction is enabled and visible, so building the bar must have switched the handles
    // action off.
    EXPECT_FALSE(bar.clipHandlesBarAction->isVisible());
    EXPECT_FALSE(handles->isEnabled());
    EXPECT_FALSE(handles->isVisible());
    bar.setClipHandlesToolEnabled(true);
    EXPECT_TRUE(handles->isEnabled());
    EXPECT_TRUE(bar.clipHandlesBarAction->isVisible());

    EXPECT_TRUE(camera->isEnabled());
    bar.setCameraEnabled(false);
    EXPECT_FALSE(camera->isEnabled());
    EXPECT_FALSE(bar.cameraButton->isEnabled());
    EXPECT_FALSE(bar.cameraBarAction->isVisible());
}

TEST_F(ToolbarTest, TabOrderFollowsTheListAndNeedsTwoWidgets)
{
    addCommand("move_tool");
    Toolbar single;
    ASSERT_EQ(single.tabOrderWidgets.size(), 1);
    single.applyTabOrder(); // nothing to chain

    addCommand("ik_tool");
    Toolbar bar;
    ASSERT_EQ(bar.tabOrderWidgets.size(), 2);
    QWidget* ik = bar.tabOrderWidgets[1];
    auto* other = new QToolButton(&bar);
    other->setFocusPolicy(Qt::TabFocus);
    // The added button was created last but is listed second, so the focus chain can match only if
    // applyTabOrder goes by the list.
    bar.tabOrderWidgets = {bar.moveButton, other, ik};
    bar.applyTabOrder();
    // Steps over widgets that take no focus. The focus chain is a ring, so the search also stops
    // on coming back to its start, in which case it returns the widget it was given.
    auto nextFocusable = [](QWidget* w) {
        QWidget* next = w->nextInFocusChain();
        while (next && next != w && next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        return next;
    };
    EXPECT_EQ(nextFocusable(bar.moveButton), other);
    EXPECT_EQ(nextFocusable(other), ik);
}

} // namespace
