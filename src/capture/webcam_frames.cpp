/*
 * Holds the newest camera frame and converts it to BGRA or BGR when a reader asks. JPEG bytes go
 * through WebcamJpegDecoder, which decodes them and offers the picture to its WebcamFrameSlot as a
 * WebcamImageFrame. A read takes a reference to the newest frame, maps it, converts it and unmaps
 * it. Slot and decoder each guard their state with a mutex of their own, and the slot must outlive
 * the decoder, which keeps a reference to it.
 */
#include "capture/webcam_frames.h"

#include "capture/jpg_converter.h"
#include "platform/parallel_tasks.h"

#include <QDebug>

#ifdef Q_OS_LINUX
#include <pthread.h>
#endif

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <exception>
#include <utility>

// Brings both planes into the single matrix that OpenCV's NV12 conversions take, whatever padding
// the camera's rows carry. 1280 × 720 gives 1080 rows of 1280 bytes: luma in rows 0 to 719, chroma
// from row 720.
bool packNv12(const WebcamFrameView& view, cv::Mat& out)
{
    if (view.format != WebcamPixelFormat::Nv12 || view.width <= 0 || view.height <= 0)
        return false;
    if (!view.planes[0] || !view.planes[1])
        return false;
    const int w = view.width;
    const int h = view.height;
    out.create(h + h / 2, w, CV_8UC1);
    for (int row = 0; row < h; ++row)
        std::memcpy(out.ptr(row), view.planes[0] + row * view.strides[0], std::size_t(w));
    // A chroma row has half as many samples across but two bytes for each, U and V, so it is as
    // long as a luma row.
    for (int row = 0; row < h / 2; ++row)
        std::memcpy(out.ptr(h + row), view.planes[1] + row * view.strides[1], std::size_t(w));
    return true;
}

bool convertWebcamFrame(const WebcamFrameView& view, bool withAlpha, cv::Mat& out)
{
    if (view.width <= 0 || view.height <= 0)
        return false;
    switch (view.format) {
    case WebcamPixelFormat::Bgra: {
        if (!view.planes[0])
            return false;
        // Only wraps the camera's bytes; the copy or conversion below reads through the stride.
        const cv::Mat wrapped(view.height, view.width, CV_8UC4, const_cast<uchar*>(view.planes[0]),
                              std::size_t(view.strides[0]));
        if (withAlpha)
            wrapped.copyTo(out);
        else
            cv::cvtColor(wrapped, out, cv::COLOR_BGRA2BGR);
        break;
    }
    case WebcamPixelFormat::Nv12: {
        cv::Mat packed;
        if (!packNv12(view, packed))
            return false;
        cv::cvtColor(packed, out, withAlpha ? cv::COLOR_YUV2BGRA_NV12 : cv::COLOR_YUV2BGR_NV12);
        break;
    }
    case WebcamPixelFormat::Yuyv: {
        if (!view.planes[0])
            return false;
        const cv::Mat wrapped(view.height, view.width, CV_8UC2, const_cast<uchar*>(view.planes[0]),
                              std::size_t(view.strides[0]));
        cv::cvtColor(wrapped, out, withAlpha ? cv::COLOR_YUV2BGRA_YUY2 : cv::COLOR_YUV2BGR_YUY2);
        break;
    }
    case WebcamPixelFormat::Other:
        return false;
    }
    return !out.empty();
}

void WebcamFrameSlot::offer(std::shared_ptr<WebcamHeldFrame> frame)
{
    if (!frame)
        return;
    {
        // The listener runs with this lock held, so it must not call back into the slot: the mutex
        // is not recursive and the thread would block on itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        std::swap(m_latest, frame);
        // Under the lock, so that a listener replaced is not called after its replacement.
        if (m_listener)
            m_listener();
    }
    // `frame` now holds the replaced one: it is let go outside the lock.
}

void WebcamFrameSlot::setOfferListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener = std::move(listener);
}

void WebcamFrameSlot::clear()
{
    // Declared before the lock, so it is destroyed after the lock is released and the old frame is
    // not freed under it.
    std::shared_ptr<WebcamHeldFrame> dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::swap(m_latest, dropped);
}

bool WebcamFrameSlot::hasFrame() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_latest != nullptr;
}

std::shared_ptr<WebcamHeldFrame> WebcamFrameSlot::latest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_latest;
}

bool WebcamFrameSlot::copy(bool withAlpha, cv::Mat& out) const
{
    // This reference keeps the frame alive through the conversion even if offer or clear replaces
    // it meanwhile.
    const std::shared_ptr<WebcamHeldFrame> frame = latest();
    if (!frame)
        return false;
    WebcamFrameView view;
    if (!frame->map(view))
        return false;
    const bool ok = convertWebcamFrame(view, withAlpha, out);
    frame->unmap();
    return ok;
}

bool WebcamFrameSlot::copyBgra(cv::Mat& out) const
{
    return copy(true, out);
}

bool WebcamFrameSlot::copyBgr(cv::Mat& out) const
{
    return copy(false, out);
}

bool WebcamImageFrame::map(WebcamFrameView& view)
{
    if (m_image.isNull() || m_image.depth() != 32)
        return false;
    view.format = WebcamPixelFormat::Bgra;
    view.width = m_image.width();
    view.height = m_image.height();
    // constBits does not detach the image, so the pointer stays valid for as long as this frame
    // holds it.
    view.planes[0] = m_image.constBits();
    view.strides[0] = m_image.bytesPerLine();
    return true;
}

WebcamJpegDecoder::WebcamJpegDecoder(WebcamFrameSlot& slot) : m_slot(slot)
{
    // Without a thread of its own (the system will start no further thread) each frame is
    // decoded as it is submitted, on the camera's thread: live view goes on, more slowly.
    try {
        m_thread = startWorkerThread([this] { run(); });
    } catch (...) {
        qWarning().noquote() << "[webcam] frames decoded without a thread of their own:"
                             << workerFailureReason(std::current_exception());
    }
}

WebcamJpegDecoder::~WebcamJpegDecoder()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so the worker cannot check its condition, miss the change and then
        // sleep through the notification. A decode already under way finishes before join returns.
        m_stopping = true;
        m_waiting.reset();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WebcamJpegDecoder::submit(QByteArray jpeg)
{
    if (!m_thread.joinable()) {
        // Submitting threads decode in turn here, as the single worker would.
        const std::lock_guard<std::mutex> inline_(m_inline);
        decode(jpeg);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A waiting frame replaced here is never decoded and does not count in finished().
        m_waiting = std::move(jpeg);
    }
    m_wake.notify_one();
}

int WebcamJpegDecoder::finished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

void WebcamJpegDecoder::run()
{
#ifdef Q_OS_LINUX
    pthread_setname_np(pthread_self(), "vk-webcam-jpeg");
#endif
    for (;;) {
        QByteArray jpeg;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition covers spurious wakeups and a frame submitted before the thread got
            // here, whose notification nobody heard.
            m_wake.wait(lock, [this] { return m_stopping || m_waiting.has_value(); });
            if (m_stopping)
                return;
            jpeg = std::move(*m_waiting);
            m_waiting.reset();
        }
        // Decoded without the lock, so submit can leave the next frame meanwhile.
        decode(jpeg);
    }
}

void WebcamJpegDecoder::decode(const QByteArray& jpeg)
{
    // A frame that memory cannot hold is dropped as one that does not decode.
    try {
        QImage picture = JpgConverter::decodeJpg(jpeg);
        if (!picture.isNull())
            m_slot.offer(std::make_shared<WebcamImageFrame>(std::move(picture)));
    } catch (...) {
    }
    // Counted after the offer: once finished() has risen for a frame, its picture has already
    // reached the slot.
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_finished;
}
