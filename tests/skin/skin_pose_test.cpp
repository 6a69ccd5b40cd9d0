#include "skin/skin_geometry.h"
#include "skin/skin_pose.h"

#include <gtest/gtest.h>

TEST(SkinPoseRecords, ArtSpacesAndTheHostMap)
{
    SkinArtSpace square;
    square.mode = 1;
    square.side = 200.0;
    EXPECT_EQ(skinUvToArt({0.5, 0.5}, square), QPointF(0.0, 0.0));
    EXPECT_EQ(skinUvToArt({1.0, 0.25}, square), QPointF(100.0, -50.0));
    SkinArtSpace picture;
    picture.size = QPointF(40.0, 30.0);
    EXPECT_EQ(skinUvToArt({0.5, 1.0}, picture), QPointF(20.0, 30.0));

    // A host at rest along +x from the origin, 10 long; live along +y from (100, 100), 20 long:
    // twice as large and turned a quarter.
    SkinBonePose host;
    host.isHost = true;
    host.restStart = QPointF(0.0, 0.0);
    host.restDir = QPointF(1.0, 0.0);
    host.restNormal = QPointF(0.0, 1.0);
    host.restLength = 10.0;
    host.liveStart = QPointF(100.0, 100.0);
    host.liveDir = QPointF(0.0, 1.0);
    host.liveNormal = QPointF(-1.0, 0.0);
    host.liveLength = 20.0;
    const SkinHostMap map = skinHostMap({host});
    ASSERT_TRUE(map.valid);
    EXPECT_DOUBLE_EQ(map.scale, 2.0);
    const QPointF p = skinHostToWorld(map, {5.0, 1.0});
    EXPECT_NEAR(p.x(), 98.0, 1e-12);
    EXPECT_NEAR(p.y(), 110.0, 1e-12);
    // With only the host there is no bone to bend the picture: a point of it stays as it is.
    EXPECT_EQ(skinDeformMeshPoint({5.0, 1.0}, {host}, nullptr, false, false, nullptr, nullptr,
                                  false, 0, nullptr, 1),
              QPointF(5.0, 1.0));

    // No host, or a host of no length: points stay where they are.
    SkinBonePose bone = host;
    bone.isHost = false;
    EXPECT_FALSE(skinHostMap({bone}).valid);
    EXPECT_EQ(skinDeformMeshPoint({5.0, 1.0}, {bone}, nullptr, false, false, nullptr, nullptr,
                                  false, 0, nullptr, 1),
              QPointF(5.0, 1.0));
    host.restLength = 1e-5;
    EXPECT_FALSE(skinHostMap({host}).valid);
}
