#include "capture/stop_motion.h"

#include "capture/canon.h"
#include "capture/jpg_converter.h"
#include "capture/stop_motion_light.h"
#include "capture/webcam.h"
#include "seams/user_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <climits>

namespace {

constexpr int kThumbnailHeight = 72;
// How many numbers in use a capture passes over before it takes the next one regardless.
constexpr int kMaxNumberTries = 100000;
constexpr int kLiveViewWidth = 1280;
constexpr int kCountdownMs = 100;

// A JPEG at quality 100 through Qt's writer, whole or not at all.
bool saveLiveViewJpg(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpg");
    writer.setQuality(100);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A reason from the system, fit to stand inside a sentence of ours.
QString asClause(QString reason)
{
    reason = reason.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// Moves `from` onto `to`, replacing it; true when nothing was to move. A failure leaves `from`.
bool moveReplacing(const QString& from, const QString& to)
{
    if (!QFile::exists(from))
        return true;
    if (QFile::exists(to) && !QFile::remove(to))
        return false;
    if (QFile::rename(from, to))
        return true;
    if (!QFile::copy(from, to))
        return false;
    QFile::remove(from);
    return true;
}

} // namespace

StopMotion& StopMotion::instance()
{
    // The camera first, so that it outlives the hub that closes it at exit.
    Canon& camera = Canon::instance();
    static StopMotion hub(nullptr);
    static const bool wired = (hub.setCanon(&camera), true);
    (void)wired;
    return hub;
}

void StopMotion::setCanon(Canon* camera)
{
    if (m_canon == camera)
        return;
    if (m_canon) {
        disconnect(m_canon, nullptr, this, nullptr);
        m_canon->attachHub(nullptr);
    }
    m_canon = camera;
    if (!m_canon)
        return;
    m_canon->attachHub(this);
    connect(m_canon, &Canon::newCanonImageReady, this, &StopMotion::directDslrImage);
    connect(m_canon, &Canon::newCanonImageFailed, this, &StopMotion::dslrImageFailed);
    connect(m_canon, &Canon::shutterReleaseRefused, this, &StopMotion::dslrShotRefused);
    connect(m_canon, &Canon::canonCameraChanged, this, &StopMotion::onCanonCameraChanged);
    // Queued: the close may finish inside a call on the camera, which a reopen must not enter.
    connect(m_canon, &Canon::cameraSessionClosed, this, &StopMotion::onDslrSessionClosed,
            Qt::QueuedConnection);
}

StopMotion::StopMotion(std::unique_ptr<Webcam> webcam, QObject* parent)
    : QObject(parent), m_webcam(webcam ? std::move(webcam) : std::make_unique<Webcam>()),
      m_light(std::make_unique<StopMotionLight>())
{
    liveViewTimer.setSingleShot(false);
    reviewTimer.setSingleShot(true);
    dslrLiveViewTimeoutTimer.setSingleShot(true);
    intervalTimer.setSingleShot(true);
    countdownTimer.setSingleShot(false);
    overlayCaptureTimer.setSingleShot(true);
    captureTimeoutTimer.setSingleShot(true);
    connect(&liveViewTimer, &ClockTimer::timeout, this, &StopMotion::onTimeout);
    connect(&reviewTimer, &ClockTimer::timeout, this, &StopMotion::onReviewTimeout);
    connect(&intervalTimer, &ClockTimer::timeout, this, &StopMotion::onIntervalCaptureTimerTimeout);
    connect(&overlayCaptureTimer, &ClockTimer::timeout, this, &StopMotion::captureWebcamOnTimeout);
    connect(&captureTimeoutTimer, &ClockTimer::timeout, this, &StopMotion::onCaptureTimeout);
    connect(&dslrLiveViewTimeoutTimer, &ClockTimer::timeout, this,
            &StopMotion::onLiveViewTimerTimeout);
    connect(m_webcam.get(), &Webcam::cameraPermissionChanged, this,
            &StopMotion::onCameraPermissionChanged);
    initTestShots();

    // The program's hub outlives the application object: the camera is let go while Qt is up.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this]() {
            if (m_webcam)
                m_webcam->releaseWebcam();
        });
    }
}

StopMotion::~StopMotion()
{
    // The session may already be gone at program exit: tell it nothing more, nor the person.
    m_link = nullptr;
    m_closing = true;
    disconnectAllCameras();
    if (m_canon)
        m_canon->closeAll();
    setCanon(nullptr);
}

StopMotionCaptureLink* StopMotion::setCaptureLink(StopMotionCaptureLink* link)
{
    StopMotionCaptureLink* previous = m_link;
    m_link = link;
    return previous;
}

bool StopMotion::dslrSessionOpen() const
{
    return m_canon && m_canon->isSessionOpen();
}

int StopMotion::liveViewPeriodMs() const
{
    return m_usingWebcam ? webcamLiveViewIntervalMs : dslrLiveViewIntervalMs;
}

void StopMotion::setLiveViewState(int state)
{
    const bool wasOn = liveViewState > 0;
    liveViewState = state;
    if (m_link && wasOn != (state > 0))
        m_link->setLiveViewActive(state > 0);
}

void StopMotion::warn(const QString& title, const QString& text) const
{
    installedUserMessages().showWarning(nullptr, title, text);
}

QString StopMotion::withTimeLapseNote(const QString& text, bool timeLapseStopped)
{
    // Left running unattended, a stopped series would otherwise go unnoticed until morning.
    return timeLapseStopped ? text + QLatin1Char(' ') + tr("The time lapse was stopped.") : text;
}

void StopMotion::setFilePath(const QString& path)
{
    filePath = path;
    if (!filePath.isEmpty() && !filePath.endsWith(QLatin1Char('/')))
        filePath += QLatin1Char('/');
}

// ---- time lapse ------------------------------------------------------------------------------

void StopMotion::toggleInterval(bool on)
{
    intervalEnabled = on;
    m_light->setTimeLapseMode(on);
    emit intervalToggled(on);
}

void StopMotion::setIntervalAmount(int seconds)
{
    intervalSeconds = seconds;
    emit intervalAmountChanged(seconds);
}

void StopMotion::startIntervalTimers()
{
    m_intervalShotWaiting = false;
    const int ms = intervalSeconds * 1000;
    m_intervalDueMs = installedClock().nowMs() + ms;
    intervalTimer.start(ms);
    if (intervalSeconds != 0)
        countdownTimer.start(kCountdownMs);
}

void StopMotion::stopIntervalTimers()
{
    m_intervalShotWaiting = false;
    intervalTimer.stop();
    countdownTimer.stop();
}

int StopMotion::intervalRemainingMs() const
{
    if (!intervalTimer.isActive())
        return 0;
    return int(std::max<qint64>(m_intervalDueMs - installedClock().nowMs(), 0));
}

void StopMotion::startInterval()
{
    if (liveViewState > 1) {
        // A series into a layer that refuses its captures ends before its first.
        if (documentRefusesCapture()) {
            intervalRunning = false;
            emit intervalStopped();
            return;
        }
        startIntervalTimers();
        intervalRunning = true;
        emit intervalStarted();
        return;
    }
    warn(tr("Warning"), tr("Please start live view before using time lapse."));
    intervalRunning = false;
    emit intervalStopped();
}

void StopMotion::stopInterval()
{
    const bool wasActive = intervalTimer.isActive() || m_intervalShotWaiting;
    stopIntervalTimers();
    intervalRunning = false;
    if (wasActive)
        emit intervalStopped();
}

bool StopMotion::endTimeLapse()
{
    if (!intervalRunning)
        return false;
    // The interval timer has usually fired already (its capture is the one that failed): the
    // controls hear of the end all the same, or they would go on showing a series running.
    stopIntervalTimers();
    intervalRunning = false;
    emit intervalStopped();
    return true;
}

void StopMotion::onIntervalCaptureTimerTimeout()
{
    if (liveViewState > 0) {
        captureImage();
        return;
    }
    countdownTimer.stop();
    intervalRunning = false;
    emit intervalStopped();
}

// ---- capture ---------------------------------------------------------------------------------

bool StopMotion::documentRefusesCapture()
{
    return m_link && m_link->refuseCapture();
}

bool StopMotion::hasCaptureRoot()
{
    if (m_link)
        m_link->prepareForCapture();
    if (!filePath.isEmpty())
        return true;
    warn(tr("Warning"),
         tr("Cannot capture image: the project has no capture folder yet. Open the Stop Motion "
            "workspace first."));
    return false;
}

void StopMotion::captureImage()
{
    // A test shot under way would take this capture's picture: the capture runs once it ends.
    if (testShotMode) {
        m_captureAfterTestShot = true;
        return;
    }
    // A capture already under way (its lights coming up, or its DSLR picture still to come): a
    // second request is dropped.
    if (overlayCaptureTimer.isActive() || m_dslrCaptureUnderWay)
        return;
    if (intervalEnabled) {
        if (!intervalRunning) {
            startInterval();
            return;
        }
        if (intervalTimer.isActive() || m_intervalShotWaiting) {
            stopInterval();
            return;
        }
    }
    if (!liveFrameValid || liveViewState != 2) {
        // A series left to run goes on: its shot is taken with the next live frame (the live
        // picture hidden for a while, a frame the camera could not send).
        if (intervalEnabled && intervalRunning) {
            m_intervalShotWaiting = true;
            return;
        }
        warn(tr("Warning"), tr("Cannot capture image unless live view is active."));
        return;
    }
    if (!m_usingWebcam && !dslrSessionOpen()) {
        warn(tr("Warning"), tr("Please start live view before capturing an image."));
        return;
    }
    // Before the lights, the shutter and the capture folders: a photo that could not be placed
    // is never taken. A time lapse would meet the same refusal at every interval.
    if (documentRefusesCapture()) {
        endTimeLapse();
        return;
    }
    if (!hasCaptureRoot()) {
        // A time lapse would only run into the same refusal at every interval.
        endTimeLapse();
        return;
    }
    if (m_usingWebcam)
        captureWebcamImage();
    else
        captureDslrImage();
}

void StopMotion::captureWebcamImage()
{
    if (m_light->useOverlays()) {
        m_light->showOverlays();
        overlayCaptureTimer.start(lightDelayMs);
        return;
    }
    takeWebcamCapture();
}

void StopMotion::captureWebcamOnTimeout()
{
    if (m_dslrAfterLights) {
        m_dslrAfterLights = false;
        takeDslrCapture();
        return;
    }
    if (testShotMode) {
        if (m_testShotByWebcam)
            saveTestShot();
        else
            releaseTestShotShutter();
        return;
    }
    takeWebcamCapture();
}

void StopMotion::takeWebcamCapture()
{
    // The layer may have been locked while the lights came up.
    if (documentRefusesCapture()) {
        m_light->hideOverlays();
        resumeLiveViewAfterFailedCapture();
        endCapture();
        return;
    }
    if (reviewSeconds > 0 && !intervalEnabled)
        liveViewTimer.stop();
    lineUpFrame = liveFrame;
    lineUpFrameValid = true;
    emit lineUpFrameChanged();
    emit newLiveViewImageReady();
    importImage();
    endCapture();
}

bool StopMotion::captureUnderWay() const
{
    // The lights of a test shot use the same timer; they belong to that request.
    return (overlayCaptureTimer.isActive() && !testShotMode) || m_dslrCaptureUnderWay;
}

void StopMotion::endCapture()
{
    m_dslrCaptureUnderWay = false;
    captureTimeoutTimer.stop();
    if (m_testShotAfterCapture) {
        m_testShotAfterCapture = false;
        takeTestShot();
    }
}

bool StopMotion::resumeLiveViewAfterFailedCapture()
{
    if (liveViewState > 0 && liveViewSuspendCount == 0 && !liveViewTimer.isActive())
        liveViewTimer.start(liveViewPeriodMs());
    // A time lapse would stall waiting for an import that will not come.
    return endTimeLapse();
}

void StopMotion::onCaptureTimeout()
{
    if (!m_dslrCaptureUnderWay)
        return;
    owePicture(false);
    m_light->hideOverlays();
    const bool timeLapseStopped = resumeLiveViewAfterFailedCapture();
    warn(tr("Warning"),
         withTimeLapseNote(
             tr("The captured picture did not arrive from the camera in time. If the camera sends "
                "it before the next shot, it is still added to the captures; otherwise please "
                "capture again."),
             timeLapseStopped));
    endCapture();
}

void StopMotion::owePicture(bool testShot)
{
    m_latePictureOwed = true;
    m_latePictureIsTestShot = testShot;
    m_latePictureUntilMs = installedClock().nowMs() + latePictureGraceMs;
}

bool StopMotion::takeLatePicture()
{
    const bool due = m_latePictureOwed && installedClock().nowMs() <= m_latePictureUntilMs;
    m_latePictureOwed = false;
    return due;
}

bool StopMotion::dslrRequestUnderWay() const
{
    return (testShotMode && !m_testShotByWebcam) || m_dslrCaptureUnderWay;
}

void StopMotion::forgetDslrPictures()
{
    m_latePictureOwed = false;
    bool lightsInUse = false;
    if (testShotMode && !m_testShotByWebcam) {
        testShotMode = false;
        testShotTimeoutTimer.stop();
        // Its lights may still be coming up: no shutter is released when they are.
        overlayCaptureTimer.stop();
        m_captureAfterTestShot = false;
        lightsInUse = true;
    }
    if (m_dslrAfterLights) {
        m_dslrAfterLights = false;
        overlayCaptureTimer.stop();
        m_testShotAfterCapture = false;
        lightsInUse = true;
    }
    if (m_dslrCaptureUnderWay) {
        m_dslrCaptureUnderWay = false;
        captureTimeoutTimer.stop();
        m_testShotAfterCapture = false;
        lightsInUse = true;
    }
    if (lightsInUse)
        m_light->hideOverlays();
}

void StopMotion::forgetWebcamCapture()
{
    if (!overlayCaptureTimer.isActive() || m_dslrAfterLights || testShotMode)
        return;
    overlayCaptureTimer.stop();
    m_testShotAfterCapture = false;
    m_light->hideOverlays();
}

void StopMotion::prepareUnrequestedShot()
{
    if (m_link)
        m_link->prepareForCapture();
    prepareTempPaths();
}

void StopMotion::prepareTempPaths()
{
    tempJpgPath = filePath + QStringLiteral("temp.jpg");
    tempRawPath = filePath + QStringLiteral("temp.");
    if (!filePath.isEmpty() && !QFileInfo(filePath).isDir())
        QDir().mkpath(filePath);
}

void StopMotion::captureDslrImage()
{
    // The focus check is refused before the lights go up: full-screen lights left standing
    // would hide the warning and the program.
    if (m_canon && m_canon->isZoomed()) {
        m_light->hideOverlays();
        warn(tr("Warning"), tr("Can't capture an image with focus check on.\nPlease click the "
                               "Check button in the Settings tab."));
        return;
    }
    // The lights are given time to come up before the shutter is released; the event loop
    // goes on meanwhile, and no other capture is accepted.
    if (m_light->useOverlays()) {
        m_light->showOverlays();
        m_dslrAfterLights = true;
        overlayCaptureTimer.start(lightDelayMs);
        return;
    }
    takeDslrCapture();
}

void StopMotion::takeDslrCapture()
{
    if (reviewSeconds > 0 && !intervalEnabled)
        liveViewTimer.stop();
    m_shotLiveFrame = liveFrameValid ? liveFrame : QImage();
    if (liveFrameValid) {
        lineUpFrame = liveFrame;
        lineUpFrameValid = true;
        emit lineUpFrameChanged();
        emit newLiveViewImageReady();
    }
    // The layer may have been locked while the lights came up.
    if (documentRefusesCapture()) {
        m_light->hideOverlays();
        resumeLiveViewAfterFailedCapture();
        endCapture();
        return;
    }
    prepareTempPaths();
    if (!m_canon) {
        m_light->hideOverlays();
        resumeLiveViewAfterFailedCapture();
        endCapture();
        return;
    }
    // Under way until the picture is in: a test shot asked meanwhile would release the shutter
    // again and take this picture, or clear its files half-way. A late picture of an earlier
    // capture can no longer be told from this one's.
    m_latePictureOwed = false;
    m_dslrCaptureUnderWay = true;
    captureTimeoutTimer.start(captureTimeoutMs);
    if (m_canon->takePicture() != eds::kOk)
        dslrShotRefused();
}

void StopMotion::dslrShotRefused()
{
    if (m_usingWebcam)
        return;
    const QString reason = m_canon ? m_canon->shotRefusal() : QString();
    const QString advice = tr("Check that it can focus and that no menu is open on it, then try "
                              "again.");
    if (testShotMode && !m_testShotByWebcam) {
        m_light->hideOverlays();
        warn(tr("Camera"), tr("The camera refused to take the test shot: %1.").arg(reason) +
                               QLatin1Char(' ') + advice);
        endTestShot();
        return;
    }
    // A request the hub has let go of meanwhile (another camera chosen) is past telling.
    if (!m_dslrCaptureUnderWay)
        return;
    // No picture will come for it.
    m_light->hideOverlays();
    const bool timeLapseStopped = resumeLiveViewAfterFailedCapture();
    warn(tr("Camera"),
         withTimeLapseNote(tr("The camera refused to take the picture: %1.").arg(reason) +
                               QLatin1Char(' ') + advice,
                           timeLapseStopped));
    endCapture();
}

void StopMotion::directDslrImage()
{
    // The camera took the picture at the user's speed: live view goes back to its offset one.
    if (m_canon && m_canon->liveViewOffset != 0)
        m_canon->setShutterSpeed(m_canon->shutterSpeed, true);
    // A shot the DSLR finishes after the webcam was chosen belongs to no request of this camera.
    if (m_usingWebcam)
        return;
    if (testShotMode) {
        saveTestShot();
        return;
    }
    if (m_dslrCaptureUnderWay) {
        importImage();
        endCapture();
        return;
    }
    if (takeLatePicture()) {
        if (m_latePictureIsTestShot) {
            // The test shot that timed out: a trial picture never goes into the document.
            fileTestShot(false);
            return;
        }
        // Still the capture that timed out. Lights coming up for the next capture stay up.
        importCapture(!captureUnderWay());
        return;
    }
    // A picture no request released the shutter for: the camera's own shutter button captures,
    // with the live frame of this moment.
    m_shotLiveFrame = liveFrameValid ? liveFrame : QImage();
    importCapture(!captureUnderWay());
}

void StopMotion::dslrImageFailed()
{
    if (m_usingWebcam)
        return;
    if (!dslrRequestUnderWay()) {
        // Whatever was late will not come now.
        m_latePictureOwed = false;
        return;
    }
    m_light->hideOverlays();
    if (testShotMode) {
        endTestShot();
        return;
    }
    // The camera layer named the file that failed; what that did to a series is said here.
    if (resumeLiveViewAfterFailedCapture())
        warn(tr("Camera"), tr("The time lapse was stopped: the last picture did not come from the "
                              "camera."));
    endCapture();
}

void StopMotion::setReviewTime(int seconds)
{
    reviewSeconds = seconds;
    emit reviewTimeChangedSignal(seconds);
}

// ---- the capture import ----------------------------------------------------------------------

bool StopMotion::importImage()
{
    return importCapture(true);
}

bool StopMotion::importCapture(bool hideLights)
{
    if (m_usingWebcam)
        capturedImage = liveFrame;
    if (hideLights)
        m_light->hideOverlays();
    // Every picture reaches the document through here, the camera's own shutter button's too:
    // one the document refuses is not filed anywhere.
    if (documentRefusesCapture()) {
        resumeLiveViewAfterFailedCapture();
        return false;
    }
    if (m_link)
        m_link->prepareForCapture();

    if (filePath.isEmpty()) {
        const bool timeLapseStopped = resumeLiveViewAfterFailedCapture();
        warn(tr("Warning"),
             withTimeLapseNote(tr("Cannot capture image: the project has no capture folder yet. "
                                  "Open the Stop Motion workspace first."),
                               timeLapseStopped));
        return false;
    }

    const QString root = filePath;
    const QString imagesDir = root + QStringLiteral("Images/");
    const QString fullResDir = root + QStringLiteral("FullRes/");
    const QString liveViewDir = root + QStringLiteral("LiveView/");
    const QString thumbsDir = root + QStringLiteral("Thumbs/");
    for (const QString& dir : {imagesDir, fullResDir, liveViewDir, thumbsDir}) {
        if (!QFileInfo(dir).isDir())
            QDir().mkpath(dir);
    }

    // A number whose picture is there already (a count that wrapped, or files the count did not
    // see) is passed over: a capture never replaces an earlier capture's picture.
    const auto taken = [&](int n) {
        const QString stem = levelName + QLatin1Char('_') +
                             QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) + u'.';
        for (const QString& dir : {imagesDir, fullResDir, liveViewDir, thumbsDir})
            for (const char* suffix : {"jpg", "jpeg", "png", "JPG", "JPEG", "PNG"})
                if (QFileInfo::exists(dir + stem + QLatin1String(suffix)))
                    return true;
        return false;
    };
    for (int tries = 0; (imageNumber < 1 || taken(imageNumber)) && tries < kMaxNumberTries; ++tries)
        imageNumber = imageNumber < 1 || imageNumber == INT_MAX ? 1 : imageNumber + 1;
    const QString number = QStringLiteral("%1").arg(imageNumber, 4, 10, QLatin1Char('0'));
    const QString fileName = levelName + QLatin1Char('_') + number + QStringLiteral(".jpg");
    const QString rawExtension = m_canon ? m_canon->rawExtension : QString();
    const QString rawTarget =
        fullResDir + levelName + QLatin1Char('_') + number + QLatin1Char('.') + rawExtension;
    const QString tempJpg = root + QStringLiteral("temp.jpg");
    const QString tempRaw = root + QStringLiteral("temp.") + rawExtension;

    // Without the Images file the project would name a capture that does not exist: the import
    // ends here, the number is not used up and the picture stays with the hub.
    const QString imagePath = imagesDir + fileName;
    if (!JpgConverter::saveJpg(capturedImage, imagePath)) {
        const bool timeLapseStopped = resumeLiveViewAfterFailedCapture();
        warn(tr("Warning"),
             withTimeLapseNote(tr("The captured image could not be written to \"%1\". Check "
                                  "that the disk has room and the folder can be written to.")
                                   .arg(QDir::toNativeSeparators(imagePath)),
                               timeLapseStopped));
        return false;
    }

    // The thumbnail and the LiveView copy only spare later decoding: the capture goes on
    // without them, and the person hears of the first that failed.
    QString partFailed;
    const QImage thumbnail = capturedImage.scaledToHeight(kThumbnailHeight, Qt::FastTransformation);
    if (!JpgConverter::saveJpg(thumbnail, thumbsDir + fileName))
        partFailed = thumbsDir + fileName;

    if (m_usingWebcam) {
        if (lineUpFrameValid) {
            if (lineUpFrame.width() > kLiveViewWidth)
                capturedImage = capturedImage.scaledToWidth(kLiveViewWidth, Qt::FastTransformation);
            if (!saveLiveViewJpg(capturedImage, liveViewDir + fileName) && partFailed.isEmpty())
                partFailed = liveViewDir + fileName;
        }
    } else if (!m_shotLiveFrame.isNull()) {
        const QImage reduced =
            m_shotLiveFrame.width() > kLiveViewWidth
                ? m_shotLiveFrame.scaledToWidth(kLiveViewWidth, Qt::FastTransformation)
                : m_shotLiveFrame;
        if (!saveLiveViewJpg(reduced, liveViewDir + fileName) && partFailed.isEmpty())
            partFailed = liveViewDir + fileName;
        m_shotLiveFrame = QImage();
    }

    if (m_link)
        m_link->addFrame(CaptureFrame{thumbnail, fileName});

    if (!m_usingWebcam) {
        placeFullResFile(tempJpg, fullResDir + fileName);
        if (!rawExtension.isEmpty())
            placeFullResFile(tempRaw, rawTarget);
    }

    // Said once until an import writes every part again: a time lapse into a full disk would
    // otherwise stack one box per capture.
    if (partFailed.isEmpty()) {
        m_partialImportTold = false;
    } else if (!m_partialImportTold) {
        m_partialImportTold = true;
        warn(tr("Warning"), tr("Part of the capture could not be written to \"%1\". Check that "
                               "the disk has room and the folder can be written to.")
                                .arg(QDir::toNativeSeparators(partFailed)));
    }

    // A picture imported with live view off (the DSLR's, arriving after it was stopped) holds
    // nothing on screen: a review would turn live view back on by itself when it ends.
    if (reviewSeconds > 0 && !intervalEnabled && liveViewState > 0) {
        setLiveViewState(3);
        reviewTimer.start(reviewSeconds * 1000);
    }
    postImportProcess();
    return true;
}

void StopMotion::placeFullResFile(const QString& written, const QString& target)
{
    if (moveReplacing(written, target))
        return;
    // The next shot starts by removing the temporary files: this one is kept aside first.
    const QString kept = filePath + QFileInfo(target).fileName();
    const bool keptAside = moveReplacing(written, kept);
    warn(tr("Warning"), tr("The camera's file could not be put into \"%1\". It was kept as \"%2\".")
                            .arg(QDir::toNativeSeparators(target),
                                 QDir::toNativeSeparators(keptAside ? kept : written)));
}

void StopMotion::keepLateShotFile(const QString& written, const QString& suffix)
{
    if (filePath.isEmpty() || imageNumber < 2 || !QFile::exists(written))
        return;
    const QString number = QStringLiteral("%1").arg(imageNumber - 1, 4, 10, QLatin1Char('0'));
    const QString fullResDir = filePath + QStringLiteral("FullRes/");
    QDir().mkpath(fullResDir);
    placeFullResFile(written, fullResDir + levelName + QLatin1Char('_') + number +
                                  QLatin1Char('.') + suffix);
}

void StopMotion::postImportProcess()
{
    // The largest number has no successor: the count starts again, and the next capture passes
    // over the numbers in use.
    imageNumber = imageNumber == INT_MAX ? 1 : imageNumber + 1;
    emit newImageReady();
    dslrLiveViewTimeoutTimer.stop();
    if (dslrSessionOpen() && liveViewState == 2)
        dslrLiveViewTimeoutTimer.start(dslrLiveViewTimeoutMs);
    if (intervalEnabled && intervalRunning)
        startIntervalTimers();
}

// ---- live view -------------------------------------------------------------------------------

bool StopMotion::toggleLiveView()
{
    if (liveViewState == 0) {
        if (m_usingWebcam) {
            setLiveViewState(1);
            m_webcamLiveViewStartMs = installedClock().nowMs();
            liveViewTimer.start(webcamLiveViewIntervalMs);
            emit liveViewChanged(true);
            return true;
        }
        if (dslrSessionOpen()) {
            if (m_canon->startCanonLiveView() != eds::kOk) {
                // Nothing would come: the button stays "Start Live View" and the user knows why.
                warn(tr("Camera"),
                     tr("The camera refused to start live view. Check that it is set to take "
                        "photos (not movies) and that no menu is open on it, then try again."));
                return false;
            }
            setLiveViewState(1);
            dslrLiveViewTimeoutTimer.start(dslrLiveViewTimeoutMs);
            liveViewTimer.start(dslrLiveViewIntervalMs);
            emit liveViewChanged(true);
            return true;
        }
        return false;
    }
    if (m_usingWebcam || dslrSessionOpen()) {
        // A series whose shot waits for a live frame would wait for ever.
        if (m_intervalShotWaiting)
            endTimeLapse();
        forgetWebcamCapture();
        if (m_usingWebcam)
            m_webcam->releaseWebcam();
        else
            m_canon->endCanonLiveView();
        dslrLiveViewTimeoutTimer.stop();
        liveViewTimer.stop();
        // Off before the signals: the views that follow them read the session's flag.
        setLiveViewState(0);
        emit liveViewStopped();
        emit liveViewChanged(false);
    }
    return false;
}

void StopMotion::onLiveViewTimerTimeout()
{
    if (dslrSessionOpen() && liveViewState > 0)
        toggleLiveView();
}

void StopMotion::onTimeout()
{
    if (liveViewSuspendCount > 0 || liveViewState < 1 || liveViewState > 3)
        return;
    const bool shown = !m_link || m_link->showsLiveView();
    if (!shown) {
        if (liveViewState == 2)
            liveViewState = 3;
        lineUpOverlayAllowed = false;
        return;
    }
    bool fetched = false;
    if (m_usingWebcam) {
        if (m_webcam->cameraLost()) {
            // Unplugged or failed: live view ends here, and the user knows why. A camera that
            // failed before its first frame (held by another program, say) never started: it
            // was not unplugged, and the system's words say what it was.
            const QString name = m_webcam->deviceName;
            const QString reason = asClause(m_webcam->lossReason());
            const bool neverStarted = liveViewState == 1 && !reason.isEmpty();
            liveFrameValid = false;
            toggleLiveView();
            const bool timeLapseStopped = endTimeLapse();
            const QString text =
                neverStarted
                    ? tr("The webcam \"%1\" could not be started: %2. Live view stopped.")
                          .arg(name, reason)
                    : tr("The webcam \"%1\" is no longer available: live view stopped. Connect "
                         "it again and choose it in the camera list.")
                          .arg(name);
            warn(tr("Camera"), withTimeLapseNote(text, timeLapseStopped));
            emit updateCameraList(QString());
            return;
        }
        liveFrame = m_webcam->getWebcamQImage();
        if (!m_webcam->isOpen()) {
            // The camera did not open. Asked again at every tick it would build a camera each
            // time, with the view blank and live view reading as on: it ends here, said once.
            const QString name = m_webcam->deviceName;
            const QString reason = asClause(m_webcam->openFailure());
            liveFrameValid = false;
            toggleLiveView();
            const bool timeLapseStopped = endTimeLapse();
            warn(tr("Camera"),
                 withTimeLapseNote(tr("The webcam \"%1\" could not be started: %2. Live view "
                                      "stopped.")
                                       .arg(name, reason),
                                   timeLapseStopped));
            return;
        }
        fetched = liveFrame.height() > 0;
        if (!fetched && liveViewState == 1 &&
            installedClock().nowMs() - m_webcamLiveViewStartMs >= webcamStartTimeoutMs) {
            // Open but silent: a blank view reading as live would wait for ever.
            const QString name = m_webcam->deviceName;
            liveFrameValid = false;
            toggleLiveView();
            const bool timeLapseStopped = endTimeLapse();
            warn(tr("Camera"),
                 withTimeLapseNote(tr("The webcam \"%1\" sent no picture: live view stopped. "
                                      "Check that no other program is using it, then start live "
                                      "view again.")
                                       .arg(name),
                                   timeLapseStopped));
            return;
        }
    } else if (m_canon) {
        // The frame asked for at an earlier tick is still being decoded: this tick brings no
        // news, and the frame on screen is still the live one.
        if (m_canon->frameDecodePending()) {
            lineUpOverlayAllowed = !m_canon->isPickingZoomPoint();
            return;
        }
        fetched = m_canon->downloadEVFData(liveFrame);
    }
    if (fetched) {
        liveFrameValid = true;
        if (liveViewState > 0)
            liveViewState = 2;
        emit newLiveViewImageReady();
    } else {
        liveFrameValid = false;
    }
    lineUpOverlayAllowed = !(m_canon && m_canon->isPickingZoomPoint());
    if (fetched && m_intervalShotWaiting) {
        m_intervalShotWaiting = false;
        captureImage();
    }
}

void StopMotion::setLiveViewSuspended(bool on)
{
    if (on) {
        if (++liveViewSuspendCount == 1)
            liveViewTimer.stop();
        return;
    }
    if (liveViewSuspendCount == 0)
        return;
    if (--liveViewSuspendCount == 0 && liveViewState >= 1 && liveViewState <= 3)
        liveViewTimer.start(liveViewPeriodMs());
}

void StopMotion::onReviewTimeout()
{
    if (liveViewState == 0)
        return;
    liveViewState = 2;
    if (liveViewSuspendCount == 0)
        liveViewTimer.start(liveViewPeriodMs());
}

// ---- cameras ---------------------------------------------------------------------------------

void StopMotion::refreshCameraList()
{
    QString selected;
    bool found = false;
    if (dslrSessionOpen() && m_canon->getCameraCount() > 0 && !m_usingWebcam) {
        if (m_canon->getCameraName() == m_canon->cameraName) {
            selected = m_canon->cameraName;
            found = true;
        }
    }
    if (m_usingWebcam) {
        const QList<WebcamDevice> devices = m_webcam->getWebcamDevices();
        for (const WebcamDevice& device : devices) {
            if ((!m_webcam->deviceId.isEmpty() && device.uniqueId == m_webcam->deviceId) ||
                device.name == m_webcam->deviceName) {
                selected = m_webcam->deviceName;
                found = true;
                break;
            }
        }
    }
    if (!found)
        disconnectAllCameras();
    emit updateCameraList(selected);
}

void StopMotion::changeCameras(int index)
{
    const QList<WebcamDevice> devices = m_webcam->getWebcamDevices();
    const int count = int(devices.size());
    if (index == 0) {
        disconnectAllCameras();
        stopInterval();
        return;
    }
    const bool webcamIndex = index >= 1 && index <= count;
    if (webcamIndex) {
        const WebcamDevice& device = devices[index - 1];
        if (m_usingWebcam && device.name == m_webcam->deviceName &&
            device.uniqueId == m_webcam->deviceId)
            return;
    } else if (index > count && dslrSessionOpen()) {
        return;
    }

    // The pictures still to come belong to the camera being left.
    forgetDslrPictures();
    forgetWebcamCapture();
    if (liveViewState > 0)
        toggleLiveView();

    m_dslrReopenIndex = 0;
    if (webcamIndex) {
        const WebcamDevice& device = devices[index - 1];
        m_webcam->index = index - 1;
        m_usingWebcam = true;
        if (dslrSessionOpen() && m_canon->getCameraCount() > 0)
            m_canon->closeCameraSession();
        m_webcam->deviceName = device.name;
        m_webcam->deviceId = device.uniqueId;
        m_webcam->refreshWebcamResolutions();
        const QList<QSize>& sizes = m_webcam->resolutions;
        QSize chosen(m_webcam->width, m_webcam->height);
        int position = 0;
        if (!sizes.isEmpty()) {
            position = int(sizes.size()) - 1;
            for (int i = 0; i < sizes.size(); ++i) {
                if (sizes[i] == QSize(1920, 1080)) {
                    position = i;
                    break;
                }
            }
            chosen = sizes[position];
        }
        setWebcamResolution(QStringLiteral("%1 x %2").arg(chosen.width()).arg(chosen.height()));
        emit newCameraSelected(index, true);
        emit webcamResolutionsChanged();
        emit newWebcamResolutionSelected(position);
    } else {
        m_usingWebcam = false;
        const int listed = index < 0 ? count + 1 : index;
        // The camera is still finishing its last session: it opens once that is done.
        if (m_canon && m_canon->isSessionClosing())
            m_dslrReopenIndex = listed;
        else
            openDslrSession();
        m_webcam->clearWebcam();
        emit newCameraSelected(listed, false);
    }

    liveFrameValid = false;
    lineUpFrameValid = false;
    if (intervalEnabled && intervalRunning)
        stopInterval();
    emit liveViewStopped();
    emit liveViewChanged(false);
    toggleLiveView();
}

void StopMotion::openDslrSession()
{
    if (m_canon && m_canon->openCameraSession() != eds::kOk && !m_canon->isSessionOpen() &&
        !m_canon->openProblemTold())
        warn(tr("Camera"),
             tr("The camera could not be opened. Check that it is switched on and its cable "
                "is connected, then choose it again in the camera list."));
}

void StopMotion::onDslrSessionClosed()
{
    const int listed = m_dslrReopenIndex;
    if (listed <= 0 || m_usingWebcam || !m_canon || m_canon->isSessionClosing() ||
        m_canon->isSessionOpen())
        return;
    m_dslrReopenIndex = 0;
    openDslrSession();
    if (!m_canon->isSessionOpen())
        return;
    // The panel read a closed camera when it was chosen: it reads the open one now.
    emit newCameraSelected(listed, false);
    if (liveViewState == 0)
        toggleLiveView();
}

void StopMotion::setWebcamResolution(const QString& label)
{
    m_webcam->releaseWebcam();
    const QStringList parts = label.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return;
    // The state is off while the camera reopens, so that a tick run by the event loop below
    // fetches nothing; the session is not told, live view goes on afterwards.
    const int savedState = liveViewState;
    liveViewState = 0;
    const bool wasPolling = liveViewTimer.isActive();
    liveViewTimer.stop();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    m_webcam->width = parts[0].toInt();
    m_webcam->height = parts[2].toInt();
    liveViewState = savedState;
    if (wasPolling)
        liveViewTimer.start(liveViewPeriodMs());
    emit newWebcamResolutionSelected(m_webcam->getIndexOfResolution());
}

void StopMotion::disconnectAllCameras()
{
    m_dslrReopenIndex = 0;
    forgetDslrPictures();
    forgetWebcamCapture();
    if (m_canon)
        m_canon->resetCanon(liveViewState > 0);
    if (m_usingWebcam) {
        m_webcam->releaseWebcam();
        m_usingWebcam = false;
    }
    m_webcam->clearWebcam();
    pendingWebcamRestore = false;
    pendingWebcamId.clear();
    pendingWebcamName.clear();
    pendingWebcamWidth = 0;
    pendingWebcamHeight = 0;
    // A series under way ends here too, and the controls it greyed must hear of it.
    const bool seriesEnded = intervalRunning || intervalTimer.isActive();
    setLiveViewState(0);
    liveViewTimer.stop();
    dslrLiveViewTimeoutTimer.stop();
    intervalEnabled = false;
    // The panel writes its time-lapse box back with its signals blocked, so toggleInterval(false)
    // never runs: the lights leave time-lapse mode here, or they stay dark for good.
    m_light->setTimeLapseMode(false);
    intervalRunning = false;
    stopIntervalTimers();
    emit intervalToggled(false);
    if (seriesEnded)
        emit intervalStopped();
    emit liveViewChanged(false);
    emit liveViewStopped();
    emit newCameraSelected(0, false);
}

void StopMotion::dslrCameraLost()
{
    m_dslrReopenIndex = 0;
    if (m_usingWebcam)
        return;
    const bool shotLost = dslrRequestUnderWay() || m_dslrAfterLights;
    forgetDslrPictures();
    const bool wasOn = liveViewState > 0;
    dslrLiveViewTimeoutTimer.stop();
    liveViewTimer.stop();
    setLiveViewState(0);
    liveFrameValid = false;
    const bool timeLapseStopped = endTimeLapse();
    if (wasOn) {
        emit liveViewStopped();
        emit liveViewChanged(false);
    }
    // A camera set aside while nothing ran on it needs no word; one that went away under live
    // view, a series or a shot does, as a webcam's does.
    if ((wasOn || timeLapseStopped || shotLost) && !m_closing) {
        const QString name = m_canon ? m_canon->cameraName : QString();
        warn(tr("Camera"),
             withTimeLapseNote(tr("The camera \"%1\" is no longer available: live view stopped. "
                                  "Switch it on or connect it again, then choose it in the "
                                  "camera list.")
                                   .arg(name),
                               timeLapseStopped));
    }
}

void StopMotion::dslrPoweringDown()
{
    if (m_usingWebcam || liveViewState < 2)
        return;
    toggleLiveView();
    const bool timeLapseStopped = endTimeLapse();
    const QString name = m_canon ? m_canon->cameraName : QString();
    warn(tr("Camera"), withTimeLapseNote(tr("The camera \"%1\" is about to switch itself off: "
                                            "live view stopped.")
                                             .arg(name),
                                         timeLapseStopped));
}

void StopMotion::onCanonCameraChanged(const QString& name)
{
    emit cameraChanged(name);
}

// ---- the remembered webcam -------------------------------------------------------------------

void StopMotion::queuePendingWebcamRestore(const QString& id, const QString& name, int width,
                                           int height)
{
    pendingWebcamId = id;
    pendingWebcamName = name;
    pendingWebcamWidth = width;
    pendingWebcamHeight = height;
    pendingWebcamRestore = !id.isEmpty() || !name.isEmpty();
}

void StopMotion::retryPendingWebcamRestore()
{
    if (!pendingWebcamRestore)
        return;
    const QString id = pendingWebcamId;
    const QString name = pendingWebcamName;
    const int width = pendingWebcamWidth;
    const int height = pendingWebcamHeight;
    pendingWebcamRestore = false;
    pendingWebcamId.clear();
    pendingWebcamName.clear();
    pendingWebcamWidth = 0;
    pendingWebcamHeight = 0;

    const QList<WebcamDevice> devices = m_webcam->getWebcamDevices();
    int position = -1;
    if (!id.isEmpty()) {
        for (int i = 0; i < devices.size() && position < 0; ++i) {
            if (devices[i].uniqueId == id)
                position = i;
        }
    }
    if (position < 0 && !name.isEmpty()) {
        for (int i = 0; i < devices.size() && position < 0; ++i) {
            if (devices[i].name == name)
                position = i;
        }
    }
    if (position < 0)
        return;
    changeCameras(position + 1);
    if (width > 0 && height > 0)
        setWebcamResolution(QStringLiteral("%1 x %2").arg(width).arg(height));
}

void StopMotion::onCameraPermissionChanged(bool granted)
{
    if (granted) {
        retryPendingWebcamRestore();
        refreshCameraList();
        return;
    }
    refreshCameraList();
    installedUserMessages().showWarning(
        nullptr, tr("Camera Access"),
        tr("Vellumkin needs camera access for webcam capture.\n\nEnable it in System Settings → "
           "Privacy & Security → Camera, then click Refresh."));
}
