/*
 * Decodes two kinds of picture itself, 16-bit RGB PNGs with a transparent colour and 16-bit BMPs,
 * and leaves the rest to QImageReader. readPicture looks at the first bytes, hands the whole file
 * to the matching decoder and then applies the reader's clip and scale settings to the result. A
 * decoder answers with a null image for whatever it does not handle, which sends readPicture back
 * to the reader rather than making it fail.
 */
#include "platform/picture_reader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <bit>
#include <limits>

namespace {

// A larger file goes straight to the reader, as the decoders here need all of it in memory.
constexpr qint64 kMaxFixedPictureBytes = qint64(512) * 1024 * 1024;

// Like the two readers below, checks no bounds: the caller must have made sure that the bytes at
// this offset exist.
quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

quint32 littleEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

quint16 littleEndian16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

bool isPngSignature(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8));
}

// A 16-bit RGB PNG (colour type 2): the only kind whose transparent colour Qt misreads.
bool isSixteenBitRgbPngHeader(const QByteArray& bytes)
{
    return isPngSignature(bytes) && bytes.size() >= 33 && bytes.mid(12, 4) == "IHDR" &&
           quint8(bytes[24]) == 16 && quint8(bytes[25]) == 2;
}

bool isSixteenBitBmpHeader(const QByteArray& bytes)
{
    // 30 bytes reach just past the bit count at offset 28, the last field read here.
    if (bytes.size() < 30 || !bytes.startsWith("BM") || littleEndian16(bytes, 28) != 16)
        return false;
    // The Windows headers only: another maker's header of other sizes gives compression codes
    // other meanings.
    const quint32 header = littleEndian32(bytes, 14);
    return header == 40 || header == 52 || header == 56 || header == 108 || header == 124;
}

// One channel of a packed pixel, scaled from its own range to 0..255 with rounding.
struct ChannelMask
{
    quint32 mask = 0;
    int shift = 0;
    quint32 maximum = 0;

    explicit ChannelMask(quint32 m) : mask(m)
    {
        // A zero mask has no lowest bit: countr_zero would give 32, and shifting a 32-bit value
        // that far is undefined.
        if (m == 0)
            return;
        shift = std::countr_zero(m);
        maximum = m >> shift;
    }
    // True for an absent channel or one unbroken run of bits. 0x7C00 gives maximum 31, and 31 & 32
    // is 0; 0x0A00 gives 5, and 5 & 6 is 4, so it is refused.
    bool usable() const { return maximum == 0 || (maximum & (maximum + 1)) == 0; }
    int value(quint32 pixel) const
    {
        // Adding half the maximum rounds to nearest: 16 of 31 gives (4080 + 15) / 31 = 132.
        return maximum == 0 ? 0 : int((((pixel & mask) >> shift) * 255 + maximum / 2) / maximum);
    }
};

// What QImageReader does with its clip and scale settings, done on a picture decoded here.
QImage applyReaderGeometry(QImage image, const QImageReader& settings)
{
    // The order matters: the first clip is in the picture's own pixels, the last one in pixels of
    // the scaled picture. Settings that were not made are invalid and skipped.
    if (settings.clipRect().isValid())
        image = image.copy(settings.clipRect());
    if (settings.scaledSize().isValid() && settings.scaledSize() != image.size())
        image =
            image.scaled(settings.scaledSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (settings.scaledClipRect().isValid())
        image = image.copy(settings.scaledClipRect());
    return image;
}

} // namespace

QImage decodeSixteenBitRgbPngWithTransparentColour(const QByteArray& bytes,
                                                   const QImageReader& settings)
{
    if (!isSixteenBitRgbPngHeader(bytes))
        return QImage();
    // The chunks up to the image data: the transparent colour comes before it. The file goes to
    // Qt without that chunk (it reads an opaque 16-bit RGB file right), and the colour is keyed
    // out here on the full samples.
    QByteArray stripped = bytes.left(8);
    qsizetype at = 8;
    bool keyFound = false;
    quint16 key[3] = {0, 0, 0};
    while (at + 12 <= bytes.size()) {
        const quint32 length = bigEndian32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        // The loop condition leaves at least 12 bytes here, so the subtraction cannot go below
        // zero. A chunk that claims more than the file holds ends the attempt.
        if (length > quint32(bytes.size() - at - 12))
            return QImage();
        const qsizetype whole = 12 + qsizetype(length);
        if (type == "IDAT" || type == "IEND")
            break;
        if (type == "tRNS") {
            if (length != 6)
                return QImage();
            const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at + 8;
            for (int c = 0; c < 3; ++c)
                key[c] = qFromBigEndian<quint16>(p + 2 * c);
            keyFound = true;
        } else {
            // Copied whole, with its length and checksum, so the stripped file stays a valid PNG.
            stripped += bytes.mid(at, whole);
        }
        at += whole;
    }
    // Without a transparent colour there is nothing to correct, and the reader can take the file
    // as it is.
    if (!keyFound)
        return QImage();
    // From the image data on, everything follows unchanged.
    stripped += bytes.mid(at);

    QBuffer buffer(&stripped);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoTransform(settings.autoTransform());
    reader.setAllocationLimit(settings.allocationLimit());
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QImage();
    // Keeps all 16 bits of each sample for the comparison. In 8 bits, neighbours such as 0x1234
    // and 0x1235 would become the same and both turn transparent.
    image.convertTo(QImage::Format_RGBA64);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgba64*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x].red() == key[0] && row[x].green() == key[1] && row[x].blue() == key[2])
                row[x].setAlpha(0);
        }
    }
    return image;
}

QImage decodeSixteenBitBmp(const QByteArray& bytes, qint64 allocationLimitBytes)
{
    // The header test vouches for 30 bytes only, while the compression field and the masks lie
    // beyond.
    if (!isSixteenBitBmpHeader(bytes) || bytes.size() < 54)
        return QImage();
    const quint32 headerSize = littleEndian32(bytes, 14);
    const qint32 width = qint32(littleEndian32(bytes, 18));
    const qint32 signedHeight = qint32(littleEndian32(bytes, 22));
    const quint32 compression = littleEndian32(bytes, 30);
    const quint32 dataOffset = littleEndian32(bytes, 10);
    constexpr quint32 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    // The lowest 32-bit value has no positive counterpart, so as a height it would not fit the int
    // that QImage takes.
    if (width <= 0 || signedHeight == 0 || signedHeight == std::numeric_limits<qint32>::min())
        return QImage();
    const bool bottomUp = signedHeight > 0;
    const qint64 height = bottomUp ? signedHeight : -qint64(signedHeight);
    // The result takes 4 bytes a pixel. The limit is divided because the area can come near 2^62,
    // and four times that would overflow. A limit of 0 means none.
    if (allocationLimitBytes > 0 && qint64(width) * height > allocationLimitBytes / 4)
        return QImage();

    // Without masks a 16-bit BMP is 5-5-5; the masks follow a plain 40-byte header, or sit inside
    // the longer ones.
    quint32 masks[4] = {0x7C00, 0x03E0, 0x001F, 0};
    if (compression == kBitFields || compression == kAlphaBitFields) {
        // With three masks the fourth stays 0, which makes the picture opaque.
        const int count = compression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
        const qsizetype at = 14 + 40;
        if (bytes.size() < at + 4 * count)
            return QImage();
        for (int c = 0; c < count; ++c)
            masks[c] = littleEndian32(bytes, at + 4 * c);
    } else if (compression != kRgb) {
        return QImage();
    }
    // Pixels have 16 bits, so higher mask bits could never match and would only raise the
    // channel's maximum.
    const ChannelMask red(masks[0] & 0xFFFF), green(masks[1] & 0xFFFF), blue(masks[2] & 0xFFFF),
        alpha(masks[3] & 0xFFFF);
    if (!red.usable() || !green.usable() || !blue.usable() || !alpha.usable())
        return QImage();

    // Rows are padded to 4 bytes: 3 pixels take 6 bytes and a stride of 8.
    const qint64 stride = (qint64(width) * 16 + 31) / 32 * 4;
    // Proves that every row lies inside the file, so the loop below reads without further checks.
    if (dataOffset < 14 + headerSize || qint64(dataOffset) + stride * height > bytes.size())
        return QImage();
    QImage image(width, int(height), alpha.maximum ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    for (qint64 y = 0; y < height; ++y) {
        // A positive height stores the bottom row first: of 3 rows, the top one is read from
        // stored row 2.
        const qsizetype row = qsizetype(dataOffset + stride * (bottomUp ? height - 1 - y : y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (qint32 x = 0; x < width; ++x) {
            const quint32 pixel = littleEndian16(bytes, row + 2 * x);
            out[x] = qRgba(red.value(pixel), green.value(pixel), blue.value(pixel),
                           alpha.maximum ? alpha.value(pixel) : 255);
        }
    }
    return image;
}

bool readPicture(QImageReader& reader, QImage* image)
{
    QIODevice* device = reader.device();
    // Looking ahead needs a device that can be wound back; a sequential one would lose the bytes
    // to the reader.
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)) ||
        device->isSequential() || device->size() > kMaxFixedPictureBytes)
        return reader.read(image);
    const qint64 position = device->pos();
    QByteArray bytes;
    // 33 bytes are the most either header test asks for.
    if (device->seek(0))
        bytes = device->read(33);
    const bool png = isSixteenBitRgbPngHeader(bytes);
    const bool bmp = !png && isSixteenBitBmpHeader(bytes);
    QImage fixed;
    if (png || bmp) {
        device->seek(0);
        bytes = device->readAll();
        // The reader counts its limit in megabytes; 0 stays 0 and so still means no limit.
        const qint64 limit = qint64(reader.allocationLimit()) * 1024 * 1024;
        fixed = png ? decodeSixteenBitRgbPngWithTransparentColour(bytes, reader)
                    : decodeSixteenBitBmp(bytes, limit);
    }
    // Put back before the fallback, so the reader starts where it would have without the look
    // ahead.
    device->seek(position);
    if (fixed.isNull())
        return reader.read(image);
    *image = applyReaderGeometry(fixed, reader);
    return true;
}

QImage readPicture(QImageReader& reader)
{
    QImage image;
    readPicture(reader, &image);
    return image;
}
