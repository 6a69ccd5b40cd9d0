// The shared seeded randomness, scene coordinates and life curves of every particle producer.
#include "model/particle_curve.h"
#include "particles/particle_sim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// lowbias32 written out step by step, the published constants.
quint32 referenceLowbias32(quint32 x)
{
    x = x ^ (x >> 16);
    x = quint32(quint64(x) * 0x7feb352dull);
    x = x ^ (x >> 15);
    x = quint32(quint64(x) * 0x846ca68bull);
    return x ^ (x >> 16);
}

ParticleCurve simCurve(std::initializer_list<QPointF> points)
{
    return ParticleCurve{QList<QPointF>(points)};
}

} // namespace

TEST(ParticleRandomness, HashAndFractionMatchTheirDefinition)
{
    EXPECT_EQ(ParticleSim::hash32(0u), 0u);
    EXPECT_EQ(ParticleSim::rand01(0u), 0.0);
    EXPECT_EQ(ParticleSim::hash32(1u), 0x688990c0u);
    EXPECT_NEAR(ParticleSim::rand01(1u), 0.5373650, 5e-8);
    // The low 24 bits of 0x688990c0 over 2^24, exactly.
    EXPECT_EQ(ParticleSim::rand01(1u), double(0x8990c0) / 16777216.0);

    // Seeds and salts near the top of the range wrap rather than overflow.
    for (quint32 x : {0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000000u, 12345u, 0xDEADBEEFu}) {
        EXPECT_EQ(ParticleSim::hash32(x), referenceLowbias32(x));
        const quint32 salted = x + 17u;
        const double r = ParticleSim::rand01(salted);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        EXPECT_EQ(r, double(referenceLowbias32(salted) & 0xFFFFFFu) / 16777216.0);
    }
}

TEST(ParticleRandomness, FractionsNeverReachOne)
{
    // Across many seeds the largest value is at most 1 - 2^-24.
    double largest = 0.0;
    for (quint32 x = 0; x < 200000u; ++x)
        largest = std::max(largest, ParticleSim::rand01(x * 2654435761u));
    EXPECT_LE(largest, 16777215.0 / 16777216.0);
}

TEST(ParticleCoordinates, AxesExtentsAndClamping)
{
    EXPECT_EQ(ParticleSim::resolveAxis(-1.0, 1080.0), -540.0);
    EXPECT_EQ(ParticleSim::resolveAxis(1.0, 1080.0), 540.0);
    EXPECT_EQ(ParticleSim::resolveAxis(0.5, 1920.0), 480.0);
    EXPECT_EQ(ParticleSim::resolveExtent(-0.5, 1920.0), 960.0);
    EXPECT_EQ(ParticleSim::resolveExtent(0.25, 1080.0), 270.0);

    EXPECT_EQ(ParticleSim::clamp01(-0.0001), 0.0);
    EXPECT_EQ(ParticleSim::clamp01(1.5), 1.0);
    EXPECT_EQ(ParticleSim::clamp01(0.25), 0.25);
    EXPECT_TRUE(std::isnan(ParticleSim::clamp01(std::nan(""))));
}

TEST(ParticleCurveSampling, IdentityEndsJumpsAndSmoothsteps)
{
    struct Case
    {
        ParticleCurve curve;
        double t;
        double expected;
    };
    const Case cases[] = {
        // Fewer than two points: the identity.
        {simCurve({}), 0.3, 0.3},
        {simCurve({QPointF(0.5, 0.9)}), 0.7, 0.7},
        // A first point at 0.2 holds its y up to and at 0.2; the last point holds after it.
        {simCurve({QPointF(0.2, 0.4), QPointF(0.8, 1.0)}), 0.0, 0.4},
        {simCurve({QPointF(0.2, 0.4), QPointF(0.8, 1.0)}), 0.2, 0.4},
        {simCurve({QPointF(0.2, 0.4), QPointF(0.8, 1.0)}), 0.95, 1.0},
        // Two points at one x: the right-hand point's y just past it.
        {simCurve({QPointF(0, 0), QPointF(0.5, 0.2), QPointF(0.5, 0.9), QPointF(1, 1)}), 0.5, 0.2},
        {simCurve({QPointF(0, 0), QPointF(0.5, 0.2), QPointF(0.5 + 1e-10, 0.9), QPointF(1, 1)}),
         0.5 + 5e-11, 0.9},
        // (0,0)-(1,1) is a smoothstep: s^2 (3 - 2s).
        {simCurve({QPointF(0, 0), QPointF(1, 1)}), 0.25, 0.25 * 0.25 * 2.5},
        {simCurve({QPointF(0, 0), QPointF(1, 1)}), 0.5, 0.5},
        // Eased between neighbours: halfway from (0.35, 0.7) to (1, 1).
        {simCurve({QPointF(0, 0), QPointF(0.35, 0.7), QPointF(1, 1)}), 0.675, 0.85},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(sampleParticleCurve(c.curve, c.t), c.expected, 1e-12) << c.t;
}
