#include "app/frame_questions.h"

#include "director/director.h"
#include "widgets/custom_tween_popup.h"
#include "widgets/frame_tween_dialogs.h"
#include "widgets/numeric_line_edit.h"

#include <QLabel>

namespace {

QWidget* dialogParent()
{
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
        CustomTweenPopup popup(&d, dialogParent(), [](double t) {
            return Director::instance().getTweenPreviewImage(t);
        });
        if (popup.exec() != QDialog::Accepted)
            return false;
        amount = popup.position;
        return true;
    };
    director.askInsertTweenedFrames = [](int& count, int& tweenType) {
        InsertTweenedFramesPopup popup(dialogParent());
        if (popup.exec() != QDialog::Accepted)
            return false;
        count = popup.frameCount;
        tweenType = popup.tweenType;
        return true;
    };
}
