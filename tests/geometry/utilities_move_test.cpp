#include "fake_utilities_scene.h"

#include "common/test_support.h"

#include "geometry/drawing_spine.h"
#include "geometry/geometry_test_figures.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using geomtest::lineStroke;

using MovePoint = UtilitiesSceneTest;

// A figure at the origin: root 1 of length 50 along x, child 2 of length 20 along x.
Figure armFigure(int id)
{
    Figure f;
    f.id = id;
    Segment root;
    root.id = 1;
    root.location = {50, 0};
    root.setLengthAndAngle();
    f.addSegment(root);
    Segment child;
    child.id = 2;
    child.parent = 1;
    child.location = {20, 0};
    child.setLengthAndAngle();
    f.addSegment(child);
    return f;
}

TEST_F(MovePoint, TurnsTheSelectedSegmentAndItsChildren)
{
    add(armFigure(1));
    scene.selected = {1};
    scene.grabbed = 1;
    scene.segment = 1;
    utilities().movePoint({0, 100}, false, {0, 0}, false, false);
    expectNear(seg(stored(1), 1).location, {0, 50});
    EXPECT_DOUBLE_EQ(seg(stored(1), 1).length, 50.0);
    expectNear(seg(stored(1), 2).location, {0, 20});
}

TEST_F(MovePoint, SnapsAnglesToFifteenDegrees)
{
    struct Case
    {
        double angle;
        double expected;
    };
    for (const Case c :
         {Case{0.30, 0.26179939}, Case{0.40, 0.52359878}, Case{-0.40, -0.52359878}}) {
        scene.frame().figures.clear();
        add(armFigure(1));
        scene.selected = {1};
        scene.grabbed = 1;
        scene.segment = 1;
        utilities().movePoint({100 * std::cos(c.angle), 100 * std::sin(c.angle)}, false, {0, 0},
                              false, true);
        EXPECT_NEAR(seg(stored(1), 1).angle, c.expected, 1e-12) << c.angle;
        // Snapping turns the children by the snapped change.
        EXPECT_NEAR(seg(stored(1), 2).angle, c.expected, 1e-9) << c.angle;
    }
}

TEST_F(MovePoint, KeepChildAnglesUnlessSnapping)
{
    add(armFigure(1));
    scene.selected = {1};
    scene.grabbed = 1;
    scene.segment = 1;
    utilities().movePoint({0, 100}, false, {0, 0}, true, false);
    expectNear(seg(stored(1), 1).location, {0, 50});
    expectNear(seg(stored(1), 2).location, {20, 0});
    utilities().movePoint({100, 0}, false, {0, 0}, true, true);
    expectNear(seg(stored(1), 2).location, {0, -20});
}

TEST_F(MovePoint, GrabOffsetAndAttachedFigures)
{
    add(armFigure(1));
    Figure rider = makeFigure(2, {50, 0});
    rider.attachedFigure = 1;
    rider.attachedSegment = 1;
    addSegment(rider, 1, -1, {10, 0});
    add(rider);
    scene.selected = {1};
    scene.grabbed = 1;
    scene.segment = 1;
    scene.grabActive = true;
    scene.grabOffset = M_PI / 2;
    utilities().movePoint({100, 0}, false, {0, 0}, false, false);
    expectNear(seg(stored(1), 1).location, {0, 50});
    expectNear(stored(2).location, {0, 50});
    expectNear(seg(stored(2), 1).location, {0, 10});
}

TEST_F(MovePoint, RotatesAFigureAboutItsPivot)
{
    struct Case
    {
        QPointF location;
        bool snap;
        double rotation;
    };
    const double r = 100;
    const Case cases[] = {
        {{r, 0}, false, 180},
        {{-r, 0}, false, 0}, // 360 is above 357
        {{0, -r}, false, 90},
        {{r * std::cos((91.9 - 180) / 57.295779513), r * std::sin((91.9 - 180) / 57.295779513)},
         true,
         90},
        {{r * std::cos((358 - 180) / 57.295779513), r * std::sin((358 - 180) / 57.295779513)},
         true,
         0},
    };
    for (const Case& c : cases) {
        scene.frame().figures.clear();
        add(makeFigure(1, c.location));
        scene.selected = {1};
        scene.grabbed = 1;
        scene.segment = -1;
        utilities().movePoint({0, 0}, true, {0, 0}, false, c.snap);
        EXPECT_NEAR(stored(1).rotation, c.rotation, 1e-9)
            << c.location.x() << "," << c.location.y();
        EXPECT_EQ(stored(1).location, c.location);
    }
}

TEST_F(MovePoint, TranslatesTheSelectionWithTheGrabbedFigure)
{
    add(makeFigure(1, {10, 10}));
    add(makeFigure(2, {20, 30}));
    Figure rider = makeFigure(3, {20, 30});
    rider.attachedFigure = 2;
    add(rider);
    scene.selected = {1, 2};
    scene.grabbed = 1;
    utilities().movePoint({15, 5}, false, {0, 0}, false, false);
    EXPECT_EQ(stored(1).location, QPointF(15, 5));
    EXPECT_EQ(stored(2).location, QPointF(25, 25));
    EXPECT_EQ(stored(3).location, QPointF(25, 25));
    // Nothing selected: nothing moves.
    scene.selected.clear();
    utilities().movePoint({0, 0}, false, {0, 0}, false, false);
    EXPECT_EQ(stored(1).location, QPointF(15, 5));
}

TEST_F(MovePoint, RotatesASelectionAboutTheCentreOfItsBounds)
{
    Figure a = makeFigure(1, {0, 0});
    addSegment(a, 1, -1, {10, 0});
    Figure b = makeFigure(2, {100, 0});
    addSegment(b, 1, -1, {10, 0});
    add(a);
    add(b);
    scene.selected = {1, 2};
    scene.grabbed = 1;
    scene.segment = -1;
    // Bounds (0, 0)-(110, 0), centre (55, 0); the grabbed root goes onto the ray to (55, 100).
    utilities().movePoint({55, 100}, true, {0, 0}, false, false);
    EXPECT_TRUE(utilities().selectionBoundsValid);
    expectNear(stored(1).location, {55, 55});
    expectNear(stored(2).location, {55, -45});
    expectNear(seg(stored(1), 1).location, {0, -10});
}

TEST_F(MovePoint, SelectionBoundsIncludeBareRootPoints)
{
    add(makeFigure(1, {0, 0}));
    add(makeFigure(2, {100, 50}));
    scene.selected = {1, 2};
    scene.grabbed = 1;
    utilities().movePoint({50, 125}, true, {0, 0}, false, false);
    EXPECT_EQ(utilities().selectionBounds, QRectF(0, 0, 100, 50));
    // The grabbed figure's root lies on the ray from the centre (50, 25) through the pointer.
    expectNear(stored(1).location, {50, 25 + std::hypot(50.0, 25.0)});
}

TEST_F(MovePoint, MoveChildrenReseatsAttachedFiguresAndHonoursSkips)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {10, 0});
    addSegment(f, 2, 1, {10, 0});
    addSegment(f, 3, 1, {0, 10});
    addSegment(f, 4, 3, {0, 10});
    add(f);
    Figure rider = makeFigure(2, {99, 99});
    rider.attachedFigure = 1;
    rider.attachedSegment = 2;
    add(rider);
    utilities().moveChildren(1, 1, 0.0, 0, {});
    EXPECT_EQ(stored(2).location, QPointF(20, 0));

    utilities().moveChildren(1, 1, M_PI / 2, 0, {3});
    expectNear(seg(stored(1), 2).location, {0, 10});
    EXPECT_EQ(seg(stored(1), 3).location, QPointF(0, 10));
    EXPECT_EQ(seg(stored(1), 4).location, QPointF(0, 10));
    expectNear(stored(2).location, {10, 10});
}

void expectCurveNear(const ThickCubic& c, const ThickCubic& expected)
{
    expectNear(c.p0, expected.p0);
    expectNear(c.cp1, expected.cp1);
    expectNear(c.cp2, expected.cp2);
    expectNear(c.p3, expected.p3);
}

// A figure riding on a turning tip carries its world-space ink along rigidly (moved with its root
// point, turned with the host's turn); its local-space ink stays in rest space.
TEST_F(MovePoint, MoveChildrenCarriesTheWorldInkOfAttachedFigures)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {10, 0});
    addSegment(f, 2, 1, {10, 0});
    add(f);
    // The rider sits 5 to the right of the tip (20, 0) it hangs from.
    Figure rider = makeFigure(2, {25, 0});
    rider.attachedFigure = 1;
    rider.attachedSegment = 2;
    Segment& world = addSegment(rider, 1, -1, {40, 0});
    world.drawingStrokes.push_back(lineStroke({25, -2}, {65, 2}));
    Segment& local = addSegment(rider, 2, 1, {20, 0});
    local.inkLocalSpace = true;
    local.inkRestBounds = QRectF(0, 0, 20, 10);
    local.drawingStrokes.push_back(lineStroke({1, 1}, {19, 9}));
    syncDrawingFigureSpineSegment(rider, &utilities());
    add(rider);
    const ThickCubic worldBefore = seg(stored(2), 1).drawingStrokes[0].curves[0];
    const ThickCubic localBefore = seg(stored(2), 2).drawingStrokes[0].curves[0];

    // No turn: the rider is only re-seated on the tip and its ink moves with it.
    utilities().moveChildren(1, 1, 0.0, 0, {});
    EXPECT_EQ(stored(2).location, QPointF(20, 0));
    ThickCubic moved = worldBefore;
    for (QPointF* p : {&moved.p0, &moved.cp1, &moved.cp2, &moved.p3})
        *p += QPointF(-5, 0);
    expectCurveNear(seg(stored(2), 1).drawingStrokes[0].curves[0], moved);

    // A quarter turn of segment 2 about its base (10, 0) turns the rider as one piece.
    const int invalidations = scene.inkInvalidations;
    const QPointF riderBone = seg(stored(2), 1).location;
    utilities().moveChildren(1, 1, M_PI / 2, 0, {});
    expectNear(stored(2).location, {10, 10});
    ThickCubic turned = moved;
    for (QPointF* p : {&turned.p0, &turned.cp1, &turned.cp2, &turned.p3})
        *p = QPointF(10 - p->y(), p->x() - 10);
    expectCurveNear(seg(stored(2), 1).drawingStrokes[0].curves[0], turned);
    // The rider's bone turned once, with its ink, not twice.
    expectNear(seg(stored(2), 1).location, QPointF(-riderBone.y(), riderBone.x()));
    EXPECT_EQ(seg(stored(2), 2).drawingStrokes[0].curves[0].p0, localBefore.p0);
    EXPECT_EQ(seg(stored(2), 2).drawingStrokes[0].curves[0].p3, localBefore.p3);
    EXPECT_GT(scene.inkInvalidations, invalidations);
}

// The figures that follow a turned segment are those of the frame being edited, not of the
// frame that happens to be current.
TEST_F(MovePoint, MoveChildrenUsesTheFrameAskedFor)
{
    scene.layers[0].frames[5] = Frame();
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {10, 0});
    addSegment(f, 2, 1, {10, 0});
    Figure rider = makeFigure(2, {20, 0});
    rider.attachedFigure = 1;
    rider.attachedSegment = 2;
    add(f, 0);
    add(rider, 0);
    add(f, 5);
    add(rider, 5);
    scene.frameNumber = 0;
    utilities().moveChildren(1, 1, M_PI / 2, 5, {});
    expectNear(stored(2, 5).location, {10, 10});
    EXPECT_EQ(stored(2, 0).location, QPointF(20, 0));
    EXPECT_EQ(seg(stored(1, 0), 2).location, QPointF(10, 0));
}

TEST_F(MovePoint, SegmentTipWorldDelta)
{
    Figure f = makeFigure(1, {0, 0}, 2.0);
    addSegment(f, 1, -1, {10, 0});
    addSegment(f, 2, 1, {10, 0});
    add(f);
    // A stored length that disagrees with the bone and a rider away from its tip: only a move
    // that goes ahead rewrites the length and puts the rider on the tip.
    Figure rider = makeFigure(2, {99, 99});
    rider.attachedFigure = 1;
    rider.attachedSegment = 1;
    add(rider);
    seg(stored(1), 1).length = 99.0;
    utilities().applySegmentTipWorldDelta(stored(1), seg(stored(1), 1), {1e-13, 0}, 0, false);
    EXPECT_EQ(seg(stored(1), 1).location, QPointF(10, 0));
    EXPECT_EQ(seg(stored(1), 1).length, 99.0);
    EXPECT_EQ(stored(2).location, QPointF(99, 99));
    seg(stored(1), 1).setLengthAndAngle();
    seg(stored(1), 1).isStatic = true;
    utilities().applySegmentTipWorldDelta(stored(1), seg(stored(1), 1), {0, 20}, 0, false);
    EXPECT_EQ(seg(stored(1), 1).location, QPointF(10, 0));
    seg(stored(1), 1).isStatic = false;
    utilities().applySegmentTipWorldDelta(stored(1), seg(stored(1), 1), {-20, 20}, 0, false);
    expectNear(seg(stored(1), 1).location, {0, 10});
    EXPECT_NEAR(seg(stored(1), 1).length, 10.0, 1e-12);
    expectNear(seg(stored(1), 2).location, {0, 10});
}

TEST_F(MovePoint, ParentInfoOfStaticSegments)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {100, 0});
    addSegment(f, 2, 1, {0, 0}).isStatic = true;    // on the anchor's tip
    addSegment(f, 3, 1, {-50, 10}).isStatic = true; // halfway back, 10 below
    add(f);
    Figure& s = stored(1);
    auto info = utilities().getParentInfo(s, seg(s, 2));
    EXPECT_DOUBLE_EQ(info.first, 0.0);
    EXPECT_DOUBLE_EQ(info.second, 0.0);
    info = utilities().getParentInfo(s, seg(s, 3));
    EXPECT_NEAR(std::abs(info.first), 10.0, 1e-9);
    EXPECT_NEAR(info.second, 0.5, 1e-9);
    EXPECT_NEAR(seg(s, 3).parentRatio, 0.5, 1e-9);

    // Static under a static root: nothing to measure against.
    Figure g = makeFigure(2);
    addSegment(g, 1, -1, {100, 0}).isStatic = true;
    addSegment(g, 2, 1, {0, 10}).isStatic = true;
    add(g);
    Figure& t = stored(2);
    info = utilities().getParentInfo(t, seg(t, 2));
    EXPECT_EQ(info, std::make_pair(0.0, 0.0));
    EXPECT_EQ(seg(t, 2).parentRatio, 0.0);
}

// The signs of the side and the ratio, worked by hand from the anchor's base P0, its tip P1 and the
// static child's tip T: the side is |T - Q| over the figure's scale (Q the foot of T on the
// anchor's line), negated when Q.x < T.x and again when the anchor points up (P1.y < P0.y); the
// ratio is |P1 - Q| / L, negated when the foot lies beyond the tip.
TEST_F(MovePoint, ParentInfoSignsFollowTheAnchorsDirectionAndTheFoot)
{
    struct Case
    {
        const char* name;
        double scale;
        QPointF anchor; // the root's location: P1 = scale x anchor, P0 = the figure's location
        QPointF tip;    // the child's tip T in the scene
        double side;
        double ratio;
    };
    const Case cases[] = {
        // Along x the foot lies straight above or below T, so neither negation applies.
        {"right, below", 1, {100, 0}, {50, 10}, 10, 0.5},
        {"right, above", 1, {100, 0}, {50, -10}, 10, 0.5},
        // Up: Q = (0, -50) lies left of a tip on the right (negated) and up negates again.
        {"up, right", 1, {0, -100}, {10, -50}, 10, 0.5},
        {"up, left", 1, {0, -100}, {-10, -50}, -10, 0.5},
        // Down: Q left of T negates, nothing else.
        {"down, right", 1, {0, 100}, {10, 50}, -10, 0.5},
        // A foot beyond the tip: |P1 - Q| = 50, |Q - P0| = 150 > 100.
        {"beyond the tip", 1, {100, 0}, {150, 10}, 10, -0.5},
        // A foot behind the base: |P1 - Q| = 150 and the ratio stays positive.
        {"behind the base", 1, {100, 0}, {-50, 10}, 10, 1.5},
        // At scale 2 the tip lies 20 off a bone 200 long: 20 / 2 = 10, 100 / 200 = 0.5.
        {"scale 2", 2, {100, 0}, {100, 20}, 10, 0.5},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f = makeFigure(++id, {0, 0}, c.scale);
        addSegment(f, 1, -1, c.anchor);
        const QPointF p1 = c.scale * c.anchor;
        addSegment(f, 2, 1, (c.tip - p1) / c.scale).isStatic = true;
        add(f);
        Figure& s = stored(id);
        const auto info = utilities().getParentInfo(s, seg(s, 2));
        EXPECT_NEAR(info.first, c.side, 1e-9);
        EXPECT_NEAR(info.second, c.ratio, 1e-9);
        EXPECT_NEAR(seg(s, 2).parentSideDistance, c.side, 1e-9);
        EXPECT_NEAR(seg(s, 2).parentRatio, c.ratio, 1e-9);
    }
}

QPointF turnedAbout(const QPointF& p, const QPointF& pivot, double angle)
{
    const QPointF d = p - pivot;
    return pivot + QPointF(d.x() * std::cos(angle) - d.y() * std::sin(angle),
                           d.x() * std::sin(angle) + d.y() * std::cos(angle));
}

std::vector<QPointF> inkPoints(const Segment& s)
{
    std::vector<QPointF> points;
    for (const DrawingStroke& stroke : s.drawingStrokes)
        for (const ThickCubic& c : stroke.curves)
            points.insert(points.end(), {c.p0, c.cp1, c.cp2, c.p3});
    return points;
}

// What a segment looked like before an operation: its bone, its ink and its end handle.
struct SegmentState
{
    QPointF location;
    std::vector<QPointF> ink;
    QPointF endHandle;
};

class TurnedInk : public UtilitiesSceneTest
{
protected:
    // Figure 1 at the origin: root 1 of length 50 along x, then 2 (20 along x) and 3 (10 along x)
    // below it, both carrying world-space ink.
    void addInkedArm()
    {
        Figure f = makeFigure(1);
        addSegment(f, 1, -1, {50, 0});
        addSegment(f, 2, 1, {20, 0}).drawingStrokes = {lineStroke({50, -4}, {70, 4}),
                                                       lineStroke({55, 5}, {65, -6})};
        addSegment(f, 3, 2, {10, 0}).drawingStrokes = {lineStroke({70, 0}, {80, 3})};
        add(f);
    }

    void select(int segmentId)
    {
        scene.selected = {1};
        scene.grabbed = 1;
        scene.segment = segmentId;
    }

    SegmentState state(int figureId, int segmentId)
    {
        Figure& f = stored(figureId);
        const Segment& s = seg(f, segmentId);
        return {s.location, inkPoints(s), drawingSegmentHandleWorldPoint(f, s, false)};
    }

    // The segment's bone turned by `angle`, its ink and end handle about `pivot`.
    void expectTurned(int figureId, int segmentId, const SegmentState& before, const QPointF& pivot,
                      double angle)
    {
        SCOPED_TRACE("segment " + std::to_string(segmentId));
        const SegmentState after = state(figureId, segmentId);
        expectNear(after.location, turnedAbout(before.location, {0, 0}, angle));
        ASSERT_EQ(after.ink.size(), before.ink.size());
        for (size_t i = 0; i < after.ink.size(); ++i)
            expectNear(after.ink[i], turnedAbout(before.ink[i], pivot, angle));
        if (!before.ink.empty())
            expectNear(after.endHandle, turnedAbout(before.endHandle, pivot, angle));
    }
};

// Every operation that turns a segment with its descendants turns each descendant exactly once:
// its bone by the turn, and its world-space ink with its handles by the same turn about the
// turned segment's base (here the figure's root point).
TEST_F(TurnedInk, EveryDescendantTurnsOnce)
{
    const double curveTurn = 40.0 / -57.295779513; // a bend of 40 degrees
    struct Case
    {
        const char* name;
        double turn;
        bool rootTurns;
        std::vector<int> skipped;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"moveChildren", 0.7, false, {}, [] { utilities().moveChildren(1, 1, 0.7, 0, {}); }},
        {"moveChildren skipping 3",
         0.7,
         false,
         {3},
         [] { utilities().moveChildren(1, 1, 0.7, 0, {3}); }},
        {"movePoint turning a segment",
         M_PI / 2,
         true,
         {},
         [this] {
             select(1);
             utilities().movePoint({0, 100}, false, {0, 0}, false, false);
         }},
        {"movePoint turning the figure",
         M_PI / 2,
         true,
         {},
         [this] {
             select(1);
             utilities().movePoint({0, 100}, true, {0, 0}, false, false);
         }},
        {"editPoint",
         M_PI / 2,
         true,
         {},
         [this] {
             select(1);
             utilities().editPoint({0, 50}, false);
         }},
        {"changeCurve",
         curveTurn,
         false,
         {},
         [this] {
             seg(stored(1), 1).bendy = true;
             select(1);
             // Seen from the base, 10 degrees off the straight tip: a bend of 40 degrees.
             const double a = -10.0 / 57.295779513;
             utilities().changeCurve({50 * std::cos(a), 50 * std::sin(a)});
         }},
        {"rotateAttached",
         M_PI / 2,
         true,
         {},
         [this] {
             add(makeFigure(9));
             stored(1).attachedFigure = 9;
             stored(1).attachedSegment = -1;
             const Figure host = stored(9);
             utilities().rotateAttached(host, M_PI / 2, -1, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.frame().figures.clear();
        addInkedArm();
        const SegmentState root = state(1, 1);
        const SegmentState child = state(1, 2);
        const SegmentState grandchild = state(1, 3);
        c.act();
        expectNear(seg(stored(1), 1).location,
                   c.rootTurns ? turnedAbout(root.location, {0, 0}, c.turn) : root.location);
        expectTurned(1, 2, child, {0, 0}, c.turn);
        if (c.skipped.empty()) {
            expectTurned(1, 3, grandchild, {0, 0}, c.turn);
        } else {
            expectTurned(1, 3, grandchild, {0, 0}, 0.0);
        }
    }
}

// A selection turns about the centre of its bounds as one rigid piece: the bones, the root points
// and the world-space ink of every figure in it, of the root segments as much as of their
// descendants, and the figures hanging on its root points and tips.
TEST_F(TurnedInk, SelectionRotationTurnsAllWorldInkRigidly)
{
    Figure a = makeFigure(1, {0, 0});
    addSegment(a, 1, -1, {10, 0}).drawingStrokes = {lineStroke({0, -2}, {10, 2})};
    addSegment(a, 2, 1, {10, 0}).drawingStrokes = {lineStroke({10, 1}, {20, -1})};
    add(a);
    Figure b = makeFigure(2, {100, 0});
    addSegment(b, 1, -1, {10, 0}).drawingStrokes = {lineStroke({100, -2}, {110, 2})};
    add(b);
    Figure onRoot = makeFigure(3, {0, 0});
    onRoot.attachedFigure = 1;
    onRoot.attachedSegment = -1;
    addSegment(onRoot, 1, -1, {0, 10}).drawingStrokes = {lineStroke({-1, 0}, {1, 10})};
    add(onRoot);
    Figure onTip = makeFigure(4, {20, 0});
    onTip.attachedFigure = 1;
    onTip.attachedSegment = 2;
    addSegment(onTip, 1, -1, {5, 0}).drawingStrokes = {lineStroke({20, 0}, {25, 1})};
    add(onTip);
    const CowVector<Figure> before = scene.frame().figures;

    scene.selected = {1, 2};
    scene.grabbed = 1;
    scene.segment = -1;
    const QPointF target(55, 100);
    utilities().movePoint(target, true, {0, 0}, false, false);

    ASSERT_TRUE(utilities().selectionBoundsValid);
    const QPointF c = utilities().selectionBounds.center();
    const double d =
        std::atan2(target.y() - c.y(), target.x() - c.x()) - std::atan2(-c.y(), -c.x());
    for (const Figure& old : before) {
        SCOPED_TRACE("figure " + std::to_string(old.id));
        Figure& now = stored(old.id);
        expectNear(now.location, turnedAbout(old.location, c, d));
        for (const Segment& s : old.segments) {
            SCOPED_TRACE("segment " + std::to_string(s.id));
            const Segment& turned = seg(now, s.id);
            expectNear(turned.location, turnedAbout(s.location, {0, 0}, d));
            const std::vector<QPointF> from = inkPoints(s), to = inkPoints(turned);
            ASSERT_EQ(to.size(), from.size());
            for (size_t i = 0; i < to.size(); ++i)
                expectNear(to[i], turnedAbout(from[i], c, d));
        }
    }
    // The figure on the root point still sits on it.
    expectNear(stored(3).location, stored(1).location);
}

// Bending a segment moves the figures on its tip along, their world ink with them: moved with the
// tip and turned about it by the children's turn.
TEST_F(TurnedInk, FiguresOnABentTipCarryTheirInk)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {50, 0}).bendy = true;
    add(f);
    Figure rider = makeFigure(2, {50, 0});
    rider.attachedFigure = 1;
    rider.attachedSegment = 1;
    addSegment(rider, 1, -1, {10, 0}).drawingStrokes = {lineStroke({50, -2}, {60, 2})};
    syncDrawingFigureSpineSegment(rider, &utilities()); // the bone on its ink
    add(rider);
    const QPointF bone = seg(stored(2), 1).location;
    const std::vector<QPointF> ink = inkPoints(seg(stored(2), 1));

    select(1);
    const double a = -10.0 / 57.295779513; // a bend of 40 degrees
    utilities().changeCurve({50 * std::cos(a), 50 * std::sin(a)});
    const double turn = 40.0 / -57.295779513;
    const QPointF tip = utilities().getOffset(stored(1), seg(stored(1), 1), false);
    ASSERT_GT(std::hypot(tip.x() - 50, tip.y()), 1.0); // the bend moved the tip
    expectNear(stored(2).location, tip);
    expectNear(seg(stored(2), 1).location, turnedAbout(bone, {0, 0}, turn));
    const std::vector<QPointF> now = inkPoints(seg(stored(2), 1));
    ASSERT_EQ(now.size(), ink.size());
    for (size_t i = 0; i < now.size(); ++i)
        expectNear(now[i], tip + turnedAbout(ink[i] - QPointF(50, 0), {0, 0}, turn));
}

} // namespace
