#include "director/director.h"
#include "project/project_container.h"
#include "project/project_save.h"

#include "common/test_support.h"

#include <QDir>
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

// A save killed while it writes leaves its temporary file beside the project; the next save of
// that file removes every one of them that holds what a save wrote. (A save killed before its
// first byte leaves an empty file, which is not told from a file of the user's and stays.)
TEST(ProjectSaveKill, TheNextSaveRemovesWhatKilledSavesLeft)
{
    const QString folder = vktest::testTempDir() + QStringLiteral("/strays");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/walk.vkproj");
    const QByteArray container =
        writeProjectContainer({{QStringLiteral("scene"), 0, QByteArray(8 * 1024 * 1024, 'w')}});
    ASSERT_TRUE(writeFileWhole(container, path));
    const QString users = path + QStringLiteral(".vksave-mY0wn1");
    {
        QFile file(users);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own file");
    }
    const auto strays = [&] {
        QStringList names = QDir(folder).entryList({QStringLiteral("walk.vkproj.vksave-*")},
                                                   QDir::Files | QDir::Hidden);
        names.removeAll(QFileInfo(users).fileName());
        return names;
    };
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    for (int round = 0; round < 200 && strays().size() < 3; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                writeFileWhole(container, path);
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
    }
    const QStringList left = strays();
    ASSERT_FALSE(left.isEmpty()) << "no kill landed while a save was writing";

    ASSERT_TRUE(Director::instance().saveXml({}, false, path, false, nullptr));
    for (const QString& name : strays()) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_LT(file.size(), 8) << name.toStdString() << ": killed before its header";
    }
    EXPECT_TRUE(QFileInfo::exists(users));
    EXPECT_TRUE(Director::isValidProjectFile(path));
}

} // namespace
