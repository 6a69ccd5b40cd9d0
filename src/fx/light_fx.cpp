#include "fx/light_fx.h"

void LightFx::appendBatches(const SceneFx&, int, int, int, std::vector<ParticleBatch>&)
{
    // Pending: the bolts, arcs, pulses, orbs, sparks and flash come with the light effect batches;
    // until then a Light Effects emitter draws nothing.
}
