#pragma once

#include <QByteArray>

// Deflates `size` bytes at `data` as one piece of a zlib stream made of pieces deflated apart:
// raw deflate data at `level`, primed with up to 32 KiB of `dictionary` (the bytes before the
// piece in the stream, none for the first), ended on a byte boundary (a sync flush) or, for the
// last piece, with the stream's final block. The pieces' bytes in order, behind a zlib header and
// followed by the adler-32 of all the data, are one valid stream. False on a zlib failure.
bool deflateStreamPiece(const char* data, qsizetype size, int level, bool last, QByteArray& out,
                        const char* dictionary = nullptr, qsizetype dictionarySize = 0);
