// The "Sketch and Boil" group: sketch wobble and boil of the selected figures, carried into every
// figure of the clips those figures show, however deeply nested. The clips live in the Director's
// clip list, not in the layer, so their state before the change rides on the same undo step.
#include "director/core/director.h"
#include "director/properties/property_edit.h"
#include "director/undo/undo.h"

#include <optional>

namespace {

using FigureMutator = std::function<void(Figure&)>;

// What one setter call keeps: the clips it already walked and the clip list before the first
// propagation into a clip.
struct WobbleCall
{
    std::set<int> visitedClips;
    std::optional<std::vector<Group>> clipsBefore;
};

bool showsAClip(const Figure& figure)
{
    for (const Segment& segment : figure.segments)
        if (segment.segGroupId >= 0)
            return true;
    return false;
}

// The change of one selected figure found in a selected keyframe.
void changeSelectedFigure(Director& d, Figure& figure, const FigureMutator& mutator,
                          WobbleCall& call)
{
    mutator(figure);
    // The figure keeps no raster of its own; the stamps and meshes drawn with the old wobble go.
    d.invalidateStampPlacementCacheForFigure(d.activeLayer, figure.id);
    d.invalidateDrawingStampCacheForFigure(d.activeLayer, figure.id);
    if (d.viewer)
        d.viewer->invalidateDrawingStrokeGlCacheForFigure(figure.id);
    if (!call.clipsBefore && showsAClip(figure))
        call.clipsBefore = d.groups;
    d.propagateWobbleSettingToNestedClips(figure, mutator, call.visitedClips);
}

void changeSelectedFiguresIn(Director& d, Frame& frame, const FigureMutator& mutator,
                             WobbleCall& call)
{
    for (int id : d.selectedFigures)
        if (Figure* figure = frame.findFigureMutable(id))
            changeSelectedFigure(d, *figure, mutator, call);
}

void oneShotWobbleEdit(Director& d, const FigureMutator& mutator)
{
    if (d.selectedFigures.empty())
        return;
    WobbleCall call;
    propedit::FrameRecord record;
    // Every visited keyframe enters the step, whether or not a selected figure is in it.
    for (int n : d.selectedFrames) {
        Frame* frame = propedit::keyframeOf(d, n);
        if (!frame)
            continue;
        record.before.push_back(Frame(*frame));
        changeSelectedFiguresIn(d, *frame, mutator, call);
        record.after.push_back(Frame(*frame));
        record.frames.push_back(n);
    }
    d.setSceneDirty();
    d.invalidateFinalFrameCache();
    d.updateViews(false);
    if (record.frames.empty())
        return;
    propedit::addFrameRecord(d, record);
    if (call.clipsBefore)
        Undo::instance().addGroups(std::move(*call.clipsBefore), d.groups);
}

// One step of a slider drag, or a lone final value. The clip list is remembered from the call
// that opened the drag's record, so that undoing the drag returns the clips, like the keyframes,
// to their state before the drag and not before its last step.
void draggedWobbleEdit(Director& d, int owner, const FigureMutator& mutator, bool dragging)
{
    WobbleCall call;
    const bool opening = dragging && !Undo::instance().isPending();
    const bool release = !dragging && propedit::ownsPendingDrag(d, owner);
    const propedit::SliderOutcome outcome = propedit::sliderEdit(
        d, owner, dragging, d.selectedFrames,
        [&d, &mutator, &call](Frame& frame, int) {
            changeSelectedFiguresIn(d, frame, mutator, call);
            return true;
        },
        true);
    if (opening && propedit::ownsPendingDrag(d, owner))
        d.wobbleDragClipsBefore = call.clipsBefore;
    if (!outcome.closed)
        return;
    // A release attaches the clips from the drag's first call; a lone value those of its own.
    std::optional<std::vector<Group>> before = call.clipsBefore;
    if (release && d.wobbleDragClipsBefore)
        before = std::move(d.wobbleDragClipsBefore);
    d.wobbleDragClipsBefore.reset();
    if (before)
        Undo::instance().addGroups(std::move(*before), d.groups);
    if (d.selectedFrames.size() > 1 && d.viewer)
        d.viewer->invalidateOnions();
}

} // namespace

void Director::propagateWobbleSettingToNestedClips(const Figure& figure,
                                                   const std::function<void(Figure&)>& mutator,
                                                   std::set<int>& visited)
{
    for (const Segment& segment : figure.segments) {
        const int clipId = segment.segGroupId;
        if (clipId < 0 || !visited.insert(clipId).second)
            continue;
        const int at = getGroupPosition(clipId);
        if (at < 0)
            continue;
        // Every keyframe of the clip, whichever of its frames the figure shows. The clip list
        // never grows here, so the references stay valid through the recursion.
        for (Layer& layer : groups[static_cast<std::size_t>(at)].layers)
            for (auto& [key, frame] : layer.frames)
                for (Figure& inner : frame.figures) {
                    mutator(inner);
                    if (viewer)
                        viewer->invalidateDrawingStrokeGlCacheForFigure(inner.id);
                    propagateWobbleSettingToNestedClips(inner, mutator, visited);
                }
    }
}

void Director::wobbleChanged(bool on)
{
    oneShotWobbleEdit(*this, [on](Figure& figure) { figure.wobble = on; });
}

void Director::wobbleBoilChanged(bool on)
{
    oneShotWobbleEdit(*this, [on](Figure& figure) { figure.wobbleBoil = on; });
}

void Director::wobbleAmplitudeChanged(double value, bool dragging)
{
    if (selectedFigures.empty())
        return;
    draggedWobbleEdit(
        *this, propedit::WobbleAmplitudeDrag,
        [value](Figure& figure) { figure.wobbleAmplitude = value; }, dragging);
    invalidateFinalFrameCache();
    updateViews(dragging);
    setSceneDirty();
}

void Director::wobbleBoilHoldFramesChanged(int frames, bool dragging)
{
    if (selectedFigures.empty())
        return;
    const int held = frames < 2 ? 1 : frames;
    draggedWobbleEdit(
        *this, propedit::WobbleHoldFramesDrag,
        [held](Figure& figure) { figure.wobbleBoilHoldFrames = held; }, dragging);
    setSceneDirty();
    invalidateFinalFrameCache();
    updateViews(dragging);
}
