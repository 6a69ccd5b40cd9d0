/*
 * Turns picture coverage into closed outlines, and closed contours into a triangle mesh that
 * reaches a little past them. Tracing samples the coverage, follows and cleans its loops and gives
 * them a common orientation. Mesh building passes loops from stage to stage: filter, unite, grow,
 * clean, rasterise, triangulate. If the union or the growth yields no loops, those of the stage
 * before go on in their place. The mesh builder and the tracer that takes a vector first look for
 * a service override and return its answer when there is one.
 */
#include "skin/skin_contour_mesh.h"

#include "geometry/clipper_util.h"
#include "skin/skin_mask_raster.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_service_override.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kOutlineMaxCells = 1000000.0;
// Integer units per contour unit of the union and the growth: contours are kept to a hundredth.
constexpr double kContourClipScale = 100.0;
// How far the mesh reaches past the contours, in their units.
constexpr double kContourMargin = 5.0;
// The raster has a cell per 1/1500 of the contours' larger extent, between 0.25 and 1 unit, and
// never more than about 4096 cells on a side: wider content gets coarser cells rather than a
// raster of gigabytes.
constexpr double kContourCellsPerExtent = 1500.0;
constexpr double kContourMaxCellsPerSide = 4096.0;

// The finite test comes first because an infinite coordinate could otherwise give an infinite
// area, which would pass the threshold. The area's absolute value is compared, so contours of
// either winding are kept.
bool contourUsable(const std::vector<QPointF>& contour)
{
    if (contour.size() < 3)
        return false;
    for (const QPointF& p : contour) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    }
    return std::fabs(skinLoopSignedArea(contour)) >= 4.0;
}

SkinLoops contourRings(const ClipperUtil::PolyTree64& tree)
{
    SkinLoops rings;
    for (const ClipperUtil::Path64& path : ClipperUtil::pathsFromPolyTree(tree))
        rings.push_back(ClipperUtil::ringFromPath(path, kContourClipScale));
    return rings;
}

ClipperUtil::Paths64 contourPaths(const SkinLoops& loops)
{
    ClipperUtil::Paths64 paths;
    paths.reserve(loops.size());
    for (const SkinLoop& loop : loops)
        paths.push_back(ClipperUtil::pathFromRing(loop, kContourClipScale));
    return paths;
}

// Sets the cells whose centres lie inside the loops by the even-odd rule, row by row.
void fillContourRaster(const SkinLoops& loops, SkinMaskRaster& raster)
{
    const double s = raster.cellSize;
    std::vector<double> crossings;
    for (int r = 0; r < raster.rows; ++r) {
        const double y = (r + 0.5) * s + raster.originY;
        crossings.clear();
        for (const SkinLoop& loop : loops) {
            const std::size_t n = loop.size();
            for (std::size_t j = 0; j < n; ++j) {
                const QPointF& a = loop[j];
                const QPointF& b = loop[(j + 1) % n];
                // An end lying exactly on the row's centre line counts with the smaller y values,
                // so a chain passing through a vertex is counted once and a closed loop gives an
                // even number of crossings. Horizontal edges fail the test, which also keeps the
                // divisor from being zero.
                if ((a.y() <= y) != (b.y() <= y))
                    crossings.push_back(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()));
            }
        }
        // Crossings of all loops are pooled, so after sorting each pair bounds an inside span, and
        // a hole splits the span around it.
        std::sort(crossings.begin(), crossings.end());
        std::uint8_t* line = raster.mask.data() + std::size_t(r) * std::size_t(raster.columns);
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Rounds inward to cells whose centres lie in the span. With cell size 1 and origin 0,
            // crossings 2.3 and 5.6 give columns ceil(1.8) = 2 to floor(5.1) = 5, with centres 2.5
            // to 5.5.
            const double firstColumn =
                std::max(0.0, std::ceil((crossings[k] - raster.originX) / s - 0.5));
            const double lastColumn =
                std::min(double(raster.columns - 1),
                         std::floor((crossings[k + 1] - raster.originX) / s - 0.5));
            // A span that contains no centre comes out reversed and sets nothing: 2.6 to 3.4 gives
            // first 3 and last 2.
            if (firstColumn <= lastColumn)
                std::fill(line + std::size_t(firstColumn), line + std::size_t(lastColumn) + 1,
                          std::uint8_t(1));
        }
    }
}

} // namespace

SkinMaskRaster skinContourRaster(const SkinLoops& loops)
{
    SkinMaskRaster raster;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    bool any = false;
    for (const SkinLoop& loop : loops)
        for (const QPointF& p : loop) {
            if (!any) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                any = true;
            }
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    if (!any || !std::isfinite(maxX - minX) || !std::isfinite(maxY - minY))
        return raster;
    const double extent = std::max(maxX - minX, maxY - minY);
    // An extent of 600 gives cells of 0.4, and 300 gives 0.2, raised to 0.25. At 6000 the cap of 1
    // applies first, then the side limit lifts the cell to 6000 / 4096, about 1.46; that limit has
    // to come last because it may exceed the cap.
    double s = std::min(extent / kContourCellsPerExtent, 1.0);
    if (s < 0.25)
        s = 0.25;
    s = std::max(s, extent / kContourMaxCellsPerSide);
    raster.cellSize = s;
    raster.originX = minX - s;
    raster.originY = minY - s;
    // With the origin one cell before the loops, a width of 10 at cell size 1 gives 13 columns,
    // running from one unit before the loops to two past them.
    raster.columns = int(std::ceil((maxX - minX) / s)) + 3;
    raster.rows = int(std::ceil((maxY - minY) / s)) + 3;
    raster.mask.assign(std::size_t(raster.columns) * std::size_t(raster.rows), 0);
    fillContourRaster(loops, raster);
    return raster;
}

bool skinTraceAlphaOutline(const std::uint8_t* coverage, int width, int height,
                           std::vector<std::vector<QPointF>>& outlines)
{
    outlines.clear();
    if (!coverage || width < 2 || height < 2)
        return false;
    const SkinCoverageRaster cover = skinCoverageRaster(coverage, width, height, kOutlineMaxCells);
    if (!cover.any)
        return false;
    SkinLoops loops = skinTraceMaskLoops(cover.cells, cover.columns, cover.rows, cover.factor);
    loops = skinCleanOutlines(loops, double(2 * cover.factor));
    if (loops.empty())
        return false;
    // The largest loop is an outer boundary: it sets the orientation of them all.
    std::size_t largest = 0;
    double largestArea = -1.0;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const double area = std::fabs(skinLoopSignedArea(loops[i]));
        if (area > largestArea) {
            largestArea = area;
            largest = i;
        }
    }
    if (skinLoopSignedArea(loops[largest]) < 0.0) {
        for (SkinLoop& loop : loops)
            std::reverse(loop.begin(), loop.end());
    }
    outlines = std::move(loops);
    return !outlines.empty();
}

bool skinTraceAlphaOutline(const std::vector<std::uint8_t>& alpha, int width, int height,
                           std::vector<std::vector<QPointF>>& outlines)
{
    outlines.clear();
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->traceAlphaOutline)
        return o->traceAlphaOutline(alpha, width, height, outlines);
    // A buffer shorter than the picture it claims to be is not read at all.
    if (width < 2 || height < 2 || alpha.size() < std::size_t(width) * std::size_t(height))
        return false;
    return skinTraceAlphaOutline(alpha.data(), width, height, outlines);
}

bool skinBuildContourMesh(const std::vector<std::vector<QPointF>>& contours, double cellSize,
                          double x, double y, double width, double height, SkinMesh& out)
{
    out = SkinMesh();
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->buildContourMesh)
        return o->buildContourMesh(contours, cellSize, x, y, width, height, out);
    const double edge = skinClampMeshEdgeLength(cellSize);
    const double meshWidth = std::max(1.0, width);
    const double meshHeight = std::max(1.0, height);
    SkinLoops kept;
    for (const std::vector<QPointF>& contour : contours) {
        if (contourUsable(contour))
            kept.push_back(contour);
    }
    if (kept.empty())
        return false;
    ClipperUtil::PolyTree64 tree;
    SkinLoops united;
    // Under the non-zero rule, overlapping contours of the same winding merge, while one of
    // opposite winding inside another cuts a hole.
    if (ClipperUtil::clipPaths(ClipperUtil::ClipType::Union, ClipperUtil::FillRule::NonZero,
                               contourPaths(kept), {}, &tree))
        united = contourRings(tree);
    if (united.empty())
        united = std::move(kept);
    ClipperUtil::OffsetOptions grow;
    grow.joinType = ClipperUtil::JoinType::Round;
    grow.endType = ClipperUtil::EndType::Polygon;
    grow.miterLimit = 2.0;
    grow.arcTolerance = 0.0;
    SkinLoops grown;
    // The distance is in scaled units, 5 * 100 = 500. The tree can be reused because united
    // already holds its own copy of the rings.
    if (ClipperUtil::offsetPaths(contourPaths(united), kContourMargin * kContourClipScale, grow,
                                 &tree))
        grown = contourRings(tree);
    if (grown.empty())
        grown = std::move(united);
    const SkinLoops loops = skinCleanOutlines(grown, 2.0);
    if (loops.empty())
        return false;
    SkinMaskRaster raster = skinContourRaster(loops);
    // The raster arrives without depth, so this has to run before the triangulation receives it.
    skinComputeInteriorDepth(raster);
    const double meshEdge = skinEdgeLengthFromArea(loops, edge);
    if (!skinTriangulateOutlines(loops, raster, out, meshEdge))
        return false;
    out.originX = x;
    out.originY = y;
    out.width = meshWidth;
    out.height = meshHeight;
    out.isGrid = false;
    return !out.triangles.empty();
}
