// The properties panel's refresh from the selection: the page for what is selected, its values and
// palette links, and the parts of the panel that follow the playhead.
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/edit/layer_lock.h"
#include "director/fx/fx_stack_edits.h"
#include "director/properties/property_edit.h"
#include "director/sound/sound_processing.h"
#include "director/undo/undo.h"
#include "drawing/stroke_paint_edits.h"
#include "fx/fx_clips.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_overrides.h"
#include "sound/sound_track.h"

#include <cmath>

#include <QAction>

namespace {

// Looks up an exact keyframe number of the active layer, so a held frame between two keys gives
// null. updateProperties therefore resolves the playhead to its base key first and passes that.
// The pointer goes into the layer's own frames, not to a copy.
const Frame* keyframeAt(const Director& d, int frame)
{
    // The active layer may be unset or past the end of the list. A negative index cast to size_t
    // would become a huge one, so the range is tested before the cast.
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    auto it = frames.find(frame);
    return it == frames.end() ? nullptr : &it->second;
}

// Picks the link a swatch shows when two can apply: the first if it is linked, else the second,
// else an unlinked one. With both linked the second is ignored.
const ColorLink& linkedOr(const ColorLink& first, const ColorLink& second)
{
    // Static because the function returns a reference: a local link would be gone by the time the
    // caller reads it.
    static const ColorLink none;
    if (first.linked)
        return first;
    if (second.linked)
        return second;
    return none;
}

// The motion panel is refreshed only while it is shown. The caddy and the morphs panel are
// refreshed while hidden too when the flag is set, as the normal refresh does; the stop-motion and
// panel-less path passes false and skips hidden ones.
void refreshSidePanels(Director& d, bool caddyAndMorphsWhenHidden)
{
    if (d.keyframeCaddy && (caddyAndMorphsWhenHidden || d.keyframeCaddy->isShown()))
        d.keyframeCaddy->refreshFromSelection();
    if (d.morphsPanel && (caddyAndMorphsWhenHidden || d.morphsPanel->isShown()))
        d.morphsPanel->refreshFromSelection();
    if (d.motionPanel && d.motionPanel->isShown())
        d.motionPanel->refreshFromSelection();
}

// Tells the panel whether the segment is a look target of the clip being authored. Nothing is sent
// when no clip is being authored (id -1) or when no group has that id, so the row then keeps the
// state it had.
void lookTarget(Director& d, PropertiesLink& p, const Segment& segment)
{
    const int clip = d.clipAuthoringGroupId();
    for (const Group& group : d.groups)
        if (group.id == clip && clip != -1) {
            // Membership is by segment id in the group's list; the first group with the clip's id
            // settles it and ends the search.
            const bool target = std::find(group.lookTargets.begin(), group.lookTargets.end(),
                                          segment.id) != group.lookTargets.end();
            p.updateLookTarget(true, target);
            return;
        }
}

// The gradient link wins over the plain colour link. The same result goes to the figure and the
// segment swatch, and an unlinked segment clears both, so no link of an earlier selection stays on
// show.
void segmentLinks(PropertiesLink& p, const Segment& segment)
{
    const ColorLink& link = linkedOr(segment.gradientLink, segment.colorLink);
    p.setFigureColorLink(link);
    p.setSegmentColorLink(link);
}

// The flags of a segment that do not depend on its kind. withTail adds the child, rubber and
// dynamics rows; withStretch counts only together with it. The kind pages send the stretch
// themselves, which is why callers can leave it out here.
void behaviourValues(PropertiesLink& p, const Figure& figure, const Segment& s, bool withStretch,
                     bool withTail)
{
    p.updateThickness(s.thickness, false);
    p.updateUseSegmentColor(s.useSegmentColor);
    p.updateStatic(s.isStatic);
    p.updateClipToParent(s.clipToParent, s.clipTargetId, figure, s.id);
    p.updateClipsChildren(s.clipsChildren);
    p.updateClipMaskOnly(s.clipMaskOnly);
    p.updateClipMaskMode(s.clipMaskMode);
    p.updateDrawOver(s.drawOver);
    p.updateIgnoreFillOnly(s.ignoreFillOnly);
    p.updateAnchor(s.anchor);
    p.updateFixedAngle(s.fixedAngle);
    p.updateSmart(s.smart);
    // The page for several segments stops here and sends the remaining rows itself, after the
    // colours.
    if (!withTail)
        return;
    if (withStretch)
        p.updateStretch(s.stretch);
    p.updateDontRotateChildren(s.dontRotateChildren);
    p.updateRubber(s.rubber);
    p.updateRubberBend(s.rubberBend);
    p.updateDynamics(s.dynamics, s.dynamicsWeight, s.dynamicsTension, s.dynamicsDamping);
}

// The values shared by the three line pages. The flips are sent only for a segment that holds
// drawing strokes, as a plain line or bendy has no use for them on its page.
void lineValues(PropertiesLink& p, const Segment& s)
{
    if (!s.drawingStrokes.empty()) {
        p.updateFlippedV(s.flippedV);
        p.updateFlippedH(s.flippedH);
    }
    p.updateCapStyle(s.capStyle);
    p.setTaperMiddle(s.taperMiddle);
    p.setTaperStart(s.taperStart);
    p.setTaperEnd(s.taperEnd);
    p.updateStretch(s.stretch);
    p.updateSegmentBendMode(s.bendy);
}

// Drawing strokes decide before the bend flag: a segment that has strokes and is also bendy gets
// the drawing page, and its bend mode still arrives through lineValues.
void linePage(PropertiesLink& p, const Segment& s)
{
    if (!s.drawingStrokes.empty())
        p.drawingSegmentSelected();
    else if (s.bendy)
        p.bendySelected();
    else
        p.segmentSelected();
    lineValues(p, s);
}

void circlePage(PropertiesLink& p, const Segment& s)
{
    p.circleSelected();
    p.updateFillColor(s.getFillColor());
    p.updateFilled(s.filled);
    p.updateStretch(s.stretch);
    p.setFigureFillColorLink(s.fillColorLink);
}

// Shows which image of its group the segment displays at the playhead. A segment whose group id
// matches no group sends nothing.
void imageIndex(Director& d, PropertiesLink& p, int figureId, const Segment& s)
{
    for (const ImageGroup& group : d.imageGroups) {
        if (group.GroupId != s.imageGroupId)
            continue;
        // A choice needs at least two images. A group of one sends index -2 with count 0; a group
        // of four sends the setting in force at the playhead with count 4.
        const int count = static_cast<int>(group.ImageIds.size());
        if (count < 2)
            p.updateImageIndex(-2, 0);
        else
            p.updateImageIndex(
                d.currentSegmentClipSettingAtPlayhead(d.activeLayer, figureId, s.id, true), count);
    }
}

// Hides the skin bone controls for a segment that already serves as an included bone of some
// segment in the same figure. One hit is enough; a bone that is listed but not included does not
// count.
void skinBoneCheck(PropertiesLink& p, const Figure& figure, const Segment& s)
{
    for (const Segment& other : figure.segments)
        for (const SkinBone& bone : other.skinBones)
            if (bone.included && bone.id == s.id) {
                p.hideSkinBoneSegmentControls();
                return;
            }
}

// The style rows shared by the page of a plain figure and the root page of a figure with movie
// clips. The true passed with the thickness marks it as the figure's; segment pages pass false.
void figureStyle(PropertiesLink& p, const Figure& f)
{
    p.updateColor(f.getColor());
    p.setFigureColorLink(f.colorLink);
    p.setFigureFillColorLink(f.fillLink);
    p.updateThickness(f.thickness, true);
    p.updateScale(f.scale);
    p.updateFigureFillPaint(f.fillPaintData());
    p.updateFilled(f.filled);
    p.updateStrokeText(f.strokeText);
    p.updateStrokeWidth(f.textStrokeWidth);
    p.updateStrokeColor(f.getTextStrokeGradient().primaryColor());
}

// The page for the frame itself, used when nothing is selected. The background comes from the
// playhead, while `key` is used for the tween rows alone. Without a keyframe the caller passes
// withTween false, because `key` may then be negative.
void framePage(Director& d, PropertiesLink& p, int key, bool withTween)
{
    const DisplayPropKeyframe shown = d.getDisplayPropKeyframe(d.playhead);
    p.updateColor(shown.backgroundPaint.primaryColor());
    if (withTween) {
        p.updateTweenFrames(d.getTweenFrames(key, d.activeLayer));
        // A key the active layer does not hold falls back to tween type 0 instead of dereferencing
        // null.
        const Frame* frame = keyframeAt(d, key);
        p.updateInterpolationType(frame ? frame->tweenType : 0);
    }
    p.updateBackgroundGradient(shown.backgroundPaint);
    // The link belongs to a background key placed exactly at the playhead. Between keys the swatch
    // shows the paint in force but no link, and the test keeps at() from being asked for a missing
    // key.
    p.setBackgroundColorLink(d.sceneKeys.hasBackgroundAt(d.playhead)
                                 ? d.sceneKeys.backgroundKeys.at(d.playhead).paintLink
                                 : ColorLink());
    // No figure, segment or polyfill is on show, so their swatches are unlinked here; otherwise a
    // link from the previous selection would stay visible.
    p.setFigureColorLink(ColorLink());
    p.setSegmentColorLink(ColorLink());
    p.setFigureFillColorLink(ColorLink());
    p.setPolyfillFillColorLink(ColorLink());
    p.setPolyfillStrokeColorLink(ColorLink());
    p.frameSelected(shown.backgroundId);
}

// Sends the whole sound tab. updateProperties calls it on the frame page without a keyframe and in
// the tail of the normal refresh, whatever page was chosen.
void soundValues(Director& d, PropertiesLink& p)
{
    // The clip being edited: the selected one, else the one that starts at the playhead (as a
    // cleared sound deletes it). The sound tab and the frame "Sound" box show a default clip
    // when there is none.
    const SoundClip* clip = d.soundClipById(d.soundEditClipId());
    // Without a clip the volume shows 85. The other values come from getters of the Director,
    // which are called with or without a clip.
    p.updateVolume(clip ? clip->keyframe.volume : 85);
    p.updateSound(d.getCurrentSoundPath(), d.getCurrentSoundLabel());
    p.updateSoundPitch(d.getCurrentSoundPitchSemitones());
    p.updateSoundSpeed(d.getCurrentSoundSpeedPercent());
    p.updateSoundTone(d.getCurrentSoundToneDb());
    p.updateSoundDelay(d.getCurrentSoundDelayMs(), d.getCurrentSoundDelayFeedbackPercent(),
                       d.getCurrentSoundDelayMixPercent());
    p.updateSoundReverb(d.getCurrentSoundReverbMixPercent(), d.getCurrentSoundReverbDecayPercent(),
                        d.getCurrentSoundReverbSizePercent());
    p.updateSoundPan(d.getCurrentSoundPanStart(), d.getCurrentSoundPanEnd());
    // The fade editors show the processed clip, fades being times of what sounds; its length
    // is the body's until the current processed clip has arrived (the last one, or the
    // unprocessed source, shows meanwhile).
    p.updateSoundFades(d.getCurrentSoundFadeInMs(), d.getCurrentSoundFadeOutMs(),
                       d.getCurrentSoundProcessedDurationMs(), d.getCurrentSoundWaveformTrack(),
                       d.getCurrentSoundFadeInRampMs(), d.getCurrentSoundFadeOutRampMs());
}

// Page M: several segments, by the kind they share.
void severalSegmentsPage(Director& d, PropertiesLink& p, const Frame& frame, int key)
{
    // The first selected segment supplies all the values shown; the others matter only for the
    // kind and the skin bone test. The caller has checked that this keyframe holds that segment,
    // which is what makes the unchecked figure pointer and the position below usable.
    const auto [figureId, segmentId] = d.selectedSegments.front();
    const Figure* figure = frame.findFigure(figureId);
    const Segment& s =
        figure->segments.at(static_cast<std::size_t>(figure->getSegmentPosition(segmentId)));
    lookTarget(d, p, s);
    // Neither stretch nor tail is asked for here: both follow below, once the colours and links
    // are set.
    behaviourValues(p, *figure, s, false, false);
    p.updateSegmentGradient(s.getGradient());
    p.updateColor(s.getColor());
    segmentLinks(p, s);
    p.updateStretch(s.stretch);
    p.updateDontRotateChildren(s.dontRotateChildren);
    p.updateRubber(s.rubber);
    p.updateRubberBend(s.rubberBend);
    p.updateDynamics(s.dynamics, s.dynamicsWeight, s.dynamicsTension, s.dynamicsDamping);
    // Folds the selected types into one kind. -2 means none seen yet, and -1 means mixed. Types 0,
    // 0 give 0; types 0, 1, 1 go 0, -1, -1, since a later match with the previous type cannot
    // bring a mixed selection back to one kind.
    int kind = -2;
    for (const auto& [f, sid] : d.selectedSegments) {
        const int type = d.getSegmentType(key, f, sid);
        kind = kind == -2 || kind == type ? type : -1;
    }
    if (kind == 0) {
        // Line and circle selections reuse the pages of a single segment, filled from the first
        // one.
        linePage(p, s);
    } else if (kind == 1) {
        circlePage(p, s);
    } else if (kind == 3) {
        p.imageSelected();
        p.setTaperMiddle(s.taperMiddle);
        p.setTaperStart(s.taperStart);
        p.setTaperEnd(s.taperEnd);
        p.updateFlippedV(s.flippedV);
        p.updateFlippedH(s.flippedH);
        p.updateStretch(s.stretch);
        p.updateSegmentBendMode(s.bendy);
        imageIndex(d, p, figureId, s);
    } else {
        // Mixed kinds, and a shared type with no page of its own, land here.
        p.mixSelected();
    }
    // The skin bone controls go only if each selected segment is an included bone within its own
    // figure. The first one that is not, or whose figure is missing or empty, leaves the controls
    // as they are. With segments 4 and 7 selected and only 4 listed, nothing is hidden.
    for (const auto& [f, sid] : d.selectedSegments) {
        const Figure* owner = frame.findFigure(f);
        if (!owner || owner->segments.empty())
            return;
        bool listed = false;
        // Searches all segments of the owner, as any of them may list the selected one as its
        // bone.
        for (const Segment& other : owner->segments)
            for (const SkinBone& bone : other.skinBones)
                listed = listed || (bone.included && bone.id == sid);
        if (!listed)
            return;
    }
    p.hideSkinBoneSegmentControls();
}

// Shows again the effect clips whose eye was switched off while their range was trimmed, once
// per run for the scene the program holds at its first refresh; an opened project is repaired as
// it is installed. Like that one, the repair records no undo step and leaves the scene
// unmodified.
void repairCoverageMutedFxClips(Director& d)
{
    if (d.fxClipEyesRepaired)
        return;
    // Set before the repair runs, so later refreshes skip it even if it found nothing to do.
    d.fxClipEyesRepaired = true;
    restoreSceneCoverageMutedFxClipEyes(d.layers, d.sceneKeys);
}

} // namespace

// Rebuilds the panel from the selection, the playhead and the tool state. The branch order is the
// priority: several segments, then no figure, a fill being gathered, a polyfill, a drawing stroke,
// and last the segment, text and figure pages. It is not a pure read: it may clear selected ids
// the keyframe lacks, move displayFrame, and settle the active stroke.
void Director::updateProperties()
{
    // Add to Library saves the selection: usable only with one.
    if (QAction* save = Commands::instance().getActionById(QStringLiteral("save_library")))
        save->setEnabled(!selectedFigures.empty());
    // 1. The stop-motion workspace, and a program without the panel, leave the panel alone.
    const bool stopMotion = mainWindow && mainWindow->workspaceMode() == 1;
    // The side panels still follow the selection on this path, hidden ones excepted. The frame
    // text is updated only for stop motion.
    if (stopMotion || !properties) {
        refreshSidePanels(*this, false);
        if (stopMotion)
            updateFrameText();
        return;
    }
    PropertiesLink& p = *properties;

    // 2. Head.
    repairCoverageMutedFxClips(*this);
    // Run at the start as well as by the guard below, so the box is in step both before the values
    // are sent and after the page has been switched.
    p.syncSoundPanelVisibility();
    refreshSidePanels(*this, true);
    // Both start hidden on each refresh. The movie clip segment page asks for its morph rows again
    // after choosing its page.
    p.hideMorphRows();
    p.hideClipPoseControls();

    // The sound box must end consistent however the refresh is left.
    struct SoundBoxGuard
    {
        // A reference to the panel, not a copy. The destructor runs on each return past this
        // point, including the early one without a keyframe.
        PropertiesLink& panel;
        ~SoundBoxGuard() { panel.syncSoundPanelVisibility(); }
    } soundBoxGuard{p};

    const bool clipMode = editingClip || characterWorkspaceActive;
    // Emits the tween state for a selected prop key and returns true, or returns false and leaves
    // the state to the caller. With `idle` set it also sends the neutral (0, 0, 1) when there is
    // no prop key, so the controls do not keep the last key's values.
    const auto tweenControls = [this](bool idle) {
        const bool propKey = selectedPropRow == 1 || selectedPropRow == 3 || selectedPropRow == 4 ||
                             propSelectionKind == 3 || propSelectionKind == 5;
        if (propKey)
            emitPropTweenControlsState();
        else if (idle)
            emit tweenStateUpdated(0, 0, 1);
        return propKey;
    };

    // The effects tab without a figure: nothing to edit inside a clip, else the scene's and the
    // active layer's effects in force at the playhead (they need no key of the active layer).
    const auto effectsWithoutFigure = [this, &p, clipMode] {
        // Sent before the test for an open tab, so the mode is already right when the tab is
        // opened later.
        p.setClipInternalFxMode(clipMode);
        if (!p.isFxOpen())
            return;
        if (clipMode) {
            // An empty stack with false clears the cards, so those of the scene or layer are not
            // shown while a clip is edited.
            p.updateFigureFxStack({}, false);
            return;
        }
        // Goes out before the layer test: the scene's effects can be shown even when no layer is
        // active.
        p.updateSceneFxStack(getDisplayPropKeyframe(playhead).sceneFx);
        if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
            return;
        // The layer's effects live in its effect clips once edited, and its keys keep only the
        // opacity and blend: list what the canvas composites the layer with, or the cards vanish
        // after an edit and the next one sends a stack without them.
        const LayerFxResolved resolved = getResolvedLayerFxState(playhead, activeLayer);
        // Only the tween type is read from the layer's key at or before the playhead, and it is 0
        // before the first key. The stack and the opacity come from the resolved state.
        const LayerFxKeyframe* layerKey =
            layers[static_cast<std::size_t>(activeLayer)].layerFxKeyframeAtOrBefore(playhead);
        p.updateLayerFxStack(resolved.stack, layerKey ? layerKey->stackTweenType : 0,
                             resolved.opacity);
        // The layer's effect edits refuse past its last key and on a locked layer: the page is
        // greyed there, or its cards would show an effect the layer never got.
        p.setLayerFxEditable(getBaseFrameAndOffset(playhead, activeLayer, true).first >= 0 &&
                             !layerLocked(*this, activeLayer));
    };

    // 3. No keyframe under the playhead.
    const int key = getBaseFrameAndOffset(playhead, activeLayer, true).first;
    const Frame* frame = key >= 0 ? keyframeAt(*this, key) : nullptr;
    if (!frame) {
        // The selected ids refer to figures of a keyframe, and none is in force, so they are
        // dropped before the timeline and the viewer refresh from the selection.
        selectedFigures.clear();
        selectedSegments.clear();
        displayFrame = playhead;
        if (advancedTimeline)
            advancedTimeline->refresh();
        if (viewer)
            viewer->invalidateOnions();
        updateFrameText();
        if (clipMode) {
            p.hideAll();
            p.showNewClipButton();
            p.updatePhysicsPanel(false, Figure());
            p.updateWindControls();
        } else {
            // `key` may be negative here; withTween false keeps framePage from using it.
            framePage(*this, p, key, false);
            p.updatePhysicsPanel(false, Figure());
            p.updateWindControls();
            soundValues(*this, p);
        }
        effectsWithoutFigure();
        // There is no keyframe to take a tween from, so the neutral state is sent unless a prop
        // key is selected.
        tweenControls(true);
        updateViews(false);
        return;
    }

    // 4. The figure, and selected ids the keyframe no longer holds.
    Figure copy;
    // Tells a real copy from the default-built Figure, which has no segments and would otherwise
    // look like an empty figure.
    bool found = false;
    if (!selectedFigures.empty())
        if (const Figure* f = frame->findFigure(selectedFigures.front())) {
            copy = *f;
            found = true;
        }
    if (!selectedFigures.empty()) {
        const std::vector<int> held = frame->getFigureIds();
        // One missing id clears the whole selection. With figures 3 and 9 selected and a keyframe
        // holding 3 and 5, nothing stays selected. `copy` was already filled from figure 3, but
        // the page chain tests for an empty selection first and so does not show it.
        for (int id : selectedFigures)
            if (std::find(held.begin(), held.end(), id) == held.end()) {
                selectedFigures.clear();
                lastClicked = 0;
                break;
            }
    }

    // 5. A clip figure has a segment showing a movie clip.
    bool clipFigure = false;
    // One such segment makes it a clip figure, whichever segment is selected. Without a figure the
    // copy has no segments and the flag stays false.
    for (const Segment& s : copy.segments)
        clipFigure = clipFigure || s.segGroupId != -1;

    // The active drawing stroke, when one resolves.
    int inkSegment = activeDrawingInkSegmentId();
    int inkStroke = activeDrawingStrokeIndex;
    const auto& target = drawingStrokeEditTarget;
    if ((inkSegment < 0 || inkStroke < 0) && target.segmentId >= 0 && target.strokeIndex >= 0) {
        inkSegment = target.segmentId;
        inkStroke = target.strokeIndex;
    }
    const Figure* inkFigure = nullptr;
    if (inkSegment >= 0 && inkStroke >= 0 && !selectedFigures.empty()) {
        // The stroke is looked up in the current frame's key first, and in the copy from the
        // playhead's key only if the figure is not there.
        const Frame* current = keyframeAt(*this, currentFrame);
        inkFigure = current ? current->findFigure(selectedFigures.front()) : nullptr;
        if (!inkFigure && found)
            inkFigure = &copy;
        if (inkFigure) {
            // Drops a pair that no longer fits the figure. With three strokes, indexes 0 to 2 pass
            // and 3 does not. The stroke page relies on this when it uses at() without further
            // tests.
            const int at = inkFigure->getSegmentPosition(inkSegment);
            if (at < 0 ||
                inkStroke >=
                    static_cast<int>(
                        inkFigure->segments.at(static_cast<std::size_t>(at)).drawingStrokes.size()))
                inkFigure = nullptr;
        }
    }

    const Figure* figure = found ? &copy : nullptr;
    // -1 both when the whole figure is selected and when the selected segment is not in this
    // figure; the pages below tell the two apart through selectedSegment.
    const int segmentAt =
        figure && selectedSegment >= 0 ? figure->getSegmentPosition(selectedSegment) : -1;
    // Set by the pages that show a figure's own look. It makes the tail send the wobble and the
    // figure's effects; where it stays false, the tail shows the effects of the scene and the
    // layer instead.
    bool sketchTail = false;

    // 6 and 7. The page.
    if (selectedFigures.empty() && !selectedSegments.empty() &&
        getSegmentPosition(key, selectedSegments.front().first, selectedSegments.front().second) >=
            0) {
        severalSegmentsPage(*this, p, *frame, key);
    } else if (selectedFigures.empty() && clipMode) {
        p.hideAll();
        p.showNewClipButton();
    } else if (selectedFigures.empty()) {
        framePage(*this, p, key, true);
    } else if (pendingFillActive) {
        // While joints are gathered the bar shows the paint the new polyfill will get: the fill
        // tool's own paint, through its palette link when it has one.
        if (topBar) {
            constexpr int kFillTool = 5;
            if (currentTool == kFillTool)
                topBar->setPolyfillSwatchPreview(resolvedToolFillPaint(PolyfillGroup).gradient,
                                                 activeToolFillColorLink().linked);
            else
                topBar->setPolyfillSwatchPreview(GradientData::solid(polyfillToolColor), false);
        }
        // No page fits while the joints are being picked, so the panel is emptied and the top
        // bar's swatch alone shows the coming paint.
        p.hideAll();
    } else if (selectedPolyfill != -1 && found) {
        // The id may name a polyfill this keyframe does not hold. Its values are then skipped, but
        // the tail still runs for the figure.
        const int at = copy.getPolyfillPosition(selectedPolyfill);
        if (at >= 0) {
            const Polyfill& fill = copy.polyfills.at(static_cast<std::size_t>(at));
            p.updatePolyfillColor(fill.getColor());
            p.updatePolyfillGradient(fill.getGradient());
            p.updatePolyfillStrokeGradient(fill.getStrokeGradient());
            p.updatePolyfillStrokeWidth(fill.strokeWidth);
            p.updatePolyfillStroke(fill.strokePath);
            // Asked from the figure, which derives it from where the marker stands, and not read
            // from the polyfill's drawOrder field. polyfillOrderChanged refreshes that field from
            // the same call before it moves a polyfill.
            p.updatePolyfillDrawOrder(copy.getPolyfillDrawOrder(fill.id));
            p.setPolyfillFillColorLink(fill.gradientLink);
            p.setPolyfillStrokeColorLink(fill.strokeLink);
            p.polyfillSelected();
            if (topBar)
                topBar->setPolyfillSwatchPreview(fill.getGradient(), fill.gradientLink.linked);
        }
        sketchTail = true;
    } else if (inkFigure) {
        // Makes the resolved pair the active stroke, as it may have come from the edit target: the
        // panel and the Director then agree on which stroke is shown.
        activeInkSegmentId = inkSegment;
        activeDrawingStrokeIndex = inkStroke;
        const Segment& s = inkFigure->segments.at(
            static_cast<std::size_t>(inkFigure->getSegmentPosition(inkSegment)));
        const DrawingStroke& stroke = s.drawingStrokes.at(static_cast<std::size_t>(inkStroke));
        // The width, colour, brush and fill are resolved from the stroke together with its figure,
        // so the panel shows what applies and not the bare stroke fields.
        p.updateDrawingStrokeWidth(drawingStrokeResolvedThickness(stroke, inkFigure->thickness));
        p.updateDrawingStrokeColor(drawingStrokeResolvedColor(stroke, inkFigure->getColor()));
        p.updateDrawingStrokeBrushSettings(
            drawingStrokeResolvedBrushSettings(stroke, inkFigure->figureBrush));
        p.updateDrawingStrokeFilled(stroke.filled);
        p.updateDrawingStrokeClosed(stroke.closed);
        p.updateDrawingStrokeJoinStyle(stroke.joinStyle);
        p.updateDrawingStrokeFillPaint(drawingStrokeResolvedFillPaintData(stroke, *inkFigure));
        // The stroke page borrows the figure's two link slots for the links of the stroke.
        p.setFigureColorLink(stroke.colorLink);
        p.setFigureFillColorLink(stroke.fillLink);
        p.updateClipToParent(s.clipToParent, s.clipTargetId, *inkFigure, s.id);
        p.updateClipsChildren(s.clipsChildren);
        p.updateClipMaskOnly(s.clipMaskOnly);
        p.updateClipMaskMode(s.clipMaskMode);
        p.updateDrawOver(s.drawOver);
        p.updateIgnoreFillOnly(s.ignoreFillOnly);
        p.drawingStrokeSelected();
        sketchTail = true;
    } else if (clipFigure && selectedSegment < 0) {
        figureStyle(p, copy);
        // Opacity has no field of its own here: it is the alpha of the figure's colour.
        p.updateOpacity(copy.getColor().alpha());
        p.movieClipFigureRootSelected();
        // Two tests with different reach. A figure without standard vector segments loses all the
        // vector style rows; one that mixes them with other kinds keeps those rows but not the
        // outline and filled switches set next.
        if (!figureHasStandardVectorSegments(copy))
            p.hideFigureVectorStyleControls();
        p.setFigureOutlineVisible(figureIsOnlyStandardVectorSegments(copy));
        p.setFigureFilledVisible(figureIsOnlyStandardVectorSegments(copy));
        sketchTail = true;
    } else if (clipFigure && segmentAt >= 0 &&
               copy.segments.at(static_cast<std::size_t>(segmentAt)).segGroupId != -1) {
        // A segment that shows a movie clip, addressed by itself. sketchTail stays false, so the
        // tail lists no figure effects for it.
        const Segment& s = copy.segments.at(static_cast<std::size_t>(segmentAt));
        p.updateScale(copy.scale);
        p.updateOpacity(s.getColor().alpha());
        p.updateThickness(s.thickness, false);
        p.updateStatic(s.isStatic);
        p.updateClipToParent(s.clipToParent, s.clipTargetId, copy, s.id);
        p.updateClipsChildren(s.clipsChildren);
        p.updateClipMaskOnly(s.clipMaskOnly);
        p.updateClipMaskMode(s.clipMaskMode);
        p.updateDrawOver(s.drawOver);
        p.updateIgnoreFillOnly(s.ignoreFillOnly);
        p.updateAnchor(s.anchor);
        p.updateFixedAngle(s.fixedAngle);
        p.updateSmart(s.smart);
        p.updateStretch(s.stretch);
        p.updateDontRotateChildren(s.dontRotateChildren);
        p.updateRubber(s.rubber);
        p.updateRubberBend(s.rubberBend);
        p.updateDynamics(s.dynamics, s.dynamicsWeight, s.dynamicsTension, s.dynamicsDamping);
        p.updateFlippedV(s.flippedV);
        p.updateFlippedH(s.flippedH);
        p.setTaperStart(s.taperStart);
        p.setTaperMiddle(s.taperMiddle);
        p.setTaperEnd(s.taperEnd);
        p.movieClipSelected();
        p.refreshMorphRows();
        p.updateSegmentBendMode(s.bendy);
        for (const Group& group : groups) {
            if (group.id != s.segGroupId)
                continue;
            // As with image groups, fewer than two frames offer no choice. A clip of one frame
            // sends -2 with count 0 and blending off; one of twelve sends the setting at the
            // playhead with count 12.
            const int duration = group.duration();
            p.updateImageIndex(duration >= 2 ? currentSegmentClipSettingAtPlayhead(
                                                   activeLayer, copy.id, s.id, false)
                                             : -2,
                               duration >= 2 ? duration : 0);
            p.updateBlendFrames(duration >= 2, s.blendGroupFrames);
            // The pad shows where the eye looks now, over the clip's own reach.
            const QPointF half = lookOffsetHalfRange(group.id);
            p.updateLookPad(!group.lookTargets.empty(),
                            getLookOffsetAt(playhead, activeLayer, copy.id, s.id), half.x(),
                            half.y());
        }
    } else if (clipFigure) {
        // An ordinary segment of a clip figure. It is held by value because a selected id the
        // figure lacks is replaced by a default Segment, and the page then shows default values.
        const Segment s =
            segmentAt >= 0 ? copy.segments.at(static_cast<std::size_t>(segmentAt)) : Segment();
        lookTarget(*this, p, s);
        behaviourValues(p, copy, s, false, true);
        if (s.type != 0)
            circlePage(p, s);
        else
            linePage(p, s);
        p.updateSegmentGradient(s.getGradient());
        p.updateColor(s.getColor());
        segmentLinks(p, s);
        skinBoneCheck(p, copy, s);
    } else if (segmentAt >= 0) {
        const Segment& s = copy.segments.at(static_cast<std::size_t>(segmentAt));
        lookTarget(*this, p, s);
        // With a stroke index still active the segment page is not filled, since the selection
        // then means a stroke and not its whole segment.
        if (activeDrawingStrokeIndex == -1) {
            behaviourValues(p, copy, s, false, true);
            // The image group is tested before the type, so an image segment gets the image page
            // whatever its type says.
            if (s.imageGroupId != -1) {
                p.imageSelected();
                p.updateFlippedV(s.flippedV);
                p.updateFlippedH(s.flippedH);
                p.updateStretch(s.stretch);
                p.updateSegmentBendMode(s.bendy);
                imageIndex(*this, p, copy.id, s);
            } else if (s.type != 0) {
                circlePage(p, s);
            } else {
                linePage(p, s);
            }
            p.updateSegmentGradient(s.getGradient());
            p.updateColor(s.getColor());
            segmentLinks(p, s);
            skinBoneCheck(p, copy, s);
            sketchTail = true;
        }
    } else if (found && !copy.text.isEmpty()) {
        // A figure with text is shown by its text paints and links; the figure style rows are not
        // sent for it.
        p.updateFigureColorGradient(copy.getTextGradient());
        p.setTextFillColorLink(copy.textGradientLink);
        p.setTextStrokeColorLink(copy.textStrokeLink);
        p.updateScale(copy.scale);
        p.updateText(figureShownText(copy));
        p.updateFont(copy.font);
        p.updateFontStyle(copy.fontStyle);
        p.updateStrokeText(copy.strokeText);
        p.updateStrokeWidth(copy.textStrokeWidth);
        p.updateStrokeGradient(copy.getTextStrokeGradient());
        // The switch, the second colour and the direction are all derived from the one text
        // gradient, so they cannot disagree with the paint sent first.
        p.updateUseGradient(copy.getTextGradient().hasGradient());
        p.updateGradientColor(copy.getTextGradient().secondaryColor());
        p.updateGradientDirection(copy.getTextGradient().direction());
        p.textSelected();
        sketchTail = true;
    } else if (found) {
        figureStyle(p, copy);
        const bool standard = figureHasStandardVectorSegments(copy);
        // The first segment's cap stands for the whole figure. The test for segments keeps at(0)
        // from throwing on an empty figure.
        if (!copy.segments.empty() && standard)
            p.updateCapStyle(copy.segments.at(0).capStyle);
        p.updateOpacity(copy.getColor().alpha());
        // all_of is true for an empty range, so without the first test a figure with no segments
        // would get the image page.
        const bool allImages = !copy.segments.empty() &&
                               std::all_of(copy.segments.begin(), copy.segments.end(),
                                           [](const Segment& s) { return s.imageGroupId != -1; });
        if (allImages) {
            p.imageFigureSelected();
        } else if (figureHasDrawingStrokes(copy)) {
            p.drawingFigureSelected();
            if (!standard)
                p.hideFigureVectorStyleControls();
        } else {
            p.figureSelected();
        }
        p.updateFigureBrushSettings(copy.figureBrush);
        // Stricter than `standard`: one segment of another kind is enough to hide the outline and
        // filled switches.
        const bool onlyStandard = figureIsOnlyStandardVectorSegments(copy);
        p.setFigureOutlineVisible(onlyStandard);
        p.setFigureFilledVisible(onlyStandard);
        // With a single segment, the figure and the segment are the same thing to the user, so its
        // clipping rows are offered on the figure page. With two or more it would be unclear whose
        // flags they show.
        if (onlyStandard && copy.segments.size() == 1) {
            const Segment& s = copy.segments.at(0);
            p.updateClipToParent(s.clipToParent, s.clipTargetId, copy, s.id);
            p.updateClipsChildren(s.clipsChildren);
            p.updateClipMaskOnly(s.clipMaskOnly);
            p.updateClipMaskMode(s.clipMaskMode);
            p.updateDrawOver(s.drawOver);
            p.updateIgnoreFillOnly(s.ignoreFillOnly);
            p.setClippingControlsVisible(true);
        }
        sketchTail = true;
    }

    // 8. The tail.
    if (sketchTail) {
        // Wobble belongs to the figure, so a selected polyfill, stroke or segment shows the values
        // of its owner.
        p.updateWobble(copy.wobble);
        p.updateWobbleAmplitude(copy.wobbleAmplitude);
        p.updateWobbleBoil(copy.wobbleBoil);
        p.updateWobbleBoilHoldFrames(copy.wobbleBoilHoldFrames);
    }
    if (sketchTail) {
        p.setClipInternalFxMode(clipMode);
        // A figure's effects move into the layer's effect clips at their first edit: show the
        // stack as it stands at the playhead, not the key frame's own (then empty) copy.
        if (p.isFxOpen())
            p.updateFigureFxStack(found ? figureFxStackAtPlayhead(*this, copy.id) : copy.fxStack,
                                  true);
    } else {
        effectsWithoutFigure();
    }
    soundValues(*this, p);
    // The physics panel follows its own list of targets, which need not match the page above. A
    // target missing from this keyframe switches the panel off, with an empty Figure as filler.
    const std::vector<int> physicsIds = physicsTargetFigureIds();
    const Figure* physicsFigure =
        physicsIds.empty() ? nullptr : frame->findFigure(physicsIds.front());
    p.updatePhysicsPanel(physicsFigure != nullptr, physicsFigure ? *physicsFigure : Figure());
    p.updateWindControls();
    updateFrameText();
    // False asks for no neutral state, because this path has a keyframe and chooses below. If a
    // prop key is selected its state has already been emitted, and the keyframe's tween must not
    // overwrite it.
    if (!tweenControls(false)) {
        // A polyfill, gathered or selected, shows the neutral tween state; all other pages show
        // the tween of the key in force.
        if (pendingFillActive || selectedPolyfill != -1)
            emit tweenStateUpdated(0, 0, 1);
        else
            emit tweenStateUpdated(getTweenFrames(key, activeLayer), frame->tweenType,
                                   frame->tweenStepAmount);
    }
}
// The colour commands forward to the panel; the toggles read one segment or figure and apply
// the opposite value to the whole selection through the ordinary setters.

void Director::pickColor(bool)
{
    // Does nothing in a program without the panel. The command's checked state is ignored.
    if (properties)
        properties->pickColor();
}

void Director::pickGradientColor(bool)
{
    if (properties)
        properties->pickGradientColor();
}

namespace {

// The segment whose flag decides a static or anchor toggle: the first listed segment, else the
// primary figure's selected segment, in the current keyframe; null when there is none.
const Segment* decidingSegment(const Director& d)
{
    const Frame* frame = d.currentKeyframeFrame();
    if (!frame)
        return nullptr;
    int figureId = -1;
    int segmentId = -1;
    // Listed segments take priority over the selected figure, as toggleFillCommand does too, so
    // one source gives both ids.
    if (!d.selectedSegments.empty()) {
        figureId = d.selectedSegments.front().first;
        segmentId = d.selectedSegments.front().second;
    } else {
        if (d.selectedFigures.empty())
            return nullptr;
        figureId = d.selectedFigures.front();
        segmentId = d.selectedSegment;
    }
    const Figure* figure = frame->findFigure(figureId);
    if (!figure)
        return nullptr;
    // An id the figure no longer holds ends as null, and the toggle then changes nothing.
    const int at = figure->getSegmentPosition(segmentId);
    return at < 0 ? nullptr : &figure->segments.at(static_cast<std::size_t>(at));
}

} // namespace

void Director::toggleStatic(bool)
{
    // Deciding by one segment makes a mixed selection uniform: with flags on, off, off the first
    // is on, so all are set off, and the next toggle sets all on.
    const Segment* segment = decidingSegment(*this);
    if (!segment)
        return;
    // The new value is worked out before the setter runs, and the pointer into the keyframe is not
    // used afterwards, when the edit may have changed what it points to.
    setSegmentStatic(!segment->isStatic);
    updateProperties();
}

void Director::toggleAnchor(bool)
{
    // Same rule as toggleStatic, with the anchor flag deciding.
    const Segment* segment = decidingSegment(*this);
    if (!segment)
        return;
    setSegmentAnchor(!segment->anchor);
    updateProperties();
}

void Director::toggleFillCommand(bool)
{
    // With this test passed, an empty segment list means there is a figure, which makes the
    // front() in the next branch valid.
    if (selectedFigures.empty() && selectedSegments.empty())
        return;
    bool filled = false;
    if (selectedSegments.empty()) {
        const Frame* frame = currentKeyframeFrame();
        const Figure* figure = frame ? frame->findFigure(selectedFigures.front()) : nullptr;
        if (!figure)
            return;
        // -1 means the whole figure, so its own flag decides. Otherwise the selected segment's
        // flag does, and an id the figure lacks ends the command without an edit.
        if (selectedSegment == -1) {
            filled = figure->filled;
        } else {
            const int at = figure->getSegmentPosition(selectedSegment);
            if (at < 0)
                return;
            filled = figure->segments.at(static_cast<std::size_t>(at)).filled;
        }
    } else {
        // A listed segment is read where the edit starts: the first selected keyframe.
        if (selectedFrames.empty())
            return;
        const Frame* frame = propedit::keyframeOf(*this, selectedFrames.front());
        const Figure* figure = frame ? frame->findFigure(selectedSegments.front().first) : nullptr;
        // A missing keyframe or figure carries through as -1, so the one test below covers all
        // three failures before the figure is dereferenced.
        const int at = figure ? figure->getSegmentPosition(selectedSegments.front().second) : -1;
        if (at < 0)
            return;
        filled = figure->segments.at(static_cast<std::size_t>(at)).filled;
    }
    // Reached only once a flag has really been read; the earlier returns keep a failed lookup from
    // being taken for "not filled" and switching the fill on.
    toggleFill(!filled);
    updateProperties();
}
