#include "geometry/drawing_spine.h"

#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"
#include "textures/brush_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace {

double spineDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double spineLen(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

bool spinePositive(const QRectF& r)
{
    return r.width() > 0.0 && r.height() > 0.0;
}

void mapAllPoints(CowVector<DrawingStroke>& strokes,
                  const std::function<QPointF(const QPointF&)>& map)
{
    mapDrawingStrokePoints(strokes, map);
}

QPointF rotate(const QPointF& v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

bool isStandardVector(const Segment& s)
{
    return !s.polyfillMarker && s.drawingStrokes.empty() && s.imageGroupId == -1 &&
           s.segGroupId == -1 && unsigned(s.type) <= 1u;
}

} // namespace

DrawingSpineAxis computeDrawingSpineAxis(const Figure& figure,
                                         const CowVector<DrawingStroke>& strokes)
{
    DrawingSpineAxis axis;
    if (strokes.empty())
        return axis;
    axis.bounds = drawingInkBroadBounds(figure, strokes, nullptr);
    if (!spinePositive(axis.bounds))
        return axis;
    const QRectF& b = axis.bounds;
    if (strokes.size() == 1 && !strokes.front().curves.empty()) {
        axis.root = strokes.front().curves.front().p0;
        axis.tip = strokes.front().curves.back().p3;
    } else if (b.width() >= b.height()) {
        axis.root = QPointF(b.left(), b.center().y());
        axis.tip = QPointF(b.right(), b.center().y());
    } else {
        axis.root = QPointF(b.center().x(), b.top());
        axis.tip = QPointF(b.center().x(), b.bottom());
    }
    axis.valid = true;
    return axis;
}

DrawingSpineAxis computeDrawingSpineAxis(const Figure& figure)
{
    for (const Segment& s : figure.segments) {
        if (!s.drawingStrokes.empty())
            return computeDrawingSpineAxis(figure, s.drawingStrokes);
    }
    return DrawingSpineAxis();
}

namespace {

// A handle of world ink: its place in the ink's bounds.
QPointF worldInkHandlePoint(const Figure& figure, const QPointF& h, const QRectF& b)
{
    if (!spinePositive(b))
        return figure.location;
    if (b.width() <= 1e-6 || b.height() <= 1e-6)
        return b.center();
    return b.topLeft() + QPointF(h.x() * b.width(), h.y() * b.height());
}

} // namespace

QPointF drawingSegmentHandleWorldPoint(const Figure& figure, const Segment& segment, bool start)
{
    const QPointF& h = start ? segment.imageStartPoint : segment.imageEndPoint;
    if (segment.drawingStrokes.empty())
        return figure.location;
    if (!segmentUsesLocalInk(segment))
        return worldInkHandlePoint(figure, h,
                                   drawingInkBroadBounds(figure, segment.drawingStrokes, &segment));
    const DrawingInkPlacement p =
        computeDrawingInkPlacement(figure, segment, &Utilities::instance());
    if (!p.active)
        return figure.location;
    QPointF ts, ns, tt, nt;
    double ls = 0.0;
    drawingInkPlacementAxes(p, ts, ns, tt, nt, ls);
    const QPointF r(h.x() * segment.inkRestBounds.width(), h.y() * segment.inkRestBounds.height());
    const QPointF d = r - p.sourceRoot;
    return p.targetRoot + p.uniformScale * (spineDot(d, ts) * tt + spineDot(d, ns) * nt);
}

void alignDrawingSegmentHandlesToSpineRoot(const Figure& figure, Segment& segment,
                                           Utilities* utilities)
{
    // Without utilities the spine root is unknown: the handles stay.
    if (!utilities || segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
        return;
    const QRectF b = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    if (!spinePositive(b))
        return;
    if (b.width() <= 1e-6 || b.height() <= 1e-6) {
        segment.imageStartPoint = segment.imageEndPoint = QPointF(0.5, 0.5);
        return;
    }
    const QPointF r = drawingSpineRoot(figure, segment, utilities) - b.topLeft();
    segment.imageStartPoint = QPointF(r.x() / b.width(), r.y() / b.height());
    segment.imageEndPoint = QPointF(0.5, 1.0);
}

void syncSegmentDrawingSpineFromHandles(const Figure& figure, Segment& segment,
                                        Utilities* utilities)
{
    if (segment.drawingStrokes.empty() || !utilities)
        return;
    if (segmentUsesLocalInk(segment)) {
        const DrawingInkPlacement p = computeDrawingInkPlacement(figure, segment, utilities);
        if (!p.active)
            return;
        expandLocalInkRestBoundsPreservePlacement(figure, segment, utilities);
    }
    const QRectF b = drawingSegmentInkBounds(figure, segment);
    if (!spinePositive(b))
        return;
    const QPointF r = drawingSpineRoot(figure, segment, utilities);
    // World ink's bounds are the ones just taken: a long chain is not measured twice.
    const QPointF e = segmentUsesLocalInk(segment)
                          ? drawingSegmentHandleWorldPoint(figure, segment, false)
                          : worldInkHandlePoint(figure, segment.imageEndPoint, b);
    QPointF v = (e - r) / std::max(figure.scale, 1e-6);
    // A bone of real length is never collapsed onto its root.
    if (segment.length >= 0.01 && spineLen(v) < 0.01)
        return;
    // A bent bone's tip lies at the end of its arc, its straight vector turned and shortened
    // by the bend: the vector whose arc ends at the handle is the handle's chord turned and
    // stretched back by the same amount. Taken as the vector itself, it would turn the bone by
    // half its bend and shorten it at every sync.
    if (segment.bendy && segment.curve != 0.0) {
        const QPointF straight = figure.scale * segment.location;
        const QPointF bent = utilities->getBendyPoints(figure, segment).first;
        // v times straight / bent, as complex numbers; a bone without length has no arc.
        if (const double bentSq = spineDot(bent, bent); bentSq > 1e-12) {
            const QPointF q(spineDot(straight, bent) / bentSq,
                            (straight.y() * bent.x() - straight.x() * bent.y()) / bentSq);
            v = QPointF(v.x() * q.x() - v.y() * q.y(), v.x() * q.y() + v.y() * q.x());
        }
    }
    segment.setLocation(v);
    segment.setLengthAndAngle();
    segment.type = 0;
    segment.setStatic(false);
}

void syncSegmentDrawingSpine(const Figure& figure, Segment& segment, Utilities* utilities,
                             bool /*unused*/)
{
    if (segment.drawingStrokes.empty())
        return;
    syncSegmentDrawingSpineFromHandles(figure, segment, utilities);
}

void syncDrawingFigureSpineSegment(Figure& figure, Utilities* utilities)
{
    if (!utilities)
        return;
    for (Segment& s : figure.segments) {
        if (!s.drawingStrokes.empty())
            syncSegmentDrawingSpineFromHandles(figure, s, utilities);
    }
}

void freezeDrawingSegmentLocalInk(const Figure& figure, Segment& segment, Utilities* /*utilities*/)
{
    if (segmentUsesLocalInk(segment) || segment.drawingStrokes.empty())
        return;
    const QRectF b = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    if (!spinePositive(b))
        return;
    const QPointF offset = -b.topLeft();
    mapAllPoints(segment.drawingStrokes, [&](const QPointF& p) { return p + offset; });
    segment.inkRestBounds = QRectF(0, 0, b.width(), b.height());
    segment.inkLocalSpace = true;
}

void migrateDrawingSegmentToLocalInk(const Figure& figure, Segment& segment, Utilities* utilities)
{
    if (!utilities || segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
        return;
    alignDrawingSegmentHandlesToSpineRoot(figure, segment, utilities);
    syncSegmentDrawingSpineFromHandles(figure, segment, utilities);
    freezeDrawingSegmentLocalInk(figure, segment, utilities);
}

void migrateFigureDrawingInkToLocal(Figure& figure, Utilities* utilities)
{
    for (Segment& s : figure.segments)
        migrateDrawingSegmentToLocalInk(figure, s, utilities);
}

void prepareSegmentForCombinedDrawingInk(const Figure& figure, Segment& segment,
                                         Utilities* utilities)
{
    if (!utilities || segment.drawingStrokes.empty())
        return;
    if (segmentUsesLocalInk(segment))
        expandLocalInkRestBoundsPreservePlacement(figure, segment, utilities);
    else
        migrateDrawingSegmentToLocalInk(figure, segment, utilities);
}

void anchorDrawingFigureToInkStartHandle(Figure& figure, const Segment& segment)
{
    if (segment.parent != -1 || segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
        return;
    figure.setLocation(drawingSegmentHandleWorldPoint(figure, segment, true));
}

namespace {

// The map that takes a spine's root and tip to new ones: a turn and a uniform scale about the
// root, and the move of the root.
struct SpineInkSimilarity
{
    QPointF from;
    QPointF to;
    double scale = 1.0;
    double angle = 0.0;

    QPointF operator()(const QPointF& p) const { return to + scale * rotate(p - from, angle); }
};

// The spine change about a fixed root; none when either spine has no length.
std::optional<SpineInkSimilarity> spineChangeSimilarity(const QPointF& root, const QPointF& oldTip,
                                                        const QPointF& newTip)
{
    const QPointF a = oldTip - root;
    const QPointF b = newTip - root;
    const double g = spineLen(a);
    const double h = spineLen(b);
    if (g <= 1e-6 || h <= 1e-6)
        return std::nullopt;
    return SpineInkSimilarity{root, root, h / g,
                              std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x())};
}

// The spine mapping; an old spine without length only moves its root, and none is needed when
// the root stays.
std::optional<SpineInkSimilarity> spineMappingSimilarity(const QPointF& oldRoot,
                                                         const QPointF& oldTip,
                                                         const QPointF& newRoot,
                                                         const QPointF& newTip)
{
    const QPointF a = oldTip - oldRoot;
    const double c = spineLen(a);
    if (c <= 1e-6) {
        const QPointF d = newRoot - oldRoot;
        if (std::abs(d.x()) <= 1e-6 && std::abs(d.y()) <= 1e-6)
            return std::nullopt;
        return SpineInkSimilarity{oldRoot, newRoot, 1.0, 0.0};
    }
    const QPointF b = newTip - newRoot;
    return SpineInkSimilarity{oldRoot, newRoot, spineLen(b) / c,
                              std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x())};
}

// Maps a segment's world ink. The handles are fractions of the ink's bounds, which do not turn
// with the ink: their points are taken before and put back, mapped, into the new bounds, so that
// they keep marking the same points of the ink. (Read again after a turn, stale fractions would
// name other points, and a drag that maps the ink step by step from its end handle would drift
// off the bone.)
void mapSegmentInkKeepingHandles(const Figure& figure, Segment& segment,
                                 const SpineInkSimilarity& map)
{
    auto usable = [](const QRectF& b) { return b.width() > 1e-6 && b.height() > 1e-6; };
    const QRectF before = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    const auto place = [&](const QPointF& h) {
        return before.topLeft() + QPointF(h.x() * before.width(), h.y() * before.height());
    };
    const QPointF start = place(segment.imageStartPoint);
    const QPointF end = place(segment.imageEndPoint);
    mapAllPoints(segment.drawingStrokes, map);
    const QRectF after = drawingInkBroadBounds(figure, segment.drawingStrokes, &segment);
    if (!usable(before) || !usable(after))
        return;
    const auto normalise = [&](const QPointF& p) {
        const QPointF q = map(p) - after.topLeft();
        return QPointF(q.x() / after.width(), q.y() / after.height());
    };
    segment.imageStartPoint = normalise(start);
    segment.imageEndPoint = normalise(end);
}

} // namespace

void rotateDrawingStrokesAroundRoot(CowVector<DrawingStroke>& strokes, const QPointF& root,
                                    double angle)
{
    if (std::abs(angle) <= 1e-9)
        return;
    mapAllPoints(strokes, [&](const QPointF& p) { return root + rotate(p - root, angle); });
}

void transformDrawingStrokesForSpineChange(CowVector<DrawingStroke>& strokes, const QPointF& root,
                                           const QPointF& oldTip, const QPointF& newTip)
{
    if (const auto map = spineChangeSimilarity(root, oldTip, newTip))
        mapAllPoints(strokes, *map);
}

void transformDrawingStrokesForSpineMapping(CowVector<DrawingStroke>& strokes,
                                            const QPointF& oldRoot, const QPointF& oldTip,
                                            const QPointF& newRoot, const QPointF& newTip)
{
    if (const auto map = spineMappingSimilarity(oldRoot, oldTip, newRoot, newTip))
        mapAllPoints(strokes, *map);
}

void mapSegmentDrawingStrokesForSpineChange(const Figure& figure, Segment& segment,
                                            const QPointF& root, const QPointF& oldTip,
                                            const QPointF& newTip)
{
    if (segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
        return;
    if (const auto map = spineChangeSimilarity(root, oldTip, newTip))
        mapSegmentInkKeepingHandles(figure, segment, *map);
}

void mapSegmentDrawingStrokesForSpineMapping(const Figure& figure, Segment& segment,
                                             const QPointF& oldRoot, const QPointF& oldTip,
                                             const QPointF& newRoot, const QPointF& newTip)
{
    if (segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
        return;
    if (const auto map = spineMappingSimilarity(oldRoot, oldTip, newRoot, newTip))
        mapSegmentInkKeepingHandles(figure, segment, *map);
}

void rotateSegmentDrawingStrokes(const Figure& figure, Segment& segment, const QPointF& pivot,
                                 double angle)
{
    if (std::abs(angle) <= 1e-9 || segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
        return;
    mapSegmentInkKeepingHandles(figure, segment, SpineInkSimilarity{pivot, pivot, 1.0, angle});
}

void rotateDescendantDrawingStrokes(Figure& figure, int segmentId, double angle,
                                    Utilities* utilities, const std::vector<int>& skipIds)
{
    if (!utilities || std::abs(angle) <= 1e-9)
        return;
    const int index = figure.getSegmentPosition(segmentId);
    if (index < 0)
        return;
    const QPointF pivot = drawingSpineRoot(figure, figure.segments[size_t(index)], utilities);
    // Breadth-first over the children; each segment is visited once even with broken links.
    std::set<int> visited = {segmentId};
    std::vector<int> queue = {segmentId};
    for (size_t q = 0; q < queue.size(); ++q) {
        const int parentId = queue[q];
        for (size_t i = 0; i < figure.segments.size(); ++i) {
            Segment& s = figure.segments[i];
            if (s.polyfillMarker || s.parent != parentId || visited.count(s.id))
                continue;
            visited.insert(s.id);
            // A skipped segment keeps its ink, and so does everything below it.
            if (std::find(skipIds.begin(), skipIds.end(), s.id) != skipIds.end())
                continue;
            queue.push_back(s.id);
            if (s.drawingStrokes.empty() || segmentUsesLocalInk(s) ||
                utilities->drawingSegmentHasRubberWarp(figure, s))
                continue;
            // The bone is not put back onto the handles here: the caller turns it by the same
            // angle, and re-seating it first would make it turn twice.
            rotateSegmentDrawingStrokes(figure, s, pivot, angle);
        }
    }
}

bool segmentHasDrawingStrokes(const Segment& segment)
{
    return !segment.drawingStrokes.empty();
}

bool isDrawingFigureSpineSegment(const Figure& /*figure*/, const Segment& segment)
{
    return !segment.polyfillMarker && !segment.drawingStrokes.empty();
}

bool segmentThicknessIsInheritable(const Segment& segment)
{
    return segment.drawingStrokes.empty();
}

bool segmentContributesToFigureFill(const Segment& segment)
{
    return !segment.polyfillMarker && segment.drawingStrokes.empty();
}

bool segmentIsStandardVectorSegment(const Segment& segment)
{
    return isStandardVector(segment);
}

bool figureHasStandardVectorSegments(const Figure& figure)
{
    return std::any_of(figure.segments.begin(), figure.segments.end(), isStandardVector);
}

bool figureIsOnlyStandardVectorSegments(const Figure& figure)
{
    return !figure.segments.empty() &&
           std::all_of(figure.segments.begin(), figure.segments.end(), isStandardVector);
}

bool figureDrawingStrokesHavePartialAlpha(const Figure& figure)
{
    for (const Segment& s : figure.segments) {
        for (const DrawingStroke& stroke : s.drawingStrokes) {
            if (stroke.hasColor && stroke.color.alpha() < 255)
                return true;
        }
    }
    return false;
}

bool figureHasStampBrushDrawingStroke(const Figure& figure)
{
    for (const Segment& s : figure.segments) {
        for (const DrawingStroke& stroke : s.drawingStrokes) {
            const int index = stroke.hasBrush ? stroke.brush.index : figure.figureBrush.index;
            if (index >= 100 && !BrushTextures::isBundledTile(index) &&
                !BrushTextures::isUserTile(index) && !BrushTextures::isProjectEmbeddedTile(index))
                return true;
        }
    }
    return false;
}

double drawingInkBaseThickness(const Figure& figure, const Segment& /*segment*/, double x)
{
    return x * figure.thickness;
}

const Segment* figureDrawingSegment(const Figure& figure, int id)
{
    if (id >= 0) {
        const int index = figure.getSegmentPosition(id);
        if (index >= 0 && !figure.segments[size_t(index)].polyfillMarker)
            return &figure.segments[size_t(index)];
    }
    for (const Segment& s : figure.segments) {
        if (!s.polyfillMarker && !s.drawingStrokes.empty())
            return &s;
    }
    return nullptr;
}

Segment* figureDrawingSegment(Figure& figure, int id)
{
    // The segment is reached again through non-const access, so that a segment still shared with
    // a copy of the figure (an undo record, a cached frame) is copied before the caller writes.
    const Segment* found = figureDrawingSegment(static_cast<const Figure&>(figure), id);
    if (!found)
        return nullptr;
    const CowVector<Segment>& segments = std::as_const(figure.segments);
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (&segments[i] == found)
            return &figure.segments[i];
    return nullptr;
}
