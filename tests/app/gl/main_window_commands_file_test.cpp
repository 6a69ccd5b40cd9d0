/*
 * Drives the main window's file, editing and clip commands through their registered actions and
 * through key presses, then reads the result from the window and the Director and Undo singletons.
 * A MainWindow has to exist before a command is looked up, so the tests construct one first. One
 * table of rows feeds both the registration check and the key check. Commands that open a modal
 * dialog do not return until it closes, so those tests queue a zero-delay timer before the
 * trigger, and it answers the dialog from inside the dialog's own event loop.
 */
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/character.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/segment.h"
#include "panels/shortcut_store.h"
#include "seams/recording_user_messages.h"
#include "widgets/import_scene_popup.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using C = ShortcutCategory;
using cmdtest::command;
using cmdtest::CommandRow;

// Row order is part of the expectation, so a newly registered command needs its row at the
// matching place. A row without a key, such as back_fx, keeps the default of CommandRow. Only the
// first key is listed: redo shows Ctrl+Shift+Z here, and its Ctrl+Y is checked in a test of its
// own.
constexpr CommandRow kFileRows[] = {
    {"save", C::File, "Ctrl+S"},
    {"save_as", C::File, "Ctrl+Shift+S"},
    {"copy", C::Editing, "Ctrl+C"},
    {"paste_after", C::Editing, "Alt+Shift+V"},
    {"paste", C::Editing, "Ctrl+V"},
    {"paste_insert", C::Editing, "Ctrl+Shift+V"},
    {"cut", C::Editing, "Ctrl+X"},
    {"open", C::File, "Ctrl+O"},
    {"new", C::File, "Ctrl+N"},
    {"back_fx", C::View},
    {"undo", C::Editing, "Ctrl+Z"},
    {"redo", C::Editing, "Ctrl+Shift+Z"},
    {"duplicate", C::Editing, "D"},
    {"finalize_edit_group", C::Editing, "Alt+D"},
    {"cancel_edit_group", C::Editing},
    {"edit_group", C::Editing, "Alt+G"},
    {"create_group", C::Editing, "Ctrl+G"},
    {"new_blank_clip", C::Editing, "Alt+N"},
    {"import_scene", C::File},
    {"character_add_figure_clips", C::Editing},
    {"character_add_to_stage", C::Editing},
    {"split_clip", C::Editing, "Ctrl+Shift+G"},
    {"make_unique_clip", C::Editing},
    {"export_animation", C::File, "Alt+V"},
    {"delete", C::Editing, "Del"},
    {"ripple_delete", C::Editing, "Shift+Del"},
    {"enter_action", C::Playback, "Return"},
    {"new_frame", C::Playback, "A"},
};

} // namespace

TEST(FileCommands, AreRegisteredInTableOrderWithTheirKeys)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kFileRows);
    const QList<QAction*> all = Commands::instance().allActions();
    // The block has to start directly behind the last frame command: with nudge_big_down at index
    // 58, save must be at 59. An unregistered save gives -1, which cannot match, because the right
    // side is at least 0.
    EXPECT_EQ(all.indexOf(command("save")), all.indexOf(command("nudge_big_down")) + 1);
    // Nothing jumps the canvas to the camera: no command offers it, on the shortcuts page or
    // anywhere else.
    EXPECT_EQ(command("jump_camera"), nullptr);
}

TEST(FileCommands, EveryKeyReachesItsCommand)
{
    MainWindow window;
    // Qt matches window shortcuts only in the active window, so without activation the key checks
    // below would fail for a reason unrelated to the commands.
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kFileRows);
}

TEST(FileCommands, SecondKeysAnswerButStayOutOfTheFactoryDefaults)
{
    MainWindow window;
    struct Case
    {
        const char* id;
        // The order counts: the first key is the one the factory defaults must hold, the second is
        // only an alternative.
        QList<QKeySequence> keys;
    };
    const Case cases[] = {
        {"redo",
         {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}},
        {"delete", {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}},
        {"ripple_delete",
         {QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::SHIFT | Qt::Key_Backspace)}},
        {"enter_action", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}},
    };
    const QHash<QString, QString> defaults = ShortcutStore::factoryDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(command(c.id)->shortcuts(), c.keys);
        // The defaults hold one string for an id, so only the front key is compared. PortableText
        // does not depend on the locale: Qt::Key_Delete becomes "Del", the same spelling as in the
        // table.
        EXPECT_EQ(defaults.value(QString::fromLatin1(c.id)),
                  c.keys.front().toString(QKeySequence::PortableText));
    }
}

TEST(FileCommands, UndoAndRedoKeysReplayTheHistory)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Undo& undo = Undo::instance();
    // One entry is put straight into the history, so the test needs no real edit. The sizes of the
    // undo and redo lists then go from 1 and 0 to 0 and 1, and back again.
    undo.addNewFrameUndo(Frame(), 6, 0);
    ASSERT_EQ(undo.undos().size(), 1u);

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(undo.redos().size(), 1u);

    // Redo is pressed through its second key, Ctrl+Y, so the alternative is shown to work and not
    // merely to be listed.
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_TRUE(undo.redos().empty());
}

TEST(FileCommands, CharacterCommandsFirstSwitchToTheirWorkspace)
{
    struct Case
    {
        const char* id;
        int startMode;
        int expectedMode;
    };
    // Both commands run from both workspaces. The rows that start where they end show that the
    // command sets the workspace and does not toggle it.
    const Case cases[] = {
        {"character_add_figure_clips", MainWindow::Animation, MainWindow::Character},
        {"character_add_figure_clips", MainWindow::Character, MainWindow::Character},
        {"character_add_to_stage", MainWindow::Character, MainWindow::Animation},
        {"character_add_to_stage", MainWindow::Animation, MainWindow::Animation},
    };
    MainWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " from mode " + std::to_string(c.startMode));
        window.setWorkspaceMode(c.startMode);
        ASSERT_EQ(window.workspaceMode(), c.startMode);
        command(c.id)->trigger();
        EXPECT_EQ(window.workspaceMode(), c.expectedMode);
        // The Director keeps its own flag beside the window's mode, and the two have to agree
        // after every switch.
        EXPECT_EQ(Director::instance().characterWorkspaceActive,
                  c.expectedMode == MainWindow::Character);
    }
}

TEST(FileCommands, NewStartsAnUnmodifiedSceneInTheAnimationWorkspace)
{
    MainWindow window;
    Director& director = Director::instance();
    // Starting from three layers makes the later count of one a visible reset.
    director.layers.resize(3);
    // The scene size is asked first; its preset is taken.
    QTimer::singleShot(0, [] {
        // With no modal dialog open the cast gives null and the timer does nothing. Accepting the
        // dialog is what lets the trigger below return.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    command("new")->trigger();
    EXPECT_EQ(director.layers.size(), 1u);
    EXPECT_FALSE(director.sceneModified);
    EXPECT_EQ(window.workspaceMode(), MainWindow::Animation);
}

// File > New while a clip is edited ends the edit first: the new scene is one empty layer, and
// nothing of the old scene comes back afterwards.
TEST(FileCommands, NewWhileAClipIsEditedEndsTheEditFirst)
{
    MainWindow window;
    Director& director = Director::instance();
    director.layers.resize(3);
    command("new_blank_clip")->trigger();
    // Without an open clip edit the rest would pass while testing nothing, so the test stops here
    // if the command did not start one.
    ASSERT_TRUE(director.editingClip);
    // Starting a new scene here asks about saving first. The answer is taken from this queue, so
    // it has to be there before the command runs.
    vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    command("new")->trigger();
    EXPECT_FALSE(director.editingClip);
    // The flag and the stack are separate state, and ending the edit has to clear both.
    EXPECT_TRUE(director.clipEditStack.empty());
    ASSERT_EQ(director.layers.size(), 1u);
    EXPECT_TRUE(director.layers[0].frames.size() <= 1u);
}

namespace {

// Builds a key with one figure of a single segment. Only the figure id varies; the location is
// (40, 30) for every caller. setLengthAndAngle takes no arguments, so it has to run after the
// segment's location is set.
Frame importKeyWith(int figureId)
{
    Figure figure;
    figure.id = figureId;
    figure.location = QPointF(40.0, 30.0);
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(0.0, 20.0);
    segment.setLengthAndAngle();
    figure.segments.push_back(segment);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

} // namespace

// Import Scene asks for the project, then its own dialog asks where: the list's third entry
// ("Layer 2") with OK puts the other project's figure into the second layer's key; Cancel there
// changes nothing.
TEST(FileCommands, ImportSceneTakesItsPlaceFromItsDialog)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    // The same Director first plays the other project: a scene with figure 10 is saved to disk,
    // and openScene then replaces it in memory.
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = importKeyWith(10);
    const QString other = vktest::testTempDir() + QStringLiteral("/other.vkproj");
    ASSERT_TRUE(d.saveProjectTo(other));

    // Rebuilds the target scene for each pass, so the figure imported by the OK pass cannot be
    // counted in the Cancel pass. The history is cleared last, which leaves the import as the only
    // possible undo entry.
    const auto openScene = [&d] {
        d.layers.assign(2, Layer());
        d.layers[0].frames[0] = importKeyWith(1);
        d.layers[1].frames[0] = importKeyWith(2);
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
        Undo::instance().clearAll();
    };
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        openScene();
        vktest::userMessages().fileAnswers.push_back(other);
        bool asked = false;
        QTimer::singleShot(0, [&asked, accept] {
            auto* popup = qobject_cast<ImportScenePopup*>(QApplication::activeModalWidget());
            // If another dialog, or none, is open, asked stays false and the check after the
            // command fails.
            if (!popup)
                return;
            asked = true;
            // The playhead stands at index 0 while the field counts from one.
            EXPECT_EQ(popup->frameField->text(), QStringLiteral("1"));
            popup->targetList->setFocus();
            // Two steps down lead from the first entry to the third, which holds only if the list
            // opens on its first entry.
            QTest::keyClick(popup->targetList, Qt::Key_Down);
            QTest::keyClick(popup->targetList, Qt::Key_Down);
            EXPECT_EQ(popup->targetList->currentText(), QStringLiteral("Layer 2"));
            const QString press = accept ? QStringLiteral("OK") : QStringLiteral("Cancel");
            for (QPushButton* button : popup->findChildren<QPushButton*>())
                if (button->text() == press)
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        command("import_scene")->trigger();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
        ASSERT_EQ(d.layers.size(), 2u);
        // Layer 0 is the active one, so its unchanged count shows that the place came from the
        // dialog and not from the active layer.
        EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
        const Frame& second = d.layers[1].frames.at(0);
        ASSERT_EQ(second.figures.size(), accept ? 2u : 1u);
        if (accept) {
            // The imported figure is appended behind the layer's own, at index 1, with its saved
            // location, and the whole import is a single undo step.
            EXPECT_EQ(second.figures[1].location, QPointF(40.0, 30.0));
            EXPECT_EQ(Undo::instance().undos().size(), 1u);
        } else {
            EXPECT_TRUE(Undo::instance().undos().empty());
        }
    }
}

// From the Animation workspace, Add Figure Clips to Character switches to the Character
// workspace and the character then holds a part for the clip the selected figure shows, once
// however often the command runs.
TEST(FileCommands, AddFigureClipsFromTheAnimationWorkspaceAddsTheFiguresClip)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    Group arm;
    arm.id = 3;
    arm.name = QStringLiteral("Arm");
    arm.layers.emplace_back();
    arm.layers.back().frames[0] = Frame();
    d.groups = {arm};
    Frame key = importKeyWith(40);
    // This id ties the figure to the clip: the segment shows group 3, which is the Arm group made
    // above.
    key.figures[0].segments[0].segGroupId = 3;
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = key;
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {40};
    ASSERT_EQ(window.workspaceMode(), MainWindow::Animation);

    // Returns -1 when there is no active character, so a failure tells that case apart from a
    // character with no matching part. Each comparison adds 0 or 1 to the count.
    const auto partsShowingArm = [&d] {
        const Character* character = d.activeCharacter();
        if (!character)
            return -1;
        int count = 0;
        for (const CharacterPart& part : character->parts)
            count += part.groupId == 3 && part.name == QLatin1String("Arm");
        return count;
    };
    command("character_add_figure_clips")->trigger();
    EXPECT_EQ(window.workspaceMode(), MainWindow::Character);
    EXPECT_EQ(partsShowingArm(), 1);
    // The second run starts in the Character workspace, so it also covers the case without a
    // switch.
    command("character_add_figure_clips")->trigger();
    EXPECT_EQ(partsShowingArm(), 1);
}
