#pragma once

// Stills as cameras and other programs write them, for the tests of the stop-motion decoders.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

namespace stilltest {

// A 24-bit BMP of 4 x 2 pixels stored top row first (a negative height): top row red, bottom row
// blue. Written by hand, as Qt's writer stores rows bottom first.
inline QByteArray topDownBmp()
{
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int at, qint32 value) {
        qToLittleEndian<qint32>(value, reinterpret_cast<uchar*>(bytes.data()) + at);
    };
    auto put16 = [&bytes](int at, qint16 value) {
        qToLittleEndian<qint16>(value, reinterpret_cast<uchar*>(bytes.data()) + at);
    };
    const int rowBytes = 4 * 3; // already a multiple of 4
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + 2 * rowBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, 4);
    put32(22, -2); // top-down
    put16(26, 1);
    put16(28, 24);
    put32(34, 2 * rowBytes);
    put32(38, 2835);
    put32(42, 2835);
    for (int x = 0; x < 4; ++x)
        bytes.append(QByteArray("\x00\x00\xff", 3)); // blue, green, red: red
    for (int x = 0; x < 4; ++x)
        bytes.append(QByteArray("\xff\x00\x00", 3)); // blue
    return bytes;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A JPEG of one colour whose decoded pixels (6000 x 6000 at 4 bytes) take 144 MB: more than
// Qt's default allocation limit of 128 MiB, less than the 256 MiB Import allows.
inline bool writeLargePhoto(const QString& path)
{
    QImage picture(6000, 6000, QImage::Format_RGB32);
    picture.fill(QColor(30, 160, 90));
    return picture.save(path, "JPG");
}

// A small JPEG whose frame header claims `width` x `height`, with its end marker cut off: what a
// damaged or crafted photo of a few hundred bytes can announce. Cut off, it never decodes into
// the size it claims, whoever reads it.
inline QByteArray jpegClaiming(int width, int height)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
    }
    // The baseline frame header: marker, length, precision, then height and width.
    const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0)
        return {};
    qToBigEndian<quint16>(quint16(height), reinterpret_cast<uchar*>(bytes.data()) + frame + 5);
    qToBigEndian<quint16>(quint16(width), reinterpret_cast<uchar*>(bytes.data()) + frame + 7);
    bytes.chop(2);
    return bytes;
}

} // namespace stilltest
