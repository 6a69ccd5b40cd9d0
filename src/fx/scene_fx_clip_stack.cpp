#include "fx/scene_fx_clip_stack.h"

#include "fx/fx_clips.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_property_catalog.h"
#include "model/fx_types.h"

#include <algorithm>
#include <cmath>
#include <map>

bool hasSceneFilterClips(const std::vector<FxClip>& clips)
{
    for (const FxClip& clip : clips)
        if (clip.scope == FxClipScope::Scene && !isSceneFxEmitterType(clip.type))
            return true;
    return false;
}

bool storedSceneFxInRange(const SceneFx& fx, double frame)
{
    const double f = std::floor(frame);
    const int start = fx.particleStartFrame;
    const int end = fx.particleEndFrame;
    if (f < start || (end >= start && end < f))
        return false;
    if (fx.particleIsPerpetual)
        return fx.particlePerpetualDurationFrames <= 0 ||
               f < double(start) + fx.particlePerpetualDurationFrames;
    return true;
}

std::vector<SceneFx> sceneFxStackFromFilterClips(const std::vector<FxClip>& clips,
                                                 const std::vector<SceneFx>& stored, double frame)
{
    std::vector<const FxClip*> filters;
    for (const FxClip& clip : clips)
        if (clip.scope == FxClipScope::Scene && !clip.isSceneEmitter())
            filters.push_back(&clip);
    std::stable_sort(filters.begin(), filters.end(), [](const FxClip* a, const FxClip* b) {
        return a->stack != b->stack ? a->stack < b->stack : a->id < b->id;
    });
    // One clip per stack index; in sorted order the last, the highest id, wins.
    std::map<int, const FxClip*> byIndex;
    for (const FxClip* clip : filters)
        byIndex[clip->stack] = clip;

    const auto storedEntry = [frame](const SceneFx& entry) {
        SceneFx copy = entry;
        copy.inRange = storedSceneFxInRange(copy, frame);
        return copy;
    };
    const auto clipEntry = [frame](const FxClip& clip) {
        SceneFx fx;
        fx.type = clip.type;
        fx.tweenType = clip.type == SceneFxInvert ? 0 : 1;
        applySceneFxClipProperties(fx, clip, frame);
        fx.inRange = fxClipCovers(clip, frame);
        return fx;
    };

    // Slots run from 0 to the largest stack index; a slot without a clip takes the next stored
    // entry while there is one and otherwise stays empty. The stack index comes from a file, so
    // the walk jumps over runs of empty slots instead of visiting them: the work is bounded by
    // the number of clips and entries, not by the largest index.
    std::vector<SceneFx> stack;
    stack.reserve(byIndex.size() + stored.size());
    std::size_t next = 0;
    auto it = byIndex.lower_bound(0); // a negative index names no slot
    long long slot = 0;
    while (it != byIndex.end()) {
        if (it->first == slot) {
            stack.push_back(clipEntry(*it->second));
            ++it;
            ++slot;
        } else if (next < stored.size()) {
            stack.push_back(storedEntry(stored[next++]));
            ++slot;
        } else {
            slot = it->first;
        }
    }
    for (; next < stored.size(); ++next)
        stack.push_back(storedEntry(stored[next]));
    return stack;
}

void overlaySceneFxClipProperties(std::vector<SceneFx>& stack, const std::vector<FxClip>& clips,
                                  double frame)
{
    if (clips.empty())
        return;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        SceneFx& fx = stack[i];
        const int found =
            pairFxClip(clips, FxClipPairing::SceneOverlay, fx.clipId, fx.type, static_cast<int>(i));
        if (found < 0)
            continue;
        const FxClip& clip = clips[static_cast<std::size_t>(found)];
        if (!isSceneFxEmitterType(fx.type))
            applySceneFxClipProperties(fx, clip, frame);
        fx.inRange = fxClipCovers(clip, frame);
    }
}
