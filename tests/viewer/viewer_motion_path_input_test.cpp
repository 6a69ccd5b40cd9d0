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
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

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

// A second button pressed and let go while the left one drags a shape or a stroke: the drag goes
// on, and the left release alone ends it with the whole gesture.
TEST_F(CanvasPathInput, AnotherButtonLetGoMidDragLeavesTheDragToTheLeftRelease)
{
    const struct
    {
        StopMotionHost::PathTool tool;
        int type;
    } cases[] = {
        {StopMotionHost::Freehand, MotionPath::Freehand},
        {StopMotionHost::Line, MotionPath::Line},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tool));
        host().resetMotionPaths();
        host().setActivePathTool(c.tool);
        send(QEvent::MouseButtonPress, {-150, 0}, Qt::LeftButton, Qt::LeftButton);
        for (int x = -148; x <= 0; x += 2)
            send(QEvent::MouseMove, {double(x), 20.0 * std::sin(x / 30.0)}, Qt::NoButton,
                 Qt::LeftButton);
        send(QEvent::MouseButtonPress, {0, 0}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        send(QEvent::MouseButtonRelease, {0, 0}, Qt::RightButton, Qt::LeftButton);
        EXPECT_TRUE(viewer.motionPathViewport->isDragging()) << "the left button still drags";
        EXPECT_TRUE(host().motionPaths.empty()) << "nothing is made before the left release";
        for (int x = 2; x <= 150; x += 2)
            send(QEvent::MouseMove, {double(x), 20.0 * std::sin(x / 30.0)}, Qt::NoButton,
                 Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {150, 20.0 * std::sin(5.0)}, Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(viewer.motionPathViewport->isDragging());
        ASSERT_EQ(host().motionPaths.size(), 1u);
        const MotionPath& made = host().motionPaths[0];
        EXPECT_EQ(made.type, c.type);
        // The path reaches the end of the drag, past where the other button was let go.
        EXPECT_GT(made.painterPath.boundingRect().right(), 140.0);
        EXPECT_LT(made.painterPath.boundingRect().left(), -140.0);
        EXPECT_TRUE(viewer.motionPathViewport->freeDraw().samples.empty());
        EXPECT_EQ(viewer.freehandBuildCount, 0) << "no stroke reached the drawing tools";
    }
}

// The handles of the path selected before are not those of the one selected now: a press where
// the old path's corner was selects the old path, and the new one keeps its size.
TEST_F(CanvasPathInput, APressOnThePreviousPathsCornerDoesNotScaleTheNewOne)
{
    MotionPath first;
    first.type = MotionPath::Rectangle;
    first.points = {QPointF(-150, -100), QPointF(-50, -50)};
    host().addMotionPath(first);
    host().setActivePathTool(StopMotionHost::Move);
    drag({{-100, -75}, {-100, -75}});
    ASSERT_EQ(host().selectedMotionPathIndex, 0);
    QImage frame(400, 300, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&frame);
        viewer.motionPathViewport->paint(painter); // the handles of the first path are drawn
    }
    ASSERT_TRUE(viewer.motionPathViewport->handleRects()[7].contains(QPoint(-50, -50)));

    host().setActivePathTool(StopMotionHost::Rect);
    drag({{50, 50}, {100, 75}, {150, 100}});
    ASSERT_EQ(host().selectedMotionPathIndex, 1);
    host().setActivePathTool(StopMotionHost::Move);
    drag({{-50, -50}, {-20, -20}, {0, 0}});
    EXPECT_EQ(host().motionPaths[1].points, (QList<QPointF>{QPointF(50, 50), QPointF(150, 100)}))
        << "the new path keeps its size";
    EXPECT_EQ(host().selectedMotionPathIndex, 0) << "the press selects the path under it";
}

// Another path tool chosen during a drag (a shortcut can do it with the button held): the drag is
// not finished by the new tool, a scale edit is ended where it got to, and the next scale works
// from the shape as it then is.
TEST_F(CanvasPathInput, AnotherPathToolChosenMidDragEndsTheDragCleanly)
{
    MotionPath box;
    box.type = MotionPath::Rectangle;
    box.points = {QPointF(-100, -50), QPointF(0, 0)};
    host().addMotionPath(box);
    host().setActivePathTool(StopMotionHost::Move);
    QImage frame(400, 300, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter painter(&frame);
        viewer.motionPathViewport->paint(painter);
    };
    paint();
    ASSERT_TRUE(viewer.motionPathViewport->handleRects()[7].contains(QPoint(0, 0)));
    // Drag the bottom-right corner past the top-left one, then the Line tool is chosen.
    send(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {-150, -80}, Qt::NoButton, Qt::LeftButton);
    host().setActivePathTool(StopMotionHost::Line);
    send(QEvent::MouseMove, {-160, -90}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {-160, -90}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(viewer.motionPathViewport->isDragging());
    ASSERT_EQ(host().motionPaths.size(), 1u) << "the Line tool made nothing of the drag";
    const MotionPath& scaled = host().motionPaths[0];
    EXPECT_EQ(scaled.editAspect, -1.0) << "the scale edit is ended";
    EXPECT_TRUE(scaled.editPoints.isEmpty());
    EXPECT_EQ(scaled.points, (QList<QPointF>{QPointF(-150, -80), QPointF(-100, -50)}))
        << "where the last move took it, put back in order";

    // A new scale drag begins from that shape: its bottom-right corner to (-50, -20).
    host().setActivePathTool(StopMotionHost::Move);
    paint();
    drag({{-100, -50}, {-70, -30}, {-50, -20}});
    EXPECT_EQ(host().motionPaths[0].points,
              (QList<QPointF>{QPointF(-150, -80), QPointF(-50, -20)}));

    // A freehand stroke cut short by the Rectangle tool leaves no stroke drawn.
    host().setActivePathTool(StopMotionHost::Freehand);
    send(QEvent::MouseButtonPress, {-150, 100}, Qt::LeftButton, Qt::LeftButton);
    for (int x = -148; x <= 100; x += 4)
        send(QEvent::MouseMove, {double(x), 100.0 + 20.0 * std::sin(x / 30.0)}, Qt::NoButton,
             Qt::LeftButton);
    ASSERT_FALSE(viewer.motionPathViewport->freeDraw().samples.empty());
    host().setActivePathTool(StopMotionHost::Rect);
    send(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(viewer.motionPathViewport->freeDraw().samples.empty());
    EXPECT_EQ(host().motionPaths.size(), 1u);
}
