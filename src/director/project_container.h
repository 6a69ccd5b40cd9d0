#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

// One record of a project container's table of contents.
struct ProjectContainerEntry
{
    QString name;
    std::uint8_t flags = 0; // bit 0: the stored bytes are qCompress output
    std::int64_t offset = 0;
    std::int64_t size = 0;
};

// The largest document or entry the readers inflate or read into memory. The numbers in a file
// are outside input: a table or a compressed stream may announce any size, and a hover preview
// must not exhaust memory on a crafted file.
constexpr std::int64_t kMaxProjectEntryBytes = 256LL * 1024 * 1024;

// Reads the table of a container ("VREL", version 2). False for anything else, or for a table
// that does not fit the device.
bool readProjectContainerToc(QIODevice& device, std::vector<ProjectContainerEntry>& out);
// The entry's bytes, inflated when flagged; empty on failure or when the entry lies outside the
// device or would inflate past kMaxProjectEntryBytes.
QByteArray readProjectContainerEntry(QIODevice& device, const ProjectContainerEntry& entry);
// qUncompress with a ceiling: empty for invalid data or data that would inflate past maxBytes.
QByteArray uncompressBounded(const QByteArray& data, std::int64_t maxBytes);
