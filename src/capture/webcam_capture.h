#pragma once

#include "capture/webcam_backend.h"
#include "capture/webcam_first_frame.h"
#include "capture/webcam_frames.h"

#include <QCameraDevice>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QMediaDevices;
class QVideoFrame;
class QVideoSink;

// A frame of the video sink as the newest-frame slot holds it: BGRA, NV12 and the packed YUYV
// most cameras send uncompressed are read in place; JPEG frames are decoded, and anything else
// goes through Qt's own conversion.
std::shared_ptr<WebcamHeldFrame> makeHeldVideoFrame(const QVideoFrame& frame);
// The bytes of a JPEG frame (empty for any other).
QByteArray jpegBytesOf(const QVideoFrame& frame);

// The system's cameras through Qt Multimedia. Frames come from the camera's video sink, possibly
// off the GUI thread, and only the newest is kept; the GUI thread converts it on demand.
class WebcamCapture : public WebcamBackend
{
public:
    WebcamCapture();
    ~WebcamCapture() override;

    // The camera system asks no access question here: access counts as granted.
    static bool isCameraAccessPromptPending() { return false; }

    const char* tag() const override { return "Qt"; }
    QList<WebcamDevice> enumerateDevices() override;
    QList<QSize> queryResolutions(int index) override;
    QList<QSize> queryResolutionsById(const QString& id) override;
    bool open(int index, int width, int height, bool preferMjpg) override;
    void close() override;
    bool isOpen() const override;
    bool isStarting() const override;
    // Chooses and sets the open device's format and rate.
    bool applyFormat(int width, int height, bool preferMjpg);

protected:
    WebcamModeSupport modeSupport(WebcamModeControl control) const override;
    std::optional<WebcamControlMode> currentMode(WebcamModeControl control) const override;
    void applyMode(WebcamModeControl control, WebcamControlMode mode) override;

private:
    // Starts the wait for the first frame; the camera starts without the caller waiting for it.
    void waitForFirstFrame();

    QCameraDevice m_device;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    // Tells when the open device leaves the system's list.
    std::unique_ptr<QMediaDevices> m_deviceWatch;
    // The camera's JPEG frames are decoded here, off the GUI thread.
    std::shared_ptr<WebcamJpegDecoder> m_decoder;
    WebcamFirstFrameWait m_firstFrame;
};
