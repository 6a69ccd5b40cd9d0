// Lookups the property setters and the panel refresh share, and the small services of other
// subsystems they call, in the least form those need until their owners build them.
#include "director/director.h"
#include "director/director_property_edit.h"

#include <algorithm>

// Only an exact keyframe number finds anything: a frame between two keyframes gives -1, as does an
// active layer out of range.
int Director::getFigurePosition(int frame, int figureId) const
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return -1;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto it = frames.find(frame);
    return it == frames.end() ? -1 : it->second.getFigurePosition(figureId);
}

// A position of 0 or more from getFigurePosition proves that the active layer is valid and the
// frame is a keyframe, so the unchecked index and the at() call below cannot miss.
int Director::getSegmentPosition(int frame, int figureId, int segmentId) const
{
    if (getFigurePosition(frame, figureId) < 0)
        return -1;
    const Frame& key = layers[static_cast<std::size_t>(activeLayer)].frames.at(frame);
    const Figure* figure = key.findFigure(figureId);
    return figure ? figure->getSegmentPosition(segmentId) : -1;
}

// The tests run in order of precedence: an image group hides the bendy flag, and bendy hides the
// stored type. A bendy segment with imageGroupId 5 therefore gives 3, not 2. A segment that is not
// found gives -1.
int Director::getSegmentType(int frame, int figureId, int segmentId) const
{
    const int at = getSegmentPosition(frame, figureId, segmentId);
    if (at < 0)
        return -1;
    // The figure needs no null test here, since a position of 0 or more was only possible with the
    // figure found.
    const Figure* figure =
        layers[static_cast<std::size_t>(activeLayer)].frames.at(frame).findFigure(figureId);
    const Segment& segment = figure->segments[static_cast<std::size_t>(at)];
    if (segment.imageGroupId != -1)
        return 3;
    if (segment.bendy)
        return 2;
    return segment.type;
}

// The stroke being edited comes first, then the active stroke's segment, then the plain selection.
// The result is negative when none of them is set.
int Director::activeDrawingInkSegmentId() const
{
    if (drawingStrokeEditTarget.editing && drawingStrokeEditTarget.segmentId >= 0)
        return drawingStrokeEditTarget.segmentId;
    if (activeStrokeSegmentId >= 0)
        return activeStrokeSegmentId;
    return selectedSegment;
}

// Ink being edited decides first, then the selected segment. Without either, a lone selected
// figure can stand in for its segment, but only if it has exactly one.
int Director::activeBehaviorSegmentId() const
{
    const bool inkEdited = drawingStrokeEditTarget.editing || activeStrokeIndex >= 0;
    if (inkEdited && activeDrawingInkSegmentId() >= 0)
        return activeDrawingInkSegmentId();
    if (selectedSegment >= 0)
        return selectedSegment;
    if (selectedFigures.size() != 1 || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return -1;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto it = frames.find(currentFrame);
    if (it == frames.end())
        return -1;
    const Figure* figure = it->second.findFigure(selectedFigures.front());
    if (!figure || figure->segments.size() != 1)
        return -1;
    // The lone segment counts only if it has no image group, no segment group and no drawing
    // strokes. Such a segment with id 7 gives 7; with one stroke on it the result is -1.
    const Segment& only = figure->segments[0];
    const bool plain =
        only.imageGroupId == -1 && only.segGroupId == -1 && only.drawingStrokes.empty();
    return plain ? only.id : -1;
}

// The path and stamp caches are dropped on each call, the viewer's GL cache only on request and
// when there is a viewer.
void Director::resetFigureDrawingCaches(Figure& figure, bool dropGlCache)
{
    invalidateDrawingStrokePathCacheForFigure(activeLayer, figure.id);
    invalidateDrawingStampCacheForFigure(activeLayer, figure.id);
    if (dropGlCache && viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figure.id);
}

// Placeholder until render items are built by selection and figure editing.
void Director::buildRenderItems(Frame&, int, int, bool)
{}

// Placeholder until the fill paths are built by stroke editing.
void Director::buildPainterPaths(int, int)
{}

// Calling this creates the key if there is none, so it is meant for edits and not for reading.
// With a background key at 10, a call for frame 25 adds a key at 25 that starts as a copy of the
// one at 10.
GradientData& Director::editableBackgroundAt(int frame)
{
    // A key made where none was starts from the background shown there.
    if (!sceneKeys.hasBackgroundAt(frame)) {
        // The shown background is read before backgroundAt is called for the frame, so that the
        // lookup still finds the earlier key and not the one being made.
        const PropKeyframeFrameSnapshot shown = getDisplayPropKeyframe(frame);
        BackgroundKeyframe& key = sceneKeys.backgroundAt(frame);
        if (shown.background)
            key = *shown.background;
    }
    return sceneKeys.backgroundAt(frame).paint;
}

int Director::getFinalFrameNumber(int frame, int) const
{
    return frame;
}

// At most one thumbnail is refreshed, that of the active layer's keyframe with this very number.
// If the frame is not a keyframe there, nothing happens.
void Director::updateBackgroundAffectedThumbnails(int frame)
{
    if (Layer* layer = propedit::activeLayerOf(*this))
        for (const auto& [key, content] : layer->frames)
            if (key == frame)
                updateThumbnail(key);
}

PropKeyframeFrameSnapshot Director::getDisplayPropKeyframe(int frame) const
{
    // The background key at or before the frame stands for what is shown there.
    PropKeyframeFrameSnapshot shown = sceneKeys.snapshotAt(frame);
    if (!shown.background) {
        // upper_bound finds the first key after the frame, so the one before it is the key in
        // force. With keys at 10 and 30, frame 29 takes the key at 10, while frame 5 has none
        // before it and gets a default background.
        auto it = sceneKeys.backgroundKeys.upper_bound(frame);
        if (it != sceneKeys.backgroundKeys.begin())
            shown.background = std::prev(it)->second;
        else
            shown.background = BackgroundKeyframe();
    }
    return shown;
}

// Counts the frames strictly between a keyframe and the next one: keys at 10 and 15 give 15 - 10 -
// 1 = 4. The result 0 covers adjacent keys, the last key, a frame that is no keyframe and a layer
// out of range.
int Director::getTweenFrames(int frame, int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(frame);
    if (it == frames.end())
        return 0;
    auto next = std::next(it);
    return next == frames.end() ? 0 : next->first - frame - 1;
}

// Placeholder until the scene-property tween controls are built with keyframe mapping.
void Director::emitPropTweenControlsState()
{
    emit propTweenStateUpdated(false, 0);
}

// Placeholder until the status bar's frame line is built with frame and layer editing.
void Director::updateFrameText()
{}

const SoundClip* Director::soundClipById(int id) const
{
    return soundClips.find(id);
}

// Placeholder until clip settings are resolved by keyframe mapping.
int Director::currentSegmentClipSettingAtPlayhead(int, int, int, bool) const
{
    return 0;
}

int Director::clipAuthoringGroupId() const
{
    return editingClip ? editedClipGroupId : -1;
}

// Selected figures win over selected segments. From segments, each figure is listed once in order
// of first appearance: the pairs (4,1), (4,2), (7,1) give 4, 7.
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

// The valid flag is set only at the very end, so callers must test it before using the other
// fields: an early return can come at any step.
Director::CaddyTarget Director::resolveCaddyTarget() const
{
    CaddyTarget target;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return target;
    // The playhead may stand between keyframes, so the lookup goes through the base frame and not
    // the playhead itself.
    const int key = getBaseFrameAndOffset(playhead, activeLayer, true).first;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto keyframe = frames.find(key);
    if (key < 0 || keyframe == frames.end())
        return target;

    int figureId = -1;
    int segmentId = -1;
    // The first entry of selectedSegments is used when there is one. Otherwise selectedSegment is
    // paired with the first selected figure, and both must be set.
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

    // The segment group is tested first, so a segment carrying both kinds of group is resolved by
    // its segment group. A group that is missing or has no poses ends the search without trying
    // the image group.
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
        // An image group without images is turned down, so a valid target of this kind has a count
        // of at least 1.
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
        // A segment in neither kind of group has nothing to choose from, so the target stays
        // unresolved.
        return target;
    }
    target.valid = true;
    target.layer = activeLayer;
    target.figureId = figureId;
    target.segmentId = segmentId;
    target.figure = *figure;
    return target;
}
