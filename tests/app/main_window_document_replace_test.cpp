// File > New and Open replace the document: asked for while the animation plays they wait for the
// run to end, the saves asked for in the old document are made on it, and a project just created
// or opened is unmodified whatever workspace it comes up in.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/startup_dialog.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <functional>

namespace {

using SaveAnswer = UserMessages::SaveAnswer;

// Keys at 0 and 8 on one layer, the playhead at the start: a run of nine frames to play.
void playableScene(Director& director, const QString& path)
{
    director.layers.assign(1, Layer());
    director.activeLayer = 0;
    director.layers[0].frames[0] = Frame();
    director.layers[0].frames[8] = Frame();
    director.setPlayheadAt(0, true, false);
    director.filePath = path;
    director.sceneModified = true;
}

// Runs the scene with `during` called once on the first turn of the run; the clock moves a frame
// at every other turn, so the run ends by itself if nothing stops it.
void playWith(Director& director, const std::function<void()>& during)
{
    bool done = false;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!director.inPlayLoop)
            return;
        if (!done) {
            done = true;
            during();
            return;
        }
        vktest::clock().advance(1000 / 12 + 1);
    });
    turn.start();
    director.togglePlay();
    turn.stop();
    EXPECT_TRUE(done);
}

// Accepts the New dialog with its preset each time it opens, noting whether a run was going on.
struct NewDialogAnswerer
{
    QTimer timer;
    int accepted = 0;
    int duringRun = 0;
    NewDialogAnswerer()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* dialog =
                    qobject_cast<NewScenePresetDialog*>(QApplication::activeModalWidget())) {
                ++accepted;
                duringRun += Director::instance().inPlayLoop ? 1 : 0;
                dialog->accept();
            }
        });
        timer.start();
    }
};

int shownOfKind(const RecordingUserMessages& messages, RecordingUserMessages::Kind kind)
{
    int count = 0;
    for (const RecordingUserMessages::Shown& shown : messages.shown)
        count += shown.kind == kind ? 1 : 0;
    return count;
}

struct DocumentReplace : ::testing::Test
{
    MainWindow window;
    Director& director = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();

    void SetUp() override { messages.clear(); }
    void TearDown() override
    {
        window.setWorkspaceMode(MainWindow::Animation);
        director.sceneModified = false;
        messages.clear();
    }
    static QString pathOf(const QString& name)
    {
        const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
        QFile::remove(path);
        return path;
    }
};

// Ctrl+S and Ctrl+N pressed during the same turn of a run: the save is the old project's and
// writes it; the new scene comes after the run, asks nothing more (the work is saved) and is
// neither asked to be saved nor marked.
TEST_F(DocumentReplace, NewDuringPlaybackComesAfterTheRunAndTheSaveAskedInIt)
{
    const QString path = pathOf(QStringLiteral("played_then_new.vkproj"));
    playableScene(director, path);
    // Should a question come, Discard would let the New go on over unsaved work.
    messages.saveAnswers = {SaveAnswer::Discard};
    NewDialogAnswerer answerer;
    playWith(director, [] {
        registeredCommand("save")->trigger();
        registeredCommand("new")->trigger();
    });
    answerer.timer.stop();

    EXPECT_FALSE(director.inPlayLoop);
    EXPECT_TRUE(QFileInfo::exists(path)) << "the save asked for in the run wrote the old project";
    EXPECT_EQ(shownOfKind(messages, RecordingUserMessages::Kind::FileQuestion), 0)
        << "no save was asked for the new scene";
    EXPECT_EQ(shownOfKind(messages, RecordingUserMessages::Kind::SaveQuestion), 0);
    EXPECT_EQ(answerer.accepted, 1);
    EXPECT_EQ(answerer.duringRun, 0) << "the New ran inside the run";
    EXPECT_EQ(director.layers.size(), 1u);
    EXPECT_EQ(director.layers[0].frames.size(), 1u);
    EXPECT_EQ(director.filePath, QStringLiteral("Untitled"));
    EXPECT_EQ(director.playhead, 0);
    EXPECT_FALSE(director.sceneModified);
}

// Open during a run, answered Save at its question: the project is saved and the chosen one
// opens (a save still waiting for the run would have refused the open without a word).
TEST_F(DocumentReplace, OpenDuringPlaybackAnsweredSaveSavesThenOpens)
{
    const QString other = pathOf(QStringLiteral("opened_after_run.vkproj"));
    director.layers.assign(3, Layer());
    for (Layer& layer : director.layers)
        layer.frames[0] = Frame();
    ASSERT_TRUE(director.saveProjectTo(other));
    const QString path = pathOf(QStringLiteral("played_then_open.vkproj"));
    playableScene(director, path);
    messages.clear();
    messages.fileAnswers = {other};
    messages.saveAnswers = {SaveAnswer::Save};
    playWith(director, [] { registeredCommand("open")->trigger(); });

    EXPECT_EQ(shownOfKind(messages, RecordingUserMessages::Kind::SaveQuestion), 1);
    EXPECT_EQ(messages.unanswered, 0);
    EXPECT_TRUE(QFileInfo::exists(path)) << "the answer Save saved the played project";
    EXPECT_EQ(director.filePath, other);
    EXPECT_EQ(director.layers.size(), 3u);
    EXPECT_FALSE(director.sceneModified);
}

// A new project in the character workspace gets its first character and part from the workspace;
// that is part of creating it: nothing is marked and no step is recorded.
TEST_F(DocumentReplace, NewInTheCharacterWorkspaceIsUnmodified)
{
    window.setWorkspaceMode(MainWindow::Character);
    ASSERT_TRUE(director.characterWorkspaceActive);
    director.sceneModified = false;
    NewDialogAnswerer answerer;
    registeredCommand("new")->trigger();
    answerer.timer.stop();

    ASSERT_EQ(answerer.accepted, 1);
    EXPECT_TRUE(director.characterWorkspaceActive);
    EXPECT_EQ(director.characters.size(), 1u);
    EXPECT_FALSE(director.sceneModified);
    EXPECT_FALSE(window.windowTitle().endsWith(QLatin1Char('*')))
        << window.windowTitle().toStdString();
    EXPECT_TRUE(Undo::instance().undos().empty());
}

// Opened from the start-up dialog while the character workspace was the last one used: the
// workspace comes back with the project's first character, and the project is unmodified.
TEST_F(DocumentReplace, StartupOpenIntoTheStoredCharacterWorkspaceIsUnmodified)
{
    const QString path = pathOf(QStringLiteral("stop_motion_startup.vkproj"));
    director.layers.assign(1, Layer());
    director.layers[0].role = 1; // a stop-motion layer
    director.layers[0].frames[0] = Frame();
    director.characters.clear();
    ASSERT_TRUE(director.saveProjectTo(path));
    director.filePath = QStringLiteral("Untitled");
    director.sceneModified = false;
    window.updateSettingInt(QStringLiteral("workspace/mode"), MainWindow::Character);
    ASSERT_TRUE(window.startupPromptPending());
    QTimer::singleShot(0, [path] {
        auto* popup = qobject_cast<StartupPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        popup->chosenFilePath = path;
        popup->done(2);
    });
    window.promptStartupIfNeeded();

    EXPECT_EQ(director.filePath, path);
    EXPECT_EQ(window.workspaceMode(), MainWindow::Character);
    EXPECT_TRUE(director.characterWorkspaceActive);
    EXPECT_FALSE(director.sceneModified);
    EXPECT_TRUE(Undo::instance().undos().empty());
}

} // namespace
