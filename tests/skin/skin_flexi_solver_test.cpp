// The flexi mesh solver: its set-up (springs, bone weights, rigidity, mirroring), the untangling
// pass, the as-rigid-as-possible iterations, and its set-up cache as solves see it.
#include "skin/skin_flexi_setup.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_solvers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

SkinBonePose flexiTestBone(int id, QPointF restStart, QPointF restEnd, QPointF liveStart,
                           QPointF liveEnd, double influence, int parent = -1)
{
    SkinBonePose p;
    p.segmentId = id;
    p.parentId = parent;
    p.restStart = restStart;
    p.restEnd = restEnd;
    p.liveStart = liveStart;
    p.liveEnd = liveEnd;
    p.influence = influence;
    p.flexi = true;
    skinFinalizePose(p);
    return p;
}

SkinBonePose flexiTestHost(QPointF restStart, QPointF restEnd, QPointF liveStart, QPointF liveEnd)
{
    SkinBonePose p = flexiTestBone(99, restStart, restEnd, liveStart, liveEnd, 0.0);
    p.isHost = true;
    return p;
}

// A quarter turn and a shift: the canvas placement of the host in several tests.
QPointF flexiTestTurn(const QPointF& p)
{
    return {200.0 - p.y(), 100.0 + p.x()};
}

// Two bones along y = 50 over a 100 by 100 picture, meeting at (50, 50); `bend` turns the second
// a quarter turn about the joint. `place` carries every live point to the canvas.
std::vector<SkinBonePose> flexiTestArm(bool bend, QPointF (*place)(const QPointF&) = nullptr)
{
    auto at = [&](QPointF p) { return place ? place(p) : p; };
    const QPointF a(10, 50), joint(50, 50), b(90, 50), bent(50, 90);
    return {flexiTestBone(1, a, joint, at(a), at(joint), 25.0),
            flexiTestBone(2, joint, b, at(joint), at(bend ? bent : b), 25.0, 1),
            flexiTestHost(a, b, at(a), at(b))};
}

SkinMesh flexiTestGrid(int cells = 10)
{
    SkinMesh mesh;
    skinMakeGridMesh(0, 0, 100, 100, cells, cells, nullptr, nullptr, mesh);
    return mesh;
}

std::vector<QPointF> flexiTestSolve(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                                    std::uint64_t solveKey = 1,
                                    const SkinBonePose* flipPose = nullptr, bool flipH = false,
                                    const std::vector<std::uint8_t>* rigidity = nullptr,
                                    const SkinArtSpace* space = nullptr)
{
    std::vector<QPointF> out;
    skinFlexiSolveMesh(poses, mesh, flipPose, flipH, false, out, rigidity, space, solveKey);
    return out;
}

// The cached set-up of a mesh already solved, held for inspection.
SkinFlexiSetupCache::Lease flexiTestLease(const std::vector<SkinBonePose>& poses,
                                          const SkinMesh& mesh, std::uint64_t solveKey = 1,
                                          bool flipH = false,
                                          const std::vector<std::uint8_t>* rigidity = nullptr)
{
    const std::uint64_t key =
        skinSetupKey(SkinSetupKind::Flexi, solveKey, poses, flipH, false, rigidity, mesh);
    return skinFlexiSetupCache().acquire(key, mesh.vertices.size(), [](SkinFlexiSetup&) {
        ADD_FAILURE() << "the solve should have built this set-up";
    });
}

int flexiTestVertexAt(const SkinMesh& mesh, double x, double y)
{
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        if (mesh.vertices[i] == QPointF(x, y))
            return int(i);
    ADD_FAILURE() << "no vertex at " << x << ", " << y;
    return 0;
}

// A rigidity map with every cell of columns [c0, c1) and rows [r0, r1) painted.
std::vector<std::uint8_t> flexiTestPaint(int c0, int c1, int r0, int r1)
{
    std::vector<std::uint8_t> map(2304, 0);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            map[std::size_t(r * 48 + c)] = 1;
    return map;
}

double flexiTestCross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

} // namespace

// Every solve starts from an empty flexi cache and leaves none behind.
class SkinFlexiSolver : public ::testing::Test
{
protected:
    void SetUp() override { skinFlexiSetupCache().clearForTests(); }
    void TearDown() override { skinFlexiSetupCache().clearForTests(); }
};

TEST_F(SkinFlexiSolver, RestPoseGivesTheRestMeshOnTheCanvas)
{
    const SkinMesh mesh = flexiTestGrid();
    const std::vector<SkinBonePose> rest = flexiTestArm(false, flexiTestTurn);
    const std::vector<QPointF> out = flexiTestSolve(rest, mesh);
    ASSERT_EQ(out.size(), mesh.vertices.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x(), flexiTestTurn(mesh.vertices[i]).x(), 1e-9) << i;
        EXPECT_NEAR(out[i].y(), flexiTestTurn(mesh.vertices[i]).y(), 1e-9) << i;
    }
    {
        SkinFlexiSetupCache::Lease lease = flexiTestLease(rest, mesh);
        EXPECT_TRUE(lease.setup().factor.valid);
    }

    // Without a factor, conjugate gradients reach it within their tolerance. A bent pose is
    // solved first so that the rest pose is not the stored solution.
    skinFlexiSetupCache().clearForTests();
    flexiTestSolve(flexiTestArm(true, flexiTestTurn), mesh);
    {
        SkinFlexiSetupCache::Lease lease = flexiTestLease(rest, mesh);
        lease.setup().factor = SkinEnvelopeFactor{};
    }
    const std::vector<QPointF> iterated = flexiTestSolve(rest, mesh);
    for (std::size_t i = 0; i < iterated.size(); ++i) {
        EXPECT_NEAR(iterated[i].x(), flexiTestTurn(mesh.vertices[i]).x(), 1e-6) << i;
        EXPECT_NEAR(iterated[i].y(), flexiTestTurn(mesh.vertices[i]).y(), 1e-6) << i;
    }
}

TEST_F(SkinFlexiSolver, ABendMovesTheMeshAndIteratesUntilNothingMoves)
{
    const SkinMesh mesh = flexiTestGrid();
    struct Case
    {
        std::string name;
        bool bend;
        int minIterations;
        int maxIterations;
    };
    // Iteration 1 always follows iteration 0; 2 and 3 only while a vertex moves 0.25 or more.
    for (const Case& c : {Case{"rest", false, 2, 2}, Case{"quarter turn", true, 3, 4}}) {
        skinFlexiSetupCache().clearForTests();
        const std::vector<SkinBonePose> poses = flexiTestArm(c.bend);
        const std::vector<QPointF> out = flexiTestSolve(poses, mesh);
        SkinFlexiSetupCache::Lease lease = flexiTestLease(poses, mesh);
        EXPECT_GE(lease.setup().lastIterations, c.minIterations) << c.name;
        EXPECT_LE(lease.setup().lastIterations, c.maxIterations) << c.name;
        // The vertex on the second bone's end follows it round the joint; the one on the
        // first bone's start stays.
        const QPointF end = out[std::size_t(flexiTestVertexAt(mesh, 90, 50))];
        const QPointF start = out[std::size_t(flexiTestVertexAt(mesh, 10, 50))];
        const QPointF wantEnd = c.bend ? QPointF(50, 90) : QPointF(90, 50);
        EXPECT_LT(std::hypot(end.x() - wantEnd.x(), end.y() - wantEnd.y()), 5.0) << c.name;
        EXPECT_LT(std::hypot(start.x() - 10.0, start.y() - 50.0), 1.0) << c.name;
    }
}

TEST_F(SkinFlexiSolver, ABoneOfNoLengthPullsNothing)
{
    const SkinMesh mesh = flexiTestGrid();
    struct Case
    {
        double length;
        bool pulls;
    };
    for (const Case& c : {Case{1e-4, false}, Case{5e-5, false}, Case{2e-4, true}}) {
        skinFlexiSetupCache().clearForTests();
        // Rest at the picture's corner, live far away; the host stays where it is.
        const std::vector<SkinBonePose> poses{
            flexiTestBone(1, {0, 0}, {c.length, 0}, {40, 40}, {40 + c.length, 40}, 20.0),
            flexiTestHost({0, 50}, {100, 50}, {0, 50}, {100, 50})};
        const std::vector<QPointF> out = flexiTestSolve(poses, mesh);
        double moved = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i)
            moved = std::max(moved, std::hypot(out[i].x() - mesh.vertices[i].x(),
                                               out[i].y() - mesh.vertices[i].y()));
        SkinFlexiSetupCache::Lease lease = flexiTestLease(poses, mesh);
        if (c.pulls) {
            EXPECT_GT(moved, 10.0) << c.length;
            EXPECT_FALSE(lease.setup().boneWeights.empty()) << c.length;
        } else {
            EXPECT_LT(moved, 1e-12) << c.length;
            EXPECT_TRUE(lease.setup().boneWeights.empty()) << c.length;
        }
    }
}

TEST_F(SkinFlexiSolver, SetUpWeighsSpringsAreasAndAnchors)
{
    const SkinMesh mesh = flexiTestGrid();
    const std::vector<SkinBonePose> poses = flexiTestArm(false);
    // Columns 0-23 painted: every vertex left of x = 50 is rigid.
    const std::vector<std::uint8_t> rigidity = flexiTestPaint(0, 24, 0, 48);
    SkinArtSpace space;
    space.size = QPointF(100, 100);
    SkinFlexiSetup s;
    skinFlexiBuildSetup(s, poses, mesh, nullptr, false, false, &rigidity, &space);
    ASSERT_TRUE(s.fits(mesh.vertices.size()));

    int stiff = 0, mixed = 0;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
        for (int k = s.adjacencyOffsets[v]; k < s.adjacencyOffsets[v + 1]; ++k) {
            const SkinFlexiSpring& spring = s.adjacency[std::size_t(k)];
            const bool painted = mesh.vertices[v].x() < 50;
            const bool otherPainted = mesh.vertices[std::size_t(spring.neighbour)].x() < 50;
            EXPECT_DOUBLE_EQ(spring.weight, painted && otherPainted ? 36.0 : 1.0);
            stiff += painted && otherPainted;
            mixed += painted != otherPainted;
        }
    EXPECT_GT(stiff, 0);
    EXPECT_GT(mixed, 0);

    // A third of each triangle: an inner vertex has six of 50, a corner two, another one.
    EXPECT_NEAR(s.vertexArea[std::size_t(flexiTestVertexAt(mesh, 70, 30))], 100.0, 1e-9);
    EXPECT_NEAR(s.vertexArea[std::size_t(flexiTestVertexAt(mesh, 0, 0))], 100.0 / 3.0, 1e-9);
    EXPECT_NEAR(s.vertexArea[std::size_t(flexiTestVertexAt(mesh, 100, 0))], 100.0 / 6.0, 1e-9);

    // (70, 50) lies on the free second bone and 20 from the first (weight 1 - 1.4 * 0.64):
    // six springs of 1, held at its target by 6 * 0.5 * 1 * 100 / 144.
    const int v = flexiTestVertexAt(mesh, 70, 50);
    EXPECT_NEAR(s.weightSum[std::size_t(v)], 1.0 + (1.0 - 1.4 * 0.64), 1e-12);
    const int u = s.vertexToUnknown[std::size_t(v)];
    ASSERT_GE(u, 0);
    EXPECT_NEAR(s.anchorWeight[std::size_t(u)], 300.0 / 144.0, 1e-12);
    EXPECT_NEAR(s.diag[std::size_t(u)], 6.0 + 300.0 / 144.0, 1e-12);
    // (0, 0) is 51 from every bone: not pulled, held by its springs only.
    const int corner = s.vertexToUnknown[std::size_t(flexiTestVertexAt(mesh, 0, 0))];
    EXPECT_EQ(s.anchorWeight[std::size_t(corner)], 0.0);
    EXPECT_TRUE(s.factor.valid);

    // Set-ups that do not fit the mesh are rebuilt.
    EXPECT_FALSE(s.fits(mesh.vertices.size() + 1));
    s.boneOffsets.pop_back();
    EXPECT_FALSE(s.fits(mesh.vertices.size()));
}

TEST_F(SkinFlexiSolver, AMirroredPictureMirrorsRestWeightsAndTargetsButNotTheRigidity)
{
    const SkinMesh mesh = flexiTestGrid();
    // The host along y = 50: flipH mirrors y to 100 - y. One bone along y = 20 of the mirrored
    // picture, moved down by 5.
    const SkinBonePose host = flexiTestHost({10, 50}, {90, 50}, {10, 50}, {90, 50});
    const std::vector<SkinBonePose> poses{
        flexiTestBone(1, {10, 20}, {90, 20}, {10, 25}, {90, 25}, 15.0), host};
    // Rows 0-11 painted: the vertices at y 0 to 20 of the unmirrored picture.
    const std::vector<std::uint8_t> rigidity = flexiTestPaint(0, 48, 0, 12);
    SkinArtSpace space;
    space.size = QPointF(100, 100);

    const std::vector<QPointF> out = flexiTestSolve(poses, mesh, 1, &host, true, &rigidity, &space);
    SkinFlexiSetupCache::Lease lease = flexiTestLease(poses, mesh, 1, true, &rigidity);
    const SkinFlexiSetup& s = lease.setup();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const QPointF v = mesh.vertices[i];
        EXPECT_NEAR(s.restPositions[i].x(), v.x(), 1e-12);
        EXPECT_NEAR(s.restPositions[i].y(), 100.0 - v.y(), 1e-12);
    }
    // Pulled where the mirrored picture meets the bone, not where the unmirrored one would.
    const std::size_t under = std::size_t(flexiTestVertexAt(mesh, 50, 80));
    const std::size_t over = std::size_t(flexiTestVertexAt(mesh, 50, 20));
    EXPECT_NEAR(s.weightSum[under], 1.0, 1e-12);
    EXPECT_EQ(s.weightSum[over], 0.0);
    EXPECT_NEAR(s.target[under].x(), 50.0, 1e-9);
    EXPECT_NEAR(s.target[under].y(), 25.0, 1e-9);
    EXPECT_NEAR(out[under].y(), 25.0, 2.0);
    // Rigidity at the unmirrored vertices: stiff between (50, 10) and (50, 20), whose mirrored
    // places (y 90 and 80) are unpainted; free between (50, 80) and (50, 90).
    auto springWeight = [&](std::size_t a, std::size_t b) {
        for (int k = s.adjacencyOffsets[a]; k < s.adjacencyOffsets[a + 1]; ++k)
            if (std::size_t(s.adjacency[std::size_t(k)].neighbour) == b)
                return s.adjacency[std::size_t(k)].weight;
        ADD_FAILURE() << "no spring " << a << "-" << b;
        return 0.0;
    };
    EXPECT_EQ(springWeight(std::size_t(flexiTestVertexAt(mesh, 50, 10)), over), 36.0);
    EXPECT_EQ(springWeight(under, std::size_t(flexiTestVertexAt(mesh, 50, 90))), 1.0);
}

TEST_F(SkinFlexiSolver, WithoutAHostTheMeshStaysInArtSpace)
{
    SkinMesh mesh;
    mesh.vertices = {{10, 40}, {30, 60}, {20, 80}};
    mesh.triangles = {0, 1, 2};
    mesh.edges = {0, 1, 1, 2, 2, 0};
    const SkinBonePose host = flexiTestHost({0, 50}, {100, 50}, {0, 50}, {100, 50});
    std::vector<SkinBonePose> noHost = flexiTestArm(true);
    noHost.pop_back();
    std::vector<SkinBonePose> shortHost = flexiTestArm(true);
    shortHost.back().liveEnd = shortHost.back().liveStart + QPointF(1e-4, 0);
    skinFinalizePose(shortHost.back());

    struct Case
    {
        std::string name;
        const std::vector<SkinBonePose>* poses;
        const SkinBonePose* flipPose;
        std::vector<QPointF> want;
    };
    const std::vector<Case> cases{
        {"no host pose", &noHost, nullptr, mesh.vertices},
        {"host of no live length", &shortHost, nullptr, mesh.vertices},
        {"no host, mirrored", &noHost, &host, {{10, 60}, {30, 40}, {20, 20}}},
    };
    for (const Case& c : cases) {
        std::vector<QPointF> out{{1, 1}};
        skinFlexiSolveMesh(*c.poses, mesh, c.flipPose, true, false, out, nullptr, nullptr, 1);
        EXPECT_EQ(out, c.want) << c.name;
    }
    EXPECT_EQ(skinFlexiSetupCache().entryCount(), 0u);

    std::vector<QPointF> out{{1, 1}};
    skinFlexiSolveMesh(flexiTestArm(true), SkinMesh{}, nullptr, false, false, out, nullptr, nullptr,
                       1);
    EXPECT_TRUE(out.empty());
}

TEST_F(SkinFlexiSolver, AnUnchangedPoseReturnsTheStoredSolution)
{
    const SkinMesh mesh = flexiTestGrid();
    const std::vector<SkinBonePose> poses = flexiTestArm(true);
    const std::vector<QPointF> first = flexiTestSolve(poses, mesh);
    {
        SkinFlexiSetupCache::Lease lease = flexiTestLease(poses, mesh);
        lease.setup().solution[0] += QPointF(1000, 0); // marks the stored solution
    }
    const std::vector<QPointF> again = flexiTestSolve(poses, mesh);
    EXPECT_NEAR(again[0].x(), first[0].x() + 1000.0, 1e-9);

    std::vector<SkinBonePose> moved = poses;
    moved[1].liveEnd += QPointF(0, 2);
    skinFinalizePose(moved[1]);
    const std::vector<QPointF> other = flexiTestSolve(moved, mesh);
    EXPECT_LT(std::abs(other[0].x() - first[0].x()), 100.0);
}

TEST(SkinFlexiUntangle, PushesFoldedTrianglesBackToTwoPercent)
{
    struct Case
    {
        std::string name;
        std::vector<QPointF> reference;
        std::vector<QPointF> start;
        std::vector<std::int32_t> unknowns;
        std::vector<QPointF> want; // exact places, when they follow by hand
        double minDoubledArea;     // of the result, in the rest orientation
    };
    const std::vector<QPointF> big{{0, 0}, {10, 0}, {0, 10}}; // doubled area 100, cap 5
    const std::vector<QPointF> small{{0, 0}, {1, 0}, {0, 1}}; // doubled area 1, cap 0.5
    const std::vector<Case> cases{
        // Only the apex moves: gradient (0, 10), deficit 2 - (-1) = 3, so 0.03 * (0, 10).
        {"folded apex, one visit",
         big,
         {{0, 0}, {10, 0}, {0, -0.1}},
         {-1, -1, 0},
         {{0, 0}, {10, 0}, {0, 0.2}},
         2.0},
        // At 1.9 % the deficit is 0.1: the apex rises by 0.01 to exactly 2 %.
        {"squashed below 2 %",
         big,
         {{0, 0}, {10, 0}, {0, 0.19}},
         {-1, -1, 0},
         {{0, 0}, {10, 0}, {0, 0.2}},
         2.0},
        {"above 2 % untouched",
         big,
         {{0, 0}, {10, 0}, {0, 0.21}},
         {0, 1, 2},
         {{0, 0}, {10, 0}, {0, 0.21}},
         2.1},
        // Each visit moves the apex by the cap 0.5; ten passes leave it at -95, still folded.
        {"capped, ten passes",
         small,
         {{0, 0}, {1, 0}, {0, -100}},
         {-1, -1, 0},
         {{0, 0}, {1, 0}, {0, -95}},
         -95.0},
        {"nothing movable",
         big,
         {{0, 0}, {10, 0}, {0, -5}},
         {-1, -1, -1},
         {{0, 0}, {10, 0}, {0, -5}},
         -50.0},
        {"rest triangle without area skipped",
         {{0, 0}, {1, 0}, {2, 0}},
         {{0, 0}, {1, 5}, {2, 0}},
         {0, 1, 2},
         {{0, 0}, {1, 5}, {2, 0}},
         -10.0},
    };
    SkinMesh mesh;
    mesh.triangles = {0, 1, 2};
    for (const Case& c : cases) {
        std::vector<QPointF> p = c.start;
        skinFlexiUntangle(mesh, c.reference, c.unknowns, p);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i].x(), c.want[i].x(), 1e-9) << c.name << " vertex " << i;
            EXPECT_NEAR(p[i].y(), c.want[i].y(), 1e-9) << c.name << " vertex " << i;
        }
        EXPECT_GE(flexiTestCross(p[1] - p[0], p[2] - p[0]), c.minDoubledArea - 1e-9) << c.name;
    }
}

TEST(SkinFlexiUntangle, AllVerticesMovableStayWithinTheCapAndUnfold)
{
    // A right triangle of doubled area 100 turned inside out; every vertex may move by at most
    // max(0.25, 0.5 * 10) = 5 per visit, so by at most 50 in the ten passes.
    const std::vector<QPointF> reference{{0, 0}, {10, 0}, {0, 10}};
    const std::vector<QPointF> start{{0, 0}, {10, 0}, {0, -10}};
    SkinMesh mesh;
    mesh.triangles = {0, 1, 2};
    std::vector<QPointF> p = start;
    skinFlexiUntangle(mesh, reference, {0, 1, 2}, p);
    EXPECT_GE(flexiTestCross(p[1] - p[0], p[2] - p[0]), 2.0 - 1e-6);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LE(std::hypot(p[i].x() - start[i].x(), p[i].y() - start[i].y()), 50.0 + 1e-9);

    // Clockwise at rest: the orientation kept is the rest one.
    const std::vector<QPointF> clockwise{{0, 0}, {0, 10}, {10, 0}};
    std::vector<QPointF> q{{0, 0}, {0, -10}, {10, 0}};
    skinFlexiUntangle(mesh, clockwise, {0, 1, 2}, q);
    EXPECT_LE(flexiTestCross(q[1] - q[0], q[2] - q[0]), -2.0 + 1e-6);
}

TEST_F(SkinFlexiSolver, TheSeventeenthMeshReKeysTheLeastRecentlyUsed)
{
    const SkinMesh mesh = flexiTestGrid(4);
    const std::vector<SkinBonePose> poses = flexiTestArm(true);
    auto key = [&](std::uint64_t solveKey) {
        return skinSetupKey(SkinSetupKind::Flexi, solveKey, poses, false, false, nullptr, mesh);
    };
    for (std::uint64_t k = 1; k <= 16; ++k)
        flexiTestSolve(poses, mesh, k);
    flexiTestSolve(poses, mesh, 1); // used again: key 2 is now the oldest
    flexiTestSolve(poses, mesh, 17);
    EXPECT_EQ(skinFlexiSetupCache().entryCount(), 16u);
    EXPECT_TRUE(skinFlexiSetupCache().holdsKey(key(1)));
    EXPECT_FALSE(skinFlexiSetupCache().holdsKey(key(2)));
    EXPECT_TRUE(skinFlexiSetupCache().holdsKey(key(3)));
    EXPECT_TRUE(skinFlexiSetupCache().holdsKey(key(17)));
}

TEST_F(SkinFlexiSolver, TwoThreadsSolvingOneMeshBuildItsSetUpOnce)
{
    const SkinMesh mesh = flexiTestGrid(40);
    const std::vector<SkinBonePose> poses = flexiTestArm(true);
    const std::uint64_t before = skinFlexiSetupCache().builds();
    std::atomic<bool> go{false};
    std::vector<std::vector<QPointF>> outs(2);
    auto solve = [&](std::size_t slot) {
        while (!go.load())
            std::this_thread::yield();
        outs[slot] = flexiTestSolve(poses, mesh);
    };
    std::thread a(solve, 0), b(solve, 1);
    go = true;
    a.join();
    b.join();
    EXPECT_EQ(skinFlexiSetupCache().builds(), before + 1);
    EXPECT_EQ(skinFlexiSetupCache().entryCount(), 1u);
    EXPECT_EQ(outs[0], outs[1]);
}

TEST_F(SkinFlexiSolver, MeshesDifferingOnlyBetweenKeySamplesGetTheirOwnSetUps)
{
    const SkinMesh first = flexiTestGrid();
    SkinMesh second = first;
    second.vertices[1].ry() += 3.0; // the key samples every fifth vertex
    const std::vector<SkinBonePose> poses = flexiTestArm(true);

    const std::vector<QPointF> alone = flexiTestSolve(poses, second);
    skinFlexiSetupCache().clearForTests();
    const std::vector<QPointF> firstOut = flexiTestSolve(poses, first);
    const std::vector<QPointF> secondOut = flexiTestSolve(poses, second);
    EXPECT_EQ(secondOut, alone);
    EXPECT_NE(secondOut, firstOut);
    EXPECT_EQ(skinFlexiSetupCache().entryCount(), 2u);
}

TEST_F(SkinFlexiSolver, SetUpSizeCountsItsVectors)
{
    const SkinMesh mesh = flexiTestGrid(20);
    const std::vector<SkinBonePose> poses = flexiTestArm(true);
    flexiTestSolve(poses, mesh);
    std::size_t bytes = 0;
    {
        SkinFlexiSetupCache::Lease lease = flexiTestLease(poses, mesh);
        const SkinFlexiSetup& s = lease.setup();
        const std::size_t n = mesh.vertices.size();
        const std::size_t m = s.unknownToVertex.size();
        // Positions (rest, solution and three work arrays), springs, rotations, the factor.
        const std::size_t atLeast =
            5 * n * sizeof(QPointF) + s.adjacency.size() * 16 + n * 4 * sizeof(double) +
            s.factor.values.size() * sizeof(double) + m * 3 * sizeof(double);
        ASSERT_TRUE(s.factor.valid);
        EXPECT_GE(s.byteSize(), atLeast);
        EXPECT_LT(s.byteSize(), 3 * atLeast);
        bytes = s.byteSize();
    } // the cache's list is never asked while an entry is held
    EXPECT_EQ(skinFlexiSetupCache().heldBytes(), bytes);
}
