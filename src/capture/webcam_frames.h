#pragma once

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace cv {
class Mat;
}

// How the bytes of a camera frame are laid out.
enum class WebcamPixelFormat {
    Bgra, // one plane, 4 bytes per pixel: blue, green, red, alpha
    Nv12, // a full-size luma plane, then a half-height plane of interleaved U and V
    Yuyv, // one plane, 2 bytes per pixel: Y0 U Y1 V for every two pixels
    Other,
};

// A mapped frame: plane pointers and their row strides in bytes, which may exceed the pixel bytes.
struct WebcamFrameView
{
    WebcamPixelFormat format = WebcamPixelFormat::Other;
    int width = 0;
    int height = 0;
    const uchar* planes[2] = {nullptr, nullptr};
    qsizetype strides[2] = {0, 0};
};

// A frame the camera handed over and that is kept alive until the last holder lets go. Mapping
// gives read access to its bytes until `unmap`.
class WebcamHeldFrame
{
public:
    virtual ~WebcamHeldFrame() = default;
    virtual bool map(WebcamFrameView& view) = 0;
    virtual void unmap() = 0;
};

// Copies the luma rows and then the chroma rows of an NV12 frame, honouring each plane's stride,
// into one contiguous single-channel matrix of (height + height / 2) rows × width columns.
bool packNv12(const WebcamFrameView& view, cv::Mat& out);
// Converts a mapped frame to 8-bit BGRA (`withAlpha`) or BGR. False for an unknown layout.
bool convertWebcamFrame(const WebcamFrameView& view, bool withAlpha, cv::Mat& out);

// The newest frame of a running camera. Frames may be offered from any thread; a reader takes
// its own reference under the lock and converts outside it, so a slow reader never holds frames
// back and only the newest one is kept.
class WebcamFrameSlot
{
public:
    // Keeps `frame` as the newest one. A delivery without an image (null) keeps the previous one.
    void offer(std::shared_ptr<WebcamHeldFrame> frame);
    // Called after every frame kept, on the thread that offered it (empty: none). Once set to
    // another, the one before is never called again.
    void setOfferListener(std::function<void()> listener);
    void clear();
    bool hasFrame() const;
    // Converts the newest frame; false before the first frame or for an unknown layout.
    bool copyBgra(cv::Mat& out) const;
    bool copyBgr(cv::Mat& out) const;

private:
    std::shared_ptr<WebcamHeldFrame> latest() const;
    bool copy(bool withAlpha, cv::Mat& out) const;

    mutable std::mutex m_mutex;
    std::shared_ptr<WebcamHeldFrame> m_latest;
    std::function<void()> m_listener;
};

// A decoded picture held as a frame: 32-bit, blue, green, red and a fourth byte per pixel.
class WebcamImageFrame : public WebcamHeldFrame
{
public:
    explicit WebcamImageFrame(QImage image) : m_image(std::move(image)) {}
    bool map(WebcamFrameView& view) override;
    void unmap() override {}

private:
    QImage m_image;
};

// Decodes a camera's JPEG (MJPEG) frames on a thread of its own and offers each picture to the
// slot, so that the GUI thread's live view only copies a decoded frame. Only the newest frame
// waits: one that arrives while another is waiting takes its place. A frame that does not
// decode is dropped (the slot keeps the one before). When the system gives it no thread, each
// frame is decoded as it is submitted.
class WebcamJpegDecoder
{
public:
    explicit WebcamJpegDecoder(WebcamFrameSlot& slot);
    // Stops the thread; a frame still waiting is dropped.
    ~WebcamJpegDecoder();
    WebcamJpegDecoder(const WebcamJpegDecoder&) = delete;
    WebcamJpegDecoder& operator=(const WebcamJpegDecoder&) = delete;

    // From any thread.
    void submit(QByteArray jpeg);
    // Frames decoded (or dropped as undecodable) so far.
    int finished() const;

private:
    void run();
    void decode(const QByteArray& jpeg);

    WebcamFrameSlot& m_slot;
    mutable std::mutex m_mutex;
    std::mutex m_inline; // one frame at a time when there is no thread of its own
    std::condition_variable m_wake;
    std::optional<QByteArray> m_waiting;
    bool m_stopping = false;
    int m_finished = 0;
    std::thread m_thread;
};
