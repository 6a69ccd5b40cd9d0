// Timing paths: the record's defaults, where its steps fall along the shape for a timing curve,
// and the move and scale edits.
#include "model/interpolation_options.h"
#include "stopmotion/motion_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

MotionPath linePath(QPointF a, QPointF b, int steps)
{
    MotionPath p;
    p.type = MotionPath::Line;
    p.points = {a, b};
    p.stepCount = steps;
    rebuildMotionPathGeometry(p);
    return p;
}

MotionPath boxPath(int type, QPointF topLeft, QPointF bottomRight)
{
    MotionPath p;
    p.type = type;
    p.points = {topLeft, bottomRight};
    rebuildMotionPathGeometry(p);
    return p;
}

// A single-segment curve in the chain layout: keys (0, 0) and (1000, y1) with the two handles.
QList<QPointF> oneSegmentCurve(QPointF out, QPointF in, double y1)
{
    return {QPointF(-40, 0),   QPointF(-20, 0),   QPointF(-20, 0),   QPointF(0, 0),    out, in,
            QPointF(1000, y1), QPointF(1020, y1), QPointF(1020, y1), QPointF(1040, y1)};
}

} // namespace

TEST(MotionPathModel, ANewPathHasTenStepsWidthTwoRedAndTheLinearCurve)
{
    const MotionPath p;
    EXPECT_EQ(p.type, MotionPath::Freehand);
    EXPECT_EQ(p.stepCount, 10);
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.color, QColor(Qt::red));
    EXPECT_EQ(p.interpolationPoints,
              InterpolationOptions::motionPathInterpolationPoints(InterpolationOptions::Linear));
    EXPECT_EQ(p.editAspect, -1.0);
    EXPECT_EQ(p.editLeftIndex, -1);

    // Its steps lie at equal fractions of a line: the tenth of 0..90 every 10 units, and the last
    // two both at the end (the curve reaches 1000 at the last but one step).
    const MotionPath line = linePath(QPointF(0, 0), QPointF(90, 0), 10);
    ASSERT_EQ(line.stepPoints.size(), 11u);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(line.stepPoints[std::size_t(i)].first.x(), 10.0 * i, 0.05) << i;
    EXPECT_NEAR(line.stepPoints[10].first.x(), 90.0, 1e-9);
    EXPECT_NEAR(line.stepPoints[3].second, 0.0, 1e-9) << "ticks follow the path's direction";
}

TEST(MotionPathModel, StepProgressFollowsTheTimingCurve)
{
    using IO = InterpolationOptions::Preset;
    const struct
    {
        const char* name;
        QList<QPointF> curve;
        int steps;
        std::vector<double> progress;
    } cases[] = {
        // Ease In: x(u) = 1000u, y(u) = 1000u^2, so step i of 4 intervals lands at (i/4)^2.
        {"ease in, 5 steps",
         InterpolationOptions::motionPathInterpolationPoints(IO::EaseIn),
         5,
         {0, 0.0625, 0.25, 0.5625, 1, 1}},
        {"linear, 4 steps",
         InterpolationOptions::motionPathInterpolationPoints(IO::Linear),
         4,
         {0, 1.0 / 3.0, 2.0 / 3.0, 1, 1}},
        {"one step: start and end",
         InterpolationOptions::motionPathInterpolationPoints(IO::Linear),
         1,
         {0, 1}},
        {"hold: all at the start but the last",
         InterpolationOptions::motionPathInterpolationPoints(IO::Hold),
         4,
         {0, 0, 0, 0, 1}},
        {"no steps", InterpolationOptions::motionPathInterpolationPoints(IO::Linear), 0, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> got = motionPathTimedProgress(c.curve, c.steps);
        ASSERT_EQ(got.size(), c.progress.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.progress[i], 0.001) << c.name << " step " << i;
    }
}

TEST(MotionPathModel, StepCountsGiveOneMorePointThanSteps)
{
    for (int steps : {1, 2, 5, 10, 150}) {
        const MotionPath line = linePath(QPointF(10, 20), QPointF(110, 20), steps);
        ASSERT_EQ(line.stepPoints.size(), std::size_t(steps) + 1) << steps;
        EXPECT_EQ(line.stepPoints.front().first, QPointF(10, 20)) << steps;
        EXPECT_EQ(line.stepPoints.back().first, QPointF(110, 20)) << steps;
    }
    // Without a timing curve the steps are spread evenly over the outline: i / E of the way.
    MotionPath uneven = linePath(QPointF(0, 0), QPointF(0, 80), 4);
    uneven.interpolationPoints.clear();
    rebuildMotionPathGeometry(uneven);
    ASSERT_EQ(uneven.stepPoints.size(), 5u);
    for (int i = 0; i <= 4; ++i)
        EXPECT_NEAR(uneven.stepPoints[std::size_t(i)].first.y(), 20.0 * i, 1e-9);
    EXPECT_NEAR(uneven.stepPoints[2].second, 90.0, 1e-6);
}

TEST(MotionPathModel, ACurveThatOvershootsHoldsTheStepAtTheEndNotTheCanvasOrigin)
{
    // Keys (0, 0) and (1000, 1200): with 2 steps the middle step has progress 1.2.
    MotionPath p = linePath(QPointF(100, 100), QPointF(200, 100), 2);
    p.interpolationPoints = oneSegmentCurve(QPointF(330, 396), QPointF(670, 804), 1200);
    rebuildMotionPathGeometry(p);
    ASSERT_EQ(p.stepPoints.size(), 3u);
    EXPECT_NEAR(motionPathTimedProgress(p.interpolationPoints, 2)[1], 1.2, 0.001);
    EXPECT_EQ(p.stepPoints[1].first, QPointF(200, 100));
    // And one that dips below 0 holds at the start.
    p.interpolationPoints = oneSegmentCurve(QPointF(330, -300), QPointF(670, -300), -100);
    rebuildMotionPathGeometry(p);
    EXPECT_EQ(p.stepPoints[1].first, QPointF(100, 100));
}

TEST(MotionPathModel, AFreehandPathIsTimedAlongItsSamplesOrElseItsOutline)
{
    // The fitted chain bows far above the samples' straight line from (0, 0) to (100, 0).
    MotionPath p;
    p.type = MotionPath::Freehand;
    p.points = {QPointF(0, 0),      QPointF(0, 0),   QPointF(0, -100),
                QPointF(100, -100), QPointF(100, 0), QPointF(100, 0)};
    p.rawPoints = {QPointF(0, 0), QPointF(50, 0), QPointF(100, 0)};
    p.stepCount = 2;
    rebuildMotionPathGeometry(p);
    ASSERT_FALSE(p.painterPath.isEmpty());
    ASSERT_EQ(p.stepPoints.size(), 3u);
    EXPECT_EQ(p.stepPoints[0].first, QPointF(0, 0));
    // The middle step is the end (dt = 1), within the curve lookup's tolerance.
    EXPECT_NEAR(p.stepPoints[1].first.x(), 100.0, 0.01);
    EXPECT_EQ(p.stepPoints[1].first.y(), 0.0);
    p.stepCount = 4;
    rebuildMotionPathGeometry(p);
    EXPECT_NEAR(p.stepPoints[1].first.x(), 100.0 / 3.0, 0.05);
    EXPECT_NEAR(p.stepPoints[1].first.y(), 0.0, 1e-9) << "on the samples, not the bow";

    // Loaded without samples: along the fitted outline, whose middle is 75 units up.
    p.rawPoints.clear();
    p.stepCount = 2;
    p.interpolationPoints =
        InterpolationOptions::motionPathInterpolationPoints(InterpolationOptions::Linear);
    rebuildMotionPathGeometry(p);
    const MotionPath half = [&] {
        MotionPath h = p;
        h.stepCount = 3; // progress 0, 0.5, 1, 1
        rebuildMotionPathGeometry(h);
        return h;
    }();
    EXPECT_LT(half.stepPoints[1].first.y(), -50.0);
}

TEST(MotionPathModel, OutlinesByKindAndTooFewPoints)
{
    const MotionPath rect = boxPath(MotionPath::Rectangle, QPointF(10, 20), QPointF(50, 80));
    EXPECT_EQ(rect.painterPath.boundingRect(), QRectF(10, 20, 40, 60));
    EXPECT_EQ(rect.originalPainterPath, rect.painterPath);
    const MotionPath ellipse = boxPath(MotionPath::Ellipse, QPointF(10, 20), QPointF(50, 80));
    EXPECT_NEAR(ellipse.painterPath.boundingRect().width(), 40.0, 1e-6);
    EXPECT_FALSE(ellipse.painterPath.contains(QPointF(11, 21))) << "the corner is outside";

    MotionPath single;
    single.type = MotionPath::Line;
    single.points = {QPointF(5, 5)};
    rebuildMotionPathGeometry(single);
    EXPECT_TRUE(single.painterPath.isEmpty());
    EXPECT_TRUE(single.stepPoints.empty());

    // A freehand chain of one knot draws nothing, but its samples still carry steps.
    MotionPath oneKnot;
    oneKnot.points = {QPointF(0, 0), QPointF(0, 0), QPointF(0, 0)};
    oneKnot.rawPoints = {QPointF(0, 0), QPointF(30, 0)};
    oneKnot.stepCount = 3;
    rebuildMotionPathGeometry(oneKnot);
    EXPECT_TRUE(oneKnot.painterPath.isEmpty());
    EXPECT_EQ(oneKnot.stepPoints.size(), 4u);
}

TEST(MotionPathModel, MovingShiftsTheChainAndTheSamplesAndKeepsTheTiming)
{
    MotionPath p;
    p.points = {QPointF(0, 0), QPointF(1, 2), QPointF(3, 4)};
    p.rawPoints = {QPointF(5, 6)};
    p.interpolationPoints =
        InterpolationOptions::motionPathInterpolationPoints(InterpolationOptions::EaseIn);
    const QList<QPointF> timing = p.interpolationPoints;
    p.move(QPointF(10, -1));
    EXPECT_EQ(p.points, (QList<QPointF>{QPointF(10, -1), QPointF(11, 1), QPointF(13, 3)}));
    EXPECT_EQ(p.rawPoints, (std::vector<QPointF>{QPointF(15, 5)}));
    EXPECT_EQ(p.interpolationPoints, timing);
}

TEST(MotionPathModel, ScalingABoxWorksFromTheShapeAtTheStartOfTheEdit)
{
    const struct
    {
        const char* name;
        bool top, bottom, left, right;
        QPointF pos;
        bool keepAspect;
        QPointF p0, p1; // before the reset
    } cases[] = {
        // The box 0,0 .. 200,100 (aspect 2).
        {"bottom-right", false, true, false, true, QPointF(300, 120), false, QPointF(0, 0),
         QPointF(300, 120)},
        // Width 300 at aspect 2: height 150 below the unmoved top.
        {"bottom-right, aspect kept", false, true, false, true, QPointF(300, 120), true,
         QPointF(0, 0), QPointF(300, 150)},
        // Top-left to x 100: width 100, height 50 above the unmoved bottom (y 100).
        {"top-left, aspect kept", true, false, true, false, QPointF(100, 10), true,
         QPointF(100, 50), QPointF(200, 100)},
        {"top edge alone ignores the aspect", true, false, false, false, QPointF(999, 30), true,
         QPointF(0, 30), QPointF(200, 100)},
        {"top-left past bottom-right crosses", true, false, true, false, QPointF(250, 140), false,
         QPointF(250, 140), QPointF(200, 100)},
    };
    for (const auto& c : cases) {
        MotionPath p = boxPath(MotionPath::Rectangle, QPointF(0, 0), QPointF(200, 100));
        // Several moves of one drag end where the last one says.
        p.scaleMotionPath(c.top, c.bottom, c.left, c.right, QPointF(77, 33), c.keepAspect);
        p.scaleMotionPath(c.top, c.bottom, c.left, c.right, c.pos, c.keepAspect);
        EXPECT_EQ(p.points[0], c.p0) << c.name;
        EXPECT_EQ(p.points[1], c.p1) << c.name;
        p.resetEdit();
        EXPECT_EQ(p.points[0], QPointF(std::min(c.p0.x(), c.p1.x()), std::min(c.p0.y(), c.p1.y())))
            << c.name;
        EXPECT_EQ(p.points[1], QPointF(std::max(c.p0.x(), c.p1.x()), std::max(c.p0.y(), c.p1.y())))
            << c.name;
        EXPECT_TRUE(p.editPoints.isEmpty());
        EXPECT_EQ(p.editAspect, -1.0);
    }

    // A box without height has no aspect to keep: the corner follows the pointer, no NaN.
    MotionPath flat = boxPath(MotionPath::Ellipse, QPointF(0, 50), QPointF(100, 50));
    flat.scaleMotionPath(false, true, false, true, QPointF(150, 80), true);
    EXPECT_EQ(flat.points[1], QPointF(150, 80));
}

TEST(MotionPathModel, ScalingALineMovesTheEndOnThatSide)
{
    MotionPath p = linePath(QPointF(100, 0), QPointF(0, 50), 3);
    p.scaleMotionPath(false, false, true, false, QPointF(-20, 0), false);
    EXPECT_EQ(p.points[1], QPointF(-20, 50)) << "point 1 is the leftmost";
    p.scaleMotionPath(true, false, false, false, QPointF(0, -10), false);
    EXPECT_EQ(p.points[0], QPointF(100, -10)) << "point 0 is the topmost";
    p.resetEdit();

    // Both points on one x: left and right both move point 1.
    MotionPath upright = linePath(QPointF(40, 0), QPointF(40, 90), 3);
    upright.scaleMotionPath(false, false, true, false, QPointF(10, 0), false);
    EXPECT_EQ(upright.points[1], QPointF(10, 90));
    EXPECT_EQ(upright.points[0], QPointF(40, 0));
    MotionPath again = linePath(QPointF(40, 0), QPointF(40, 90), 3);
    again.scaleMotionPath(false, false, false, true, QPointF(70, 0), false);
    EXPECT_EQ(again.points[1], QPointF(70, 90));
    EXPECT_EQ(again.points[0], QPointF(40, 0));
}

TEST(MotionPathModel, ScalingAFreehandPathRescalesSamplesAndChainAboutTheOppositeEdge)
{
    MotionPath p;
    p.rawPoints = {QPointF(0, 0), QPointF(50, 20), QPointF(100, 40)};
    p.points = {QPointF(-10, 0), QPointF(0, 0),    QPointF(10, 0),
                QPointF(90, 40), QPointF(100, 40), QPointF(110, 40)};
    // Right edge from 100 to 200: every x doubles about the left edge (x 0).
    p.scaleMotionPath(false, false, false, true, QPointF(200, 0), false);
    EXPECT_EQ(p.rawPoints[1], QPointF(100, 20));
    EXPECT_EQ(p.rawPoints[2], QPointF(200, 40));
    EXPECT_EQ(p.points[5], QPointF(220, 40)) << "handles outside the box scale alike";
    EXPECT_EQ(p.points[0], QPointF(-10, 0)) << "an entry on or behind the anchor stays";
    p.resetEdit();
    EXPECT_EQ(p.editAspect, -1.0);

    // Samples on one line across: the height cannot scale, the width still can.
    MotionPath flat;
    flat.rawPoints = {QPointF(0, 5), QPointF(40, 5)};
    flat.points = {QPointF(0, 5),  QPointF(0, 5),  QPointF(10, 5),
                   QPointF(30, 5), QPointF(40, 5), QPointF(40, 5)};
    flat.scaleMotionPath(false, true, false, true, QPointF(80, 60), false);
    EXPECT_EQ(flat.rawPoints[1], QPointF(80, 5));
    for (const QPointF& q : flat.points)
        EXPECT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y()));
}

TEST(MotionPathModel, CopiesKeepTheShapeButNotAScaleEdit)
{
    MotionPath p = boxPath(MotionPath::Rectangle, QPointF(0, 0), QPointF(10, 10));
    p.text = QStringLiteral("walk");
    p.currentStep = 4;
    p.scaleMotionPath(false, true, false, true, QPointF(20, 20), false);
    const MotionPath copy(p);
    EXPECT_EQ(copy.points, p.points);
    EXPECT_EQ(copy.text, QStringLiteral("walk"));
    EXPECT_EQ(copy.currentStep, 4);
    EXPECT_EQ(copy.stepPoints.size(), p.stepPoints.size());
    EXPECT_TRUE(copy.editPoints.isEmpty());
    EXPECT_EQ(copy.editAspect, -1.0);

    MotionPath target;
    target.scaleMotionPath(false, false, false, false, QPointF(), false);
    target.editAspect = 3.0;
    target = p;
    EXPECT_EQ(target.editAspect, 3.0) << "assignment leaves the target's edit alone";
    EXPECT_EQ(target.points, p.points);
}
