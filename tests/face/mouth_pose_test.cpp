/*
 * Checks the table that turns a cue name into a mouth pose, the test for shut cues, and the rows
 * of mouthClipShapes, whose pose cues must be found in that same table.
 */
#include "face/mouth_pose.h"
#include "face/mouth_setup_rules.h"

#include <gtest/gtest.h>

#include <set>

TEST(MouthPoseForCue, OnlyExactTableNamesAreFound)
{
    // A pose filled with 0.5 reveals a write made before the lookup fails.
    const MouthPose marker{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    for (const char* name : {"AI", " ai", "a i", "ai ", "", "others", "x"}) {
        MouthPose pose = marker;
        EXPECT_FALSE(mouthPoseForCue(QString::fromLatin1(name), &pose)) << name;
        EXPECT_EQ(pose, marker) << name;
    }
    // A null target gives false even for a name that is in the table.
    EXPECT_FALSE(mouthPoseForCue(QStringLiteral("ai"), nullptr));
}

TEST(MouthPoseForCue, TableRows)
{
    MouthPose pose;
    // This leftover smirk must vanish: a hit replaces the whole pose and does not merge into it.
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

TEST(MouthCueIsClosed, ShutCuesInAnyCaseAndSpacing)
{
    struct Case
    {
        const char* cue;
        bool closed;
    };
    // Unlike the pose lookup, this one ignores case and outer spaces, but spaces inside a cue
    // still break it.
    for (const Case& c :
         {Case{"mbp", true}, Case{" MBP ", true}, Case{"Closed", true}, Case{"rest", true},
          Case{"ai", false}, Case{"open", false}, Case{"", false}, Case{"m b p", false}})
        EXPECT_EQ(mouthCueIsClosed(QString::fromLatin1(c.cue)), c.closed) << c.cue;
}

TEST(MouthClipShapes, EveryFrameDrawsAKnownCueAndRestIsLast)
{
    std::set<QString> keys;
    for (const MouthClipShape& row : mouthClipShapes) {
        MouthPose pose;
        EXPECT_TRUE(mouthPoseForCue(QString::fromUtf8(row.poseCue), &pose)) << row.poseCue;
        // The set drops repeats, so two rows sharing a key would leave it short of ten.
        keys.insert(QString::fromUtf8(row.setupKey));
    }
    EXPECT_EQ(keys.size(), 10u) << "each frame has its own key";
    // The pose table knows "etc" and "other" alike, but a setup key must be "other" to be found.
    EXPECT_EQ(keys.count(QStringLiteral("etc")), 0u) << "lip sync asks for \"other\"";
    // These two rows are pinned by position, so new or reordered rows must leave "other" at 8 and
    // "rest" at 9.
    EXPECT_STREQ(mouthClipShapes[8].setupKey, "other");
    EXPECT_STREQ(mouthClipShapes[9].poseCue, "rest");
}
