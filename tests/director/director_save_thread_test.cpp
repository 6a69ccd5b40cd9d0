#include "director/core/director.h"

#include "common/test_support.h"
#include "director/project/save.h"
#include "director_fakes.h"
#include "model/figure.h"
#include "platform/parallel_tasks.h"
#include "project/project_container.h"
#include "project/scene_load.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>

#include <functional>
#include <future>
#include <new>
#include <system_error>
#include <thread>

namespace {

QString saveThreadTestPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

QByteArray saveThreadPng(const QColor& color)
{
    return vktest::solidPng(color, 5, 4);
}

TEST(DirectorSaveThread, ABackupChangesNothingTheUserSeesAndALateOneIsIgnored)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    vktest::userMessages().clear();
    const QString path = saveThreadTestPath(QStringLiteral("titled.vkproj"));
    const QString backup = saveThreadTestPath(QStringLiteral("titled_backup.vkproj"));
    d.filePath = path;
    d.setSceneDirty();
    QSignalSpy titles(&d, &Director::updateTitle);

    // A backup alone: written, but the mark, the path and the title stay.
    d.saveSceneAsync(backup, false, false);
    EXPECT_TRUE(d.saveRunning.load());
    d.joinSaveThread();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.saveRunning.load());
    EXPECT_TRUE(Director::isValidProjectFile(backup));
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(d.filePath, path);
    EXPECT_EQ(titles.count(), 0);

    // A backup started just before a user save: only the user save's completion counts.
    QFile::remove(backup);
    d.saveSceneAsync(backup, false, false);
    EXPECT_TRUE(d.saveProject());
    EXPECT_FALSE(d.saveRunning.load());
    EXPECT_FALSE(d.userSavePending.load());
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(titles.count(), 1);
    EXPECT_TRUE(Director::isValidProjectFile(backup));
    EXPECT_TRUE(Director::isValidProjectFile(path));

    // A completion of an older save that arrives now changes nothing but the wait it releases.
    d.setSceneDirty();
    const int titlesBefore = titles.count();
    Director::SceneSaveCompletion late;
    late.director = &d;
    late.generation = d.saveGeneration.load() - 1;
    late.success = true;
    late.path = path;
    late.userSave = true;
    d.userSavePending.exchange(true);
    d.onSceneSaveFinished(late);
    EXPECT_FALSE(d.userSavePending.load());
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(titles.count(), titlesBefore);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

// A backup asked for while the person's save still writes (here a minute into the timer's five,
// as the start of a clip edit asks for one) is skipped, and the timer starts its five minutes
// again from then: the next backup comes one whole interval after the skip, not at the turn the
// timer had before.
TEST(DirectorSaveThread, TheAutosaveTimerSkipsWhileASaveRuns)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QString folder = d.backupsFolder();
    QDir(folder).removeRecursively();
    constexpr qint64 kInterval = 300000;
    constexpr qint64 kSkippedAt = 60000;
    d.autosaveTimer->start(kInterval);
    vktest::clock().advance(kSkippedAt);
    d.setSceneDirty();
    // The person's save, held on its thread while the backup is asked for.
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    sceneSaveThreadStarting = [release] { release.wait(); };
    const QString path = saveThreadTestPath(QStringLiteral("held_user_save.vkproj"));
    d.saveSceneAsync(path, true, true);
    ASSERT_TRUE(d.saveRunning.load());
    const quint64 generation = d.saveGeneration.load();
    d.autosave();
    EXPECT_EQ(d.saveGeneration.load(), generation) << "no backup started beside the save";
    released.set_value();
    EXPECT_TRUE(d.waitForUserSaveToComplete());
    sceneSaveThreadStarting = nullptr;
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // Changed again after the save. The timer's old turn passes without a backup; the next comes
    // a whole interval after the skip.
    d.setSceneDirty();
    vktest::clock().advance(kInterval - kSkippedAt);
    EXPECT_EQ(d.saveGeneration.load(), generation) << "the old turn";
    vktest::clock().advance(kSkippedAt - 1);
    EXPECT_EQ(d.saveGeneration.load(), generation);
    vktest::clock().advance(1);
    EXPECT_EQ(d.saveGeneration.load(), generation + 1);
    d.joinSaveThread();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.saveRunning.load());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST(DirectorSaveThread, ASaveStillWritingFinishesBeforeTheDirectorGoes)
{
    const QString path = saveThreadTestPath(QStringLiteral("at_exit.vkproj"));
    {
        vktest::DirectorRig rig(true);
        Director& d = Director::instance();
        for (int i = 0; i < 200; ++i)
            d.layers[0].frames[i] = Frame();
        d.saveSceneAsync(path, false, false);
        Director::resetInstance();
    }
    SceneLoad load;
    QString error;
    EXPECT_TRUE(Director::instance().loadXml(path, load, &error)) << error.toStdString();
    ASSERT_FALSE(load.layers.layers.empty());
    EXPECT_EQ(load.layers.layers[0].frames.size(), 200u);
}

// A picture shown through an image group, a clip on a character part and a clip with no name.
void buildResourceScene(Director& d, const QByteArray& png)
{
    Image picture;
    picture.ImageId = 1;
    picture.setData(QString::fromLatin1(png.toBase64()));
    picture.buildFromData();
    d.images = {picture};
    ImageGroup pictures;
    pictures.GroupId = 3;
    pictures.ImageIds = {1};
    d.imageGroups = {pictures};
    Figure figure;
    figure.id = 4;
    Segment shown;
    shown.id = 1;
    shown.imageGroupId = 3;
    figure.segments.push_back(shown);
    d.layers[0].frames[0].figures = {figure};

    Group arm;
    arm.id = 6;
    arm.name = QStringLiteral("Arm");
    arm.layers.resize(1);
    arm.layers[0].frames[0] = Frame();
    Group head = arm;
    head.id = 7;
    head.name.clear();
    d.groups = {arm, head};
    Character character;
    character.id = 2;
    character.name = QStringLiteral("Robin");
    CharacterPart armPart;
    armPart.groupId = 6;
    CharacterPart headPart;
    headPart.groupId = 7;
    headPart.name = QStringLiteral(" Head ");
    character.parts = {armPart, headPart};
    d.characters = {character};
}

TEST(DirectorSaveThread, PicturesClipsAndCharactersSurviveSaveAndOpen)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    vktest::userMessages().clear();
    const QByteArray png = saveThreadPng(Qt::magenta);
    buildResourceScene(d, png);
    const QString path = saveThreadTestPath(QStringLiteral("resources.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    Director::resetInstance();
    vktest::DirectorRig again(true);
    Director& e = Director::instance();
    ASSERT_TRUE(e.openProject(path));
    ASSERT_EQ(e.images.size(), 1u);
    EXPECT_EQ(QByteArray::fromBase64(e.images[0].ImageData), png);
    EXPECT_EQ(e.images[0].pixmap.size(), QSize(5, 4));
    ASSERT_EQ(e.imageGroups.size(), 1u);
    EXPECT_EQ(e.imageGroups[0].ImageIds, std::vector<int>{1});
    ASSERT_EQ(e.groups.size(), 2u);
    ASSERT_EQ(e.characters.size(), 1u);
    EXPECT_EQ(e.activeCharacterId, 2);
    const Character& robin = e.characters[0];
    ASSERT_EQ(robin.parts.size(), 2u);
    // An unnamed part takes its clip's name; an unnamed clip takes its part's trimmed name.
    EXPECT_EQ(robin.parts[0].name, QStringLiteral("Arm"));
    EXPECT_EQ(robin.parts[1].name, QStringLiteral(" Head "));
    EXPECT_EQ(e.groups[1].name, QStringLiteral("Head"));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST(DirectorSaveThread, AnOpenReportsPicturesMissingFromTheFile)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    const QString path = saveThreadTestPath(QStringLiteral("missing_picture.vkproj"));
    const QByteArray document = QByteArrayLiteral(
        "<body><Layers><Layer_0><Frames><Frame_0/></Frames></Layer_0></Layers>"
        "<Images><Image_0><ImageId>1</ImageId>"
        "<ImageHash>0123456789abcdef0123456789abcdef01234567</ImageHash></Image_0></Images>"
        "</body>");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document);
    }
    ASSERT_TRUE(d.openProject(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Missing Pictures"));
    ASSERT_EQ(d.images.size(), 1u);
    EXPECT_TRUE(d.images[0].ImageData.isEmpty());
}

} // namespace

namespace {

TEST(DirectorSaveThread, ASaveRemovesOldTemporariesThatKilledSavesLeft)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QString path = saveThreadTestPath(QStringLiteral("stray.vkproj"));
    // What a save killed part-way leaves: the start of a project container.
    const QByteArray cut = writeProjectContainer({{QStringLiteral("scene"), 0, "doc"}}).left(12);
    const auto makeFile = [](const QString& file, const QByteArray& bytes, int ageSeconds) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        ASSERT_TRUE(out.open(QIODevice::ReadWrite));
        ASSERT_TRUE(out.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                    QFileDevice::FileModificationTime));
    };
    // Only names a save makes itself ("<file name>.vksave-" and six drawn characters), holding
    // what a save writes, are ours, however recent; every other file beside the project is the
    // user's, whatever it looks like.
    const QString old = path + QStringLiteral(".vksave-a1B2c3");
    const QString recent = path + QStringLiteral(".vksave-Z9y8X7");
    const QString partial = path + QStringLiteral(".vksave-P4r5t6");
    const QString otherProject = saveThreadTestPath(QStringLiteral("other.vkproj.vksave-q1w2e3"));
    const QStringList users{
        path + QStringLiteral(".Backup"), path + QStringLiteral(".Final2"),
        path + QStringLiteral(".OLD001"), path + QStringLiteral(".a1B2c3"),
        path + QStringLiteral(".backup"), path + QStringLiteral(".vksave-a1B2c3.txt")};
    makeFile(old, cut, 3600);
    makeFile(recent, cut, 5);
    makeFile(partial, "partial", 3600);
    makeFile(otherProject, cut, 3600);
    for (const QString& user : users)
        makeFile(user, cut, 3600);
    ASSERT_TRUE(d.saveProjectTo(path));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(recent));
    EXPECT_TRUE(QFileInfo::exists(partial));
    EXPECT_TRUE(QFileInfo::exists(otherProject));
    for (const QString& user : users)
        EXPECT_TRUE(QFileInfo::exists(user)) << user.toStdString();
}

} // namespace

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Takes from this thread (and the threads it starts) the right to pass over file permissions, so
// that a folder without write permission stops the tests' root as it stops a user; restores it
// when it goes out of scope.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0;
        saved = syscall(SYS_capget, &header, data) == 0;
        if (!saved)
            return;
        __user_cap_data_struct lowered[2] = {data[0], data[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        syscall(SYS_capset, &header, lowered);
    }
    ~WithoutPermissionOverride()
    {
        if (saved)
            syscall(SYS_capset, &header, data);
    }

private:
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    bool saved = false;
};

TEST(DirectorSaveThread, AFolderThatTakesNoNewFileIsNamedAndTheOldFileStays)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    const QString folder = saveThreadTestPath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/walk.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    const QByteArray old = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(old.isEmpty());
    d.setSceneDirty();
    messages.clear();

    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    bool saved = true;
    {
        WithoutPermissionOverride asAUser;
        saved = d.saveProject();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(d.sceneModified) << "the unsaved mark stays";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old) << "the old file is untouched";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("walk.vkproj")});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Save Failed"));
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Could not write the project file:\n") + path))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("No temporary file can be created in the folder ") + folder))
        << text.toStdString();
}

} // namespace

namespace {

// A document the reader would refuse to inflate (one that packs far tighter than any scene does,
// past the floor every file may inflate to) is not saved: the old file stays, the user is told
// and the mark stays.
TEST(DirectorSaveThread, ADocumentTheReaderWouldRefuseIsNotSavedAndTheUserIsTold)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    const QString path = saveThreadTestPath(QStringLiteral("huge.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    Figure text;
    text.id = 1;
    text.setText(QString(300 * 1024 * 1024, QLatin1Char('a')));
    d.layers[0].frames[0].figures.push_back(text);
    text = Figure();
    d.setSceneDirty();
    messages.clear();
    EXPECT_FALSE(d.saveProjectTo(path));
    d.layers[0].frames[0].figures.clear();

    EXPECT_TRUE(d.sceneModified);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Save Failed"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("too large to be saved")))
        << messages.shown[0].text.toStdString();
}

} // namespace

namespace {

// The save thread runs out of memory while it writes. A backup is told as a backup that could
// not be made, a user save as a failed write with the old file left as it was; the scene stays
// marked unsaved, and the next save, with memory again, writes the file. The program used to
// end there, unsaved work and all.
TEST(DirectorSaveThread, ASaveThatRunsOutOfMemoryIsToldAndTheProgramGoesOn)
{
    Director::resetInstance(); // a run of its own: the first backup failure of a run is told
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    const QString path = saveThreadTestPath(QStringLiteral("memory.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    const QStringList backupsBefore = QDir(d.backupsFolder()).entryList(QDir::Files);
    d.setSceneDirty();
    messages.clear();

    struct Reset
    {
        ~Reset() { sceneSaveThreadStarting = nullptr; }
    } reset;
    sceneSaveThreadStarting = [] { throw std::bad_alloc(); };
    d.autosave();
    d.joinSaveThread();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.saveRunning.load());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Backup Failed"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("There was not enough memory.")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(QDir(d.backupsFolder()).entryList(QDir::Files), backupsBefore);

    messages.clear();
    EXPECT_FALSE(d.saveProject());
    EXPECT_FALSE(d.userSavePending.load());
    EXPECT_TRUE(d.sceneModified);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Save Failed"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Could not write the project file:\n") + path +
                                          QStringLiteral("\n\nThere was not enough memory."));
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old) << "the old file is untouched";
    after.close();

    // No save thread to be had at all: the same failure, told with its own reason.
    sceneSaveThreadStarting = nullptr;
    messages.clear();
    {
        const ScopedParallelThreadStarter noThreads([](std::function<void()>) -> std::thread {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        EXPECT_FALSE(d.saveProject());
    }
    EXPECT_FALSE(d.userSavePending.load());
    EXPECT_FALSE(d.saveRunning.load());
    EXPECT_TRUE(d.sceneModified);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Could not write the project file:\n") + path +
                                          QStringLiteral("\n\nThe system would start no "
                                                         "further thread."));

    messages.clear();
    EXPECT_TRUE(d.saveProject());
    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(Director::isValidProjectFile(path));
}

} // namespace
