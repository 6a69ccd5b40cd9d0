/*
 * Works the export dialog and the scale popup through their child widgets, found by object name,
 * and checks labels, resulting settings, stored values and messages. Text typed and finished with
 * Return passes through a number field's own check, while setText goes round it and leaves the
 * value for Export or OK to judge. Questions and file choices are answered from
 * vktest::userMessages(), so an answer has to be queued before the click that asks for it. Dialogs
 * built on the same store see what an accepted one left there.
 */
#include "widgets/export_dialog.h"

#include "common/test_support.h"
#include "seams/memory_settings_access.h"
#include "seams/recording_user_messages.h"
#include "widgets/export_scale_popup.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A shown, active dialog, so that its number fields take the focus and commit as typed.
class ExportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = vktest::testTempDir();
        dialog = std::make_unique<ExportDialog>(nullptr, &store);
        dialog->setSceneSize(640, 360);
        dialog->setTotalFrames(12);
        dialog->setProjectName("Walk");
        dialog->setDefaultFolder(folder);
        dialog->setFps(12);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // The fields take the focus only in an active window, and type() relies on that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // The name must match the object name set in the dialog, and T the widget's type. findChild
    // gives null otherwise, and the callers use the result without a check.
    template <class T> T* child(const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Types the text into a number field as a user does and presses Return.
    void type(const char* field, const QString& text)
    {
        auto* edit = child<NumericLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Return makes the field commit, so labels and fields that depend on it are up to date
        // when the call returns.
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Chooses by the value stored with the entry, so the order of the entries does not matter. A
    // value that is not in the box gives index -1, which clears the selection.
    void selectData(const char* box, int data)
    {
        auto* combo = child<QComboBox>(box);
        combo->setCurrentIndex(combo->findData(data));
    }
    QString outputText() { return child<QLabel>("ExportOutputLabel")->text(); }
    // The field shows the path with the platform's separators. They are turned into forward
    // slashes so that it compares equal to paths built in the tests.
    QString destination()
    {
        return QDir::fromNativeSeparators(child<QLineEdit>("ExportDestinationField")->text());
    }
    void pressExport()
    {
        QTest::mouseClick(child<QPushButton>("ExportConfirmButton"), Qt::LeftButton);
    }

    // Declared before the dialog and so destroyed after it, as the dialog is given its address.
    MemorySettingsAccess store;
    QString folder;
    std::unique_ptr<ExportDialog> dialog;
};

TEST_F(ExportDialogTest, ARangeCountsItsFramesAndOneBeyondTheTimelineIsRefused)
{
    child<QCheckBox>("ExportAllFramesCheck")->setChecked(false);
    EXPECT_TRUE(child<NumericLineEdit>("ExportToField")->isEnabled());
    // The range starts at frame 1 and both ends count, so 1 to 10 makes 10 frames.
    type("ExportToField", "10");
    EXPECT_TRUE(outputText().contains("Frames: 10")) << outputText().toStdString();
    EXPECT_TRUE(outputText().startsWith("Scene: 640 × 360 px\nOutput: 640 × 360 px"));

    // A "to" beyond the timeline (put there past the field's own check) is refused on Export.
    child<NumericLineEdit>("ExportToField")->setText("20");
    pressExport();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Rejected is also the result of a dialog nobody has closed yet, so it is this check that
    // shows the dialog stayed open.
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_FALSE(vktest::userMessages().shown.empty());
    EXPECT_EQ(vktest::userMessages().shown.back().text,
              "Please choose a valid frame range (1–12).");
    EXPECT_EQ(vktest::userMessages().shown.back().title, "Export Animation");
}

// An export far larger than any drive: Export asks, as a warning, whether to go on anyway, and
// No keeps the dialog open.
TEST_F(ExportDialogTest, TooLittleFreeSpaceAsksAsAWarning)
{
    dialog->setSceneSize(8000, 8000);
    // At 8000 × 8000 each frame has 64 million pixels, and there are a million frames.
    dialog->setTotalFrames(1000000);
    selectData("ExportFormatBox", ExportPngSequence);
    // Leaves only messages from the export below, so that shown.back() cannot be an older one.
    vktest::userMessages().clear();
    vktest::userMessages().yesNoAnswers = {false};
    pressExport();
    ASSERT_FALSE(vktest::userMessages().shown.empty());
    const auto& asked = vktest::userMessages().shown.back();
    EXPECT_EQ(asked.title, "Export Animation");
    EXPECT_TRUE(asked.text.startsWith("The destination drive appears to have only "))
        << asked.text.toStdString();
    EXPECT_TRUE(asked.warning) << "the question is asked as a warning";
    // No is the default answer, so pressing Return on the question does not start the export.
    EXPECT_FALSE(asked.yesIsDefault);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ExportDialogTest, FitPresetsShowTheirScaleAndTheFitNote)
{
    dialog->setSceneSize(5000, 5000);
    selectData("ExportPresetBox", ExportPresetFit1080);
    // The scale is a whole percentage: 1080 / 5000 is 21.6 %, shown as 22. The output size is
    // worked out from that rounded figure, 5000 × 0.22 = 1100.
    EXPECT_EQ(child<NumericLineEdit>("ExportScaleField")->text(), "22");
    EXPECT_FALSE(child<NumericLineEdit>("ExportScaleField")->isEnabled());
    EXPECT_TRUE(outputText().contains("Output: 1100 × 1100 px"));
    EXPECT_TRUE(outputText().contains("\n(fits within 1920 × 1080)"));
    // Custom: text the field's own check lets through (set, not typed) is clamped when the
    // choices are taken: 1000 to 400, text that is no number to 10.
    selectData("ExportPresetBox", ExportPresetCustom);
    EXPECT_TRUE(child<NumericLineEdit>("ExportScaleField")->isEnabled());
    child<NumericLineEdit>("ExportScaleField")->setText("1000");
    // click() does not move the focus, so the field gets no occasion to commit and correct the
    // text before the dialog reads it.
    child<QPushButton>("ExportConfirmButton")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->settings().customScale, 400);
    child<NumericLineEdit>("ExportScaleField")->setText("abc");
    // The dialog was accepted above and is closed, but click() works on a hidden button too, so
    // the choices are taken a second time.
    child<QPushButton>("ExportConfirmButton")->click();
    EXPECT_EQ(dialog->settings().customScale, 10);
}

TEST_F(ExportDialogTest, Mp4TurnsTransparencyOffAndSwitchingFormatsKeepsTheBrowsedFolder)
{
    selectData("ExportFormatBox", ExportGif);
    auto* transparent = child<QCheckBox>("ExportTransparentCheck");
    transparent->setChecked(true);
    selectData("ExportFormatBox", ExportMp4);
    EXPECT_FALSE(transparent->isChecked());
    EXPECT_FALSE(transparent->isEnabled());
    selectData("ExportFormatBox", ExportGif);
    EXPECT_TRUE(transparent->isEnabled());
    // Going back to GIF makes the box usable again but does not restore the tick that MP4 removed.
    EXPECT_FALSE(transparent->isChecked());

    const QString chosenFolder = QDir(folder).filePath("chosen");
    QDir().mkpath(chosenFolder);
    vktest::userMessages().fileAnswers.push_back(chosenFolder + "/My Film.gif");
    QTest::mouseClick(child<QPushButton>("ExportBrowseButton"), Qt::LeftButton);
    EXPECT_EQ(vktest::userMessages().shown.back().title, "Save GIF");
    EXPECT_EQ(destination(), chosenFolder + "/My Film.gif");
    selectData("ExportFormatBox", ExportMp4);
    // A change of format keeps the browsed folder but not the browsed name: "My Film" gives way to
    // the project name with the new ending. For a sequence the path names a folder instead of a
    // file.
    EXPECT_EQ(destination(), chosenFolder + "/Walk.mp4");
    selectData("ExportFormatBox", ExportPngSequence);
    EXPECT_EQ(destination(), chosenFolder + "/Walk_sequence");
    EXPECT_TRUE(child<NumericLineEdit>("ExportNumberField")->isVisible());
}

TEST_F(ExportDialogTest, AcceptedChoicesPersistAndComeBackInTheNextDialog)
{
    selectData("ExportFormatBox", ExportPngSequence);
    selectData("ExportPresetBox", ExportPresetDraft);
    child<QCheckBox>("ExportTransparentCheck")->setChecked(true);
    child<QCheckBox>("ExportAllFramesCheck")->setChecked(false);
    type("ExportFromField", "3");
    EXPECT_EQ(child<NumericLineEdit>("ExportNumberField")->text(), "3"); // follows the range
    type("ExportToField", "7");
    // Typed after the range, because the number field follows it, as the check above shows.
    type("ExportNumberField", "10");
    pressExport();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const ExportSettings& s = dialog->settings();
    EXPECT_EQ(s.format, ExportPngSequence);
    EXPECT_EQ(s.fromFrame, 3);
    EXPECT_EQ(s.toFrame, 7);
    EXPECT_EQ(s.fileNumberStart, 10);
    EXPECT_EQ(s.destination, folder + "/Walk_sequence");

    EXPECT_EQ(store.getSettingValueInt("export/format"), ExportPngSequence);
    EXPECT_EQ(store.getSettingValueInt("export/preset"), ExportPresetDraft);
    EXPECT_TRUE(store.getSettingValueBool("export/transparent"));
    EXPECT_FALSE(store.getSettingValueBool("export/allFrames"));
    EXPECT_EQ(store.getSettingValueInt("export/fromFrame"), 3);
    EXPECT_EQ(store.getSettingValueString("export/lastSequenceDir"), folder + "/Walk_sequence");

    // Built without any setup calls, so the choices checked next can come only from the store.
    ExportDialog next(nullptr, &store);
    EXPECT_EQ(next.findChild<QComboBox*>("ExportFormatBox")->currentData().toInt(),
              ExportPngSequence);
    EXPECT_EQ(next.findChild<QComboBox*>("ExportPresetBox")->currentData().toInt(),
              ExportPresetDraft);
    EXPECT_TRUE(next.findChild<QCheckBox*>("ExportTransparentCheck")->isChecked());
    EXPECT_FALSE(next.findChild<QCheckBox*>("ExportAllFramesCheck")->isChecked());

    // Set up as the export command does, the next dialog shows the remembered range and first
    // number; a shorter timeline keeps the range inside it.
    auto fieldText = [](ExportDialog& d, const char* name) {
        return d.findChild<NumericLineEdit*>(QString::fromLatin1(name))->text();
    };
    struct Case
    {
        int totalFrames;
        const char* from;
        const char* to;
    };
    // The stored range is 3 to 7. Twelve frames leave it alone, five cut the end to 5, and two
    // pull both ends down to 2. The first file number is no timeline position and stays 10
    // throughout.
    for (const Case& c : {Case{12, "3", "7"}, Case{5, "3", "5"}, Case{2, "2", "2"}}) {
        ExportDialogSetup setup;
        setup.sceneWidth = 640;
        setup.sceneHeight = 360;
        setup.totalFrames = c.totalFrames;
        setup.projectName = QStringLiteral("Walk");
        setup.defaultFolder = folder;
        ExportDialog again(nullptr, &store);
        again.applySetup(setup);
        EXPECT_EQ(fieldText(again, "ExportFromField"), c.from) << c.totalFrames;
        EXPECT_EQ(fieldText(again, "ExportToField"), c.to) << c.totalFrames;
        EXPECT_EQ(fieldText(again, "ExportNumberField"), "10") << c.totalFrames;
    }
}

TEST_F(ExportDialogTest, CancelKeepsNothing)
{
    selectData("ExportFormatBox", ExportGif);
    dialog->reject();
    // The box was changed before the dialog was rejected, so a missing key shows that the choice
    // alone writes nothing.
    EXPECT_FALSE(store.hasSettingValue("export/format"));
}

class ExportScalePopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        popup.setSceneSize(1920, 1080);
        popup.show();
        QApplication::setActiveWindow(&popup);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    }
    NumericLineEdit* field() { return popup.findChild<NumericLineEdit*>("ExportScaleField"); }
    QString output() { return popup.findChild<QLabel*>("ExportScaleOutputLabel")->text(); }
    void typeScale(const QString& text)
    {
        field()->setFocus();
        field()->selectAll();
        QTest::keyClicks(field(), text);
        QTest::keyClick(field(), Qt::Key_Return);
    }
    // A real mouse click, which can take the focus from the scale field and so let it commit
    // first. The range test below avoids this helper for that reason.
    void pressOk()
    {
        QTest::mouseClick(popup.findChild<QPushButton*>("ExportScaleOkButton"), Qt::LeftButton);
    }
    ExportScalePopup popup;
};

TEST_F(ExportScalePopupTest, OpensAtFullSizeAndShowsTheEvenOutput)
{
    EXPECT_EQ(popup.scalePercent(), 100);
    EXPECT_EQ(output(), "Scene: 1920 × 1080 px\nOutput: 1920 × 1080 px");
    typeScale("33"); // 633.6 x 356.4, rounded, then made even
    // 634 and 356 are even already, so evening them out changes nothing in this case.
    EXPECT_EQ(output(), "Scene: 1920 × 1080 px\nOutput: 634 × 356 px");
    pressOk();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    EXPECT_EQ(popup.scalePercent(), 33);
}

TEST_F(ExportScalePopupTest, AScaleOutsideTheRangeWarnsAndStaysOpen)
{
    // One number below the minimum of 10 and one text that is no number. Both passes use the same
    // popup, which works because a refused OK leaves it open.
    for (const char* text : {"5", "abc"}) {
        // Set, not typed, and OK clicked without taking the focus: the field's commit would
        // clamp the value first.
        field()->setText(QString::fromLatin1(text));
        popup.findChild<QPushButton*>("ExportScaleOkButton")->click();
        EXPECT_NE(popup.result(), QDialog::Accepted) << text;
        EXPECT_TRUE(popup.isVisible());
        ASSERT_FALSE(vktest::userMessages().shown.empty());
        EXPECT_EQ(vktest::userMessages().shown.back().text,
                  "Please choose a scale between 10% and 400%.");
        EXPECT_EQ(vktest::userMessages().shown.back().title, "Export Scale");
    }
}

} // namespace
