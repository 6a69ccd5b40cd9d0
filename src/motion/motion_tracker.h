#pragma once

#include "motion/pose_sample.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

// Called on the tracker's thread before a frame is prepared for detection, when set: tests make
// the frame fail there, as memory running out would.
extern std::function<void()> motionTrackerFrameStarting;

// Turns camera frames into pose samples. The tracking library ("libmediapipe") is loaded at run
// time from fixed folders beside the executable and runs one pose and one face landmarker on a
// worker thread of the tracker's own. Callers hand it the newest frame and read back the newest
// sample, frame and status text; `sampleReady` follows every frame the worker processed.
//
// Frames that arrive while a detection runs replace one another in a single slot, so the latency
// stays at one detection. The library is never unloaded once both landmarkers started.
class MotionTracker : public QObject
{
    Q_OBJECT
public:
    // The process-wide tracker, made on first use.
    static MotionTracker& instance();
    // Stops the process-wide tracker's worker and waits for it, if the tracker was ever made.
    // The program calls it before its application object goes.
    static void shutDownInstance();

    explicit MotionTracker(QObject* parent = nullptr);
    // A tracker that looks for the library and its models under `appFolder` in place of the
    // executable's folder.
    explicit MotionTracker(const QString& appFolder, QObject* parent = nullptr);
    ~MotionTracker() override;

    void setMirror(bool mirror);
    // Off also drops a frame the worker has not taken yet.
    void setRunning(bool running);
    // Only while running and only for a non-null image; replaces a frame not yet taken.
    void submitFrame(const QImage& image);

    PoseSample latestSample() const;
    QImage latestFrame() const; // full camera size, mirrored when mirroring was on
    QString status() const;
    bool libraryReady() const;
    // The library file that was loaded, empty before one was.
    QString libraryFile() const;
    // What keeps tracking from starting that can be told before any camera frame: the text
    // saying where the library goes when none lies in the program's folders, else empty.
    QString missingLibraryText() const;

    // Stops the worker and waits for it: 2000 ms, then for as long as a detection still runs
    // (a running thread is never destroyed). Frames are ignored afterwards.
    void stop();

    void emitReady();

    struct Worker;

signals:
    void sampleReady();

private:
    std::unique_ptr<Worker> m_worker;
    QThread* m_thread = nullptr;
};
