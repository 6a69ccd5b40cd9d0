// Keyframe lookups and the resolved-frame cache. The key-order lookups are complete; what a
// layer shows between keys (tweens, nested clips, dynamics) and the cache itself arrive with
// the keyframes-and-tweening subsystem: until then a layer shows its last key at or before the
// frame, and nothing is cached.
#include "director/director.h"

#include <algorithm>
#include <iterator>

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

std::pair<int, int> Director::getBaseFrameAndOffset(int frame, int layer, bool) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return {-1, -1};
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    // A frame past the layer's last frame belongs to no keyframe's span.
    auto it = frames.upper_bound(frame);
    if (it == frames.begin() || frame >= getTotalLayerFrameCount(layer))
        return {-1, -1};
    const int key = std::prev(it)->first;
    return {key, frame - key};
}

Frame Director::getFinalFrame(int frame, int layer, bool) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return Frame();
    const Frame* shown = layers[static_cast<std::size_t>(layer)].getActiveFrame(frame);
    return shown ? Frame(*shown) : Frame();
}

int Director::getTotalFrameCount() const
{
    int total = 0;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        total = std::max(total, getTotalLayerFrameCount(i));
    return total;
}

int Director::getTotalLayerFrameCount() const
{
    return getTotalLayerFrameCount(activeLayer);
}

int Director::getTotalLayerFrameCount(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    return frames.empty() ? 0 : frames.rbegin()->first + 1;
}

int Director::keyframeSeqIndexFromAbs(int layer, int frame) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(frame);
    if (it == frames.end())
        return 0;
    return static_cast<int>(std::distance(frames.begin(), it));
}

int Director::keyframeAbsFromSeqIndex(int layer, int sequenceIndex) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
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

void Director::setPlayheadAt(int frame, bool, bool)
{
    playhead = std::max(frame, 0);
    syncKeyframeFromPlayhead();
    updateViews(false);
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
