#include "geometry/length_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

// The quick comparison answers as the root does, at random lengths near and far from the limit,
// at lengths one step either side of it, and at huge, tiny and non-finite ones.
TEST(HypotExceeds, AnswersAsTheRootDoes)
{
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int checked = 0;
    for (const double limit : {0.0, 0.25, 0.5, 1.0, 3.75, 1e6}) {
        for (int i = 0; i < 20000; ++i) {
            const double angle = 2.0 * M_PI * unit(rng);
            // Within a few parts in a billion of the limit, or anywhere up to twice it.
            const double length =
                i % 2 == 0 ? limit * (1.0 + (unit(rng) - 0.5) * 1e-8) : 2.0 * limit * unit(rng);
            const double dx = length * std::cos(angle);
            const double dy = length * std::sin(angle);
            EXPECT_EQ(hypotExceeds(dx, dy, limit), std::hypot(dx, dy) > limit)
                << dx << " " << dy << " " << limit;
            ++checked;
        }
        // One step either side along each axis.
        for (const double dx : {std::nextafter(limit, 0.0), limit, std::nextafter(limit, 1e9)}) {
            EXPECT_EQ(hypotExceeds(dx, 0.0, limit), std::hypot(dx, 0.0) > limit) << dx;
            EXPECT_EQ(hypotExceeds(0.0, -dx, limit), std::hypot(0.0, -dx) > limit) << dx;
        }
    }
    EXPECT_EQ(checked, 120000);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {1e300, -1e300, 1e-300, 0.0, inf, -inf, nan, 1e-160};
    for (const double a : values) {
        for (const double b : values) {
            for (const double limit : {0.0, 0.5, 1e-170}) {
                EXPECT_EQ(hypotExceeds(a, b, limit), std::hypot(a, b) > limit)
                    << a << " " << b << " " << limit;
            }
        }
    }
}
