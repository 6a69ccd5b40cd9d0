#include "fake_utilities_scene.h"

#include "common/test_support.h"

#include <cmath>

namespace {

class EditPoint : public UtilitiesSceneTest
{
protected:
    // Selects segment `segmentId` of figure `figureId`.
    void select(int figureId, int segmentId)
    {
        scene.selected = {figureId};
        scene.grabbed = figureId;
        scene.segment = segmentId;
    }
};

TEST_F(EditPoint, MovesTheTipToTheTarget)
{
    Figure f = makeFigure(1, {0, 0}, 2.0);
    addSegment(f, 1, -1, {10, 0});
    addSegment(f, 2, 1, {10, 0});
    add(f);
    select(1, 1);
    utilities().editPoint({40, 30}, false);
    const Segment& s = seg(stored(1), 1);
    EXPECT_EQ(s.location, QPointF(20, 15));
    EXPECT_DOUBLE_EQ(s.length, 25.0);
    EXPECT_DOUBLE_EQ(s.angle, std::atan2(15.0, 20.0));
    // The child turned with it.
    EXPECT_NEAR(seg(stored(1), 2).angle, std::atan2(15.0, 20.0), 1e-12);
}

TEST_F(EditPoint, AdjustsDependentsWhenTheLengthDoubles)
{
    struct Case
    {
        int type;
        bool stretch;
        bool smart;
        bool ink;
        bool adjust;
        double ratio;
        double thickness;
    };
    const Case cases[] = {
        {1, true, false, false, true, 0.25, 1.0}, {1, false, true, false, true, 0.5, 1.0},
        {1, false, false, false, true, 1.0, 1.0}, {0, true, false, false, true, 1.0, 0.5},
        {0, true, false, true, true, 1.0, 0.25},  {0, false, false, true, true, 1.0, 1.0},
        {1, true, true, false, false, 1.0, 1.0},  {0, true, false, true, false, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        scene.frame().figures.clear();
        Figure f = makeFigure(1);
        Segment& s = addSegment(f, 1, -1, {10, 0});
        s.type = c.type;
        s.stretch = c.stretch;
        s.smart = c.smart;
        if (c.ink) {
            DrawingStroke stroke;
            ThickCubic cubic;
            cubic.p0 = {0, 0};
            cubic.cp1 = {3, 1};
            cubic.cp2 = {6, -1};
            cubic.p3 = {10, 0};
            stroke.curves.push_back(cubic);
            s.drawingStrokes.push_back(stroke);
        }
        add(f);
        select(1, 1);
        utilities().editPoint({20, 0}, c.adjust);
        EXPECT_NEAR(seg(stored(1), 1).ratio, c.ratio, 1e-12) << c.type << c.stretch << c.smart;
        EXPECT_NEAR(seg(stored(1), 1).thickness, c.thickness, 1e-12)
            << c.type << c.stretch << c.smart << c.ink;
    }
}

// A static child recorded on its smart parent's tip (along 0, across 0) is put back there when
// the parent's tip moves from (0, 50) to (30, 40) with dependents adjusted. Without, it only turns
// with its parent like any child: by atan2(40, 30) - 90 degrees (cos 0.8, sin -0.6), which takes
// its (7, 3) to (7.4, -1.8).
TEST_F(EditPoint, StaticChildOfASmartSegmentStaysOnItsPlace)
{
    const struct
    {
        bool adjust;
        QPointF childLocation;
    } cases[] = {{true, {0, 0}}, {false, {7.4, -1.8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adjust);
        scene.frame().figures.clear();
        Figure f = makeFigure(1);
        Segment& smart = addSegment(f, 1, -1, {0, 50});
        smart.smart = true;
        Segment& pinned = addSegment(f, 2, 1, {7, 3});
        pinned.isStatic = true;
        pinned.parentRatio = 0;
        pinned.parentSideDistance = 0;
        add(f);
        select(1, 1);
        utilities().editPoint({30, 40}, c.adjust);
        Figure& s = stored(1);
        expectNear(utilities().getOffset(s, seg(s, 1), false), {30, 40}, 1e-9);
        expectNear(seg(s, 2).location, c.childLocation, 1e-4);
    }
}

// A static child beside a smart bone keeps its place along and across the bone wherever the tip
// goes, also when the bone ends exactly upright (where the slope is taken as that of a tip just
// right of the base).
TEST_F(EditPoint, StaticChildBesideASmartBoneKeepsItsSideWhenTheBoneStandsUpright)
{
    const QPointF targets[] = {{0, 100}, {1, 100}, {0, -60}, {-1, -60}};
    for (const QPointF& target : targets) {
        SCOPED_TRACE(testing::Message() << target.x() << "," << target.y());
        scene.frame(0).figures.clear();
        Figure f = makeFigure(1);
        Segment& smart = addSegment(f, 1, -1, {0, 50});
        smart.smart = true;
        // The child's tip at (7, 20): beside the bone, two fifths of the way down.
        Segment& pinned = addSegment(f, 2, 1, {7, -30});
        pinned.isStatic = true;
        const std::pair<double, double> before = utilities().getParentInfo(f, f.segments[1]);
        add(f);
        select(1, 1);
        utilities().editPoint(target, true);
        Figure& s = stored(1);
        expectNear(utilities().getOffset(s, seg(s, 1), false), target, 1e-6);
        Segment measured = seg(s, 2);
        const std::pair<double, double> after = utilities().getParentInfo(s, measured);
        EXPECT_NEAR(after.first, before.first, 1e-4) << "across the bone";
        EXPECT_NEAR(after.second, before.second, 1e-4) << "along the bone";
    }
}

// A smart bone from (0, 0) to (30, 40) is dragged out to (60, 80): k = 100 / 50 = 2. Its static
// child (20 long, straight on along the bone, its tip at (42, 56)) is recorded 0.6 of the bone's
// length beyond the tip (ratio -0.6, side 0). With the tip below the base, d = -0.6 x 100 = -60
// keeps its sign, and the slope -4/3 puts the child's new tip 60 further on: T' = (96, 128). It
// hung 20 from (60, 80) before this step and hangs 60 now, so k2 = 3: the child's ratio is divided
// by k2 (by k2 squared when it stretches, which also divides its thickness by the bone's k), and a
// picture's thickness by k2.
TEST_F(EditPoint, AStaticChildPutBackBesideASmartBoneRescalesByItsOwnChange)
{
    struct Case
    {
        const char* name;
        bool stretch;
        int imageGroupId;
        double ratio;
        double thickness;
    };
    const Case cases[] = {
        {"plain", false, -1, 1.0 / 3, 1.0},
        {"stretching", true, -1, 1.0 / 9, 1.0 / 2},
        {"a picture", false, 5, 1.0 / 3, 1.0 / 3},
        {"a stretching picture", true, 5, 1.0 / 9, 1.0 / 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.frame().figures.clear();
        Figure f = makeFigure(1);
        addSegment(f, 1, -1, {30, 40}).smart = true;
        Segment& child = addSegment(f, 2, 1, {12, 16});
        child.isStatic = true;
        child.parentRatio = -0.6;
        child.parentSideDistance = 0.0;
        child.stretch = c.stretch;
        child.imageGroupId = c.imageGroupId;
        child.ratio = 1.0;
        child.thickness = 1.0;
        add(f);
        select(1, 1);
        utilities().editPoint({60, 80}, true);
        const Segment& moved = seg(stored(1), 2);
        expectNear(moved.location, {36, 48}, 1e-5);
        EXPECT_NEAR(moved.ratio, c.ratio, 1e-6);
        EXPECT_NEAR(moved.thickness, c.thickness, 1e-6);
    }
}

TEST_F(EditPoint, DoesNothingWithoutTheSelectedSegment)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {10, 0});
    add(f);
    select(1, 9);
    utilities().editPoint({40, 30}, true);
    utilities().changeCurve({40, 30});
    utilities().changeCircleRatio({40, 30}, 1);
    EXPECT_EQ(utilities().finalizeEditTool(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(seg(stored(1), 1).location, QPointF(10, 0));
    EXPECT_EQ(seg(stored(1), 1).curve, 0.0);
    EXPECT_EQ(seg(stored(1), 1).ratio, 1.0);
}

TEST_F(EditPoint, ChangeCurve)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {100, 0});
    add(f);
    select(1, 1);
    utilities().changeCurve({50, -10});
    EXPECT_DOUBLE_EQ(seg(stored(1), 1).curve, 20.0);
    utilities().changeCurve({50, -1.5});
    EXPECT_DOUBLE_EQ(seg(stored(1), 1).curve, 0.0);

    // Bendy: measured as an angle seen from the tip side back to the base.
    seg(stored(1), 1).bendy = true;
    // The direction from the target to the base differs from the tip's by 1 degree: straight.
    const double one = 1.0 / 57.295779513;
    utilities().changeCurve({50 * std::cos(one), 50 * std::sin(one)});
    EXPECT_DOUBLE_EQ(seg(stored(1), 1).curve, 0.0);
    const double ten = 10.0 / 57.295779513;
    utilities().changeCurve({50 * std::cos(ten), 50 * std::sin(ten)});
    EXPECT_NEAR(std::abs(seg(stored(1), 1).curve), 40.0, 1e-6);
    utilities().changeCurve({-50, -1});
    EXPECT_LE(std::abs(seg(stored(1), 1).curve), 359.0);
}

// A bendy bone from (0, 0) to (100, 0), seen from the tip side back to the base (a0 = 180 degrees),
// with a child of length 10 along x. A handle 10 degrees round gives a1 = -170, so t = -350 + 360 =
// 10 and the curve -4t = -40; the child turns by (-40 - 0) / -57.295779513 radians. A handle at
// (-50, -1) gives a1 = atan2(1, 50) = 1.1458 degrees and t = -178.854, so -4t = 715.4, clamped to
// 359; the child turns on by (359 + 40) / -57.295779513.
TEST_F(EditPoint, ChangeCurveOfABendyBoneSignsClampsAndTurnsTheChildren)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {100, 0}).bendy = true;
    addSegment(f, 2, 1, {10, 0});
    add(f);
    select(1, 1);
    const double degree = 57.295779513;
    const double ten = 10.0 / degree;
    utilities().changeCurve({50 * std::cos(ten), 50 * std::sin(ten)});
    EXPECT_NEAR(seg(stored(1), 1).curve, -40.0, 1e-6);
    double turn = 40.0 / degree;
    expectNear(seg(stored(1), 2).location, {10 * std::cos(turn), 10 * std::sin(turn)}, 1e-6);

    utilities().changeCurve({-50, -1});
    EXPECT_EQ(seg(stored(1), 1).curve, 359.0);
    turn += (359.0 + 40.0) / -degree;
    expectNear(seg(stored(1), 2).location, {10 * std::cos(turn), 10 * std::sin(turn)}, 1e-6);

    // A bone that keeps its children's angles bends alone.
    seg(stored(1), 1).dontRotateChildren = true;
    const QPointF before = seg(stored(1), 2).location;
    utilities().changeCurve({50 * std::cos(ten), 50 * std::sin(ten)});
    EXPECT_NEAR(seg(stored(1), 1).curve, -40.0, 1e-6);
    expectNear(seg(stored(1), 2).location, before, 1e-12);
}

TEST_F(EditPoint, CircleRatioAndFinalize)
{
    Figure f = makeFigure(1);
    Segment& s = addSegment(f, 1, -1, {100, 0});
    s.type = 1;
    add(f);
    select(1, 1);
    utilities().changeCircleRatio({50, 0}, 1);
    EXPECT_DOUBLE_EQ(seg(stored(1), 1).ratio, 0.0);
    utilities().changeCircleRatio({50, 50}, 2);
    EXPECT_DOUBLE_EQ(seg(stored(1), 1).ratio, 1.0);

    seg(stored(1), 1).location = {0, 30};
    EXPECT_EQ(utilities().finalizeEditTool(), std::make_pair(0.0, 0.0));
    EXPECT_DOUBLE_EQ(seg(stored(1), 1).length, 30.0);
    EXPECT_DOUBLE_EQ(seg(stored(1), 1).angle, M_PI / 2);
}

} // namespace
