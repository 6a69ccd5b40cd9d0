// A zlib stream made of pieces deflated apart: the header, checksum and framing that join them
// into the stream any zlib reader inflates.
#include "platform/deflate_piece.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Text that packs somewhat, as documents and filtered rows do.
QByteArray sampleData(qsizetype size)
{
    std::mt19937 random(17);
    QByteArray data;
    data.reserve(size);
    while (data.size() < size)
        data.append(QByteArrayLiteral("<stroke id=\"")).append(QByteArray::number(random() % 997));
    data.truncate(size);
    return data;
}

struct EmittedStream
{
    QByteArray bytes;
    int calls = 0;
    int heads = 0;
    int tails = 0;
};

bool emitInto(std::vector<ZlibStreamPiece>& pieces, int level, EmittedStream& out)
{
    return emitZlibStream(pieces, level,
                          [&out](QByteArrayView head, QByteArrayView body, QByteArrayView tail) {
                              ++out.calls;
                              out.heads += head.isEmpty() ? 0 : 1;
                              out.tails += tail.isEmpty() ? 0 : 1;
                              out.bytes.append(head).append(body).append(tail);
                          });
}

// The size prefix qCompress puts before its zlib stream.
QByteArray withSizePrefix(const QByteArray& stream, qsizetype size)
{
    QByteArray framed;
    appendBigEndian32(framed, quint32(size));
    return framed + stream;
}

TEST(ZlibStream, OnePieceIsTheStreamZlibItselfWritesAtEachLevel)
{
    const QByteArray data = sampleData(50000);
    // Each level class of the header (fastest, fast, default, best), and the default asked as -1.
    for (const int level : {0, 1, 2, 4, 5, 6, 7, 9, -1}) {
        std::vector<ZlibStreamPiece> pieces;
        pieces.push_back(deflateChecksummedStreamPiece(data.constData(), data.size(), level, true));
        EmittedStream stream;
        ASSERT_TRUE(emitInto(pieces, level, stream)) << level;
        EXPECT_EQ(stream.calls, 1);
        EXPECT_EQ(stream.heads, 1);
        EXPECT_EQ(stream.tails, 1);
        EXPECT_EQ(stream.bytes, qCompress(data, level).mid(4)) << "level " << level;
        EXPECT_EQ(stream.bytes.size(), zlibStreamSize({}) + qCompress(data, level).size() - 10);
    }
}

TEST(ZlibStream, PiecesDeflatedApartJoinIntoOneStream)
{
    const QByteArray data = sampleData(120000);
    const qsizetype pieceBytes = 40000;
    std::vector<ZlibStreamPiece> pieces;
    for (qsizetype from = 0; from < data.size(); from += pieceBytes)
        pieces.push_back(deflateChecksummedStreamPiece(data.constData() + from, pieceBytes, 4,
                                                       from + pieceBytes >= data.size(),
                                                       data.constData(), from));
    ASSERT_EQ(pieces.size(), 3u);
    const qsizetype expectedSize = zlibStreamSize(pieces);
    EmittedStream stream;
    ASSERT_TRUE(emitInto(pieces, 4, stream));
    // The header once, before the first piece; the checksum once, after the last.
    EXPECT_EQ(stream.calls, 3);
    EXPECT_EQ(stream.heads, 1);
    EXPECT_EQ(stream.tails, 1);
    EXPECT_EQ(stream.bytes.size(), expectedSize);
    EXPECT_EQ(stream.bytes.left(2), qCompress(data, 4).mid(4, 2));
    EXPECT_EQ(qUncompress(withSizePrefix(stream.bytes, data.size())), data);
    for (const ZlibStreamPiece& piece : pieces)
        EXPECT_TRUE(piece.bytes.isEmpty()); // released once handed over
}

TEST(ZlibStream, NoPiecesOrAFailedOneHandNothingOver)
{
    const QByteArray data = sampleData(1000);
    std::vector<ZlibStreamPiece> none;
    EmittedStream empty;
    EXPECT_FALSE(emitInto(none, 1, empty));
    EXPECT_EQ(empty.calls, 0);

    std::vector<ZlibStreamPiece> pieces;
    pieces.push_back(deflateChecksummedStreamPiece(data.constData(), 500, 1, false));
    pieces.push_back(
        deflateChecksummedStreamPiece(data.constData() + 500, 500, 1, true, data.constData(), 500));
    ASSERT_TRUE(pieces[0].ok && pieces[1].ok);
    pieces[1].ok = false;
    EmittedStream failed;
    EXPECT_FALSE(emitInto(pieces, 1, failed));
    EXPECT_EQ(failed.calls, 0);
    EXPECT_FALSE(pieces[0].bytes.isEmpty()); // nothing was released either
}

} // namespace
