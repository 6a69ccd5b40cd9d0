#pragma once

#include "seams/clock.h"

#include <vector>

// A clock that moves only when told, for tests: install it, act, then `advance` and look at what
// the timers did. Nothing ever waits on the real time.
//
// Installs itself for its lifetime (the clock installed before comes back when it goes); timers
// still armed on it when it goes are stopped.
class ManualClock : public Clock
{
public:
    explicit ManualClock(qint64 startMs = 0);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    qint64 nowMs() const override;
    qint64 nowNs() const override { return m_nowNs; }
    void arm(ClockTimer* timer, qint64 delayMs) override;
    void disarm(ClockTimer* timer) override;

    // Moves time on by `ms` (a negative step counts as 0). Every timer that falls due on the way
    // fires in turn, earliest first and, at one instant, in the order it was armed, with the
    // clock reading its due time; timers armed by a receiver fire in the same pass when they fall
    // due within it.
    void advance(qint64 ms);
    // The same, by `ns` nanoseconds: for steps that are not whole milliseconds.
    void advanceNs(qint64 ns);
    // Timers armed now.
    int armedCount() const { return int(m_armed.size()); }

private:
    struct Armed
    {
        qint64 dueNs;
        quint64 order;
        ClockTimer* timer;
    };

    qint64 m_nowNs;
    quint64 m_nextOrder = 0;
    std::vector<Armed> m_armed;
    Clock* m_previous = nullptr;
};
