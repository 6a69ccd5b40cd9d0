#include "seams/clock.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

Clock* g_installedClock = nullptr;

// The name of the QTimer a SteadyClock hangs under each timer it runs.
const char* const kSteadyTimerName = "vk-steady-clock-timer";

QTimer* steadyTimerOf(ClockTimer* timer)
{
    return timer->findChild<QTimer*>(QLatin1String(kSteadyTimerName), Qt::FindDirectChildrenOnly);
}

} // namespace

void Clock::fireTimer(ClockTimer& timer)
{
    timer.fire();
}

void Clock::releaseTimer(ClockTimer& timer)
{
    timer.m_clock = nullptr;
}

qint64 SteadyClock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 SteadyClock::nowNs() const
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::arm(ClockTimer* timer, qint64 delayMs)
{
    QTimer* backing = steadyTimerOf(timer);
    if (!backing) {
        // A child of the timer: it goes with it, and fires on the timer's thread.
        backing = new QTimer(timer);
        backing->setObjectName(QLatin1String(kSteadyTimerName));
        backing->setSingleShot(true);
        QObject::connect(backing, &QTimer::timeout, timer, [timer] { fireTimer(*timer); });
    }
    backing->setTimerType(timer->timerType());
    backing->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
}

void SteadyClock::disarm(ClockTimer* timer)
{
    if (QTimer* backing = steadyTimerOf(timer))
        backing->stop();
}

Clock& installedClock()
{
    static SteadyClock steady;
    return g_installedClock ? *g_installedClock : steady;
}

Clock* installClock(Clock* clock)
{
    Clock* previous = g_installedClock;
    g_installedClock = clock;
    return previous;
}

ClockTimer::ClockTimer(QObject* parent) : QObject(parent)
{}

ClockTimer::~ClockTimer()
{
    stop();
}

qint64 ClockTimer::nextDelay() const
{
    return m_singleShot ? std::max(m_intervalMs, 0) : std::max(m_intervalMs, 1);
}

void ClockTimer::start()
{
    stop();
    m_clock = &installedClock();
    m_clock->arm(this, nextDelay());
}

void ClockTimer::start(int ms)
{
    m_intervalMs = ms;
    start();
}

void ClockTimer::stop()
{
    if (m_clock) {
        Clock* clock = m_clock;
        m_clock = nullptr;
        clock->disarm(this);
    }
}

void ClockTimer::fire()
{
    if (!m_clock)
        return;
    // Re-armed before the signal, so that a receiver that stops or restarts the timer has the
    // last word.
    if (m_singleShot)
        m_clock = nullptr;
    else
        m_clock->arm(this, nextDelay());
    emit timeout();
}

void Stopwatch::start()
{
    // One reading: a clock may move on with every reading, and the millisecond start is the
    // whole milliseconds of it, as `nowMs` gives them.
    constexpr qint64 kNsPerMs = 1000000;
    m_startNs = installedClock().nowNs();
    m_startMs = m_startNs >= 0 ? m_startNs / kNsPerMs : -((-m_startNs + kNsPerMs - 1) / kNsPerMs);
    m_valid = true;
}

qint64 Stopwatch::elapsed() const
{
    return m_valid ? installedClock().nowMs() - m_startMs : 0;
}

qint64 Stopwatch::nsecsElapsed() const
{
    return m_valid ? installedClock().nowNs() - m_startNs : 0;
}
