#pragma once

// A scratch folder of the fuzz process's own, made once, for the readers that take a path.
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

inline QString fuzzScratchFolder(const char* target)
{
    static const QString folder = [target] {
        const QString path =
            QDir::tempPath() +
            QStringLiteral("/vk-fuzz-%1-%2").arg(QString::fromLatin1(target)).arg(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

inline void fuzzWriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The input cut at `separator` into at most `count` pieces (the last takes the rest).
inline QList<QByteArray> fuzzPieces(const QByteArray& bytes, char separator, int count)
{
    QList<QByteArray> pieces;
    qsizetype from = 0;
    while (pieces.size() < count - 1) {
        const qsizetype at = bytes.indexOf(separator, from);
        if (at < 0)
            break;
        pieces.append(bytes.mid(from, at - from));
        from = at + 1;
    }
    pieces.append(bytes.mid(from));
    while (pieces.size() < count)
        pieces.append(QByteArray());
    return pieces;
}
