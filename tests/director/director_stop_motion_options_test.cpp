/*
 * Checks which stop-motion settings and which camera a project keeps when it is saved, cleared and
 * opened again. A fixture ties the session's capture options to a hub that it owns, with two
 * simulated webcams, and a simulated DSLR is added where a test needs one. Two tests save, wipe
 * the live state and open the file, so what they find afterwards has to come from the project. The
 * last one clears the project while the DSLR stays connected and compares the text of two saved
 * files.
 */
#include "stop_motion_scene.h"

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "capture/webcam.h"
#include "project/project_container.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_capture_options.h"

#include <QFile>

namespace smscene {

SimulatedWebcamDevice sceneCamera(const QString& name, const QString& id)
{
    SimulatedWebcamDevice device;
    device.name = name;
    device.uniqueId = id;
    device.formats = {{640, 480, 30.0, true}, {1280, 720, 30.0, true}, {1920, 1080, 30.0, true}};
    return device;
}

// A project with captures, a hub of its own over two simulated webcams, and the workspace
// active so that opening a project may select its camera again.
struct OptionsScene : vktest::StopMotionScene
{
    RecordingUserMessages& messages = vktest::userMessages();
    std::unique_ptr<StopMotion> hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{
            sceneCamera("Desk camera", "cam-desk"), sceneCamera("Side camera", "cam-side")})));
    StopMotionCaptureOptions& options = session.captureOptions();
    QString project = QDir(vktest::testTempDir()).filePath("Shot.vkproj");
    QString out = QDir(vktest::testTempDir()).filePath("out");

    OptionsScene()
    {
        options.setHub(hub.get());
        QDir().mkpath(out);
    }
    // This body runs before the members are destroyed, so the hub still exists while its cameras
    // disconnect. The options belong to the session and hold the hub by plain pointer, so they
    // have to let go of it before the unique_ptr deletes it.
    ~OptionsScene() override
    {
        hub->disconnectAllCameras();
        options.setHub(nullptr);
        session.setWorkspaceActive(false);
    }
    // Forgets everything the project holds, as a fresh program would have it.
    void forgetSettings()
    {
        // Camera choices are numbers: 0 is no camera, 1 and 2 are the webcams in list order, and
        // -1 is the DSLR. The camera goes first, then the options and the recorded camera, and
        // last the project itself.
        hub->changeCameras(0);
        options.resetStopMotionOptions();
        options.cameraInfo = CameraInfo();
        d.clearProject(1920, 1080);
    }
    QStringList exported()
    {
        // The export asks for its target folder, so the answer has to be queued before the call.
        messages.fileAnswers.push_back(out);
        d.exportStopMotionImageSequence();
        const QStringList names = QDir(out).entryList(QDir::Files, QDir::Name);
        // The files are removed once listed, so a second export in the same test reports its own
        // files only.
        for (const QString& name : names)
            QFile::remove(QDir(out).filePath(name));
        return names;
    }
};

} // namespace smscene

using namespace smscene;

TEST_F(OptionsScene, SavingAndOpeningBringsTheOptionsAndTheWebcamBack)
{
    captureMany(2);
    hub->changeCameras(2);
    hub->setWebcamResolution("1280 x 720");
    StopMotionHost::instance().setCaptureNumberOfFrames(3);
    options.setChromaKeyEnabled(true);
    options.setChromaKeyColor(QColor(200, 0, 0));
    options.setChromaKeyTolerance(0.4);
    hub->light()->setBlackCapture(true);
    hub->light()->setScreen2Color(QColor(255, 200, 120));
    ASSERT_TRUE(d.saveProjectTo(project));

    forgetSettings();
    // Without this check a webcam that was still connected would make the expectations after the
    // opening pass by themselves.
    ASSERT_FALSE(hub->usingWebcam());
    session.setWorkspaceActive(true);
    ASSERT_TRUE(d.openProject(project));

    EXPECT_EQ(StopMotionHost::instance().framesPerCapture, 3);
    EXPECT_TRUE(options.chromaKeyEnabled());
    EXPECT_EQ(options.chromaKeyParams().color, QColor(200, 0, 0));
    EXPECT_DOUBLE_EQ(options.chromaKeyParams().tolerance, 0.4);
    EXPECT_TRUE(hub->light()->blackCapture());
    // Screens are counted from 0 here, so index 1 reads what setScreen2Color wrote.
    EXPECT_EQ(hub->light()->screenColor(1), QColor(255, 200, 120));
    ASSERT_TRUE(hub->usingWebcam());
    EXPECT_EQ(hub->webcam()->deviceId, "cam-side");
    EXPECT_EQ(QSize(hub->webcam()->width, hub->webcam()->height), QSize(1280, 720));

    // The opened project's line-up is the capture before the camera, from its LiveView copy.
    EXPECT_TRUE(hub->lineUpFrameValid);
    // The LiveView copy is 20x15 while the webcam runs at 1280x720, so a line-up taken from the
    // camera would fail here.
    EXPECT_EQ(hub->lineUpFrame.size(), QSize(20, 15));
}

TEST_F(OptionsScene, TheExportTakesTheFilesOfTheCameraTheProjectWasShotWith)
{
    captureMany(1);
    // The first capture now has a FullRes file with the same base name as its picture in Images,
    // so the export has two sources to choose from.
    QFile raw(store.pathFor("stopmo_0001.CR2", CaptureStore::FullRes));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("raw");
    raw.close();
    const QString name = QFileInfo(project).completeBaseName();

    // Shot with a webcam, opened with no camera connected: the webcam's Images.
    hub->changeCameras(1);
    ASSERT_TRUE(d.saveProjectTo(project));
    forgetSettings();
    ASSERT_TRUE(d.openProject(project));
    ASSERT_FALSE(hub->usingWebcam());
    EXPECT_EQ(exported(), QStringList{name + "_0001.jpg"});

    // Shot with the DSLR: its FullRes files.
    Canon canon(std::make_unique<SimulatedEdsBackend>());
    // This camera is local to the test and dies before the fixture's hub does, so the hub is given
    // a null camera at the end.
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    ASSERT_TRUE(canon.isSessionOpen());
    ASSERT_TRUE(d.saveProjectTo(project));
    hub->disconnectAllCameras();
    forgetSettings();
    ASSERT_TRUE(d.openProject(project));
    ASSERT_FALSE(canon.isSessionOpen());
    EXPECT_EQ(exported(), QStringList{name + "_0001.CR2"});
    hub->setCanon(nullptr);
}

// File > New forgets the DSLR's live-view offset with the rest of the old project's camera: the
// new project's first save records the offset the camera now runs with, not the old project's.
TEST_F(OptionsScene, ANewProjectStartsTheDslrWithoutTheOldProjectsLiveViewOffset)
{
    const auto savedText = [](const QString& path) {
        QFile file(path);
        // EXPECT is used because the lambda returns a value, and gtest's ASSERT macros only work
        // in functions returning void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(decodeProjectSceneBytes(file, nullptr));
    };
    Canon canon(std::make_unique<SimulatedEdsBackend>());
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    ASSERT_TRUE(canon.isSessionOpen());
    canon.setLiveViewOffset(2);
    captureMany(1);
    ASSERT_TRUE(d.saveProjectTo(project));
    ASSERT_TRUE(savedText(project).contains("<LiveViewOffset>2</LiveViewOffset>"));

    // Clears the project alone; forgetSettings would also drop the camera, whose connection has to
    // survive here.
    d.clearProject(1920, 1080);
    EXPECT_EQ(canon.getCurrentLiveViewOffset(), 0);
    ASSERT_TRUE(canon.isSessionOpen()) << "the camera itself stays connected";
    captureMany(1);
    const QString next = QDir(vktest::testTempDir()).filePath("Next.vkproj");
    ASSERT_TRUE(d.saveProjectTo(next));
    const QString written = savedText(next);
    EXPECT_TRUE(written.contains("<CameraInfo>")) << "a DSLR project records its camera";
    EXPECT_TRUE(written.contains("<LiveViewOffset>0</LiveViewOffset>"));
    hub->disconnectAllCameras();
    hub->setCanon(nullptr);
}
