#ifndef VK_DIRECTOR_EDIT_PRESS_STATE_H
#define VK_DIRECTOR_EDIT_PRESS_STATE_H

// What the left gesture on the canvas keeps from its press to its release: the press and drag
// points, what the press grabbed, the temporary roots it applied and the rubber drag snapshots
// it took. The Director carries it as a base, so its members keep their names as Director
// members.

#include "director/edit/gesture_state.h"
#include "director/options/tool_settings_profile.h"
#include "director/undo/layer_map_snapshot.h"
#include "model/drawing_stroke.h"

#include <QPointF>
#include <QtGlobal>

#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

struct CanvasPressState
{
    // Ends the press: every point unset and every flag of the gesture back to rest. What the
    // gesture left open elsewhere (its undo record, temporary roots, snapshots) its end closes.
    void endPress();

    // Press state of the left gesture on the canvas. A point that is not set is (-1, -1).
    bool mousePressed = false;
    // Raised while the press itself makes an edit (Alt+Control on a middle dot toggles the curve
    // type): the edits that wait for a held press are not waiting for their own.
    bool editOfThePressItself = false;
    bool pressOnSelection = false;
    bool pressStarted = false;
    bool pressDragged = false;
    bool middlePointDrag = false;
    bool slidePointDrag = false;
    int ellipseHandle = 0;
    bool pressConsumed = false;
    // The gesture changed the frame where the release does not commit: a press action (rip off,
    // re-root, detach), a merge at the release, or a drag of a selection the press did not land
    // on. Its end closes the open undo record as the gesture's one step instead of dropping it.
    bool gestureEditedFrame = false;
    bool dragEnabled = true;
    QPointF pressPoint{-1.0, -1.0};
    // Where the pointer went down. The press actions move pressPoint onto the grabbed tip or
    // location; the release compares against this one to tell a real move from a click.
    QPointF pressPointerPoint{-1.0, -1.0};
    QPointF lastDragPoint{-1.0, -1.0};
    QPointF grabOffset{-1.0, -1.0};
    bool grabAngleValid = false;
    double grabAngleOffset = 0.0;
    qint64 lastMoveTimeMs = 0;
    QPointF lastMovePoint{-1.0, -1.0};
    bool ikDragActive = false;
    // Solo rotate as the running drag step decided it (Shift+Alt or the tool option).
    bool dragSoloRotate = false;
    // Whether the scene had changes before the tween tool's press: a drag brought back to its
    // start leaves the scene as it found it.
    bool tweenDragSceneWasModified = false;
    int activeFigureId = -1;
    int activeDrawingStrokeIndex = -1;
    int activeInkSegmentId = -1;
    int editSelectionMode = 0; // 0 All, 1 Segments, 2 Drawings
    int attachSourceFigureId = -1;
    int joinSourceFigureId = -1;
    // Tests stand in for the live keyboard here.
    std::optional<ToolModifiers> toolModifiersOverride;

    // Temporary roots applied for the running gesture.
    std::map<int, int> tempRootLinkSegments;
    std::map<int, std::map<int, SegmentRootFlags>> tempRootSavedFlags;

    // Rubber drag snapshots, taken once per drag.
    bool rubberDragSnapshotsTaken = false;
    double pressSegmentLength = -1.0;
    std::unordered_map<int, std::map<int, std::vector<DrawingStroke>>> rubberDragStrokeSnapshots;
    std::unordered_map<int, std::map<int, std::pair<QPointF, QPointF>>>
        rubberDragWarpAnchorSnapshots;
    std::unordered_map<int, std::map<int, QPointF>> rubberDragChainAttachPointSnapshots;
    std::unordered_map<int, std::map<int, double>> rubberDragChainAttachFractionSnapshots;

    // The active layer's keys before a drag of the tween step amount, from its first call to its
    // release, which records them as the step's "before".
    std::optional<LayerMapSnapshot> tweenStepDragBefore;
};

#endif // VK_DIRECTOR_EDIT_PRESS_STATE_H
