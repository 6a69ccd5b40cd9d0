/*
 * Checks how two colours, two angles and two gradient paints are blended at a fraction, where 0
 * gives the first input and 1 the second. The colour tests fix truncation and saturation per
 * channel, and the turn test fixes how a difference between angles is shortened. The paint tests
 * then expect both rules together, in the stop colours and in the angle. The tests share no state,
 * so they can run in any order.
 */
#include "model/tween_mix.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(TweenMix, ColoursMixPerChannelCutTowardZero)
{
    // 0 + 255 * 0.5 = 127.5, which is cut to 127; rounding to nearest would give 128 and fail
    // here.
    const QColor mixed = mixBackgroundColors(QColor(0, 0, 0), QColor(255, 255, 255), 0.5);
    EXPECT_EQ(mixed, QColor(127, 127, 127, 255));
    EXPECT_EQ(mixBackgroundColors(QColor(10, 20, 30, 40), QColor(20, 40, 60, 80), 0.0),
              QColor(10, 20, 30, 40));
    EXPECT_EQ(mixBackgroundColors(QColor(10, 20, 30, 40), QColor(20, 40, 60, 80), 1.0),
              QColor(20, 40, 60, 80));
    // 200 + (100 - 200) * 0.25 = 175; alpha 255 + (0 - 255) * 0.25 = 191.25 -> 191
    EXPECT_EQ(mixBackgroundColors(QColor(200, 0, 0, 255), QColor(100, 0, 0, 0), 0.25),
              QColor(175, 0, 0, 191));
}

// An overshooting curve (Back, Elastic Out) holds each channel within 0..255 instead of giving
// the invalid colour, which would paint white and be stored into a key.
TEST(TweenMix, OvershootSaturatesEachChannel)
{
    const QColor over =
        mixBackgroundColors(QColor(0, 100, 250, 255), QColor(255, 200, 90, 0), 1.25);
    ASSERT_TRUE(over.isValid());
    // red 0 + 255 * 1.25 = 318.75 -> 255; green 100 + 100 * 1.25 = 225; blue 250 - 160 * 1.25 =
    // 50; alpha 255 - 255 * 1.25 = -63.75 -> 0
    EXPECT_EQ(over, QColor(255, 225, 50, 0));
    const QColor under = mixBackgroundColors(QColor(0, 0, 0), QColor(255, 255, 255), -0.1);
    ASSERT_TRUE(under.isValid());
    EXPECT_EQ(under, QColor(0, 0, 0));
}

TEST(TweenMix, ShorterTurn)
{
    struct Case
    {
        double d;
        double expected;
    };
    // Whole turns of 360 are taken off until the value lies within half a turn: 3610 - 10 * 360 =
    // 10. Exactly half a turn keeps its sign, so 180 and -180 both stay as they are.
    const Case degrees[] = {{-340, 20}, {340, -20}, {180, 180}, {-180, -180},
                            {540, 180}, {720, 0},   {30, 30},   {3610, 10}};
    for (const Case& c : degrees)
        EXPECT_NEAR(shorterTurn(c.d, 180.0), c.expected, 1e-6) << c.d;
    EXPECT_NEAR(shorterTurn(1.5 * std::numbers::pi, std::numbers::pi), -0.5 * std::numbers::pi,
                1e-12);
    EXPECT_TRUE(std::isinf(shorterTurn(INFINITY, 180.0))) << "returns instead of looping";
}

TEST(TweenMix, PaintsMergeStopsAndTurnTheShorterWay)
{
    GradientData a;
    a.setStops({{0.0, QColor(0, 0, 0)}, {1.0, QColor(0, 0, 0)}});
    a.setAngle(350);
    GradientData b;
    b.setStops({{0.0, QColor(255, 255, 255)},
                {0.5004, QColor(255, 255, 255)},
                {1.0, QColor(255, 255, 255)}});
    b.setAngle(10);
    // The union of stop positions is 0, 0.5 and 1. The first paint has no stop in the middle, but
    // it is black throughout, so the merged stop is still black mixed with white.
    const GradientData mixed = mixBackgroundPaints(a, b, 0.5);
    ASSERT_EQ(mixed.stops.size(), 3u);
    EXPECT_DOUBLE_EQ(mixed.stops[1].position, 0.5) << "a stop at 0.5004 lands on 500/1000";
    for (const GradientStop& stop : mixed.stops)
        EXPECT_EQ(stop.color, QColor(127, 127, 127));
    EXPECT_EQ(mixed.type, 0);
    // 350 + 20 * 0.5 = 360, wrapped to 0.
    EXPECT_NEAR(mixed.angle, 0.0, 1e-9);

    GradientData radial = a;
    radial.setType(1);
    EXPECT_NEAR(mixBackgroundPaints(radial, b, 0.5).angle, radial.angle, 1e-9)
        << "a radial paint keeps a's angle";
}

TEST(TweenMix, PaintsWithoutStopsMixTheirPrimaryColours)
{
    GradientData a;
    a.stops.clear();
    GradientData b;
    b.stops.clear();
    const GradientData mixed = mixBackgroundPaints(a, b, 0.5);
    ASSERT_EQ(mixed.stops.size(), 1u);
    EXPECT_EQ(mixed.primaryColor(), QColor(255, 255, 255)) << "no stop reads as opaque white";
}
