#pragma once

#include <QString>

#include <cstdint>

// A file's bytes read whole into memory of their own, which a reader hands back to the system
// range by range when it does not need them, and reads again from the file when it does: a large
// file then costs only the ranges in use. A range that was released reads as zeros until it is
// restored. The file stays open while the bytes are held.
class ReleasableFileBytes
{
public:
    ReleasableFileBytes() = default;
    ReleasableFileBytes(const ReleasableFileBytes&) = delete;
    ReleasableFileBytes& operator=(const ReleasableFileBytes&) = delete;
    ~ReleasableFileBytes();

    // Reads the file at path; false when it cannot be opened or read whole (or is empty), and
    // then nothing is held.
    bool load(const QString& path);
    const char* data() const { return m_data; }
    std::uint64_t size() const { return m_size; }
    // Lets the whole pages inside [offset, offset + length) go. Safe on any thread, and for
    // ranges outside the bytes (they are clipped).
    void release(std::uint64_t offset, std::uint64_t length);
    // Reads [offset, offset + length) from the file again (clipped to the bytes); false when the
    // file no longer gives them. Safe on any thread.
    bool restore(std::uint64_t offset, std::uint64_t length);

private:
    void clear();

    int m_descriptor = -1;
    char* m_data = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_mapped = 0;
};
