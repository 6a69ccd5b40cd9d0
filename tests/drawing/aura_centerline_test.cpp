// The centre lines an Energy effect runs along, sampling and projecting them, the shot's aim and
// target, and the default target the Energy card fills in.
#include "drawing/aura_centerline.h"

#include "drawing/figure_brush_geometry.h"
#include "model/fx_types.h"
#include "geometry/geometry_test_figures.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using geomtest::bone;
using geomtest::figureWith;

double auraTestDistance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Sets the shot's three numbers and leaves the segment id and fixed target at their defaults, so a
// test that needs a particular segment or target assigns it afterwards.
FigureFx auraShot(double origin, double angle, double length)
{
    FigureFx fx;
    fx.type = FigureFxEnergy;
    fx.auraMode = 2;
    fx.auraOrigin = origin;
    fx.auraAngle = angle;
    fx.auraLength = length;
    return fx;
}

// The centre lines as the brush's own line of every segment gives them, each joint walked up
// the chain on its own: what the Energy effect must run along exactly.
std::vector<AuraCenterline> auraLinesFromBrushCenterlines(const Figure& figure)
{
    std::vector<AuraCenterline> lines;
    Utilities& u = Utilities::instance();
    for (const Segment& segment : figure.segments) {
        // Type 1 is skipped because this helper builds open lines from a brush path; the closed
        // line such a segment gives has its own test further down.
        if (segment.polyfillMarker || segment.isStatic || segment.type == 1 ||
            u.shouldHideRubberSegment(figure, segment))
            continue;
        const QPainterPath run = StrokeGeometry::buildBrushCenterlinePath(figure, segment, &u);
        const double length = run.isEmpty() ? 0.0 : run.length();
        // This limit also protects the division by n - 1 below: a length of at least 3 gives
        // ceil(length / 5) of at least 1, so n is never less than 2.
        if (length < 3.0)
            continue;
        // A run of 31 units gives ceil(6.2) = 7 steps, hence 8 points. The cap of 79 steps keeps
        // the longest runs at 80 points, spread wider than 5 units.
        const int n = std::min(static_cast<int>(std::ceil(length / 5.0)), 79) + 1;
        std::vector<QPointF> points;
        // Dividing by n - 1 rather than n makes the last sample land on 100 percent, so both ends
        // of the run are included.
        for (int i = 0; i < n; ++i)
            points.push_back(run.pointAtPercent(static_cast<double>(i) / (n - 1)));
        AuraCenterlinePath path;
        // The stored length and points come from the measured polyline, not from the painter path:
        // measuring may drop crowded points, and on a curve the sum of chords is shorter than the
        // run.
        if (measureAuraCenterlinePath(points, false, segment.id, path))
            lines.push_back({segment.id, path.length, false, path.points});
    }
    return lines;
}

// A chain 60 deep of every kind of line segment, a rubber limb hanging from it, a side branch,
// a static segment and one whose parent is gone.
Figure auraDeepMixedFigure(const QColor& color)
{
    Figure f;
    f.id = 3;
    f.location = QPointF(211.3, 97.9);
    f.scale = 1.21;
    f.setColor(color);
    for (int i = 1; i <= 60; ++i) {
        // The first bone gets parent -1 and becomes the root; every later one hangs from the bone
        // before it. The direction swings by at most 0.4 radians and the length stays near 30, so
        // each bone is well above the 3 unit minimum. The uneven fractions make rounding
        // differences likely to show.
        Segment s = bone(i, i - 1 == 0 ? -1 : i - 1,
                         {30.3 * std::cos(0.4 * std::sin(i * 0.9)) + 0.011 * i,
                          30.7 * std::sin(0.4 * std::sin(i * 0.9))});
        // The remainder picks the kind of segment: plain curve, bendy curve, explicit Bezier, or
        // bendy with a varying cap, while multiples of 5 stay straight. In the last curved kind
        // the cap alternates, as with 1 for segment 4 and 0 for segment 9.
        switch (i % 5) {
        case 1:
            s.curve = 35.0;
            break;
        case 2:
            s.curve = -50.0;
            s.bendy = true;
            break;
        case 3:
            s.curveGeometry = 2;
            s.bezierCp1 = {8.0, 9.5};
            s.bezierCp2 = {21.0, -6.0};
            break;
        case 4:
            s.curve = 12.0;
            s.bendy = true;
            s.capStyle = i % 2 == 0 ? 1 : 0;
            break;
        default:
            break;
        }
        f.addSegment(s);
    }
    // Ids 61 and 62 continue the chain, since each takes id - 1 as its parent, so the rubber limb
    // starts at the tip of bone 60 and inherits the whole depth above it.
    for (int id : {61, 62}) {
        Segment s = bone(id, id - 1, {14.0, id == 61 ? 11.0 : -9.0});
        s.rubber = true;
        s.rubberBend = 0.7;
        f.addSegment(s);
    }
    f.addSegment(bone(63, 62, {18.0, 4.0}));
    f.addSegment(bone(70, 20, {-9.5, 25.25}));
    Segment still = bone(71, 70, {10.0, 10.0});
    still.isStatic = true;
    f.addSegment(still);
    // No segment has id 404, so walking up from 72 finds no parent.
    f.addSegment(bone(72, 404, {20.0, 0.0}));
    return f;
}

} // namespace

TEST(AuraCenterlines, EveryLineIsTheBrushCentreLineOfItsSegmentToTheLastBit)
{
    // The same geometry is checked with an opaque and a half transparent colour, so alpha must not
    // change the lines.
    for (const QColor& color : {QColor(10, 20, 30), QColor(10, 20, 30, 128)}) {
        const Figure figure = auraDeepMixedFigure(color);
        const std::vector<AuraCenterline> expected = auraLinesFromBrushCenterlines(figure);
        const std::vector<AuraCenterline> lines = figureAuraCenterlines(figure, false);
        // Every chain segment, the rubber limb as one line, the side branch.
        ASSERT_EQ(expected.size(), 62u);
        // The size checks are fatal because the loops below index both lists in step; they also
        // require the lines to come in the order of the figure's segments.
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].segmentId, expected[i].segmentId);
            // Plain equality instead of a tolerance is deliberate strictness: reordering the
            // floating-point operations on one side can change the last bit and fail here.
            EXPECT_EQ(lines[i].length, expected[i].length) << "segment " << lines[i].segmentId;
            ASSERT_EQ(lines[i].points.size(), expected[i].points.size());
            for (std::size_t k = 0; k < lines[i].points.size(); ++k) {
                EXPECT_EQ(lines[i].points[k].x(), expected[i].points[k].x());
                EXPECT_EQ(lines[i].points[k].y(), expected[i].points[k].y());
            }
        }
    }
}

TEST(AuraCenterlines, AStraightSegmentGivesOnePointPerFiveUnitsUpToEighty)
{
    struct Case
    {
        double length;
        int points; // 0: no line
    };
    // ceil(length / 5) + 1 points, at most 80; below 3 units there is no line.
    for (const Case c : {Case{2.9, 0}, Case{3.0, 2}, Case{12.0, 4}, Case{100.0, 21},
                         Case{395.0, 80}, Case{1000.0, 80}}) {
        SCOPED_TRACE(c.length);
        // The bone is a root pointing along +y, so the y of a point is its distance along the
        // segment.
        const Figure figure = figureWith({bone(4, -1, {0.0, c.length})});
        const std::vector<AuraCenterline> lines = figureAuraCenterlines(figure, false);
        if (c.points == 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].segmentId, 4);
        EXPECT_FALSE(lines[0].closed);
        EXPECT_NEAR(lines[0].length, c.length, 1e-6);
        // Length 12 gives ceil(2.4) + 1 = 4 points, 4 units apart. Length 395 reaches the cap
        // exactly with 79 steps of 5, and 1000 keeps 80 points about 12.66 apart.
        ASSERT_EQ(static_cast<int>(lines[0].points.size()), c.points);
        EXPECT_NEAR(lines[0].points.front().y(), 0.0, 1e-9);
        EXPECT_NEAR(lines[0].points.back().y(), c.length, 1e-6);
        // Evenly spread along the segment.
        const double step = c.length / (c.points - 1);
        for (int i = 1; i < c.points; ++i)
            EXPECT_NEAR(lines[0].points[i].y() - lines[0].points[i - 1].y(), step, 1e-6);
    }
}

TEST(AuraCenterlines, StaticSegmentsAndPolyfillEntriesAreLeftOutUnlessAskedFor)
{
    Figure figure = figureWith({bone(1, -1, {50, 0}), bone(2, 1, {0, 50})});
    figure.segments[0].isStatic = true;
    figure.segments[1].isStatic = true;
    EXPECT_TRUE(figureAuraCenterlines(figure, false).empty());
    EXPECT_EQ(figureAuraCenterlines(figure, true).size(), 2u);

    Segment marker;
    marker.id = 9;
    marker.polyfillMarker = true;
    figure.segments.push_back(marker);
    // Asking for static segments does not bring in the marker, so the count stays at the two
    // bones.
    EXPECT_EQ(figureAuraCenterlines(figure, true).size(), 2u);
}

TEST(AuraCenterlines, AnEllipseSegmentGivesAClosedLineThatWrapsWhenSampled)
{
    Figure figure = figureWith({bone(3, -1, {0, 80})});
    figure.segments[0].type = 1;
    const std::vector<AuraCenterline> lines = figureAuraCenterlines(figure, false);
    ASSERT_EQ(lines.size(), 1u);
    const AuraCenterline& ring = lines[0];
    EXPECT_TRUE(ring.closed);
    EXPECT_GT(ring.points.size(), 5u);
    // The closing edge counts towards the length.
    double perimeter = 0.0;
    // The modulo pairs the last point with the first, which adds the closing edge.
    for (std::size_t i = 0; i < ring.points.size(); ++i)
        perimeter += auraTestDistance(ring.points[i], ring.points[(i + 1) % ring.points.size()]);
    EXPECT_NEAR(ring.length, perimeter, 1e-6);

    QPointF a, ta, b, tb;
    // On a closed line a distance past either end wraps: length + 5 lands where 5 does, and -5
    // where length - 5 does.
    sampleAuraCenterline(ring, ring.length + 5.0, a, ta);
    sampleAuraCenterline(ring, 5.0, b, tb);
    EXPECT_NEAR(auraTestDistance(a, b), 0.0, 1e-6);
    sampleAuraCenterline(ring, -5.0, a, ta);
    sampleAuraCenterline(ring, ring.length - 5.0, b, tb);
    EXPECT_NEAR(auraTestDistance(a, b), 0.0, 1e-6);
    EXPECT_NEAR(std::hypot(ta.x(), ta.y()), 1.0, 1e-9);
}

TEST(AuraCenterlines, MeasuringDropsPointsCloserThanTheMinimumToTheLastKept)
{
    // Points 0.3 apart: kept are those at least 0.45 from the last kept point.
    std::vector<QPointF> points;
    for (int i = 0; i <= 20; ++i)
        points.push_back(QPointF(0.3 * i, 0.0));
    AuraCenterlinePath path;
    ASSERT_TRUE(measureAuraCenterlinePath(points, false, 5, path));
    // Kept: 0, 0.6, 1.2, ... (every second point), 6.0 last.
    ASSERT_EQ(path.points.size(), 11u);
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        EXPECT_NEAR(path.points[i].x(), 0.6 * i, 1e-9);
        // The cumulative distances run parallel to the kept points, start at 0 and end at the
        // total length.
        EXPECT_NEAR(path.cumulative[i], 0.6 * i, 1e-9);
    }
    EXPECT_NEAR(path.length, 6.0, 1e-9);
    EXPECT_EQ(path.segmentId, 5);

    // Too short, or one point left: failure.
    EXPECT_FALSE(measureAuraCenterlinePath({{0, 0}, {2.9, 0}}, false, 1, path));
    EXPECT_FALSE(measureAuraCenterlinePath({{0, 0}, {0.2, 0}, {0.4, 0}}, false, 1, path));
    // A closed triangle counts its closing edge: 1 + 1 + sqrt 2 is above 3.
    EXPECT_TRUE(measureAuraCenterlinePath({{0, 0}, {1, 0}, {1, 1}}, true, 1, path));
    EXPECT_NEAR(path.length, 2.0 + std::sqrt(2.0), 1e-12);
}

TEST(AuraCenterlines, SamplingAnOpenLineClampsToItsEnds)
{
    AuraCenterline line;
    line.points = {{0, 0}, {10, 0}, {10, 10}};
    // The length is set by hand to match the two edges of 10, as nothing here computes it from the
    // points.
    line.length = 20.0;
    QPointF p, t;
    sampleAuraCenterline(line, 25.0, p, t);
    EXPECT_EQ(p, QPointF(10, 10));
    EXPECT_EQ(t, QPointF(0, 1)); // the last edge's direction
    sampleAuraCenterline(line, -3.0, p, t);
    EXPECT_EQ(p, QPointF(0, 0));
    EXPECT_EQ(t, QPointF(1, 0));
    // The first edge uses up 10 of the 14 units, leaving 4 along the second, hence (10, 4).
    sampleAuraCenterline(line, 14.0, p, t);
    EXPECT_NEAR(p.x(), 10.0, 1e-12);
    EXPECT_NEAR(p.y(), 4.0, 1e-12);

    // A line that cannot be measured: its first point (or the origin) and +x.
    AuraCenterline tiny;
    tiny.points = {{5, 5}, {5.1, 5}};
    sampleAuraCenterline(tiny, 1.0, p, t);
    EXPECT_EQ(p, QPointF(5, 5));
    EXPECT_EQ(t, QPointF(1, 0));
    sampleAuraCenterline(AuraCenterline{}, 1.0, p, t);
    EXPECT_EQ(p, QPointF(0, 0));
}

TEST(AuraCenterlines, ProjectionFindsTheNearestPointAndItsFraction)
{
    AuraCenterline line;
    line.points = {{0, 0}, {10, 0}, {10, 10}};
    line.length = 20.0;
    QPointF p, t;
    // The nearest point is (4, 0), 4 units along a line of 20, so the returned fraction is 0.2.
    // The next query lands on (10, 6), at 16 of 20.
    EXPECT_NEAR(projectAuraCenterline(line, {4, 3}, p, t), 0.2, 1e-12);
    EXPECT_EQ(p, QPointF(4, 0));
    EXPECT_NEAR(projectAuraCenterline(line, {13, 6}, p, t), 0.8, 1e-12);
    EXPECT_EQ(t, QPointF(0, 1));
    // Beyond the ends the projection stays on the end points, with fractions 0 and 1.
    EXPECT_NEAR(projectAuraCenterline(line, {-5, -5}, p, t), 0.0, 1e-12);
    EXPECT_NEAR(projectAuraCenterline(line, {10, 50}, p, t), 1.0, 1e-12);
}

TEST(AuraShot, BelowAnOriginOfFiveHundredthsTheShotLeavesBackwards)
{
    const QPointF tangent(0.0, 1.0);
    QPointF d;
    auraShootAim(tangent, 0.02, 0.0, d);
    EXPECT_NEAR(d.x(), 0.0, 1e-12);
    EXPECT_NEAR(d.y(), -1.0, 1e-12);
    // The limit itself already counts as forwards; only smaller origins flip the tangent.
    auraShootAim(tangent, 0.05, 0.0, d);
    EXPECT_NEAR(d.y(), 1.0, 1e-12);
    // The angle turns the tangent: +90 degrees from +y is -x.
    auraShootAim(tangent, 1.0, 90.0, d);
    EXPECT_NEAR(d.x(), -1.0, 1e-12);
    EXPECT_NEAR(d.y(), 0.0, 1e-12);

    struct Case
    {
        double length;
        double drawn;
    };
    for (const Case c : {Case{2.0, 8.0}, Case{90.0, 90.0}, Case{10000.0, 4000.0}}) {
        // The requested length is held between bounds: 2 is drawn as 8 and 10000 as 4000, while 90
        // passes unchanged.
        const QPointF target = auraShootTarget(auraShot(1.0, 0.0, c.length), {5, 5}, {1, 0});
        EXPECT_NEAR(target.x(), 5.0 + c.drawn, 1e-9) << c.length;
        EXPECT_NEAR(target.y(), 5.0, 1e-9);
    }
    FigureFx fixed = auraShot(1.0, 0.0, 90.0);
    fixed.auraTarget = QPointF(-300, 12);
    fixed.auraTargetSet = true;
    // A fixed target overrides angle and length, which would otherwise give (95, 5).
    EXPECT_EQ(auraShootTarget(fixed, {5, 5}, {1, 0}), QPointF(-300, 12));
}

TEST(AuraShot, TheDefaultTargetComesFromTheChosenSegmentAtTheOrigin)
{
    const Figure figure = figureWith({bone(1, -1, {100, 0}), bone(2, 1, {0, 100})});
    QPointF target;

    FigureFx fx = auraShot(1.0, 0.0, 90.0);
    fx.auraSegmentId = 2; // (100, 0) to (100, 100): shot from the tip downwards
    ASSERT_TRUE(auraDefaultShootTarget(figure, fx, target));
    EXPECT_NEAR(target.x(), 100.0, 1e-9);
    EXPECT_NEAR(target.y(), 190.0, 1e-9);

    fx.auraSegmentId = -1; // every segment: the first line
    fx.auraOrigin = 0.5;
    // Halfway along the first bone is (50, 0), and 90 units along +x from there gives 140.
    ASSERT_TRUE(auraDefaultShootTarget(figure, fx, target));
    EXPECT_NEAR(target.x(), 140.0, 1e-9);
    EXPECT_NEAR(target.y(), 0.0, 1e-9);

    fx.auraOrigin = -2.0; // sampled at the root, and the shot leaves backwards
    ASSERT_TRUE(auraDefaultShootTarget(figure, fx, target));
    // The position clamps to the root at x 0 while the origin below 0.05 reverses the direction,
    // so the target is 0 - 90.
    EXPECT_NEAR(target.x(), -90.0, 1e-9);

    fx.auraSegmentId = 42;
    EXPECT_FALSE(auraDefaultShootTarget(figure, fx, target));

    // A line of 3.5 is long enough to exist but too short to shoot from.
    fx.auraSegmentId = -1;
    // The segment id had to return to -1 first; with 42 still set, the call would fail for the
    // unknown id and say nothing about the length.
    EXPECT_FALSE(auraDefaultShootTarget(figureWith({bone(1, -1, {3.5, 0})}), fx, target));
    EXPECT_FALSE(auraDefaultShootTarget(Figure(), fx, target));
}
