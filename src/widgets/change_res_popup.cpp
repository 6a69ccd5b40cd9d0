/*
 * Builds a modal dialog with two digit-only fields and accepts it only with a checked size.
 * setSize fills the fields and the result members together; OK reads the fields back and
 * overwrites the members just before accept(), so a refused entry or Cancel leaves them unchanged.
 */
#include "widgets/change_res_popup.h"

#include "seams/user_messages.h"
#include "widgets/dialog_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Four digits at most keep the value at 9999 or below, well within an int. The field owns its
// validator, so both are deleted together.
QLineEdit* makeSizeField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(4);
    field->setMaximumWidth(50);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+")), field));
    return field;
}

} // namespace

ChangeResPopup::ChangeResPopup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Scene Resolution"));
    setModal(true);
    setResult(0);

    widthField = makeSizeField(this);
    heightField = makeSizeField(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Width: "), this), 0, 0);
    grid->addWidget(widthField, 0, 1);
    grid->addWidget(new QLabel(tr("Height: "), this), 0, 2);
    grid->addWidget(heightField, 0, 3);

    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0, 1, 4);

    connect(ok, &QPushButton::pressed, this, &ChangeResPopup::okButtonPressed);
    connect(cancel, &QPushButton::pressed, this, &ChangeResPopup::cancelButtonPressed);
}

void ChangeResPopup::setSize(int width, int height)
{
    newWidth = width;
    newHeight = height;
    widthField->setText(QString::number(width));
    heightField->setText(QString::number(height));
}

// Empty fields are tested first because fieldTextAsInt would turn them into 0 and bring up the
// message about the minimum instead. Both sides must pass: 1920 by 99 keeps the dialog open, 1920
// by 100 closes it.
void ChangeResPopup::okButtonPressed()
{
    if (widthField->text().isEmpty() || heightField->text().isEmpty()) {
        installedUserMessages().showMessage(tr("Please enter a valid size."));
        return;
    }
    const int width = fieldTextAsInt(widthField);
    const int height = fieldTextAsInt(heightField);
    if (width < 100 || height < 100) {
        installedUserMessages().showMessage(tr("Please choose dimensions larger than 100."));
        return;
    }
    newWidth = width;
    newHeight = height;
    accept();
}

void ChangeResPopup::cancelButtonPressed()
{
    reject();
}
