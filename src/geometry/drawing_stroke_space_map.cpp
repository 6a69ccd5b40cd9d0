/*
 * Converts points between the space a segment's strokes are stored in and the scene, and measures
 * stroke spans in scene space. A space map is built once per segment and settles on one of three
 * cases: a rubber warp, a placement, or no change at all. Both conversion directions test these
 * cases in the same order, which keeps them inverse to each other. The rubber warp has only a
 * forward function, so its inverse is found by iteration from a geometric first guess.
 */
#include "geometry/drawing_stroke_space_map.h"

#include "brushes/stroke_geometry.h"
#include "geometry/drawing_spine.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <algorithm>
#include <cmath>

namespace {

double spaceMapDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double spaceMapLength(const QPointF& v)
{
    return std::sqrt(spaceMapDot(v, v));
}

// Vectors shorter than 1e-6 give the fallback, which avoids dividing by a length near zero.
QPointF spaceMapUnitOr(const QPointF& v, const QPointF& fallback)
{
    const double len = spaceMapLength(v);
    return len < 1e-6 ? fallback : v / len;
}

// The centre line at chain parameter h: point and unit normal. False when the samples do not
// allow it.
bool sampleRubberCenterlineAt(const DrawingRubberWarpParams& rubber, double h, QPointF& point,
                              QPointF& normal)
{
    const RubberCenterlineCacheEntry* entry = rubber.centerlineEntry.get();
    if (!entry)
        return false;
    const CenterlineSamples& c = entry->centerline;
    const std::size_t n = c.points.size();
    // The four arrays are read with one shared index, so unequal sizes are refused.
    if (n < 2 || c.tangents.size() != n || c.normals.size() != n || c.params.size() != n)
        return false;
    // Outside 0 to 1 the line continues straight along its end tangent. With h = -0.1 and a length
    // of 200, the point lies 20 units behind the first sample.
    if (h <= 0.0) {
        point = c.points.front() + (h * rubber.centerlineLength) * c.tangents.front();
        normal = c.normals.front();
        return true;
    }
    if (h >= 1.0) {
        point = c.points.back() + ((h - 1.0) * rubber.centerlineLength) * c.tangents.back();
        normal = c.normals.back();
        return true;
    }
    // Finds the first sample whose parameter is at least h; the point lies between it and the one
    // before. For parameters 0.25 and 0.5, h = 0.3 gives f = 0.05 / 0.25 = 0.2.
    const auto it = std::lower_bound(c.params.begin(), c.params.end(), h);
    std::size_t upper = it == c.params.end() ? n - 1 : std::size_t(it - c.params.begin());
    if (upper == 0) {
        point = c.points.front();
        normal = c.normals.front();
        return true;
    }
    const std::size_t lower = upper - 1;
    const double gap = c.params[upper] - c.params[lower];
    // Samples with nearly equal parameters would divide by almost zero, so the upper one is taken
    // whole.
    const double f = gap <= 1e-6 ? 1.0 : (h - c.params[lower]) / gap;
    point = c.points[lower] + f * (c.points[upper] - c.points[lower]);
    // A blend of two unit normals is shorter than 1 when they differ, and opposite ones can
    // cancel; hence the rescaling and the fallback.
    normal = spaceMapUnitOr(c.normals[lower] + f * (c.normals[upper] - c.normals[lower]),
                            c.normals[upper]);
    return true;
}

// Undoes mapDrawingRubberWarpPoint for one scene point. The nearest place on the centre line gives
// a first estimate in source space, which Newton steps then correct against the forward map.
// Without a usable warp or centre line the point comes back unchanged.
QPointF inverseRubberWarp(const DrawingRubberWarpParams& rubber, const QPointF& p)
{
    const RubberCenterlineCacheEntry* entry = rubber.centerlineEntry.get();
    if (!rubber.active || !entry || entry->centerline.points.empty() || rubber.sourceLength <= 1e-6)
        return p;
    const CenterlineSamples& c = entry->centerline;

    // Chain parameter estimate: the nearest edge of the sampled centre line.
    double h = 0.0;
    if (c.points.size() >= 2 && c.params.size() == c.points.size()) {
        double best = 0.0;
        bool have = false;
        for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
            const QPointF a = c.points[i];
            const QPointF ab = c.points[i + 1] - a;
            const double len2 = spaceMapDot(ab, ab);
            double r = len2 <= 1e-9 ? 0.0 : std::clamp(spaceMapDot(p - a, ab) / len2, 0.0, 1.0);
            const QPointF q = a + r * ab;
            const double d2 = spaceMapDot(p - q, p - q);
            if (!have || d2 < best) {
                best = d2;
                have = true;
                // The fraction along the edge is turned into a chain parameter, since edges need
                // not span equal parameter ranges.
                h = c.params[i] + r * (c.params[i + 1] - c.params[i]);
            }
        }
        h = std::clamp(h, 0.0, 1.0);
    }
    QPointF centre, normal;
    if (!sampleRubberCenterlineAt(rubber, h, centre, normal))
        return p;
    const double w =
        rubber.lengthRatio * rubber.crossFactor *
        StrokeGeometry::taperQuartic(rubber.taperStart, rubber.taperMiddle, rubber.taperEnd, h);
    // The ink's width factor at h scales offsets across the line, so dividing by it recovers the
    // source offset. Where the width vanishes the offset cannot be recovered and 0 is used.
    const double offset = std::abs(w) > 1e-6 ? spaceMapDot(p - centre, normal) / w : 0.0;
    // Maps the range from startFraction to 1 onto the source length. With h = 0.6, startFraction =
    // 0.2 and a length of 100, along is 0.4 / 0.8 * 100 = 50.
    double along = (h - rubber.startFraction) / std::max(1.0 - rubber.startFraction, 1e-6) *
                   rubber.sourceLength;
    if (rubber.flipV)
        along = rubber.sourceLength - along;
    QPointF estimate = rubber.sourceRoot + rubber.sourceAxis * along +
                       rubber.sourceNormal * (rubber.flipH ? -offset : offset);

    // Newton steps on the forward map, damped and limited in length.
    const double eps = std::max(rubber.sourceLength * 1e-4, 0.001);
    const double maxStep = std::max(rubber.sourceLength * 0.25, 1.0);
    for (int iteration = 0; iteration < 8; ++iteration) {
        // The residual e is measured in the scene, while the estimate and its steps live in source
        // space.
        const QPointF f = Utilities::mapDrawingRubberWarpPoint(rubber, estimate);
        const QPointF e = p - f;
        if (spaceMapDot(e, e) <= 1e-8)
            break;
        // The forward map's derivatives along the source axis and normal are taken by finite
        // differences, at the cost of two more warp evaluations per round.
        const QPointF ju =
            (Utilities::mapDrawingRubberWarpPoint(rubber, estimate + rubber.sourceAxis * eps) - f) /
            eps;
        const QPointF jv =
            (Utilities::mapDrawingRubberWarpPoint(rubber, estimate + rubber.sourceNormal * eps) -
             f) /
            eps;
        // Least-squares equations for the step (su, sv). The small diagonal terms keep them
        // solvable when a derivative is close to zero.
        const double a11 = spaceMapDot(ju, ju) + 1e-9;
        const double a12 = spaceMapDot(ju, jv);
        const double a22 = spaceMapDot(jv, jv) + 1e-9;
        const double b1 = spaceMapDot(ju, e);
        const double b2 = spaceMapDot(jv, e);
        const double det = a11 * a22 - a12 * a12;
        double su = 0.0;
        double sv = 0.0;
        if (std::abs(det) > 1e-12) {
            su = (b1 * a22 - a12 * b2) / det;
            sv = (a11 * b2 - a12 * b1) / det;
        } else {
            // When the two directions are nearly dependent, each is solved alone.
            su = a11 > 1e-12 ? b1 / a11 : 0.0;
            sv = a22 > 1e-12 ? b2 / a22 : 0.0;
        }
        // Shortens a long step but keeps its direction, so one poor derivative cannot throw the
        // estimate far away.
        const double stepLength = std::hypot(su, sv);
        if (stepLength > 1e-9 && stepLength > maxStep) {
            su *= maxStep / stepLength;
            sv *= maxStep / stepLength;
        }
        estimate += rubber.sourceAxis * su + rubber.sourceNormal * sv;
        if (su * su + sv * sv <= 1e-10)
            break;
    }
    // After eight rounds the last estimate is returned even if the residual is still above the
    // tolerance.
    return estimate;
}

} // namespace

// A missing segment, or one whose ink is not local, yields a map that leaves points unchanged. The
// rubber warp is tried first and excludes the placement. The map holds a pointer to the segment,
// so it must not outlive it.
DrawingStrokeSpaceMap buildDrawingStrokeSpaceMap(const Figure& figure, int segmentId)
{
    DrawingStrokeSpaceMap map;
    map.segment = figureDrawingSegment(figure, segmentId);
    if (!map.segment || !segmentUsesLocalInk(*map.segment))
        return map;
    Utilities& u = Utilities::instance();
    map.rubberActive = u.buildDrawingRubberWarpParams(figure, *map.segment, map.rubber);
    if (map.rubberActive)
        return map;
    map.placement = computeDrawingInkPlacement(figure, *map.segment, &u);
    map.placementActive = map.placement.active;
    if (!map.placementActive)
        map.placement = DrawingInkPlacement();
    return map;
}

QPointF drawingStrokeStorageToScene(const DrawingStrokeSpaceMap& map, const QPointF& storagePoint)
{
    if (map.rubberActive)
        return Utilities::mapDrawingRubberWarpPoint(map.rubber, storagePoint);
    if (map.placementActive)
        return drawingInkLocalToWorld(map.placement, storagePoint, map.segment);
    return storagePoint;
}

// Builds a new map on each call; for many points of one segment, build the map once and use the
// overload above.
QPointF drawingStrokeStorageToScene(const Figure& figure, int segmentId,
                                    const QPointF& storagePoint)
{
    return drawingStrokeStorageToScene(buildDrawingStrokeSpaceMap(figure, segmentId), storagePoint);
}

QPointF drawingStrokeSceneToStorage(const DrawingStrokeSpaceMap& map, const QPointF& scenePoint)
{
    if (map.rubberActive)
        return inverseRubberWarp(map.rubber, scenePoint);
    if (map.placementActive)
        return drawingInkWorldToLocal(map.placement, scenePoint, map.segment);
    return scenePoint;
}

// The move is applied in the scene and mapped back, because under a warp the same scene delta
// gives different storage deltas at different points.
QPointF drawingStrokeStorageDeltaForSceneDelta(const Figure& figure, int segmentId,
                                               const QPointF& storagePoint,
                                               const QPointF& sceneDelta)
{
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, segmentId);
    const QPointF scene = drawingStrokeStorageToScene(map, storagePoint);
    return drawingStrokeSceneToStorage(map, scene + sceneDelta) - storagePoint;
}

// Returns the curve parameter and the squared scene distance, not the distance itself. The curve
// is mapped point by point, since a warped cubic need not be a cubic in the scene.
std::pair<double, double> nearestPointOnCubicInScene(const DrawingStrokeSpaceMap& map,
                                                     const ThickCubic& cubic,
                                                     const QPointF& scenePoint)
{
    const auto distanceAt = [&](double t) {
        const QPointF d = drawingStrokeStorageToScene(map, evalThickCubic(cubic, t)) - scenePoint;
        return spaceMapDot(d, d);
    };
    double bestT = 0.0;
    double best = distanceAt(0.0);
    // Coarse scan at 33 evenly spaced parameters. The strict comparison keeps the lowest parameter
    // on a tie.
    for (int i = 1; i <= 32; ++i) {
        const double t = i / 32.0;
        const double d = distanceAt(t);
        if (d < best) {
            best = d;
            bestT = t;
        }
    }
    // Refinement starts at half the scan spacing, tries both sides of the best parameter and
    // halves the step after each pass that improves.
    double step = 1.0 / 64.0;
    for (int pass = 0; pass < 8; ++pass) {
        bool improved = false;
        const double down = std::clamp(bestT - step, 0.0, 1.0);
        const double dDown = distanceAt(down);
        if (dDown < best) {
            best = dDown;
            bestT = down;
            improved = true;
        }
        const double up = std::clamp(bestT + step, 0.0, 1.0);
        const double dUp = distanceAt(up);
        if (dUp < best) {
            best = dUp;
            bestT = up;
            improved = true;
        }
        if (!improved)
            break;
        step *= 0.5;
    }
    return {bestT, best};
}

// Returns the length and the squared length of the straight line between the mapped end points;
// the curve between them is not measured.
std::pair<double, double> drawingStrokeCubicSceneChord(const DrawingStrokeSpaceMap& map,
                                                       const ThickCubic& cubic)
{
    const QPointF d =
        drawingStrokeStorageToScene(map, cubic.p3) - drawingStrokeStorageToScene(map, cubic.p0);
    const double squared = spaceMapDot(d, d);
    return {std::sqrt(squared), squared};
}

std::pair<double, double> drawingStrokeCubicSceneChord(const Figure& figure, int segmentId,
                                                       const ThickCubic& cubic)
{
    return drawingStrokeCubicSceneChord(buildDrawingStrokeSpaceMap(figure, segmentId), cubic);
}
