#include "director/images/work_beside_window.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "platform/parallel_tasks.h"
#include "platform/thread_priority.h"
#include "seams/clock.h"
#include "seams/user_messages.h"

#include <QEventLoop>

#include <algorithm>
#include <thread>

namespace {

constexpr int kProgressTickMs = 100;
// Pictures decoded at once while files are checked: each may hold up to the decoded-size limit
// of a picture, and decoding is the work, the disk seldom the limit.
constexpr std::size_t kPictureCheckThreads = 4;

// Nested runs count: a check inside an import turns the window within the import's own turn.
int besideWindowDepth = 0;

// Raised for the whole of one run, whatever way it leaves.
struct BesideWindowTurn
{
    BesideWindowTurn() { ++besideWindowDepth; }
    ~BesideWindowTurn() { --besideWindowDepth; }
    BesideWindowTurn(const BesideWindowTurn&) = delete;
    BesideWindowTurn& operator=(const BesideWindowTurn&) = delete;
};

void tellBesideWindowFailure(QWidget* parent, const QString& reason)
{
    installedUserMessages().showWarning(
        parent, Director::tr("Work Stopped"),
        Director::tr("The work stopped before its end and changed nothing.") +
            QStringLiteral("\n\n") + reason);
}

} // namespace

bool workBesideWindowRunning()
{
    return besideWindowDepth > 0;
}

void runBesideWindow(QWidget* dialogParent, std::unique_ptr<ExportProgressLink>& progress,
                     const std::function<std::unique_ptr<ExportProgressLink>()>& open,
                     int showAfterMs, std::atomic<bool>& cancel, const std::function<void()>& work,
                     const std::function<int()>& percent)
{
    const BesideWindowTurn turn;
    QEventLoop loop;
    std::atomic<bool> finished{false};
    const auto update = [&] {
        if (!progress)
            return;
        progress->setValue(std::clamp(percent(), 0, 100));
        if (progress->wasCanceled())
            cancel = true;
    };
    const auto show = [&] {
        if (!progress && !finished)
            progress = open();
        update();
        if (progress)
            loop.exit(1);
    };
    ClockTimer delay;
    delay.setSingleShot(true);
    delay.setInterval(showAfterMs);
    QObject::connect(&delay, &ClockTimer::timeout, &loop, show);
    ClockTimer tick;
    tick.setInterval(kProgressTickMs);
    QObject::connect(&tick, &ClockTimer::timeout, &loop, update);
    if (!progress && showAfterMs <= 0)
        progress = open();
    update();
    // Work that runs out of memory (or a worker the system will not start) ends as a cancelled
    // one does, so the caller keeps nothing of it, and the person is told why.
    QString failure;
    std::thread worker;
    try {
        worker = startWorkerThread([&] {
            // Below the window's priority, so that it keeps the processor it needs to repaint.
            lowerCurrentThreadPriority();
            try {
                work();
            } catch (...) {
                failure = workerFailureReason(std::current_exception());
                cancel = true;
            }
            finished = true;
            QMetaObject::invokeMethod(
                &loop, [&loop] { loop.exit(0); }, Qt::QueuedConnection);
        });
    } catch (...) {
        failure = workerFailureReason(std::current_exception());
        cancel = true;
        finished = true;
    }
    if (!worker.joinable()) {
        progress.reset();
        tellBesideWindowFailure(dialogParent, failure);
        return;
    }
    tick.start();
    if (!progress) {
        delay.start();
        if (loop.exec(QEventLoop::ExcludeUserInputEvents) == 1 && !finished)
            loop.exec();
    } else {
        loop.exec();
    }
    delay.stop();
    tick.stop();
    worker.join();
    if (!failure.isEmpty()) {
        progress.reset();
        tellBesideWindowFailure(dialogParent, failure);
    }
}

bool checkPicturesBesideWindow(Director& d, const QStringList& paths,
                               const std::function<void(std::size_t)>& checkOne)
{
    const std::size_t count = static_cast<std::size_t>(paths.size());
    std::atomic<int> checked{0};
    std::atomic<bool> cancel{false};
    std::unique_ptr<ExportProgressLink> progress;
    runBesideWindow(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, progress,
        [&d]() -> std::unique_ptr<ExportProgressLink> {
            return d.openImportProgress
                       ? d.openImportProgress(Director::tr("Checking the pictures…"), true, 100)
                       : nullptr;
        },
        kWorkProgressDelayMs, cancel,
        [&] {
            runParallelTasks(count, kPictureCheckThreads, [&](std::size_t i) {
                if (cancel)
                    return;
                checkOne(i);
                ++checked;
            });
        },
        [&] { return int(100 * qint64(checked) / std::max<qint64>(1, qint64(count))); });
    return !cancel;
}
