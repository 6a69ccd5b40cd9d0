#include "model/frame_thumbnail.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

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
