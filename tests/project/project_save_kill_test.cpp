#include "director/core/director.h"
#include "project/project_container.h"
#include "project/project_save.h"

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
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

// Named temporary files, as on systems without unnamed ones, for the scope of a test (and of the
// children it forks).
class NamedSaveFilesOnly
{
public:
    NamedSaveFilesOnly() { allowUnnamedSaveFiles(false); }
    ~NamedSaveFilesOnly() { allowUnnamedSaveFiles(true); }
};

bool folderTakesUnnamedFiles(const QString& folder)
{
    const int descriptor =
        ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

// A project of many megabytes: a cover and a preview reel of noise, which PNG cannot shrink, so
// that the save spends its time both encoding and writing.
SceneSnapshot largeKillTestSnapshot(const QString& path, quint32 seed)
{
    Director& d = Director::instance();
    SceneSnapshot snapshot = d.buildSceneSnapshot(d.layers, false, path, false, nullptr);
    QRandomGenerator random(seed);
    const auto noise = [&random](int side) {
        QImage image(side, side, QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y)
            random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), side);
        return image;
    };
    snapshot.cover = noise(1400);
    snapshot.previewReel = {noise(600), noise(600)};
    return snapshot;
}

QStringList filesBesides(const QString& folder, const QString& project)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QFileInfo(project).fileName());
    return names;
}

// Fifty saves of a large project killed at random moments, with files without a name and with
// the named temporary files of systems that have none: the project is always the old file or the
// new one; opening it again clears away whatever the kill left beside it, so nothing else stays.
// An unnamed file has a name only once it is whole, so a kill never leaves a part of one.
void killLargeSaves(bool unnamed)
{
    const QString folder = vktest::testTempDir() + (unnamed ? QStringLiteral("/kill-unnamed")
                                                            : QStringLiteral("/kill-named"));
    ASSERT_TRUE(QDir().mkpath(folder));
    if (unnamed && !folderTakesUnnamedFiles(folder)) {
        GTEST_SKIP() << "the file system of the test folder has no unnamed files";
    }
    const QString path = folder + QStringLiteral("/large.vkproj");
    const SceneSnapshot oldSnapshot = largeKillTestSnapshot(path, 1);
    const SceneSnapshot newSnapshot = largeKillTestSnapshot(path, 2);
    const QByteArray oldBytes = serializeSceneContainer(oldSnapshot);
    const QByteArray newBytes = serializeSceneContainer(newSnapshot);
    ASSERT_GT(oldBytes.size(), 8 * 1024 * 1024);
    ASSERT_NE(oldBytes, newBytes);

    std::optional<NamedSaveFilesOnly> named;
    if (!unnamed)
        named.emplace();
    // How long a whole save takes, and its writing alone, so that the kills spread over both.
    const auto microseconds = [](const std::function<void()>& work) {
        const auto started = std::chrono::steady_clock::now();
        work();
        return std::max<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - started)
                                  .count(),
                              1000);
    };
    const long saveUs = microseconds([&] { ASSERT_TRUE(saveSceneSnapshot(newSnapshot)); });
    const long writeUs = microseconds([&] { ASSERT_TRUE(writeFileWhole(oldBytes, path)); });
    std::mt19937 random(unnamed ? 777 : 778);
    int roundsWithStrays = 0;
    // Half the kills fall anywhere in whole saves, half while the container is being written.
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const bool whileWriting = round % 2 == 1;
        std::uniform_int_distribution<long> delayUs(0, 2 * (whileWriting ? writeUs : saveUs));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                if (whileWriting)
                    writeFileWhole(i % 2 ? oldBytes : newBytes, path);
                else
                    saveSceneSnapshot(i % 2 ? oldSnapshot : newSnapshot);
            }
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const QByteArray now = killTestFileBytes(path);
        ASSERT_TRUE(now == oldBytes || now == newBytes) << now.size() << " bytes";
        const QStringList left = filesBesides(folder, path);
        if (!left.isEmpty())
            ++roundsWithStrays;
        for (const QString& name : left) {
            EXPECT_TRUE(name.startsWith(QStringLiteral("large.vkproj.vksave-")))
                << name.toStdString();
            // Killed between giving the whole file its name and renaming it over the project.
            if (unnamed) {
                const QByteArray stray = killTestFileBytes(QDir(folder).filePath(name));
                EXPECT_TRUE(stray == oldBytes || stray == newBytes) << name.toStdString();
            }
        }
        removeStraySaveTemporaries(path); // as opening the project does
        EXPECT_EQ(filesBesides(folder, path), QStringList());
    }
    // The named files are on the disk for most of a save: kills must have found some.
    if (!unnamed) {
        EXPECT_GT(roundsWithStrays, 0);
    }
}

TEST(ProjectSaveKill, KilledSavesOfALargeProjectInUnnamedFilesLeaveOnlyTheProject)
{
    killLargeSaves(true);
}

TEST(ProjectSaveKill, KilledSavesOfALargeProjectInNamedFilesLeaveOnlyTheProject)
{
    killLargeSaves(false);
}

// A save killed while it writes a named temporary file leaves it beside the project; the next
// save of that file, and opening it, remove every one of them that holds what a save wrote, even
// a file the kill left empty; the user's own file of such a name stays.
TEST(ProjectSaveKill, TheNextSaveAndTheNextOpenRemoveWhatKilledSavesLeft)
{
    NamedSaveFilesOnly named;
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
    const auto killSaves = [&] {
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
    };
    Director& d = Director::instance();

    killSaves();
    ASSERT_FALSE(strays().isEmpty()) << "no kill landed while a save was writing";
    // The killed saves wrote a container without a scene, which does not open; what they left
    // beside it goes all the same.
    d.filePath.clear();
    d.sceneModified = false;
    EXPECT_FALSE(d.openProject(path));
    EXPECT_EQ(strays(), QStringList());

    killSaves();
    ASSERT_FALSE(strays().isEmpty()) << "no kill landed while a save was writing";
    ASSERT_TRUE(d.saveXml({}, false, path, false, nullptr));
    EXPECT_EQ(strays(), QStringList());

    EXPECT_TRUE(QFileInfo::exists(users));
    EXPECT_TRUE(Director::isValidProjectFile(path));
}

} // namespace
