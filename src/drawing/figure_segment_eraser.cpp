/*
 * Erases segments of one figure in a frame and splits the figure where the erasure breaks its
 * chain of joints. Touched segments are found by testing their drawn outline against the eraser
 * path, or one is named by a ready-made span; plain straight lines can be cut, the others go
 * whole. The work runs on a copy: survivors are collected, parent links mended, connected groups
 * turned into figures, and these then replace the original. Figures attached to the original are
 * redirected last, when the new ids are known.
 */
#include "drawing/figure_segment_eraser.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/segment.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Widths below 0.5 are raised to 0.5, so a hairline still has an area to hit. Cap style 1 is
// square, 2 is flat and other values are round.
QPainterPath strokeOutlineForSegmentEraser(const QPainterPath& path, double width, int capStyle)
{
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(0.5, width));
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(capStyle == 1 ? Qt::SquareCap : capStyle == 2 ? Qt::FlatCap : Qt::RoundCap);
    return stroker.createStroke(path);
}

double segmentEraserLineWidth(const Figure& figure, const Segment& segment)
{
    return figure.thickness * figure.scale * segment.thickness;
}

// Only these segments can be cut, since the cut is computed on the straight line between the two
// joints.
bool isPlainStraightLine(const Segment& segment)
{
    return segment.type == 0 && !segment.bendy && segment.curve == 0.0;
}

// Where the segment starts: the figure's location for a root, else its parent's tip. False when
// the parent is not in the figure.
bool segmentEraserStart(Utilities& u, const Figure& figure, const Segment& segment, QPointF& out)
{
    if (segment.parent == -1) {
        out = figure.location;
        return true;
    }
    const int position = figure.getSegmentPosition(segment.parent);
    if (position < 0)
        return false;
    out = u.getOffset(figure, figure.segments[static_cast<std::size_t>(position)], false);
    return true;
}

// The taper factor along a segment: start to middle over the first half, middle to end over the
// second.
double segmentTaperAt(const Segment& s, double t)
{
    if (s.taperStart == 1.0 && s.taperMiddle == 1.0 && s.taperEnd == 1.0)
        return 1.0;
    // With factors 1, 0.5 and 0, t = 0.25 gives 0.75 and t = 0.75 gives 0.25; both halves meet at
    // the middle factor.
    if (t <= 0.5)
        return s.taperStart + (s.taperMiddle - s.taperStart) * 2.0 * t;
    return s.taperMiddle + (s.taperEnd - s.taperMiddle) * (2.0 * t - 1.0);
}

// The erased stretch as fractions of the line, 0 at its start and 1 at its end, with the matching
// points.
struct SegmentCutResult
{
    double tStart = 0.0;
    double tEnd = 0.0;
    QPointF cutStart;
    QPointF cutEnd;
};

// The erased stretch of the line start -> end, found on its centre line. False when no part of
// the centre line lies under the eraser.
bool findErasedStretch(const QPointF& start, const QPointF& end, double width,
                       const EraserCircle* circle, const QPainterPath& path,
                       SegmentCutResult& result)
{
    const QPointF d = end - start;
    const double len = std::hypot(d.x(), d.y());
    const auto pointAt = [&](double t) { return start + d * t; };
    const auto inside = [&](double t) {
        const QPointF p = pointAt(t);
        // A circle takes precedence over the path and is tested together with the line's width;
        // the path is tested against the bare centre point.
        return circle ? circle->containsPoint(p, std::max(0.5, width)) : path.contains(p);
    };

    // About one step per 2 units, kept within 24 to 512: a length of 100 gives 50 steps, 10 gives
    // 24, and 3000 gives 512 steps nearly 6 units apart.
    const int n = std::clamp(static_cast<int>(std::ceil(len / 2.0)), 24, 512);
    std::vector<double> ts;
    ts.reserve(static_cast<std::size_t>(n) + 2);
    for (int i = 0; i <= n; ++i)
        ts.push_back(static_cast<double>(i) / n);
    // On a long line the samples can lie further apart than a small dab is wide. The point of the
    // line nearest to the dab's centre joins them, so a dab over the line always finds it.
    if (circle && len > 0.0) {
        const QPointF rel = circle->center - start;
        const double tNear =
            std::clamp((rel.x() * d.x() + rel.y() * d.y()) / (len * len), 0.0, 1.0);
        // Inserted in sorted order, because the boundary search below takes neighbouring entries
        // as neighbouring points on the line.
        ts.insert(std::lower_bound(ts.begin(), ts.end(), tNear), tNear);
    }

    // Only the first and last covered samples count, so an eraser path that crosses the line twice
    // also erases the part between the crossings.
    int first = -1;
    int last = -1;
    for (int i = 0; i < static_cast<int>(ts.size()); ++i) {
        if (!inside(ts[static_cast<std::size_t>(i)]))
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first < 0)
        return false;

    // Bisects between an uncovered and a covered sample: a stays outside and b inside, and 16
    // halvings shrink a gap of 2 units to about 0.00003.
    const auto boundary = [&](double outsideT, double insideT) {
        double a = outsideT;
        double b = insideT;
        for (int k = 0; k < 16; ++k) {
            const double mid = 0.5 * (a + b);
            if (inside(mid))
                b = mid;
            else
                a = mid;
        }
        return 0.5 * (a + b);
    };
    const int lastIndex = static_cast<int>(ts.size()) - 1;
    // When an end of the line is itself covered there is no uncovered neighbour to search from, so
    // the stretch starts at 0 or ends at 1.
    result.tStart = first == 0 ? 0.0
                               : boundary(ts[static_cast<std::size_t>(first - 1)],
                                          ts[static_cast<std::size_t>(first)]);
    result.tEnd = last == lastIndex ? 1.0
                                    : boundary(ts[static_cast<std::size_t>(last + 1)],
                                               ts[static_cast<std::size_t>(last)]);
    if (result.tEnd <= result.tStart)
        return false;
    result.cutStart = pointAt(result.tStart);
    result.cutEnd = pointAt(result.tEnd);
    return true;
}

// The piece is a copy and keeps the source's id and parent until the caller changes them. Its
// offset is stored without the figure's scale: from (10, 0) to (50, 0) at scale 2 becomes (20, 0).
// Length and angle are refreshed after the offset, not before.
Segment segmentEraserPiece(const Segment& source, const QPointF& from, const QPointF& to,
                           double scale)
{
    Segment piece = source;
    piece.setLocation((to - from) / std::max(scale, 1e-6));
    piece.setLengthAndAngle();
    return piece;
}

} // namespace

QRectF segmentEraserBounds(Utilities* utilities, const Figure& figure, const Segment& segment)
{
    Utilities& u = utilities ? *utilities : Utilities::instance();
    // Half the line width plus 2 spare units: a width of 10 pads by 7, which also gives a level
    // line a box with some height.
    const double pad = std::max(0.5, segmentEraserLineWidth(figure, segment)) * 0.5 + 2.0;
    const QPointF tip = u.getOffset(figure, segment, false);
    if (segment.type == 1) {
        // The box is a square centred on the tip that reaches the scaled length to each side, or
        // the padding if that is larger.
        const double half = std::max(pad, segment.length * figure.scale);
        return QRectF(tip.x() - half, tip.y() - half, 2.0 * half, 2.0 * half);
    }
    QPointF start;
    if (!segmentEraserStart(u, figure, segment, start))
        return QRectF();
    return QRectF(start, tip).normalized().adjusted(-pad, -pad, pad, pad);
}

QPainterPath segmentEraserHitPath(Utilities* utilities, const Figure& figure,
                                  const Segment& segment)
{
    if (segment.polyfillMarker)
        return QPainterPath();
    Utilities& u = utilities ? *utilities : Utilities::instance();
    const double w = segmentEraserLineWidth(figure, segment);
    if (segment.type == 1) {
        const RenderItem item = u.buildEllipsePath(figure, segment);
        QPainterPath ellipse = item.localToCanvas().map(item.strokedPath);
        // Joining the rim's outline to the ellipse makes both the interior and the outer half of
        // the line count as a hit.
        if (w > 0.0)
            ellipse = ellipse.united(strokeOutlineForSegmentEraser(ellipse, w, segment.capStyle));
        return ellipse;
    }
    const RenderItem item = u.getRenderItem(figure, segment);
    // A filled path already carries the line's width in its shape; stroking it again would widen
    // the hit area.
    const bool tapered = !item.filledPath.isEmpty();
    const QPainterPath& drawn = tapered ? item.filledPath : item.strokedPath;
    if (drawn.isEmpty())
        return QPainterPath();
    if (tapered || w <= 0.0)
        return drawn;
    return strokeOutlineForSegmentEraser(drawn, w, segment.capStyle);
}

bool eraseFigureSegments(Frame& frame, int figureId, const QPainterPath& eraserPath,
                         bool cutStraightSegments, const EraserCircle* circle,
                         const SegmentEraseSpan* span, std::set<int>* madeFigureIds)
{
    const int figurePosition = frame.getFigurePosition(figureId);
    if (figurePosition < 0)
        return false;
    Utilities& u = Utilities::instance();
    // Geometry is read from this copy throughout, so cutting one segment cannot shift the joints
    // of the next one tested.
    const Figure snapshot = frame.figures[static_cast<std::size_t>(figurePosition)];

    std::set<int> snapshotRoots;
    std::unordered_map<int, std::vector<int>> children;
    for (const Segment& s : snapshot.segments) {
        if (s.polyfillMarker)
            continue;
        if (s.parent == -1)
            snapshotRoots.insert(s.id);
        else
            children[s.parent].push_back(s.id);
    }

    std::vector<Segment> survivors;
    // Counted up locally, since the pieces made below are not in the snapshot this id was taken
    // from.
    int nextId = u.getNextSegmentId(snapshot);
    // New links are noted by segment id and applied after the loop, so a child may stand before or
    // after its parent in the list.
    std::map<int, int> reparent;
    std::set<int> orphans;
    std::map<int, QPointF> rootPlace;
    bool changed = false;

    for (const Segment& s : snapshot.segments) {
        if (s.polyfillMarker)
            continue;
        if (span) {
            // With a span the eraser path is not consulted: the named segment is affected and the
            // rest survive untouched.
            if (s.id != span->segmentId) {
                survivors.push_back(s);
                continue;
            }
        } else {
            const QPainterPath outline = segmentEraserHitPath(&u, snapshot, s);
            if (outline.isEmpty() || !outline.intersects(eraserPath)) {
                survivors.push_back(s);
                continue;
            }
        }
        changed = true;
        if (!cutStraightSegments || !isPlainStraightLine(s))
            continue; // removed whole

        const double w = snapshot.scale * snapshot.thickness * s.thickness;
        const double h = w * 0.5;
        QPointF start;
        QPointF end;
        if (span) {
            start = span->start;
            end = span->end;
        } else {
            if (!segmentEraserStart(u, snapshot, s, start))
                continue;
            end = u.getOffset(snapshot, s, false);
        }
        const double len = Utilities::getDistance(start, end);
        // Too short to divide, so it goes whole.
        if (len <= 0.001)
            continue;

        SegmentCutResult cut;
        if (span) {
            cut.tStart = span->tStart;
            cut.tEnd = span->tEnd;
            cut.cutStart = span->cutStart;
            cut.cutEnd = span->cutEnd;
        } else if (!findErasedStretch(start, end, w, circle, eraserPath, cut)) {
            continue;
        }

        const bool roundish = h > 0.0 && s.capStyle != 2;
        const double fNear = segmentTaperAt(s, cut.tStart);
        const double fFar = segmentTaperAt(s, cut.tEnd);
        double insetNear = 0.0;
        double insetFar = 0.0;
        // Round and square caps reach past the end of a line, so the ends are drawn back a little
        // from the gap, never beyond the line's own joints. A width of 10 without taper gives an
        // inset of 2: on a line from 0 to 100 cut between 0.4 and 0.6, the pieces end at 38 and
        // start at 62. A span's points are used as given.
        if (!span && roundish) {
            insetNear = std::min(cut.tStart * len, 0.4 * h * fNear);
            insetFar = std::min((1.0 - cut.tEnd) * len, 0.4 * h * fFar);
        }
        const QPointF dir = (end - start) / len;
        const QPointF nearEnd = cut.cutStart - insetNear * dir;
        const QPointF farStart = cut.cutEnd + insetFar * dir;
        // A remnant must be longer than this to be kept: 4 for an untapered width of 10, and 2 for
        // thin or flat-capped lines.
        const double minNear = roundish ? std::max(2.0, 0.8 * h * fNear) : 2.0;
        const double minFar = roundish ? std::max(2.0, 0.8 * h * fFar) : 2.0;

        const bool nearSurvives = Utilities::getDistance(start, nearEnd) > minNear;
        const bool farSurvives = Utilities::getDistance(farStart, end) > minFar;
        if (nearSurvives)
            survivors.push_back(segmentEraserPiece(s, start, nearEnd, snapshot.scale));
        const auto kidsIt = children.find(s.id);
        const std::vector<int> noKids;
        const std::vector<int>& kids = kidsIt == children.end() ? noKids : kidsIt->second;
        if (farSurvives) {
            Segment far = segmentEraserPiece(s, farStart, end, snapshot.scale);
            // The near piece keeps the old id, and the far one takes it only when no near piece is
            // left, so the two never share an id. The children go with the far piece because they
            // hang from the segment's tip.
            far.id = nearSurvives ? nextId++ : s.id;
            far.parent = -1;
            rootPlace[far.id] = farStart;
            for (int kid : kids)
                reparent[kid] = far.id;
            survivors.push_back(far);
        } else if (nearSurvives) {
            // With the far end gone, the children become roots placed where the near piece now
            // ends.
            for (int kid : kids) {
                orphans.insert(kid);
                rootPlace[kid] = nearEnd;
            }
        }
    }

    if (!changed)
        return false;

    // Reading through std::as_const keeps non-const access to the list for the figures that really
    // change.
    const auto detachFrom = [&frame](int id) {
        Utilities& util = Utilities::instance();
        for (std::size_t i = 0; i < frame.figures.size(); ++i)
            if (std::as_const(frame.figures)[i].attachedFigure == id)
                util.clearAttachedFigure(frame.figures[i]);
    };

    if (survivors.empty()) {
        frame.figures.erase(frame.figures.begin() + figurePosition);
        detachFrom(figureId);
        return true;
    }

    for (Segment& s : survivors) {
        if (const auto it = reparent.find(s.id); it != reparent.end())
            s.parent = it->second;
        else if (orphans.count(s.id))
            s.parent = -1;
    }

    std::unordered_set<int> survivorIds;
    for (const Segment& s : survivors)
        survivorIds.insert(s.id);
    std::vector<int> mainRoots;
    std::vector<int> newRoots;
    for (const Segment& s : survivors) {
        // In a chain A, B, C with B erased whole, A is still an original root, while C has lost
        // its parent and starts a new piece.
        if (s.parent == -1 && snapshotRoots.count(s.id))
            mainRoots.push_back(s.id);
        else if (s.parent == -1 || !survivorIds.count(s.parent))
            newRoots.push_back(s.id);
    }
    // If every survivor still has a surviving parent, the links form a loop; the smallest id then
    // serves as the starting point.
    if (mainRoots.empty() && newRoots.empty()) {
        int smallest = survivors.front().id;
        for (const Segment& s : survivors)
            smallest = std::min(smallest, s.id);
        newRoots.push_back(smallest);
    }

    std::unordered_map<int, std::vector<int>> survivorChildren;
    for (const Segment& s : survivors)
        if (s.parent != -1 && survivorIds.count(s.parent))
            survivorChildren[s.parent].push_back(s.id);
    // Shared by all calls of collect, so a segment lands in one component only.
    std::unordered_set<int> visited;
    const auto collect = [&](const std::vector<int>& roots) {
        std::unordered_set<int> component;
        std::vector<int> stack;
        for (int r : roots)
            if (visited.insert(r).second)
                stack.push_back(r);
        while (!stack.empty()) {
            const int id = stack.back();
            stack.pop_back();
            component.insert(id);
            if (const auto it = survivorChildren.find(id); it != survivorChildren.end())
                for (int kid : it->second)
                    if (visited.insert(kid).second)
                        stack.push_back(kid);
        }
        return component;
    };

    // A connected group that becomes one figure; its first root decides where that figure is
    // placed.
    struct Component
    {
        int firstRoot = -1;
        std::unordered_set<int> ids;
        bool keepsId = false;
    };
    std::vector<Component> components;
    // The original roots stay together in one component, as they all start at the figure's
    // location. Only this component keeps the figure's id.
    if (!mainRoots.empty())
        components.push_back({mainRoots.front(), collect(mainRoots), true});
    for (int root : newRoots) {
        std::unordered_set<int> ids = collect({root});
        if (!ids.empty())
            components.push_back({root, std::move(ids), false});
    }

    // The markers are rebuilt from the polyfills' draw-order codes below, and a code is brought up
    // to date only when the figure is saved: take each from where its marker stands now, or a
    // polyfill drawn or moved since the last open would drop back to its old place.
    CowVector<Polyfill> placedPolyfills = snapshot.polyfills;
    for (Polyfill& polyfill : placedPolyfills)
        polyfill.drawOrder = snapshot.getPolyfillDrawOrder(polyfill.id);

    std::vector<Figure> pieces;
    std::map<int, int> figureOfSegment;
    int keptFigureId = -1;
    for (const Component& c : components) {
        // Starting from a copy carries the figure's other settings over to each piece.
        Figure piece = snapshot;
        piece.segments.clear();
        piece.polyfills = placedPolyfills;
        piece.id = c.keepsId ? figureId : u.getNextFigureId();
        // A recorded cut point comes first, then the tip the erased parent had in the snapshot,
        // then the old location. In the chain A, B, C, the figure of C starts at B's old tip, so C
        // stays where it was drawn.
        if (const auto it = rootPlace.find(c.firstRoot); it != rootPlace.end()) {
            piece.setLocation(it->second);
        } else {
            const Segment* root = nullptr;
            for (const Segment& s : survivors)
                if (s.id == c.firstRoot)
                    root = &s;
            const int parentPosition =
                root && root->parent != -1 ? snapshot.getSegmentPosition(root->parent) : -1;
            piece.setLocation(
                parentPosition >= 0
                    ? u.getOffset(snapshot,
                                  snapshot.segments[static_cast<std::size_t>(parentPosition)],
                                  false)
                    : snapshot.location);
        }
        for (const Segment& s : survivors) {
            if (!c.ids.count(s.id))
                continue;
            Segment kept = s;
            // A parent outside this component cannot be found in the new figure, so the segment
            // becomes a root there.
            if (kept.parent != -1 && !c.ids.count(kept.parent))
                kept.parent = -1;
            piece.addSegment(kept);
            // A cut segment's id stays with its near piece if there is one, so figures attached to
            // the segment follow that piece.
            figureOfSegment[s.id] = piece.id;
        }
        // Runs once the piece has its segments, and the markers are then rebuilt from the
        // polyfills that are left.
        piece.polyfills = u.cleanUpPolyfills(piece);
        piece.syncPolyfillMarkersFromDrawOrder();
        if (c.keepsId)
            keptFigureId = piece.id;
        else if (madeFigureIds)
            madeFigureIds->insert(piece.id);
        pieces.push_back(std::move(piece));
    }

    frame.figures.erase(frame.figures.begin() + figurePosition);
    // The pieces go in at the old index and so keep the figure's place in the frame's order.
    frame.figures.insert(frame.figures.begin() + figurePosition, pieces.begin(), pieces.end());

    for (std::size_t i = 0; i < frame.figures.size(); ++i) {
        const Figure& other = std::as_const(frame.figures)[i];
        if (other.attachedFigure != figureId)
            continue;
        // Here -1 means no particular segment: the attached figure follows the piece with the old
        // id, or is released when no original root survived.
        if (other.attachedSegment == -1) {
            if (keptFigureId >= 0)
                frame.figures[i].attachedFigure = keptFigureId;
            else
                u.clearAttachedFigure(frame.figures[i]);
            continue;
        }
        // A segment that was erased whole has no entry, and the figure attached to it is released.
        const auto it = figureOfSegment.find(other.attachedSegment);
        if (it != figureOfSegment.end())
            frame.figures[i].attachedFigure = it->second;
        else
            u.clearAttachedFigure(frame.figures[i]);
    }
    return true;
}
