// The shared skin helpers: art spaces, the host map, flips, the rigidity map and the hashing
// conventions of every skin cache key.
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_rigidity.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint64_t kSeed = 0x14650fb0739d0383ULL;

void expectPointNear(const QPointF& got, const QPointF& want, double tol = 1e-9)
{
    EXPECT_NEAR(got.x(), want.x(), tol) << "y " << got.y();
    EXPECT_NEAR(got.y(), want.y(), tol) << "x " << got.x();
}

std::size_t paintedCells(const std::vector<std::uint8_t>& map)
{
    return std::size_t(std::count_if(map.begin(), map.end(), [](std::uint8_t b) { return b; }));
}

std::size_t cell(int column, int row)
{
    return std::size_t(row) * 48 + std::size_t(column);
}

// A host bone at rest from (10, 20) to (10, 60) in art space, posed from (200, 100) along +x,
// 80 long: twice as large and turned a quarter.
SkinBonePose turnedHost()
{
    SkinBonePose host;
    host.isHost = true;
    host.restStart = QPointF(10.0, 20.0);
    host.restEnd = QPointF(10.0, 60.0);
    host.liveStart = QPointF(200.0, 100.0);
    host.liveEnd = QPointF(280.0, 100.0);
    skinFinalizePose(host);
    return host;
}

} // namespace

TEST(SkinGeometry, ArtSpacesFloorTheirSides)
{
    SkinArtSpace square;
    square.mode = 1;
    square.side = 0.0;
    // A square of no side is taken as 1e-6 wide.
    expectPointNear(skinUvToArt({1.0, 0.0}, square), {0.5e-6, -0.5e-6}, 1e-15);
    expectPointNear(skinArtToUv({1e-6, 0.0}, square), {1.5, 0.5});

    SkinArtSpace picture;
    picture.size = QPointF(0.0, 40.0);
    // A picture of no width divides by 1e-6.
    expectPointNear(skinArtToUv({2.0, 10.0}, picture), {2e6, 0.25}, 1e-6);

    square.side = 300.0;
    picture.size = QPointF(64.0, 32.0);
    for (const QPointF uv : {QPointF(0.0, 0.0), QPointF(0.25, 0.75), QPointF(1.0, 1.0)}) {
        expectPointNear(skinArtToUv(skinUvToArt(uv, square), square), uv);
        expectPointNear(skinArtToUv(skinUvToArt(uv, picture), picture), uv);
    }
}

TEST(SkinGeometry, HostMapCarriesArtToTheCanvasAndBack)
{
    const SkinHostMap map = skinHostMapFromPose(turnedHost());
    ASSERT_TRUE(map.valid);
    EXPECT_DOUBLE_EQ(map.scale, 2.0);
    // 5 along the rest bone and 3 to its normal side (-x at rest, +y live): 10 along +x and 6
    // along +y on the canvas.
    expectPointNear(skinHostToWorld(map, {7.0, 25.0}), {210.0, 106.0});
    for (const QPointF p : {QPointF(0.0, 0.0), QPointF(-13.5, 77.25), QPointF(1e3, -4e2)})
        expectPointNear(skinHostToArt(map, skinHostToWorld(map, p)), p, 1e-9);

    // A host of no live length gives an invalid map, which leaves points where they are.
    SkinBonePose flat = turnedHost();
    flat.liveEnd = flat.liveStart;
    skinFinalizePose(flat);
    const SkinHostMap invalid = skinHostMapFromPose(flat);
    EXPECT_FALSE(invalid.valid);
    EXPECT_EQ(skinHostToWorld(invalid, {7.0, 25.0}), QPointF(7.0, 25.0));
    EXPECT_EQ(skinHostToArt(invalid, {7.0, 25.0}), QPointF(7.0, 25.0));
}

TEST(SkinGeometry, FinalizedFramesFallBackWhenTheirEndsMeet)
{
    SkinBonePose pose;
    pose.restStart = QPointF(0.0, 0.0);
    pose.restEnd = QPointF(0.0, -4.0);
    pose.liveStart = pose.liveEnd = QPointF(3.0, 3.0);
    skinFinalizePose(pose);
    EXPECT_EQ(pose.restDir, QPointF(0.0, -1.0));
    EXPECT_EQ(pose.restNormal, QPointF(1.0, 0.0));
    EXPECT_DOUBLE_EQ(pose.restLength, 4.0);
    // Coincident live ends keep the rest direction.
    EXPECT_EQ(pose.liveDir, pose.restDir);
    EXPECT_EQ(pose.liveNormal, pose.restNormal);
    EXPECT_EQ(pose.liveLength, 0.0);

    pose.restEnd = pose.restStart;
    skinFinalizePose(pose);
    EXPECT_EQ(pose.restDir, QPointF(1.0, 0.0));
    EXPECT_EQ(pose.liveDir, QPointF(1.0, 0.0));
}

TEST(SkinGeometry, FlipsMirrorAboutTheHostBone)
{
    const SkinBonePose host = turnedHost(); // rest (10, 20) to (10, 60)
    const QPointF p(14.0, 30.0);
    EXPECT_EQ(skinFlipArtPoint(p, host, false, false), p);
    // Across the bone: mirrored in the line x = 10.
    expectPointNear(skinFlipArtPoint(p, host, true, false), {6.0, 30.0});
    // Along the bone: mirrored in the line y = 40 through its middle.
    expectPointNear(skinFlipArtPoint(p, host, false, true), {14.0, 50.0});
    // Both: through the bone's midpoint (10, 40).
    expectPointNear(skinFlipArtPoint(p, host, true, true), {6.0, 50.0});
}

TEST(SkinRigidity, WeightReadsTheCellUnderThePoint)
{
    std::vector<std::uint8_t> map(2304, 0);
    map[cell(47, 0)] = 1;
    map[cell(0, 47)] = 1;
    struct Case
    {
        double u, v, weight;
    } cases[] = {
        {1.0, 0.0, 36.0},      // u = 1 lies in the last column
        {0.0, 1.0, 36.0},      // v = 1 in the last row
        {46.9 / 48, 0.0, 1.0}, // the column before is free
        {1.0000001, 0.0, 1.0}, // off the picture
        {0.0, -1e-9, 1.0},     // above it
        {std::nan(""), 0.5, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skinRigidityWeight(map, c.u, c.v), c.weight) << c.u << ", " << c.v;

    EXPECT_EQ(skinRigidityWeight({}, 1.0, 0.0), 1.0);
    // A map with no painted cell, or of the wrong size, is no map.
    std::vector<std::uint8_t> blank(2304, 0);
    EXPECT_EQ(skinRigidityWeight(blank, 1.0, 0.0), 1.0);
    for (std::size_t size : {2303u, 2305u}) {
        std::vector<std::uint8_t> odd(size, 1);
        EXPECT_FALSE(skinRigidityActive(odd));
        EXPECT_EQ(skinRigidityWeight(odd, 0.5, 0.5), 1.0) << size;
        EXPECT_EQ(skinRigiditySignature(odd), kSeed) << size;
    }
}

TEST(SkinRigidity, SmallestStampPaintsTheCellWhoseCentreItHits)
{
    std::vector<std::uint8_t> map;
    skinRigidityStamp(map, 10.5 / 48, 20.5 / 48, 0.0, 0.0, true);
    ASSERT_EQ(map.size(), 2304u);
    EXPECT_EQ(paintedCells(map), 1u);
    EXPECT_EQ(map[cell(10, 20)], 1);

    // At a corner of four cells each centre lies half a diagonal away, outside the half-cell
    // radius: nothing is painted.
    std::vector<std::uint8_t> corner;
    skinRigidityStamp(corner, 10.0 / 48, 20.0 / 48, 0.0, 0.0, true);
    EXPECT_EQ(corner.size(), 2304u);
    EXPECT_EQ(paintedCells(corner), 0u);

    // A stamp off the picture paints nothing and does not fault.
    skinRigidityStamp(corner, -5.0, 7.0, 0.1, 0.1, true);
    EXPECT_EQ(paintedCells(corner), 0u);
}

TEST(SkinRigidity, StampPaintsAnEllipseOfCellCentres)
{
    // Radius 1.5 cells across and 0.5 cells down, centred on cell (20, 10): the centres within
    // are (19..21, 10).
    std::vector<std::uint8_t> map;
    skinRigidityStamp(map, 20.5 / 48, 10.5 / 48, 1.5 / 48, 0.5 / 48, true);
    EXPECT_EQ(paintedCells(map), 3u);
    for (int c : {19, 20, 21})
        EXPECT_EQ(map[cell(c, 10)], 1) << c;
}

TEST(SkinRigidity, ErasingTheLastCellEmptiesTheMap)
{
    std::vector<std::uint8_t> map;
    skinRigidityStamp(map, 10.5 / 48, 20.5 / 48, 0.0, 0.0, true);
    skinRigidityStamp(map, 30.5 / 48, 40.5 / 48, 0.0, 0.0, true);
    EXPECT_NE(skinRigiditySignature(map), kSeed);
    skinRigidityStamp(map, 10.5 / 48, 20.5 / 48, 0.0, 0.0, false);
    EXPECT_EQ(paintedCells(map), 1u); // one cell left: the map stays
    ASSERT_EQ(map.size(), 2304u);
    skinRigidityStamp(map, 30.5 / 48, 40.5 / 48, 0.0, 0.0, false);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(skinRigiditySignature(map), kSeed);
}

TEST(SkinRigidity, StampingAMapOfTheWrongSizeStartsABlankOne)
{
    for (std::size_t size : {2303u, 2305u}) {
        std::vector<std::uint8_t> map(size, 1);
        skinRigidityStamp(map, 0.5 / 48, 0.5 / 48, 0.0, 0.0, true);
        ASSERT_EQ(map.size(), 2304u) << size;
        EXPECT_EQ(paintedCells(map), 1u) << size;
        EXPECT_EQ(map[cell(0, 0)], 1) << size;
    }
}

TEST(SkinRigidity, SignatureFoldsLittleEndianWords)
{
    // h = (h ^ w) * 0x100000001b3 over 288 words from the seed; with only byte k of the first
    // word set, w0 = value << 8k and every later word is 0.
    auto expected = [](std::uint64_t firstWord) {
        std::uint64_t h = (kSeed ^ firstWord) * 0x100000001b3ULL;
        for (int i = 1; i < 288; ++i)
            h *= 0x100000001b3ULL;
        return h;
    };
    std::vector<std::uint8_t> map(2304, 0);
    map[0] = 1;
    EXPECT_EQ(skinRigiditySignature(map), expected(1));
    map[0] = 0;
    map[1] = 1;
    EXPECT_EQ(skinRigiditySignature(map), expected(0x100));
    map[1] = 0;
    map[7] = 1;
    EXPECT_EQ(skinRigiditySignature(map), expected(0x0100000000000000ULL));
    EXPECT_EQ(skinRigiditySignature(std::vector<std::uint8_t>(2304, 0)), kSeed);
}

TEST(SkinGeometry, HashMixAndDoubleBits)
{
    using skin_detail::skinHashDouble;
    using skin_detail::skinHashMix;
    std::uint64_t h = 0;
    skinHashMix(h, 0);
    EXPECT_EQ(h, 0x9e3779b97f4a7c15ULL);
    // h ^= v + golden + (h << 6) + (h >> 2), all modulo 2^64.
    h = 1;
    skinHashMix(h, 0xffffffffffffffffULL);
    EXPECT_EQ(h, 1ULL ^ (0x9e3779b97f4a7c15ULL - 1 + 64 + 0));
    EXPECT_EQ(skinHashDouble(1.0), 0x3ff0000000000000ULL);
    EXPECT_NE(skinHashDouble(0.0), skinHashDouble(-0.0));
}

TEST(SkinGeometry, SmallPlaneHelpers)
{
    using namespace skin_detail;
    EXPECT_DOUBLE_EQ(skinDistToSegment({5.0, 3.0}, {0.0, 0.0}, {10.0, 0.0}), 3.0);
    EXPECT_DOUBLE_EQ(skinDistToSegment({-3.0, 4.0}, {0.0, 0.0}, {10.0, 0.0}), 5.0);
    EXPECT_DOUBLE_EQ(skinDistToSegment({3.0, 4.0}, {0.0, 0.0}, {0.0, 0.0}), 5.0);
    EXPECT_EQ(skinRegionWeight(1.0, 1e-6), 0.0);
    EXPECT_EQ(skinRegionWeight(5.0, 5.0), 0.0);
    EXPECT_DOUBLE_EQ(skinRegionWeight(0.0, 5.0), 1.0);
    EXPECT_DOUBLE_EQ(skinRegionWeight(2.5, 5.0), 0.5);
    // Beyond the radius, close to the curve the floor 0.35 (1 - d / 10.8)^2 holds.
    EXPECT_DOUBLE_EQ(skinGuideWeight(5.4, 1.0), 0.35 * 0.25);
    EXPECT_EQ(skinGuideWeight(10.8, 1.0), 0.0);
    expectPointNear(skinCubic({0, 0}, {0, 1}, {1, 1}, {1, 0}, 0.5), {0.5, 0.75});
    expectPointNear(skinCubicTangent({0, 0}, {0, 1}, {1, 1}, {1, 0}, 0.0), {0.0, 3.0});
    expectPointNear(skinBisector({1, 0}, {0, 2}, {0, 1}), {M_SQRT1_2, M_SQRT1_2});
    expectPointNear(skinBisector({1, 0}, {-1, 0}, {0, 1}), {0, 1});
    expectPointNear(skinRotateVector({1, 0}, M_PI / 2), {0, 1});
    EXPECT_DOUBLE_EQ(skinSignedAngle({1, 0}, {0, 1}), M_PI / 2);
    EXPECT_DOUBLE_EQ(skinSignedAngle({1, 0}, {0, -1}), -M_PI / 2);

    SkinBonePose a;
    a.segmentId = 3;
    a.restStart = QPointF(0, 0);
    a.restEnd = QPointF(0, 10);
    SkinBonePose b = a;
    b.segmentId = 4;
    b.restStart = QPointF(1.5, 10);
    b.restEnd = QPointF(20, 10);
    EXPECT_TRUE(skinSharesJoint(a, b));
    b.restStart = QPointF(1.51, 10);
    EXPECT_FALSE(skinSharesJoint(a, b));
    EXPECT_DOUBLE_EQ(skinSegmentGap(a, b), 1.51);

    SkinBonePose host = a;
    host.isHost = true;
    const std::vector<SkinBonePose> list{host, a, b};
    EXPECT_EQ(skinPoseIndex(list, 3), 1); // the host is never found
    EXPECT_EQ(skinPoseIndex(list, 4), 2);
    EXPECT_EQ(skinPoseIndex(list, -1), -1);
    EXPECT_EQ(skinPoseIndex(list, 9), -1);

    // Segment-local points: the local vector is one bone length along the bone.
    SkinBonePose local;
    local.localVector = QPointF(0.0, 50.0);
    local.liveStart = QPointF(100, 100);
    local.liveEnd = QPointF(100, 200);
    local.restStart = QPointF(0, 0);
    local.restEnd = QPointF(20, 0);
    expectPointNear(skinLocalToLive(local, {25.0, 10.0}), {80.0, 150.0});
    expectPointNear(skinLocalToRest(local, {25.0, 10.0}), {10.0, 4.0});
    local.localVector = QPointF(0.0, 0.0);
    expectPointNear(skinLocalToLive(local, {25.0, 10.0}), {125.0, 110.0});
}
