#include "geometry/blob_polygon_ops.h"

#include "common/test_support.h"
#include "geometry/test_rings.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace ClipperUtil;
using namespace testrings;

namespace {

std::vector<QPointF> closedCircle(QPointF c, double r, int n)
{
    std::vector<QPointF> pts = circle(c, r, n);
    pts.push_back(pts.front());
    return pts;
}

} // namespace

TEST(StrokeSilhouette, TwoPointsGiveAStadium)
{
    const auto sets = strokeSilhouetteFromSampleChain({{0, 0}, {10, 0}}, {2, 2}, false, 0);
    ASSERT_EQ(sets.size(), 1u);
    // Arcs are flattened to within 0.08 units, so a little less than the true half-discs.
    EXPECT_GT(regionArea(sets[0]), 20 + 2.7);
    EXPECT_LE(regionArea(sets[0]), 20 + std::numbers::pi);
    EXPECT_TRUE(regionContains(sets[0], {5, 0.95}));
    EXPECT_TRUE(regionContains(sets[0], {10.95, 0}));
    EXPECT_FALSE(regionContains(sets[0], {5, 1.05}));
    EXPECT_FALSE(regionContains(sets[0], {11.05, 0}));
}

TEST(StrokeSilhouette, DegenerateInput)
{
    EXPECT_TRUE(strokeSilhouetteFromSampleChain({{0, 0}}, {2}, false, 0).empty());
    EXPECT_TRUE(strokeSilhouetteFromSampleChain({{0, 0}, {1, 0}}, {2}, false, 0).empty());
}

TEST(StrokeSilhouette, VaryingWidthsFollowEachPoint)
{
    const auto sets =
        strokeSilhouetteFromSampleChain({{0, 0}, {50, 0}, {100, 0}}, {2, 10, 2}, false, 0);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(regionContains(sets[0], {50, 4.9}));
    EXPECT_FALSE(regionContains(sets[0], {50, 5.2}));
    EXPECT_FALSE(regionContains(sets[0], {0, 1.2}));
    EXPECT_TRUE(regionContains(sets[0], {0, 0.9}));
    EXPECT_FALSE(regionContains(sets[0], {100, 1.2}));
    // Widths within 0.05 of the first are drawn at one mean width.
    const auto even = strokeSilhouetteFromSampleChain({{0, 0}, {10, 0}}, {2, 2.04}, false, 0);
    ASSERT_EQ(even.size(), 1u);
    EXPECT_GT(regionArea(even[0]), 10 * 2.02 + 2.7);
    EXPECT_LE(regionArea(even[0]), 10 * 2.02 + std::numbers::pi * 1.01 * 1.01);
}

TEST(StrokeSilhouette, ClosedLoopGivesRingShapedRegion)
{
    const auto sets = strokeSilhouetteFromSampleChain(closedCircle({0, 0}, 20, 48),
                                                      std::vector<double>(49, 4), true, 0);
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].holes.size(), 1u);
    EXPECT_TRUE(regionContains(sets[0], {20, 0}));
    EXPECT_FALSE(regionContains(sets[0], {0, 0}));
    EXPECT_FALSE(regionContains(sets[0], {23, 0}));
}

TEST(StrokeSilhouette, ClosedVaryingWidthsKeepTheirVertexOnBothSides)
{
    // A square loop, wide at its first corner only: the inner side is wide at that corner too,
    // and narrow at the opposite-in-order corner.
    const std::vector<QPointF> loop{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    const auto sets = strokeSilhouetteFromSampleChain(loop, {20, 2, 2, 2, 20}, true, 0);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(regionContains(sets[0], {4, 4}));   // inner side of the wide corner
    EXPECT_TRUE(regionContains(sets[0], {-6, -6})); // outer side of the wide corner
    EXPECT_FALSE(regionContains(sets[0], {5, 95})); // inner side of a narrow corner
    EXPECT_FALSE(regionContains(sets[0], {95, 95}));
}

TEST(StrokeSilhouette, JoinStyles)
{
    const std::vector<QPointF> corner{{0, 0}, {10, 0}, {10, 10}};
    const std::vector<double> widths{2, 2, 2};
    struct Case
    {
        int joinStyle;
        bool containsMiterTip;
        bool containsSquareCorner;
    };
    // (10.9, -0.9) lies inside a mitre only; (10.95, -0.4) inside mitre and square, not round.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, false, true}};
    // The same with the constant offset and with the per-vertex one (the corner's own width is
    // still 2).
    for (const std::vector<double>& w : {widths, std::vector<double>{2, 2, 2.5}}) {
        for (const Case& c : cases) {
            const auto sets = strokeSilhouetteFromSampleChain(corner, w, false, c.joinStyle);
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(regionContains(sets[0], {10.9, -0.9}), c.containsMiterTip) << c.joinStyle;
            EXPECT_EQ(regionContains(sets[0], {10.95, -0.4}), c.containsSquareCorner)
                << c.joinStyle;
        }
    }
    // A sharp spike beyond the mitre limit of 6 half widths is squared off.
    const std::vector<QPointF> spike{{0, 0}, {100, 2}, {0, 4}};
    const auto sets = strokeSilhouetteFromSampleChain(spike, widths, false, 1);
    ASSERT_FALSE(sets.empty());
    EXPECT_FALSE(anyContains(sets, {107, 2}));
}

TEST(ScribbleBlob, EndsLoopsAndWidths)
{
    EXPECT_TRUE(blobContoursFromScribbleUsingClipper({{0, 0}}, nullptr, 4, false, 0).empty());
    // Ends within max(0.75 w, 3) of each other: a loop offset on both sides.
    std::vector<QPointF> loop = circle({0, 0}, 30, 40);
    loop.push_back(loop.front() + QPointF(0, 2));
    const auto ring = blobContoursFromScribbleUsingClipper(loop, nullptr, 4, false, 0);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].holes.size(), 1u);
    EXPECT_FALSE(regionContains(ring[0], {0, 0}));
    // Width 0 or less uses 2.
    const auto a = blobContoursFromScribbleUsingClipper({{0, 0}, {20, 0}}, nullptr, 0, false, 0);
    const auto b = blobContoursFromScribbleUsingClipper({{0, 0}, {20, 0}}, nullptr, 2, false, 0);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a, b);
    // Width factors of the wrong count are ignored; of the right count they apply.
    const std::vector<double> wrong{1, 3, 1};
    EXPECT_EQ(blobContoursFromScribbleUsingClipper({{0, 0}, {20, 0}}, &wrong, 2, true, 0), b);
    const std::vector<double> right{1, 3};
    const auto c = blobContoursFromScribbleUsingClipper({{0, 0}, {20, 0}}, &right, 2, true, 0);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(regionContains(c[0], {20, 2.9}));
    EXPECT_FALSE(regionContains(c[0], {0, 1.2}));
}

TEST(BlobOverlap, AreaThreshold)
{
    const BlobContourSet a{square(0, 0, 10), {}};
    const BlobContourSet touching{square(10, 0, 10), {}};
    const BlobContourSet threeUnits{rect(9.7, 0, 19.7, 10), {}};
    EXPECT_FALSE(blobContourOutersOverlap(a, touching, 1.0));
    EXPECT_FALSE(blobContourOutersOverlap(a, threeUnits, 4.0));
    EXPECT_TRUE(blobContourOutersOverlap(a, threeUnits, 2.0));
    EXPECT_FALSE(blobContourOutersOverlap(a, BlobContourSet{{{0, 0}, {1, 1}}, {}}, 0.0));
}

TEST(BlobUnion, OneSetComesBackUnchanged)
{
    const BlobContourSet ringSet{square(0, 0, 10), {reversed(square(3, 3, 4))}};
    EXPECT_EQ(unionBlobContourSets({ringSet}, 0.75, 4.0), std::vector<BlobContourSet>{ringSet});
    EXPECT_TRUE(unionBlobContourSets({}, 0.75, 4.0).empty());
}

TEST(BlobUnion, HolesOfInputRegionsStayOpen)
{
    // A ring-shaped region and a disc elsewhere, then a blob touching the ring's band: the ring
    // keeps its hole in both cases.
    const BlobContourSet ringSet{square(0, 0, 100), {reversed(square(30, 30, 40))}};
    const BlobContourSet farDisc{circle({300, 50}, 20), {}};
    const BlobContourSet touchingBlob{circle({110, 50}, 15), {}};
    for (const BlobContourSet& other : {farDisc, touchingBlob}) {
        const auto sets = unionBlobContourSets({ringSet, other}, 0.75, 4.0);
        EXPECT_FALSE(anyContains(sets, {50, 50}));
        EXPECT_TRUE(anyContains(sets, {10, 10}));
        EXPECT_TRUE(anyContains(sets, other.outer.front() - QPointF(1, 0)));
    }
    // Two regions that share a hole area only where one covers the other's hole fill it there.
    const BlobContourSet patch{square(40, 40, 10), {}};
    const auto patched = unionBlobContourSets({ringSet, patch}, 0.0, 4.0);
    EXPECT_TRUE(anyContains(patched, {45, 45}));
    EXPECT_FALSE(anyContains(patched, {60, 60}));
    EXPECT_NEAR(totalArea(patched), 10000 - 1600 + 100, 1e-6);
}

TEST(BlobUnion, OverlappingRegionsMerge)
{
    const auto sets = unionBlobContourSets({{square(0, 0, 10), {}}, {square(5, 5, 10), {}}}, 0, 1);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NEAR(regionArea(sets[0]), 175, 1e-6);
}

TEST(BlobOutset, GrowShrinkAndDumbbell)
{
    const BlobContourSet sq{square(0, 0, 10), {}};
    EXPECT_EQ(outsetBlobContourSets({sq}, 0.0), std::vector<BlobContourSet>{sq});
    const auto grown = outsetBlobContourSets({sq}, 1.0);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_NEAR(regionArea(grown[0]), 100 + 40 + std::numbers::pi, 0.05);

    // Two squares joined by a thin neck: shrinking splits them and keeps the larger one.
    PolyTree64 tree;
    ASSERT_TRUE(clipPaths(ClipType::Union, FillRule::NonZero,
                          {pathFromRing(square(0, 0, 20)), pathFromRing(rect(20, 9, 40, 11)),
                           pathFromRing(square(40, 5, 10))},
                          {}, &tree));
    const BlobContourSet dumbbell{ringFromPath(tree.children.at(0).polygon), {}};
    const auto shrunk = outsetBlobContourSets({dumbbell}, -2.0);
    ASSERT_EQ(shrunk.size(), 1u);
    EXPECT_NEAR(regionArea(shrunk[0]), 16 * 16, 0.5);
    EXPECT_TRUE(regionContains(shrunk[0], {10, 10}));

    // A set of fewer than 3 outer points is left out.
    EXPECT_TRUE(outsetBlobContourSets({BlobContourSet{{{0, 0}, {1, 1}}, {}}}, 1.0).empty());
}

TEST(ScribbleBlob, LongOutlinesAreSimplifiedOnlyWhenAsked)
{
    std::vector<QPointF> points;
    for (int i = 0; i < 300; ++i)
        points.emplace_back(i * 2.0, 0.05 * std::sin(i * 0.7));
    const auto plain = blobContoursFromScribbleUsingClipper(points, nullptr, 8, false, 0);
    const auto simplified = blobContoursFromScribbleUsingClipper(points, nullptr, 8, false, 1.5);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(simplified.size(), 1u);
    EXPECT_GE(plain[0].outer.size(), 129u);
    EXPECT_LT(simplified[0].outer.size(), plain[0].outer.size());
    EXPECT_NEAR(regionArea(simplified[0]), regionArea(plain[0]), 0.01 * regionArea(plain[0]));
}

TEST(StrokeSilhouette, DamagedWidthsGiveAResultOrNothingNeverACrash)
{
    const double nan = std::nan("");
    const auto a =
        strokeSilhouetteFromSampleChain({{0, 0}, {10, 0}, {20, 0}}, {2, nan, 2}, false, 0);
    const auto b = strokeSilhouetteFromSampleChain({{0, 0}, {10, 0}}, {nan, nan}, false, 0);
    const auto c =
        strokeSilhouetteFromSampleChain({{0, 0}, {10, 0}, {20, 5}}, {2, 1e300, 2}, false, 1);
    for (const auto* sets : {&a, &b, &c}) {
        for (const BlobContourSet& s : *sets) {
            for (const QPointF& p : s.outer)
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
        }
    }
    EXPECT_FALSE(b.empty()); // NaN widths count as hairlines
}
