// Which frame of a clip a clip instance (and which picture an image sequence segment) shows at a
// scene frame, and the content a clip instance displays:
// the stored setting of the key in force (hold, play on, no change), blended positions between
// two keys, the clip's content built from its layers with morph weights and links, and the look
// offset of the instance.
#include "director/clips/clip_pose.h"
#include "director/core/director.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/segment.h"
#include "morph/morph_apply.h"
#include "morph/morph_evaluate.h"
#include "morph/morph_signature.h"
#include "morph/morph_target_apply.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace {

constexpr int kMissingInKey = -1000;

const Group* clipDisplayFindClip(const Director& d, int clipId)
{
    for (const Group& g : d.groups)
        if (g.id == clipId)
            return &g;
    return nullptr;
}

Segment* clipDisplaySegmentIn(Frame& frame, int figureId, int segmentId)
{
    Figure* figure = frame.findFigureMutable(figureId);
    if (!figure)
        return nullptr;
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0 || position >= static_cast<int>(figure->segments.size()))
        return nullptr;
    return &figure->segments[static_cast<std::size_t>(position)];
}

const ClipChange* clipDisplayChange(const Frame& key, int figureId, int segmentId)
{
    for (const ClipChange& change : key.clipChanges)
        if (change.figureId == figureId && change.segmentId == segmentId)
            return &change;
    return nullptr;
}

// The clip frame (image index with `image`) stored at a key: a clip-only key's entry (-2 reads as
// -1, no entry -1); a content key's segment value, or -1000 when the figure or segment is missing
// there.
int storedSettingAtKey(const Frame& key, int figureId, int segmentId, bool image)
{
    if (key.clipOnlyChange) {
        const ClipChange* change = clipDisplayChange(key, figureId, segmentId);
        if (!change)
            return -1;
        const int value = image ? change->imageIndex : change->groupFrame;
        return value == -2 ? -1 : value;
    }
    const Figure* figure = key.findFigure(figureId);
    if (!figure)
        return kMissingInKey;
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0 || position >= static_cast<int>(figure->segments.size()))
        return kMissingInKey;
    const Segment& segment = figure->segments[static_cast<std::size_t>(position)];
    return image ? segment.imageIndex : segment.segGroupFrame;
}

// A stored setting at or beyond the sequence's end is repaired to its first frame in the key.
void repairStoredSetting(Frame& key, int figureId, int segmentId, bool image)
{
    if (key.clipOnlyChange)
        return;
    if (Segment* s = clipDisplaySegmentIn(key, figureId, segmentId))
        (image ? s->imageIndex : s->segGroupFrame) = 0;
}

// How many frames the clip, or pictures the image group, has; -1 when it does not exist (or the
// image group has no pictures).
int sequenceLength(const Director& d, int sequenceId, bool image)
{
    if (!image) {
        const Group* clip = clipDisplayFindClip(d, sequenceId);
        return clip ? clip->duration() : -1;
    }
    const int position = d.getImageGroupPosition(sequenceId);
    if (position < 0)
        return -1;
    const int count =
        static_cast<int>(d.imageGroups[static_cast<std::size_t>(position)].ImageIds.size());
    return count > 0 ? count : -1;
}

// The frame of its sequence that a segment shows at keyFrame + offset: the clip frame of a clip
// segment, or the picture of an image sequence segment (`image`); -1 when it shows none. Clip
// frames are remembered while playing.
int segmentSequenceIndex(Director& d, int keyFrame, int offset, int layer, int figureId,
                         int segmentId, bool image)
{
    if (layer < 0 || layer >= static_cast<int>(d.layers.size()))
        return -1;
    auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty() || frames.find(keyFrame) == frames.end())
        return -1;
    // A clip-only key that changes nothing hands over to the key in force.
    const int relevant = d.segmentRelevantClipKey(keyFrame, layer, figureId, segmentId, image);
    if (relevant < 0)
        return -1;
    if (relevant != keyFrame)
        return segmentSequenceIndex(d, relevant, offset + keyFrame - relevant, layer, figureId,
                                    segmentId, image);
    const int seq = d.keyframeSeqIndexFromAbs(layer, keyFrame);
    const int contentKey =
        frames.at(keyFrame).clipOnlyChange ? d.prevContentKeyframeAbs(layer, keyFrame) : keyFrame;
    const auto content = frames.find(contentKey);
    if (content == frames.end())
        return -1;
    const Figure* figure = content->second.findFigure(figureId);
    if (!figure || figure->segments.empty())
        return -1;
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0 || position >= static_cast<int>(figure->segments.size()))
        return -1;
    const auto sequenceOf = [image](const Segment& s) {
        return image ? s.imageGroupId : s.segGroupId;
    };
    const int sequenceId = sequenceOf(figure->segments[static_cast<std::size_t>(position)]);
    if (sequenceId == -1)
        return -1;
    const int length = sequenceLength(d, sequenceId, image);
    if (length < 0)
        return -1;
    if (length == 1)
        return 0;
    // Playback asks every instance again on every frame, and a playing-on instance walks back
    // over all the keys before it: the answer is remembered until the keys change.
    const bool memo = !image && d.playing;
    const ClipFrameIndexKey memoKey{keyFrame, offset, layer, figureId, segmentId};
    if (memo) {
        const auto known = d.clipFrameIndexMemo.find(memoKey);
        if (known != d.clipFrameIndexMemo.end())
            return known->second;
    }
    const auto memoizeClipFrameIndex = [&d, &memoKey, memo](int index) {
        if (memo)
            d.clipFrameIndexMemo[memoKey] = index;
        return index;
    };
    Frame& key = frames.at(keyFrame);
    int v = storedSettingAtKey(key, figureId, segmentId, image);
    if (v == kMissingInKey)
        v = -1;
    if (v >= 0 && v < length)
        return memoizeClipFrameIndex(v);
    if (v >= length) {
        repairStoredSetting(key, figureId, segmentId, image);
        return memoizeClipFrameIndex(0);
    }
    if (v < -1)
        return -1;
    // Play on from the first key.
    if (seq <= 0)
        return memoizeClipFrameIndex(offset > 0 ? offset % length : 0);
    // Play on: walk back to the key the play continues from.
    int start = -1;
    long long o = offset;
    for (int i = seq - 1; i >= 0; --i) {
        const int k = d.keyframeAbsFromSeqIndex(layer, i);
        auto at = frames.find(k);
        if (at == frames.end())
            break;
        Frame& earlier = at->second;
        const int w = storedSettingAtKey(earlier, figureId, segmentId, image);
        const long long span = d.getTweenFrames(k, layer) + 1;
        if (w == kMissingInKey) {
            start = 0;
            break;
        }
        // An earlier key in which the segment shows another clip or image group ends the walk.
        if (!earlier.clipOnlyChange) {
            const Segment* s = clipDisplaySegmentIn(earlier, figureId, segmentId);
            if (s && sequenceOf(*s) != sequenceId) {
                start = 0;
                break;
            }
        }
        if (w >= 0 && w < length) {
            start = w;
            o += span;
            break;
        }
        if (w >= length) {
            start = 0;
            repairStoredSetting(earlier, figureId, segmentId, image);
            o += span;
            break;
        }
        o += span;
        if (i == 0 && start == -1)
            start = 0;
    }
    if (start < 0)
        start = 0;
    return memoizeClipFrameIndex(static_cast<int>((start + o) % length));
}

// Where a figure of a built clip frame came from: the stored key it was taken from as it stands,
// and its place there (no key for a figure of an in-between).
struct ClipFigureSource
{
    const Frame* key = nullptr;
    std::size_t index = 0;
};

// Notes the figures of a layer's pose, which it took from `key` (null for an in-between), as
// the next ones of the frame being built.
void clipDisplayNoteSources(const Frame& pose, const Frame* key,
                            std::vector<ClipFigureSource>& sources)
{
    for (std::size_t i = 0; i < pose.figures.size(); ++i)
        sources.push_back({key, i});
}

// Builds the render items of the frame's figures that differ from the stored key they came
// from. A figure that is still the key's own (no weight, link or effect touched it, the very same
// value, not a copy) carries the render items the key was given when it was last built or
// edited, as a clip shown at rest from its key does: building them again would only copy it out
// of the key to write the same items back.
void clipDisplayRebuildRenderItems(const Director& d, Frame& frame,
                                   const std::vector<ClipFigureSource>& sources)
{
    const Frame& view = frame;
    for (std::size_t i = 0; i < view.figures.size(); ++i) {
        if (i < sources.size() && sources[i].key &&
            sources[i].index < sources[i].key->figures.size() &&
            view.figures.sharesElement(i, sources[i].key->figures, sources[i].index))
            continue;
        std::unordered_set<int> visited;
        d.buildRenderItemsRecursive(frame, 0, view.figures[i].id, false, visited);
    }
}

// A frame of the clip layer's pose at c with the weights applied; with the morph channels of the
// key it stands for when asked (the resolved clip frames need only the drawing). `atKey` is set
// to the key the pose is (before the weights) or to null for an in-between.
Frame clipDisplayLayerPose(const Director& d, const Layer& layer, int c,
                           const MorphWeightMap& weights, bool withChannels, const Frame*& atKey)
{
    atKey = nullptr;
    Frame pose = clipLayerDrawingAt(d, layer, c, &atKey);
    if (atKey && withChannels)
        pose.morphChannels = atKey->morphChannels;
    if (weights.empty())
        return pose;
    // An in-between is built without the keys' morph channels; it takes those of the key its
    // span starts at, so that a weight shapes the clip on every frame, not only on its keys.
    // Either way they are read where they are stored.
    const Frame* channels = atKey;
    if (!channels && !pose.morphChannels.empty())
        channels = &pose;
    if (!channels) {
        // The span's drawing key: a clip-change diamond inside the span carries no channels.
        auto key = layer.frames.upper_bound(c);
        if (key == layer.frames.begin())
            return pose;
        --key;
        while (key->second.clipOnlyChange && key != layer.frames.begin())
            --key;
        channels = &key->second;
        if (withChannels)
            pose.morphChannels = channels->morphChannels;
    }
    if (morphFrameIsAtRest(*channels, weights))
        return pose;
    morphApplyTarget(pose, morphResolveFrameTarget(*channels, weights));
    return pose;
}

void clipDisplayApplyLinks(const Group& clip, const MorphWeightMap& weights, Frame& frame)
{
    // Without links nothing changes: the figures stay shared, not copied out and back.
    if (frame.figures.empty() || clip.morphLinks.empty() || weights.empty())
        return;
    std::vector<Figure> figures(frame.figures.begin(), frame.figures.end());
    applyGroupMorphLinks(clip, weights, figures.data(), figures.data() + figures.size());
    frame.figures = figures;
}

// Which clip instance is asked for, and of its clip every layer (kAllClipLayers) or one.
constexpr int kAllClipLayers = -1;

struct ClipInstanceQuery
{
    int layer = -1;
    int keyFrame = -1;
    int offset = 0;
    int figureId = -1;
    int segmentId = -1;
    int clipId = -1;
    int clipLayer = kAllClipLayers;
    int recordingFrame = -1;
};

// The clip's content at a clip frame: the whole clip through the resolved frame cache, or one
// of its layers built anew.
Frame clipInstanceContentAt(Director& d, const ClipInstanceQuery& query, int clipFrame,
                            const MorphWeightMap& weights)
{
    if (query.clipLayer == kAllClipLayers)
        return d.resolveGroupFrame(query.clipId, clipFrame, weights);
    return d.resolveClipLayerPose(query.clipId, query.clipLayer, clipFrame, weights);
}

// Moves the tip of every look target of the clip by the look offset; the figures that moved get
// their render items again.
void moveClipLookTargets(const Director& d, const Group& clip, const QPointF& look, Frame& frame)
{
    if (clip.lookTargets.empty() || (look.x() == 0.0 && look.y() == 0.0))
        return;
    std::vector<Figure> figures(frame.figures.begin(), frame.figures.end());
    std::vector<int> moved;
    for (Figure& figure : figures) {
        bool any = false;
        for (Segment& segment : figure.segments) {
            if (std::find(clip.lookTargets.begin(), clip.lookTargets.end(), segment.id) ==
                clip.lookTargets.end())
                continue;
            segment.setLocation(QPointF(segment.length * std::cos(segment.angle) + look.x(),
                                        segment.length * std::sin(segment.angle) + look.y()));
            segment.setLengthAndAngle();
            any = true;
        }
        if (any)
            moved.push_back(figure.id);
    }
    if (moved.empty())
        return;
    frame.figures = figures;
    for (int id : moved) {
        std::unordered_set<int> visited;
        d.buildRenderItemsRecursive(frame, 0, id, false, visited);
    }
}

// What a clip instance shows: the clip (or one layer of it) at the instance's position, tweened
// between two clip frames at a fraction, with the instance's morph weights and look offset.
bool resolveClipInstanceFrame(Director& d, const ClipInstanceQuery& query, Frame& out,
                              int& outClipFrame)
{
    const Group* clip = clipDisplayFindClip(d, query.clipId);
    if (!clip || !clip->hasPoses())
        return false;
    const int last = std::max(clip->duration(), 1) - 1;
    double p = query.keyFrame < 0
                   ? 0.0
                   : d.getGroupFramePosition(query.keyFrame, query.offset, query.layer,
                                             query.figureId, query.segmentId);
    int live = 0;
    if (query.recordingFrame >= 0 && d.motionFrameOverride(query.layer, query.recordingFrame,
                                                           query.figureId, query.segmentId, live))
        p = live;
    p = std::clamp(p, 0.0, double(last));
    const int lo = std::clamp(static_cast<int>(std::floor(p + 1e-9)), 0, last);
    const int hi = std::clamp(static_cast<int>(std::ceil(p - 1e-9)), 0, last);
    const int w = query.recordingFrame >= 0
                      ? query.recordingFrame
                      : (query.keyFrame < 0 ? 0 : query.keyFrame + query.offset);
    const MorphWeightMap weights =
        d.getMorphWeightsAt(w, query.layer, query.figureId, query.segmentId);
    Frame frame;
    if (lo == hi || p - lo < 0.0001) {
        frame = clipInstanceContentAt(d, query, lo, weights);
    } else {
        // Copied one by one: the second resolution may evict the first from the cache.
        const Frame a = clipInstanceContentAt(d, query, lo, weights);
        const Frame b = clipInstanceContentAt(d, query, hi, weights);
        frame = d.tweenFrames(a, b, p - lo, query.layer, false);
    }
    moveClipLookTargets(d, *clip,
                        d.getLookOffsetAt(w, query.layer, query.figureId, query.segmentId), frame);
    out = frame;
    outClipFrame = lo;
    return true;
}

} // namespace

int Director::getGroupFrameIndex(int keyFrame, int offset, int layer, int figureId, int segmentId,
                                 int recordingFrame)
{
    // While motion capture records past the layer's keys, its live frame is shown as it stands.
    int live = 0;
    if (recordingFrame >= 0 &&
        motionFrameOverride(layer, recordingFrame, figureId, segmentId, live))
        return live;
    return segmentSequenceIndex(*this, keyFrame, offset, layer, figureId, segmentId, false);
}

int Director::getImageIndex(int keyFrame, int offset, int layer, int figureId, int segmentId,
                            int recordingFrame)
{
    // Motion capture may set the picture while it records, and at any scene frame.
    int live = 0;
    if (recordingFrame >= 0 &&
        motionFrameOverride(layer, recordingFrame, figureId, segmentId, live))
        return live;
    if (motionFrameOverride(layer, keyFrame + offset, figureId, segmentId, live))
        return live;
    return segmentSequenceIndex(*this, keyFrame, offset, layer, figureId, segmentId, true);
}

std::optional<double> blendedClipFramePosition(const Director& d, int keyFrame, int offset,
                                               int layer, int figureId, int segmentId)
{
    const int f = keyFrame + offset;
    if (layer < 0 || layer >= static_cast<int>(d.layers.size()))
        return std::nullopt;
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    const auto key = frames.find(keyFrame);
    if (frames.empty() || key == frames.end())
        return std::nullopt;
    const int c = key->second.clipOnlyChange ? d.prevContentKeyframeAbs(layer, keyFrame) : keyFrame;
    const auto content = frames.find(c);
    if (c < 0 || content == frames.end() || content->second.clipOnlyChange)
        return std::nullopt;
    const Figure* figure = content->second.findFigure(figureId);
    if (!figure)
        return std::nullopt;
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0 || position >= static_cast<int>(figure->segments.size()))
        return std::nullopt;
    const Segment& segment = figure->segments[static_cast<std::size_t>(position)];
    if (!segment.blendGroupFrames)
        return std::nullopt;
    int prevKey = -1;
    int prevValue = 0;
    int nextKey = -1;
    int nextValue = 0;
    for (const auto& [k, frame] : frames) {
        int value = 0;
        if (frame.clipOnlyChange) {
            const ClipChange* change = clipDisplayChange(frame, figureId, segmentId);
            if (!change)
                continue;
            value = change->groupFrame;
        } else {
            const int stored = storedSettingAtKey(frame, figureId, segmentId, false);
            if (stored == kMissingInKey)
                continue;
            value = stored;
        }
        if (value < 0)
            continue;
        if (k <= f) {
            prevKey = k;
            prevValue = value;
        } else {
            nextKey = k;
            nextValue = value;
            break;
        }
    }
    if (prevKey < 0 || nextKey < 0 || f == prevKey)
        return std::nullopt;
    int type = 0;
    int step = 1;
    const int tweenKey =
        frames.at(prevKey).clipOnlyChange ? d.prevContentKeyframeAbs(layer, prevKey) : prevKey;
    const auto tweenAt = frames.find(tweenKey);
    if (tweenAt != frames.end() && !tweenAt->second.clipOnlyChange) {
        type = tweenAt->second.tweenType;
        step = tweenAt->second.tweenStepAmount;
    }
    const double t = Director::getTweenStepPercentage(nextKey - prevKey, f - prevKey, type, step);
    const double pos = prevValue + (nextValue - prevValue) * t;
    const Group* clip = clipDisplayFindClip(d, segment.segGroupId);
    const int length = clip ? clip->duration() : 0;
    const double upper = length < 2 ? 0.0 : length - 1.0;
    return std::clamp(pos, 0.0, upper);
}

double Director::getGroupFramePosition(int keyFrame, int offset, int layer, int figureId,
                                       int segmentId)
{
    int live = 0;
    if (motionFrameOverride(layer, keyFrame + offset, figureId, segmentId, live))
        return live;
    // The index first: asking for it mends stored frames the clip no longer has.
    const int index = getGroupFrameIndex(keyFrame, offset, layer, figureId, segmentId, -1);
    if (const auto blended =
            blendedClipFramePosition(*this, keyFrame, offset, layer, figureId, segmentId))
        return *blended;
    return index;
}

Frame Director::resolveGroupFrame(int clipId, int clipFrame, const Segment& segment)
{
    return resolveGroupFrame(clipId, clipFrame, segment.morphWeights);
}

Frame Director::resolveGroupFrame(int clipId, int clipFrame, const MorphWeightMap& weights)
{
    const Group* clip = clipDisplayFindClip(*this, clipId);
    if (!clip || !clip->hasPoses())
        return Frame();
    const int c = clipFrame < 0 ? 0 : std::min(clipFrame, clip->duration() - 1);
    // A stored key that nothing changes is handed out as it is stored.
    const Frame* key = clip->layers.size() == 1 ? clip->keyAt(0, c) : nullptr;
    if (key && clip->morphLinks.empty() &&
        (weights.empty() || key->figures.empty() || morphFrameIsAtRest(*key, weights)))
        return *key;
    // The signature of the clip's structure and of the weights.
    quint64 signature =
        (quint64(clip->layers.size()) << 48) ^ (quint64(clip->morphLinks.size()) << 32);
    for (const Layer& layer : clip->layers)
        for (const auto& [frame, content] : layer.frames)
            signature =
                (signature ^ morphMatchedWeightSignature(content, weights)) * 1315423911ULL +
                quint64(qint64(frame));
    // The weights the morph links hand on to nested instances are part of what is built too,
    // though no key of the clip holds a channel of theirs: a weight that moves between two frames
    // must not find the frame built for the other.
    if (!clip->morphLinks.empty() && !weights.empty()) {
        std::uint64_t linked = kMorphSignatureStart;
        for (const MorphLink& link : clip->morphLinks)
            if (const auto found = weights.find(link.parent); found != weights.end())
                linked = morphSignatureMix(linked, link.parent, found->second);
        signature = (signature ^ linked) * 1315423911ULL;
    }
    // The entries are stamped with their last use: an instance whose weights hold keeps its
    // frame while the instances whose weights change on every frame build theirs.
    quint64 latestUse = 0;
    for (const ResolvedClipFrameEntry& entry : resolvedClipFrames)
        latestUse = std::max(latestUse, entry.lastUse);
    for (ResolvedClipFrameEntry& entry : resolvedClipFrames)
        if (entry.clipId == clipId && entry.clipFrame == c && entry.signature == signature &&
            entry.generation == resolvedClipFramesGeneration) {
            entry.lastUse = latestUse + 1;
            return entry.resolved;
        }
    // Built from every visible layer that has keys; the figures are shared with the poses, and
    // through them with the keys where nothing changed them.
    Frame built;
    std::vector<ClipFigureSource> sources;
    for (const Layer& layer : clip->layers) {
        if (!layer.visible || layer.frames.empty())
            continue;
        const Frame* atKey = nullptr;
        const Frame pose = clipDisplayLayerPose(*this, layer, c, weights, false, atKey);
        built.figures.insert(built.figures.cend(), pose.figures.cbegin(), pose.figures.cend());
        clipDisplayNoteSources(pose, atKey, sources);
    }
    clipDisplayApplyLinks(*clip, weights, built);
    if (key && built.figures.empty())
        return *key;
    // Room is made in place, in the entry of another generation or else the one asked for least
    // recently; callers hold copies, never the entry itself.
    auto lessUsed = [this](const ResolvedClipFrameEntry& a, const ResolvedClipFrameEntry& b) {
        const bool aStale = a.generation != resolvedClipFramesGeneration;
        const bool bStale = b.generation != resolvedClipFramesGeneration;
        return aStale != bStale ? aStale : a.lastUse < b.lastUse;
    };
    ResolvedClipFrameEntry& entry =
        resolvedClipFrames.size() < 16
            ? resolvedClipFrames.emplace_back()
            : *std::min_element(resolvedClipFrames.begin(), resolvedClipFrames.end(), lessUsed);
    entry.lastUse = latestUse + 1;
    entry.clipId = clipId;
    entry.clipFrame = c;
    entry.signature = signature;
    entry.generation = resolvedClipFramesGeneration;
    // Handed over, not shared: the render items are written into figures and segments only the
    // entry holds (the built frame sets nothing but its figures).
    entry.resolved.figures.swap(built.figures);
    entry.resolved.tweenType = built.tweenType;
    entry.resolved.tweenStepAmount = built.tweenStepAmount;
    entry.resolved.clipOnlyChange = built.clipOnlyChange;
    entry.resolved.clipChanges = built.clipChanges;
    entry.resolved.morphChannels = built.morphChannels;
    built.figures.clear();
    // The render items are built where the frame stays.
    clipDisplayRebuildRenderItems(*this, entry.resolved, sources);
    ++resolvedClipFrameBuilds;
    return entry.resolved;
}

Frame Director::resolveClipLayerPose(int clipId, int layerIndex, int clipFrame,
                                     const MorphWeightMap& weights) const
{
    const Group* clip = clipDisplayFindClip(*this, clipId);
    if (!clip || layerIndex < 0 || layerIndex >= static_cast<int>(clip->layers.size()))
        return Frame();
    const Layer& layer = clip->layers[static_cast<std::size_t>(layerIndex)];
    if (!layer.visible || layer.frames.empty())
        return Frame();
    const int c = clipFrame < 0 ? 0 : std::min(clipFrame, std::max(clip->duration(), 1) - 1);
    const Frame* atKey = nullptr;
    Frame pose = clipDisplayLayerPose(*this, layer, c, weights, true, atKey);
    std::vector<ClipFigureSource> sources;
    clipDisplayNoteSources(pose, atKey, sources);
    clipDisplayApplyLinks(*clip, weights, pose);
    clipDisplayRebuildRenderItems(*this, pose, sources);
    return pose;
}

bool Director::resolveClipInstanceDisplay(int layer, int keyFrame, int offset, int figureId,
                                          int segmentId, int clipId, Frame& out, int& outClipFrame,
                                          int recordingFrame)
{
    return resolveClipInstanceFrame(
        *this,
        {layer, keyFrame, offset, figureId, segmentId, clipId, kAllClipLayers, recordingFrame}, out,
        outClipFrame);
}

bool Director::resolveClipInstanceLayerDisplay(int layer, int keyFrame, int offset, int figureId,
                                               int segmentId, int clipId, int clipLayerIndex,
                                               Frame& out, int recordingFrame)
{
    if (clipLayerIndex < 0)
        return false;
    int clipFrame = 0;
    return resolveClipInstanceFrame(
        *this,
        {layer, keyFrame, offset, figureId, segmentId, clipId, clipLayerIndex, recordingFrame}, out,
        clipFrame);
}

QPointF Director::lookOffsetHalfRange(int clipId) const
{
    const QPointF unknown(120.0, 120.0);
    const Group* clip = clipDisplayFindClip(*this, clipId);
    if (!clip || clip->lookTargets.empty())
        return unknown;
    Frame pose = clip->poseHeld(0);
    if (pose.figures.empty())
        pose = clip->firstPose();
    if (pose.figures.empty())
        return unknown;
    Utilities& utilities = Utilities::instance();
    // Whether S descends from T: walking up from S (itself included, at most 64 ids) reaches T.
    auto descends = [](const Figure& f, const Segment& s, int target) {
        if (s.id == target || s.id < 0)
            return false;
        int id = s.id;
        for (int steps = 0; steps < 64 && id >= 0; ++steps) {
            if (id == target)
                return true;
            const int position = f.getSegmentPosition(id);
            if (position < 0 || position >= static_cast<int>(f.segments.size()))
                return false;
            id = f.segments[static_cast<std::size_t>(position)].parent;
        }
        return false;
    };
    bool any = false;
    QPointF running;
    for (const Figure& figure : pose.figures) {
        for (int target : clip->lookTargets) {
            if (figure.getSegmentPosition(target) < 0)
                continue;
            QRectF art;
            for (const Segment& s : figure.segments) {
                if (!descends(figure, s, target))
                    continue;
                const QRectF bounds = utilities.segmentArtworkBounds(figure, s);
                if (bounds.width() > 0.0 && bounds.height() > 0.0)
                    art = art.isNull() ? bounds : art.united(bounds);
            }
            if (!(art.width() > 0.0 && art.height() > 0.0))
                continue;
            const double h = std::max(0.5 * std::max(art.width(), art.height()), 4.0);
            QPointF candidate(h, h);
            // The smallest artwork around the target's artwork is its socket.
            const QPointF centre = art.center();
            double bestArea = -1.0;
            QRectF best;
            for (const Figure& other : pose.figures) {
                for (const Segment& s : other.segments) {
                    if (other.id == figure.id && (s.id == target || descends(figure, s, target)))
                        continue;
                    const QRectF r = utilities.segmentArtworkBounds(other, s);
                    if (!(r.width() > 0.0 && r.height() > 0.0) || !r.contains(centre))
                        continue;
                    if (r.width() > 12.0 * art.width() && r.height() > 12.0 * art.height())
                        continue;
                    const double area = r.width() * r.height();
                    if (bestArea < 0.0 || area < bestArea) {
                        bestArea = area;
                        best = r;
                    }
                }
            }
            if (bestArea >= 0.0)
                candidate =
                    QPointF(std::max(0.5 * best.width(), 1.0), std::max(0.5 * best.height(), 1.0));
            if (!any) {
                running = candidate;
                any = true;
            } else {
                running = QPointF(std::min(running.x(), candidate.x()),
                                  std::min(running.y(), candidate.y()));
            }
        }
    }
    if (!any)
        return unknown;
    return QPointF(std::max(running.x(), 1.0), std::max(running.y(), 1.0));
}
