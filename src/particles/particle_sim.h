#pragma once

#include "particles/particle_batch.h"

#include <QtGlobal>

#include <vector>

struct ParticleCurve;
struct SceneFx;

// The pure functions every particle producer shares (seeded randomness and scene coordinates), and
// the stateless evaluation of a Particles emitter. Particles are never simulated step by step: each
// one follows in closed form from the emitter's settings, the frame and a seed of its own, so any
// frame can be drawn in any order with identical results.
namespace ParticleSim {

// Degrees to radians, as every producer converts them.
inline constexpr double kDeg = 0.017453292519968373;

// The 32-bit integer hash known as lowbias32; wraps modulo 2^32.
quint32 hash32(quint32 x);
// The low 24 bits of hash32(x) as a fraction: within [0, 1 - 2^-24].
double rand01(quint32 x);
// v limited to [0, 1]; a NaN passes through.
double clamp01(double v);
// A normalised coordinate (-1 one edge, 1 the other) to scene pixels from the centre.
double resolveAxis(double value, double extent);
// A normalised extent (a fraction of the scene size, sign ignored) to scene pixels.
double resolveExtent(double value, double extent);

// Appends the batches of one Particles or Light Effects emitter at a frame, without state; nothing
// for a disabled emitter, one whose frame range excludes the frame, or another type. What `out`
// held before stays in front of the new batches.
void appendEmitterBatches(const SceneFx& emitter, int frame, int sceneWidth, int sceneHeight,
                          double framesPerSecond, std::vector<ParticleBatch>& out);

} // namespace ParticleSim

// The value of a life curve at t: the identity with fewer than two points, the end points' values
// outside them, and a smoothstep between neighbouring points.
double sampleParticleCurve(const ParticleCurve& curve, double t);
