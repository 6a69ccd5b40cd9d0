/*
 * Renames through the system call after checking both names, since that call alone would replace
 * an existing target. The checks and the rename are separate steps, and each refusal leaves
 * through refuseRename with its reason.
 */
#include "platform/path_rename.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace {

QString renameText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

bool refuseRename(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool renamePath(const QString& from, const QString& to, QString* error)
{
    const QFileInfo source(from);
    // exists() follows links, so a link whose target is gone needs the second test to count as
    // present.
    if (!source.exists() && !source.isSymLink())
        return refuseRename(
            error, renameText(QT_TRANSLATE_NOOP("QObject", "%1 no longer exists.")).arg(from));
    const QFileInfo target(to);
    // The system's rename replaces a file, or an empty folder, of the new name without a word.
    if (target.exists() || target.isSymLink())
        return refuseRename(error,
                            renameText(QT_TRANSLATE_NOOP("QObject", "%1 already exists.")).arg(to));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return refuseRename(error, qt_error_string(errno));
    return true;
}
