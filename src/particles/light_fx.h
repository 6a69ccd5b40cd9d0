#pragma once

#include "particles/particle_batch.h"

#include <vector>

struct SceneFx;

namespace LightFx {

// Appends the batches of a Light Effects emitter at a frame (bolts, arcs, pulse rings, orbs,
// sparks, flash); nothing before its start frame or after its end frame (an end below the start
// means no end).
void appendBatches(const SceneFx& emitter, int frame, int sceneWidth, int sceneHeight,
                   std::vector<ParticleBatch>& out);

} // namespace LightFx
