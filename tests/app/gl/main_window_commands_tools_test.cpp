#include "app/main_window.h"

#include "app/command_icons.h"
#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStatusBar>

#include <span>
#include <string_view>

namespace {

using C = ShortcutCategory;
using cmdtest::command;
using cmdtest::CommandRow;

// Every tool command is checkable, with the move tool, the first shape and the effects preview
// on at start; the clip handles tool waits, disabled, for the character workspace.
constexpr CommandRow kToolRows[] = {
    {"move_tool", C::Drawing, "V", false, true, true},
    {"ik_tool", C::Drawing, "I", false, true},
    {"handles_tool", C::Drawing, "H", false, true, false, false, false},
    {"bind_tool", C::Drawing, "", false, true},
    {"tween_tool", C::Drawing, "Y", false, true},
    {"edit_tool", C::Drawing, "W", false, true},
    {"line_tool", C::Drawing, "L", false, true},
    {"circle_tool", C::Drawing, "O", false, true},
    {"shape_tool", C::Drawing, "U", false, true},
    {"shape_ellipse", C::Drawing, "", false, true, true, true},
    {"shape_rect", C::Drawing, "", false, true, false, true},
    {"shape_diamond", C::Drawing, "", false, true, false, true},
    {"shape_star", C::Drawing, "", false, true, false, true},
    {"shape_heart", C::Drawing, "", false, true, false, true},
    {"draw_tool", C::Drawing, "B", false, true},
    {"pen_tool", C::Drawing, "P", false, true},
    {"pencil_tool", C::Drawing, "Shift+P", false, true},
    {"blob_tool", C::Drawing, "Alt+B", false, true},
    {"eraser_tool", C::Drawing, "E", false, true},
    {"sculpt_tool", C::Drawing, "Q", false, true},
    {"width_tool", C::Drawing, "Shift+W", false, true},
    {"bucket_tool", C::Drawing, "G", false, true},
    {"fill_tool", C::Drawing, "F", false, true},
    {"text_tool", C::Drawing, "T", false, true},
    {"camera_tool", C::Drawing, "C", false, true},
    {"camera_preview", C::View, "F9", true, true},
    {"fx_preview", C::View, "'", true, true, true},
    {"pan_tool", C::Drawing, "Z", false, true},
};

struct ToolCase
{
    const char* id;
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
        if (command(tool.id)->isChecked()) {
            if (!checked.isEmpty())
                return {};
            checked = QString::fromLatin1(tool.id);
        }
    }
    return checked;
}

// Puts a figure showing an image on the current key of the active layer and selects the image
// segment: the selection the bind tool works on.
void selectImageSegment(Director& director)
{
    Figure figure;
    figure.id = 7;
    Segment image;
    image.id = 1;
    image.imageGroupId = 0;
    figure.segments.push_back(image);
    director.layers.at(director.activeLayer)
        .frames[director.currentFrame]
        .figures.push_back(figure);
    director.selectedFigures = {7};
    director.selectedSegment = 1;
}

// The titles of the explanations shown to the user, in order, from the test's recorder.
QStringList shownTitles()
{
    QStringList titles;
    for (const RecordingUserMessages::Shown& shown : vktest::userMessages().shown)
        titles << (shown.title.isEmpty() ? shown.text : shown.title);
    return titles;
}

bool toolIconHasVariantCorner(const QIcon& icon)
{
    const QImage image = icon.pixmap(20, 20).toImage();
    return image.size() == QSize(20, 20) && qAlpha(image.pixel(19, 19)) > 0;
}

} // namespace

TEST(ToolCommands, AreRegisteredInTableOrderWithTheirKeys)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kToolRows);
    const QList<QAction*> all = Commands::instance().allActions();
    EXPECT_EQ(all.indexOf(command("move_tool")), all.indexOf(command("new_frame")) + 1);
}

TEST(ToolCommands, StartWithTheMoveToolAndTheEffectsPreviewOn)
{
    MainWindow window;
    EXPECT_EQ(checkedTool(), QStringLiteral("move_tool"));
    EXPECT_TRUE(command("fx_preview")->isChecked());
    EXPECT_FALSE(command("camera_preview")->isChecked());
    QAction* handles = command("handles_tool");
    EXPECT_FALSE(handles->isEnabled());
    EXPECT_FALSE(handles->isVisible());
    for (const CommandRow& row : kToolRows)
        EXPECT_TRUE(command(row.id)->isCheckable()) << row.id;
}

TEST(ToolCommands, EachToolCommandActivatesItsToolAndChecksOnlyItself)
{
    MainWindow window;
    Director& director = Director::instance();
    selectImageSegment(director); // the bind tool's precondition; below without it
    for (const ToolCase& tool : kTools) {
        if (tool.tool == 18)
            continue; // outside the character workspace: below
        SCOPED_TRACE(tool.id);
        command(tool.id)->trigger();
        EXPECT_EQ(director.currentTool, tool.tool);
        EXPECT_EQ(checkedTool(), QString::fromLatin1(tool.id));
    }
}

// Choosing the tool already in hand is no no-op: it stays checked, and its hint and options
// come back however the bar and the status line were left meanwhile.
TEST(ToolCommands, TriggeringTheActiveToolAgainKeepsItCheckedAndShowsItsHintAndOptions)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    const auto shownOptions = [bar] {
        QStringList shown;
        for (const QWidget* child : bar->findChildren<QWidget*>())
            if (child->isVisible() && !child->objectName().isEmpty())
                shown << child->objectName();
        shown.sort();
        return shown;
    };
    const QString drawHint = QStringLiteral("Draw Tool: Draw with brushes on the canvas");
    QLabel* hintLabel = nullptr;
    QAction* draw = command("draw_tool");
    draw->trigger();
    for (QLabel* label : static_cast<QMainWindow&>(window).statusBar()->findChildren<QLabel*>())
        if (label->text().startsWith(drawHint))
            hintLabel = label;
    ASSERT_NE(hintLabel, nullptr);
    const QStringList drawOptions = shownOptions();
    ASSERT_FALSE(drawOptions.isEmpty());

    hintLabel->clear();
    bar->hideToolOptions();
    ASSERT_NE(shownOptions(), drawOptions);
    draw->trigger();
    EXPECT_TRUE(draw->isChecked());
    EXPECT_EQ(Director::instance().currentTool, 4);
    EXPECT_EQ(checkedTool(), QStringLiteral("draw_tool"));
    EXPECT_TRUE(hintLabel->text().startsWith(drawHint)) << hintLabel->text().toStdString();
    EXPECT_EQ(shownOptions(), drawOptions);
}

TEST(ToolCommands, WorkspaceGuardsOfTheCameraAndClipHandleTools)
{
    MainWindow window;
    Director& director = Director::instance();
    command("ik_tool")->trigger();

    // Clip handles outside the character workspace fall back to the move tool.
    window.handlesToolPressed(false);
    EXPECT_EQ(director.currentTool, 0);
    EXPECT_EQ(checkedTool(), QStringLiteral("move_tool"));

    // The character workspace has no camera: its command is greyed, and its handler, reached
    // another way, changes nothing either.
    window.setWorkspaceMode(MainWindow::Character);
    command("ik_tool")->trigger();
    EXPECT_FALSE(command("camera_tool")->isEnabled());
    command("camera_tool")->trigger();
    EXPECT_EQ(director.currentTool, 9);
    window.cameraToolPressed(false);
    EXPECT_EQ(director.currentTool, 9);
    EXPECT_EQ(checkedTool(), QStringLiteral("ik_tool"));
}

TEST(ToolCommands, TheBindToolIsRefusedWithoutAnImageOrClipSegment)
{
    MainWindow window;
    Director& director = Director::instance();
    QSignalSpy status(&director, &Director::transientStatusMessage);
    const QString hint = QStringLiteral("Select an image or clip segment to use the Bone tool.");
    auto hints = [&] {
        int n = 0;
        for (const QList<QVariant>& message : status)
            n += message.at(0).toString() == hint;
        return n;
    };
    command("draw_tool")->trigger();

    // Nothing selected: the draw tool stays, and the user is told why.
    command("bind_tool")->trigger();
    EXPECT_EQ(director.currentTool, 4);
    EXPECT_EQ(checkedTool(), QStringLiteral("draw_tool"));
    EXPECT_EQ(shownTitles(), QStringList{QStringLiteral("Bone Tool")});
    EXPECT_EQ(hints(), 1);

    // Through the handler directly (as a restored tool is chosen) the refusal is the same.
    window.bindToolPressed(true);
    EXPECT_EQ(director.currentTool, 4);
    EXPECT_EQ(checkedTool(), QStringLiteral("draw_tool"));
    EXPECT_EQ(hints(), 2);

    // With an image segment selected the tool is taken.
    selectImageSegment(director);
    command("bind_tool")->trigger();
    EXPECT_EQ(director.currentTool, 20);
    EXPECT_EQ(checkedTool(), QStringLiteral("bind_tool"));
    EXPECT_EQ(hints(), 2);

    // Once active it needs no selection: choosing it again keeps it.
    director.selectedFigures.clear();
    director.selectedSegment = -1;
    command("bind_tool")->trigger();
    EXPECT_EQ(director.currentTool, 20);
    EXPECT_EQ(checkedTool(), QStringLiteral("bind_tool"));
    EXPECT_EQ(hints(), 2);
    EXPECT_EQ(shownTitles().size(), 2);
}

TEST(ToolCommands, ShapeVariantsStartOnTheDirectorsShapeKind)
{
    MainWindow window;
    EXPECT_EQ(Director::instance().shapeKind, 0);
    const char* variants[] = {"shape_ellipse", "shape_rect", "shape_diamond", "shape_star",
                              "shape_heart"};
    for (const char* id : variants) {
        QAction* variant = command(id);
        EXPECT_EQ(variant->isChecked(), variant == command("shape_ellipse")) << id;
        EXPECT_FALSE(toolIconHasVariantCorner(variant->icon())) << id;
    }
    EXPECT_TRUE(toolIconHasVariantCorner(command("shape_tool")->icon()));
}

TEST(ToolCommands, AShapeVariantSetsTheKindAndActivatesTheShapeTool)
{
    MainWindow window;
    Director& director = Director::instance();
    command("pen_tool")->trigger();
    ASSERT_EQ(director.currentTool, 17);
    const QIcon before = command("shape_tool")->icon();

    command("shape_star")->trigger();
    EXPECT_EQ(director.shapeKind, 3);
    EXPECT_EQ(director.currentTool, 15);
    EXPECT_EQ(checkedTool(), QStringLiteral("shape_tool"));
    for (const char* id : {"shape_ellipse", "shape_rect", "shape_diamond", "shape_heart"})
        EXPECT_FALSE(command(id)->isChecked()) << id;
    EXPECT_TRUE(command("shape_star")->isChecked());
    const QIcon after = command("shape_tool")->icon();
    EXPECT_NE(after.cacheKey(), before.cacheKey());
    EXPECT_TRUE(toolIconHasVariantCorner(after));
}

TEST(ToolCommands, PreviewKeysReachTheirCommands)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    // The pan key is taken before the shortcuts, for the pan that lasts while it is held
    // (main_window_keys_test.cpp); every other tool key reaches its command.
    static_assert(std::string_view(std::end(kToolRows)[-1].id) == "pan_tool");
    cmdtest::expectKeysReachCommands(window, std::span(kToolRows).first(std::size(kToolRows) - 1));
}

TEST(ToolCommands, CameraPreviewEndsTheFinalFramePreview)
{
    MainWindow window;
    Viewer* viewer = window.viewerWidget();
    viewer->showPreviewFrame(true);

    command("camera_preview")->trigger();
    EXPECT_TRUE(viewer->cameraPreviewShown);
    EXPECT_FALSE(viewer->previewFrameShown);
    EXPECT_TRUE(command("camera_preview")->isChecked());

    command("camera_preview")->trigger();
    EXPECT_FALSE(viewer->cameraPreviewShown);
    EXPECT_FALSE(viewer->previewFrameShown);
    EXPECT_FALSE(command("camera_preview")->isChecked());
}

TEST(ToolCommands, FxPreviewFollowsItsCommand)
{
    MainWindow window;
    Viewer* viewer = window.viewerWidget();
    QAction* fx = command("fx_preview");
    ASSERT_TRUE(viewer->fxPreviewShown);
    fx->trigger();
    EXPECT_FALSE(viewer->fxPreviewShown);
    EXPECT_FALSE(fx->isChecked());
    fx->trigger();
    EXPECT_TRUE(viewer->fxPreviewShown);
    EXPECT_TRUE(fx->isChecked());
}
