/*
 * Pins the stroke wobble helpers to exact numbers: the sideways displacement along a stroke, its
 * use on closed rings of points, the cache signature and the seeds derived from a figure. A second
 * implementation of the hash and the three waves is written out here in unsigned arithmetic and
 * compared with the program's own. StrokeWobbleParams carries amount, seed and phase key into each
 * displacement, so equal parameters must give equal results and a new phase key a new shape. The
 * figure test then shows how the frame number becomes that phase key.
 */
#include "brushes/stroke_wobble.h"

#include "common/test_support.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

TEST(StrokeWobble, DisplacementFadesAtTheEndsAndIsRepeatable)
{
    StrokeWobbleParams p;
    EXPECT_FALSE(strokeWobbleIsActive(p));
    // Inactive parameters give exactly zero, so the comparison needs no tolerance.
    EXPECT_EQ(strokeWobbleDisplacementAt(0.5, p, 100), 0.0);
    p.amount = 6.0;
    p.seed = 12;
    EXPECT_TRUE(strokeWobbleIsActive(p));
    EXPECT_EQ(strokeWobbleDisplacementAt(0.0, p, 100), 0.0);
    EXPECT_EQ(strokeWobbleDisplacementAt(1.0, p, 100), 0.0);
    // A stroke of no length has no wave to sample; the result is zero even at the middle, where
    // the end fade does not reach.
    EXPECT_EQ(strokeWobbleDisplacementAt(0.5, p, 0), 0.0);
    // The three wave weights sum to 1 and are scaled by half the amount, so 6.0 can displace by at
    // most 3.0 to either side.
    EXPECT_LE(std::abs(strokeWobbleDisplacementAt(0.5, p, 100)), 3.0);
    EXPECT_EQ(strokeWobbleDisplacementAt(0.37, p, 100), strokeWobbleDisplacementAt(0.37, p, 100));
    StrokeWobbleParams next = p;
    next.phaseKey = 1;
    EXPECT_NE(strokeWobbleDisplacementAt(0.37, p, 100),
              strokeWobbleDisplacementAt(0.37, next, 100));
}

TEST(StrokeWobble, FillSeedAndSignature)
{
    StrokeWobbleParams p;
    p.amount = 2;
    p.seed = 2147483647;
    // With the seed at the largest 32-bit integer, the fill's derived seed wraps round to a
    // negative number.
    EXPECT_LT(strokeWobbleParamsForFill(p).seed, 0);
    // Zero is the signature of inactive wobble; the active parameters on the next line must not
    // share it.
    EXPECT_EQ(strokeWobbleCacheSignature(StrokeWobbleParams()), 0u);
    EXPECT_NE(strokeWobbleCacheSignature(p), 0u);
    // A zero tangent has no direction and falls back to (0, 1). The tangent (3, 0) gives the same
    // vector, so the result is a unit normal whatever the tangent's length.
    EXPECT_EQ(strokeWobblePerpendicularFromTangent(QPointF(0, 0)), QPointF(0, 1));
    EXPECT_EQ(strokeWobblePerpendicularFromTangent(QPointF(3, 0)), QPointF(0, 1));
}

TEST(StrokeWobble, ClosedRingWobble)
{
    StrokeWobbleParams wobble;
    wobble.amount = 4.0;
    wobble.seed = 21;

    // A closing duplicate goes; the three points left are wobbled, point 0 staying put.
    std::vector<QPointF> ring = {{0, 0}, {100, 0}, {50, 80}, {0, 0.0005}};
    applyWobbleToClosedPointRing(ring, wobble, 0);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[0], QPointF(0, 0));
    EXPECT_NE(ring[1], QPointF(100, 0));

    // Point 1 moves along the bisector normal of its corner, by the displacement at its share of
    // the perimeter (table entries between which it lies, interpolated).
    const std::vector<QPointF> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<QPointF> moved = square;
    // The last argument is added to the seed: 21 + 3 is the 24 used for the expected displacement
    // below.
    applyWobbleToClosedPointRing(moved, wobble, 3);
    StrokeWobbleParams seeded = wobble;
    seeded.seed = 24;
    // The square's perimeter is 400 and point 1 lies 100 along it, hence t = 0.25.
    const double d = strokeWobbleDisplacementAt(0.25, seeded, 400.0);
    const QPointF normal(-std::sqrt(0.5), std::sqrt(0.5)); // (−(0 + 1), 1 + 0), normalised
    EXPECT_NEAR(moved[1].x(), 100 + d * normal.x(), 1e-9);
    EXPECT_NEAR(moved[1].y(), d * normal.y(), 1e-9);

    // Inactive wobble, too few points and a perimeter below 1 move nothing.
    const std::vector<QPointF> small = {{0, 0}, {0.2, 0}, {0.2, 0.2}, {0, 0}}; // perimeter 0.68
    std::vector<QPointF> copy = small;
    applyWobbleToClosedPointRing(copy, wobble, 0);
    // The closing duplicate is dropped even when the ring is too small to wobble, so the expected
    // ring is one point shorter.
    EXPECT_EQ(copy, std::vector<QPointF>(small.begin(), small.end() - 1));
    copy = square;
    applyWobbleToClosedPointRing(copy, StrokeWobbleParams(), 0);
    EXPECT_EQ(copy, square);
    std::vector<QPointF> two = {{0, 0}, {10, 0}};
    applyWobbleToClosedPointRing(two, wobble, 0);
    EXPECT_EQ(two, (std::vector<QPointF>{{0, 0}, {10, 0}}));
}

namespace {

// The unit hash and the three waves written out from their formulas, in unsigned arithmetic, as
// a reference the program's own must agree with.
double referenceUnitHash(std::int32_t value)
{
    // Unsigned arithmetic makes the multiplications below wrap modulo 2^32, where signed overflow
    // would be undefined.
    std::uint32_t x = std::uint32_t(value);
    const auto shift16 = [](std::uint32_t v) {
        // An arithmetic shift: the sign bit copied into the top 16 bits.
        const std::uint32_t high = (v & 0x80000000u) ? 0xFFFF0000u : 0u;
        return high | (v >> 16);
    };
    x ^= shift16(x);
    x *= 73244475u;
    x ^= shift16(x);
    x *= 73244475u;
    x ^= shift16(x);
    // Divided by 2^32 - 1, the largest value x can hold, so the result covers 0 to 1 with both
    // ends included.
    return double(x) / 4294967295.0;
}

double referenceDisplacement(double t, double amount, std::int32_t seed, std::int32_t phaseKey,
                             double arcLength)
{
    // Multiplication binds tighter than the xor: the phase key is scaled first and then mixed with
    // the seed. At phase key 0 the seed is used unchanged.
    const std::int32_t k = std::int32_t(std::uint32_t(phaseKey) * 31337u ^ std::uint32_t(seed));
    // Six neighbouring hash inputs feed the waves: offsets 0 to 2 give their phases, 3 to 5 their
    // frequencies.
    const auto at = [k](std::int32_t add) {
        return referenceUnitHash(std::int32_t(std::uint32_t(k) + std::uint32_t(add)));
    };
    const double twoPi = 2.0 * 3.14159265358979323846;
    // Frequencies count cycles per 200 units of length, so a longer stroke gets more waves, not
    // stretched ones.
    const double l = arcLength / 200.0;
    const double w1 = std::sin(twoPi * (1.5 + 2.0 * at(3)) * l * t + twoPi * at(0));
    const double w2 = std::sin(twoPi * (4.0 + 4.0 * at(4)) * l * t + twoPi * at(1));
    const double w3 = std::sin(twoPi * (10.0 + 8.0 * at(5)) * l * t + twoPi * at(2));
    // Both ends ramp over 8 percent of the stroke: t = 0.03 gives 0.375 and t = 0.95 gives 0.625.
    const double fade = std::min(1.0, t / 0.08) * std::min(1.0, (1.0 - t) / 0.08);
    return amount * 0.5 * fade * (0.5 * w1 + 0.3 * w2 + 0.2 * w3);
}

} // namespace

TEST(StrokeWobble, TheDisplacementFollowsItsWavesAndHash)
{
    struct Case
    {
        double t;
        double amount;
        std::int32_t seed;
        std::int32_t phaseKey;
        double arcLength;
    };
    // The rows include one point inside each end fade, a negative seed and the largest positive
    // one, where signed arithmetic would overflow.
    const Case cases[] = {
        {0.5, 6.0, 12, 0, 100.0},    {0.37, 6.0, 12, 1, 100.0},        {0.03, 4.0, 911, 2, 350.0},
        {0.95, 2.0, -77, 5, 1200.0}, {0.61, 3.0, 2147483647, 7, 80.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " seed " << c.seed);
        StrokeWobbleParams p;
        p.amount = c.amount;
        p.seed = c.seed;
        p.phaseKey = c.phaseKey;
        EXPECT_NEAR(strokeWobbleDisplacementAt(c.t, p, c.arcLength),
                    referenceDisplacement(c.t, c.amount, c.seed, c.phaseKey, c.arcLength), 1e-12);
    }
    // One hash value worked by hand: U(0) is 0, so seed 0 at phase 0 starts wave 1 at phase 0.
    EXPECT_EQ(referenceUnitHash(0), 0.0);
}

TEST(StrokeWobble, TheCacheSignatureFoldsAmountSeedAndPhase)
{
    StrokeWobbleParams p;
    p.amount = 2.0004; // 2000.4 rounds to 2000
    p.seed = -3;
    p.phaseKey = 4;
    std::uint64_t h = 14695981039346656037ull;
    h = (h ^ std::uint64_t(2000)) * 1099511628211ull;
    // The seed is widened with its sign before becoming unsigned, so -3 enters as 2^64 - 3.
    // Converted from 32 unsigned bits it would give another signature.
    h = (h ^ std::uint64_t(std::int64_t(-3))) * 1099511628211ull;
    h = (h ^ std::uint64_t(4)) * 1099511628211ull;
    EXPECT_EQ(strokeWobbleCacheSignature(p), h);
}

TEST(StrokeWobble, AFiguresBrushWobbleAndStampSeedTakeTheBoilBucket)
{
    Figure figure;
    figure.id = 7;
    figure.wobbleAmplitude = 3.5;
    figure.wobbleBoil = true;
    figure.wobbleBoilHoldFrames = 3;
    // The amplitude is already 3.5 here; the wobble switch alone keeps the brush inactive and the
    // stamp seed at 0.
    EXPECT_FALSE(strokeWobbleIsActive(strokeWobbleParamsForFigureBrush(figure, 4, 2)))
        << "wobble off";
    EXPECT_EQ(stampRngSeedForFigure(figure, 4), 0);

    figure.wobble = true;
    // Hold 3: frames 0..2 are bucket 0, 3..5 bucket 1; frame -1 truncates to bucket 0.
    const struct
    {
        int frame;
        int bucket;
    } frames[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {-1, 0}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        const StrokeWobbleParams p = strokeWobbleParamsForFigureBrush(figure, f.frame, 2);
        EXPECT_DOUBLE_EQ(p.amount, 3.5);
        // Figure 7 with last argument 2: 7 * 1000 + 2. The frame changes only the phase key, not
        // the seed.
        EXPECT_EQ(p.seed, 7002);
        EXPECT_EQ(p.phaseKey, f.bucket);
        // Bucket 0 leaves 7911 as it is; bucket 2 gives 7911 ^ 62674 = 59957.
        EXPECT_EQ(stampRngSeedForFigure(figure, f.frame), 7911 ^ (f.bucket * 31337));
    }

    // Without boil the waves stand still.
    figure.wobbleBoil = false;
    // With boil on, frame 9 at hold 3 would be bucket 3.
    EXPECT_EQ(strokeWobbleParamsForFigureBrush(figure, 9, 2).phaseKey, 0);
    EXPECT_EQ(stampRngSeedForFigure(figure, 9), 7911);

    // A large id wraps in 32 bits rather than overflowing.
    figure.id = 3000000;
    // 3000000002 does not fit a signed 32-bit integer and becomes -1294967294.
    const std::int32_t wrapped = std::int32_t(std::uint32_t(3000000) * 1000u + 2u);
    EXPECT_EQ(strokeWobbleParamsForFigureBrush(figure, 0, 2).seed, wrapped);
}
