// The per-document state that File > New and every open end before the next scene comes in.
#include "director/project/document_reset.h"

#include "director/core/director.h"
#include "director/drawing/stroke_edit.h"
#include "director/faces/generated_faces.h"
#include "director/physics/live_physics.h"
#include "director/skin/skin_bone_edit.h"
#include "model/clipboard.h"
#include "tools/tool.h"

namespace {

// A figure copied from the old document names its image groups and clips by that document's
// ids, which the next one gives to other pictures and clips (or to none). The copy stays for
// the run, but a paste can no longer find what those ids meant.
void markClipboardFromEarlierDocument()
{
    Clipboard& clipboard = Clipboard::instance();
    if (!clipboard.figures.empty() || !clipboard.frames.empty())
        clipboard.fromEarlierDocument = true;
}

void endToolPaths(Director& d)
{
    if (d.ikToolObject)
        d.ikToolObject->cancelOpenPath();
    for (auto& [id, tool] : d.tools)
        if (tool)
            tool->cancelOpenPath();
}

} // namespace

void resetDocumentState(Director& d)
{
    d.invalidateFinalFrameCache();
    dropLivePhysicsPreview(d);
    // The runtime bodies are keyed by (layer, figure id), ids the next file gives out again.
    d.runtimePhysics.clear();
    // Clip ids start again too: a resolved frame of the old clip would stand for the new one.
    d.clearMorphCache();
    skinForgetBindSession(d);
    d.playhead = 0;
    d.holdDisplayFrame = false;
    // Key positions of the old file's layer; a range is set anew in each file.
    d.playRangeStart = -1;
    d.playRangeEnd = -1;

    // The stage shows the new project's scene: a character workspace starts again on it.
    if (d.characterWorkspaceActive)
        d.editedClipGroupId = -1;
    d.characterWorkspaceActive = false;
    d.stageLayersSetAside = false;
    // Where the old scene stood on entering the workspace names a layer and frame of that file:
    // nothing is remembered until the workspace is entered again.
    d.savedSceneLayer = -1;
    d.savedSceneFrame = -1;
    d.savedSceneFigureId = -1;
    d.stashedStageThumbnails.clear();
    d.stashedOwedThumbnailFrames.clear();
    d.stashedStageThumbnailsStale = false;

    // Selections and the targets of the drawing and edit tools name parts of the old file's
    // figures by ids that repeat between files.
    d.selectedFigures.clear();
    d.selectedSegments.clear();
    d.selectedSegment = -1;
    d.selectedPolyfill = -1;
    d.activeFigureId = -1;
    d.activeDrawingStrokeIndex = -1;
    d.activeInkSegmentId = -1;
    clearDrawingStrokeEditState(d);
    d.clearStrokeTransform();
    clearStrokeReplaceTarget(d);
    d.pendingFillActive = false;
    d.fillPoints.clear();
    // The first click of Attach or Join picked a figure of the old file; the mode itself stays.
    d.attachSourceFigureId = -1;
    d.joinSourceFigureId = -1;
    d.tweenStepDragBefore.reset();
    endToolPaths(d);
    // The status hint and the Draw Connected button follow the session: they hear it end.
    const bool strokeSessionEnded = d.multiStrokeSessionRunning();
    d.multiStrokeFigureId = -1;
    d.multiStrokeSegmentId = -1;
    d.drawTogether = false;
    if (strokeSessionEnded)
        emit d.multiStrokeBuildSessionChanged();

    if (d.selectedEmitterId != -1) {
        d.selectedEmitterId = -1;
        emit d.selectedEmitterChanged(-1);
    }
    if (d.selectedFigureFxIndex != -1 || d.selectedFigureFxFigureId != -1) {
        d.selectedFigureFxIndex = -1;
        d.selectedFigureFxFigureId = -1;
        emit d.selectedFigureFxChanged(-1);
    }
    // Keys picked in the property rows, and the effect colour a colour well was editing, are
    // positions in the old file's timeline and stacks.
    d.deselectPropKeyframe();
    d.clearActiveFxColorAddress();
    d.physicsEntireScene = true;
    // Gravity and the canvas walls are the project's, stored with it; a new one starts from the
    // defaults, as its wind does.
    d.physicsCanvasBounds = true;
    d.physicsGravityAngleDeg = 90.0;
    d.physicsGravityStrength = 1.0;

    // A file that stores no motion settings gets those of a fresh start, not the last file's.
    d.motionSettings = MotionCaptureSettings();
    if (d.motionPanel)
        d.motionPanel->refreshFromSelection();
    markClipboardFromEarlierDocument();
    // A Create Mouth or Create Eyes window names a figure of the old file by its ids.
    faceDialogsDocumentReplaced();
}
