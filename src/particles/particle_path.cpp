/*
 * Works out a particle's flight from its seed and the emitter's settings, without stepping through
 * earlier frames. build makes the random draws once and stores the coefficients, which positionAt
 * and velocityAt then evaluate for a given age. ParticleGround searches positionAt for the moment
 * of landing, and appendSplashDroplets throws the droplets from that moment and place. The same
 * inputs give the same picture, in whatever order frames are asked for.
 */
#include "particles/particle_path.h"

#include "model/scene_fx.h"
#include "particles/particle_sim.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Drag at 1 would stop a particle dead at birth (and its constant would be infinite).
constexpr double kMostDrag = 0.95;
// Droplets live this many frames after the landing.
constexpr double kSplashFrames = 10.0;

} // namespace

// Each random draw adds its own offset to the seed (4, 5, 14, 17). Reusing an offset would tie two
// properties together, and changing one alters how existing emitters look.
ParticlePath ParticlePath::build(const SceneFx& fx, quint32 seed, double x0, double y0,
                                 double depthScale)
{
    using ParticleSim::rand01;
    ParticlePath p;
    p.x0 = x0;
    p.y0 = y0;
    p.seed = seed;

    // The two speeds may come in either order: 8 and 2 give speedLo 2 and speedRange 6, so a draw
    // of 0.5 means speed 5 before depthScale.
    const double speedLo = std::min(fx.particleSpeedMin, fx.particleSpeedMax);
    const double speedRange = std::max(fx.particleSpeedMin, fx.particleSpeedMax) - speedLo;
    const double speed = (rand01(seed + 4u) * speedRange + speedLo) * depthScale;
    // The spread is the full width of the cone: direction 90 with spread 60 gives angles from 60
    // up to 120 degrees.
    const double theta =
        ((rand01(seed + 5u) - 0.5) * fx.particleSpreadDeg + fx.particleDirectionDeg) *
        ParticleSim::kDeg;
    // Wind is part of the launch velocity, not a lasting force, so drag wears it away with the
    // rest.
    p.vx = fx.particleWindX * depthScale + speed * std::cos(theta);
    p.vy = fx.particleWindY * depthScale + speed * std::sin(theta);
    p.ax = fx.particleGravityX * depthScale;
    p.ay = fx.particleGravityY * depthScale;

    // The distance to the terminal velocity shrinks by 1 - c a frame.
    const double c = std::clamp(fx.particleDrag, 0.0, kMostDrag);
    // Chosen so that exp(-k) equals 1 - c: a drag of 0.2 gives k of about 0.223, and 80% of the
    // gap is left after each frame.
    p.k = c > 0.0 ? -std::log(1.0 - c) : 0.0;

    p.turbulence = fx.particleTurbulence;
    p.turbulenceScale = fx.particleTurbulenceScale;

    if (fx.particleSwayAmount > 0.0) {
        // Square to the emitter's direction, not to the particle's own launch direction.
        const double phi = fx.particleDirectionDeg * ParticleSim::kDeg;
        p.swayDirX = -std::sin(phi);
        p.swayDirY = std::cos(phi);
        p.swayAmplitude = fx.particleSwayAmount * depthScale;
        p.swayFrequency =
            std::max(fx.particleSwayFrequency, 0.0) * (0.75 + 0.5 * rand01(seed + 17u));
        p.swayPhase = rand01(seed + 14u) * 2.0 * kPi;
    }
    return p;
}

QPointF ParticlePath::positionAt(double t) const
{
    double x, y;
    // Near zero, dividing by k would break down, so the drag-free formula, which is the limit of
    // this one, takes over.
    if (k > 1e-9) {
        const double e = std::exp(-k * t);
        const double tx = ax / k; // terminal velocity
        const double ty = ay / k;
        // The integral of exp(-k * t) from birth, which levels off at 1 / k.
        const double f = (1.0 - e) / k;
        x = (x0 + f * (vx - tx)) + t * tx;
        y = (y0 + f * (vy - ty)) + t * ty;
    } else {
        x = (vx * t + x0) + (0.5 * t * t) * ax;
        y = (vy * t + y0) + (0.5 * t * t) * ay;
    }
    // The wobble grows with age and is zero at birth. It shifts each axis by at most 0.15 * t *
    // turbulence: 30 pixels for turbulence 10 at age 20.
    if (turbulence > 0.0) {
        // Each particle wobbles with phases of its own, from bits 0-9 and 10-19 of its seed.
        const double s = std::max(turbulenceScale, 0.01) * t;
        const double gx = std::sin(double(seed & 0x3FFu) * 0.007 + 2.1 * s);
        const double gy = std::cos(double((seed >> 10) & 0x3FFu) * 0.009 + 2.9 * s);
        x += t * (gx * turbulence) * 0.15;
        y += t * (gy * turbulence) * 0.15;
    }
    if (swayAmplitude > 0.0) {
        const double offset = swayAmplitude * std::sin(swayFrequency * kTwoPi * t + swayPhase);
        x += swayDirX * offset;
        y += swayDirY * offset;
    }
    return QPointF(x, y);
}

QPointF ParticlePath::velocityAt(double t) const
{
    double x, y;
    if (k > 1e-9) {
        const double e = std::exp(-k * t);
        const double tx = ax / k;
        const double ty = ay / k;
        x = tx + (vx - tx) * e;
        y = ty + (vy - ty) * e;
    } else {
        x = vx + ax * t;
        y = vy + ay * t;
    }
    if (swayAmplitude > 0.0) {
        // The time derivative of the sway offset in positionAt; the two must change together.
        // Amplitude 10 at 0.05 cycles per frame peaks at about 3.14 pixels per frame.
        const double rate = std::cos(swayFrequency * kTwoPi * t + swayPhase) *
                            (swayAmplitude * 2.0 * kPi * swayFrequency);
        x += swayDirX * rate;
        y += swayDirY * rate;
    }
    return QPointF(x, y);
}

ParticleGround ParticleGround::of(const SceneFx& fx, int sceneHeight)
{
    ParticleGround g;
    g.enabled = fx.particleGroundEnabled;
    // Leaves splashCount at 0, so tail() is 0 and landingTime reports no landing.
    if (!g.enabled)
        return g;
    g.y = ParticleSim::resolveAxis(fx.particleGroundY, sceneHeight);
    g.splashCount = std::clamp(fx.particleSplashCount, 0, 12);
    return g;
}

double ParticleGround::landingTime(const ParticlePath& path, double life, double age,
                                   double notBefore) const
{
    // Written as a negated comparison so that a NaN height also counts as no landing.
    if (!enabled || !(path.y0 < y))
        return -1.0;
    // Capped at the lifetime, so a particle kept on for its splash tail still reports the landing
    // it made while alive.
    const double tEnd = std::min(life, age);
    if (!(path.positionAt(tEnd).y() >= y))
        return -1.0;
    // Throughout the search the particle is above the line at lo and on or below it at hi.
    double lo = 0.0;
    double hi = tEnd;
    // 22 halvings narrow a span of 100 frames to about 0.00002 of a frame.
    for (int step = 0; step < 22; ++step) {
        // The halving only ever lowers hi, so the answer is below notBefore already.
        if (hi < notBefore)
            return hi;
        const double mid = (lo + hi) * 0.5;
        if (path.positionAt(mid).y() < y)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

void appendSplashDroplets(const SceneFx& fx, const ParticleGround& ground, const ParticlePath& path,
                          double landingTime, double age, double depthScale, double depthFade,
                          const QColor& color, ParticleBatch& splash)
{
    using ParticleSim::rand01;
    const double dt = age - landingTime;
    if (ground.splashCount < 1 || !(dt >= 0.0 && dt <= kSplashFrames))
        return;
    const double impactX = path.positionAt(landingTime).x();
    const double size = depthScale * std::max(fx.particleSplashSize, 0.5);
    const double f = dt / kSplashFrames;
    const double opacity = depthFade * ParticleSim::clamp01(fx.particleOpacityStart) * (1.0 - f);
    // Launch speed follows the square root of the size, so droplets four times as large fly twice
    // as fast.
    const double baseSpeed = std::sqrt(size);
    const double fall = 0.15 * dt * dt;
    const float alpha = float(ParticleSim::clamp01(opacity) * color.alphaF());
    for (int j = 0; j < ground.splashCount; ++j) {
        // Droplet j draws from seed offsets 100 + 7j to 102 + 7j, so no two droplets share a draw.
        const quint32 m = path.seed + 102u + 7u * quint32(j);
        // Upwards, within 65 degrees either side of straight up.
        const double angle = ((rand01(m - 2u) - 0.5) * 130.0 - 90.0) * ParticleSim::kDeg;
        const double speed = (rand01(m - 1u) * 1.6 + 0.8) * baseSpeed;
        const double y = std::sin(angle) * speed * dt + ground.y + fall;
        if (y > ground.y + 0.5)
            continue; // fallen back through the line
        const double x = std::cos(angle) * speed * dt + impactX;
        // Half the droplet's side, between 0.3 and 0.6 of size.
        const double h = (rand01(m) * 0.6 + 0.6) * size * 0.5;
        ParticleInstance d;
        d.x = float(x);
        d.y = float(y);
        d.halfWidth = float(h);
        d.halfHeight = float(h);
        d.lifeFraction = float(f);
        d.red = float(color.redF());
        d.green = float(color.greenF());
        d.blue = float(color.blueF());
        d.alpha = alpha;
        splash.instances.push_back(d);
    }
}
