// Moving the playhead, the status line about it, and the layer snapshots that turn an edit of
// several keys into one undo step.
#include "director/director.h"

#include "director/undo.h"
#include "stopmotion/stop_motion_session.h"

#include <algorithm>

namespace {

// Moves the playhead and brings selection, onion skins, sound and status text in line with it.
// setPlayheadAt resolves the frame to a key of the active layer; when there is one,
// applyResolvedContentPlayheadState selects it, otherwise the frame is shown without a key. Moves
// are either settled or still scrubbing, and this decides whether live view, onions and sounds
// pause or resume. The layer snapshots stand apart: one is captured before an edit, and the commit
// captures the other itself.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Scrubbing pauses the stop-motion live view; a settled move resumes it.
void setScrubbing(Director& d, bool scrub)
{
    // Repeated scrub steps reach the stop-motion session only when the state really changes.
    if (d.scrubbing == scrub)
        return;
    d.scrubbing = scrub;
    StopMotionSession::instance().setLiveViewSuspended(scrub);
}

} // namespace

void Director::clearTimelineSelection()
{
    // Kind 0 means no selection, and -1 marks each slot as unset, since 0 is a usable row or
    // frame.
    propSelectionKind = 0;
    propSelection.fill(-1);
    propSelectionText.clear();
}

void Director::applyPlayheadOnionPolicy(bool final, bool deferOnions)
{
    if (!viewer)
        return;
    // A settled move rebuilds the onions, later if the steps come rapidly. During a scrub they are
    // only invalidated, which spares a rebuild on each step; deferOnions has no effect then.
    if (final && deferOnions)
        viewer->deferOnionRebuild();
    else if (final)
        viewer->requestOnionRebuild();
    else
        viewer->invalidateOnions();
}

void Director::setPlayheadAt(int frame, bool settled, bool rapidStep)
{
    // While playing, the playhead is not moved from here.
    if (playing)
        return;
    const int oldPlayhead = playhead;
    onTweenFrame = false;
    playhead = frame < 1 ? 0 : frame;
    // The image managers run only on a real move, and after playhead holds the new frame.
    if (playhead != oldPlayhead) {
        manageStopMotionImages();
        manageLinkedImages();
    }

    const int total = getTotalFrameCount();
    // The playhead may stand past the last frame. With 100 frames, 99 is still in the scene and
    // 100 is not.
    const bool inScene = total > 0 && playhead < total;
    const auto [base, offset] = getBaseFrameAndOffset(playhead, activeLayer, true);
    if (inScene && base >= 0) {
        applyResolvedContentPlayheadState(base, offset, settled, rapidStep);
        if (advancedTimeline)
            advancedTimeline->scrollToTotalFrame(playhead);
    } else {
        // In the scene but with no key on the active layer: the old selection no longer fits this
        // frame. Past the end of the scene the selection is kept.
        if (inScene) {
            selectedFrames.clear();
            selectedFigures.clear();
            selectedSegments.clear();
            syncKeyframeFromPlayhead();
            setScrubbing(*this, !settled);
        }
        displayFrame = playhead;
        if (advancedTimeline) {
            advancedTimeline->refresh();
            advancedTimeline->scrollToTotalFrame(playhead);
        }
        applyPlayheadOnionPolicy(settled, rapidStep);
        updateViews(false);
        if (inScene)
            updateProperties();
        if (advancedTimeline)
            advancedTimeline->scrollToTotalFrame(playhead);
    }

    // The last click now counts as one on timeline frames, so Delete acts on keys.
    lastClicked = 1;
    // A resolved key has already set the kind to 1, so this matters only where no key was
    // selected.
    if (propSelectionKind >= 5 && propSelectionKind <= 7)
        clearTimelineSelection();
    // Sound is heard while scrubbing, and only when the frame changed, so holding still does not
    // repeat it.
    if (!settled && playhead != oldPlayhead)
        playTimelineSoundAtAbs(playhead);
    updateFrameText();
}

void Director::applyResolvedContentPlayheadState(int key, int offset, bool final, bool deferOnions)
{
    // A pending shape edit belongs to its own key and must be committed before another key becomes
    // current.
    if (morphSliderOffRest && key != morphShapeEditKey)
        commitMorphShapeEdit();

    const bool activeValid = activeLayer >= 0 && activeLayer < static_cast<int>(layers.size());
    if (key >= 0 && activeValid &&
        layers[static_cast<std::size_t>(activeLayer)].frames.count(key)) {
        // currentFrame still holds the previous key here, so this test must come before the
        // assignment below.
        if (final && key != currentFrame && !motionSoundtrackPlaying)
            stopAllSounds();
        setScrubbing(*this, !final);
        // With key 10 and offset 3 at playhead 13, currentFrame becomes 10 and displayFrame 13.
        // The frame counts as a tween only once the move has settled.
        onTweenFrame = final && offset > 0;
        displayFrame = playhead;
        selectedPropRow = -1;
        currentFrame = key;
        selectedFrames = {key};
        // Clearing comes first because it resets every slot to -1; the new selection is then
        // written into it.
        clearTimelineSelection();
        propSelectionKind = 1;
        propSelection[SelRow] = 0;
        propSelection[SelContentKey] = key;
        propSelection[SelFrame] = playhead;

        applyPlayheadOnionPolicy(final, deferOnions);
        updateViews(false);
        updateProperties();
        emit propTweenStateUpdated(false, 0);
        const Frame& shown = layers[static_cast<std::size_t>(activeLayer)].frames.at(key);
        emit tweenStateUpdated(getTweenFrames(key, activeLayer), getTweenType(key, activeLayer),
                               shown.tweenStepAmount);
        return;
    }

    // No key there: the playhead lies past the active layer, or the layer is empty.
    selectedFigures.clear();
    selectedSegments.clear();
    setScrubbing(*this, !final);
    onTweenFrame = false;
    displayFrame = playhead;
    if (advancedTimeline) {
        advancedTimeline->refresh();
        advancedTimeline->scrollToTotalFrame(playhead);
    }
    applyPlayheadOnionPolicy(final, deferOnions);
    updateViews(false);
    updateProperties();
}

void Director::updateFrameText()
{
    int total = getMaxTimelineFrameCount();
    int frame = 0;
    // An empty timeline reads frame 0 of 0. Otherwise the frame counts from 1 and is capped at the
    // total, even if the playhead is past it.
    if (total <= 0)
        total = 0;
    else
        frame = playhead < 0 ? 1 : std::min(playhead + 1, total);
    // A rate below 1 is raised to 1, which keeps the divisions valid. At 24 frames per second,
    // frame 30 gives 00:01:06: one second and six frames.
    const int rate = std::max(fps, 1);
    const int seconds = static_cast<int>(static_cast<double>(frame) / rate);
    const QString timeCode = twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60) +
                             QLatin1Char(':') + twoDigits(frame % rate);

    QString prefix;
    if (selectedFigures.size() == 1)
        prefix = QStringLiteral("Figure %1 Selected   |  ").arg(selectedFigures.front());
    else if (selectedFigures.size() > 1)
        prefix = QStringLiteral("Multiple Figures Selected   |  ");

    emit frameTextUpdated(prefix + QStringLiteral("Layer:  ") + QString::number(activeLayer + 1) +
                          QStringLiteral("  |  Frame: ") + QString::number(frame) +
                          QStringLiteral(" of ") + QString::number(total) +
                          QStringLiteral("  |  ") + timeCode);
}

// Copies a layer's frames into two parallel lists, where the same index gives a key and its frame.
// An invalid layer gives an empty snapshot, just like a layer without frames.
Director::LayerMapSnapshot Director::captureLayerMapSnapshot(int layer) const
{
    LayerMapSnapshot snapshot;
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return snapshot;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    snapshot.keys.reserve(frames.size());
    snapshot.frames.reserve(frames.size());
    for (const auto& [key, frame] : frames) {
        snapshot.keys.push_back(key);
        snapshot.frames.push_back(frame);
    }
    return snapshot;
}

// Call this after the edit, with a snapshot taken before it; the state after is read from the
// layer now. However many keys changed, one undo entry results.
void Director::commitLayerMapReplaceUndo(int layer, const LayerMapSnapshot& before)
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return;
    LayerMapSnapshot after = captureLayerMapSnapshot(layer);
    Undo::instance().addReplaceLayerUndo(before.keys, before.frames, std::move(after.keys),
                                         std::move(after.frames), layer, PropKeyframeStore(),
                                         PropKeyframeStore(), false, {}, {}, {}, {},
                                         SoundClipStore(), SoundClipStore(), false);
}
