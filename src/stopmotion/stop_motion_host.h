#pragma once

#include "stopmotion/motion_path.h"

#include "capture/capture_frame.h"
#include "sound/sound_track_reader.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class GraphWidget;
class TSoundOutputDevice;
class QXmlStreamReader;
class QXmlStreamWriter;

// The live state of the stop-motion workspace, read and written by the capture panel, the canvas
// and its overlay, the motion-path tools, the capture device hub, the scene controller, the undo
// history and the commands: whether live view is shown, the capture panel's overlay settings,
// the flip and difference mode of the live view, how many frames one capture fills, the test
// shot being shown, the motion-path overlay and its active path tool, and mirrors of the capture
// camera frame, the current frame and the frame rate. It stores values, says when they change
// and asks the canvas to repaint; nothing more.
class StopMotionHost : public QObject
{
    Q_OBJECT
public:
    enum PathTool { None = 0, Bypass = 1, Move = 2, Freehand = 3, Line = 4, Rect = 5, Circle = 6 };
    Q_ENUM(PathTool)

    static StopMotionHost& instance();

    // Live view frames are displayed; the device hub fetches them only while this is true.
    bool showLiveView = true;
    int currentFrame = 0; // the frame the stop-motion views show
    int cameraFrame = 0;  // the capture camera's frame
    int frameRate = 12;
    // The capture panel's overlay settings.
    int brightness = 0;
    int overlayType = 0;
    int overlayOpacity = 50;
    bool ruleOfThirds = false;
    bool overlays = true;
    // How many frames each capture is held ("Expose as"), at least 1.
    int framesPerCapture = 1;
    // The sound (a WAV file) and volume (0..100) chosen in the capture panel.
    QString sound;
    int volume = 100;
    // The test shot shown over the canvas, with its title.
    bool testShotShown = false;
    QImage testShotImage;
    QString testShotName;
    bool pathsOverlayVisible = false;

    // What the Delete command removes while the motion path panel is in use.
    enum DeleteTarget { DeleteNothing = 0, DeleteGraphPoint = 1, DeleteMotionPath = 2 };
    // The curve editor of the motion path panel (it clears the slot when it goes away), the
    // selected motion path (-1: none) and what Delete removes.
    GraphWidget* graphEditor = nullptr;
    int selectedMotionPathIndex = -1;
    int deleteTarget = DeleteNothing;

    // The setters below store and signal on a change only: the same value again does nothing.
    void setShowLiveView(bool on);
    // Hands a capture the device hub just imported on to whoever commits it (`captureAdded`).
    void addFrame(const CaptureFrame& frame);
    void addRecentFile(const QString& path) { (void)path; }
    void setBrightness(int value);
    void setOverlayType(int type);
    void setOverlayOpacity(int value);
    void toggleRuleOfThirds(bool on) { ruleOfThirds = on; }
    void toggleOverlays(bool on) { overlays = on; }
    void toggleFlip(bool on) { setFlipHoriz(on); }
    void setSceneClean() { emit sceneCleaned(); }
    void markSceneDirty();
    void resizeController(bool force) { emit updateControllerSize(force); }
    // Shows `image` titled `name` over the canvas; a null image is ignored. Showing the same
    // shot again still asks for a repaint.
    void showTestShot(const QImage& image, const QString& name);
    void clearTestShot();

    PathTool activePathTool() const { return m_activePathTool; }
    // Makes the tool active and says so; setting the active tool again does nothing.
    void setActivePathTool(PathTool tool);
    void setFrameRate(int fps) { frameRate = fps; }
    // Stores the hold of each capture, values below 2 as 1; says so when it changed.
    void setCaptureNumberOfFrames(int frames);

    bool flipHoriz() const { return m_flipHoriz; }
    // Says so, then repaints the canvas.
    void setFlipHoriz(bool on);
    bool differenceMode() const { return m_differenceMode; }
    // Says so, then repaints the canvas.
    void setDifferenceMode(bool on);
    // Hiding the overlay first turns its path tool off (`activePathToolChanged` with None), so
    // that the listeners of `pathsOverlayVisibleChanged` already see no tool.
    void setPathsOverlayVisible(bool visible);

    // How the host asks the canvas to repaint; the scene controller installs it (null: nothing
    // to repaint) and marks the scene modified through `setSceneDirty`.
    struct Canvas
    {
        virtual ~Canvas() = default;
        virtual void repaintCanvas() = 0;
        virtual void setSceneDirty() = 0;
    };
    void setCanvas(Canvas* canvas) { m_canvas = canvas; }
    Canvas* canvas() const { return m_canvas; }

    // Back to the state of a fresh start (between tests); emits nothing.
    void reset();

signals:
    void captureAdded(const CaptureFrame& frame);
    void showLiveViewChanged(bool on);
    void brightnessChanged(int value);
    void overlayTypeChanged(int type);
    void overlayOpacityChanged(int value);
    void updateControllerSize(bool force = false);
    void updateTestShots();
    void frameNumberChanged(int frame);
    void sceneCleaned();
    void testShotChanged();
    void activePathToolChanged(StopMotionHost::PathTool tool);
    void captureNumberOfFramesChanged(int frames);
    void flipHorizChanged(bool on);
    void differenceModeChanged(bool on);
    void pathsOverlayVisibleChanged(bool visible);
    void soundCleared();
    // Every sound was stopped: the capture panel stops its library's preview with the sound.
    void soundsStopped();

private:
    StopMotionHost() = default;
    void repaint();
    Canvas* m_canvas = nullptr;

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
    // A path edit the project file must save.
    void sceneModified();

    // ---- The capture panel's sound (stop_motion_host_sound.cpp) ----
    // The sound is heard under the frames while they play, at the panel's volume, and stopped
    // with every other sound.
public:
    // Another sound stops the one playing; the new one is read at once, so that a run does not
    // wait for the file.
    void setSound(const QString& path);
    // No sound, for the next project: says so (`soundCleared`) so that the panel shows none.
    void clearSound();
    // Stored within 0..100 and applied at once to a sound that plays.
    void setVolume(int value);
    // Plays the sound from the time of `frame` at `fps` frames a second (frame 0 is its start)
    // to its end. False without a sound, with one that cannot be read or is over by then, or
    // when nothing could play it: then alone `noOutput` (may be null) says so, for the caller to
    // tell.
    bool playSoundFrom(int frame, int fps, bool* noOutput = nullptr);
    // Stops the sound and says so (`soundsStopped`), also when it was not playing.
    void stopAllSounds();
    // Why the chosen sound cannot be played (None when it can or when there is none), and the
    // format the file's header gave, for naming an encoding it does not read.
    TSoundTrackReaderWav::Problem soundProblem() const;
    TSoundTrackReaderWav::Format soundFormat() const;
    // The output the sound plays on (tests hand in their own); null: the system's, made when
    // first needed.
    void setSoundOutput(TSoundOutputDevice* device);

private:
    struct SoundState;
    std::shared_ptr<SoundState> m_sound;
};
