#include "particles/particle_sim.h"

void ParticleSim::appendEmitterBatches(const SceneFx&, int, int, int, double,
                                       std::vector<ParticleBatch>&)
{
    // Pending: the emitter evaluation comes with the particles subsystem; until then an emitter
    // produces no particles.
}
