// Where the captures of a project live: the capture root of a project path, the next image
// number read from the disk, the private folder of untitled projects (owner-only, links refused,
// one per running program, captures of a crashed run offered once), the move of an untitled
// project's captures beside the saved project, the root a project file may name, and the live
// view pauses handed to the hub.
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "platform/parallel_tasks.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_document.h"
#include "stopmotion/capture_migration.h"
#include "stopmotion/capture_record.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"
#include "stopmotion/temporary_capture_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// A document that is nothing but a project path.
struct PathOnlyDocument : CaptureDocument
{
    QString path = QStringLiteral("Untitled");
    QString projectPath() const override { return path; }
    int stopMotionContentEnd() const override { return 0; }
    int playheadFrame() const override { return 0; }
    void movePlayheadTo(int) override {}
    void clearFrameSelection() override {}
    void selectStopMotionLayer() override {}
    int openCaptureSlot(int) override { return 0; }
    bool commitCapture(const CaptureRecord&) override { return false; }
    int captureCount() override { return 0; }
    void refreshTimeline() override {}
};

// A failed ASSERT in here marks the test as failed but only leaves this helper, so the calling
// test runs on. Missing folders are made on the way, with whatever rights the system gives new
// folders by default.
void writeFile(const QString& path, const QByteArray& bytes = "jpeg")
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing the result with non-empty bytes also
// checks that the file is there.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The session is one shared instance, so the fixture puts its own hub, document and private base
// into it for a single test and takes them out again. The hub's webcam is a simulated one with an
// empty device list.
struct SessionRootFixture : ::testing::Test
{
    StopMotionSession& session = StopMotionSession::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    std::unique_ptr<StopMotion> hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{})));
    PathOnlyDocument document;
    QTemporaryDir dir;
    StopMotion* programHub = nullptr;
    CaptureDocument* documentBefore = nullptr;
    // Built from dir, so it has to stay declared after it. The folder is only named here, not
    // made.
    QString base = QDir(dir.path()).filePath("private");

    SessionRootFixture()
    {
        session.reset();
        // setHub hands back the hub that was set before, which the destructor needs to restore it.
        programHub = session.setHub(hub.get());
        documentBefore = session.document();
        session.setDocument(&document);
        session.setTemporaryCaptureBase(base);
        messages.clear();
    }
    ~SessionRootFixture() override
    {
        // The session must let go of the test's base, document and hub while those members still
        // exist; they are destroyed right after this body. The reset comes last, when the earlier
        // document and hub are back in place.
        session.setTemporaryCaptureBase(QString());
        session.setDocument(documentBefore);
        session.setHub(programHub);
        session.reset();
    }

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
};

TEST_F(SessionRootFixture, TheRootOfAProjectPath)
{
    const QString temporary = session.temporaryCaptureRoot();
    ASSERT_FALSE(temporary.isEmpty());
    struct Case
    {
        QString project;
        QString root;
    };
    // Only the last suffix is cut, so Dog.final.vkproj keeps its ".final". A saved file that
    // happens to be called untitled is still a saved project with a root beside it; just the bare
    // name and the empty path lead to the temporary root.
    const Case cases[] = {
        {"", temporary},
        {"Untitled", temporary},
        {"/a/b/Dog.vkproj", "/a/b/Dog_StopMotion"},
        {"/a/b/Dog.final.vkproj", "/a/b/Dog.final_StopMotion"},
        {"/a/b/untitled.vkproj", "/a/b/untitled_StopMotion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project.toStdString());
        EXPECT_EQ(session.captureRootForProject(c.project), c.root);
    }

    struct Normal
    {
        QString given;
        QString normal;
    };
    // Trailing slashes go, except where the slash is the whole path, and an empty path stays empty
    // instead of turning into a current folder.
    const Normal normals[] = {
        {"/tmp/x//", "/tmp/x"}, {"/", "/"}, {"", ""}, {"/a/./b/../c/", "/a/c"}};
    for (const Normal& n : normals)
        EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(n.given), n.normal)
            << n.given.toStdString();
    // Roots are compared in normal form, so a trailing slash makes no difference. An empty root
    // does not count as the temporary one.
    EXPECT_TRUE(session.isTemporaryCaptureRoot(temporary + "/"));
    EXPECT_FALSE(session.isTemporaryCaptureRoot(QString()));
    EXPECT_FALSE(session.isTemporaryCaptureRoot("/a/b/Dog_StopMotion"));
}

TEST_F(SessionRootFixture, TheNextImageNumberFollowsTheCapturesOnDisk)
{
    struct Case
    {
        const char* what;
        QStringList files; // relative to the root
        int next;
    };
    // The next number is one more than the highest found over the folders that count, not over one
    // of them: 7 in Images and 12 in Thumbs give 13. The case of the extension and the zero
    // padding do not matter.
    const Case cases[] = {
        {"nothing", {}, 1},
        {"JPG in Images and png in Thumbs",
         {"Images/stopmo_0007.JPG", "Thumbs/stopmo_0012.png"},
         13},
        {"jpeg without padding", {"LiveView/stopmo_12.jpeg"}, 13},
        {"gif does not count", {"Images/stopmo_0003.gif"}, 1},
        {"test shots do not count", {"Tests/stopmo_0040.jpg"}, 1},
        {"FullRes counts", {"FullRes/stopmo_0020.jpg", "Images/stopmo_0002.jpg"}, 21},
        {"another level does not count", {"Images/other_0009.jpg"}, 1},
        {"a number too large for an int counts as 0", {"Images/stopmo_99999999999.jpg"}, 1},
        // The largest int has no successor: it counts as none, not as a wrap to a negative.
        {"the largest int counts as 0",
         {"Images/stopmo_2147483647.jpg", "Images/stopmo_0004.jpg"},
         5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a root of its own, because the files of earlier rows stay on the disk and
        // would raise the number.
        const QString root = path(QStringLiteral("numbers%1").arg(++n));
        for (const QString& file : c.files)
            writeFile(root + "/" + file);
        session.captureStore()->setRootPath(root);
        // No row expects 77, so a row that expects 1 still shows that the number was written and
        // not just left alone.
        hub->imageNumber = 77;
        session.syncImageNumberFromDisk();
        EXPECT_EQ(hub->imageNumber, c.next);
    }
    session.captureStore()->setRootPath(QString());
    hub->imageNumber = 77;
    session.syncImageNumberFromDisk();
    EXPECT_EQ(hub->imageNumber, 1) << "an empty root";
}

TEST_F(SessionRootFixture, TheUntitledFolderIsPrivateToTheUserAndToThisRunningProgram)
{
    const QString mine = session.temporaryCaptureRoot();
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_TRUE(mine.startsWith(base + "/"));
    for (const QString& folder : {base, mine}) {
        const QFileInfo info(folder);
        // Picks out the group's and the others' rights; not one of them may be set, on the base or
        // on the run's own folder in it.
        EXPECT_EQ(info.permissions() &
                      (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions())
            << folder.toStdString();
        EXPECT_TRUE(info.permissions() & QFileDevice::WriteOwner);
    }
    // A second running program over the same folder takes a folder of its own.
    TemporaryCaptureRoot second(base);
    // The session still holds its own folder at this point, so the second object must neither
    // share it nor list it as left over.
    ASSERT_FALSE(second.path().isEmpty());
    EXPECT_NE(second.path(), mine);
    EXPECT_FALSE(second.leftoverFolders().contains(mine)) << "in use, not left over";

    // An open folder is narrowed.
    const QString open = path("open");
    ASSERT_TRUE(QDir().mkpath(open));
    // Qt's permission flags use one hex digit each for owner, user, group and others, so this
    // gives everyone all three rights.
    QFile::setPermissions(open, QFileDevice::Permissions(0x7777));
    TemporaryCaptureRoot narrowed(open);
    EXPECT_FALSE(narrowed.path().isEmpty());
    EXPECT_TRUE(TemporaryCaptureRoot::isPrivateFolder(open));
}

TEST_F(SessionRootFixture, APlantedLinkIsNeverUsed)
{
    // The link leads to a real, writable folder, so it is the link itself that gets refused and
    // not a missing target.
    QTemporaryDir target;
    const QString planted = path("planted");
    ASSERT_TRUE(QFile::link(target.path(), planted));
    session.setTemporaryCaptureBase(planted);
    EXPECT_TRUE(session.temporaryCaptureRoot().isEmpty());
    // Becoming untitled needs the private root, which cannot be had, so the capture root and the
    // hub's path stay empty. Both this call and the one above ran into the refusal, yet the person
    // sees a single message.
    session.setProjectPath("Untitled");
    EXPECT_TRUE(session.captureRootPath().isEmpty());
    EXPECT_TRUE(hub->filePath.isEmpty()) << "the hub refuses to capture";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("private"));
    // Nothing was created on the far side of the link, hidden entries aside.
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // A link put where this run's folder was is not written through either.
    session.setTemporaryCaptureBase(base);
    const QString mine = session.temporaryCaptureRoot();
    // The session has already made and used this folder, so the swap checks that the path is
    // looked at again on a later call and not simply remembered as good.
    ASSERT_TRUE(QDir(mine).removeRecursively());
    ASSERT_TRUE(QFile::link(target.path(), mine));
    EXPECT_TRUE(session.temporaryCaptureRoot().isEmpty());
    // Clearing must not follow the link and delete the folder it leads to.
    session.clearTemporaryCaptureRoot();
    EXPECT_TRUE(QFileInfo(target.path()).isDir());
}

TEST_F(SessionRootFixture, CapturesOfACrashedRunAreOfferedOnce)
{
    struct Case
    {
        const char* what;
        UserMessages::SaveAnswer answer;
        bool adopted;
        bool kept;
    };
    // In "adopted" the old folder becomes the capture root; in "kept" its photo is still there
    // afterwards. Cancel keeps without adopting, so putting the question off loses nothing.
    const Case cases[] = {
        {"taken into the new project", UserMessages::SaveAnswer::Save, true, true},
        {"discarded", UserMessages::SaveAnswer::Discard, false, false},
        {"left for later", UserMessages::SaveAnswer::Cancel, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString caseBase = path(QStringLiteral("base%1").arg(++n));
        // The new base and the reset together make each row a run of its own; the offer is made
        // once per run, so without them the later rows would ask nothing.
        session.setTemporaryCaptureBase(caseBase);
        session.reset();
        // A folder of a run that is gone: no lock, captures in it; and an empty one.
        const QString left = caseBase + "/untitled-1";
        writeFile(left + "/Images/stopmo_0005.jpg", "five");
        ASSERT_TRUE(QDir().mkpath(caseBase + "/untitled-2/Images"));
        // Narrowed to the owner, since a folder that others can read is not taken in.
        QFile::setPermissions(left, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        session.setProjectPath("Untitled");
        messages.clear();
        // The answer has to be queued before the offer, which asks its question during the call.
        messages.saveAnswers.push_back(c.answer);

        session.offerLeftoverCaptures();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::SaveQuestion);
        EXPECT_FALSE(QFileInfo::exists(caseBase + "/untitled-2")) << "an empty one just goes";
        EXPECT_EQ(QFileInfo::exists(left + "/Images/stopmo_0005.jpg"), c.kept);
        if (c.adopted) {
            EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), left);
            // The adopted folder holds number 5, so the counter has to move on to 6.
            EXPECT_EQ(hub->imageNumber, 6) << "the next capture does not replace it";
        } else {
            EXPECT_NE(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), left);
        }
        // No answer is queued for this second call; the message count staying at 1 shows that
        // nothing was asked.
        session.offerLeftoverCaptures();
        EXPECT_EQ(messages.shown.size(), 1u) << "once per run";
    }
}

// Every run numbers its captures from 1, so two crashed runs hold photos of the same names: the
// second run's join the first's without replacing any, and what could not join waits for later.
TEST_F(SessionRootFixture, CapturesOfTwoCrashedRunsJoinWithoutReplacingEachOther)
{
    const QString caseBase = path("two runs");
    session.setTemporaryCaptureBase(caseBase);
    const QString first = caseBase + "/untitled-1";
    const QString second = caseBase + "/untitled-2";
    writeFile(first + "/Images/stopmo_0001.jpg", "first run, one");
    writeFile(second + "/Images/stopmo_0001.jpg", "second run, one");
    writeFile(second + "/Images/stopmo_0002.jpg", "second run, two");
    // Both folders need owner-only rights, or they would be refused before any joining could take
    // place.
    for (const QString& folder : {first, second})
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    session.setProjectPath("Untitled");
    messages.clear();
    messages.saveAnswers.push_back(UserMessages::SaveAnswer::Save);

    // One Save answers for both runs. The first folder becomes the root, and the second run's
    // photo 2 moves into it because that name is free. Its photo 1 meets a name already taken and
    // stays behind. The highest number in the root is then 2, so the next capture is 3.
    session.offerLeftoverCaptures();
    EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), first);
    EXPECT_EQ(readFile(first + "/Images/stopmo_0001.jpg"), "first run, one");
    EXPECT_EQ(readFile(first + "/Images/stopmo_0002.jpg"), "second run, two");
    EXPECT_EQ(readFile(second + "/Images/stopmo_0001.jpg"), "second run, one")
        << "kept in its own folder";
    // The clash was not settled by setting a file aside under a .replaced name either.
    EXPECT_TRUE(QDir(first + "/Images").entryList({"*.replaced"}, QDir::Files).isEmpty());
    // The question comes first, then the warning that names the photo left behind.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown[1].text.contains("untitled-2/Images/stopmo_0001.jpg"));
    EXPECT_EQ(hub->imageNumber, 3);

    // The next run offers what stayed behind.
    TemporaryCaptureRoot next(caseBase);
    EXPECT_TRUE(next.leftoverFolders().contains(second));
}

// A folder of an earlier run that cannot be taken in (opened to others since) is named, and left
// as it was, when the user asked for its captures.
TEST_F(SessionRootFixture, CapturesThatCannotBeTakenInAreNamedAndKept)
{
    const QString caseBase = path("open run");
    session.setTemporaryCaptureBase(caseBase);
    const QString left = caseBase + "/untitled-1";
    writeFile(left + "/Images/stopmo_0001.jpg", "one");
    // Read and enter rights for others are enough to make the folder count as not private.
    QFile::setPermissions(left, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    session.setProjectPath("Untitled");
    // Kept for the end of the test: a refused adoption must leave the session on the root it had.
    const QString before = session.captureRootPath();
    messages.clear();
    messages.saveAnswers.push_back(UserMessages::SaveAnswer::Save);

    session.offerLeftoverCaptures();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown[1].text.contains(left)) << messages.shown[1].text.toStdString();
    EXPECT_EQ(readFile(left + "/Images/stopmo_0001.jpg"), "one");
    EXPECT_EQ(session.captureRootPath(), before);
}

TEST_F(SessionRootFixture, SavedProjectTakesItsOwnRootAndTheUntitledCapturesMoveThere)
{
    session.setProjectPath("Untitled");
    const QString temporary = session.temporaryCaptureRoot();
    // One file or more for each folder a move has to cover, a raw file and test shots included.
    // The stopmo numbers end at 2, so the hub must stand at 3 after the move.
    const QStringList files = {"Images/stopmo_0001.jpg",   "LiveView/stopmo_0001.jpg",
                               "Thumbs/stopmo_0001.jpg",   "FullRes/stopmo_0001.CR2",
                               "Images/stopmo_0002.jpg",   "Tests/test_0001.jpg",
                               "TestsThumbs/test_0001.jpg"};
    // Each file holds its own relative path, so a file that lands in the wrong place or under
    // another's name shows up in the comparison.
    for (const QString& file : files)
        writeFile(temporary + "/" + file, file.toUtf8());

    document.path = path("films/Dog.vkproj");
    // Only the folder of the project file is made; the capture root beside it has to come from the
    // move.
    ASSERT_TRUE(QDir().mkpath(path("films")));
    QSignalSpy progress(&session, &StopMotionSession::migrationProgress);
    EXPECT_TRUE(session.ensureProjectReadyForStopMotion());
    const QString root = path("films/Dog_StopMotion");
    EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), root);
    // The hub's path ends in a slash, unlike the normalised root.
    EXPECT_EQ(hub->filePath, root + "/");
    for (const QString& file : files) {
        EXPECT_EQ(readFile(root + "/" + file), file.toUtf8()) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(temporary + "/" + file)) << file.toStdString();
    }
    EXPECT_EQ(hub->imageNumber, 3);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_FALSE(progress.isEmpty());
    // The last report counts the files done, 7 here, so the progress ends on the full number.
    EXPECT_EQ(progress.last().at(0).toInt(), int(files.size()));

    // Entering again with the root already the project's moves nothing more.
    writeFile(temporary + "/Images/stopmo_0009.jpg");
    EXPECT_TRUE(session.ensureProjectReadyForStopMotion());
    EXPECT_TRUE(QFileInfo::exists(temporary + "/Images/stopmo_0009.jpg"));
    EXPECT_FALSE(QFileInfo::exists(root + "/Images/stopmo_0009.jpg"));
    EXPECT_EQ(hub->imageNumber, 3);

    // Saved under another name the root stays.
    document.path = path("films/Cat.vkproj");
    EXPECT_TRUE(session.ensureProjectReadyForStopMotion());
    EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), root);
}

TEST_F(SessionRootFixture, AnUntitledProjectIsNotReadyAndNothingMoves)
{
    session.setProjectPath("Untitled");
    const QString before = session.captureRootPath();
    // The answer is false and the root stays, so a caller can tell that the project has to be
    // saved first.
    EXPECT_FALSE(session.ensureProjectReadyForStopMotion());
    EXPECT_EQ(session.captureRootPath(), before);
}

TEST_F(SessionRootFixture, NothingToMoveMakesNoProjectRoot)
{
    session.setProjectPath("Untitled");
    const QString root = path("Empty_StopMotion");
    // With no captures in the private folder the target is not even created, so an empty folder
    // does not appear beside the project.
    session.migrateTemporaryCapturesIfNeeded(root);
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST_F(SessionRootFixture, AFileThatDidNotArriveStaysAndIsReported)
{
    session.setProjectPath("Untitled");
    const QString temporary = session.temporaryCaptureRoot();
    writeFile(temporary + "/Images/stopmo_0001.jpg", "one");
    writeFile(temporary + "/Images/stopmo_0002.jpg", "two");
    const QString root = path("Blocked_StopMotion");
    // A folder where the second photo should go: it cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(root + "/Images/stopmo_0002.jpg"));

    // Called directly with a target root, so the outcome does not depend on the document's path.
    // One photo that fails does not undo the other: the first arrives, the second stays whole at
    // its source, and the warning names just that one.
    session.migrateTemporaryCapturesIfNeeded(root);
    EXPECT_EQ(readFile(root + "/Images/stopmo_0001.jpg"), "one");
    EXPECT_EQ(readFile(temporary + "/Images/stopmo_0002.jpg"), "two") << "kept where it was";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown[0].text.contains("stopmo_0002.jpg"));
    EXPECT_FALSE(messages.shown[0].text.contains("stopmo_0001.jpg"));
}

// The move of the captures beside a newly saved project stops part way (memory ran out at its
// second file) or gets no worker from the system: nothing more moves, the files not reached stay
// in the private folder, which is not cleared, and the person is told which and why. The worker's
// exception, or the refused thread, used to end the program.
TEST_F(SessionRootFixture, AMoveThatStopsPartWayKeepsWhatItDidNotReachAndSaysWhy)
{
    struct Case
    {
        const char* name;
        bool refuseThread;
        int arrived;
        QString reason;
    };
    const QStringList names = {"Images/stopmo_0001.jpg", "Images/stopmo_0002.jpg",
                               "Images/stopmo_0003.jpg"};
    // In the first row the hook throws as the second of three files starts, so 1 has arrived. In
    // the second row no thread starts, so the move ends before its first file and 0 arrive.
    for (const Case& c : {Case{"Short", false, 1, QStringLiteral("There was not enough memory.")},
                          Case{"Threadless", true, 0,
                               QStringLiteral("The system would start no further thread.")}}) {
        SCOPED_TRACE(c.name);
        // The row before left the session on a saved project with some files still in the private
        // folder, so each row goes back to untitled and writes all three again.
        session.setProjectPath("Untitled");
        const QString temporary = session.temporaryCaptureRoot();
        for (const QString& name : names)
            writeFile(temporary + "/" + name, name.toUtf8());
        struct Reset
        {
            // The hook is global and refers to a local counter, so it is cleared on leaving the
            // round, also when an ASSERT ends the test early.
            ~Reset() { captureTransferFileStarting = nullptr; }
        } reset;
        int reached = 0;
        captureTransferFileStarting = [&] {
            if (++reached == 2)
                throw std::bad_alloc();
        };
        // Held in an optional so that one row alone refuses threads, and so that the refusal can
        // be lifted before the results are checked.
        std::optional<ScopedParallelThreadStarter> noThreads;
        if (c.refuseThread)
            noThreads.emplace([](std::function<void()>) -> std::thread {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            });
        messages.clear();
        document.path = path(QStringLiteral("films/%1.vkproj").arg(c.name));
        ASSERT_TRUE(QDir().mkpath(path("films")));
        // The result is not checked; what counts is where the files ended up and what the person
        // was told.
        session.ensureProjectReadyForStopMotion();
        noThreads.reset();

        const QString root = path(QStringLiteral("films/%1_StopMotion").arg(c.name));
        int arrived = 0;
        QStringList stayed;
        for (const QString& name : names) {
            const bool there = QFileInfo::exists(root + "/" + name);
            const bool here = readFile(temporary + "/" + name) == name.toUtf8();
            // Exactly one of the two must hold. A file in both places fails, and so does one in
            // neither; a source file cut short counts as not here, because its bytes are compared.
            EXPECT_NE(there, here) << name.toStdString() << " is in one place, whole";
            arrived += there ? 1 : 0;
            if (here)
                stayed << name;
        }
        EXPECT_EQ(arrived, c.arrived);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Captures Not Moved"));
        const QString text = messages.shown[0].text;
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n") + c.reason)) << text.toStdString();
        // The message shows the folder with the platform's own separators, so the path is
        // converted before the search.
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(temporary))) << "where they stay";
        // Files that a move that went part way did not reach are named.
        if (c.arrived > 0) {
            for (const QString& name : stayed)
                EXPECT_TRUE(text.contains(name)) << name.toStdString();
        }
    }
}

TEST_F(SessionRootFixture, AProjectFileNamesOnlyItsOwnRoot)
{
    const QString project = path("films/Dog.vkproj");
    const QString own = path("films/Dog_StopMotion");
    struct Case
    {
        const char* what;
        QString stored;
        QString taken;
    };
    // The stored root is accepted when it is the project's own or this run's temporary one;
    // otherwise the project's own takes its place. The climbing row starts with the accepted path
    // but resolves to the victim folder, so comparing beginnings without resolving the dots would
    // let it through.
    const Case cases[] = {
        {"its own", own + "/", own},
        {"elsewhere", path("victim"), own},
        {"climbing out", path("films/Dog_StopMotion/../../victim"), own},
        {"this run's temporary root", session.temporaryCaptureRoot(),
         session.temporaryCaptureRoot()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the root into the store as if a project file had just been read, so that
        // applyLoadedStore is what judges it.
        session.captureStore()->setRootPath(c.stored);
        session.applyLoadedStore(project);
        EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), c.taken);
        // The hub must follow the corrected root as well, since its path is where captures go.
        EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(hub->filePath), c.taken);
    }
    EXPECT_FALSE(QFileInfo::exists(path("victim"))) << "no folder made where the file pointed";
}

TEST_F(SessionRootFixture, LiveViewPausesAreTheHubsCountedOnes)
{
    // The state and the timer are set by hand because the simulated webcam has no device that
    // could start a live view.
    hub->liveViewState = 2;
    hub->liveViewTimer.start(StopMotion::webcamLiveViewIntervalMs);
    EXPECT_TRUE(session.isLiveViewActive());
    session.setLiveViewSuspended(true);
    // Pauses are counted: two suspends need two resumes, so after the first resume the timer still
    // stands and the session still reports the view as suspended.
    session.setLiveViewSuspended(true);
    EXPECT_FALSE(hub->liveViewTimer.isActive());
    session.setLiveViewSuspended(false);
    EXPECT_FALSE(hub->liveViewTimer.isActive()) << "one pause still holds";
    EXPECT_TRUE(session.isLiveViewSuspended());
    session.setLiveViewSuspended(false);
    EXPECT_TRUE(hub->liveViewTimer.isActive());
    EXPECT_FALSE(session.isLiveViewSuspended());
    // Whether the view is active follows the hub's state and not its timer, which is still running
    // here.
    hub->liveViewState = 0;
    EXPECT_FALSE(session.isLiveViewActive());
}

} // namespace
