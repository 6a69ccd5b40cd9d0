/*
 * Runs a one-shot wait that a queued frame report, the timeout or a stop can end. Start, stop and
 * timeout each raise the wait number, so onFrame ignores a report queued for an earlier wait.
 */
#include "capture/webcam_first_frame.h"

#include <QMetaObject>

WebcamFirstFrameWait::WebcamFirstFrameWait(QObject* parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &ClockTimer::timeout, this, [this] {
        if (!m_waiting)
            return;
        m_waiting = false;
        ++m_wait;
        m_reported = true;
        emit timedOut();
    });
}

void WebcamFirstFrameWait::start()
{
    // The number rises before m_reported is cleared, so a thread that gets past the flag cannot
    // read an earlier wait's number.
    ++m_wait;
    m_waiting = true;
    m_reported = false;
    m_timeout.start(waitMs);
}

void WebcamFirstFrameWait::stop()
{
    ++m_wait;
    m_waiting = false;
    m_reported = true;
    m_timeout.stop();
}

void WebcamFirstFrameWait::frameOffered()
{
    // One report per wait: the frames after the first cost the delivering thread nothing more.
    if (m_reported.exchange(true))
        return;
    const quint64 wait = m_wait.load();
    QMetaObject::invokeMethod(
        this, [this, wait] { onFrame(wait); }, Qt::QueuedConnection);
}

void WebcamFirstFrameWait::onFrame(quint64 wait)
{
    if (!m_waiting || wait != m_wait.load())
        return;
    m_waiting = false;
    m_timeout.stop();
    emit firstFrameArrived();
}
