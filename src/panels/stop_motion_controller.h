#pragma once

#include "capture/webcam.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <memory>

class AudioLibrary;
class ColorPickerPopup;
class IconicTabBar;
class MotionPathPanel;
class NumericLineEdit;
class OffsetScaleWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class SliderEdit;
class StopMotion;
class StopMotionHost;
class StopMotionTestShotsPage;
class TitleTrailingGroupBox;
class ValueWheelWidget;

// The webcam controls as the panel reaches them: the program's reach the hub's webcam, tests
// give their own device. Automatic modes are keyed by the value they switch off (focus,
// exposure, white balance); backlight compensation is the value 0 or 1.
class StopMotionWebcamControls
{
public:
    virtual ~StopMotionWebcamControls() = default;
    virtual bool present() const = 0;
    virtual WebcamControlSupport support() = 0;
    virtual WebcamPropRange range(WebcamProp prop) = 0;
    virtual int value(WebcamProp prop) = 0;
    virtual void setValue(WebcamProp prop, int value) = 0;
    virtual bool automatic(WebcamProp prop) = 0;
    virtual void setAutomatic(WebcamProp prop, bool on) = 0;
    virtual void setColorType(int type) = 0;
};

// The stop-motion capture panel beside the canvas in the stop-motion workspace: an icon tab bar
// over five pages (camera and capture camera, camera settings, capture options, screen lights,
// test shots) and the live-view button. A user change goes at once to the object owning the
// setting; what comes back from the hub, host, session or devices is written with the control's
// signals blocked, so nothing is echoed back.
class StopMotionController : public QWidget
{
    Q_OBJECT
public:
    // Over the program's hub, its webcam and the screens of the desktop.
    explicit StopMotionController(QWidget* parent = nullptr);
    // Over a given hub (tests), with `webcam` in place of the hub's (null: the hub's) and the
    // number of screens the lights can use.
    StopMotionController(StopMotion* hub, std::unique_ptr<StopMotionWebcamControls> webcam,
                         int screenCount, QWidget* parent = nullptr);
    ~StopMotionController() override;

    // The page shown: 0 Controls, 1 Settings, 2 Options, 3 Light, 4 Tests.
    int currentControlsTab() const;
    // Builds the timing-path tools of the path panel at the bottom of the Controls page.
    void populatePathToolBar();

    // The widgets, for the main window's layout and for tests.
    IconicTabBar* tabBar = nullptr;
    QWidget* tabRow = nullptr;
    QStackedWidget* pagesStack = nullptr;
    QFrame* liveViewFrame = nullptr;
    QPushButton* liveViewToggleButton = nullptr;

    QFrame* controlsPage = nullptr;
    QComboBox* cameraListCombo = nullptr;
    QPushButton* refreshCamerasButton = nullptr;
    QLabel* resolutionLabel = nullptr;
    QComboBox* resolutionCombo = nullptr;
    QLabel* cameraStatusLabel = nullptr;
    QComboBox* captureFramesCombo = nullptr;
    QWidget* cameraFrameRow = nullptr;
    QToolButton* cameraFrameBackButton = nullptr;
    NumericLineEdit* cameraFrameEdit = nullptr;
    QToolButton* cameraFrameForwardButton = nullptr;
    QToolButton* cameraFrameJumpEndButton = nullptr;
    MotionPathPanel* motionPathPanel = nullptr;

    QFrame* settingsPage = nullptr;
    QFrame* noCameraFrame = nullptr;
    QFrame* dslrSettingsFrame = nullptr;
    QLabel* cameraModelLabel = nullptr;
    QLabel* cameraModeLabel = nullptr;
    ValueWheelWidget* shutterSpeedWheel = nullptr;
    ValueWheelWidget* apertureWheel = nullptr;
    ValueWheelWidget* isoWheel = nullptr;
    OffsetScaleWidget* exposureScale = nullptr;
    OffsetScaleWidget* liveOffsetScale = nullptr;
    QLabel* whiteBalanceTitleLabel = nullptr;
    QComboBox* whiteBalanceCombo = nullptr;
    QLabel* kelvinTitleLabel = nullptr;
    QSlider* kelvinSlider = nullptr;
    QLabel* kelvinValueLabel = nullptr;
    QLabel* pictureStyleTitleLabel = nullptr;
    QComboBox* pictureStyleCombo = nullptr;
    QLabel* imageQualityTitleLabel = nullptr;
    QComboBox* imageQualityCombo = nullptr;
    QPushButton* focusNear3Button = nullptr;
    QPushButton* focusNear2Button = nullptr;
    QPushButton* focusNear1Button = nullptr;
    QPushButton* focusFar1Button = nullptr;
    QPushButton* focusFar2Button = nullptr;
    QPushButton* focusFar3Button = nullptr;
    QPushButton* zoomFocusButton = nullptr;
    QPushButton* pickFocusButton = nullptr;
    QPushButton* dslrTestShotButton = nullptr;

    QFrame* webcamSettingsFrame = nullptr;
    QLabel* webcamNameLabel = nullptr;
    QWidget* webcamControlsPanel = nullptr;
    QGroupBox* manualFocusGroup = nullptr;
    QSlider* webcamFocusSlider = nullptr;
    QGroupBox* manualExposureGroup = nullptr;
    QLabel* webcamExposureLabel = nullptr;
    QSlider* webcamExposureSlider = nullptr;
    QLabel* webcamBrightnessLabel = nullptr;
    QSlider* webcamBrightnessSlider = nullptr;
    QLabel* webcamContrastLabel = nullptr;
    QSlider* webcamContrastSlider = nullptr;
    QLabel* webcamGainLabel = nullptr;
    QSlider* webcamGainSlider = nullptr;
    QLabel* webcamSaturationLabel = nullptr;
    QSlider* webcamSaturationSlider = nullptr;
    QGroupBox* manualWhiteBalanceGroup = nullptr;
    QLabel* webcamTempLabel = nullptr;
    QSlider* webcamWhiteBalanceSlider = nullptr;
    QLabel* webcamSharpnessLabel = nullptr;
    QSlider* webcamSharpnessSlider = nullptr;
    QCheckBox* backlightCheck = nullptr;
    QGroupBox* imageAdjustGroup = nullptr;
    QComboBox* colorTypeCombo = nullptr;

    QFrame* optionsPage = nullptr;
    QGroupBox* captureReviewGroup = nullptr;
    SliderEdit* captureReviewSlider = nullptr;
    TitleTrailingGroupBox* chromaKeyGroup = nullptr;
    QPushButton* chromaKeyColorButton = nullptr;
    QToolButton* chromaKeyEyeDropperButton = nullptr;
    SliderEdit* chromaKeyToleranceSlider = nullptr;
    SliderEdit* chromaKeySoftnessSlider = nullptr;
    QGroupBox* intervalTimerGroup = nullptr;
    SliderEdit* intervalSlider = nullptr;

    QFrame* lightPage = nullptr;
    QCheckBox* blackScreenForCaptureCheck = nullptr;
    QGroupBox* screen1Group = nullptr;
    QGroupBox* screen2Group = nullptr;
    QGroupBox* screen3Group = nullptr;
    QPushButton* screen1ColorButton = nullptr;
    QPushButton* screen2ColorButton = nullptr;
    QPushButton* screen3ColorButton = nullptr;
    QPushButton* testLightsButton = nullptr;

    QFrame* testsPage = nullptr;
    QPushButton* testsPageTestButton = nullptr;
    QScrollArea* testsScrollArea = nullptr;
    QVBoxLayout* testShotsLayout = nullptr;
    // ---- test shots: the Tests page's grid and both "Test Shot" buttons ----
    StopMotionTestShotsPage* testShotsPage = nullptr;
    // ---- end of test shots ----

    QColor chromaKeyColor = QColor(0, 180, 0);

public slots:
    void setPage(int index);

    // The camera list and the camera choice.
    void refreshCameraListCalled();
    void refreshCameraList(const QString& selected);
    void onCameraListComboActivated(int index);
    void onNewCameraSelected(int index, bool isWebcam);
    void onLiveViewToggleClicked();
    void onLiveViewChanged(bool active);

    // Capture hold, review time, time lapse and the capture camera.
    void onCaptureFramesChanged(int index);
    void onCaptureNumberOfFramesChanged(int frames);
    void onCaptureReviewSliderChanged(double value, bool dragging);
    void onReviewTimeChangedSignal(int seconds);
    void onIntervalTimerCBToggled(bool on);
    void onIntervalSliderValueChanged(double value, bool dragging);
    void onIntervalAmountChanged(int seconds);
    void onIntervalToggled(bool on);
    void onIntervalStarted();
    void onIntervalStopped();
    void onCameraFrameBackClicked();
    void onCameraFrameForwardClicked();
    void onCameraFrameEditChanged(double value, bool dragging);
    void refreshCameraFrameEdit();
    void onSceneSwitched();

    // The webcam.
    void getWebcamStatus();
    void onWebcamResolutionsChanged();
    void onNewWebcamResolutionSelected(int position);
    void onResolutionComboActivated(const QString& label);
    void onWebcamAutofocusToggled(bool checked);
    void onWebcamFocusSliderChanged(int value);
    void onWebcamExposureAutoToggled(bool checked);
    void onWebcamExposureSliderChanged(int value);
    void onWebcamBrightnessSliderChanged(int value);
    void onWebcamContrastSliderChanged(int value);
    void onWebcamGainSliderChanged(int value);
    void onWebcamSaturationSliderChanged(int value);
    void onWebcamWhiteBalanceAutoToggled(bool checked);
    void onWebcamWhiteBalanceSliderChanged(int value);
    void onWebcamSharpnessSliderChanged(int value);
    void onWebcamBacklightToggled(bool on);
    void onColorTypeComboChanged(int index);

    // The screen groups the desktop can light: at most one screen hides the second and third,
    // two hide the third.
    void applyScreenCount(int screens);
    void onBlackCaptureSignal(bool on);
    // Both "Test Shot" buttons: `testShotRequested`, which the Tests page answers.
    void onTakeTestButtonClicked();

signals:
    void controlsTabChanged(int tab);
    // A test shot was asked for from either "Test Shot" button.
    void testShotRequested();

    // ---- the sound heard under the frames (stop_motion_controller_sound.cpp) ----
    // The Options page chooses it from the panel's own audio library (whose Record button records
    // a take and uses it), clears it and sets its volume; the host plays it.
public:
    QGroupBox* soundGroup = nullptr;
    QLabel* soundNameLabel = nullptr;
    QPushButton* chooseSoundButton = nullptr;
    QPushButton* clearSoundButton = nullptr;
    SliderEdit* soundVolumeSlider = nullptr;
    AudioLibrary* audioLibrary() const { return m_audioLibrary.get(); }
public slots:
    void showAudioLibrary();
    // A sound used in the library, or none ("Clear"): what plays stops, the host takes it.
    void soundChanged(const QString& path);
    // Stops the library's preview.
    void stopAllSounds();
signals:
    void soundChangedSignal(const QString& path);
    void stopOtherSoundsSignal();
    void volumeChangedSignal(int volume);

private:
    void buildSoundGroup(QVBoxLayout* layout);
    void connectSound();
    std::unique_ptr<AudioLibrary> m_audioLibrary;
    // ---- end of the sound ----

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build(int screenCount);
    void buildControlsPage();
    void buildSettingsPage();
    void buildDslrFrame();
    void buildWebcamFrame();
    void buildOptionsPage();
    void buildLightPage(int screenCount);
    void buildTestsPage();
    void connectAll();
    void updateWebcamControlsVisibility();
    void applyWebcamSliderRange(QSlider* slider, WebcamProp prop);
    void setWebcamValue(WebcamProp prop, int value);

    StopMotion* stopMotion = nullptr;
    StopMotionHost* host = nullptr;
    std::unique_ptr<StopMotionWebcamControls> m_webcam;
    bool refreshingCameraList = false;
    bool cameraListRefreshPending = false;
    // The camera list was built (at the first showing of the panel).
    bool camerasListed = false;
    // The connected DSLR's name, read once per connection, and the identity of the camera it was
    // read from.
    QString m_dslrName;
    QString m_dslrIdentity;

    // ---- the DSLR frame of the Settings page (stop_motion_controller_dslr.cpp) ---------------
    // A user change goes to the camera at once, by label; what the camera announces is written
    // back with the control's signals blocked. Every list and value is read from the camera when
    // it is needed: the panel keeps no copy of a camera setting.
public slots:
    void refreshOptionsLists();
    void refreshMode();
    void refreshApertureList();
    void refreshShutterSpeedList();
    void refreshIsoList();
    void refreshExposureList();
    void refreshWhiteBalanceList();
    void refreshColorTemperatureList();
    void refreshImageQualityList();
    void refreshPictureStyleList();
    void onApertureChanged(int index);
    void onShutterSpeedChanged(int index);
    void onIsoChanged(int index);
    void onExposureChanged(int index);
    void onWhiteBalanceChanged(int index);
    void onImageQualityChanged(int index);
    void onPictureStyleChanged(int index);
    void onColorTemperatureChanged(int position);
    void onLiveViewCompensationChanged(int value);
    void onApertureChangedSignal(const QString& label);
    void onShutterSpeedChangedSignal(const QString& label);
    void onIsoChangedSignal(const QString& label);
    void onExposureChangedSignal(const QString& label);
    void onWhiteBalanceChangedSignal(const QString& label);
    void onImageQualityChangedSignal(const QString& label);
    void onPictureStyleChangedSignal(const QString& label);
    void onColorTemperatureChangedSignal(const QString& text);
    void onLiveViewCompensationChangedSignal(int offset);
    void onFocusCheckToggled(bool on);
    void onPickFocusCheckToggled(bool on);
    void onZoomPressed();
    void onPickZoomPressed();
    void onFocusNear();
    void onFocusFar();
    void onFocusNear2();
    void onFocusFar2();
    void onFocusNear3();
    void onFocusFar3();

protected:
    // Arrow keys move the DSLR's zoom point while it is being picked or the live view is zoomed
    // in; Escape and Return end picking. Any other key travels on to the parent.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectDslrPage();
    void onCameraSelectedForDslr(int index, bool isWebcam);
    // A wheel's list and position written from the camera, or held back while the user drags it.
    enum class DslrWheel { Aperture, ShutterSpeed, Iso };
    ValueWheelWidget* dslrWheel(DslrWheel which) const;
    void writeWheelFromCamera(DslrWheel which, const QString& shown);
    void writeColorTemperatureFromCamera();
    // A camera report held back during a drag of the wheel, applied once it is released.
    void applyHeldWheelReport(DslrWheel which);
    // Camera reports that came while the user held a wheel: applied at the release. For the
    // shutter speed, the label the report carried.
    bool m_wheelReportHeld[3] = {false, false, false};
    QString m_heldShutterSpeed;
    // ---- end of the DSLR frame ----------------------------------------------------------------
    // ---- lights, chroma key, capture-camera end, page stack, device frames on show and the
    // test-shot rows' width (stop_motion_controller_light.cpp)
public:
    // The colours the lights last announced for each screen, shown on the screen buttons.
    QColor screen1Color;
    QColor screen2Color;
    QColor screen3Color = QColor(0, 0, 0);
    // Made on first use, children of the panel; the key colour button and the eyedropper share
    // one popup.
    ColorPickerPopup* screen1ColorPopup = nullptr;
    ColorPickerPopup* screen2ColorPopup = nullptr;
    ColorPickerPopup* screen3ColorPopup = nullptr;
    ColorPickerPopup* chromaKeyColorPopup = nullptr;
    // Ends a light test 2000 ms after the last press of "Test".
    QTimer* testLightsTimer = nullptr;

public slots:
    void setColor1();
    void setColor2();
    void setColor3();
    void onScreen1ColorChanged(const QColor& color);
    void onScreen2ColorChanged(const QColor& color);
    void onScreen3ColorChanged(const QColor& color);
    void onScreen1OverlayToggled(bool on);
    void onScreen2OverlayToggled(bool on);
    void onScreen3OverlayToggled(bool on);
    void onScreen1OverlayChanged(bool on);
    void onScreen2OverlayChanged(bool on);
    void onScreen3OverlayChanged(bool on);
    void onShowSceneOn1Changed(bool on);
    void onShowSceneOn2Changed(bool on);
    void onShowSceneOn3Changed(bool on);
    void onBlackScreenForCaptureChanged(int state);
    void onTestLightsPressed();
    void onTestLightsTimeout();
    // Paints a 30 x 20 swatch of the colour as the button's icon; a null button is ignored.
    void updateScreenColorButton(QPushButton* button, const QColor& color);
    // The screen groups are usable unless every screen blacks out; "Test" has something to show
    // with blackout or any screen group on.
    void updateLightsEnabled();

    void onChromaKeyEnabledToggled(bool on);
    void onChromaKeyColorButtonClicked();
    void onChromaKeyEyeDropperClicked();
    void onChromaKeyToleranceChanged(double value, bool dragging);
    void onChromaKeySoftnessChanged(double value, bool dragging);
    void onChromaKeySettingsChanged();
    // Shows the session's key settings without sending them back.
    void syncChromaKeyUiFromSession();

    void onCameraFrameJumpEndClicked();
    // The host asks for the page stack and its tabs back; the argument is not used.
    void resizeStackedWidget(bool force);

private:
    void connectLightPage();
    // On show: the DSLR library started (once), and the settings frame of the device in use.
    void showDeviceFrames();
    // The popup in `member`, made and connected to `picked` the first time.
    ColorPickerPopup* colorPopup(ColorPickerPopup*& member,
                                 void (StopMotionController::*picked)(const QColor&));
    void openColorPopupBelow(ColorPickerPopup* popup, const QColor& color, QWidget* button);
    void onScreen1ColorPicked(const QColor& color);
    void onScreen2ColorPicked(const QColor& color);
    void onScreen3ColorPicked(const QColor& color);
    void onChromaKeyColorPicked(const QColor& color);
    // ---- end of the block of stop_motion_controller_light.cpp
};
