/*
 * A null field also reads as 0, so callers cannot tell it from a typed 0.
 */
#include "widgets/dialog_fields.h"

#include <QLineEdit>

int fieldTextAsInt(const QLineEdit* field)
{
    if (!field)
        return 0;
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    return ok ? value : 0;
}
