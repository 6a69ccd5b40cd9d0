#pragma once

#include <QObject>
#include <QtGlobal>

#include <deque>
#include <vector>

class ClockTimer;
class MotionPath;

// Plays the selected timing path: the marker moves from step to step at the scene's frame rate,
// forwards, backwards or in a loop, while live view is hidden. Paced by a timer on the GUI thread
// against a fixed timeline (frame k is due k intervals after the start), so no thread waits on
// another and nothing spins.
//
// `path` is the panel's copy of the selected path; the host's selected path follows it through
// the host's step setter.
class MotionPathPlayback : public QObject
{
    Q_OBJECT
public:
    explicit MotionPathPlayback(MotionPath* path, QObject* parent = nullptr);
    ~MotionPathPlayback() override;

    // The four actions of the panel's playback bar.
    void play();
    void playReverse();
    void loop();
    void stop();
    // Back to the not-playing state: marker hidden, live view given back, step 0.
    void stopPlayback();
    // Moves the marker one step; the end of a forward or backward run ends playback.
    void onNextFrame();

    bool isRunning() const;
    // The rate paced at: the scene's rate to the nearest integer, at least 1.
    int fps() const { return m_fps; }
    qint64 targetIntervalNs() const { return 1000000000LL / m_fps; }
    // Frames shown in the last second.
    int measuredRate() const;

    bool loopPlayback = false;
    bool reversePlayback = false;
    bool liveViewHiddenByPlayback = false;

signals:
    // After every step the pacing showed, with the rate measured over the last second.
    void frameShown(int step, int measuredRate);

private:
    // Ends the run of every other playback, so that one path plays at a time.
    void endOtherRuns();
    void hideLiveView();
    void giveLiveViewBack();
    void takeFrameRate();
    void startPacing();
    void scheduleNextFrame();
    void onTimeout();
    void endRun();

    MotionPath* m_path;
    ClockTimer* m_timer;
    int m_fps = 25;
    qint64 m_baseMs = 0;
    qint64 m_framesSinceBase = 0;
    std::deque<qint64> m_frameTimesMs;
};
