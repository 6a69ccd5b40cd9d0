/*
 * Fills the Director's question hooks with functions that each build a popup on the stack, run it
 * modally and copy its answers out. They share one contract: true means accepted and the
 * references hold the answers, false means the user backed out and the references are untouched.
 * The caller can therefore pass its current values and simply stop on false.
 */
#include "app/frame_questions.h"

#include "director/core/director.h"
#include "director/timeline/frame_range_question.h"
#include "panels/custom_tween_popup.h"
#include "widgets/frame_tween_dialogs.h"
#include "widgets/numeric_line_edit.h"

#include <QCheckBox>
#include <QLabel>

namespace {

QWidget* dialogParent()
{
    // Looked up for each question, so the popup gets the window of that moment. Without a window,
    // or with one that is no widget, the cast gives null and the popup opens without a parent.
    return dynamic_cast<QWidget*>(Director::instance().mainWindow);
}

} // namespace

void installFrameQuestions(Director& director)
{
    // Captures nothing: the Director outlives the window.
    director.askBlankFrameCount = [](int& quantity) {
        FrameRangePopup popup(dialogParent());
        popup.fromField->setRange(1, 500);
        popup.fromField->setValue(1);
        // The range popup serves here for a single number: its second field is hidden, the first
        // is relabelled, and the answer comes back in fromFrame.
        popup.toField->hide();
        popup.toCaption->hide();
        popup.fromCaption->setText(QObject::tr("Quantity:"));
        popup.setWindowTitle(QObject::tr("Add Blank Frames"));
        if (popup.exec() != QDialog::Accepted)
            return false;
        quantity = popup.fromFrame;
        return true;
    };
    director.askCustomTweenAmount = [](double& amount) {
        Director& d = Director::instance();
        CustomTweenPopup popup(&d, dialogParent());
        if (popup.exec() != QDialog::Accepted)
            return false;
        // The value the caller passed in is not shown to the user; it is only replaced on
        // acceptance.
        amount = popup.position;
        return true;
    };
    // The question carries data both ways: its texts, limits and starting values set up the popup,
    // and the answers overwrite from, to, extra and checked.
    director.askFrameRange = [](Director::FrameRangeQuestion& question) {
        FrameRangePopup popup(dialogParent());
        popup.setWindowTitle(question.title);
        popup.setNote(question.note);
        popup.fromCaption->setText(question.fromCaption);
        popup.toCaption->setText(question.toCaption);
        popup.fromField->setRange(question.minimum, question.maximum);
        popup.toField->setRange(question.minimum, question.maximum);
        popup.fromField->setText(QString::number(question.from));
        popup.toField->setText(QString::number(question.to));
        popup.extraCaption->setVisible(question.showExtra);
        popup.extraField->setVisible(question.showExtra);
        if (question.showExtra) {
            popup.extraCaption->setText(question.extraCaption);
            popup.extraField->setRange(question.extraMinimum, question.extraMaximum);
            popup.extraField->setText(QString::number(question.extra));
        }
        popup.checkBox->setVisible(question.showCheck);
        popup.checkBox->setText(question.checkText);
        // Set even when the box is hidden, so that reading it back below returns the caller's own
        // value.
        popup.checkBox->setChecked(question.checked);
        if (popup.exec() != QDialog::Accepted)
            return false;
        question.from = popup.fromFrame;
        question.to = popup.toFrame;
        question.extra = popup.extraValue;
        question.checked = popup.checkBox->isChecked();
        return true;
    };
    director.askTweenToFrame = [](int maxFrom, int& fromFrame, int& tweenType,
                                  bool& includeTweenedFrames) {
        TweenToFramePopup popup(dialogParent());
        // With maxFrom 12 the range is 1 to 12, starting at 1.
        popup.fromField->setRange(1, maxFrom);
        popup.fromField->setText(QStringLiteral("1"));
        if (popup.exec() != QDialog::Accepted)
            return false;
        fromFrame = popup.fromFrame;
        tweenType = popup.tweenType;
        includeTweenedFrames = popup.includeTweenedFrames;
        return true;
    };
    // Nothing is preset from count or tweenType, so the popup opens with its own starting values.
    director.askInsertTweenedFrames = [](int& count, int& tweenType) {
        InsertTweenedFramesPopup popup(dialogParent());
        if (popup.exec() != QDialog::Accepted)
            return false;
        count = popup.frameCount;
        tweenType = popup.tweenType;
        return true;
    };
}
