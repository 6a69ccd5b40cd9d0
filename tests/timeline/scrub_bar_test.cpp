#include "timeline/at_scrub_bar.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "director/core/director.h"
#include "model/timeline_marker.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts the menus it would have shown instead of showing them.
class CountingScrubBar : public ATScrubBar
{
public:
    int menusShown = 0;

protected:
    void execMenu(QMenu&, const QPoint&) override { ++menusShown; }
};

void sendRulerMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                    Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

void leftPress(QWidget* w, int x)
{
    sendRulerMouse(w, QEvent::MouseButtonPress, {x, 10}, Qt::LeftButton, Qt::LeftButton);
}
void leftMove(QWidget* w, int x)
{
    sendRulerMouse(w, QEvent::MouseMove, {x, 10}, Qt::NoButton, Qt::LeftButton);
}
void leftRelease(QWidget* w, int x)
{
    sendRulerMouse(w, QEvent::MouseButtonRelease, {x, 10}, Qt::LeftButton, Qt::NoButton);
}
void rightPress(QWidget* w, QPoint pos)
{
    sendRulerMouse(w, QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
}
void rightMove(QWidget* w, QPoint pos)
{
    sendRulerMouse(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::RightButton);
}
void rightRelease(QWidget* w, QPoint pos)
{
    sendRulerMouse(w, QEvent::MouseButtonRelease, pos, Qt::RightButton, Qt::NoButton);
}
void askForMenu(QWidget* w, QPoint pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QCoreApplication::sendEvent(w, &event);
}

// A 400 px ruler at frame width 16 over one layer; keys are set per test (0 .. 9 by default).
class ScrubBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vktest::setTimelineLayers(d, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        bar.resize(400, 22);
    }

    Director& d = Director::instance();
    CountingScrubBar bar;
};

TEST_F(ScrubBar, AHandleIsGrabbedWithinSevenPixelsAndFartherAwayThePressScrubs)
{
    // Range over keys 2 .. 5: the start handle at 2·16 = 32, the end one at (5 + 1)·16 = 96.
    struct Case
    {
        int x;
        int mode;
        int playhead; // -1: the playhead stays where it was
    };
    const Case cases[] = {
        {25, ATScrubBar::DraggingStart, -1}, {39, ATScrubBar::DraggingStart, -1},
        {24, ATScrubBar::Scrubbing, 1},      {40, ATScrubBar::Scrubbing, 2},
        {89, ATScrubBar::DraggingEnd, -1},   {103, ATScrubBar::DraggingEnd, -1},
        {88, ATScrubBar::Scrubbing, 5},      {104, ATScrubBar::Scrubbing, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        d.setPlayRange(2, 5);
        d.playhead = 9;
        ASSERT_EQ(bar.rangeStartX(), 32);
        ASSERT_EQ(bar.rangeEndX(), 96);
        leftPress(&bar, c.x);
        EXPECT_EQ(bar.dragMode(), c.mode);
        EXPECT_EQ(d.playhead, c.playhead < 0 ? 9 : c.playhead);
        leftRelease(&bar, c.x);
        EXPECT_EQ(bar.dragMode(), ATScrubBar::NoDrag);
        EXPECT_EQ(d.playRangeStart, 2);
        EXPECT_EQ(d.playRangeEnd, 5);
    }
}

TEST_F(ScrubBar, TheStartHandleWinsWhenBothAreWithinReach)
{
    setTimelineFrameWidth(8);
    d.setPlayRange(3, 3); // handles at 24 and 32
    leftPress(&bar, 28);
    EXPECT_EQ(bar.dragMode(), ATScrubBar::DraggingStart);
}

TEST_F(ScrubBar, DraggingTheStartHandlePastTheEndKeepsTheRangeOrdered)
{
    d.setPlayRange(2, 5);
    leftPress(&bar, 32);
    leftMove(&bar, 8 * 16 + 3);
    EXPECT_EQ(d.playRangeStart, 5);
    EXPECT_EQ(d.playRangeEnd, 8);
    leftMove(&bar, 16 + 1);
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 5);
    leftRelease(&bar, 17);
    EXPECT_EQ(bar.dragMode(), ATScrubBar::NoDrag);
}

TEST_F(ScrubBar, ScrubbingFollowsThePointerWithTheScrollOffsetAndEndsWithOneSignal)
{
    int ended = 0;
    QObject::connect(&bar, &ATScrubBar::scrubEnded, [&ended] { ++ended; });
    bar.setHorizontalOffset(64); // frame 4 at the left edge
    leftPress(&bar, 5);
    EXPECT_EQ(d.playhead, 4);
    leftMove(&bar, 16 * 3 + 2);
    EXPECT_EQ(d.playhead, 7);
    EXPECT_EQ(ended, 0);
    leftRelease(&bar, 50);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(d.playRangeStart, -1);
}

TEST_F(ScrubBar, ARightDragOfFourPixelsDrawsARangeAndSuppressesTheMenu)
{
    d.setPlayRange(0, 9);
    rightPress(&bar, {3 * 16 + 2, 10});
    rightMove(&bar, {3 * 16 + 4, 11}); // 2 + 1: not yet
    EXPECT_EQ(bar.dragMode(), ATScrubBar::NoDrag);
    EXPECT_EQ(d.playRangeStart, 0);
    rightMove(&bar, {3 * 16 + 4, 12}); // 2 + 2
    EXPECT_EQ(bar.dragMode(), ATScrubBar::DrawingRange);
    EXPECT_EQ(d.playRangeStart, 3);
    EXPECT_EQ(d.playRangeEnd, 3);
    rightMove(&bar, {7 * 16 + 1, 12});
    EXPECT_EQ(d.playRangeStart, 3);
    EXPECT_EQ(d.playRangeEnd, 7);
    rightMove(&bar, {16 + 1, 12});
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 3);
    rightRelease(&bar, {17, 12});
    askForMenu(&bar, {17, 12});
    EXPECT_EQ(bar.menusShown, 0);
    EXPECT_EQ(bar.dragMode(), ATScrubBar::NoDrag);
    EXPECT_EQ(bar.contextKey(), -1);

    // A plain right click afterwards opens the menu and leaves the range alone.
    rightPress(&bar, {100, 10});
    rightMove(&bar, {102, 11});
    rightRelease(&bar, {102, 11});
    askForMenu(&bar, {102, 11});
    EXPECT_EQ(bar.menusShown, 1);
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 3);
    EXPECT_EQ(bar.contextKey(), 6);
}

// Here the window system asks for the menu right after the right press. Driven through the
// bar's window as the platform delivers it: a drag draws the range and shows no menu; a click
// shows the menu once, on its release.
TEST_F(ScrubBar, WhereTheMenuIsAskedOnThePressADragStillDrawsARange)
{
    d.setPlayRange(0, 9);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QWindow* window = bar.windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mousePress(window, Qt::RightButton, {}, {3 * 16 + 2, 10});
    EXPECT_EQ(bar.menusShown, 0) << "no menu while the button is held";
    QTest::mouseMove(window, {5 * 16 + 2, 12});
    QTest::mouseMove(window, {7 * 16 + 1, 12});
    QTest::mouseRelease(window, Qt::RightButton, {}, {7 * 16 + 1, 12});
    EXPECT_EQ(bar.menusShown, 0);
    EXPECT_EQ(d.playRangeStart, 3);
    EXPECT_EQ(d.playRangeEnd, 7);

    QTest::mousePress(window, Qt::RightButton, {}, {100, 10});
    EXPECT_EQ(bar.menusShown, 0);
    QTest::mouseRelease(window, Qt::RightButton, {}, {100, 10});
    EXPECT_EQ(bar.menusShown, 1);
    EXPECT_EQ(d.playRangeStart, 3);
    EXPECT_EQ(d.playRangeEnd, 7);
}

// A right click while the left button scrubs or holds a handle opens no menu: the menu would take
// the left release, and the scrub would never be told to end.
TEST_F(ScrubBar, NoMenuOpensWhileTheLeftButtonScrubsOrHoldsAHandle)
{
    d.setPlayRange(2, 5); // handles at 32 and 96
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QWindow* window = bar.windowHandle();
    ASSERT_NE(window, nullptr);
    int ended = 0;
    QObject::connect(&bar, &ATScrubBar::scrubEnded, [&ended] { ++ended; });
    struct Case
    {
        int x;
        int mode;
    };
    for (const Case& c : {Case{200, ATScrubBar::Scrubbing}, Case{33, ATScrubBar::DraggingStart},
                          Case{95, ATScrubBar::DraggingEnd}}) {
        SCOPED_TRACE(c.x);
        QTest::mousePress(window, Qt::LeftButton, {}, {c.x, 10});
        ASSERT_EQ(bar.dragMode(), c.mode);
        QTest::mouseClick(window, Qt::RightButton, {}, {c.x, 10});
        EXPECT_EQ(bar.menusShown, 0);
        QTest::mouseRelease(window, Qt::LeftButton, {}, {c.x, 10});
        EXPECT_EQ(bar.dragMode(), ATScrubBar::NoDrag);
    }
    EXPECT_EQ(ended, 1) << "the scrub was told it ended";
    EXPECT_EQ(d.playRangeStart, 2);
    EXPECT_EQ(d.playRangeEnd, 5);
    QTest::mouseClick(window, Qt::RightButton, {}, {200, 10});
    EXPECT_EQ(bar.menusShown, 1);
}

TEST_F(ScrubBar, NoMenuOpensDuringPlayback)
{
    // A right click as the pointer gives it, press and release through the shown window.
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QWindow* window = bar.windowHandle();
    ASSERT_NE(window, nullptr);
    d.playing = true;
    QTest::mouseClick(window, Qt::RightButton, {}, {40, 10});
    askForMenu(&bar, {40, 10});
    EXPECT_EQ(bar.menusShown, 0);
    d.playing = false;
    QTest::mouseClick(window, Qt::RightButton, {}, {40, 10});
    EXPECT_EQ(bar.menusShown, 1);
}

TEST_F(ScrubBar, HoveringNearAHandleShowsTheResizeCursor)
{
    d.setPlayRange(2, 5); // handles at 32 and 96
    const int cases[][2] = {{39, 1}, {40, 0}, {89, 1}, {200, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        sendRulerMouse(&bar, QEvent::MouseMove, {c[0], 10}, Qt::NoButton, Qt::NoButton);
        const bool resize =
            bar.testAttribute(Qt::WA_SetCursor) && bar.cursor().shape() == Qt::SizeHorCursor;
        EXPECT_EQ(resize, c[1] == 1);
    }
}

TEST_F(ScrubBar, ADoubleClickClearsThePlayRange)
{
    d.setPlayRange(2, 4);
    sendRulerMouse(&bar, QEvent::MouseButtonDblClick, {200, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(d.playRangeStart, -1);
    EXPECT_EQ(d.playRangeEnd, -1);
    EXPECT_EQ(bar.rangeStartX(), -1);
}

// Through the bar's window, as the platform tells a double click from two clicks.
TEST_F(ScrubBar, OnlyALeftDoubleClickClearsThePlayRange)
{
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QWindow* window = bar.windowHandle();
    ASSERT_NE(window, nullptr);
    d.setPlayRange(2, 4);
    for (Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) {
        SCOPED_TRACE(int(button));
        QTest::mouseDClick(window, button, {}, {200, 10});
        EXPECT_EQ(d.playRangeStart, 2);
        EXPECT_EQ(d.playRangeEnd, 4);
    }
    QTest::mouseDClick(window, Qt::LeftButton, {}, {200, 10});
    EXPECT_EQ(d.playRangeStart, -1);
    EXPECT_EQ(d.playRangeEnd, -1);
}

TEST_F(ScrubBar, ThePointerKeyPastTheActiveLayerIsTheLastPositionOfTheLongestLayer)
{
    vktest::setTimelineLayers(d, 2, {0, 1, 2});
    d.layers[1].frames[3] = vktest::timelineKeyWithFigure(50);
    d.layers[1].frames[4] = vktest::timelineKeyWithFigure(51);
    d.activeLayer = 0;
    rightPress(&bar, {8 * 16 + 3, 10});
    EXPECT_EQ(bar.contextKey(), 4);
}

TEST_F(ScrubBar, WithoutFramesThePointerKeyIsZero)
{
    d.layers.clear();
    EXPECT_EQ(bar.keyRefAtContentX(300), 0);
    rightPress(&bar, {300, 10});
    EXPECT_EQ(bar.contextKey(), 0);
}

// Keys 0, 4 and 10: key 4's span covers frames 4 .. 9, so the range over keys 0 and 4 ends at the
// right edge of frame 9 (x 160); a range over the last key alone runs from 160 to 176.
TEST_F(ScrubBar, ARangeOverSparseKeysKeepsItsHandlesOnTheKeysItWasDrawnOver)
{
    vktest::setTimelineLayers(d, 1, {0, 4, 10});
    rightPress(&bar, {16 + 2, 10});
    rightMove(&bar, {6 * 16 + 2, 10});
    rightRelease(&bar, {6 * 16 + 2, 10});
    EXPECT_EQ(bar.rangeStartX(), 0);
    EXPECT_EQ(bar.rangeEndX(), 160);

    rightPress(&bar, {12 * 16 + 2, 10}); // past the end: the last key
    rightMove(&bar, {10 * 16 + 2, 10});
    rightRelease(&bar, {10 * 16 + 2, 10});
    EXPECT_EQ(bar.rangeStartX(), 160);
    EXPECT_EQ(bar.rangeEndX(), 176);

    // Keys 0, 2 and 5: the third key's position (2) is also the frame of the second key; the
    // range drawn over frame 5 stays on frame 5.
    vktest::setTimelineLayers(d, 1, {0, 2, 5});
    rightPress(&bar, {5 * 16 + 5, 10});
    rightMove(&bar, {5 * 16 + 10, 10});
    rightRelease(&bar, {5 * 16 + 10, 10});
    EXPECT_EQ(bar.rangeStartX(), 80);
    EXPECT_EQ(bar.rangeEndX(), 96);
}

TEST_F(ScrubBar, TicksAreLongerAtFivesAndTensAndLabelsStandAtFiveTenAndFifteen)
{
    d.playhead = 30; // out of view
    const QImage image = bar.grab().toImage();
    const QColor background(30, 30, 30);
    auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
    // Frame i is centred at 16·i + 8; its label is i + 1.
    EXPECT_EQ(at(9 * 16 + 8, 12), QColor(160, 160, 160)); // 10: from y 11
    EXPECT_EQ(at(4 * 16 + 8, 13), background);            // 5: from y 14
    EXPECT_EQ(at(4 * 16 + 8, 15), QColor(80, 80, 80));
    EXPECT_EQ(at(2 * 16 + 8, 16), background); // 3: from y 17
    EXPECT_EQ(at(2 * 16 + 8, 18), QColor(80, 80, 80));
    EXPECT_EQ(at(100, 21), QColor(55, 55, 55));
    auto hasText = [&](int frameIndex) {
        const int x = frameIndex * 16 + 8;
        for (int y = 2; y < 11; ++y)
            for (int px = x - 10; px < x + 10; ++px)
                if (at(px, y) != background)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasText(4));
    EXPECT_TRUE(hasText(9));
    EXPECT_TRUE(hasText(14));
    EXPECT_FALSE(hasText(6));
    EXPECT_FALSE(hasText(11));
}

// The play range over keys 2 .. 5 spans x 32 .. 95 in a light orange band, with a handle of
// 10 px at either end; the playhead follows the frame being shown while playback runs.
TEST_F(ScrubBar, ThePlayRangeItsHandlesAndThePlayheadArePainted)
{
    d.setPlayRange(2, 5);
    d.playhead = 20; // out of view
    const auto near = [](QColor got, QColor want) {
        return std::abs(got.red() - want.red()) <= 2 && std::abs(got.green() - want.green()) <= 2 &&
               std::abs(got.blue() - want.blue()) <= 2;
    };
    // RGBA(255, 140, 0, 55) over the ruler's (30, 30, 30); the handles' RGBA(255, 160, 30, 210)
    // likewise.
    const auto over = [](int c, int background, int alpha) {
        return int(std::lround(background + (c - background) * alpha / 255.0));
    };
    const QColor band(over(255, 30, 55), over(140, 30, 55), over(0, 30, 55));
    const QColor handle(over(255, 30, 210), over(160, 30, 210), over(30, 30, 210));
    const QImage image = bar.grab().toImage();
    const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
    EXPECT_TRUE(near(at(60, 20), band)) << "inside the range, clear of ticks and labels";
    EXPECT_EQ(at(20, 20), QColor(30, 30, 30)) << "before the range";
    EXPECT_EQ(at(100, 20), QColor(30, 30, 30)) << "after the range";
    EXPECT_TRUE(near(at(29, 10), handle)) << "the start handle, x 27 .. 36";
    EXPECT_TRUE(near(at(98, 10), handle)) << "the end handle, x 91 .. 100";
    EXPECT_EQ(at(25, 10), QColor(30, 30, 30));

    // Playing, the shown frame 11 has the yellow line at 11 * 16 + 8, not the playhead's.
    d.playhead = 3;
    d.displayFrame = 11;
    d.playing = true;
    const QImage playing = bar.grab().toImage();
    d.playing = false;
    EXPECT_EQ(QColor(playing.pixel(11 * 16 + 8, 15)), QColor(Qt::yellow));
    EXPECT_NE(QColor(playing.pixel(3 * 16 + 8, 15)), QColor(Qt::yellow));
    const QImage stopped = bar.grab().toImage();
    EXPECT_EQ(QColor(stopped.pixel(3 * 16 + 8, 15)), QColor(Qt::yellow));
}

// In the stop-motion workspace with the live view running, the camera stands over the frame the
// next capture goes to: the ruler draws its slot there, and nowhere while the live view is off.
TEST_F(ScrubBar, TheCameraSlotStandsOverTheCaptureFrameWhileTheLiveViewRuns)
{
    StopMotionSession& session = StopMotionSession::instance();
    session.reset();
    StopMotion hub(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{})));
    StopMotion* programHub = session.setHub(&hub);
    session.setWorkspaceActive(true);
    session.setCameraAtAbs(5);
    d.playhead = 20; // out of view
    const QImage off = bar.grab().toImage();
    hub.liveViewState = 2;
    ASSERT_TRUE(session.isLiveViewActive());
    const QImage on = bar.grab().toImage();
    hub.liveViewState = 0;
    session.setWorkspaceActive(false);
    session.setHub(programHub);
    session.reset();

    // Columns where the two paints differ: all within frame 5's 16 px, x 80 .. 95.
    int first = -1;
    int last = -1;
    for (int x = 0; x < on.width(); ++x)
        for (int y = 0; y < 21; ++y)
            if (on.pixel(x, y) != off.pixel(x, y)) {
                first = first < 0 ? x : first;
                last = x;
            }
    EXPECT_GE(first, 80);
    EXPECT_LE(last, 95);
    EXPECT_GT(last - first, 4) << "no camera drawn";
}

TEST_F(ScrubBar, AMarkerIsAPennantFiveToFifteenPixelsIntoItsFrame)
{
    d.playhead = 30;
    d.timelineMarkers[0] = TimelineMarker{QColor(255, 0, 0)};
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(10, 3)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(30, 30, 30));
}

// Remembers every slice it was asked to play.
class ScrubSliceDevice : public TSoundOutputDevice
{
public:
    struct Slice
    {
        long long first;
        long long end;
        bool scrub;
    };
    std::vector<Slice> slices;
    bool play(const TSoundTrack&, long long first, long long end, bool, bool scrub) override
    {
        slices.push_back({first, end, scrub});
        return true;
    }
};

// Dragging along the ruler plays each frame's slice of the mixed track (built first, as it is
// stale); with the sound switched off it plays nothing.
TEST_F(ScrubBar, ScrubbingPlaysEachFramesSliceWhileTheSoundIsOn)
{
    d.fps = 12;
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/scrub.wav");
    d.addLoadedSound(k.path, TSoundTrack::create(44100, 32, 2, 44100, true, 1));
    d.soundClips.insert(0, k);
    ScrubSliceDevice device;
    d.soundOutput = &device;
    leftPress(&bar, 3 * 16 + 8);
    leftMove(&bar, 5 * 16 + 8);
    // Further inside the frame it is on: no slice again.
    leftMove(&bar, 5 * 16 + 14);
    leftRelease(&bar, 5 * 16 + 14);
    ASSERT_EQ(device.slices.size(), 2u);
    // Frame f of 12 fps: from f / 12 s to (f + 1) / 12 s at 44100 Hz.
    EXPECT_EQ(device.slices[0].first, 11025);
    EXPECT_EQ(device.slices[0].end, 14700);
    EXPECT_EQ(device.slices[1].first, 18375);
    EXPECT_EQ(device.slices[1].end, 22050);
    EXPECT_TRUE(device.slices[0].scrub);
    EXPECT_TRUE(d.hasSoundTrack);
    // A settled step to the next frame plays no slice.
    d.nextFrame(false);
    ASSERT_EQ(d.playhead, 6);
    EXPECT_EQ(device.slices.size(), 2u);

    d.soundOn = false;
    leftPress(&bar, 7 * 16 + 8);
    leftMove(&bar, 8 * 16 + 8);
    leftRelease(&bar, 8 * 16 + 8);
    EXPECT_EQ(device.slices.size(), 2u);
    d.soundOutput = &d.audioDevice;
}

} // namespace
