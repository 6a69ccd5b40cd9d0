#pragma once

#include "face/mouth_pose.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

class Director;

// A generated mouth's key: the pose a cue asks for from its frame on.
struct GeneratedMouthKey
{
    int frame = 0;
    MouthPose pose;
};

// The pose shown on every frame from `first` to end - 1 (keys in frame order, the first at or
// before `first`). A hold of 1 shows each key from its frame, with a one-frame in-between on the
// frame of every key after the first; a hold of 2 or 3 keeps each shown pose that many frames at
// least and skips keys that would already be over by then.
std::vector<MouthPose> generatedMouthTrack(const std::vector<GeneratedMouthKey>& keys, int first,
                                           int end, int hold);

// What the stage shows: the document, and the clip or character part edited on it. Figure ids
// start again in each document and each clip, so ids taken on one stage may name other figures
// on the next.
struct FaceStage
{
    quint64 document = 0;
    bool editingClip = false;
    int clipId = -1;
    bool characterWorkspace = false;
    int characterId = -1;
    int characterPart = -1;
    bool operator==(const FaceStage&) const = default;
};
FaceStage currentFaceStage(const Director& d);

// What a Create Mouth or Create Eyes window works on: captured when it opens, used when it is
// accepted, whatever the selection is by then.
struct FaceDialogRequest
{
    int figureId = -1;
    int segmentId = -1;
    int layer = -1;
    int keyFrame = -1;
    FaceStage stage;
};

// The selected segment (or the segment of a clip picked whole) on the active layer's key at the
// playhead, when a mouth or eyes window may open for it; false otherwise. A segment showing an
// image group keeps its pictures.
bool faceDialogRequest(const Director& d, FaceDialogRequest* request);

// The interface installs these: they open the window for the request, or bring forward the one
// already open. Empty until then, so that the commands do nothing without a window.
using FaceDialogOpener = std::function<void(Director&, const FaceDialogRequest&)>;
FaceDialogOpener& createMouthDialogOpener();
FaceDialogOpener& createEyesDialogOpener();
// Runs the modal Mouth window for the selection (true) or for the motion-capture mouth (false)
// and returns when it is closed.
using MouthWindowOpener = std::function<void(Director&, bool forSelection)>;
MouthWindowOpener& mouthWindowOpener();
// File > New and every open call this before the next document comes in: the open Create Mouth
// and Create Eyes windows are closed (through the closer the interface installs).
void faceDialogsDocumentReplaced();
using FaceDialogsCloser = std::function<void()>;
FaceDialogsCloser& faceDialogsCloser();

// Runs `build` on the request's layer and key frame, then gives the user's own back and
// refreshes the views.
void runOnCapturedKey(Director& d, const FaceDialogRequest& request,
                      const std::function<void()>& build);
