// Recording a reshape of the session drawing as a stop of the armed channel, keeping the strokes
// of the held rest geometry in step with the live ones, and ending the session.
#include "director/core/director.h"
#include "director/morph/morph_authoring.h"
#include "director/undo/undo.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "morph/morph_chain_align.h"
#include "morph/morph_delta.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One budget shared by both halving loops of reconcileMorphStrokeChain, so a forced match always
// ends.
constexpr int kMaxForcedHalvings = 256;

QString recordingNumber(double value)
{
    return QString::number(value, 'g', 3);
}

// The result points into the figure's own segment list, so it holds only while that list is left
// alone. An unknown id gives null.
const Segment* segmentWithId(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(at)];
}

// The first match wins and -1 means none. An empty id would match any stroke without one, so both
// callers turn away empty ids before they get here.
int strokeWithId(const Segment& segment, const QString& id)
{
    for (std::size_t i = 0; i < segment.drawingStrokes.size(); ++i)
        if (segment.drawingStrokes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// The span with the longest chord (first on a tie).
int longestChordSpan(const std::vector<ThickCubic>& chain)
{
    int best = -1;
    // Starting below zero lets a span of zero length still be chosen. An empty chain leaves best
    // at -1.
    double bestLength = -1.0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const QPointF chord = chain[i].p3 - chain[i].p0;
        // This is the straight distance between the span's ends, not its arc length: a span that
        // curls back to its start counts as 0.
        const double length = std::hypot(chord.x(), chord.y());
        if (length > bestLength) {
            bestLength = length;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A negative hole index stands for the stroke's outer curves, 0 and up for its hole contours. An
// index past the last hole gives null, which reconcileMorphStrokeChain checks before its first
// use.
const std::vector<ThickCubic>* restChainOf(const DrawingStroke& stroke, int holeIndex)
{
    if (holeIndex < 0)
        return &stroke.curves;
    if (holeIndex >= static_cast<int>(stroke.holeContours.size()))
        return nullptr;
    return &stroke.holeContours[static_cast<std::size_t>(holeIndex)];
}

// Whether a live stroke and its rest stroke need reconciling at all.
bool strokeNeedsReconcile(const DrawingStroke& rest, const DrawingStroke& live, bool force)
{
    if (force)
        return true;
    if (rest.curves.size() != live.curves.size())
        return true;
    // Only span counts are compared, never shapes, and holes only as far as both strokes have
    // them. A rest chain of 4 spans against 5 live ones needs work; 4 against 4 with moved points
    // does not, unless forced.
    const std::size_t holes = std::min(rest.holeContours.size(), live.holeContours.size());
    for (std::size_t i = 0; i < holes; ++i)
        if (rest.holeContours[i].size() != live.holeContours[i].size())
            return true;
    return false;
}

} // namespace

// Finds only a key stored at exactly this frame on the active layer; a frame between two keys
// gives null.
Frame* MorphAuthoring::activeKeyAt(int frame)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    const auto it = frames.find(frame);
    return it == frames.end() ? nullptr : &it->second;
}

// Looks up the drawing by the session's own layer and key, not by the active layer and playhead,
// so it is still found after either has moved on.
Frame* MorphAuthoring::sessionDrawing()
{
    if (!d.morphSessionActive || sessionLayer < 0 ||
        sessionLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    auto& frames = d.layers[static_cast<std::size_t>(sessionLayer)].frames;
    const auto it = frames.find(d.morphShapeEditKey);
    return it == frames.end() ? nullptr : &it->second;
}

// Turns the difference between the live drawing and the recording baseline into the target of a
// stop at the armed slider position. Returns true only when the channel's stops were updated; each
// refusal leaves the stops as they were.
bool MorphAuthoring::recordMorphEditIfDirty()
{
    if (!d.morphSessionActive)
        return false;
    const auto refuse = [this](const char* reason) {
        trace(QStringLiteral("[morph] not recording: %1").arg(QLatin1String(reason)));
        return false;
    };
    if (armedMorphChannel.isEmpty())
        return refuse("no armed channel (every slider is at rest?)");
    if (!d.morphSessionDirty)
        return false;
    Frame* live = clipEdited() ? activeKeyAt(d.playhead) : nullptr;
    if (!live)
        return refuse("no live drawing");
    if (d.playhead != d.morphShapeEditKey || d.activeLayer != sessionLayer)
        return refuse("playhead left the drawing the session opened on");

    // Runs before any delta is taken, so that rest and live strokes are compared with their span
    // counts brought into step.
    reconcileMorphStrokeTopology();
    const Frame blend = morphMaterializedFrame(editedClipMorphPreview);
    // The blend is what the sliders alone produce. A live drawing equal to it holds no reshape, so
    // the dirty flag is cleared here; the refusals around this one leave the flag set.
    if (morphTargetIsEmpty(morphComputeDelta(blend, *live))) {
        d.morphSessionDirty = false;
        return refuse("drawing matches the blend, nothing was reshaped");
    }
    MorphChannel* channel = findMorphChannel(*live, armedMorphChannel);
    if (!channel)
        return refuse("armed channel is not on this drawing");
    // The armed value is held inside the channel's range before it is compared or stored: with a
    // range of 0 to 1, a value of 1.2 records at 1. With rest at 0, a position of 0.00005 counts
    // as rest and is refused just below.
    const double position = std::clamp(armedMorphValue, channel->minimum, channel->maximum);
    if (std::abs(position - channel->restPosition()) < 1e-4)
        return refuse("slider is at rest; edits there belong to the base drawing");

    // The stored delta is measured from the recording baseline, not from the blend used in the
    // test above.
    MorphTarget delta = morphComputeDelta(morphRecordingBaseline(), *live);
    Undo& history = Undo::instance();
    // While another change is still pending in the history, no undo record is made here.
    const bool recordUndo = !history.isPending();
    Frame before;
    if (recordUndo) {
        // The before-state is the rest geometry with the channels as they stand now, not the
        // blended shape on screen. It has to be copied before the stop is changed below.
        before = morphRestFrame;
        before.morphChannels = live->morphChannels;
    }
    // An empty delta means the drawing matches the baseline at this position, so its stop is
    // removed instead of being kept without content. The test comes first because the delta is
    // moved into the stop afterwards.
    const bool dropped = morphTargetIsEmpty(delta);
    if (dropped)
        morphChannelRemoveStop(*channel, position);
    else
        morphChannelEnsureStop(*channel, position).target = std::move(delta);
    if (recordUndo) {
        // Same rest geometry as the before-state; only the channels differ, so this undo step
        // carries the change of stops and no blended shape.
        Frame after(morphRestFrame);
        after.morphChannels = live->morphChannels;
        // The gesture's own record of this drawing took the blended shape as its before-state:
        // it becomes the record of the rest drawing and its channels.
        const bool gestureRecord = history.lastChangeIs(d.playhead, d.activeLayer, nullptr) &&
                                   !morphTargetIsEmpty(morphComputeDelta(
                                       history.undos().back().frameBefore, morphRestFrame));
        // Rewriting the gesture's record keeps the reshape to one undo step. Without such a record
        // a step of its own is added.
        if (gestureRecord) {
            history.replaceLastChangeFrames(before, after);
        } else {
            history.startUndoChangeFrame(std::move(before), d.playhead, d.activeLayer, 1);
            history.finalizeFrameChangeUndo(std::move(after));
        }
    }
    if (morphDebugEnabled())
        trace(QStringLiteral("[morph] recorded %1 at %2%3 | channels now: %4")
                  .arg(armedMorphChannel, recordingNumber(position),
                       dropped ? QStringLiteral(" (empty -> stop dropped)") : QString(),
                       morphChannelSummary(live->morphChannels)));
    d.clearMorphCache();
    d.updateThumbnail(d.playhead);
    d.setSceneDirty();
    return true;
}

void MorphAuthoring::recordMorphEditAfterGesture()
{
    if (!d.morphSessionActive || !recordMorphEditIfDirty())
        return;
    // Reached only after a stop was recorded or dropped, so that the shown shape is rebuilt from
    // the changed channels. When nothing was recorded the drawing is left as it is.
    refreshMorphMaterialization();
    d.updateProperties();
}

// Lets a reshape begin without a slider having been touched: the last channel of the drawing is
// armed at its maximum. Does nothing if a session is already open or the drawing has no channels.
void MorphAuthoring::ensureMorphSessionForReshape()
{
    if (d.morphSessionActive || !clipEdited())
        return;
    const Frame* frame = editedClipFrame();
    if (!frame || frame->morphChannels.empty())
        return;
    // Taken as a copy, so the name and maximum passed on below do not depend on the frame's
    // channel list staying unchanged.
    const MorphChannel channel = frame->morphChannels.back();
    // A channel whose maximum is its rest position has no room for a stop there, since recording
    // at rest is refused. A range of -1 to 0 resting at 0 is skipped, while 0 to 1 resting at 0 is
    // armed at 1.
    if (std::abs(channel.maximum - channel.restPosition()) < 1e-4)
        return;
    trace(QStringLiteral("[morph] auto-arm %1 at %2 so a reshape can create a stop")
              .arg(channel.name, recordingNumber(channel.maximum)));
    setEditedClipMorphPreview(channel.name, channel.maximum);
}

// Walks the live drawing and pairs figures, segments and strokes with the rest geometry by id,
// because their positions in the two lists may differ. Whatever has no counterpart, and any stroke
// without an id, is passed over.
void MorphAuthoring::reconcileMorphStrokeTopology()
{
    // The id is taken and emptied before the early returns, so a replaced stroke forces at most
    // one pass and cannot affect a later one.
    const QString replaced = std::exchange(d.lastReplacedStrokeId, QString());
    if (!d.morphSessionActive || d.playhead != d.morphShapeEditKey || !clipEdited())
        return;
    Frame* live = activeKeyAt(d.morphShapeEditKey);
    if (!live)
        return;
    for (std::size_t fi = 0; fi < live->figures.size(); ++fi) {
        const Figure& liveFigure = std::as_const(*live).figures[fi];
        const int restFigureAt = morphRestFrame.getFigurePosition(liveFigure.id);
        if (restFigureAt < 0)
            continue;
        for (std::size_t si = 0; si < liveFigure.segments.size(); ++si) {
            // The references are fetched again on each round, through const access: the mutable
            // access further down can detach shared storage and leave older references pointing at
            // the former copy.
            const Figure& liveFigureNow = std::as_const(*live).figures[fi];
            const Segment& liveSegment = liveFigureNow.segments[si];
            if (liveSegment.drawingStrokes.size() == 0)
                continue;
            const Figure& restFigure =
                std::as_const(morphRestFrame).figures[static_cast<std::size_t>(restFigureAt)];
            const int restSegmentAt = restFigure.getSegmentPosition(liveSegment.id);
            if (restSegmentAt < 0)
                continue;
            for (std::size_t ki = 0; ki < liveSegment.drawingStrokes.size(); ++ki) {
                const Segment& liveSeg = std::as_const(*live).figures[fi].segments[si];
                const DrawingStroke& liveStroke = liveSeg.drawingStrokes[ki];
                if (liveStroke.id.isEmpty())
                    continue;
                const Segment& restSegment = std::as_const(morphRestFrame)
                                                 .figures[static_cast<std::size_t>(restFigureAt)]
                                                 .segments[static_cast<std::size_t>(restSegmentAt)];
                const int restStrokeAt = strokeWithId(restSegment, liveStroke.id);
                if (restStrokeAt < 0)
                    continue;
                // A stroke that was just replaced is worked on even when its span count happens to
                // match, since its start point or direction may differ from the rest stroke.
                const bool force = liveStroke.id == replaced;
                if (!strokeNeedsReconcile(
                        restSegment.drawingStrokes[static_cast<std::size_t>(restStrokeAt)],
                        liveStroke, force))
                    continue;
                // Only strokes that need work are detached from the copies sharing them.
                const int figureId = liveFigureNow.id;
                // Both ids are read before the mutable accesses below, which may move the storage
                // behind the const references.
                const int segmentId = liveSeg.id;
                DrawingStroke& restStroke =
                    morphRestFrame.figures[static_cast<std::size_t>(restFigureAt)]
                        .segments[static_cast<std::size_t>(restSegmentAt)]
                        .drawingStrokes[static_cast<std::size_t>(restStrokeAt)];
                DrawingStroke& liveMutable = live->figures[fi].segments[si].drawingStrokes[ki];
                reconcileMorphStrokeChain(figureId, segmentId, -1, restStroke, liveMutable.curves,
                                          liveMutable.closed, live->morphChannels, force);
                // Holes are paired by index, and surplus holes on either side are left alone. Each
                // is handled as a closed loop, whatever the stroke's own closed flag says.
                const std::size_t holes =
                    std::min(restStroke.holeContours.size(), liveMutable.holeContours.size());
                for (std::size_t h = 0; h < holes; ++h)
                    reconcileMorphStrokeChain(figureId, segmentId, static_cast<int>(h), restStroke,
                                              liveMutable.holeContours[h], true,
                                              live->morphChannels, force);
            }
        }
    }
}

// Brings one chain, the outer curves or a single hole, to equal span counts on both sides. It
// tries a planned alignment first and, if forced, falls back to halving spans. True means that
// work was done and the counts now match; false covers both a failure and a chain that needed
// nothing.
bool MorphAuthoring::reconcileMorphStrokeChain(int figureId, int segmentId, int holeIndex,
                                               DrawingStroke& restStroke,
                                               std::vector<ThickCubic>& liveChain, bool closed,
                                               std::vector<MorphChannel>& channels, bool force)
{
    const std::vector<ThickCubic>* restChain = restChainOf(restStroke, holeIndex);
    if (!restChain || restChain->empty() || liveChain.empty())
        return false;
    if (!force && restChain->size() == liveChain.size())
        return false;
    std::vector<MorphChainSplit> restSplits;
    std::vector<MorphChainSplit> liveSplits;
    int rotation = 0;
    bool reversed = false;
    const bool planned = morphPlanChainAlignment(*restChain, liveChain, closed, force, restSplits,
                                                 liveSplits, rotation, reversed);
    const QString where = QStringLiteral("| figure %1 segment %2 stroke %3")
                              .arg(figureId)
                              .arg(segmentId)
                              .arg(restStroke.id);
    if (planned) {
        // The live chain is turned first, and its planned splits are then applied to the turned
        // chain.
        if (rotation != 0 || reversed)
            morphReorientChain(liveChain, rotation, reversed);
        // Splits of the rest stroke take the channels along, so the stored stops follow the new
        // spans. The live chain has no stored deltas and is split alone.
        morphApplyStrokeSplits(restStroke, channels, figureId, segmentId, holeIndex, restSplits);
        morphApplyChainSplits(liveChain, liveSplits);
        restChain = restChainOf(restStroke, holeIndex);
        QString text = QStringLiteral("[morph] aligned spans %1 | now %2 vs %3")
                           .arg(where)
                           .arg(restChain->size())
                           .arg(liveChain.size());
        if (reversed)
            text += QStringLiteral(" | live reversed");
        if (rotation != 0)
            text += QStringLiteral(" | live rotated %1").arg(rotation);
        trace(text);
        return restChain->size() == liveChain.size();
    }
    // Rotation and direction are used even though the split plan failed, so that the halved spans
    // below pair up from the planned start.
    if (force && (rotation != 0 || reversed))
        morphReorientChain(liveChain, rotation, reversed);
    const auto missed = [&] {
        trace(QStringLiteral("[morph] could not align spans %1 | base %2 live %3")
                  .arg(where)
                  .arg(restChainOf(restStroke, holeIndex)->size())
                  .arg(liveChain.size()));
        return false;
    };
    // Without force, both chains stay untouched after a failed plan. Equal counts without force
    // returned earlier, so everything below runs only for a forced stroke.
    if (restChain->size() != liveChain.size() && !force)
        return missed();
    int halvings = 0;
    // The shorter side is halved at its longest chord until the counts meet. With 3 rest spans and
    // 5 live ones, the rest stroke is split twice and the second loop does not run; with the
    // numbers swapped, only the second loop does.
    while (restChainOf(restStroke, holeIndex)->size() < liveChain.size() &&
           halvings < kMaxForcedHalvings) {
        // Set anew for each split, so every halving asks for the middle of its span.
        double t = 0.5;
        const int span = longestChordSpan(*restChainOf(restStroke, holeIndex));
        ++halvings;
        if (!morphSplitStrokeSpan(restStroke, channels, figureId, segmentId, holeIndex, span, t,
                                  false))
            break;
    }
    while (liveChain.size() < restChainOf(restStroke, holeIndex)->size() &&
           halvings < kMaxForcedHalvings) {
        ++halvings;
        if (!splitThickCubicChainSpanExact(liveChain, longestChordSpan(liveChain), 0.5))
            break;
    }
    // A split that was turned down or a spent budget can leave the counts unequal. That is
    // reported as a miss, and the halvings already made stay in the chains.
    const std::size_t restCount = restChainOf(restStroke, holeIndex)->size();
    if (restCount != liveChain.size())
        return missed();
    trace(QStringLiteral("[morph] forced equal spans after align miss %1 | now %2")
              .arg(where)
              .arg(restCount));
    return true;
}

// Answers the split hook: an anchor added to a live stroke is carried over to the rest geometry
// and the channels. False means that nothing was propagated. The position t is passed by reference
// down to the split, so a change made to it there reaches the caller.
bool MorphAuthoring::propagateMorphStrokeSplit(int figureId, int segmentId, int strokeIndex,
                                               int holeIndex, int spanIndex, double& t)
{
    // The playhead has to be on the session's drawing only while a session is open; without one,
    // the edited frame is used as it is.
    if ((d.morphSessionActive && d.playhead != d.morphShapeEditKey) || !clipEdited())
        return false;
    Frame* edited = editedClipFrame();
    if (!edited)
        return false;
    const Figure* figure = std::as_const(*edited).findFigure(figureId);
    const Segment* segment = figure ? segmentWithId(*figure, segmentId) : nullptr;
    if (!segment || strokeIndex < 0 ||
        strokeIndex >= static_cast<int>(segment->drawingStrokes.size()))
        return false;
    const DrawingStroke& liveStroke =
        segment->drawingStrokes[static_cast<std::size_t>(strokeIndex)];
    if (liveStroke.id.isEmpty())
        return false;
    const QString strokeId = liveStroke.id;
    bool split = false;
    if (d.morphSessionActive) {
        // The rest geometry gains the same anchor as the live stroke.
        const int figureAt = morphRestFrame.getFigurePosition(figureId);
        if (figureAt < 0)
            return false;
        const Figure& restFigure = std::as_const(morphRestFrame).figures[std::size_t(figureAt)];
        const int segmentAt = restFigure.getSegmentPosition(segmentId);
        if (segmentAt < 0)
            return false;
        // The rest stroke is searched by id, because strokeIndex counts positions in the live
        // segment only.
        const int strokeAt =
            strokeWithId(restFigure.segments[static_cast<std::size_t>(segmentAt)], strokeId);
        if (strokeAt < 0)
            return false;
        DrawingStroke& restStroke = morphRestFrame.figures[std::size_t(figureAt)]
                                        .segments[static_cast<std::size_t>(segmentAt)]
                                        .drawingStrokes[static_cast<std::size_t>(strokeAt)];
        split = morphSplitStrokeSpan(restStroke, edited->morphChannels, figureId, segmentId,
                                     holeIndex, spanIndex, t, true);
    } else {
        // The live drawing is the rest geometry: a copy is split only to re-derive the deltas;
        // the caller splits the stroke itself.
        DrawingStroke copy = liveStroke;
        split = morphSplitStrokeSpan(copy, edited->morphChannels, figureId, segmentId, holeIndex,
                                     spanIndex, t, true);
    }
    if (split)
        trace(QStringLiteral(
                  "[morph] span split propagated | figure %1 segment %2 stroke %3 span %4 t %5")
                  .arg(figureId)
                  .arg(segmentId)
                  .arg(strokeId)
                  .arg(spanIndex)
                  .arg(recordingNumber(t)));
    return split;
}

// Installs or removes the two stroke hooks to match the current editing state, so it has to run
// again whenever clip editing or the character workspace is entered or left.
void MorphAuthoring::syncStrokeTopologyHooks()
{
    if (!d.editingClip && !d.characterWorkspaceActive) {
        // Empty functions take the hooks out, so strokes edited elsewhere are not tied to a morph.
        setDrawingStrokeTopologyLock({});
        setDrawingStrokeSplitPropagator({});
        return;
    }
    // The hooks are process-wide and a workspace may still be open when the Director goes: they
    // then answer as if no clip were edited.
    const QPointer<Director> director(&d);
    setDrawingStrokeTopologyLock(
        [director] { return director && director->morphAuthoring.morphBaseTopologyLocked(); });
    setDrawingStrokeSplitPropagator([director](int figureId, int segmentId, int strokeIndex,
                                               int holeIndex, int spanIndex, double& t) {
        return director && director->morphAuthoring.propagateMorphStrokeSplit(
                               figureId, segmentId, strokeIndex, holeIndex, spanIndex, t);
    });
}

void MorphAuthoring::commitMorphShapeEdit()
{
    if (!d.morphSessionActive)
        return;
    // A commit also comes as the playhead leaves the drawing (or another layer is made active):
    // the reshape is recorded on the drawing it was made on.
    const int playhead = std::exchange(d.playhead, d.morphShapeEditKey);
    // Recording refuses when playhead or active layer differ from the session's, so both are
    // swapped for the call only. With a session on key 12 and the playhead at 20, the playhead
    // reads 12 while recording and 20 again before the session closes.
    const int layer = std::exchange(d.activeLayer, sessionLayer);
    recordMorphEditIfDirty();
    d.playhead = playhead;
    d.activeLayer = layer;
    closeMorphAuthoringSession();
}

// Closes without recording: a reshape not yet stored as a stop is lost when the rest geometry is
// put back.
void MorphAuthoring::cancelMorphShapeEdit()
{
    if (d.morphSessionActive)
        closeMorphAuthoringSession();
}

void MorphAuthoring::closeMorphAuthoringSession()
{
    // With no session open there is no geometry to restore, only a preview and an armed slider to
    // reset.
    if (!d.morphSessionActive) {
        editedClipMorphPreview.clear();
        armedMorphChannel.clear();
        armedMorphValue = 0.0;
        return;
    }
    // Must come before the session state is reset, since the lookup needs both the open flag and
    // the session layer.
    Frame* frame = sessionDrawing();
    // The session's drawing may lie on a layer other than the active one by now.
    const int layer = sessionLayer;
    setSessionOpen(false, -1);
    sessionLayer = -1;
    armedMorphChannel.clear();
    armedMorphValue = 0.0;
    editedClipMorphPreview.clear();
    d.morphSessionDirty = false;
    if (frame) {
        // The blended shape gives way to the rest geometry first; the connected locations and
        // drawing caches are then brought up to date from it. All of this has to happen before
        // morphRestFrame is emptied below.
        restoreMorphRestGeometry(*frame);
        Utilities::instance().fixConnectedLocations(*frame, 0, true, true);
        refreshDrawingCachesForMorphedFrame(*frame, layer);
    }
    morphRestFrame = Frame();
    outlineCaches.clear();
    d.clearMorphCache();
    d.invalidateFinalFrameCache();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.updateProperties();
}

void MorphAuthoring::resyncMorphSessionAfterHistory()
{
    if (!d.morphSessionActive)
        return;
    // What undo or redo changed is not a new reshape. Were the flag left set, the next commit
    // could record the restored shape as a stop.
    d.morphSessionDirty = false;
    refreshMorphMaterialization();
    d.updateProperties();
}

// Tells whether the next undo would take back something older than the session. With a session
// serial of 40, a last record of 40 gives true and one of 41 gives false; an empty history gives
// true.
bool MorphAuthoring::undoReachesBeforeSession(const Undo& history) const
{
    const auto& records = history.undos();
    return records.empty() || records.back().historySerial <= sessionHistorySerial;
}
