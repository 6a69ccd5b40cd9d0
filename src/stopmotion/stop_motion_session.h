#pragma once

#include "capture/capture_frame.h"
#include "stopmotion/capture_migration.h"
#include "stopmotion/capture_record.h"
#include "stopmotion/stop_motion_capture_options.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class CaptureDocument;
class CaptureImageCache;
class CaptureStore;
class StopMotion;
class TemporaryCaptureRoot;

// The stop-motion session of the open project: where its captures live (the capture root), the
// move of an untitled project's captures beside the project once it is saved, the number of the
// next capture photo kept in step with the disk, the capture store and image cache it owns, the
// workspace flag, the capture camera, and the commit of every capture the device hub imports.
//
// The capture root is empty before the first project, a private folder of this run while the
// project is untitled (the temporary capture root), and beside a saved project file a folder
// named after it with "_StopMotion" appended.
class StopMotionSession : public QObject
{
    Q_OBJECT
public:
    static StopMotionSession& instance();

    // ---- what the session works with ----------------------------------------------------------
    // The capture device hub: the program's unless another was given (tests give their own).
    StopMotion& stopMotion() const;
    // Returns the hub given before (null: the program's).
    StopMotion* setHub(StopMotion* hub);
    CaptureDocument* document() const { return m_document; }
    void setDocument(CaptureDocument* document) { m_document = document; }

    bool isWorkspaceActive() const { return m_workspaceActive; }
    // On a change only.
    void setWorkspaceActive(bool active);

    bool preferLiveView() const { return m_preferLiveView; }
    // Live view sized copies (true) or the final captured images for the preview; the cache and
    // the document follow, on a change only.
    void setPreferLiveView(bool prefer);
    // The capture at the playhead, for a host that tracks it; the program's own captures find
    // their place from the camera frame, so nothing here calls these.
    void setPlayheadCaptureIndex(int index);
    int playheadCaptureIndex() const;

    // ---- the capture root ---------------------------------------------------------------------
    // This run's private folder for the captures of an untitled project; empty when no safe
    // folder could be made (the captures of an untitled project are then refused).
    QString temporaryCaptureRoot() const;
    // The form in which roots are compared: cleaned, without trailing separators.
    static QString normalizedCaptureRoot(const QString& path);
    bool isTemporaryCaptureRoot(const QString& path) const;
    // The temporary root for an empty or "Untitled" path; else the project file's folder, "/",
    // its name without the last suffix, "_StopMotion".
    QString captureRootForProject(const QString& projectPath) const;
    QString captureRootPath() const;
    // Makes the root of `projectPath` the store's, creates its folders, gives it to the hub and
    // brings the image number in step with it.
    void setProjectPath(const QString& projectPath);
    // The hub's next image number: one past the highest number of a capture photo in the root's
    // Images, LiveView, Thumbs and FullRes folders; 1 for an empty root.
    void syncImageNumberFromDisk();
    // Empties this run's temporary folder.
    void clearTemporaryCaptureRoot();
    // For a saved project: moves the root off the temporary one to the project's (captures
    // follow) or re-syncs the project root already in use. False for an unsaved project; the
    // question to save it is the main window's.
    bool ensureProjectReadyForStopMotion();
    // Before an untitled project is written under a name: captures taken while it was untitled
    // move beside it now, so that the file names the folder they are in. Without any, nothing
    // changes (no folder is made beside a project that has no captures). Like a carry, the move
    // stays pending until the save settles it (`settleCarriedCaptures`).
    void followSavedProject();
    // Whether the root is worth keeping in the project file: a project root, never the
    // temporary one (another run's folder means nothing to the file).
    bool savesCaptureRoot() const;
    // Moves every file of the temporary root into `newRoot`, for a project already written
    // there. The temporary folder is emptied only when every file arrived; otherwise the user is
    // told which did not, and they stay.
    void migrateTemporaryCapturesIfNeeded(const QString& newRoot);
    // Before the project is written as `projectPath`: a project root named otherwise (the
    // project's own before Save As, or the folder the layer was rebuilt from) is no folder the
    // file may name, so the captures of its capture folders are copied whole into the new name's
    // capture folder, which becomes the root; the old folder stays as it was for the file that
    // still names it. The old folder stays the root until the copy is whole: when a file could
    // not be copied the user is told which, the copies that arrived are removed again and the
    // answer is false (the project is not to be written under the new name). A carry stays
    // pending until the save that follows it ends (`settleCarriedCaptures`).
    bool carryCapturesToProject(const QString& projectPath);
    // After the save that followed a carry or a move: when it was written the new folder stays
    // the root; when it failed the root goes back to the old folder, the copies are removed (the
    // moved captures go back), and the files they replaced come back, so that the project and
    // the folder it was to be saved into are as they were before the save.
    void settleCarriedCaptures(bool saved);
    // Where the private folders of untitled projects go (empty: the default under the user's
    // cache location); a new temporary root is made there.
    void setTemporaryCaptureBase(const QString& base);
    // Once per run: captures that an earlier run of an untitled project left behind (it ended
    // without clearing them) are offered to the project now untitled, or to be deleted, or left
    // for later.
    void offerLeftoverCaptures();

    // Forgets the captures and options of the previous project; the root becomes the temporary
    // root, emptied.
    void resetForNewProject();
    // After the store read a project's captures block: the folders made, the hub pointed at the
    // root, the image number and the host's camera in step.
    void applyStoreAfterLoad();
    // The same without making the capture folders: for a root that is no capture tree, whose
    // files on disk still decide the next capture number so that no capture overwrites them.
    void applyStoreLeavingFolders();
    // The same for a project opened from `projectPath`, taking only a root the project may own:
    // its own "_StopMotion" folder or this run's temporary root. Any other root the file names
    // is replaced by the project's own.
    void applyLoadedStore(const QString& projectPath);

    // ---- the capture camera -------------------------------------------------------------------
    // Moves the capture camera to an absolute frame (negative values become 0) and keeps the
    // host's camera frame in step. The camera is the capture store's, saved with the project.
    void setCameraAtAbs(int frame);
    int cameraAtAbs() const;
    // Moves the camera on by a capture's hold, for a host that captures without the session's
    // own capture step (which places the camera itself); the program has no such caller.
    void advanceCameraAfterCapture(int frames);
    // One past the last key of the stop-motion layer when it has content, else 0.
    int captureCameraEndAbs() const;
    // Where the next capture goes so that the last one keeps its whole hold: the content end
    // plus the frames per capture, less 1; 0 without content.
    int captureCameraAfterLastContentAbs() const;
    // A camera on the last content frame moves to the content end (and, in the workspace, the
    // playhead with it); anywhere else it stays.
    void ensureCaptureCameraPastLastContent();
    // Selects the stop-motion layer, clears the frame selection, moves the camera (and the
    // playhead) to the frame and shows live view.
    void placeCaptureCameraAt(int frame);
    // Parks the capture camera after the last shot's whole hold.
    void moveCaptureCameraToEnd();
    // The stop-motion views show the live picture when the playhead is on the capture camera.
    bool isPlayheadAtCamera() const;

    // ---- live view ----------------------------------------------------------------------------
    // Whether the hub's live view runs.
    bool isLiveViewActive() const;
    // Nested pauses of the hub's live-view poll (playback, scrubbing); each true is paired with
    // a false, and the last false resumes it.
    void setLiveViewSuspended(bool suspended);
    bool isLiveViewSuspended() const;
    // Chroma keying of the live view over the layers below it.
    bool chromaKeyEnabled() const { return m_captureOptions->chromaKeyEnabled(); }
    void setChromaKeyEnabled(bool on) { m_captureOptions->setChromaKeyEnabled(on); }
    // The chroma key, the line-up picture, the remembered camera and the options block.
    StopMotionCaptureOptions& captureOptions() const { return *m_captureOptions; }

    // ---- captures -----------------------------------------------------------------------------
    // Where the project's captures live; the session owns it for the program's lifetime.
    CaptureStore* captureStore() const { return m_captureStore.get(); }
    // Which captures stay decoded and which of their files is shown; made over the store.
    CaptureImageCache* captureImageCache() const { return m_captureImageCache.get(); }
    // The picture the capture device holds under review (null: none): the hub's.
    QImage capturedImage() const;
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
    // Brings the capture root up to date with the project before a photo is written.
    void prepareForCapture();
    // A photo in Images of more than 0 bytes, the hub's picture under review, or the frame's.
    bool hasUsableCaptureImage(const CaptureFrame& frame) const;

    // Back to the state of a fresh start (between tests); emits nothing.
    void reset();

signals:
    void captureCommitted(const CaptureRecord& record);
    void preferLiveViewChanged(bool prefer);
    void playheadCaptureIndexChanged(int index);
    void workspaceActiveChanged(bool active);
    void cameraAtChanged(int frame);
    // Files of a migration moved so far, of the total.
    void migrationProgress(int done, int total);

private slots:
    // Commits a capture the hub imported at the capture camera and moves the camera past it.
    void onCaptureImported(const CaptureFrame& frame);

private:
    StopMotionSession();
    ~StopMotionSession() override;
    QString projectPath() const;
    void pointHubAtRoot();
    // Moves every file of the temporary root into `newRoot`, telling the user which did not
    // arrive; the files it replaced wait set aside (the result's `replaced`).
    CaptureMoveResult moveTemporaryCapturesTo(const QString& newRoot);
    std::unique_ptr<CaptureStore> m_captureStore;
    std::unique_ptr<CaptureImageCache> m_captureImageCache;
    std::unique_ptr<TemporaryCaptureRoot> m_temporaryRoot;
    std::unique_ptr<StopMotionCaptureOptions> m_captureOptions;
    StopMotion* m_hub = nullptr;
    CaptureDocument* m_document = nullptr;
    bool m_leftoversOffered = false;
    // The carry of the last `carryCapturesToProject`, or the move of `followSavedProject`, until
    // the save after it settles it.
    struct CarriedCaptures
    {
        QString oldRoot;
        QString newRoot;
        QStringList created;  // relative to newRoot
        QStringList replaced; // relative to newRoot, set aside until the save settles
        bool rootExisted = false;
        // The captures were moved out of oldRoot (the untitled project's), not copied.
        bool moved = false;
    };
    std::optional<CarriedCaptures> m_carried;
    bool m_workspaceActive = false;
    bool m_preferLiveView = true;
};
