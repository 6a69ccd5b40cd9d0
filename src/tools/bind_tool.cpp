/*
 * Turns pointer input into edits of the bones bound to a skin host: a press picks a target, moves
 * feed the drag to the Director, and the release settles the outcome. Bone hit tests read the
 * Director's bind overlay afresh on each call, so no bone geometry is cached here. The drag fields
 * carry a drag from press to release, while a guide drag lives in the Director's skinGuideDrag and
 * is checked before dragKind. A gesture opened at the press has to be ended or abandoned at the
 * release, and abandonDrag takes that same path.
 */
#include "tools/bind_tool.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/skin/skin_bone_edit.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "tools/tool_hit_radius.h"

#include <QCursor>

#include <algorithm>
#include <cmath>

namespace {

double bindGap(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The nearest point of the span from `a` to `b`; `b` itself for a span of (almost) no length.
QPointF bindSpanPoint(const QPointF& p, const QPointF& a, const QPointF& b, double* parameter)
{
    const QPointF d = b - a;
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    // The limit is on the squared length, so spans up to 0.001 long count as a point; it also
    // keeps the division below away from zero.
    if (lengthSquared <= 1e-6) {
        if (parameter)
            *parameter = 1.0;
        return b;
    }
    const QPointF v = p - a;
    // Projects p onto the span and clamps to its ends. With a = (0, 0), b = (10, 0) and p = (4,
    // 3), t is 40 / 100 = 0.4 and the result (4, 0); p = (-5, 0) clamps to 0 and gives a.
    const double t = std::clamp((v.x() * d.x() + v.y() * d.y()) / lengthSquared, 0.0, 1.0);
    if (parameter)
        *parameter = t;
    return a + d * t;
}

} // namespace

BindTool::BindTool(Director* director) : Tool(director)
{}

double BindTool::hitRadius() const
{
    return toolHitRadius(director, 14.0);
}

BindJointHit BindTool::jointAt(const QPointF& point, bool endsOnly) const
{
    BindJointHit hit;
    if (!director)
        return hit;
    double best = hitRadius();
    for (const SkinOverlayBone& bone : director->skinBindOverlay()) {
        // Updates the hit and the limit together, so a later candidate has to beat the one already
        // held.
        const auto take = [&](double gap, bool atStart, const QPointF& at) {
            hit.boneId = bone.segmentId;
            hit.atStart = atStart;
            hit.rootBone = bone.isRoot;
            hit.point = at;
            hit.gap = gap;
            best = gap;
        };
        const double endGap = bindGap(point, bone.end);
        // An end joint wins ties and a start joint does not. Where a child bone starts on its
        // parent's end, both gaps are equal and the parent's end is reported whichever bone comes
        // first in the overlay.
        if (endGap <= best)
            take(endGap, false, bone.end);
        const double startGap = bindGap(point, bone.start);
        if (startGap < best)
            take(startGap, true, bone.start);
        if (endsOnly)
            continue;
        const QPointF d = bone.end - bone.start;
        // A bone this short has no body to hit; its two joints have been tested already.
        if (d.x() * d.x() + d.y() * d.y() <= 1e-6)
            continue;
        double t = 0.0;
        // On a bone 100 long, a point beside 85 gets no body hit and counts only if the end joint,
        // 15 away, is within the radius. A body hit carries atStart false just like an end joint,
        // so callers that need a real joint must pass endsOnly.
        const QPointF onBody = bindSpanPoint(point, bone.start, bone.end, &t);
        // The last stretch toward the end joint belongs to the joint, not the body.
        if (t < 0.82) {
            const double bodyGap = bindGap(point, onBody);
            if (bodyGap < best)
                take(bodyGap, false, onBody);
        }
    }
    return hit;
}

BindJointHit BindTool::anchorForNewBone(const QPointF& point) const
{
    BindJointHit hit;
    if (!director)
        return hit;
    double best = 1e9;
    for (const SkinOverlayBone& bone : director->skinBindOverlay()) {
        double startGap = bindGap(point, bone.start);
        // A root start 10 away counts as 7.2 and so beats an end joint 8 away. The reduced value
        // is also what the hit's gap holds, so for a root start it is not the true distance.
        if (bone.isRoot)
            startGap *= 0.72;
        if (startGap < best) {
            best = startGap;
            hit = BindJointHit{bone.segmentId, true, bone.isRoot, bone.start, startGap};
        }
        const double endGap = bindGap(point, bone.end);
        if (endGap < best) {
            best = endGap;
            hit = BindJointHit{bone.segmentId, false, bone.isRoot, bone.end, endGap};
        }
    }
    return hit;
}

int BindTool::influenceHandleAt(const QPointF& point) const
{
    if (!director)
        return -1;
    double best = hitRadius();
    int found = -1;
    for (const SkinOverlayBone& bone : director->skinBindOverlay()) {
        // Only a handle that is shown on an included bone can be grabbed.
        if (!bone.included || !bone.influenceShown)
            continue;
        const double gap = bindGap(point, bone.influenceCentre);
        if (gap < best) {
            best = gap;
            found = bone.segmentId;
        }
    }
    return found;
}

int BindTool::segmentAt(const QPointF& point) const
{
    if (!director || director->selectedFigures.empty())
        return -1;
    // Without a host the first selected figure is searched, the same one onMousePress then arms.
    const int figureId = director->skinHostFigureId >= 0 ? director->skinHostFigureId
                                                         : director->selectedFigures.front();
    const Frame* frame = director->currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
    if (!figure)
        return -1;
    Utilities& utilities = Utilities::instance();
    double best = hitRadius();
    int found = -1;
    for (const Segment& segment : std::as_const(figure->segments)) {
        if (segment.polyfillMarker)
            continue;
        const QPointF tip = utilities.getOffset(*figure, segment, false);
        // A segment is measured from its parent's offset to its own. A segment without a parent,
        // or whose parent id is not found in the figure, starts at the figure's location.
        QPointF base = figure->location;
        if (segment.parent >= 0) {
            const int at = figure->getSegmentPosition(segment.parent);
            if (at >= 0)
                base = utilities.getOffset(
                    *figure, std::as_const(figure->segments)[static_cast<std::size_t>(at)], false);
        }
        const double gap = bindGap(point, bindSpanPoint(point, base, tip, nullptr));
        if (gap < best) {
            best = gap;
            found = segment.id;
        }
    }
    return found;
}

// The gesture is opened here, at the press, so it is already running when the first move changes
// the joint. rootJointDrag is left to the caller.
void BindTool::startJointDrag(const BindJointHit& hit)
{
    dragKind = BindDragKind::Joint;
    dragBoneId = hit.boneId;
    dragMoved = false;
    // Bone ids are segment ids, so the same value selects both the bone and the segment.
    director->skinSelectedBoneId = hit.boneId;
    director->selectedSegment = hit.boneId;
    director->skinBeginGesture();
    director->pressOnSelection = true;
}

// Nothing is added yet: the drag only stretches a preview from the joint, and onMouseRelease
// commits the bone. The caller sets addFromStart, which that commit needs.
void BindTool::startAddBoneDrag(const BindJointHit& hit, const QPointF& pointer)
{
    dragKind = BindDragKind::AddBone;
    dragBoneId = hit.boneId;
    addBoneStart = hit.point;
    dragMoved = false;
    director->skinBeginGesture();
    director->pressOnSelection = true;
    director->skinSetPreview(true, addBoneStart, pointer);
}

// Targets are tried in a fixed order: guide reset by double click, joints, guide handles, rigidity
// brush, influence handles, new bone, plain picking. Where targets overlap the earlier one wins,
// so moving a step changes what a press grabs.
bool BindTool::onMousePress(const ToolInputEvent& event)
{
    if (!director || event.contextRequest)
        return false;
    Director& d = *director;
    const QPointF p = event.scenePos;

    if (d.skinHostFigureId < 0) {
        if (d.selectedFigures.empty())
            return true;
        // With no host armed, the selected segment is preferred to the one under the pointer. If
        // arming succeeds the same press goes on below and can already start a drag; otherwise it
        // is used up here.
        const int segment = d.selectedSegment >= 0 ? d.selectedSegment : segmentAt(p);
        if (segment < 0 || !d.skinArmHost(d.selectedFigures.front(), segment))
            return true;
    }
    // Cleared on each press that gets this far, so an earlier root drag cannot affect a later
    // joint drag.
    rootJointDrag = false;

    int guideFigure = -1;
    int guideBone = -1;
    bool guideEnd = false;
    // Has to precede the joint and guide tests, or the second press of the double click would
    // begin a drag instead of the reset.
    if (event.doubleClick && d.skinGuideHandleAt(p, guideFigure, guideBone, guideEnd)) {
        d.skinResetGuideCurve(guideFigure, guideBone);
        return true;
    }

    const BindJointHit joint = jointAt(p, true);
    if (joint.boneId >= 0) {
        // A root's start joint is moved, and so is any end joint. Another bone's start joint,
        // reached only when it is strictly nearer than every end joint, grows a new bone even if
        // skinAddBoneArmed is off.
        if (joint.atStart && joint.rootBone) {
            startJointDrag(joint);
            rootJointDrag = true;
        } else if (!joint.atStart) {
            startJointDrag(joint);
        } else {
            addFromStart = true;
            startAddBoneDrag(joint, p);
        }
        return true;
    }

    if (d.skinGuideHandleAt(p, guideFigure, guideBone, guideEnd)) {
        // The gesture is opened before the drag is tried; if the drag is refused the gesture is
        // dropped again and the press falls through to the later targets.
        d.skinBeginGesture();
        if (d.skinBeginGuideDrag(guideFigure, guideBone, guideEnd)) {
            dragKind = BindDragKind::None;
            dragBoneId = guideBone;
            dragMoved = false;
            d.pressOnSelection = true;
            return true;
        }
        d.skinAbandonGesture();
    }

    if (d.skinPaintRigidArmed) {
        const bool stamped = d.skinPaintRigidityBegin(p);
        // A drag starts only if the Director has a gesture open after the first dab. dragMoved
        // takes the result of that dab, so a click that painted is kept on release without any
        // movement.
        if (d.skinGestureOpen) {
            dragKind = BindDragKind::PaintRigidity;
            rigidityStamped = dragMoved = stamped;
            d.pressOnSelection = true;
        }
        return true;
    }

    // The influence handle a bone draws off its middle: dragging it sets how far the bone
    // reaches, and never starts a bone (the rigidity brush, armed, paints over it all the same).
    if (const int influenced = influenceHandleAt(p); influenced >= 0) {
        dragKind = BindDragKind::Influence;
        dragBoneId = influenced;
        dragMoved = false;
        d.skinBeginGesture();
        d.pressOnSelection = true;
        return true;
    }

    if (d.skinAddBoneArmed) {
        // The anchor has no distance limit, so while adding is armed and the overlay has bones, a
        // press that reaches this point starts a bone and the picking below is not reached.
        const BindJointHit anchor = anchorForNewBone(p);
        if (anchor.boneId >= 0) {
            addFromStart = anchor.atStart;
            startAddBoneDrag(anchor, p);
            return true;
        }
    }

    // Bone bodies count now, but this only selects. A press off the bones falls back to the
    // figure's segments.
    const BindJointHit picked = jointAt(p, false);
    if (picked.boneId >= 0) {
        d.skinSelectedBoneId = picked.boneId;
        d.selectedSegment = picked.boneId;
        d.updateViews(false);
    } else if (const int segment = segmentAt(p); segment >= 0) {
        d.skinSelectOrInclude(segment);
    }
    return true;
}

bool BindTool::onMouseMove(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    const QPointF p = event.scenePos;
    // Tested first because dragKind is None during a guide drag, and the switch would treat it as
    // a hover.
    if (d.skinGuideDrag.active) {
        dragMoved = true;
        d.skinDragGuideHandle(p);
        return true;
    }
    switch (dragKind) {
    case BindDragKind::None:
        if (d.skinPaintRigidArmed) {
            d.skinBindPaintHover(p);
            return true;
        }
        return false;
    case BindDragKind::Joint:
        dragMoved = true;
        d.skinDragJoint(dragBoneId, p, rootJointDrag);
        break;
    case BindDragKind::AddBone:
        dragMoved = true;
        d.skinSetPreview(true, addBoneStart, p);
        d.updateViews(true);
        break;
    case BindDragKind::PaintRigidity:
        // Movement and painting are tracked apart: a stroke that moved but never stamped is
        // abandoned on release.
        dragMoved = true;
        if (d.skinPaintRigidityStamp(p))
            rigidityStamped = true;
        break;
    case BindDragKind::Influence:
        dragMoved = true;
        skinDragInfluence(d, dragBoneId, p);
        break;
    }
    return true;
}

bool BindTool::onMouseRelease(const ToolInputEvent&)
{
    if (!director)
        return false;
    Director& d = *director;
    if (d.skinGuideDrag.active) {
        // The drag's own record says whether it changed the guide, whichever tool pressed.
        dragKind = BindDragKind::None;
        rootJointDrag = false;
        d.pressOnSelection = false;
        d.skinSetPreview(false, QPointF(), QPointF());
        skinCloseBindEdit(d);
        d.updateViews(false);
        return true;
    }
    if (dragKind == BindDragKind::None)
        return false;
    // Has to be read before skinSetPreview below resets the preview.
    const QPointF previewEnd = d.skinPreviewEnd;
    const BindDragKind ran = dragKind;
    dragKind = BindDragKind::None;
    rootJointDrag = false;
    d.pressOnSelection = false;
    d.skinSetPreview(false, QPointF(), QPointF());

    if (!dragMoved) {
        d.skinAbandonGesture();
    } else {
        switch (ran) {
        case BindDragKind::AddBone:
            // A bone drawn no longer than a short flick is a slip, not a bone.
            if (std::hypot(previewEnd.x() - addBoneStart.x(), previewEnd.y() - addBoneStart.y()) >
                0.35 * hitRadius()) {
                // A refused bone abandons the gesture, so no undo step is left for it.
                if (d.skinCommitAddBone(dragBoneId, previewEnd, addFromStart))
                    d.skinEndGesture();
                else
                    d.skinAbandonGesture();
            } else {
                d.skinAbandonGesture();
            }
            break;
        case BindDragKind::Joint:
        case BindDragKind::Influence:
            d.skinEndGesture();
            break;
        case BindDragKind::PaintRigidity:
            if (rigidityStamped)
                d.skinEndGesture();
            else
                d.skinAbandonGesture();
            break;
        case BindDragKind::None:
            break;
        }
    }
    d.updateViews(false);
    return true;
}

// onMouseRelease ignores its event, so an empty one will do.
void BindTool::abandonDrag()
{
    if (dragKind != BindDragKind::None || (director && director->skinGuideDrag.active))
        onMouseRelease(ToolInputEvent{});
}

// In the middle of a drag the request is swallowed without a menu, leaving the drag as it is.
bool BindTool::onContextMenu(const ToolInputEvent&)
{
    // Always used, so that the canvas never shows its own menu under this tool.
    if (!director || dragKind != BindDragKind::None || director->skinGuideDrag.active)
        return true;
    Director& d = *director;
    std::vector<CanvasMenuEntry> entries;
    for (const char* id : {"apply_rig_selection", "apply_rig_layer", "apply_rig_following"}) {
        const QString commandId = QString::fromLatin1(id);
        // Commands that are not registered are left out of the menu.
        if (Commands::instance().getActionById(commandId)) {
            CanvasMenuEntry entry;
            entry.commandId = commandId;
            entries.push_back(entry);
        }
    }
    // The menu runs its own event loop: the canvas must not hold a half gesture across it.
    if (d.viewer)
        d.viewer->resetPointerGestureState();
    if (d.showCanvasContextMenu)
        d.showCanvasContextMenu(entries, QCursor::pos());
    if (d.viewer)
        d.viewer->resetPointerGestureState();
    return true;
}

void BindTool::onActivate()
{
    dragKind = BindDragKind::None;
    if (!director)
        return;
    Director& d = *director;
    // New bones can be drawn straight after the tool is chosen. A host is armed here only if a
    // segment is already selected; otherwise the first press does it.
    d.setSkinBindAddBoneArmed(true);
    if (!d.selectedFigures.empty() && d.selectedSegment >= 0)
        d.skinArmHost(d.selectedFigures.front(), d.selectedSegment);
}

void BindTool::onDeactivate()
{
    if (!director) {
        dragKind = BindDragKind::None;
        return;
    }
    Director& d = *director;
    // An open edit is closed first, while the host and the pose held for it are still in place.
    skinCloseBindEdit(d);
    dragKind = BindDragKind::None;
    d.skinReleaseHeldPose();
    d.skinFinalizeBindHost();
    d.skinSetPreview(false, QPointF(), QPointF());
    d.setSkinBindAddBoneArmed(false);
    d.skinClearBindFreeze();
    d.skinArmedLayer = -1;
    d.skinArmedFrame = -1;
}
