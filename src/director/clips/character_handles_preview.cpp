// Handles worked out from a part's art, shown by the clip handles tool until its first edit
// writes them, and the workspace's document taken and put back whole for that edit's undo step.
#include "director/clips/character_handles_preview.h"

#include "director/clips/character_art.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/segment.h"
#include "tools/tool.h"

#include <algorithm>
#include <set>

namespace {

// Ties the worked-out handles in the Director's characterHandlesPreview to the undo history: a
// refresh stamps them with the current serial, and shownWorkedOutHandles returns none once a later
// step has changed it. The preview's shownCharacterId outlives clearing, so
// writeShownCharacterHandles can still write for a character whose handles are no longer on
// display, until forgetShownCharacterHandles resets everything. Capturing and restoring handle
// clips, characters and the part's stage as one unit, and the set-aside scene only when it shows a
// clip.
bool layersShowAnyClip(const std::vector<Layer>& layers, const std::set<int>& clipIds)
{
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                for (const Segment& segment : figure.segments)
                    if (segment.segGroupId >= 0 && clipIds.count(segment.segGroupId))
                        return true;
    return false;
}

} // namespace

const WorkedOutPartHandles* shownWorkedOutHandles(const Director& d, int partIndex)
{
    const CharacterHandlesPreview& preview = d.characterHandlesPreview;
    if (preview.parts.empty() || !d.characterWorkspaceActive ||
        d.currentTool != kClipHandlesToolId || preview.characterId != d.activeCharacterId ||
        preview.historySerial != Undo::instance().historySerial())
        return nullptr;
    // The clip id is compared as well as the index: the parts may have changed since the preview
    // was made, and the same index could then stand for another clip.
    const WorkedOutPartHandles* worked = preview.forPart(partIndex);
    const Character* character = d.activeCharacter();
    if (!worked || !character || partIndex < 0 ||
        partIndex >= static_cast<int>(character->parts.size()) ||
        character->parts[static_cast<std::size_t>(partIndex)].groupId != worked->clipId)
        return nullptr;
    return worked;
}

void workedOutHandleWorld(const WorkedOutPartHandles& part, QPointF& start, QPointF& end)
{
    // Handle positions are fractions of a square centred on the part's offset, its side the longer
    // of length and width. With length 20 and width 10, a start of (0.5, 0) lies 20 * (0, -0.5) =
    // (0, -10) from the offset.
    double side = std::max(part.length, part.width);
    // A part without size gets a side of 10, or both handles would fall on the same point.
    if (side <= 1e-9)
        side = 10.0;
    const QPointF centre(0.5, 0.5);
    start = part.partOffset + side * (part.handleStart - centre);
    end = part.partOffset + side * (part.handleEnd - centre);
}

void refreshCharacterHandlesPreview(Director& d)
{
    // Read first, because the next assignment replaces the whole preview, this id included.
    const int shown = d.characterHandlesPreview.shownCharacterId;
    d.characterHandlesPreview = workOutCharacterHandles(d);
    d.characterHandlesPreview.historySerial = Undo::instance().historySerial();
    // When nothing could be worked out, the earlier id stays, so an empty result does not erase
    // the record of what was shown.
    d.characterHandlesPreview.shownCharacterId =
        d.characterHandlesPreview.parts.empty() ? shown : d.characterHandlesPreview.characterId;
}

void clearCharacterHandlesPreview(Director& d)
{
    const int shown = d.characterHandlesPreview.shownCharacterId;
    d.characterHandlesPreview = CharacterHandlesPreview();
    d.characterHandlesPreview.shownCharacterId = shown;
}

void forgetShownCharacterHandles(Director& d)
{
    d.characterHandlesPreview = CharacterHandlesPreview();
}

void refreshShownCharacterHandles(Director& d)
{
    if (d.currentTool == kClipHandlesToolId)
        refreshCharacterHandlesPreview(d);
    else
        clearCharacterHandlesPreview(d);
}

void writeWorkedOutCharacterHandles(Director& d)
{
    // Unpacking puts the current frame and playhead back to 0, so both are noted before it runs.
    const int keyframe = d.currentFrame;
    const int playhead = d.playhead;
    // The clips are written before the unpack, which copies the active part's clip onto the stage
    // again; the other way round the stage would show the clip as it was.
    d.initializeDefaultCharacterHandlesFromArt();
    d.unpackActiveCharacterPart();
    // The frame is taken up again only if the first layer still has a key there; otherwise the
    // stage stays on frame 0, where unpacking left it.
    if (!d.layers.empty() && d.layers.front().frames.count(keyframe)) {
        d.currentFrame = keyframe;
        d.playhead = playhead;
        d.selectedFrames = {keyframe};
    }
    clearCharacterHandlesPreview(d);
}

bool writeShownCharacterHandles(Director& d)
{
    const Character* character = d.activeCharacter();
    if (!character)
        return false;
    bool shown = false;
    // One part with shown handles is enough, since the write below covers the whole character.
    for (int i = 0; i < static_cast<int>(character->parts.size()) && !shown; ++i)
        shown = shownWorkedOutHandles(d, i) != nullptr;
    // Shown earlier in this visit and not written since: worked out again from the art as it is
    // now, which keeps every handle the person set.
    if (!shown)
        shown = d.characterWorkspaceActive &&
                d.characterHandlesPreview.shownCharacterId == character->id;
    if (!shown)
        return false;
    writeWorkedOutCharacterHandles(d);
    return true;
}

CharacterClipsState captureCharacterClips(const Director& d)
{
    CharacterClipsState state;
    state.groups = d.groups;
    state.characters = d.characters;
    // The scene put aside, where a fit re-expresses the segments showing the clip; scanning it
    // costs less than copying it, and most scenes show no part of the character.
    std::set<int> clipIds;
    // The ids of every clip in the document are gathered, not just those the character's parts
    // use.
    for (const Group& clip : d.groups)
        clipIds.insert(clip.id);
    if (layersShowAnyClip(d.stashedStageLayers, clipIds)) {
        state.withSceneLayers = true;
        state.sceneLayers = d.stashedStageLayers;
    }
    // With a clip opened inside the workspace this is the part's own stage, not the layers of the
    // opened clip.
    state.stageLayers = d.characterPartStageLayers();
    return state;
}

void restoreCharacterClips(Director& d, const CharacterClipsState& state)
{
    // Groups and characters go back first: the active character looked up below must be the
    // restored one.
    d.groups = state.groups;
    d.characters = state.characters;
    if (state.withSceneLayers)
        d.stashedStageLayers = state.sceneLayers;
    // Held by reference, so the assignment replaces the live stage, wherever it is kept at the
    // moment.
    std::vector<Layer>& stage = d.characterPartStageLayers();
    stage = state.stageLayers;
    // The restored character may have fewer parts: index 4 with three parts becomes 2, and with no
    // parts it becomes -1.
    if (const Character* character = d.activeCharacter())
        if (d.activeCharacterPart >= static_cast<int>(character->parts.size()))
            d.activeCharacterPart = static_cast<int>(character->parts.size()) - 1;
    // Guarded because std::clamp needs its lower bound not to exceed the upper one, which would be
    // -1 without layers.
    if (!d.layers.empty())
        d.activeLayer = std::clamp(d.activeLayer, 0, static_cast<int>(d.layers.size()) - 1);
    d.clearMorphCache();
    d.invalidateFinalFrameCache();
    // The set merges the keys of all layers, so a frame keyed on several of them is queued once.
    std::set<int> keys;
    for (const Layer& layer : stage)
        for (const auto& entry : layer.frames)
            keys.insert(entry.first);
    if (!keys.empty())
        d.deferThumbnailUpdates(std::vector<int>(keys.begin(), keys.end()));
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
}
