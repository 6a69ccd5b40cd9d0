#pragma once

// Brush packs, fill texture packs and the shipped packs are ZIP archives whose entries are stored
// without compression. One small writer and one reader serve all of them, and a pack is two JSON
// documents ("manifest.json", "data.json") plus asset files under "assets/".
//
// Archives come from other people: the reader keeps every offset and size inside the loaded
// bytes, refuses entry names that could climb out of a folder once a caller uses them as a path,
// and caps the archive size, entry count and amount read before it allocates for them.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Limits of what the reader accepts. The format itself allows 4 GiB and 65,535 entries; packs are
// a few JSON files and pictures, so anything near those figures is damaged or hostile.
inline constexpr qint64 kVrelZipMaxArchiveBytes = 512LL * 1024 * 1024;
inline constexpr int kVrelZipMaxEntries = 16384;
inline constexpr int kVrelZipMaxNameBytes = 4096;
// The most bytes one pack read hands out over all its assets.
inline constexpr qint64 kVrelZipMaxPackAssetBytes = 512LL * 1024 * 1024;

struct ZipPendingFile
{
    QString name;
    QByteArray data;
};

struct ZipCentralRecord
{
    QString name;
    std::uint32_t crc32 = 0;
    std::uint32_t size = 0;
    qint64 localHeaderOffset = 0;
};

struct ZipEntryInfo
{
    QString name;
    std::uint16_t method = 0;
    std::uint32_t crc32 = 0; // held, never verified
    qint64 localHeaderOffset = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0; // held, never verified
};

// Backslashes become slashes and leading slashes go.
QString vrelZipNormalizedName(const QString& name);
// Whether a (normalised) name may stand in an archive: not empty, no NUL or other control
// character, no ".." component, not absolute (no leading slash, no drive letter).
bool vrelZipIsSafeEntryName(const QString& name);
// CRC-32 of ZIP (ISO-HDLC); 0 for empty data.
std::uint32_t vrelZipCrc32(const QByteArray& data);
// The DOS time and date fields of a local date and time.
void vrelZipDosDateTime(const QDateTime& when, std::uint16_t& dosTime, std::uint16_t& dosDate);

class VrelZipWriter
{
public:
    // Appends an entry; a name already present is added again.
    void addFile(const QString& name, const QByteArray& data);
    // Writes the whole archive, all at once through a temporary file: a failure leaves whatever
    // was at `path` before. Refuses what the format cannot hold (more than 65,535 entries, an
    // entry or archive of 4 GiB or more, a name of more than 65,535 bytes) and names the reader
    // would refuse.
    bool writeToFile(const QString& path, QString* error = nullptr) const;
    // The archive's bytes with the given timestamp; empty with a message when it cannot be made.
    QByteArray archiveBytes(const QDateTime& when, QString* error = nullptr) const;

private:
    std::vector<ZipPendingFile> m_files;
};

class VrelZipReader
{
public:
    // Loads and indexes an archive; false with "Could not open file." or "Invalid ZIP file.".
    bool open(const QString& path, QString* error = nullptr);
    // The same from bytes already in memory (the fuzz target and callers that hold the bytes).
    bool openBytes(const QByteArray& bytes, QString* error = nullptr);

    QStringList entries() const;
    const std::vector<ZipEntryInfo>& entryInfos() const { return m_entries; }
    // The bytes of a stored entry; `out` is assigned only on success.
    bool readFile(const QString& name, QByteArray& out, QString* error = nullptr) const;

private:
    QByteArray m_archive;
    std::vector<ZipEntryInfo> m_entries;
};

// Reads one entry as a JSON object; the object is assigned only on success.
bool vrelZipReadJsonFile(const VrelZipReader& reader, const QString& name, QJsonObject& out,
                         QString* error = nullptr);
bool vrelZipWritePack(const QString& path, const QJsonObject& manifest, const QJsonObject& data,
                      const QMap<QString, QByteArray>& assets, QString* error = nullptr);
bool vrelZipReadPack(const QString& path, QJsonObject& manifest, QJsonObject& data,
                     QMap<QString, QByteArray>& assets, QString* error = nullptr);
// The same over a reader already opened.
bool vrelZipReadPackFrom(const VrelZipReader& reader, QJsonObject& manifest, QJsonObject& data,
                         QMap<QString, QByteArray>& assets, QString* error = nullptr);
