// In-between frames made keys from the shown window: the tween tool's press on a tweened figure,
// the control bar's tween-key button that lets any tool pick a figure on an in-between, and what
// a press on empty canvas does there.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/director_test_scene.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/layer.h"
#include "timeline/controls.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <vector>

using cmdtest::command;

namespace {

constexpr int kBridgeLinear = 1;
constexpr int kBridgeBackgroundRow = 3;

// Figure 1, an arm of two bones, stands with its root at x 0 on key 0 and at x 100 on key 10;
// Linear between them.
void putBridgeKeys(Director& d)
{
    Layer& layer = d.layers.at(static_cast<std::size_t>(d.activeLayer));
    layer.frames.clear();
    layer.frames[0] = vktest::frameOf({vktest::armFigure(1, {0.0, 0.0}, 2)}, kBridgeLinear);
    layer.frames[10] = vktest::frameOf({vktest::armFigure(1, {100.0, 0.0}, 2)}, kBridgeLinear);
    Utilities::instance().setUsedFigureId(1);
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.selectedFigures.clear();
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    QApplication::processEvents();
}

std::vector<int> bridgeKeys(const Director& d)
{
    std::vector<int> keys;
    for (const auto& entry : d.layers.at(static_cast<std::size_t>(d.activeLayer)).frames)
        keys.push_back(entry.first);
    return keys;
}

// Steps the playhead with the Next Frame key, as a person does.
void stepForward(QWidget& window, int frames)
{
    for (int i = 0; i < frames; ++i)
        QTest::keyClick(&window, Qt::Key_Period);
    QApplication::processEvents();
}

void pressCanvasAt(Viewer* viewer, const QPointF& scene)
{
    const QPoint at = viewer->canvasPointToWidget(scene).toPoint();
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// Frame 5 of the span 0..10 has 9 in-betweens: t = 5 / (9 + 1) = 0.5, so the root stands at
// 0 + 0.5 * 100 = 50 and the arm's end joint at 50 + 2 * 40 = 130.
constexpr double kRootAtFive = 50.0;
constexpr double kEndAtFive = 130.0;

} // namespace

// A tween-tool drag that starts on the tweened figure at frame 5 makes the key and blends it in
// one gesture, so one Ctrl+Z takes back both.
TEST(MainWindowTweenBridge, ADragFromAnInBetweenMakesItsKeyAndBlendAsOneStep)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    putBridgeKeys(d);
    stepForward(window, 5);
    ASSERT_TRUE(d.onTweenFrame);
    command("tween_tool")->trigger();
    const std::size_t records = Undo::instance().undos().size();

    const auto widgetAt = [viewer](const QPointF& scene) {
        return viewer->canvasPointToWidget(scene).toPoint();
    };
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, widgetAt({kEndAtFive, 0.0}));
    QApplication::processEvents();
    for (double dx : {30.0, 60.0, 100.0}) {
        QTest::mouseMove(viewer, widgetAt({kEndAtFive + dx, 0.0}));
        QApplication::processEvents();
    }
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier,
                        widgetAt({kEndAtFive + 100.0, 0.0}));
    QApplication::processEvents();
    ASSERT_EQ(bridgeKeys(d), (std::vector<int>{0, 5, 10}));
    // Blended toward key 10's root at x 100: the new key's root went right of where it stood.
    const Frame& made = d.layers.at(std::size_t(d.activeLayer)).frames.at(5);
    ASSERT_EQ(made.figures.size(), 1u);
    EXPECT_GT(made.figures[0].location.x(), kRootAtFive + 1.0);

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(bridgeKeys(d), (std::vector<int>{0, 10})) << "one Ctrl+Z takes the key back";
    EXPECT_EQ(Undo::instance().undos().size(), records);
    EXPECT_NEAR(d.getFinalFrame(5, d.activeLayer, true).figures.at(0).location.x(), kRootAtFive,
                1e-6);
}

// With the tween tool, a press on empty canvas at frame 5 makes no key and selects the background
// row; a press on the tweened figure makes frame 5 a key holding the pose shown there, with key
// 0's tween type, the playhead on it, and one Undo takes it back.
TEST(MainWindowTweenBridge, TheTweenToolsPressOnATweenedFigureMakesItAKey)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    putBridgeKeys(d);
    stepForward(window, 5);
    ASSERT_EQ(d.playhead, 5);
    ASSERT_TRUE(d.onTweenFrame);
    command("tween_tool")->trigger();
    ASSERT_EQ(d.currentTool, 10);
    const std::size_t records = Undo::instance().undos().size();

    pressCanvasAt(viewer, QPointF(kRootAtFive, 250.0));
    EXPECT_EQ(bridgeKeys(d), (std::vector<int>{0, 10})) << "a press on nothing makes no key";
    EXPECT_EQ(d.selectedPropRow, kBridgeBackgroundRow);
    EXPECT_EQ(Undo::instance().undos().size(), records);

    pressCanvasAt(viewer, QPointF(kEndAtFive, 0.0));
    ASSERT_EQ(bridgeKeys(d), (std::vector<int>{0, 5, 10}));
    const Frame& made = d.layers.at(std::size_t(d.activeLayer)).frames.at(5);
    ASSERT_EQ(made.figures.size(), 1u);
    EXPECT_NEAR(made.figures[0].location.x(), kRootAtFive, 1e-6);
    EXPECT_EQ(made.tweenType, kBridgeLinear);
    EXPECT_EQ(d.playhead, 5);
    EXPECT_EQ(d.currentFrame, 5);
    EXPECT_FALSE(d.onTweenFrame) << "the playhead stands on the new key";

    // The span is split: frame 2 now tweens 0 -> 50 over 4 in-betweens, t = 2/5, x = 20.
    EXPECT_NEAR(d.getFinalFrame(2, d.activeLayer, true).figures[0].location.x(), 20.0, 1e-6);

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(bridgeKeys(d), (std::vector<int>{0, 10})) << "one Ctrl+Z takes the key back";
    EXPECT_EQ(Undo::instance().undos().size(), records);
}

// The tween-key button shows on an in-between and switches the tween bridge: while it is down, a
// press of the move tool on the tweened figure makes frame 5 a key holding the shown pose; while
// it is up, the same press only selects the background row. One Ctrl+Z takes the key back.
TEST(MainWindowTweenBridge, TheTweenKeyButtonLetsTheMoveToolMakeAKey)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    ASSERT_TRUE(command("advanced_timeline")->isChecked());
    Viewer* viewer = window.viewerWidget();
    auto* controls = window.findChild<Controls*>();
    ASSERT_NE(controls, nullptr);
    QToolButton* tweenKey = controls->tweenKeyButton();
    ASSERT_NE(tweenKey, nullptr);
    putBridgeKeys(d);
    command("move_tool")->trigger();
    stepForward(window, 5);
    ASSERT_EQ(d.playhead, 5);
    ASSERT_TRUE(d.onTweenFrame);
    ASSERT_TRUE(tweenKey->isVisible()) << "the button shows inside a tween span";
    ASSERT_FALSE(tweenKey->isChecked());

    pressCanvasAt(viewer, QPointF(kEndAtFive, 0.0));
    EXPECT_EQ(bridgeKeys(d), (std::vector<int>{0, 10})) << "no bridge: the press makes no key";
    EXPECT_EQ(d.selectedPropRow, kBridgeBackgroundRow);

    QTest::mouseClick(tweenKey, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(tweenKey->isChecked());
    EXPECT_TRUE(d.tweenBridgeMode);
    ASSERT_EQ(d.playhead, 5) << "the click on the button left the playhead";
    ASSERT_TRUE(d.onTweenFrame);

    pressCanvasAt(viewer, QPointF(300.0, 250.0));
    EXPECT_EQ(bridgeKeys(d), (std::vector<int>{0, 10})) << "a press on nothing makes no key";

    pressCanvasAt(viewer, QPointF(kEndAtFive, 0.0));
    ASSERT_EQ(bridgeKeys(d), (std::vector<int>{0, 5, 10}));
    const Frame& made = d.layers.at(std::size_t(d.activeLayer)).frames.at(5);
    ASSERT_EQ(made.figures.size(), 1u);
    EXPECT_NEAR(made.figures[0].location.x(), kRootAtFive, 1e-6);
    EXPECT_EQ(made.tweenType, kBridgeLinear);
    EXPECT_EQ(d.playhead, 5);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(bridgeKeys(d), (std::vector<int>{0, 10})) << "one Ctrl+Z takes the key back";

    QTest::mouseClick(tweenKey, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(d.tweenBridgeMode) << "a second click ends the bridge";
}

// On a locked layer a press on the tweened figure at frame 5 makes no key and leaves no step,
// whether the tween tool presses or the move tool with the tween-key button down.
TEST(MainWindowTweenBridge, APressOnALockedLayersTweenedFigureMakesNoKey)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    ASSERT_TRUE(command("advanced_timeline")->isChecked());
    Viewer* viewer = window.viewerWidget();
    auto* controls = window.findChild<Controls*>();
    ASSERT_NE(controls, nullptr);
    QToolButton* tweenKey = controls->tweenKeyButton();
    ASSERT_NE(tweenKey, nullptr);
    putBridgeKeys(d);
    stepForward(window, 5);
    ASSERT_EQ(d.playhead, 5);
    ASSERT_TRUE(d.onTweenFrame);
    d.layers.at(std::size_t(d.activeLayer)).locked = true;
    d.sceneModified = false;
    const std::size_t records = Undo::instance().undos().size();

    command("tween_tool")->trigger();
    pressCanvasAt(viewer, QPointF(kEndAtFive, 0.0));
    EXPECT_EQ(bridgeKeys(d), (std::vector<int>{0, 10})) << "the tween tool made a key";

    command("move_tool")->trigger();
    QTest::mouseClick(tweenKey, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(d.tweenBridgeMode);
    pressCanvasAt(viewer, QPointF(kEndAtFive, 0.0));
    EXPECT_EQ(bridgeKeys(d), (std::vector<int>{0, 10})) << "the tween bridge made a key";
    EXPECT_EQ(Undo::instance().undos().size(), records);
    EXPECT_FALSE(d.sceneModified);
    QTest::mouseClick(tweenKey, Qt::LeftButton);
    QApplication::processEvents();
}
