#include "fx/scene_fx_clip_stack.h"

#include "fx/fx_types.h"

bool hasSceneFilterClips(const std::vector<FxClip>& clips)
{
    for (const FxClip& clip : clips)
        if (clip.scope == FxClipScope::Scene && !isSceneFxEmitterType(clip.type))
            return true;
    return false;
}

std::vector<SceneFx> sceneFxStackFromFilterClips(const std::vector<FxClip>&,
                                                 const std::vector<SceneFx>& emitters, int)
{
    // Placeholder until effect clips build their filters: only the emitters take part.
    return emitters;
}

void overlaySceneFxClipProperties(const std::vector<FxClip>&, int, std::vector<SceneFx>&)
{
    // Placeholder until effect clips key their properties.
}
