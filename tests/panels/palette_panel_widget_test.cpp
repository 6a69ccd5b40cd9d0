// The palette panel inside a colour picker: the palette combo, the palette commands of its options
// menu, import and export, the edit buttons and what they ask of the host, and the panel being
// built only when a picker first shows its palette section.
#include "panels/palette_panel_widget.h"

#include "color/color_palette_store.h"
#include "color/linked_color_target.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "panels/color_picker_popup.h"
#include "panels/swatch_editor_popup.h"
#include "seams/recording_user_messages.h"
#include "widgets/text_popup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <vector>

namespace {

// The store is expected to have this palette active after initialize(). Several tests pick its
// swatches by position and count 32 buttons for it, so reordering or resizing the palette changes
// what they exercise.
const QString kEssentials = QStringLiteral("builtin:essentials");
// The two pencil pictures are compared with the button icons pixel by pixel through
// paletteIconImage(), so an edit button showing the right picture in the wrong state fails as
// well.
const QString kPencil = QStringLiteral(":/Resources/colorpicker_palette_pencil.svg");
const QString kPencilDisabled =
    QStringLiteral(":/Resources/colorpicker_palette_pencil_disabled.svg");

// One entry of a menu the panel showed.
struct ShownMenuEntry
{
    QString text;
    bool enabled = false;
    bool separator = false;
};

// A text question the panel asked.
struct AskedText
{
    QString title;
    QString label;
    QString initial;
    // Read while the question is open, so 1 means the panel raised the host's count before asking.
    // It is -1 when the panel's dialog parent is not a ColorPickerPopup.
    int nestedDepth = 0;
};

// The panel with a person's answers to its menus and text questions given by the test.
class AnsweredPalettePanel : public PalettePanelWidget
{
public:
    using PalettePanelWidget::PalettePanelWidget;

    // Stands in for running the menu: it records the entries, then returns the one whose text
    // equals `menuChoice`. Nothing is shown and no event loop runs, so a command started from the
    // menu has finished when the triggering event returns. Null means the menu was dismissed.
    QAction* execMenu(QMenu& menu, const QPoint&) override
    {
        menus.emplace_back();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            // Recorded before the choice is tested, so greyed entries and separators appear in
            // `menus` even though neither can be picked. Asking for a greyed entry therefore ends
            // as a dismissed menu, as it would for a person.
            menus.back().push_back({action->text(), action->isEnabled(), action->isSeparator()});
            if (!action->isSeparator() && action->text() == menuChoice && action->isEnabled())
                chosen = action;
        }
        // Skipped when the panel has no picker around it, so `menuNestedDepths` can be shorter
        // than `menus` and the two are not matched by index.
        if (ColorPickerPopup* popup = qobject_cast<ColorPickerPopup*>(dialogParentWidget()))
            menuNestedDepths.push_back(popup->nestedDialogDepth());
        // A choice serves one menu only. Without this reset, a later menu opened just to look at
        // its entries would run the previous command again.
        menuChoice.clear();
        return chosen;
    }
    // Answers from `textAnswers` in order and notes each question in `asked`. With
    // `useRealTextDialog` set it hands over to the base class instead, which opens the real dialog
    // and leaves `asked` untouched.
    bool askText(const QString& title, const QString& label, const QString& initial,
                 QString& answer) override
    {
        if (useRealTextDialog)
            return PalettePanelWidget::askText(title, label, initial, answer);
        auto* popup = qobject_cast<ColorPickerPopup*>(dialogParentWidget());
        asked.push_back({title, label, initial, popup ? popup->nestedDialogDepth() : -1});
        // An empty queue plays the user pressing Cancel. `answer` stays as it was, so the caller
        // has to go by the returned false.
        if (textAnswers.empty())
            return false;
        answer = textAnswers.front();
        textAnswers.pop_front();
        return true;
    }

    // Opens the options menu below its button, as a click on it does, and picks `entry`.
    void chooseFromOptionsMenu(const QString& entry)
    {
        // Set before the click, because the click is delivered synchronously and execMenu() reads
        // the choice before mouseClick() returns. An empty `entry` matches no command, since
        // separators are skipped, and so only records the menu.
        menuChoice = entry;
        QTest::mouseClick(paletteOptionsButton(), Qt::LeftButton);
    }
    // Needs at least one menu to have been shown. The reference points into `menus`, which may
    // reallocate when another menu is recorded, so fetch it again after each menu.
    const std::vector<ShownMenuEntry>& lastMenu() const { return menus.back(); }
    // Looks only in the latest menu and gives null when no entry has exactly this text, the
    // trailing dots included.
    const ShownMenuEntry* lastMenuEntry(const QString& text) const
    {
        for (const ShownMenuEntry& entry : menus.back()) {
            if (entry.text == text)
                return &entry;
        }
        return nullptr;
    }

    QString menuChoice;
    std::vector<std::vector<ShownMenuEntry>> menus;
    std::vector<int> menuNestedDepths;
    // One answer per question, taken from the front. Answers left over stay queued for later
    // questions in the same test.
    std::deque<QString> textAnswers;
    std::vector<AskedText> asked;
    bool useRealTextDialog = false;
};

// Records, besides what was asked, how deep the host's nested-dialog count was at each question.
class DepthRecordingMessages : public RecordingUserMessages
{
public:
    // The depth is taken before the base class records and answers the question, and is stored
    // afterwards, when `shown` has grown by the new entry. The two file questions below follow the
    // same pattern.
    bool askYesNo(QWidget* parent, const QString& title, const QString& text,
                  bool yesIsDefault) override
    {
        const int depth = hostDepth();
        const bool answer = RecordingUserMessages::askYesNo(parent, title, text, yesIsDefault);
        noteDepth(depth);
        return answer;
    }
    QString askOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) override
    {
        const int depth = hostDepth();
        const QString answer =
            RecordingUserMessages::askOpenFileName(parent, title, folder, filter);
        noteDepth(depth);
        return answer;
    }
    QString askSaveFileName(QWidget* parent, const QString& title, const QString& path,
                            const QString& filter) override
    {
        const int depth = hostDepth();
        const QString answer = RecordingUserMessages::askSaveFileName(parent, title, path, filter);
        noteDepth(depth);
        return answer;
    }

    // Not owned. While it is null, each recorded depth is -1.
    ColorPickerPopup* host = nullptr;
    std::vector<int> depths; // one per entry of `shown`

private:
    int hostDepth() const { return host ? host->nestedDialogDepth() : -1; }
    // Fills `depths` up to the length of `shown` to keep the two aligned. A box recorded through a
    // method not overridden here gets its depth only at the next question, and then that
    // question's depth.
    void noteDepth(int depth)
    {
        while (depths.size() < shown.size())
            depths.push_back(depth);
    }
};

// The picker that hosts the panel, as the program builds it, with the panel answering for the
// user.
class PalettePanelTest : public ::testing::Test
{
protected:
    // The order matters. The store is initialized before a panel exists to read it, and the panel
    // is installed before openAt(), because a picker opened without an area of its own builds a
    // plain PalettePanelWidget, which could not answer for the user.
    void SetUp() override
    {
        store.initialize(&settings);
        popup.setPaletteArea(new AnsweredPalettePanel());
        // The cast needs no check because the area was set to exactly this type on the line above.
        panel = static_cast<AnsweredPalettePanel*>(popup.paletteArea());
        popup.openAt(QPoint(100, 100));
    }

    RecordingUserMessages& messages() { return vktest::userMessages(); }
    QString tempPath(const QString& name) const { return vktest::testTempDir() + '/' + name; }
    // Separators are included as empty strings, so the list has one text per combo index and the
    // position of a separator can be compared too.
    QStringList comboTexts() const
    {
        QStringList texts;
        for (int i = 0; i < panel->paletteCombo()->count(); ++i)
            texts << panel->paletteCombo()->itemText(i);
        return texts;
    }
    // QComboBox has no query for separators; it marks the items made by insertSeparator() with
    // this word in the accessible description role, and that mark is what is searched for.
    bool comboHasSeparator() const
    {
        for (int i = 0; i < panel->paletteCombo()->count(); ++i) {
            if (panel->paletteCombo()->itemData(i, Qt::AccessibleDescriptionRole).toString() ==
                QLatin1String("separator"))
                return true;
        }
        return false;
    }
    // Buttons carry their swatch's id as a dynamic property. Only the palette on show is searched,
    // and a copied palette keeps the swatch ids of its source, so a hit does not tell which
    // palette it belongs to. The panel rebuilds its buttons on changes, so look the button up
    // again after one.
    QToolButton* swatchButton(const QString& swatchId) const
    {
        for (QToolButton* button : panel->swatchButtons()) {
            if (button->property("swatchId").toString() == swatchId)
                return button;
        }
        return nullptr;
    }
    // The counterpart for the project palette's linked colours, which have a button list of their
    // own. Null means that no such swatch is shown at present.
    QToolButton* linkedButton(const QString& swatchId) const
    {
        for (QToolButton* button : panel->linkedSwatchButtons()) {
            if (button->property("swatchId").toString() == swatchId)
                return button;
        }
        return nullptr;
    }
    // The ASSERT macros return from this helper only. A failed write is reported as a test
    // failure, but the calling test runs on.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Gives the id of the first user palette with this name, or an empty string. Built-in palettes
    // are not searched, so an import named like a built-in one is still told apart from it.
    QString userPaletteNamed(const QString& name) const
    {
        for (const ColorPalette& palette : store.userPalettes()) {
            if (palette.name == name)
                return palette.id;
        }
        return QString();
    }

    // A singleton that outlives the single test. What a test adds to it must not reach the next
    // one, and the first test checks that no user palette is present at its start.
    ColorPaletteStore& store = ColorPaletteStore::instance();
    // Handed to the store in SetUp(), which writes the active palette's id to it. Declared before
    // `popup`, it is destroyed after the picker and its panel.
    QSettings settings{QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                       QStringLiteral("Vellumkin")};
    ColorPickerPopup popup;
    // The same object as popup.paletteArea(), kept with its test type. It is null until SetUp()
    // has run.
    AnsweredPalettePanel* panel = nullptr;
};

// QIcon has no comparison of its own, so both sides are rendered at one size and compared as
// images. An icon compared with the result has to come through here too, or the sizes may differ.
QImage paletteIconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(22, 22)).toImage();
}

TEST_F(PalettePanelTest, ComboListsBuiltInsAndAfterNewPaletteASeparatorAndTheNewPalette)
{
    // Only the nine built-in palettes: no separator, the store's active palette current.
    ASSERT_EQ(store.userPalettes().size(), 0);
    QStringList builtInNames;
    for (const ColorPalette& palette : store.builtInPalettes())
        builtInNames << palette.name;
    // A fatal check, because the expected combo texts below are built from this list and would
    // mean little if the palettes were not all there.
    ASSERT_EQ(builtInNames.size(), 9);
    EXPECT_EQ(comboTexts(), builtInNames);
    EXPECT_FALSE(comboHasSeparator());
    EXPECT_EQ(panel->currentPaletteId(), kEssentials);
    EXPECT_EQ(panel->paletteCombo()->currentText(), QStringLiteral("Essentials"));

    panel->textAnswers.push_back(QStringLiteral("Inks"));
    panel->chooseFromOptionsMenu(QStringLiteral("New palette..."));

    ASSERT_EQ(panel->asked.size(), 1u);
    EXPECT_EQ(panel->asked[0].title, QStringLiteral("New palette"));
    EXPECT_EQ(panel->asked[0].label, QStringLiteral("Palette name:"));
    EXPECT_EQ(panel->asked[0].initial, QStringLiteral("New palette"));
    const QString inks = userPaletteNamed(QStringLiteral("Inks"));
    ASSERT_FALSE(inks.isEmpty());
    // The empty string is the separator's text: nine built-in names, one separator and the new
    // palette make eleven items, in that order.
    const QStringList withInks = builtInNames + QStringList{QString(), QStringLiteral("Inks")};
    EXPECT_EQ(comboTexts(), withInks);
    EXPECT_TRUE(comboHasSeparator());
    EXPECT_EQ(panel->paletteCombo()->currentText(), QStringLiteral("Inks"));
    EXPECT_EQ(panel->currentPaletteId(), inks);
    // The combo, the panel's own id and the store are checked separately, since a selection that
    // only changed the combo would leave swatch edits going to the previous palette.
    EXPECT_EQ(store.activePaletteId(), inks);
    // The new palette has no swatches yet.
    EXPECT_TRUE(panel->swatchButtons().isEmpty());
}

TEST_F(PalettePanelTest, MenuAndDialogsRunInsideTheHostsNestedDialogCount)
{
    panel->textAnswers.push_back(QStringLiteral("Inks"));
    panel->chooseFromOptionsMenu(QStringLiteral("New palette..."));
    // Execution of the menu happens inside the count, and so does the question that its command
    // asks afterwards. One level each, not two, shows that the menu's own level has ended before
    // the command opens its dialog or is shared with it.
    ASSERT_EQ(panel->menuNestedDepths, std::vector<int>{1});
    ASSERT_EQ(panel->asked.size(), 1u);
    EXPECT_EQ(panel->asked[0].nestedDepth, 1);
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
    // The popup stays open while a dialog of the panel has the focus.
    EXPECT_TRUE(popup.isVisible());

    // Menus and questions are parented to the host.
    messages().yesNoAnswers.push_back(false);
    // Inks is a user palette and is current, so the entry is enabled. The queued No keeps the
    // palette, which leaves it there for the duplicate command further down.
    panel->chooseFromOptionsMenu(QStringLiteral("Delete palette..."));
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].parent, &popup);
    EXPECT_EQ(panel->dialogParentWidget(), &popup);
    EXPECT_EQ(popup.nestedDialogDepth(), 0);

    // The right-click menu of the combo is the same menu.
    panel->menuChoice = QStringLiteral("Duplicate palette...");
    // A right click reaches a widget as a context menu event, so one is sent directly. It is
    // handled before sendEvent() returns, which is why `menuChoice` is already set.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(4, 4),
                                 panel->paletteCombo()->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(panel->paletteCombo(), &rightClick);
    // New, Delete and Duplicate have each opened one menu by now. The last has seven entries: six
    // commands and the separator between the palette commands and the file commands.
    EXPECT_EQ(panel->menus.size(), 3u);
    EXPECT_EQ(panel->lastMenu().size(), 7u);
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
}

TEST_F(PalettePanelTest, ANewPaletteThatCannotBeSavedIsKeptAndTheUserIsToldOverThePicker)
{
    // A folder where the palette library belongs: it cannot be written.
    const QString libraryPath = ColorPaletteStore::userLibraryPath();
    // A directory standing at the file's path makes writing fail whatever rights the test runs
    // with, which removing write permission would not do for a privileged user.
    ASSERT_TRUE(QDir().mkpath(libraryPath));
    panel->textAnswers.push_back(QStringLiteral("Inks"));
    panel->chooseFromOptionsMenu(QStringLiteral("New palette..."));

    // The palette stays in the store and selected in the combo although saving failed, so the
    // user's work is kept for the session and the warning is the only sign of the failure.
    EXPECT_FALSE(userPaletteNamed(QStringLiteral("Inks")).isEmpty());
    EXPECT_EQ(panel->paletteCombo()->currentText(), QStringLiteral("Inks"));
    ASSERT_EQ(messages().shown.size(), 1u);
    const RecordingUserMessages::Shown& warning = messages().shown[0];
    EXPECT_EQ(warning.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(warning.title, QStringLiteral("Palettes"));
    EXPECT_TRUE(warning.text.contains(libraryPath)) << warning.text.toStdString();
    EXPECT_EQ(warning.parent, &popup);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
}

TEST_F(PalettePanelTest, OptionsMenuEntriesAndWhichAreGreyedForBuiltInPalettes)
{
    const QStringList expected{"New palette...",
                               "Duplicate palette...",
                               "Rename palette...",
                               "Delete palette...",
                               "",
                               "Import...",
                               "Export..."};
    // The built-in pass has to come first. The second pass creates a user palette, which becomes
    // the active one, and so the same menu is then opened for a palette that may be renamed and
    // deleted.
    for (const bool userPalette : {false, true}) {
        SCOPED_TRACE(userPalette ? "user palette" : "built-in palette");
        if (userPalette)
            store.createUserPalette(QStringLiteral("Mine"));
        // An empty choice picks nothing, so opening the menu changes no palette between the two
        // passes.
        panel->chooseFromOptionsMenu(QString());
        QStringList texts;
        // The separator is turned into an empty string to match the fifth item of `expected`, so
        // its place among the commands is checked along with their order.
        for (const ShownMenuEntry& entry : panel->lastMenu())
            texts << (entry.separator ? QString() : entry.text);
        EXPECT_EQ(texts, expected);
        for (const char* entry : {"Rename palette...", "Delete palette..."})
            EXPECT_EQ(panel->lastMenuEntry(entry)->enabled, userPalette) << entry;
        for (const char* entry :
             {"New palette...", "Duplicate palette...", "Import...", "Export..."})
            EXPECT_TRUE(panel->lastMenuEntry(entry)->enabled) << entry;
    }
}

TEST_F(PalettePanelTest, CurrentPaletteIdFallsBackToTheStoresActiveId)
{
    store.createUserPalette(QStringLiteral("Mine")); // brings a separator, which has no data
    const QString active = store.activePaletteId();
    QComboBox* combo = panel->paletteCombo();
    int separator = -1;
    // Palette items carry their id as data, so the item without data is the separator. With nine
    // built-in palettes at 0 to 8 it is found at 9, and the new palette follows at 10.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toString().isEmpty())
            separator = i;
    }
    ASSERT_GE(separator, 0);
    struct Case
    {
        const char* what;
        int index;
    };
    for (const Case c :
         {Case{"no current item", -1}, Case{"current item without data", separator}}) {
        SCOPED_TRACE(c.what);
        // Choosing an item normally makes its palette active. With the combo's signals blocked,
        // only the index moves, and the store keeps the id that the panel has to fall back to.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(c.index);
        // Confirms that the combo accepted the index. Had it refused the separator or -1, the
        // check below would pass on an ordinary current item and prove nothing.
        ASSERT_EQ(combo->currentIndex(), c.index);
        EXPECT_EQ(panel->currentPaletteId(), active);
    }
}

TEST_F(PalettePanelTest, ChoosingAPaletteInTheComboMakesItActiveAndShowsItsSwatches)
{
    const ColorPalette& neutrals = store.builtInPalettes()[1];
    ASSERT_EQ(panel->swatchButtons().size(), 32); // Essentials
    // Searching by id finds the right item whatever the order of the combo. Since the index really
    // changes, the combo emits its signal and the panel passes the choice on to the store.
    panel->paletteCombo()->setCurrentIndex(panel->paletteCombo()->findData(neutrals.id));
    EXPECT_EQ(store.activePaletteId(), neutrals.id);
    // The choice is written to the settings as well, so it can be restored when the store is next
    // initialized from them.
    EXPECT_EQ(settings.value("palettes/activePaletteId").toString(), neutrals.id);
    EXPECT_EQ(panel->swatchButtons().size(), 20);

    // Another window making a palette active is followed, without the combo announcing it.
    QSignalSpy comboChanges(panel->paletteCombo(), &QComboBox::currentIndexChanged);
    // Goes straight to the store, as a change made by another picker would, so the panel can only
    // learn of it from the store.
    store.setActivePaletteId(kEssentials);
    EXPECT_EQ(panel->paletteCombo()->currentText(), QStringLiteral("Essentials"));
    EXPECT_EQ(panel->swatchButtons().size(), 32);
    // The panel updates the combo silently. A signal here would look like a choice by the user and
    // send the store's own change back to it.
    EXPECT_EQ(comboChanges.count(), 0);
}

TEST_F(PalettePanelTest, DuplicateOpensNoDialogAndSelectsTheCopy)
{
    panel->chooseFromOptionsMenu(QStringLiteral("Duplicate palette..."));
    // The name comes from the source palette with \"Copy of \" in front, so there is nothing to
    // ask. This is the one palette command that runs without any question.
    EXPECT_TRUE(panel->asked.empty());
    EXPECT_TRUE(messages().shown.empty());
    ASSERT_EQ(store.userPalettes().size(), 1);
    EXPECT_EQ(store.userPalettes()[0].name, QStringLiteral("Copy of Essentials"));
    EXPECT_EQ(panel->paletteCombo()->currentText(), QStringLiteral("Copy of Essentials"));
    EXPECT_EQ(panel->swatchButtons().size(), 32);
}

TEST_F(PalettePanelTest, RenameAndDeleteAUserPalette)
{
    const QString id = store.createUserPalette(QStringLiteral("Mine"));

    // Cancelling changes nothing.
    panel->chooseFromOptionsMenu(QStringLiteral("Rename palette..."));
    // No answer was queued, so the question counts as cancelled. `asked` is not cleared in this
    // test, and index 0 remains this first question after the second one.
    ASSERT_EQ(panel->asked.size(), 1u);
    EXPECT_EQ(panel->asked[0].title, QStringLiteral("Rename palette"));
    EXPECT_EQ(panel->asked[0].label, QStringLiteral("Palette name:"));
    EXPECT_EQ(panel->asked[0].initial, QStringLiteral("Mine"));
    EXPECT_EQ(store.paletteById(id)->name, QStringLiteral("Mine"));

    panel->textAnswers.push_back(QStringLiteral("Ours"));
    panel->chooseFromOptionsMenu(QStringLiteral("Rename palette..."));
    EXPECT_EQ(store.paletteById(id)->name, QStringLiteral("Ours"));
    EXPECT_EQ(panel->paletteCombo()->currentText(), QStringLiteral("Ours"));

    // No keeps it, Yes deletes it; the question names the palette and defaults to No.
    for (const bool yes : {false, true}) {
        // Leaves only this round's question in `shown`, so index 0 is right in both rounds. No is
        // tried first because Yes removes the palette that the other round needs.
        messages().clear();
        messages().yesNoAnswers.push_back(yes);
        panel->chooseFromOptionsMenu(QStringLiteral("Delete palette..."));
        ASSERT_EQ(messages().shown.size(), 1u);
        const RecordingUserMessages::Shown& question = messages().shown[0];
        EXPECT_EQ(question.kind, RecordingUserMessages::Kind::YesNoQuestion);
        EXPECT_EQ(question.title, QStringLiteral("Delete palette"));
        EXPECT_EQ(question.text, QStringLiteral("Delete palette \"Ours\"? This cannot be undone."));
        EXPECT_FALSE(question.yesIsDefault);
        // True in the No round, where the palette must still be found, and false in the Yes round,
        // where looking it up gives null.
        EXPECT_EQ(store.paletteById(id) != nullptr, !yes);
    }
    EXPECT_FALSE(comboTexts().contains(QStringLiteral("Ours")));
    EXPECT_FALSE(comboHasSeparator());
    // The deleted palette was the active one, so panel and store must have moved to the same
    // remaining palette. Which one it is, is left open here.
    EXPECT_EQ(panel->currentPaletteId(), store.activePaletteId());
}

TEST_F(PalettePanelTest, NewPaletteThroughTheTextDialog)
{
    panel->useRealTextDialog = true;
    QString shownTitle;
    QString shownText;
    bool windowModal = false;
    // Has to be set up before the click below. The dialog runs an event loop of its own and the
    // click does not return until it closes, so this callback is run by that loop, fills in the
    // dialog and presses OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TextPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The texts and the modality are copied out for checking after the click, when the dialog
        // has been closed and may no longer be used.
        shownTitle = dialog->windowTitle();
        shownText = dialog->lineEdit->text();
        windowModal = dialog->windowModality() == Qt::WindowModal;
        dialog->lineEdit->setText(QStringLiteral("Sketch"));
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("OK"))
                ok = button;
        }
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    panel->chooseFromOptionsMenu(QStringLiteral("New palette..."));
    EXPECT_EQ(shownTitle, QStringLiteral("New palette"));
    EXPECT_EQ(shownText, QStringLiteral("New palette"));
    EXPECT_TRUE(windowModal);
    EXPECT_FALSE(userPaletteNamed(QStringLiteral("Sketch")).isEmpty());
    EXPECT_EQ(panel->paletteCombo()->currentText(), QStringLiteral("Sketch"));
}

TEST_F(PalettePanelTest, ExportSuggestsTheCleanedNameAndWritesAFileThatImportsAgain)
{
    // Imported names are the file's own and may hold separators.
    const QString source = tempPath(QStringLiteral("odd.vkpalette"));
    // In the raw string the doubled backslash is a JSON escape for a single one, so the first name
    // reads ../up/and\\away with one backslash. The second name consists of dots only.
    writeFile(source, R"({"version": 1, "palettes": [
        {"id": "a", "name": "../up/and\\away", "swatches": [{"id": "s1", "name": "Ink"}]},
        {"id": "b", "name": "..", "swatches": []}]})");
    messages().fileAnswers.push_back(source);
    panel->chooseFromOptionsMenu(QStringLiteral("Import..."));
    ASSERT_EQ(store.userPalettes().size(), 2);
    ASSERT_TRUE(messages().shown.size() == 1) << "only the file question";

    struct Case
    {
        QString paletteId;
        // The export question's suggestion is the palette name without what would make it a path:
        // the first imported name loses its leading dots and its separators and becomes upandaway.
        // For the name of two dots nothing is left, and Palette takes its place.
        QString suggested;
    };
    const Case cases[] = {
        {kEssentials, QStringLiteral("Essentials.vkpalette")},
        {store.userPalettes()[0].id, QStringLiteral("upandaway.vkpalette")},
        {store.userPalettes()[1].id, QStringLiteral("Palette.vkpalette")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suggested.toStdString());
        store.setActivePaletteId(c.paletteId);
        // No file answer is queued in this loop, so each export is cancelled once its question has
        // been recorded. Only the suggestion is under test here.
        messages().clear();
        panel->chooseFromOptionsMenu(QStringLiteral("Export..."));
        ASSERT_EQ(messages().shown.size(), 1u);
        EXPECT_EQ(messages().shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
        EXPECT_EQ(messages().shown[0].title, QStringLiteral("Export palette"));
        EXPECT_EQ(messages().shown[0].text, c.suggested);
        EXPECT_EQ(messages().shown[0].filter,
                  QStringLiteral("Color palettes (*.vkpalette);;All files (*)"));
        EXPECT_EQ(messages().shown[0].parent, &popup);
    }

    // The written file imports as the same palette.
    const ColorPalette essentials = *store.paletteById(kEssentials);
    // The loop ended on the second imported palette, so the active palette is set back before the
    // export that is really written.
    store.setActivePaletteId(kEssentials);
    const QString exported = tempPath(QStringLiteral("essentials.vkpalette"));
    messages().clear();
    messages().fileAnswers.push_back(exported);
    panel->chooseFromOptionsMenu(QStringLiteral("Export..."));
    EXPECT_EQ(messages().shown.size(), 1u) << "no failure box";
    // The exported file is read back in. Its palette has the same name as the built-in one, and
    // the import has to add it as a separate user palette instead of merging or refusing it.
    messages().fileAnswers.push_back(exported);
    panel->chooseFromOptionsMenu(QStringLiteral("Import..."));
    ASSERT_EQ(store.userPalettes().size(), 3);
    // The odd.vkpalette import above left two user palettes, so the new one is third. It has an id
    // of its own, by which the combo is searched below.
    const ColorPalette& again = store.userPalettes()[2];
    EXPECT_EQ(again.name, essentials.name);
    EXPECT_EQ(again.swatches, essentials.swatches);
    EXPECT_FALSE(again.builtIn);
    EXPECT_GE(panel->paletteCombo()->findData(again.id), 0);
}

TEST_F(PalettePanelTest, ExportFailureIsReportedAndACancelWritesNothing)
{
    // Nothing is queued, so the file question is cancelled. A single entry in `shown` means that
    // the panel took this as the end of the command and not as a failure to report.
    panel->chooseFromOptionsMenu(QStringLiteral("Export..."));
    ASSERT_EQ(messages().shown.size(), 1u) << "a cancelled file question and nothing else";

    messages().clear();
    // None of the folders exists and the export must not create them, so opening the file for
    // writing fails. The reason in the expected warning comes from that failure.
    const QString path = tempPath(QStringLiteral("no/such/folder/x.vkpalette"));
    messages().fileAnswers.push_back(path);
    panel->chooseFromOptionsMenu(QStringLiteral("Export..."));
    ASSERT_EQ(messages().shown.size(), 2u);
    // The order in `shown` is the order of asking: the file question is at 0 and the warning about
    // the chosen path at 1.
    const RecordingUserMessages::Shown& warning = messages().shown[1];
    EXPECT_EQ(warning.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(warning.title, QStringLiteral("Export palette"));
    // Where, and why: the folder is not there.
    EXPECT_EQ(warning.text,
              QStringLiteral("Could not export palette:\n%1\n\nNo such file or directory")
                  .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(warning.parent, &popup);
}

TEST_F(PalettePanelTest, ImportReportsTheStoresMessageForFilesItRejects)
{
    struct Case
    {
        const char* what;
        QByteArray bytes; // empty: no file at all
        QString message;
    };
    const Case cases[] = {
        {"not JSON", "{ nope", QStringLiteral("Invalid palette file.")},
        {"no palettes in it", R"({"version": 1, "palettes": []})",
         QStringLiteral("No palettes found in file.")},
        {"missing file", QByteArray(), QStringLiteral("Could not open file.")},
    };
    // Each case gets a file name of its own. The third case writes nothing, and with a shared name
    // it would find the file of the case before it and report the wrong message.
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = tempPath(QStringLiteral("import%1.vkpalette").arg(++file));
        if (!c.bytes.isEmpty())
            writeFile(path, c.bytes);
        messages().clear();
        messages().fileAnswers.push_back(path);
        panel->chooseFromOptionsMenu(QStringLiteral("Import..."));
        ASSERT_EQ(messages().shown.size(), 2u);
        EXPECT_EQ(messages().shown[0].title, QStringLiteral("Import palette"));
        EXPECT_EQ(messages().shown[0].filter,
                  QStringLiteral("Color palettes (*.vkpalette);;All files (*)"));
        EXPECT_EQ(messages().shown[0].text, QString()) << "no start folder";
        const RecordingUserMessages::Shown& warning = messages().shown[1];
        EXPECT_EQ(warning.kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(warning.title, QStringLiteral("Import palette"));
        EXPECT_EQ(warning.text, c.message);
        // The warning about a failed import has the panel itself as parent, while the one about a
        // failed export has the picker. A change that unifies the two has to adjust this line.
        EXPECT_EQ(warning.parent, panel);
        // Checked in each round, so a rejected file must not leave a palette behind, not even an
        // empty one.
        EXPECT_TRUE(store.userPalettes().isEmpty());
    }
}

TEST_F(PalettePanelTest, PresetSwatchClickOffersTheEditButtonWhileTheHostShowsItsPaint)
{
    // Taken by value, since the store's list may change while the test still needs the swatch's id
    // and exact paint.
    const PaletteSwatch swatch = store.builtInPalettes()[0].swatches[2];
    QToolButton* button = swatchButton(swatch.id);
    ASSERT_NE(button, nullptr);
    QSignalSpy applied(panel, &ColorPickerPaletteArea::swatchApplyRequested);

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied[0][0].value<GradientData>(), swatch.paint);
    EXPECT_EQ(popup.fillPaint().gradient, swatch.paint) << "the host took the swatch";
    // Only one pencil is offered at a time: this one belongs to palette swatches, the other to the
    // project's linked colours. Both the enabled state and the picture are checked, as the panel
    // sets a separate disabled image.
    EXPECT_TRUE(panel->editSwatchButton()->isEnabled());
    EXPECT_FALSE(panel->editLinkedColorButton()->isEnabled());
    EXPECT_EQ(paletteIconImage(panel->editSwatchButton()->icon()),
              paletteIconImage(QIcon(kPencil)));
    EXPECT_EQ(paletteIconImage(panel->editLinkedColorButton()->icon()),
              paletteIconImage(QIcon(kPencilDisabled)));

    // Another colour in the host greys it; the swatch's exact paint brings it back.
    popup.setGradient(GradientData::solid(QColor(1, 2, 3)));
    // A click alone is not enough to offer the pencil. The panel compares the host's current paint
    // with that of the active swatch, so any other paint greys it without the swatch being
    // forgotten.
    EXPECT_FALSE(panel->editSwatchButton()->isEnabled());
    EXPECT_EQ(paletteIconImage(panel->editSwatchButton()->icon()),
              paletteIconImage(QIcon(kPencilDisabled)));
    popup.setGradient(swatch.paint);
    EXPECT_TRUE(panel->editSwatchButton()->isEnabled());

    // The button asks the host to edit that swatch in place; meanwhile both buttons are grey.
    QSignalSpy editRequests(panel, &ColorPickerPaletteArea::inlineSwatchEditRequested);
    QTest::mouseClick(panel->editSwatchButton(), Qt::LeftButton);
    // The request carries the palette's id and the swatch's id, in that order. The panel only
    // asks; the picker does the editing, which is why its state is checked next.
    ASSERT_EQ(editRequests.count(), 1);
    EXPECT_EQ(editRequests[0][0].toString(), kEssentials);
    EXPECT_EQ(editRequests[0][1].toString(), swatch.id);
    EXPECT_TRUE(popup.inlineSwatchEditActive());
    EXPECT_FALSE(panel->editSwatchButton()->isEnabled());
    EXPECT_FALSE(panel->editLinkedColorButton()->isEnabled());
}

TEST_F(PalettePanelTest, LinkedSwatchClickOffersTheLinkedEditButton)
{
    const GradientData teal = GradientData::solid(QColor(0, 128, 128));
    // The panel hears of the new swatch within this call, so its button can be looked up straight
    // away without running an event loop.
    const QString id = Director::instance().addProjectLinkedSwatch(teal, QStringLiteral("Teal"));
    QToolButton* button = linkedButton(id);
    ASSERT_NE(button, nullptr) << "the panel rebuilds on the Director's announcement";

    // A preset swatch first, then the linked one: only one is active at a time.
    QTest::mouseClick(panel->swatchButtons()[0], Qt::LeftButton);
    // Confirms the starting point. Without an offered palette pencil, the later check that the
    // linked click greys it would pass for no reason.
    ASSERT_TRUE(panel->editSwatchButton()->isEnabled());
    QSignalSpy linkedApplied(panel, &ColorPickerPaletteArea::linkedSwatchApplyRequested);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(linkedApplied.count(), 1);
    EXPECT_EQ(linkedApplied[0][0].toString(), id);
    EXPECT_EQ(popup.fillPaint().gradient, teal);
    EXPECT_TRUE(panel->editLinkedColorButton()->isEnabled());
    EXPECT_FALSE(panel->editSwatchButton()->isEnabled());
    // The linked click clears the preset swatch instead of merely greying its pencil. Otherwise
    // the preset's pencil could return as soon as the host showed a matching paint.
    EXPECT_TRUE(panel->activePresetSwatchId().isEmpty());

    QSignalSpy editRequests(panel, &ColorPickerPaletteArea::inlineSwatchEditRequested);
    QTest::mouseClick(panel->editLinkedColorButton(), Qt::LeftButton);
    ASSERT_EQ(editRequests.count(), 1);
    // Linked colours use the fixed palette id \"project\" in edit requests, so the receiver can
    // tell them from swatches kept in the store.
    EXPECT_EQ(editRequests[0][0].toString(), QStringLiteral("project"));
    EXPECT_EQ(editRequests[0][1].toString(), id);
}

// The swatch applied last is deleted while the host still shows its paint: there is nothing left
// to edit, so its pencil goes grey (and comes back only with another swatch).
TEST_F(PalettePanelTest, DeletingTheActiveSwatchGreysItsEditButton)
{
    // Opens the swatch's own menu through execMenu(), so `menuChoice` and any answers must be in
    // place first. The event is handled within the call, and after a Delete the button passed in
    // should be looked up again before further use.
    auto rightClick = [](QWidget* button) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, button->rect().center(),
                                button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &event);
    };
    // Checks the enabled state and the picture together, so a button that is greyed but still
    // shows the active pencil fails.
    auto expectOffered = [](QToolButton* edit, bool offered) {
        EXPECT_EQ(edit->isEnabled(), offered);
        EXPECT_EQ(paletteIconImage(edit->icon()),
                  paletteIconImage(QIcon(offered ? kPencil : kPencilDisabled)));
    };

    {
        SCOPED_TRACE("linked colour");
        const GradientData teal = GradientData::solid(QColor(0, 128, 128));
        const QString id =
            Director::instance().addProjectLinkedSwatch(teal, QStringLiteral("Teal"));
        QToolButton* button = linkedButton(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        expectOffered(panel->editLinkedColorButton(), true);

        messages().yesNoAnswers.push_back(true);
        panel->menuChoice = QStringLiteral("Delete");
        rightClick(button);
        ASSERT_TRUE(Director::instance().projectPalette.swatches.isEmpty());
        // The precondition of this part: the host's paint still equals that of the deleted swatch,
        // so comparing paints alone would keep the pencil offered. The panel also has to notice
        // that the swatch is gone.
        ASSERT_EQ(popup.fillPaint().gradient, teal) << "the host still shows the paint";
        expectOffered(panel->editLinkedColorButton(), false);
        QSignalSpy editRequests(panel, &ColorPickerPaletteArea::inlineSwatchEditRequested);
        // Qt delivers no click from a disabled button, so the press must produce neither a request
        // nor an edit in the picker.
        QTest::mouseClick(panel->editLinkedColorButton(), Qt::LeftButton);
        EXPECT_EQ(editRequests.count(), 0);
        EXPECT_FALSE(popup.inlineSwatchEditActive());
    }
    {
        SCOPED_TRACE("palette swatch");
        // Works on a copy, because deleting from a user palette asks only the delete question.
        // With a built-in palette a second question, about making a copy, would follow and need
        // another answer.
        const QString mine = store.duplicatePalette(kEssentials);
        const PaletteSwatch swatch = store.paletteById(mine)->swatches[3];
        QTest::mouseClick(swatchButton(swatch.id), Qt::LeftButton);
        expectOffered(panel->editSwatchButton(), true);

        messages().yesNoAnswers.push_back(true);
        panel->menuChoice = QStringLiteral("Delete");
        rightClick(swatchButton(swatch.id));
        ASSERT_EQ(swatchButton(swatch.id), nullptr) << "the swatch is gone from the palette";
        ASSERT_EQ(popup.fillPaint().gradient, swatch.paint);
        expectOffered(panel->editSwatchButton(), false);

        // Another swatch of the palette offers its pencil again.
        const PaletteSwatch next = store.paletteById(mine)->swatches[3];
        // With the swatch at index 3 gone, the one after it has moved up, so `next` is what used
        // to be at index 4.
        QTest::mouseClick(swatchButton(next.id), Qt::LeftButton);
        expectOffered(panel->editSwatchButton(), true);
    }
}

TEST_F(PalettePanelTest, CommittedInlineEditIsStoredAndKeepsTheEditButtonOffered)
{
    const QString mine = store.duplicatePalette(kEssentials);
    const PaletteSwatch swatch = store.paletteById(mine)->swatches[4];
    QTest::mouseClick(swatchButton(swatch.id), Qt::LeftButton);
    QTest::mouseClick(panel->editSwatchButton(), Qt::LeftButton);
    ASSERT_TRUE(popup.inlineSwatchEditActive());

    const GradientData edited = GradientData::solid(QColor(200, 10, 20));
    popup.setStopColor(0, edited.primaryColor(), true);
    QPushButton* done = nullptr;
    for (QPushButton* b : popup.findChildren<QPushButton*>()) {
        // findChildren() also descends into child windows, and the swatch editor holds a picker of
        // its own. Comparing window() keeps the search to buttons that lie in this picker.
        if (b->text() == QLatin1String("Done") && b->window() == &popup)
            done = b;
    }
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton);

    EXPECT_FALSE(popup.inlineSwatchEditActive());
    // Looked up afresh because the commit may have changed the store's list. The size check turns
    // a lost swatch into a failed assertion below instead of a read past the end.
    const PaletteSwatch* stored = store.paletteById(mine)->swatches.size() > 4
                                      ? &store.paletteById(mine)->swatches[4]
                                      : nullptr;
    ASSERT_NE(stored, nullptr);
    // An in-place edit carries only a paint. The name has to survive it unchanged, as the next
    // line checks.
    EXPECT_EQ(stored->paint, edited);
    EXPECT_EQ(stored->name, swatch.name);
    EXPECT_TRUE(panel->editSwatchButton()->isEnabled()) << "the host shows the committed paint";
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
}

// The pencil on a swatch of a built-in palette, a new colour, Done, and Yes to the copy: the
// panel shows the copy, and the active swatch is the copy's, so its ring shows and the next
// pencil edits the copy without asking again.
TEST_F(PalettePanelTest, AnInPlaceEditOfABuiltInSwatchGoesOnInItsCopy)
{
    // Searches again on each call, because the button is needed in both rounds and the picker may
    // set up its editing controls anew for each edit.
    auto doneButton = [this]() -> QPushButton* {
        for (QPushButton* b : popup.findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String("Done") && b->window() == &popup)
                return b;
        }
        return nullptr;
    };
    const PaletteSwatch swatch = store.paletteById(kEssentials)->swatches[2];
    // A full copy from before the edits, compared at the end to show that the built-in palette
    // itself was left alone.
    const ColorPalette essentials = *store.paletteById(kEssentials);
    ASSERT_NE(swatchButton(swatch.id), nullptr);
    QTest::mouseClick(swatchButton(swatch.id), Qt::LeftButton);
    // The image is taken after the click, so it holds the ring and the original colour. A later
    // image equal to it would mean that the grid still shows the built-in swatch.
    const QImage ringedBuiltIn = paletteIconImage(swatchButton(swatch.id)->icon());

    const QColor first(200, 10, 20);
    const QColor second(30, 160, 90);
    // One Yes for two rounds. The first edit asks and makes the copy; the second edits that copy
    // and must not ask, which the count after the loop confirms.
    messages().yesNoAnswers.push_back(true);
    for (const QColor& colour : {first, second}) {
        SCOPED_TRACE(colour.name().toStdString());
        ASSERT_TRUE(panel->editSwatchButton()->isEnabled());
        QTest::mouseClick(panel->editSwatchButton(), Qt::LeftButton);
        ASSERT_TRUE(popup.inlineSwatchEditActive());
        popup.setStopColor(0, colour, true);
        ASSERT_NE(doneButton(), nullptr);
        QTest::mouseClick(doneButton(), Qt::LeftButton);
        ASSERT_FALSE(popup.inlineSwatchEditActive());

        ASSERT_EQ(store.userPalettes().size(), 1) << "one copy";
        const ColorPalette& copy = store.userPalettes().front();
        EXPECT_EQ(store.activePaletteId(), copy.id);
        // The panel has to move its active swatch to the copy. If it still named the built-in
        // palette, the pencil in the second round would ask for another copy.
        EXPECT_EQ(panel->activePresetPaletteId(), copy.id);
        const PaletteSwatch* edited = nullptr;
        for (const PaletteSwatch& s : copy.swatches) {
            // The copy keeps the swatch ids of its source, so the edited swatch is found under its
            // old id and only the palette id changes.
            if (s.id == swatch.id)
                edited = &s;
        }
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->paint, GradientData::solid(colour));
        ASSERT_NE(swatchButton(swatch.id), nullptr) << "the grid shows the copy";
        // The ring the swatch shows when clicked is on it already.
        const QImage shown = paletteIconImage(swatchButton(swatch.id)->icon());
        // Clicking puts the ring on for certain. The image taken before the click must be equal to
        // the one after it, so the ring was there without any help from the user.
        QTest::mouseClick(swatchButton(swatch.id), Qt::LeftButton);
        EXPECT_EQ(shown, paletteIconImage(swatchButton(swatch.id)->icon()));
        EXPECT_NE(shown, ringedBuiltIn) << "the swatch shows its new colour";
    }
    EXPECT_EQ(messages().shown.size(), 1u) << "asked once";
    EXPECT_EQ(*store.paletteById(kEssentials), essentials);
}

// No to the copy: nothing is written, the picker keeps the colour it shows, and the swatch's
// pencil is not offered for a colour the swatch does not have.
TEST_F(PalettePanelTest, AnInPlaceEditOfABuiltInSwatchRefusedACopyChangesNoPalette)
{
    const ColorPalette essentials = *store.paletteById(kEssentials);
    const PaletteSwatch swatch = essentials.swatches[2];
    QTest::mouseClick(swatchButton(swatch.id), Qt::LeftButton);
    QTest::mouseClick(panel->editSwatchButton(), Qt::LeftButton);
    ASSERT_TRUE(popup.inlineSwatchEditActive());
    popup.setStopColor(0, QColor(200, 10, 20), true);
    // The answer has to be queued before Done is pressed, since the question is asked while that
    // click is being handled.
    messages().yesNoAnswers.push_back(false);
    for (QPushButton* b : popup.findChildren<QPushButton*>()) {
        if (b->text() == QLatin1String("Done") && b->window() == &popup)
            QTest::mouseClick(b, Qt::LeftButton);
    }
    ASSERT_FALSE(popup.inlineSwatchEditActive());
    EXPECT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(store.userPalettes().isEmpty());
    EXPECT_EQ(*store.paletteById(kEssentials), essentials);
    EXPECT_EQ(popup.fillPaint().gradient, GradientData::solid(QColor(200, 10, 20)));
    // The swatch still has its built-in paint while the picker shows the refused colour. The two
    // differ, so the pencil is greyed by the same comparison as for any other colour.
    EXPECT_FALSE(panel->editSwatchButton()->isEnabled());
}

// The same through the swatch editor of the swatch's menu: its pencil then edits the copy.
TEST_F(PalettePanelTest, ABuiltInSwatchSavedInTheEditorIsEditedInItsCopyAfterwards)
{
    const PaletteSwatch swatch = store.paletteById(kEssentials)->swatches[2];
    // Makes the built-in swatch the active one before its menu is used. Only then is there an
    // active swatch that has to follow the edit into the copy.
    QTest::mouseClick(swatchButton(swatch.id), Qt::LeftButton);
    messages().yesNoAnswers.push_back(true);
    panel->menuChoice = QStringLiteral("Edit color...");
    QToolButton* button = swatchButton(swatch.id);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, button->rect().center(),
                           button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &menu);
    SwatchEditorPopup* editor = panel->swatchEditor();
    ASSERT_NE(editor, nullptr);
    // The editor has a picker separate from the host's. Setting the colour there leaves the host's
    // paint alone until Save is pressed.
    editor->picker()->setGradient(GradientData::solid(QColor(30, 160, 90)));
    for (QPushButton* b : editor->findChildren<QPushButton*>()) {
        if (b->text() == QLatin1String("Save"))
            QTest::mouseClick(b, Qt::LeftButton);
    }
    ASSERT_EQ(store.userPalettes().size(), 1);
    const QString copy = store.userPalettes().front().id;

    QSignalSpy editRequests(panel, &ColorPickerPaletteArea::inlineSwatchEditRequested);
    // The pencil is offered although only the editor was used, so the active swatch moved to the
    // copy and the host's paint agrees with the edited one.
    ASSERT_TRUE(panel->editSwatchButton()->isEnabled());
    QTest::mouseClick(panel->editSwatchButton(), Qt::LeftButton);
    ASSERT_EQ(editRequests.count(), 1);
    EXPECT_EQ(editRequests[0][0].toString(), copy);
    EXPECT_EQ(editRequests[0][1].toString(), swatch.id);
}

// The linked colour's pencil, a new colour and Done: the project palette's swatch takes the
// colour and keeps its name, and the pencil stays offered for the colour the picker now shows.
// Renaming or deleting the active swatch of a built-in palette from its menu, with Yes to the
// copy: the active swatch is the copy's, so its pencil edits the copy, and is greyed when the
// swatch was deleted there.
TEST_F(PalettePanelTest, RenamingOrDeletingABuiltInSwatchGoesOnInItsCopy)
{
    // Renaming asks a single question, the one about the copy, so it needs one Yes. Deleting needs
    // two. `remains` tells whether the copy still has the swatch afterwards and so whether its
    // pencil may be offered.
    const struct
    {
        const char* what;
        const char* entry;
        std::deque<bool> answers; // the delete question first, then the copy question
        bool remains;
    } cases[] = {
        {"rename", "Rename...", {true}, true},
        {"delete", "Delete", {true, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Iterates over a copy of the list, because each removal changes the store's own list
        // while the loop is running.
        for (const ColorPalette& palette : QList<ColorPalette>(store.userPalettes()))
            store.removeUserPalette(palette.id);
        // The case before left its copy active. Going back to the built-in palette makes each case
        // start from the same place, so that its question about a copy is asked again.
        store.setActivePaletteId(kEssentials);
        ASSERT_TRUE(store.userPalettes().isEmpty());
        const PaletteSwatch swatch = store.paletteById(kEssentials)->swatches[2];
        QTest::mouseClick(swatchButton(swatch.id), Qt::LeftButton);
        ASSERT_TRUE(panel->editSwatchButton()->isEnabled());

        messages().yesNoAnswers = c.answers;
        // Queued for both cases although only renaming asks for a text. The leftover of the delete
        // case is cleared after the event, so it cannot answer a later question.
        panel->textAnswers.push_back(QStringLiteral("Harbour"));
        panel->menuChoice = QString::fromLatin1(c.entry);
        QToolButton* button = swatchButton(swatch.id);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, button->rect().center(),
                               button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &menu);
        panel->textAnswers.clear();

        ASSERT_EQ(store.userPalettes().size(), 1);
        const QString copy = store.userPalettes().front().id;
        EXPECT_EQ(panel->activePresetPaletteId(), copy);
        EXPECT_EQ(panel->editSwatchButton()->isEnabled(), c.remains);
        if (c.remains) {
            QSignalSpy editRequests(panel, &ColorPickerPaletteArea::inlineSwatchEditRequested);
            QTest::mouseClick(panel->editSwatchButton(), Qt::LeftButton);
            ASSERT_EQ(editRequests.count(), 1);
            EXPECT_EQ(editRequests[0][0].toString(), copy);
            // The pencil has put the picker into its editing mode. Cancel leaves it again, so the
            // next case starts with a picker that accepts ordinary swatch clicks.
            for (QPushButton* b : popup.findChildren<QPushButton*>()) {
                if (b->text() == QLatin1String("Cancel") && b->window() == &popup)
                    QTest::mouseClick(b, Qt::LeftButton);
            }
            EXPECT_FALSE(popup.inlineSwatchEditActive());
        }
    }
}

TEST_F(PalettePanelTest, InlineEditOfALinkedColourUpdatesTheProjectPalette)
{
    Director& director = Director::instance();
    const QString id =
        director.addProjectLinkedSwatch(GradientData::solid(QColor(10, 20, 30)), "Night");
    const QColor edited(40, 50, 60);
    QTest::mouseClick(linkedButton(id), Qt::LeftButton);
    ASSERT_TRUE(panel->editLinkedColorButton()->isEnabled());
    QTest::mouseClick(panel->editLinkedColorButton(), Qt::LeftButton);
    ASSERT_TRUE(popup.inlineSwatchEditActive());
    popup.setStopColor(0, edited, true);
    QPushButton* done = nullptr;
    for (QPushButton* b : popup.findChildren<QPushButton*>()) {
        if (b->text() == QLatin1String("Done") && b->window() == &popup)
            done = b;
    }
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton);
    ASSERT_FALSE(popup.inlineSwatchEditActive());
    // Still one swatch: the edit must replace the colour in place and not add a second swatch,
    // since bound figures refer to it by its id.
    ASSERT_EQ(director.projectPalette.swatches.size(), 1);
    EXPECT_EQ(director.projectPalette.swatches[0].paint, GradientData::solid(edited));
    EXPECT_EQ(director.projectPalette.swatches[0].name, QStringLiteral("Night"));
    EXPECT_EQ(popup.fillPaint().gradient, GradientData::solid(edited));
    EXPECT_TRUE(panel->editLinkedColorButton()->isEnabled());
}

// Keys 0 and 10 of one layer, key 0 tweening linearly; figure 1 (one line) on both, its stroke
// linked to the swatch at key 0 and, unless both are linked, plain red at key 10. Frame 5 is drawn
// before the swatch is edited in the panel's editor and again after, and after its Delete.
TEST_F(PalettePanelTest, InBetweenFramesFollowASwatchEditedOrDeletedInThePanel)
{
    Director& d = Director::instance();
    const QColor sea(10, 100, 200);
    const QColor red(220, 30, 30);
    const QColor green(20, 200, 40);
    const struct
    {
        const char* what;
        bool bothLinked;
        // With the first key linked, frame 5 is the mean of both keys: (10+220)/2 = 115,
        // (100+30)/2 = 65 and (200+30)/2 = 115. With both linked the two ends are equal and the
        // swatch's own colour results.
        QColor before; // frame 5 before the edit
        // After the edit the first key is green, so the mean is (20+220)/2 = 120, (200+30)/2 = 115
        // and (40+30)/2 = 35. With both keys linked it is green itself.
        QColor edited; // after the editor's Save, and after Delete
    } cases[] = {
        // Halfway from the swatch to red; then from green to red.
        {"first key linked", false, QColor(115, 65, 115), QColor(120, 115, 35)},
        {"both keys linked", true, sea, green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Director is a singleton and keeps its project palette from case to case, so each case
        // begins with an empty one. The layers are replaced below for the same reason.
        d.resetProjectPalette();
        const QString id =
            d.addProjectLinkedSwatch(GradientData::solid(sea), QStringLiteral("Sea"));
        d.layers.assign(1, Layer());
        for (int key : {0, 10}) {
            Figure figure;
            figure.id = 1;
            Segment segment;
            segment.id = 1;
            segment.location = QPointF(20.0, 0.0);
            segment.length = 20.0;
            figure.segments.push_back(segment);
            // Both keys start out red. Applying the swatch afterwards overrides this on the
            // selected frames only, which leaves key 10 red when just the first key is linked.
            figure.setColor(red);
            Frame frame;
            frame.figures.push_back(figure);
            // The tween type belongs to the key where the stretch begins. Key 10 ends it and has
            // no key after it to move towards.
            frame.tweenType = key == 0 ? 1 : 0;
            d.layers[0].frames[key] = frame;
        }
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 5;
        d.setActiveTool(0);
        d.selectedFigures = {1};
        d.selectedSegment = -1;
        // The selection decides which keys applyProjectLinkedSwatch() binds, so the frames and the
        // figure have to be selected before that call.
        d.selectedFrames = c.bothLinked ? std::vector<int>{0, 10} : std::vector<int>{0};
        d.applyProjectLinkedSwatch(id, LinkedColorTarget::StrokeColor);
        ASSERT_TRUE(d.layers[0].frames.at(0).findFigure(1)->colorLink.linked);
        // Asks for frame 5 again on each call instead of keeping a frame, so the checks after the
        // edit and after the deletion see the keys as they are then.
        auto shownAtFive = [&d] { return d.getFinalFrame(5, 0, false).findFigure(1)->getColor(); };
        // Checked before the edit, so a wrong blend in the setup is not mistaken for a swatch that
        // failed to reach the in-between frame.
        ASSERT_EQ(shownAtFive(), c.before);

        auto rightClick = [](QWidget* button) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, button->rect().center(),
                                    button->mapToGlobal(button->rect().center()));
            QApplication::sendEvent(button, &event);
        };
        ASSERT_NE(linkedButton(id), nullptr);
        panel->menuChoice = QStringLiteral("Edit color...");
        rightClick(linkedButton(id));
        SwatchEditorPopup* editor = panel->swatchEditor();
        ASSERT_NE(editor, nullptr);
        editor->picker()->setGradient(GradientData::solid(green));
        QPushButton* save = nullptr;
        for (QPushButton* button : editor->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Save"))
                save = button;
        }
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        // Confirms that the editor stored the colour in the project palette. A failure after this
        // line then lies in passing it on to the frames.
        ASSERT_EQ(d.projectPalette.swatches[0].paint.primaryColor(), green);
        EXPECT_EQ(shownAtFive(), c.edited);

        // Bound colours keep their appearance when the swatch goes, in between as on the keys.
        messages().yesNoAnswers.push_back(true);
        panel->menuChoice = QStringLiteral("Delete");
        rightClick(linkedButton(id));
        ASSERT_TRUE(d.projectPalette.swatches.isEmpty());
        // Deleting the swatch unbinds the figures but leaves them the colour they last had, green,
        // and not the red they had before the link.
        EXPECT_EQ(d.layers[0].frames.at(0).findFigure(1)->getColor(), green);
        EXPECT_EQ(shownAtFive(), c.edited);
    }
}

TEST_F(PalettePanelTest, QuestionsAndFileDialogsComeInsideTheHostsNestedDialogCount)
{
    DepthRecordingMessages recorder;
    recorder.host = &popup;
    // Replaces the recorder for the whole program, so the previous one is kept and put back before
    // `recorder` goes out of scope. No ASSERT stands in between, as it would leave the test early
    // and skip the restoring call.
    UserMessages* previous = installUserMessages(&recorder);

    // A user palette is needed here, because the delete entry is greyed for a built-in one and no
    // question would be asked.
    store.createUserPalette(QStringLiteral("Mine"));
    panel->chooseFromOptionsMenu(QStringLiteral("Delete palette...")); // answered No
    panel->chooseFromOptionsMenu(QStringLiteral("Import..."));         // cancelled
    panel->chooseFromOptionsMenu(QStringLiteral("Export..."));         // cancelled
    // The store's question about editing a built-in palette, after the swatch editor's Save.
    PaletteSwatch swatch = store.paletteById(kEssentials)->swatches[0];
    panel->swatchEditor()->openForSwatch(kEssentials, swatch, QPoint(10, 10));
    // Runs the save directly, without pressing the button. The palette is built in, so the store
    // asks about a copy, and with no answer queued this counts as No.
    panel->swatchEditor()->commitEdit();

    installUserMessages(previous);
    // One entry for each of the four questions: delete, import, export and copy. A 0 would mean
    // that a dialog was opened without telling the host, which could then close when it loses the
    // focus.
    EXPECT_EQ(recorder.depths, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(recorder.shown.size(), 4u);
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
}

TEST_F(PalettePanelTest, SwatchEditorSaveWritesTheSwatchWhereItLives)
{
    Director& director = Director::instance();
    const QString mine = store.duplicatePalette(kEssentials);
    const QString linked =
        director.addProjectLinkedSwatch(GradientData::solid(QColor(9, 9, 9)), "Soot");
    const GradientData edited = GradientData::solid(QColor(12, 34, 56));
    const ColorPalette essentials = *store.paletteById(kEssentials);
    struct Case
    {
        const char* what;
        QString paletteId;
        QString swatchId;
        std::deque<bool> answers; // to the store's question about a built-in palette
        bool changes;
    };
    // The refusal comes before the acceptance, so the built-in palette is first shown to stay
    // unchanged without a copy. Both cases name the same swatch and differ only in the answer.
    const Case cases[] = {
        {"user palette", mine, store.paletteById(mine)->swatches[1].id, {}, true},
        {"built-in, copy refused", kEssentials, QStringLiteral("e02"), {false}, false},
        {"built-in, copy made", kEssentials, QStringLiteral("e02"), {true}, true},
        {"project palette", QStringLiteral("project"), linked, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        messages().yesNoAnswers = c.answers;
        // Tells a newly made copy from the palette that was duplicated at the start. That one is
        // there in each case, so merely having a user palette proves nothing.
        const int userPalettesBefore = store.userPalettes().size();
        const bool project = c.paletteId == QLatin1String("project");
        const ColorPalette& palette =
            project ? director.projectPalette : *store.paletteById(c.paletteId);
        PaletteSwatch swatch;
        for (const PaletteSwatch& s : palette.swatches) {
            if (s.id == c.swatchId)
                swatch = s;
        }
        // An id that is not in the palette leaves `swatch` default-made. Stopping here keeps the
        // editor from being opened for an empty swatch.
        ASSERT_FALSE(swatch.id.isEmpty());

        SwatchEditorPopup* editor = panel->swatchEditor();
        ASSERT_NE(editor, nullptr);
        editor->openForSwatch(c.paletteId, swatch, QPoint(200, 200));
        editor->picker()->setGradient(edited);
        // The spaces around the name are deliberate: the stored name is compared with Harbour
        // alone, so the editor or the store has to trim it.
        editor->findChild<QLineEdit*>()->setText(QStringLiteral("  Harbour  "));
        QPushButton* save = nullptr;
        for (QPushButton* button : editor->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Save"))
                save = button;
        }
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);

        // One question for each queued answer: none for the user's own and the project palette,
        // one for the built-in palette whether the copy is accepted or refused.
        EXPECT_EQ(messages().shown.size(), c.answers.size());
        for (const RecordingUserMessages::Shown& question : messages().shown)
            EXPECT_EQ(question.parent, &popup) << "the store asks over the host";
        EXPECT_EQ(popup.nestedDialogDepth(), 0);
        // Where the edit went: the palette itself, the built-in's new copy, or nowhere.
        const ColorPalette* target = nullptr;
        // With one user palette beforehand, an accepted copy makes two and the last is the target.
        // After a refusal there is still one, so the built-in palette is examined and must not
        // have changed.
        if (project)
            target = &director.projectPalette;
        else if (store.userPalettes().size() > userPalettesBefore)
            target = &store.userPalettes().back();
        else
            target = store.paletteById(c.paletteId);
        ASSERT_NE(target, nullptr);
        const PaletteSwatch* after = nullptr;
        for (const PaletteSwatch& s : target->swatches) {
            if (s.id == c.swatchId)
                after = &s;
        }
        ASSERT_NE(after, nullptr);
        // Compares two truth values, so the refused case checks that neither the paint nor the
        // name was written, with the same lines that check the others for success.
        EXPECT_EQ(after->paint == edited, c.changes);
        EXPECT_EQ(after->name == QLatin1String("Harbour"), c.changes);
        EXPECT_EQ(*store.paletteById(kEssentials), essentials)
            << "a built-in palette is never edited in place";
    }
}

TEST_F(PalettePanelTest, WithoutAProviderTheHostPaintIsBlackAndTheButtonsCompareWithWhite)
{
    AnsweredPalettePanel alone;
    // With no host to ask over, the panel itself is the parent of its dialogs, so they still have
    // an owner.
    EXPECT_EQ(alone.dialogParentWidget(), &alone);
    EXPECT_EQ(alone.currentHostPaint(), GradientData::solid(QColor(0, 0, 0)));
    // White is the default paint: a white swatch counts as still shown.
    alone.activatePresetSwatch(kEssentials, QStringLiteral("e01"), GradientData());
    EXPECT_TRUE(alone.editSwatchButton()->isEnabled());
    alone.activatePresetSwatch(kEssentials, QStringLiteral("e02"),
                               GradientData::solid(QColor(0, 0, 0)));
    // Black equals what currentHostPaint() returns here, and yet the pencil is greyed. The buttons
    // compare with the paint last announced by a host, which is the default white while there is
    // none.
    EXPECT_FALSE(alone.editSwatchButton()->isEnabled());
    // Without a host nothing counts nested dialogs; the commands still run.
    alone.chooseFromOptionsMenu(QStringLiteral("Duplicate palette..."));
    EXPECT_EQ(store.userPalettes().size(), 1);
}

TEST(PalettePanelHost, PickerBuildsItsPanelWhenItFirstShowsThePaletteSection)
{
    // The fixture is not used, as it installs a panel of its own and these tests are about the
    // picker building one. The store is therefore initialized here, without settings.
    ColorPaletteStore::instance().initialize(nullptr);
    ColorPickerPopup popup;
    // The cast gives null for an empty section and for a plain placeholder alike, so the check
    // holds for either; what matters is that no palette panel was built yet.
    EXPECT_EQ(qobject_cast<PalettePanelWidget*>(popup.paletteArea()), nullptr)
        << "a popup that never opens keeps its empty section";
    popup.openAt(QPoint(50, 50));
    auto* panel = qobject_cast<PalettePanelWidget*>(popup.paletteArea());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // The popup was sized with the panel in it: two grids of 72 and the combo of 24 fit.
    EXPECT_GE(panel->height(), 2 * 72 + 24);
    // The panel's rectangle is moved into the picker's coordinates, because it may be nested
    // several widgets deep and its own position is relative to its direct parent.
    const QRect inPopup(panel->mapTo(&popup, QPoint(0, 0)), panel->size());
    EXPECT_TRUE(popup.rect().contains(inPopup));
    // The swatch editor, a second picker, waits until a swatch is edited.
    EXPECT_TRUE(panel->findChildren<SwatchEditorPopup*>().isEmpty());

    // Wired to the picker: a swatch click becomes the picker's paint and is announced.
    QSignalSpy changes(&popup, &ColorPickerPopup::gradientChanged);
    // Guards the fixed index below, which would otherwise reach into an empty list if the panel
    // had been built without its swatches.
    ASSERT_FALSE(panel->swatchButtons().isEmpty());
    QTest::mouseClick(panel->swatchButtons()[3], Qt::LeftButton);
    EXPECT_EQ(popup.fillPaint().gradient,
              ColorPaletteStore::instance().builtInPalettes()[0].swatches[3].paint);
    EXPECT_GE(changes.count(), 1);

    // Showing again keeps the same panel.
    popup.hide();
    popup.openAt(QPoint(60, 60));
    // The same pointer, not just a panel of the same kind: rebuilding it on each opening would
    // lose the active swatch and leave outside pointers dangling.
    EXPECT_EQ(popup.paletteArea(), panel);
}

TEST(PalettePanelHost, PickersWithoutThePaletteSectionOrWithTheirOwnKeepIt)
{
    ColorPickerPopup::ConstructionOptions noPalette;
    noPalette.showPalettePanel = false;
    ColorPickerPopup bare(nullptr, noPalette);
    bare.openAt(QPoint(10, 10));
    EXPECT_EQ(bare.paletteArea(), nullptr);
    // Looks through all descendants, so a panel that was built but merely not registered as the
    // palette area would be found too.
    EXPECT_TRUE(bare.findChildren<PalettePanelWidget*>().isEmpty());

    ColorPickerPopup own;
    auto* sub = new AnsweredPalettePanel();
    // Set before the first opening, which is when a picker without a panel of its own would build
    // one. The check after openAt() shows that the given panel was not replaced.
    own.setPaletteArea(sub);
    own.openAt(QPoint(10, 10));
    EXPECT_EQ(own.paletteArea(), sub);

    // An embedded picker builds its panel when its parent shows it.
    QWidget window;
    ColorPickerPopup::ConstructionOptions embedded;
    embedded.embedded = true;
    // Created as a child of `window`, which deletes it at the end of the test. It is not opened
    // through openAt(), so showing the parent is the only thing that can trigger the panel here.
    auto* inside = new ColorPickerPopup(&window, embedded);
    EXPECT_EQ(qobject_cast<PalettePanelWidget*>(inside->paletteArea()), nullptr);
    window.show();
    EXPECT_NE(qobject_cast<PalettePanelWidget*>(inside->paletteArea()), nullptr);
}

} // namespace
