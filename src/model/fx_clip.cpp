/*
 * Compares effect values by kind, shifts clips and their keys in time, finds clips by id and hands
 * out new ids.
 */
#include "model/fx_clip.h"

#include "model/next_free_id.h"

#include <algorithm>
#include <climits>

bool FxValue::operator==(const FxValue& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case 0:
        return v == other.v;
    case 1:
        return intValue == other.intValue;
    case 2:
        return flag == other.flag;
    case 3:
        return color == other.color;
    case 4:
        return v == other.v && y == other.y;
    // Two values of the same unknown kind count as equal, whatever their fields hold.
    default:
        return true;
    }
}

void shiftFxClipFrames(FxClip& clip, int fromFrame, int delta)
{
    if (delta == 0)
        return;
    // Start and end move independently, so a clip that spans the frame changes length: with
    // `fromFrame` 10 and `delta` 5, 4..20 becomes 4..25.
    if (clip.in >= fromFrame)
        clip.in = std::max(clip.in + delta, 0);
    if (clip.out >= 0 && clip.out >= fromFrame)
        clip.out = std::max(clip.out + delta, 0);

    for (FxProperty& property : clip.properties) {
        if (property.keys.empty())
            continue;
        // A negative shift can land a key on another's frame. Keys are re-inserted one by one in
        // ascending order, and the one later in the list wins: keys 8 and 12, shifted by -4 from
        // frame 10, leave a single key at 8 with the value and tween of the old 12.
        std::vector<FxValueKey> rebuilt;
        rebuilt.reserve(property.keys.size());
        for (FxValueKey key : property.keys) {
            if (key.f >= fromFrame)
                key.f = std::max(key.f + delta, 0);
            auto it = std::lower_bound(rebuilt.begin(), rebuilt.end(), key.f,
                                       [](const FxValueKey& k, int f) { return k.f < f; });
            if (it != rebuilt.end() && it->f == key.f) {
                it->value = key.value;
                it->tween = key.tween;
            } else {
                rebuilt.insert(it, key);
            }
        }
        property.keys = std::move(rebuilt);
        property.animated = true;
    }
}

VK_DEFINE_METATYPE(FxClip)
VK_DEFINE_METATYPE(std::vector<FxClip>)

FxClip* findFxClip(std::vector<FxClip>& clips, int id)
{
    if (id < 0)
        return nullptr;
    for (FxClip& clip : clips)
        if (clip.id == id)
            return &clip;
    return nullptr;
}

const FxClip* findFxClip(const std::vector<FxClip>& clips, int id)
{
    if (id < 0)
        return nullptr;
    for (const FxClip& clip : clips)
        if (clip.id == id)
            return &clip;
    return nullptr;
}

int takeFxClipId(const std::vector<FxClip>& clips, int& nextId)
{
    const auto inUse = [&](int id) {
        return std::any_of(clips.begin(), clips.end(),
                           [id](const FxClip& c) { return c.id == id; });
    };
    // With clips 1, 2 and 5 and a counter at 5, the counter's id is taken, so 3 is handed out and
    // the counter becomes 4.
    int id = nextId;
    if (id < 1 || id == INT_MAX || inUse(id)) {
        std::vector<int> used;
        used.reserve(clips.size());
        for (const FxClip& clip : clips)
            used.push_back(clip.id);
        id = nextFreeId(used);
    }
    // At the largest int the counter stays put, as adding one would overflow.
    nextId = id < INT_MAX ? id + 1 : id;
    return id;
}
