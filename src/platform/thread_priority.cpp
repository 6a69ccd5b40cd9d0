#include "platform/thread_priority.h"

#include <algorithm>
#include <cerrno>

#if defined(Q_OS_LINUX) || defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Ten steps of niceness: such a thread gets about a tenth of the share of one at the window's
// priority when both want the processor, yet still runs at full speed on an idle machine.
constexpr int kBackgroundNiceSteps = 10;

} // namespace

void lowerCurrentThreadPriority()
{
#if defined(Q_OS_LINUX) || defined(__linux__)
    // On Linux a priority belongs to a thread, named here by its own id.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return;
    // Already as low as allowed: nothing to lower. Failure leaves the thread as it was.
    (void)setpriority(PRIO_PROCESS, thread, std::min(current + kBackgroundNiceSteps, 19));
#endif
}
