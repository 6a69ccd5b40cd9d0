/*
 * Covers up to three screens with plain coloured windows and closes them again, from settings kept
 * per screen. The setters store a value and emit a signal without touching a window themselves, so
 * a change shows at the next `showOverlays`. That call records which windows it put up, and
 * `hideOverlays` closes by this record rather than by the settings, which may have changed since.
 */
#include "capture/stop_motion_light.h"

#include <algorithm>

StopMotionLight::~StopMotionLight() = default;

void StopMotionLight::setWindows(std::unique_ptr<StopMotionLightWindows> windows)
{
    // Must come before the move: the windows still up belong to the old object, and only it can
    // close them.
    hideOverlays();
    m_windows = std::move(windows);
}

QString StopMotionLight::styleSheetFor(int index) const
{
    // Black capture overrides the screen's own colour; otherwise a colour of 255, 200, 0 gives
    // "background-color: rgb(255,200,0);".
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
    // A time lapse runs unattended: no light is shown for it.
    const bool on = !m_timeLapse && useOverlays();
    // Without a windows object the count is 0, so nothing is wanted and the unguarded `showWindow`
    // call below is never reached. Five screens count as three.
    const int screens = m_windows ? std::min(m_windows->screenCount(), 3) : 0;
    bool wanted[3] = {false, false, false};
    for (int i = 0; on && i < screens; ++i)
        wanted[i] = m_blackCapture || m_useOverlay[i];
    // Shown again while up (a second press of Test): a window of the last showing that the
    // settings no longer choose is closed now, as nothing else would ever close it.
    for (int i = 0; i < 3; ++i) {
        if (m_windowShown[i] && !wanted[i] && m_windows)
            m_windows->closeWindow(i);
        m_windowShown[i] = false;
    }
    m_shown = on;
    for (int i = 0; i < 3; ++i) {
        if (!wanted[i])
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
    // Screens count from 0 here but from 1 in the signal names: screen 0 emits
    // `screen1OverlayChanged`.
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
