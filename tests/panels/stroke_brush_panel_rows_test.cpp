/*
 * Checks the text and order helpers behind the brush rows, then drives a panel widget through
 * clicks, context menu events, drops and tool buttons. Most tests put the panel over a fake host
 * and read the result back from that host's library, stamps and presets. Answers to menus, file
 * dialogs and questions come from queues, so they have to be queued before the click that needs
 * them. Rows can be rebuilt by an action, so they are looked up again afterwards. The last tests
 * use the Director singleton and follow a deleted stamp into the project's own copy.
 */
#include "panels/stroke_brush_panel_rows.h"

#include "brushes/adobe_brush_import.h"
#include "brushes/stamp_brush_catalog.h"
#include "brushes/stroke_brush_library.h"
#include "brushes/stroke_brush_pack.h"
#include "brushes/stroke_brush_picker_preview.h"
#include "brushes/stroke_brush_resolved.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/clipboard.h"
#include "panels/clip_instance_scene.h"
#include "panels/color_picker_popup.h"
#include "panels/fake_stroke_brush_panel_host.h"
#include "panels/stroke_brush_panel_widget.h"
#include "platform/vrel_zip.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"
#include "widgets/brush_strip_row_widget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Takes the entry out and puts it back at the destination, as the library's move does.
QStringList movedEntries(QStringList entries, const QString& source, const QString& target,
                         bool before)
{
    // Both positions are taken from the full list, before the entry is out of it, while the result
    // counts in the shortened list. For A after C in A, B, C: source 0, target 2, A is taken out,
    // and inserting at 2 gives B, C, A.
    const int from = entries.indexOf(source);
    const int to = strokeBrushReorderDestination(from, entries.indexOf(target), before);
    entries.removeAt(from);
    // The upper bound is the size after the removal, which is the last position insert accepts, so
    // a destination past the end lands at the end.
    entries.insert(std::clamp(to, 0, int(entries.size())), source);
    return entries;
}

} // namespace

// One underscore takes the place of each refused character, so nine of them give nine underscores.
// Spaces and parentheses stay, and an empty name leaves just the suffix.
TEST(StrokeBrushPanelRowsTest, ExportFileNameReplacesEveryRefusedCharacter)
{
    struct NameCase
    {
        QString name;
        QString fileName;
    };
    const NameCase cases[] = {
        {QStringLiteral("a/b:c"), QStringLiteral("a_b_c.vkbrush")},
        {QStringLiteral("Soft round"), QStringLiteral("Soft round.vkbrush")},
        {QStringLiteral("\\/:*?\"<>|"), QStringLiteral("_________.vkbrush")},
        {QStringLiteral("Ink (custom) 2"), QStringLiteral("Ink (custom) 2.vkbrush")},
        {QString(), QStringLiteral(".vkbrush")},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(strokeBrushExportFileName(c.name), c.fileName) << c.name.toStdString();
}

// Ten names is the last length that is written out, one name per line. With the eleventh the list
// gives way to the format, whose %1 takes the count: "11 presets".
TEST(StrokeBrushPanelRowsTest, DeletionSummaryListsTenNamesAndCountsEleven)
{
    QStringList names;
    for (int i = 1; i <= 10; ++i)
        names << QStringLiteral("Preset %1").arg(i);
    const QString ten = strokeBrushDeletionSummary(names, QStringLiteral("%1 presets"));
    EXPECT_EQ(ten.split(QLatin1Char('\n')), names);

    names << QStringLiteral("Preset 11");
    EXPECT_EQ(strokeBrushDeletionSummary(names, QStringLiteral("%1 presets")), "11 presets");
    EXPECT_EQ(strokeBrushDeletionSummary({QStringLiteral("Only")}, QStringLiteral("%1 presets")),
              "Only");
}

// The last two cases drop B beside a neighbour it already touches on that side. The order has to
// stay A, B, C, which fails if the destination ignores that B itself was taken out.
TEST(StrokeBrushPanelRowsTest, ReorderDestinationAccountsForTheEntryTakenOut)
{
    struct MoveCase
    {
        QString source;
        QString target;
        bool before;
        QStringList order;
    };
    const QStringList abc{"A", "B", "C"};
    const MoveCase cases[] = {
        {"A", "C", false, {"B", "C", "A"}}, {"A", "C", true, {"B", "A", "C"}},
        {"C", "A", true, {"C", "A", "B"}},  {"C", "A", false, {"A", "C", "B"}},
        {"B", "C", true, {"A", "B", "C"}},  {"B", "A", false, {"A", "B", "C"}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE((c.source + (c.before ? " before " : " after ") + c.target).toStdString());
        EXPECT_EQ(movedEntries(abc, c.source, c.target, c.before), c.order);
    }
}

// ---- The panel's rows, through clicks, menus, drops and the tool buttons

namespace brush_rows_panel_test {

// A panel whose row menus are answered from a queue: QMenu::exec waits for a person.
class MenuAnsweringPanel : public StrokeBrushPanelWidget
{
public:
    using StrokeBrushPanelWidget::StrokeBrushPanelWidget;

    // The texts of each menu shown, separators left out.
    std::vector<QStringList> menus;
    // The text of the item to choose in the next menu; an empty queue dismisses it.
    std::deque<QString> menuAnswers;
    // The colour picker's nested-dialog depth while each menu was open.
    std::vector<int> depthsDuringMenus;
    // Left null by tests whose panel stands outside a popup; no depths are recorded then.
    ColorPickerPopup* watchedPopup = nullptr;
    // Runs while a menu is open, as anything the event loop delivers meanwhile would.
    std::function<void()> duringMenu;

protected:
    // Stands in for the modal menu and returns at once. It notes the texts, then the depth, then
    // runs duringMenu, and takes the answer last, so the choice is made after whatever happened
    // while the menu was open. An answer that matches no item is used up and counts as a
    // dismissal.
    QAction* execRowMenu(QMenu& menu, const QPoint&) override
    {
        QStringList texts;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        menus.push_back(texts);
        if (watchedPopup)
            depthsDuringMenus.push_back(watchedPopup->nestedDialogDepth());
        if (duringMenu)
            duringMenu();
        if (menuAnswers.empty())
            return nullptr;
        const QString wanted = menuAnswers.front();
        menuAnswers.pop_front();
        for (QAction* action : menu.actions()) {
            if (action->text() == wanted)
                return action;
        }
        return nullptr;
    }
};

// The host is shared between the test and the panel, so a test can change the library or the
// stamps directly and read back what the panel did to them. The messages object comes from the
// common test support and is not owned here.
class BrushRowsPanel : public ::testing::Test
{
protected:
    // The panel is shown at a fixed size and events are processed, so that its widgets have real
    // geometry when the tests click at positions in them.
    void SetUp() override
    {
        host = std::make_shared<FakeStrokeBrushPanelHost>();
        panel = std::make_unique<MenuAnsweringPanel>(nullptr, host);
        panel->resize(362, 700);
        panel->show();
        QCoreApplication::processEvents();
    }

    // Library entries of the plain textures 1.., each under its own name.
    QStringList addEntries(const QStringList& names)
    {
        // Texture indexes run from 1 to 8 and start over: the ninth name, i = 8, gets 1 + 8 % 8 =
        // 1 again. Index 0, the brush without texture, does not occur. The entries go straight
        // into the host's library, so tests open the category afterwards to get rows for them.
        QStringList ids;
        for (int i = 0; i < names.size(); ++i) {
            StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(1 + i % 8);
            ids << host->library.addEntry(settings, names[i]);
        }
        return ids;
    }

    // Reads the library and not the rows, so a test can tell a change that was stored from one
    // that is just displayed.
    QStringList libraryNames() const
    {
        QStringList names;
        for (const StrokeBrushLibraryEntry& entry : host->library.entries)
            names << entry.name;
        return names;
    }

    // Finds the rail button by its key property, not by its label, and processes events after the
    // click so that the new rows are in place. A key without a button is reported as a failure,
    // but the calling test goes on.
    void showCategory(const QString& key)
    {
        for (QToolButton* button : panel->categoryRailButtons()) {
            if (button->property("panelTabKey").toString() == key) {
                QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no rail button " << key.toStdString();
    }

    // value() gives null for a position past the end where operator[] would assert. The pointer is
    // good until the rows are rebuilt.
    BrushStripRowWidget* row(int position) const { return panel->brushRows().value(position); }
    // The row's place does not matter here, which suits tabs whose order the test does not
    // control. It gives null when no row has the index, and some tests use that to show that a
    // stamp's row is gone.
    BrushStripRowWidget* rowOfIndex(int index) const
    {
        for (BrushStripRowWidget* r : panel->brushRows()) {
            if (r->brushIndex() == index)
                return r;
        }
        return nullptr;
    }

    // A missing row ends this helper with a failure but not the test that called it.
    void clickRow(BrushStripRowWidget* r, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(r, nullptr);
        QTest::mouseClick(r, Qt::LeftButton, modifiers, QPoint(r->width() / 3, 40));
    }

    // Sends the context menu event itself. The overridden execRowMenu answers without waiting, so
    // the chosen action has run by the time sendEvent returns. The row may have been deleted by
    // then, and is not touched after that.
    void rightClickRow(BrushStripRowWidget* r)
    {
        ASSERT_NE(r, nullptr);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                r->mapToGlobal(QPoint(20, 20)));
        QCoreApplication::sendEvent(r, &event);
        QCoreApplication::processEvents();
    }

    // Reports the multi-selection made with Ctrl and Shift. That is a state of its own beside the
    // checked row, which marks the brush in use: a plain click checks a row and selects none.
    std::vector<int> selectedPositions() const
    {
        std::vector<int> positions;
        for (int i = 0; i < panel->brushRows().size(); ++i) {
            if (panel->brushRows()[i]->isSelected())
                positions.push_back(i);
        }
        return positions;
    }

    // The tool buttons are told apart by their accessible name. The result is null when none
    // matches.
    QToolButton* toolButton(const QString& accessibleName) const
    {
        for (QToolButton* button : panel->findChildren<QToolButton*>()) {
            if (button->accessibleName() == accessibleName)
                return button;
        }
        return nullptr;
    }

    // A user stamp imported through the registry the panel uses, as the stamp button would.
    int importUserStamp(const QString& name)
    {
        // Goes to the registry directly, so the stamp does not become the current brush and no
        // message is recorded. Tests use it when they need a stamp to exist but not the effects of
        // the import button. The name also serves as the file name and has to be valid as one.
        const QString file = QDir(vktest::testTempDir()).filePath(name + QStringLiteral(".png"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(vktest::solidPng(Qt::black, 24, 24));
        out.close();
        const UserStampImportResult result = host->stamps.importFromPngFiles({file}, name);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result.brushIndex;
    }

    RecordingUserMessages& messages = vktest::userMessages();
    std::shared_ptr<FakeStrokeBrushPanelHost> host;
    std::unique_ptr<MenuAnsweringPanel> panel;
};

} // namespace brush_rows_panel_test

using brush_rows_panel_test::BrushRowsPanel;
using brush_rows_panel_test::MenuAnsweringPanel;

TEST_F(BrushRowsPanel, ShiftWithoutAnAnchorActsAsAPlainClick)
{
    const QStringList ids = addEntries({"A", "B", "C"});
    showCategory("favorites");
    QSignalSpy changes(panel.get(), &StrokeBrushPanelWidget::brushChanged);
    // With no anchor yet there is no range to select, so Shift applies the row like a plain click:
    // B becomes the current entry, with one change announced and nothing selected.
    clickRow(row(1), Qt::ShiftModifier);
    EXPECT_TRUE(selectedPositions().empty());
    EXPECT_EQ(panel->currentLibraryEntryId(), ids[1]);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.at(0).at(1).toBool());
    EXPECT_TRUE(row(1)->isChecked());

    // That click is now the anchor of a Shift range.
    clickRow(row(2), Qt::ShiftModifier);
    EXPECT_EQ(selectedPositions(), (std::vector<int>{1, 2}));
    EXPECT_EQ(panel->currentLibraryEntryId(), ids[1]);
}

// A range adds to the selection and does not replace it. With 0 and 5 selected and the anchor on
// 5, Shift on 2 adds 2 to 5, and Shift on 6 adds 5 to 6. Had the anchor moved to 2, the second
// step would give the same set, as 2 to 5 are in it already.
TEST_F(BrushRowsPanel, ShiftRangeAddsToWhatCtrlSelectedAndKeepsItsAnchor)
{
    addEntries({"A", "B", "C", "D", "E", "F", "G"});
    showCategory("favorites");
    clickRow(row(0), Qt::ControlModifier);
    clickRow(row(5), Qt::ControlModifier);
    EXPECT_EQ(selectedPositions(), (std::vector<int>{0, 5}));
    clickRow(row(2), Qt::ShiftModifier);
    EXPECT_EQ(selectedPositions(), (std::vector<int>{0, 2, 3, 4, 5}));
    // The anchor stays on 5.
    clickRow(row(6), Qt::ShiftModifier);
    EXPECT_EQ(selectedPositions(), (std::vector<int>{0, 2, 3, 4, 5, 6}));
    // Ctrl takes one out again; a plain click clears the rest.
    clickRow(row(3), Qt::ControlModifier);
    EXPECT_EQ(selectedPositions(), (std::vector<int>{0, 2, 4, 5, 6}));
    clickRow(row(4));
    EXPECT_TRUE(selectedPositions().empty());

    // Leaving the category forgets the selection.
    clickRow(row(0), Qt::ControlModifier);
    showCategory("builtin:0");
    showCategory("favorites");
    EXPECT_TRUE(selectedPositions().empty());
}

TEST_F(BrushRowsPanel, PresetMenuOffersWhatTheRowAndSelectionAllow)
{
    const QStringList ids = addEntries({"A", "B", "C"});
    showCategory("favorites");
    // The items a preset row has whatever its state. The update goes in front for the applied row,
    // and the delete of several goes in front for a selected row while two are selected.
    const QStringList plain{"Rename…", "Duplicate", "Export preset…", "Export All Presets…",
                            "Delete…"};

    // Nothing applied yet: the plain menu.
    rightClickRow(row(0));
    // Row 1 applied: its menu offers the update, row 0's does not.
    clickRow(row(1));
    rightClickRow(row(1));
    rightClickRow(row(0));
    // Two selected: a selected row offers deleting both, an unselected one does not.
    clickRow(row(0), Qt::ControlModifier);
    // Ctrl clicks change the selection and not the applied brush, which is why row 1 still offers
    // the update in the last menu.
    clickRow(row(2), Qt::ControlModifier);
    rightClickRow(row(2));
    rightClickRow(row(1));

    const std::vector<QStringList> expected = {
        plain,
        QStringList{"Update with Current Settings"} + plain,
        plain,
        QStringList{"Delete 2 Selected Presets…"} + plain,
        QStringList{"Update with Current Settings"} + plain,
    };
    // The menus are compared in the order of the right clicks. No answer was queued, so each one
    // was dismissed and none of them changed the library in between.
    EXPECT_EQ(panel->menus, expected);
}

TEST_F(BrushRowsPanel, UpdateIsNeverOfferedForTheBrushWithoutTexture)
{
    host->library.addEntry(StrokeBrushSettings::defaultsForIndex(0), QStringLiteral("Plain"));
    showCategory("favorites");
    clickRow(row(0));
    // Confirms that the entry is applied. Otherwise the missing update item could come from the
    // row not being the current one.
    ASSERT_EQ(panel->brush().index, 0);
    rightClickRow(row(0));
    ASSERT_EQ(panel->menus.size(), 1u);
    EXPECT_FALSE(panel->menus[0].contains("Update with Current Settings"));
}

TEST_F(BrushRowsPanel, UpdateStoresTheTunedBrushInItsEntry)
{
    const QStringList ids = addEntries({"A", "B"});
    showCategory("favorites");
    clickRow(row(1));
    panel->overrideSlider(StrokeBrushPanelWidget::TileRotationRow)->setValue(45);
    // Read after the slider was moved, so that a higher count later has to come from the menu
    // choice.
    const int saves = host->librarySaves;
    panel->menuAnswers.push_back("Update with Current Settings");
    rightClickRow(row(1));
    const auto entry = host->library.entry(ids[1]);
    ASSERT_TRUE(entry);
    // The override flag and its value are both stored. The slider's 45 is kept as 45.0, and the
    // entry keeps its id, so the row stays the current one.
    EXPECT_TRUE(entry->settings.hasRotation);
    EXPECT_DOUBLE_EQ(entry->settings.rotation, 45.0);
    EXPECT_GT(host->librarySaves, saves);
    EXPECT_EQ(panel->currentLibraryEntryId(), ids[1]);
}

TEST_F(BrushRowsPanel, DroppingAPresetRowReordersTheLibrary)
{
    struct DropCase
    {
        QString source;
        QString target;
        bool upperHalf;
        QStringList order;
    };
    const DropCase cases[] = {
        {"A", "C", false, {"B", "C", "A"}},
        {"A", "C", true, {"B", "A", "C"}},
        {"C", "A", true, {"C", "A", "B"}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE((c.source + " on " + c.target).toStdString());
        // The library is filled afresh for each case, since the drop before has changed its order.
        // The new entries get new ids, and the dropped data is built from those.
        host->library.entries.clear();
        const QStringList ids = addEntries({"A", "B", "C"});
        showCategory("favorites");
        BrushStripRowWidget* target = row(int(libraryNames().indexOf(c.target)));
        // The dragged row travels as its entry id in UTF-8 under the preset's MIME type; the drop
        // target learns of the source through that id alone.
        QMimeData data;
        data.setData(QString::fromLatin1(kStrokeBrushPresetMimeType),
                     ids[int(QStringList{"A", "B", "C"}.indexOf(c.source))].toUtf8());
        // The height within the target row decides the side: 5 lies in the upper half and drops
        // before the row, 50 lies in the lower half and drops after it.
        const QPoint at(30, c.upperHalf ? 5 : 50);
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QCoreApplication::processEvents();
        EXPECT_EQ(libraryNames(), c.order);
        // The rows are read as well as the library, because a reordered library with a stale list
        // on screen would pass the check above.
        QStringList shown;
        for (BrushStripRowWidget* r : panel->brushRows())
            shown << r->nameLabel()->text();
        EXPECT_EQ(shown, c.order);
    }

    // A row dropped on itself changes nothing.
    const QStringList before = libraryNames();
    const int saves = host->librarySaves;
    QMimeData own;
    own.setData(QString::fromLatin1(kStrokeBrushPresetMimeType), row(0)->libraryEntryId().toUtf8());
    QDropEvent drop(QPointF(30, 50), Qt::MoveAction, &own, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(row(0), &drop);
    EXPECT_EQ(libraryNames(), before);
    EXPECT_EQ(host->librarySaves, saves);
}

TEST_F(BrushRowsPanel, DeletingSelectedPresetsListsTenNamesAndCountsEleven)
{
    QStringList names;
    for (int i = 1; i <= 11; ++i)
        names << QStringLiteral("Preset %1").arg(i);
    addEntries(names);
    showCategory("favorites");

    // Ten: every name, in the list's order; answering No keeps everything and the selection.
    for (int i = 0; i < 10; ++i)
        clickRow(row(i), Qt::ControlModifier);
    // The right click lands on row 3, which is one of the selected ones, so the menu speaks for
    // the whole selection of ten.
    panel->menuAnswers.push_back("Delete 10 Selected Presets…");
    messages.yesNoAnswers.push_back(false);
    rightClickRow(row(3));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Delete Presets");
    EXPECT_EQ(messages.shown[0].text,
              "Delete 10 selected presets?\n\n" + names.mid(0, 10).join(QLatin1Char('\n')));
    // Yes must not be the default answer, or pressing Enter out of habit would delete the presets.
    EXPECT_FALSE(messages.shown[0].yesIsDefault);
    EXPECT_EQ(host->library.entries.size(), 11);
    // Refusing keeps the selection too. The next step relies on that: one more Ctrl click makes it
    // eleven.
    EXPECT_EQ(selectedPositions().size(), 10u);

    // Eleven: only the count; Yes removes them all.
    clickRow(row(10), Qt::ControlModifier);
    panel->menuAnswers.push_back("Delete 11 Selected Presets…");
    messages.yesNoAnswers.push_back(true);
    rightClickRow(row(10));
    ASSERT_EQ(messages.shown.size(), 2u);
    // From eleven on the names give way to the count, so the count appears twice, once in the
    // question and once as the summary.
    EXPECT_EQ(messages.shown[1].text, "Delete 11 selected presets?\n\n11 presets");
    EXPECT_TRUE(host->library.entries.isEmpty());
    EXPECT_TRUE(panel->brushRows().isEmpty());
    EXPECT_EQ(messages.unanswered, 0);
}

// The steps build on each other. After the rename the library holds "Wide ink" and B, the
// duplicate of B makes three, and deleting the first leaves two rows.
TEST_F(BrushRowsPanel, RenameDuplicateAndDeleteOneFromItsMenu)
{
    const QStringList ids = addEntries({"A", "B"});
    showCategory("favorites");

    host->textAnswers << QStringLiteral("Wide ink");
    panel->menuAnswers.push_back("Rename…");
    rightClickRow(row(0));
    EXPECT_EQ(host->askedTitles, QStringList{"Rename Preset"});
    EXPECT_EQ(host->askedInitials, QStringList{"A"});
    EXPECT_EQ(libraryNames(), (QStringList{"Wide ink", "B"}));

    // A blank name renames nothing.
    host->textAnswers << QStringLiteral("   ");
    panel->menuAnswers.push_back("Rename…");
    rightClickRow(row(0));
    EXPECT_EQ(libraryNames(), (QStringList{"Wide ink", "B"}));

    panel->menuAnswers.push_back("Duplicate");
    rightClickRow(row(1));
    ASSERT_EQ(host->library.entries.size(), 3);
    // The copy is added at the end and becomes the current entry, so what the user tunes next goes
    // with the copy and not with the original.
    EXPECT_EQ(panel->currentLibraryEntryId(), host->library.entries[2].id);

    messages.yesNoAnswers.push_back(true);
    panel->menuAnswers.push_back("Delete…");
    rightClickRow(row(0));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Delete Preset");
    EXPECT_EQ(messages.shown[0].text, "Delete preset \"Wide ink\"?");
    // Looked up by id and not by name, as the entry was renamed on the way and its id stayed the
    // same.
    EXPECT_FALSE(host->library.containsEntry(ids[0]));
    EXPECT_EQ(panel->brushRows().size(), 2);
}

TEST_F(BrushRowsPanel, MenuChoiceSurvivesTheRowsBeingRebuiltWhileItWasOpen)
{
    const QStringList ids = addEntries({"A", "B"});
    showCategory("favorites");
    QPointer<BrushStripRowWidget> clicked = row(1);
    // Rows are released with deleteLater, and such deletions are not carried out by just any pass
    // of the event loop. Sending the deferred deletions by hand destroys the clicked row while its
    // menu is still open.
    panel->duringMenu = [this] {
        panel->refreshCatalog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    host->textAnswers << QStringLiteral("Renamed");
    panel->menuAnswers.push_back("Rename…");
    rightClickRow(clicked);
    // Proves that the row really was destroyed. The rename still reached B, so the action cannot
    // depend on the widget after the menu closes.
    ASSERT_TRUE(clicked.isNull());
    EXPECT_EQ(libraryNames(), (QStringList{"A", "Renamed"}));

    // An entry that went away meanwhile is left alone: nothing is asked.
    clicked = row(0);
    // Here the entry goes as well as its row. The queued "Delete…" is chosen, but there is nothing
    // left to delete, so no question may appear.
    panel->duringMenu = [this, &ids] {
        host->library.removeEntry(ids[0]);
        panel->refreshCatalog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    panel->menuAnswers.push_back("Delete…");
    rightClickRow(clicked);
    EXPECT_TRUE(clicked.isNull());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(libraryNames(), QStringList{"Renamed"});
}

TEST_F(BrushRowsPanel, ExportProposesASafeFileNameAndWritesAPackThatReadsBack)
{
    host->library.addEntry(StrokeBrushSettings::defaultsForIndex(3), QStringLiteral("a/b:c"));
    showCategory("favorites");
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("out.vkbrush"));
    messages.fileAnswers.push_back(path);
    panel->menuAnswers.push_back("Export preset…");
    rightClickRow(row(0));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Export Brush Preset");
    // For file questions the recorder keeps the proposed name as the text. The slash and the colon
    // are replaced in that name alone; the preset inside the pack is still called "a/b:c", as the
    // check after reading it back shows.
    EXPECT_EQ(messages.shown[0].text, "a_b_c.vkbrush");
    EXPECT_EQ(messages.shown[0].filter, "Brush packs (*.vkbrush);;All files (*)");

    // A fresh library has nothing of the panel's in it, so what it holds after the import came out
    // of the file.
    StrokeBrushLibrary readBack;
    const StrokeBrushImportResult result = importStrokeBrushPackFromFile(readBack, path);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    ASSERT_EQ(readBack.entries.size(), 1);
    EXPECT_EQ(readBack.entries[0].name, "a/b:c");
    EXPECT_EQ(readBack.entries[0].settings.index, 3);

    // A path that cannot be written is reported with the exporter's own text.
    messages.clear();
    messages.fileAnswers.push_back(QStringLiteral("/nonexistent-folder/x.vkbrush"));
    panel->menuAnswers.push_back("Export preset…");
    rightClickRow(row(0));
    // Two messages: the file question that was answered with the path, and the warning about it.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[1].title, "Export Brush Preset");
    EXPECT_FALSE(messages.shown[1].text.isEmpty());
}

TEST_F(BrushRowsPanel, ExportAllPresetsWritesTheWholeLibraryAsOnePack)
{
    const QStringList ids = addEntries({"Chalk", "Pencil", "Crayon"});
    showCategory("favorites");
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("all.vkbrush"));
    messages.fileAnswers.push_back(path);
    panel->menuAnswers.push_back("Export All Presets…");
    // The menu is opened on the second of three rows to show that this item does not depend on the
    // row clicked.
    rightClickRow(row(1));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Export Brush Library");
    EXPECT_EQ(messages.shown[0].text, "Brush Library.vkbrush");
    EXPECT_EQ(messages.shown[0].filter, "Brush packs (*.vkbrush);;All files (*)");

    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    // The pack is opened at the lower level first to see its kind; the importer used below gives
    // back the entries but not the manifest.
    ASSERT_TRUE(vrelZipReadPack(path, manifest, data, assets));
    EXPECT_EQ(manifest.value("packKind").toString(), QStringLiteral("library"));
    StrokeBrushLibrary readBack;
    const StrokeBrushImportResult result = importStrokeBrushPackFromFile(readBack, path);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    QStringList names;
    for (const StrokeBrushLibraryEntry& entry : readBack.entries)
        names << entry.name;
    EXPECT_EQ(names, (QStringList{"Chalk", "Pencil", "Crayon"}));
    ASSERT_EQ(readBack.entries.size(), 3);
    // addEntries gave the third name the index 1 + 2 % 8 = 3, so order and settings both survived
    // the round trip.
    EXPECT_EQ(readBack.entries[2].settings.index, 3);

    // Cancelling the save dialog writes nothing; an unwritable path warns with the exporter's text.
    messages.clear();
    const QString cancelled = QDir(vktest::testTempDir()).filePath(QStringLiteral("none.vkbrush"));
    // No file answer is queued for this round, which the recorder treats as a cancelled dialog.
    panel->menuAnswers.push_back("Export All Presets…");
    rightClickRow(row(0));
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    messages.fileAnswers.push_back(QStringLiteral("/nonexistent-folder/all.vkbrush"));
    panel->menuAnswers.push_back("Export All Presets…");
    rightClickRow(row(0));
    // The cancelled question, the second question and the warning that follows it. The cancelled
    // round adds no message beyond its question.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[2].title, "Export Brush Library");
    EXPECT_FALSE(messages.shown[2].text.isEmpty());
    EXPECT_EQ(host->library.entries.size(), ids.size());
}

TEST_F(BrushRowsPanel, ExportingTheCurrentBrushWritesEveryOverride)
{
    // Applies a brush that has no entry in the library. The export tool button works from the
    // panel's current brush and not from a row, and it proposes a file name made from the brush's
    // automatic display name.
    panel->setBrush(StrokeBrushSettings::defaultsForIndex(104));
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("current.vkbrush"));
    messages.fileAnswers.push_back(path);
    QTest::mouseClick(toolButton("Export"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              strokeBrushExportFileName(StrokeBrushLibrary::autoDisplayName(panel->brush())));
    StrokeBrushLibrary readBack;
    ASSERT_TRUE(importStrokeBrushPackFromFile(readBack, path).error.isEmpty());
    ASSERT_EQ(readBack.entries.size(), 1);
    EXPECT_EQ(readBack.entries[0].settings.index, 104);
}

TEST_F(BrushRowsPanel, ImportReportsNothingImportedAndSendsAbrFilesToTheirImporter)
{
    // A pack without presets.
    const QString empty = QDir(vktest::testTempDir()).filePath(QStringLiteral("empty.vkbrush"));
    StrokeBrushLibrary none;
    // The pack is valid and merely holds no presets. That is why the import answers with an
    // information and not with a warning.
    ASSERT_TRUE(exportStrokeBrushLibraryToFile(none, empty));
    messages.fileAnswers.push_back(empty);
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "Import Brush Pack");
    EXPECT_EQ(messages.shown[0].filter, "Brush packs (*.vkbrush *.abr);;Brush packs "
                                        "(*.vkbrush);;Adobe brush presets (*.abr);;All files (*)");
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown[1].text, "No brush presets were imported.");

    // A pack with presets and no warnings: no message, the library gains them and is saved.
    StrokeBrushLibrary two;
    two.addEntry(StrokeBrushSettings::defaultsForIndex(2), QStringLiteral("Two"));
    two.addEntry(StrokeBrushSettings::defaultsForIndex(5), QStringLiteral("Five"));
    const QString pack = QDir(vktest::testTempDir()).filePath(QStringLiteral("two.vkbrush"));
    ASSERT_TRUE(exportStrokeBrushLibraryToFile(two, pack));
    messages.clear();
    messages.fileAnswers.push_back(pack);
    const int saves = host->librarySaves;
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    // The one message is the file question; a plain success is not announced.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(libraryNames(), (QStringList{"Two", "Five"}));
    EXPECT_GT(host->librarySaves, saves);

    // Upper-case ABR goes to the Adobe reader, whose own complaint is shown.
    const QString abr = QDir(vktest::testTempDir()).filePath(QStringLiteral("x.ABR"));
    QFile file(abr);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a brush file at all");
    file.close();
    StrokeBrushLibrary scratch;
    // Both importers are tried on the same file first, and their complaints have to differ. Only
    // then does the comparison with the panel's warning further down prove which of the two was
    // used.
    const QString adobeError = importAdobeBrushPackFromFile(scratch, abr).error;
    ASSERT_FALSE(adobeError.isEmpty());
    ASSERT_NE(adobeError, importStrokeBrushPackFromFile(scratch, abr).error);
    messages.clear();
    messages.fileAnswers.push_back(abr);
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[1].title, "Import Brush Pack");
    EXPECT_EQ(messages.shown[1].text, adobeError);
    // The failed import leaves the two presets gained from the pack before it.
    EXPECT_EQ(host->library.entries.size(), 2);
}

TEST_F(BrushRowsPanel, ImportWithWarningsSaysHowManyPresetsCameAndWhatWasLeftOut)
{
    // The program's Director hands brush imports the user's stamps; here the host's stand in.
    const UserAssetPackServices previous =
        setUserAssetPackServices({&host->stamps, nullptr, nullptr, nullptr, {}, {}});
    // One brush reads, one truncated tip is skipped with a warning.
    messages.fileAnswers.push_back(vktest::fixturePath("brushes/abr/s_truncated_item.abr"));
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    // The services are global and point into this test's host. They are put back ahead of the
    // assertions, since a failed ASSERT leaves the test at once and would leave them pointing at a
    // destroyed host.
    setUserAssetPackServices(previous);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown[1].title, "Import Brush Pack");
    // The number of presets and the warning go into one message, with a blank line between them.
    // The kind stays an information because something was imported.
    EXPECT_EQ(messages.shown[1].text,
              "Imported 1 preset(s).\n\nA sampled brush tip was truncated and was skipped.");
    EXPECT_EQ(libraryNames(), QStringList{"ok"});
}

// The stamps a pack brings show on the Custom tab as soon as the import ends.
TEST_F(BrushRowsPanel, StampsAPackBringsShowOnTheCustomTabAtOnce)
{
    const UserAssetPackServices previous =
        setUserAssetPackServices({&host->stamps, nullptr, nullptr, nullptr, {}, {}});
    // The tab is open before the import starts, so the new row has to come from a refresh of the
    // tab already on screen and not from opening it afterwards.
    showCategory("custom");
    const QJsonObject manifest{
        {"format", "vk-brush-pack"}, {"version", 1}, {"packKind", "library"}};
    // The preset names its stamp by kind and id. The picture sits in the pack under a folder of
    // that same id, assets/stamps/pebble, and the stamp keeps the id in the registry, where the
    // check below finds it.
    const QJsonObject settings{{"texture", QJsonObject{{"kind", "user-stamp"}, {"id", "pebble"}}}};
    const QJsonObject data{
        {"entries", QJsonArray{QJsonObject{{"name", "Pebbles"}, {"settings", settings}}}}};
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("pebble.vkbrush"));
    ASSERT_TRUE(
        vrelZipWritePack(path, manifest, data,
                         {{"assets/stamps/pebble/0.png", vktest::solidPng(Qt::black, 12, 12)}}));
    messages.fileAnswers.push_back(path);
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    setUserAssetPackServices(previous);
    const UserStampEntry* pebble = host->stamps.entryForId("pebble");
    ASSERT_NE(pebble, nullptr);
    EXPECT_EQ(panel->shownCategoryKey(), "custom");
    QCoreApplication::processEvents();
    EXPECT_NE(rowOfIndex(pebble->brushIndex), nullptr);
}

// A pack of stamps or textures and no presets brings them all the same: the note after the
// import names what came, not that nothing did.
TEST_F(BrushRowsPanel, APackWithoutPresetsNamesTheStampsAndTexturesItBrought)
{
    struct Case
    {
        const char* name;
        QMap<QString, QByteArray> assets;
        QString text;
    };
    const QByteArray png = vktest::solidPng(Qt::black, 12, 12);
    // The ids differ from case to case because the registries keep what an earlier case brought,
    // and a texture that is already there would not be counted as imported.
    const Case cases[] = {
        {"stamps",
         {{"assets/stamps/s1/0.png", png}, {"assets/stamps/s2/0.png", png}},
         QStringLiteral("Imported 2 stamp(s) and no presets.")},
        {"texture",
         {{"assets/textures/t1/tile.png", png}},
         QStringLiteral("Imported 1 texture(s) and no presets.")},
        {"both",
         {{"assets/stamps/s3/0.png", png}, {"assets/textures/t2/tile.png", png}},
         QStringLiteral("Imported 1 stamp(s), 1 texture(s) and no presets.")},
    };
    // This registry belongs to the Director singleton and not to the test's host, so the textures
    // imported here would stay for later tests if they were not removed at the end.
    UserTileTextureRegistry& tiles = Director::instance().userTileTextureRegistry;
    const UserAssetPackServices previous =
        setUserAssetPackServices({&host->stamps, &tiles, nullptr, nullptr, {}, {}});
    const QJsonObject manifest{
        {"format", "vk-brush-pack"}, {"version", 1}, {"packKind", "library"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            QDir(vktest::testTempDir()).filePath(QStringLiteral("%1.vkbrush").arg(c.name));
        // The entries are an empty list, so whatever the import reports comes from the asset paths
        // alone.
        ASSERT_TRUE(
            vrelZipWritePack(path, manifest, QJsonObject{{"entries", QJsonArray{}}}, c.assets));
        messages.clear();
        messages.fileAnswers.push_back(path);
        QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
        // The file question and the note after it.
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Information);
        EXPECT_EQ(messages.shown[1].text, c.text);
    }
    // The texture pack again brings nothing new: its texture is in the library already.
    messages.clear();
    messages.fileAnswers.push_back(
        QDir(vktest::testTempDir()).filePath(QStringLiteral("texture.vkbrush")));
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.startsWith("No brush presets were imported."))
        << messages.shown[1].text.toStdString();
    setUserAssetPackServices(previous);
    // Takes the two imported textures out of the shared registry again. They are looked up by id,
    // since their brush indexes were given out during the import, and one that is missing is
    // skipped.
    for (const char* id : {"t1", "t2"})
        if (const UserTileTextureEntry* tile = tiles.entryForId(QString::fromLatin1(id)))
            tiles.removeTexture(tile->brushIndex);
}

namespace {

// A sectioned brush file of `tips` sampled 8-bit tips of 48 by 48, named "tip0", "tip1", ...
QByteArray sampledAbr(int tips)
{
    // The format stores its numbers with the high byte first. The bytes are appended with an
    // explicit length, because they may be zero and would otherwise end the text early.
    const auto be32 = [](QByteArray& out, quint32 v) {
        char b[4];
        qToBigEndian(v, b);
        out.append(b, 4);
    };
    const auto be16 = [](QByteArray& out, quint16 v) {
        char b[2];
        qToBigEndian(v, b);
        out.append(b, 2);
    };
    constexpr int side = 48;
    QByteArray samp;
    for (int t = 0; t < tips; ++t) {
        QByteArray item;
        const QByteArray key = QByteArray("tip") + QByteArray::number(t);
        // The key goes in with its length in front, as one byte. "tip0" has four characters, and
        // "tip10" five.
        item.append(char(key.size()));
        item.append(key);
        item.append(10, '\0');
        be32(item, 0);
        be32(item, 0);
        be32(item, side);
        be32(item, side);
        be16(item, 8);
        item.append('\0');
        // The pattern is shifted by the tip's number, so no two of the forty tips have the same
        // picture: the first pixel is 0 in tip0 and 1 in tip1. The loop writes 48 × 48 = 2304
        // bytes, without compression.
        for (int i = 0; i < side * side; ++i)
            item.append(char((i * 7 + t) % 251));
        // The length written is that of the item without its padding. For tip0 it is 1 + 4 + 10 +
        // 16 + 2 + 1 + 2304 = 2338.
        be32(samp, quint32(item.size()));
        samp.append(item);
        // Fills up to a multiple of four so that the next item starts where the reader expects it.
        // For 2338 the remainder is 2, which gives 2 zero bytes; for a size that divides evenly
        // the outer remainder turns 4 into 0.
        samp.append((4 - item.size() % 4) % 4, '\0');
    }
    QByteArray file;
    be16(file, 6);
    be16(file, 1);
    file.append("8BIMsamp");
    // The section's length covers all items with their padding, so it can be written only once the
    // whole section has been built.
    be32(file, quint32(samp.size()));
    file.append(samp);
    return file;
}

// A clock that moves on a second each time it is read: every wait on it is over at once.
class LeapingBrushClock : public ManualClock
{
public:
    // Two readings in a row lie at least 1000 ms apart, even when nobody advances the clock. That
    // lets an import reach the stage where it shows progress without the test taking that long.
    qint64 nowMs() const override
    {
        m_leaps += 1000;
        return ManualClock::nowMs() + m_leaps;
    }

private:
    // Mutable because reading the time is a const operation that has to move it on here.
    mutable qint64 m_leaps = 0;
};

// Kept apart from the progress object, which the panel gets as a unique_ptr and destroys when the
// import ends. The test reads the values after that.
struct BrushImportProgressLog
{
    std::vector<int> values;
    bool cancel = false;
};

class BrushImportProgress : public ExportProgressLink
{
public:
    explicit BrushImportProgress(BrushImportProgressLog& log) : m_log(log) {}
    void setLabelText(const QString&) override {}
    void setValue(int value) override { m_log.values.push_back(value); }
    // Answers from the log at the moment it is asked, so with cancel set beforehand the first
    // question already stops the import.
    bool wasCanceled() const override { return m_log.cancel; }

private:
    BrushImportProgressLog& m_log;
};

} // namespace

// An import that takes over a second shows its progress over the panel; Cancel there adds no
// stamp, no preset and no file, and says nothing. Not cancelled, every tip comes in, in order.
TEST_F(BrushRowsPanel, ALongAbrImportShowsProgressAndCancelAddsNothing)
{
    const UserAssetPackServices previous =
        setUserAssetPackServices({&host->stamps, nullptr, nullptr, nullptr, {}, {}});
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("forty.abr"));
    {
        // The inner block closes the file, so its content is on disk before the panel reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sampledAbr(40));
    }
    const QStringList namesBefore = libraryNames();
    // The stamps, the preset names and the folders on disk are all noted before the first run.
    // Cancelling has to leave the three of them as they were, since a leftover folder would not
    // show in the panel.
    const std::size_t stampsBefore = host->stamps.entries.size();
    const QStringList foldersBefore =
        QDir(UserStampRegistry::userStampsAssetsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    BrushImportProgressLog log;
    log.cancel = true;
    // The lambda holds a reference to the log, so it goes on working for the second run after the
    // log has been assigned anew.
    host->makeProgress = [&log] { return std::make_unique<BrushImportProgress>(log); };
    LeapingBrushClock clock;
    // Installed as late as possible and taken out right after the second import. It is a local
    // object, and whatever reads the time later must not reach it.
    Clock* before = installClock(&clock);

    messages.clear();
    messages.fileAnswers.push_back(path);
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    EXPECT_EQ(host->progressLabels, QStringList{QStringLiteral("Importing brushes…")});
    EXPECT_EQ(libraryNames(), namesBefore);
    EXPECT_EQ(host->stamps.entries.size(), stampsBefore);
    EXPECT_EQ(
        QDir(UserStampRegistry::userStampsAssetsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        foldersBefore);
    // Only the file question: a cancelled import tells nothing.
    EXPECT_EQ(messages.shown.size(), 1u);

    // Assigning a new log empties the values and clears the cancel flag, so the same import now
    // runs to its end.
    log = BrushImportProgressLog();
    messages.clear();
    messages.fileAnswers.push_back(path);
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    installClock(before);
    setUserAssetPackServices(previous);
    QStringList expected = namesBefore;
    for (int t = 0; t < 40; ++t)
        expected << QStringLiteral("tip%1").arg(t);
    EXPECT_EQ(libraryNames(), expected);
    EXPECT_EQ(host->stamps.entries.size(), stampsBefore + 40);
    ASSERT_FALSE(log.values.empty());
    // The progress bar must not jump back, which could happen if the stages of the import each
    // counted from zero, and it must not pass 100.
    EXPECT_TRUE(std::is_sorted(log.values.begin(), log.values.end()));
    EXPECT_LE(log.values.back(), 100);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Tips that cannot become stamps (the stamp folder cannot take them) leave their presets out:
// the import names each one with the reason, not a bare "none imported".
TEST_F(BrushRowsPanel, AnAbrImportNamesThePresetsLeftOutWithTheirReason)
{
    const UserAssetPackServices previous =
        setUserAssetPackServices({&host->stamps, nullptr, nullptr, nullptr, {}, {}});
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("two.abr"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sampledAbr(2));
    }
    const QString stamps = UserStampRegistry::userStampsAssetsDir();
    // The folder is removed and its parent made sure of, so that a plain file can be put in its
    // place. With that file there, no stamp folder can be created, whatever rights the test runs
    // with.
    QDir(stamps).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stamps).absolutePath()));
    {
        QFile inTheWay(stamps);
        ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    }
    const QStringList namesBefore = libraryNames();
    messages.clear();
    messages.fileAnswers.push_back(path);
    QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
    // Removed ahead of the assertions, so that a failing one does not leave the file in the way of
    // later tests that import stamps.
    QFile::remove(stamps);
    setUserAssetPackServices(previous);
    EXPECT_EQ(libraryNames(), namesBefore);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "Import Brush Pack");
    // The message has two parts with a blank line between them: the general sentence, and then one
    // line per preset left out, in the form "tip0: reason".
    const QStringList parts = messages.shown[1].text.split(QStringLiteral("\n\n"));
    ASSERT_EQ(parts.size(), 2) << messages.shown[1].text.toStdString();
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(parts[0], "No brush presets could be imported from this file.");
    const QStringList lines = parts[1].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << parts[1].toStdString();
    for (int t = 0; t < 2; ++t) {
        const QString head = QStringLiteral("tip%1: ").arg(t);
        EXPECT_TRUE(lines[t].startsWith(head)) << lines[t].toStdString();
        // Compares lengths because the reason depends on the stamp code and is not fixed here. A
        // line that ends after "tip0: " fails.
        EXPECT_GT(lines[t].size(), head.size()) << "a reason follows the name";
    }
}

TEST_F(BrushRowsPanel, StarringABuiltInAddsAnEntryAndUnstarringRemovesTheMatchingOne)
{
    showCategory(StampBrushCatalog::categoryTabKeyForIndex(3));
    // This pointer is used for the first click only. After that the row is looked up again by its
    // index, since starring may rebuild the list.
    BrushStripRowWidget* r = rowOfIndex(3);
    ASSERT_NE(r, nullptr);
    r->favoriteButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(host->library.entries.size(), 1);
    EXPECT_EQ(host->library.entries[0].settings.index, 3);
    EXPECT_TRUE(rowOfIndex(3)->isFavorited());

    // An unrelated entry stays; only the one matching the brush's preset goes.
    host->library.addEntry(StrokeBrushSettings::defaultsForIndex(4), QStringLiteral("Four"));
    rowOfIndex(3)->favoriteButton()->click();
    QCoreApplication::processEvents();
    // Unstarring looks for the entry with the brush's preset and leaves the one of index 4 alone.
    // Removing the newest entry instead would leave the wrong one here.
    EXPECT_EQ(libraryNames(), QStringList{"Four"});
    EXPECT_FALSE(rowOfIndex(3)->isFavorited());

    rowOfIndex(3)->favoriteButton()->click();
    EXPECT_EQ(host->library.entries.size(), 2);
}

// The star of a built-in row stands for the brush as the document tunes it: starring stores the
// document's preset, and unstarring takes away the entry of that preset, not one of the plain
// brush.
TEST_F(BrushRowsPanel, TheStarOfATunedBuiltInFollowsTheDocumentsPreset)
{
    StrokeBrushSettings tuned = StrokeBrushSettings::defaultsForIndex(3);
    tuned.hasRotation = true;
    tuned.rotation = 20.0;
    // The document's preset for brush 3 now differs from the shipped one by its rotation of 20
    // degrees. An entry of the same index but without the rotation is another preset, so the star
    // starts out empty.
    host->presets.setPreset(tuned);
    host->library.addEntry(StrokeBrushSettings::defaultsForIndex(3), QStringLiteral("Plain"));
    showCategory(StampBrushCatalog::categoryTabKeyForIndex(3));
    ASSERT_NE(rowOfIndex(3), nullptr);
    EXPECT_FALSE(rowOfIndex(3)->isFavorited()) << "the plain brush's entry is not this one";

    rowOfIndex(3)->favoriteButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(host->library.entries.size(), 2);
    // The whole settings are compared, so an entry that got the right index but lost the rotation
    // fails.
    EXPECT_EQ(host->library.entries[1].settings, tuned);
    EXPECT_TRUE(rowOfIndex(3)->isFavorited());

    rowOfIndex(3)->favoriteButton()->click();
    QCoreApplication::processEvents();
    // Two entries share index 3 at this point. Matching by index alone could take away "Plain",
    // which the user had before.
    EXPECT_EQ(libraryNames(), QStringList{"Plain"});
    EXPECT_FALSE(rowOfIndex(3)->isFavorited());
}

TEST_F(BrushRowsPanel, UnstarringAFavoriteRowRemovesItsEntry)
{
    const QStringList ids = addEntries({"A", "B"});
    showCategory("favorites");
    // The row is applied first, to show that removing its entry also clears the panel's current
    // entry id, which would otherwise name an entry that no longer exists.
    clickRow(row(0));
    row(0)->favoriteButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(libraryNames(), QStringList{"B"});
    EXPECT_TRUE(panel->currentLibraryEntryId().isEmpty());
    ASSERT_EQ(panel->brushRows().size(), 1);
}

TEST_F(BrushRowsPanel, StampImportNamesTheStampAndCountsItsVariants)
{
    QStringList files;
    for (const char* name : {"wave-1.png", "wave-2.png"}) {
        files << QDir(vktest::testTempDir()).filePath(QString::fromLatin1(name));
        QFile out(files.last());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(vktest::solidPng(Qt::black, 20, 20));
    }
    // A blank name imports nothing.
    messages.fileListAnswers.push_back(files);
    // Spaces count as no name, so neither a stamp nor a further message follows; the one message
    // is the file question.
    host->textAnswers << QStringLiteral("  ");
    QTest::mouseClick(toolButton("Image stamp"), Qt::LeftButton);
    EXPECT_TRUE(host->stamps.entries.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Import Stamp Images");
    EXPECT_EQ(messages.shown[0].filter, "PNG images (*.png);;All files (*)");

    messages.clear();
    messages.fileListAnswers.push_back(files);
    // The spaces around the name are trimmed before it is stored.
    host->textAnswers << QStringLiteral(" Waves ");
    QTest::mouseClick(toolButton("Image stamp"), Qt::LeftButton);
    // The proposal is the base name of the first file. The last one is taken, because the blank
    // attempt above has asked already.
    EXPECT_EQ(host->askedInitials.last(), "wave-1");
    // Two files chosen together become one stamp with two variants, and not two stamps. The
    // closing message counts the variants.
    ASSERT_EQ(host->stamps.entries.size(), 1u);
    EXPECT_EQ(host->stamps.entries[0].name, "Waves");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "Import Custom Stamp");
    EXPECT_EQ(messages.shown[1].text, "Imported 2 stamp variants.");
    EXPECT_EQ(panel->brush().index, host->stamps.entries[0].brushIndex);
    EXPECT_EQ(panel->shownCategoryKey(), "custom");
    QCoreApplication::processEvents();
    BrushStripRowWidget* imported = rowOfIndex(panel->brush().index);
    ASSERT_NE(imported, nullptr);
    EXPECT_TRUE(imported->isChecked());
}

TEST_F(BrushRowsPanel, ProjectStampRowHasNoMenuAndNoMultiSelection)
{
    const int user = importUserStamp(QStringLiteral("Mine"));
    QPixmap tip(16, 16);
    tip.fill(Qt::black);
    // This stamp belongs to a project and not to the user's registry. Its row shows on the Custom
    // tab, but there is nothing for the user to delete, so it gets neither a menu nor a place in
    // the multi-selection; a plain click still applies it.
    const int project = BrushTextures::registerProjectStampVariants({tip}, 4000, "Embedded");
    ASSERT_GE(project, 0);
    showCategory("custom");
    ASSERT_NE(rowOfIndex(user), nullptr);
    ASSERT_NE(rowOfIndex(project), nullptr);

    rightClickRow(rowOfIndex(project));
    EXPECT_TRUE(panel->menus.empty());
    clickRow(rowOfIndex(project), Qt::ControlModifier);
    EXPECT_FALSE(rowOfIndex(project)->isSelected());
    clickRow(rowOfIndex(project));
    EXPECT_EQ(panel->brush().index, project);

    // The user's own stamp on the same tab is the counterpart: it can be selected, and its menu
    // has the delete item. One selected stamp is not yet enough for the item that deletes several.
    clickRow(rowOfIndex(user), Qt::ControlModifier);
    EXPECT_TRUE(rowOfIndex(user)->isSelected());
    rightClickRow(rowOfIndex(user));
    ASSERT_EQ(panel->menus.size(), 1u);
    EXPECT_EQ(panel->menus[0], QStringList{"Delete custom stamp…"});
}

// A project opened later may put its own stamp at the index a closed one used: its row shows
// the new stamp's picture, not the one drawn for the old stamp at that index.
TEST_F(BrushRowsPanel, AStampRegisteredAgainAtAnIndexShowsItsOwnPictureInItsRow)
{
    QPixmap round(32, 32);
    round.fill(Qt::transparent);
    {
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(10, 10, 12, 12));
    }
    // A full white square against a small dot in the middle, so the two previews cannot come out
    // alike.
    QPixmap square(32, 32);
    square.fill(Qt::white);
    // Reads what the row's label shows and does not ask the preview function, since the question
    // is what ends up on screen. A missing row is reported and gives a null image, which the
    // callers check.
    const auto shownPicture = [this](int index) {
        BrushStripRowWidget* r = rowOfIndex(index);
        EXPECT_NE(r, nullptr);
        if (!r)
            return QImage();
        // A row may get its picture some time after it appears, so up to five seconds are allowed
        // for it. The further passes give a later picture the time to replace the first one, so
        // that the final state is compared.
        QTest::qWaitFor([r] { return !r->previewLabel()->pixmap().isNull(); }, 5000);
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return r->previewLabel()->pixmap().toImage();
    };

    const int first = BrushTextures::registerProjectStampVariants({round}, 4000, "Dot");
    ASSERT_EQ(first, 4000);
    showCategory("custom");
    const QImage before = shownPicture(first);
    ASSERT_FALSE(before.isNull());

    // The next project: the old stamps go, and another takes the same index.
    BrushTextures::clearProjectEmbeddedStamps();
    // The same index, 4000, with another picture. A preview kept under the index alone would still
    // show the dot.
    ASSERT_EQ(BrushTextures::registerProjectStampVariants({square}, 4000, "Block"), 4000);
    panel->refreshCatalog();
    showCategory("custom");
    const QImage after = shownPicture(4000);
    ASSERT_FALSE(after.isNull());
    EXPECT_NE(after, before);
    // Drawn directly with the row's tint and size, as the measure for what the row should show.
    // Being different from the dot is not enough, since a blank picture would be different too.
    const QImage drawnFresh =
        strokeBrushPickerRowPreview(StrokeBrushSettings::defaultsForIndex(4000),
                                    panel->previewTint(), before.size())
            .toImage();
    // Images in different formats never compare equal in Qt, so one is converted first and the
    // comparison is about the pixels.
    EXPECT_EQ(after.convertToFormat(drawnFresh.format()), drawnFresh);
}

TEST_F(BrushRowsPanel, DeletingTheCurrentCustomStampLeavesBrush100InTheCustomCategory)
{
    // Imported through the stamp button, as a person would: it becomes the current brush.
    const QString file = QDir(vktest::testTempDir()).filePath(QStringLiteral("leaf.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(vktest::solidPng(Qt::black, 24, 24));
    out.close();
    messages.fileListAnswers.push_back({file});
    host->textAnswers << QStringLiteral(" Leaf ");
    QTest::mouseClick(toolButton("Image stamp"), Qt::LeftButton);
    EXPECT_EQ(host->askedInitials, QStringList{"leaf"});
    ASSERT_EQ(messages.shown.size(), 2u);
    // The singular form, against "2 stamp variants" for two files.
    EXPECT_EQ(messages.shown[1].text, "Imported 1 stamp variant.");
    const int stamp = panel->brush().index;
    ASSERT_TRUE(BrushTextures::isUserStamp(stamp));
    EXPECT_EQ(panel->shownCategoryKey(), "custom");
    // A preset drawn with the stamp cannot work without it, so it has to leave the library
    // together with the stamp.
    host->library.addEntry(StrokeBrushSettings::defaultsForIndex(stamp), QStringLiteral("Leafy"));
    host->canvas = true;

    messages.clear();
    messages.yesNoAnswers.push_back(true);
    panel->menuAnswers.push_back("Delete custom stamp…");
    rightClickRow(rowOfIndex(stamp));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Delete Custom Stamp");
    EXPECT_TRUE(messages.shown[0].text.startsWith("Delete custom stamp \"Leaf\"?\n\n"));
    EXPECT_FALSE(BrushTextures::isUserStamp(stamp));
    // The panel cannot stay on a brush that no longer exists. It moves to brush 100 and still
    // shows the Custom tab the user was on.
    EXPECT_EQ(panel->brush().index, 100);
    EXPECT_EQ(panel->shownCategoryKey(), "custom");
    EXPECT_TRUE(host->library.entries.isEmpty());
    // The host is told which tip has gone, and told once to clear its stamps, so that nothing
    // keeps drawing with the cached picture.
    EXPECT_EQ(host->invalidatedTips, std::vector<int>{stamp});
    EXPECT_EQ(host->stampCacheClears, 1);
    EXPECT_EQ(rowOfIndex(stamp), nullptr);
}

TEST_F(BrushRowsPanel, DeletingSeveralStampsReportsThoseTheRegistryRefused)
{
    const int first = importUserStamp(QStringLiteral("One"));
    const int second = importUserStamp(QStringLiteral("Two"));
    // Registered, but not in the registry the panel deletes from.
    QPixmap tip(16, 16);
    tip.fill(Qt::black);
    // The brush engine knows this stamp, so it gets a row, but the host's registry has no entry
    // for it and refuses to remove it. That produces the partial failure the test is about.
    const int stray = BrushTextures::registerUserStampVariants({tip}, -1, QStringLiteral("Stray"));
    ASSERT_GE(stray, 0);
    showCategory("custom");
    clickRow(rowOfIndex(first));
    // The plain click set the anchor, and the range up to the last row takes in the stamp between
    // them.
    clickRow(rowOfIndex(stray), Qt::ShiftModifier);
    EXPECT_TRUE(rowOfIndex(first)->isSelected() && rowOfIndex(second)->isSelected() &&
                rowOfIndex(stray)->isSelected());

    // No keeps the selection.
    panel->menuAnswers.push_back("Delete 3 Selected Custom Stamps…");
    messages.yesNoAnswers.push_back(false);
    rightClickRow(rowOfIndex(second));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        "Delete 3 selected custom stamps?\n\nOne\nTwo\nStray\n\nThis removes"));
    EXPECT_TRUE(rowOfIndex(second)->isSelected());

    panel->menuAnswers.push_back("Delete 3 Selected Custom Stamps…");
    messages.yesNoAnswers.push_back(true);
    rightClickRow(rowOfIndex(second));
    // Both questions and the warning, as the messages were not cleared in between. The warning
    // names the stamp that was refused and does not hide that the others went.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[2].title, "Delete Custom Stamps");
    EXPECT_EQ(messages.shown[2].text, "Could not delete: Stray");
    EXPECT_FALSE(BrushTextures::isUserStamp(first));
    EXPECT_FALSE(BrushTextures::isUserStamp(second));
    ASSERT_NE(rowOfIndex(stray), nullptr);
    // The refused stamp keeps its row but not its selection, so the next menu does not offer to
    // delete several again.
    EXPECT_FALSE(rowOfIndex(stray)->isSelected());
}

TEST_F(BrushRowsPanel, StampImportsAndDeletionsWarnWhenTheStampListCannotBeSaved)
{
    // A folder where the list file must be: the list cannot be written, by root either.
    const QString listPath = UserStampRegistry::userStampsConfigPath();
    // Makes a folder at the path of the list file. Opening a folder for writing fails for any
    // user, where taking away permissions would not stop root.
    ASSERT_TRUE(QDir().mkpath(listPath));
    const QString unsaved = QStringLiteral("The list of custom stamps could not be saved to %1.")
                                .arg(QDir::toNativeSeparators(listPath));
    // Pack imports reach the panel's stamps, and save them, as the program's Director has them.
    const UserAssetPackServices previous =
        setUserAssetPackServices({&host->stamps,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  [this] { return host->saveUserStampRegistry(); },
                                  {}});
    // Presets in packs name their stamp by id, which the panel's stamps answer.
    const BrushTextureRegistries previousRefs =
        setBrushTextureRegistries({&host->stamps, nullptr, nullptr, nullptr});
    const QString tipFile = QDir(vktest::testTempDir()).filePath(QStringLiteral("tip.png"));
    {
        QFile out(tipFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(vktest::solidPng(Qt::black, 20, 20));
    }
    const QString packFile = QDir(vktest::testTempDir()).filePath(QStringLiteral("packed.vkbrush"));

    struct Case
    {
        const char* what;
        // Prepares, clears the messages, then acts as the user does; answers the stamps that must
        // be in use afterwards and those that must be gone.
        std::function<std::pair<std::vector<int>, std::vector<int>>()> act;
        QString title;
        QString alsoSaid; // a part of the warning besides the list, if any
    };
    // An import gives out the brush index itself, so the cases find their stamps by name
    // afterwards.
    const auto stampsNamed = [this](const QString& name) {
        std::vector<int> found;
        for (const UserStampEntry& entry : host->stamps.entries) {
            if (entry.name == name)
                found.push_back(entry.brushIndex);
        }
        return found;
    };
    const Case cases[] = {
        {"an image stamp imported with its button",
         [&] {
             messages.clear();
             messages.fileListAnswers.push_back({tipFile});
             host->textAnswers << QStringLiteral("Fresh");
             QTest::mouseClick(toolButton("Image stamp"), Qt::LeftButton);
             return std::make_pair(stampsNamed(QStringLiteral("Fresh")), std::vector<int>{});
         },
         QStringLiteral("Import Custom Stamp"), QString()},
        {"an .abr file imported with Import",
         [&] {
             messages.clear();
             messages.fileAnswers.push_back(
                 vktest::fixturePath("brushes/abr/s_truncated_item.abr"));
             QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
             return std::make_pair(stampsNamed(QStringLiteral("ok")), std::vector<int>{});
         },
         QStringLiteral("Import Brush Pack"),
         QStringLiteral("A sampled brush tip was truncated and was skipped.")},
        {"a brush pack carrying its stamp imported with Import",
         [&] {
             const int packed = importUserStamp(QStringLiteral("Packed"));
             // The pack is written while the stamp still exists, which puts its picture into the
             // file. The stamp is then removed, so that the import has to bring it back from the
             // pack.
             StrokeBrushLibrary carried;
             carried.addEntry(StrokeBrushSettings::defaultsForIndex(packed),
                              QStringLiteral("Packed brush"));
             EXPECT_TRUE(exportStrokeBrushLibraryToFile(carried, packFile));
             EXPECT_TRUE(host->stamps.removeStamp(packed));
             // Cleared after the preparation, so that just the import's own messages are judged.
             messages.clear();
             messages.fileAnswers.push_back(packFile);
             QTest::mouseClick(toolButton("Import"), Qt::LeftButton);
             return std::make_pair(stampsNamed(QStringLiteral("Packed")), std::vector<int>{});
         },
         QStringLiteral("Import Brush Pack"), QString()},
        {"one stamp deleted from its menu",
         [&] {
             const int single = importUserStamp(QStringLiteral("Single"));
             showCategory("custom");
             messages.clear();
             messages.yesNoAnswers.push_back(true);
             panel->menuAnswers.push_back("Delete custom stamp…");
             rightClickRow(rowOfIndex(single));
             return std::make_pair(std::vector<int>{}, std::vector<int>{single});
         },
         QStringLiteral("Delete Custom Stamp"), QString()},
        {"two selected stamps deleted together",
         [&] {
             const int a = importUserStamp(QStringLiteral("Pair A"));
             const int b = importUserStamp(QStringLiteral("Pair B"));
             showCategory("custom");
             // Both are added with Ctrl, so neither becomes the current brush on the way.
             clickRow(rowOfIndex(a), Qt::ControlModifier);
             clickRow(rowOfIndex(b), Qt::ControlModifier);
             messages.clear();
             messages.yesNoAnswers.push_back(true);
             panel->menuAnswers.push_back("Delete 2 Selected Custom Stamps…");
             rightClickRow(rowOfIndex(b));
             return std::make_pair(std::vector<int>{}, std::vector<int>{a, b});
         },
         QStringLiteral("Delete Custom Stamps"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [kept, gone] = c.act();
        // The change is real for this run: the imported stamp draws, the deleted ones are gone.
        EXPECT_FALSE(kept.empty() && gone.empty());
        for (int index : kept)
            EXPECT_TRUE(BrushTextures::isUserStamp(index)) << index;
        for (int index : gone)
            EXPECT_FALSE(BrushTextures::isUserStamp(index)) << index;
        // One warning names the file, and nothing claims plain success.
        std::vector<RecordingUserMessages::Shown> warnings;
        for (const RecordingUserMessages::Shown& shown : messages.shown) {
            // An information would claim success while the change would be lost at the next start,
            // as the list was not stored.
            EXPECT_NE(shown.kind, RecordingUserMessages::Kind::Information)
                << shown.text.toStdString();
            if (shown.kind == RecordingUserMessages::Kind::Warning)
                warnings.push_back(shown);
        }
        EXPECT_EQ(warnings.size(), 1u);
        // Stops before the vector is indexed; the check above has reported the failure, and the
        // next case still runs.
        if (warnings.empty())
            continue;
        EXPECT_EQ(warnings[0].title, c.title);
        // The warning has to carry the path in native form. Where the import had something of its
        // own to say, it stands in the same warning and not in a second one.
        EXPECT_TRUE(warnings[0].text.contains(unsaved)) << warnings[0].text.toStdString();
        EXPECT_TRUE(warnings[0].text.contains(c.alsoSaid)) << warnings[0].text.toStdString();
    }
    setUserAssetPackServices(previous);
    setBrushTextureRegistries(previousRefs);
    // Nothing was ever written where the list belongs.
    EXPECT_TRUE(QFileInfo(listPath).isDir());
}

TEST(BrushRowsPanelInPopup, DialogsOpenOverThePopupAndKeepItOpen)
{
    auto host = std::make_shared<FakeStrokeBrushPanelHost>();
    ColorPickerPopup popup(nullptr);
    // The panel is a child of the popup but lives on the stack. It is declared after the popup and
    // therefore destroyed first, which takes it off the parent's list before the popup deletes its
    // children.
    MenuAnsweringPanel panel(&popup, host);
    panel.watchedPopup = &popup;
    host->library.addEntry(StrokeBrushSettings::defaultsForIndex(2), QStringLiteral("Two"));
    panel.setBrush(StrokeBrushSettings::defaultsForIndex(2));

    RecordingUserMessages& messages = vktest::userMessages();
    QToolButton* import = nullptr;
    for (QToolButton* button : panel.findChildren<QToolButton*>()) {
        if (button->accessibleName() == "Import")
            import = button;
    }
    ASSERT_NE(import, nullptr);
    import->click();
    // No file answer is queued, so the import ends with its question. The popup has to be that
    // dialog's parent, and the depth has to be back at 0 even though the dialog was cancelled.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].parent, &popup);
    EXPECT_EQ(popup.nestedDialogDepth(), 0);

    for (QToolButton* button : panel.categoryRailButtons()) {
        if (button->property("panelTabKey").toString() == "favorites")
            button->click();
    }
    ASSERT_EQ(panel.brushRows().size(), 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(panel.brushRows()[0], &event);
    // The menu counts as a nested dialog while it is open, which keeps the popup from closing when
    // the menu takes the focus. Afterwards the depth is back at 0.
    EXPECT_EQ(panel.depthsDuringMenus, std::vector<int>{1});
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
}

namespace brush_rows_panel_test {

// Records the colour picker's nested-dialog depth whenever the panel asks or tells something.
// (Save questions reach askOpenFileName in the recorder.)
class DepthRecordingMessages : public RecordingUserMessages
{
public:
    // Has to be set before the panel opens its first dialog, as the overrides follow it without a
    // check.
    ColorPickerPopup* popup = nullptr;
    std::vector<int> depths;

    // Like the other overrides, it notes the depth first and then leaves the recording and the
    // answer to the base class, so the queues of answers work as usual.
    bool askYesNo(QWidget* parent, const QString& title, const QString& text,
                  bool yesIsDefault) override
    {
        depths.push_back(popup->nestedDialogDepth());
        return RecordingUserMessages::askYesNo(parent, title, text, yesIsDefault);
    }
    QString askOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) override
    {
        depths.push_back(popup->nestedDialogDepth());
        return RecordingUserMessages::askOpenFileName(parent, title, folder, filter);
    }
    QStringList askOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) override
    {
        depths.push_back(popup->nestedDialogDepth());
        return RecordingUserMessages::askOpenFileNames(parent, title, folder, filter);
    }
    void showWarning(QWidget* parent, const QString& title, const QString& text) override
    {
        depths.push_back(popup->nestedDialogDepth());
        RecordingUserMessages::showWarning(parent, title, text);
    }
    bool showInformation(QWidget* parent, const QString& title, const QString& text,
                         const QString& detail, const QString& actionText) override
    {
        depths.push_back(popup->nestedDialogDepth());
        return RecordingUserMessages::showInformation(parent, title, text, detail, actionText);
    }
};

// The text questions of the panel's host, with the depth they were asked at.
class DepthRecordingHost : public FakeStrokeBrushPanelHost
{
public:
    // Borrowed from the test, like the one in the messages class, and set before the panel is
    // built. Text questions go through the host and not through the messages, so they keep a list
    // of depths of their own.
    ColorPickerPopup* popup = nullptr;
    std::vector<int> depths;

    bool askText(QWidget* parent, const QString& title, const QString& label,
                 const QString& initial, QString* text) override
    {
        depths.push_back(popup->nestedDialogDepth());
        return FakeStrokeBrushPanelHost::askText(parent, title, label, initial, text);
    }
};

} // namespace brush_rows_panel_test

TEST(BrushRowsPanelInPopup, EveryDialogOfTheRowsIsNestedInThePopup)
{
    using brush_rows_panel_test::DepthRecordingHost;
    using brush_rows_panel_test::DepthRecordingMessages;
    auto host = std::make_shared<DepthRecordingHost>();
    ColorPickerPopup popup(nullptr);
    host->popup = &popup;
    DepthRecordingMessages messages;
    messages.popup = &popup;
    // Replaces the recorder the tests normally share. The previous one is put back after the inner
    // block, when the panel that might still report something is gone.
    UserMessages* previous = installUserMessages(&messages);
    {
        MenuAnsweringPanel panel(&popup, host);
        host->library.addEntry(StrokeBrushSettings::defaultsForIndex(2), QStringLiteral("Two"));
        host->library.addEntry(StrokeBrushSettings::defaultsForIndex(3), QStringLiteral("Three"));
        // Clicks the button directly and does not look for its place on screen, as neither the
        // popup nor the panel is shown in this test.
        auto clickTool = [&panel](const QString& name) {
            for (QToolButton* button : panel.findChildren<QToolButton*>()) {
                if (button->accessibleName() == name)
                    button->click();
            }
        };
        // Each file action, answered so that it reaches its next dialog.
        const QString broken = QDir(vktest::testTempDir()).filePath(QStringLiteral("b.vkbrush"));
        // The temporary QFile creates an empty file and closes it at the end of the statement. As
        // a brush pack and as a picture it is equally unreadable, so both imports go on to their
        // warning.
        QFile(broken).open(QIODevice::WriteOnly);
        messages.fileAnswers.push_back(broken);
        clickTool("Import");
        messages.fileListAnswers.push_back({broken});
        host->textAnswers << QStringLiteral("Broken");
        clickTool("Image stamp");
        messages.fileAnswers.push_back(QStringLiteral("/nonexistent-folder/x.vkbrush"));
        clickTool("Export");

        // The preset actions from a row's menu, and the multi-delete.
        for (QToolButton* button : panel.categoryRailButtons()) {
            if (button->property("panelTabKey").toString() == "favorites")
                button->click();
        }
        // The next steps index the rows directly, so the test ends here if the category did not
        // open.
        ASSERT_EQ(panel.brushRows().size(), 2);
        // Queues the answer and opens the menu in one step. The rows are asked for on each call,
        // because the action before may have rebuilt them.
        auto menuOnRow = [&panel](int position, const QString& item) {
            panel.menuAnswers.push_back(item);
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
            QCoreApplication::sendEvent(panel.brushRows()[position], &event);
            QCoreApplication::processEvents();
        };
        host->textAnswers << QStringLiteral("Renamed");
        menuOnRow(0, "Rename…");
        // No file answer is queued for the two exports from the menu, so both end at their file
        // question and add one depth each.
        menuOnRow(0, "Export preset…");
        menuOnRow(0, "Export All Presets…");
        // The question has no queued answer and deletes nothing. Both rows are still needed for
        // the multi-delete that follows.
        menuOnRow(0, "Delete…");
        QTest::mouseClick(panel.brushRows()[0], Qt::LeftButton, Qt::ControlModifier,
                          QPoint(30, 40));
        QTest::mouseClick(panel.brushRows()[1], Qt::LeftButton, Qt::ControlModifier,
                          QPoint(30, 40));
        menuOnRow(1, "Delete 2 Selected Presets…");
    }
    installUserMessages(previous);

    // Import: file, warning. Stamp: files, warning. Export: save, warning. Export preset and
    // export all: save, each in its own bracket inside the menu's. Delete: question, in the
    // menu's bracket alone. Multi-delete: question, in its own bracket inside the menu's.
    EXPECT_EQ(messages.depths, (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 2, 1, 2}));
    // The stamp's name and the rename.
    EXPECT_EQ(host->depths, (std::vector<int>{1, 1}));
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
    for (const RecordingUserMessages::Shown& shown : messages.shown)
        EXPECT_EQ(shown.parent, &popup) << shown.title.toStdString();
}

// The program's own panel, over the Director: strokes of the open scene that use a custom stamp
// keep drawing with it after it leaves the user's library, from the project's own copy under the
// same index, which the next save carries; a stamp nothing uses simply goes.
class DirectorBrushRowsPanel : public BrushRowsPanel
{
protected:
    // Replaces the base class's SetUp and does not call it, so host stays null. Helpers that read
    // the host, such as addEntries, libraryNames and importUserStamp, cannot be used in these
    // tests. The Director is reset before the panel is built, so that the panel starts on the new
    // one.
    void SetUp() override
    {
        Director::resetInstance();
        panel = std::make_unique<MenuAnsweringPanel>(nullptr, nullptr);
        panel->resize(362, 700);
        panel->show();
        QCoreApplication::processEvents();
    }
    // The panel goes while the Director it works on is unchanged. The embedded stamps are then
    // taken out of the brush engine, which is shared by the tests and would keep their indexes in
    // use.
    void TearDown() override
    {
        panel.reset();
        Director::instance().embeddedStamps.unregisterFromEngine();
    }
    // The counterpart of importUserStamp for these tests: it fills the Director's registry, which
    // is the one this panel deletes from.
    int importDirectorStamp(const QString& name)
    {
        const QString file = vktest::testTempDir() + QLatin1Char('/') + name + ".png";
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(vktest::solidPng(Qt::black, 24, 24));
        out.close();
        const UserStampImportResult result =
            Director::instance().userStampRegistry.importFromPngFiles({file}, name);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result.brushIndex;
    }
};

TEST_F(DirectorBrushRowsPanel, DeletingAStampTheSceneUsesLeavesTheProjectItsCopy)
{
    Director& director = Director::instance();
    const int used = importDirectorStamp(QStringLiteral("Leaf"));
    const int unused = importDirectorStamp(QStringLiteral("Dot"));
    // Put into the frame directly, without a command, so the open scene is the one place that
    // refers to the stamp. The second stamp is referred to by nothing.
    Figure brushed;
    brushed.id = 9;
    brushed.figureBrush.index = used;
    director.layers.front().frames[0].figures.push_back(brushed);
    panel->refreshCatalog();
    showCategory("custom");

    // The same steps for both stamps, so the difference checked below comes from the scene's use
    // of the first one alone.
    for (const int index : {used, unused}) {
        messages.yesNoAnswers.push_back(true);
        panel->menuAnswers.push_back("Delete custom stamp…");
        rightClickRow(rowOfIndex(index));
        EXPECT_FALSE(director.userStampRegistry.isUserStampIndex(index));
    }
    // The index stays the same while its owner changes from the user's library to the project. The
    // figure stores just the index, so it needs no change.
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(used));
    ASSERT_NE(director.embeddedStamps.entryForBrushIndex(used), nullptr);
    EXPECT_EQ(director.embeddedStamps.entryForBrushIndex(used)->name, QStringLiteral("Leaf"));
    // The tip the strokes draw with is the stamp's, not the empty place of a removed one.
    const QImage tip = BrushTextures::stampTipPixmap(used, 0).toImage();
    ASSERT_FALSE(tip.isNull());
    // The middle of the tip is tested because the imported picture is solid black; a removed
    // stamp's place would be transparent there.
    EXPECT_GT(qAlpha(tip.pixel(tip.width() / 2, tip.height() / 2)), 0);
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(unused));
    EXPECT_EQ(director.embeddedStamps.entryForBrushIndex(unused), nullptr);
}

// A figure drawn with a custom stamp and then deleted lives on in the undo history only. Deleting
// the stamp leaves the project its copy all the same: Undo brings the figure back drawn with it,
// and the save after carries the stamp, so the reopened scene still draws it.
TEST_F(DirectorBrushRowsPanel, DeletingAStampOnlyTheUndoHistoryUsesLeavesTheProjectItsCopy)
{
    Director& director = Director::instance();
    const int stamp = importDirectorStamp(QStringLiteral("Fern"));
    Figure brushed;
    brushed.id = 9;
    brushed.figureBrush.index = stamp;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(0.0, 20.0);
    segment.setLengthAndAngle();
    brushed.segments.push_back(segment);
    director.layers.front().frames[0].figures.push_back(brushed);
    // selectAll and deleteDispatch work on the active layer and the current frame, so both are set
    // first. Deleting through the Director puts the figure into the undo history, which removing
    // it from the vector would not do.
    director.activeLayer = 0;
    director.setCurrentFrame(0, false);
    director.selectAll();
    director.deleteDispatch();
    ASSERT_TRUE(director.layers.front().frames[0].figures.empty());

    panel->refreshCatalog();
    showCategory("custom");
    messages.yesNoAnswers.push_back(true);
    panel->menuAnswers.push_back("Delete custom stamp…");
    rightClickRow(rowOfIndex(stamp));
    EXPECT_FALSE(director.userStampRegistry.isUserStampIndex(stamp));
    // No figure of the scene uses the stamp at this moment, so a search through the layers alone
    // would have let it go.
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(stamp));

    Undo::instance().undoIt();
    ASSERT_EQ(director.layers.front().frames[0].figures.size(), 1u);
    EXPECT_EQ(director.layers.front().frames[0].figures[0].figureBrush.index, stamp);
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("undo_stamp.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(path));
    director.clearProject(1920, 1080);
    // Takes the copy out of the engine, and the check after it confirms that. What is there once
    // the project is open again can then have come only from the file.
    director.embeddedStamps.unregisterFromEngine();
    ASSERT_FALSE(BrushTextures::isProjectEmbeddedStamp(stamp));
    ASSERT_TRUE(director.openProject(path));
    ASSERT_EQ(director.layers.front().frames[0].figures.size(), 1u);
    // The index is read from the reopened figure and not assumed to be the old one; the stamp is
    // recognised by its name.
    const int index = director.layers.front().frames[0].figures[0].figureBrush.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(index));
    ASSERT_NE(director.embeddedStamps.entryForBrushIndex(index), nullptr);
    EXPECT_EQ(director.embeddedStamps.entryForBrushIndex(index)->name, QStringLiteral("Fern"));
}

// A figure copied from one project, another project opened, and the stamp it is drawn with
// deleted there: the clipboard still holds the figure, so the open project keeps its own copy of
// the stamp, and the pasted figure draws with it and is saved with it.
TEST_F(DirectorBrushRowsPanel, DeletingAStampOnlyTheClipboardHoldsLeavesTheProjectItsCopy)
{
    Director& director = Director::instance();
    const int stamp = importDirectorStamp(QStringLiteral("Moss"));
    Figure brushed;
    brushed.id = 9;
    brushed.figureBrush.index = stamp;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(0.0, 20.0);
    segment.setLengthAndAngle();
    brushed.segments.push_back(segment);
    const QString other = QDir(vktest::testTempDir()).filePath(QStringLiteral("other.vkproj"));
    // Saved before the figure is added, which makes it a project that has no use for the stamp.
    ASSERT_TRUE(director.saveProjectTo(other)) << "another project, without the figure";
    director.layers.front().frames[0].figures.push_back(brushed);
    director.activeLayer = 0;
    director.setCurrentFrame(0, false);
    director.selectAll();
    director.copy();
    // The clipboard is a singleton beside the project, so the figure stays in it when another
    // project is opened.
    ASSERT_EQ(Clipboard::instance().figures.size(), 1u);
    const QString first = QDir(vktest::testTempDir()).filePath(QStringLiteral("first.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(first));

    ASSERT_TRUE(director.openProject(other));
    // Makes sure that the open scene does not hold the figure, which leaves the clipboard as what
    // still needs the stamp.
    ASSERT_TRUE(director.layers.front().frames[0].figures.empty());

    panel->refreshCatalog();
    showCategory("custom");
    messages.yesNoAnswers.push_back(true);
    panel->menuAnswers.push_back("Delete custom stamp…");
    rightClickRow(rowOfIndex(stamp));
    EXPECT_FALSE(director.userStampRegistry.isUserStampIndex(stamp));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(stamp));

    // Opening a project may have changed the active layer and the frame, so the place to paste
    // into is set again.
    director.activeLayer = 0;
    director.setCurrentFrame(0, false);
    director.paste();
    ASSERT_EQ(director.layers.front().frames[0].figures.size(), 1u);
    // The pasted figure still carries the index it was copied with, and that index now belongs to
    // the project's copy.
    EXPECT_EQ(director.layers.front().frames[0].figures[0].figureBrush.index, stamp);
    EXPECT_FALSE(BrushTextures::stampTipPixmap(stamp, 0).isNull()) << "the pasted figure draws";
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("pasted.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(path));
    director.clearProject(1920, 1080);
    director.embeddedStamps.unregisterFromEngine();
    ASSERT_TRUE(director.openProject(path));
    ASSERT_EQ(director.layers.front().frames[0].figures.size(), 1u);
    const int index = director.layers.front().frames[0].figures[0].figureBrush.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(index));
    ASSERT_NE(director.embeddedStamps.entryForBrushIndex(index), nullptr);
    EXPECT_EQ(director.embeddedStamps.entryForBrushIndex(index)->name, QStringLiteral("Moss"));
}

// The panel of the program deletes through the Director. While a clip is edited the stage shows
// the clip's layers and the scene waits aside; a scene figure drawn with the stamp deleted
// meanwhile still keeps it: the save after the edit carries it, and the reopened scene draws it.
TEST(BrushRowsDirectorPanel, DeletingAStampTheSceneUsesDuringAClipEditLeavesTheProjectItsCopy)
{
    // This test has no fixture, so it resets the Director itself, here and again at the end.
    Director::resetInstance();
    Director& director = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    const QString file = QDir(vktest::testTempDir()).filePath(QStringLiteral("clipleaf.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(vktest::solidPng(Qt::black, 24, 24));
    out.close();
    const UserStampImportResult imported =
        director.userStampRegistry.importFromPngFiles({file}, QStringLiteral("Clip Leaf"));
    ASSERT_TRUE(imported.error.isEmpty()) << imported.error.toStdString();
    const int stamp = imported.brushIndex;

    // The id 7 is how the figure is found again after the project has been reopened, as it shares
    // its frame with a clip instance.
    Figure drawn = clipscene::oneSegmentFigure(7);
    drawn.figureBrush.index = stamp;
    clipscene::putBesideClipInstance(director, drawn);
    // An ASSERT inside the helper ends only the helper. This wrapper ends the test too, so that it
    // does not go on outside a clip edit.
    ASSERT_NO_FATAL_FAILURE(clipscene::editClipOfInstance(director));

    {
        // The panel lives in this inner block and is gone before the clip edit ends and the
        // project is replaced. It gets the Director's host explicitly.
        auto panel = std::make_unique<MenuAnsweringPanel>(
            nullptr, std::make_shared<DirectorStrokeBrushPanelHost>());
        panel->resize(362, 700);
        panel->show();
        QCoreApplication::processEvents();
        for (QToolButton* button : panel->categoryRailButtons())
            if (button->property("panelTabKey").toString() == QLatin1String("custom"))
                QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The row is searched by hand here, because the helpers belong to the fixture.
        BrushStripRowWidget* row = nullptr;
        for (BrushStripRowWidget* r : panel->brushRows())
            if (r->brushIndex() == stamp)
                row = r;
        ASSERT_NE(row, nullptr);
        messages.yesNoAnswers.push_back(true);
        panel->menuAnswers.push_back("Delete custom stamp…");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                row->mapToGlobal(QPoint(20, 20)));
        QCoreApplication::sendEvent(row, &event);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(BrushTextures::isUserStamp(stamp));
    // Checked while the clip is still being edited: the stage does not show the scene's layers
    // then, and the figure in them has to be found all the same.
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(stamp));
    director.finalizeEditGroupCommand(false);
    // The scene is back on the stage from here on. Saving is about the scene and its stamp, so the
    // test does not go on while the edit is open.
    ASSERT_FALSE(director.editingClip);

    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("clip_stamp.vkproj"));
    ASSERT_TRUE(director.saveProjectTo(path));
    director.clearProject(1920, 1080);
    ASSERT_TRUE(director.openProject(path));
    const Figure* reopened = nullptr;
    // Searches by id because the clip instance lies in the same frame, so the position says
    // nothing reliable.
    for (const Figure& figure : director.layers.front().frames[0].figures)
        if (figure.id == 7)
            reopened = &figure;
    ASSERT_NE(reopened, nullptr);
    const int index = reopened->figureBrush.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(index));
    EXPECT_FALSE(BrushTextures::stampTipPixmap(index, 0).isNull());
    ASSERT_NE(director.embeddedStamps.entryForBrushIndex(index), nullptr);
    EXPECT_EQ(director.embeddedStamps.entryForBrushIndex(index)->name, QStringLiteral("Clip Leaf"));
    director.embeddedStamps.unregisterFromEngine();
    Director::resetInstance();
}

// A shipped stamp's preset is what its index gives while the project stores nothing for it:
// picking that brush and leaving it again, with nothing tuned, changes nothing the scene holds.
TEST_F(DirectorBrushRowsPanel, PickingAShippedBrushAsItShipsLeavesTheSceneUnmodified)
{
    Director& director = Director::instance();
    QPixmap tip(16, 16);
    tip.fill(Qt::white);
    const int speckle = BrushTextures::registerBundledStampVariants(
        {tip}, QStringLiteral("Speckle"), QStringLiteral("texture"), QString());
    ASSERT_GE(speckle, 100);
    // Starts from the plain preset of the index and sets a spacing of 1.7 and a scatter of 0.4.
    // Registered as the bundled default below, these values become what the index gives without a
    // stored preset.
    StrokeBrushSettings shipped = StrokeBrushSettings::defaultsForIndex(speckle);
    shipped.hasSpacing = true;
    shipped.spacing = 1.7;
    shipped.hasScatterAmount = true;
    shipped.scatterAmount = 0.4;
    BrushTextures::setBundledBrushDefaultSettings(shipped);
    panel->refreshCatalog();
    showCategory(StampBrushCatalog::categoryTabKeyForIndex(speckle));
    BrushStripRowWidget* speckleRow = rowOfIndex(speckle);
    ASSERT_NE(speckleRow, nullptr);
    // Another brush on the same tab to move away to. Rows of library entries are passed over,
    // since clicking one would apply a stored preset and not a brush as it ships.
    BrushStripRowWidget* other = nullptr;
    for (BrushStripRowWidget* r : panel->brushRows())
        if (r->brushIndex() != speckle && r->libraryEntryId().isEmpty())
            other = r;
    ASSERT_NE(other, nullptr);
    // Cleared after the preparation, so that a change seen later has to come from the clicks.
    director.sceneModified = false;

    clickRow(speckleRow);
    EXPECT_EQ(panel->brush().index, speckle);
    EXPECT_DOUBLE_EQ(resolvedSpacing(panel->brush()), 1.7) << "the shipped preset is in force";
    EXPECT_FALSE(director.sceneModified);
    clickRow(other);
    // Leaving a brush is checked as well as picking it, because the panel could store the brush's
    // settings at either moment.
    EXPECT_EQ(panel->brush().index, other->brushIndex());
    EXPECT_FALSE(director.sceneModified);
    // The project stores nothing for the brush, and asking for its preset still gives 1.7. The
    // value comes from the shipped default.
    EXPECT_FALSE(director.strokeBrushPresets.hasPreset(speckle));
    EXPECT_DOUBLE_EQ(resolvedSpacing(director.strokeBrushPresetForIndex(speckle)), 1.7);

    // Tuned, it is the project's own preset, and the scene is modified.
    clickRow(rowOfIndex(speckle));
    // Moving a slider is a real change to the brush: it stores a preset in the project and marks
    // the scene as modified, which the picking alone did not.
    panel->overrideSlider(StrokeBrushPanelWidget::SizeRow)->setValue(200);
    EXPECT_TRUE(director.sceneModified);
    EXPECT_TRUE(director.strokeBrushPresets.hasPreset(speckle));
}
