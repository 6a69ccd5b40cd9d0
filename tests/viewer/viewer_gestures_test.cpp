// The canvas gestures beyond drawing: the eraser with its straight line, sculpt and width, the
// look pad, presses on in-between frames, native pen samples and the overlay sizes of each tool.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/ink_scene_fixture.h"
#include "director/undo/undo.h"
#include "drawing/drawing.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/eraser_dab.h"
#include "drawing/sculpt_strokes.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/drawing_stroke_space_map.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/polyfill.h"
#include "seams/manual_clock.h"
#include "tools/pen_tool.h"
#include "widgets/draw_brush_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

// One figure whose one segment holds the strokes, ink one unit wide.
Figure gestureInkFigure(int id, std::vector<DrawingStroke> strokes)
{
    Utilities::instance().setUsedFigureId(id);
    Figure f;
    f.id = id;
    f.thickness = 1.0;
    f.drawingStrokeSmoothing = 0.0;
    Segment ink;
    ink.id = 1;
    ink.drawingStrokes = std::move(strokes);
    f.segments.push_back(ink);
    return f;
}

} // namespace

// At zoom 1 with the scene origin at widget (200, 150).
class CanvasGestures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.currentTool = Viewer::kEraserTool;
        d.toolModifiersOverride = ToolModifiers{};
        d.eraserStabilization = 0;
        d.eraserPressure = false;
        d.eraserThickness = 1.0;
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.zoom = 1.0;
    }

    void send(QEvent::Type type, QPointF scene, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPointF widget = scene + viewer.origin;
        QMouseEvent event(type, widget, viewer.mapToGlobal(widget), button, buttons, mods);
        QApplication::sendEvent(&viewer, &event);
    }
    void press(QPointF scene, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, scene, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void move(QPointF scene, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseMove, scene, Qt::NoButton, Qt::LeftButton, mods);
    }
    void release(QPointF scene)
    {
        send(QEvent::MouseButtonRelease, scene, Qt::LeftButton, Qt::NoButton);
    }
    void key(QEvent::Type type, int k, Qt::KeyboardModifiers mods)
    {
        QKeyEvent event(type, k, mods);
        QApplication::sendEvent(&viewer, &event);
    }
    std::size_t strokesOf(int figureId)
    {
        const Figure* f = d.layers[0].frames[0].findFigure(figureId);
        return f ? f->segments[0].drawingStrokes.size() : 0u;
    }
    // A vertical stroke at x through y -10..10.
    void addVerticalStroke(int figureId, double x)
    {
        d.layers[0].frames[0].figures.push_back(gestureInkFigure(
            figureId, {drawingtest::lineStroke(QPointF(x, -10), QPointF(x, 10), "v")}));
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(CanvasGestures, AnEraserDragAcrossAStrokeCutsItAndEndsTheGestureAtTheRelease)
{
    addVerticalStroke(1, 20);
    press({0, 0});
    EXPECT_TRUE(d.eraserGestureActive);
    for (int x = 2; x <= 40; x += 2)
        move({double(x), 0});
    release({40, 0});
    EXPECT_FALSE(d.eraserGestureActive);
    EXPECT_EQ(strokesOf(1), 2u); // cut in two where the eraser crossed it
}

// An eraser dragged across a bent rubber limb cuts its ink where the limb draws it: the drag along
// y = 45 crosses the arc at its middle, x = 18.65, and stops at x = 30, short of x = 45 where the
// limb would lie unbent, along the chord from its root to its tip (63.66, 63.66).
TEST_F(CanvasGestures, AnEraserDragCutsTheInkOfABentRubberLimbWhereItIsDrawn)
{
    const QPointF arcMiddle = vktest::bentRubberScenePoint(QPointF(10.0, 50.0));
    d.eraserThickness = 4.0;
    d.layers[0].frames[0].figures.push_back(vktest::bentRubberInkFigure(
        1, {drawingtest::lineStroke(QPointF(10.0, 0.0), QPointF(10.0, 100.0), "spine")}));
    const double y = arcMiddle.y();
    press({0.0, y});
    for (int x = 2; x <= 30; x += 2)
        move({double(x), y});
    release({30.0, y});
    const Figure& figure = *d.layers[0].frames[0].findFigure(1);
    const auto& strokes = figure.segments[0].drawingStrokes;
    ASSERT_EQ(strokes.size(), 2u);
    // The gap's ends lie on the arc either side of its middle, within the dab's radius 2 and the
    // ink's half width of the drag's line.
    for (const QPointF& end : {strokes[0].curves.back().p3, strokes[1].curves.front().p0}) {
        const QPointF scene = drawingStrokeStorageToScene(figure, 1, end);
        EXPECT_NEAR(scene.y(), y, 2.5 + 0.5) << scene.x() << ", " << scene.y();
        EXPECT_NEAR(scene.x(), arcMiddle.x(), 3.0) << scene.x() << ", " << scene.y();
    }
}

// Ink on a limb whose Thickness was raised is drawn wider across the limb, and the eraser reaches
// it as drawn, no further. The limb runs straight down from (0, 0) to (0, 100), one rest unit a
// scene unit; its stroke of own thickness 2 lies on the spine. At Thickness 3 it is drawn
// 2 x 3 = 6 wide, so a dab of radius 12 touches it while its centre is within 12 + 3 = 15 of the
// spine: a drag 18 to the side leaves every span, a drag 14 to the side cuts through.
TEST_F(CanvasGestures, AnEraserReachesInkOnAThickenedLimbAsItIsDrawn)
{
    d.eraserThickness = 24.0; // a dab of radius 12
    const struct
    {
        double x;
        bool cuts;
    } rows[] = {{18.0, false}, {14.0, true}, {-14.0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        DrawingStroke spine =
            drawingtest::lineStroke(QPointF(10.0, 0.0), QPointF(10.0, 100.0), "spine");
        spine.hasThickness = true;
        spine.thickness = 2.0;
        Figure figure = vktest::bentRubberInkFigure(1, {spine});
        figure.segments[0].bendy = false;
        figure.segments[0].curve = 0.0;
        d.layers[0].frames[0].figures = {figure};
        d.selectedFigures = {1};
        d.selectedSegments = {{1, 1}};
        d.changeThickness(3.0, false);
        d.selectedSegments.clear();
        d.selectedFigures.clear();
        const std::vector<ThickCubic> before =
            d.layers[0].frames[0].findFigure(1)->segments[0].drawingStrokes[0].curves;

        press({row.x, 20.0});
        for (int y = 22; y <= 80; y += 2)
            move({row.x, double(y)});
        release({row.x, 80.0});
        const auto& strokes = d.layers[0].frames[0].findFigure(1)->segments[0].drawingStrokes;
        if (!row.cuts) {
            ASSERT_EQ(strokes.size(), 1u);
            EXPECT_EQ(strokes[0].curves, before);
            continue;
        }
        // The part of the stroke beside the drag goes: what is left is its two ends.
        EXPECT_EQ(strokes.size(), 2u);
    }
}

// A key picked on the timeline and then erased on: the eraser leaves nothing selected, so the
// Delete command that follows deletes nothing, least of all the key just worked on.
TEST_F(CanvasGestures, AfterAnEraserGestureTheDeleteCommandLeavesTheTimelineKeysAlone)
{
    d.layers[0].frames[10] = Frame();
    addVerticalStroke(1, 20);
    d.selectedFrames = {0};
    d.setLastClicked(1); // what a click on the key in the timeline leaves
    press({0, 0});
    for (int x = 2; x <= 40; x += 2)
        move({double(x), 0});
    release({40, 0});
    ASSERT_EQ(strokesOf(1), 2u);

    d.deleteSomething(false);
    ASSERT_EQ(d.layers[0].frames.count(0), 1u);
    EXPECT_EQ(d.layers[0].frames.count(10), 1u);
    EXPECT_EQ(strokesOf(1), 2u);
}

TEST_F(CanvasGestures, AShiftEraserDragErasesOnlyTheStraightLineAtTheRelease)
{
    // Two strokes: the straight line from (0, 0) to (40, 0) crosses the first; the pointer's
    // detour through (30, 30) passes the second, which a freehand eraser would cut.
    addVerticalStroke(1, 20);
    d.layers[0].frames[0].figures.push_back(
        gestureInkFigure(2, {drawingtest::lineStroke(QPointF(20, 20), QPointF(40, 40), "d")}));
    d.toolModifiersOverride = ToolModifiers{false, false, true};
    press({0, 0}, Qt::ShiftModifier);
    EXPECT_TRUE(viewer.eraserStraightLine);
    for (const QPointF p : {QPointF(10, 10), QPointF(30, 30), QPointF(40, 0)})
        move(p, Qt::ShiftModifier);
    EXPECT_EQ(strokesOf(1), 1u); // only previewed while the pointer is down
    EXPECT_EQ(strokesOf(2), 1u);
    release({40, 0});
    EXPECT_EQ(strokesOf(1), 2u);
    EXPECT_EQ(strokesOf(2), 1u);
    EXPECT_FALSE(viewer.eraserStraightLine);
}

TEST_F(CanvasGestures, ReleasingShiftDuringAnEraserDragErasesTheLineAndGoesOnFreehand)
{
    addVerticalStroke(1, 20);
    addVerticalStroke(2, 60);
    d.toolModifiersOverride = ToolModifiers{false, false, true};
    press({0, 0}, Qt::ShiftModifier);
    move({40, 0}, Qt::ShiftModifier);
    EXPECT_EQ(strokesOf(1), 1u);
    d.toolModifiersOverride = ToolModifiers{};
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(strokesOf(1), 2u);
    EXPECT_FALSE(viewer.eraserStraightLine);
    for (int x = 42; x <= 80; x += 2)
        move({double(x), 0});
    release({80, 0});
    EXPECT_EQ(strokesOf(2), 2u);
}

// The keys themselves, pressed during a plain eraser drag from (0, 0): Shift starts the straight
// line, Control turns it to 15 degree steps, and letting Shift go erases it. The pointer at
// (80, 40) lies at 26.6 degrees, so the line is erased at 30 degrees: y = 0.577 x, not y = 0.5 x.
// Each stroke below stays more than the reach of 1 (dab radius 0.5, half the ink width 0.5) from
// the other line: the one at x = 58 (y 24..32) is crossed at y = 29 only by the line as pointed,
// the one at x = 62 (y 33..42) at y = 35.8 only by the line in its 30 degree step.
TEST_F(CanvasGestures, ShiftAndControlPressedDuringAnEraserDragEraseTheLineInItsAngleStep)
{
    d.layers[0].frames[0].figures.push_back(
        gestureInkFigure(1, {drawingtest::lineStroke(QPointF(58, 24), QPointF(58, 32), "u")}));
    d.layers[0].frames[0].figures.push_back(
        gestureInkFigure(2, {drawingtest::lineStroke(QPointF(62, 33), QPointF(62, 42), "s")}));
    press({0, 0});
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(viewer.eraserStraightLine);
    move({40, 20}, Qt::ShiftModifier);
    move({80, 40}, Qt::ShiftModifier);
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(strokesOf(1), 1u); // nothing erased while the line is only shown
    EXPECT_EQ(strokesOf(2), 1u);
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_FALSE(viewer.eraserStraightLine);
    EXPECT_EQ(strokesOf(1), 1u);
    EXPECT_EQ(strokesOf(2), 2u);
    key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    release({80, 40});
    EXPECT_FALSE(d.eraserGestureActive);
    EXPECT_EQ(strokesOf(1), 1u);
    EXPECT_EQ(strokesOf(2), 2u);
}

TEST_F(CanvasGestures, SculptAndWidthPressesRunOneGestureAndTheWidthToolHoldsBackFastMoves)
{
    for (const int tool : {Viewer::kSculptTool, Viewer::kWidthTool}) {
        SCOPED_TRACE(tool);
        d.currentTool = tool;
        press({0, 0});
        EXPECT_TRUE(d.sculptActive);
        vktest::clock().advance(20);
        move({5, 0});
        EXPECT_FALSE(viewer.widthPointPending);
        vktest::clock().advance(5);
        move({10, 0});
        // Within 16 ms of the last update only the width tool waits.
        EXPECT_EQ(viewer.widthPointPending, tool == Viewer::kWidthTool);
        release({10, 0});
        EXPECT_FALSE(d.sculptActive);
        EXPECT_FALSE(viewer.widthPointPending);
    }
}

// A width drag whose last move came within 16 ms of the one before is held back, not lost: the
// release applies it, and the stroke comes out as if the move had been taken in time. Without
// that move the stroke is thinner.
TEST_F(CanvasGestures, TheWidthToolAppliesAHeldBackMoveAtTheRelease)
{
    d.setViewer(&viewer);
    d.currentTool = Viewer::kWidthTool;
    d.widthThickness = 40.0;
    const auto pump = [&](int lastGapMs, bool lastMove) {
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[0].figures.push_back(
            gestureInkFigure(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(90, 0))}));
        vktest::clock().advance(100);
        press({45, 0});
        vktest::clock().advance(20);
        move({45, -10});
        if (lastMove) {
            vktest::clock().advance(lastGapMs);
            move({45, -30});
        }
        EXPECT_EQ(viewer.widthPointPending, lastMove && lastGapMs < 16);
        release({45, -30});
        return d.layers[0].frames[0].findFigure(1)->segments[0].drawingStrokes[0].curves;
    };
    const std::vector<ThickCubic> heldBack = pump(5, true);
    const std::vector<ThickCubic> inTime = pump(20, true);
    const std::vector<ThickCubic> without = pump(0, false);
    EXPECT_EQ(heldBack, inTime);
    EXPECT_NE(heldBack, without);
    d.setViewer(nullptr);
}

// The anchors of a chain in order: p0 of every cubic, then p3 of the last of an open chain.
std::vector<QPointF> chainAnchors(const std::vector<ThickCubic>& chain, bool closed)
{
    std::vector<QPointF> anchors;
    for (const ThickCubic& c : chain)
        anchors.push_back(c.p0);
    if (!closed && !chain.empty())
        anchors.push_back(chain.back().p3);
    return anchors;
}

// A press and a release on the spot, the keys held as a person holds them: the keyboard state
// the sculpt step reads comes from the real input events, not from a test override. One press is
// one dab of the brush: the release adds none on the same spot.
class SculptDabs : public CanvasGestures
{
protected:
    void SetUp() override
    {
        CanvasGestures::SetUp();
        d.toolModifiersOverride.reset();
        d.currentTool = Viewer::kSculptTool;
        d.sculptStrength = 8.0; // strength 8 × 0.12 = 0.96 for the dab at full pressure
    }
    void dab(QPointF scene, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint widget = (scene + viewer.origin).toPoint();
        QTest::mousePress(&viewer, Qt::LeftButton, mods, widget);
        QTest::mouseRelease(&viewer, Qt::LeftButton, mods, widget);
        QTest::mouseMove(&viewer, widget + QPoint(0, 1));
    }
    const std::vector<ThickCubic>& chainOf(int figureId)
    {
        return d.layers[0].frames[0].findFigure(figureId)->segments[0].drawingStrokes[0].curves;
    }
};

TEST_F(SculptDabs, ShiftSmoothsWhateverModeIsSetButNotWithAlt)
{
    // A zigzag; a brush 10 across (radius 5) on its middle anchor reaches no other anchor.
    const std::vector<QPointF> zigzag = {{0, 0}, {20, 10}, {40, -10}, {60, 10}, {80, 0}};
    std::vector<ThickCubic> chain;
    for (std::size_t i = 0; i + 1 < zigzag.size(); ++i)
        chain.push_back(drawingtest::lineSpan(zigzag[i], zigzag[i + 1]));
    // Smooth moves the anchor by w × (midpoint of its neighbours − anchor), w = 0.96 × 0.26 at
    // the brush centre: from y −10 towards 10 by 0.2496 × 20. Grab without a movement does
    // nothing, so only a smoothing dab changes the stroke.
    const struct
    {
        Qt::KeyboardModifiers mods;
        double middleY;
    } cases[] = {{Qt::NoModifier, -10.0},
                 {Qt::ShiftModifier, -10.0 + 0.2496 * 20.0},
                 {Qt::ShiftModifier | Qt::AltModifier, -10.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mods));
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[0].figures.push_back(
            gestureInkFigure(1, {drawingtest::strokeOf(chain)}));
        d.sculptMode = SculptGrab;
        d.sculptThickness = 10.0;
        dab({40, -10}, c.mods);
        const std::vector<QPointF> anchors = chainAnchors(chainOf(1), false);
        ASSERT_EQ(anchors.size(), zigzag.size());
        for (std::size_t i = 0; i < zigzag.size(); ++i) {
            EXPECT_DOUBLE_EQ(anchors[i].x(), zigzag[i].x()) << i;
            EXPECT_NEAR(anchors[i].y(), i == 2 ? c.middleY : zigzag[i].y(), 1e-9) << i;
        }
    }
}

TEST_F(SculptDabs, AFillEdgeLosesEverySecondRedundantAnchorAtMostSixThenTwoCollinearOnes)
{
    // A filled outline without ink: along y = 0 an anchor every 5 units from x 0 to 200, then
    // (200, 100) and (0, 100), closed. A brush 200 across (radius 100) centred on (100, 0).
    std::vector<QPointF> outline;
    for (int x = 0; x <= 200; x += 5)
        outline.push_back(QPointF(x, 0));
    outline.push_back(QPointF(200, 100));
    outline.push_back(QPointF(0, 100));
    std::vector<ThickCubic> chain;
    for (std::size_t i = 0; i < outline.size(); ++i)
        chain.push_back(drawingtest::lineSpan(outline[i], outline[(i + 1) % outline.size()]));
    DrawingStroke edge = drawingtest::strokeOf(chain);
    edge.filled = true;
    edge.closed = true;
    Figure figure = gestureInkFigure(1, {edge});
    figure.thickness = 0.0;
    d.layers[0].frames[0].figures.push_back(figure);
    d.sculptMode = SculptSmooth;
    d.sculptThickness = 200.0;
    dab({100, 0});

    // The anchors of x 10 … 190 lie with both neighbours inside the brush, on a straight line and
    // closer to them than 22 units: all are redundant. From the highest down, never two side by
    // side and six at most: 190, 180, 170, 160, 150, 140. Then the collinear ones inside the brush
    // go, two at most, from the highest down: 195 and 185. The edge's ends and the corners stay.
    std::vector<QPointF> expected;
    for (int x = 0; x <= 135; x += 5)
        expected.push_back(QPointF(x, 0));
    for (const int x : {145, 155, 165, 175, 200})
        expected.push_back(QPointF(x, 0));
    expected.push_back(QPointF(200, 100));
    expected.push_back(QPointF(0, 100));
    const std::vector<ThickCubic>& result = chainOf(1);
    EXPECT_EQ(chainAnchors(result, true), expected);
    for (std::size_t i = 0; i < result.size(); ++i)
        EXPECT_EQ(result[i].p3, expected[(i + 1) % expected.size()]) << "joint " << i;
}

TEST_F(SculptDabs, ACornerAnchorIsNeverRemovedAndKeepsItsHandles)
{
    // A straight open stroke with anchors at x 0, 10, 20, 30, 40; the brush (radius 15) on
    // (20, 0) reaches the anchors at 10, 20 and 30, all collinear: two of them go per dab, the
    // highest first. A corner at 30, its handles bent up into a V, is skipped.
    const struct
    {
        bool cornerAt30;
        std::vector<QPointF> anchors;
    } cases[] = {{false, {{0, 0}, {10, 0}, {40, 0}}}, {true, {{0, 0}, {30, 0}, {40, 0}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cornerAt30);
        std::vector<ThickCubic> chain;
        for (int x = 0; x < 40; x += 10)
            chain.push_back(drawingtest::lineSpan(QPointF(x, 0), QPointF(x + 10, 0)));
        if (c.cornerAt30) {
            chain[2].cornerP3 = chain[3].cornerP0 = true;
            chain[2].cp2 = QPointF(27, 3);
            chain[3].cp1 = QPointF(33, 3);
        }
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[0].figures.push_back(
            gestureInkFigure(1, {drawingtest::strokeOf(chain)}));
        d.sculptMode = SculptSmooth;
        d.sculptThickness = 30.0;
        dab({20, 0});
        const std::vector<ThickCubic>& result = chainOf(1);
        EXPECT_EQ(chainAnchors(result, false), c.anchors);
        if (!c.cornerAt30)
            continue;
        ASSERT_EQ(result.size(), 2u);
        // Still a corner on both sides, and still a V: the handles only relaxed a little
        // towards their neighbours, where a rebuilt joint would have put them on one line
        // through the anchor.
        EXPECT_TRUE(result[0].cornerP3);
        EXPECT_TRUE(result[1].cornerP0);
        EXPECT_GT(result[0].cp2.y(), 1.0);
        EXPECT_GT(result[1].cp1.y(), 1.0);
    }
}

// The drawing tools show no straight-line guide of the eraser's: with Shift held the draw tool's
// ink goes straight (and to 15-degree steps with Control), which a guide to the raw pointer
// would contradict.
TEST_F(CanvasGestures, OnlyTheEraserShowsAStraightLineGuide)
{
    for (const int tool : {Viewer::kDrawTool, Viewer::kEraserTool}) {
        SCOPED_TRACE(tool);
        d.currentTool = tool;
        press({0, 0}, Qt::ShiftModifier);
        move({50, 18}, Qt::ShiftModifier);
        EXPECT_EQ(viewer.brushOverlay->showLinePreview, tool == Viewer::kEraserTool);
        release({50, 18});
    }
}

// The circle is tinted with the colour the tool under it draws with, each tool its own.
TEST_F(CanvasGestures, TheOverlayCircleTakesTheColourOfTheToolsOwnProfile)
{
    d.profile(ToolSettingsGroup::DrawGroup).brush.color = QColor(0, 0, 0);
    d.profile(ToolSettingsGroup::PencilGroup).brush.color = QColor(220, 20, 20);
    const struct
    {
        int tool;
        QColor color;
    } cases[] = {{Viewer::kPencilTool, QColor(220, 20, 20)}, {Viewer::kDrawTool, QColor(0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        d.currentTool = c.tool;
        vktest::clock().advance(100);
        send(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(viewer.brushOverlay->isVisibleTo(&viewer));
        EXPECT_EQ(viewer.brushOverlay->color, c.color);
    }
}

TEST_F(CanvasGestures, TheOverlayCircleTakesTheSizeOfEachFreehandTool)
{
    d.eraserThickness = 30.0;
    d.sculptThickness = 16.0;
    d.widthThickness = 9.0;
    d.activeProfile().brush.thickness = 4.0;
    const struct
    {
        int tool;
        double radius;
    } cases[] = {{Viewer::kEraserTool, 15.0},
                 {Viewer::kSculptTool, 8.0},
                 {Viewer::kWidthTool, 4.5},
                 {Viewer::kDrawTool, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        d.currentTool = c.tool;
        d.activeProfile().brush.thickness = 4.0;
        vktest::clock().advance(100); // past the width tool's refresh limit
        viewer.zoom = 2.0;
        send(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(viewer.brushOverlay->isVisibleTo(&viewer));
        EXPECT_DOUBLE_EQ(viewer.brushOverlay->radius, 2.0 * c.radius);
        EXPECT_EQ(viewer.brushOverlay->eraserStyle, c.tool == Viewer::kEraserTool);
        EXPECT_EQ(viewer.brushOverlay->widthMode, c.tool == Viewer::kWidthTool);
    }
}

TEST_F(CanvasGestures, WidthToolOverlayRefreshesCollapseIntoOneDeferredRefresh)
{
    d.currentTool = Viewer::kWidthTool;
    d.widthThickness = 10.0;
    vktest::clock().advance(100);
    send(QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(viewer.brushOverlay->center, viewer.canvasPointToWidget({0, 0}));
    vktest::clock().advance(5);
    send(QEvent::MouseMove, {7, 0}, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseMove, {9, 0}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(viewer.overlayRefreshScheduled);
    EXPECT_EQ(viewer.brushOverlay->center, viewer.canvasPointToWidget({0, 0}));
    vktest::clock().advance(16);
    EXPECT_FALSE(viewer.overlayRefreshScheduled);
    EXPECT_EQ(viewer.brushOverlay->center, viewer.canvasPointToWidget({9, 0}));
}

TEST(CanvasLookPad, TheLookOffsetIsThePlaceInTheEllipseTimesTheRange)
{
    Viewer viewer;
    viewer.lookPadCenter = QPointF(100, 50);
    viewer.lookPadRadii = QPointF(10, 20);
    viewer.lookPadRange = QPointF(120, 60);
    const struct
    {
        QPointF point;
        QPointF offset;
    } cases[] = {
        {{100, 50}, {0, 0}},
        {{105, 50}, {60, 0}},  // half way to the rim in x
        {{100, 40}, {0, -30}}, // half way up
        {{130, 50}, {120, 0}}, // beyond the rim: held on it
        {{110, 70}, {120 / std::sqrt(2.0), 60 / std::sqrt(2.0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.x());
        const QPointF o = viewer.lookOffsetAt(c.point);
        EXPECT_NEAR(o.x(), c.offset.x(), 1e-9);
        EXPECT_NEAR(o.y(), c.offset.y(), 1e-9);
    }
    viewer.lookPadRadii = QPointF(1e-7, 20);
    EXPECT_EQ(viewer.lookOffsetAt({150, 90}), QPointF(0, 0));
}

TEST_F(CanvasGestures, APressInsideTheLookPadDragsTheLookInsteadOfTheTool)
{
    d.currentTool = Viewer::kDrawTool;
    viewer.lookPadShown = true;
    viewer.lookPadCenter = QPointF(0, 0);
    viewer.lookPadRadii = QPointF(10, 10);
    press({3, 4});
    EXPECT_TRUE(viewer.lookDragActive);
    EXPECT_FALSE(viewer.pointerPressed);
    release({3, 4});
    EXPECT_FALSE(viewer.lookDragActive);
    // Outside the ellipse the tool has the press.
    press({30, 0});
    EXPECT_FALSE(viewer.lookDragActive);
    EXPECT_TRUE(viewer.pointerPressed);
    release({30, 0});
}

TEST_F(CanvasGestures, ALookDragEndsItsPreviewAtTheReleaseSoTheKeysDecideAgain)
{
    // A clip segment looking at (0, 0) in key 0 and at (30, 0) in key 10.
    Figure eyes;
    eyes.id = 1;
    Segment clip;
    clip.id = 1;
    clip.segGroupId = 0;
    eyes.segments.push_back(clip);
    d.layers[0].frames[0].figures = {eyes};
    eyes.segments[0].lookOffset = QPointF(30, 0);
    d.layers[0].frames[10].figures = {eyes};
    viewer.lookPadShown = true;
    viewer.lookPadCenter = QPointF(0, 0);
    viewer.lookPadRadii = QPointF(10, 10);
    viewer.lookPadRange = QPointF(120, 120);
    viewer.lookPadFigureId = 1;
    viewer.lookPadSegmentId = 1;

    press({0, 0});
    move({8, 0});
    ASSERT_TRUE(d.lookPreview.active);
    release({8, 0});
    EXPECT_FALSE(d.lookPreview.active);
    // Eight tenths of the pad's radius: eight tenths of its range, written into key 0.
    EXPECT_EQ(d.getLookOffsetAt(0, 0, 1, 1), QPointF(96, 0));
    EXPECT_EQ(d.getLookOffsetAt(10, 0, 1, 1), QPointF(30, 0)) << "key 10 keeps its own look";

    Undo::instance().undoIt();
    EXPECT_EQ(d.getLookOffsetAt(0, 0, 1, 1), QPointF(0, 0)) << "Undo took the look back";
}

TEST_F(CanvasGestures, ALookDragReleasedDuringPlaybackEndsAndTheNextDragInks)
{
    // The look pad is pressed, playback starts, the button comes up while it paints: the drag
    // ends there and the next drag outside the pad draws a stroke instead of moving the look.
    d.currentTool = Viewer::kDrawTool;
    viewer.lookPadShown = true;
    viewer.lookPadCenter = QPointF(0, 0);
    viewer.lookPadRadii = QPointF(10, 10);
    press({3, 4});
    ASSERT_TRUE(viewer.lookDragActive);
    viewer.paintPlaying = true;
    release({3, 4});
    viewer.paintPlaying = false;
    EXPECT_FALSE(viewer.lookDragActive);
    EXPECT_FALSE(d.lookPreview.active);

    d.layers[0].frames[0].figures.clear();
    press({30, 0});
    EXPECT_TRUE(viewer.pointerPressed);
    for (int x = 35; x <= 80; x += 5)
        move({double(x), 10.0});
    release({80, 10});
    EXPECT_FALSE(viewer.lookDragActive);
    EXPECT_EQ(d.layers[0].frames[0].figures.size(), 1u);
}

TEST_F(CanvasGestures, APenDragReleasedDuringPlaybackEndsAndTheNextClickPlacesAnAnchor)
{
    // An anchor at (0, 0), a second pressed at (50, 0) and its handles pulled; playback starts
    // and the button comes up while it paints. The handles stay where they were left, and the
    // next click after playback places the third anchor.
    d.setActiveTool(17);
    PenTool* pen = d.penTool();
    ASSERT_NE(pen, nullptr);
    press({0, 0});
    release({0, 0});
    press({50, 0});
    move({60, 10});
    const QPointF pulled = pen->anchors.at(1).outHandle;
    viewer.paintPlaying = true;
    d.playing = true;
    release({60, 10});
    viewer.paintPlaying = false;
    d.playing = false;
    EXPECT_FALSE(d.mousePressed);

    send(QEvent::MouseMove, {80, 40}, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(pen->anchors.size(), 2u);
    EXPECT_EQ(pen->anchors[1].outHandle, pulled) << "the handles follow the bare pointer";
    press({100, 0});
    release({100, 0});
    EXPECT_EQ(pen->anchors.size(), 3u);
}

TEST_F(CanvasGestures, PressesOnAnInBetweenFrameStartNoGesture)
{
    // Frame 5 lies between the keys at 0 and 10: the background key selection the press makes
    // there moves the playhead onto it and keeps it an in-between frame.
    d.layers[0].frames[10] = Frame();
    d.playhead = 5;
    d.onTweenFrame = true;
    for (const int tool : {Viewer::kDrawTool, Viewer::kMoveTool, Viewer::kEraserTool}) {
        SCOPED_TRACE(tool);
        d.currentTool = tool;
        press({0, 0});
        EXPECT_FALSE(viewer.pointerPressed);
        EXPECT_FALSE(d.eraserGestureActive);
        release({0, 0});
    }
}

// On an in-between frame a press edits nothing: with a pose tool it picks the clip segment whose
// dot it lands on, and anywhere else (or with another tool) it selects the background's key at
// the playhead, for the scene's properties.
TEST_F(CanvasGestures, PressesOnAnInBetweenFramePickAClipDotOrTheBackgroundKey)
{
    d.layers[0].frames[10] = Frame();
    struct Case
    {
        const char* name;
        int tool;
        QPointF at;
        bool picksTheDot;
    };
    const Case cases[] = {
        {"draw tool", Viewer::kDrawTool, {20, 0}, false},
        {"move tool on the dot", Viewer::kMoveTool, {20, 0}, true},
        {"edit tool on the dot", Viewer::kEditTool, {21, 1}, true},
        {"move tool beside the dot", Viewer::kMoveTool, {60, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.setPlayheadAt(5, true, true);
        ASSERT_TRUE(d.onTweenFrame);
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        d.selectedPropRow = -1;
        d.currentTool = c.tool;
        // The dot the last paint of this frame drew for segment 4 of clip figure 1.
        viewer.clipSwapDots = {{QPointF(20, 0), 1, 4, false}};
        press(c.at);
        EXPECT_FALSE(viewer.pointerPressed);
        EXPECT_FALSE(d.mousePressed);
        if (c.picksTheDot) {
            EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
            EXPECT_EQ(d.selectedSegment, 4);
            EXPECT_EQ(d.selectedPropRow, -1);
        } else {
            EXPECT_TRUE(d.selectedFigures.empty());
            EXPECT_EQ(d.selectedPropRow, 3);
            EXPECT_EQ(d.playhead, 5);
        }
        release(c.at);
    }
    d.currentTool = Viewer::kEraserTool;
}

// The playhead can move during a drag ("." in the advanced timeline steps onto an in-between
// frame): the release the canvas then refuses still ends the gesture, so that the next press is
// a press of its own and playback may start.
TEST_F(CanvasGestures, AReleaseOnAnInBetweenFrameStillEndsTheGesture)
{
    // An arm of two 40-unit bones from (0, 0), the first tip at (40, 0); keys at 0 and 10.
    Figure arm;
    arm.id = 1;
    for (int s = 1; s <= 2; ++s) {
        Segment bone;
        bone.id = s;
        bone.parent = s == 1 ? -1 : s - 1;
        bone.location = QPointF(40.0, 0.0);
        bone.setLengthAndAngle();
        arm.addSegment(bone);
    }
    Utilities::instance().setUsedFigureId(1);
    d.currentTool = Viewer::kMoveTool;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        d.layers[0].frames[0].figures = {arm};
        d.layers[0].frames[10] = d.layers[0].frames[0];
        d.setPlayheadAt(0, true, false);
        send(QEvent::MouseButtonPress, {40, 0}, button, button);
        send(QEvent::MouseMove, {40, 30}, Qt::NoButton, button);
        d.setPlayheadAt(5, true, true);
        ASSERT_TRUE(d.onTweenFrame);
        send(QEvent::MouseButtonRelease, {40, 30}, button, Qt::NoButton);
        EXPECT_FALSE(viewer.pointerPressed);
        EXPECT_FALSE(d.mousePressed);
        EXPECT_FALSE(d.dragging || d.rightDragging);
        EXPECT_FALSE(Undo::instance().isPending());
        // Back on the key, a click on empty canvas is a press of its own: it empties the
        // selection the drag made.
        d.setPlayheadAt(0, true, false);
        ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
        press({0, 200});
        EXPECT_TRUE(d.mousePressed);
        EXPECT_TRUE(d.selectedFigures.empty());
        release({0, 200});
        EXPECT_FALSE(d.mousePressed);
        // Play refuses only in the middle of a drag of either button.
        EXPECT_FALSE(d.dragging || d.rightDragging);
    }
}

TEST_F(CanvasGestures, NativePenSamplesDrawAndTheirBarrelButtonPansLikeARightDrag)
{
    d.currentTool = Viewer::kDrawTool;
    auto sample = [&](int phase, QPointF scene, bool contact, bool secondary) {
        PointerSample s;
        s.phase = phase;
        const QPointF global = viewer.mapToGlobal(scene + viewer.origin);
        s.globalX = global.x();
        s.globalY = global.y();
        s.inContact = contact;
        s.secondaryButton = secondary;
        s.pressure = 0.6;
        s.timestamp = static_cast<unsigned long long>(vktest::clock().nowMs()) * 1000ULL;
        viewer.deliverPenSample(s, Qt::NoModifier);
    };
    sample(0, {0, 0}, true, false);
    EXPECT_TRUE(viewer.penStrokeActive);
    for (int i = 1; i <= 10; ++i) {
        vktest::clock().advance(13);
        sample(1, {6.0 * i, 0}, true, false);
    }
    ASSERT_GE(viewer.drawing->pressures.size(), 2u);
    EXPECT_DOUBLE_EQ(viewer.drawing->pressures.back(), 0.6);
    sample(2, {60, 0}, false, false);
    EXPECT_FALSE(viewer.penStrokeActive);
    EXPECT_EQ(viewer.freehandBuildCount, 1);

    // Hovering with the lower barrel button held: a right press, a drag past 8 pixels that pans
    // (nothing is selected) and a right release.
    d.selectedFigures.clear();
    const QPointF panBefore = viewer.panOffset;
    sample(1, {0, 0}, false, true);
    EXPECT_TRUE(viewer.pointerPressed);
    sample(1, {20, 0}, false, true);
    sample(1, {40, 0}, false, true);
    EXPECT_TRUE(viewer.rightDragActive);
    EXPECT_NE(viewer.panOffset, panBefore);
    sample(1, {40, 0}, false, false); // the button comes up
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_EQ(viewer.freehandBuildCount, 1);
}

// The pen lifted away with the lower barrel button still held ends in a release sample: that
// sample lets go of the right button, so the pan it began ends there.
TEST_F(CanvasGestures, ANativeReleaseSampleAfterTheBarrelButtonEndsItsPan)
{
    d.currentTool = Viewer::kDrawTool;
    d.selectedFigures.clear();
    auto sample = [&](int phase, QPointF scene, bool secondary) {
        PointerSample s;
        s.phase = phase;
        const QPointF global = viewer.mapToGlobal(scene + viewer.origin);
        s.globalX = global.x();
        s.globalY = global.y();
        s.inContact = false;
        s.secondaryButton = secondary;
        s.pressure = 0.0;
        s.timestamp = static_cast<unsigned long long>(vktest::clock().nowMs()) * 1000ULL;
        viewer.deliverPenSample(s, Qt::NoModifier);
    };
    sample(1, {0, 0}, true);
    ASSERT_TRUE(viewer.pointerPressed);
    vktest::clock().advance(13);
    sample(1, {20, 0}, true);
    vktest::clock().advance(13);
    sample(1, {40, 0}, true);
    ASSERT_TRUE(viewer.rightDragActive);
    const QPointF panned = viewer.panOffset;
    sample(2, {40, 0}, true);
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_EQ(viewer.panOffset, panned);
    EXPECT_EQ(viewer.freehandBuildCount, 0) << "the pan draws nothing";
}

TEST_F(CanvasGestures, ADoubleClickTheDirectorFinishesMakesTheNextReleaseIgnored)
{
    d.currentTool = Viewer::kMoveTool;
    d.playing = true; // the Director then takes every press; the canvas still routes it
    const struct
    {
        bool skinGuide;
        bool finished;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skinGuide);
        d.skinGuideDoubleClick = c.skinGuide;
        send(QEvent::MouseButtonDblClick, {0, 0}, Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(d.skinGuideDoubleClick); // taken after every left press
        EXPECT_EQ(viewer.ignoreNextRelease, c.finished);
        EXPECT_EQ(viewer.pointerPressed, !c.finished);
        release({0, 0});
        EXPECT_FALSE(viewer.ignoreNextRelease);
        EXPECT_FALSE(viewer.pointerPressed);
    }
    d.playing = false;
}

// Each blob shape holds the paint the blob tool had when it was painted, palette link and all,
// and only shapes of one paint run together in the figure they are painted into.
TEST_F(CanvasGestures, BlobDragsIntoOneFigureKeepTheirOwnPaintsAndLinks)
{
    d.setActiveTool(Viewer::kBlobTool);
    d.drawTogether = true; // "Draw Connected": each blob is painted into the first one's figure
    ToolSettingsProfile& blob = d.profile(BlobGroup);
    blob.brush.thickness = 10.0;
    blob.ink.pressure = false;
    const auto drag = [this](QPointF from, QPointF to) {
        press(from);
        for (int i = 1; i <= 20; ++i) {
            vktest::clock().advance(13);
            move(from + (to - from) * (i / 20.0));
        }
        release(to);
    };
    const QColor red(200, 0, 0);
    const QColor blue(0, 0, 200);
    const auto inkOf = [this](int id) {
        std::vector<DrawingStroke> all;
        if (const Figure* f = d.layers[0].frames[0].findFigure(id))
            for (const Segment& s : f->segments)
                for (const DrawingStroke& stroke : s.drawingStrokes)
                    all.push_back(stroke);
        return all;
    };

    blob.brush.fillGradient = GradientData::solid(red);
    drag({-60, 0}, {60, 0});
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    const Figure& figure = d.layers[0].frames[0].figures[0];
    const int id = figure.id;
    EXPECT_TRUE(figure.filled);
    EXPECT_EQ(figure.getFillColor(), red);

    // A blue blob across the red one, then a second one over the blue alone (clear of the red):
    // the blue shapes run together, the red stays as it was.
    blob.brush.fillGradient = GradientData::solid(blue);
    drag({0, -60}, {0, 60});
    drag({-30, 50}, {30, 50});
    std::vector<DrawingStroke> ink = inkOf(id);
    ASSERT_EQ(ink.size(), 2u);
    const Figure& painted = *d.layers[0].frames[0].findFigure(id);
    std::vector<QColor> paints;
    for (const DrawingStroke& stroke : ink) {
        paints.push_back(
            drawingStrokeResolvedFillPaintData(stroke, painted).gradient.primaryColor());
        EXPECT_DOUBLE_EQ(drawingStrokeResolvedThickness(stroke, 5.0), 0.0); // no outline
    }
    EXPECT_EQ(std::count(paints.begin(), paints.end(), red), 1);
    EXPECT_EQ(std::count(paints.begin(), paints.end(), blue), 1);

    // With the tool's fill on a palette swatch, the new shape follows the swatch.
    const QString sea =
        d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QStringLiteral("Sea"));
    d.applyProjectLinkedSwatch(sea, LinkedColorTarget::ToolFill);
    ASSERT_TRUE(d.toolFillColorLink(BlobGroup).linked);
    drag({-60, -50}, {-20, -50});
    ink = inkOf(id);
    const auto linked = std::find_if(ink.begin(), ink.end(), [&sea](const DrawingStroke& s) {
        return s.fillLink.linked && s.fillLink.swatchId == sea;
    });
    ASSERT_NE(linked, ink.end());
    EXPECT_EQ(linked->fillGradient.primaryColor(), QColor(10, 100, 200));
}

// A polyfill closed on top of its bones stays on top when the eraser nicks another bone of the
// figure: the markers are rebuilt from where each polyfill stands, not from the code it was read
// with.
TEST_F(CanvasGestures, ErasingABoneKeepsAPolyfillWhereItIsDrawn)
{
    Utilities::instance().setUsedFigureId(1);
    Figure figure;
    figure.id = 1;
    const struct
    {
        int id;
        int parent;
        QPointF location;
    } bones[] = {{3, -1, {100, 0}}, {5, 3, {0, 100}}, {9, -1, {-100, 0}}};
    for (const auto& b : bones) {
        Segment s;
        s.id = b.id;
        s.parent = b.parent;
        s.location = b.location;
        s.setLengthAndAngle();
        figure.addSegment(s);
    }
    Polyfill fill;
    fill.id = 4;
    fill.addSegmentId(-1);
    fill.addSegmentId(3);
    fill.addSegmentId(5);
    fill.drawOrder = 0; // as a new polyfill is made: the code is written only at the next save
    figure.polyfills.push_back(fill);
    figure.insertPolyfillMarker(4, static_cast<int>(figure.segments.size()));
    d.layers[0].frames[0].figures.push_back(figure);
    d.buildRenderItems(d.layers[0].frames[0], 0, 1, false);
    d.topBarEraserModeChanged(EraserModeStandard);
    d.eraserThickness = 10.0;
    ASSERT_EQ(d.layers[0].frames[0].findFigure(1)->getPolyfillDrawOrder(4), 1)
        << "drawn after every bone";

    // A drag across the middle of bone 9, well away from the polyfill.
    press({-50, -20});
    for (int y = -18; y <= 20; y += 2)
        move({-50, double(y)});
    release({-50, 20});
    const Figure* kept = d.layers[0].frames[0].findFigure(1);
    ASSERT_NE(kept, nullptr);
    // A straight bone loses what lies under the eraser: bone 9 is cut short, its outer part a
    // figure of its own.
    ASSERT_GE(kept->getSegmentPosition(9), 0);
    EXPECT_LT(kept->getSegment(9).length, 60.0);
    EXPECT_EQ(d.layers[0].frames[0].figures.size(), 2u);
    ASSERT_GE(kept->getPolyfillPosition(4), 0);
    EXPECT_EQ(kept->getPolyfillDrawOrder(4), 1);
    EXPECT_TRUE(kept->segments.back().polyfillMarker);
}

// An eraser dab on the middle of a straight bone leaves its outer part a figure of its own,
// and the canvas draws that figure from its own piece of bone: not from the whole old bone its
// copy started from, across the erased gap.
TEST_F(CanvasGestures, TheFarPieceOfACutBoneDrawsOnlyItself)
{
    Utilities::instance().setUsedFigureId(1);
    Figure figure;
    figure.id = 1;
    Segment bone;
    bone.id = 1;
    bone.parent = -1;
    bone.location = QPointF(100, 0);
    bone.setLengthAndAngle();
    figure.addSegment(bone);
    d.layers[0].frames[0].figures.push_back(figure);
    d.buildRenderItems(d.layers[0].frames[0], 0, 1, false);
    d.topBarEraserModeChanged(EraserModeStandard);
    d.eraserThickness = 10.0;

    auto expectPiecesDrawnApart = [&] {
        const Frame& frame = d.layers[0].frames[0];
        ASSERT_EQ(frame.figures.size(), 2u);
        const Figure& near = frame.figures[0];
        const Figure& far = frame.figures[1];
        EXPECT_EQ(near.id, 1);
        ASSERT_EQ(far.segments.size(), 1u);
        // The far piece starts past the eraser's reach (5 either side of x = 50) and ends at the
        // old tip.
        EXPECT_GT(far.location.x(), 55.0);
        EXPECT_LT(far.location.x(), 70.0);
        const RenderItem& item = far.segments[0].renderItem;
        EXPECT_NEAR(item.startPoint.x(), far.location.x(), 1e-6);
        EXPECT_NEAR(item.startPoint.y(), 0.0, 1e-6);
        EXPECT_NEAR(item.endPoint.x(), 100.0, 1e-6);
        EXPECT_NEAR(item.endPoint.y(), 0.0, 1e-6);
        // What the canvas strokes lies on the far piece alone, nowhere over the erased gap.
        const QRectF drawn = item.strokedPath.isEmpty() ? item.filledPath.boundingRect()
                                                        : item.strokedPath.boundingRect();
        ASSERT_GT(drawn.width(), 0.0);
        EXPECT_GT(drawn.left(), 50.0);
        // The near piece ends before the eraser.
        EXPECT_LT(near.segments[0].renderItem.endPoint.x(), 45.0);
    };
    // One dab on the middle of the bone, the eraser then held still.
    press({50, 0});
    {
        SCOPED_TRACE("while the eraser is held");
        expectPiecesDrawnApart();
    }
    release({50, 0});
    SCOPED_TRACE("after the release");
    expectPiecesDrawnApart();
}

// Another tool picked by its key in the middle of an eraser or sculpt drag ends the stroke there:
// what it erased or pushed is one undo step and marks the document, and nothing is left held, so
// playback and the frame steps do not wait for it any longer.
TEST_F(CanvasGestures, PickingAnotherToolMidStrokeEndsTheStrokeAsOneStep)
{
    const struct
    {
        const char* name;
        int tool;
    } cases[] = {{"eraser", Viewer::kEraserTool}, {"sculpt", Viewer::kSculptTool}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Undo& undo = Undo::instance();
        undo.clearAll();
        d.layers[0].frames[0] = Frame();
        addVerticalStroke(1, 20);
        const std::vector<DrawingStroke> before = {
            d.layers[0].frames[0].findFigure(1)->segments[0].drawingStrokes.begin(),
            d.layers[0].frames[0].findFigure(1)->segments[0].drawingStrokes.end()};
        d.setActiveTool(c.tool);
        d.eraserThickness = 10.0;
        d.sculptThickness = 20.0;
        d.sceneModified = false;
        press({0, 0});
        for (int x = 2; x <= 40; x += 2)
            move({double(x), 0});
        d.setActiveTool(Viewer::kMoveTool);
        release({40, 0});
        EXPECT_FALSE(d.eraserGestureActive);
        EXPECT_FALSE(d.sculptActive);
        EXPECT_FALSE(d.canvasPressInProgress());
        EXPECT_FALSE(undo.isPending());
        const std::vector<DrawingStroke> after = {
            d.layers[0].frames[0].findFigure(1)->segments[0].drawingStrokes.begin(),
            d.layers[0].frames[0].findFigure(1)->segments[0].drawingStrokes.end()};
        const bool changed =
            after.size() != before.size() || after.front().curves != before.front().curves;
        ASSERT_TRUE(changed) << "the drag should have changed the stroke";
        EXPECT_EQ(undo.undos().size(), 1u);
        EXPECT_TRUE(d.sceneModified);
    }
}

// A blob painted while a morph slider is off rest adds nothing, into a new figure or into the
// figure being built; once the slider is back at rest the same drag paints. (The warning it
// gives needs the window's settings: the blob tests check it.)
TEST_F(CanvasGestures, ABlobDragWhileAMorphIsHeldAddsNothing)
{
    d.setActiveTool(Viewer::kBlobTool);
    ToolSettingsProfile& blob = d.profile(BlobGroup);
    blob.brush.thickness = 10.0;
    blob.ink.pressure = false;
    const auto drag = [this](QPointF from, QPointF to) {
        press(from);
        for (int i = 1; i <= 20; ++i) {
            vktest::clock().advance(13);
            move(from + (to - from) * (i / 20.0));
        }
        release(to);
    };
    const std::size_t steps = Undo::instance().undos().size();

    for (const bool intoABuild : {false, true}) {
        SCOPED_TRACE(intoABuild ? "into the figure being built" : "a new figure");
        d.drawTogether = intoABuild;
        if (intoABuild) {
            d.morphSessionActive = false;
            drag({-60, 0}, {60, 0});
            ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
        }
        const std::size_t figures = d.layers[0].frames[0].figures.size();
        const std::vector<Figure> before(d.layers[0].frames[0].figures.begin(),
                                         d.layers[0].frames[0].figures.end());
        const std::size_t stepsBefore = Undo::instance().undos().size();
        d.morphSessionActive = true;
        drag({0, -60}, {0, 60});
        d.morphSessionActive = false;
        EXPECT_EQ(d.layers[0].frames[0].figures.size(), figures);
        if (intoABuild)
            EXPECT_EQ(d.layers[0].frames[0].figures.front().segments.front().drawingStrokes.size(),
                      before.front().segments.front().drawingStrokes.size());
        EXPECT_EQ(Undo::instance().undos().size(), stepsBefore);
    }
    // The figure's ink reaches as far up as the vertical drag only once it is painted.
    const auto inkReach = [this] {
        double reach = 0.0;
        for (const Segment& s : d.layers[0].frames[0].figures.front().segments)
            for (const DrawingStroke& stroke : s.drawingStrokes)
                for (const ThickCubic& c : stroke.curves)
                    reach = std::max(reach, std::abs(c.p0.y()));
        return reach;
    };
    EXPECT_LT(inkReach(), 20.0) << "the held drag painted";
    drag({0, -60}, {0, 60});
    EXPECT_GT(inkReach(), 50.0) << "the drag at rest paints";
    EXPECT_GT(Undo::instance().undos().size(), steps);
    d.drawTogether = false;
}

// Shift turns a sculpt drag into Smooth whatever mode is set; with Alt as well it keeps the set
// mode, and the width tool takes no notice of Shift. The same drag across a zigzag stroke is
// compared with and without the keys held.
TEST_F(CanvasGestures, ShiftSmoothsASculptDragUnlessAltIsHeldAndTheWidthToolIgnoresIt)
{
    std::vector<ThickCubic> zigzag;
    for (int i = 0; i < 6; ++i)
        zigzag.push_back(drawingtest::lineSpan(QPointF(15.0 * i, i % 2 ? 10.0 : 0.0),
                                               QPointF(15.0 * (i + 1), i % 2 ? 0.0 : 10.0)));
    d.setViewer(&viewer);
    d.widthThickness = 40.0;
    const auto dragWith = [&](int tool, ToolModifiers mods) {
        // The width tool pumps by the vertical drag, the sculpt tool pushes along it.
        const double dx = tool == Viewer::kWidthTool ? 0.0 : 2.0;
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[0].figures.push_back(
            gestureInkFigure(1, {drawingtest::strokeOf(zigzag)}));
        d.currentTool = tool;
        d.toolModifiersOverride = mods;
        vktest::clock().advance(100);
        press({45, 5});
        for (int i = 1; i <= 10; ++i) {
            vktest::clock().advance(20);
            move({45.0 + dx * i, 5.0 - 3.0 * i});
        }
        release({45.0 + dx * 10, -25});
        d.toolModifiersOverride = ToolModifiers{};
        return d.layers[0].frames[0].findFigure(1)->segments[0].drawingStrokes[0].curves;
    };
    d.sculptMode = SculptPush;
    const std::vector<ThickCubic> pushed = dragWith(Viewer::kSculptTool, {});
    ASSERT_NE(pushed, zigzag) << "the push moved nothing";
    EXPECT_EQ(dragWith(Viewer::kSculptTool, {false, true, true}), pushed) << "Shift+Alt";
    const std::vector<ThickCubic> shifted = dragWith(Viewer::kSculptTool, {false, false, true});
    EXPECT_NE(shifted, pushed) << "Shift alone still pushed";
    d.sculptMode = SculptSmooth;
    EXPECT_EQ(dragWith(Viewer::kSculptTool, {}), shifted) << "Shift alone is not Smooth";
    d.sculptMode = SculptPush;

    const std::vector<ThickCubic> pumped = dragWith(Viewer::kWidthTool, {});
    ASSERT_NE(pumped, zigzag) << "the width drag pumped nothing";
    EXPECT_EQ(dragWith(Viewer::kWidthTool, {false, false, true}), pumped);
}
