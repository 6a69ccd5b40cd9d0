/*
 * Holds a file by a non-blocking flock, which belongs to the opened descriptor rather than the
 * process, so a second open within this program conflicts too.
 */
#include "platform/held_file_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

HeldFileLock::~HeldFileLock()
{
    release();
}

bool HeldFileLock::acquire(const QString& path)
{
    // Any lock already held is given up first, so a failed call leaves the object holding nothing.
    release();
    const QByteArray name = QFile::encodeName(path);
    // Without O_CLOEXEC, a program started from this process could inherit the descriptor and keep
    // the lock alive.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void HeldFileLock::release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool HeldFileLock::isLockedElsewhere(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Opened without O_CREAT, so asking never creates the file.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd); // closing drops the lock this probe may have taken
    return held;
}
