#pragma once

#include <cstddef>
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
// `start` starts one worker running the given loop; empty, a std::thread. Tests pass their own to
// count the workers or to refuse one, as the platform may.
using ParallelThreadStarter = std::function<std::thread(std::function<void()>)>;
std::size_t runParallelTasks(std::size_t count, std::size_t threads,
                             const std::function<void(std::size_t)>& task,
                             const ParallelThreadStarter& start = {});
