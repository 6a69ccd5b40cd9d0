// Frame and layer editing: the Delete dispatch and the marker and frame-range commands. Keys are
// deleted in director_key_delete.cpp, copied and pasted in director_clipboard.cpp and moved in
// director_key_moves.cpp.
#include "director/director.h"
#include "director/edit_dispatch.h"

#include <algorithm>

bool Director::checkHasMarkers()
{
    hasMarkers = !timelineMarkers.empty();
    return hasMarkers;
}

void Director::centerFigure(bool)
{}

void Director::deleteDispatch(bool)
{
    runDeleteDispatch(installedEditDispatchCalls());
}

void Director::rippleDeleteDispatch(bool)
{
    runRippleDeleteDispatch(installedEditDispatchCalls());
}

bool Director::hasClipOnlyDiamonds() const
{
    for (const Layer& layer : layers)
        for (const auto& [key, frame] : layer.frames)
            if (frame.clipOnlyChange)
                return true;
    return false;
}

// The marker and frame-range commands. Their editing arrives with the frame-and-layer
// subsystem; until then they leave the scene as it is.
void Director::toggleMarker(bool)
{}
void Director::nextMarkerColor(bool)
{}
void Director::greenMarker(bool)
{}
void Director::redMarker(bool)
{}
void Director::blueMarker(bool)
{}
void Director::yellowMarker(bool)
{}
void Director::cyanMarker(bool)
{}
void Director::magentaMarker(bool)
{}
void Director::grayMarker(bool)
{}
void Director::blackMarker(bool)
{}
void Director::whiteMarker(bool)
{}
void Director::clearAllMarkers(bool)
{}
void Director::nextMarker(bool)
{}
void Director::previousMarker(bool)
{}

void Director::createCycle(bool)
{}
void Director::copyToAllFrames(bool)
{}
void Director::copyToFrames(bool)
{}
void Director::copyPositionToFrames(bool)
{}
void Director::replaceInFrames(bool)
{}
void Director::deleteFromFrames(bool)
{}
void Director::setPhysicsStartMarker(bool)
{}
void Director::setPhysicsEndMarker(bool)
{}
