#include "capture/stop_motion_light.h"

#include <algorithm>

StopMotionLight::~StopMotionLight() = default;

void StopMotionLight::setWindows(std::unique_ptr<StopMotionLightWindows> windows)
{
    hideOverlays();
    m_windows = std::move(windows);
}

QString StopMotionLight::styleSheetFor(int index) const
{
    if (m_blackCapture || !inRange(index))
        return QStringLiteral("background-color: rgb(0,0,0);");
    const QColor& c = m_color[index];
    return QStringLiteral("background-color: rgb(%1,%2,%3);")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}

void StopMotionLight::showOverlays()
{
    m_shown = false;
    for (bool& shown : m_windowShown)
        shown = false;
    // A time lapse runs unattended: no light is shown for it.
    if (m_timeLapse || !useOverlays())
        return;
    m_shown = true;
    if (!m_windows)
        return;
    const int screens = std::min(m_windows->screenCount(), 3);
    for (int i = 0; i < screens; ++i) {
        if (!m_blackCapture && !m_useOverlay[i])
            continue;
        m_windows->showWindow(i, styleSheetFor(i));
        m_windowShown[i] = true;
    }
}

void StopMotionLight::hideOverlays()
{
    if (!m_shown)
        return;
    for (int i = 0; i < 3; ++i) {
        if (m_windowShown[i] && m_windows)
            m_windows->closeWindow(i);
        m_windowShown[i] = false;
    }
    m_shown = false;
}

void StopMotionLight::setBlackCapture(bool on)
{
    m_blackCapture = on;
    emit blackCaptureSignal(on);
}

void StopMotionLight::setScreenUseOverlay(int screen, bool on)
{
    if (!inRange(screen))
        return;
    m_useOverlay[screen] = on;
    if (screen == 0)
        emit screen1OverlayChanged(on);
    else if (screen == 1)
        emit screen2OverlayChanged(on);
    else
        emit screen3OverlayChanged(on);
}

void StopMotionLight::setScreenColor(int screen, const QColor& color)
{
    if (!inRange(screen))
        return;
    m_color[screen] = color;
    if (screen == 0)
        emit screen1ColorChanged(color);
    else if (screen == 1)
        emit screen2ColorChanged(color);
    else
        emit screen3ColorChanged(color);
}

void StopMotionLight::setShowSceneOn(int screen, bool on)
{
    if (!inRange(screen))
        return;
    m_showScene[screen] = on;
    if (screen == 0)
        emit showSceneOn1Changed(on);
    else if (screen == 1)
        emit showSceneOn2Changed(on);
    else
        emit showSceneOn3Changed(on);
}
