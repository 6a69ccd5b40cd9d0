// The joint table of a figure: every tip must be the very value the walk up the parent chain
// gives, on a deep chain and on branched figures with markers, missing parents and a cycle.
#include "geometry/figure_joint_table.h"

#include "geometry/fresh_utilities.h"
#include "geometry/geometry_test_figures.h"
#include "model/figure.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geomtest::bone;

// Exact equality of every tip and every id lookup with the figure's own walk and scan.
void expectJointTableMatchesWalk(const Figure& figure)
{
    const Utilities& u = Utilities::instance();
    const FigureJointTable table(u, figure);
    ASSERT_EQ(table.size(), figure.segments.size());
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& s = figure.segments[i];
        const QPointF walked = u.getOffset(figure, s, false);
        EXPECT_EQ(table.tip(i).x(), walked.x()) << "segment at " << i;
        EXPECT_EQ(table.tip(i).y(), walked.y()) << "segment at " << i;
        const int parent = s.parent < 0 ? -1 : figure.getSegmentPosition(s.parent);
        EXPECT_EQ(table.parentIndex(i), parent) << "segment at " << i;
        EXPECT_EQ(table.indexOf(s.id), figure.getSegmentPosition(s.id)) << "id " << s.id;
    }
    for (int id : {-7, -1, 0, 100000})
        EXPECT_EQ(table.indexOf(id), figure.getSegmentPosition(id)) << "id " << id;
}

// One chain 120 deep of uneven steps at an uneven place and scale, stored leaf first, with
// some segments bent into arcs: sums in any other order than the walk's would differ in the
// last bits somewhere along it.
Figure jointTableDeepChain()
{
    Figure f;
    f.id = 1;
    f.location = QPointF(313.37, -71.113);
    f.scale = 1.37;
    for (int i = 120; i >= 1; --i) {
        Segment s = bone(i, i == 1 ? -1 : i - 1,
                         QPointF(40.1 * std::cos(0.35 * std::sin(i * 0.7)) + 0.013 * i,
                                 40.3 * std::sin(0.35 * std::sin(i * 0.7)) - 0.007 * i));
        if (i % 7 == 0) {
            s.bendy = true;
            s.curve = 23.0 + i;
        }
        f.addSegment(s);
    }
    return f;
}

} // namespace

TEST(FigureJointTable, EveryTipOfADeepChainIsTheWalkedTipToTheLastBit)
{
    expectJointTableMatchesWalk(jointTableDeepChain());
}

TEST(FigureJointTable, BranchedFiguresWithMarkersMissingParentsAndACycleMatchTheWalk)
{
    Figure f;
    f.id = 2;
    f.location = QPointF(-12.25, 907.5);
    f.scale = 0.83;
    // Three limbs from two roots, children stored before their parents.
    f.addSegment(bone(12, 11, {3.3, 17.9}));
    f.addSegment(bone(11, 10, {-21.7, 5.1}));
    f.addSegment(bone(10, -1, {13.1, -8.9}));
    f.addSegment(bone(21, 10, {0.7, 33.3}));
    f.addSegment(bone(22, 21, {9.9, 1.01}));
    f.addSegment(bone(30, -1, {-5.5, -5.5}));
    f.addSegment(bone(31, 30, {44.4, 2.2}));
    // A polyfill marker carrying a bone's id must not be taken for the bone.
    Segment marker = bone(31, -1, {1000.0, 1000.0});
    marker.polyfillMarker = true;
    f.addSegment(marker);
    f.addSegment(bone(32, 31, {6.0, -7.5}));
    // A second bone of an existing id: lookups find the first.
    f.addSegment(bone(22, 12, {2.5, 2.5}));
    // A parent the figure does not hold ends the walk.
    f.addSegment(bone(40, 99, {8.0, 8.0}));
    f.addSegment(bone(41, 40, {1.5, -2.5}));
    // A cycle: the walk stops after as many steps as there are segments.
    f.addSegment(bone(50, 51, {3.0, 4.0}));
    f.addSegment(bone(51, 50, {-1.0, 2.0}));
    Segment bent = bone(33, 32, {10.0, 0.5});
    bent.bendy = true;
    bent.curve = -61.0;
    f.addSegment(bent);
    expectJointTableMatchesWalk(f);
}

TEST(FigureJointTable, AnEmptyFigureHasNoJoints)
{
    Figure f;
    const FigureJointTable table(Utilities::instance(), f);
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.indexOf(1), -1);
}
