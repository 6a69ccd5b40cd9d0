#pragma once

#include "capture/webcam_backend.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <vector>

// A frame as a simulated camera delivers it: its planes with their row strides, padding included.
struct SimulatedWebcamFrame
{
    WebcamPixelFormat format = WebcamPixelFormat::Bgra;
    int width = 0;
    int height = 0;
    QByteArray planes[2];
    qsizetype strides[2] = {0, 0};

    // A BGRA frame whose rows are `stride` bytes (at least width × 4), padding filled with
    // `padding`, each pixel from `pixel` (x, y) as 0xAARRGGBB.
    static SimulatedWebcamFrame bgra(int width, int height, qsizetype stride,
                                     const std::function<quint32(int, int)>& pixel,
                                     uchar padding = 0xEE);
    // An NV12 frame with padded rows: luma from `luma` (x, y), one U and V for every 2 × 2 block.
    // A YUYV frame with padded rows: luma from `luma` (x, y), one U and V for every pixel pair.
    static SimulatedWebcamFrame yuyv(int width, int height, qsizetype stride,
                                     const std::function<uchar(int, int)>& luma, uchar u, uchar v,
                                     uchar padding = 0xEE);
    static SimulatedWebcamFrame nv12(int width, int height, qsizetype stride,
                                     const std::function<uchar(int, int)>& luma, uchar u, uchar v,
                                     uchar padding = 0xEE);
};

// One simulated device: what it lists, how its controls behave and whether it refuses to open.
struct SimulatedWebcamDevice
{
    QString name;
    QString uniqueId;
    std::vector<WebcamFormatCandidate> formats;
    bool refusesOpen = false;
    WebcamModeSupport focusModes{true, true, true};
    WebcamModeSupport exposureModes{true, true, true};
    WebcamModeSupport whiteBalanceModes{true, true, true};
    // Delivered as soon as the device opens, when it has a size.
    SimulatedWebcamFrame firstFrame;
};

// A camera system made of scripted devices, for tests and for scripted runs of the program.
class SimulatedWebcamCapture : public WebcamBackend
{
public:
    SimulatedWebcamCapture() = default;
    explicit SimulatedWebcamCapture(std::vector<SimulatedWebcamDevice> devices);
    ~SimulatedWebcamCapture() override { close(); }

    // One 1280 × 720 camera whose test picture moves with every frame.
    static std::unique_ptr<SimulatedWebcamCapture> withDemoCamera();

    const char* tag() const override { return "sim"; }
    QList<WebcamDevice> enumerateDevices() override;
    QList<QSize> queryResolutions(int index) override;
    QList<QSize> queryResolutionsById(const QString& id) override;
    bool open(int index, int width, int height, bool preferMjpg) override;
    void close() override;
    bool isOpen() const override { return m_open >= 0; }

    // Scripting.
    std::vector<SimulatedWebcamDevice>& devices() { return m_devices; }
    // Hands a frame to the open device's newest-frame slot, as a camera thread would.
    void deliver(const SimulatedWebcamFrame& frame);
    // A delivery that carries no image.
    void deliverWithoutImage();
    // The open device is pulled out: it is gone from the list and delivers no more frames.
    void unplug();
    // The open device fails as a camera does that another program holds or that stops
    // answering: it stays listed, delivers no more frames and reports `reason`.
    void fail(const QString& reason);
    // Called before each grab to make a fresh frame (scripted runs).
    void setFrameSource(std::function<SimulatedWebcamFrame()> source)
    {
        m_source = std::move(source);
    }
    int openedIndex() const { return m_open; }
    int openCount() const { return m_openCount; }
    std::optional<WebcamControlMode> mode(WebcamModeControl control) const;

protected:
    WebcamModeSupport modeSupport(WebcamModeControl control) const override;
    std::optional<WebcamControlMode> currentMode(WebcamModeControl control) const override;
    void applyMode(WebcamModeControl control, WebcamControlMode mode) override;
    void beforeGrab() override;

private:
    std::vector<SimulatedWebcamDevice> m_devices;
    std::function<SimulatedWebcamFrame()> m_source;
    std::map<WebcamModeControl, WebcamControlMode> m_modes;
    int m_open = -1;
    int m_openCount = 0;
};
