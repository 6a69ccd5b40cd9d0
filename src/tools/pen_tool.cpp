/*
 * Builds a Bézier path from mouse events as a list of anchors and hands it to Director as one
 * stroke on commit. A press chooses a drag mode, moves act according to that mode, and the release
 * sets it back to 0. The query methods derive the preview from the anchors, the pointer and the
 * modifier state, so those must be updated before the views are refreshed. With auto-curve on,
 * previews compute handles from a temporary point list that can include the pointer as an extra
 * anchor, while the stored handles are rewritten only by a recompute.
 */
#include "tools/pen_tool.h"

#include "director/core/director.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/stroke_model.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double penGap(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

double penLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

ThickCubic penCubic(const QPointF& p0, const QPointF& cp1, const QPointF& cp2, const QPointF& p3,
                    bool corner0, bool corner3)
{
    ThickCubic c;
    c.p0 = p0;
    c.cp1 = cp1;
    c.cp2 = cp2;
    c.p3 = p3;
    c.cornerP0 = corner0;
    c.cornerP3 = corner3;
    return c;
}

} // namespace

// ---- queries ------------------------------------------------------------------------------------

double PenTool::hitTolerance() const
{
    if (!director)
        return 10.0;
    // A thickness of 40 gives 14; 10 would give 3.5 and is raised to 8, and 60 would give 21 and
    // is cut to 18.
    return std::clamp(0.35 * director->profile(PenGroup).brush.thickness, 8.0, 18.0);
}

bool PenTool::autoCurveEnabled() const
{
    return director && director->profile(PenGroup).ink.autoCurve;
}

double PenTool::autoCurveHandleScale() const
{
    if (!director)
        return 1.0 / 6.0;
    const double strength =
        std::clamp(director->profile(PenGroup).ink.autoCurveStrength, 0.0, 100.0);
    // Strength 50 gives 1/6, the value also used without a director. Strength 0 puts the handles
    // on their anchors and 100 doubles the scale to 1/3.
    return strength / 50.0 / 6.0;
}

bool PenTool::straightPreviewActive() const
{
    // Holds only between drags, with the same Alt-without-Control rule that makes a press add a
    // straight segment.
    return previewAlt && !previewControl && dragMode == 0 && !anchors.empty();
}

std::vector<bool> PenTool::straightOutFlagsFor(std::size_t n) const
{
    // n may be one more than the number of anchors when the pointer stands in as the next point;
    // that extra entry stays false.
    std::vector<bool> bits(n, false);
    for (std::size_t i = 0; i < n && i < anchors.size(); ++i)
        bits[i] = anchors[i].straightOut;
    return bits;
}

QPointF PenTool::snapToAngle(const QPointF& from, const QPointF& to)
{
    const QPointF d = to - from;
    const double length = penLength(d);
    // Too short a vector has no usable direction, so the point is returned unchanged.
    if (length < 1e-6)
        return to;
    // One step is 15 degrees. An offset of (10, 3) lies at about 16.7 degrees with length 10.44,
    // so it turns to 15 degrees and becomes about (10.08, 2.70).
    const double step = std::numbers::pi / 12.0;
    // std::round takes halves away from zero.
    const double angle = std::round(std::atan2(d.y(), d.x()) / step) * step;
    return from + length * QPointF(std::cos(angle), std::sin(angle));
}

QPointF PenTool::maybeSnapToAngle(const QPointF& from, const QPointF& to, const ToolModifiers& mods)
{
    return angleSnapActive(mods) ? snapToAngle(from, to) : to;
}

QPointF PenTool::placementCursor(const ToolModifiers& mods) const
{
    // The first anchor has nothing to snap from, and a closing click ends on the first anchor
    // whatever the angle.
    if (anchors.empty() || closeHover)
        return cursorPos;
    return maybeSnapToAngle(anchors.back().pos, cursorPos, mods);
}

QPointF PenTool::previewTargetPos() const
{
    // The preview ends exactly on the first anchor while closing, even if the pointer is only
    // within the hit tolerance.
    if (closeHover && !anchors.empty())
        return anchors.front().pos;
    return previewPos;
}

bool PenTool::hitCloseTarget(const QPointF& p) const
{
    // With fewer than three anchors a click on the first one does not close the path.
    return anchors.size() >= 3 && director && penGap(p, anchors.front().pos) <= hitTolerance();
}

int PenTool::hitLastControl(const QPointF& p) const
{
    if (anchors.empty() || !director)
        return -1;
    const double radius = 1.25 * hitTolerance();
    const PenAnchor& last = anchors.back();
    // Handles are tested before the anchor, because the three hit circles can overlap and the
    // anchor would otherwise hide a short handle. A handle within 1 unit of its anchor counts as
    // absent and falls through to the anchor test.
    if (penGap(p, last.outHandle) <= radius && penGap(last.outHandle, last.pos) > 1.0)
        return 1;
    if (penGap(p, last.inHandle) <= radius && penGap(last.inHandle, last.pos) > 1.0)
        return 2;
    if (penGap(p, last.pos) <= radius)
        return 0;
    return -1;
}

// ---- auto-curve geometry --------------------------------------------------------------------

std::vector<QPointF> PenTool::computeAutoCurveHandles(const std::vector<QPointF>& points,
                                                      bool closed,
                                                      const std::vector<bool>& straightBits,
                                                      double scale)
{
    const std::size_t n = points.size();
    std::vector<QPointF> handles(2 * n, QPointF(0.0, 0.0));
    if (n < 2)
        return handles;
    // The default scale of 1/6 makes k 1/3, so each handle is a third as long as the distance to
    // the neighbour on its side.
    const double k = 2.0 * scale;
    auto straight = [&straightBits](std::size_t i) {
        return i < straightBits.size() && straightBits[i];
    };
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF P = points[i];
        QPointF& in = handles[2 * i];
        QPointF& out = handles[2 * i + 1];
        in = P;
        out = P;
        // The ends of an open path have only one neighbour and keep both handles on the point. Two
        // points therefore give a straight segment.
        if (!closed && (i == 0 || i == n - 1))
            continue;
        const std::size_t prevIndex = i == 0 ? n - 1 : i - 1;
        const std::size_t nextIndex = i == n - 1 ? 0 : i + 1;
        const QPointF a = points[prevIndex] - P;
        const QPointF b = points[nextIndex] - P;
        const double la = penLength(a);
        const double lb = penLength(b);
        // Skipping coincident neighbours avoids the divisions by la and lb below. A point whose
        // outgoing segment is straight keeps both handles on itself, so the arriving segment bends
        // only at its other end.
        if (la < 1e-9 || lb < 1e-9 || straight(i))
            continue;
        if (straight(prevIndex)) {
            // The segment arriving here is straight: only the out-handle bends, toward the
            // next point.
            out = P + (lb * k) * (b / lb);
            continue;
        }
        // Scaling b to the length of a before subtracting makes the tangent depend on the
        // directions alone, not on which neighbour is nearer. With a = (-30, 0), b = (0, 60) and k
        // = 1/3, t is (30, 30) before normalising; the in-handle then lies 10 units back along it
        // and the out-handle 20 units forward.
        QPointF t = (la / lb) * b - a;
        const double lt = penLength(t);
        // t vanishes when both neighbours lie in the same direction, where the path doubles back.
        // The handles then stay on the point.
        t = lt < 1e-9 ? QPointF(0.0, 0.0) : t / lt;
        in = P - (la * k) * t;
        out = P + (lb * k) * t;
    }
    return handles;
}

// Replaces the stored handles and corner flags of the whole path, so handles pulled by hand do not
// survive it. A lone anchor is left as it is.
void PenTool::recomputeAutoCurveHandles(bool closed)
{
    const std::size_t n = anchors.size();
    if (n < 2)
        return;
    std::vector<QPointF> positions;
    positions.reserve(n);
    for (const PenAnchor& a : anchors)
        positions.push_back(a.pos);
    const std::vector<QPointF> handles =
        computeAutoCurveHandles(positions, closed, straightOutFlagsFor(n), autoCurveHandleScale());
    for (std::size_t i = 0; i < n; ++i) {
        anchors[i].inHandle = handles[2 * i];
        anchors[i].outHandle = handles[2 * i + 1];
    }
    // An anchor is a corner if the segment on either side is straight. The first anchor has an
    // arriving segment only when the path is closed, and its straight flag is then held by the
    // last anchor.
    for (std::size_t i = 0; i < n; ++i) {
        const bool own = anchors[i].straightOut;
        if (i == 0 && !closed)
            anchors[i].corner = own;
        else
            anchors[i].corner = own || anchors[i == 0 ? n - 1 : i - 1].straightOut;
    }
}

std::vector<ThickCubic> PenTool::cubicsFromAnchors(bool closed) const
{
    std::vector<ThickCubic> curves;
    const std::size_t n = anchors.size();
    if (n < 2)
        return curves;
    // Three anchors give two curves when open and three when closed; the modulo below leads the
    // last curve back to the first anchor.
    const std::size_t count = closed ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const PenAnchor& a = anchors[i];
        const PenAnchor& b = anchors[(i + 1) % n];
        curves.push_back(penCubic(a.pos, a.outHandle, b.inHandle, b.pos, a.corner, b.corner));
    }
    return curves;
}

std::vector<ThickCubic> PenTool::cubicsFromPointsAndHandles(const std::vector<QPointF>& points,
                                                            const std::vector<QPointF>& handles,
                                                            bool closed)
{
    std::vector<ThickCubic> curves;
    const std::size_t n = points.size();
    // The handle list must hold two entries per point, or the indexing below would run past its
    // end.
    if (n < 2 || handles.size() != 2 * n)
        return curves;
    const std::size_t count = closed ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1) % n;
        // A segment takes the out-handle of its start, at an odd index, and the in-handle of its
        // end, at an even index.
        curves.push_back(
            penCubic(points[i], handles[2 * i + 1], handles[2 * j], points[j], false, false));
    }
    return curves;
}

std::vector<ThickCubic> PenTool::autoCurveCubicsFromPositions(bool closed) const
{
    if (anchors.size() < 2)
        return {};
    std::vector<QPointF> positions;
    for (const PenAnchor& a : anchors)
        positions.push_back(a.pos);
    // The handles go into a temporary list, so hovering over the first anchor shows the closed
    // shape without changing the anchors.
    return cubicsFromPointsAndHandles(positions, previewHandles(positions, closed), closed);
}

std::vector<QPointF> PenTool::previewHandles(const std::vector<QPointF>& points, bool closed) const
{
    return computeAutoCurveHandles(points, closed, straightOutFlagsFor(points.size()),
                                   autoCurveHandleScale());
}

void PenTool::fillAutoCurvePreviewPoints(std::vector<QPointF>& points, bool& closed) const
{
    points.clear();
    for (const PenAnchor& a : anchors)
        points.push_back(a.pos);
    // A closed preview needs no pointer point, since its last segment ends on the first anchor.
    // Callers tell the cases apart by this flag and by whether the list is longer than the
    // anchors.
    closed = autoCurveEnabled() && closeHover && anchors.size() > 2 && director;
    if (closed)
        return;
    if (autoCurveEnabled() && hasRubberBand())
        points.push_back(previewTargetPos());
}

bool PenTool::hasRubberBand() const
{
    if (anchors.empty())
        return false;
    if (autoCurveEnabled() && closeHover && anchors.size() > 2 && !straightPreviewActive())
        return false; // the closed auto-curve path already holds the closing segment
    // While a new anchor's handles are pulled, or the last anchor or its handles are edited, no
    // next segment is being aimed. Mode 2 is left out because it shapes the closing segment, which
    // still has to be shown.
    if (dragMode == 1 || dragMode == 3 || dragMode == 4 || dragMode == 5)
        return false;
    const QPointF end = previewTargetPos();
    return penGap(end, anchors.back().pos) >= 1.0;
}

std::vector<ThickCubic> PenTool::committedCubics() const
{
    // The straight preview skips this branch and draws the stored handles. Otherwise the pointer
    // bends the last placed segment: three anchors and the pointer give three curves, and dropping
    // the last leaves the two already placed.
    if (!straightPreviewActive() && director && autoCurveEnabled()) {
        if (closeHover && anchors.size() > 2)
            return autoCurveCubicsFromPositions(true);
        if (hasRubberBand() && anchors.size() > 1) {
            std::vector<QPointF> points;
            bool closed = false;
            fillAutoCurvePreviewPoints(points, closed);
            std::vector<ThickCubic> curves =
                cubicsFromPointsAndHandles(points, previewHandles(points, closed), closed);
            // The rubber band is drawn on its own; the last placed segment keeps the shape it
            // has with the pointer as the next anchor.
            if (!closed && points.size() == anchors.size() + 1 && !curves.empty())
                curves.pop_back();
            return curves;
        }
    }
    return cubicsFromAnchors(false);
}

ThickCubic PenTool::rubberBandCubic() const
{
    ThickCubic c = penCubic({}, {}, {}, {}, false, false);
    if (anchors.empty())
        return c;
    const PenAnchor& last = anchors.back();
    const PenAnchor& first = anchors.front();
    const QPointF e = previewTargetPos();
    c.p0 = last.pos;
    c.p3 = e;
    c.cornerP0 = last.corner;
    c.cornerP3 = closeHover ? first.corner : true;
    // Both control points sit on their ends, which makes the segment a straight line.
    if (straightPreviewActive()) {
        c.cp1 = c.p0;
        c.cp2 = e;
        c.cornerP0 = c.cornerP3 = true;
        return c;
    }
    if (autoCurveEnabled() && anchors.size() > 1) {
        std::vector<QPointF> points;
        bool closed = false;
        fillAutoCurvePreviewPoints(points, closed);
        const std::size_t n = anchors.size();
        // Handles come from the same point list as in committedCubics, so the band meets the
        // placed segments with a matching tangent.
        if (closed || points.size() > n) {
            const std::vector<QPointF> h = previewHandles(points, closed);
            if (closed) {
                // The closing segment leaves by the last point's out-handle and arrives by the
                // first point's in-handle.
                c.cp1 = h[2 * (points.size() - 1) + 1];
                c.cp2 = h[0];
            } else {
                // The pointer is point n, just after the last anchor. With three anchors the band
                // uses entries 5 and 6.
                c.cp1 = h[2 * (n - 1) + 1];
                c.cp2 = h[2 * n];
            }
            c.cornerP0 = c.cornerP3 = false;
            return c;
        }
    }
    c.cp1 = last.outHandle;
    // An open band has no handle at the pointer, so its second control point sits on the end.
    c.cp2 = closeHover ? first.inHandle : e;
    return c;
}

QPointF PenTool::lastAnchorPos() const
{
    return anchors.empty() ? QPointF(0.0, 0.0) : anchors.back().pos;
}

QPointF PenTool::firstAnchorPos() const
{
    return anchors.empty() ? QPointF(0.0, 0.0) : anchors.front().pos;
}

QPointF PenTool::lastInHandle() const
{
    if (anchors.empty())
        return QPointF(0.0, 0.0);
    const std::size_t n = anchors.size();
    // Returns the handle as previewed, not as stored, so the drawn handle fits the curve that
    // bends with the pointer. A single anchor has no computed handles and uses its stored ones.
    if (!straightPreviewActive() && director && autoCurveEnabled() && n > 1) {
        std::vector<QPointF> points;
        bool closed = false;
        fillAutoCurvePreviewPoints(points, closed);
        if (points.size() >= n)
            return previewHandles(points, closed)[2 * (n - 1)];
    }
    return anchors.back().inHandle;
}

QPointF PenTool::lastOutHandle() const
{
    if (anchors.empty())
        return QPointF(0.0, 0.0);
    // The next segment would leave in a straight line, so the out-handle is shown collapsed.
    if (straightPreviewActive())
        return anchors.back().pos;
    const std::size_t n = anchors.size();
    if (director && autoCurveEnabled() && n > 1) {
        std::vector<QPointF> points;
        bool closed = false;
        fillAutoCurvePreviewPoints(points, closed);
        if (points.size() >= n)
            return previewHandles(points, closed)[2 * (n - 1) + 1];
    }
    return anchors.back().outHandle;
}

QPointF PenTool::firstInHandle() const
{
    if (anchors.empty())
        return QPointF(0.0, 0.0);
    const bool straightPreview = straightPreviewActive();
    // A straight closing segment would arrive without a handle.
    if (straightPreview && closeHover)
        return anchors.front().pos;
    if (!straightPreview && director && autoCurveEnabled() && anchors.size() > 1) {
        std::vector<QPointF> points;
        bool closed = false;
        fillAutoCurvePreviewPoints(points, closed);
        return previewHandles(points, closed)[0];
    }
    return anchors.front().inHandle;
}

QPointF PenTool::firstOutHandle() const
{
    if (anchors.empty())
        return QPointF(0.0, 0.0);
    if (!straightPreviewActive() && director && autoCurveEnabled() && anchors.size() > 1) {
        std::vector<QPointF> points;
        bool closed = false;
        fillAutoCurvePreviewPoints(points, closed);
        return previewHandles(points, closed)[1];
    }
    return anchors.front().outHandle;
}

bool PenTool::showLastHandles() const
{
    if (anchors.empty() || !director)
        return false;
    const QPointF pos = anchors.back().pos;
    return penGap(lastInHandle(), pos) > 1.0 || penGap(lastOutHandle(), pos) > 1.0;
}

bool PenTool::showCloseHandles() const
{
    // The first anchor's handles matter only while the path is about to close or its closing drag
    // is running.
    if (anchors.empty() || !director || !(closeHover || dragMode == 2))
        return false;
    const QPointF pos = anchors.front().pos;
    return penGap(firstInHandle(), pos) > 1.0 || penGap(firstOutHandle(), pos) > 1.0;
}

// ---- input --------------------------------------------------------------------------------------

void PenTool::refreshViews() const
{
    if (director)
        director->updateViews(false);
}

void PenTool::setHoverPreview(const ToolModifiers& mods)
{
    // cursorPos must be current here, and closeHover has to be set before placementCursor, which
    // reads it to decide whether to snap.
    closeHover = hitCloseTarget(cursorPos);
    previewControl = mods.control;
    previewAlt = mods.alt;
    previewShift = mods.shift;
    previewPos = placementCursor(mods);
}

bool PenTool::onMousePress(const ToolInputEvent& event)
{
    if (!director)
        return false;
    const QPointF p = event.scenePos;
    const ToolModifiers& mods = event.modifiers;
    // The pick is offered only before the first anchor, so a click in the middle of a path is not
    // diverted.
    if (anchors.empty() &&
        director->tryConsumeAddStrokesPick(p, mods.alt, mods.control, mods.shift))
        return true;
    cursorPos = p;
    pressPos = p;
    const bool straight = straightSegmentModifier(mods);

    if (!anchors.empty()) {
        // Closing is tested before the last anchor's controls, so it wins where their hit areas
        // overlap.
        if (hitCloseTarget(p)) {
            closeHover = true;
            if (straight) {
                PenAnchor& last = anchors.back();
                last.outHandle = last.pos;
                last.corner = true;
                last.straightOut = true;
                // With auto-curve on, the recompute in commitStroke does the same from the last
                // anchor's straightOut: the first in-handle stays on its anchor and the anchor
                // becomes a corner.
                if (!autoCurveEnabled()) {
                    anchors.front().inHandle = anchors.front().pos;
                    anchors.front().corner = true;
                }
                dragMode = 0;
                commitStroke(true);
                return true;
            }
            // Auto-curve leaves no handles to pull, so there is no closing drag and the press
            // commits.
            if (autoCurveEnabled()) {
                commitStroke(true);
                return true;
            }
            dragMode = 2; // the release commits
            refreshViews();
            return true;
        }
        // Grabbing an existing control uses up the press; no anchor is added.
        switch (hitLastControl(p)) {
        case 0:
            dragMode = 3;
            return true;
        case 1:
            dragMode = 4;
            return true;
        case 2:
            dragMode = 5;
            return true;
        default:
            break;
        }
    }

    straightPending = false;
    // The straight flag belongs to the anchor where the segment starts, so the previous anchor is
    // changed before the new one is appended.
    if (!anchors.empty() && straight) {
        PenAnchor& last = anchors.back();
        last.outHandle = last.pos;
        last.corner = true;
        last.straightOut = true;
        straightPending = true;
    }
    QPointF at = p;
    if (!anchors.empty() && mods.shift)
        at = snapToAngle(anchors.back().pos, at);
    PenAnchor anchor;
    anchor.pos = anchor.inHandle = anchor.outHandle = at;
    anchors.push_back(anchor);
    // The drag threshold is measured from pressPos, so it has to be the snapped position; with the
    // raw pointer, snapping alone could look like a drag.
    pressPos = cursorPos = previewPos = at;
    previewControl = mods.control;
    previewAlt = mods.alt;
    previewShift = mods.shift;
    if (autoCurveEnabled())
        recomputeAutoCurveHandles(false);
    rebuildCaches();
    dragMode = 1;
    director->selectedFigures.clear();
    director->selectedSegment = -1;
    refreshViews();
    return true;
}

bool PenTool::onMouseMove(const ToolInputEvent& event)
{
    if (!director)
        return false;
    cursorPos = event.scenePos;
    const ToolModifiers& mods = event.modifiers;
    const QPointF p = event.scenePos;
    switch (dragMode) {
    case 1: {
        PenAnchor& last = anchors.back();
        const QPointF q = maybeSnapToAngle(last.pos, p, mods);
        // Movement up to 2 units still counts as a click and leaves a corner without handles.
        if (penGap(q, pressPos) > 2.0) {
            last.outHandle = q;
            // A straight arriving segment allows no in-handle, so only the out-handle is pulled
            // and the anchor stays a corner.
            if (straightPending) {
                last.inHandle = last.pos;
                last.corner = true;
            } else {
                // Mirrors q through the anchor: with the anchor at (10, 10) and q at (14, 13), the
                // in-handle goes to (6, 7).
                last.inHandle = 2.0 * last.pos - q;
                last.corner = false;
            }
            rebuildCaches();
        }
        break;
    }
    case 2: {
        PenAnchor& first = anchors.front();
        const QPointF q = maybeSnapToAngle(first.pos, p, mods);
        if (penGap(q, first.pos) > 2.0) {
            first.outHandle = q;
            first.inHandle = 2.0 * first.pos - q;
            first.corner = false;
        }
        // Stays set even when the pointer leaves the first anchor, so the preview remains closed
        // for the whole drag.
        closeHover = true;
        break;
    }
    case 3: {
        // Snapping is measured from the anchor before the moved one, as when it was placed. A lone
        // anchor follows the pointer freely.
        const QPointF q =
            anchors.size() >= 2 ? maybeSnapToAngle(anchors[anchors.size() - 2].pos, p, mods) : p;
        PenAnchor& last = anchors.back();
        // Taken before pos is overwritten; moving both handles by it keeps their lengths and
        // directions.
        const QPointF offset = q - last.pos;
        last.pos = q;
        last.inHandle += offset;
        last.outHandle += offset;
        rebuildCaches();
        break;
    }
    case 4: {
        PenAnchor& last = anchors.back();
        const QPointF q = maybeSnapToAngle(last.pos, p, mods);
        last.outHandle = q;
        // A smooth anchor keeps its handles mirrored, while a corner leaves the other one alone.
        if (!last.corner)
            last.inHandle = 2.0 * last.pos - q;
        break;
    }
    case 5: {
        const QPointF q = maybeSnapToAngle(anchors.back().pos, p, mods);
        // Pulling the in-handle bends the arriving segment, so the anchor before it can no longer
        // mark that segment as straight.
        if (anchors.size() >= 2)
            anchors[anchors.size() - 2].straightOut = false;
        PenAnchor& last = anchors.back();
        last.inHandle = q;
        if (!last.corner)
            last.outHandle = 2.0 * last.pos - q;
        break;
    }
    default:
        setHoverPreview(mods);
        break;
    }
    refreshViews();
    return true;
}

bool PenTool::onMouseRelease(const ToolInputEvent& event)
{
    if (!director)
        return false;
    cursorPos = event.scenePos;
    straightPending = false;
    // The mode is cleared before the preview is updated, because hasRubberBand hides the band
    // during most drags.
    const int oldMode = dragMode;
    dragMode = 0;
    if (oldMode == 2) {
        commitStroke(true);
        return true;
    }
    // Handles pulled during the drag give way to computed ones. A first anchor keeps its pulled
    // handles until a second one is placed.
    if (oldMode == 1 && autoCurveEnabled() && anchors.size() >= 2)
        recomputeAutoCurveHandles(false);
    setHoverPreview(event.modifiers);
    rebuildCaches();
    refreshViews();
    return true;
}

void PenTool::abandonDrag()
{
    // The release that follows finds mode 0, so an abandoned closing drag does not commit the
    // path.
    dragMode = 0;
    straightPending = false;
}

void PenTool::onActivate()
{
    clearSession();
}

void PenTool::onDeactivate()
{
    // Read before the session is cleared, so the views are refreshed only if a path was there.
    const bool had = !anchors.empty();
    clearSession();
    if (had)
        refreshViews();
}

void PenTool::clearSession()
{
    anchors.clear();
    anchorPositions.clear();
    dragMode = 0;
    closeHover = false;
    straightPending = false;
    cursorPos = previewPos = QPointF(0.0, 0.0);
    previewControl = previewAlt = previewShift = false;
}

// Must follow any change to the number or positions of the anchors. Handle drags (modes 4 and 5)
// leave positions alone and skip it.
void PenTool::rebuildCaches()
{
    anchorPositions.clear();
    for (const PenAnchor& a : anchors)
        anchorPositions.push_back(a.pos);
}

void PenTool::updateHoverPreview(const ToolModifiers& mods)
{
    // Unlike setHoverPreview, this keeps closeHover, since a modifier change does not move the
    // pointer.
    previewControl = mods.control;
    previewAlt = mods.alt;
    previewShift = mods.shift;
    previewPos = placementCursor(mods);
}

void PenTool::syncModifierPreview(const ToolModifiers& mods)
{
    // During a drag the modifiers take effect with the next move event, which carries its own.
    if (!director || anchors.empty() || dragMode != 0)
        return;
    updateHoverPreview(mods);
    refreshViews();
}

bool PenTool::removeLastAnchor()
{
    if (anchors.empty())
        return false;
    anchors.pop_back();
    dragMode = 0;
    straightPending = false;
    // The segment that left this anchor is gone, so a later one must not inherit its straightness.
    if (!anchors.empty())
        anchors.back().straightOut = false;
    if (autoCurveEnabled() && anchors.size() >= 2)
        recomputeAutoCurveHandles(false);
    rebuildCaches();
    // Tested again because the path may have dropped below the three anchors needed to close.
    closeHover = hitCloseTarget(cursorPos);
    if (!director)
        return true;
    // No input event is at hand, so the current modifiers are asked from the director.
    const ToolModifiers mods = director->currentToolModifiers();
    previewControl = mods.control;
    previewAlt = mods.alt;
    previewShift = mods.shift;
    previewPos = placementCursor(mods);
    refreshViews();
    return true;
}

void PenTool::refreshLiveAutoCurve()
{
    if (!autoCurveEnabled() || anchors.size() < 2)
        return;
    recomputeAutoCurveHandles(false);
    rebuildCaches();
    refreshViews();
}

// ---- commit -------------------------------------------------------------------------------------

void PenTool::commitStroke(bool closed)
{
    // A single anchor has no segment, so the path is dropped without creating a figure.
    if (!director || anchors.size() < 2) {
        clearSession();
        refreshViews();
        return;
    }
    // Needed for closing in particular: the open computation leaves the end anchors without
    // handles, while the closed one gives both a tangent across the join.
    if (autoCurveEnabled())
        recomputeAutoCurveHandles(closed);
    std::vector<ThickCubic> curves = cubicsFromAnchors(closed);
    if (curves.empty()) {
        clearSession();
        refreshViews();
        return;
    }
    const ToolSettingsProfile& p = director->profile(PenGroup);
    DrawingStroke stroke;
    stroke.curves = std::move(curves);
    setDrawingStrokeClosed(stroke, closed);
    setDrawingStrokeThickness(stroke, p.brush.thickness);
    setDrawingStrokeBrushSettings(stroke, p.ink.brush);
    director->applyToolColorLinksToDrawingStroke(stroke, PenGroup, false);
    ensureDrawingStrokeId(stroke);
    director->createPenFigure(stroke);
    director->lastClicked = 2;
    clearSession();
    refreshViews();
}

bool PenTool::cancelOpenPath()
{
    // The result tells the caller whether there was a path to cancel.
    if (anchors.empty())
        return false;
    clearSession();
    return true;
}

bool PenTool::finishOpenPath()
{
    return anchors.size() >= 2 && finishOpenStroke();
}

bool PenTool::finishOpenStroke()
{
    // A lone anchor is kept and the path stays open, unlike a direct call to commitStroke, which
    // would discard it.
    if (anchors.size() < 2)
        return false;
    const int oldMode = dragMode;
    dragMode = 0;
    // Finishing in the middle of a closing drag still closes the path; in other modes it is left
    // open.
    commitStroke(oldMode == 2);
    return true;
}
