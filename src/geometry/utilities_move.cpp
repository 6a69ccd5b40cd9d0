// Moving points while the user drags: turning segments with their descendants, turning and
// translating figures and selections, stretching a tip by a scene offset, and measuring where a
// static segment sits against its anchor bone.

#include "geometry/utilities.h"
#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_internal.h"
#include "geometry/utilities_scene.h"

#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_split.h"

#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace geometry_edit;

namespace {

constexpr double kSnapStep = 0.26179939; // 15 degrees

double moveDirection(const QPointF& v)
{
    return std::atan2(v.y(), v.x());
}

QPointF moveTurnedBy(const QPointF& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

bool moveIsBent(const Segment& s)
{
    return s.bendy && s.curve != 0.0;
}

// A figure that moves as one rigid piece (riding on its host's turning tip, or turned with a
// selection) carries its world-space ink along: the ink moves with its root point and turns about
// it by the figure's turn, like its bones do. Its handles go with it, so bones and ink stay as they
// were to each other and nothing needs re-seating. Ink in local space follows the bones by itself,
// and ink bound to a rubber warp is left to the warp.
void carryFigureInk(Utilities& utilities, Figure& figure, const QPointF& delta, double turn)
{
    const bool moved = delta.x() != 0.0 || delta.y() != 0.0;
    if (!figureHasInk(figure) || (!moved && std::abs(turn) <= 1e-9))
        return;
    for (Segment& s : figure.segments) {
        if (!segmentHasPlainWorldInk(utilities, figure, s))
            continue;
        translateDrawingStrokesInPlace(s.drawingStrokes, delta);
        rotateSegmentDrawingStrokes(figure, s, figure.location, turn);
    }
    invalidateInk(utilities, figure);
}

// Brings the figures hanging on the host's root point, and those hanging on theirs, to the host's
// new location, with their world ink and with the figures on their tips.
void followRootPoint(Utilities& utilities, Frame& frame, const Figure& host,
                     VisitedFigures& visited)
{
    if (!visited.insert(host.id).second)
        return;
    for (size_t i = 0; i < frame.figures.size(); ++i) {
        Figure& q = frame.figures[i];
        if (q.id == host.id || q.attachedFigure != host.id || q.attachedSegment >= 0)
            continue;
        const QPointF delta = host.location - q.location;
        q.setLocation(host.location);
        carryFigureInk(utilities, q, delta, 0.0);
        const Figure copy = q;
        // Those on its root point first: placing its tips' figures also places its root point's
        // figures, but without their ink.
        followRootPoint(utilities, frame, copy, visited);
        utilities.moveAttached(copy, -1);
    }
}

} // namespace

namespace geometry_edit {

void reseatFiguresAtTip(Utilities& utilities, Frame& frame, Figure& figure, const Segment& segment,
                        double turn, int frameNumber, VisitedSegments& visited)
{
    for (size_t i = 0; i < frame.figures.size(); ++i) {
        Figure& g = frame.figures[i];
        if (g.id == figure.id || g.attachedFigure != figure.id || g.attachedSegment != segment.id)
            continue;
        const QPointF previous = g.location;
        const QPointF next = utilities.getOffset(figure, segment, false);
        g.setLocation(next);
        moveChildrenGuarded(utilities, g.id, -1, turn, frameNumber, {}, true, visited);
        carryFigureInk(utilities, g, next - previous, turn);
    }
}

void moveChildrenGuarded(Utilities& utilities, int figureId, int segmentId, double turn,
                         int frameNumber, const std::vector<int>& skipIds, bool turnInk,
                         VisitedSegments& visited)
{
    // Each (figure, segment) is descended from once: a parent cycle or an attachment cycle in a
    // damaged project cannot make this recurse without end.
    if (!visited.insert({figureId, segmentId}).second)
        return;
    Frame* frame = keyframe(utilities, frameNumber);
    if (!frame)
        return;
    Figure* figure = frame->findFigureMutable(figureId);
    if (!figure)
        return;
    if (turnInk && std::abs(turn) > 1e-9)
        rotateDescendantInk(utilities, *figure, segmentId, turn, skipIds);

    auto skipped = [&skipIds](int id) {
        return std::find(skipIds.begin(), skipIds.end(), id) != skipIds.end();
    };
    std::vector<int> children;
    for (size_t k = 0; k < figure->segments.size(); ++k) {
        Segment& child = figure->segments[k];
        if (child.polyfillMarker || skipped(child.id) || child.parent != segmentId)
            continue;
        children.push_back(child.id);
        child.angle = moveDirection(child.location) + turn;
        child.rotateSkinPicture(turn);
        child.buildLocation();
        // Attached figures of the frame asked for (not of whatever frame is current) follow the
        // child's new tip.
        reseatFiguresAtTip(utilities, *frame, *figure, child, turn, frameNumber, visited);
    }
    for (int child : children)
        moveChildrenGuarded(utilities, figureId, child, turn, frameNumber, skipIds, false, visited);
    if (std::abs(turn) > 1e-9 && figureHasInk(*figure))
        invalidateInk(utilities, *figure);
}

} // namespace geometry_edit

void Utilities::moveChildren(int figureId, int segmentId, double turn, int frameNumber,
                             std::vector<int> skipIds)
{
    VisitedSegments visited;
    moveChildrenGuarded(*this, figureId, segmentId, turn, frameNumber, skipIds, true, visited);
}

void Utilities::movePoint(const QPointF& target, bool rotate, const QPointF& pivot,
                          bool keepChildAngles, bool snapAngles)
{
    if (!sceneOf(*this))
        return;
    Frame* frame = keyframe(*this, -1);
    if (!frame)
        return;
    const int current = currentFrameNumber(*this);
    const std::vector<int> selected = sceneOf(*this)->sceneSelectedFigureIds();
    const int grabbedId = sceneOf(*this)->sceneGrabbedFigureId();
    const int s = sceneOf(*this)->sceneSelectedSegmentId();

    // A. The whole selection turns about the centre of its bounds.
    if (rotate && selected.size() >= 2) {
        const Figure* grabbed = frame->findFigure(grabbedId);
        if (!grabbed)
            return;
        if (!selectionBoundsValid) {
            std::vector<int> ids;
            for (int id : selected)
                for (int c : getAllConnectedIds(*frame, id))
                    if (std::find(ids.begin(), ids.end(), c) == ids.end())
                        ids.push_back(c);
            // A union by hand: QRectF::united drops rectangles without area, such as a bare
            // root point or a straight figure.
            QRectF bounds;
            bool first = true;
            for (int id : ids) {
                const Figure* f = frame->findFigure(id);
                if (!f)
                    continue;
                const QRectF b = figureGeometryBounds(*this, *f);
                bounds = first ? b
                               : QRectF(QPointF(std::min(bounds.left(), b.left()),
                                                std::min(bounds.top(), b.top())),
                                        QPointF(std::max(bounds.right(), b.right()),
                                                std::max(bounds.bottom(), b.bottom())));
                first = false;
            }
            selectionBounds = bounds;
            selectionBoundsValid = true;
        }
        const QPointF c = selectionBounds.center();
        const double d = moveDirection(target - c) - moveDirection(grabbed->location - c);
        std::vector<int> tops;
        for (int id : selected) {
            int top = id;
            VisitedFigures seen{id};
            for (const Figure* f = frame->findFigure(id); f && f->attachedFigure != -1;) {
                const int host = f->attachedFigure;
                const Figure* h = frame->findFigure(host);
                if (!h || !seen.insert(host).second)
                    break;
                top = host;
                f = h;
            }
            if (std::find(tops.begin(), tops.end(), top) == tops.end())
                tops.push_back(top);
        }
        for (int id : tops) {
            Figure* h = frame->findFigureMutable(id);
            if (!h)
                continue;
            const QPointF previous = h->location;
            h->setLocation(c + moveTurnedBy(previous - c, d));
            for (size_t k = 0; k < h->segments.size(); ++k) {
                Segment& root = h->segments[k];
                if (root.polyfillMarker || root.parent >= 0)
                    continue;
                root.setLocation(moveTurnedBy(root.location, d));
                root.rotateSkinPicture(d);
                root.getUpdatedAngle();
                // The bones only: the figure's ink is carried below as one piece.
                VisitedSegments visited;
                moveChildrenGuarded(*this, h->id, root.id, d, current, {}, false, visited);
                reseatFiguresAtTip(*this, *frame, *h, h->segments[k], d, current, visited);
            }
            // The figure turned about c as one rigid piece: its world ink, of the root segments
            // and of the descendants alike, moves with the root point and turns about it. No
            // later step moves it: the caller rebuilds the figure after a rotation.
            carryFigureInk(*this, *h, h->location - previous, d);
            const Figure copy = *h;
            VisitedFigures moved;
            followRootPoint(*this, *frame, copy, moved);
            rotateAttached(copy, d, -1, current);
        }
        return;
    }

    // B. Each selected figure in turn.
    for (int id : selected) {
        Figure* f = frame->findFigureMutable(id);
        if (!f)
            continue;
        if (s < 0) {
            // B1: the figures other than the grabbed one follow its move.
            const Figure* grabbed = frame->findFigure(grabbedId);
            if (f->id != grabbedId && grabbed) {
                f->setLocation(f->location + (target - grabbed->location));
                const Figure copy = *f;
                moveAttached(copy, -1);
            }
            continue;
        }
        const int index = f->getSegmentPosition(s);
        if (index < 0)
            return;
        if (rotate) {
            // B2: the figure turns about its root point.
            const QPointF tip = getOffset(*f, f->segments[static_cast<size_t>(index)], false);
            const double d = moveDirection(target - f->location) - moveDirection(tip - f->location);
            for (size_t k = 0; k < f->segments.size(); ++k) {
                Segment& root = f->segments[k];
                if (root.polyfillMarker || root.parent != -1)
                    continue;
                root.angle = moveDirection(root.location) + d;
                root.rotateSkinPicture(d);
                root.buildLocation();
                VisitedSegments visited;
                moveChildrenGuarded(*this, f->id, root.id, d, current, {}, true, visited);
                reseatFiguresAtTip(*this, *frame, *f, f->segments[k], d, current, visited);
            }
            for (Segment& root : f->segments)
                if (!root.polyfillMarker && root.parent == -1)
                    rotateRootSegmentInk(*this, *f, root, d);
            invalidateInk(*this, *f);
            const Figure copy = *f;
            rotateAttached(copy, d, -1, current);
            continue;
        }

        // B3: the selected segment turns towards the target; its length stays.
        Segment& seg = f->segments[static_cast<size_t>(index)];
        const QPointF oldTip = getOffset(*f, seg, false);
        const bool hadInk = !seg.drawingStrokes.empty();
        const QPointF base = geometry_detail::segmentBase(*this, *f, seg);
        QPointF v = target - base;
        const double old = moveDirection(seg.location);
        if (moveIsBent(seg))
            v = moveTurnedBy(v, old - moveDirection(arcTip(*this, *f, seg)));
        double next = moveDirection(v);
        if (sceneOf(*this)->grabAngleOffsetActive())
            next += sceneOf(*this)->grabAngleOffset();
        if (snapAngles)
            next = std::round(next / kSnapStep) * kSnapStep;
        seg.angle = next;
        seg.buildLocation();
        double t = 0.0;
        const bool computed = !(keepChildAngles && !snapAngles);
        if (computed) {
            t = seg.dontRotateChildren ? 0.0 : next - old;
            if (!seg.dontRotateChildren && !seg.skinBones.empty())
                seg.rotateSkinPicture(next - old);
        }
        const QPointF newTip = getOffset(*f, seg, false);
        const int segId = seg.id;
        for (size_t i = 0; i < frame->figures.size(); ++i) {
            Figure& g = frame->figures[i];
            if (g.id == f->id || g.attachedFigure != f->id || g.attachedSegment != segId)
                continue;
            g.setLocation(newTip);
            moveChildren(g.id, -1, t, current, {});
            if (figureHasInk(g)) {
                for (Segment& gs : g.segments)
                    mapSegmentInkForSpineChange(*this, g, gs, base, oldTip, newTip);
                invalidateInk(*this, g);
            }
        }
        moveChildren(f->id, segId, t, current, {});
        Segment& moved = f->segments[static_cast<size_t>(index)];
        if (hadInk && !segmentHasRubberWarp(*this, *f, moved)) {
            mapSegmentInkForSpineChange(
                *this, *f, moved, geometry_detail::segmentBase(*this, *f, moved), oldTip, newTip);
            invalidateInk(*this, *f);
        }
        const Figure copy = *f;
        applyCoMoveTipDelta(copy, segId, oldTip, newTip, current, keepChildAngles);
    }

    // C. Without a selected segment the figure itself turns or moves.
    if (s != -1)
        return;
    if (rotate || snapAngles) {
        if (selected.empty())
            return;
        Figure* f = frame->findFigureMutable(selected.front());
        if (!f)
            return;
        double a = moveDirection(f->location - pivot) * 57.295779513 + 180.0;
        if (snapAngles)
            a = std::round(a / 15.0) * 15.0;
        if (a > 357.0 || a < 3.0)
            a = 0.0;
        f->rotation = a;
    } else {
        if (selected.empty())
            return;
        Figure* grabbed = frame->findFigureMutable(grabbedId);
        if (!grabbed)
            return;
        grabbed->setLocation(target);
        const Figure copy = *grabbed;
        moveAttached(copy, -1);
    }
}

void Utilities::applySegmentTipWorldDelta(Figure& figure, Segment& segment, const QPointF& delta,
                                          int frameNumber, bool keepChildAngles)
{
    if ((std::abs(delta.x()) <= 1e-12 && std::abs(delta.y()) <= 1e-12) || segment.isStatic)
        return;
    const QPointF tip = getOffset(figure, segment, false);
    const double oldAngle = segment.angle;
    const QPointF base = geometry_detail::segmentBase(*this, figure, segment);
    QPointF v = (tip + delta - base) / figure.scale;
    if (moveIsBent(segment))
        v = moveTurnedBy(v, moveDirection(segment.location) -
                                moveDirection(arcTip(*this, figure, segment)));
    segment.setLocation(v);
    segment.setLengthAndAngle();
    const double t =
        (keepChildAngles || segment.dontRotateChildren) ? 0.0 : segment.angle - oldAngle;
    const int figureId = figure.id;
    const int segmentId = segment.id;
    moveChildren(figureId, segmentId, t, frameNumber, {});
    Frame* frame = keyframe(*this, frameNumber);
    if (!frame)
        return;
    Figure* stored = frame->findFigureMutable(figureId);
    Figure& host = stored ? *stored : figure;
    const int index = host.getSegmentPosition(segmentId);
    if (index < 0)
        return;
    // The riders' world ink goes with them, as on every other turning or moving tip: nothing
    // after this step would bring it back to its bones.
    VisitedSegments visited;
    reseatFiguresAtTip(*this, *frame, host, host.segments[static_cast<size_t>(index)], t,
                       frameNumber, visited);
}

std::pair<double, double> Utilities::getParentInfo(Figure& figure, Segment& segment)
{
    // Static segments reached through static segments only; each once.
    std::vector<int> seen;
    std::function<std::pair<double, double>(Segment&)> measure =
        [&](Segment& s) -> std::pair<double, double> {
        if (std::find(seen.begin(), seen.end(), s.id) != seen.end())
            return {0.0, 0.0};
        seen.push_back(s.id);
        if (!s.isStatic || s.parent == -1 || figure.getSegmentPosition(s.parent) < 0)
            return {0.0, 0.0};
        Segment anchor = figure.getSegment(s.parent);
        std::vector<int> walked{anchor.id};
        while (anchor.isStatic) {
            if (anchor.parent == -1 || figure.getSegmentPosition(anchor.parent) < 0)
                return {0.0, 0.0};
            if (std::find(walked.begin(), walked.end(), anchor.parent) != walked.end())
                return {0.0, 0.0};
            anchor = figure.getSegment(anchor.parent);
            walked.push_back(anchor.id);
        }
        const QPointF p0 = geometry_detail::segmentBase(*this, figure, anchor);
        const QPointF p1 = getOffset(figure, anchor, false);
        const QPointF t = getOffset(figure, s, false);
        const QPointF d = p1 - p0;
        const double l2 = d.x() * d.x() + d.y() * d.y();
        if (!(l2 > 0.0))
            return {0.0, 0.0};
        const double l = std::sqrt(l2);
        const double k = ((t.x() - p0.x()) * d.y() - (t.y() - p0.y()) * d.x()) / l2;
        const QPointF q(t.x() - k * d.y(), t.y() + k * d.x());
        double side = getDistance(t, q) / figure.scale;
        if (q.x() < t.x())
            side = -side;
        if (p1.y() < p0.y())
            side = -side;
        double ratio = getDistance(p1, q) / l;
        if (getDistance(q, p0) > l)
            ratio = -ratio;
        s.setParentSideDistance(side);
        s.parentRatio = ratio;
        const int id = s.id;
        for (size_t i = 0; i < figure.segments.size(); ++i) {
            if (!figure.segments[i].polyfillMarker && figure.segments[i].parent == id)
                measure(figure.segments[i]);
        }
        return {side, ratio};
    };
    return measure(segment);
}
