#include "platform/deflate_piece.h"

#include <zlib.h>

#include <algorithm>

bool deflateStreamPiece(const char* data, qsizetype size, int level, bool last, QByteArray& out,
                        const char* dictionary, qsizetype dictionarySize)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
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
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
    out.resize(out.size() - qsizetype(stream.avail_out));
    deflateEnd(&stream);
    return done;
}
