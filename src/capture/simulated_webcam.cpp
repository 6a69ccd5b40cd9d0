/*
 * Simulates webcams whose devices, frames and failures are set by a script. The frame builders lay
 * out padded pixel rows; deliver wraps such a frame in a held frame and offers it to m_frames, the
 * slot shared with the base class. Frames come from the script, from a device's firstFrame on
 * opening, or from the frame source that beforeGrab runs. m_open is the gate: it holds the open
 * device's index, and deliveries are dropped while it is negative. unplug and fail end the stream
 * by setting m_lost, which the next successful open clears.
 */
#include "capture/simulated_webcam.h"

#include <QtGlobal>

#include <cstring>

namespace {

// Owns its frame, so the plane pointers given out by map stay valid for as long as this object
// lives, and unmap has nothing to release.
class SimulatedHeldFrame : public WebcamHeldFrame
{
public:
    explicit SimulatedHeldFrame(SimulatedWebcamFrame frame) : m_frame(std::move(frame)) {}
    bool map(WebcamFrameView& view) override
    {
        view.format = m_frame.format;
        view.width = m_frame.width;
        view.height = m_frame.height;
        for (int p = 0; p < 2; ++p) {
            // BGRA and YUYV frames fill only the first plane; the second is then reported as a
            // null pointer with stride 0.
            view.planes[p] = m_frame.planes[p].isEmpty()
                                 ? nullptr
                                 : reinterpret_cast<const uchar*>(m_frame.planes[p].constData());
            view.strides[p] = m_frame.strides[p];
        }
        return true;
    }
    void unmap() override {}

private:
    SimulatedWebcamFrame m_frame;
};

// The result refers into the device itself, so it must not be kept across a change to the device
// list.
const WebcamModeSupport& supportOf(const SimulatedWebcamDevice& device, WebcamModeControl control)
{
    switch (control) {
    case WebcamModeControl::Focus:
        return device.focusModes;
    case WebcamModeControl::Exposure:
        return device.exposureModes;
    case WebcamModeControl::WhiteBalance:
        break;
    }
    return device.whiteBalanceModes;
}

// A device starts in its automatic mode where it has one.
std::optional<WebcamControlMode> startingMode(const WebcamModeSupport& support)
{
    // The order is the preference: a device supporting all three modes, as the defaults do, starts
    // in Continuous.
    if (support.continuous)
        return WebcamControlMode::Continuous;
    if (support.automatic)
        return WebcamControlMode::Auto;
    if (support.locked)
        return WebcamControlMode::Locked;
    // Without any supported mode, open stores no entry for the control and mode() reports nothing.
    return std::nullopt;
}

} // namespace

SimulatedWebcamFrame SimulatedWebcamFrame::bgra(int width, int height, qsizetype stride,
                                                const std::function<quint32(int, int)>& pixel,
                                                uchar padding)
{
    SimulatedWebcamFrame frame;
    frame.format = WebcamPixelFormat::Bgra;
    frame.width = width;
    frame.height = height;
    // A stride too small for the pixels is raised: width 640 with stride 0 gives 2560 bytes per
    // row.
    frame.strides[0] = qMax<qsizetype>(stride, qsizetype(width) * 4);
    // The whole plane is filled with the padding byte first; the loops then overwrite only pixels,
    // so the row ends keep it and a reader that ignores the stride shows it.
    frame.planes[0] = QByteArray(frame.strides[0] * height, char(padding));
    for (int y = 0; y < height; ++y) {
        uchar* row = reinterpret_cast<uchar*>(frame.planes[0].data()) + y * frame.strides[0];
        for (int x = 0; x < width; ++x) {
            const quint32 argb = pixel(x, y);
            // Blue goes first whatever the machine's byte order: 0xFF112233 is stored as 33 22 11
            // FF.
            row[x * 4 + 0] = uchar(argb & 0xFF);
            row[x * 4 + 1] = uchar((argb >> 8) & 0xFF);
            row[x * 4 + 2] = uchar((argb >> 16) & 0xFF);
            row[x * 4 + 3] = uchar((argb >> 24) & 0xFF);
        }
    }
    return frame;
}

SimulatedWebcamFrame SimulatedWebcamFrame::nv12(int width, int height, qsizetype stride,
                                                const std::function<uchar(int, int)>& luma, uchar u,
                                                uchar v, uchar padding)
{
    SimulatedWebcamFrame frame;
    frame.format = WebcamPixelFormat::Nv12;
    frame.width = width;
    frame.height = height;
    // Both planes share this stride, because a row of interleaved U and V pairs is as wide in
    // bytes as a row of luma.
    const qsizetype rowStride = qMax<qsizetype>(stride, width);
    frame.strides[0] = rowStride;
    frame.strides[1] = rowStride;
    frame.planes[0] = QByteArray(rowStride * height, char(padding));
    // One chroma row serves two luma rows: a picture of 480 rows has 240 here.
    frame.planes[1] = QByteArray(rowStride * (height / 2), char(padding));
    for (int y = 0; y < height; ++y) {
        uchar* row = reinterpret_cast<uchar*>(frame.planes[0].data()) + y * rowStride;
        for (int x = 0; x < width; ++x)
            row[x] = luma(x, y);
    }
    for (int y = 0; y < height / 2; ++y) {
        uchar* row = reinterpret_cast<uchar*>(frame.planes[1].data()) + y * rowStride;
        // Each step writes one U and V pair for two pixels, 320 pairs for width 640. The bound
        // keeps the second byte inside the picture width.
        for (int x = 0; x + 1 < width; x += 2) {
            row[x] = u;
            row[x + 1] = v;
        }
    }
    return frame;
}

SimulatedWebcamFrame SimulatedWebcamFrame::yuyv(int width, int height, qsizetype stride,
                                                const std::function<uchar(int, int)>& luma, uchar u,
                                                uchar v, uchar padding)
{
    SimulatedWebcamFrame frame;
    frame.format = WebcamPixelFormat::Yuyv;
    frame.width = width;
    frame.height = height;
    frame.strides[0] = qMax<qsizetype>(stride, qsizetype(width) * 2);
    frame.planes[0] = QByteArray(frame.strides[0] * height, char(padding));
    for (int y = 0; y < height; ++y) {
        uchar* row = reinterpret_cast<uchar*>(frame.planes[0].data()) + y * frame.strides[0];
        for (int x = 0; x < width; ++x) {
            row[x * 2] = luma(x, y);
            // Even pixels carry U and odd ones V, so two pixels are stored as Y0 U Y1 V and share
            // their colour.
            row[x * 2 + 1] = (x % 2 == 0) ? u : v;
        }
    }
    return frame;
}

SimulatedWebcamCapture::SimulatedWebcamCapture(std::vector<SimulatedWebcamDevice> devices)
    : m_devices(std::move(devices))
{}

std::unique_ptr<SimulatedWebcamCapture> SimulatedWebcamCapture::withDemoCamera()
{
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Simulated camera");
    device.uniqueId = QStringLiteral("sim:0");
    device.formats = {{640, 480, 30.0, false}, {1280, 720, 30.0, true}, {1920, 1080, 30.0, true}};
    auto capture = std::make_unique<SimulatedWebcamCapture>(
        std::vector<SimulatedWebcamDevice>{std::move(device)});
    // Shared rather than captured by value, so that copies of the std::function go on with the
    // same count.
    auto counter = std::make_shared<int>(0);
    // A plain pointer is enough: the source is stored in the capture it points to, and handing on
    // the unique_ptr does not move the object.
    SimulatedWebcamCapture* self = capture.get();
    capture->setFrameSource([self, counter]() {
        // The size is read for each frame, so the picture follows the format that open chose. The
        // minimum of 1 keeps the division by w valid while no device is open.
        const int w = qMax(self->width(), 1);
        const int h = qMax(self->height(), 1);
        const int shift = (*counter)++ * 8;
        // Vertical bars drifting to the right, so a running live view is seen to move.
        return SimulatedWebcamFrame::bgra(w, h, qsizetype(w) * 4, [w, shift](int x, int y) {
            // Eight bars span the width and shift adds 8 pixels per frame. At width 1280 a bar is
            // 160 pixels wide, so after 20 frames x = 0 gives 160 * 8 / 1280 = 1, the next bar.
            const int bar = ((x + shift) * 8 / w) % 8;
            const quint32 r = (bar & 1) ? 0xFF : 0x30;
            const quint32 g = (bar & 2) ? 0xFF : 0x30;
            const quint32 b = (bar & 4) ? 0xFF : 0x30;
            // Odd rows add 1 to blue, and the mask keeps a carry out of green.
            return 0xFF000000u | (r << 16) | (g << 8) | ((b + quint32(y % 2)) & 0xFF);
        });
    });
    return capture;
}

QList<WebcamDevice> SimulatedWebcamCapture::enumerateDevices()
{
    QList<WebcamDevice> list;
    for (int i = 0; i < int(m_devices.size()); ++i)
        list.append({m_devices[std::size_t(i)].name, m_devices[std::size_t(i)].uniqueId, i});
    return list;
}

QList<QSize> SimulatedWebcamCapture::queryResolutions(int index)
{
    if (index < 0 || index >= int(m_devices.size()))
        return {};
    return usableWebcamResolutions(m_devices[std::size_t(index)].formats);
}

QList<QSize> SimulatedWebcamCapture::queryResolutionsById(const QString& id)
{
    // Refused early, since an empty id would otherwise match a device whose name or id is empty.
    if (id.isEmpty())
        return {};
    for (const SimulatedWebcamDevice& device : m_devices) {
        // Either the id or the name will do; the first match in list order wins.
        if (device.uniqueId == id || device.name == id)
            return usableWebcamResolutions(device.formats);
    }
    return {};
}

bool SimulatedWebcamCapture::open(int index, int width, int height, bool preferMjpg)
{
    // The earlier device is closed before anything is checked, so a failed open leaves no device
    // open.
    close();
    m_openError.clear();
    if (index < 0 || index >= int(m_devices.size())) {
        qWarning("WebcamCapture: no device at index %d", index);
        m_openError = QStringLiteral("it is not connected");
        return false;
    }
    const SimulatedWebcamDevice& device = m_devices[std::size_t(index)];
    if (device.refusesOpen) {
        qWarning("WebcamCapture: device input failed: %s", "device refused to open");
        m_openError = QStringLiteral("device refused to open");
        return false;
    }
    const int chosen = chooseWebcamFormat(device.formats, width, height, preferMjpg);
    if (chosen < 0) {
        m_openError = QStringLiteral("it offers no picture format that can be used");
        return false;
    }
    const WebcamFormatCandidate& format = device.formats[std::size_t(chosen)];
    // Set before firstFrame is delivered below, because deliver drops frames while m_open is
    // negative.
    m_open = index;
    m_lost = false;
    m_lossReason.clear();
    // Counts successful opens only; the failures above return earlier.
    ++m_openCount;
    m_uniqueId = device.uniqueId;
    m_name = device.name;
    m_width = format.width;
    m_height = format.height;
    m_modes.clear();
    for (WebcamModeControl control :
         {WebcamModeControl::Focus, WebcamModeControl::Exposure, WebcamModeControl::WhiteBalance}) {
        if (const auto mode = startingMode(supportOf(device, control)))
            m_modes[control] = *mode;
    }
    // A default frame is 0 x 0, so a device without a scripted first frame delivers nothing here.
    if (device.firstFrame.width > 0 && device.firstFrame.height > 0)
        deliver(device.firstFrame);
    return true;
}

void SimulatedWebcamCapture::close()
{
    // Makes a repeated close harmless; open and the destructor both call it without asking first.
    // The frame source is kept for the next open.
    if (m_open < 0)
        return;
    m_frames.clear();
    m_open = -1;
    m_modes.clear();
    m_width = 0;
    m_height = 0;
}

void SimulatedWebcamCapture::deliver(const SimulatedWebcamFrame& frame)
{
    if (m_open < 0)
        return;
    // The held frame has its own SimulatedWebcamFrame, so the caller may change or drop the one
    // passed in.
    m_frames.offer(std::make_shared<SimulatedHeldFrame>(frame));
}

void SimulatedWebcamCapture::deliverWithoutImage()
{
    if (m_open < 0)
        return;
    m_frames.offer(nullptr);
}

void SimulatedWebcamCapture::unplug()
{
    if (m_open < 0)
        return;
    // Devices after this one move down by one, so indices from an earlier enumerateDevices no
    // longer fit.
    m_devices.erase(m_devices.begin() + m_open);
    m_frames.clear();
    // The source is dropped, not paused: after a new open, setFrameSource must be called again for
    // generated frames.
    m_source = {};
    m_lost = true;
}

void SimulatedWebcamCapture::fail(const QString& reason)
{
    if (m_open < 0)
        return;
    m_frames.clear();
    m_source = {};
    // The device stays in m_devices, so the same index can be opened again; a successful open
    // clears this reason.
    m_lossReason = reason;
    m_lost = true;
}

std::optional<WebcamControlMode> SimulatedWebcamCapture::mode(WebcamModeControl control) const
{
    const auto it = m_modes.find(control);
    if (it == m_modes.end())
        return std::nullopt;
    return it->second;
}

WebcamModeSupport SimulatedWebcamCapture::modeSupport(WebcamModeControl control) const
{
    if (m_open < 0)
        return {};
    return supportOf(m_devices[std::size_t(m_open)], control);
}

std::optional<WebcamControlMode>
SimulatedWebcamCapture::currentMode(WebcamModeControl control) const
{
    return mode(control);
}

void SimulatedWebcamCapture::applyMode(WebcamModeControl control, WebcamControlMode mode)
{
    // Stores the mode without consulting modeSupport, and adds an entry for a control that had
    // none.
    m_modes[control] = mode;
}

void SimulatedWebcamCapture::beforeGrab()
{
    // The generated frame takes the same path as a scripted one, and a lost device gets none.
    if (m_source && !m_lost)
        deliver(m_source());
}
