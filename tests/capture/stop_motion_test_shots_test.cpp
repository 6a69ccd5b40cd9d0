// The hub's test shots over the simulated webcam and DSLR, with time moved by the test clock:
// their numbering in "Tests", the settings file beside them, the DSLR's files, what a test shot
// leaves alone, and the request that ends when its picture is stored, refused or late.
#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "capture/test_shot_xml.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

SimulatedWebcamDevice testShotCamera(const QString& name, const QString& id)
{
    SimulatedWebcamDevice device;
    device.name = name;
    device.uniqueId = id;
    device.formats = {{640, 480, 30.0, false}, {1280, 720, 30.0, true}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(1280, 720, 1280 * 4, [](int, int) { return 0xFF808040u; });
    return device;
}

// The session as the hub sees it: a capture root and a record of what reached the document.
struct TestShotLink : StopMotionCaptureLink
{
    StopMotion* hub = nullptr;
    QString root;
    std::vector<CaptureFrame> frames;
    int prepares = 0;

    void prepareForCapture() override
    {
        ++prepares;
        hub->setFilePath(root);
    }
    void addFrame(const CaptureFrame& frame) override { frames.push_back(frame); }
    bool showsLiveView() const override { return true; }
    void setLiveViewActive(bool) override {}
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

// The shot elements of a settings file as a DOM reads them: each name with its children's
// names and texts.
struct ReadShot
{
    QString name;
    QList<QPair<QString, QString>> fields;
};
std::vector<ReadShot> domShots(const QString& path, QString* rootName = nullptr)
{
    QDomDocument document;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    if (rootName)
        *rootName = document.documentElement().tagName();
    std::vector<ReadShot> shots;
    for (QDomElement shot = document.documentElement().firstChildElement(); !shot.isNull();
         shot = shot.nextSiblingElement()) {
        ReadShot read{shot.tagName(), {}};
        for (QDomElement field = shot.firstChildElement(); !field.isNull();
             field = field.nextSiblingElement())
            read.fields.append({field.tagName(), field.text()});
        shots.push_back(read);
    }
    return shots;
}

struct TestShotFixture : ::testing::Test
{
    ManualClock& clock = vktest::clock();
    RecordingUserMessages& messages = vktest::userMessages();
    QTemporaryDir dir;
    std::unique_ptr<StopMotion> hub;
    TestShotLink link;
    SimulatedEdsBackend* eds = nullptr;
    std::unique_ptr<Canon> canon;

    explicit TestShotFixture(QString webcamId = "cam-desk")
    {
        hub = std::make_unique<StopMotion>(
            std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>(
                std::vector<SimulatedWebcamDevice>{testShotCamera("Desk camera", webcamId)})));
        link.hub = hub.get();
        link.root = dir.path();
        hub->setCaptureLink(&link);
    }
    ~TestShotFixture() override
    {
        hub->setCaptureLink(nullptr);
        hub->disconnectAllCameras();
        hub->setCanon(nullptr);
    }

    void startWebcam()
    {
        hub->changeCameras(1);
        clock.advance(StopMotion::webcamLiveViewIntervalMs);
        ASSERT_EQ(hub->liveViewState, 2);
    }

    // The simulated DSLR, live; each shot transfers `files`.
    void startDslr(std::vector<std::pair<QString, QByteArray>> files)
    {
        eds = new SimulatedEdsBackend;
        eds->shotFiles = std::move(files);
        canon = std::make_unique<Canon>(std::unique_ptr<EdsBackend>(eds));
        hub->setCanon(canon.get());
        hub->changeCameras(-1);
        ASSERT_TRUE(canon->isSessionOpen());
        clock.advance(hub->dslrLiveViewIntervalMs);
        QDeadlineTimer deadline(10000);
        while (canon->frameDecodePending() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        clock.advance(hub->dslrLiveViewIntervalMs);
        ASSERT_EQ(hub->liveViewState, 2);
    }

    // A fresh live frame, as a capture needs: the frame being decoded is waited for and fetched.
    void settleLiveView()
    {
        QDeadlineTimer deadline(10000);
        while (canon->frameDecodePending() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        clock.advance(hub->dslrLiveViewIntervalMs);
        ASSERT_TRUE(hub->liveFrameValid);
        ASSERT_EQ(hub->liveViewState, 2);
    }

    // Moves time on by `ms` in steps shorter than a live-view tick, each frame decoded before the
    // next tick, as the event loop would between ticks.
    void runLive(int ms)
    {
        for (int done = 0; done < ms; done += 20) {
            clock.advance(std::min(20, ms - done));
            QDeadlineTimer deadline(10000);
            while (canon->frameDecodePending() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // What the camera was about to transfer, held back so that it arrives when the test says.
    QList<EdsEvent> holdCameraEvents()
    {
        QList<EdsEvent> held;
        held.swap(eds->pendingEvents);
        return held;
    }

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    QStringList tests() const { return QDir(path("Tests")).entryList(QDir::Files, QDir::Name); }
};

const QByteArray kDslrJpeg = SimulatedEdsBackend::makeJpeg({600, 400}, Qt::blue);

// ---- numbering -------------------------------------------------------------------------------

TEST_F(TestShotFixture, EachShotTakesOneMoreThanTheHighestNumberInTests)
{
    startWebcam();
    struct Case
    {
        const char* what;
        QStringList present; // files in Tests before the shot; "-" for no Tests folder at all
        QString expected;
    };
    const Case cases[] = {
        {"no folder", {"-"}, "stopmo_0000.jpg"},
        {"empty folder", {}, "stopmo_0000.jpg"},
        {"gaps are not filled", {"stopmo_0000.jpg", "stopmo_0007.jpg"}, "stopmo_0008.jpg"},
        {"fewer digits count", {"stopmo_12.jpg"}, "stopmo_0013.jpg"},
        {"another level does not count", {"other_0050.jpg"}, "stopmo_0000.jpg"},
        {"case is ignored", {"STOPMO_0003.JPG"}, "stopmo_0004.jpg"},
        {"past four digits", {"stopmo_9999.jpg"}, "stopmo_10000.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        link.root = root.path();
        const QDir tests(QDir(root.path()).filePath("Tests"));
        if (c.present != QStringList{"-"}) {
            QDir().mkpath(tests.path());
            for (const QString& name : c.present)
                writeBytes(tests.filePath(name), "old");
        }
        EXPECT_TRUE(hub->takeTestShot());
        EXPECT_TRUE(QFileInfo::exists(tests.filePath(c.expected)));
        // The thumbnail: 72 pixels high, width in proportion to the 1280 × 720 frame.
        EXPECT_EQ(QImageReader(QDir(root.path()).filePath("TestsThumbs/" + c.expected)).size(),
                  QSize(128, 72));
        EXPECT_FALSE(hub->testShotMode);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// ---- the settings file -----------------------------------------------------------------------

TEST_F(TestShotFixture, TheFirstShotStartsTheFileAndTheSecondAppends)
{
    startWebcam();
    QSignalSpy stored(hub.get(), &StopMotion::updateTestShots);
    hub->takeTestShot();
    const QString xml = path("Tests/stopmo_tests.xml");
    const QByteArray first = fileBytes(xml);
    EXPECT_TRUE(first.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << first.data();
    // Indented by four.
    EXPECT_TRUE(first.contains("\n    <Tstopmo_0000>\n        <Webcam>yes</Webcam>"))
        << first.data();
    QString root;
    std::vector<ReadShot> shots = domShots(xml, &root);
    EXPECT_EQ(root, "body");
    ASSERT_EQ(shots.size(), 1u);
    const QList<QPair<QString, QString>> webcamFields = {{"Webcam", "yes"},
                                                         {"CameraName", "Desk camera"},
                                                         {"CameraId", "cam-desk"},
                                                         {"CameraResolutionX", "1280"},
                                                         {"CameraResolutionY", "720"}};
    EXPECT_EQ(shots[0].name, "Tstopmo_0000");
    EXPECT_EQ(shots[0].fields, webcamFields);

    hub->takeTestShot();
    shots = domShots(xml);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].name, "Tstopmo_0000");
    EXPECT_EQ(shots[1].name, "Tstopmo_0001");
    EXPECT_EQ(shots[1].fields, webcamFields);
    // The layout stays the writer's: no blank lines from the old one.
    EXPECT_FALSE(fileBytes(xml).contains("\n\n"));
    EXPECT_EQ(stored.count(), 2);
    EXPECT_TRUE(messages.shown.empty());
}

// The file is replaced whole (a new file moved over the old one), never rewritten in place,
// so that a write cut short leaves the previous settings.
TEST_F(TestShotFixture, TheSettingsFileIsReplacedWholeNotRewrittenInPlace)
{
    startWebcam();
    hub->takeTestShot();
    const QByteArray xml = QFile::encodeName(path("Tests/stopmo_tests.xml"));
    struct stat before = {};
    ASSERT_EQ(::stat(xml.constData(), &before), 0);
    hub->takeTestShot();
    struct stat after = {};
    ASSERT_EQ(::stat(xml.constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(domShots(path("Tests/stopmo_tests.xml")).size(), 2u);
}

struct TestShotWithoutIdFixture : TestShotFixture
{
    TestShotWithoutIdFixture() : TestShotFixture(QString()) {}
};

TEST_F(TestShotWithoutIdFixture, AWebcamWithoutAUniqueIdWritesNoCameraId)
{
    startWebcam();
    hub->takeTestShot();
    const std::vector<ReadShot> shots = domShots(path("Tests/stopmo_tests.xml"));
    ASSERT_EQ(shots.size(), 1u);
    QStringList names;
    for (const auto& field : shots[0].fields)
        names << field.first;
    EXPECT_EQ(names,
              (QStringList{"Webcam", "CameraName", "CameraResolutionX", "CameraResolutionY"}));
}

TEST_F(TestShotFixture, ADamagedSettingsFileIsSetAsideAndAFreshOneStartedWithOneMessage)
{
    startWebcam();
    const QByteArray damaged = "<body><Tstopmo_0000><Webcam>yes</Webcam>";
    writeBytes(path("Tests/stopmo_tests.xml"), damaged);
    hub->takeTestShot();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Warning");
    EXPECT_TRUE(messages.shown[0].text.contains("stopmo_tests.xml"))
        << qPrintable(messages.shown[0].text);
    // Kept byte for byte beside the fresh one.
    const QStringList xmlFiles = QDir(path("Tests")).entryList({"*.xml"}, QDir::Files, QDir::Name);
    ASSERT_EQ(xmlFiles.size(), 2);
    const QString aside = xmlFiles.filter("damaged").value(0);
    ASSERT_FALSE(aside.isEmpty()) << qPrintable(xmlFiles.join(", "));
    EXPECT_EQ(fileBytes(path("Tests/" + aside)), damaged);
    EXPECT_TRUE(messages.shown[0].text.contains(aside));
    std::vector<ReadShot> shots = domShots(path("Tests/stopmo_tests.xml"));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].name, "Tstopmo_0000");

    // The next shot finds a sound file: it is recorded and nobody is told anything.
    hub->takeTestShot();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(domShots(path("Tests/stopmo_tests.xml")).size(), 2u);

    // A second damaged file is set aside under another name, the first kept.
    writeBytes(path("Tests/stopmo_tests.xml"), "not xml");
    hub->takeTestShot();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(QDir(path("Tests")).entryList({"*.xml"}, QDir::Files).size(), 3);
    EXPECT_EQ(fileBytes(path("Tests/" + aside)), damaged);
}

// A settings file whose document element is empty is a sound file with no shot in it, however
// the empty element is written: the shot goes into it, nothing is set aside, nobody is told.
TEST_F(TestShotFixture, AnEmptySettingsFileTakesTheShotAsItIs)
{
    startWebcam();
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QByteArray keptStart; // what the new file starts with
    };
    const Case cases[] = {
        {"one tag", "<body/>", "<body>"},
        {"one tag with a space and a declaration", "<?xml version=\"1.0\"?>\n<body />\n",
         "<?xml version=\"1.0\"?>\n<body>"},
        {"an open and an end tag", "<body></body>", "<body>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        const QString xml = path("Tests/stopmo_tests.xml");
        writeBytes(xml, c.bytes);
        hub->takeTestShot();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(QDir(path("Tests")).entryList({"*.xml"}, QDir::Files).size(), 1);
        const QByteArray after = fileBytes(xml);
        EXPECT_TRUE(after.startsWith(c.keptStart)) << after.data();
        QString root;
        const std::vector<ReadShot> shots = domShots(xml, &root);
        EXPECT_EQ(root, "body");
        ASSERT_EQ(shots.size(), 1u) << after.data();
        QMap<QString, test_shot_xml::ShotRecord> read;
        ASSERT_TRUE(test_shot_xml::readShots(xml, &read));
        EXPECT_EQ(read.size(), 1);
        EXPECT_EQ(read.firstKey(), shots[0].name);
    }
}

TEST_F(TestShotFixture, ASettingsFileNestedFarTooDeepIsSetAsideAndTheNextShotStartsAFreshOne)
{
    startWebcam();
    // 200,000 elements inside one another: valid XML, but no settings file this program wrote.
    QByteArray deep = "<body>";
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    for (int i = 0; i < 200000; ++i)
        deep += "</a>";
    deep += "</body>";
    writeBytes(path("Tests/stopmo_tests.xml"), deep);
    QMap<QString, test_shot_xml::ShotRecord> read;
    EXPECT_FALSE(test_shot_xml::readShots(path("Tests/stopmo_tests.xml"), &read));

    hub->takeTestShot();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("_damaged.xml"));
    EXPECT_EQ(fileBytes(path("Tests/stopmo_tests_damaged.xml")), deep);
    EXPECT_EQ(domShots(path("Tests/stopmo_tests.xml")).size(), 1u);
}

TEST_F(TestShotFixture, AShotIsAppendedBeforeTheEndTagWithTheRestOfTheFileAsItWas)
{
    startWebcam();
    // A file laid out by hand, with a comment: what is there stays byte for byte.
    const QByteArray before = "<?xml version=\"1.0\"?>\n<body>\n  <!-- kept -->\n"
                              "  <Tstopmo_0007><Webcam>yes</Webcam></Tstopmo_0007>\n</body>\n";
    writeBytes(path("Tests/stopmo_tests.xml"), before);
    hub->takeTestShot();
    EXPECT_TRUE(messages.shown.empty());
    const QByteArray after = fileBytes(path("Tests/stopmo_tests.xml"));
    const qsizetype end = before.indexOf("</body>");
    EXPECT_TRUE(after.startsWith(before.left(end))) << after.data();
    EXPECT_TRUE(after.endsWith("</body>\n")) << after.data();
    const std::vector<ReadShot> shots = domShots(path("Tests/stopmo_tests.xml"));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].name, "Tstopmo_0007");
}

// ---- the DSLR --------------------------------------------------------------------------------

TEST_F(TestShotFixture, ADslrShotRecordsTheUsersShutterSpeedWhileLiveViewRunsAtAnother)
{
    startDslr({{"IMG_0001.JPG", kDslrJpeg}});
    // 1/30, 1/60, 1/125, 1/250, 1/500, 1/6000, 1/8000: an offset of 1 runs 1/250 at 1/125.
    ASSERT_EQ(canon->getAvailableShutterSpeeds(), eds::kOk);
    canon->setLiveViewOffset(1);
    ASSERT_EQ(canon->setShutterSpeed("1/250", true), eds::kOk);
    const EdsUInt32 liveSpeed = eds->properties.value(eds::kPropTv);
    ASSERT_EQ(liveSpeed, 0x70u);

    const auto shutterPresses = [this] {
        return std::count_if(eds->commands.begin(), eds->commands.end(), [](const auto& command) {
            return command.first == eds::kCmdPressShutterButton;
        });
    };
    const auto pressesBefore = shutterPresses();
    EXPECT_TRUE(hub->takeTestShot());
    EXPECT_TRUE(hub->testShotMode);
    // The camera takes the picture at the user's speed, given 100 ms to take it first.
    EXPECT_NE(eds->properties.value(eds::kPropTv), liveSpeed);
    clock.advance(Canon::shutterRestoreSettleMs - 1);
    EXPECT_EQ(shutterPresses(), pressesBefore);
    clock.advance(1);
    EXPECT_GT(shutterPresses(), pressesBefore);
    clock.advance(Canon::eventPollMs);
    EXPECT_FALSE(hub->testShotMode);

    EXPECT_EQ(fileBytes(path("Tests/stopmo_0000.jpg")), kDslrJpeg);
    EXPECT_EQ(QImageReader(path("TestsThumbs/stopmo_0000.jpg")).size(), QSize(108, 72));
    const std::vector<ReadShot> shots = domShots(path("Tests/stopmo_tests.xml"));
    ASSERT_EQ(shots.size(), 1u);
    QStringList names;
    QString shutter;
    QString webcam;
    for (const auto& [name, text] : shots[0].fields) {
        names << name;
        if (name == "ShutterSpeed")
            shutter = text;
        if (name == "Webcam")
            webcam = text;
    }
    EXPECT_EQ(names, (QStringList{"Webcam", "CameraName", "Aperture", "ShutterSpeed", "ISO",
                                  "PictureStyle", "ImageQuality", "WhiteBalance",
                                  "ColorTemperature", "ExposureCompensation"}));
    EXPECT_EQ(webcam, "no");
    EXPECT_EQ(shutter, "1/250");
    // Live view is back at its offset speed.
    EXPECT_EQ(eds->properties.value(eds::kPropTv), liveSpeed);
    EXPECT_TRUE(messages.shown.empty());
}

// A speed set on the camera itself, never chosen in the panel, is recorded as the camera has it.
TEST_F(TestShotFixture, AShutterSpeedNeverChosenHereIsReadFromTheCamera)
{
    startDslr({{"IMG_0001.JPG", kDslrJpeg}});
    eds->properties[eds::kPropTv] = 0x68; // 1/60
    hub->takeTestShot();
    clock.advance(Canon::eventPollMs);
    const std::vector<ReadShot> shots = domShots(path("Tests/stopmo_tests.xml"));
    ASSERT_EQ(shots.size(), 1u);
    QString shutter;
    for (const auto& [name, text] : shots[0].fields) {
        if (name == "ShutterSpeed")
            shutter = text;
    }
    EXPECT_EQ(shutter, "1/60");
}

TEST_F(TestShotFixture, RawPlusJpegLeavesBothFilesUnderOneNameAndNoTemporaryFile)
{
    const QByteArray raw =
        SimulatedEdsBackend::makeRaw(SimulatedEdsBackend::makeJpeg({300, 200}, Qt::green));
    startDslr({{"IMG_0001.CR2", raw}, {"IMG_0001.JPG", kDslrJpeg}});
    eds->properties[eds::kPropImageQuality] = 0x00640013; // RAW + Large Fine Jpeg
    ASSERT_TRUE(canon->getCurrentImageQuality().contains("RAW"));
    ASSERT_TRUE(canon->isRawPlusJpeg());

    hub->takeTestShot();
    clock.advance(Canon::eventPollMs);
    EXPECT_EQ(tests(), (QStringList{"stopmo_0000.cr2", "stopmo_0000.jpg", "stopmo_tests.xml"}));
    EXPECT_EQ(fileBytes(path("Tests/stopmo_0000.cr2")), raw);
    EXPECT_EQ(fileBytes(path("Tests/stopmo_0000.jpg")), kDslrJpeg);
    EXPECT_FALSE(QFileInfo::exists(path("temp.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("temp.cr2")));
    // Nothing went to the captures.
    EXPECT_TRUE(QDir(path("FullRes")).entryList(QDir::Files).isEmpty());
}

// ---- what a test shot leaves alone -----------------------------------------------------------

TEST_F(TestShotFixture, ATestShotChangesNeitherTheCaptureNumberNorTheDocument)
{
    startWebcam();
    hub->imageNumber = 5;
    QSignalSpy newImage(hub.get(), &StopMotion::newImageReady);
    hub->takeTestShot();
    hub->takeTestShot();
    EXPECT_EQ(hub->imageNumber, 5);
    EXPECT_TRUE(link.frames.empty());
    EXPECT_EQ(newImage.count(), 0);
    EXPECT_TRUE(QDir(path("Images")).entryList(QDir::Files).isEmpty());
    // The next capture keeps its own number.
    hub->captureImage();
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].fileName, "stopmo_0005.jpg");
}

TEST_F(TestShotFixture, WithoutACameraTheUserIsToldAndNothingStarts)
{
    EXPECT_FALSE(hub->takeTestShot());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Please start live view before capturing an image.");
    EXPECT_FALSE(hub->testShotMode);
    EXPECT_FALSE(QFileInfo::exists(path("Tests")));
}

// ---- one request -----------------------------------------------------------------------------

// A capture pressed while the lights come up for a test shot is not taken as the test shot, nor
// dropped: it runs once the test shot is stored.
TEST_F(TestShotFixture, ACaptureDuringAWebcamTestShotsLightDelayWaitsForIt)
{
    startWebcam();
    hub->light()->setBlackCapture(true);
    ASSERT_TRUE(hub->takeTestShot());
    clock.advance(200);
    hub->captureImage();
    EXPECT_TRUE(link.frames.empty());
    clock.advance(300);
    // The test shot is stored as one; the capture now brings its own lights up.
    EXPECT_EQ(tests(), (QStringList{"stopmo_0000.jpg", "stopmo_tests.xml"}));
    EXPECT_FALSE(hub->testShotMode);
    EXPECT_TRUE(link.frames.empty());
    clock.advance(StopMotion::lightDelayMs);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].fileName, "stopmo_0001.jpg");
    EXPECT_EQ(tests().size(), 2);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TestShotFixture, AWebcamTestShotWhoseCameraGoesDuringTheLightDelayStoresNothing)
{
    startWebcam();
    hub->capturedImage = QImage(64, 48, QImage::Format_RGB32);
    hub->light()->setBlackCapture(true);
    ASSERT_TRUE(hub->takeTestShot());
    hub->changeCameras(0);
    clock.advance(StopMotion::lightDelayMs);
    EXPECT_FALSE(hub->testShotMode);
    EXPECT_FALSE(hub->light()->overlaysShown());
    EXPECT_TRUE(tests().isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TestShotFixture, ADslrCaptureWaitsForTheTestShotsPictureThenTakesItsOwn)
{
    startDslr({{"IMG_0001.JPG", kDslrJpeg}});
    ASSERT_TRUE(hub->takeTestShot());
    const std::size_t shutterCommands = eds->commands.size();
    hub->captureImage();
    EXPECT_EQ(eds->commands.size(), shutterCommands) << "no second shutter before the test shot";
    clock.advance(Canon::eventPollMs);
    // The first picture is the test shot; the capture has released the shutter again.
    EXPECT_TRUE(QFileInfo::exists(path("Tests/stopmo_0000.jpg")));
    EXPECT_GT(eds->commands.size(), shutterCommands);
    clock.advance(Canon::eventPollMs);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].fileName, "stopmo_0001.jpg");
    EXPECT_EQ(fileBytes(path("FullRes/stopmo_0001.jpg")), kDslrJpeg);
    EXPECT_EQ(tests(), (QStringList{"stopmo_0000.jpg", "stopmo_tests.xml"}));
}

// A DSLR test shot gives its screen lights the time a capture gives them before the shutter goes,
// so the trial picture is lit as the captures will be; a camera chosen away meanwhile releases
// no shutter and stores nothing.
TEST_F(TestShotFixture, ADslrTestShotReleasesTheShutterOnlyOnceItsLightsAreUp)
{
    startDslr({{"IMG_0001.JPG", kDslrJpeg}});
    const auto shutterPresses = [this] {
        return std::count_if(eds->commands.begin(), eds->commands.end(), [](const auto& c) {
            return c.first == eds::kCmdPressShutterButton && c.second != eds::kShutterButtonOff;
        });
    };
    hub->light()->setBlackCapture(true);
    ASSERT_TRUE(hub->takeTestShot());
    EXPECT_TRUE(hub->light()->overlaysShown());
    runLive(StopMotion::lightDelayMs - 1);
    EXPECT_EQ(shutterPresses(), 0) << "the shutter went before the lights were up";
    EXPECT_TRUE(hub->testShotMode);
    runLive(1);
    EXPECT_EQ(shutterPresses(), 1);
    runLive(Canon::eventPollMs);
    EXPECT_FALSE(hub->testShotMode);
    EXPECT_FALSE(hub->light()->overlaysShown());
    EXPECT_EQ(tests(), (QStringList{"stopmo_0000.jpg", "stopmo_tests.xml"}));
    EXPECT_EQ(fileBytes(path("Tests/stopmo_0000.jpg")), kDslrJpeg);
    EXPECT_TRUE(link.frames.empty());

    // The webcam chosen while the lights come up: the DSLR's shutter never goes.
    ASSERT_TRUE(hub->takeTestShot());
    hub->changeCameras(1);
    clock.advance(StopMotion::lightDelayMs);
    EXPECT_EQ(shutterPresses(), 1);
    EXPECT_FALSE(hub->testShotMode);
    EXPECT_FALSE(hub->light()->overlaysShown());
    EXPECT_EQ(tests().size(), 2);
    EXPECT_TRUE(link.frames.empty());
    EXPECT_TRUE(messages.shown.empty());
}

// A test shot the camera refuses, or whose picture never comes, ends: a capture asked afterwards
// gets its own picture.
TEST_F(TestShotFixture, ATestShotThatIsRefusedOrNeverArrivesEndsAndTheNextCaptureGetsItsPicture)
{
    startDslr({});
    struct Case
    {
        const char* what;
        bool refused;
    };
    // A refused shot and a late one are each told once.
    const Case cases[] = {{"never arrives", false}, {"refused", true}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        eds->shotFiles = {};
        hub->light()->setScreenUseOverlay(0, true);
        if (c.refused) {
            ASSERT_EQ(canon->getAvailableShutterSpeeds(), eds::kOk);
            canon->setLiveViewOffset(1);
            ASSERT_EQ(canon->setShutterSpeed("1/250", true), eds::kOk);
            eds->refusedValues = {{eds::kPropTv, 0x78}};
            // The shutter goes once the lights are up, and the refusal comes then.
            EXPECT_TRUE(hub->takeTestShot());
            EXPECT_TRUE(messages.shown.empty());
            clock.advance(StopMotion::lightDelayMs);
            EXPECT_FALSE(hub->testShotMode);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text,
                      "The camera refused to take the test shot: it did not take back the "
                      "shutter speed for the picture (it is busy). Check that it can focus and "
                      "that no menu is open on it, then try again.");
        } else {
            ASSERT_TRUE(hub->takeTestShot());
            // The wait for the picture starts with the shutter, after the lights came up.
            clock.advance(StopMotion::lightDelayMs + StopMotion::testShotTimeoutMs - 1);
            EXPECT_TRUE(hub->testShotMode);
            clock.advance(1);
            EXPECT_FALSE(hub->testShotMode);
        }
        EXPECT_FALSE(hub->light()->overlaysShown());
        EXPECT_EQ(messages.shown.size(), 1u);
        eds->refusedValues.clear();
        canon->setLiveViewOffset(0);
        hub->light()->setScreenUseOverlay(0, false);

        // The capture's own picture goes to the document, none to the test shots.
        const QByteArray captureJpeg = SimulatedEdsBackend::makeJpeg({600, 400}, Qt::red);
        eds->shotFiles = {{"IMG_0002.JPG", captureJpeg}};
        settleLiveView();
        hub->captureImage();
        EXPECT_TRUE(hub->dslrCaptureUnderWay());
        clock.advance(Canon::eventPollMs);
        EXPECT_FALSE(hub->dslrCaptureUnderWay());
        const QString name = QString("stopmo_%1.jpg").arg(number, 4, 10, QChar('0'));
        ASSERT_EQ(link.frames.size(), std::size_t(number));
        EXPECT_EQ(link.frames.back().fileName, name);
        EXPECT_EQ(fileBytes(path("FullRes/" + name)), captureJpeg);
        EXPECT_TRUE(tests().isEmpty());
        EXPECT_EQ(messages.shown.size(), 1u);
        ++number;
    }
}

// A shutter press the camera refuses ends the test shot with the camera's reason, whether the
// shutter goes at once or after the user's speed went back; a capture that waited for the test
// shot then runs.
TEST_F(TestShotFixture, ATestShotTheCameraRefusesIsToldWithItsReasonAndTheWaitingCaptureRuns)
{
    startDslr({});
    ASSERT_EQ(canon->getAvailableShutterSpeeds(), eds::kOk);
    ASSERT_EQ(canon->setShutterSpeed("1/250", true), eds::kOk);
    const QString refusal = "The camera refused to take the test shot: it is busy. Check that it "
                            "can focus and that no menu is open on it, then try again.";
    struct Case
    {
        const char* what;
        int liveViewOffset;
    };
    const Case cases[] = {{"released at once", 0}, {"released after the speed went back", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        link.frames.clear();
        canon->setLiveViewOffset(c.liveViewOffset);
        eds->refusedCommands = {{{eds::kCmdPressShutterButton, eds::kShutterButtonCompletelyNonAF},
                                 eds::kErrDeviceBusy}};
        settleLiveView();
        const bool started = hub->takeTestShot();
        EXPECT_EQ(started, c.liveViewOffset != 0);
        // Asked while the release is still to come, a capture waits for the test shot to end.
        if (started)
            hub->captureImage();
        runLive(Canon::shutterRestoreSettleMs);
        EXPECT_FALSE(hub->testShotMode);
        EXPECT_FALSE(hub->light()->overlaysShown());
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown[0].title, "Camera");
        EXPECT_EQ(messages.shown[0].text, refusal);
        eds->refusedCommands.clear();
        eds->shotFiles = {{"IMG_0001.JPG", kDslrJpeg}};
        if (!started)
            hub->captureImage();
        runLive(Canon::shutterRestoreSettleMs + Canon::eventPollMs);
        // The capture took its own picture; none went to the test shots.
        EXPECT_TRUE(tests().isEmpty());
        EXPECT_EQ(link.frames.size(), 1u);
        EXPECT_EQ(messages.shown.size(), 1u);
        eds->shotFiles = {};
    }
}

// The camera sends a test shot's picture after the test shot gave up waiting: it is filed as the
// test shot and never imported as a capture, and the next capture still gets its own picture.
TEST_F(TestShotFixture, ATestShotsPictureAfterItsTimeoutIsFiledAsTheTestShotNotAsACapture)
{
    startDslr({{"IMG_0001.JPG", kDslrJpeg}});
    QSignalSpy stored(hub.get(), &StopMotion::updateTestShots);
    QSignalSpy newImage(hub.get(), &StopMotion::newImageReady);
    ASSERT_TRUE(hub->takeTestShot());
    const QList<EdsEvent> late = holdCameraEvents();
    ASSERT_FALSE(late.isEmpty());
    clock.advance(StopMotion::testShotTimeoutMs);
    EXPECT_FALSE(hub->testShotMode);
    ASSERT_EQ(messages.shown.size(), 1u);

    // Long after, with no capture asked, the picture comes.
    clock.advance(5000);
    eds->pendingEvents = late;
    clock.advance(Canon::eventPollMs);
    EXPECT_TRUE(link.frames.empty());
    EXPECT_EQ(newImage.count(), 0);
    EXPECT_EQ(hub->imageNumber, 1);
    EXPECT_TRUE(QDir(path("Images")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(path("FullRes")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(tests(), (QStringList{"stopmo_0000.jpg", "stopmo_tests.xml"}));
    EXPECT_EQ(fileBytes(path("Tests/stopmo_0000.jpg")), kDslrJpeg);
    EXPECT_EQ(stored.count(), 1);

    const QByteArray captureJpeg = SimulatedEdsBackend::makeJpeg({600, 400}, Qt::red);
    eds->shotFiles = {{"IMG_0002.JPG", captureJpeg}};
    settleLiveView();
    hub->captureImage();
    clock.advance(Canon::eventPollMs);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].fileName, "stopmo_0001.jpg");
    EXPECT_EQ(fileBytes(path("FullRes/stopmo_0001.jpg")), captureJpeg);
    EXPECT_EQ(tests(), (QStringList{"stopmo_0000.jpg", "stopmo_tests.xml"}));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A test shot asked while a DSLR capture's picture is still on its way neither releases the
// shutter nor touches the capture's files: it runs once the capture is in, or has given up.
TEST_F(TestShotFixture, ATestShotAskedWhileACapturesPictureIsComingWaitsForTheCapture)
{
    const QByteArray captureJpeg = SimulatedEdsBackend::makeJpeg({600, 400}, Qt::red);
    const QByteArray captureRaw =
        SimulatedEdsBackend::makeRaw(SimulatedEdsBackend::makeJpeg({300, 200}, Qt::red));
    struct Case
    {
        const char* what;
        bool captureTimesOut;
    };
    const Case cases[] = {{"the capture's picture arrives", false},
                          {"the capture times out", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startDslr({{"IMG_0001.CR2", captureRaw}, {"IMG_0001.JPG", captureJpeg}});
        eds->properties[eds::kPropImageQuality] = 0x00640013; // RAW + Large Fine Jpeg
        ASSERT_TRUE(canon->getCurrentImageQuality().contains("RAW"));
        ASSERT_TRUE(canon->isRawPlusJpeg());
        QSignalSpy stored(hub.get(), &StopMotion::updateTestShots);
        settleLiveView();
        hub->captureImage();
        ASSERT_TRUE(hub->dslrCaptureUnderWay());
        QList<EdsEvent> files = holdCameraEvents();
        ASSERT_EQ(files.size(), 2);
        const std::size_t shutters = eds->commands.size();
        eds->shotFiles = {{"IMG_0002.JPG", kDslrJpeg}};
        if (c.captureTimesOut) {
            EXPECT_TRUE(hub->takeTestShot());
            EXPECT_EQ(eds->commands.size(), shutters) << "no shutter while the capture waits";
            clock.advance(StopMotion::captureTimeoutMs);
            EXPECT_FALSE(hub->dslrCaptureUnderWay());
            ASSERT_EQ(messages.shown.size(), 1u);
        } else {
            // The raw file is in; the JPEG is still to come.
            eds->pendingEvents = {files.takeFirst()};
            clock.advance(Canon::eventPollMs);
            ASSERT_TRUE(QFileInfo::exists(path("temp.cr2")));
            EXPECT_TRUE(hub->takeTestShot());
            EXPECT_EQ(eds->commands.size(), shutters) << "no shutter while the capture waits";
            EXPECT_TRUE(QFileInfo::exists(path("temp.cr2")));
            eds->pendingEvents = files;
            clock.advance(Canon::eventPollMs);
            ASSERT_EQ(link.frames.size(), 1u);
            EXPECT_EQ(fileBytes(path("FullRes/stopmo_0001.jpg")), captureJpeg);
            EXPECT_EQ(fileBytes(path("FullRes/stopmo_0001.cr2")), captureRaw);
            EXPECT_TRUE(tests().isEmpty());
        }
        // Now the test shot releases the shutter and its picture is filed as a test shot.
        EXPECT_GT(eds->commands.size(), shutters);
        EXPECT_TRUE(hub->testShotMode);
        eds->properties[eds::kPropImageQuality] = 0x0013FF0F; // Large Fine Jpeg
        ASSERT_FALSE(canon->getCurrentImageQuality().contains("RAW"));
        clock.advance(Canon::eventPollMs);
        EXPECT_FALSE(hub->testShotMode);
        EXPECT_EQ(fileBytes(path("Tests/stopmo_0000.jpg")), kDslrJpeg);
        EXPECT_EQ(stored.count(), 1);
        EXPECT_EQ(link.frames.size(), c.captureTimesOut ? 0u : 1u);

        hub->disconnectAllCameras();
        link.frames.clear();
        messages.shown.clear();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }
}

// A capture's picture that comes soon after the capture gave up waiting is still that capture;
// a picture no request released the shutter for (the camera's own button) stays out of the
// document and is kept with the test shots.
TEST_F(TestShotFixture, ALateCaptureAndAPictureOfTheCamerasOwnShutterAreCaptures)
{
    startDslr({{"IMG_0001.JPG", kDslrJpeg}});
    settleLiveView();
    hub->captureImage();
    const QList<EdsEvent> late = holdCameraEvents();
    clock.advance(StopMotion::captureTimeoutMs);
    EXPECT_FALSE(hub->dslrCaptureUnderWay());
    ASSERT_EQ(messages.shown.size(), 1u);
    eds->pendingEvents = late;
    clock.advance(Canon::eventPollMs);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(fileBytes(path("FullRes/stopmo_0001.jpg")), kDslrJpeg);
    EXPECT_TRUE(tests().isEmpty());

    // The camera's own shutter button, with no request of the program under way: a capture.
    const QByteArray unasked = SimulatedEdsBackend::makeJpeg({600, 400}, Qt::red);
    eds->shotFiles = {{"IMG_0002.JPG", unasked}};
    ASSERT_EQ(eds->sendCommand(eds::kCmdTakePicture, 0), eds::kOk);
    clock.advance(Canon::eventPollMs);
    ASSERT_EQ(link.frames.size(), 2u);
    EXPECT_EQ(link.frames[1].fileName, "stopmo_0002.jpg");
    EXPECT_EQ(fileBytes(path("FullRes/stopmo_0002.jpg")), unasked);
    EXPECT_TRUE(tests().isEmpty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Bringing the capture root up to date makes its folders and may move a root: asking the DSLR
// for a picture does it once (the import of the picture does it again, for a root moved since).
TEST_F(TestShotFixture, EachDslrPictureBringsTheCaptureRootUpToDateOnce)
{
    startDslr({{"IMG_0001.JPG", kDslrJpeg}});
    settleLiveView();
    link.prepares = 0;
    ASSERT_TRUE(hub->takeTestShot());
    EXPECT_EQ(link.prepares, 1) << "test shot";
    clock.advance(Canon::shutterRestoreSettleMs);
    clock.advance(Canon::eventPollMs);
    ASSERT_FALSE(hub->testShotMode);
    EXPECT_EQ(fileBytes(path("Tests/stopmo_0000.jpg")), kDslrJpeg);

    settleLiveView();
    eds->shotFiles = {{"IMG_0002.JPG", kDslrJpeg}};
    link.prepares = 0;
    hub->captureImage();
    EXPECT_EQ(link.prepares, 1) << "capture";
    clock.advance(Canon::eventPollMs);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

// A test shot's picture is owed for a while after its timeout; once that has passed, a picture
// of the camera's own shutter is a capture again.
TEST_F(TestShotFixture, ATestShotOwesItsPictureOnlyUntilItsGraceEnds)
{
    startDslr({{"IMG_0001.JPG", kDslrJpeg}});
    ASSERT_TRUE(hub->takeTestShot());
    const QList<EdsEvent> late = holdCameraEvents();
    ASSERT_FALSE(late.isEmpty());
    clock.advance(StopMotion::testShotTimeoutMs);
    ASSERT_FALSE(hub->testShotMode);
    clock.advance(StopMotion::latePictureGraceMs + 1);
    eds->pendingEvents = late;
    clock.advance(Canon::eventPollMs);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(fileBytes(path("FullRes/stopmo_0001.jpg")), kDslrJpeg);
    EXPECT_TRUE(tests().isEmpty());
}

// A picture the camera layer cannot read ends the capture at once: the lights go out and a test
// shot asked meanwhile runs.
TEST_F(TestShotFixture, ACapturesPictureThatCannotBeReadEndsTheCapture)
{
    startDslr({{"IMG_0001.JPG", "not a jpeg"}});
    hub->light()->setScreenUseOverlay(0, true);
    settleLiveView();
    hub->captureImage();
    clock.advance(StopMotion::lightDelayMs);
    ASSERT_TRUE(hub->dslrCaptureUnderWay());
    EXPECT_TRUE(hub->takeTestShot());
    EXPECT_FALSE(hub->testShotMode);
    eds->shotFiles = {{"IMG_0002.JPG", kDslrJpeg}};
    clock.advance(Canon::eventPollMs);
    EXPECT_FALSE(hub->dslrCaptureUnderWay());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("IMG_0001.JPG"))
        << qPrintable(messages.shown[0].text);
    EXPECT_TRUE(link.frames.empty());
    // The waiting test shot has its own lights and, once they are up, its own shutter.
    EXPECT_TRUE(hub->testShotMode);
    EXPECT_TRUE(hub->light()->overlaysShown());
    clock.advance(StopMotion::lightDelayMs);
    clock.advance(Canon::eventPollMs);
    EXPECT_EQ(fileBytes(path("Tests/stopmo_0000.jpg")), kDslrJpeg);
    EXPECT_FALSE(hub->light()->overlaysShown());
    hub->light()->setScreenUseOverlay(0, false);
}

} // namespace
