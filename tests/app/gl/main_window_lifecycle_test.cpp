/*
 * Drives a MainWindow through its title, File > New, the startup prompt and a refused close, and
 * checks the outcome on the Director, the viewer and the settings file. Modal dialogs block their
 * caller, so a test first queues an answer and then calls the window method that opens the dialog.
 * The Director is one shared instance that outlives each window, so state left in it reaches the
 * next test.
 */
#include "app/main_window.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/startup_dialog.h"
#include "panels/status_bar.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

#include <functional>

namespace {

// Runs `answer` on the modal dialog of type T once it is open.
template <typename T> void answerLifecycleDialog(std::function<void(T*)> answer)
{
    // The answer is captured by value because the timer fires after this function has returned. If
    // a dialog of another type is open, the cast gives null and the test fails without answering
    // it.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

} // namespace

class MainWindowLifecycle : public ::testing::Test
{
protected:
    MainWindow window;
    Director& director = Director::instance();
};

TEST_F(MainWindowLifecycle, TitleNamesTheFileUpToItsFirstDot)
{
    // Only the path is set and no file is opened. The folder and everything from the first dot on
    // are dropped, so walk.cycle.vkproj gives "walk".
    director.filePath = QStringLiteral("/tmp/scenes/walk.cycle.vkproj");
    director.sceneModified = false;
    window.updateTitle();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumkin - walk"));
    director.sceneModified = true;
    window.updateTitle();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumkin - walk*"));
    director.sceneModified = false;
}

TEST_F(MainWindowLifecycle, NewSceneTakesTheSizeChosenInTheDialog)
{
    ASSERT_NE(window.viewerWidget(), nullptr);
    director.sceneModified = false;
    answerLifecycleDialog<NewScenePresetDialog>([](NewScenePresetDialog* dialog) {
        // The preset is found by the size stored with it, so the order of the entries does not
        // matter.
        dialog->presetCombo()->setCurrentIndex(dialog->presetCombo()->findData(QSize(1080, 1920)));
        dialog->accept();
    });
    window.newProject();
    EXPECT_EQ(window.viewerWidget()->sceneWidth(), 1080);
    EXPECT_EQ(window.viewerWidget()->sceneHeight(), 1920);

    // Cancelled: the scene stays as it is.
    director.layers.resize(2);
    answerLifecycleDialog<NewScenePresetDialog>([](NewScenePresetDialog* dialog) {
        // A different size is picked before the reject, so the checks also show that a choice in a
        // cancelled dialog is dropped. The second layer serves as a marker that a new scene would
        // remove.
        dialog->presetCombo()->setCurrentIndex(dialog->presetCombo()->findData(QSize(1080, 1080)));
        dialog->reject();
    });
    window.newProject();
    EXPECT_EQ(director.layers.size(), 2u);
    EXPECT_EQ(window.viewerWidget()->sceneWidth(), 1080);
    EXPECT_EQ(window.viewerWidget()->sceneHeight(), 1920);
}

// File > New ends a Draw Connected session: the button is let go and the status hint of the
// session goes with it.
TEST_F(MainWindowLifecycle, NewSceneEndsADrawConnectedSession)
{
    registeredCommand("draw_tool")->trigger();
    auto* button = window.findChild<QAbstractButton*>(QStringLiteral("drawTogetherButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(director.multiStrokeSessionRunning());
    ASSERT_TRUE(button->isChecked());
    // Kept while the session runs, because the same text is searched for again after it has ended.
    const QString hint = director.multiStrokeBuildStatusMessage();
    ASSERT_FALSE(hint.isEmpty());
    auto shows = [&](const QString& text) {
        for (const QLabel* label : window.statusBarWidget()->findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    };
    // Shows that the search can find the hint; without this the final check would pass even if the
    // hint had never been displayed.
    ASSERT_TRUE(shows(hint));

    director.sceneModified = false;
    answerLifecycleDialog<NewScenePresetDialog>(
        [](NewScenePresetDialog* dialog) { dialog->accept(); });
    window.newProject();
    EXPECT_FALSE(director.multiStrokeSessionRunning());
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(shows(hint));
}

TEST_F(MainWindowLifecycle, StartupDialogNewProjectGetsItsSize)
{
    ASSERT_TRUE(window.startupPromptPending());
    // Three layers mark the old scene; a new project leaves just one.
    director.layers.resize(3);
    answerLifecycleDialog<StartupPopup>([](StartupPopup* popup) {
        popup->chosenSceneSize = QSize(1440, 1080);
        popup->done(1);
    });
    window.promptStartupIfNeeded();
    EXPECT_EQ(director.layers.size(), 1u);
    EXPECT_EQ(window.viewerWidget()->sceneWidth(), 1440);
    EXPECT_TRUE(window.workspaceModeRestoredYet());
}

TEST_F(MainWindowLifecycle, LeavingTheStartupDialogToQuitOpensNothing)
{
    director.layers.resize(3);
    answerLifecycleDialog<StartupPopup>([](StartupPopup* popup) {
        popup->chosenSceneSize = QSize(1440, 1080);
        // The size and the result code are the same as in the test before, so the quitting flag
        // alone must keep the new project from being made.
        Utilities::setApplicationQuitting(true);
        popup->done(1);
    });
    window.promptStartupIfNeeded();
    // The flag is static and would stay set for later tests, so it is cleared before the checks.
    Utilities::setApplicationQuitting(false);
    EXPECT_EQ(director.layers.size(), 3u);
    EXPECT_FALSE(window.workspaceModeRestoredYet());
}

TEST_F(MainWindowLifecycle, RefusedCloseStillStoresTheMotionPanelButNotDockedPanels)
{
    ASSERT_NE(window.motionPanelWidget(), nullptr);
    director.sceneModified = true;
    // Queued before the close, since the modified scene makes the window ask about saving while it
    // handles the event.
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Cancel};
    QCloseEvent event;
    // sendEvent delivers at once, so the result can be read on the next line. A QCloseEvent starts
    // out accepted, so false means the window refused it.
    QCoreApplication::sendEvent(&window, &event);
    EXPECT_FALSE(event.isAccepted());
    // Written through to the file, so another store on it reads the value.
    QSettings file(window.settingsStore()->fileName(), QSettings::IniFormat);
    EXPECT_FALSE(file.value(QStringLiteral("motion/floatgeometry")).toByteArray().isEmpty());
    // Checked only when the caddy panel exists and is docked; a floating one may have a geometry
    // to store.
    if (window.keyframeCaddyPanel() && !window.keyframeCaddyPanel()->isWindow()) {
        EXPECT_FALSE(file.contains(QStringLiteral("caddy/floatgeometry")));
    }
    // Cleared so that the next test does not start with unsaved changes.
    director.sceneModified = false;
}
