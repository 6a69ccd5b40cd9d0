// The character workspace's side column in the real window: its part list follows the active
// character, and its buttons reach the commands the window registered.
#include "app/main_window.h"

#include "character_window_support.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "media/psd_test_writer.h"
#include "model/character.h"
#include "model/group.h"
#include "panels/character_design_column.h"
#include "panels/character_panel.h"
#include "panels/character_part_list_widget.h"
#include "panels/morphs_panel.h"
#include "panels/psd_frame_group_dialog.h"
#include "seams/recording_user_messages.h"
#include "widgets/segmented_toggle.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Saves a picture in the test's temporary folder, and a second one in the folder VK_KEEP_GRABS
// names when that is set. The results of the saves aren't read, so a picture that can't be written
// fails no test.
void keepColumnGrab(QWidget& window, const QString& name)
{
    // Kept for a person to look at.
    window.grab().save(vktest::testTempDir() + QLatin1Char('/') + name);
    if (!qEnvironmentVariableIsEmpty("VK_KEEP_GRABS"))
        window.grab().save(qEnvironmentVariable("VK_KEEP_GRABS") + QLatin1Char('/') + name);
}

// The row texts from top to bottom, so a comparison checks the order of the parts too.
QStringList columnRows(CharacterPartListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Where to click to choose one side of the toggle: the centre of that segment inside the contents
// rectangle drawn in by half a pixel, rounded to a whole pixel. Index 0 is Animation and index 1
// is Character.
QPoint segmentCentre(const SegmentedToggle& toggle, int index)
{
    return toggle.segmentRect(index, QRectF(toggle.contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5))
        .center()
        .toPoint();
}

} // namespace

TEST(CharacterColumnWindow, TheColumnIsMadeWhenTheWorkspaceIsFirstOpenedAndKeptAfterwards)
{
    MainWindow window;
    // A fatal check inside a helper returns only from the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    // Not made with the window: the animation workspace does not show it.
    EXPECT_EQ(window.findChild<CharacterDesignColumn*>(), nullptr);

    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, segmentCentre(*toggle, 1));
    ASSERT_EQ(window.workspaceMode(), MainWindow::Character);
    auto* column = window.findChild<CharacterDesignColumn*>();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(window.characterDesignColumnWidget(), column);
    EXPECT_TRUE(column->isVisible());
    // Beside the canvas, before the properties panel, with its part list filled.
    QSplitter* dock = window.dockSplitterWidget();
    EXPECT_EQ(dock->indexOf(column), 1);
    EXPECT_EQ(dock->indexOf(window.propertiesPanel()), 2);
    ASSERT_EQ(Director::instance().characters.size(), 1u);
    // The list is filled on a later turn of the event loop, so its count is waited for rather than
    // read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return column->panel()->list()->count() > 0; }));

    // Back and forth: the same column, hidden and shown again.
    QTest::mouseClick(toggle, Qt::LeftButton, {}, segmentCentre(*toggle, 0));
    ASSERT_EQ(window.workspaceMode(), MainWindow::Animation);
    EXPECT_FALSE(column->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, segmentCentre(*toggle, 1));
    // A second column built on the way back would make this 2, even if the first one still looked
    // right.
    EXPECT_EQ(window.findChildren<CharacterDesignColumn*>().size(), 1);
    EXPECT_TRUE(column->isVisible());
    EXPECT_EQ(dock->indexOf(column), 1);
}

TEST(CharacterColumnWindow, TheColumnListsThePartsTopFirstAndAddsToTheFrame)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& director = Director::instance();

    window.setWorkspaceMode(MainWindow::Character);
    auto* column = window.findChild<CharacterDesignColumn*>();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(column->isVisible());
    ASSERT_EQ(director.characters.size(), 1u);
    // Part 0 is there once the workspace is open; each blank clip is added at the end, so the next
    // two are parts 1 and 2. The list runs the other way: part 2, named C, is row 0 and part 0,
    // named A, is row 2.
    director.setClipName(director.characters[0].parts[0].groupId, QStringLiteral("A"));
    director.addBlankClipToActiveCharacter();
    director.setClipName(director.characters[0].parts[1].groupId, QStringLiteral("B"));
    director.addBlankClipToActiveCharacter();
    director.setClipName(director.characters[0].parts[2].groupId, QStringLiteral("C"));
    emit director.characterWorkspaceChanged();

    CharacterPartListWidget* list = column->panel()->list();
    ASSERT_TRUE(QTest::qWaitFor([&] { return columnRows(list) == (QStringList{"C", "B", "A"}); }));
    EXPECT_EQ(list->currentRow(), 0);
    keepColumnGrab(window, QStringLiteral("character_column_window.png"));

    // "Add to Frame" runs the window's command: back to the animation workspace. The parts are
    // blank, so nothing is placed.
    auto* addToFrame = column->panel()->findChild<QPushButton*>(QStringLiteral("AddToFrameButton"));
    ASSERT_NE(addToFrame, nullptr);
    // click() runs the connected command before it returns, so the workspace can be checked on the
    // next line without waiting.
    addToFrame->click();
    EXPECT_FALSE(director.characterWorkspaceActive);
    EXPECT_EQ(window.workspaceMode(), MainWindow::Animation);
}

TEST(CharacterColumnWindow, ADockedMorphsPanelMovesIntoTheColumnAndBack)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    // Docked and shown are both settled before the workspace changes, because the change itself is
    // what must move the panel.
    window.updateSetting(QStringLiteral("morphs/docked"), true);
    window.setMorphsPanelVisible(true);

    window.setWorkspaceMode(MainWindow::Character);
    auto* column = window.findChild<CharacterDesignColumn*>();
    ASSERT_NE(column, nullptr);
    // The same widget moves; comparing pointers shows that the column did not get a panel of its
    // own.
    EXPECT_EQ(column->morphs(), window.morphsPanelWidget());
    EXPECT_TRUE(column->morphsContainer()->isVisible());
    EXPECT_TRUE(window.morphsPanelWidget()->isVisible());
    // The panel fills itself on the next turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !column->panel()->list()->isHidden(); }));
    keepColumnGrab(window, QStringLiteral("character_column_morphs.png"));

    // Hidden, it leaves no empty pane in the column.
    window.setMorphsPanelVisible(false);
    // isHidden() is true only for a widget hidden itself, not for one whose parent is hidden, so
    // this speaks of the container alone.
    EXPECT_TRUE(column->morphsContainer()->isHidden());

    window.setWorkspaceMode(MainWindow::Animation);
    // The column outlives the switch and only gives the panel up.
    EXPECT_EQ(column->morphs(), nullptr);
    auto* dock = window.findChild<QSplitter*>(QStringLiteral("DockSplitter"));
    ASSERT_NE(dock, nullptr);
    // indexOf() gives -1 for a widget that isn't in the splitter, so 0 or more means the panel is
    // back in the dock.
    EXPECT_GE(dock->indexOf(window.morphsPanelWidget()), 0);
}

// The window owns Escape as the shortcut of its Cancel command; in the character column the key
// must still end what the column has under way.
class CharacterColumnEscape : public ::testing::Test
{
protected:
    // Brings up the column with parts A, B and C, listed C, B, A, in an active window. A fatal
    // failure here keeps the test body from running, so the tests can use column and list without
    // checking them.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
        window.setWorkspaceMode(MainWindow::Character);
        column = window.findChild<CharacterDesignColumn*>();
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(director.characters.size(), 1u);
        director.setClipName(director.characters[0].parts[0].groupId, QStringLiteral("A"));
        director.addBlankClipToActiveCharacter();
        director.setClipName(director.characters[0].parts[1].groupId, QStringLiteral("B"));
        director.addBlankClipToActiveCharacter();
        director.setClipName(director.characters[0].parts[2].groupId, QStringLiteral("C"));
        emit director.characterWorkspaceChanged();
        list = column->panel()->list();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return columnRows(list) == (QStringList{"C", "B", "A"});
        }));
        // The window's shortcuts answer only in the active window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A point on the row's name, 80 pixels from its left edge and half way down, in the viewport's
    // coordinates, where the mouse events are sent.
    QPoint namePoint(int row) const
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        return rect.topLeft() + QPoint(80, rect.height() / 2);
    }
    // A move with the left button held: as Qt reports it, the move has no button of its own and
    // the held one is in the buttons state. Sent directly, it is handled before this returns.
    void moveTo(const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    }

    // Each test gets a fresh fixture and so a window of its own, while the director is the one
    // shared instance. The column and the list belong to the window and are only pointed at here.
    MainWindow window;
    Director& director = Director::instance();
    CharacterDesignColumn* column = nullptr;
    CharacterPartListWidget* list = nullptr;
};

TEST_F(CharacterColumnEscape, EscapeDuringAPartDragKeepsTheOrder)
{
    QSignalSpy moved(list, &CharacterPartListWidget::dragReorderFinished);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, namePoint(0));
    // One pixel more than the distance Qt asks for before a press counts as a drag; the next move
    // then carries the row to the bottom.
    moveTo(namePoint(0) + QPoint(0, QApplication::startDragDistance() + 1));
    moveTo(namePoint(2));
    // Without a drag under way, the Escape below would prove nothing.
    ASSERT_TRUE(list->reorderActive());
    // The key goes to whatever holds the focus, as a person's key press would, not straight to the
    // list.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(list->reorderActive());
    // Released over the last row, where a drag still alive would have dropped C.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, namePoint(2));
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(columnRows(list), (QStringList{"C", "B", "A"}));
    // The list shows the parts in reverse, so C in the top row is still the last part.
    EXPECT_EQ(director.characters[0].parts[2].name, QStringLiteral("C"));
}

TEST_F(CharacterColumnEscape, EscapeWhileTypingACharacterNameKeepsTheOldName)
{
    QComboBox* combo = column->panel()->combo();
    QLineEdit* edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    const QString name = director.characters[0].name;
    ASSERT_FALSE(name.isEmpty());
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Typo"));
    // The typed text has replaced the whole name, so the old name seen after Escape must have been
    // put back.
    ASSERT_EQ(edit->text(), QStringLiteral("Typo"));
    QTest::keyClick(edit, Qt::Key_Escape);
    // For an editable combo box currentText() is the text in its edit field.
    EXPECT_EQ(combo->currentText(), name);
    // Leaving the field afterwards renames nothing.
    list->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(combo->currentText(), name);
    EXPECT_EQ(director.characters[0].name, name);
}

// The column's Import Photoshop button on a file with a folder of two drawings: the question starts
// on the desktop when the remembered folder is gone, the window asks which folders are frame sets
// (naming the file without its folder), and the folder answered as frames becomes one part whose
// clip holds a key per drawing.
TEST(CharacterColumnWindow, ImportPhotoshopAsksForFrameSetsAndMakesOnePartOfThem)
{
    MainWindow window;
    ASSERT_NO_FATAL_FAILURE(charwin::showWindow(window));
    Director& d = Director::instance();
    ASSERT_NO_FATAL_FAILURE(charwin::enterWorkspace(window));
    auto* column = window.findChild<CharacterDesignColumn*>();
    ASSERT_NE(column, nullptr);
    QToolButton* import = nullptr;
    for (QToolButton* button : column->panel()->findChildren<QToolButton*>())
        if (button->accessibleName() == QStringLiteral("Import Photoshop"))
            import = button;
    ASSERT_NE(import, nullptr);

    psdtest::TestDocument doc;
    doc.width = 200;
    doc.height = 100;
    // The folder's entry follows its contents and the divider comes before them, so both drawings
    // lie inside Mouth.
    doc.layers = {psdtest::divider(), psdtest::solidLayer("Open", 10, 10, 40, 30, 255, 0, 0),
                  psdtest::solidLayer("Closed", 50, 10, 70, 20, 0, 0, 255),
                  psdtest::folder("Mouth")};
    const QString folder = vktest::testTempDir() + QStringLiteral("/psd-in");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/mouth.psd");
    {
        // The inner scope closes the file, and so writes out all of it, before the import reads
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(psdtest::writePsd(doc));
    }
    // This folder is never made, so the file question has to fall back to the desktop.
    d.lastBrowseFolder = vktest::testTempDir() + QStringLiteral("/gone");
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    // The answer is queued before the click, and the recorder gives it in place of a real file
    // dialog.
    messages.fileAnswers.push_back(path);

    bool asked = false;
    QStringList labels;
    // A modal question may hold the click below until it is answered, so the answer comes from a
    // timer, which also ticks inside the dialog's own event loop.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PsdFrameGroupDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is answered, so no later tick can answer it again.
        poll.stop();
        asked = true;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        // The file has one folder, so there is one set to ask about.
        ASSERT_EQ(dialog->sets.size(), 1u);
        dialog->sets[0].asFramesButton->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    poll.start();
    QTest::mouseClick(import, Qt::LeftButton);
    // Covers a question that opens only after the click returns; 250 waits of 20 ms end the test's
    // patience after about 5 seconds.
    for (int waited = 0; waited < 250 && !asked; ++waited)
        QTest::qWait(20);
    poll.stop();
    EXPECT_TRUE(asked) << "no frame-set question";

    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[0].text,
              QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
        << "where the file question starts";
    // contains() matches whole entries, so a label with the full path would not pass.
    EXPECT_TRUE(labels.contains(QStringLiteral("mouth.psd"))) << labels.join('|').toStdString();
    EXPECT_EQ(QDir::cleanPath(d.lastBrowseFolder), QDir::cleanPath(folder));
    const Character* character = d.activeCharacter();
    ASSERT_NE(character, nullptr);
    // Only parts named Mouth are counted, as the character may hold others; one part per drawing
    // would carry other names or give a count above 1.
    int mouths = 0;
    for (const CharacterPart& part : character->parts) {
        if (part.name != QStringLiteral("Mouth"))
            continue;
        ++mouths;
        const int at = d.getGroupPosition(part.groupId);
        // A negative position means the clip isn't in the list of groups, and it must not be used
        // as an index.
        ASSERT_GE(at, 0);
        const Group& clip = d.groups[static_cast<std::size_t>(at)];
        ASSERT_EQ(clip.layers.size(), 1u);
        EXPECT_EQ(clip.layers[0].frames.size(), 2u) << "a key per drawing of the frame set";
    }
    EXPECT_EQ(mouths, 1);
}
