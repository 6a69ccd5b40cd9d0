// Convex collider pieces and polygon offsetting. The triangulation under the pieces is free to cut
// a shape its own way, so the cases check what every cut must keep: the pieces cover the shape
// exactly (no more, no less), each is convex with at most the vertex limit, none reaches into a
// hole.
#include "physics/physics_collision.h"

#include "geometry/clipper_util.h"

#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using PhysicsCollision::Points;

Points rect(double x, double y, double w, double h)
{
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

QPainterPath pathOf(const std::vector<Points>& rings)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Points& ring : rings) {
        QPolygonF polygon(QList<QPointF>(ring.begin(), ring.end()));
        polygon.append(ring.front());
        path.addPolygon(polygon);
    }
    return path;
}

double areaOf(const std::vector<Points>& pieces)
{
    double sum = 0.0;
    for (const Points& p : pieces)
        sum += std::abs(PhysicsCollision::signedArea(p));
    return sum;
}

// Area (square pixels) of the symmetric difference between the union of the pieces and the shape
// (outer rings minus holes): zero when the pieces cover exactly the shape.
double mismatchArea(const std::vector<Points>& pieces, const std::vector<Points>& outers,
                    const std::vector<Points>& holes)
{
    const double scale = 1000.0;
    ClipperUtil::Paths64 subject;
    for (const Points& p : pieces)
        subject.push_back(ClipperUtil::pathFromRing(p, scale));
    ClipperUtil::Paths64 outerPaths;
    for (const Points& p : outers)
        outerPaths.push_back(ClipperUtil::pathFromRing(p, scale));
    ClipperUtil::Paths64 holePaths;
    for (const Points& p : holes)
        holePaths.push_back(ClipperUtil::pathFromRing(p, scale));
    ClipperUtil::PolyTree64 shapeTree;
    EXPECT_TRUE(ClipperUtil::clipPaths(ClipperUtil::ClipType::Difference,
                                       ClipperUtil::FillRule::NonZero, outerPaths, holePaths,
                                       &shapeTree));
    ClipperUtil::PolyTree64 piecesTree;
    EXPECT_TRUE(ClipperUtil::clipPaths(ClipperUtil::ClipType::Union, ClipperUtil::FillRule::NonZero,
                                       subject, {}, &piecesTree));
    ClipperUtil::PolyTree64 diff;
    EXPECT_TRUE(ClipperUtil::clipPaths(ClipperUtil::ClipType::Xor, ClipperUtil::FillRule::NonZero,
                                       ClipperUtil::pathsFromPolyTree(piecesTree),
                                       ClipperUtil::pathsFromPolyTree(shapeTree), &diff));
    double area = 0.0;
    for (const auto& path : ClipperUtil::pathsFromPolyTree(diff))
        area += ClipperUtil::signedArea(ClipperUtil::ringFromPath(path, scale));
    return std::abs(area);
}

void expectConvexPieces(const std::vector<Points>& pieces, int maxVertices)
{
    for (const Points& p : pieces) {
        ASSERT_GE(p.size(), 3u);
        EXPECT_LE(int(p.size()), maxVertices);
        EXPECT_GT(PhysicsCollision::signedArea(p), 0.0) << "positive orientation";
        const size_t n = p.size();
        for (size_t i = 0; i < n; ++i) {
            const QPointF a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
            const double turn =
                (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
            EXPECT_GE(turn, -1e-6) << "a reflex corner at vertex " << (i + 1) % n;
        }
    }
}

TEST(PhysicsCollisionPieces, NothingToCutGivesNoPiece)
{
    EXPECT_TRUE(
        PhysicsCollision::convexPiecesFromDrawing(QPainterPath(), {}, {}, 1.25, 4.0, 8).empty());
    // A drawing smaller than the minimum area: 1 × 1 pixel against 4 square pixels.
    EXPECT_TRUE(PhysicsCollision::convexPiecesFromOutline(pathOf({rect(0, 0, 1, 1)}), 1.25, 4.0, 8)
                    .empty());
    // Rings of fewer than 3 points are no shape.
    EXPECT_TRUE(PhysicsCollision::convexPiecesFromDrawing(QPainterPath(), {{{0, 0}, {10, 0}}}, {},
                                                          1.25, 4.0, 8)
                    .empty());
}

TEST(PhysicsCollisionPieces, ASquareIsOnePieceOfFourPoints)
{
    const auto pieces =
        PhysicsCollision::convexPiecesFromOutline(pathOf({rect(0, 0, 100, 100)}), 1.25, 4.0, 8);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);
    EXPECT_NEAR(areaOf(pieces), 10000.0, 1e-6);
    expectConvexPieces(pieces, 8);
}

TEST(PhysicsCollisionPieces, AnLIsCutIntoConvexPiecesThatCoverIt)
{
    const Points l{{0, 0}, {40, 0}, {40, 60}, {100, 60}, {100, 100}, {0, 100}};
    const auto pieces = PhysicsCollision::convexPiecesFromOutline(pathOf({l}), 1.25, 4.0, 8);
    ASSERT_GE(pieces.size(), 2u);
    expectConvexPieces(pieces, 8);
    EXPECT_NEAR(areaOf(pieces), 40.0 * 100.0 + 60.0 * 40.0, 1e-6) << "no overlap";
    EXPECT_LT(mismatchArea(pieces, {l}, {}), 1e-6);
}

TEST(PhysicsCollisionPieces, ARingsPiecesSurroundItsHoleAndEitherWindingGivesTheSame)
{
    const Points outer = rect(0, 0, 100, 100);
    const Points hole = rect(30, 30, 40, 40);
    const auto pieces =
        PhysicsCollision::convexPiecesFromDrawing(QPainterPath(), {outer}, {hole}, 1.25, 4.0, 8);
    ASSERT_GE(pieces.size(), 4u) << "a convex piece cannot go round the hole";
    expectConvexPieces(pieces, 8);
    EXPECT_NEAR(areaOf(pieces), 10000.0 - 1600.0, 1e-6);
    EXPECT_LT(mismatchArea(pieces, {outer}, {hole}), 1e-6) << "nothing covers the hole";

    // The same rings wound the other way round, or mixed.
    Points outerReversed(outer.rbegin(), outer.rend());
    Points holeReversed(hole.rbegin(), hole.rend());
    const auto reversed = PhysicsCollision::convexPiecesFromDrawing(QPainterPath(), {outerReversed},
                                                                    {holeReversed}, 1.25, 4.0, 8);
    const auto mixed = PhysicsCollision::convexPiecesFromDrawing(QPainterPath(), {outerReversed},
                                                                 {hole}, 1.25, 4.0, 8);
    EXPECT_EQ(reversed, pieces);
    EXPECT_EQ(mixed, pieces);
}

// A vertex on the line of its two neighbours is dropped from a merged piece: the two triangles
// of each outline merge into one piece with only the corners.
TEST(PhysicsCollisionPieces, AMergedPieceLosesAVertexOnTheLineOfItsNeighbours)
{
    struct Case
    {
        const char* name;
        Points outer;
        size_t corners;
        double area;
    };
    const Case cases[] = {
        {"triangle with a point halfway along its base",
         {{0, 0}, {50, 0}, {100, 0}, {0, 100}},
         3,
         100.0 * 100.0 / 2.0},
        {"square with a point halfway along its top",
         {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}},
         4,
         100.0 * 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces =
            PhysicsCollision::convexPiecesFromDrawing(QPainterPath(), {c.outer}, {}, 1.25, 4.0, 8);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].size(), c.corners);
        EXPECT_NEAR(areaOf(pieces), c.area, 1e-6);
        EXPECT_EQ(std::count(pieces[0].begin(), pieces[0].end(), QPointF(50, 0)), 0);
    }
}

TEST(PhysicsCollisionPieces, AMergeBeyondTheVertexLimitIsRefused)
{
    // A regular nonagon: one convex piece of 9 points, unless the limit is 8.
    Points nonagon;
    for (int i = 0; i < 9; ++i) {
        const double a = 2.0 * M_PI * i / 9.0;
        nonagon.emplace_back(std::round(200.0 + 100.0 * std::cos(a)),
                             std::round(200.0 + 100.0 * std::sin(a)));
    }
    const auto nine = PhysicsCollision::convexPiecesFromOutline(pathOf({nonagon}), 0.0, 4.0, 9);
    ASSERT_EQ(nine.size(), 1u);
    EXPECT_EQ(nine[0].size(), 9u);
    const auto eight = PhysicsCollision::convexPiecesFromOutline(pathOf({nonagon}), 0.0, 4.0, 8);
    EXPECT_GE(eight.size(), 2u);
    expectConvexPieces(eight, 8);
    EXPECT_LT(mismatchArea(eight, {nonagon}, {}), 1e-6);
}

TEST(PhysicsCollisionOffset, DegenerateZeroShrunkAwayAndMitredGrowth)
{
    EXPECT_TRUE(PhysicsCollision::offsetClosedPolygon({{0, 0}, {10, 0}}, 5.0).empty());
    const Points square = rect(0, 0, 10, 10);
    EXPECT_EQ(PhysicsCollision::offsetClosedPolygon(square, 0.0), square);
    EXPECT_TRUE(PhysicsCollision::offsetClosedPolygon(square, -6.0).empty());

    // Grown by 5 with mitred (square) corners: (-5, -5) to (15, 15), whatever the input winding.
    for (const Points& input : {square, Points(square.rbegin(), square.rend())}) {
        const Points grown = PhysicsCollision::offsetClosedPolygon(input, 5.0);
        ASSERT_GE(grown.size(), 4u);
        EXPECT_NEAR(std::abs(PhysicsCollision::signedArea(grown)), 400.0, 1e-6);
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (const QPointF& p : grown) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
        EXPECT_NEAR(minX, -5.0, 1e-9);
        EXPECT_NEAR(minY, -5.0, 1e-9);
        EXPECT_NEAR(maxX, 15.0, 1e-9);
        EXPECT_NEAR(maxY, 15.0, 1e-9);
    }
    // Shrinking keeps the part that is left.
    const Points shrunk = PhysicsCollision::offsetClosedPolygon(square, -2.0);
    EXPECT_NEAR(std::abs(PhysicsCollision::signedArea(shrunk)), 36.0, 1e-6);
}

} // namespace
