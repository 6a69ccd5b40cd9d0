// Fill rings of strokes at their detail levels, and their triangles: coverage and area against
// the rings' own areas.
#include "geometry/stroke_fill_rings.h"

#include "brushes/stroke_wobble.h"
#include "geometry/polygon_triangulation.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"

#include "drawing/drawing_test_helpers.h"
#include "geometry/test_rings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace drawingtest;

using Rings = std::vector<std::vector<QPointF>>;

// Joins n points by n - 1 straight spans; fewer than two points give an empty chain. The end is
// not joined back to the start.
std::vector<ThickCubic> polyline(const std::vector<QPointF>& pts)
{
    std::vector<ThickCubic> chain;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        chain.push_back(lineSpan(pts[i], pts[i + 1]));
    return chain;
}

// Takes the points by value because it appends the first one again, which makes the last span
// return to the start. Needs at least one point.
std::vector<ThickCubic> closedPolygon(std::vector<QPointF> pts)
{
    pts.push_back(pts.front());
    return polyline(pts);
}

// Gives n points without repeating the first. Clockwise negates the angle, which reverses the
// winding but keeps the same starting point at c.x + r.
std::vector<QPointF> circleRing(QPointF c, double r, int n, bool clockwise = false)
{
    std::vector<QPointF> ring;
    for (int i = 0; i < n; ++i) {
        const double a = (clockwise ? -2 : 2) * std::numbers::pi * i / n;
        ring.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return ring;
}

} // namespace

TEST(StrokeFillRings, PointsPerSpanFollowTheDetailLevel)
{
    struct Case
    {
        double chord;
        int detail;
        std::size_t points;
    };
    // Uniform details: ceil(chord / 2) within 4..16, ceil(chord / 6) within 3..8; unknown details
    // as the fine one. Adaptive: halved until pieces are at most 8 long.
    const std::vector<Case> cases = {
        {10, 0, 5}, {10, 1, 3}, {100, 0, 16}, {100, 1, 8}, {3, 0, 4},
        {30, 1, 5}, {10, 9, 5}, {100, 2, 17}, {8, 2, 2},
    };
    // Traced for a chord of 100: the fine level wants 50 points and is held to 16, the coarse one
    // wants 17 and is held to 8. The adaptive level halves 100 four times to 6.25, which makes 16
    // pieces and 17 points. Detail 9 stands for an unknown level and gives the fine result.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chord " << c.chord << " detail " << c.detail);
        const std::vector<QPointF> ring = flattenDrawingStrokeFillRingAtDetail(
            {lineSpan({0, 0}, {c.chord, 0})}, DrawingStrokeFillDetail(c.detail));
        // Must stop the test on a mismatch, since the loop below takes its expected spacing from
        // this count.
        ASSERT_EQ(ring.size(), c.points);
        // Evenly spread along the span from its start to its end.
        for (std::size_t i = 0; i < ring.size(); ++i)
            EXPECT_NEAR(ring[i].x(), c.chord * double(i) / double(c.points - 1), 1e-9);
    }
    EXPECT_TRUE(flattenDrawingStrokeFillRingAtDetail({}, DrawingStrokeFillDetailFine).empty());
}

TEST(StrokeFillRings, SharedSpanEndsOccurOnce)
{
    // Each chord of 10 gives 5 points at this level. Keeping the corner from both spans would make
    // 10 points and an edge of zero length.
    const std::vector<QPointF> ring = flattenDrawingStrokeFillRingAtDetail(
        polyline({{0, 0}, {10, 0}, {10, 10}}), DrawingStrokeFillDetailFine);
    // 5 points on each span, the corner counted once.
    ASSERT_EQ(ring.size(), 9u);
    EXPECT_EQ(std::count(ring.begin(), ring.end(), QPointF(10, 0)), 1);
}

TEST(StrokeFillRings, TheTrueEndOfTheChainStaysAVertex)
{
    struct Case
    {
        const char* name;
        std::vector<QPointF> points;
        bool filled, closed;
        double thickness;
    };
    // Whether the ends are far apart or nearly meet, and whatever the stroke's flags, the ring
    // closes from the chain's last point straight back to its first.
    const std::vector<Case> cases = {
        {"filled two-span triangle", {{0, 0}, {100, 0}, {100, 100}}, true, true, 2},
        {"closed, not filled", {{0, 0}, {100, 0}, {100, 100}}, false, true, 2},
        {"open, ends 1.2 apart, thickness 2",
         {{0, 0}, {50, 0}, {50, 50}, {0, 1.2}},
         false,
         false,
         2},
        {"open, ends 5 apart, thickness 4", {{0, 0}, {50, 0}, {50, 50}, {0, 5}}, false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingStroke stroke;
        stroke.curves = polyline(c.points);
        stroke.filled = c.filled;
        stroke.closed = c.closed;
        // The same end rule has to hold at every level, although the levels choose different
        // numbers of points between the ends.
        for (const DrawingStrokeFillDetail detail :
             {DrawingStrokeFillDetailFine, DrawingStrokeFillDetailCoarse,
              DrawingStrokeFillDetailAdaptive}) {
            const Rings rings = fillRingsFromStroke(stroke, c.thickness, detail);
            ASSERT_EQ(rings.size(), 1u);
            // An end moved onto the start would show here, even where the gap is smaller than the
            // thickness, as with 1.2 against 2.
            EXPECT_EQ(rings[0].front(), c.points.front());
            EXPECT_EQ(rings[0].back(), c.points.back());
        }
    }
    // The filled triangle keeps its whole area (not the corner-cut 4,667 of an end point snapped
    // onto the start).
    DrawingStroke triangle;
    // The chain has no span back to the start, so the area of 100 * 100 / 2 depends on the ring's
    // implied closing edge.
    triangle.curves = polyline({{0, 0}, {100, 0}, {100, 100}});
    triangle.filled = true;
    const Rings rest = restFillRingsFromDrawingStroke(triangle, 2);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_NEAR(std::abs(ClipperUtil::signedArea(rest[0])), 5000.0, 1e-6);
    EXPECT_NEAR(meshArea(buildDrawingStrokeFillMeshFromRings(rest, false)), 5000.0, 1e-3);
}

TEST(StrokeFillRings, HolesOfTooFewPointsAreLeftOut)
{
    DrawingStroke stroke;
    stroke.filled = true;
    stroke.curves = closedPolygon(squareRing(0, 0, 100));
    // The first hole is a single span 0.1 long and is dropped, so the 20 by 20 hole moves up to
    // index 1, right after the outer ring.
    stroke.holeContours = {polyline({{50, 50}, {50.1, 50}}), closedPolygon(squareRing(10, 10, 20))};
    const Rings rings = restFillRingsFromDrawingStroke(stroke, 1);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(std::abs(ClipperUtil::signedArea(rings[1])), 400.0, 1e-9);
    EXPECT_NEAR(meshArea(buildDrawingStrokeFillMeshFromRings(rings, true)), 10000.0 - 400.0, 1e-3);

    // An outer ring that flattens to fewer than 3 points is left out; the holes stay.
    DrawingStroke tiny;
    tiny.curves = {lineSpan({0, 0}, {0.2, 0})};
    tiny.holeContours = {closedPolygon(squareRing(10, 10, 20))};
    // The one ring left is the hole, so a ring's position does not tell whether it is the outer
    // one once that has been dropped.
    EXPECT_EQ(restFillRingsFromDrawingStroke(tiny, 1).size(), 1u);
}

TEST(StrokeFillRings, FillMeshCoversRingsLessHoles)
{
    struct Case
    {
        const char* name;
        Rings rings;
        // True takes the rings after the first out of it. False fills each ring by itself, so
        // overlapping rings count twice in the summed area.
        bool hasHoles;
        double area;
    };
    // The area of the 120-sided polygon, not of the true circle: about 31401.6 against 31415.9.
    // The difference is far above the tolerance of one part in a million used below.
    const double circle100 = 0.5 * 120 * 100 * 100 * std::sin(2 * std::numbers::pi / 120);
    const double circle20 = 0.5 * 40 * 20 * 20 * std::sin(2 * std::numbers::pi / 40);
    // A star's area: 2n triangles between centre, outer tip and inner notch.
    const double star = 2 * 9 * 0.5 * 50 * 12 * std::sin(std::numbers::pi / 9);
    const std::vector<Case> cases = {
        {"square", {squareRing(0, 0, 10)}, false, 100},
        {"clockwise circle", {circleRing({0, 0}, 100, 120, true)}, false, circle100},
        {"star", {testrings::star({0, 0}, 50, 12, 9)}, false, star},
        {"circle with a hole",
         {circleRing({0, 0}, 100, 120), circleRing({30, 0}, 20, 40)},
         true,
         circle100 - circle20},
        {"two holes, one clockwise",
         {squareRing(0, 0, 100), squareRing(10, 10, 20), circleRing({60, 60}, 20, 40, true)},
         true,
         10000 - 400 - circle20},
        // Without holes every ring is filled by itself: an inner ring adds its area again.
        {"rings filled each alone",
         {squareRing(0, 0, 100), squareRing(10, 10, 20)},
         false,
         10000 + 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawingStrokeMesh mesh = buildDrawingStrokeFillMeshFromRings(c.rings, c.hasHoles);
        expectValidIndices(mesh);
        EXPECT_NEAR(meshArea(mesh), c.area, 1e-6 * c.area);
    }
    // With no rings at all both modes must give an empty mesh, as there is no outer ring to start
    // from.
    EXPECT_EQ(buildDrawingStrokeFillMeshFromRings({}, true), DrawingStrokeMesh());
    EXPECT_EQ(buildDrawingStrokeFillMeshFromRings({}, false), DrawingStrokeMesh());
}

TEST(StrokeFillRings, FigureEightWithoutHolesFillsBothLoops)
{
    // The edges cross at (50, 50) and leave a left and a right triangle, each 100 * 50 / 2 = 2500.
    // They wind in opposite directions, so the signed area of the whole ring is 0 and says nothing
    // about the filled area.
    const Rings rings = {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}};
    const DrawingStrokeMesh mesh = buildDrawingStrokeFillMeshFromRings(rings, false);
    expectValidIndices(mesh);
    EXPECT_NEAR(meshArea(mesh), 2 * 2500.0, 1e-6);
    EXPECT_TRUE(meshCovers(mesh, {90, 50}));
    EXPECT_TRUE(meshCovers(mesh, {10, 50}));
    // The summed area alone could come out right with misplaced triangles, so points in the open
    // notches above and below the crossing are tested too.
    EXPECT_FALSE(meshCovers(mesh, {50, 90}));
    EXPECT_FALSE(meshCovers(mesh, {50, 10}));
}

TEST(StrokeFillRings, FigureRingsWithoutWobbleTaperOrPlacementAreTheStrokesOwn)
{
    Figure figure;
    figure.thickness = 3;
    DrawingStroke stroke;
    stroke.filled = true;
    stroke.curves = closedPolygon({{0, 0}, {80, 0}, {80, 60}, {0, 60}});
    stroke.holeContours = {closedPolygon(squareRing(10, 10, 20))};
    StrokeWobbleParams still;
    // No wobble parameters and default ones must give the same rings. The casts give both list
    // entries one type, without which the loop's list could not be deduced.
    for (const StrokeWobbleParams* wobble : {static_cast<const StrokeWobbleParams*>(nullptr),
                                             static_cast<const StrokeWobbleParams*>(&still)}) {
        for (const DrawingStrokeFillDetail detail :
             {DrawingStrokeFillDetailFine, DrawingStrokeFillDetailAdaptive}) {
            // Compared for equality, without a tolerance: with nothing to apply, the points must
            // not pick up even a rounding error. The 3 passed to the plain call repeats the
            // figure's thickness.
            EXPECT_EQ(buildDrawingStrokeFillRings(figure, stroke, nullptr, 35, wobble,
                                                  DrawingInkSampleOptions(), detail),
                      fillRingsFromStroke(stroke, 3, detail));
        }
    }
}

TEST(StrokeFillRings, ActiveWobbleMovesEveryRingButNotItsStart)
{
    Figure figure;
    DrawingStroke stroke;
    stroke.filled = true;
    stroke.curves = closedPolygon(squareRing(0, 0, 200));
    stroke.holeContours = {closedPolygon(squareRing(50, 50, 100))};
    StrokeWobbleParams wobble;
    wobble.amount = 6;
    wobble.seed = 4;
    // Taken at the same detail level as the wobbled rings, so that points can be compared index by
    // index.
    const Rings plain = fillRingsFromStroke(stroke, 1, DrawingStrokeFillDetailFine);
    const Rings wobbled =
        buildDrawingStrokeFillRings(figure, stroke, nullptr, 35, &wobble, DrawingInkSampleOptions(),
                                    DrawingStrokeFillDetailFine);
    ASSERT_EQ(wobbled.size(), plain.size());
    for (std::size_t r = 0; r < plain.size(); ++r) {
        SCOPED_TRACE(r);
        // Wobble may shift points but not add or drop them; the loop below relies on equal counts.
        ASSERT_EQ(wobbled[r].size(), plain[r].size());
        EXPECT_EQ(wobbled[r].front(), plain[r].front());
        // Holds the largest shift in this ring. The upper limit alone would also pass for a ring
        // that wobble had not touched, so each ring, the hole included, must have a point that
        // moved by more than 0.1.
        double moved = 0;
        for (std::size_t i = 0; i < plain[r].size(); ++i) {
            const QPointF d = wobbled[r][i] - plain[r][i];
            moved = std::max(moved, std::hypot(d.x(), d.y()));
            // At most half the peak-to-peak amount.
            EXPECT_LE(std::hypot(d.x(), d.y()), 3.0 + 1e-9);
        }
        EXPECT_GT(moved, 0.1);
    }
}
