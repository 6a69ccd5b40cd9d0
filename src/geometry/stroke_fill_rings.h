#pragma once

// The polygon rings that bound a filled stroke (its own chain of spans as the outer ring, each
// hole contour as a hole), flattened at a chosen detail, and their triangles. Rings are closed
// implicitly and hold at least 3 points.

#include "geometry/drawing_stroke_mesh.h"
#include "geometry/drawing_stroke_samples.h"
#include "model/thick_cubic.h"

#include <QPointF>

#include <vector>

class Figure;
struct DrawingStroke;
struct Segment;
struct StrokeWobbleParams;

// How finely each span is flattened.
enum DrawingStrokeFillDetail : int {
    DrawingStrokeFillDetailFine = 0,     // ceil(chord / 2) points, 4..16
    DrawingStrokeFillDetailCoarse = 1,   // ceil(chord / 6) points, 3..8
    DrawingStrokeFillDetailAdaptive = 2, // halved until flat (chord ≤ 8, bow ≤ 1.5)
};

// One chain of spans as a cleaned ring (no two neighbours within 0.25, no closing duplicate).
// Details other than the three above flatten as the fine one.
std::vector<QPointF> flattenDrawingStrokeFillRingAtDetail(const std::vector<ThickCubic>& chain,
                                                          DrawingStrokeFillDetail detail);

// The outer ring (when it keeps 3 points) followed by every hole contour of 3 or more points, in
// the stroke's own coordinates. The ring closes from its last flattened point back to its first,
// so the true end of the chain stays a vertex whether or not the ends meet; `thickness` (the
// base thickness) is taken for callers that pass it and changes nothing.
std::vector<std::vector<QPointF>> fillRingsFromStroke(const DrawingStroke& stroke, double thickness,
                                                      DrawingStrokeFillDetail detail);

// The same at the fine detail, with no wobble, taper or placement: what erasing and hit tests of
// rest-space ink work on.
std::vector<std::vector<QPointF>> restFillRingsFromDrawingStroke(const DrawingStroke& stroke,
                                                                 double thickness);

// The rings as the figure draws them: with the fill wobble (when active) and, for a segment with
// an explicit taper, its cross warp or (with `scaleByPlacement` and an active placement) the
// placement applied on the CPU. `unusedSmoothing` is not read.
std::vector<std::vector<QPointF>>
buildDrawingStrokeFillRings(const Figure& figure, const DrawingStroke& stroke,
                            const Segment* segment, double unusedSmoothing,
                            const StrokeWobbleParams* wobble,
                            const DrawingInkSampleOptions& options, DrawingStrokeFillDetail detail);

// The triangles of the rings. With holes the first ring is the outer boundary and the others cut
// into it; without, every ring is filled on its own, a ring that crosses itself split into its
// loops first.
DrawingStrokeMesh
buildDrawingStrokeFillMeshFromRings(const std::vector<std::vector<QPointF>>& rings, bool hasHoles);
