// Tool drags on the canvas of the shown window that end without their own release: another tool
// chosen by its key while the button is held. Whatever the drag had changed is put back or kept
// as one step, and nothing of it stays armed for the next press.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

namespace {

constexpr int kDragEndsTweenTool = 10;
constexpr int kDragEndsMoveTool = 0;
constexpr int kDragEndsLinearTween = 1;

// One 40-unit bone to the right of `at`.
Figure dragEndsStick(int id, const QPointF& at)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(40.0, 0.0);
    bone.setLengthAndAngle();
    figure.addSegment(bone);
    return figure;
}

class ToolDragEndsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vktest::showActiveWindow(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
    }

    // The scene is as it stands now, saved: no step to undo and no modified mark.
    void settle()
    {
        d.invalidateFinalFrameCache();
        Undo::instance().clearAll();
        d.sceneModified = false;
        window.updateTitle();
        viewer->update();
        QCoreApplication::processEvents();
    }
    QPoint at(const QPointF& scene) const { return canvaswin::CanvasMap(*viewer).toWidget(scene); }
    void pressAt(const QPointF& scene)
    {
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, at(scene));
        QCoreApplication::processEvents();
    }
    void moveTo(const QPointF& scene)
    {
        QTest::mouseMove(viewer, at(scene));
        QCoreApplication::processEvents();
    }
    void releaseAt(const QPointF& scene)
    {
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, at(scene));
        QCoreApplication::processEvents();
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(viewer, k);
        QCoreApplication::processEvents();
    }
    void expectNothingRecorded()
    {
        EXPECT_EQ(Undo::instance().undos().size(), 0u);
        EXPECT_FALSE(Undo::instance().isPending());
        EXPECT_FALSE(d.sceneModified);
        EXPECT_FALSE(window.windowTitle().endsWith(QLatin1Char('*')))
            << window.windowTitle().toStdString();
    }

    MainWindow window;
    Director& d = Director::instance();
    Viewer* viewer = nullptr;
};

// A tween drag on a key, half way toward the next key, when V chooses the Move tool before the
// button comes up: the key keeps its own pose, with no step and no change marked.
TEST_F(ToolDragEndsWindow, ChoosingAnotherToolMidTweenDragLeavesTheKeyAsItWas)
{
    Layer& layer = d.layers[std::size_t(d.activeLayer)];
    layer.frames.clear();
    Frame first;
    first.figures = {dragEndsStick(1, {0.0, 0.0})};
    first.tweenType = kDragEndsLinearTween;
    Frame second;
    second.figures = {dragEndsStick(1, {200.0, 0.0})};
    second.tweenType = kDragEndsLinearTween;
    layer.frames[0] = first;
    layer.frames[10] = second;
    Utilities::instance().setUsedFigureId(1);
    d.setPlayheadAt(0, false, false);
    for (auto& [index, frame] : layer.frames)
        d.buildRenderItems(frame, d.activeLayer, 1, false);
    cmdtest::command("tween_tool")->trigger();
    ASSERT_EQ(d.currentTool, kDragEndsTweenTool);
    settle();

    pressAt({40.0, 0.0});
    ASSERT_TRUE(d.tweenDragActive);
    moveTo({90.0, 0.0});
    moveTo({140.0, 0.0});
    // 100 units right of the press, to the canvas's pixel: half way to the next key's (200, 0).
    ASSERT_NEAR(layer.frames.at(0).findFigure(1)->location.x(), 100.0, 2.0);
    key(Qt::Key_V);
    ASSERT_EQ(d.currentTool, kDragEndsMoveTool);
    releaseAt({140.0, 0.0});

    EXPECT_FALSE(d.tweenDragActive);
    EXPECT_EQ(layer.frames.at(0).findFigure(1)->location, QPointF(0.0, 0.0));
    EXPECT_EQ(layer.frames.at(10).findFigure(1)->location, QPointF(200.0, 0.0));
    expectNothingRecorded();
}

} // namespace
