#pragma once

// Checks shared by the command-table tests: a table's rows are registered in order with their
// attributes, and their keys reach them on the shown window.

#include "app/main_window.h"
#include "common/test_support.h"
#include "director/commands.h"
#include "director/director.h"
#include "director/undo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

#include <span>

namespace cmdtest {

struct CommandRow
{
    const char* id;
    ShortcutCategory category;
    const char* shortcut = ""; // primary key in portable text; empty for none
    bool onWindow = true;
    bool checkable = false;
    bool checked = false;
    bool autoRepeat = false;
};

inline QAction* command(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

// The rows follow one another in the registry, in table order, each with its attributes.
inline void expectRegisteredInOrder(const MainWindow& window, std::span<const CommandRow> rows)
{
    const QList<QAction*> all = Commands::instance().allActions();
    QAction* first = command(rows.front().id);
    ASSERT_NE(first, nullptr) << rows.front().id;
    const qsizetype start = all.indexOf(first);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CommandRow& row = rows[i];
        SCOPED_TRACE(row.id);
        const qsizetype at = start + static_cast<qsizetype>(i);
        ASSERT_LT(at, all.size());
        QAction* action = all.at(at);
        EXPECT_EQ(action->objectName(), QString::fromLatin1(row.id));
        EXPECT_EQ(Commands::instance().categoryForAction(action), row.category);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromUtf8(row.shortcut));
        EXPECT_EQ(window.actions().contains(action), row.onWindow);
        EXPECT_EQ(action->isCheckable(), row.checkable);
        EXPECT_EQ(action->isChecked(), row.checked);
        EXPECT_EQ(action->autoRepeat(), row.autoRepeat);
        EXPECT_TRUE(action->isEnabled());
    }
}

// Shown and active, so that window-wide shortcuts apply.
inline bool showActive(MainWindow& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Every row with a key: pressing it on the window triggers the command exactly once when the
// command is on the window (a clash with another command would trigger neither), and not at all
// when it is not.
inline void expectKeysReachCommands(MainWindow& window, std::span<const CommandRow> rows)
{
    for (const CommandRow& row : rows) {
        if (!*row.shortcut)
            continue;
        SCOPED_TRACE(row.id);
        QAction* action = command(row.id);
        ASSERT_NE(action, nullptr);
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(&window, QKeySequence::fromString(QString::fromUtf8(row.shortcut),
                                                             QKeySequence::PortableText));
        EXPECT_EQ(triggered.count(), row.onWindow ? 1 : 0);
    }
}

} // namespace cmdtest
