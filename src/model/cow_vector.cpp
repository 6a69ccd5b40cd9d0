/*
 * Holds the one tally that CowVector's edit() raises after copying a shared element.
 */
#include "model/cow_vector.h"

namespace {
std::atomic<std::uint64_t> g_detaches{0};
} // namespace

std::uint64_t CowCounters::totalDetaches()
{
    return g_detaches.load(std::memory_order_relaxed);
}

void CowCounters::noteDetach()
{
    // Relaxed is enough: no other data is published through this count.
    g_detaches.fetch_add(1, std::memory_order_relaxed);
}
