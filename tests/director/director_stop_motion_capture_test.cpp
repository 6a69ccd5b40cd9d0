// A webcam capture from the request to the document: the device hub over the simulated webcam
// writes the capture files into the session's capture root, the host hands the capture to the
// session, and the session commits it as one key frame that one undo removes.
#include "frame_edit_fixture.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "director/core/links.h"
#include "model/image.h"
#include "project/project_container.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_session_link.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_capture_options.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

struct CaptureToDocumentFixture : vktest::FrameEditFixture
{
    StopMotionSession& session = StopMotionSession::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    QTemporaryDir dir;
    std::unique_ptr<StopMotion> hub;
    std::unique_ptr<SessionCaptureLink> link;

    CaptureToDocumentFixture()
    {
        session.reset();
        d.layers.clear();
        d.layers.emplace_back();
        d.layers[0].name = "Layer 1";
        d.layers[0].frames[0] = Frame();
        d.images.clear();
        d.imageGroups.clear();
        d.playhead = 0;

        SimulatedWebcamDevice device;
        device.name = "Desk camera";
        device.uniqueId = "cam-desk";
        device.formats = {{1280, 720, 30.0, true}};
        device.firstFrame =
            SimulatedWebcamFrame::bgra(1280, 720, 1280 * 4, [](int, int) { return 0xFFC06030u; });
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device})));
        link = std::make_unique<SessionCaptureLink>(*hub);
    }
    ~CaptureToDocumentFixture() override
    {
        link.reset();
        hub.reset();
        session.reset();
    }

    void startLive()
    {
        hub->changeCameras(1);
        vktest::clock().advance(StopMotion::webcamLiveViewIntervalMs);
        ASSERT_EQ(hub->liveViewState, 2);
    }
    // Live view again after a new or opened project ended it.
    void resumeLive()
    {
        if (hub->liveViewState == 0) {
            hub->toggleLiveView();
            vktest::clock().advance(StopMotion::webcamLiveViewIntervalMs);
        }
        ASSERT_EQ(hub->liveViewState, 2);
    }
};

TEST_F(CaptureToDocumentFixture, ACaptureWritesItsFilesAndAddsOneKeyThatOneUndoRemoves)
{
    const QString root = QDir(dir.path()).filePath("Scene_StopMotion");
    session.captureStore()->setRootPath(root);
    startLive();
    ASSERT_TRUE(key(0).figures.empty());

    hub->captureImage();
    EXPECT_TRUE(messages.shown.empty());
    for (const char* folder : {"Images", "Thumbs", "LiveView"})
        EXPECT_TRUE(QFileInfo::exists(root + "/" + folder + "/stopmo_0001.jpg")) << folder;
    EXPECT_EQ(keysOf(), (vktest::KeyList{0}));
    ASSERT_EQ(key(0).figures.size(), 1u);
    EXPECT_EQ(hub->imageNumber, 2);

    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (vktest::KeyList{0}));
    EXPECT_TRUE(key(0).figures.empty());
}

TEST_F(CaptureToDocumentFixture, AnUntitledProjectCapturesIntoThePrivateTemporaryRoot)
{
    session.setTemporaryCaptureBase(QDir(dir.path()).filePath("untitled"));
    startLive();
    hub->captureImage();
    EXPECT_TRUE(messages.shown.empty());
    const QString temporary = session.temporaryCaptureRoot();
    ASSERT_FALSE(temporary.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(temporary + "/Images/stopmo_0001.jpg"));
    EXPECT_EQ(key(0).figures.size(), 1u);
    session.setTemporaryCaptureBase(QString());
}

TEST_F(CaptureToDocumentFixture, ACaptureWithoutASafeCaptureRootSaysSoAndWritesNothing)
{
    // The private folder of untitled projects is a link planted by somebody else.
    QTemporaryDir elsewhere;
    const QString planted = QDir(dir.path()).filePath("untitled");
    ASSERT_TRUE(QFile::link(elsewhere.path(), planted));
    session.setTemporaryCaptureBase(planted);
    startLive();
    hub->captureImage();
    ASSERT_GE(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().title, "Warning");
    EXPECT_TRUE(messages.shown.back().text.contains("capture folder"));
    EXPECT_TRUE(key(0).figures.empty());
    EXPECT_TRUE(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(hub->imageNumber, 1);
    session.setTemporaryCaptureBase(QString());
}

// The percentages a progress shown to the user was given, and how often one was opened.
struct RecordedProgress
{
    int opened = 0;
    std::vector<int> values;
};

class RecordingProgress : public ExportProgressLink
{
public:
    explicit RecordingProgress(RecordedProgress* record) : m_record(record) {}
    void setLabelText(const QString&) override {}
    void setValue(int value) override { m_record->values.push_back(value); }
    bool wasCanceled() const override { return false; }

private:
    RecordedProgress* m_record;
};

struct SavedCapturesFixture : CaptureToDocumentFixture
{
    RecordedProgress progress;

    SavedCapturesFixture()
    {
        d.openExportProgress = [this](const QString&) {
            ++progress.opened;
            return std::make_unique<RecordingProgress>(&progress);
        };
    }
    ~SavedCapturesFixture() override { d.openExportProgress = nullptr; }

    QString path(const char* name) const { return QDir(dir.path()).filePath(name); }

    // Another project's own first photo in each capture folder, for a save that must not touch it.
    inline static const QStringList kCaptureFolders = {"Images", "Thumbs", "LiveView"};
    static bool plantOtherProjectsPhotos(const QString& other)
    {
        for (const QString& folder : kCaptureFolders) {
            QFile photo(other + "/" + folder + "/stopmo_0001.jpg");
            if (!QDir().mkpath(other + "/" + folder) || !photo.open(QIODevice::WriteOnly) ||
                photo.write("the other project's photo") < 0)
                return false;
        }
        return true;
    }
    static bool otherProjectsPhotosIntact(const QString& other)
    {
        for (const QString& folder : kCaptureFolders) {
            QFile photo(other + "/" + folder + "/stopmo_0001.jpg");
            if (!photo.open(QIODevice::ReadOnly) || photo.readAll() != "the other project's photo")
                return false;
        }
        return true;
    }

    // The capture files of the document's captures that exist under the store's root.
    int photosFound() const
    {
        int found = 0;
        for (const Image& image : d.images)
            if (!image.CaptureFileName.isEmpty() &&
                QFileInfo::exists(
                    session.captureStore()->pathFor(image.CaptureFileName, CaptureStore::Images)))
                ++found;
        return found;
    }

    bool reopen(const QString& project)
    {
        d.sceneModified = false;
        d.filePath = path("Between.vkproj");
        messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
        return d.openProject(project);
    }
};

TEST_F(SavedCapturesFixture, SaveAsCarriesTheCapturesToTheNewNamesFolderAndReopensWithEveryPhoto)
{
    d.filePath = path("First.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    for (int i = 0; i < 3; ++i)
        hub->captureImage();
    ASSERT_EQ(d.images.size(), 3u);
    ASSERT_TRUE(d.saveProjectTo(d.filePath));

    messages.fileAnswers = {path("Second.vkproj")};
    ASSERT_TRUE(d.saveAs());
    EXPECT_TRUE(messages.shown.size() == 1 &&
                messages.shown.front().kind == RecordingUserMessages::Kind::FileQuestion)
        << "no warning: every file arrived";
    const QString second = path("Second_StopMotion");
    for (int n = 1; n <= 3; ++n)
        for (const char* folder : {"Images", "Thumbs", "LiveView"}) {
            const QString name =
                QStringLiteral("/%1/stopmo_%2.jpg").arg(folder).arg(n, 4, 10, QChar('0'));
            EXPECT_TRUE(QFileInfo::exists(second + name)) << name.toStdString();
            EXPECT_TRUE(QFileInfo::exists(path("First_StopMotion") + name))
                << "the first project keeps its own photos";
        }
    // The copy was shown while it ran and went away when it was done.
    EXPECT_EQ(progress.opened, 1);
    ASSERT_FALSE(progress.values.empty());
    EXPECT_EQ(progress.values.back(), 100);

    ASSERT_TRUE(reopen(path("Second.vkproj")));
    EXPECT_EQ(session.captureRootPath(), second + "/");
    EXPECT_EQ(d.images.size(), 3u);
    EXPECT_EQ(photosFound(), 3);

    // The next capture takes a new name rather than one of the three (live view started again:
    // the open ended it).
    EXPECT_EQ(session.stopMotion().imageNumber, 4);
    hub->setFilePath(session.captureRootPath());
    resumeLive();
    hub->captureImage();
    EXPECT_TRUE(QFileInfo::exists(second + "/Images/stopmo_0004.jpg"));
    EXPECT_EQ(d.images.size(), 4u);
}

// A Save As whose copy of the captures is not whole names what did not arrive and writes nothing
// under the new name: the project keeps its folder, the copies that arrived go again, and once
// the obstacle is gone the Save As goes through with every photo.
TEST_F(SavedCapturesFixture, ASaveAsWhoseCopyIsNotWholeNamesWhatWasNotCopiedAndChangesNothing)
{
    d.filePath = path("First.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    hub->captureImage();
    ASSERT_TRUE(d.saveProjectTo(d.filePath));
    const QString first = path("First_StopMotion");
    // A folder stands where the copy of the photo would go.
    ASSERT_TRUE(QDir().mkpath(path("Second_StopMotion/Images/stopmo_0001.jpg")));
    messages.clear();
    messages.fileAnswers = {path("Second.vkproj")};
    EXPECT_FALSE(d.saveAs());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(messages.shown.back().text.contains("Images/stopmo_0001.jpg"));
    EXPECT_TRUE(messages.shown.back().text.contains("not saved"));
    EXPECT_FALSE(QFileInfo::exists(path("Second.vkproj")));
    EXPECT_EQ(d.filePath, path("First.vkproj"));
    EXPECT_EQ(session.captureRootPath(), first + "/");
    EXPECT_TRUE(QFileInfo::exists(first + "/Images/stopmo_0001.jpg"));
    for (const char* copy : {"Thumbs/stopmo_0001.jpg", "LiveView/stopmo_0001.jpg"})
        EXPECT_FALSE(QFileInfo::exists(path("Second_StopMotion/") + copy))
            << copy << ": the copies that arrived went again";
    EXPECT_EQ(photosFound(), 1);

    ASSERT_TRUE(QDir(path("Second_StopMotion/Images/stopmo_0001.jpg")).removeRecursively());
    messages.fileAnswers = {path("Second.vkproj")};
    ASSERT_TRUE(d.saveAs());
    ASSERT_TRUE(reopen(path("Second.vkproj")));
    EXPECT_EQ(session.captureRootPath(), path("Second_StopMotion") + "/");
    EXPECT_EQ(photosFound(), 1);
}

// A Save As whose copy arrived whole but whose file could not be written takes the copy back: the
// project goes on with the folder its last file names, and nothing of it is lost.
TEST_F(SavedCapturesFixture, ASaveAsWhoseFileCannotBeWrittenTakesTheCopyBack)
{
    d.filePath = path("First.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    hub->captureImage();
    hub->captureImage();
    ASSERT_TRUE(d.saveProjectTo(d.filePath));
    const QString first = path("First_StopMotion");
    // A folder of the project file's name: the file cannot replace it.
    ASSERT_TRUE(QDir().mkpath(path("Second.vkproj")));
    messages.clear();
    messages.fileAnswers = {path("Second.vkproj")};
    EXPECT_FALSE(d.saveAs());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().title, "Save Failed");
    EXPECT_EQ(session.captureRootPath(), first + "/");
    EXPECT_FALSE(QFileInfo::exists(path("Second_StopMotion")))
        << "the copy goes with the file that would have named it";
    EXPECT_EQ(photosFound(), 2);
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(QFileInfo::exists(
            first + QStringLiteral("/Images/stopmo_%1.jpg").arg(n, 4, 10, QChar('0'))));
    // The old file still opens with every photo.
    ASSERT_TRUE(reopen(path("First.vkproj")));
    EXPECT_EQ(photosFound(), 2);
}

// A Save As onto the name of another stop-motion project replaces that project's photos of the
// same names; when the file then cannot be written, the other project's photos come back as they
// were, and the project keeps its old name for the next Save.
TEST_F(SavedCapturesFixture, AFailedSaveAsOntoAnotherProjectsFolderLeavesItsPhotosAsTheyWere)
{
    d.filePath = path("First.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    hub->captureImage();
    hub->captureImage();
    ASSERT_TRUE(d.saveProjectTo(d.filePath));
    // The other project's own first photo, in each folder.
    const QString other = path("Second_StopMotion");
    const QStringList folders = kCaptureFolders;
    ASSERT_TRUE(plantOtherProjectsPhotos(other));
    auto otherPhotosIntact = [&] { return otherProjectsPhotosIntact(other); };
    auto leftAside = [&] {
        QStringList found;
        for (const QString& folder : folders)
            found += QDir(other + "/" + folder).entryList({"*.replaced"}, QDir::Files);
        return found;
    };
    // A folder of the project file's name: the file cannot be written there.
    ASSERT_TRUE(QDir().mkpath(path("Second.vkproj")));
    messages.clear();
    messages.fileAnswers = {path("Second.vkproj")};
    EXPECT_FALSE(d.saveAs());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().title, "Save Failed");
    EXPECT_TRUE(otherPhotosIntact());
    EXPECT_TRUE(leftAside().isEmpty());
    for (const QString& folder : folders)
        EXPECT_FALSE(QFileInfo::exists(other + "/" + folder + "/stopmo_0002.jpg"));
    EXPECT_EQ(session.captureRootPath(), path("First_StopMotion") + "/");

    // The next Save writes under the old name, as the title shows.
    EXPECT_EQ(d.filePath, path("First.vkproj"));
    ASSERT_TRUE(QFile::remove(path("First.vkproj")));
    d.sceneModified = true;
    messages.clear();
    ASSERT_TRUE(d.saveProject());
    EXPECT_TRUE(QFileInfo(path("First.vkproj")).isFile());
    EXPECT_TRUE(QFileInfo(path("Second.vkproj")).isDir());

    // Once the Save As goes through, the copies replace the other photos for good.
    ASSERT_TRUE(QDir(path("Second.vkproj")).removeRecursively());
    messages.fileAnswers = {path("Second.vkproj")};
    ASSERT_TRUE(d.saveAs());
    EXPECT_FALSE(otherPhotosIntact());
    EXPECT_TRUE(leftAside().isEmpty());
    ASSERT_TRUE(reopen(path("Second.vkproj")));
    EXPECT_EQ(photosFound(), 2);
}

// The first save of an untitled project moves its captures beside the new name, over the photos
// of the same names another project keeps there; when the file then cannot be written, the other
// project's photos come back as they were and the captures go back to the untitled project.
TEST_F(SavedCapturesFixture, AFailedFirstSaveOntoAnotherProjectsFolderPutsEveryPhotoBack)
{
    session.setTemporaryCaptureBase(path("untitled"));
    d.filePath = "Untitled";
    startLive();
    hub->captureImage();
    hub->captureImage();
    ASSERT_EQ(d.images.size(), 2u);
    const QString temporary = session.temporaryCaptureRoot();
    ASSERT_TRUE(QFileInfo::exists(temporary + "/Images/stopmo_0002.jpg"));
    const QByteArray ownFirst = [&] {
        QFile photo(temporary + "/Images/stopmo_0001.jpg");
        return photo.open(QIODevice::ReadOnly) ? photo.readAll() : QByteArray();
    }();
    ASSERT_FALSE(ownFirst.isEmpty());

    const QString other = path("Second_StopMotion");
    const QStringList folders = kCaptureFolders;
    ASSERT_TRUE(plantOtherProjectsPhotos(other));
    auto otherPhotosIntact = [&] { return otherProjectsPhotosIntact(other); };
    auto otherFolderFiles = [&] {
        QStringList found;
        for (const QString& folder : folders)
            found += QDir(other + "/" + folder).entryList(QDir::Files);
        return found;
    };
    // A folder of the project file's name: the file cannot be written there.
    ASSERT_TRUE(QDir().mkpath(path("Second.vkproj")));
    messages.clear();
    messages.fileAnswers = {path("Second.vkproj")};
    EXPECT_FALSE(d.saveAs());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().title, "Save Failed");
    EXPECT_TRUE(otherPhotosIntact());
    EXPECT_EQ(otherFolderFiles(),
              QStringList({"stopmo_0001.jpg", "stopmo_0001.jpg", "stopmo_0001.jpg"}))
        << "nothing of the untitled project stays there, nothing is left set aside";
    EXPECT_EQ(d.filePath, "Untitled");
    EXPECT_TRUE(session.isTemporaryCaptureRoot(session.captureRootPath()));
    EXPECT_EQ(photosFound(), 2);
    {
        QFile photo(temporary + "/Images/stopmo_0001.jpg");
        ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
        EXPECT_EQ(photo.readAll(), ownFirst);
    }
    // The next capture still takes a number of its own.
    EXPECT_EQ(session.stopMotion().imageNumber, 3);

    // Once the save goes through, the captures replace the other photos for good.
    ASSERT_TRUE(QDir(path("Second.vkproj")).removeRecursively());
    messages.fileAnswers = {path("Second.vkproj")};
    ASSERT_TRUE(d.saveAs());
    EXPECT_FALSE(otherPhotosIntact());
    EXPECT_EQ(QDir(other + "/Images").entryList(QDir::Files),
              QStringList({"stopmo_0001.jpg", "stopmo_0002.jpg"}));
    ASSERT_TRUE(reopen(path("Second.vkproj")));
    EXPECT_EQ(photosFound(), 2);
    session.setTemporaryCaptureBase(QString());
}

// A time lapse under way, and the live view it shoots from, end with the project: the photos
// it goes on taking would land in the next project's stop-motion layer and capture folder.
TEST_F(SavedCapturesFixture, ATimeLapseUnderWayEndsWithTheProjectOnNewAndOpen)
{
    d.filePath = path("Lapse.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    hub->captureImage();
    ASSERT_TRUE(d.saveProjectTo(d.filePath));
    struct Case
    {
        const char* what;
        std::function<bool()> replace;
    };
    const Case cases[] = {
        {"Open of a file with a stop-motion layer", [&] { return reopen(path("Lapse.vkproj")); }},
        {"File > New",
         [&] {
             d.clearProject(640, 480);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resumeLive();
        hub->toggleInterval(true);
        hub->captureImage();
        ASSERT_TRUE(hub->intervalRunning);

        ASSERT_TRUE(c.replace());
        EXPECT_FALSE(hub->intervalRunning);
        EXPECT_FALSE(hub->intervalTimer.isActive());
        EXPECT_EQ(hub->liveViewState, 0);
        EXPECT_FALSE(d.sceneModified);
        const std::size_t images = d.images.size();
        const QStringList photos =
            QDir(session.captureStore()->rootPath + "Images").entryList(QDir::Files);
        vktest::clock().advance(3 * hub->intervalSeconds * 1000);
        EXPECT_EQ(d.images.size(), images) << "nothing shot into the next project";
        EXPECT_EQ(QDir(session.captureStore()->rootPath + "Images").entryList(QDir::Files), photos);
        hub->toggleInterval(false);
    }
}

// Pictures the project keeps outside its file (its captures, linked pictures) that are gone when
// it opens are named, rather than shown empty without a word.
TEST_F(SavedCapturesFixture, PicturesMissingAtOpenAreNamed)
{
    const QString backdrop = path("backdrop.png");
    {
        QFile file(backdrop);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vktest::solidPng(Qt::blue, 8, 8));
    }
    messages.fileListAnswers.push_back({backdrop});
    d.importImageSequence(false);
    ASSERT_EQ(d.images.size(), 1u);
    ASSERT_TRUE(d.images[0].LinkedExternal);
    d.filePath = path("Shot.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    hub->captureImage();
    hub->captureImage();
    ASSERT_EQ(d.images.size(), 3u);
    ASSERT_TRUE(d.saveProjectTo(d.filePath));

    messages.clear();
    ASSERT_TRUE(reopen(path("Shot.vkproj")));
    EXPECT_TRUE(messages.shown.empty()) << "every picture is where the file says";

    // Taken elsewhere without its capture folder and its picture.
    const QString root = path("Shot_StopMotion");
    ASSERT_TRUE(QDir(root).removeRecursively());
    ASSERT_TRUE(QFile::remove(backdrop));
    messages.clear();
    ASSERT_TRUE(reopen(path("Shot.vkproj")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, "Missing Pictures");
    EXPECT_EQ(messages.shown[0].text,
              "3 picture file(s) of this project were not found and show empty:\n" +
                  QDir::toNativeSeparators(root + "/Images/stopmo_0001.jpg") + "\n" +
                  QDir::toNativeSeparators(root + "/Images/stopmo_0002.jpg") + "\n" +
                  QDir::toNativeSeparators(backdrop));
    EXPECT_FALSE(d.sceneModified);
}

namespace {

// The Image element of the saved document that names the capture file.
QByteArray savedCaptureImageElement(const QString& project, const QString& captureFile)
{
    QFile file(project);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    std::map<QString, QByteArray> assets;
    const QByteArray document = decodeProjectSceneBytes(file, &assets);
    const qsizetype named =
        document.indexOf("<CaptureFileName>" + captureFile.toUtf8() + "</CaptureFileName>");
    if (named < 0)
        return QByteArray();
    const qsizetype start = document.lastIndexOf("<Image_", named);
    const qsizetype end = document.indexOf("</Image_", named);
    return start < 0 || end < 0 ? QByteArray() : document.mid(start, end - start);
}

} // namespace

// A project whose file carries a capture's photo (it was saved where the photo could not be read)
// names the capture again once the photo is in its capture folder when it opens: the next save
// writes the name, not the photo. Without the photo there, the carried one stays.
TEST_F(SavedCapturesFixture, ACarriedCapturePhotoIsNamedAgainWhenItsFileIsBack)
{
    d.filePath = path("Carried.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    hub->captureImage();
    ASSERT_EQ(d.images.size(), 1u);
    const QString name = d.images[0].CaptureFileName;
    QFile photoFile(path("Carried_StopMotion/Images/") + name);
    ASSERT_TRUE(photoFile.open(QIODevice::ReadOnly));
    const QByteArray photoBytes = photoFile.readAll();
    photoFile.close();
    ASSERT_FALSE(photoBytes.isEmpty());

    for (const bool photoBack : {true, false}) {
        SCOPED_TRACE(photoBack ? "the photo in the capture folder" : "the photo gone");
        // The file as written where the photo could not be read: the record carries it.
        d.images[0].ImageData = photoBytes.toBase64();
        ASSERT_TRUE(d.saveProjectTo(d.filePath));
        ASSERT_TRUE(savedCaptureImageElement(d.filePath, name).contains("<ImageHash>"))
            << "the file carries the photo";
        if (!photoBack) {
            ASSERT_TRUE(QDir(path("Carried_StopMotion")).removeRecursively());
        }

        ASSERT_TRUE(reopen(path("Carried.vkproj")));
        ASSERT_EQ(d.images.size(), 1u);
        EXPECT_EQ(d.images[0].ImageData.isEmpty(), photoBack);
        EXPECT_FALSE(d.images[0].pixmap.isNull()) << "the capture shows";
        EXPECT_FALSE(d.sceneModified);

        const QString again = path("Carried-again.vkproj");
        ASSERT_TRUE(d.saveProjectTo(again));
        const QByteArray element = savedCaptureImageElement(again, name);
        ASSERT_FALSE(element.isEmpty());
        EXPECT_EQ(element.contains("<ImageHash>"), !photoBack) << element.toStdString();
        d.filePath = path("Carried.vkproj");
    }
}

// Group ids start again in every file: the capture group of one project may share its id with an
// ordinary picture group of the next, whose own captures must still show and take the next shot.
TEST_F(SavedCapturesFixture, TheNextProjectsCapturesAreFoundWhateverTheLastOnesGroupId)
{
    const QString backdrop = path("backdrop.png");
    {
        QFile file(backdrop);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vktest::solidPng(Qt::blue, 8, 8));
    }
    // The next project: a picture first, then a capture.
    messages.fileListAnswers.push_back({backdrop});
    d.importImageSequence(false);
    ASSERT_EQ(d.imageGroups.size(), 1u);
    const int pictureGroupId = d.imageGroups[0].GroupId;
    d.filePath = path("Next.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    hub->captureImage();
    ASSERT_EQ(d.imageGroups.size(), 2u);
    ASSERT_TRUE(d.saveProjectTo(d.filePath));

    // The last project: its capture group took the id of the next one's picture group.
    d.clearProject(640, 480);
    d.filePath = path("Last.vkproj");
    session.setProjectPath(d.filePath);
    resumeLive();
    hub->captureImage();
    ASSERT_EQ(d.imageGroups.size(), 1u);
    ASSERT_EQ(d.imageGroups[0].GroupId, pictureGroupId) << "the case this test is about";
    ASSERT_EQ(d.stopMotionCaptureCount(), 1);

    ASSERT_TRUE(reopen(path("Next.vkproj")));
    ASSERT_EQ(d.imageGroups.size(), 2u);
    const int captures = d.stopMotionCaptureGroupPosition();
    ASSERT_GE(captures, 0);
    EXPECT_NE(d.imageGroups[static_cast<std::size_t>(captures)].GroupId, pictureGroupId);
    EXPECT_EQ(d.stopMotionCaptureCount(), 1);
    const int shown = d.stopMotionCaptureImagePosition(0);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(d.images[static_cast<std::size_t>(shown)].CaptureFileName, "stopmo_0001.jpg");
    EXPECT_FALSE(d.images[static_cast<std::size_t>(shown)].pixmap.isNull()) << "it shows";

    // The next shot joins the captures, not the picture.
    resumeLive();
    hub->captureImage();
    EXPECT_EQ(d.stopMotionCaptureCount(), 2);
    const int picture = d.getImageGroupPosition(pictureGroupId);
    ASSERT_GE(picture, 0);
    EXPECT_EQ(d.imageGroups[static_cast<std::size_t>(picture)].ImageIds.size(), 1u);
}

TEST_F(SavedCapturesFixture, OptionsChosenBeforeAnyCaptureTravelWithTheProject)
{
    // No capture yet: the project has no capture folder of its own.
    d.filePath = path("Options.vkproj");
    StopMotionCaptureOptions& options = session.captureOptions();
    options.setChromaKeyEnabled(true);
    options.setChromaKeyColor(QColor(10, 20, 200));
    StopMotionHost::instance().setCaptureNumberOfFrames(3);
    hub->setReviewTime(2);
    hub->light()->setScreen2Color(QColor(255, 128, 0));
    ASSERT_TRUE(d.saveProjectTo(d.filePath));

    QFile file(d.filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = decodeProjectSceneBytes(file, nullptr);
    const qsizetype optionsAt = document.indexOf("<StopMotionOptions>");
    ASSERT_GE(optionsAt, 0);
    EXPECT_GT(document.indexOf("<Drawings"), optionsAt) << "the timing paths come after";

    // Another project's defaults in between, then the saved one.
    d.clearProject(640, 480);
    ASSERT_FALSE(options.chromaKeyEnabled());
    ASSERT_TRUE(reopen(path("Options.vkproj")));
    EXPECT_TRUE(options.chromaKeyEnabled());
    EXPECT_EQ(options.chromaKeyParams().color, QColor(10, 20, 200));
    EXPECT_EQ(StopMotionHost::instance().framesPerCapture, 3);
    EXPECT_EQ(hub->reviewSeconds, 2);
    EXPECT_EQ(hub->light()->screenColor(1), QColor(255, 128, 0));
}

TEST_F(SavedCapturesFixture, FileNewStartsFromTheDefaultOptionsAndRemembersNoCamera)
{
    d.filePath = path("Shot.vkproj");
    session.setProjectPath(d.filePath);
    startLive();
    hub->captureImage();
    StopMotionCaptureOptions& options = session.captureOptions();
    options.setChromaKeyEnabled(true);
    StopMotionHost::instance().setCaptureNumberOfFrames(4);
    hub->setReviewTime(3);
    hub->light()->setBlackCapture(true);
    options.captureCameraInfoFromDevice();
    ASSERT_TRUE(options.cameraInfo.valid);

    d.clearProject(640, 480);
    EXPECT_FALSE(options.chromaKeyEnabled());
    EXPECT_EQ(StopMotionHost::instance().framesPerCapture, 1);
    EXPECT_EQ(hub->reviewSeconds, 0);
    EXPECT_FALSE(hub->light()->blackCapture());
    EXPECT_FALSE(options.cameraInfo.valid);
    EXPECT_TRUE(options.cameraInfo.cameraName.isEmpty());
}

} // namespace
