// The physics page's state setters: live physics refused with nothing to simulate, the window's
// start and end, the entire-scene switch, gravity wrapping and the explosion list and ids.
#include "director/director.h"

#include "director/undo.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"
#include "director_fakes.h"

#include <gtest/gtest.h>

namespace {

// Resets the Director and Undo singletons before a test and lends the director a fake window,
// which TearDown takes back before the fixture destroys it.
class DirectorPhysicsState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        vktest::userMessages().clear();
        d.setMainWindow(&window);
    }
    void TearDown() override { d.setMainWindow(nullptr); }
    // One layer whose keys span frames 0 to last.
    void keysUpTo(int last)
    {
        d.layers.resize(1);
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[last] = Frame();
    }

    // Bound when the fixture is built, before SetUp resets the director, so the tests count on the
    // reset keeping the object at the same address.
    Director& d = Director::instance();
    vktest::FakeMainWindow window;
};

TEST_F(DirectorPhysicsState, LivePhysicsIsRefusedWhenThereIsNothingToSimulate)
{
    struct Row
    {
        const char* name;
        int lastKey; // -1: no frames
        bool entireScene;
        int start;
        bool accepted;
    };
    // The start counts from 1. Keys 0 to 9 make 10 frames: start 11 is index 10, past the last
    // key, while start 10 is index 9 and still leaves one frame. With the entire scene on, the
    // start is ignored, so 50 passes.
    const Row rows[] = {
        {"no frames", -1, true, 1, false},
        {"start past the end", 9, false, 11, false},
        {"start at the last frame", 9, false, 10, true},
        {"entire scene", 9, true, 50, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one test body, so the fixture's reset is repeated to keep the flag and
        // the messages of one row out of the next.
        SetUp();
        if (row.lastKey >= 0)
            keysUpTo(row.lastKey);
        else
            for (Layer& layer : d.layers)
                layer.frames.clear();
        d.physicsEntireScene = row.entireScene;
        d.physicsStartFrameUi = row.start;
        EXPECT_EQ(d.setLivePhysicsEnabled(true), row.accepted);
        EXPECT_EQ(d.livePhysicsEnabled, row.accepted);
        const auto& shown = vktest::userMessages().shown;
        if (row.accepted) {
            EXPECT_TRUE(shown.empty());
        } else {
            // A wrong count leaves the test here, before front() could be called on an empty list.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown.front().title, QStringLiteral("Physics"));
            EXPECT_EQ(
                shown.front().text,
                QStringLiteral(
                    "Physics start frame is past the end of the scene — nothing to simulate."));
        }
        // Asking for the state it already has succeeds without a word.
        EXPECT_TRUE(d.setLivePhysicsEnabled(row.accepted));
        TearDown();
    }
}

TEST_F(DirectorPhysicsState, TheWindowStartsAtOneAndTurningEntireSceneOffSpansTheScene)
{
    keysUpTo(24);
    d.setPhysicsStartFrameUi(-4);
    EXPECT_EQ(d.physicsStartFrameUi, 1);
    d.setPhysicsEntireScene(false);
    EXPECT_EQ(d.physicsEndFrameUi, 25) << "start and end both 1: the end becomes the scene length";
    d.setPhysicsEndFrameUi(0);
    EXPECT_EQ(d.physicsEndFrameUi, 1);
    d.setPhysicsStartFrameUi(5);
    d.setPhysicsEndFrameUi(12);
    int start = -1, end = -1;
    // The page counts from 1 and the simulation from 0, both ends included: 5 to 12 becomes 4 to
    // 11.
    d.resolvePhysicsSimulationWindow(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 11);
    d.setPhysicsEntireScene(true);
    d.resolvePhysicsSimulationWindow(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 24);
}

TEST_F(DirectorPhysicsState, GravityAndBoundsStoreTheirValues)
{
    // The angle wraps by full turns: -90 + 360 = 270 here, 450 - 360 = 90 below.
    d.physicsGravityAngleChanged(-90.0, false);
    EXPECT_DOUBLE_EQ(d.physicsGravityAngleDeg, 270.0);
    d.physicsGravityAngleChanged(450.0, true);
    EXPECT_DOUBLE_EQ(d.physicsGravityAngleDeg, 90.0);
    d.physicsGravityStrengthChanged(2.5, false);
    EXPECT_DOUBLE_EQ(d.physicsGravityStrength, 2.5);
    d.setPhysicsCanvasBoundsEnabled(false);
    EXPECT_FALSE(d.physicsCanvasBounds);
}

TEST_F(DirectorPhysicsState, ExplosionsAreStoredAndIdsNeverRepeat)
{
    EXPECT_EQ(d.allocatePhysicsExplosionId(), 1);
    EXPECT_EQ(d.allocatePhysicsExplosionId(), 2);
    PhysicsExplosion loaded;
    // Ids 1 and 2 are already given out, so a plain counter would go on with 3 and later meet the
    // loaded 8. Taking over the list lifts it past that id, to 9.
    loaded.id = 8;
    d.physicsExplosionsChanged({loaded});
    ASSERT_EQ(d.physicsExplosions.size(), 1u);
    EXPECT_EQ(d.allocatePhysicsExplosionId(), 9);
}

} // namespace
