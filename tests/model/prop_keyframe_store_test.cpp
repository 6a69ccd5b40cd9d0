/*
 * Checks a store that keeps camera, wind, background, sound and effect keys, plus physics markers,
 * by absolute frame. Shifting, copying, erasing and snapshots have to treat these kinds together,
 * although each kind may be present or absent on a frame. Emitters hold absolute frame numbers
 * inside their effect key, so moving or copying the key must move those numbers too. Scene effect
 * clips belong to no single frame and follow separate rules.
 */
#include "model/prop_keyframe_store.h"

#include "model/scene_defaults.h"

#include <gtest/gtest.h>

namespace {

SceneFx emitter(int start, int end)
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleStartFrame = start;
    fx.particleEndFrame = end;
    return fx;
}

} // namespace

TEST(PropKeyframeStore, NewKeysTakeTheirDefaults)
{
    PropKeyframeStore store;
    EXPECT_TRUE(store.empty());
    // The accessor creates a missing key, so merely calling it makes the store non-empty. The has
    // functions and the key maps look without creating.
    const CameraKeyframe& camera = store.cameraAt(0);
    EXPECT_FALSE(store.empty());
    EXPECT_EQ(camera.offsetX, 0.0);
    EXPECT_EQ(camera.offsetY, 0.0);
    EXPECT_EQ(camera.scale, 1.0);
    EXPECT_EQ(camera.rotation, 0.0);
    EXPECT_EQ(camera.tweenType, 0);

    const WindKeyframe& wind = store.windAt(3);
    EXPECT_EQ(wind.turbulence, 3.0);
    EXPECT_EQ(wind.tweenType, 1);

    const BackgroundKeyframe& background = store.backgroundAt(4);
    EXPECT_TRUE(background.paint == SceneDefaults::builtInDefaultBackgroundGradient());
    EXPECT_EQ(background.backgroundId, -1);
    EXPECT_TRUE(background.backgroundFlag);
    EXPECT_EQ(background.tweenType, 0);

    EXPECT_EQ(store.soundAt(5).volume, 85);
    EXPECT_TRUE(store.fxAt(6).empty());
    store.physicsEndMarkers.insert(9);
    // The result joins the frames of all kinds. Frame 6 counts although its effect list is empty,
    // and frame 9 has only a marker.
    EXPECT_EQ(store.allAbsFrames(), (std::set<int>{0, 3, 4, 5, 6, 9}));
    EXPECT_TRUE(store.hasAnyKeyAt(9));
    EXPECT_FALSE(store.hasAnyKeyAt(7));

    store.sceneFxClips.push_back(FxClip());
    store.nextSceneFxClipId = 5;
    // Erasing a frame leaves the clips and their id counter alone; clear also resets the counter
    // to 1.
    store.eraseAllAt(9);
    store.eraseAllAt(0);
    EXPECT_FALSE(store.hasAnyKeyAt(9));
    EXPECT_FALSE(store.hasCameraAt(0));
    EXPECT_EQ(store.sceneFxClips.size(), 1u);
    EXPECT_EQ(store.nextSceneFxClipId, 5);
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.nextSceneFxClipId, 1);
}

TEST(PropKeyframeStore, ShiftMovesDropsAndReplaces)
{
    PropKeyframeStore store;
    for (int frame : {3, 10, 12, 20})
        store.cameraAt(frame).offsetX = frame;
    store.physicsStartMarkers = {3, 12};
    PropKeyframeStore forward = store;
    // Keys from frame 10 onwards move by 5, so 10, 12 and 20 become 15, 17 and 25 while 3 stays.
    // The marker at 12 moves along to 17.
    forward.shiftKeys(10, 5);
    EXPECT_EQ(forward.allAbsFrames(), (std::set<int>{3, 15, 17, 25}));
    EXPECT_EQ(forward.cameraKeys.at(25).offsetX, 20.0);

    store.cameraAt(5).offsetX = 5;
    FxClip clip;
    clip.in = 12;
    store.sceneFxClips.push_back(clip);
    PropKeyframeStore same = store;
    same.shiftKeys(10, 0);
    EXPECT_TRUE(same == store);

    // Keys 10 and 12 would land on -5 and -3 and are dropped, as is the marker at 12. The clip
    // starting at 12 is kept and clamped to frame 0.
    store.shiftKeys(10, -15);
    EXPECT_EQ(store.allAbsFrames(), (std::set<int>{3, 5}));
    EXPECT_EQ(store.cameraKeys.at(5).offsetX, 20.0); // the key from 20 replaced the one at 5
    EXPECT_EQ(store.physicsStartMarkers, (std::set<int>{3}));
    EXPECT_EQ(store.sceneFxClips[0].in, 0);
}

TEST(PropKeyframeStore, EmitterTimingFollowsShiftsAndCopies)
{
    std::vector<SceneFx> stack{emitter(10, 30), emitter(10, -1), SceneFx()};
    stack[2].particleStartFrame = 10; // not an emitter: untouched
    stack[0].emitterMotion = {{5, 1, 1, 1, 1}, {8, 2, 2, 2, 2}};
    // The start goes from 10 to -10 and is clamped to 0, while the end goes from 30 to 10. An end
    // of -1 is not a frame number and stays. Motion entries 5 and 8 both end up on frame 0, where
    // the later one wins.
    shiftSceneFxEmitterTiming(stack, -20);
    EXPECT_EQ(stack[0].particleStartFrame, 0);
    EXPECT_EQ(stack[0].particleEndFrame, 10);
    EXPECT_EQ(stack[1].particleStartFrame, 0);
    EXPECT_EQ(stack[1].particleEndFrame, -1);
    EXPECT_EQ(stack[2].particleStartFrame, 10);
    ASSERT_EQ(stack[0].emitterMotion.size(), 1u);
    EXPECT_EQ(stack[0].emitterMotion[0].frame, 0);
    EXPECT_EQ(stack[0].emitterMotion[0].startX, 2.0);

    PropKeyframeStore store;
    store.fxAt(10) = {emitter(12, -1)};
    // The copy lies 20 frames later, so its emitter starts at 12 + 20 = 32, and the source keeps
    // 12.
    store.copyFxTo(10, 30);
    EXPECT_EQ(store.fxKeys.at(30)[0].particleStartFrame, 32);
    EXPECT_EQ(store.fxKeys.at(10)[0].particleStartFrame, 12);
    store.copyFxTo(11, 40);
    EXPECT_FALSE(store.hasFxAt(40));

    // Only the key at 30 is past the limit. It moves to 35 and its emitter from 32 to 37; the key
    // at 10 keeps its timing.
    store.shiftKeys(20, 5);
    EXPECT_EQ(store.fxKeys.at(35)[0].particleStartFrame, 37);
    EXPECT_EQ(store.fxKeys.at(10)[0].particleStartFrame, 12);
}

TEST(PropKeyframeStore, CopiesAndSnapshots)
{
    PropKeyframeStore store;
    store.windAt(2).strength = 4;
    store.copyWindTo(2, 8);
    // There is no camera key at 2, so copying it creates none at 8.
    store.copyCameraTo(2, 8);
    EXPECT_EQ(store.windKeys.at(8).strength, 4.0);
    EXPECT_FALSE(store.hasCameraAt(8));

    // This creates a key with an empty list. The snapshot has to keep that apart from having no
    // key, or restoring it would lose the key.
    store.fxAt(2);
    store.physicsEndMarkers.insert(2);
    store.backgroundAt(2).backgroundId = 3;
    const PropKeyframeFrameSnapshot snapshot = store.snapshotAt(2);
    ASSERT_TRUE(snapshot.fx.has_value());
    EXPECT_TRUE(snapshot.fx->empty());
    EXPECT_TRUE(snapshot.wind.has_value());
    EXPECT_FALSE(snapshot.hasCamera);
    EXPECT_TRUE(snapshot.physicsEndMarker);

    store.applySnapshot(8, store.snapshotAt(50)); // a frame without keys clears frame 8
    EXPECT_FALSE(store.hasAnyKeyAt(8));
    store.eraseAllAt(2);
    // Frame 2 was just erased, so everything found on it afterwards comes from the snapshot.
    store.applySnapshot(2, snapshot);
    EXPECT_TRUE(store.hasFxAt(2));
    EXPECT_TRUE(store.fxKeys.at(2).empty());
    EXPECT_EQ(store.backgroundKeys.at(2).backgroundId, 3);
    EXPECT_TRUE(store.snapshotAt(2) == snapshot);
}
