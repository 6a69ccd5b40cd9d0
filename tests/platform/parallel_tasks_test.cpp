#include "platform/parallel_tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct ParallelTasksCase
{
    std::size_t count;
    std::size_t threads;
    std::size_t workers; // started besides the caller
};

TEST(ParallelTasks, RunsEveryTaskOnceWithTheCallerAsOneOfTheThreads)
{
    const ParallelTasksCase cases[] = {
        {0, 8, 0}, {1, 8, 0}, {5, 1, 0}, {3, 8, 2}, {100, 4, 3},
    };
    for (const ParallelTasksCase& c : cases) {
        std::vector<std::atomic<int>> runs(c.count);
        std::mutex lock;
        std::set<std::thread::id> seen;
        const std::size_t workers = runParallelTasks(c.count, c.threads, [&](std::size_t i) {
            ++runs[i];
            std::lock_guard<std::mutex> guard(lock);
            seen.insert(std::this_thread::get_id());
        });
        EXPECT_EQ(workers, c.workers) << c.count << " tasks on " << c.threads;
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "task " << i;
        EXPECT_LE(seen.size(), c.workers + 1);
        if (c.workers == 0 && c.count > 0) {
            EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
}

TEST(ParallelTasks, AThrowingTaskIsReportedToTheCallerAfterEveryWorkerStopped)
{
    for (std::size_t threads : {std::size_t(1), std::size_t(4)}) {
        std::atomic<int> running{0};
        std::atomic<int> started{0};
        std::atomic<bool> thrown{false};
        bool caught = false;
        try {
            runParallelTasks(64, threads, [&](std::size_t i) {
                ++running;
                ++started;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                // The tasks after the failing one last until well after it failed, however the
                // workers are scheduled, so the runner has the error before they end.
                if (i > 5) {
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                    while (!thrown && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::microseconds(100));
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                --running;
                if (i == 5) {
                    thrown = true;
                    throw std::runtime_error("task 5");
                }
            });
        } catch (const std::runtime_error& error) {
            caught = std::string(error.what()) == "task 5";
        }
        EXPECT_TRUE(caught) << threads << " threads";
        // Joined before the error came back: nothing still runs, and later tasks were not started.
        EXPECT_EQ(running.load(), 0);
        EXPECT_LT(started.load(), 64);
    }
}

TEST(ParallelTasks, AWorkerThatCannotStartLeavesItsShareToTheOthers)
{
    // The platform refuses the second worker: the first one and the caller run every task.
    int startsAsked = 0;
    const ParallelThreadStarter refuseSecond = [&](std::function<void()> loop) {
        if (++startsAsked == 2)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(loop));
    };
    std::vector<std::atomic<int>> runs(40);
    const std::size_t workers = runParallelTasks(
        runs.size(), 4, [&](std::size_t i) { ++runs[i]; }, refuseSecond);
    EXPECT_EQ(startsAsked, 2) << "no further worker is tried after one is refused";
    EXPECT_EQ(workers, 1u);
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].load(), 1) << "task " << i;
}

} // namespace
