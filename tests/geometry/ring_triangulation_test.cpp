// Triangles of rings with holes, checked by what they cover: every index names an input point,
// and the triangles' area is the outer ring's area less its holes'.
#include "geometry/ring_triangulation.h"

#include "geometry/test_rings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Rings = std::vector<std::vector<QPointF>>;

std::vector<QPointF> concatenated(const Rings& rings)
{
    std::vector<QPointF> all;
    for (const auto& r : rings)
        all.insert(all.end(), r.begin(), r.end());
    return all;
}

double trianglesArea(const Rings& rings, const std::vector<std::uint32_t>& indices)
{
    const std::vector<QPointF> pts = concatenated(rings);
    double area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const QPointF a = pts[indices[i]], b = pts[indices[i + 1]], c = pts[indices[i + 2]];
        area += std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
    }
    return area;
}

// A wavy ring of n points whose radius changes from point to point (deterministic).
std::vector<QPointF> wavy(int n, double base, double wobble)
{
    std::vector<QPointF> ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double r = base + wobble * std::sin(a * 13) + 0.4 * wobble * std::cos(a * 29);
        ring.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return ring;
}

struct RingCase
{
    const char* name;
    Rings rings;
};

} // namespace

TEST(RingTriangulation, CoversTheOuterRingLessItsHoles)
{
    const std::vector<RingCase> cases = {
        {"square", {testrings::square(0, 0, 10)}},
        {"clockwise square", {testrings::reversed(testrings::square(0, 0, 10))}},
        {"L shape", {{{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}}}},
        {"star", {testrings::star({0, 0}, 50, 12, 9)}},
        {"wavy 1000", {wavy(1000, 200, 30)}},
        {"square with hole", {testrings::square(0, 0, 30), testrings::square(10, 10, 10)}},
        {"circle with two holes",
         {testrings::circle({0, 0}, 100, 90), testrings::circle({-40, 0}, 20, 24),
          testrings::reversed(testrings::circle({40, 10}, 25, 30))}},
        {"hole touching the outer ring at a corner",
         {testrings::square(0, 0, 30), {{0, 0}, {10, 5}, {5, 10}}}},
        {"collinear points on the edges",
         {{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> indices = triangulateRingsWithHoles(c.rings);
        ASSERT_FALSE(indices.empty());
        ASSERT_EQ(indices.size() % 3, 0u);
        const std::size_t count = concatenated(c.rings).size();
        for (const std::uint32_t i : indices)
            ASSERT_LT(i, count);
        double expected = ClipperUtil::absoluteArea(c.rings[0]);
        for (std::size_t h = 1; h < c.rings.size(); ++h)
            expected -= ClipperUtil::absoluteArea(c.rings[h]);
        EXPECT_NEAR(trianglesArea(c.rings, indices), expected, 1e-6 * expected);
    }
}

TEST(RingTriangulation, AddsNoPointsAndKeepsTheInputOrderOfIndices)
{
    // A square's two triangles use its four corners: indices 0..3, each at least once.
    const Rings rings = {testrings::square(0, 0, 10)};
    const std::vector<std::uint32_t> indices = triangulateRingsWithHoles(rings);
    ASSERT_EQ(indices.size(), 6u);
    std::vector<bool> seen(4, false);
    for (const std::uint32_t i : indices)
        seen[i] = true;
    EXPECT_EQ(seen, std::vector<bool>(4, true));

    // Indices of a hole count on from the outer ring's points.
    const Rings withHole = {testrings::square(0, 0, 30), testrings::square(10, 10, 10)};
    bool holeIndexUsed = false;
    for (const std::uint32_t i : triangulateRingsWithHoles(withHole))
        holeIndexUsed = holeIndexUsed || i >= 4;
    EXPECT_TRUE(holeIndexUsed);
}

TEST(RingTriangulation, UnusableInputGivesNothing)
{
    EXPECT_TRUE(triangulateRingsWithHoles({}).empty());
    EXPECT_TRUE(triangulateRingsWithHoles({{{0, 0}, {1, 0}}}).empty());
    EXPECT_TRUE(triangulateRingsWithHoles({{{0, 0}, {NAN, 0}, {1, 1}}}).empty());
}

TEST(RingTriangulation, AHoleCrossingTheOuterRingIsLeftOut)
{
    // The hole pokes out through the right edge: crossing constraints would need new points, so
    // the hole is dropped and the square is filled whole.
    const Rings rings = {testrings::square(0, 0, 10), testrings::rect(5, 2, 15, 8),
                         testrings::square(2, 2, 2)};
    const std::vector<std::uint32_t> indices = triangulateRingsWithHoles(rings);
    EXPECT_NEAR(trianglesArea(rings, indices), 100.0 - 4.0, 1e-9);
}
