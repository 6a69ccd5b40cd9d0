/*
 * Turns a filled stroke's spans into closed point rings and those rings into triangles. Each chain
 * is flattened and cleaned on its own, and chains left with fewer than 3 points drop out. The
 * drawn form then applies wobble first and taper second, so the taper acts on points already
 * displaced. Meshing is a separate step that takes finished rings, and the caller tells it whether
 * the later rings are holes.
 */
#include "geometry/stroke_fill_rings.h"

#include "brushes/stroke_geometry.h"
#include "brushes/stroke_wobble.h"
#include "geometry/bucket_regions.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/fill_ring_repair.h"
#include "geometry/polygon_triangulation.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"

#include <algorithm>
#include <cmath>

namespace {

// A plain square root: ring coordinates are far from overflow, and hypot's extra care costs
// several times as much on rings of tens of thousands of points.
double fillRingDistance(const QPointF& a, const QPointF& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

void dropFillRingClosingDuplicate(std::vector<QPointF>& ring)
{
    // The size test keeps a ring of one point, whose front and back are the same point, from being
    // emptied.
    if (ring.size() >= 2 && fillRingDistance(ring.back(), ring.front()) <= 0.001)
        ring.pop_back();
}

} // namespace

std::vector<QPointF> flattenDrawingStrokeFillRingAtDetail(const std::vector<ThickCubic>& chain,
                                                          DrawingStrokeFillDetail detail)
{
    std::vector<QPointF> raw;
    if (chain.empty())
        return raw;
    // The adaptive flattening appends end points of pieces and leaves out p0, so the chain's start
    // has to be put in here. In the sampled branch the first span's i = 0 repeats it and is
    // dropped as not distinct.
    appendRingPointIfDistinct(raw, chain.front().p0);
    if (detail == DrawingStrokeFillDetailAdaptive) {
        for (const ThickCubic& c : chain)
            flattenThickCubicAdaptive(raw, c, 0);
    } else {
        const bool coarse = detail == DrawingStrokeFillDetailCoarse;
        const double spacing = coarse ? 6.0 : 2.0;
        const int minCount = coarse ? 3 : 4;
        const int maxCount = coarse ? 8 : 16;
        raw.reserve(raw.size() + chain.size() * std::size_t(maxCount));
        for (const ThickCubic& c : chain) {
            const double chord = fillRingDistance(c.p0, c.p3);
            // A chord of 9 gives 5 points at fine detail (t = 0, 0.25, 0.5, 0.75, 1); at coarse
            // detail ceil(1.5) = 2 is raised to 3. The minimum also keeps n - 1 above zero and
            // still samples a span whose ends meet, where the chord is 0.
            const int n = std::clamp(int(std::ceil(chord / spacing)), minCount, maxCount);
            for (int i = 0; i < n; ++i)
                appendRingPointIfDistinct(raw, evalThickCubic(c, double(i) / (n - 1)));
        }
    }
    // The appends above merge points closer than 0.001, while this pass thins to 0.25. A tiny
    // chain can therefore come out with fewer than 3 points, which callers have to check.
    std::vector<QPointF> ring = cleanRingPoints(raw);
    dropFillRingClosingDuplicate(ring);
    return ring;
}

std::vector<std::vector<QPointF>> fillRingsFromStroke(const DrawingStroke& stroke, double thickness,
                                                      DrawingStrokeFillDetail detail)
{
    (void)thickness;
    std::vector<std::vector<QPointF>> rings;
    // A ring closes by itself from its last point to its first. Snapping the last point onto the
    // first would cut the corner at the chain's true end off the fill (a filled stroke of two
    // straight spans would lose the tip of its triangle), so the end point stays.
    std::vector<QPointF> outer = flattenDrawingStrokeFillRingAtDetail(stroke.curves, detail);
    if (outer.size() >= 3)
        rings.push_back(std::move(outer));
    for (const std::vector<ThickCubic>& hole : stroke.holeContours) {
        std::vector<QPointF> ring = flattenDrawingStrokeFillRingAtDetail(hole, detail);
        if (ring.size() >= 3)
            rings.push_back(std::move(ring));
    }
    return rings;
}

std::vector<std::vector<QPointF>> restFillRingsFromDrawingStroke(const DrawingStroke& stroke,
                                                                 double thickness)
{
    return fillRingsFromStroke(stroke, thickness, DrawingStrokeFillDetailFine);
}

std::vector<std::vector<QPointF>>
buildDrawingStrokeFillRings(const Figure& figure, const DrawingStroke& stroke,
                            const Segment* segment, double unusedSmoothing,
                            const StrokeWobbleParams* wobble,
                            const DrawingInkSampleOptions& options, DrawingStrokeFillDetail detail)
{
    (void)unusedSmoothing;
    DrawingInkSampleOptions o = options;
    // Changes go into the copy, which serves the thickness sampling and carries localInkSpace to
    // the taper warp. The placement itself is still read from the untouched options further down.
    o.placement = nullptr;
    if (segment && segmentUsesLocalInk(*segment)) {
        o.localInkSpace = true;
        o.applyTaperWarp = false;
    }
    const double thickness =
        drawingStrokeSampleBaseThickness(stroke, figure, segment, figure.scale, o);
    std::vector<std::vector<QPointF>> rings = fillRingsFromStroke(stroke, thickness, detail);

    if (wobble && strokeWobbleIsActive(*wobble) && !rings.empty()) {
        const StrokeWobbleParams fill = strokeWobbleParamsForFill(*wobble);
        // The ring's position in the list is passed along, so dropping or reordering rings before
        // this point changes the number each one gets.
        for (std::size_t i = 0; i < rings.size(); ++i)
            applyWobbleToClosedPointRing(rings[i], fill, int(i));
    }

    // In these cases the rings go back with at most the wobble applied. Past this point segment is
    // known to be non-null, which the dereference below relies on.
    if (!segment || options.ignoreSegmentTaper ||
        !StrokeGeometry::segmentHasExplicitTaper(*segment) || options.rubberWarp ||
        options.skipFigureScale)
        return rings;
    // Exactly one of the two routes may run: the taper warp point by point, or the placement
    // mapping a whole ring at once. With scaleByPlacement set but no active placement, the rings
    // stay as they are.
    if (!options.scaleByPlacement) {
        Utilities* utilities = &Utilities::instance();
        for (std::vector<QPointF>& ring : rings) {
            for (QPointF& p : ring)
                p = applySegmentTaperCrossWarp(p, *segment, nullptr, &figure, utilities,
                                               o.localInkSpace);
        }
    } else if (options.placement && options.placement->active) {
        for (std::vector<QPointF>& ring : rings)
            ring = mapDrawingInkPlacementFillRing(*options.placement, segment, ring, 1.0);
    }
    return rings;
}

DrawingStrokeMesh
buildDrawingStrokeFillMeshFromRings(const std::vector<std::vector<QPointF>>& rings, bool hasHoles)
{
    DrawingStrokeMesh mesh;
    if (rings.empty())
        return mesh;
    if (hasHoles) {
        triangulatePolygonWithHoles(rings, mesh);
        return mesh;
    }
    // A working copy, because a first ring that crosses itself is replaced in it by several loops.
    ClipperUtil::FillRings list = rings;
    // This refers into the list, so it must not be read once replaceOuterRingWithLoops has changed
    // the list; the fallback below goes through list.front() instead.
    const ClipperUtil::Ring& first = list.front();
    // The crossing tests cost more than the triangulation of a simple ring: a first ring found
    // simple here is not tested again.
    bool firstIsSimple = false;
    if (first.size() >= 3) {
        if (ClipperUtil::fillRingHasNonAdjacentSelfIntersection(first) ||
            ClipperUtil::fillRingNeedsTopologyRepair(first)) {
            const ClipperUtil::FillRings loops = splitSelfIntersectingRing(first);
            // A figure eight that yields two usable loops turns a list of one ring into two
            // entries, with any further rings kept. The split never tests the closing edge, so a
            // crossing there can leave fewer than two loops; the list is then unchanged and the
            // contour cleaning gets its turn on the same ring.
            if (!replaceOuterRingWithLoops(list, loops)) {
                const std::vector<BlobContourSet> sets =
                    ClipperUtil::cleanBucketContourSets(list.front(), {}, 0.35, 1.0);
                // A single set would not divide the ring, so the original stays in the list.
                if (sets.size() >= 2) {
                    ClipperUtil::FillRings outers;
                    for (const BlobContourSet& set : sets) {
                        if (set.outer.size() >= 3)
                            outers.push_back(set.outer);
                    }
                    // The result can be ignored: on false the list still holds the original ring,
                    // and triangulatePolygonWithHoles resolves its crossings in the loop below.
                    replaceOuterRingWithLoops(list, outers);
                }
            }
        } else {
            firstIsSimple = true;
        }
    }
    // Each ring is passed as a list of one, so none cuts into another, and all their triangles
    // collect in the same mesh.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].size() < 3)
            continue;
        // The flag is set only when the list was left unreplaced, so index 0 is still the ring
        // that was tested. Loops and further rings take the route that checks for crossings
        // itself.
        if (i == 0 && firstIsSimple)
            earcutRingsIntoMesh(ClipperUtil::FillRings{list[i]}, mesh);
        else
            triangulatePolygonWithHoles(ClipperUtil::FillRings{list[i]}, mesh);
    }
    return mesh;
}
