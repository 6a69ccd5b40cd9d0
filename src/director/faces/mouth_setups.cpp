// Mouth setups of image groups and clips, the mouth targets of lip sync, and the generated-mouth
// settings kept in the selected figure's motion binding. None of this is undoable: edits only
// mark the scene as modified.
#include "director/core/director.h"

#include "director/properties/caddy_target.h"
#include "director/motion/motion_queries.h"

#include <algorithm>

namespace {

// Image groups and clips have separate ids, so the flag decides which list is searched. The
// pointer goes into the stored setup, for reading and writing alike, and is null for an unknown
// id.
MouthSetup* findMouthSetup(Director& d, bool imageGroup, int id)
{
    if (imageGroup) {
        const int at = d.getImageGroupPosition(id);
        return at < 0 ? nullptr : &d.imageGroups[static_cast<std::size_t>(at)].mouthSetup;
    }
    const int at = d.getGroupPosition(id);
    return at < 0 ? nullptr : &d.groups[static_cast<std::size_t>(at)].mouthSetup;
}

// With several figures selected the first one counts; -1 means that none is selected.
int selectedMouthFigure(const Director& d)
{
    return d.selectedFigures.empty() ? -1 : d.selectedFigures.front();
}

// Lips tracked again start from no contour and no learned baseline; lips no longer tracked leave
// the frame picker to settle from the next sample.
void resetLipTracker(MotionFilter& filter, bool tracksLips)
{
    // A default-built filter supplies the starting values, so they are kept in one place. Only the
    // fields listed below are reset; the rest of the filter's state carries on.
    const MotionFilter fresh;
    filter.lipsOuter = fresh.lipsOuter;
    filter.lipsInner = fresh.lipsInner;
    filter.lipsSeen = fresh.lipsSeen;
    if (tracksLips) {
        filter.mouthScale = fresh.mouthScale;
        filter.mouthOpenBaseline = fresh.mouthOpenBaseline;
        filter.mouthOpenBaselineSeen = fresh.mouthOpenBaselineSeen;
        filter.mouthShapeBaseline = fresh.mouthShapeBaseline;
        filter.mouthShapeBaselineSeen = fresh.mouthShapeBaselineSeen;
        filter.mouthWidthBaseline = fresh.mouthWidthBaseline;
        filter.mouthWidthBaselineSeen = fresh.mouthWidthBaselineSeen;
        filter.mouthFrownBaseline = fresh.mouthFrownBaseline;
        filter.mouthFrownBaselineSeen = fresh.mouthFrownBaselineSeen;
    } else {
        // These hold the settled and candidate frame and cue of the picker. Left as they were,
        // they would let a choice from before the switch linger.
        filter.mouthFrameStable = fresh.mouthFrameStable;
        filter.mouthFrameCandidate = fresh.mouthFrameCandidate;
        filter.mouthFrameRun = fresh.mouthFrameRun;
        filter.mouthCueStable = fresh.mouthCueStable;
        filter.mouthCueCandidate = fresh.mouthCueCandidate;
    }
}

// A mouth setting changed while the camera drives the figure shows at once, not at the next
// camera sample.
void redriveLiveMouth(Director& d)
{
    // With no figure following the camera and no take running, there is no live pose to refresh.
    if (!motionFollowing(d) && !d.motionRecording())
        return;
    // The drive is worked out first, so the repaint shows the new mouth.
    d.recomputeMotionDrive();
    if (d.viewer)
        d.viewer->repaintCanvas();
}

} // namespace

MouthSetup Director::mouthSetupFor(bool imageGroup, int id) const
{
    // The lookup is shared with the setter and therefore not const. The cast is for reading only:
    // the caller gets a copy, or a default setup for an unknown id.
    const MouthSetup* setup = findMouthSetup(const_cast<Director&>(*this), imageGroup, id);
    return setup ? *setup : MouthSetup();
}

MouthSetup Director::mouthSetupForSegment(const Figure& figure, int segmentId) const
{
    const int at = figure.getSegmentPosition(segmentId);
    // A segment that is not in the figure gets the default setup, like one with neither an image
    // group nor a clip.
    if (at < 0)
        return {};
    const Segment& segment = figure.segments[static_cast<std::size_t>(at)];
    // An image group id decides even when it names no group: the segment's clip is not asked.
    if (segment.imageGroupId >= 0)
        return mouthSetupFor(true, segment.imageGroupId);
    if (segment.segGroupId >= 0)
        return mouthSetupFor(false, segment.segGroupId);
    return {};
}

void Director::setMouthSetupFor(bool imageGroup, int id, const MouthSetup& setup)
{
    MouthSetup* stored = findMouthSetup(*this, imageGroup, id);
    // The window stores its setup at every page or picker click: only a change is one.
    if (!stored || *stored == setup)
        return;
    *stored = setup;
    setSceneDirty();
}

Director::CaddyTarget Director::mouthCaddyTarget() const
{
    // Every early return below hands back this target as constructed; `valid` is set only at the
    // end.
    CaddyTarget target;
    // While a take runs, the mouth of the figure being recorded.
    const int figureId = motionPanelFigureId(*this);
    // A negative mouth in the binding means that no segment has been chosen as the mouth.
    const auto binding = motionBindings.find(figureId);
    if (binding == motionBindings.end() || binding->second.mouth < 0)
        return target;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return target;
    // The playhead may stand between keys, so the key that holds the figure's pose there is used.
    const int key = getBaseFrameAndOffset(playhead, activeLayer, true).first;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto keyframe = frames.find(key);
    if (key < 0 || keyframe == frames.end())
        return target;
    const Figure* figure = keyframe->second.findFigure(figureId);
    const int segmentId = binding->second.mouth;
    const int at = figure ? figure->getSegmentPosition(segmentId) : -1;
    if (at < 0)
        return target;
    const Segment& segment = figure->segments[static_cast<std::size_t>(at)];
    int clipId = -1;
    int count = 0;
    bool imageGroup = false;
    if (segment.segGroupId != -1) {
        // A clip that is missing or has no poses offers nothing to show, so there is no target.
        const int clipAt = getGroupPosition(segment.segGroupId);
        if (clipAt < 0 || !groups[static_cast<std::size_t>(clipAt)].hasPoses())
            return target;
        clipId = segment.segGroupId;
        // For a clip the slots are its frames, for an image group the number of its images.
        count = groups[static_cast<std::size_t>(clipAt)].duration();
    } else if (segment.imageGroupId != -1) {
        const int groupAt = getImageGroupPosition(segment.imageGroupId);
        if (groupAt < 0 || imageGroups[static_cast<std::size_t>(groupAt)].ImageIds.empty())
            return target;
        imageGroup = true;
        clipId = segment.imageGroupId;
        count = static_cast<int>(imageGroups[static_cast<std::size_t>(groupAt)].ImageIds.size());
    }
    // Valid says that the mouth segment was found. One with neither a clip nor an image group
    // comes out with id -1 and count 0, which applyLipSyncToSegment refuses.
    target.valid = true;
    target.layer = activeLayer;
    target.figureId = figureId;
    target.segmentId = segmentId;
    target.isImageGroup = imageGroup;
    target.targetId = clipId;
    target.count = count;
    // The figure is copied, so the target does not depend on the key staying in place.
    target.figure = *figure;
    return target;
}

bool Director::lipSyncMouthTarget(int* figureId, int* segmentId) const
{
    int figure = -1;
    int segment = -1;
    // Segments picked directly come first, then the single selected segment on the first selected
    // figure, and last the mouth named in that figure's motion binding.
    if (!selectedSegments.empty()) {
        figure = selectedSegments.front().first;
        segment = selectedSegments.front().second;
    } else if (selectedSegment >= 0 && !selectedFigures.empty()) {
        figure = selectedFigures.front();
        segment = selectedSegment;
    } else {
        figure = selectedMouthFigure(*this);
        const auto binding = motionBindings.find(figure);
        if (binding == motionBindings.end() || binding->second.mouth < 0)
            return false;
        segment = binding->second.mouth;
    }
    if (figure < 0 || segment < 0)
        return false;
    // The outputs are written on success only, and either pointer may be null.
    if (figureId)
        *figureId = figure;
    if (segmentId)
        *segmentId = segment;
    return true;
}

void Director::setMouthTracksLips(bool on)
{
    const auto binding = motionBindings.find(selectedMouthFigure(*this));
    // Setting the same value again stops here, which also keeps the learned baselines from being
    // thrown away without need.
    if (selectedMouthFigure(*this) < 0 || binding == motionBindings.end() ||
        binding->second.mouthLips == on)
        return;
    binding->second.mouthLips = on;
    // The filter must be reset before the redrive below, which would otherwise work from the old
    // state.
    resetLipTracker(motion.filter, on);
    setSceneDirty();
    redriveLiveMouth(*this);
}

void Director::setMouthLipStyle(GeneratedMouthStyle style)
{
    const auto binding = motionBindings.find(selectedMouthFigure(*this));
    if (selectedMouthFigure(*this) < 0 || binding == motionBindings.end() ||
        binding->second.mouthLipStyle == int(style))
        return;
    // Changes only how the lips are drawn, so the tracker keeps its state.
    binding->second.mouthLipStyle = int(style);
    setSceneDirty();
    redriveLiveMouth(*this);
}

int Director::mouthHold() const
{
    const auto binding = motionBindings.find(selectedMouthFigure(*this));
    // A figure without a binding has a hold of 1. A stored value outside 1 to 3 is brought into
    // range on reading.
    return binding == motionBindings.end() ? 1 : std::clamp(binding->second.mouthHold, 1, 3);
}

void Director::setMouthHold(int hold)
{
    const int figureId = selectedMouthFigure(*this);
    if (figureId < 0)
        return;
    // Creates the binding if the figure has none, unlike the lip settings above, which need an
    // existing one.
    auto [binding, created] = motionBindings.try_emplace(figureId);
    if (created)
        binding->second.figure = figureId;
    // Clamped before the comparison, so asking for 7 when 3 is stored counts as no change.
    hold = std::clamp(hold, 1, 3);
    if (binding->second.mouthHold == hold && !created)
        return;
    binding->second.mouthHold = hold;
    setSceneDirty();
}

GeneratedMouthLook Director::generatedMouthLook(GeneratedMouthStyle style) const
{
    const auto binding = motionBindings.find(selectedMouthFigure(*this));
    // The style is used as an index below, so one out of range gets its default look instead, as
    // does a figure without a binding.
    if (binding == motionBindings.end() || style < 0 || style >= kGeneratedMouthStyleCount)
        return defaultGeneratedMouthLook(style);
    return binding->second.mouthLooks[static_cast<std::size_t>(style)];
}

void Director::setGeneratedMouthLook(GeneratedMouthStyle style, const GeneratedMouthLook& look)
{
    const int figureId = selectedMouthFigure(*this);
    if (figureId < 0 || style < 0 || style >= kGeneratedMouthStyleCount)
        return;
    // Works on a copy, so the caller's look stays as it was passed.
    GeneratedMouthLook stored = look;
    clampGeneratedMouthLook(stored);
    // defaultGeneratedMouthLook gives the base colours for a style outside 1..10.
    const GeneratedMouthLook defaults = defaultGeneratedMouthLook(style);
    // Pairs each colour with its default by pointer, so the loop can write into `stored`.
    for (auto [colour, fallback] :
         {std::pair{&stored.line, &defaults.line}, std::pair{&stored.fill, &defaults.fill},
          std::pair{&stored.inside, &defaults.inside}, std::pair{&stored.teeth, &defaults.teeth},
          std::pair{&stored.tongue, &defaults.tongue}}) {
        // An invalid colour means none was given, and the style's own colour takes its place.
        if (!colour->isValid())
            *colour = *fallback;
    }
    auto [binding, created] = motionBindings.try_emplace(figureId);
    if (created)
        binding->second.figure = figureId;
    // The range test at the top guards this index.
    GeneratedMouthLook& slot = binding->second.mouthLooks[static_cast<std::size_t>(style)];
    // Compared after clamping and filling in colours, so a look that differs only in what those
    // steps correct counts as unchanged.
    if (generatedMouthLookEquals(slot, stored))
        return;
    slot = stored;
    // Editing a look also makes its style the current one, so the change is visible in the live
    // mouth.
    binding->second.mouthLipStyle = int(style);
    setSceneDirty();
    redriveLiveMouth(*this);
}
