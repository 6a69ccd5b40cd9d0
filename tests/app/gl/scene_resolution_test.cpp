#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "widgets/change_res_popup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

// Answers the next Scene Resolution dialog with a size, or cancels it.
void answerSceneResolution(const QString& width, const QString& height, bool accept, QSize* shown)
{
    QTimer::singleShot(0, [=] {
        auto* popup = qobject_cast<ChangeResPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        *shown = QSize(popup->widthField->text().toInt(), popup->heightField->text().toInt());
        if (!accept) {
            popup->cancelButtonPressed();
            return;
        }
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

    answerSceneResolution("1024", "768", false, &shown);
    action->trigger();
    EXPECT_EQ(shown, QSize(800, 600));
    EXPECT_EQ(director.viewer->sceneWidth(), 800);
    EXPECT_EQ(director.viewer->sceneHeight(), 600);
}
