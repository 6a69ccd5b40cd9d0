#include "drawing/drawing_ink_preview_bounds.h"
#include "geometry/drawing_ink_bounds.h"

#include "geometry/drawing_ink_placement.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace drawingtest;

// A root segment with local ink: rest box 40 x 100, spine down its middle from y 10 to 90, bone
// to the right.
Figure localInkFigure()
{
    Figure figure;
    figure.location = QPointF(100, 100);
    figure.thickness = 2.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(100, 0);
    s.setLengthAndAngle();
    s.inkLocalSpace = true;
    s.inkRestBounds = QRectF(0, 0, 40, 100);
    s.imageStartPoint = QPointF(0.5, 0.1);
    s.imageEndPoint = QPointF(0.5, 0.9);
    s.drawingStrokes = {strokeOf({lineSpan(QPointF(10, 10), QPointF(30, 90))})};
    figure.addSegment(s);
    return figure;
}

std::vector<QPointF> worldInk(const Figure& figure)
{
    const Segment& s = figure.segments[0];
    const DrawingInkPlacement p = computeDrawingInkPlacement(figure, s, &Utilities::instance());
    std::vector<QPointF> points;
    for (const DrawingStroke& stroke : s.drawingStrokes) {
        for (const ThickCubic& c : stroke.curves) {
            for (const QPointF& q : {c.p0, c.cp1, c.cp2, c.p3})
                points.push_back(drawingInkLocalToWorld(p, q, &s));
        }
    }
    return points;
}

} // namespace

TEST(DrawingInkBounds, BroadBoundsPadByWidth)
{
    Figure figure;
    figure.thickness = 4.0;
    const std::vector<DrawingStroke> one = {strokeOf({lineSpan(QPointF(0, 0), QPointF(10, 0))})};
    EXPECT_EQ(drawingInkBroadBounds(figure, one, nullptr), QRectF(-4, -4, 18, 8));
    // Pressures all zero: the padding is 0.25 per side, then the growth of 2.
    const std::vector<DrawingStroke> zero = {
        strokeOf({lineSpan(QPointF(0, 0), QPointF(10, 0), 0.0)})};
    EXPECT_EQ(drawingInkBroadBounds(figure, zero, nullptr), QRectF(-2.25, -2.25, 14.5, 4.5));
    EXPECT_EQ(drawingInkBroadBounds(figure, {DrawingStroke()}, nullptr), QRectF(0, 0, 0, 0));
    // Curve extremes count, not the control polygon.
    ThickCubic bump = lineSpan(QPointF(0, 0), QPointF(30, 0));
    bump.cp1 = QPointF(10, 40);
    bump.cp2 = QPointF(20, 40);
    const QRectF b = drawingInkBroadBounds(figure, {strokeOf({bump})}, nullptr);
    EXPECT_NEAR(b.bottom(), 30 + 4, 1e-9);
}

// Exact bounds of single cubics, extremes worked out by hand; every side grows by half the width
// (2) and then by 2.
TEST(DrawingInkBounds, BroadBoundsFollowCurveExtremes)
{
    const double r3 = std::sqrt(3.0);
    struct Case
    {
        const char* name;
        QPointF p0, cp1, cp2, p3;
        QRectF curve; // bounds of the curve itself
    };
    const Case cases[] = {
        // x = 90 t (1 - t)(1 - 2t): extremes at t = (3 -+ sqrt 3) / 6, x = +-5 sqrt 3; y = 30 t.
        {"s-curve, two extremes",
         {0, 0},
         {30, 10},
         {-30, 20},
         {0, 30},
         QRectF(QPointF(-5 * r3, 0), QPointF(5 * r3, 30))},
        // y has no cubic term: one extreme at t = 1/2, y = 3/4 of 10.
        {"quadratic in y", {0, 0}, {10, 10}, {20, 10}, {30, 0}, QRectF(0, 0, 30, 7.5)},
        // Extremes below and to the left of both ends.
        {"loop back",
         {10, 10},
         {-10, -10},
         {-10, -10},
         {10, 10},
         QRectF(QPointF(-5, -5), QPointF(10, 10))},
    };
    Figure figure;
    figure.thickness = 4.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThickCubic cubic = lineSpan(c.p0, c.p3);
        cubic.cp1 = c.cp1;
        cubic.cp2 = c.cp2;
        const QRectF b = drawingInkBroadBounds(figure, {strokeOf({cubic})}, nullptr);
        EXPECT_NEAR(b.left(), c.curve.left() - 4, 1e-9);
        EXPECT_NEAR(b.right(), c.curve.right() + 4, 1e-9);
        EXPECT_NEAR(b.top(), c.curve.top() - 4, 1e-9);
        EXPECT_NEAR(b.bottom(), c.curve.bottom() + 4, 1e-9);
    }
}

TEST(DrawingInkBounds, WorldBoundsOfLocalInkFollowThePlacement)
{
    const Figure figure = localInkFigure();
    const QRectF world = drawingSegmentInkBounds(figure, figure.segments[0]);
    // Rest (10,10)-(30,90) on the spine (20,10)-(20,90) mapped to (100,100)-(200,100) at scale
    // 1.25: x 100..200, y 87.5..112.5, padded by half the width 2.5 and grown by 2.
    EXPECT_NEAR(world.left(), 100 - 3.25, 1e-9);
    EXPECT_NEAR(world.right(), 200 + 3.25, 1e-9);
    EXPECT_NEAR(world.top(), 87.5 - 3.25, 1e-9);
    EXPECT_NEAR(world.bottom(), 112.5 + 3.25, 1e-9);
    EXPECT_EQ(scenePointFromInkBounds(QPointF(0.5, 1), QRectF(10, 20, 100, 50)), QPointF(60, 70));
    EXPECT_EQ(scenePointFromInkBounds(QPointF(0.2, 1), QRectF(10, 20, 0, 50)), QPointF(10, 45));
}

TEST(DrawingInkBounds, ExpandingKeepsTheInkInPlace)
{
    Figure figure = localInkFigure();
    Segment& s = figure.segments[0];
    EXPECT_FALSE(expandLocalInkRestBoundsPreservePlacement(figure, s, nullptr));
    const std::vector<QPointF> before = worldInk(figure);
    // Move the start handle 5 units above the rest box.
    s.imageStartPoint = QPointF(0.5, -0.05);
    const std::vector<QPointF> moved = worldInk(figure);
    ASSERT_TRUE(expandLocalInkRestBoundsPreservePlacement(figure, s, nullptr));
    EXPECT_EQ(s.inkRestBounds.topLeft(), QPointF(0, 0));
    EXPECT_NEAR(s.imageStartPoint.y() * s.inkRestBounds.height(), 1.0, 1e-9);
    const std::vector<QPointF> after = worldInk(figure);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_LT(dist(after[i], moved[i]), 1e-9);
    EXPECT_NE(before[0], moved[0]);

    setDrawingStrokeTopologyLock([] { return true; });
    s.imageEndPoint = QPointF(0.5, 1.2);
    EXPECT_FALSE(expandLocalInkRestBoundsPreservePlacement(figure, s, nullptr));
    setDrawingStrokeTopologyLock({});
}

TEST(DrawingInkBounds, RepackingToTheStrokeUnion)
{
    Figure figure = localInkFigure();
    Segment& s = figure.segments[0];
    s.inkRestBounds = QRectF(0, 0, 400, 1000);
    s.imageStartPoint = QPointF(0.05, 0.0);
    s.imageEndPoint = QPointF(0.05, 0.1);
    EXPECT_FALSE(repackLocalInkRestBoundsToStrokeUnion(figure, s, nullptr, false));
    const std::vector<QPointF> before = worldInk(figure);
    ASSERT_TRUE(repackLocalInkRestBoundsToStrokeUnion(figure, s, nullptr, true));
    EXPECT_EQ(s.inkRestBounds, QRectF(0, 0, 26, 86));
    const std::vector<QPointF> after = worldInk(figure);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_LT(dist(after[i], before[i]), 1e-9);
    EXPECT_FALSE(repackLocalInkRestBounds(s, QRectF(0, 0, 0.0005, 10), QRectF(0, 0, 1, 1)));
}

TEST(DrawingInkBounds, HandleEditorConversions)
{
    Figure figure = localInkFigure();
    const Segment& s = figure.segments[0];
    EXPECT_TRUE(drawingSegmentHasNormalizedHandles(s));
    const QRectF preview(-10, -10, 60, 120);
    const QPointF start = drawingInkHandleUvInTightPreview(s, preview, true);
    EXPECT_EQ(start, QPointF(0.5, 20.0 / 120));
    EXPECT_EQ(drawingInkHandleUvRestFromPreview(start, preview, s), s.imageStartPoint);
    QPointF a, b;
    drawingInkHandleUvsForAdjustHandlesDialog(s, preview, a, b);
    EXPECT_EQ(a, start);
    drawingInkHandleUvsForAdjustHandlesDialog(s, QRectF(0, 15, 40, 50), a, b);
    EXPECT_EQ(a, QPointF(0.5, 0.0)); // the end handle fell outside: both take the defaults
    EXPECT_EQ(b, QPointF(0.5, 1.0));

    const DrawingInkSampleOptions o = drawingInkAdjustHandlesPreviewOptions(figure, s);
    EXPECT_TRUE(o.localInkSpace && o.ignoreSegmentTaper && !o.applyTaperWarp);
    const QRectF bounds = drawingSegmentAdjustHandlesPreviewBounds(figure, s, nullptr);
    EXPECT_TRUE(bounds.contains(QRectF(10, 10, 20, 80)));
    EXPECT_TRUE(bounds.contains(QPointF(20, 2)));
    EXPECT_TRUE(drawingSegmentAdjustHandlesPreviewBounds(figure, Segment(), nullptr).isNull());
}

namespace {

// The broad bounds as a plain union of every cubic's padded box through QRectF::united, the way
// they were taken before cubics well inside the union were settled from their control points.
QRectF plainBroadBounds(const Figure& figure, const std::vector<DrawingStroke>& strokes)
{
    QRectF rect;
    bool any = false;
    const auto add = [&](const QRectF& r) {
        rect = any ? rect.united(r) : r;
        any = true;
    };
    for (const DrawingStroke& s : strokes) {
        const double w = (s.hasThickness ? s.thickness : figure.thickness) * figure.scale;
        for (const ThickCubic& c : s.curves)
            add(drawingInkPaddedCubicBox(c, w));
        for (const auto& hole : s.holeContours) {
            for (const ThickCubic& c : hole)
                add(drawingInkPaddedCubicBox(c, 0.5));
        }
    }
    return any ? rect.adjusted(-2, -2, 2, 2) : QRectF(0, 0, 0, 0);
}

} // namespace

// Bit for bit the same rectangle on random strokes: coordinates at several magnitudes (where the
// union's rounding shows), cubics bulging past their ends, zero and large pressures, holes, and
// cubics that touch the union's sides.
TEST(DrawingInkBounds, SettlingInnerCubicsGivesThePlainUnionExactly)
{
    std::mt19937 random(62);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (int round = 0; round < 400; ++round) {
        const double scale = std::pow(10.0, uniform(-3.0, 6.0));
        const QPointF offset(uniform(-1e4, 1e4), uniform(-1e4, 1e4));
        const auto point = [&] {
            return offset + QPointF(uniform(-1.0, 1.0), uniform(-1.0, 1.0)) * scale;
        };
        Figure figure;
        figure.thickness = uniform(0.0, 20.0);
        figure.scale = uniform(0.1, 3.0);
        std::vector<DrawingStroke> strokes;
        const int strokeCount = 1 + int(random() % 4);
        for (int s = 0; s < strokeCount; ++s) {
            DrawingStroke stroke;
            stroke.hasThickness = random() % 2 == 0;
            stroke.thickness = uniform(0.0, 30.0);
            const int cubics = 1 + int(random() % 60);
            for (int i = 0; i < cubics; ++i) {
                ThickCubic c = lineSpan(point(), point(), random() % 5 == 0 ? 0.0 : uniform(0, 3));
                if (random() % 3 == 0) {
                    c.cp1 = point();
                    c.cp2 = point();
                }
                if (random() % 7 == 0) // an exact copy of an earlier end: sides touch
                    c.p0 = stroke.curves.empty() ? c.p0 : stroke.curves.front().p3;
                stroke.curves.push_back(c);
            }
            if (random() % 4 == 0)
                stroke.holeContours.push_back(
                    {lineSpan(point(), point()), lineSpan(point(), point())});
            strokes.push_back(stroke);
        }
        const QRectF fast = drawingInkBroadBounds(figure, strokes, nullptr);
        const QRectF plain = plainBroadBounds(figure, strokes);
        ASSERT_TRUE(fast.x() == plain.x() && fast.y() == plain.y() &&
                    fast.width() == plain.width() && fast.height() == plain.height())
            << "round " << round;
    }
}

// Bounds measured once are kept for ink seen again, so measuring after each small change must
// still follow the change: a moved end point, a new width (own or the figure's), a changed hole,
// an added stroke, and then the first ink again. Line ink of width w grows by w / 2 and then 2.
TEST(DrawingInkBounds, MeasuringAgainAfterEachSmallChangeFollowsTheChange)
{
    Figure figure;
    figure.thickness = 4.0;
    const DrawingStroke line = strokeOf({lineSpan(QPointF(0, 0), QPointF(10, 0))});
    const CowVector<DrawingStroke> first = {line};
    EXPECT_EQ(drawingInkBroadBounds(figure, first, nullptr), QRectF(-4, -4, 18, 8));

    DrawingStroke longer = line;
    longer.curves[0].p3 = QPointF(10.5, 0);
    EXPECT_EQ(drawingInkBroadBounds(figure, {longer}, nullptr), QRectF(-4, -4, 18.5, 8));

    DrawingStroke ownWidth = line;
    ownWidth.hasThickness = true;
    ownWidth.thickness = 8.0;
    EXPECT_EQ(drawingInkBroadBounds(figure, {ownWidth}, nullptr), QRectF(-6, -6, 22, 12));

    Figure wider = figure;
    wider.thickness = 6.0;
    EXPECT_EQ(drawingInkBroadBounds(wider, first, nullptr), QRectF(-5, -5, 20, 10));
    Figure scaled = figure;
    scaled.scale = 2.0;
    EXPECT_EQ(drawingInkBroadBounds(scaled, first, nullptr), QRectF(-6, -6, 22, 12));

    // A hole reaching below the line: its spans grow by 0.25 and then 2.
    DrawingStroke holed = line;
    holed.holeContours = {{lineSpan(QPointF(2, 0), QPointF(2, 10))}};
    EXPECT_EQ(drawingInkBroadBounds(figure, {holed}, nullptr), QRectF(-4, -4, 18, 16.25));
    holed.holeContours[0][0].p3 = QPointF(2, 20);
    EXPECT_EQ(drawingInkBroadBounds(figure, {holed}, nullptr), QRectF(-4, -4, 18, 26.25));

    const DrawingStroke above = strokeOf({lineSpan(QPointF(0, -10), QPointF(10, -10))});
    EXPECT_EQ(drawingInkBroadBounds(figure, {line, above}, nullptr), QRectF(-4, -14, 18, 18));

    EXPECT_EQ(drawingInkBroadBounds(figure, first, nullptr), QRectF(-4, -4, 18, 8));
}

// The measured inks are remembered by sharing their strokes: an edit of a remembered list, or of
// a copy that shares its strokes, is measured afresh, and the other list keeps its own bounds.
TEST(DrawingInkBounds, EditsOfARememberedInkAreMeasuredAfresh)
{
    Figure figure;
    figure.thickness = 4.0;
    CowVector<DrawingStroke> strokes = {strokeOf({lineSpan(QPointF(0, 0), QPointF(10, 0))}),
                                        strokeOf({lineSpan(QPointF(0, 0), QPointF(0, 10))})};
    EXPECT_EQ(drawingInkBroadBounds(figure, strokes, nullptr), QRectF(-4, -4, 18, 18));
    strokes[0].curves[0].p3 = QPointF(20, 0);
    EXPECT_EQ(drawingInkBroadBounds(figure, strokes, nullptr), QRectF(-4, -4, 28, 18));

    CowVector<DrawingStroke> copy = strokes;
    EXPECT_EQ(drawingInkBroadBounds(figure, copy, nullptr), QRectF(-4, -4, 28, 18));
    for (DrawingStroke& s : copy)
        s.curves[0].p0 += QPointF(0, -5);
    // The first span now runs from (0, -5) to (20, 0), the second from (0, -5) to (0, 10).
    EXPECT_EQ(drawingInkBroadBounds(figure, copy, nullptr), QRectF(-4, -9, 28, 23));
    EXPECT_EQ(drawingInkBroadBounds(figure, strokes, nullptr), QRectF(-4, -4, 28, 18));
    strokes.pop_back();
    EXPECT_EQ(drawingInkBroadBounds(figure, strokes, nullptr), QRectF(-4, -4, 28, 8));
}
