/*
 * Asks for a segment count in a modal dialog and hands the answer back through a reference.
 */
#include "widgets/rubber_limb_dialog.h"

#include "widgets/slider_edit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// `count` is both the starting value and the result. It is written after an accepted dialog only,
// so Cancel or closing the window leaves the caller's number as it was.
bool askRubberLimbPieces(QWidget* parent, double& count)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("Director", "Make Rubber Limb"));
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QCoreApplication::translate("Director", "Number of segments:")));
    auto* pieces = new SliderEdit(&dialog);
    pieces->setToInt();
    pieces->setRange(2.0, 24.0);
    pieces->setIncrement(1.0);
    pieces->setDefaultValue(2.0);
    pieces->setValue(count);
    pieces->setWidth(180);
    row->addWidget(pieces, 1);
    // Adding the row to the dialog's layout also gives the label its parent, so it is deleted with
    // the dialog.
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    count = pieces->getValue();
    return true;
}
