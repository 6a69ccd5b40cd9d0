#include "capture/jpg_converter.h"

#include "platform/parallel_tasks.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QSaveFile>

#include <turbojpeg.h>

#include <cstring>
#include <exception>

#ifdef Q_OS_LINUX
#include <pthread.h>
#endif

namespace {

constexpr int kJpegQuality = 95;
// The largest side a camera's JPEG may claim: beyond any sensor, and a header asking more (up to
// 65535 a side, gigabytes of pixels) is refused rather than allocated.
constexpr int kMaxJpegSide = 16384;

// The decoder's pixel format for QImage::Format_RGB32: blue, green, red, unused in memory on a
// little-endian machine, XRGB on a big-endian one.
constexpr int rgb32PixelFormat()
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return TJPF_BGRX;
#else
    return TJPF_XRGB;
#endif
}

} // namespace

JpgConverter::JpgConverter(QObject* parent) : QObject(parent)
{
    // Without a thread of its own (the system will start no further thread) each frame is
    // decoded as it is handed over, on the caller's thread: live view goes on, more slowly.
    try {
        m_worker = startWorkerThread([this] { runWorker(); });
    } catch (...) {
        qWarning().noquote() << "[camera] live view decoded without a thread of its own:"
                             << workerFailureReason(std::current_exception());
    }
}

JpgConverter::~JpgConverter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_pending.reset();
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void JpgConverter::convert(QByteArray jpeg)
{
    if (!m_worker.joinable()) {
        deliver(decodeFrame(jpeg));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = std::move(jpeg);
    }
    m_wake.notify_one();
}

void JpgConverter::runWorker()
{
#ifdef Q_OS_LINUX
    // Named, so that the decoder is told apart in a debugger and a thread list.
    pthread_setname_np(pthread_self(), "vk-jpeg-decode");
#endif
    for (;;) {
        QByteArray jpeg;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_pending.has_value(); });
            if (m_stopping)
                return;
            jpeg = std::move(*m_pending);
            m_pending.reset();
        }
        try {
            deliver(decodeFrame(jpeg));
        } catch (...) {
            // Nothing to deliver with: the next frame tries again.
        }
    }
}

QImage JpgConverter::decodeFrame(const QByteArray& jpeg)
{
    // A frame that memory cannot hold is delivered as one that did not decode.
    try {
        return decodeJpg(jpeg);
    } catch (...) {
        return {};
    }
}

void JpgConverter::deliver(QImage decoded)
{
    // Delivered on the converter's thread; a converter gone meanwhile drops it with its queue.
    QMetaObject::invokeMethod(
        this,
        [this, decoded = std::move(decoded)]() {
            image = decoded;
            emit imageReady(!image.isNull());
        },
        Qt::QueuedConnection);
}

QImage JpgConverter::decodeJpg(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        return {};
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return {};
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    QImage result;
    if (tjDecompressHeader3(decoder, data, size, &width, &height, &subsampling, &colorspace) == 0 &&
        width > 0 && height > 0 && width <= kMaxJpegSide && height <= kMaxJpegSide) {
        QImage target(width, height, QImage::Format_RGB32);
        if (!target.isNull() &&
            tjDecompress2(decoder, data, size, target.bits(), width, int(target.bytesPerLine()),
                          height, rgb32PixelFormat(), 0) == 0)
            result = std::move(target);
    }
    tjDestroy(decoder);
    return result;
}

QByteArray JpgConverter::encodeJpg(const QImage& image)
{
    if (image.isNull())
        return {};
    // The encoder reads four bytes per pixel: a picture in any other layout (a greyscale JPEG
    // read from disk, for one) is converted first rather than read past its end.
    const QImage pixels =
        (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    tjhandle encoder = tjInitCompress();
    if (!encoder)
        return {};
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    QByteArray bytes;
    if (tjCompress2(encoder, pixels.constBits(), pixels.width(), int(pixels.bytesPerLine()),
                    pixels.height(), rgb32PixelFormat(), &buffer, &length, TJSAMP_411, kJpegQuality,
                    0) == 0 &&
        buffer && length > 0)
        bytes = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(length));
    tjFree(buffer);
    tjDestroy(encoder);
    return bytes;
}

bool JpgConverter::saveJpg(const QImage& image, const QString& path)
{
    const QByteArray bytes = encodeJpg(image);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
