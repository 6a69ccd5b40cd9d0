#pragma once

#include "capture/webcam_formats.h"
#include "capture/webcam_frames.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace cv {
class Mat;
}

// One video device, in the order the system lists them. `index` is what `open` takes.
struct WebcamDevice
{
    QString name;
    QString uniqueId;
    int index = -1;
};

// The camera controls, numbered as the stop-motion panel and the settings know them.
enum class WebcamProp {
    Focus = 0,
    Exposure = 1,
    Brightness = 2,
    Contrast = 3,
    Gain = 4,
    Saturation = 5,
    WhiteBalance = 6,
    Sharpness = 7,
    Backlight = 8,
};

// What a device reports of one control: a manual value range and/or an automatic mode.
struct WebcamCaptureRange
{
    bool supported = false;
    bool autoSupported = false;
    qint64 min = 0;
    qint64 max = 0;
    qint64 step = 1;
    qint64 defaultValue = 0;
};

// Which controls can be offered to the user.
struct WebcamControlSupport
{
    bool autofocus = false;
    bool focus = false;
    bool exposure = false;
    bool exposureAuto = false;
    bool brightness = false;
    bool contrast = false;
    bool gain = false;
    bool saturation = false;
    bool whiteBalanceAuto = false;
    bool whiteBalance = false;
    bool sharpness = false;
    bool backlight = false;
};

// The three controls that switch between a held (locked) setting and an automatic one.
enum class WebcamModeControl { Focus, Exposure, WhiteBalance };
enum class WebcamControlMode { Locked = 0, Auto = 1, Continuous = 2 };
struct WebcamModeSupport
{
    bool locked = false;
    bool automatic = false;
    bool continuous = false;
    bool any() const { return locked || automatic || continuous; }
};

// The mode that switches a control on (continuous, else auto) or off (locked); none when the
// device has no such mode.
std::optional<WebcamControlMode> webcamModeFor(bool on, const WebcamModeSupport& support);

// A camera system: lists devices and their sizes, opens one device at a chosen format, hands out
// its newest frame and switches its automatic controls. The real one talks to the system's
// cameras; a simulated one stands in for tests and scripted runs.
class WebcamBackend
{
public:
    virtual ~WebcamBackend() = default;

    // A short name for log lines.
    virtual const char* tag() const = 0;

    virtual QList<WebcamDevice> enumerateDevices() = 0;
    // The usable sizes of the device at `index`, or of the first device whose id or name is `id`.
    virtual QList<QSize> queryResolutions(int index) = 0;
    virtual QList<QSize> queryResolutionsById(const QString& id) = 0;

    // Opens the device at `index` with the format closest to `width` × `height`; closes first.
    virtual bool open(int index, int width, int height, bool preferMjpg) = 0;
    // Opens the first device whose unique id or name is `id`; false when none is listed.
    bool openById(const QString& id, int width, int height, bool preferMjpg);
    // Stops and lets go of the device; harmless when nothing is open.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The open device went away (unplugged, or failed) since it was opened: no frame will come.
    bool deviceLost() const { return m_lost; }
    // Why the last `open` failed, as a short clause for the person ("it is not connected");
    // empty after an open that succeeded.
    QString openError() const { return m_openError; }
    // The system's words for the failure that lost the device, when it gave any (none for a
    // device unplugged).
    QString lossReason() const { return m_lossReason; }
    // Opened, with its first frame not in yet, within the time a camera takes to start: a grab
    // finding nothing is no failure then.
    virtual bool isStarting() const { return false; }

    // The newest frame as 8-bit BGRA or BGR; false while closed or before the first frame.
    bool grabBgra(cv::Mat& out);
    bool grabBgr(cv::Mat& out);

    WebcamCaptureRange propRange(WebcamProp prop) const;
    WebcamControlSupport queryControlSupport() const;

    bool getAutofocus(bool* on) const { return readMode(WebcamModeControl::Focus, on); }
    bool setAutofocus(bool on) { return writeMode(WebcamModeControl::Focus, on); }
    bool getExposureAuto(bool* on) const { return readMode(WebcamModeControl::Exposure, on); }
    bool setExposureAuto(bool on) { return writeMode(WebcamModeControl::Exposure, on); }
    bool getWhiteBalanceAuto(bool* on) const
    {
        return readMode(WebcamModeControl::WhiteBalance, on);
    }
    bool setWhiteBalanceAuto(bool on) { return writeMode(WebcamModeControl::WhiteBalance, on); }
    // No manual values are offered: these never touch the device. The front end answers the
    // values itself, so there is nothing to read back.
    bool setFocus(long) { return false; }
    bool setExposure(long) { return false; }
    bool setGain(long) { return false; }
    bool setWhiteBalance(long) { return false; }
    bool setSharpness(long) { return false; }
    bool setBacklight(bool) { return false; }

    // The open format's size after `open`, the last grabbed frame's after a grab, 0 once closed.
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The device opened last; kept after `close`.
    QString uniqueId() const { return m_uniqueId; }
    QString name() const { return m_name; }

    // The one receiver of the answer to a camera-access prompt, shared by every backend; an empty
    // function clears it.
    static void setCameraAccessResolvedHandler(std::function<void(bool)> handler);
    // Hands an access answer to the receiver, if any.
    static void resolveCameraAccess(bool granted);

protected:
    virtual WebcamModeSupport modeSupport(WebcamModeControl control) const = 0;
    virtual std::optional<WebcamControlMode> currentMode(WebcamModeControl control) const = 0;
    virtual void applyMode(WebcamModeControl control, WebcamControlMode mode) = 0;
    // Called before a grab: a simulated camera delivers a frame here.
    virtual void beforeGrab() {}

    WebcamFrameSlot m_frames;
    bool m_lost = false;
    QString m_openError;
    QString m_lossReason;
    int m_width = 0;
    int m_height = 0;
    QString m_uniqueId;
    QString m_name;

private:
    bool readMode(WebcamModeControl control, bool* on) const;
    bool writeMode(WebcamModeControl control, bool on);
    bool grab(bool withAlpha, cv::Mat& out);
};
