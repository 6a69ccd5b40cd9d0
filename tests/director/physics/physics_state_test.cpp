// The physics page's state setters: live physics refused with nothing to simulate, the window's
// start and end, the entire-scene switch, gravity wrapping and the explosion list and ids.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"
#include "director/director_fakes.h"

#include <gtest/gtest.h>

namespace {

// Checks how the Director's physics settings react to their setters, reading the result back from
// its public fields, the frame window it resolves, the messages it shows and the dirty count of
// the runtime physics. Each test starts from reset Director and Undo singletons, with a fake main
// window attached for as long as the test runs. Frame numbers come in two forms: the settings
// count from 1, while layer keys, markers and the resolved window count from 0. Several tests set
// fields directly to reach a state, then call a setter and look for a change or for none.
class DirectorPhysicsState : public ::testing::Test
{
protected:
    // Also called by hand for each row of a table test, so it has to bring back the full starting
    // state, including an empty message list.
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        vktest::userMessages().clear();
        d.setMainWindow(&window);
    }
    // The Director outlives the fixture, so it must let go of the window before that member is
    // destroyed.
    void TearDown() override { d.setMainWindow(nullptr); }
    // One layer whose keys span frames 0 to last.
    void keysUpTo(int last)
    {
        // Frames already in the first layer stay, and any further layers are dropped. The layer
        // length is last + 1, so keysUpTo(24) makes 25 frames.
        d.layers.resize(1);
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[last] = Frame();
    }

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
    // With the last key at 9 the frames are numbered 1 to 10 in the settings: start 10 still
    // leaves one frame, 11 leaves none. With the entire scene on, the start is ignored, so even 50
    // is accepted.
    const Row rows[] = {
        {"no frames", -1, true, 1, false},
        {"start past the end", 9, false, 11, false},
        {"start at the last frame", 9, false, 10, true},
        {"entire scene", 9, true, 50, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework runs this pair once around the whole test. Repeating it per row keeps one
        // row's message or enabled flag from reaching the next.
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
            // Stops the test here if the list is empty, because front() below needs an element.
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

TEST_F(DirectorPhysicsState, TheWindowStartsAtOneAndTurningEntireSceneOffSpansTheLayer)
{
    keysUpTo(24);
    // A longer layer that is not the active one does not count.
    d.layers.resize(2);
    // This layer is 41 frames long, so an end of 41 below would show that the wrong layer was
    // measured.
    d.layers[1].frames[40] = Frame();
    d.activeLayer = 0;
    d.setPhysicsStartFrameUi(-4);
    EXPECT_EQ(d.physicsStartFrameUi, 1);
    d.setPhysicsStartFrameUi(0);
    EXPECT_EQ(d.physicsStartFrameUi, 1);
    d.setPhysicsEntireScene(false);
    EXPECT_EQ(d.physicsEndFrameUi, 25) << "start and end both 1: the end becomes the layer length";
    d.setPhysicsEndFrameUi(0);
    EXPECT_EQ(d.physicsEndFrameUi, 1);
    d.setPhysicsStartFrameUi(5);
    d.setPhysicsEndFrameUi(12);
    // Settings 5 to 12, both inclusive, resolve to indices 4 to 11.
    int start = -1, end = -1;
    EXPECT_TRUE(d.resolvePhysicsSimulationWindow(start, end));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 11);
    // The stored 5 and 12 no longer count: the window runs from 0 to the last key, 24.
    d.setPhysicsEntireScene(true);
    EXPECT_TRUE(d.resolvePhysicsSimulationWindow(start, end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 24);
    EXPECT_FALSE(d.sceneModified) << "the window is not kept with the project";
}

TEST_F(DirectorPhysicsState, TheWindowResolvesOnTheActiveLayer)
{
    struct Row
    {
        const char* name;
        int lastKey; // -1: an empty layer
        bool entireScene;
        int start;
        int end;
        bool valid;
        int expectedStart;
        int expectedEnd;
    };
    // An end before the start is raised to it: 5 and 3 give index 4 for both. An end past the
    // layer is cut to the last key, 50 to 9. A start past the layer is reported as it stands, 12
    // as 11, with the end equal to it and the window invalid.
    const Row rows[] = {
        {"a new scene", 9, true, 1, 1, true, 0, 9},
        {"an empty layer", -1, true, 1, 1, false, 0, -1},
        {"an end before the start", 9, false, 5, 3, true, 4, 4},
        {"a start past the layer", 9, false, 12, 20, false, 11, 11},
        {"an end past the layer", 9, false, 1, 50, true, 0, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaces the layers outright, since keysUpTo only adds keys and would leave those of the
        // row before.
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        if (row.lastKey >= 0)
            keysUpTo(row.lastKey);
        d.physicsEntireScene = row.entireScene;
        d.physicsStartFrameUi = row.start;
        d.physicsEndFrameUi = row.end;
        // No row expects 77, so the checks below prove both values are written even when the
        // window is invalid.
        int start = 77, end = 77;
        EXPECT_EQ(d.resolvePhysicsSimulationWindow(start, end), row.valid);
        EXPECT_EQ(start, row.expectedStart);
        EXPECT_EQ(end, row.expectedEnd);
    }
}

TEST_F(DirectorPhysicsState, GravityIsWrappedClampedAndGivenInPixels)
{
    // -1e-17 + 360 rounds to 360 itself, which is the direction 0.
    const std::pair<double, double> angles[] = {
        {-90.0, 270.0}, {720.0, 0.0}, {450.0, 90.0}, {90.0, 90.0}, {-1e-17, 0.0}};
    for (const auto& [given, stored] : angles) {
        d.physicsGravityAngleChanged(given, false);
        EXPECT_DOUBLE_EQ(d.physicsGravityAngleDeg, stored) << given;
    }
    // Strength is a multiple of standard gravity, held between 0 and 10.
    const std::pair<double, double> strengths[] = {{25.0, 10.0}, {-1.0, 0.0}, {2.5, 2.5}};
    for (const auto& [given, stored] : strengths) {
        d.physicsGravityStrengthChanged(given, true);
        EXPECT_DOUBLE_EQ(d.physicsGravityStrength, stored) << given;
    }
    d.setPhysicsGravityAngleDeg(0.0);
    d.setPhysicsGravityStrength(2.0);
    // Angle 0 points right, so strength 2 gives 2 × 980 = 1960 along x.
    const QPointF g = d.physicsGravityPxPerSec2();
    EXPECT_DOUBLE_EQ(g.x(), 1960.0);
    EXPECT_NEAR(g.y(), 0.0, 1e-12);
    // The default points straight down with the standard 980.
    d.setPhysicsGravityAngleDeg(90.0);
    d.setPhysicsGravityStrength(1.0);
    // The cosine of 90° in radians is not exactly zero in floating point, hence the tolerance.
    EXPECT_NEAR(d.physicsGravityPxPerSec2().x(), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(d.physicsGravityPxPerSec2().y(), 980.0);

    d.setPhysicsCanvasBoundsEnabled(false);
    EXPECT_FALSE(d.physicsCanvasBounds);
}

TEST_F(DirectorPhysicsState, ASettingThatChangesNothingDoesNothing)
{
    d.livePhysicsEnabled = true;
    // 1.0 + 1e-14 is a different double from 1.0, so this passes only if the setter compares with
    // a tolerance.
    d.setPhysicsGravityStrength(1.0 + 1e-14);
    // 450 wraps to 90, the default, so the comparison has to be made on the wrapped angle.
    d.setPhysicsGravityAngleDeg(450.0);
    d.setPhysicsCanvasBoundsEnabled(true);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(d.runtimePhysics.dirtyCount, 0);
    d.setPhysicsGravityStrength(0.5);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_GT(d.runtimePhysics.dirtyCount, 0);
}

TEST_F(DirectorPhysicsState, ExplosionListsReArmOnAnyChangeAndIdsNeverRepeat)
{
    EXPECT_EQ(d.allocatePhysicsExplosionId(), 1);
    EXPECT_EQ(d.allocatePhysicsExplosionId(), 2);
    PhysicsExplosion loaded;
    loaded.id = 7;
    d.physicsExplosionsChanged({loaded});
    ASSERT_EQ(d.physicsExplosions.size(), 1u);
    EXPECT_EQ(d.nextPhysicsExplosionId, 8) << "largest id 7 raises next id 3 to 8";
    EXPECT_EQ(d.allocatePhysicsExplosionId(), 8);

    d.livePhysicsEnabled = true;
    d.sceneModified = false;
    // Set by hand so that a re-arm shows up as the flag going false.
    d.physicsPreview.valid = true;
    // The identical list does nothing at all.
    d.setPhysicsExplosions({loaded});
    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(d.physicsPreview.valid);
    EXPECT_EQ(d.runtimePhysics.dirtyCount, 0);
    // A list that differs only by an id re-arms the preview.
    PhysicsExplosion renumbered = loaded;
    renumbered.id = 2;
    d.setPhysicsExplosions({renumbered});
    EXPECT_EQ(d.physicsExplosions.front().id, 2);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_FALSE(d.physicsPreview.valid);
    EXPECT_GT(d.runtimePhysics.dirtyCount, 0);
    // The last allocation left the next id at 9. The list's largest id is now 2, which would ask
    // only for 3.
    EXPECT_EQ(d.nextPhysicsExplosionId, 9) << "a lower largest id leaves the next id alone";
}

TEST_F(DirectorPhysicsState, MarkersChangeOnlyWhenThereIsSomethingToChange)
{
    keysUpTo(20);
    d.setPhysicsStartMarkerExplicit(4, true);
    EXPECT_TRUE(d.getPhysicsStartMarkerAtAbs(4));
    EXPECT_TRUE(d.sceneModified);

    d.sceneModified = false;
    d.setPhysicsStartMarkerExplicit(4, true);
    d.setPhysicsEndMarkerExplicit(9, false);
    EXPECT_FALSE(d.sceneModified) << "a marker already there, or one not there, changes nothing";

    int start = 0, end = 0;
    // The start is the nearest start marker at or before the frame, the end the nearest end marker
    // at or after it, and -1 stands for none.
    d.computePhysicsMarkerBounds(4, start, end);
    EXPECT_EQ(start, 4) << "a start marker on the frame itself";
    EXPECT_EQ(end, -1) << "no end marker at or after the frame";
    d.setPhysicsEndMarkerExplicit(12, true);
    d.setPhysicsStartMarkerExplicit(8, true);
    // The start marker at 8 lies after frame 7, so the one at 4 is found.
    d.computePhysicsMarkerBounds(7, start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 12);
    d.computePhysicsMarkerBounds(3, start, end);
    EXPECT_EQ(start, -1);

    // The timeline commands toggle the marker at the playhead.
    d.playhead = 8;
    // Frame 8 already has a start marker, so this removes it; it has no end marker, so the end
    // command adds one.
    d.setPhysicsStartMarker();
    EXPECT_FALSE(d.getPhysicsStartMarkerAtAbs(8));
    d.setPhysicsEndMarker();
    EXPECT_TRUE(d.getPhysicsEndMarkerAtAbs(8));
}

} // namespace
