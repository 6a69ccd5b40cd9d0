// Make Unique: the selected instance gets a copy of its clip, with a new id and fresh figure
// ids, so that editing one no longer changes the other instances. A clip used nowhere else only
// loses its link to the library file it came from.
#include "director/core/director.h"

#include "director/clips/clip_id_remap.h"
#include "director/clips/clips.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "model/figure.h"

#include <map>

namespace {

// The newest content of a clip whose stored copy may be older: the clip open for editing, an
// enclosing clip waiting for its nested edit to finish, and the part on the character
// workspace's stage. Null for any other clip.
const std::vector<Layer>* liveClipLayers(const Director& d, int clipId)
{
    if (d.editingClip && clipId == d.editedClipGroupId)
        return &d.layers;
    for (const ClipEditStackEntry& entry : d.clipEditStack)
        if (entry.parentWasEditing && entry.parentClipId == clipId)
            return &entry.layers;
    if (d.characterWorkspaceActive) {
        const Character* character = d.activeCharacter();
        if (character && d.activeCharacterPart >= 0 &&
            d.activeCharacterPart < static_cast<int>(character->parts.size()) &&
            character->parts[static_cast<std::size_t>(d.activeCharacterPart)].groupId == clipId)
            return &d.characterPartStageLayers();
    }
    return nullptr;
}

} // namespace

void Director::makeUniqueClip()
{
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    if (selectedFigures.size() != 1 || activeLayer < 0 || activeLayer >= int(layers.size()))
        return;
    auto& frames = layers[size_t(activeLayer)].frames;
    if (frames.empty())
        return;
    const auto keyIt = frames.find(currentFrame);
    if (keyIt == frames.end())
        return;
    const int figureId = selectedFigures.front();
    const Figure* figure = keyIt->second.findFigure(figureId);
    if (!figure)
        return;
    const int segmentId = clipCommandSegmentId(*figure, selectedSegment);
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0)
        return;
    const int oldId = figure->segments[size_t(position)].segGroupId;
    if (oldId == -1)
        return;
    const int clipAt = getGroupPosition(oldId);
    if (clipAt < 0)
        return;

    bool used = clipUsedElsewhereInLayers(layers, oldId, figureId, segmentId);
    // The scene itself, when it waits aside for a clip edit or for a part on the stage.
    if (!used && &mainLayers() != &layers)
        used = clipUsedElsewhereInLayers(mainLayers(), oldId, figureId, segmentId);
    if (!used) {
        bool found = false;
        for (const Group& other : groups) {
            if (other.id == oldId)
                continue;
            const std::vector<Layer>* live = liveClipLayers(*this, other.id);
            markClipUseInClipLayers(live ? *live : other.layers, found, used, oldId, figureId,
                                    segmentId);
            if (found)
                break;
        }
    }

    const auto refresh = [this] {
        if (viewer)
            viewer->invalidateOnions();
        updateProperties();
        updateViews(false);
        setSceneDirty();
    };

    if (used) {
        const std::vector<Group> before = groups;
        Group copy = groups[size_t(clipAt)];
        copy.id = getNextGroupId();
        copy.path = QStringLiteral("");
        std::map<int, int> ids;
        giveClipFreshFigureIds(copy, ids, *this);
        const int newId = copy.id;
        groups.push_back(std::move(copy));
        clearMorphCache();

        std::vector<int> keys;
        std::vector<Frame> framesBefore;
        std::vector<Frame> framesAfter;
        for (auto& [number, key] : frames) {
            Figure* shown = key.findFigureMutable(figureId);
            const int at = shown ? shown->getSegmentPosition(segmentId) : -1;
            if (at < 0 || shown->segments[size_t(at)].segGroupId != oldId)
                continue;
            framesBefore.push_back(key);
            // Find it again: the copy above shares the figure until it is edited.
            key.findFigureMutable(figureId)->segments[size_t(at)].segGroupId = newId;
            buildRenderItems(key, activeLayer, figureId, false);
            framesAfter.push_back(key);
            keys.push_back(number);
            updateThumbnail(number);
        }
        if (keys.empty()) {
            groups = before;
            clearMorphCache();
            return;
        }
        Undo& undo = Undo::instance();
        undo.addChangedFramesUndo(std::move(keys), std::move(framesBefore), std::move(framesAfter),
                                  activeLayer, -1, QPointF(), QPointF());
        undo.addGroups(before, groups);
        refresh();
        emit transientStatusMessage(
            tr("Clip is now unique. Edit Clip will no longer change other instances."), 4000);
        return;
    }

    if (!groups[size_t(clipAt)].path.isEmpty()) {
        const std::vector<Group> before = groups;
        groups[size_t(clipAt)].path = QStringLiteral("");
        Undo& undo = Undo::instance();
        undo.addChangedFramesUndo({currentFrame}, {keyIt->second}, {keyIt->second}, activeLayer, -1,
                                  QPointF(), QPointF());
        undo.addGroups(before, groups);
        refresh();
        emit transientStatusMessage(tr("Clip is now unique (disconnected from the library file)."),
                                    4000);
        return;
    }
    emit transientStatusMessage(tr("This clip is already unique."), 4000);
}
