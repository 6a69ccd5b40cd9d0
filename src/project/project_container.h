#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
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

// What a compressed entry may inflate to is bounded by what the file holds: the numbers in a file
// are outside input, and a small crafted file must not make a reader (a hover preview, an open)
// exhaust memory. Deflate packs uniform input about a thousand to one; a scene document, even one
// of many copied keys, stays far below kMaxProjectInflateRatio. Whatever its ratio, an entry may
// always inflate to kMaxProjectEntryBytes, and never past what the four-byte size of a compressed
// entry can announce.
constexpr std::int64_t kMaxProjectEntryBytes = 256LL * 1024 * 1024;
constexpr std::int64_t kMaxProjectInflateRatio = 256;
constexpr std::int64_t kMaxProjectInflatedBytes = 0xFFFFFFFFLL;
// The most that compressed bytes of the given stored size may inflate to.
std::int64_t maxInflatedProjectBytes(std::int64_t storedBytes);

// Reads the table of a container ("VREL", version 2). False for anything else, or for a table
// that does not fit the device.
bool readProjectContainerToc(QIODevice& device, std::vector<ProjectContainerEntry>& out);
// The entry's bytes, inflated when flagged; empty on failure or when the entry lies outside the
// device or would inflate past maxInflatedProjectBytes of its stored size.
QByteArray readProjectContainerEntry(QIODevice& device, const ProjectContainerEntry& entry);
// qUncompress with a ceiling: empty for invalid data or data that would inflate past maxBytes.
QByteArray uncompressBounded(const QByteArray& data, std::int64_t maxBytes);

// One entry to be written: its name, flags (bit 0: the bytes are qCompress output) and bytes.
struct ProjectContainerPart
{
    QString name;
    std::uint8_t flags = 0;
    QByteArray bytes;
};

// The whole file: the 16-byte header, the entries back to back from offset 16, the table last.
QByteArray writeProjectContainer(const std::vector<ProjectContainerPart>& parts);

// The scene document of an open file: the "scene" entry of a container (and, when assets is
// given, every other entry under the last component of its name), or for a file that is no
// container the file itself, plain UTF-8 or qCompress output. A file that starts like a container
// but whose table does not read is neither, and gives nothing. Empty on failure. Entries are read
// in table order while all of them together, stored or inflated, stay within what the file may
// inflate to plus its own size; an entry past that comes out empty.
QByteArray decodeProjectSceneBytes(QIODevice& device, std::map<QString, QByteArray>* assets);

// The part of an entry name after its last "/", the whole name when there is none.
QString projectEntryKey(const QString& name);

// Stores the bytes under their key, the lower-case hexadecimal SHA-1 of the bytes, unless the key
// is already there; returns the key.
QString registerProjectAsset(std::map<QString, QByteArray>& assets, const QByteArray& bytes);
