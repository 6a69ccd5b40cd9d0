#pragma once

#include <QImage>
#include <QString>

// A tethered camera with a live view. Until camera capture is built no session ever opens, so
// the focus commands that need one do nothing and the device hub never chooses it; the calls the
// hub makes are virtual, for the camera layer (and tests) to supply.
class Canon
{
public:
    virtual ~Canon() = default;

    bool isSessionOpen() const { return m_sessionOpen; }
    // Zooms the live view around the zoom point (focus check).
    void zoomLiveView() { m_zoomed = !m_zoomed; }
    // Turns picking the zoom point on the live view on or off.
    void toggleZoomPicking() { m_picking = !m_picking; }
    bool isZoomed() const { return m_zoomed; }
    bool isPickingZoomPoint() const { return m_picking; }

    // Cameras connected, and the name of the first.
    virtual int getCameraCount() { return 0; }
    virtual QString getCameraName() { return {}; }
    virtual void openCameraSession() {}
    virtual void closeCameraSession() {}
    // Sends the live picture to the computer; true once the camera accepted it.
    virtual bool startCanonLiveView() { return false; }
    virtual void endCanonLiveView() {}
    // The newest live-view frame into `frame`; false when none came.
    virtual bool downloadEVFData(QImage& frame)
    {
        (void)frame;
        return false;
    }
    // Releases the shutter; the shot arrives later through the hub's `directDslrImage`.
    virtual void takePicture() {}
    // Forgets the camera (ending live view first when `liveViewOn`).
    virtual void resetCanon(bool liveViewOn) { (void)liveViewOn; }
    // Ends the camera library.
    virtual void closeAll() {}

    // The camera the session is open on, and the extension of the last raw file downloaded.
    QString cameraName;
    QString rawExtension;

protected:
    bool m_sessionOpen = false;
    bool m_zoomed = false;
    bool m_picking = false;
};
