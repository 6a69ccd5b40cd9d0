/*
 * Finds the point on a figure's drawing strokes nearest to a scene point, within a squared
 * distance limit. The query point is carried into each segment's storage space, so spans can be
 * rejected by their control-point box before costlier work. Surviving spans are measured in scene
 * space, by projection when straight and by a sampled search otherwise. Each hit tightens the
 * limit for the spans that follow.
 */
#include "geometry/drawing_stroke_snap.h"

#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_space_map.h"
#include "geometry/stroke_model.h"
#include "model/figure.h"

#include <algorithm>
#include <cmath>

namespace {

double snapDistanceSquared(const QPointF& a, const QPointF& b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

// The squared distance from a point to the box of a cubic's four control points.
double snapBoxDistanceSquared(const ThickCubic& c, const QPointF& p)
{
    // A cubic Bézier stays inside the box of its control points, so this is a lower bound on the
    // squared distance to the curve.
    const double minX = std::min({c.p0.x(), c.cp1.x(), c.cp2.x(), c.p3.x()});
    const double maxX = std::max({c.p0.x(), c.cp1.x(), c.cp2.x(), c.p3.x()});
    const double minY = std::min({c.p0.y(), c.cp1.y(), c.cp2.y(), c.p3.y()});
    const double maxY = std::max({c.p0.y(), c.cp1.y(), c.cp2.y(), c.p3.y()});
    const double dx = p.x() < minX ? minX - p.x() : (p.x() > maxX ? p.x() - maxX : 0.0);
    const double dy = p.y() < minY ? minY - p.y() : (p.y() > maxY ? p.y() - maxY : 0.0);
    return dx * dx + dy * dy;
}

// The storage-space box limit that matches a scene limit under the segment's mapping.
double snapStorageThreshold(const DrawingStrokeSpaceMap& map, double sceneLimit)
{
    // A bend has no single scale, so the squared limit is widened 16 times, which is four times in
    // length.
    if (map.rubberActive)
        return sceneLimit * 16.0;
    if (map.placementActive) {
        // Squared limits scale by the square of the placement, with a margin of 1.5 in length. At
        // scale 2, a limit of 16 becomes 16 / 4 * 2.25 = 9.
        const double s = std::max(std::abs(map.placement.uniformScale), 1e-6);
        return sceneLimit / (s * s) * 2.25;
    }
    return sceneLimit;
}

// Control points at the thirds of the chord make the cubic a line run at even speed. The squared
// tolerance grows with the chord: a length of 100 gives 1e-4, a deviation of 0.01.
bool snapCubicIsStraight(const ThickCubic& c)
{
    const QPointF chord = c.p3 - c.p0;
    const double tol = std::max(snapDistanceSquared(c.p3, c.p0) * 1e-8, 1e-8);
    return snapDistanceSquared(c.cp1, c.p0 + chord / 3.0) <= tol &&
           snapDistanceSquared(c.cp2, c.p0 + 2.0 * chord / 3.0) <= tol;
}

} // namespace

DrawingStrokeSnapHit findNearestDrawingStrokeSnap(const Figure& figure, const QPointF& point,
                                                  double limit)
{
    DrawingStrokeSnapHit best;
    // Written as a negation so that a NaN limit returns empty too.
    if (!(limit > 0.0))
        return best;
    double maximum = limit;
    for (const Segment& segment : figure.segments) {
        if (segment.polyfillMarker || segment.drawingStrokes.empty())
            continue;
        const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segment.id);
        const QPointF local = drawingStrokeSceneToStorage(map, point);
        double threshold = snapStorageThreshold(map, maximum);
        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            for (const ThickCubic& c : stroke.curves) {
                if (snapBoxDistanceSquared(c, local) > threshold)
                    continue;
                QPointF candidate;
                double d2 = 0.0;
                // A rubber warp can bend a span that is straight in storage, so projection onto
                // the mapped chord is not used there.
                if (!map.rubberActive && snapCubicIsStraight(c)) {
                    const QPointF a = drawingStrokeStorageToScene(map, c.p0);
                    const QPointF b = drawingStrokeStorageToScene(map, c.p3);
                    const QPointF ab = b - a;
                    const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
                    if (len2 <= 1e-12) {
                        candidate = a;
                    } else {
                        const double t = std::clamp(
                            ((point - a).x() * ab.x() + (point - a).y() * ab.y()) / len2, 0.0, 1.0);
                        candidate = a + t * ab;
                    }
                    d2 = snapDistanceSquared(candidate, point);
                } else {
                    const auto [t, distance] = nearestPointOnCubicInScene(map, c, point);
                    if (distance > maximum)
                        continue;
                    candidate = drawingStrokeStorageToScene(map, evalThickCubic(c, t));
                    d2 = distance;
                }
                // The first hit may lie exactly at the limit; later ones must be strictly nearer,
                // so a tie keeps the earlier span.
                if (d2 <= maximum && (!best.found || d2 < best.distanceSquared)) {
                    best.point = candidate;
                    best.distanceSquared = d2;
                    best.found = true;
                    maximum = d2;
                    // The threshold derives from maximum and must follow it for the rest of this
                    // segment.
                    threshold = snapStorageThreshold(map, maximum);
                }
            }
        }
    }
    return best;
}
