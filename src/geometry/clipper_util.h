#pragma once

// The bridge between the program's floating-point rings and integer polygon clipping.
//
// Scene coordinates are scaled by a fixed factor and rounded to 64-bit integers before they are
// clipped or offset, and divided by the same factor on the way back. Every filled-ink operation
// uses kDefaultScale; other subsystems may pass their own scale to the conversions and work on
// the integer paths directly. The clipping library itself is only ever seen by clipper_util.cpp:
// the integer types below are our own.

#include "geometry/blob_contour_set.h"

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class QPainterPath;

namespace ClipperUtil {

using Ring = std::vector<QPointF>;
using FillRings = std::vector<Ring>;

// Integer units per scene unit of every filled-ink operation.
constexpr double kDefaultScale = 10000.0;

struct Point64
{
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const Point64& other) const = default;
};
using Path64 = std::vector<Point64>;
using Paths64 = std::vector<Path64>;

// A clipping result as a tree. The root holds no polygon; its children are outer boundaries,
// their children holes, the holes' children islands (outer boundaries again), and so on: a node
// of odd level (number of ancestors) is an outer boundary, one of even non-zero level a hole.
struct PolyTree64
{
    Path64 polygon;
    std::vector<PolyTree64> children;
};

enum class ClipType { Intersection, Union, Difference, Xor };
enum class FillRule { EvenOdd, NonZero, Positive, Negative };
enum class JoinType { Square, Round, Miter };
// Polygon: closed paths offset on one side. Joined: closed paths offset on both sides as a band.
// Butt, Square, Round: open paths with that kind of end cap.
enum class EndType { Polygon, Joined, Butt, Square, Round };

struct OffsetOptions
{
    JoinType joinType = JoinType::Round;
    EndType endType = EndType::Polygon;
    // Longest mitre, in multiples of the offset distance, before a mitre is squared off.
    double miterLimit = 2.0;
    // Largest distance, in integer units, of an arc's chords from the true arc. 0 or less picks
    // the default that grows slowly with the distance: log10(2 + |delta|) × 0.25.
    double arcTolerance = 0.0;
};

// Offset distance at one vertex, in integer units, for a per-vertex (variable width) offset.
// The index is that of the vertex in the path as it was handed to offsetPaths, on both sides of
// the path.
using OffsetDeltaCallback = std::function<double(const Path64& path, std::size_t vertex)>;

// --- Scale and conversions -------------------------------------------------------------------

// llround(v × scale): the nearest integer, halves away from zero. Non-finite values become 0 and
// values beyond the clipper's safe range are clamped to it.
std::int64_t scaledCoordinate(double v, double scale = kDefaultScale);
// i / scale (a division, not a multiplication by the inverse).
double unscaledCoordinate(std::int64_t i, double scale = kDefaultScale);

// Every point scaled and rounded; no point is dropped.
Path64 pathFromRing(const Ring& ring, double scale = kDefaultScale);
// Every point divided by the scale; no point is dropped.
Ring ringFromPath(const Path64& path, double scale = kDefaultScale);
// The rings of three or more points, in order, converted; shorter rings are skipped.
Paths64 pathsFromFillRings(const FillRings& rings, double scale = kDefaultScale);
// The subpath polygons of a painter path (closing points included) of three or more points.
Paths64 pathsFromQPainterPath(const QPainterPath& path, double scale = kDefaultScale);

// --- Integer operations ----------------------------------------------------------------------

// Runs one clipping operation with a fresh clipper: collinear points preserved, solution
// orientation not reversed, every path closed. With strictlySimple, polygons that would touch
// themselves or each other at a vertex come back split there. False when the clipper reports
// failure (the tree is then empty).
bool clipPaths(ClipType clipType, FillRule fillRule, const Paths64& subjects, const Paths64& clips,
               PolyTree64* tree, bool strictlySimple = false);

// Offsets the paths together by delta integer units (a negative delta shrinks closed polygons),
// with the clipper's own offsetting, or, when a callback is given, with a per-vertex distance
// (delta is then ignored). The raw offset outlines are united into the tree; collinear points
// are not preserved. False on failure (the tree is then empty).
bool offsetPaths(const Paths64& paths, double delta, const OffsetOptions& options, PolyTree64* tree,
                 const OffsetDeltaCallback& deltaCallback = {});

// Removes the vertices that lie on the straight line through their neighbours (exactly, in
// integer arithmetic; duplicate points and reversals included). A closed path that is left with
// fewer than three points becomes empty.
Path64 trimCollinear(const Path64& path, bool isOpenPath = false);

// Repeatedly removes the vertex whose perpendicular distance from the line through its
// neighbours is smallest, while that distance is at most epsilon (integer units). Paths of fewer
// than four points come back unchanged.
Path64 simplifyPath(const Path64& path, double epsilon, bool isClosedPath = true);

// The paths of the tree in depth-first order (outer boundaries, holes and islands alike).
Paths64 pathsFromPolyTree(const PolyTree64& tree);

// --- Ring measures ---------------------------------------------------------------------------

// Half the shoelace sum over the closed ring; 0 for fewer than three points.
double signedArea(const Ring& ring);
double absoluteArea(const Ring& ring);
// The plain average of the points (not the area centroid); (0, 0) for an empty ring.
QPointF vertexMean(const Ring& ring);
// Even-odd crossing test; a ring of fewer than three points contains nothing.
bool pointInRing(const QPointF& point, const Ring& ring);

// --- Rings from clipping results -------------------------------------------------------------

// Simplification of a long closed outline, used by cleanRingFromPath for rings of 129 or more
// points when a positive maximum tolerance is given. The default is the figure geometry
// service's closed-contour simplification.
using ClosedContourSimplifier = std::function<Ring(const Ring& ring, double tolerance)>;
ClosedContourSimplifier defaultClosedContourSimplifier();

// One result path made into a clean ring, or an empty ring when it is degenerate or smaller
// than minArea.
Ring cleanRingFromPath(const Path64& path, const ClosedContourSimplifier& simplifier,
                       double minArea, double simplifyWidth, double maxSimplifyTolerance);

// A clipping result as regions: each outer boundary with its direct holes (wound against it),
// rings below the area limits dropped, nested holes pruned, and the largest region first.
// Islands standing inside holes come back as regions of their own.
std::vector<BlobContourSet> contourSetsFromPolyTree(const PolyTree64& tree, double minArea,
                                                    double simplifyWidth,
                                                    double maxSimplifyTolerance);

// Orders holes by area, largest first, and drops those of fewer than three points and those
// whose vertex mean lies inside a larger hole kept before them.
void pruneNestedHoles(std::vector<Ring>& holes);

// Drops points within 0.25 of the last point kept, and a last point within 0.25 of the first.
Ring dedupeConsecutiveRingPoints(const Ring& ring);

// What is left of a filled region (its fill rings: the outer ring, then its holes) after the
// eraser outline is subtracted from it.
std::vector<BlobContourSet> differenceFillRingsWithEraser(const FillRings& rings,
                                                          const QPainterPath& eraserOutline,
                                                          double minArea);

} // namespace ClipperUtil
