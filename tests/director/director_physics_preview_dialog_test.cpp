// The "Physics Preview" dialog, run modally as the user meets it and driven from the event loop:
// the count it opens with, Preview replacing an earlier preview, every way out but Apply putting
// the scene back, Clear, the slider following a run, and the one undo step Apply leaves.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "panels/physics_preview_dialog.h"
#include "panels/properties.h"
#include "platform/parallel_tasks.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "director_test_scene.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <set>
#include <system_error>
#include <thread>

namespace {

using vktest::frameOf;
using vktest::inkFigure;

std::vector<int> previewLayerKeys(const Layer& layer)
{
    std::vector<int> keys;
    for (const auto& [key, frame] : layer.frames)
        keys.push_back(key);
    return keys;
}

std::vector<int> keysWithRange(std::vector<int> keys, int first, int last)
{
    for (int k = first; k <= last; ++k)
        keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A sound output that says it plays until it is stopped.
class RecordingSoundOutput : public TSoundOutputDevice
{
public:
    bool playingNow = false;
    int stops = 0;
    void stopPlayback() override
    {
        ++stops;
        playingNow = false;
    }
    bool isPlaying() const override { return playingNow; }
};

class PhysicsPreviewDialogTest : public ::testing::Test
{
protected:
    PhysicsPreviewDialogTest()
    {
        installPhysicsPreviewDialog(d);
        vktest::userMessages().clear();
        Figure body = inkFigure(1, 1);
        body.physicsEnabled = true;
        Layer physics;
        for (int key : {0, 10, 16, 30})
            physics.frames[key] = frameOf({body, inkFigure(2, 1)}, 1);
        Layer plain;
        for (int key : {0, 16, 25})
            plain.frames[key] = frameOf({inkFigure(7, 2)}, 1);
        d.layers = {physics, plain};
        d.activeLayer = 0;
        d.timelineMarkers[20] = TimelineMarker{Qt::blue};
        SoundKeyframe sound;
        sound.path = QStringLiteral("a.wav");
        soundClip = d.soundClips.insert(18, sound);
        d.sceneKeys.cameraKeys[16] = CameraKeyframe{};
        d.thumbnails[16] = QPixmap(4, 4);
        d.thumbnails[16].fill(Qt::red);
        d.setPlayheadAt(10, true, false);
        d.currentFrame = 10;
        d.selectedFrames = {10};
        d.sceneModified = false;
    }
    ~PhysicsPreviewDialogTest() override { d.soundOutput = &d.audioDevice; }

    // Runs `open`, which shows the dialog modally; once the dialog's event loop runs and what
    // the dialog queued for its start has run, `act` gets the dialog. A dialog `act` leaves open
    // is cancelled.
    void whileOpen(const std::function<void()>& open,
                   const std::function<void(PhysicsPreviewDialog&)>& act)
    {
        bool reached = false;
        QTimer outer;
        QTimer inner;
        outer.setSingleShot(true);
        inner.setSingleShot(true);
        QObject::connect(&outer, &QTimer::timeout, [&] { inner.start(0); });
        QObject::connect(&inner, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<PhysicsPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            reached = true;
            settle(*dialog);
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        outer.start(0);
        open();
        EXPECT_TRUE(reached) << "the dialog did not open";
    }
    void openFromCommand(const std::function<void(PhysicsPreviewDialog&)>& act)
    {
        whileOpen([this] { d.generatePhysicsFrames(); }, act);
    }
    // A Preview's simulation runs on a worker; its result lands through the event loop.
    static void settle(PhysicsPreviewDialog& dialog)
    {
        QElapsedTimer waited;
        waited.start();
        while (dialog.previewRunning() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_FALSE(dialog.previewRunning()) << "the Preview did not end";
    }
    static void previewCount(PhysicsPreviewDialog& dialog, int n)
    {
        dialog.frameCount->setText(QString::number(n));
        dialog.previewButton->click();
        settle(dialog);
    }

    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    int soundClip = -1;
};

TEST_F(PhysicsPreviewDialogTest, OpensWithTheCountAskedForOnceThenWith150)
{
    d.physicsPreviewRequestedFrames = 40;
    openFromCommand([](PhysicsPreviewDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Physics Preview"));
        EXPECT_EQ(dialog.frameCount->text(), QStringLiteral("40"));
        EXPECT_EQ(dialog.firstFrame(), -1) << "no Preview without being asked";
    });
    openFromCommand([this](PhysicsPreviewDialog& dialog) {
        EXPECT_EQ(dialog.frameCount->text(), QStringLiteral("150"));
        for (QPushButton* off : {dialog.clearButton, dialog.firstFrameButton,
                                 dialog.lastFrameButton, dialog.applyButton})
            EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
        for (QPushButton* on : {dialog.previewButton, dialog.playButton, dialog.cancelButton})
            EXPECT_TRUE(on->isEnabled()) << on->text().toStdString();
        // The scene plays before any Preview: the run, once going, is paused by the same button.
        bool played = false;
        QTimer pause;
        pause.setInterval(0);
        QObject::connect(&pause, &QTimer::timeout, [&] {
            if (!d.playing)
                return;
            played = true;
            QTest::mouseClick(dialog.playButton, Qt::LeftButton);
        });
        pause.start();
        QTest::mouseClick(dialog.playButton, Qt::LeftButton);
        pause.stop();
        EXPECT_TRUE(played);
        EXPECT_FALSE(d.playing);
    });
}

TEST_F(PhysicsPreviewDialogTest, ThePhysicsPanelsPreviewOfNoneOrOneFrameStartsAtOneAndPreviews)
{
    for (const char* typed : {"0", "1"}) {
        SCOPED_TRACE(typed);
        Properties panel;
        d.setProperties(&panel);
        panel.showPhysicsTab();
        const Properties::TabControls& t = panel.tabControls();
        t.physicsMode->setCurrentIndex(1);
        t.physicsFrameCount->setText(QString::fromLatin1(typed));
        whileOpen(
            [&] { t.physicsPreview->click(); },
            [&](PhysicsPreviewDialog& dialog) {
                EXPECT_EQ(dialog.frameCount->text(), QStringLiteral("1"));
                EXPECT_EQ(dialog.firstFrame(), 16);
                EXPECT_EQ(dialog.lastFrame(), 16);
                EXPECT_EQ(previewLayerKeys(d.layers[0]), (std::vector<int>{0, 10, 16, 17, 31}));
                EXPECT_TRUE(dialog.applyButton->isEnabled());
                dialog.cancelButton->click();
            });
        d.setProperties(&rig.properties);
        EXPECT_EQ(previewLayerKeys(d.layers[0]), (std::vector<int>{0, 10, 16, 30}));
    }
}

TEST_F(PhysicsPreviewDialogTest, ASecondPreviewReplacesTheFirst)
{
    openFromCommand([&](PhysicsPreviewDialog& dialog) {
        previewCount(dialog, 30);
        ASSERT_EQ(previewLayerKeys(d.layers[0]), keysWithRange({0, 10, 46, 60}, 16, 45));
        previewCount(dialog, 10);
        EXPECT_EQ(dialog.firstFrame(), 16);
        EXPECT_EQ(dialog.lastFrame(), 25);
        dialog.applyButton->click();
    });
    EXPECT_EQ(previewLayerKeys(d.layers[0]), keysWithRange({0, 10, 26, 40}, 16, 25));
    EXPECT_EQ(previewLayerKeys(d.layers[1]), (std::vector<int>{0, 26, 35}));
    EXPECT_EQ(d.soundClips.find(soundClip)->start, 28);
    EXPECT_EQ(d.timelineMarkers.count(30), 1u);
    EXPECT_EQ(d.sceneKeys.cameraKeys.count(26), 1u);
    EXPECT_TRUE(d.sceneModified) << "Apply flags the scene";
}

TEST_F(PhysicsPreviewDialogTest, EveryWayOutButApplyPutsTheSceneBack)
{
    const std::pair<const char*, std::function<void(PhysicsPreviewDialog&)>> ways[] = {
        {"Cancel", [](PhysicsPreviewDialog& dialog) { dialog.cancelButton->click(); }},
        {"Escape", [](PhysicsPreviewDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"close button", [](PhysicsPreviewDialog& dialog) { dialog.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        d.selectedFrames = {0, 10};
        // Keys still waiting for their first thumbnail: the bake moves them with their keys.
        d.owedThumbnailFrames = {16, 30};
        const DirectorSnapshot before = takeDirectorSnapshot(d);
        const QPixmap thumbnail = d.thumbnails.at(16);
        openFromCommand([&](PhysicsPreviewDialog& dialog) {
            previewCount(dialog, 20);
            // The preview really is in the document before it is left.
            ASSERT_EQ(previewLayerKeys(d.layers[0]), keysWithRange({0, 10, 36, 50}, 16, 35));
            ASSERT_EQ(d.soundClips.find(soundClip)->start, 38);
            ASSERT_EQ(d.timelineMarkers.count(40), 1u);
            ASSERT_EQ(d.sceneKeys.cameraKeys.count(36), 1u);
            ASSERT_EQ(d.currentFrame, 16);
            d.sceneModified = true;
            leave(dialog);
        });
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)));
        EXPECT_EQ(previewLayerKeys(d.layers[0]), (std::vector<int>{0, 10, 16, 30}));
        EXPECT_EQ(d.currentFrame, 10);
        EXPECT_EQ(d.playhead, 10);
        EXPECT_EQ(d.selectedFrames, (std::vector<int>{0, 10}));
        EXPECT_EQ(d.thumbnails.at(16).cacheKey(), thumbnail.cacheKey());
        EXPECT_EQ(d.owedThumbnailFrames, (std::set<int>{16, 30}));
        EXPECT_FALSE(d.sceneModified);
        EXPECT_FALSE(d.physicsPreviewBackupValid);
        EXPECT_TRUE(d.physicsPreviewBackup.layers.empty());
    }
}

TEST_F(PhysicsPreviewDialogTest, ClearTurnsApplyOffAndAPreviewAfterItIsWhatApplyKeeps)
{
    d.owedThumbnailFrames = {30};
    openFromCommand([&](PhysicsPreviewDialog& dialog) {
        previewCount(dialog, 20);
        dialog.clearButton->click();
        EXPECT_EQ(previewLayerKeys(d.layers[0]), (std::vector<int>{0, 10, 16, 30}));
        EXPECT_EQ(d.owedThumbnailFrames, (std::set<int>{30}));
        EXPECT_EQ(dialog.firstFrame(), -1);
        for (QPushButton* off : {dialog.clearButton, dialog.firstFrameButton,
                                 dialog.lastFrameButton, dialog.applyButton})
            EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
        EXPECT_TRUE(dialog.playButton->isEnabled()) << "Clear leaves the scene playable";
        dialog.applyButton->click();
        ASSERT_TRUE(dialog.isVisible()) << "Apply is off after Clear";
        previewCount(dialog, 5);
        EXPECT_TRUE(dialog.applyButton->isEnabled());
        dialog.applyButton->click();
    });
    EXPECT_EQ(previewLayerKeys(d.layers[0]), keysWithRange({0, 10, 21, 35}, 16, 20));
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(PhysicsPreviewDialogTest, FirstAndLastFrameMoveThePlayheadOnlyWithAPreview)
{
    openFromCommand([&](PhysicsPreviewDialog& dialog) {
        // Disabled before a Preview: a click cannot reach them, nor move the playhead.
        dialog.lastFrameButton->click();
        EXPECT_EQ(d.playhead, 10);
        previewCount(dialog, 8);
        dialog.lastFrameButton->click();
        EXPECT_EQ(d.playhead, 23);
        dialog.firstFrameButton->click();
        EXPECT_EQ(d.playhead, 16);
        dialog.slider->setValue(20);
        EXPECT_EQ(d.playhead, 20);
    });
}

// With a layer without physics active, the new frames are not its keys: the buttons still go to
// the first and the last new frame, not to that layer's first key.
TEST_F(PhysicsPreviewDialogTest, FirstAndLastFrameReachTheNewFramesFromALayerWithoutPhysics)
{
    // Key 0 of the plain layer, whose next key is 16: the new frames are 16 to 23, and the
    // plain layer's later keys move on past them.
    d.activeLayer = 1;
    d.setPlayheadAt(0, true, false);
    d.currentFrame = 0;
    d.selectedFrames = {0};
    openFromCommand([&](PhysicsPreviewDialog& dialog) {
        previewCount(dialog, 8);
        ASSERT_TRUE(dialog.lastFrameButton->isEnabled());
        dialog.lastFrameButton->click();
        EXPECT_EQ(d.playhead, 23);
        dialog.firstFrameButton->click();
        EXPECT_EQ(d.playhead, 16);
        dialog.lastFrameButton->click();
        EXPECT_EQ(d.playhead, 23);
    });
}

// Play runs inside the dialog: every 50 ms of the test clock the slider shows the playhead, and
// leaving the dialog while a run plays ends the run and the sound before the dialog is gone.
TEST_F(PhysicsPreviewDialogTest, TheSliderFollowsARunAndLeavingStopsIt)
{
    for (const char* button : {"Apply", "Cancel"}) {
        SCOPED_TRACE(button);
        d.setPlayheadAt(10, true, false);
        d.currentFrame = 10;
        d.selectedFrames = {10};
        RecordingSoundOutput sound;
        d.soundOutput = &sound;
        bool stoppedWhenClosed = false;
        std::vector<int> followed;
        openFromCommand([&](PhysicsPreviewDialog& dialog) {
            previewCount(dialog, 20);
            QObject::connect(&dialog, &QDialog::finished,
                             [&] { stoppedWhenClosed = !d.playing && !sound.playingNow; });
            QTimer turn;
            turn.setInterval(0);
            QObject::connect(&turn, &QTimer::timeout, [&] {
                if (!d.playing || !dialog.isVisible())
                    return;
                vktest::clock().advance(50);
                EXPECT_EQ(dialog.slider->value(), d.playhead);
                if (followed.empty() || followed.back() != d.playhead)
                    followed.push_back(d.playhead);
                if (followed.size() >= 4) {
                    sound.playingNow = true;
                    QString(button) == QLatin1String("Apply") ? dialog.applyButton->click()
                                                              : dialog.cancelButton->click();
                }
            });
            turn.start();
            dialog.playButton->click();
            turn.stop();
        });
        EXPECT_EQ(followed, (std::vector<int>{10, 11, 12, 13}));
        EXPECT_TRUE(stoppedWhenClosed);
        EXPECT_FALSE(d.playing);
        EXPECT_FALSE(d.inPlayLoop);
        const std::vector<int> kept = QString(button) == QLatin1String("Apply")
                                          ? keysWithRange({0, 10, 36, 50}, 16, 35)
                                          : std::vector<int>{0, 10, 16, 30};
        EXPECT_EQ(previewLayerKeys(d.layers[0]), kept);
        d.soundOutput = &d.audioDevice;
        if (QString(button) == QLatin1String("Apply"))
            Undo::instance().undoIt();
    }
}

// An applied bake is one undo step: undoing it gives back the scene before it, and the steps
// recorded before the bake still find their keys.
TEST_F(PhysicsPreviewDialogTest, ApplyIsOneUndoStepAndOlderStepsKeepTheirKeys)
{
    Undo::instance().clearAll();
    d.currentFrame = 30;
    d.selectedFrames = {30};
    d.selectedFigures = {1};
    d.physicsPinnedChanged(true);
    ASSERT_TRUE(d.layers[0].frames.at(30).findFigure(1)->physicsPinned);
    const auto pinnedAt = [this](int key) {
        return d.layers[0].frames.at(key).findFigure(1)->physicsPinned;
    };
    d.selectedFigures.clear();
    d.currentFrame = 10;
    d.selectedFrames = {10};
    const DirectorSnapshot beforeBake = takeDirectorSceneSnapshot();
    const std::size_t steps = Undo::instance().undos().size();

    openFromCommand([&](PhysicsPreviewDialog& dialog) {
        previewCount(dialog, 20);
        dialog.applyButton->click();
    });
    const DirectorSnapshot afterBake = takeDirectorSceneSnapshot();
    ASSERT_EQ(previewLayerKeys(d.layers[0]), keysWithRange({0, 10, 36, 50}, 16, 35));
    ASSERT_TRUE(pinnedAt(50));
    EXPECT_GT(Undo::instance().undos().size(), steps);

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(beforeBake, takeDirectorSceneSnapshot()));
    Undo::instance().undoIt();
    EXPECT_EQ(previewLayerKeys(d.layers[0]), (std::vector<int>{0, 10, 16, 30}));
    EXPECT_FALSE(pinnedAt(30)) << "the older step wrote at its own key";
    EXPECT_TRUE(Undo::instance().undos().empty());

    Undo::instance().redo();
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(afterBake, takeDirectorSceneSnapshot()));
}

// A long Preview runs on a worker: the Preview button returns at once, the progress window waits
// a second before it shows, and its Cancel, or the dialog's, leaves the scene as the dialog found
// it with nothing to apply. The same Preview left alone ends in the frames it asked for.
TEST_F(PhysicsPreviewDialogTest, ALongPreviewShowsProgressAfterASecondAndCancelsCleanly)
{
    const std::pair<const char*, std::function<void(PhysicsPreviewDialog&)>> cancels[] = {
        {"progress Cancel",
         [](PhysicsPreviewDialog& dialog) {
             QPushButton* button = dialog.progressWindow()->findChild<QPushButton*>();
             ASSERT_NE(button, nullptr);
             EXPECT_EQ(button->text(), QStringLiteral("Cancel"));
             button->click();
         }},
        {"dialog Cancel", [](PhysicsPreviewDialog& dialog) { dialog.cancelButton->click(); }},
    };
    for (const auto& [name, cancel] : cancels) {
        SCOPED_TRACE(name);
        const DirectorSnapshot before = takeDirectorSnapshot(d);
        bool closedByCancel = false;
        // The run is held after its first frames, so the cancel always meets it running.
        std::atomic<bool> hold{true};
        std::atomic<int> steps{0};
        openFromCommand([&](PhysicsPreviewDialog& dialog) {
            dialog.beforeEachStep = [&] {
                while (hold.load() && steps.load() >= 10 && !dialog.cancelRequested())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++steps;
            };
            dialog.frameCount->setText(QStringLiteral("2000"));
            dialog.previewButton->click();
            ASSERT_TRUE(dialog.previewRunning()) << "the Preview held the window";
            ASSERT_NE(dialog.progressWindow(), nullptr);
            EXPECT_FALSE(dialog.progressWindow()->isVisible()) << "shown before a second";
            for (QPushButton* off :
                 {dialog.previewButton, dialog.applyButton, dialog.clearButton, dialog.playButton})
                EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
            EXPECT_TRUE(dialog.cancelButton->isEnabled());
            vktest::clock().advance(PhysicsPreviewDialog::kProgressDelayMs);
            ASSERT_NE(dialog.progressWindow(), nullptr);
            EXPECT_TRUE(dialog.progressWindow()->isVisible());
            EXPECT_EQ(dialog.progressWindow()->maximum(), 2000);
            cancel(dialog);
            hold = false;
            settle(dialog);
            closedByCancel = !dialog.isVisible();
            EXPECT_EQ(dialog.firstFrame(), -1);
            EXPECT_FALSE(dialog.applyButton->isEnabled());
            EXPECT_EQ(dialog.progressWindow(), nullptr);
            EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)))
                << "a cancelled Preview left frames behind";
        });
        EXPECT_EQ(closedByCancel, QString(name) == QLatin1String("dialog Cancel"));
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)));
        EXPECT_EQ(previewLayerKeys(d.layers[0]), (std::vector<int>{0, 10, 16, 30}));
    }
    openFromCommand([&](PhysicsPreviewDialog& dialog) {
        previewCount(dialog, 2000);
        EXPECT_EQ(dialog.firstFrame(), 16);
        EXPECT_EQ(dialog.lastFrame(), 2015);
        EXPECT_EQ(dialog.progressWindow(), nullptr) << "the progress window goes with the run";
        dialog.applyButton->click();
    });
    EXPECT_EQ(previewLayerKeys(d.layers[0]), keysWithRange({0, 10, 2016, 2030}, 16, 2015));
}

// A Preview whose run runs out of memory, or whose worker the system will not start, ends as a
// cancelled one does: the scene is the one the dialog found, the person is told why, and the
// dialog goes on to preview again. Either used to end the program.
TEST_F(PhysicsPreviewDialogTest, APreviewThatFailsOnItsWorkerIsToldAndLeavesTheScene)
{
    const DirectorSnapshot before = takeDirectorSnapshot(d);
    RecordingUserMessages& messages = vktest::userMessages();
    openFromCommand([&](PhysicsPreviewDialog& dialog) {
        int steps = 0;
        dialog.beforeEachStep = [&] {
            if (++steps == 5)
                throw std::bad_alloc();
        };
        messages.clear();
        previewCount(dialog, 200);
        EXPECT_EQ(steps, 5);
        EXPECT_EQ(dialog.firstFrame(), -1);
        EXPECT_FALSE(dialog.applyButton->isEnabled());
        EXPECT_EQ(dialog.progressWindow(), nullptr);
        EXPECT_TRUE(dialog.previewButton->isEnabled());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Physics Preview"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("The preview stopped before its end.\n\n"
                                                         "There was not enough memory."));
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)))
            << "the stopped Preview left frames behind";

        // The system will start no thread for the run at all.
        dialog.beforeEachStep = nullptr;
        messages.clear();
        {
            const ScopedParallelThreadStarter noThreads([](std::function<void()>) -> std::thread {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            });
            previewCount(dialog, 200);
        }
        EXPECT_EQ(dialog.firstFrame(), -1);
        EXPECT_TRUE(dialog.previewButton->isEnabled());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("The preview stopped before its end.\n\n"
                                                         "The system would start no further "
                                                         "thread."));
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)));

        messages.clear();
        previewCount(dialog, 20);
        EXPECT_EQ(dialog.firstFrame(), 16);
        EXPECT_EQ(dialog.lastFrame(), 35);
        EXPECT_TRUE(messages.shown.empty());
    });
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)));
}

} // namespace
