#pragma once

// One picture of everything a user can observe of Director: the scene (layers, frames, figures,
// segments, strokes, polyfills, clips, images, characters, scene keys, markers, sound clips,
// thumbnails, palette, brush presets), the selection and editing position, and the document
// state. Undo tests take one before an edit and one after it: undoing must give the first back,
// redoing the second. Later subsystems use the same helper for their own edits.
//
//     const DirectorSnapshot before = takeDirectorSnapshot();
//     ... edit ...
//     Undo::instance().undoIt();
//     EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));

#include "brushes/stroke_brush_preset_store.h"
#include "color/color_link.h"
#include "color/color_palette.h"
#include "model/character.h"
#include "model/figure_fx.h"
#include "model/frame.h"
#include "model/fx_clip.h"
#include "model/gradient.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/prop_keyframe_store.h"
#include "model/timeline_marker.h"
#include "morph/morph_channel.h"
#include "sound/sound_clip_store.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <vector>

class Director;

struct DirectorSnapshot
{
    // Plain values as "path = value" lines, in a fixed traversal order.
    QStringList lines;
    // Values that compare with their own equality, collected in the same order.
    std::vector<GradientData> paints;
    std::vector<ColorLink> links;
    std::vector<std::vector<FigureFx>> figureEffects;
    std::vector<std::map<int, LayerFxKeyframe>> layerEffectKeys;
    std::vector<std::vector<FxClip>> effectClips;
    std::vector<std::vector<ClipChange>> clipChanges;
    std::vector<std::vector<MorphChannel>> morphChannels;
    std::vector<std::vector<MorphLink>> morphLinks;
    std::vector<MouthSetup> mouthSetups;
    std::vector<StrokeBrushSettings> brushes;
    PropKeyframeStore sceneKeys;
    SoundClipStore soundClips;
    std::map<int, TimelineMarker> markers;
    std::vector<Character> characters;
    ColorPalette projectPalette;
    StrokeBrushPresetStore brushPresets;
};

DirectorSnapshot takeDirectorSnapshot(const Director& director);
DirectorSnapshot takeDirectorSnapshot();

// Success when both pictures are equal; otherwise the differences, first ones first.
::testing::AssertionResult sameDirectorState(const DirectorSnapshot& expected,
                                             const DirectorSnapshot& actual);
