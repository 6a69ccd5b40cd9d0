// The character panel: rows of the active character's parts, visibility and names written back to
// the scene, the character combo (switching, new characters, renaming, the wheel) and its buttons.
#include "panels/character_panel.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "panels/character_part_list_widget.h"
#include "seams/recording_user_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the smallest clip the panel can list: one layer with one empty frame at 0.
Group namedBlankClip(int id, const QString& name)
{
    Group clip;
    clip.id = id;
    clip.name = name;
    clip.layers.emplace_back();
    clip.layers.back().frames[0] = Frame();
    return clip;
}

} // namespace

// Characters "Hero" (id 1, parts A, B, C with B active) and "Villain" (id 2, no parts).
struct CharacterPanelTest : ::testing::Test
{
    std::unique_ptr<CharacterPanel> panel;

    void SetUp() override
    {
        Director::resetInstance();
        Director& d = Director::instance();
        // The ids run from 1 while the vector runs from 0, so clip n is groups[n - 1]. The loop
        // below relies on this when it copies each clip's name into its part.
        d.groups = {namedBlankClip(1, "A"), namedBlankClip(2, "B"), namedBlankClip(3, "C")};
        Character hero;
        hero.id = 1;
        hero.name = QStringLiteral("Hero");
        for (int clip = 1; clip <= 3; ++clip) {
            CharacterPart part;
            part.groupId = clip;
            part.name = d.groups[static_cast<std::size_t>(clip - 1)].name;
            hero.parts.push_back(part);
        }
        hero.activePart = 1;
        Character villain;
        villain.id = 2;
        villain.name = QStringLiteral("Villain");
        d.characters = {hero, villain};
        d.activeCharacterId = 1;
        // The active part is stored twice, in the character and in the Director. Both must be 1
        // (part B) or the scene would start out inconsistent.
        d.activeCharacterPart = 1;
        // Built last, because the first test reads the rows without a refresh: the constructor
        // itself has to find the finished scene.
        panel = std::make_unique<CharacterPanel>();
        panel->resize(300, 400);
    }
    void TearDown() override
    {
        panel.reset();
        Director::resetInstance();
    }

    Director& d = Director::instance();
    // The row texts from top to bottom, which is the reverse of the order of the parts.
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < panel->list()->count(); ++i)
            texts << panel->list()->item(i)->text();
        return texts;
    }
    QListWidgetItem* row(int i) const { return panel->list()->item(i); }
    // The part button with this accessible name.
    QToolButton* button(const QString& name) const
    {
        // Returns the first match, or null when there is none, so callers assert before they
        // click.
        for (QToolButton* candidate : panel->findChildren<QToolButton*>())
            if (candidate->accessibleName() == name)
                return candidate;
        return nullptr;
    }
    void showPanel()
    {
        panel->show();
        // A failed ASSERT in a helper leaves only the helper, not the test that called it. The
        // wait is needed because row positions and menus rely on a window that is really on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
};

TEST_F(CharacterPanelTest, PartsListLastFirstWithTheActiveRowCurrent)
{
    EXPECT_EQ(rows(), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(panel->list()->currentRow(), 1);
    EXPECT_TRUE(row(1)->data(CharacterPanel::ActivePartRole).toBool());
    // Row r shows part (count - 1 - r): the top row is part 2, whose clip has id 3. The roles
    // carry both numbers, so code need not work them out from the row.
    EXPECT_EQ(row(0)->data(CharacterPanel::PartIndexRole).toInt(), 2);
    EXPECT_EQ(row(0)->data(CharacterPanel::ClipIdRole).toInt(), 3);
    EXPECT_EQ(row(1)->toolTip(),
              QStringLiteral("The active clip stays visible while you edit it."));
    EXPECT_TRUE(row(0)->toolTip().isEmpty());
    EXPECT_TRUE(panel->hint()->isHidden());

    // The combo: both characters, a separator, then "New Character…".
    QComboBox* combo = panel->combo();
    // The separator takes index 2, which puts the entry for a new character at 3. That entry
    // carries -2, a value no character here has as its id.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Hero"));
    EXPECT_EQ(combo->itemData(1).toInt(), 2);
    EXPECT_EQ(combo->itemText(3), QStringLiteral("New Character…"));
    EXPECT_EQ(combo->itemData(3).toInt(), -2);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(CharacterPanelTest, ACharacterWithoutPartsShowsTheHint)
{
    d.activeCharacterId = 2;
    // The id was assigned directly, so the panel has to be told to read it.
    panel->refresh();
    EXPECT_FALSE(panel->hint()->isHidden());
    EXPECT_TRUE(panel->list()->isHidden());
    EXPECT_EQ(panel->combo()->currentIndex(), 1);
}

TEST_F(CharacterPanelTest, UncheckingTheActiveRowKeepsItCheckedAndAnotherRowHidesItsPart)
{
    // setCheckState reports the change before it returns, so the panel has already put the tick
    // back when the next line looks.
    row(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(row(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(d.characters[0].parts[1].visible);

    // Row 0 is part 2. The checks that follow make sure that part 0 keeps its visibility and that
    // hiding a part does not change the active one.
    row(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(d.characters[0].parts[2].visible);
    EXPECT_TRUE(d.characters[0].parts[0].visible);
    EXPECT_EQ(d.activeCharacterPart, 1);
}

TEST_F(CharacterPanelTest, RowNamesRenameTheClipAndAnEmptyNameIsRestored)
{
    // The name is trimmed before it is judged, so two spaces count as empty and are refused.
    row(0)->setText(QStringLiteral("  "));
    EXPECT_EQ(row(0)->text(), QStringLiteral("C"));
    EXPECT_EQ(d.groups[2].name, QStringLiteral("C"));

    row(0)->setText(QStringLiteral(" Hand "));
    EXPECT_EQ(d.groups[2].name, QStringLiteral("Hand"));
    EXPECT_EQ(d.characters[0].parts[2].name, QStringLiteral("Hand"));
}

// The options button's menu, chosen from as a person does: Duplicate Character copies the active
// character and makes the copy active; Delete Character asks first, and only a Yes deletes.
TEST_F(CharacterPanelTest, TheOptionsMenuDuplicatesAndDeletesTheActiveCharacter)
{
    showPanel();
    QToolButton* options = button(QStringLiteral("Character options"));
    ASSERT_NE(options, nullptr);
    const auto choose = [options](const QString& entry) {
        QStringList offered;
        bool chosen = false;
        // The timer is set before the click because an open menu may keep control in its own event
        // loop. The function then runs inside that loop, or from processEvents below if the click
        // returned first.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Without a menu nothing is collected, and the comparison of the offered entries
            // further down reports it.
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                offered << action->text();
                if (action->text() == entry) {
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                      menu->actionGeometry(action).center());
                    chosen = true;
                }
            }
            // An entry that was not found must not leave the menu open, since a menu running its
            // own loop would hang the test.
            if (!chosen)
                menu->close();
        });
        QTest::mouseClick(options, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Duplicate Character"),
                                        QStringLiteral("Delete Character")}));
        return chosen;
    };

    ASSERT_TRUE(choose(QStringLiteral("Duplicate Character")));
    ASSERT_EQ(d.characters.size(), 3u);
    // The copy is the active character, so the deletions below act on it and leave Hero and
    // Villain alone.
    const int copy = d.activeCharacterId;
    EXPECT_NE(copy, 1);
    EXPECT_NE(copy, 2);
    ASSERT_NE(d.characterById(copy), nullptr);
    EXPECT_EQ(d.characterById(copy)->parts.size(), 3u) << "Hero's three parts";

    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    // Scripts the answer to the next question, so no dialog waits for a person.
    messages.yesNoAnswers = {false};
    ASSERT_TRUE(choose(QStringLiteral("Delete Character")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::YesNoQuestion);
    // Only the start is compared because the copy's name is not fixed by this test.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Delete “")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(d.characters.size(), 3u) << "deleted without a Yes";

    messages.clear();
    messages.yesNoAnswers = {true};
    ASSERT_TRUE(choose(QStringLiteral("Delete Character")));
    EXPECT_EQ(d.characters.size(), 2u);
    EXPECT_EQ(d.characterById(copy), nullptr);
}

TEST_F(CharacterPanelTest, ChoosingNewCharacterMakesOneAndShowsItNeverTheEntry)
{
    QComboBox* combo = panel->combo();
    combo->setCurrentIndex(3);
    ASSERT_EQ(d.characters.size(), 3u);
    const int made = d.characters.back().id;
    EXPECT_EQ(d.activeCharacterId, made);
    // Checked before the refresh: even at that moment the combo must not rest on the entry, or it
    // would show "New Character…" as the name of a character.
    EXPECT_NE(combo->currentData().toInt(), -2);
    panel->refresh();
    EXPECT_EQ(combo->currentData().toInt(), made);
    EXPECT_EQ(combo->currentText(), d.characters.back().name);
}

TEST_F(CharacterPanelTest, SwitchingAndRenamingThroughTheCombo)
{
    QComboBox* combo = panel->combo();
    combo->setCurrentIndex(1);
    EXPECT_EQ(d.activeCharacterId, 2);
    panel->refresh();

    QLineEdit* edit = combo->lineEdit();
    edit->setText(QStringLiteral("  Rogue "));
    // QLineEdit::setText clears the modified flag. Setting it again makes the text count as typed,
    // and emitting editingFinished then stands in for leaving the field.
    edit->setModified(true);
    emit edit->editingFinished();
    EXPECT_EQ(d.characterById(2)->name, QStringLiteral("Rogue"));

    // An emptied name is refused and the stored one comes back.
    edit->setText(QString());
    edit->setModified(true);
    emit edit->editingFinished();
    EXPECT_EQ(d.characterById(2)->name, QStringLiteral("Rogue"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Rogue"));
}

// A name typed into the field renames the character it was typed for: the click into the field
// remembers that character, and when another one became active meanwhile (by a switch that did
// not come from the combo), Return renames neither.
TEST_F(CharacterPanelTest, ANameTypedForOneCharacterNeverRenamesAnother)
{
    showPanel();
    panel->activateWindow();
    // Keyboard focus needs an active window; without it the focus check inside typeInto would
    // fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    QLineEdit* edit = panel->combo()->lineEdit();
    const auto typeInto = [&](const QString& text) {
        // The click comes first because it ties the coming text to the character active at that
        // moment. selectAll makes the typed text replace the old name instead of adding to it.
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    typeInto(QStringLiteral("Knight"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(d.characterById(1)->name, QStringLiteral("Knight"));

    // Elsewhere, then back into the field.
    QTest::mouseClick(panel->list()->viewport(), Qt::LeftButton, {}, QPoint(5, 150));
    ASSERT_FALSE(edit->hasFocus());
    typeInto(QStringLiteral("Zed"));
    // Switches after the typing and before Return, so "Zed" belongs to character 1 while 2 is
    // active.
    d.setActiveCharacter(2);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(d.characterById(1)->name, QStringLiteral("Knight"));
    EXPECT_EQ(d.characterById(2)->name, QStringLiteral("Villain"));
}

// Typing the other character's name and pressing Return renames the active one: the combo's
// match of the text switches to nobody. The Down key on the last character makes none.
TEST_F(CharacterPanelTest, ReturnOnAnotherCharactersNameRenamesAndDownMakesNoCharacter)
{
    showPanel();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    QLineEdit* edit = panel->combo()->lineEdit();
    ASSERT_EQ(d.activeCharacterId, 1);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Villain"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The typed text equals an entry of the combo, whose own matching could select that entry and
    // switch. The name goes to character 1 instead, and two characters may share a name.
    EXPECT_EQ(d.activeCharacterId, 1);
    EXPECT_EQ(d.characterById(1)->name, QStringLiteral("Villain"));
    EXPECT_EQ(d.characterById(2)->name, QStringLiteral("Villain"));

    const std::size_t characters = d.characters.size();
    // Standing on the last character, the next entry that can be chosen further down is the one
    // for a new character. The refresh brings the combo to that place before the keys are sent.
    d.setActiveCharacter(d.characters.back().id);
    panel->refresh();
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_EQ(d.characters.size(), characters);
    EXPECT_EQ(d.activeCharacterId, d.characters.back().id);
}

TEST_F(CharacterPanelTest, EscapeWhileTypingANameRestoresIt)
{
    QLineEdit* edit = panel->combo()->lineEdit();
    edit->setText(QStringLiteral("Typo"));
    edit->setModified(true);
    // Escape has to drop the text and the pending edit together; the stored name is checked as
    // well, so a rename followed by a restored display would not pass.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(panel->combo()->currentText(), QStringLiteral("Hero"));
    EXPECT_EQ(d.characters[0].name, QStringLiteral("Hero"));
}

TEST_F(CharacterPanelTest, TheWheelOverTheComboSwitchesNothing)
{
    QComboBox* combo = panel->combo();
    // The line edit covers most of an editable combo and receives the wheel first, so blocking
    // only the combo would not be enough.
    for (QWidget* target :
         {static_cast<QWidget*>(combo), static_cast<QWidget*>(combo->lineEdit())}) {
        // A delta of -120 is one notch downwards, which would move an unguarded combo from Hero to
        // Villain.
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(d.activeCharacterId, 1);
    }
}

TEST_F(CharacterPanelTest, TheHumanoidButtonGoesOffOnceTheSetIsComplete)
{
    EXPECT_TRUE(panel->humanoid()->isEnabled());
    EXPECT_EQ(panel->humanoid()->toolTip(),
              QStringLiteral("Add a humanoid clip set (head, torso, arms, and legs)"));
    panel->humanoid()->click();
    // The three starting parts plus 14 from the set.
    EXPECT_EQ(d.characters[0].parts.size(), 17u);
    panel->refresh();
    EXPECT_FALSE(panel->humanoid()->isEnabled());
    EXPECT_EQ(panel->humanoid()->toolTip(),
              QStringLiteral("This character already has a humanoid clip set"));
    // The list runs backwards, so Head on top is the last part; it is also the current row after
    // the set has been added.
    EXPECT_EQ(rows().first(), QStringLiteral("Head"));
    EXPECT_EQ(panel->list()->currentRow(), 0);
}

// The set is judged by the parts' names, so renaming one of them through its row turns the button
// back on, and naming it back turns it off, without waiting for a rebuild.
TEST_F(CharacterPanelTest, RenamingAPartOfTheSetTurnsTheHumanoidButtonBackOn)
{
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    panel->humanoid()->click();
    // Brings the rows and the button up to date once. There is no refresh after this, so the later
    // changes of the button must come from the renames themselves.
    panel->refresh();
    ASSERT_FALSE(panel->humanoid()->isEnabled());
    ASSERT_EQ(rows().first(), QStringLiteral("Head"));

    CharacterPartListWidget* list = panel->list();
    const auto renameTopRow = [&](const QString& name) {
        const QRect rect = list->visualRect(list->model()->index(0, 0));
        // A double click as the window system sends it: press, release, double click, release.
        const QPoint at = rect.topLeft() + QPoint(80, rect.height() / 2);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        // Qt makes the editor of an item view a child of its viewport, which is where the open
        // name field is found.
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return row(0)->text() == name; }));
        // Waits for the field to close too: a field still open could be picked up by the next
        // rename in place of a new one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isEditingName(); }));
    };
    renameTopRow(QStringLiteral("Skull"));
    EXPECT_TRUE(panel->humanoid()->isEnabled());
    EXPECT_EQ(panel->humanoid()->toolTip(),
              QStringLiteral("Add a humanoid clip set (head, torso, arms, and legs)"));
    renameTopRow(QStringLiteral("Head"));
    EXPECT_FALSE(panel->humanoid()->isEnabled());
    EXPECT_EQ(panel->humanoid()->toolTip(),
              QStringLiteral("This character already has a humanoid clip set"));
}

TEST_F(CharacterPanelTest, SelectingARowActivatesItsPartAndRemoveTakesTheCurrentOne)
{
    showPanel();
    CharacterPartListWidget* list = panel->list();
    const QRect top = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      top.topLeft() + QPoint(80, top.height() / 2));
    // The top row stands for part 2, so a click on row 0 makes C the active part and not A.
    EXPECT_EQ(d.activeCharacterPart, 2);
    panel->refresh();
    QToolButton* remove = button(QStringLiteral("Remove"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_EQ(d.characters[0].parts.size(), 2u);
    // The size was asserted first, so index 1 exists. It holds clip 2, which shows that C was
    // removed while B kept its place.
    EXPECT_EQ(d.characters[0].parts[1].groupId, 2);
}

TEST_F(CharacterPanelTest, ThePhotoshopButtonAsksForAFileAndImportsIt)
{
    RecordingUserMessages& messages = vktest::userMessages();
    d.lastBrowseFolder = QStringLiteral("/nonexistent/kept");
    showPanel();
    QToolButton* psd = button(QStringLiteral("Import Photoshop"));
    ASSERT_NE(psd, nullptr);
    // No answer has been queued, which the recorder treats as a cancelled file dialog.
    QTest::mouseClick(psd, Qt::LeftButton);
    // Cancelled: nothing changes, not even the browse folder.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Import Photoshop File"));
    EXPECT_EQ(messages.shown[0].filter, QStringLiteral("Photoshop Files (*.psd *.psb)"));
    EXPECT_EQ(d.lastBrowseFolder, QStringLiteral("/nonexistent/kept"));
    EXPECT_EQ(d.characters[0].parts.size(), 3u);

    const QString folder = vktest::testTempDir();
    const QString path = folder + QStringLiteral("/damaged.psd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .psd but the content does not, so the import gets past the file choice and
    // fails in the reader.
    file.write("not a layered file");
    file.close();
    messages.fileAnswers.push_back(path);
    messages.shown.clear();
    QTest::mouseClick(psd, Qt::LeftButton);
    // Compared as QDir, so differences in how the path is written do not matter. The folder is
    // remembered even though the import fails.
    EXPECT_EQ(QDir(d.lastBrowseFolder), QDir(folder));
    // The reader's refusal reaches the user; the character is unchanged.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(d.characters[0].parts.size(), 3u);
}

TEST_F(CharacterPanelTest, DeletingACharacterAsksFirst)
{
    RecordingUserMessages& messages = vktest::userMessages();
    // Called directly, without the menu. With no answer queued the question counts as refused and
    // both characters stay.
    panel->onDeleteCharacter();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Delete Character"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Delete “Hero”? Figures already on the Animation timeline are kept."));
    // Pressing Return at the question must not delete, so Yes is not the default.
    EXPECT_FALSE(messages.shown[0].yesIsDefault);
    EXPECT_EQ(d.characters.size(), 2u);

    messages.yesNoAnswers.push_back(true);
    panel->onDeleteCharacter();
    EXPECT_EQ(d.characters.size(), 1u);
    // Hero was active and is the one deleted; Villain is left.
    EXPECT_EQ(d.characters[0].id, 2);
}

// A row renamed as a person does it: F2 on the row opens its field, the new name typed and Return
// pressed; the clip and the part take the trimmed name.
TEST_F(CharacterPanelTest, ARowRenamedInItsFieldRenamesTheClipAndThePart)
{
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QListWidget* list = panel->list();
    list->setFocus();
    // F2 edits the current item, so the row must be made current and the list focused before the
    // key is sent.
    list->setCurrentItem(row(0));
    QTest::keyClick(list, Qt::Key_F2);
    // The opened field takes the focus, which identifies it without searching the list; null means
    // that no line edit opened.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "no name field opened";
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral(" Hand "));
    QTest::keyClick(field, Qt::Key_Return);
    // Qt's item delegate commits a line edit on Return through a queued call, so the loop has to
    // turn before the names are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(d.groups[2].name, QStringLiteral("Hand"));
    EXPECT_EQ(d.characters[0].parts[2].name, QStringLiteral("Hand"));
    EXPECT_EQ(row(0)->text(), QStringLiteral("Hand"));
}
