#pragma once

#include "seams/clock.h"

#include <QObject>

#include <atomic>

// The wait for the first frame of a camera just started, without anyone waiting on it: started
// with the camera, it ends when the frame source reports a frame (`frameOffered`, from whatever
// thread delivers frames) or once `waitMs` have passed on the clock. While it waits, a camera
// without a frame is still starting, not failing.
class WebcamFirstFrameWait : public QObject
{
    Q_OBJECT
public:
    static constexpr int waitMs = 1000;

    explicit WebcamFirstFrameWait(QObject* parent = nullptr);

    // (Re)starts the wait; a frame reported for an earlier wait does not end this one.
    void start();
    // Ends the wait without a word (the camera closed).
    void stop();
    bool isWaiting() const { return m_waiting; }
    // From any thread: the source holds a frame. The wait ends on this object's thread.
    void frameOffered();

signals:
    void firstFrameArrived();
    void timedOut();

private:
    void onFrame(quint64 wait);

    ClockTimer m_timeout;
    bool m_waiting = false;
    // The wait under way (counted up by every start and stop), and whether its frame was already
    // reported, read by the delivering thread.
    std::atomic<quint64> m_wait{0};
    std::atomic<bool> m_reported{true};
};
