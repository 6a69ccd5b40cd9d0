#ifndef VK_MODEL_IMAGE_H
#define VK_MODEL_IMAGE_H

#include "model/image_pixels.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <vector>

// One bitmap of the scene, embedded (its encoded file as Base64 text) or linked to a file. It
// derives the clear variant (background knocked out), the rectangle and outline of its opaque
// pixels and cleaned edge colours on demand, and caches them until its pixels change.
struct PictureFileRead;

class Image : public QObject
{
    Q_OBJECT

public:
    Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    ~Image() override;

    // Largest image file that is read (linked files come from project files written elsewhere).
    static constexpr qint64 kMaxImageFileBytes = qint64(512) * 1024 * 1024;
    // Largest decoded picture, in megabytes of pixels: a small file may announce a huge size.
    static constexpr int kMaxDecodedImageMegabytes = 256;

    bool loadImage(const QString& path, QString* error = nullptr);
    // The window's half of loadImage: takes a file read and decoded by readPictureFile. The read
    // is emptied: its decoded pixels become the pixmap rather than being copied, so that a drop of
    // many pictures holds each one decoded once.
    void takePictureFile(const QString& path, PictureFileRead&& read);
    bool buildFromPixmap(const QPixmap& source);
    void buildFromData();
    QByteArray getData() const;
    void setData(const QString& text);
    QString contentHash() const;

    bool linkToFile(const QString& path, bool reload, QString* error = nullptr);
    void clearEmbeddedData();
    void releaseDecodedPixels();
    bool canReloadLinked() const;
    bool reloadFromLinkedPath(QString* error = nullptr);
    void notePixmapReplaced();
    // Keeps only the encoded file in ImageData (a picture of `size`) and lets the pixels be
    // decoded when they are first wanted.
    void deferDecodingToData(const QSize& size);
    // The same for a PNG in ImageData, its size read from the file's header; false (nothing
    // changed) for another kind of file or a header that does not give a usable size.
    bool deferDecodingOfPngData();
    // Readies the embedded pictures of a scene just read: a PNG is held for decoding when first
    // wanted, another kind of file is decoded now. Records that share one stored file's text (the
    // reader gives every record naming a stored picture the same text) share one decoding too.
    static void prepareEmbeddedPictures(std::vector<Image>& images);
    // What prepareEmbeddedPictures decodes at once, in bytes at four bytes a pixel: each distinct
    // text that is not held for later, once, at the size its header states (a header that states
    // none counts nothing here; its picture is held to the decode limit alone). `heldBytes`
    // receives the same for the PNGs held until they are shown.
    static qint64 embeddedPicturesDecodeBytes(const std::vector<Image>& images,
                                              qint64* heldBytes = nullptr);

    bool checkTransparentImage();
    bool createTransparentImage();
    void sanitizeAlphaEdgeColors();
    QRectF getOpaqueBounds();
    QPainterPath getOpaqueOutline();

    QByteArray ImageData;
    ImagePixels pixmap;
    QPixmap transparentPixmap;
    bool ClearImage = false;
    int ImageId = -1;
    QString CaptureFileName;
    bool LinkedExternal = false;
    mutable QString ImageHash;
    QString ImagePath;
    QRectF opaqueBounds;
    bool opaqueBoundsValid = false;
    bool opaqueBoundsClear = false;
    QPainterPath opaqueOutline;
    bool opaqueOutlineValid = false;
    bool opaqueOutlineClear = false;
    int alphaEdgeState = 0;

private:
    void copyFrom(const Image& other);
    void invalidateDerived();
    QPixmap currentPixmap() const;
    void ensureClearVariantForQueries();
};

// Checks a path before an image file is opened: it must name a regular file (not a folder, device,
// pipe or socket) no larger than Image::kMaxImageFileBytes.
bool isReadableImageFile(const QString& path, QString* error = nullptr);

// Decodes an encoded picture held in memory, upright (its orientation tag applied), within the
// decoded-size limit; a truncated or damaged file gives a null image and the reason.
QImage decodeImageBytes(const QByteArray& bytes, QString* error = nullptr);
// The same for a picture kept only at the size it is shown: one larger than `box` comes out
// scaled down, while it is decoded where its decoder can, to fit inside the box
// (Qt::KeepAspectRatio) or to just cover it (Qt::KeepAspectRatioByExpanding), its aspect kept; a
// smaller one comes out as it is.
QImage decodeImageBytesToFit(const QByteArray& bytes, const QSize& box, Qt::AspectRatioMode mode,
                             QString* error = nullptr);

// A picture file's bytes and its decoded pixels, as Image::loadImage reads them.
struct PictureFileRead
{
    QByteArray bytes;
    QImage pixels;
};
// Reads and decodes the file at path by the same checks and with the same reasons as
// Image::loadImage, which then only makes the pixmap. Safe on any thread.
bool readPictureFile(const QString& path, PictureFileRead* read, QString* error = nullptr);

// Whether the file at path decodes whole, by the same checks and with the same reasons as
// Image::loadImage; for a picture that is linked and decoded only later. Safe on any thread.
bool imageFileDecodes(const QString& path, QString* error = nullptr);

#endif // VK_MODEL_IMAGE_H
