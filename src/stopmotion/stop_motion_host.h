#pragma once

#include <QObject>

class GraphWidget;

// The host of the stop-motion views: the frame the capture views show, the capture camera
// frame, the live view's flip and difference mode, the motion-path overlay and its active path
// tool. Only the state the scene controller, the undo history and the commands touch exists so
// far.
class StopMotionHost : public QObject
{
    Q_OBJECT
public:
    enum PathTool { None = 0, Bypass = 1, Move = 2, Freehand = 3, Line = 4, Rect = 5, Circle = 6 };
    Q_ENUM(PathTool)

    static StopMotionHost& instance();

    int currentFrame = 0; // the frame the stop-motion views show
    int cameraFrame = 0;  // the capture camera's frame
    int frameRate = 12;
    // How many frames each capture is held ("Expose as"), at least 1.
    int framesPerCapture = 1;
    bool pathsOverlayVisible = false;

    // What the Delete command removes while the motion path panel is in use.
    enum DeleteTarget { DeleteNothing = 0, DeleteGraphPoint = 1, DeleteMotionPath = 2 };
    // The curve editor of the motion path panel (it clears the slot when it goes away), the
    // selected motion path (-1: none) and what Delete removes.
    GraphWidget* graphEditor = nullptr;
    int selectedMotionPathIndex = -1;
    int deleteTarget = DeleteNothing;

    PathTool activePathTool() const { return m_activePathTool; }
    // Makes the tool active and says so; setting the active tool again does nothing.
    void setActivePathTool(PathTool tool);
    void setFrameRate(int fps) { frameRate = fps; }
    // Stores the hold of each capture, values below 2 as 1; says so when it changed.
    void setCaptureNumberOfFrames(int frames);

    bool flipHoriz() const { return m_flipHoriz; }
    void setFlipHoriz(bool on);
    bool differenceMode() const { return m_differenceMode; }
    void setDifferenceMode(bool on);
    void setPathsOverlayVisible(bool visible);

    // Back to the state of a fresh start (between tests); emits nothing.
    void reset();

signals:
    void activePathToolChanged(StopMotionHost::PathTool tool);
    void captureNumberOfFramesChanged(int frames);
    void flipHorizChanged(bool on);
    void differenceModeChanged(bool on);
    void pathsOverlayVisibleChanged(bool visible);

private:
    StopMotionHost() = default;
    PathTool m_activePathTool = None;
    bool m_flipHoriz = false;
    bool m_differenceMode = false;
};
