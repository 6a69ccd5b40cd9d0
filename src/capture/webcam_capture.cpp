/*
 * Runs a real camera through Qt Multimedia and feeds its frames to the slot that the base class
 * grabs from. open() builds camera, session, sink and decoder, connects them, picks a format and
 * starts the camera without waiting for a picture. From then on the sink's callback pushes frames:
 * JPEG ones as copied bytes to the decoder, others straight into the slot as held frames whose
 * pixels are read only when mapped. Errors and unplugging only set the loss flag; the objects stay
 * until close(), which takes them down in a fixed order and also cleans up after an open that
 * failed halfway.
 */
#include "capture/webcam_capture.h"

#include "capture/jpg_converter.h"

#include <QCamera>
#include <QCameraFormat>
#include <QCoreApplication>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace {

// A frame from the video sink. The layouts the converter knows (BGRA, NV12 and the packed YUYV
// most cameras send uncompressed) are read in place, JPEG frames are decoded, and anything else
// (including BGRX, whose fourth byte is not opacity) goes through Qt's own conversion.
class QtHeldFrame : public WebcamHeldFrame
{
public:
    explicit QtHeldFrame(const QVideoFrame& frame) : m_frame(frame) {}
    // Fills `view` with pointers into memory this object keeps, so the view must not outlive it.
    // For the directly read layouts the pointers hold only until unmap().
    bool map(WebcamFrameView& view) override
    {
        const QVideoFrameFormat::PixelFormat format = m_frame.pixelFormat();
        WebcamPixelFormat layout = WebcamPixelFormat::Other;
        if (format == QVideoFrameFormat::Format_BGRA8888)
            layout = WebcamPixelFormat::Bgra;
        else if (format == QVideoFrameFormat::Format_NV12)
            layout = WebcamPixelFormat::Nv12;
        else if (format == QVideoFrameFormat::Format_YUYV)
            layout = WebcamPixelFormat::Yuyv;
        if (layout != WebcamPixelFormat::Other) {
            if (!m_frame.map(QVideoFrame::ReadOnly))
                return false;
            m_mapped = true;
            view.format = layout;
            view.width = m_frame.width();
            view.height = m_frame.height();
            // NV12 has two planes, brightness and then interleaved colour; BGRA and YUYV have one.
            // The bound of 2 keeps the writes to the view's plane entries 0 and 1.
            for (int p = 0; p < m_frame.planeCount() && p < 2; ++p) {
                view.planes[p] = m_frame.bits(p);
                view.strides[p] = m_frame.bytesPerLine(p);
            }
            return true;
        }
        // The converted picture is kept, so mapping the same frame again costs no second decode. A
        // failed conversion leaves it null and is tried again on the next call.
        if (m_image.isNull())
            m_image = decoded();
        if (m_image.isNull())
            return false;
        view.format = WebcamPixelFormat::Bgra; // ARGB32 words are B, G, R, A bytes here
        view.width = m_image.width();
        view.height = m_image.height();
        view.planes[0] = m_image.constBits();
        view.strides[0] = m_image.bytesPerLine();
        return true;
    }
    void unmap() override
    {
        // Only the directly read path sets m_mapped. A converted frame was not left mapped here,
        // and its image stays for the next map().
        if (m_mapped)
            m_frame.unmap();
        m_mapped = false;
    }

private:
    QImage decoded()
    {
        QImage image;
        if (m_frame.pixelFormat() == QVideoFrameFormat::Format_Jpeg) {
            image = JpgConverter::decodeJpg(jpegBytesOf(m_frame));
        } else {
            image = m_frame.toImage();
        }
        // Converting a null image gives a null image, so a failed decode reaches map() as null and
        // is refused there.
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    QVideoFrame m_frame;
    QImage m_image;
    bool m_mapped = false;
};

} // namespace

std::shared_ptr<WebcamHeldFrame> makeHeldVideoFrame(const QVideoFrame& frame)
{
    return std::make_shared<QtHeldFrame>(frame);
}

QByteArray jpegBytesOf(const QVideoFrame& frame)
{
    if (frame.pixelFormat() != QVideoFrameFormat::Format_Jpeg)
        return {};
    // Mapping needs a non-const frame. This copy is a second handle to the same pixel data, not a
    // copy of the pixels.
    QVideoFrame mapped = frame;
    if (!mapped.map(QVideoFrame::ReadOnly))
        return {};
    // This constructor copies the bytes, so they stay valid after the unmap below and can be
    // handed to another thread.
    QByteArray bytes(reinterpret_cast<const char*>(mapped.bits(0)), mapped.mappedBytes(0));
    mapped.unmap();
    return bytes;
}

namespace {

// `continuous` stays false for every control, so webcamModeFor() answers a request for "on" with
// Auto, or with nothing when the automatic mode is missing too.
WebcamModeSupport supportFor(const QCamera& camera, WebcamModeControl control)
{
    WebcamModeSupport support;
    switch (control) {
    case WebcamModeControl::Focus:
        support.locked = camera.isFocusModeSupported(QCamera::FocusModeManual);
        support.automatic = camera.isFocusModeSupported(QCamera::FocusModeAuto);
        break;
    case WebcamModeControl::Exposure:
        support.locked = camera.isExposureModeSupported(QCamera::ExposureManual);
        support.automatic = camera.isExposureModeSupported(QCamera::ExposureAuto);
        break;
    case WebcamModeControl::WhiteBalance:
        support.locked = camera.isWhiteBalanceModeSupported(QCamera::WhiteBalanceManual);
        support.automatic = camera.isWhiteBalanceModeSupported(QCamera::WhiteBalanceAuto);
        break;
    }
    return support;
}

std::vector<WebcamFormatCandidate> candidatesOf(const QList<QCameraFormat>& formats)
{
    std::vector<WebcamFormatCandidate> candidates;
    for (int i = 0; i < formats.size(); ++i) {
        const QCameraFormat& format = formats[i];
        const QSize size = format.resolution();
        // Skipping entries shifts positions: with formats 0×0 and 640×480, the second becomes
        // candidate 0. The result serves for listing sizes, not for indexing back into `formats`.
        if (size.width() <= 0 || size.height() <= 0)
            continue;
        candidates.push_back({size.width(), size.height(),
                              double(qMax(0.0f, format.maxFrameRate())),
                              format.pixelFormat() == QVideoFrameFormat::Format_Jpeg});
    }
    return candidates;
}

// The formats as plain values, in the device's order.
std::vector<WebcamFormatDescription> descriptionsOf(const QList<QCameraFormat>& formats)
{
    std::vector<WebcamFormatDescription> descriptions;
    descriptions.reserve(std::size_t(formats.size()));
    // One entry per format with none left out, because applyFormat() uses the planned position as
    // an index into the same list.
    for (const QCameraFormat& format : formats)
        descriptions.push_back({format.resolution().width(), format.resolution().height(),
                                int(format.pixelFormat()),
                                format.pixelFormat() == QVideoFrameFormat::Format_Jpeg,
                                double(format.minFrameRate()), double(format.maxFrameRate())});
    return descriptions;
}

// The system's own words for a camera error, or a plain one when it gives none.
QString cameraErrorText(const QCamera& camera)
{
    const QString reason = camera.errorString();
    return reason.isEmpty()
               ? QCoreApplication::translate("WebcamCapture", "it could not be started")
               : reason;
}

} // namespace

WebcamCapture::WebcamCapture() = default;

// Closing has to happen here: close() is pure virtual in the base, whose destructor could no
// longer reach this version. The frame slot is a base member and so outlives everything released
// by it.
WebcamCapture::~WebcamCapture()
{
    close();
}

QList<WebcamDevice> WebcamCapture::enumerateDevices()
{
    QList<WebcamDevice> list;
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    // `index` is the position in this one listing. Plugging or unplugging a camera can shift it,
    // while the id still names the same device.
    for (int i = 0; i < inputs.size(); ++i)
        list.append({inputs[i].description(), QString::fromUtf8(inputs[i].id()), i});
    return list;
}

QList<QSize> WebcamCapture::queryResolutions(int index)
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (index < 0 || index >= inputs.size())
        return {};
    return usableWebcamResolutions(candidatesOf(inputs[index].videoFormats()));
}

QList<QSize> WebcamCapture::queryResolutionsById(const QString& id)
{
    if (id.isEmpty())
        return {};
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (QString::fromUtf8(device.id()) == id || device.description() == id)
            return usableWebcamResolutions(candidatesOf(device.videoFormats()));
    }
    return {};
}

bool WebcamCapture::open(int index, int width, int height, bool preferMjpg)
{
    close();
    // A picture a closed camera's decoder finished late is no frame of this one.
    m_frames.clear();
    m_openError.clear();
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (index < 0 || index >= inputs.size()) {
        qWarning("WebcamCapture: no device at index %d", index);
        m_openError = QCoreApplication::translate("WebcamCapture", "it is not connected");
        return false;
    }
    m_device = inputs[index];
    m_camera = std::make_unique<QCamera>(m_device);
    if (m_camera->error() != QCamera::NoError) {
        const QString reason = m_camera->errorString();
        qWarning("WebcamCapture: device input failed: %s",
                 reason.isEmpty() ? "unknown" : qPrintable(reason));
        // The text is read before close(), which destroys the camera it comes from. close() leaves
        // m_openError alone, so the reason survives for the caller.
        m_openError = cameraErrorText(*m_camera);
        close();
        return false;
    }
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // The callback gets a plain pointer to the slot, which is valid because the slot belongs to
    // this object and close() disconnects the sink first.
    WebcamFrameSlot* slot = &m_frames;
    // The connection keeps its own reference: a frame the camera's thread is handing over while
    // the camera closes still finds the decoder.
    m_decoder = std::make_shared<WebcamJpegDecoder>(m_frames);
    std::shared_ptr<WebcamJpegDecoder> decoder = m_decoder;
    // Frames may arrive on the camera's own thread: they only swap the newest-frame pointer, or
    // go to the decoder's thread when they are JPEG.
    QObject::connect(
        m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
        [slot, decoder](const QVideoFrame& frame) {
            if (!frame.isValid())
                return;
            // The compressed bytes are copied out on the delivering thread, while the slower
            // decoding is left to the decoder.
            if (frame.pixelFormat() == QVideoFrameFormat::Format_Jpeg)
                decoder->submit(jpegBytesOf(frame));
            else
                slot->offer(makeHeldVideoFrame(frame));
        },
        Qt::DirectConnection);
    m_uniqueId = QString::fromUtf8(m_device.id());
    m_name = m_device.description();
    // close() does not reset these two, so a loss can still be read after closing, until a later
    // open gets this far.
    m_lost = false;
    m_lossReason.clear();
    // Unplugged or failed: the device is lost, and the live-view poll ends live view.
    QObject::connect(m_camera.get(), &QCamera::errorOccurred, m_camera.get(),
                     [this](QCamera::Error error, const QString& reason) {
                         if (error == QCamera::NoError)
                             return;
                         m_lossReason = reason;
                         m_lost = true;
                     });
    // The list of inputs can be read without an object, but the change signal needs a live one, so
    // it is kept for as long as the camera is open.
    m_deviceWatch = std::make_unique<QMediaDevices>();
    const QByteArray id = m_device.id();
    QObject::connect(
        m_deviceWatch.get(), &QMediaDevices::videoInputsChanged, m_deviceWatch.get(), [this, id] {
            // The check goes by id because positions move when some other camera comes or goes. A
            // device that is plugged back in does not clear the flag; it takes a new open().
            const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
            const bool listed = std::any_of(inputs.begin(), inputs.end(),
                                            [&id](const QCameraDevice& d) { return d.id() == id; });
            if (!listed)
                m_lost = true;
        });
    // This must come after camera and session exist, since applyFormat() refuses while isOpen() is
    // false, and before start(), so that the camera starts in the chosen format.
    if (!applyFormat(width, height, preferMjpg)) {
        m_openError = QCoreApplication::translate("WebcamCapture",
                                                  "it offers no picture format that can be used");
        close();
        return false;
    }
    m_camera->start();
    if (m_camera->error() != QCamera::NoError) {
        const QString reason = m_camera->errorString();
        qWarning("WebcamCapture: device input failed: %s",
                 reason.isEmpty() ? "unknown" : qPrintable(reason));
        m_openError = cameraErrorText(*m_camera);
        close();
        return false;
    }
    waitForFirstFrame();
    return true;
}

void WebcamCapture::waitForFirstFrame()
{
    // No wait here: the live-view poll reads nothing until the frame is in, and counts no
    // failure while the wait lasts.
    WebcamFirstFrameWait* wait = &m_firstFrame;
    // Listening begins before the wait starts, and hasFrame() is asked after both. A frame that
    // arrives anywhere in between is therefore noticed by one or the other.
    m_frames.setOfferListener([wait] { wait->frameOffered(); });
    m_firstFrame.start();
    // A frame that came as the camera started was offered before anyone listened.
    if (m_frames.hasFrame())
        m_firstFrame.frameOffered();
}

bool WebcamCapture::isStarting() const
{
    // Whichever comes first ends the starting phase: a frame in the slot, the loss of the device,
    // the end of the wait, or close().
    return isOpen() && !m_lost && !m_frames.hasFrame() && m_firstFrame.isWaiting();
}

bool WebcamCapture::applyFormat(int width, int height, bool preferMjpg)
{
    if (!isOpen())
        return false;
    const QList<QCameraFormat> formats = m_device.videoFormats();
    const WebcamFormatPlan plan =
        planWebcamFormat(descriptionsOf(formats), width, height, preferMjpg);
    if (plan.format < 0)
        return false;
    m_camera->setCameraFormat(formats[plan.format]);
    // The planned size stands in until the first successful grab replaces it with the size of the
    // actual frame.
    m_width = plan.width;
    m_height = plan.height;
    return true;
}

void WebcamCapture::close()
{
    // With nothing held there is nothing to undo, so repeated calls do no harm. After a failed
    // open only some objects may exist, for example a camera without session and sink, hence the
    // separate null checks below.
    if (!m_camera && !m_session && !m_sink)
        return;
    if (m_camera && m_camera->isActive())
        m_camera->stop();
    // New frames are cut off before the decoder and slot are cleared; otherwise one could arrive
    // afterwards and refill the slot.
    if (m_sink)
        QObject::disconnect(m_sink.get(), nullptr, nullptr, nullptr);
    if (m_session) {
        // The session only points at sink and camera and does not own them, so it is detached
        // before they are destroyed.
        m_session->setVideoSink(nullptr);
        m_session->setCamera(nullptr);
    }
    m_decoder.reset();
    m_frames.setOfferListener({});
    m_firstFrame.stop();
    m_frames.clear();
    m_deviceWatch.reset();
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
    m_device = QCameraDevice();
    m_width = 0;
    m_height = 0;
}

bool WebcamCapture::isOpen() const
{
    // A lost device still counts as open, because its objects remain until close(). Ask
    // deviceLost() to tell the two apart.
    return m_camera && m_session;
}

WebcamModeSupport WebcamCapture::modeSupport(WebcamModeControl control) const
{
    if (!m_camera)
        return {};
    return supportFor(*m_camera, control);
}

std::optional<WebcamControlMode> WebcamCapture::currentMode(WebcamModeControl control) const
{
    if (!m_camera)
        return std::nullopt;
    bool manual = false;
    switch (control) {
    case WebcamModeControl::Focus:
        manual = m_camera->focusMode() == QCamera::FocusModeManual;
        break;
    case WebcamModeControl::Exposure:
        manual = m_camera->exposureMode() == QCamera::ExposureManual;
        break;
    case WebcamModeControl::WhiteBalance:
        manual = m_camera->whiteBalanceMode() == QCamera::WhiteBalanceManual;
        break;
    }
    // Whatever is not manual is reported as Auto, so an exposure preset such as the night mode
    // reads as switched on.
    return manual ? WebcamControlMode::Locked : WebcamControlMode::Auto;
}

void WebcamCapture::applyMode(WebcamModeControl control, WebcamControlMode mode)
{
    if (!m_camera)
        return;
    // Auto and Continuous lead to the same Qt mode; only Locked selects the manual one.
    const bool locked = mode == WebcamControlMode::Locked;
    switch (control) {
    case WebcamModeControl::Focus:
        m_camera->setFocusMode(locked ? QCamera::FocusModeManual : QCamera::FocusModeAuto);
        break;
    case WebcamModeControl::Exposure:
        m_camera->setExposureMode(locked ? QCamera::ExposureManual : QCamera::ExposureAuto);
        break;
    case WebcamModeControl::WhiteBalance:
        m_camera->setWhiteBalanceMode(locked ? QCamera::WhiteBalanceManual
                                             : QCamera::WhiteBalanceAuto);
        break;
    }
}
