/*
 * Builds filled regions by scaling floating-point points to integer paths, offsetting or clipping
 * those, and reading the resulting tree back as contour sets. The two stroke functions choose a
 * distance, a join and an end type, then offset a single centre line, with one distance for the
 * whole line or one per vertex. The overlap, union and outset functions start from finished
 * regions instead. No state is kept between calls. A stroke that cannot be built gives an empty
 * list, while union and outset fall back to their input, so existing regions are not lost when an
 * operation fails.
 */
#include "geometry/blob_polygon_ops.h"

#include "geometry/bucket_regions.h"

#include <algorithm>
#include <cmath>

namespace ClipperUtil {

namespace {

// An offset can succeed and still leave an empty tree, for instance when no outline was produced,
// so success alone does not prove there is a region to read.
bool hasUsableTree(const PolyTree64& tree)
{
    return !tree.children.empty();
}

// Takes the ring by value, so the caller's ring keeps its direction. A ring of zero area counts as
// not positive and is reversed when a positive one is asked for, which does no harm to its shape.
Ring oriented(Ring ring, bool positive)
{
    if ((signedArea(ring) > 0.0) != positive)
        std::reverse(ring.begin(), ring.end());
    return ring;
}

} // namespace

std::vector<BlobContourSet> strokeSilhouetteFromSampleChain(const std::vector<QPointF>& points,
                                                            const std::vector<double>& rawWidths,
                                                            bool closed, int joinStyle)
{
    // Widths from damaged data count as hairlines.
    std::vector<double> widths(rawWidths);
    for (double& w : widths) {
        // A single NaN would otherwise pass through std::max into the sum and spoil the mean, the
        // half width and the area floor for the whole stroke.
        if (!std::isfinite(w))
            w = 0.5;
    }
    if (points.size() < 2 || widths.size() != points.size())
        return {};
    Path64 path = pathFromRing(points);
    // The joined end type adds the closing edge itself, so a repeated end point is dropped. The
    // comparison is on rounded integers, so ends that differ by less than the grid also match.
    // Only the last point goes, which keeps the remaining indices in step with the widths.
    if (closed && path.front() == path.back())
        path.pop_back();
    if (path.size() < 2)
        return {};

    double sum = 0.0;
    for (double w : widths)
        sum += std::max(w, 0.5);
    // Widths 2, 4 and 6 give a mean of 4 and a half width of 2. The floors keep hairlines visible:
    // widths of 0.2 count as 0.5, and the half width is then raised from 0.25 to 0.5.
    const double mean = sum / double(widths.size());
    const double half = std::max(0.5 * mean, 0.5);

    OffsetOptions options;
    options.miterLimit = 6.0;
    // The tolerance is scaled because offsetting works in integer units. The floor of 0.08 rules
    // up to a half width of 40, where 0.002 * 40 reaches the same value.
    options.arcTolerance = std::max(0.002 * half, 0.08) * kDefaultScale;
    options.joinType = joinStyle == 1   ? JoinType::Miter
                       : joinStyle == 2 ? JoinType::Square
                                        : JoinType::Round;
    options.endType = closed ? EndType::Joined : EndType::Round;

    // Each width is compared with the first one, not with its neighbour, so a slow taper cannot
    // pass as constant. Widths 2.00, 2.04 and 1.96 do pass and take the simpler single-distance
    // offset.
    const bool constant = std::all_of(widths.begin(), widths.end(), [&](double w) {
        return std::fabs(w - widths.front()) <= 0.05;
    });
    PolyTree64 tree;
    bool ok;
    if (constant) {
        ok = offsetPaths({path}, half * kDefaultScale, options, &tree);
    } else {
        const std::size_t size = path.size();
        // The index given to the callback refers to the path as passed in, even after the
        // offsetter has dropped duplicates, so it can look up the width directly. The 1.0 passed
        // below is not used as a distance once a callback is present.
        const OffsetDeltaCallback perVertex = [&widths, size](const Path64&, std::size_t i) {
            const std::size_t j = std::min(i, size - 1);
            return std::max(0.5 * widths[j], 0.5) * kDefaultScale;
        };
        ok = offsetPaths({path}, 1.0, options, &tree, perVertex);
    }
    if (!ok || !hasUsableTree(tree))
        return {};
    // The last argument of 0.0 switches ring simplification off. Only the area floor acts here: a
    // mean width of 4 gives 0.016.
    return contourSetsFromPolyTree(tree, std::max(0.001 * mean * mean, 0.01), half, 0.0);
}

std::vector<BlobContourSet>
blobContoursFromScribbleUsingClipper(const std::vector<QPointF>& points,
                                     const std::vector<double>* widthFactors, double width,
                                     bool useWidthFactors, double maxSimplifyTolerance)
{
    if (points.size() < 2)
        return {};
    // A zero, negative or NaN width fails the comparison and becomes 2.0.
    const double w = width > 0.0 ? width : 2.0;
    const double half = std::max(0.5 * w, 0.5);
    // A width of 10 closes gaps up to 7.5 and drops regions under 25 in area. A width of 2 falls
    // back on the floors, 3 and 4.
    const double closeDistance = std::max(0.75 * w, 3.0);
    const double minArea = std::max(0.25 * w * w, 4.0);

    const QPointF gap = points.back() - points.front();
    // Two points are never a loop, however close they are, because a loop of two points would
    // enclose nothing.
    const bool loop = points.size() > 2 && std::hypot(gap.x(), gap.y()) <= closeDistance;

    Path64 path = pathFromRing(points);
    if (loop && path.front() == path.back())
        path.pop_back();
    if (path.size() < 2)
        return {};

    OffsetOptions options;
    options.joinType = JoinType::Round;
    options.endType = loop ? EndType::Joined : EndType::Round;
    options.miterLimit = 2.0;
    options.arcTolerance = std::max(0.002 * half, 0.08) * kDefaultScale;

    PolyTree64 tree;
    bool ok;
    // A missing list, or one whose length differs from the points, falls back to the constant
    // width instead of pairing factors with the wrong points.
    if (useWidthFactors && widthFactors && widthFactors->size() == points.size()) {
        const std::size_t size = path.size();
        const OffsetDeltaCallback perVertex = [widthFactors, w, size](const Path64&,
                                                                      std::size_t i) {
            const std::size_t j = std::min(i, size - 1);
            const double f = j < widthFactors->size() ? (*widthFactors)[j] : 1.0;
            return std::max(w * f * 0.5, 0.5) * kDefaultScale;
        };
        ok = offsetPaths({path}, 1.0, options, &tree, perVertex);
    } else {
        ok = offsetPaths({path}, half * kDefaultScale, options, &tree);
    }
    if (!ok || !hasUsableTree(tree))
        return {};
    return contourSetsFromPolyTree(tree, minArea, half, maxSimplifyTolerance);
}

bool blobContourOutersOverlap(const BlobContourSet& a, const BlobContourSet& b,
                              double minOverlapArea)
{
    // Only the outer rings take part, so a region standing inside the other one's hole still
    // counts as overlapping it.
    if (a.outer.size() < 3 || b.outer.size() < 3)
        return false;
    const Path64 pa = pathFromRing(a.outer);
    const Path64 pb = pathFromRing(b.outer);
    if (pa.size() < 3 || pb.size() < 3)
        return false;
    PolyTree64 tree;
    if (!clipPaths(ClipType::Intersection, FillRule::NonZero, {pa}, {pb}, &tree))
        return false;
    double area = 0.0;
    for (const BlobContourSet& set : contourSetsFromPolyTree(tree, minOverlapArea, 0.0, 0.0))
        area += absoluteArea(set.outer);
    return area >= minOverlapArea;
}

std::vector<BlobContourSet> unionBlobContourSets(const std::vector<BlobContourSet>& sets,
                                                 double simplifyTolerance, double minArea)
{
    if (sets.empty())
        return {};
    // A single region is returned exactly as it came, without cleaning, simplifying or an area
    // test.
    if (sets.size() == 1)
        return sets;

    // The holes take part too, wound against their outer rings, so that under the non-zero rule
    // a hole stays open unless another region covers it: a region touching a ring-shaped one does
    // not fill the ring's hole.
    std::vector<BlobContourSet> cleaned;
    for (const BlobContourSet& set : sets) {
        // One input may come back as several regions when its ring crosses itself, or as none when
        // it is degenerate or too small.
        for (BlobContourSet& c :
             cleanBucketContourSets(set.outer, set.holes, simplifyTolerance, minArea)) {
            if (c.outer.size() >= 3)
                cleaned.push_back(std::move(c));
        }
    }
    if (cleaned.empty())
        return {};
    if (cleaned.size() == 1)
        return cleaned;

    Paths64 subjects;
    for (const BlobContourSet& set : cleaned) {
        // Inside a hole the winding adds up to 1 - 1 = 0 and stays open. Another outer ring over
        // the same spot makes it 1, and the spot is filled.
        subjects.push_back(pathFromRing(oriented(set.outer, true)));
        for (const Ring& hole : set.holes) {
            if (hole.size() >= 3)
                subjects.push_back(pathFromRing(oriented(hole, false)));
        }
    }
    PolyTree64 tree;
    if (!clipPaths(ClipType::Union, FillRule::NonZero, subjects, {}, &tree))
        return sets;
    return contourSetsFromPolyTree(tree, minArea, 0.0, simplifyTolerance);
}

std::vector<BlobContourSet> outsetBlobContourSets(const std::vector<BlobContourSet>& sets,
                                                  double distance)
{
    // An exact zero returns everything untouched, even regions with fewer than three outer points,
    // which the loop below leaves out.
    if (distance == 0.0)
        return sets;
    std::vector<BlobContourSet> out;
    for (const BlobContourSet& set : sets) {
        if (set.outer.size() < 3)
            continue;
        // The outer ring and its holes are offset in one call, so holes wound against the outer
        // ring narrow while the region grows. Each region is handled alone, and grown neighbours
        // may overlap in the result.
        FillRings rings{set.outer};
        rings.insert(rings.end(), set.holes.begin(), set.holes.end());
        const Paths64 paths = pathsFromFillRings(rings);
        if (paths.empty()) {
            out.push_back(set);
            continue;
        }
        OffsetOptions options;
        options.joinType = JoinType::Round;
        options.endType = EndType::Polygon;
        options.miterLimit = 2.0;
        // Zero selects the tolerance that the offset derives from the distance itself.
        options.arcTolerance = 0.0;
        PolyTree64 tree;
        std::vector<BlobContourSet> pieces;
        if (offsetPaths(paths, distance * kDefaultScale, options, &tree))
            pieces = contourSetsFromPolyTree(tree, 0.0, 0.0, 0.0);
        // A shrink larger than the region leaves no piece, for example a square 4 wide inset by 3.
        // The original is kept then, so the region does not vanish.
        if (pieces.empty()) {
            out.push_back(set);
            continue;
        }
        std::size_t best = 0;
        double bestArea = absoluteArea(pieces[0].outer);
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const double area = absoluteArea(pieces[i].outer);
            if (area > bestArea) {
                bestArea = area;
                best = i;
            }
        }
        out.push_back(std::move(pieces[best]));
    }
    return out;
}

} // namespace ClipperUtil
