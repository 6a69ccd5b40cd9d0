/*
 * Shares numbered tasks between threads in two ways: runParallelTasks starts threads for one call
 * and joins them, while runPooledParallelTasks borrows threads from a pool that lives as long as
 * the program. Both put the tasks in a TaskHandOut, have the calling thread work through it too,
 * and rethrow the first exception only after the helpers have stopped. The installed starter is
 * plain shared state without a lock, so it must not change while threads are being started.
 */
#include "platform/parallel_tasks.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Empty until a ScopedParallelThreadStarter fills it; callers read empty as a plain std::thread.
ParallelThreadStarter& installedParallelThreadStarter()
{
    static ParallelThreadStarter starter;
    return starter;
}

// The tasks of one call, handed out one at a time to whichever thread asks next. The first task
// to throw stops the hand-out; its exception is kept for the caller.
struct TaskHandOut
{
    std::size_t count = 0;
    const std::function<void(std::size_t)>* task = nullptr;
    // Runs past count, since each thread draws one index too many before it leaves: 3 tasks on 2
    // threads end with it at 5.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    // Written under errorLock, but read without it once no worker is left in work().
    std::exception_ptr error;

    // Lets no exception out: one leaving a std::thread's function would end the program, and one
    // leaving the caller's turn would skip the joins.
    void work()
    {
        try {
            for (std::size_t i = next++; i < count && !failed; i = next++)
                (*task)(i);
        } catch (...) {
            const std::lock_guard<std::mutex> guard(errorLock);
            if (!error)
                error = std::current_exception();
            failed = true;
        }
    }
};

} // namespace

std::size_t runParallelTasks(std::size_t count, std::size_t threads,
                             const std::function<void(std::size_t)>& task,
                             const ParallelThreadStarter& start)
{
    // hardware_concurrency() may answer 0 when the number is unknown.
    const std::size_t machine = std::max(1u, std::thread::hardware_concurrency());
    // 3 tasks with 8 threads allowed use 3, the caller and two workers; no tasks give 0 and the
    // plain loop below does nothing.
    const std::size_t used = std::min(threads > 0 ? threads : machine, count);
    if (used <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return 0;
    }
    TaskHandOut tasks;
    tasks.count = count;
    tasks.task = &task;
    const std::function<void()> worker = [&tasks] { tasks.work(); };
    std::vector<std::thread> pool;
    // Reserved before any thread runs: if push_back had to grow and ran out of memory, the running
    // thread it was given would be destroyed unjoined, which ends the program.
    pool.reserve(used - 1);
    for (std::size_t t = 1; t < used; ++t) {
        try {
            const ParallelThreadStarter& starter = start ? start : installedParallelThreadStarter();
            pool.push_back(starter ? starter(worker) : std::thread(worker));
        } catch (...) {
            break; // the threads already running and this one share the rest
        }
    }
    worker();
    for (std::thread& thread : pool)
        if (thread.joinable())
            thread.join();
    if (tasks.error)
        std::rethrow_exception(tasks.error);
    return pool.size();
}

// Keeps the starter it replaces, so nested scopes must end in reverse order to restore the right
// one.
ScopedParallelThreadStarter::ScopedParallelThreadStarter(ParallelThreadStarter start)
    : m_previous(std::move(installedParallelThreadStarter()))
{
    installedParallelThreadStarter() = std::move(start);
}

ScopedParallelThreadStarter::~ScopedParallelThreadStarter()
{
    installedParallelThreadStarter() = std::move(m_previous);
}

std::thread startWorkerThread(std::function<void()> body)
{
    const ParallelThreadStarter& starter = installedParallelThreadStarter();
    return starter ? starter(std::move(body)) : std::thread(std::move(body));
}

QString workerFailureReason(const std::exception_ptr& failure)
{
    try {
        // A null failure throws nothing and falls through to the general message at the end.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("ParallelTasks", "There was not enough memory.");
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::resource_unavailable_try_again)
            return QCoreApplication::translate("ParallelTasks",
                                               "The system would start no further thread.");
        return QString::fromLocal8Bit(error.what());
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    return QCoreApplication::translate("ParallelTasks", "An unexpected error occurred.");
}

namespace {

// What one call shares with its helpers. Held by each helper too: one that the pool starts only
// after the call has returned finds it closed and leaves without touching anything of the call.
struct PooledRun
{
    TaskHandOut tasks;
    std::mutex lock;
    std::condition_variable ended;
    // Helpers now inside work(); guarded by lock, as closed is.
    int working = 0;
    bool closed = false;
};

class PooledHelper final : public QRunnable
{
public:
    explicit PooledHelper(std::shared_ptr<PooledRun> run) : m_run(std::move(run)) {}
    void run() override
    {
        PooledRun& run = *m_run;
        {
            const std::lock_guard<std::mutex> guard(run.lock);
            // Checked and counted under one lock, so a helper is either waited for by the caller
            // or sees closed. Past that point the caller's task may be gone.
            if (run.closed)
                return;
            ++run.working;
        }
        run.tasks.work();
        const std::lock_guard<std::mutex> guard(run.lock);
        --run.working;
        run.ended.notify_all();
    }

private:
    std::shared_ptr<PooledRun> m_run;
};

} // namespace

void runPooledParallelTasks(std::size_t count, std::size_t helpers,
                            const std::function<void(std::size_t)>& task)
{
    // Never destroyed: a helper may still be queued when the program ends.
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(int(std::max(1u, std::thread::hardware_concurrency())));
        return p;
    }();
    const auto run = std::make_shared<PooledRun>();
    run->tasks.count = count;
    run->tasks.task = &task;
    // One task is left for the caller: 4 tasks with 8 helpers queue 3. The test for 0 keeps the
    // unsigned subtraction from wrapping.
    const std::size_t used = std::min(helpers, count > 0 ? count - 1 : 0);
    for (std::size_t h = 0; h < used; ++h)
        pool->start(new PooledHelper(run));
    run->tasks.work();
    std::unique_lock<std::mutex> guard(run->lock);
    run->closed = true;
    // Waits only for helpers that have begun, never for queued ones, so a call made inside a task
    // cannot lock up a full pool.
    run->ended.wait(guard, [&] { return run->working == 0; });
    if (run->tasks.error)
        std::rethrow_exception(run->tasks.error);
}
