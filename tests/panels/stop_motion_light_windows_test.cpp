/*
 * Drives the light hub through its setters, then showOverlays and hideOverlays, and checks which
 * full-screen windows result. The fixture hands the hub a window set built on two pretend screens
 * and keeps a raw pointer to it, so a test changes settings on one side and reads windows, style
 * sheets and placement steps on the other. Settings come before showOverlays, because the tests
 * expect windows to follow a change at the next show. The last test uses a hub with no window set
 * and checks its signals and state alone.
 */
#include "panels/stop_motion_light_windows.h"

#include "capture/stop_motion_light.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace smlight {

// Two screens side by side, both backed by the offscreen platform's one screen.
QList<StopMotionLightWindowSet::Screen> twoScreens()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // The rectangles abut: the first covers x 0 to 799 and the second starts at x 800. List
    // positions 0 and 1 are the indexes passed to window().
    return {{screen, QRect(0, 0, 800, 600)}, {screen, QRect(800, 0, 1024, 768)}};
}

struct LightFixture : ::testing::Test
{
    StopMotionLight light;
    // Not owned: the set belongs to the hub once setWindows has taken it, so this pointer must not
    // be deleted here.
    StopMotionLightWindowSet* windows = nullptr;

    LightFixture()
    {
        auto set = std::make_unique<StopMotionLightWindowSet>(twoScreens);
        // Taken before the move below, which leaves the unique_ptr empty.
        windows = set.get();
        light.setWindows(std::move(set));
    }
    bool shownFullScreen(int index) const
    {
        // window() gives null for a screen that has no window, so the pointer is tested before
        // use.
        const QDialog* w = windows->window(index);
        return w && w->isVisible() && w->isFullScreen();
    }
};

} // namespace smlight

using namespace smlight;

TEST_F(LightFixture, ABlackCaptureFillsEveryScreenAndHidingClosesThem)
{
    light.setBlackCapture(true);
    light.showOverlays();
    for (int i : {0, 1}) {
        EXPECT_TRUE(shownFullScreen(i)) << i;
        EXPECT_EQ(windows->window(i)->styleSheet(), "background-color: rgb(0,0,0);");
    }
    EXPECT_EQ(windows->window(2), nullptr);
    light.hideOverlays();
    // Hiding leaves the window objects reachable, so they are asked for visibility rather than
    // compared with null.
    for (int i : {0, 1})
        EXPECT_FALSE(windows->window(i)->isVisible()) << i;
}

TEST_F(LightFixture, OnlyChosenScreensLightUpInTheirColour)
{
    // Setter names count screens from 1 and window() counts from 0, so screen 2 is window(1).
    light.setScreen2UseOverlay(true);
    light.setScreen2Color(QColor(255, 200, 120));
    // Screen 3 does not exist: its setting is kept and shows nothing.
    light.setScreen3UseOverlay(true);
    light.showOverlays();
    EXPECT_EQ(windows->window(0), nullptr);
    ASSERT_TRUE(shownFullScreen(1));
    EXPECT_EQ(windows->window(1)->styleSheet(), "background-color: rgb(255,200,120);");
    EXPECT_EQ(windows->window(2), nullptr);
    light.hideOverlays();
}

// Shown again while up: what the settings no longer choose closes now, and hiding then closes
// every window still up.
TEST_F(LightFixture, ShowingAgainClosesTheWindowsNoLongerChosen)
{
    struct Row
    {
        const char* name;
        std::function<void(StopMotionLight&)> change;
        // Whether window 0 stays up after the second show; window 1 is expected to close in each
        // row.
        bool screen1Up;
    };
    const Row rows[] = {
        {"screen 2 switched off", [](StopMotionLight& l) { l.setScreen2UseOverlay(false); }, true},
        {"every screen switched off",
         [](StopMotionLight& l) {
             l.setScreen1UseOverlay(false);
             l.setScreen2UseOverlay(false);
         },
         false},
        {"a time lapse started", [](StopMotionLight& l) { l.setTimeLapseMode(true); }, false},
    };
    for (const Row& row : rows) {
        // The rows share one hub, so each starts by undoing what an earlier row may have changed.
        light.setTimeLapseMode(false);
        light.setScreen1UseOverlay(true);
        light.setScreen2UseOverlay(true);
        light.showOverlays();
        ASSERT_TRUE(shownFullScreen(0)) << row.name;
        ASSERT_TRUE(shownFullScreen(1)) << row.name;
        row.change(light);
        light.showOverlays();
        EXPECT_EQ(windows->window(0)->isVisible(), row.screen1Up) << row.name;
        EXPECT_FALSE(windows->window(1)->isVisible()) << row.name;
        light.hideOverlays();
        for (int i : {0, 1})
            EXPECT_FALSE(windows->window(i)->isVisible()) << row.name << " " << i;
    }
}

TEST_F(LightFixture, NoLightInATimeLapse)
{
    light.setBlackCapture(true);
    light.setTimeLapseMode(true);
    light.showOverlays();
    EXPECT_FALSE(light.overlaysShown());
    EXPECT_EQ(windows->window(0), nullptr);
    EXPECT_EQ(windows->window(1), nullptr);
}

TEST_F(LightFixture, AWindowIsPlacedOnItsScreenBeforeItGoesFullScreen)
{
    light.setBlackCapture(true);
    windows->placement = StopMotionLightWindowSet::Placement::Geometry;
    light.showOverlays();
    EXPECT_EQ(windows->placementSteps,
              QStringList({"geometry 0", "fullscreen 0", "geometry 1", "fullscreen 1"}));
    light.hideOverlays();

    // The set appends steps across shows, so the list is emptied to hold the second show's alone.
    windows->placementSteps.clear();
    windows->placement = StopMotionLightWindowSet::Placement::NativeScreen;
    light.showOverlays();
    EXPECT_EQ(windows->placementSteps,
              QStringList({"screen 0", "fullscreen 0", "screen 1", "fullscreen 1"}));
    ASSERT_TRUE(windows->window(1)->windowHandle());
    EXPECT_EQ(windows->window(1)->windowHandle()->screen(), QGuiApplication::primaryScreen());
    light.hideOverlays();
}

// Putting the lights up returns at once: nothing else (a timer, a second capture request) runs
// inside it.
TEST_F(LightFixture, ShowingTheLightsRunsNoEventLoop)
{
    bool ran = false;
    // A zero timer fires only when events are processed, so it would reveal an event loop run
    // inside showOverlays.
    QTimer::singleShot(0, [&ran] { ran = true; });
    light.setBlackCapture(true);
    light.showOverlays();
    EXPECT_FALSE(ran);
    light.hideOverlays();
    // Shows the timer was pending all along, which gives the earlier check its meaning.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(StopMotionLightSettings, SettersSayEveryChange)
{
    StopMotionLight light;
    int colours = 0;
    QObject::connect(&light, &StopMotionLight::screen1ColorChanged, [&colours] { ++colours; });
    light.setScreen1Color(Qt::black);
    // The same colour again still signals, hence a count of 2.
    light.setScreen1Color(Qt::black);
    EXPECT_EQ(colours, 2);
    // Without windows the lights are up as far as the hub is concerned.
    light.setScreen1UseOverlay(true);
    EXPECT_TRUE(light.useOverlays());
    light.showOverlays();
    EXPECT_TRUE(light.overlaysShown());
    light.hideOverlays();
    EXPECT_FALSE(light.overlaysShown());
}
