// Segment operations on the selected segment: duplicating and mirroring it or its branch, the
// default stick figure, changing its type or curve, splitting it and cutting it into a rubber limb.
#include "director/core/director.h"

#include "director/drawing/stroke_edit.h"
#include "director/undo/undo.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_rubber_anchors.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// Mirrors a segment across the vertical line through its start.
void mirrorBranchSegment(Segment& segment)
{
    segment.location.setX(-segment.location.x());
    segment.getUpdatedAngle();
    segment.curve = -segment.curve;
    // A bone curved through its guide handles keeps them across its own chord: a mirror image
    // has them on the other side.
    segment.bezierCp1.setY(-segment.bezierCp1.y());
    segment.bezierCp2.setY(-segment.bezierCp2.y());
    segment.flippedV = !segment.flippedV;
}

std::vector<int> sortedBranchKids(const Figure& figure, int segmentId)
{
    std::vector<int> kids = Utilities::instance().findKids(figure, segmentId);
    std::sort(kids.begin(), kids.end());
    kids.erase(std::unique(kids.begin(), kids.end()), kids.end());
    return kids;
}

// The turns of a rubber piece: bends, carries nothing of its own.
void makeRubberPiece(Segment& piece)
{
    piece.rubber = true;
    piece.rubberBend = 3.0;
    piece.bendy = false;
    piece.curve = 0.0;
    piece.imageGroupId = -1;
    piece.segGroupId = -1;
    piece.drawingStrokes.clear();
    piece.polyfillMarker = false;
    piece.markerPolyfillId = -1;
    piece.clipsChildren = false;
}

} // namespace

// The checks every branch operation starts with, then the undo record of the current frame.
// Fills the figure id and the segment's index; false when the operation stops.
static bool beginBranchEdit(Director& d, bool checkLockedClip, int& figureId, int& at)
{
    // Its record would close the one a press held on the canvas opened, leaving the rest of that
    // drag outside any step: the operation waits for the release.
    if (d.canvasPressInProgress())
        return false;
    if (checkLockedClip && d.refuseLockedCharacterClipEdit())
        return false;
    if (d.onTweenFrame) {
        d.warnTweenAction();
        return false;
    }
    const Frame* frame = d.currentKeyframeFrame();
    if (d.selectedFigures.empty() || !frame || d.selectedSegment == -1)
        return false;
    figureId = d.selectedFigures.front();
    const Figure* figure = frame->findFigure(figureId);
    at = figure ? figure->getSegmentPosition(d.selectedSegment) : -1;
    if (at < 0)
        return false;
    d.openFrameChangeUndo();
    return true;
}

static void endBranchEdit(Director& d, int figureId)
{
    Frame* frame = d.currentKeyframeFrame();
    std::unordered_set<int> visited;
    d.buildRenderItemsRecursive(*frame, d.activeLayer, figureId, false, visited);
    d.updateThumbnail(d.currentFrame);
    d.updateViews(false);
    d.closeFrameChangeUndo();
    d.setSceneDirty();
}

// Appends a copy of the selected segment's branch, the copy hanging from the source's parent;
// with `mirrored` every copied segment is mirrored.
static void appendBranchCopy(Director& d, int figureId, int at, bool mirrored)
{
    Figure& figure = *d.currentKeyframeFrame()->findFigureMutable(figureId);
    const int sourceId = std::as_const(figure.segments)[static_cast<std::size_t>(at)].id;
    const int rootId = Utilities::instance().getNextSegmentId(figure);
    Segment root = std::as_const(figure.segments)[static_cast<std::size_t>(at)];
    root.id = rootId;
    if (mirrored)
        mirrorBranchSegment(root);
    std::vector<Segment> copies;
    std::vector<std::pair<int, int>> renamed;
    // Each copy takes the next free id as the copies before it were there: when a file holds
    // the largest id, the ids above the root copy's are not free.
    // Only the ids count here: a figure of bare segments, not a copy of the ink.
    Figure taken;
    for (const Segment& s : figure.segments) {
        Segment id;
        id.id = s.id;
        taken.segments.push_back(id);
    }
    Segment claimed;
    claimed.id = rootId;
    taken.segments.push_back(claimed);
    for (int kid : sortedBranchKids(figure, sourceId)) {
        Segment copy = figure.getSegment(kid);
        const int next = Utilities::instance().getNextSegmentId(taken);
        claimed.id = next;
        taken.segments.push_back(claimed);
        renamed.emplace_back(kid, next);
        copy.id = next;
        if (mirrored)
            mirrorBranchSegment(copy);
        copies.push_back(copy);
    }
    figure.addSegment(root);
    for (Segment& copy : copies) {
        if (copy.parent == sourceId) {
            copy.parent = rootId;
        } else {
            for (const auto& [from, to] : renamed)
                if (copy.parent == from) {
                    copy.parent = to;
                    break;
                }
        }
        figure.addSegment(copy);
    }
}

void Director::duplicateSegment(bool)
{
    int figureId = -1;
    int at = -1;
    if (!beginBranchEdit(*this, true, figureId, at))
        return;
    Figure& figure = *currentKeyframeFrame()->findFigureMutable(figureId);
    Segment copy = std::as_const(figure.segments)[static_cast<std::size_t>(at)];
    copy.id = Utilities::instance().getNextSegmentId(figure);
    figure.addSegment(copy);
    endBranchEdit(*this, figureId);
}

void Director::duplicateBranch(bool)
{
    int figureId = -1;
    int at = -1;
    if (!beginBranchEdit(*this, false, figureId, at))
        return;
    appendBranchCopy(*this, figureId, at, false);
    endBranchEdit(*this, figureId);
}

void Director::dupAndMirrorBranch(bool)
{
    int figureId = -1;
    int at = -1;
    if (!beginBranchEdit(*this, false, figureId, at))
        return;
    appendBranchCopy(*this, figureId, at, true);
    endBranchEdit(*this, figureId);
}

void Director::mirrorBranch(bool)
{
    int figureId = -1;
    int at = -1;
    if (!beginBranchEdit(*this, false, figureId, at))
        return;
    Figure& figure = *currentKeyframeFrame()->findFigureMutable(figureId);
    const int sourceId = std::as_const(figure.segments)[static_cast<std::size_t>(at)].id;
    mirrorBranchSegment(figure.segments[static_cast<std::size_t>(at)]);
    for (int kid : sortedBranchKids(figure, sourceId)) {
        const int position = figure.getSegmentPosition(kid);
        if (position >= 0)
            mirrorBranchSegment(figure.segments[static_cast<std::size_t>(position)]);
    }
    const Figure host = figure;
    Utilities::instance().moveAttached(host, -1);
    endBranchEdit(*this, figureId);
}

void Director::newVrel(bool)
{
    // Closing its own record would close the one a press held on the canvas opened: the rest of
    // that drag would then land outside any step. It waits for the release.
    if (canvasPressInProgress())
        return;
    if (refuseLockedCharacterClipEdit())
        return;
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    if (!currentKeyframeFrame())
        return;
    openFrameChangeUndo();
    // The selection is the new figure alone: a segment picked on another figure would otherwise
    // name the new figure's segment of that id, and the arrow keys would turn it.
    selectedSegment = -1;
    selectedSegments.clear();
    // A polyfill or drawing stroke picked there would likewise stand for the new figure's.
    selectedPolyfill = -1;
    activeDrawingStrokeIndex = -1;
    activeInkSegmentId = -1;
    clearDrawingStrokeEditState(*this);
    clearStrokeTransform();
    addFigure(Utilities::instance().makeVrel(), false, -1, true, false, false, false, -1);
    updateThumbnail(currentFrame);
    updateViews(false);
    closeFrameChangeUndo();
    setSceneDirty();
}

// ---- type, curve, split and rubber limb, over the selected keyframes ---------------------------

// Runs the edit on the selected segment of the first selected figure in every selected keyframe
// that holds both, as one changed-frames undo step. `skip` leaves out a frame's segment. Returns
// whether a frame changed.
static bool editSelectedSegmentInFrames(Director& d,
                                        const std::function<bool(const Segment&)>& skip,
                                        const std::function<void(Frame&, Figure&, int)>& edit,
                                        const QString& doneMessage = QString())
{
    // The keys it writes are the ones a press held on the canvas is editing under its open
    // record: the release would write them back as pressed. It waits for the release.
    if (d.canvasPressInProgress() && !d.editOfThePressItself)
        return false;
    if (d.selectedFigures.empty() || d.selectedSegment == -1)
        return false;
    const int figureId = d.selectedFigures.front();
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int key : d.selectedFrames) {
        Frame* frame = d.activeLayerKeyframe(key);
        const Figure* found = frame ? frame->findFigure(figureId) : nullptr;
        const int at = found ? found->getSegmentPosition(d.selectedSegment) : -1;
        if (at < 0 || (skip && skip(std::as_const(found->segments)[static_cast<std::size_t>(at)])))
            continue;
        before.push_back(*frame);
        edit(*frame, *frame->findFigureMutable(figureId), at);
        d.updateThumbnail(key);
        after.push_back(*frame);
        numbers.push_back(key);
    }
    if (numbers.empty())
        return false;
    recordChangedFramesUndo(Undo::instance(), std::move(numbers), std::move(before),
                            std::move(after));
    if (!d.selectedFrames.empty() && d.viewer)
        d.viewer->invalidateOnions();
    if (!doneMessage.isEmpty())
        emit d.transientStatusMessage(doneMessage, 4000);
    d.updateViews(false);
    d.updateProperties();
    d.setSceneDirty();
    return true;
}

void Director::changeSegmentType(bool)
{
    editSelectedSegmentInFrames(*this, nullptr, [](Frame&, Figure& figure, int at) {
        Segment& segment = figure.segments[static_cast<std::size_t>(at)];
        segment.type = segment.type == 0 ? 1 : 0;
        const Figure snapshot = figure;
        figure.segments[static_cast<std::size_t>(at)].renderItem =
            Utilities::instance().getRenderItem(
                snapshot, std::as_const(snapshot.segments)[static_cast<std::size_t>(at)]);
    });
}

void Director::changeCurveType(bool)
{
    editSelectedSegmentInFrames(*this, nullptr, [this](Frame& frame, Figure& figure, int at) {
        Segment& segment = figure.segments[static_cast<std::size_t>(at)];
        segment.bendy = !segment.bendy;
        segment.curve = 0.0;
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(frame, activeLayer, figure.id, false, visited);
    });
}

void Director::splitSegment(bool)
{
    editSelectedSegmentInFrames(*this, nullptr, [this](Frame& frame, Figure& figure, int at) {
        const int newId = Utilities::instance().getNextSegmentId(figure);
        Segment firstHalf = std::as_const(figure.segments)[static_cast<std::size_t>(at)];
        firstHalf.id = newId;
        firstHalf.length /= 2.0;
        firstHalf.buildLocation();
        Segment& segment = figure.segments[static_cast<std::size_t>(at)];
        segment.length /= 2.0;
        segment.buildLocation();
        segment.parent = newId;
        figure.addSegment(firstHalf);
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(frame, activeLayer, figure.id, false, visited);
    });
}

void Director::snapshotDrawingRubberSpine(const Figure& figure)
{
    Utilities* u = &Utilities::instance();
    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker || segment.drawingStrokes.empty())
            continue;
        rubberSpineSnapshots[figure.id][segment.id] = {
            drawingSpineRoot(figure, segment, u),
            drawingSegmentHandleWorldPoint(figure, segment, false)};
    }
}

void Director::makeRubberLimb(bool)
{
    // As the other segment edits: it waits for a press held on the canvas to be released.
    if (canvasPressInProgress())
        return;
    if (selectedFigures.empty() || selectedSegment < 0 || selectedFrames.empty())
        return;
    const Frame* first = activeLayerKeyframe(selectedFrames.front());
    const Figure* figure = first ? first->findFigure(selectedFigures.front()) : nullptr;
    const int at = figure ? figure->getSegmentPosition(selectedSegment) : -1;
    if (at < 0)
        return;
    const Segment& source = std::as_const(figure->segments)[static_cast<std::size_t>(at)];
    if (source.type == 1) {
        emit transientStatusMessage(tr("Make Rubber Limb is not available on ellipse segments."),
                                    4000);
        return;
    }
    if (source.isStatic || source.polyfillMarker) {
        emit transientStatusMessage(tr("Make Rubber Limb needs a non-static line segment."), 4000);
        return;
    }
    double value = 2.0;
    if (!askRubberLimbSegmentCount || !askRubberLimbSegmentCount(value) || !std::isfinite(value))
        return;
    const int n = static_cast<int>(std::clamp(std::round(value), 2.0, 24.0));

    editSelectedSegmentInFrames(
        *this, [](const Segment& s) { return s.type == 1 || s.isStatic || s.polyfillMarker; },
        [this, n](Frame& frame, Figure& limb, int at) {
            Utilities& u = Utilities::instance();
            const int sourceId = std::as_const(limb.segments)[static_cast<std::size_t>(at)].id;
            const double pieceLength =
                std::as_const(limb.segments)[static_cast<std::size_t>(at)].length / n;
            std::vector<int> pieces;
            for (int i = 0; i < n - 1; ++i) {
                const int position = limb.getSegmentPosition(sourceId);
                Segment piece = std::as_const(limb.segments)[static_cast<std::size_t>(position)];
                piece.id = u.getNextSegmentId(limb);
                makeRubberPiece(piece);
                limb.segments[static_cast<std::size_t>(position)].parent = piece.id;
                pieces.push_back(piece.id);
                limb.addSegment(piece);
            }
            // The chain from S up through the pieces, nearest the former parent first.
            std::vector<int> chain{sourceId};
            for (int id = sourceId; static_cast<int>(chain.size()) < n;) {
                const int parent = limb.getSegment(id).parent;
                if (parent < 0 || limb.getSegmentPosition(parent) < 0 ||
                    std::find(chain.begin(), chain.end(), parent) != chain.end())
                    break;
                chain.push_back(parent);
                id = parent;
            }
            std::reverse(chain.begin(), chain.end());
            for (int id : chain) {
                Segment& member =
                    limb.segments[static_cast<std::size_t>(limb.getSegmentPosition(id))];
                member.length = pieceLength;
                member.buildLocation();
                if (id == sourceId) {
                    member.rubber = false;
                    member.bendy = false;
                    member.curve = 0.0;
                } else {
                    makeRubberPiece(member);
                }
            }
            if (figureHasDrawingStrokes(limb)) {
                snapshotDrawingRubberSpine(limb);
                freezeDrawingFigureRubberRestAnchors(limb, &u);
                syncDrawingFigureSpineSegment(limb, &u);
            }
            std::unordered_set<int> visited;
            buildRenderItemsRecursive(frame, activeLayer, limb.id, false, visited);
        },
        tr("Rubber limb created (%1 segments).").arg(n));
}
