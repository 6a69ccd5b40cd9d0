// The three places that ask whether to save unsaved work before it would be lost: closing the
// window, quitting to install an update, and starting a new scene. Each answer is checked at
// each place: Save saves first and goes on only when the save succeeded (saving is not available
// in this build, so it never does), Discard goes on without saving, Cancel stops.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "panels/startup_dialog.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace {

using SaveAnswer = UserMessages::SaveAnswer;

// What one place does with the window: true when the work went on.
struct Place
{
    const char* name;
    QString title;
    QString text;
    std::function<bool(MainWindow&)> run;
};

bool closeWindow(MainWindow& window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

bool quitForUpdate(MainWindow& window)
{
    return window.prepareToQuitForUpdate();
}

// A new scene replaces the three layers of the fixture by the one layer of an empty scene.
bool newScene(MainWindow& window)
{
    // The size question that follows is answered with its preset.
    QTimer acceptor;
    acceptor.setSingleShot(true);
    QObject::connect(&acceptor, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<NewScenePresetDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    acceptor.start(0);
    window.newProject();
    return Director::instance().layers.size() == 1;
}

const Place kPlaces[] = {
    {"close", QStringLiteral("Vellumkin"), QStringLiteral("Save before closing?\n"), closeWindow},
    {"update", QStringLiteral("Vellumkin"), QStringLiteral("Save before installing the update?\n"),
     quitForUpdate},
    {"new scene", QStringLiteral("Vellumkin"),
     QStringLiteral("You have unsaved work.\nSave before creating a new scene?\n"), newScene},
};

struct SaveQuestion : ::testing::Test
{
    MainWindow window;
    Director& director = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    QSignalSpy status{&director, &Director::transientStatusMessage};

    void SetUp() override
    {
        director.layers.resize(3);
        director.sceneModified = true;
        status.clear();
    }

    // Whether the place tried to save: the scene is untitled, so a save asks where to go (and
    // the recorder cancels, so the save fails).
    bool saveAttempted() const
    {
        for (const RecordingUserMessages::Shown& shown : messages.shown) {
            if (shown.kind == RecordingUserMessages::Kind::FileQuestion &&
                shown.title == QStringLiteral("Save Project"))
                return true;
        }
        return false;
    }
};

TEST_F(SaveQuestion, EachAnswerAtEachPlace)
{
    const struct
    {
        SaveAnswer answer;
        bool goesOn;
        bool saves;
    } answers[] = {
        {SaveAnswer::Save, false, true}, // the save fails, so the work stays
        {SaveAnswer::Discard, true, false},
        {SaveAnswer::Cancel, false, false},
    };
    for (const Place& place : kPlaces) {
        for (const auto& a : answers) {
            const std::string label =
                std::string(place.name) + " / answer " + std::to_string(static_cast<int>(a.answer));
            director.layers.resize(3);
            director.sceneModified = true;
            messages.clear();
            status.clear();
            messages.saveAnswers = {a.answer};

            EXPECT_EQ(place.run(window), a.goesOn) << label;

            ASSERT_EQ(messages.shown.size(), a.saves ? 2u : 1u) << label;
            const RecordingUserMessages::Shown& asked = messages.shown[0];
            EXPECT_EQ(asked.kind, RecordingUserMessages::Kind::SaveQuestion) << label;
            EXPECT_EQ(asked.parent, &window) << label;
            EXPECT_EQ(asked.title, place.title) << label;
            EXPECT_EQ(asked.text, place.text) << label;
            EXPECT_EQ(saveAttempted(), a.saves) << label;
        }
    }
}

// Work without unsaved changes is not asked about.
TEST_F(SaveQuestion, NothingIsAskedWithoutUnsavedChanges)
{
    for (const Place& place : kPlaces) {
        director.layers.resize(3);
        director.sceneModified = false;
        messages.clear();
        EXPECT_TRUE(place.run(window)) << place.name;
        EXPECT_TRUE(messages.shown.empty()) << place.name;
    }
}

// A refused close keeps the application running: the quitting flag is cleared again.
TEST_F(SaveQuestion, RefusedCloseClearsTheQuittingFlag)
{
    for (SaveAnswer answer : {SaveAnswer::Save, SaveAnswer::Cancel}) {
        Utilities::setApplicationQuitting(true);
        messages.saveAnswers = {answer};
        EXPECT_FALSE(closeWindow(window));
        EXPECT_FALSE(Utilities::isApplicationQuitting());
    }
    Utilities::setApplicationQuitting(true);
    messages.saveAnswers = {SaveAnswer::Discard};
    EXPECT_TRUE(closeWindow(window));
    EXPECT_TRUE(Utilities::isApplicationQuitting());
    Utilities::setApplicationQuitting(false);
}

struct CloseCounter : QObject
{
    int& count;
    explicit CloseCounter(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Close ? 1 : 0;
        return false;
    }
};

// Closing the window while the animation plays and answering Save: the save waits for the run
// to end, so the close is refused at first; once the run has ended the project is saved and the
// window closes by itself, without asking again.
TEST_F(SaveQuestion, SaveWhileClosingDuringPlaybackClosesOnceSaved)
{
    director.layers.resize(1);
    director.activeLayer = 0;
    director.layers[0].frames[0] = Frame();
    director.layers[0].frames[8] = Frame();
    director.setPlayheadAt(0, true, false);
    const QString path = vktest::testTempDir() + QStringLiteral("/played.vkproj");
    director.filePath = path;
    director.sceneModified = true;
    messages.clear();
    messages.saveAnswers = {SaveAnswer::Save};
    // The window is not shown (its canvas has no GL here): its close events are counted.
    int closeEvents = 0;
    CloseCounter counter(closeEvents);
    window.installEventFilter(&counter);

    bool closeAsked = false;
    bool refusedDuringRun = false;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!director.inPlayLoop)
            return;
        if (!closeAsked) {
            closeAsked = true;
            refusedDuringRun = !window.close();
            return;
        }
        vktest::clock().advance(1000 / 12 + 1);
    });
    turn.start();
    director.togglePlay();
    turn.stop();
    ASSERT_TRUE(closeAsked);
    EXPECT_TRUE(refusedDuringRun) << "the run was still going when Save was chosen";
    EXPECT_TRUE(QFileInfo::exists(path)) << "the project was saved once the run ended";
    EXPECT_FALSE(director.sceneModified);
    EXPECT_EQ(closeEvents, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(closeEvents, 2) << "the window asked to close again once the save had succeeded";
    int questions = 0;
    for (const RecordingUserMessages::Shown& shown : messages.shown)
        questions += shown.kind == RecordingUserMessages::Kind::SaveQuestion ? 1 : 0;
    EXPECT_EQ(questions, 1) << "the second close finds the work saved";
    EXPECT_FALSE(director.closeAfterSave);
}

} // namespace
