// The track area's pointer and keyboard handling: a press selects what lies under the pointer and
// may start a drag; moves give live feedback (trims and sound clips edit the scene live); the
// release commits one undo step through the Director; Escape cancels.
#include "timeline/at_track_content.h"

#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "timeline/advanced_timeline.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Halves round away from zero, so a pointer at y -0.5 becomes -1 and counts as above the area,
// while 0.4 becomes 0. Both pointer positions and fade lengths in milliseconds go through here.
int trackInputRound(double v)
{
    return int(std::lround(v));
}

// The first of frame, frame - 1 (not below 0) and frame + 1 at which the row has a key.
template <typename Has> int keyNearFrame(int frame, Has has)
{
    // The order decides ties: with keys at 4 and 6, a click on frame 5 yields 4, and a key exactly
    // under the pointer beats both neighbours.
    if (has(frame))
        return frame;
    // The guard keeps frame 0 from asking for frame -1.
    if (frame > 0 && has(frame - 1))
        return frame - 1;
    if (has(frame + 1))
        return frame + 1;
    // Frames start at 0, so -1 can stand for "no key" and callers test for f >= 0.
    return -1;
}

// Looks at the keys' frame numbers alone, so it works for a map with any kind of value that offers
// count().
template <typename Map> int mapKeyNear(const Map& keys, int frame)
{
    return keyNearFrame(frame, [&keys](int f) { return keys.count(f) > 0; });
}

// The fade handles' offsets into a clip box, as painted.
int trackFadeOffset(const SoundClipItem& item, int ms)
{
    // A fade given in milliseconds becomes pixels in proportion to the clip's length. The box
    // includes both its left and right pixel, hence the + 1 in the width.
    const int fps = Director::instance().fps;
    const int width = item.right - item.left + 1;
    if (ms <= 0 || width < 4 || fps <= 0)
        return 0;
    // A clip of 48 frames at 24 fps lasts 2000 ms; in a box 200 pixels wide a fade of 500 ms then
    // lies 50 pixels in. The two lower limits of 1 keep the division below from meeting zero when
    // a clip has no length.
    const int duration =
        std::max(1, trackInputRound(std::max(1, item.endFrame - item.startFrame) * 1000.0 / fps));
    // A fade longer than the clip stops at the far side of the box.
    return std::max(0, std::min(width, trackInputRound(double(ms) * width / duration)));
}

} // namespace

// ---- hit tests -------------------------------------------------------------------------------

SoundClipHit ATTrackContent::hitTestSoundClipItem(const SoundClipItem& item,
                                                  const QPoint& point) const
{
    // Tells which part of one clip box a point touches, from the most specific part to the least:
    // fade handles, then edges, then body. A box under 8 pixels wide has no parts at all and
    // reports None.
    const int width = item.right - item.left + 1;
    if (width < 8)
        return SoundClipHit::None;
    const SoundClip* clip = m_director->soundClipById(item.clipId);
    const int a = clip ? trackFadeOffset(item, clip->keyframe.fadeInMs) : 0;
    const int b = clip ? trackFadeOffset(item, clip->keyframe.fadeOutMs) : 0;
    const int x = point.x();
    const int y = point.y();
    // The handle zones are 16 by 16 pixels around the point where a fade meets the top of the box,
    // so they reach 7 pixels above it and, with no fade, 8 pixels outside its left side. That is
    // why they are tested before the bounds check below, which would reject such points. Where
    // both zones overlap, the fade-in handle wins.
    const bool inHandleRows = y >= item.top - 7 && y <= item.top + 8;
    if (inHandleRows && x >= item.left + a - 8 && x <= item.left + a + 7)
        return SoundClipHit::FadeIn;
    if (inHandleRows && x >= item.right - b - 8 && x <= item.right - b + 7)
        return SoundClipHit::FadeOut;
    if (x < item.left || x > item.right || y < item.top || y > item.bottom)
        return SoundClipHit::None;
    const int span = item.right - item.left;
    // The edge zone shrinks with the box so that some body stays between the two edges: a box 20
    // pixels wide gets 4, one of 25 gets 5, and from 30 on it is 6.
    const int edge = span < 24 ? 4 : std::min(6, width / 5);
    if (x <= item.left + edge)
        return SoundClipHit::LeftEdge;
    if (x >= item.right - edge)
        return SoundClipHit::RightEdge;
    return SoundClipHit::Body;
}

// Finds the clip under the pointer in three passes: the selected clip's handles and edges, then
// the right edge of whichever clip has one there, then the bodies. The out parameters item and hit
// are written just before returning true; on false they keep what the caller put in.
bool ATTrackContent::hitTestSoundClips(const QPoint& point, int rowY, int frameWidth,
                                       int clipFilter, SoundClipItem& item, SoundClipHit& hit) const
{
    const Director& d = *m_director;
    const std::vector<SoundClipItem> items = layoutSoundClipItems(rowY, frameWidth, clipFilter);
    // Two clips may start on one frame in two lanes: the selected one is told by its id.
    const int selectedId = d.selectedSoundClipId();
    // Without a selected clip id, a selection held as a frame on the sound row still identifies a
    // clip by its start frame. The value -1 switches this comparison off.
    const int selectedFrame =
        (selectedId < 0 && d.propSelectionKind == 2 && d.propSelection[Director::SelRow] == 2)
            ? d.propSelection[Director::SelFrame]
            : -1;
    const auto isSelected = [&](const SoundClipItem& candidate) {
        return selectedId >= 0 ? candidate.clipId == selectedId
                               : selectedFrame >= 0 && candidate.startFrame == selectedFrame;
    };
    // Handles and the start edge act only on the selected clip.
    for (const SoundClipItem& candidate : items) {
        const SoundClipHit h = hitTestSoundClipItem(candidate, point);
        if (isSelected(candidate) && h != SoundClipHit::None && h != SoundClipHit::Body) {
            item = candidate;
            hit = h;
            return true;
        }
    }
    // An unselected clip can be lengthened or shortened at its right edge without selecting it
    // first. Its left edge falls through to the body pass, and so does a fade handle as far as it
    // lies inside the box. With no fade-out, the top right corner reads as FadeOut and thus as
    // body too.
    for (const SoundClipItem& candidate : items) {
        if (hitTestSoundClipItem(candidate, point) == SoundClipHit::RightEdge) {
            item = candidate;
            hit = SoundClipHit::RightEdge;
            return true;
        }
    }
    const SoundClipItem* best = nullptr;
    const SoundClipItem* selected = nullptr;
    for (const SoundClipItem& candidate : items) {
        // A QRect built from two points includes both corners, which matches the inclusive right
        // and bottom of the item.
        const QRect box(QPoint(candidate.left, candidate.top),
                        QPoint(candidate.right, candidate.bottom));
        if (!box.contains(point))
            continue;
        if (isSelected(candidate))
            selected = &candidate;
        // Among overlapping bodies the lowest lane wins, and the first in layout order on a tie.
        // The selected clip, if it is under the pointer, then overrides this, so a press on it
        // does not jump to its neighbour.
        if (!best || candidate.lane < best->lane)
            best = &candidate;
    }
    if (selected)
        best = selected;
    if (!best)
        return false;
    item = *best;
    hit = SoundClipHit::Body;
    return true;
}

// Returns 1 for the start of an effect bar, 2 for its end and 0 for neither. The pointer may be up
// to 4 pixels left of the bar or 3 pixels past it, within the row's first 28 pixels.
int ATTrackContent::hitTestFxClipTrim(const QPoint& point, int rowY, int frameWidth, int start,
                                      int end, int total)
{
    double x = 0.0;
    double w = 0.0;
    fxClipBarSpan(start, end, total, frameWidth, x, w);
    const int x0 = int(x);
    const int wi = int(w);
    if (point.x() < x0 - 4 || point.x() > x0 + wi + 3 || point.y() < rowY || point.y() > rowY + 27)
        return 0;
    // The grip is half the bar, or 8 pixels on a bar under 18, capped near one frame's width but
    // never less than that width. With frames of 10 pixels and a bar of 100 it is 14: up to x0 +
    // 14 is the start, from x0 + 86 the end.
    int m = std::min(wi < 18 ? 8 : wi / 2, frameWidth < 9 ? 12 : frameWidth + 4);
    m = std::max(m, frameWidth);
    // The start is tested first, so on a short bar whose two grips overlap the shared part trims
    // the start. With frames of 20 pixels and a bar of 30, the grip is 20: x0 + 20 gives the start
    // and x0 + 21 the end.
    if (point.x() <= x0 + m)
        return 1;
    if (point.x() < x0 + wi - m)
        return 0;
    return 2;
}

// Returns the frame of the layer effect key at or beside the given frame, or -1 when there is none
// or the layer index is out of range.
int ATTrackContent::findLayerFxKeyNear(int layer, int frame)
{
    const Director& d = Director::instance();
    if (layer < 0 || layer >= int(d.layers.size()))
        return -1;
    return mapKeyNear(d.layers[std::size_t(layer)].layerFxKeyframes, frame);
}

// ---- small steps -----------------------------------------------------------------------------

void ATTrackContent::clickedAt(int frame)
{
    // Ends a press that has already made its selection and starts no drag: in Clicked mode a move
    // does nothing unless m_dragArmed is set. The playhead is not moved here.
    m_highlightFrame = frame;
    m_dragMode = TrackDragMode::Clicked;
    update();
}

// The fallback for a press that met no key, tween span or bar. The playhead jumps at once, but no
// keys are selected until the pointer reaches another frame or the button is released.
void ATTrackContent::beginFrameRangeSelection(int frame)
{
    m_keyDrag.layerFxLayer = -1;
    m_dragMode = TrackDragMode::RangeSelect;
    // Anchor and current start out equal; if they still are at the release, the gesture counts as
    // a plain click on that frame.
    m_rangeAnchor = m_rangeCurrent = m_highlightFrame = frame;
    m_director->setPlayheadAt(frame, true, false);
    update();
}

// Starts a key drag at the key's own frame, which may lie one frame beside the pointer. The caller
// first clears m_keyDrag and fills in which key is meant. As origin equals target, a release
// without a move to another frame changes nothing.
void ATTrackContent::beginKeyDrag(int frame)
{
    m_keyDrag.originFrame = m_keyDrag.targetFrame = frame;
    m_dragMode = TrackDragMode::KeyDrag;
    update();
}

// Must come before the fields of a new drag are set: releaseKeyDrag decides what to move by the
// first field it finds set, so a leftover from an earlier drag could send the move to another key.
void ATTrackContent::clearKeyDrag()
{
    m_keyDrag = KeyDrag();
}

// Expects the frame of an existing key, as findLayerFxKeyNear returns it, not the raw pointer
// frame.
void ATTrackContent::beginLayerFxKeyDrag(int layer, int frame)
{
    m_director->selectLayerFxKeyframe(layer, frame);
    m_highlightFrame = frame;
    clearKeyDrag();
    m_keyDrag.layerFxLayer = layer;
    beginKeyDrag(frame);
}

void ATTrackContent::applyFrameRangeSelection()
{
    Director& d = *m_director;
    // The user may drag either way: anchor 9 and current 4 select the frames 4 to 9, both ends
    // included.
    const int lo = std::min(m_rangeAnchor, m_rangeCurrent);
    const int hi = std::max(m_rangeAnchor, m_rangeCurrent);
    std::vector<int> keys;
    for (int i = 0; i < d.getFrameCount(); ++i) {
        // Each index in the sequence is turned into its absolute key, and that key is tested by
        // its final frame number but collected by its absolute one, which is what the selection
        // call takes. The search in keys keeps a key from entering twice while preserving the
        // sequence order.
        const int key = d.keyframeAbsFromSeqIndex(d.activeLayer, i);
        const int final = d.getFinalFrameNumber(key, d.activeLayer);
        if (final >= lo && final <= hi && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
    d.setFrameSelectionAbsKeys(keys, false);
}

// ---- press -----------------------------------------------------------------------------------

void ATTrackContent::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Director& d = *m_director;
    setFocus(Qt::OtherFocusReason);
    // An arm left by an earlier press must not turn this one into a layer key drag; pressLayerRow
    // sets it again when the press lands on a key.
    m_dragArmed = false;
    const QPoint point(trackInputRound(event->position().x()),
                       trackInputRound(event->position().y()));
    const int fw = timelineFrameWidth();
    // The frame column under the pointer: with frames 10 pixels wide, x = 57 gives frame 5.
    // Positions left of the area count as frame 0.
    const int c = std::max(0, point.x() / fw);
    // Tested before the division below, because integer division rounds towards zero and would
    // take a point just above the area for row 0.
    if (point.y() < 0)
        return;
    const int row = point.y() / kTimelineRowHeight;
    const int rowY = kTimelineRowHeight * row;
    const TimelineRow t = timelineRowAt(row, m_owner);
    if (t.kind == TimelineRowKind::None)
        return;

    // 1. The row's layer becomes current.
    const bool layerOwned =
        t.kind == TimelineRowKind::Layer || t.kind == TimelineRowKind::LayerFx ||
        ((t.kind == TimelineRowKind::FxItem || t.kind == TimelineRowKind::FxProperty) &&
         t.item.scope != FxTimelineScope::Scene);
    // This has to happen before the row is handled, since pressLayerRow compares the row's layer
    // with the active one to learn whether the switch took effect. Scene effect rows belong to no
    // layer and leave the current one alone.
    if (layerOwned && t.layer >= 0) {
        d.switchLayer(t.layer);
        update();
        emit activeLayerChanged();
    }

    switch (t.kind) {
    case TimelineRowKind::SceneSection:
        pressSceneSection(t, c, point, rowY);
        break;
    // A clip's own row answers for that clip alone. A press beside its box still selects the clip
    // but also moves the playhead there and starts no drag.
    case TimelineRowKind::SoundClip: {
        SoundClipItem item;
        SoundClipHit hit = SoundClipHit::None;
        if (hitTestSoundClips(point, rowY, fw, t.soundClipId, item, hit) &&
            item.clipId == t.soundClipId) {
            m_highlightFrame = c;
            d.selectSoundClip(item.clipId);
            beginSoundClipDrag(item, hit, c, hit != SoundClipHit::Body);
        } else {
            d.selectSoundClip(t.soundClipId);
            m_highlightFrame = c;
            d.setPlayheadAt(c, true, false);
            m_dragMode = TrackDragMode::Clicked;
        }
        update();
        break;
    }
    // The usual order for a row of keys: a key at or beside the frame starts a drag, else a tween
    // span over the frame is selected, else the press begins a range.
    case TimelineRowKind::LayerFx: {
        const int f = findLayerFxKeyNear(t.layer, c);
        if (f >= 0)
            beginLayerFxKeyDrag(t.layer, f);
        else if (d.selectLayerFxTweenSpan(t.layer, c))
            clickedAt(c);
        else
            beginFrameRangeSelection(c);
        break;
    }
    // Like the other key rows, but without the tween span step: a press away from the wind keys
    // goes straight to range selection.
    case TimelineRowKind::Wind: {
        const std::set<int> wind = collectWindKeyFrames();
        const int f = keyNearFrame(c, [&wind](int k) { return wind.count(k) > 0; });
        if (f >= 0) {
            m_highlightFrame = f;
            d.selectWindKeyframe(f);
            clearKeyDrag();
            m_keyDrag.wind = true;
            beginKeyDrag(f);
        } else {
            beginFrameRangeSelection(c);
        }
        break;
    }
    case TimelineRowKind::FxItem:
    case TimelineRowKind::FxProperty:
        pressFxRow(t, c, point, rowY);
        break;
    case TimelineRowKind::Layer:
        pressLayerRow(t, c, point, rowY, event->modifiers());
        break;
    default:
        break;
    }
}

// Handles a press on one of the scene's rows and returns whether the section is one it knows. The
// section number doubles as the kind handed to the Director's selection and move calls.
bool ATTrackContent::pressSceneSection(const TimelineRow& t, int c, const QPoint& point, int rowY)
{
    Director& d = *m_director;
    const int kind = t.section;
    switch (PropRowKind(kind)) {
    case PropRowKind::Camera:
    case PropRowKind::Background:
    case PropRowKind::Fx: {
        int f = -1;
        const auto& wind = d.sceneKeys.windKeys;
        // Expanded, the wind keys and their spans are on the Wind row, not this one.
        const bool windShown = !(m_owner->isSceneFxTimelineExpanded() && !wind.empty());
        if (PropRowKind(kind) == PropRowKind::Camera) {
            f = mapKeyNear(d.sceneKeys.cameraKeys, c);
        } else if (PropRowKind(kind) == PropRowKind::Background) {
            f = mapKeyNear(d.sceneKeys.backgroundKeys, c);
        } else {
            // While the Wind row is not shown, this row stands for both sorts of key, so a wind
            // key at frame 8 is found by a press on 7, 8 or 9 even if no effect key is near.
            f = keyNearFrame(c, [&](int k) {
                return d.sceneKeys.fxKeys.count(k) > 0 || (windShown && wind.count(k) > 0);
            });
        }
        if (f >= 0) {
            if (PropRowKind(kind) == PropRowKind::Fx)
                d.selectFxKeyframe(f);
            else
                d.selectPropKeyframe(kind, f);
            clearKeyDrag();
            m_keyDrag.propertyKind = kind;
            // Kept for the release, so that the move treats wind keys by what the row showed at
            // the press.
            m_keyDrag.withWind = windShown;
            beginKeyDrag(f);
        } else if (d.selectPropTweenSpan(kind, c, windShown)) {
            clickedAt(c);
        } else {
            beginFrameRangeSelection(c);
        }
        return true;
    }
    // Here the clip filter is -1, so clips are not limited to one id as on a clip's own row. A
    // press that misses them selects the frame on the sound row instead and starts no drag.
    case PropRowKind::Sound: {
        SoundClipItem item;
        SoundClipHit hit = SoundClipHit::None;
        if (hitTestSoundClips(point, rowY, timelineFrameWidth(), -1, item, hit)) {
            m_highlightFrame = c;
            d.selectSoundClip(item.clipId);
            beginSoundClipDrag(item, hit, c, true);
        } else {
            d.selectPropKeyframe(2, c);
            clickedAt(c);
        }
        return true;
    }
    default:
        return false;
    }
}

// Records what a sound drag needs for its whole life. The copy of the clip is the base from which
// each move computes its result, so rounding does not add up over many moves. The copy of the
// whole store is what the commit compares with and the cancel puts back.
void ATTrackContent::beginSoundClipDrag(const SoundClipItem& item, SoundClipHit hit, int c,
                                        bool keepFades)
{
    const Director& d = *m_director;
    m_soundDrag.hit = hit;
    m_soundDrag.clipId = item.clipId;
    // currentStart follows the last start the Director accepted, while startAtPress stays fixed as
    // the reference for pointer distances.
    m_soundDrag.startAtPress = m_soundDrag.currentStart = item.startFrame;
    m_soundDrag.endAtPress = item.endFrame;
    if (const SoundClip* clip = d.soundClipById(item.clipId))
        m_soundDrag.clip = *clip;
    m_soundDrag.store = d.soundClips;
    m_soundDrag.fadeInAtPress = keepFades ? m_soundDrag.clip.keyframe.fadeInMs : -1;
    m_soundDrag.fadeOutAtPress = keepFades ? m_soundDrag.clip.keyframe.fadeOutMs : -1;
    m_soundDrag.pressFrame = c;
    m_dragMode = TrackDragMode::SoundClipDrag;
    setCursor(Qt::SizeHorCursor);
    update();
}

// Tries four things in order: a key at or beside the frame, a tween span, an end of the effect's
// bar, and finally a range selection. A key sitting on the end of a bar is therefore dragged
// rather than the bar trimmed.
void ATTrackContent::pressFxRow(const TimelineRow& t, int c, const QPoint& point, int rowY)
{
    Director& d = *m_director;
    const FxTimelineItem& item = t.item;
    const bool propertyRow = t.kind == TimelineRowKind::FxProperty;
    const std::set<int> frames = propertyRow ? collectFxPropertyKeyFrames(item, t.propertyKey)
                                             : collectFxItemKeyFrames(item);
    const int f = keyNearFrame(c, [&frames](int k) { return frames.count(k) > 0; });
    const QString propertyKey = propertyRow ? t.propertyKey : QString();
    if (f >= 0) {
        m_highlightFrame = f;
        // On an item row, a figure's effect that has no clip id gets its key highlighted but
        // neither selected nor dragged. Its property rows do allow both.
        if (propertyRow || item.clipId >= 0 || item.scope != FxTimelineScope::Figure) {
            d.selectFxTimelineKey(item.clipId, item.layer, item.emitterId, propertyKey, f,
                                  item.fxType, item.occurrence);
            clearKeyDrag();
            m_keyDrag.fxClipId = item.clipId;
            m_keyDrag.fxLayer = item.layer;
            m_keyDrag.emitterId = item.emitterId;
            m_keyDrag.fxType = item.fxType;
            m_keyDrag.occurrence = item.occurrence;
            m_keyDrag.propertyKey = propertyKey;
            beginKeyDrag(f);
        } else {
            clickedAt(f);
        }
        return;
    }
    if (d.selectFxPropertyTweenSpan(item.clipId, item.layer, item.emitterId, propertyKey, c,
                                    item.fxType, item.occurrence)) {
        clickedAt(c);
        return;
    }
    const int total = d.getTotalLayerFrameCount();
    // Property rows never trim, so they skip the bar test and go on to range selection.
    const int side = propertyRow ? 0
                                 : hitTestFxClipTrim(point, rowY, timelineFrameWidth(),
                                                     item.startFrame, item.endFrame, total);
    if (side == 0) {
        beginFrameRangeSelection(c);
        return;
    }

    // The trim is built in a local variable and moved into m_fxTrim at the very end, so the early
    // returns below leave the member untouched.
    FxTrim trim;
    trim.sceneClip = item.scope == FxTimelineScope::Scene;
    trim.layer = item.layer;
    // The clip list and its id counter are copied before the ensure calls further down, so that
    // whatever those calls change is also covered by the undo step and by a cancel.
    if (trim.sceneClip) {
        trim.clipsBefore = d.sceneKeys.sceneFxClips;
        trim.clipCounterBefore = d.sceneKeys.nextSceneFxClipId;
    } else if (item.layer >= 0 && item.layer < int(d.layers.size())) {
        trim.clipsBefore = d.layers[std::size_t(item.layer)].fxClips;
        trim.clipCounterBefore = d.layers[std::size_t(item.layer)].nextFxClipId;
    }
    // Scene effects of types 6 and 7 are trimmed through their emitter, not through a clip. A set
    // emitterId is what later steers the move, the commit and the cancel to the emitter calls.
    if (trim.sceneClip && (item.fxType == 6 || item.fxType == 7)) {
        trim.emitterId = item.emitterId;
        trim.start = item.startFrame;
        trim.end = item.endFrame;
        // The key at the playhead that owns the emitter is preferred; failing that, the one found
        // from the bar's start, with a negative start taken as 0. The snapshot of that key is what
        // commit and cancel work from.
        trim.emitterKeyFrame = d.findFxKeyframeOwningParticle(item.emitterId, d.playhead);
        if (trim.emitterKeyFrame < 0)
            trim.emitterKeyFrame =
                sceneFxKeyHoldingEmitter(d, item.emitterId, std::max(0, item.startFrame));
        if (trim.emitterKeyFrame >= 0)
            trim.keySnapshot = d.sceneKeys.snapshotAt(trim.emitterKeyFrame);
        if (trim.emitterId < 0) {
            beginFrameRangeSelection(c);
            return;
        }
    } else {
        // This points at the vector and not at a clip in it, so it stays usable if an ensure call
        // adds a clip. The clip itself is looked up afresh afterwards.
        const std::vector<FxClip>* clips = nullptr;
        int clipId = -1;
        if (trim.sceneClip) {
            clips = &d.sceneKeys.sceneFxClips;
            clipId = findFxClip(*clips, item.clipId)
                         ? item.clipId
                         : d.ensureSceneFxClipForTrim(item.fxType, item.occurrence);
        } else {
            if (item.layer < 0 || item.layer >= int(d.layers.size())) {
                beginFrameRangeSelection(c);
                return;
            }
            clips = &d.layers[std::size_t(item.layer)].fxClips;
            // The bar's clip id is used if the list really holds it. Otherwise the Director is
            // asked for a clip to trim, by figure or by layer according to the item's scope.
            if (findFxClip(*clips, item.clipId))
                clipId = item.clipId;
            else if (item.scope == FxTimelineScope::Figure)
                clipId = d.ensureFigureFxClipForTrim(item.layer, item.figure, item.fxType,
                                                     item.occurrence);
            else
                clipId = d.ensureLayerFxClipForTrim(item.layer, item.fxType, item.occurrence);
        }
        if (clipId < 0) {
            beginFrameRangeSelection(c);
            return;
        }
        trim.fxClipId = clipId;
        // The clip's stored ends take precedence over the drawn bar's, since a negative out has a
        // meaning of its own: moveFxClipTrim reads it as an open end.
        if (const FxClip* clip = findFxClip(*clips, clipId)) {
            trim.start = clip->in;
            trim.end = clip->out;
        } else {
            trim.start = item.startFrame;
            trim.end = item.endFrame;
        }
    }
    trim.side = side;
    m_fxTrim = std::move(trim);
    m_dragMode = TrackDragMode::FxClipTrim;
    setCursor(Qt::SizeHorCursor);
    update();
}

void ATTrackContent::pressLayerRow(const TimelineRow& t, int c, const QPoint& point, int rowY,
                                   Qt::KeyboardModifiers modifiers)
{
    Director& d = *m_director;
    const int layer = t.layer;
    // While a layer's effect rows are collapsed, the part of its row from 24 pixels down stands
    // for its effect keys. A press there that meets neither key nor tween span starts nothing, not
    // even a range.
    if (!m_owner->isLayerFxTimelineExpanded(layer) && point.y() - rowY >= 24) {
        const int f = findLayerFxKeyNear(layer, c);
        if (f >= 0)
            beginLayerFxKeyDrag(layer, f);
        else if (d.selectLayerFxTweenSpan(layer, c))
            clickedAt(c);
        return;
    }
    // A hidden layer's row stays behind the current layer (the switch refused it and said why):
    // its keys are not the current layer's to select or drag.
    if (layer != d.activeLayer)
        return;
    const int current = d.activeLayer;
    // Such a diamond is tried before the ordinary keys, on the exact frame and with no tolerance
    // to either side. Its drag is kept between the neighbouring content keys by mouseMoveEvent.
    if (d.isClipOnlyDiamondAt(current, c) && d.selectClipOnlyDiamond(current, c)) {
        m_highlightFrame = c;
        clearKeyDrag();
        m_keyDrag.clipChangeLayer = current;
        beginKeyDrag(c);
        return;
    }
    const int total = d.getTotalLayerFrameCount();
    // From the total frame count on there are no keys to look up, so the press starts a range
    // there.
    if (d.getFrameCount() > 0 && c < total) {
        const auto [base, offset] = d.getBaseFrameAndOffset(c, current, true);
        // A press within a key's hold has an offset above 0 and does not count as on the key. The
        // extra look into frames makes sure that a key is really stored at c.
        const bool onKey = base >= 0 && offset == 0 && current >= 0 &&
                           current < int(d.layers.size()) &&
                           d.layers[std::size_t(current)].frames.count(c) > 0;
        if (onKey) {
            const int s = d.keyframeSeqIndexFromAbs(current, c);
            // With Shift the click extends the selection, or acts as a plain click if nothing is
            // selected yet. The drag stays unarmed, so moving on after a Shift click does not drag
            // the keys.
            if (modifiers & Qt::ShiftModifier) {
                d.frameClicked(s, !d.selectedFrames.empty());
                m_highlightFrame = c;
                emit frameSelected(c);
                m_dragMode = TrackDragMode::Clicked;
                update();
                return;
            }
            const std::vector<int> saved = d.selectedFrames;
            // Pressing a key that is already selected must not reduce the selection to that key,
            // or several keys could not be dragged together.
            const bool selected = std::find(saved.begin(), saved.end(), c) != saved.end();
            if (!selected) {
                d.frameClicked(s, false);
            } else if (c != d.currentFrame || c != d.playhead) {
                // The key stays current while the playhead stands elsewhere (on the capture
                // camera, say): a click brings the playhead back to it.
                // A wider selection stays as it was, in its order (its ends are the range the
                // selection commands extend), and the clicked key becomes the current one, the
                // key under the playhead.
                d.setCurrentFrame(s, false);
            } else {
                // Already current and under the playhead: the click still turns the commands
                // (copy, paste, Delete) to the timeline's keys, away from the figure last picked.
                d.setLastClicked(1);
            }
            m_highlightFrame = c;
            emit frameSelected(c);
            m_dragMode = TrackDragMode::Clicked;
            // Nothing is dragged yet: the press position and the armed flag let mouseMoveEvent
            // start the drag once the pointer has gone far enough sideways. Until then the drop
            // target is the key's own place.
            m_pressPos = point;
            m_layerDrop.insertionIndex = s;
            m_layerDrop.targetFrame = c;
            m_dragArmed = true;
            update();
            return;
        }
    }
    beginFrameRangeSelection(c);
}

// ---- move ------------------------------------------------------------------------------------

void ATTrackContent::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point(trackInputRound(event->position().x()),
                       trackInputRound(event->position().y()));
    // With no button held this is plain hovering, or the first sign that a gesture lost its
    // release; the gesture is ended before the cursor and tooltip are set for the new place.
    if (!(event->buttons() & (Qt::LeftButton | Qt::RightButton))) {
        dropLostGesture();
        hoverAt(point);
        return;
    }
    Director& d = *m_director;
    const int f = std::max(0, point.x() / timelineFrameWidth());
    switch (m_dragMode) {
    case TrackDragMode::KeyDrag: {
        int target = f;
        // A clip change diamond may not reach or pass the content keys around it. With those at 4
        // and 12 and the diamond at 8, the target stays within 5 to 11, so a pointer at frame 15
        // gives 11. A neighbour equal to the origin means that there is none on that side, and no
        // limit applies.
        if (m_keyDrag.clipChangeLayer >= 0) {
            const int layer = m_keyDrag.clipChangeLayer;
            const int origin = m_keyDrag.originFrame;
            const int prev = d.prevContentKeyframeAbs(layer, origin);
            const int next = d.nextContentKeyframeAbs(layer, origin);
            if (prev != origin)
                target = std::max(target, prev + 1);
            if (next != origin)
                target = std::min(target, next - 1);
        }
        if (target != m_keyDrag.targetFrame) {
            m_keyDrag.targetFrame = target;
            update();
        }
        break;
    }
    case TrackDragMode::Clicked:
        // Three pixels sideways turn the click into a drag: after a press at x = 100 it starts at
        // 97 or 103. Vertical movement does not count, and a shaky click moves no key.
        if (m_dragArmed && std::abs(point.x() - m_pressPos.x()) >= 3) {
            m_dragMode = TrackDragMode::LayerKeyDrag;
            m_dragArmed = false;
            moveLayerKeyDrag(f, event->modifiers());
        }
        break;
    case TrackDragMode::LayerKeyDrag:
        moveLayerKeyDrag(f, event->modifiers());
        break;
    case TrackDragMode::RangeSelect:
        // Selecting anew costs a walk through the layer's frames, so it is done when the pointer
        // enters another frame and not on every pixel.
        if (f != m_rangeCurrent) {
            m_rangeCurrent = f;
            applyFrameRangeSelection();
            update();
        }
        break;
    case TrackDragMode::FxClipTrim:
        moveFxClipTrim(f);
        break;
    case TrackDragMode::SoundClipDrag:
        moveSoundClipDrag(f);
        break;
    default:
        break;
    }
}

// The pointer moves with no button held while a press's gesture is still under way: its release
// went elsewhere (the message box of a hidden layer the press tried to make current took it). The
// gesture ends as Escape ends it, leaving the selection as it is, so that no later press and
// release elsewhere moves a key or commits a trim it never meant.
void ATTrackContent::dropLostGesture()
{
    switch (m_dragMode) {
    case TrackDragMode::SoundClipDrag:
    case TrackDragMode::FxClipTrim:
    case TrackDragMode::KeyDrag:
    case TrackDragMode::LayerKeyDrag:
        cancelGesture();
        update();
        return;
    case TrackDragMode::RangeSelect:
        // The range is already selected: the click it was stays.
        m_dragArmed = false;
        m_dragMode = TrackDragMode::Clicked;
        update();
        return;
    default:
        // Also drops the arm of a press on a layer key that was never dragged, so the next move
        // with a button held cannot start that drag.
        m_dragArmed = false;
        return;
    }
}

// Ends whatever gesture the track area holds without committing it: a dragged sound clip or a
// trimmed effect clip goes back to what the press found, a key drag moves nothing.
void ATTrackContent::cancelGesture()
{
    // The two live edits must be restored before anything else is cleared, because their saved
    // state lives in the drag records. The other gestures have changed no keys yet, so forgetting
    // them is enough.
    if (m_dragMode == TrackDragMode::SoundClipDrag)
        cancelSoundClipDrag();
    else if (m_dragMode == TrackDragMode::FxClipTrim)
        cancelFxClipTrim();
    m_dragMode = TrackDragMode::None;
    m_dragArmed = false;
    m_layerDrop = LayerDrop();
    clearKeyDrag();
}

// Works out where the keys would land, for display; the keys themselves move at the release. The
// modifiers are read on each move, so pressing or letting go of Ctrl or Alt in mid-drag changes
// the preview.
void ATTrackContent::moveLayerKeyDrag(int f, Qt::KeyboardModifiers modifiers)
{
    const Director& d = *m_director;
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Ripple needs exactly one selected key. Ctrl with several keys is treated as an ordinary
    // move, and Alt takes precedence over Ctrl.
    m_layerDrop.ripple = control && !alt && d.selectedFrames.size() == 1;
    m_layerDrop.duplicate = alt;
    if (m_layerDrop.ripple) {
        const int key = d.selectedFrames.front();
        // A ripple cannot go below the smallest destination the Director allows for this key, and
        // the key keeps its place in the sequence.
        f = std::max(f, d.rippleRetimeMinDestAbs(key));
        m_layerDrop.insertionIndex = d.keyframeSeqIndexFromAbs(d.activeLayer, key);
    } else {
        const int count = d.getFrameCount();
        // The default is the end of the sequence, used when the pointer is past the last frame or
        // no key covers it. Otherwise, with keys at 0, 5 and 10, frame 5 gives index 1 (in front
        // of that key) and frame 7, inside its hold, gives index 2.
        m_layerDrop.insertionIndex = count;
        if (f < d.getTotalLayerFrameCount() && count > 0) {
            const auto [base, offset] = d.getBaseFrameAndOffset(f, d.activeLayer, false);
            if (base >= 0) {
                const int u = d.keyframeSeqIndexFromAbs(d.activeLayer, base);
                m_layerDrop.insertionIndex = offset == 0 ? u : std::min(u + 1, count);
            }
        }
    }
    m_layerDrop.targetFrame = f;
    update();
}

// Computes both ends from the values stored at the press, which do not change during the drag, so
// pulling back past the starting point undoes the effect of the earlier moves.
void ATTrackContent::moveFxClipTrim(int f)
{
    Director& d = *m_director;
    const int total = d.getTotalLayerFrameCount();
    int start = m_fxTrim.start;
    int end = m_fxTrim.end;
    if (m_fxTrim.side == 1) {
        // The start may reach the end but not pass it. With an open end the limit is the last
        // frame: 99 for a total of 100.
        const int limit = (end < 0 || end < start) ? std::max(total - 1, 0) : end;
        start = std::min(f, limit);
    } else {
        // An end pulled to the last frame or beyond becomes -1, the open end. With a total of 100,
        // frame 98 is stored as 98 and frame 99 as -1.
        end = std::max(f, start);
        if (end + 1 >= total)
            end = -1;
    }
    if (m_fxTrim.emitterId >= 0)
        d.setSceneEmitterTrim(m_fxTrim.emitterId, m_fxTrim.emitterKeyFrame, start, end, true);
    else if (m_fxTrim.sceneClip)
        d.setSceneFxClipTrim(m_fxTrim.fxClipId, start, end, true);
    else
        d.setLayerFxClipTrim(m_fxTrim.layer, m_fxTrim.fxClipId, start, end, true);
    update();
}

// Applies each move to the scene at once, starting from a fresh copy of the clip as it was at the
// press. The undo step is recorded by commitSoundClipDrag.
void ATTrackContent::moveSoundClipDrag(int f)
{
    Director& d = *m_director;
    SoundDrag& s = m_soundDrag;
    const int id = s.clipId;
    const int speed = s.clip.keyframe.speedPercent;
    const int source = d.soundSourceDurationMs(id);
    SoundKeyframe k = s.clip.keyframe;
    switch (s.hit) {
    case SoundClipHit::Body: {
        // The clip keeps its distance to the pointer: pressed at frame 12 with its start at 10, it
        // starts at 18 when the pointer is at 20. It cannot start before frame 0, and a refused
        // change leaves currentStart as it was.
        const int from = s.pressFrame < 0 ? s.startAtPress : s.pressFrame;
        const int start = std::max(0, s.startAtPress + f - from);
        if (d.replaceSoundClipLive(id, start, k)) {
            s.currentStart = start;
            d.selectSoundClip(id);
        }
        break;
    }
    case SoundClipHit::FadeIn:
    case SoundClipHit::FadeOut: {
        const int fps = std::max(1, d.fps);
        const int frames = std::max(1, s.endAtPress - s.startAtPress);
        const int length = std::max(1, trackInputRound(frames * 1000.0 / fps));
        if (s.hit == SoundClipHit::FadeIn) {
            // For a clip starting at 10 with the pointer at 22, the span is 12 frames, which is
            // 500 ms at 24 fps. The span and the time are both held within the clip's length.
            const int span = std::clamp(f - s.startAtPress, 0, frames);
            k.fadeInMs = std::min(length, trackInputRound(span * 1000.0 / fps));
            // The ramp may not outlast the fade. As k is a copy from the press, a ramp cut short
            // by a small fade comes back when the pointer is pulled out again.
            k.fadeInRampMs = std::min(k.fadeInMs, k.fadeInRampMs);
        } else {
            // The end frame is exclusive, so the fade-out counts from the frame before it: with
            // the end at 58 and the pointer at 45, the span is 57 - 45 = 12 frames.
            const int span = std::clamp(s.endAtPress - 1 - f, 0, frames);
            k.fadeOutMs = std::min(length, trackInputRound(span * 1000.0 / fps));
            k.fadeOutRampMs = std::min(k.fadeOutMs, k.fadeOutRampMs);
        }
        d.replaceSoundClipLive(id, s.currentStart, k);
        break;
    }
    case SoundClipHit::LeftEdge:
    case SoundClipHit::RightEdge: {
        // Brings the stored trim into the range of the source. An end of 0, or one beyond the
        // source, means that the clip plays to the source's end. With no known duration, or
        // nothing left between the two points, the edges do not move.
        const int trimStart = std::clamp(s.clip.keyframe.trimStartMs, 0, std::max(source, 0));
        const int copyEnd = s.clip.keyframe.trimEndMs;
        const int trimEnd = (copyEnd >= 1 && copyEnd <= source) ? copyEnd : source;
        if (source <= 0 || trimEnd <= trimStart)
            break;
        if (s.hit == SoundClipHit::LeftEdge) {
            // The edge stops where the source begins: pulled further, the clip would slide
            // left and lose frames at its end.
            const int sourceStart = s.endAtPress - d.sourceMsToTimelineFrames(trimEnd, speed);
            // The clip's end stays fixed while its start moves. If the end is at frame 50 and the
            // source up to trimEnd fills 30 frames, the start stops at 20; on the other side it
            // stops at 49, leaving one frame.
            const int start = std::max({0, sourceStart, std::min(s.endAtPress - 1, f)});
            if (start >= s.endAtPress)
                break;
            const int ms = d.timelineFramesToSourceMs(s.endAtPress - start, speed);
            // The new trim start is counted back from the trim end by the length that remains, and
            // kept at least 1 ms before it. An end equal to the source's is written as 0 again.
            k.trimStartMs = std::clamp(trimEnd - ms, 0, trimEnd - 1);
            k.trimEndMs = trimEnd < source ? trimEnd : 0;
            if (d.replaceSoundClipLive(id, start, k)) {
                s.currentStart = start;
                d.selectSoundClip(id);
            }
        } else {
            const int available = d.sourceMsToTimelineFrames(source - trimStart, speed);
            // The frame under the pointer is included, hence the + 1. With a start of 10 and 30
            // frames available, pointer frame 25 gives an end of 26, frame 60 gives 40, and frame
            // 3 gives 11, so one frame always remains.
            const int end = std::max(s.currentStart + 1, std::min(s.currentStart + available,
                                                                  std::max(f, s.currentStart) + 1));
            k.trimStartMs = trimStart;
            int trimEndMs = trimStart + d.timelineFramesToSourceMs(end - s.currentStart, speed);
            // Reaching the end of the source is stored as 0, the same form the left edge writes.
            if (trimEndMs >= source)
                trimEndMs = 0;
            k.trimEndMs = trimEndMs;
            d.replaceSoundClipLive(id, s.currentStart, k);
        }
        break;
    }
    default:
        break;
    }
    update();
}

// Sets the cursor and tooltip for a pointer with no button held, using the same hit tests as the
// press, so the sizing cursor marks the places where an edge, a handle or a bar's end would be
// found.
void ATTrackContent::hoverAt(const QPoint& point)
{
    const Director& d = *m_director;
    const int fw = timelineFrameWidth();
    const int f = std::max(0, point.x() / fw);
    // Above the area the row is -1 and the default TimelineRow stands in, so neither branch should
    // find a clip or bar to size.
    const int row = point.y() >= 0 ? point.y() / kTimelineRowHeight : -1;
    const TimelineRow t = row >= 0 ? timelineRowAt(row, m_owner) : TimelineRow();
    const int rowY = kTimelineRowHeight * row;
    bool sizeCursor = false;
    if (t.kind == TimelineRowKind::SoundClip ||
        (t.kind == TimelineRowKind::SceneSection && t.section == int(SceneSection::Sound))) {
        SoundClipItem item;
        SoundClipHit hit = SoundClipHit::None;
        const int filter = t.kind == TimelineRowKind::SoundClip ? t.soundClipId : -1;
        sizeCursor = hitTestSoundClips(point, rowY, fw, filter, item, hit) &&
                     (filter < 0 || item.clipId == filter) && hit != SoundClipHit::Body;
    } else if (t.kind == TimelineRowKind::FxItem) {
        sizeCursor = hitTestFxClipTrim(point, rowY, fw, t.item.startFrame, t.item.endFrame,
                                       d.getTotalLayerFrameCount()) != 0;
    }
    if (sizeCursor)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();

    // The tooltip looks at the exact frame, without the one-frame tolerance that a press has.
    // Where no case applies the empty text removes the tip of the previous place.
    QString tip;
    const bool windAt = d.sceneKeys.windKeys.count(f) > 0;
    const bool fxAt = d.sceneKeys.fxKeys.count(f) > 0;
    if (t.kind == TimelineRowKind::Wind) {
        if (windAt)
            tip = tr("Wind");
    } else if (t.kind == TimelineRowKind::SceneSection && t.section == int(SceneSection::Fx)) {
        // With the wind keys on their own row, this one names effect keys alone and says nothing
        // about wind at the same frame.
        if (m_owner->isSceneFxTimelineExpanded() && !d.sceneKeys.windKeys.empty())
            tip = fxAt ? tr("Scene FX") : QString();
        else if (windAt && fxAt)
            tip = tr("Wind + FX");
        else if (windAt)
            tip = tr("Wind");
        else if (fxAt)
            tip = tr("Scene FX");
    }
    setToolTip(tip);
}

// ---- release ---------------------------------------------------------------------------------

void ATTrackContent::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Director& d = *m_director;
    switch (m_dragMode) {
    case TrackDragMode::RangeSelect:
        // The selection is made once more, because a press and release within one frame never went
        // through the move code that would have applied it.
        applyFrameRangeSelection();
        if (m_rangeAnchor == m_rangeCurrent) {
            d.setPlayheadAt(m_highlightFrame, true, false);
            emit frameSelected(m_highlightFrame);
        } else {
            // A real range is handed over a second time with the flag set, which the live updates
            // during the drag leave off.
            d.setFrameSelectionAbsKeys(d.selectedFrames, true);
        }
        m_dragMode = TrackDragMode::Clicked;
        break;
    case TrackDragMode::LayerKeyDrag: {
        const int target = m_layerDrop.targetFrame;
        // The modifiers held at the release decide what happens, not those of the last move, so
        // letting go of Ctrl just before the button makes it an ordinary move. Ctrl with several
        // keys moves them, and Alt duplicates even together with Ctrl.
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        const bool control = modifiers & Qt::ControlModifier;
        const bool alt = modifiers & Qt::AltModifier;
        if (target >= 0) {
            if (control && !alt) {
                if (d.selectedFrames.size() == 1)
                    d.rippleRetimeFrameToTotalFrame(target);
                else if (m_layerDrop.insertionIndex >= 0)
                    d.moveFramesToTotalFrame(0, target);
            } else if (alt) {
                d.duplicateFramesToTotalFrame(target);
            } else if (m_layerDrop.insertionIndex >= 0) {
                d.moveFramesToTotalFrame(0, target);
            }
        }
        m_dragMode = TrackDragMode::None;
        m_layerDrop = LayerDrop();
        break;
    }
    case TrackDragMode::KeyDrag:
        releaseKeyDrag();
        break;
    case TrackDragMode::SoundClipDrag:
        commitSoundClipDrag();
        // The sound commit leaves the drag mode alone, so it is reset here; releaseKeyDrag and
        // commitFxClipTrim reset it themselves.
        m_dragMode = TrackDragMode::None;
        break;
    case TrackDragMode::FxClipTrim:
        commitFxClipTrim();
        break;
    default:
        m_dragArmed = false;
        break;
    }
    m_dragArmed = false;
    update();
}

void ATTrackContent::releaseKeyDrag()
{
    Director& d = *m_director;
    // Works on a copy, so the move and selection calls below cannot alter the drag's data halfway
    // through.
    const KeyDrag k = m_keyDrag;
    const int origin = k.originFrame;
    const int target = k.targetFrame;
    // A refused move (a locked layer) leaves the key, its selection and the highlight where
    // they were, not on the empty frame it was dropped on.
    if (target >= 0 && target != origin) {
        // The first field that is set decides which kind of key is moved, in this order: effect
        // key, layer effect key, clip change diamond, wind key, scene property key.
        if (k.fxClipId >= 0 || k.emitterId >= 0) {
            if (d.retimeFxTimelineKeys(k.fxClipId, k.fxLayer, k.emitterId, k.propertyKey, origin,
                                       target)) {
                // Selection and highlight follow the key after the Director has accepted the move.
                m_highlightFrame = target;
                d.selectFxTimelineKey(k.fxClipId, k.fxLayer, k.emitterId, k.propertyKey, target,
                                      k.fxType, k.occurrence);
            }
        } else if (k.layerFxLayer >= 0) {
            if (d.moveLayerFxKeyframe(k.layerFxLayer, origin, target)) {
                d.selectLayerFxKeyframe(k.layerFxLayer, target);
                m_highlightFrame = target;
            }
        } else if (k.clipChangeLayer >= 0) {
            if (d.moveClipOnlyDiamond(k.clipChangeLayer, origin, target)) {
                d.selectClipOnlyDiamond(k.clipChangeLayer, target);
                m_highlightFrame = target;
            }
        } else if (k.wind) {
            d.moveWindKeyframe(origin, target);
            d.selectWindKeyframe(target);
            m_highlightFrame = target;
        } else if (k.propertyKind > 0) {
            d.movePropKeyframe(k.propertyKind, origin, target, k.withWind);
            // The moved key stays the selected one, at its new frame: a tween type picked next
            // belongs to it, not to a new key where it was.
            if (PropRowKind(k.propertyKind) == PropRowKind::Fx)
                d.selectFxKeyframe(target);
            else
                d.selectPropKeyframe(k.propertyKind, target);
            m_highlightFrame = target;
        }
    }
    m_dragMode = TrackDragMode::None;
    clearKeyDrag();
}

void ATTrackContent::commitSoundClipDrag()
{
    Director& d = *m_director;
    // The saved store is copied out before the reset, which wipes m_soundDrag. The comparison
    // means that a press on a clip without an actual change leaves no undo step and does not mark
    // the scene as changed.
    const SoundClipStore before = m_soundDrag.store;
    const bool changed = !(d.soundClips == before);
    resetSoundClipDrag();
    if (changed) {
        Undo::instance().addChangedSoundClipsUndo(before, d.soundClips);
        d.setSceneDirty();
        d.updateProperties();
        m_owner->refresh();
    }
}

void ATTrackContent::resetSoundClipDrag()
{
    m_soundDrag = SoundDrag();
    unsetCursor();
}

void ATTrackContent::cancelSoundClipDrag()
{
    Director& d = *m_director;
    // The store is written back directly, past the Director's live edit call, so the sound track
    // cache and the properties have to be brought up to date by hand. This must precede the reset,
    // which discards the saved store.
    d.soundClips = m_soundDrag.store;
    d.invalidateSoundTrackCache();
    d.updateProperties();
    resetSoundClipDrag();
    m_owner->refresh();
}

void ATTrackContent::commitFxClipTrim()
{
    Director& d = *m_director;
    // The emitter is tested first, as in the move and the cancel, because an emitter trim has
    // sceneClip set as well and would otherwise be taken for a clip trim.
    if (m_fxTrim.emitterId >= 0)
        d.commitSceneEmitterTrimUndo(m_fxTrim.emitterKeyFrame, m_fxTrim.keySnapshot);
    else if (m_fxTrim.sceneClip)
        d.commitSceneFxClipTrimUndo(m_fxTrim.clipsBefore, m_fxTrim.clipCounterBefore);
    else
        d.commitLayerFxClipTrimUndo(m_fxTrim.layer, m_fxTrim.clipsBefore,
                                    m_fxTrim.clipCounterBefore);
    resetFxClipTrim();
}

// A cancelled trim puts back what the press found, so no live trim stays in the scene without
// an undo record.
void ATTrackContent::cancelFxClipTrim()
{
    Director& d = *m_director;
    // The id counter goes back together with the clip list, so a clip obtained for this trim at
    // the press leaves no trace in either.
    if (m_fxTrim.emitterId >= 0)
        d.restoreSceneEmitterKey(m_fxTrim.emitterKeyFrame, m_fxTrim.keySnapshot);
    else if (m_fxTrim.sceneClip)
        d.restoreSceneFxClips(m_fxTrim.clipsBefore, m_fxTrim.clipCounterBefore);
    else
        d.restoreLayerFxClips(m_fxTrim.layer, m_fxTrim.clipsBefore, m_fxTrim.clipCounterBefore);
    resetFxClipTrim();
    m_owner->refresh();
}

void ATTrackContent::resetFxClipTrim()
{
    m_fxTrim = FxTrim();
    unsetCursor();
    // Commit and cancel both end here, so the gesture is over in either case without the caller
    // setting the mode.
    m_dragMode = TrackDragMode::None;
}

void ATTrackContent::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click acts as another press.
    QWidget::mouseDoubleClickEvent(event);
}

// ---- keys ------------------------------------------------------------------------------------

void ATTrackContent::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to QWidget, whose default handler ignores them, so that they can reach the
    // parent widget.
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    Director& d = *m_director;
    // The live edit is taken back first; then the current key is clicked afresh, as by a plain
    // press on it. The guard skips that click when there is no valid layer or the layer has no
    // frames.
    cancelGesture();
    if (d.activeLayer >= 0 && d.activeLayer < int(d.layers.size()) &&
        !d.layers[std::size_t(d.activeLayer)].frames.empty())
        d.frameClicked(d.keyframeSeqIndexFromAbs(d.activeLayer, d.currentFrame), false);
    update();
    event->accept();
}

// The window's Cancel command owns Escape as a shortcut; while a gesture of the track area is
// under way the key is the track area's, so that Escape ends the drag it would otherwise commit.
// Clicked is where the area rests after any click: then Escape stays the window's, so that it
// ends Join mode or the dynamics preview at the first press.
bool ATTrackContent::event(QEvent* event)
{
    // Qt sends ShortcutOverride before it triggers a shortcut; accepting it makes the key arrive
    // at keyPressEvent as an ordinary key press. An armed press counts as a gesture too, although
    // its mode is still Clicked.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        ((m_dragMode != TrackDragMode::None && m_dragMode != TrackDragMode::Clicked) ||
         m_dragArmed)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ATTrackContent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A change of height alone ends here, so a resize that leaves the width as it was does not
    // start another fitting.
    if (event->oldSize().width() != event->size().width())
        resizeToContent();
}
