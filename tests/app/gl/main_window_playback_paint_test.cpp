// Playing in the whole window: the canvas paints every frame the run shows before the run moves
// on, also the last one, which a run that follows the sound shows after its final turn.
#include "app/main_window.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

// A sound device whose played time moves only when the test ticks it, and which stops once a
// set length has played.
class TickedSoundDevice : public TSoundOutputDevice
{
public:
    long long stepUs = 0;
    long long lengthUs = 0;
    long long processed = 0;
    bool playingNow = false;

    bool play(const TSoundTrack&, long long, long long, bool, bool) override
    {
        processed = 0;
        playingNow = true;
        return true;
    }
    void stopPlayback() override { playingNow = false; }
    bool isPlaying() const override { return playingNow; }
    long long processedUSecs() const override { return processed; }
    void tick()
    {
        processed += stepUs;
        if (processed >= lengthUs)
            playingNow = false;
    }
};

TEST(MainWindowPlaybackPaint, EveryFrameARunShowsIsPaintedBeforeTheRunMovesOn)
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    QAction* newFrame = Commands::instance().getActionById(QStringLiteral("new_frame"));
    ASSERT_NE(newFrame, nullptr);
    for (int i = 0; i < 4; ++i) {
        newFrame->trigger();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(d.getTotalFrameCount(), 5);
    const int last = 4;

    // The sound plays two frames' worth and ends: the run shows frame 0, then 1 on the next
    // turn, and once the device has stopped the last frame, with no turn after it.
    TickedSoundDevice device;
    d.soundOn = true;
    d.soundTrack.reset(TSoundTrack::create(44100, 32, 2, 0, true, 1));
    d.hasSoundTrack = true;
    d.soundOutput = &device;
    device.stepUs = static_cast<long long>(1e6 / d.fps + 0.5);
    device.lengthUs = 2 * device.stepUs;

    std::vector<int> painted; // the frames painted while the run is on, in turn
    viewer->paintFinishedHook = [&] {
        if (d.playing && (painted.empty() || painted.back() != d.displayFrame))
            painted.push_back(d.displayFrame);
    };
    std::vector<int> shown;
    std::vector<int> unpaintedAtTurn; // frames the run had shown but the canvas not yet painted
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!d.playing)
            return;
        if (shown.empty() || shown.back() != d.displayFrame) {
            shown.push_back(d.displayFrame);
            if (painted.empty() || painted.back() != d.displayFrame)
                unpaintedAtTurn.push_back(d.displayFrame);
        }
        device.tick();
    });
    turn.start();
    QAction* play = Commands::instance().getActionById(QStringLiteral("play"));
    ASSERT_NE(play, nullptr);
    play->trigger();
    turn.stop();
    viewer->paintFinishedHook = nullptr;
    d.soundOutput = &d.audioDevice;
    d.soundTrack.reset();
    d.hasSoundTrack = false;

    EXPECT_FALSE(d.playing);
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    EXPECT_TRUE(unpaintedAtTurn.empty()) << "a frame was shown but not painted at once";
    EXPECT_EQ(painted, (std::vector<int>{0, 1, last}))
        << "every frame shown is painted, the last one too";
}

} // namespace
