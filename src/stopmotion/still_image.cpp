#include "stopmotion/still_image.h"

#include "model/image.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

namespace {

// What the still's header says of its size, read without decoding it. A size past the decode
// limit is refused here, by name: decoding it only to learn that would ask for the whole picture
// at once (on each worker of a rebuild). An empty size: the header tells none.
bool stillHeaderFits(const QString& path, QSize* size, bool* rotated, QString* error)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize told = reader.size();
    *size = QSize();
    if (told.width() <= 0 || told.height() <= 0)
        return true;
    const qint64 limit = qint64(Image::kMaxDecodedImageMegabytes) * 1024 * 1024;
    if (qint64(told.width()) * told.height() * 4 > limit) {
        if (error)
            *error = QCoreApplication::translate("StillImage",
                                                 "The picture is too large (%1 × %2 pixels).")
                         .arg(told.width())
                         .arg(told.height());
        return false;
    }
    *size = told;
    if (rotated)
        *rotated = reader.transformation() & QImageIOHandler::TransformationRotate90;
    return true;
}

} // namespace

QImage readStill(const QString& path, QString* error)
{
    if (!isReadableImageFile(path, error))
        return QImage();
    QSize told;
    if (!stillHeaderFits(path, &told, nullptr, error))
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
    QSize size;
    bool rotated = false;
    if (!stillHeaderFits(path, &size, &rotated, error))
        return QSize();
    if (!size.isEmpty()) {
        if (rotated)
            size.transpose();
        return size;
    }
    // A header that tells no size (a top-down BMP, say): the decode itself says whether the
    // still shows, and why not.
    if (decoded)
        *decoded = true;
    const QImage image = readStill(path, error);
    return image.isNull() ? QSize() : image.size();
}
