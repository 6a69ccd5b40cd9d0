/*
 * Builds and reads ZIP archives with uncompressed entries entirely in memory, and stores a pack in
 * one as two JSON documents plus assets. Writing collects entries first, lays down local headers
 * with their data, then the central directory and end record, and hands the finished bytes to an
 * atomic save. Reading goes the other way: it finds the end record, walks the central directory
 * and checks each entry's place before the reader keeps anything. Entries can be read only after a
 * successful open, since a failed one leaves the reader empty. Failures return false or empty
 * bytes, with a message if the caller passed somewhere to put it.
 */
#include "platform/vrel_zip.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace {

// Numbers are stored low byte first, so this signature appears in the file as 50 4B 03 04, which
// starts with the letters PK.
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
// The fixed parts only: names, extra fields, comments and data follow them and are counted
// separately.
constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kCentralHeaderSize = 46;
constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kMaxCommentSize = 65535;
constexpr qint64 kFormatLimit = 0xFFFFFFFFLL; // sizes and offsets are 32-bit

// Looks the text up in the "QObject" context. The callers mark their literals with
// QT_TRANSLATE_NOOP under the same context, and the two must agree or the translation is not
// found.
QString zipText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

// Does no range check: the caller must already know that two bytes exist at this position.
std::uint16_t readU16(const QByteArray& bytes, qint64 at)
{
    // Read as unsigned, because a plain char above 0x7F may be negative and would spill ones into
    // the higher byte. The bytes 34 12 give 0x1234.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t readU32(const QByteArray& bytes, qint64 at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    // Each byte is widened before its shift; as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void putU16(QByteArray& out, std::uint16_t value)
{
    // Bytes are split off by shifting, so the output is the same whatever the byte order of the
    // machine.
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void putU32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

// Whether [at, at + length) lies inside a buffer of `size` bytes; all unsigned, no overflow.
bool inside(qint64 size, qint64 at, qint64 length)
{
    // Compares with size - at instead of forming at + length, which could overflow. The test at <=
    // size comes first and keeps the difference from going negative. With size 100 and at 90, a
    // length of 10 fits and 11 does not.
    return at >= 0 && length >= 0 && at <= size && length <= size - at;
}

// Catches "C:file" as well as "C:/file": on Windows both leave the folder a caller joins them to.
bool isDriveLetterName(const QString& name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

} // namespace

QString vrelZipNormalizedName(const QString& name)
{
    QString normalized = name;
    // Backslashes are replaced first so that leading ones are stripped too: "\\a\b" becomes "a/b".
    // A name of slashes alone becomes empty, which the entry name check then refuses.
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    qsizetype leading = 0;
    while (leading < normalized.size() && normalized.at(leading) == QLatin1Char('/'))
        ++leading;
    return normalized.mid(leading);
}

bool vrelZipIsSafeEntryName(const QString& name)
{
    // Tests both kinds of slash itself, because the reader passes names straight from the archive
    // without normalising them.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        isDriveLetterName(name))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    QString slashed = name;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Compared component by component, so "a..b" is accepted while "a/../b" and "..\b" are
    // refused.
    const QStringList parts = slashed.split(QLatin1Char('/'));
    return std::none_of(parts.cbegin(), parts.cend(),
                        [](const QString& part) { return part == QLatin1String(".."); });
}

std::uint32_t vrelZipCrc32(const QByteArray& data)
{
    // With a null buffer zlib returns the starting value, which is also the result for empty data.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = reinterpret_cast<const Bytef*>(data.constData());
    qsizetype left = data.size();
    // zlib takes the length as a 32-bit count: feed large buffers in pieces.
    while (left > 0) {
        const uInt chunk = static_cast<uInt>(std::min<qsizetype>(left, 1 << 30));
        // The running value goes back in with each piece, so the result equals one pass over the
        // whole buffer.
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        left -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

void vrelZipDosDateTime(const QDateTime& when, std::uint16_t& dosTime, std::uint16_t& dosDate)
{
    const QTime time = when.time();
    const QDate date = when.date();
    // Hours sit above 6 bits of minutes and 5 bits of half seconds, so odd seconds round down.
    // 13:45:30 gives 26624 + 1440 + 15 = 28079.
    dosTime =
        static_cast<std::uint16_t>(time.hour() * 2048 + time.minute() * 32 + time.second() / 2);
    // The year counts from 1980 in 7 bits, above 4 bits of month and 5 of day, so 1980 to 2107
    // fit. 15 March 2024 gives 44 * 512 + 96 + 15 = 22639.
    dosDate =
        static_cast<std::uint16_t>((date.year() - 1980) * 512 + date.month() * 32 + date.day());
}

void VrelZipWriter::addFile(const QString& name, const QByteArray& data)
{
    // Nothing is checked here; a bad name or an excessive size is reported when the archive is
    // built.
    m_files.push_back({name, data});
}

// Makes two passes: the first writes headers and data and notes each entry's offset, the second
// writes the directory from those notes. Empty bytes can stand for failure because even an archive
// without entries holds a 22-byte end record.
QByteArray VrelZipWriter::archiveBytes(const QDateTime& when, QString* error) const
{
    const QString tooLarge =
        zipText(QT_TRANSLATE_NOOP("QObject", "The pack is too large for a ZIP file."));
    // The end record counts entries in 16 bits.
    if (m_files.size() > 0xFFFF) {
        setError(error, tooLarge);
        return {};
    }
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    vrelZipDosDateTime(when, dosTime, dosDate);

    QByteArray out;
    std::vector<ZipCentralRecord> records;
    records.reserve(m_files.size());
    for (const ZipPendingFile& file : m_files) {
        // Normalised before the check, so "/a" is stored as "a" rather than refused.
        const QString name = vrelZipNormalizedName(file.name);
        if (!vrelZipIsSafeEntryName(name)) {
            setError(
                error,
                zipText(QT_TRANSLATE_NOOP("QObject", "Invalid ZIP entry name: %1")).arg(file.name));
            return {};
        }
        const QByteArray nameBytes = name.toUtf8();
        // Tested before anything is appended, so the 32-bit sizes and offsets written below lose
        // nothing. The limit itself is excluded because a field of all ones means ZIP64 to
        // readers.
        if (nameBytes.size() > 0xFFFF || file.data.size() >= kFormatLimit ||
            out.size() + kLocalHeaderSize + nameBytes.size() + file.data.size() >= kFormatLimit) {
            setError(error, tooLarge);
            return {};
        }
        ZipCentralRecord record;
        record.name = file.name;
        record.crc32 = vrelZipCrc32(file.data);
        record.size = static_cast<std::uint32_t>(file.data.size());
        // Taken before the signature is appended, so it points at the start of the local header.
        record.localHeaderOffset = out.size();
        putU32(out, kLocalSignature);
        // Version 2.0 is needed to extract; the two zeros after it are the flags and the method, 0
        // meaning stored.
        putU16(out, 20);
        putU16(out, 0);
        putU16(out, 0);
        putU16(out, dosTime);
        putU16(out, dosDate);
        putU32(out, record.crc32);
        // Written twice, as compressed and uncompressed size, which are equal for stored data.
        putU32(out, record.size);
        putU32(out, record.size);
        putU16(out, static_cast<std::uint16_t>(nameBytes.size()));
        putU16(out, 0);
        out.append(nameBytes);
        out.append(file.data);
        records.push_back(record);
    }
    const qint64 centralOffset = out.size();
    for (const ZipCentralRecord& record : records) {
        // Normalised the same way as in the first pass, so both headers carry identical name
        // bytes.
        const QByteArray nameBytes = vrelZipNormalizedName(record.name).toUtf8();
        putU32(out, kCentralSignature);
        // The version that made the entry, then the version needed to extract it; flags and method
        // follow as zeros.
        putU16(out, 20);
        putU16(out, 20);
        putU16(out, 0);
        putU16(out, 0);
        putU16(out, dosTime);
        putU16(out, dosDate);
        putU32(out, record.crc32);
        putU32(out, record.size);
        putU32(out, record.size);
        putU16(out, static_cast<std::uint16_t>(nameBytes.size()));
        // Extra length, comment length, disk number and internal attributes, then the 32-bit
        // external attributes, all zero.
        putU16(out, 0);
        putU16(out, 0);
        putU16(out, 0);
        putU16(out, 0);
        putU32(out, 0);
        putU32(out, static_cast<std::uint32_t>(record.localHeaderOffset));
        out.append(nameBytes);
    }
    const qint64 centralSize = out.size() - centralOffset;
    // Checked again because the loop above counted headers, names and data but not the directory,
    // which adds 46 bytes and the name for each entry.
    if (out.size() + kEndRecordSize >= kFormatLimit) {
        setError(error, tooLarge);
        return {};
    }
    putU32(out, kEndSignature);
    // Both disk numbers are zero for a single-part archive, so the entry count for this disk and
    // the total that follow are the same.
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, static_cast<std::uint16_t>(records.size()));
    putU16(out, static_cast<std::uint16_t>(records.size()));
    putU32(out, static_cast<std::uint32_t>(centralSize));
    putU32(out, static_cast<std::uint32_t>(centralOffset));
    // No archive comment, so the end record is exactly the last 22 bytes and the reader finds it
    // at its first step.
    putU16(out, 0);
    return out;
}

bool VrelZipWriter::writeToFile(const QString& path, QString* error) const
{
    // One timestamp for every entry, taken as the write starts.
    QString buildError;
    const QByteArray bytes = archiveBytes(QDateTime::currentDateTime(), &buildError);
    if (bytes.isEmpty()) {
        setError(error, buildError);
        return false;
    }
    // Written whole or not at all: a failed write leaves the file that was there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Could not create file.")) +
                            QLatin1Char(' ') + file.errorString());
        return false;
    }
    // The reason is taken before cancelWriting, which would clear it.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Could not write ZIP file.")) +
                            QLatin1Char(' ') + reason);
        return false;
    }
    // Only the commit replaces the target; until then the bytes are in the temporary file.
    if (!file.commit()) {
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Could not write ZIP file.")) +
                            QLatin1Char(' ') + file.errorString());
        return false;
    }
    return true;
}

bool VrelZipReader::open(const QString& path, QString* error)
{
    // Cleared before the first check, so a failed open does not leave the previous archive
    // readable.
    m_archive.clear();
    m_entries.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Could not open file.")));
        return false;
    }
    // Capped before the bytes are read into memory.
    if (file.size() > kVrelZipMaxArchiveBytes) {
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Invalid ZIP file.")));
        return false;
    }
    // A file of known size is read at that size: asking for the cap itself reserves half a
    // gigabyte for every archive read.
    const qint64 want = file.isSequential() ? kVrelZipMaxArchiveBytes + 1
                                            : std::min(file.size(), kVrelZipMaxArchiveBytes) + 1;
    // The one byte beyond the expected size lets openBytes refuse a file that grew past the cap
    // after the size check. A failed read gives empty bytes, which are refused as too short.
    const QByteArray bytes = file.read(want);
    return openBytes(bytes, error);
}

// Validates into local lists and fills the members only at the end, so a refused archive leaves
// nothing half indexed.
bool VrelZipReader::openBytes(const QByteArray& bytes, QString* error)
{
    m_archive.clear();
    m_entries.clear();
    const QString invalid = zipText(QT_TRANSLATE_NOOP("QObject", "Invalid ZIP file."));
    const qint64 size = bytes.size();
    if (size < kEndRecordSize || size > kVrelZipMaxArchiveBytes) {
        setError(error, invalid);
        return false;
    }
    // The end record nearest the end, within the reach of a full-length comment.
    qint64 endAt = -1;
    // For 100000 bytes the search starts at 99978 and goes no lower than 34443.
    const qint64 lowest = std::max<qint64>(0, size - kEndRecordSize - kMaxCommentSize);
    for (qint64 at = size - kEndRecordSize; at >= lowest; --at) {
        if (readU32(bytes, at) == kEndSignature) {
            endAt = at;
            break;
        }
    }
    if (endAt < 0) {
        setError(error, invalid);
        return false;
    }
    const qint64 centralSize = readU32(bytes, endAt + 12);
    const qint64 centralOffset = readU32(bytes, endAt + 16);
    const int count = readU16(bytes, endAt + 8);
    // The directory must have room for the claimed number of fixed headers, so a false count is
    // refused before the lists are reserved: 3 entries need at least 138 bytes.
    if (!inside(size, centralOffset, centralSize) || count > kVrelZipMaxEntries ||
        qint64(count) * kCentralHeaderSize > centralSize) {
        setError(error, invalid);
        return false;
    }
    std::vector<ZipEntryInfo> entries;
    entries.reserve(static_cast<std::size_t>(count));
    // Each entry's local part, [header, end of data), for the overlap test below.
    std::vector<std::pair<qint64, qint64>> spans;
    spans.reserve(static_cast<std::size_t>(count));
    qint64 at = centralOffset;
    const qint64 centralEnd = centralOffset + centralSize;
    for (int i = 0; i < count; ++i) {
        // Bounded by the end of the directory, not of the file, so a header cannot run into the
        // end record.
        if (!inside(centralEnd, at, kCentralHeaderSize) ||
            readU32(bytes, at) != kCentralSignature) {
            setError(error, invalid);
            return false;
        }
        const qint64 nameLength = readU16(bytes, at + 28);
        const qint64 extraLength = readU16(bytes, at + 30);
        const qint64 commentLength = readU16(bytes, at + 32);
        if (nameLength > kVrelZipMaxNameBytes ||
            !inside(centralEnd, at + kCentralHeaderSize, nameLength)) {
            setError(error, invalid);
            return false;
        }
        ZipEntryInfo info;
        info.method = readU16(bytes, at + 10);
        info.crc32 = readU32(bytes, at + 16);
        info.compressedSize = readU32(bytes, at + 20);
        info.uncompressedSize = readU32(bytes, at + 24);
        info.localHeaderOffset = readU32(bytes, at + 42);
        const QByteArray rawName = bytes.mid(at + kCentralHeaderSize, nameLength);
        info.name = QString::fromUtf8(rawName);
        // A NUL inside the name bytes would be cut off by QString's UTF-8 decoding otherwise.
        if (rawName.contains('\0') || !vrelZipIsSafeEntryName(info.name)) {
            setError(error, invalid);
            return false;
        }
        // The local header and the data must lie before the central directory.
        const qint64 local = info.localHeaderOffset;
        if (!inside(centralOffset, local, kLocalHeaderSize) ||
            readU32(bytes, local) != kLocalSignature) {
            setError(error, invalid);
            return false;
        }
        // Uses the local header's own name and extra lengths, since the extra field there may
        // differ in length from the one in the directory.
        const qint64 dataAt =
            local + kLocalHeaderSize + readU16(bytes, local + 26) + readU16(bytes, local + 28);
        if (!inside(centralOffset, dataAt, info.compressedSize)) {
            setError(error, invalid);
            return false;
        }
        spans.emplace_back(local, dataAt + info.compressedSize);
        entries.push_back(std::move(info));
        // Extra field and comment are skipped unread. If they reach past the directory, the check
        // at the top of the loop stops the next entry.
        at += kCentralHeaderSize + nameLength + extraLength + commentLength;
    }
    // Entries whose bytes overlap would let a small archive hand out the same bytes many times.
    std::sort(spans.begin(), spans.end());
    // Once sorted by start, comparing neighbours is enough: if two spans overlap anywhere, some
    // adjacent pair does. [0, 40) and [40, 90) pass, [0, 40) and [30, 90) do not. Two entries
    // sharing one local header also fail, as a span is at least 30 bytes long.
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].first < spans[i - 1].second) {
            setError(error, invalid);
            return false;
        }
    }
    m_archive = bytes;
    m_entries = std::move(entries);
    return true;
}

QStringList VrelZipReader::entries() const
{
    // Keeps directory order, and a duplicate name appears as often as it is stored.
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const ZipEntryInfo& entry : m_entries)
        names.append(entry.name);
    return names;
}

bool VrelZipReader::readFile(const QString& name, QByteArray& out, QString* error) const
{
    const QString wanted = vrelZipNormalizedName(name);
    // The first match in directory order wins when a name occurs more than once.
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [&wanted](const ZipEntryInfo& e) { return e.name == wanted; });
    if (found == m_entries.cend()) {
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Missing ZIP entry: %1")).arg(name));
        return false;
    }
    const qint64 size = m_archive.size();
    const qint64 local = found->localHeaderOffset;
    if (!inside(size, local, kLocalHeaderSize) || readU32(m_archive, local) != kLocalSignature) {
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Invalid ZIP file.")));
        return false;
    }
    // Found anew from the local header, because the index keeps the header's offset and not that
    // of the data.
    const qint64 dataAt =
        local + kLocalHeaderSize + readU16(m_archive, local + 26) + readU16(m_archive, local + 28);
    if (!inside(size, dataAt, found->compressedSize)) {
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Invalid ZIP file.")));
        return false;
    }
    // Tested here and not on opening, so an archive with a compressed entry still opens and its
    // stored entries stay readable.
    if (found->method != 0) {
        setError(error,
                 zipText(QT_TRANSLATE_NOOP("QObject", "Unsupported ZIP compression method.")));
        return false;
    }
    // The compressed size is the content's length, because a stored entry is not transformed.
    out = m_archive.mid(dataAt, found->compressedSize);
    return true;
}

bool vrelZipReadJsonFile(const VrelZipReader& reader, const QString& name, QJsonObject& out,
                         QString* error)
{
    QByteArray bytes;
    if (!reader.readFile(name, bytes, error))
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Valid JSON with an array at the top is refused too, as the result must be an object.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Invalid JSON in %1.")).arg(name));
        return false;
    }
    out = document.object();
    return true;
}

bool vrelZipWritePack(const QString& path, const QJsonObject& manifest, const QJsonObject& data,
                      const QMap<QString, QByteArray>& assets, QString* error)
{
    VrelZipWriter writer;
    writer.addFile(QStringLiteral("manifest.json"),
                   QJsonDocument(manifest).toJson(QJsonDocument::Indented));
    writer.addFile(QStringLiteral("data.json"),
                   QJsonDocument(data).toJson(QJsonDocument::Indented));
    // The keys are used as entry names unchanged, so they need the "assets/" prefix to be
    // collected again on reading. QMap iterates in key order, which fixes the order of the
    // entries.
    for (auto it = assets.cbegin(); it != assets.cend(); ++it)
        writer.addFile(it.key(), it.value());
    return writer.writeToFile(path, error);
}

bool vrelZipReadPackFrom(const VrelZipReader& reader, QJsonObject& manifest, QJsonObject& data,
                         QMap<QString, QByteArray>& assets, QString* error)
{
    // Both documents are required, and the manifest is read first. If the second fails, the
    // manifest is already assigned, so the outputs count only when the result is true.
    if (!vrelZipReadJsonFile(reader, QStringLiteral("manifest.json"), manifest, error) ||
        !vrelZipReadJsonFile(reader, QStringLiteral("data.json"), data, error))
        return false;
    // Cleared only once both documents are read; an earlier failure leaves the caller's assets as
    // they were.
    assets.clear();
    qint64 total = 0;
    for (const ZipEntryInfo& entry : reader.entryInfos()) {
        if (entry.name == QLatin1String("data.json") ||
            entry.name == QLatin1String("manifest.json") ||
            !entry.name.startsWith(QLatin1String("assets/")))
            continue;
        // The entries do not overlap, so this sum is bounded by the archive; the cap keeps a
        // pack of many duplicate names from holding more than that in the map.
        total += entry.compressedSize;
        // Tested before the entry is read, so the bytes that would pass the cap are never taken
        // out.
        if (total > kVrelZipMaxPackAssetBytes) {
            setError(error, zipText(QT_TRANSLATE_NOOP("QObject", "Invalid ZIP file.")));
            return false;
        }
        QByteArray bytes;
        if (!reader.readFile(entry.name, bytes, error))
            return false;
        // Keyed by the full name, prefix included, which is the form vrelZipWritePack takes.
        assets.insert(entry.name, bytes);
    }
    return true;
}

bool vrelZipReadPack(const QString& path, QJsonObject& manifest, QJsonObject& data,
                     QMap<QString, QByteArray>& assets, QString* error)
{
    VrelZipReader reader;
    // When the archive does not open, none of the three outputs is touched.
    if (!reader.open(path, error))
        return false;
    return vrelZipReadPackFrom(reader, manifest, data, assets, error);
}
