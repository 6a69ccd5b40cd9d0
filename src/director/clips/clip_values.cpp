// Clip settings over time: which clip frame or image a clip segment shows, where its eyes look
// and how its morph channels are weighted, read at any frame from the content keys and the
// clip-only keys (diamonds) that set them, and written at the playhead so that a change lands on
// the key under it or, between keys, on a new diamond that leaves the drawing keys alone.
#include "director/clips/clip_pose.h"
#include "director/core/director.h"
#include "director/core/thumbnail_keys.h"
#include "director/edit/layer_lock.h"
#include "director/motion/motion_queries.h"

#include "director/undo/undo.h"
#include "face/clip_change_edit.h"
#include "fx/fx_clips.h"
#include "geometry/utilities.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

namespace {

// Spans with this tween type get two special steps in clipLayerDrawingAt: their drawing is held
// for whole steps of the step amount, and a shake is laid over the blended figures.
constexpr int kClipWiggleTweenType = 16;

bool clipValuesLayerValid(const std::vector<Layer>& layers, int layer)
{
    // An index of -1 or one past the end fails here. sourceTween, clipSettingInForce and the keyed
    // readers index the layer list unchecked, so their callers must pass this test first.
    return layer >= 0 && layer < static_cast<int>(layers.size());
}

const Segment* findKeySegment(const Frame& key, int figureId, int segmentId)
{
    // Gives null when the key lacks the figure or the figure lacks the segment, as with a diamond
    // that holds no figures. The pointer leads into the key's own storage, so it must not be kept
    // across an edit of that key's figures or segments.
    const Figure* figure = key.findFigure(figureId);
    if (!figure)
        return nullptr;
    const int at = figure->getSegmentPosition(segmentId);
    return at < 0 ? nullptr : &std::as_const(figure->segments)[static_cast<std::size_t>(at)];
}

Segment* findKeySegmentMutable(Frame& key, int figureId, int segmentId)
{
    Figure* figure = key.findFigureMutable(figureId);
    if (!figure)
        return nullptr;
    const int at = figure->getSegmentPosition(segmentId);
    return at < 0 ? nullptr : &figure->segments[static_cast<std::size_t>(at)];
}

// The tween curve that governs the way from a source key onward: its own when it is a content
// key, else that of the last content key before it (the diamond's own when there is none), Hold
// with step 1 when that frame is not a key.
std::pair<int, int> sourceTween(const Director& d, int layer, int sourceFrame, bool diamond)
{
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    const int governing = diamond ? d.prevContentKeyframeAbs(layer, sourceFrame) : sourceFrame;
    auto it = frames.find(governing);
    // The first value returned is the tween type and the second the step amount, in the order
    // getTweenStepPercentage takes them. A negative frame or one without a key falls back to {0,
    // 1}.
    if (governing < 0 || it == frames.end())
        return {0, 1};
    return {it->second.tweenType, it->second.tweenStepAmount};
}

// What one edit at the playhead writes: a look offset, one morph weight, or a clip frame or
// image index.
struct ClipSettingWrite
{
    // The kind decides which of the fields below are read: look for Look, channel and weight for
    // Morph, value and image for ClipFrame. With image set, value is an image index instead of a
    // clip frame.
    enum Kind { Look, Morph, ClipFrame } kind = Look;
    QPointF look;
    QString channel;
    double weight = 0.0;
    int value = -1;
    bool image = false;
};

void writeToDiamond(Frame& diamond, int figureId, int segmentId, const ClipSettingWrite& w)
{
    switch (w.kind) {
    case ClipSettingWrite::Look:
        // A record the diamond already has for this segment is edited in place, so that the clip
        // frame, image or weights it sets survive a look change. Only without one is a new record
        // appended, which then sets the look alone.
        if (ClipChange* change = findClipChange(diamond, figureId, segmentId)) {
            change->hasLook = true;
            change->lookX = w.look.x();
            change->lookY = w.look.y();
        } else {
            ClipChange added;
            added.figureId = figureId;
            added.segmentId = segmentId;
            added.hasLook = true;
            added.lookX = w.look.x();
            added.lookY = w.look.y();
            diamond.clipChanges.push_back(added);
        }
        break;
    case ClipSettingWrite::Morph:
        setClipChangeMorphWeight(diamond, figureId, segmentId, w.channel, w.weight);
        break;
    case ClipSettingWrite::ClipFrame:
        // In a diamond -2 means that the setting is left alone, while -1 is a value that can be
        // written. Clip frame 3 therefore goes in as (3, -2) and image 3 as (-2, 3), and
        // segmentRelevantClipKey passes over the half marked -2.
        setClipChange(diamond, figureId, segmentId, w.image ? -2 : w.value, w.image ? w.value : -2);
        break;
    }
}

void writeToSegment(Segment& segment, const ClipSettingWrite& w)
{
    switch (w.kind) {
    case ClipSettingWrite::Look:
        segment.lookOffset = w.look;
        break;
    case ClipSettingWrite::Morph:
        // An empty channel name is dropped, so that no nameless entry gets into the segment's
        // weight map.
        if (!w.channel.isEmpty())
            segment.morphWeights[w.channel] = w.weight;
        break;
    case ClipSettingWrite::ClipFrame:
        if (w.image)
            segment.imageIndex = w.value;
        else
            segment.segGroupFrame = w.value;
        break;
    }
}

void writeClipSettingAtPlayhead(Director& d, int layer, int figureId, int segmentId,
                                const ClipSettingWrite& w)
{
    // This is the common path of the look, morph and clip frame setters. It edits the key or
    // diamond under the playhead, or makes a new diamond between keys. An invalid or locked layer,
    // an empty one, or a playhead with no base frame leaves everything as it was.
    if (!clipValuesLayerValid(d.layers, layer) || refuseLockedLayerEdit(d, layer))
        return;
    auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return;
    const int p = std::max(d.playhead, 0);
    // With false, diamonds count as base frames too. With content keys at 0 and 20 and a diamond
    // at 8, playhead 8 gives (8, 0) and edits that diamond, while playhead 12 gives (8, 4) and
    // leads to a new diamond at 12.
    const auto [base, offset] = d.getBaseFrameAndOffset(p, layer, false);
    if (base < 0)
        return;
    // The caches are dropped before the write, as they may hold pictures made from the old values.
    // The morph cache goes only for a look or weight change, since choosing another clip frame
    // alters no morphed shape.
    d.invalidateFinalFrameCache();
    if (w.kind != ClipSettingWrite::ClipFrame)
        d.clearMorphCache();
    Undo& undo = Undo::instance();
    if (offset == 0) {
        Frame& key = frames.at(base);
        if (key.clipOnlyChange) {
            undo.startUndoChangeFrame(key, base, layer, 1);
            writeToDiamond(key, figureId, segmentId, w);
            undo.finalizeFrameChangeUndo(key);
        } else {
            // The segment is looked for before the undo record is opened. Returning after
            // startUndoChangeFrame would leave a record pending that nothing here closes.
            if (!findKeySegment(key, figureId, segmentId))
                return;
            undo.startUndoChangeFrame(key, base, layer, 1);
            // The writable lookup comes after the undo record has taken the frame's old state. A
            // write made earlier would be part of that state, and Undo could not take it back.
            writeToSegment(*findKeySegmentMutable(key, figureId, segmentId), w);
            undo.finalizeFrameChangeUndo(key);
            updateThumbnailsShowingKey(d, layer, base);
        }
        if (d.viewer)
            d.viewer->invalidateOnions();
        d.updateViews(false);
        d.updateProperties();
        d.setSceneDirty();
        return;
    }
    // A diamond has no span of its own, so the question whether a later key follows is put to the
    // content key that governs it.
    const int governing =
        frames.at(base).clipOnlyChange ? d.prevContentKeyframeAbs(layer, base) : base;
    // Getting the same frame back is taken to mean that no content key follows. Behind the last
    // content key no diamond is made, and the edit is dropped without a message.
    if (d.nextContentKeyframeAbs(layer, governing) == governing)
        return;
    Frame diamond;
    diamond.clipOnlyChange = true;
    writeToDiamond(diamond, figureId, segmentId, w);
    // The offset is above zero here, so no key or diamond stands at p and the assignment
    // overwrites nothing. The new diamond holds this one setting and no figures, which leaves the
    // drawing keys untouched.
    frames[p] = diamond;
    undo.addNewFrameUndo(diamond, p, layer);
    if (d.viewer)
        d.viewer->invalidateOnions();
    if (d.frameViewer)
        d.frameViewer->updateSize();
    d.updateViews(false);
    d.updateProperties();
    d.invalidateSoundTrackCache();
    d.setSceneDirty();
}

// Base frame and offset on a layer that is not one of the scene's, clip-only keys skipped.
std::pair<int, int> baseOnClipLayer(const Layer& layer, int frame)
{
    // Gives (-1, -1) for a layer that is empty or does not start at frame 0, and for a frame below
    // 0 or behind the last entry. With content keys at 0 and 10 and a diamond at 14, frame 12
    // gives (10, 2), frame 14 gives (10, 4) and frame 15 gives (-1, -1).
    const auto& frames = layer.frames;
    if (frames.empty() || frames.begin()->first != 0 || frame < 0 || frame > frames.rbegin()->first)
        return {-1, -1};
    // The checks above ensure an entry at frame 0, at or before the one asked for. upper_bound
    // therefore cannot return begin(), and stepping back with prev is valid.
    auto it = std::prev(frames.upper_bound(frame));
    while (it->second.clipOnlyChange && it != frames.begin())
        --it;
    if (it->second.clipOnlyChange)
        return {-1, -1};
    return {it->first, frame - it->first};
}

} // namespace

Frame clipLayerDrawingAt(const Director& d, const Layer& layer, int frame, const Frame** key)
{
    *key = nullptr;
    // Diamonds are skipped both for the base and for the search of the next key below, so the
    // drawing blends from content key to content key whatever diamonds lie between them.
    const auto [base, offset] = baseOnClipLayer(layer, frame);
    if (base < 0)
        return Frame();
    const Frame& baseKey = layer.frames.at(base);
    // Stays -1 when only diamonds or nothing follow the base. The drawing is then held as on the
    // key itself, because there is nothing to blend towards.
    int next = -1;
    for (auto it = layer.frames.upper_bound(base); it != layer.frames.end(); ++it) {
        if (!it->second.clipOnlyChange) {
            next = it->first;
            break;
        }
    }
    Frame pose;
    if (offset == 0 || next < 0) {
        // The key as it stands, its channels left where they are (every other field copied).
        pose.figures = baseKey.figures;
        pose.tweenType = baseKey.tweenType;
        pose.tweenStepAmount = baseKey.tweenStepAmount;
        pose.clipOnlyChange = baseKey.clipOnlyChange;
        pose.clipChanges = baseKey.clipChanges;
        *key = &baseKey;
    } else {
        // The offset falls back to the start of its step. With a step amount of 3, offsets 3, 4
        // and 5 all become 3, so the drawing stands still for three frames.
        int stepped = offset;
        if (baseKey.tweenType == kClipWiggleTweenType && baseKey.tweenStepAmount >= 2)
            stepped -= stepped % baseKey.tweenStepAmount;
        const double t = Director::getTweenStepPercentage(
            next - base - 1, stepped, baseKey.tweenType, baseKey.tweenStepAmount);
        pose = d.tweenFrames(baseKey, layer.frames.at(next), t, 0, false);
        if (baseKey.tweenType == kClipWiggleTweenType) {
            const double twoPi = 2.0 * std::numbers::pi;
            // The angle runs through four full turns over the span and is taken from the unstepped
            // offset. In a span of 20 frames, offset 5 gives a quarter of four turns, 2 pi. It
            // therefore moves on at each frame, even while the drawing is held for a step.
            const double theta = next - base >= 2
                                     ? static_cast<double>(offset) / (next - base) * twoPi * 4.0
                                     : 2.0 * twoPi;
            d.applyWiggleShake(pose, theta);
        }
    }
    // The effects are resolved on the returned copy, at the layer's frame and not at the offset
    // within the span. A caller that gets a key pointer must take only the channels from it and
    // the figures from this result, since the stored key's figures lack this step.
    if (!layer.fxClips.empty()) {
        for (Figure& figure : pose.figures)
            ::resolveFigureFxStack(figure.fxStack, layer.fxClips, frame, figure.id);
    }
    return pose;
}

Frame Director::resolvePoseOnLayer(const Layer& layer, int frame) const
{
    const Frame* key = nullptr;
    Frame pose = clipLayerDrawingAt(*this, layer, frame, &key);
    // The pointer is set only when the drawing is a key as it stands. Its channels are copied here
    // so that the result is complete and does not depend on the layer. A blended pose keeps the
    // channels tweenFrames gave it.
    if (key)
        pose.morphChannels = key->morphChannels;
    return pose;
}

int Director::segmentRelevantClipKey(int frame, int layer, int figureId, int segmentId,
                                     bool image) const
{
    // Finds the key or diamond that last set the clip frame, or the image index, at or before the
    // given one. A frame that holds no key comes back unchanged, so callers first reduce a frame
    // to its base. The result is -1 when nothing up to there sets the value.
    if (!clipValuesLayerValid(layers, layer))
        return frame;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    // A content key counts as setting the value even when it lacks the segment, so the search
    // never goes back past one. A diamond counts only when its record for this segment has
    // something other than -2 in the wanted half.
    auto sets = [&](const Frame& key) {
        if (!key.clipOnlyChange)
            return true;
        const ClipChange* change = findClipChange(key, figureId, segmentId);
        return change && (image ? change->imageIndex : change->groupFrame) != -2;
    };
    auto at = frames.find(frame);
    if (at == frames.end() || sets(at->second))
        return frame;
    // The reversed iterator starts at the entry just before the given one. If the diamond at 9 has
    // only a look for the segment and the one at 5 sets its clip frame, asking for 9 gives 5.
    for (auto it = std::make_reverse_iterator(at); it != frames.rend(); ++it)
        if (sets(it->second))
            return it->first;
    return -1;
}

namespace {

// The clip frame (or image index) in force at a frame: that of the diamond or key that last set
// it. Nothing when no key or diamond gives one.
std::optional<int> clipSettingInForce(const Director& d, int frame, int layer, int figureId,
                                      int segmentId, bool image)
{
    // The base may be a diamond here, and has to be: starting from the content key would miss a
    // clip frame set by a diamond after it. Diamonds that do not set this value are skipped by the
    // call below.
    const int base = d.getBaseFrameAndOffset(frame, layer, false).first;
    if (base < 0)
        return std::nullopt;
    const int keyFrame = d.segmentRelevantClipKey(base, layer, figureId, segmentId, image);
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(keyFrame);
    if (keyFrame < 0 || it == frames.end())
        return std::nullopt;
    if (it->second.clipOnlyChange) {
        const ClipChange* change = findClipChange(it->second, figureId, segmentId);
        const int value = !change ? -2 : (image ? change->imageIndex : change->groupFrame);
        if (value == -2)
            return std::nullopt;
        return value;
    }
    const Segment* segment = findKeySegment(it->second, figureId, segmentId);
    if (!segment)
        return std::nullopt;
    // A stored -1 is returned as a value and is not the same as an empty result.
    // keepWhatTheFrameShows relies on this to copy a -1 that is in force rather than keep the
    // segment's own index.
    return image ? segment->imageIndex : segment->segGroupFrame;
}

} // namespace

int Director::currentSegmentClipSettingAtPlayhead(int layer, int figureId, int segmentId,
                                                  bool image) const
{
    if (!clipValuesLayerValid(layers, layer))
        return -1;
    // Here -1 stands both for a stored -1 and for no setting found.
    // cycleSegmentClipFrameAtPlayhead treats the two alike.
    return clipSettingInForce(*this, std::max(playhead, 0), layer, figureId, segmentId, image)
        .value_or(-1);
}

namespace {

// The weights the keys and diamonds give a clip segment at a frame, with no live preview or
// motion capture on top.
MorphWeightMap keyedMorphWeightsAt(const Director& d, int frame, int layer, int figureId,
                                   int segmentId)
{
    MorphWeightMap result;
    struct Source
    {
        int frame;
        bool diamond;
        const MorphWeightMap* weights;
    };
    // The sources are gathered in rising frame order, since the frames are kept in a sorted map,
    // and the search below depends on that. They point at weights stored in the layer, so the
    // layer must not change while they are in use.
    std::vector<Source> sources;
    std::vector<QString> channels;
    for (const auto& [key, content] : d.layers[static_cast<std::size_t>(layer)].frames) {
        const MorphWeightMap* weights = nullptr;
        if (content.clipOnlyChange) {
            for (const ClipChange& change : content.clipChanges) {
                if (change.figureId == figureId && change.segmentId == segmentId &&
                    !change.morphWeights.empty()) {
                    weights = &change.morphWeights;
                    break;
                }
            }
        } else if (const Segment* segment = findKeySegment(content, figureId, segmentId);
                   segment && segment->segGroupId != -1) {
            // An empty map is accepted from a content key, unlike from a diamond. Such a key pulls
            // each channel back to 0, whereas a diamond says nothing about a channel it does not
            // name.
            weights = &segment->morphWeights;
        }
        if (!weights)
            continue;
        sources.push_back({key, content.clipOnlyChange, weights});
        for (const auto& entry : *weights)
            if (std::find(channels.begin(), channels.end(), entry.first) == channels.end())
                channels.push_back(entry.first);
    }
    for (const QString& channel : channels) {
        // A content key without the channel still counts, as weight 0.
        auto counts = [&](const Source& s) { return !s.diamond || s.weights->count(channel); };
        auto weightOf = [&](const Source& s) {
            auto it = s.weights->find(channel);
            return it == s.weights->end() ? 0.0 : it->second;
        };
        const Source* prev = nullptr;
        const Source* next = nullptr;
        // Each channel has its own neighbours. A diamond that sets only one channel is passed over
        // for the others, which keep blending across it as if it were not there.
        for (const Source& s : sources) {
            if (!counts(s))
                continue;
            if (s.frame <= frame) {
                prev = &s;
            } else {
                next = &s;
                break;
            }
        }
        // Before the first entry that counts, the channel is left out of the result instead of
        // being given as 0. morphWeightsForSegment relies on an empty map to go on searching.
        if (!prev)
            continue;
        // On the source itself, or with no later one, the weight is taken as it is. The blend
        // below can then count on two different frames and does not divide an empty span.
        if (frame == prev->frame || !next) {
            result[channel] = weightOf(*prev);
            continue;
        }
        const auto [type, step] = sourceTween(d, layer, prev->frame, prev->diamond);
        const double p = Director::getTweenStepPercentage(next->frame - prev->frame,
                                                          frame - prev->frame, type, step);
        const double a = weightOf(*prev);
        // Moves from the earlier weight towards the later one by the eased share p. From 0.2 to
        // 1.0 with p at 0.25 this gives 0.2 + 0.25 * 0.8 = 0.4.
        result[channel] = a + p * (weightOf(*next) - a);
    }
    return result;
}

} // namespace

MorphWeightMap Director::getMorphWeightsAt(int frame, int layer, int figureId, int segmentId) const
{
    if (!clipValuesLayerValid(layers, layer))
        return {};
    // Three layers are laid on top of each other channel by channel: the keyed weights, then the
    // panel's preview, then motion capture. The later one wins, and a channel it does not name
    // keeps its weight from below.
    MorphWeightMap result = keyedMorphWeightsAt(*this, frame, layer, figureId, segmentId);
    // The preview has no active flag. Its resting layer of -1 can never equal the layer asked for,
    // which was checked to be valid.
    if (morphWeightPreview.layer == layer && morphWeightPreview.figureId == figureId &&
        morphWeightPreview.segmentId == segmentId) {
        for (const auto& [channel, weight] : morphWeightPreview.weights)
            result[channel] = weight;
    }
    if (const auto live = motionMorphOverride(*this, layer, frame, figureId, segmentId)) {
        for (const auto& [channel, weight] : *live)
            result[channel] = weight;
    }
    return result;
}

MorphWeightMap Director::morphWeightsForSegment(int frame, const Figure& figure,
                                                const Segment& segment) const
{
    if (segment.segGroupId == -1)
        return {};
    // The caller knows the figure but not its layer, so the layers are tried in order and the
    // first non-empty result wins. If no layer gives a weight, the weights held by the passed
    // segment are used, which also serves figures that stand on none of these layers.
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        MorphWeightMap weights = getMorphWeightsAt(frame, layer, figure.id, segment.id);
        if (!weights.empty())
            return weights;
    }
    return segment.morphWeights;
}

namespace {

// The look the keys and diamonds give a clip segment at a frame, with no pad preview or motion
// capture on top.
QPointF keyedLookOffsetAt(const Director& d, int frame, int layer, int figureId, int segmentId)
{
    struct Source
    {
        int frame;
        bool diamond;
        QPointF look;
    };
    // Unlike the weights, the look is one value, so a single pair of neighbours is enough. A
    // diamond takes part only when it sets a look, a content key only when the segment is there
    // and shows a clip.
    std::vector<Source> sources;
    for (const auto& [key, content] : d.layers[static_cast<std::size_t>(layer)].frames) {
        if (content.clipOnlyChange) {
            const ClipChange* change = findClipChange(content, figureId, segmentId);
            if (change && change->hasLook)
                sources.push_back({key, true, QPointF(change->lookX, change->lookY)});
        } else if (const Segment* segment = findKeySegment(content, figureId, segmentId);
                   segment && segment->segGroupId != -1) {
            sources.push_back({key, false, segment->lookOffset});
        }
    }
    const Source* prev = nullptr;
    const Source* next = nullptr;
    for (const Source& s : sources) {
        if (s.frame <= frame) {
            prev = &s;
        } else {
            next = &s;
            break;
        }
    }
    // Stays at the centre for a frame before the first source, and when no key or diamond gives a
    // look at all.
    QPointF look(0.0, 0.0);
    if (prev && (frame == prev->frame || !next)) {
        look = prev->look;
    } else if (prev) {
        const auto [type, step] = sourceTween(d, layer, prev->frame, prev->diamond);
        const double p = Director::getTweenStepPercentage(next->frame - prev->frame,
                                                          frame - prev->frame, type, step);
        // Both coordinates share the same eased part of the way: from (0, 0) to (10, -4) with p at
        // 0.5 the look is (5, -2).
        look = prev->look + p * (next->look - prev->look);
    }
    return look;
}

} // namespace

QPointF Director::getLookOffsetAt(int frame, int layer, int figureId, int segmentId) const
{
    if (!clipValuesLayerValid(layers, layer))
        return QPointF(0.0, 0.0);
    QPointF look = keyedLookOffsetAt(*this, frame, layer, figureId, segmentId);
    // A preview replaces the keyed look as a whole, and a motion capture look replaces both, so a
    // drag on the pad does not show on a segment that capture is driving.
    if (lookPreview.active && lookPreview.layer == layer && lookPreview.figureId == figureId &&
        lookPreview.segmentId == segmentId)
        look = lookPreview.offset;
    if (const auto live = motionLookOverride(*this, layer, frame, figureId, segmentId))
        look = *live;
    return look;
}

void Director::previewLookOffset(int layer, int figureId, int segmentId, const QPointF& offset)
{
    // Stores the offset for getLookOffsetAt to pick up at the next repaint. No key is written and
    // no undo step is made; that is left to setLookOffsetAtPlayhead, which also clears this
    // preview.
    lookPreview.active = true;
    lookPreview.layer = layer;
    lookPreview.figureId = figureId;
    lookPreview.segmentId = segmentId;
    lookPreview.offset = offset;
    if (viewer)
        viewer->repaintCanvas();
}

void Director::clearLookPreview()
{
    lookPreview = LookPreview();
}

void Director::mergeClipOnlyDiamondIntoKeyframe(int layer, int frame, Frame& key) const
{
    if (!clipValuesLayerValid(layers, layer))
        return;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    // The diamond is read from the layer, so this has to run before the new key is stored at the
    // same frame. Without a diamond there, the passed key is left as it was.
    auto it = frames.find(frame);
    if (it == frames.end() || !it->second.clipOnlyChange)
        return;
    for (const ClipChange& change : it->second.clipChanges) {
        // A record for a segment the new key lacks has nowhere to go and is lost when the key
        // takes the diamond's place.
        if (!findKeySegment(key, change.figureId, change.segmentId))
            continue;
        Segment& segment = *findKeySegmentMutable(key, change.figureId, change.segmentId);
        if (change.groupFrame != -2)
            segment.segGroupFrame = change.groupFrame;
        if (change.imageIndex != -2)
            segment.imageIndex = change.imageIndex;
        // The diamond's look and weights go along too: the new key must show what the frame
        // showed, and the diamond's values are what it showed there.
        if (change.hasLook)
            segment.lookOffset = QPointF(change.lookX, change.lookY);
        for (const auto& [channel, weight] : change.morphWeights)
            segment.morphWeights[channel] = weight;
    }
    // The result must be a pure content key. If the flag stayed on, the readers above would look
    // for its values in the clip records and pass over its figures.
    key.clipOnlyChange = false;
    key.clipChanges.clear();
}

void keepWhatTheFrameShows(const Director& d, int layer, int frame, Frame& key)
{
    if (!clipValuesLayerValid(d.layers, layer))
        return;
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    // The span's content key is wanted here, as only it carries the step amount and morph
    // channels. The covering frame further down may be a diamond. Everything is read from the
    // stored frames, so the passed key must not yet be among them.
    const auto base = frames.find(d.getBaseFrameAndOffset(frame, layer, true).first);
    if (base == frames.end())
        return;
    // The frame's poses were held as its span's key holds them, and its clips were shaped by
    // that key's morph channels.
    key.tweenStepAmount = base->second.tweenStepAmount;
    key.morphChannels = base->second.morphChannels;
    const int covering = d.getBaseFrameAndOffset(frame, layer, false).first;
    for (Figure& figure : key.figures) {
        for (Segment& segment : figure.segments) {
            if (segment.segGroupId != -1) {
                // A clip blended between two fixed frames keeps moving only when the new key
                // fixes the frame it stood nearest.
                const auto blended = blendedClipFramePosition(d, covering, frame - covering, layer,
                                                              figure.id, segment.id);
                // A blended position comes first and is rounded, so 2.6 is stored as clip frame 3.
                // Without a blend the setting in force is taken, and if there is none the segment
                // keeps its own index.
                segment.segGroupFrame =
                    blended ? static_cast<int>(std::lround(*blended))
                            : clipSettingInForce(d, frame, layer, figure.id, segment.id, false)
                                  .value_or(segment.segGroupFrame);
                // The keyed readers are used instead of getLookOffsetAt and getMorphWeightsAt, so
                // that a running panel preview or live motion capture is not stored in the key.
                segment.lookOffset = keyedLookOffsetAt(d, frame, layer, figure.id, segment.id);
                segment.morphWeights = keyedMorphWeightsAt(d, frame, layer, figure.id, segment.id);
            }
            if (segment.imageGroupId != -1)
                segment.imageIndex =
                    clipSettingInForce(d, frame, layer, figure.id, segment.id, true)
                        .value_or(segment.imageIndex);
        }
    }
}

void Director::setLookOffsetAtPlayhead(int layer, int figureId, int segmentId,
                                       const QPointF& offset)
{
    // A pad's release ends its drag: from here the keys alone decide the look, on every frame
    // and after an Undo, whether or not the write below goes through.
    clearLookPreview();
    ClipSettingWrite w;
    w.kind = ClipSettingWrite::Look;
    w.look = offset;
    writeClipSettingAtPlayhead(*this, layer, figureId, segmentId, w);
}

void Director::setMorphWeightAtPlayhead(int layer, int figureId, int segmentId,
                                        const QString& channel, double weight)
{
    // morphWeightPreview is left as it is. While it names this segment, getMorphWeightsAt keeps
    // showing its weights over the one written here.
    ClipSettingWrite w;
    w.kind = ClipSettingWrite::Morph;
    w.channel = channel;
    w.weight = weight;
    writeClipSettingAtPlayhead(*this, layer, figureId, segmentId, w);
}

void Director::setSegmentClipFrameAtPlayhead(int layer, int figureId, int segmentId, int value,
                                             bool image)
{
    // A value of -1 may be passed, but -2 must not: on a diamond it would read as no setting at
    // all.
    ClipSettingWrite w;
    w.kind = ClipSettingWrite::ClipFrame;
    w.value = value;
    w.image = image;
    writeClipSettingAtPlayhead(*this, layer, figureId, segmentId, w);
}

void Director::cycleSegmentClipFrameAtPlayhead(int figureId, int segmentId, int direction)
{
    if (!clipValuesLayerValid(layers, activeLayer))
        return;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    int base = getBaseFrameAndOffset(std::max(playhead, 0), activeLayer, false).first;
    if (base < 0)
        return;
    // What kind of segment this is, clip or image, can be read only from a key with figures, so a
    // diamond under the playhead is traded for its content key. The current value is still looked
    // up with diamonds included.
    if (frames.at(base).clipOnlyChange)
        base = prevContentKeyframeAbs(activeLayer, base);
    auto key = frames.find(base);
    if (key == frames.end())
        return;
    const Segment* segment = findKeySegment(key->second, figureId, segmentId);
    if (!segment)
        return;
    int count = 0;
    bool image = false;
    if (segment->segGroupId != -1) {
        const int at = getGroupPosition(segment->segGroupId);
        if (at < 0)
            return;
        count = groups[static_cast<std::size_t>(at)].duration();
    } else if (segment->imageGroupId != -1) {
        const int at = getImageGroupPosition(segment->imageGroupId);
        if (at < 0)
            return;
        count = static_cast<int>(imageGroups[static_cast<std::size_t>(at)].ImageIds.size());
        image = true;
    }
    // With fewer than two frames or images there is nothing to step through, so nothing is
    // written.
    if (count < 2)
        return;
    const int current =
        currentSegmentClipSettingAtPlayhead(activeLayer, figureId, segmentId, image);
    // The steps form a ring with -1 as an extra stop. With 4 frames, going forward runs -1, 0, 1,
    // 2, 3 and back to -1, while going backward runs -1, 3, 2, 1, 0 and back to -1.
    int value = 0;
    if (direction < 0)
        value = (current < 0 ? count : current) - 1;
    else
        value = current + 1 < count ? current + 1 : -1;
    setSegmentClipFrameAtPlayhead(activeLayer, figureId, segmentId, value, image);
}

namespace {

// What the clip slider writes into a frame: the clip frame and image of each segment and the
// clip-only records.
bool sameClipSliderSettings(const Frame& a, const Frame& b)
{
    // Figures and segments are compared by position, not by id, which suits two states of the same
    // key. Any other difference is ignored, so an open record counts as unchanged when only
    // something else in the frame differs.
    if (a.clipChanges != b.clipChanges || a.figures.size() != b.figures.size())
        return false;
    for (std::size_t f = 0; f < a.figures.size(); ++f) {
        const auto& sa = std::as_const(a.figures)[f].segments;
        const auto& sb = std::as_const(b.figures)[f].segments;
        if (sa.size() != sb.size())
            return false;
        for (std::size_t i = 0; i < sa.size(); ++i)
            if (sa[i].segGroupFrame != sb[i].segGroupFrame || sa[i].imageIndex != sb[i].imageIndex)
                return false;
    }
    return true;
}

// A slider drag keeps one undo step open for the key it writes and remembers the diamond it
// made; a write elsewhere, or a release that ends before its own recording, would leave them
// to the next drag (which then closed a record of one frame with another frame's content).
// This finishes what the drag began on any frame but `ownKey` (whose record the caller closes
// itself) and `ownDiamond` (whose new-frame step the caller records): a record of a change is
// pushed, a record whose frame did not change is dropped.
void finishClipSliderStrays(Director& d, int ownKey, int ownDiamond)
{
    Undo& undo = Undo::instance();
    if (d.clipSliderUndoOpen) {
        // The flag alone does not prove that the slider's record is still the pending one. If
        // another kind of record, or none, is pending, only the flag is cleared and the undo state
        // is left alone.
        const bool pending = undo.isPending() && undo.pendingItem().kind == UndoKind::FrameChange;
        const int layer = pending ? undo.pendingItem().layerIndex : -1;
        const int frame = pending ? undo.pendingItem().frameIndex : -1;
        // A record for the caller's own key on the active layer stays open, so that further slider
        // steps join it. Passing -1 as ownKey matches no frame and closes the record in any case.
        if (!pending || layer != d.activeLayer || frame != ownKey) {
            d.clipSliderUndoOpen = false;
            const Frame* now = nullptr;
            if (pending && clipValuesLayerValid(d.layers, layer)) {
                const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
                if (auto it = frames.find(frame); it != frames.end())
                    now = &it->second;
            }
            // A frame that no longer exists has no after state to record, so its record is dropped
            // just like one whose clip settings did not change.
            if (pending && (!now || sameClipSliderSettings(undo.pendingItem().frameBefore, *now))) {
                undo.discardPending();
            } else if (now) {
                undo.finalizeFrameChangeUndo(*now);
                updateThumbnailsShowingKey(d, layer, frame);
            }
        }
    }
    const int diamond = d.clipSliderNewDiamondFrame;
    if (diamond >= 0 && diamond != ownDiamond) {
        d.clipSliderNewDiamondFrame = -1;
        if (clipValuesLayerValid(d.layers, d.activeLayer)) {
            const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
            // The diamond is recorded with its present content, and only if one still stands at
            // that frame. If it has gone or become a content key, the drag merely forgets it.
            if (auto it = frames.find(diamond); it != frames.end() && it->second.clipOnlyChange)
                undo.addNewFrameUndo(it->second, diamond, d.activeLayer);
        }
    }
}

// A release that returns before its own recording still ends the drag.
struct ClipSliderReleaseEnd
{
    Director& d;
    bool release;
    // Runs on each way out of the slider function. After a normal release the open flag and the
    // remembered diamond are already reset, so nothing is left to do and no second undo step
    // appears.
    ~ClipSliderReleaseEnd()
    {
        if (release)
            finishClipSliderStrays(d, -1, -1);
    }
};

} // namespace

void Director::setClipIndexFromSlider(int value, bool sliding)
{
    // Has to be a named local: it must live until the function returns, after the release has made
    // its own records. An unnamed temporary would end the drag at once.
    const ClipSliderReleaseEnd releaseEnd{*this, !sliding};
    if (selectedFigures.empty() || selectedSegment < 0 ||
        !clipValuesLayerValid(layers, activeLayer))
        return;
    const bool editingInPlace =
        editingClip || (characterWorkspaceActive && activeCharacterPart >= 0);
    // In this state the edit goes to the frame editedClipFrame gives, not to the layer's keys.
    // Steps of the drag only redraw, and the release has the whole gesture recorded by
    // recordMorphEditAfterGesture.
    if (editingInPlace && morphSliderOffRest) {
        Frame* edited = editedClipFrame();
        if (!edited)
            return;
        Segment* segment = findKeySegmentMutable(*edited, selectedFigures.front(), selectedSegment);
        if (!segment)
            return;
        if (segment->segGroupId != -1)
            segment->segGroupFrame = value;
        else if (segment->imageGroupId != -1)
            segment->imageIndex = value;
        else
            return;
        setSceneDirty();
        if (sliding) {
            updateViews(true);
            updateProperties();
        } else {
            recordMorphEditAfterGesture();
            updateViews(false);
        }
        return;
    }
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    if (frames.empty())
        return;
    const int p = std::max(playhead, 0);
    const auto [base, offset] = getBaseFrameAndOffset(p, activeLayer, false);
    if (base < 0)
        return;
    // The slider needs the content key in force for two things: to confirm that the segment
    // exists, and to tell whether the value is a clip frame or an image index. A segment with both
    // groups counts as a clip.
    const int governing =
        frames.at(base).clipOnlyChange ? prevContentKeyframeAbs(activeLayer, base) : base;
    auto governingKey = frames.find(governing);
    if (governingKey == frames.end() || governingKey->second.clipOnlyChange)
        return;
    const int figureId = selectedFigures.front();
    const Segment* shown = findKeySegment(governingKey->second, figureId, selectedSegment);
    if (!shown)
        return;
    ClipSettingWrite w;
    w.kind = ClipSettingWrite::ClipFrame;
    w.value = value;
    w.image = shown->segGroupId == -1 && shown->imageGroupId != -1;
    invalidateFinalFrameCache();
    // Writes into whichever kind of entry is under the playhead. A content key that lacks the
    // segment is left untouched.
    auto write = [&](Frame& key) {
        if (key.clipOnlyChange) {
            writeToDiamond(key, figureId, selectedSegment, w);
        } else if (Segment* segment = findKeySegmentMutable(key, figureId, selectedSegment)) {
            writeToSegment(*segment, w);
        }
    };
    // A new diamond changes the set of frames itself, so the frame viewer and the sound track
    // cache are refreshed too. The path that only edits an existing key leaves both out.
    auto refreshAfterNewDiamond = [&] {
        if (viewer)
            viewer->invalidateOnions();
        if (frameViewer)
            frameViewer->updateSize();
        updateViews(false);
        updateProperties();
        invalidateSoundTrackCache();
        setSceneDirty();
    };
    Undo& undo = Undo::instance();
    if (offset > 0) {
        if (nextContentKeyframeAbs(activeLayer, governing) == governing)
            return;
        // Any earlier drag is closed first, except for a diamond remembered at this very frame. If
        // the drag made one at 12 and the playhead now stands at 15, the one at 12 gets its own
        // undo step before the one at 15 is made.
        finishClipSliderStrays(*this, -1, p);
        auto at = frames.find(p);
        if (at != frames.end()) {
            write(at->second);
        } else {
            Frame diamond;
            diamond.clipOnlyChange = true;
            writeToDiamond(diamond, figureId, selectedSegment, w);
            frames[p] = diamond;
            // Remembered so that the next slider step, which finds this diamond as its base with
            // offset 0, treats it as new and not as an existing key being changed.
            clipSliderNewDiamondFrame = p;
        }
        if (sliding) {
            updateViews(true);
            setSceneDirty();
            return;
        }
        // A single change without a drag creates and records the diamond in the same call. While
        // sliding, the function has already returned and the step is left for the release.
        if (clipSliderNewDiamondFrame == p)
            undo.addNewFrameUndo(frames.at(p), p, activeLayer);
        clipSliderNewDiamondFrame = -1;
        refreshAfterNewDiamond();
        return;
    }
    // The diamond under the playhead was made by this same drag. No change record is opened for
    // it: the release records one new-frame step with the final value, so a single Undo removes
    // the diamond altogether.
    if (clipSliderNewDiamondFrame == base) {
        finishClipSliderStrays(*this, -1, base);
        Frame& key = frames.at(base);
        write(key);
        if (sliding) {
            updateViews(true);
            setSceneDirty();
            return;
        }
        undo.addNewFrameUndo(key, base, activeLayer);
        clipSliderNewDiamondFrame = -1;
        updateThumbnail(base);
        refreshAfterNewDiamond();
        return;
    }
    // Passing base as the own key keeps this drag's record open, while a record for another frame,
    // or a diamond left from elsewhere, is closed before a new record can start.
    finishClipSliderStrays(*this, base, -1);
    Frame& key = frames.at(base);
    // The record is opened only on the first step of a drag, before the first write, so it holds
    // the state from before the drag. Sliding through 2, 3 and 4 becomes one undo step that leads
    // back to the old value.
    if (!clipSliderUndoOpen) {
        undo.startUndoChangeFrame(key, base, activeLayer, 1);
        clipSliderUndoOpen = true;
    }
    write(key);
    if (sliding) {
        updateViews(true);
        setSceneDirty();
        return;
    }
    undo.finalizeFrameChangeUndo(frames.at(base));
    // Cleared right after the record is closed, so that the guard running at return does not take
    // a later pending record for the slider's own.
    clipSliderUndoOpen = false;
    updateThumbnail(base);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::selectClipSwapSegment(int figureId, int segmentId)
{
    // Makes this one segment the whole selection and drops any selected polyfill. The single and
    // the multiple selection must name the same segment, since setClipIndexFromSlider takes the
    // first selected figure together with selectedSegment.
    selectedFigures = {figureId};
    selectedSegment = segmentId;
    selectedPolyfill = -1;
    selectedSegments = {{figureId, segmentId}};
    lastClicked = 2;
    updateProperties();
    updateTopBar();
    updateViews(false);
}
