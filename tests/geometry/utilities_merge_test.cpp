#include "fake_utilities_scene.h"

#include "common/test_support.h"

#include "model/polyfill.h"

namespace {

using Merge = UtilitiesSceneTest;

// T: five bones in a row from (0, 0): tips (10, 0), (20, 0), ... (50, 0).
Figure targetFigure(int id)
{
    Figure t;
    t.id = id;
    t.thickness = 4;
    for (int i = 1; i <= 5; ++i) {
        Segment s;
        s.id = i;
        s.parent = i - 1 == 0 ? -1 : i - 1;
        s.location = {10, 0};
        s.setLengthAndAngle();
        t.addSegment(s);
    }
    return t;
}

// S: three bones 1 -> 2 -> 3 at (500, 500), with a clip target, a polyfill and a skin bone.
Figure joinedFigure(int id)
{
    Figure s;
    s.id = id;
    s.location = {500, 500};
    s.thickness = 10;
    for (int i = 1; i <= 3; ++i) {
        Segment e;
        e.id = i;
        e.parent = i == 1 ? -1 : i - 1;
        e.location = {0, 30};
        e.setLengthAndAngle();
        s.addSegment(e);
    }
    s.segments[2].clipTargetId = 2;
    s.segments[1].skinBones.push_back(SkinBone{});
    s.segments[1].skinBones.back().id = 1;
    Polyfill p;
    p.id = 1;
    p.segmentIds = {-1, 1, 3};
    s.polyfills.push_back(p);
    s.insertPolyfillMarker(1, 1);
    return s;
}

TEST_F(Merge, JoinRenumbersAndKeepsReferences)
{
    add(targetFigure(1));
    add(joinedFigure(2));
    Figure rider = makeFigure(3);
    rider.attachedFigure = 2;
    rider.attachedSegment = 2;
    Figure onRoot = makeFigure(4);
    onRoot.attachedFigure = 2;
    add(rider);
    add(onRoot);
    // Join at the tip of T's segment 4, at (40, 0).
    ASSERT_TRUE(utilities().hasFigureMergeTarget(2, {41, 1}));
    ASSERT_TRUE(utilities().addFigure(2, {41, 1}));
    EXPECT_EQ(scene.frame().getFigurePosition(2), -1);
    EXPECT_EQ(scene.selected, std::vector<int>({1}));
    EXPECT_EQ(scene.segment, -1);
    const Figure& t = stored(1);
    std::vector<int> ids;
    for (const Segment& e : t.getSegments())
        ids.push_back(e.id);
    EXPECT_EQ(ids, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    const Segment six = t.getSegment(6), seven = t.getSegment(7), eight = t.getSegment(8);
    EXPECT_EQ(six.parent, 4);
    EXPECT_EQ(seven.parent, 6);
    EXPECT_EQ(eight.parent, 7);
    EXPECT_EQ(eight.clipTargetId, 7);
    ASSERT_EQ(seven.skinBones.size(), 1u);
    EXPECT_EQ(seven.skinBones[0].id, 6);
    EXPECT_DOUBLE_EQ(six.thickness, 2.5);
    ASSERT_EQ(t.polyfills.size(), 1u);
    EXPECT_EQ(t.polyfills[0].segmentIds, QList<int>({4, 6, 8}));
    EXPECT_EQ(stored(3).attachedFigure, 1);
    EXPECT_EQ(stored(3).attachedSegment, 7);
    EXPECT_EQ(stored(4).attachedFigure, 1);
    EXPECT_EQ(stored(4).attachedSegment, 4);
    // The joined bones hang from T's tip 4 and keep their scene shape.
    expectNear(utilities().getOffset(t, eight, false), QPointF(40, 90));
    // Draw-order markers keep a negative id of their own and name the polyfill's new id.
    int markers = 0;
    for (const Segment& e : t.segments)
        if (e.polyfillMarker) {
            ++markers;
            EXPECT_LT(e.id, -1);
            EXPECT_EQ(e.markerPolyfillId, t.polyfills[0].id);
            EXPECT_EQ(e.id, Figure::polyfillMarkerSegmentId(t.polyfills[0].id));
        }
    EXPECT_EQ(markers, 1);
}

TEST_F(Merge, PolyfillIdsStayUniqueInTheTarget)
{
    Figure t = targetFigure(1);
    Polyfill own;
    own.id = 1;
    own.segmentIds = {1, 2, 3};
    t.polyfills.push_back(own);
    t.insertPolyfillMarker(1, 0);
    add(t);
    add(joinedFigure(2));
    ASSERT_TRUE(utilities().addFigure(2, {0, 0}));
    const Figure& out = stored(1);
    ASSERT_EQ(out.polyfills.size(), 2u);
    EXPECT_NE(out.polyfills[0].id, out.polyfills[1].id);
    EXPECT_EQ(out.getPolyfillMarkerPosition(out.polyfills[0].id), 0);
    EXPECT_GE(out.getPolyfillMarkerPosition(out.polyfills[1].id), 0);
    // Joined at the root point: the polyfill's root element stays the root.
    EXPECT_EQ(out.polyfills[1].segmentIds.front(), -1);
}

TEST_F(Merge, ScaleThicknessAndColour)
{
    struct Case
    {
        double sScale;
        double tThickness;
        QColor sColor;
        double length;
        double thickness;
        bool ownColour;
    };
    const Case cases[] = {
        {2.0, 4.0, Qt::black, 60.0, 5.0, false},
        {1.0, 4.0, Qt::black, 30.0, 2.5, false},
        {1.0, 10.0, Qt::black, 30.0, 1.0, false},
        {1.0, 10.0, Qt::red, 30.0, 1.0, true},
    };
    for (const Case& c : cases) {
        scene.frame().figures.clear();
        Figure t = targetFigure(1);
        t.thickness = c.tThickness;
        add(t);
        Figure s = joinedFigure(2);
        s.scale = c.sScale;
        s.setColor(c.sColor);
        add(s);
        ASSERT_TRUE(utilities().addFigure(2, {0, 0}));
        const Segment six = stored(1).getSegment(6);
        EXPECT_DOUBLE_EQ(six.length, c.length);
        expectNear(six.location, {0, c.length});
        EXPECT_DOUBLE_EQ(six.thickness, c.thickness);
        EXPECT_EQ(six.useSegmentColor, c.ownColour);
        if (c.ownColour) {
            EXPECT_EQ(six.getColor(), c.sColor);
        }
    }
}

TEST_F(Merge, TargetSearch)
{
    Figure near = makeFigure(7, {3, 0});
    Figure tip = makeFigure(8, {-100, 5});
    addSegment(tip, 1, -1, {100, 0});
    add(tip);
    add(near);
    add(makeFigure(9, {500, 500}));
    int f = 0, s = 0;
    // The root 3 units away beats the tip 5 units away.
    ASSERT_TRUE(utilities().findFigureMergeTarget(9, {0, 0}, f, s));
    EXPECT_EQ(f, 7);
    EXPECT_EQ(s, -1);
    // Equal distances: the candidate met first stays.
    stored(7).location = {0, 5};
    ASSERT_TRUE(utilities().findFigureMergeTarget(9, {0, 0}, f, s));
    EXPECT_EQ(f, 8);
    EXPECT_EQ(s, 1);
    EXPECT_FALSE(utilities().findFigureMergeTarget(9, {300, 300}, f, s));
    EXPECT_EQ(f, -1);
    EXPECT_EQ(s, -1);
    // The radii are screen pixels.
    scene.zoom = 4.0;
    EXPECT_FALSE(utilities().findFigureMergeTarget(9, {0, 0}, f, s));
}

TEST_F(Merge, RefusesATargetHangingBelowTheJoinedFigure)
{
    Figure a = makeFigure(1, {500, 500});
    addSegment(a, 1, -1, {0, 10});
    Figure middle = makeFigure(2, {500, 510});
    middle.attachedFigure = 1;
    middle.attachedSegment = 1;
    Figure t = makeFigure(3, {0, 0});
    t.attachedFigure = 2;
    add(a);
    add(middle);
    add(t);
    EXPECT_FALSE(utilities().hasFigureMergeTarget(1, {0, 0}));
    EXPECT_FALSE(utilities().addFigure(1, {0, 0}));
    EXPECT_NE(scene.frame().getFigurePosition(1), -1);
    // Directly attached, as well.
    stored(3).attachedFigure = 1;
    EXPECT_FALSE(utilities().hasFigureMergeTarget(1, {0, 0}));
    EXPECT_FALSE(utilities().addFigure(1, {0, 0}));
    // A free target is fine.
    stored(3).attachedFigure = -1;
    EXPECT_TRUE(utilities().hasFigureMergeTarget(1, {0, 0}));
}

TEST_F(Merge, EffectsFollowTheJoin)
{
    // Neither has clips: T's stack followed by S's.
    {
        Figure t = targetFigure(1);
        t.fxStack.resize(1);
        t.fxStack[0].type = 1;
        Figure s = joinedFigure(2);
        s.fxStack.resize(2);
        s.fxStack[0].type = 2;
        s.fxStack[1].type = 3;
        add(t);
        add(s);
        ASSERT_TRUE(utilities().addFigure(2, {0, 0}));
        ASSERT_EQ(stored(1).fxStack.size(), 3u);
        EXPECT_EQ(stored(1).fxStack[2].type, 3);
    }
    // Clips: A's clips are stacked after T's and handed to T.
    scene.frame().figures.clear();
    add(targetFigure(1));
    add(joinedFigure(2));
    std::vector<FxClip>& clips = scene.layers[0].fxClips;
    auto clip = [](int id, int figure, int stack) {
        FxClip c;
        c.id = id;
        c.figure = figure;
        c.stack = stack;
        return c;
    };
    clips = {clip(1, 1, 0), clip(2, 2, 0), clip(3, 2, 1)};
    ASSERT_TRUE(utilities().addFigure(2, {0, 0}));
    EXPECT_EQ(clips[1].figure, 1);
    EXPECT_EQ(clips[1].stack, 1);
    EXPECT_EQ(clips[2].figure, 1);
    EXPECT_EQ(clips[2].stack, 2);
    EXPECT_TRUE(stored(1).fxStack.empty());
}

TEST_F(Merge, ClipOnlyFramesFollowTheJoinedIds)
{
    add(targetFigure(1));
    add(joinedFigure(2));
    ClipChange change;
    change.figureId = 2;
    change.segmentId = 2;
    for (int key : {3, 8}) {
        Frame clipOnly;
        clipOnly.clipOnlyChange = true;
        clipOnly.clipChanges.push_back(change);
        scene.layers[0].frames[key] = clipOnly;
    }
    scene.layers[0].frames[5] = Frame(); // content frame
    ASSERT_TRUE(utilities().addFigure(2, {0, 0}));
    EXPECT_EQ(scene.frame(3).clipChanges[0].figureId, 1);
    EXPECT_EQ(scene.frame(3).clipChanges[0].segmentId, 7);
    EXPECT_EQ(scene.frame(8).clipChanges[0].figureId, 2);
    EXPECT_EQ(scene.extraKeys, std::vector<int>({3}));
    ASSERT_EQ(scene.extraBefore.size(), 1u);
    EXPECT_EQ(scene.extraBefore[0].clipChanges[0].segmentId, 2);
}

// The figure's segment list read as bone ids, with each polyfill marker as 1000 + its polyfill id.
std::vector<int> drawList(const Figure& f)
{
    std::vector<int> list;
    for (const Segment& e : f.segments)
        list.push_back(e.polyfillMarker ? 1000 + e.markerPolyfillId : e.id);
    return list;
}

// Points of a polyfill in the scene: -1 the figure's root point, an id that bone's tip.
std::vector<QPointF> fillCorners(Utilities& u, const Figure& f, const Polyfill& p)
{
    std::vector<QPointF> corners;
    for (int id : p.segmentIds)
        corners.push_back(id == -1 ? f.location : u.getOffset(f, f.getSegment(id), false));
    return corners;
}

// A hip at (100, 100), a spine (1) up to the shoulder at (100, 50), an arm 2 -> 3 -> 4 to the
// right of it and an arm 5 to the left. Fill 1 runs hip, arm tip 2, arm tip 5; fill 2 runs
// shoulder, elbow (2), wrist (3). The new figure's root point is the joint its branch hung
// from: a corner there becomes its root point, a corner on the hip has no point on it.
TEST_F(Merge, RipsOffALeafAndABranch)
{
    utilities().setUsedFigureId(100);
    Figure f = makeFigure(1, {100, 100});
    addSegment(f, 1, -1, {0, -50});
    addSegment(f, 2, 1, {30, 0});
    addSegment(f, 3, 2, {0, 10});
    addSegment(f, 4, 3, {5, 0});
    addSegment(f, 5, 1, {-30, 0});
    f.segments[1].skinBones.push_back(SkinBone{});
    f.segments[1].skinBones.back().id = 5;
    Polyfill p;
    p.id = 1;
    p.segmentIds = {-1, 2, 5};
    f.polyfills.push_back(p);
    f.insertPolyfillMarker(1, static_cast<int>(f.segments.size()));
    Polyfill arm;
    arm.id = 2;
    arm.segmentIds = {1, 2, 3};
    f.polyfills.push_back(arm);
    f.insertPolyfillMarker(2, static_cast<int>(f.segments.size()));
    add(f);
    const std::vector<QPointF> armCorners = fillCorners(utilities(), f, arm);
    ASSERT_EQ(armCorners, (std::vector<QPointF>{{100, 50}, {130, 50}, {130, 60}}));
    Figure rider = makeFigure(9);
    rider.attachedFigure = 1;
    rider.attachedSegment = 3;
    add(rider);

    // A leaf: of fill 1 only its own tip would go along, which outlines nothing.
    const int leaf = utilities().ripItOff(1, 5);
    ASSERT_GT(leaf, 0);
    const Figure& r = stored(leaf);
    EXPECT_EQ(scene.frame().figures.back().id, leaf);
    EXPECT_EQ(r.location, QPointF(100, 50));
    ASSERT_EQ(drawList(r), std::vector<int>({5}));
    EXPECT_EQ(r.segments[0].parent, -1);
    EXPECT_EQ(r.segments[0].location, QPointF(-30, 0));
    EXPECT_TRUE(r.polyfills.empty());
    // The old figure keeps each fill with the points it still holds.
    EXPECT_EQ(stored(1).getSegmentPosition(5), -1);
    EXPECT_EQ(drawList(stored(1)), std::vector<int>({1, 2, 3, 4, 1001, 1002}));
    EXPECT_TRUE(stored(1).getSegment(2).skinBones.empty());
    ASSERT_EQ(stored(1).polyfills.size(), 2u);
    EXPECT_EQ(stored(1).polyfills[0].segmentIds, QList<int>({-1, 2}));
    EXPECT_EQ(stored(1).polyfills[1].segmentIds, QList<int>({1, 2, 3}));

    // A middle segment with two descendants: fill 2 goes along whole, its shoulder corner now
    // the new figure's root point; fill 1 keeps only the elbow and goes.
    const int branch = utilities().ripItOff(1, 2);
    ASSERT_GT(branch, 0);
    EXPECT_EQ(drawList(stored(branch)), std::vector<int>({2, 3, 4, 1002}));
    EXPECT_EQ(stored(branch).location, QPointF(100, 50));
    ASSERT_EQ(stored(branch).polyfills.size(), 1u);
    EXPECT_EQ(stored(branch).polyfills[0].segmentIds, QList<int>({-1, 2, 3}));
    EXPECT_EQ(fillCorners(utilities(), stored(branch), stored(branch).polyfills[0]), armCorners);
    EXPECT_EQ(stored(9).attachedFigure, branch);
    EXPECT_EQ(stored(9).attachedSegment, 3);
    EXPECT_EQ(drawList(stored(1)), std::vector<int>({1}));
    EXPECT_TRUE(stored(1).polyfills.empty());

    // The last bone, and a single entry: nothing.
    EXPECT_EQ(utilities().ripItOff(1, 1), -1);
    EXPECT_EQ(utilities().ripItOff(leaf, 5), -1);
}

TEST_F(Merge, RipsOffOneOfTwoRoots)
{
    utilities().setUsedFigureId(100);
    Figure f = makeFigure(1, {7, 8});
    addSegment(f, 1, -1, {0, -50});
    addSegment(f, 2, -1, {30, 0});
    add(f);
    const int id = utilities().ripItOff(1, 2);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored(id).location, QPointF(7, 8));
}

// A polyfill is drawn only where its marker stands: each side of a rip-off draws the polyfills it
// keeps where they stood among its bones, and keeps no marker of a polyfill it lost.
TEST_F(Merge, RippingOffKeepsEachPolyfillInItsDrawPlaceOnBothSides)
{
    utilities().setUsedFigureId(100);
    Figure f = makeFigure(1, {100, 100});
    addSegment(f, 1, -1, {0, -50});
    addSegment(f, 2, 1, {30, 0});
    addSegment(f, 3, 2, {0, 10});
    addSegment(f, 4, 1, {-30, 0});
    const struct
    {
        int id;
        QList<int> elements;
        int markerAt;
    } polyfills[] = {
        {2, {1, 4}, 0},        // below every bone, stays behind
        {1, {2, 3}, 3},        // between bones 2 and 3, goes with the branch
        {3, {-1, 1, 2, 3}, 6}, // above every bone, held by both sides
    };
    for (const auto& row : polyfills) {
        Polyfill p;
        p.id = row.id;
        p.segmentIds = row.elements;
        f.polyfills.push_back(p);
        f.insertPolyfillMarker(row.id, row.markerAt);
    }
    ASSERT_EQ(drawList(f), std::vector<int>({1002, 1, 2, 1001, 3, 4, 1003}));
    add(f);

    const int branch = utilities().ripItOff(1, 2);
    ASSERT_GT(branch, 0);
    EXPECT_EQ(drawList(stored(branch)), std::vector<int>({2, 1001, 3, 1003}));
    EXPECT_EQ(drawList(stored(1)), std::vector<int>({1002, 1, 4, 1003}));
}

TEST_F(Merge, CleanUpPolyfills)
{
    Figure f = makeFigure(1);
    for (int id : {1, 2, 4, 6, 7, 9})
        addSegment(f, id, -1, {1, 0});
    Polyfill a;
    a.id = 1;
    a.segmentIds = {-1, 3, 5};
    Polyfill b;
    b.id = 2;
    b.segmentIds = {3, 5, 7, 9};
    f.polyfills.push_back(a);
    f.polyfills.push_back(b);
    const std::vector<Polyfill> kept = utilities().cleanUpPolyfills(f);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, 2);
    EXPECT_EQ(kept[0].segmentIds, QList<int>({7, 9}));
}

} // namespace
