// The resolved-frame cache and the per-figure render caches beside it: what they hold, what they
// cost, and exactly what each edit removes from them.
#include "director/core/render_caches_aside.h"

#include "director/core/director.h"

#include "model/polyfill.h"

#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

namespace {

long long painterPathBytes(const QPainterPath& path)
{
    return static_cast<long long>(path.elementCount()) *
           static_cast<long long>(sizeof(QPainterPath::Element));
}

long long pixmapBytes(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return 0;
    return static_cast<long long>(pixmap.width()) * pixmap.height() *
           std::max(1, pixmap.depth() / 8);
}

long long cubicChainBytes(const std::vector<ThickCubic>& chain)
{
    return static_cast<long long>(chain.capacity() * sizeof(ThickCubic));
}

long long segmentContentBytes(const Segment& segment)
{
    long long bytes = painterPathBytes(segment.renderItem.strokedPath) +
                      painterPathBytes(segment.renderItem.filledPath) +
                      painterPathBytes(segment.renderItem.brushOutline);
    bytes += static_cast<long long>(segment.drawingStrokes.size() * sizeof(DrawingStroke));
    for (const DrawingStroke& stroke : segment.drawingStrokes) {
        bytes += cubicChainBytes(stroke.curves);
        bytes += static_cast<long long>(stroke.holeContours.capacity() *
                                        sizeof(std::vector<ThickCubic>));
        for (const std::vector<ThickCubic>& hole : stroke.holeContours)
            bytes += cubicChainBytes(hole);
    }
    return bytes;
}

} // namespace

long long Director::estimateFinalFrameBytes(const Frame& frame)
{
    // Strokes and paths are most of a drawn frame's memory: leaving them out let the budget hold
    // many times its size. Shared (copy-on-write) content is counted for every frame holding it,
    // so the estimate errs on the high side.
    long long bytes = static_cast<long long>(sizeof(Frame));
    for (const Figure& figure : frame.figures) {
        bytes += static_cast<long long>(sizeof(Figure));
        bytes += static_cast<long long>(figure.segments.size() * sizeof(Segment));
        bytes += static_cast<long long>(figure.polyfills.size() * sizeof(Polyfill));
        bytes += painterPathBytes(figure.fillPath) + painterPathBytes(figure.drawingStrokePath);
        for (const Segment& segment : figure.segments)
            bytes += segmentContentBytes(segment);
    }
    return bytes;
}

namespace {

long long finalFrameCacheTotalBytes(const Director& d)
{
    return d.finalFrameCacheBytes + d.renderCacheBytes;
}

} // namespace

void Director::insertFinalFrameCache(int frame, int layer, const Frame& resolved) const
{
    const long long estimate = estimateFinalFrameBytes(resolved);
    const auto key = std::make_pair(frame, layer);
    const auto held = finalFrameCache.find(key);
    const long long replaced = held != finalFrameCache.end() ? held->second.bytes : 0;
    if (finalFrameCacheTotalBytes(*this) - replaced + estimate > finalFrameCacheBudgetBytes)
        return;
    finalFrameCacheBytes += estimate - replaced;
    finalFrameCache.insert_or_assign(key, CachedFinalFrame{resolved, estimate});
}

const Frame* Director::findFinalFrameCache(int frame, int layer) const
{
    const auto found = finalFrameCache.find(std::make_pair(frame, layer));
    return found != finalFrameCache.end() ? &found->second.frame : nullptr;
}

bool Director::insertStrokePathCache(int frame, int layer, int figureId, const QPainterPath& path)
{
    const auto key = std::make_tuple(frame, layer, figureId);
    const auto held = strokePathCache.find(key);
    const long long replaced = held != strokePathCache.end() ? painterPathBytes(held->second) : 0;
    const long long bytes = painterPathBytes(path);
    if (finalFrameCacheTotalBytes(*this) - replaced + bytes > finalFrameCacheBudgetBytes)
        return false;
    renderCacheBytes += bytes - replaced;
    strokePathCache.insert_or_assign(key, path);
    return true;
}

bool Director::insertStampCache(int frame, int layer, int figureId, const QPixmap& stamp)
{
    const auto key = std::make_tuple(frame, layer, figureId);
    const auto held = stampCache.find(key);
    const long long replaced = held != stampCache.end() ? pixmapBytes(held->second) : 0;
    const long long bytes = pixmapBytes(stamp);
    if (finalFrameCacheTotalBytes(*this) - replaced + bytes > finalFrameCacheBudgetBytes)
        return false;
    renderCacheBytes += bytes - replaced;
    stampCache.insert_or_assign(key, stamp);
    return true;
}

namespace {

void eraseStrokePathEntry(const Director& d, Director::StrokePathCache::iterator it)
{
    d.renderCacheBytes -= painterPathBytes(it->second);
    d.strokePathCache.erase(it);
}

void eraseCachedFinalFrame(const Director& d, int frame, int layer)
{
    const auto found = d.finalFrameCache.find(std::make_pair(frame, layer));
    if (found != d.finalFrameCache.end()) {
        d.finalFrameCacheBytes -= found->second.bytes;
        d.finalFrameCache.erase(found);
    }
    for (auto it = d.strokePathCache.lower_bound(std::make_tuple(frame, layer, INT_MIN));
         it != d.strokePathCache.end() && std::get<0>(it->first) == frame &&
         std::get<1>(it->first) == layer;) {
        const auto next = std::next(it);
        eraseStrokePathEntry(d, it);
        it = next;
    }
}

// The cached frames [from, to) of one layer. Both caches are ordered by frame first, so the walk
// visits only what is cached in the range, not every frame of a long hold.
void eraseCachedFinalFrames(const Director& d, int from, int to, int layer)
{
    if (from >= to)
        return;
    for (auto it = d.finalFrameCache.lower_bound(std::make_pair(from, INT_MIN));
         it != d.finalFrameCache.end() && it->first.first < to;) {
        if (it->first.second == layer) {
            d.finalFrameCacheBytes -= it->second.bytes;
            it = d.finalFrameCache.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = d.strokePathCache.lower_bound(std::make_tuple(from, INT_MIN, INT_MIN));
         it != d.strokePathCache.end() && std::get<0>(it->first) < to;) {
        const auto next = std::next(it);
        if (std::get<1>(it->first) == layer)
            eraseStrokePathEntry(d, it);
        it = next;
    }
}

} // namespace

void Director::invalidateFinalFrameCache()
{
    finalFrameCache.clear();
    finalFrameCacheBytes = 0;
    liveDynamics.invalidate();
    strokePathCache.clear();
    stampCache.clear();
    renderCacheBytes = 0;
    // The new generation alone would leave every placement unusable but still held, and a new
    // or opened project would keep the old one's until the program ends.
    stampFigurePlacementCache.clear();
    stampSegmentPlacementCache.clear();
    stampFigurePlacementIndex.clear();
    stampSegmentPlacementIndex.clear();
    clipFrameIndexMemo.clear();
    ++stampPlacementGeneration;
    if (viewer)
        viewer->clearStampGlCache();
}

void Director::invalidateFinalFrameCacheForFrame(int a)
{
    // Secondary motion from the content key before the edited span onward: that span tweens
    // toward the edited key.
    int d = a;
    bool contributed = false;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const auto& frames = layers[std::size_t(i)].frames;
        if (frames.empty())
            continue;
        int r = a;
        const auto key = frames.find(a);
        if (key != frames.end()) {
            if (key->second.clipOnlyChange)
                r = prevContentKeyframeAbs(i, a);
        } else {
            const int base = getBaseFrameAndOffset(a, i, true).first;
            if (base < 0)
                continue;
            r = base;
        }
        const int from = prevContentKeyframeAbs(i, r);
        d = contributed ? std::min(d, from) : from;
        contributed = true;
    }
    liveDynamics.invalidateFrom(contributed ? std::min(d, a) : a);

    if (layers.empty())
        return;
    clipFrameIndexMemo.clear();
    if (a < 0)
        return;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const auto& frames = layers[std::size_t(i)].frames;
        if (frames.empty() || frames.rbegin()->first < a)
            continue;
        eraseCachedFinalFrame(*this, getFinalFrameNumber(a, i), i);
        const auto key = frames.find(a);
        if (key != frames.end() && std::next(key) != frames.end()) {
            eraseCachedFinalFrames(*this, a + 1, std::next(key)->first, i);
        }
        if (a >= 1) {
            const auto before = frames.find(a - 1);
            if (before != frames.end() && std::next(before) != frames.end() &&
                std::next(before)->first > a) {
                eraseCachedFinalFrames(*this, a, std::next(before)->first, i);
            }
        }
    }
}

void Director::invalidateFinalFrameCacheForKeyChange(int frame)
{
    invalidateFinalFrameCacheForFrame(frame);
    if (frame < 0)
        return;
    // The in-betweens before a changed key tween toward it, so they are stale as well.
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const auto& frames = layers[std::size_t(i)].frames;
        if (frames.count(frame) == 0)
            continue;
        const int previous = prevContentKeyframeAbs(i, frame);
        eraseCachedFinalFrames(*this, previous + 1, frame, i);
    }
}

void Director::invalidateFinalFrameCacheForFrames(const std::vector<int>& frames)
{
    clipFrameIndexMemo.clear();
    for (int frame : frames)
        invalidateFinalFrameCacheForFrame(frame);
}

void Director::invalidateDrawingStrokePathCacheForFigure(int layerIndex, int figureId, bool posed)
{
    for (auto it = strokePathCache.begin(); it != strokePathCache.end();) {
        const auto next = std::next(it);
        if (std::get<1>(it->first) == layerIndex && std::get<2>(it->first) == figureId)
            eraseStrokePathEntry(*this, it);
        it = next;
    }
    if (viewer && posed)
        viewer->invalidatePosedDrawingStrokeGlCacheForFigure(figureId);
    else if (viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
}

void Director::invalidateDrawingStampCacheForFigure(int layerIndex, int figureId)
{
    for (auto it = stampCache.begin(); it != stampCache.end();) {
        if (std::get<1>(it->first) == layerIndex && std::get<2>(it->first) == figureId) {
            renderCacheBytes -= pixmapBytes(it->second);
            it = stampCache.erase(it);
        } else {
            ++it;
        }
    }
    // The canvas keeps the stamps it uploaded for the figure; they are as stale as these.
    if (viewer)
        viewer->clearStampGlCacheForFigure(figureId);
}

struct RenderCachesAside::Held
{
    decltype(Director::finalFrameCache) finalFrames;
    long long finalFrameBytes = 0;
    Director::StrokePathCache strokePaths;
    decltype(Director::stampCache) stamps;
    long long renderBytes = 0;
    decltype(Director::clipFrameIndexMemo) clipFrameIndices;
    // Springs are simulated by layer, frame and figure and segment ids, which another layer set
    // shares.
    decltype(BoneDynamicsCache::layerEntries) springEntries;
    decltype(BoneDynamicsCache::liveStates) springStates;
    // The placements go with the index that finds them by content.
    decltype(Director::stampFigurePlacementCache) figurePlacements;
    decltype(Director::stampSegmentPlacementCache) segmentPlacements;
    decltype(Director::stampFigurePlacementIndex) figurePlacementIndex;
    decltype(Director::stampSegmentPlacementIndex) segmentPlacementIndex;
    decltype(Director::brushFigureGeometrySignatures) brushGeometrySignatures;
    decltype(Director::brushOutlineCache) brushOutlines;
    // The live physics simulations are of layer indices too. The preview's run goes aside whole,
    // worker and slice relay with it: its slices find no run while it waits.
    decltype(Director::physicsPreview) physicsPreview;
    decltype(Director::runtimePhysics) runtimePhysics;

    // Trades every cache of the Director for the one held here.
    void trade(Director& d)
    {
        std::swap(d.finalFrameCache, finalFrames);
        std::swap(d.finalFrameCacheBytes, finalFrameBytes);
        std::swap(d.strokePathCache, strokePaths);
        std::swap(d.stampCache, stamps);
        std::swap(d.renderCacheBytes, renderBytes);
        std::swap(d.clipFrameIndexMemo, clipFrameIndices);
        std::swap(d.liveDynamics.layerEntries, springEntries);
        std::swap(d.liveDynamics.liveStates, springStates);
        std::swap(d.stampFigurePlacementCache, figurePlacements);
        std::swap(d.stampSegmentPlacementCache, segmentPlacements);
        std::swap(d.stampFigurePlacementIndex, figurePlacementIndex);
        std::swap(d.stampSegmentPlacementIndex, segmentPlacementIndex);
        std::swap(d.brushFigureGeometrySignatures, brushGeometrySignatures);
        std::swap(d.brushOutlineCache, brushOutlines);
        std::swap(d.physicsPreview, physicsPreview);
        std::swap(d.runtimePhysics, runtimePhysics);
    }
    // The other layer set is drawn as its animation: a simulation started for it would be thrown
    // away with this, its worker with it, on every drawing.
    bool wasRebuildingPhysicsPreview = false;
};

RenderCachesAside::RenderCachesAside(Director& d) : director(d), held(std::make_unique<Held>())
{
    held->trade(director);
    held->wasRebuildingPhysicsPreview = director.rebuildingPhysicsPreview;
    director.rebuildingPhysicsPreview = true;
}

RenderCachesAside::~RenderCachesAside()
{
    director.rebuildingPhysicsPreview = held->wasRebuildingPhysicsPreview;
    held->trade(director);
}
