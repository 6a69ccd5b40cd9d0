// Guide-curve handles of curved bone chains: hitting them on the canvas, dragging one (and the
// neighbour's handle that keeps the curve smooth through a shared joint), and making curves
// automatic again.
#include "director/core/director.h"
#include "director/skin/skin_bone_edit.h"
#include "director/skin/skin_settings.h"

#include "director/skin/skin_guide_edit.h"
#include "director/skin/skin_rest.h"

#include "director/core/links.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBindToolId = 20;

double guideLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

const Segment* guideSegment(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[static_cast<std::size_t>(at)];
}

// Fetches for writing; callers that only read use `guideSegment`, so a figure shared with a copy
// is not written to needlessly.
Segment* guideSegmentMutable(Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(at)];
}

// Whether some host of the figure includes the segment as a bone.
bool guideIncludedBone(const Figure& figure, int id)
{
    for (const Segment& segment : figure.segments)
        for (const SkinBone& bone : segment.skinBones)
            if (bone.id == id && bone.included)
                return true;
    return false;
}

} // namespace

// Needs a valid frame: otherwise `localLength` may be zero and the axes unset.
QPointF SkinBoneFrame::toLocal(const QPointF& canvas) const
{
    const QPointF d = canvas - origin;
    // Canvas units per stored unit. A bone stored 50 long and drawn 100 long has factor 2, so a
    // point 40 along it and 10 to its normal side becomes (20, 5).
    const double factor = worldLength / localLength;
    return QPointF(QPointF::dotProduct(d, axis), QPointF::dotProduct(d, normal)) / factor;
}

SkinBoneFrame skinBoneFrame(const Figure& figure, const Segment& bone, const Utilities* utilities)
{
    SkinBoneFrame frame;
    if (!utilities)
        return frame;
    frame.origin = skinAnchorOf(figure, bone, utilities);
    frame.tip = utilities->getOffset(figure, bone, false);
    frame.worldLength = guideLength(frame.tip - frame.origin);
    frame.localLength = guideLength(bone.location);
    // Leaves `valid` false while origin, tip and lengths are already filled in, so callers must
    // test the flag. The limits also guard the divisions here and in `toLocal`.
    if (frame.worldLength <= 1e-4 || frame.localLength <= 1e-4)
        return frame;
    frame.axis = (frame.tip - frame.origin) / frame.worldLength;
    // The axis turned by a quarter, (x, y) to (-y, x): a bone pointing along (1, 0) has the normal
    // (0, 1).
    frame.normal = QPointF(-frame.axis.y(), frame.axis.x());
    frame.valid = true;
    return frame;
}

// Children that no host includes are not counted, so one included child among three is still the
// only one. Two included children make a fork, which has no single neighbour to keep smooth.
int skinOnlyIncludedChild(const Figure& figure, int segmentId)
{
    int found = -1;
    int count = 0;
    for (const Segment& segment : figure.segments) {
        if (segment.parent != segmentId || !guideIncludedBone(figure, segment.id))
            continue;
        found = segment.id;
        ++count;
    }
    return count == 1 ? found : -1;
}

void skinSetBoneHandles(Segment& segment, const QPointF& cp1, const QPointF& cp2)
{
    segment.bezierCp1 = cp1;
    segment.bezierCp2 = cp2;
    // The value 2 is what the rest of this code tests to tell an authored curve from an automatic
    // one; the reset methods set it back to 0.
    segment.setCurveGeometry(2);
    segment.setBezierHandleMode(2);
}

// The output arguments are written only on a hit, so they mean nothing when the result is false.
bool Director::skinGuideHandleAt(const QPointF& point, int& figureId, int& boneId,
                                 bool& endHandle) const
{
    if (!showDots)
        return false;
    double zoom = 1.0;
    if (viewer) {
        const double perPixel = viewer->sceneLengthFromScreenPixels(1.0);
        // Screen pixels per scene unit. A length that is zero, negative or not finite gives 0,
        // which the floor below raises so that the divisions stay finite.
        zoom = perPixel > 0.0 && std::isfinite(perPixel) ? 1.0 / perPixel : 0.0;
    }
    zoom = std::max(0.001, zoom);
    // The reach is 9 screen pixels but never under 6 scene units: 18 units at zoom 0.5, 9 at zoom
    // 1, and 6 at zoom 3, where 9 pixels would be only 3 units. The clearance around the joints
    // works the same way with 14 and 8.
    const double handleRadius = std::max(9.0 / zoom, 6.0);
    const double clearance = std::max(14.0 / zoom, 8.0);

    struct Candidate
    {
        int figure;
        int bone;
        QPointF start, end, h1, h2;
    };
    std::vector<Candidate> candidates;
    // The bind tool offers only the host's curved bones, and only while the host figure is
    // selected. Any other tool takes the curved pose guide lines, which need two points because
    // both ends are read from them.
    if (currentTool == kBindToolId) {
        if (std::find(selectedFigures.begin(), selectedFigures.end(), skinHostFigureId) ==
            selectedFigures.end())
            return false;
        for (const SkinOverlayBone& bone : skinBindOverlay())
            if (bone.curvedChain)
                candidates.push_back({skinHostFigureId, bone.segmentId, bone.start, bone.end,
                                      bone.guideHandle1, bone.guideHandle2});
    } else {
        for (const SkinGuideLine& line : skinPoseGuideLines())
            if (line.points.size() >= 2 && line.curvedChain)
                candidates.push_back({line.figureId, line.boneId, line.points.front(),
                                      line.points.back(), line.guideHandle1, line.guideHandle2});
    }

    double best = handleRadius;
    bool hit = false;
    for (const Candidate& c : candidates) {
        // A point close to either end of a bone never hits that bone's handles, even with a handle
        // right under it, so a handle near a joint does not take presses meant for the joint.
        if (guideLength(point - c.start) <= clearance || guideLength(point - c.end) <= clearance)
            continue;
        for (const bool second : {false, true}) {
            const double distance = guideLength(point - (second ? c.h2 : c.h1));
            // `best` shrinks with each hit, so the nearest handle wins over all candidates. On
            // equal distances the later one wins, which for one bone is the end handle.
            if (distance > best)
                continue;
            best = distance;
            figureId = c.figure;
            boneId = c.bone;
            endHandle = second;
            hit = true;
        }
    }
    return hit;
}

// Only records the drag; no keyframe changes until `skinDragGuideHandle` runs. Each refusal comes
// before the record is reset, so a failed call leaves the previous one as it was.
bool Director::skinBeginGuideDrag(int figureId, int boneId, bool endHandle)
{
    const Frame* frame = layers.empty() || !utilities ? nullptr : skinKeyframeAtPlayhead(*this);
    const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
    const Segment* bone = figure ? guideSegment(*figure, boneId) : nullptr;
    QPointF start, end, h1, h2;
    if (!bone || !skinGuideEnds(figureId, boneId, start, end, h1, h2))
        return false;
    const SkinBoneFrame own = skinBoneFrame(*figure, *bone, utilities);
    if (!own.valid)
        return false;

    skinGuideDrag = SkinGuideDrag{};
    skinGuideDrag.active = true;
    skinGuideDrag.secondHandle = endHandle;
    skinGuideDrag.figureId = figureId;
    skinGuideDrag.boneId = boneId;
    // Both handles are kept, because `skinSetBoneHandles` stores the pair: the one not dragged is
    // written back from here at each move. This also holds it in place when the first drag turns
    // an automatic curve into an authored one.
    skinGuideDrag.handle1 = own.toLocal(h1);
    skinGuideDrag.handle2 = own.toLocal(h2);

    // Finds the bone across the joint next to the dragged handle. In the chain 1-2-3, the end
    // handle of 2 links to 3 and its start handle to 1. If 1 has another included child, the start
    // handle of 2 links to nothing.
    int neighbour = -1;
    if (endHandle) {
        neighbour = skinOnlyIncludedChild(*figure, boneId);
    } else if (bone->parent >= 0 && guideIncludedBone(*figure, bone->parent) &&
               skinOnlyIncludedChild(*figure, bone->parent) == boneId) {
        neighbour = bone->parent;
    }
    const Segment* linked = neighbour >= 0 ? guideSegment(*figure, neighbour) : nullptr;
    QPointF ns, ne, nh1, nh2;
    if (linked && skinGuideEnds(figureId, neighbour, ns, ne, nh1, nh2)) {
        const SkinBoneFrame other = skinBoneFrame(*figure, *linked, utilities);
        if (other.valid) {
            skinGuideDrag.linkedBoneId = neighbour;
            // Only a neighbour whose curve is already authored at the press follows the drag; an
            // automatic one is not turned into an authored curve.
            skinGuideDrag.linkedCubic = linked->curveGeometry == 2;
            // True when the shared joint is the dragged bone's end and so the neighbour's start.
            // The neighbour's first handle is then the one that follows, otherwise its second.
            skinGuideDrag.linkedAtEnd = endHandle;
            skinGuideDrag.linkedHandle1 = other.toLocal(nh1);
            skinGuideDrag.linkedHandle2 = other.toLocal(nh2);
            const QPointF joint = endHandle ? end : start;
            // Measured on the canvas and fixed for the whole drag: the neighbour's handle turns
            // with the pointer but keeps its distance from the joint.
            skinGuideDrag.linkedHandleDistance = guideLength(joint - (endHandle ? nh1 : nh2));
        }
    }
    if (currentTool == kBindToolId) {
        skinSelectedBoneId = boneId;
        selectedSegment = boneId;
    }
    pressOnSelection = true;
    return true;
}

void Director::skinDragGuideHandle(const QPointF& point)
{
    if (!skinGuideDrag.active || layers.empty() || !utilities)
        return;
    Frame* frame = skinKeyframeAtPlayhead(*this);
    if (!frame || !frame->findFigure(skinGuideDrag.figureId))
        return;
    // The record copies the keyframe before anything of it changes: copies share the figures
    // until one side writes, so segments are looked up only once it is taken.
    // Outside a bind gesture (another tool pressed, or the bind tool was chosen mid-drag) the drag
    // records its own step.
    if (!skinGestureOpen && !skinGuideDrag.undoStarted && !Undo::instance().isPending()) {
        Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
        // Tells `skinEndGuideDrag` that the drag owns this record and has to close it.
        skinGuideDrag.undoStarted = true;
    }
    Figure* figure = frame->findFigureMutable(skinGuideDrag.figureId);
    Segment* bone = guideSegmentMutable(*figure, skinGuideDrag.boneId);
    if (!bone)
        return;
    const SkinBoneFrame own = skinBoneFrame(*figure, *bone, utilities);
    if (!own.valid)
        return;
    const QPointF local = own.toLocal(point);
    if (skinGuideDrag.secondHandle)
        skinSetBoneHandles(*bone, skinGuideDrag.handle1, local);
    else
        skinSetBoneHandles(*bone, local, skinGuideDrag.handle2);

    // A neighbour handle that lay within 1 unit of the joint at the press is left where it is.
    if (skinGuideDrag.linkedCubic && skinGuideDrag.linkedBoneId >= 0 &&
        skinGuideDrag.linkedHandleDistance > 1.0) {
        const QPointF joint = skinGuideDrag.secondHandle ? own.tip : own.origin;
        const QPointF e = point - joint;
        const double length = guideLength(e);
        // Re-found: the bone pointer stays valid, the segments are not resized here.
        Segment* linked = guideSegmentMutable(*figure, skinGuideDrag.linkedBoneId);
        // With the pointer on the joint there is no direction to mirror, and the division below
        // would be by zero, so the neighbour keeps its last handles.
        if (linked && length > 0.001) {
            const SkinBoneFrame other = skinBoneFrame(*figure, *linked, utilities);
            if (other.valid) {
                // Puts the neighbour's handle on the far side of the joint, in line with the
                // pointer. With the joint at (100, 100), the pointer at (130, 140) and a kept
                // distance of 20, `e` is (30, 40) with length 50, and the handle lands at (88,
                // 84).
                const QPointF opposite = joint - e / length * skinGuideDrag.linkedHandleDistance;
                const QPointF w = other.toLocal(opposite);
                if (skinGuideDrag.linkedAtEnd)
                    skinSetBoneHandles(*linked, w, skinGuideDrag.linkedHandle2);
                else
                    skinSetBoneHandles(*linked, skinGuideDrag.linkedHandle1, w);
            }
        }
    }
    // Set only once a handle has really been written, so a press without a usable move ends as no
    // change.
    skinGuideDrag.moved = true;
    buildRenderItems(*frame, activeLayer, skinGuideDrag.figureId, false);
    updateViews(true);
}

bool Director::skinEndGuideDrag()
{
    const bool moved = skinGuideDrag.moved;
    // Both flags are read before the record is cleared. A drag inside an open bind gesture started
    // no record of its own, so nothing is finalized here and the returned `moved` tells the caller
    // whether there is a step to keep.
    const bool finalize = moved && skinGuideDrag.undoStarted;
    skinGuideDrag = SkinGuideDrag{};
    pressOnSelection = false;
    if (finalize) {
        if (Frame* frame = currentKeyframeFrame()) {
            Undo::instance().finalizeFrameChangeUndo(*frame);
            updateThumbnail(currentFrame);
            setSceneDirty();
        }
    }
    if (moved)
        updateViews(false);
    return moved;
}

void Director::skinResetGuideCurve(int figureId, int boneId)
{
    // Set ahead of every check, so the double click is noted even when there is no curve to reset.
    skinGuideDoubleClick = true;
    if (layers.empty())
        return;
    Frame* frame = skinKeyframeAtPlayhead(*this);
    Figure* figure = frame ? frame->findFigureMutable(figureId) : nullptr;
    Segment* bone = figure ? guideSegmentMutable(*figure, boneId) : nullptr;
    // A curve that is already automatic stops here, before any undo record is started, so no empty
    // step is made.
    if (!bone || bone->curveGeometry != 2)
        return;
    const bool bind = currentTool == kBindToolId;
    // The bind tool records through its gesture, as its other edits do. Any other tool records
    // this one keyframe and must then refresh the thumbnail and the dirty state itself.
    if (bind)
        skinBeginGesture();
    else
        Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    // Copies share the figures until one side writes: look the segment up again after them.
    frame = currentKeyframeFrame();
    figure = frame->findFigureMutable(figureId);
    bone = guideSegmentMutable(*figure, boneId);
    bone->setCurveGeometry(0);
    buildRenderItems(*frame, activeLayer, figureId, false);
    if (bind) {
        skinEndGesture();
        return;
    }
    Undo::instance().finalizeFrameChangeUndo(*frame);
    updateThumbnail(currentFrame);
    setSceneDirty();
    updateViews(false);
}

void Director::skinResetAllGuideCurves()
{
    if (layers.empty() || activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return;
    const Frame* current = skinKeyframeAtPlayhead(*this);
    const Figure* figure = current ? current->findFigure(skinHostFigureId) : nullptr;
    const Segment* host = figure ? guideSegment(*figure, skinHostSegmentId) : nullptr;
    // The host at the playhead decides: without a curved chain there, the other keys of the scope
    // are not looked at.
    if (!host || !host->curvedChain)
        return;
    const std::vector<std::pair<int, Frame*>> scope = skinScopeFrames(*this);
    auto authoredIn = [](const Figure& f, const Segment& h) {
        for (const SkinBone& entry : h.skinBones)
            if (const Segment* bone = guideSegment(f, entry.id); bone && bone->curveGeometry == 2)
                return true;
        return false;
    };
    // Looks for one authored curve anywhere in the scope before opening the gesture, so a call
    // with nothing to reset leaves no undo step. The key at the playhead may have none while
    // another key does.
    bool any = false;
    for (const auto& [key, frame] : scope) {
        const Figure* f = frame->findFigure(skinHostFigureId);
        const Segment* h = f ? guideSegment(*f, skinHostSegmentId) : nullptr;
        if (h && authoredIn(*f, *h)) {
            any = true;
            break;
        }
    }
    if (!any)
        return;
    skinBeginGesture();
    for (const auto& [key, frame] : scope) {
        Figure* f = frame->findFigureMutable(skinHostFigureId);
        // Each key is read through its own host and bone list, which may differ between keys; a
        // key without the host is skipped.
        const Segment* h = f ? guideSegment(*f, skinHostSegmentId) : nullptr;
        if (!h)
            continue;
        // The ids are copied out before any segment is fetched for writing, so the loop below does
        // not rely on `h` staying valid.
        std::vector<int> ids;
        for (const SkinBone& entry : h->skinBones)
            ids.push_back(entry.id);
        for (int id : ids)
            if (Segment* bone = guideSegmentMutable(*f, id); bone && bone->curveGeometry == 2)
                bone->setCurveGeometry(0);
        buildRenderItems(*frame, activeLayer, skinHostFigureId, false);
    }
    // Closed once after the loop, so that a single undo brings back the curves of all the keys
    // together.
    skinEndGesture();
}
