// The project container: reading its header, table and entries, writing a whole file, and finding
// the scene document in a container or in an older file that holds only the document.
#include "project/project_container.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qint64 kHeaderSize = 16;
// name length (4) + flags (1) + offset (8) + size (8), with an empty name.
constexpr qint64 kMinRecordSize = 21;
// Far more than a scene has assets (each distinct picture, sound, stamp or texture is one).
constexpr quint32 kMaxProjectEntries = 1u << 20;

// Strict UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF and no sequence cut at the end.
bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (n - i < length || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

// A plain document is UTF-8 text whose first character, after a byte-order mark and white
// space, opens markup. Anything else cannot be a scene document.
bool isPlainDocument(const QByteArray& bytes)
{
    if (!isValidUtf8(bytes))
        return false;
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r'))
        ++i;
    return bytes.isEmpty() || (i < bytes.size() && bytes[i] == '<');
}

// The announced size of qCompress output, -1 when there is no header.
std::int64_t announcedInflatedSize(const QByteArray& packed)
{
    if (packed.size() < 4)
        return -1;
    const auto* head = reinterpret_cast<const unsigned char*>(packed.constData());
    return (std::int64_t(head[0]) << 24) | (std::int64_t(head[1]) << 16) |
           (std::int64_t(head[2]) << 8) | std::int64_t(head[3]);
}

} // namespace

std::int64_t maxInflatedProjectBytes(std::int64_t storedBytes)
{
    const std::int64_t byRatio =
        std::max<std::int64_t>(storedBytes, 0) > kMaxProjectInflatedBytes / kMaxProjectInflateRatio
            ? kMaxProjectInflatedBytes
            : storedBytes * kMaxProjectInflateRatio;
    return std::min(kMaxProjectInflatedBytes, std::max(kMaxProjectEntryBytes, byRatio));
}

QByteArray uncompressBounded(const QByteArray& data, std::int64_t maxBytes)
{
    if (data.size() < 4)
        return QByteArray();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const quint32 expected = (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) |
                             (quint32(bytes[2]) << 8) | quint32(bytes[3]);
    if (static_cast<std::int64_t>(expected) > maxBytes)
        return QByteArray();

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = const_cast<Bytef*>(bytes + 4);
    stream.avail_in = static_cast<uInt>(data.size() - 4);

    QByteArray out;
    // Grown as the stream delivers, never beyond the announced size: a stream that would run
    // past it is refused, whatever it claims.
    out.resize(static_cast<qsizetype>(std::min<quint32>(expected, 1u << 20)));
    std::int64_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == out.size()) {
            if (produced >= static_cast<std::int64_t>(expected)) {
                // Announced size reached: anything more is a lie about the size.
                unsigned char probe = 0;
                stream.next_out = &probe;
                stream.avail_out = 1;
                status = inflate(&stream, Z_NO_FLUSH);
                if (status != Z_STREAM_END || stream.avail_out == 0) {
                    inflateEnd(&stream);
                    return QByteArray();
                }
                break;
            }
            const std::int64_t grown =
                std::min<std::int64_t>(static_cast<std::int64_t>(expected), produced * 2);
            out.resize(static_cast<qsizetype>(grown));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // truncated input
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return QByteArray();
    out.resize(static_cast<qsizetype>(produced));
    return out;
}

bool readProjectContainerToc(QIODevice& device, std::vector<ProjectContainerEntry>& out)
{
    out.clear();
    if (!device.seek(0))
        return false;
    const QByteArray magic = device.read(4);
    if (magic != QByteArrayLiteral("VREL"))
        return false;
    QDataStream stream(&device);
    stream.setVersion(QDataStream::Qt_6_0);
    qint32 version = 0;
    qint64 tocOffset = 0;
    stream >> version >> tocOffset;
    const qint64 fileSize = device.size();
    if (stream.status() != QDataStream::Ok || version != 2 || tocOffset < kHeaderSize ||
        tocOffset > fileSize || !device.seek(tocOffset))
        return false;
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Every record takes at least kMinRecordSize bytes of what remains of the file, and no
    // project has more entries than kMaxProjectEntries: a count beyond either is a damaged table.
    if (count > kMaxProjectEntries ||
        static_cast<qint64>(count) > (fileSize - tocOffset - 4) / kMinRecordSize)
        return false;
    std::vector<ProjectContainerEntry> records;
    records.reserve(std::min<quint32>(count, 1024));
    for (quint32 i = 0; i < count; ++i) {
        ProjectContainerEntry entry;
        quint8 flags = 0;
        qint64 offset = 0;
        qint64 size = 0;
        stream >> entry.name >> flags >> offset >> size;
        if (stream.status() != QDataStream::Ok)
            return false;
        entry.flags = flags;
        entry.offset = offset;
        entry.size = size;
        records.push_back(std::move(entry));
    }
    out = std::move(records);
    return true;
}

QByteArray readProjectContainerEntry(QIODevice& device, const ProjectContainerEntry& entry)
{
    const qint64 fileSize = device.size();
    // What is stored is read as it is: its size is bounded by the file's own.
    if (entry.offset < 0 || entry.size < 0 || entry.offset > fileSize ||
        entry.size > fileSize - entry.offset)
        return QByteArray();
    if (!device.seek(entry.offset))
        return QByteArray();
    const QByteArray bytes = device.read(entry.size);
    if (bytes.size() != entry.size)
        return QByteArray();
    if (entry.flags & 1)
        return uncompressBounded(bytes, maxInflatedProjectBytes(bytes.size()));
    return bytes;
}

QByteArray writeProjectContainer(const std::vector<ProjectContainerPart>& parts)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    buffer.write("VREL", 4);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_6_0);
    qint64 total = 0;
    for (const ProjectContainerPart& part : parts)
        total += part.bytes.size();
    stream << qint32(2) << qint64(kHeaderSize + total);
    std::vector<qint64> offsets;
    offsets.reserve(parts.size());
    qint64 offset = kHeaderSize;
    for (const ProjectContainerPart& part : parts) {
        offsets.push_back(offset);
        buffer.write(part.bytes);
        offset += part.bytes.size();
    }
    stream << qint32(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        stream << parts[i].name << quint8(parts[i].flags) << offsets[i]
               << qint64(parts[i].bytes.size());
    }
    buffer.close();
    return out;
}

QString projectEntryKey(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? name : name.mid(slash + 1);
}

QByteArray decodeProjectSceneBytes(QIODevice& device, std::map<QString, QByteArray>* assets)
{
    std::vector<ProjectContainerEntry> toc;
    if (readProjectContainerToc(device, toc)) {
        QByteArray document;
        bool found = false;
        // All entries together may hold what the whole file may inflate to, plus the file's
        // own bytes once: a table may list the same bytes many times, compressed or stored, and a
        // stored record may name any range of the file, the whole file included. A file that
        // lists each of its bytes once always fits. Whether an entry fits is decided from its
        // stored size, or from the size its stream announces, before anything is read or
        // inflated; a stream that lies about its size is refused while it inflates.
        const std::int64_t budget = maxInflatedProjectBytes(device.size()) + device.size();
        std::int64_t inflated = 0;
        const auto readBudgeted = [&](const ProjectContainerEntry& entry) {
            if (!(entry.flags & 1)) {
                if (entry.size < 0 || entry.size > budget - inflated)
                    return QByteArray();
                QByteArray bytes = readProjectContainerEntry(device, entry);
                inflated += bytes.size();
                return bytes;
            }
            ProjectContainerEntry stored = entry;
            stored.flags = 0;
            const QByteArray packed = readProjectContainerEntry(device, stored);
            const std::int64_t announced = announcedInflatedSize(packed);
            if (announced < 0 || announced > budget - inflated ||
                announced > maxInflatedProjectBytes(packed.size()))
                return QByteArray();
            const QByteArray bytes = uncompressBounded(packed, announced);
            inflated += bytes.size();
            return bytes;
        };
        for (const ProjectContainerEntry& entry : toc) {
            if (entry.name == QLatin1String("scene")) {
                if (!found)
                    document = readBudgeted(entry);
                found = true;
                continue;
            }
            if (assets)
                (*assets)[projectEntryKey(entry.name)] = readBudgeted(entry);
        }
        return document;
    }
    // An older file: the document itself, plain or compressed, read whole as any entry is.
    if (!device.seek(0))
        return QByteArray();
    const QByteArray whole = device.readAll();
    // No document, plain or compressed, starts with the container's magic: such a file is a
    // container of another version or a damaged one, and has no document we could read.
    if (whole.startsWith("VREL"))
        return QByteArray();
    if (isPlainDocument(whole))
        return whole;
    return uncompressBounded(whole, maxInflatedProjectBytes(whole.size()));
}

QString registerProjectAsset(std::map<QString, QByteArray>& assets, const QByteArray& bytes)
{
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    assets.try_emplace(key, bytes);
    return key;
}
