#include "platform/regular_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool readRegularFileBounded(const QString& path, std::int64_t maxBytes, QByteArray* out)
{
    out->clear();
    if (path.isEmpty() || maxBytes < 0)
        return false;
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info
    {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
              info.st_size <= maxBytes;
    if (ok) {
        // Read at most one byte past the size: a file that grew meanwhile beyond the cap fails.
        const std::int64_t limit = std::min<std::int64_t>(maxBytes, info.st_size) + 1;
        QByteArray bytes;
        bytes.resize(static_cast<qsizetype>(limit));
        std::int64_t filled = 0;
        while (filled < limit) {
            const ssize_t got =
                ::read(fd, bytes.data() + filled, static_cast<size_t>(limit - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            filled += got;
        }
        if (ok && filled <= maxBytes) {
            bytes.truncate(static_cast<qsizetype>(filled));
            *out = std::move(bytes);
        } else {
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}
