#pragma once

// Checks shared by the command-table tests: a table's rows are registered in order with their
// attributes, and their keys reach them on the shown window.

#include "director/core/commands.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <span>
#include <string>

namespace cmdtest {

// One command as a table states it: by default on the window, enabled, not checkable and without
// auto-repeat. A row may leave checkable or checked open with std::nullopt.
struct CommandRow
{
    const char* id;
    ShortcutCategory category;
    const char* shortcut = ""; // primary key in portable text; empty for none
    bool onWindow = true;      // in the window's own action list, so its keys answer there
    std::optional<bool> checkable = false;
    std::optional<bool> checked = false;
    bool autoRepeat = false;
    bool enabled = true;
};

inline QAction* command(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

// The rows follow one another in the registry, in table order, each with its attributes.
inline void expectRegisteredInOrder(const QWidget& window, std::span<const CommandRow> rows)
{
    ASSERT_FALSE(rows.empty());
    const QList<QAction*> all = Commands::instance().allActions();
    QAction* first = command(rows.front().id);
    ASSERT_NE(first, nullptr) << rows.front().id;
    const qsizetype start = all.indexOf(first);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CommandRow& row = rows[i];
        SCOPED_TRACE(row.id);
        QAction* action = command(row.id);
        ASSERT_NE(action, nullptr);
        const qsizetype at = start + static_cast<qsizetype>(i);
        ASSERT_LT(at, all.size());
        EXPECT_EQ(all.at(at), action) << "registration order";
        EXPECT_EQ(action->objectName(), QString::fromLatin1(row.id));
        EXPECT_EQ(Commands::instance().categoryForAction(action), row.category);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromUtf8(row.shortcut));
        EXPECT_EQ(window.actions().contains(action), row.onWindow);
        if (row.checkable) {
            EXPECT_EQ(action->isCheckable(), *row.checkable);
        }
        if (row.checked) {
            EXPECT_EQ(action->isChecked(), *row.checked);
        }
        EXPECT_EQ(action->autoRepeat(), row.autoRepeat);
        EXPECT_EQ(action->isEnabled(), row.enabled);
    }
}

// Shown and active, so that window-wide shortcuts apply.
inline bool showActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Whether a visible bar or menu of the window shows the action: its window-wide keys then work
// even when the action is not in the window's own list.
// An item of a menu counts as shown while the menu hangs, directly or through submenus, from a
// visible menu bar of the window: Qt routes the keys of menu items that way.
inline bool shownOnVisibleBar(const QWidget& window, const QAction* action, int depth = 0)
{
    for (const QObject* object : action->associatedObjects()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (widget && widget != &window && widget->isVisible() && widget->window() == &window)
            return true;
        const auto* menu = qobject_cast<const QMenu*>(object);
        if (menu && depth < 4 && shownOnVisibleBar(window, menu->menuAction(), depth + 1))
            return true;
    }
    return false;
}

// Presses the row's key and every other key of its command on the window. Each press triggers
// the command exactly once when it is enabled and on the window or on one of its visible bars (a
// clash with another command would trigger neither), and not at all otherwise.
inline void expectKeysReachCommands(QWidget& window, std::span<const CommandRow> rows)
{
    for (const CommandRow& row : rows) {
        SCOPED_TRACE(row.id);
        QAction* action = command(row.id);
        ASSERT_NE(action, nullptr);
        QList<QKeySequence> keys;
        if (*row.shortcut)
            keys.append(QKeySequence::fromString(QString::fromUtf8(row.shortcut),
                                                 QKeySequence::PortableText));
        for (const QKeySequence& key : action->shortcuts()) {
            if (!keys.contains(key))
                keys.append(key);
        }
        const bool reachable = row.onWindow || shownOnVisibleBar(window, action);
        // Enabled as the window now stands: a command may follow the selection.
        const int expected = reachable && action->isEnabled() ? 1 : 0;
        for (const QKeySequence& key : keys) {
            SCOPED_TRACE(key.toString(QKeySequence::PortableText).toStdString());
            QSignalSpy triggered(action, &QAction::triggered);
            // Commands that open a modal dialog (new scene, settings) are closed again at once.
            QTimer dismisser;
            QObject::connect(&dismisser, &QTimer::timeout, [] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            dismisser.start(0);
            QTest::keySequence(&window, key);
            EXPECT_EQ(triggered.count(), expected);
        }
    }
}

} // namespace cmdtest
