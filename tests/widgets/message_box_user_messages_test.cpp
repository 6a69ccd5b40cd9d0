#include "widgets/message_box_user_messages.h"

#include "common/test_support.h"

#include "geometry/director_utilities_scene.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The box is built but never run: a modal box would wait for a user.
TEST(MessageBoxUserMessages, PlainModalBoxWithTheTextAndOk)
{
    const QString text = "Can't change the root node of a figure\nwhile it is attached to another "
                         "figure.";
    const auto box = MessageBoxUserMessages::createBox(text);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->windowTitle(), QString());
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
}

// An explanation the user may silence: an information box over the given window, with OK and
// an unchecked "Don't show this again".
TEST(MessageBoxUserMessages, SilenceableBoxCarriesTheTitleAndAnUncheckedCheckBox)
{
    QWidget window;
    const auto box = MessageBoxUserMessages::createSilenceableBox(&window, "Bone Tool",
                                                                  "Select an image segment.");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), &window);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Bone Tool"));
    EXPECT_EQ(box->text(), QStringLiteral("Select an image segment."));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    ASSERT_NE(box->checkBox(), nullptr);
    EXPECT_EQ(box->checkBox()->text(), QStringLiteral("Don't show this again"));
    EXPECT_FALSE(box->checkBox()->isChecked());
}

// The Director's scene adapter shows its messages in that box unless given another receiver.
TEST(MessageBoxUserMessages, IsTheDefaultOfTheDirectorScene)
{
    const DirectorUtilitiesScene adapter;
    EXPECT_EQ(adapter.messages, &messageBoxUserMessages());
}

} // namespace
