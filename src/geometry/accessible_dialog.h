#pragma once

#include <QString>

class QDialog;

// Gives a dialog an accessible name (its window title when the name is empty) and description
// for screen readers, never overwriting texts the dialog already has. A null dialog is ignored.
void initializeAccessibleDialog(QDialog* dialog, const QString& name, const QString& description);
