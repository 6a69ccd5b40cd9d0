#include "stopmotion/stop_motion_host.h"

StopMotionHost& StopMotionHost::instance()
{
    static StopMotionHost host;
    return host;
}

void StopMotionHost::setActivePathTool(PathTool tool)
{
    if (tool == m_activePathTool)
        return;
    m_activePathTool = tool;
    emit activePathToolChanged(tool);
}

void StopMotionHost::setCaptureNumberOfFrames(int frames)
{
    const int stored = frames < 2 ? 1 : frames;
    if (stored == framesPerCapture)
        return;
    framesPerCapture = stored;
    emit captureNumberOfFramesChanged(stored);
}

void StopMotionHost::setFlipHoriz(bool on)
{
    m_flipHoriz = on;
    emit flipHorizChanged(on);
}

void StopMotionHost::setDifferenceMode(bool on)
{
    m_differenceMode = on;
    emit differenceModeChanged(on);
}

void StopMotionHost::setPathsOverlayVisible(bool visible)
{
    if (visible == pathsOverlayVisible)
        return;
    pathsOverlayVisible = visible;
    emit pathsOverlayVisibleChanged(visible);
}

void StopMotionHost::reset()
{
    currentFrame = 0;
    cameraFrame = 0;
    frameRate = 12;
    framesPerCapture = 1;
    pathsOverlayVisible = false;
    graphEditor = nullptr;
    selectedMotionPathIndex = -1;
    deleteTarget = DeleteNothing;
    m_activePathTool = None;
    m_flipHoriz = false;
    m_differenceMode = false;
}
