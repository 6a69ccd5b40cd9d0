// Hit tests: what a scene point designates in the current keyframe. Each test has its own
// radius, search order and tie-break; candidates are compared with a strict less-than, so of
// equal distances the one met first stays.

#include "geometry/utilities.h"

#include "geometry/centerline_samples.h"
#include "geometry/figure_hit.h"
#include "geometry/segment_cubic_controls.h"
#include "geometry/utilities_host.h"
#include "geometry/utilities_internal.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/segment.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <cmath>

using namespace geometry_detail;

namespace {

constexpr double kTipRadiusPx = 12.0;
constexpr double kRootRadiusPx = 10.0;
constexpr double kHandleRadiusPx = 12.0;

// Sum of the two axis distances, so a radius compared with it describes a diamond and not a
// circle. An offset of (8, 8) gives 16 and misses a radius of 12, although the straight distance
// is about 11.3.
double manhattan(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

// Decides whether a segment's tip may be picked. Static segments take part only under the listed
// tools, and a bendy one drops out once its curve passes 355 in either direction; exactly 355
// still counts.
bool pointCandidate(const Segment& s, int tool)
{
    if (s.polyfillMarker)
        return false;
    if (s.isStatic && !(tool == 1 || tool == 2 || tool == 3 || tool == 5 || tool == 16))
        return false;
    return !(s.bendy && std::abs(s.curve) > 355.0);
}

// Decides whether a segment's body may be picked. It is stricter than pointCandidate on static
// segments, which need tool 1, but sets no limit on the curve.
bool bodyCandidate(const Segment& s, int tool)
{
    return !s.polyfillMarker && (!s.isStatic || tool == 1);
}

// Null covers both a missing host and a host without a current keyframe. A caller that gets a
// frame back therefore knows that its host exists too.
const Frame* currentKeyframe(const UtilitiesHost* host)
{
    return host ? host->hostCurrentKeyframe() : nullptr;
}

enum class BodyKind { Straight, Circle, Curved };

// The value depends on the kind: the squared distance to the bone for Straight, the squared
// distance to the centre for Circle, and 0 for a Curved hit. A straight bone reports a hit at any
// distance, so the caller has to apply its own limit to the value.
struct BodyTest
{
    BodyKind kind = BodyKind::Straight;
    bool hit = false;
    double value = 0.0;
};

} // namespace

namespace {

// The positions of one figure's segments for a sweep over many figures. Each segment's step and
// its parent's position are read from small tables built in one pass, not looked up among the
// (large) segment records on every walk up the chain; the sums run in the same order as
// Utilities::getOffset, so every position is the same to the last bit.
class FigurePositions
{
public:
    // Has to run before tip or base is asked, and again after any change to the figure. All three
    // tables share the index of figure.segments, and resizing them lets an object used for many
    // figures keep its storage.
    void reset(const Utilities& u, const Figure& figure)
    {
        const std::size_t n = figure.segments.size();
        location_ = figure.location;
        ids_.resize(n);
        parents_.resize(n);
        steps_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Segment& s = figure.segments[i];
            // Markers are no bones: lookups never land on one.
            ids_[i] = s.polyfillMarker ? kNoBone : s.id;
            parents_[i] = s.parent;
            // Utilities::segmentStep of the segment, not straightened.
            steps_[i] = s.bendy ? u.getBendyPoints(figure, s).first : figure.scale * s.location;
        }
    }
    // Utilities::getOffset(figure, segment i, false).
    QPointF tip(std::size_t i) const
    {
        // Starting with the location and then adding steps from the segment upwards is what keeps
        // the result identical to getOffset; another order could round differently.
        QPointF sum = location_ + steps_[i];
        int parentId = parents_[i];
        // The guard allows at most as many steps as there are segments, so parent links that form
        // a loop still end. A parent that cannot be found ends the walk as a root would.
        for (std::size_t guard = 0; parentId >= 0 && guard < ids_.size(); ++guard) {
            const int index = positionOf(parentId);
            if (index < 0)
                break;
            sum += steps_[std::size_t(index)];
            parentId = parents_[std::size_t(index)];
        }
        return sum;
    }
    // segmentBase(u, figure, segment i): the parent's tip, or the figure's location.
    QPointF base(std::size_t i) const
    {
        if (parents_[i] < 0)
            return location_;
        const int index = positionOf(parents_[i]);
        // A parent id that names no bone is treated like a missing parent.
        return index < 0 ? location_ : tip(std::size_t(index));
    }

private:
    // Lies far below the range of a 32-bit int, so no segment or parent id can equal it. This is
    // why ids_ holds long long while the parents stay int.
    static constexpr long long kNoBone = -(1LL << 40);
    int positionOf(int id) const
    {
        // Of repeated ids the first one stored is found.
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] == id)
                return int(i);
        return -1;
    }
    QPointF location_;
    std::vector<long long> ids_;
    std::vector<int> parents_;
    std::vector<QPointF> steps_;
};

// The body test of one segment (index i of the figure) against the point.
BodyTest testBody(Utilities& u, const Figure& figure, const FigurePositions& positions,
                  std::size_t i, const QPointF& p)
{
    BodyTest result;
    const Segment& s = figure.segments[i];
    const QPointF base = positions.base(i);
    // The chord ignores any bend, so for a bendy segment chordEnd can differ from
    // positions.tip(i).
    const QPointF step = figure.scale * s.location;
    const QPointF chordEnd = base + step;
    if (s.type == 1) {
        result.kind = BodyKind::Circle;
        const QPointF c = (base + chordEnd) / 2.0;
        // Half the chord plus half the drawn line width, so the outer edge of the stroke counts as
        // body. A scaled length of 40 with thickness 6 and figure thickness and scale 1 gives 20 +
        // 3 = 23; a ratio of 0.5 then makes across 11.5.
        const double along = std::hypot(step.x(), step.y()) / 2.0 +
                             s.thickness * figure.thickness * figure.scale / 2.0;
        const double across = s.ratio * along;
        QPointF test = p;
        // The ellipse is built upright with its long measure on the y axis, so the point is turned
        // back by the bone's angle about the centre instead of turning the outline. With ratio 1
        // the shape is a circle and the turn would change nothing.
        if (s.ratio != 1.0) {
            const double theta =
                std::atan2(base.y() - chordEnd.y(), base.x() - chordEnd.x()) - 1.57079633;
            const QPointF d = p - c;
            const double cs = std::cos(-theta), sn = std::sin(-theta);
            test = c + QPointF(d.x() * cs - d.y() * sn, d.x() * sn + d.y() * cs);
        }
        // The ellipse's outline stays within its box, so a point outside the box is outside it:
        // most segments of a busy frame are settled without building the outline.
        const bool outsideBox = across > 0.0 && along > 0.0 &&
                                (test.x() < c.x() - across || test.x() > c.x() + across ||
                                 test.y() < c.y() - along || test.y() > c.y() + along);
        if (!outsideBox) {
            QPainterPath ellipse;
            ellipse.addEllipse(c, across, along);
            result.hit = ellipse.contains(test);
        }
        const QPointF d = p - c;
        // Measured to the centre and not the outline, so of two overlapping circles the one whose
        // centre is nearer can win.
        result.value = QPointF::dotProduct(d, d);
        return result;
    }
    if (s.curveGeometry == 2) {
        // Drawn as the cubic of its skin-guide curve, whatever its bend: picked along it.
        result.kind = BodyKind::Curved;
        // Reaches 5 scene units to each side of the point. Unlike the tip and handle radii it does
        // not follow the canvas zoom.
        const QRectF box(p.x() - 5.0, p.y() - 5.0, 10.0, 10.0);
        const QPointF tip = positions.tip(i);
        QPointF c1;
        QPointF c2;
        segmentCubicControls(s, base, tip, c1, c2);
        // The curve lies inside the hull of its control points.
        const double left = std::min({base.x(), tip.x(), c1.x(), c2.x()});
        const double right = std::max({base.x(), tip.x(), c1.x(), c2.x()});
        const double top = std::min({base.y(), tip.y(), c1.y(), c2.y()});
        const double bottom = std::max({base.y(), tip.y(), c1.y(), c2.y()});
        // The comparisons are strict, so a curve whose bounds merely touch the box still gets the
        // exact test. Returning here leaves hit false.
        if (right < box.left() || left > box.right() || bottom < box.top() || top > box.bottom())
            return result;
        QPainterPath path(base);
        path.cubicTo(c1, c2, tip);
        // QPainterPath::intersects also counts the area a path encloses, so a box between the
        // curve and its chord is a hit. That area lies within the hull as well, so the early
        // return above cannot lose it.
        result.hit = path.intersects(box);
        result.value = 0.0;
        return result;
    }
    if (s.curve == 0.0) {
        const double len2 = QPointF::dotProduct(step, step);
        QPointF nearest = chordEnd;
        // The point is projected on the chord and held between its ends. With base (0, 0), step
        // (10, 0) and p (13, 4), t is 1.3 and becomes 1, the nearest point is (10, 0) and the
        // value is 9 + 16 = 25. A chord of zero length keeps chordEnd, which equals the base, and
        // avoids dividing by zero.
        if (len2 > 0.0) {
            const double t = std::clamp(QPointF::dotProduct(p - base, step) / len2, 0.0, 1.0);
            nearest = base + t * step;
        }
        const QPointF d = p - nearest;
        result.value = QPointF::dotProduct(d, d);
        result.hit = true;
        return result;
    }
    result.kind = BodyKind::Curved;
    const QRectF box(p.x() - 5.0, p.y() - 5.0, 10.0, 10.0);
    QPainterPath path(base);
    // A bendy bone follows its arc, any other curved bone a quadratic through one control point;
    // both are tested as paths against the same box.
    if (s.bendy) {
        const BendyInfo info = u.makeBendyInfo(figure, s);
        // The arc lies on its circle: a box away from the circle's square cannot meet it.
        const QRectF circle = info.rect.normalized();
        if (circle.right() < box.left() || circle.left() > box.right() ||
            circle.bottom() < box.top() || circle.top() > box.bottom())
            return result;
        path.arcTo(info.rect, info.startAngle, info.sweep);
    } else {
        const QPointF tip = positions.tip(i);
        const QPointF control = Utilities::segmentCurveControlPoint(figure, s, base, tip);
        // The curve lies inside the triangle of its control points.
        const double left = std::min({base.x(), tip.x(), control.x()});
        const double right = std::max({base.x(), tip.x(), control.x()});
        const double top = std::min({base.y(), tip.y(), control.y()});
        const double bottom = std::max({base.y(), tip.y(), control.y()});
        if (right < box.left() || left > box.right() || bottom < box.top() || top > box.bottom())
            return result;
        path.quadTo(control, tip);
    }
    result.hit = path.intersects(box);
    result.value = 0.0;
    return result;
}

} // namespace

// Tips are tried before roots and both share one best distance, so a root has to be strictly
// nearer than the best tip to replace it. Figures are walked from the last stored to the first,
// which gives the later figure the win when distances are equal.
FigureHit Utilities::findClosestPointAmong(const CowVector<Figure>& figures, const QPointF& point,
                                           const FigureHitOptions& options)
{
    FigureHit hit;
    double best = 20000.0;
    // Kept between calls only for its storage; the reset for each figure overwrites all that a
    // former sweep left.
    thread_local FigurePositions positions;
    for (auto f = figures.rbegin(); f != figures.rend(); ++f) {
        positions.reset(*this, *f);
        for (std::size_t i = 0; i < f->segments.size(); ++i) {
            const Segment& s = f->segments[i];
            if (!pointCandidate(s, options.currentTool))
                continue;
            const double d = manhattan(positions.tip(i), point);
            if (d < options.tipRadius && d < best) {
                hit.figureId = f->id;
                hit.segmentId = s.id;
                best = d;
            }
        }
    }
    for (auto f = figures.rbegin(); f != figures.rend(); ++f) {
        // An attached figure cannot be picked by its root here, though its tips took part above.
        if (f->attachedFigure != -1)
            continue;
        const double d = manhattan(f->location, point);
        if (d < options.rootRadius && d < best) {
            hit.figureId = f->id;
            hit.segmentId = -1;
            best = d;
        }
    }
    // Stays 20000 when nothing was in reach, so the distance alone is no sign of a hit.
    hit.distance = best;
    return hit;
}

// Compares three kinds of body through one running value. Of the options only the current tool is
// used; the reach comes from the fixed limits here and in testBody.
FigureHit Utilities::findClosestSegmentAmong(const CowVector<Figure>& figures, const QPointF& point,
                                             const FigureHitOptions& options)
{
    FigureHit hit;
    double best = 144.0;
    bool taken = false;
    thread_local FigurePositions positions;
    for (auto f = figures.rbegin(); f != figures.rend(); ++f) {
        positions.reset(*this, *f);
        for (std::size_t i = 0; i < f->segments.size(); ++i) {
            const Segment& s = f->segments[i];
            if (!bodyCandidate(s, options.currentTool))
                continue;
            const BodyTest t = testBody(*this, *f, positions, i, point);
            bool take = false;
            switch (t.kind) {
            case BodyKind::Straight:
                // The value is a squared distance, so 144 means within 12 scene units. The limit
                // is tested separately from best because a circle taken earlier may have left a
                // larger value there.
                take = t.value < 144.0 && (!taken || t.value < best);
                break;
            case BodyKind::Circle:
                // The first circle that contains the point is taken however far its centre is. If
                // that stores 900, a straight bone with value 100 met later still replaces it.
                take = t.hit && (!taken || t.value < best);
                break;
            case BodyKind::Curved:
                // A curved hit stores 0, and no later value can be less than that, so it ends the
                // contest although the loops run on. It replaces a straight bone or circle taken
                // earlier unless that one already stands at 0.
                take = t.hit && (!taken || best > 0.0);
                break;
            }
            if (take) {
                hit.figureId = f->id;
                hit.segmentId = s.id;
                best = t.value;
                taken = true;
            }
        }
    }
    return hit;
}

namespace {
// Radii are given in screen pixels and turned into scene units through the canvas.
FigureHitOptions optionsFor(const Utilities& u, const UtilitiesHost* host)
{
    FigureHitOptions options;
    // Without a host the tool counts as 0, under which static segments are candidates for neither
    // points nor bodies.
    options.currentTool = host ? host->hostCurrentTool() : 0;
    options.tipRadius = u.sceneLengthFromScreenPixels(kTipRadiusPx);
    options.rootRadius = u.sceneLengthFromScreenPixels(kRootRadiusPx);
    options.handleRadius = u.sceneLengthFromScreenPixels(kHandleRadiusPx);
    return options;
}
} // namespace

FigureHit Utilities::findClosestPoint(const QPointF& point, bool)
{
    // Done before the keyframe is looked up, so the selected segment is cleared even when the
    // search then finds nothing.
    if (host)
        host->hostClearSelectedSegment();
    const Frame* frame = currentKeyframe(host);
    if (!frame)
        return FigureHit();
    return findClosestPointAmong(frame->figures, point, optionsFor(*this, host));
}

// Like findClosestPointAmong for one given figure, but its root can be picked even when the figure
// is attached, and the selected segment is left alone.
FigureHit Utilities::findClosestPointInFigure(const QPointF& point, Figure figure)
{
    const FigureHitOptions options = optionsFor(*this, host);
    FigureHit hit;
    // Filled in before any test, so it does not tell whether something was hit. The distance does:
    // it stays 20000 when neither a tip nor the root was in reach.
    hit.figureId = figure.id;
    double best = 20000.0;
    for (const Segment& s : figure.segments) {
        if (!pointCandidate(s, options.currentTool))
            continue;
        const double d = manhattan(getOffset(figure, s, false), point);
        if (d < options.tipRadius && d < best) {
            hit.segmentId = s.id;
            best = d;
        }
    }
    const double root = manhattan(figure.location, point);
    // The root must be strictly nearer than the best tip; at equal distance the tip stays.
    if (root < best && root < options.rootRadius) {
        hit.segmentId = -1;
        best = root;
    }
    hit.distance = best;
    return hit;
}

FigureHit Utilities::findClosestFigureRoot(const QPointF& point)
{
    if (host)
        host->hostClearSelectedSegment();
    const Frame* frame = currentKeyframe(host);
    FigureHit hit;
    if (!frame)
        return hit;
    const FigureHitOptions options = optionsFor(*this, host);
    double best = 20000.0;
    // Attached figures have the first pass to themselves, and the others are looked at only if it
    // found none. With a radius of 10, an attached root at distance 9 wins over a free one at
    // distance 2.
    for (int pass = 0; pass < 2 && hit.figureId == -1; ++pass) {
        for (const Figure& f : frame->figures) {
            const bool attached = f.attachedFigure != -1;
            if (pass == 0 ? !attached : f.attachedFigure >= 0)
                continue;
            const double d = manhattan(f.location, point);
            if (d < options.rootRadius && d < best) {
                hit.figureId = f.id;
                best = d;
            }
        }
    }
    hit.distance = best;
    return hit;
}

// Returns the figure id and the segment id. A segment id of -1 beside a valid figure id means its
// root, and a pair of -1 means nothing was in reach.
std::pair<int, int> Utilities::findClosestFigureSegment(const QPointF& point, int excludedFigureId)
{
    const Frame* frame = currentKeyframe(host);
    std::pair<int, int> taken{-1, -1};
    if (!frame)
        return taken;
    const FigureHitOptions options = optionsFor(*this, host);
    double best = 1e9;
    const auto& figures = frame->figures;
    for (auto f = figures.rbegin(); f != figures.rend(); ++f) {
        if (f->id == excludedFigureId)
            continue;
        for (const Segment& s : f->segments) {
            // Does not go through pointCandidate, so static segments count under every tool. The
            // limit on bendy curves is the same as there.
            if (s.polyfillMarker || (s.bendy && std::abs(s.curve) > 355.0))
                continue;
            const double d = manhattan(getOffset(*f, s, false), point);
            if (d < options.tipRadius && d < best) {
                taken = {f->id, s.id};
                best = d;
            }
        }
    }
    // Roots are a fallback here and do not compete: a tip in reach wins even when a root lies
    // closer, unlike in findClosestPointAmong.
    if (taken.first != -1)
        return taken;
    for (auto f = figures.rbegin(); f != figures.rend(); ++f) {
        if (f->id == excludedFigureId || f->attachedFigure >= 0)
            continue;
        const double d = manhattan(f->location, point);
        if (d < options.rootRadius && d < best) {
            taken = {f->id, -1};
            best = d;
        }
    }
    return taken;
}

// Unlike the point searches this leaves the selected segment as it is. The unnamed flag has no
// effect.
FigureHit Utilities::findClosestSegment(const QPointF& point, bool)
{
    const Frame* frame = currentKeyframe(host);
    if (!frame)
        return FigureHit();
    return findClosestSegmentAmong(frame->figures, point, optionsFor(*this, host));
}

int Utilities::findClosestSegmentInFigure(const QPointF& point, Figure figure)
{
    const FigureHitOptions options = optionsFor(*this, host);
    // A squared distance: while nothing is taken, a straight bone has to lie within about 8.9
    // scene units, a shorter reach than the 12 of findClosestSegmentAmong.
    double best = 80.0;
    bool taken = false;
    int result = -1;
    FigurePositions positions;
    positions.reset(*this, figure);
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& s = figure.segments[i];
        if (!bodyCandidate(s, options.currentTool))
            continue;
        const BodyTest t = testBody(*this, figure, positions, i, point);
        bool take = false;
        switch (t.kind) {
        case BodyKind::Straight:
            take = t.value < best;
            break;
        case BodyKind::Circle:
            // As in the search over many figures, the first circle around the point is accepted
            // without regard to the starting limit.
            take = t.hit && (!taken || t.value < best);
            break;
        case BodyKind::Curved:
            // A curved hit sets best to 0, after which no other segment of the figure can be
            // taken.
            take = t.hit && best > 0.0;
            break;
        }
        if (take) {
            result = s.id;
            best = t.value;
            taken = true;
        }
    }
    return result;
}

// Returns the first clip whose drawn ink covers the point, walking figures and segments from the
// last stored to the first. No distances are compared, so the order of the loops alone decides
// which of several overlapping clips is found.
FigureHit Utilities::findClipBody(const QPointF& point)
{
    FigureHit hit;
    // The ink test may be asked only while there is a canvas, so the search stops here without
    // one.
    if (!host || !host->hostHasCanvas())
        return hit;
    const Frame* frame = currentKeyframe(host);
    if (!frame)
        return hit;
    const int tool = host->hostCurrentTool();
    for (auto f = frame->figures.rbegin(); f != frame->figures.rend(); ++f) {
        // Clips drawn over the others first, each group from the last stored to the first.
        for (int pass = 0; pass < 2; ++pass) {
            for (auto s = f->segments.rbegin(); s != f->segments.rend(); ++s) {
                // The first pass takes segments with drawOver set and the second takes the rest.
                // The ink test stands last so that it is asked only for clips that passed the
                // other checks, which leave out hidden rubber segments and fully transparent
                // figures or segments.
                if (s->drawOver != (pass == 0) || s->segGroupId == -1 || !bodyCandidate(*s, tool) ||
                    shouldHideRubberSegment(*f, *s) || f->getColor().alpha() == 0 ||
                    s->getColor().alpha() == 0 || !host->hostClipInkContains(*f, *s, point))
                    continue;
                hit.figureId = f->id;
                hit.segmentId = s->id;
                hit.distance = 0.0;
                return hit;
            }
        }
    }
    return hit;
}

FigureHit Utilities::middlePointClicked(const QPointF& point)
{
    FigureHit hit;
    const Frame* frame = currentKeyframe(host);
    // The frame is tested first on purpose: a frame that is not null proves that the host exists,
    // which makes the second call possible.
    if (!frame || !host->hostShowsMiddleHandles())
        return hit;
    const FigureHitOptions options = optionsFor(*this, host);
    // Starting at the radius lets one comparison check both the reach and the nearest handle.
    double best = options.handleRadius;
    for (const Figure& f : frame->figures) {
        for (const Segment& s : f.segments) {
            if (!bodyCandidate(s, options.currentTool))
                continue;
            const QPointF base = segmentBase(*this, f, s);
            const QPointF tip = getOffset(f, s, false);
            QPointF handle;
            // The shape is chosen in the same order as in testBody, with the cubic before the
            // curve value, so that the handle sits on the curve that is picked.
            if (s.curveGeometry == 2) {
                // The middle of the cubic the bone is drawn as, where its dot is drawn.
                handle = segmentCubicMiddle(s, base, tip);
            } else if (s.curve == 0.0) {
                handle = (base + tip) / 2.0;
            } else if (s.bendy) {
                // The second bendy point is an offset from the base, not a scene position.
                handle = base + getBendyPoints(f, s).second;
            } else {
                QPainterPath path(base);
                path.quadTo(segmentCurveControlPoint(f, s, base, tip), tip);
                handle = path.pointAtPercent(0.5);
            }
            const double d = manhattan(handle, point);
            if (d < best) {
                hit.figureId = f.id;
                hit.segmentId = s.id;
                best = d;
            }
        }
    }
    if (hit.figureId == -1)
        return FigureHit();
    hit.onMiddleHandle = true;
    hit.distance = best;
    return hit;
}

FigureHit Utilities::polyfillClicked(const QPointF& point)
{
    FigureHit hit;
    const Frame* frame = currentKeyframe(host);
    if (!frame)
        return hit;
    // Reaches 2 scene units to each side of the point, so a click just beside the edge of a fill
    // still counts.
    const QRectF box(point.x() - 2.0, point.y() - 2.0, 4.0, 4.0);
    for (const Figure& f : frame->figures) {
        // Within a figure the last stored polyfill is tried first, while the figures run from
        // first to last. The first fill that meets the box ends the search.
        for (auto p = f.polyfills.rbegin(); p != f.polyfills.rend(); ++p) {
            const std::vector<int> ids(p->segmentIds.begin(), p->segmentIds.end());
            // Tests the path that getFillPainterPath builds, so curved and rubber edges count with
            // their real shape, and a point inside the area is a hit as well as one on the
            // boundary.
            if (getFillPainterPath(f, ids).intersects(box)) {
                hit.figureId = f.id;
                hit.polyfillId = p->id;
                return hit;
            }
        }
    }
    return hit;
}

FigureHit Utilities::perpendicularCirclePointClicked(const QPointF& point)
{
    FigureHit hit;
    const Frame* frame = currentKeyframe(host);
    if (!frame)
        return hit;
    const FigureHitOptions options = optionsFor(*this, host);
    double best = 200000.0;
    for (const Figure& f : frame->figures) {
        for (const Segment& s : f.segments) {
            // The perpendicular handles are offered for segments of type 1, the ones testBody
            // treats as ellipses.
            if (s.type != 1 || !bodyCandidate(s, options.currentTool))
                continue;
            const auto handles =
                getPerpendicularPoints(segmentBase(*this, f, s), getOffset(f, s, false), s.ratio);
            // Numbers the handles 1 and 2 in the order of the returned pair. It is raised after
            // every handle, hit or not, so the number stays tied to the position in the pair.
            int which = 1;
            for (const QPointF& h : {handles.first, handles.second}) {
                const double d = manhattan(h, point);
                if (d < options.handleRadius && d < best) {
                    hit.figureId = f.id;
                    hit.segmentId = s.id;
                    hit.perpendicularHandle = which;
                    best = d;
                }
                ++which;
            }
        }
    }
    // The start value of best is kept out of the result, so without a hit the distance keeps its
    // default.
    if (hit.figureId != -1)
        hit.distance = best;
    return hit;
}

int Utilities::getClosestFigure(const QPointF& point)
{
    if (host)
        host->hostClearSelectedSegment();
    const Frame* frame = currentKeyframe(host);
    if (!frame)
        return -1;
    int result = -1;
    for (const Figure& f : frame->figures) {
        // The distance is cut to a whole number, so anything below 30 scene units is in reach:
        // 29.9 becomes 29 and passes. A later figure in reach replaces an earlier one even if it
        // lies farther away, so the last one stored wins.
        if (static_cast<int>(manhattan(f.location, point)) <= 29)
            result = f.id;
    }
    return result;
}

FigureHit Utilities::checkTextClicked(const QPointF& point, bool excludeSelected)
{
    FigureHit hit;
    const Frame* frame = currentKeyframe(host);
    if (!frame)
        return hit;
    // Cutting to whole numbers goes towards zero: 10.9 becomes 10 and -0.5 becomes 0. Only the
    // upright box uses this point; a turned box is tested with the exact one.
    const QPoint at(static_cast<int>(point.x()), static_cast<int>(point.y()));
    for (const Figure& f : frame->figures) {
        // A text figure is recognised by having text and no segments.
        if (!f.segments.empty() || f.text.isEmpty())
            continue;
        const QRect r = textFigurePixelBox(f);
        bool inside = false;
        if (f.rotation == 0.0) {
            inside = r.contains(at);
        } else {
            const QPolygonF polygon = turnedTextBox(f, r);
            inside = polygon.containsPoint(point, Qt::OddEvenFill);
        }
        if (!inside)
            continue;
        // The first text box under the point ends the search even when its figure is left out for
        // being selected. The hit then stays empty, and another text at the same place is not
        // reported.
        if (!excludeSelected || !host->hostIsFigureSelected(f.id))
            hit.figureId = f.id;
        return hit;
    }
    return hit;
}
