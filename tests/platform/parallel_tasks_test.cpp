/*
 * Runs two task runners, one that starts threads for the call and one that shares out work to
 * helpers kept between calls, against tasks that count their own runs. Both are held to the same
 * contract: each index runs exactly once, the calling thread does all the work when there are no
 * workers, and an exception from a task comes back to the caller with no task still running. The
 * tasks write to counters local to the test by reference, and the final counts are read after the
 * runner has returned. A refused thread start is tried on the first runner, calls from several
 * threads and nested calls on the pooled one.
 */
#include "platform/parallel_tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct ParallelTasksCase
{
    std::size_t count;
    // Counts the caller for runParallelTasks, so 4 threads with 100 tasks give 3 workers; in the
    // pooled cases it counts the helpers alone, so 3 gives 3.
    std::size_t threads;
    std::size_t workers; // started besides the caller
};

TEST(ParallelTasks, RunsEveryTaskOnceWithTheCallerAsOneOfTheThreads)
{
    // Workers are the smaller of tasks and threads, less the caller: 3 tasks on 8 threads start 2,
    // and a single task starts none.
    const ParallelTasksCase cases[] = {
        {0, 8, 0}, {1, 8, 0}, {5, 1, 0}, {3, 8, 2}, {100, 4, 3},
    };
    for (const ParallelTasksCase& c : cases) {
        // Atomics can't be copied or moved, so the vector gets its full size here and never grows.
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
        // An upper bound only, since a worker may find every task already taken and never record
        // its id.
        EXPECT_LE(seen.size(), c.workers + 1);
        if (c.workers == 0 && c.count > 0) {
            EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
}

TEST(ParallelTasks, AThrowingTaskIsReportedToTheCallerAfterEveryWorkerStopped)
{
    // With one thread the caller itself meets the error; with four, any thread may.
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
                    // The deadline keeps the test from hanging if task 5 never runs.
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                    while (!thrown && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::microseconds(100));
                    // The flag is set just before the throw, so this pause covers the time the
                    // exception needs to reach the runner.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                // Counted down before the throw, or the failing task itself would leave the count
                // at 1.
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
    // Four threads ask for three workers: the first start succeeds, the second throws, and a third
    // must not be asked for.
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

namespace {

TEST(PooledParallelTasks, RunEveryTaskOnceOnThreadsKeptBetweenCalls)
{
    const ParallelTasksCase cases[] = {{0, 3, 0}, {1, 3, 0}, {7, 0, 0}, {64, 3, 3}, {500, 3, 3}};
    std::mutex lock;
    // A thread's own flag starts false on each new thread, whatever id the system reuses.
    static thread_local bool ranBefore = false;
    // Marks the calling thread as known, so that only helpers are counted as fresh.
    ranBefore = true;
    std::atomic<std::size_t> freshHelpers{0};
    // Two of the five cases share out tasks, so 20 rounds make 40 such calls; starting 3 threads
    // for each could give up to 120 fresh helpers.
    for (int round = 0; round < 20; ++round) {
        for (const ParallelTasksCase& c : cases) {
            std::vector<std::atomic<int>> runs(c.count);
            std::set<std::thread::id> seen;
            runPooledParallelTasks(c.count, c.threads, [&](std::size_t i) {
                ++runs[i];
                // Names the flag of whichever thread runs the task, so it needs no lock.
                if (!ranBefore) {
                    ranBefore = true;
                    ++freshHelpers;
                }
                // Makes the tasks last long enough for helpers to join in before the caller has
                // taken them all.
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                const std::lock_guard<std::mutex> guard(lock);
                seen.insert(std::this_thread::get_id());
            });
            for (std::size_t i = 0; i < c.count; ++i)
                ASSERT_EQ(runs[i].load(), 1) << c.count << " tasks, task " << i;
            // The caller and at most the helpers asked for.
            EXPECT_LE(seen.size(), c.workers + 1);
            if (c.workers == 0 && c.count > 0) {
                EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
            }
        }
    }
    // Forty calls that shared out their tasks were served by the kept threads, not by threads
    // started for each.
    EXPECT_LE(freshHelpers.load(), std::size_t(std::max(1u, std::thread::hardware_concurrency())));
}

TEST(PooledParallelTasks, AThrowingTaskReachesTheCallerAfterTheHelpersHaveStopped)
{
    std::atomic<int> running{0};
    bool caught = false;
    try {
        runPooledParallelTasks(200, 3, [&](std::size_t i) {
            ++running;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            // Before the throw, as the count must be back at 0 even for task 20.
            --running;
            if (i == 20)
                throw std::runtime_error("task 20");
        });
    } catch (const std::runtime_error& e) {
        caught = std::string(e.what()) == "task 20";
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(running.load(), 0);
}

// A nested call may find every helper busy with outer tasks; if it waited for a free one, the test
// could hang instead of ending.
TEST(PooledParallelTasks, CallsFromSeveralThreadsAndFromInsideATaskEachRunTheirOwnTasks)
{
    constexpr std::size_t kOuter = 16, kInner = 50;
    std::vector<std::thread> callers;
    std::vector<std::vector<std::atomic<int>>> runs(4);
    for (auto& r : runs)
        r = std::vector<std::atomic<int>>(kOuter * kInner);
    // The index is captured by value because the loop changes it while earlier callers still run.
    for (std::size_t c = 0; c < runs.size(); ++c)
        callers.emplace_back([&, c] {
            runPooledParallelTasks(kOuter, 3, [&](std::size_t outer) {
                // Each pair has its own slot: outer 2 and inner 7 count in 2 * 50 + 7 = 107, so a
                // task run for the wrong caller or twice shows up.
                runPooledParallelTasks(
                    kInner, 3, [&](std::size_t inner) { ++runs[c][outer * kInner + inner]; });
            });
        });
    // Joined before the assertions, which may leave the test early: destroying a thread that is
    // still joinable ends the program.
    for (std::thread& t : callers)
        t.join();
    for (std::size_t c = 0; c < runs.size(); ++c)
        for (std::size_t i = 0; i < runs[c].size(); ++i)
            ASSERT_EQ(runs[c][i].load(), 1) << "caller " << c << ", task " << i;
}

} // namespace
