// Playing a timing path on the test clock: which steps the marker shows, when, and what is
// given back afterwards.
#include "seams/manual_clock.h"
#include "stopmotion/motion_path_playback.h"
#include "stopmotion/stop_motion_host.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

class PathPlayback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host().reset();
        host().resetMotionPaths();
        MotionPath path;
        path.type = MotionPath::Line;
        path.points = {QPointF(0, 0), QPointF(100, 0)};
        host().addMotionPath(path);
        shown = host().motionPaths[0];
        playback = std::make_unique<MotionPathPlayback>(&shown);
        // What the canvas sees at every announcement: the marker is drawn while playing.
        QObject::connect(&host(), &StopMotionHost::pathsChanged, playback.get(), [this] {
            if (host().pathsPlaying)
                markers.push_back(host().motionPaths[0].currentStep);
        });
    }
    void TearDown() override
    {
        playback.reset();
        host().reset();
        host().resetMotionPaths();
    }
    static StopMotionHost& host() { return StopMotionHost::instance(); }
    // One frame interval at the host's default 12 fps, rounded up to the clock's millisecond.
    static void frames(int n) { vktest::clock().advance(qint64(n) * 1000 / 12 + 1); }

    MotionPath shown;
    std::unique_ptr<MotionPathPlayback> playback;
    std::vector<int> markers;
};

std::vector<int> run(int from, int to)
{
    std::vector<int> steps;
    for (int s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1)
        steps.push_back(s);
    return steps;
}

TEST_F(PathPlayback, PlayShowsEveryStepThenGivesLiveViewBackAsItWas)
{
    for (bool liveViewBefore : {true, false}) {
        SCOPED_TRACE(liveViewBefore);
        markers.clear();
        host().setShowLiveView(liveViewBefore);
        playback->play();
        EXPECT_TRUE(host().pathsPlaying);
        EXPECT_FALSE(host().showLiveView) << "hidden while the path plays";
        vktest::clock().advance(2000);
        EXPECT_EQ(markers, run(0, 9));
        EXPECT_FALSE(host().pathsPlaying) << "the marker goes";
        EXPECT_EQ(host().showLiveView, liveViewBefore);
        EXPECT_FALSE(playback->isRunning());
        EXPECT_EQ(host().motionPaths[0].currentStep, 0);
    }
}

TEST_F(PathPlayback, ReverseStartsOnTheLastStepAndLoopRunsForwardsUntilStop)
{
    playback->playReverse();
    vktest::clock().advance(2000);
    EXPECT_EQ(markers, run(9, 0));
    EXPECT_FALSE(host().pathsPlaying);

    markers.clear();
    playback->loop();
    EXPECT_TRUE(playback->reversePlayback) << "a loop keeps the direction flag";
    frames(25);
    std::vector<int> twice = run(0, 9);
    const std::vector<int> again = run(0, 9);
    twice.insert(twice.end(), again.begin(), again.end());
    twice.insert(twice.end(), {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(markers, twice) << "forwards, round and round";
    EXPECT_TRUE(host().pathsPlaying);
    playback->stop();
    EXPECT_FALSE(host().pathsPlaying);
    EXPECT_TRUE(host().showLiveView);
    markers.clear();
    vktest::clock().advance(2000);
    EXPECT_TRUE(markers.empty());
}

// The floating window's panel and the Controls page's panel each have a playback over the one
// marker and the one live view. One path plays at a time: a start in either ends the other's run,
// and Stop in either ends whatever plays. The live view comes back as it was before the first of
// them started, in either order and from either state.
TEST_F(PathPlayback, TwoPanelsLoopingOverOneLiveViewGiveItBackWhenStopped)
{
    for (bool liveViewBefore : {true, false}) {
        for (bool firstStops : {true, false}) {
            SCOPED_TRACE(testing::Message() << liveViewBefore << " " << firstStops);
            MotionPath other = shown;
            MotionPathPlayback second(&other);
            host().setShowLiveView(liveViewBefore);
            playback->loop();
            frames(3);
            second.loop();
            EXPECT_FALSE(playback->isRunning()) << "the second start ends the first run";
            EXPECT_TRUE(second.isRunning());
            EXPECT_TRUE(host().pathsPlaying);
            EXPECT_EQ(host().motionPaths[0].currentStep, 0) << "the new run starts at step 0";
            EXPECT_FALSE(host().showLiveView);
            (firstStops ? *playback : second).stop();
            EXPECT_FALSE(playback->isRunning());
            EXPECT_FALSE(second.isRunning());
            EXPECT_FALSE(host().pathsPlaying);
            EXPECT_EQ(host().showLiveView, liveViewBefore) << "back as it was before both";
            markers.clear();
            const int stepAfterStop = host().motionPaths[0].currentStep;
            vktest::clock().advance(2000);
            EXPECT_TRUE(markers.empty());
            EXPECT_EQ(host().motionPaths[0].currentStep, stepAfterStop) << "nothing runs on";
        }
    }
}

TEST_F(PathPlayback, StopWhileIdleOnlyResetsTheStep)
{
    host().setShowLiveView(false);
    host().setMotionPathCurrentStep(6);
    shown.currentStep = 6;
    int announced = 0;
    QObject::connect(&host(), &StopMotionHost::pathsChanged, playback.get(), [&] { ++announced; });
    playback->stop();
    EXPECT_FALSE(host().showLiveView) << "nothing was hidden, nothing is restored";
    EXPECT_EQ(host().motionPaths[0].currentStep, 0);
    EXPECT_EQ(shown.currentStep, 0);
    EXPECT_EQ(announced, 1);
}

TEST_F(PathPlayback, PacesAtTheScenesRate)
{
    const struct
    {
        int sceneFps;
        qint64 intervalNs;
        int framesInTwoSeconds;
    } cases[] = {
        {12, 83333333, 24},
        {25, 40000000, 50},
        {1, 1000000000, 2},
        {0, 1000000000, 2}, // below 1.5 fps: one frame a second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sceneFps);
        host().setFrameRate(c.sceneFps);
        markers.clear();
        playback->loop();
        EXPECT_EQ(playback->targetIntervalNs(), c.intervalNs);
        vktest::clock().advance(2000);
        // The frame at the start and one per interval after it.
        EXPECT_EQ(int(markers.size()), 1 + c.framesInTwoSeconds);
        EXPECT_EQ(playback->measuredRate(), c.framesInTwoSeconds / 2)
            << "frames shown in the last second";
        playback->stop();
    }
}

TEST_F(PathPlayback, TheMeasuredRateCountsFramesNotTheRequest)
{
    std::vector<int> rates;
    QObject::connect(playback.get(), &MotionPathPlayback::frameShown,
                     [&](int, int rate) { rates.push_back(rate); });
    playback->loop();
    vktest::clock().advance(500);
    EXPECT_EQ(playback->measuredRate(), 6) << "half a second at 12 fps";
    ASSERT_FALSE(rates.empty());
    EXPECT_EQ(rates.front(), 1);
    vktest::clock().advance(1500);
    EXPECT_EQ(rates.back(), 12);
    playback->stop();
}

// The host stores any count its setter is given; the playback takes it as the geometry does,
// no steps below 0 and kMaxMotionPathSteps at most, so a run always ends.
TEST_F(PathPlayback, ACountOutsideTheLimitsPlaysAsTheGeometryTakesIt)
{
    const struct
    {
        const char* name;
        int count;
        bool reverse;
        int firstStep;
        int lastStep;
    } cases[] = {
        {"below 0, forwards", INT_MIN, false, 0, 0},
        {"below 0, backwards", INT_MIN, true, -1, -1},
        {"past the limit, backwards", 2000000000, true, kMaxMotionPathSteps - 1, 0},
        {"past the limit, forwards", 2000000000, false, 0, kMaxMotionPathSteps - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host().setSelectedPath(0);
        host().setMotionPathStepCount(c.count);
        shown = host().motionPaths[0];
        markers.clear();
        if (c.reverse)
            playback->playReverse();
        else
            playback->play();
        // Past the whole run at the host's 12 fps, whichever way it goes.
        frames(kMaxMotionPathSteps + 2);
        EXPECT_FALSE(playback->isRunning()) << "the run ended";
        EXPECT_FALSE(host().pathsPlaying);
        ASSERT_FALSE(markers.empty());
        EXPECT_EQ(markers.front(), c.firstStep);
        EXPECT_EQ(markers.back(), c.lastStep);
        playback->stop();
    }
}

TEST_F(PathPlayback, GoingAwayWhilePlayingLeavesNoTimerBehind)
{
    const int armedBefore = vktest::clock().armedCount();
    playback->play();
    EXPECT_EQ(vktest::clock().armedCount(), armedBefore + 1);
    playback.reset();
    EXPECT_EQ(vktest::clock().armedCount(), armedBefore);
    vktest::clock().advance(5000); // nothing fires into a gone object
}

} // namespace
