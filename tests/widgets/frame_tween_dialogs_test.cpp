/*
 * Drives the frame and tween dialogs without showing them, by setting their fields and calling
 * okButtonPressed() or cancelled() directly. OK copies the fields into the public result members
 * and accepts; Cancel rejects and leaves those members alone. Each dialog object is reused within
 * its test, so later expectations depend on the values set by earlier steps.
 */
#include "widgets/frame_tween_dialogs.h"
#include "widgets/numeric_line_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

TEST(FrameRangePopup, OkReadsTheFieldsAndCancelKeepsTheResults)
{
    FrameRangePopup popup;
    EXPECT_EQ(popup.windowTitle(), "Add Text");
    // isHidden() is asked rather than isVisible(), which would be false for every child while the
    // dialog itself is not shown.
    EXPECT_TRUE(popup.extraField->isHidden());
    EXPECT_TRUE(popup.checkBox->isHidden());
    EXPECT_TRUE(popup.note->isHidden());

    popup.fromField->setRange(0, 100);
    popup.toField->setRange(0, 100);
    popup.fromField->setValue(3);
    popup.toField->setValue(12);
    popup.extraField->setRange(0, 10);
    popup.extraField->show();
    popup.extraField->setValue(1);
    popup.okButtonPressed();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    EXPECT_EQ(popup.fromFrame, 3);
    EXPECT_EQ(popup.toFrame, 12);
    EXPECT_EQ(popup.extraValue, 1);

    // Empty or non-numeric fields read as 0; Cancel leaves the results as they were.
    popup.fromField->setText("");
    popup.toField->setText("abc");
    popup.cancelled();
    EXPECT_EQ(popup.result(), QDialog::Rejected);
    EXPECT_EQ(popup.fromFrame, 3);
    // The fields still hold the texts set before the Cancel, so the same input that left 3 in
    // place now gives 0.
    popup.okButtonPressed();
    EXPECT_EQ(popup.fromFrame, 0);
    EXPECT_EQ(popup.toFrame, 0);
}

TEST(FrameRangePopup, NoteShowsOnlyWithText)
{
    FrameRangePopup popup;
    popup.setNote("Frames after the range move right.");
    EXPECT_FALSE(popup.note->isHidden());
    popup.setNote("");
    EXPECT_TRUE(popup.note->isHidden());
    popup.setNote("Again");
    EXPECT_FALSE(popup.note->isHidden());
    EXPECT_EQ(popup.note->text(), "Again");
}

TEST(TweenDialogs, UnchangedDialogsGiveTheirDefaults)
{
    TweenToFramePopup tween;
    EXPECT_EQ(tween.windowTitle(), "Tween From Frame");
    // Valid indexes run from 0 to 16, so the 16 chosen below is the last entry.
    EXPECT_EQ(tween.tweenTypeList->count(), 17);
    tween.okButtonPressed();
    EXPECT_EQ(tween.tweenType, 1); // Linear
    EXPECT_FALSE(tween.includeTweenedFrames);

    tween.tweenTypeList->setCurrentIndex(16);
    tween.checkBox->setChecked(true);
    tween.fromField->setRange(0, 100);
    tween.fromField->setValue(7);
    tween.okButtonPressed();
    EXPECT_EQ(tween.tweenType, 16);
    EXPECT_TRUE(tween.includeTweenedFrames);
    EXPECT_EQ(tween.fromFrame, 7);

    InsertTweenedFramesPopup insert;
    EXPECT_EQ(insert.windowTitle(), "Insert Tweened Frames");
    EXPECT_EQ(insert.countField->text(), "1");
    insert.okButtonPressed();
    EXPECT_EQ(insert.result(), QDialog::Accepted);
    EXPECT_EQ(insert.frameCount, 1);
    EXPECT_EQ(insert.tweenType, 0); // Hold
}
