#include "face/mouth_pose.h"

#include <gtest/gtest.h>

TEST(MouthPoseForCue, OnlyExactTableNamesAreFound)
{
    const MouthPose marker{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    for (const char* name : {"AI", " ai", "a i", "ai ", "", "others", "x"}) {
        MouthPose pose = marker;
        EXPECT_FALSE(mouthPoseForCue(QString::fromLatin1(name), &pose)) << name;
        EXPECT_EQ(pose, marker) << name;
    }
    EXPECT_FALSE(mouthPoseForCue(QStringLiteral("ai"), nullptr));
}

TEST(MouthPoseForCue, TableRows)
{
    MouthPose pose;
    pose.smirk = 0.7;
    ASSERT_TRUE(mouthPoseForCue(QStringLiteral("ai"), &pose));
    EXPECT_EQ(pose, (MouthPose{0.9, 0.1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));

    ASSERT_TRUE(mouthPoseForCue(QStringLiteral("fv"), &pose));
    EXPECT_DOUBLE_EQ(pose.open, 0.2);
    EXPECT_DOUBLE_EQ(pose.smile, 0.15);
    EXPECT_DOUBLE_EQ(pose.lowerLip, 1.0);

    MouthPose other;
    MouthPose etc;
    ASSERT_TRUE(mouthPoseForCue(QStringLiteral("other"), &other));
    ASSERT_TRUE(mouthPoseForCue(QStringLiteral("etc"), &etc));
    EXPECT_EQ(other, etc);
    EXPECT_EQ(other, (MouthPose{0.18, 0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 0.3}));

    MouthPose rest{0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3};
    EXPECT_TRUE(mouthPoseForCue(QStringLiteral("rest"), &rest));
    EXPECT_EQ(rest, MouthPose());
}
