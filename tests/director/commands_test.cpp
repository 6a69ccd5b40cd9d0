/*
 * Exercises the Commands singleton, which ties QAction objects to string ids and shortcut
 * categories. Three kinds of lookup are compared: an action by id, a category by id and a category
 * by action, and they can give different answers for the same id. Every test works on the one
 * shared registry and compares whole lists or absent ids, so leftovers from an earlier test would
 * break it.
 */
#include "director/commands.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>

#include <memory>

namespace {

// The variable exists for its initializer, which runs during static initialization and so hands
// over the reset before main starts any test.
const bool g_resetRegistered = [] {
    vktest::addSingletonReset([] { Commands::instance().reset(); });
    return true;
}();

// A second registration overwrites the category kept for the id, but not the order of the list or
// the category kept with the first action.
TEST(Commands, SameIdTwiceListsBothAndFindsTheFirst)
{
    Commands& commands = Commands::instance();
    QAction first, second;
    commands.addAction(&first, "play", Playback);
    commands.addAction(&second, "play", View);

    EXPECT_EQ(commands.allActions(), (QList<QAction*>{&first, &second}));
    EXPECT_EQ(commands.getActionById(QStringLiteral("play")), &first);
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("play")), View);
    EXPECT_EQ(commands.categoryForAction(&first), Playback);
    EXPECT_EQ(commands.categoryForAction(&second), View);
    EXPECT_EQ(first.objectName(), QStringLiteral("play"));
    EXPECT_EQ(first.property("_vrelShortcutCategory").toInt(), 0);
}

TEST(Commands, UnknownIdsAndNullActionsAreOther)
{
    Commands& commands = Commands::instance();
    EXPECT_EQ(commands.getActionById(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("nope")), Other);
    EXPECT_EQ(commands.categoryForAction(nullptr), Other);

    QAction registered, unregistered, namedLikeRegistered;
    commands.addAction(&registered, "rule_of_thirds", View);
    unregistered.setObjectName(QStringLiteral("something"));
    namedLikeRegistered.setObjectName(QStringLiteral("rule_of_thirds"));
    EXPECT_EQ(commands.categoryForAction(&unregistered), Other);
    // An action that was never added is still classed through its object name, so this one gets
    // the category of the registered id.
    EXPECT_EQ(commands.categoryForAction(&namedLikeRegistered), View);
}

// Lookup by id compares the current object name, while the id's category stays as it was stored at
// registration.
TEST(Commands, RenamedActionIsFoundUnderItsNewNameOnly)
{
    Commands& commands = Commands::instance();
    QAction action;
    commands.addAction(&action, "move_tool", Drawing);
    action.setObjectName(QStringLiteral("select_tool"));
    EXPECT_EQ(commands.getActionById(QStringLiteral("move_tool")), nullptr);
    EXPECT_EQ(commands.getActionById(QStringLiteral("select_tool")), &action);
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("move_tool")), Drawing);
}

TEST(Commands, NullIdGivesEmptyName)
{
    Commands& commands = Commands::instance();
    QAction action;
    action.setObjectName(QStringLiteral("before"));
    commands.addAction(&action, nullptr, Scene);
    // The earlier name "before" is overwritten, not kept as a fallback. A null QString equals an
    // empty one, so QString() serves as the key below.
    EXPECT_EQ(action.objectName(), QString());
    EXPECT_EQ(commands.categoryForActionId(QString()), Scene);
    EXPECT_EQ(commands.getActionById(QString()), &action);
}

// The registry does not own its actions: when their window goes, lookups must not hand out
// dangling pointers.
TEST(Commands, DestroyedActionsAreForgotten)
{
    Commands& commands = Commands::instance();
    QAction kept;
    auto doomed = std::make_unique<QAction>();
    commands.addAction(doomed.get(), "undo", Editing);
    commands.addAction(&kept, "redo", Editing);
    commands.addAction(doomed.get(), "undo", Editing); // listed twice

    // Both entries of the destroyed action must go, leaving one of the three.
    doomed.reset();
    EXPECT_EQ(commands.allActions(), QList<QAction*>{&kept});
    EXPECT_EQ(commands.getActionById(QStringLiteral("undo")), nullptr);
    EXPECT_EQ(commands.getActionById(QStringLiteral("redo")), &kept);
    // The id's category stays known, as for any registered id.
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("undo")), Editing);
}

TEST(Commands, ResetEmptiesTheRegistry)
{
    Commands& commands = Commands::instance();
    QAction action;
    commands.addAction(&action, "play", Playback);
    commands.reset();
    EXPECT_TRUE(commands.allActions().isEmpty());
    EXPECT_EQ(commands.categoryForActionId(QStringLiteral("play")), Other);
}

} // namespace
