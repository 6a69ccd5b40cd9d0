#pragma once

#include <QWidget>

class QPushButton;
class QSlider;
class QToolButton;
class StopMotion;

// The capture strip under the canvas in the stop-motion workspace: view and playback command
// buttons with the capture button in the middle, the onion (line-up) opacity slider and the
// DSLR buttons on the right. It captures through the device hub, shows the time-lapse countdown
// on the capture button and keeps the slider in step with the session's line-up opacity.
class StopMotionControls : public QWidget
{
    Q_OBJECT
public:
    // `hub` null: the program's hub.
    explicit StopMotionControls(QWidget* parent = nullptr, StopMotion* hub = nullptr);

    // The "Capture Frame" command: one capture, or in time-lapse mode starts or stops the run.
    void triggerCapture();
    // How often a capture was asked for through the command.
    int captureRequests() const { return m_captureRequests; }
    void updateCanonToolVisibility(bool visible);

    QPushButton* captureButton = nullptr;
    QSlider* onionSlider = nullptr;
    QToolButton* focusButton = nullptr;
    QToolButton* pickFocusButton = nullptr;
    QToolButton* highQualityButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onOnionOpacitySliderChanged(int value);
    void onCaptureButtonClicked(bool on);
    void onIntervalCountDownTimeout();
    void onIntervalToggled(bool on);
    void onIntervalStarted();
    void onIntervalStopped();
    void onIntervalCaptureTimerTimeout();
    void onNewCameraSelected(int index, bool useWebcam);

private:
    QToolButton* commandButton(const char* id, QSize iconSize);
    void bindMissingActions();
    void repaintCanvas();
    bool dslrConnected() const;
    // Stops a running time lapse so that every view of it shows it stopped.
    void endTimeLapseRun();

    StopMotion* stopMotion = nullptr;
    int m_captureRequests = 0;
    bool m_stopHeard = false;
};
