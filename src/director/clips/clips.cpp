// Movie clips: ids and the cycle check, the fit and default handles that the history writes
// back, and the scene context shown around an edited clip.
#include "director/core/director.h"

#include "director/clips/clips.h"
#include "director/core/links.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "model/figure.h"
#include "model/next_free_id.h"

#include <algorithm>
#include <cmath>

namespace {

bool fuzzyEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool samePoint(const QPointF& a, const QPointF& b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

// The clip ids that the segments of the layers show.
void addShownClipIds(const std::vector<Layer>& layers, std::vector<int>& ids)
{
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                for (const Segment& segment : figure.segments)
                    if (segment.segGroupId >= 0)
                        ids.push_back(segment.segGroupId);
}

} // namespace

bool clipPointsFuzzyEqual(const QPointF& a, const QPointF& b)
{
    return samePoint(a, b);
}

bool figureHasContent(const Figure& figure)
{
    return !figure.segments.empty() || !figure.text.isEmpty();
}

int clipCommandSegmentId(const Figure& figure, int selectedSegment)
{
    if (selectedSegment != -1)
        return figure.getSegmentPosition(selectedSegment) >= 0 ? selectedSegment : -1;
    if (figure.segments.size() == 1 && std::as_const(figure.segments)[0].segGroupId != -1)
        return std::as_const(figure.segments)[0].id;
    return -1;
}

int Director::getNextGroupId() const
{
    std::vector<int> used;
    for (const Group& clip : groups) {
        used.push_back(clip.id);
        addShownClipIds(clip.layers, used);
    }
    addShownClipIds(layers, used);
    // The scene's own layers while a clip or a character part is on the stage.
    if (editingClip || characterWorkspaceActive)
        addShownClipIds(mainLayers(), used);
    for (const Character& character : characters)
        for (const CharacterPart& part : character.parts)
            used.push_back(part.groupId);
    return nextFreeId(used, 0);
}

int Director::getNextImageGroupId() const
{
    std::vector<int> used;
    for (const ImageGroup& group : imageGroups)
        used.push_back(group.GroupId);
    return nextFreeId(used);
}

bool Director::clipPlacementWouldCycle(const std::vector<Group>& clips, int clipId) const
{
    // In the Character workspace the stage is the active part's clip even when no clip edit is
    // open, and what lands on it lands inside that clip.
    const bool stageIsClip = editingClip || (characterWorkspaceActive && editedClipGroupId >= 0);
    if (clipId < 0 || !stageIsClip)
        return false;
    // The clips being edited show what is on the stage and on the edit stack, not what they
    // stored when their edit began.
    std::vector<ClipLiveLayers> live{{editedClipGroupId, &layers}};
    for (const ClipEditStackEntry& entry : clipEditStack)
        if (entry.parentClipId >= 0)
            live.push_back({entry.parentClipId, &entry.layers});
    return clipWouldCycle(clips, editedClipGroupId, clipId, live);
}

bool Director::canKeepId(int figureId, int frame) const
{
    return std::none_of(layers.begin(), layers.end(), [&](const Layer& layer) {
        const Frame* shown = layer.getActiveFrame(frame);
        return shown && shown->getFigurePosition(figureId) >= 0;
    });
}

void Director::syncDrawingFigureSpineSegment(Figure& figure) const
{
    syncDrawingFigureSpineSegment(figure, utilities ? utilities : &Utilities::instance());
}

void Director::syncDrawingFigureSpineSegment(Figure& figure, Utilities* utilities)
{
    ::syncDrawingFigureSpineSegment(figure, utilities);
}

void Director::setShowClipEditSceneContext(bool on)
{
    if (showClipEditSceneContext == on)
        return;
    showClipEditSceneContext = on;
    if (viewer)
        viewer->repaintCanvas();
}

void Director::setClipEditSceneContextOpacity(int percent)
{
    const int stored = std::clamp(percent, 0, 100);
    if (clipEditSceneContextOpacity == stored)
        return;
    clipEditSceneContextOpacity = stored;
    if (viewer)
        viewer->repaintCanvas();
}

void Director::clearPendingClipCreate()
{
    pendingClipCreate = PendingClipCreate();
}

int Director::getGroupPosition(int clipId) const
{
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].id == clipId)
            return static_cast<int>(i);
    return -1;
}

void Director::setClipFit(int clipId, double length, double width, const QPointF& origin)
{
    const int index = getGroupPosition(clipId);
    if (index < 0)
        return;
    Group& clip = groups[static_cast<std::size_t>(index)];
    if (clip.length == length && clip.width == width && samePoint(QPointF(clip.x, clip.y), origin))
        return;
    clip.length = length;
    clip.width = width;
    clip.x = origin.x();
    clip.y = origin.y();
    setSceneDirty();
    updateViews(false);
}

void Director::setClipDefaultHandles(int clipId, const QPointF& start, const QPointF& end)
{
    const int index = getGroupPosition(clipId);
    if (index < 0)
        return;
    Group& clip = groups[static_cast<std::size_t>(index)];
    if (samePoint(clip.handleStart, start) && samePoint(clip.handleEnd, end))
        return;
    clip.handleStart = start;
    clip.handleEnd = end;
    setSceneDirty();
    updateViews(false);
}

void Director::clearMorphCache()
{
    resolvedClipFrames.clear();
    ++resolvedClipFramesGeneration;
}

// Making a clip takes the figures a press held on the canvas is still dragging, or opens the new
// clip under it: these wait for the release.
void Director::createGroupCommand(bool)
{
    if (canvasPressInProgress())
        return;
    createGroup(false, false);
}

void Director::frameRangeMovieClip(bool)
{
    if (canvasPressInProgress())
        return;
    createGroup(true, false);
}

void Director::allFrameMovieClip(bool)
{
    if (canvasPressInProgress())
        return;
    createGroup(true, true);
}

void Director::createBlankClipCommand(bool)
{
    if (canvasPressInProgress())
        return;
    createBlankClip();
}

// Splitting replaces the instance a held press may be dragging, and Make Unique rewrites its
// keys: both wait for the release like the other clip commands.
void Director::splitClipCommand(bool)
{
    if (canvasPressInProgress())
        return;
    splitClip();
}

void Director::makeUniqueClipCommand(bool)
{
    if (canvasPressInProgress())
        return;
    makeUniqueClip();
}

void Director::saveToLibraryCommand(bool)
{
    QString path;
    saveToLibrary(false, path);
}
