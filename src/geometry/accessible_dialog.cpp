#include "geometry/accessible_dialog.h"

#include <QDialog>

void initializeAccessibleDialog(QDialog* dialog, const QString& name, const QString& description)
{
    if (!dialog)
        return;
    const QString n = (name.isEmpty() ? dialog->windowTitle() : name).trimmed();
    const QString d = description.trimmed();
    if (dialog->accessibleName().isEmpty() && !n.isEmpty())
        dialog->setAccessibleName(n);
    if (dialog->accessibleDescription().isEmpty() && !d.isEmpty() && d != dialog->accessibleName())
        dialog->setAccessibleDescription(d);
}
