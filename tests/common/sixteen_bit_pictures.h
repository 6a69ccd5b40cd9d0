#pragma once

// Small 16-bit picture files written byte by byte, for the readers' tests: the pixel data is
// stored uncompressed so every sample in the file is the one the test chose.

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vktest {

inline void appendBig32(QByteArray& out, std::uint32_t v)
{
    uchar b[4];
    qToBigEndian<std::uint32_t>(v, b);
    out.append(reinterpret_cast<const char*>(b), 4);
}

inline void appendLittle(QByteArray& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

inline std::uint32_t pngCrc(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    appendBig32(out, std::uint32_t(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out += typed;
    appendBig32(out, pngCrc(typed));
    return out;
}

// A zlib stream of stored (uncompressed) blocks.
inline QByteArray zlibStored(const QByteArray& raw)
{
    QByteArray out("\x78\x01", 2);
    qsizetype at = 0;
    do {
        const qsizetype n = std::min<qsizetype>(65535, raw.size() - at);
        out.append(char(at + n >= raw.size() ? 1 : 0));
        appendLittle(out, std::uint32_t(n), 2);
        appendLittle(out, std::uint32_t(~n & 0xFFFF), 2);
        out += raw.mid(at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + std::uint8_t(c)) % 65521;
        b = (b + a) % 65521;
    }
    appendBig32(out, (b << 16) | a);
    return out;
}

using Rgb16 = std::array<std::uint16_t, 3>;

// A 16-bit RGB PNG (colour type 2) of rows of samples, with a transparent colour when hasKey.
inline QByteArray sixteenBitRgbPng(const std::vector<std::vector<Rgb16>>& rows, bool hasKey,
                                   const Rgb16& key = {})
{
    const int width = rows.empty() ? 0 : int(rows[0].size());
    QByteArray header;
    appendBig32(header, std::uint32_t(width));
    appendBig32(header, std::uint32_t(rows.size()));
    header += QByteArray("\x10\x02\x00\x00\x00", 5); // depth 16, RGB, deflate, no filter, flat
    QByteArray raw;
    for (const auto& row : rows) {
        raw.append('\0'); // filter: none
        for (const Rgb16& p : row)
            for (const std::uint16_t s : p)
                raw.append(char(s >> 8)).append(char(s & 0xFF));
    }
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    out += pngChunk("IHDR", header);
    if (hasKey) {
        QByteArray trns;
        for (const std::uint16_t s : key)
            trns.append(char(s >> 8)).append(char(s & 0xFF));
        out += pngChunk("tRNS", trns);
    }
    out += pngChunk("IDAT", zlibStored(raw));
    out += pngChunk("IEND", QByteArray());
    return out;
}

// A 16-bit BMP of rows (top row first) of packed pixels. compression 0 is plain 5-5-5, 3 takes
// the masks; headerSize 40 puts them after the header, 108 or 124 inside it. topDown writes a
// negative height.
inline QByteArray sixteenBitBmp(const std::vector<std::vector<std::uint16_t>>& rows,
                                std::uint32_t compression, int headerSize,
                                std::array<std::uint32_t, 4> masks, bool topDown = false)
{
    const int width = rows.empty() ? 0 : int(rows[0].size());
    const int height = int(rows.size());
    const int stride = (width * 16 + 31) / 32 * 4;
    QByteArray dib;
    appendLittle(dib, std::uint32_t(headerSize), 4);
    appendLittle(dib, std::uint32_t(width), 4);
    appendLittle(dib, std::uint32_t(topDown ? -height : height), 4);
    appendLittle(dib, 1, 2);
    appendLittle(dib, 16, 2);
    appendLittle(dib, compression, 4);
    appendLittle(dib, std::uint32_t(stride * height), 4);
    appendLittle(dib, 2835, 4);
    appendLittle(dib, 2835, 4);
    appendLittle(dib, 0, 4);
    appendLittle(dib, 0, 4);
    if (compression == 3) {
        for (int c = 0; c < (headerSize >= 56 ? 4 : 3); ++c)
            appendLittle(dib, masks[c], 4);
    }
    if (dib.size() < headerSize)
        dib += QByteArray(headerSize - dib.size(), '\0');
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        const auto& row = rows[topDown ? y : height - 1 - y];
        for (const std::uint16_t p : row)
            appendLittle(pixels, p, 2);
        pixels += QByteArray(stride - 2 * width, '\0');
    }
    const std::uint32_t offset = std::uint32_t(14 + dib.size());
    QByteArray out("BM", 2);
    appendLittle(out, offset + std::uint32_t(pixels.size()), 4);
    appendLittle(out, 0, 4);
    appendLittle(out, offset, 4);
    return out + dib + pixels;
}

} // namespace vktest
