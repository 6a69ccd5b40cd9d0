#include "widgets/message_box_user_messages.h"

#include "common/test_support.h"

#include "geometry/director_utilities_scene.h"

#include <QMessageBox>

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

// The Director's scene adapter shows its messages in that box unless given another receiver.
TEST(MessageBoxUserMessages, IsTheDefaultOfTheDirectorScene)
{
    const DirectorUtilitiesScene adapter;
    EXPECT_EQ(adapter.messages, &messageBoxUserMessages());
}

} // namespace
