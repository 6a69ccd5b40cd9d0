#pragma once

// Resident memory of this process and of the tools it runs, from /proc and getrusage: what the
// media benchmarks report to show that streaming keeps memory flat.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <sys/resource.h>
#include <unistd.h>

namespace benchmemory {

// A /proc/<pid>/status field in MiB ("VmRSS", "VmHWM"); 0 when unknown.
inline double statusMiB(const QString& pid, const char* field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

inline double selfResidentMiB()
{
    return statusMiB(QStringLiteral("self"), "VmRSS");
}

// Resident memory of the running child processes together.
inline double childrenResidentMiB()
{
    double total = 0.0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : children.readAll().simplified().split(' ')) {
            if (!pid.isEmpty())
                total += statusMiB(QString::fromLatin1(pid), "VmRSS");
        }
    }
    return total;
}

// The largest peak of any child that has ended, in MiB.
inline double endedChildPeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

inline int framesFromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace benchmemory
