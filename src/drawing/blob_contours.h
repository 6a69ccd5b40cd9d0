#pragma once

// Filled ink between brush input and stored strokes: regions made from a scribble, a region made
// into a filled stroke styled after a template, and the consolidation of one gesture's regions.

#include "drawing/stroke_builders.h"
#include "geometry/blob_contour_set.h"
#include "model/drawing_stroke.h"

#include <QPointF>

#include <vector>

// The region a round brush sweeps along the points (see the polygon operations).
std::vector<BlobContourSet> blobContoursFromScribble(const std::vector<QPointF>& points,
                                                     const std::vector<double>* widthFactors,
                                                     double width, bool useWidthFactors,
                                                     double maxSimplifyTolerance);

// A filled, closed stroke around the region's outer ring, with straight-edged hole chains, taking
// its colour, brush, thickness, fill paint, texture, paint mode and join style from the template.
// A stroke without curves when the region cannot be fitted. The id is left empty.
DrawingStroke drawingStrokeFromBlobContourSet(const BlobContourSet& set,
                                              const DrawingStroke& templateStroke,
                                              const ClosedContourFitOptions& fitOptions);

// The regions of one gesture consolidated: regions that lie wholly inside the largest region's
// outer ring are folded into it (their holes become its holes); any other region stays separate.
std::vector<BlobContourSet> mergeBlobContourSets(std::vector<BlobContourSet> sets);
