// The window's Character workspace tab: switching to it puts the scene aside and shows the active
// character's part on the stage; switching back packs the part and brings the scene back. The
// part on the stage is the clip being authored.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "character_window_support.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "panels/character_design_column.h"
#include "panels/character_panel.h"
#include "panels/character_part_list_widget.h"
#include "panels/properties.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A figure with one bone and a stroke of ink from the top-left to the bottom-right of `rect`.
Figure characterTabInkFigure(int id, const QRectF& rect)
{
    Figure figure;
    figure.id = id;
    figure.thickness = 3.0;
    Segment bone;
    bone.id = 1;
    bone.thickness = 3.0;
    bone.setLocation(QPointF(0.0, 10.0));
    bone.setLengthAndAngle();
    DrawingStroke stroke;
    ThickCubic curve;
    curve.p0 = rect.topLeft();
    curve.cp1 = rect.topLeft();
    curve.cp2 = rect.bottomRight();
    curve.p3 = rect.bottomRight();
    stroke.curves.push_back(curve);
    bone.drawingStrokes.push_back(stroke);
    figure.addSegment(bone);
    figure.setLocation(rect.center());
    return figure;
}

void keepGrab(QWidget& window, const QString& name)
{
    // Kept for a person to look at.
    window.grab().save(vktest::testTempDir() + QLatin1Char('/') + name);
    if (!qEnvironmentVariableIsEmpty("VK_KEEP_GRABS"))
        window.grab().save(qEnvironmentVariable("VK_KEEP_GRABS") + QLatin1Char('/') + name);
}

// The scene as a save writes it, followed, in the workspace, by the part's stage written the same
// way.
QByteArray characterTabDocument(bool withStage)
{
    Director& d = Director::instance();
    const auto written = [&d](const std::vector<Layer>& layers) {
        return serializeSceneXml(
            d.buildSceneSnapshot(layers, false, QStringLiteral("scene.vkproj"), true, nullptr),
            nullptr, nullptr, 1);
    };
    QByteArray out = written(d.mainLayers());
    if (withStage && d.characterWorkspaceActive)
        out += "\n<!-- stage -->\n" + written(d.layers);
    return out;
}

} // namespace

TEST(CharacterWorkspaceWindow, TheCharacterTabShowsAPartAndGivesTheSceneBack)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& director = Director::instance();
    ASSERT_FALSE(director.layers.empty());
    const std::size_t sceneLayers = director.layers.size();
    const std::size_t sceneKeys = director.layers[0].frames.size();

    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    ASSERT_EQ(director.characters.size(), 1u);
    ASSERT_EQ(director.characters[0].parts.size(), 1u);
    const int clipId = director.characters[0].parts[0].groupId;
    EXPECT_EQ(director.editedClipGroupId, clipId);
    ASSERT_EQ(director.layers.size(), 1u);
    EXPECT_EQ(director.mainLayers().size(), sceneLayers);

    // Something drawn on the part's stage.
    director.layers[0].frames[0].figures.push_back(
        characterTabInkFigure(4000, QRectF(900, 400, 120, 200)));
    // As a stroke drawn there does, the edit marks the part's stage edited.
    director.setSceneDirty();
    director.updateViews(false);
    QCoreApplication::processEvents();
    keepGrab(window, QStringLiteral("character_workspace_window.png"));

    window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    EXPECT_FALSE(director.characterWorkspaceActive);
    EXPECT_EQ(director.layers.size(), sceneLayers);
    EXPECT_EQ(director.layers[0].frames.size(), sceneKeys);
    const int position = director.getGroupPosition(clipId);
    ASSERT_GE(position, 0);
    const Group& clip = director.groups[static_cast<std::size_t>(position)];
    ASSERT_EQ(clip.layers[0].frames.at(0).figures.size(), 1u);
    // The clip's box followed the art drawn on the stage.
    EXPECT_NEAR(clip.width, 120.0, 1e-9);
    EXPECT_NEAR(clip.length, 200.0, 1e-9);
    EXPECT_EQ(director.characters[0].parts[0].offset, QPointF(960, 500));
    keepGrab(window, QStringLiteral("character_workspace_back_to_animation.png"));
}

// With no part open the character workspace has nothing to draw into: its thirteen content tools
// are off, and one in use gives way to Move. A new part turns them on again and leaves the tool
// as it is.
TEST(CharacterWorkspaceWindow, ContentToolsWaitForAnOpenPart)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& d = Director::instance();
    const char* const contentTools[] = {"line_tool",   "circle_tool", "shape_tool", "draw_tool",
                                        "pen_tool",    "pencil_tool", "blob_tool",  "eraser_tool",
                                        "sculpt_tool", "width_tool",  "text_tool",  "fill_tool",
                                        "bucket_tool"};
    const auto enabledTools = [&] {
        int enabled = 0;
        for (const char* id : contentTools) {
            QAction* action = registeredCommand(id);
            EXPECT_NE(action, nullptr) << id;
            enabled += action && action->isEnabled() ? 1 : 0;
        }
        return enabled;
    };
    QAction* move = registeredCommand("move_tool");
    QAction* draw = registeredCommand("draw_tool");
    ASSERT_NE(move, nullptr);
    ASSERT_NE(draw, nullptr);

    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    ASSERT_EQ(d.characters.size(), 1u);
    ASSERT_EQ(d.characters[0].parts.size(), 1u);
    EXPECT_EQ(enabledTools(), 13);
    draw->trigger();
    ASSERT_TRUE(draw->isChecked());
    const int drawTool = d.currentTool;
    ASSERT_NE(drawTool, 0);

    CharacterDesignColumn* column = window.characterDesignColumnWidget();
    ASSERT_NE(column, nullptr);
    CharacterPanel* panel = column->panel();
    QToolButton* remove = nullptr;
    QToolButton* newClip = nullptr;
    for (QToolButton* button : panel->findChildren<QToolButton*>()) {
        if (button->accessibleName() == QStringLiteral("Remove"))
            remove = button;
        if (button->accessibleName() == QStringLiteral("New Clip"))
            newClip = button;
    }
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(newClip, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->list()->count() == 1; }));
    panel->list()->setCurrentRow(0);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.characters[0].parts.empty());
    EXPECT_EQ(d.activeCharacterPart, -1);
    EXPECT_EQ(enabledTools(), 0);
    EXPECT_TRUE(move->isChecked());
    EXPECT_FALSE(draw->isChecked());
    EXPECT_EQ(d.currentTool, 0);

    QTest::mouseClick(newClip, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.characters[0].parts.size(), 1u);
    EXPECT_EQ(d.activeCharacterPart, 0);
    EXPECT_EQ(enabledTools(), 13);
    EXPECT_TRUE(move->isChecked());
    EXPECT_EQ(d.currentTool, 0);
}

// The Pencil was out when the Z key was pressed for a held pan; a click on the part panel's Remove
// during the hold took the only part. On release the Pencil cannot come back (nothing to draw
// into) and Move takes over: the Pencil's options shown meanwhile must not hand its Filled
// setting to the draw tool's profile, nor to its saved settings.
TEST(CharacterWorkspaceWindow, APencilRefusedAfterAHeldPanLeavesTheDrawToolsFillAlone)
{
    MainWindow window;
    window.resize(1400, 900);
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    const auto clickTool = [&window](const char* id) {
        QAction* action = registeredCommand(id);
        ASSERT_NE(action, nullptr) << id;
        QToolButton* button = nullptr;
        for (QToolButton* b : window.toolBarWidget()->findChildren<QToolButton*>())
            if (b->defaultAction() == action && b->isVisible())
                button = b;
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const auto setFilled = [bar](bool on) {
        ASSERT_TRUE(bar->fillToggleButton->isVisible());
        if (bar->fillToggleButton->isChecked() != on)
            QTest::mouseClick(bar->fillToggleButton, Qt::LeftButton);
        ASSERT_EQ(bar->fillToggleButton->isChecked(), on);
    };
    const QString drawFilledKey = QStringLiteral("tools/draw/filled");

    // The draw tool unfilled, the Pencil filled, each set with the bar's own toggle.
    clickTool("draw_tool");
    ASSERT_EQ(d.currentTool, 4);
    setFilled(false);
    clickTool("pencil_tool");
    ASSERT_EQ(d.currentTool, 16);
    setFilled(true);
    ASSERT_FALSE(d.profile(DrawGroup).brush.filled);
    ASSERT_TRUE(d.profile(PencilGroup).brush.filled);

    window.setWorkspaceMode(MainWindow::Character);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.characters.at(0).parts.size(), 1u);
    clickTool("pencil_tool");
    ASSERT_EQ(d.currentTool, 16);
    window.settingsStore()->sync();
    const QVariant savedBefore = window.settingsStore()->value(drawFilledKey);

    Viewer* viewer = window.viewerWidget();
    viewer->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(viewer, &press);
    ASSERT_EQ(d.currentTool, 8);
    CharacterPanel* panel = window.characterDesignColumnWidget()->panel();
    QToolButton* remove = nullptr;
    for (QToolButton* button : panel->findChildren<QToolButton*>())
        if (button->accessibleName() == QStringLiteral("Remove"))
            remove = button;
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->list()->count() == 1; }));
    panel->list()->setCurrentRow(0);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.characters[0].parts.empty());
    ASSERT_TRUE(window.springLoadedPanActive());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QString());
    QApplication::sendEvent(viewer, &release);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentTool, 0);

    EXPECT_FALSE(d.profile(DrawGroup).brush.filled);
    EXPECT_TRUE(d.profile(PencilGroup).brush.filled);
    window.settingsStore()->sync();
    EXPECT_EQ(window.settingsStore()->value(drawFilledKey).toString(), savedBefore.toString());
    // Back in the scene the draw tool still draws unfilled.
    window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    clickTool("draw_tool");
    EXPECT_FALSE(bar->fillToggleButton->isChecked());
}

// In the character workspace the part on the stage is the clip being authored: a bone of it
// selected offers the "Look target" switch, and the switch marks the bone in the part's clip.
TEST(CharacterWorkspaceWindow, ABoneOfThePartCanBeMadeALookTarget)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& director = Director::instance();
    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    const int clipId = director.characters[0].parts[0].groupId;

    // A figure drawn on the part, one of its bones selected as a click on it selects it.
    QAction* newFigure = Commands::instance().getActionById(QStringLiteral("new_vrel"));
    ASSERT_NE(newFigure, nullptr);
    newFigure->trigger();
    ASSERT_EQ(director.selectedFigures.size(), 1u);
    const Frame* key = director.currentKeyframeFrame();
    ASSERT_NE(key, nullptr);
    const Figure* figure = key->findFigure(director.selectedFigures.front());
    ASSERT_NE(figure, nullptr);
    ASSERT_GE(figure->segments.size(), 2u);
    const int bone = std::as_const(figure->segments)[1].id;
    director.selectedSegment = bone;
    director.updateProperties();
    QCoreApplication::processEvents();

    QCheckBox* lookTarget = window.propertiesPanel()->controls().lookTarget;
    ASSERT_TRUE(lookTarget->isVisible());
    EXPECT_FALSE(lookTarget->isChecked());
    const auto targets = [&director, clipId] {
        const int at = director.getGroupPosition(clipId);
        return at < 0 ? std::vector<int>{-1} : director.groups[std::size_t(at)].lookTargets;
    };
    QTest::mouseClick(lookTarget, Qt::LeftButton, {}, QPoint(8, lookTarget->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(targets(), std::vector<int>{bone});
    EXPECT_TRUE(lookTarget->isChecked());

    QTest::mouseClick(lookTarget, Qt::LeftButton, {}, QPoint(8, lookTarget->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(targets().empty());
}

// A part nobody changed stays as it was: choosing the handles tool shows its handles without
// writing them, a handle dragged is one step that one undo takes back exactly, and leaving the
// workspace with every edit undone neither changes the scene nor marks it modified.
TEST(CharacterWorkspaceWindow, AnUntouchedPartStaysAsItWasThroughTheHandlesToolAndLeaving)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    auto* viewer = window.findChild<Viewer*>();
    ASSERT_NE(viewer, nullptr);

    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    const QByteArray opened = characterTabDocument(true);
    const QByteArray openedScene = characterTabDocument(false);
    d.sceneModified = false;
    const std::size_t steps = undo.undos().size();

    QAction* handles = Commands::instance().getActionById(QStringLiteral("handles_tool"));
    ASSERT_NE(handles, nullptr);
    ASSERT_TRUE(handles->isEnabled());
    handles->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentTool, 18);
    EXPECT_EQ(characterTabDocument(true), opened) << "choosing the tool changed the document";
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(undo.undos().size(), steps);

    QPointF start;
    QPointF end;
    ASSERT_TRUE(d.characterPartHandleWorld(d.activeCharacterPart, start, end));
    const canvaswin::CanvasMap map(*viewer);
    const QPoint from = map.toWidget(start);
    const QPoint to = map.toWidget(start + QPointF(40.0, 0.0));
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewer, from + (to - from) * step / 4);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
    QPointF movedStart;
    ASSERT_TRUE(d.characterPartHandleWorld(d.activeCharacterPart, movedStart, end));
    EXPECT_GT(movedStart.x(), start.x()) << "the drag did not move the start handle";
    EXPECT_EQ(undo.undos().size(), steps + 1);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_NE(characterTabDocument(true), opened);

    QAction* undoCommand = Commands::instance().getActionById(QStringLiteral("undo"));
    ASSERT_NE(undoCommand, nullptr);
    ASSERT_TRUE(undoCommand->isEnabled());
    undoCommand->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(characterTabDocument(true), opened) << "the undo did not give the document back";

    d.sceneModified = false;
    window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.characterWorkspaceActive);
    EXPECT_EQ(characterTabDocument(false), openedScene) << "leaving changed the untouched part";
    EXPECT_FALSE(d.sceneModified);
}

namespace {

QAction* characterTabCommand(const char* id)
{
    QAction* action = Commands::instance().getActionById(QString::fromLatin1(id));
    EXPECT_NE(action, nullptr) << id;
    EXPECT_TRUE(action && action->isEnabled()) << id;
    return action;
}

// The active part's clip as the document holds it.
const Group& characterTabActiveClip()
{
    const Director& d = Director::instance();
    const int at = d.getGroupPosition(
        d.characters[0].parts[static_cast<std::size_t>(d.activeCharacterPart)].groupId);
    EXPECT_GE(at, 0);
    return d.groups[static_cast<std::size_t>(std::max(at, 0))];
}

void characterTabMouseDrag(Viewer& viewer, const QPointF& from, const QPointF& to, int steps)
{
    const canvaswin::CanvasMap map(viewer);
    const QPoint a = map.toWidget(from);
    const QPoint b = map.toWidget(to);
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, a);
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(&viewer, a + (b - a) * step / steps);
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, b);
    QCoreApplication::processEvents();
}

bool characterTabNear(const QPointF& a, const QPointF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

} // namespace

// Where the art of a part whose clip still has a new clip's box and default handles comes from.
struct CharacterArtRow
{
    const char* name;
    bool inClip; // imported into the part's clip, else drawn on its stage and not yet packed
};

void PrintTo(const CharacterArtRow& row, std::ostream* out)
{
    *out << row.name;
}

class CharacterHandlesFromArt : public ::testing::TestWithParam<CharacterArtRow>
{};

// Choosing the handles tool shows handles worked out from the art without writing them; the
// first drag of one writes them with the drag as one step, which one undo takes back exactly;
// choosing the tool and leaving it, or a click that does not move, leave the document as it was.
TEST_P(CharacterHandlesFromArt, AreShownAndWrittenOnlyWithTheFirstDrag)
{
    // The art 200 wide and 120 high about (960, 500): wider than 1.05 times its height, so the
    // axis runs from its left centre (860, 500) to its right centre (1060, 500); fitted, the
    // clip's box is 200 wide and 120 long about (960, 500), and those handles are (0, 0.5) and
    // (1, 0.5). Dragging the start 40 to the right puts it at (900 - 960) / 200 + 0.5 = 0.2.
    const QRectF art(860, 440, 200, 120);
    const CharacterArtRow& c = GetParam();
    {
        MainWindow window;
        ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
        Director& d = Director::instance();
        Undo& undo = Undo::instance();
        auto* viewer = window.findChild<Viewer*>();
        ASSERT_NE(viewer, nullptr);

        ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
        ASSERT_GE(d.activeCharacterPart, 0);
        {
            const Group& clip = characterTabActiveClip();
            ASSERT_NEAR(clip.length, 10.0, 1e-9);
            ASSERT_NEAR(clip.width, 10.0, 1e-9);
            ASSERT_EQ(clip.handleStart, QPointF(0.5, 0.0));
            ASSERT_EQ(clip.handleEnd, QPointF(0.5, 1.0));
        }
        const QPointF offset =
            d.characters[0].parts[static_cast<std::size_t>(d.activeCharacterPart)].offset;
        if (c.inClip) {
            // As an import writes it: into the clip, shown on the stage from there.
            Group& clip =
                d.groups[static_cast<std::size_t>(d.getGroupPosition(characterTabActiveClip().id))];
            if (clip.layers.empty())
                clip.layers.emplace_back();
            clip.layers[0].frames[0].figures.push_back(
                characterTabInkFigure(4001, art.translated(-offset)));
            d.unpackActiveCharacterPart();
        } else {
            // As a stroke drawn there does: on the stage, marked edited, not yet in the clip.
            d.layers[0].frames[0].figures.push_back(characterTabInkFigure(4001, art));
            d.setSceneDirty();
        }
        d.updateViews(false);
        QCoreApplication::processEvents();

        const QByteArray opened = characterTabDocument(true);
        d.sceneModified = false;
        const std::size_t steps = undo.undos().size();
        const QPointF documentStart =
            characterTabActiveClip().handleLocalPoint(characterTabActiveClip().handleStart) +
            offset;

        characterTabCommand("handles_tool")->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(d.currentTool, 18);
        EXPECT_EQ(characterTabDocument(true), opened) << "choosing the tool changed the document";
        EXPECT_FALSE(d.sceneModified);
        EXPECT_EQ(undo.undos().size(), steps);
        QPointF start;
        QPointF end;
        ASSERT_TRUE(d.characterPartHandleWorld(d.activeCharacterPart, start, end));
        EXPECT_TRUE(characterTabNear(start, QPointF(860, 500), 1e-6))
            << "shown start " << start.x() << "," << start.y();
        EXPECT_TRUE(characterTabNear(end, QPointF(1060, 500), 1e-6))
            << "shown end " << end.x() << "," << end.y();
        EXPECT_FALSE(characterTabNear(documentStart, start, 1.0));

        // A press and release on the shown handle without a move changes nothing.
        characterTabMouseDrag(*viewer, start, start, 0);
        EXPECT_EQ(characterTabDocument(true), opened) << "a click on a handle changed the document";
        EXPECT_EQ(undo.undos().size(), steps);
        EXPECT_FALSE(d.sceneModified);

        // The shown start handle dragged 40 to the right.
        characterTabMouseDrag(*viewer, start, start + QPointF(40, 0), 4);
        const std::size_t records = undo.undos().size();
        ASSERT_GT(records, steps) << "the drag left no step";
        EXPECT_TRUE(d.sceneModified);
        {
            const Group& clip = characterTabActiveClip();
            EXPECT_NEAR(clip.width, 200.0, 1e-6);
            EXPECT_NEAR(clip.length, 120.0, 1e-6);
            EXPECT_TRUE(characterTabNear(clip.handleStart, QPointF(0.2, 0.5), 0.02))
                << clip.handleStart.x() << "," << clip.handleStart.y();
            EXPECT_TRUE(characterTabNear(clip.handleEnd, QPointF(1.0, 0.5), 1e-9));
            EXPECT_TRUE(characterTabNear(
                d.characters[0].parts[static_cast<std::size_t>(d.activeCharacterPart)].offset,
                QPointF(960, 500), 1e-6));
        }
        const QByteArray dragged = characterTabDocument(true);

        characterTabCommand("undo")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(characterTabDocument(true), opened) << "one undo did not give the document back";
        EXPECT_EQ(undo.undos().size(), steps);
        // Undone, the worked-out handles are shown again as when the tool was chosen.
        ASSERT_TRUE(d.characterPartHandleWorld(d.activeCharacterPart, start, end));
        EXPECT_TRUE(characterTabNear(start, QPointF(860, 500), 1e-6));

        characterTabCommand("redo")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(characterTabDocument(true), dragged) << "redo did not give the drag back";
        characterTabCommand("undo")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(characterTabDocument(true), opened);

        // Leaving the tool writes nothing.
        const bool modified = d.sceneModified;
        characterTabCommand("move_tool")->trigger();
        QCoreApplication::processEvents();
        ASSERT_NE(d.currentTool, 18);
        EXPECT_EQ(characterTabDocument(true), opened) << "leaving the tool changed the document";
        EXPECT_EQ(d.sceneModified, modified);
        EXPECT_EQ(undo.undos().size(), steps);
        {
            const Group& clip = characterTabActiveClip();
            EXPECT_NEAR(clip.length, 10.0, 1e-9);
            EXPECT_EQ(clip.handleStart, QPointF(0.5, 0.0));
        }
    }
}

namespace {

// "Add Character to Frame" after the handles tool showed handles worked out from the art, before
// any edit, whether the tool is still chosen or another one was chosen since: the character is
// built with the handles shown. The art is the one above: its axis runs from (860, 500) to
// (1060, 500), so the placed figure starts at (860, 500) and its clip segment reaches 200 to the
// right.
void addCharacterWithShownHandles(bool toolLeft)
{
    const QRectF art(860, 440, 200, 120);
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& d = Director::instance();
    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    ASSERT_GE(d.activeCharacterPart, 0);
    const int clipId = characterTabActiveClip().id;
    const QPointF offset =
        d.characters[0].parts[static_cast<std::size_t>(d.activeCharacterPart)].offset;
    {
        Group& clip = d.groups[static_cast<std::size_t>(d.getGroupPosition(clipId))];
        if (clip.layers.empty())
            clip.layers.emplace_back();
        clip.layers[0].frames[0].figures.push_back(
            characterTabInkFigure(4001, art.translated(-offset)));
    }
    d.unpackActiveCharacterPart();
    d.updateViews(false);
    QCoreApplication::processEvents();

    characterTabCommand("handles_tool")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentTool, 18);
    QPointF start;
    QPointF end;
    ASSERT_TRUE(d.characterPartHandleWorld(d.activeCharacterPart, start, end));
    ASSERT_TRUE(characterTabNear(start, QPointF(860, 500), 1e-6));
    if (toolLeft) {
        characterTabCommand("move_tool")->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(d.currentTool, 0);
        const Group& stored = characterTabActiveClip();
        ASSERT_TRUE(characterTabNear(stored.handleStart, QPointF(0.5, 0.0), 1e-9))
            << "the handles were written on leaving the tool";
    }

    characterTabCommand("character_add_to_stage")->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.characterWorkspaceActive);
    const Figure* placed = nullptr;
    for (const Layer& layer : d.layers)
        for (const auto& entry : layer.frames)
            if (const Figure* figure = entry.second.findFigure(d.activeFigureId))
                placed = figure;
    ASSERT_NE(placed, nullptr) << "nothing was placed";
    const auto shows = std::find_if(placed->segments.begin(), placed->segments.end(),
                                    [clipId](const Segment& s) { return s.segGroupId == clipId; });
    ASSERT_NE(shows, placed->segments.end());
    EXPECT_TRUE(characterTabNear(placed->location, QPointF(860, 500), 1e-6))
        << placed->location.x() << "," << placed->location.y();
    EXPECT_TRUE(characterTabNear(shows->location, QPointF(200, 0), 1e-6))
        << shows->location.x() << "," << shows->location.y();
    // The clip holds the handles it was built with.
    const Group& clip = d.groups[static_cast<std::size_t>(d.getGroupPosition(clipId))];
    EXPECT_TRUE(characterTabNear(clip.handleStart, QPointF(0.0, 0.5), 1e-9));
    EXPECT_TRUE(characterTabNear(clip.handleEnd, QPointF(1.0, 0.5), 1e-9));
}

} // namespace

TEST(CharacterWorkspaceWindow, AddingTheCharacterUsesTheHandlesTheToolShows)
{
    addCharacterWithShownHandles(false);
}

TEST(CharacterWorkspaceWindow, AddingTheCharacterAfterLeavingTheHandlesToolUsesTheHandlesItShowed)
{
    addCharacterWithShownHandles(true);
}

INSTANTIATE_TEST_SUITE_P(CharacterWorkspaceWindow, CharacterHandlesFromArt,
                         ::testing::Values(CharacterArtRow{"InTheClip", true},
                                           CharacterArtRow{"DrawnOnTheStage", false}),
                         [](const ::testing::TestParamInfo<CharacterArtRow>& info) {
                             return std::string(info.param.name);
                         });

// How the person makes another part the one on the stage, moves parts in the list, or comes back
// to the character from another one.
enum class PartSwitch { RowClick, CanvasPress, RowDrag, CharacterCombo };

struct PartSwitchRow
{
    const char* name;
    PartSwitch how;
};

void PrintTo(const PartSwitchRow& row, std::ostream* out)
{
    *out << row.name;
}

namespace {

// Both handles of a part as the handles tool works them out of two parts' art: a wide arm A
// (300, 440, 200 x 120) about (400, 500) and a tall body B (800, 420, 60 x 160) about (830, 500).
// The character's centre is the mean of the two centres, (615, 500). A's axis runs across it,
// from (300, 500) to (500, 500); its right end is nearer the centre, so it starts there. B's
// axis runs down it, from (830, 420) to (830, 580); both ends are as near, so it starts at the
// top.
constexpr QRectF kArmArt(300, 440, 200, 120);
constexpr QRectF kBodyArt(800, 420, 60, 160);
const QPointF kArmStart(500, 500);
const QPointF kArmEnd(300, 500);
const QPointF kBodyStart(830, 420);
const QPointF kBodyEnd(830, 580);

// A window in the Character workspace whose character has the arm as part 0 and the body as part
// 1 (the active one, on top of the list), with the handles tool chosen.
struct TwoPartHandlesWindow
{
    MainWindow window;
    Viewer* viewer = nullptr;
    CharacterPartListWidget* list = nullptr;
    int armClip = -1;
    int bodyClip = -1;

    bool open()
    {
        window.resize(1400, 900);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        Director& d = Director::instance();
        viewer = window.findChild<Viewer*>();
        window.setWorkspaceMode(MainWindow::Character);
        QCoreApplication::processEvents();
        if (!viewer || !d.characterWorkspaceActive || d.characters.size() != 1 ||
            d.characters[0].parts.size() != 1)
            return false;
        d.addBlankClipToActiveCharacter();
        QCoreApplication::processEvents();
        const Character& character = d.characters[0];
        if (character.parts.size() != 2 || d.activeCharacterPart != 1)
            return false;
        armClip = character.parts[0].groupId;
        bodyClip = character.parts[1].groupId;
        // As an import writes art: into each clip, the stage shown again from there.
        const auto giveArt = [&d](int partIndex, int figureId, const QRectF& art) {
            const CharacterPart& part = d.characters[0].parts[static_cast<std::size_t>(partIndex)];
            Group& clip = d.groups[static_cast<std::size_t>(d.getGroupPosition(part.groupId))];
            if (clip.layers.empty())
                clip.layers.emplace_back();
            clip.layers[0].frames[0].figures.push_back(
                characterTabInkFigure(figureId, art.translated(-part.offset)));
        };
        giveArt(0, 4001, kArmArt);
        giveArt(1, 4002, kBodyArt);
        d.unpackActiveCharacterPart();
        d.updateViews(false);
        QCoreApplication::processEvents();
        auto* column = window.findChild<CharacterDesignColumn*>();
        list = column ? column->panel()->list() : nullptr;
        if (!list || list->count() != 2)
            return false;
        QAction* tool = Commands::instance().getActionById(QStringLiteral("handles_tool"));
        if (!tool || !tool->isEnabled())
            return false;
        tool->trigger();
        QCoreApplication::processEvents();
        return d.currentTool == 18;
    }

    const Group& clip(int id) const
    {
        const Director& d = Director::instance();
        return d.groups[static_cast<std::size_t>(std::max(d.getGroupPosition(id), 0))];
    }

    QPoint rowNamePoint(int row) const
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        return rect.topLeft() + QPoint(80, rect.height() / 2);
    }

    void switchParts(PartSwitch how)
    {
        switch (how) {
        case PartSwitch::RowClick:
            // The arm is listed below the body.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowNamePoint(1));
            break;
        case PartSwitch::CanvasPress:
            // Away from the body's handles, on the arm.
            characterTabMouseDrag(*viewer, kArmArt.center(), kArmArt.center(), 0);
            break;
        case PartSwitch::RowDrag: {
            // The body's row dragged below the arm's: the body goes behind it and stays active.
            const QRect last = list->visualRect(list->model()->index(1, 0));
            const QPoint from = rowNamePoint(0);
            const QPoint to(from.x(), last.bottom() - 2);
            QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, from);
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(list->viewport(), from + (to - from) * step / 4);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, to);
            break;
        }
        case PartSwitch::CharacterCombo: {
            // "New Character…" picked from the combo's list, then the first character again.
            auto* combo =
                window.findChild<CharacterDesignColumn*>()->panel()->findChild<QComboBox*>();
            // Each wait ends when the list is there (or gone); on a loaded machine the server
            // can take many seconds to map and expose it, so the bound only ends a list that
            // never comes.
            constexpr int kListWaitMs = 120000;
            const auto pick = [combo](int data) {
                QAbstractItemView* view = combo->view();
                // On a loaded machine the list can close again before its entry is clicked
                // (the panel is still settling after the character was made): it is opened
                // again, as a person would.
                for (int round = 0; round < 5; ++round) {
                    combo->showPopup();
                    if (!QTest::qWaitForWindowExposed(view->window(), kListWaitMs))
                        return false;
                    // The list may still be laid out when it is first exposed, and the panel
                    // may fill the combo again meanwhile: the entry is looked up afresh.
                    QModelIndex entry;
                    if (!QTest::qWaitFor(
                            [&] {
                                if (!view->window()->isVisible())
                                    return true;
                                entry = view->model()->index(combo->findData(data), 0);
                                if (!entry.isValid() || !view->viewport()->isVisible())
                                    return false;
                                view->scrollTo(entry);
                                return view->visualRect(entry).isValid();
                            },
                            kListWaitMs))
                        return false;
                    if (!view->window()->isVisible())
                        continue;
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      view->visualRect(entry).center());
                    // The list closes before the next one may open.
                    return QTest::qWaitFor([&] { return !view->window()->isVisible(); },
                                           kListWaitMs);
                }
                return false;
            };
            Director& d = Director::instance();
            ASSERT_TRUE(pick(-2));
            ASSERT_TRUE(QTest::qWaitFor([&] { return d.characters.size() == 2u; }, kListWaitMs))
                << "no character was made";
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return combo->currentData().toInt() == d.activeCharacterId; }, kListWaitMs));
            ASSERT_TRUE(pick(d.characters[0].id));
            ASSERT_TRUE(QTest::qWaitFor([&] { return d.activeCharacterId == d.characters[0].id; },
                                        kListWaitMs))
                << "the first character is not back";
            break;
        }
        }
        QCoreApplication::processEvents();
    }
};

} // namespace

class HandlesShownAcrossAPartSwitch : public ::testing::TestWithParam<PartSwitchRow>
{};

// The handles the tool works out from the art stay shown when another part comes onto the stage
// or the parts change places, and a press on the handle drawn there drags it.
TEST_P(HandlesShownAcrossAPartSwitch, AndTheDrawnHandleDrags)
{
    const PartSwitchRow& c = GetParam();
    TwoPartHandlesWindow w;
    ASSERT_TRUE(w.open());
    Director& d = Director::instance();
    QPointF start;
    QPointF end;
    ASSERT_TRUE(d.characterPartHandleWorld(1, start, end));
    ASSERT_TRUE(characterTabNear(start, kBodyStart, 1e-6)) << start.x() << "," << start.y();

    w.switchParts(c.how);
    const bool bodyActive = c.how == PartSwitch::RowDrag || c.how == PartSwitch::CharacterCombo;
    const int activeClip = bodyActive ? w.bodyClip : w.armClip;
    const std::vector<int> partClips = {d.characters[0].parts[0].groupId,
                                        d.characters[0].parts[1].groupId};
    ASSERT_EQ(partClips, c.how == PartSwitch::RowDrag ? (std::vector<int>{w.bodyClip, w.armClip})
                                                      : (std::vector<int>{w.armClip, w.bodyClip}));
    ASSERT_EQ(d.characters[0].parts[static_cast<std::size_t>(d.activeCharacterPart)].groupId,
              activeClip);
    ASSERT_EQ(d.currentTool, 18);

    // Every part shows its worked-out handles.
    for (int i = 0; i < 2; ++i) {
        const bool arm = partClips[static_cast<std::size_t>(i)] == w.armClip;
        ASSERT_TRUE(d.characterPartHandleWorld(i, start, end));
        EXPECT_TRUE(characterTabNear(start, arm ? kArmStart : kBodyStart, 1e-6))
            << "part " << i << " shows its start at " << start.x() << "," << start.y();
        EXPECT_TRUE(characterTabNear(end, arm ? kArmEnd : kBodyEnd, 1e-6))
            << "part " << i << " shows its end at " << end.x() << "," << end.y();
    }

    // The active part's start handle, where it is drawn, dragged 40 towards the art's centre.
    ASSERT_TRUE(d.characterPartHandleWorld(d.activeCharacterPart, start, end));
    const QPointF towards = bodyActive ? QPointF(0, 40) : QPointF(-40, 0);
    characterTabMouseDrag(*w.viewer, start, start + towards, 4);
    const Group& clip = w.clip(activeClip);
    if (bodyActive) {
        // Fitted 60 wide and 160 long about (830, 500): the start at (830, 460) is
        // (0.5, (460 - 500) / 160 + 0.5).
        EXPECT_NEAR(clip.width, 60.0, 1e-6);
        EXPECT_NEAR(clip.length, 160.0, 1e-6);
        EXPECT_TRUE(characterTabNear(clip.handleStart, QPointF(0.5, 0.25), 0.02))
            << clip.handleStart.x() << "," << clip.handleStart.y();
        EXPECT_TRUE(characterTabNear(clip.handleEnd, QPointF(0.5, 1.0), 1e-9));
    } else {
        // Fitted 200 wide and 120 long about (400, 500): the start at (460, 500) is
        // ((460 - 400) / 200 + 0.5, 0.5).
        EXPECT_NEAR(clip.width, 200.0, 1e-6);
        EXPECT_NEAR(clip.length, 120.0, 1e-6);
        EXPECT_TRUE(characterTabNear(clip.handleStart, QPointF(0.8, 0.5), 0.02))
            << clip.handleStart.x() << "," << clip.handleStart.y();
        EXPECT_TRUE(characterTabNear(clip.handleEnd, QPointF(0.0, 0.5), 1e-9));
    }
}

INSTANTIATE_TEST_SUITE_P(CharacterWorkspaceWindow, HandlesShownAcrossAPartSwitch,
                         ::testing::Values(PartSwitchRow{"RowClick", PartSwitch::RowClick},
                                           PartSwitchRow{"CanvasPress", PartSwitch::CanvasPress},
                                           PartSwitchRow{"RowDrag", PartSwitch::RowDrag},
                                           PartSwitchRow{"CharacterCombo",
                                                         PartSwitch::CharacterCombo}),
                         [](const ::testing::TestParamInfo<PartSwitchRow>& info) {
                             return std::string(info.param.name);
                         });

// "Add to Frame" right after another part came onto the stage builds the character with the
// handles the tool shows: each clip is fitted to its art and holds its worked-out handles.
TEST(CharacterWorkspaceWindow, AddingTheCharacterAfterAPartSwitchUsesTheShownHandles)
{
    TwoPartHandlesWindow w;
    ASSERT_TRUE(w.open());
    Director& d = Director::instance();
    w.switchParts(PartSwitch::RowClick);
    ASSERT_EQ(d.activeCharacterPart, 0);

    characterTabCommand("character_add_to_stage")->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.characterWorkspaceActive);
    const Group& arm = w.clip(w.armClip);
    EXPECT_NEAR(arm.width, 200.0, 1e-6);
    EXPECT_NEAR(arm.length, 120.0, 1e-6);
    EXPECT_TRUE(characterTabNear(arm.handleStart, QPointF(1.0, 0.5), 1e-9))
        << arm.handleStart.x() << "," << arm.handleStart.y();
    EXPECT_TRUE(characterTabNear(arm.handleEnd, QPointF(0.0, 0.5), 1e-9));
    const Group& body = w.clip(w.bodyClip);
    EXPECT_NEAR(body.width, 60.0, 1e-6);
    EXPECT_NEAR(body.length, 160.0, 1e-6);
    EXPECT_TRUE(characterTabNear(body.handleStart, QPointF(0.5, 0.0), 1e-9));
    EXPECT_TRUE(characterTabNear(body.handleEnd, QPointF(0.5, 1.0), 1e-9));
    EXPECT_GE(d.activeFigureId, 0) << "nothing was placed";
}

// "From Figure" in the workspace takes the clips of the figure selected on the scene when the
// workspace was entered, also after a drawing of the part was picked on the stage.
TEST(CharacterWorkspaceWindow, FromFigureTakesTheSceneFigureAfterAPickOnTheStage)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& d = Director::instance();
    auto* viewer = window.findChild<Viewer*>();
    ASSERT_NE(viewer, nullptr);
    // The scene: figure 40 shows clips 3 and 8 on its two segments, and is selected.
    const auto namedClip = [](int id, const char* name) {
        Group clip;
        clip.id = id;
        clip.name = QString::fromLatin1(name);
        clip.layers.emplace_back();
        clip.layers.back().frames[0] = Frame();
        return clip;
    };
    d.groups = {namedClip(3, "Arm"), namedClip(8, "Hand")};
    Figure holder = characterTabInkFigure(40, QRectF(100, 100, 50, 50));
    holder.segments[0].segGroupId = 3;
    Segment second = holder.segments[0];
    second.id = 2;
    second.segGroupId = 8;
    holder.addSegment(second);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures = {holder};
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {40};

    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    const Character* character = d.activeCharacter();
    ASSERT_NE(character, nullptr);
    const std::size_t before = character->parts.size();
    // A drawing on the part's stage, picked with the move tool.
    const QRectF art(860, 440, 200, 120);
    {
        const CharacterPart& part =
            character->parts[static_cast<std::size_t>(d.activeCharacterPart)];
        Group& clip = d.groups[static_cast<std::size_t>(d.getGroupPosition(part.groupId))];
        if (clip.layers.empty())
            clip.layers.emplace_back();
        clip.layers[0].frames[0].figures.push_back(
            characterTabInkFigure(4001, art.translated(-part.offset)));
    }
    d.unpackActiveCharacterPart();
    d.updateViews(false);
    QCoreApplication::processEvents();
    characterTabCommand("move_tool")->trigger();
    QCoreApplication::processEvents();
    characterTabMouseDrag(*viewer, art.center(), art.center(), 0);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{4001});

    QToolButton* fromFigure = nullptr;
    for (auto* button :
         window.findChild<CharacterDesignColumn*>()->panel()->findChildren<QToolButton*>())
        if (button->accessibleName() == QStringLiteral("From Figure"))
            fromFigure = button;
    ASSERT_NE(fromFigure, nullptr);
    QTest::mouseClick(fromFigure, Qt::LeftButton);
    QCoreApplication::processEvents();

    character = d.activeCharacter();
    ASSERT_EQ(character->parts.size(), before + 2);
    EXPECT_EQ(character->parts[before].groupId, 3);
    EXPECT_EQ(character->parts[before].name, QStringLiteral("Arm"));
    EXPECT_EQ(character->parts[before + 1].groupId, 8);
    EXPECT_EQ(character->parts[before + 1].name, QStringLiteral("Hand"));
    EXPECT_EQ(d.activeCharacterPart, static_cast<int>(before + 1));
}

// Add Character to Frame chosen in Animation while the part's clip is open for editing: the open
// edit ends first and the character lands on the scene's frame, never inside the clip it shows,
// which would then hold itself.
TEST(CharacterWorkspaceWindow, AddingTheCharacterDuringAClipEditPlacesItOnTheScene)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& d = Director::instance();
    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    ASSERT_GE(d.activeCharacterPart, 0);
    const int clipId = characterTabActiveClip().id;
    d.layers[0].frames[0].figures.push_back(
        characterTabInkFigure(4002, QRectF(900, 400, 120, 200)));
    d.setSceneDirty();
    QCoreApplication::processEvents();

    // Placed once on scene frame 0; that instance's clip is then opened with Edit Clip.
    characterTabCommand("character_add_to_stage")->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.characterWorkspaceActive);
    ASSERT_FALSE(d.layers.empty());
    const auto showsPartClip = [clipId](const Figure& figure) {
        return std::any_of(figure.segments.begin(), figure.segments.end(),
                           [clipId](const Segment& s) { return s.segGroupId == clipId; });
    };
    const auto sceneInstances = [&d, &showsPartClip]() {
        int count = 0;
        for (const Layer& layer : d.mainLayers())
            for (const auto& entry : layer.frames)
                count += static_cast<int>(std::count_if(entry.second.figures.begin(),
                                                        entry.second.figures.end(), showsPartClip));
        return count;
    };
    ASSERT_EQ(sceneInstances(), 1);
    const int frameNumber = d.currentFrame;
    const Figure* instance = nullptr;
    for (const Figure& figure : d.layers[static_cast<std::size_t>(d.activeLayer)]
                                    .frames.at(frameNumber)
                                    .figures)
        if (showsPartClip(figure))
            instance = &figure;
    ASSERT_NE(instance, nullptr);
    d.selectedFigures = {instance->id};
    for (const Segment& s : instance->segments)
        if (s.segGroupId == clipId)
            d.selectedSegment = s.id;
    characterTabCommand("edit_group")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.editingClip);
    ASSERT_EQ(d.editedClipGroupId, clipId);

    characterTabCommand("character_add_to_stage")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.editingClip) << "the clip edit is still open";
    EXPECT_EQ(sceneInstances(), 2) << "the second character is not on the scene";
    const int at = d.getGroupPosition(clipId);
    ASSERT_GE(at, 0);
    for (const Layer& layer : d.groups[static_cast<std::size_t>(at)].layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                EXPECT_FALSE(showsPartClip(figure)) << "the clip holds itself on key " << entry.first;
}

namespace {

// A Shift drag on the canvas from one scene point to another, in four moves. The tools read the
// keys held from the keyboard, which the test's Shift stands in for.
void characterTabShiftDrag(Viewer& viewer, const QPointF& from, const QPointF& to)
{
    Director& d = Director::instance();
    d.toolModifiersOverride = ToolModifiers{false, false, true};
    struct KeysLetGo
    {
        Director& d;
        ~KeysLetGo() { d.toolModifiersOverride.reset(); }
    } letGo{d};
    const canvaswin::CanvasMap map(viewer);
    const QPoint a = map.toWidget(from);
    const QPoint b = map.toWidget(to);
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::ShiftModifier, a);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(&viewer, a + (b - a) * step / 4);
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::ShiftModifier, b);
    QCoreApplication::processEvents();
}

} // namespace

// A part whose clip has two layers: a Shift drag of the start handle moves the art of both with
// the part, as one step that Undo and Redo take back and give again whole, and leaving the
// workspace keeps the two layers where they were against each other. The first drag also writes
// the worked-out handles; the second runs on handles the document already holds.
TEST(CharacterWorkspaceWindow, AShiftDragOfThePartMovesTheArtOfEveryLayer)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    auto* viewer = window.findChild<Viewer*>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    ASSERT_EQ(d.characters.size(), 1u);
    ASSERT_EQ(d.activeCharacterPart, 0);
    const CharacterPart& part = d.characters[0].parts[0];
    const int clipId = part.groupId;
    {
        Group& clip = d.groups[static_cast<std::size_t>(d.getGroupPosition(clipId))];
        clip.layers.assign(2, Layer());
        clip.layers[0].frames[0].figures.push_back(
            characterTabInkFigure(4001, QRectF(300, 440, 200, 120).translated(-part.offset)));
        clip.layers[1].frames[0].figures.push_back(
            characterTabInkFigure(4002, QRectF(520, 420, 60, 160).translated(-part.offset)));
    }
    d.unpackActiveCharacterPart();
    d.updateViews(false);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.layers.size(), 2u);
    characterTabCommand("handles_tool")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentTool, 18);

    const auto artAt = [&d](std::size_t layer, int id) {
        const Figure* figure = d.layers.at(layer).frames.at(0).findFigure(id);
        return figure ? figure->location : QPointF(-1e9, -1e9);
    };
    const QPointF arm0 = artAt(0, 4001);
    const QPointF body0 = artAt(1, 4002);
    QAction* undoCommand = Commands::instance().getActionById(QStringLiteral("undo"));
    QAction* redoCommand = Commands::instance().getActionById(QStringLiteral("redo"));
    ASSERT_NE(undoCommand, nullptr);
    ASSERT_NE(redoCommand, nullptr);

    QPointF moved[2] = {};
    QPointF armBefore = arm0;
    QPointF bodyBefore = body0;
    for (const QPointF by : {QPointF(30, 20), QPointF(-10, 25)}) {
        SCOPED_TRACE(by.x() == 30 ? "first drag" : "second drag");
        const std::size_t steps = undo.undos().size();
        QPointF start;
        QPointF end;
        ASSERT_TRUE(d.characterPartHandleWorld(0, start, end));
        characterTabShiftDrag(*viewer, start, start + by);
        // The pointer lands on whole pixels: the art moves by where it landed, within a pixel.
        const QPointF armMoved = artAt(0, 4001) - armBefore;
        EXPECT_TRUE(characterTabNear(armMoved, by, 2.0)) << armMoved.x() << "," << armMoved.y();
        EXPECT_TRUE(characterTabNear(artAt(1, 4002) - bodyBefore, armMoved, 1e-9))
            << "the second layer's art did not move with the part";
        const std::size_t records = undo.undos().size();
        ASSERT_GT(records, steps) << "the drag left no step";

        ASSERT_TRUE(undoCommand->isEnabled());
        undoCommand->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(characterTabNear(artAt(0, 4001), armBefore, 1e-9));
        EXPECT_TRUE(characterTabNear(artAt(1, 4002), bodyBefore, 1e-9));
        EXPECT_EQ(undo.undos().size(), steps) << "one Undo did not take the whole drag back";
        ASSERT_TRUE(redoCommand->isEnabled());
        redoCommand->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(characterTabNear(artAt(0, 4001), armBefore + armMoved, 1e-9));
        EXPECT_TRUE(characterTabNear(artAt(1, 4002), bodyBefore + armMoved, 1e-9));
        EXPECT_EQ(undo.undos().size(), records);
        armBefore = artAt(0, 4001);
        bodyBefore = artAt(1, 4002);
        moved[by.x() == 30 ? 0 : 1] = armMoved;
    }

    window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.characterWorkspaceActive);
    const Group& clip = d.groups[static_cast<std::size_t>(d.getGroupPosition(clipId))];
    ASSERT_EQ(clip.layers.size(), 2u);
    const Figure* arm = clip.layers[0].frames.at(0).findFigure(4001);
    const Figure* body = clip.layers[1].frames.at(0).findFigure(4002);
    ASSERT_TRUE(arm && body);
    EXPECT_TRUE(characterTabNear(body->location - arm->location, body0 - arm0, 1e-6))
        << "the clip's layers moved against each other";
    EXPECT_FALSE(characterTabNear(moved[0] + moved[1], QPointF(), 1.0));
}

// With the part on the stage, its clip is the one being authored: an instance of it pasted there
// is refused with the reason. Once the only part is removed the stage is no clip, and the same
// paste goes in.
TEST(CharacterWorkspaceWindow, APasteOfThePartsClipIsRefusedOnItsStageAndTakenOnceThePartIsGone)
{
    MainWindow window;
    window.resize(1400, 900);
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    Viewer* viewer = window.viewerWidget();

    window.setWorkspaceMode(MainWindow::Character);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.characters.at(0).parts.size(), 1u);
    const int partClip = d.characters[0].parts[0].groupId;
    window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    ASSERT_GE(d.getGroupPosition(partClip), 0);

    // A scene figure showing the part's clip, copied with Ctrl+A and Ctrl+C.
    Figure shows;
    shows.id = 3000;
    Segment holder;
    holder.id = 1;
    holder.setLocation(QPointF(0.0, 40.0));
    holder.setLengthAndAngle();
    holder.segGroupId = partClip;
    shows.addSegment(holder);
    shows.setLocation(QPointF(500, 400));
    d.currentKeyframeFrame()->figures = {shows};
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(d.selectedFigures, std::vector<int>{3000});
    QTest::keyClick(viewer, Qt::Key_C, Qt::ControlModifier);

    window.setWorkspaceMode(MainWindow::Character);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.editedClipGroupId, partClip);
    const std::size_t onStage = d.currentKeyframeFrame()->figures.size();
    messages.clear();
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("A clip can't contain itself or one of its ancestors."));
    EXPECT_EQ(d.currentKeyframeFrame()->figures.size(), onStage);

    CharacterPanel* panel = window.characterDesignColumnWidget()->panel();
    QToolButton* remove = nullptr;
    for (QToolButton* button : panel->findChildren<QToolButton*>())
        if (button->accessibleName() == QStringLiteral("Remove"))
            remove = button;
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->list()->count() == 1; }));
    panel->list()->setCurrentRow(0);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.characters[0].parts.empty());
    EXPECT_EQ(d.editedClipGroupId, -1);

    messages.clear();
    const std::size_t onEmptyStage = d.currentKeyframeFrame()->figures.size();
    viewer->setFocus();
    QTest::keyClick(viewer, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(d.currentKeyframeFrame()->figures.size(), onEmptyStage + 1);
}

// Back in Animation after building a character, the person moves to another key and chooses Add
// Character to Frame: the character lands on the key they stand on now, not on the one they
// stood on when they opened the Character tab.
TEST(CharacterWorkspaceWindow, AddingTheCharacterAfterLeavingLandsOnTheKeyStoodOnNow)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    d.layers[0].frames[20] = Frame();
    d.invalidateFinalFrameCache();
    d.switchLayer(0);
    d.setPlayheadAt(0, true, false);
    QCoreApplication::processEvents();
    const std::size_t onFirstKey = d.layers[0].frames.at(0).figures.size();
    ASSERT_EQ(d.layers[0].frames.at(20).figures.size(), 0u);

    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    ASSERT_GE(d.activeCharacterPart, 0);
    d.layers[0].frames[0].figures.push_back(
        characterTabInkFigure(4003, QRectF(900, 400, 120, 200)));
    d.setSceneDirty();
    QCoreApplication::processEvents();
    window.setWorkspaceMode(MainWindow::Animation);
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.characterWorkspaceActive);
    ASSERT_EQ(d.currentFrame, 0);

    d.setPlayheadAt(20, true, false);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentFrame, 20);
    characterTabCommand("character_add_to_stage")->trigger();
    QCoreApplication::processEvents();

    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), onFirstKey)
        << "the character went onto the key stood on when the tab was opened";
    EXPECT_EQ(d.layers[0].frames.at(20).figures.size(), 1u);
    EXPECT_EQ(d.currentFrame, 20);
}
