#include "drawing/drawing_stroke_snap.h"

#include "drawing/drawing_stroke_samples.h"

#include "model/figure.h"

namespace {

QPointF cubicPoint(const ThickCubic& c, double t)
{
    const double u = 1.0 - t;
    return u * u * u * c.p0 + 3.0 * u * u * t * c.cp1 + 3.0 * u * t * t * c.cp2 + t * t * t * c.p3;
}

} // namespace

DrawingStrokeSnapHit findNearestDrawingStrokeSnap(const Figure& figure, const QPointF& point,
                                                  double limit)
{
    // The stroke model's exact nearest-point search replaces this sampling of the spans (taken
    // in the coordinates the spans are stored in) when the stroke geometry is built.
    DrawingStrokeSnapHit best;
    if (!(limit > 0.0))
        return best;
    constexpr int kSamples = 16;
    for (const Segment& segment : figure.segments) {
        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            for (const ThickCubic& span : stroke.curves) {
                for (int i = 0; i <= kSamples; ++i) {
                    const QPointF p = cubicPoint(span, double(i) / kSamples);
                    const QPointF d = p - point;
                    const double dist = d.x() * d.x() + d.y() * d.y();
                    if (dist <= limit && (!best.found || dist < best.distanceSquared)) {
                        best.point = p;
                        best.distanceSquared = dist;
                        best.found = true;
                    }
                }
            }
        }
    }
    return best;
}
