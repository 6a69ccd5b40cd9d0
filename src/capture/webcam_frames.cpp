#include "capture/webcam_frames.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <utility>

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
        std::lock_guard<std::mutex> lock(m_mutex);
        std::swap(m_latest, frame);
    }
    // `frame` now holds the replaced one: it is let go outside the lock.
}

void WebcamFrameSlot::clear()
{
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
