/*
 * Drives several dialogs without running them modally: each test fills child fields or moves a
 * spin box, calls the OK or cancel method where there is one, and reads back the result and the
 * public values. Most text goes in through setText, which in QLineEdit skips the validator, so bad
 * input can reach the OK handler. The tests of what a field refuses type real keys instead. The
 * size test also reads a message recorder that outlives each popup.
 */
#include "widgets/change_res_popup.h"
#include "widgets/import_scene_popup.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/text_popup.h"
#include "widgets/video_import_range_dialog.h"

#include "common/test_support.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QValidator>

TEST(TextPopup, OkKeepsTheTextAndCancelEmptiesIt)
{
    TextPopup popup;
    EXPECT_EQ(popup.windowTitle(), "Add Text");
    EXPECT_FALSE(popup.checkboxChecked());
    popup.setInitialText("Walk cycle");
    // The initial text comes up selected, so the first key typed replaces it.
    EXPECT_EQ(popup.lineEdit->selectedText(), "Walk cycle");
    popup.okButtonPressed();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    EXPECT_EQ(popup.text, "Walk cycle");

    TextPopup named("Rename", "Name: ");
    EXPECT_EQ(named.windowTitle(), "Rename");
    named.lineEdit->setText("Something");
    // Cancelling clears the result text even though the field was filled, so a caller that skips
    // result() reads an empty string.
    named.cancelled();
    EXPECT_EQ(named.result(), QDialog::Rejected);
    EXPECT_TRUE(named.text.isEmpty());
}

TEST(TextPopup, OneCheckBoxWhateverHowOftenItIsSet)
{
    TextPopup popup;
    popup.setCheckbox("Keep", true);
    popup.setCheckbox("Replace", false);
    // Counts the check boxes among all descendants, so one left behind by the first setCheckbox
    // would be found even if the checkBox pointer had moved on to a newer one.
    EXPECT_EQ(popup.findChildren<QCheckBox*>().size(), 1);
    EXPECT_EQ(popup.checkBox->text(), "Replace");
    EXPECT_FALSE(popup.checkboxChecked());
    popup.checkBox->setChecked(true);
    EXPECT_TRUE(popup.checkboxChecked());
}

TEST(TextPopup, TextOnlyRefusesOtherCharacters)
{
    TextPopup popup;
    popup.setTextOnly();
    const QValidator* validator = popup.lineEdit->validator();
    ASSERT_NE(validator, nullptr);
    const struct
    {
        QString text;
        bool accepted;
    } cases[] = {{"abc_D e9", true},
                 {"ab-c", false},
                 {QString::fromUtf8("caf\xc3\xa9"), false},
                 {"../x", false},
                 {"a/b", false}};
    for (const auto& c : cases) {
        // validate takes both arguments by non-const reference and may change them, so each case
        // works on a copy of its text.
        QString text = c.text;
        int position = 0;
        // Only Acceptable counts as accepted; Intermediate is a refusal here, just like Invalid.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.accepted)
            << c.text.toStdString();
    }
    popup.show();
    // Keys pass the validator one at a time: the hyphen and the slash are dropped while the typing
    // goes on, which leaves abc_d e9.
    QTest::keyClicks(popup.lineEdit, "ab-c_d e/9");
    EXPECT_EQ(popup.lineEdit->text(), "abc_d e9");
}

TEST(ImportScenePopup, ReadsTheFrameAndTheTargetLayers)
{
    ImportScenePopup popup;
    EXPECT_EQ(popup.targetList->count(), 4);
    EXPECT_EQ(popup.targetList->currentIndex(), 0);
    popup.frameField->setRange(0, 500);
    popup.frameField->setText("42");
    popup.targetList->setCurrentIndex(2);
    popup.okButtonPressed();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    EXPECT_EQ(popup.importFrame, 42);
    EXPECT_EQ(popup.targetLayers, 2);

    ImportScenePopup junk;
    // Text that is no number is read as frame 0.
    junk.frameField->setText("x");
    junk.okButtonPressed();
    EXPECT_EQ(junk.importFrame, 0);
}

TEST(ChangeResPopup, RefusesSmallOrMissingSizes)
{
    RecordingUserMessages& messages = vktest::userMessages();
    const struct
    {
        // Sizes are held as text so that an empty field can be a case of its own.
        const char* width;
        const char* height;
        bool accepted;
        const char* message;
    } cases[] = {
        {"100", "100", true, nullptr},
        {"99", "100", false, "Please choose dimensions larger than 100."},
        {"1920", "", false, "Please enter a valid size."},
        {"", "1080", false, "Please enter a valid size."},
        {"9999", "1080", true, nullptr},
    };
    for (const auto& c : cases) {
        ChangeResPopup popup;
        popup.setSize(640, 480);
        EXPECT_EQ(popup.widthField->text(), "640");
        // The recorder may already hold messages from earlier cases, so only the growth from here
        // on is checked: none when accepted, exactly one when refused.
        const int before = static_cast<int>(messages.texts().size());
        popup.widthField->setText(c.width);
        popup.heightField->setText(c.height);
        popup.okButtonPressed();
        EXPECT_EQ(popup.result() == QDialog::Accepted, c.accepted) << c.width << "x" << c.height;
        if (c.accepted) {
            EXPECT_EQ(popup.newWidth, QString(c.width).toInt());
            EXPECT_EQ(popup.newHeight, QString(c.height).toInt());
            EXPECT_EQ(static_cast<int>(messages.texts().size()), before);
        } else {
            ASSERT_EQ(static_cast<int>(messages.texts().size()), before + 1);
            EXPECT_EQ(messages.texts().back(), c.message);
            EXPECT_EQ(popup.newWidth, 640); // untouched until a valid size
        }
    }
}

TEST(ChangeResPopup, FieldsTakeFourDigitsAtMost)
{
    ChangeResPopup popup;
    popup.show();
    popup.widthField->clear();
    // The letter is refused and the 5 would be a fifth digit, so 1, 2, 3 and 4 remain.
    QTest::keyClicks(popup.widthField, "12a345");
    EXPECT_EQ(popup.widthField->text(), "1234");
}

TEST(VideoImportRangeDialog, KnownLengthKeepsTheRangeInsideTheClip)
{
    VideoImportRangeDialog dialog(12.5, 10);
    EXPECT_DOUBLE_EQ(dialog.startSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(dialog.endSeconds(), 10.0);
    EXPECT_EQ(dialog.lengthLabel()->text(), "10.00 s (max 10 s)");
    EXPECT_EQ(dialog.infoLabel()->text(),
              "This clip is 12.5 seconds long. Import at most 10 seconds.");
    EXPECT_EQ(dialog.width(), 420);

    // The moves build on each other. A start of 5 leaves the end at 10; a start of 11 passes it,
    // so the end goes to 11.1, 0.1 after the start; 12.4 takes it to the clip's end at 12.5.
    const struct
    {
        double start;
        double end;
    } moves[] = {{5, 10}, {11, 11.1}, {12.4, 12.5}};
    for (const auto& m : moves) {
        dialog.startBox()->setValue(m.start);
        EXPECT_NEAR(dialog.startSeconds(), m.start, 1e-9);
        EXPECT_NEAR(dialog.endSeconds(), m.end, 1e-9) << m.start;
    }
    // The start stops 0.1 short of the clip's 12.5 seconds, which leaves room for the shortest
    // range.
    EXPECT_DOUBLE_EQ(dialog.startBox()->maximum(), 12.4);
}

TEST(VideoImportRangeDialog, UnknownLengthAndEndMovesTheStart)
{
    VideoImportRangeDialog dialog(0, 10);
    EXPECT_EQ(dialog.infoLabel()->text(),
              "Could not determine clip length. Choose a start and end (at most 10 seconds).");
    EXPECT_DOUBLE_EQ(dialog.endBox()->maximum(), 3600.0);
    EXPECT_DOUBLE_EQ(dialog.endSeconds(), 10.0);
    // An end of 30 with the start at 0 would span 30 seconds, so the start follows to 20 to hold
    // the limit of 10.
    dialog.endBox()->setValue(30);
    EXPECT_DOUBLE_EQ(dialog.startSeconds(), 20.0);
    EXPECT_EQ(dialog.lengthLabel()->text(), "10.00 s (max 10 s)");

    // An end not after the start pulls the start to 0.1 before it, never below 0.
    dialog.startBox()->setValue(5);
    dialog.endBox()->setValue(5);
    EXPECT_NEAR(dialog.startSeconds(), 4.9, 1e-9);
    dialog.startBox()->setValue(0);
    dialog.endBox()->setValue(0.1);
    EXPECT_NEAR(dialog.startSeconds(), 0.0, 1e-9);

    // Even with a limit of 0 seconds the range keeps its shortest length of 0.1.
    VideoImportRangeDialog tiny(0, 0);
    EXPECT_NEAR(tiny.endSeconds(), 0.1, 1e-9);
}

// The boxes correct each other when a typed value is complete, not at every digit: typing 12 into
// the end box passes through 1, which is before the start.
TEST(VideoImportRangeDialog, TypingAnEndDigitByDigitLeavesTheStartAlone)
{
    VideoImportRangeDialog dialog(0, 10);
    dialog.show();
    dialog.startBox()->setValue(5);
    QDoubleSpinBox* end = dialog.endBox();
    end->setFocus();
    end->selectAll();
    // Corrected at each digit, the 1 would pull the start from 5 to 0.9, and the 12 would then
    // move it to 2 to hold ten seconds; the typed 5 would be lost.
    QTest::keyClicks(end, QStringLiteral("12"));
    QTest::keyClick(end, Qt::Key_Return);
    EXPECT_NEAR(dialog.endSeconds(), 12.0, 1e-9);
    EXPECT_NEAR(dialog.startSeconds(), 5.0, 1e-9);
}
