#pragma once

// Checks shared by the tests of the command tables: where each command is registered, and
// whether its keys reach it on the shown window.

#include "director/commands.h"
#include "director/director.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <span>

namespace vktest {

struct CommandRow
{
    const char* id;
    ShortcutCategory category;
    const char* primaryShortcut; // portable text, "" for none
    bool onWindow;               // in the window's own action list
    bool autoRepeat = false;
};

inline QAction* commandAction(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

// The rows are registered one right after another, in this order, each with its category,
// primary shortcut, auto-repeat and place on the window.
inline void expectCommandTable(const QWidget& window, std::span<const CommandRow> rows)
{
    const QList<QAction*> all = Commands::instance().allActions();
    QAction* first = commandAction(rows.front().id);
    ASSERT_NE(first, nullptr) << rows.front().id;
    const qsizetype start = all.indexOf(first);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CommandRow& row = rows[i];
        SCOPED_TRACE(row.id);
        QAction* action = commandAction(row.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(all.indexOf(action), start + qsizetype(i)) << "registration order";
        EXPECT_EQ(Commands::instance().categoryForAction(action), row.category);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(row.primaryShortcut));
        EXPECT_EQ(window.actions().contains(action), row.onWindow);
        EXPECT_EQ(action->autoRepeat(), row.autoRepeat);
    }
}

// Presses every key sequence of each command on the window and expects exactly one trigger of
// that command per press.
inline void expectKeysReachCommands(QWidget& window, std::span<const CommandRow> rows)
{
    for (const CommandRow& row : rows) {
        QAction* action = commandAction(row.id);
        ASSERT_NE(action, nullptr) << row.id;
        if (!row.onWindow || !action->isEnabled())
            continue;
        for (const QKeySequence& sequence : action->shortcuts()) {
            SCOPED_TRACE(std::string(row.id) + " on " +
                         sequence.toString(QKeySequence::PortableText).toStdString());
            QSignalSpy triggered(action, &QAction::triggered);
            const QKeyCombination key = sequence[0];
            QTest::keyClick(&window, key.key(), key.keyboardModifiers());
            EXPECT_EQ(triggered.count(), 1);
        }
    }
}

// Shows the window and makes it the active one, so that its shortcuts apply.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace vktest
