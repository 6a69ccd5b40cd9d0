#pragma once

// How the Character workspace window tests open the window and switch it to the workspace, so
// each test starts from the same window and says only what it checks.
#include "app/main_window.h"
#include "common/shown_window.h"
#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

namespace charwin {

// Shows the window at the size these tests read it at. Call under ASSERT_NO_FATAL_FAILURE.
inline void showWindow(MainWindow& window)
{
    ASSERT_TRUE(vktest::showWindow(window));
}

// Switches the window to the Character workspace, which puts the scene aside and opens the active
// character's part on the stage. Call under ASSERT_NO_FATAL_FAILURE.
inline void enterWorkspace(MainWindow& window)
{
    window.setWorkspaceMode(MainWindow::Character);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Director::instance().characterWorkspaceActive);
}

} // namespace charwin
