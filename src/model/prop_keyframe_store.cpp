/*
 * Keeps the scene-wide keys in one map or set per kind, indexed by absolute frame, and edits them
 * by kind, by frame or along the whole timeline. Snapshots carry the keys of a frame out of the
 * store and back in, either replacing or adding to what is there. Effect stacks need extra care
 * because their emitters hold frame numbers of their own, which must shift when a stack key is
 * copied or moved. Effect clips sit in a separate list: shiftKeys passes over them too, but the
 * per-frame queries, erases and snapshots leave them out.
 */
#include "model/prop_keyframe_store.h"

#include "model/fx_clip.h"
#include "model/scene_defaults.h"

#include <algorithm>

PropKeyframeFrameSnapshot::PropKeyframeFrameSnapshot() noexcept = default;
PropKeyframeFrameSnapshot::PropKeyframeFrameSnapshot(const PropKeyframeFrameSnapshot& other) =
    default;
PropKeyframeFrameSnapshot::PropKeyframeFrameSnapshot(PropKeyframeFrameSnapshot&& other) noexcept =
    default;
PropKeyframeFrameSnapshot&
PropKeyframeFrameSnapshot::operator=(const PropKeyframeFrameSnapshot& other) = default;
PropKeyframeFrameSnapshot&
PropKeyframeFrameSnapshot::operator=(PropKeyframeFrameSnapshot&& other) noexcept = default;
PropKeyframeFrameSnapshot::~PropKeyframeFrameSnapshot() = default;

PropKeyframeStore::PropKeyframeStore() noexcept = default;
PropKeyframeStore::PropKeyframeStore(const PropKeyframeStore& other) = default;
PropKeyframeStore::PropKeyframeStore(PropKeyframeStore&& other) noexcept = default;
PropKeyframeStore& PropKeyframeStore::operator=(const PropKeyframeStore& other) = default;
PropKeyframeStore& PropKeyframeStore::operator=(PropKeyframeStore&& other) noexcept = default;
PropKeyframeStore::~PropKeyframeStore() = default;

namespace {

// Keys pushed below frame 0 are held at 0, not dropped, and the later one in the list wins a
// shared frame. With frames 2, 5 and 9 and a delta of -6, the keys land on 0, 0 and 3, and the key
// from 5 replaces the key from 2.
template <typename Key> void shiftEmitterKeys(std::vector<Key>& keys, int delta)
{
    std::vector<Key> rebuilt;
    rebuilt.reserve(keys.size());
    for (Key key : keys) {
        key.frame = std::max(key.frame + delta, 0);
        auto same = std::find_if(rebuilt.begin(), rebuilt.end(),
                                 [&](const Key& k) { return k.frame == key.frame; });
        if (same != rebuilt.end())
            *same = key;
        else
            rebuilt.push_back(key);
    }
    std::stable_sort(rebuilt.begin(), rebuilt.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    keys = std::move(rebuilt);
}

// Rebuilds one map in ascending order of the old frames: keys before `fromFrame` stay, the others
// move by `delta`; negative frames are dropped and a later old key wins a shared frame.
template <typename Map> void shiftMap(Map& map, int fromFrame, int delta)
{
    Map rebuilt;
    for (auto& [frame, value] : map) {
        // With fromFrame 10 and delta -7, keys at 3, 10 and 12 go to 3, 3 and 5; the key from 10
        // comes later and replaces the one at 3.
        const int target = frame < fromFrame ? frame : frame + delta;
        if (target < 0)
            continue;
        rebuilt.insert_or_assign(target, std::move(value));
    }
    map = std::move(rebuilt);
}

// Follows the same rule as shiftMap so markers stay aligned with the keys; markers that meet on
// one frame merge into one.
void shiftSet(std::set<int>& markers, int fromFrame, int delta)
{
    std::set<int> rebuilt;
    for (int frame : markers) {
        const int target = frame < fromFrame ? frame : frame + delta;
        if (target >= 0)
            rebuilt.insert(target);
    }
    markers = std::move(rebuilt);
}

// A missing source leaves the target frame as it was, rather than erasing its key.
template <typename Map> void copyKey(Map& map, int fromFrame, int toFrame)
{
    const auto it = map.find(fromFrame);
    if (it == map.end())
        return;
    map[toFrame] = it->second; // inserting into a map keeps `it` valid
}

} // namespace

BackgroundKeyframe::BackgroundKeyframe() : paint(SceneDefaults::builtInDefaultBackgroundGradient())
{}

void shiftSceneFxEmitterTiming(std::vector<SceneFx>& stack, int delta)
{
    for (SceneFx& fx : stack) {
        if (fx.type != SceneFxParticles && fx.type != SceneFxLightEffects)
            continue;
        const int oldStart = fx.particleStartFrame;
        const int newStart = std::max(oldStart + delta, 0);
        // An end before the start is left untouched. Otherwise the end moves too, but never before
        // the new start: start 10 and end 12 with delta -15 give a start of 0 and an end of
        // max(-3, 0), which is 0.
        if (fx.particleEndFrame >= oldStart)
            fx.particleEndFrame = std::max(fx.particleEndFrame + delta, newStart);
        fx.particleStartFrame = newStart;
        shiftEmitterKeys(fx.emitterMotion, delta);
        shiftEmitterKeys(fx.emitterSize, delta);
        shiftEmitterKeys(fx.emitterArea, delta);
    }
}

// Counts effect clips too, so a store with no key at any frame can still be non-empty.
bool PropKeyframeStore::empty() const
{
    return cameraKeys.empty() && soundKeys.empty() && backgroundKeys.empty() && fxKeys.empty() &&
           windKeys.empty() && physicsStartMarkers.empty() && physicsEndMarkers.empty() &&
           sceneFxClips.empty();
}

void PropKeyframeStore::clear()
{
    cameraKeys.clear();
    soundKeys.clear();
    backgroundKeys.clear();
    fxKeys.clear();
    windKeys.clear();
    physicsStartMarkers.clear();
    physicsEndMarkers.clear();
    sceneFxClips.clear();
    // Numbering can restart because no clip is left to share an id.
    nextSceneFxClipId = 1;
}

// Even a plain read through this adds a key when the frame has none, so test with hasCameraAt
// first if that matters. The reference survives inserts at other frames, but a shift by shiftKeys
// rebuilds the map and leaves it dangling; the other accessors behave alike.
CameraKeyframe& PropKeyframeStore::cameraAt(int frame)
{
    return cameraKeys[frame];
}

SoundKeyframe& PropKeyframeStore::soundAt(int frame)
{
    return soundKeys[frame];
}

BackgroundKeyframe& PropKeyframeStore::backgroundAt(int frame)
{
    return backgroundKeys[frame];
}

// A new key holds an empty stack, and hasFxAt reports it as a key all the same.
std::vector<SceneFx>& PropKeyframeStore::fxAt(int frame)
{
    return fxKeys[frame];
}

WindKeyframe& PropKeyframeStore::windAt(int frame)
{
    return windKeys[frame];
}

void PropKeyframeStore::eraseCameraAt(int frame)
{
    cameraKeys.erase(frame);
}

void PropKeyframeStore::eraseSoundAt(int frame)
{
    soundKeys.erase(frame);
}

void PropKeyframeStore::eraseBackgroundAt(int frame)
{
    backgroundKeys.erase(frame);
}

void PropKeyframeStore::eraseFxAt(int frame)
{
    fxKeys.erase(frame);
}

void PropKeyframeStore::eraseWindAt(int frame)
{
    windKeys.erase(frame);
}

bool PropKeyframeStore::hasAnyKeyAt(int frame) const
{
    return hasCameraAt(frame) || hasSoundAt(frame) || hasBackgroundAt(frame) || hasFxAt(frame) ||
           hasWindAt(frame) || physicsStartMarkers.count(frame) || physicsEndMarkers.count(frame);
}

std::set<int> PropKeyframeStore::allAbsFrames() const
{
    std::set<int> frames;
    const auto addKeys = [&frames](const auto& map) {
        for (const auto& entry : map)
            frames.insert(entry.first);
    };
    addKeys(cameraKeys);
    addKeys(soundKeys);
    addKeys(backgroundKeys);
    addKeys(fxKeys);
    addKeys(windKeys);
    frames.insert(physicsStartMarkers.begin(), physicsStartMarkers.end());
    frames.insert(physicsEndMarkers.begin(), physicsEndMarkers.end());
    return frames;
}

// Covers the same seven kinds as hasAnyKeyAt, which is false for the frame afterwards. A new kind
// must be added to both.
void PropKeyframeStore::eraseAllAt(int frame)
{
    cameraKeys.erase(frame);
    soundKeys.erase(frame);
    backgroundKeys.erase(frame);
    fxKeys.erase(frame);
    windKeys.erase(frame);
    physicsStartMarkers.erase(frame);
    physicsEndMarkers.erase(frame);
}

void PropKeyframeStore::copyCameraTo(int fromFrame, int toFrame)
{
    copyKey(cameraKeys, fromFrame, toFrame);
}

void PropKeyframeStore::copySoundTo(int fromFrame, int toFrame)
{
    copyKey(soundKeys, fromFrame, toFrame);
}

void PropKeyframeStore::copyBackgroundTo(int fromFrame, int toFrame)
{
    copyKey(backgroundKeys, fromFrame, toFrame);
}

void PropKeyframeStore::copyWindTo(int fromFrame, int toFrame)
{
    copyKey(windKeys, fromFrame, toFrame);
}

// The emitters store absolute frames, so a plain copyKey would leave the copy with the source's
// timing. Copying from 10 to 25 turns an emitter start of 12 into 27; the shift works on a
// separate stack, so the source key keeps its own frames.
void PropKeyframeStore::copyFxTo(int fromFrame, int toFrame)
{
    const auto it = fxKeys.find(fromFrame);
    if (it == fxKeys.end())
        return;
    std::vector<SceneFx> stack = it->second;
    shiftSceneFxEmitterTiming(stack, toFrame - fromFrame);
    fxKeys[toFrame] = std::move(stack);
}

void PropKeyframeStore::shiftKeys(int fromFrame, int delta)
{
    if (delta == 0)
        return;
    // This must run before shiftMap, while the map still holds the old frames. With fromFrame 20
    // and delta -5 a key at 20 ends up at 15, where this test would no longer pick it.
    for (auto& [frame, stack] : fxKeys)
        if (frame >= fromFrame)
            shiftSceneFxEmitterTiming(stack, delta);
    shiftMap(cameraKeys, fromFrame, delta);
    shiftMap(soundKeys, fromFrame, delta);
    shiftMap(backgroundKeys, fromFrame, delta);
    shiftMap(fxKeys, fromFrame, delta);
    shiftMap(windKeys, fromFrame, delta);
    shiftSet(physicsStartMarkers, fromFrame, delta);
    shiftSet(physicsEndMarkers, fromFrame, delta);
    for (FxClip& clip : sceneFxClips)
        shiftFxClipFrames(clip, fromFrame, delta);
}

// Looks keys up with find, so taking a snapshot never creates one. An fx key with an empty stack
// is recorded as present, which keeps it distinct from having no key.
PropKeyframeFrameSnapshot PropKeyframeStore::snapshotAt(int frame) const
{
    PropKeyframeFrameSnapshot snapshot;
    if (const auto it = cameraKeys.find(frame); it != cameraKeys.end()) {
        snapshot.camera = it->second;
        snapshot.hasCamera = true;
    }
    if (const auto it = soundKeys.find(frame); it != soundKeys.end()) {
        snapshot.sound = it->second;
        snapshot.hasSound = true;
    }
    if (const auto it = backgroundKeys.find(frame); it != backgroundKeys.end())
        snapshot.background = it->second;
    if (const auto it = fxKeys.find(frame); it != fxKeys.end())
        snapshot.fx = it->second;
    if (const auto it = windKeys.find(frame); it != windKeys.end())
        snapshot.wind = it->second;
    snapshot.physicsStartMarker = physicsStartMarkers.count(frame) > 0;
    snapshot.physicsEndMarker = physicsEndMarkers.count(frame) > 0;
    return snapshot;
}

// A kind that is present replaces the whole record at the frame, with no mixing of fields; a false
// marker leaves an existing marker in place.
void PropKeyframeStore::mergeSnapshot(int frame, const PropKeyframeFrameSnapshot& snapshot)
{
    if (snapshot.hasCamera)
        cameraKeys[frame] = snapshot.camera;
    if (snapshot.hasSound)
        soundKeys[frame] = snapshot.sound;
    if (snapshot.background)
        backgroundKeys[frame] = *snapshot.background;
    if (snapshot.fx)
        fxKeys[frame] = *snapshot.fx;
    if (snapshot.wind)
        windKeys[frame] = *snapshot.wind;
    if (snapshot.physicsStartMarker)
        physicsStartMarkers.insert(frame);
    if (snapshot.physicsEndMarker)
        physicsEndMarkers.insert(frame);
}

// Passing back what snapshotAt returned for a frame restores its keys and markers, including the
// absence of a kind.
void PropKeyframeStore::applySnapshot(int frame, const PropKeyframeFrameSnapshot& snapshot)
{
    if (snapshot.hasCamera)
        cameraKeys[frame] = snapshot.camera;
    else
        cameraKeys.erase(frame);
    if (snapshot.hasSound)
        soundKeys[frame] = snapshot.sound;
    else
        soundKeys.erase(frame);
    if (snapshot.background)
        backgroundKeys[frame] = *snapshot.background;
    else
        backgroundKeys.erase(frame);
    if (snapshot.fx)
        fxKeys[frame] = *snapshot.fx;
    else
        fxKeys.erase(frame);
    if (snapshot.wind)
        windKeys[frame] = *snapshot.wind;
    else
        windKeys.erase(frame);
    if (snapshot.physicsStartMarker)
        physicsStartMarkers.insert(frame);
    else
        physicsStartMarkers.erase(frame);
    if (snapshot.physicsEndMarker)
        physicsEndMarkers.insert(frame);
    else
        physicsEndMarkers.erase(frame);
}
