/*
 * Keeps a private copy of a file in an anonymous mapping and lets ranges of it be dropped and
 * refilled. load makes the mapping and opens a second descriptor; release then empties pages in
 * place, and restore reads them back through that descriptor. Neither of the two moves the block,
 * so pointers into it hold until the next load or the destructor.
 */
#include "platform/releasable_file_bytes.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>

ReleasableFileBytes::~ReleasableFileBytes()
{
    clear();
}

void ReleasableFileBytes::clear()
{
    // Unmapped by m_mapped, not m_size: a load that fails halfway has mapped the block but not yet
    // set m_size.
    if (m_data)
        munmap(m_data, m_mapped);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
}

bool ReleasableFileBytes::load(const QString& path)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size <= 0)
        return false;
    // A handle of our own, kept for restoring: QFile's would go with it.
    m_descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_descriptor < 0)
        return false;
    // Anonymous pages of our own rather than a view of the file: the bytes stay as they were read
    // even when another program changes or shortens the file meanwhile.
    void* block = mmap(nullptr, std::size_t(size), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return false;
    m_data = static_cast<char*>(block);
    m_mapped = std::uint64_t(size);
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(m_data + done, std::min<qint64>(size - done, 64 << 20));
        // Zero counts as failure too: the file ended before the size it reported.
        if (got <= 0) {
            clear();
            return false;
        }
        done += got;
    }
    m_size = std::uint64_t(size);
    return true;
}

void ReleasableFileBytes::release(std::uint64_t offset, std::uint64_t length)
{
    if (!m_data || offset >= m_size)
        return;
    // Length is cut to what remains before it is added, so a huge length can't wrap: offset 10,
    // size 100 and the largest length give end 100.
    const std::uint64_t end = std::min(m_size, offset + std::min(length, m_size - offset));
    const auto page = std::uint64_t(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, since a page partly outside the range holds bytes
    // still in use. With 4096-byte pages, offset 5000 and length 10000 drop only 8192 to 12288.
    const std::uint64_t first = (offset + page - 1) / page * page;
    const std::uint64_t last = end / page * page;
    if (last > first)
        madvise(m_data + first, last - first, MADV_DONTNEED);
}

bool ReleasableFileBytes::restore(std::uint64_t offset, std::uint64_t length)
{
    if (!m_data || m_descriptor < 0 || offset >= m_size)
        return offset >= m_size;
    const std::uint64_t end = std::min(m_size, offset + std::min(length, m_size - offset));
    std::uint64_t at = offset;
    while (at < end) {
        // pread carries its own position, so simultaneous calls don't move each other's place in
        // the file.
        const ssize_t got = ::pread(m_descriptor, m_data + at, std::size_t(end - at), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += std::uint64_t(got);
    }
    return true;
}
