/*
 * Checks a bone's default values, and that a rigidity map counts as painted only with exactly 2304
 * cells and a non-zero one.
 */
#include "model/skin_bone.h"
#include "skin/skin_rigidity.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

TEST(SkinBoneTest, Defaults)
{
    const SkinBone b;
    EXPECT_EQ(b.id, -1);
    EXPECT_EQ(b.start, QPointF(0.5, 0.0));
    EXPECT_EQ(b.end, QPointF(0.5, 1.0));
    EXPECT_TRUE(b.included);
    EXPECT_EQ(b.strength, 0.0);
}

TEST(SkinRigidityTest, PaintedOnlyWithTheFullGridAndOneCellSet)
{
    std::vector<std::uint8_t> map(2304, 0);
    EXPECT_FALSE(skinRigidityActive(map));
    // The last cell at the smallest non-zero value catches a scan that stops short.
    map[2303] = 1;
    EXPECT_TRUE(skinRigidityActive(map));
    // At 2305 cells the same paint no longer counts.
    map.push_back(0);
    EXPECT_FALSE(skinRigidityActive(map));
    EXPECT_FALSE(skinRigidityActive({}));
    EXPECT_FALSE(skinRigidityActive(std::vector<std::uint8_t>(100, 5)));
}
