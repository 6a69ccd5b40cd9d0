#ifndef VK_MODEL_IMAGE_PIXELS_H
#define VK_MODEL_IMAGE_PIXELS_H

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

// Tells the canvas that pixels decoded in the background are ready to be shown. Lives on the
// application's thread; its signal is emitted there.
class ImageDecodeNotifier : public QObject
{
    Q_OBJECT

public:
    static ImageDecodeNotifier& instance();

signals:
    void pixelsDecoded();
};

// The decoded pixels of an image record. Either it holds pixels given to it, or it holds only the
// encoded file they come from (the record's Base64 text, shared with it) and decodes that when the
// pixels are first wanted: a large picture costs its decoded size only once it is looked at.
// Decoding is thread-safe and done once for all the copies that share the encoded file (undo
// snapshots copy image records); it may run on whichever thread asks first, or in the background
// for the canvas, which must not wait for it.
class ImagePixels
{
public:
    ImagePixels();
    ImagePixels(const ImagePixels& other);
    ImagePixels& operator=(const ImagePixels& other);
    ~ImagePixels();

    // Pixels given directly; any encoded file held before is let go.
    ImagePixels& operator=(const QPixmap& pixels);

    // Holds only `base64`, the encoded file of a picture of `size`, until the pixels are wanted.
    void deferToEncoded(const QByteArray& base64, const QSize& size);
    // An encoded file stands behind the pixels (decoded or not).
    bool holdsEncoded() const;
    bool isDecoded() const;
    // Lets the decoded pixels of a held file go; they are decoded again when wanted. False when
    // there is no encoded file to bring them back from.
    bool releaseDecoded();

    // The pixels, decoded now on this thread when only the encoded file is held. A file that does
    // not decode gives a null pixmap, and decodeError() says why.
    QPixmap get() const;
    operator QPixmap() const { return get(); }
    // For drawing, never waiting long: the pixels when they are decoded (a small picture is
    // decoded now); otherwise a null pixmap, with the decoding started in the background (the
    // notifier signals when it is done).
    QPixmap forDrawing() const;
    QString decodeError() const;

    // Asked of a held file without decoding it.
    bool isNull() const;
    QSize size() const;
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // The same for as long as the picture is the same, across decoding and letting go.
    qint64 cacheKey() const;

    // Whether the pixels are shown with their edge colours cleaned (see cleanedEdgeColors); held
    // files get it applied when they are decoded.
    void setEdgeColorsCleaned(bool cleaned);

    QImage toImage() const { return get().toImage(); }
    QPixmap scaled(const QSize& size, Qt::AspectRatioMode aspect = Qt::IgnoreAspectRatio,
                   Qt::TransformationMode mode = Qt::FastTransformation) const
    {
        return get().scaled(size, aspect, mode);
    }
    QPixmap scaled(int w, int h, Qt::AspectRatioMode aspect = Qt::IgnoreAspectRatio,
                   Qt::TransformationMode mode = Qt::FastTransformation) const
    {
        return get().scaled(w, h, aspect, mode);
    }
    QPixmap transformed(const QTransform& transform,
                        Qt::TransformationMode mode = Qt::FastTransformation) const
    {
        return get().transformed(transform, mode);
    }
    bool save(QIODevice* device, const char* format = nullptr, int quality = -1) const
    {
        return get().save(device, format, quality);
    }

    struct Held;

private:
    QPixmap m_pixels;
    std::shared_ptr<Held> m_held;
    bool m_edgeCleaned = false;
};

// Gives semi-transparent edge pixels the colour of the more opaque pixels around them, so that
// scaled or filtered drawing shows no dark fringes. A null image comes back as it was.
QImage cleanedEdgeColors(const QImage& image);

#endif // VK_MODEL_IMAGE_PIXELS_H
