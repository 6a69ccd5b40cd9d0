#pragma once

#include "capture/canon_labels.h"
#include "capture/eds/eds.h"
#include "seams/clock.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class JpgConverter;
class StopMotion;

// One tethered camera: the library's lifetime, the camera list, the session, the camera's
// events, its settings read and written by label, the values it offers, and capture, download,
// live view, the x5 focus-check zoom and the focus drive. The library itself sits behind
// `EdsBackend` (libgphoto2, or the simulated camera).
class Canon : public QObject
{
    Q_OBJECT
public:
    // The program's camera, over the backend the environment chooses.
    static Canon& instance();
    // A camera of its own over `backend` (null: the one the environment chooses).
    explicit Canon(std::unique_ptr<EdsBackend> backend = nullptr, QObject* parent = nullptr);
    ~Canon() override;

    EdsBackend* backend() const { return m_backend.get(); }
    // The hub whose live view and temporary files this camera serves; set by the hub.
    void attachHub(StopMotion* hub) { m_hub = hub; }

    // ---- library and camera list ----
    EdsError initializeCanonSDK();
    // Looking for cameras plugged in (and the event poll) while `active`: the Stop Motion
    // workspace turns it on when shown and off when left. The list is then read from what the
    // last look found, off the GUI thread where the library takes time.
    void setCameraDetection(bool active);
    bool cameraDetectionActive() const { return m_detectionActive; }
    // The name of the camera at `index` of the last list, as the library lists it.
    QString listedCameraName(int index) const { return m_listedCameras.value(index); }
    int getCameraCount();
    EdsError getCamera(int index);
    // While the session just closed is still finishing (`isSessionClosing`), the camera is busy
    // (0x81): open it again once `cameraSessionClosed` has come.
    EdsError openCameraSession();
    // With a live-view shutter speed on the camera, the user's goes back first and the camera is
    // given `sessionClosePauseMs` to take it: the session then counts as closed at once, and its
    // close finishes on a timer. `cameraSessionClosed` says when the close is done (at once
    // without the pause).
    EdsError closeCameraSession();
    bool isSessionClosing() const { return m_closePending; }
    void resetCanon(bool endLiveView);
    void closeAll();
    QString getCameraName();
    // What tells the camera at `index` of the last list from another camera or from the same one
    // plugged in again: the library's identity, or the listed name where it has none.
    QString cameraIdentity(int index) const;
    QString getMode();
    QString getCurrentBatteryLevel();

    // ---- settings ----
    EdsError getAvailableApertures();
    EdsError getAvailableShutterSpeeds();
    EdsError getAvailableIso();
    EdsError getAvailableExposureCompensations();
    EdsError getAvailableWhiteBalances();
    EdsError getAvailableImageQualities();
    EdsError getAvailablePictureStyles();
    QString getCurrentAperture();
    QString getCurrentShutterSpeed();
    QString getCurrentIso();
    QString getCurrentExposureCompensation();
    QString getCurrentWhiteBalance();
    QString getCurrentImageQuality();
    QString getCurrentPictureStyle();
    QString getCurrentColorTemperature();
    int getCurrentLiveViewOffset() const { return liveViewOffset; }
    EdsError setAperture(const QString& label);
    EdsError setShutterSpeed(const QString& label, bool userChoice);
    EdsError setIso(const QString& label);
    EdsError setExposureCompensation(const QString& label);
    EdsError setWhiteBalance(const QString& label);
    EdsError setImageQuality(const QString& label);
    EdsError setPictureStyle(const QString& label);
    EdsError setColorTemperature(const QString& text);
    void setLiveViewOffset(int offset);
    // The offset a project brings (a new project's is 0), with the user's shutter speed sent
    // again so that the camera holds the speed that goes with it. Left at the old offset's
    // speed, the camera would be read back as holding the user's choice, and the next picture
    // taken at the live-view speed.
    void applyLiveViewOffset(int offset);

    // ---- pictures and live view ----
    // Releases the shutter. A refusal says nothing itself: the caller tells the person, with
    // `shotRefusal()` as the reason. With a live-view offset the release comes a moment later,
    // and a refusal then is announced by `shutterReleaseRefused`.
    EdsError takePicture();
    // Why the camera refused the last shutter release, as a short clause ("it is busy"); empty
    // when it took it.
    QString shotRefusal() const { return m_shotRefusal; }
    // What a camera layer error means to the person, as a short clause.
    static QString describeError(EdsError error);
    // One transferred file into the hub's temporary files; true when it failed.
    bool downloadImage(const EdsDirectoryItemInfo& item);
    bool isRawPlusJpeg() const;
    // Whether the user was told why the last session could not be opened.
    bool openProblemTold() const { return m_openProblemTold; }
    EdsError startCanonLiveView();
    EdsError endCanonLiveView();
    // The newest decoded live-view frame into `frame`, and the next one asked for. Frames are
    // decoded off the GUI thread; false while none is ready, after a failed decode, and for a
    // tick that comes while a frame is still being decoded (which fetches nothing).
    bool downloadEVFData(QImage& frame);
    EdsError zoomLiveView();
    void toggleZoomPicking();
    void makeZoomPoint(QPointF point);
    EdsError calculateZoomPoint();
    // The focus-check position a project remembers (the zoom rectangle's corner in the camera's
    // coordinates): it stands over the camera's own position, from the first live-view frame
    // on when the camera's coordinates are not known yet.
    void restoreZoomPoint(const QPoint& corner);
    void nudgeZoomPickPoint(int dx, int dy);
    EdsError focusNear();
    EdsError focusNear2();
    EdsError focusNear3();
    EdsError focusFar();
    EdsError focusFar2();
    EdsError focusFar3();

    bool isSessionOpen() const { return sessionOpen; }
    bool isZoomed() const { return focusCheckOn; }
    bool isPickingZoomPoint() const { return pickingZoomPoint; }
    // A live-view frame is being decoded.
    bool frameDecodePending() const { return m_framePending; }

    // Drains the camera's events (the 50 ms poll calls it).
    void pollEvents();

    // ---- state, read by the hub, the panel and the stop-motion session ----
    CanonLabelMap avMap, tvMap, isoMap, modeMap, exposureMap, whiteBalanceMap, imageQualityMap,
        pictureStyleMap;
    QStringList availableIso, availableShutterSpeeds, availableApertures,
        availableExposureCompensations, availableWhiteBalances;
    QStringList colorTemperatures;
    QStringList availableImageQualities, availablePictureStyles;
    EdsError lastError = eds::kOk;
    EdsUInt32 cameraCount = 0;
    EdsUInt32 zoomFactor = 1;
    bool sdkInitialized = false;
    bool sessionOpen = false;
    bool sdkStarting = false;
    bool focusCheckOn = false;
    QString cameraName;
    bool zoomPointReady = true;
    QPointF pickPoint;
    QSize zoomRectSize{0, 0};
    QPoint zoomPoint;
    QRect zoomBox;
    QSize downloadSize{0, 0};
    bool evfImageReady = false;
    bool pickingZoomPoint = false;
    QSize evfCoordinates{0, 0};
    int liveViewOffset = 0;
    QString liveViewShutterSpeed;
    QString shutterSpeed;
    QString imageQualityLabel;
    // The camera's code of that quality; 0 when it could not be read.
    EdsUInt32 imageQualityCode = 0;
    QString rawExtension = QStringLiteral("cr2");
    bool jpegReceived = false;
    bool rawReceived = false;

    static constexpr int eventPollMs = 50;
    ClockTimer eventTimer;
    // After the user's shutter speed went back on the camera, it is given this long to take it
    // before the shutter is released.
    static constexpr int shutterRestoreSettleMs = 100;
    ClockTimer shutterReleaseTimer;
    static constexpr int sessionClosePauseMs = 100;
    ClockTimer sessionCloseTimer;

signals:
    void apertureOptionsChanged();
    void isoOptionsChanged();
    void shutterSpeedOptionsChanged();
    void exposureOptionsChanged();
    void whiteBalanceOptionsChanged();
    void imageQualityOptionsChanged();
    void pictureStyleOptionsChanged();
    void apertureChangedSignal(const QString& label);
    void isoChangedSignal(const QString& label);
    void shutterSpeedChangedSignal(const QString& label);
    void exposureChangedSignal(const QString& label);
    void whiteBalanceChangedSignal(const QString& label);
    void colorTemperatureChangedSignal(const QString& text);
    void imageQualityChangedSignal(const QString& label);
    void pictureStyleChangedSignal(const QString& label);
    void liveViewOffsetChangedSignal(int offset);
    void modeChanged();
    void focusCheckToggled(bool on);
    void pickFocusCheckToggled(bool on);
    void newCanonImageReady();
    // A file of a shot could not be read or written: the shot will not be ready. The person was
    // told which file.
    void newCanonImageFailed();
    // The delayed shutter release was refused (see `shotRefusal`): no picture will come.
    void shutterReleaseRefused();
    void canonCameraChanged(const QString& name);
    // The session's close has finished (with the library's answer): the camera may be opened.
    void cameraSessionClosed(EdsError result);

public slots:
    void onImageReady(bool ok);

private:
    // Takes `zoomPoint` as the picked position: clamped to the frame, shown and sent.
    void applyRestoredZoomPoint();
    bool m_zoomPointToRestore = false;
    EdsError listOffered(EdsPropertyID property, CanonLabelMap& map, QStringList& list);
    QString currentLabel(EdsPropertyID property, CanonLabelMap& map);
    // Sends the lowest code carrying `label`; `retryTwin`: a refused code is tried once more as
    // its twin (the same label under the next code). The result, 8 when no code carries it.
    EdsError sendLabel(EdsPropertyID property, const CanonLabelMap& map, const QString& label,
                       bool retryTwin);
    EdsError sendZoomPoint();
    // A setting the camera refused is announced with the value it kept, so that a control
    // showing the refused choice goes back to what the next picture is taken with.
    void announceHeld(void (Canon::*changed)(const QString&), const QString& held);
    // Back to the fitted view with picking off, and says so: with live view gone neither can be
    // switched off by the person any more, and a focus check left on refuses every capture.
    void leaveFocusCheck();
    EdsError driveLens(EdsInt32 step);
    void handleObjectEvent(const EdsEvent& event);
    void handlePropertyEvent(const EdsEvent& event);
    void handleStateEvent(const EdsEvent& event);
    int hubLiveViewState() const;
    void writeFailed(const QString& path);
    // Ends the session on the camera now (the pause over, or cut short).
    EdsError finishSessionClose();

    std::unique_ptr<EdsBackend> m_backend;
    StopMotion* m_hub = nullptr;
    bool m_cameraChosen = false;
    int m_cameraIndex = -1;
    QStringList m_listedCameras;
    std::unique_ptr<JpgConverter> m_converter;
    bool m_framePending = false;
    EdsEvfImage m_pendingEvf;
    QImage m_readyFrame;
    bool m_frameReady = false;
    // Releases the shutter: the one take-picture command on the older models, else a full press
    // and release; the result is stored in `lastError`.
    EdsError releaseShutter();
    // The last session opening failed for a reason the user was already told (a claim by
    // another program).
    bool m_openProblemTold = false;
    bool m_detectionActive = false;
    bool m_closePending = false;
    // The event poll runs while cameras are looked for or a session is open, never otherwise.
    void updateEventPoll();
    QString m_shotRefusal;
    // The camera's name (without suffix) of the file last announced: a further file of the same
    // name is the other half of that shot and belongs to the capture made.
    QString m_announcedStem;
};
