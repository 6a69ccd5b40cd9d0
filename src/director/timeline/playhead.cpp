// Moving the playhead, the status line about it, and the layer snapshots that turn an edit of
// several keys into one undo step.
#include "director/core/director.h"
#include "director/timeline/key_content.h"
#include "director/timeline/scrubbing.h"

#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "project/figures_xml.h"
#include "stopmotion/stop_motion_session.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// Two is a minimum width, not a limit: 7 becomes 07, while 125 stays 125.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Only a change of state gets past the first test. A settled move made while nothing is being
// scrubbed therefore leaves alone the live view suspension that a playback run holds until its own
// end.
void setScrubbing(Director& d, bool scrub)
{
    if (d.scrubbing == scrub)
        return;
    d.scrubbing = scrub;
    StopMotionSession::instance().setLiveViewSuspended(scrub);
}

// Kind 0 with every slot at -1 stands for no selection, so a caller that sets up a new one can
// clear first and fill in just the slots it uses.
void Director::clearTimelineSelection()
{
    propSelectionKind = 0;
    propSelection.fill(-1);
    propSelectionText.clear();
}

namespace {

// An unsettled move only invalidates the onion skins, so a drag does not ask for a rebuild on
// every frame it crosses. A settled move asks for the rebuild, deferred when the moves come in
// rapid steps; deferOnions has no effect unless final is set.
void applyPlayheadOnionPolicy(Director& d, bool final, bool deferOnions)
{
    if (!d.viewer)
        return;
    if (final && deferOnions)
        d.viewer->deferOnionRebuild();
    else if (final)
        d.viewer->requestOnionRebuild();
    else
        d.viewer->invalidateOnions();
}

void applyResolvedContentPlayheadState(Director& d, int key, bool final, bool deferOnions);

} // namespace

// The playhead is stored first, then resolved to the key that covers it on the active layer. With
// a key, applyResolvedContentPlayheadState makes the selection and refreshes the panels; without
// one, the branch below does the refresh itself. Pass settled as false while a drag is still going
// on.
void Director::setPlayheadAt(int frame, bool settled, bool rapidStep)
{
    // During a run showPlaybackFrame moves the playhead. togglePlay clears this flag before it
    // calls here to place the playhead at the end of the run.
    if (playing)
        return;
    const int oldPlayhead = playhead;
    onTweenFrame = false;
    holdDisplayFrame = false;
    // Only the lower end is clamped: -3 becomes 0, but 25 in a scene of 20 frames stays 25 and
    // inScene below is then false.
    playhead = frame < 1 ? 0 : frame;
    if (playhead != oldPlayhead) {
        manageStopMotionImages();
        manageLinkedImages();
    }

    const int total = getTotalFrameCount();
    const bool inScene = total > 0 && playhead < total;
    // Inside a span this is the span's own key, not the playhead: with a key at 10 whose span
    // reaches 14, playhead 12 gives 10. It is negative where the active layer has nothing at that
    // frame.
    const int base = getBaseFrameAndOffset(playhead, activeLayer, true).first;
    if (inScene && base >= 0) {
        applyResolvedContentPlayheadState(*this, base, settled, rapidStep);
        if (advancedTimeline)
            advancedTimeline->scrollToTotalFrame(playhead);
    } else {
        // The scene goes on here but the active layer does not. Beyond the end of the scene this
        // block is skipped and the frame and figure selections stay as they are.
        if (inScene) {
            selectedFrames.clear();
            selectedFigures.clear();
            selectedSegments.clear();
            syncKeyframeFromPlayhead();
            setScrubbing(*this, !settled);
        }
        // As a move onto a key picks that key, a move past the layer lets go of a key picked on a
        // scene row, or Delete would take it at a frame the person left.
        if (propSelectionKind == 2)
            clearTimelineSelection();
        displayFrame = playhead;
        if (advancedTimeline) {
            advancedTimeline->refresh();
            advancedTimeline->scrollToTotalFrame(playhead);
        }
        applyPlayheadOnionPolicy(*this, settled, rapidStep);
        updateViews(false);
        if (inScene)
            updateProperties();
        if (advancedTimeline)
            advancedTimeline->scrollToTotalFrame(playhead);
    }

    // The last click now counts as one on timeline frames, so Delete acts on keys.
    lastClicked = 1;
    // A move onto a key has already replaced the selection with kind 1, so kinds 5 to 7 can only
    // be left here when no key was found.
    if (propSelectionKind >= 5 && propSelectionKind <= 7)
        clearTimelineSelection();
    // Sound is heard only while dragging, and only when the frame changes, so drag events that
    // stay on one frame do not start it again.
    if (!settled && playhead != oldPlayhead)
        playTimelineSoundAtAbs(playhead);
    updateFrameText();
}

namespace {

// The caller must have set d.playhead already: the displayed frame and the selection's frame are
// read from it, while key may lie earlier, at the start of the span.
void applyResolvedContentPlayheadState(Director& d, int key, bool final, bool deferOnions)
{
    // A pending morph edit belongs to one key and is committed before another is selected. Moving
    // about within that key's span leaves it open.
    if (d.morphSliderOffRest && key != d.morphShapeEditKey)
        d.commitMorphShapeEdit();

    const bool activeValid =
        d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size());
    if (key >= 0 && activeValid &&
        d.layers[static_cast<std::size_t>(d.activeLayer)].frames.count(key)) {
        // A settled move within the current key's span lets sounds play on; only landing on a
        // different key stops them, and not while the motion soundtrack plays.
        if (final && key != d.currentFrame && !d.motionSoundtrackPlaying)
            d.stopAllSounds();
        setScrubbing(d, !final);
        d.syncKeyframeFromPlayhead();
        d.displayFrame = d.playhead;
        d.selectedPropRow = -1;
        d.selectedFrames = {key};
        // This resets all the slots to -1, so it has to come before the new values, and slots not
        // set below keep nothing from the previous selection.
        d.clearTimelineSelection();
        d.propSelectionKind = 1;
        d.propSelection[Director::SelRow] = 0;
        d.propSelection[Director::SelContentKey] = key;
        // The key and the frame are kept apart: playhead 12 in the span of key 10 stores 10 above
        // and 12 here.
        d.propSelection[Director::SelFrame] = d.playhead;

        applyPlayheadOnionPolicy(d, final, deferOnions);
        d.updateViews(false);
        d.updateProperties();
        emit d.propTweenStateUpdated(false, 0);
        const Frame& shown = d.layers[static_cast<std::size_t>(d.activeLayer)].frames.at(key);
        emit d.tweenStateUpdated(d.getTweenFrames(key, d.activeLayer),
                                 d.getTweenType(key, d.activeLayer), shown.tweenStepAmount);
        return;
    }

    // No key there: the playhead lies past the active layer, or the layer is empty.
    d.selectedFigures.clear();
    d.selectedSegments.clear();
    setScrubbing(d, !final);
    d.onTweenFrame = false;
    d.displayFrame = d.playhead;
    if (d.advancedTimeline) {
        d.advancedTimeline->refresh();
        d.advancedTimeline->scrollToTotalFrame(d.playhead);
    }
    applyPlayheadOnionPolicy(d, final, deferOnions);
    d.updateViews(false);
    d.updateProperties();
}

} // namespace

// The text counts frames from 1, and the time code uses that count too. At 24 fps playhead 49 is
// frame 50, shown as 00:02:02, and the first frame reads 00:00:01. Minutes do not roll over into
// hours. An empty timeline shows frame 0 of 0, and a playhead past the end shows the last frame.
void Director::updateFrameText()
{
    int total = getMaxTimelineFrameCount();
    int frame = 0;
    if (total <= 0)
        total = 0;
    else
        frame = playhead < 0 ? 1 : std::min(playhead + 1, total);
    const int rate = std::max(fps, 1);
    const int seconds = static_cast<int>(static_cast<double>(frame) / rate);
    const QString timeCode = twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60) +
                             QLatin1Char(':') + twoDigits(frame % rate);

    // One sentence per selection, so a translation can order its parts as its language needs.
    const QString layer = QString::number(activeLayer + 1);
    const QString at = QString::number(frame);
    const QString of = QString::number(total);
    QString text;
    if (selectedFigures.size() == 1)
        text = tr("Figure %1 Selected   |  Layer:  %2  |  Frame: %3 of %4  |  %5")
                   .arg(QString::number(selectedFigures.front()), layer, at, of, timeCode);
    else if (selectedFigures.size() > 1)
        text = tr("Multiple Figures Selected   |  Layer:  %1  |  Frame: %2 of %3  |  %4")
                   .arg(layer, at, of, timeCode);
    else
        text = tr("Layer:  %1  |  Frame: %2 of %3  |  %4").arg(layer, at, of, timeCode);
    emit frameTextUpdated(text);
}

// The two lists run in parallel, keys[i] belonging to frames[i], in the order of the layer's map.
// A layer index out of range gives an empty snapshot.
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

namespace {

// The figures of a key as the scene document writes them.
QByteArray writtenKeyFigures(const Frame& frame)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writeFrameFigures(writer, frame);
    return out;
}

} // namespace

// The cheap comparisons come first, and the figures are written out as XML only when sharing
// cannot settle the matter.
bool sameKeyContent(const Frame& a, const Frame& b)
{
    if (a.tweenType != b.tweenType || a.tweenStepAmount != b.tweenStepAmount ||
        a.clipOnlyChange != b.clipOnlyChange || a.clipChanges != b.clipChanges ||
        a.morphChannels != b.morphChannels || a.figures.size() != b.figures.size())
        return false;
    bool shared = true;
    // The sizes are equal by now, so the index fits both lists. One figure that is not shared ends
    // the loop and sends the whole key to the written comparison; two keys without figures count
    // as shared.
    for (std::size_t i = 0; i < a.figures.size() && shared; ++i)
        shared = a.figures.sharesElement(i, b.figures, i);
    // Figures copied apart (a paste, an undo) are compared as the document keeps them.
    return shared || writtenKeyFigures(a) == writtenKeyFigures(b);
}

namespace {

// Positions count as well as content: the same drawings on keys 0 and 10 and on keys 0 and 12 are
// different layers.
bool sameLayerKeys(const LayerMapSnapshot& a, const LayerMapSnapshot& b)
{
    if (a.keys != b.keys || a.frames.size() != b.frames.size())
        return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        if (!sameKeyContent(a.frames[i], b.frames[i]))
            return false;
    return true;
}

} // namespace

// Take the snapshot before the first change, make all the edits, then call this once: everything
// in between becomes one undo step. False means that no step was added, either because the layer
// index is out of range or because nothing changed.
bool Director::commitLayerMapReplaceUndo(int layer, const LayerMapSnapshot& before)
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return false;
    LayerMapSnapshot after = captureLayerMapSnapshot(layer);
    // An edit that left every key as it was (a key pasted onto itself, an empty key cleared) is
    // no step.
    if (sameLayerKeys(before, after))
        return false;
    // The contents of after are moved out here, so the comparison has to come before this call.
    Undo::instance().addReplaceLayerUndo(before.keys, before.frames, std::move(after.keys),
                                         std::move(after.frames), layer, PropKeyframeStore(),
                                         PropKeyframeStore(), false, {}, {}, {}, {},
                                         SoundClipStore(), SoundClipStore(), false);
    return true;
}
