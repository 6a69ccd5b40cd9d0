// Shape outlines and the shape tool's drag on the canvas.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kShapeToolId = 15;

double shapeTestGap(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// A straight edge is held as a cubic whose control points sit on its own ends, so the handles
// alone tell an edge from an arc.
bool shapeTestIsLine(const ThickCubic& c)
{
    return c.cp1 == c.p0 && c.cp2 == c.p3;
}

// GoogleTest builds a new fixture for each test, but Director::instance() is shared, so the
// constructor lays out the scene again: one layer with one empty key at frame 0. The shape
// settings (kind, rounding, star points, indent) are not touched here.
struct ShapeFixture : ::testing::Test
{
    // Members are initialised in the order they are declared, so the rig is in place before the
    // Director is asked for and before the constructor body changes it.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    ShapeFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.toolModifiersOverride = ToolModifiers{};
        // The base of the widths expected below: a relative thickness scales this 8.
        d.profile(SegmentGroup).brush.thickness = 8.0;
        d.setActiveTool(kShapeToolId);
    }

    Frame& key() { return d.layers[0].frames[0]; }

    // Plays a whole gesture: press, a move to the midpoint, a move to the end, release. Shift goes
    // in both as an event argument and through the modifier override. A release point may differ
    // from the last move, to show which of the two decides the shape.
    void drag(const QPointF& from, const QPointF& to, bool shift = false,
              const QPointF* release = nullptr)
    {
        ToolModifiers mods;
        mods.shift = shift;
        d.toolModifiersOverride = mods;
        d.handleMouseClick(from, false, false, shift, false, false, false, false, false, false);
        d.handleMouseMove((from + to) / 2.0, shift, false, false, false, false);
        d.handleMouseMove(to, shift, false, false, false, false);
        // The release passes false for its flags, so Shift reaches this step only through the
        // override, which is therefore cleared after the call and not before.
        d.handleMouseRelease(release ? *release : to, false, false, false, false);
        d.toolModifiersOverride = ToolModifiers{};
    }

    // The one stroke of the only figure of the frame, in scene coordinates.
    DrawingStroke onlyStroke()
    {
        // Callers first assert that the frame holds exactly one figure.
        const Figure& figure = key().figures.at(0);
        for (const Segment& s : figure.segments)
            if (!s.drawingStrokes.empty())
                return drawingSegmentStrokesInWorldSpace(figure, s, &Utilities::instance())[0];
        // ADD_FAILURE records the failure and carries on; the fatal ASSERT macros cannot be used
        // in a function that returns a value.
        ADD_FAILURE() << "no stroke";
        return DrawingStroke();
    }
};

TEST_F(ShapeFixture, EveryOutlineIsAClosedChainWithPressuresOfOne)
{
    const QRectF rect(10.0, 20.0, 120.0, 80.0);
    for (int kind : {0, 1, 2, 3, 4, 7}) {
        for (double rounding : {0.0, 35.0, 100.0}) {
            SCOPED_TRACE(
                QStringLiteral("kind %1 rounding %2").arg(kind).arg(rounding).toStdString());
            const std::vector<ThickCubic> curves = d.buildShapeOutline(kind, rect, rounding);
            // An empty outline would skip the loop below and pass with nothing checked.
            ASSERT_FALSE(curves.empty());
            for (std::size_t i = 0; i < curves.size(); ++i) {
                const ThickCubic& c = curves[i];
                // The index wraps, so the last curve is compared with the first: of four curves,
                // curve 3 must end where curve 0 starts. That makes closure the same check as any
                // other join.
                const ThickCubic& next = curves[(i + 1) % curves.size()];
                EXPECT_LT(shapeTestGap(c.p3, next.p0), 1e-9);
                EXPECT_EQ(c.pressure0, 1.0);
                EXPECT_EQ(c.pressureCp1, 1.0);
                EXPECT_EQ(c.pressureCp2, 1.0);
                EXPECT_EQ(c.pressure1, 1.0);
            }
        }
    }
}

TEST_F(ShapeFixture, RectangleCornersAreSharpWithoutRoundingAndQuarterArcsOnASquareAtFull)
{
    const std::vector<ThickCubic> sharp = d.buildShapeOutline(1, QRectF(0, 0, 40, 20), 0.0);
    ASSERT_EQ(sharp.size(), 4u);
    // Clockwise on screen from the top left, since y grows downward. Edge i runs from corner i to
    // the next, and edge 3 returns to (0, 0).
    const QPointF corners[] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sharp[i].p0, corners[i]);
        EXPECT_EQ(sharp[i].p3, corners[(i + 1) % 4]);
        EXPECT_TRUE(shapeTestIsLine(sharp[i]));
        EXPECT_TRUE(sharp[i].cornerP0);
        EXPECT_TRUE(sharp[i].cornerP3);
    }

    // A 40-unit square at rounding 100: radius 20, so the edges vanish and the four arcs run
    // from edge middle to edge middle.
    const std::vector<ThickCubic> round = d.buildShapeOutline(1, QRectF(0, 0, 40, 40), 100.0);
    // Four curves and not eight: an edge shrunk to no length must be left out, not kept as an
    // empty curve.
    ASSERT_EQ(round.size(), 4u);
    EXPECT_EQ(round[0].p0, QPointF(20, 0));
    EXPECT_EQ(round[0].p3, QPointF(40, 20));
    // cp1 = a + k (c - a) with the corner c = (40, 0) and k = 0.551915024494.
    EXPECT_NEAR(round[0].cp1.x(), 20.0 + 0.551915024494 * 20.0, 1e-9);
    EXPECT_NEAR(round[0].cp1.y(), 0.0, 1e-9);
    for (const ThickCubic& c : round) {
        EXPECT_FALSE(shapeTestIsLine(c));
        EXPECT_FALSE(c.cornerP0);
    }
}

TEST_F(ShapeFixture, StarPointsIndentAndRoundingFollowTheSettings)
{
    const QRectF rect(-50.0, -50.0, 100.0, 100.0);
    d.shapeStarPoints = 5;

    d.shapeStarIndent = 0.0;
    const std::vector<ThickCubic> pentagon = d.buildShapeOutline(3, rect, 0.0);
    // With an indent of 0 there are no inner vertices, so five points give five edges; the indent
    // of 62 below brings them in and gives ten.
    ASSERT_EQ(pentagon.size(), 5u);
    EXPECT_NEAR(pentagon[0].p0.x(), 0.0, 1e-9); // the first vertex points up
    EXPECT_NEAR(pentagon[0].p0.y(), -50.0, 1e-9);

    d.shapeStarIndent = 62.0;
    const std::vector<ThickCubic> star = d.buildShapeOutline(3, rect, 0.0);
    ASSERT_EQ(star.size(), 10u);
    for (std::size_t i = 0; i < star.size(); ++i) {
        // The rectangle is centred on the origin, so this distance is the vertex's radius: 50 at
        // the even, outer vertices and 0.38 x 50 = 19 at the odd, inner ones.
        const double r = shapeTestGap(star[i].p0, QPointF(0, 0));
        // Inner points at 1 - 0.9 x 62 / 90 = 0.38 of the outer radius.
        EXPECT_NEAR(r, i % 2 == 0 ? 50.0 : 19.0, 1e-9) << i;
    }

    // The point count is held between 3 and 12. With no indent each point gives one curve, so the
    // size of the outline shows the count in use.
    for (auto [asked, got] : {std::pair{2, 3}, std::pair{20, 12}}) {
        d.shapeStarPoints = asked;
        d.shapeStarIndent = 0.0;
        EXPECT_EQ(d.buildShapeOutline(3, rect, 0.0).size(), std::size_t(got));
    }

    // Rounded, with indent: the inner points stay sharp, so each outer point gets one arc and
    // the two edges beside it.
    d.shapeStarPoints = 5;
    // Set again because the loop above left it at 0, which would drop the inner points.
    d.shapeStarIndent = 62.0;
    const std::vector<ThickCubic> rounded = d.buildShapeOutline(3, rect, 100.0);
    int arcs = 0;
    for (const ThickCubic& c : rounded)
        arcs += shapeTestIsLine(c) ? 0 : 1;
    EXPECT_EQ(arcs, 5);
    // Three curves for each of the five points. Even at rounding 100 no edge vanishes, because the
    // sharp inner points take no length from it.
    EXPECT_EQ(rounded.size(), 15u);
}

TEST_F(ShapeFixture, EllipseAndHeartIgnoreRoundingAndUnknownKindsDrawTheEllipse)
{
    const QRectF rect(0.0, 0.0, 60.0, 30.0);
    EXPECT_EQ(d.buildShapeOutline(0, rect, 0.0), d.buildShapeOutline(0, rect, 100.0));
    EXPECT_EQ(d.buildShapeOutline(4, rect, 0.0), d.buildShapeOutline(4, rect, 100.0));
    EXPECT_EQ(d.buildShapeOutline(7, rect, 50.0), d.buildShapeOutline(0, rect, 50.0));
    const std::vector<ThickCubic> ellipse = d.buildShapeOutline(0, rect, 0.0);
    ASSERT_EQ(ellipse.size(), 4u);
    EXPECT_EQ(ellipse[0].p0, QPointF(30, 0));
    EXPECT_EQ(ellipse[1].p0, QPointF(60, 15));
    // The ellipse's arc constant differs slightly from the rounded corner's (0.55228 against
    // 0.55192), and the tolerance is tight enough to tell them apart. Here the handle lies at
    // about 30 + 16.57 = 46.57.
    EXPECT_NEAR(ellipse[0].cp1.x(), 30.0 + 0.5522847498307936 * 30.0, 1e-9);
    const std::vector<ThickCubic> heart = d.buildShapeOutline(4, rect, 0.0);
    ASSERT_EQ(heart.size(), 4u);
    EXPECT_EQ(heart[1].p3, QPointF(30, 30)); // the tip at (0.5, 1.0) of the rectangle
}

TEST_F(ShapeFixture, ASquareDiamondAtFullRoundingIsFourArcsThatMeet)
{
    const std::vector<ThickCubic> diamond = d.buildShapeOutline(2, QRectF(0, 0, 40, 40), 100.0);
    ASSERT_EQ(diamond.size(), 4u);
    for (const ThickCubic& c : diamond)
        EXPECT_FALSE(shapeTestIsLine(c));
    // Each arc starts halfway along an edge: radius = half the edge.
    EXPECT_NEAR(diamond[0].p0.x(), 30.0, 1e-9);
    // The top vertex is (20, 0) and the right one (40, 20), so the middle of the edge between them
    // is (30, 10).
    EXPECT_NEAR(diamond[0].p0.y(), 10.0, 1e-9);
}

TEST_F(ShapeFixture, RelativeThicknessFollowsTheShapesArea)
{
    EXPECT_EQ(d.shapeStrokeThicknessForRect(QRectF(0, 0, 400, 100)), 8.0);
    // From here the brush thickness is multiplied by sqrt(area) / 100: unchanged for 100 by 100,
    // doubled for 400 by 100, where the root is 200.
    d.shapeRelativeThickness = true;
    EXPECT_DOUBLE_EQ(d.shapeStrokeThicknessForRect(QRectF(0, 0, 100, 100)), 8.0);
    EXPECT_DOUBLE_EQ(d.shapeStrokeThicknessForRect(QRectF(0, 0, 400, 100)), 16.0);
    // A width of 0 counts as 1, so the area is 50 and the stroke stays about 0.57 thick instead of
    // vanishing.
    EXPECT_DOUBLE_EQ(d.shapeStrokeThicknessForRect(QRectF(0, 0, 0, 50)),
                     std::sqrt(50.0) / 100.0 * 8.0);
}

TEST_F(ShapeFixture, ADragAddsOneFigureWithAClosedStrokeAsOneUndoStep)
{
    d.shapeKind = 1;
    d.shapePointRounding = 0.0;
    d.shapeRelativeThickness = true;
    drag({100, 100}, {500, 200});
    ASSERT_EQ(key().figures.size(), 1u);
    const DrawingStroke stroke = onlyStroke();
    EXPECT_TRUE(stroke.closed);
    EXPECT_FALSE(stroke.id.isEmpty());
    ASSERT_EQ(stroke.curves.size(), 4u);
    EXPECT_EQ(stroke.curves[0].p0, QPointF(100, 100));
    EXPECT_EQ(stroke.curves[1].p0, QPointF(500, 100));
    EXPECT_EQ(stroke.curves[2].p0, QPointF(500, 200));
    // 400 by 100: sqrt(40000) / 100 x 8.
    EXPECT_TRUE(stroke.hasThickness);
    EXPECT_DOUBLE_EQ(stroke.thickness, 16.0);
    // The figure and its stroke each hold a thickness, and the two must agree.
    EXPECT_DOUBLE_EQ(key().figures[0].thickness, 16.0);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{key().figures[0].id});
    EXPECT_EQ(d.lastClicked, 2);
    // The press, moves and release together leave a single entry.
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
}

TEST_F(ShapeFixture, TinyDragsAndClicksAddNothing)
{
    d.shapeKind = 1;
    drag({100, 100}, {100.3, 100.2}); // never past 0.5 units
    // This drag is 80 tall, so its length is not what rejects it: one side that is too thin is
    // enough.
    drag({100, 100}, {101.5, 180});   // 1.5 wide
    EXPECT_TRUE(key().figures.empty());
    // A discarded drag must not leave an empty undo step behind either.
    EXPECT_TRUE(Undo::instance().undos().empty());
}

TEST_F(ShapeFixture, ShiftMakesASquareTowardThePointersQuadrantAndTheReleaseSetsTheCorner)
{
    d.shapeKind = 1;
    d.shapePointRounding = 0.0;
    drag({100, 100}, {40, 70}, true); // up and left: side 60
    ASSERT_EQ(key().figures.size(), 1u);
    // The pointer moved 60 left and 30 up; the larger distance gives the side, so the square spans
    // (40, 40) to (100, 100). The outline still starts at its top left, which puts the drag's
    // start at curve 2.
    EXPECT_EQ(onlyStroke().curves[0].p0, QPointF(40, 40));
    EXPECT_EQ(onlyStroke().curves[2].p0, QPointF(100, 100));

    // onlyStroke reads the first figure, so the earlier shape has to go before the next drag.
    key().figures.clear();
    drag({0, 0}, {30, 0}, true); // level: grows downward
    ASSERT_EQ(key().figures.size(), 1u);
    // With no vertical movement there is no direction to follow, and the square takes the positive
    // one: 30 across gives 30 down.
    EXPECT_EQ(onlyStroke().curves[2].p0, QPointF(30, 30));

    key().figures.clear();
    const QPointF release(50, 60);
    // The last move stops at (30, 20), so a corner at (50, 60) can only come from the release.
    drag({0, 0}, {30, 20}, false, &release);
    ASSERT_EQ(key().figures.size(), 1u);
    EXPECT_EQ(onlyStroke().curves[2].p0, QPointF(50, 60));
}

} // namespace
