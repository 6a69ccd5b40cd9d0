#pragma once

#include "stopmotion/motion_path.h"

#include <QObject>

#include <functional>
#include <vector>

class GraphWidget;
class QXmlStreamReader;
class QXmlStreamWriter;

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

    // ---- The timing paths of the scene (stop_motion_host_paths.cpp) ----
    // selectedMotionPathIndex names the selected path. The operations that take an index or act
    // on the selected path do nothing when it is out of range.
public:
    std::vector<MotionPath> motionPaths;
    // The step the path panel last showed, and whether it plays the selected path.
    int currentStep = 0;
    bool pathsPlaying = false;
    // Live view frames are displayed; path playback hides them and gives them back.
    bool showLiveView = true;
    void setShowLiveView(bool on);
    // Removes the current point of a graph editor; set by the path panel (the editor is a widget).
    std::function<bool(GraphWidget*)> removeGraphPoint;

    // Ignored without points; else appends and selects the path and marks the scene modified.
    void addMotionPath(MotionPath path);
    // Stores the index as given and says so.
    void setSelectedPath(int index);
    bool removeSelectedMotionPath();
    // Removes every path; does not mark the scene modified.
    void clearMotionPaths();
    void nextPathFrame() { emit pathsChanged(); }
    void updatePaths() { emit pathsChanged(); }
    void moveMotionPath(int index, QPointF delta, bool dragging, bool released);
    void scaleMotionPath(int index, bool top, bool bottom, bool left, bool right, QPointF pos,
                         bool keepAspect, bool dragging, bool released);
    void setMotionPathPainterPath(int index, const QPainterPath& path);
    void setMotionPathOriginalPainterPath(int index, const QPainterPath& path);
    void setMotionPathStepPoints(int index, std::vector<MotionPathStep> steps);
    void setMotionPathCurrentStep(int step);
    // While `editing` (a graph point still dragged) the scene is not marked modified.
    void setMotionPathInterpolationPoints(const QList<QPointF>& points, bool editing);
    void setMotionPathStepCount(int count);
    void setMotionPathWidth(int width);
    void setMotionPathColor(const QColor& color);
    // Replaces the list, keeping the selection inside it; a quiet load that marks nothing.
    void setMotionPaths(std::vector<MotionPath> paths);
    // Replaces the list and selects `select` (-1 or out of range: nothing), as an edit.
    void replacePaths(std::vector<MotionPath> paths, int select);
    void writeMotionPathsXml(QXmlStreamWriter& writer) const;
    // With the reader on the "Drawings" start element; replaces the list.
    void readMotionPathsXml(QXmlStreamReader& reader);
    // The path state of a fresh start (between tests); emits nothing.
    void resetMotionPaths();

signals:
    void pathsChanged();
    void newPathSelected(int index);
    void showLiveViewChanged(bool on);
    // A path edit the project file must save.
    void sceneModified();
};
