/*
 * Time here is one nanosecond count and the armed timers are an unsorted list of due times. An
 * advance repeatedly picks the earliest entry within its target, moves the count to that entry's
 * due time and fires the timer, then ends on the target.
 */
#include "seams/manual_clock.h"

#include <algorithm>

namespace {

constexpr qint64 kNsPerMs = 1000000;

} // namespace

ManualClock::ManualClock(qint64 startMs) : m_nowNs(startMs * kNsPerMs)
{
    m_previous = installClock(this);
}

ManualClock::~ManualClock()
{
    for (const Armed& armed : m_armed)
        releaseTimer(*armed.timer);
    m_armed.clear();
    // A clock installed after this one stays in force.
    if (&installedClock() == this)
        installClock(m_previous);
}

void ManualClock::arm(ClockTimer* timer, qint64 delayMs)
{
    // Arming again replaces the old entry, so a timer is listed once at most.
    disarm(timer);
    m_armed.push_back({m_nowNs + std::max<qint64>(delayMs, 0) * kNsPerMs, m_nextOrder++, timer});
}

void ManualClock::disarm(ClockTimer* timer)
{
    std::erase_if(m_armed, [timer](const Armed& armed) { return armed.timer == timer; });
}

qint64 ManualClock::nowMs() const
{
    // Whole milliseconds passed, also before a negative start.
    return m_nowNs >= 0 ? m_nowNs / kNsPerMs : -((-m_nowNs + kNsPerMs - 1) / kNsPerMs);
}

void ManualClock::advance(qint64 ms)
{
    advanceNs(std::max<qint64>(ms, 0) * kNsPerMs);
}

void ManualClock::advanceNs(qint64 ns)
{
    const qint64 target = m_nowNs + std::max<qint64>(ns, 0);
    for (;;) {
        auto next =
            std::min_element(m_armed.begin(), m_armed.end(), [](const Armed& a, const Armed& b) {
                return a.dueNs != b.dueNs ? a.dueNs < b.dueNs : a.order < b.order;
            });
        if (next == m_armed.end() || next->dueNs > target)
            break;
        ClockTimer* timer = next->timer;
        m_nowNs = std::max(m_nowNs, next->dueNs);
        // The entry goes before the timer fires, since a receiver may arm or disarm and so
        // invalidate `next`. A timer armed for 5 ms that re-arms itself fires at 5 and 10 during
        // advance(12).
        m_armed.erase(next);
        fireTimer(*timer);
    }
    m_nowNs = target;
}
