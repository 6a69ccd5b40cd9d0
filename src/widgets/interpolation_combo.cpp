/*
 * Fills combo boxes with translated preset labels taken from the model's list, replacing what they
 * held.
 */
#include "widgets/interpolation_combo.h"

#include "model/interpolation_options.h"

#include <QComboBox>
#include <QCoreApplication>

namespace InterpolationOptions {

namespace {

QString translated(const QString& label)
{
    // The UTF-8 temporary lives until the call returns, so the pointer stays valid for the lookup.
    return QCoreApplication::translate("QObject", label.toUtf8().constData());
}

} // namespace

void populatePoseInterpolationCombo(QComboBox* combo)
{
    if (!combo)
        return;
    combo->clear();
    for (const QString& label : poseInterpolationLabels())
        combo->addItem(translated(label));
}

void populateMotionPathInterpolationCombo(QComboBox* combo)
{
    if (!combo)
        return;
    combo->clear();
    const QStringList labels = poseInterpolationLabels();
    for (int id = 0; id < labels.size(); ++id) {
        // Skipped presets make item index and id differ, so selections must be read from the item
        // data.
        if (isMotionPathInterpolationPreset(id))
            combo->addItem(translated(labels[id]), id);
    }
    combo->addItem(QCoreApplication::translate("QObject", "Custom"), -1);
}

} // namespace InterpolationOptions
