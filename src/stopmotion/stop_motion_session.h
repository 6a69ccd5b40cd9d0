#pragma once

#include "stopmotion/stop_motion_capture_options.h"

#include <QImage>
#include <QObject>

#include <memory>

class CaptureImageCache;
class CaptureStore;

// The stop-motion session of the open project. Only what the scene controller, the undo history
// and the commands use exists so far: the workspace flag, the preview choice and the capture
// camera frame; capture storage and the workspace itself come with the stop-motion subsystem.
class StopMotionSession : public QObject
{
    Q_OBJECT
public:
    static StopMotionSession& instance();

    bool isWorkspaceActive() const { return m_workspaceActive; }
    void setWorkspaceActive(bool active);

    bool preferLiveView() const { return m_preferLiveView; }
    // Live view or the final captured images for the preview.
    void setPreferLiveView(bool prefer);

    // Moves the capture camera to an absolute frame (negative values become 0) and keeps the
    // host's camera frame in step. The camera is the capture store's, saved with the project.
    void setCameraAtAbs(int frame);
    int cameraAtAbs() const;
    // Places the capture camera at a timeline frame.
    void placeCaptureCameraAt(int frame) { setCameraAtAbs(frame); }
    // Parks the capture camera after the last shot; there are no shots yet.
    void moveCaptureCameraToEnd() { placeCaptureCameraAt(0); }

    // Pauses the live view while the playhead is scrubbed, without closing it.
    void setLiveViewSuspended(bool suspended) { m_liveViewSuspended = suspended; }
    bool isLiveViewSuspended() const { return m_liveViewSuspended; }
    // Whether the capture device's live view runs. The device hub that owns live view sets it;
    // until capture devices exist only tests do.
    bool isLiveViewActive() const { return m_liveViewActive; }
    void setLiveViewActive(bool active) { m_liveViewActive = active; }
    // The stop-motion views show the capture camera's frame while live view runs.
    bool isPlayheadAtCamera() const;
    // Chroma keying of the live view over the layers below it.
    bool chromaKeyEnabled() const { return m_captureOptions->chromaKeyEnabled(); }
    void setChromaKeyEnabled(bool on) { m_captureOptions->setChromaKeyEnabled(on); }
    // The chroma key, the line-up picture, the remembered camera and the options block.
    StopMotionCaptureOptions& captureOptions() const { return *m_captureOptions; }

    // Where the project's captures live; the session owns it for the program's lifetime.
    CaptureStore* captureStore() const { return m_captureStore.get(); }
    // Which captures stay decoded and which of their files is shown; made over the store.
    CaptureImageCache* captureImageCache() const { return m_captureImageCache.get(); }
    // After a project's store was read: creates the capture folders when the store has a root and
    // gives the host the camera frame.
    void applyStoreAfterLoad();
    // The picture the capture device holds under review (null: none). Pending: the device hub
    // owns it; until it does, it is set here.
    QImage capturedImage() const { return m_capturedImage; }
    void setCapturedImage(const QImage& image) { m_capturedImage = image; }
    // Whether captures are read from the webcam's pictures ("Images") rather than the DSLR's own
    // files ("FullRes"): the webcam in use, else not with a DSLR connected, else the camera the
    // project remembers.
    bool preferWebcamCaptureSources() const
    {
        return m_captureOptions->preferWebcamCaptureSources();
    }
    // Remembers a camera of that kind, as a project read from disk does.
    void setRememberedWebcamSource(bool webcam)
    {
        m_captureOptions->cameraInfo.valid = true;
        m_captureOptions->cameraInfo.isWebcam = webcam;
    }

    // Forgets the captures and options of the previous project.
    void resetForNewProject();
    // Back to the state of a fresh start (between tests); emits nothing.
    void reset();

signals:
    void workspaceActiveChanged(bool active);
    void preferLiveViewChanged(bool prefer);
    void cameraAtChanged(int frame);

private:
    StopMotionSession();
    ~StopMotionSession() override;
    std::unique_ptr<CaptureStore> m_captureStore;
    std::unique_ptr<CaptureImageCache> m_captureImageCache;
    QImage m_capturedImage;
    bool m_workspaceActive = false;
    bool m_preferLiveView = true;
    bool m_liveViewActive = false;
    bool m_liveViewSuspended = false;
    std::unique_ptr<StopMotionCaptureOptions> m_captureOptions;
};
