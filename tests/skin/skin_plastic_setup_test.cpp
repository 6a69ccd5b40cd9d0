#include "skin/skin_plastic_setup.h"
#include "skin/skin_rigidity.h"

#include "skin_plastic_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace plastictest;

namespace {

SkinPlasticSetup plasticSetupOf(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh)
{
    SkinPlasticSetup setup;
    skinPlasticBuildSetup(setup, poses, mesh, nullptr, false, false, nullptr, nullptr);
    return setup;
}

struct SharedJointCase
{
    std::string name;
    QPointF secondStart;
    std::size_t anchorCount;
};

struct SampleCase
{
    std::string name;
    double length;
    bool curved;
    std::vector<double> sampleTs;
};

} // namespace

// Two bones whose ends lie at most 0.5 apart share one joint anchor; the later bone's end is not
// added again.
TEST(SkinPlasticSetupAnchors, BonesSharingAJointGiveOneAnchor)
{
    const SkinMesh mesh = grid(-10.0, -10.0, 220.0, 20.0, 22, 2);
    for (const SharedJointCase& c : {SharedJointCase{"0.42 apart", {100.3, 0.3}, 3},
                                     SharedJointCase{"0.5 apart", {100.5, 0.0}, 3},
                                     SharedJointCase{"just over 0.5 apart", {100.5, 0.01}, 4}}) {
        SCOPED_TRACE(c.name);
        const SkinPlasticSetup setup =
            plasticSetupOf({restingBone(1, {0.0, 0.0}, {100.0, 0.0}),
                            restingBone(2, c.secondStart, {200.0, 0.0}), stillHost()},
                           mesh);
        ASSERT_EQ(setup.anchors.size(), c.anchorCount);
        EXPECT_EQ(setup.anchors[1].restPosition, QPointF(100.0, 0.0));
        EXPECT_EQ(setup.anchors[1].poseIndex, 0);
        const SkinPlasticAnchor& last = setup.anchors.back();
        EXPECT_EQ(last.poseIndex, 1);
        EXPECT_EQ(last.t, 1.0);
        EXPECT_EQ(last.restPosition, QPointF(200.0, 0.0));
        for (const SkinPlasticAnchor& a : setup.anchors)
            EXPECT_TRUE(a.isJoint);
    }
}

// Curved bones get sample anchors spaced max(4, 1.5 cells) apart: at cell size 10 the spacing is
// 15, so a bone of 40 gets k = 2 (one sample, halfway), 29 gets k = 1 (none), 45 gets k = 3, and a
// very long one is capped at k = 16 (15 samples). Straight bones get none.
TEST(SkinPlasticSetupAnchors, CurvedBonesGetSamplesByCellSize)
{
    const SkinMesh mesh = grid(0.0, 0.0, 100.0, 100.0, 10, 10);
    ASSERT_DOUBLE_EQ(mesh.cellSize, 10.0);
    std::vector<double> sixteenths;
    for (int l = 1; l < 16; ++l)
        sixteenths.push_back(l / 16.0);
    for (const SampleCase& c :
         {SampleCase{"40 long", 40.0, true, {0.5}}, SampleCase{"29 long", 29.0, true, {}},
          SampleCase{"45 long", 45.0, true, {1.0 / 3.0, 2.0 / 3.0}},
          SampleCase{"1000 long", 1000.0, true, sixteenths},
          SampleCase{"40 long, straight", 40.0, false, {}}}) {
        SCOPED_TRACE(c.name);
        const SkinPlasticSetup setup = plasticSetupOf(
            {restingBone(1, {0.0, 50.0}, {c.length, 50.0}, c.curved), stillHost()}, mesh);
        ASSERT_EQ(setup.anchors.size(), 2 + c.sampleTs.size());
        for (std::size_t s = 0; s < c.sampleTs.size(); ++s) {
            const SkinPlasticAnchor& a = setup.anchors[2 + s];
            EXPECT_FALSE(a.isJoint);
            EXPECT_EQ(a.poseIndex, 0);
            EXPECT_NEAR(a.t, c.sampleTs[s], 1e-15);
            EXPECT_NEAR(a.restPosition.x(), c.sampleTs[s] * c.length, 1e-12);
            EXPECT_EQ(a.restPosition.y(), 50.0);
        }
    }
}

// A joint anchor within 0.75 spacings (11.25 at cell size 10) of a sample suppresses it.
TEST(SkinPlasticSetupAnchors, JointNearASampleSuppressesIt)
{
    const SkinMesh mesh = grid(0.0, 0.0, 100.0, 100.0, 10, 10);
    for (const auto& [offset, samples] : {std::pair{11.25, 0u}, std::pair{11.3, 1u}}) {
        SCOPED_TRACE(offset);
        // The sample of the curved bone lies at (20, 50); another bone starts straight below it.
        const SkinPlasticSetup setup =
            plasticSetupOf({restingBone(1, {0.0, 50.0}, {40.0, 50.0}, true),
                            restingBone(2, {20.0, 50.0 + offset}, {20.0, 95.0}), stillHost()},
                           mesh);
        const auto count = std::count_if(setup.anchors.begin(), setup.anchors.end(),
                                         [](const SkinPlasticAnchor& a) { return !a.isJoint; });
        EXPECT_EQ(std::size_t(count), samples);
    }
}

// With cells of 6, an anchor binds to a region's nearest edge when it lies 6 units outside it,
// and not at 6.01; the bound point is the nearest point of the edge.
TEST(SkinPlasticSetupBinding, AnchorBindsWithinSixUnitsOfTheBorder)
{
    const SkinMesh mesh = grid(0.0, 0.0, 60.0, 60.0, 10, 10);
    ASSERT_DOUBLE_EQ(mesh.cellSize, 6.0);
    for (const auto& [outside, binds] : {std::pair{6.0, true}, std::pair{6.01, false}}) {
        SCOPED_TRACE(outside);
        const SkinPlasticSetup setup =
            plasticSetupOf({restingBone(1, {30.0, -outside}, {30.0, 30.0}), stillHost()}, mesh);
        ASSERT_EQ(setup.anchors.size(), 2u);
        ASSERT_EQ(setup.regions.size(), 1u);
        const SkinPlasticRegion& region = setup.regions[0];
        const auto found =
            std::find_if(region.boundAnchors.begin(), region.boundAnchors.end(),
                         [](const SkinRegionAnchor& ra) { return ra.anchorIndex == 0; });
        ASSERT_EQ(found != region.boundAnchors.end(), binds);
        EXPECT_EQ(region.boundAnchors.size(), binds ? 2u : 1u);
        if (!binds)
            continue;
        const SkinRegionAnchor& ra = *found;
        const auto at = [&](int local) { return region.restPositions[std::size_t(local)]; };
        const QPointF held =
            ra.bary0 * at(ra.corner0) + ra.bary1 * at(ra.corner1) + ra.bary2 * at(ra.corner2);
        EXPECT_LE(distance(held, {30.0, 0.0}), 1e-12);
        EXPECT_NEAR(ra.bary0 + ra.bary1 + ra.bary2, 1.0, 1e-12);
    }
}

// A sample anchor binds only to a triangle that holds fewer than two anchors; joints always bind.
// The square (0, 0)-(100, 100) cut along its diagonal: triangle 0 below it (y < x), triangle 1
// above. A curved bone from (50, 10) to (50, 90), 80 long, at cell size 1 (spacing 4) gets
// k' = 16 samples, y = 10 + 5l for l = 1 ... 15 (anchors 2 + l - 1, or 4 + l - 1 after a second
// bone's two joints): l = 1 to 8 lie in triangle 0 (l = 8 on the diagonal, found there first),
// l = 9 to 15 in triangle 1. Each triangle holds one joint of the curved bone, so the first sample
// that reaches it brings it to two and the rest are refused; with the straight bone's two joints
// also in triangle 0, no sample binds there.
TEST(SkinPlasticSetupBinding, SamplesBindOnlyToTrianglesHoldingFewerThanTwoAnchors)
{
    SkinMesh mesh;
    mesh.vertices = {{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    ASSERT_DOUBLE_EQ(mesh.cellSize, 1.0);
    struct Case
    {
        std::string name;
        bool straightBone;
        std::vector<std::int32_t> bound;
    };
    for (const Case& c : {Case{"one joint in each triangle", false, {0, 1, 2, 10}},
                          Case{"three joints in triangle 0", true, {0, 1, 2, 3, 12}}}) {
        SCOPED_TRACE(c.name);
        std::vector<SkinBonePose> poses = {restingBone(1, {50.0, 10.0}, {50.0, 90.0}, true)};
        if (c.straightBone)
            poses.push_back(restingBone(2, {70.0, 20.0}, {90.0, 20.0}));
        poses.push_back(stillHost());
        const SkinPlasticSetup setup = plasticSetupOf(poses, mesh);
        ASSERT_EQ(setup.anchors.size(), (c.straightBone ? 4u : 2u) + 15u);
        ASSERT_EQ(setup.regions.size(), 1u);
        std::vector<std::int32_t> bound;
        for (const SkinRegionAnchor& ra : setup.regions[0].boundAnchors)
            bound.push_back(ra.anchorIndex);
        EXPECT_EQ(bound, c.bound);
    }
}

// Only triangles of non-zero area with three different vertices in range join vertices into a
// region: two triangles tied by a bad one stay two regions, and the bad one's own vertex joins
// none.
TEST(SkinPlasticSetupRegions, DegenerateTrianglesJoinNothing)
{
    SkinMesh base;
    base.vertices = {{0.0, 0.0},   {10.0, 0.0},   {0.0, 10.0}, {100.0, 0.0},
                     {110.0, 0.0}, {100.0, 10.0}, {55.0, 0.0}};
    base.triangles = {0, 1, 2, 3, 4, 5};
    const std::vector<std::pair<std::string, std::vector<std::uint32_t>>> ties = {
        {"zero area", {1, 3, 6}},
        {"repeated vertex", {1, 3, 3}},
        {"vertex out of range", {1, 3, 7}},
        {"incomplete triple", {1, 3}}};
    for (const auto& [name, tie] : ties) {
        SCOPED_TRACE(name);
        SkinMesh mesh = base;
        mesh.triangles.insert(mesh.triangles.end(), tie.begin(), tie.end());
        const SkinPlasticSetup setup = plasticSetupOf({stillHost()}, mesh);
        ASSERT_EQ(setup.regions.size(), 2u);
        EXPECT_EQ(setup.regions[0].vertices, (std::vector<std::int32_t>{0, 1, 2}));
        EXPECT_EQ(setup.regions[1].vertices, (std::vector<std::int32_t>{3, 4, 5}));
        EXPECT_EQ(setup.regions[0].triangles.size(), 1u);
        EXPECT_EQ(setup.regions[1].triangles.size(), 1u);
        // No bone: every region ready without systems, riding nothing.
        for (const SkinPlasticRegion& r : setup.regions) {
            EXPECT_TRUE(r.ready);
            EXPECT_EQ(r.boneIndex, -1);
        }
    }
}

// Painted rigid vertices get stiffness 10000, the others 1; the map is read where the picture
// is, also when the set-up mirrors it.
TEST(SkinPlasticSetupRegions, PaintedVerticesAreStiffReadUnmirrored)
{
    const SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    std::vector<std::uint8_t> rigidity(kSkinRigidityCellCount, 0);
    for (int row = 0; row < kSkinRigiditySide; ++row)
        for (int col = 0; col < kSkinRigiditySide / 2; ++col) // the left half: u < 0.5
            rigidity[std::size_t(row * kSkinRigiditySide + col)] = 1;
    SkinArtSpace space;
    space.size = QPointF(200.0, 100.0);
    // Mirrored along the host (flipV): art x becomes 200 - x.
    const SkinBonePose flip = host({0.0, 50.0}, {200.0, 50.0}, {0.0, 50.0}, {200.0, 50.0});
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        SkinPlasticSetup setup;
        skinPlasticBuildSetup(setup, {restingBone(1, {20.0, 50.0}, {180.0, 50.0}), flip}, mesh,
                              mirrored ? &flip : nullptr, false, mirrored, &rigidity, &space);
        ASSERT_EQ(setup.regions.size(), 1u);
        const SkinPlasticRegion& region = setup.regions[0];
        ASSERT_EQ(region.vertices.size(), mesh.vertices.size());
        for (std::size_t i = 0; i < region.vertices.size(); ++i) {
            const QPointF picture = mesh.vertices[std::size_t(region.vertices[i])];
            EXPECT_EQ(region.stiffness[i], picture.x() < 100.0 ? 10000.0 : 1.0)
                << "vertex at " << picture.x() << ", " << picture.y();
            EXPECT_EQ(region.restPositions[i].x(), mirrored ? 200.0 - picture.x() : picture.x());
        }
        EXPECT_TRUE(region.ready);
    }
}

// The byte count covers the factorisations, not only the vectors. The same 20 by 10 grid once
// held by a bone (two factorised systems, per-triangle data) and once out of every bone's reach
// (neither): the difference must exceed the per-triangle data (400 triangles, 2 + 16 doubles each)
// by at least the values of the smaller system's matrix, which its factors hold at least: 231
// diagonal entries and two for each of the grid's 630 edges.
TEST(SkinPlasticSetupCacheUse, ByteSizeCountsTheFactorisations)
{
    const SkinMesh mesh = grid(0.0, 0.0, 200.0, 100.0, 20, 10);
    ASSERT_EQ(mesh.triangles.size(), 3u * 400u);
    const SkinPlasticSetup solved =
        plasticSetupOf({restingBone(1, {20.0, 50.0}, {180.0, 50.0}), stillHost()}, mesh);
    const SkinPlasticSetup unsolved =
        plasticSetupOf({restingBone(1, {20.0, 500.0}, {180.0, 500.0}), stillHost()}, mesh);
    ASSERT_TRUE(solved.regions[0].similaritySolver && solved.regions[0].scaleSolver);
    ASSERT_FALSE(unsolved.regions[0].similaritySolver);
    const std::size_t triangleData = 400 * 18 * sizeof(double);
    const std::size_t scaleMatrixValues = 231 + 2 * 630;
    EXPECT_GT(solved.byteSize(),
              unsolved.byteSize() + triangleData + scaleMatrixValues * sizeof(double));
    EXPECT_GT(unsolved.byteSize(), mesh.vertices.size() * 2 * sizeof(QPointF));
}

// The plastic cache rebuilds a found set-up whose vertex count differs from the mesh's, and when
// full considers every entry for re-keying, also those beyond the first 16 of a grown list.
TEST(SkinPlasticSetupCacheUse, RebuildsOnVertexCountAndConsidersEveryEntry)
{
    SkinPlasticSetupCache& cache = SkinPlasticSetupCache::instance();
    cache.clearForTests();
    int builds = 0;
    auto build = [&](std::int32_t count) {
        return [&builds, count](SkinPlasticSetup& s) {
            ++builds;
            s.vertexCount = count;
        };
    };
    cache.acquire(1, 5, build(5));
    cache.acquire(1, 5, build(5));
    EXPECT_EQ(builds, 1);
    cache.acquire(1, 6, build(6));
    EXPECT_EQ(builds, 2);
    cache.clearForTests();

    // Another thread holds 16 entries while a 17th key arrives: the list grows to 17.
    std::mutex m;
    std::condition_variable cv;
    bool held = false;
    bool release = false;
    std::thread holder([&] {
        std::vector<SkinPlasticSetupCache::Lease> leases;
        for (std::uint64_t key = 100; key < 116; ++key)
            leases.push_back(cache.acquire(key, 1, build(1)));
        std::unique_lock<std::mutex> lock(m);
        held = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return held; });
    }
    cache.acquire(200, 1, build(1));
    EXPECT_EQ(cache.entryCount(), 17u);
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    holder.join();
    // Use the first 16 again: the 17th entry (key 200) is now the least recently used.
    for (std::uint64_t key = 100; key < 116; ++key)
        cache.acquire(key, 1, build(1));
    cache.acquire(300, 1, build(1));
    EXPECT_EQ(cache.entryCount(), 17u);
    EXPECT_FALSE(cache.holdsKey(200));
    EXPECT_TRUE(cache.holdsKey(300));
    for (std::uint64_t key = 100; key < 116; ++key)
        EXPECT_TRUE(cache.holdsKey(key)) << key;
    cache.clearForTests();
}
