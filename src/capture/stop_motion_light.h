#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

// The full-screen windows of the screen lights, one per screen; the interface installs them,
// without them the lights keep their settings and show nothing.
class StopMotionLightWindows
{
public:
    virtual ~StopMotionLightWindows() = default;
    // How many screens there are now.
    virtual int screenCount() const = 0;
    // Fills screen `index` (0 to 2) with a full-screen window of the style sheet.
    virtual void showWindow(int index, const QString& styleSheet) = 0;
    virtual void closeWindow(int index) = 0;
};

// The screen lights of a capture: up to three screens filled with a colour, or all black, while
// a picture is taken.
class StopMotionLight : public QObject
{
    Q_OBJECT
public:
    explicit StopMotionLight(QObject* parent = nullptr) : QObject(parent) {}
    ~StopMotionLight() override;

    // The windows (null: none). Screens present now get one each, up to three.
    void setWindows(std::unique_ptr<StopMotionLightWindows> windows);
    StopMotionLightWindows* windows() const { return m_windows.get(); }
    // Whether the hub runs a time lapse, in which no light is shown.
    void setTimeLapseMode(bool on) { m_timeLapse = on; }

    // Whether a capture shows lights: black capture, or any screen using its colour.
    bool useOverlays() const
    {
        return m_blackCapture || m_useOverlay[0] || m_useOverlay[1] || m_useOverlay[2];
    }
    // Puts the lights up: the chosen screens' windows (with `blackCapture`, every screen's).
    // It does not wait for them to be drawn: the hub waits on a timer before it captures.
    void showOverlays();
    void hideOverlays();
    // Whether the lights are up (also without windows installed).
    bool overlaysShown() const { return m_shown; }
    // The style sheet screen `index` gets for the current settings.
    QString styleSheetFor(int index) const;

    bool blackCapture() const { return m_blackCapture; }
    void setBlackCapture(bool on);
    // Screens 0 to 2.
    bool screenUsesOverlay(int screen) const { return inRange(screen) && m_useOverlay[screen]; }
    void setScreenUseOverlay(int screen, bool on);
    QColor screenColor(int screen) const { return inRange(screen) ? m_color[screen] : QColor(); }
    void setScreenColor(int screen, const QColor& color);

    void setScreen1UseOverlay(bool on) { setScreenUseOverlay(0, on); }
    void setScreen2UseOverlay(bool on) { setScreenUseOverlay(1, on); }
    void setScreen3UseOverlay(bool on) { setScreenUseOverlay(2, on); }
    void setScreen1Color(const QColor& color) { setScreenColor(0, color); }
    void setScreen2Color(const QColor& color) { setScreenColor(1, color); }
    void setScreen3Color(const QColor& color) { setScreenColor(2, color); }
    // Whether screen 0 to 2 shows the scene in place of its colour. These setters are the light's
    // interface for its callers; no control of the program sets them, while the capture panel
    // follows their signals. There is no scene image to show, so such a screen keeps its colour.
    bool showsSceneOn(int screen) const { return inRange(screen) && m_showScene[screen]; }
    void setShowSceneOn(int screen, bool on);
    void setShowSceneOn1(bool on) { setShowSceneOn(0, on); }
    void setShowSceneOn2(bool on) { setShowSceneOn(1, on); }
    void setShowSceneOn3(bool on) { setShowSceneOn(2, on); }

signals:
    void blackCaptureSignal(bool on);
    void screen1ColorChanged(const QColor& color);
    void screen2ColorChanged(const QColor& color);
    void screen3ColorChanged(const QColor& color);
    void screen1OverlayChanged(bool on);
    void screen2OverlayChanged(bool on);
    void screen3OverlayChanged(bool on);
    void showSceneOn1Changed(bool on);
    void showSceneOn2Changed(bool on);
    void showSceneOn3Changed(bool on);

private:
    static bool inRange(int screen) { return screen >= 0 && screen < 3; }

    std::unique_ptr<StopMotionLightWindows> m_windows;
    bool m_blackCapture = false;
    bool m_useOverlay[3] = {false, false, false};
    bool m_showScene[3] = {false, false, false};
    QColor m_color[3] = {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)};
    // Which windows the last `showOverlays` showed.
    bool m_windowShown[3] = {false, false, false};
    bool m_shown = false;
    bool m_timeLapse = false;
};
