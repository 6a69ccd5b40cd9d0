// The canvas offers its mouse events to the timing-path tools before the drawing tools: what they
// take never reaches the drawing tools, and what they leave does. A press on something the
// person armed or points at on purpose, the look pad among them, is not theirs.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "stopmotion/motion_path_viewport.h"
#include "stopmotion/stop_motion_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

// At zoom 1 with the scene origin at widget (200, 150): scene point = widget point − (200, 150).
class CanvasPathInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host().reset();
        host().resetMotionPaths();
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.playhead = 0;
        d.currentTool = Viewer::kDrawTool;
        d.toolModifiersOverride = ToolModifiers{};
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.zoom = 1.0;
        host().setPathsOverlayVisible(true);
    }
    void TearDown() override
    {
        host().reset();
        host().resetMotionPaths();
    }
    static StopMotionHost& host() { return StopMotionHost::instance(); }

    void send(QEvent::Type type, QPointF scene, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF widget = scene + viewer.origin;
        QMouseEvent event(type, widget, viewer.mapToGlobal(widget), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&viewer, &event);
    }
    void drag(const std::vector<QPointF>& path)
    {
        send(QEvent::MouseButtonPress, path.front(), Qt::LeftButton, Qt::LeftButton);
        for (std::size_t i = 1; i < path.size(); ++i)
            send(QEvent::MouseMove, path[i], Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, path.back(), Qt::LeftButton, Qt::NoButton);
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(CanvasPathInput, ARectangleDragOnTheCanvasMakesAPathAndNoStroke)
{
    host().setActivePathTool(StopMotionHost::Rect);
    drag({{60, 40}, {20, 10}, {-40, -30}});
    ASSERT_EQ(host().motionPaths.size(), 1u);
    EXPECT_EQ(host().motionPaths[0].type, MotionPath::Rectangle);
    EXPECT_EQ(host().motionPaths[0].points, (QList<QPointF>{QPointF(-40, -30), QPointF(60, 40)}))
        << "in scene units, top-left first";
    EXPECT_EQ(viewer.freehandBuildCount, 0);
}

// Playback started before the button was let go: the release ends the drag without acting, so
// no shape stays drawn and a scale is ended where it got to.
TEST_F(CanvasPathInput, AReleaseDuringPlaybackLeavesNoDragArmed)
{
    ASSERT_NE(viewer.motionPathViewport, nullptr);
    host().setActivePathTool(StopMotionHost::Rect);
    send(QEvent::MouseButtonPress, {60, 40}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {-40, -30}, Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(viewer.motionPathViewport->isDragging());
    viewer.paintPlaying = true;
    send(QEvent::MouseButtonRelease, {-40, -30}, Qt::LeftButton, Qt::NoButton);
    viewer.paintPlaying = false;
    EXPECT_FALSE(viewer.motionPathViewport->isDragging());
    EXPECT_TRUE(host().motionPaths.empty()) << "a release not acted on adds no path";

    // The paths hidden between press and release: the same.
    send(QEvent::MouseButtonPress, {60, 40}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {-40, -30}, Qt::NoButton, Qt::LeftButton);
    host().setPathsOverlayVisible(false);
    send(QEvent::MouseButtonRelease, {-40, -30}, Qt::LeftButton, Qt::NoButton);
    host().setPathsOverlayVisible(true);
    EXPECT_FALSE(viewer.motionPathViewport->isDragging());
}

TEST_F(CanvasPathInput, TheBypassToolLeavesEveryEventToTheDrawingTools)
{
    host().setActivePathTool(StopMotionHost::Bypass);
    host().deleteTarget = StopMotionHost::DeleteMotionPath;
    drag({{0, 0}, {10, 0}, {20, 5}, {30, 20}, {40, 40}});
    EXPECT_EQ(viewer.freehandBuildCount, 1);
    EXPECT_TRUE(host().motionPaths.empty());
    EXPECT_EQ(host().deleteTarget, StopMotionHost::DeleteNothing)
        << "a press the paths leave makes Delete act on the canvas";
}

TEST_F(CanvasPathInput, AMovePressOnEmptyCanvasDeselectsAndGoesNoFurther)
{
    MotionPath line;
    line.type = MotionPath::Line;
    line.points = {QPointF(100, 100), QPointF(150, 100)};
    host().addMotionPath(line);
    host().setActivePathTool(StopMotionHost::Move);
    std::vector<int> selected;
    QObject::connect(&host(), &StopMotionHost::newPathSelected, &viewer,
                     [&](int index) { selected.push_back(index); });
    drag({{-50, -50}, {-40, -40}, {-30, -30}});
    EXPECT_EQ(selected, (std::vector<int>{-1}));
    EXPECT_EQ(viewer.freehandBuildCount, 0);
    EXPECT_EQ(host().motionPaths[0].points[0], QPointF(100, 100));
}

TEST_F(CanvasPathInput, APressOnTheLookPadDragsTheLookWhileAPathToolIsChosen)
{
    host().setActivePathTool(StopMotionHost::Rect);
    host().deleteTarget = StopMotionHost::DeleteMotionPath;
    // Shown by the paint over a clip with generated eyes: an ellipse of radius 10 at the origin.
    viewer.lookPadShown = true;
    viewer.lookPadCenter = QPointF(0, 0);
    viewer.lookPadRadii = QPointF(10, 10);
    send(QEvent::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(viewer.lookDragActive);
    EXPECT_FALSE(viewer.motionPathViewport->isDragging());
    send(QEvent::MouseMove, {40, 30}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {40, 30}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(viewer.lookDragActive);
    EXPECT_TRUE(host().motionPaths.empty());
    EXPECT_EQ(host().deleteTarget, StopMotionHost::DeleteNothing);

    // Outside the ellipse the rectangle tool has the press.
    drag({{60, 40}, {20, 10}, {-40, -30}});
    EXPECT_FALSE(viewer.lookDragActive);
    EXPECT_EQ(host().motionPaths.size(), 1u);
    viewer.lookPadShown = false;
}
