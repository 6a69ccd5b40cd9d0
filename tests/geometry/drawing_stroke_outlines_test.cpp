#include "geometry/drawing_stroke_outlines.h"

#include "brushes/stroke_wobble.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace drawingtest;

std::vector<DrawingStrokeSample> straightChain(int count, double length, double width = 2.0)
{
    std::vector<DrawingStrokeSample> chain;
    for (int i = 0; i < count; ++i)
        chain.push_back({QPointF(length * i / (count - 1), 0.0), width});
    return chain;
}

} // namespace

TEST(DrawingStrokeOutlines, StraightRibbon)
{
    const auto chain = straightChain(2, 10.0);
    const auto normals = openStrokeRibbonJointNormals(chain);
    const QPainterPath path = buildOpenRibbonOutlineFromSamples(chain, normals);
    const QPolygonF poly = path.toFillPolygon();
    ASSERT_GE(poly.size(), 4);
    EXPECT_EQ(poly[0], QPointF(0, 1));
    EXPECT_EQ(poly[1], QPointF(10, 1));
    EXPECT_EQ(poly[2], QPointF(10, -1));
    EXPECT_EQ(poly[3], QPointF(0, -1));
    EXPECT_TRUE(buildOpenRibbonOutlineFromSamples(chain, {normals[0]}).isEmpty());
}

TEST(DrawingStrokeOutlines, JointNormalsAtReversalsAndCoincidentStarts)
{
    // Out and back along x: the turning sample keeps the next segment's normal.
    const std::vector<DrawingStrokeSample> hairpin = {
        {QPointF(0, 0), 1}, {QPointF(10, 0), 1}, {QPointF(0, 0), 1}};
    const auto n = openStrokeRibbonJointNormals(hairpin);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[1], QPointF(0, -1));
    // Coincident samples at the start take (1, 0) as their direction.
    const std::vector<DrawingStrokeSample> stuck = {
        {QPointF(5, 5), 1}, {QPointF(5, 5), 1}, {QPointF(5, 15), 1}};
    EXPECT_EQ(openStrokeRibbonJointNormals(stuck)[0], QPointF(0, 1));
    EXPECT_TRUE(openStrokeRibbonJointNormals({{QPointF(1, 1), 1}}).empty());
}

TEST(DrawingStrokeOutlines, WobbleKeepsEndsAndWidths)
{
    StrokeWobbleParams params;
    params.amount = 8.0;
    params.seed = 4711;
    auto chain = straightChain(200, 150.0, 3.0);
    const auto original = chain;
    std::vector<QPointF> normals;
    applyWobbleToDrawingSampleChain(chain, &params, 0, &normals);
    EXPECT_EQ(normals.size(), chain.size());
    EXPECT_LT(std::abs(chain.front().point.y()), 1e-12);
    EXPECT_LT(std::abs(chain.back().point.y()), 1e-12);
    EXPECT_EQ(chain.front().point.x(), 0.0);
    EXPECT_EQ(chain.back().point.x(), 150.0);
    double moved = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i].width, 3.0);
        EXPECT_EQ(chain[i].point.x(), original[i].point.x()); // along the normal (0, 1) only
        moved = std::max(moved, std::abs(chain[i].point.y()));
        EXPECT_LE(std::abs(chain[i].point.y()), 4.0 + 1e-9);
    }
    EXPECT_GT(moved, 0.5);

    // Same input, same output; a different chain index, different waves.
    auto again = original;
    applyWobbleToDrawingSampleChain(again, &params, 0);
    auto other = original;
    applyWobbleToDrawingSampleChain(other, &params, 1);
    EXPECT_EQ(again[77].point, chain[77].point);
    EXPECT_NE(other[77].point, chain[77].point);
}

TEST(DrawingStrokeOutlines, WobbleSkipsInactiveAndShortChains)
{
    StrokeWobbleParams none;
    auto chain = straightChain(20, 100.0);
    const auto original = chain;
    applyWobbleToDrawingSampleChain(chain, &none, 0);
    applyWobbleToDrawingSampleChain(chain, nullptr, 0);
    StrokeWobbleParams on;
    on.amount = 8.0;
    auto shortChain = straightChain(5, 0.9);
    const auto shortOriginal = shortChain;
    std::vector<QPointF> normals;
    applyWobbleToDrawingSampleChain(shortChain, &on, 0, &normals);
    EXPECT_TRUE(normals.empty());
    for (size_t i = 0; i < chain.size(); ++i)
        EXPECT_EQ(chain[i].point, original[i].point);
    for (size_t i = 0; i < shortChain.size(); ++i)
        EXPECT_EQ(shortChain[i].point, shortOriginal[i].point);

    std::vector<DrawingStrokeSampleChain> chains = {straightChain(20, 100.0),
                                                    straightChain(1, 1.0)};
    std::vector<std::vector<QPointF>> all;
    applyWobbleToDrawingSampleChains(chains, &on, &all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].size(), 20u);
    EXPECT_TRUE(all[1].empty());

    // Each chain of a list waves by its own index: two equal chains come out different, the
    // first as that chain alone at index 0, the second as at index 1.
    std::vector<DrawingStrokeSampleChain> twins = {straightChain(20, 100.0),
                                                   straightChain(20, 100.0)};
    applyWobbleToDrawingSampleChains(twins, &on, nullptr);
    auto first = straightChain(20, 100.0);
    applyWobbleToDrawingSampleChain(first, &on, 0);
    auto second = straightChain(20, 100.0);
    applyWobbleToDrawingSampleChain(second, &on, 1);
    EXPECT_NE(twins[0][10].point, twins[1][10].point);
    for (size_t i = 0; i < twins[0].size(); ++i) {
        EXPECT_EQ(twins[0][i].point, first[i].point);
        EXPECT_EQ(twins[1][i].point, second[i].point);
    }
}

TEST(DrawingStrokeOutlines, StrokeAndFigureOutlines)
{
    Figure figure;
    figure.thickness = 4.0;
    Segment segment;
    segment.id = 1;
    DrawingStroke stroke;
    stroke.curves = {lineSpan(QPointF(0, 0), QPointF(40, 0))};
    segment.drawingStrokes = {stroke};
    figure.addSegment(segment);
    const QPainterPath outline = buildDrawingOutlineFromStroke(figure, stroke, 35, nullptr, nullptr,
                                                               DrawingInkSampleOptions());
    EXPECT_EQ(outline.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(outline.contains(QPointF(20, 1.5)));
    EXPECT_FALSE(outline.contains(QPointF(20, 3)));
    // Empty outlines fill by winding too, so that ink added to them later fills as every outline.
    const QPainterPath noCurves = buildDrawingOutlineFromStroke(
        figure, DrawingStroke(), 35, nullptr, nullptr, DrawingInkSampleOptions());
    EXPECT_TRUE(noCurves.isEmpty());
    EXPECT_EQ(noCurves.fillRule(), Qt::WindingFill);

    const QPainterPath noInk = buildDrawingOutlineFromFigure(Figure(), 35, nullptr);
    EXPECT_TRUE(noInk.isEmpty());
    EXPECT_EQ(noInk.fillRule(), Qt::WindingFill);
}

// A wobbled figure outline is the wobbled ribbon: the band of half width 2 along a line of 150 is
// pushed up to 4 off the line (the amplitude is half the amount), so somewhere the line itself
// falls outside it; its ends, where the wobble fades to nothing, stay on the line.
TEST(DrawingStrokeOutlines, AWobbledFigureOutlineLeavesTheLineWhereTheWobbleIsLarge)
{
    Figure figure;
    figure.thickness = 4.0;
    Segment segment;
    segment.id = 1;
    DrawingStroke stroke;
    stroke.curves = {lineSpan(QPointF(0, 0), QPointF(150, 0))};
    segment.drawingStrokes = {stroke};
    figure.addSegment(segment);
    StrokeWobbleParams wobble;
    wobble.amount = 8.0;
    wobble.seed = 4711;
    const QPainterPath plain = buildDrawingOutlineFromFigure(figure, 0, nullptr);
    const QPainterPath wobbled = buildDrawingOutlineFromFigure(figure, 0, &wobble);
    int off = 0;
    for (double x = 1; x < 150; x += 1) {
        EXPECT_TRUE(plain.contains(QPointF(x, 0))) << x;
        off += wobbled.contains(QPointF(x, 0)) ? 0 : 1;
    }
    EXPECT_GT(off, 0);
    EXPECT_TRUE(wobbled.contains(QPointF(0.5, 0)));
    EXPECT_TRUE(wobbled.contains(QPointF(149.5, 0)));
}

// A square loop of width 4 that starts and ends at its corner (0, 0). Closed, its outline is a
// ring: an outer and an inner contour. Open, it is one contour around the loop and back; the
// brush outline ends in round caps of radius 2, which cover (-1, -1) outside the corner, while a
// ribbon is cut straight across at both ends and leaves that corner out. The wobbled chain and
// the whole figure's outline are open; the stroke's own outline honours its closed flag.
TEST(DrawingStrokeOutlines, WobbledChainsAndFigureOutlinesAreOpen)
{
    Figure figure;
    figure.thickness = 4.0;
    Segment segment;
    segment.id = 1;
    DrawingStroke loop = strokeOf(
        {lineSpan(QPointF(0, 0), QPointF(20, 0)), lineSpan(QPointF(20, 0), QPointF(20, 20)),
         lineSpan(QPointF(20, 20), QPointF(0, 20)), lineSpan(QPointF(0, 20), QPointF(0, 0))});
    loop.closed = true;
    segment.drawingStrokes = {loop};
    figure.addSegment(segment);

    std::vector<bool> closed;
    const auto chains = buildDrawingStrokeSampleChainsForStroke(figure, loop, 0, nullptr,
                                                                DrawingInkSampleOptions(), &closed);
    ASSERT_EQ(chains.size(), 1u);
    ASSERT_EQ(closed, std::vector<bool>{true});
    // The normals of the unwobbled chain, as the wobble hands them on.
    const std::vector<std::vector<QPointF>> normals = {openStrokeRibbonJointNormals(chains[0])};
    const std::vector<std::vector<QPointF>> noNormals;
    const struct
    {
        const char* name;
        QPainterPath outline;
        int contours;
        bool coversCorner;
    } cases[] = {
        {"closed chain", outlineFromSampleChains(chains, nullptr, &closed), 2, true},
        {"closed chain with normals", outlineFromSampleChains(chains, &normals, &closed), 1, false},
        {"closed chain, no normals given", outlineFromSampleChains(chains, &noNormals, &closed), 2,
         true},
        {"stroke outline",
         buildDrawingOutlineFromStroke(figure, loop, 0, nullptr, &figure.segments[0],
                                       DrawingInkSampleOptions()),
         2, true},
        {"figure outline", buildDrawingOutlineFromFigure(figure, 0, nullptr), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outline.fillRule(), Qt::WindingFill);
        EXPECT_EQ(int(c.outline.toSubpathPolygons().size()), c.contours);
        EXPECT_TRUE(c.outline.contains(QPointF(10, 0)));
        EXPECT_FALSE(c.outline.contains(QPointF(10, 10))); // the loop's inside stays open
        EXPECT_EQ(c.outline.contains(QPointF(-1, -1)), c.coversCorner);
    }
}

TEST(DrawingStrokeOutlines, PolygonHelpersAndPaintBounds)
{
    const std::vector<QPointF> square = {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10),
                                         QPointF(0, 10)};
    EXPECT_TRUE(pointInClosedPolygon(QPointF(5, 5), square));
    EXPECT_FALSE(pointInClosedPolygon(QPointF(15, 5), square));
    EXPECT_FALSE(pointInClosedPolygon(QPointF(5, 5), {QPointF(0, 0), QPointF(10, 10)}));
    // On a horizontal edge the edges beside it decide: a point on the edge at y = 0 is below the
    // start of the right edge, (10, 0) to (10, 10), and crosses it; one on the edge at y = 10 is
    // below neither end of any edge and crosses nothing.
    EXPECT_TRUE(pointInClosedPolygon(QPointF(5, 0), square));
    EXPECT_FALSE(pointInClosedPolygon(QPointF(5, 10), square));
    EXPECT_EQ(polygonCentroid(square), QPointF(5, 5));
    // The mean of the vertices, not the centre of the area: a fifth vertex on the left edge pulls
    // it to (4, 5) though the area is the same square, centred on (5, 5).
    EXPECT_EQ(polygonCentroid(
                  {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10), QPointF(0, 5)}),
              QPointF(4, 5));
    EXPECT_EQ(polygonCentroid({}), QPointF(0, 0));

    Figure figure;
    Segment segment;
    DrawingStroke open;
    open.curves = {lineSpan(QPointF(0, 0), QPointF(40, 0))};
    EXPECT_EQ(filledDrawingStrokeWorldPaintBounds(figure, segment, open, 35, nullptr),
              QRectF(0, 0, 0, 0));
}
