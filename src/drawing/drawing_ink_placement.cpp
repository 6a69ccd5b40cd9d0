/*
 * Carries ink points between rest space and the world by splitting them into a distance along the
 * spine and a distance across it. Both mappings take their frames from drawingInkPlacementAxes;
 * the forward one flips, then scales and tapers, and the backward one undoes these in reverse
 * order. Thickness and taper act across the spine only, so distance along it depends on the
 * uniform scale alone. The taper is also offered as a plain width factor at a point.
 */
#include "drawing/drawing_ink_placement.h"

#include "brushes/stroke_geometry.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>

namespace {

double dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

} // namespace

// Both sides must exceed 1e-6: a flat box of 100 by 0 does not count, even with the flag set.
bool segmentUsesLocalInk(const Segment& segment)
{
    // Written so that a NaN size fails.
    return segment.inkLocalSpace && segment.inkRestBounds.width() > 1e-6 &&
           segment.inkRestBounds.height() > 1e-6;
}

// The result is above 1e-6 whatever the segment holds, so a zero thickness cannot flatten the ink
// onto its spine.
double drawingInkSegmentThicknessFactor(const Segment& segment)
{
    if (!segment.drawingStrokes.empty() && segment.thickness > 1e-6)
        return segment.thickness;
    return 1.0;
}

void drawingInkPlacementAxes(const DrawingInkPlacement& placement, QPointF& sourceTangent,
                             QPointF& sourceNormal, QPointF& targetTangent, QPointF& targetNormal,
                             double& sourceLength)
{
    const QPointF s = placement.sourceTip - placement.sourceRoot;
    const QPointF t = placement.targetTip - placement.targetRoot;
    const double ls = std::hypot(s.x(), s.y());
    const double lt = std::hypot(t.x(), t.y());
    sourceLength = ls;
    // If either spine has collapsed, both frames fall back together, so no rotation is applied.
    // The source length is stored before this test, so callers still see the real one.
    if (ls <= 1e-6 || lt <= 1e-6) {
        sourceTangent = targetTangent = QPointF(1, 0);
        sourceNormal = targetNormal = QPointF(0, 1);
        return;
    }
    sourceTangent = s / ls;
    // Both normals are their tangent turned the same way, (1, 0) giving (0, 1), so the sides of
    // the spine swap only through flipH.
    sourceNormal = QPointF(-sourceTangent.y(), sourceTangent.x());
    targetTangent = t / lt;
    targetNormal = QPointF(-targetTangent.y(), targetTangent.x());
}

QPointF drawingInkLocalToWorld(const DrawingInkPlacement& placement, const QPointF& p,
                               const Segment* segment)
{
    QPointF tS, nS, tT, nT;
    double ls = 0.0;
    drawingInkPlacementAxes(placement, tS, nS, tT, nT, ls);
    if (!placement.active || ls <= 1e-6)
        return p;
    const QPointF d = p - placement.sourceRoot;
    double a = dot(d, tS);
    double c = dot(d, nS);
    // The flip comes before the taper is read, so the taper follows the target spine: on a spine
    // of length 10, a point 2 along moves to 8 and takes the factor at 0.8.
    if (placement.flipV)
        a = ls - a;
    if (placement.flipH)
        c = -c;
    if (segment) {
        c *= drawingInkSegmentThicknessFactor(*segment);
        // The clamp gives ink reaching past either end the factor of that end.
        if (StrokeGeometry::segmentHasExplicitTaper(*segment))
            c *= StrokeGeometry::segmentTaperFactorAt(*segment, std::clamp(a / ls, 0.0, 1.0));
    }
    return placement.targetRoot + (a * placement.uniformScale) * tT +
           (c * placement.uniformScale) * nT;
}

QPointF drawingInkWorldToLocal(const DrawingInkPlacement& placement, const QPointF& p,
                               const Segment* segment)
{
    QPointF tS, nS, tT, nT;
    double ls = 0.0;
    drawingInkPlacementAxes(placement, tS, nS, tT, nT, ls);
    const double m = segment ? drawingInkSegmentThicknessFactor(*segment) : 1.0;
    const double s = placement.uniformScale;
    // Dividing by a scale this small would throw the point far away, so it comes back unchanged,
    // still in world coordinates.
    if (!placement.active || ls <= 1e-6 || std::fabs(s) <= 1e-6 || std::fabs(m * s) <= 1e-6)
        return p;
    const QPointF d = p - placement.targetRoot;
    double a = dot(d, tT) / s;
    double c = dot(d, nT) / (m * s);
    if (segment && StrokeGeometry::segmentHasExplicitTaper(*segment)) {
        // The distance along is still in its flipped state here, as it was when the forward
        // mapping read the taper; undoing flipV earlier would look up the wrong end.
        const double f =
            StrokeGeometry::segmentTaperFactorAt(*segment, std::clamp(a / ls, 0.0, 1.0));
        if (f > 1e-6)
            c /= f;
    }
    if (placement.flipV)
        a = ls - a;
    if (placement.flipH)
        c = -c;
    return placement.sourceRoot + a * tS + c * nS;
}

double drawingInkSegmentTaperAtPoint(const Segment& segment, const DrawingInkPlacement* placement,
                                     const Figure* figure, const Utilities* utilities,
                                     const QPointF& point, bool useLocalAxis)
{
    if (!StrokeGeometry::segmentHasExplicitTaper(segment))
        return 1.0;
    QPointF root;
    QPointF tip;
    if (placement && placement->active) {
        // The point has to be in the same space as the chosen axis: rest space with useLocalAxis,
        // world space without it.
        root = useLocalAxis ? placement->sourceRoot : placement->targetRoot;
        tip = useLocalAxis ? placement->sourceTip : placement->targetTip;
    } else {
        // The world spine of a segment (its parent's tip to its own tip) comes from the segment
        // geometry of the figure geometry service, which is not available yet: no axis.
        (void)figure;
        (void)utilities;
        return 1.0;
    }
    const QPointF axis = tip - root;
    const double lengthSq = dot(axis, axis);
    // Dividing by the squared length gives the fraction without a square root: 4 units along an
    // axis of 10 is 40 / 100 = 0.4. A collapsed axis takes the start value.
    const double t =
        lengthSq <= 1e-12 ? 0.0 : std::clamp(dot(point - root, axis) / lengthSq, 0.0, 1.0);
    // The same quartic as the segment taper, with the middle value taken by magnitude so that
    // widths never turn negative.
    const double s = segment.taperStart;
    const double m = std::fabs(segment.taperMiddle);
    const double e = segment.taperEnd;
    const double a = 16.0 * m - 11.0 * s - 5.0 * e;
    const double b = 18.0 * s + 14.0 * e - 32.0 * m;
    // Here a belongs to t² and c to t⁴, the reverse of the shader's naming. This last coefficient
    // makes the sum at t = 1 equal the end value.
    const double c = (e - s) - a - b;
    const double t2 = t * t;
    return s + a * t2 + b * t2 * t + c * t2 * t2;
}
