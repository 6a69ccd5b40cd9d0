// Bone dynamics on the Director: the timeline's frames trail the animation, and the live preview
// settles and sways on the frame under the playhead, on the clock tests move by hand.
#include "director/core/director.h"

#include "model/interpolation_options.h"
#include "seams/manual_clock.h"

#include "common/test_support.h"
#include "physics_sim_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A body sliding from x 0 at frame 0 to x 240 at frame 20 (a linear tween) with a tail hanging
// straight down.
Figure tailedBody(double x, double weight)
{
    Figure f;
    f.id = 1;
    f.location = QPointF(x, 300);
    f.addSegment(physim::boneOf(1, -1, QPointF(30, 0)));
    Segment tail = physim::boneOf(2, 1, QPointF(0, 40));
    tail.dynamics = true;
    tail.dynamicsWeight = weight;
    f.addSegment(tail);
    return f;
}

struct LiveDynamics : physim::SimulationScene
{
    void SetUp() override
    {
        SimulationScene::SetUp();
        d.fps = 24;
        d.sceneKeys.windKeys.clear();
    }
    void TearDown() override
    {
        d.setLiveDynamicsEnabled(false);
        d.sceneKeys.windKeys.clear();
    }
    void slidingTail(double weight = 8.0)
    {
        Frame first = physim::keyWith({tailedBody(0, weight)});
        first.tweenType = InterpolationOptions::Linear;
        setLayers({{{0, first}, {20, physim::keyWith({tailedBody(240, weight)})}}});
    }
    double shownTail(int frame, bool raw) const
    {
        return d.getFinalFrame(frame, 0, raw).figures[0].segments[1].angle;
    }
    void steadyWind(double angle, double strength)
    {
        WindKeyframe wind;
        wind.angle = angle;
        wind.strength = strength;
        wind.turbulence = 0.0;
        d.sceneKeys.windKeys[0] = wind;
    }
    static constexpr double kDown = M_PI / 2;
};

TEST_F(LiveDynamics, TweenedFramesTrailTheBodyUnlessTheWeightPinsThem)
{
    for (const double weight : {8.0, 10.0}) {
        slidingTail(weight);
        EXPECT_NEAR(shownTail(10, true), kDown, 1e-9) << "as animated";
        const double lean = shownTail(10, false) - kDown;
        if (weight == 10.0)
            EXPECT_NEAR(lean, 0.0, 1e-9);
        else
            EXPECT_GT(lean, 0.05) << "the tail lags to the left of the body moving right";
    }
}

TEST_F(LiveDynamics, SettingsFrameRateAndEditsDropTheSimulatedFrames)
{
    slidingTail();
    d.getFinalFrame(10, 0, false);
    ASSERT_EQ(d.liveDynamics.layerEntries.at(0).lastFrame, 10);
    d.onFpsChanged(12);
    EXPECT_TRUE(d.liveDynamics.layerEntries.empty());

    d.getFinalFrame(10, 0, false);
    d.selectedFigures = {1};
    d.selectedSegment = 2;
    d.currentFrame = 0;
    d.setSegmentDynamicsParam(1, 9.0, false);
    EXPECT_TRUE(d.liveDynamics.layerEntries.empty());
}

TEST_F(LiveDynamics, SwitchingOnSettlesTheSpringsForTwoSecondsOnThePlayhead)
{
    slidingTail();
    steadyWind(0.0, 0.5);
    d.playhead = 20;
    rig.properties.calls.clear();
    d.toggleLiveDynamics(false);
    ASSERT_TRUE(d.liveDynamicsActive);
    EXPECT_EQ(d.liveDynamics.liveTick, 48);
    EXPECT_TRUE(d.liveDynamicsTimer->isActive());
    EXPECT_EQ(d.liveDynamicsTimer->interval(), 41);
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("dynamicsOn")));
    // The wind blows right (angle 0): the resting tail swings right of straight down.
    const double live = d.getFiguresAtFinalFrame(20, 0)[0].segments[1].angle;
    EXPECT_LT(live, kDown - 0.05);
    EXPECT_NEAR(d.getFiguresAtFinalFrame(19, 0)[0].segments[1].angle, shownTail(19, false), 1e-9)
        << "only the playhead frame takes the live state";

    d.toggleLiveDynamics(false);
    EXPECT_FALSE(d.liveDynamicsActive);
    EXPECT_FALSE(d.liveDynamicsTimer->isActive());
    EXPECT_TRUE(d.liveDynamics.liveStates.empty());
    EXPECT_EQ(d.liveDynamics.liveTick, 0);
    EXPECT_NEAR(d.getFiguresAtFinalFrame(20, 0)[0].segments[1].angle, kDown, 1e-9);
}

TEST_F(LiveDynamics, TicksStepByElapsedTimeAndDropALongBacklog)
{
    slidingTail();
    d.playhead = 20;
    d.setLiveDynamicsEnabled(true);
    // The repeating timer would tick on its own while time moves on; here the ticks are called.
    d.liveDynamicsTimer->stop();
    struct Row
    {
        qint64 ms;
        int steps;
    };
    // 1/24 s per step; what is left over carries into the next tick.
    for (const Row row : {Row{20, 0}, Row{30, 1}, Row{84, 2}, Row{5000, 8}, Row{42, 1}}) {
        const int before = d.liveDynamics.liveTick;
        vktest::clock().advance(row.ms);
        d.tickLiveDynamics(false);
        EXPECT_EQ(d.liveDynamics.liveTick - before, row.steps) << row.ms;
    }
    EXPECT_NEAR(d.liveDynamics.liveAccumulator, 0.042 - 1.0 / 24, 1e-9)
        << "the backlog past eight steps was dropped";

    // While playing the live springs wait.
    d.playing = true;
    const int before = d.liveDynamics.liveTick;
    vktest::clock().advance(500);
    d.tickLiveDynamics(false);
    EXPECT_EQ(d.liveDynamics.liveTick, before);
    d.playing = false;
}

TEST_F(LiveDynamics, TheTimerTicksAndStoppingPlaybackSettlesAgain)
{
    slidingTail();
    steadyWind(0.0, 0.5);
    d.playhead = 0;
    d.setLiveDynamicsEnabled(true);
    const int before = d.liveDynamics.liveTick;
    vktest::clock().advance(1000);
    EXPECT_GE(d.liveDynamics.liveTick - before, 20) << "the timer stepped about a second";
    d.playhead = 20;
    d.stopPlaying();
    EXPECT_EQ(d.liveDynamics.liveTick, 48) << "settled again where playing stopped";
    EXPECT_LT(d.getFiguresAtFinalFrame(20, 0)[0].segments[1].angle, kDown - 0.05);

    // A five-second run: the 150 ms after it hold three steps of 1/24 s at most, not the run's
    // time (which would take the eight steps a tick is allowed at once).
    d.playing = true;
    vktest::clock().advance(5000);
    d.playhead = 20;
    d.stopPlaying();
    ASSERT_EQ(d.liveDynamics.liveTick, 48);
    vktest::clock().advance(150);
    EXPECT_GE(d.liveDynamics.liveTick - 48, 1);
    EXPECT_LE(d.liveDynamics.liveTick - 48, 3);
}

} // namespace
