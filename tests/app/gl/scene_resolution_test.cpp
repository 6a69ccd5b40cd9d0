/*
 * Runs the scene_resolution command through its modal dialog and checks the viewer's scene size
 * afterwards. Triggering the action blocks until the dialog closes, so each test first queues a
 * zero-delay timer whose callback runs inside the dialog's event loop, fills in the fields and
 * closes it. The size checks after the trigger therefore see the finished result.
 */
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "seams/recording_user_messages.h"
#include "widgets/change_res_popup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Answers the next Scene Resolution dialog with a size, or cancels it.
void answerSceneResolution(const QString& width, const QString& height, bool accept, QSize* shown)
{
    // Captures by copy because the function returns before the callback runs. Only the target of
    // `shown` is shared, so the caller must keep it alive until the trigger returns.
    QTimer::singleShot(0, [=] {
        auto* popup = qobject_cast<ChangeResPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        *shown = QSize(popup->widthField->text().toInt(), popup->heightField->text().toInt());
        if (!accept) {
            popup->cancelButtonPressed();
            return;
        }
        // The opening size has already been stored in `shown`, so overwriting the fields here does
        // not affect it.
        popup->widthField->setText(width);
        popup->heightField->setText(height);
        popup->okButtonPressed();
    });
}

} // namespace

TEST(SceneResolutionCommand, AsksWithTheDialogAndResizesTheScene)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& director = Director::instance();
    ASSERT_TRUE(director.askSceneResolution);
    ASSERT_NE(director.viewer, nullptr);
    director.viewer->setSceneSize(640, 480);
    QAction* action = cmdtest::command("scene_resolution");
    ASSERT_NE(action, nullptr);

    QSize shown;
    answerSceneResolution("800", "600", true, &shown);
    action->trigger();
    EXPECT_EQ(shown, QSize(640, 480));
    EXPECT_EQ(director.viewer->sceneWidth(), 800);
    EXPECT_EQ(director.viewer->sceneHeight(), 600);

    // Cancelling returns before 1024 and 768 are typed. The dialog should open with 800 by 600,
    // the size accepted above, and leave it in place.
    answerSceneResolution("1024", "768", false, &shown);
    action->trigger();
    EXPECT_EQ(shown, QSize(800, 600));
    EXPECT_EQ(director.viewer->sceneWidth(), 800);
    EXPECT_EQ(director.viewer->sceneHeight(), 600);
}

// Typed and pressed as a person does: 99 is refused with the reason and the dialog stays open;
// an emptied field is refused too; 100 is the smallest size taken.
TEST(SceneResolutionCommand, TypedSizesUnder100AreRefusedAndTheDialogStaysOpen)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& director = Director::instance();
    director.viewer->setSceneSize(640, 480);
    RecordingUserMessages& messages = vktest::userMessages();
    // The texts are compared as a whole list below, so entries left from before would break the
    // match.
    messages.clear();
    std::vector<bool> openAfter;
    QTimer::singleShot(0, [&openAfter] {
        auto* popup = qobject_cast<ChangeResPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        QPushButton* ok = nullptr;
        for (QPushButton* b : popup->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK"))
                ok = b;
        ASSERT_NE(ok, nullptr);
        // Selecting all and pressing Backspace empties the field first, so an empty `text` leaves
        // it blank.
        const auto type = [](QLineEdit* field, const QString& text) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, text);
        };
        type(popup->widthField, QStringLiteral("99"));
        // Typed once and kept through all three presses of OK, which is why the final scene is 100
        // by 300.
        type(popup->heightField, QStringLiteral("300"));
        QTest::mouseClick(ok, Qt::LeftButton);
        openAfter.push_back(popup->isVisible());
        type(popup->widthField, QString());
        QTest::mouseClick(ok, Qt::LeftButton);
        openAfter.push_back(popup->isVisible());
        type(popup->widthField, QStringLiteral("100"));
        QTest::mouseClick(ok, Qt::LeftButton);
        openAfter.push_back(popup->isVisible());
        // A dialog still open here would keep the trigger below from returning, so the test would
        // hang instead of failing.
        if (popup->isVisible())
            popup->reject();
    });
    cmdtest::command("scene_resolution")->trigger();
    EXPECT_EQ(openAfter, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(messages.texts(),
              (std::vector<QString>{QStringLiteral("Please choose dimensions larger than 100."),
                                    QStringLiteral("Please enter a valid size.")}));
    EXPECT_EQ(director.viewer->sceneWidth(), 100);
    EXPECT_EQ(director.viewer->sceneHeight(), 300);
}
