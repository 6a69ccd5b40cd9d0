// The bind host's deformation settings as the options bar shows them: chain mode, solver and
// mesh edge of the host at the playhead.
#include "director/director.h"

#include "model/figure.h"

namespace {

// The bind host on the keyframe at the playhead; null when there is none.
const Segment* skinSettingsHost(const Director& director)
{
    if (director.skinHostFigureId < 0)
        return nullptr;
    const Frame* frame = director.currentKeyframeFrame();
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

// Pending: the skinning subsystem applies these settings over the rig scope as one gesture.
// Until then the bar's controls are set back to what the host holds, so they never show a
// setting the scene does not have.
void Director::setSkinChainCurved(bool)
{
    if (topBar)
        topBar->syncBindChainCurved(skinChainCurved());
}

void Director::setSkinFlexiSolver(bool)
{
    if (topBar)
        topBar->syncBindSolver(skinFlexiSolver());
}

void Director::setSkinMeshEdge(double, bool live)
{
    if (topBar && !live)
        topBar->syncBindMeshEdge(skinMeshEdge());
}

void Director::skinResetAllGuideCurves()
{}
