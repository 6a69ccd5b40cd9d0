#pragma once

// Filled ink between brush input and stored strokes: regions made from a scribble, a region made
// into a filled stroke styled after a template, and the consolidation of one gesture's regions.

#include "model/stroke_brush_settings.h"
#include "drawing/stroke_builders.h"
#include "geometry/blob_contour_set.h"
#include "model/drawing_stroke.h"

#include <QPointF>

#include <optional>
#include <vector>

class Figure;
class Utilities;
struct FillPaintData;
struct Segment;

// The region of a raw blob-brush stroke: its points with widths from the pressures (when used
// and one per point) and the brush's end taper or width jitter.
std::vector<BlobContourSet> blobContoursFromRawStroke(const std::vector<QPointF>& points,
                                                      const std::vector<double>* pressures,
                                                      double width, bool usePressure,
                                                      const StrokeBrushSettings& brush);

// The region of a stroke fitted with cubics and sampled as the ink would be (widths from the
// given widths as pressures); falls back to the round-brush scribble whenever fitting, sampling
// or outlining yields nothing.
std::vector<BlobContourSet> blobContoursFromSilhouette(const std::vector<QPointF>& points,
                                                       const std::vector<double>* widths,
                                                       double width, bool useWidths,
                                                       double smoothing, double fitError);

// The region a round brush sweeps along the points (see the polygon operations); the blob
// outline falls back on it.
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

// The region of an existing filled stroke in scene coordinates; none without usable rings.
std::optional<BlobContourSet> blobContourSetFromFilledStroke(const Figure& figure,
                                                             const Segment& segment,
                                                             const DrawingStroke& stroke,
                                                             double smoothing);

// Merges new regions with the segment's pure fills of the same paint that they overlap: those
// strokes leave the segment and their union takes the new region's place. Returns the regions
// for which filled strokes are still to be made.
std::vector<BlobContourSet>
mergeNewBlobContoursWithSegmentStrokes(std::vector<BlobContourSet> newSets, const Figure& figure,
                                       Segment& segment, const FillPaintData& paint,
                                       double smoothing);

// After a sculpt gesture, filled strokes whose outer outline crosses itself are rebuilt from their
// clean regions: the largest keeps the stroke's place and id, every other piece follows it as a
// stroke of its own. Clears the figure's cached outline when anything changed.
void repairFilledDrawingStrokesAfterSculpt(Figure& figure, Utilities* utilities);
