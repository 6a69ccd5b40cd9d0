#pragma once

#include "model/frame.h"
#include "model/prop_keyframe_store.h"
#include "model/sound_clip_store.h"
#include "model/timeline_marker.h"
#include "stopmotion/capture_document.h"
#include "stopmotion/image_worker.h"
#include "stopmotion/stop_motion_host.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class Director;
class ExportProgressLink;
class Figure;
class Image;
struct CaptureRecord;

// The state of the slot opened at the capture camera for the next capture: what the stop-motion
// layer and the scene looked like before keys were moved to make room (so that the commit can
// record it for undo, and a rollback put it back), and the empty key the slot took over.
struct CaptureSlotSnapshot
{
    bool shifted = false;
    int holdFrames = 0;
    std::vector<int> keys;
    std::vector<Frame> frames;
    bool sceneValid = false;
    PropKeyframeStore props;
    SoundClipStore soundClips;
    std::map<int, TimelineMarker> markers;
    std::map<int, QPixmap> thumbnails;
    // The slot reused an empty key that existed before (the origin key, with its tween
    // settings); a rollback puts it back as it was.
    bool reused = false;
    Frame reusedFrame;
    // The slot had to add the stop-motion layer itself: undoing the capture takes the layer away.
    bool layerAdded = false;

    void clear() { *this = CaptureSlotSnapshot(); }
};

// The stop-motion captures of the document, owned by the Director: the stop-motion layer and its
// capture group, the slot a capture goes into, committing and deleting captures, rebuilding the
// layer from a folder of stills, and the window of captures kept decoded around the playhead with
// the decode threads that fill it.
//
// A capture is one key of the stop-motion layer holding one figure with one image segment that
// shows one picture of the capture group; its capture index is the position of its image id in
// that group.
//
// It is the document the stop-motion session commits captures into and moves the capture camera
// over, and the canvas the stop-motion host repaints; it installs itself on both for its life.
class StopMotionDocument : public QObject, public CaptureDocument, public StopMotionHost::Canvas
{
    Q_OBJECT
public:
    explicit StopMotionDocument(Director& director);
    ~StopMotionDocument() override;

    // ---- what the session and the host ask of the document ------------------------------------
    QString projectPath() const override;
    int stopMotionContentEnd() const override;
    int playheadFrame() const override;
    void movePlayheadTo(int frame) override;
    void clearFrameSelection() override;
    void selectStopMotionLayer() override;
    int openCaptureSlot(int holdFrames) override;
    bool commitCapture(const CaptureRecord& record) override { return commit(record); }
    int captureCount() override;
    void refreshTimeline() override { refreshTimelines(); }
    bool refuseCapture() override;
    void forgetCaptures() override;
    void repaintCanvas() override;
    void setSceneDirty() override;

    // ---- layer, group and slot ----------------------------------------------------------------
    // The first layer with the stop-motion role; -1 for none.
    int stopMotionLayer() const;
    // The layer a capture goes into: the stop-motion layer, the scene's only layer that
    // `ensureLayer` would take over, or -1 when a capture would add a layer of its own.
    int captureTargetLayer() const;
    int ensureLayer();
    int ensureCaptureGroup();
    int captureGroupPosition();
    int captureImagePosition(int captureIndex);
    void collectCaptureIndicesAt(int frame, QSet<int>& out);
    int ensureCaptureSlot(int holdFrames);
    bool tryCameraNextFrame();
    bool tryCameraPreviousFrame();
    void syncCameraAfterKeyframeDelete(int cameraBefore, int lastContent, bool removedBeforeCamera,
                                       int removedCount, bool recordUndo);
    // Where the session parks the camera after the content (0 without content).
    int cameraAfterLastContent() const;
    // The session's placement: the stop-motion layer selected, the camera and the playhead on
    // the frame, live view shown.
    void placeCaptureCameraAt(int frame);

    // ---- commit and deletion ------------------------------------------------------------------
    bool commit(const CaptureRecord& record);
    void rollbackSlot(int absFrame);
    bool deleteLastCapture();

    // ---- rebuild ------------------------------------------------------------------------------
    void rebuildFromFolder();

    // ---- residency ----------------------------------------------------------------------------
    void manageImages();
    void invalidateWindow();
    void ensureResidentForFrame(int frame);
    bool requestCapture(int captureIndex, bool synchronous, bool* changed);
    bool loadCapture(int captureIndex, bool* changed);
    bool releaseCapture(int captureIndex);
    void startDecodeWorker(int captureIndex);
    void onCaptureReady(int captureIndex, quint64 ticket, const QImage& image, const QString& path);
    void cancelDecodeWorkers();
    void invalidateFrameCacheForCaptures(const QSet<int>& captureIndices);
    void applyPreferLiveView();
    // The files a capture's picture may come from, in order: the preferred file, the other one,
    // and last the file the image was made from when that is an absolute path elsewhere.
    QStringList captureSourcePaths(const Image& image) const;
    // Where the captures that have no file to show them from (and no copy in the project) were
    // looked for: their "Images" file, or the still they were rebuilt from; in capture order.
    QStringList missingCaptureFiles();

    CaptureSlotSnapshot captureSlot;
    QSet<int> residentCaptures;
    // The ticket of the decode running for each capture index, at most one per index.
    QHash<int, quint64> captureDecodeWorkers;
    bool captureWindowStale = false;
    CaptureDecodePool decodePool;

    // Files of a move or copy of captures done so far, of the total: the progress shows while
    // it runs and goes when the last file is done.
    void showCaptureTransferProgress(int done, int total);

private:
    Director& d;
    std::unique_ptr<ExportProgressLink> m_transferProgress;
    // Capture index to position in the document's image list, checked on every use and built
    // again when the group or the list changed.
    std::vector<int> m_positions;
    void rebuildPositionIndex(int group);
    void refreshTimelines();
    // The capture figure of a picture of `size` at `captureIndex`, with the ids given.
    Figure captureFigure(const QSize& size, int captureIndex, int figureId, int segmentId) const;
};
