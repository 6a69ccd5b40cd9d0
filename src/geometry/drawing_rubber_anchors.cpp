/*
 * Uses the two handles of a drawing segment as the anchors of its ink, and keeps ink and bone
 * together when the rubber spine bends or the segment gets another parent. The two kinds of ink
 * take separate ways: local ink only has its rest rectangle grown, since its placement follows the
 * pose, while scene-space ink has its stored points warped. After a change of parent, the
 * snapshots first restore the handles and rest data, and then the spines are fitted to the new
 * roots.
 */
#include "geometry/drawing_rubber_anchors.h"

#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"

#include <cmath>

namespace {

bool apart(const QPointF& a, const QPointF& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y()) > 1e-6;
}

// Allows 5 percent beyond the unit square on each side; NaN fails.
bool withinLegacyRange(const QPointF& p)
{
    return p.x() >= -0.05 && p.x() <= 1.05 && p.y() >= -0.05 && p.y() <= 1.05;
}

double anchorLen(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// Ids missing from the map are taken as unchanged. A segment that is gone or has no strokes gives
// null. The pointer leads into figure.segments, so it must not be kept across a change of that
// list.
Segment* resolveSnapshotSegment(Figure& figure, const DrawingReparentInkSnapshot& snapshot,
                                const std::map<int, int>& idMap)
{
    const auto it = idMap.find(snapshot.segmentId);
    const int id = it != idMap.end() ? it->second : snapshot.segmentId;
    const int index = figure.getSegmentPosition(id);
    if (index < 0)
        return nullptr;
    Segment& s = figure.segments[size_t(index)];
    return s.drawingStrokes.empty() ? nullptr : &s;
}

} // namespace

// Judges by the numbers alone: both handles lie in about 0 to 1 and do not coincide. The segment's
// local-ink flag is not consulted.
bool drawingSegmentStoresLegacyRubberClipAnchors(const Segment& segment)
{
    return withinLegacyRange(segment.imageStartPoint) && withinLegacyRange(segment.imageEndPoint) &&
           apart(segment.imageStartPoint, segment.imageEndPoint);
}

// Both frames read the handles as stored. Growing the rest rectangle first (as the anchor upkeep
// below does) moves the ink and the handles together, so the world frame is the same either way,
// and the rest frame stays in the coordinates of the strokes as they are stored.
bool buildDrawingRubberWorldSourceFrame(const Figure& figure, const Segment& segment,
                                        Utilities* utilities, QPointF* root, QPointF* tip)
{
    if (!utilities || segment.drawingStrokes.empty())
        return false;
    // The results are written before the distance test, so coincident handles return false but
    // still fill root and tip. The early return above leaves them untouched.
    const QPointF r = drawingSegmentHandleWorldPoint(figure, segment, true);
    const QPointF t = drawingSegmentHandleWorldPoint(figure, segment, false);
    if (root)
        *root = r;
    if (tip)
        *tip = t;
    return apart(r, t);
}

// Scales the handles just as computeDrawingInkPlacement does, so the two points equal its
// sourceRoot and sourceTip: in a 200 x 100 rectangle, handle (0.25, 0.5) becomes (50, 50).
bool buildDrawingRubberRestSourceFrame(const Figure&, const Segment& segment, QPointF* root,
                                       QPointF* tip)
{
    if (segment.drawingStrokes.empty() || !segmentUsesLocalInk(segment))
        return false;
    const double w = segment.inkRestBounds.width();
    const double h = segment.inkRestBounds.height();
    const QPointF r(segment.imageStartPoint.x() * w, segment.imageStartPoint.y() * h);
    const QPointF t(segment.imageEndPoint.x() * w, segment.imageEndPoint.y() * h);
    if (root)
        *root = r;
    if (tip)
        *tip = t;
    return apart(r, t);
}

// False can simply mean that there was nothing to do: the ink is in scene space, or the rectangle
// already holds everything.
bool freezeDrawingRubberRestAnchors(const Figure& figure, Segment& segment, Utilities* utilities)
{
    if (segment.drawingStrokes.empty() || !segmentUsesLocalInk(segment))
        return false;
    return expandLocalInkRestBoundsPreservePlacement(figure, segment, utilities);
}

bool ensureDrawingRubberWorldAnchors(const Figure& figure, Segment& segment, Utilities* utilities)
{
    return freezeDrawingRubberRestAnchors(figure, segment, utilities);
}

void freezeDrawingFigureRubberRestAnchors(Figure& figure, Utilities* utilities)
{
    if (!utilities)
        return;
    for (Segment& s : figure.segments)
        freezeDrawingRubberRestAnchors(figure, s, utilities);
}

void updateDrawingFigureRubberWarpAnchors(Figure& figure, Utilities* utilities)
{
    freezeDrawingFigureRubberRestAnchors(figure, utilities);
}

// Local ink is left out because its placement already follows the live spine; warping its stored
// points as well would move it twice.
void warpDrawingStrokesForRubberSpine(const Figure& figure, Segment& segment, Utilities* utilities)
{
    if (!utilities || segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
        return;
    DrawingRubberWarpParams params;
    // The parameters are built once, before a point has moved, so all strokes go through the same
    // map.
    if (!utilities->buildDrawingRubberWarpParams(figure, segment, params))
        return;
    mapDrawingStrokePoints(segment.drawingStrokes, [&params](const QPointF& p) {
        return Utilities::mapDrawingRubberWarpPoint(params, p);
    });
    syncSegmentDrawingSpineFromHandles(figure, segment, utilities);
}

// The handles are restored in each case, but the rest rectangle and the flag only from a snapshot
// of local ink; another snapshot leaves both as they are. A thickness that is not finite is not
// taken over.
void applyDrawingInkReparentSnapshots(Figure& figure,
                                      const std::vector<DrawingReparentInkSnapshot>& snapshots,
                                      const std::map<int, int>& idMap)
{
    for (const DrawingReparentInkSnapshot& snap : snapshots) {
        Segment* s = resolveSnapshotSegment(figure, snap, idMap);
        if (!s)
            continue;
        s->imageStartPoint = snap.imageStartPoint;
        s->imageEndPoint = snap.imageEndPoint;
        if (snap.inkLocalSpace) {
            s->inkRestBounds = snap.inkRestBounds;
            s->inkLocalSpace = true;
        }
        if (std::isfinite(snap.thickness))
            s->thickness = snap.thickness;
    }
}

// Two passes: all handles and rest data are back in place before the first spine is fitted. Spines
// are then fitted in snapshot order, each from the root its parent gives at that moment.
void syncDrawingInkAfterReparent(Figure& figure, Utilities* utilities,
                                 const std::vector<DrawingReparentInkSnapshot>& snapshots,
                                 const std::map<int, int>& idMap)
{
    if (!utilities)
        return;
    applyDrawingInkReparentSnapshots(figure, snapshots, idMap);
    for (const DrawingReparentInkSnapshot& snap : snapshots) {
        if (Segment* s = resolveSnapshotSegment(figure, snap, idMap))
            restoreDrawingSpineAfterReparent(figure, *s, utilities, snap);
    }
}

// Aims the bone from its new root at its old tip, so the tip stays where it was. With a new root
// (4, 3), an old tip (10, 0) and scale 2, the offset (6, -3) is stored as (3, -1.5).
void restoreDrawingSpineAfterReparent(const Figure& figure, Segment& segment, Utilities* utilities,
                                      const DrawingReparentInkSnapshot& snapshot)
{
    if (!utilities || segment.drawingStrokes.empty())
        return;
    const QPointF r = drawingSpineRoot(figure, segment, utilities);
    QPointF v = snapshot.spineTip - r;
    // The new root sits on the old tip, so there is no direction to take from it. A spine (0, 0)
    // to (10, 0) now rooted at (10, 0) gets the offset (-10, 0).
    if (anchorLen(v) <= 1e-6)
        v = snapshot.spineRoot - r; // the bone was turned round: it points back to its old root
    if (anchorLen(v) <= 1e-6)
        v = snapshot.spineTip - snapshot.spineRoot;
    // The location is stored without the figure's scale; the lower limit prevents a division by
    // zero.
    segment.setLocation(v / std::max(figure.scale, 1e-6));
    segment.setLengthAndAngle();
    segment.type = 0;
    segment.setStatic(false);
}
