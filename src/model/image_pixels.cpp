#include "model/image_pixels.h"

#include "model/image.h"
#include "model/image_pixels_hook.h"
#include "platform/parallel_tasks.h"
#include "platform/thread_priority.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>

Q_LOGGING_CATEGORY(lcImagePixels, "vellumkin.image.pixels", QtWarningMsg)

struct ImagePixels::Held
{
    QByteArray base64;
    QSize size;
    qint64 key = 0;
    // Guards everything below; held for the whole of a decode, so that a picture is decoded once
    // however many threads want it.
    std::mutex mutex;
    QPixmap decoded;
    QPixmap cleaned;
    QString error;
    std::atomic<bool> failed{false};
    std::atomic<bool> hasDecoded{false};
    std::atomic<bool> hasCleaned{false};
    std::atomic<bool> queued{false};
};

std::function<void()> embeddedPictureDecodeStarting;

namespace {

std::atomic<qint64> nextHeldKey{1};
// Pictures up to this many pixels decode in a few milliseconds: the canvas decodes them itself
// and shows them at once, rather than paint a frame without them.
constexpr qint64 kDecodeWhileDrawingPixels = 512 * 512;

// Decodes the held file; the mutex is held. Pixels with alpha come premultiplied, the form a
// pixmap keeps them in, so that making the pixmap copies nothing.
QPixmap decodeHeld(ImagePixels::Held& held)
{
    if (held.failed)
        return QPixmap();
    QString error;
    QImage image = decodeImageBytes(QByteArray::fromBase64(held.base64), &error);
    if (!image.isNull() && image.size() != held.size) {
        image = QImage();
        error = QObject::tr("The picture's size does not match its record.");
    }
    if (image.isNull()) {
        held.error = error;
        held.failed = true;
        qCWarning(lcImagePixels) << "[image] an embedded picture does not decode:" << error;
        return QPixmap();
    }
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(std::move(image));
}

// The wanted form of the pixels, made now where missing; the mutex is held.
QPixmap variantLockedOrThrow(ImagePixels::Held& held, bool cleaned)
{
    if (embeddedPictureDecodeStarting)
        embeddedPictureDecodeStarting();
    if (!cleaned) {
        if (held.decoded.isNull()) {
            held.decoded = decodeHeld(held);
            held.hasDecoded = !held.decoded.isNull();
        }
        return held.decoded;
    }
    if (held.cleaned.isNull()) {
        // The plain form is kept only when something asked for it.
        const QPixmap source = held.decoded.isNull() ? decodeHeld(held) : held.decoded;
        if (source.isNull())
            return QPixmap();
        held.cleaned = QPixmap::fromImage(cleanedEdgeColors(source.toImage()));
        held.hasCleaned = !held.cleaned.isNull();
    }
    return held.cleaned;
}

// The same, a picture that memory cannot hold failing as one that does not decode, on whichever
// thread decodes it (the canvas's background decodes among them).
QPixmap variantLocked(ImagePixels::Held& held, bool cleaned)
{
    try {
        return variantLockedOrThrow(held, cleaned);
    } catch (...) {
        held.error = workerFailureReason(std::current_exception());
        held.failed = true;
        qCWarning(lcImagePixels) << "[image] an embedded picture does not decode:" << held.error;
        return QPixmap();
    }
}

QThreadPool& decodePool()
{
    // A few threads: each decode is one picture, and the window keeps the processor it needs.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 1, 4));
        // Decodes still queued when the application goes are dropped, and the one running is
        // waited for, before the application's objects go.
        qAddPostRoutine([] {
            decodePool().clear();
            decodePool().waitForDone();
        });
        return p;
    }();
    return *pool;
}

} // namespace

ImageDecodeNotifier& ImageDecodeNotifier::instance()
{
    static ImageDecodeNotifier* notifier = [] {
        auto* n = new ImageDecodeNotifier;
        if (QCoreApplication::instance())
            n->moveToThread(QCoreApplication::instance()->thread());
        return n;
    }();
    return *notifier;
}

ImagePixels::ImagePixels() = default;
ImagePixels::ImagePixels(const ImagePixels& other) = default;
ImagePixels& ImagePixels::operator=(const ImagePixels& other) = default;
ImagePixels::~ImagePixels() = default;

ImagePixels& ImagePixels::operator=(const QPixmap& pixels)
{
    m_pixels = pixels;
    m_held.reset();
    m_edgeCleaned = false;
    return *this;
}

void ImagePixels::deferToEncoded(const QByteArray& base64, const QSize& size)
{
    auto held = std::make_shared<Held>();
    held->base64 = base64;
    held->size = size;
    held->key = nextHeldKey++;
    m_held = std::move(held);
    m_pixels = QPixmap();
    m_edgeCleaned = false;
}

bool ImagePixels::holdsEncoded() const
{
    return m_held != nullptr;
}

bool ImagePixels::isDecoded() const
{
    if (!m_held)
        return !m_pixels.isNull();
    return m_edgeCleaned ? m_held->hasCleaned.load() : m_held->hasDecoded.load();
}

bool ImagePixels::releaseDecoded()
{
    if (!m_held)
        return false;
    std::lock_guard lock(m_held->mutex);
    m_held->decoded = QPixmap();
    m_held->cleaned = QPixmap();
    m_held->hasDecoded = false;
    m_held->hasCleaned = false;
    m_edgeCleaned = false;
    return true;
}

QPixmap ImagePixels::get() const
{
    if (!m_held)
        return m_pixels;
    std::lock_guard lock(m_held->mutex);
    return variantLocked(*m_held, m_edgeCleaned);
}

QPixmap ImagePixels::forDrawing() const
{
    if (!m_held)
        return m_pixels;
    Held& held = *m_held;
    if (qint64(held.size.width()) * held.size.height() <= kDecodeWhileDrawingPixels)
        return get();
    {
        // A picture being decoded right now is not waited for.
        std::unique_lock lock(held.mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            const QPixmap& ready = m_edgeCleaned ? held.cleaned : held.decoded;
            if (!ready.isNull())
                return ready;
        }
    }
    if (held.failed || held.queued.exchange(true))
        return QPixmap();
    const std::shared_ptr<Held> keep = m_held;
    const bool cleaned = m_edgeCleaned;
    decodePool().start([keep, cleaned] {
        lowerCurrentThreadPriority();
        bool ready = false;
        {
            std::lock_guard lock(keep->mutex);
            ready = !variantLocked(*keep, cleaned).isNull();
            keep->queued = false;
        }
        if (ready) {
            ImageDecodeNotifier* notifier = &ImageDecodeNotifier::instance();
            QMetaObject::invokeMethod(
                notifier, [notifier] { emit notifier->pixelsDecoded(); }, Qt::QueuedConnection);
        }
    });
    return QPixmap();
}

QString ImagePixels::decodeError() const
{
    if (!m_held)
        return QString();
    std::lock_guard lock(m_held->mutex);
    return m_held->error;
}

bool ImagePixels::isNull() const
{
    if (!m_held)
        return m_pixels.isNull();
    return m_held->failed || m_held->size.isEmpty();
}

QSize ImagePixels::size() const
{
    if (!m_held)
        return m_pixels.size();
    return m_held->failed ? QSize() : m_held->size;
}

qint64 ImagePixels::cacheKey() const
{
    if (!m_held)
        return m_pixels.cacheKey();
    // Below zero, apart from the pixmaps' own keys; the cleaned form is another picture.
    return -(m_held->key * 2 + (m_edgeCleaned ? 1 : 0));
}

void ImagePixels::setEdgeColorsCleaned(bool cleaned)
{
    if (m_held) {
        m_edgeCleaned = cleaned;
        return;
    }
    if (cleaned && !m_pixels.isNull())
        m_pixels = QPixmap::fromImage(cleanedEdgeColors(m_pixels.toImage()));
}

QImage cleanedEdgeColors(const QImage& source)
{
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return source;
    QImage current = source.format() == QImage::Format_ARGB32
                         ? source
                         : source.convertToFormat(QImage::Format_ARGB32);
    const int w = current.width();
    const int h = current.height();
    for (int pass = 0; pass < 3; ++pass) {
        QImage next = current.copy();
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(current.constScanLine(y));
            auto* dst = reinterpret_cast<QRgb*>(next.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const int a = qAlpha(src[x]);
                if (a <= 0 || a >= 200)
                    continue;
                long long sumR = 0, sumG = 0, sumB = 0, sumW = 0;
                for (int wy = std::max(0, y - 3); wy <= std::min(h - 1, y + 3); ++wy) {
                    const auto* row = reinterpret_cast<const QRgb*>(current.constScanLine(wy));
                    for (int wx = std::max(0, x - 3); wx <= std::min(w - 1, x + 3); ++wx) {
                        const QRgb c = row[wx];
                        const int ca = qAlpha(c);
                        if (ca <= a)
                            continue;
                        sumR += static_cast<long long>(qRed(c)) * ca;
                        sumG += static_cast<long long>(qGreen(c)) * ca;
                        sumB += static_cast<long long>(qBlue(c)) * ca;
                        sumW += ca;
                    }
                }
                if (sumW > 0)
                    dst[x] = qRgba(int(sumR / sumW), int(sumG / sumW), int(sumB / sumW), a);
            }
        }
        current = next;
    }
    return current;
}
