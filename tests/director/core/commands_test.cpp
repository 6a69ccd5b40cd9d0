/*
 * Exercises the Commands registry with the scoped ShortcutCategory enum: actions go in with an id
 * and a category, then are looked up by id, by pointer or as a list. The list follows registration
 * order, the id lookup follows the actions' present names, and the categories of ids outlive the
 * actions. The tests share one singleton and expect it to start empty.
 */
#include "director/core/commands.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>

#include <memory>

namespace {

// Runs as a static initializer. The lambda it passes captures nothing and fetches the singleton
// when called, so no registry has to exist yet at this point.
const bool g_commandsResetRegistered = [] {
    vktest::addSingletonReset([] { Commands::instance().reset(); });
    return true;
}();

// With "play" added first as Playback and then as View, the id finds the first action but reports
// View, the latest category. Each action still reports the category it was added with.
TEST(Commands, SameIdTwiceListsBothAndFindsTheFirst)
{
    Commands& commands = Commands::instance();
    QAction first, second;
    commands.addAction(&first, "play", ShortcutCategory::Playback);
    commands.addAction(&second, "play", ShortcutCategory::View);

    EXPECT_EQ(commands.allActions(), (QList<QAction*>{&first, &second}));
    EXPECT_EQ(commands.getActionById(QStringLiteral("play")), &first);
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("play")), ShortcutCategory::View);
    EXPECT_EQ(commands.categoryForAction(&first), ShortcutCategory::Playback);
    EXPECT_EQ(commands.categoryForAction(&second), ShortcutCategory::View);
    EXPECT_EQ(first.objectName(), QStringLiteral("play"));
    EXPECT_EQ(first.property("_vrelShortcutCategory").toInt(), 0);
}

TEST(Commands, UnknownIdsAndNullActionsAreOther)
{
    Commands& commands = Commands::instance();
    EXPECT_EQ(commands.getActionById(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("nope")), ShortcutCategory::Other);
    EXPECT_EQ(commands.categoryForAction(nullptr), ShortcutCategory::Other);

    QAction registered, unregistered, namedLikeRegistered;
    commands.addAction(&registered, "rule_of_thirds", ShortcutCategory::View);
    unregistered.setObjectName(QStringLiteral("something"));
    namedLikeRegistered.setObjectName(QStringLiteral("rule_of_thirds"));
    // Neither action was added, so the object name decides: "something" is no registered id and
    // falls to Other, "rule_of_thirds" is one and gives View.
    EXPECT_EQ(commands.categoryForAction(&unregistered), ShortcutCategory::Other);
    EXPECT_EQ(commands.categoryForAction(&namedLikeRegistered), ShortcutCategory::View);
}

TEST(Commands, RenamedActionIsFoundUnderItsNewNameOnly)
{
    Commands& commands = Commands::instance();
    QAction action;
    commands.addAction(&action, "move_tool", ShortcutCategory::Drawing);
    // The registry isn't told of the rename. The next lookups succeed only if names are read from
    // the actions at lookup time.
    action.setObjectName(QStringLiteral("select_tool"));
    EXPECT_EQ(commands.getActionById(QStringLiteral("move_tool")), nullptr);
    EXPECT_EQ(commands.getActionById(QStringLiteral("select_tool")), &action);
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("move_tool")), ShortcutCategory::Drawing);
}

// A null id is accepted as the empty id: the action loses its previous name and can be found, with
// its category, under the empty string.
TEST(Commands, NullIdGivesEmptyName)
{
    Commands& commands = Commands::instance();
    QAction action;
    action.setObjectName(QStringLiteral("before"));
    commands.addAction(&action, nullptr, ShortcutCategory::Scene);
    EXPECT_EQ(action.objectName(), QString());
    EXPECT_EQ(commands.categoryForActionId(QString()), ShortcutCategory::Scene);
    EXPECT_EQ(commands.getActionById(QString()), &action);
}

// The registry does not own its actions: when their window goes, lookups must not hand out
// dangling pointers.
TEST(Commands, DestroyedActionsAreForgotten)
{
    Commands& commands = Commands::instance();
    QAction kept;
    auto doomed = std::make_unique<QAction>();
    commands.addAction(doomed.get(), "undo", ShortcutCategory::Editing);
    commands.addAction(&kept, "redo", ShortcutCategory::Editing);
    // The second entry for the same pointer checks that destruction removes every occurrence;
    // dropping just one would leave a dangling pointer in the list.
    commands.addAction(doomed.get(), "undo", ShortcutCategory::Editing); // listed twice

    doomed.reset();
    EXPECT_EQ(commands.allActions(), QList<QAction*>{&kept});
    EXPECT_EQ(commands.getActionById(QStringLiteral("undo")), nullptr);
    EXPECT_EQ(commands.getActionById(QStringLiteral("redo")), &kept);
    // The id's category stays known, as for any registered id.
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("undo")), ShortcutCategory::Editing);
}

// Reset clears the id categories too, which the destruction of an action leaves in place. The
// action is still alive here, so its removal comes from the reset alone.
TEST(Commands, ResetEmptiesTheRegistry)
{
    Commands& commands = Commands::instance();
    QAction action;
    commands.addAction(&action, "play", ShortcutCategory::Playback);
    commands.reset();
    EXPECT_TRUE(commands.allActions().isEmpty());
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("play")), ShortcutCategory::Other);
}

} // namespace
