#pragma once

#include <QString>

// A lock on a file that lasts while this object holds it open, and ends with the process however
// it ends (the system drops the lock with the file). Other processes, and other locks in this
// one, see it as held: unlike a lock file that names a process id, it can't go stale or be taken
// for stale.
class HeldFileLock
{
public:
    HeldFileLock() = default;
    ~HeldFileLock();
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

    // Creates the file when missing and locks it without waiting; false when another holder has it
    // or the file can't be opened.
    bool acquire(const QString& path);
    // Unlocks and closes; the file stays.
    void release();
    bool isHeld() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // Whether some holder has the file locked now (false when it does not exist).
    static bool isLockedElsewhere(const QString& path);

private:
    int m_fd = -1;
    QString m_path;
};
