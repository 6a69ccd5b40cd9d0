/*
 * The part of a camera that does not depend on the device layer: lookup by id or name, grabbing
 * into an OpenCV matrix, and the on/off switches for automatic focus, exposure and white balance.
 * Grabs, queries and switches check isOpen() first, then go through the subclass's virtual
 * functions such as modeSupport and applyMode. Pixels come out of m_frames, which the subclass
 * fills. The receiver of camera-access answers belongs to no instance and sits behind one mutex.
 */
#include "capture/webcam_backend.h"

#include <opencv2/core.hpp>

#include <mutex>

namespace {

std::mutex& accessHandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Built on first use, so it exists whatever order the program's globals start in. Read or replace
// it only with accessHandlerMutex() held.
std::function<void(bool)>& accessHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

} // namespace

std::optional<WebcamControlMode> webcamModeFor(bool on, const WebcamModeSupport& support)
{
    if (on) {
        if (support.continuous)
            return WebcamControlMode::Continuous;
        if (support.automatic)
            return WebcamControlMode::Auto;
        return std::nullopt;
    }
    if (support.locked)
        return WebcamControlMode::Locked;
    return std::nullopt;
}

bool WebcamBackend::openById(const QString& id, int width, int height, bool preferMjpg)
{
    if (id.isEmpty())
        return false;
    // A name counts as much as an id, so the device listed first wins when one matches by name and
    // a later one by id.
    for (const WebcamDevice& device : enumerateDevices()) {
        if (device.uniqueId == id || device.name == id)
            return open(device.index, width, height, preferMjpg);
    }
    return false;
}

bool WebcamBackend::grab(bool withAlpha, cv::Mat& out)
{
    if (!isOpen())
        return false;
    beforeGrab();
    const bool ok = withAlpha ? m_frames.copyBgra(out) : m_frames.copyBgr(out);
    if (!ok || out.empty())
        return false;
    // Only a delivered frame changes the size; after a failed grab the earlier one stands.
    m_width = out.cols;
    m_height = out.rows;
    return true;
}

bool WebcamBackend::grabBgra(cv::Mat& out)
{
    return grab(true, out);
}

bool WebcamBackend::grabBgr(cv::Mat& out)
{
    return grab(false, out);
}

WebcamCaptureRange WebcamBackend::propRange(WebcamProp prop) const
{
    WebcamCaptureRange range;
    if (!isOpen())
        return range;
    std::optional<WebcamModeControl> control;
    if (prop == WebcamProp::Focus)
        control = WebcamModeControl::Focus;
    else if (prop == WebcamProp::Exposure)
        control = WebcamModeControl::Exposure;
    else if (prop == WebcamProp::WhiteBalance)
        control = WebcamModeControl::WhiteBalance;
    if (!control)
        return range;
    const WebcamModeSupport support = modeSupport(*control);
    if (support.any())
        range.autoSupported = support.continuous || support.automatic;
    return range;
}

WebcamControlSupport WebcamBackend::queryControlSupport() const
{
    WebcamControlSupport flags;
    if (!isOpen())
        return flags;
    const WebcamModeSupport focus = modeSupport(WebcamModeControl::Focus);
    const WebcamModeSupport exposure = modeSupport(WebcamModeControl::Exposure);
    const WebcamModeSupport balance = modeSupport(WebcamModeControl::WhiteBalance);
    flags.autofocus = focus.continuous || focus.automatic;
    // This switch needs both ends: with automatic but no locked mode, exposureAuto stays false,
    // whereas autofocus above would be true.
    flags.exposureAuto = exposure.locked && (exposure.continuous || exposure.automatic);
    flags.whiteBalanceAuto = balance.locked && (balance.continuous || balance.automatic);
    flags.whiteBalance = flags.whiteBalanceAuto;
    return flags;
}

// `on` is written only when the result is true, so a caller's default survives a failure.
bool WebcamBackend::readMode(WebcamModeControl control, bool* on) const
{
    if (!on || !isOpen())
        return false;
    const std::optional<WebcamControlMode> mode = currentMode(control);
    if (!mode)
        return false;
    *on = *mode != WebcamControlMode::Locked;
    return true;
}

bool WebcamBackend::writeMode(WebcamModeControl control, bool on)
{
    if (!isOpen())
        return false;
    // A device without the asked-for mode keeps its own: the switch answers without a change.
    if (const std::optional<WebcamControlMode> mode = webcamModeFor(on, modeSupport(control)))
        applyMode(control, *mode);
    return true;
}

void WebcamBackend::setCameraAccessResolvedHandler(std::function<void(bool)> handler)
{
    std::lock_guard<std::mutex> lock(accessHandlerMutex());
    accessHandler() = std::move(handler);
}

void WebcamBackend::resolveCameraAccess(bool granted)
{
    std::function<void(bool)> handler;
    {
        std::lock_guard<std::mutex> lock(accessHandlerMutex());
        handler = accessHandler();
    }
    // Called on a copy with the mutex released: a handler that installs another handler would
    // otherwise lock the same mutex twice and hang.
    if (handler)
        handler(granted);
}
