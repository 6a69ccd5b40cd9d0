#include "platform/partial_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

QString partialPathBeside(const QString& target, const QString& tag, const QString& suffix)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    for (;;) {
        // Joined, not formatted: a "%1" in the user's file name must stay as it is.
        const QString name =
            QLatin1Char('.') + info.completeBaseName() + QLatin1Char('_') + tag + QLatin1Char('-') +
            QString::number(QRandomGenerator::global()->generate(), 16) + QLatin1Char('.') + suffix;
        const QString path = folder.filePath(name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool moveOver(const QString& from, const QString& to, QString* reason)
{
    // rename(2) replaces the target atomically; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (reason)
        *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
