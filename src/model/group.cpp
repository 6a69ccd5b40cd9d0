/*
 * Implements a clip: copying it, finding poses in its layers, working out which frame a nested
 * clip shows, and maintaining its look targets and morph links. Each layer keeps its keys in a map
 * ordered by frame number, so the first and last entries are its earliest and latest keys. The
 * nested frame is not stored per frame but rebuilt from the keys at each call, by walking back
 * through the layer that holds the instance.
 */
#include "model/group.h"

#include <algorithm>
#include <optional>

namespace {

const Segment* findSegment(const Figure& figure, int segmentId)
{
    for (const Segment& segment : figure.segments)
        if (segment.id == segmentId)
            return &segment;
    return nullptr;
}

// One instance of a nested clip inside this clip, seen from the keys of one layer.
struct Instance
{
    int figureId;
    int segmentId;

    // Returns the first change that names both ids, or null when the key says nothing about this
    // instance.
    const ClipChange* entry(const Frame& frame) const
    {
        for (const ClipChange& change : frame.clipChanges)
            if (change.figureId == figureId && change.segmentId == segmentId)
                return &change;
        return nullptr;
    }

    const Segment* segment(const Frame& frame) const
    {
        const Figure* figure = frame.findFigure(figureId);
        return figure ? findSegment(*figure, segmentId) : nullptr;
    }

    bool mentionedBy(const Frame& frame) const
    {
        // A clip-only key speaks through its change list and a normal key through its figures, so
        // each kind is searched in its own place.
        return frame.clipOnlyChange ? entry(frame) != nullptr : segment(frame) != nullptr;
    }

    // The clip frame a key sets: empty ("missing") when a normal key lacks the instance.
    std::optional<int> setting(const Frame& frame) const
    {
        // A clip-only key without an entry, or with -2, yields -1 rather than empty: it leaves the
        // instance playing and does not count as lacking it.
        if (frame.clipOnlyChange) {
            const ClipChange* change = entry(frame);
            return change && change->groupFrame != -2 ? change->groupFrame : -1;
        }
        const Segment* s = segment(frame);
        if (!s)
            return std::nullopt;
        return s->segGroupFrame;
    }
};

// The length must be above zero. The remainder of a negative value is lifted into range, so -1
// with length 5 gives 4.
int wrap(long long value, int length)
{
    long long r = value % length;
    if (r < 0)
        r += length;
    return static_cast<int>(r);
}

} // namespace

Group::Group() = default;

// QObject cannot be copied, so the base starts fresh and parent and connections are not taken
// over.
Group::Group(const Group& other) : QObject()
{
    copyContent(other);
}

Group& Group::operator=(const Group& other)
{
    if (this != &other)
        copyContent(other);
    return *this;
}

Group::~Group() = default;

// Both the copy constructor and assignment rely on this list; a new field missing here would be
// silently lost in copies.
void Group::copyContent(const Group& other)
{
    layers = other.layers;
    morphLinks = other.morphLinks;
    x = other.x;
    y = other.y;
    length = other.length;
    width = other.width;
    id = other.id;
    path = other.path;
    name = other.name;
    handleStart = other.handleStart;
    handleEnd = other.handleEnd;
    lookTargets = other.lookTargets;
    mouthSetup = other.mouthSetup;
}

bool Group::hasPoses() const
{
    return std::any_of(layers.begin(), layers.end(),
                       [](const Layer& layer) { return !layer.frames.empty(); });
}

// Keys at 0 and 24 give 25 frames. Hidden layers count too, and a clip without keys lasts one
// frame.
int Group::duration() const
{
    int result = 1;
    for (const Layer& layer : layers)
        if (!layer.frames.empty())
            result = std::max(result, layer.frames.rbegin()->first + 1);
    return result;
}

// Finds only a key exactly at the frame, not one held from earlier.
const Frame* Group::keyAt(int layerIndex, int frame) const
{
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers.size()))
        return nullptr;
    const auto& frames = layers[static_cast<size_t>(layerIndex)].frames;
    const auto it = frames.find(frame);
    return it == frames.end() ? nullptr : &it->second;
}

Frame* Group::keyAt(int layerIndex, int frame)
{
    return const_cast<Frame*>(std::as_const(*this).keyAt(layerIndex, frame));
}

// The exact match is looked up in layer 0 alone; otherwise the earliest key of the first layer
// with keys is used, whatever the frame asked for.
const Frame* Group::poseSlot(int frame) const
{
    if (const Frame* exact = keyAt(0, frame))
        return exact;
    for (const Layer& layer : layers)
        if (!layer.frames.empty())
            return &layer.frames.begin()->second;
    return nullptr;
}

Frame* Group::poseSlot(int frame)
{
    return const_cast<Frame*>(std::as_const(*this).poseSlot(frame));
}

Frame Group::firstPose() const
{
    for (const Layer& layer : layers)
        if (!layer.frames.empty())
            return layer.frames.begin()->second;
    return Frame();
}

// Merges the figures of all visible layers into one pose, in layer order. Only figures are
// gathered; the other fields of the result stay at their defaults.
Frame Group::poseHeld(int frame) const
{
    Frame held;
    const int at = std::max(frame, 0);
    for (const Layer& layer : layers) {
        if (!layer.visible)
            continue;
        if (const Frame* key = layer.getActiveFrame(at))
            held.figures.insert(held.figures.end(), key->figures.begin(), key->figures.end());
    }
    return held;
}

// A set frame holds the nested clip still, while a negative setting lets it play on from an
// earlier key. With keys at 0 (set to 3), 10 and 20 (both -1), the same clip throughout, no offset
// and length 12, parent frame 25 counts 5 + 10 + 10 + 3 = 28 and shows frame 4.
int Group::nestedClipFrame(int parentFrame, int figureId, int segmentId, int clipLength,
                           int startOffset) const
{
    if (clipLength < 2)
        return 0;
    const int base = std::max(startOffset, 0);
    const int p = std::max(parentFrame, 0);
    const Instance instance{figureId, segmentId};

    // The host layer is the last one whose keys mention the instance.
    const Layer* host = nullptr;
    for (auto it = layers.rbegin(); it != layers.rend() && !host; ++it)
        for (const auto& entry : it->frames)
            if (instance.mentionedBy(entry.second)) {
                host = &*it;
                break;
            }
    if (!host)
        return wrap(base, clipLength);

    std::vector<int> keyFrames;
    std::vector<const Frame*> keys;
    for (const auto& entry : host->frames) {
        keyFrames.push_back(entry.first);
        keys.push_back(&entry.second);
    }
    // Before the host's first key the clip waits at its start offset. This also guarantees that
    // the search below finds an index of at least 0.
    if (p < keyFrames.front())
        return wrap(base, clipLength);

    // Picks the last key at or before p: with keys at 0, 10 and 20, p 15 gives index 1.
    int t = static_cast<int>(std::upper_bound(keyFrames.begin(), keyFrames.end(), p) -
                             keyFrames.begin()) -
            1;
    // Clip-only keys that set nothing for this instance are passed over, so the time since them is
    // counted from the key that does apply.
    while (t > 0 && keys[t]->clipOnlyChange) {
        const ClipChange* change = instance.entry(*keys[t]);
        if (change && change->groupFrame != -2)
            break;
        --t;
    }
    const long long elapsed = static_cast<long long>(p) - keyFrames[t];

    // A held frame ignores the start offset, and one beyond the clip's end falls back to 0.
    const int s = instance.setting(*keys[t]).value_or(-1);
    if (s >= clipLength)
        return 0;
    if (s >= 0)
        return s;

    long long acc = elapsed + base;
    if (t == 0)
        return wrap(acc, clipLength);

    // The clip the chain of keys shows: the first normal key, walking back, that names one.
    int shownClip = -1;
    for (int k = t; k >= 0; --k) {
        // Clip-only keys name no clip, and -2 on a normal key defers to an earlier one, so both
        // are skipped. A normal key without the instance ends the search.
        if (keys[k]->clipOnlyChange)
            continue;
        const Segment* segment = instance.segment(*keys[k]);
        if (!segment)
            break;
        if (segment->segGroupId == -2)
            continue;
        shownClip = segment->segGroupId;
        break;
    }

    // Adds the span between keys while playback continues unbroken, until a key with a set frame
    // gives the starting point.
    for (int c = t; c >= 1; --c) {
        const Frame& previous = *keys[c - 1];
        const std::optional<int> setting = instance.setting(previous);
        if (!setting)
            break;
        if (!previous.clipOnlyChange) {
            // The segment cannot be null here: for a normal key, setting() is empty when the
            // segment is absent, and that case has already left the loop.
            const int clip = instance.segment(previous)->segGroupId;
            // A different clip, or none, breaks the chain before its span is added, so playback
            // counts from the later key.
            if (clip < 0 || (shownClip >= 0 && clip != shownClip))
                break;
        }
        acc += keyFrames[c] - keyFrames[c - 1];
        int l = *setting;
        if (l >= clipLength)
            l = 0;
        if (l >= 0)
            return wrap(acc + l, clipLength);
    }
    return wrap(acc, clipLength);
}

bool Group::referencesGroup(int groupId) const
{
    // Negative values in segGroupId are markers rather than clip ids, so they must not match. The
    // search covers direct uses only, not clips inside other clips.
    if (groupId < 0)
        return false;
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                for (const Segment& segment : figure.segments)
                    if (segment.segGroupId == groupId)
                        return true;
    return false;
}

QPointF Group::handleLocalPoint(const QPointF& point) const
{
    // The middle (0.5, 0.5) maps to the origin, and both axes use the larger dimension. With width
    // 40 and length 20, (1, 0.5) becomes (20, 0).
    double s = std::max(width, length);
    // The negated test also catches NaN, so a clip without a usable size still gets spread-out
    // handles.
    if (!(s > 1e-9))
        s = 10.0;
    return QPointF((point.x() - 0.5) * s, (point.y() - 0.5) * s);
}

bool Group::isLookTarget(int segmentId) const
{
    return std::find(lookTargets.begin(), lookTargets.end(), segmentId) != lookTargets.end();
}

void Group::setLookTarget(int segmentId, bool on)
{
    const auto it = std::find(lookTargets.begin(), lookTargets.end(), segmentId);
    // The id is added only when absent, so repeated calls create no duplicates.
    if (on && it == lookTargets.end())
        lookTargets.push_back(segmentId);
    else if (!on && it != lookTargets.end())
        lookTargets.erase(it);
}

void Group::pruneMissingLookTargets()
{
    // One appearance in any key of any layer, hidden or not, is enough to keep a target.
    const auto present = [this](int segmentId) {
        for (const Layer& layer : layers)
            for (const auto& entry : layer.frames)
                for (const Figure& figure : entry.second.figures)
                    if (findSegment(figure, segmentId))
                        return true;
        return false;
    };
    std::erase_if(lookTargets, [&](int segmentId) { return !present(segmentId); });
}

void applyGroupMorphLinks(const Group& clip, const MorphWeightMap& weights, Figure* first,
                          Figure* last)
{
    if (clip.morphLinks.empty() || weights.empty())
        return;
    // The figures form a contiguous range with last excluded; a null first does nothing.
    for (Figure* figure = first; figure && figure != last; ++figure) {
        for (Segment& segment : figure->segments) {
            if (segment.segGroupId == -1)
                continue;
            for (const MorphLink& link : clip.morphLinks) {
                if (link.figureId != figure->id || link.segmentId != segment.id)
                    continue;
                const auto weight = weights.find(link.parent);
                // When the parent has no weight, the segment keeps whatever weight it already had
                // for the child.
                if (weight == weights.end() || link.child.isEmpty())
                    continue;
                // Other weights of the segment stay, and if several links name the same child, the
                // last one with a weight wins.
                segment.morphWeights[link.child] = weight->second;
            }
        }
    }
}
