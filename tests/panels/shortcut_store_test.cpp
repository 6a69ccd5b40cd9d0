/*
 * Exercises the path of a shortcut map from the user's JSON file to the registered actions and
 * back, along with the rules for locked ids, reserved and clashing keys, category slugs and
 * tooltips. Loading takes the entries as they stand, and it is applying a map that trims, checks
 * and refuses them. Saving compares the map with the recorded factory defaults and removes the
 * file when they match. The Commands singleton and those defaults are shared by the whole process,
 * so a reset for both is registered before the tests run.
 */
#include "panels/shortcut_store.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// The variable exists only so that the lambda runs during static initialisation. Without the
// reset, the registry could still point to actions destroyed with an earlier test, and leftover
// factory defaults would change what a save does.
const bool g_resetRegistered = [] {
    vktest::addSingletonReset([] {
        Commands::instance().reset();
        ShortcutStore::setFactoryDefaults({});
    });
    return true;
}();

// An empty text gives an empty sequence, which the tests use for "no key".
QKeySequence keys(const char* portable)
{
    return QKeySequence::fromString(QString::fromLatin1(portable), QKeySequence::PortableText);
}

// Looks at the first key only; tests that care about further keys compare shortcuts() instead.
QString portable(const QAction* action)
{
    return action->shortcut().toString(QKeySequence::PortableText);
}

// The portable text Qt writes for a key, whatever order the modifiers were given in.
QString portable(const char* key)
{
    return keys(key).toString(QKeySequence::PortableText);
}

void writeShortcutFile(const QByteArray& bytes)
{
    const QString path = ShortcutStore::filePath();
    ASSERT_FALSE(path.isEmpty());
    // The folder for the settings may not exist yet, and opening a file for writing does not
    // create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The default argument is evaluated on each call, so it follows the path in force at that moment.
// A missing file and an empty one both read as empty.
QByteArray readShortcutFile(const QString& path = ShortcutStore::filePath())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A small registry as the command registration leaves it: every command with its default key.
class ShortcutStoreCommands : public ::testing::Test
{
protected:
    QAction* add(const char* id, const char* key,
                 ShortcutCategory category = ShortcutCategory::Other)
    {
        // Held by pointer so that the address given to the registry stays valid while the vector
        // grows.
        actions.push_back(std::make_unique<QAction>());
        QAction* action = actions.back().get();
        action->setShortcut(keys(key));
        Commands::instance().addAction(action, id, category);
        return action;
    }

    // Goes through the registry, which gives null for an unknown id, so callers that use the
    // result directly must pass an id from SetUp.
    QAction* action(const char* id)
    {
        return Commands::instance().getActionById(QString::fromLatin1(id));
    }

    // The set covers the special cases: three locked ids, the two fill-alpha commands that fall
    // back when their key clashes, and one command without a key. The test of currentStrings
    // relies on there being eight commands.
    void SetUp() override
    {
        add("undo", "Ctrl+Z", ShortcutCategory::Editing);
        add("play", "Space", ShortcutCategory::Playback);
        add("delete", "Del", ShortcutCategory::Editing);
        add("cancel", "Esc", ShortcutCategory::Editing);
        add("ripple_delete", "Shift+Del", ShortcutCategory::Editing);
        add("lower_fill_alpha", "Alt+[", ShortcutCategory::Drawing);
        add("raise_fill_alpha", "Alt+]", ShortcutCategory::Drawing);
        add("rule_of_thirds", "", ShortcutCategory::View);
    }

    std::vector<std::unique_ptr<QAction>> actions;
};

TEST(ShortcutCategoriesTest, SlugsFollowTheCategoryTable)
{
    // The numbers pin the order of the enumeration. 8 and -1 lie outside it and fall back to
    // "other", the same slug as 7.
    const struct
    {
        int value;
        const char* slug;
    } cases[] = {{0, "playback"}, {1, "editing"}, {2, "drawing"}, {3, "view"},  {4, "file"},
                 {5, "library"},  {6, "scene"},   {7, "other"},   {8, "other"}, {-1, "other"}};
    for (const auto& c : cases) {
        EXPECT_EQ(
            ShortcutCategories::slugForShortcutCategory(static_cast<ShortcutCategory>(c.value)),
            QString::fromLatin1(c.slug))
            << c.value;
    }

    // The way back is an exact match: a capital letter or a leading blank is enough to end at
    // Other. "all" also ends there, since it is a slug for the list and not a category.
    const struct
    {
        const char* slug;
        ShortcutCategory category;
    } back[] = {{"playback", ShortcutCategory::Playback}, {"scene", ShortcutCategory::Scene},
                {"file", ShortcutCategory::File},         {"other", ShortcutCategory::Other},
                {"all", ShortcutCategory::Other},         {"Playback", ShortcutCategory::Other},
                {" view", ShortcutCategory::Other},       {"", ShortcutCategory::Other}};
    for (const auto& c : back) {
        EXPECT_EQ(ShortcutCategories::categoryFromSlug(QString::fromLatin1(c.slug)), c.category)
            << c.slug;
    }

    // The list starts with "all" and then follows the numeric order of the categories.
    EXPECT_EQ(ShortcutCategories::orderedCategorySlugs(),
              (QStringList{"all", "playback", "editing", "drawing", "view", "file", "library",
                           "scene", "other"}));
}

TEST(ShortcutCategoriesTest, ActionSlugsComeFromTheRegistry)
{
    QAction play, unknown;
    Commands::instance().addAction(&play, "play", ShortcutCategory::Playback);
    // An object name does not make an action registered, so this one is expected to get "other"
    // just like an unknown id or a null action.
    unknown.setObjectName(QStringLiteral("not_registered"));

    EXPECT_EQ(ShortcutCategories::categorySlugForActionId(QStringLiteral("play")), "playback");
    EXPECT_EQ(ShortcutCategories::categorySlugForActionId(QStringLiteral("nope")), "other");
    EXPECT_EQ(ShortcutCategories::categorySlugForAction(&play), "playback");
    EXPECT_EQ(ShortcutCategories::categorySlugForAction(&unknown), "other");
    EXPECT_EQ(ShortcutCategories::categorySlugForAction(nullptr), "other");
}

TEST(ShortcutStoreTest, LockedIdsAndReservedKey)
{
    // Ids are compared whole and with case, so neither "Delete" nor "delete_frame" is locked by
    // its likeness to "delete".
    for (const char* id : {"delete", "cancel", "ripple_delete"})
        EXPECT_TRUE(ShortcutStore::isShortcutLockedToDefaults(QString::fromLatin1(id))) << id;
    for (const char* id : {"Delete", "delete_frame", "", "undo"})
        EXPECT_FALSE(ShortcutStore::isShortcutLockedToDefaults(QString::fromLatin1(id))) << id;

    // Only Esc pressed alone is reserved. With a modifier, or as the first step of a longer
    // sequence, it can be assigned.
    EXPECT_TRUE(ShortcutStore::isShortcutKeyReserved(QKeySequence(Qt::Key_Escape)));
    for (const char* key : {"", "Shift+Esc", "Ctrl+Esc", "Esc, A", "A"})
        EXPECT_FALSE(ShortcutStore::isShortcutKeyReserved(keys(key))) << key;
}

TEST(ShortcutStoreTest, ClashTest)
{
    // A brace and Shift with the matching bracket count as one key, in either order and with
    // further modifiers: Ctrl+} clashes with Ctrl+Shift+]. The plain bracket is a different key.
    // An empty sequence clashes with nothing, not even with another empty one, or else two
    // commands without a key would be in conflict.
    const struct
    {
        QKeySequence a, b;
        bool clash;
    } cases[] = {
        {keys("Ctrl+Z"), keys("Ctrl+Z"), true},
        {keys("Ctrl+Z"), keys("Ctrl+Y"), false},
        {QKeySequence(), QKeySequence(), false},
        {QKeySequence(), keys("A"), false},
        {QKeySequence(Qt::Key_BraceRight), keys("Shift+]"), true},
        {keys("Shift+]"), QKeySequence(Qt::Key_BraceRight), true},
        {QKeySequence(Qt::Key_BraceLeft), keys("Shift+["), true},
        {QKeySequence(Qt::Key_BraceRight), keys("]"), false},
        {QKeySequence(Qt::Key_BraceLeft), keys("Shift+]"), false},
        {QKeySequence(Qt::CTRL | Qt::Key_BraceRight), keys("Ctrl+Shift+]"), true},
        // Several combinations are only ever compared as they are.
        {QKeySequence(Qt::Key_BraceRight, Qt::Key_A), keys("Shift+], A"), false},
        {QKeySequence(Qt::Key_BraceRight, Qt::Key_A), QKeySequence(Qt::Key_BraceRight, Qt::Key_A),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortcutStore::shortcutsClash(c.a, c.b), c.clash)
            << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
    }
}

TEST(ShortcutStoreTest, FileSitsBesideTheSettingsFile)
{
    // Asking QSettings for its own file name makes the expected path follow wherever the settings
    // are directed, which a later test changes.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Vellumkin", "Vellumkin");
    EXPECT_EQ(ShortcutStore::filePath(),
              QFileInfo(settings.fileName()).absolutePath() + "/shortcuts.json");
}

TEST_F(ShortcutStoreCommands, ApplyingAMapFromTheFile)
{
    // No file: the registered keys stay.
    const ShortcutMap registered = ShortcutStore::currentStrings(&Commands::instance());
    ShortcutStore::applyFromFile(&Commands::instance());
    EXPECT_EQ(ShortcutStore::currentStrings(&Commands::instance()), registered);

    // Each entry meets one rule. The first three ids are locked, so their texts have no effect,
    // not even the empty one. Esc alone is refused for undo, but Shift+Esc is accepted. The blank
    // text for play is trimmed to nothing and clears the key, whereas Ctrl+Nonsense is no key and
    // leaves the old one. The unknown id is passed over.
    writeShortcutFile(R"({"version": 1, "shortcuts": {
        "delete": "X", "cancel": "Q", "ripple_delete": "",
        "undo": "Esc",
        "play": "   ",
        "rule_of_thirds": "Shift+Esc",
        "lower_fill_alpha": "Ctrl+Nonsense",
        "raise_fill_alpha": "Shift+Alt+]",
        "no_such_command": "Ctrl+Q"}})");
    ShortcutStore::applyFromFile(&Commands::instance());

    const struct
    {
        const char* id;
        const char* key;
    } expected[] = {
        {"delete", "Del"},
        {"cancel", "Esc"},
        {"ripple_delete", "Shift+Del"},
        {"undo", "Ctrl+Z"},
        {"play", ""},
        {"rule_of_thirds", "Shift+Esc"},
        {"lower_fill_alpha", "Alt+["},
        {"raise_fill_alpha", "Shift+Alt+]"},
    };
    // Both sides go through Qt's portable form because Qt puts modifiers in its own order:
    // Shift+Alt+] is written as Alt+Shift+].
    for (const auto& e : expected)
        EXPECT_EQ(portable(action(e.id)), portable(e.key)) << e.id;
    EXPECT_EQ(Commands::instance().getActionById("no_such_command"), nullptr);
}

TEST_F(ShortcutStoreCommands, TextsThatDoNotParseLeaveTheKey)
{
    // A text that fails to parse must not be confused with an empty one, which would clear the
    // key. The last text has a modifier but no key after it.
    for (const char* text : {"Nonsense", "Ctrl+Nonsense", "Ctrl+"}) {
        ShortcutStore::applyToCommands(&Commands::instance(),
                                       {{"undo", QString::fromLatin1(text)}});
        EXPECT_EQ(portable(action("undo")), portable("Ctrl+Z")) << text;
    }
}

TEST_F(ShortcutStoreCommands, AppliedKeyReplacesAlternatesAndUnmentionedCommandsStay)
{
    action("undo")->setShortcuts({keys("Ctrl+Z"), keys("Alt+Backspace")});
    // The blanks around the text are trimmed before it is parsed. The second key goes away because
    // the map gives a single new one.
    ShortcutStore::applyToCommands(&Commands::instance(), {{"undo", " Ctrl+U "}});
    EXPECT_EQ(action("undo")->shortcuts(), QList<QKeySequence>{keys("Ctrl+U")});
    EXPECT_EQ(portable(action("play")), "Space");
}

// A command registered with two keys keeps both when a map (a reset, the user's file, an import)
// gives it its first key, unless another command holds the second one by then.
TEST_F(ShortcutStoreCommands, AMapAtTheFirstRegisteredKeyGivesBackTheOthers)
{
    const QList<QKeySequence> both{keys("Ctrl+Z"), keys("Alt+Backspace")};
    action("undo")->setShortcuts(both);
    // Has to run while undo still holds both keys, because this is the moment they are recorded.
    // The map of defaults shows only the first one.
    ShortcutStore::takeFactoryDefaults(&Commands::instance());
    EXPECT_EQ(ShortcutStore::factoryDefaults().value("undo"), "Ctrl+Z");

    // The alternate returns only with the first registered key: Ctrl+Z gives both back, while
    // Ctrl+U stands alone and an empty text leaves nothing. In the last case play takes
    // Alt+Backspace, so undo gets Ctrl+Z without it.
    const struct
    {
        ShortcutMap map;
        QList<QKeySequence> undo;
    } cases[] = {
        {{{"undo", "Ctrl+Z"}}, both},
        {{{"undo", "Ctrl+U"}}, {keys("Ctrl+U")}},
        {{{"undo", ""}}, {}},
        {{{"undo", "Ctrl+Z"}, {"play", "Alt+Backspace"}}, {keys("Ctrl+Z")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map.value("undo").toStdString());
        // Starting from an unrelated key ensures that the expected list comes from applying the
        // map and is not left over.
        action("undo")->setShortcut(keys("F2"));
        ShortcutStore::applyToCommands(&Commands::instance(), c.map);
        EXPECT_EQ(action("undo")->shortcuts(), c.undo);
        // The same start again, because the import is a second way in that must follow the same
        // rule.
        action("undo")->setShortcut(keys("F2"));
        ShortcutStore::applyImportedMap(&Commands::instance(), c.map);
        EXPECT_EQ(action("undo")->shortcuts(), c.undo) << "imported";
        // A case may have given play the key Alt+Backspace; left there, it would keep undo from
        // getting its alternate back in a case that follows.
        action("play")->setShortcut(keys("Space"));
    }

    // The reset is a third way to the first registered key and must bring back the alternate as
    // well.
    action("undo")->setShortcut(keys("Ctrl+U"));
    ShortcutStore::resetToFactoryDefaults(&Commands::instance());
    EXPECT_EQ(action("undo")->shortcuts(), both);
}

TEST_F(ShortcutStoreCommands, FillAlphaCommandsFallBackWhenTheirKeyClashes)
{
    // When a fill-alpha command ends up sharing a key, it is the one that gives way and returns to
    // its Alt key. Shift+] and } count as the same key here. The clash may also be with a command
    // the map does not mention: Ctrl+Z is still held by undo in the fourth case. An empty key
    // clashes with nothing, so it stays empty.
    const struct
    {
        ShortcutMap map;
        const char* lower;
        const char* raise;
    } cases[] = {
        // The user gave the plain bracket to both a fill-alpha command and another command.
        {{{"lower_fill_alpha", "["}, {"undo", "["}}, "Alt+[", "Alt+]"},
        {{{"raise_fill_alpha", "Shift+]"}, {"play", "}"}}, "Alt+[", "Alt+]"},
        // A clash among other commands is left alone; a key of its own is kept.
        {{{"lower_fill_alpha", "["}, {"undo", "P"}, {"play", "P"}}, "[", "Alt+]"},
        {{{"lower_fill_alpha", "Ctrl+Z"}}, "Alt+[", "Alt+]"},
        {{{"raise_fill_alpha", ""}}, "Alt+[", ""},
    };
    for (const auto& c : cases) {
        ShortcutStore::applyToCommands(&Commands::instance(), c.map);
        EXPECT_EQ(portable(action("lower_fill_alpha")), portable(c.lower));
        EXPECT_EQ(portable(action("raise_fill_alpha")), portable(c.raise));
        // Back to the registered keys for the next case.
        ShortcutStore::applyToCommands(&Commands::instance(), {{"undo", "Ctrl+Z"},
                                                               {"play", "Space"},
                                                               {"lower_fill_alpha", "Alt+["},
                                                               {"raise_fill_alpha", "Alt+]"}});
    }
}

TEST_F(ShortcutStoreCommands, CurrentStringsTakeTheFirstKeyOfEveryNamedCommand)
{
    action("undo")->setShortcuts({keys("Ctrl+Z"), keys("Alt+Backspace")});
    QAction unnamed;
    unnamed.setShortcut(keys("F5"));
    // An empty id cannot be written as a map entry, so this command has to be left out.
    Commands::instance().addAction(&unnamed, "", ShortcutCategory::Other);

    const ShortcutMap map = ShortcutStore::currentStrings(&Commands::instance());
    // These are the eight commands from SetUp; the one without an id would make nine.
    EXPECT_EQ(map.size(), 8);
    EXPECT_EQ(map.value("undo"), "Ctrl+Z");
    EXPECT_EQ(map.value("delete"), "Del");
    // Checked apart from the value, because value() also gives an empty string for an id that is
    // missing.
    EXPECT_TRUE(map.contains("rule_of_thirds"));
    EXPECT_EQ(map.value("rule_of_thirds"), "");
    EXPECT_FALSE(map.contains(""));
}

TEST_F(ShortcutStoreCommands, ResetAppliesTheFactoryMapExceptLockedIds)
{
    ShortcutMap defaults = ShortcutStore::currentStrings(&Commands::instance());
    defaults.insert("play", ""); // a factory default without a key
    ShortcutStore::setFactoryDefaults(defaults);

    // Moves both commands away from their defaults so that the reset has something to undo.
    ShortcutStore::applyToCommands(&Commands::instance(), {{"undo", "U"}, {"play", "P"}});
    action("delete")->setShortcut(keys("D")); // changed behind the store's back
    ShortcutStore::resetToFactoryDefaults(&Commands::instance());

    EXPECT_EQ(portable(action("undo")), "Ctrl+Z");
    EXPECT_EQ(portable(action("play")), "");
    // The factory map holds Del for this command, but a locked id is skipped by the reset as well,
    // so the changed key stays.
    EXPECT_EQ(portable(action("delete")), "D");
}

TEST_F(ShortcutStoreCommands, NullRegistryAndActionsAreIgnored)
{
    // A usable file is in place, so the null registry is the only reason nothing is applied.
    writeShortcutFile(R"({"shortcuts": {"undo": "U"}})");
    ShortcutStore::applyFromFile(nullptr);
    ShortcutStore::applyToCommands(nullptr, {{"undo", "U"}});
    ShortcutStore::resetToFactoryDefaults(nullptr);
    ShortcutStore::registerAllTooltipBases(nullptr);
    ShortcutStore::refreshAllToolTips(nullptr);
    ShortcutStore::setActionToolTip(nullptr, "Base");
    ShortcutStore::refreshActionToolTip(nullptr);
    ShortcutStore::syncToolButtonToolTips(nullptr);
    EXPECT_TRUE(ShortcutStore::currentStrings(nullptr).isEmpty());
    // Without an action there are no keys to add, and the base comes back unchanged.
    EXPECT_EQ(ShortcutStore::formatToolTipWithShortcut("Base", nullptr), "Base");
    EXPECT_EQ(portable(action("undo")), "Ctrl+Z");
}

TEST(ShortcutStoreFileTest, LoadingTakesEntriesAsTheyAre)
{
    // Blanks in ids and keys are kept at this stage, and anything that is not a string becomes an
    // empty key, null included. Another version number or an extra member does not stop the load.
    writeShortcutFile(R"({"version": 7, "shortcuts": {
        " undo ": " Ctrl+Z ", "play": 5, "cut": null, "copy": "Ctrl+C"}, "extra": true})");
    const ShortcutMap expected{
        {" undo ", " Ctrl+Z "}, {"play", ""}, {"cut", ""}, {"copy", "Ctrl+C"}};
    EXPECT_EQ(ShortcutStore::loadFromFile(), expected);
}

TEST(ShortcutStoreFileTest, UnusableFilesGiveAnEmptyMap)
{
    const char* const contents[] = {
        "",                                            // empty file
        R"({"version": 1, "shortcuts": {"undo": "Ct)", // truncated
        "\x89PNG\r\n\x1a\n",                           // not text at all
        R"(["undo", "Ctrl+Z"])",                       // root is not an object
        R"({"version": 1})",                           // no shortcuts member
        R"({"shortcuts": ["Ctrl+Z"]})",                // shortcuts is not an object
    };
    // Each of these gives the same empty map as a missing file, so the map alone does not tell a
    // caller which case it was.
    for (const char* bytes : contents) {
        writeShortcutFile(QByteArray(bytes));
        EXPECT_TRUE(ShortcutStore::loadFromFile().isEmpty()) << bytes;
    }

    // The file has to go first, both to test the missing file and because a folder cannot be made
    // where a file of that name exists.
    QFile::remove(ShortcutStore::filePath());
    EXPECT_TRUE(ShortcutStore::loadFromFile().isEmpty());

    // A folder where the file should be cannot be read.
    ASSERT_TRUE(QDir().mkpath(ShortcutStore::filePath()));
    EXPECT_TRUE(ShortcutStore::loadFromFile().isEmpty());
}

// A file that did not read holds the person's keys in a form this run could not take: the next
// save, whether it finds the factory keys (which would remove the file) or a changed map, keeps
// it beside the new one, once.
TEST(ShortcutStoreFileTest, ASaveAfterAFileThatDidNotReadKeepsIt)
{
    const ShortcutMap defaults{{"undo", "Ctrl+Z"}, {"play", "Space"}};
    ShortcutStore::setFactoryDefaults(defaults);
    const QString path = ShortcutStore::filePath();
    const QString kept = path + QStringLiteral(".unreadable");
    struct Case
    {
        const char* bytes;
        ShortcutMap saved;
    };
    // The trailing comma makes the first two invalid JSON. The third is valid JSON with the wrong
    // shape, and it counts as not read just the same.
    const Case cases[] = {
        {R"({"version": 1, "shortcuts": {"undo": "Ctrl+U",}})", defaults},
        {R"({"version": 1, "shortcuts": {"undo": "Ctrl+U",}})", {{"undo", "U"}, {"play", "P"}}},
        {R"({"shortcuts": ["Ctrl+U"]})", defaults},
        {"\x89PNG\r\n\x1a\n", {{"undo", "U"}, {"play", "P"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Files kept by the previous case would hide whether this one sets its own file aside. A
        // name ending in -2 would be the sign of a second one.
        QFile::remove(kept);
        QFile::remove(kept + QStringLiteral("-2"));
        writeShortcutFile(QByteArray(c.bytes));
        ASSERT_TRUE(ShortcutStore::loadFromFile().isEmpty());
        ASSERT_TRUE(ShortcutStore::saveToFile(c.saved));
        // The file is kept byte for byte, so nothing in it is lost by the failed read.
        EXPECT_EQ(readShortcutFile(kept), QByteArray(c.bytes));
        const bool atDefaults = c.saved == defaults;
        // Saving the defaults leaves no file at the usual path: the unreadable one has moved away
        // and no new one is needed.
        EXPECT_EQ(QFileInfo::exists(path), !atDefaults);
        if (!atDefaults) {
            EXPECT_EQ(ShortcutStore::loadFromFile(), c.saved);
        }
        // By now no unreadable file is left at the usual path, so this save must not set anything
        // aside again.
        ASSERT_TRUE(ShortcutStore::saveToFile({{"undo", "V"}, {"play", "P"}}));
        EXPECT_FALSE(QFileInfo::exists(kept + QStringLiteral("-2"))) << "set aside once";
    }

    // A file that read is written over as before, and nothing is set aside.
    QFile::remove(kept);
    writeShortcutFile(R"({"shortcuts": {"undo": "Ctrl+U"}})");
    ASSERT_FALSE(ShortcutStore::loadFromFile().isEmpty());
    ASSERT_TRUE(ShortcutStore::saveToFile(defaults));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(kept));
}

// A shortcut file past the size an imported map may have is not read, even when what it starts
// with would parse, and the debug output says why.
TEST(ShortcutStoreFileTest, AnOversizedFileIsNotReadAndSaysWhy)
{
    QByteArray bytes = R"({"shortcuts": {"undo": "Ctrl+U"}})";
    writeShortcutFile(bytes);
    // Shows that the beginning of the file loads by itself before the padding is added.
    EXPECT_EQ(ShortcutStore::loadFromFile().value(QStringLiteral("undo")),
              QStringLiteral("Ctrl+U"));

    // Blanks after the closing brace are valid JSON, so the size alone can be the reason for
    // refusing this file.
    bytes.append(QByteArray(ShortcutStore::kMaxExchangeFileBytes, ' '));
    writeShortcutFile(bytes);
    // A Qt message handler is a plain function pointer, so the lambda cannot capture anything and
    // needs a static list to write to. Clearing it keeps a repeated run in the same process
    // correct.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    const ShortcutMap map = ShortcutStore::loadFromFile();
    // The previous handler goes back before the assertions, because a failed ASSERT leaves the
    // test at once.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(map.isEmpty());
    // An ASSERT, since the checks below index the first warning.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("too large to be a shortcut map")))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(ShortcutStore::filePath())) << warnings[0].toStdString();
}

TEST(ShortcutStoreFileTest, SavingWritesEveryCommandInTheIndentedForm)
{
    ShortcutStore::setFactoryDefaults({{"undo", "Ctrl+Z"}, {"play", "Space"}});
    // play has lost its key and zoom_in has no factory default; both must still appear in the
    // file.
    const ShortcutMap map{{"undo", "Ctrl+U"}, {"play", ""}, {"zoom_in", "Ctrl+="}};
    ASSERT_TRUE(ShortcutStore::saveToFile(map));

    // Commands are in order of id, and the text ends with a line break.
    EXPECT_EQ(readShortcutFile(), QByteArray("{\n"
                                             "    \"shortcuts\": {\n"
                                             "        \"play\": \"\",\n"
                                             "        \"undo\": \"Ctrl+U\",\n"
                                             "        \"zoom_in\": \"Ctrl+=\"\n"
                                             "    },\n"
                                             "    \"version\": 1\n"
                                             "}\n"));
    EXPECT_EQ(ShortcutStore::loadFromFile(), map);
}

TEST(ShortcutStoreFileTest, SavingTheFactoryDefaultsRemovesTheFile)
{
    const ShortcutMap defaults{{"undo", "Ctrl+Z"}, {"play", "Space"}};
    ShortcutStore::setFactoryDefaults(defaults);
    const QString path = ShortcutStore::filePath();

    // No file: nothing is created.
    EXPECT_TRUE(ShortcutStore::saveToFile(defaults));
    EXPECT_FALSE(QFileInfo::exists(path));

    // A map that differs in one key is enough to create the file, which the next save of the
    // defaults then has to delete.
    ASSERT_TRUE(ShortcutStore::saveToFile({{"undo", "U"}, {"play", "Space"}}));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(ShortcutStore::saveToFile(defaults));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ShortcutStoreFileTest, WithoutFactoryDefaultsEveryMapIsWritten)
{
    // The empty map equals the empty defaults, yet it is written: defaults that were not recorded
    // do not count as a match.
    ASSERT_TRUE(ShortcutStore::saveToFile({}));
    EXPECT_EQ(ShortcutStore::loadFromFile(), ShortcutMap{});
    // The load above would give an empty map for a missing file too, so the existence of the file
    // is checked separately.
    EXPECT_TRUE(QFileInfo::exists(ShortcutStore::filePath()));
}

TEST(ShortcutStoreFileTest, SavingWhereNoFolderCanBeMadeFails)
{
    // The settings folder lies below a plain file, so the shortcut file's folder cannot exist.
    const QString blocker = QDir(vktest::testTempDir()).filePath("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The path is set for the whole process and applies to QSettings objects created afterwards,
    // so the store has to look its path up again for this to take effect.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker + "/settings");

    EXPECT_FALSE(ShortcutStore::saveToFile({{"undo", "U"}}));
    EXPECT_TRUE(ShortcutStore::loadFromFile().isEmpty());
}

TEST(ShortcutStoreFileTest, AFolderInTheWayIsAFailedSave)
{
    ASSERT_TRUE(QDir().mkpath(ShortcutStore::filePath()));
    EXPECT_FALSE(ShortcutStore::saveToFile({{"undo", "U"}}));
}

TEST(ShortcutStoreTooltipTest, StrippingKeyHints)
{
    // Only the last parenthesis goes, only at the very end, and only if its content looks like a
    // key. Case and blanks around the plus sign do not matter. Redo therefore loses Ctrl+Y but
    // keeps Ctrl+Shift+Z, while explanations such as "hold for variants" stay even when they end
    // in a single letter, like "Drag A".
    const struct
    {
        const char* toolTip;
        const char* base;
    } cases[] = {
        {"Undo (Ctrl + Z)", "Undo"},
        {"Play last 10 frames (Shift + Space)", "Play last 10 frames"},
        {"Zoom in (ctrl+shift+=)", "Zoom in"},
        {"Decrease Brush Size ([)", "Decrease Brush Size"},
        {"Toggle Library (/)", "Toggle Library"},
        {"Rotate View Right (Shift+])", "Rotate View Right"},
        {"Next (.)", "Next"},
        {"Redo (Ctrl+Shift+Z) (Ctrl+Y)", "Redo (Ctrl+Shift+Z)"},
        {"Show Dot Handles (click-and-hold for size options)",
         "Show Dot Handles (click-and-hold for size options)"},
        {"Move things (Drag A)", "Move things (Drag A)"},
        {"Shape tool (hold for variants)", "Shape tool (hold for variants)"},
        {"Switch (Tool A)", "Switch (Tool A)"},
        {"Show FX Preview (includes wobble/boil)", "Show FX Preview (includes wobble/boil)"},
        {"(Ctrl + Z)", "(Ctrl + Z)"}, // nothing before the parenthesis
        {"Undo (Ctrl + Z) now", "Undo (Ctrl + Z) now"},
        {"Undo ()", "Undo ()"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortcutStore::stripShortcutSuffix(QString::fromUtf8(c.toolTip)),
                  QString::fromUtf8(c.base))
            << c.toolTip;
    }

    // 48 characters between the parentheses are still a hint, 49 are not.
    const QString hint48 = "A (" + QString(48, 'a') + ")";
    const QString hint49 = "A (" + QString(49, 'a') + ")";
    // A run of 48 letters names no real key, so the form and length of the hint decide, not
    // whether it parses as a key.
    EXPECT_EQ(ShortcutStore::stripShortcutSuffix(hint48), "A");
    EXPECT_EQ(ShortcutStore::stripShortcutSuffix(hint49), hint49);
}

TEST(ShortcutStoreTooltipTest, TooltipsShowEveryDistinctKeyPrimaryFirst)
{
    QAction action;
    EXPECT_EQ(ShortcutStore::formatToolTipWithShortcut("Undo", &action), "Undo");
    // The repeated key and the empty one must not show, so two of the four remain, in their order
    // and joined by a comma.
    action.setShortcuts({keys("Ctrl+Z"), keys("Ctrl+Z"), QKeySequence(), keys("Alt+Backspace")});
    EXPECT_EQ(ShortcutStore::formatToolTipWithShortcut("Undo", &action),
              "Undo (" + keys("Ctrl+Z").toString(QKeySequence::NativeText) + ", " +
                  keys("Alt+Backspace").toString(QKeySequence::NativeText) + ")");
}

TEST(ShortcutStoreTooltipTest, RefreshRebuildsTheSuffixFromTheBase)
{
    QAction action;
    action.setToolTip("Undo (Ctrl + Z)");
    action.setShortcut(keys("Ctrl+Y"));
    // The suffix uses the platform's native key text, so the expected string is built with the
    // same conversion.
    const QString expected = "Undo (" + keys("Ctrl+Y").toString(QKeySequence::NativeText) + ")";

    ShortcutStore::refreshActionToolTip(&action);
    EXPECT_EQ(action.property("shortcutTooltipBase").toString(), "Undo");
    EXPECT_EQ(action.toolTip(), expected);
    // A second refresh gives the same text because the suffix is added to the stored base, not to
    // the tooltip already shown.
    ShortcutStore::refreshActionToolTip(&action);
    EXPECT_EQ(action.toolTip(), expected);

    // With the key gone, the tooltip falls back to the bare base.
    action.setShortcut(QKeySequence());
    ShortcutStore::refreshActionToolTip(&action);
    EXPECT_EQ(action.toolTip(), "Undo");

    // The action's text stands in for a tooltip that was never set.
    QAction bare;
    ShortcutStore::refreshActionToolTip(&bare);
    // This action has neither text nor tooltip, so there is no base to store and the tooltip stays
    // empty.
    EXPECT_FALSE(bare.property("shortcutTooltipBase").isValid());
    EXPECT_EQ(bare.toolTip(), "");
}

TEST(ShortcutStoreTooltipTest, RegisteredBasesKeepExplicitOnes)
{
    Commands& commands = Commands::instance();
    QAction derived, explicitBase, empty;
    derived.setToolTip("Play (Space)");
    derived.setShortcut(keys("P"));
    explicitBase.setShortcut(keys("V"));
    commands.addAction(&derived, "play", ShortcutCategory::Playback);
    commands.addAction(&explicitBase, "move_tool", ShortcutCategory::Drawing);
    commands.addAction(&empty, "empty", ShortcutCategory::Other);
    // Set before the bases are registered, so that the registration finds a base already there and
    // must leave it alone.
    ShortcutStore::setActionToolTip(&explicitBase, "Move tool (hold for variants)");

    ShortcutStore::registerAllTooltipBases(&commands);
    // The old hint is stripped to obtain the base, although it names Space and the action's key is
    // P.
    EXPECT_EQ(derived.property("shortcutTooltipBase").toString(), "Play");
    EXPECT_EQ(explicitBase.property("shortcutTooltipBase").toString(),
              "Move tool (hold for variants)");
    // An action with nothing to derive from gets no property, not an empty one.
    EXPECT_FALSE(empty.property("shortcutTooltipBase").isValid());

    ShortcutStore::refreshAllToolTips(&commands);
    // The outdated Space is replaced by the current key. Single letters read the same in native
    // text, so these strings can be written out.
    EXPECT_EQ(derived.toolTip(), "Play (P)");
    // The parenthesis of the explicit base is part of its text, and the key follows in one of its
    // own.
    EXPECT_EQ(explicitBase.toolTip(), "Move tool (hold for variants) (V)");
}

TEST(ShortcutStoreTooltipTest, ToolButtonsAtAnyDepthTakeTheirActionsTooltip)
{
    // The root is declared before its children, so they are destroyed first and the root does not
    // delete objects that live on the stack.
    QWidget root;
    QToolBar bar(&root);
    QAction action;
    action.setToolTip("Old");
    bar.addAction(&action);
    QWidget inner(&root);
    // Both buttons are grandchildren of the root, so a search of its direct children would miss
    // them. Only nested gets a default action.
    QToolButton nested(&inner), plain(&inner);
    nested.setDefaultAction(&action);
    plain.setToolTip("Mine");

    action.setShortcut(keys("B"));
    ShortcutStore::setActionToolTip(&action, "Brush");
    ShortcutStore::syncToolButtonToolTips(&root);

    EXPECT_EQ(nested.toolTip(), "Brush (B)");
    // The tool bar made this button itself when the action was added, so it can only be reached
    // through the bar.
    EXPECT_EQ(qobject_cast<QToolButton*>(bar.widgetForAction(&action))->toolTip(), "Brush (B)");
    // A button without a default action keeps the tooltip it was given.
    EXPECT_EQ(plain.toolTip(), "Mine");
}
