/*
 * Drives a shortcut settings page against real QAction objects registered with the Commands
 * singleton. Most tests register commands first, build a page from the singleton, act through its
 * widgets or its import and export calls, then check the table, the actions or the files left on
 * disk. Questions and notices go to a shared recorder: a test queues the answers before the step
 * that asks, since the asking happens inside that step, and afterwards reads what was shown. The
 * PDF checks work on the raw bytes of the saved file, with helpers that inflate its streams and
 * match the drawing commands.
 */
#include "panels/shortcuts_page.h"

#include "director/core/commands.h"
#include "panels/shortcut_cheat_sheet.h"
#include "panels/shortcut_store.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <zlib.h>

#include <memory>
#include <vector>

// Holds the actions for the length of one test. A page is a local of the test body, so it is
// destroyed before the actions it works on.
class ShortcutsPageTest : public ::testing::Test
{
protected:
    // Makes an action, registers it under the id and keeps ownership; the returned pointer is
    // valid until the fixture goes. Tests that need several keys set them on the returned action
    // before they build the page or the sheet.
    QAction* add(const char* id, const char* text, const char* key,
                 ShortcutCategory category = ShortcutCategory::Editing)
    {
        actions.push_back(std::make_unique<QAction>(QString::fromUtf8(text)));
        QAction* action = actions.back().get();
        // A null or empty key leaves the action without any shortcut.
        if (key && *key)
            action->setShortcut(QKeySequence::fromString(QString::fromLatin1(key)));
        Commands::instance().addAction(action, id, category);
        return action;
    }

    // The names of the rows the filters leave shown, in table order.
    QStringList shownRows(ShortcutsPage& page) const
    {
        // The filters hide rows rather than remove them, so rowCount still includes the hidden
        // ones and each row has to be asked.
        QStringList names;
        for (int row = 0; row < page.table()->rowCount(); ++row) {
            if (!page.table()->isRowHidden(row))
                names << page.table()->item(row, 0)->text();
        }
        return names;
    }

    // Each action sits behind its own pointer, so growing the vector does not move it and pointers
    // handed out earlier by add stay valid.
    std::vector<std::unique_ptr<QAction>> actions;
    // Tests index shown from 0 and compare its size, so they rely on the recorder being empty when
    // a test starts; within a test, clear() gives the same fresh start.
    RecordingUserMessages& messages = vktest::userMessages();
};

// Six commands are registered and three are listed. Cancel and Ripple Delete have no key here and
// are still left out, so the exclusion does not depend on holding a key. The order ignores case:
// by character code "alpha" would come after "Zoom".
TEST_F(ShortcutsPageTest, LockedCommandsAreNotListedAndRowsSortByName)
{
    add("zeta", "Zoom", "Z");
    add("delete", "Delete", "Del");
    add("cancel", "Cancel", "");
    add("ripple_delete", "Ripple Delete", "");
    add("alpha", "", "");
    add("beta", "Beta", "B");
    ShortcutsPage page(&Commands::instance());
    page.resetPage();
    // An empty text shows the id, which sorts as text too.
    EXPECT_EQ(shownRows(page), (QStringList{"alpha", "Beta", "Zoom"}));
}

// A key pressed without modifiers is matched loosely, a key with a modifier exactly.
TEST_F(ShortcutsPageTest, KeyFilterMatchesTheKeyOrTheExactCombination)
{
    add("save", "Save", "Ctrl+S");
    add("scale", "Scale", "S");
    add("shift_s", "Select Similar", "Shift+S");
    QAction* primaryOnly = add("stroke", "Stroke", "");
    // Gives Stroke its only key after registration, so four commands use S with different
    // modifiers and Undo alone does not.
    primaryOnly->setShortcut(QKeySequence(QStringLiteral("Alt+S")));
    add("undo", "Undo", "Ctrl+Z");
    ShortcutsPage page(&Commands::instance());
    page.resetPage();

    // A bare S finds S under any modifier: Ctrl+S, S, Shift+S and Alt+S stay, Ctrl+Z goes.
    QTest::keyClick(page.keyFilterField(), Qt::Key_S);
    EXPECT_EQ(shownRows(page), (QStringList{"Save", "Scale", "Select Similar", "Stroke"}));
    EXPECT_TRUE(page.keyFilterClearAction()->isVisible());

    // The second press replaces the first filter instead of extending it to a two-key sequence.
    // With Ctrl held only the exact Ctrl+S is left, so plain S and Shift+S drop out.
    QTest::keyClick(page.keyFilterField(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shownRows(page), (QStringList{"Save"}));

    // Escape clears the filter rather than closing anything.
    QTest::keyClick(page.keyFilterField(), Qt::Key_Escape);
    EXPECT_TRUE(page.keyFilter().isEmpty());
    EXPECT_TRUE(page.keyFilterField()->text().isEmpty());
    // All five registered commands are back.
    EXPECT_EQ(shownRows(page).size(), 5);
}

TEST_F(ShortcutsPageTest, NameAndCategoryFiltersCombine)
{
    add("save", "Save", "", ShortcutCategory::File);
    add("save_as", "Save As…", "", ShortcutCategory::Other);
    add("autosave", "Toggle Autosave", "", ShortcutCategory::Other);
    add("open", "Open", "", ShortcutCategory::Other);
    ShortcutsPage page(&Commands::instance());
    page.resetPage();
    // Surrounding spaces and case are ignored and the text may stand inside a word: "  SAVE " also
    // finds "Toggle Autosave". "Open" is the row that fails.
    page.nameFilterField()->setText(QStringLiteral("  SAVE "));
    EXPECT_EQ(shownRows(page), (QStringList{"Save", "Save As…", "Toggle Autosave"}));
    const QStringList slugs = ShortcutCategories::orderedCategorySlugs();
    // The list row is taken from the slug's place in the ordered slugs, so both must keep the same
    // order; the text check below confirms that they line up for this category.
    page.categoryList()->setCurrentRow(slugs.indexOf(QStringLiteral("other")));
    EXPECT_EQ(page.categoryList()->currentItem()->text(), QStringLiteral("Other"));
    // Both filters must pass: Save has the name but sits in File, Open sits in Other but lacks the
    // name.
    EXPECT_EQ(shownRows(page), (QStringList{"Save As…", "Toggle Autosave"}));
}

// One key held by two commands gives a single question that names both holders, and a yes clears
// them together.
TEST_F(ShortcutsPageTest, TakingAKeyFromTwoCommandsAsksAndClearsBoth)
{
    QAction* target = add("target", "Target", "F1");
    QAction* first = add("first", "First", "");
    // First holds F9 beside a second key, F4, which shows below what happens to the rest of a
    // command's keys when one is taken.
    first->setShortcuts({QKeySequence(QStringLiteral("F9")), QKeySequence(QStringLiteral("F4"))});
    QAction* second = add("second", "Second", "F9");
    ShortcutsPage page(&Commands::instance());
    page.resetPage();
    QKeySequenceEdit* editor = page.keySequenceEditorForAction(target);
    ASSERT_NE(editor, nullptr);

    // Declined: nothing changes and the editor shows the old key again.
    messages.yesNoAnswers = {false};
    // QKeySequenceEdit emits its change signal from setKeySequence, so the question is asked and
    // answered before this call returns.
    editor->setKeySequence(QKeySequence(QStringLiteral("F9")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Shortcut already in use"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("\"F9\" is already assigned to:\n\nFirst\nSecond\n\nContinue removes "
                             "it from the other command(s) and assigns it here."));
    EXPECT_EQ(editor->keySequence(), QKeySequence(QStringLiteral("F1")));
    EXPECT_EQ(target->shortcut(), QKeySequence(QStringLiteral("F1")));
    EXPECT_EQ(first->shortcuts().size(), 2);

    messages.yesNoAnswers = {true};
    // The refusal put the editor back to F1, so F9 is a change again; QKeySequenceEdit emits
    // nothing when it is given the sequence it already has.
    editor->setKeySequence(QKeySequence(QStringLiteral("F9")));
    EXPECT_EQ(target->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("F9"))});
    // First loses its whole list, F4 included, not just the F9 that was taken.
    EXPECT_TRUE(first->shortcuts().isEmpty());
    EXPECT_TRUE(second->shortcuts().isEmpty());
    // The other row's editor has to follow its command, or the table would go on showing a key the
    // command no longer has.
    EXPECT_TRUE(page.keySequenceEditorForAction(second)->keySequence().isEmpty());
}

// Keys pressed into a row's editor, as a person does: a refused key leaves the command its old
// one, in the command and in the editor.
TEST_F(ShortcutsPageTest, APressedKeyThatIsRefusedLeavesTheOldKey)
{
    QAction* target = add("target", "Target", "F1");
    ShortcutsPage page(&Commands::instance());
    page.resetPage();
    page.show();
    QKeySequenceEdit* editor = page.keySequenceEditorForAction(target);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::qWait(1300); // the editor takes the key as done when no other follows within a second
    ASSERT_EQ(messages.shown.size(), 1u) << "the editor took the Escape press";
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Shortcut reserved"));
    EXPECT_EQ(target->shortcut(), QKeySequence(QStringLiteral("F1")));
    EXPECT_EQ(editor->keySequence(), QKeySequence(QStringLiteral("F1")));
    // F6 is free, so it is taken without a question, which also shows that the refusal left the
    // editor usable.
    QTest::keyClick(editor, Qt::Key_F6);
    // The key reaches the command only once the editor has finished, so this wait is needed as
    // much as the first.
    QTest::qWait(1300);
    EXPECT_EQ(target->shortcut(), QKeySequence(QStringLiteral("F6")));
}

// Two kinds of refusal, each a warning with its own title. Escape is refused although no Cancel
// command is registered here, so that rule needs no holder; Delete is refused because the locked
// command holds it.
TEST_F(ShortcutsPageTest, ReservedAndLockedKeysAreRefused)
{
    QAction* target = add("target", "Target", "F1");
    add("delete", "Delete", "Del");
    ShortcutsPage page(&Commands::instance());
    page.resetPage();
    QKeySequenceEdit* editor = page.keySequenceEditorForAction(target);
    ASSERT_NE(editor, nullptr);

    editor->setKeySequence(QKeySequence(Qt::Key_Escape));
    editor->setKeySequence(QKeySequence(Qt::Key_Delete));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Shortcut reserved"));
    EXPECT_EQ(
        messages.shown[0].text,
        QStringLiteral("Escape is reserved for Cancel and cannot be assigned to other commands."));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Shortcut in use"));
    // The key's name differs between platforms, so the expected text is built with the same native
    // formatting instead of being spelled out.
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("\"%1\" is reserved for Delete and cannot be reassigned here.")
                  .arg(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)));
    EXPECT_EQ(target->shortcut(), QKeySequence(QStringLiteral("F1")));
    EXPECT_EQ(editor->keySequence(), QKeySequence(QStringLiteral("F1")));
    // A refusal only informs. Had either key led to a question, it would have found no queued
    // answer.
    EXPECT_EQ(messages.unanswered, 0);
}

TEST_F(ShortcutsPageTest, ExportAddsTheSuffixOfTheChosenFilter)
{
    add("play", "Play", "Space");
    ShortcutsPage page(&Commands::instance());
    const QString base = vktest::testTempDir() + QStringLiteral("/mine");
    // The path has no suffix, so the flag decides: with true, "mine" becomes "mine.csv".
    ASSERT_TRUE(page.exportShortcutMapTo(base, true));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".csv")));
    // A suffix already in the name wins over the flag. It is recognised in any case and kept as
    // typed, so the file is "mine.JSON" and holds JSON although the flag still says true.
    ASSERT_TRUE(page.exportShortcutMapTo(base + QStringLiteral(".JSON"), true));
    QFile json(base + QStringLiteral(".JSON"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_TRUE(json.readAll().trimmed().startsWith('{'));
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Exported"));
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Shortcut map saved to:\n") + base + QStringLiteral(".JSON"));
}

TEST_F(ShortcutsPageTest, ImportReportsWhatItSkipped)
{
    QAction* play = add("play", "Play", "");
    add("delete", "Delete", "Del");
    // One entry that can be applied and one for a locked command; with the eleven unknown ids
    // added below the file holds 13.
    ShortcutMap map{{"play", "P"}, {"delete", "F2"}};
    // Padding to two digits makes text order equal number order, gone00 to gone10, so the report's
    // list of names is predictable.
    for (int i = 0; i < 11; ++i)
        map.insert(QStringLiteral("gone%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("F3"));
    const QString path = vktest::testTempDir() + QStringLiteral("/in.json");
    ASSERT_TRUE(ShortcutStore::writeShortcutMapToFile(path, map, nullptr));
    ShortcutsPage page(&Commands::instance());

    // Declining the question changes nothing.
    page.importShortcutMapFrom(path);
    // No answer was queued for the question, and the recorder's reply then counts as a no.
    EXPECT_TRUE(play->shortcut().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    // The question counts every entry in the file, before they are sorted out: 1 applied, 1
    // reserved and 11 unknown make the 13.
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("Import 13 shortcut assignment(s) from this file?")));

    messages.yesNoAnswers = {true};
    page.importShortcutMapFrom(path);
    EXPECT_EQ(play->shortcut(), QKeySequence(QStringLiteral("P")));
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Imported"));
    // The report names the first eight unknown ids and sums up the rest: 11 - 8 = 3 more.
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Imported 1 shortcut assignment(s).\n"
                             "1 reserved shortcut(s) were left unchanged.\n"
                             "11 unknown action id(s) were skipped.\n"
                             "gone00, gone01, gone02, gone03, gone04, gone05, gone06, gone07, "
                             "…and 3 more"));

    const QString broken = vktest::testTempDir() + QStringLiteral("/broken.json");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An array at the top level is refused; the maps the page reads and writes as JSON are
    // objects.
    file.write("[]");
    // Closing flushes the buffered bytes, so the import below reads the full text.
    file.close();
    page.importShortcutMapFrom(broken);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Import failed"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("The file is not valid JSON."));
}

// A key that another command holds as its second key counts as taken too: Qt fires neither of two
// commands on one key. A key of the locked Delete stays with it and the entry counts as reserved,
// as the question promised; one of an ordinary command is taken from it.
TEST_F(ShortcutsPageTest, ImportLeavesNoKeyOnTwoCommands)
{
    QAction* play = add("play", "Play", "P");
    QAction* stop = add("stop", "Stop", "S");
    QAction* zoom = add("zoom", "Zoom", "");
    QAction* del = add("delete", "Delete", "");
    // Backspace is the locked command's second key, so a check of first keys alone would miss the
    // clash with the entry for stop.
    del->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    QAction* redo = add("redo", "Redo", "");
    // Ctrl+Y is likewise a second key, here of an ordinary command that may lose it.
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    const QString path = vktest::testTempDir() + QStringLiteral("/taken.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two columns are enough for an import, although an export writes four. The rows aim at a
    // locked command's first key, its second key, and an ordinary command's second key, in that
    // order.
    file.write("action_id,shortcut\nplay,Del\nstop,Backspace\nzoom,Ctrl+Y\n");
    file.close();
    ShortcutsPage page(&Commands::instance());

    // Both answers are queued ahead because the click asks for the file and then for consent
    // before it returns.
    messages.fileAnswers = {path};
    messages.yesNoAnswers = {true};
    bool pressed = false;
    for (QPushButton* b : page.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Import")) {
            QTest::mouseClick(b, Qt::LeftButton);
            // Records that the button was found; without it a changed label would skip the import
            // and the checks below would fail for an unclear reason.
            pressed = true;
            break;
        }
    ASSERT_TRUE(pressed);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Imported"));
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Imported 1 shortcut assignment(s).\n"
                             "2 reserved shortcut(s) were left unchanged."));
    // A refused entry leaves the command its old key instead of leaving it with none.
    EXPECT_EQ(play->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("P"))});
    EXPECT_EQ(stop->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("S"))});
    EXPECT_EQ(del->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}));
    EXPECT_EQ(zoom->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y"))});
    // Losing Ctrl+Y empties the whole list, so Ctrl+Shift+Z goes too.
    EXPECT_TRUE(redo->shortcuts().isEmpty());

    // Each key on one command at most.
    QHash<QKeySequence, QStringList> holders;
    for (QAction* action : Commands::instance().allActions())
        if (action)
            for (const QKeySequence& key : action->shortcuts())
                holders[key] << action->objectName();
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1)
            << it.key().toString().toStdString() << ": " << it.value().join(", ").toStdString();
}

// A key text no keyboard has is no assignment: the command keeps its key, no other command loses
// its own to the junk, and the report does not count it.
TEST_F(ShortcutsPageTest, ImportSkipsKeyTextsThatAreNoKeys)
{
    QAction* play = add("play", "Play", "P");
    QAction* stop = add("stop", "Stop", "S");
    QAction* loop = add("loop", "Loop", "");
    const QString path = vktest::testTempDir() + QStringLiteral("/junk.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "Ctrl+Wibble" has a real modifier in front of an unknown key, so a modifier alone does not
    // make a text count as a key. Only the entry for loop can be applied, hence the 1 in the
    // report.
    file.write(R"({"shortcuts": {"play": "Bogus", "stop": "Ctrl+Wibble", "loop": "L"}})");
    file.close();
    ShortcutsPage page(&Commands::instance());

    messages.yesNoAnswers = {true};
    page.importShortcutMapFrom(path);
    EXPECT_EQ(play->shortcut(), QKeySequence(QStringLiteral("P")));
    EXPECT_EQ(stop->shortcut(), QKeySequence(QStringLiteral("S")));
    EXPECT_EQ(loop->shortcut(), QKeySequence(QStringLiteral("L")));
    // The text is compared whole: with nothing reserved and nothing unknown, the lines for those
    // counts are left out.
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Imported 1 shortcut assignment(s)."));
}

TEST_F(ShortcutsPageTest, CheatSheetListsEveryCommandUnderItsCategory)
{
    // The sheet includes locked commands such as Delete, which the page's table leaves out.
    QAction* del = add("delete", "Delete", "Del");
    QAction* both = add("zoom", "Zoom", "", ShortcutCategory::View);
    // Two keys share one cell, joined by a comma and a space.
    both->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+=")), QKeySequence(QStringLiteral("F2"))});
    // The name must come out escaped, or "<Stroke>" would be read as a tag. It also has no key,
    // which the sheet shows as a dash.
    add("tricky", "Fill & <Stroke>", "", ShortcutCategory::View);
    // With an empty text the sheet falls back to the id, as the table does.
    add("play", "", "Space", ShortcutCategory::Playback);
    const QString html = ShortcutCheatSheet::html(&Commands::instance(), QDate(2026, 3, 4));

    EXPECT_TRUE(html.contains(QStringLiteral("<td>Delete</td><td>%1</td>")
                                  .arg(del->shortcut().toString(QKeySequence::NativeText))));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<td>Zoom</td><td>%1, F2</td>")
            .arg(QKeySequence(QStringLiteral("Ctrl+=")).toString(QKeySequence::NativeText))));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Fill &amp; &lt;Stroke&gt;</td><td>—</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>play</td><td>Space</td>")));
    // Categories in their order, only those with commands.
    const qsizetype playback = html.indexOf(QStringLiteral(">Playback</h2>"));
    const qsizetype editing = html.indexOf(QStringLiteral(">Editing</h2>"));
    const qsizetype view = html.indexOf(QStringLiteral(">View</h2>"));
    // The chain also proves that all three headings exist: a missing one has index -1, which
    // breaks either the first test or one of the comparisons.
    EXPECT_TRUE(playback >= 0 && playback < editing && editing < view);
    EXPECT_FALSE(html.contains(QStringLiteral(">Drawing</h2>")));
    EXPECT_FALSE(html.contains(QStringLiteral(">All shortcuts</h2>")));
    // Rows of one category sort by name.
    EXPECT_LT(html.indexOf(QStringLiteral("<td>Fill &amp;")),
              html.indexOf(QStringLiteral("<td>Zoom")));
}

namespace {

// Encodes text as big-endian UTF-16 behind the mark FE FF, so "K" becomes the bytes 00 4B. Nothing
// is escaped, so it suits only texts without bytes that a PDF string has to escape, such as
// parentheses or a backslash.
QByteArray pdfTextString(const QString& text)
{
    QByteArray out("\xfe\xff", 2);
    for (const QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xff));
    }
    return out;
}

// The page streams of the file, inflated.
QList<QByteArray> pdfPageStreams(const QByteArray& file)
{
    // Returns each stream that inflates completely, whatever it holds; the caller picks out the
    // page drawing by its content. Streams that are not zlib data are dropped.
    QList<QByteArray> streams;
    qsizetype at = 0;
    while ((at = file.indexOf("stream\n", at)) >= 0) {
        // Skips the 7 characters of "stream\n" to reach the first data byte.
        const qsizetype start = at + 7;
        const qsizetype end = file.indexOf("endstream", start);
        if (end < 0)
            break;
        const QByteArray packed = file.mid(start, end - start);
        // Moves past the 9 letters of "endstream", whose tail would otherwise match as the start
        // of another stream. It is done before the checks that continue, so the loop advances even
        // when a stream is skipped.
        at = end + 9;
        // zlib needs its allocator fields and input fields set before inflateInit; zeroed, they
        // select the default allocator and no input yet.
        z_stream z{};
        if (inflateInit(&z) != Z_OK)
            continue;
        QByteArray out;
        char chunk[16384];
        // z_stream takes a non-const input pointer, hence the cast; inflate only reads from it.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        z.avail_in = uInt(packed.size());
        int result = Z_OK;
        // Each round yields at most one chunk: 40000 bytes come out as 16384, 16384 and 7232. The
        // loop ends at Z_STREAM_END or on an error, which includes input that runs out early, as
        // inflate then reports that it can make no progress.
        while (result == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof chunk;
            result = inflate(&z, Z_NO_FLUSH);
            // avail_out is the unused room, so the difference is what this round wrote; the last
            // chunk is rarely full.
            out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        }
        inflateEnd(&z);
        // A stream that broke off is left out rather than returned in part. Bytes after the end of
        // the compressed data, such as a line break before "endstream", do no harm.
        if (result == Z_STREAM_END)
            streams.append(out);
    }
    return streams;
}

// A4 is 210 x 297 mm, 595.28 x 841.89 points; 16 mm is 45.35 points. The writer rounds to
// whole points, so each is checked to within one.
void expectA4WithSixteenMillimetreMargins(const QByteArray& file)
{
    const double pointsPerMm = 72.0 / 25.4;
    const double pageWidth = 210.0 * pointsPerMm;
    const double pageHeight = 297.0 * pointsPerMm;
    const double margin = 16.0 * pointsPerMm;
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 turns each byte into one character, so the compressed parts of the file cannot upset
    // the search.
    const QRegularExpressionMatch page = box.match(QString::fromLatin1(file));
    // A fatal failure leaves only this helper; the test that called it carries on.
    ASSERT_TRUE(page.hasMatch());
    EXPECT_NEAR(page.captured(1).toDouble(), pageWidth, 1.0);
    EXPECT_NEAR(page.captured(2).toDouble(), pageHeight, 1.0);

    // The page's drawing starts at the top left of the text area (the origin moved in by the
    // margins, y turned down) and is clipped to that area.
    const QRegularExpression origin(
        QStringLiteral("([0-9.]+) 0 0 -([0-9.]+) ([0-9.]+) ([0-9.]+) cm\\s+"));
    // Matches the start of the clip rectangle: from 0 0 along the top to the width, then down to
    // the height. The two captures are that width and height in the drawing's own units.
    const QRegularExpression clip(QStringLiteral("0 0 m\\s+([0-9.]+) 0 l\\s+[0-9.]+ ([0-9.]+) l"));
    bool found = false;
    for (const QByteArray& stream : pdfPageStreams(file)) {
        const QString text = QString::fromLatin1(stream);
        const QRegularExpressionMatch placed = origin.match(text);
        const QRegularExpressionMatch area = clip.match(text);
        // Streams without both patterns are not the page drawing; the first one with both is
        // measured and ends the search.
        if (!placed.hasMatch() || !area.hasMatch())
            continue;
        found = true;
        // The clip is given before scaling, so its sides are multiplied by this factor to get
        // points.
        const double scale = placed.captured(1).toDouble();
        EXPECT_NEAR(placed.captured(3).toDouble(), margin, 1.0);
        // PDF counts y from the bottom of the page, so the top margin is the page height less the
        // offset: an origin near 796.5 gives 841.9 - 796.5 = 45.4.
        EXPECT_NEAR(pageHeight - placed.captured(4).toDouble(), margin, 1.0);
        // The text area is the page less a margin on both sides, about 504.6 by 751.2 points. The
        // tolerance is wider than above because two margins are involved.
        EXPECT_NEAR(area.captured(1).toDouble() * scale, pageWidth - 2 * margin, 1.5);
        EXPECT_NEAR(area.captured(2).toDouble() * scale, pageHeight - 2 * margin, 1.5);
        break;
    }
    // Without this, a file in which no stream matched would pass with no margin checked.
    EXPECT_TRUE(found) << "no page drawing found";
}

} // namespace

TEST_F(ShortcutsPageTest, CheatSheetIsAPdfAndSavedIsSaidOnlyWhenWritten)
{
    add("play", "Play", "Space");
    ShortcutsPage page(&Commands::instance());
    const QString base = vktest::testTempDir() + QStringLiteral("/sheet");
    // The name has no suffix, so ".pdf" is added.
    ASSERT_TRUE(page.exportShortcutCheatSheetTo(base));
    QFile pdf(base + QStringLiteral(".pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    expectA4WithSixteenMillimetreMargins(bytes);
    // The document names its maker and its subject (PDF text strings: UTF-16 with its mark).
    EXPECT_TRUE(bytes.contains("/Creator (" + pdfTextString(QStringLiteral("Vellumkin")) + ")"));
    EXPECT_TRUE(
        bytes.contains("/Title (" + pdfTextString(QStringLiteral("Keyboard shortcuts")) + ")"));
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Saved"));
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Shortcut cheat sheet saved to:\n") + base + QStringLiteral(".pdf"));

    // A suffix in capitals counts as present, so the path is neither changed nor given a second
    // ".pdf".
    EXPECT_EQ(ShortcutCheatSheet::pdfPath(QStringLiteral("a/B.PDF")), QStringLiteral("a/B.PDF"));

    // Drops the notices of the successful save, so that index 0 below is the failure.
    messages.clear();
    // The parent folders do not exist, and saving the sheet does not create them.
    const QString unwritable = vktest::testTempDir() + QStringLiteral("/no/such/folder/x.pdf");
    EXPECT_FALSE(page.exportShortcutCheatSheetTo(unwritable));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    // Where, and why: the folder is not there.
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Could not write the shortcut cheat sheet file:\n%1\n\nNo such file "
                             "or directory")
                  .arg(unwritable));
    EXPECT_FALSE(QFile::exists(unwritable));
}

// A map that cannot be written says where and why; an earlier map stays.
TEST_F(ShortcutsPageTest, AnExportThatCannotBeWrittenSaysWhy)
{
    add("play", "Play", "Space");
    ShortcutsPage page(&Commands::instance());
    // A file where the folder should be made.
    const QString blocker = vktest::testTempDir() + QStringLiteral("/taken");
    {
        // The inner scope ends the file's life here, which closes and flushes it, so the content
        // is on disk before the export tries the path.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    messages.clear();
    // The parent of map.json is a plain file, so the folder cannot be made. The map export tries
    // to make its folder and reports that step as the reason.
    EXPECT_FALSE(page.exportShortcutMapTo(blocker + QStringLiteral("/map.json"), false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Could not write the shortcut map file:\n%1/map.json\n\nThe folder %1 "
                             "could not be made.")
                  .arg(blocker));
    // What stood in the folder's place must survive the failed attempt unchanged.
    QFile kept(blocker);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
}

// The buttons as a person presses them: the file is asked for, then written or read.
TEST_F(ShortcutsPageTest, SavePdfAndImportButtonsAskForTheFile)
{
    QAction* play = add("play", "Play", "");
    ShortcutsPage page(&Commands::instance());
    // Tells whether a button with that label was found, so each press can be asserted and a
    // missing button cannot pass as a press without effect.
    auto pressButton = [&page](const QString& text) {
        for (QPushButton* b : page.findChildren<QPushButton*>())
            if (b->text() == text) {
                QTest::mouseClick(b, Qt::LeftButton);
                return true;
            }
        return false;
    };

    // Cancelling the file question writes nothing and says nothing more.
    ASSERT_TRUE(pressButton(QStringLiteral("Save PDF")));
    // No file answer was queued, which counts as cancelling. The single entry is the file question
    // itself, with no notice after it.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Save shortcut cheat sheet"));
    // Only the end is compared, because the suggested folder depends on the machine.
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("/vrel-shortcuts.pdf")));
    EXPECT_EQ(messages.shown[0].filter, QStringLiteral("PDF files (*.pdf)"));

    messages.clear();
    const QString sheet = vktest::testTempDir() + QStringLiteral("/pressed");
    messages.fileAnswers = {sheet};
    ASSERT_TRUE(pressButton(QStringLiteral("Save PDF")));
    EXPECT_TRUE(QFile::exists(sheet + QStringLiteral(".pdf")));
    // The file question and the notice that follows it.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Saved"));

    messages.clear();
    const QString map = vktest::testTempDir() + QStringLiteral("/pressed.json");
    ASSERT_TRUE(ShortcutStore::writeShortcutMapToFile(map, ShortcutMap{{"play", "P"}}, nullptr));
    messages.fileAnswers = {map};
    messages.yesNoAnswers = {true};
    ASSERT_TRUE(pressButton(QStringLiteral("Import")));
    // The first entry is the file question and the last the result; the request for consent lies
    // between them.
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("Import shortcut map"));
    EXPECT_EQ(play->shortcut(), QKeySequence(QStringLiteral("P")));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Imported"));
    EXPECT_EQ(messages.unanswered, 0);
}

// Export as a person presses it: a name typed without a suffix takes the one of the filter
// chosen in the question, and the file is written in that filter's form.
TEST_F(ShortcutsPageTest, TheExportButtonWritesTheFormOfTheFilterChosenWithTheName)
{
    add("play", "Play", "Space");
    ShortcutsPage page(&Commands::instance());
    QPushButton* exportButton = nullptr;
    for (QPushButton* b : page.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Export"))
            exportButton = b;
    ASSERT_NE(exportButton, nullptr);
    const QString base = vktest::testTempDir() + QStringLiteral("/chosen");
    const QString csvFilter = QStringLiteral("CSV spreadsheet (*.csv)");

    messages.fileAnswers = {base};
    // The filter is answered along with the name, and the name has no suffix, so the filter alone
    // decides the form.
    messages.filterAnswers = {csvFilter};
    QTest::mouseClick(exportButton, Qt::LeftButton);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("Export shortcut map"));
    // Both filters are offered in Qt's form, separated by ";;", with JSON first.
    EXPECT_EQ(messages.shown.front().filter,
              QStringLiteral("JSON shortcut map (*.json);;") + csvFilter);
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".json")));
    QFile csv(base + QStringLiteral(".csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_FALSE(lines.isEmpty());
    // The header must match exactly up to the line feed, so a carriage return before it would
    // fail.
    EXPECT_EQ(lines.front(), QByteArray("action_id,shortcut,label,category"));
    bool playRow = false;
    // The row may stand on any line, and its last column is left open because only the start is
    // compared.
    for (const QByteArray& line : lines)
        playRow = playRow || line.startsWith("play,Space,Play,");
    EXPECT_TRUE(playRow);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Exported"));
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Shortcut map saved to:\n") + base + QStringLiteral(".csv"));

    // Left on the filter shown first, the same name is written as JSON.
    messages.clear();
    // No filter is queued this time, so the first one offered applies and "chosen" becomes
    // "chosen.json" beside the CSV file.
    messages.fileAnswers = {base};
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QFile json(base + QStringLiteral(".json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_TRUE(json.readAll().trimmed().startsWith('{'));
    EXPECT_EQ(messages.unanswered, 0);
}

TEST_F(ShortcutsPageTest, PinnedHeaderFollowsTheTableColumns)
{
    // Forty rows are far more than a page 300 pixels high can show, so the table scrolls and its
    // viewport is narrower than the table.
    for (int i = 0; i < 40; ++i)
        add(qPrintable(QStringLiteral("cmd%1").arg(i)), "Command", "");
    ShortcutsPage page(&Commands::instance());
    page.resize(700, 300);
    page.resetPage();
    page.show();
    // Lets the event loop handle the show and layout events, so the widths are settled before they
    // are synced and compared.
    QTest::qWait(20);
    page.syncPinnedShortcutColumnWidths();
    QTableWidget* table = page.table();
    EXPECT_EQ(page.pinnedShortcutColumn()->width(), 134);
    EXPECT_EQ(page.pinnedActionColumn()->width(), table->columnWidth(0));
    // The gap covers what the viewport leaves of the table (its scroll bar), so the three add up
    // to the header's width.
    EXPECT_EQ(page.pinnedActionColumn()->width() + page.pinnedShortcutColumn()->width() +
                  page.pinnedGap()->width(),
              page.pinnedActionColumn()->parentWidget()->width());
    // The gap has to be at least as wide as the part of the table its viewport does not use, or
    // the pinned columns would run over the scroll bar.
    EXPECT_GE(page.pinnedGap()->width(), table->width() - table->viewport()->width());
}
