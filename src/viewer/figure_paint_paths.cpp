/*
 * Bends paths with a seeded wobble, fattens and dims fills, and builds the transform that lays a
 * picture on a segment. Both wobble functions walk a path in even percent steps, ask
 * strokeWobbleDisplacementAt for a signed distance and shift the point along the normal; the
 * ribbon version takes its shifts from the centre line, so its two edges lean the same way.
 * segmentImageTransform hands the segment's own thickness to the general version. No function here
 * keeps state of its own between calls.
 */
#include "viewer/figure_paint_paths.h"

#include "brushes/stroke_wobble.h"
#include "model/gradient.h"
#include "model/segment.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPaintPathsDegreesPerRadian = 57.295779513;
constexpr double kPaintPathsPi = 3.14159265358979323846;

} // namespace

QPainterPath wobbleBrushPath(const QPainterPath& path, int seed, int phaseKey, double amount)
{
    const double length = path.length();
    if (amount <= 0.0 || path.elementCount() <= 1 || length < 1.0)
        return path;
    // One step per 4 units of length: 100 gives 25 steps, anything below 36 gives 8, and 1200 or
    // more gives 300.
    const int n = std::clamp(static_cast<int>(0.25 * length), 8, 300);
    const StrokeWobbleParams params{amount, seed, phaseKey};
    QPainterPath result;
    for (int k = 0; k <= n; ++k) {
        const double t = double(k) / n;
        const QPointF p = path.pointAtPercent(t);
        // Qt measures this angle counter-clockwise although y points down, so the direction is
        // (cos a, -sin a) and (sin a, cos a) is its normal; at angle 0 a positive d moves the
        // point down.
        const double a = path.angleAtPercent(t) * kPaintPathsPi / 180.0;
        const double d = strokeWobbleDisplacementAt(t, params, length);
        const QPointF moved = p + d * QPointF(std::sin(a), std::cos(a));
        if (k == 0)
            result.moveTo(moved);
        else
            result.lineTo(moved);
    }
    return result;
}

void capGradientStopAlpha(GradientData& gradient)
{
    std::vector<GradientStop> stops = gradient.stops;
    for (GradientStop& stop : stops)
        stop.color.setAlpha(std::min(stop.color.alpha(), 128));
    gradient.setStops(stops);
}

QPainterPath unitePathWithHairline(const QPainterPath& path)
{
    if (path.isEmpty())
        return path;
    QPainterPathStroker stroker;
    stroker.setWidth(1.5);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath united = path.united(stroker.createStroke(path));
    united.setFillRule(Qt::WindingFill);
    return united;
}

bool segmentImageTransformWithThickness(const Segment& segment, double pictureWidth,
                                        double pictureHeight, QTransform& out, double startX,
                                        double startY, double endX, double endY, double acrossScale)
{
    const QPointF p0(segment.imageStartPoint.x() * pictureWidth,
                     segment.imageStartPoint.y() * pictureHeight);
    const QPointF p1(segment.imageEndPoint.x() * pictureWidth,
                     segment.imageEndPoint.y() * pictureHeight);
    const QPointF reference = p1 - p0;
    const QPointF line(endX - startX, endY - startY);
    const double referenceLength = std::hypot(reference.x(), reference.y());
    const double lineLength = std::hypot(line.x(), line.y());
    if (referenceLength <= 1e-6 || lineLength <= 1e-6)
        return false;
    const double pictureDeg =
        std::atan2(reference.y(), reference.x()) * kPaintPathsDegreesPerRadian;
    const double segmentDeg = std::atan2(line.y(), line.x()) * kPaintPathsDegreesPerRadian;
    const double s = lineLength / referenceLength;
    // QTransform applies the last call first: a point is moved by -p0, turned onto the x axis,
    // mirrored and stretched there, turned back, scaled, turned to the segment and moved to its
    // start. With a reference from (0, 0) to (100, 0), a segment from (10, 20) to (10, 220) and no
    // flips, s is 2 and (100, 0) lands on (10, 220).
    QTransform t;
    t.translate(startX, startY);
    t.rotate(segmentDeg - pictureDeg);
    t.scale(s, s);
    t.rotate(pictureDeg);
    if (segment.flippedH)
        t.scale(1.0, -1.0);
    // Mirrors about the middle, x to referenceLength - x, so the two ends swap and still lie on
    // the segment; the flip above leaves them in place.
    if (segment.flippedV) {
        t.translate(referenceLength / 2.0, 0.0);
        t.scale(-1.0, 1.0);
        t.translate(-referenceLength / 2.0, 0.0);
    }
    t.scale(1.0, acrossScale);
    t.rotate(-pictureDeg);
    t.translate(-p0.x(), -p0.y());
    out = t;
    return true;
}

bool segmentImageTransform(const Segment& segment, double pictureWidth, double pictureHeight,
                           QTransform& out, double startX, double startY, double endX, double endY)
{
    return segmentImageTransformWithThickness(segment, pictureWidth, pictureHeight, out, startX,
                                              startY, endX, endY, segment.thickness);
}

void wobbleRibbonPath(QPainterPath& out, const QPainterPath& ribbon, const QPainterPath& centreline,
                      int seed, int phaseKey, double amount)
{
    const double centreLength = centreline.length();
    if (amount <= 0.0 || ribbon.elementCount() < 2 || centreline.elementCount() < 2 ||
        centreLength < 1.0) {
        out = ribbon;
        return;
    }
    const StrokeWobbleParams params{amount, seed, phaseKey};
    const int n = std::clamp(static_cast<int>(0.25 * centreLength), 8, 300);
    std::vector<QPointF> samplePoints;
    std::vector<QPointF> displacements;
    samplePoints.reserve(std::size_t(n) + 1);
    displacements.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double theta = centreline.angleAtPercent(t) * kPaintPathsPi / 180.0;
        const double d = strokeWobbleDisplacementAt(t, params, centreLength);
        samplePoints.push_back(centreline.pointAtPercent(t));
        displacements.push_back(d * QPointF(std::sin(theta), std::cos(theta)));
    }
    const int m = std::clamp(static_cast<int>(0.25 * ribbon.length()), 32, 600);
    QPainterPath result;
    for (int j = 0; j <= m; ++j) {
        const QPointF p = ribbon.pointAtPercent(double(j) / m);
        std::size_t nearest = 0;
        double best = -1.0;
        for (std::size_t i = 0; i < samplePoints.size(); ++i) {
            const QPointF v = p - samplePoints[i];
            const double d2 = v.x() * v.x() + v.y() * v.y();
            if (best < 0.0 || d2 < best) {
                best = d2;
                nearest = i;
            }
        }
        // The sample's displacement is copied whole, so points facing each other across the ribbon
        // shift alike and its width roughly holds.
        const QPointF moved = p + displacements[nearest];
        if (j == 0)
            result.moveTo(moved);
        else
            result.lineTo(moved);
    }
    result.setFillRule(Qt::WindingFill);
    result.closeSubpath();
    // Written last, so out may be the same object as ribbon or centreline.
    out = result;
}
