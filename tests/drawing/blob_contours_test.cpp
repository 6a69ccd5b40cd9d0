#include "drawing/blob_contours.h"

#include "common/test_support.h"
#include "drawing/stroke_fill_rings.h"
#include "geometry/clipper_util.h"

#include <gtest/gtest.h>

namespace {

std::vector<QPointF> square(double x, double y, double size)
{
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

std::vector<QPointF> reversedSquare(double x, double y, double size)
{
    auto s = square(x, y, size);
    return {s.rbegin(), s.rend()};
}

ClosedContourFitOptions polygonFit()
{
    ClosedContourFitOptions o;
    o.fitMode = 0;
    o.fitError = 1.0;
    o.simplifyTolerance = 0.5;
    return o;
}

} // namespace

TEST(BlobStroke, RegionBecomesFilledStrokeStyledAfterTemplate)
{
    DrawingStroke t;
    t.color = QColor(200, 10, 10);
    t.colorLink.linked = true;
    t.colorLink.swatchId = "swatch-a";
    t.thickness = -3;
    t.hasThickness = true;
    t.fillGradient = GradientData::solid(QColor(1, 2, 3));
    t.hasFillGradient = true;
    t.joinStyle = StrokeJoinMiter;
    t.id = "template";

    const BlobContourSet region{square(0, 0, 100), {reversedSquare(40, 40, 20), {{1, 1}, {2, 2}}}};
    const DrawingStroke s = drawingStrokeFromBlobContourSet(region, t, polygonFit());
    ASSERT_FALSE(s.curves.empty());
    EXPECT_TRUE(s.filled);
    EXPECT_TRUE(s.closed);
    EXPECT_TRUE(s.colorLink.linked);
    EXPECT_EQ(s.colorLink.swatchId, "swatch-a");
    EXPECT_EQ(s.color, QColor(200, 10, 10));
    EXPECT_TRUE(s.hasColor);
    EXPECT_TRUE(s.hasThickness);
    EXPECT_EQ(s.thickness, 0.0);
    EXPECT_TRUE(s.hasFillGradient);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(1, 2, 3));
    EXPECT_EQ(s.joinStyle, StrokeJoinMiter);
    EXPECT_TRUE(s.id.isEmpty());
    // The 2-point hole is ignored; the other hole is a chain of straight spans.
    ASSERT_EQ(s.holeContours.size(), 1u);
    for (const ThickCubic& c : s.holeContours[0]) {
        const QPointF d = c.p3 - c.p0;
        const QPointF e = c.cp1 - c.p0;
        EXPECT_NEAR(d.x() * e.y() - d.y() * e.x(), 0.0, 1e-9);
    }
    const auto rings = restFillRingsFromDrawingStroke(s, 0);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(ClipperUtil::absoluteArea(rings[0]) - ClipperUtil::absoluteArea(rings[1]), 9600,
                1e-6);
}

TEST(BlobStroke, DegenerateRegionGivesDefaultStroke)
{
    const DrawingStroke s = drawingStrokeFromBlobContourSet(BlobContourSet{{{0, 0}, {1, 1}}, {}},
                                                            DrawingStroke(), polygonFit());
    EXPECT_TRUE(s.curves.empty());
    EXPECT_FALSE(s.filled);
}

TEST(BlobStroke, UnlinkedTemplateColourAndFill)
{
    DrawingStroke t;
    t.color = QColor(5, 6, 7);
    t.hasColor = true;
    t.filled = true;
    t.fillGradient = GradientData::solid(QColor(9, 9, 9));
    const DrawingStroke s =
        drawingStrokeFromBlobContourSet(BlobContourSet{square(0, 0, 10), {}}, t, polygonFit());
    EXPECT_FALSE(s.colorLink.linked);
    EXPECT_EQ(s.color, QColor(5, 6, 7));
    EXPECT_FALSE(s.hasThickness);
    EXPECT_TRUE(s.hasFillGradient);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(9, 9, 9));
}

TEST(MergeBlobContourSets, SeparateRegionsStaySeparate)
{
    const BlobContourSet big{square(0, 0, 100), {reversedSquare(30, 30, 40)}};
    const BlobContourSet outside{square(200, 0, 10), {}};
    EXPECT_EQ(mergeBlobContourSets({big, outside}).size(), 2u);
    // A region standing in the big region's hole is separate ink, even though its vertex mean
    // lies inside the big outer ring.
    const BlobContourSet island{square(45, 45, 10), {reversedSquare(48, 48, 2)}};
    const auto kept = mergeBlobContourSets({big, island});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].outer, island.outer);
    EXPECT_EQ(mergeBlobContourSets({big}).size(), 1u);
}

TEST(MergeBlobContourSets, RegionCoveredByTheLargestFoldsItsHolesIn)
{
    const BlobContourSet big{square(0, 0, 100), {}};
    const BlobContourSet inner{square(10, 10, 20), {reversedSquare(15, 15, 5)}};
    const auto merged = mergeBlobContourSets({inner, big});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].outer, big.outer);
    ASSERT_EQ(merged[0].holes.size(), 1u);
    EXPECT_EQ(merged[0].holes[0], inner.holes[0]);
}
