// The edit tool's reshaping of the selected segment: moving its tip (length and angle), bending
// it, widening a circle, and settling its stored length and angle when the drag ends.

#include "geometry/utilities.h"
#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_internal.h"
#include "geometry/utilities_scene.h"

#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>

using namespace geometry_edit;

namespace {

// Converts both ways in changeCurve, where angles are measured in radians but a bendy segment's
// curve is stored in degrees.
constexpr double kEditDegreesPerRadian = 57.295779513;

// The result lies between -pi and pi, so a difference of two directions can be nearly a full turn
// too large. turnedBy does not mind, as it only takes sine and cosine, but changeCurve has to wrap
// it.
double direction(const QPointF& v)
{
    return std::atan2(v.y(), v.x());
}

// The angle is in radians and a positive one turns +x towards +y: (1, 0) turned by pi/2 gives (0,
// 1). The length of the vector is kept.
QPointF turnedBy(const QPointF& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

// A nonzero curve alone is not enough: changeCurve also stores one on segments that are not bendy,
// and their drag vector must not be turned.
bool isBent(const Segment& s)
{
    return s.bendy && s.curve != 0.0;
}

// Thickness and ratio divide by a length ratio; a zero length must not store infinity or NaN.
void storeIfFinite(double& field, double value)
{
    if (std::isfinite(value))
        field = value;
}

// The edited figure (first selected) and segment (selected) in the current keyframe.
struct EditTarget
{
    Frame* frame = nullptr;
    Figure* figure = nullptr;
    int index = -1;
    // Looks the segment up by index at each call, so editPoint can fetch it again after
    // moveChildren has run. Valid only when findEditTarget filled the target, which rules out an
    // index of -1.
    Segment& segment() const { return figure->segments[static_cast<size_t>(index)]; }
};

// Fills all three fields or none, so callers need to test only the figure. The pointers lead into
// the keyframe itself, and edits through them change the stored frame.
EditTarget findEditTarget(Utilities& utilities)
{
    EditTarget target;
    if (!sceneOf(utilities))
        return target;
    const std::vector<int> selected = sceneOf(utilities)->sceneSelectedFigureIds();
    if (selected.empty())
        return target;
    Frame* frame = keyframe(utilities, -1);
    if (!frame)
        return target;
    Figure* figure = frame->findFigureMutable(selected.front());
    if (!figure)
        return target;
    const int index = figure->getSegmentPosition(sceneOf(utilities)->sceneSelectedSegmentId());
    if (index < 0)
        return target;
    target.frame = frame;
    target.figure = figure;
    target.index = index;
    return target;
}

// True when the segment hangs below `ancestor` through static segments only.
bool isStaticDescendant(const Figure& figure, const Segment& segment, int ancestor)
{
    if (!segment.isStatic)
        return false;
    int parent = segment.parent;
    std::vector<int> seen;
    // Climbs parent links until the ancestor turns up. With 3 below 2 below 1, segment 3 hangs
    // statically from 1 if 3 and 2 are static; the ancestor's own flag is not looked at. The list
    // of seen ids ends the walk if the links form a circle.
    while (parent != ancestor) {
        if (parent == -1 || std::find(seen.begin(), seen.end(), parent) != seen.end())
            return false;
        seen.push_back(parent);
        const int at = figure.getSegmentPosition(parent);
        if (at < 0)
            return false;
        const Segment& p = figure.segments[static_cast<size_t>(at)];
        if (!p.isStatic)
            return false;
        parent = p.parent;
    }
    return true;
}

} // namespace

// Moves the tip first, then everything that depends on it: child segments, figures attached at the
// tip, static segments placed relative to the bone, the segment's own ink, and finally the
// co-moving tips and attached figures. The later steps compare old with new, so the old base, tip,
// angle and ink handle are read before the location changes.
void Utilities::editPoint(const QPointF& target, bool adjustDependents)
{
    EditTarget edit = findEditTarget(*this);
    if (!edit.figure)
        return;
    Figure& f = *edit.figure;
    const int frameNumber = currentFrameNumber(*this);
    Segment& s = edit.segment();
    const QPointF base = geometry_detail::segmentBase(*this, f, s);
    const QPointF oldTip = getOffset(f, s, false);
    const double oldAngle = s.angle;
    const bool hadInk = !s.drawingStrokes.empty();
    QPointF spineRoot, endHandle;
    if (hadInk) {
        spineRoot = base;
        endHandle = segmentEndHandleWorldPoint(*this, f, s);
    }
    const double oldLength = getDistance(base, oldTip);

    // The target is in scene units and the location in unscaled figure units. With scale 2, base
    // (10, 10) and target (30, 10), the stored vector is (10, 0).
    QPointF v = (target - base) / f.scale;
    // On a bent segment the dragged point is the end of the arc, which lies in another direction
    // than the location. Adding the angle between the two makes the arc, not the straight
    // location, point at the target.
    if (isBent(s))
        v = turnedBy(v, direction(s.location) - direction(arcTip(*this, f, s)));
    s.setLocation(v);
    s.setLengthAndAngle();
    const QPointF newTip = getOffset(f, s, false);
    const double newLength = getDistance(base, newTip);
    const double k = newLength / oldLength;

    if (adjustDependents) {
        // A circle's ratio is its half width over its half length. With half length 50 and ratio
        // 1, doubling the length makes k 2: smart stores 0.5 and keeps the half width at 50, while
        // stretch stores 0.25 and narrows it to 25. Plain bones thin by k, and segments with ink
        // or an image by k squared.
        const bool plain = s.drawingStrokes.empty() && s.imageGroupId == -1;
        if (plain && s.type == 1) {
            if (s.stretch)
                storeIfFinite(s.ratio, s.ratio / (k * k));
            else if (s.smart)
                storeIfFinite(s.ratio, s.ratio / k);
        } else if (plain) {
            if (s.stretch)
                storeIfFinite(s.thickness, s.thickness / k);
        } else if (s.stretch) {
            storeIfFinite(s.thickness, s.thickness / (k * k));
        }
    }

    // With dontRotateChildren the turn is zero, but moveChildren still runs.
    const double t = s.dontRotateChildren ? 0.0 : s.angle - oldAngle;
    const int figureId = f.id;
    const int segmentId = s.id;
    moveChildren(figureId, segmentId, t, frameNumber, {});
    for (size_t i = 0; i < edit.frame->figures.size(); ++i) {
        Figure& g = edit.frame->figures[i];
        if (g.id == figureId || g.attachedFigure != figureId || g.attachedSegment != segmentId)
            continue;
        // The attached figure is seated on the new tip before its root segments (parent -1) turn.
        // Its ink is then mapped with the host's base and tips, so it follows the same change as
        // the host bone.
        g.setLocation(newTip);
        moveChildren(g.id, -1, t, frameNumber, {});
        if (figureHasInk(g)) {
            for (Segment& gs : g.segments)
                mapSegmentInkForSpineChange(*this, g, gs, base, oldTip, newTip);
            invalidateInk(*this, g);
        }
    }

    Segment& moved = edit.segment();
    if (adjustDependents && !moved.isStatic && moved.smart) {
        for (size_t i = 0; i < f.segments.size(); ++i) {
            Segment& c = f.segments[i];
            if (c.polyfillMarker || !isStaticDescendant(f, c, segmentId))
                continue;
            const QPointF tipNow = getOffset(f, c, false);
            const QPointF parentTip = geometry_detail::segmentBase(*this, f, c);
            const double m = getSlope(base, newTip);
            // A slope is the same for a bone and its reverse, so the sign of the distance carries
            // the direction. With parentRatio 0.25 and a new length of 200, d is 50, or -50 when
            // the tip has the smaller y, or lies to the left on a level bone.
            double d = c.parentRatio * newLength;
            if (newTip.y() == base.y()) {
                if (!(newTip.x() < base.x()))
                    d = -d;
            } else if (!(newTip.y() > base.y())) {
                d = -d;
            }
            const QPointF foot = getPointAtDistance(newTip, -m, d);
            double e = c.parentSideDistance * f.scale;
            // An upright bone's slope is taken as that of a tip just right of its base (getSlope),
            // so its side turns as for one: with a strict test the child jumped to the mirror side.
            if (base.x() <= newTip.x())
                e = -e;
            // The slopes -m and 1/m multiply to -1, so this sideways step runs at right angles to
            // the step along the bone that gave the foot.
            const QPointF nextTip = getPointAtDistance(foot, 1.0 / m, e);
            const double k2 = getDistance(parentTip, nextTip) / getDistance(tipNow, parentTip);
            if (c.imageGroupId != -1)
                storeIfFinite(c.thickness, c.thickness / k2);
            if (c.stretch) {
                storeIfFinite(c.ratio, c.ratio / (k2 * k2));
                storeIfFinite(c.thickness, c.thickness / k);
            } else {
                storeIfFinite(c.ratio, c.ratio / k2);
            }
            QPointF w = (nextTip - parentTip) / f.scale;
            if (isBent(c))
                w = turnedBy(w, direction(c.location) - direction(arcTip(*this, f, c)));
            c.setLocation(w);
            c.setLengthAndAngle();
        }
    }

    Segment& done = edit.segment();
    // The ink is mapped from the handle where it ended before the edit, which need not be the old
    // bone tip. The root stays in place.
    if (hadInk && !segmentHasRubberWarp(*this, f, done)) {
        mapSegmentInkForSpineMapping(*this, f, done, spineRoot, endHandle, spineRoot, newTip);
        invalidateInk(*this, f);
    }
    const Figure copy = f;
    applyCoMoveTipDelta(copy, segmentId, oldTip, newTip, frameNumber, false);
    // Copied again so that moveAttached gets the figure as applyCoMoveTipDelta left it.
    const Figure after = f;
    moveAttached(after, -1);
}

void Utilities::changeCurve(const QPointF& target)
{
    EditTarget edit = findEditTarget(*this);
    if (!edit.figure)
        return;
    Figure& f = *edit.figure;
    Segment& s = edit.segment();
    const int frameNumber = currentFrameNumber(*this);
    const QPointF base = geometry_detail::segmentBase(*this, f, s);
    const QPointF straightTip = getOffset(f, s, true);
    if (s.bendy) {
        const double a0 = direction(base - straightTip);
        const double a1 = direction(base - target);
        // Wraps the difference to the short way round: from 170 to -170 degrees it comes out as
        // -340 and becomes 20.
        double t = (a1 - a0) * kEditDegreesPerRadian;
        if (t > 180.0)
            t -= 360.0;
        else if (t < -180.0)
            t += 360.0;
        const double oldCurve = s.curve;
        // Within 2 degrees of the straight line the segment snaps to no curve. Beyond that, a 10
        // degree pull gives a curve of -40; the limit of 359 is reached just below 90 degrees.
        const double curve = std::clamp(std::abs(t) > 2.0 ? -4.0 * t : 0.0, -359.0, 359.0);
        s.curve = curve;
        // The children turn by the change in curve, sign reversed and in radians: going from 0 to
        // -40 turns them by about 0.7, which is 40 degrees.
        const double turn =
            s.dontRotateChildren ? 0.0 : (curve - oldCurve) / -kEditDegreesPerRadian;
        const int figureId = f.id;
        const int segmentId = s.id;
        moveChildren(figureId, segmentId, turn, frameNumber, {});
        // The figures on the bent tip follow it, and their world ink with them.
        VisitedSegments visited;
        reseatFiguresAtTip(*this, *edit.frame, f, edit.segment(), turn, frameNumber, visited);
        return;
    }
    double l;
    // Measures how far the target is from the chord's middle, along y for a mostly level bone and
    // along x otherwise. The sign flips with the bone's direction. Base (0, 0), tip (100, 0) and
    // target (50, -30) at scale 1 give l 30 and curve 60; swapping the ends gives -60.
    if (std::abs(base.y() - straightTip.y()) < std::abs(base.x() - straightTip.x())) {
        l = ((base.y() + straightTip.y()) / 2.0 - target.y()) / f.scale;
        if (base.x() > straightTip.x())
            l = -l;
    } else {
        l = ((base.x() + straightTip.x()) / 2.0 - target.x()) / f.scale;
        if (straightTip.y() > base.y())
            l = -l;
    }
    s.curve = std::abs(l) > 2.0 ? 2.0 * l : 0.0;
}

// The ratio is the target's distance from the segment's middle over half its length, whichever
// handle is dragged. For base (0, 0), tip (100, 0) and target (50, 25) it is 25 / 50 = 0.5.
void Utilities::changeCircleRatio(const QPointF& target, int handle)
{
    (void)handle;
    EditTarget edit = findEditTarget(*this);
    if (!edit.figure)
        return;
    Figure& f = *edit.figure;
    Segment& s = edit.segment();
    const QPointF base = geometry_detail::segmentBase(*this, f, s);
    const QPointF tip = getOffset(f, s, false);
    const QPointF middle = (base + tip) / 2.0;
    // A segment of zero length has no ratio to measure: it keeps the one it has.
    storeIfFinite(s.ratio, getDistance(target, middle) / (getDistance(base, tip) / 2.0));
}

// The pair from getParentInfo is handed to the caller, not stored here. A pair of zeros comes back
// both when nothing is selected and when the segment is not static.
std::pair<double, double> Utilities::finalizeEditTool()
{
    EditTarget edit = findEditTarget(*this);
    if (!edit.figure)
        return {0.0, 0.0};
    Segment& s = edit.segment();
    s.setLengthAndAngle();
    if (s.isStatic)
        return getParentInfo(*edit.figure, s);
    return {0.0, 0.0};
}
