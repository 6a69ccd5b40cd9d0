// A person turns the forearm of a two-bone arm with the move tool on the shown canvas while the
// forearm carries ink kept in its rest space: the ink turns with the bone, painted after every
// step of the drag, and its meshes are the ones built before the drag (Mesa's software renderer
// under Xvfb).
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

namespace {

// Scene (x, y) is widget (640 + 2.6 x, 400 + 2.6 y).
QPoint posedInkWidgetAt(QPointF scene)
{
    return QPoint(int(std::lround(640 + 2.6 * scene.x())), int(std::lround(400 + 2.6 * scene.y())));
}

bool posedInkRed(const QColor& c)
{
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

bool posedInkBlue(const QColor& c)
{
    return c.blue() > 150 && c.red() < 90 && c.green() < 90;
}

// A line of full pressure, 4 wide, through two rest points.
DrawingStroke posedInkLine(QPointF a, QPointF b, const QColor& colour)
{
    ThickCubic span;
    span.p0 = a;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + 2.0 * (b - a) / 3.0;
    span.p3 = b;
    span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
    DrawingStroke line;
    line.curves = {span};
    line.hasColor = true;
    line.color = colour;
    line.hasThickness = true;
    line.thickness = 4.0;
    line.id = QStringLiteral("line");
    return line;
}

// The arm from (-100, 0): an upper arm of 60 to the right, then a forearm of 60 further right
// whose ink lies in a rest box of 40 x 60 with its spine from (20, 0) to (20, 60), as long as the
// bone: the rest point (x, y) lies at the forearm's root + y along the bone + (20 - x) across it
// (the across direction is the bone's direction turned a quarter clockwise on screen). The ink is
// a red square over rest (10, 5)-(30, 25) and a blue line from rest (4, 35) to (4, 55).
Figure posedInkArm(double taperEnds)
{
    Figure arm;
    arm.id = 3;
    arm.thickness = 0.5;
    arm.setColor(QColor(0, 0, 0));
    arm.setLocation(QPointF(-100.0, 0.0));
    Segment upper = vktest::boneAlong(1, -1, {60.0, 0.0});
    upper.thickness = 1.0;
    Segment forearm = vktest::boneAlong(2, 1, {60.0, 0.0});
    forearm.thickness = 1.0;
    forearm.taperStart = forearm.taperEnd = taperEnds;
    forearm.inkLocalSpace = true;
    forearm.inkRestBounds = QRectF(0.0, 0.0, 40.0, 60.0);
    forearm.imageStartPoint = QPointF(0.5, 0.0);
    forearm.imageEndPoint = QPointF(0.5, 1.0);
    DrawingStroke square =
        vktest::filledInkRect(QRectF(10.0, 5.0, 20.0, 20.0), QColor(220, 20, 20));
    square.id = QStringLiteral("square");
    forearm.drawingStrokes.push_back(square);
    forearm.drawingStrokes.push_back(posedInkLine({4.0, 35.0}, {4.0, 55.0}, QColor(20, 20, 220)));
    arm.addSegment(upper);
    arm.addSegment(forearm);
    return arm;
}

// Where the rest point lands on the forearm as it is now posed, its across offset pinched by
// ends tapered to `taperEnds` with the middle at 1: the width factor at a fraction t of the bone
// is then taperEnds + 16 (1 - taperEnds) t^2 (1 - t)^2.
QPointF posedInkOnForearm(const Figure& arm, QPointF rest, double taperEnds = 1.0)
{
    const double t = rest.y() / 60.0;
    const double factor = taperEnds + 16.0 * (1.0 - taperEnds) * t * t * (1.0 - t) * (1.0 - t);
    Utilities& u = Utilities::instance();
    const QPointF root = u.getOffset(arm, arm.getSegment(1), false);
    const QPointF tip = u.getOffset(arm, arm.getSegment(2), false);
    const QPointF along = (tip - root) / std::hypot(tip.x() - root.x(), tip.y() - root.y());
    const QPointF across(-along.y(), along.x());
    return root + rest.y() * along + factor * (20.0 - rest.x()) * across;
}

struct PosedInkCase
{
    const char* name;
    double taperEnds; // the forearm's start and end taper; the middle stays 1
};

void PrintTo(const PosedInkCase& c, std::ostream* os)
{
    *os << c.name;
}

class PosedInk : public CanvasDrawFixture, public ::testing::WithParamInterface<PosedInkCase>
{};

// The forearm's tip at (20, 0) is dragged round the elbow to (-40, 60) in eight steps of a
// quarter turn's eighth, painted after each.
TEST_P(PosedInk, TurningTheBoneTurnsItsInkWithoutMeshingItAgain)
{
    const PosedInkCase& c = GetParam();
    Utilities::instance().resetState();
    d.layers[0].frames[0].figures = {posedInkArm(c.taperEnds)};
    Utilities::instance().setUsedFigureId(3);
    d.activeLayer = 0;
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    d.setActiveTool(Viewer::kMoveTool);
    d.buildRenderItems(d.layers[0].frames[0], 0, 3, false);
    d.invalidateFinalFrameCache();
    ASSERT_TRUE(paint());
    const int built = viewer.strokeMeshPairBuilds;
    ASSERT_GT(built, 0);
    const Figure& shown = *d.layers[0].frames[0].findFigure(3);
    ASSERT_TRUE(posedInkRed(at(posedInkWidgetAt(posedInkOnForearm(shown, {20.0, 15.0})))));

    const double pi = std::acos(-1.0);
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, posedInkWidgetAt({20.0, 0.0}));
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        vktest::clock().advance(20);
        const double turn = step * pi / 16.0;
        QTest::mouseMove(&viewer, posedInkWidgetAt(QPointF(-40.0 + 60.0 * std::cos(turn),
                                                           60.0 * std::sin(turn))));
        ASSERT_TRUE(paint());
        EXPECT_EQ(viewer.strokeMeshPairBuilds, built) << "the meshes made before the drag";
    }
    const Figure& turned = *d.layers[0].frames[0].findFigure(3);
    const QPointF elbow = Utilities::instance().getOffset(turned, turned.getSegment(1), false);
    const QPointF hand = Utilities::instance().getOffset(turned, turned.getSegment(2), false);
    ASSERT_GT(hand.y() - elbow.y(), 40.0) << "the forearm points down now";

    // The square's middle and the middle of the line sit where the turned bone takes them.
    EXPECT_TRUE(posedInkRed(at(posedInkWidgetAt(posedInkOnForearm(turned, {20.0, 15.0})))));
    EXPECT_TRUE(
        posedInkBlue(at(posedInkWidgetAt(posedInkOnForearm(turned, {4.0, 45.0}, c.taperEnds)))));
    // Where the square lay before the turn there is no ink.
    EXPECT_FALSE(posedInkRed(at(posedInkWidgetAt({-25.0, 5.0}))));
    // Near the bone's root the taper pinches the square: 8 across at 7 along is inside it
    // untapered, and outside where the width factor there, 0.5 + 8 t^2 (1 - t)^2 = 0.585 at
    // t = 7 / 60, leaves it 5.85 on either side.
    const bool pinchedAway =
        !posedInkRed(at(posedInkWidgetAt(posedInkOnForearm(turned, {12.0, 7.0})))) &&
        !posedInkRed(at(posedInkWidgetAt(posedInkOnForearm(turned, {28.0, 7.0}))));
    EXPECT_EQ(pinchedAway, c.taperEnds != 1.0);
    EXPECT_TRUE(posedInkRed(at(posedInkWidgetAt(posedInkOnForearm(turned, {20.0, 7.0})))));

    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, posedInkWidgetAt({-40.0, 60.0}));
}

INSTANTIATE_TEST_SUITE_P(Tapers, PosedInk,
                         ::testing::Values(PosedInkCase{"untapered", 1.0},
                                           PosedInkCase{"tapered", 0.5}),
                         [](const ::testing::TestParamInfo<PosedInkCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
