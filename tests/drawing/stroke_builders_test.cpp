/*
 * Pins down how strokes are built from points, from fitted curves and from closed outlines, how
 * pressures are laid onto a finished stroke, and how near-duplicate ring points are dropped. The
 * builders return strokes by value, while the pressure assignment edits the stroke it is given.
 * Positions and pressures are checked together, as a pressure is a cubic with the same four-part
 * layout as its curve. Most inputs are small enough to work out by hand, and the edge cases (too
 * few points, missing pressures, no extent) sit beside the normal ones.
 */
#include "drawing/stroke_builders.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace {

// Takes the pressures in order along the curve: start, two control values, end. They are Bézier
// coefficients, so a straight ramp from p0 to p3 has its inner two at one third and two thirds of
// the rise.
void expectPressures(const ThickCubic& c, double p0, double p1, double p2, double p3)
{
    EXPECT_NEAR(c.pressure0, p0, 1e-9);
    EXPECT_NEAR(c.pressureCp1, p1, 1e-9);
    EXPECT_NEAR(c.pressureCp2, p2, 1e-9);
    EXPECT_NEAR(c.pressure1, p3, 1e-9);
}

} // namespace

TEST(StrokeBuilders, FromPoints)
{
    // One point makes no curve, and the stroke then gets no id either, so an empty id marks a
    // stroke that was not built.
    const DrawingStroke none = drawingStrokeFromPoints({{1, 1}}, {0.5});
    EXPECT_TRUE(none.curves.empty());
    EXPECT_TRUE(none.id.isEmpty());

    const DrawingStroke one = drawingStrokeFromPoints({{0, 0}, {30, 0}}, {-0.5, 2});
    ASSERT_EQ(one.curves.size(), 1u);
    // The inputs -0.5 and 2 are clamped to 0 and 1 before the inner values are worked out. From
    // the raw ends the second would be -0.5 + 2.5 * 2/3 = 1.17 instead of 2/3.
    expectPressures(one.curves[0], 0, 1.0 / 3, 2.0 / 3, 1);
    EXPECT_EQ(one.curves[0].cp1, QPointF(10, 0));
    EXPECT_EQ(one.curves[0].cp2, QPointF(20, 0));
    EXPECT_FALSE(one.curves[0].cornerP0);
    EXPECT_EQ(one.id.size(), 36);

    // Three points but two pressures: the point without one counts as full pressure, so the second
    // curve runs from 0.4 to 1.
    const DrawingStroke three = drawingStrokeFromPoints({{0, 0}, {1, 0}, {2, 0}}, {0.2, 0.4});
    ASSERT_EQ(three.curves.size(), 2u);
    EXPECT_DOUBLE_EQ(three.curves[1].pressure0, 0.4);
    EXPECT_DOUBLE_EQ(three.curves[1].pressure1, 1.0);
    EXPECT_EQ(three.curves[0].p3, three.curves[1].p0);
}

TEST(StrokeBuilders, FromCurves)
{
    // Unlike the point builder, this one gives even an empty stroke an id.
    const DrawingStroke empty = drawingStrokeFromCurves({}, {});
    EXPECT_TRUE(empty.curves.empty());
    EXPECT_FALSE(empty.id.isEmpty());

    // The last two numbers are the share of the whole pressure list that the curve covers: a takes
    // the first half and b the second.
    const CubicCurve a{{0, 0}, {10, 0}, {20, 0}, {30, 0}, 0.0, 0.5};
    const CubicCurve b{{30, 0}, {40, 0}, {50, 0}, {60, 0}, 0.5, 1.0};
    const DrawingStroke single = drawingStrokeFromCurves({a, b}, {0.4});
    ASSERT_EQ(single.curves.size(), 2u);
    for (const ThickCubic& c : single.curves)
        expectPressures(c, 0.4, 0.4, 0.4, 0.4);

    const DrawingStroke none = drawingStrokeFromCurves({a}, {});
    expectPressures(none.curves[0], 1, 1, 1, 1);

    // A curve covering no range has nothing to fit, so it takes the pressure at its one parameter:
    // halfway between 0 and 1 is 0.5 throughout.
    const CubicCurve point{{0, 0}, {0, 0}, {0, 0}, {0, 0}, 0.5, 0.5};
    expectPressures(drawingStrokeFromCurves({point}, {0, 1}).curves[0], 0.5, 0.5, 0.5, 0.5);
}

TEST(StrokeBuilders, LinearPressuresAreReproduced)
{
    // Pressures rising with the index are linear in the fitted parameter: the fit reproduces
    // the straight line between each curve's ends.
    std::vector<double> pressures;
    for (int i = 0; i <= 10; ++i)
        pressures.push_back(0.1 + 0.08 * i);
    const CubicCurve a{{0, 0}, {10, 0}, {20, 0}, {30, 0}, 0.0, 0.3};
    const CubicCurve b{{30, 0}, {40, 5}, {50, 5}, {60, 0}, 0.3, 1.0};
    const DrawingStroke s = drawingStrokeFromCurves({a, b}, pressures);
    for (const ThickCubic& c : s.curves) {
        EXPECT_NEAR(c.pressureCp1, c.pressure0 + (c.pressure1 - c.pressure0) / 3, 1e-9);
        EXPECT_NEAR(c.pressureCp2, c.pressure0 + 2 * (c.pressure1 - c.pressure0) / 3, 1e-9);
    }
    // The list rises from 0.1 to 0.9 over 11 values, so parameter 0.3 falls on index 3: 0.1 + 0.08
    // * 3 = 0.34.
    EXPECT_NEAR(s.curves[0].pressure1, 0.1 + 0.8 * 0.3, 1e-12);
}

TEST(StrokeBuilders, AssignPressuresFromPolyline)
{
    DrawingStroke stroke = drawingStrokeFromPoints({{0, 0}, {50, 0}, {100, 0}}, {});
    const DrawingStroke before = stroke;
    // Mismatched counts: unchanged.
    assignDrawingStrokePressuresFromPolyline(stroke, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                                             {0.1, 0.2, 0.3, 0.4});
    EXPECT_EQ(stroke.curves, before.curves);
    // All points equal: every pressure becomes the last one, clamped.
    assignDrawingStrokePressuresFromPolyline(stroke, {{0, 0}, {0, 0}}, {0.3, 1.7});
    for (const ThickCubic& c : stroke.curves)
        expectPressures(c, 1, 1, 1, 1);
    // A linear ramp along the polyline is reproduced, and the summed fit matches the
    // precomputed constants of the curve builder.
    assignDrawingStrokePressuresFromPolyline(stroke, {{0, 0}, {100, 0}}, {0.0, 1.0});
    // The first curve spans 0 to 50 of the 100 units, so it gets the ramp from 0 to 0.5, with
    // inner values at thirds of that half. The second continues from 0.5, leaving no jump at the
    // join.
    expectPressures(stroke.curves[0], 0, 1.0 / 6, 2.0 / 6, 0.5);
    expectPressures(stroke.curves[1], 0.5, 4.0 / 6, 5.0 / 6, 1);

    const CubicCurve c0{{0, 0}, {0, 30}, {50, 30}, {50, 0}, 0.0, 1.0};
    const std::vector<double> bumpy{0.2, 0.9, 0.1, 0.6};
    const DrawingStroke fromCurves = drawingStrokeFromCurves({c0}, bumpy);
    DrawingStroke assigned = fromCurves;
    // The polyline has a point every 50/3 units, so its pressures sit at 0, 1/3, 2/3 and 1 of its
    // length. Those are the shares the curve builder derives from the index, and the two routes
    // must therefore agree.
    assignDrawingStrokePressuresFromPolyline(
        assigned, {{0, 0}, {50 / 3.0, 0}, {100 / 3.0, 0}, {50, 0}}, bumpy);
    expectPressures(assigned.curves[0], fromCurves.curves[0].pressure0,
                    fromCurves.curves[0].pressureCp1, fromCurves.curves[0].pressureCp2,
                    fromCurves.curves[0].pressure1);
}

TEST(StrokeBuilders, ClosedContour)
{
    const std::vector<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ClosedContourFitOptions options;
    const DrawingStroke s = drawingStrokeFromClosedPolygonContour(square, options);
    ASSERT_EQ(s.curves.size(), 4u);
    for (const ThickCubic& c : s.curves) {
        EXPECT_TRUE(c.cornerP0);
        EXPECT_TRUE(c.cornerP3);
        // Control points lying on the ends make each side a straight line, and both ends are
        // corners so that the sides meet sharply.
        EXPECT_EQ(c.cp1, c.p0);
        EXPECT_EQ(c.cp2, c.p3);
        expectPressures(c, 1, 1, 1, 1);
    }
    EXPECT_EQ(s.curves.back().p3, QPointF(0, 0));
    EXPECT_FALSE(s.id.isEmpty());
    // The last curve returns to the first point, but the closed and filled flags stay off; a
    // caller that wants them has to set them.
    EXPECT_FALSE(s.closed);
    EXPECT_FALSE(s.filled);

    std::vector<QPointF> repeated = square;
    // An outline that repeats its first point at the end must not gain a fifth side of no length.
    repeated.push_back(square.front());
    EXPECT_EQ(drawingStrokeFromClosedPolygonContour(repeated, options).curves, s.curves);

    // The farthest point is only sqrt(0.05) = 0.224 from the first, so no outline remains and the
    // result has neither curves nor id.
    const DrawingStroke tiny =
        drawingStrokeFromClosedPolygonContour({{0, 0}, {0.1, 0}, {0.2, 0.1}, {0, 0.2}}, options);
    EXPECT_TRUE(tiny.curves.empty());
    EXPECT_TRUE(tiny.id.isEmpty());

    // A tolerance of 0 behaves as 0.5: the 0.3 bump goes either way.
    std::vector<QPointF> bumped{{0, 0}, {5, 0.3}, {10, 0}, {10, 10}, {0, 10}};
    ClosedContourFitOptions zero;
    ClosedContourFitOptions half;
    half.simplifyTolerance = 0.5;
    EXPECT_EQ(drawingStrokeFromClosedPolygonContour(bumped, zero).curves,
              drawingStrokeFromClosedPolygonContour(bumped, half).curves);
    // Five points give four sides because (5, 0.3) lies 0.3 off the line between its neighbours,
    // less than 0.5.
    EXPECT_EQ(drawingStrokeFromClosedPolygonContour(bumped, zero).curves.size(), 4u);
}

TEST(StrokeBuilders, ClosedContourFitted)
{
    std::vector<QPointF> circle;
    for (int i = 0; i < 64; ++i) {
        const double a = i * 2 * M_PI / 64;
        circle.push_back(QPointF(100 * std::cos(a), 100 * std::sin(a)));
    }
    ClosedContourFitOptions options;
    options.fitMode = 1;
    options.fitError = 1.0;
    const DrawingStroke s = drawingStrokeFromClosedPolygonContour(circle, options);
    ASSERT_FALSE(s.curves.empty());
    // Tracing each edge would take 64 curves. Fewer shows that neighbouring points were joined
    // into longer fitted ones.
    EXPECT_LT(s.curves.size(), 64u);
    EXPECT_EQ(s.curves.front().p0, s.curves.back().p3);
    // The outline turns only 360 / 64 = 5.6 degrees at each point, so the start of the ring must
    // not be marked as a corner.
    EXPECT_FALSE(s.curves.front().cornerP0);
    expectPressures(s.curves.front(), 1, 1, 1, 1);
}

TEST(StrokeBuilders, DedupeClosedRing)
{
    // (0.2, 0) is too near the point before it. The last point is 0.14 from the first and goes as
    // well, since the ring wraps round.
    EXPECT_EQ(dedupeClosedRing({{0, 0}, {0.2, 0}, {5, 0}, {5, 5}, {0.1, 0.1}}),
              (std::vector<QPointF>{{0, 0}, {5, 0}, {5, 5}}));
    EXPECT_EQ(dedupeClosedRing({{0, 0}, {0.1, 0}}), (std::vector<QPointF>{{0, 0}}));
}

// A point is kept only when its step from the last kept point is longer than a quarter unit:
// exactly a quarter and anything shorter is dropped, however close to the limit, along either
// axis and either way.
TEST(StrokeBuilders, DedupeClosedRingAtTheQuarterUnitLimit)
{
    // Steps of 1e-13 past the limit need double precision: floats near 0.25 are about 3e-8 apart
    // and would merge them with 0.25 itself.
    const struct
    {
        double step;
        bool kept;
    } cases[] = {{0.25, false},       {0.25 + 1e-13, true}, {0.25 - 1e-13, false},
                 {0.25 + 1e-9, true}, {0.25 - 1e-9, false}, {0.3125, true},
                 {-0.25, false},      {-0.25 - 1e-13, true}};
    for (const auto& c : cases) {
        for (const bool alongX : {true, false}) {
            const QPointF second = alongX ? QPointF(c.step, 0) : QPointF(0, c.step);
            const std::vector<QPointF> ring =
                dedupeClosedRing({{0, 0}, second, {5, 1}, {5, 5}, {1, 5}});
            ASSERT_FALSE(ring.empty());
            EXPECT_EQ(ring.size(), c.kept ? 5u : 4u) << c.step << (alongX ? " x" : " y");
            if (c.kept) {
                // The coordinates are compared one by one because QPointF equality is fuzzy and
                // would accept 0.25 in place of 0.25 + 1e-13.
                EXPECT_EQ(ring[1].x(), second.x());
                EXPECT_EQ(ring[1].y(), second.y());
            }
        }
    }
}
