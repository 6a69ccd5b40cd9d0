/*
 * Asks for a frame number and a target for an imported scene. The choices are copied from the
 * input widgets to the public result fields only when OK is pressed, so after a cancel those
 * fields keep their former values.
 */
#include "widgets/import_scene_popup.h"

#include "widgets/dialog_fields.h"
#include "widgets/numeric_line_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

ImportScenePopup::ImportScenePopup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Import Scene"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setResult(0);

    frameField = new NumericLineEdit(this);
    frameField->setToInt();
    frameField->setFixedWidth(100);
    frameCaption = new QLabel(tr("Import at Frame:"), this);
    targetCaption = new QLabel(tr("Import to:"), this);
    targetList = new QComboBox(this);
    // The order is significant: the selected index is stored directly as targetLayers, so a new
    // entry belongs at the end.
    targetList->addItems({tr("Original Layers"), tr("Layer %1").arg(1), tr("Layer %1").arg(2),
                          tr("Layer %1").arg(3)});
    targetList->setCurrentIndex(0);

    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(frameCaption, 0, 0, Qt::AlignRight);
    grid->addWidget(frameField, 0, 1, 1, 3);
    grid->addWidget(targetCaption, 1, 0, Qt::AlignRight);
    grid->addWidget(targetList, 1, 1, 1, 3);
    grid->addWidget(ok, 4, 2);
    grid->addWidget(cancel, 4, 3);

    // The pressed signal acts as soon as the button goes down, without waiting for the release.
    connect(ok, &QPushButton::pressed, this, &ImportScenePopup::okButtonPressed);
    connect(cancel, &QPushButton::pressed, this, &ImportScenePopup::cancelled);
}

void ImportScenePopup::okButtonPressed()
{
    // Both results are stored before accept, which ends the dialog and lets its owner read them.
    importFrame = fieldTextAsInt(frameField);
    targetLayers = targetList->currentIndex();
    accept();
}

void ImportScenePopup::cancelled()
{
    reject();
}
