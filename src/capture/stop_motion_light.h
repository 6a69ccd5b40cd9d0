#pragma once

#include <QColor>
#include <QObject>

// The screen lights of a capture: up to three screens filled with a colour, or all black, while
// a picture is taken. Pending: the full-screen windows themselves; until they exist the lights
// keep their settings and whether they are up, which is what the device hub relies on.
class StopMotionLight : public QObject
{
    Q_OBJECT
public:
    explicit StopMotionLight(QObject* parent = nullptr) : QObject(parent) {}

    // Whether a capture shows lights: black capture, or any screen using its colour.
    bool useOverlays() const
    {
        return m_blackCapture || m_useOverlay[0] || m_useOverlay[1] || m_useOverlay[2];
    }
    void showOverlays()
    {
        if (useOverlays())
            m_shown = true;
    }
    void hideOverlays() { m_shown = false; }
    bool overlaysShown() const { return m_shown; }

    bool blackCapture() const { return m_blackCapture; }
    void setBlackCapture(bool on)
    {
        m_blackCapture = on;
        emit blackCaptureSignal(on);
    }
    // Screens 0 to 2.
    bool screenUsesOverlay(int screen) const { return inRange(screen) && m_useOverlay[screen]; }
    void setScreenUseOverlay(int screen, bool on)
    {
        if (inRange(screen))
            m_useOverlay[screen] = on;
    }

signals:
    void blackCaptureSignal(bool on);

private:
    static bool inRange(int screen) { return screen >= 0 && screen < 3; }

    bool m_blackCapture = false;
    bool m_useOverlay[3] = {false, false, false};
    bool m_shown = false;
};
