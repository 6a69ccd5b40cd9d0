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
// export's workers do, inside a prompt-trim scope. Once the freed heap is handed back, the process
// holds at most what each worker's heap keeps at its top while the scope lives (4 MiB): not the
// workers' share. Once the scope has ended, a large block the window's thread frees stays for
// reuse again, as a bucket click's mask does.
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
    double holding = 0.0;
    {
        const PromptHeapTrimScope trimming;
        std::barrier allHolding(kWorkers + 1);
        std::barrier released(kWorkers + 1);
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w) {
            workers.emplace_back([&, w] {
                // A scope of the worker's own as well: scopes nest.
                const PromptHeapTrimScope alsoTrimming;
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
        holding = residentMiB();
        released.arrive_and_wait();
        for (std::thread& worker : workers)
            worker.join();
    }
    returnFreedHeapToSystem();
    const double after = residentMiB();
    // The blocks really were resident while held.
    EXPECT_GT(holding - before, 0.9 * kWorkers * kBlocks * 4);
    EXPECT_LT(after - before, kWorkers * 4.0 + 32.0)
        << "before " << before << " MiB, holding " << holding << " MiB, after " << after << " MiB";

    // 48 MiB on this thread, under the size that gets pages of its own, freed without a trim.
    constexpr std::size_t kMaskBytes = std::size_t(48) << 20;
    void* mask = std::malloc(kMaskBytes);
    ASSERT_NE(mask, nullptr);
    std::memset(mask, 7, kMaskBytes);
    const double withMask = residentMiB();
    std::free(mask);
    EXPECT_GT(residentMiB(), withMask - 8.0) << "the freed mask was handed back at once";
}
