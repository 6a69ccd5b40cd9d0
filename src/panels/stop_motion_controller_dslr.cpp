// The DSLR frame of the stop-motion panel's Settings page: the camera's exposure, white balance,
// quality and picture style in both directions, the live-view offset, the focus check and the
// focus steps, and the keys that move the focus-check point.
#include "panels/stop_motion_controller.h"

#include "capture/canon.h"
#include "capture/canon_labels.h"
#include "capture/stop_motion.h"
#include "widgets/offset_scale_widget.h"
#include "widgets/value_wheel_widget.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <functional>

namespace {

// The white balance under which the camera takes its colour temperature from the kelvin row.
const QLatin1String kColorTemperatureBalance("Color Temperature");

Canon* dslrCameraOf(StopMotion* hub)
{
    return hub ? hub->canon() : nullptr;
}

// A camera whose settings can be read: one connected and a session open with it.
bool dslrReadable(Canon* camera)
{
    return camera && camera->getCameraCount() != 0 && camera->isSessionOpen();
}

// The position of `label` in `list`: the last entry equal to it, -1 when none is. Wheels and
// scales clamp -1 to their first entry.
int dslrLabelPosition(const QStringList& list, const QString& label)
{
    return int(list.lastIndexOf(label));
}

// Renews the camera's list of offered labels for one wheel and returns it.
const QStringList& dslrRenewedWheelList(Canon& camera, int which)
{
    switch (which) {
    case 0:
        camera.getAvailableApertures();
        return camera.availableApertures;
    case 1:
        camera.getAvailableShutterSpeeds();
        return camera.availableShutterSpeeds;
    default:
        camera.getAvailableIso();
        return camera.availableIso;
    }
}

// The camera's list for one wheel as last renewed.
const QStringList& dslrWheelList(const Canon& camera, int which)
{
    switch (which) {
    case 0:
        return camera.availableApertures;
    case 1:
        return camera.availableShutterSpeeds;
    default:
        return camera.availableIso;
    }
}

// A wheel filled from the camera's renewed list, at the camera's current value; a setting the
// camera does not offer in its mode shows one disabled "Auto". The caller blocks the wheel.
void dslrFillWheel(ValueWheelWidget* wheel, const QStringList& list, const QString& current)
{
    if (list.isEmpty()) {
        wheel->setItems({StopMotionController::tr("Auto")});
        wheel->setEnabled(false);
        return;
    }
    wheel->setEnabled(true);
    wheel->setItems(list);
    wheel->setCurrentIndex(dslrLabelPosition(list, current));
}

// Fills `combo` with the labels the camera offers and selects `current` (the first entry when
// the camera reads a label it does not offer); with none, one disabled "Disabled" entry. Each
// entry shows the label in the user's language and carries the camera's own label, which is
// what goes back to the camera. The combo's signals are blocked by the caller.
void dslrFillCombo(QComboBox* combo, const QStringList& list, const QString& current)
{
    combo->clear();
    for (const QString& label : list)
        combo->addItem(canonlabels::shownLabel(label), label);
    if (combo->count() > 0) {
        combo->setEnabled(true);
        combo->setCurrentIndex(std::max(0, combo->findData(current)));
        return;
    }
    combo->addItem(StopMotionController::tr("Disabled"));
    combo->setEnabled(false);
}

// Selects the entry carrying the camera's own label `current` (the items show it translated); a
// label the combo does not hold leaves the selection as it is. The caller blocks the signals.
void dslrSelectLabel(QComboBox* combo, const QString& current)
{
    if (const int index = combo->findData(current); index >= 0)
        combo->setCurrentIndex(index);
}

// Runs `released` once the watched wheel has finished a mouse release, and with it the user's
// gesture (and the choice it sent, if any).
class DslrWheelReleaseWatch : public QObject
{
public:
    DslrWheelReleaseWatch(QObject* wheel, std::function<void()> released)
        : QObject(wheel), m_released(std::move(released))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, m_released, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_released;
};

} // namespace

void StopMotionController::connectDslrPage()
{
    using C = StopMotionController;
    connect(apertureWheel, &ValueWheelWidget::valueChanged, this, &C::onApertureChanged);
    connect(shutterSpeedWheel, &ValueWheelWidget::valueChanged, this, &C::onShutterSpeedChanged);
    connect(isoWheel, &ValueWheelWidget::valueChanged, this, &C::onIsoChanged);
    connect(exposureScale, &OffsetScaleWidget::valueChanged, this, &C::onExposureChanged);
    connect(liveOffsetScale, &OffsetScaleWidget::valueChanged, this,
            &C::onLiveViewCompensationChanged);
    connect(whiteBalanceCombo, &QComboBox::currentIndexChanged, this, &C::onWhiteBalanceChanged);
    connect(imageQualityCombo, &QComboBox::currentIndexChanged, this, &C::onImageQualityChanged);
    connect(pictureStyleCombo, &QComboBox::currentIndexChanged, this, &C::onPictureStyleChanged);
    connect(kelvinSlider, &QSlider::valueChanged, this, &C::onColorTemperatureChanged);
    connect(zoomFocusButton, &QPushButton::clicked, this, &C::onZoomPressed);
    connect(pickFocusButton, &QPushButton::clicked, this, &C::onPickZoomPressed);
    connect(focusNear1Button, &QPushButton::clicked, this, &C::onFocusNear);
    connect(focusFar1Button, &QPushButton::clicked, this, &C::onFocusFar);
    connect(focusNear2Button, &QPushButton::clicked, this, &C::onFocusNear2);
    connect(focusFar2Button, &QPushButton::clicked, this, &C::onFocusFar2);
    connect(focusNear3Button, &QPushButton::clicked, this, &C::onFocusNear3);
    connect(focusFar3Button, &QPushButton::clicked, this, &C::onFocusFar3);
    for (const DslrWheel which : {DslrWheel::Aperture, DslrWheel::ShutterSpeed, DslrWheel::Iso}) {
        ValueWheelWidget* wheel = dslrWheel(which);
        wheel->installEventFilter(
            new DslrWheelReleaseWatch(wheel, [this, which] { applyHeldWheelReport(which); }));
    }

    if (stopMotion) {
        // Choosing the DSLR opens its session: the frame then shows what the camera offers.
        connect(stopMotion, &StopMotion::newCameraSelected, this, &C::onCameraSelectedForDslr);
    }
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    connect(camera, &Canon::apertureOptionsChanged, this, &C::refreshApertureList);
    connect(camera, &Canon::shutterSpeedOptionsChanged, this, &C::refreshShutterSpeedList);
    connect(camera, &Canon::isoOptionsChanged, this, &C::refreshIsoList);
    connect(camera, &Canon::exposureOptionsChanged, this, &C::refreshExposureList);
    connect(camera, &Canon::whiteBalanceOptionsChanged, this, &C::refreshWhiteBalanceList);
    connect(camera, &Canon::imageQualityOptionsChanged, this, &C::refreshImageQualityList);
    connect(camera, &Canon::pictureStyleOptionsChanged, this, &C::refreshPictureStyleList);
    connect(camera, &Canon::modeChanged, this, &C::refreshMode);
    connect(camera, &Canon::apertureChangedSignal, this, &C::onApertureChangedSignal);
    connect(camera, &Canon::shutterSpeedChangedSignal, this, &C::onShutterSpeedChangedSignal);
    connect(camera, &Canon::isoChangedSignal, this, &C::onIsoChangedSignal);
    connect(camera, &Canon::exposureChangedSignal, this, &C::onExposureChangedSignal);
    connect(camera, &Canon::whiteBalanceChangedSignal, this, &C::onWhiteBalanceChangedSignal);
    connect(camera, &Canon::imageQualityChangedSignal, this, &C::onImageQualityChangedSignal);
    connect(camera, &Canon::pictureStyleChangedSignal, this, &C::onPictureStyleChangedSignal);
    connect(camera, &Canon::colorTemperatureChangedSignal, this,
            &C::onColorTemperatureChangedSignal);
    connect(camera, &Canon::liveViewOffsetChangedSignal, this,
            &C::onLiveViewCompensationChangedSignal);
    connect(camera, &Canon::focusCheckToggled, this, &C::onFocusCheckToggled);
    connect(camera, &Canon::pickFocusCheckToggled, this, &C::onPickFocusCheckToggled);
}

void StopMotionController::onCameraSelectedForDslr(int index, bool isWebcam)
{
    if (index == 0 || isWebcam)
        return;
    refreshOptionsLists();
    refreshMode();
}

// ---- camera to panel: lists ---------------------------------------------------------------------

void StopMotionController::refreshOptionsLists()
{
    if (dslrReadable(dslrCameraOf(stopMotion))) {
        refreshApertureList();
        refreshShutterSpeedList();
        refreshIsoList();
        refreshExposureList();
        refreshWhiteBalanceList();
        refreshImageQualityList();
        refreshPictureStyleList();
        return;
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{shutterSpeedWheel, isoWheel, apertureWheel, exposureScale})
        w->setEnabled(false);
    {
        const QSignalBlocker blocker(exposureScale);
        exposureScale->setItems({});
    }
    for (QWidget* w : std::initializer_list<QWidget*>{whiteBalanceCombo, kelvinSlider,
                                                      imageQualityCombo, pictureStyleCombo})
        w->setEnabled(false);
}

ValueWheelWidget* StopMotionController::dslrWheel(DslrWheel which) const
{
    switch (which) {
    case DslrWheel::Aperture:
        return apertureWheel;
    case DslrWheel::ShutterSpeed:
        return shutterSpeedWheel;
    case DslrWheel::Iso:
        break;
    }
    return isoWheel;
}

void StopMotionController::refreshApertureList()
{
    if (Canon* camera = dslrCameraOf(stopMotion)) {
        const QSignalBlocker blocker(apertureWheel);
        const QStringList& list = dslrRenewedWheelList(*camera, int(DslrWheel::Aperture));
        dslrFillWheel(apertureWheel, list, camera->getCurrentAperture());
    }
}

void StopMotionController::refreshShutterSpeedList()
{
    if (Canon* camera = dslrCameraOf(stopMotion)) {
        const QSignalBlocker blocker(shutterSpeedWheel);
        const QStringList& list = dslrRenewedWheelList(*camera, int(DslrWheel::ShutterSpeed));
        // The user's chosen speed, also while a live-view offset runs another.
        dslrFillWheel(shutterSpeedWheel, list, camera->getCurrentShutterSpeed());
    }
}

void StopMotionController::refreshIsoList()
{
    if (Canon* camera = dslrCameraOf(stopMotion)) {
        const QSignalBlocker blocker(isoWheel);
        const QStringList& list = dslrRenewedWheelList(*camera, int(DslrWheel::Iso));
        dslrFillWheel(isoWheel, list, camera->getCurrentIso());
    }
}

void StopMotionController::refreshExposureList()
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(exposureScale);
    camera->getAvailableExposureCompensations();
    const QStringList& list = camera->availableExposureCompensations;
    exposureScale->setItems(list);
    // A single value leaves nothing to choose.
    if (list.size() < 2) {
        exposureScale->setEnabled(false);
        return;
    }
    exposureScale->setEnabled(true);
    exposureScale->setCurrentIndex(
        dslrLabelPosition(list, camera->getCurrentExposureCompensation()));
}

void StopMotionController::refreshWhiteBalanceList()
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    {
        const QSignalBlocker blocker(whiteBalanceCombo);
        camera->getAvailableWhiteBalances();
        dslrFillCombo(whiteBalanceCombo, camera->availableWhiteBalances,
                      camera->getCurrentWhiteBalance());
    }
    refreshColorTemperatureList();
}

void StopMotionController::refreshImageQualityList()
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(imageQualityCombo);
    camera->getAvailableImageQualities();
    dslrFillCombo(imageQualityCombo, camera->availableImageQualities,
                  camera->getCurrentImageQuality());
}

void StopMotionController::refreshPictureStyleList()
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(pictureStyleCombo);
    camera->getAvailablePictureStyles();
    dslrFillCombo(pictureStyleCombo, camera->availablePictureStyles,
                  camera->getCurrentPictureStyle());
}

void StopMotionController::refreshColorTemperatureList()
{
    Canon* camera = dslrCameraOf(stopMotion);
    QWidget* kelvinRow = kelvinSlider->parentWidget();
    // A camera that offers no white balance takes no temperature either, whatever it reads.
    const bool shown = camera && !camera->colorTemperatures.isEmpty() &&
                       !camera->availableWhiteBalances.isEmpty() &&
                       camera->getCurrentWhiteBalance() == kColorTemperatureBalance;
    if (!shown) {
        const QSignalBlocker blocker(kelvinSlider);
        kelvinSlider->setEnabled(false);
        kelvinTitleLabel->hide();
        kelvinRow->hide();
        return;
    }
    kelvinTitleLabel->show();
    kelvinRow->show();
    kelvinSlider->setEnabled(true);
    // The slider also moves to the camera's temperature, so that its first step starts there.
    writeColorTemperatureFromCamera();
}

void StopMotionController::writeColorTemperatureFromCamera()
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(kelvinSlider);
    const QStringList& list = camera->colorTemperatures;
    kelvinSlider->setRange(0, std::max(0, int(list.size()) - 1));
    const QString current = camera->getCurrentColorTemperature();
    // Not in the list: the slider's minimum.
    kelvinSlider->setValue(std::max(0, dslrLabelPosition(list, current)));
    kelvinValueLabel->setText(current);
}

void StopMotionController::refreshMode()
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!dslrReadable(camera)) {
        cameraModeLabel->setText(QString());
        cameraStatusLabel->hide();
        return;
    }
    const QString mode = camera->getMode();
    const QString battery = camera->getCurrentBatteryLevel();
    cameraModeLabel->setText(tr("Mode: %1").arg(mode));
    // One sentence in the user's language: the battery level already comes translated, and a
    // line half in English and half in the user's language reads as a fault.
    cameraStatusLabel->setText(tr("Mode: %1 - Battery: %2").arg(mode, battery));
    // A rebuilt camera list hides the line and the hub announces no camera for it: it comes back
    // with the mode while the DSLR is the camera in use.
    cameraStatusLabel->setVisible(!dslrSettingsFrame->isHidden());
}

// ---- camera to panel: values --------------------------------------------------------------------

void StopMotionController::writeWheelFromCamera(DslrWheel which, const QString& shown)
{
    Canon* camera = dslrCameraOf(stopMotion);
    ValueWheelWidget* wheel = dslrWheel(which);
    if (!camera || !wheel)
        return;
    const int slot = int(which);
    // The camera never fights a drag: its report waits for the release.
    if (wheel->underMouse() && QGuiApplication::mouseButtons() != Qt::NoButton) {
        m_wheelReportHeld[slot] = true;
        if (which == DslrWheel::ShutterSpeed)
            m_heldShutterSpeed = shown;
        return;
    }
    m_wheelReportHeld[slot] = false;
    const QSignalBlocker blocker(wheel);
    const QStringList& list = dslrWheelList(*camera, slot);
    wheel->setItems(list);
    wheel->setCurrentIndex(dslrLabelPosition(list, shown));
}

void StopMotionController::onApertureChangedSignal(const QString&)
{
    if (Canon* camera = dslrCameraOf(stopMotion))
        writeWheelFromCamera(DslrWheel::Aperture, camera->getCurrentAperture());
}

void StopMotionController::onShutterSpeedChangedSignal(const QString& label)
{
    // The label carried is the user's chosen speed, which a live-view offset does not change.
    writeWheelFromCamera(DslrWheel::ShutterSpeed, label);
}

void StopMotionController::onIsoChangedSignal(const QString&)
{
    if (Canon* camera = dslrCameraOf(stopMotion))
        writeWheelFromCamera(DslrWheel::Iso, camera->getCurrentIso());
}

void StopMotionController::applyHeldWheelReport(DslrWheel which)
{
    const int slot = int(which);
    if (!m_wheelReportHeld[slot] || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    if (which == DslrWheel::ShutterSpeed)
        onShutterSpeedChangedSignal(m_heldShutterSpeed);
    else if (which == DslrWheel::Aperture)
        onApertureChangedSignal(QString());
    else
        onIsoChangedSignal(QString());
}

void StopMotionController::onExposureChangedSignal(const QString&)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(exposureScale);
    exposureScale->setCurrentIndex(
        dslrLabelPosition(exposureScale->items(), camera->getCurrentExposureCompensation()));
}

void StopMotionController::onWhiteBalanceChangedSignal(const QString&)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    {
        const QSignalBlocker blocker(whiteBalanceCombo);
        dslrSelectLabel(whiteBalanceCombo, camera->getCurrentWhiteBalance());
    }
    refreshColorTemperatureList();
}

void StopMotionController::onImageQualityChangedSignal(const QString&)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(imageQualityCombo);
    dslrSelectLabel(imageQualityCombo, camera->getCurrentImageQuality());
}

void StopMotionController::onPictureStyleChangedSignal(const QString&)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(pictureStyleCombo);
    dslrSelectLabel(pictureStyleCombo, camera->getCurrentPictureStyle());
}

void StopMotionController::onColorTemperatureChangedSignal(const QString&)
{
    writeColorTemperatureFromCamera();
}

void StopMotionController::onLiveViewCompensationChangedSignal(int offset)
{
    const QSignalBlocker blocker(liveOffsetScale);
    liveOffsetScale->setIntegerValue(offset);
}

void StopMotionController::onFocusCheckToggled(bool on)
{
    const QSignalBlocker blocker(zoomFocusButton);
    zoomFocusButton->setChecked(on);
}

void StopMotionController::onPickFocusCheckToggled(bool on)
{
    const QSignalBlocker blocker(pickFocusButton);
    pickFocusButton->setChecked(on);
}

// ---- panel to camera ----------------------------------------------------------------------------

void StopMotionController::onApertureChanged(int index)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera || index < 0 || index >= camera->availableApertures.size())
        return;
    camera->setAperture(camera->availableApertures.at(index));
}

void StopMotionController::onShutterSpeedChanged(int index)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera || index < 0 || index >= camera->availableShutterSpeeds.size())
        return;
    // The user's choice: the camera applies the live-view offset to it.
    camera->setShutterSpeed(camera->availableShutterSpeeds.at(index), true);
}

void StopMotionController::onIsoChanged(int index)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera || index < 0 || index >= camera->availableIso.size())
        return;
    camera->setIso(camera->availableIso.at(index));
}

void StopMotionController::onExposureChanged(int)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(exposureScale);
    camera->setExposureCompensation(exposureScale->currentText());
}

void StopMotionController::onWhiteBalanceChanged(int)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(whiteBalanceCombo);
    camera->setWhiteBalance(whiteBalanceCombo->currentData().toString());
}

void StopMotionController::onImageQualityChanged(int)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(imageQualityCombo);
    camera->setImageQuality(imageQualityCombo->currentData().toString());
}

void StopMotionController::onPictureStyleChanged(int)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(pictureStyleCombo);
    camera->setPictureStyle(pictureStyleCombo->currentData().toString());
}

void StopMotionController::onColorTemperatureChanged(int position)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    // The camera answers with the temperature it now holds, the one chosen or the one it kept.
    const QSignalBlocker blocker(kelvinSlider);
    const QStringList& list = camera->colorTemperatures;
    if (position >= 0 && position < list.size())
        camera->setColorTemperature(list.at(position));
}

void StopMotionController::onLiveViewCompensationChanged(int)
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (!camera)
        return;
    const QSignalBlocker blocker(liveOffsetScale);
    camera->setLiveViewOffset(liveOffsetScale->integerValue());
    // The chosen speed again: the camera runs live view that many steps away from it.
    onShutterSpeedChanged(shutterSpeedWheel->currentIndex());
}

void StopMotionController::onZoomPressed()
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (camera)
        camera->zoomLiveView();
    // A click checks the button by itself; a zoom the camera refused must not stay checked.
    onFocusCheckToggled(camera && camera->isZoomed());
}

void StopMotionController::onPickZoomPressed()
{
    Canon* camera = dslrCameraOf(stopMotion);
    if (camera)
        camera->toggleZoomPicking();
    onPickFocusCheckToggled(camera && camera->isPickingZoomPoint());
}

void StopMotionController::onFocusNear()
{
    if (Canon* camera = dslrCameraOf(stopMotion))
        camera->focusNear();
}

void StopMotionController::onFocusFar()
{
    if (Canon* camera = dslrCameraOf(stopMotion))
        camera->focusFar();
}

void StopMotionController::onFocusNear2()
{
    if (Canon* camera = dslrCameraOf(stopMotion))
        camera->focusNear2();
}

void StopMotionController::onFocusFar2()
{
    if (Canon* camera = dslrCameraOf(stopMotion))
        camera->focusFar2();
}

void StopMotionController::onFocusNear3()
{
    if (Canon* camera = dslrCameraOf(stopMotion))
        camera->focusNear3();
}

void StopMotionController::onFocusFar3()
{
    if (Canon* camera = dslrCameraOf(stopMotion))
        camera->focusFar3();
}

// ---- keys
// -----------------------------------------------------------------------------------------

void StopMotionController::keyPressEvent(QKeyEvent* event)
{
    Canon* camera = dslrCameraOf(stopMotion);
    const bool picking = camera && camera->isPickingZoomPoint();
    const bool zoomed = camera && camera->isZoomed();
    // Not accepted: the key travels on to the parent.
    event->ignore();
    if (!picking && !zoomed)
        return;
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -10;
        break;
    case Qt::Key_Up:
        dy = -10;
        break;
    case Qt::Key_Right:
        dx = 10;
        break;
    case Qt::Key_Down:
        dy = 10;
        break;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (picking) {
            camera->toggleZoomPicking();
            event->accept();
        }
        return;
    default:
        return;
    }
    camera->nudgeZoomPickPoint(dx, dy);
    event->accept();
}
