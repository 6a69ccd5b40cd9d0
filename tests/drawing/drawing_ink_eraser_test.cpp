#include "drawing/drawing_ink_eraser.h"

#include "common/test_support.h"
#include "geometry/clipper_util.h"
#include "geometry/stroke_fill_rings.h"
#include "geometry/stroke_model.h"
#include "model/segment.h"

#include <QPainterPath>

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace drawingtest;

// A straight span marked as a corner at both ends.
ThickCubic straightCubic(QPointF a, QPointF b, double pressure = 1.0)
{
    ThickCubic c = lineSpan(a, b, pressure);
    c.cornerP0 = c.cornerP3 = true;
    return c;
}

DrawingStroke namedStroke(std::vector<ThickCubic> curves, const QString& id = "line-1")
{
    DrawingStroke s = strokeOf(std::move(curves));
    s.id = id;
    return s;
}

// A filled square stroke with straight sides.
DrawingStroke filledSquare(double x, double y, double size, double thickness)
{
    DrawingStroke s;
    const QPointF a(x, y), b(x + size, y), c(x + size, y + size), d(x, y + size);
    s.curves = {straightCubic(a, b), straightCubic(b, c), straightCubic(c, d), straightCubic(d, a)};
    s.filled = true;
    s.closed = true;
    s.thickness = thickness;
    s.hasThickness = true;
    s.id = "fill-1";
    s.hasFillGradient = true;
    s.fillGradient = GradientData::solid(QColor(10, 200, 30));
    return s;
}

EraserCircle dab(QPointF c, double r)
{
    EraserCircle e;
    e.center = c;
    e.radius = r;
    e.radiusSq = r * r;
    return e;
}

// The stroke record has no equality of its own; these are the fields erasing touches.
bool sameStroke(const DrawingStroke& a, const DrawingStroke& b)
{
    return a.curves == b.curves && a.id == b.id && a.filled == b.filled && a.closed == b.closed &&
           a.thickness == b.thickness && a.hasThickness == b.hasThickness &&
           a.holeContours == b.holeContours;
}

bool sameStrokes(const std::vector<DrawingStroke>& a, const std::vector<DrawingStroke>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!sameStroke(a[i], b[i]))
            return false;
    }
    return true;
}

// A placement whose spine runs along (0, 0)-(100, 0) at rest and placed alike.
DrawingInkPlacement unmovedPlacement()
{
    DrawingInkPlacement placement;
    placement.active = true;
    placement.sourceRoot = {0, 0};
    placement.sourceTip = {100, 0};
    placement.targetRoot = {0, 0};
    placement.targetTip = {100, 0};
    return placement;
}

} // namespace

TEST(DrawingInkWidths, PressureAndSteps)
{
    const ThickCubic full = straightCubic({0, 0}, {50, 0}, 1.0);
    for (double t : {0.0, 0.3, 1.0})
        EXPECT_DOUBLE_EQ(drawingInkCubicWidthAt(full, nullptr, nullptr, nullptr, 4, t), 4);
    EXPECT_DOUBLE_EQ(drawingInkCubicMaxWidth(full, nullptr, nullptr, nullptr, 4), 4);
    const ThickCubic none = straightCubic({0, 0}, {50, 0}, 0.0);
    EXPECT_DOUBLE_EQ(drawingInkCubicWidthAt(none, nullptr, nullptr, nullptr, 4, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(drawingInkCubicMaxWidth(none, nullptr, nullptr, nullptr, 4), 0.5);
    const ThickCubic negative = straightCubic({0, 0}, {50, 0}, -2.0);
    EXPECT_DOUBLE_EQ(drawingInkCubicWidthAt(negative, nullptr, nullptr, nullptr, 4, 0.5), 0.5);

    EXPECT_EQ(thickCubicStepCount(full, 2), 25);
    EXPECT_EQ(thickCubicStepCount(full, 0.5), 50);
    EXPECT_EQ(thickCubicStepCount(straightCubic({0, 0}, {1000, 0}), 1), 96);
    EXPECT_EQ(thickCubicStepCount(straightCubic({0, 0}, {3, 0}), 1), 8);
    EXPECT_EQ(thickCubicStepCount(straightCubic({0, 0}, {0, 0}), 1), 8);
}

// Without a taper the greatest width is the base width times the largest control pressure, which
// bounds the pressure curve between its samples too.
TEST(DrawingInkWidths, GreatestWidthBoundsThePressureCurve)
{
    struct Case
    {
        double p0, p1, p2, p3, width, expected;
    };
    const Case cases[] = {
        {0.2, 0.9, 0.1, 0.3, 10, 9.0},  // the curve itself peaks near 0.49
        {0.0, 1.0, 0.0, 0.0, 100, 100}, // the curve peaks at 4/9, between two samples
        {0.5, 0.1, 0.1, 0.2, 10, 5.0},  // an end pressure is the largest
        {1.0, 1.0, 1.0, 1.0, 4, 4.0},     {0.0, 0.0, 0.0, 0.0, 4, 0.5},
        {-2.0, -2.0, -2.0, -2.0, 4, 0.5},
    };
    for (const Case& c : cases) {
        ThickCubic cubic = straightCubic({0, 0}, {50, 0});
        cubic.pressure0 = c.p0;
        cubic.pressureCp1 = c.p1;
        cubic.pressureCp2 = c.p2;
        cubic.pressure1 = c.p3;
        EXPECT_DOUBLE_EQ(drawingInkCubicMaxWidth(cubic, nullptr, nullptr, nullptr, c.width),
                         c.expected)
            << c.p0 << " " << c.p1 << " " << c.p2 << " " << c.p3;
    }
}

// The cheap bound the hit tests try first must never fall below the greatest width, or a cubic
// the slower test finds would be ruled out; with a taper it is the greatest width itself.
TEST(DrawingInkWidths, CheapBoundNeverFallsBelowTheGreatestWidth)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pressure(-1.5, 3.0);
    std::uniform_real_distribution<double> width(0.0, 40.0);
    Segment plain;
    Segment tapered;
    tapered.taperStart = 0.5;
    tapered.taperEnd = 0.3;
    const DrawingInkPlacement placement = unmovedPlacement();
    const Segment* const segments[] = {nullptr, &plain, &tapered};
    for (int i = 0; i < 2000; ++i) {
        ThickCubic c = straightCubic({0, 0}, {100, 0});
        c.pressure0 = pressure(rng);
        c.pressureCp1 = pressure(rng);
        c.pressureCp2 = pressure(rng);
        c.pressure1 = pressure(rng);
        const double w = width(rng);
        for (const Segment* segment : segments) {
            DrawingInkEraserContext ctx;
            ctx.segment = segment;
            ctx.placement = &placement;
            ctx.localInk = true;
            const DrawingInkEraserContext* context = segment ? &ctx : nullptr;
            const double greatest = drawingInkCubicMaxWidth(c, context, nullptr, nullptr, w);
            const double bound = drawingInkCubicMaxWidthBound(c, context, nullptr, nullptr, w);
            EXPECT_GE(bound, greatest) << i;
            EXPECT_LE(bound, greatest * (1.0 + 1e-6)) << i;
            if (segment == &tapered) {
                EXPECT_EQ(bound, greatest) << i;
            }
        }
    }
}

// A stroke whose pressure peaks between the samples of the cheap test: width 100, pressures
// (0, 1, 0, 0) along (0, 0)-(300, 0), so at x = 100 (t = 1/3) the ink is 100 x 4/9 wide and
// reaches 22.2 to either side; no sample of the nine-point pressure curve reaches 21.97.
TEST(EraseLineStrokes, InkAtAPressurePeakBetweenSamplesIsFound)
{
    ThickCubic peak = straightCubic({0, 0}, {300, 0});
    peak.pressure0 = peak.pressureCp2 = peak.pressure1 = 0.0;
    const std::vector<DrawingStroke> strokes = {namedStroke({peak})};
    const EraserCircle touching = dab({100, 23.1}, 1); // reaches down to 22.1
    EXPECT_TRUE(drawingStrokesHitCircle(strokes, touching, 100, 1, nullptr, false));
    QPainterPath swept;
    swept.addRect(98, 22.1, 4, 1);
    EXPECT_TRUE(drawingStrokesHitPath(strokes, swept, 100, 1, nullptr, false));
    // Well clear of the ink it still misses.
    EXPECT_FALSE(drawingStrokesHitCircle(strokes, dab({100, 80}, 1), 100, 1, nullptr, false));

    std::vector<DrawingStroke> erased = strokes;
    ASSERT_TRUE(eraseDrawingStrokes(erased, touching, 100, 1, nullptr));
    ASSERT_EQ(erased.size(), 1u);
    ASSERT_EQ(erased[0].curves.size(), 2u);
    EXPECT_LT(erased[0].curves[0].p3.x(), 100);
    EXPECT_GT(erased[0].curves[1].p0.x(), 100);
}

// A swept path that reaches only the edge of wide ink, never its centre line, still cuts it.
TEST(DrawingInkWidths, PathCutsInkItReachesOnlyByWidth)
{
    const std::vector<DrawingStroke> strokes = {namedStroke({straightCubic({0, 0}, {300, 0})})};
    QPainterPath edge; // half the width of 20 reaches y 10; the path starts at 9.9
    edge.addRect(95, 9.9, 10, 1);
    std::vector<DrawingStroke> erased = strokes;
    ASSERT_TRUE(eraseDrawingStrokes(erased, edge, 20, 1, nullptr));
    ASSERT_EQ(erased.size(), 1u);
    ASSERT_EQ(erased[0].curves.size(), 2u);
    EXPECT_LT(erased[0].curves[0].p3.x(), 100);
    EXPECT_GT(erased[0].curves[1].p0.x(), 100);
    // A little further off it misses.
    QPainterPath clear;
    clear.addRect(95, 10.5, 10, 1);
    erased = strokes;
    EXPECT_FALSE(eraseDrawingStrokes(erased, clear, 20, 1, nullptr));
}

TEST(DrawingInkWidths, SegmentTaperAppliesOnTheLocalSpine)
{
    Segment segment;
    segment.taperStart = 0.5;
    segment.taperEnd = 0.5;
    const DrawingInkPlacement placement = unmovedPlacement();
    DrawingInkEraserContext ctx;
    ctx.segment = &segment;
    ctx.placement = &placement;
    ctx.localInk = true;
    const ThickCubic c = straightCubic({0, 0}, {100, 0});
    EXPECT_NEAR(drawingInkCubicWidthAt(c, &ctx, nullptr, nullptr, 4, 0), 2.0, 1e-12);
    EXPECT_NEAR(drawingInkCubicWidthAt(c, &ctx, nullptr, nullptr, 4, 0.5), 4.0, 1e-12);
    EXPECT_NEAR(drawingInkCubicMaxWidth(c, &ctx, nullptr, nullptr, 4), 4.0, 1e-12);
}

TEST(EraseLineStrokes, DabInTheMiddleLeavesAGap)
{
    DrawingStroke s = namedStroke({straightCubic({0, 0}, {100, 0})});
    s.closed = true;
    std::vector<DrawingStroke> strokes{s};
    EXPECT_TRUE(drawingStrokesHitCircle(strokes, dab({50, 0}, 10), 2, 1, nullptr, false));
    EXPECT_TRUE(eraseDrawingStrokes(strokes, dab({50, 0}, 10), 2, 1, nullptr));
    ASSERT_EQ(strokes.size(), 1u);
    const DrawingStroke& out = strokes[0];
    ASSERT_EQ(out.curves.size(), 2u);
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(out.id, "line-1");
    // The gap: the first piece ends and the second starts at the dab's reach (radius + half
    // width = 11).
    EXPECT_NEAR(out.curves[0].p3.x(), 39, 0.05);
    EXPECT_NEAR(out.curves[1].p0.x(), 61, 0.05);
    EXPECT_EQ(out.curves[0].p0, QPointF(0, 0));
    EXPECT_EQ(out.curves[1].p3, QPointF(100, 0));
    EXPECT_TRUE(out.curves[0].cornerP0 == false && out.curves[1].cornerP3 == false);
}

TEST(EraseLineStrokes, ChordOnlyHitChangesNothing)
{
    // An arch: the dab sits on the chord, far below the curve.
    ThickCubic arch;
    arch.p0 = {0, 0};
    arch.cp1 = {0, -80};
    arch.cp2 = {100, -80};
    arch.p3 = {100, 0};
    std::vector<DrawingStroke> strokes{namedStroke({arch})};
    const std::vector<DrawingStroke> before = strokes;
    EXPECT_TRUE(drawingStrokesHitCircle(strokes, dab({50, 0}, 3), 2, 1, nullptr, false));
    EXPECT_FALSE(eraseDrawingStrokes(strokes, dab({50, 0}, 3), 2, 1, nullptr));
    EXPECT_TRUE(sameStrokes(strokes, before));
}

TEST(EraseLineStrokes, CoveredCubicsAndEmptyStrokesGo)
{
    std::vector<DrawingStroke> strokes{
        namedStroke({straightCubic({0, 0}, {10, 0}), straightCubic({10, 0}, {100, 0})}, "a"),
        namedStroke({straightCubic({0, 50}, {10, 50})}, "b"), namedStroke({}, "empty")};
    EXPECT_TRUE(eraseDrawingStrokes(strokes, dab({5, 0}, 8), 2, 1, nullptr));
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].id, "a");
    ASSERT_EQ(strokes[0].curves.size(), 1u);
    EXPECT_GT(strokes[0].curves[0].p0.x(), 10);

    std::vector<DrawingStroke> whole{namedStroke({straightCubic({0, 0}, {10, 0})}, "w")};
    EXPECT_TRUE(eraseDrawingStrokes(whole, dab({5, 0}, 20), 2, 1, nullptr));
    EXPECT_TRUE(whole.empty());

    // A stroke without cubics is dropped without counting as a change.
    std::vector<DrawingStroke> onlyEmpty{namedStroke({}, "e")};
    EXPECT_FALSE(eraseDrawingStrokes(onlyEmpty, dab({500, 500}, 1), 2, 1, nullptr));
    EXPECT_TRUE(onlyEmpty.empty());
}

TEST(EraseLineStrokes, PathEraserCutsAndSkipsFilled)
{
    QPainterPath band;
    band.addRect(45, -20, 10, 40);
    std::vector<DrawingStroke> strokes{namedStroke({straightCubic({0, 0}, {100, 0})}),
                                       filledSquare(200, 0, 50, 2)};
    const DrawingStroke filledBefore = strokes[1];
    EXPECT_TRUE(drawingStrokesHitPath(strokes, band, 2, 1, nullptr, true));
    EXPECT_TRUE(eraseDrawingStrokes(strokes, band, 2, 1, nullptr));
    ASSERT_EQ(strokes.size(), 2u);
    ASSERT_EQ(strokes[0].curves.size(), 2u);
    EXPECT_NEAR(strokes[0].curves[0].p3.x(), 44, 0.05); // band edge minus half the width
    EXPECT_NEAR(strokes[0].curves[1].p0.x(), 56, 0.05);
    EXPECT_TRUE(sameStroke(strokes[1], filledBefore));
    EXPECT_FALSE(eraseDrawingStrokes(strokes, QPainterPath(), 2, 1, nullptr));
}

TEST(EraseLocalInk, DabRadiusFollowsPlacementScaleAndCrossFactor)
{
    DrawingInkPlacement placement;
    placement.active = true;
    placement.sourceRoot = {0, 0};
    placement.sourceTip = {10, 0};
    placement.targetRoot = {100, 100};
    placement.targetTip = {120, 100};
    placement.uniformScale = 2.0;
    Segment segment;
    segment.drawingStrokes.push_back(DrawingStroke());
    struct Case
    {
        double crossFactor;
        double localRadius;
    };
    for (const Case& c : {Case{3.0, 2.0}, Case{0.5, 6.0}}) {
        segment.thickness = c.crossFactor;
        const EraserCircle local =
            mapEraserCircleWorldToLocal(placement, dab({110, 100}, 12), &segment);
        EXPECT_DOUBLE_EQ(local.radius, c.localRadius);
        EXPECT_DOUBLE_EQ(local.radiusSq, c.localRadius * c.localRadius);
        EXPECT_NEAR(local.center.x(), 5, 1e-12);
        EXPECT_NEAR(local.center.y(), 0, 1e-12);
    }
    // Inactive placements leave the dab alone.
    const EraserCircle same =
        mapEraserCircleWorldToLocal(DrawingInkPlacement(), dab({1, 2}, 12), &segment);
    EXPECT_EQ(same.radius, 12);
}

TEST(EraseLocalInk, StrokesInRestSpaceAreErasedUnderTheMappedDab)
{
    DrawingInkPlacement placement;
    placement.active = true;
    placement.sourceTip = {10, 0};
    placement.targetRoot = {100, 100};
    placement.targetTip = {120, 100};
    placement.uniformScale = 2.0;
    // A rest stroke along the spine; a world dab at the spine's middle cuts its middle.
    std::vector<DrawingStroke> strokes{namedStroke({straightCubic({0, 0}, {10, 0})})};
    const EraserCircle world = dab({110, 100}, 4);
    EXPECT_TRUE(drawingStrokesHitCircleLocal(strokes, placement, world, 1, 1, nullptr, false));
    EXPECT_TRUE(
        eraseDrawingStrokesLocal(strokes, placement, QPainterPath(), &world, 1, 1, nullptr));
    ASSERT_EQ(strokes.size(), 1u);
    ASSERT_EQ(strokes[0].curves.size(), 2u);
    // Radius 2 in rest space plus half the rest width (1 × scale 1/2 → 0.5, floored at 0.5).
    EXPECT_NEAR(strokes[0].curves[0].p3.x(), 2.5, 0.01);

    // A path maps element by element.
    QPainterPath path;
    path.addRect(108, 90, 4, 20);
    const QPainterPath mapped = mapDrawingInkPathWorldToLocal(placement, path, nullptr);
    EXPECT_NEAR(mapped.boundingRect().left(), 4, 1e-9);
    EXPECT_NEAR(mapped.boundingRect().width(), 2, 1e-9);
}

TEST(EraseFilledStrokes, PiecesAndOutlineCopy)
{
    QPainterPath band;
    band.addRect(40, -10, 20, 120);
    {
        std::vector<DrawingStroke> strokes{filledSquare(0, 0, 100, 2),
                                           namedStroke({straightCubic({0, 200}, {100, 200})})};
        const DrawingStroke line = strokes[1];
        EXPECT_TRUE(filledDrawingStrokesHitPath(strokes, band, 2, 1, nullptr));
        EXPECT_TRUE(eraseFilledDrawingStrokes(strokes, band, 2, 1, nullptr));
        ASSERT_EQ(strokes.size(), 4u);
        double area = 0;
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(strokes[i].filled);
            EXPECT_TRUE(strokes[i].hasThickness);
            EXPECT_EQ(strokes[i].thickness, 0.0);
            EXPECT_FALSE(strokes[i].id.isEmpty());
            EXPECT_NE(strokes[i].id, "fill-1");
            EXPECT_EQ(strokes[i].fillGradient.primaryColor(), QColor(10, 200, 30));
            area += fillRingsArea(strokes[i]);
        }
        EXPECT_NE(strokes[0].id, strokes[1].id);
        EXPECT_NEAR(area, 8000, 1e-6);
        // The outline stays as a line stroke above the pieces, with the stroke's id.
        EXPECT_FALSE(strokes[2].filled);
        EXPECT_EQ(strokes[2].id, "fill-1");
        EXPECT_EQ(strokes[2].curves, filledSquare(0, 0, 100, 2).curves);
        EXPECT_TRUE(sameStroke(strokes[3], line));
    }
    {
        std::vector<DrawingStroke> strokes{filledSquare(0, 0, 100, 0)};
        EXPECT_TRUE(eraseFilledDrawingStrokes(strokes, band, 2, 1, nullptr));
        ASSERT_EQ(strokes.size(), 2u);
        EXPECT_EQ(strokes[0].id, "fill-1");
        EXPECT_NE(strokes[1].id, "fill-1");
        EXPECT_TRUE(strokes[0].filled && strokes[1].filled);
    }
    {
        // Erased entirely: only the outline copy remains, or nothing without an outline.
        QPainterPath all;
        all.addRect(-10, -10, 200, 200);
        std::vector<DrawingStroke> outlined{filledSquare(0, 0, 100, 2)};
        EXPECT_TRUE(eraseFilledDrawingStrokes(outlined, all, 2, 1, nullptr));
        ASSERT_EQ(outlined.size(), 1u);
        EXPECT_FALSE(outlined[0].filled);
        std::vector<DrawingStroke> bare{filledSquare(0, 0, 100, 0)};
        EXPECT_TRUE(eraseFilledDrawingStrokes(bare, all, 2, 1, nullptr));
        EXPECT_TRUE(bare.empty());
    }
}

// Round dabs on and about random star-shaped fills: the answer is the one the outline test of
// the fill's flattened rings gives.
TEST(EraseFilledStrokes, RoundDabHitsAsTheOutlineTestSays)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        DrawingStroke fill;
        fill.filled = true;
        fill.closed = true;
        fill.id = "fill-1";
        const int n = 5 + int(unit(rng) * 60);
        std::vector<QPointF> corners;
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * M_PI * i / n;
            const double r = 40.0 + 30.0 * unit(rng);
            corners.push_back(QPointF(std::cos(a), std::sin(a)) * r);
        }
        for (int i = 0; i < n; ++i)
            fill.curves.push_back(straightCubic(corners[size_t(i)], corners[size_t((i + 1) % n)]));
        const std::vector<DrawingStroke> strokes{fill};
        const auto rings = restFillRingsFromDrawingStroke(fill, 2.0);
        QPainterPath area;
        area.setFillRule(Qt::OddEvenFill);
        for (const auto& ring : rings) {
            QPolygonF polygon(ring.begin(), ring.end());
            polygon.append(ring.front());
            area.addPolygon(polygon);
        }
        for (int d = 0; d < 20; ++d) {
            const double a = 2.0 * M_PI * unit(rng);
            const QPointF centre = QPointF(std::cos(a), std::sin(a)) * (100.0 * unit(rng));
            const double radius = 1.0 + 20.0 * unit(rng);
            QPainterPath dabPath;
            dabPath.setFillRule(Qt::WindingFill);
            dabPath.addEllipse(centre, radius, radius);
            const bool expected = area.intersects(dabPath) || dabPath.intersects(area);
            EXPECT_EQ(filledDrawingStrokesHitPath(strokes, dabPath, 2, 1, nullptr), expected)
                << round << " " << d;
        }
    }
}

TEST(EraseFilledStrokes, MissesAndEmptyPathsChangeNothing)
{
    QPainterPath far;
    far.addRect(500, 500, 10, 10);
    std::vector<DrawingStroke> strokes{filledSquare(0, 0, 100, 2)};
    const auto before = strokes;
    EXPECT_FALSE(filledDrawingStrokesHitPath(strokes, far, 2, 1, nullptr));
    EXPECT_FALSE(eraseFilledDrawingStrokes(strokes, far, 2, 1, nullptr));
    EXPECT_FALSE(eraseFilledDrawingStrokes(strokes, QPainterPath(), 2, 1, nullptr));
    EXPECT_TRUE(sameStrokes(strokes, before));
}

TEST(EraseFilledStrokes, RingAroundTheCentreKeepsTheCentre)
{
    QPainterPath annulus;
    annulus.addEllipse(QPointF(50, 50), 35, 35);
    QPainterPath inner;
    inner.addEllipse(QPointF(50, 50), 15, 15);
    annulus.addPath(inner.toReversed());
    std::vector<DrawingStroke> strokes{filledSquare(0, 0, 100, 0)};
    EXPECT_TRUE(eraseFilledDrawingStrokes(strokes, annulus, 2, 1, nullptr));
    ASSERT_EQ(strokes.size(), 2u);
    // One piece is the square with a round hole, the other the untouched centre.
    const auto centre = restFillRingsFromDrawingStroke(strokes[1], 0);
    ASSERT_FALSE(centre.empty());
    EXPECT_TRUE(ClipperUtil::pointInRing({50, 50}, centre[0]));
    EXPECT_EQ(strokes[0].holeContours.size(), 1u);
}

// A round eraser path settles most samples by distance alone; the same outline with an empty
// subpath added goes through the general path tests, and both must cut the same pieces. The strokes
// start inside or just off the rim, pass across, along and just outside it, at several widths and
// pressures.
TEST(EraseLineStrokes, RoundPathCutsLikeTheGeneralPathTest)
{
    const QPointF centre(50, 20);
    const double radius = 12.0;
    QPainterPath round;
    round.addEllipse(centre, radius, radius);
    // An empty subpath at the centre leaves the outline and its box as they are but makes the
    // path something other than a plain ellipse.
    QPainterPath general = round;
    general.moveTo(centre);
    ASSERT_EQ(general.controlPointRect(), round.controlPointRect());

    std::vector<DrawingStroke> strokes;
    int n = 0;
    for (const double dy : {0.0, 5.0, 11.0, 12.0, 12.9, 13.05, 14.0, 20.0}) {
        for (const double pressure : {0.3, 1.0, 1.7}) {
            ThickCubic arch = straightCubic({0, 20 + dy}, {100, 20 + dy}, pressure);
            arch.cp1 = {30, 20 + dy - 4};
            arch.cp2 = {70, 20 + dy + 4};
            strokes.push_back(namedStroke({arch}, QString("line-%1").arg(++n)));
            // Ink that starts inside the circle and leaves it.
            ThickCubic out = straightCubic({50, 20 + dy / 2}, {90, 20 + dy}, pressure);
            strokes.push_back(namedStroke({out}, QString("line-%1").arg(++n)));
            // Ink that starts just off the rim and heads away.
            ThickCubic away = straightCubic({50 + radius + 0.4 + dy / 40, 20}, {100, 30}, pressure);
            strokes.push_back(namedStroke({away}, QString("line-%1").arg(++n)));
        }
    }
    for (const double baseWidth : {1.0, 2.0, 6.0}) {
        for (const DrawingStroke& s : strokes) {
            const std::vector<DrawingStroke> one{s};
            EXPECT_EQ(drawingStrokesHitPath(one, round, baseWidth, 1, nullptr, false),
                      drawingStrokesHitPath(one, general, baseWidth, 1, nullptr, false))
                << s.id.toStdString() << " width " << baseWidth;
        }
        std::vector<DrawingStroke> fast = strokes;
        std::vector<DrawingStroke> slow = strokes;
        const bool fastChanged = eraseDrawingStrokes(fast, round, baseWidth, 1, nullptr);
        const bool slowChanged = eraseDrawingStrokes(slow, general, baseWidth, 1, nullptr);
        EXPECT_TRUE(fastChanged);
        EXPECT_EQ(fastChanged, slowChanged) << "width " << baseWidth;
        EXPECT_TRUE(sameStrokes(fast, slow)) << "width " << baseWidth;
    }
}

// Random round dabs of every size over random ink of every width, near and across their rims:
// the round dab's plain answers (a dot that clearly overlaps the dab, centre in or out, a dot
// clearly apart) cut exactly where the general outline test cuts.
TEST(EraseLineStrokes, RandomRoundDabsCutLikeTheGeneralPathTest)
{
    std::mt19937 rng(62);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 40; ++round) {
        const QPointF centre(200.0 * unit(rng) - 100.0, 200.0 * unit(rng) - 100.0);
        const double radius = 1.0 + 40.0 * unit(rng);
        QPainterPath dab;
        dab.addEllipse(centre, radius, radius);
        QPainterPath general = dab;
        general.moveTo(centre);
        std::vector<DrawingStroke> strokes;
        for (int i = 0; i < 12; ++i) {
            // Through, across or past the rim, at any angle.
            const double a = 2.0 * M_PI * unit(rng);
            const double offset = radius * (1.6 * unit(rng) - 0.3);
            const QPointF normal(std::cos(a), std::sin(a));
            const QPointF along(-normal.y(), normal.x());
            const QPointF mid = centre + normal * (offset + 0.5 * radius);
            ThickCubic arch = straightCubic(mid - along * (radius * 2.0),
                                            mid + along * (radius * 2.0), 0.2 + 1.6 * unit(rng));
            arch.cp1 += normal * (radius * (unit(rng) - 0.5));
            arch.cp2 += normal * (radius * (unit(rng) - 0.5));
            strokes.push_back(namedStroke({arch}, QString("line-%1").arg(i)));
        }
        const double baseWidth = 0.5 + 8.0 * unit(rng);
        std::vector<DrawingStroke> fast = strokes;
        std::vector<DrawingStroke> slow = strokes;
        const bool fastChanged = eraseDrawingStrokes(fast, dab, baseWidth, 1, nullptr);
        const bool slowChanged = eraseDrawingStrokes(slow, general, baseWidth, 1, nullptr);
        EXPECT_EQ(fastChanged, slowChanged) << round;
        EXPECT_TRUE(sameStrokes(fast, slow)) << round;
    }
}

// Chains of several spans that wander through, along and past a round dab: a span is settled by
// a point of its centre line deep inside the dab, by a control box well beyond the rim or by the
// outline test, and the erasing reuses what the first search found. The cut is the one the general
// outline test makes, span for span, and the broad hit test agrees with it.
TEST(EraseLineStrokes, RandomChainsAcrossRoundDabsCutLikeTheGeneralPathTest)
{
    std::mt19937 rng(6205);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 30; ++round) {
        const QPointF centre(100.0 * unit(rng) - 50.0, 100.0 * unit(rng) - 50.0);
        const double radius = 2.0 + 30.0 * unit(rng);
        QPainterPath dab;
        dab.addEllipse(centre, radius, radius);
        QPainterPath general = dab;
        general.moveTo(centre);
        std::vector<DrawingStroke> strokes;
        for (int i = 0; i < 8; ++i) {
            // A walk of short spans starting anywhere within three radii of the dab.
            const double a = 2.0 * M_PI * unit(rng);
            QPointF at = centre + QPointF(std::cos(a), std::sin(a)) * (radius * 3.0 * unit(rng));
            double heading = 2.0 * M_PI * unit(rng);
            std::vector<ThickCubic> spans;
            const int count = 2 + int(10.0 * unit(rng));
            for (int k = 0; k < count; ++k) {
                heading += (unit(rng) - 0.5) * 1.5;
                const QPointF step =
                    QPointF(std::cos(heading), std::sin(heading)) * (radius * (0.2 + unit(rng)));
                ThickCubic span = straightCubic(at, at + step, 0.2 + 1.6 * unit(rng));
                const QPointF bend(-step.y(), step.x());
                span.cp1 += bend * (unit(rng) - 0.5);
                span.cp2 += bend * (unit(rng) - 0.5);
                span.pressure1 = 0.2 + 1.6 * unit(rng);
                spans.push_back(span);
                at += step;
            }
            strokes.push_back(namedStroke(spans, QString("chain-%1").arg(i)));
        }
        const double baseWidth = 0.5 + 6.0 * unit(rng);
        for (const DrawingStroke& s : strokes) {
            const std::vector<DrawingStroke> one{s};
            EXPECT_EQ(drawingStrokesHitPath(one, dab, baseWidth, 1, nullptr, false),
                      drawingStrokesHitPath(one, general, baseWidth, 1, nullptr, false))
                << round << " " << s.id.toStdString();
        }
        std::vector<DrawingStroke> fast = strokes;
        std::vector<DrawingStroke> slow = strokes;
        const bool fastChanged = eraseDrawingStrokes(fast, dab, baseWidth, 1, nullptr);
        const bool slowChanged = eraseDrawingStrokes(slow, general, baseWidth, 1, nullptr);
        EXPECT_EQ(fastChanged, slowChanged) << round;
        EXPECT_TRUE(sameStrokes(fast, slow)) << round;
    }
}

// Ink that reaches a dab by a hair is still found: the first look at each span by boxes must
// never rule out a span the exact tests keep. A straight line passes below a round dab a hair
// inside or outside the reach of its ink (half its width, at least 0.5, for the round test; the
// outline of its width, at least 0.5, for the path test), at several widths and pressures.
TEST(DrawingInkWidths, InkReachingTheDabByAHairIsFound)
{
    const QPointF centre(1000.0, -200.0);
    const double radius = 9.0;
    const EraserCircle circle = dab(centre, radius);
    QPainterPath round;
    round.addEllipse(centre, radius, radius);
    const auto lineAt = [&](double y, double pressure) {
        return std::vector<DrawingStroke>{
            namedStroke({straightCubic({centre.x() - 50, y}, {centre.x() + 50, y}, pressure)})};
    };
    for (const double baseWidth : {0.2, 1.0, 3.0, 17.0}) {
        for (const double pressure : {0.3, 1.0, 1.9}) {
            const double reach = std::max(0.5, baseWidth * pressure / 2.0);
            for (const double hair : {-1e-4, 1e-4}) {
                EXPECT_EQ(
                    drawingStrokesHitCircle(lineAt(centre.y() + radius + reach + hair, pressure),
                                            circle, baseWidth, 1, nullptr, false),
                    hair < 0)
                    << baseWidth << " " << pressure << " " << hair;
            }
            const double outline = std::max(0.5, baseWidth * pressure) / 2.0;
            EXPECT_TRUE(
                drawingStrokesHitPath(lineAt(centre.y() + radius + outline - 0.05, pressure), round,
                                      baseWidth, 1, nullptr, false))
                << baseWidth << " " << pressure;
            EXPECT_FALSE(
                drawingStrokesHitPath(lineAt(centre.y() + radius + outline + 0.05, pressure), round,
                                      baseWidth, 1, nullptr, false))
                << baseWidth << " " << pressure;
        }
    }
}
