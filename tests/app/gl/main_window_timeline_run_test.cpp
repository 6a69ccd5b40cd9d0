// A scripted user in the whole window: adds keys with the new-frame button, switches between the
// two timelines with their command, and plays. With VK_TIMELINE_SHOTS naming a folder, the window
// is saved there as a picture with each timeline.
#include "app/main_window.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "seams/manual_clock.h"
#include "timeline/controls.h"
#include "timeline/onion_skin_flyout.h"
#include "timeline/timeline.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

void saveWindowShot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VK_TIMELINE_SHOTS");
    if (!folder.isEmpty())
        window.grab().save(folder + QLatin1Char('/') + name);
}

QAction* timelineRunCommand(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

TEST(MainWindowTimelineRun, AUserAddsKeysSwitchesTimelinesAndPlays)
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    const std::size_t keysBefore = d.layers[0].frames.size();
    // The classic strip sizes its cells from the first key's thumbnail and draws none without
    // it: the window draws it once the canvas can, although it was built before being shown.
    EXPECT_FALSE(d.getThumbnail(0).isNull());

    QAction* newFrame = timelineRunCommand("new_frame");
    ASSERT_NE(newFrame, nullptr);
    for (int i = 0; i < 4; ++i) {
        newFrame->trigger();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(d.layers[0].frames.size(), keysBefore + 4);
    // The keys' thumbnails are drawn once their short debounce has run out.
    vktest::clock().advance(500);
    QCoreApplication::processEvents();

    QAction* advanced = timelineRunCommand("advanced_timeline");
    ASSERT_NE(advanced, nullptr);
    const bool startedAdvanced = window.timelineWidget()->isAdvancedMode();
    saveWindowShot(window, startedAdvanced ? QStringLiteral("window_advanced_timeline.png")
                                           : QStringLiteral("window_classic_timeline.png"));
    advanced->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(window.timelineWidget()->isAdvancedMode(), startedAdvanced);
    saveWindowShot(window, startedAdvanced ? QStringLiteral("window_classic_timeline.png")
                                           : QStringLiteral("window_advanced_timeline.png"));

    // Play: each turn of the run moves the test clock a frame on; after six frames the play
    // command stops the run it started.
    QAction* play = timelineRunCommand("play");
    ASSERT_NE(play, nullptr);
    int turns = 0;
    std::vector<int> shown;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!d.playing)
            return;
        if (shown.empty() || shown.back() != d.displayFrame)
            shown.push_back(d.displayFrame);
        if (++turns >= 6 && shown.size() >= 3) {
            play->trigger();
            return;
        }
        vktest::clock().advance(1000 / d.fps + 1);
    });
    turn.start();
    play->trigger();
    turn.stop();
    EXPECT_FALSE(d.playing);
    EXPECT_GE(shown.size(), 3u);
    advanced->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.timelineWidget()->isAdvancedMode(), startedAdvanced);

    // The onion-skin settings open under the control bar's arrow and show Director's counts.
    auto* bar = window.findChild<Controls*>();
    ASSERT_NE(bar, nullptr);
    bar->onionSettingsButton()->click();
    QCoreApplication::processEvents();
    OnionSkinFlyout* flyout = bar->onionFlyout();
    EXPECT_TRUE(flyout->isVisible());
    EXPECT_EQ(flyout->previousCountField()->getValue(), double(d.previousOnionSkins));
    saveWindowShot(*flyout, QStringLiteral("onion_flyout.png"));
    flyout->closePopup();
    EXPECT_FALSE(flyout->isVisible());
}

} // namespace
