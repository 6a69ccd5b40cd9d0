#pragma once

// The meshes of a figure's drawing strokes: each stroke's ribbon (the normal case), its silhouette
// (the ribbon's outline merged into non-overlapping polygons, for translucent ink) and the
// silhouette with the ink placement baked into its vertices. Pure functions: nothing is kept.

#include "geometry/blob_contour_set.h"
#include "geometry/drawing_stroke_mesh.h"
#include "geometry/drawing_stroke_samples.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class Figure;
struct DrawingStroke;
struct Segment;
struct StrokeWobbleParams;

// Counters of one figure build, for the ink renderer's diagnostics. The caller zeroes them; the
// builders here touch only cubics, chains and samples.
struct DrawingStrokeMeshBuildInfo
{
    std::int32_t cubics = 0;
    std::int32_t chains = 0;
    std::int32_t samples = 0;
    std::int32_t polys = 0;
    bool fallback = false;
    std::int32_t ribbonTris = 0;
};

// One mesh per drawing stroke, segments and their strokes in stored order: mesh k belongs to the
// figure's k-th stroke, an empty mesh included.
std::vector<DrawingStrokeMesh> buildDrawingStrokeMeshes(const Figure& figure, double smoothing,
                                                        DrawingStrokeMeshBuildInfo* info,
                                                        const StrokeWobbleParams* wobble);

// The ribbon of every sample chain of the stroke; when no chain gives a triangle, the stroke's
// outline path filled instead (never for a filled stroke whose outline has no width).
// `tolerance` (scene units, see stroke_mesh_detail.h): 0 builds the full mesh; a positive value
// thins each chain and the round caps and corners to within it, for ink drawn small on screen.
DrawingStrokeMesh buildDrawingStrokeMeshForStroke(const Figure& figure, const DrawingStroke& stroke,
                                                  double smoothing,
                                                  const StrokeWobbleParams* wobble,
                                                  const Segment* segment,
                                                  const DrawingInkSampleOptions& options,
                                                  bool silhouette, double tolerance = 0.0);

// The silhouette; a positive tolerance thins each chain before its outline is merged.
DrawingStrokeMesh buildDrawingStrokeSilhouetteMeshForStroke(
    const Figure& figure, const DrawingStroke& stroke, double smoothing,
    const StrokeWobbleParams* wobble, const Segment* segment,
    const DrawingInkSampleOptions& options, double tolerance = 0.0);

// The silhouette mapped into scene space through the options' placement; empty without a segment
// or an active placement.
DrawingStrokeMesh
buildDrawingStrokeSilhouettePlacementBakedMesh(const Figure& figure, const DrawingStroke& stroke,
                                               double smoothing, const StrokeWobbleParams* wobble,
                                               const Segment* segment,
                                               const DrawingInkSampleOptions& options);

// Every region with an outer ring of 3 or more points, filled with its holes.
DrawingStrokeMesh buildMeshFromBlobContourSets(const std::vector<BlobContourSet>& sets);

// Appends the ribbon of one chain of 2 or more samples; the tolerance as for the ribbon.
void appendSampleChainRibbonMesh(const DrawingStrokeSampleChain& chain, DrawingStrokeMesh& mesh,
                                 const std::vector<QPointF>* normals, bool closed, int joinStyle,
                                 double tolerance = 0.0);
