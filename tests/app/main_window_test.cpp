/*
 * Shows real windows and checks them from outside: a fresh one by its title, another by how a text
 * field and button placed in it respond to simulated input.
 */
#include "app/main_window.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

TEST(MainWindow, TitleNamesTheProjectAndItsUnsavedState)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumkin - Untitled"));
}

// Proves the headless widget path that later panels are tested through: a real window gets keys
// and clicks sent by QTest.
TEST(MainWindow, ReceivesKeysAndClicks)
{
    MainWindow window;
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* edit = new QLineEdit(central);
    auto* button = new QPushButton(QStringLiteral("OK"), central);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.setCentralWidget(central);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    edit->setFocus();
    // Typing v and k, then Backspace, leaves v, so text input and an editing key are both covered.
    QTest::keyClicks(edit, QStringLiteral("vk"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("v"));

    // The spy counts only signals emitted after it connects, so it must precede the click.
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}
