#include "director/director.h"
#include "project/project_save.h"

#include "common/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray killTestFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A saver killed at any moment leaves either the old file or the new one, never a mix or a
// stump: the child saves two different projects over each other without pause, and the parent
// kills it after a varying delay.
TEST(ProjectSaveKill, ASaverKilledAtAnyMomentLeavesAWholeFile)
{
    const QString path = vktest::testTempDir() + QStringLiteral("/killed.vkproj");
    const QByteArray first(3 * 1024 * 1024, 'a');
    const QByteArray second(2 * 1024 * 1024 + 17, 'b');
    ASSERT_TRUE(writeFileWhole(first, path));
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                writeFileWhole(i % 2 ? first : second, path);
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const QByteArray now = killTestFileBytes(path);
        EXPECT_TRUE(now == first || now == second)
            << "round " << round << ": " << now.size() << " bytes";
    }
}

} // namespace
