// Frame and layer editing. The editing commands arrive with the frame-and-layer subsystem; what
// the undo history calls exists now with the least behaviour it needs.
#include "director/director.h"
#include "director/edit_dispatch.h"

#include <algorithm>

void Director::moveFrames(int targetSequenceIndex, bool)
{
    // Reorders the contents of the selected keys to just before the key at the target position
    // of the order before the move; the key numbers themselves stay.
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    std::vector<int> keys;
    std::vector<Frame> contents;
    for (const auto& [key, frame] : frames) {
        keys.push_back(key);
        contents.push_back(frame);
    }
    std::vector<std::size_t> order;
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (std::find(selectedFrames.begin(), selectedFrames.end(), keys[i]) !=
            selectedFrames.end())
            moved.push_back(i);
    }
    if (moved.empty())
        return;
    const std::size_t target =
        static_cast<std::size_t>(std::clamp(targetSequenceIndex, 0, static_cast<int>(keys.size())));
    for (std::size_t i = 0; i <= keys.size(); ++i) {
        if (i == target)
            order.insert(order.end(), moved.begin(), moved.end());
        if (i < keys.size() && std::find(moved.begin(), moved.end(), i) == moved.end())
            order.push_back(i);
    }
    selectedFrames.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        frames[keys[i]] = contents[order[i]];
        if (std::find(moved.begin(), moved.end(), order[i]) != moved.end())
            selectedFrames.push_back(keys[i]);
    }
    updateViews(false);
}

void Director::deleteSomething(bool)
{
    // With frames selected (the history's use): removes those keyframes of the active layer.
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    for (int key : selectedFrames) {
        frames.erase(key);
        thumbnails.erase(key);
    }
    updateViews(false);
}

bool Director::checkHasMarkers()
{
    hasMarkers = !timelineMarkers.empty();
    return hasMarkers;
}

void Director::cut(bool)
{}

void Director::copy(bool)
{}

void Director::paste(bool)
{}

void Director::pasteAfter(bool)
{}

void Director::pasteInsert(bool)
{}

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

// The frame, marker and layer commands. Their editing arrives with the frame-and-layer
// subsystem; until then they leave the scene as it is.
void Director::selectAll(bool)
{}
void Director::addBlankFrames(bool)
{}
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
void Director::moveSelectedFramesLeft(bool)
{}
void Director::moveSelectedFramesRight(bool)
{}
void Director::rippleRetimeSelectedFrameLeft(bool)
{}
void Director::rippleRetimeSelectedFrameRight(bool)
{}
void Director::setPhysicsStartMarker(bool)
{}
void Director::setPhysicsEndMarker(bool)
{}
