// Lookups the property setters and the panel refresh share, and the small services of other
// subsystems they call, in the least form those need until their owners build them.
#include "director/core/director.h"
#include "director/properties/caddy_target.h"
#include "director/properties/property_edit.h"
#include "drawing/drawing_stroke_edit.h"

#include <algorithm>
#include <iterator>

int Director::getFigurePosition(int frame, int figureId) const
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return -1;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto it = frames.find(frame);
    return it == frames.end() ? -1 : it->second.getFigurePosition(figureId);
}

int Director::getSegmentPosition(int frame, int figureId, int segmentId) const
{
    if (getFigurePosition(frame, figureId) < 0)
        return -1;
    const Frame& key = layers[static_cast<std::size_t>(activeLayer)].frames.at(frame);
    const Figure* figure = key.findFigure(figureId);
    return figure ? figure->getSegmentPosition(segmentId) : -1;
}

int Director::getSegmentType(int frame, int figureId, int segmentId) const
{
    const int at = getSegmentPosition(frame, figureId, segmentId);
    if (at < 0)
        return -1;
    const Figure* figure =
        layers[static_cast<std::size_t>(activeLayer)].frames.at(frame).findFigure(figureId);
    // A figure that shows a clip on its first segment has no segment kinds of its own.
    if (std::as_const(figure->segments).front().segGroupId != -1)
        return -1;
    const Segment& segment = figure->segments[static_cast<std::size_t>(at)];
    if (segment.bendy)
        return 2;
    if (segment.imageGroupId != -1)
        return 3;
    return segment.type;
}

void Director::resetFigureDrawingCaches(Figure& figure, bool dropGlCache)
{
    invalidateDrawingStrokePathCacheForFigure(activeLayer, figure.id);
    invalidateDrawingStampCacheForFigure(activeLayer, figure.id);
    if (dropGlCache && viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figure.id);
}

void Director::invalidateFigureStrokeCaches(Figure& figure, bool dropGlCache)
{
    clearFigureRenderCaches(figure);
    resetFigureDrawingCaches(figure, dropGlCache);
}

GradientData& Director::editableBackgroundAt(int frame)
{
    // A key made where none was starts from the background shown there.
    if (!sceneKeys.hasBackgroundAt(frame)) {
        const DisplayPropKeyframe shown = getDisplayPropKeyframe(frame);
        BackgroundKeyframe& key = sceneKeys.backgroundAt(frame);
        key.paint = shown.backgroundPaint;
        key.backgroundId = shown.backgroundId;
        key.backgroundFlag = shown.backgroundFlag;
    }
    return sceneKeys.backgroundAt(frame).paint;
}

std::vector<int> propedit::backgroundAffectedKeys(Director& d, int frame)
{
    Layer* layer = activeLayerOf(d);
    if (!layer || d.longestLayerKeyCount() <= 0)
        return {};
    const auto& backgrounds = d.sceneKeys.backgroundKeys;
    const auto next = backgrounds.upper_bound(frame);
    const int limit =
        next != backgrounds.end() ? next->first : d.getTotalLayerFrameCount(d.activeLayer);
    // A background key that tweens into this one shows a blend with it on every frame between
    // the two: those keys are stale too.
    int from = frame;
    const auto at = backgrounds.lower_bound(frame);
    if (at != backgrounds.begin() && std::prev(at)->second.tweenType != 0)
        from = std::prev(at)->first + 1;
    std::vector<int> keys;
    for (auto it = layer->frames.lower_bound(from); it != layer->frames.end(); ++it) {
        if (it->first >= limit)
            break;
        keys.push_back(it->first);
    }
    return keys;
}

void Director::updateBackgroundAffectedThumbnails(int frame)
{
    // A background key shows from its frame up to the next background key: every key of the
    // active layer drawn in that stretch has a stale thumbnail.
    for (int key : propedit::backgroundAffectedKeys(*this, frame))
        updateThumbnail(key);
}

const SoundClip* Director::soundClipById(int id) const
{
    return soundClips.find(id);
}

// The clip whose content is being authored: the one being edited, else the clip of the part on
// the character workspace's stage; -1 for none.
int Director::clipAuthoringGroupId() const
{
    if (editingClip && editedClipGroupId >= 0)
        return editedClipGroupId;
    // The character workspace authors the clip of the part on the stage.
    if (characterWorkspaceActive) {
        const Character* character = activeCharacter();
        if (character && activeCharacterPart >= 0 &&
            activeCharacterPart < static_cast<int>(character->parts.size()))
            return character->parts[static_cast<std::size_t>(activeCharacterPart)].groupId;
    }
    return -1;
}

std::vector<int> Director::physicsTargetFigureIds() const
{
    if (!selectedFigures.empty())
        return selectedFigures;
    std::vector<int> ids;
    for (const auto& [figureId, segmentId] : selectedSegments)
        if (std::find(ids.begin(), ids.end(), figureId) == ids.end())
            ids.push_back(figureId);
    return ids;
}

Director::CaddyTarget Director::resolveCaddyTarget() const
{
    CaddyTarget target;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return target;
    const int key = getBaseFrameAndOffset(playhead, activeLayer, true).first;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto keyframe = frames.find(key);
    if (key < 0 || keyframe == frames.end())
        return target;

    int figureId = -1;
    int segmentId = -1;
    if (!selectedSegments.empty()) {
        figureId = selectedSegments.front().first;
        segmentId = selectedSegments.front().second;
    } else {
        if (selectedSegment < 0 || selectedFigures.empty())
            return target;
        figureId = selectedFigures.front();
        segmentId = selectedSegment;
    }
    const Figure* figure = keyframe->second.findFigure(figureId);
    const int at = figure ? figure->getSegmentPosition(segmentId) : -1;
    if (at < 0)
        return target;
    const Segment& segment = figure->segments.at(static_cast<std::size_t>(at));

    if (segment.segGroupId != -1) {
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&](const Group& g) { return g.id == segment.segGroupId; });
        if (group == groups.end() || !group->hasPoses())
            return target;
        target.isImageGroup = false;
        target.targetId = group->id;
        target.count = group->duration();
        target.currentIndex =
            currentSegmentClipSettingAtPlayhead(activeLayer, figureId, segmentId, false);
    } else if (segment.imageGroupId != -1) {
        const int groupAt = getImageGroupPosition(segment.imageGroupId);
        if (groupAt < 0 || imageGroups[static_cast<std::size_t>(groupAt)].ImageIds.empty())
            return target;
        target.isImageGroup = true;
        target.targetId = segment.imageGroupId;
        target.count =
            static_cast<int>(imageGroups[static_cast<std::size_t>(groupAt)].ImageIds.size());
        target.currentIndex =
            currentSegmentClipSettingAtPlayhead(activeLayer, figureId, segmentId, true);
    } else {
        return target;
    }
    target.valid = true;
    target.layer = activeLayer;
    target.figureId = figureId;
    target.segmentId = segmentId;
    target.figure = *figure;
    return target;
}
