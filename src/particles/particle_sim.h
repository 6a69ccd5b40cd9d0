#pragma once

#include "particles/particle_batch.h"

#include <vector>

struct SceneFx;

namespace ParticleSim {

// Appends the batches of one Particles or Light Effects emitter at a frame, without state; nothing
// for a disabled emitter, one whose frame range excludes the frame, or another type.
void appendEmitterBatches(const SceneFx& emitter, int frame, int sceneWidth, int sceneHeight,
                          double framesPerSecond, std::vector<ParticleBatch>& out);

} // namespace ParticleSim
