#include "seams/manual_clock.h"

#include <algorithm>

ManualClock::ManualClock(qint64 startMs) : m_nowMs(startMs)
{
    m_previous = installClock(this);
}

ManualClock::~ManualClock()
{
    for (const Armed& armed : m_armed)
        releaseTimer(*armed.timer);
    m_armed.clear();
    if (&installedClock() == this)
        installClock(m_previous);
}

void ManualClock::arm(ClockTimer* timer, qint64 delayMs)
{
    disarm(timer);
    m_armed.push_back({m_nowMs + std::max<qint64>(delayMs, 0), m_nextOrder++, timer});
}

void ManualClock::disarm(ClockTimer* timer)
{
    std::erase_if(m_armed, [timer](const Armed& armed) { return armed.timer == timer; });
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_nowMs + std::max<qint64>(ms, 0);
    for (;;) {
        auto next =
            std::min_element(m_armed.begin(), m_armed.end(), [](const Armed& a, const Armed& b) {
                return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
            });
        if (next == m_armed.end() || next->dueMs > target)
            break;
        ClockTimer* timer = next->timer;
        m_nowMs = std::max(m_nowMs, next->dueMs);
        m_armed.erase(next);
        fireTimer(*timer);
    }
    m_nowMs = target;
}
