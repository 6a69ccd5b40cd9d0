/*
 * Finds and edits anchors, handles and curve points of a figure's stroke chains. Searches work in
 * scene space and return a target, a set of plain indexes plus a kind: 0 and 3 are a cubic's ends,
 * 1 and 2 its handles, 4 a point on the curve. Edits resolve that target again through
 * writableEditChain, change the chain in storage space and then drop the figure's cached outline.
 * Because targets are indexes, inserting or deleting cubics, holes or strokes can make targets
 * held from before point elsewhere. Helpers that take a bare chain cannot reach the figure, so
 * their callers clear the cache.
 */
#include "drawing/drawing_stroke_edit.h"

#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_space_map.h"
#include "geometry/stroke_model.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"

#include <algorithm>
#include <cmath>

namespace {

double editDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double editLength(const QPointF& v)
{
    return std::sqrt(editDot(v, v));
}

double editDistanceSquared(const QPointF& a, const QPointF& b)
{
    return editDot(a - b, a - b);
}

// The chain a target addresses, with the segment's stroke list detached for writing.
std::vector<ThickCubic>* writableEditChain(Figure& figure, const DrawingStrokeEditTarget& target,
                                           bool* closed = nullptr)
{
    if (!target.isValid())
        return nullptr;
    // The checks all run on the const figure, so a target that does not resolve leaves a shared
    // stroke list undetached. Only after they pass is the segment fetched again for writing.
    const Segment* constSegment = figureDrawingSegment(std::as_const(figure), target.segmentId);
    if (!constSegment)
        return nullptr;
    const CowVector<DrawingStroke>& strokes = constSegment->drawingStrokes;
    if (target.strokeIndex >= static_cast<int>(strokes.size()))
        return nullptr;
    const DrawingStroke& constStroke = strokes[static_cast<std::size_t>(target.strokeIndex)];
    if (target.contourIndex >= 0) {
        if (target.contourIndex >= static_cast<int>(constStroke.holeContours.size()))
            return nullptr;
        if (target.cubicIndex >=
            static_cast<int>(
                constStroke.holeContours[static_cast<std::size_t>(target.contourIndex)].size()))
            return nullptr;
    } else if (target.cubicIndex >= static_cast<int>(constStroke.curves.size())) {
        return nullptr;
    }
    Segment* segment = figureDrawingSegment(figure, target.segmentId);
    DrawingStroke& stroke = segment->drawingStrokes[static_cast<std::size_t>(target.strokeIndex)];
    if (closed)
        *closed = drawingStrokeChainIsClosedLoop(stroke, target.contourIndex >= 0);
    if (target.contourIndex >= 0)
        return &stroke.holeContours[static_cast<std::size_t>(target.contourIndex)];
    return &stroke.curves;
}

// Index of the cubic before cubic c, wrapping on closed chains of two or more; -1 none.
int editPrevCubic(int c, int n, bool closed)
{
    if (c > 0)
        return c - 1;
    // A closed chain of one cubic has no neighbour: it would be its own, and an edit would then
    // treat one cubic as two.
    return closed && n >= 2 ? n - 1 : -1;
}

int editNextCubic(int c, int n, bool closed)
{
    if (c + 1 < n)
        return c + 1;
    return closed && n >= 2 ? 0 : -1;
}

// The anchor number a target stands on (kind 0 or 3).
int editAnchorIndex(const DrawingStrokeEditTarget& target)
{
    // A chain of n cubics has anchors 0 to n, anchor i being the start of cubic i and the end of
    // cubic i - 1. Kind 3 on cubic 2 and kind 0 on cubic 3 therefore both give 3. On a closed
    // chain anchor n is the same joint as anchor 0, which callers have to fold themselves.
    return target.kind == 3 ? target.cubicIndex + 1 : target.cubicIndex;
}

DrawingStrokeEditTarget editAnchorTarget(int segmentId, int strokeIndex, int contourIndex,
                                         int cubicIndex, int kind)
{
    DrawingStrokeEditTarget t;
    t.segmentId = segmentId;
    t.strokeIndex = strokeIndex;
    t.contourIndex = contourIndex;
    t.cubicIndex = cubicIndex;
    t.kind = kind;
    return t;
}

// Offers a point to a hit candidate: taken when within the limit and strictly nearer.
void offerEditHit(DrawingStrokeEditHit& hit, const DrawingStrokeEditTarget& target,
                  const QPointF& scenePoint, const QPointF& point, double maxDistanceSquared)
{
    // On equal distances the earlier offer stays, so the order in which callers offer points
    // decides ties.
    const double d = editDistanceSquared(scenePoint, point);
    if (d <= maxDistanceSquared && (!hit.isValid() || d < hit.distanceSquared)) {
        hit.target = target;
        hit.distanceSquared = d;
    }
}

// Calls f(segment, strokeIndex, stroke, contourIndex, chain) for the outline chain of every stroke
// and, for filled strokes, every hole contour.
template <typename F> void forEachEditChain(const Figure& figure, F f)
{
    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker)
            continue;
        const CowVector<DrawingStroke>& strokes = segment.drawingStrokes;
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            const DrawingStroke& stroke = strokes[s];
            f(segment, static_cast<int>(s), stroke, -1, stroke.curves);
            // Holes of an unfilled stroke are not offered for editing.
            if (!stroke.filled)
                continue;
            for (std::size_t h = 0; h < stroke.holeContours.size(); ++h)
                f(segment, static_cast<int>(s), stroke, static_cast<int>(h),
                  stroke.holeContours[h]);
        }
    }
}

bool editCubicsEqual(const ThickCubic& a, const ThickCubic& b)
{
    // QPointF's == allows a tiny rounding difference, so points that differ only by noise count as
    // equal. Pressures and corner flags are compared too, since a command may change flags without
    // moving a point.
    return a.p0 == b.p0 && a.cp1 == b.cp1 && a.cp2 == b.cp2 && a.p3 == b.p3 &&
           a.pressure0 == b.pressure0 && a.pressureCp1 == b.pressureCp1 &&
           a.pressureCp2 == b.pressureCp2 && a.pressure1 == b.pressure1 &&
           a.cornerP0 == b.cornerP0 && a.cornerP3 == b.cornerP3;
}

} // namespace

void clearFigureCachedPath(Figure& figure)
{
    // The path and its flag are reset together, so an empty path is not taken for a valid outline.
    figure.drawingStrokePath = QPainterPath();
    figure.drawingStrokePathValid = false;
}

void clearFigureRenderCaches(Figure& figure)
{
    // The figure keeps no raster of its own: its outline is the only cache to drop.
    clearFigureCachedPath(figure);
}

bool drawingStrokeChainIsClosedLoop(const DrawingStroke& stroke, bool isHoleContour)
{
    // Hole contours count as loops whatever the stroke's own flag says.
    return isHoleContour || stroke.closed;
}

namespace {

// Where joint i of a chain of n cubics lies: the incoming and outgoing cubic's indexes, or false
// where the joint is an open end (or the chain is empty).
bool strokeEditJointIndexes(int n, int i, bool closed, std::size_t& in, std::size_t& out)
{
    if (n == 0)
        return false;
    // A closed chain accepts an index from outside its range: with n = 4, joint 4 becomes 0 with
    // cubic 3 coming in and cubic 0 going out, and joint -1 becomes 3. An open chain of 4 has
    // joints 1 to 3 only, as 0 and 4 are its ends.
    if (closed)
        i = ((i % n) + n) % n;
    else if (i <= 0 || i >= n)
        return false;
    in = static_cast<std::size_t>(closed ? (i - 1 + n) % n : i - 1);
    out = static_cast<std::size_t>(i);
    return true;
}

} // namespace

bool drawingStrokeJointIsCornerAtInHandle(const std::vector<ThickCubic>& chain, int i, bool closed)
{
    std::size_t in = 0, out = 0;
    // Open ends and empty chains answer true. Callers read a corner as "leave this handle alone",
    // so they need no separate test for a missing neighbour.
    if (!strokeEditJointIndexes(static_cast<int>(chain.size()), i, closed, in, out))
        return true;
    const ThickCubic& a = chain[in];
    // A corner flag on either side is enough, because the two cubics each store their own flag for
    // the shared joint.
    if (chain[out].cornerP0 || a.cornerP3)
        return true;
    // A handle within 0.5 storage units of its anchor counts as retracted. It has no dependable
    // direction, so aligning it would be meaningless.
    return editLength(a.p3 - a.cp2) <= 0.5;
}

// Twin of the test above for the outgoing cubic's first handle. The two can differ at one joint:
// with a retracted cp2 before it and a long cp1 after it, only the in-handle side is a corner.
bool drawingStrokeJointIsCornerAtOutHandle(const std::vector<ThickCubic>& chain, int i, bool closed)
{
    std::size_t in = 0, out = 0;
    if (!strokeEditJointIndexes(static_cast<int>(chain.size()), i, closed, in, out))
        return true;
    const ThickCubic& b = chain[out];
    if (b.cornerP0 || chain[in].cornerP3)
        return true;
    return editLength(b.cp1 - b.p0) <= 0.5;
}

void alignDrawingStrokePartnerHandle(QPointF& partner, const QPointF& anchor, const QPointF& handle)
{
    const double l1 = editLength(anchor - partner);
    const double l2 = editLength(anchor - handle);
    // A handle of almost no length gives no direction and would lead to a division by nearly zero,
    // so the partner stays put.
    if (l1 < 1e-4 || l2 < 1e-4)
        return;
    // The partner goes to the far side of the anchor from the handle and keeps its own length.
    // With the anchor at (0, 0), the handle at (3, 4) and a partner 10 long, l2 is 5 and the
    // partner lands on (-6, -8).
    partner = anchor - (handle - anchor) / l2 * l1;
}

void smoothDrawingStrokeJoint(std::vector<ThickCubic>& chain, int i, bool closed)
{
    std::size_t in = 0, out = 0;
    if (!strokeEditJointIndexes(static_cast<int>(chain.size()), i, closed, in, out))
        return;
    ThickCubic& a = chain[in];
    ThickCubic& b = chain[out];
    const QPointF anchor = a.p3;
    // The outgoing handle leads: the incoming one is turned to oppose it. The second step then
    // finds the two already in line and changes nothing, except where the first was skipped
    // because the incoming handle is short; there the outgoing handle turns instead. A flagged
    // corner skips both.
    if (!drawingStrokeJointIsCornerAtInHandle(chain, i, closed))
        alignDrawingStrokePartnerHandle(a.cp2, anchor, b.cp1);
    if (!drawingStrokeJointIsCornerAtOutHandle(chain, i, closed))
        alignDrawingStrokePartnerHandle(b.cp1, anchor, a.cp2);
}

// Read-only lookup with the same index checks as writableEditChain. Besides the chain itself, a
// non-null result tells that cubicIndex lies within it.
const std::vector<ThickCubic>* resolveDrawingStrokeEditChain(const Figure& figure,
                                                             const DrawingStrokeEditTarget& target)
{
    if (!target.isValid())
        return nullptr;
    const Segment* segment = figureDrawingSegment(figure, target.segmentId);
    if (!segment)
        return nullptr;
    const CowVector<DrawingStroke>& strokes = segment->drawingStrokes;
    if (target.strokeIndex >= static_cast<int>(strokes.size()))
        return nullptr;
    const DrawingStroke& stroke = strokes[static_cast<std::size_t>(target.strokeIndex)];
    const std::vector<ThickCubic>* chain = &stroke.curves;
    if (target.contourIndex >= 0) {
        if (target.contourIndex >= static_cast<int>(stroke.holeContours.size()))
            return nullptr;
        chain = &stroke.holeContours[static_cast<std::size_t>(target.contourIndex)];
    }
    if (target.cubicIndex >= static_cast<int>(chain->size()))
        return nullptr;
    return chain;
}

// This overload is chosen for a non-const figure and detaches its strokes even if the caller only
// reads. Pass std::as_const(figure) for a plain lookup.
std::vector<ThickCubic>* resolveDrawingStrokeEditChain(Figure& figure,
                                                       const DrawingStrokeEditTarget& target)
{
    return writableEditChain(figure, target);
}

bool drawingStrokeEditChainIsClosed(const Figure& figure, const DrawingStrokeEditTarget& target)
{
    // The cubic index is not checked here, so a true result does not prove that the target
    // resolves.
    const Segment* segment = figureDrawingSegment(figure, target.segmentId);
    if (!segment || target.strokeIndex < 0 ||
        target.strokeIndex >= static_cast<int>(segment->drawingStrokes.size()))
        return false;
    return drawingStrokeChainIsClosedLoop(
        segment->drawingStrokes[static_cast<std::size_t>(target.strokeIndex)],
        target.contourIndex >= 0);
}

QPointF drawingStrokeEditTargetStoragePoint(const Figure& figure,
                                            const DrawingStrokeEditTarget& target)
{
    const std::vector<ThickCubic>* chain = resolveDrawingStrokeEditChain(figure, target);
    if (!chain)
        return QPointF(0.0, 0.0);
    // Kinds outside 0 to 3 give the point on the curve at curveParameter, clamped to 0..1. A
    // target that does not resolve has already returned (0, 0).
    const ThickCubic& c = (*chain)[static_cast<std::size_t>(target.cubicIndex)];
    switch (target.kind) {
    case 0:
        return c.p0;
    case 1:
        return c.cp1;
    case 2:
        return c.cp2;
    case 3:
        return c.p3;
    default:
        return evalThickCubic(c, std::clamp(target.curveParameter, 0.0, 1.0));
    }
}

QPointF drawingStrokeEditTargetPoint(const Figure& figure, const DrawingStrokeEditTarget& target)
{
    // Only ends and handles are mapped to the scene. Kind 4 gives (0, 0) here, although the
    // storage version evaluates it on the curve.
    if (target.kind < 0 || target.kind > 3 || !resolveDrawingStrokeEditChain(figure, target))
        return QPointF(0.0, 0.0);
    return drawingStrokeStorageToScene(figure, target.segmentId,
                                       drawingStrokeEditTargetStoragePoint(figure, target));
}

void setDrawingStrokeEditTargetStoragePoint(Figure& figure, const DrawingStrokeEditTarget& target,
                                            const QPointF& p, bool independentHandle)
{
    bool closed = false;
    std::vector<ThickCubic>* chainPtr = writableEditChain(figure, target, &closed);
    if (!chainPtr)
        return;
    std::vector<ThickCubic>& chain = *chainPtr;
    const int n = static_cast<int>(chain.size());
    const int c = target.cubicIndex;
    // A chain of one closed cubic does not wrap, so moving one of its ends leaves the other where
    // it is.
    const bool wrap = closed && n >= 2;
    ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
    switch (target.kind) {
    case 0: {
        // An anchor is stored twice, as this p0 and as the previous cubic's p3. Both must be
        // written, or the chain tears open. The handles on both sides travel by the same offset,
        // which keeps their length and direction relative to the anchor.
        const QPointF d = p - cubic.p0;
        cubic.p0 = p;
        cubic.cp1 += d;
        const int prev = c > 0 ? c - 1 : (wrap ? n - 1 : -1);
        if (prev >= 0) {
            ThickCubic& before = chain[static_cast<std::size_t>(prev)];
            before.p3 = p;
            before.cp2 += d;
            if (!drawingStrokeJointIsCornerAtInHandle(chain, c, c > 0 ? closed : true))
                alignDrawingStrokePartnerHandle(before.cp2, cubic.p0, cubic.cp1);
        }
        break;
    }
    case 1: {
        cubic.cp1 = p;
        // An independent handle leaves its partner alone for this call only, since no corner flag
        // is set. The flag is not looked at for anchors, kinds 0 and 3.
        if (independentHandle)
            break;
        const int prev = c >= 1 ? c - 1 : (wrap ? n - 1 : -1);
        // The test asks about the partner's handle, the one about to be turned: a retracted
        // partner stays retracted instead of being aimed at a new direction.
        if (prev >= 0 && !drawingStrokeJointIsCornerAtInHandle(chain, c, closed))
            alignDrawingStrokePartnerHandle(chain[static_cast<std::size_t>(prev)].cp2, cubic.p0,
                                            cubic.cp1);
        break;
    }
    case 2: {
        cubic.cp2 = p;
        if (independentHandle)
            break;
        const int next = c + 1 < n ? c + 1 : (wrap ? 0 : -1);
        // Joint c + 1 may equal n here. That happens only on a closed chain, where the joint tests
        // fold it back to 0.
        if (next >= 0 && !drawingStrokeJointIsCornerAtOutHandle(chain, c + 1, closed))
            alignDrawingStrokePartnerHandle(chain[static_cast<std::size_t>(next)].cp1, cubic.p3,
                                            cubic.cp2);
        break;
    }
    case 3: {
        // Mirror of kind 0: the next cubic's p0 is the second copy of this anchor, and its first
        // handle moves along.
        const QPointF d = p - cubic.p3;
        cubic.p3 = p;
        cubic.cp2 += d;
        const int next = c + 1 < n ? c + 1 : (wrap ? 0 : -1);
        if (next >= 0) {
            ThickCubic& after = chain[static_cast<std::size_t>(next)];
            after.p0 = p;
            after.cp1 += d;
            if (!drawingStrokeJointIsCornerAtOutHandle(chain, c + 1, closed))
                alignDrawingStrokePartnerHandle(after.cp1, cubic.p3, cubic.cp2);
        }
        break;
    }
    default:
        break;
    }
    clearFigureRenderCaches(figure);
}

void setDrawingStrokeEditTargetPoint(Figure& figure, const DrawingStrokeEditTarget& target,
                                     const QPointF& scenePoint, bool independentHandle)
{
    // The map is built before the chain is changed, so the scene point is converted with the
    // figure as it stood.
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    setDrawingStrokeEditTargetStoragePoint(
        figure, target, drawingStrokeSceneToStorage(map, scenePoint), independentHandle);
}

void moveDrawingStrokeEditTargetBySceneDelta(Figure& figure, const DrawingStrokeEditTarget& target,
                                             const QPointF& startStoragePoint,
                                             const QPointF& sceneDelta)
{
    // The delta is converted at the start point and added to that point, not to the target's
    // present position. Repeated calls during one drag can therefore pass the total delta each
    // time without the movement adding up.
    const QPointF d = drawingStrokeStorageDeltaForSceneDelta(figure, target.segmentId,
                                                             startStoragePoint, sceneDelta);
    setDrawingStrokeEditTargetStoragePoint(figure, target, startStoragePoint + d, false);
}

DrawingStrokeEditTarget drawingStrokeEditAnchorForTarget(const DrawingStrokeEditTarget& target)
{
    DrawingStrokeEditTarget anchor = target;
    // A handle belongs to the anchor at its own end of the cubic, and a point on the curve is
    // assigned to the cubic's start. Kinds 0 and 3 pass unchanged.
    if (target.kind == 1 || target.kind == 4)
        anchor.kind = 0;
    else if (target.kind == 2)
        anchor.kind = 3;
    return anchor;
}

std::vector<DrawingStrokeEditAnchor> collectDrawingStrokeEditAnchors(const Figure& figure)
{
    std::vector<DrawingStrokeEditAnchor> anchors;
    forEachEditChain(figure, [&](const Segment& segment, int strokeIndex, const DrawingStroke&,
                                 int contourIndex, const std::vector<ThickCubic>& chain) {
        if (chain.empty())
            return;
        const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segment.id);
        const int n = static_cast<int>(chain.size());
        for (int c = 0; c < n; ++c) {
            anchors.push_back(
                {drawingStrokeStorageToScene(map, chain[static_cast<std::size_t>(c)].p0),
                 editAnchorTarget(segment.id, strokeIndex, contourIndex, c, 0), contourIndex >= 0});
        }
        // The loop covers starts only, so the last end is added here: 3 cubics give 4 anchors. On
        // a closed chain this last one names the same joint as anchor 0.
        anchors.push_back({drawingStrokeStorageToScene(map, chain.back().p3),
                           editAnchorTarget(segment.id, strokeIndex, contourIndex, n - 1, 3),
                           contourIndex >= 0});
    });
    return anchors;
}

std::vector<QLineF> collectDrawingStrokeEditHandleLines(const Figure& figure,
                                                        const DrawingStrokeEditTarget& target)
{
    std::vector<QLineF> lines;
    if (target.kind != 0 && target.kind != 3)
        return lines;
    const std::vector<ThickCubic>* chainPtr = resolveDrawingStrokeEditChain(figure, target);
    if (!chainPtr)
        return lines;
    const std::vector<ThickCubic>& chain = *chainPtr;
    const bool closed = drawingStrokeEditChainIsClosed(figure, target);
    const int n = static_cast<int>(chain.size());
    const int c = target.cubicIndex;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    const auto scene = [&](const QPointF& p) { return drawingStrokeStorageToScene(map, p); };
    const ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
    // A joint gives two lines, this cubic's handle and the one across the anchor in the
    // neighbouring cubic. At an open end the neighbour index is -1 and one line remains. Each line
    // runs from the anchor to the handle.
    if (target.kind == 3) {
        lines.emplace_back(scene(cubic.p3), scene(cubic.cp2));
        const int next = editNextCubic(c, n, closed);
        if (next >= 0)
            lines.emplace_back(scene(cubic.p3), scene(chain[static_cast<std::size_t>(next)].cp1));
    } else {
        lines.emplace_back(scene(cubic.p0), scene(cubic.cp1));
        const int prev = editPrevCubic(c, n, closed);
        if (prev >= 0)
            lines.emplace_back(scene(cubic.p0), scene(chain[static_cast<std::size_t>(prev)].cp2));
    }
    return lines;
}

std::vector<QLineF>
collectDrawingStrokeEditSegmentHandleLines(const Figure& figure,
                                           const DrawingStrokeEditTarget& target)
{
    std::vector<QLineF> lines;
    if (target.kind != 4)
        return lines;
    // A curve point shows the handles of both ends of its cubic. In the middle of a chain that
    // makes four lines: two for the cubic's own handles and one from each neighbour.
    DrawingStrokeEditTarget start = target;
    start.kind = 0;
    DrawingStrokeEditTarget end = target;
    end.kind = 3;
    lines = collectDrawingStrokeEditHandleLines(figure, start);
    const std::vector<QLineF> more = collectDrawingStrokeEditHandleLines(figure, end);
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::vector<QPointF> collectDrawingStrokeEditHandlePoints(const Figure& figure,
                                                          const DrawingStrokeEditTarget& target)
{
    std::vector<QPointF> points;
    // Relies on each line ending, not starting, at the handle.
    for (const QLineF& line : collectDrawingStrokeEditHandleLines(figure, target))
        points.push_back(line.p2());
    return points;
}

namespace {

// Offers the curve handles around `at`'s cubic as hits. `pick` names them: it is called with an
// offer(cubic, kind) callback (kind 1 the cubic's first handle, 2 its second), the cubic index,
// the chain length and whether the chain is closed.
template <typename Pick>
void offerStrokeEditHandleHits(DrawingStrokeEditHit& hit, const Figure& figure,
                               const DrawingStrokeEditTarget& at, const QPointF& point,
                               double maxDistanceSquared, Pick pick)
{
    const std::vector<ThickCubic>* chainPtr = resolveDrawingStrokeEditChain(figure, at);
    if (!chainPtr)
        return;
    const std::vector<ThickCubic>& chain = *chainPtr;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, at.segmentId);
    const auto offer = [&](int cubic, int kind) {
        // Neighbour lookups return -1 where there is none, so pick may pass their result straight
        // in.
        if (cubic < 0)
            return;
        const ThickCubic& k = chain[static_cast<std::size_t>(cubic)];
        offerEditHit(hit,
                     editAnchorTarget(at.segmentId, at.strokeIndex, at.contourIndex, cubic, kind),
                     drawingStrokeStorageToScene(map, kind == 1 ? k.cp1 : k.cp2), point,
                     maxDistanceSquared);
    };
    pick(offer, at.cubicIndex, static_cast<int>(chain.size()),
         drawingStrokeEditChainIsClosed(figure, at));
}

} // namespace

void considerSegmentEndpointHandleHits(DrawingStrokeEditHit& hit, const Figure& figure,
                                       const DrawingStrokeEditTarget& target, const QPointF& point,
                                       double maxDistanceSquared)
{
    if (target.kind != 4)
        return;
    offerStrokeEditHandleHits(hit, figure, target, point, maxDistanceSquared,
                              [](const auto& offer, int c, int n, bool closed) {
                                  // The cubic's own handles come first, so they win a tie against
                                  // a neighbour's handle at the same place.
                                  offer(c, 1);
                                  offer(c, 2);
                                  offer(editPrevCubic(c, n, closed), 2);
                                  offer(editNextCubic(c, n, closed), 1);
                              });
}

DrawingStrokeEditHit findNearestDrawingStrokeEditHit(const Figure& figure, const QPointF& point,
                                                     const DrawingStrokeEditTarget* currentTarget,
                                                     bool includeHandles)
{
    // The reach is 16 screen pixels turned into scene length, so it feels the same at each zoom
    // level. Distances are compared squared, hence r2.
    const double r = Utilities::instance().sceneLengthFromScreenPixels(16.0);
    const double r2 = r * r;
    DrawingStrokeEditHit handleHit;
    DrawingStrokeEditHit anchorHit;
    if (includeHandles && currentTarget && currentTarget->isValid()) {
        // With a curve selected, a handle in reach is returned at once, even if an anchor lies
        // nearer to the point.
        if (currentTarget->kind == 4) {
            considerSegmentEndpointHandleHits(handleHit, figure, *currentTarget, point, r2);
            if (handleHit.isValid())
                return handleHit;
        }
        // With an anchor or handle selected, the two handles at that joint only become candidates
        // here. They still have to compete with the anchors of the whole figure below.
        const DrawingStrokeEditTarget anchor = drawingStrokeEditAnchorForTarget(*currentTarget);
        offerStrokeEditHandleHits(handleHit, figure, anchor, point, r2,
                                  [&](const auto& offer, int c, int n, bool closed) {
                                      if (anchor.kind == 3) {
                                          offer(c, 2);
                                          offer(editNextCubic(c, n, closed), 1);
                                      } else if (anchor.kind == 0) {
                                          offer(c, 1);
                                          offer(editPrevCubic(c, n, closed), 2);
                                      }
                                  });
    }
    // Anchors of the whole figure are searched, not just those of the current stroke. Where a
    // closed chain's last end coincides with its start, the start wins the tie, so the joint is
    // reported as cubic 0, kind 0.
    forEachEditChain(figure, [&](const Segment& segment, int strokeIndex, const DrawingStroke&,
                                 int contourIndex, const std::vector<ThickCubic>& chain) {
        if (chain.empty())
            return;
        const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segment.id);
        const int n = static_cast<int>(chain.size());
        for (int c = 0; c < n; ++c)
            offerEditHit(anchorHit, editAnchorTarget(segment.id, strokeIndex, contourIndex, c, 0),
                         drawingStrokeStorageToScene(map, chain[static_cast<std::size_t>(c)].p0),
                         point, r2);
        offerEditHit(anchorHit, editAnchorTarget(segment.id, strokeIndex, contourIndex, n - 1, 3),
                     drawingStrokeStorageToScene(map, chain.back().p3), point, r2);
    });
    // A handle wins a tie with an anchor, so a handle lying exactly on its anchor can still be
    // grabbed once that anchor is selected.
    if (handleHit.isValid() &&
        (!anchorHit.isValid() || handleHit.distanceSquared <= anchorHit.distanceSquared))
        return handleHit;
    if (anchorHit.isValid())
        return anchorHit;
    return DrawingStrokeEditHit();
}

// Gives the share of the curve's length that lies before t, measured with 32 chords. Equal steps
// in t are not equal lengths: on a straight cubic whose handles sit on its ends, t = 0.25 has
// covered only about 0.156 of the way.
double cubicArcLengthParameter(const ThickCubic& cubic, double t)
{
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    double lengths[33];
    lengths[0] = 0.0;
    QPointF previous = evalThickCubic(cubic, 0.0);
    for (int i = 1; i <= 32; ++i) {
        const QPointF p = evalThickCubic(cubic, i / 32.0);
        lengths[i] = lengths[i - 1] + editLength(p - previous);
        previous = p;
    }
    const double total = lengths[32];
    // A curve shrunk to a point has no length to divide by, so t stands in for the share.
    if (total < 1e-6)
        return t;
    int k = 32;
    // Finds the chord interval that holds t. For t = 0.5 that is k = 16, and the arc is the first
    // 15 chords plus a shorter one from 15/32 to t.
    for (int i = 1; i <= 32; ++i) {
        if (t <= i / 32.0) {
            k = i;
            break;
        }
    }
    double arc = lengths[k - 1] +
                 editLength(evalThickCubic(cubic, t) - evalThickCubic(cubic, (k - 1) / 32.0));
    // Written as a negated test so that NaN also takes this way; the result then falls back
    // towards t itself.
    if (!(arc > 0.0))
        arc = t * total;
    return std::clamp(arc / total, 0.0, 1.0);
}

DrawingStrokeEditHit findNearestDrawingStrokeSegmentHit(const Figure& figure, const QPointF& point)
{
    // A reach of 12, squared. Unlike the anchor search, it is a fixed scene length and does not
    // follow the zoom.
    constexpr double kCurveHitSquared = 144.0;
    DrawingStrokeEditHit best;
    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker || segment.drawingStrokes.empty())
            continue;
        const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segment.id);
        const CowVector<DrawingStroke>& strokes = segment.drawingStrokes;
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            // Only outline chains are searched, so a curve hit never lies on a hole and its
            // contour index is -1.
            const std::vector<ThickCubic>& chain = strokes[s].curves;
            for (std::size_t c = 0; c < chain.size(); ++c) {
                const auto [t, d2] = nearestPointOnCubicInScene(map, chain[c], point);
                if (d2 > kCurveHitSquared)
                    continue;
                if (best.isValid() && !(d2 < best.distanceSquared))
                    continue;
                best.target =
                    editAnchorTarget(segment.id, static_cast<int>(s), -1, static_cast<int>(c), 4);
                // Both values are kept because moveDrawingStrokeSegment needs them: the parameter
                // locates the grabbed point, and the arc fraction divides the movement between the
                // two ends.
                best.target.curveParameter = t;
                best.target.arcFraction = cubicArcLengthParameter(chain[c], t);
                best.distanceSquared = d2;
            }
        }
    }
    return best;
}

DrawingStrokeEditHit resolveDrawingStrokeEditHit(const Figure& figure, const QPointF& point,
                                                 const DrawingStrokeEditTarget* currentTarget,
                                                 bool preferCurrent)
{
    // Handles can be hit only by this first search, because the later ones run without a current
    // target.
    if (preferCurrent && currentTarget && currentTarget->isValid()) {
        const DrawingStrokeEditHit hit =
            findNearestDrawingStrokeEditHit(figure, point, currentTarget, true);
        if (hit.isValid() && hit.target.kind >= 0 && hit.target.kind <= 3)
            return hit;
    }
    // An anchor in reach is preferred to a curve, even if the curve passes closer to the point.
    // Otherwise anchors could hardly be grabbed, as the curve runs through them.
    const DrawingStrokeEditHit anchor =
        findNearestDrawingStrokeEditHit(figure, point, nullptr, false);
    if (anchor.isValid())
        return anchor;
    return findNearestDrawingStrokeSegmentHit(figure, point);
}

DrawingStrokePick findNearestDrawingStrokePick(const Figure& figure, const QPointF& point)
{
    DrawingStrokePick pick;
    // Edit hits decide first, with their anchor and curve reach. The wider search below matters
    // for points on thick paint away from the centre line.
    const DrawingStrokeEditHit hit = resolveDrawingStrokeEditHit(figure, point, nullptr, false);
    if (hit.isValid()) {
        pick.segmentId = hit.target.segmentId;
        pick.strokeIndex = hit.target.strokeIndex;
        return pick;
    }
    double best = 0.0;
    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker || segment.drawingStrokes.empty())
            continue;
        const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segment.id);
        const CowVector<DrawingStroke>& strokes = segment.drawingStrokes;
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            const DrawingStroke& stroke = strokes[s];
            // A stroke without cubics keeps infinity and is skipped by the finite test, which also
            // drops NaN.
            double nearest = std::numeric_limits<double>::infinity();
            for (const ThickCubic& cubic : stroke.curves)
                nearest = std::min(nearest, nearestPointOnCubicInScene(map, cubic, point).second);
            if (!std::isfinite(nearest))
                continue;
            const double thickness = drawingStrokeResolvedThickness(stroke, figure.thickness);
            // Half the stroke's width, but at least 12, plus a margin of 4. A width of 10 gives
            // 16, and a width of 40 gives 24.
            const double tol = std::max(std::max(thickness * 0.5, 1.0), 12.0) + 4.0;
            if (nearest > tol * tol)
                continue;
            // Among strokes in reach the one with the nearest centre line wins, whatever its
            // width. On a tie the earlier one stays.
            if (pick.isValid() && !(nearest < best))
                continue;
            pick.segmentId = segment.id;
            pick.strokeIndex = static_cast<int>(s);
            best = nearest;
        }
    }
    return pick;
}

int findNearestDrawingStrokeIndex(const Figure& figure, const QPointF& point)
{
    // The index counts within the picked segment, which this shortcut does not report.
    return findNearestDrawingStrokePick(figure, point).strokeIndex;
}

// ---- anchor commands --------------------------------------------------------------------------

void setDrawingStrokeAnchorCornerFlags(std::vector<ThickCubic>& chain, int a, bool closed)
{
    const int n = static_cast<int>(chain.size());
    if (n == 0)
        return;
    // Marks both cubics at the joint. On a closed chain of 4, anchors 0 and 4 each set cubic 0's
    // cornerP0 and cubic 3's cornerP3; on an open one, anchor 0 sets only the first and anchor 4
    // only the second.
    if (a < n && a >= 0)
        chain[static_cast<std::size_t>(a)].cornerP0 = true;
    else if (a >= n && closed)
        chain[0].cornerP0 = true;
    if (a > 0 && a <= n)
        chain[static_cast<std::size_t>(a - 1)].cornerP3 = true;
    else if (a <= 0 && closed)
        chain.back().cornerP3 = true;
}

// Bends a cubic so that the grabbed curve point follows the pointer, sharing the movement among
// its ends and handles. Handle offsets come from the snapshot, but the anchors are shifted from
// where the chain has them now. A delta counted from the snapshot thus needs the chain put back to
// the snapshot before each call, or the anchor shifts add up.
void moveDrawingStrokeSegment(Figure& figure, const DrawingStrokeEditTarget& target,
                              const QPointF& sceneDelta, const DrawingStroke* snapshotStroke)
{
    if (target.kind != 4 || !snapshotStroke)
        return;
    bool closed = false;
    std::vector<ThickCubic>* chainPtr = writableEditChain(figure, target, &closed);
    if (!chainPtr)
        return;
    const std::vector<ThickCubic>* snapshotChain = &snapshotStroke->curves;
    if (target.contourIndex >= 0) {
        if (target.contourIndex >= static_cast<int>(snapshotStroke->holeContours.size()))
            return;
        snapshotChain =
            &snapshotStroke->holeContours[static_cast<std::size_t>(target.contourIndex)];
    }
    std::vector<ThickCubic>& chain = *chainPtr;
    const int n = static_cast<int>(chain.size());
    const int c = target.cubicIndex;
    // The snapshot is matched by index alone, so it has to have the same number of cubics.
    if (c >= n || static_cast<int>(snapshotChain->size()) != n)
        return;
    const int prev = c > 0 ? c - 1 : (closed && n >= 2 ? n - 1 : -1);
    const int next = c + 1 < n ? c + 1 : (closed && n >= 2 ? 0 : -1);
    const ThickCubic& snap = (*snapshotChain)[static_cast<std::size_t>(c)];
    const QPointF s0 = snap.p0, s1 = snap.cp1, s2 = snap.cp2, s3 = snap.p3;
    ThickCubic& cubic = chain[static_cast<std::size_t>(c)];
    const QPointF old0 = cubic.p0;
    const QPointF old3 = cubic.p3;

    // The scene delta is converted at the grabbed point of the unedited curve, so the conversion
    // does not wander as the curve bends.
    const QPointF g = evalThickCubic(snap, std::clamp(target.curveParameter, 0.0, 1.0));
    const QPointF d =
        drawingStrokeStorageDeltaForSceneDelta(figure, target.segmentId, g, sceneDelta);
    const double v = std::clamp(target.arcFraction, 0.0, 1.0);

    // The joints are judged before a point moves, because the steps below change handle lengths
    // and could turn a corner into a smooth joint or back. The first and third flags concern this
    // cubic's own handles, the other two the neighbours' handles. At an open end both are true.
    const bool outFixed = drawingStrokeJointIsCornerAtOutHandle(chain, c, closed);
    const bool startFixed = drawingStrokeJointIsCornerAtInHandle(chain, c, closed);
    const bool endFixed = drawingStrokeJointIsCornerAtInHandle(chain, c + 1, closed);
    const bool nextFixed = drawingStrokeJointIsCornerAtOutHandle(chain, c + 1, closed);

    double e = 1.0;
    // Three cases for the start. A corner or open end holds the anchor and gives cp1 a fresh
    // offset of 0.3 of the chord. A smooth joint moves the anchor by its share, with v = 0.25 by
    // 0.75 d. If only the neighbour's handle is retracted, the anchor holds and cp1 keeps its
    // snapshot offset.
    if (outFixed) {
        cubic.cp1 = cubic.p0 + 0.3 * (cubic.p3 - cubic.p0);
    } else if (!startFixed) {
        cubic.p0 += (1.0 - v) * d;
        // The neighbour's copy of the anchor has to follow, or the chain would tear.
        if (prev >= 0)
            chain[static_cast<std::size_t>(prev)].p3 = cubic.p0;
        e = v;
    }
    // The end works as the start does, with the shares swapped. Note the crossing: w, set by the
    // end, scales the shift of cp1, and e, set by the start, scales that of cp2.
    double w = 1.0;
    if (endFixed) {
        cubic.cp2 = cubic.p3 - 0.3 * (cubic.p3 - cubic.p0);
    } else if (!nextFixed) {
        cubic.p3 += v * d;
        if (next >= 0)
            chain[static_cast<std::size_t>(next)].p0 = cubic.p3;
        w = 1.0 - v;
    }
    if (!outFixed)
        cubic.cp1 = cubic.p0 + (s1 - s0);
    if (!endFixed)
        cubic.cp2 = cubic.p3 - (s3 - s2);
    // With both ends smooth and v = 0.5, starting from the snapshot, each anchor moves 0.5 d and
    // each handle d in all. The middle of the curve then follows by (0.5 + 3 + 3 + 0.5) / 8 =
    // 0.875 d.
    cubic.cp1 += w * d;
    if (prev >= 0 && !startFixed)
        alignDrawingStrokePartnerHandle(chain[static_cast<std::size_t>(prev)].cp2, cubic.p0,
                                        cubic.cp1);
    cubic.cp2 += e * d;
    if (next >= 0 && !nextFixed)
        alignDrawingStrokePartnerHandle(chain[static_cast<std::size_t>(next)].cp1, cubic.p3,
                                        cubic.cp2);
    // The neighbour gives way by 0.35 of the anchor's travel, 3.5 for a move of 10, and by nothing
    // if the anchor was held. In a loop of two cubics the same cubic is both prev and next, and
    // the extra condition lets only one of the two blocks shift it.
    if (prev >= 0 && (c > 0 || n >= 3)) {
        ThickCubic& before = chain[static_cast<std::size_t>(prev)];
        before.cp1 += 0.35 * (cubic.p0 - old0);
        before.cp2 += 0.35 * (cubic.p0 - old0);
    }
    if (next >= 0 && (c + 1 < n || n >= 3))
        chain[static_cast<std::size_t>(next)].cp1 += 0.35 * (cubic.p3 - old3);
    if (prev >= 0)
        alignDrawingStrokePartnerHandle(chain[static_cast<std::size_t>(prev)].cp2, cubic.p0,
                                        cubic.cp1);
    if (next >= 0)
        alignDrawingStrokePartnerHandle(chain[static_cast<std::size_t>(next)].cp1, cubic.p3,
                                        cubic.cp2);
    // The drift has moved the first handle of the cubic before, so the joints one step further
    // out, c - 1 and c + 2, are straightened last. Open ends are skipped by the smoothing itself.
    // In a loop of 4 with c = 0 these are joints 3 and 2; a loop of two has no joint further out.
    if (!closed) {
        if (c >= 1)
            smoothDrawingStrokeJoint(chain, c - 1, closed);
        if (c + 2 < n)
            smoothDrawingStrokeJoint(chain, c + 2, closed);
    } else if (n >= 3) {
        smoothDrawingStrokeJoint(chain, ((c - 1) % n + n) % n, closed);
        smoothDrawingStrokeJoint(chain, (c + 2) % n, closed);
    }
    clearFigureRenderCaches(figure);
}

// Removes an anchor by joining the two cubics that meet there, or by dropping the end cubic of an
// open chain. A chain with nothing left to join is removed along with its stroke or hole, and the
// result says which of these happened.
DrawingStrokeAnchorDeletion deleteDrawingStrokeEditAnchor(Figure& figure,
                                                          const DrawingStrokeEditTarget& target)
{
    DrawingStrokeAnchorDeletion result;
    if (target.kind != 0 && target.kind != 3)
        return result;
    bool closed = false;
    if (!writableEditChain(figure, target, &closed))
        return result;
    // The stroke and segment are looked up again because an emptied chain has to be erased from
    // the list that owns it.
    Segment* segment = figureDrawingSegment(figure, target.segmentId);
    DrawingStroke& stroke = segment->drawingStrokes[static_cast<std::size_t>(target.strokeIndex)];
    std::vector<ThickCubic>& chain =
        target.contourIndex >= 0
            ? stroke.holeContours[static_cast<std::size_t>(target.contourIndex)]
            : stroke.curves;
    const int n = static_cast<int>(chain.size());
    const int a = editAnchorIndex(target);
    // On a closed chain the end of the last cubic is anchor 0.
    const int index = closed ? (a < n ? a : 0) : a;
    if (index < 0 || n == 0)
        return result;
    // A single cubic cannot lose an anchor and remain a curve, and a loop of two would shrink to
    // one cubic, so the chain is emptied instead.
    if (n == 1 || (closed && n == 2)) {
        chain.clear();
    } else if (!closed) {
        if (index == 0) {
            chain.erase(chain.begin());
        } else if (index < n) {
            // The cubic before takes over the far half of the removed one: it keeps its own start
            // and first handle and gets the other's second handle, end and end pressure. Deleting
            // anchor 2 of 4 cubics makes cubic 1 end where cubic 2 did. The copying must precede
            // the erase, as removed refers into the chain.
            ThickCubic& before = chain[static_cast<std::size_t>(index - 1)];
            const ThickCubic& removed = chain[static_cast<std::size_t>(index)];
            before.cp2 = removed.cp2;
            before.p3 = removed.p3;
            before.pressure1 = removed.pressure1;
            chain.erase(chain.begin() + index);
        } else if (index == n) {
            chain.pop_back();
        } else {
            return result;
        }
    } else {
        // On a loop, anchor 0 joins cubic 0 into the last cubic. After the erase the former anchor
        // 1 is the new anchor 0.
        ThickCubic& before = chain[static_cast<std::size_t>((index - 1 + n) % n)];
        const ThickCubic& removed = chain[static_cast<std::size_t>(index)];
        before.cp2 = removed.cp2;
        before.p3 = removed.p3;
        before.pressure1 = removed.pressure1;
        chain.erase(chain.begin() + index);
    }
    result.deleted = true;
    if (chain.empty()) {
        if (target.contourIndex < 0) {
            // The chain and stroke references are dead after this erase, and later strokes move
            // down by one index.
            segment->drawingStrokes.erase(segment->drawingStrokes.begin() + target.strokeIndex);
            result.strokeRemoved = true;
        } else {
            stroke.holeContours.erase(stroke.holeContours.begin() + target.contourIndex);
            result.contourRemoved = true;
        }
    } else {
        // The anchor that moved into the freed place is selected next, limited to the last cubic.
        // Deleting the end of an open chain of 4 leaves 3 cubics and selects the start of cubic 2.
        result.nextTarget =
            editAnchorTarget(target.segmentId, target.strokeIndex, target.contourIndex,
                             std::min(static_cast<int>(chain.size()) - 1, index), 0);
    }
    clearFigureRenderCaches(figure);
    return result;
}

bool insertDrawingStrokeAnchorOnSegment(Figure& figure, const DrawingStrokeEditTarget& target,
                                        const QPointF& scenePoint,
                                        DrawingStrokeEditTarget* newTarget)
{
    if (target.kind != 4)
        return false;
    std::vector<ThickCubic>* chainPtr = writableEditChain(figure, target);
    if (!chainPtr)
        return false;
    std::vector<ThickCubic>& chain = *chainPtr;
    const int c = target.cubicIndex;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    // The split place is found afresh from the scene point; the target's stored curveParameter is
    // not used.
    const double t =
        nearestPointOnCubicInScene(map, chain[static_cast<std::size_t>(c)], scenePoint).first;
    // Clicks in the outer twentieths are refused, so that no tiny cubic arises next to an existing
    // anchor.
    if (t < 0.05 || t > 0.95)
        return false;
    ThickCubic first, second;
    splitThickCubic(chain[static_cast<std::size_t>(c)], t, first, second);
    // The new joint must not start as a corner. An outer joint still counts as one wherever the
    // neighbouring cubic carries its own flag, since the joint tests accept either side.
    first.cornerP0 = first.cornerP3 = false;
    second.cornerP0 = second.cornerP3 = false;
    chain[static_cast<std::size_t>(c)] = first;
    chain.insert(chain.begin() + c + 1, second);
    // The new anchor is the start of the second half. Cubics behind it move up by one index.
    if (newTarget)
        *newTarget =
            editAnchorTarget(target.segmentId, target.strokeIndex, target.contourIndex, c + 1, 0);
    clearFigureRenderCaches(figure);
    return true;
}

void breakDrawingStrokeCornerForHandle(Figure& figure, const DrawingStrokeEditTarget& target)
{
    if (target.kind != 1 && target.kind != 2)
        return;
    bool closed = false;
    std::vector<ThickCubic>* chain = writableEditChain(figure, target, &closed);
    if (!chain)
        return;
    // The first handle belongs to the joint at the cubic's start, the second to the one at its
    // end. No point moves: the flags only stop later handle moves from turning the partner.
    const int a = target.kind == 1 ? target.cubicIndex : target.cubicIndex + 1;
    setDrawingStrokeAnchorCornerFlags(*chain, a, closed);
    clearFigureRenderCaches(figure);
}

void toggleDrawingStrokeAnchorSmoothCorner(Figure& figure, const DrawingStrokeEditTarget& target)
{
    const DrawingStrokeEditTarget anchor = drawingStrokeEditAnchorForTarget(target);
    if (anchor.kind != 0 && anchor.kind != 3)
        return;
    bool closed = false;
    std::vector<ThickCubic>* chainPtr = writableEditChain(figure, anchor, &closed);
    if (!chainPtr)
        return;
    std::vector<ThickCubic>& chain = *chainPtr;
    const int n = static_cast<int>(chain.size());
    const int a = editAnchorIndex(anchor);
    // Open ends report as corners and come in here too, but the inner test and the smoothing both
    // pass over them, so their points and flags stay unchanged.
    if (drawingStrokeJointIsCornerAtInHandle(chain, a, closed) ||
        drawingStrokeJointIsCornerAtOutHandle(chain, a, closed)) {
        if (closed || (a > 0 && a < n)) {
            ThickCubic& p = chain[static_cast<std::size_t>(a <= 0 ? n - 1 : a - 1)];
            ThickCubic& nx = chain[static_cast<std::size_t>(a >= n ? 0 : a)];
            QPointF d = (closed && a <= 0) ? nx.p0 - p.p3 : nx.p0 - p.p0;
            double len = editLength(d);
            // Without a usable direction the handles are laid along the x axis, and a length of 1
            // makes h 0.25.
            if (len < 1e-4) {
                d = QPointF(1.0, 0.0);
                len = 1.0;
            }
            // The flags have to go before the smoothing below, which leaves a flagged joint alone.
            p.cornerP3 = false;
            nx.cornerP0 = false;
            const double h = std::max(0.25 * len, 0.001);
            const QPointF u = d / len;
            // Only retracted handles are drawn out, to a quarter of len: 25 for a length of 100.
            // Longer ones keep their length and are merely turned into line by the smoothing.
            if (editLength(p.p3 - p.cp2) <= 0.5)
                p.cp2 = p.p3 - h * u;
            if (editLength(nx.cp1 - nx.p0) <= 0.5)
                nx.cp1 = p.p3 + h * u;
        }
        smoothDrawingStrokeJoint(chain, a, closed);
    } else {
        // Turning a smooth joint into a corner leaves its handles in place, so the curve looks the
        // same until one of them is moved.
        setDrawingStrokeAnchorCornerFlags(chain, a, closed);
    }
    clearFigureRenderCaches(figure);
}

// Sets both handles at a joint from the positions of the neighbouring anchors and ignores the old
// handles. It returns false for the ends of an open chain and wherever no direction can be found.
bool autoSmoothDrawingStrokeAnchor(std::vector<ThickCubic>& chain, int a, bool closed, bool wide)
{
    const int n = static_cast<int>(chain.size());
    if (n == 0)
        return false;
    int pi = 0;
    if (closed) {
        a = ((a % n) + n) % n;
        pi = (a - 1 + n) % n;
    } else {
        if (a <= 0 || a >= n)
            return false;
        pi = a - 1;
    }
    ThickCubic& p = chain[static_cast<std::size_t>(pi)];
    ThickCubic& nx = chain[static_cast<std::size_t>(a)];
    // The two stored copies of the anchor may differ slightly, so both are set to their midpoint.
    const QPointF c = (nx.p0 + p.p3) / 2.0;
    nx.p0 = c;
    p.p3 = c;
    const double lp = editLength(c - p.p0);
    const double ln = editLength(nx.p3 - c);
    // A neighbouring anchor at the same place gives no direction. A loop of one cubic also ends
    // here, because its previous anchor is the joint itself.
    if (lp <= 1e-6 || ln <= 1e-6)
        return false;
    // The sum of the two unit directions halves the turn, whatever the distances. Coming from (0,
    // 0) through (10, 0) to (10, 10), it gives (1, 1), a tangent at 45 degrees.
    QPointF u = (c - p.p0) / lp + (nx.p3 - c) / ln;
    // Where the path doubles straight back the directions cancel, and the line between the
    // neighbours is used. If those coincide as well, there is nothing to go by.
    if (editLength(u) <= 1e-6) {
        u = nx.p3 - p.p0;
        if (editLength(u) <= 1e-6)
            return false;
    }
    u /= editLength(u);
    // Both handles get a third of the shorter side: with sides of 30 and 90 each is 10 long, so
    // neither overshoots the near anchor.
    double inLength = std::max(std::min(lp, ln) / 3.0, 0.001);
    double outLength = inLength;
    if (wide) {
        // In the wide form each side has its own length, so 30 and 90 give 10 and 30. Short sides
        // aim for 1.25 but stop at 0.42 of the side: a side of 2 gives 0.84.
        inLength = std::min(0.42 * lp, std::max(lp / 3.0, 1.25));
        outLength = std::min(0.42 * ln, std::max(ln / 3.0, 1.25));
    }
    p.cornerP3 = false;
    nx.cornerP0 = false;
    p.cp2 = c - inLength * u;
    nx.cp1 = c + outLength * u;
    return true;
}

// Runs one anchor command and returns true only if the chain really changed, so a caller can tell
// a repeated command from a real edit.
bool applyDrawingStrokeAnchorCommand(Figure& figure, const DrawingStrokeEditTarget& target,
                                     int command)
{
    const DrawingStrokeEditTarget anchor = drawingStrokeEditAnchorForTarget(target);
    if (anchor.kind != 0 && anchor.kind != 3)
        return false;
    // Resolved read-only first, so a target that fails does not detach the strokes. It also means
    // the writable chain below cannot be null.
    if (!resolveDrawingStrokeEditChain(std::as_const(figure), anchor))
        return false;
    bool closed = false;
    std::vector<ThickCubic>* chainPtr = writableEditChain(figure, anchor, &closed);
    std::vector<ThickCubic>& chain = *chainPtr;
    const std::vector<ThickCubic> before = chain;
    const int n = static_cast<int>(chain.size());
    int a = editAnchorIndex(anchor);
    switch (command) {
    case AnchorMakeSharp:
        if (closed) {
            // Folds anchor n onto 0, so that k starts at the joint and p ends there even when they
            // are the last and first cubics.
            a = ((a % n) + n) % n;
            ThickCubic& p = chain[static_cast<std::size_t>((a - 1 + n) % n)];
            ThickCubic& k = chain[static_cast<std::size_t>(a)];
            p.p3 = k.p0;
            // Both handles are pulled onto the anchor, which leaves them without direction. The
            // flags are set as well, so the joint stays a corner if a handle is drawn out again
            // later.
            p.cp2 = k.p0;
            k.cp1 = k.p0;
            setDrawingStrokeAnchorCornerFlags(chain, a, closed);
        } else if (a <= 0) {
            // An open end has one handle and one flag, so only that side is written. The other end
            // is dealt with in the last branch.
            chain[0].cp1 = chain[0].p0;
            chain[0].cornerP0 = true;
        } else if (a < n) {
            ThickCubic& p = chain[static_cast<std::size_t>(a - 1)];
            const QPointF anchorPoint = p.p3;
            p.cp2 = anchorPoint;
            chain[static_cast<std::size_t>(a)].cp1 = anchorPoint;
            setDrawingStrokeAnchorCornerFlags(chain, a, closed);
        } else {
            chain.back().cp2 = chain.back().p3;
            chain.back().cornerP3 = true;
        }
        break;
    case AnchorMakeSmooth:
        // Fails for the ends of an open chain, as they have no second side to be smooth with.
        if (!autoSmoothDrawingStrokeAnchor(chain, a, closed, false))
            return false;
        break;
    case AnchorBreakHandles:
        setDrawingStrokeAnchorCornerFlags(chain, a, closed);
        break;
    default:
        break;
    }
    // The comparison catches commands without effect, such as breaking handles that are already
    // broken, and unknown command numbers. The cached outline is then kept.
    bool same = before.size() == chain.size();
    for (std::size_t i = 0; same && i < chain.size(); ++i)
        same = editCubicsEqual(before[i], chain[i]);
    if (same)
        return false;
    clearFigureRenderCaches(figure);
    return true;
}
