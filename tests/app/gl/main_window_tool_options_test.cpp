// Which options group the tool-options bar shows after a tool switch, in each workspace, and the
// selection of a tool by id.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>

#include <array>

namespace {

// One tool and the exact row the bar must show for it. The row is compared as a whole list, so a
// missing name, an extra one or a wrong order fails the case.
struct OptionsCase
{
    // Also used as the trace label and as the file name of the saved picture, so it has to be
    // unique within the table.
    const char* command;
    QStringList visible; // the option row, in row order
};

// The figure workflow controls Director adds for the move and IK tools, and for the edit tool
// the split button alone.
const QStringList kMoveWorkflow = {"moveModeToggle",    "figureModeGap",     "attachFigureButton",
                                   "joinFiguresButton", "splitFigureButton", "rootButtonsGap",
                                   "tempRootButton",    "changeRootButton"};

// Each tool's row as the tool option table lists it.
std::vector<OptionsCase> optionsTable()
{
    // The run shared by the tools that draw segments. The line tool's row, for instance, is these
    // five names followed by its two inherit names, seven in all.
    const QStringList segment = {"thicknessLabel", "thicknessSlider", "colorGap", "colorLabel",
                                 "colorButton"};
    // Closes the row of each tool that appends it. The bucket tool spells its fill names out
    // instead, because its row has the gap, label and button but no fillToggleButton.
    const QStringList fill = {"fillToggleGap", "fillToggleButton", "fillColorLabel", "fillButton"};
    // An empty row is a real expectation: after switching to such a tool the bar must show no
    // option at all. Where rows are joined with +, the first braced list is written as a
    // QStringList, since a bare braced list cannot be an operand.
    return {
        {"move_tool", kMoveWorkflow},
        {"edit_tool",
         {"editSelectionModeToggle", "editSelectionGap", "makeSharpButton", "makeSmoothButton",
          "breakHandlesButton", "splitFigureButton"}},
        {"line_tool", segment + QStringList{"segmentInheritGap", "segmentInheritCheck"}},
        {"circle_tool", segment + QStringList{"segmentInheritGap", "segmentInheritCheck"} + fill},
        {"draw_tool",
         QStringList{"leadingGap", "drawTogetherButton", "thicknessLabel", "thicknessSlider",
                     "precisionLabel", "precisionSlider", "stabilizationLabel",
                     "stabilizationSlider", "colorGap", "colorLabel", "colorButton", "pressureGap",
                     "pressureButton", "drawBehindGap", "drawBehindButton", "drawSnapGap",
                     "drawSnapButton"} +
             fill},
        {"fill_tool",
         {"colorLabel", "colorButton", "polyfillButtonsGap", "removeLastPointButton",
          "finalizePolyfillButton", "cancelPolyfillButton"}},
        {"text_tool", {}},
        {"camera_tool", {}},
        {"pan_tool", {}},
        {"ik_tool", QStringList{"ikChainLengthGap", "ikChainLengthLabel", "ikChainLengthSlider"} +
                        kMoveWorkflow},
        {"tween_tool", {}},
        {"bucket_tool",
         {"leadingGap", "drawTogetherButton", "colorGap", "drawBehindButton", "bucketHoleGap",
          "bucketHoleCheck", "bucketHairlineGap", "bucketHairlineCheck", "bucketGapSizeGap",
          "bucketGapLabel", "bucketGapSlider", "fillToggleGap", "fillColorLabel", "fillButton"}},
        {"eraser_tool",
         {"thicknessLabel", "thicknessSlider", "precisionLabel", "precisionSlider", "eraserModeGap",
          "eraserModeCombo", "eraserStabilizationGap", "eraserStabilizationLabel",
          "eraserStabilizationSlider", "pressureGap", "pressureButton"}},
        {"blob_tool",
         {"leadingGap", "drawTogetherButton", "thicknessLabel", "thicknessSlider", "precisionLabel",
          "precisionSlider", "stabilizationLabel", "stabilizationSlider", "colorGap", "colorLabel",
          "colorButton", "pressureGap", "pressureButton", "drawBehindGap", "drawBehindButton"}},
        {"sculpt_tool",
         {"thicknessLabel", "thicknessSlider", "strokeSmoothingLabel", "strokeSmoothingSlider",
          "eraserModeGap", "sculptModeToggle"}},
        {"shape_tool",
         segment + QStringList{"shapeRelativeThicknessGap", "shapeRelativeThicknessCheck"} + fill},
        {"pencil_tool",
         QStringList{"thicknessLabel", "thicknessSlider", "precisionLabel", "precisionSlider",
                     "colorGap", "colorLabel", "colorButton", "staticGap", "staticButton",
                     "drawBehindGap", "drawBehindButton"} +
             fill},
        {"pen_tool", QStringList{"leadingGap", "drawTogetherButton", "thicknessLabel",
                                 "thicknessSlider", "colorGap", "colorLabel", "colorButton",
                                 "penAutoCurveGap", "penAutoCurveCheck", "penAutoCurveStrengthGap",
                                 "penAutoCurveStrengthLabel", "penAutoCurveStrengthSlider"} +
                         fill},
        {"width_tool",
         {"thicknessLabel", "thicknessSlider", "strokeSmoothingLabel", "strokeSmoothingSlider"}},
    };
}

// The bar as drawn, kept with the build (in "artefacts") for a person to look at.
void keepBarGrab(TopBar* bar, const char* command)
{
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/tool_options");
    // Saving a picture does not create folders, so the whole path is made first; mkpath also
    // succeeds when it already exists.
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + QString::fromLatin1(command) + ".png";
    // A picture that cannot be written fails the test but does not stop it, so the remaining tools
    // are still checked.
    EXPECT_TRUE(bar->grab().save(file)) << command;
}

// The action registered under an id. A fatal assertion cannot be used in a function that returns a
// value, so an unknown id is reported by name and the null pointer is still returned. Callers use
// the result unchecked: pass registered ids only.
QAction* tool(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

// Counts the checked actions whose object name ends in "_tool"; other checked commands are left
// out. Comparing the result with 1 catches both a previous tool that stayed checked (2) and a
// switch that checked nothing (0).
int checkedToolCount()
{
    int n = 0;
    for (QAction* action : Commands::instance().allActions())
        n += action->objectName().endsWith(QLatin1String("_tool")) && action->isChecked();
    return n;
}

} // namespace

TEST(ToolOptions, EachToolShowsItsRowInOneBatchedUpdate)
{
    MainWindow window;
    window.resize(1900, 900);
    window.show();
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    for (const OptionsCase& c : optionsTable()) {
        SCOPED_TRACE(c.command);
        // Start from another set, so that a control left over shows.
        window.syncTopBarForBindOptions();
        // Read after the bind options are set up, so that only the refreshes caused by the tool
        // switch are counted.
        const int refreshes = bar->layoutRefreshCount();
        tool(c.command)->trigger();
        EXPECT_EQ(bar->visibleToolOptionNames(), c.visible);
        // Zero means that each batch opened during the switch was closed again.
        EXPECT_EQ(bar->visualUpdateDepth(), 0);
        // However many controls change, the layout is refreshed once: a count of 5 before the
        // switch must be 6 after it. A refresh per control, or a second batch, would go past that.
        EXPECT_EQ(bar->layoutRefreshCount(), refreshes + 1);
        EXPECT_EQ(checkedToolCount(), 1);
        keepBarGrab(bar, c.command);
    }
}

TEST(ToolOptions, TheStopMotionWorkspaceShowsNoGroupAndLeavingItBringsItBack)
{
    MainWindow window;
    TopBar* bar = window.topBarWidget();
    tool("draw_tool")->trigger();
    ASSERT_TRUE(bar->visibleToolOptionNames().contains(QStringLiteral("drawTogetherButton")));

    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    EXPECT_TRUE(window.suppressAnimationToolChrome());
    EXPECT_EQ(bar->visibleToolOptionNames(), QStringList());
    tool("eraser_tool")->trigger();
    EXPECT_EQ(Director::instance().currentTool, 12); // the tool still switches
    EXPECT_EQ(bar->visibleToolOptionNames(), QStringList());
    // Asking for the segment options directly, without a tool switch, must be held back as well.
    window.syncTopBarForSegmentOptions(true, true, true);
    EXPECT_EQ(bar->visibleToolOptionNames(), QStringList());
    // The move tool gets its workflow controls from Director, another route by which options could
    // reach the bar.
    tool("move_tool")->trigger();
    EXPECT_EQ(bar->visibleToolOptionNames(), QStringList());
    // Chosen while the row is hidden, so that the row shown on return can be told from the draw
    // tool's, which was showing before.
    tool("eraser_tool")->trigger();

    // Back in the Animation workspace the active tool's row shows again by itself.
    window.setWorkspaceMode(MainWindow::Animation);
    // eraserModeCombo is in the eraser's row and not in the draw tool's, so finding it proves the
    // row was built for the current tool rather than brought back from before the switch.
    EXPECT_TRUE(bar->visibleToolOptionNames().contains(QStringLiteral("eraserModeCombo")));
}

TEST(ToolOptions, RestoreToolSelectsByIdAndFallsBackToMove)
{
    MainWindow window;
    Director& director = Director::instance();
    struct Case
    {
        int id;
        // Equal to id where the tool can be restored, and 0, the move tool, where it falls back.
        int expected;
    };
    // 21 and the negative ids are no tools; 18 outside the character workspace is the move tool.
    const Case cases[] = {{4, 4},  {0, 0},   {12, 12}, {-1, 0}, {17, 17},
                          {21, 0}, {19, 19}, {18, 0},  {8, 8},  {6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts from the IK tool, id 9, which is no case's expected result. A
        // restoreTool that ignored -1 would leave 9 and fail, instead of passing because the move
        // tool was already active.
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
    // Still the pen tool's id. A refused bind tool does not fall back to 0 as the unknown id 21
    // does.
    EXPECT_EQ(director.currentTool, 17);
    // The check marks and the option row must agree with the tool that was kept, not with the one
    // that was asked for.
    EXPECT_FALSE(tool("bind_tool")->isChecked());
    EXPECT_TRUE(tool("pen_tool")->isChecked());
    EXPECT_TRUE(bar->visibleToolOptionNames().contains(QStringLiteral("penAutoCurveCheck")));
}

TEST(ToolOptions, RestoringTheCameraInTheCharacterWorkspaceChangesNothing)
{
    MainWindow window;
    Director& director = Director::instance();
    window.setWorkspaceMode(MainWindow::Character);
    // Puts a known tool in place first, so that the refused request after it has something to
    // leave unchanged.
    window.restoreTool(9);
    window.restoreTool(7);
    // Neither 7, the requested id, nor 0, the fallback: the request is dropped entirely.
    EXPECT_EQ(director.currentTool, 9);
    EXPECT_TRUE(tool("ik_tool")->isChecked());
    EXPECT_TRUE(window.topBarWidget()->visibleToolOptionNames().contains(
        QStringLiteral("ikChainLengthSlider")));
}
