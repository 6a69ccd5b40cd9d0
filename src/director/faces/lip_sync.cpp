// Writing the lip-sync tool's mouth cues onto the timeline: as image or clip-frame switches of a
// mouth segment, or as keys of one morph channel of a mouth clip. Each apply is one undo step; a
// failed apply leaves the layer as it was.
#include "director/core/director.h"
#include "director/core/thumbnail_keys.h"
#include "director/edit/layer_lock.h"

#include "director/properties/caddy_target.h"
#include "director/undo/layer_map_snapshot.h"
#include "face/clip_change_edit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The messages are marked with QT_TRANSLATE_NOOP, which leaves the plain text in place, so the
// lookup happens here at run time. The context must stay "Director", as in the markers, or the
// lookup finds no translation and gives back the source text.
QString lipSyncTr(const char* text)
{
    return QCoreApplication::translate("Director", text);
}

// Returns false in every case so that a caller can report and leave in one statement. A null
// `error` means that the caller does not want the text.
bool lipSyncFail(QString* error, const char* text)
{
    if (error)
        *error = lipSyncTr(text);
    return false;
}

// Brings a tool's cue name to the form that the shape maps use as keys. The map side is not
// normalised, so its keys have to be trimmed and lower case already: " ETC " is looked up as
// "other".
QString normalisedCue(const QString& name)
{
    const QString cue = name.trimmed().toLower();
    return cue == QLatin1String("etc") ? QStringLiteral("other") : cue;
}

// Tool frames stretched onto the sound clip's body: tool frame 1 is the clip's first frame.
struct CueTiming
{
    // Absolute timeline frame on which the sound clip starts.
    int start = 0;
    // Length of the clip's body in timeline frames. Both apply methods refuse a body of zero or
    // less before they use the timing.
    int body = 0;
    // Length of the cue list in tool frames. It is the divisor in offset(), so it must stay above
    // zero; datDurationOf and the fallbacks given to it see to that.
    int datDuration = 1;

    // One past the last frame of the body, so every range built on it is half-open.
    int end() const { return start + body; }
    int offset(int toolFrame) const
    {
        // With a body of 48 and a datDuration of 24, tool frame 13 gives 12 * 48 / 24 = 24 frames
        // into the clip. Frames below 1 count as 1.
        const double off = (std::max(1, toolFrame) - 1) * double(body) / double(datDuration);
        // The result may equal the body, which is the clip's end and no longer a frame of it;
        // lipSyncKeys drops such a cue.
        return std::clamp(int(std::lround(off)), 0, body);
    }
};

// The last cue frame above 1, less one; `fallback` when the last usable frame is 1 or there is
// none.
int datDurationOf(const Director::LipSyncCues& cues, int fallback)
{
    // Searched from the back, because the last usable cue marks where the list ends.
    for (auto it = cues.rbegin(); it != cues.rend(); ++it) {
        if (it->first < 1)
            continue;
        // Cues at 1, 13 and 25 give 24, so that offset(25) lands exactly on the end of the body. A
        // last frame of 1 would give a length of zero, hence the fallback.
        return it->first > 1 ? it->first - 1 : fallback;
    }
    return fallback;
}

// (absolute frame, map value) for every cue that still sounds at or after fromAbs, at most one per
// frame: a later cue at the same frame wins.
template <typename Value, typename Same>
std::vector<std::pair<int, Value>> lipSyncKeys(const Director::LipSyncCues& cues,
                                               const QHash<QString, Value>& map,
                                               const CueTiming& timing, int fromAbs, Same same)
{
    // Cues in rising frame order give keys in rising frame order. The binary searches in both
    // apply methods depend on that order.
    std::vector<std::pair<int, Value>> keys;
    // With start 100, body 48, datDuration 24, fromAbs 110 and mapped cues at 1, 13 and 25, the
    // first cue sounds over 100 to 123 and is keyed at 110, the second is keyed at 124, and the
    // third lies on the end and gets no key.
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const int off = timing.offset(cues[i].first);
        // A cue sounds until the next one begins, whether or not that next one is in the map; the
        // last cue sounds until the clip ends.
        const int spanEnd =
            i + 1 < cues.size() ? timing.start + timing.offset(cues[i + 1].first) : timing.end();
        // A cue missing from the map writes nothing, so the shape of the cue before it simply
        // stays in force.
        const auto found = map.constFind(normalisedCue(cues[i].second));
        // Four reasons to skip: no value for the name, a span that is over before fromAbs, a start
        // on the clip's end, and a span that rounding has shrunk to nothing because the next cue
        // falls on the same frame.
        if (found == map.constEnd() || fromAbs >= spanEnd || off >= timing.body ||
            timing.start + off >= spanEnd)
            continue;
        // A cue already sounding at fromAbs is keyed there instead of at its own start, so the
        // mouth is right from the first frame written.
        const int frame = std::max(fromAbs, timing.start + off);
        if (!keys.empty() && keys.back().first == frame) {
            if (!same(keys.back().second, *found))
                keys.back().second = *found;
        } else {
            keys.emplace_back(frame, *found);
        }
    }
    return keys;
}

// Looks in this one key only and gives null when the figure or the segment is not in it. The
// pointer goes into the figure's segment vector, so use it before anything adds or removes
// segments.
Segment* lipSyncSegment(Frame& frame, int figureId, int segmentId)
{
    Figure* figure = frame.findFigureMutable(figureId);
    if (!figure)
        return nullptr;
    const int at = figure->getSegmentPosition(segmentId);
    return at < 0 ? nullptr : &figure->segments[static_cast<std::size_t>(at)];
}

// A negative layer fails here. The apply methods replace it with the active layer before they ask.
bool layerIndexValid(const Director& d, int layer)
{
    return layer >= 0 && layer < static_cast<int>(d.layers.size());
}

// A clip-only key at `frame` holding one change for the segment.
Frame lipSyncClipOnlyFrame(const ClipChange& change)
{
    Frame frame;
    frame.clipOnlyChange = true;
    frame.clipChanges.push_back(change);
    return frame;
}

} // namespace

// Removes this segment's switches from the clip-only keys in [first, end); keys left without any
// change go.
void clearLipSyncClipChanges(Director& d, int layer, int figureId, int segmentId, int first,
                             int end)
{
    if (!layerIndexValid(d, layer))
        return;
    auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    // The iterator moves on at the bottom of the loop only, since erasing a key already yields the
    // one after it.
    for (auto it = frames.lower_bound(first); it != frames.end() && it->first < end;) {
        Frame& frame = it->second;
        // Content keys are passed over: their shape sits in the segment itself, and the apply
        // method rewrites it later.
        if (frame.clipOnlyChange) {
            auto change = std::find_if(
                frame.clipChanges.begin(), frame.clipChanges.end(), [&](const ClipChange& c) {
                    return c.figureId == figureId && c.segmentId == segmentId;
                });
            if (change != frame.clipChanges.end())
                frame.clipChanges.erase(change);
            if (frame.clipChanges.empty()) {
                // Thumbnails are stored by key frame, so the picture has to go with its key.
                d.thumbnails.erase(it->first);
                it = frames.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// Makes the segment show `index` from `frame` on. Between keys the switch is a clip-only key of
// its own, also after the last content key: writing it into the content key before would show the
// last cue's shape from that key on, frames before the sound included.
bool writeLipSyncClipIndex(Director& d, int layer, int frame, int figureId, int segmentId,
                           int index, bool imageGroup)
{
    if (!layerIndexValid(d, layer) || frame < 0)
        return false;
    auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return false;
    // A frame for which no base key is found takes no switch.
    const auto [base, offset] = d.getBaseFrameAndOffset(frame, layer, false);
    if (base < 0)
        return false;
    // The index goes into one of two fields and the other gets -2. Index 3 becomes groupFrame -2
    // and imageIndex 3 for an image group, and groupFrame 3 and imageIndex -2 for a clip.
    const int groupFrame = imageGroup ? -2 : index;
    const int imageIndex = imageGroup ? index : -2;
    // Three cases follow: no key at the frame, a clip-only key, and a content key.
    auto at = frames.find(frame);
    if (at == frames.end()) {
        if (offset == 0)
            return false;
        ClipChange change;
        change.figureId = figureId;
        change.segmentId = segmentId;
        change.groupFrame = groupFrame;
        change.imageIndex = imageIndex;
        frames.emplace(frame, lipSyncClipOnlyFrame(change));
        return true;
    }
    // The key may already hold changes of other segments, so this one is set within it. An emplace
    // on an occupied frame would do nothing.
    if (at->second.clipOnlyChange) {
        setClipChange(at->second, figureId, segmentId, groupFrame, imageIndex);
        return true;
    }
    // A content key carries the shape in the segment itself. The write fails when the figure or
    // segment does not occur in this key, and the callers then go on to the next frame.
    Segment* segment = lipSyncSegment(at->second, figureId, segmentId);
    if (!segment)
        return false;
    if (imageGroup)
        segment->imageIndex = index;
    else
        segment->segGroupFrame = index;
    return true;
}

// Sets the channel's weight on the segment from `frame` on.
bool writeLipSyncMorphWeight(Director& d, int layer, int frame, int figureId, int segmentId,
                             const QString& channel, double value)
{
    // An empty channel name is refused here, or it would become a weight entry under an empty
    // name.
    if (!layerIndexValid(d, layer) || frame < 0 || channel.isEmpty())
        return false;
    auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return false;
    if (d.getBaseFrameAndOffset(frame, layer, false).first < 0)
        return false;
    // The same three cases as for a clip index, with the weight as the value written.
    auto at = frames.find(frame);
    if (at == frames.end()) {
        ClipChange change;
        change.figureId = figureId;
        change.segmentId = segmentId;
        // Only the weight is filled in; the new change's frame and image fields keep their
        // defaults.
        change.morphWeights[channel] = value;
        frames.emplace(frame, lipSyncClipOnlyFrame(change));
        return true;
    }
    if (at->second.clipOnlyChange) {
        setClipChangeMorphWeight(at->second, figureId, segmentId, channel, value);
        return true;
    }
    Segment* segment = lipSyncSegment(at->second, figureId, segmentId);
    if (!segment)
        return false;
    // Adds the channel when the segment has no weight for it yet and replaces it otherwise.
    // Weights of other channels stay.
    segment->morphWeights[channel] = value;
    return true;
}

bool Director::applyLipSyncToSegment(const CaddyTarget& target, const LipSyncCues& cues,
                                     const QHash<QString, int>& shapes, int soundId, int fromAbs,
                                     QString* error, QString* debug)
{
    // All refusals down to the empty key list come before the snapshot, since nothing has been
    // changed by then and nothing needs putting back.
    if (!target.valid || target.count <= 0)
        return lipSyncFail(
            error, QT_TRANSLATE_NOOP("Director", "Select a segment with images or a clip."));
    if (cues.size() < 2)
        return lipSyncFail(error,
                           QT_TRANSLATE_NOOP("Director", "Rhubarb produced no usable mouth cues."));
    const SoundClip* sound = soundClips.find(soundId);
    if (!sound)
        return lipSyncFail(error, QT_TRANSLATE_NOOP("Director", "Selected sound clip is missing."));
    // A negative layer in the target stands for the active layer.
    const int layer = target.layer < 0 ? activeLayer : target.layer;
    if (!layerIndexValid(*this, layer))
        return lipSyncFail(error, QT_TRANSLATE_NOOP("Director", "Invalid layer for lip sync."));
    if (layerLocked(*this, layer))
        return lipSyncFail(error, QT_TRANSLATE_NOOP("Director", "This layer is locked."));
    CueTiming timing;
    timing.start = sound->start;
    timing.body = soundClipBodyDurationFrames(soundId);
    if (timing.body <= 0)
        return lipSyncFail(error,
                           QT_TRANSLATE_NOOP("Director", "Selected sound has zero duration."));
    const int sceneFps = std::max(1, fps);
    // Serves when the cues themselves give no length: 1500 ms at 24 fps makes 36 frames. At least
    // 1, because the value becomes a divisor.
    const int fallback =
        std::max(1, int(std::lround(sceneFps * soundClipTrimmedSourceMs(sound->id) / 1000.0)));
    timing.datDuration = datDurationOf(cues, fallback);
    fromAbs = std::max(fromAbs, 0);

    const auto keys =
        lipSyncKeys(cues, shapes, timing, fromAbs, [](int a, int b) { return a == b; });
    // Keeps a mapped shape within the target's slots. With 5 slots, 7 becomes 4 and -1 becomes 0.
    auto shapeIndex = [&](int value) {
        return (value < 0 || target.count < 1) ? 0 : std::min(value, target.count - 1);
    };
    // Written before the test for empty keys, so the caller can see the timing even when no cue
    // falls in range. Display numbers are one above the absolute frames.
    if (debug) {
        QString& out = *debug;
        out += QStringLiteral("soundStartAbs=%1 applyFromAbs=%2 soundEndAbs=%3 bodyFrames=%4 "
                              "datDurationFrames=%5 sceneFps=%6\n")
                   .arg(timing.start)
                   .arg(fromAbs)
                   .arg(timing.end())
                   .arg(timing.body)
                   .arg(timing.datDuration)
                   .arg(fps);
        out +=
            QStringLiteral("DAT cue -> timeline (abs / 1-based display if sound starts at S):\n");
        for (const auto& [toolFrame, name] : cues) {
            const int off = timing.offset(toolFrame);
            out += QStringLiteral("  DAT %1 %2 -> abs %3 (clip+%4, display %5)\n")
                       .arg(toolFrame)
                       .arg(name)
                       .arg(timing.start + off)
                       .arg(off)
                       .arg(timing.start + off + 1);
        }
        out += QStringLiteral("Written change keys (shape index on segment):\n");
        for (const auto& [frame, value] : keys)
            out += QStringLiteral("  abs %1 (display %2) index %3\n")
                       .arg(frame)
                       .arg(frame + 1)
                       .arg(shapeIndex(value));
    }
    if (keys.empty())
        return lipSyncFail(
            error, QT_TRANSLATE_NOOP("Director",
                                     "No lip sync frames fall at or after the current frame."));

    // Both copies must be taken before the clearing below, which removes keys together with their
    // thumbnails. The snapshot also serves as the undo state.
    const LayerMapSnapshot before = captureLayerMapSnapshot(layer);
    const std::map<int, QPixmap> thumbnailsBefore = thumbnails;
    invalidateFinalFrameCache();
    // Switches left from an earlier apply would otherwise cut in between the new cues. Those
    // before fromAbs stay.
    clearLipSyncClipChanges(*this, layer, target.figureId, target.segmentId, fromAbs, timing.end());

    // This reference outlives erased and inserted keys, so the restore further down can refill the
    // same map.
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    // The active layer's pictures show the mouth of any layer: a change key of another layer
    // shows on the active keys of its span.
    std::set<int> shownKeys;
    // Collects which pictures a written key affects without drawing any yet. On the active layer a
    // clip-only key adds none.
    const auto refreshKey = [&](int frame) {
        auto at = frames.find(frame);
        if (at != frames.end() && (layer != activeLayer || !at->second.clipOnlyChange))
            for (const int key : thumbnailKeysShowingKey(*this, layer, frame))
                shownKeys.insert(key);
        invalidateFinalFrameCacheForFrame(frame);
    };
    // Content keys inside the sound keep the shape of the cue in force there rather than the one
    // they were drawn with.
    std::vector<int> contentKeys;
    for (auto it = frames.lower_bound(fromAbs); it != frames.end() && it->first < timing.end();
         ++it) {
        if (!it->second.clipOnlyChange)
            contentKeys.push_back(it->first);
    }
    for (const int key : contentKeys) {
        // Finds the last cue key at or before the content key. With cue keys at 110 and 124, a
        // content key at 124 or 130 takes the second cue's value and one at 112 the first's. One
        // lying before all cue keys takes the first value.
        auto inForce = std::upper_bound(
            keys.begin(), keys.end(), key,
            [](int frame, const std::pair<int, int>& k) { return frame < k.first; });
        const int value =
            inForce == keys.begin() ? keys.front().second : std::prev(inForce)->second;
        // A content key without this figure or segment is left alone and does not stop the others.
        if (writeLipSyncClipIndex(*this, layer, key, target.figureId, target.segmentId,
                                  shapeIndex(value), target.isImageGroup))
            refreshKey(key);
    }
    // Counts cue keys only. Content keys rewritten above do not make the apply a success by
    // themselves.
    int written = 0;
    for (const auto& [frame, value] : keys) {
        if (!writeLipSyncClipIndex(*this, layer, frame, target.figureId, target.segmentId,
                                   shapeIndex(value), target.isImageGroup))
            continue;
        ++written;
        refreshKey(frame);
    }
    // No cue could be written, yet old switches may be gone and content keys changed, so keys and
    // thumbnails both go back to the copies.
    if (written == 0) {
        frames.clear();
        for (std::size_t i = 0; i < before.keys.size(); ++i)
            frames.emplace(before.keys[i], before.frames[i]);
        thumbnails = thumbnailsBefore;
        invalidateFinalFrameCache();
        return lipSyncFail(
            error, QT_TRANSLATE_NOOP("Director",
                                     "Could not write lip sync frames onto the selected segment."));
    }
    // The set has removed duplicates, so a picture touched by several cues is asked for once. This
    // runs after all writes so that it shows the final keys.
    updateThumbnails(*this, std::vector<int>(shownKeys.begin(), shownKeys.end()));
    // Hands over the state from before the clearing, so one undo takes back clearing and writing
    // together.
    commitLayerMapReplaceUndo(layer, before);
    if (viewer)
        viewer->invalidateOnions();
    if (frameViewer)
        frameViewer->updateSize();
    updateViews(false);
    updateProperties();
    invalidateSoundTrackCache();
    setSceneDirty();
    return true;
}

bool Director::applyLipSyncMorph(const CaddyTarget& target, const LipSyncCues& cues,
                                 const QHash<QString, double>& values, const QString& channel,
                                 int soundId, int fromAbs, bool valuesArePositions, bool stepped,
                                 QString* error)
{
    // As in applyLipSyncToSegment, every refusal comes before the first edit.
    if (channel.isEmpty())
        return lipSyncFail(error, QT_TRANSLATE_NOOP("Director", "Choose a morph channel."));
    if (!target.valid || cues.size() < 2)
        return lipSyncFail(error,
                           QT_TRANSLATE_NOOP("Director", "Rhubarb produced no usable mouth cues."));
    const SoundClip* sound = soundClips.find(soundId);
    if (!sound)
        return lipSyncFail(error, QT_TRANSLATE_NOOP("Director", "Selected sound clip is missing."));
    const int layer = target.layer < 0 ? activeLayer : target.layer;
    if (!layerIndexValid(*this, layer))
        return lipSyncFail(error, QT_TRANSLATE_NOOP("Director", "Invalid layer for lip sync."));
    if (layerLocked(*this, layer))
        return lipSyncFail(error, QT_TRANSLATE_NOOP("Director", "This layer is locked."));
    CueTiming timing;
    timing.start = sound->start;
    timing.body = soundClipBodyDurationFrames(soundId);
    if (timing.body <= 0)
        return lipSyncFail(error,
                           QT_TRANSLATE_NOOP("Director", "Selected sound has zero duration."));
    // A fallback of 1 keeps the divisor above zero when the cue list gives no length.
    timing.datDuration = datDurationOf(cues, 1);
    fromAbs = std::max(fromAbs, 0);

    // The comparison answers false every time, so for two cues on one frame the later weight is
    // stored without comparing floating-point values.
    auto keys = lipSyncKeys(cues, values, timing, fromAbs, [](double, double) { return false; });
    if (!valuesArePositions) {
        // -1 is the channel's minimum, 0 its rest and 1 its maximum.
        double minimum = 0.0;
        double maximum = 1.0;
        // The channel's range is read from the mouth clip itself, not from the layer that gets the
        // keys.
        const int clipAt = getGroupPosition(target.targetId);
        const MorphChannel* found = nullptr;
        if (clipAt >= 0) {
            // The inner break ends the search of one key only, so among several keys holding the
            // channel the last one visited gives the range. morphChannelRest picks in the same
            // way.
            for (const Layer& clipLayer : groups[static_cast<std::size_t>(clipAt)].layers) {
                for (const auto& [key, frame] : clipLayer.frames) {
                    for (const MorphChannel& c : frame.morphChannels) {
                        if (c.name == channel) {
                            found = &c;
                            break;
                        }
                    }
                }
            }
        }
        if (found) {
            minimum = found->minimum;
            maximum = found->maximum;
        }
        // Without the channel the range is 0 to 1 with its rest at 0, so negative values all come
        // out as 0.
        const double rest = found ? found->restPosition() : 0.0;
        for (auto& key : keys) {
            const double v = std::clamp(key.second, -1.0, 1.0);
            // Each side of the rest is scaled on its own. With minimum -2, rest 1 and maximum 4, a
            // value of 0.5 gives 2.5, -0.5 gives -0.5 and -1 gives -2.
            key.second = v >= 0 ? rest + v * (maximum - rest) : rest + v * (rest - minimum);
        }
    }
    if (stepped && keys.size() >= 2) {
        // Hold each value until the frame before the next change instead of tweening across.
        std::vector<std::pair<int, double>> held{keys.front()};
        for (std::size_t i = 1; i < keys.size(); ++i) {
            // Keys (110, 0.2) and (124, 0.8) become (110, 0.2), (123, 0.2) and (124, 0.8).
            // Neighbouring frames leave no room for a tween and need no extra key.
            if (keys[i].first > fromAbs && keys[i].first - keys[i - 1].first > 1)
                held.emplace_back(keys[i].first - 1, keys[i - 1].second);
            held.push_back(keys[i]);
        }
        keys = std::move(held);
    }
    if (keys.empty())
        return lipSyncFail(
            error, QT_TRANSLATE_NOOP("Director",
                                     "No lip sync frames fall at or after the current frame."));

    const LayerMapSnapshot before = captureLayerMapSnapshot(layer);
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    // Reads the cue keys as a curve, for timeline keys that lie between them.
    const auto valueAt = [&](int frame) {
        auto next =
            std::upper_bound(keys.begin(), keys.end(), frame,
                             [](int f, const std::pair<int, double>& k) { return f < k.first; });
        // Ahead of the first cue key its value already holds.
        if (next == keys.begin())
            return keys.front().second;
        const auto& d = *std::prev(next);
        // Stepped values, frames past the last cue key and frames exactly on a cue key need no
        // blending.
        if (stepped || next == keys.end() || frame == d.first)
            return d.second;
        if (next->first - d.first < 2)
            return next->second;
        // Straight line between two cue keys: with (110, 0.2) and (120, 0.8), frame 115 gets 0.5.
        return d.second +
               (next->second - d.second) * double(frame - d.first) / double(next->first - d.first);
    };
    // Takes in clip-only keys as well as content keys, because either may hold an old weight in
    // the middle of the new curve. The list is made first, so the loop does not meet the keys that
    // the cues add later.
    std::vector<int> existing;
    for (auto it = frames.lower_bound(fromAbs); it != frames.end() && it->first < timing.end();
         ++it)
        existing.push_back(it->first);
    std::set<int> shownKeys;
    // Puts each present key onto the curve. A cue on the same frame writes its own value again
    // below.
    for (const int key : existing)
        if (writeLipSyncMorphWeight(*this, layer, key, target.figureId, target.segmentId, channel,
                                    valueAt(key)))
            for (const int shown : thumbnailKeysShowingKey(*this, layer, key))
                shownKeys.insert(shown);
    // Success is judged by the cue keys alone, as for image switches.
    int written = 0;
    for (const auto& [frame, value] : keys) {
        if (writeLipSyncMorphWeight(*this, layer, frame, target.figureId, target.segmentId, channel,
                                    value)) {
            ++written;
            for (const int shown : thumbnailKeysShowingKey(*this, layer, frame))
                shownKeys.insert(shown);
        }
    }
    // Pictures are redrawn only past this point, so putting the keys back is enough here.
    if (written == 0) {
        frames.clear();
        for (std::size_t i = 0; i < before.keys.size(); ++i)
            frames.emplace(before.keys[i], before.frames[i]);
        return lipSyncFail(
            error, QT_TRANSLATE_NOOP("Director",
                                     "Could not write the mouth morph onto the selected segment."));
    }
    // The whole cache is dropped once here rather than frame by frame.
    invalidateFinalFrameCache();
    updateThumbnails(*this, std::vector<int>(shownKeys.begin(), shownKeys.end()));
    commitLayerMapReplaceUndo(layer, before);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();
    return true;
}

bool Director::morphChannelChoosesFrames(int clipId, const QString& channel) const
{
    // An empty name skips the clip search and counts as not found.
    const int clipAt = channel.isEmpty() ? -1 : getGroupPosition(clipId);
    if (clipAt < 0)
        return false;
    for (const Layer& layer : groups[static_cast<std::size_t>(clipAt)].layers) {
        for (const auto& [key, frame] : layer.frames) {
            const auto c = std::find_if(frame.morphChannels.begin(), frame.morphChannels.end(),
                                        [&](const MorphChannel& m) { return m.name == channel; });
            // Another key or layer of the clip may still hold the channel, so the search goes on.
            if (c == frame.morphChannels.end())
                continue;
            for (const MorphStop& stop : c->stops)
                for (const MorphFigureDelta& figure : stop.target.figures)
                    for (const MorphSegmentDelta& segment : figure.segments)
                        if (segment.groupFrame.present() || segment.imageIndex.present())
                            return true;
        }
    }
    return false;
}

double Director::morphChannelRest(int clipId, const QString& channel) const
{
    const int clipAt = channel.isEmpty() ? -1 : getGroupPosition(clipId);
    if (clipAt < 0)
        return 0.0;
    const MorphChannel* found = nullptr;
    for (const Layer& layer : groups[static_cast<std::size_t>(clipAt)].layers) {
        for (const auto& [key, frame] : layer.frames) {
            const auto c = std::find_if(frame.morphChannels.begin(), frame.morphChannels.end(),
                                        [&](const MorphChannel& m) { return m.name == channel; });
            // Later matches replace earlier ones, so the last key visited decides. The pointer
            // refers to the stored channel and is read before this const method returns.
            if (c != frame.morphChannels.end())
                found = &*c;
        }
    }
    // An unknown channel rests at 0, the value applyLipSyncMorph also falls back on.
    return found ? found->restPosition() : 0.0;
}
