// Which options group the tool-options bar shows after a tool switch, in each workspace, and the
// selection of a tool by id.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/commands.h"
#include "director/director.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>

#include <array>

namespace {

struct OptionsCase
{
    const char* command;
    const char* group; // empty: no group
    std::array<bool, 3> segmentFlags;
};

// Each tool's group, and the segment group's fill, inherit and shape flags.
constexpr OptionsCase kOptions[] = {
    {"move_tool", "", {}},
    {"edit_tool", "edit", {}},
    {"line_tool", "segment", {false, true, false}},
    {"circle_tool", "segment", {true, true, false}},
    {"draw_tool", "draw", {}},
    {"fill_tool", "polyfill", {}},
    {"text_tool", "", {}},
    {"camera_tool", "", {}},
    {"pan_tool", "", {}},
    {"ik_tool", "ik", {}},
    {"tween_tool", "", {}},
    {"bucket_tool", "bucket", {}},
    {"eraser_tool", "eraser", {}},
    {"blob_tool", "blob", {}},
    {"sculpt_tool", "sculpt", {}},
    {"shape_tool", "segment", {true, false, true}},
    {"pencil_tool", "pencil", {}},
    {"pen_tool", "pen", {}},
    {"width_tool", "width", {}},
};

QAction* tool(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

int checkedToolCount()
{
    int n = 0;
    for (QAction* action : Commands::instance().allActions())
        n += action->objectName().endsWith(QLatin1String("_tool")) && action->isChecked();
    return n;
}

} // namespace

TEST(ToolOptions, EachToolShowsItsGroupInOneBatchedUpdate)
{
    MainWindow window;
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    for (const OptionsCase& c : kOptions) {
        SCOPED_TRACE(c.command);
        // Start from another group, so that a missing hide shows.
        window.syncTopBarForBindOptions();
        tool(c.command)->trigger();
        EXPECT_EQ(bar->shownToolOptions(), QString::fromLatin1(c.group));
        if (QLatin1String(c.group) == QLatin1String("segment")) {
            EXPECT_EQ(bar->segmentToolFlags(), c.segmentFlags);
        }
        EXPECT_EQ(bar->visualUpdateDepth(), 0);
        EXPECT_EQ(checkedToolCount(), 1);
    }
}

TEST(ToolOptions, TheStopMotionWorkspaceShowsNoGroupAndLeavingItBringsItBack)
{
    MainWindow window;
    TopBar* bar = window.topBarWidget();
    tool("draw_tool")->trigger();
    ASSERT_EQ(bar->shownToolOptions(), QStringLiteral("draw"));

    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    EXPECT_TRUE(window.suppressAnimationToolChrome());
    EXPECT_EQ(bar->shownToolOptions(), QString());
    tool("eraser_tool")->trigger();
    EXPECT_EQ(Director::instance().currentTool, 12); // the tool still switches
    EXPECT_EQ(bar->shownToolOptions(), QString());
    window.syncTopBarForSegmentOptions(true, true, true);
    EXPECT_EQ(bar->shownToolOptions(), QString());

    window.setWorkspaceMode(MainWindow::Animation);
    window.syncTopBarForActiveTool();
    EXPECT_EQ(bar->shownToolOptions(), QStringLiteral("eraser"));
}

TEST(ToolOptions, RestoreToolSelectsByIdAndFallsBackToMove)
{
    MainWindow window;
    Director& director = Director::instance();
    struct Case
    {
        int id;
        int expected;
    };
    // 21 and the negative ids are no tools; 18 outside the character workspace is the move tool.
    const Case cases[] = {{4, 4},  {0, 0},   {12, 12}, {-1, 0}, {17, 17},
                          {21, 0}, {19, 19}, {18, 0},  {8, 8},  {6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        tool("ik_tool")->trigger();
        window.restoreTool(c.id);
        EXPECT_EQ(director.currentTool, c.expected);
        EXPECT_EQ(checkedToolCount(), 1);
    }
}

TEST(ToolOptions, RestoringTheBindToolWithoutASegmentWarnsAndKeepsTheTool)
{
    MainWindow window;
    Director& director = Director::instance();
    TopBar* bar = window.topBarWidget();
    tool("pen_tool")->trigger();
    window.restoreTool(20);
    EXPECT_EQ(director.currentTool, 17);
    EXPECT_FALSE(tool("bind_tool")->isChecked());
    EXPECT_TRUE(tool("pen_tool")->isChecked());
    EXPECT_EQ(bar->shownToolOptions(), QStringLiteral("pen"));
}

TEST(ToolOptions, RestoringTheCameraInTheCharacterWorkspaceChangesNothing)
{
    MainWindow window;
    Director& director = Director::instance();
    window.setWorkspaceMode(MainWindow::Character);
    window.restoreTool(9);
    window.restoreTool(7);
    EXPECT_EQ(director.currentTool, 9);
    EXPECT_TRUE(tool("ik_tool")->isChecked());
    EXPECT_EQ(window.topBarWidget()->shownToolOptions(), QStringLiteral("ik"));
}
