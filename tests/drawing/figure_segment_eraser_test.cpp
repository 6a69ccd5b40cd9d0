/*
 * Each test builds a small Frame by hand, runs eraseFigureSegments on one of its figures with an
 * eraser dab or a ready-made span, and checks the figures left in the frame. With cutting on, a
 * straight bone loses just the covered stretch and what lies beyond becomes a new figure; with
 * cutting off, a hit bone goes whole. The frame is changed in place, so figures are looked up
 * again after the call. Bones lie along the axes, which lets expected cut points be read off as
 * single x values.
 */
#include "drawing/figure_segment_eraser.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds an uncurved bone whose location is the vector from its parent's tip, or from the figure's
// location for a root with parent -1. Length and angle are derived from that vector, so
// setLengthAndAngle must run after location is set.
Segment straightBone(int id, int parent, QPointF vector, int capStyle = 0)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = vector;
    s.capStyle = capStyle;
    s.setLengthAndAngle();
    return s;
}

// Line width 10 (half width 5): figure thickness 10, scale 1, segment thickness 1.
Figure boneFigure(int id, std::vector<Segment> bones, QPointF location = QPointF(0.0, 0.0))
{
    // Figure ids of a scene are known to the id counter, as a read scene makes them.
    Utilities::instance().setUsedFigureId(id);
    Figure f;
    f.id = id;
    f.thickness = 10.0;
    f.location = location;
    for (const Segment& s : bones)
        f.segments.push_back(s);
    return f;
}

// The same eraser footprint in the two forms eraseFigureSegments takes: a circle and a painter
// path. They have to agree, or hit testing and cutting would work from different areas.
struct Dab
{
    EraserCircle circle;
    QPainterPath path;
};

// The size is a diameter: 10 gives a circle of radius 5. The path takes its radius from the circle
// rather than from size, which keeps the two forms equal.
Dab dabAt(QPointF centre, double size)
{
    Dab d;
    d.circle = EraserCircle::fromPoint(centre, 1.0, size);
    d.path.addEllipse(centre, d.circle.radius, d.circle.radius);
    return d;
}

// Finds a bone by id, since its index can change when a figure is split. Returns null when the id
// is absent; the pointer goes into f.segments and holds only while that vector is unchanged.
const Segment* boneOf(const Figure& f, int id)
{
    const int p = f.getSegmentPosition(id);
    return p < 0 ? nullptr : &f.segments[static_cast<std::size_t>(p)];
}

// Measured from the location vector instead of the stored length, so it checks the geometry
// itself.
double boneLength(const Segment& s)
{
    return std::hypot(s.location.x(), s.location.y());
}

// The dab has radius 5 at y = 80 and so reaches down to y = 75, while the line's outline ends at y
// = 5. Both a miss and an unknown figure id must return false and leave the frame as it was.
TEST(FigureSegmentEraser, NothingChangesForAnAbsentFigureOrAMiss)
{
    Frame frame;
    frame.figures.push_back(boneFigure(1, {straightBone(1, -1, QPointF(100.0, 0.0))}));
    const Dab far = dabAt(QPointF(50.0, 80.0), 10.0);
    EXPECT_FALSE(eraseFigureSegments(frame, 99, far.path, true, &far.circle, nullptr));
    EXPECT_FALSE(eraseFigureSegments(frame, 1, far.path, true, &far.circle, nullptr));
    ASSERT_EQ(frame.figures.size(), 1u);
    EXPECT_EQ(frame.figures[0].segments.size(), 1u);
    EXPECT_EQ(frame.figures[0].segments[0].location, QPointF(100.0, 0.0));
}

// The dab covers only the middle of the bone, yet with cutting off the whole bone goes. Figure 1
// then has no segments and is removed, which moves the hung figure to index 0. That figure
// survives with both of its attachment fields reset to -1.
TEST(FigureSegmentEraser, WithoutCuttingTheHitSegmentGoesAndHungFiguresAreFreed)
{
    Frame frame;
    frame.figures.push_back(boneFigure(1, {straightBone(1, -1, QPointF(100.0, 0.0))}));
    Figure hung = boneFigure(2, {straightBone(1, -1, QPointF(0.0, 30.0))}, QPointF(100, 0));
    hung.attachedFigure = 1;
    hung.attachedSegment = 1;
    frame.figures.push_back(hung);
    const Dab dab = dabAt(QPointF(50.0, 0.0), 10.0);
    EXPECT_TRUE(eraseFigureSegments(frame, 1, dab.path, false, &dab.circle, nullptr));
    ASSERT_EQ(frame.figures.size(), 1u);
    EXPECT_EQ(frame.figures[0].id, 2);
    EXPECT_EQ(frame.figures[0].attachedFigure, -1);
    EXPECT_EQ(frame.figures[0].attachedSegment, -1);
}

// A dab of radius 5 at x = 50 on a line of half width 5 reaches 5 + 5 = 10 along the centre
// line: the stretch 40..60 goes. Round and square caps keep 0.4 x 5 = 2 more away from it.
TEST(FigureSegmentEraser, CuttingARootSplitsOffTheFarPieceWithTheChild)
{
    struct Case
    {
        int capStyle;
        double nearEnd;
        double farStart;
    };
    // The erased stretch is the same for all three cap styles; only the setback differs. For style
    // 0 the near piece ends at 50 - 10 - 2 = 38 and the far one starts at 50 + 10 + 2 = 62.
    for (const Case c : {Case{2, 40.0, 60.0}, Case{0, 38.0, 62.0}, Case{1, 38.0, 62.0}}) {
        Frame frame;
        frame.figures.push_back(boneFigure(1, {straightBone(1, -1, QPointF(100.0, 0.0), c.capStyle),
                                               straightBone(2, 1, QPointF(0.0, 40.0))}));
        const Dab dab = dabAt(QPointF(50.0, 0.0), 10.0);
        ASSERT_TRUE(eraseFigureSegments(frame, 1, dab.path, true, &dab.circle, nullptr));
        ASSERT_EQ(frame.figures.size(), 2u) << c.capStyle;

        const Figure& kept = frame.figures[0];
        EXPECT_EQ(kept.id, 1);
        ASSERT_EQ(kept.segments.size(), 1u);
        // The piece nearer the root keeps the figure id and the segment id, so references to
        // either one still resolve.
        EXPECT_EQ(kept.segments[0].id, 1);
        EXPECT_NEAR(kept.segments[0].location.x(), c.nearEnd, 1e-3) << c.capStyle;
        EXPECT_NEAR(kept.segments[0].length, c.nearEnd, 1e-3);

        const Figure& split = frame.figures[1];
        // The split-off figure needs an id of its own. boneFigure has already registered id 1 as
        // used.
        EXPECT_NE(split.id, 1);
        EXPECT_NEAR(split.location.x(), c.farStart, 1e-3) << c.capStyle;
        ASSERT_EQ(split.segments.size(), 2u);
        const Segment* far = boneOf(split, 3); // the next free segment id
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(far->parent, -1);
        // The far piece still ends at x = 100, so its vector is what remains after the cut: 100 -
        // 60 = 40 with flat caps, 100 - 62 = 38 with the others.
        EXPECT_NEAR(far->location.x(), 100.0 - c.farStart, 1e-3);
        const Segment* child = boneOf(split, 2);
        ASSERT_NE(child, nullptr);
        // The child hung from the old tip, which now belongs to the far piece. Its parent must
        // therefore change from 1 to the new id 3, or it would point to a bone that is not in its
        // figure.
        EXPECT_EQ(child->parent, 3);
        // The child still ends where it did.
        EXPECT_NEAR(Utilities::instance().getOffset(split, *child, false).x(), 100.0, 1e-3);
        EXPECT_NEAR(Utilities::instance().getOffset(split, *child, false).y(), 40.0, 1e-3);
    }
}

// Flat caps, dab radius 5 on half width 5: the stretch within 10 of the centre goes. A stub of 2
// or less is dropped; the far piece then keeps the segment id and the figure moves to its start.
TEST(FigureSegmentEraser, StubsOfTwoOrLessAreDropped)
{
    struct Case
    {
        double centre;
        bool nearKept;
    };
    // The two centres straddle the limit: 11.9 - 10 leaves a stub of 1.9, which is dropped, and
    // 12.1 - 10 leaves 2.1, which stays as a piece of its own.
    for (const Case c : {Case{11.9, false}, Case{12.1, true}}) {
        Frame frame;
        frame.figures.push_back(
            boneFigure(1, {straightBone(1, -1, QPointF(100.0, 0.0), 2)}, QPointF(0.0, 0.0)));
        const Dab dab = dabAt(QPointF(c.centre, 0.0), 10.0);
        ASSERT_TRUE(eraseFigureSegments(frame, 1, dab.path, true, &dab.circle, nullptr));
        const Figure& f = frame.figures[0];
        EXPECT_EQ(f.id, 1);
        if (!c.nearKept) {
            ASSERT_EQ(frame.figures.size(), 1u);
            ASSERT_EQ(f.segments.size(), 1u);
            EXPECT_EQ(f.segments[0].id, 1);
            // With no near piece left there is nothing to split, so the same figure now starts at
            // the far side of the cut: 11.9 + 10 = 21.9, with 78.1 of the bone remaining.
            EXPECT_NEAR(f.location.x(), c.centre + 10.0, 1e-3);
            EXPECT_NEAR(f.segments[0].location.x(), 100.0 - (c.centre + 10.0), 1e-3);
        } else {
            ASSERT_EQ(frame.figures.size(), 2u);
            EXPECT_NEAR(f.segments[0].location.x(), c.centre - 10.0, 1e-3);
        }
    }
}

// When no far piece survives to carry the children, they become a figure of their own, placed at
// the new tip of the shortened parent. The child's own vector stays (0, 40), so the child moves
// left from x = 100 to x = 80.
TEST(FigureSegmentEraser, ErasingTheFarEndLeavesTheChildrenAsAFigureAtTheStubTip)
{
    Frame frame;
    frame.figures.push_back(boneFigure(
        1, {straightBone(1, -1, QPointF(100.0, 0.0), 2), straightBone(2, 1, QPointF(0.0, 40.0))}));
    // Radius 4.25 + half width 5 reaches 80..98.5: the far stub of 1.5 is dropped, and the dab
    // stays clear of the child's outline, which begins at x = 95.
    const Dab dab = dabAt(QPointF(89.25, 0.0), 8.5);
    ASSERT_TRUE(eraseFigureSegments(frame, 1, dab.path, true, &dab.circle, nullptr));
    ASSERT_EQ(frame.figures.size(), 2u);
    ASSERT_EQ(frame.figures[0].segments.size(), 1u);
    EXPECT_NEAR(frame.figures[0].segments[0].location.x(), 80.0, 1e-3);
    const Figure& kids = frame.figures[1];
    EXPECT_NEAR(kids.location.x(), 80.0, 1e-3);
    ASSERT_EQ(kids.segments.size(), 1u);
    EXPECT_EQ(kids.segments[0].id, 2);
    EXPECT_EQ(kids.segments[0].parent, -1);
    EXPECT_EQ(kids.segments[0].location, QPointF(0.0, 40.0));
}

// Here the hit bone goes whole, so there is no stub to move the children to. Bone 3 becomes the
// root of a new figure at the old tip of bone 2, (100, 0) + (0, 100) = (100, 100), and stays where
// it was. The dab spans y 45 to 55 and is clear of the outlines of bones 1 and 3.
TEST(FigureSegmentEraser, ErasingAMiddleSegmentLeavesItsChildrenAtItsOldTip)
{
    Frame frame;
    frame.figures.push_back(boneFigure(1, {straightBone(1, -1, QPointF(100.0, 0.0)),
                                           straightBone(2, 1, QPointF(0.0, 100.0)),
                                           straightBone(3, 2, QPointF(100.0, 0.0))}));
    const Dab dab = dabAt(QPointF(100.0, 50.0), 10.0);
    ASSERT_TRUE(eraseFigureSegments(frame, 1, dab.path, false, &dab.circle, nullptr));
    ASSERT_EQ(frame.figures.size(), 2u);
    EXPECT_EQ(frame.figures[0].id, 1);
    ASSERT_EQ(frame.figures[0].segments.size(), 1u);
    EXPECT_EQ(frame.figures[0].segments[0].id, 1);
    const Figure& rest = frame.figures[1];
    EXPECT_EQ(rest.location, QPointF(100.0, 100.0));
    ASSERT_EQ(rest.segments.size(), 1u);
    EXPECT_EQ(rest.segments[0].id, 3);
    EXPECT_EQ(rest.segments[0].parent, -1);
}

// Cutting is on, but a nonzero curve, the bendy flag or a length of 0.001 each rules out a partial
// cut. The bone goes whole, and its figure goes with it because that was the only segment.
TEST(FigureSegmentEraser, CurvedAndCircleSegmentsAndTinyLinesGoWhole)
{
    Segment curved = straightBone(1, -1, QPointF(100.0, 0.0));
    curved.curve = 0.3;
    Segment bendy = straightBone(1, -1, QPointF(100.0, 0.0));
    bendy.bendy = true;
    Segment tiny = straightBone(1, -1, QPointF(0.001, 0.0));
    for (const Segment& s : {curved, bendy, tiny}) {
        Frame frame;
        frame.figures.push_back(boneFigure(1, {s}));
        const Dab dab = dabAt(s.location * 0.5, 10.0);
        EXPECT_TRUE(eraseFigureSegments(frame, 1, dab.path, true, &dab.circle, nullptr));
        EXPECT_TRUE(frame.figures.empty());
    }
}

TEST(FigureSegmentEraser, HungFiguresFollowTheirSegmentOrAreFreed)
{
    // Segment 7 hangs below the tip of root 1; figure 5 hangs from segment 7.
    for (const bool eraseSeven : {false, true}) {
        Frame frame;
        frame.figures.push_back(boneFigure(1, {straightBone(1, -1, QPointF(100.0, 0.0), 2),
                                               straightBone(7, 1, QPointF(0.0, 60.0), 2)}));
        Figure hung = boneFigure(5, {straightBone(1, -1, QPointF(20.0, 0.0))}, QPointF(100, 60));
        hung.attachedFigure = 1;
        hung.attachedSegment = 7;
        frame.figures.push_back(hung);
        // Erasing bone 7 uses a dab on its middle with cutting off. The other run cuts root 1 at x
        // = 50, which sends bone 7 into the split-off figure without touching it.
        const Dab dab = eraseSeven ? dabAt(QPointF(100.0, 30.0), 10.0) : dabAt(QPointF(50, 0), 10);
        ASSERT_TRUE(eraseFigureSegments(frame, 1, dab.path, !eraseSeven, &dab.circle, nullptr));
        const Figure* after = frame.findFigure(5);
        ASSERT_NE(after, nullptr);
        if (eraseSeven) {
            EXPECT_EQ(after->attachedFigure, -1);
            continue;
        }
        // The new figure's id is not known beforehand, so the holder is found by looking for bone
        // 7. The hung figure must name that holder; keeping figure 1 would leave it attached to a
        // figure that no longer has bone 7.
        const Figure* holder = nullptr;
        for (const Figure& f : frame.figures)
            if (f.getSegmentPosition(7) >= 0)
                holder = &f;
        ASSERT_NE(holder, nullptr);
        EXPECT_NE(holder->id, 1);
        EXPECT_EQ(after->attachedFigure, holder->id);
        EXPECT_EQ(after->attachedSegment, 7);
    }
}

// On a line 4000 long the centre-line samples lie 4000 / 512 apart; a dab of radius 1 between
// two of them must still cut only what it covers (1 + 0.5 each side of its centre).
TEST(FigureSegmentEraser, ASmallDabOnALongLineRemovesOnlyWhatItTouches)
{
    Frame frame;
    Figure f = boneFigure(1, {straightBone(1, -1, QPointF(4000.0, 0.0), 2)});
    // Half width is now 0.5, so the dab reaches 1 + 0.5 = 1.5 each way and removes 2002.4 to
    // 2005.4. No sample falls inside that stretch, so testing the samples alone would miss the
    // hit.
    f.thickness = 1.0;
    frame.figures.push_back(f);
    const double centre = 2003.9; // between the samples at 2000 and 2007.8125
    const Dab dab = dabAt(QPointF(centre, 0.0), 2.0);
    ASSERT_TRUE(eraseFigureSegments(frame, 1, dab.path, true, &dab.circle, nullptr));
    ASSERT_EQ(frame.figures.size(), 2u);
    EXPECT_NEAR(frame.figures[0].segments[0].location.x(), centre - 1.5, 1e-3);
    EXPECT_NEAR(frame.figures[1].location.x(), centre + 1.5, 1e-3);
    EXPECT_NEAR(boneLength(frame.figures[1].segments[0]), 4000.0 - centre - 1.5, 1e-3);
}

// The path is empty and the circle null, so the cut can come only from the span. Its fractions and
// points agree: 0.3 and 0.6 of a bone 100 long are x = 30 and x = 60. The bone has cap style 0,
// yet no setback of 2 is added: the near piece ends at 30, not 28, and the far piece is 100 - 60 =
// 40 long.
TEST(FigureSegmentEraser, AGivenSpanCutsExactlyThere)
{
    Frame frame;
    frame.figures.push_back(boneFigure(1, {straightBone(1, -1, QPointF(100.0, 0.0))}));
    SegmentEraseSpan span;
    span.segmentId = 1;
    span.tStart = 0.3;
    span.tEnd = 0.6;
    span.start = QPointF(0.0, 0.0);
    span.end = QPointF(100.0, 0.0);
    span.cutStart = QPointF(30.0, 0.0);
    span.cutEnd = QPointF(60.0, 0.0);
    ASSERT_TRUE(eraseFigureSegments(frame, 1, QPainterPath(), true, nullptr, &span));
    ASSERT_EQ(frame.figures.size(), 2u);
    EXPECT_NEAR(frame.figures[0].segments[0].location.x(), 30.0, 1e-9);
    EXPECT_NEAR(frame.figures[1].location.x(), 60.0, 1e-9);
    EXPECT_NEAR(frame.figures[1].segments[0].location.x(), 40.0, 1e-9);
}

} // namespace
