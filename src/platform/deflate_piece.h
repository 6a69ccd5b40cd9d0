#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <vector>

// Deflates `size` bytes at `data` as one piece of a zlib stream made of pieces deflated apart:
// raw deflate data at `level`, primed with up to 32 KiB of `dictionary` (the bytes before the
// piece in the stream, none for the first), ended on a byte boundary (a sync flush) or, for the
// last piece, with the stream's final block. The pieces' bytes in order, behind a zlib header and
// followed by the adler-32 of all the data, are one valid stream. False on a zlib failure.
bool deflateStreamPiece(const char* data, qsizetype size, int level, bool last, QByteArray& out,
                        const char* dictionary = nullptr, qsizetype dictionarySize = 0);

// Appends `value` as four big-endian bytes: the order of the stream's checksum, and of the
// lengths and sizes framing it in PNG chunks and qCompress data.
void appendBigEndian32(QByteArray& out, quint32 value);

// One piece of such a stream: its deflated bytes, and the adler-32 and size of the data in it.
struct ZlibStreamPiece
{
    QByteArray bytes;
    quint32 adler = 1; // the adler-32 of no data
    qsizetype dataSize = 0;
    bool ok = false;
};

// deflateStreamPiece of the data, with the data's checksum and size.
ZlibStreamPiece deflateChecksummedStreamPiece(const char* data, qsizetype size, int level,
                                              bool last, const char* dictionary = nullptr,
                                              qsizetype dictionarySize = 0);

// The size of the stream the pieces make: header, pieces and trailer.
qsizetype zlibStreamSize(const std::vector<ZlibStreamPiece>& pieces);

// Hands the zlib stream made of `pieces` (in order, deflated at `level`) to `sink` one piece at a
// time: the first piece with the stream's header (the one zlib writes at that level, 32 KiB
// window, no dictionary) as `head`, the last with the adler-32 of all the pieces' data as
// `tail`; the others with neither. Each piece's bytes are released once handed over. False,
// handing over nothing, when there is no piece or one failed to deflate.
bool emitZlibStream(
    std::vector<ZlibStreamPiece>& pieces, int level,
    const std::function<void(QByteArrayView head, QByteArrayView body, QByteArrayView tail)>& sink);
