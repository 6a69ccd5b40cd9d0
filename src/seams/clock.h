#ifndef VK_SEAMS_CLOCK_H
#define VK_SEAMS_CLOCK_H

#include <QObject>
#include <QtGlobal>

// One clock for everything that measures or waits on time, so that tests can move time on
// without waiting.
//
// - `Clock` says what time it is (milliseconds, monotonic, from an arbitrary start) and runs
//   timers. The program uses the steady clock that is in place until something else is
//   installed; tests install a `ManualClock` (seams/manual_clock.h), which moves only when told
//   and then fires the timers that fall due, in order.
// - `ClockTimer` stands where a QTimer would: single-shot or repeating, with a `timeout` signal.
//   It runs on the clock installed when it is started.
// - `Stopwatch` stands where a QElapsedTimer would: the time since `start()` on the installed
//   clock.
//
// Everything here belongs to the GUI thread. Zero-delay posts to the next turn of the event loop
// measure no time and stay with the event loop.

class ClockTimer;

class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; never goes back.
    virtual qint64 nowMs() const = 0;
    // The same time in nanoseconds, for measuring intervals finer than a millisecond. A clock
    // that keeps whole milliseconds only gives those.
    virtual qint64 nowNs() const { return nowMs() * 1000000; }

    // Fires `timer` once, `delayMs` from now (0 or less: as soon as possible); replaces an
    // earlier arming of the same timer.
    virtual void arm(ClockTimer* timer, qint64 delayMs) = 0;
    // Forgets the arming of `timer`, if any.
    virtual void disarm(ClockTimer* timer) = 0;

protected:
    // What the clocks do when a timer falls due, and when they go while timers are armed.
    static void fireTimer(ClockTimer& timer);
    static void releaseTimer(ClockTimer& timer);
};

// The real time: std::chrono::steady_clock, with timers run by the event loop.
class SteadyClock : public Clock
{
public:
    qint64 nowMs() const override;
    qint64 nowNs() const override;
    void arm(ClockTimer* timer, qint64 delayMs) override;
    void disarm(ClockTimer* timer) override;
};

// The clock in force: the one installed last, or the program's steady clock.
Clock& installedClock();
// Installs `clock` (null: the steady clock again) and returns the one installed before (null
// for the steady clock). The caller keeps ownership and uninstalls it before it goes.
Clock* installClock(Clock* clock);

class ClockTimer : public QObject
{
    Q_OBJECT
public:
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;

    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    // Milliseconds between firings; a repeating timer waits at least 1 ms, so that no clock can
    // be made to fire it without end at one instant.
    void setInterval(int ms) { m_intervalMs = ms; }
    int interval() const { return m_intervalMs; }
    bool isActive() const { return m_clock != nullptr; }
    // How exactly the real clock keeps the time (Qt's coarse timers may fire 5 % off); test
    // clocks fire at the exact time whatever it is.
    void setTimerType(Qt::TimerType type) { m_timerType = type; }
    Qt::TimerType timerType() const { return m_timerType; }

    // (Re)starts on the installed clock: `timeout` after the interval, then every interval
    // unless single-shot.
    void start();
    void start(int ms);
    void stop();

signals:
    void timeout();

private:
    friend class Clock;
    qint64 nextDelay() const;
    void fire();

    Clock* m_clock = nullptr;
    int m_intervalMs = 0;
    Qt::TimerType m_timerType = Qt::CoarseTimer;
    bool m_singleShot = false;
};

// Time since `start()` on the installed clock; invalid until started or after `invalidate()`.
class Stopwatch
{
public:
    void start();
    void invalidate() { m_valid = false; }
    bool isValid() const { return m_valid; }
    // Milliseconds since `start()`; 0 when invalid.
    qint64 elapsed() const;
    // Nanoseconds since `start()`, as finely as the clock keeps time; 0 when invalid.
    qint64 nsecsElapsed() const;

private:
    qint64 m_startMs = 0;
    qint64 m_startNs = 0;
    bool m_valid = false;
};

#endif // VK_SEAMS_CLOCK_H
