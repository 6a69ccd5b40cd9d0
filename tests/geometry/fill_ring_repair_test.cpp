#include "geometry/fill_ring_repair.h"

#include "common/test_support.h"
#include "geometry/bucket_regions.h"
#include "geometry/test_rings.h"

#include <gtest/gtest.h>

using namespace ClipperUtil;
using namespace testrings;

TEST(FillRingRepair, SegmentPredicates)
{
    EXPECT_EQ(cross2d({0, 0}, {1, 0}, {0, 1}), 1.0);
    EXPECT_EQ(cross2d({0, 0}, {0, 1}, {1, 0}), -1.0);
    EXPECT_TRUE(onSegment({0, 0}, {10, 0}, {5, 1e-10}));
    EXPECT_TRUE(onSegment({0, 0}, {10, 0}, {10 + 1e-10, 0}));
    EXPECT_FALSE(onSegment({0, 0}, {10, 0}, {5, 0.001}));

    struct Case
    {
        QPointF p1, p2, p3, p4;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, 0}, {5, 5}, true},    // end point on the other segment
        {{0, 0}, {10, 0}, {11, 0}, {12, 0}, false}, // collinear, apart
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, true},   // collinear overlap
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}, true}, // proper crossing
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false},  // parallel
    };
    for (const Case& c : cases)
        EXPECT_EQ(segmentsIntersectProper(c.p1, c.p2, c.p3, c.p4), c.expected);
}

TEST(FillRingRepair, SelfIntersectionTests)
{
    const Ring bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const Ring sq = square(0, 0, 10);
    const Ring touching{{0, 0}, {10, 0}, {10, 10}, {5, 0}};
    const Ring triangleDoubled{{0, 0}, {10, 0}, {10, 0.1}, {5, 10}};
    EXPECT_TRUE(fillRingHasNonAdjacentSelfIntersection(bowTie));
    EXPECT_FALSE(fillRingHasNonAdjacentSelfIntersection(sq));
    EXPECT_TRUE(fillRingHasNonAdjacentSelfIntersection(touching));
    EXPECT_FALSE(fillRingHasNonAdjacentSelfIntersection(triangleDoubled));
    EXPECT_FALSE(fillRingNeedsTopologyRepair(triangleDoubled));
    EXPECT_TRUE(fillRingNeedsTopologyRepair(bowTie));
    EXPECT_FALSE(fillRingNeedsTopologyRepair(sq));
}

TEST(FillRingRepair, BowTieKeepsOneTriangle)
{
    const Ring bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const FillRings out = sanitizeFillRingsForTriangulation({bowTie}, 0.35, 1.0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(absoluteArea(out[0]), 25.0, 1e-9);
    const bool left = pointInRing({2, 5}, out[0]);
    const bool right = pointInRing({8, 5}, out[0]);
    EXPECT_NE(left, right);
}

TEST(FillRingRepair, SimpleRingsPassUnchangedAndBadInputGivesNothing)
{
    const FillRings rings{square(0, 0, 10), {{1, 1}, {2, 2}}, square(3, 3, 2)};
    EXPECT_EQ(sanitizeFillRingsForTriangulation(rings, 0.35, 1.0), rings);
    EXPECT_TRUE(sanitizeFillRingsForTriangulation({}, 0.35, 1.0).empty());
    EXPECT_TRUE(sanitizeFillRingsForTriangulation({{{0, 0}, {1, 1}}}, 0.35, 1.0).empty());
}

TEST(FillRingRepair, RepairKeepsHolesOfTheChosenPiece)
{
    // A tangled outer ring (a figure-eight with a big and a small loop) with a hole in the big
    // loop: the big loop comes back with its hole.
    const Ring eight{{0, 0}, {40, 40}, {50, 30}, {50, 40}, {40, 30}, {0, 40}};
    const FillRings out =
        sanitizeFillRingsForTriangulation({eight, reversed(square(3, 15, 4))}, 0.35, 1.0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(pointInRing({5, 17}, out[1]));
    EXPECT_TRUE(pointInRing({10, 20}, out[0]));
}

TEST(FillRingRepair, RingTouchingItselfAtAVertexIsRepaired)
{
    // Two squares joined only at the corner (10, 10), walked as one ring.
    const Ring pinched{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}};
    EXPECT_TRUE(fillRingNeedsTopologyRepair(pinched));
    const FillRings out = sanitizeFillRingsForTriangulation({pinched}, 0.35, 1.0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(absoluteArea(out[0]), 100.0, 1e-9);
}

TEST(FillRingRepair, CrossingsFoundAnywhereInLongRings)
{
    // A simple wavy ring of 2,000 points, then the same ring with one point pulled across the
    // far side, with the crossing between edges far apart in the ring's order.
    Ring wavy;
    for (int i = 0; i < 2000; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / 2000;
        const double rad = 200.0 + 15.0 * std::sin(a * 23.0);
        wavy.emplace_back(rad * std::cos(a), rad * std::sin(a));
    }
    EXPECT_FALSE(fillRingHasNonAdjacentSelfIntersection(wavy));
    Ring pulled = wavy;
    pulled[500] = QPointF(0, -250);
    EXPECT_TRUE(fillRingHasNonAdjacentSelfIntersection(pulled));
    // The closing edge (20,10)–(0,0) crosses the edge (10,0)–(10,10) that it does not touch.
    const Ring closingCrosses = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};
    EXPECT_TRUE(fillRingHasNonAdjacentSelfIntersection(closingCrosses));
    // Edges meeting only at the shared point of the last and the first edge do not count.
    EXPECT_FALSE(fillRingHasNonAdjacentSelfIntersection({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

// A symmetric figure eight falls into two triangles of the same area: the first of them is kept,
// not the later one of equal size.
TEST(FillRingRepair, OfPiecesOfEqualAreaTheFirstIsKept)
{
    const Ring bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const std::vector<BlobContourSet> sets = cleanBucketContourSets(bowTie, {}, 0.35, 1.0);
    ASSERT_EQ(sets.size(), 2u);
    ASSERT_EQ(absoluteArea(sets[0].outer), absoluteArea(sets[1].outer));
    ASSERT_NE(sets[0].outer, sets[1].outer);
    const FillRings out = sanitizeFillRingsForTriangulation({bowTie}, 0.35, 1.0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], sets[0].outer);
}
