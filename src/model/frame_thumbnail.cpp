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

void setFrameThumbnailFromBase64(QPixmap& pixmap, const QByteArray& text)
{
    pixmap = QPixmap();
    if (text.isEmpty())
        return;
    // The default decoder skips characters outside the Base64 alphabet.
    QByteArray bytes = QByteArray::fromBase64(text);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    if (!reader.read(&image) || image.width() < 1)
        return;
    pixmap = QPixmap::fromImage(image);
}
