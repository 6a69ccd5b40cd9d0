// The bind host's deformation settings as the options bar shows them: chain mode, solver and
// mesh edge of the host at the playhead.
#include "director/skin/skin_settings.h"
#include "director/core/director.h"
#include "director/skin/skin_bone_edit.h"

#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

Frame* skinKeyframeAtPlayhead(Director& director)
{
    return director.onTweenFrame ? nullptr : director.currentKeyframeFrame();
}

const Frame* skinKeyframeAtPlayhead(const Director& director)
{
    return director.onTweenFrame ? nullptr : director.currentKeyframeFrame();
}

namespace {

// The bind host on the keyframe at the playhead; null when there is none.
const Segment* skinSettingsHost(const Director& director)
{
    if (director.skinHostFigureId < 0)
        return nullptr;
    const Frame* frame = skinKeyframeAtPlayhead(director);
    const Figure* figure = frame ? frame->findFigure(director.skinHostFigureId) : nullptr;
    if (!figure)
        return nullptr;
    const int at = figure->getSegmentPosition(director.skinHostSegmentId);
    return at < 0 ? nullptr : &figure->segments[static_cast<std::size_t>(at)];
}

} // namespace

bool Director::skinChainCurved() const
{
    const Segment* host = skinSettingsHost(*this);
    return host && host->curvedChain;
}

bool Director::skinFlexiSolver() const
{
    const Segment* host = skinSettingsHost(*this);
    return host && host->flexiSolver;
}

double Director::skinMeshEdge() const
{
    const Segment* host = skinSettingsHost(*this);
    return host ? host->meshEdge : 24.0;
}

void skinSyncBindBar(Director& director)
{
    skinFollowBindKey(director);
    if (!director.topBar || director.currentTool != 20)
        return;
    director.topBar->syncBindChainCurved(director.skinChainCurved());
    director.topBar->syncBindSolver(director.skinFlexiSolver());
    director.topBar->syncBindMeshEdge(director.skinMeshEdge());
    director.topBar->syncBindScope(static_cast<int>(director.skinScopeKeys().size()));
}

namespace {

// The host on every keyframe of the rig scope that holds it.
std::vector<Segment*> skinScopeHosts(Director& d)
{
    std::vector<Segment*> hosts;
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return hosts;
    for (const auto& [key, frame] : skinScopeFrames(d)) {
        Figure* figure = frame->findFigureMutable(d.skinHostFigureId);
        const int at = figure ? figure->getSegmentPosition(d.skinHostSegmentId) : -1;
        if (at >= 0)
            hosts.push_back(&figure->segments[static_cast<std::size_t>(at)]);
    }
    return hosts;
}

// The scope keys a gesture begun now would record.
std::vector<int> skinScopeKeysHoldingHost(Director& d)
{
    std::vector<int> keys;
    for (const auto& [key, frame] : skinGestureScopeFrames(d))
        keys.push_back(key);
    return keys;
}

// Sets one field of the host on every scope keyframe inside one gesture, rebuilding each.
template <typename Apply> void skinApplyOverScope(Director& d, Apply apply)
{
    d.skinBeginGesture();
    for (const auto& [key, frame] : skinScopeFrames(d)) {
        Figure* figure = frame->findFigureMutable(d.skinHostFigureId);
        const int at = figure ? figure->getSegmentPosition(d.skinHostSegmentId) : -1;
        if (at < 0)
            continue;
        apply(figure->segments[static_cast<std::size_t>(at)]);
        d.buildRenderItems(*frame, d.activeLayer, d.skinHostFigureId, false);
    }
    d.skinEndGesture();
}

} // namespace

void Director::setSkinChainCurved(bool curved)
{
    if (!skinSettingsHost(*this) || layers.empty()) {
        if (topBar)
            topBar->syncBindChainCurved(false);
        return;
    }
    const std::vector<Segment*> hosts = skinScopeHosts(*this);
    if (std::all_of(hosts.begin(), hosts.end(),
                    [curved](const Segment* host) { return host->curvedChain == curved; }))
        return;
    skinApplyOverScope(*this, [curved](Segment& host) { host.curvedChain = curved; });
    if (topBar)
        topBar->syncBindChainCurved(curved);
}

void Director::setSkinFlexiSolver(bool flexi)
{
    const Segment* host = layers.empty() ? nullptr : skinSettingsHost(*this);
    if (!host) {
        if (topBar)
            topBar->syncBindSolver(false);
        return;
    }
    // Only the playhead's host is compared: the bar shows what it holds.
    if (host->flexiSolver == flexi) {
        if (topBar)
            topBar->syncBindSolver(flexi);
        return;
    }
    skinApplyOverScope(*this, [flexi](Segment& target) { target.flexiSolver = flexi; });
    if (topBar)
        topBar->syncBindSolver(flexi);
}

void Director::setSkinMeshEdge(double edge, bool live)
{
    if (layers.empty() || !skinSettingsHost(*this) || !std::isfinite(edge)) {
        if (!live && topBar)
            topBar->syncBindMeshEdge(24.0);
        // A drag's release that finds no host (the playhead left the host's keyframe during the
        // drag) still ends the drag's gesture: left open, the next bind edit would join it and
        // be recorded under the keys of the old scope.
        if (!live && skinMeshEdgeGestureOwned) {
            skinMeshEdgeGestureOwned = false;
            skinEndGesture();
        }
        return;
    }
    const double e = std::clamp(edge, 10.0, 32.0);
    const std::vector<Segment*> hosts = skinScopeHosts(*this);
    if (std::any_of(hosts.begin(), hosts.end(),
                    [e](const Segment* host) { return std::abs(host->meshEdge - e) > 0.01; })) {
        // The playhead moved to another host during the drag: what the drag set so far is
        // recorded under the keys it was set on, and the drag goes on in a record of the new
        // scope, so each undo puts back the keys its edit changed.
        if (skinMeshEdgeGestureOwned && skinGestureOpen &&
            skinGestureKeys != skinScopeKeysHoldingHost(*this)) {
            skinMeshEdgeGestureOwned = false;
            skinEndGesture();
        }
        if (!skinGestureOpen) {
            skinBeginGesture();
            skinMeshEdgeGestureOwned = skinGestureOpen;
        }
        // The gesture copied the keyframes: look the hosts up again before writing.
        for (Segment* host : skinScopeHosts(*this))
            host->meshEdge = e;
        invalidateFinalFrameCache();
        updateViews(live);
    }
    if (!live && skinMeshEdgeGestureOwned) {
        skinMeshEdgeGestureOwned = false;
        skinEndGesture();
    }
}
