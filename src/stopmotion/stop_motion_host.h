#pragma once

// The host of the stop-motion views: the frame the capture views show, the capture camera
// frame, the motion-path overlay and its active path tool. Only the state the scene controller
// and the undo history touch exists so far.
class StopMotionHost
{
public:
    enum PathTool { None = 0, Bypass = 1, Move = 2, Freehand = 3, Line = 4, Rect = 5, Circle = 6 };

    static StopMotionHost& instance();

    int currentFrame = 0; // the frame the stop-motion views show
    int cameraFrame = 0;  // the capture camera's frame
    int frameRate = 12;
    bool pathsOverlayVisible = false;

    PathTool activePathTool() const { return m_activePathTool; }
    void setActivePathTool(PathTool tool);
    void setFrameRate(int fps) { frameRate = fps; }

    // Back to the state of a fresh start (between tests).
    void reset();

private:
    StopMotionHost() = default;
    PathTool m_activePathTool = None;
};
