// Points of skinned clip content carried through the solved skin: when the mesh is used and when
// the grid over the bones, when a solve is skipped, which of the eight kept meshes gives way, how
// points outside the mesh follow it, and the fallback grid's size. Solves are answered by known
// positions so that every expected point can be worked out by hand.
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_plastic_setup.h"
#include "skin/skin_pose.h"
#include "skin/skin_rigidity.h"
#include "skin/skin_service_override.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Owner keys of this file, far from any other test's.
std::uint64_t pointWarpKey(std::uint64_t n)
{
    return 0x5D00000000ULL + n;
}

SkinBonePose pointWarpPose(QPointF restStart, QPointF restEnd, QPointF liveStart, QPointF liveEnd,
                           bool host)
{
    SkinBonePose pose;
    pose.segmentId = host ? 1 : 2;
    pose.isHost = host;
    pose.restStart = restStart;
    pose.restEnd = restEnd;
    pose.liveStart = liveStart;
    pose.liveEnd = liveEnd;
    skinFinalizePose(pose);
    return pose;
}

// One bone (0, 0)-(200, 0) and the host along it. The host's live end is lifted by `tag`, which
// changes the pose signature only: the grid over the bones is solved once per list and pose, and
// a list freed by one test may come back at the same address in the next.
std::vector<SkinBonePose> pointWarpPoses(double tag)
{
    return {pointWarpPose({0, 0}, {200, 0}, {0, 0}, {200, 0}, false),
            pointWarpPose({0, 0}, {200, 0}, {0, 0}, {200, tag}, true)};
}

// The triangle (0, 0), (10, 0), (0, 10).
SkinMesh pointWarpTriangle()
{
    SkinMesh mesh;
    mesh.vertices = {QPointF(0, 0), QPointF(10, 0), QPointF(0, 10)};
    mesh.triangles = {0, 1, 2};
    mesh.edges = {0, 1, 1, 2, 2, 0};
    return mesh;
}

// Counts solves and records the last mesh solved; each vertex goes where `move` sends it.
struct PointWarpSolver
{
    int solves = 0;
    SkinMesh lastMesh;
    const SkinMesh* lastMeshAddress = nullptr;
    std::function<QPointF(const QPointF&)> move = [](const QPointF& v) { return v; };

    SkinServiceOverride service()
    {
        SkinServiceOverride o;
        o.solveMesh = [this](const std::vector<SkinBonePose>&, const SkinMesh& mesh,
                             std::vector<QPointF>& out) {
            ++solves;
            lastMesh = mesh;
            lastMeshAddress = &mesh;
            out.clear();
            for (const QPointF& v : mesh.vertices)
                out.push_back(move(v));
        };
        return o;
    }
};

QPointF warpPoint(const QPointF& p, const std::vector<SkinBonePose>& poses, std::uint64_t owner,
                  const SkinMesh* mesh, std::uint64_t serial, bool coarse = false,
                  const SkinArtSpace* space = nullptr, bool flipV = false)
{
    return skinDeformMeshPoint(p, poses, nullptr, false, flipV, nullptr, space, coarse, owner, mesh,
                               serial);
}

void expectWarpedPointNear(const QPointF& got, const QPointF& want, double tol = 1e-9)
{
    EXPECT_NEAR(got.x(), want.x(), tol) << "got (" << got.x() << ", " << got.y() << ")";
    EXPECT_NEAR(got.y(), want.y(), tol) << "got (" << got.x() << ", " << got.y() << ")";
}

} // namespace

TEST(SkinPointWarp, ThreeVerticesUseTheMeshFewerTheGridOverTheBones)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(1.0);
    PointWarpSolver solver;
    solver.move = [](const QPointF& v) { return v + QPointF(0.0, 1000.0); };
    ScopedSkinServiceOverride installed(solver.service());

    const SkinMesh triangle = pointWarpTriangle();
    expectWarpedPointNear(warpPoint({2, 3}, poses, pointWarpKey(1), &triangle, 0), {2, 1003});
    EXPECT_EQ(solver.lastMeshAddress, &triangle);

    SkinMesh two;
    two.vertices = {QPointF(0, 0), QPointF(10, 0)};
    two.triangles = {0, 1, 1};
    SkinMesh untriangulated = pointWarpTriangle();
    untriangulated.triangles.clear();
    // Neither mesh is solved: the grid over the bones is, once for all three calls.
    const int before = solver.solves;
    for (const SkinMesh* mesh : std::vector<const SkinMesh*>{&two, &untriangulated, nullptr})
        expectWarpedPointNear(warpPoint({2, 3}, poses, pointWarpKey(2), mesh, 0), {2, 1003});
    EXPECT_EQ(solver.solves, before + 1);
    EXPECT_TRUE(solver.lastMesh.isGrid);
}

TEST(SkinPointWarp, TheFallbackGridIsSolvedOncePerPoseList)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(2.0);
    PointWarpSolver solver;
    ScopedSkinServiceOverride installed(solver.service());
    warpPoint({1, 1}, poses, pointWarpKey(3), nullptr, 0);
    const int first = solver.solves;
    warpPoint({5, 7}, poses, pointWarpKey(3), nullptr, 0);
    EXPECT_EQ(solver.solves, first) << "same list, pose and flags";
    warpPoint({5, 7}, poses, pointWarpKey(3), nullptr, 0, true);
    EXPECT_EQ(solver.solves, first + 1) << "coarse builds another grid";

    // With only the host there is nothing to bend: the point stays, nothing is solved.
    const std::vector<SkinBonePose> hostOnly = {poses.back()};
    EXPECT_EQ(warpPoint({12, 34}, hostOnly, pointWarpKey(3), nullptr, 0), QPointF(12, 34));
    EXPECT_EQ(solver.solves, first + 1);
}

TEST(SkinPointWarp, TheFallbackGridCoversTheBonesWithAMargin)
{
    struct Case
    {
        const char* what;
        bool coarse;
        double side; // 0: no art space
        int columns, rows;
        double x, y, width, height;
    };
    // One bone (0, 0)-(200, 0): margin 0.35 x 200 = 70, so 340 x 140 from (-70, -70); at 5 units
    // a cell that is 68 x 28 cells, rows raised to the lower limit 64 (48 and 8 units coarse).
    // The centred square of side s covers (-s, -s) to (s, s).
    for (const Case& c : {
             Case{"fine", false, 0.0, 68, 64, -70, -70, 340, 140},
             Case{"coarse", true, 0.0, 48, 48, -70, -70, 340, 140},
             Case{"square", false, 100.0, 64, 64, -100, -100, 200, 200},
             Case{"square coarse", true, 300.0, 75, 75, -300, -300, 600, 600},
             Case{"square of side 1 or less is none", false, 1.0, 68, 64, -70, -70, 340, 140},
         }) {
        SCOPED_TRACE(c.what);
        PointWarpSolver solver;
        ScopedSkinServiceOverride installed(solver.service());
        SkinArtSpace space;
        space.mode = 1;
        space.side = c.side;
        // Each case its own pose list, so that the fallback is solved afresh.
        static double tag = 100.0;
        const std::vector<SkinBonePose> own = pointWarpPoses(++tag);
        warpPoint({0, 0}, own, pointWarpKey(4), nullptr, 0, c.coarse,
                  c.side > 0 ? &space : nullptr);
        ASSERT_EQ(solver.solves, 1);
        const SkinMesh& grid = solver.lastMesh;
        EXPECT_TRUE(grid.isGrid);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_DOUBLE_EQ(grid.originX, c.x);
        EXPECT_DOUBLE_EQ(grid.originY, c.y);
        EXPECT_DOUBLE_EQ(grid.width, c.width);
        EXPECT_DOUBLE_EQ(grid.height, c.height);
    }
}

TEST(SkinPointWarp, TheFallbackGridMapsPointsInsideAndBeyondIt)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(4.0);
    PointWarpSolver solver;
    // A solve that doubles every vertex: any point read off the grid is doubled too, also past
    // the grid's left edge at x = -70, where the boundary cell carries on linearly.
    solver.move = [](const QPointF& v) { return v * 2.0; };
    ScopedSkinServiceOverride installed(solver.service());
    for (const QPointF p : {QPointF(13.3, -7.1), QPointF(200, 0), QPointF(-170, 10),
                            QPointF(100, 100), QPointF(-70, -70)})
        expectWarpedPointNear(warpPoint(p, poses, pointWarpKey(5), nullptr, 0), p * 2.0, 1e-9);
}

TEST(SkinPointWarp, SerialZeroSolvesEveryTimeAndASharedSerialOnce)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(5.0);
    const SkinMesh mesh = pointWarpTriangle();
    PointWarpSolver solver;
    ScopedSkinServiceOverride installed(solver.service());
    const std::uint64_t owner = pointWarpKey(6);
    warpPoint({1, 1}, poses, owner, &mesh, 0);
    warpPoint({1, 1}, poses, owner, &mesh, 0);
    EXPECT_EQ(solver.solves, 2);
    warpPoint({1, 1}, poses, owner, &mesh, 41);
    warpPoint({2, 2}, poses, owner, &mesh, 41);
    warpPoint({3, 1}, poses, owner, &mesh, 41);
    EXPECT_EQ(solver.solves, 3) << "one drawing of a group, one solve";
    warpPoint({3, 1}, poses, owner, &mesh, 41, false, nullptr, true);
    EXPECT_EQ(solver.solves, 4) << "mirrored the other way";
    warpPoint({3, 1}, poses, owner, &mesh, 42, false, nullptr, true);
    EXPECT_EQ(solver.solves, 5) << "the next drawing";
}

TEST(SkinPointWarp, ASolutionTheWarmUpKeptIsUsedInsteadOfASolve)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(6.0);
    SkinMesh mesh = pointWarpTriangle();
    mesh.stamp = 9;
    const std::uint64_t owner = pointWarpKey(7);
    // Stored as the canvas's warm-up stores it: the pose signatures, no rigidity map.
    skinRememberMeshSolution(
        owner, skinRestSignature(poses, false, false) ^ skinLiveSignature(poses), 0, false, false,
        &mesh, 9, {QPointF(100, 100), QPointF(120, 100), QPointF(100, 130)});
    PointWarpSolver solver;
    ScopedSkinServiceOverride installed(solver.service());
    // (2, 3) has the weights 0.5, 0.2, 0.3.
    expectWarpedPointNear(warpPoint({2, 3}, poses, owner, &mesh, 0), {104, 109});
    EXPECT_EQ(solver.solves, 0);
}

// With the arguments the canvas gives: its warm-up files the solution under the signature of the
// clip's rigidity map, nothing painted, and a drawn group's points are warped with that map (empty,
// not absent). The two meet, so drawing the clip never solves again on the spot.
TEST(SkinPointWarp, TheCanvasWarpFindsWhatItsWarmUpKeptForAnUnpaintedClip)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(6.5);
    SkinMesh mesh = pointWarpTriangle();
    mesh.stamp = 11;
    const std::uint64_t owner = pointWarpKey(17);
    const std::vector<std::uint8_t> unpainted;
    skinRememberMeshSolution(owner,
                             skinRestSignature(poses, false, false) ^ skinLiveSignature(poses),
                             skinRigiditySignature(unpainted), false, false, &mesh, 11,
                             {QPointF(100, 100), QPointF(120, 100), QPointF(100, 130)});
    PointWarpSolver solver;
    ScopedSkinServiceOverride installed(solver.service());
    const QPointF warped = skinDeformMeshPoint({2, 3}, poses, nullptr, false, false, &unpainted,
                                               nullptr, false, owner, &mesh, 0);
    expectWarpedPointNear(warped, {104, 109});
    EXPECT_EQ(solver.solves, 0);
}

TEST(SkinPointWarp, TheNinthMeshReplacesTheLeastRecentlyUsedOfEight)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(7.0);
    std::vector<SkinMesh> meshes(9, pointWarpTriangle());
    PointWarpSolver solver;
    ScopedSkinServiceOverride installed(solver.service());
    const std::uint64_t serial = 77;
    const auto warp = [&](int i) {
        warpPoint({1, 1}, poses, pointWarpKey(100 + std::uint64_t(i)), &meshes[std::size_t(i)],
                  serial);
    };
    for (int i = 0; i < 8; ++i)
        warp(i);
    ASSERT_EQ(solver.solves, 8);
    warp(0); // kept, and now the most recent
    EXPECT_EQ(solver.solves, 8);
    warp(8); // takes the slot of mesh 1, the least recently used
    EXPECT_EQ(solver.solves, 9);
    warp(0);
    for (int i = 2; i < 8; ++i)
        warp(i);
    EXPECT_EQ(solver.solves, 9) << "meshes 0 and 2 to 7 are still kept";
    warp(1);
    EXPECT_EQ(solver.solves, 10) << "mesh 1 was let go";
}

TEST(SkinPointWarp, APointOutsideFollowsItsNearestTriangle)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(8.0);
    const SkinMesh mesh = pointWarpTriangle();
    PointWarpSolver solver;
    // Corners (0, 0), (10, 0), (0, 10) solved to A (100, 100), B (120, 100), C (100, 130).
    solver.move = [](const QPointF& v) {
        return QPointF(100, 100) + QPointF(2.0 * v.x(), 3.0 * v.y());
    };
    ScopedSkinServiceOverride installed(solver.service());
    const std::uint64_t owner = pointWarpKey(8);
    const std::uint64_t serial = 5;
    struct Case
    {
        QPointF p;
        QPointF want;
    };
    for (const Case& c : {
             // Inside: weights 0.5, 0.2, 0.3.
             Case{{2, 3}, {104, 109}},
             // 10 below the corner (0, 0): weights (2, 0, -1), carried on linearly: 2A - C.
             Case{{0, -10}, {100, 70}},
             // 100 below it: the deformed corner itself, A.
             Case{{0, -100}, {100, 100}},
             // 20 right of the long edge's midpoint (5, 5) along its normal: within 64, linear.
             Case{{5 + 20 / std::sqrt(2.0), 5 + 20 / std::sqrt(2.0)},
                  {100 + 2 * (5 + 20 / std::sqrt(2.0)), 100 + 3 * (5 + 20 / std::sqrt(2.0))}},
             // 100 beyond that midpoint: the deformed midpoint, (A + ... ) = (110, 115).
             Case{{5 + 100 / std::sqrt(2.0), 5 + 100 / std::sqrt(2.0)}, {110, 115}},
         }) {
        SCOPED_TRACE(testing::Message() << "(" << c.p.x() << ", " << c.p.y() << ")");
        expectWarpedPointNear(warpPoint(c.p, poses, owner, &mesh, serial), c.want, 1e-9);
    }
    EXPECT_EQ(solver.solves, 1);
}

TEST(SkinPointWarp, BarycentricWeightsAndTheirTolerance)
{
    using skin_detail::skinBarycentric;
    const QPointF a(0, 0), b(10, 0), c(0, 10);
    const auto w = skinBarycentric({2, 3}, a, b, c);
    ASSERT_TRUE(w.valid);
    EXPECT_NEAR(w.u, 0.5, 1e-12);
    EXPECT_NEAR(w.v, 0.2, 1e-12);
    EXPECT_NEAR(w.w, 0.3, 1e-12);
    EXPECT_TRUE(w.inside);
    EXPECT_TRUE(skinBarycentric({-0.009, 5}, a, b, c).inside) << "weight -0.0009";
    EXPECT_FALSE(skinBarycentric({-0.011, 5}, a, b, c).inside) << "weight -0.0011";
    const auto flat = skinBarycentric({1, 0}, a, b, QPointF(20, 0));
    EXPECT_FALSE(flat.valid);
    EXPECT_FALSE(flat.inside);
}

TEST(SkinPointWarp, TheGridOverThePictureIsSolvedWhole)
{
    PointWarpSolver solver;
    ScopedSkinServiceOverride installed(solver.service());
    const std::vector<SkinBonePose> poses = pointWarpPoses(9.0);
    SkinArtSpace picture;
    picture.size = QPointF(40, 0.5);
    std::vector<QPointF> out;
    skinDeformMeshGrid(poses, 4, 2, picture, nullptr, false, false, out, nullptr, nullptr);
    ASSERT_EQ(out.size(), 15u);
    EXPECT_EQ(out.front(), QPointF(0, 0));
    EXPECT_EQ(out.back(), QPointF(40, 1)) << "a side below 1 counts as 1";
    SkinArtSpace square;
    square.mode = 1;
    square.side = 60;
    skinDeformMeshGrid(poses, 0, 0, square, nullptr, false, false, out, nullptr, nullptr);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out.front(), QPointF(-30, -30));
    EXPECT_EQ(out.back(), QPointF(30, 30));
}

// An unpainted rig has one set-up, whichever way its solve comes: the canvas's warm-up hands the
// solver no map, a clip's points hand it their layer's empty map, and both find the same set-up.
TEST(SkinPointWarp, AnEmptyRigidityMapSharesTheSetUpOfNoMap)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(11.0);
    SkinMesh mesh;
    skinMakeGridMesh(-10, -10, 220, 20, 8, 2, nullptr, nullptr, mesh);
    mesh.stamp = 31;
    const std::uint64_t owner = pointWarpKey(12);
    SkinArtSpace space;
    space.size = QPointF(220, 20);
    std::vector<QPointF> warmed;
    skinSolveMesh(poses, mesh, nullptr, false, false, warmed, nullptr, &space, owner);
    ASSERT_EQ(warmed.size(), mesh.vertices.size());
    const std::vector<std::uint8_t> unpainted;
    EXPECT_FALSE(skinSolveBuildsSetup(poses, mesh, false, false, nullptr, owner));
    const std::uint64_t builds = SkinPlasticSetupCache::instance().builds();
    skinDeformMeshPoint({50, 0}, poses, nullptr, false, false, &unpainted, &space, false, owner,
                        &mesh, 77);
    EXPECT_EQ(SkinPlasticSetupCache::instance().builds(), builds) << "no second set-up";
}

// The rigidity painter solves its grid with the layer's map as it is, empty or wiped to nothing:
// that is the unpainted rig, and it finds the set-up the canvas built without a map.
TEST(SkinPointWarp, ThePaintersGridWithAnUnpaintedMapSharesTheSetUpOfNoMap)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(13.0);
    SkinArtSpace space;
    space.size = QPointF(200, 40);
    SkinMesh grid;
    skinMakeGridMesh(0, 0, 200, 40, 10, 4, nullptr, nullptr, grid);
    std::vector<QPointF> warmed;
    skinSolveMesh(poses, grid, nullptr, false, false, warmed, nullptr, &space, 0);
    ASSERT_EQ(warmed.size(), grid.vertices.size());
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t> wiped(kSkinRigidityCellCount, 0);
    for (const std::vector<std::uint8_t>* map : {&empty, &wiped}) {
        const std::uint64_t builds = SkinPlasticSetupCache::instance().builds();
        std::vector<QPointF> painted;
        skinDeformMeshGrid(poses, 10, 4, space, nullptr, false, false, painted, nullptr, map);
        EXPECT_EQ(SkinPlasticSetupCache::instance().builds(), builds)
            << (map->empty() ? "empty map" : "wiped map") << ": no second set-up";
        EXPECT_EQ(painted, warmed);
    }
}

namespace {

// A solve that leaves every grid vertex in place but the ones near the given points, which it
// shifts: only a triangle using such a vertex moves a point, so a point's result tells which
// triangle of its cell carried it.
std::function<QPointF(const QPointF&)>
shiftVerticesNear(std::vector<std::pair<QPointF, QPointF>> at)
{
    return [at](const QPointF& v) {
        for (const auto& [where, by] : at)
            if (std::abs(v.x() - where.x()) < 1e-6 && std::abs(v.y() - where.y()) < 1e-6)
                return v + by;
        return v;
    };
}

} // namespace

// The grid over the bone (0, 0)-(200, 0) starts at (-70, -70) with cells of 340/68 = 5 by
// 140/64 = 2.1875. Two of its vertices are shifted: (5, -70), corner B of cell (14, 0), by
// (0, 14), and (-70, 2.1875), corner L of cell (0, 32), by (0, 4). A point maps by u·A + v·B + w·D
// (fx >= fy) or u·A + v·D + w·L, so it moves by its weight of the shifted corner times the shift.
TEST(SkinPointWarp, TheFallbackCellsTriangleIsChosenByFxAgainstFy)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(12.0);
    PointWarpSolver solver;
    solver.move = shiftVerticesNear(
        {{QPointF(5, -70), QPointF(0, 14)}, {QPointF(-70, 2.1875), QPointF(0, 4)}});
    ScopedSkinServiceOverride installed(solver.service());
    struct Case
    {
        const char* what;
        QPointF p;
        QPointF want;
    };
    const double row32 = 2.1875;
    for (const Case& c : {
             // Left of the grid, fx = 0. At y = 1.09375, fy = 0.5: triangle A (-70, 0),
             // D (-65, 2.1875), L (-70, 2.1875); -80 = -70 + 5v, 1.09375 = 2.1875 (v + w), so
             // v = -2, w = 2.5: moved by 2.5 x 4 = 10.
             Case{"left, fy 0.5: A D L", {-80, row32 / 2}, {-80, row32 / 2 + 10}},
             // At y = 0, fy = 0 = fx: triangle A, B (-65, 0), D, which has no shifted corner
             // (A, D, L would give w = 2, moving it by 8).
             Case{"left, fy 0: A B D", {-80, 0}, {-80, 0}},
             // Above the grid, fy = 0 and fx = 0.5 in cell (14, 0): A (0, -70), B (5, -70),
             // D (5, -67.8125); -80 = -70 + 2.1875 w gives w = -32/7, 2.5 = 5 (v + w) gives
             // v = 71/14: moved by 71/14 x 14 = 71.
             Case{"above, fx 0.5: A B D", {2.5, -80}, {2.5, -9}},
             // Inside cell (14, 0) at fx = 0.5, just past its diagonal: fy = 0.50005 gives B
             // the weight fx - fy = -0.00005, within the grid's tolerance of 0.0001, so A B D
             // still holds it: moved by -0.00005 x 14.
             Case{"inside, 0.00005 past the diagonal",
                  {2.5, -70 + 2.1875 * 0.50005},
                  {2.5, -70 + 2.1875 * 0.50005 - 0.0007}},
             // At fy = 0.5002 the weight -0.0002 is beyond it: A D L, no shifted corner.
             Case{"inside, 0.0002 past the diagonal",
                  {2.5, -70 + 2.1875 * 0.5002},
                  {2.5, -70 + 2.1875 * 0.5002}},
         }) {
        SCOPED_TRACE(c.what);
        expectWarpedPointNear(warpPoint(c.p, poses, pointWarpKey(13), nullptr, 0), c.want, 1e-9);
    }
    EXPECT_EQ(solver.solves, 1);
}

// Outside the mesh the ring search goes one ring further than the first ring that finds a
// triangle, and no further. Lookup cells of 4 over (0, 0)-(40, 40); the point p = (30, 30) lies in
// cell (7, 7) and in no triangle. Distances are to the point of the clamped, renormalised weights:
// - the sliver (0, 40), (40, 0), (0, 39) spans every cell, so ring 0 finds it: p has the weights
//   (20.25, 0.75, -20), clamped (27/28, 1/28, 0), the point (1.43, 38.57), 29.8 away;
// - the small triangle at (35, 35) lies in cell (8, 8) only, ring 1: clamped to its corner
//   (35, 35), 7.07 away, nearer;
// - the one at (36.5, 29.5) lies in cell (9, 7) only, ring 2: weights (4.83, -4.33, 0.5),
//   clamped (29/32, 0, 3/32), the point (36.5, 29.59), 6.51 away, nearer still but not searched.
// Each triangle's solve shifts it as a whole, so within 64 units p moves with the shift of the
// triangle that carried it.
TEST(SkinPointWarp, TheRingSearchFinishesOneRingMoreAndStops)
{
    const std::vector<SkinBonePose> poses = pointWarpPoses(13.0);
    SkinMesh mesh;
    mesh.vertices = {QPointF(0, 40),      QPointF(40, 0),    QPointF(0, 39),
                     QPointF(35, 35),     QPointF(35.9, 35), QPointF(35, 35.9),
                     QPointF(36.5, 29.5), QPointF(38, 29.5), QPointF(36.5, 30.5)};
    mesh.triangles = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    mesh.cellSize = 4;
    PointWarpSolver solver;
    solver.move = [](const QPointF& v) {
        if (v.x() + v.y() <= 41)
            return v + QPointF(1000, 0); // the sliver
        if (v.y() >= 34)
            return v + QPointF(0, 1000); // ring 1
        return v + QPointF(0, -1000);    // ring 2
    };
    ScopedSkinServiceOverride installed(solver.service());
    expectWarpedPointNear(warpPoint({30, 30}, poses, pointWarpKey(14), &mesh, 3), {30, 1030}, 1e-9);
}
