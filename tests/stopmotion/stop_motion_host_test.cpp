// The live state of the stop-motion workspace: every setter stores and says so on a change only,
// the flip and the difference mode repaint the canvas once per change, and hiding the
// motion-path overlay turns its tool off before it says the overlay went.
#include "stopmotion/stop_motion_host.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <vector>

namespace {

// Takes the place of the real canvas and only counts the calls the host makes on it, so a test can
// tell one repaint from none or two.
struct CountingCanvas : StopMotionHost::Canvas
{
    int repaints = 0;
    int dirtied = 0;
    void repaintCanvas() override { ++repaints; }
    void setSceneDirty() override { ++dirtied; }
};

struct HostFixture : ::testing::Test
{
    StopMotionHost& host = StopMotionHost::instance();
    CountingCanvas canvas;
    // The host is one shared instance that outlives each test, so the canvas it held before is
    // kept here and given back. Otherwise the host would go on pointing at a destroyed
    // CountingCanvas.
    StopMotionHost::Canvas* before = nullptr;

    HostFixture()
    {
        // The reset comes before the counting canvas is set, so whatever it does to a canvas
        // cannot reach the counters and they start the test at 0.
        host.reset();
        before = host.canvas();
        host.setCanvas(&canvas);
    }
    ~HostFixture() override
    {
        // The counting canvas is taken out first, so the reset that follows cannot reach it.
        host.setCanvas(before);
        host.reset();
    }
};

TEST_F(HostFixture, FramesPerCaptureBelowTwoStoreOneAndOnlyAChangeIsSaid)
{
    struct Case
    {
        int given;
        int stored;
        int emitted;
    };
    // From the 1 of a fresh host, in order.
    const Case cases[] = {{0, 1, 0}, {-3, 1, 0}, {1, 1, 0}, {3, 3, 1}, {3, 3, 0}, {-3, 1, 1}};
    // The rows share one host, so each starts from what the row before it stored. The last row
    // shows why that matters: -3 is stored as 1, which differs from the 3 before it, so it is
    // said, and the signal carries the stored 1 and not the given -3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        QSignalSpy changed(&host, &StopMotionHost::captureNumberOfFramesChanged);
        host.setCaptureNumberOfFrames(c.given);
        EXPECT_EQ(host.framesPerCapture, c.stored);
        // This has to stop the test on a wrong count, because the read of the first signal below
        // would otherwise index an empty spy.
        ASSERT_EQ(changed.count(), c.emitted);
        if (c.emitted) {
            EXPECT_EQ(changed.at(0).at(0).toInt(), c.stored);
        }
    }
}

TEST_F(HostFixture, TheSameValueTwiceSaysSoOnceAndTheViewModesRepaintOnce)
{
    struct Case
    {
        const char* what;
        std::function<void()> set;
        // A function rather than a number, because the count has to be read after the setter has
        // run.
        std::function<int()> spyCount;
        int repaints;
    };
    // Each setter is given the value that differs from a fresh host's, twice.
    QSignalSpy flip(&host, &StopMotionHost::flipHorizChanged);
    QSignalSpy difference(&host, &StopMotionHost::differenceModeChanged);
    QSignalSpy live(&host, &StopMotionHost::showLiveViewChanged);
    QSignalSpy brightness(&host, &StopMotionHost::brightnessChanged);
    QSignalSpy type(&host, &StopMotionHost::overlayTypeChanged);
    QSignalSpy opacity(&host, &StopMotionHost::overlayOpacityChanged);
    QSignalSpy tool(&host, &StopMotionHost::activePathToolChanged);
    // The order of the rows matters. The flip row leaves the flip on and one signal in its spy, so
    // the toggle row's false is a change again, and its count leaves that first signal out: 2 - 1
    // = 1. The flip is therefore off again at the end.
    const Case cases[] = {
        {"flip", [&] { host.setFlipHoriz(true); }, [&] { return int(flip.count()); }, 1},
        {"flip by toggle", [&] { host.toggleFlip(false); }, [&] { return int(flip.count()) - 1; },
         1},
        {"difference", [&] { host.setDifferenceMode(true); },
         [&] { return int(difference.count()); }, 1},
        {"live view", [&] { host.setShowLiveView(false); }, [&] { return int(live.count()); }, 0},
        {"brightness", [&] { host.setBrightness(7); }, [&] { return int(brightness.count()); }, 0},
        {"overlay type", [&] { host.setOverlayType(2); }, [&] { return int(type.count()); }, 0},
        {"overlay opacity", [&] { host.setOverlayOpacity(80); },
         [&] { return int(opacity.count()); }, 0},
        {"path tool", [&] { host.setActivePathTool(StopMotionHost::Line); },
         [&] { return int(tool.count()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The canvas counter runs on through all rows, so each row is judged by the difference. It
        // covers both calls of the setter: 1 means that the second call repainted nothing.
        const int repaintsBefore = canvas.repaints;
        c.set();
        c.set();
        EXPECT_EQ(c.spyCount(), 1);
        EXPECT_EQ(canvas.repaints - repaintsBefore, c.repaints);
    }
    EXPECT_FALSE(host.flipHoriz());
    EXPECT_TRUE(host.differenceMode());
    EXPECT_FALSE(host.showLiveView);
    EXPECT_EQ(host.brightness, 7);
    EXPECT_EQ(host.overlayOpacity, 80);
}

TEST_F(HostFixture, TheRepaintComesAfterTheSignal)
{
    // Holds the canvas count as it stood when the signal arrived. A 0 here with a 1 after the call
    // shows that listeners hear of the new mode before the canvas is drawn with it.
    std::vector<int> repaintsAtSignal;
    // The connection ends with this object. Without it the shared host would keep a lambda that
    // refers to locals of a finished test.
    QObject context;
    QObject::connect(&host, &StopMotionHost::differenceModeChanged, &context,
                     [&](bool) { repaintsAtSignal.push_back(canvas.repaints); });
    host.setDifferenceMode(true);
    // The braces make a list with the single element 0, not an empty one, so this also checks that
    // the signal came exactly once.
    EXPECT_EQ(repaintsAtSignal, std::vector<int>{0});
    EXPECT_EQ(canvas.repaints, 1);
}

TEST_F(HostFixture, HidingThePathsOverlayTurnsItsToolOffFirst)
{
    struct Case
    {
        const char* what;
        StopMotionHost::PathTool tool;
        std::vector<QString> said;
    };
    const Case cases[] = {
        {"with the move tool", StopMotionHost::Move, {"tool 0", "overlay false"}},
        {"with no tool", StopMotionHost::None, {"overlay false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The overlay and the tool are set before anything is connected, so only what the hiding
        // says is recorded.
        host.setPathsOverlayVisible(true);
        host.setActivePathTool(c.tool);
        std::vector<QString> said;
        // One context per round, so the lambdas of the first round are disconnected before the
        // list they write to is gone.
        QObject context;
        QObject::connect(&host, &StopMotionHost::activePathToolChanged, &context,
                         [&](StopMotionHost::PathTool tool) {
                             said.push_back(QStringLiteral("tool %1").arg(int(tool)));
                         });
        QObject::connect(&host, &StopMotionHost::pathsOverlayVisibleChanged, &context,
                         [&](bool visible) {
                             // Whoever hears of the overlay already finds no tool.
                             EXPECT_EQ(host.activePathTool(), StopMotionHost::None);
                             said.push_back(visible ? "overlay true" : "overlay false");
                         });
        host.setPathsOverlayVisible(false);
        EXPECT_EQ(said, c.said);
        said.clear();
        host.setPathsOverlayVisible(false);
        EXPECT_TRUE(said.empty()) << "hidden again: nothing";
    }
    // The last round left the overlay hidden, so the first call is a change and the second is not.
    QSignalSpy shown(&host, &StopMotionHost::pathsOverlayVisibleChanged);
    host.setPathsOverlayVisible(true);
    host.setPathsOverlayVisible(true);
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(HostFixture, TestShotsAndTheCallsWithoutEffect)
{
    QSignalSpy testShot(&host, &StopMotionHost::testShotChanged);
    host.clearTestShot();
    // A null image is not shown: no signal goes out, and the given name is not kept either.
    host.showTestShot(QImage(), "nothing");
    host.addRecentFile("/tmp/a.vkproj");
    host.stopAllSounds();
    EXPECT_EQ(testShot.count(), 0);
    EXPECT_FALSE(host.testShotShown);
    EXPECT_TRUE(host.testShotName.isEmpty());

    QImage shot(4, 3, QImage::Format_RGB32);
    shot.fill(Qt::blue);
    host.showTestShot(shot, "Test 1");
    // Showing is not filtered the way the setters are: the same image under the same name is
    // signalled again. The first clear then brings the count to 3, and the second adds nothing
    // because no shot is up any more.
    host.showTestShot(shot, "Test 1");
    EXPECT_EQ(testShot.count(), 2) << "shown again, drawn again";
    EXPECT_TRUE(host.testShotShown);
    EXPECT_EQ(host.testShotName, "Test 1");
    host.clearTestShot();
    host.clearTestShot();
    EXPECT_EQ(testShot.count(), 3);
    EXPECT_FALSE(host.testShotShown);
    EXPECT_TRUE(host.testShotImage.isNull());
    // The host leaves the canvas alone for test shots; what it gives out is the signal.
    EXPECT_EQ(canvas.repaints, 0);
}

TEST_F(HostFixture, AnAddedFrameIsHandedOnAndTheSceneMarkedThroughTheCanvas)
{
    QSignalSpy added(&host, &StopMotionHost::captureAdded);
    QImage thumb(8, 6, QImage::Format_RGB32);
    host.addFrame(CaptureFrame{thumb, "stopmo_0004.jpg"});
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<CaptureFrame>().fileName, "stopmo_0004.jpg");
    host.markSceneDirty();
    EXPECT_EQ(canvas.dirtied, 1);
}

} // namespace
