/*
 * Holds the workspace's shared values behind one instance and tells listeners when they change.
 * Most setters here follow one path: an unchanged value returns early, otherwise the field is
 * written and then its signal goes out. Flip and difference mode also ask the installed canvas to
 * repaint afterwards. Without a canvas, repaint and dirty requests do nothing.
 */
#include "stopmotion/stop_motion_host.h"

StopMotionHost& StopMotionHost::instance()
{
    static StopMotionHost host;
    return host;
}

void StopMotionHost::repaint()
{
    if (m_canvas)
        m_canvas->repaintCanvas();
}

void StopMotionHost::markSceneDirty()
{
    if (m_canvas)
        m_canvas->setSceneDirty();
}

void StopMotionHost::setShowLiveView(bool on)
{
    if (on == showLiveView)
        return;
    // The field is written before the signal, so a listener that reads it sees the new value, and
    // one that sets the same value again stops at the test above instead of looping.
    showLiveView = on;
    emit showLiveViewChanged(on);
}

void StopMotionHost::addFrame(const CaptureFrame& frame)
{
    emit captureAdded(frame);
}

void StopMotionHost::setBrightness(int value)
{
    if (value == brightness)
        return;
    brightness = value;
    emit brightnessChanged(value);
}

void StopMotionHost::setOverlayType(int type)
{
    if (type == overlayType)
        return;
    overlayType = type;
    emit overlayTypeChanged(type);
}

void StopMotionHost::setOverlayOpacity(int value)
{
    if (value == overlayOpacity)
        return;
    overlayOpacity = value;
    emit overlayOpacityChanged(value);
}

void StopMotionHost::showTestShot(const QImage& image, const QString& name)
{
    // The shot already on show stays in place.
    if (image.isNull())
        return;
    testShotImage = image;
    testShotName = name;
    testShotShown = true;
    emit testShotChanged();
}

void StopMotionHost::clearTestShot()
{
    // Goes on if either the flag or an image is left, so that both are dropped together.
    if (!testShotShown && testShotImage.isNull())
        return;
    testShotShown = false;
    testShotImage = QImage();
    testShotName.clear();
    emit testShotChanged();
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
    // Compared after the adjustment: with 1 stored, a call with 0 or -3 also gives 1 and signals
    // nothing, while 2 is stored as 2.
    const int stored = frames < 2 ? 1 : frames;
    if (stored == framesPerCapture)
        return;
    framesPerCapture = stored;
    emit captureNumberOfFramesChanged(stored);
}

void StopMotionHost::setFlipHoriz(bool on)
{
    if (on == m_flipHoriz)
        return;
    m_flipHoriz = on;
    emit flipHorizChanged(on);
    repaint();
}

void StopMotionHost::setDifferenceMode(bool on)
{
    if (on == m_differenceMode)
        return;
    m_differenceMode = on;
    emit differenceModeChanged(on);
    repaint();
}

void StopMotionHost::setPathsOverlayVisible(bool visible)
{
    if (visible == pathsOverlayVisible)
        return;
    pathsOverlayVisible = visible;
    // The overlay already reads as hidden when the tool's signal goes out.
    if (!visible && m_activePathTool != None) {
        m_activePathTool = None;
        emit activePathToolChanged(None);
    }
    emit pathsOverlayVisibleChanged(visible);
}

// The canvas stays installed, and the list of paths is left to resetMotionPaths.
void StopMotionHost::reset()
{
    showLiveView = true;
    currentFrame = 0;
    cameraFrame = 0;
    frameRate = 12;
    brightness = 0;
    overlayType = 0;
    overlayOpacity = 50;
    ruleOfThirds = false;
    overlays = true;
    framesPerCapture = 1;
    setSoundOutput(nullptr);
    setSound(QString());
    volume = 100;
    testShotShown = false;
    testShotImage = QImage();
    testShotName.clear();
    pathsOverlayVisible = false;
    graphEditor = nullptr;
    selectedMotionPathIndex = -1;
    deleteTarget = DeleteNothing;
    m_activePathTool = None;
    m_flipHoriz = false;
    m_differenceMode = false;
}
