#include "platform/allocator_tuning.h"

#include "common/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <unistd.h>

#include <barrier>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr char kAllocatorChildVariable[] = "VK_ALLOCATOR_TUNING_CHILD";

bool inAllocatorChild()
{
    return qEnvironmentVariableIsSet(kAllocatorChildVariable);
}

// This process's resident memory in MiB, from /proc/self/statm.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1.0;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    if (fields.size() < 2)
        return -1.0;
    return fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

// The tuning must be in force before the process starts its second thread, as it is at the
// program's start: the check runs in a fresh child of the test program.
TEST(AllocatorTuningTest, WorkerThreadsFreedMemoryIsHandedBack)
{
    if (inAllocatorChild())
        GTEST_SKIP() << "runs in the parent process only";
    QProcess child;
    QProcessEnvironment env = vktest::childTestEnvironment();
    env.insert(QString::fromLatin1(kAllocatorChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=AllocatorTuningChild.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// Sixteen workers at once each hold eight 4 MiB blocks (below the size that gets pages of its own,
// so they come from the heap), 512 MiB together, then free them and end, as an import's or an
// export's workers do. Once the freed heap is handed back, the process holds at most the tops of
// the three heaps the threads share besides the main one (64 MiB each): not the workers' share.
TEST(AllocatorTuningChild, WorkerThreadsFreedMemoryIsHandedBack)
{
    if (!inAllocatorChild())
        GTEST_SKIP() << "runs in the child process only";
    tuneAllocatorForLargeBuffers();
    returnFreedHeapToSystem();
    const double before = residentMiB();
    ASSERT_GT(before, 0.0);
    constexpr int kWorkers = 16;
    constexpr int kBlocks = 8;
    constexpr std::size_t kBlockBytes = std::size_t(4) << 20;
    std::barrier allHolding(kWorkers + 1);
    std::barrier released(kWorkers + 1);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            std::vector<void*> blocks;
            for (int b = 0; b < kBlocks; ++b) {
                void* block = std::malloc(kBlockBytes);
                if (block)
                    std::memset(block, 1 + w, kBlockBytes);
                blocks.push_back(block);
            }
            allHolding.arrive_and_wait();
            released.arrive_and_wait();
            for (void* block : blocks)
                std::free(block);
        });
    }
    allHolding.arrive_and_wait();
    const double holding = residentMiB();
    released.arrive_and_wait();
    for (std::thread& worker : workers)
        worker.join();
    returnFreedHeapToSystem();
    const double after = residentMiB();
    // The blocks really were resident while held.
    EXPECT_GT(holding - before, 0.9 * kWorkers * kBlocks * 4);
    EXPECT_LT(after - before, 3 * 64.0 + 32.0)
        << "before " << before << " MiB, holding " << holding << " MiB, after " << after << " MiB";
}
