#pragma once

#include "capture/webcam_backend.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

namespace cv {
class Mat;
}

#include <memory>
#include <vector>

// What `Webcam::getPropRange` reports for one control.
struct WebcamPropRange
{
    bool supported = false;
    bool autoSupported = false;
    int min = 0;
    int max = 0;
    int step = 1;
    int defaultValue = 0;
};

// The application's webcam: the chosen device and size, reopened on demand whenever a frame or a
// control is asked for while closed, frames delivered as images with brightness, contrast and
// saturation adjusted in software and an optional grey or black-and-white look. Stop motion
// and motion capture share it.
class Webcam : public QObject
{
    Q_OBJECT
public:
    // Uses the system's cameras, or the simulated one when VREL_CAMERA_BACKEND is "sim".
    Webcam();
    // Uses the given camera system (tests).
    explicit Webcam(std::unique_ptr<WebcamBackend> backend);
    ~Webcam() override;

    // The camera system chosen by the environment.
    static std::unique_ptr<WebcamBackend> createBackend();

    void installCameraPermissionHandler();

    QList<WebcamDevice> getWebcamDevices();
    // Opens the remembered device (by id, then by name), else the device at `position`.
    bool initWebcam(int position);
    // Why the last `initWebcam` failed, as a short clause ("it is not connected"); empty after
    // one that opened the camera.
    QString openFailure() const { return m_openFailure; }
    bool isOpen() const;
    // Closes the camera and keeps the choice, so the same device reopens on the next request.
    void releaseWebcam();
    // Closes the camera and forgets the choice.
    void clearWebcam();

    void refreshWebcamResolutions();
    int getIndexOfResolution() const;

    QImage getWebcamQImage();
    // Brightness and contrast, then saturation, on an 8-bit BGR image in place.
    void applySoftwareImageAdjust(cv::Mat& bgr);

    WebcamControlSupport queryControlSupport();
    WebcamPropRange getPropRange(WebcamProp prop);

    bool getWebcamAutofocusStatus();
    bool setWebcamAutofocusStatus(bool on);
    int getWebcamFocusValue();
    bool setWebcamFocusValue(int value);
    bool getWebcamExposureAuto();
    bool setWebcamExposureAuto(bool on);
    int getWebcamExposureValue();
    bool setWebcamExposureValue(int value);
    bool getWebcamWhiteBalanceAuto();
    bool setWebcamWhiteBalanceAuto(bool on);
    int getWebcamWhiteBalanceValue();
    bool setWebcamWhiteBalanceValue(int value);
    int getWebcamGainValue();
    bool setWebcamGainValue(int value);
    int getWebcamSharpnessValue();
    bool setWebcamSharpnessValue(int value);
    bool getWebcamBacklight();
    bool setWebcamBacklight(bool on);
    int getWebcamBrightnessValue() const { return brightness; }
    void setWebcamBrightnessValue(int value) { brightness = value; }
    int getWebcamContrastValue() const { return contrast; }
    void setWebcamContrastValue(int value) { contrast = value; }
    int getWebcamSaturationValue() const { return saturation; }
    void setWebcamSaturationValue(int value) { saturation = value; }

    WebcamBackend* backend() const { return capture.get(); }
    // The camera in use went away (unplugged, or failed) since it was opened.
    bool cameraLost() const { return capture && capture->isOpen() && capture->deviceLost(); }
    // The system's words for what lost it, when it gave any.
    QString lossReason() const { return capture ? capture->lossReason() : QString(); }
    // Puts another device layer in place of this one (tests give the program's hub a simulated
    // camera); the camera in use is let go and forgotten first.
    void replaceBackend(std::unique_ptr<WebcamBackend> backend);

    // The last enumeration and the sizes offered for the chosen device.
    QList<WebcamDevice> devices;
    QList<QSize> resolutions;
    // The chosen device; `index` is -1 when none is chosen.
    QString deviceName;
    QString deviceId;
    int index = -1;
    // The requested capture size; it takes effect at the next open.
    int width = 1280;
    int height = 720;
    // The open format's size, then the size of the last delivered frame.
    int frameWidth = 0;
    int frameHeight = 0;
    bool useMjpg = true;
    // 0 colour, 1 greyscale, 2 black and white (cut at `threshold`).
    int colorType = 0;
    int threshold = 128;
    int focus = 0;
    bool autofocus = true;
    // Software adjustments on a 0..255 scale; 128 leaves the picture unchanged.
    int brightness = 128;
    int contrast = 128;
    int saturation = 128;

signals:
    void cameraPermissionChanged(bool granted);

private:
    // Opens the remembered device when the camera is closed; false when it cannot.
    bool ensureOpen();
    QImage matToImage(const cv::Mat& bgra);

    std::unique_ptr<WebcamBackend> capture;
    QString m_openFailure;
    // A failed read was logged since the camera was opened or last delivered: one line, not one
    // per live-view tick.
    bool m_readFailureLogged = false;
    // Matrices reused between frames, so that live view does not allocate per frame.
    struct Scratch;
    std::unique_ptr<Scratch> scratch;
};
