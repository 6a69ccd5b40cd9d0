// Characters: creating, duplicating, removing, renaming and switching them, and giving the active
// character a new blank clip. In the workspace each packs the part on the stage before it changes
// anything and shows the active part afterwards.
#include "director/core/director.h"

#include "director/clips/character_handles_preview.h"
#include "director/clips/clip_id_remap.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"

#include <algorithm>
#include <map>

// Changes the list of characters and which one is active, following one order in the workspace:
// finish open clip edits, pack the stage into the active part's clip, change the lists and
// indices, then call refreshCharacterWorkspace. That last call unpacks the new active part and
// clears the undo history, and does nothing outside the workspace. Packing has to come before the
// active ids change, because it writes to whichever part they name. Each character remembers its
// own activePart, while the Director's activeCharacterPart names the part on the stage.
void Director::createNewCharacter()
{
    finishClipEditsForCharacterWorkspace();
    if (characterWorkspaceActive)
        packActiveCharacterPart(true, false);
    Character character;
    character.id = nextCharacterId();
    character.name = tr("Character %1").arg(character.id);
    characters.push_back(character);
    activeCharacterId = character.id;
    activeCharacterPart = -1;
    addBlankClipToActiveCharacter();
}

void Director::addBlankClipToActiveCharacter()
{
    if (characters.empty())
        createNewCharacter();
    else if (!activeCharacter())
        activeCharacterId = characters.front().id;
    finishClipEditsForCharacterWorkspace();
    if (characterWorkspaceActive)
        packActiveCharacterPart(true, false);

    // The new clip starts with one layer and an empty key at frame 0, so unpacking finds a layer
    // to show and need not supply one.
    Group clip;
    clip.id = getNextGroupId();
    clip.layers.emplace_back();
    clip.layers.back().frames[0] = Frame();
    clip.x = 0.0;
    clip.y = 0.0;
    clip.length = 10.0;
    clip.width = 10.0;
    clip.name = defaultPartNameForGroup(clip);
    groups.push_back(clip);

    // Looked up only after the edits are finished and packed, so the pointer is fresh when the
    // part is added.
    Character* character = activeCharacter();
    if (!character)
        return;
    CharacterPart part;
    part.groupId = clip.id;
    part.name = clip.name;
    part.offset = QPointF(clip.x, clip.y);
    // The new part goes to the end of the list and becomes active, in the character's own record
    // and on the stage alike.
    character->parts.push_back(part);
    character->activePart = static_cast<int>(character->parts.size()) - 1;
    activeCharacterPart = character->activePart;
    setSceneDirty();
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
}

// Copies a clip under a new id and returns that id, or -1 when the clip does not exist or there
// are no utilities. Clips nested in it still point to the originals; duplicateActiveCharacter
// redirects them afterwards.
int Director::cloneCharacterClipGroup(int clipId)
{
    const int position = getGroupPosition(clipId);
    if (position < 0 || !utilities)
        return -1;
    // A copy by value, since push_back may move the elements of groups and leave a reference
    // dangling.
    Group copy = groups[static_cast<std::size_t>(position)];
    copy.id = getNextGroupId();
    if (!copy.path.isNull())
        copy.path = QString();

    // The copy's figures get ids of their own; attachments, clip changes, morph channels and the
    // links that pass a channel down to a nested clip follow them.
    std::map<int, int> newIds;
    giveClipFreshFigureIds(copy, newIds, *this);
    // Read before the move, after which copy must not be relied on.
    const int id = copy.id;
    groups.push_back(std::move(copy));
    return id;
}

void Director::duplicateActiveCharacter()
{
    if (!activeCharacter())
        return;
    finishClipEditsForCharacterWorkspace();
    if (characterWorkspaceActive)
        packActiveCharacterPart(true, false);
    // Asked for again, because finishing and packing ran since the first check.
    const Character* source = activeCharacter();
    if (!source)
        return;
    // Kept by value: inserting into characters further down would invalidate the source pointer.
    const Character original = *source;

    Character copy;
    copy.id = nextCharacterId();
    const QString trimmed = original.name.trimmed();
    copy.name = trimmed.isEmpty() ? tr("Character %1").arg(copy.id) : tr("%1 copy").arg(trimmed);
    copy.activePart = original.activePart;
    std::map<int, int> copies; // source clip id -> copy id (-1: the copy failed)
    for (CharacterPart part : original.parts) {
        if (part.groupId >= 0) {
            // A clip shared by several parts is cloned once, so the copied parts share the copy
            // too. Parts showing clips 4, 7 and 4 might become 20, 21 and 20. A failed clone is
            // remembered as -1 and not tried again.
            auto it = copies.find(part.groupId);
            if (it == copies.end())
                it = copies.emplace(part.groupId, cloneCharacterClipGroup(part.groupId)).first;
            part.groupId = it->second;
        }
        copy.parts.push_back(part);
    }
    // An index outside the list falls back to the last part, or to -1 when there are no parts.
    const int count = static_cast<int>(copy.parts.size());
    if (copy.activePart < 0 || copy.activePart >= count)
        copy.activePart = count - 1;

    // Clips of the character nested in one another point to the copies.
    for (const auto& [sourceId, copyId] : copies) {
        if (copyId < 0)
            continue;
        const int position = getGroupPosition(copyId);
        if (position < 0)
            continue;
        for (Layer& layer : groups[static_cast<std::size_t>(position)].layers)
            for (auto& entry : layer.frames) {
                Frame& frame = entry.second;
                for (std::size_t f = 0; f < frame.figures.size(); ++f) {
                    // Figures are read through a const view, and the mutable one is used only for
                    // a segment that gets a new id.
                    const Figure& figure = std::as_const(frame.figures)[f];
                    for (std::size_t s = 0; s < figure.segments.size(); ++s) {
                        // With clips 4 and 7 copied as 20 and 21, a segment in 20 that showed 7
                        // now shows 21. A nested clip that no part of the character uses keeps its
                        // id and is shared by both characters.
                        const auto nested = copies.find(figure.segments[s].segGroupId);
                        if (nested != copies.end() && nested->second >= 0)
                            frame.figures[f].segments[s].segGroupId = nested->second;
                    }
                }
            }
    }

    // The copy is placed right after its source in the list.
    auto at = std::find_if(characters.begin(), characters.end(),
                           [&](const Character& c) { return c.id == original.id; });
    const int newId = copy.id;
    const int activePart = copy.activePart;
    if (at == characters.end())
        characters.push_back(std::move(copy));
    else
        characters.insert(at + 1, std::move(copy));
    activeCharacterId = newId;
    activeCharacterPart = activePart;
    clearMorphCache();
    setSceneDirty();
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
}

// Takes the character out of the list but leaves its clips in groups, which is why the stage is
// still packed first.
void Director::removeActiveCharacter()
{
    if (!activeCharacter())
        return;
    finishClipEditsForCharacterWorkspace();
    if (characterWorkspaceActive)
        packActiveCharacterPart(true, false);
    const auto at = std::find_if(characters.begin(), characters.end(),
                                 [&](const Character& c) { return c.id == activeCharacterId; });
    if (at == characters.end())
        return;
    // The position is noted before the erase, which invalidates the iterator.
    const std::size_t index = static_cast<std::size_t>(at - characters.begin());
    characters.erase(at);
    if (characters.empty()) {
        Undo::instance().clearAll();
        // The stage still holds the removed character's part; with -1, packing returns at once and
        // writes it nowhere.
        activeCharacterPart = -1;
        createNewCharacter();
        if (characterWorkspaceActive) {
            updateProperties();
            updateViews(false);
        }
        return;
    }
    // The character that moved into the gap becomes active, or the new last one. Removing index 2
    // of three gives min(2, 1) = 1.
    const Character& next = characters[std::min(index, characters.size() - 1)];
    activeCharacterId = next.id;
    activeCharacterPart = next.activePart;
    setSceneDirty();
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
}

// A blank name, an unknown id or an unchanged name does nothing, so the scene is not marked
// modified for it.
void Director::setCharacterName(int characterId, const QString& name)
{
    const QString text = name.trimmed();
    Character* character = mutableCharacterById(characterId);
    if (text.isEmpty() || !character || character->name == text)
        return;
    character->name = text;
    setSceneDirty();
    emit characterWorkspaceChanged();
}

void Director::setActiveCharacter(int characterId)
{
    if (characterId == activeCharacterId)
        return;
    finishClipEditsForCharacterWorkspace();
    if (characterWorkspaceActive)
        packActiveCharacterPart(true, false);
    activeCharacterId = characterId;
    const Character* character = characterById(characterId);
    // An id that matches no character gives part -1, for which unpacking shows an empty stage.
    activeCharacterPart = character ? character->activePart : -1;
    // The other character's part comes onto the stage afresh: onion skins and properties
    // gathered from the old one's keys go with it.
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
}
