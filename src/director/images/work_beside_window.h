#pragma once

#include <atomic>
#include <functional>
#include <memory>

class ExportProgressLink;

// Work that would hold the window up runs on a worker and shows its progress no later than this.
constexpr int kWorkProgressDelayMs = 1000;

// Runs `work` on a worker thread while this thread's event loop turns, so the window keeps
// repainting. Until a progress window is open, input waits in the queue (nothing may edit the
// scene under the work); one opens after `showAfterMs` (at once for 0) through `open`, takes the
// input itself as a modal window and gets `percent()` every tenth of a second on the installed
// clock. Its Cancel sets `cancel`, which the work reads to stop early. A progress window open
// before the call is used as it is. Returns when the work has ended.
void runBesideWindow(std::unique_ptr<ExportProgressLink>& progress,
                     const std::function<std::unique_ptr<ExportProgressLink>()>& open,
                     int showAfterMs, std::atomic<bool>& cancel, const std::function<void()>& work,
                     const std::function<int()>& percent);
