/*
 * Adds a finished stroke to one segment of a figure and brings that segment's local ink up to
 * date. The receiving segment is found or created first; then one of three routes is chosen from
 * its state before the insert, because the insert makes an empty segment non-empty. A segment with
 * local ink takes the stroke in rest coordinates, an empty bone named by the caller has the ink
 * fitted around it, and other cases rebuild the spine from the ink.
 */
#include "drawing/figure_drawing_strokes.h"

#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum class Route { LocalInk, BoneFit, SpineRebuild };

// Stores the ink of an empty bone in a rest box whose vertical centre line is the bone: from a
// margin before its root to a margin beyond the farthest ink (or its tip). The bone keeps its pose.
void fitInkToBone(const Figure& figure, Segment& s, const QPointF& root, const QPointF& tip)
{
    const QPointF d = tip - root;
    const double l = std::hypot(d.x(), d.y());
    // A bone of no length has no direction, and the unit vector below would divide by zero.
    if (l <= 1e-6) {
        freezeDrawingSegmentLocalInk(figure, s, nullptr);
        return;
    }
    const double k = s.thickness > 1e-6 ? s.thickness : 1.0;
    const double scale = std::max(figure.scale, 1e-6);
    double m = 8.0;
    // The margin is three quarters of the widest scaled stroke, at least 8: a width of 20 at scale
    // 1 gives 15, a width of 4 stays at 8.
    for (const DrawingStroke& stroke : s.drawingStrokes) {
        const double w = stroke.hasThickness ? stroke.thickness : figure.thickness;
        m = std::max(m, w * k * scale * 0.75);
    }
    const QPointF u = d / l;
    const QPointF n(-u.y(), u.x());
    auto along = [&](const QPointF& p) { return (p - root).x() * u.x() + (p - root).y() * u.y(); };
    auto across = [&](const QPointF& p) { return (p - root).x() * n.x() + (p - root).y() * n.y(); };

    double minAcross = std::numeric_limits<double>::max();
    double maxAcross = std::numeric_limits<double>::lowest();
    double maxAlong = l;
    bool any = false;
    auto measure = [&](const std::vector<ThickCubic>& chain) {
        for (const ThickCubic& c : chain) {
            for (const QPointF& p : {c.p0, c.p3}) {
                minAcross = std::min(minAcross, across(p));
                maxAcross = std::max(maxAcross, across(p));
                maxAlong = std::max(maxAlong, along(p));
                any = true;
            }
        }
    };
    for (const DrawingStroke& stroke : s.drawingStrokes) {
        measure(stroke.curves);
        for (const auto& hole : stroke.holeContours)
            measure(hole);
    }
    // Strokes without curves leave the minimum and maximum at their starting extremes, which must
    // not reach the size computation.
    if (!any) {
        freezeDrawingSegmentLocalInk(figure, s, nullptr);
        return;
    }
    // Ink from 10 to 30 across with a margin of 8 gives w = 20 + 16 = 36 and centre 20, so across
    // 10 lands at x = 28 and across 30 at x = 8.
    const double w = std::max(maxAcross - minAcross, m) + 2.0 * m;
    const double h = maxAlong + 2.0 * m;
    const double centre = (minAcross + maxAcross) / 2.0;
    // Rest x grows against the bone's normal: the placement maps rest ink back to the scene with
    // x = W/2 on the spine and larger x on the normal's far side, so measuring along the normal
    // here put the first stroke on an empty bone on the mirror side of where it was drawn.
    auto rest = [&](const QPointF& p) {
        return QPointF(w / 2.0 - (across(p) - centre), along(p) + m);
    };
    mapDrawingStrokePoints(s.drawingStrokes, rest);
    s.inkRestBounds = QRectF(0, 0, w, h);
    s.imageStartPoint = QPointF(0.5, 0.0);
    s.imageEndPoint = QPointF(0.5, 1.0);
    s.inkLocalSpace = true;
}

} // namespace

Segment* ensureFigureDrawingSegment(Figure& figure, Utilities* utilities, int preferredSegmentId)
{
    // An unknown id or a polyfill marker falls through to the search below instead of failing.
    if (preferredSegmentId >= 0) {
        const int index = figure.getSegmentPosition(preferredSegmentId);
        if (index >= 0 && !figure.segments[size_t(index)].polyfillMarker)
            return &figure.segments[size_t(index)];
    }
    for (Segment& s : figure.segments) {
        if (!s.drawingStrokes.empty() && !s.polyfillMarker)
            return &s;
    }
    if (!utilities)
        return nullptr;
    Segment fresh;
    fresh.id = utilities->getNextSegmentId(figure);
    fresh.parent = -1;
    return &figure.addSegment(fresh);
}

void addDrawingStrokeToFigure(Figure& figure, DrawingStroke stroke, Utilities* utilities,
                              int targetSegmentId, bool behind, int insertIndex)
{
    Segment* s = ensureFigureDrawingSegment(figure, utilities, targetSegmentId);
    if (!s)
        return;
    // Must be read before the insert. An empty segment's thickness goes back to 1, so an old
    // factor does not scale its first stroke.
    const bool wasEmpty = s->drawingStrokes.empty();
    if (wasEmpty)
        s->thickness = 1.0;

    Route route = Route::SpineRebuild;
    QPointF root;
    QPointF tip;
    if (segmentUsesLocalInk(*s)) {
        route = Route::LocalInk;
        if (utilities) {
            // The stroke arrives in scene coordinates and is converted with the placement as it
            // stands before the insert, since the rest box may grow afterwards.
            const DrawingInkPlacement p = computeDrawingInkPlacement(figure, *s, utilities);
            if (p.active)
                stroke = drawingInkStrokeWorldToLocal(p, stroke, s);
        }
    } else if (wasEmpty && utilities && targetSegmentId >= 0 && !s->polyfillMarker &&
               s->imageGroupId == -1 && s->segGroupId == -1 && unsigned(s->type) <= 1u &&
               s->length > 0.001) {
        route = Route::BoneFit;
        root = drawingSpineRoot(figure, *s, utilities);
        tip = drawingSpineTip(figure, *s, *utilities);
    }

    ensureDrawingStrokeId(stroke);
    const int count = int(s->drawingStrokes.size());
    // An index equal to the count appends; one outside 0 to count is ignored, and `behind` then
    // chooses front or back.
    if (insertIndex >= 0 && insertIndex <= count)
        s->drawingStrokes.insert(s->drawingStrokes.begin() + insertIndex, std::move(stroke));
    else if (behind)
        s->drawingStrokes.insert(s->drawingStrokes.begin(), std::move(stroke));
    else
        s->drawingStrokes.push_back(std::move(stroke));

    switch (route) {
    case Route::LocalInk:
        ensureDrawingSegmentHandles(figure, *s, utilities);
        break;
    case Route::BoneFit:
        fitInkToBone(figure, *s, root, tip);
        break;
    case Route::SpineRebuild: {
        // The figure moves only when it is unattached and the segment is a root. Its location goes
        // to the top centre of the ink: bounds at (10, 20) sized 40 by 30 give (30, 20).
        if (figure.attachedFigure == -1 && s->parent == -1) {
            const QRectF b = drawingSegmentInkBounds(figure, *s);
            if (b.width() > 0.0 && b.height() > 0.0) {
                if (b.width() > 1e-6 && b.height() > 1e-6)
                    figure.setLocation(QPointF(b.x() + b.width() / 2.0, b.y()));
                else
                    figure.setLocation(b.center());
            }
        }
        alignDrawingSegmentHandlesToSpineRoot(figure, *s, utilities);
        syncSegmentDrawingSpineFromHandles(figure, *s, utilities);
        freezeDrawingSegmentLocalInk(figure, *s, utilities);
        break;
    }
    }
}

bool segmentAcceptsCombinedDrawingInk(const Segment& segment)
{
    if (segment.polyfillMarker || segment.imageGroupId != -1 || segment.segGroupId != -1)
        return false;
    // The cast turns a negative type into a huge number, so an empty segment passes only with type
    // 0 or 1, while one with ink passes with any type.
    return !segment.drawingStrokes.empty() || unsigned(segment.type) <= 1u;
}

bool ensureDrawingSegmentHandles(const Figure& figure, Segment& segment, Utilities* /*utilities*/)
{
    if (segment.drawingStrokes.empty() || !segmentUsesLocalInk(segment))
        return false;
    // The shared service is used whatever the caller passed, so a null pointer from the caller
    // does no harm here.
    Utilities& service = Utilities::instance();
    return expandLocalInkRestBoundsPreservePlacement(figure, segment, &service);
}
