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
