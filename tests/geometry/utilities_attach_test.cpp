#include "fake_utilities_scene.h"

#include "common/test_support.h"
#include "geometry/drawing_spine.h"

#include <cmath>

namespace {

using Attach = UtilitiesSceneTest;

TEST_F(Attach, RefusesALinkThatWouldCloseACycle)
{
    Figure a = makeFigure(1, {5, 5});
    Figure b = makeFigure(2, {50, 50});
    b.attachedFigure = 1;
    add(a);
    add(b);
    utilities().attachFigure(stored(1), 2, -1);
    ASSERT_EQ(scene.messages.size(), 1u);
    EXPECT_EQ(scene.messages[0], "This figure is already attached to the target figure.");
    EXPECT_EQ(stored(1).attachedFigure, -1);
    EXPECT_EQ(stored(1).location, QPointF(5, 5));

    // Indirect: A -> B -> C and then C onto A.
    Figure c = makeFigure(3);
    add(c);
    stored(1).attachedFigure = 3;
    utilities().attachFigure(stored(3), 1, -1);
    EXPECT_EQ(scene.messages.size(), 2u);
    EXPECT_EQ(stored(3).attachedFigure, -1);

    // A figure never hangs on itself.
    utilities().attachFigure(stored(3), 3, -1);
    EXPECT_EQ(scene.messages.size(), 3u);
    EXPECT_EQ(stored(3).attachedFigure, -1);
}

TEST_F(Attach, AttachesOntoTheHostsPoint)
{
    Figure host = makeFigure(2, {100, 100});
    addSegment(host, 1, -1, {0, -50});
    addSegment(host, 3, 1, {30, 0});
    Figure c = makeFigure(7);
    add(host);
    add(c);
    Figure a = makeFigure(1, {1, 1});
    a.tempRootSegment = 4;
    add(a);
    stored(2).attachedFigure = 7; // host attached to a free figure: fine
    utilities().attachFigure(stored(1), 2, 3);
    EXPECT_TRUE(scene.messages.empty());
    EXPECT_EQ(stored(1).attachedFigure, 2);
    EXPECT_EQ(stored(1).attachedSegment, 3);
    EXPECT_EQ(stored(1).tempRootSegment, -1);
    expectNear(stored(1).location, {130, 50});

    // Bendy host segment: the arc's tip.
    seg(stored(2), 3).bendy = true;
    seg(stored(2), 3).curve = 90;
    utilities().attachFigure(stored(1), 2, 3);
    const QPointF arcTip = utilities().getOffset(stored(2), seg(stored(2), 3), false);
    expectNear(stored(1).location, arcTip);
    EXPECT_GT(std::abs(arcTip.x() - 130), 1.0);

    // Root point.
    utilities().attachFigure(stored(1), 2, -1);
    EXPECT_EQ(stored(1).location, QPointF(100, 100));
}

TEST_F(Attach, WalksTheAttachmentTrees)
{
    // Stored order: 5 (free, carries nothing), 1 <- 2 <- 3, 4 on 1, 6 on a missing host.
    add(makeFigure(5));
    Figure f1 = makeFigure(1);
    Figure f2 = makeFigure(2);
    f2.attachedFigure = 1;
    Figure f3 = makeFigure(3);
    f3.attachedFigure = 2;
    Figure f4 = makeFigure(4);
    f4.attachedFigure = 1;
    Figure f6 = makeFigure(6);
    f6.attachedFigure = 99;
    add(f3);
    add(f1);
    add(f2);
    add(f4);
    add(f6);
    const Frame& frame = scene.frame();
    Utilities& u = utilities();
    EXPECT_EQ(u.getAllConnectedIds(frame, 5), std::vector<int>({5}));
    EXPECT_EQ(u.getAllConnectedIds(frame, 2), std::vector<int>({2, 1, 3, 4}));
    EXPECT_EQ(u.getAllConnectedIdsFromId(frame, 1), std::vector<int>({1, 3, 2, 4}));
    EXPECT_EQ(u.getAllConnectedIdsFromId(frame, 3), std::vector<int>({3}));
    EXPECT_EQ(u.getAttachedRoot(frame, 3), 1);
    EXPECT_EQ(u.getAttachedRoot(frame, 6), 6);
    EXPECT_EQ(u.getAttachedRoot(frame, 42), 42);
}

TEST_F(Attach, FixConnectedLocationsPlacesHostsFirst)
{
    Figure c = makeFigure(3, {10, 10});
    addSegment(c, 1, -1, {0, 20});
    Figure b = makeFigure(2, {0, 0});
    addSegment(b, 1, -1, {5, 0});
    b.attachedFigure = 3;
    b.attachedSegment = 1;
    Figure a = makeFigure(1, {-7, -7});
    a.attachedFigure = 2;
    a.attachedSegment = 1;
    a.tempRootSegment = 1;
    add(a);
    add(b);
    add(c);
    utilities().fixConnectedLocations(scene.frame(), 0, true, true);
    EXPECT_EQ(stored(2).location, QPointF(10, 30));
    EXPECT_EQ(stored(1).location, QPointF(15, 30));
    EXPECT_EQ(stored(1).tempRootSegment, -1);
    EXPECT_EQ(seg(stored(2), 1).renderItem.startPoint, QPointF(10, 30));
    const Frame before = scene.frame();
    utilities().fixConnectedLocations(scene.frame(), 0, false, true);
    EXPECT_EQ(stored(1).location, before.figures[0].location);
    EXPECT_EQ(stored(2).location, before.figures[1].location);

    // A physics figure keeps its place; the figure on it sits on its unchanged point.
    stored(3).location = {100, 100};
    stored(2).physicsEnabled = true;
    utilities().fixConnectedLocations(scene.frame(), 0, false, false);
    EXPECT_EQ(stored(2).location, QPointF(10, 30));
    EXPECT_EQ(stored(1).location, QPointF(15, 30));
    // A missing host detaches.
    stored(2).attachedFigure = 77;
    utilities().fixConnectedLocations(scene.frame(), 0, false, true);
    EXPECT_EQ(stored(2).attachedFigure, -1);
    EXPECT_EQ(stored(2).attachedSegment, -1);

    // A host without the named segment: the figure detaches where it stands, and a figure hung
    // on its root point is still placed there.
    stored(1).location = {-7, -7};
    stored(1).attachedFigure = 2;
    stored(1).attachedSegment = 9;
    Figure rider = makeFigure(4, {60, 60});
    rider.attachedFigure = 1;
    add(rider);
    utilities().fixConnectedLocations(scene.frame(), 0, false, true);
    EXPECT_EQ(stored(1).attachedFigure, -1);
    EXPECT_EQ(stored(1).attachedSegment, -1);
    EXPECT_EQ(stored(1).location, QPointF(-7, -7));
    EXPECT_EQ(stored(4).attachedFigure, 1);
    EXPECT_EQ(stored(4).location, QPointF(-7, -7));
}

TEST_F(Attach, MoveAttachedFollowsHostsAndDetachesOnMissingSegments)
{
    Figure host = makeFigure(1, {0, 0});
    addSegment(host, 1, -1, {10, 0});
    Figure a = makeFigure(2, {10, 0});
    a.attachedFigure = 1;
    a.attachedSegment = 1;
    addSegment(a, 1, -1, {0, 10});
    Figure b = makeFigure(3, {10, 10});
    b.attachedFigure = 2;
    b.attachedSegment = 1;
    Figure c = makeFigure(4, {3, 3});
    c.attachedFigure = 1;
    c.attachedSegment = 9;
    add(host);
    add(a);
    add(b);
    add(c);
    stored(1).location = {100, 0};
    utilities().moveAttached(stored(1), -1);
    EXPECT_EQ(stored(2).location, QPointF(110, 0));
    EXPECT_EQ(stored(3).location, QPointF(110, 10));
    EXPECT_EQ(stored(4).attachedFigure, -1);
    EXPECT_EQ(stored(4).location, QPointF(3, 3));
}

// A figure carried by its host keeps its shape: its world ink moves by the same step as its root
// point and its bones, fitted to the ink, stay as they were, on a segment tip as on the root point.
TEST_F(Attach, MoveAttachedCarriesADrawingRigidly)
{
    const int hostSegments[] = {1, -1};
    for (int hostSegment : hostSegments) {
        SCOPED_TRACE(hostSegment);
        scene.frame().figures.clear();
        Figure host = makeFigure(1, {0, 0});
        addSegment(host, 1, -1, {40, 0});
        add(host);
        const QPointF point = hostSegment == 1 ? QPointF(40, 0) : QPointF(0, 0);
        Figure drawing = makeFigure(2, point);
        drawing.attachedFigure = 1;
        drawing.attachedSegment = hostSegment;
        DrawingStroke ink;
        ThickCubic c;
        c.p0 = point + QPointF(10, 10);
        c.cp1 = point + QPointF(30, 14);
        c.cp2 = point + QPointF(60, 16);
        c.p3 = point + QPointF(90, 10);
        ink.curves = {c};
        addSegment(drawing, 1, -1, {30, 30}).drawingStrokes = {ink};
        // The bone runs from the root point to the ink's end handle, as drawing leaves it.
        syncDrawingFigureSpineSegment(drawing, &utilities());
        add(drawing);
        const QPointF bone = seg(stored(2), 1).location;
        ASSERT_GT(std::hypot(bone.x(), bone.y()), 10.0);

        const QPointF step(7, -3);
        stored(1).location += step;
        utilities().moveAttached(stored(1), -1);
        EXPECT_EQ(stored(2).location, point + step);
        expectNear(seg(stored(2), 1).location, bone, 1e-9);
        const ThickCubic& moved = seg(stored(2), 1).drawingStrokes[0].curves[0];
        expectNear(moved.p0, c.p0 + step, 1e-9);
        expectNear(moved.cp1, c.cp1 + step, 1e-9);
        expectNear(moved.cp2, c.cp2 + step, 1e-9);
        expectNear(moved.p3, c.p3 + step, 1e-9);
    }
}

TEST_F(Attach, RotateAttachedTurnsAboutTheRootPoint)
{
    Figure host = makeFigure(1);
    addSegment(host, 1, -1, {10, 0});
    Figure a = makeFigure(2, {10, 0});
    a.attachedFigure = 1;
    a.attachedSegment = 1;
    Segment& skinned = addSegment(a, 1, -1, {20, 0});
    skinned.hasPicture = true;
    skinned.picture = {5, 0};
    skinned.pictureOrigin = {1, 0};
    addSegment(a, 2, 1, {20, 0});
    Figure zero = makeFigure(3, {10, 0});
    zero.attachedFigure = 1;
    zero.attachedSegment = 1;
    addSegment(zero, 1, -1, {0, 0});
    add(host);
    add(a);
    add(zero);
    utilities().rotateAttached(stored(1), M_PI / 2, 1, 0);
    expectNear(seg(stored(2), 1).location, {0, 20});
    EXPECT_NEAR(seg(stored(2), 1).angle, M_PI / 2, 1e-12);
    expectNear(seg(stored(2), 2).location, {0, 20});
    EXPECT_EQ(stored(2).location, QPointF(10, 0));
    // The skin picture on the turned root turns with it.
    expectNear(seg(stored(2), 1).picture, {0, 5}, 1e-9);
    expectNear(seg(stored(2), 1).pictureOrigin, {0, 1}, 1e-9);
    // A zero-length root has no direction and stays as it is.
    EXPECT_EQ(seg(stored(3), 1).location, QPointF(0, 0));
}

// A turned figure keeps its world-space ink on its bones: the root's ink turns about the root
// point with the root, and the descendants' ink with the descendants, each by the turn once.
TEST_F(Attach, RotateAttachedTurnsTheWorldInkWithTheBones)
{
    Figure host = makeFigure(1);
    addSegment(host, 1, -1, {10, 5});
    add(host);
    Figure a = makeFigure(2, {10, 5});
    a.attachedFigure = 1;
    a.attachedSegment = 1;
    DrawingStroke rootInk;
    ThickCubic c;
    c.p0 = {10, 5};
    c.cp1 = {14, 9};
    c.cp2 = {22, 1};
    c.p3 = {30, 5};
    rootInk.curves = {c};
    addSegment(a, 1, -1, {20, 0}).drawingStrokes = {rootInk};
    DrawingStroke childInk = rootInk;
    for (QPointF* p : {&childInk.curves[0].p0, &childInk.curves[0].cp1, &childInk.curves[0].cp2,
                       &childInk.curves[0].p3})
        *p += QPointF(20, 0);
    addSegment(a, 2, 1, {20, 0}).drawingStrokes = {childInk};
    add(a);

    utilities().rotateAttached(stored(1), M_PI / 2, 1, 0);
    // A quarter turn about the root point (10, 5): (x, y) -> (10 - (y - 5), 5 + (x - 10)).
    auto turned = [](QPointF p) { return QPointF(10 - (p.y() - 5), 5 + (p.x() - 10)); };
    const ThickCubic& r = seg(stored(2), 1).drawingStrokes[0].curves[0];
    const ThickCubic& k = seg(stored(2), 2).drawingStrokes[0].curves[0];
    expectNear(r.p0, turned(c.p0));
    expectNear(r.cp1, turned(c.cp1));
    expectNear(r.p3, turned(c.p3));
    expectNear(k.p0, turned(childInk.curves[0].p0));
    expectNear(k.cp2, turned(childInk.curves[0].cp2));
    expectNear(k.p3, turned(childInk.curves[0].p3));
    expectNear(seg(stored(2), 1).location, {0, 20});
    expectNear(seg(stored(2), 2).location, {0, 20});
}

TEST_F(Attach, CoMoveTipDelta)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {10, 0});
    addSegment(f, 2, -1, {0, 10});
    f.addCoMoveGroup({1, 2});
    add(f);
    struct Case
    {
        QPointF delta;
        bool solo;
        bool skip;
        QPointF expected;
    };
    const Case cases[] = {
        {{1e-13, -1e-13}, false, false, {0, 10}},
        {{5, 0}, true, false, {0, 10}},
        {{5, 0}, false, true, {0, 10}},
        {{5, 0}, false, false, {5, 10}},
    };
    for (const Case& c : cases) {
        seg(stored(1), 2).location = {0, 10};
        seg(stored(1), 2).setLengthAndAngle();
        scene.soloRotate = c.solo;
        const Figure copy = stored(1);
        utilities().applyCoMoveTipDelta(copy, 1, {10, 0}, QPointF(10, 0) + c.delta, 0, c.skip);
        expectNear(seg(stored(1), 2).location, c.expected);
    }
}

// Attachment cycles and parent cycles only come from damaged files; every walk must end.
// A hand-made file can hang thousands of figures one on another; every walk over the chain goes
// its whole length, each figure once.
TEST_F(Attach, AChainOfThousandsOfFiguresIsWalkedWhole)
{
    // Figure k (k = 1 .. 10000) stands at (10 k, 0) with one bone 10 long to the right, on the
    // tip of figure k - 1, or (the second case) on its root point.
    constexpr int kChain = 10000;
    for (const bool onRootPoints : {false, true}) {
        SCOPED_TRACE(onRootPoints ? "on root points" : "on tips");
        scene.frame().figures.clear();
        for (int k = 1; k <= kChain; ++k) {
            Figure f = makeFigure(k, {onRootPoints ? 10.0 : 10.0 * k, 0.0});
            addSegment(f, 1, -1, {10, 0});
            if (k > 1) {
                f.attachedFigure = k - 1;
                f.attachedSegment = onRootPoints ? -1 : 1;
            }
            add(f);
        }
        Utilities& u = utilities();
        const Frame& frame = scene.frame();
        std::vector<int> all;
        for (int k = 1; k <= kChain; ++k)
            all.push_back(k);
        std::vector<int> fromLast{kChain};
        for (int k = 1; k < kChain; ++k)
            fromLast.push_back(k);
        EXPECT_EQ(u.getAttachedRoot(frame, kChain), 1);
        EXPECT_EQ(u.getAllConnectedIds(frame, kChain), fromLast);
        EXPECT_EQ(u.getAllConnectedIdsFromId(frame, 1), all);

        // The first figure moved 100 down: every figure follows.
        stored(1).location = {10, 100};
        u.moveAttached(stored(1), -1);
        int astray = 0;
        for (const Figure& f : std::as_const(scene.frame().figures))
            astray += f.location != QPointF(onRootPoints ? 10.0 : 10.0 * f.id, 100.0);
        EXPECT_EQ(astray, 0);

        // Put back by the repair, from the first figure's place; the figures it places get
        // their items there.
        stored(1).location = {10, 0};
        u.fixConnectedLocations(scene.frame(), 0, true, true);
        astray = 0;
        for (const Figure& f : std::as_const(scene.frame().figures))
            astray += f.location != QPointF(onRootPoints ? 10.0 : 10.0 * f.id, 0.0) ||
                      (f.id != 1 && f.segments[0].renderItem.startPoint != f.location);
        EXPECT_EQ(astray, 0);

        if (onRootPoints) {
            // Turned a quarter about the first figure's root point: every figure on it turns.
            u.rotateAttached(stored(1), M_PI / 2, -1, 0);
            int unturned = 0;
            for (const Figure& f : std::as_const(scene.frame().figures))
                if (f.id != 1)
                    unturned += std::abs(f.segments[0].location.x()) > 1e-9 ||
                                std::abs(f.segments[0].location.y() - 10.0) > 1e-9;
            EXPECT_EQ(unturned, 0);
        }
    }
}

TEST_F(Attach, DamagedCyclesNeverHang)
{
    Figure a = makeFigure(1, {0, 0});
    addSegment(a, 1, -1, {10, 0});
    Figure b = makeFigure(2, {10, 0});
    addSegment(b, 1, -1, {0, 10});
    addSegment(b, 2, 3, {1, 0}); // 2 and 3 are each other's parents
    addSegment(b, 3, 2, {0, 1});
    a.attachedFigure = 2;
    a.attachedSegment = 1;
    b.attachedFigure = 1;
    b.attachedSegment = 1;
    add(a);
    add(b);
    Utilities& u = utilities();
    const Frame& frame = scene.frame();
    EXPECT_EQ(u.getAttachedRoot(frame, 1), 2);
    EXPECT_EQ(u.getAllConnectedIds(frame, 1), std::vector<int>({1, 2}));
    EXPECT_EQ(u.getAllConnectedIdsFromId(frame, 1), std::vector<int>({1, 2}));
    u.moveAttached(stored(1), -1);
    u.rotateAttached(stored(1), 0.5, 1, 0);
    u.moveChildren(2, -1, 0.3, 0, {});
    u.moveChildren(2, 2, 0.3, 0, {});
    scene.selected = {1};
    scene.grabbed = 1;
    u.movePoint({50, 50}, false, {0, 0}, false, false);
    // The repair cuts the first figure of the cycle loose.
    u.fixConnectedLocations(scene.frame(), 0, false, true);
    EXPECT_EQ(stored(1).attachedFigure, -1);
    EXPECT_EQ(stored(2).attachedFigure, 1);
}

} // namespace
