#pragma once

// Animations of many one-pixel frames written byte by byte, for the readers' tests: each frame
// takes a few bytes of the file while a reader shows it as the whole screen or canvas the file
// states, so a small file asks for much.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace vktest {

inline void appendLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A GIF of `frames` black one-pixel frames at (0, 0) on a logical screen of width x height.
inline QByteArray onePixelFramesGif(int width, int height, int frames)
{
    QByteArray gif("GIF89a");
    appendLittleEndian(gif, quint32(width), 2);
    appendLittleEndian(gif, quint32(height), 2);
    // A global table of two colours, black and white.
    gif.append(QByteArray("\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 9));
    // At (0, 0), 1 x 1, no local table; the LZW codes clear, 0, end at a minimum code size of 2.
    const QByteArray frame("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    for (int n = 0; n < frames; ++n)
        gif.append(frame);
    gif.append('\x3B');
    return gif;
}

inline void appendWebPChunk(QByteArray& out, const char* fourcc, const QByteArray& payload)
{
    out.append(fourcc, 4);
    appendLittleEndian(out, quint32(payload.size()), 4);
    out.append(payload);
    if (payload.size() % 2)
        out.append('\0');
}

// An animated WebP of `frames` one-pixel frames at (0, 0) on a canvas of width x height (each
// side at most 16384). The frame's own bitstream is what Qt's writer makes of one pixel.
inline QByteArray onePixelFramesWebP(int width, int height, int frames)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    QByteArray still;
    QBuffer buffer(&still);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100);
    if (!writer.write(pixel) || still.size() < 20)
        return {};
    // RIFF, its size and WEBP, then the one chunk of the still picture, whole with its header.
    const QByteArray bitstream = still.mid(12);

    QByteArray body("WEBP");
    QByteArray vp8x(1, '\x02'); // animated
    vp8x.append(3, '\0');
    appendLittleEndian(vp8x, quint32(width - 1), 3);
    appendLittleEndian(vp8x, quint32(height - 1), 3);
    appendWebPChunk(body, "VP8X", vp8x);
    appendWebPChunk(body, "ANIM", QByteArray(6, '\0'));
    QByteArray frame;
    appendLittleEndian(frame, 0, 3);   // x / 2
    appendLittleEndian(frame, 0, 3);   // y / 2
    appendLittleEndian(frame, 0, 3);   // width - 1
    appendLittleEndian(frame, 0, 3);   // height - 1
    appendLittleEndian(frame, 100, 3); // duration in ms
    frame.append('\0');
    frame.append(bitstream);
    for (int n = 0; n < frames; ++n)
        appendWebPChunk(body, "ANMF", frame);
    QByteArray webp("RIFF");
    appendLittleEndian(webp, quint32(body.size()), 4);
    return webp + body;
}

} // namespace vktest
