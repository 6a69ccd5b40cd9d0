#pragma once

#include "capture/chroma_key_preview.h"

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class CaptureStore;
class QXmlStreamReader;
class QXmlStreamWriter;
class StopMotion;
class StopMotionSession;

// The camera a stop-motion project was shot with, as the project remembers it.
struct CameraInfo
{
    bool valid = false;
    bool isWebcam = false;
    QString cameraName;
    QString cameraId;
    int resolutionX = 0;
    int resolutionY = 0;
    QString aperture;
    QString shutterSpeed;
    QString iso;
    QString pictureStyle;
    QString imageQuality;
    QString whiteBalance;
    QString colorTemperature;
    QString exposureCompensation;
    int liveViewOffset = 0;
    int focusCheckX = 0;
    int focusCheckY = 0;
};

// What the capture options need to know of the scene; the program installs the document's
// answers, tests their own. Unset answers mean an empty scene.
struct StopMotionSceneSource
{
    // The capture indices the scene shows at a frame, over all layers.
    std::function<QSet<int>(int frame)> captureIndicesAt;
    // The capture file name (no folder) of a capture index; empty when it has none.
    std::function<QString(int captureIndex)> captureFileName;
    // Whether the scene holds stop-motion content, so that a camera is worth remembering.
    std::function<bool()> hasStopMotionContent;
};

// The session's capture options beside the captures themselves: the chroma key of the live
// view and line-up pictures with their keyed copies, the line-up picture (the capture just
// before the camera) and its opacity, the remembered camera and the options block of the
// project.
class StopMotionCaptureOptions : public QObject
{
    Q_OBJECT
public:
    // With a session: its workspace flag is asked, the line-up follows its camera frame and
    // the remembered camera is tried when its workspace becomes active.
    explicit StopMotionCaptureOptions(CaptureStore* store, StopMotionSession* session = nullptr);
    ~StopMotionCaptureOptions() override;

    // The device hub (null: the program's). Tests give their own.
    StopMotion* hub() const;
    void setHub(StopMotion* hub);
    // The scene's answers, from `owner`; a later owner replaces an earlier one, and clearing
    // only forgets the answers of the owner that gave them.
    void setSceneSource(StopMotionSceneSource source, const void* owner = nullptr)
    {
        m_scene = std::move(source);
        m_sceneOwner = owner;
    }
    void clearSceneSource(const void* owner)
    {
        if (owner == m_sceneOwner) {
            m_scene = StopMotionSceneSource();
            m_sceneOwner = nullptr;
        }
    }

    // ---- chroma key ----
    bool chromaKeyEnabled() const { return m_chromaKeyOn; }
    void setChromaKeyEnabled(bool on);
    // The colour is stored opaque.
    void setChromaKeyColor(const QColor& color);
    // Both clamp to 0..1; changes below 0.000001 are ignored.
    void setChromaKeyTolerance(double value);
    void setChromaKeySoftness(double value);
    const ChromaKeyPreview::Params& chromaKeyParams() const { return m_params; }
    void invalidateChromaKeyCaches();
    void invalidateLiveViewChromaCache() { m_liveViewCacheValid = false; }
    void invalidateLineUpChromaCache() { m_lineUpCacheValid = false; }
    // The hub's pictures, keyed while the key is on. Each keyed copy is made once after it went
    // stale and reused by every paint until then.
    const QImage& liveViewDisplayImage();
    const QImage& lineUpDisplayImage();
    // How often a picture was keyed.
    int keyingRuns() const { return m_keyingRuns; }

    // ---- line-up picture ----
    // The capture shown on the frame before the camera becomes the hub's line-up picture, read
    // from its LiveView copy, else from its Images photo; none at frame 0 or without a capture.
    void updateLineUpImage(int cameraFrame);
    double lineUpOpacity() const { return m_lineUpOpacity; }
    // Clamps to 0..1; changes below 0.0005 are ignored.
    void setLineUpOpacity(double value);
    void nudgeLineUpOpacity(double step) { setLineUpOpacity(m_lineUpOpacity + step); }

    // ---- remembered camera and option blocks ----
    CameraInfo cameraInfo;
    bool sceneNeedsStopMotionCamera() const;
    void captureCameraInfoFromDevice();
    void writeCameraInfoXml(QXmlStreamWriter& writer);
    void readCameraInfoXml(QXmlStreamReader& reader);
    void applyCameraInfoSettings(StopMotion* hub) const;
    // Selects the remembered camera again when it is present and the workspace is active. It
    // does so once per opened project: after it succeeded, or once the user chose a camera
    // himself, it does nothing until the next project is read.
    void tryApplyCameraInfo();
    bool preferWebcamCaptureSources() const;
    void writeStopMotionOptionsXml(QXmlStreamWriter& writer) const;
    void readStopMotionOptionsXml(QXmlStreamReader& reader);
    void resetStopMotionOptions();
    // Before a project's blocks are read: the remembered camera is forgotten, the options go
    // back to their defaults and the camera may be restored once more.
    void beginProjectRead();
    // Whether the remembered camera may still be selected for the open project.
    bool cameraRestorePending() const { return m_restorePending; }
    // The workspace-active flag `tryApplyCameraInfo` asks; the session keeps it.
    std::function<bool()> workspaceActive;

    // Back to the state of a fresh start (between tests); emits nothing.
    void reset();

signals:
    void chromaKeySettingsChanged();
    void lineUpOpacityChanged(double opacity);

private:
    void keySettingChanged();
    void clearLineUp();
    void onNewCameraSelected(int index, bool isWebcam);

    CaptureStore* m_store = nullptr;
    mutable StopMotion* m_hub = nullptr;
    StopMotionSceneSource m_scene;
    const void* m_sceneOwner = nullptr;
    bool m_chromaKeyOn = false;
    ChromaKeyPreview::Params m_params;
    QImage m_liveViewCache;
    QImage m_lineUpCache;
    bool m_liveViewCacheValid = false;
    bool m_lineUpCacheValid = false;
    int m_keyingRuns = 0;
    double m_lineUpOpacity = 0.3;
    bool m_applyingCameraInfo = false;
    bool m_restorePending = false;
};
