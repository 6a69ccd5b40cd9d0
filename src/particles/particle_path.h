#pragma once

#include "particles/particle_batch.h"

#include <QColor>
#include <QPointF>
#include <QtGlobal>

struct SceneFx;

// Where one particle is at any age, in closed form: launch speed, wind, gravity and drag, a
// turbulent wobble and a sideways sway. Built at the particle's birth and dropped after use.
// Positions are scene pixels from the scene centre (y downwards), ages are frames.
struct ParticlePath
{
    double x0 = 0.0; // birth position
    double y0 = 0.0;
    double vx = 0.0; // launch velocity, pixels per frame
    double vy = 0.0;
    double ax = 0.0; // acceleration, pixels per frame squared
    double ay = 0.0;
    double k = 0.0; // drag constant per frame; 0 means no drag
    quint32 seed = 0;
    double turbulence = 0.0;
    double turbulenceScale = 0.0;
    double swayDirX = 0.0; // unit vector
    double swayDirY = 0.0;
    double swayAmplitude = 0.0; // pixels; 0 means no sway
    double swayFrequency = 0.0; // cycles per frame
    double swayPhase = 0.0;     // radians

    // The path of the particle with this seed, born at (x0, y0); depthScale shrinks the speeds,
    // forces and sway of far particles.
    static ParticlePath build(const SceneFx& emitter, quint32 seed, double x0, double y0,
                              double depthScale);

    QPointF positionAt(double t) const;
    QPointF velocityAt(double t) const;
};

// The ground line of an emitter, and its splashes.
struct ParticleGround
{
    bool enabled = false;
    double y = 0.0;      // scene pixels from the centre
    int splashCount = 0; // 0..12
    // Frames a particle is kept past its lifetime so that its droplets can finish.
    int tail() const { return enabled && splashCount >= 1 ? 10 : 0; }

    static ParticleGround of(const SceneFx& emitter, int sceneHeight);

    // The landing time of a particle of this lifetime at this age, or a negative value while it
    // has not landed (or cannot: born on or below the line). A caller that has no use for a
    // landing before notBefore lets the search stop as soon as the landing is known to be
    // earlier; the time returned then is merely some time before notBefore.
    double landingTime(const ParticlePath& path, double life, double age,
                       double notBefore = -1.0) const;
};

// Appends the droplets a landed particle throws up, dt frames after landing at landingTime.
void appendSplashDroplets(const SceneFx& emitter, const ParticleGround& ground,
                          const ParticlePath& path, double landingTime, double age,
                          double depthScale, double depthFade, const QColor& color,
                          ParticleBatch& splash);
