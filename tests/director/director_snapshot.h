#pragma once

// One picture of everything a user can observe of Director: the scene (layers, frames, figures,
// segments, strokes, polyfills, clips, images, characters, scene keys, markers, sound clips,
// thumbnails, palette, brush presets), the selection and editing position, the stop-motion camera
// and the document's path. Undo tests take one before an edit and one after it: undoing must give
// the first back, redoing the second. Later subsystems use the same helper for their own edits.
//
//     const DirectorSnapshot before = takeDirectorSnapshot();
//     ... edit ...
//     Undo::instance().undoIt();
//     EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
//
// Every stored field is compared at full precision: real numbers by their 17 significant digits
// (which tell every double apart), colours by their spec and raw components, paints stop by stop.
// The few records compared with their own equality (scene-key store, sound clips, effect clips,
// clip changes, morph channels and links, mouth setups, characters) compare numbers exactly; the
// paints inside the scene keys are written out as lines as well.

#include "model/character.h"
#include "model/frame.h"
#include "model/fx_clip.h"
#include "model/group.h"
#include "model/prop_keyframe_store.h"
#include "model/morph_channel.h"
#include "model/sound_clip_store.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

class Director;

struct DirectorSnapshot
{
    // Plain values as "path = value" lines, in a fixed traversal order.
    QStringList lines;
    // Records that compare with their own (exact) equality, collected in the same order.
    std::vector<std::vector<FxClip>> effectClips;
    std::vector<std::vector<ClipChange>> clipChanges;
    std::vector<std::vector<MorphChannel>> morphChannels;
    std::vector<std::vector<MorphLink>> morphLinks;
    std::vector<MouthSetup> mouthSetups;
    PropKeyframeStore sceneKeys;
    SoundClipStore soundClips;
    std::vector<Character> characters;
};

DirectorSnapshot takeDirectorSnapshot(const Director& director);
DirectorSnapshot takeDirectorSnapshot();
// The snapshot without the lines whose path starts with one of the prefixes: the editing
// position, the selection or the thumbnails, which an undo need not put back as they were.
DirectorSnapshot takeDirectorSnapshotWithout(const QStringList& prefixes);
// The scene without the editing position, the selection and the thumbnails: what an undo must put
// back.
DirectorSnapshot takeDirectorSceneSnapshot();

// Success when both pictures are equal; otherwise the differences, first ones first.
::testing::AssertionResult sameDirectorState(const DirectorSnapshot& expected,
                                             const DirectorSnapshot& actual);
