#ifndef VK_MODEL_PROP_KEYFRAME_STORE_H
#define VK_MODEL_PROP_KEYFRAME_STORE_H

#include "model/color_link.h"
#include "model/fx_clip.h"
#include "model/gradient.h"
#include "model/scene_fx.h"
#include "model/sound_clip_store.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

struct CameraKeyframe
{
    // The range the camera control gives its scale, which a file is held to as well.
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 360.0;

    double offsetX = 0.0;
    double offsetY = 0.0;
    double scale = 1.0;
    double rotation = 0.0; // degrees
    int tweenType = 0;

    bool operator==(const CameraKeyframe&) const = default;
};

struct BackgroundKeyframe
{
    BackgroundKeyframe();

    GradientData paint;
    ColorLink paintLink;
    int backgroundId = -1;      // -1: none
    bool backgroundFlag = true; // not saved; travels with backgroundId
    int tweenType = 0;

    bool operator==(const BackgroundKeyframe&) const = default;
};

struct WindKeyframe
{
    double angle = 0.0;
    double strength = 0.0;
    double turbulence = 3.0;
    int tweenType = 1;

    bool operator==(const WindKeyframe&) const = default;
};

// The scene's fixed wind, which applies while no wind key exists.
struct SceneWindState
{
    double angle = 0.0;
    double strength = 0.0;
    double turbulence = 3.0;

    bool operator==(const SceneWindState&) const = default;
};

// Everything the store holds at one frame, effect clips aside.
struct PropKeyframeFrameSnapshot
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    PropKeyframeFrameSnapshot() noexcept;
    PropKeyframeFrameSnapshot(const PropKeyframeFrameSnapshot& other);
    PropKeyframeFrameSnapshot(PropKeyframeFrameSnapshot&& other) noexcept;
    PropKeyframeFrameSnapshot& operator=(const PropKeyframeFrameSnapshot& other);
    PropKeyframeFrameSnapshot& operator=(PropKeyframeFrameSnapshot&& other) noexcept;
    ~PropKeyframeFrameSnapshot();

    CameraKeyframe camera;
    bool hasCamera = false;
    SoundKeyframe sound;
    bool hasSound = false;
    std::optional<BackgroundKeyframe> background;
    std::optional<std::vector<SceneFx>> fx;
    std::optional<WindKeyframe> wind;
    bool physicsStartMarker = false;
    bool physicsEndMarker = false;

    bool operator==(const PropKeyframeFrameSnapshot&) const = default;
};

// The scene-wide keys that belong to no layer, each at an absolute frame: camera, sound,
// background, scene-effect stacks and wind, the physics markers, and the scene's effect clips.
class PropKeyframeStore
{
public:
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    PropKeyframeStore() noexcept;
    PropKeyframeStore(const PropKeyframeStore& other);
    PropKeyframeStore(PropKeyframeStore&& other) noexcept;
    PropKeyframeStore& operator=(const PropKeyframeStore& other);
    PropKeyframeStore& operator=(PropKeyframeStore&& other) noexcept;
    ~PropKeyframeStore();

    std::map<int, CameraKeyframe> cameraKeys;
    std::map<int, SoundKeyframe> soundKeys;
    std::map<int, BackgroundKeyframe> backgroundKeys;
    std::map<int, std::vector<SceneFx>> fxKeys;
    std::map<int, WindKeyframe> windKeys;
    std::set<int> physicsStartMarkers;
    std::set<int> physicsEndMarkers;
    std::vector<FxClip> sceneFxClips;
    int nextSceneFxClipId = 1;

    bool empty() const;
    void clear();

    bool hasCameraAt(int frame) const { return cameraKeys.count(frame) > 0; }
    bool hasSoundAt(int frame) const { return soundKeys.count(frame) > 0; }
    bool hasBackgroundAt(int frame) const { return backgroundKeys.count(frame) > 0; }
    bool hasFxAt(int frame) const { return fxKeys.count(frame) > 0; }
    bool hasWindAt(int frame) const { return windKeys.count(frame) > 0; }
    bool hasAnyKeyAt(int frame) const;
    std::set<int> allAbsFrames() const;

    // The key at the frame, inserted with its record's defaults when missing.
    CameraKeyframe& cameraAt(int frame);
    SoundKeyframe& soundAt(int frame);
    BackgroundKeyframe& backgroundAt(int frame);
    std::vector<SceneFx>& fxAt(int frame);
    WindKeyframe& windAt(int frame);

    void eraseCameraAt(int frame);
    // Nothing in the program calls eraseSoundAt or copySoundTo; they complete the per-kind set
    // for callers.
    void eraseSoundAt(int frame);
    void eraseBackgroundAt(int frame);
    void eraseFxAt(int frame);
    void eraseWindAt(int frame);
    // Removes every key and marker at the frame; the effect clips stay.
    void eraseAllAt(int frame);

    void copyCameraTo(int fromFrame, int toFrame);
    void copySoundTo(int fromFrame, int toFrame);
    void copyBackgroundTo(int fromFrame, int toFrame);
    void copyWindTo(int fromFrame, int toFrame);
    // Copies the stack key and moves the emitter timing in the copy by (to - from).
    void copyFxTo(int fromFrame, int toFrame);

    // Moves every key at `fromFrame` or later by `delta`; keys that would fall below frame 0
    // are dropped, and a moved key replaces one already on its new frame.
    void shiftKeys(int fromFrame, int delta);

    PropKeyframeFrameSnapshot snapshotAt(int frame) const;
    // Makes the frame hold exactly what the snapshot holds: a kind the snapshot lacks is erased
    // there (undo puts a frame back as it was).
    void applySnapshot(int frame, const PropKeyframeFrameSnapshot& snapshot);
    // Writes the kinds the snapshot holds and leaves the others at the frame as they are, so an
    // empty snapshot changes nothing (a document read adds each frame element's keys this way).
    void mergeSnapshot(int frame, const PropKeyframeFrameSnapshot& snapshot);

    bool operator==(const PropKeyframeStore&) const = default;
};

// Moves the start and end frames and the motion, size and area keys of the particle and
// light-effect emitters of a stack by `delta`, never below frame 0.
void shiftSceneFxEmitterTiming(std::vector<SceneFx>& stack, int delta);

#endif // VK_MODEL_PROP_KEYFRAME_STORE_H
