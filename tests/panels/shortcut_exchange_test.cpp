/*
 * Puts shortcut maps through export, import and parsing and compares the exact bytes, error texts,
 * import counts and resulting keys. The file tests write below the test temp folder and read the
 * result back, either raw or through the parser, which returns an empty string on success and
 * fills the map it is given. The import tests instead register real actions with the Commands
 * singleton, apply a map to them and read the keys from the actions themselves. A null registry is
 * accepted by both the export and the import.
 */
#include "panels/shortcut_store.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>

#include <memory>
#include <vector>

namespace {

// The name may contain folders, as sub/dir/keys.json does below. This helper only joins the text
// and creates nothing on disk.
QString exchangePath(const char* name)
{
    return vktest::testTempDir() + QLatin1Char('/') + QString::fromLatin1(name);
}

// A failed ASSERT returns from this helper only, not from the calling test. The file is closed,
// and so flushed, when the QFile goes out of scope, before the caller parses it.
void writeExchangeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with expected text fails instead of
// stopping the test.
QByteArray readExchangeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Portable text keeps the expected strings the same on every platform. Only the first key of the
// action is seen, and an action without a key gives an empty string.
QString exchangeKeys(const QAction* action)
{
    return action->shortcut().toString(QKeySequence::PortableText);
}

} // namespace

class ShortcutExchangeCommands : public ::testing::Test
{
protected:
    QAction* add(const char* id, const char* text, const char* key,
                 ShortcutCategory category = ShortcutCategory::Editing)
    {
        // Each action is held by pointer, so the address handed to the registry stays valid when
        // the vector grows.
        actions.push_back(std::make_unique<QAction>(QString::fromLatin1(text)));
        QAction* action = actions.back().get();
        // A null or empty key leaves the action with no shortcut at all.
        if (key && *key)
            action->setShortcut(QKeySequence::fromString(QString::fromLatin1(key)));
        Commands::instance().addAction(action, id, category);
        return action;
    }
    // Owns the actions, which are destroyed with the fixture after each test; the registry was
    // handed plain pointers to them.
    std::vector<std::unique_ptr<QAction>> actions;
};

TEST_F(ShortcutExchangeCommands, CsvExportQuotesFieldsAndNamesLabelsAndCategories)
{
    add("play", "Play", "Space", ShortcutCategory::Playback);
    add("zoom", "", "Ctrl+=", ShortcutCategory::View);
    const ShortcutMap map{
        {"zoom", "Ctrl+="}, {"play", "Space"}, {"comma", ","}, {"quote", "\""}, {"ghost", "X"}};
    // The upper-case ending must still choose the CSV form.
    const QString path = exchangePath("keys.CSV");
    // A key that is itself a comma is written between quotes. A key that is a single quote mark is
    // doubled and then enclosed, which gives four quote marks in a row.
    ASSERT_TRUE(ShortcutStore::writeShortcutMapToFile(path, map, &Commands::instance()));
    // Rows by id; an unregistered id has no label and is "other"; an empty text uses the id.
    EXPECT_EQ(readExchangeFile(path), QByteArray("action_id,shortcut,label,category\n"
                                                 "comma,\",\",,other\n"
                                                 "ghost,X,,other\n"
                                                 "play,Space,Play,playback\n"
                                                 "quote,\"\"\"\",,other\n"
                                                 "zoom,Ctrl+=,zoom,view\n"));

    ShortcutMap back;
    // Label and category are output only: reading the file back yields just ids and keys,
    // including the ghost id that no command has.
    EXPECT_EQ(ShortcutStore::parseShortcutMapFromFile(path, back), QString());
    EXPECT_EQ(back, map);
}

TEST_F(ShortcutExchangeCommands, LabelWithALineBreakStillImports)
{
    // The break sits in the label column, which the import does not need. If it ended the row, the
    // rest of the label would be taken for a row of its own and the import would fail or gain an
    // entry.
    add("play", "Play\nfrom start", "Space");
    const QString path = exchangePath("keys.csv");
    ASSERT_TRUE(
        ShortcutStore::writeShortcutMapToFile(path, {{"play", "Space"}}, &Commands::instance()));
    ShortcutMap back;
    EXPECT_EQ(ShortcutStore::parseShortcutMapFromFile(path, back), QString());
    EXPECT_EQ(back, (ShortcutMap{{"play", "Space"}}));
}

TEST(ShortcutExchangeFileTest, JsonRoundTripsWithVersionAndApplication)
{
    // The empty key has to survive the round trip, since an id with an empty text means "no key",
    // which differs from an id that is not in the map.
    const ShortcutMap map{{"play", "Space"}, {"undo", "Ctrl+Z"}, {"none", ""}};
    // Nothing here creates sub/dir, so the writer has to make the missing folders.
    const QString path = exchangePath("sub/dir/keys.json");
    ASSERT_TRUE(ShortcutStore::writeShortcutMapToFile(path, map, nullptr));
    const QByteArray bytes = readExchangeFile(path);
    EXPECT_TRUE(bytes.contains("\"application\": \"Vellumkin\""));
    EXPECT_TRUE(bytes.contains("\"version\": 1"));
    EXPECT_TRUE(bytes.endsWith('\n'));
    ShortcutMap back;
    EXPECT_EQ(ShortcutStore::parseShortcutMapFromFile(path, back), QString());
    EXPECT_EQ(back, map);
}

TEST(ShortcutExchangeFileTest, CsvWithoutRegistryLeavesLabelAndCategoryEmpty)
{
    // With a registry an unknown id gets the category "other"; without one both columns stay
    // empty, while the header keeps its four names.
    const QString path = exchangePath("keys.csv");
    ASSERT_TRUE(ShortcutStore::writeShortcutMapToFile(path, {{"a", "B"}}, nullptr));
    EXPECT_EQ(readExchangeFile(path), QByteArray("action_id,shortcut,label,category\na,B,,\n"));
}

TEST(ShortcutExchangeFileTest, ExportFailsOnEmptyOrUnwritablePath)
{
    EXPECT_FALSE(ShortcutStore::writeShortcutMapToFile(QString(), {{"a", "B"}}, nullptr));
    // A folder where the file should be cannot be written.
    const QString folder = exchangePath("taken.json");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(ShortcutStore::writeShortcutMapToFile(folder, {{"a", "B"}}, nullptr));
}

TEST(ShortcutExchangeFileTest, ParseResultsAndErrors)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        // Empty means that the parse succeeds.
        QString error;
        // Compared only for cases that succeed; what a failed parse leaves in the map is not
        // pinned here.
        ShortcutMap map;
    } cases[] = {
        {"empty.json", R"({"shortcuts": {}})", "No shortcuts were found in the file.", {}},
        {"missing.json", R"({"version": 1})", "No shortcuts were found in the file.", {}},
        {"array.json", R"([1, 2])", "The file is not valid JSON.", {}},
        {"broken.json", R"({"shortcuts": )", "The file is not valid JSON.", {}},
        {"nonstring.json", R"({"shortcuts": {"a": 5, "b": " X "}})", "", {{"a", ""}, {"b", " X "}}},
        {"noheader.csv",
         "play,Space\nundo , Ctrl+Z ,x\n",
         "",
         {{"play", "Space"}, {"undo", "Ctrl+Z"}}},
        {"keys3.csv", "Action,label,Keys\nplay,Play,Space\n", "", {{"play", "Space"}}},
        {"comments.csv", "# mine\n\nid,shortcut\n,X\nplay,A\nplay,B\n", "", {{"play", "B"}}},
        {"doubled.csv", "play,\"a\"\"b\"\n", "", {{"play", "a\"b"}}},
        {"unclosed.csv", "id,key\r\nplay,A\r\nundo,\"Ctrl+Z\r\n", "Invalid CSV on line 3.", {}},
        {"short.csv",
         "action_id,shortcut\nplay,A\n\nundo\n",
         "Invalid CSV on line 4 (missing shortcut column).",
         {}},
        {"headeronly.csv", "action_id,shortcut\n", "No shortcuts were found in the file.", {}},
        {"json.txt", R"({"shortcuts": {"play": "P"}})", "", {{"play", "P"}}},
        {"csv.txt", "play,P\n", "", {{"play", "P"}}},
        {"neither.txt", "\"open", "Invalid CSV on line 1.", {}},
    };
    for (const auto& c : cases) {
        const QString path = exchangePath(c.name);
        writeExchangeFile(path, c.bytes);
        // The stale entry shows that a successful parse replaces the map instead of adding to it.
        ShortcutMap map{{"stale", "X"}};
        EXPECT_EQ(ShortcutStore::parseShortcutMapFromFile(path, map), c.error) << c.name;
        if (c.error.isEmpty()) {
            EXPECT_EQ(map, c.map) << c.name;
        }
    }
    ShortcutMap map;
    EXPECT_EQ(ShortcutStore::parseShortcutMapFromFile(exchangePath("absent.json"), map),
              QStringLiteral("Could not open the file."));
}

TEST(ShortcutExchangeFileTest, OversizedFilesAreNotRead)
{
    const QString path = exchangePath("huge.csv");
    QByteArray bytes("play,P\n");
    // The padding forms one long comment line, so without the size limit this file would parse to
    // play with the key P. The total is seven bytes over the limit.
    bytes.append(QByteArray(ShortcutStore::kMaxExchangeFileBytes, '#'));
    writeExchangeFile(path, bytes);
    ShortcutMap map;
    EXPECT_FALSE(ShortcutStore::parseShortcutMapFromFile(path, map).isEmpty());
    EXPECT_TRUE(map.isEmpty());
}

TEST_F(ShortcutExchangeCommands, ImportCountsAndTakesClashingKeysAway)
{
    QAction* a = add("a_cmd", "A", "Ctrl+K");
    QAction* b = add("b_cmd", "B", "Ctrl+J");
    QAction* c = add("c_cmd", "C", "Ctrl+L");
    QAction* del = add("delete", "Delete", "Del");
    // The second key shows that an import replaces the whole list of keys, not just the first.
    b->setShortcuts({QKeySequence(QStringLiteral("Ctrl+J")), QKeySequence(QStringLiteral("F2"))});

    const ShortcutImportSummary summary =
        ShortcutStore::applyImportedMap(&Commands::instance(), {{"b_cmd", "Ctrl+K"},
                                                                {"c_cmd", ""},
                                                                {"delete", "F5"},
                                                                {"a_cmd", "Esc"},
                                                                {"zz_gone", "F6"},
                                                                {"aa_gone", "F7"},
                                                                {"b_bad", ""}});
    // The two applied entries are b_cmd, which takes Ctrl+K, and c_cmd, whose empty text clears
    // its key. The two reserved ones are delete, a locked id, and a_cmd, which asks for Esc. An
    // unknown id counts even when its key is empty, as b_bad does.
    EXPECT_EQ(summary.appliedCount, 2);
    EXPECT_EQ(summary.reservedCount, 2);
    EXPECT_EQ(summary.unregisteredCount, 3);
    // The ids come back sorted, not in the order in which they are listed above.
    EXPECT_EQ(summary.unregisteredIds, (QStringList{"aa_gone", "b_bad", "zz_gone"}));
    // a_cmd ends with no key: Ctrl+K went to b_cmd, and its own entry was refused.
    EXPECT_EQ(exchangeKeys(a), QString());
    EXPECT_EQ(b->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+K"))});
    EXPECT_EQ(exchangeKeys(c), QString());
    EXPECT_EQ(exchangeKeys(del), QStringLiteral("Del"));
}

// Two entries with one key: the later id keeps it. A key text that names no key is skipped
// without being counted anywhere, and its command keeps its key.
TEST_F(ShortcutExchangeCommands, SameKeyTwiceStaysWithTheLaterId)
{
    QAction* first = add("first", "First", "");
    QAction* second = add("second", "Second", "");
    QAction* third = add("third", "Third", "F8");
    const ShortcutImportSummary summary = ShortcutStore::applyImportedMap(
        &Commands::instance(), {{"first", "F3"}, {"second", "F3"}, {"third", "nonsense+key+"}});
    // Both F3 entries count as applied, although first loses the key again when second takes it.
    EXPECT_EQ(summary.appliedCount, 2);
    EXPECT_EQ(summary.reservedCount, 0);
    EXPECT_EQ(summary.unregisteredCount, 0);
    EXPECT_TRUE(summary.unregisteredIds.isEmpty());
    EXPECT_EQ(exchangeKeys(first), QString());
    EXPECT_EQ(exchangeKeys(second), QStringLiteral("F3"));
    EXPECT_EQ(exchangeKeys(third), QStringLiteral("F8"));
    EXPECT_EQ(ShortcutStore::applyImportedMap(nullptr, {{"first", "F4"}}).appliedCount, 0);
}
