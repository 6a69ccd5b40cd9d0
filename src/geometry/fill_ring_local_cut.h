#pragma once

// An eraser dab cut out of a large fill, clipping only the stretch of the fill's outline that
// the dab can reach.
//
// A dab covers a few units of an outline that may run to thousands of points, and clipping the
// whole outline costs in proportion to all of them. The stretch of the ring near the dab is
// closed with a straight chord that stays clear of the dab, clipped alone, and the untouched rest
// of the ring takes the chord's place in the result. That is the same cut whenever the ring is
// simple, the chord runs inside the fill meeting the ring only at its two ends, the dab's box
// meets one stretch of the ring only, and the dab lies on the stretch's side of the chord. Those
// conditions are checked exactly, in the clipper's integer coordinates; wherever one of them does
// not hold (holes, several rings, a ring crossing itself, a neck the dab reaches on both sides, a
// chord across the far side of the ring) the whole ring is clipped as before.

#include "geometry/blob_contour_set.h"
#include "geometry/clipper_util.h"

#include <vector>

class QPainterPath;

namespace ClipperUtil {

// What differenceFillRingsWithEraser returns for the same arguments, the same regions with the
// same points up to where each outline starts (which the clean-up of a ring's close points
// depends on). `usedLocalCut`, when given, tells whether only the near stretch was clipped.
std::vector<BlobContourSet> cutFillRingsWithEraser(const FillRings& rings,
                                                   const QPainterPath& eraserOutline,
                                                   double minArea, bool* usedLocalCut = nullptr);

} // namespace ClipperUtil
