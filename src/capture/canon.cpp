/*
 * Drives a tethered Canon camera through a replaceable backend: it opens and closes the session,
 * reads and sends settings as labels, takes pictures and runs live view. Camera events are polled
 * by a timer and handed to handlers that emit signals or store a picture in the hub. The library
 * has to be started, then a camera chosen, then its session opened; sdkInitialized, m_cameraChosen
 * and sessionOpen record how far that has come. Waits for the camera are timers rather than
 * sleeps, so a picture or a close may finish after its call has returned.
 */
#include "capture/canon.h"

#include "capture/jpg_converter.h"
#include "capture/stop_motion.h"
#include "seams/user_messages.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr EdsUInt32 kAllBits = 0xFFFFFFFFu;
// Width of the view space in which pickPoint is given; its height follows the camera's
// proportions, so 6000 by 4000 coordinates make a view of 1920 by 1280.
constexpr double kViewWidth = 1920.0;

// The last path component of a name the camera gave; empty for one that names no file.
QString cameraBaseName(const QString& name)
{
    QString base = name;
    const qsizetype slash =
        std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        base = base.mid(slash + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    return base;
}

// The largest JPEG embedded in a raw file: the camera's preview of it.
QImage rawPreview(const QByteArray& raw)
{
    static const QByteArray kStart("\xFF\xD8\xFF", 3);
    QImage best;
    qsizetype from = 0;
    // Each try may decode a picture, so a file full of marker-like bytes stops after 16 of them.
    for (int tries = 0; tries < 16; ++tries) {
        const qsizetype at = raw.indexOf(kStart, from);
        if (at < 0)
            break;
        // The length of an embedded picture is not known, so the view runs to the end of the raw
        // data; fromRawData() copies nothing, and raw has to outlive it.
        const QImage candidate =
            JpgConverter::decodeJpg(QByteArray::fromRawData(raw.constData() + at, raw.size() - at));
        if (!candidate.isNull() &&
            qint64(candidate.width()) * candidate.height() > qint64(best.width()) * best.height())
            best = candidate.copy();
        // Stepping over the marker alone, not the whole picture, lets a larger JPEG that starts
        // inside another one's bytes still be found.
        from = at + kStart.size();
    }
    return best;
}

// Writes `bytes` to `path` whole or not at all.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

Canon& Canon::instance()
{
    static Canon camera;
    return camera;
}

Canon::Canon(std::unique_ptr<EdsBackend> backend, QObject* parent)
    : QObject(parent), m_backend(backend ? std::move(backend) : makeEdsBackend())
{
    zoomBox = QRect();
    canonlabels::buildAvMap(avMap);
    canonlabels::buildIsoMap(isoMap);
    canonlabels::buildTvMap(tvMap);
    canonlabels::buildModeMap(modeMap);
    canonlabels::buildExposureMap(exposureMap);
    canonlabels::buildWhiteBalanceMap(whiteBalanceMap);
    canonlabels::buildColorTemperatures(colorTemperatures);
    canonlabels::buildImageQualityMap(imageQualityMap);
    canonlabels::buildPictureStyleMap(pictureStyleMap);
    eventTimer.setSingleShot(false);
    connect(&eventTimer, &ClockTimer::timeout, this, &Canon::pollEvents);
    shutterReleaseTimer.setSingleShot(true);
    connect(&shutterReleaseTimer, &ClockTimer::timeout, this, [this] {
        // The camera may have gone during the pause that takePicture() started. That case has to
        // set its own refusal text, while releaseShutter() sets m_shotRefusal itself.
        if (!sessionOpen) {
            m_shotRefusal = describeError(eds::kErrSessionNotOpen);
            emit shutterReleaseRefused();
        } else if (releaseShutter() != eds::kOk) {
            emit shutterReleaseRefused();
        }
    });
    sessionCloseTimer.setSingleShot(true);
    connect(&sessionCloseTimer, &ClockTimer::timeout, this, &Canon::finishSessionClose);
}

Canon::~Canon()
{
    eventTimer.stop();
    shutterReleaseTimer.stop();
    sessionCloseTimer.stop();
    if (m_hub)
        m_hub->setCanon(nullptr);
    m_converter.reset();
}

int Canon::hubLiveViewState() const
{
    return m_hub ? m_hub->liveViewState : 0;
}

// ---- library and camera list -----------------------------------------------------------------

EdsError Canon::initializeCanonSDK()
{
    if (sdkInitialized)
        return eds::kOk;
    // A call that arrives while initializeSDK() is still running is turned away as busy instead of
    // starting the library twice.
    if (sdkStarting)
        return eds::kErrDeviceBusy;
    sdkStarting = true;
    lastError = m_backend->initializeSDK();
    if (lastError == eds::kOk)
        sdkInitialized = true;
    sdkStarting = false;
    updateEventPoll();
    return lastError;
}

void Canon::setCameraDetection(bool active)
{
    if (active == m_detectionActive)
        return;
    m_detectionActive = active;
    if (active)
        initializeCanonSDK();
    m_backend->setCameraDetection(active);
    updateEventPoll();
}

// Works out from the flags alone whether the poll should run, so callers change their flags first
// and call this afterwards. A timer that already runs is left alone, as starting it again would
// restart its interval.
void Canon::updateEventPoll()
{
    // The library reports through this poll, on the GUI thread.
    const bool wanted = sdkInitialized && (m_detectionActive || sessionOpen || m_closePending);
    if (wanted && !eventTimer.isActive())
        eventTimer.start(eventPollMs);
    else if (!wanted && eventTimer.isActive())
        eventTimer.stop();
}

// More than a query: it may start the library, it refreshes the list that getCamera() and
// cameraIdentity() index into, and an empty or failed list while a session is open counts as the
// camera being lost. When the listing gives no camera, lastError is set to kErrDeviceNotFound
// whatever the backend answered.
int Canon::getCameraCount()
{
    if (sdkStarting)
        return 0;
    if (!sdkInitialized && initializeCanonSDK() != eds::kOk)
        return 0;
    QStringList names;
    lastError = m_backend->getCameraList(names);
    cameraCount = lastError == eds::kOk ? EdsUInt32(names.size()) : 0;
    m_listedCameras = cameraCount > 0 ? names : QStringList();
    if (cameraCount > 0)
        return int(cameraCount);
    lastError = eds::kErrDeviceNotFound;
    if (sessionOpen) {
        // The camera vanished without a word.
        sessionOpen = false;
        m_backend->releaseCamera();
        m_cameraChosen = false;
        updateEventPoll();
        if (m_hub)
            m_hub->dslrCameraLost();
    }
    return 0;
}

// Records the choice without opening it; openCameraSession() does that. The index is checked
// against the last count taken, so getCameraCount() has to run first: with 2 cameras listed, 0 and
// 1 are accepted.
EdsError Canon::getCamera(int index)
{
    if (cameraCount == 0 || index < 0 || EdsUInt32(index) >= cameraCount) {
        lastError = eds::kErrDeviceNotFound;
        return lastError;
    }
    // Choosing again lets go of the camera held before: a port is never claimed twice.
    if (m_closePending)
        finishSessionClose();
    if (m_cameraChosen) {
        m_backend->releaseCamera();
        sessionOpen = false;
    }
    m_cameraIndex = index;
    m_cameraChosen = true;
    lastError = eds::kOk;
    return lastError;
}

EdsError Canon::openCameraSession()
{
    if (m_closePending) {
        lastError = eds::kErrDeviceBusy;
        return lastError;
    }
    // Chosen from the hub's camera list without the panel's choice: take the first camera.
    if (!m_cameraChosen && getCameraCount() > 0)
        getCamera(0);
    if (m_cameraChosen && !sessionOpen) {
        m_openProblemTold = false;
        lastError = m_backend->openSession(m_cameraIndex);
        if (lastError == eds::kOk) {
            sessionOpen = true;
            updateEventPoll();
        } else if (const QString problem = m_backend->lastClaimProblem(); !problem.isEmpty()) {
            installedUserMessages().showWarning(nullptr, tr("Camera"), problem);
            m_openProblemTold = true;
        }
    } else if (!m_cameraChosen) {
        lastError = eds::kErrDeviceNotFound;
    }
    if (!sessionOpen)
        return lastError;
    // Pictures are to be sent to the computer, and a camera set that way has to be told that the
    // host has room before it will shoot.
    lastError = m_backend->setPropertyData(eds::kPropSaveTo, eds::kSaveToHost);
    lastError = m_backend->setCapacity(EdsCapacity{0x7FFFFFFF, 4096, true});
    // releaseShutter() picks its command by this name, so it has to be known before the first
    // picture.
    getCameraName();
    return lastError;
}

// kOk may mean that the close has merely begun: when the shutter speed has to go back first, the
// outcome comes later through cameraSessionClosed.
EdsError Canon::closeCameraSession()
{
    if (m_closePending)
        return eds::kOk;
    // The camera holds the live-view speed: the user's goes back first, and the camera is given
    // a moment to take it before the session ends, without holding up the window.
    if (liveViewOffset != 0 && sessionOpen && m_cameraChosen) {
        setShutterSpeed(shutterSpeed, false);
        // Clearing sessionOpen now keeps calls that check it off the camera during the pause,
        // while m_closePending keeps the event poll running.
        sessionOpen = false;
        m_closePending = true;
        updateEventPoll();
        sessionCloseTimer.start(sessionClosePauseMs);
        return eds::kOk;
    }
    return finishSessionClose();
}

// Ends a close from the timer, or at once for callers that cannot wait. m_closePending is cleared
// before the signal goes out, so a slot may open a session again without being told the camera is
// busy. m_cameraChosen stays as it is, which lets the same camera be reopened without choosing it.
EdsError Canon::finishSessionClose()
{
    const bool wasPending = m_closePending;
    m_closePending = false;
    sessionCloseTimer.stop();
    if (!m_cameraChosen) {
        updateEventPoll();
        if (wasPending)
            emit cameraSessionClosed(lastError);
        return lastError;
    }
    lastError = m_backend->closeSession();
    sessionOpen = false;
    updateEventPoll();
    emit cameraSessionClosed(lastError);
    return lastError;
}

// The camera count is asked for because it notices a camera that has gone and clears the session
// itself. Live view ends before the close, since its requests need the session. The zero
// downloadSize makes the next picture start again from 1920 by 1080.
void Canon::resetCanon(bool endLiveView)
{
    downloadSize = QSize(0, 0);
    leaveFocusCheck();
    if (sessionOpen && getCameraCount() > 0) {
        if (endLiveView)
            endCanonLiveView();
        closeCameraSession();
    }
}

void Canon::closeAll()
{
    // The program is ending: a close still pausing finishes now.
    if (m_closePending)
        finishSessionClose();
    // From here the order matters: the timers stop so that they start no further calls, then the
    // camera is released, and last the library it belongs to is shut down.
    eventTimer.stop();
    shutterReleaseTimer.stop();
    if (m_cameraChosen)
        lastError = m_backend->releaseCamera();
    m_cameraChosen = false;
    sessionOpen = false;
    if (sdkInitialized)
        lastError = m_backend->terminateSDK();
    sdkInitialized = false;
}

QString Canon::getCameraName()
{
    QByteArray name;
    if (m_backend->getProductName(name) != eds::kOk) {
        cameraName.clear();
        return {};
    }
    // The library's names are at most 255 bytes and end at the first NUL.
    name.truncate(255);
    if (const qsizetype nul = name.indexOf('\0'); nul >= 0)
        name.truncate(nul);
    cameraName = QString::fromUtf8(name);
    return cameraName;
}

QString Canon::cameraIdentity(int index) const
{
    if (index < 0 || index >= m_listedCameras.size())
        return {};
    const QString identity = m_backend->cameraIdentity(index);
    return identity.isEmpty() ? m_listedCameras[index] : identity;
}

QString Canon::getMode()
{
    if (!m_cameraChosen || !sessionOpen || sdkStarting)
        return {};
    EdsUInt32 code = 0;
    if (m_backend->getPropertyData(eds::kPropAEMode, code) != eds::kOk)
        code = 0;
    return canonlabels::labelOf(modeMap, code);
}

QString Canon::getCurrentBatteryLevel()
{
    if (!m_cameraChosen || !sessionOpen || sdkStarting)
        return {};
    EdsUInt32 level = 0;
    lastError = m_backend->getPropertyData(eds::kPropBatteryLevel, level);
    if (lastError != eds::kOk)
        return {};
    // This test has to come before the next one, which would call the all-ones value "Full".
    // Further down, 79 becomes 80%, 49 becomes 50% and 50 stays 50%.
    if (level == kAllBits)
        return tr("AC Power");
    if (level >= 80)
        return tr("Full");
    // The camera reports one below the step it shows.
    if (level % 10 == 9)
        ++level;
    return QString::number(level) + QLatin1Char('%');
}

// ---- settings --------------------------------------------------------------------------------

EdsError Canon::listOffered(EdsPropertyID property, CanonLabelMap& map, QStringList& list)
{
    // Cleared before any check, so a failure leaves an empty list rather than choices from an
    // earlier camera or mode.
    list.clear();
    if (!m_cameraChosen || !sessionOpen || sdkStarting)
        return eds::kErrSessionNotOpen;
    EdsPropertyDesc desc;
    lastError = m_backend->getPropertyDesc(property, desc);
    if (lastError != eds::kOk)
        return lastError;
    // The count comes from the camera, so it is held to 0..128 before it indexes propDesc. The
    // entries keep the camera's order, which setShutterSpeed() relies on when it steps by the
    // live-view offset.
    const int count = std::clamp(desc.numElements, 0, 128);
    for (int i = 0; i < count; ++i)
        list.append(canonlabels::labelOf(map, EdsUInt32(desc.propDesc[i])));
    return lastError;
}

EdsError Canon::getAvailableApertures()
{
    return listOffered(eds::kPropAv, avMap, availableApertures);
}
EdsError Canon::getAvailableShutterSpeeds()
{
    return listOffered(eds::kPropTv, tvMap, availableShutterSpeeds);
}
EdsError Canon::getAvailableIso()
{
    return listOffered(eds::kPropISOSpeed, isoMap, availableIso);
}
EdsError Canon::getAvailableExposureCompensations()
{
    return listOffered(eds::kPropExposureCompensation, exposureMap, availableExposureCompensations);
}
EdsError Canon::getAvailableWhiteBalances()
{
    return listOffered(eds::kPropWhiteBalance, whiteBalanceMap, availableWhiteBalances);
}
EdsError Canon::getAvailableImageQualities()
{
    return listOffered(eds::kPropImageQuality, imageQualityMap, availableImageQualities);
}
EdsError Canon::getAvailablePictureStyles()
{
    return listOffered(eds::kPropPictureStyle, pictureStyleMap, availablePictureStyles);
}

QString Canon::currentLabel(EdsPropertyID property, CanonLabelMap& map)
{
    EdsUInt32 code = 0;
    lastError = m_backend->getPropertyData(property, code);
    // A failed read gives no value to name.
    if (lastError != eds::kOk)
        return {};
    return canonlabels::labelOf(map, code);
}

QString Canon::getCurrentAperture()
{
    return currentLabel(eds::kPropAv, avMap);
}
QString Canon::getCurrentIso()
{
    return currentLabel(eds::kPropISOSpeed, isoMap);
}
QString Canon::getCurrentExposureCompensation()
{
    return currentLabel(eds::kPropExposureCompensation, exposureMap);
}
QString Canon::getCurrentWhiteBalance()
{
    return currentLabel(eds::kPropWhiteBalance, whiteBalanceMap);
}
QString Canon::getCurrentPictureStyle()
{
    return currentLabel(eds::kPropPictureStyle, pictureStyleMap);
}
QString Canon::getCurrentImageQuality()
{
    imageQualityLabel = currentLabel(eds::kPropImageQuality, imageQualityMap);
    // The code is kept beside the label because isRawPlusJpeg() falls back on it for qualities
    // without a known name; 0 makes that fallback answer no.
    imageQualityCode = 0;
    if (lastError == eds::kOk) {
        EdsUInt32 code = 0;
        if (m_backend->getPropertyData(eds::kPropImageQuality, code) == eds::kOk)
            imageQualityCode = code;
    }
    return imageQualityLabel;
}

QString Canon::getCurrentColorTemperature()
{
    EdsUInt32 kelvin = 0;
    lastError = m_backend->getPropertyData(eds::kPropColorTemperature, kelvin);
    if (lastError != eds::kOk)
        return {};
    return QString::number(kelvin);
}

// Changes state as well as reading it: without an offset both stored speeds take the camera's
// label, and a failed read empties them. applyLiveViewOffset() then has no speed to send.
QString Canon::getCurrentShutterSpeed()
{
    // With an offset the camera holds the live-view speed; the user's choice is what counts.
    if (liveViewOffset != 0)
        return shutterSpeed;
    const QString label = currentLabel(eds::kPropTv, tvMap);
    liveViewShutterSpeed = label;
    shutterSpeed = label;
    return label;
}

// A label missing from the map is never sent, and lastError keeps its earlier value in that case,
// so the returned code is the one to check.
EdsError Canon::sendLabel(EdsPropertyID property, const CanonLabelMap& map, const QString& label,
                          bool retryTwin)
{
    EdsUInt32 code = 0;
    if (!canonlabels::codeOf(map, label, code))
        return eds::kErrLabelNotFound;
    lastError = m_backend->setPropertyData(property, code);
    // Only the same label under its neighbouring code: never a different value.
    EdsUInt32 twin = 0;
    if (lastError != eds::kOk && retryTwin && canonlabels::twinCode(map, code, twin))
        lastError = m_backend->setPropertyData(property, twin);
    return lastError;
}

// The six setters from here to setPictureStyle() share one pattern: an accepted label is announced
// as sent, while a refused one is answered with the label read back from the camera, so a control
// can return to it. That read overwrites lastError, so the reason for a refusal is in the return
// value alone.
EdsError Canon::setAperture(const QString& label)
{
    const EdsError result = sendLabel(eds::kPropAv, avMap, label, true);
    if (result == eds::kOk)
        emit apertureChangedSignal(label);
    else
        announceHeld(&Canon::apertureChangedSignal, getCurrentAperture());
    return result;
}

EdsError Canon::setIso(const QString& label)
{
    const EdsError result = sendLabel(eds::kPropISOSpeed, isoMap, label, false);
    if (result == eds::kOk)
        emit isoChangedSignal(label);
    else
        announceHeld(&Canon::isoChangedSignal, getCurrentIso());
    return result;
}

EdsError Canon::setExposureCompensation(const QString& label)
{
    const EdsError result = sendLabel(eds::kPropExposureCompensation, exposureMap, label, false);
    if (result == eds::kOk)
        emit exposureChangedSignal(label);
    else
        announceHeld(&Canon::exposureChangedSignal, getCurrentExposureCompensation());
    return result;
}

EdsError Canon::setWhiteBalance(const QString& label)
{
    const EdsError result = sendLabel(eds::kPropWhiteBalance, whiteBalanceMap, label, false);
    if (result == eds::kOk)
        emit whiteBalanceChangedSignal(label);
    else
        announceHeld(&Canon::whiteBalanceChangedSignal, getCurrentWhiteBalance());
    return result;
}

EdsError Canon::setImageQuality(const QString& label)
{
    // Success does not touch imageQualityLabel or imageQualityCode; they follow when
    // getCurrentImageQuality() next reads the camera, as the property event makes it do.
    const EdsError result = sendLabel(eds::kPropImageQuality, imageQualityMap, label, false);
    if (result == eds::kOk)
        emit imageQualityChangedSignal(label);
    else
        announceHeld(&Canon::imageQualityChangedSignal, getCurrentImageQuality());
    return result;
}

EdsError Canon::setPictureStyle(const QString& label)
{
    const EdsError result = sendLabel(eds::kPropPictureStyle, pictureStyleMap, label, false);
    if (result == eds::kOk)
        emit pictureStyleChangedSignal(label);
    else
        announceHeld(&Canon::pictureStyleChangedSignal, getCurrentPictureStyle());
    return result;
}

EdsError Canon::setColorTemperature(const QString& text)
{
    bool ok = false;
    EdsUInt32 kelvin = text.toUInt(&ok, 10);
    if (!ok)
        kelvin = 0;
    lastError = m_backend->setPropertyData(eds::kPropColorTemperature, kelvin);
    if (lastError != eds::kOk) {
        // Live view keeps the balance the pictures are still taken with, and the controls hear
        // the temperature the camera kept, as for the other settings.
        const EdsError refused = lastError;
        announceHeld(&Canon::colorTemperatureChangedSignal, getCurrentColorTemperature());
        lastError = refused;
        return refused;
    }
    // Live view shows the same balance.
    lastError = m_backend->setPropertyData(eds::kPropEvfColorTemperature, kelvin);
    // Sent even if the live-view write failed, because the pictures already use the new
    // temperature; the return value then carries that failure.
    emit colorTemperatureChangedSignal(text);
    return lastError;
}

void Canon::announceHeld(void (Canon::*changed)(const QString&), const QString& held)
{
    if (!held.isEmpty())
        emit(this->*changed)(held);
}

void Canon::setLiveViewOffset(int offset)
{
    liveViewOffset = offset;
    emit liveViewOffsetChangedSignal(offset);
}

void Canon::applyLiveViewOffset(int offset)
{
    // Compared before setLiveViewOffset() overwrites the old value. Going back to 0 also sends a
    // speed, which is then the user's own.
    const bool changed = offset != liveViewOffset;
    setLiveViewOffset(offset);
    if (changed && sessionOpen && !shutterSpeed.isEmpty())
        setShutterSpeed(shutterSpeed, true);
}

// With userChoice the label becomes the user's speed and the camera gets it shifted by the offset;
// without it the label goes out as given and the stored speeds stay. In a list of 1/30, 1/60,
// 1/125 and 1/250, choosing 1/125 with an offset of 1 sends entry 1, 1/60, while an offset of 5 is
// held at entry 0.
EdsError Canon::setShutterSpeed(const QString& label, bool userChoice)
{
    const QString previousSpeed = shutterSpeed;
    const QString previousLiveViewSpeed = liveViewShutterSpeed;
    if (userChoice) {
        shutterSpeed = label;
        liveViewShutterSpeed = label;
        if (liveViewOffset != 0 && !availableShutterSpeeds.isEmpty()) {
            const int last = int(availableShutterSpeeds.size()) - 1;
            const int index = int(availableShutterSpeeds.indexOf(label));
            // A positive offset moves towards the start of the camera's list.
            liveViewShutterSpeed =
                availableShutterSpeeds[std::clamp(index - liveViewOffset, 0, last)];
        }
    }
    const QString sent = userChoice ? liveViewShutterSpeed : label;
    const EdsError result = sendLabel(eds::kPropTv, tvMap, sent, true);
    if (userChoice && result == eds::kOk)
        emit shutterSpeedChangedSignal(shutterSpeed);
    if (userChoice && result != eds::kOk) {
        // The fields were changed before the camera answered, so a refusal restores both, and the
        // announcement brings the controls back to the old speed.
        shutterSpeed = previousSpeed;
        liveViewShutterSpeed = previousLiveViewSpeed;
        announceHeld(&Canon::shutterSpeedChangedSignal, shutterSpeed);
    }
    return result;
}

// ---- events ----------------------------------------------------------------------------------

void Canon::pollEvents()
{
    const QList<EdsEvent> events = m_backend->takeEvents();
    for (const EdsEvent& event : events) {
        switch (event.kind) {
        case EdsEvent::CameraAdded:
            if (m_hub)
                m_hub->refreshCameraList();
            break;
        case EdsEvent::Object:
            handleObjectEvent(event);
            break;
        case EdsEvent::Property:
            handlePropertyEvent(event);
            break;
        case EdsEvent::State:
            handleStateEvent(event);
            break;
        }
    }
}

void Canon::handleObjectEvent(const EdsEvent& event)
{
    if (event.event == eds::kObjectEventDirItemRequestTransfer)
        downloadImage(event.item);
}

void Canon::handlePropertyEvent(const EdsEvent& event)
{
    const bool changed = event.event == eds::kPropertyEventPropertyChanged;
    const bool offer = event.event == eds::kPropertyEventPropertyDescChanged;
    if (!changed && !offer)
        return;
    switch (event.property) {
    case eds::kPropEvfOutputDevice:
        if (changed && m_hub && m_hub->liveViewState == 1)
            m_hub->liveViewState = 2;
        break;
    case eds::kPropAEMode:
    case eds::kPropBatteryLevel:
        if (changed)
            emit modeChanged();
        break;
    case eds::kPropAv:
        changed ? emit apertureChangedSignal(getCurrentAperture()) : emit apertureOptionsChanged();
        break;
    case eds::kPropTv:
        // With an offset, the user's label: the offset never shows in the panel. Without one the
        // camera's own speed, read back, so that turning the dial on the body reaches the panel
        // and the project instead of leaving them on the speed last chosen in the program.
        changed ? emit shutterSpeedChangedSignal(getCurrentShutterSpeed())
                : emit
                  shutterSpeedOptionsChanged();
        break;
    case eds::kPropISOSpeed:
        changed ? emit isoChangedSignal(getCurrentIso()) : emit isoOptionsChanged();
        break;
    case eds::kPropExposureCompensation:
        changed ? emit exposureChangedSignal(getCurrentExposureCompensation())
                : emit
                  exposureOptionsChanged();
        break;
    case eds::kPropWhiteBalance:
        changed ? emit whiteBalanceChangedSignal(getCurrentWhiteBalance())
                : emit
                  whiteBalanceOptionsChanged();
        break;
    case eds::kPropPictureStyle:
        changed ? emit pictureStyleChangedSignal(getCurrentPictureStyle())
                : emit
                  pictureStyleOptionsChanged();
        break;
    case eds::kPropImageQuality:
        changed ? emit imageQualityChangedSignal(getCurrentImageQuality())
                : emit
                  imageQualityOptionsChanged();
        break;
    default:
        break;
    }
}

void Canon::handleStateEvent(const EdsEvent& event)
{
    if (event.event == eds::kStateEventWillSoonShutDown) {
        m_backend->sendCommand(eds::kCmdExtendShutDownTimer, 0);
        if (m_hub)
            m_hub->dslrPoweringDown();
        return;
    }
    if (event.event != eds::kStateEventShutdown)
        return;
    // Session, camera and poll are settled before the hub hears of the loss, so its handler finds
    // the camera already gone. With m_cameraChosen false, finishSessionClose() below sends nothing
    // to the camera and just reports the end.
    sessionOpen = false;
    lastError = m_backend->releaseCamera();
    m_cameraChosen = false;
    updateEventPoll();
    leaveFocusCheck();
    if (m_hub)
        m_hub->dslrCameraLost();
    // The session ended with the camera: a close still pausing has nothing left to do.
    if (m_closePending)
        finishSessionClose();
    emit canonCameraChanged(QString());
}

// ---- pictures --------------------------------------------------------------------------------

EdsError Canon::takePicture()
{
    // These mark which files of this press have arrived. The announced stem goes too, or a camera
    // that uses a file name again would have its new picture taken for a second file of the last
    // one.
    jpegReceived = false;
    rawReceived = false;
    m_announcedStem.clear();
    m_shotRefusal.clear();
    if (m_hub) {
        if (!m_hub->tempJpgPath.isEmpty())
            QFile::remove(m_hub->tempJpgPath);
        if (!m_hub->tempRawPath.isEmpty() && !rawExtension.isEmpty())
            QFile::remove(m_hub->tempRawPath + rawExtension);
    }
    if (liveViewOffset != 0) {
        const EdsError restored = setShutterSpeed(shutterSpeed, false);
        if (restored != eds::kOk) {
            // Taken at the live-view speed, the picture would come out wrongly exposed.
            m_shotRefusal = tr("it did not take back the shutter speed for the picture (%1)")
                                .arg(describeError(restored));
            return restored;
        }
        // The camera takes a moment to apply the speed: the shutter goes a little later, without
        // holding up the window; a refusal then ends the shot as a failed picture does.
        shutterReleaseTimer.start(shutterRestoreSettleMs);
        // kOk here means only that the shot is under way: a refusal after the pause arrives
        // through shutterReleaseRefused.
        return eds::kOk;
    }
    return releaseShutter();
}

EdsError Canon::releaseShutter()
{
    // These models know only the one take-picture command.
    if (cameraName.contains(QLatin1String("450D")) || cameraName.contains(QLatin1String("1000D")) ||
        cameraName.contains(QLatin1String("40D"))) {
        lastError = m_backend->sendCommand(eds::kCmdTakePicture, 0);
    } else {
        const EdsError pressed =
            m_backend->sendCommand(eds::kCmdPressShutterButton, eds::kShutterButtonCompletelyNonAF);
        // Sent even after a refused press, so that the button is not left held down.
        lastError = m_backend->sendCommand(eds::kCmdPressShutterButton, eds::kShutterButtonOff);
        // A press the camera refused takes no picture, whatever the release answers.
        if (pressed != eds::kOk)
            lastError = pressed;
    }
    m_shotRefusal = lastError == eds::kOk ? QString() : describeError(lastError);
    return lastError;
}

QString Canon::describeError(EdsError error)
{
    switch (error) {
    case eds::kOk:
        return {};
    case eds::kErrDeviceBusy:
        return tr("it is busy");
    case eds::kErrNotSupported:
        return tr("it does not support this");
    case eds::kErrDeviceNotFound:
    case eds::kErrSessionNotOpen:
        return tr("it is not connected");
    case eds::kErrCommunication:
        return tr("it did not answer");
    default:
        return tr("camera error 0x%1").arg(error, 0, 16);
    }
}

bool Canon::isRawPlusJpeg() const
{
    const QString label = imageQualityLabel.toLower();
    if (label.contains(QLatin1String("raw")) &&
        (label.contains(QLatin1String("jpeg")) || label.contains(QLatin1String("jpg"))))
        return true;
    // A quality the tables do not name still tells its kinds: the high half describes the
    // first picture (format 2, 4 or 6: raw), the low half the second (format 1: JPEG).
    const EdsUInt32 first = (imageQualityCode >> 20) & 0xF;
    // For example 0x00640013 has 6 as its first format and 1 as its second, so two files are
    // expected; 0x0013FF0F starts with 1 and its low half marks the second as absent, so one is.
    const EdsUInt32 second = (imageQualityCode >> 4) & 0xF;
    const bool secondPresent = (imageQualityCode & 0xFFFF) != 0xFF0F;
    return (first == 2 || first == 4 || first == 6) && secondPresent && second == 1;
}

void Canon::writeFailed(const QString& path)
{
    installedUserMessages().showWarning(
        nullptr, tr("Warning"),
        tr("The picture from the camera could not be written to \"%1\". Check that the disk has "
           "room and the folder can be written to.")
            .arg(path));
}

// Turns one transfer request into a stored file and, once the shot is complete, announces the
// capture. Returns true when the file was given up and false when it was kept, be it the first of
// two or a late one.
bool Canon::downloadImage(const EdsDirectoryItemInfo& item)
{
    // The name comes from the camera: only its suffix is used, and only a plain one.
    const QString base = cameraBaseName(item.fileName);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot >= 0 ? base.mid(dot + 1) : QString();
    static const QRegularExpression kPlainSuffix(QStringLiteral("^[a-z0-9]{1,8}$"));
    // IMG_0001.CR3 passes; a name with no suffix, with two dots in a row, or with a suffix such as
    // "jp~g" does not.
    if (base.isEmpty() || base.contains(QLatin1String("..")) ||
        !kPlainSuffix.match(suffix.toLower()).hasMatch()) {
        // The bytes are fetched and thrown away so that the camera's transfer request is still
        // answered.
        QByteArray ignored;
        m_backend->download(item, ignored);
        qWarning("Canon::downloadImage: refused the camera's file name %s",
                 qPrintable(item.fileName));
        if (m_hub) {
            installedUserMessages().showWarning(
                nullptr, tr("Warning"),
                tr("The file \"%1\" from the camera was not taken: its name is not that of a "
                   "picture. Please try again.")
                    .arg(item.fileName));
        }
        emit newCanonImageFailed();
        return true;
    }
    // A suffix ending in 2 or 3 is taken as raw, such as CR2 or CR3; the rest are decoded as JPEG.
    // rawExtension is later appended to tempRawPath as it stands, with no dot added.
    const bool raw = suffix.endsWith(QLatin1Char('2')) || suffix.endsWith(QLatin1Char('3'));
    if (raw)
        rawExtension = suffix.toLower();

    QByteArray data;
    const EdsError downloaded = m_backend->download(item, data);
    // A preview from the library is a JPEG, stored top row first: it is never flipped.
    const QImage picture = downloaded != eds::kOk ? QImage()
                           : raw                  ? rawPreview(data)
                                                  : JpgConverter::decodeJpg(data);
    if (picture.isNull() || !m_hub) {
        qWarning("Canon::downloadImage: no image data for %s (raw=%d, %llu bytes)",
                 qPrintable(base), raw ? 1 : 0, static_cast<unsigned long long>(data.size()));
        if (m_hub) {
            installedUserMessages().showWarning(
                nullptr, tr("Warning"),
                tr("The picture \"%1\" from the camera could not be read. Please try again.")
                    .arg(base));
        }
        emit newCanonImageFailed();
        return true;
    }

    // No request of the program set the hub's temporary paths for a picture of the camera's own
    // shutter button: they are set now, in the root the import will look in.
    if (!m_hub->dslrRequestUnderWay())
        m_hub->prepareUnrequestedShot();
    // Without suffix and in lower case, IMG_0001.CR3 and IMG_0001.JPG both give img_0001, which is
    // how two files of one press are recognised.
    const QString stem = (dot >= 0 ? base.left(dot) : base).toLower();
    if (!m_announcedStem.isEmpty() && stem == m_announcedStem) {
        // A second file of one press (a raw and a JPEG whose quality could not be named): it
        // joins the capture already made, and makes no capture of its own.
        const QString path = raw ? m_hub->tempRawPath + rawExtension : m_hub->tempJpgPath;
        // The capture has been announced already, so a failure here warns the user but does not
        // emit newCanonImageFailed.
        if (!writeWhole(path, data)) {
            writeFailed(path);
            return true;
        }
        m_hub->keepLateShotFile(path, raw ? rawExtension : QStringLiteral("jpg"));
        return false;
    }

    if (downloadSize.isEmpty())
        downloadSize = QSize(1920, 1080);
    const int width = downloadSize.width();
    // The width is kept and the height follows the picture: 6000 by 4000 at a width of 1920 gives
    // 1280. The next picture starts from the same width and works out its own height.
    const int height = int(double(width) / (double(picture.width()) / double(picture.height())));
    m_hub->capturedImage =
        picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    downloadSize = QSize(width, height);

    bool written = true;
    if (raw) {
        const QString rawPath = m_hub->tempRawPath + rawExtension;
        written = writeWhole(rawPath, data);
        if (!written)
            writeFailed(rawPath);
        // Every capture has a JPEG: the preview stands in until the camera's own arrives.
        if (written && !(isRawPlusJpeg() && jpegReceived)) {
            // Skipped when a raw-plus-JPEG shot already has the camera's JPEG, so the preview
            // cannot replace it; when the raw comes first, the JPEG later overwrites this file.
            written = JpgConverter::saveJpg(m_hub->capturedImage, m_hub->tempJpgPath);
            if (!written)
                writeFailed(m_hub->tempJpgPath);
        }
        rawReceived = written;
    } else {
        written = writeWhole(m_hub->tempJpgPath, data);
        if (!written)
            writeFailed(m_hub->tempJpgPath);
        jpegReceived = written;
    }
    if (!written) {
        emit newCanonImageFailed();
        return true;
    }
    // With raw plus JPEG, whichever file comes second makes the announcement. Any other quality
    // announces at the first file, and the stem noted here lets a second one join it as a late
    // file.
    if (!isRawPlusJpeg() || (jpegReceived && rawReceived)) {
        m_announcedStem = stem;
        emit newCanonImageReady();
    }
    return false;
}

// ---- live view -------------------------------------------------------------------------------

EdsError Canon::startCanonLiveView()
{
    if (!m_cameraChosen || !sessionOpen)
        return eds::kErrDeviceNotFound;
    EdsUInt32 device = 0;
    lastError = m_backend->getPropertyData(eds::kPropEvfOutputDevice, device);
    if (lastError != eds::kOk)
        return lastError;
    // The computer's bit is added to the outputs already set, and endCanonLiveView() removes that
    // bit alone, so the camera's other outputs are left as they were.
    lastError =
        m_backend->setPropertyData(eds::kPropEvfOutputDevice, device | eds::kEvfOutputDevicePC);
    if (lastError != eds::kOk)
        return lastError;
    m_frameReady = false;
    m_readyFrame = QImage();
    return eds::kOk;
}

EdsError Canon::endCanonLiveView()
{
    EdsUInt32 device = 0;
    lastError = m_backend->getPropertyData(eds::kPropEvfOutputDevice, device);
    if (lastError == eds::kOk)
        lastError = m_backend->setPropertyData(eds::kPropEvfOutputDevice,
                                               device & ~eds::kEvfOutputDevicePC);
    m_frameReady = false;
    m_readyFrame = QImage();
    leaveFocusCheck();
    return lastError;
}

// Notes what was on, resets all of it and only then emits, so that a slot reads the final state;
// with nothing on, it emits nothing. No zoom request goes out, so it also serves when the camera
// is gone.
void Canon::leaveFocusCheck()
{
    const bool wasZoomed = focusCheckOn || zoomFactor != 1;
    const bool wasPicking = pickingZoomPoint;
    focusCheckOn = false;
    zoomFactor = 1;
    pickingZoomPoint = false;
    if (wasZoomed)
        emit focusCheckToggled(false);
    if (wasPicking)
        emit pickFocusCheckToggled(false);
}

// Hands out the frame decoded since an earlier call and then asks for the next one, so the picture
// shown lags the camera and the first tick returns false. The return value speaks of frame alone:
// it stays true when the new request fails.
bool Canon::downloadEVFData(QImage& frame)
{
    bool fetched = false;
    if (m_frameReady) {
        frame = m_readyFrame;
        m_frameReady = false;
        fetched = true;
    }
    // One frame in flight at a time: a tick that comes meanwhile asks the camera for nothing.
    if (m_framePending || !sessionOpen)
        return fetched;
    EdsEvfImage evf;
    if (m_backend->downloadEvfImage(evf) != eds::kOk)
        return fetched;
    if (!m_converter) {
        m_converter = std::make_unique<JpgConverter>();
        // The converter delivers through this thread's event queue.
        connect(m_converter.get(), &JpgConverter::imageReady, this, &Canon::onImageReady);
    }
    // Kept until the decode ends, because onImageReady() needs the coordinates that belong to this
    // very picture. The pending flag goes up before convert(), so the answer cannot arrive ahead
    // of it.
    m_pendingEvf = evf;
    m_framePending = true;
    m_converter->convert(evf.jpeg);
    return fetched;
}

void Canon::onImageReady(bool ok)
{
    // Cleared on failure too, otherwise one bad frame would stop every later request.
    m_framePending = false;
    evfImageReady = ok;
    if (!ok) {
        m_frameReady = false;
        m_readyFrame = QImage();
        return;
    }
    m_readyFrame = m_converter->image;
    m_frameReady = true;
    const EdsEvfImage& evf = m_pendingEvf;
    evfCoordinates = QSize(evf.coordinateSystem.width, evf.coordinateSystem.height);
    const QSize rect(evf.zoomRect.size.width, evf.zoomRect.size.height);
    if (rect.width() < 5000 && rect.height() < 5000) {
        zoomRectSize = rect;
        // A point waiting to be restored goes before the camera's own position, and it waits for a
        // frame because its limits depend on the sizes read above.
        if (m_zoomPointToRestore) {
            applyRestoredZoomPoint();
        } else if (zoomBox.isNull()) {
            zoomPoint = QPoint(evf.zoomPosition.x, evf.zoomPosition.y);
            zoomBox = QRect(zoomPoint, zoomRectSize);
            calculateZoomPoint();
        }
    }
    if (evf.zoom == 5 && zoomRectSize.isNull())
        sendZoomPoint();
}

EdsError Canon::sendZoomPoint()
{
    // While the request runs, nudgeZoomPickPoint() sees the flag down and ignores further steps.
    zoomPointReady = false;
    lastError = m_backend->setZoomPosition(EdsPoint{zoomPoint.x(), zoomPoint.y()});
    zoomPointReady = true;
    return lastError;
}

EdsError Canon::zoomLiveView()
{
    if (!sessionOpen || hubLiveViewState() == 0)
        return eds::kErrDeviceInvalid;
    // Picking has to end before focusCheckOn is set, as toggleZoomPicking() changes nothing while
    // it is.
    if (pickingZoomPoint)
        toggleZoomPicking();
    if (zoomFactor == 1) {
        zoomFactor = 5;
        focusCheckOn = true;
        sendZoomPoint();
    } else {
        zoomFactor = 1;
        focusCheckOn = false;
    }
    const EdsError result = m_backend->setPropertyData(eds::kPropEvfZoom, zoomFactor);
    if (zoomFactor == 5)
        sendZoomPoint();
    emit focusCheckToggled(zoomFactor >= 2);
    return result;
}

void Canon::toggleZoomPicking()
{
    if (sessionOpen && hubLiveViewState() > 0 && !focusCheckOn) {
        pickingZoomPoint = !pickingZoomPoint;
        if (pickingZoomPoint && std::abs(pickPoint.x()) <= 1e-12 &&
            std::abs(pickPoint.y()) <= 1e-12)
            calculateZoomPoint();
    }
    // Emitted even when nothing changed, so a button pressed at the wrong moment can go back to
    // the true state.
    emit pickFocusCheckToggled(pickingZoomPoint);
}

void Canon::makeZoomPoint(QPointF point)
{
    // Before the first frame the camera's coordinates are unknown: there is nothing to pick on.
    if (evfCoordinates.width() <= 0 || evfCoordinates.height() <= 0)
        return;
    pickPoint = point;
    calculateZoomPoint();
}

// Centres the zoom rectangle on the pick, keeps it inside the picture and sends it; a pick of (0,
// 0) counts as none and gives the middle. With coordinates of 6000 by 4000, a rectangle of 1200 by
// 800 and a pick at (1900, 640), the view is 1280 high, and the corner comes to (5337, 1600) and
// is held to (4800, 1600). The pick then becomes (1728, 640), the centre of the rectangle as it
// now lies.
EdsError Canon::calculateZoomPoint()
{
    const int cw = evfCoordinates.width();
    const int ch = evfCoordinates.height();
    if (cw <= 0 || ch <= 0)
        return eds::kErrDeviceInvalid;
    const int zw = zoomRectSize.width();
    const int zh = zoomRectSize.height();
    const double aspect = double(cw) / double(ch);
    const double viewHeight = kViewWidth / aspect;
    int zx = 0;
    int zy = 0;
    if (std::abs(pickPoint.x()) > 1e-12 || std::abs(pickPoint.y()) > 1e-12) {
        zx = int(pickPoint.x() / kViewWidth * cw - zw / 2);
        zy = int(pickPoint.y() / viewHeight * ch - zh / 2);
        zx = std::max(zx, 0);
        zy = std::max(zy, 0);
        zx = std::min(zx, cw - zw);
        zy = std::min(zy, ch - zh);
    } else {
        zx = cw / 2 - zw / 2;
        zy = ch / 2 - zh / 2;
    }
    zoomPoint = QPoint(zx, zy);
    zoomBox = QRect(QPoint(zx, zy), QPoint(zx + zw - 1, zy + zh - 1));
    const EdsError result = sendZoomPoint();
    // Writing the centre back keeps pick and rectangle together, so nudges against an edge do not
    // pile up and have to be undone.
    pickPoint = QPointF(kViewWidth * (zx + zw / 2) / cw, viewHeight * (zy + zh / 2) / ch);
    return result;
}

// The corner is in the camera's coordinates, unlike the pick, which is in view units. Without a
// frame to give the sizes it is only stored, and onImageReady() applies it.
void Canon::restoreZoomPoint(const QPoint& corner)
{
    zoomPoint = corner;
    m_zoomPointToRestore = true;
    if (sessionOpen && evfCoordinates.width() > 0 && evfCoordinates.height() > 0 &&
        !zoomRectSize.isEmpty())
        applyRestoredZoomPoint();
}

void Canon::applyRestoredZoomPoint()
{
    m_zoomPointToRestore = false;
    const int cw = evfCoordinates.width();
    const int ch = evfCoordinates.height();
    const int zw = zoomRectSize.width();
    const int zh = zoomRectSize.height();
    if (cw <= 0 || ch <= 0)
        return;
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow,
    // if the rectangle is larger than the picture. A stored corner of 7000 becomes 4800 with a
    // width of 6000 and a rectangle of 1200.
    const int zx = std::clamp(zoomPoint.x(), 0, std::max(0, cw - zw));
    const int zy = std::clamp(zoomPoint.y(), 0, std::max(0, ch - zh));
    zoomPoint = QPoint(zx, zy);
    zoomBox = QRect(QPoint(zx, zy), QPoint(zx + zw - 1, zy + zh - 1));
    // The pick the canvas shows is the rectangle's centre in view units, as a pick makes it.
    const double viewHeight = kViewWidth * ch / cw;
    pickPoint = QPointF(kViewWidth * (zx + zw / 2) / cw, viewHeight * (zy + zh / 2) / ch);
    sendZoomPoint();
}

void Canon::nudgeZoomPickPoint(int dx, int dy)
{
    if (!sessionOpen || hubLiveViewState() <= 0 || !(pickingZoomPoint || focusCheckOn) ||
        !zoomPointReady)
        return;
    if (std::abs(pickPoint.x()) <= 1e-12 && std::abs(pickPoint.y()) <= 1e-12)
        calculateZoomPoint();
    // Steps are in view units: at a camera width of 6000 a dx of 1 moves the rectangle by about 3
    // units.
    pickPoint += QPointF(dx, dy);
    calculateZoomPoint();
}

EdsError Canon::driveLens(EdsInt32 step)
{
    lastError = m_backend->sendCommand(eds::kCmdDriveLensEvf, step);
    return lastError;
}

EdsError Canon::focusNear()
{
    return driveLens(1);
}
EdsError Canon::focusNear2()
{
    return driveLens(2);
}
EdsError Canon::focusNear3()
{
    return driveLens(3);
}
// The far codes are the near ones with 0x8000 added, 1 becoming 0x8001; the last digit picks one
// of three step sizes.
EdsError Canon::focusFar()
{
    return driveLens(0x8001);
}
EdsError Canon::focusFar2()
{
    return driveLens(0x8002);
}
EdsError Canon::focusFar3()
{
    return driveLens(0x8003);
}
