/*
 * Checks the life of the Director singleton: the state it starts in, the timers it runs, what it
 * releases when torn down and how the next instance() call rebuilds it. Undo and Clipboard are
 * singletons that go down with it, so the teardown tests first fill them and then look for fresh,
 * empty ones at the same addresses. The remaining tests cover waiting for a save thread, clearing
 * the cache folder, the links to the views and the command registry.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "model/clipboard.h"
#include "seams/clock.h"
#include "seams/manual_clock.h"
#include "tools/tool.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(DirectorCore, FreshDirectorHoldsOneLayerWithTheOriginKey)
{
    const Director& d = Director::instance();
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Layer 1"));
    ASSERT_EQ(d.layers[0].frames.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.begin()->first, 0);
    EXPECT_EQ(d.activeLayer, 0);
    EXPECT_EQ(d.currentFrame, 0);
    EXPECT_EQ(d.selectedFrames, std::vector<int>{0});
    EXPECT_EQ(d.currentTool, 0);
    EXPECT_EQ(d.fps, 12);
    EXPECT_EQ(d.playhead, 0);
    EXPECT_EQ(d.filePath, QStringLiteral("Untitled"));
    EXPECT_EQ(d.getFilePath(), QStringLiteral("Untitled"));
    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(d.sceneKeys.backgroundKeys.empty());
    EXPECT_TRUE(d.sceneKeys.cameraKeys.empty());
    EXPECT_EQ(d.projectPalette.id, QStringLiteral("project"));
    // All eight slots must start at -1; a value-initialized array would hold 0 and fail.
    EXPECT_EQ(d.propSelection, (std::array<int, 8>{-1, -1, -1, -1, -1, -1, -1, -1}));
}

// The two id lists together cover 0 to 20 without a gap or overlap, so adding or dropping a tool
// object in that range fails here by its id.
TEST(DirectorCore, ToolObjectsExistForExactlyTenIds)
{
    const Director& d = Director::instance();
    EXPECT_EQ(d.tools.size(), 10u);
    for (int id : {2, 3, 5, 6, 10, 11, 15, 17, 18, 20})
        EXPECT_TRUE(d.tools.count(id)) << id;
    for (int id : {0, 1, 4, 7, 8, 9, 12, 13, 14, 16, 19})
        EXPECT_FALSE(d.tools.count(id)) << id;
    EXPECT_NE(d.tools.at(2).get(), d.tools.at(3).get());
    EXPECT_NE(d.ikTool, nullptr);
    // The starting tool is 0, an id without an object in the map, which fits with no tool object
    // being active.
    EXPECT_EQ(d.activeToolObject, nullptr);
}

TEST(DirectorCore, OnlyTheAutosaveTimerRunsFromTheStart)
{
    const Director& d = Director::instance();
    ASSERT_NE(d.autosaveTimer, nullptr);
    EXPECT_TRUE(d.autosaveTimer->isActive());
    // The interval is in milliseconds: 300000 / 1000 / 60 = 5 minutes. The timer repeats, since it
    // isn't single-shot.
    EXPECT_EQ(d.autosaveTimer->interval(), 300000);
    EXPECT_FALSE(d.autosaveTimer->isSingleShot());
    EXPECT_FALSE(d.livePhysicsRefreshTimer->isActive());
    EXPECT_FALSE(d.liveDynamicsTimer->isActive());
    EXPECT_FALSE(d.soundPreviewTimer->isActive());
    // Unlike the idle timers above, which exist but are stopped, this one isn't created yet, so
    // code using it has to allow for null.
    EXPECT_EQ(d.thumbnailDebounceTimer, nullptr);
    // The sound preview's player loads the media backend: it is made when a sound first plays.
    EXPECT_EQ(d.mediaPlayer, nullptr);
    EXPECT_EQ(d.audioOutput, nullptr);
}

// Autosave runs on the program's clock every five minutes, from construction on.
TEST(DirectorCore, AutosaveTimerFiresEveryFiveMinutesOfTheClock)
{
    Director& d = Director::instance();
    QSignalSpy fired(d.autosaveTimer, &ClockTimer::timeout);
    // One millisecond short of the interval nothing may fire; the next millisecond reaches 300000
    // and fires once. Advancing 600000 more adds two, for three in all. The clock is moved by
    // hand, so no real time passes.
    vktest::clock().advance(299999);
    EXPECT_EQ(fired.count(), 0);
    vktest::clock().advance(1);
    EXPECT_EQ(fired.count(), 1);
    vktest::clock().advance(600000);
    EXPECT_EQ(fired.count(), 3);
}

// The singletons hold timers, media objects and pixmaps: they are torn down while the
// application object still exists, and the next use builds fresh ones at the same address.
TEST(DirectorCore, TearDownReleasesQtObjectsAndTheNextUseStartsFresh)
{
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    // QPointer becomes null when its object is deleted, so it can be read after the teardown where
    // a raw pointer would dangle. The extra layer and the undo record are there to show up if old
    // state survived.
    QPointer<ClockTimer> timer = d.autosaveTimer;
    d.layers.emplace_back();
    undo.addNewFrameUndo(Frame(), 3, 0);

    Director::tearDownInstance();
    EXPECT_TRUE(timer.isNull());

    Director& again = Director::instance();
    // The old reference is used only for its address here. Code that keeps a reference to the
    // singleton depends on this address staying the same across a rebuild.
    EXPECT_EQ(&again, &d);
    EXPECT_EQ(again.layers.size(), 1u);
    EXPECT_EQ(&Undo::instance(), &undo);
    EXPECT_TRUE(Undo::instance().undos().empty());
    // The rebuilt Undo must be linked to the rebuilt Director again.
    EXPECT_EQ(Undo::instance().director, &again);
}

// The clipboard's copies of frames and figures go with the scene, while the application object
// still exists; the next use finds it empty at the same address.
TEST(DirectorCore, TearDownTakesTheClipboardWithIt)
{
    Director::instance();
    Clipboard& clipboard = Clipboard::instance();
    Figure figure;
    figure.id = 7;
    clipboard.addFigure(figure);
    clipboard.contentKind = Clipboard::Figures;
    bool copyDestroyed = false;
    // This watches the clipboard's own copy, not the local figure, which lives until the test
    // ends. The destroyed signal is emitted from the destructor and the lambda runs directly, so
    // the flag is already set when tearDownInstance returns.
    QObject::connect(&clipboard.figures.front(), &QObject::destroyed,
                     [&copyDestroyed] { copyDestroyed = true; });

    Director::tearDownInstance();
    EXPECT_TRUE(copyDestroyed);

    Director::instance();
    EXPECT_EQ(&Clipboard::instance(), &clipboard);
    EXPECT_TRUE(Clipboard::instance().figures.empty());
    EXPECT_EQ(Clipboard::instance().contentKind, Clipboard::Nothing);
}

// Destroying a std::thread that is still joinable ends the program, so the save thread has to be
// joined first. The 50 ms sleep keeps it busy while the reset begins, and the flag is true
// afterwards only if the reset waited.
TEST(DirectorCore, DestructionWaitsForARunningSave)
{
    std::atomic<bool> finished{false};
    Director::instance().saveThread = std::thread([&finished] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    Director::resetInstance();
    EXPECT_TRUE(finished);
}

TEST(DirectorCore, ClearCacheDeletesOnlyPlainFilesOfTheOwnCacheFolder)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    ASSERT_FALSE(cache.isEmpty());
    // If both locations were the same folder, the check that another program's file survives would
    // prove nothing.
    ASSERT_NE(cache, shared);
    QDir().mkpath(cache + "/sub");
    // ASSERT_TRUE returns from the function it stands in, so a failure leaves only this lambda,
    // which must return void for it to compile.
    const auto touch = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    };
    touch(cache + "/thumb.png");
    touch(cache + "/noextension");
    touch(cache + "/sub/inner.png");
    touch(shared + "/other-program.dat");

    Director::clearCache();

    // Of the four files only thumb.png goes: a name without an extension, a file in a subfolder
    // and a file in the shared cache folder all stay.
    EXPECT_FALSE(QFile::exists(cache + "/thumb.png"));
    EXPECT_TRUE(QFile::exists(cache + "/noextension"));
    EXPECT_TRUE(QFile::exists(cache + "/sub/inner.png"));
    EXPECT_TRUE(QFile::exists(shared + "/other-program.dat"));
}

TEST(DirectorCore, LinksAreStoredAndFilePathIsNotWritable)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    EXPECT_EQ(d.viewer, &rig.viewer);
    EXPECT_EQ(d.frameViewer, &rig.frameViewer);
    EXPECT_EQ(d.advancedTimeline, &rig.timeline);
    EXPECT_EQ(d.properties, &rig.properties);
    EXPECT_EQ(d.topBar, &rig.topBar);
    // The call is accepted but leaves the path at its starting value.
    d.setFilePath(QStringLiteral("/tmp/x.vkproj"));
    EXPECT_EQ(d.getFilePath(), QStringLiteral("Untitled"));
}

// Deleting the action is enough; no call tells the registry. The last check looks at the whole
// list, so no other action may be registered at that point.
TEST(DirectorCore, CommandsForgetDestroyedActions)
{
    auto* action = new QAction;
    Commands::instance().addAction(action, "play", ShortcutCategory::Playback);
    delete action;
    EXPECT_EQ(Commands::instance().getActionById(QStringLiteral("play")), nullptr);
    EXPECT_TRUE(Commands::instance().allActions().isEmpty());
}

} // namespace
