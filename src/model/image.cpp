#include "model/image.h"

#include "model/paint_bucket.h"
#include "platform/picture_reader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

QString sha1Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QImage toArgb32(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32 ? image
                                                   : image.convertToFormat(QImage::Format_ARGB32);
}

// The JPEG decoder fills a cut-off file with grey and reports success; a complete JPEG has its
// end-of-image marker after the start of its scan data (0xFF bytes inside the scan are stuffed,
// so the marker cannot appear there by chance).
bool isTruncatedJpeg(const QByteArray& bytes)
{
    if (!bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3)))
        return false;
    const qsizetype scan = bytes.indexOf(QByteArray("\xFF\xDA", 2));
    return scan < 0 || bytes.indexOf(QByteArray("\xFF\xD9", 2), scan + 2) < 0;
}

// Whether a picture of `size` fits the decoded-size limit at four bytes a pixel; an unknown size
// (a header that states none) is decided once the pixels are there.
bool fitsDecodedImageLimit(const QSize& size)
{
    if (!size.isValid())
        return true;
    return qint64(size.width()) * size.height() * 4 <=
           qint64(Image::kMaxDecodedImageMegabytes) * 1024 * 1024;
}

QString tooLargePictureText(const QSize& size)
{
    return QObject::tr("The picture is too large to open (%1 × %2 pixels).")
        .arg(size.width())
        .arg(size.height());
}

// The size a picture of `size` is kept at when it is shown in `box`: scaled down to fit it (or to
// just cover it), its aspect kept; never scaled up. No box keeps every size.
QSize keptPictureSize(const QSize& size, const QSize& box, Qt::AspectRatioMode mode)
{
    if (!size.isValid() || box.isEmpty())
        return size;
    const QSize scaled = size.scaled(box, mode).expandedTo(QSize(1, 1));
    return scaled.width() < size.width() && scaled.height() < size.height() ? scaled : size;
}

// Decodes an encoded image held in memory; a truncated or damaged file is a failure, not a partial
// picture. Pictures come upright everywhere (imported, embedded and linked alike), so that a photo
// shows the same whichever way it entered the scene. With a box, a larger picture comes out at the
// size it is shown (keptPictureSize), scaled while it is decoded where its decoder can.
QImage decodeBytes(const QByteArray& bytes, QString* error, const QSize& box = QSize(),
                   Qt::AspectRatioMode mode = Qt::KeepAspectRatio)
{
    if (isTruncatedJpeg(bytes)) {
        if (error)
            *error = QObject::tr("The image file is incomplete.");
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(Image::kMaxDecodedImageMegabytes);
    // Whether the reader's own limit counts the format it decodes to (one bit a pixel for a
    // black-and-white file) or four bytes a pixel depends on the Qt release and on the decoder;
    // the program keeps every picture at four bytes a pixel, so the size the header states is
    // held to the limit at that depth here, before anything is decoded, and refused by name.
    if (!fitsDecodedImageLimit(reader.size())) {
        if (error)
            *error = tooLargePictureText(reader.size());
        return QImage();
    }
    const QSize kept = keptPictureSize(reader.size(), box, mode);
    if (kept != reader.size())
        reader.setScaledSize(kept);
    QImage image;
    if (!readPicture(reader, &image) || image.isNull()) {
        if (error)
            *error =
                QObject::tr("The file is not a readable image (%1).").arg(reader.errorString());
        return QImage();
    }
    // A kind of file whose header gives no size is held to the same limit once decoded, before
    // it is widened.
    if (!fitsDecodedImageLimit(image.size())) {
        if (error)
            *error = tooLargePictureText(image.size());
        return QImage();
    }
    if (!reader.size().isValid()) {
        const QSize shown = keptPictureSize(image.size(), box, mode);
        if (shown != image.size())
            image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

bool readFileBytes(const QString& path, QByteArray* bytes, QString* error)
{
    if (!isReadableImageFile(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QObject::tr("The image file \"%1\" cannot be opened: %2")
                         .arg(path, file.errorString());
        return false;
    }
    *bytes = file.read(Image::kMaxImageFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes->size() > Image::kMaxImageFileBytes) {
        if (error)
            *error = QObject::tr("The image file \"%1\" cannot be read.").arg(path);
        return false;
    }
    return true;
}

// Gives semi-transparent edge pixels the colour of the more opaque pixels around them.
void cleanEdgeColors(QPixmap& pixmap)
{
    if (!pixmap.isNull())
        pixmap = QPixmap::fromImage(cleanedEdgeColors(pixmap.toImage()));
}

} // namespace

QImage decodeImageBytes(const QByteArray& bytes, QString* error)
{
    return decodeBytes(bytes, error);
}

QImage decodeImageBytesToFit(const QByteArray& bytes, const QSize& box, Qt::AspectRatioMode mode,
                             QString* error)
{
    return decodeBytes(bytes, error, box, mode);
}

bool imageFileDecodes(const QString& path, QString* error)
{
    QByteArray bytes;
    return readFileBytes(path, &bytes, error) && !decodeBytes(bytes, error).isNull();
}

bool isReadableImageFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        if (error)
            *error = QObject::tr("The image file \"%1\" does not exist.").arg(path);
        return false;
    }
    // isFile() is true only for regular files (after following links): folders, devices, pipes
    // and sockets named by a project file are never opened.
    if (!info.isFile()) {
        if (error)
            *error = QObject::tr("\"%1\" is not a regular file.").arg(path);
        return false;
    }
    if (info.size() > Image::kMaxImageFileBytes) {
        if (error)
            *error = QObject::tr("The image file \"%1\" is too large.").arg(path);
        return false;
    }
    return true;
}

Image::Image() = default;

Image::Image(const Image& other) : QObject()
{
    copyFrom(other);
}

Image& Image::operator=(const Image& other)
{
    if (this != &other) {
        copyFrom(other);
        opaqueBoundsValid = false;
        opaqueOutlineValid = false;
        opaqueOutline = QPainterPath();
    }
    return *this;
}

Image::~Image() = default;

void Image::copyFrom(const Image& other)
{
    ImageData = other.ImageData;
    ImageId = other.ImageId;
    ImagePath = other.ImagePath;
    pixmap = other.pixmap;
    transparentPixmap = other.transparentPixmap;
    ClearImage = other.ClearImage;
    ImageHash = other.ImageHash;
    CaptureFileName = other.CaptureFileName;
    LinkedExternal = other.LinkedExternal;
    alphaEdgeState = other.alphaEdgeState;
}

void Image::invalidateDerived()
{
    alphaEdgeState = 0;
    transparentPixmap = QPixmap();
    opaqueBoundsValid = false;
    opaqueOutlineValid = false;
    opaqueOutline = QPainterPath();
}

QPixmap Image::currentPixmap() const
{
    return ClearImage ? transparentPixmap : pixmap.get();
}

bool readPictureFile(const QString& path, PictureFileRead* read, QString* error)
{
    if (!readFileBytes(path, &read->bytes, error))
        return false;
    const QImage decoded = decodeBytes(read->bytes, error);
    if (decoded.isNull())
        return false;
    read->pixels = toArgb32(decoded);
    return true;
}

bool Image::loadImage(const QString& path, QString* error)
{
    PictureFileRead read;
    if (!readPictureFile(path, &read, error))
        return false;
    takePictureFile(path, std::move(read));
    return true;
}

void Image::takePictureFile(const QString& path, PictureFileRead&& read)
{
    ImageData = read.bytes.toBase64();
    ImageHash = sha1Hex(read.bytes);
    read.bytes = QByteArray();
    pixmap = QPixmap::fromImage(std::move(read.pixels));
    read.pixels = QImage();
    invalidateDerived();
    ImagePath = path;
}

bool Image::buildFromPixmap(const QPixmap& source)
{
    const QImage image = toArgb32(source.toImage());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    ImageData = png.toBase64();
    ImageHash = sha1Hex(png);
    pixmap = QPixmap::fromImage(image);
    invalidateDerived();
    return true;
}

void Image::buildFromData()
{
    const QImage decoded = decodeBytes(QByteArray::fromBase64(ImageData), nullptr);
    if (decoded.width() > 0) {
        pixmap = QPixmap::fromImage(decoded);
        invalidateDerived();
    }
}

QByteArray Image::getData() const
{
    return ImageData;
}

void Image::setData(const QString& text)
{
    ImageData = text.toUtf8();
    ImageHash.clear();
}

QString Image::contentHash() const
{
    if (ImageHash.isEmpty())
        ImageHash = sha1Hex(QByteArray::fromBase64(ImageData));
    return ImageHash;
}

bool Image::linkToFile(const QString& path, bool reload, QString* error)
{
    if (!isReadableImageFile(path, error))
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // With nothing embedded or decoded there is nothing to lose: the file's header saying it
    // holds a picture is enough for a link that is decoded when it is shown (a sequence of
    // thousands of files is linked without decoding each one here).
    if (!reload && ImageData.isEmpty() && pixmap.isNull()) {
        QImageReader reader(absolute);
        if (!reader.canRead()) {
            if (error)
                *error = reader.errorString();
            return false;
        }
        ImagePath = absolute;
        LinkedExternal = true;
        clearEmbeddedData();
        releaseDecodedPixels();
        return true;
    }
    // Read and decode first and switch only on success: the embedded bytes are the only copy of
    // the picture until the linked file is known to hold a readable image.
    QByteArray bytes;
    if (!readFileBytes(absolute, &bytes, error))
        return false;
    const QImage decoded = decodeBytes(bytes, error);
    if (decoded.isNull())
        return false;
    ImagePath = absolute;
    LinkedExternal = true;
    clearEmbeddedData();
    if (!reload) {
        releaseDecodedPixels();
        return true;
    }
    pixmap = QPixmap::fromImage(toArgb32(decoded));
    invalidateDerived();
    return true;
}

void Image::clearEmbeddedData()
{
    ImageData.clear();
    ImageHash.clear();
}

void Image::releaseDecodedPixels()
{
    // Pixels that stand on an embedded file only go back to it; others are dropped, and so are
    // held ones once the record no longer embeds their file (a link took its place).
    if (ImageData.isEmpty() || !pixmap.releaseDecoded())
        pixmap = QPixmap();
    transparentPixmap = QPixmap();
    opaqueBoundsValid = false;
    opaqueOutlineValid = false;
    opaqueOutline = QPainterPath();
    alphaEdgeState = 0;
}

bool Image::canReloadLinked() const
{
    return LinkedExternal && !ImagePath.isEmpty() && QFileInfo::exists(ImagePath);
}

bool Image::reloadFromLinkedPath(QString* error)
{
    if (!canReloadLinked()) {
        if (error)
            *error = QObject::tr("The linked image file \"%1\" is missing.").arg(ImagePath);
        return false;
    }
    QByteArray bytes;
    if (!readFileBytes(ImagePath, &bytes, error))
        return false;
    const QImage decoded = decodeBytes(bytes, error);
    if (decoded.isNull())
        return false;
    pixmap = QPixmap::fromImage(toArgb32(decoded));
    invalidateDerived();
    return true;
}

void Image::notePixmapReplaced()
{
    invalidateDerived();
}

void Image::deferDecodingToData(const QSize& size)
{
    pixmap.deferToEncoded(ImageData, size);
    invalidateDerived();
}

namespace {

// The size of the PNG whose Base64 text `base64` is, read from its header, when it can be held
// for decoding when first wanted; an invalid size for another kind of file, or for one that is
// decoded now.
QSize deferrablePngSize(const QByteArray& base64)
{
    // The signature, then the header chunk's length and type, width and height (big-endian). The
    // chunks before the pixel data come first in a PNG: the head of the file holds them.
    constexpr qsizetype kHeadBase64 = 64 * 1024;
    const QByteArray head = QByteArray::fromBase64(base64.left(kHeadBase64));
    if (head.size() < 24 || !head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)) ||
        head.mid(12, 4) != "IHDR")
        return QSize();
    const auto be32 = [&](qsizetype at) {
        return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
               (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
    };
    const quint32 w = be32(16);
    const quint32 h = be32(20);
    // Within the decoded-size limit, so that a held picture is one that can decode.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu ||
        quint64(w) * h * 4 > quint64(Image::kMaxDecodedImageMegabytes) * 1024 * 1024)
        return QSize();
    // An orientation tag (which may turn the picture a quarter) makes the decoded size differ from
    // the header's: such a file, or one whose pixel data does not start within the head, is
    // decoded now as before.
    for (qsizetype at = 8;;) {
        if (at + 8 > head.size())
            return QSize();
        const QByteArray type = head.mid(at + 4, 4);
        if (type == "IDAT")
            break;
        if (type == "eXIf")
            return QSize();
        at += 12 + qsizetype(be32(at));
    }
    return QSize(int(w), int(h));
}

// The size the header of the encoded picture states, or an invalid size when it states none.
QSize statedPictureSize(const QByteArray& base64)
{
    // The header comes first in every kind of file the program keeps; what lies before a JPEG's
    // frame header (its EXIF data and colour profiles) is rarely longer than this.
    constexpr qsizetype kHeadBase64 = 512 * 1024;
    for (const qsizetype length : {kHeadBase64, base64.size()}) {
        QByteArray bytes = QByteArray::fromBase64(base64.left(length));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QSize size = reader.size();
        // A GIF is painted on its whole logical screen, while the reader states the size of its
        // first frame where the screen is far larger.
        if (bytes.startsWith("GIF8") && bytes.size() >= 10) {
            const auto le16 = [&](qsizetype at) {
                return int(quint8(bytes[at])) | (int(quint8(bytes[at + 1])) << 8);
            };
            size = size.expandedTo(QSize(le16(6), le16(8)));
        }
        if (size.isValid() || length >= base64.size())
            return size;
    }
    return QSize();
}

} // namespace

bool Image::deferDecodingOfPngData()
{
    const QSize size = deferrablePngSize(ImageData);
    if (!size.isValid())
        return false;
    deferDecodingToData(size);
    return true;
}

void Image::prepareEmbeddedPictures(std::vector<Image>& images)
{
    // Keyed by the shared text itself, not its content: a file may name one picture from any
    // number of records, and hashing every copy would cost as much as decoding it.
    std::map<const char*, const Image*> prepared;
    for (Image& image : images) {
        if (image.ImageData.isEmpty())
            continue;
        const auto [found, first] = prepared.try_emplace(image.ImageData.constData(), &image);
        if (!first && found->second->ImageData.isSharedWith(image.ImageData)) {
            image.pixmap = found->second->pixmap;
            image.invalidateDerived();
            continue;
        }
        found->second = &image;
        if (!image.deferDecodingOfPngData())
            image.buildFromData();
    }
}

qint64 Image::embeddedPicturesDecodeBytes(const std::vector<Image>& images, qint64* heldBytes)
{
    // Each distinct text once, as prepareEmbeddedPictures decodes them.
    std::set<const char*> counted;
    qint64 bytes = 0;
    if (heldBytes)
        *heldBytes = 0;
    for (const Image& image : images) {
        if (image.ImageData.isEmpty() || !counted.insert(image.ImageData.constData()).second)
            continue;
        if (const QSize held = deferrablePngSize(image.ImageData); held.isValid()) {
            if (heldBytes)
                *heldBytes += qint64(held.width()) * held.height() * 4;
            continue;
        }
        const QSize size = statedPictureSize(image.ImageData);
        if (size.isValid())
            bytes += qint64(size.width()) * size.height() * 4;
    }
    return bytes;
}

bool Image::checkTransparentImage()
{
    if (transparentPixmap.width() > 0)
        return true;
    return createTransparentImage();
}

bool Image::createTransparentImage()
{
    if (pixmap.isNull() || pixmap.width() <= 0 || pixmap.height() <= 0)
        return false;
    QImage image = toArgb32(pixmap.toImage());
    if (image.isNull())
        return false;
    usePaintBucket(image, 0, 0, 0, 0, 0, 0);
    transparentPixmap = QPixmap::fromImage(image);
    // An outline or bounds taken while the clear variant did not exist yet described no pixels.
    if (opaqueBoundsClear)
        opaqueBoundsValid = false;
    if (opaqueOutlineClear) {
        opaqueOutlineValid = false;
        opaqueOutline = QPainterPath();
    }
    alphaEdgeState = 0;
    pixmap.setEdgeColorsCleaned(true);
    cleanEdgeColors(transparentPixmap);
    alphaEdgeState = 2;
    return transparentPixmap.width() > 0;
}

void Image::sanitizeAlphaEdgeColors()
{
    if (alphaEdgeState > 1)
        return;
    // A picture that stands on its embedded file gets its edges cleaned when it is decoded.
    pixmap.setEdgeColorsCleaned(true);
    cleanEdgeColors(transparentPixmap);
    alphaEdgeState = 2;
}

void Image::ensureClearVariantForQueries()
{
    // The canvas makes the clear variant when it first draws the picture; a physics body or a
    // clip outline asked for sooner (the background just removed, a project just opened) would
    // otherwise describe no picture at all.
    if (ClearImage)
        checkTransparentImage();
}

QRectF Image::getOpaqueBounds()
{
    ensureClearVariantForQueries();
    if (opaqueBoundsValid && opaqueBoundsClear == ClearImage)
        return opaqueBounds;
    opaqueBoundsClear = ClearImage;
    QImage image = currentPixmap().toImage();
    if (image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        // Nothing is kept: a rectangle cached for the other flag would be served as this one's.
        opaqueBoundsValid = false;
        return QRectF(0, 0, 0, 0);
    }

    const int w = image.width();
    const int h = image.height();
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) > 10) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    opaqueBounds =
        maxX < 0 ? QRectF(0, 0, w, h) : QRectF(minX, minY, maxX - minX + 1, maxY - minY + 1);
    opaqueBoundsValid = true;
    return opaqueBounds;
}

QPainterPath Image::getOpaqueOutline()
{
    ensureClearVariantForQueries();
    if (opaqueOutlineValid && opaqueOutlineClear == ClearImage)
        return opaqueOutline;
    opaqueOutlineClear = ClearImage;
    opaqueOutlineValid = true;
    opaqueOutline = QPainterPath();

    QImage image = currentPixmap().toImage();
    if (image.isNull())
        return QPainterPath();
    auto ensureArgb = [](QImage& img) {
        if (img.format() != QImage::Format_ARGB32 &&
            img.format() != QImage::Format_ARGB32_Premultiplied)
            img = img.convertToFormat(QImage::Format_ARGB32);
    };
    ensureArgb(image);
    if (image.width() <= 0 || image.height() <= 0)
        return QPainterPath();

    const int m = std::max(image.width(), image.height());
    double s = 1.0;
    if (m > 256) {
        s = 256.0 / m;
        image =
            image.scaled(std::max(1, int(image.width() * s)), std::max(1, int(image.height() * s)),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ensureArgb(image);
    }
    const double k = s == 0.0 ? 1.0 : 1.0 / s;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            if (qAlpha(line[x]) < 0x60) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < image.width() && qAlpha(line[x]) >= 0x60)
                ++x;
            opaqueOutline.addRect(QRectF(x0 * k, y * k, (x - x0) * k, k));
        }
    }
    return opaqueOutline;
}
