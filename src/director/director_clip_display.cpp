// Which frame of a clip a clip instance shows at a scene frame, and the content it displays:
// the stored setting of the key in force (hold, play on, no change), blended positions between
// two keys, the clip's content built from its layers with morph weights and links, and the look
// offset of the instance.
#include "director/director_clip_display.h"

#include "director/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/segment.h"
#include "morph/morph_apply.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <unordered_set>

namespace {

// Says that a content key lacks the figure or segment, which must stay distinct from a stored -1
// (play on). The walk back in getGroupFrameIndex stops at the first but passes over the second.
constexpr int kMissingInKey = -1000;

// Searches in order and returns a pointer into the director's clip list, which is good only until
// that list changes.
const Group* clipDisplayFindClip(const Director& d, int clipId)
{
    for (const Group& g : d.groups)
        if (g.id == clipId)
            return &g;
    return nullptr;
}

// The writable lookup, used to repair a stored frame in place. It gives null when the figure or
// the segment is not in the frame.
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

// Both ids must match, because segment ids are looked up within a figure. Null means that this key
// says nothing about the segment.
const ClipChange* clipDisplayChange(const Frame& key, int figureId, int segmentId)
{
    for (const ClipChange& change : key.clipChanges)
        if (change.figureId == figureId && change.segmentId == segmentId)
            return &change;
    return nullptr;
}

// The clip frame setting stored at a key: a clip-only key's entry (-2 reads as -1, no entry -1);
// a content key's segment value, or -1000 when the figure or segment is missing there.
int storedClipFrameAtKey(const Frame& key, int figureId, int segmentId)
{
    if (key.clipOnlyChange) {
        const ClipChange* change = clipDisplayChange(key, figureId, segmentId);
        if (!change)
            return -1;
        return change->groupFrame == -2 ? -1 : change->groupFrame;
    }
    const Figure* figure = key.findFigure(figureId);
    if (!figure)
        return kMissingInKey;
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0 || position >= static_cast<int>(figure->segments.size()))
        return kMissingInKey;
    return figure->segments[static_cast<std::size_t>(position)].segGroupFrame;
}

// The resolved clip frame cache: first in, first out, at most 16 entries.
struct ResolvedClipFrameEntry
{
    int clipId = -1;
    int clipFrame = 0;
    quint64 signature = 0;
    // Must equal the cache's generation for a hit, and the cache's number grows at each clearing.
    quint64 generation = 0;
    // Held by pointer so that the frame keeps its address when the entry is moved into the queue;
    // resolveGroupFrame hands out references to it.
    std::unique_ptr<Frame> resolved;
};

struct ResolvedClipFrames
{
    std::deque<ResolvedClipFrameEntry> entries;
    quint64 generation = 0;
    // Counts finished builds and is not reset when the cache is cleared.
    int builds = 0;
};

// One cache for the whole process, whichever director asks; it is made on first use.
ResolvedClipFrames& resolvedClipFrames()
{
    static ResolvedClipFrames cache;
    return cache;
}

// Gives functions that return a reference something lasting to refer to when there is nothing to
// show.
const Frame& sharedEmptyFrame()
{
    static const Frame empty;
    return empty;
}

// The visited set starts empty for each figure, so what one figure visited does not hold back the
// next.
void clipDisplayRebuildRenderItems(const Director& d, Frame& frame)
{
    for (const Figure& figure : frame.figures) {
        std::unordered_set<int> visited;
        d.buildRenderItemsRecursive(frame, 0, figure.id, false, visited);
    }
}

// A frame of the clip layer's pose at c with the weights applied.
Frame clipDisplayLayerPose(const Director& d, const Layer& layer, int c,
                           const MorphWeightMap& weights)
{
    // The weights go into this local copy, so the clip's stored keys stay as they are.
    Frame pose = d.resolvePoseOnLayer(layer, c);
    if (!weights.empty())
        morphApplyWeightsToFrame(pose, weights);
    return pose;
}

void clipDisplayApplyLinks(const Group& clip, const MorphWeightMap& weights, Frame& frame)
{
    if (frame.figures.empty())
        return;
    // applyGroupMorphLinks takes a pair of pointers and so needs the figures side by side in
    // memory; they are copied to a vector and put back afterwards.
    std::vector<Figure> figures(frame.figures.begin(), frame.figures.end());
    applyGroupMorphLinks(clip, weights, figures.data(), figures.data() + figures.size());
    frame.figures = figures;
}

} // namespace

// Finds the whole clip frame from the key in force: a valid stored frame holds, -1 plays on from
// earlier keys, and lower values give -1. A result of -1 also means that no frame could be found,
// for a missing layer, key, segment or clip. The call can write to the scene, since it repairs
// stored frames that lie beyond the clip.
int getGroupFrameIndex(Director& d, int keyFrame, int offset, int layer, int figureId,
                       int segmentId, int recordingFrame)
{
    // 1. A motion recording override comes with motion capture; none is given yet.
    (void)recordingFrame;
    if (layer < 0 || layer >= static_cast<int>(d.layers.size()))
        return -1;
    auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty() || frames.find(keyFrame) == frames.end())
        return -1;
    // 3. A clip-only key that changes nothing hands over to the key in force.
    const int relevant = d.segmentRelevantClipKey(keyFrame, layer, figureId, segmentId, false);
    if (relevant < 0)
        return -1;
    // The offset grows by the distance between the keys, so the scene frame stays the same: key 20
    // with offset 3 handed to key 12 becomes offset 11, and both mean frame 23.
    if (relevant != keyFrame)
        return getGroupFrameIndex(d, relevant, offset + keyFrame - relevant, layer, figureId,
                                  segmentId, -1);
    const int seq = d.keyframeSeqIndexFromAbs(layer, keyFrame);
    // A clip-only key stores changes to clips, so the figure and the clip it shows are read from
    // the content key before it.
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
    const int clipId = figure->segments[static_cast<std::size_t>(position)].segGroupId;
    if (clipId == -1)
        return -1;
    const Group* clip = clipDisplayFindClip(d, clipId);
    if (!clip)
        return -1;
    const int length = clip->duration();
    // A clip of one frame can show nothing else, so the stored setting is not even read.
    if (length == 1)
        return 0;
    Frame& key = frames.at(keyFrame);
    int v = storedClipFrameAtKey(key, figureId, segmentId);
    // At the key itself a missing value counts as play on.
    if (v == kMissingInKey)
        v = -1;
    // Hold: the offset plays no part, and the same frame shows until another key takes over.
    if (v >= 0 && v < length)
        return v;
    // With a stored frame 10 and a clip cut to 8 frames, the result is 0 and a content key is
    // rewritten to 0. A clip-only key keeps its stored value.
    if (v >= length) {
        // A stored frame beyond the clip is repaired in its key.
        if (!key.clipOnlyChange)
            if (Segment* s = clipDisplaySegmentIn(key, figureId, segmentId))
                s->segGroupFrame = 0;
        return 0;
    }
    if (v < -1)
        return -1;
    // 12. Play on from the first key.
    if (seq <= 0)
        return offset > 0 ? offset % length : 0;
    // 13. Play on: walk back to the key the play continues from.
    int start = -1;
    long long o = offset;
    // Each key passed adds its span, its tween frames plus the key itself, until one fixes the
    // start. Take a clip of 10 frames, a first key that holds 3 with a span of 5, and a second key
    // set to play on: at offset 2 the sum is 2 + 5 = 7, and (3 + 7) % 10 gives 0.
    for (int i = seq - 1; i >= 0; --i) {
        const int k = d.keyframeAbsFromSeqIndex(layer, i);
        auto at = frames.find(k);
        if (at == frames.end())
            break;
        Frame& earlier = at->second;
        const int w = storedClipFrameAtKey(earlier, figureId, segmentId);
        const long long span = d.getTweenFrames(k, layer) + 1;
        // The segment did not exist yet at this key, so the play begins at 0 on the key after it
        // and this span is not added.
        if (w == kMissingInKey) {
            start = 0;
            break;
        }
        if (!earlier.clipOnlyChange) {
            const Segment* s = clipDisplaySegmentIn(earlier, figureId, segmentId);
            // The segment showed another clip here, so this clip's play began at the following
            // key; again the span stays out.
            if (s && s->segGroupId != clipId) {
                start = 0;
                break;
            }
        }
        if (w >= 0 && w < length) {
            start = w;
            o += span;
            break;
        }
        // A frame beyond the clip counts as 0 from this key on, so its span does belong to the
        // play.
        if (w >= length) {
            start = 0;
            if (!earlier.clipOnlyChange)
                if (Segment* s = clipDisplaySegmentIn(earlier, figureId, segmentId))
                    s->segGroupFrame = 0;
            o += span;
            break;
        }
        o += span;
        // The first key also says play on, so the clip has been running since that key, from frame
        // 0.
        if (i == 0 && start == -1)
            start = 0;
    }
    // A break on a missing key leaves the start unset; the frames summed so far then count from 0.
    if (start < 0)
        start = 0;
    return static_cast<int>((start + o) % length);
}

// Gives a position that may lie between two clip frames. The whole index is worked out first,
// repairs included, and is the answer whenever blending is off or the scene frame does not lie
// between two keys with a stored frame.
double getGroupFramePosition(Director& d, int keyFrame, int offset, int layer, int figureId,
                             int segmentId)
{
    const int f = keyFrame + offset;
    const int index = getGroupFrameIndex(d, keyFrame, offset, layer, figureId, segmentId, -1);
    const double fallback = index;
    if (layer < 0 || layer >= static_cast<int>(d.layers.size()))
        return fallback;
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    const auto key = frames.find(keyFrame);
    if (frames.empty() || key == frames.end())
        return fallback;
    // The blend switch sits on the segment, so it is read from a content key even when the key in
    // force is clip-only.
    const int c = key->second.clipOnlyChange ? d.prevContentKeyframeAbs(layer, keyFrame) : keyFrame;
    const auto content = frames.find(c);
    if (c < 0 || content == frames.end() || content->second.clipOnlyChange)
        return fallback;
    const Figure* figure = content->second.findFigure(figureId);
    if (!figure)
        return fallback;
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0 || position >= static_cast<int>(figure->segments.size()))
        return fallback;
    const Segment& segment = figure->segments[static_cast<std::size_t>(position)];
    if (!segment.blendGroupFrames)
        return fallback;
    int prevKey = -1;
    int prevValue = 0;
    int nextKey = -1;
    int nextValue = 0;
    // Looks for the nearest stored frame on each side of the scene frame. Stopping at the first
    // later key relies on the keys coming in ascending order.
    for (const auto& [k, frame] : frames) {
        int value = 0;
        if (frame.clipOnlyChange) {
            const ClipChange* change = clipDisplayChange(frame, figureId, segmentId);
            if (!change)
                continue;
            value = change->groupFrame;
        } else {
            const int stored = storedClipFrameAtKey(frame, figureId, segmentId);
            if (stored == kMissingInKey)
                continue;
            value = stored;
        }
        // Keys set to play on, or with another negative setting, fix no position and are passed
        // over as blend ends.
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
    // On the earlier key itself, or without a later one, there is nothing to blend and the whole
    // index stands.
    if (prevKey < 0 || nextKey < 0 || f == prevKey)
        return fallback;
    int type = 0;
    int step = 1;
    // The easing comes from a content key: for a clip-only key, from the content key before it.
    const int tweenKey =
        frames.at(prevKey).clipOnlyChange ? d.prevContentKeyframeAbs(layer, prevKey) : prevKey;
    const auto tweenAt = frames.find(tweenKey);
    if (tweenAt != frames.end() && !tweenAt->second.clipOnlyChange) {
        type = tweenAt->second.tweenType;
        step = tweenAt->second.tweenStepAmount;
    }
    const double t = Director::getTweenStepPercentage(nextKey - prevKey, f - prevKey, type, step);
    // With 2 stored at key 10 and 6 at key 20, frame 15 at half way gives 2 + 4 × 0.5 = 4.
    const double pos = prevValue + (nextValue - prevValue) * t;
    const Group* clip = clipDisplayFindClip(d, segment.segGroupId);
    const int length = clip ? clip->duration() : 0;
    // A stored value may lie beyond the clip, so the result is kept within its frames; a missing
    // clip gives 0.
    const double upper = length < 2 ? 0.0 : length - 1.0;
    return std::clamp(pos, 0.0, upper);
}

// Passes the weight of a link's parent on to its child, on the linked segment, for the figures
// from first up to but not including last. It writes into these figures, so callers pass copies
// and not the clip's own keys.
void applyGroupMorphLinks(const Group& clip, const MorphWeightMap& weights, Figure* first,
                          Figure* last)
{
    if (clip.morphLinks.empty() || weights.empty())
        return;
    for (Figure* figure = first; figure && figure != last; ++figure) {
        for (Segment& segment : figure->segments) {
            // A link drives the clip shown by a segment, so a segment that shows none is left
            // alone.
            if (segment.segGroupId == -1)
                continue;
            for (const MorphLink& link : clip.morphLinks) {
                if (link.figureId != figure->id || link.segmentId != segment.id)
                    continue;
                const auto weight = weights.find(link.parent);
                // Without a weight for the parent, the child keeps the weight it already has.
                if (weight == weights.end() || link.child.isEmpty())
                    continue;
                // Replaces an earlier weight; of two links to the same child on one segment, the
                // later one in the list wins.
                segment.morphWeights[link.child] = weight->second;
            }
        }
    }
}

// Returns the clip's own key, a cached frame or the shared empty one, so the caller must not treat
// the result as its own. A cached frame lasts until its entry is pushed out or the cache is
// cleared; copy it before asking for another.
const Frame& resolveGroupFrame(Director& d, int clipId, int clipFrame,
                               const MorphWeightMap& weights)
{
    const Group* clip = clipDisplayFindClip(d, clipId);
    if (!clip || !clip->hasPoses())
        return sharedEmptyFrame();
    // Frames outside the clip show its nearest end: in a clip of 10 frames, -3 becomes 0 and 25
    // becomes 9.
    const int c = clipFrame < 0 ? 0 : std::min(clipFrame, clip->duration() - 1);
    // 3. A stored key that nothing changes is returned itself.
    const Frame* key = clip->layers.size() == 1 ? clip->keyAt(0, c) : nullptr;
    // The stored key will do only when it is the clip's one layer and neither links nor weights
    // would alter it.
    if (key && clip->morphLinks.empty() &&
        (weights.empty() || key->figures.empty() || morphFrameIsAtRest(*key, weights)))
        return *key;
    // 4. The signature of the clip's structure and of the weights.
    quint64 signature =
        (quint64(clip->layers.size()) << 48) ^ (quint64(clip->morphLinks.size()) << 32);
    // The multiplication before each key number is added makes the order of keys count. The
    // arithmetic is unsigned, so overflow just wraps.
    for (const Layer& layer : clip->layers)
        for (const auto& [frame, content] : layer.frames)
            signature =
                (signature ^ morphMatchedWeightSignature(content, weights)) * 1315423911ULL +
                quint64(qint64(frame));
    ResolvedClipFrames& cache = resolvedClipFrames();
    // The same clip frame under other weights has another signature and its own entry, so two
    // instances with different expressions can both stay cached.
    for (const ResolvedClipFrameEntry& entry : cache.entries)
        if (entry.clipId == clipId && entry.clipFrame == c && entry.signature == signature &&
            entry.generation == cache.generation)
            return *entry.resolved;
    // 6. Built from every visible layer that has keys.
    auto built = std::make_unique<Frame>();
    for (const Layer& layer : clip->layers) {
        if (!layer.visible || layer.frames.empty())
            continue;
        const Frame pose = clipDisplayLayerPose(d, layer, c, weights);
        // Figures are added in layer order, which fixes their order in the merged frame.
        for (const Figure& figure : pose.figures)
            built->figures.push_back(figure);
    }
    clipDisplayApplyLinks(*clip, weights, *built);
    // With nothing built, a stored key is returned as it is and no entry is made.
    if (key && built->figures.empty())
        return *key;
    // Comes after the links, because the render items must reflect the weights that these set.
    clipDisplayRebuildRenderItems(d, *built);
    // Makes room before the push, which keeps the limit of 16. The oldest entry's frame is
    // destroyed here, even if it was used a moment ago.
    while (cache.entries.size() >= 16)
        cache.entries.pop_front();
    ResolvedClipFrameEntry entry;
    entry.clipId = clipId;
    entry.clipFrame = c;
    entry.signature = signature;
    entry.generation = cache.generation;
    entry.resolved = std::move(built);
    cache.entries.push_back(std::move(entry));
    ++cache.builds;
    return *cache.entries.back().resolved;
}

// Resolves a single layer, without the cache, and returns a frame that the caller owns. A missing
// or hidden layer, or one without keys, gives an empty frame.
Frame resolveClipLayerPose(Director& d, int clipId, int layerIndex, int clipFrame,
                           const MorphWeightMap& weights)
{
    const Group* clip = clipDisplayFindClip(d, clipId);
    if (!clip || layerIndex < 0 || layerIndex >= static_cast<int>(clip->layers.size()))
        return Frame();
    const Layer& layer = clip->layers[static_cast<std::size_t>(layerIndex)];
    if (!layer.visible || layer.frames.empty())
        return Frame();
    // The inner floor of 1 keeps the upper end at 0 or more for a clip that reports no length.
    const int c = clipFrame < 0 ? 0 : std::min(clipFrame, std::max(clip->duration(), 1) - 1);
    Frame pose = clipDisplayLayerPose(d, layer, c, weights);
    clipDisplayApplyLinks(*clip, weights, pose);
    clipDisplayRebuildRenderItems(d, pose);
    return pose;
}

// Turns the instance's position into a frame to draw: one clip frame or a blend of two, then the
// look offset. On false, out and outClipFrame are left as they were.
bool resolveClipInstanceDisplay(Director& d, int layer, int keyFrame, int offset, int figureId,
                                int segmentId, int clipId, Frame& out, int& outClipFrame,
                                int recordingFrame)
{
    const Group* clip = clipDisplayFindClip(d, clipId);
    if (!clip || !clip->hasPoses())
        return false;
    const int last = std::max(clip->duration(), 1) - 1;
    // 3-5. (A motion recording override comes with motion capture.)
    double p =
        keyFrame < 0 ? 0.0 : getGroupFramePosition(d, keyFrame, offset, layer, figureId, segmentId);
    // A position of -1, when no frame could be found, becomes 0 here, so the instance shows the
    // clip's first frame.
    p = std::clamp(p, 0.0, double(last));
    // The tiny margins absorb rounding: 2.9999999999 gives 3 for both lo and hi instead of a blend
    // of 2 and 3. A true 2.25 gives 2 and 3.
    const int lo = std::clamp(static_cast<int>(std::floor(p + 1e-9)), 0, last);
    const int hi = std::clamp(static_cast<int>(std::ceil(p - 1e-9)), 0, last);
    // The scene frame at which weights and look offset are read. A recording frame replaces it
    // here but does not change the position p.
    const int w = recordingFrame >= 0 ? recordingFrame : (keyFrame < 0 ? 0 : keyFrame + offset);
    const MorphWeightMap weights = d.getMorphWeightsAt(w, layer, figureId, segmentId);
    Frame frame;
    if (lo == hi || p - lo < 0.0001) {
        frame = resolveGroupFrame(d, clipId, lo, weights);
    } else {
        // Copied, not held by reference, because the second call may push the first frame out of
        // the cache. For p = 2.25 the blend weight is 0.25.
        const Frame a = resolveGroupFrame(d, clipId, lo, weights);
        const Frame b = resolveGroupFrame(d, clipId, hi, weights);
        frame = d.tweenFrames(a, b, p - lo, layer, false);
    }
    // 9. The look offset moves the clip's look targets.
    const QPointF look = d.getLookOffsetAt(w, layer, figureId, segmentId);
    // A zero offset would move nothing, so the rebuild is spared.
    if (!clip->lookTargets.empty() && (look.x() != 0.0 || look.y() != 0.0)) {
        std::vector<Figure> figures(frame.figures.begin(), frame.figures.end());
        std::vector<int> moved;
        for (Figure& figure : figures) {
            bool any = false;
            for (Segment& segment : figure.segments) {
                if (std::find(clip->lookTargets.begin(), clip->lookTargets.end(), segment.id) ==
                    clip->lookTargets.end())
                    continue;
                // The offset is added to the segment's own vector: length 10 at angle 0 with a
                // look of (2, 3) gives (12, 3). Length and angle are then brought into line with
                // that location.
                segment.setLocation(QPointF(segment.length * std::cos(segment.angle) + look.x(),
                                            segment.length * std::sin(segment.angle) + look.y()));
                segment.setLengthAndAngle();
                any = true;
            }
            if (any)
                moved.push_back(figure.id);
        }
        // The figures must be back in the frame before the rebuild, which works on the frame; only
        // the figures that moved are rebuilt.
        frame.figures = figures;
        for (int id : moved) {
            std::unordered_set<int> visited;
            d.buildRenderItemsRecursive(frame, 0, id, false, visited);
        }
    }
    out = frame;
    // The lower of the two frames, even in a blend: a position of 2.25 reports 2.
    outClipFrame = lo;
    return true;
}

// Measures how far the look targets may travel from the middle, in x and in y. Each target is
// measured by the artwork around it or, failing that, by its own size, and the tightest result
// wins. Without a clip, targets or measurable art the answer is 120 both ways.
QPointF lookOffsetHalfRange(Director& d, int clipId)
{
    const QPointF unknown(120.0, 120.0);
    const Group* clip = clipDisplayFindClip(d, clipId);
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
        // A target does not count as its own descendant, so its own artwork is not part of the art
        // that it carries.
        if (s.id == target || s.id < 0)
            return false;
        int id = s.id;
        // The limit also ends the walk when parents form a ring.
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
                // Bounds without area are left out, since they would stretch the union to a bare
                // point or line.
                if (bounds.width() > 0.0 && bounds.height() > 0.0)
                    art = art.isNull() ? bounds : art.united(bounds);
            }
            if (!(art.width() > 0.0 && art.height() > 0.0))
                continue;
            // Used when no socket is found: half the longer side, at least 4. Art of 30 × 20 gives
            // 15; art of 5 × 4 gives 4.
            const double h = std::max(0.5 * std::max(art.width(), art.height()), 4.0);
            QPointF candidate(h, h);
            // The smallest artwork around the target's artwork is its socket.
            const QPointF centre = art.center();
            double bestArea = -1.0;
            QRectF best;
            for (const Figure& other : pose.figures) {
                for (const Segment& s : other.segments) {
                    // The target and everything it carries are left out, or the art could be
                    // picked as its own socket.
                    if (other.id == figure.id && (s.id == target || descends(figure, s, target)))
                        continue;
                    const QRectF r = utilities.segmentArtworkBounds(other, s);
                    if (!(r.width() > 0.0 && r.height() > 0.0) || !r.contains(centre))
                        continue;
                    // Artwork more than 12 times larger in both directions is passed over. Around
                    // art of 10 × 10, a shape of 130 × 130 is skipped while one of 130 × 100 still
                    // counts.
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
                // One offset moves all targets, so each axis takes the smaller value: (30, 20) and
                // (25, 28) give (25, 20).
                running = QPointF(std::min(running.x(), candidate.x()),
                                  std::min(running.y(), candidate.y()));
            }
        }
    }
    if (!any)
        return unknown;
    return QPointF(std::max(running.x(), 1.0), std::max(running.y(), 1.0));
}

// Destroys the cached frames, so references from resolveGroupFrame that point into the cache end
// here. The count of builds goes on.
void clearResolvedClipFrames()
{
    ResolvedClipFrames& cache = resolvedClipFrames();
    cache.entries.clear();
    ++cache.generation;
}

// At most 16, and 0 right after a clearing.
int resolvedClipFrameCount()
{
    return static_cast<int>(resolvedClipFrames().entries.size());
}

// Cache hits and stored keys returned directly do not raise it, so an unchanged number between two
// calls shows that nothing was rebuilt.
int resolvedClipFrameBuilds()
{
    return resolvedClipFrames().builds;
}
