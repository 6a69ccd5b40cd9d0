/*
 * Turns drawing strokes into triangle meshes, in one of two forms. Both sample the stroke into
 * chains, apply the wobble when it is active, and thin the samples when the tolerance is above
 * zero. The ribbon form then appends a strip for each chain and falls back to the filled outline
 * if no triangles result. The silhouette form first converts each chain to regions with holes and
 * triangulates those, optionally after mapping their rings through an ink placement.
 */
#include "drawing/drawing_stroke_meshes.h"

#include "brushes/stroke_wobble.h"
#include "drawing/path_meshes.h"
#include "drawing/stroke_mesh_detail.h"
#include "drawing/stroke_ribbon_mesh.h"
#include "geometry/blob_polygon_ops.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/stroke_fill_rings.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"

#include <QPainterPath>

namespace {

// The null test must come first, since the parameters are dereferenced right after it.
bool strokeMeshWobbleActive(const StrokeWobbleParams* wobble)
{
    return wobble && strokeWobbleIsActive(*wobble);
}

// A chain with no entry in the flags counts as open, so a short vector is never read past its end.
bool closedFlagAt(const std::vector<bool>& flags, std::size_t i)
{
    return i < flags.size() && flags[i];
}

// The silhouette regions of every chain of two or more samples.
std::vector<std::vector<BlobContourSet>>
strokeChainSilhouettes(const Figure& figure, const DrawingStroke& stroke, double smoothing,
                       const StrokeWobbleParams* wobble, const Segment* segment,
                       const DrawingInkSampleOptions& options, double tolerance)
{
    std::vector<bool> closed;
    std::vector<DrawingStrokeSampleChain> chains = buildDrawingStrokeSampleChainsForStroke(
        figure, stroke, smoothing, segment, options, &closed);
    // Wobble is applied before thinning, so the tolerance is measured on the displaced samples. No
    // normals are requested because a silhouette is built from points and widths alone.
    if (strokeMeshWobbleActive(wobble))
        applyWobbleToDrawingSampleChains(chains, wobble, nullptr);
    std::vector<std::vector<BlobContourSet>> out;
    out.reserve(chains.size());
    for (std::size_t i = 0; i < chains.size(); ++i) {
        // A skipped chain adds no entry, so positions in the result can differ from chain indices.
        // With chains of 1, 5 and 8 samples the result has two entries, and the first still reads
        // its closed flag at index 1.
        if (chains[i].size() < 2)
            continue;
        if (tolerance > 0.0)
            chains[i] = simplifyDrawingSampleChain(chains[i], tolerance);
        std::vector<QPointF> points;
        std::vector<double> widths;
        points.reserve(chains[i].size());
        widths.reserve(chains[i].size());
        for (const DrawingStrokeSample& s : chains[i]) {
            points.push_back(s.point);
            widths.push_back(s.width);
        }
        out.push_back(ClipperUtil::strokeSilhouetteFromSampleChain(
            points, widths, closedFlagAt(closed, i), stroke.joinStyle));
    }
    return out;
}

} // namespace

// Pushes one ribbon-form mesh per stroke, segment by segment, even when that mesh is empty. The
// nth mesh therefore belongs to the nth stroke in that order.
std::vector<DrawingStrokeMesh> buildDrawingStrokeMeshes(const Figure& figure, double smoothing,
                                                        DrawingStrokeMeshBuildInfo* info,
                                                        const StrokeWobbleParams* wobble)
{
    std::vector<DrawingStrokeMesh> meshes;
    meshes.reserve(16);
    const DrawingInkSampleOptions defaults;
    for (const Segment& segment : figure.segments) {
        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            const std::int32_t cubics = std::int32_t(stroke.curves.size());
            // Counts are added to whatever info already holds, so totals run on across calls
            // unless the caller resets it. A null info skips the counting.
            if (info)
                info->cubics += cubics;
            meshes.push_back(buildDrawingStrokeMeshForStroke(figure, stroke, smoothing, wobble,
                                                             &segment, defaults, false));
            if (info) {
                info->chains += 1;
                info->samples += cubics;
            }
        }
    }
    return meshes;
}

DrawingStrokeMesh buildDrawingStrokeMeshForStroke(const Figure& figure, const DrawingStroke& stroke,
                                                  double smoothing,
                                                  const StrokeWobbleParams* wobble,
                                                  const Segment* segment,
                                                  const DrawingInkSampleOptions& options,
                                                  bool silhouette, double tolerance)
{
    if (silhouette)
        return buildDrawingStrokeSilhouetteMeshForStroke(figure, stroke, smoothing, wobble, segment,
                                                         options, tolerance);
    DrawingStrokeMesh mesh;
    if (stroke.curves.empty())
        return mesh;
    std::vector<bool> closed;
    std::vector<DrawingStrokeSampleChain> chains = buildDrawingStrokeSampleChainsForStroke(
        figure, stroke, smoothing, segment, options, &closed);
    const bool wobbled = strokeMeshWobbleActive(wobble);
    std::vector<std::vector<QPointF>> normals;
    if (wobbled)
        applyWobbleToDrawingSampleChains(chains, wobble, &normals);
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (chains[i].size() < 2)
            continue;
        // Normals are passed on only when wobble produced a non-empty set for this chain.
        // Otherwise the ribbon builder receives null.
        const std::vector<QPointF>* chainNormals =
            wobbled && i < normals.size() && !normals[i].empty() ? &normals[i] : nullptr;
        if (tolerance > 0.0) {
            // The wobbled samples are thinned as they stand, their normals with them.
            std::vector<std::size_t> kept;
            const DrawingStrokeSampleChain thinned =
                simplifyDrawingSampleChain(chains[i], tolerance, &kept, chainNormals);
            std::vector<QPointF> keptNormals;
            if (chainNormals) {
                // The kept indices refer to the chain before thinning, and its normals use the
                // same numbering. If samples 0, 3 and 7 survive, normals 0, 3 and 7 are copied,
                // which keeps them in step with the thinned points.
                for (std::size_t k : kept) {
                    if (k >= chainNormals->size())
                        break;
                    keptNormals.push_back((*chainNormals)[k]);
                }
            }
            appendSampleChainRibbonMesh(thinned, mesh, chainNormals ? &keptNormals : nullptr,
                                        closedFlagAt(closed, i), stroke.joinStyle, tolerance);
            continue;
        }
        appendSampleChainRibbonMesh(chains[i], mesh, chainNormals, closedFlagAt(closed, i),
                                    stroke.joinStyle);
    }
    // The outline below is only a fallback: one chain that yields triangles is enough to skip it.
    if (!mesh.indices.empty())
        return mesh;
    const double thickness =
        drawingStrokeResolvedBaseThickness(stroke, figure, segment, figure.scale);
    // A filled stroke with no line thickness has no ink to draw, so it returns an empty mesh
    // instead of having its outline filled here.
    if (stroke.filled && thickness <= 1e-9)
        return mesh;
    appendOutlinePathMesh(
        buildDrawingOutlineFromStroke(figure, stroke, smoothing, wobble, segment, options), mesh);
    return mesh;
}

// Copies point and width into the ribbon builder's sample type and appends to the mesh, keeping
// what is already there. Normals, if given, should run parallel to the chain.
void appendSampleChainRibbonMesh(const DrawingStrokeSampleChain& chain, DrawingStrokeMesh& mesh,
                                 const std::vector<QPointF>* normals, bool closed, int joinStyle,
                                 double tolerance)
{
    if (chain.size() < 2)
        return;
    std::vector<StrokeGeometry::StrokeSample> samples;
    samples.reserve(chain.size());
    for (const DrawingStrokeSample& s : chain)
        samples.push_back({s.point, s.width});
    appendStrokeRibbonMesh(samples, mesh, normals, closed, joinStyle, tolerance);
}

DrawingStrokeMesh
buildDrawingStrokeSilhouetteMeshForStroke(const Figure& figure, const DrawingStroke& stroke,
                                          double smoothing, const StrokeWobbleParams* wobble,
                                          const Segment* segment,
                                          const DrawingInkSampleOptions& options, double tolerance)
{
    DrawingStrokeMesh mesh;
    if (stroke.curves.empty())
        return mesh;
    // Tested before any sampling, so a filled stroke without line thickness costs nothing. An
    // unfilled stroke goes on whatever its thickness.
    if (stroke.filled &&
        drawingStrokeResolvedBaseThickness(stroke, figure, segment, figure.scale) <= 1e-9)
        return mesh;
    // Each chain is triangulated on its own, so overlaps between different chains are not merged
    // here.
    for (const std::vector<BlobContourSet>& regions :
         strokeChainSilhouettes(figure, stroke, smoothing, wobble, segment, options, tolerance))
        appendDrawingStrokeMesh(mesh, buildMeshFromBlobContourSets(regions));
    return mesh;
}

DrawingStrokeMesh
buildDrawingStrokeSilhouettePlacementBakedMesh(const Figure& figure, const DrawingStroke& stroke,
                                               double smoothing, const StrokeWobbleParams* wobble,
                                               const Segment* segment,
                                               const DrawingInkSampleOptions& options)
{
    // Baking needs both a segment and an active placement, and without them the result is an empty
    // mesh. The placement pointer is tested before it is dereferenced.
    if (!segment || stroke.curves.empty() || !options.placement || !options.placement->active)
        return {};
    const DrawingInkPlacement& placement = *options.placement;
    std::vector<BlobContourSet> kept;
    // The zero tolerance turns thinning off, so the mapping below works from the full set of
    // samples.
    for (const std::vector<BlobContourSet>& regions :
         strokeChainSilhouettes(figure, stroke, smoothing, wobble, segment, options, 0.0)) {
        for (const BlobContourSet& region : regions) {
            // Dropping a region with a degenerate outer ring drops its holes too, while a
            // degenerate hole is left out alone and its region stays.
            if (region.outer.size() < 3)
                continue;
            BlobContourSet mapped;
            mapped.outer = mapDrawingInkPlacementFillRing(placement, segment, region.outer, 1.0);
            for (const std::vector<QPointF>& hole : region.holes) {
                if (hole.size() >= 3)
                    mapped.holes.push_back(
                        mapDrawingInkPlacementFillRing(placement, segment, hole, 1.0));
            }
            kept.push_back(std::move(mapped));
        }
    }
    return buildMeshFromBlobContourSets(kept);
}

// Triangulates each region separately and joins the results in one mesh. Rings with fewer than
// three points enclose no area and are left out.
DrawingStrokeMesh buildMeshFromBlobContourSets(const std::vector<BlobContourSet>& sets)
{
    DrawingStrokeMesh mesh;
    for (const BlobContourSet& set : sets) {
        if (set.outer.size() < 3)
            continue;
        // The outer ring goes first and the holes follow it.
        std::vector<std::vector<QPointF>> rings{set.outer};
        for (const std::vector<QPointF>& hole : set.holes) {
            if (hole.size() >= 3)
                rings.push_back(hole);
        }
        // Counts only the holes that passed the size test. A region whose single hole has 2 points
        // ends with one ring and is filled as solid, while a 5-point hole makes two rings and sets
        // the flag.
        const bool hasHoles = rings.size() > 1;
        appendDrawingStrokeMesh(mesh, buildDrawingStrokeFillMeshFromRings(rings, hasHoles));
    }
    return mesh;
}
