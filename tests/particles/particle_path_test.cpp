// Particle paths in closed form: drag, turbulence, sway, the ground line and splash droplets.
#include "model/scene_fx.h"
#include "particles/particle_path.h"
#include "particles/particle_sim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPathPi = 3.141592653589793;

// An emitter whose particles all launch the same way: speed 3 at 30 degrees, wind (0.5, -0.25),
// gravity (0.1, 0.2).
SceneFx straightEmitter()
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleSpeedMin = 3.0;
    fx.particleSpeedMax = 3.0;
    fx.particleDirectionDeg = 30.0;
    fx.particleSpreadDeg = 0.0;
    fx.particleWindX = 0.5;
    fx.particleWindY = -0.25;
    fx.particleGravityX = 0.1;
    fx.particleGravityY = 0.2;
    return fx;
}

const double kLaunchX = 0.5 + 3.0 * std::cos(30.0 * ParticleSim::kDeg);
const double kLaunchY = -0.25 + 3.0 * std::sin(30.0 * ParticleSim::kDeg);

} // namespace

TEST(ParticlePathDrift, WithoutDragTheParticleFliesBallistic)
{
    const ParticlePath path = ParticlePath::build(straightEmitter(), 77u, 10.0, -20.0, 1.0);
    for (double t : {0.0, 1.0, 7.5, 40.0}) {
        const QPointF p = path.positionAt(t);
        EXPECT_NEAR(p.x(), 10.0 + kLaunchX * t + 0.5 * 0.1 * t * t, 1e-9) << t;
        EXPECT_NEAR(p.y(), -20.0 + kLaunchY * t + 0.5 * 0.2 * t * t, 1e-9) << t;
        const QPointF v = path.velocityAt(t);
        EXPECT_NEAR(v.x(), kLaunchX + 0.1 * t, 1e-12);
        EXPECT_NEAR(v.y(), kLaunchY + 0.2 * t, 1e-12);
    }
    // Far particles are slower: depth scales speed, wind and gravity alike.
    const ParticlePath far = ParticlePath::build(straightEmitter(), 77u, 0.0, 0.0, 0.5);
    EXPECT_NEAR(far.positionAt(4.0).x(), 0.5 * (kLaunchX * 4.0 + 0.5 * 0.1 * 16.0), 1e-9);
}

TEST(ParticlePathDrift, DragHalvesTheGapToTerminalVelocityEachFrame)
{
    SceneFx fx = straightEmitter();
    fx.particleDrag = 0.5;
    const ParticlePath path = ParticlePath::build(fx, 5u, 0.0, 0.0, 1.0);
    EXPECT_NEAR(path.k, std::log(2.0), 1e-12);
    const double terminalX = 0.1 / std::log(2.0);
    const double terminalY = 0.2 / std::log(2.0);
    for (double t : {0.0, 1.0, 3.5}) {
        const QPointF now = path.velocityAt(t);
        const QPointF next = path.velocityAt(t + 1.0);
        EXPECT_NEAR(next.x() - terminalX, 0.5 * (now.x() - terminalX), 1e-12);
        EXPECT_NEAR(next.y() - terminalY, 0.5 * (now.y() - terminalY), 1e-12);
    }
    // The position is the integral of that velocity: compare with a fine numeric sum.
    double x = 0.0;
    const int steps = 100000;
    for (int s = 0; s < steps; ++s)
        x += path.velocityAt((s + 0.5) * 6.0 / steps).x() * (6.0 / steps);
    EXPECT_NEAR(path.positionAt(6.0).x(), x, 1e-6);
}

TEST(ParticlePathDrift, DragIsLimitedToZeroAndNinetyFivePercent)
{
    struct Case
    {
        double drag;
        double expectedK;
    };
    for (const Case& c : {Case{1.0, -std::log(0.05)}, Case{7.0, -std::log(0.05)},
                          Case{0.95, -std::log(0.05)}, Case{-0.3, 0.0}, Case{0.0, 0.0}}) {
        SceneFx fx = straightEmitter();
        fx.particleDrag = c.drag;
        const ParticlePath path = ParticlePath::build(fx, 9u, 0.0, 0.0, 1.0);
        EXPECT_NEAR(path.k, c.expectedK, 1e-12) << c.drag;
        EXPECT_TRUE(std::isfinite(path.positionAt(50.0).x())) << c.drag;
    }
}

TEST(ParticlePathDrift, WithDragAndNoGravityTheParticleCoastsToRest)
{
    SceneFx fx = straightEmitter();
    fx.particleGravityX = 0.0;
    fx.particleGravityY = 0.0;
    fx.particleDrag = 0.3;
    const ParticlePath path = ParticlePath::build(fx, 3u, 4.0, 8.0, 1.0);
    const double k = -std::log(0.7);
    const QPointF rest = path.positionAt(2000.0);
    EXPECT_NEAR(rest.x(), 4.0 + kLaunchX / k, 1e-9);
    EXPECT_NEAR(rest.y(), 8.0 + kLaunchY / k, 1e-9);
    EXPECT_NEAR(path.velocityAt(2000.0).x(), 0.0, 1e-12);
}

TEST(ParticlePathWobble, TurbulenceDriftsByTheSeedsPhasesAndItsScaleHasAFloor)
{
    SceneFx fx = straightEmitter();
    fx.particleTurbulence = 4.0;
    fx.particleTurbulenceScale = 0.5;
    const quint32 seed = 0x000ABCDEu; // bits 0-9: 0x0DE = 222, bits 10-19: 0x2AF = 687
    const ParticlePath path = ParticlePath::build(fx, seed, 0.0, 0.0, 1.0);
    const double t = 6.0;
    const double s = 0.5 * t;
    const double gx = std::sin(222 * 0.007 + 2.1 * s);
    const double gy = std::cos(687 * 0.009 + 2.9 * s);
    const QPointF p = path.positionAt(t);
    EXPECT_NEAR(p.x(), kLaunchX * t + 0.5 * 0.1 * t * t + t * gx * 4.0 * 0.15, 1e-9);
    EXPECT_NEAR(p.y(), kLaunchY * t + 0.5 * 0.2 * t * t + t * gy * 4.0 * 0.15, 1e-9);
    // The wobble has no part in the velocity.
    EXPECT_NEAR(path.velocityAt(t).x(), kLaunchX + 0.1 * t, 1e-12);

    // Scale 0 (and below) turns as slowly as 0.01.
    fx.particleTurbulenceScale = 0.0;
    const ParticlePath zero = ParticlePath::build(fx, seed, 0.0, 0.0, 1.0);
    fx.particleTurbulenceScale = 0.01;
    const ParticlePath floor = ParticlePath::build(fx, seed, 0.0, 0.0, 1.0);
    for (double age : {1.0, 13.0, 90.0})
        EXPECT_EQ(zero.positionAt(age), floor.positionAt(age));

    // Turbulence 0 leaves the path ballistic.
    fx.particleTurbulence = 0.0;
    EXPECT_EQ(ParticlePath::build(fx, seed, 0.0, 0.0, 1.0).positionAt(t),
              ParticlePath::build(straightEmitter(), seed, 0.0, 0.0, 1.0).positionAt(t));
}

TEST(ParticlePathWobble, SwayRunsSquareToTheEmitterDirection)
{
    SceneFx fx = straightEmitter();
    fx.particleGravityX = fx.particleGravityY = 0.0;
    fx.particleWindX = fx.particleWindY = 0.0;
    fx.particleSpeedMin = fx.particleSpeedMax = 0.0;
    fx.particleDirectionDeg = 90.0; // sway runs along -x
    fx.particleSwayAmount = 10.0;
    fx.particleSwayFrequency = 0.05;
    const quint32 seed = 4242u;
    const ParticlePath path = ParticlePath::build(fx, seed, 0.0, 0.0, 1.0);
    const double phase = ParticleSim::rand01(seed + 14u) * 2.0 * kPathPi;
    const double freq = 0.05 * (0.75 + 0.5 * ParticleSim::rand01(seed + 17u));
    for (double t : {0.0, 3.0, 11.0}) {
        const double arg = freq * 2.0 * kPathPi * t + phase;
        EXPECT_NEAR(path.positionAt(t).x(), -10.0 * std::sin(arg), 1e-9);
        EXPECT_NEAR(path.positionAt(t).y(), 0.0, 1e-9);
        EXPECT_NEAR(path.velocityAt(t).x(), -std::cos(arg) * 10.0 * 2.0 * kPathPi * freq, 1e-9);
    }

    // A negative frequency is 0: a constant offset and no velocity.
    fx.particleSwayFrequency = -0.2;
    const ParticlePath still = ParticlePath::build(fx, seed, 0.0, 0.0, 1.0);
    for (double t : {0.0, 5.0, 123.0}) {
        EXPECT_NEAR(still.positionAt(t).x(), -10.0 * std::sin(phase), 1e-9);
        EXPECT_EQ(still.velocityAt(t), QPointF(0.0, 0.0));
    }
}

TEST(ParticleGroundLine, OnlyParticlesBornAboveTheLineLand)
{
    SceneFx fx;
    fx.particleGroundEnabled = true;
    fx.particleGroundY = 0.5;
    fx.particleSplashCount = 20;
    const ParticleGround ground = ParticleGround::of(fx, 400);
    EXPECT_EQ(ground.y, 100.0);
    EXPECT_EQ(ground.splashCount, 12);
    EXPECT_EQ(ground.tail(), 10);

    // Straight down at 10 pixels a frame from y 0: the line at 100 is reached at t 10.
    ParticlePath fall;
    fall.vy = 10.0;
    EXPECT_LT(ground.landingTime(fall, 30.0, 9.5), 0.0);
    EXPECT_NEAR(ground.landingTime(fall, 30.0, 25.0), 10.0, 1e-5);
    // Reaching the line exactly at the end of its life counts as landed, at that time.
    EXPECT_EQ(ground.landingTime(fall, 10.0, 20.0), 10.0);
    // A caller with no use for early landings gets an answer below its limit, else the exact one.
    EXPECT_LT(ground.landingTime(fall, 30.0, 25.0, 15.0), 15.0);
    EXPECT_GE(ground.landingTime(fall, 30.0, 25.0, 15.0), 0.0);
    EXPECT_EQ(ground.landingTime(fall, 30.0, 25.0, 9.0), ground.landingTime(fall, 30.0, 25.0));
    // Born on or below the line: never lands, whatever the path.
    for (double y0 : {100.0, 150.0}) {
        ParticlePath below = fall;
        below.y0 = y0;
        EXPECT_LT(ground.landingTime(below, 30.0, 25.0), 0.0) << y0;
    }

    fx.particleSplashCount = -4;
    EXPECT_EQ(ParticleGround::of(fx, 400).tail(), 0);
    fx.particleGroundEnabled = false;
    EXPECT_LT(ParticleGround::of(fx, 400).landingTime(fall, 30.0, 25.0), 0.0);
}

TEST(ParticleGroundLine, DropletsRiseFromTheImpactAndFadeInTenFrames)
{
    SceneFx fx;
    fx.particleGroundEnabled = true;
    fx.particleGroundY = 0.5;
    fx.particleSplashCount = 20;
    fx.particleSplashSize = 4.0;
    fx.particleOpacityStart = 0.8;
    const ParticleGround ground = ParticleGround::of(fx, 400);
    ParticlePath fall;
    fall.x0 = 30.0;
    fall.vy = 10.0;
    fall.seed = 991u;
    const QColor colour(255, 0, 0, 128);

    // At the landing all twelve droplets sit on the line, full size, at opacity 0.8.
    ParticleBatch at;
    appendSplashDroplets(fx, ground, fall, 10.0, 10.0, 1.0, 1.0, colour, at);
    ASSERT_EQ(at.instances.size(), 12u);
    for (std::size_t j = 0; j < 12; ++j) {
        const ParticleInstance& d = at.instances[j];
        EXPECT_FLOAT_EQ(d.x, 30.0f);
        EXPECT_FLOAT_EQ(d.y, 100.0f);
        const double h = (ParticleSim::rand01(991u + 102u + 7u * quint32(j)) * 0.6 + 0.6) * 2.0;
        EXPECT_FLOAT_EQ(d.halfWidth, float(h));
        EXPECT_FLOAT_EQ(d.alpha, float(0.8 * (128.0 / 255.0)));
    }

    // Two frames on, droplet 0 has flown up and out along its own angle.
    ParticleBatch later;
    appendSplashDroplets(fx, ground, fall, 10.0, 12.0, 1.0, 1.0, colour, later);
    const quint32 m = 991u + 102u;
    const double angle = ((ParticleSim::rand01(m - 2u) - 0.5) * 130.0 - 90.0) * ParticleSim::kDeg;
    const double speed = (ParticleSim::rand01(m - 1u) * 1.6 + 0.8) * 2.0;
    const double y = std::sin(angle) * speed * 2.0 + 100.0 + 0.15 * 4.0;
    if (y <= 100.5) {
        ASSERT_FALSE(later.instances.empty());
        EXPECT_NEAR(later.instances[0].x, 30.0 + std::cos(angle) * speed * 2.0, 1e-4);
        EXPECT_NEAR(later.instances[0].y, y, 1e-4);
        EXPECT_FLOAT_EQ(later.instances[0].lifeFraction, 0.2f);
    }

    // Ten frames on they have faded to nothing; just after, they are gone.
    ParticleBatch faded;
    appendSplashDroplets(fx, ground, fall, 10.0, 20.0, 1.0, 1.0, colour, faded);
    for (const ParticleInstance& d : faded.instances)
        EXPECT_EQ(d.alpha, 0.0f);
    ParticleBatch gone;
    appendSplashDroplets(fx, ground, fall, 10.0, 20.001, 1.0, 1.0, colour, gone);
    EXPECT_TRUE(gone.instances.empty());
}

// A far particle's droplets: the depth scale shrinks them and slows them (the base speed is the
// root of the scaled size), the depth fade dims them, and each carries the particle's colour.
TEST(ParticleGroundLine, FarDropletsAreSmallerSlowerAndFainterInTheParticlesColour)
{
    SceneFx fx;
    fx.particleGroundEnabled = true;
    fx.particleGroundY = 0.5;
    fx.particleSplashCount = 6;
    fx.particleSplashSize = 4.0;
    fx.particleOpacityStart = 0.8;
    const ParticleGround ground = ParticleGround::of(fx, 400);
    ParticlePath fall;
    fall.x0 = -20.0;
    fall.vy = 10.0;
    fall.seed = 4242u;
    const QColor colour(40, 120, 200, 255);
    const double depthScale = 0.5;
    const double depthFade = 0.6;
    const double size = depthScale * 4.0; // S
    const double dt = 3.0;

    ParticleBatch at;
    appendSplashDroplets(fx, ground, fall, 10.0, 10.0 + dt, depthScale, depthFade, colour, at);
    int expected = 0;
    for (int j = 0; j < 6; ++j) {
        const quint32 m = 4242u + 102u + 7u * quint32(j);
        const double angle =
            ((ParticleSim::rand01(m - 2u) - 0.5) * 130.0 - 90.0) * ParticleSim::kDeg;
        const double speed = (ParticleSim::rand01(m - 1u) * 1.6 + 0.8) * std::sqrt(size);
        const double y = std::sin(angle) * speed * dt + 100.0 + 0.15 * dt * dt;
        if (y > 100.5)
            continue;
        ASSERT_LT(std::size_t(expected), at.instances.size());
        const ParticleInstance& d = at.instances[std::size_t(expected++)];
        SCOPED_TRACE(j);
        EXPECT_NEAR(d.x, -20.0 + std::cos(angle) * speed * dt, 1e-4);
        EXPECT_NEAR(d.y, y, 1e-4);
        const double h = (ParticleSim::rand01(m) * 0.6 + 0.6) * size * 0.5;
        EXPECT_FLOAT_EQ(d.halfWidth, float(h));
        EXPECT_FLOAT_EQ(d.halfHeight, float(h));
        EXPECT_FLOAT_EQ(d.rotation, 0.0f);
        EXPECT_FLOAT_EQ(d.lifeFraction, float(dt / 10.0));
        EXPECT_FLOAT_EQ(d.alpha, float(depthFade * 0.8 * (1.0 - dt / 10.0)));
        EXPECT_FLOAT_EQ(d.red, float(40 / 255.0));
        EXPECT_FLOAT_EQ(d.green, float(120 / 255.0));
        EXPECT_FLOAT_EQ(d.blue, float(200 / 255.0));
    }
    EXPECT_EQ(at.instances.size(), std::size_t(expected));
    EXPECT_GT(expected, 0) << "some droplets are still in the air";
}
