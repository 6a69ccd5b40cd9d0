#include "geometry/bucket_regions.h"

#include "common/test_support.h"
#include "geometry/test_rings.h"

#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <utility>

using namespace ClipperUtil;
using namespace testrings;

namespace {

QPolygonF polygon(const Ring& ring)
{
    QPolygonF p(ring.begin(), ring.end());
    p.append(ring.front());
    return p;
}

QPainterPath annulusPath(QPointF c, double outer, double inner)
{
    QPainterPath p = circlePath(c, outer);
    p.addPath(circlePath(c, inner).toReversed());
    return p;
}

} // namespace

TEST(BucketRegions, RectangleWithoutBarriersIsOneUnroundedSet)
{
    const QRectF r(0.123456, -1.000001, 10, 20);
    const auto sets = regionsInRectMinusBarriers(r, QPainterPath(), 1.0);
    ASSERT_EQ(sets.size(), 1u);
    const Ring expected{
        {r.x(), r.y()}, {r.x() + 10, r.y()}, {r.x() + 10, r.y() + 20}, {r.x(), r.y() + 20}};
    EXPECT_EQ(sets[0].outer, expected);
    EXPECT_TRUE(sets[0].holes.empty());
}

TEST(BucketRegions, AnnulusBarrierGivesDiscThenRectangleWithHole)
{
    const auto sets =
        regionsInRectMinusBarriers(QRectF(0, 0, 200, 200), annulusPath({100, 100}, 50, 30), 1.0);
    ASSERT_EQ(sets.size(), 2u);
    // First the disc inside the annulus.
    EXPECT_TRUE(sets[0].holes.empty());
    EXPECT_TRUE(regionContains(sets[0], {100, 100}));
    EXPECT_NEAR(absoluteArea(sets[0].outer), flattenedArea(circlePath({100, 100}, 30)), 0.05);
    // Then the rectangle with the annulus's outer edge as its hole.
    ASSERT_EQ(sets[1].holes.size(), 1u);
    EXPECT_NEAR(absoluteArea(sets[1].outer), 40000, 1e-6);
    EXPECT_NEAR(absoluteArea(sets[1].holes[0]), flattenedArea(circlePath({100, 100}, 50)), 0.05);
    EXPECT_LT(signedArea(sets[1].outer) * signedArea(sets[1].holes[0]), 0);
    EXPECT_FALSE(regionContains(sets[1], {100, 100}));
    EXPECT_FALSE(anyContains(sets, {100, 140}));
}

TEST(BucketRegions, NestedRegionsComeBeforeTheRegionAroundThem)
{
    // Frame within frame: the innermost island first, then each region around it.
    QPainterPath barriers;
    barriers.addPolygon(polygon(rect(0, 0, 100, 100)));
    barriers.addPolygon(polygon(reversed(rect(10, 10, 90, 90))));
    barriers.addPolygon(polygon(rect(20, 20, 80, 80)));
    barriers.addPolygon(polygon(reversed(rect(30, 30, 70, 70))));
    const auto sets = regionsInRectMinusBarriers(QRectF(-10, -10, 120, 120), barriers, 1.0);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_TRUE(regionContains(sets[0], {50, 50}));
    EXPECT_TRUE(regionContains(sets[1], {15, 50}));
    EXPECT_TRUE(regionContains(sets[2], {-5, 50}));
    EXPECT_NEAR(totalArea(sets), 14400 - 10000 + 6400 - 3600 + 1600, 1e-6);
}

TEST(BucketRegions, DroppedRegionsStillYieldTheirIslands)
{
    // The walk itself, on a hand-made tree: a region below the minimum area and a hole below
    // half of it are dropped, the islands inside their holes are still collected.
    PolyTree64 island{pathFromRing(square(40, 40, 10)), {}};
    PolyTree64 hole{pathFromRing(reversed(square(1, 1, 1))), {island}};
    PolyTree64 tinyRegion{pathFromRing(square(0, 0, 3)), {hole}};
    std::vector<BlobContourSet> out;
    collectRegionsFromNode(tinyRegion, {}, out, 20.0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(regionArea(out[0]), 100, 1e-9);

    PolyTree64 region{pathFromRing(square(0, 0, 100)), {hole}};
    out.clear();
    collectRegionsFromNode(region, {}, out, 20.0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(regionArea(out[0]), 100, 1e-9); // island first
    EXPECT_TRUE(out[1].holes.empty());          // the 1×1 hole is dropped

    // A hole is cleaned with the full minimum area before the half-area test, so a hole between
    // half the minimum and the minimum goes too; one of the minimum stays.
    for (const auto& [side, kept] : {std::pair{3.9, false}, std::pair{5.0, true}}) {
        SCOPED_TRACE(side);
        PolyTree64 mid{pathFromRing(reversed(square(50, 50, side))), {}};
        PolyTree64 around{pathFromRing(square(0, 0, 100)), {mid}};
        out.clear();
        collectRegionsFromNode(around, {}, out, 20.0);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].holes.size(), kept ? 1u : 0u);
    }
}

TEST(BucketRegions, PrepareRing)
{
    const Ring square5{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(prepareBucketRing(square5, 0).size(), 4u);
    EXPECT_TRUE(prepareBucketRing({{0, 0}, {5, 0}, {10, 0}}, 0).empty());
    EXPECT_TRUE(prepareBucketRing({{0, 0}, {0.1, 0}, {0.2, 0.1}}, 0).empty());
    // A bump of 0.3 is simplified away with a tolerance of 0.5, kept with 0.
    const Ring bumped{{0, 0}, {5, 0.3}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(prepareBucketRing(bumped, 0.5).size(), 4u);
    EXPECT_EQ(prepareBucketRing(bumped, 0).size(), 5u);
}

TEST(BucketRegions, CleanContourSets)
{
    EXPECT_TRUE(cleanBucketContourSets({{0, 0}, {1, 1}}, {}, 0.75, 1.0).empty());

    // Holes that all collapse: the union of the outer ring alone.
    const auto noHoles = cleanBucketContourSets(square(0, 0, 10), {{{1, 1}, {1.1, 1.1}}}, 0, 1.0);
    ASSERT_EQ(noHoles.size(), 1u);
    EXPECT_NEAR(regionArea(noHoles[0]), 100, 1e-9);

    // A hole partly outside the outer ring takes away only the overlap.
    const auto partial = cleanBucketContourSets(square(0, 0, 10), {square(5, 5, 10)}, 0, 1.0);
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_NEAR(regionArea(partial[0]), 75, 1e-9);

    // A hole wound either way is subtracted.
    for (const Ring& hole : {square(2, 2, 2), reversed(square(2, 2, 2))}) {
        const auto sets = cleanBucketContourSets(square(0, 0, 10), {hole}, 0, 1.0);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_NEAR(regionArea(sets[0]), 96, 1e-9);
        EXPECT_FALSE(regionContains(sets[0], {3, 3}));
    }

    // A figure-eight splits into its two loops.
    const auto eight = cleanBucketContourSets({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {}, 0, 1.0);
    EXPECT_EQ(eight.size(), 2u);
}
