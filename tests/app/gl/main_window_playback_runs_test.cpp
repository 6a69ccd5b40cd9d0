// Runs of the play command in the whole window: what the canvas shows during a run and after it,
// and a play pressed in the same turn as a save that stopped the run.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "seams/manual_clock.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <vector>

using cmdtest::command;

namespace {

// A run shows the camera frame on the canvas, and what the canvas showed before comes back after
// it. Camera Preview asked for during the run changes nothing, so the check and the canvas agree
// once it has ended.
TEST(PlaybackRuns, ARunShowsTheCameraPreviewAndPutsBackWhatWasShownBefore)
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    QAction* preview = command("camera_preview");
    ASSERT_NE(preview, nullptr);
    for (int i = 0; i < 3; ++i)
        command("new_frame")->trigger();
    ASSERT_GT(d.getTotalFrameCount(), 1);
    for (const bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore ? "camera preview on before the run" : "off before the run");
        if (preview->isChecked() != shownBefore)
            preview->trigger();
        ASSERT_EQ(viewer->cameraPreviewShown, shownBefore);
        bool shownDuringRun = false;
        bool shownAfterToggle = false;
        bool checkAfterToggle = !shownBefore;
        QTimer::singleShot(0, &window, [&] {
            EXPECT_TRUE(d.playing);
            shownDuringRun = viewer->cameraPreviewShown;
            preview->trigger();
            shownAfterToggle = viewer->cameraPreviewShown;
            checkAfterToggle = preview->isChecked();
            d.stopPlaying();
        });
        command("play")->trigger();
        ASSERT_FALSE(d.playing);
        EXPECT_TRUE(shownDuringRun) << "the run shows the camera frame";
        EXPECT_TRUE(shownAfterToggle);
        EXPECT_EQ(checkAfterToggle, shownBefore);
        EXPECT_EQ(viewer->cameraPreviewShown, shownBefore);
        EXPECT_EQ(preview->isChecked(), shownBefore);
    }
}

// Save pressed during a run stops it, and a play handled in the same turn of the loop was pressed
// while the run played: it starts no second run inside the first. The run ends where the save
// stopped it, and the save is written once, after the loop has ended.
TEST(PlaybackRuns, APlayInTheTurnOfASaveThatStoppedTheRunStartsNoSecondRun)
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    d.layers.resize(1);
    d.activeLayer = 0;
    d.layers[0].frames.clear();
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[8] = Frame();
    const QString path = vktest::testTempDir() + QStringLiteral("/played.vkproj");
    d.filePath = path;
    d.setPlayheadAt(0, true, false);
    QCoreApplication::processEvents();
    ASSERT_FALSE(QFileInfo::exists(path));

    std::vector<int> shown;
    int frameAtSave = -1;
    std::vector<int> shownAfterSave;
    bool writtenDuringLoop = false;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!d.inPlayLoop)
            return;
        writtenDuringLoop = writtenDuringLoop || QFileInfo::exists(path);
        if (frameAtSave >= 0) {
            if (d.displayFrame != frameAtSave &&
                (shownAfterSave.empty() || shownAfterSave.back() != d.displayFrame))
                shownAfterSave.push_back(d.displayFrame);
        } else {
            if (shown.empty() || shown.back() != d.displayFrame)
                shown.push_back(d.displayFrame);
            if (shown.size() >= 2) {
                frameAtSave = d.displayFrame;
                // Both in one handler, as two key presses read in one turn of the loop.
                QTimer::singleShot(0, &window, [] {
                    command("save")->trigger();
                    command("play")->trigger();
                });
                return;
            }
        }
        // A second run would play on to the end; past a whole scene's worth it is stopped.
        if (shownAfterSave.size() > 12)
            d.stopPlaying();
        vktest::clock().advance(1000 / d.fps + 1);
    });
    turn.start();
    command("play")->trigger();
    turn.stop();
    QCoreApplication::processEvents();

    ASSERT_GE(frameAtSave, 0);
    EXPECT_TRUE(shownAfterSave.empty())
        << "a second run showed " << shownAfterSave.size() << " frames";
    EXPECT_FALSE(d.playing);
    EXPECT_FALSE(d.inPlayLoop);
    EXPECT_FALSE(writtenDuringLoop) << "the save waits for the loop to end";
    EXPECT_TRUE(QFileInfo::exists(path)) << "the save ran after the run";
    EXPECT_FALSE(d.saveAfterPlay);
    EXPECT_FALSE(d.sceneModified);
}

} // namespace
