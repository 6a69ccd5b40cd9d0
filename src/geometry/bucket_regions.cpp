/*
 * Cuts barrier outlines out of a rectangle, and rebuilds traced rings into regions that do not
 * cross themselves. Both ways convert to scaled integer paths, clip them, and turn the result tree
 * into contour sets. The rectangle route walks the tree with its own recursive collector, while
 * the cleaning route prepares each ring first and leaves the walk to the shared conversion.
 */
#include "geometry/bucket_regions.h"

#include <QPainterPath>

#include <algorithm>

namespace ClipperUtil {

// Tree levels alternate between outlines, their holes and the islands in those holes, so the
// recursion steps down two levels at a time. The current region is appended after the loop over
// its holes, which places its islands before it.
void collectRegionsFromNode(const PolyTree64& node, const ClosedContourSimplifier& simplifier,
                            std::vector<BlobContourSet>& out, double minArea)
{
    Ring outer = cleanRingFromPath(node.polygon, simplifier, minArea, 0.0, 0.0);
    if (outer.size() >= 3 && absoluteArea(outer) >= minArea) {
        BlobContourSet set;
        const double outerArea = signedArea(outer);
        set.outer = std::move(outer);
        for (const PolyTree64& holeNode : node.children) {
            Ring hole = cleanRingFromPath(holeNode.polygon, simplifier, minArea, 0.0, 0.0);
            if (hole.size() >= 3 && absoluteArea(hole) >= 0.5 * minArea) {
                // A positive product means both rings wind the same way. The hole is then
                // reversed, so that holes run against their outer ring.
                if (outerArea != 0.0 && outerArea * signedArea(hole) > 0.0)
                    std::reverse(hole.begin(), hole.end());
                set.holes.push_back(std::move(hole));
            }
            for (const PolyTree64& island : holeNode.children)
                collectRegionsFromNode(island, simplifier, out, minArea);
        }
        pruneNestedHoles(set.holes);
        out.push_back(std::move(set));
        return;
    }
    // The region itself is too small, but what stands inside its holes is still reported.
    for (const PolyTree64& holeNode : node.children) {
        for (const PolyTree64& island : holeNode.children)
            collectRegionsFromNode(island, simplifier, out, minArea);
    }
}

std::vector<BlobContourSet> regionsInRectMinusBarriers(const QRectF& rect,
                                                       const QPainterPath& barriers, double minArea)
{
    // For a positive width and height this order gives a positive signed area.
    const Ring rectRing{{rect.x(), rect.y()},
                        {rect.x() + rect.width(), rect.y()},
                        {rect.x() + rect.width(), rect.y() + rect.height()},
                        {rect.x(), rect.y() + rect.height()}};
    const Paths64 subject = pathsFromFillRings({rectRing});
    const Paths64 clips = pathsFromQPainterPath(barriers);
    // Without barriers the whole rectangle is the answer, and the minimum area is not applied to
    // it.
    if (clips.empty())
        return {BlobContourSet{rectRing, {}}};
    PolyTree64 tree;
    if (!clipPaths(ClipType::Difference, FillRule::NonZero, subject, clips, &tree))
        return {};
    const ClosedContourSimplifier simplifier = defaultClosedContourSimplifier();
    std::vector<BlobContourSet> regions;
    // The root of the tree carries no outline of its own; its children are the outermost regions.
    // Barriers covering the whole rectangle leave no children and give an empty list.
    for (const PolyTree64& child : tree.children)
        collectRegionsFromNode(child, simplifier, regions, minArea);
    return regions;
}

Path64 prepareBucketRing(const Ring& ring, double simplifyTolerance)
{
    // Near-duplicates are removed before scaling because their distance limit is in scene units.
    // Collinear points are trimmed last, since simplifying can itself leave points on a straight
    // run.
    const Ring deduped = dedupeConsecutiveRingPoints(ring);
    if (deduped.size() < 3)
        return {};
    Path64 path = pathFromRing(deduped);
    // The path is already in integer units here, so the tolerance has to be scaled as well.
    if (simplifyTolerance > 0.0)
        path = simplifyPath(path, simplifyTolerance * kDefaultScale, true);
    return trimCollinear(path, false);
}

std::vector<BlobContourSet> cleanBucketContourSets(const Ring& outer,
                                                   const std::vector<Ring>& holes,
                                                   double simplifyTolerance, double minArea)
{
    const Path64 outerPath = prepareBucketRing(outer, simplifyTolerance);
    if (outerPath.size() < 3)
        return {};
    Paths64 clips;
    // A degenerate hole is skipped, whereas a degenerate outer ring ends the whole call. Holes may
    // wind either way, because the non-zero rule counts both directions as covered.
    for (const Ring& hole : holes) {
        Path64 p = prepareBucketRing(hole, simplifyTolerance);
        if (p.size() >= 3)
            clips.push_back(std::move(p));
    }
    PolyTree64 tree;
    // With no holes left, a union of the outer ring with nothing is still run, because clipping is
    // what resolves its self-overlaps.
    const ClipType type = clips.empty() ? ClipType::Union : ClipType::Difference;
    // Split at pinch points too: a ring that only touches itself is as unfit for triangulation
    // as one that crosses itself.
    if (!clipPaths(type, FillRule::NonZero, {outerPath}, clips, &tree, true))
        return {};
    return contourSetsFromPolyTree(tree, minArea, 0.0, 0.0);
}

} // namespace ClipperUtil
