/*
 * Checks reparent, which makes the tip of a chosen segment the root point of its figure while the
 * other joints stay where they are. The bones between the two points are run backwards: each
 * moves, with its paint and shape, to the entry of the segment before it, and a new segment takes
 * the old root's bone. The tests build a figure, put it in the scene through the fixture, reparent
 * the stored one and compare tips and attributes.
 */
#include "fake_utilities_scene.h"

#include "common/test_support.h"

#include "model/polyfill.h"

#include <cmath>
#include <map>

namespace {

using Reparent = UtilitiesSceneTest;

// Keyed by id, so the tips of two figures can be compared although reparenting changes the order
// and the parents of segments. Polyfill markers are left out.
std::map<int, QPointF> tipsById(Utilities& u, const Figure& f)
{
    std::map<int, QPointF> tips;
    for (const Segment& s : f.segments)
        if (!s.polyfillMarker)
            tips[s.id] = u.getOffset(f, s, false);
    return tips;
}

TEST_F(Reparent, ReRootsAtTheTipOfAChain)
{
    // The joints are (100, 100), R's tip (100, 50), A's tip (130, 50) and segment 3's tip (130,
    // 60). Afterwards A's tip is the root point, R's entry runs from there to (100, 50) and the
    // new segment 4 on to (100, 100), while segment 3 hangs straight from the root.
    Figure f = makeFigure(1, {100, 100});
    Segment& r = addSegment(f, 1, -1, {0, -50});
    r.taperStart = 0.5;
    r.taperEnd = 0.9;
    r.setColor(QColor(0, 128, 0)); // drawn in the figure's colour: Segment Color off
    Segment& a = addSegment(f, 2, 1, {30, 0});
    a.type = 1;
    a.taperStart = 0.2;
    a.taperEnd = 0.7;
    a.curve = 45.5;
    a.setFillColor(QColor(10, 20, 30));
    a.setGradient(GradientData::twoColor(Qt::red, Qt::blue, 0));
    addSegment(f, 3, 2, {0, 10});
    // In this list -1 stands for the root point. It must turn into 4, whose tip is the old root
    // point, and 2 into -1; 3 keeps its id.
    Polyfill p;
    p.id = 1;
    p.segmentIds = {-1, 2, 3};
    f.polyfills.push_back(p);
    add(f);
    // One figure hangs on the root point and one on A's tip. Their references are rewritten in the
    // scene, hence the stored() lookups below.
    Figure onRoot = makeFigure(5);
    onRoot.attachedFigure = 1;
    Figure onTip = makeFigure(6);
    onTip.attachedFigure = 1;
    onTip.attachedSegment = 2;
    add(onRoot);
    add(onTip);

    const auto before = tipsById(utilities(), stored(1));
    const Figure out = utilities().reparent(stored(1), 2, false);
    EXPECT_EQ(out.location, QPointF(130, 50));
    EXPECT_EQ(out.getSegmentPosition(2), -1);
    const Segment rr = out.getSegment(1);
    EXPECT_EQ(rr.location, QPointF(-30, 0));
    EXPECT_EQ(rr.parent, -1);
    EXPECT_EQ(rr.type, 1);
    EXPECT_EQ(rr.fillColor, QColor(10, 20, 30));
    // Run backwards, a bone starts where it ended: the end tapers swap, the curve changes sign and
    // the gradient's stops are reversed.
    EXPECT_DOUBLE_EQ(rr.taperStart, 0.7);
    EXPECT_DOUBLE_EQ(rr.taperEnd, 0.2);
    EXPECT_DOUBLE_EQ(rr.curve, -45.5);
    EXPECT_EQ(rr.gradient.stops.front().color, QColor(Qt::blue));
    EXPECT_EQ(rr.gradient.stops.back().color, QColor(Qt::red));
    // The stroke paint travels with the bone, as the other attributes do: A's bone runs back, so
    // its first colour is the blue of A's far end, and R's green goes with R's bone to W, which
    // is drawn in the figure's colour as R was.
    EXPECT_EQ(rr.color, QColor(Qt::blue));
    EXPECT_TRUE(rr.useSegmentColor);
    const Segment w = out.getSegment(4);
    EXPECT_EQ(w.color, QColor(0, 128, 0));
    EXPECT_FALSE(w.useSegmentColor);
    EXPECT_EQ(w.location, QPointF(0, 50));
    EXPECT_EQ(w.parent, 1);
    EXPECT_DOUBLE_EQ(w.taperStart, 0.9);
    EXPECT_DOUBLE_EQ(w.taperEnd, 0.5);
    EXPECT_EQ(out.getSegment(3).parent, -1);
    // Points keep their places; references follow them.
    const auto after = tipsById(utilities(), out);
    EXPECT_EQ(after.at(1), before.at(1));
    EXPECT_EQ(after.at(3), before.at(3));
    EXPECT_EQ(after.at(4), QPointF(100, 100));
    EXPECT_EQ(stored(5).attachedSegment, 4);
    EXPECT_EQ(stored(6).attachedSegment, -1);
    EXPECT_EQ(out.polyfills[0].segmentIds, QList<int>({4, -1, 3}));
    // Drawing order: W takes the place of the old root's bone, R the place of A's.
    ASSERT_EQ(out.segments.size(), 3u);
    EXPECT_EQ(out.segments[0].id, 4);
    EXPECT_EQ(out.segments[1].id, 1);
    EXPECT_EQ(out.segments[2].id, 3);
}

TEST_F(Reparent, KeepsEveryTipOfABranchedFigure)
{
    // Chain 1, 2, 3, 6 with side branches 4 and 5. Root 3 reverses three bones, and its tip is
    // (10, 20) + 1.5 x (35, -45) = (62.5, -47.5). Segment 5 hangs on the root point itself, so
    // only its own bone is turned.
    Figure f = makeFigure(1, {10, 20}, 1.5);
    addSegment(f, 1, -1, {0, -40});
    addSegment(f, 2, 1, {20, -10});
    addSegment(f, 3, 2, {15, 5});
    addSegment(f, 4, 1, {-20, -10});
    addSegment(f, 5, -1, {10, 30});
    addSegment(f, 6, 3, {0, 12});
    add(f);
    const auto before = tipsById(utilities(), stored(1));
    for (int root : {3, 5}) {
        const Figure out = utilities().reparent(stored(1), root, false);
        const auto after = tipsById(utilities(), out);
        for (const auto& [id, tip] : after)
            if (before.count(id))
                expectNear(tip, before.at(id), 1e-9);
        EXPECT_EQ(after.count(root), 0u);
        expectNear(out.location, before.at(root), 1e-9);
        EXPECT_DOUBLE_EQ(out.scale, 1.5);
    }
}

TEST_F(Reparent, AtARootSegment)
{
    Figure f = makeFigure(1, {0, 0});
    addSegment(f, 1, -1, {10, 0});
    addSegment(f, 2, -1, {0, 10});
    addSegment(f, 3, 1, {10, 0});
    add(f);
    // Nothing lies between segment 1 and the root, so only its own bone is reversed, as W. Segment
    // 2 hung on the old root point, which is W's tip now, so its parent becomes 4.
    const Figure out = utilities().reparent(stored(1), 1, false);
    EXPECT_EQ(out.location, QPointF(10, 0));
    const Segment w = out.getSegment(4);
    EXPECT_EQ(w.location, QPointF(-10, 0));
    EXPECT_EQ(w.parent, -1);
    EXPECT_EQ(out.getSegment(2).parent, 4);
    EXPECT_EQ(out.getSegment(3).parent, -1);
    EXPECT_EQ(out.getSegmentPosition(1), -1);
}

// A lone bent bone keeps its id and is turned round in place: drawn from its old tip, its arc,
// its tapers, its flips and its gradient run the other way, so each end looks as it did.
TEST_F(Reparent, SingleArcTurnsRound)
{
    Figure f = makeFigure(1, {0, 0}, 2.0);
    Segment& s = addSegment(f, 7, -1, {50, 0});
    s.bendy = true;
    s.curve = 90;
    s.taperStart = 0.1;
    s.taperEnd = 0.8;
    s.taperMiddle = 0.6;
    s.flippedH = true;
    s.setGradient(GradientData::twoColor(Qt::red, Qt::blue, 0));
    add(f);
    // The arc is 50 x 2 = 100 long over 90 degrees, so its radius is 63.662 and its tip (63.662,
    // -63.662). It leaves to the right and arrives going up, so the way back has to leave
    // downwards; negating the location alone would miss the old root.
    const QPointF tip = utilities().getOffset(stored(1), seg(stored(1), 7), false);
    const Figure out = utilities().reparent(stored(1), 7, false);
    EXPECT_EQ(out.location, tip);
    ASSERT_EQ(out.segments.size(), 1u);
    const Segment& turned = out.segments[0];
    EXPECT_EQ(turned.id, 7);
    EXPECT_DOUBLE_EQ(turned.curve, -90.0);
    EXPECT_DOUBLE_EQ(out.scale, 2.0);
    // Drawn from the new root the arc ends where it used to start.
    expectNear(utilities().getOffset(out, turned, false), {0, 0}, 1e-3);
    EXPECT_DOUBLE_EQ(turned.taperStart, 0.8);
    EXPECT_DOUBLE_EQ(turned.taperEnd, 0.1);
    EXPECT_DOUBLE_EQ(turned.taperMiddle, 0.6);
    // Running the bone the other way gives its axes half a turn, which equals flipping both ways,
    // so both flags are inverted to make up for it.
    EXPECT_FALSE(turned.flippedH);
    EXPECT_TRUE(turned.flippedV);
    ASSERT_EQ(turned.gradient.stops.size(), 2u);
    EXPECT_EQ(turned.gradient.stops.front().color, QColor(Qt::blue));
    EXPECT_EQ(turned.gradient.stops.back().color, QColor(Qt::red));
    EXPECT_EQ(turned.color, QColor(Qt::blue)) << "the stroke colour is the paint's first colour";
    EXPECT_TRUE(turned.useSegmentColor);
}

// With the flags carried the static flag goes with its bone; without, it stays with its entry.
// R's entry receives A's bone and W receives R's.
TEST_F(Reparent, StaticFlagTravelsOnlyWhenAsked)
{
    struct Row
    {
        bool rootStatic, childStatic, carry;
        bool rootEntryAfter, newBoneAfter;
    };
    // Row 1: A's entry is removed and its flag with it. Row 2: the flag follows A's bone into R's
    // entry. Row 3: R's entry keeps its flag though it now draws A's bone. Row 4: the flag goes
    // with R's bone to the new segment.
    for (const Row row :
         {Row{false, true, false, false, false}, Row{false, true, true, true, false},
          Row{true, false, false, true, false}, Row{true, false, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "R static " << row.rootStatic << ", A static "
                                        << row.childStatic << ", carried " << row.carry);
        // Each row adds a figure with id 1 again, so the one before has to go first.
        scene.frame(0).figures.clear();
        Figure f = makeFigure(1);
        addSegment(f, 1, -1, {0, -50}).isStatic = row.rootStatic;
        addSegment(f, 2, 1, {30, 0}).isStatic = row.childStatic;
        add(f);
        const Figure out = utilities().reparent(stored(1), 2, row.carry);
        EXPECT_EQ(out.getSegment(1).isStatic, row.rootEntryAfter);
        ASSERT_GE(out.getSegmentPosition(3), 0);
        EXPECT_EQ(out.getSegment(3).isStatic, row.newBoneAfter);
    }
}

TEST_F(Reparent, RefusedWhileAttached)
{
    Figure f = makeFigure(1, {3, 4});
    addSegment(f, 1, -1, {0, -50});
    // The id alone is enough for the refusal; this test adds no figure 9.
    f.attachedFigure = 9;
    add(f);
    const Figure out = utilities().reparent(stored(1), 1, false);
    ASSERT_EQ(scene.messages.size(), 1u);
    EXPECT_EQ(scene.messages[0],
              "Can't change the root node of a figure\nwhile it is attached to another figure.");
    EXPECT_EQ(out.location, QPointF(3, 4));
    EXPECT_EQ(out.getSegment(1).location, QPointF(0, -50));
}

TEST_F(Reparent, InkStaysWithItsBone)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {0, -50});
    Segment& a = addSegment(f, 2, 1, {30, 0});
    DrawingStroke stroke;
    stroke.id = "ink";
    a.drawingStrokes.push_back(stroke);
    add(f);
    const Figure out = utilities().reparent(stored(1), 2, false);
    // A's bone is now drawn by R's entry.
    ASSERT_EQ(out.getSegment(1).drawingStrokes.size(), 1u);
    EXPECT_EQ(out.getSegment(1).drawingStrokes[0].id, "ink");
    EXPECT_TRUE(out.getSegment(4).drawingStrokes.empty());
}

TEST_F(Reparent, FindKidsAndReverseGradient)
{
    Figure f = makeFigure(1);
    addSegment(f, 1, -1, {0, -50});
    addSegment(f, 2, 1, {30, 0});
    addSegment(f, 3, -1, {0, 5});
    addSegment(f, 4, 2, {1, 0});
    addSegment(f, 5, 1, {1, 0});
    addSegment(f, 6, 7, {1, 0}); // 6 and 7: a damaged parent cycle
    addSegment(f, 7, 6, {1, 0});
    Utilities& u = utilities();
    // Descendants at every depth are listed, not just direct kids: 4 hangs on 2.
    EXPECT_EQ(u.findKids(f, 1), std::vector<int>({2, 4, 5}));
    EXPECT_TRUE(u.findKids(f, 4).empty());
    // The walk has to end on a cycle; 6 is its own descendant here and so appears in the result.
    EXPECT_EQ(u.findKids(f, 6), std::vector<int>({6, 7}));

    GradientData g;
    g.setStops({{0, Qt::red}, {0.3, Qt::green}, {1, Qt::blue}});
    const GradientData r = reverseGradient(g);
    ASSERT_EQ(r.stops.size(), 3u);
    EXPECT_EQ(r.stops[0].color, QColor(Qt::blue));
    // A stop at p moves to 1 - p and the order is reversed, so positions still ascend: green goes
    // from 0.3 to 0.7.
    EXPECT_NEAR(r.stops[1].position, 0.7, 1e-12);
    EXPECT_EQ(r.stops[1].color, QColor(Qt::green));
    EXPECT_EQ(r.stops[2].color, QColor(Qt::red));
    const GradientData one = GradientData::solid(Qt::red);
    EXPECT_EQ(reverseGradient(one), one);
}

} // namespace

namespace {

TEST_F(Reparent, BentBonesKeepTheirTips)
{
    Figure f = makeFigure(1, {10, 20});
    Segment& r = addSegment(f, 1, -1, {0, -40});
    r.bendy = true;
    r.curve = 60;
    Segment& a = addSegment(f, 2, 1, {30, -10});
    a.bendy = true;
    a.curve = -45;
    addSegment(f, 3, 2, {10, 10});
    add(f);
    const auto before = tipsById(utilities(), stored(1));
    // Root 2 runs the two bent bones backwards; root 3 adds the straight one.
    for (int root : {2, 3}) {
        const Figure out = utilities().reparent(stored(1), root, false);
        const auto after = tipsById(utilities(), out);
        for (const auto& [id, tip] : after)
            if (before.count(id))
                expectNear(tip, before.at(id), 1e-3);
        // The new bone ends on the old root point.
        expectNear(after.at(4), {10, 20}, 1e-3);
    }
}

} // namespace
