// What killed saves leave beside a project ("<file name>.vksave-" and six letters and digits)
// and what the next save of that file removes of it: only files that hold the start of a project
// container and that no save is writing, whatever their age; never a file of the user's, a link,
// nor the files of another project. Real files in the test's folder.
#include "director/core/director.h"
#include "project/project_container.h"
#include "project/project_save.h"

#include "common/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString strayPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

void putStray(const QString& path, const QByteArray& bytes, int ageSeconds = 0)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    if (ageSeconds > 0) {
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
    }
}

// A project container as a save writes it, and what a save killed after `bytes` bytes leaves.
QByteArray wholeContainer()
{
    return writeProjectContainer({{QStringLiteral("scene"), 0, QByteArray(4096, 's')},
                                  {QStringLiteral("asset/a"), 0, QByteArray(512, 'a')}});
}
QByteArray containerCutAt(int bytes)
{
    return wholeContainer().left(bytes);
}

// Holds a file locked as a save that is writing it does, until it goes out of scope.
class WritingSave
{
public:
    explicit WritingSave(const QString& path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC))
    {
        locked = m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0;
    }
    ~WritingSave()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    bool locked = false;

private:
    int m_descriptor = -1;
};

TEST(SaveStrays, OnlyContainersNoSaveIsWritingAreRemovedAndNothingElse)
{
    const QString project = strayPath(QStringLiteral("walk.vkproj"));
    putStray(project, wholeContainer());
    const QString other = QDir(vktest::testTempDir()).filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(other));
    putStray(other + QStringLiteral("/target.vkproj"), wholeContainer());

    struct Case
    {
        const char* name;
        QByteArray bytes;
        int ageSeconds;
        bool removed;
    };
    const Case cases[] = {
        // Left by killed saves: cut anywhere past the header, or whole, just now or long ago.
        {"walk.vkproj.vksave-a1B2c3", containerCutAt(8), 0, true},
        {"walk.vkproj.vksave-Z9y8X7", containerCutAt(2000), 0, true},
        {"walk.vkproj.vksave-000000", wholeContainer(), 3600, true},
        // Killed before the end of the header, or before the first byte: nothing in them but
        // what a save wrote.
        {"walk.vkproj.vksave-u7i8o9", QByteArray(), 3600, true},
        {"walk.vkproj.vksave-p0a1s2", containerCutAt(7), 0, true},
        // The name of a save's file with the user's content in it.
        {"walk.vkproj.vksave-q1w2e3", "my notes", 3600, false},
        {"walk.vkproj.vksave-r4t5y6", "VREL and then my own words", 3600, false},
        {"walk.vkproj.vksave-t5y6u7", containerCutAt(7) + "x", 3600, false},
        // Names a save does not make, and other projects.
        {"walk.vkproj.vksave-a1B2c", wholeContainer(), 3600, false},
        {"walk.vkproj.vksave-a1B2c3.txt", wholeContainer(), 3600, false},
        {"walk.vkproj.vksave-a1B2-3", wholeContainer(), 3600, false},
        {"walk.vkproj.vksave-a1B2\xc3\xa9", wholeContainer(), 3600, false},
        {"Walk.vkproj.vksave-a1B2c3", wholeContainer(), 3600, false},
        {"walk.vkproj2.vksave-a1B2c3", wholeContainer(), 3600, false},
        {"run.vkproj.vksave-a1B2c3", wholeContainer(), 3600, false},
        {"walk.vkproj.backup", wholeContainer(), 3600, false},
    };
    for (const Case& c : cases)
        putStray(strayPath(QString::fromUtf8(c.name)), c.bytes, c.ageSeconds);
    // A link of a save's name leads to a container elsewhere: neither goes.
    const QString link = strayPath(QStringLiteral("walk.vkproj.vksave-l1n2k3"));
    ASSERT_TRUE(QFile::link(other + QStringLiteral("/target.vkproj"), link));
    // A save writing right now, here or in another copy of the program, holds its file locked.
    const QString writing = strayPath(QStringLiteral("walk.vkproj.vksave-w1r2t3"));
    putStray(writing, containerCutAt(3000));
    WritingSave save(writing);
    ASSERT_TRUE(save.locked);

    removeStraySaveTemporaries(project);

    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(strayPath(QString::fromUtf8(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/target.vkproj")));
    EXPECT_TRUE(QFileInfo::exists(writing));
    EXPECT_TRUE(QFileInfo::exists(project));
}

// The name of the project is matched as it is: brackets and stars in it are no patterns, and
// the save of a project removes what killed saves of that very file left.
TEST(SaveStrays, TheNextSaveOfAProjectWithAnyNameRemovesItsStrays)
{
    Director& d = Director::instance();
    for (const char* name : {"take [1].vkproj", "a*b?.vkproj", "plain.vkproj"}) {
        SCOPED_TRACE(name);
        const QString project = strayPath(QString::fromUtf8(name));
        const QString stray = project + QStringLiteral(".vksave-k1L2m3");
        const QString users = project + QStringLiteral(".vksave-n4O5p6");
        putStray(stray, containerCutAt(100));
        putStray(users, "not a project");
        ASSERT_TRUE(d.saveXml({}, false, project, false, nullptr));
        EXPECT_FALSE(QFileInfo::exists(stray));
        EXPECT_TRUE(QFileInfo::exists(users));
        EXPECT_TRUE(Director::isValidProjectFile(project));
    }
}

// Another copy of the program saves the same file over and over while this one cleans up after
// its own saves: no file the other is writing is taken from under it, so each of its saves
// succeeds.
TEST(SaveStrays, AFileASaveIsWritingIsNeverTakenFromUnderIt)
{
    const QString project = strayPath(QStringLiteral("shared.vkproj"));
    const QByteArray bytes =
        writeProjectContainer({{QStringLiteral("scene"), 0, QByteArray(2 * 1024 * 1024, 's')}});
    ASSERT_TRUE(writeFileWhole(bytes, project));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        int failures = 0;
        for (int i = 0; i < 60; ++i) {
            if (i == 1)
                ::close(ready[1]); // the first save is on its way
            if (!writeFileWhole(bytes, project))
                ++failures;
        }
        _exit(failures == 0 ? 0 : 1);
    }
    ::close(ready[1]);
    char none = 0;
    (void)::read(ready[0], &none, 1);
    ::close(ready[0]);
    int status = 0;
    for (;;) {
        removeStraySaveTemporaries(project);
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save of the other copy lost its file";
    EXPECT_EQ(QFile(project).size(), bytes.size());
}

} // namespace
