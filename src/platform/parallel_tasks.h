#pragma once

#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <thread>

// Runs task(i) for every i below count on up to `threads` threads (0: one per hardware thread),
// the calling thread among them, and returns when all have run. Tasks are handed out one at a
// time from a shared counter, so uneven tasks balance out.
//
// Every worker that was started is joined on every path. A worker that cannot be started leaves
// its share to the others. When a task throws, no further task starts and the first exception is
// rethrown here once every worker has stopped.
//
// Returns the number of worker threads started besides the caller: none for one task or one
// thread.
//
// `start` starts one worker running the given loop; empty, the installed starter (a std::thread
// unless a ScopedParallelThreadStarter says otherwise). Tests pass their own to count the workers
// or to refuse one, as the platform may.
using ParallelThreadStarter = std::function<std::thread(std::function<void()>)>;
std::size_t runParallelTasks(std::size_t count, std::size_t threads,
                             const std::function<void(std::size_t)>& task,
                             const ParallelThreadStarter& start = {});

// While it lives, runParallelTasks starts the workers of callers that name no starter of their
// own with `start`, and startWorkerThread its thread: tests have the platform refuse threads to
// a save, an open or an import. Installed and removed on one thread while no task runs.
class ScopedParallelThreadStarter
{
public:
    explicit ScopedParallelThreadStarter(ParallelThreadStarter start);
    ~ScopedParallelThreadStarter();
    ScopedParallelThreadStarter(const ScopedParallelThreadStarter&) = delete;
    ScopedParallelThreadStarter& operator=(const ScopedParallelThreadStarter&) = delete;

private:
    ParallelThreadStarter m_previous;
};

// Starts a thread running `body` with the installed starter: the one worker of a save, an open or
// an import is started as the task runner's workers are, so that tests can have it refused.
// Throws as std::thread does when the system starts no thread.
std::thread startWorkerThread(std::function<void()> body);

// What a person is told of the exception that ended work on a worker: that memory ran out, that
// the system would start no further thread, or the exception's own text.
QString workerFailureReason(const std::exception_ptr& failure);

// The same on threads kept between calls, for work of a few milliseconds that is asked for again
// and again (each in-between of a tween): starting threads each time would cost a good part of
// what sharing the work saves. Up to `helpers` kept threads join the caller, which always works
// too; a helper that gets a thread only after the caller has run out of tasks does nothing,
// so a busy machine never makes the caller wait for a thread to start. Safe to call
// from several threads at once and from inside a task.
void runPooledParallelTasks(std::size_t count, std::size_t helpers,
                            const std::function<void(std::size_t)>& task);
