#pragma once

// The polygon side of the vector bucket fill: the regions that barrier outlines leave inside a
// rectangle, and the cleaning of a traced region into simple regions.

#include "geometry/clipper_util.h"

#include <QRectF>

class QPainterPath;

namespace ClipperUtil {

// The rectangle minus the barrier area, as regions; islands standing inside holes are regions of
// their own, listed before the region around them.
std::vector<BlobContourSet>
regionsInRectMinusBarriers(const QRectF& rect, const QPainterPath& barriers, double minArea);

// Collects the region of one outer node of a clipping tree (when big enough) and, recursively,
// the islands inside its holes, appending them to `out`.
void collectRegionsFromNode(const PolyTree64& node, const ClosedContourSimplifier& simplifier,
                            std::vector<BlobContourSet>& out, double minArea);

// One ring made ready for clipping: near-duplicates removed, scaled, simplified when the
// tolerance (scene units) is positive, collinear points trimmed. Empty when degenerate.
Path64 prepareBucketRing(const Ring& ring, double simplifyTolerance);

// An outer ring minus its hole rings, rebuilt into clean regions (self-overlaps removed, a ring
// that crosses itself split into separate regions).
std::vector<BlobContourSet> cleanBucketContourSets(const Ring& outer,
                                                   const std::vector<Ring>& holes,
                                                   double simplifyTolerance, double minArea);

} // namespace ClipperUtil
