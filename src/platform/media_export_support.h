#pragma once

// Helpers shared by the MediaExport source files (not part of its interface).

#include <QCoreApplication>
#include <QFile>
#include <QString>

namespace MediaExport::detail {

inline QString exportText(const char* text)
{
    return QCoreApplication::translate("MediaExport", text);
}

// A message with what the tool said after it, when it said anything.
inline QString withToolWords(const QString& message, const QString& words)
{
    const QString said = words.trimmed();
    return said.isEmpty() ? message : message + QStringLiteral("\n\n") + said;
}

// Reports a failure: the message into error (when given), the partial file (when named) removed.
inline bool fail(QString* error, const QString& message, const QString& partial = QString())
{
    if (!partial.isEmpty())
        QFile::remove(partial);
    if (error)
        *error = message;
    return false;
}

} // namespace MediaExport::detail
