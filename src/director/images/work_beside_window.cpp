#include "director/images/work_beside_window.h"

#include "director/core/links.h"
#include "platform/thread_priority.h"
#include "seams/clock.h"

#include <QEventLoop>

#include <algorithm>
#include <thread>

namespace {

constexpr int kProgressTickMs = 100;

} // namespace

void runBesideWindow(std::unique_ptr<ExportProgressLink>& progress,
                     const std::function<std::unique_ptr<ExportProgressLink>()>& open,
                     int showAfterMs, std::atomic<bool>& cancel, const std::function<void()>& work,
                     const std::function<int()>& percent)
{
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
    std::thread worker([&] {
        // Below the window's priority, so that it keeps the processor it needs to repaint.
        lowerCurrentThreadPriority();
        work();
        finished = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.exit(0); }, Qt::QueuedConnection);
    });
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
}
