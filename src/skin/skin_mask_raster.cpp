/*
 * Turns a picture's coverage into a triangle mesh through steps that hand plain data to one
 * another. Coverage bytes are reduced to a grid of cells, a distance transform gives each inside
 * cell its depth, and the grid's borders are traced into closed loops. The loops are united and
 * thinned, then sampled as constraints for a triangulation whose inner points come from a lattice
 * filtered by mask and depth. The depth must therefore be computed before triangulating, or the
 * mesh gets no lattice points. Outer loops and holes run in opposite directions, and the area sums
 * depend on that.
 */
#include "skin/skin_mask_raster.h"

#include "geometry/clipper_util.h"
#include "geometry/ring_triangulation.h"
#include "platform/parallel_tasks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>
#include <utility>

namespace {

// Integer units per output unit of the polygon union: outlines are kept to a hundredth.
constexpr double kSkinOutlineClipScale = 100.0;
// Stands for an infinite squared distance.
constexpr double kSkinFarDistance = 1e12;
// Loops smaller than this (square output units) are noise.
constexpr double kSkinMinLoopArea = 4.0;
// 2000 · √6: the area per lattice point, in squared edge lengths, that bounds the lattice.
constexpr double kSkinAreaPerEdgeSquare = 4898.979485566356;
// The most samples the outlines of one mesh are cut into.
constexpr double kSkinMaxOutlineSamples = 32768.0;

// Rounds a position to quarter units, so nearby points share a key: x = 10.0 and x = 10.1 both
// give 40, while 10.2 gives 41. Points on either side of a rounding limit stay apart even when
// they are very close.
std::uint64_t skinVertexKey(double x, double y)
{
    // Passing through 32 bits keeps a negative coordinate inside its own half of the key: -1
    // becomes 0xFFFFFFFF without spilling into the other half.
    const auto qx = std::uint32_t(std::int32_t(std::lround(4.0 * x)));
    const auto qy = std::uint32_t(std::int32_t(std::lround(4.0 * y)));
    return (std::uint64_t(qx) << 32) | std::uint64_t(qy);
}

// Appends the undirected edge (a, b) to the mesh the first time it is seen.
void skinAddMeshEdgeOnce(std::unordered_set<std::uint64_t>& seen, SkinMesh& mesh, std::uint32_t a,
                         std::uint32_t b)
{
    if (a == b)
        return;
    // Sorting the ends gives (7, 3) and (3, 7) the same key, so an edge shared by two triangles is
    // stored once.
    const std::uint32_t lo = std::min(a, b);
    const std::uint32_t hi = std::max(a, b);
    if (!seen.insert((std::uint64_t(lo) << 32) | std::uint64_t(hi)).second)
        return;
    mesh.edges.push_back(std::int32_t(lo));
    mesh.edges.push_back(std::int32_t(hi));
}

// The absolute area is compared because holes have a negative one and must be kept too.
bool skinLoopUsable(const SkinLoop& loop)
{
    return loop.size() >= 3 && std::fabs(skinLoopSignedArea(loop)) >= kSkinMinLoopArea;
}

} // namespace

// Gives the side, in pixels, of a square cell so that the grid has about maxCells cells. For 4000
// by 3000 pixels and 1000000 cells the root is 3.46, so the factor is 4 and the grid 1000 by 750.
// The product is formed in doubles, as it could overflow an int.
int skinCoverageDownscale(int width, int height, double maxCells)
{
    const double f = std::ceil(std::sqrt(double(width) * double(height) / maxCells));
    return f < 2.0 ? 1 : int(f);
}

SkinCoverageRaster skinCoverageRaster(const std::uint8_t* coverage, int width, int height,
                                      double maxCells)
{
    SkinCoverageRaster raster;
    if (!coverage || width <= 0 || height <= 0)
        return raster;
    const int f = skinCoverageDownscale(width, height, maxCells);
    raster.factor = f;
    // Rounds up so the last pixels are covered: width 10 with factor 4 gives 3 columns, the last
    // one only 2 pixels wide. The limits y1 and x1 below keep the reads inside the picture for
    // such partial cells.
    raster.columns = (width + f - 1) / f;
    raster.rows = (height + f - 1) / f;
    raster.cells.assign(std::size_t(raster.columns) * std::size_t(raster.rows), 0);
    // The f pixel rows of a cell row are OR-ed together first, then each run of f bytes.
    std::vector<std::uint8_t> merged(static_cast<std::size_t>(width));
    for (int cellRow = 0; cellRow < raster.rows; ++cellRow) {
        // The buffer is reused for each cell row, so without clearing it coverage would leak into
        // the rows below.
        std::fill(merged.begin(), merged.end(), std::uint8_t(0));
        const int y1 = std::min(height, (cellRow + 1) * f);
        for (int y = cellRow * f; y < y1; ++y) {
            const std::uint8_t* line = coverage + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width; ++x)
                merged[std::size_t(x)] |= line[x];
        }
        std::uint8_t* cells =
            raster.cells.data() + std::size_t(cellRow) * std::size_t(raster.columns);
        for (int c = 0; c < raster.columns; ++c) {
            const int x1 = std::min(width, (c + 1) * f);
            std::uint8_t any = 0;
            for (int x = c * f; x < x1; ++x)
                any |= merged[std::size_t(x)];
            // One covered pixel is enough to set a cell, so thin strokes survive the reduction.
            // The value is made exactly 1, which the search for raster.any relies on.
            cells[c] = any != 0 ? 1 : 0;
        }
    }
    raster.any = std::find(raster.cells.begin(), raster.cells.end(), 1) != raster.cells.end();
    return raster;
}

// Sets out[q] to the smallest (q − v)² + in[v] over v, in linear time, by keeping only the
// parabolas that are lowest somewhere. Needs n entries in vertices and n + 1 in bounds. The input
// must be finite: two infinite values would subtract to not a number. With in = {0, 1e12, 1e12}
// the result is {0, 1, 4}.
void skinDistanceTransform1d(const double* in, int n, double* out, int* vertices, double* bounds)
{
    if (n <= 0)
        return;
    const double inf = std::numeric_limits<double>::infinity();
    int k = 0;
    vertices[0] = 0;
    // Parabola k is lowest between bounds[k] and bounds[k + 1]. The first bound of minus infinity
    // ends the popping loop below, so k does not fall under zero.
    bounds[0] = -inf;
    bounds[1] = inf;
    for (int q = 1; q < n; ++q) {
        const double fq = in[q] + double(q) * double(q);
        double s = 0.0;
        for (;;) {
            const int v = vertices[k];
            // The place where the parabolas of q and v cross. With in[0] = in[2] = 0, it is 4 / 4
            // = 1, halfway between them.
            s = (fq - (in[v] + double(v) * double(v))) / (2.0 * q - 2.0 * v);
            if (s > bounds[k])
                break;
            // The new parabola already beats the last one where that one would begin, so the last
            // one is nowhere lowest and is dropped.
            --k;
        }
        ++k;
        vertices[k] = q;
        bounds[k] = s;
        bounds[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        // The last bound is plus infinity, which stops this walk. As q only grows, k never has to
        // move back.
        while (bounds[k + 1] < q)
            ++k;
        const double d = double(q - vertices[k]);
        out[q] = d * d + in[vertices[k]];
    }
}

namespace {

// Marks a cell whose row has shown no source. As the largest value, it loses to a real distance in
// the std::min of the backward sweep.
constexpr std::uint32_t kSkinNoSource = std::numeric_limits<std::uint32_t>::max();
// Columns transformed together, so that the column pass reads and writes whole cache lines.
constexpr int kSkinDistanceBlock = 16;

// The exact squared distance transform in two separable passes: along each row, the distance to
// the row's nearest source; then, down each column, the lower envelope of the parabolas
// (y − y')² + (row distance at y')². The squared distances are whole numbers, exact in doubles,
// so the passes' order does not change the result.
// `finish(x, y, squared distance)` gives the value stored for each cell.
template <typename IsSource, typename Finish>
std::vector<float> skinSquaredDistanceFieldOf(int columns, int rows, IsSource isSource,
                                              Finish finish)
{
    const std::size_t count = std::size_t(columns) * std::size_t(rows);
    // Every cell is written by the row pass: no need to clear tens of megabytes first.
    const std::unique_ptr<std::uint32_t[]> along(new std::uint32_t[count]);
    // Pictures of thousands of pixels a side take most of a mesh build here; rows, and then
    // column blocks, are independent, so both passes share the work across the cores.
    constexpr int kRowsPerTask = 64;
    runParallelTasks(std::size_t((rows + kRowsPerTask - 1) / kRowsPerTask), 0, [&](std::size_t t) {
        const int yEnd = std::min(rows, int(t + 1) * kRowsPerTask);
        for (int y = int(t) * kRowsPerTask; y < yEnd; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(columns);
            std::uint32_t* line = along.get() + row;
            // The first sweep knows the nearest source to the left, the second adds the one to the
            // right. With sources at columns 2 and 6 of 7, the first sweep gives none, none, 0, 1,
            // 2, 3, 0 and the second 2, 1, 0, 1, 2, 1, 0.
            std::int64_t last = -1;
            for (int x = 0; x < columns; ++x) {
                if (isSource(row + std::size_t(x))) {
                    last = x;
                    line[x] = 0;
                } else {
                    line[x] = last < 0 ? kSkinNoSource : std::uint32_t(x - last);
                }
            }
            last = -1;
            for (int x = columns - 1; x >= 0; --x) {
                // Zero identifies a source, because other cells hold at least 1 after the first
                // sweep.
                if (line[x] == 0) {
                    last = x;
                } else if (last >= 0) {
                    line[x] = std::min(line[x], std::uint32_t(last - x));
                }
            }
        }
    });
    std::vector<float> field(count);
    const std::size_t length = std::size_t(rows);
    constexpr int kBlocksPerTask = 4;
    constexpr int kColumnsPerTask = kSkinDistanceBlock * kBlocksPerTask;
    runParallelTasks(
        std::size_t((columns + kColumnsPerTask - 1) / kColumnsPerTask), 0, [&](std::size_t t) {
            // Each task has its own scratch buffers and writes only its own columns of the field,
            // so the tasks need no locking.
            std::vector<double> in(length * kSkinDistanceBlock);
            std::vector<double> out(length * kSkinDistanceBlock);
            std::vector<int> vertices(length);
            std::vector<double> bounds(length + 1);
            const int xEnd = std::min(columns, int(t + 1) * kColumnsPerTask);
            for (int x0 = int(t) * kColumnsPerTask; x0 < xEnd; x0 += kSkinDistanceBlock) {
                const int block = std::min(kSkinDistanceBlock, columns - x0);
                for (int y = 0; y < rows; ++y) {
                    const std::uint32_t* line =
                        along.get() + std::size_t(y) * std::size_t(columns) + std::size_t(x0);
                    for (int b = 0; b < block; ++b) {
                        const std::uint32_t g = line[b];
                        // The block is turned on its side: each column becomes one contiguous run
                        // of length values, as skinDistanceTransform1d expects. A row without
                        // sources enters as a large finite number, not infinity.
                        in[std::size_t(b) * length + std::size_t(y)] =
                            g == kSkinNoSource ? kSkinFarDistance : double(g) * double(g);
                    }
                }
                for (int b = 0; b < block; ++b)
                    skinDistanceTransform1d(in.data() + std::size_t(b) * length, rows,
                                            out.data() + std::size_t(b) * length, vertices.data(),
                                            bounds.data());
                for (int y = 0; y < rows; ++y) {
                    float* line =
                        field.data() + std::size_t(y) * std::size_t(columns) + std::size_t(x0);
                    for (int b = 0; b < block; ++b)
                        line[b] = finish(x0 + b, y,
                                         std::min(out[std::size_t(b) * length + std::size_t(y)],
                                                  kSkinFarDistance));
                }
            }
        });
    return field;
}

} // namespace

// Gives each cell the squared distance, in cells, to the nearest nonzero cell of source, and an
// empty vector if the sizes do not fit. A float holds whole numbers exactly up to 16777216, that
// is, for distances up to 4096 cells; larger squares may be rounded.
std::vector<float> skinSquaredDistanceField(const std::vector<std::uint8_t>& source, int columns,
                                            int rows)
{
    if (columns <= 0 || rows <= 0 || source.size() < std::size_t(columns) * std::size_t(rows))
        return {};
    return skinSquaredDistanceFieldOf(
        columns, rows, [&source](std::size_t i) { return source[i] != 0; },
        [](int, int, double squared) { return float(squared); });
}

// The empty cells act as sources, so an inside cell gets its distance to the nearest empty one and
// an empty cell gets 0.
void skinComputeInteriorDepth(SkinMaskRaster& raster)
{
    const int columns = raster.columns;
    const int rows = raster.rows;
    // Clearing first means that a raster of unfitting size ends with no depth instead of an
    // outdated one; skinTriangulateOutlines checks for that.
    raster.depth.clear();
    if (columns <= 0 || rows <= 0 || raster.mask.size() < std::size_t(columns) * std::size_t(rows))
        return;
    const std::vector<std::uint8_t>& mask = raster.mask;
    // The depth of a cell, capped by its distance to the raster border.
    const auto depth = [columns, rows](int x, int y, double squared) {
        // The world beyond the raster counts as empty, one step outside the border cells. In a
        // completely filled 5 by 5 mask, which has no source, the middle cell gets 3 and a corner
        // cell 1.
        const int cap = std::min(std::min(y + 1, rows - y), std::min(x + 1, columns - x));
        return std::min(std::sqrt(float(squared)), float(cap));
    };
    raster.depth = skinSquaredDistanceFieldOf(
        columns, rows, [&mask](std::size_t i) { return mask[i] == 0; }, depth);
}

// Follows the sides between set and unset cells and returns one closed loop per circuit, with a
// point at every cell corner passed; straight runs are not merged. Points are corner positions
// times scale: corner (3, 2) at scale 4 becomes (12, 8).
SkinLoops skinTraceMaskLoops(const std::vector<std::uint8_t>& mask, int columns, int rows,
                             double scale)
{
    SkinLoops loops;
    if (columns <= 0 || rows <= 0 || mask.size() < std::size_t(columns) * std::size_t(rows))
        return loops;
    // A row of cells has one corner more than it has cells, and the same holds for the rows.
    const std::size_t cornerColumns = std::size_t(columns) + 1;
    const auto corner = [cornerColumns](int x, int y) {
        return std::uint32_t(std::size_t(y) * cornerColumns + std::size_t(x));
    };
    struct BoundaryEdge
    {
        std::uint32_t from;
        std::uint32_t to;
    };
    std::vector<BoundaryEdge> edges;
    const auto set = [&](int x, int y) {
        return mask[std::size_t(y) * std::size_t(columns) + std::size_t(x)] != 0;
    };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            if (!set(x, y))
                continue;
            // Every side is directed so that the set cell lies on its right with y pointing down.
            // Outer borders thus run clockwise on the screen and holes the other way, giving
            // skinLoopSignedArea its sign. Changing the direction of one side would break the
            // chaining of ends to starts.
            if (x == 0 || !set(x - 1, y))
                edges.push_back({corner(x, y + 1), corner(x, y)});
            if (x + 1 == columns || !set(x + 1, y))
                edges.push_back({corner(x + 1, y), corner(x + 1, y + 1)});
            if (y == 0 || !set(x, y - 1))
                edges.push_back({corner(x, y), corner(x + 1, y)});
            if (y + 1 == rows || !set(x, y + 1))
                edges.push_back({corner(x + 1, y + 1), corner(x, y + 1)});
        }
    if (edges.empty())
        return loops;
    // The edges leaving each corner, in the order they were made (at most two per corner).
    constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    // A linked list per corner held in flat arrays: first gives the corner's first edge, next the
    // following one, and last is needed only while appending.
    std::vector<std::uint32_t> first(cornerColumns * (std::size_t(rows) + 1), none);
    std::vector<std::uint32_t> next(edges.size(), none);
    std::vector<std::uint32_t> last(first.size(), none);
    for (std::uint32_t e = 0; e < edges.size(); ++e) {
        const std::uint32_t c = edges[e].from;
        if (first[c] == none)
            first[c] = e;
        else
            next[last[c]] = e;
        last[c] = e;
    }
    // Frees the array before the loops are built, since it has an entry for every corner of the
    // grid.
    last.clear();
    last.shrink_to_fit();
    std::vector<std::uint8_t> used(edges.size(), 0);
    const auto point = [&](std::uint32_t c) {
        return QPointF(double(c % cornerColumns) * scale, double(c / cornerColumns) * scale);
    };
    for (std::uint32_t e = 0; e < edges.size(); ++e) {
        if (used[e])
            continue;
        used[e] = 1;
        SkinLoop loop{point(edges[e].from)};
        const std::uint32_t start = edges[e].from;
        std::uint32_t current = e;
        bool closed = false;
        for (;;) {
            const std::uint32_t p = edges[current].to;
            // The start point is already in the loop, so it is not added again; the closing
            // segment is implied.
            if (p == start) {
                closed = true;
                break;
            }
            loop.push_back(point(p));
            // Where two set cells touch only at a corner, two edges leave it. The first unused one
            // is taken, and the other remains for a later pass through the corner or for a loop of
            // its own.
            std::uint32_t candidate = first[p];
            while (candidate != none && used[candidate])
                candidate = next[candidate];
            if (candidate == none)
                break;
            used[candidate] = 1;
            current = candidate;
        }
        if (closed)
            loops.push_back(std::move(loop));
    }
    return loops;
}

// Positive for loops that run clockwise with y pointing down, negative for the reverse. The square
// (0,0), (2,0), (2,2), (0,2) gets only one nonzero term, 2 · 4 = 8, and so an area of 4.
double skinLoopSignedArea(const SkinLoop& loop)
{
    const std::size_t n = loop.size();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& previous = loop[(i + n - 1) % n];
        const QPointF& p = loop[i];
        sum += (previous.x() - p.x()) * (previous.y() + p.y());
    }
    return 0.5 * sum;
}

// Joins overlapping loops, drops tiny ones and removes points within the tolerance, which is given
// in output units. The result is empty if no loop is large enough.
SkinLoops skinCleanOutlines(const SkinLoops& loops, double tolerance)
{
    ClipperUtil::Paths64 subjects;
    subjects.reserve(loops.size());
    for (const SkinLoop& loop : loops) {
        if (loop.size() >= 3)
            subjects.push_back(ClipperUtil::pathFromRing(loop, kSkinOutlineClipScale));
    }
    SkinLoops united;
    ClipperUtil::PolyTree64 tree;
    if (!subjects.empty() &&
        ClipperUtil::clipPaths(ClipperUtil::ClipType::Union, ClipperUtil::FillRule::NonZero,
                               subjects, {}, &tree)) {
        for (const ClipperUtil::Path64& path : ClipperUtil::pathsFromPolyTree(tree))
            united.push_back(ClipperUtil::ringFromPath(path, kSkinOutlineClipScale));
    }
    // If the union fails or yields nothing, the loops go on as they came in.
    if (united.empty())
        united = loops;
    SkinLoops kept;
    for (SkinLoop& loop : united) {
        if (skinLoopUsable(loop))
            kept.push_back(std::move(loop));
    }
    if (kept.empty())
        return {};
    SkinLoops simplified;
    simplified.reserve(kept.size());
    // The same fixed-point scale as the union, so the tolerance is measured as it is there.
    for (const SkinLoop& loop : kept) {
        // Both the points and the tolerance are scaled by 100, so a tolerance of 0.5 is applied as
        // 50.
        const ClipperUtil::Path64 thin =
            ClipperUtil::simplifyPath(ClipperUtil::pathFromRing(loop, kSkinOutlineClipScale),
                                      tolerance * kSkinOutlineClipScale, true);
        if (!thin.empty())
            simplified.push_back(ClipperUtil::ringFromPath(thin, kSkinOutlineClipScale));
    }
    // The simplifying loop only read from kept, so its loops are still whole and can be moved
    // here.
    if (simplified.empty())
        simplified = std::move(kept);
    SkinLoops out;
    for (SkinLoop& loop : simplified) {
        // Thinning can take away points and with them area, so the size is tested a second time.
        if (skinLoopUsable(loop))
            out.push_back(std::move(loop));
    }
    return out;
}

// Raises the wanted edge length for large shapes, to limit the number of lattice points. An area
// of 490000 needs about 10, so a wanted 8 becomes 10 while a wanted 12 stays. Holes have the
// opposite sign and reduce the area.
double skinEdgeLengthFromArea(const SkinLoops& loops, double edgeLength)
{
    double area = 0.0;
    for (const SkinLoop& loop : loops)
        area += skinLoopSignedArea(loop);
    return std::max(std::sqrt(std::fabs(area) / kSkinAreaPerEdgeSquare), edgeLength);
}

double skinClampMeshEdgeLength(double edgeLength)
{
    // Not a number counts as too short.
    if (!(edgeLength >= 4.0))
        return 4.0;
    return std::min(edgeLength, 64.0);
}

// Returns the index of the vertex with this key. The first point to claim a key fixes the
// position; later ones are given its index and their own coordinates are dropped. The index is the
// vector's size at insertion, so keys and vertices must start empty together and grow only through
// here.
int skinFindOrAddVertex(std::unordered_map<std::uint64_t, int>& keys,
                        std::vector<QPointF>& vertices, double x, double y)
{
    const auto [it, added] = keys.try_emplace(skinVertexKey(x, y), int(vertices.size()));
    if (added)
        vertices.emplace_back(x, y);
    return it->second;
}

// Samples the loops, fills the inside with lattice points and triangulates both. The mesh is left
// as it was on each early return, but it is replaced once the triangulation succeeds, even if too
// few triangles remain and the result is false.
bool skinTriangulateOutlines(const SkinLoops& loops, const SkinMaskRaster& raster, SkinMesh& mesh,
                             double edgeLength)
{
    // Written as a negation so that not a number is refused as well.
    if (!(edgeLength > 0.0) || !std::isfinite(edgeLength))
        return false;
    // The outline is sampled every edge length: a loop far longer than its area suggests (a thin
    // stroke reaching a point far away) would otherwise ask for millions of samples and gigabytes
    // for its triangulation. Past the cap the samples spread out, which no drawn content reaches.
    double perimeter = 0.0;
    for (const SkinLoop& loop : loops) {
        if (loop.size() < 3)
            continue;
        for (std::size_t k = 0; k < loop.size(); ++k) {
            const QPointF d = loop[(k + 1) % loop.size()] - loop[k];
            perimeter += std::hypot(d.x(), d.y());
        }
    }
    if (!std::isfinite(perimeter))
        return false;
    // A perimeter of 655360 forces a spacing of at least 20. From here on e replaces the requested
    // length, for the lattice too, so that outline and inside stay equally dense.
    const double e = std::max(edgeLength, perimeter / kSkinMaxOutlineSamples);
    std::vector<QPointF> points;
    points.reserve(2048);
    std::unordered_map<std::uint64_t, int> keys;
    keys.reserve(4096);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> constraints;
    std::vector<int> ring;
    for (const SkinLoop& loop : loops) {
        const std::size_t n = loop.size();
        if (n < 3)
            continue;
        ring.clear();
        for (std::size_t k = 0; k < n; ++k) {
            const QPointF& p = loop[k];
            const QPointF d = loop[(k + 1) % n] - p;
            const double length = std::hypot(d.x(), d.y());
            // The small subtraction absorbs rounding noise: a side of 30 at spacing 10 is cut into
            // 3 parts even if the quotient comes out slightly above 3. At least one part keeps the
            // corner of a very short side.
            const int g = std::max(1, int(std::ceil(length / e - 0.000001)));
            // The end point is left out because the next side begins with it.
            for (int i = 0; i < g; ++i) {
                const QPointF q = p + d * (double(i) / double(g));
                ring.push_back(skinFindOrAddVertex(keys, points, q.x(), q.y()));
            }
        }
        for (std::size_t j = 0; j < ring.size(); ++j) {
            const int a = ring[j];
            const int b = ring[(j + 1) % ring.size()];
            // Neighbouring samples can round to the same vertex, and an edge from a vertex to
            // itself would be no constraint.
            if (a != b)
                constraints.emplace_back(std::uint32_t(std::min(a, b)),
                                         std::uint32_t(std::max(a, b)));
        }
    }
    if (constraints.size() <= 2 || points.size() <= 2)
        return false;
    // The interior lattice: rows √3·E/2 apart, every other row shifted by half an edge, a point
    // kept where the raster puts it at least half an edge inside.
    double minX = points.front().x();
    double maxX = minX;
    double minY = points.front().y();
    double maxY = minY;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    const double rowStep = 1.7320508075688772 * e * 0.5;
    // Without a mask and depth that cover the whole grid, the mesh is built from the outline
    // points alone.
    const bool rasterUsable = raster.columns > 0 && raster.rows > 0 && raster.cellSize > 0.0 &&
                              raster.mask.size() >= std::size_t(raster.columns) * raster.rows &&
                              raster.depth.size() >= std::size_t(raster.columns) * raster.rows;
    if (rasterUsable && maxY > minY + rowStep / 2.0) {
        for (int r = 0;; ++r) {
            const double y = minY + rowStep / 2.0 + r * rowStep;
            if (!(y < maxY))
                break;
            // Rounding down keeps positions before the origin negative: −0.3 becomes −1 and is
            // refused, where a plain cast to int would give cell 0.
            const double cellY = std::floor((y - raster.originY) / raster.cellSize);
            const bool rowInside = cellY >= 0.0 && cellY < double(raster.rows);
            const double x0 = minX + 0.25 * e + ((r & 1) ? 0.5 * e : 0.0);
            for (int i = 0;; ++i) {
                const double x = x0 + i * e;
                if (!(x < maxX))
                    break;
                if (!rowInside)
                    continue;
                const double cellX = std::floor((x - raster.originX) / raster.cellSize);
                if (cellX < 0.0 || cellX >= double(raster.columns))
                    continue;
                const std::size_t cell =
                    std::size_t(cellY) * std::size_t(raster.columns) + std::size_t(cellX);
                if (!raster.mask[cell])
                    continue;
                // Depth counts cells, so it is multiplied by the cell size before comparing: with
                // e = 10 and cells of 2 the point needs a depth of 2.5. Points closer to the
                // outline would make thin triangles along it.
                if (raster.cellSize * double(raster.depth[cell]) >= 0.5 * e)
                    skinFindOrAddVertex(keys, points, x, y);
            }
        }
    }
    std::vector<QPointF> vertices;
    std::vector<std::uint32_t> triangles;
    if (!triangulateConstrainedDomain(points, constraints, vertices, triangles))
        return false;
    mesh = SkinMesh();
    mesh.cellSize = e;
    // The triangle indices are read against the vertices the triangulation returned, not against
    // points.
    mesh.vertices = std::move(vertices);
    const std::size_t count = mesh.vertices.size();
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(triangles.size());
    mesh.triangles.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t];
        const std::uint32_t b = triangles[t + 1];
        const std::uint32_t c = triangles[t + 2];
        // Tested before the vertices are read, as an index past the end would reach outside the
        // vector.
        if (a >= count || b >= count || c >= count)
            continue;
        const QPointF& pa = mesh.vertices[a];
        const QPointF& pb = mesh.vertices[b];
        const QPointF& pc = mesh.vertices[c];
        const double doubled =
            (pc.y() - pa.y()) * (pb.x() - pa.x()) - (pc.x() - pa.x()) * (pb.y() - pa.y());
        // The value is twice the triangle's area, with a sign for its direction. Nearly flat
        // triangles are skipped before their edges are added, so each stored edge belongs to a
        // kept triangle.
        if (std::fabs(doubled) < 0.0001)
            continue;
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
        skinAddMeshEdgeOnce(seen, mesh, a, b);
        skinAddMeshEdgeOnce(seen, mesh, b, c);
        skinAddMeshEdgeOnce(seen, mesh, c, a);
    }
    // Edges are stored as pairs of indices, so 6 entries are the three sides of a single triangle,
    // the smallest mesh accepted.
    return !mesh.triangles.empty() && mesh.edges.size() >= 6;
}
