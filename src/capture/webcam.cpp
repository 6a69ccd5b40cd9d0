/*
 * Finds, opens and reads one webcam through a replaceable backend, and hands each frame out as a
 * 32-bit image with brightness, contrast, saturation, grey or black-and-white applied in software.
 * The chosen camera is remembered by id, name and index. Frame reads and camera controls first go
 * through `ensureOpen`, which reopens the remembered camera through `initWebcam` when it is
 * closed, so callers need no explicit open once a camera has been chosen. Setters return false
 * when no camera could be opened.
 */
#include "capture/webcam.h"

#include "capture/simulated_webcam.h"
#include "capture/webcam_capture.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QtGlobal>

#include <opencv2/imgproc.hpp>

#include <cstring>

// Working matrices kept between frames, so OpenCV can reuse their memory while the frame size and
// type stay the same. One set serves the whole webcam: two grabs on it must not overlap.
struct Webcam::Scratch
{
    cv::Mat hsvScratch;
    std::vector<cv::Mat> channels;
    cv::Mat grabbed;
    cv::Mat converted;
    cv::Mat grey;
};

Webcam::Webcam() : Webcam(createBackend())
{}

Webcam::Webcam(std::unique_ptr<WebcamBackend> backend)
    : capture(std::move(backend)), scratch(std::make_unique<Scratch>())
{
    // A null backend passed in is replaced by the default one.
    if (!capture)
        capture = createBackend();
    installCameraPermissionHandler();
}

Webcam::~Webcam()
{
    // Cleared first, so that a permission answer arriving during destruction finds no handler.
    WebcamBackend::setCameraAccessResolvedHandler({});
    if (capture)
        capture->close();
}

std::unique_ptr<WebcamBackend> Webcam::createBackend()
{
    // Only the exact value "sim" selects the simulated camera; unset or anything else gives the
    // real capture.
    if (qgetenv("VREL_CAMERA_BACKEND") == "sim")
        return SimulatedWebcamCapture::withDemoCamera();
    return std::make_unique<WebcamCapture>();
}

void Webcam::installCameraPermissionHandler()
{
    // Turns null once the webcam is destroyed, so a late answer is dropped instead of reaching a
    // dead object.
    QPointer<Webcam> self(this);
    WebcamBackend::setCameraAccessResolvedHandler([self](bool granted) {
        if (!self)
            return;
        // Receivers always run on the webcam's own thread, whatever thread answered.
        QMetaObject::invokeMethod(
            self.data(),
            [self, granted]() {
                if (self)
                    emit self->cameraPermissionChanged(granted);
            },
            Qt::QueuedConnection);
    });
}

QList<WebcamDevice> Webcam::getWebcamDevices()
{
    devices.clear();
    if (capture)
        devices = capture->enumerateDevices();
    return devices;
}

// Opens by remembered id first, then by index. The index is that of the remembered id or name in
// the fresh device list, or `position` when neither is found there. On failure `m_openFailure`
// holds the reason.
bool Webcam::initWebcam(int position)
{
    getWebcamDevices();
    if (!capture)
        capture = createBackend();

    m_openFailure.clear();
    bool opened = false;
    int target = position;
    if (!deviceId.isEmpty()) {
        opened = capture->openById(deviceId, width, height, useMjpg);
        if (!opened) {
            // The remembered camera is not listed (unplugged, or renamed by replugging): fall
            // back to the device now at the remembered position.
            for (int i = 0; i < devices.size(); ++i) {
                if (devices[i].uniqueId == deviceId) {
                    target = i;
                    break;
                }
            }
        }
    } else if (!deviceName.isEmpty()) {
        // Without an id the first device of that name wins, so of two cameras with the same name
        // the earlier in the list is taken.
        for (int i = 0; i < devices.size(); ++i) {
            if (devices[i].name == deviceName) {
                target = i;
                break;
            }
        }
    }

    if (!opened) {
        // Also catches an empty device list and the index -1 that `clearWebcam` leaves.
        if (target < 0 || target >= devices.size()) {
            m_openFailure = QCoreApplication::translate("Webcam", "it is not connected");
            return false;
        }
        // Set before the open, so even a failed attempt leaves this device as the one the next
        // call tries by id.
        deviceName = devices[target].name;
        deviceId = devices[target].uniqueId;
        if (!capture->open(target, width, height, useMjpg)) {
            qWarning("Webcam: %s open failed (id=%s index=%d)", capture->tag(),
                     deviceId.toLocal8Bit().constData(), target);
            m_openFailure = capture->openError();
            if (m_openFailure.isEmpty())
                m_openFailure = QCoreApplication::translate("Webcam", "it could not be opened");
            return false;
        }
    }

    // Read back from the backend, so a camera found only by name or position is remembered by id
    // from now on.
    deviceId = capture->uniqueId();
    deviceName = capture->name();
    index = target;
    // An open by id never looked at the list, so the index is matched up here; without a match it
    // stays at `target`.
    for (int i = 0; i < devices.size(); ++i) {
        if (devices[i].uniqueId == deviceId || devices[i].name == deviceName) {
            index = i;
            break;
        }
    }
    // The size the backend reports, kept apart from the requested `width` and `height`.
    frameWidth = capture->width();
    frameHeight = capture->height();
    // A camera opened anew has not failed yet: its first failed read is told, even when the one
    // closed before it had failed and never delivered again.
    m_readFailureLogged = false;
    return true;
}

bool Webcam::isOpen() const
{
    return capture && capture->isOpen();
}

// Closes the camera but keeps its id, name and index, so the next `ensureOpen` brings the same one
// back.
void Webcam::releaseWebcam()
{
    if (capture)
        capture->close();
}

void Webcam::replaceBackend(std::unique_ptr<WebcamBackend> backend)
{
    // Before the swap: it closes the old backend and forgets its camera, whose id would otherwise
    // be looked up in the new one.
    clearWebcam();
    capture = std::move(backend);
}

void Webcam::clearWebcam()
{
    if (capture)
        capture->close();
    deviceName.clear();
    deviceId.clear();
    index = -1;
}

bool Webcam::ensureOpen()
{
    if (isOpen())
        return true;
    return initWebcam(index);
}

void Webcam::refreshWebcamResolutions()
{
    resolutions.clear();
    if (capture) {
        if (!deviceId.isEmpty())
            resolutions = capture->queryResolutionsById(deviceId);
        else if (index >= 0)
            resolutions = capture->queryResolutions(index);
    }
    // Common sizes to choose from when the camera reports none or no camera is chosen.
    if (resolutions.isEmpty())
        resolutions = {QSize(640, 480), QSize(1280, 720), QSize(1920, 1080)};
}

int Webcam::getIndexOfResolution() const
{
    for (int i = 0; i < resolutions.size(); ++i) {
        if (resolutions[i].width() == width && resolutions[i].height() == height)
            return i;
    }
    return -1;
}

QImage Webcam::getWebcamQImage()
{
    // 128 is neutral for all three sliders. With these settings the frame skips every software
    // step and is taken as BGRA directly.
    const bool adjust = colorType != 0 || brightness != 128 || contrast != 128 || saturation != 128;
    if (!ensureOpen())
        return {};
    cv::Mat& grabbed = scratch->grabbed;
    cv::Mat& converted = scratch->converted;
    cv::Mat& grey = scratch->grey;
    const auto failed = [this] {
        // A camera still starting has simply nothing yet; a failure is said once.
        if (!capture->isStarting() && !m_readFailureLogged) {
            m_readFailureLogged = true;
            qWarning("Webcam: failed to read %s frame", capture->tag());
        }
        return QImage();
    };
    if (!adjust) {
        if (!capture->grabBgra(grabbed) || grabbed.empty())
            return failed();
        m_readFailureLogged = false;
        return matToImage(grabbed);
    }
    // Three channels here, because the saturation step converts between BGR and HSV.
    if (!capture->grabBgr(grabbed) || grabbed.empty())
        return failed();
    m_readFailureLogged = false;
    applySoftwareImageAdjust(grabbed);
    cv::cvtColor(grabbed, converted, cv::COLOR_BGR2BGRA);
    if (colorType != 0) {
        cv::cvtColor(converted, grey, cv::COLOR_BGRA2GRAY);
        // Strictly above the threshold becomes white: with 100, grey 100 turns to 0 and 101 to
        // 255.
        if (colorType == 2)
            cv::threshold(grey, grey, threshold, 255, cv::THRESH_BINARY);
        // Back to four channels, the only layout `matToImage` accepts.
        cv::cvtColor(grey, converted, cv::COLOR_GRAY2BGRA);
    }
    return matToImage(converted);
}

// Copies the pixels, so the image stays valid when the next grab overwrites the scratch matrices.
// It also updates the frame size to that of the delivered picture.
QImage Webcam::matToImage(const cv::Mat& bgra)
{
    if (bgra.empty() || bgra.type() != CV_8UC4)
        return {};
    // ARGB32 words are stored as B, G, R, A bytes: the matrix's layout, so no channel swap.
    QImage image(bgra.cols, bgra.rows, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const std::size_t rowBytes = std::size_t(bgra.cols) * 4;
    // With equal row lengths and no gaps one copy does; otherwise each row is copied without its
    // padding.
    if (std::size_t(image.bytesPerLine()) == bgra.step[0] && bgra.isContinuous()) {
        std::memcpy(image.bits(), bgra.data, bgra.step[0] * std::size_t(bgra.rows));
    } else {
        for (int y = 0; y < bgra.rows; ++y)
            std::memcpy(image.scanLine(y), bgra.ptr(y), rowBytes);
    }
    frameWidth = bgra.cols;
    frameHeight = bgra.rows;
    return image;
}

void Webcam::applySoftwareImageAdjust(cv::Mat& bgr)
{
    if (bgr.empty())
        return;
    // Each channel becomes value * alpha + beta, clamped to 0 to 255. Contrast 192 and brightness
    // 148 give 1.5 and +20, so 100 becomes 170 and 200 becomes 255.
    const double alpha = qMax(0.0, contrast / 128.0);
    const double beta = brightness - 128.0;
    if (alpha != 1.0 || beta != 0.0)
        bgr.convertTo(bgr, -1, alpha, beta);
    // Neutral saturation returns early and spares the trip through HSV, which rounds colours.
    if (saturation == 128)
        return;
    cv::Mat& hsvScratch = scratch->hsvScratch;
    std::vector<cv::Mat>& channels = scratch->channels;
    cv::cvtColor(bgr, hsvScratch, cv::COLOR_BGR2HSV);
    cv::split(hsvScratch, channels);
    if (channels.size() < 2)
        return;
    const double scale = qMax(0.0, saturation / 128.0);
    // Channel 1 of HSV is saturation: a setting of 64 halves it, 200 to 100, and 0 leaves a grey
    // picture.
    channels[1].convertTo(channels[1], -1, scale, 0.0);
    cv::merge(channels, hsvScratch);
    cv::cvtColor(hsvScratch, bgr, cv::COLOR_HSV2BGR);
}

WebcamControlSupport Webcam::queryControlSupport()
{
    WebcamControlSupport flags;
    if (ensureOpen()) {
        const WebcamControlSupport device = capture->queryControlSupport();
        flags.autofocus = device.autofocus;
        flags.focus = device.focus;
        flags.exposure = device.exposure;
        flags.exposureAuto = device.exposureAuto;
        flags.gain = device.gain;
        flags.whiteBalanceAuto = device.whiteBalanceAuto;
        flags.whiteBalance = device.whiteBalance;
        flags.sharpness = device.sharpness;
        flags.backlight = device.backlight;
    }
    // Done in software, so always offered.
    flags.brightness = true;
    flags.contrast = true;
    flags.saturation = true;
    return flags;
}

// Brightness, contrast and saturation get the fixed software range, with or without a camera. The
// others come from the device, and keep the defaults of `WebcamPropRange` when it is closed or
// lacks the control.
WebcamPropRange Webcam::getPropRange(WebcamProp prop)
{
    const bool open = ensureOpen();
    WebcamPropRange range;
    if (prop == WebcamProp::Brightness || prop == WebcamProp::Contrast ||
        prop == WebcamProp::Saturation) {
        range.supported = true;
        range.min = 0;
        range.max = 255;
        range.step = 1;
        range.defaultValue = 128;
        return range;
    }
    if (open) {
        const WebcamCaptureRange device = capture->propRange(prop);
        if (device.supported) {
            range.supported = true;
            range.autoSupported = device.autoSupported;
            range.min = int(device.min);
            range.max = int(device.max);
            // A device step of 0 is raised to 1, so stepping through the range always advances.
            range.step = int(qMax<qint64>(1, device.step));
            range.defaultValue = int(device.defaultValue);
        }
    }
    return range;
}

bool Webcam::getWebcamAutofocusStatus()
{
    if (!ensureOpen())
        return autofocus;
    bool on = autofocus;
    // The remembered state changes only when the camera answers; otherwise the last known one is
    // returned.
    if (capture->getAutofocus(&on))
        autofocus = on;
    return autofocus;
}

bool Webcam::setWebcamAutofocusStatus(bool on)
{
    // Stored before the open, so the wish is remembered even when false is returned.
    autofocus = on;
    if (!ensureOpen())
        return false;
    return capture->setAutofocus(on);
}

int Webcam::getWebcamFocusValue()
{
    // The last value set here, not one read from the camera.
    return focus;
}

bool Webcam::setWebcamFocusValue(int value)
{
    focus = value;
    if (!ensureOpen())
        return false;
    return capture->setFocus(value);
}

bool Webcam::getWebcamExposureAuto()
{
    if (!ensureOpen())
        return true;
    bool on = true;
    // False only when the camera answers that it is off; a failed query counts as automatic, like
    // a closed camera.
    return !capture->getExposureAuto(&on) || on;
}

bool Webcam::setWebcamExposureAuto(bool on)
{
    if (!ensureOpen())
        return false;
    return capture->setExposureAuto(on);
}

int Webcam::getWebcamExposureValue()
{
    return 0;
}

// Unlike focus, the value is not remembered here: without an open camera it is dropped.
bool Webcam::setWebcamExposureValue(int value)
{
    if (!ensureOpen())
        return false;
    return capture->setExposure(value);
}

bool Webcam::getWebcamWhiteBalanceAuto()
{
    if (!ensureOpen())
        return true;
    bool on = true;
    // Same rule as for exposure: no answer counts as automatic.
    return !capture->getWhiteBalanceAuto(&on) || on;
}

bool Webcam::setWebcamWhiteBalanceAuto(bool on)
{
    if (!ensureOpen())
        return false;
    return capture->setWhiteBalanceAuto(on);
}

int Webcam::getWebcamWhiteBalanceValue()
{
    return 0;
}

bool Webcam::setWebcamWhiteBalanceValue(int value)
{
    if (!ensureOpen())
        return false;
    return capture->setWhiteBalance(value);
}

int Webcam::getWebcamGainValue()
{
    return 0;
}

bool Webcam::setWebcamGainValue(int value)
{
    if (!ensureOpen())
        return false;
    return capture->setGain(value);
}

int Webcam::getWebcamSharpnessValue()
{
    return 0;
}

bool Webcam::setWebcamSharpnessValue(int value)
{
    if (!ensureOpen())
        return false;
    return capture->setSharpness(value);
}

bool Webcam::getWebcamBacklight()
{
    return false;
}

bool Webcam::setWebcamBacklight(bool on)
{
    if (!ensureOpen())
        return false;
    return capture->setBacklight(on);
}
