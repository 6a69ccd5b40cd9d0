// Keyframe mapping, tween progress and value mixing, and the resolved-frame cache. What a layer
// shows between keys (tweens, nested clips, dynamics) and the cache itself arrive with the resolved
// frame: until then a layer shows its last key at or before the frame, and nothing is cached.
#include "director/director.h"

#include "fx/fx_clips.h"
#include "model/interpolation_options.h"
#include "model/tween_mix.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>

namespace {

constexpr std::pair<int, int> kNotCovered{-1, -1};

bool validLayerIndex(const std::vector<Layer>& layers, int layer)
{
    return layer >= 0 && layer < static_cast<int>(layers.size());
}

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
        const long long moved = key >= from ? static_cast<long long>(key) + delta : key;
        if (moved < 0 || moved > std::numeric_limits<int>::max())
            continue;
        shifted.insert_or_assign(static_cast<int>(moved), std::move(value));
    }
    map = std::move(shifted);
}

} // namespace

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
    if (skipClipOnly && it->second.clipOnlyChange) {
        for (auto back = it; back != frames.begin();) {
            --back;
            if (!back->second.clipOnlyChange)
                return {back->first, frame - back->first};
        }
    }
    return {it->first, frame - it->first};
}

int Director::keyframeSeqForAbsFrame(int frame, int layer) const
{
    return getBaseFrameAndOffset(frame, layer, true).first;
}

int Director::getRealFrameNumber(int frame) const
{
    return getRealFrameNumber(frame, activeLayer);
}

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

bool Director::isTweenedFrame(int frame, int layer) const
{
    const auto [base, offset] = getBaseFrameAndOffset(frame, layer, true);
    return base >= 0 && offset > 0;
}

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

void Director::shiftThumbnailKeys(int from, int delta)
{
    shiftFrameMap(thumbnails, from, delta);
}

void Director::shiftTimelineMarkerKeys(int from, int delta)
{
    shiftFrameMap(timelineMarkers, from, delta);
}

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
    return InterpolationOptions::stepProgress(frames, offset, type, step);
}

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

double Director::tweenAngle(double a, double b, double t)
{
    return a + shorterTurn(b - a, std::numbers::pi) * t;
}

double Director::tweenDegreeAngle(double a, double b, double t)
{
    return a + shorterTurn(b - a, 180.0) * t;
}

void Director::invalidateFinalFrameCache()
{
    if (viewer)
        viewer->clearStampGlCache();
}

void Director::invalidateFinalFrameCacheForFrame(int)
{}

void Director::invalidateFinalFrameCacheForFrames(const std::vector<int>& frames)
{
    for (int frame : frames)
        invalidateFinalFrameCacheForFrame(frame);
}

void Director::primeFinalFrameCache(int first, int last)
{
    finalFrameCachePrimedFirst = first;
    finalFrameCachePrimedLast = last;
}

Frame Director::getFinalFrame(int frame, int layer, bool) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return Frame();
    const Frame* shown = layers[static_cast<std::size_t>(layer)].getActiveFrame(frame);
    return shown ? Frame(*shown) : Frame();
}

// Tween and camera-key commands: they arrive with the keyframes-and-tweening subsystem and leave
// the scene as it is until then.
void Director::explodeSelectedTweens(bool)
{}
void Director::addTweenedFrame(double)
{}
void Director::addCustomTweenedFrame(bool)
{}
void Director::insertTweenedFrames(bool)
{}
void Director::tweenFromFrame(bool)
{}
void Director::tweenPositionFromFrame(bool)
{}
void Director::setCameraFrame(bool)
{}
void Director::clearCameraFrame(bool)
{}
void Director::setCameraTweenNone(bool)
{}
void Director::setCameraTweenLinear(bool)
{}
void Director::setCameraTweenEaseIn(bool)
{}
void Director::setCameraTweenEaseOut(bool)
{}
void Director::setCameraTweenEaseInOut(bool)
{}
