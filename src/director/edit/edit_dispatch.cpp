// The routing of Delete, ripple delete and new frame to the operation that the current context
// selects.
#include "director/edit/edit_dispatch.h"

#include "director/core/director.h"
#include "director/edit/layer_lock.h"
#include "stopmotion/stop_motion_host.h"

namespace {

EditDispatchCalls* g_installedEditDispatchCalls = nullptr;

bool isTimelineKeyKind(int kind)
{
    return kind >= 2 && kind <= 7;
}

// The timeline-key step; true when it ended the dispatch.
bool deleteTimelineSelection(EditDispatchCalls& calls, const EditDispatchCalls::State& s)
{
    auto keyFrameFirst = [&] {
        if (s.selectedKeyFrame >= 0)
            calls.setPropKeyframeFrame(s.selectedKeyFrame);
    };
    switch (s.selectionKind) {
    case 2:
        if (s.propRowType < 1 || s.propRowType > 4)
            return false;
        keyFrameFirst();
        switch (s.propRowType) {
        case 1:
            calls.clearCameraFrame(false);
            break;
        case 2:
            // An empty name deletes the sound clip of the selected key.
            calls.setSound(QString());
            break;
        case 3:
            calls.clearBackground();
            break;
        default:
            calls.clearFxRowSelection();
            break;
        }
        return true;
    case 3:
        keyFrameFirst();
        calls.clearLayerFxFrame();
        return true;
    case 4:
        calls.deleteClipOnlyDiamond(s.selectionLayer, s.selectedKeyFrame);
        return true;
    case 5:
        calls.deleteFxTimelineKeys();
        return true;
    case 6:
        calls.clearWindFrame();
        return true;
    case 7:
        calls.deleteSoundClip(s.selectedSoundClipId);
        return true;
    default:
        return false;
    }
}

// The tool steps and the selection itself, common to both deletes.
void deleteByToolThenSelection(EditDispatchCalls& calls, const EditDispatchCalls::State& s)
{
    switch (s.tool) {
    case 17:
        if (calls.removeLastPenAnchor())
            return;
        break;
    case 5:
        // The fill tool's Delete only takes back its last point.
        calls.deleteLastFillPoint(false);
        return;
    case 1: {
        const bool targetComplete = s.editSegment >= 0 && s.editStroke >= 0 && s.editAnchor >= 0;
        const bool anchorTarget = s.editAnchorKind == 0 || s.editAnchorKind == 3;
        const bool strokePartTarget =
            s.editAnchorKind == 1 || s.editAnchorKind == 2 || s.editAnchorKind == 4;
        if (targetComplete && anchorTarget && s.figureSelected) {
            if (calls.deleteDrawingStrokeEditAnchor())
                return;
        } else if (targetComplete && strokePartTarget && s.figureSelected) {
            // A handle or a curve piece belongs to one stroke: Delete takes that stroke, and at
            // most that, never the rest of the drawing.
            calls.deleteActiveDrawingStroke();
            return;
        } else if ((!targetComplete || s.editAnchorKind > 4) && s.activeDrawingStroke >= 0 &&
                   s.activeDrawingInkSegmentId >= 0 && s.figureSelected) {
            if (calls.deleteActiveDrawingStroke())
                return;
        }
        break;
    }
    default:
        break;
    }
    calls.deleteSomething(false);
}

} // namespace

EditDispatchCalls& installedEditDispatchCalls()
{
    static EditDispatchCalls directorCalls;
    return g_installedEditDispatchCalls ? *g_installedEditDispatchCalls : directorCalls;
}

EditDispatchCalls* installEditDispatchCalls(EditDispatchCalls* calls)
{
    EditDispatchCalls* before = g_installedEditDispatchCalls;
    g_installedEditDispatchCalls = calls;
    return before;
}

void runDeleteDispatch(EditDispatchCalls& calls)
{
    if (calls.tryDeleteMotionPath())
        return;
    if (calls.refuseLockedCharacterClipEdit())
        return;
    const EditDispatchCalls::State s = calls.state();
    if (deleteTimelineSelection(calls, s))
        return;
    if (s.advancedTimeline && s.frameSelectionHasKeyboard) {
        calls.deleteFrameInPlace(false);
        return;
    }
    deleteByToolThenSelection(calls, s);
}

void runRippleDeleteDispatch(EditDispatchCalls& calls)
{
    if (calls.refuseLockedCharacterClipEdit())
        return;
    const EditDispatchCalls::State s = calls.state();
    if (isTimelineKeyKind(s.selectionKind)) {
        runDeleteDispatch(calls);
        return;
    }
    // No timing path and no frame deleted in place: a frame selection with the keyboard reaches
    // the selection delete, which closes the gap.
    deleteByToolThenSelection(calls, s);
}

void runAddFrameDispatch(EditDispatchCalls& calls, bool advancedShown)
{
    if (!advancedShown) {
        calls.newFrame(false);
        return;
    }
    const int target = calls.selectedTotalFrame();
    const int playhead = calls.playhead();
    const int count = calls.totalLayerFrameCount();
    if (target >= count && playhead < target)
        calls.setPlayheadAt(target, true, false);
    calls.newFrameAtPlayhead(false, false);
}

// ---- the Director's calls ------------------------------------------------------------------
// Each call forwards to the Director operation of the timeline, effects, sound, stop-motion or
// stroke-editing feature that owns it; tests install their own calls to watch the routing.

EditDispatchCalls::State EditDispatchCalls::state() const
{
    const Director& d = Director::instance();
    State s;
    s.tool = d.currentTool;
    s.advancedTimeline = d.advancedTimeline != nullptr;
    // Timeline frames were the last thing clicked: Delete then removes keys in place.
    s.frameSelectionHasKeyboard = d.advancedTimeline && d.lastClicked == 1;
    s.selectionKind = d.propSelectionKind;
    s.selectedKeyFrame = d.propSelection[Director::SelFrame];
    // The row field holds the scene-property row of a scene-property key, and the layer of a
    // layer-effect key or a clip-only diamond.
    if (s.selectionKind == 2)
        s.propRowType = d.propSelection[Director::SelRow];
    else if (s.selectionKind == 3 || s.selectionKind == 4)
        s.selectionLayer = d.propSelection[Director::SelRow];
    else if (s.selectionKind == 7)
        s.selectedSoundClipId = d.propSelection[Director::SelSoundClipId];
    s.figureSelected = !d.selectedFigures.empty();
    s.editSegment = d.drawingStrokeEditTarget.segmentId;
    s.editStroke = d.drawingStrokeEditTarget.strokeIndex;
    s.editAnchor = d.drawingStrokeEditTarget.cubicIndex;
    s.editAnchorKind = d.drawingStrokeEditTarget.kind;
    s.activeDrawingStroke = d.activeDrawingStrokeIndex;
    s.activeDrawingInkSegmentId = d.activeDrawingInkSegmentId();
    return s;
}

bool EditDispatchCalls::tryDeleteMotionPath()
{
    // Only while the timing paths are shown, and by what was picked last: a path deletes the
    // selected path, a graph point that point. Any other press since then (the canvas, a frame of
    // the timeline, clears the target) leaves Delete to the scene, whatever the path tool.
    StopMotionHost& host = StopMotionHost::instance();
    if (!host.pathsOverlayVisible)
        return false;
    if (host.deleteTarget == StopMotionHost::DeleteMotionPath && host.selectedMotionPathIndex >= 0)
        return host.removeSelectedMotionPath();
    // Delete aimed at the graph stays there: with its chosen key already removed it removes
    // nothing else (not the scene's selection, which no press since has touched).
    if (host.deleteTarget == StopMotionHost::DeleteGraphPoint && host.graphEditor &&
        host.removeGraphPoint) {
        host.removeGraphPoint(host.graphEditor);
        return true;
    }
    return false;
}

bool EditDispatchCalls::refuseLockedCharacterClipEdit()
{
    Director& d = Director::instance();
    const State s = state();
    // Camera, sound, background and scene-effect keys, the keys of a scene effect clip, wind keys
    // and sound clips belong to the scene, not to the layer one is on: that layer's lock does not
    // hold them. A locked clip of the character workspace still does.
    const bool sceneEffectClipKey = s.selectionKind == 5 && d.propSelection[Director::SelRow] < 0;
    const bool sceneItem = (s.selectionKind == 2 && s.propRowType >= 1 && s.propRowType <= 4) ||
                           sceneEffectClipKey || s.selectionKind == 6 || s.selectionKind == 7;
    return sceneItem ? refuseLockedCharacterPartEdit(d) : d.refuseLockedCharacterClipEdit();
}

void EditDispatchCalls::setPropKeyframeFrame(int frame)
{
    Director::instance().setPropKeyframeFrame(frame);
}

void EditDispatchCalls::clearCameraFrame(bool checked)
{
    Director::instance().clearCameraFrame(checked);
}

void EditDispatchCalls::setSound(const QString& name)
{
    Director::instance().setSound(name);
}

void EditDispatchCalls::clearBackground()
{
    Director::instance().clearBackground();
}

void EditDispatchCalls::clearFxRowSelection()
{
    Director::instance().clearFxRowSelection();
}

void EditDispatchCalls::clearLayerFxFrame()
{
    Director::instance().clearLayerFxFrame();
}

void EditDispatchCalls::deleteClipOnlyDiamond(int layer, int frame)
{
    Director::instance().deleteClipOnlyDiamond(layer, frame);
}

void EditDispatchCalls::deleteFxTimelineKeys()
{
    Director::instance().deleteFxTimelineKeys();
}

void EditDispatchCalls::clearWindFrame()
{
    Director::instance().clearWindFrame();
}

void EditDispatchCalls::deleteSoundClip(int clipId)
{
    Director::instance().deleteSoundClip(clipId);
}

void EditDispatchCalls::deleteFrameInPlace(bool checked)
{
    Director::instance().deleteFrameInPlace(checked);
}

bool EditDispatchCalls::removeLastPenAnchor()
{
    return Director::instance().removeLastPenAnchor();
}

void EditDispatchCalls::deleteLastFillPoint(bool fromHistory)
{
    Director::instance().deleteLastFillPoint(fromHistory);
}

bool EditDispatchCalls::deleteDrawingStrokeEditAnchor()
{
    return Director::instance().deleteDrawingStrokeEditAnchor();
}

bool EditDispatchCalls::deleteActiveDrawingStroke()
{
    return Director::instance().deleteActiveDrawingStroke();
}

void EditDispatchCalls::deleteSomething(bool fromHistory)
{
    Director::instance().deleteSomething(fromHistory);
}

int EditDispatchCalls::playhead() const
{
    return Director::instance().playhead;
}

int EditDispatchCalls::totalLayerFrameCount() const
{
    return Director::instance().getTotalLayerFrameCount();
}

int EditDispatchCalls::selectedTotalFrame() const
{
    const Director& d = Director::instance();
    return d.advancedTimeline ? d.advancedTimeline->getSelectedTotalFrame() : -1;
}

void EditDispatchCalls::setPlayheadAt(int frame, bool fromHistory, bool fromPlayback)
{
    Director::instance().setPlayheadAt(frame, fromHistory, fromPlayback);
}

void EditDispatchCalls::newFrameAtPlayhead(bool fromHistory, bool keepSelection)
{
    Director::instance().newFrameAtPlayhead(fromHistory, keepSelection);
}

void EditDispatchCalls::newFrame(bool fromHistory)
{
    Director::instance().newFrame(fromHistory);
}
