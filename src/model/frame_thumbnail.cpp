/*
 * Turns thumbnails into Base64 PNG text and back, and decodes a document's pictures within a byte
 * budget. The decoder looks in one of two caches, by asset key or by text, and on a miss decodes
 * the bytes and stores the outcome, failures included. Both caches draw on one running total, so
 * which pictures fit depends on the order they are asked for.
 */
#include "model/frame_thumbnail.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <limits>

QByteArray frameThumbnailToBase64(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.toImage().save(&buffer, "PNG"))
        return QByteArray();
    return png.toBase64();
}

QImage frameThumbnailImageFromBase64(const QByteArray& text)
{
    if (text.isEmpty())
        return QImage();
    // The default decoder skips characters outside the Base64 alphabet.
    QByteArray bytes = QByteArray::fromBase64(text);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    if (!reader.read(&image) || image.width() < 1)
        return QImage();
    return image;
}

void setFrameThumbnailFromBase64(QPixmap& pixmap, const QByteArray& text)
{
    const QImage image = frameThumbnailImageFromBase64(text);
    pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// The document size is capped before the multiplication so that the product cannot overflow. A 1
// MB document would get 64 MB, so the 128 MB allowance wins; a 10 MB one gets 640 MB.
FrameThumbnailDecoder::FrameThumbnailDecoder(qint64 documentBytes)
    : budget_(std::max(kAllowanceBytes,
                       std::min<qint64>(documentBytes,
                                        std::numeric_limits<qint64>::max() / kBytesPerStoredByte) *
                           kBytesPerStoredByte))
{}

FrameThumbnailDecoder::Result
FrameThumbnailDecoder::decodeAsset(const QString& key, const QByteArray& png, QImage* image)
{
    // A known key returns its first outcome without looking at `png` again.
    auto found = byAsset_.find(key);
    if (found == byAsset_.end())
        found = byAsset_.insert(key, decodeBytes(png));
    *image = found->image;
    return found->result;
}

FrameThumbnailDecoder::Result FrameThumbnailDecoder::decodeBase64(const QByteArray& text,
                                                                  QImage* image)
{
    if (text.isEmpty()) {
        *image = QImage();
        return Result::Undecodable;
    }
    auto found = byText_.find(text);
    if (found == byText_.end()) {
        // The default decoder skips characters outside the Base64 alphabet.
        found = byText_.insert(text, decodeBytes(QByteArray::fromBase64(text)));
    }
    *image = found->image;
    return found->result;
}

FrameThumbnailDecoder::Decode FrameThumbnailDecoder::decodeBytes(QByteArray bytes)
{
    // Counted as the 32-bit pixmap each becomes, whatever depth the file stores.
    const auto cost = [](const QSize& size) {
        return static_cast<qint64>(size.width()) * size.height() * 4;
    };
    Decode decode;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    // Compares what is left, not a sum that could overflow. A 1000 x 500 picture costs 2,000,000
    // bytes.
    if (declared.isValid() && cost(declared) > budget_ - spent_) {
        decode.result = Result::TooLarge;
        return decode;
    }
    QImage picture;
    if (!reader.read(&picture) || picture.width() < 1)
        return decode;
    // Checked again on the real size, since a reader may not report one before decoding.
    if (cost(picture.size()) > budget_ - spent_) {
        decode.result = Result::TooLarge;
        return decode;
    }
    // Only a picture that is kept is charged; refused and undecodable ones leave the budget as it
    // was.
    spent_ += cost(picture.size());
    decode.result = Result::Decoded;
    decode.image = std::move(picture);
    return decode;
}
