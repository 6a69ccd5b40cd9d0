/*
 * Builds translated warnings about unreadable user files and shows them through the installed
 * message receiver. The text for a single file is built apart from showing it, so it can be had
 * without a message.
 */
#include "seams/user_file_notice.h"

#include "seams/user_messages.h"

#include <QCoreApplication>
#include <QDir>

QString userFileNotReadText(const QString& what, const QString& path, const QString& keptAs)
{
    const QString shown = QDir::toNativeSeparators(path);
    // An empty `keptAs` means the file was not set aside, which selects the text without a third
    // place.
    if (keptAs.isEmpty())
        return QCoreApplication::translate(
                   "UserFiles",
                   "%1 could not be read from \"%2\". The file is kept: nothing will be saved "
                   "over it.")
            .arg(what, shown);
    // One arg() call fills all places in a single pass, so a path that itself contains "%3" stays
    // intact; chained calls would replace it.
    return QCoreApplication::translate("UserFiles",
                                       "%1 could not be read from \"%2\". The file was kept as "
                                       "\"%3\".")
        .arg(what, shown, QDir::toNativeSeparators(keptAs));
}

void tellUserFileNotRead(const QString& what, const QString& path, const QString& keptAs)
{
    installedUserMessages().showWarning(nullptr,
                                        QCoreApplication::translate("UserFiles", "File Not Read"),
                                        userFileNotReadText(what, path, keptAs));
}

void tellUserEntriesNotRead(const QString& what, const QString& folder)
{
    // No parent is given, so callers need no window.
    installedUserMessages().showWarning(
        nullptr, QCoreApplication::translate("UserFiles", "File Not Read"),
        QCoreApplication::translate("UserFiles",
                                    "%1 could not be read from \"%2\". They stay in the list "
                                    "for a start that can read them.")
            .arg(what, QDir::toNativeSeparators(folder)));
}
