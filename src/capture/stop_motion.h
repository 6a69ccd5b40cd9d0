#pragma once

#include "capture/capture_frame.h"
#include "seams/clock.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class Canon;
class StopMotionLight;
class Webcam;

// The hub of the stop-motion capture devices: the chosen camera (a webcam, or the DSLR while its
// session is open), the live-view poll, capture on request, after the screen-light delay or on a
// time-lapse interval, the capture import into the capture folders, the camera list and
// switching, and the remembered webcam restored once camera access is granted.
//
// Camera list indexes, as the stop-motion panel lists them: 0 no camera, 1 to N the webcams in
// the order `Webcam::getWebcamDevices` gives them, N + 1 the DSLR; -1 also means the DSLR.
class StopMotion : public QObject
{
    Q_OBJECT
public:
    static StopMotion& instance();
    // A hub of its own over `webcam` (null: the webcam the environment chooses). Tests use it;
    // the program has the one `instance`.
    explicit StopMotion(std::unique_ptr<Webcam> webcam, QObject* parent = nullptr);
    ~StopMotion() override;

    Canon* canon() const { return m_canon; }
    // The DSLR this hub drives (null: none); its finished shots and its going away reach the hub.
    void setCanon(Canon* camera);

    // The webcam, for stop motion and for motion capture; it lives as long as the hub.
    Webcam* webcam() const { return m_webcam.get(); }
    // Whether stop motion captures from the webcam. Motion capture reads it to share that camera
    // instead of opening its own.
    bool usingWebcam() const { return m_usingWebcam; }
    void setUsingWebcam(bool webcam) { m_usingWebcam = webcam; }
    StopMotionLight* light() const { return m_light.get(); }

    // The session and host above; null: none (see StopMotionCaptureLink). Returns the one
    // installed before. The caller keeps ownership.
    StopMotionCaptureLink* setCaptureLink(StopMotionCaptureLink* link);
    StopMotionCaptureLink* captureLink() const { return m_link; }

    // The capture root, with "/" appended when missing; empty until the session sets it.
    void setFilePath(const QString& path);

    // Time lapse.
    void toggleInterval(bool on);
    void startInterval();
    void stopInterval();
    void setIntervalAmount(int seconds);
    // Milliseconds until the next time-lapse capture; 0 while none is due.
    int intervalRemainingMs() const;

    // A capture request, and its two camera paths.
    void captureImage();
    void captureWebcamImage();
    void captureDslrImage();
    void setReviewTime(int seconds);

    // Switches live view on or off; true when it is now on.
    bool toggleLiveView();
    // Nested pauses of the live-view poll (playback, scrubbing); the last resume restarts it.
    void setLiveViewSuspended(bool on);

    void refreshCameraList();
    void changeCameras(int index);
    // `label` is width, " x ", height as the panel lists them.
    void setWebcamResolution(const QString& label);
    void disconnectAllCameras();
    // The DSLR went away (switched off, unplugged): live view and a time lapse end without
    // asking it, and the person is told.
    void dslrCameraLost();
    // The DSLR said it will soon switch itself off: live view ends, and the person is told.
    void dslrPoweringDown();

    void queuePendingWebcamRestore(const QString& id, const QString& name, int width, int height);
    void retryPendingWebcamRestore();

    void postImportProcess();
    // A further file of the shot last imported (`suffix` "jpg" or the raw's) arrived after the
    // capture was made: it joins that capture's files in FullRes.
    void keepLateShotFile(const QString& written, const QString& suffix);
    // Points `tempJpgPath` and `tempRawPath` into the capture root (made if missing), for the
    // DSLR's next picture. A request has brought the root up to date before it asks for this.
    void prepareTempPaths();
    // The same for a picture no request asked for (the camera's own shutter button), bringing
    // the root up to date first: the paths would otherwise be empty before the first capture,
    // or in the root of a project left since.
    void prepareUnrequestedShot();
    // A DSLR request under way waits for the camera's next picture.
    bool dslrRequestUnderWay() const;

    // ---- test shots (stop_motion_test_shots.cpp) ----
    // A trial picture through the current camera, filed in the capture root's "Tests" and
    // "TestsThumbs" under a number of its own, its camera settings added to the level's test
    // XML; `updateTestShots` follows once it is stored. The request lasts until its picture is
    // stored, the camera refuses the shot or `testShotTimeoutMs` pass; a capture asked for
    // meanwhile waits and runs then. Asked while a capture is under way (its lights coming up,
    // or its DSLR picture not yet in), the test shot waits for that capture and runs after it.
    // False when no test shot was started or is waiting.
    bool takeTestShot();
    // Stores the test shot whose picture is ready (webcam: the live frame; DSLR: the camera's
    // files and `capturedImage`) and ends the request.
    void saveTestShot();
    // Adds the settings of test shot `number` to the test XML at `path`, creating it when
    // needed. A file that cannot be read is set aside under a new name and a fresh one started;
    // the user is told once. False when nothing could be recorded.
    bool saveTestXml(const QString& path, int number);
    // The number the next test shot of `level` takes among the pictures in `testsFolder`: one
    // more than the highest found, 0 for none.
    static int nextTestShotNumber(const QString& testsFolder, const QString& level);
    static constexpr int testShotTimeoutMs = 60000;
    ClockTimer testShotTimeoutTimer;

    // A DSLR capture is under way from its shutter release until its picture is imported, the
    // camera fails it or `captureTimeoutMs` pass. Meanwhile a test shot waits and a second
    // capture is dropped.
    bool dslrCaptureUnderWay() const { return m_dslrCaptureUnderWay; }
    static constexpr int captureTimeoutMs = 60000;
    ClockTimer captureTimeoutTimer;
    // A request that timed out still owns the camera's next picture for this time, until the
    // shutter is released again: a test shot's is kept with the test shots and never reaches
    // the document, a capture's is imported as that capture. A picture no request owns (the
    // camera's own shutter button) is a capture.
    static constexpr int latePictureGraceMs = 60000;

    // The running number of the next capture's file name, and the file-name prefix.
    int imageNumber = 1;
    const QString levelName = QStringLiteral("stopmo");
    // The capture root, ending in "/" when not empty.
    QString filePath;
    int reviewSeconds = 0;
    // The longest review the capture options offer; a project asking for more is held to it.
    static constexpr int maxReviewSeconds = 10;
    int liveViewSuspendCount = 0;
    bool intervalEnabled = false;
    // A test shot is under way: from `takeTestShot` until its picture is stored, the camera
    // refuses it or it times out.
    bool testShotMode = false;
    // Where the DSLR leaves a downloaded shot.
    QString tempJpgPath;
    QString tempRawPath;
    bool pendingWebcamRestore = false;
    QString pendingWebcamId;
    QString pendingWebcamName;
    int pendingWebcamWidth = 0;
    int pendingWebcamHeight = 0;

    static constexpr int webcamLiveViewIntervalMs = 40;
    // A webcam whose live view has shown no picture this long after it was switched on is taken
    // for one that will not send any.
    static constexpr int webcamStartTimeoutMs = 10000;
    static constexpr int lightDelayMs = 500;
    int dslrLiveViewIntervalMs = 80;
    int intervalSeconds = 10;
    int dslrLiveViewTimeoutMs = 240000;
    bool intervalRunning = false;

    ClockTimer liveViewTimer;
    ClockTimer reviewTimer;
    ClockTimer dslrLiveViewTimeoutTimer;
    ClockTimer intervalTimer;
    ClockTimer countdownTimer;
    ClockTimer overlayCaptureTimer;

    // 0 off, 1 starting (no frame yet), 2 live, 3 held (a capture under review, or the live
    // picture not shown).
    int liveViewState = 0;
    bool liveFrameValid = false;
    bool lineUpFrameValid = false;
    bool lineUpOverlayAllowed = false;
    // The newest live frame, the picture being imported and the live frame at the last capture.
    QImage liveFrame;
    QImage capturedImage;
    QImage lineUpFrame;

public slots:
    void onTimeout();
    void onIntervalCaptureTimerTimeout();
    void onLiveViewTimerTimeout();
    void captureWebcamOnTimeout();
    void onReviewTimeout();
    // Files the captured picture into the capture folders and hands it on; false (with a message)
    // when there is no capture root or the picture could not be written, nothing handed on then.
    bool importImage();
    // The DSLR delivered a shot: it goes to the request that released the shutter for it.
    void directDslrImage();
    // The DSLR could not deliver a shot (its files could not be read or written).
    void dslrImageFailed();
    // The DSLR refused to release the shutter for the request under way: it ends, and the
    // person hears why.
    void dslrShotRefused();
    void onCanonCameraChanged(const QString& name);

signals:
    void cameraChanged(const QString& name);
    void newCameraSelected(int index, bool isWebcam);
    void webcamResolutionsChanged();
    void newWebcamResolutionSelected(int position);
    void updateCameraList(const QString& selected);
    void newLiveViewImageReady();
    // A capture made the live frame the line-up picture (`lineUpFrame`); views of it that keep a
    // copy of their own make it anew.
    void lineUpFrameChanged();
    // Live view stopped.
    void liveViewStopped();
    void newImageReady();
    // Live view started (true) or stopped (false).
    void liveViewChanged(bool active);
    void reviewTimeChangedSignal(int seconds);
    void intervalToggled(bool on);
    void intervalStarted();
    void intervalStopped();
    void intervalAmountChanged(int seconds);
    void updateTestShots();

private:
    // The webcam capture itself: the live frame becomes the line-up frame and is imported.
    void takeWebcamCapture();
    // The DSLR capture itself, once the lights are up.
    void takeDslrCapture();
    bool dslrSessionOpen() const;
    int liveViewPeriodMs() const;
    void setLiveViewState(int state);
    void startIntervalTimers();
    void stopIntervalTimers();
    void onCameraPermissionChanged(bool granted);
    void warn(const QString& title, const QString& text) const;
    // Puts a downloaded file of the shot into FullRes as `target`; when it cannot go there it is
    // kept in the capture root under the capture's own name (where no later shot removes it)
    // and the user is told where it is.
    void placeFullResFile(const QString& written, const QString& target);
    // Whether the capture root is set; says so when it is not.
    bool hasCaptureRoot();
    // Test shots: the timer and its end of the request, and the end itself, which runs a capture
    // that waited for it.
    void initTestShots();
    void onTestShotTimeout();
    void endTestShot();
    // Releases the DSLR's shutter for the test shot under way, its lights already up.
    bool releaseTestShotShutter();
    // Files the picture the hub holds as a test shot; the lights are put out only for the
    // request under way, not for a picture that comes after its request ended.
    void fileTestShot(bool requestUnderWay);
    bool m_captureAfterTestShot = false;
    // The camera the test shot under way was asked of: a picture for it from another is dropped.
    bool m_testShotByWebcam = false;

    // Captures: the import itself (`hideLights` false for a late picture while another request
    // has the lights up), the end of a capture, which runs a test shot that waited for it, and
    // the DSLR capture's timeout.
    bool importCapture(bool hideLights);
    void endCapture();
    void onCaptureTimeout();
    // The capture paths paused the poll for a review that will not come. A running time lapse
    // ends with the capture; true when it did.
    bool resumeLiveViewAfterFailedCapture();
    // Ends a running time lapse, whether or not its timer has fired; true when one was running.
    bool endTimeLapse();
    // `text`, followed by a word that the time lapse stopped when `timeLapseStopped`.
    static QString withTimeLapseNote(const QString& text, bool timeLapseStopped);
    bool captureUnderWay() const;
    bool m_dslrCaptureUnderWay = false;
    // The live frame at the DSLR shot being imported (null: none was live): its LiveView file.
    // The line-up picture is no stand-in, since after a capture it holds that capture's picture.
    QImage m_shotLiveFrame;
    bool m_testShotAfterCapture = false;

    // A request that timed out whose picture may still come, until `m_latePictureUntilMs` or
    // the next shutter release. A picture arriving while a request is under way is that
    // request's: the camera's pictures carry nothing to tell them apart.
    bool m_latePictureOwed = false;
    qint64 m_latePictureUntilMs = 0;
    // The owed picture is a test shot's, filed with the test shots when it comes.
    bool m_latePictureIsTestShot = false;
    // Starts owing the camera's next picture to the capture or test shot that just timed out.
    void owePicture(bool testShot);
    // Whether the owed picture is still expected now; clears the expectation.
    bool takeLatePicture();
    // The DSLR session ended or the camera changed: no picture will come from the camera, and
    // the DSLR requests under way end without a word.
    void forgetDslrPictures();
    // Live view ended or the camera changed while a webcam capture waited for its lights: the
    // capture is called off, as it would file the frame of a camera no longer live.
    void forgetWebcamCapture();
    // Whether the document refuses a capture now; it has told the person why.
    bool documentRefusesCapture();

    Canon* m_canon = nullptr;
    std::unique_ptr<Webcam> m_webcam;
    std::unique_ptr<StopMotionLight> m_light;
    StopMotionCaptureLink* m_link = nullptr;
    bool m_usingWebcam = false;
    // The DSLR was chosen while its last session was still closing: the list position it was
    // chosen at (above 0), opened when the close is done; 0 for none.
    int m_dslrReopenIndex = 0;
    // Opens the DSLR's session; says why when it cannot be opened.
    void openDslrSession();
    // The DSLR's last session has finished closing: a choice of it that waited opens now, with
    // live view as a choice starts it.
    void onDslrSessionClosed();
    // The lights are coming up for a DSLR capture.
    bool m_dslrAfterLights = false;
    // A capture's thumbnail or LiveView copy could not be written, and the person was told;
    // cleared by the next import that writes them.
    bool m_partialImportTold = false;
    // When the webcam's live view was last switched on.
    qint64 m_webcamLiveViewStartMs = 0;
    // The hub is being destroyed: a camera found gone meanwhile is not worth a message.
    bool m_closing = false;
    qint64 m_intervalDueMs = 0;
    // A time-lapse shot fell due while live view had no frame to take: it is taken with the next.
    bool m_intervalShotWaiting = false;
};
