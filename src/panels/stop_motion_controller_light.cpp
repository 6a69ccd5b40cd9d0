// The stop-motion panel's screen lights and chroma key, the capture camera's jump to the end,
// the page stack the host asks back, the device frames shown on show and the test-shot rows that
// follow the panel's width. A user change goes to the owner of the setting (the lights,
// the session); the owner announces the new state and the panel writes its controls from that
// announcement with their signals blocked, so nothing is sent back.
#include "panels/stop_motion_controller.h"

#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "model/fill_paint_data.h"
#include "model/gradient.h"
#include "panels/color_picker_popup.h"
#include "stopmotion/stop_motion_capture_options.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kLightTestMs = 2000;

StopMotionCaptureOptions& keyOptions()
{
    return StopMotionSession::instance().captureOptions();
}

// A checkable group disables its children while unchecked and enables them again when checked,
// except a child disabled on its own. A colour button is disabled on its own while its screen
// shows the scene; when that ends it is left as its group's check says, ready for the next.
void setColorButtonUsable(QGroupBox* group, QPushButton* button, bool usable)
{
    if (!usable) {
        button->setEnabled(false);
        return;
    }
    button->setEnabled(true);
    if (!group->isChecked()) {
        button->setEnabled(false);
        button->setAttribute(Qt::WA_ForceDisabled, false);
    }
}

QColor opaque(const QColor& color)
{
    QColor c = color;
    c.setAlpha(255);
    return c;
}

} // namespace

void StopMotionController::connectLightPage()
{
    using C = StopMotionController;
    testLightsTimer = new QTimer(this);
    testLightsTimer->setSingleShot(true);

    connect(host, &StopMotionHost::updateControllerSize, this, &C::resizeStackedWidget);
    connect(host, &StopMotionHost::sceneCleaned, this, &C::refreshCameraFrameEdit);
    connect(cameraFrameJumpEndButton, &QToolButton::clicked, this, &C::onCameraFrameJumpEndClicked);

    connect(chromaKeyGroup, &QGroupBox::toggled, this, &C::onChromaKeyEnabledToggled);
    connect(chromaKeyColorButton, &QAbstractButton::clicked, this,
            &C::onChromaKeyColorButtonClicked);
    connect(chromaKeyEyeDropperButton, &QAbstractButton::clicked, this,
            &C::onChromaKeyEyeDropperClicked);
    connect(chromaKeyToleranceSlider, &SliderEdit::valueChanged, this,
            &C::onChromaKeyToleranceChanged);
    connect(chromaKeySoftnessSlider, &SliderEdit::valueChanged, this,
            &C::onChromaKeySoftnessChanged);
    connect(&keyOptions(), &StopMotionCaptureOptions::chromaKeySettingsChanged, this,
            &C::onChromaKeySettingsChanged);
    syncChromaKeyUiFromSession();

    connect(screen1ColorButton, &QAbstractButton::clicked, this, &C::setColor1);
    connect(screen2ColorButton, &QAbstractButton::clicked, this, &C::setColor2);
    connect(screen3ColorButton, &QAbstractButton::clicked, this, &C::setColor3);
    connect(screen1Group, &QGroupBox::toggled, this, &C::onScreen1OverlayToggled);
    connect(screen2Group, &QGroupBox::toggled, this, &C::onScreen2OverlayToggled);
    connect(screen3Group, &QGroupBox::toggled, this, &C::onScreen3OverlayToggled);
    connect(testLightsTimer, &QTimer::timeout, this, &C::onTestLightsTimeout);
    connect(testLightsButton, &QPushButton::clicked, this, &C::onTestLightsPressed);
    connect(blackScreenForCaptureCheck, &QCheckBox::stateChanged, this,
            &C::onBlackScreenForCaptureChanged);
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr) {
        connect(light, &StopMotionLight::showSceneOn1Changed, this, &C::onShowSceneOn1Changed);
        connect(light, &StopMotionLight::showSceneOn2Changed, this, &C::onShowSceneOn2Changed);
        connect(light, &StopMotionLight::showSceneOn3Changed, this, &C::onShowSceneOn3Changed);
        connect(light, &StopMotionLight::screen1ColorChanged, this, &C::onScreen1ColorChanged);
        connect(light, &StopMotionLight::screen2ColorChanged, this, &C::onScreen2ColorChanged);
        connect(light, &StopMotionLight::screen3ColorChanged, this, &C::onScreen3ColorChanged);
        connect(light, &StopMotionLight::screen1OverlayChanged, this, &C::onScreen1OverlayChanged);
        connect(light, &StopMotionLight::screen2OverlayChanged, this, &C::onScreen2OverlayChanged);
        connect(light, &StopMotionLight::screen3OverlayChanged, this, &C::onScreen3OverlayChanged);
        // The buttons and the popups start from the lights' colours: a colour not yet announced
        // would otherwise open the popup on white for a screen that lights black.
        onScreen1ColorChanged(light->screenColor(0));
        onScreen2ColorChanged(light->screenColor(1));
        onScreen3ColorChanged(light->screenColor(2));
        // The groups too: the lights may have been set (by an opened project) before the panel
        // was made, and every capture lights what they hold.
        onScreen1OverlayChanged(light->screenUsesOverlay(0));
        onScreen2OverlayChanged(light->screenUsesOverlay(1));
        onScreen3OverlayChanged(light->screenUsesOverlay(2));
        onShowSceneOn1Changed(light->showsSceneOn(0));
        onShowSceneOn2Changed(light->showsSceneOn(1));
        onShowSceneOn3Changed(light->showsSceneOn(2));
    }
    // "Test" starts as the groups and the blackout stand: with nothing to show it is greyed.
    updateLightsEnabled();
}

// ---- screen lights ------------------------------------------------------------------------------

ColorPickerPopup*
StopMotionController::colorPopup(ColorPickerPopup*& member,
                                 void (StopMotionController::*picked)(const QColor&))
{
    if (!member) {
        member = new ColorPickerPopup(this);
        ColorPickerPopup::UiSections none;
        none.showPaintModes = false;
        none.allowGradient = false;
        none.allowTexture = false;
        none.showGradientAngle = false;
        none.sidePanel = 0;
        member->setUiSections(none);
        connect(member, &ColorPickerPopup::primaryColorChanged, this, picked);
    }
    return member;
}

void StopMotionController::openColorPopupBelow(ColorPickerPopup* popup, const QColor& color,
                                               QWidget* button)
{
    FillPaintData paint;
    paint.gradient = GradientData::solid(color);
    popup->setFillPaint(paint);
    popup->openAt(button->mapToGlobal(QPoint(0, button->height() + 4)));
}

void StopMotionController::setColor1()
{
    openColorPopupBelow(colorPopup(screen1ColorPopup, &StopMotionController::onScreen1ColorPicked),
                        screen1Color, screen1ColorButton);
}

void StopMotionController::setColor2()
{
    openColorPopupBelow(colorPopup(screen2ColorPopup, &StopMotionController::onScreen2ColorPicked),
                        screen2Color, screen2ColorButton);
}

void StopMotionController::setColor3()
{
    openColorPopupBelow(colorPopup(screen3ColorPopup, &StopMotionController::onScreen3ColorPicked),
                        screen3Color, screen3ColorButton);
}

// A light is a plain colour on a screen: whatever alpha the picker had, it is sent opaque.
void StopMotionController::onScreen1ColorPicked(const QColor& color)
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->setScreen1Color(opaque(color));
}

void StopMotionController::onScreen2ColorPicked(const QColor& color)
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->setScreen2Color(opaque(color));
}

void StopMotionController::onScreen3ColorPicked(const QColor& color)
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->setScreen3Color(opaque(color));
}

void StopMotionController::onScreen1ColorChanged(const QColor& color)
{
    screen1Color = color;
    updateScreenColorButton(screen1ColorButton, color);
}

void StopMotionController::onScreen2ColorChanged(const QColor& color)
{
    screen2Color = color;
    updateScreenColorButton(screen2ColorButton, color);
}

void StopMotionController::onScreen3ColorChanged(const QColor& color)
{
    screen3Color = color;
    updateScreenColorButton(screen3ColorButton, color);
}

void StopMotionController::onScreen1OverlayToggled(bool on)
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->setScreen1UseOverlay(on);
}

void StopMotionController::onScreen2OverlayToggled(bool on)
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->setScreen2UseOverlay(on);
}

void StopMotionController::onScreen3OverlayToggled(bool on)
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->setScreen3UseOverlay(on);
}

void StopMotionController::onScreen1OverlayChanged(bool on)
{
    {
        const QSignalBlocker blocker(screen1Group);
        screen1Group->setChecked(on);
    }
    updateLightsEnabled();
}

void StopMotionController::onScreen2OverlayChanged(bool on)
{
    {
        const QSignalBlocker blocker(screen2Group);
        screen2Group->setChecked(on);
    }
    updateLightsEnabled();
}

void StopMotionController::onScreen3OverlayChanged(bool on)
{
    {
        const QSignalBlocker blocker(screen3Group);
        screen3Group->setChecked(on);
    }
    updateLightsEnabled();
}

// A screen showing the scene has no colour to choose.
void StopMotionController::onShowSceneOn1Changed(bool on)
{
    setColorButtonUsable(screen1Group, screen1ColorButton, !on);
}

void StopMotionController::onShowSceneOn2Changed(bool on)
{
    setColorButtonUsable(screen2Group, screen2ColorButton, !on);
}

void StopMotionController::onShowSceneOn3Changed(bool on)
{
    setColorButtonUsable(screen3Group, screen3ColorButton, !on);
}

void StopMotionController::onBlackScreenForCaptureChanged(int state)
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->setBlackCapture(state != 0);
}

void StopMotionController::onTestLightsPressed()
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->showOverlays();
    // A press during a test restarts it: the lights go out 2000 ms after the last press.
    testLightsTimer->start(kLightTestMs);
}

void StopMotionController::onTestLightsTimeout()
{
    if (StopMotionLight* light = stopMotion ? stopMotion->light() : nullptr)
        light->hideOverlays();
}

void StopMotionController::updateScreenColorButton(QPushButton* button, const QColor& color)
{
    if (!button)
        return;
    QPixmap swatch(30, 20);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
}

void StopMotionController::updateLightsEnabled()
{
    const bool blackout = blackScreenForCaptureCheck->isChecked();
    for (QGroupBox* group : {screen1Group, screen2Group, screen3Group})
        group->setEnabled(!blackout);
    testLightsButton->setEnabled(blackout || screen1Group->isChecked() ||
                                 screen2Group->isChecked() || screen3Group->isChecked());
}

// ---- chroma key ---------------------------------------------------------------------------------

void StopMotionController::onChromaKeyEnabledToggled(bool on)
{
    StopMotionSession::instance().setChromaKeyEnabled(on);
}

void StopMotionController::onChromaKeyColorButtonClicked()
{
    openColorPopupBelow(
        colorPopup(chromaKeyColorPopup, &StopMotionController::onChromaKeyColorPicked),
        chromaKeyColor, chromaKeyColorButton);
}

void StopMotionController::onChromaKeyEyeDropperClicked()
{
    ColorPickerPopup* popup =
        colorPopup(chromaKeyColorPopup, &StopMotionController::onChromaKeyColorPicked);
    FillPaintData paint;
    paint.gradient = GradientData::solid(chromaKeyColor);
    popup->setFillPaint(paint);
    // The popup stays hidden: the colour picked anywhere on screen arrives as its change.
    popup->startStandaloneEyeDropper();
}

void StopMotionController::onChromaKeyColorPicked(const QColor& color)
{
    keyOptions().setChromaKeyColor(opaque(color));
}

void StopMotionController::onChromaKeyToleranceChanged(double value, bool)
{
    keyOptions().setChromaKeyTolerance(value);
}

void StopMotionController::onChromaKeySoftnessChanged(double value, bool)
{
    keyOptions().setChromaKeySoftness(value);
}

void StopMotionController::onChromaKeySettingsChanged()
{
    syncChromaKeyUiFromSession();
}

void StopMotionController::syncChromaKeyUiFromSession()
{
    if (!chromaKeyGroup || !chromaKeyColorButton || !chromaKeyToleranceSlider ||
        !chromaKeySoftnessSlider)
        return;
    const QSignalBlocker groupBlocker(chromaKeyGroup);
    const QSignalBlocker toleranceBlocker(chromaKeyToleranceSlider);
    const QSignalBlocker softnessBlocker(chromaKeySoftnessSlider);
    StopMotionCaptureOptions& options = keyOptions();
    chromaKeyGroup->setChecked(options.chromaKeyEnabled());
    chromaKeyColor = options.chromaKeyParams().color;
    updateScreenColorButton(chromaKeyColorButton, chromaKeyColor);
    chromaKeyToleranceSlider->setValue(options.chromaKeyParams().tolerance);
    chromaKeySoftnessSlider->setValue(options.chromaKeyParams().softness);
}

// ---- capture camera and page stack --------------------------------------------------------------

void StopMotionController::onCameraFrameJumpEndClicked()
{
    auto& session = StopMotionSession::instance();
    session.placeCaptureCameraAt(session.captureCameraAfterLastContentAbs());
}

void StopMotionController::resizeStackedWidget(bool)
{
    pagesStack->show();
    tabRow->show();
}

void StopMotionController::showDeviceFrames()
{
    Canon* canon = stopMotion ? stopMotion->canon() : nullptr;
    if (canon)
        canon->initializeCanonSDK();
    const bool dslr = canon && canon->isSessionOpen();
    const bool webcam = stopMotion && stopMotion->usingWebcam();
    dslrSettingsFrame->setVisible(dslr);
    if (webcam) {
        webcamSettingsFrame->show();
    } else {
        resolutionCombo->hide();
        resolutionLabel->hide();
        webcamSettingsFrame->hide();
    }
    noCameraFrame->setVisible(!dslr && !webcam);
}
