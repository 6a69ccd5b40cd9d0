#include "brushes/stroke_geometry.h"

#include "model/segment.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

using StrokeGeometry::StrokeSample;

TEST(StrokeGeometry, TaperQuarticPassesThroughItsThreeValues)
{
    Segment s;
    EXPECT_FALSE(StrokeGeometry::segmentHasExplicitTaper(s));
    s.taperStart = 0.0;
    s.taperMiddle = 1.0;
    s.taperEnd = 0.0;
    EXPECT_TRUE(StrokeGeometry::segmentHasExplicitTaper(s));
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, -3.0), 0.0); // clamped
    s.taperMiddle = -1.0;
    s.taperStart = s.taperEnd = 1.0;
    EXPECT_DOUBLE_EQ(StrokeGeometry::segmentTaperFactorAt(s, 0.5), -1.0); // signed middle
    s.taperMiddle = 1.0 + 1e-10;
    EXPECT_FALSE(StrokeGeometry::segmentHasExplicitTaper(s));
}

TEST(StrokeGeometry, OutlineOfSamples)
{
    EXPECT_TRUE(StrokeGeometry::buildOutlineFromSamples({{QPointF(0, 0), 4}}, false).isEmpty());
    // Two samples: a capsule of radius 2 around (0, 0)-(20, 0).
    const QPainterPath capsule =
        StrokeGeometry::buildOutlineFromSamples({{QPointF(0, 0), 4}, {QPointF(20, 0), 4}}, false);
    EXPECT_EQ(capsule.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(capsule.contains(QPointF(10, 1.9)));
    EXPECT_TRUE(capsule.contains(QPointF(-1.9, 0)));
    EXPECT_TRUE(capsule.contains(QPointF(21.9, 0)));
    EXPECT_FALSE(capsule.contains(QPointF(10, 2.2)));
    EXPECT_NEAR(capsule.boundingRect().left(), -2.0, 1e-9);

    // A closed ring of samples makes a band: its middle is outside.
    std::vector<StrokeSample> ring;
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * M_PI * i / 24;
        ring.push_back({QPointF(50 * std::cos(a), 50 * std::sin(a)), 6});
    }
    const QPainterPath band = StrokeGeometry::buildOutlineFromSamples(ring, true);
    EXPECT_TRUE(band.contains(QPointF(50, 0)));
    EXPECT_TRUE(band.contains(QPointF(0, -50)));
    EXPECT_FALSE(band.contains(QPointF(0, 0)));
    EXPECT_FALSE(band.contains(QPointF(60, 0)));
}
