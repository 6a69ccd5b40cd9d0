// The Bone tool's options follow the timeline: moving to another key shows that key's chain mode,
// solver and mesh edge, and a new frame selection shows how many keys the next rig edit changes.
// Keys are picked the way a person picks them, by clicks and drags on the advanced timeline.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "director/core/director.h"
#include "director/skin/skin_settings.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "panels/top_bar.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/frame_viewer.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using cmdtest::command;

// The host's deformation settings on one key.
struct BarRefreshHostSettings
{
    bool curved = false;
    bool flexi = false;
    double edge = 24.0;
};

// A grey 200 x 400 picture on host 1 of figure 7 (from (0, -100) to (0, 100)), bound to bones 2
// and 3 above it, with the given settings on the host.
Figure barRefreshRiggedFigure(const BarRefreshHostSettings& settings)
{
    Figure figure = canvaswin::boneToolFigure();
    Segment& host = figure.segments[0];
    host.curvedChain = settings.curved;
    host.flexiSolver = settings.flexi;
    host.meshEdge = settings.edge;
    return figure;
}

struct BindBarRefreshWindow : ::testing::Test
{
    std::unique_ptr<MainWindow> window;
    Director& d = Director::instance();
    TopBar* bar = nullptr;

    // Key 0: curved chain, the image solver, edge 16. Keys 5 and 10: straight, flexi, edge 30.
    // Key 15 holds no figure.
    const BarRefreshHostSettings keyZero{true, true, 16.0};
    const BarRefreshHostSettings laterKeys{false, false, 30.0};

    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        window->resize(1400, 900);
        ASSERT_TRUE(cmdtest::showActive(*window));
        ASSERT_TRUE(window->applyAdvancedTimelineMode(true, false));
        bar = window->topBarWidget();
        ASSERT_NE(bar, nullptr);

        QPixmap picture(200, 400);
        picture.fill(QColor(90, 90, 90));
        canvaswin::putPicture(d, picture);
        auto& frames = d.layers.at(std::size_t(d.activeLayer)).frames;
        frames[0].figures = {barRefreshRiggedFigure(keyZero)};
        for (int key : {5, 10})
            frames[key].figures = {barRefreshRiggedFigure(laterKeys)};
        frames[15] = Frame();
        d.invalidateFinalFrameCache();
        timeline()->refresh();

        // On key 0, the Bone tool chosen with the host selected, and a click on the picture.
        clickKey(0);
        d.selectedFigures = {7};
        d.selectedSegment = 1;
        command("bind_tool")->trigger();
        ASSERT_EQ(d.currentTool, 20);
        Viewer* viewer = window->viewerWidget();
        const canvaswin::CanvasMap map(*viewer);
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({25, 40}));
        QCoreApplication::processEvents();
        ASSERT_EQ(d.skinHostFigureId, 7);
        ASSERT_EQ(d.skinHostSegmentId, 1);
    }
    void TearDown() override { window.reset(); }

    AdvancedTimeline* timeline() { return window->timelineWidget()->advancedTimelineWidget(); }
    ATTrackContent* track() { return timeline()->trackContent(); }
    // The host on the key (segment 1 is the figure's first).
    Segment& hostAt(int key)
    {
        Figure* figure =
            d.layers.at(std::size_t(d.activeLayer)).frames.at(key).findFigureMutable(7);
        EXPECT_NE(figure, nullptr) << key;
        return figure->segments.at(std::size_t(figure->getSegmentPosition(1)));
    }

    // A point on the active layer's row (its upper part, clear of the effect strip).
    QPoint onLayerRow(int frame)
    {
        const std::vector<TimelineRow> rows = timelineRows(timeline());
        int row = -1;
        for (std::size_t i = 0; i < rows.size() && row < 0; ++i)
            if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == d.activeLayer)
                row = static_cast<int>(i);
        EXPECT_GE(row, 0);
        const int w = timelineFrameWidth();
        return {frame * w + w / 2, row * kTimelineRowHeight + 10};
    }
    void send(QEvent::Type type, int frame, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint pos = onLayerRow(frame);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), track()->mapToGlobal(QPointF(pos)), button, buttons,
                          modifiers);
        QCoreApplication::sendEvent(track(), &event);
        QCoreApplication::processEvents();
    }
    void clickKey(int frame, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, frame, Qt::LeftButton, modifiers);
        send(QEvent::MouseButtonRelease, frame, Qt::NoButton, modifiers);
    }
    // What the bar's three controls show.
    BarRefreshHostSettings shown() const
    {
        return {bar->bindChainModeToggle->currentIndex() == 1,
                bar->bindSolverToggle->currentIndex() == 1, bar->bindMeshEdgeSlider->getValue()};
    }
    // Sets the mesh-edge slider's handle to the position that shows the value, as a drag does.
    void moveEdgeHandle(double value)
    {
        QSlider* slider = bar->bindMeshEdgeSlider->slider();
        int position = slider->minimum();
        while (position < slider->maximum() &&
               bar->bindMeshEdgeSlider->sliderPositionToValue(position) < value)
            ++position;
        ASSERT_EQ(bar->bindMeshEdgeSlider->sliderPositionToValue(position), value);
        slider->setValue(position);
    }
};

void expectShows(const BarRefreshHostSettings& shown, const BarRefreshHostSettings& wanted, int key)
{
    EXPECT_EQ(shown.curved, wanted.curved) << "chain mode on key " << key;
    EXPECT_EQ(shown.flexi, wanted.flexi) << "solver on key " << key;
    EXPECT_EQ(shown.edge, wanted.edge) << "mesh edge on key " << key;
}

TEST_F(BindBarRefreshWindow, TheSettingsShownFollowThePlayheadToAnotherKey)
{
    expectShows(shown(), keyZero, 0);
    // Key 5, key 0 again, then past the figure: the defaults of a key without the host.
    for (const auto& [key, wanted] :
         {std::pair{5, laterKeys}, {0, keyZero}, {15, BarRefreshHostSettings{}}}) {
        clickKey(key);
        ASSERT_EQ(d.currentFrame, key);
        expectShows(shown(), wanted, key);
        EXPECT_EQ(bar->bindResetCurvesButton->isVisible(), wanted.curved) << key;
    }

    // On key 5 the chain toggle shows "Straight", so a click on "Curved" curves key 5's host
    // and leaves key 0 as it was.
    clickKey(5);
    SegmentedToggle* chain = bar->bindChainModeToggle;
    const QPoint onCurved(chain->width() * 3 / 4, chain->height() / 2);
    ASSERT_EQ(chain->segmentText(chain->indexAt(onCurved)), QStringLiteral("Curved"));
    QTest::mouseClick(chain, Qt::LeftButton, Qt::NoModifier, onCurved);
    EXPECT_TRUE(hostAt(5).curvedChain);
    EXPECT_FALSE(hostAt(10).curvedChain);
    EXPECT_TRUE(hostAt(0).curvedChain);
}

TEST_F(BindBarRefreshWindow, TheScopeLabelCountsTheKeysOfANewSelection)
{
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: this frame"));

    // Shift+click on key 10 selects keys 0, 5 and 10 with the playhead on 10.
    clickKey(10, Qt::ShiftModifier);
    ASSERT_EQ(d.currentFrame, 10);
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: 3 frames"));

    // A click on key 15, outside the selection, selects it alone.
    clickKey(15);
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: this frame"));

    // A drag across the layer row from frame 2 to frame 11 selects the keys that start there,
    // 5 and 10; the playhead stays on frame 2, between keys, where the canvas shows a tween: no
    // keyframe at the playhead, so the scope is empty.
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    for (int frame = 3; frame <= 11; ++frame)
        send(QEvent::MouseMove, frame, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 11, Qt::NoButton);
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{5, 10}));
    ASSERT_EQ(d.playhead, 2);
    ASSERT_TRUE(d.onTweenFrame);
    EXPECT_TRUE(d.skinScopeKeys().empty());
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: this frame"));

    // Select All Frames: the four keys, the playhead on the last one, which holds no host.
    clickKey(0);
    command("select_all_frames")->trigger();
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: 4 frames"));
}

// The classic strip's drag selection reaches the label too: a press on key 15 (index 3) and a
// drag back to key 5 (index 1) select keys 5, 10 and 15 with the playhead on 15.
TEST_F(BindBarRefreshWindow, TheScopeLabelFollowsADragAlongTheClassicStrip)
{
    ASSERT_TRUE(window->applyAdvancedTimelineMode(false, false));
    QCoreApplication::processEvents();
    FrameViewer* strip = window->timelineWidget()->frameViewerWidget();
    ASSERT_TRUE(strip->isVisible());
    const int pitch = strip->getOneFrameWidth();
    const auto cell = [&](int index) { return QPoint(index * pitch + pitch / 2, 60); };
    // The strip reads the pointer's place while a button is down, as the X server has it.
    const auto send = [&](QEvent::Type type, int index, Qt::MouseButtons buttons) {
        const QPoint pos = cell(index);
        QCursor::setPos(strip->mapToGlobal(pos));
        QCoreApplication::processEvents();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), strip->mapToGlobal(QPointF(pos)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &event);
        QCoreApplication::processEvents();
    };
    send(QEvent::MouseButtonPress, 3, Qt::LeftButton);
    ASSERT_EQ(d.currentFrame, 15);
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: this frame"));
    send(QEvent::MouseMove, 2, Qt::LeftButton);
    send(QEvent::MouseMove, 1, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 1, Qt::NoButton);
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: 3 frames"));
}

// The playhead leaves the host's keyframe while the mesh-edge slider is being dragged: the release
// still closes the drag's gesture, so the edge it set is one undo step and the next edit is not
// recorded under key 0.
TEST_F(BindBarRefreshWindow, ASliderReleaseAfterThePlayheadLeftTheHostClosesTheDrag)
{
    QSlider* slider = bar->bindMeshEdgeSlider->slider();
    slider->setSliderDown(true);
    moveEdgeHandle(20);
    ASSERT_TRUE(d.skinGestureOpen);
    EXPECT_EQ(hostAt(0).meshEdge, 20.0);
    clickKey(15);
    slider->setSliderDown(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.skinGestureOpen);
    EXPECT_FALSE(d.skinMeshEdgeGestureOwned);

    // The next edit, on key 5, is a record of its own: undoing it leaves key 0's edge at 20,
    // undoing again brings it back to 16.
    clickKey(5);
    SegmentedToggle* chain = bar->bindChainModeToggle;
    QTest::mouseClick(chain, Qt::LeftButton, Qt::NoModifier,
                      QPoint(chain->width() * 3 / 4, chain->height() / 2));
    ASSERT_TRUE(hostAt(5).curvedChain);
    EXPECT_FALSE(d.skinGestureOpen);
    command("undo")->trigger();
    EXPECT_FALSE(hostAt(5).curvedChain);
    EXPECT_EQ(hostAt(0).meshEdge, 20.0);
    command("undo")->trigger();
    EXPECT_EQ(hostAt(0).meshEdge, 16.0);
}

// The playhead moved to another key holding the host during the drag: the drag's edits on each
// key are undone with that key, the last first.
TEST_F(BindBarRefreshWindow, ASliderDragThatMovesToAnotherHostKeyUndoesKeyByKey)
{
    QSlider* slider = bar->bindMeshEdgeSlider->slider();
    slider->setSliderDown(true);
    moveEdgeHandle(20);
    ASSERT_EQ(hostAt(0).meshEdge, 20.0);
    clickKey(5);
    moveEdgeHandle(22);
    ASSERT_EQ(hostAt(5).meshEdge, 22.0);
    slider->setSliderDown(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.skinGestureOpen);

    command("undo")->trigger();
    EXPECT_EQ(hostAt(5).meshEdge, 30.0);
    EXPECT_EQ(hostAt(0).meshEdge, 20.0);
    command("undo")->trigger();
    EXPECT_EQ(hostAt(0).meshEdge, 16.0);
    EXPECT_EQ(hostAt(5).meshEdge, 30.0);
}

// The playhead moves from key 0 into a kept selection of keys 5 and 10 during the drag: closing
// the record of key 0 copies nothing onto the selection's keys, so undoing the drag there brings
// back each key's own settings.
TEST_F(BindBarRefreshWindow, ASliderDragThatMovesIntoAKeptSelectionUndoesEachKeysOwnRig)
{
    // Key 10 is told apart from key 5 by its chain mode.
    hostAt(10).curvedChain = true;
    d.invalidateFinalFrameCache();
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    for (int frame = 3; frame <= 11; ++frame)
        send(QEvent::MouseMove, frame, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 11, Qt::NoButton);
    const std::vector<int> selection{5, 10};
    ASSERT_EQ(d.selectedFrames, selection);
    // The playhead back on key 0 with the selection kept, which no timeline click leaves: the
    // playhead moved, then the selection put back, as a scope of key 0 beside a selection
    // elsewhere.
    d.setPlayheadAt(0, true, false);
    d.selectedFrames = selection;
    skinSyncBindBar(d);
    ASSERT_EQ(d.currentFrame, 0);
    ASSERT_FALSE(d.onTweenFrame);
    ASSERT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: this frame"));

    QSlider* slider = bar->bindMeshEdgeSlider->slider();
    slider->setSliderDown(true);
    moveEdgeHandle(20);
    ASSERT_EQ(hostAt(0).meshEdge, 20.0);
    clickKey(5);
    ASSERT_EQ(d.currentFrame, 5);
    ASSERT_EQ(d.selectedFrames, selection);
    moveEdgeHandle(22);
    EXPECT_EQ(hostAt(5).meshEdge, 22.0);
    EXPECT_EQ(hostAt(10).meshEdge, 22.0);
    slider->setSliderDown(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.skinGestureOpen);

    command("undo")->trigger();
    EXPECT_EQ(hostAt(5).meshEdge, 30.0);
    EXPECT_FALSE(hostAt(5).curvedChain);
    EXPECT_EQ(hostAt(10).meshEdge, 30.0);
    EXPECT_TRUE(hostAt(10).curvedChain);
    EXPECT_EQ(hostAt(0).meshEdge, 20.0);
    command("undo")->trigger();
    EXPECT_EQ(hostAt(0).meshEdge, 16.0);
    EXPECT_TRUE(hostAt(0).curvedChain);
    EXPECT_EQ(hostAt(10).meshEdge, 30.0);
    EXPECT_TRUE(hostAt(10).curvedChain);
}

// Keys 5 and 10 hold the same settings: moving between them leaves the bar's layout alone (the
// sync runs on every playhead move, playback's included).
TEST_F(BindBarRefreshWindow, AMoveBetweenKeysShowingTheSameSettingsDoesNotLayTheBarOutAgain)
{
    clickKey(5);
    const int refreshes = bar->layoutRefreshCount();
    clickKey(10);
    EXPECT_EQ(bar->layoutRefreshCount(), refreshes);
    clickKey(0); // curved: Reset Curves shows, the bar is laid out again
    EXPECT_GT(bar->layoutRefreshCount(), refreshes);
}

TEST_F(BindBarRefreshWindow, AnotherKeyGetsTheRigAtRestAndTheKeyLeftGetsItsPoseBack)
{
    // Bone 3 leans right on key 0 and left on key 10, whose figure stands 120 units further
    // right. Chosen again on key 0, the tool lays key 0's rig at rest on its picture.
    command("move_tool")->trigger();
    const QPointF keyZeroPose(60, -50);
    const QPointF keyTenPose(-60, -50);
    auto bone = [&](int key, int id) -> Segment& {
        Figure* figure =
            d.layers.at(std::size_t(d.activeLayer)).frames.at(key).findFigureMutable(7);
        return figure->segments.at(std::size_t(figure->getSegmentPosition(id)));
    };
    Figure& moved = *d.layers.at(std::size_t(d.activeLayer)).frames.at(10).findFigureMutable(7);
    moved.setLocation(QPointF(120, -100));
    bone(0, 3).setLocation(keyZeroPose);
    bone(0, 3).setLengthAndAngle();
    bone(10, 3).setLocation(keyTenPose);
    bone(10, 3).setLengthAndAngle();
    d.invalidateFinalFrameCache();
    d.selectedFigures = {7};
    d.selectedSegment = 1;
    command("bind_tool")->trigger();
    ASSERT_EQ(d.currentTool, 20);
    ASSERT_EQ(bone(0, 3).location, QPointF(0, -80));
    ASSERT_TRUE(d.skinBindFrozen);
    const QPointF frozenOnZero = d.skinFreezeStart;

    // On key 10 the picture is held where key 10's figure has it, the rig there lies at rest,
    // and key 0 shows its own pose again.
    clickKey(10);
    ASSERT_EQ(d.currentFrame, 10);
    EXPECT_EQ(bone(0, 3).location, keyZeroPose);
    EXPECT_EQ(bone(10, 3).location, QPointF(0, -80));
    EXPECT_EQ(d.skinHostFigureId, 7);
    ASSERT_TRUE(d.skinBindFrozen);
    EXPECT_NEAR(d.skinFreezeStart.x(), frozenOnZero.x() + 120, 1e-9);
    EXPECT_NEAR(d.skinFreezeStart.y(), frozenOnZero.y(), 1e-9);

    // Bone 3's tip, at rest at (120, -80), dragged a little; leaving the tool gives key 10 its
    // pose back, with its figure where it stood.
    Viewer* viewer = window->viewerWidget();
    const canvaswin::CanvasMap map(*viewer);
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({120, -80}));
    QTest::mouseMove(viewer, map.toWidget({124, -80}));
    QTest::mouseMove(viewer, map.toWidget({128, -80}));
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({128, -80}));
    QCoreApplication::processEvents();
    EXPECT_NE(bone(10, 3).location, QPointF(0, -80)) << "the drag moved the rest joint";
    command("move_tool")->trigger();
    EXPECT_EQ(bone(10, 3).location, keyTenPose);
    EXPECT_EQ(bone(10, 2).location, QPointF(0, -100));
    EXPECT_EQ(d.layers.at(std::size_t(d.activeLayer)).frames.at(10).findFigure(7)->location,
              QPointF(120, -100));
    EXPECT_EQ(bone(0, 3).location, keyZeroPose);
}

} // namespace
