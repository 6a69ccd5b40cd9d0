#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/shortcut_store.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

using C = ShortcutCategory;
using cmdtest::command;
using cmdtest::CommandRow;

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
    EXPECT_EQ(all.indexOf(command("save")), all.indexOf(command("nudge_big_down")) + 1);
    // Nothing jumps the canvas to the camera: no command offers it, on the shortcuts page or
    // anywhere else.
    EXPECT_EQ(command("jump_camera"), nullptr);
}

TEST(FileCommands, EveryKeyReachesItsCommand)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kFileRows);
}

TEST(FileCommands, SecondKeysAnswerButStayOutOfTheFactoryDefaults)
{
    MainWindow window;
    struct Case
    {
        const char* id;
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
        EXPECT_EQ(defaults.value(QString::fromLatin1(c.id)),
                  c.keys.front().toString(QKeySequence::PortableText));
    }
}

TEST(FileCommands, UndoAndRedoKeysReplayTheHistory)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Undo& undo = Undo::instance();
    undo.addNewFrameUndo(Frame(), 6, 0);
    ASSERT_EQ(undo.undos().size(), 1u);

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(undo.redos().size(), 1u);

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
        EXPECT_EQ(Director::instance().characterWorkspaceActive,
                  c.expectedMode == MainWindow::Character);
    }
}

TEST(FileCommands, NewStartsAnUnmodifiedSceneInTheAnimationWorkspace)
{
    MainWindow window;
    Director& director = Director::instance();
    director.layers.resize(3);
    // The scene size is asked first; its preset is taken.
    QTimer::singleShot(0, [] {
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
    ASSERT_TRUE(director.editingClip);
    vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    command("new")->trigger();
    EXPECT_FALSE(director.editingClip);
    EXPECT_TRUE(director.clipEditStack.empty());
    ASSERT_EQ(director.layers.size(), 1u);
    EXPECT_TRUE(director.layers[0].frames.size() <= 1u);
}
