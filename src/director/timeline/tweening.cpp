// Keyframe mapping, tween progress and value mixing, and the resolved frame: what a layer shows
// at any frame, held, tweened or wiggled, with its live overlays, and the priming of its cache.
#include "director/core/director.h"

#include "director/motion/motion_queries.h"
#include "director/physics/live_physics.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "geometry/utilities.h"
#include "model/interpolation_options.h"
#include "model/tween_mix.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>

namespace {

// The pair returned when no key span holds a frame. Callers test the base for -1 or below 0, as 0
// is a real key.
constexpr std::pair<int, int> kNotCovered{-1, -1};

bool validLayerIndex(const std::vector<Layer>& layers, int layer)
{
    return layer >= 0 && layer < static_cast<int>(layers.size());
}

// Needs at least one layer: with none the upper bound would be -1, below the lower one, which
// std::clamp does not allow. Callers return early on an empty list.
int clampedLayerIndex(const std::vector<Layer>& layers, int layer)
{
    return std::clamp(layer, 0, static_cast<int>(layers.size()) - 1);
}

// Rebuilds a map keyed by frame with every key at or after `from` moved by `delta`: keys landing
// below 0 are dropped, and of two keys landing on one frame the later-visited one wins.
template <typename Value> void shiftFrameMap(std::map<int, Value>& map, int from, int delta)
{
    if (delta == 0)
        return;
    std::map<int, Value> shifted;
    for (auto& [key, value] : map) {
        // The sum is taken in long long so that a key near the int limit cannot overflow before
        // the range test drops it.
        const long long moved = key >= from ? static_cast<long long>(key) + delta : key;
        if (moved < 0 || moved > std::numeric_limits<int>::max())
            continue;
        // With from = 6 and delta = -2, keys 4 and 6 both land on 4. Keys are visited in rising
        // order, so the value that came from 6 replaces the one that stayed at 4.
        shifted.insert_or_assign(static_cast<int>(moved), std::move(value));
    }
    map = std::move(shifted);
}

} // namespace

// Finds the key a frame belongs to and the distance from it, the basis of almost every lookup
// here. A layer counts only if its first key is at 0, and its span ends at its last key: with keys
// 0 and 10, frame 10 gives {10, 0} and frame 11 is not covered.
std::pair<int, int> Director::getBaseFrameAndOffset(int frame, int layer, bool skipClipOnly) const
{
    if (!validLayerIndex(layers, layer))
        return kNotCovered;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty() || frames.begin()->first != 0 || frame < 0 || frame > frames.rbegin()->first)
        return kNotCovered;
    if (frame == 0)
        return {0, 0};
    // The key whose span holds the frame is the last key at or before it.
    auto it = std::prev(frames.upper_bound(frame));
    // Walks back over clip-only keys to the content key that sets the pose. With content keys 0
    // and 20 and a clip-only key at 10, frame 14 gives {0, 14} here but {10, 4} without the skip.
    // If no content key comes earlier, the clip-only key itself is returned.
    if (skipClipOnly && it->second.clipOnlyChange) {
        for (auto back = it; back != frames.begin();) {
            --back;
            if (!back->second.clipOnlyChange)
                return {back->first, frame - back->first};
        }
    }
    return {it->first, frame - it->first};
}

// Gives the absolute frame of the base content key, not its place in the key order, and -1 when
// the frame is not covered. keyframeSeqIndexFromAbs turns such a frame into an index.
int Director::keyframeSeqForAbsFrame(int frame, int layer) const
{
    return getBaseFrameAndOffset(frame, layer, true).first;
}

int Director::getRealFrameNumber(int frame) const
{
    return getRealFrameNumber(frame, activeLayer);
}

// An invalid layer index is clamped to the nearest layer, and an uncovered frame reads as 0
// instead of -1, so callers cannot tell it from a frame of the first key.
int Director::getRealFrameNumber(int frame, int layer) const
{
    if (layers.empty())
        return 0;
    layer = clampedLayerIndex(layers, layer);
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return 0;
    if (frame == 0)
        return frames.begin()->first;
    return std::max(getBaseFrameAndOffset(frame, layer, true).first, 0);
}

// True for every covered frame that is not its own base: a held frame with no content key after it
// counts too, and so does a clip-only key that has a content key before it.
bool Director::isTweenedFrame(int frame, int layer) const
{
    const auto [base, offset] = getBaseFrameAndOffset(frame, layer, true);
    return base >= 0 && offset > 0;
}

// Counts the keys before this one. A frame without a key also gives 0, the index of the first key,
// so a caller that must tell them apart checks for the key first, as runTweenFromFrame does.
int Director::keyframeSeqIndexFromAbs(int layer, int frame) const
{
    if (!validLayerIndex(layers, layer))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(frame);
    if (it == frames.end())
        return 0;
    return static_cast<int>(std::distance(frames.begin(), it));
}

// The reverse of keyframeSeqIndexFromAbs. Indexes outside the keys settle on the first or last
// key.
int Director::keyframeAbsFromSeqIndex(int layer, int sequenceIndex) const
{
    if (!validLayerIndex(layers, layer))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return 0;
    if (sequenceIndex < 0)
        return frames.begin()->first;
    if (sequenceIndex >= static_cast<int>(frames.size()))
        return frames.rbegin()->first;
    return std::next(frames.begin(), sequenceIndex)->first;
}

int Director::absFrameForKeyframeSeq(int sequenceIndex, int layer) const
{
    return keyframeAbsFromSeqIndex(layer, sequenceIndex);
}

// Accepts either an absolute key frame or a key index, and the frame reading wins. With keys 0, 2
// and 10, number 2 returns key 2 although index 2 is key 10; number 1 is no key, so it is read as
// an index and returns 2.
int Director::getFinalFrameNumber(int number, int layer) const
{
    if (!validLayerIndex(layers, layer))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return 0;
    if (frames.count(number) > 0)
        return number;
    if (number >= 0 && number < static_cast<int>(frames.size()))
        return std::next(frames.begin(), number)->first;
    return frames.begin()->first;
}

// Looks strictly before the frame: lower_bound turned into a reverse iterator starts at the key
// just under it. With content keys 0, 10 and 20, both 15 and 20 give 10. Getting the same frame
// back means there is no earlier content key.
int Director::prevContentKeyframeAbs(int layerIndex, int frame) const
{
    if (!validLayerIndex(layers, layerIndex))
        return frame;
    const auto& frames = layers[static_cast<std::size_t>(layerIndex)].frames;
    for (auto it = std::make_reverse_iterator(frames.lower_bound(frame)); it != frames.rend();
         ++it) {
        if (!it->second.clipOnlyChange)
            return it->first;
    }
    return frame;
}

// playheadOut is written even on failure; start, end and offset change only when true is returned.
// A span needs a content key at both ends with the playhead strictly after the first, so a
// playhead on a content key or in a held tail gives false.
bool Director::tweenSpanAtPlayhead(int& start, int& end, int& playheadOut, int& offset) const
{
    playheadOut = playhead;
    if (playing || !validLayerIndex(layers, activeLayer))
        return false;
    const auto [base, baseOffset] = getBaseFrameAndOffset(playhead, activeLayer, true);
    if (base < 0 || baseOffset <= 0)
        return false;
    const int next = nextContentKeyframeAbs(activeLayer, base);
    if (next == base)
        return false;
    start = base;
    end = next;
    offset = baseOffset;
    return true;
}

// Counts the frames strictly between this key and the next key of either kind, so a clip-only key
// ends the count: keys 0 and 10 give 9, and adding a clip-only key at 4 gives 3. The last key
// gives 0.
int Director::getTweenFrames(int key, int layer) const
{
    if (!validLayerIndex(layers, layer))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(key);
    if (it == frames.end() || std::next(it) == frames.end())
        return 0;
    return std::max(0, std::next(it)->first - key - 1);
}

int Director::getTweenType(int key, int layer) const
{
    if (!validLayerIndex(layers, layer))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(key);
    return it == frames.end() ? 0 : it->second.tweenType;
}

int Director::getTotalFrameCount() const
{
    return totalFrameCountOf(layers);
}

int Director::totalFrameCountOf(const std::vector<Layer>& layers)
{
    // A layer spans from its first key through its last: the last key's own span adds nothing.
    int total = 0;
    for (const Layer& layer : layers) {
        if (!layer.frames.empty())
            total = std::max(total, layer.frames.rbegin()->first - layer.frames.begin()->first + 1);
    }
    return total;
}

int Director::getTotalLayerFrameCount() const
{
    return getTotalLayerFrameCount(activeLayer);
}

// Counts from frame 0 whatever the first key is, so a last key at 20 gives 21. totalFrameCountOf
// measures from the first key instead; the two agree when that key is at 0.
int Director::getTotalLayerFrameCount(int layer) const
{
    if (layers.empty())
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(clampedLayerIndex(layers, layer))].frames;
    return frames.empty() ? 0 : frames.rbegin()->first + 1;
}

int Director::getMaxTimelineFrameCount() const
{
    int total = 0;
    for (const Layer& layer : layers) {
        if (!layer.frames.empty())
            total = std::max(total, layer.frames.rbegin()->first + 1);
    }
    return total;
}

// The layer's effect clips shift with its keys by the same from and delta, which keeps the effects
// over the frames they were placed on.
void Director::shiftSingleLayerFrameKeys(int layer, int from, int delta)
{
    if (delta == 0 || !validLayerIndex(layers, layer))
        return;
    Layer& target = layers[static_cast<std::size_t>(layer)];
    shiftFrameMap(target.frames, from, delta);
    for (FxClip& clip : target.fxClips)
        shiftFxClipFrames(clip, from, delta);
}

void Director::shiftLayerFrameKeys(int from, int delta)
{
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        shiftSingleLayerFrameKeys(i, from, delta);
}

// The frames still waiting for a thumbnail move by the same rule as the thumbnails themselves, or
// the list would go on naming frames that have since moved.
void Director::shiftThumbnailKeys(int from, int delta)
{
    shiftFrameMap(thumbnails, from, delta);
    if (delta == 0 || owedThumbnailFrames.empty())
        return;
    std::set<int> owed;
    for (int key : owedThumbnailFrames) {
        const long long moved = key >= from ? static_cast<long long>(key) + delta : key;
        if (moved >= 0 && moved <= std::numeric_limits<int>::max())
            owed.insert(static_cast<int>(moved));
    }
    owedThumbnailFrames = std::move(owed);
}

void Director::shiftTimelineMarkerKeys(int from, int delta)
{
    shiftFrameMap(timelineMarkers, from, delta);
}

// Moves the tracks that belong to the whole scene. Layer keys and thumbnails stay put, so a caller
// that shifts the entire timeline also needs shiftLayerFrameKeys and shiftThumbnailKeys with the
// same arguments.
void Director::shiftPropKeyframeKeys(int from, int delta)
{
    if (delta == 0)
        return;
    sceneKeys.shiftKeys(from, delta);
    soundClips.shift(from, delta);
    shiftTimelineMarkerKeys(from, delta);
}

double Director::getTweenStepPercentage(int frames, int offset, int type, int step)
{
    // A type the keys do not know eases nothing: negative ones run linear here, as those above
    // the table do (the model's own clamp would read them as Hold and freeze the span).
    return InterpolationOptions::stepProgress(frames, offset,
                                              type < 0 ? InterpolationOptions::Linear : type, step);
}

// t is not limited to 0..1, so values outside it run past a or b.
double Director::tweenValue(double a, double b, double t)
{
    return a + (b - a) * t;
}

QPointF Director::tweenPoint(const QPointF& a, const QPointF& b, double t)
{
    return QPointF(tweenValue(a.x(), b.x(), t), tweenValue(a.y(), b.y(), t));
}

QColor Director::tweenColor(const QColor& a, const QColor& b, double t)
{
    return mixBackgroundColors(a, b, t);
}

// The second argument is half a turn in the unit of the angles: pi here, 180 in tweenDegreeAngle.
// The sum is not wrapped afterwards, so a result may lie outside the usual range of one turn.
double Director::tweenAngle(double a, double b, double t)
{
    return a + shorterTurn(b - a, std::numbers::pi) * t;
}

double Director::tweenDegreeAngle(double a, double b, double t)
{
    return a + shorterTurn(b - a, 180.0) * t;
}

namespace {

// getFinalFrame handles this type in a branch of its own, with even progress plus a shake, and
// does not ask getTweenStepPercentage for it.
constexpr int kWiggleTweenType = 16;

// Rebuilds the draw records of every segment (markers excepted) after their angles moved.
void rebuildFigureRenderItems(Figure& figure, Utilities* utilities)
{
    if (!utilities)
        return;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        // The const view picks the reading access to the segments. The item is finished from the
        // figure before the writing access below stores it.
        const Segment& segment = std::as_const(figure.segments)[i];
        if (segment.polyfillMarker)
            continue;
        RenderItem item = utilities->getRenderItem(figure, segment);
        figure.segments[i].renderItem = std::move(item);
    }
}

} // namespace

// The frames returned are thrown away; what counts is that getFinalFrame stores them in the cache.
// The range is recorded as asked for, before clamping and even when there is nothing to prime.
// During a drag or while live physics is active, getFinalFrame stores nothing, so priming then has
// no lasting effect.
void Director::primeFinalFrameCache(int first, int last)
{
    finalFrameCachePrimedFirst = first;
    finalFrameCachePrimedLast = last;
    const int length = getTotalFrameCount();
    if (layers.empty() || layers.front().frames.empty() || length == 0)
        return;
    first = std::max(first, 0);
    last = std::min(last, length - 1);
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        for (int frame = first; frame <= last; ++frame)
            getFinalFrame(frame, layer, false);
    }
}

void Director::resolveFigureFxStack(Figure& figure, int layer, int frame) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return;
    ::resolveFigureFxStack(figure.fxStack, layers[std::size_t(layer)].fxClips, frame, figure.id);
}

namespace {

// Attachments are settled before the fills, so each fill is built from the frame as
// fixConnectedLocations leaves it. Figures that are neither filled nor hold polyfills are passed
// over.
void finishDynamicsDeform(const Director& d, Frame& frame, int layer)
{
    if (d.utilities)
        d.utilities->fixConnectedLocations(frame, layer, true, true);
    for (const int id : frame.getFigureIds()) {
        const Figure* figure = frame.findFigure(id);
        if (figure && (!figure->polyfills.empty() || figure->filled))
            d.buildFill(frame, layer, id);
    }
}

// Live dynamics belong to the one frame under a resting playhead; playback, scrubbing and other
// frames take the usual path.
bool shouldApplyLiveDynamicsOverlay(const Director& d, int frame)
{
    return d.liveDynamicsActive && !d.playing && !d.scrubbing && frame == d.playhead;
}

void applyLiveDynamicsOverlay(const Director& d, Frame& frame, int layer)
{
    if (!d.liveDynamicsActive || d.playing || d.scrubbing || layer < 0 || d.dynamicsBusy)
        return;
    // While the flag is up, both overlay functions return at once, so a frame resolved from inside
    // the simulation cannot start another one.
    d.dynamicsBusy = true;
    const bool deformed = d.liveDynamics.deformLive(layer, frame);
    d.dynamicsBusy = false;
    if (deformed)
        finishDynamicsDeform(d, frame, layer);
}

// The timeline dynamics simulate over the plain animation: while they run, the frames asked
// for here get no dynamics of their own (the busy flag).
class DirectorDynamicsFrames final : public BoneDynamicsFrames
{
public:
    explicit DirectorDynamicsFrames(const Director& director) : d(director) {}
    Frame plainFrame(int frame, int layer) const override
    {
        // Comes back into getFinalFrame while dynamicsBusy is up, so bone dynamics are skipped;
        // the cache, the effect clips and the motion overlay still take part.
        return d.getFinalFrame(frame, layer, false);
    }
    QPointF windAccel(int frame, int fps) const override
    {
        return d.sceneWindAccelPxPerSec2(frame, fps);
    }

private:
    const Director& d;
};

void applyBoneDynamicsOverlay(const Director& d, Frame& frame, int frameNumber, int layer)
{
    if (d.dynamicsBusy || d.dragging || d.rightDragging || d.rebuildingPhysicsPreview ||
        frameNumber < 0 || layer < 0)
        return;
    // The flag breaks a loop: apply may ask for plainFrame, which goes through getFinalFrame and
    // finishResolvedFrame back to this function. Without it each simulated frame would start a
    // simulation of its own.
    d.dynamicsBusy = true;
    const bool deformed =
        d.liveDynamics.apply(DirectorDynamicsFrames(d), frame, frameNumber, layer, d.fps);
    d.dynamicsBusy = false;
    if (deformed)
        finishDynamicsDeform(d, frame, layer);
}

// The overlays that stay live on every call: effect clips, then (unless raw) bone dynamics and
// the motion drive.
void finishResolvedFrame(const Director& d, Frame& frame, int frameNumber, int layer, bool raw)
{
    // This stands before the raw test, so raw frames carry resolved effect stacks as well.
    if (layer >= 0 && layer < static_cast<int>(d.layers.size()) &&
        !d.layers[std::size_t(layer)].fxClips.empty()) {
        for (Figure& figure : frame.figures)
            d.resolveFigureFxStack(figure, layer, frameNumber);
    }
    if (raw)
        return;
    // The motion overlay comes second and so works on the pose that bone dynamics have already
    // bent.
    applyBoneDynamicsOverlay(d, frame, frameNumber, layer);
    applyMotionOverlayToFrame(d, frame, frameNumber, layer);
}

void applyLivePhysicsStep(const Director& d, Frame& frame, int frameNumber, int layer)
{
    for (std::size_t i = 0; i < frame.figures.size(); ++i) {
        const RuntimePhysicsSample sample =
            sampleLivePhysicsForFigure(d, frameNumber, layer, std::as_const(frame.figures)[i]);
        // Figures without a dynamic sample keep their resolved pose and are not opened for
        // writing.
        if (!sample.dynamic)
            continue;
        Figure& figure = frame.figures[i];
        figure.setLocation(sample.position);
        if (!figure.physicsLockedRotation)
            figure.rotation = sample.angle;
        figure.physicsLinearVelocity = sample.linearVelocity;
        figure.physicsAngularVelocity = sample.angularVelocity;
        rebuildFigureRenderItems(figure, d.utilities);
    }
    // Done once, after every figure has its sampled position, so attachments are settled against
    // final places and not half-moved ones.
    if (d.utilities)
        d.utilities->fixConnectedLocations(frame, layer, true, false);
}

} // namespace

// The shake depends on theta and the segment ids alone, so a frame looks the same each time it is
// resolved. Two sines of unrelated rates are summed to hide the repeat: the shift stays within 14
// units across and 8.5 down, and a segment turns by at most 0.14 radians, about 8 degrees.
void Director::applyWiggleShake(Frame& frame, double theta) const
{
    const double dx = 10.0 * std::sin(theta) + 4.0 * std::sin(2.1 * theta + 0.8);
    const double dy = 6.0 * std::sin(1.3 * theta + 0.5) + 2.5 * std::sin(2.7 * theta + 1.2);
    for (Figure& figure : frame.figures) {
        // All figures of the frame get the same shift, which keeps their distances to each other.
        figure.setLocation(figure.location + QPointF(dx, dy));
        for (std::size_t i = 0; i < figure.segments.size(); ++i) {
            if (std::as_const(figure.segments)[i].polyfillMarker)
                continue;
            Segment& segment = figure.segments[i];
            // The id sets the phase, so segments swing out of step with one another instead of
            // turning as one.
            const double p = 1.618 * segment.id;
            segment.angle +=
                0.1 * std::sin(1.7 * theta + p) + 0.04 * std::sin(p + 3.1 * theta + 1.0);
            segment.buildLocation();
        }
        rebuildFigureRenderItems(figure, utilities);
    }
}

// Resolves a frame by the first source that fits: the live physics preview, the cache, a wiggled
// span, a tween between two content keys, or the base key held as it is. Each of these ends in
// finishResolvedFrame, which adds the overlays. An invalid layer or an uncovered frame gives an
// empty Frame. The result is a copy the caller may change freely; raw leaves out bone dynamics and
// motion.
Frame Director::getFinalFrame(int frame, int layer, bool raw) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return Frame();
    const bool livePhysics = livePhysicsEnabled && !dragging && !rightDragging &&
                             !rebuildingPhysicsPreview && isLivePhysicsActiveAtFrame(*this, frame);
    if (livePhysics) {
        Frame preview;
        // When no preview is ready, the frame is resolved the usual way below and
        // applyLivePhysicsStep places the bodies on it.
        if (getLivePhysicsPreviewFrame(*this, frame, layer, preview)) {
            finishResolvedFrame(*this, preview, frame, layer, raw);
            return preview;
        }
    }
    // During a drag or live physics the picture depends on more than the stored keys, so the cache
    // is neither read nor filled.
    const bool cacheable = !dragging && !rightDragging && !livePhysics;
    if (!raw && cacheable) {
        if (const Frame* cached = findFinalFrameCache(frame, layer)) {
            // The overlays are applied to a copy, so the cached pose stays without them and the
            // next hit does not get them twice.
            Frame hit(*cached);
            finishResolvedFrame(*this, hit, frame, layer, raw);
            return hit;
        }
    }
    const auto [base, offset] = getBaseFrameAndOffset(frame, layer, true);
    if (base < 0)
        return Frame();
    const auto& frames = layers[std::size_t(layer)].frames;
    const Frame& key = frames.at(base);
    // Both ends are content keys, so a clip-only key between them does not cut the tween in two.
    // Getting base back means nothing follows, and the pose is held.
    const int next = nextContentKeyframeAbs(layer, base);
    const bool hasNext = next != base;

    Frame resolved;
    if (offset > 0 && key.tweenType == kWiggleTweenType) {
        const int span = hasNext ? next - base - 1 : getTweenFrames(base, layer);
        int g = offset;
        // Rounds the offset down to a multiple of the step, so the pose changes only every step
        // frames: with a step of 2, offsets 4 and 5 both use 4, and offset 1 uses 0.
        if (g > 0 && key.tweenStepAmount >= 2)
            g -= g % key.tweenStepAmount;
        const double twoPi = 2.0 * std::numbers::pi;
        // The phase makes four full turns over a span. With content keys 0 and 10, span is 9, and
        // offset 5 gives 5 / 10 of 8 pi, which is 4 pi. The fallback for an empty span is that
        // same midpoint value; it is reached when no content key follows and a clip-only key sits
        // right after the base.
        const double theta =
            span >= 1 ? static_cast<double>(g) / (span + 1) * twoPi * 4.0 : 2.0 * twoPi;
        resolved = key;
        if (hasNext) {
            // Progress is the plain fraction of the span, without easing.
            const double t = span >= 1 ? static_cast<double>(g) / (span + 1) : 0.5;
            resolved = tweenFrame(base, next, t, layer, false, raw);
        }
        applyWiggleShake(resolved, theta);
        // The shake has moved locations and angles, so attached figures are joined again
        // afterwards. This branch returns before the cache insert, so wiggled frames are worked
        // out anew on each call.
        if (utilities)
            utilities->fixConnectedLocations(resolved, layer, true, true);
        if (livePhysics)
            applyLivePhysicsStep(*this, resolved, frame, layer);
        finishResolvedFrame(*this, resolved, frame, layer, raw);
        return resolved;
    }
    if (offset > 0 && hasNext) {
        // The first argument is the number of in-betweens: content keys 0 and 10 pass 9, with
        // offsets from 1 to 9.
        const double t =
            getTweenStepPercentage(next - base - 1, offset, key.tweenType, key.tweenStepAmount);
        resolved = tweenFrame(base, next, t, layer, false, raw);
    } else {
        // Reached on a content key itself, or after the last content key while clip-only keys
        // still extend the layer.
        resolved = key;
        if (utilities)
            utilities->fixConnectedLocations(resolved, layer, true, true);
    }
    if (livePhysics)
        applyLivePhysicsStep(*this, resolved, frame, layer);
    // A live physics rebuild samples each frame of its window once: kept, its samples would only
    // crowd the cache and cost their freeing at the next edit.
    if (cacheable && !rebuildingPhysicsPreview)
        insertFinalFrameCache(frame, layer, resolved);
    // Comes after the insert on purpose: the cache keeps the pose without overlays, and they are
    // added again on each call because they depend on live state.
    finishResolvedFrame(*this, resolved, frame, layer, raw);
    return resolved;
}

// Returns only the figures and takes a shorter way where it can: on a key it copies the stored
// figures instead of resolving the whole frame. The full path is kept for in-betweens and for live
// physics.
std::vector<Figure> Director::getFiguresAtFinalFrame(int frame, int layer) const
{
    if (!validLayerIndex(layers, layer) || layers[std::size_t(layer)].frames.empty())
        return {};
    const Layer& shown = layers[std::size_t(layer)];
    const bool hasClips = !shown.fxClips.empty();
    // Takes the key and the shown frame apart, because effect clips are resolved for the frame
    // being shown even when the figures come from another key.
    auto keyFigures = [&](int key, int at) {
        Frame own;
        own.figures = shown.frames.at(key).figures;
        if (hasClips) {
            for (Figure& figure : own.figures)
                resolveFigureFxStack(figure, layer, at);
        }
        return own;
    };
    // In a motion hold the figures come from the layer's last key, while the motion overlay is
    // worked out for the frame asked for, so the motion can go on over a standing pose.
    if (motionDisplayingHold(layer, frame)) {
        const int k = shown.frames.rbegin()->first;
        const auto [base, offset] = getBaseFrameAndOffset(k, layer, true);
        if (base < 0)
            return {};
        Frame held = offset > 0 || isLivePhysicsActiveAtFrame(*this, k)
                         ? getFinalFrame(k, layer, false)
                         : keyFigures(base, k);
        applyMotionOverlayToFrame(*this, held, frame, layer);
        return held.figures.toStdVector();
    }
    const int length = shown.frames.rbegin()->first - shown.frames.begin()->first + 1;
    const auto [base, offset] = getBaseFrameAndOffset(frame, layer, true);
    if (frame >= length || base < 0)
        return {};
    if (shouldApplyLiveDynamicsOverlay(*this, frame)) {
        // Asked for raw so that bone dynamics and motion are left out; the live dynamics take the
        // place of the former, and the motion overlay is then added on top.
        Frame live = getFinalFrame(frame, layer, true);
        applyLiveDynamicsOverlay(*this, live, layer);
        applyMotionOverlayToFrame(*this, live, frame, layer);
        return live.figures.toStdVector();
    }
    if (offset > 0 || isLivePhysicsActiveAtFrame(*this, frame))
        return getFinalFrame(frame, layer, false).figures.toStdVector();
    Frame own = keyFigures(base, frame);
    if (motionPoseOverlay(*this))
        applyMotionOverlayToFrame(*this, own, frame, layer);
    return own.figures.toStdVector();
}

// Reads the number off the stored base key, or the last content key during a motion hold, without
// resolving a pose. Overlays therefore play no part in the count.
int Director::getFigureCountAtFinalFrame(int frame, int layer) const
{
    if (!validLayerIndex(layers, layer))
        return 0;
    const auto& frames = layers[std::size_t(layer)].frames;
    if (frames.empty())
        return 0;
    int key = -1;
    if (motionDisplayingHold(layer, frame))
        key = getBaseFrameAndOffset(frames.rbegin()->first, layer, true).first;
    else
        key = getRealFrameNumber(frame, layer);
    const auto found = frames.find(key);
    return found == frames.end() ? 0 : static_cast<int>(found->second.figures.size());
}

// Tween-to-frame commands: the selected figures, with their attachment trees, are rebuilt on the
// keys between an earlier key the dialog names and the current key, as full tweens or as
// locations only, in one undo step.
void Director::tweenFromFrame(bool)
{
    runTweenFromFrame(false);
}

void Director::tweenPositionFromFrame(bool)
{
    runTweenFromFrame(true);
}

// Asks for the earlier key, then rewrites the selected figures on the keys strictly between it and
// the current key. The end keys are only read. With positionOnly the poses stay and just the
// locations are put on the line between the ends.
void Director::runTweenFromFrame(bool positionOnly)
{
    if (selectedFigures.empty())
        return;
    const bool layerValid = activeLayer >= 0 && activeLayer < static_cast<int>(layers.size());
    // p is the zero-based index of the current key and stays 0 when the current frame holds no
    // key. The test against fromFrame below then ends the command, so later code can rely on a key
    // at currentFrame.
    int p = 0;
    if (layerValid) {
        const auto& keys = layers[static_cast<std::size_t>(activeLayer)].frames;
        if (keys.count(currentFrame))
            p = keyframeSeqIndexFromAbs(activeLayer, currentFrame);
    }
    int fromFrame = 1;
    int tweenType = 1;
    bool includeTweened = false;
    if (!askTweenToFrame || !askTweenToFrame(std::max(p, 1), fromFrame, tweenType, includeTweened))
        return;
    if (!layerValid || layers[static_cast<std::size_t>(activeLayer)].frames.empty())
        return;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const int keyCount = static_cast<int>(frames.size());
    // A position outside the keys names the nearest end key; the count of keys between is taken
    // from that key too, or an empty field (read as 0) would count one key too many.
    fromFrame = std::clamp(fromFrame, 1, keyCount);
    // The dialog counts keys from 1, hence the minus one.
    const int from = keyframeAbsFromSeqIndex(activeLayer, fromFrame - 1);
    const int step = frames.at(from).tweenStepAmount;
    if (p < fromFrame)
        return;
    // With keys 0, 5, 10 and 15, the current key at 15 and fromFrame 1, p is 3 and count is 2: the
    // keys at 5 and 10.
    const int count = p - fromFrame;
    if (count == 0) {
        const auto next = frames.upper_bound(from);
        if (!includeTweened || next == frames.end() || next->first - from < 2)
            return;
    }
    // Progress runs either over real frames or over keys alone. In the example of keys 0 to 15,
    // total is 14 with offsets 5 and 10 when tweened frames are included, else 2 with offsets 1
    // and 2, which spaces the keys evenly whatever their distance in time.
    const int total = includeTweened ? currentFrame - from - 1 : count;

    std::vector<int> keys;
    std::vector<Frame> before;
    for (auto it = frames.upper_bound(from); it != frames.end() && it->first < currentFrame; ++it) {
        keys.push_back(it->first);
        // The copies must be taken before any key is changed, and they stay in the same order as
        // keys, since the undo record pairs them by position.
        before.push_back(it->second);
    }
    // Each selected figure with its whole attachment tree, as the earlier key holds it.
    std::vector<int> ids;
    for (int id : selectedFigures)
        for (int connected : utilities->getAllConnectedIds(frames.at(from), id))
            if (std::find(ids.begin(), ids.end(), connected) == ids.end())
                ids.push_back(connected);

    bool rebuilt = false;
    if (!keys.empty()) {
        for (int id : ids) {
            const Figure* start = frames.at(from).findFigure(id);
            const Figure* end = frames.at(currentFrame).findFigure(id);
            if (!start || !end)
                continue;
            const Figure a = *start;
            const Figure b = *end;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const int offset = includeTweened ? keys[i] - from : static_cast<int>(i) + 1;
                const double t = getTweenStepPercentage(total, offset, tweenType, step);
                Frame& frame = frames.at(keys[i]);
                Figure* there = frame.findFigureMutable(id);
                if (positionOnly) {
                    // A key without the figure is left alone: only the keys that hold it move.
                    const QPointF location = a.location + (b.location - a.location) * t;
                    // Only a real change of place counts as a rebuild, so running the command
                    // again on keys already in line leaves no undo step.
                    if (there && there->location != location) {
                        there->setLocation(location);
                        rebuilt = true;
                    }
                } else {
                    rebuilt = true;
                    Figure tween = tweenFigure(a, b, t, true);
                    // The anchors correct the blended pose, so they run after tweenFigure and take
                    // the same ends and the same t.
                    applyTweenAnchors(tween, a, b, t);
                    if (there) {
                        // The picture or clip frame a key shows between stays as it was.
                        for (Segment& segment : tween.segments) {
                            const int at = there->getSegmentPosition(segment.id);
                            if (at < 0)
                                continue;
                            const Segment& kept = there->segments[static_cast<std::size_t>(at)];
                            if (segment.imageGroupId != -1)
                                segment.imageIndex = kept.imageIndex;
                            if (segment.segGroupId != -1)
                                segment.segGroupFrame = kept.segGroupFrame;
                        }
                        *there = tween;
                    } else {
                        // A full tween adds the figure to a key that lacks it, so it runs through
                        // without gaps between the two ends.
                        frame.figures.push_back(tween);
                    }
                }
                buildRenderItems(frame, activeLayer, id, false);
            }
        }
    }
    // With no key between, no selected figure on both end keys, or (positions only) no key
    // between that holds the figure away from its place, nothing was rebuilt: no step, and the
    // scene stays as it was.
    if (rebuilt) {
        std::vector<Frame> after;
        for (int key : keys) {
            Frame& frame = frames.at(key);
            // Attachments are settled before the copy goes into after, so a redo restores the keys
            // just as they stand here.
            utilities->fixConnectedLocations(frame, activeLayer, true, false);
            updateThumbnail(key);
            after.push_back(frame);
        }
        Undo::instance().addChangedFramesUndo(keys, before, after, activeLayer, -1, QPointF(),
                                              QPointF());
    }
    if (viewer)
        viewer->invalidateOnions();
    // Runs even when nothing was rebuilt; only the undo step and the scene's changed mark depend
    // on that.
    updateViews(false);
    if (rebuilt)
        setSceneDirty();
}
