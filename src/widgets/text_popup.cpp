/*
 * Lays out a modal one-line text dialog on a grid, with the caption and field in row 0 and the
 * buttons below. Both constructors go through build, which creates the field and the grid that the
 * other methods rely on. OK and Cancel settle text before they close the dialog, so it is already
 * set when accept or reject emits its signals.
 */
#include "widgets/text_popup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TextPopup::TextPopup(QWidget* parent) : QDialog(parent)
{
    build(tr("Add Text"), tr("Text: "), 2);
}

TextPopup::TextPopup(const QString& title, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    // Here the buttons sit in row 3, in the other constructor in row 2; both leave row 1 to the
    // check box.
    build(title, caption, 3);
}

void TextPopup::build(const QString& title, const QString& caption, int buttonRow)
{
    setWindowTitle(title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setResult(0);

    lineEdit = new QLineEdit(this);
    lineEdit->setFixedWidth(200);
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(caption, this), 0, 0);
    grid->addWidget(lineEdit, 0, 1, 1, 3);
    grid->addWidget(ok, buttonRow, 2);
    grid->addWidget(cancel, buttonRow, 3);

    connect(ok, &QPushButton::pressed, this, &TextPopup::okButtonPressed);
    connect(cancel, &QPushButton::pressed, this, &TextPopup::cancelled);
}

void TextPopup::setCheckbox(const QString& label, bool checked)
{
    // A repeated call changes the existing box, so row 1 never holds two.
    if (checkBox) {
        checkBox->setText(label);
        checkBox->setChecked(checked);
        return;
    }
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        return;
    checkBox = new QCheckBox(label, this);
    checkBox->setChecked(checked);
    grid->addWidget(checkBox, 1, 0, 1, 4);
}

bool TextPopup::checkboxChecked() const
{
    return checkBox && checkBox->isChecked();
}

void TextPopup::setTextOnly()
{
    // The field is the validator's parent and deletes it.
    lineEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[a-zA-Z0-9_ ]+$")), lineEdit));
}

void TextPopup::setInitialText(const QString& initial)
{
    lineEdit->setText(initial);
    lineEdit->selectAll();
}

void TextPopup::okButtonPressed()
{
    text = lineEdit->text();
    accept();
}

void TextPopup::cancelled()
{
    text.clear();
    reject();
}
