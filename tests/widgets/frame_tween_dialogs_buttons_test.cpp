// The frame and tween dialogs as a person answers them: typing into the fields and pressing OK
// or Cancel, which act as soon as they are pressed.
#include "widgets/frame_tween_dialogs.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Searches all descendants of the dialog and compares the whole label, so a label holding a
// mnemonic ampersand would not match. Gives null when no button has that text.
QPushButton* dialogButton(QDialog& dialog, const char* text)
{
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == QLatin1String(text))
            return b;
    return nullptr;
}

// Ctrl+A selects the old text so that the first typed character replaces it; without it the digits
// would be added to what the field already shows. No Return is sent, so the text is still being
// edited when a button is pressed.
void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Returns void because ASSERT_TRUE needs that. A failed wait leaves only this helper, and the
// calling test goes on.
void showDialog(QDialog& dialog)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

TEST(FrameDialogButtons, TheRangeDialogTakesTheTypedFramesOnOkPressAndKeepsThemOnCancel)
{
    FrameRangePopup popup;
    popup.fromField->setRange(0, 100);
    popup.toField->setRange(0, 100);
    popup.extraField->setRange(0, 50);
    // The extra field starts hidden, so it is shown before anything is typed into it.
    popup.extraField->show();
    showDialog(popup);
    typeInto(popup.fromField, QStringLiteral("4"));
    typeInto(popup.toField, QStringLiteral("19"));
    typeInto(popup.extraField, QStringLiteral("7"));
    QPushButton* ok = dialogButton(popup, "OK");
    ASSERT_NE(ok, nullptr);
    QTest::mousePress(ok, Qt::LeftButton);
    // The press alone answers it.
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.fromFrame, 4);
    EXPECT_EQ(popup.toFrame, 19);
    EXPECT_EQ(popup.extraValue, 7);
    // Completes the press so that no button counts as held in the steps that follow; the dialog
    // has already closed by now.
    QTest::mouseRelease(ok, Qt::LeftButton);

    // Shown again with other frames typed, Cancel keeps the frames of the last OK.
    showDialog(popup);
    typeInto(popup.fromField, QStringLiteral("30"));
    typeInto(popup.toField, QStringLiteral("40"));
    QPushButton* cancel = dialogButton(popup, "Cancel");
    ASSERT_NE(cancel, nullptr);
    QTest::mousePress(cancel, Qt::LeftButton);
    EXPECT_EQ(popup.result(), QDialog::Rejected);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.fromFrame, 4);
    EXPECT_EQ(popup.toFrame, 19);
    QTest::mouseRelease(cancel, Qt::LeftButton);

    // Return in a field only ends its editing; a Return after it is the OK button, the default.
    showDialog(popup);
    typeInto(popup.fromField, QStringLiteral("8"));
    QTest::keyClick(popup.fromField, Qt::Key_Return);
    EXPECT_TRUE(popup.isVisible());
    QTest::keyClick(&popup, Qt::Key_Return);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    EXPECT_EQ(popup.fromFrame, 8);
    // 40 was typed before the Cancel above. Cancel kept toFrame at 19 but left the field's text
    // alone, so this OK reads 40.
    EXPECT_EQ(popup.toFrame, 40);
}

TEST(FrameDialogButtons, TheTweenDialogsTakeTheFrameTypeAndBoxOnOkPressAndNothingOnCancel)
{
    TweenToFramePopup tween;
    tween.fromField->setRange(0, 100);
    showDialog(tween);
    typeInto(tween.fromField, QStringLiteral("12"));
    tween.tweenTypeList->setFocus();
    // Two entries below Linear, which the dialog starts on.
    QTest::keyClick(tween.tweenTypeList, Qt::Key_Down);
    QTest::keyClick(tween.tweenTypeList, Qt::Key_Down);
    // Starting at index 1, two Down keys give 1 + 2 = 3.
    ASSERT_EQ(tween.tweenTypeList->currentIndex(), 3);
    // Clicks 6 pixels from the left edge at mid height, where the box itself is drawn. The default
    // centre of a wide check box can fall to the right of its label, where a click does not toggle
    // it.
    QTest::mouseClick(tween.checkBox, Qt::LeftButton, {}, QPoint(6, tween.checkBox->height() / 2));
    ASSERT_TRUE(tween.checkBox->isChecked());
    QTest::mousePress(dialogButton(tween, "OK"), Qt::LeftButton);
    EXPECT_EQ(tween.result(), QDialog::Accepted);
    EXPECT_EQ(tween.fromFrame, 12);
    EXPECT_EQ(tween.tweenType, 3);
    EXPECT_TRUE(tween.includeTweenedFrames);
    QTest::mouseRelease(dialogButton(tween, "OK"), Qt::LeftButton);

    TweenToFramePopup cancelled;
    cancelled.fromField->setRange(0, 100);
    showDialog(cancelled);
    typeInto(cancelled.fromField, QStringLiteral("12"));
    QTest::mouseClick(cancelled.checkBox, Qt::LeftButton, {},
                      QPoint(6, cancelled.checkBox->height() / 2));
    QTest::mousePress(dialogButton(cancelled, "Cancel"), Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    // These are the values the members start with: the typed 12 and the clicked box never reach
    // them, because only OK copies the fields.
    EXPECT_EQ(cancelled.fromFrame, 0);
    EXPECT_EQ(cancelled.tweenType, 1);
    EXPECT_FALSE(cancelled.includeTweenedFrames);
    QTest::mouseRelease(dialogButton(cancelled, "Cancel"), Qt::LeftButton);

    InsertTweenedFramesPopup insert;
    showDialog(insert);
    typeInto(insert.countField, QStringLiteral("25"));
    insert.tweenTypeList->setFocus();
    QTest::keyClick(insert.tweenTypeList, Qt::Key_Down);
    // This list starts on index 0, unlike the other dialog's, so a single Down key gives 1.
    ASSERT_EQ(insert.tweenTypeList->currentIndex(), 1);
    QTest::mousePress(dialogButton(insert, "OK"), Qt::LeftButton);
    EXPECT_EQ(insert.result(), QDialog::Accepted);
    EXPECT_EQ(insert.frameCount, 25);
    EXPECT_EQ(insert.tweenType, 1);
    QTest::mouseRelease(dialogButton(insert, "OK"), Qt::LeftButton);

    InsertTweenedFramesPopup insertCancelled;
    showDialog(insertCancelled);
    typeInto(insertCancelled.countField, QStringLiteral("25"));
    QTest::mousePress(dialogButton(insertCancelled, "Cancel"), Qt::LeftButton);
    EXPECT_EQ(insertCancelled.result(), QDialog::Rejected);
    // The count field itself starts at 1, so 0 shows that the member is filled by OK and not from
    // the field's starting text.
    EXPECT_EQ(insertCancelled.frameCount, 0);
    QTest::mouseRelease(dialogButton(insertCancelled, "Cancel"), Qt::LeftButton);
}

} // namespace
