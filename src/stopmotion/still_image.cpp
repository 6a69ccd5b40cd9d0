#include "stopmotion/still_image.h"

#include "model/image.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

QImage readStill(const QString& path, QString* error)
{
    if (!isReadableImageFile(path, error))
        return QImage();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return QImage();
    }
    return decodeImageBytes(file.readAll(), error);
}

QSize stillShownSize(const QString& path, QString* error, bool* decoded)
{
    if (decoded)
        *decoded = false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    const qint64 limit = qint64(Image::kMaxDecodedImageMegabytes) * 1024 * 1024;
    if (size.width() > 0 && size.height() > 0 &&
        qint64(size.width()) * size.height() * 4 <= limit) {
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        return size;
    }
    // A header that tells no size (a top-down BMP, say) or one past the limit: the decode itself
    // says whether the still shows, and why not.
    if (decoded)
        *decoded = true;
    const QImage image = readStill(path, error);
    return image.isNull() ? QSize() : image.size();
}
