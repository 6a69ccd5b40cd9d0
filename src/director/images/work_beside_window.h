#pragma once

#include <QStringList>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

class Director;
class ExportProgressLink;
class QWidget;

// Work that would hold the window up runs on a worker and shows its progress no later than this.
constexpr int kWorkProgressDelayMs = 1000;

// Runs `work` on a worker thread while this thread's event loop turns, so the window keeps
// repainting. Until a progress window is open, input waits in the queue (nothing may edit the
// scene under the work); one opens after `showAfterMs` (at once for 0) through `open`, takes the
// input itself as a modal window and gets `percent()` every tenth of a second on the installed
// clock. Its Cancel sets `cancel`, which the work reads to stop early. A progress window open
// before the call is used as it is. Returns when the work has ended. Work that throws (memory
// ran out) or a worker that cannot start sets `cancel` too, after the person was told why in a
// warning over `dialogParent`.
void runBesideWindow(QWidget* dialogParent, std::unique_ptr<ExportProgressLink>& progress,
                     const std::function<std::unique_ptr<ExportProgressLink>()>& open,
                     int showAfterMs, std::atomic<bool>& cancel, const std::function<void()>& work,
                     const std::function<int()>& percent);

// Whether a runBesideWindow is turning the window on this thread now. What the window takes
// meanwhile that is not input (a drag from another program comes as window-system messages,
// not as input) must not start another edit or replace the document under the work.
bool workBesideWindowRunning();

// Checks picture files before they are taken in: `checkOne(i)` for each index of `paths`, a few
// files at a time on workers beside the window (each check may decode a picture up to the
// decoded-size limit), with the "Checking the pictures" progress opening when the check runs
// long. False when the user cancelled: some files were then not checked.
bool checkPicturesBesideWindow(Director& director, const QStringList& paths,
                               const std::function<void(std::size_t)>& checkOne);
