#include "platform/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

std::size_t runParallelTasks(std::size_t count, std::size_t threads,
                             const std::function<void(std::size_t)>& task,
                             const ParallelThreadStarter& start)
{
    const std::size_t machine = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t used = std::min(threads > 0 ? threads : machine, count);
    if (used <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return 0;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    std::exception_ptr error;
    const std::function<void()> worker = [&] {
        try {
            for (std::size_t i = next++; i < count && !failed; i = next++)
                task(i);
        } catch (...) {
            std::lock_guard<std::mutex> lock(errorLock);
            if (!error)
                error = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(used - 1);
    for (std::size_t t = 1; t < used; ++t) {
        try {
            pool.push_back(start ? start(worker) : std::thread(worker));
        } catch (...) {
            break; // the threads already running and this one share the rest
        }
    }
    worker();
    for (std::thread& thread : pool)
        if (thread.joinable())
            thread.join();
    if (error)
        std::rethrow_exception(error);
    return pool.size();
}
