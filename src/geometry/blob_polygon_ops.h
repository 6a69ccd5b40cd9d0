#pragma once

// Filled regions made from pointer input and combined: the silhouette of a variable-width
// stroke, the area a round brush sweeps along a scribble, and the overlap, union and outset of
// regions.

#include "geometry/clipper_util.h"

namespace ClipperUtil {

// The filled silhouette of a centre line with one full width per point. joinStyle is the
// stroke's join style: 0 round, 1 miter, 2 square.
std::vector<BlobContourSet> strokeSilhouetteFromSampleChain(const std::vector<QPointF>& points,
                                                            const std::vector<double>& widths,
                                                            bool closed, int joinStyle);

// The region a round brush of the given width sweeps along the points; widthFactors (one per
// point) scale the width where useWidthFactors is set. A scribble whose ends meet is a loop.
std::vector<BlobContourSet>
blobContoursFromScribbleUsingClipper(const std::vector<QPointF>& points,
                                     const std::vector<double>* widthFactors, double width,
                                     bool useWidthFactors, double maxSimplifyTolerance);

// Whether the outer rings of the two regions share at least minOverlapArea.
bool blobContourOutersOverlap(const BlobContourSet& a, const BlobContourSet& b,
                              double minOverlapArea);

// The union of the regions, holes included.
std::vector<BlobContourSet> unionBlobContourSets(const std::vector<BlobContourSet>& sets,
                                                 double simplifyTolerance, double minArea);

// Every region grown by the distance (shrunk when negative); each input gives at most one
// output, its largest piece.
std::vector<BlobContourSet> outsetBlobContourSets(const std::vector<BlobContourSet>& sets,
                                                  double distance);

} // namespace ClipperUtil
