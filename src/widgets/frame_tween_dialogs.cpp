/*
 * Builds three modal dialogs that ask for frame numbers and tween settings. Each constructor lays
 * out its fields in a four-column grid and wires the two buttons through one shared helper. The OK
 * slot copies what the widgets hold into the public result members and then accepts; Cancel
 * rejects and leaves those members as they were. The members are therefore worth reading only
 * after an accepted run.
 */
#include "widgets/frame_tween_dialogs.h"

#include "model/interpolation_options.h"
#include "widgets/dialog_fields.h"
#include "widgets/interpolation_combo.h"
#include "widgets/numeric_line_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The common frame of the frame dialogs: no context help, modal, result 0.
void prepareFrameDialog(QDialog* dialog)
{
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setModal(true);
    // 0 equals QDialog::Rejected, so a dialog that was never accepted reads as cancelled.
    dialog->setResult(0);
}

NumericLineEdit* makeFrameField(QWidget* parent)
{
    auto* field = new NumericLineEdit(parent);
    field->setToInt();
    field->setFixedWidth(100);
    return field;
}

QComboBox* makeTweenTypeList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setFixedWidth(130);
    // The OK slots later store the row index as the tween type, so the order of the rows carries
    // meaning.
    InterpolationOptions::populatePoseInterpolationCombo(list);
    return list;
}

// OK and Cancel in columns 2 and 3 of the row; both act on press.
template <typename Dialog>
QPushButton* addFrameDialogButtons(Dialog* dialog, QGridLayout* grid, int row)
{
    // A free function has no tr() of its own, hence the explicit context; translations are looked
    // up under that name.
    auto* ok = new QPushButton(QCoreApplication::translate("FrameDialogs", "OK"), dialog);
    auto* cancel = new QPushButton(QCoreApplication::translate("FrameDialogs", "Cancel"), dialog);
    grid->addWidget(ok, row, 2);
    grid->addWidget(cancel, row, 3);
    // The two slots are declared separately in each dialog class, not in QDialog, which is why
    // this helper is a template. With pressed() the slot runs as the mouse button goes down,
    // before the release.
    QObject::connect(ok, &QPushButton::pressed, dialog, &Dialog::okButtonPressed);
    QObject::connect(cancel, &QPushButton::pressed, dialog, &Dialog::cancelled);
    return ok;
}

} // namespace

FrameRangePopup::FrameRangePopup(QWidget* parent) : QDialog(parent)
{
    prepareFrameDialog(this);
    setWindowTitle(tr("Add Text"));

    fromField = makeFrameField(this);
    toField = makeFrameField(this);
    extraField = new NumericLineEdit(this);
    extraField->setToInt();
    // An explicit hide() keeps the child hidden when the dialog is shown, until a caller shows it.
    // The grid gives hidden widgets no room, so the optional rows leave no gap.
    extraField->hide();
    fromCaption = new QLabel(tr("From Frame:"), this);
    toCaption = new QLabel(tr("To Frame:"), this);
    extraCaption = new QLabel(tr("Extra"), this);
    extraCaption->hide();
    checkBox = new QCheckBox(tr("Extra"), this);
    checkBox->hide();
    note = new QLabel(this);
    note->setWordWrap(true);
    note->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(fromCaption, 0, 0, Qt::AlignRight);
    grid->addWidget(fromField, 0, 1, 1, 3);
    grid->addWidget(toCaption, 1, 0, Qt::AlignRight);
    grid->addWidget(toField, 1, 1, 1, 3);
    grid->addWidget(extraCaption, 2, 0, Qt::AlignRight);
    grid->addWidget(extraField, 2, 1, 1, 3);
    grid->addWidget(checkBox, 3, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(note, 4, 0, 1, 4);
    QPushButton* ok = addFrameDialogButtons(this, grid, 5);
    ok->setDefault(true);
}

void FrameRangePopup::setNote(const QString& text)
{
    note->setText(text);
    note->setVisible(!text.isEmpty());
}

void FrameRangePopup::okButtonPressed()
{
    // The fields are read before accept(), because accept() ends exec() and the caller then reads
    // the members. The extra field is read even while it is hidden.
    fromFrame = fieldTextAsInt(fromField);
    toFrame = fieldTextAsInt(toField);
    extraValue = fieldTextAsInt(extraField);
    accept();
}

void FrameRangePopup::cancelled()
{
    reject();
}

TweenToFramePopup::TweenToFramePopup(QWidget* parent) : QDialog(parent)
{
    prepareFrameDialog(this);
    setWindowTitle(tr("Tween From Frame"));

    fromField = makeFrameField(this);
    tweenTypeList = makeTweenTypeList(this);
    // Row 1 matches the initial value of tweenType in the class.
    tweenTypeList->setCurrentIndex(1);
    checkBox = new QCheckBox(tr("Include Tweened Frames"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("From Frame:"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(fromField, 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Interpolation:"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(tweenTypeList, 1, 1, 1, 3);
    grid->addWidget(checkBox, 2, 0, 1, 4);
    addFrameDialogButtons(this, grid, 3);
}

void TweenToFramePopup::okButtonPressed()
{
    fromFrame = fieldTextAsInt(fromField);
    // currentIndex() is -1 when no row is chosen, so the index goes through clampTweenType before
    // it is stored.
    tweenType = InterpolationOptions::clampTweenType(tweenTypeList->currentIndex());
    includeTweenedFrames = checkBox->isChecked();
    accept();
}

void TweenToFramePopup::cancelled()
{
    reject();
}

InsertTweenedFramesPopup::InsertTweenedFramesPopup(QWidget* parent) : QDialog(parent)
{
    prepareFrameDialog(this);
    setWindowTitle(tr("Insert Tweened Frames"));

    countField = new NumericLineEdit(this);
    countField->setToInt();
    countField->setRange(1, 9999);
    // Starts at the lowest count of the range, so OK without typing asks for one frame.
    countField->setText(QStringLiteral("1"));
    countField->setFixedWidth(100);
    tweenTypeList = makeTweenTypeList(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Frames to Insert:"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(countField, 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Tween Type:"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(tweenTypeList, 1, 1, 1, 3);
    addFrameDialogButtons(this, grid, 2);
}

void InsertTweenedFramesPopup::okButtonPressed()
{
    frameCount = fieldTextAsInt(countField);
    tweenType = InterpolationOptions::clampTweenType(tweenTypeList->currentIndex());
    accept();
}

void InsertTweenedFramesPopup::cancelled()
{
    reject();
}
