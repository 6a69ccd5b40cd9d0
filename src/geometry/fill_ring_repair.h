#pragma once

// Whether a filled stroke's outer ring is fit for triangulation (a simple polygon), and its
// repair when it is not.

#include "geometry/clipper_util.h"

namespace ClipperUtil {

// The cross product of b − a and c − a.
double cross2d(const QPointF& a, const QPointF& b, const QPointF& c);
// p within the bounding box of a and b, widened by 1e-9 (collinearity is the caller's test).
bool onSegment(const QPointF& a, const QPointF& b, const QPointF& p);
// True when the segments p1–p2 and p3–p4 cross or touch (collinear overlaps included).
bool segmentsIntersectProper(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                             const QPointF& p4);
// True when two non-adjacent edges of the de-duplicated ring intersect.
bool fillRingHasNonAdjacentSelfIntersection(const Ring& ring);
// True when the ring, prepared for clipping, falls apart into several polygons when united with
// itself (a figure-eight does).
bool fillRingNeedsTopologyRepair(const Ring& ring);
// The rings unchanged when the outer ring is simple; otherwise the largest clean region of the
// repaired rings (outer ring first, then its holes). Empty when nothing usable is left.
FillRings sanitizeFillRingsForTriangulation(const FillRings& rings, double simplifyTolerance,
                                            double minArea);

} // namespace ClipperUtil
