/*
 * Checks the tool, shape variant and preview commands of a MainWindow: how they are registered,
 * what is checked at start, and what triggering them does. A test triggers an action by id, then
 * reads the result from the shared Director (current tool, shape kind) or the window's viewer
 * (preview flags), and compares it with the check marks. One table lists the commands in
 * registration order, a second maps tool commands to tool ids.
 */
#include "app/main_window.h"

#include "app/command_icons.h"
#include "app/command_table_test_support.h"
#include "director/director.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using C = ShortcutCategory;
using vktest::CommandRow;

// The order is that of registration, not of tool ids: ik_tool stands second here though its id is
// 9. Each row must also be a checkable command, which the start state test demands of the whole
// table.
constexpr CommandRow kToolRows[] = {
    {"move_tool", C::Drawing, "V", false},
    {"ik_tool", C::Drawing, "I", false},
    {"handles_tool", C::Drawing, "H", false},
    {"bind_tool", C::Drawing, "", false},
    {"tween_tool", C::Drawing, "Y", false},
    {"edit_tool", C::Drawing, "W", false},
    {"line_tool", C::Drawing, "L", false},
    {"circle_tool", C::Drawing, "O", false},
    {"shape_tool", C::Drawing, "U", false},
    {"shape_ellipse", C::Drawing, "", false, true},
    {"shape_rect", C::Drawing, "", false, true},
    {"shape_diamond", C::Drawing, "", false, true},
    {"shape_star", C::Drawing, "", false, true},
    {"shape_heart", C::Drawing, "", false, true},
    {"draw_tool", C::Drawing, "B", false},
    {"pen_tool", C::Drawing, "P", false},
    {"pencil_tool", C::Drawing, "Shift+P", false},
    {"blob_tool", C::Drawing, "Alt+B", false},
    {"eraser_tool", C::Drawing, "E", false},
    {"sculpt_tool", C::Drawing, "Q", false},
    {"width_tool", C::Drawing, "Shift+W", false},
    {"bucket_tool", C::Drawing, "G", false},
    {"fill_tool", C::Drawing, "F", false},
    {"text_tool", C::Drawing, "T", false},
    {"camera_tool", C::Drawing, "C", false},
    {"camera_preview", C::View, "F9", true},
    {"fx_preview", C::View, "'", true},
    {"pan_tool", C::Drawing, "Z", false},
};

struct ToolCase
{
    const char* id;
    // The value Director::currentTool is expected to hold once the command has run.
    int tool;
};

// Tool id of every tool command, in tool id order.
constexpr ToolCase kTools[] = {
    {"move_tool", 0},    {"edit_tool", 1},  {"line_tool", 2},     {"circle_tool", 3},
    {"draw_tool", 4},    {"fill_tool", 5},  {"text_tool", 6},     {"camera_tool", 7},
    {"pan_tool", 8},     {"ik_tool", 9},    {"tween_tool", 10},   {"bucket_tool", 11},
    {"eraser_tool", 12}, {"blob_tool", 13}, {"sculpt_tool", 14},  {"shape_tool", 15},
    {"pencil_tool", 16}, {"pen_tool", 17},  {"handles_tool", 18}, {"width_tool", 19},
    {"bind_tool", 20},
};

// The one tool command that is checked; empty when none or several are.
QString checkedTool()
{
    QString checked;
    for (const ToolCase& tool : kTools) {
        if (vktest::commandAction(tool.id)->isChecked()) {
            // A second checked tool gives an empty result, which equals no tool id, so a
            // comparison with the expected id fails both when nothing is checked and when an old
            // tool stays checked beside the new one.
            if (!checked.isEmpty())
                return {};
            checked = QString::fromLatin1(tool.id);
        }
    }
    return checked;
}

// Tells whether the icon paints its bottom right corner: drawn at 20 by 20, the pixel at (19, 19)
// must not be fully transparent. The size is compared first because QIcon may return a smaller
// pixmap than asked for, and that pixel would then lie outside the image.
bool hasVariantCorner(const QIcon& icon)
{
    const QImage image = icon.pixmap(20, 20).toImage();
    return image.size() == QSize(20, 20) && qAlpha(image.pixel(19, 19)) > 0;
}

} // namespace

TEST(ToolCommands, AreRegisteredInTableOrderWithTheirKeys)
{
    MainWindow window;
    vktest::expectCommandTable(window, kToolRows);
    const QList<QAction*> all = Commands::instance().allActions();
    // move_tool has to follow new_frame directly; a command registered between them fails this.
    EXPECT_EQ(all.indexOf(vktest::commandAction("move_tool")),
              all.indexOf(vktest::commandAction("new_frame")) + 1);
}

TEST(ToolCommands, StartWithTheMoveToolAndTheEffectsPreviewOn)
{
    MainWindow window;
    EXPECT_EQ(checkedTool(), QStringLiteral("move_tool"));
    EXPECT_TRUE(vktest::commandAction("fx_preview")->isChecked());
    EXPECT_FALSE(vktest::commandAction("camera_preview")->isChecked());
    // Outside the character workspace the clip handle command is both disabled and hidden, though
    // it is registered like the others.
    QAction* handles = vktest::commandAction("handles_tool");
    EXPECT_FALSE(handles->isEnabled());
    EXPECT_FALSE(handles->isVisible());
    for (const CommandRow& row : kToolRows)
        EXPECT_TRUE(vktest::commandAction(row.id)->isCheckable()) << row.id;
}

// Runs through the tools in id order within one window, so each step also shows that the tool
// checked by the step before has been unchecked.
TEST(ToolCommands, EachToolCommandActivatesItsToolAndChecksOnlyItself)
{
    MainWindow window;
    Director& director = Director::instance();
    for (const ToolCase& tool : kTools) {
        if (tool.tool == 18)
            continue; // outside the character workspace: below
        SCOPED_TRACE(tool.id);
        vktest::commandAction(tool.id)->trigger();
        EXPECT_EQ(director.currentTool, tool.tool);
        EXPECT_EQ(checkedTool(), QString::fromLatin1(tool.id));
    }
}

// Triggering a checkable QAction normally flips its check mark, so a second press could leave the
// active tool unchecked. The mark must stay on.
TEST(ToolCommands, TriggeringTheActiveToolAgainKeepsItChecked)
{
    MainWindow window;
    QAction* draw = vktest::commandAction("draw_tool");
    draw->trigger();
    draw->trigger();
    EXPECT_TRUE(draw->isChecked());
    EXPECT_EQ(Director::instance().currentTool, 4);
    EXPECT_EQ(checkedTool(), QStringLiteral("draw_tool"));
}

TEST(ToolCommands, WorkspaceGuardsOfTheCameraAndClipHandleTools)
{
    MainWindow window;
    Director& director = Director::instance();
    // Starts from tool 9, so that the fall back to 0 is a visible change. The handler is then
    // called directly because trigger() does nothing on a disabled action.
    vktest::commandAction("ik_tool")->trigger();

    // Clip handles outside the character workspace fall back to the move tool.
    window.handlesToolPressed(false);
    EXPECT_EQ(director.currentTool, 0);
    EXPECT_EQ(checkedTool(), QStringLiteral("move_tool"));

    // The character workspace has no camera: nothing changes.
    window.setWorkspaceMode(MainWindow::Character);
    // Picked again because the fall back left the move tool active. The camera command would set
    // 7; staying at 9 shows it was ignored.
    vktest::commandAction("ik_tool")->trigger();
    vktest::commandAction("camera_tool")->trigger();
    EXPECT_EQ(director.currentTool, 9);
}

TEST(ToolCommands, ShapeVariantsStartOnTheDirectorsShapeKind)
{
    MainWindow window;
    EXPECT_EQ(Director::instance().shapeKind, 0);
    const char* variants[] = {"shape_ellipse", "shape_rect", "shape_diamond", "shape_star",
                              "shape_heart"};
    for (const char* id : variants) {
        QAction* variant = vktest::commandAction(id);
        // Kind 0 belongs to shape_ellipse, so it is the one variant expected to be checked.
        EXPECT_EQ(variant->isChecked(), variant == vktest::commandAction("shape_ellipse")) << id;
        // The corner mark is for the shape tool's own icon, not for its variants.
        EXPECT_FALSE(hasVariantCorner(variant->icon())) << id;
    }
    EXPECT_TRUE(hasVariantCorner(vktest::commandAction("shape_tool")->icon()));
}

TEST(ToolCommands, AShapeVariantSetsTheKindAndActivatesTheShapeTool)
{
    MainWindow window;
    Director& director = Director::instance();
    // Another tool is made active first, so the later change from 17 to 15 can only come from the
    // variant command.
    vktest::commandAction("pen_tool")->trigger();
    ASSERT_EQ(director.currentTool, 17);
    const QIcon before = vktest::commandAction("shape_tool")->icon();

    vktest::commandAction("shape_star")->trigger();
    // Kinds count from 0 in the order of the variant rows: ellipse 0, rect 1, diamond 2, star 3.
    EXPECT_EQ(director.shapeKind, 3);
    EXPECT_EQ(director.currentTool, 15);
    EXPECT_EQ(checkedTool(), QStringLiteral("shape_tool"));
    for (const char* id : {"shape_ellipse", "shape_rect", "shape_diamond", "shape_heart"})
        EXPECT_FALSE(vktest::commandAction(id)->isChecked()) << id;
    EXPECT_TRUE(vktest::commandAction("shape_star")->isChecked());
    const QIcon after = vktest::commandAction("shape_tool")->icon();
    // A different cache key means the shape tool was given another icon; it says nothing of how
    // the two look, so the corner is checked separately.
    EXPECT_NE(after.cacheKey(), before.cacheKey());
    EXPECT_TRUE(hasVariantCorner(after));
}

TEST(ToolCommands, PreviewKeysReachTheirCommands)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActive(window));
    // Passes the whole tool table, not just the two preview rows.
    vktest::expectKeysReachCommands(window, kToolRows);
}

TEST(ToolCommands, CameraPreviewEndsTheFinalFramePreview)
{
    MainWindow window;
    Viewer* viewer = window.viewerWidget();
    viewer->showPreviewFrame(true);

    // The final frame preview is on at this point, so one trigger has to switch the camera preview
    // on and the other one off.
    vktest::commandAction("camera_preview")->trigger();
    EXPECT_TRUE(viewer->cameraPreviewShown);
    EXPECT_FALSE(viewer->previewFrameShown);
    EXPECT_TRUE(vktest::commandAction("camera_preview")->isChecked());

    // Switching the camera preview off doesn't bring the final frame preview back: both flags end
    // false.
    vktest::commandAction("camera_preview")->trigger();
    EXPECT_FALSE(viewer->cameraPreviewShown);
    EXPECT_FALSE(viewer->previewFrameShown);
    EXPECT_FALSE(vktest::commandAction("camera_preview")->isChecked());
}

TEST(ToolCommands, FxPreviewFollowsItsCommand)
{
    MainWindow window;
    Viewer* viewer = window.viewerWidget();
    QAction* fx = vktest::commandAction("fx_preview");
    // Both triggers are judged from this starting state: on, then off, then on again, with the
    // viewer's flag and the check mark in step.
    ASSERT_TRUE(viewer->fxPreviewShown);
    fx->trigger();
    EXPECT_FALSE(viewer->fxPreviewShown);
    EXPECT_FALSE(fx->isChecked());
    fx->trigger();
    EXPECT_TRUE(viewer->fxPreviewShown);
    EXPECT_TRUE(fx->isChecked());
}
