/*
 * Checks morph deltas and the stops of a morph channel. The zero tests decide whether a delta
 * changes anything, with a small tolerance for numbers. The stop functions keep positions sorted
 * within 0 to 1 and treat nearly equal positions as one stop. Activation turns a channel value
 * into a strength from 0 to 1.
 */
#include "model/morph_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MorphChannel, DefaultsAndZeroTests)
{
    MorphChannel channel;
    EXPECT_EQ(channel.minimum, 0.0);
    EXPECT_EQ(channel.maximum, 1.0);
    EXPECT_FALSE(channel.driver.enabled);
    EXPECT_EQ(channel.driver.figureId, -1);
    EXPECT_EQ(channel.driver.inputMax, 1.0);

    MorphCubicDelta tiny;
    tiny.p0 = QPointF(5e-10, -5e-10);
    tiny.pressure1 = 5e-10;
    EXPECT_TRUE(tiny.isZero());
    MorphCubicDelta nan;
    // NaN counts as a change: it fails a comparison with any tolerance, so it must not slip
    // through as zero.
    nan.cp2Length = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nan.isZero());

    MorphSegmentDelta segment;
    EXPECT_TRUE(segment.isZero());
    // Having a value is what counts, not its size: a group frame of 0 is a change, and so is the
    // empty segment order below.
    segment.groupFrame.value = 0;
    EXPECT_FALSE(segment.isZero());

    MorphFigureDelta figure;
    EXPECT_TRUE(figure.isZero());
    figure.segmentOrder.value = std::vector<std::int32_t>{};
    EXPECT_FALSE(figure.isZero());

    MorphStrokeDelta stroke;
    MorphCubicDelta moved;
    moved.p3 = QPointF(1, 0);
    stroke.holes.push_back({MorphCubicDelta{}, moved});
    EXPECT_FALSE(stroke.isZero());

    MorphGradientDelta gradient;
    EXPECT_TRUE(gradient.isZero());
    gradient.stops.push_back({0.0, {0, 0, 1, 0}});
    EXPECT_FALSE(gradient.isZero());
}

TEST(MorphChannel, EnsureFindAndRemoveStops)
{
    MorphChannel channel;
    morphChannelEnsureStop(channel, 1.0);
    morphChannelEnsureStop(channel, 0.5);
    ASSERT_EQ(channel.stops.size(), 2u);
    EXPECT_EQ(channel.stops[0].position, 0.5);

    // 0.50005 is close enough to 0.5 to return the existing stop. The lookups below put the
    // tolerance between 0.00009 and 0.0002.
    EXPECT_EQ(&morphChannelEnsureStop(channel, 0.50005), &channel.stops[0]);
    EXPECT_EQ(morphChannelEnsureStop(channel, 0.7).position, 0.7);
    ASSERT_EQ(channel.stops.size(), 3u);
    EXPECT_EQ(channel.stops[1].position, 0.7);
    // 3.0 is clamped to 1.0, where a stop already exists, so the count stays at 3.
    EXPECT_EQ(morphChannelEnsureStop(channel, 3.0).position, 1.0);
    EXPECT_EQ(channel.stops.size(), 3u);

    EXPECT_NE(channel.stopAt(0.50009), nullptr);
    EXPECT_EQ(channel.stopAt(0.5002), nullptr);

    // Removal does not clamp: if 1.5 were taken as 1.0, the last stop would vanish here.
    morphChannelRemoveStop(channel, 1.5);
    EXPECT_EQ(channel.stops.size(), 3u);
    morphChannelRemoveStop(channel, 0.70001);
    ASSERT_EQ(channel.stops.size(), 2u);
    EXPECT_EQ(channel.stops[1].position, 1.0);

    MorphChannel empty;
    EXPECT_EQ(morphChannelEnsureStop(empty, -2).position, 0.0);
}

TEST(MorphChannel, Activation)
{
    struct Case
    {
        double minimum, maximum, value, expected;
    };
    // A range that reaches below zero measures distance from 0, so -0.25 against a minimum of -1
    // gives 0.25. A range starting above zero is measured from its minimum: (3.5 - 2) / (5 - 2) =
    // 0.5. A range of almost no width gives 0 instead of dividing by it.
    const Case cases[] = {
        {-1, 1, -0.25, 0.25}, {0, 1, 1.7, 1.0}, {2, 5, 3.5, 0.5},
        {0, 1e-10, 1.0, 0.0}, {0, 1, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        MorphChannel channel;
        channel.minimum = c.minimum;
        channel.maximum = c.maximum;
        EXPECT_DOUBLE_EQ(morphChannelActivation(channel, c.value), c.expected) << c.value;
    }
}
