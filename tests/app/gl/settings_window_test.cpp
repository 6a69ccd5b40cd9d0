/*
 * Drives the settings window through its own modal loop and checks what OK and Cancel do to the
 * stored settings, the command keys and the shortcut file. A test hands runSettingsWindow a
 * callback that edits controls while the window is open; the helper then clicks a button, and the
 * test reads the outcome from the MainWindow, the QAction or the disk. Commands, the Director, the
 * recorded messages and the shortcut file are reached through globals rather than owned by a test,
 * so tests clear or reset them where the outcome depends on it. The tests of the program's start
 * build their MainWindow themselves, since the shortcut file must be in place before the
 * constructor runs.
 */
#include "app/command_table_checks.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "app/startup.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/gradient.h"
#include "model/scene_defaults.h"
#include "panels/color_picker_popup.h"
#include "panels/properties.h"
#include "panels/shortcut_store.h"
#include "panels/shortcuts_page.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Runs `whileOpen` once the window's modal loop is running, then closes it with a click on OK or
// Cancel.
void runSettingsWindow(MainWindow& window, bool shortcutsCommand,
                       const std::function<void(SettingsWindow*)>& whileOpen, bool accept)
{
    // Queued before the window opens, because the show calls below do not return until it closes;
    // the timer then fires inside that nested loop. An ASSERT that fails in whileOpen returns from
    // that callback alone, so the click below still follows and the loop still ends.
    QTimer::singleShot(0, &window, [&window, whileOpen, accept] {
        SettingsWindow* dialog = window.settingsWindow();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        if (whileOpen)
            whileOpen(dialog);
        // The click goes to the real button, so the accept or reject path runs as it does for a
        // user, rather than being called directly.
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QPushButton* button =
            buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    // Blocks until the click above closes the window. That is why callers may capture locals by
    // reference and read them on the next line.
    if (shortcutsCommand)
        window.showShortcutPopup();
    else
        window.showSettings();
}

} // namespace

// Gives each test a newly built MainWindow, as gtest makes a new fixture object for every TEST_F.
// The window is built before the test body runs, so a test that must prepare files for the start
// cannot use this fixture.
class SettingsWindowTest : public ::testing::Test
{
protected:
    MainWindow window;
};

TEST_F(SettingsWindowTest, ShortcutsCommandOpensTheShortcutsPageOfTheOneWindow)
{
    // -1 is no row, so a callback that never ran fails the check below instead of passing by
    // chance.
    int shownRow = -1;
    runSettingsWindow(
        window, true, [&](SettingsWindow* d) { shownRow = d->pageStack()->currentIndex(); }, false);
    EXPECT_EQ(shownRow, SettingsWindow::ShortcutsRow);
    // Kept to compare after the second opening: both commands must show the same object, not a new
    // window each time.
    SettingsWindow* first = window.settingsWindow();

    // The plain settings command must land on the Scene row although the window was last left on
    // Shortcuts. The list and the page stack are compared too, since they hold their current rows
    // separately.
    runSettingsWindow(
        window, false,
        [&](SettingsWindow* d) {
            shownRow = d->pageStack()->currentIndex();
            EXPECT_EQ(d->categoryList()->currentRow(), shownRow);
        },
        false);
    EXPECT_EQ(shownRow, SettingsWindow::SceneRow);
    EXPECT_EQ(window.settingsWindow(), first);
}

// Covers the request for a first page: setInitialCategoryRow stores a clamped row, and showing the
// window uses it up.
TEST_F(SettingsWindowTest, InitialCategoryRowIsClampedAndUsedOnce)
{
    // A separate dialog, not the one the MainWindow hands out, so it can be shown without a modal
    // loop and inspected between calls.
    SettingsWindow dialog(&window);
    // Rows run from 0 to 3: 7 is cut down to 3, -2 is raised to 0, and 2 lies in range and stays.
    const struct
    {
        int asked;
        int pending;
    } cases[] = {{7, 3}, {-2, 0}, {2, 2}};
    for (const auto& c : cases) {
        dialog.setInitialCategoryRow(c.asked);
        EXPECT_EQ(dialog.pendingCategoryRow(), c.pending) << c.asked;
    }
    dialog.setInitialCategoryRow(1);
    dialog.show();
    EXPECT_EQ(dialog.pageStack()->currentIndex(), 1);
    // Showing the window moved to page 1 and put the pending row back to 0, so a later opening
    // without a request starts at the first page.
    EXPECT_EQ(dialog.pendingCategoryRow(), 0);
    dialog.reject();
}

TEST_F(SettingsWindowTest, OkWritesSceneLanguageAndDrawingKeys)
{
    // Both stored values are ones the page has no entry for: "it" is not among the offered
    // languages, and 2 is not a row of the stabilization box that the page keeps.
    window.updateSettingString(QStringLiteral("ui/language"), QStringLiteral("it"));
    window.updateSettingInt(QStringLiteral("draw/stabilizationtype"), 2);
    QString languageShown;
    int stabilizationShown = -1;
    // A solid paint whose colour is easy to follow to the stored text: 10, 20, 30 is 0a, 14, 1e in
    // hex, hence "#0a141e" below.
    const GradientData picked = GradientData::solid(QColor(10, 20, 30));
    runSettingsWindow(
        window, false,
        [&](SettingsWindow* d) {
            languageShown = d->languageBox()->currentText();
            stabilizationShown = d->stabilizationBox()->currentIndex();
            d->setEditedCanvasPaint(picked);
            // The box index itself is the stored value, so choosing row 5 must read back as 5.
            d->interpolationBox()->setCurrentIndex(5);
        },
        true);
    // An unknown language code shows, and then stores, the system default.
    EXPECT_EQ(languageShown, QStringLiteral("System Default"));
    EXPECT_EQ(window.getSettingValueString(QStringLiteral("ui/language")), QString());
    // Any stabilization but 1 is smoothing, written back as 0.
    EXPECT_EQ(stabilizationShown, 0);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("draw/stabilizationtype")), 0);
    EXPECT_EQ(window.getSettingValueString(SceneDefaults::defaultCanvasColorSettingKey()),
              QStringLiteral("#0a141e"));
    // The paint is kept both as a plain colour and as a gradient. This reads it back through
    // SceneDefaults, so writing the colour alone would fail here.
    EXPECT_TRUE(SceneDefaults::defaultBackgroundGradient(&window) == picked);
    EXPECT_EQ(window.getSettingValueInt(SceneDefaults::defaultInterpolationSettingKey()), 5);
}

TEST_F(SettingsWindowTest, OkStoresTheChosenLanguageAndStringStabilization)
{
    runSettingsWindow(
        window, false,
        [&](SettingsWindow* d) {
            // Found by its language code, so the test does not depend on the order of the list.
            // findData gives -1 for a missing code, which would leave no language selected and
            // fail the check on the setting.
            d->languageBox()->setCurrentIndex(d->languageBox()->findData(QStringLiteral("en")));
            d->stabilizationBox()->setCurrentIndex(1);
        },
        true);
    EXPECT_EQ(window.getSettingValueString(QStringLiteral("ui/language")), QStringLiteral("en"));
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("draw/stabilizationtype")), 1);

    // Opens the window again to check the way back: the stored code "en" must select the entry
    // that reads "English". Cancel keeps this second opening from writing anything.
    QString languageShown;
    runSettingsWindow(
        window, false, [&](SettingsWindow* d) { languageShown = d->languageBox()->currentText(); },
        false);
    EXPECT_EQ(languageShown, QStringLiteral("English"));
}

// A language is offered only when the program can show it: the three translations ship in the
// resources, so each is listed after English, by its own name.
TEST_F(SettingsWindowTest, OnlyLanguagesWhoseTranslationShipsAreOffered)
{
    // A precondition for the lists below, so it is an ASSERT. Sorting by name makes the result
    // independent of the order in which the resources are stored.
    ASSERT_EQ(QDir(QStringLiteral(":/i18n"))
                  .entryList({QStringLiteral("Vellumkin_*.qm")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Vellumkin_de.qm"), QStringLiteral("Vellumkin_es.qm"),
                           QStringLiteral("Vellumkin_fr.qm")}));
    QStringList offered;
    QStringList names;
    runSettingsWindow(
        window, false,
        [&](SettingsWindow* d) {
            for (int i = 0; i < d->languageBox()->count(); ++i) {
                // The item data is the code that gets stored and the text is what the user reads;
                // both are collected in list order, so they can be compared row by row.
                offered << d->languageBox()->itemData(i).toString();
                names << d->languageBox()->itemText(i);
            }
        },
        false);
    // The box has its own order, es, fr, de, whereas the sorted resource listing gives de, es, fr.
    EXPECT_EQ(offered, (QStringList{QString(), QStringLiteral("en"), QStringLiteral("es"),
                                    QStringLiteral("fr"), QStringLiteral("de")}));
    // Each language in itself.
    EXPECT_EQ(names, (QStringList{QStringLiteral("System Default"), QStringLiteral("English"),
                                  QStringLiteral("Español"), QStringLiteral("Français"),
                                  QStringLiteral("Deutsch")}));
}

// Cancel has two duties: the settings stay as they were, and the controls of the kept window go
// back to them, so that the next opening does not show dropped edits.
TEST_F(SettingsWindowTest, CancelWritesNothingAndShowsTheStoredValuesAgain)
{
    window.updateSettingString(SceneDefaults::defaultCanvasColorSettingKey(),
                               QStringLiteral("#112233"));
    // Read rather than assumed, because only the colour was set above. The gradient has a key of
    // its own, and Cancel must leave that one alone too.
    const QString storedGradient =
        window.getSettingValueString(SceneDefaults::defaultCanvasGradientSettingKey());
    runSettingsWindow(
        window, false,
        [&](SettingsWindow* d) {
            d->setEditedCanvasPaint(GradientData::solid(Qt::red));
            d->stabilizationBox()->setCurrentIndex(1);
        },
        false);
    EXPECT_EQ(window.getSettingValueString(SceneDefaults::defaultCanvasColorSettingKey()),
              QStringLiteral("#112233"));
    EXPECT_EQ(window.getSettingValueString(SceneDefaults::defaultCanvasGradientSettingKey()),
              storedGradient);
    // The window is hidden but still exists, and its controls are read without opening it again,
    // so they must already be back at the stored values by now.
    SettingsWindow* d = window.settingsWindow();
    EXPECT_EQ(d->stabilizationBox()->currentIndex(), 0);
    EXPECT_FALSE(d->editedCanvasPaint() == GradientData::solid(Qt::red));
}

// Edits on the Shortcuts page act on the command at once, so Cancel has to undo them instead of
// merely not saving them.
TEST_F(SettingsWindowTest, CancelGivesEveryCommandAllTheKeysItHad)
{
    QAction* undo = Commands::instance().getActionById(QStringLiteral("undo"));
    ASSERT_NE(undo, nullptr);
    // Two keys on purpose: restoring through the single-key setShortcut would bring back Ctrl+Z
    // and lose Alt+Backspace.
    const QList<QKeySequence> keys{QKeySequence(QStringLiteral("Ctrl+Z")),
                                   QKeySequence(QStringLiteral("Alt+Backspace"))};
    undo->setShortcuts(keys);
    const QString file = ShortcutStore::filePath();
    // Removed first, so that finding no file at the end shows that Cancel did not write one.
    QFile::remove(file);

    runSettingsWindow(
        window, true,
        [&](SettingsWindow* d) {
            // The page's own editor for the row, as a key pressed there.
            QKeySequenceEdit* editor = d->shortcutsPage()->keySequenceEditorForAction(undo);
            ASSERT_NE(editor, nullptr);
            editor->setKeySequence(QKeySequence(QStringLiteral("Ctrl+U")));
            // The edit has reached the command before any button is clicked, and it replaced the
            // whole list: two keys have become one.
            ASSERT_EQ(undo->shortcuts(),
                      QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+U"))});
        },
        false);
    EXPECT_EQ(undo->shortcuts(), keys);
    EXPECT_FALSE(QFile::exists(file));
}

// The shortcut file exists to hold differences from the factory keys. With none left, OK removes
// the file rather than writing one without content.
TEST_F(SettingsWindowTest, OkWithFactoryShortcutsLeavesNoShortcutFile)
{
    ShortcutStore::resetToFactoryDefaults(&Commands::instance());
    // A file planted beforehand, since its absence afterwards would otherwise prove nothing. It is
    // closed before the window opens, so its content is on disk and no handle is left on it.
    QFile stale(ShortcutStore::filePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("{}");
    stale.close();
    // The empty braces make an empty std::function, which the helper tests for and skips, so this
    // is a plain OK with no edits.
    runSettingsWindow(window, false, {}, true);
    EXPECT_FALSE(QFile::exists(ShortcutStore::filePath()));
}

// A key given on the Shortcuts page shows at once in the tool tips that name it, also in the
// properties panel's live-preview button.
TEST_F(SettingsWindowTest, OkShowsANewKeyInThePropertiesPanelsLivePreviewTip)
{
    QAction* command = Commands::instance().getActionById(QStringLiteral("toggle_live_dynamics"));
    ASSERT_NE(command, nullptr);
    // Sets the key on the command itself instead of through the row's editor; what counts here is
    // that the panel's button follows the command.
    runSettingsWindow(
        window, true,
        [&](SettingsWindow*) { command->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+L"))); },
        true);
    QPushButton* preview = window.propertiesPanel()->controls().livePreview;
    ASSERT_NE(preview, nullptr);
    // Only the end of the tip is compared, so its wording may change as long as the key stays
    // last, in parentheses.
    EXPECT_TRUE(preview->toolTip().endsWith(QStringLiteral("(Ctrl+Alt+L)")))
        << preview->toolTip().toStdString();
}

// The program's style sheet pads the line edit inside each row's key editor 4 px above and 1 px
// below (on a 1 px border), so that the key names sit centred in the row.
TEST_F(SettingsWindowTest, TheKeyEditorsOfTheShortcutRowsCentreTheirKeyNames)
{
    // The style sheet belongs to the application, not to this window, so it would carry over into
    // later tests. It is put back after the window closes and before any check.
    const QString keptSheet = qApp->styleSheet();
    qApp->setStyleSheet(programStyleSheet());
    int rows = 0;
    int topInset = -1;
    int bottomInset = -1;
    runSettingsWindow(
        window, true,
        [&](SettingsWindow* d) {
            const auto edits =
                d->findChildren<QLineEdit*>(QStringLiteral("ShortcutKeySequenceLineEdit"));
            rows = int(edits.size());
            ASSERT_FALSE(edits.isEmpty());
            QLineEdit* edit = edits.first();
            // Filled by hand because QLineEdit's own initStyleOption is protected. The style needs
            // the widget, its rect and the frame width to work out where the text goes.
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.rect = edit->rect();
            option.lineWidth =
                edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect contents =
                edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            topInset = contents.top() - option.rect.top();
            // QRect::bottom() is top + height - 1 for both rects, so the odd 1 cancels out and the
            // difference is the true inset: 1 of border and 1 of padding give 2 below, against 1 +
            // 4 = 5 above.
            bottomInset = option.rect.bottom() - contents.bottom();
        },
        false);
    qApp->setStyleSheet(keptSheet);
    EXPECT_GT(rows, 1);
    EXPECT_EQ(topInset, 1 + 4);
    EXPECT_EQ(bottomInset, 1 + 1);
}

// A preferences file that cannot be written loses the choices at the next start: OK says so, and
// the choices still hold for this run.
TEST_F(SettingsWindowTest, OkWarnsWhenTheSettingsFileCannotBeWritten)
{
    // The recorder is shared between tests, so messages left by an earlier one would be counted
    // here.
    vktest::userMessages().clear();
    runSettingsWindow(window, false, {}, true);
    EXPECT_TRUE(vktest::userMessages().shown.empty()) << "a writable file gives no warning";

    const QString file = window.settingsStore()->fileName();
    // The file must go first, because a folder cannot be made under a name that a file holds. Once
    // the folder is there, the path can no longer be opened for writing.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file)); // a folder in the way of the file
    runSettingsWindow(
        window, false, [](SettingsWindow* d) { d->interpolationBox()->setCurrentIndex(3); }, true);
    // The list was not cleared after the first OK, so exactly one entry also means that only the
    // second OK warned. It must be an ASSERT: front() on an empty list is undefined.
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    const auto& warning = vktest::userMessages().shown.front();
    EXPECT_EQ(warning.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(warning.title, QStringLiteral("Settings"));
    EXPECT_TRUE(warning.text.contains(QDir::toNativeSeparators(file)))
        << warning.text.toStdString();
    // The choice is still readable although it could not reach the disk.
    EXPECT_EQ(window.getSettingValueInt(SceneDefaults::defaultInterpolationSettingKey()), 3);
    // Frees the path again, so that a later settings write is not blocked by the folder.
    QDir(file).removeRecursively();
}

// The canvas colour is picked in the application's colour picker, which opens below the button
// with the edited paint; every change it makes becomes the edited paint, and Cancel keeps none.
TEST_F(SettingsWindowTest, TheCanvasColourButtonOpensThePickerBelowItAndTakesItsPaint)
{
    GradientData picked;
    GradientData opened;
    bool pickerShown = false;
    QPoint asked;
    QPoint expected;
    runSettingsWindow(
        window, false,
        [&](SettingsWindow* dialog) {
            // Taken before the click, as the paint that the picker has to start from.
            opened = dialog->editedCanvasPaint();
            QPushButton* button = dialog->canvasPaintButton();
            ASSERT_NE(button, nullptr);
            button->click();
            ColorPickerPopup* picker = dialog->canvasColorPicker();
            ASSERT_NE(picker, nullptr);
            pickerShown = picker->isVisible();
            // Compares the position the picker was asked to open at, not where it ended up. The
            // expected point is the button's bottom left corner, 4 px further down, in global
            // coordinates.
            asked = picker->requestedOpenPosition();
            expected = button->mapToGlobal(QPoint(0, button->height() + 4));
            // An edited paint without stops has no colour of its own, so the picker is then
            // expected to show the built-in default background instead.
            EXPECT_EQ(
                picker->fillPaint().gradient.primaryColor(),
                (opened.stops.empty() ? SceneDefaults::builtInDefaultBackgroundGradient() : opened)
                    .primaryColor());
            EXPECT_EQ(picker->selectedGradientStop(), 0);
            // The hex field is recognised by its placeholder text. If several fields matched, the
            // last one would be used; if none did, the ASSERT below stops the callback.
            QLineEdit* hex = nullptr;
            for (QLineEdit* edit : picker->findChildren<QLineEdit*>())
                if (edit->placeholderText() == QLatin1String("#RRGGBBAA"))
                    hex = edit;
            ASSERT_NE(hex, nullptr);
            hex->setText(QStringLiteral("#10204080"));
            // setText does not emit editingFinished, which otherwise comes with Enter or loss of
            // focus. Without this call the new text would not be committed to the paint.
            QMetaObject::invokeMethod(hex, "editingFinished");
            // Read while the window is still open, because the Cancel that follows drops the edit.
            picked = dialog->editedCanvasPaint();
        },
        false);
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ(asked, expected);
    // The field puts alpha last: 10, 20, 40 are red, green and blue, and 80 is alpha 128. QColor's
    // own eight-digit text form has alpha first, so passing the text straight to it would give a
    // different colour.
    EXPECT_EQ(picked.primaryColor(), QColor(0x10, 0x20, 0x40, 0x80));
}

namespace {

// Finds a check box anywhere below root by its exact label, or gives nullptr when none matches, so
// callers must check the result before clicking.
QCheckBox* checkBoxReading(QWidget* root, const QString& text)
{
    for (QCheckBox* box : root->findChildren<QCheckBox*>())
        if (box->text() == text)
            return box;
    return nullptr;
}

} // namespace

// The Playback page: the remember box reaches its command and setting, and clearing the advanced
// timeline box on a scene the classic timeline cannot show is refused, the command staying
// checked and the box following it.
TEST_F(SettingsWindowTest, PlaybackPageReachesItsCommandsAndFollowsARefusedTimelineSwitch)
{
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    // Adds the first layer a second time, which makes at least two layers. That is the condition
    // under which the switch to the classic timeline is refused.
    d.layers.push_back(d.layers.front());
    QAction* advanced = Commands::instance().getActionById(QStringLiteral("advanced_timeline"));
    QAction* remember = Commands::instance().getActionById(QStringLiteral("remember_frame_rate"));
    ASSERT_NE(advanced, nullptr);
    ASSERT_NE(remember, nullptr);
    // The starting states matter: from a cleared advanced box or a set remember box, the clicks
    // below would toggle the wrong way.
    ASSERT_TRUE(advanced->isChecked());
    ASSERT_FALSE(remember->isChecked());
    vktest::userMessages().clear();

    // Declared outside the callback because the box is looked at again after OK. The window is
    // only hidden by then, so the pointer still refers to a live box.
    QCheckBox* advancedBox = nullptr;
    runSettingsWindow(
        window, false,
        [&](SettingsWindow* dialog) {
            QListWidget* categories = dialog->categoryList();
            QListWidgetItem* playback = categories->item(SettingsWindow::PlaybackRow);
            ASSERT_NE(playback, nullptr);
            // An item view takes its mouse events on the viewport, and visualItemRect is given in
            // the viewport's coordinates, so the click has to go there and not to the list widget.
            QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                              categories->visualItemRect(playback).center());
            advancedBox = checkBoxReading(dialog, QStringLiteral("Advanced Timeline"));
            QCheckBox* rememberBox =
                checkBoxReading(dialog, QStringLiteral("Remember Last Used Frames Per Second"));
            ASSERT_NE(advancedBox, nullptr);
            ASSERT_NE(rememberBox, nullptr);
            ASSERT_TRUE(advancedBox->isVisible());
            ASSERT_TRUE(advancedBox->isChecked());
            // On the box's indicator: the row is wider than its text.
            QTest::mouseClick(advancedBox, Qt::LeftButton, {},
                              QPoint(6, advancedBox->height() / 2));
            QTest::mouseClick(rememberBox, Qt::LeftButton, {},
                              QPoint(6, rememberBox->height() / 2));
            // Inside the window the box does show as cleared; the refusal comes with OK. The check
            // guards against a click that missed, which would make the final checked state
            // meaningless.
            ASSERT_FALSE(advancedBox->isChecked());
            ASSERT_TRUE(rememberBox->isChecked());
        },
        true);

    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    const auto& refusal = vktest::userMessages().shown.front();
    EXPECT_EQ(refusal.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(refusal.title, QStringLiteral("Cannot switch to Classic Timeline"));
    EXPECT_TRUE(refusal.text.startsWith(
        QStringLiteral("The classic timeline does not support multiple layers.")))
        << refusal.text.toStdString();
    EXPECT_TRUE(advanced->isChecked());
    ASSERT_NE(advancedBox, nullptr);
    // The box was cleared by the click and is checked again now, so it followed the command back
    // after the refusal.
    EXPECT_TRUE(advancedBox->isChecked());
    EXPECT_TRUE(window.getSettingValueBool(QStringLiteral("timeline/advancedmode")));
    EXPECT_TRUE(remember->isChecked());
    EXPECT_TRUE(window.getSettingValueBool(QStringLiteral("settings/rememberlastframerate")));
}

// OK with a changed key and no way to write the shortcut file says so; the dialog still closes
// and the key holds for this run.
TEST_F(SettingsWindowTest, OkWarnsWhenTheShortcutFileCannotBeWritten)
{
    QAction* undo = Commands::instance().getActionById(QStringLiteral("undo"));
    ASSERT_NE(undo, nullptr);
    const QString file = ShortcutStore::filePath();
    QFile::remove(file);
    // The folder has another one inside it, so it cannot be taken away by a plain folder removal,
    // and the file cannot be put in its place.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/in_the_way")));
    vktest::userMessages().clear();
    // Ctrl+U differs from the factory key of undo, so OK has something to save and must try to
    // write the file.
    runSettingsWindow(
        window, true,
        [&](SettingsWindow*) { undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+U"))); }, true);
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    const auto& warning = vktest::userMessages().shown.front();
    EXPECT_EQ(warning.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(warning.title, QStringLiteral("Settings"));
    // Where, and why: a folder stands in the way of the file.
    EXPECT_EQ(warning.text,
              QStringLiteral("Could not write the shortcuts file:\n%1\n\nFilename refers to a "
                             "directory")
                  .arg(QDir::toNativeSeparators(file)));
    // A failed save does not turn the OK into a Cancel: the window closes as accepted, and the key
    // is not rolled back.
    EXPECT_EQ(window.settingsWindow()->result(), QDialog::Accepted);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    // A recursive removal, as the folder is not empty. Left in place, it would make shortcut saves
    // in later tests fail too.
    QDir(file).removeRecursively();
}

// A shortcut file the user has is applied when the window starts, after the factory keys were
// taken: the page's Reset All goes back to those, and OK then leaves no file.
TEST(SettingsWindowStart, TheUsersShortcutFileIsAppliedOverTheFactoryKeys)
{
    const QString file = ShortcutStore::filePath();
    ASSERT_FALSE(file.isEmpty());
    // Opening a file for writing does not create missing parent folders, so they are made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        // The inner block closes the file, and with that flushes it, before the MainWindow below
        // reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(R"({"version": 1, "shortcuts": {"undo": "Ctrl+U"}})");
    }
    MainWindow window;
    QAction* undo = Commands::instance().getActionById(QStringLiteral("undo"));
    ASSERT_NE(undo, nullptr);
    // The whole list is compared: the key from the file replaces the factory key of undo and is
    // not added beside it.
    EXPECT_EQ(undo->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+U"))});
    EXPECT_TRUE(undo->toolTip().endsWith(QStringLiteral("(Ctrl+U)")))
        << undo->toolTip().toStdString();
    // The factory table still says Ctrl+Z while the command answers to Ctrl+U. Had it been taken
    // after the file was applied, Reset All would go back to the user's key.
    EXPECT_EQ(ShortcutStore::factoryDefaults().value(QStringLiteral("undo")),
              QStringLiteral("Ctrl+Z"));

    runSettingsWindow(
        window, true,
        [&](SettingsWindow* dialog) {
            QPushButton* reset = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("Reset All"))
                    reset = button;
            ASSERT_NE(reset, nullptr);
            ASSERT_TRUE(reset->isVisible());
            QTest::mouseClick(reset, Qt::LeftButton);
        },
        true);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // After the reset no command differs from the factory keys, so OK removes the file written at
    // the top of the test.
    EXPECT_FALSE(QFile::exists(file));
}

// A shortcut file that does not read (a stray comma from a hand edit) is named when the window
// starts, and the next OK, which finds the factory keys in force, keeps it beside the new state
// instead of removing it or writing over it.
TEST(SettingsWindowStart, ADamagedShortcutFileIsToldAndKeptThroughOk)
{
    const QString file = ShortcutStore::filePath();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    // The comma before the closing brace is not allowed in JSON, so the whole text fails to parse,
    // although the entry for undo would read well on its own.
    const QByteArray damaged = R"({"version": 1, "shortcuts": {"undo": "Ctrl+U",}})";
    const QString kept = file + QStringLiteral(".unreadable");
    // Two rounds, because OK takes different paths: with nothing changed it would normally remove
    // the file, and with a changed key it would write over it. Neither may destroy the damaged
    // text.
    for (const bool changeAKey : {false, true}) {
        SCOPED_TRACE(changeAKey ? "a key changed" : "nothing changed");
        // Clears the copy left by the previous round; otherwise the second round would find it
        // even if nothing had been set aside.
        QFile::remove(kept);
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(damaged);
        }
        // Must come before the window is built, since the warning is raised during its
        // construction.
        vktest::userMessages().clear();
        MainWindow window;
        // A reference to the live list, not a copy, so the count checked after OK includes
        // messages that OK itself would add.
        const auto& shown = vktest::userMessages().shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(file)))
            << shown[0].text.toStdString();
        QAction* undo = Commands::instance().getActionById(QStringLiteral("undo"));
        ASSERT_NE(undo, nullptr);
        // Nothing is taken from a file that does not parse: undo keeps its factory key although
        // Ctrl+U can be read in the text.
        EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

        runSettingsWindow(
            window, true,
            [&](SettingsWindow*) {
                if (changeAKey)
                    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
            },
            true);
        EXPECT_EQ(shown.size(), 1u) << "the OK itself went well";
        QFile aside(kept);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        // Compared byte for byte, so that the user can still mend the text by hand.
        EXPECT_EQ(aside.readAll(), damaged);
        // The damaged file has left its old place in both rounds. A new one stands there only when
        // a key was changed, as factory keys need no file.
        EXPECT_EQ(QFile::exists(file), changeAKey);
        if (changeAKey) {
            EXPECT_EQ(ShortcutStore::loadFromFile().value(QStringLiteral("undo")),
                      QStringLiteral("Ctrl+U"));
        }
        // Takes back the Ctrl+U of the second round and the file saved for it, so that neither
        // carries over to what runs next.
        ShortcutStore::resetToFactoryDefaults(&Commands::instance());
        QFile::remove(file);
    }
    QFile::remove(kept);
}

// The commands registered with two keys (Home beside the first-frame key, Ctrl+Y for redo, the
// keypad Enter, "=" for scale up) answer to both after Reset All and after a restart that reads a
// shortcut file saved with another key changed.
TEST(SettingsWindowStart, SecondKeysAnswerAfterResetAllAndAfterARestartWithASavedFile)
{
    struct SecondKey
    {
        const char* id;
        QKeySequence key;
    };
    // Key_Enter is the key on the keypad; the main Return key is Key_Return in Qt, a different
    // key, so the two have to be registered separately.
    const SecondKey seconds[] = {{"first_frame", QKeySequence(Qt::Key_Home)},
                                 {"last_frame", QKeySequence(Qt::Key_End)},
                                 {"redo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
                                 {"enter_action", QKeySequence(Qt::Key_Enter)},
                                 {"scale_up", QKeySequence(Qt::Key_Equal)}};
    const QString file = ShortcutStore::filePath();
    ASSERT_FALSE(file.isEmpty());
    // The first window must start on the factory keys, without a file from before.
    QFile::remove(file);

    // Expects the window to be active, because Qt delivers a window shortcut only there. Both the
    // key list and a real key press are checked, since a listed key may still fail to fire.
    auto pressEachSecondKey = [&](MainWindow& window) {
        for (const SecondKey& second : seconds) {
            SCOPED_TRACE(second.id);
            QAction* action = cmdtest::command(second.id);
            ASSERT_NE(action, nullptr);
            EXPECT_TRUE(action->shortcuts().contains(second.key));
            // Pressed on the window, each key reaches its command once.
            action->setEnabled(true);
            // The action was enabled just above because a disabled one ignores its keys. If two
            // commands shared a key, Qt would treat it as ambiguous and trigger neither, so the
            // count would be 0 instead of 1.
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::keySequence(&window, second.key);
            EXPECT_EQ(triggered.count(), 1);
        }
    };
    auto clickButton = [](SettingsWindow* dialog, const QString& text) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        // Reached only when no button has the text. It records a failure without ending the
        // callback, so the window is still closed by the helper.
        ADD_FAILURE() << "no button " << text.toStdString();
    };

    {
        // The block ends the life of this window before the next one is built, which stands for a
        // restart of the program within one process.
        MainWindow window;
        ASSERT_TRUE(cmdtest::showActive(window));
        SCOPED_TRACE("Reset All, then OK");
        runSettingsWindow(
            window, true, [&](SettingsWindow* d) { clickButton(d, QStringLiteral("Reset All")); },
            true);
        // The settings window had the activation while it was open, so the main window is made
        // active again before keys are sent to it.
        ASSERT_TRUE(cmdtest::showActive(window));
        pressEachSecondKey(window);

        // Another command's key changed in its row's editor, and kept with OK.
        runSettingsWindow(
            window, true,
            [&](SettingsWindow* d) {
                QKeySequenceEdit* editor =
                    d->shortcutsPage()->keySequenceEditorForAction(cmdtest::command("play"));
                ASSERT_NE(editor, nullptr);
                editor->setKeySequence(QKeySequence(Qt::Key_F13));
            },
            true);
        // The second window depends on this file. F13 on "play" is the one difference from the
        // factory keys that makes OK write it.
        ASSERT_TRUE(QFile::exists(file));
    }
    {
        MainWindow window;
        ASSERT_TRUE(cmdtest::showActive(window));
        SCOPED_TRACE("a restart with the saved file");
        // Shows that the file was really read, so the second keys checked next have survived the
        // loading and were not simply left untouched.
        EXPECT_EQ(cmdtest::command("play")->shortcut(), QKeySequence(Qt::Key_F13));
        pressEachSecondKey(window);
        ShortcutStore::resetToFactoryDefaults(&Commands::instance());
    }
    QFile::remove(file);
}

// The frame move and retime commands have no keys of their own by default; their tooltips name
// the keys that do their work on the timeline, as those keys are now, and their own key once
// they are given one.
TEST_F(SettingsWindowTest, FrameMoveTooltipsNameTheTimelineKeysAsTheyAreNow)
{
    QAction* move = cmdtest::command("frame_move_left");
    QAction* retime = cmdtest::command("frame_ripple_retime_right");
    ASSERT_TRUE(move && retime);
    // Tool tips show keys in the platform's own notation, so the expected text is built the same
    // way and not written out.
    const auto native = [](const char* key) {
        return QKeySequence(QString::fromLatin1(key)).toString(QKeySequence::NativeText);
    };
    // The move command has no key yet; Ctrl+Left belongs to slide_small_left, as the tip's change
    // after the first assign call shows.
    EXPECT_EQ(move->toolTip(), QStringLiteral("Move frames left (%1)").arg(native("Ctrl+Left")));

    // Gives a command a key through its row on the Shortcuts page and confirms with OK. An empty
    // key stands for removal and goes through the row's clear button instead of the editor.
    const auto assign = [&](const char* id, const QKeySequence& key) {
        runSettingsWindow(
            window, true,
            [&](SettingsWindow* d) {
                QKeySequenceEdit* editor =
                    d->shortcutsPage()->keySequenceEditorForAction(cmdtest::command(id));
                ASSERT_NE(editor, nullptr) << id;
                if (!key.isEmpty()) {
                    editor->setKeySequence(key);
                    return;
                }
                // Searched from the editor's parent, so the button found belongs to the same row
                // and not to another command.
                auto* clear = editor->parentWidget()->findChild<QToolButton*>(
                    QStringLiteral("ShortcutClearButton"));
                ASSERT_NE(clear, nullptr);
                QTest::mouseClick(clear, Qt::LeftButton);
            },
            true);
    };
    assign("slide_small_left", QKeySequence(Qt::Key_F13));
    EXPECT_EQ(move->toolTip(), QStringLiteral("Move frames left (%1)").arg(native("F13")));
    // With the key of nudge_big_right gone, the retime command has no key left to name, and its
    // tip drops the parentheses altogether.
    assign("nudge_big_right", QKeySequence());
    EXPECT_EQ(retime->toolTip(), QStringLiteral("Ripple retime right"));
    assign("frame_move_left", QKeySequence(Qt::Key_F14));
    // slide_small_left still has F13, so this also shows that the command's own key takes
    // precedence over the timeline key in the tip.
    EXPECT_EQ(move->toolTip(), QStringLiteral("Move frames left (%1)").arg(native("F14")));

    ShortcutStore::resetToFactoryDefaults(&Commands::instance());
    QFile::remove(ShortcutStore::filePath());
}

// Escape in the Shortcuts page's key filter empties the filter and leaves the settings window
// open.
TEST_F(SettingsWindowTest, EscapeInTheKeyFilterClearsItAndKeepsTheWindowOpen)
{
    bool openAfterFirst = false;
    bool filterCleared = false;
    // Does not use runSettingsWindow, whose closing click expects the window to be open; here
    // Escape might have closed it. The callback closes it itself, and only if it is still showing.
    QTimer::singleShot(0, &window, [&] {
        SettingsWindow* dialog = window.settingsWindow();
        ASSERT_NE(dialog, nullptr);
        QLineEdit* field = dialog->shortcutsPage()->keyFilterField();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_S);
        // Makes sure there is something to clear, as an empty filter would pass the later check
        // without Escape doing anything.
        ASSERT_FALSE(dialog->shortcutsPage()->keyFilter().isEmpty());
        // QDialog rejects itself on an Escape that reaches it, so the field has to take this key
        // press for the window to stay open.
        QTest::keyClick(field, Qt::Key_Escape);
        openAfterFirst = dialog->isVisible();
        filterCleared = dialog->shortcutsPage()->keyFilter().isEmpty();
        if (!openAfterFirst)
            return;
        dialog->reject();
    });
    window.showShortcutPopup();
    EXPECT_TRUE(openAfterFirst);
    EXPECT_TRUE(filterCleared);
    // The reject in the callback ended the modal loop and hid the window, while the object itself
    // can still be asked.
    EXPECT_FALSE(window.settingsWindow()->isVisible());
}
