// Characters: the part offset that the history writes back. The character workspace arrives
// with the groups-clips-and-characters subsystem.
#include "director/director.h"

#include <cmath>

void Director::setCharacterPartOffset(int partIndex, const QPointF& offset)
{
    for (Character& character : characters) {
        if (character.id != activeCharacterId)
            continue;
        if (partIndex < 0 || partIndex >= static_cast<int>(character.parts.size()))
            return;
        QPointF& current = character.parts[static_cast<std::size_t>(partIndex)].offset;
        if (std::abs(current.x() - offset.x()) <= 1e-12 &&
            std::abs(current.y() - offset.y()) <= 1e-12)
            return;
        current = offset;
        setSceneDirty();
        if (viewer)
            viewer->repaintCanvas();
        return;
    }
}

void Director::enterCharacterWorkspace()
{
    // Until the workspace exists, entering only raises its flag.
    characterWorkspaceActive = true;
    emit characterWorkspaceChanged();
}

bool Director::isActiveCharacterPartLocked() const
{
    if (!characterWorkspaceActive || activeCharacterPart < 0)
        return false;
    for (const Character& character : characters) {
        if (character.id != activeCharacterId)
            continue;
        if (activeCharacterPart >= static_cast<int>(character.parts.size()))
            return false;
        return character.parts[static_cast<std::size_t>(activeCharacterPart)].locked;
    }
    return false;
}

void Director::addFigureClipsToActiveCharacter()
{
    // Placeholder: character parts arrive with the character workspace.
}

void Director::addActiveCharacterToStage()
{}

// Parts of the active character other than the active one are found and activated with the
// character workspace's part operations; until then no neighbour is ever hit.
int Director::hitTestCharacterNeighbor(const QPointF&) const
{
    return -1;
}

void Director::activateCharacterPart(int)
{}

void Director::packActiveCharacterPart(bool, bool)
{
    // Placeholder: until the character workspace unpacks a part onto the stage, the part's clip
    // already holds everything there is to pack.
}

const Character* Director::activeCharacter() const
{
    if (!characterWorkspaceActive)
        return nullptr;
    for (const Character& character : characters) {
        if (character.id == activeCharacterId)
            return &character;
    }
    return nullptr;
}

bool Director::characterPartHandleWorld(int partIndex, QPointF& start, QPointF& end) const
{
    const Character* character = activeCharacter();
    if (!character || partIndex < 0 || partIndex >= static_cast<int>(character->parts.size()))
        return false;
    const CharacterPart& part = character->parts[static_cast<std::size_t>(partIndex)];
    const int position = getGroupPosition(part.groupId);
    if (position < 0)
        return false;
    const Group& clip = groups[static_cast<std::size_t>(position)];
    start = clip.handleLocalPoint(clip.handleStart) + part.offset;
    end = clip.handleLocalPoint(clip.handleEnd) + part.offset;
    return true;
}

// Pending: the assembly inference (which part hangs on which, and the clusters of unattached
// parts) comes with the character workspace; until then no part is linked and each part is the
// root of its own cluster.
std::vector<CharacterHandleLink> Director::inferActiveCharacterHandleLinks() const
{
    const Character* character = activeCharacter();
    return character ? std::vector<CharacterHandleLink>(character->parts.size())
                     : std::vector<CharacterHandleLink>();
}

std::vector<int> Director::inferActiveCharacterRootClusters() const
{
    std::vector<int> roots;
    if (const Character* character = activeCharacter()) {
        for (int i = 0; i < static_cast<int>(character->parts.size()); ++i)
            roots.push_back(i);
    }
    return roots;
}
