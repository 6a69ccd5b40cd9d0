// One sample's terms of the inner-pressure fit.
#include "drawing/drawing_ink_pressure_fit.h"

#include <gtest/gtest.h>

namespace {

// The accumulator is built over these fields and the tests read the results back from them, so
// each test starts from zeros.
struct Sums
{
    double s11 = 0, s12 = 0, s22 = 0, s1r = 0, s2r = 0;
};

} // namespace

TEST(PressureFitTerms, EndSamplesAddNothing)
{
    Sums sums;
    const std::vector<double> lengths = {0, 10};
    const std::vector<double> pressures = {0.3, 0.9};
    // Positional order: the two end pressures, the five sums, the total length, the polyline's
    // lengths and pressures, then the span's start and length.
    PressureFitAccumulator acc{0.3,      0.9, sums.s11, sums.s12,  sums.s22, sums.s1r,
                               sums.s2r, 10,  lengths,  pressures, 0,        10};
    // At t = 1e-6 the weight b1 is about 3e-6, so b1² would leave about 9e-12 in s11. The exact
    // zeros below therefore show that such a sample is skipped, not just small.
    for (const double t : {0.0, 1e-6, 0.999999, 1.0, -0.5, 1.5})
        accumulatePressureFitTerms(acc, t);
    EXPECT_EQ(sums.s11, 0);
    EXPECT_EQ(sums.s12, 0);
    EXPECT_EQ(sums.s22, 0);
    EXPECT_EQ(sums.s1r, 0);
    EXPECT_EQ(sums.s2r, 0);
}

TEST(PressureFitTerms, TargetPressureAlongThePolyline)
{
    struct Case
    {
        const char* name;
        std::vector<double> lengths;
        std::vector<double> pressures;
        // The sample lies at spanStart + t · spanLength along the polyline. For "between two
        // points" that is 2 + 3 = 5, one sixth of the way from 4 to 10, hence 0.6 + 0.4 / 6.
        double total, spanStart, spanLength, pressure0;
        double target; // expected pressure the sample is fitted to
    };
    // At t = 1/2 the Bernstein weights are b1 = b2 = 3/8 and both ends weigh 1/8; the ends are 0
    // here unless pressure0 says otherwise, so r is the target less pressure0 / 8.
    const std::vector<Case> cases = {
        {"no polyline: the first end pressure", {}, {}, 0, 0, 0, 0.4, 0.4},
        {"between two points", {0, 4, 10}, {0.2, 0.6, 1.0}, 10, 2, 6, 0, 0.6 + 0.4 / 6},
        {"on a point", {0, 4, 10}, {0.2, 0.6, 1.0}, 10, 0, 8, 0, 0.6},
        {"before the first point", {0, 4, 10}, {0.2, 0.6, 1.0}, 10, -20, 8, 0, 0.2},
        {"past the last point", {0, 4}, {0.2, 0.6}, 10, 6, 4, 0, 0.6},
        {"clamped to 1", {0, 10}, {1.7, 1.7}, 10, 0, 10, 0, 1.0},
        {"clamped to 0", {0, 10}, {-0.5, -0.5}, 10, 0, 10, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sums sums;
        // The second end pressure is 0, so its weight of 1/8 drops out of r.
        PressureFitAccumulator acc{c.pressure0, 0.0,         sums.s11,    sums.s12,
                                   sums.s22,    sums.s1r,    sums.s2r,    c.total,
                                   c.lengths,   c.pressures, c.spanStart, c.spanLength};
        accumulatePressureFitTerms(acc, 0.5);
        const double r = c.target - c.pressure0 / 8;
        EXPECT_NEAR(sums.s11, 9.0 / 64, 1e-15);
        EXPECT_NEAR(sums.s12, 9.0 / 64, 1e-15);
        EXPECT_NEAR(sums.s22, 9.0 / 64, 1e-15);
        EXPECT_NEAR(sums.s1r, 3.0 / 8 * r, 1e-12);
        EXPECT_NEAR(sums.s2r, 3.0 / 8 * r, 1e-12);
    }
}

// At t = 1/2 both weights are equal and swapping them would go unnoticed; here b1 is three times
// b2.
TEST(PressureFitTerms, UnevenWeightsAwayFromTheMiddle)
{
    // t = 1/4: b1 = 3·(3/4)²·(1/4) = 27/64, b2 = 3·(3/4)·(1/16) = 9/64, end weights 27/64 and
    // 1/64. Ends 0.2 and 0.8, target 0.5 from a constant polyline.
    Sums sums;
    const std::vector<double> lengths = {0, 1};
    const std::vector<double> pressures = {0.5, 0.5};
    PressureFitAccumulator acc{0.2,      0.8, sums.s11, sums.s12,  sums.s22, sums.s1r,
                               sums.s2r, 1,   lengths,  pressures, 0,        1};
    // Two identical calls must add up, hence the factor 2 in each expected sum; overwriting would
    // give half.
    accumulatePressureFitTerms(acc, 0.25);
    accumulatePressureFitTerms(acc, 0.25);
    const double b1 = 27.0 / 64, b2 = 9.0 / 64;
    // 0.5 - 0.084375 - 0.0125 = 0.403125.
    const double r = 0.5 - 27.0 / 64 * 0.2 - 1.0 / 64 * 0.8;
    EXPECT_NEAR(sums.s11, 2 * b1 * b1, 1e-15);
    EXPECT_NEAR(sums.s12, 2 * b1 * b2, 1e-15);
    EXPECT_NEAR(sums.s22, 2 * b2 * b2, 1e-15);
    EXPECT_NEAR(sums.s1r, 2 * b1 * r, 1e-15);
    EXPECT_NEAR(sums.s2r, 2 * b2 * r, 1e-15);
}
