/*
 * Compresses data as separate raw deflate pieces and joins them into one zlib stream. Each piece
 * carries the Adler-32 of its own input, so pieces do not depend on each other's results;
 * emitZlibStream adds the header, combines the checksums in order and writes the trailer. Only the
 * final piece may be made with last set, since that closes the deflate data.
 */
#include "platform/deflate_piece.h"

#include <zlib.h>

#include <algorithm>

bool deflateStreamPiece(const char* data, qsizetype size, int level, bool last, QByteArray& out,
                        const char* dictionary, qsizetype dictionarySize)
{
    z_stream stream{};
    // Negative window bits select raw deflate, without the header and checksum that would
    // otherwise sit between joined pieces.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // Deflate reaches back at most 32 KiB, so only the dictionary's end counts: of 40000 bytes the
    // first 7232 are skipped. In a joined stream the dictionary must be the data just before this
    // piece, or the back references resolve to other bytes.
    const qsizetype window = std::min<qsizetype>(dictionarySize, 32 * 1024);
    if (dictionary && window > 0 &&
        deflateSetDictionary(&stream,
                             reinterpret_cast<const Bytef*>(dictionary + dictionarySize - window),
                             uInt(window)) != Z_OK) {
        deflateEnd(&stream);
        return false;
    }
    out.resize(qsizetype(deflateBound(&stream, uLong(size))) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = uInt(size);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    // A sync flush ends on a byte boundary without a final block, so the next piece can be
    // appended directly.
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
    out.resize(out.size() - qsizetype(stream.avail_out));
    deflateEnd(&stream);
    return done;
}

ZlibStreamPiece deflateChecksummedStreamPiece(const char* data, qsizetype size, int level,
                                              bool last, const char* dictionary,
                                              qsizetype dictionarySize)
{
    ZlibStreamPiece piece;
    piece.dataSize = size;
    // Taken over the uncompressed data, as the zlib trailer requires.
    piece.adler = quint32(
        adler32_z(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data), z_size_t(size)));
    piece.ok = deflateStreamPiece(data, size, level, last, piece.bytes, dictionary, dictionarySize);
    return piece;
}

qsizetype zlibStreamSize(const std::vector<ZlibStreamPiece>& pieces)
{
    // Two header bytes and four checksum bytes. Ask before emitZlibStream, which empties the
    // pieces.
    qsizetype total = 2 + 4;
    for (const ZlibStreamPiece& piece : pieces)
        total += piece.bytes.size();
    return total;
}

void appendBigEndian32(QByteArray& out, quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

namespace {

// The two header bytes deflate writes: deflate with a 32 KiB window, the level's class in the
// flags (fastest, fast, default, best), no dictionary, and the check bits that make the pair a
// multiple of 31.
QByteArray zlibStreamHeader(int level)
{
    if (level == Z_DEFAULT_COMPRESSION)
        level = 6;
    const unsigned levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = (0x78u << 8) | (levelClass << 6);
    // Level 6 gives 0x7880, which leaves 3 modulo 31; adding 28 makes 0x789c.
    header += 31 - header % 31;
    QByteArray bytes;
    bytes.append(char(header >> 8));
    bytes.append(char(header & 0xff));
    return bytes;
}

} // namespace

// The pieces must be in stream order. They are checked before the first sink call, so a failed
// piece returns false with nothing emitted.
bool emitZlibStream(
    std::vector<ZlibStreamPiece>& pieces, int level,
    const std::function<void(QByteArrayView head, QByteArrayView body, QByteArrayView tail)>& sink)
{
    if (pieces.empty())
        return false;
    for (const ZlibStreamPiece& piece : pieces)
        if (!piece.ok)
            return false;
    const QByteArray header = zlibStreamHeader(level);
    uLong adler = adler32(0L, Z_NULL, 0);
    QByteArray trailer;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ZlibStreamPiece& piece = pieces[i];
        // Combining needs the length of the uncompressed piece, not that of its compressed bytes.
        adler = adler32_combine(adler, piece.adler, z_off_t(piece.dataSize));
        const bool last = i + 1 == pieces.size();
        if (last)
            appendBigEndian32(trailer, quint32(adler));
        // A single piece gets both header and trailer in one call.
        sink(i == 0 ? QByteArrayView(header) : QByteArrayView(), piece.bytes,
             last ? QByteArrayView(trailer) : QByteArrayView());
        // Frees each piece once it is passed on, so the sink must not keep its views after
        // returning.
        QByteArray().swap(piece.bytes);
    }
    return true;
}
