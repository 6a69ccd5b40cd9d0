/*
 * Lays a preset onto an emitter by copying the whole preset and then restoring the target's own
 * fields.
 */
#include "particles/particle_presets.h"

SceneFx ParticlePresets::applyTo(const SceneFx& preset, const SceneFx& target)
{
    // Any SceneFx field not restored below comes from the preset, so a new field that belongs to
    // the emitter itself needs a line here.
    SceneFx out = preset;
    out.type = target.type;
    out.enabled = target.enabled;
    out.tweenType = target.tweenType;
    out.particleEmitterId = target.particleEmitterId;
    out.particleStartFrame = target.particleStartFrame;
    out.particleEndFrame = target.particleEndFrame;
    out.particleRenderPlacement = target.particleRenderPlacement;
    out.particleRenderLayer = target.particleRenderLayer;
    out.particleIsPerpetual = target.particleIsPerpetual;
    out.particlePerpetualDurationFrames = target.particlePerpetualDurationFrames;
    out.emitterMotion = target.emitterMotion;
    out.emitterSize = target.emitterSize;
    out.emitterArea = target.emitterArea;
    return out;
}
