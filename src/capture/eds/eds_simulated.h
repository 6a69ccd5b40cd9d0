#pragma once

#include "capture/eds/eds.h"

#include <QImage>
#include <QMap>
#include <QSet>

#include <utility>
#include <vector>

// A camera in memory for the tests and for running without one (VREL_CAMERA_BACKEND=sim): the
// values it offers per shooting mode, the values it refuses, the events it reports, the
// live-view frames it sends and the files a shot transfers. Every call is recorded.
class SimulatedEdsBackend : public EdsBackend
{
public:
    // A camera called "Canon EOS 90D" in mode M, offering a few values of every setting and
    // transferring one 6000 x 4000 JPEG per shot.
    SimulatedEdsBackend();

    // ---- the script ----
    QStringList cameras{QStringLiteral("Canon EOS 90D")};
    // The port of each camera listed; a camera plugged in again or swapped gets another.
    QStringList ports{QStringLiteral("usb:001,004")};
    QByteArray productName = "Canon EOS 90D";
    // Current values by property.
    QMap<EdsPropertyID, EdsUInt32> properties;
    // Offered values by shooting mode (the AE mode property), then by property.
    QMap<EdsUInt32, QMap<EdsPropertyID, QList<EdsUInt32>>> offered;
    // (property, value) pairs the camera refuses.
    QSet<std::pair<EdsPropertyID, EdsUInt32>> refusedValues;
    // Commands the camera refuses, with the answer it gives (a shutter press while it cannot
    // focus or is busy, say); the parameter tells the press from the release.
    QMap<std::pair<EdsCameraCommand, EdsInt32>, EdsError> refusedCommands;
    // Results forced on a call: the next openSession, getCameraList, downloadEvfImage.
    EdsError openResult = eds::kOk;
    EdsError listResult = eds::kOk;
    EdsError evfResult = eds::kOk;
    QString claimProblem;
    // The live-view frame sent (encoded once when set).
    void setLiveViewImage(const QImage& image);
    QByteArray liveViewJpeg;
    EdsUInt32 evfZoom = 1;
    EdsPoint evfZoomPosition;
    EdsRect evfZoomRect{{0, 0}, {1200, 800}};
    EdsSize evfCoordinates{6000, 4000};
    // The files a shot transfers, in order: name and bytes.
    std::vector<std::pair<QString, QByteArray>> shotFiles;
    // Events reported at the next poll.
    QList<EdsEvent> pendingEvents;

    // A JPEG of `size` filled with `color`, top row red (to tell a flipped picture).
    static QByteArray makeJpeg(QSize size, QColor color);
    // Fake raw files: a header, filler and an embedded JPEG preview, as the camera's raw files
    // carry one.
    static QByteArray makeRaw(const QByteArray& preview, const QByteArray& magic = "II*\0CR");

    // ---- what happened ----
    int initializeCount = 0;
    int terminateCount = 0;
    int openCount = 0;
    int releaseCount = 0;
    int evfDownloads = 0;
    bool sessionOpen = false;
    bool claimed = false;
    std::vector<std::pair<EdsPropertyID, EdsUInt32>> sets;
    std::vector<EdsPoint> zoomPositions;
    std::vector<std::pair<EdsCameraCommand, EdsInt32>> commands;
    // The room on the host the last open session announced.
    EdsCapacity capacity;

    // ---- EdsBackend ----
    EdsError initializeSDK() override;
    EdsError terminateSDK() override;
    EdsError getCameraList(QStringList& names) override;
    EdsError openSession(int index) override;
    EdsError closeSession() override;
    EdsError releaseCamera() override;
    EdsError getPropertyData(EdsPropertyID property, EdsUInt32& value) override;
    EdsError getProductName(QByteArray& name) override;
    EdsError setPropertyData(EdsPropertyID property, EdsUInt32 value) override;
    EdsError setZoomPosition(EdsPoint point) override;
    EdsError getPropertyDesc(EdsPropertyID property, EdsPropertyDesc& desc) override;
    EdsError sendCommand(EdsCameraCommand command, EdsInt32 parameter) override;
    EdsError setCapacity(const EdsCapacity& capacity) override;
    EdsError downloadEvfImage(EdsEvfImage& image) override;
    EdsError download(const EdsDirectoryItemInfo& item, QByteArray& data) override;
    QList<EdsEvent> takeEvents() override;
    QString lastClaimProblem() const override { return claimProblem; }
    QString cameraIdentity(int index) const override;

private:
    void queueShot();
    std::vector<QByteArray> m_transferring;
};
