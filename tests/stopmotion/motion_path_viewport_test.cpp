// The timing paths over the canvas: painted into a picture with a canvas transform (two widget
// pixels per canvas unit) and driven with the mouse events the canvas hands on.
#include "stopmotion/motion_path_viewport.h"
#include "stopmotion/stop_motion_host.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

// The mouse helpers multiply by it, the canvas callback divides by it and painted() scales by it.
// The tests that read pixels write the factor as a literal 2, so they have to change along with
// it.
constexpr double kZoom = 2.0;

// Each test gets a new overlay wired to the one shared host. The mouse helpers take canvas
// positions and return whether the overlay took the event; false means it is left to the canvas.
class PathOverlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host is a single instance that outlives each test, so paths and selection from an
        // earlier test would otherwise still be there.
        host().reset();
        host().resetMotionPaths();
        host().setPathsOverlayVisible(true);
        overlay = std::make_unique<MotionPathViewport>();
        // The callbacks map a widget position to the canvas, count repaint requests and tell
        // whether the frame is drawn offscreen. They read the fixture's members when called, so a
        // test can change `offscreen` later.
        overlay->setCanvas({[](const QPointF& p) { return p / kZoom; }, [this] { ++repaints; },
                            [this] { return offscreen; }});
        // The overlay is the context object, so the connection ends when the overlay is destroyed.
        QObject::connect(&host(), &StopMotionHost::newPathSelected, overlay.get(),
                         [this](int i) { selections.push_back(i); });
    }
    void TearDown() override
    {
        // The overlay goes first: that cuts the connections made with it as context, so no signal
        // from the resets below can reach a lambda holding a test's dead local, such as
        // `modified`.
        overlay.reset();
        host().reset();
        host().resetMotionPaths();
    }
    static StopMotionHost& host() { return StopMotionHost::instance(); }

    // Events at canvas positions, as the widget would report them.
    bool press(QPointF scene, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseButtonPress, scene * kZoom, scene * kZoom, button, button, mods);
        return overlay->handleMousePress(&e);
    }
    bool move(QPointF scene, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A move has no button of its own; the held left button is given only in the button state.
        QMouseEvent e(QEvent::MouseMove, scene * kZoom, scene * kZoom, Qt::NoButton, Qt::LeftButton,
                      mods);
        return overlay->handleMouseMove(&e);
    }
    bool release(QPointF scene, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The button state is the one after the event, so the left button is named as the cause
        // but no longer held.
        QMouseEvent e(QEvent::MouseButtonRelease, scene * kZoom, scene * kZoom, Qt::LeftButton,
                      Qt::NoButton, mods);
        return overlay->handleMouseRelease(&e);
    }

    QImage painted()
    {
        // At two pixels per unit, 600 pixels show canvas positions 0 to 300. A pixel nothing was
        // painted on stays exactly black, which the tests compare against.
        QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.scale(kZoom, kZoom);
        overlay->paint(painter);
        painter.end();
        return image;
    }

    static MotionPath shape(int type, QPointF a, QPointF b)
    {
        MotionPath p;
        p.type = type;
        p.points = {a, b};
        return p;
    }

    std::unique_ptr<MotionPathViewport> overlay;
    int repaints = 0;
    bool offscreen = false;
    std::vector<int> selections;
};

// The path's red, perhaps under the grey dashes of the selection box.
bool isRed(const QColor& c)
{
    // Grey blended over pure red raises green and blue equally: half red with half mid grey is
    // about (192, 64, 64), which passes. Grey alone fails, as its red is no higher than its green.
    return c.red() > 150 && c.red() > c.green() + 60 && c.green() == c.blue();
}


TEST_F(PathOverlay, TheBypassToolPassesEveryEventOnAndStillDrawsThePaths)
{
    host().addMotionPath(shape(MotionPath::Line, QPointF(20, 100), QPointF(220, 100)));
    host().setActivePathTool(StopMotionHost::Bypass);
    EXPECT_FALSE(press(QPointF(100, 100)));
    EXPECT_FALSE(move(QPointF(120, 100)));
    EXPECT_FALSE(release(QPointF(120, 100)));
    ASSERT_EQ(host().motionPaths.size(), 1u);
    EXPECT_EQ(host().motionPaths[0].points[0], QPointF(20, 100)) << "nothing moved";
    EXPECT_TRUE(isRed(painted().pixelColor(2 * 60, 2 * 100))) << "the outline is drawn";

    // The same with no tool, or the paths hidden.
    host().setActivePathTool(StopMotionHost::Move);
    // The Move tool would take this left press if the paths were visible, so the refusal comes
    // from hiding them.
    host().setPathsOverlayVisible(false);
    EXPECT_FALSE(press(QPointF(100, 100)));
    EXPECT_EQ(painted().pixelColor(2 * 60, 2 * 100), QColor(Qt::black));
}

TEST_F(PathOverlay, TheMoveToolTakesEveryLeftPressAndAMissDeselects)
{
    host().addMotionPath(shape(MotionPath::Rectangle, QPointF(100, 100), QPointF(200, 200)));
    host().setActivePathTool(StopMotionHost::Move);
    // Drops whatever adding the path reported, so that the list holds only what the presses cause.
    selections.clear();
    ASSERT_EQ(overlay->selectedPath(), 0);

    EXPECT_FALSE(press(QPointF(10, 10), Qt::RightButton)) << "only the left button";
    EXPECT_TRUE(press(QPointF(10, 10))) << "taken on empty canvas";
    EXPECT_EQ(selections, (std::vector<int>{-1})) << "the host is told";
    EXPECT_EQ(host().selectedMotionPathIndex, -1);
    EXPECT_FALSE(overlay->isDragging());
    // The release is taken as well, though no drag began, so the canvas does not get half of a
    // click.
    EXPECT_TRUE(release(QPointF(10, 10)));

    selections.clear();
    EXPECT_TRUE(press(QPointF(10, 10)));
    EXPECT_TRUE(selections.empty()) << "nothing selected, nothing to say";
    release(QPointF(10, 10));
}

TEST_F(PathOverlay, TheLaterOfTwoPathsIsHitAndTheBoxReachesEightUnitsOut)
{
    host().addMotionPath(shape(MotionPath::Rectangle, QPointF(100, 100), QPointF(200, 200)));
    host().addMotionPath(shape(MotionPath::Ellipse, QPointF(150, 150), QPointF(250, 250)));
    EXPECT_EQ(overlay->hitTestPath(QPointF(175, 175)), 1);
    EXPECT_EQ(overlay->hitTestPath(QPointF(120, 120)), 0);
    // The first box, 100 to 200, grows to 92 to 208 and the second, 150 to 250, to 142 to 258,
    // edges included. The ellipse is hit by its box: (258, 258) counts though it is far outside
    // the curve.
    const struct
    {
        QPointF pos;
        int hit;
    } cases[] = {
        {QPointF(92, 120), 0},  {QPointF(91, 120), -1}, {QPointF(120, 92), 0},
        {QPointF(120, 91), -1}, {QPointF(258, 240), 1}, {QPointF(259, 240), -1},
        {QPointF(92, 92), 0},   {QPointF(258, 258), 1}, {QPointF(240, 259), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(overlay->hitTestPath(c.pos), c.hit) << c.pos.x() << "," << c.pos.y();

    // Through the mouse: a press 8 units left of the first box selects it.
    host().setActivePathTool(StopMotionHost::Move);
    press(QPointF(92, 120));
    EXPECT_EQ(host().selectedMotionPathIndex, 0);
    release(QPointF(92, 120));
}

TEST_F(PathOverlay, ShiftAloneKeepsTheAspectWhileScaling)
{
    // The box is 2:1, so under Shift the width of 300 sets the height to 300 / 2 = 150 and the
    // pointer's 120 is ignored. Adding Control gives free scaling again.
    const struct
    {
        Qt::KeyboardModifiers mods;
        QPointF corner;
    } cases[] = {
        // The box 0,0 .. 200,100 dragged by its bottom-right handle to (300, 120).
        {Qt::NoModifier, QPointF(300, 120)},
        {Qt::ShiftModifier, QPointF(300, 150)},
        {Qt::ShiftModifier | Qt::ControlModifier, QPointF(300, 120)},
    };
    host().setActivePathTool(StopMotionHost::Move);
    for (const auto& c : cases) {
        // Every case starts from the same box, already selected, because the previous drag has
        // changed it.
        host().replacePaths({shape(MotionPath::Rectangle, QPointF(0, 0), QPointF(200, 100))}, 0);
        painted(); // the handles are where they were last drawn
        // Handle 7 is the bottom-right one. The rectangle is checked in canvas units, without the
        // zoom.
        ASSERT_TRUE(overlay->handleRects()[7].contains(QPoint(200, 100)));
        ASSERT_TRUE(press(QPointF(200, 100)));
        // A stop on the way, which must not affect the result: the corner follows from the last
        // position alone.
        move(QPointF(250, 110), c.mods);
        move(QPointF(300, 120), c.mods);
        release(QPointF(300, 120), c.mods);
        const MotionPath& p = host().motionPaths[0];
        EXPECT_EQ(p.points[0], QPointF(0, 0)) << int(c.mods);
        EXPECT_EQ(p.points[1], c.corner) << int(c.mods);
        EXPECT_EQ(p.painterPath.boundingRect().bottomRight(), c.corner) << "geometry rebuilt";
        EXPECT_EQ(p.editAspect, -1.0) << "the release ends the edit";
    }
}

TEST_F(PathOverlay, ShapesAreStoredTopLeftFirstWhicheverWayTheyAreDrawn)
{
    // All drags run from bottom right to top left. Rectangle and ellipse are sorted into top-left
    // and bottom-right corners, but a line keeps its start first, because its order is the
    // direction of the steps.
    const struct
    {
        StopMotionHost::PathTool tool;
        int type;
        QList<QPointF> points;
    } cases[] = {
        {StopMotionHost::Rect, MotionPath::Rectangle, {QPointF(100, 150), QPointF(300, 300)}},
        {StopMotionHost::Circle, MotionPath::Ellipse, {QPointF(100, 150), QPointF(300, 300)}},
        {StopMotionHost::Line, MotionPath::Line, {QPointF(300, 300), QPointF(100, 150)}},
    };
    for (const auto& c : cases) {
        host().resetMotionPaths();
        host().setActivePathTool(c.tool);
        // A click without a move makes nothing.
        EXPECT_TRUE(press(QPointF(300, 300)));
        EXPECT_TRUE(release(QPointF(300, 300)));
        EXPECT_TRUE(host().motionPaths.empty());

        press(QPointF(300, 300));
        move(QPointF(200, 200));
        move(QPointF(100, 150));
        EXPECT_TRUE(release(QPointF(100, 150)));
        ASSERT_EQ(host().motionPaths.size(), 1u);
        const MotionPath& p = host().motionPaths[0];
        EXPECT_EQ(p.type, c.type);
        EXPECT_EQ(p.points, c.points);
        EXPECT_EQ(p.stepCount, 10);
        // The list holds one entry more than stepCount.
        EXPECT_EQ(p.stepPoints.size(), 11u) << "its steps are derived at once";
        EXPECT_EQ(host().selectedMotionPathIndex, 0);
        EXPECT_EQ(overlay->selectedPath(), 0);
    }
}

TEST_F(PathOverlay, AFreehandDragMakesAPathAndAClickDoesNot)
{
    host().setActivePathTool(StopMotionHost::Freehand);
    press(QPointF(50, 50));
    release(QPointF(50, 50));
    EXPECT_TRUE(host().motionPaths.empty());
    // PathFreeDraw itself keeps one sample after a click, so the overlay has to clear it.
    EXPECT_TRUE(overlay->freeDraw().samples.empty()) << "the stroke is discarded";

    press(QPointF(50, 50));
    for (int i = 1; i <= 100; ++i)
        move(QPointF(50 + 2.0 * i, 50 + 30.0 * std::sin(i / 15.0)));
    // The stroke so far is drawn in blue.
    const QImage live = painted();
    // The window covers canvas x 50 to 100 and y 30 to 80, near the start of the stroke, since the
    // live stroke lags behind the pointer. Low red rules out white and grey.
    bool blue = false;
    for (int x = 100; x < 200 && !blue; ++x)
        for (int y = 60; y < 160 && !blue; ++y)
            blue = live.pixelColor(x, y).blue() > 150 && live.pixelColor(x, y).red() < 80;
    EXPECT_TRUE(blue);
    release(QPointF(250, 50));
    ASSERT_EQ(host().motionPaths.size(), 1u);
    const MotionPath& p = host().motionPaths[0];
    EXPECT_EQ(p.type, MotionPath::Freehand);
    // A chain has three entries per knot, so more than four means at least two knots.
    EXPECT_GT(p.points.size(), 4);
    EXPECT_GT(p.rawPoints.size(), 20u);
    EXPECT_FALSE(p.painterPath.isEmpty());
    EXPECT_EQ(p.stepPoints.size(), 11u);
}

TEST_F(PathOverlay, TheMoveToolDragsTheSelectedPath)
{
    host().addMotionPath(shape(MotionPath::Line, QPointF(100, 100), QPointF(200, 100)));
    host().setActivePathTool(StopMotionHost::Move);
    int modified = 0;
    QObject::connect(&host(), &StopMotionHost::sceneModified, overlay.get(), [&] { ++modified; });
    press(QPointF(150, 100));
    move(QPointF(160, 105));
    // The release moves the path too. It lies (20, 10) from the press, so the start goes from
    // (100, 100) to (120, 110), not to the (110, 105) of the last move.
    release(QPointF(170, 110));
    EXPECT_EQ(host().motionPaths[0].points, (QList<QPointF>{QPointF(120, 110), QPointF(220, 110)}));
    EXPECT_EQ(host().motionPaths[0].stepPoints.front().first, QPointF(120, 110));
    // Press, move and release together give two notifications, not three.
    EXPECT_EQ(modified, 2);
}

TEST_F(PathOverlay, DuringPlaybackOnlyTheSelectedPathShowsTheMarker)
{
    host().addMotionPath(shape(MotionPath::Line, QPointF(20, 50), QPointF(220, 50)));
    host().addMotionPath(shape(MotionPath::Line, QPointF(20, 150), QPointF(220, 150)));
    host().setSelectedPath(1);
    // The unselected path gets the same step, so a missing marker there is due to the selection
    // and not to the step.
    host().motionPaths[0].currentStep = 2;
    host().setMotionPathCurrentStep(2);
    host().pathsPlaying = true;
    // Step 2 of 10 on a 200-unit line: 2/9 of the way, at x 20 + 44.4.
    const QPointF marker(20 + 200.0 * 2 / 9, 150);
    const QPointF other(marker.x(), 50);
    // The pixels read are six units right of and below each step point: 64.4 + 6 rounds to 70 and
    // doubles to 140, giving (140, 312) on the selected path and (140, 112) on the other.
    const QImage image = painted();
    // Inside the marker circle, off the path and the tick: white fill for a dark colour.
    EXPECT_EQ(image.pixelColor((marker + QPointF(6, 6)).toPoint() * 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor((other + QPointF(6, 6)).toPoint() * 2), QColor(Qt::black));

    // The same pixel turning black shows that the white came from the playback marker.
    host().pathsPlaying = false;
    EXPECT_EQ(painted().pixelColor((marker + QPointF(6, 6)).toPoint() * 2), QColor(Qt::black));
}

TEST_F(PathOverlay, FramesDrawnForExportOrThumbnailsShowNoPaths)
{
    host().addMotionPath(shape(MotionPath::Rectangle, QPointF(20, 20), QPointF(200, 200)));
    // Proves that the path is visible on screen first; otherwise the black image below would show
    // nothing.
    EXPECT_TRUE(isRed(painted().pixelColor(2 * 20, 2 * 100)));
    offscreen = true;
    // Reading every third pixel both ways makes 200 x 200 = 40000 checks, and the first one that
    // is not black ends the test.
    const QImage image = painted();
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
}

} // namespace
