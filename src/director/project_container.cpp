// Reading the project container: the header, the table of contents and single entries.
#include "director/project_container.h"

#include <QDataStream>
#include <QIODevice>

#include <zlib.h>

namespace {

// Turns an open device into a table of named byte ranges, and one such range into its bytes. The
// table reader checks the header and the record count but takes offsets and sizes as stored; the
// entry reader holds them against the device's size before it reads, and sends flagged entries
// through the bounded inflater. No state is kept between calls, and each reader seeks for itself,
// so entries can be read in any order.
constexpr qint64 kHeaderSize = 16;
// name length (4) + flags (1) + offset (8) + size (8), with an empty name.
constexpr qint64 kMinRecordSize = 21;

} // namespace

// The data is a four-byte big-endian length followed by a zlib stream: 00 00 01 00 announces 256
// bytes. Refusal gives an empty array, as does a stream that inflates to nothing.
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
            // Doubles up to the announced size: for 3 MiB the buffer goes 1, 2, then 3 MiB, so a
            // large claim costs memory only once data has arrived.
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
    // Only a stream that reached its end marker counts; a truncated or corrupt one gives nothing,
    // not the part already inflated.
    if (status != Z_STREAM_END)
        return QByteArray();
    // A stream may end short of its announced size; the unused tail is cut off here.
    out.resize(static_cast<qsizetype>(produced));
    return out;
}

// `out` is emptied first and filled only on success, so a failure midway leaves no partial table.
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
    // Every record takes at least kMinRecordSize bytes of what remains of the file.
    if (static_cast<qint64>(count) > (fileSize - tocOffset - 4) / kMinRecordSize)
        return false;
    std::vector<ProjectContainerEntry> records;
    records.reserve(count);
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
    // Subtracting from the file size, once the offset is known to lie within it, avoids the
    // overflow that offset + size could give.
    if (entry.offset < 0 || entry.size < 0 || entry.offset > fileSize ||
        entry.size > fileSize - entry.offset || entry.size > kMaxProjectEntryBytes)
        return QByteArray();
    if (!device.seek(entry.offset))
        return QByteArray();
    const QByteArray bytes = device.read(entry.size);
    if (bytes.size() != entry.size)
        return QByteArray();
    // Bit 0 marks a compressed entry; the limit then holds for the inflated size too.
    if (entry.flags & 1)
        return uncompressBounded(bytes, kMaxProjectEntryBytes);
    return bytes;
}
