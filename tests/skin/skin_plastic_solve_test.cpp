#include "skin/skin_plastic_setup.h"
#include "skin/skin_rigidity.h"
#include "skin/skin_setup_cache.h"
#include "skin/skin_solvers.h"

#include "skin_plastic_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plastictest;

namespace {

// The anchored point of a bound anchor, read off solved positions through its triangle.
QPointF plasticHeldPoint(const SkinPlasticRegion& region, const SkinRegionAnchor& ra,
                         const std::vector<QPointF>& solved)
{
    auto at = [&](int local) { return solved[std::size_t(region.vertices[std::size_t(local)])]; };
    return ra.bary0 * at(ra.corner0) + ra.bary1 * at(ra.corner1) + ra.bary2 * at(ra.corner2);
}

struct RigidCase
{
    std::string name;
    bool hostMovesToo;
};

} // namespace

// A picture 200 by 100 with one bone across it. Moving the bone rigidly (with the host still, or
// the host carried along by the same motion) carries both joint anchors and every vertex by that
// motion, up to rounding relative to the picture's size.
TEST(SkinPlasticSolve, OneBoneMovedRigidlyMovesTheWholeMeshRigidly)
{
    const SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    const QPointF start(20.0, 50.0);
    const QPointF end(180.0, 50.0);
    const auto motion = rigidMotion(30.0, {100.0, 50.0}, {15.0, -7.0});
    const double tolerance = 1e-9 * 200.0;

    for (const RigidCase& c : {RigidCase{"host still", false}, RigidCase{"host moved", true}}) {
        SCOPED_TRACE(c.name);
        const QPointF hostStart(0.0, 50.0);
        const QPointF hostEnd(200.0, 50.0);
        const std::vector<SkinBonePose> poses = {
            bone(1, start, end, motion(start), motion(end)),
            c.hostMovesToo ? host(hostStart, hostEnd, motion(hostStart), motion(hostEnd))
                           : host(hostStart, hostEnd, hostStart, hostEnd)};
        std::vector<QPointF> out;
        skinPlasticSolveMesh(poses, mesh, nullptr, false, false, out, nullptr, nullptr, 101);
        ASSERT_EQ(out.size(), mesh.vertices.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_LE(distance(out[i], motion(mesh.vertices[i])), tolerance) << "vertex " << i;

        SkinPlasticSetup setup;
        skinPlasticBuildSetup(setup, poses, mesh, nullptr, false, false, nullptr, nullptr);
        ASSERT_EQ(setup.anchors.size(), 2u);
        ASSERT_EQ(setup.regions.size(), 1u);
        const SkinPlasticRegion& region = setup.regions[0];
        ASSERT_EQ(region.boundAnchors.size(), 2u);
        for (const SkinRegionAnchor& ra : region.boundAnchors) {
            const QPointF rest = setup.anchors[std::size_t(ra.anchorIndex)].restPosition;
            EXPECT_LE(distance(plasticHeldPoint(region, ra, out), motion(rest)), tolerance);
        }
    }
}

// The anchors are hard constraints: with the bone stretched to twice its length, each anchor's
// triangle, weighted by the anchor's barycentric weights, lands exactly where the bone puts it.
TEST(SkinPlasticSolve, StretchedBoneReproducesEveryAnchor)
{
    const SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    const std::vector<SkinBonePose> poses = {
        bone(1, {20.0, 50.0}, {180.0, 50.0}, {20.0, 50.0}, {340.0, 50.0}), stillHost()};
    std::vector<QPointF> out;
    skinPlasticSolveMesh(poses, mesh, nullptr, false, false, out, nullptr, nullptr, 102);

    SkinPlasticSetup setup;
    skinPlasticBuildSetup(setup, poses, mesh, nullptr, false, false, nullptr, nullptr);
    ASSERT_EQ(setup.regions.size(), 1u);
    const SkinPlasticRegion& region = setup.regions[0];
    ASSERT_EQ(region.boundAnchors.size(), 2u);
    ASSERT_TRUE(region.ready);
    const QPointF placed[2] = {{20.0, 50.0}, {340.0, 50.0}}; // the live start and end
    for (const SkinRegionAnchor& ra : region.boundAnchors) {
        const SkinPlasticAnchor& anchor = setup.anchors[std::size_t(ra.anchorIndex)];
        EXPECT_LE(distance(plasticHeldPoint(region, ra, out), placed[anchor.t > 0.5 ? 1 : 0]),
                  1e-9 * 200.0)
            << "anchor at t " << anchor.t;
    }
    // The picture did stretch: its right edge moved well past its rest place.
    EXPECT_GT(out[20].x(), 250.0);
}

// An island no anchor reaches rides, rigidly, the bone nearest its centroid; the main piece, held
// by a bone that did not move, stays where it was.
TEST(SkinPlasticSolve, UnreachedIslandRidesTheNearestBone)
{
    SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    const std::size_t mainCount = mesh.vertices.size();
    append(mesh, grid(300.0, 0.0, 40.0, 40.0, 4, 4));
    // Bone 1 holds the main piece; bone 2 lies nearer the island (centroid (320, 20): 130 from
    // bone 2, about 143 from bone 1) but its joints are far from both pieces. It turns a quarter
    // about its start.
    const std::vector<SkinBonePose> poses = {
        restingBone(1, {20.0, 50.0}, {180.0, 50.0}),
        bone(2, {250.0, 150.0}, {400.0, 150.0}, {250.0, 150.0}, {250.0, 300.0}), stillHost()};
    std::vector<QPointF> out;
    skinPlasticSolveMesh(poses, mesh, nullptr, false, false, out, nullptr, nullptr, 103);
    ASSERT_EQ(out.size(), mesh.vertices.size());
    for (std::size_t i = 0; i < mainCount; ++i)
        ASSERT_LE(distance(out[i], mesh.vertices[i]), 1e-9 * 200.0) << "vertex " << i;
    const auto quarterTurn = rigidMotion(90.0, {250.0, 150.0}, {0.0, 0.0});
    for (std::size_t i = mainCount; i < out.size(); ++i)
        ASSERT_LE(distance(out[i], quarterTurn(mesh.vertices[i])), 1e-9 * 200.0)
            << "island vertex " << i;

    SkinPlasticSetup setup;
    skinPlasticBuildSetup(setup, poses, mesh, nullptr, false, false, nullptr, nullptr);
    ASSERT_EQ(setup.regions.size(), 2u);
    EXPECT_EQ(setup.regions[0].boundAnchors.size(), 2u);
    EXPECT_TRUE(setup.regions[1].boundAnchors.empty());
    EXPECT_EQ(setup.regions[1].boneIndex, 1);
}

// An island riding a curved bone bends along the bone's guide: moving only the guide's handles,
// the bone's ends left where they are, solves again instead of handing back the old bend.
TEST(SkinPlasticSolve, AnIslandOnACurvedBoneFollowsItsGuideHandles)
{
    SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    append(mesh, grid(300.0, 0.0, 40.0, 40.0, 4, 4));
    std::vector<SkinBonePose> poses = {
        restingBone(1, {20.0, 50.0}, {180.0, 50.0}),
        bone(2, {250.0, 150.0}, {270.0, 150.0}, {250.0, 150.0}, {270.0, 150.0}), stillHost()};
    // Bone 2 is shorter than two anchor spacings (15 at a cell of 10): no anchor lies along it,
    // so only its guide carries the island's bend.
    poses[1].curvedChain = true;
    poses[1].cubic = true;
    poses[1].localCp1 = QPointF(7.0, -10.0);
    poses[1].localCp2 = QPointF(13.0, -10.0);
    const std::uint64_t solveKey = 110;
    std::vector<QPointF> first;
    skinPlasticSolveMesh(poses, mesh, nullptr, false, false, first, nullptr, nullptr, solveKey);

    std::vector<SkinBonePose> bent = poses;
    bent[1].localCp1 = QPointF(7.0, 10.0);
    bent[1].localCp2 = QPointF(13.0, 10.0);
    std::vector<QPointF> again;
    skinPlasticSolveMesh(bent, mesh, nullptr, false, false, again, nullptr, nullptr, solveKey);
    std::vector<QPointF> fresh; // the new handles through a set-up of their own
    skinPlasticSolveMesh(bent, mesh, nullptr, false, false, fresh, nullptr, nullptr, solveKey + 1);
    ASSERT_NE(first, fresh) << "the handles bend the island";
    EXPECT_EQ(again, fresh);
}

// A piece held by one anchor only moves with it and does not turn, however the bone turns.
TEST(SkinPlasticSolve, RegionWithOneAnchorTranslatesWithoutTurning)
{
    const SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    // The bone's end lies 200 units off the picture: only its start holds the mesh. Live, the
    // start moves by (10, 20) and the bone turns a quarter.
    const std::vector<SkinBonePose> poses = {
        bone(1, {100.0, 50.0}, {400.0, 50.0}, {110.0, 70.0}, {110.0, 370.0}), stillHost()};
    std::vector<QPointF> out;
    skinPlasticSolveMesh(poses, mesh, nullptr, false, false, out, nullptr, nullptr, 104);
    ASSERT_EQ(out.size(), mesh.vertices.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(distance(out[i], mesh.vertices[i] + QPointF(10.0, 20.0)), 1e-9 * 200.0)
            << "vertex " << i;

    SkinPlasticSetup setup;
    skinPlasticBuildSetup(setup, poses, mesh, nullptr, false, false, nullptr, nullptr);
    ASSERT_EQ(setup.regions.size(), 1u);
    EXPECT_EQ(setup.regions[0].boundAnchors.size(), 1u);
    EXPECT_TRUE(setup.regions[0].ready);
    EXPECT_FALSE(setup.regions[0].similaritySolver);
}

// Vertices in no triangle of non-zero area (three in a line, one in no triangle at all) keep
// their rest positions, carried only by the host; the bone bending the picture does not move them.
TEST(SkinPlasticSolve, VertexOutsideEveryTriangleStaysAtRestThroughTheHost)
{
    SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    const std::size_t first = mesh.vertices.size();
    mesh.vertices.insert(mesh.vertices.end(),
                         {{250.0, 10.0}, {260.0, 20.0}, {270.0, 30.0}, {300.0, 80.0}});
    const auto f = std::uint32_t(first);
    mesh.triangles.insert(mesh.triangles.end(), {f, f + 1, f + 2});
    // The host turns a quarter and shifts: art (x, y) is drawn at (50 - y, 50 + x).
    const auto toCanvas = [](QPointF p) { return QPointF(50.0 - p.y(), 50.0 + p.x()); };
    const std::vector<SkinBonePose> poses = {
        bone(1, {20.0, 50.0}, {180.0, 50.0}, toCanvas({20.0, 50.0}), toCanvas({180.0, 90.0})),
        host({0.0, 0.0}, {100.0, 0.0}, {50.0, 50.0}, {50.0, 150.0})};
    std::vector<QPointF> out;
    skinPlasticSolveMesh(poses, mesh, nullptr, false, false, out, nullptr, nullptr, 105);
    ASSERT_EQ(out.size(), mesh.vertices.size());
    for (std::size_t i = first; i < out.size(); ++i)
        EXPECT_LE(distance(out[i], toCanvas(mesh.vertices[i])), 1e-9) << "vertex " << i;
    // The picture itself did bend: its top-right corner is not at its host-carried rest place.
    EXPECT_GT(distance(out[20], toCanvas(mesh.vertices[20])), 1.0);
}

// Solving again for the same live pose hands back the stored solution without solving; moving a
// bone solves anew.
TEST(SkinPlasticSolve, UnchangedPoseReusesTheStoredSolution)
{
    const SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    const std::vector<SkinBonePose> poses = {
        bone(1, {20.0, 50.0}, {180.0, 50.0}, {20.0, 50.0}, {170.0, 110.0}), stillHost()};
    const std::uint64_t solveKey = 106;
    std::vector<QPointF> first;
    skinPlasticSolveMesh(poses, mesh, nullptr, false, false, first, nullptr, nullptr, solveKey);

    // Mark the stored solution through the cache entry the solver used.
    const std::uint64_t key =
        skinSetupKey(SkinSetupKind::Plastic, solveKey, poses, false, false, nullptr, mesh);
    ASSERT_TRUE(SkinPlasticSetupCache::instance().holdsKey(key));
    {
        auto lease = SkinPlasticSetupCache::instance().acquire(
            key, mesh.vertices.size(), [](SkinPlasticSetup&) { FAIL() << "rebuilt"; });
        ASSERT_EQ(lease.setup().solution.size(), mesh.vertices.size());
        lease.setup().solution[0] = QPointF(-1000.0, -1000.0);
    }
    std::vector<QPointF> again;
    skinPlasticSolveMesh(poses, mesh, nullptr, false, false, again, nullptr, nullptr, solveKey);
    EXPECT_EQ(again[0], QPointF(-1000.0, -1000.0));

    std::vector<SkinBonePose> moved = poses;
    moved[0].liveEnd = QPointF(175.0, 100.0);
    skinFinalizePose(moved[0]);
    std::vector<QPointF> third;
    skinPlasticSolveMesh(moved, mesh, nullptr, false, false, third, nullptr, nullptr, solveKey);
    std::vector<QPointF> fresh; // the same pose through a set-up of its own
    skinPlasticSolveMesh(moved, mesh, nullptr, false, false, fresh, nullptr, nullptr, solveKey + 1);
    EXPECT_EQ(third, fresh);
    EXPECT_NE(third[0], QPointF(-1000.0, -1000.0));
}

// No vertices: nothing out. No host, or a host of no length: the art-space vertices, mirrored
// about the flip pose when one is given.
TEST(SkinPlasticSolve, WithoutAUsableHostTheArtComesBackUnsolved)
{
    const SkinMesh empty;
    std::vector<QPointF> out(3);
    skinPlasticSolveMesh({restingBone(1, {0.0, 0.0}, {10.0, 0.0}), stillHost()}, empty, nullptr,
                         false, false, out, nullptr, nullptr, 107);
    EXPECT_TRUE(out.empty());

    const SkinMesh mesh = grid(0.0, 0.0, 20.0, 10.0, 2, 1);
    const SkinBonePose flip = host({0.0, 5.0}, {20.0, 5.0}, {0.0, 5.0}, {20.0, 5.0});
    const std::vector<SkinBonePose> noHost = {
        bone(1, {0.0, 5.0}, {20.0, 5.0}, {0.0, 5.0}, {0.0, 25.0})};
    skinPlasticSolveMesh(noHost, mesh, &flip, false, true, out, nullptr, nullptr, 107);
    ASSERT_EQ(out.size(), mesh.vertices.size());
    for (std::size_t i = 0; i < out.size(); ++i) // mirrored along the host: x -> 20 - x
        EXPECT_EQ(out[i], QPointF(20.0 - mesh.vertices[i].x(), mesh.vertices[i].y()));

    const std::vector<SkinBonePose> flatHost = {
        noHost[0], host({0.0, 5.0}, {20.0, 5.0}, {3.0, 3.0}, {3.0, 3.0})};
    skinPlasticSolveMesh(flatHost, mesh, nullptr, false, false, out, nullptr, nullptr, 107);
    EXPECT_EQ(out, mesh.vertices);
}

// Two anchors held at one and the same point of a region (both ends of a short bone lie off the
// picture's corner, nearest to that corner) make its first system singular: the region is left
// not ready, without the second step's data, and rides its bone rigidly instead.
TEST(SkinPlasticSolve, RegionWithASingularSystemRidesItsBone)
{
    const SkinMesh mesh = grid(0.0, 0.0, 60.0, 60.0, 10, 10);
    const QPointF start(-4.0, -1.0);
    const QPointF end(-1.0, -4.0);
    const auto motion = rigidMotion(90.0, {-4.0, -1.0}, {5.0, 3.0});
    const std::vector<SkinBonePose> poses = {bone(1, start, end, motion(start), motion(end)),
                                             stillHost()};

    SkinPlasticSetup setup;
    skinPlasticBuildSetup(setup, poses, mesh, nullptr, false, false, nullptr, nullptr);
    ASSERT_EQ(setup.regions.size(), 1u);
    const SkinPlasticRegion& region = setup.regions[0];
    ASSERT_EQ(region.boundAnchors.size(), 2u);
    EXPECT_FALSE(region.ready);
    EXPECT_FALSE(region.similaritySolver);
    // Nothing of the second step is kept on a first step that failed.
    EXPECT_FALSE(region.scaleSolver);
    EXPECT_TRUE(region.triangleCoords.empty());
    EXPECT_TRUE(region.fitInverse.empty());
    EXPECT_EQ(region.boneIndex, 0);

    std::vector<QPointF> out;
    skinPlasticSolveMesh(poses, mesh, nullptr, false, false, out, nullptr, nullptr, 108);
    ASSERT_EQ(out.size(), mesh.vertices.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(distance(out[i], motion(mesh.vertices[i])), 1e-9 * 60.0) << "vertex " << i;
}

// Painted rigid vertices keep their triangles' shape more strictly than free ones: bending the
// picture at a joint, the triangles of a painted patch next to the joint change their edge lengths
// less than the same triangles unpainted.
TEST(SkinPlasticSolve, PaintedPatchKeepsItsShapeMoreStrictly)
{
    const SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    const QPointF joint(100.0, 50.0);
    const std::vector<SkinBonePose> poses = {
        restingBone(1, {20.0, 50.0}, joint),
        bone(2, joint, {180.0, 50.0}, joint,
             {100.0 + 80.0 * std::sqrt(0.5), 50.0 + 80.0 * std::sqrt(0.5)}),
        stillHost()};
    // The patch: picture x in [110, 150), y in [0, 100) (cells 26 to 35 of 48 across).
    std::vector<std::uint8_t> rigidity(kSkinRigidityCellCount, 0);
    for (int row = 0; row < kSkinRigiditySide; ++row)
        for (int col = 26; col < 36; ++col)
            rigidity[std::size_t(row * kSkinRigiditySide + col)] = 1;
    SkinArtSpace space;
    space.size = QPointF(200.0, 100.0);
    auto inPatch = [](QPointF p) { return p.x() > 110.0 && p.x() < 150.0; };

    auto patchStrain = [&](const std::vector<std::uint8_t>* map) {
        std::vector<QPointF> out;
        skinPlasticSolveMesh(poses, mesh, nullptr, false, false, out, map, &space, 109);
        double strain = 0.0;
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                const std::uint32_t a = mesh.triangles[t + std::size_t(e)];
                const std::uint32_t b = mesh.triangles[t + std::size_t((e + 1) % 3)];
                if (!inPatch(mesh.vertices[a]) || !inPatch(mesh.vertices[b]))
                    continue;
                strain += std::abs(distance(out[a], out[b]) -
                                   distance(mesh.vertices[a], mesh.vertices[b]));
            }
        return strain;
    };
    const double free = patchStrain(nullptr);
    const double painted = patchStrain(&rigidity);
    EXPECT_GT(free, 1.0);
    EXPECT_LT(painted, 0.5 * free);
}
