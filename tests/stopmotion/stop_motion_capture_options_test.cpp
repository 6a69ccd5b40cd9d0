/*
 * Drives one StopMotionCaptureOptions against a real StopMotion hub with simulated cameras, and
 * checks what arrives in the hub, its light, the StopMotionHost singleton and the emitted signals.
 * Settings go in through setters or through small XML blocks that a fixture helper hands to the
 * options' readers. Pictures are put straight into the hub or saved in a capture store, then
 * fetched back through the options. A remembered camera takes three steps in order:
 * beginProjectRead, reading the CameraInfo block, then tryApplyCameraInfo. Host and session are
 * process-wide, so tests reset them to keep state from leaking into the next one.
 */
#include "stopmotion/stop_motion_capture_options.h"

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace smoptions {

// The largest format comes last. The camera tests count on 1920 x 1080 being the size in use right
// after a camera is selected, so changing this list changes their expected numbers.
SimulatedWebcamDevice optionsCamera(const QString& name, const QString& id)
{
    SimulatedWebcamDevice device;
    device.name = name;
    device.uniqueId = id;
    device.formats = {{640, 480, 30.0, true}, {1280, 720, 30.0, true}, {1920, 1080, 30.0, true}};
    return device;
}

// Format_RGB32 has no alpha of its own and pixel() returns it as opaque, so a result can be
// compared with a plain qRgb value.
QImage filled(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Member order matters here: options takes the address of store when it is built, so store must
// come first, and members are destroyed in reverse, so options goes before the hub it was given.
struct OptionsFixture : ::testing::Test
{
    CaptureStore store;
    std::unique_ptr<StopMotion> hub;
    StopMotionCaptureOptions options{&store};
    // The options ask for this through a callback that reads the member at the time of the call,
    // so a test can enter or leave the workspace midway by assigning it.
    bool workspace = true;

    // The order of the devices is the numbering used by changeCameras in the tests: 1 selects the
    // desk camera and 2 the side camera.
    explicit OptionsFixture(std::vector<SimulatedWebcamDevice> devices = {
                                optionsCamera("Desk camera", "cam-desk"),
                                optionsCamera("Side camera", "cam-side")})
    {
        hub = std::make_unique<StopMotion>(
            std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>(std::move(devices))));
        options.setHub(hub.get());
        options.workspaceActive = [this] { return workspace; };
        // The host is shared by all tests of the process, so frames per capture set by an earlier
        // test would otherwise still be there.
        StopMotionHost::instance().reset();
    }
    ~OptionsFixture() override
    {
        // The destructor body runs before any member is destroyed, so the options let go of the
        // hub while both still exist.
        options.setHub(nullptr);
        StopMotionHost::instance().reset();
    }

    // Returns the reader's error text, empty when the block was read without error. The root
    // element's name is not checked, so cameraBlock has to agree with the XML passed in.
    QString read(const QString& xml, bool cameraBlock)
    {
        QXmlStreamReader reader(xml);
        // The readers are called with the root start element already current, so this step must
        // come before either of them.
        reader.readNextStartElement();
        if (cameraBlock)
            options.readCameraInfoXml(reader);
        else
            options.readStopMotionOptionsXml(reader);
        return reader.hasError() ? reader.errorString() : QString();
    }
    QString optionsBlock(const QString& child, const QString& text)
    {
        // The text goes in unescaped, so it must already be valid XML content. Both arguments are
        // replaced in one arg call, which fills the two %1 places with the same child name.
        return QString("<StopMotionOptions><%1>%2</%1></StopMotionOptions>").arg(child, text);
    }
};

} // namespace smoptions

using namespace smoptions;

// ---- key settings -----------------------------------------------------------------------------

TEST_F(OptionsFixture, KeySettingsClampAndIgnoreChangesTooSmallToSee)
{
    QSignalSpy changed(&options, &StopMotionCaptureOptions::chromaKeySettingsChanged);

    // Two signals are expected from the first two calls: -0.5 is clamped to 0, which differs from
    // the starting tolerance, and 0.25 differs from 0.
    options.setChromaKeyTolerance(-0.5);
    EXPECT_EQ(options.chromaKeyParams().tolerance, 0.0);
    options.setChromaKeyTolerance(0.25);
    EXPECT_EQ(changed.count(), 2);
    // The step of 0.0000004 is dropped altogether: the stored value stays exactly 0.25, and the
    // count below reaches 3 through the softness alone.
    options.setChromaKeyTolerance(0.2500004);
    EXPECT_EQ(options.chromaKeyParams().tolerance, 0.25);
    options.setChromaKeySoftness(3.0);
    EXPECT_EQ(options.chromaKeyParams().softness, 1.0);
    EXPECT_EQ(changed.count(), 3);

    // The same colour at another alpha is the same key.
    options.setChromaKeyColor(QColor(0, 180, 0, 128));
    // The starting key colour is (0, 180, 0), so only the alpha differs in the call above and no
    // signal follows.
    EXPECT_EQ(changed.count(), 3);
    options.setChromaKeyColor(QColor(255, 0, 0, 128));
    EXPECT_EQ(options.chromaKeyParams().color, QColor(255, 0, 0));
    // Alpha is forced to opaque when the colour is stored, which is what lets two colours be
    // compared without regard to it.
    EXPECT_EQ(options.chromaKeyParams().color.alpha(), 255);
    EXPECT_EQ(changed.count(), 4);

    // The second call sets the value already held, so the count goes from 4 to 5 and not to 6.
    options.setChromaKeyEnabled(true);
    options.setChromaKeyEnabled(true);
    EXPECT_EQ(changed.count(), 5);
}

TEST_F(OptionsFixture, LineUpOpacityIsClampedAndSmallStepsAreIgnored)
{
    QSignalSpy changed(&options, &StopMotionCaptureOptions::lineUpOpacityChanged);
    EXPECT_EQ(options.lineUpOpacity(), 0.3);
    // A step of 0.0002 from the starting 0.3 is below what counts as a change.
    options.setLineUpOpacity(0.3002);
    EXPECT_EQ(changed.count(), 0);
    options.setLineUpOpacity(1.4);
    EXPECT_EQ(options.lineUpOpacity(), 1.0);
    // From 0.02 a nudge of -0.05 would give -0.03, which is held to 0. With 1.4 clamped to 1.0
    // before it, that makes three real changes and three signals.
    options.setLineUpOpacity(0.02);
    options.nudgeLineUpOpacity(-0.05);
    EXPECT_EQ(options.lineUpOpacity(), 0.0);
    ASSERT_EQ(changed.count(), 3);
    // The signal carries the clamped value, not the one asked for.
    EXPECT_EQ(changed.at(2).at(0).toDouble(), 0.0);
    // Already at the lower end, so a further nudge changes nothing and stays silent.
    options.nudgeLineUpOpacity(-0.05);
    EXPECT_EQ(changed.count(), 3);
    // Steps that add up to a hair above an end (0.55 less eleven times 0.05 is not quite 0)
    // still reach it with the next step.
    options.setLineUpOpacity(0.55);
    for (int i = 0; i < 11; ++i)
        options.nudgeLineUpOpacity(-0.05);
    options.nudgeLineUpOpacity(-0.05);
    EXPECT_EQ(options.lineUpOpacity(), 0.0);
    // The same at the upper end: eleven steps of 0.05 from 0.45 come to about 1, and the twelfth
    // settles any rounding remainder at exactly 1.0.
    options.setLineUpOpacity(0.45);
    for (int i = 0; i < 12; ++i)
        options.nudgeLineUpOpacity(0.05);
    EXPECT_EQ(options.lineUpOpacity(), 1.0);
}

TEST_F(OptionsFixture, KeyingRunsOncePerNewPictureNotPerPaint)
{
    // Key off: the hub's pictures themselves, nothing keyed.
    hub->liveFrame = filled(1920, 1080, qRgb(0, 180, 0));
    // Equal cache keys mean that both images share the same pixel data, so with the key off no
    // copy is made.
    EXPECT_EQ(options.liveViewDisplayImage().cacheKey(), hub->liveFrame.cacheKey());
    EXPECT_EQ(options.keyingRuns(), 0);

    options.setChromaKeyEnabled(true);
    for (int paint = 0; paint < 5; ++paint) {
        const QImage& shown = options.liveViewDisplayImage();
        // The keyed copy of a 1920 x 1080 frame is half as wide and high. Expecting pixel value 0
        // means that the colour channels are cleared along with the alpha.
        EXPECT_EQ(shown.size(), QSize(960, 540));
        EXPECT_EQ(shown.pixel(10, 10), 0u);
    }
    EXPECT_EQ(options.keyingRuns(), 1);

    // A new live frame makes the keyed copy stale: keyed again, once.
    hub->liveFrame = filled(1920, 1080, qRgb(128, 128, 128));
    // The frame is assigned directly, so the test has to emit the signal itself; it tells the
    // options that their keyed copy is out of date.
    emit hub->newLiveViewImageReady();
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(options.liveViewDisplayImage().pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(options.keyingRuns(), 2);

    // A key change makes both copies stale.
    hub->lineUpFrame = filled(100, 50, qRgb(0, 180, 0));
    options.lineUpDisplayImage();
    // The line-up picture has a keyed copy of its own, so its first request is run 3 although the
    // live one was already keyed.
    EXPECT_EQ(options.keyingRuns(), 3);
    options.setChromaKeyTolerance(0.5);
    options.liveViewDisplayImage();
    options.lineUpDisplayImage();
    options.lineUpDisplayImage();
    // From 3 to 5: one run for the live picture and one for the line-up. The second line-up
    // request reuses the copy.
    EXPECT_EQ(options.keyingRuns(), 5);

    // No picture: a null one, and nothing keyed.
    hub->liveFrame = QImage();
    emit hub->newLiveViewImageReady();
    EXPECT_TRUE(options.liveViewDisplayImage().isNull());
    EXPECT_EQ(options.keyingRuns(), 5);
}

// ---- line-up picture --------------------------------------------------------------------------

struct LineUpFixture : OptionsFixture
{
    QString root = QDir(vktest::testTempDir()).filePath("lineup");
    // Stands in for the scene: frame number to the indices of the captures visible on that frame.
    // A frame without an entry shows none.
    std::map<int, QSet<int>> shown;
    // Capture index to file name. The names used in these tests number one higher than the index,
    // so index 5 is stopmo_0006.png.
    std::map<int, QString> files;

    LineUpFixture()
    {
        store.setRootPath(root);
        // QImage::save does not create directories, so the store's folders have to exist before
        // writePicture is used.
        store.ensureFolders();
        StopMotionSceneSource source;
        // Both callbacks look into the maps when they are called, so a test can fill shown and
        // files after the source was handed over.
        source.captureIndicesAt = [this](int frame) {
            const auto it = shown.find(frame);
            return it == shown.end() ? QSet<int>() : it->second;
        };
        source.captureFileName = [this](int index) {
            const auto it = files.find(index);
            return it == files.end() ? QString() : it->second;
        };
        options.setSceneSource(source);
    }
    // Returns void because ASSERT_TRUE needs it. A failed save ends only this helper, and the
    // calling test goes on. PNG is lossless, so colours can be compared exactly after loading.
    void writePicture(const QString& name, CaptureStore::Variant variant, QRgb color)
    {
        ASSERT_TRUE(filled(8, 6, color).save(store.pathFor(name, variant), "PNG"));
    }
};

TEST_F(LineUpFixture, TheHighestCaptureBeforeTheCameraIsTheLineUp)
{
    // Frame 7 shows capture 2 on one layer and capture 5 on another.
    shown[7] = {2, 5};
    files[2] = "stopmo_0003.png";
    files[5] = "stopmo_0006.png";
    writePicture("stopmo_0003.png", CaptureStore::LiveView, qRgb(10, 10, 10));
    writePicture("stopmo_0006.png", CaptureStore::LiveView, qRgb(200, 0, 0));
    // The two copies of the same capture differ in colour, so the pixel read back tells which file
    // was loaded.
    writePicture("stopmo_0006.png", CaptureStore::Images, qRgb(0, 0, 200));
    QSignalSpy ready(hub.get(), &StopMotion::newLiveViewImageReady);

    // With the camera at 8 the frame looked at is 7. Its captures are 2 and 5, the higher is 5,
    // and files maps that to stopmo_0006.png.
    options.updateLineUpImage(8);
    EXPECT_TRUE(hub->lineUpFrameValid);
    ASSERT_FALSE(hub->lineUpFrame.isNull());
    EXPECT_EQ(hub->lineUpFrame.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(ready.count(), 1);

    // Without its LiveView copy the capture comes from its Images photo.
    QFile::remove(store.pathFor("stopmo_0006.png", CaptureStore::LiveView));
    options.updateLineUpImage(8);
    EXPECT_EQ(hub->lineUpFrame.pixel(0, 0), qRgb(0, 0, 200));

    // Neither file: no line-up.
    QFile::remove(store.pathFor("stopmo_0006.png", CaptureStore::Images));
    options.updateLineUpImage(8);
    EXPECT_FALSE(hub->lineUpFrameValid);
    EXPECT_TRUE(hub->lineUpFrame.isNull());
}

TEST_F(LineUpFixture, NoLineUpAtTheStartOrAfterAnEmptyFrame)
{
    shown[0] = {1};
    files[1] = "stopmo_0002.png";
    writePicture("stopmo_0002.png", CaptureStore::Images, qRgb(1, 2, 3));
    options.updateLineUpImage(1);
    ASSERT_TRUE(hub->lineUpFrameValid);

    // Frame 0 has nothing before it, so the line-up set by the previous call has to be taken away
    // again and not just left.
    options.updateLineUpImage(0);
    EXPECT_FALSE(hub->lineUpFrameValid);
    EXPECT_TRUE(hub->lineUpFrame.isNull());

    // Sets a line-up once more, so that the next call has one to remove and the check does not
    // pass on what frame 0 left behind.
    options.updateLineUpImage(1);
    options.updateLineUpImage(5); // nothing shown at 4
    EXPECT_FALSE(hub->lineUpFrameValid);
}

// The session keeps the key settings in its options; its old switch forwards to them.
TEST(StopMotionSessionKeying, TheSwitchIsTheOptions)
{
    StopMotionSession& session = StopMotionSession::instance();
    session.reset();
    // Created after the reset, so signals sent by the reset itself are not counted.
    QSignalSpy changed(&session.captureOptions(),
                       &StopMotionCaptureOptions::chromaKeySettingsChanged);
    session.setChromaKeyEnabled(true);
    EXPECT_TRUE(session.captureOptions().chromaKeyEnabled());
    EXPECT_TRUE(session.chromaKeyEnabled());
    // One signal for one switch: forwarding through the session does not announce the change a
    // second time.
    EXPECT_EQ(changed.count(), 1);
    session.reset();
    EXPECT_FALSE(session.chromaKeyEnabled());
}

// ---- option blocks ----------------------------------------------------------------------------

TEST_F(OptionsFixture, NumbersInTheOptionsBlockAreBoundedAndBadTextFallsBack)
{
    // One child element with its text, and the values expected in both settings afterwards. The
    // setting a row does not name is expected at its starting value, so each row also shows that
    // the other one is left alone.
    struct Case
    {
        const char* child;
        const char* text;
        int exposeAs;
        int review;
    };
    // ExposeAs is held to 1 to 8, so 12 becomes 8, while unreadable text gives 1. For the review,
    // 99999999999 does not fit an int and counts as unreadable, giving 0, whereas 30 is a number
    // and is held to 10.
    const Case cases[] = {
        {"ExposeAs", "0", 1, 0},
        {"ExposeAs", "-3", 1, 0},
        {"ExposeAs", "12", 8, 0},
        {"ExposeAs", "x", 1, 0},
        {"ExposeAs", "5", 5, 0},
        {"ReviewTime", "-2", 1, 0},
        {"ReviewTime", "3", 1, 3},
        {"ReviewTime", "99999999999", 1, 0},
        // The review slider goes from 0 to 10 seconds: a longer review is held to 10.
        {"ReviewTime", "10", 1, 10},
        {"ReviewTime", "30", 1, 10},
    };
    for (const Case& c : cases) {
        // Both settings go back to their starting values for every row, or a result could come
        // from the row before.
        StopMotionHost::instance().setCaptureNumberOfFrames(1);
        hub->setReviewTime(0);
        EXPECT_EQ(read(optionsBlock(c.child, c.text), false), QString());
        EXPECT_EQ(StopMotionHost::instance().framesPerCapture, c.exposeAs) << c.child << c.text;
        EXPECT_EQ(hub->reviewSeconds, c.review) << c.child << c.text;
    }
}

TEST_F(OptionsFixture, KeyValuesOfTheOptionsBlock)
{
    // Qt reads eight hex digits as alpha first, so 80 is the alpha and is dropped, leaving plain
    // red.
    read(optionsBlock("ChromaKeyColor", "#80ff0000"), false);
    EXPECT_EQ(options.chromaKeyParams().color, QColor(255, 0, 0));
    read(optionsBlock("ChromaKeyTolerance", "1.7"), false);
    EXPECT_EQ(options.chromaKeyParams().tolerance, 1.0);
    // Unreadable text sets 0 and does not keep the 1.0 from the line before.
    read(optionsBlock("ChromaKeyTolerance", "lots"), false);
    EXPECT_EQ(options.chromaKeyParams().tolerance, 0.0);
    // Words the number reader takes: NaN reads as 0, infinities clamp to the ends.
    const struct
    {
        const char* child;
        const char* text;
        double tolerance;
        double softness;
    } nonFinite[] = {{"ChromaKeyTolerance", "nan", 0.0, 0.08},
                     {"ChromaKeyTolerance", "inf", 1.0, 0.08},
                     {"ChromaKeySoftness", "nan", 0.25, 0.0},
                     {"ChromaKeySoftness", "-inf", 0.25, 0.0}};
    for (const auto& c : nonFinite) {
        SCOPED_TRACE(std::string(c.child) + " " + c.text);
        // Known values in both settings before each row: the one not named in the block must come
        // out as 0.25 or 0.08 again.
        options.setChromaKeyTolerance(0.25);
        options.setChromaKeySoftness(0.08);
        read(optionsBlock(c.child, c.text), false);
        EXPECT_EQ(options.chromaKeyParams().tolerance, c.tolerance);
        EXPECT_EQ(options.chromaKeyParams().softness, c.softness);
    }
    // The comparison is case-sensitive: only the lower-case word switches the key on, and "True"
    // reads as off.
    read(optionsBlock("ChromaKeyEnabled", "True"), false);
    EXPECT_FALSE(options.chromaKeyEnabled());
    read(optionsBlock("ChromaKeyEnabled", "true"), false);
    EXPECT_TRUE(options.chromaKeyEnabled());
    // Screens are numbered from 1 in the XML and from 0 in the light's getters, so UseScreen2 is
    // checked at index 1 and Screen3Color at index 2.
    read(optionsBlock("UseScreen2", "true"), false);
    EXPECT_TRUE(hub->light()->screenUsesOverlay(1));
    read(optionsBlock("Screen3Color", "#ffff8000"), false);
    EXPECT_EQ(hub->light()->screenColor(2), QColor(255, 128, 0));
    // Unknown children are passed over, the rest still read.
    read("<StopMotionOptions><Later><Deep>1</Deep></Later><BlackScreen>true</BlackScreen>"
         "</StopMotionOptions>",
         false);
    EXPECT_TRUE(hub->light()->blackCapture());
}

TEST_F(OptionsFixture, ResettingTheOptionsSaysSoOncePerKeyValueChanged)
{
    QSignalSpy changed(&options, &StopMotionCaptureOptions::chromaKeySettingsChanged);
    options.resetStopMotionOptions();
    // Resetting options that already hold their starting values is silent.
    EXPECT_EQ(changed.count(), 0);

    options.setChromaKeyEnabled(true);
    options.setChromaKeyColor(Qt::red);
    hub->light()->setBlackCapture(true);
    hub->light()->setScreen2Color(Qt::white);
    hub->setReviewTime(4);
    StopMotionHost::instance().setCaptureNumberOfFrames(3);
    // Drops the signals of the setters above, so that the reset's own can be counted.
    changed.clear();
    options.resetStopMotionOptions();
    // Enabled and colour were changed, tolerance and softness were not, hence two signals and not
    // four.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(options.chromaKeyEnabled());
    EXPECT_EQ(options.chromaKeyParams().color, QColor(0, 180, 0));
    EXPECT_FALSE(hub->light()->blackCapture());
    EXPECT_EQ(hub->light()->screenColor(1), QColor(0, 0, 0));
    EXPECT_EQ(hub->reviewSeconds, 0);
    EXPECT_EQ(StopMotionHost::instance().framesPerCapture, 1);
}

TEST_F(OptionsFixture, CameraRecordsReadByName)
{
    struct Case
    {
        const char* webcamText;
        bool isWebcam;
    };
    // The flag is true for the exact word "yes" alone. A record with another word is still valid
    // as long as it has a name; it is then just not a webcam's.
    for (const Case& c : {Case{"yes", true}, Case{"Yes", false}, Case{"true", false}}) {
        read(QString("<CameraInfo><Webcam>%1</Webcam><CameraName>Desk camera</CameraName>"
                     "<CameraResolutionX>1280</CameraResolutionX><Other>1</Other>"
                     "</CameraInfo>")
                 .arg(c.webcamText),
             true);
        EXPECT_EQ(options.cameraInfo.isWebcam, c.isWebcam) << c.webcamText;
        EXPECT_TRUE(options.cameraInfo.valid);
        EXPECT_EQ(options.cameraInfo.resolutionX, 1280);
    }
    // No name: a record that is never applied.
    read("<CameraInfo><Webcam>yes</Webcam><CameraResolutionX>x</CameraResolutionX></CameraInfo>",
         true);
    EXPECT_FALSE(options.cameraInfo.valid);
    // A resolution that is not a number reads as 0.
    EXPECT_EQ(options.cameraInfo.resolutionX, 0);
}

TEST_F(OptionsFixture, AWebcamWithoutIdIsWrittenWithoutOneAndFoundByName)
{
    bool content = true;
    StopMotionSceneSource source;
    // Captured by reference, so the scene can lose its captures later in the test by changing the
    // local variable.
    source.hasStopMotionContent = [&content] { return content; };
    options.setSceneSource(source);
    hub->changeCameras(2);
    ASSERT_TRUE(hub->usingWebcam());
    // Blanks the id of the camera in use, so the record has only the name to go by and the writer
    // leaves out the CameraId element.
    hub->webcam()->deviceId.clear();

    QString xml;
    {
        QXmlStreamWriter writer(&xml);
        options.writeCameraInfoXml(writer);
    }
    EXPECT_EQ(xml, "<CameraInfo><Webcam>yes</Webcam><CameraName>Side camera</CameraName>"
                   "<CameraResolutionX>1920</CameraResolutionX>"
                   "<CameraResolutionY>1080</CameraResolutionY></CameraInfo>");

    // Read back into a project opened while the first camera is in use: the second is found
    // by its name.
    hub->changeCameras(1);
    // The order decides the outcome: a camera chosen before beginProjectRead is replaced by the
    // remembered one, while one chosen after it would end the pending restore.
    options.beginProjectRead();
    read(xml, true);
    EXPECT_TRUE(options.cameraInfo.cameraId.isEmpty());
    options.tryApplyCameraInfo();
    EXPECT_EQ(hub->webcam()->deviceName, "Side camera");

    // A scene without captures forgets the camera and writes nothing.
    content = false;
    QString empty;
    {
        QXmlStreamWriter writer(&empty);
        options.writeCameraInfoXml(writer);
    }
    EXPECT_TRUE(empty.isEmpty());
    // Writing has a side effect here: without content in the scene the record held in the options
    // is cleared too.
    EXPECT_FALSE(options.cameraInfo.valid);
}

TEST_F(OptionsFixture, AZeroResolutionSelectsTheWebcamAndKeepsItsSize)
{
    StopMotionSceneSource source;
    source.hasStopMotionContent = [] { return true; };
    options.setSceneSource(source);
    options.beginProjectRead();
    // A width of 0 is enough to leave the whole size unused, although the height of 720 is a valid
    // number.
    read("<CameraInfo><Webcam>yes</Webcam><CameraName>Desk camera</CameraName>"
         "<CameraId>cam-desk</CameraId><CameraResolutionX>0</CameraResolutionX>"
         "<CameraResolutionY>720</CameraResolutionY></CameraInfo>",
         true);
    options.tryApplyCameraInfo();
    ASSERT_TRUE(hub->usingWebcam());
    EXPECT_EQ(hub->webcam()->deviceId, "cam-desk");
    // The size chosen when the camera was selected stays.
    EXPECT_EQ(QSize(hub->webcam()->width, hub->webcam()->height), QSize(1920, 1080));

    // With the resolution given it is applied.
    options.beginProjectRead();
    read("<CameraInfo><Webcam>yes</Webcam><CameraName>Desk camera</CameraName>"
         "<CameraId>cam-desk</CameraId><CameraResolutionX>640</CameraResolutionX>"
         "<CameraResolutionY>480</CameraResolutionY></CameraInfo>",
         true);
    options.tryApplyCameraInfo();
    EXPECT_EQ(QSize(hub->webcam()->width, hub->webcam()->height), QSize(640, 480));
}

// Choosing another camera once the remembered one was restored keeps the choice; the restore
// happens once per opened project, and not outside the workspace.
TEST_F(OptionsFixture, TheRememberedWebcamIsRestoredOnceAndTheUsersChoiceStays)
{
    StopMotionSceneSource source;
    source.hasStopMotionContent = [] { return true; };
    options.setSceneSource(source);
    options.beginProjectRead();
    read("<CameraInfo><Webcam>yes</Webcam><CameraName>Desk camera</CameraName>"
         "<CameraId>cam-desk</CameraId></CameraInfo>",
         true);

    workspace = false;
    options.tryApplyCameraInfo();
    // Outside the workspace the call does nothing, and it does not use up the restore either: the
    // same call succeeds once workspace is true.
    EXPECT_FALSE(hub->usingWebcam());

    workspace = true;
    options.tryApplyCameraInfo();
    ASSERT_TRUE(hub->usingWebcam());
    EXPECT_EQ(hub->webcam()->deviceId, "cam-desk");
    EXPECT_FALSE(options.cameraRestorePending());

    // The user picks the other camera: it stays, also when the workspace is entered again.
    hub->changeCameras(2);
    EXPECT_EQ(hub->webcam()->deviceId, "cam-side");
    // Stands for entering the workspace again. No restore is pending any more, so the record for
    // the desk camera is not applied over the choice.
    options.tryApplyCameraInfo();
    EXPECT_EQ(hub->webcam()->deviceId, "cam-side");

    // A user's choice before the restore came also ends it.
    hub->changeCameras(0);
    options.beginProjectRead();
    read("<CameraInfo><Webcam>yes</Webcam><CameraName>Desk camera</CameraName>"
         "<CameraId>cam-desk</CameraId></CameraInfo>",
         true);
    // Unlike the choice above, this one falls between reading the project and applying the camera,
    // which cancels the restore.
    hub->changeCameras(2);
    options.tryApplyCameraInfo();
    EXPECT_EQ(hub->webcam()->deviceId, "cam-side");
}

// The focus-check position a project remembers (the zoom rectangle's corner in the camera's
// coordinates) is where focus checks and the picked rectangle are once the DSLR is chosen again
// and its live view runs: the first frame does not put the camera's own position in its place.
TEST_F(OptionsFixture, TheRememberedFocusCheckPointIsTheOneInUseOnceLiveViewRuns)
{
    ManualClock& clock = vktest::clock();
    StopMotionSceneSource source;
    source.hasStopMotionContent = [] { return true; };
    options.setSceneSource(source);
    auto backend = std::make_unique<SimulatedEdsBackend>();
    // The backend moves into the Canon below. This plain pointer stays usable for checking the
    // recorded zoom positions as long as that object lives.
    SimulatedEdsBackend* sim = backend.get();
    Canon canon(std::move(backend));
    hub->setCanon(&canon);
    options.beginProjectRead();
    // "no" makes it a DSLR record. It carries no resolution, only the corner of the focus-check
    // rectangle.
    read("<CameraInfo><Webcam>no</Webcam><CameraName>Canon EOS 90D</CameraName>"
         "<FocusCheckLocationX>708</FocusCheckLocationX>"
         "<FocusCheckLocationY>719</FocusCheckLocationY></CameraInfo>",
         true);
    options.tryApplyCameraInfo();
    ASSERT_TRUE(canon.isSessionOpen());
    ASSERT_EQ(hub->liveViewState, 1);
    // Decoding finishes through the event loop in real time, which the manual clock does not move.
    // So this pumps events for up to ten real seconds and returns false if the frame is still
    // pending.
    const auto decoded = [&canon] {
        QDeadlineTimer deadline(10000);
        while (canon.frameDecodePending() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !canon.frameDecodePending();
    };
    clock.advance(hub->dslrLiveViewIntervalMs);
    ASSERT_TRUE(decoded());
    // State 2 is expected only after the first frame has been decoded and another interval has
    // passed, so the wait between the two steps is needed.
    clock.advance(hub->dslrLiveViewIntervalMs);
    ASSERT_EQ(hub->liveViewState, 2);
    // The camera reports 6000 x 4000 coordinates and a 1200 x 800 zoom rectangle.
    ASSERT_EQ(canon.evfCoordinates, QSize(6000, 4000));
    ASSERT_EQ(canon.zoomRectSize, QSize(1200, 800));

    EXPECT_EQ(canon.zoomPoint, QPoint(708, 719));
    // QRect built from two points includes both corners, so the far one is 708 + 1200 - 1 = 1907
    // and 719 + 800 - 1 = 1518.
    EXPECT_EQ(canon.zoomBox, QRect(QPoint(708, 719), QPoint(1907, 1518)));
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(sim->zoomPositions.empty());
    EXPECT_EQ(sim->zoomPositions.back().x, 708);
    EXPECT_EQ(sim->zoomPositions.back().y, 719);
    // The canvas draws the picked rectangle round its centre in 1920-wide view units (1280 high
    // for this camera): (708 + 600) / 6000 and (719 + 400) / 4000 of the view.
    EXPECT_DOUBLE_EQ(canon.pickPoint.x(), 1920.0 * 1308 / 6000);
    EXPECT_DOUBLE_EQ(canon.pickPoint.y(), 1280.0 * 1119 / 4000);
    // The Canon is a local object and is destroyed before the fixture's hub, so the hub must drop
    // its camera and the pointer here.
    hub->disconnectAllCameras();
    hub->setCanon(nullptr);
}

TEST_F(OptionsFixture, CaptureSourcesFollowTheCameraInUseThenTheRecord)
{
    // Nothing in use, nothing remembered: the DSLR's files.
    EXPECT_FALSE(options.preferWebcamCaptureSources());
    // The record is filled in by hand and never applied, so at this point it is the only thing
    // that can decide.
    options.cameraInfo.valid = true;
    options.cameraInfo.isWebcam = true;
    options.cameraInfo.cameraName = "Desk camera";
    EXPECT_TRUE(options.preferWebcamCaptureSources());

    // A connected DSLR outweighs a remembered webcam.
    Canon canon(std::make_unique<SimulatedEdsBackend>());
    hub->setCanon(&canon);
    // -1 selects the DSLR, as the open session below confirms.
    hub->changeCameras(-1);
    ASSERT_TRUE(canon.isSessionOpen());
    EXPECT_FALSE(options.preferWebcamCaptureSources());

    // The webcam in use outweighs a remembered DSLR.
    options.cameraInfo.isWebcam = false;
    hub->changeCameras(1);
    ASSERT_TRUE(hub->usingWebcam());
    EXPECT_TRUE(options.preferWebcamCaptureSources());
    hub->disconnectAllCameras();
    hub->setCanon(nullptr);
}
