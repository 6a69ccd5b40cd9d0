/*
 * Blocks in `run.run` until the tool ends, while two signal connections carry progress values into
 * the dialog and its cancel back to the run.
 */
#include "widgets/lip_sync_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

bool runLipSyncToolWithProgress(QWidget* parent, LipSyncToolRun& run,
                                const LipSyncToolRun::Options& options, QString* error)
{
    QProgressDialog dialog(QCoreApplication::translate("LipSyncPopup", "Analyzing audio…"),
                           QCoreApplication::translate("LipSyncPopup", "Cancel"), 0, 100, parent);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    // Reaching 100 must neither close nor reset the dialog; it stays up until the run has
    // returned.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);
    const auto progress = QObject::connect(&run, &LipSyncToolRun::progressChanged, &dialog,
                                           &QProgressDialog::setValue);
    const auto cancel =
        QObject::connect(&dialog, &QProgressDialog::canceled, &run, &LipSyncToolRun::cancel);
    dialog.show();
    const bool ok = run.run(options, error);
    // Both links are cut before the dialog is hidden, so taking it down can't cancel the run.
    QObject::disconnect(progress);
    QObject::disconnect(cancel);
    dialog.hide();
    return ok;
}
