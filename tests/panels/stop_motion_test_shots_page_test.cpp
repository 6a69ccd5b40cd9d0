// The stop-motion panel's Tests page over a hub with a simulated webcam, offscreen: the grid of
// test-shot thumbnails, its captions, the shot shown on the canvas, and the "Test Shot" buttons.
#include "panels/stop_motion_test_shots_page.h"

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "common/test_translator.h"
#include "panels/stop_motion_controller.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/iconic_tab_bar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// The solid first frame is 1280 × 720, so a shot taken from this camera can be told by size from
// the 600 × 400 pictures that writeShot makes. The name turns up again as the first line of a
// webcam shot's caption.
SimulatedWebcamDevice galleryCamera()
{
    SimulatedWebcamDevice device;
    device.name = "Desk camera";
    device.uniqueId = "cam-desk";
    device.formats = {{640, 480, 30.0, false}, {1280, 720, 30.0, true}};
    // The stride is given in bytes: 1280 pixels of four bytes make 5120 per row. The lambda
    // ignores its coordinates, which makes the frame one flat colour.
    device.firstFrame =
        SimulatedWebcamFrame::bgra(1280, 720, 1280 * 4, [](int, int) { return 0xFF3060A0u; });
    return device;
}

// The session as the hub sees it: only the capture root.
struct GalleryLink : StopMotionCaptureLink
{
    // Borrowed, and null until the fixture has built its hub. prepareForCapture follows it without
    // a check, so it has to be set before the link is handed to the hub.
    StopMotion* hub = nullptr;
    QString root;
    // Points the hub at the temporary folder again whenever a capture is prepared, so "Tests" and
    // "TestsThumbs" land where path() looks for them.
    void prepareForCapture() override { hub->setFilePath(root); }
    void addFrame(const CaptureFrame&) override {}
    bool showsLiveView() const override { return true; }
    void setLiveViewActive(bool) override {}
};

// A QImage made from a size holds undefined pixels, hence the fill. The 32-bit format without
// alpha suits the JPEG files these images are saved as.
QImage solidImage(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The canvas as the host reaches it: counts the repaints asked for.
struct GalleryCanvas : StopMotionHost::Canvas
{
    // Counts up from zero for each test, because the canvas is a member of the fixture and gtest
    // builds a new fixture per test.
    int repaints = 0;
    void repaintCanvas() override { ++repaints; }
    void setSceneDirty() override {}
};

// The host and the session are singletons that outlive a test, while the hub, the link, the panel
// and the canvas belong to this fixture. Members are destroyed in reverse order, so the link would
// go before the hub that points at it; the destructor undoes the connections by hand before that
// happens.
struct GalleryFixture : ::testing::Test
{
    ManualClock& clock = vktest::clock();
    RecordingUserMessages& messages = vktest::userMessages();
    StopMotionHost& host = StopMotionHost::instance();
    QTemporaryDir dir;
    std::unique_ptr<StopMotion> hub;
    GalleryLink link;
    std::unique_ptr<StopMotionController> panel;
    // Owned by the panel, and no longer valid once the panel is reset in the destructor.
    StopMotionTestShotsPage* page = nullptr;
    GalleryCanvas canvas;
    StopMotionHost::Canvas* canvasBefore = nullptr;

    GalleryFixture()
    {
        // The singletons are reset before anything is attached to them, so a shot shown by an
        // earlier test cannot leak in. The canvas in use is remembered before it is replaced. The
        // hub then gets its link and folder ahead of the panel, which is built on a hub that is
        // ready.
        host.reset();
        canvasBefore = host.canvas();
        host.setCanvas(&canvas);
        StopMotionSession::instance().reset();
        hub = std::make_unique<StopMotion>(
            std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>(
                std::vector<SimulatedWebcamDevice>{galleryCamera()})));
        link.hub = hub.get();
        link.root = dir.path();
        hub->setCaptureLink(&link);
        hub->setFilePath(dir.path());
        panel = std::make_unique<StopMotionController>(hub.get(), nullptr, 3);
        page = panel->testShotsPage;
    }
    ~GalleryFixture() override
    {
        // The panel goes first because it holds a bare pointer to the hub. The hub then lets go of
        // the link and the cameras while both still exist, and the host gets its former canvas
        // back before this fixture's canvas is destroyed.
        panel.reset();
        hub->setCaptureLink(nullptr);
        hub->disconnectAllCameras();
        host.reset();
        host.setCanvas(canvasBefore);
    }

    // Choosing the camera leaves live view in state 1, starting; one interval on the manual clock
    // brings the frame that moves it to state 2. The ASSERT leaves this helper and not the calling
    // test, though it still marks the test as failed.
    void startWebcam()
    {
        hub->changeCameras(1);
        clock.advance(StopMotion::webcamLiveViewIntervalMs);
        ASSERT_EQ(hub->liveViewState, 2);
    }

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }

    // A test picture and its thumbnail as a finished shot leaves them.
    void writeShot(const QString& base, QSize thumbnail, QSize picture = {600, 400})
    {
        // mkpath also succeeds when the folder is there already, so a test can write many shots in
        // a row. The picture and its thumbnail share a base name, and the thumbnail size is passed
        // in outright so that button sizes can be checked to the pixel.
        QDir().mkpath(path("Tests"));
        QDir().mkpath(path("TestsThumbs"));
        ASSERT_TRUE(solidImage(picture, Qt::darkGreen).save(path("Tests/" + base + ".jpg")));
        ASSERT_TRUE(
            solidImage(thumbnail, Qt::darkGreen).save(path("TestsThumbs/" + base + ".jpg")));
    }
    // Opening with WriteOnly truncates, so a second call in the same test replaces the whole
    // record. The file is closed, and with that flushed, when the QFile goes out of scope, before
    // the test reloads the grid.
    void writeSettings(const QByteArray& xml)
    {
        QDir().mkpath(path("Tests"));
        QFile file(path("Tests/stopmo_tests.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }

    // What the host announces when a project's captures were applied: the grid reloads.
    void reloadFromHost()
    {
        // The signal merely schedules the reload, which runs when the event loop next turns.
        // Without processEvents a test would still read the old grid.
        emit host.updateTestShots();
        QCoreApplication::processEvents();
    }
    // Events are processed after the click so that the reload scheduled by a finished shot is over
    // when the test looks at the grid.
    void clickTestsPageButton()
    {
        QTest::mouseClick(panel->testsPageTestButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Walks the rows from top to bottom and each row from left to right, so position i here
    // matches position i in testShotPaths and testShotCaptions. Layout items that hold no push
    // button are skipped.
    std::vector<QPushButton*> buttons() const
    {
        std::vector<QPushButton*> found;
        for (QHBoxLayout* row : page->testShotRows) {
            for (int i = 0; i < row->count(); ++i) {
                if (auto* button = qobject_cast<QPushButton*>(row->itemAt(i)->widget()))
                    found.push_back(button);
            }
        }
        return found;
    }
    // Counts layout items of whatever kind, unlike buttons(). An expected {2, 2, 1} therefore also
    // rules out spacers or empty places inside a row.
    std::vector<int> rowSizes() const
    {
        std::vector<int> sizes;
        for (QHBoxLayout* row : page->testShotRows)
            sizes.push_back(row->count());
        return sizes;
    }
};

// ---- the grid --------------------------------------------------------------------------------

TEST_F(GalleryFixture, TheTestsTabAndBothTestShotButtonsAreInUse)
{
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(panel->tabBar->isTabEnabled(4));
    EXPECT_TRUE(panel->dslrTestShotButton->isEnabled());
    EXPECT_TRUE(panel->testsPageTestButton->isEnabled());
}

// A cell is the thumbnail's width plus 20, and the columns are the whole cells that fit. For 108
// pixels that is 300 / 128 = 2, for 48 pixels 300 / 68 = 4. The button is 15 larger both ways: 108
// × 72 gives 123 × 87.
TEST_F(GalleryFixture, ButtonsAre15LargerThanTheThumbnailAndAColumnTakes20More)
{
    // The column counts in the table hold for this width alone, so a different default width stops
    // the test here instead of failing in each case.
    ASSERT_EQ(panel->width(), 300);
    struct Case
    {
        const char* what;
        QSize thumbnail;
        QSize button;
        int columns; // 300 / (width + 20)
    };
    const Case cases[] = {{"DSLR 3:2", {108, 72}, {123, 87}, 2},
                          {"webcam 4:3", {96, 72}, {111, 87}, 2},
                          {"wide", {128, 72}, {143, 87}, 2},
                          {"narrow", {48, 72}, {63, 87}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are emptied so that no thumbnail of the case before, with its other size,
        // is left in the grid.
        QDir(path("Tests")).removeRecursively();
        QDir(path("TestsThumbs")).removeRecursively();
        for (int i = 0; i < 3; ++i)
            writeShot(QString("stopmo_%1").arg(i, 4, 10, QChar('0')), c.thumbnail);
        reloadFromHost();
        EXPECT_EQ(page->testShotColumns, c.columns);
        const std::vector<QPushButton*> shown = buttons();
        ASSERT_EQ(shown.size(), 3u);
        for (QPushButton* button : shown) {
            EXPECT_EQ(button->minimumSize(), c.button);
            EXPECT_EQ(button->maximumSize(), c.button);
            EXPECT_EQ(button->iconSize(), c.thumbnail);
            EXPECT_TRUE(button->text().isEmpty());
        }
    }
}

// A panel made wider or narrower lays the same shots out again in as many columns as now fit.
TEST_F(GalleryFixture, AResizedPanelReflowsTheGrid)
{
    for (int i = 0; i < 5; ++i)
        writeShot(QString("stopmo_%1").arg(i, 4, 10, QChar('0')), {108, 72});
    reloadFromHost();
    ASSERT_EQ(rowSizes(), (std::vector<int>{2, 2, 1}));
    struct Case
    {
        int width;
        std::vector<int> rows; // width / 128 columns
    };
    // With cells of 128 pixels, 520 holds 4 columns, which leaves one shot for a second row; 130
    // holds 1, which makes five rows; 300 returns to the first layout of 2, 2 and 1.
    const Case cases[] = {{520, {4, 1}}, {130, {1, 1, 1, 1, 1}}, {300, {2, 2, 1}}};
    // Shown, the panel hears of each new size at once, with no reload of the folders.
    panel->show();
    QCoreApplication::processEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        panel->setFixedWidth(c.width);
        // Checked without processing events in between: a visible widget gets its resize event
        // inside setFixedWidth, and the reflow has to happen there.
        EXPECT_EQ(page->testShotColumns, c.width / 128);
        EXPECT_EQ(rowSizes(), c.rows);
    }
    panel->hide();
}

TEST_F(GalleryFixture, RowsHoldTheColumnsAndOnlyALastPartialRowIsAdded)
{
    struct Case
    {
        int shots;
        std::vector<int> rows;
    };
    // Four shots fill two rows exactly and must not leave an empty third one. With no shots there
    // is no row.
    const Case cases[] = {{5, {2, 2, 1}}, {4, {2, 2}}, {1, {1}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        QDir(path("Tests")).removeRecursively();
        QDir(path("TestsThumbs")).removeRecursively();
        for (int i = 0; i < c.shots; ++i)
            writeShot(QString("stopmo_%1").arg(i, 4, 10, QChar('0')), {108, 72});
        reloadFromHost();
        EXPECT_EQ(rowSizes(), c.rows);
        // The rows stand in front of the trailing stretch.
        QVBoxLayout* grid = panel->testShotsLayout;
        // One item more than the rows: five shots make three rows, so the layout holds four items,
        // the last being the stretch.
        ASSERT_EQ(grid->count(), int(c.rows.size()) + 1);
        EXPECT_NE(grid->itemAt(grid->count() - 1)->spacerItem(), nullptr);
    }
}

// Clearing takes the rows away but keeps the list of paths, and the reflow rebuilds from that
// list. Nothing announces a reload between the two steps.
TEST_F(GalleryFixture, ClearingEmptiesTheGridAndAReflowBringsTheSameShotsBack)
{
    for (int i = 0; i < 3; ++i)
        writeShot(QString("stopmo_%1").arg(i, 4, 10, QChar('0')), {108, 72});
    reloadFromHost();
    ASSERT_EQ(rowSizes(), (std::vector<int>{2, 1}));
    page->clearTests();
    EXPECT_TRUE(page->testShotRows.isEmpty());
    EXPECT_EQ(panel->testShotsLayout->count(), 1);
    EXPECT_EQ(page->testShotPaths.size(), 3);
    page->reflowTestShots();
    EXPECT_EQ(rowSizes(), (std::vector<int>{2, 1}));
}

// ---- captions --------------------------------------------------------------------------------

TEST_F(GalleryFixture, CaptionsComeFromTheRecordedSettings)
{
    // A record's tag is "T" followed by the shot's base name. The three records differ in what
    // their captions may show: the webcam gives its size, the Daylight shot leaves out its
    // recorded 5200, and the Color Temperature shot includes 3200. The exposure compensation
    // appears in no caption.
    writeSettings(R"(<?xml version="1.0" encoding="UTF-8"?>
<body>
    <Tstopmo_0000>
        <Webcam>yes</Webcam>
        <CameraName>Desk camera</CameraName>
        <CameraId>cam-desk</CameraId>
        <CameraResolutionX>1920</CameraResolutionX>
        <CameraResolutionY>1080</CameraResolutionY>
    </Tstopmo_0000>
    <Tstopmo_0001>
        <Webcam>no</Webcam>
        <CameraName>Canon EOS 90D</CameraName>
        <Aperture>5.6</Aperture>
        <ShutterSpeed>1/125</ShutterSpeed>
        <ISO>400</ISO>
        <PictureStyle>Standard</PictureStyle>
        <ImageQuality>Large Fine Jpeg</ImageQuality>
        <WhiteBalance>Daylight</WhiteBalance>
        <ColorTemperature>5200</ColorTemperature>
        <ExposureCompensation>+1</ExposureCompensation>
    </Tstopmo_0001>
    <Tstopmo_0002>
        <Webcam>no</Webcam>
        <CameraName>Canon EOS 90D</CameraName>
        <Aperture>8</Aperture>
        <ShutterSpeed>1/60</ShutterSpeed>
        <ISO>100</ISO>
        <PictureStyle>Neutral</PictureStyle>
        <ImageQuality>RAW</ImageQuality>
        <WhiteBalance>Color Temperature</WhiteBalance>
        <ColorTemperature>3200</ColorTemperature>
        <ExposureCompensation>0</ExposureCompensation>
    </Tstopmo_0002>
</body>
)");
    // Four shots against three records, so stopmo_0003 is the one that gets an empty caption and
    // no tooltip.
    for (int i = 0; i < 4; ++i)
        writeShot(QString("stopmo_%1").arg(i, 4, 10, QChar('0')), {108, 72});
    reloadFromHost();
    const QStringList expected = {
        "Desk camera\nWidth: 1920\nHeight: 1080",
        "Canon EOS 90D\nAperture: 5.6\nShutter Speed: 1/125\nISO: 400\nPicture Style: "
        "Standard\nImage Quality: Large Fine Jpeg\nWhite Balance: Daylight",
        "Canon EOS 90D\nAperture: 8\nShutter Speed: 1/60\nISO: 100\nPicture Style: "
        "Neutral\nImage Quality: RAW\nWhite Balance: Color Temperature\nColor Temperature: 3200",
        // Nothing recorded for this one.
        ""};
    EXPECT_EQ(page->testShotCaptions, expected);
    const std::vector<QPushButton*> shown = buttons();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0]->toolTip().contains("Width: 1920"));
    EXPECT_TRUE(shown[3]->toolTip().isEmpty());

    // An unreadable file leaves every caption empty and still lists the shots.
    writeSettings("<body><Tstopmo_0000>");
    reloadFromHost();
    EXPECT_EQ(page->testShotCaptions, QStringList(4, QString()));
    EXPECT_TRUE(messages.shown.empty());
}

// A camera's name is shown as it is, never read as markup.
// The white balance and picture style read in the user's language, as on the settings page;
// what decides the temperature line is the camera's label the record keeps.
TEST_F(GalleryFixture, CaptionsNameBalanceAndStyleInTheUsersLanguage)
{
    // Texts looked up in the CanonLabels context come back between << and >>, which makes visible
    // what was translated. "RAW" and the camera's name stay unmarked in the expected caption.
    const vktest::TestTranslator marking(QStringLiteral("<<%1>>"), "CanonLabels");
    writeSettings(R"(<?xml version="1.0" encoding="UTF-8"?>
<body>
    <Tstopmo_0000>
        <Webcam>no</Webcam>
        <CameraName>Canon EOS 90D</CameraName>
        <Aperture>8</Aperture>
        <ShutterSpeed>1/60</ShutterSpeed>
        <ISO>100</ISO>
        <PictureStyle>Neutral</PictureStyle>
        <ImageQuality>RAW</ImageQuality>
        <WhiteBalance>Color Temperature</WhiteBalance>
        <ColorTemperature>3200</ColorTemperature>
    </Tstopmo_0000>
</body>
)");
    writeShot(QStringLiteral("stopmo_0000"), {108, 72});
    reloadFromHost();
    EXPECT_EQ(page->testShotCaptions,
              QStringList{"Canon EOS 90D\nAperture: 8\nShutter Speed: 1/60\nISO: 100\nPicture "
                          "Style: <<Neutral>>\nImage Quality: RAW\nWhite Balance: <<Color "
                          "Temperature>>\nColor Temperature: 3200"});
}

// The XML entities decode to real angle brackets, and the caption and the name handed to the host
// keep them. The tooltip has to hold them escaped, because Qt would otherwise take such a text for
// rich text and show "Bold" in bold without its tags.
TEST_F(GalleryFixture, ACaptionIsPlainTextWhateverTheCameraIsCalled)
{
    writeSettings(R"(<body><Tstopmo_0000><Webcam>yes</Webcam>)"
                  R"(<CameraName>&lt;b&gt;Bold&lt;/b&gt; cam</CameraName>)"
                  R"(<CameraResolutionX>640</CameraResolutionX>)"
                  R"(<CameraResolutionY>480</CameraResolutionY></Tstopmo_0000></body>)");
    writeShot("stopmo_0000", {96, 72});
    reloadFromHost();
    ASSERT_EQ(page->testShotCaptions.size(), 1);
    EXPECT_EQ(page->testShotCaptions[0], "<b>Bold</b> cam\nWidth: 640\nHeight: 480");
    const std::vector<QPushButton*> shown = buttons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->toolTip().contains("&lt;b&gt;Bold&lt;/b&gt; cam"))
        << qPrintable(shown[0]->toolTip());
    QTest::mouseClick(shown[0], Qt::LeftButton);
    EXPECT_EQ(host.testShotName, "<b>Bold</b> cam\nWidth: 640\nHeight: 480");
}

// ---- what is listed and shown ----------------------------------------------------------------

QStringList g_galleryDebug;

// Qt takes a plain function pointer as message handler, which cannot capture anything, so the
// texts go to a global list. Other message types are dropped.
void collectGalleryDebug(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        g_galleryDebug << text;
}

// A settings file that cannot be opened, or that is no settings file, leaves the captions
// empty and says which in the debug output only; the shots are listed all the same.
TEST_F(GalleryFixture, AnUnreadableSettingsFileLeavesEmptyCaptionsAndSaysWhichInTheDebugOutput)
{
    struct Case
    {
        const char* what;
        std::function<void()> write;
        QStringList debug;
    };
    const Case cases[] = {
        {"a file that cannot be opened (a folder of its name)",
         [this] { ASSERT_TRUE(QDir().mkpath(path("Tests/stopmo_tests.xml"))); },
         {"Failed to open file", "failed to parse file"}},
        {"a file that is no XML", [this] { writeSettings("not xml <"); }, {"failed to parse file"}},
    };
    writeShot("stopmo_0000", {108, 72});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a folder or a file under this name. Either call leaves the
        // other kind alone, so both are needed to start clean.
        QDir(path("Tests/stopmo_tests.xml")).removeRecursively();
        QFile::remove(path("Tests/stopmo_tests.xml"));
        c.write();
        g_galleryDebug.clear();
        // Installed around the reload alone, and put back ahead of the checks, so debug output
        // from elsewhere stays out of the compared list.
        const QtMessageHandler previous = qInstallMessageHandler(collectGalleryDebug);
        reloadFromHost();
        qInstallMessageHandler(previous);
        EXPECT_EQ(g_galleryDebug, c.debug);
        EXPECT_EQ(page->testShotCaptions, QStringList{QString()});
        EXPECT_EQ(buttons().size(), 1u);
        EXPECT_TRUE(messages.shown.empty());
    }
}

// The thumbnails decide what is listed and the pictures what can be shown. Shot 1 loses its
// thumbnail and leaves the grid; shot 2 loses its picture, stays in the grid, and a click on it
// changes nothing.
TEST_F(GalleryFixture, AShotWithoutItsThumbnailGoesAndOneWithoutItsPictureShowsNothing)
{
    for (int i = 0; i < 3; ++i)
        writeShot(QString("stopmo_%1").arg(i, 4, 10, QChar('0')), {108, 72});
    reloadFromHost();
    ASSERT_EQ(buttons().size(), 3u);

    ASSERT_TRUE(QFile::remove(path("TestsThumbs/stopmo_0001.jpg")));
    ASSERT_TRUE(QFile::remove(path("Tests/stopmo_0002.jpg")));
    reloadFromHost();
    const QStringList expected = {path("Tests/stopmo_0000.jpg"), path("Tests/stopmo_0002.jpg")};
    EXPECT_EQ(page->testShotPaths, expected);
    ASSERT_EQ(buttons().size(), 2u);

    QSignalSpy changed(&host, &StopMotionHost::testShotChanged);
    QTest::mouseClick(buttons()[1], Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(host.testShotShown);
    // Still zero after two reloads as well: a reload announced by the host alone does not put a
    // shot on the canvas.
    EXPECT_EQ(canvas.repaints, 0);
    // The other one shows its picture.
    QTest::mouseClick(buttons()[0], Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(canvas.repaints, 1);
    EXPECT_TRUE(host.testShotShown);
    EXPECT_EQ(host.testShotImage.size(), QSize(600, 400));
}

TEST_F(GalleryFixture, AShotTakenFromTheTestsPageIsListedLastAndShown)
{
    startWebcam();
    clickTestsPageButton();
    ASSERT_EQ(page->testShotPaths, QStringList{path("Tests/stopmo_0000.jpg")});
    EXPECT_TRUE(host.testShotShown);
    EXPECT_EQ(host.testShotImage.size(), QSize(1280, 720));
    EXPECT_EQ(host.testShotName, "Desk camera\nWidth: 1280\nHeight: 720");
    // 1280 × 720 gives 128 × 72 thumbnails: 300 / 148 = 2 columns.
    EXPECT_EQ(page->testShotColumns, 2);
    ASSERT_EQ(buttons().size(), 1u);
    EXPECT_EQ(buttons()[0]->iconSize(), QSize(128, 72));
}

// stopmo_10000 sorts before stopmo_9999 by name: the grid goes by number.
TEST_F(GalleryFixture, TheNewestShotIsLastAndShownAlsoPastFourDigits)
{
    // The next number is one above the highest in use, 9999 + 1 = 10000. Sorted as text, the new
    // shot would come first, and an older picture would be shown as the newest.
    writeShot("stopmo_9998", {108, 72});
    writeShot("stopmo_9999", {108, 72});
    startWebcam();
    clickTestsPageButton();
    const QStringList expected = {path("Tests/stopmo_9998.jpg"), path("Tests/stopmo_9999.jpg"),
                                  path("Tests/stopmo_10000.jpg")};
    EXPECT_EQ(page->testShotPaths, expected);
    // The new shot is the webcam's 1280 × 720 frame, not one of the 600 × 400 pictures above.
    EXPECT_EQ(host.testShotImage.size(), QSize(1280, 720));
    EXPECT_EQ(host.testShotName, "Desk camera\nWidth: 1280\nHeight: 720");
}

TEST_F(GalleryFixture, ADslrShotFromTheSettingsPageIsListedAndShownWithItsSettings)
{
    auto* eds = new SimulatedEdsBackend;
    // The Canon object below takes ownership of the backend, so this bare pointer is for preparing
    // the camera's files beforehand.
    eds->shotFiles = {{"IMG_0001.JPG", SimulatedEdsBackend::makeJpeg({600, 400}, Qt::blue)}};
    Canon canon{std::unique_ptr<EdsBackend>(eds)};
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    ASSERT_TRUE(canon.isSessionOpen());
    clock.advance(hub->dslrLiveViewIntervalMs);
    // The decoding of a live view frame does not run on the manual clock, so it is waited for in
    // real time, with ten seconds as the limit that keeps a stuck decode from hanging the test.
    // The next interval on the manual clock then brings live view to state 2.
    QDeadlineTimer deadline(10000);
    while (canon.frameDecodePending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    clock.advance(hub->dslrLiveViewIntervalMs);
    ASSERT_EQ(hub->liveViewState, 2);

    QTest::mouseClick(panel->dslrTestShotButton, Qt::LeftButton);
    // The camera's events are polled, so the picture arrives once the poll interval has passed on
    // the manual clock; processing events afterwards runs the scheduled reload.
    clock.advance(Canon::eventPollMs);
    QCoreApplication::processEvents();
    ASSERT_EQ(page->testShotPaths, QStringList{path("Tests/stopmo_0000.jpg")});
    EXPECT_TRUE(host.testShotShown);
    // Nothing else repaints the canvas meanwhile: the DSLR's live view sends no frame here.
    EXPECT_GE(canvas.repaints, 1);
    EXPECT_TRUE(host.testShotName.startsWith("Canon EOS 90D\nAperture: "))
        << qPrintable(host.testShotName);
    EXPECT_TRUE(messages.shown.empty());
    // The camera is a local that dies before the fixture's destructor runs, so the hub has to let
    // go of it here.
    hub->disconnectAllCameras();
    hub->setCanon(nullptr);
}

TEST_F(GalleryFixture, TestShotWhileLiveViewIsOffOrStartingDoesNothing)
{
    struct Case
    {
        const char* what;
        bool choose;
    };
    // The order matters: the first case needs the hub as the fixture left it, and the second
    // switches the webcam on. The clock is not advanced, which keeps live view in state 1.
    const Case cases[] = {{"off", false}, {"starting", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.choose) {
            hub->changeCameras(1);
            ASSERT_EQ(hub->liveViewState, 1);
        } else {
            ASSERT_EQ(hub->liveViewState, 0);
        }
        clickTestsPageButton();
        QTest::mouseClick(panel->dslrTestShotButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(hub->testShotMode);
        EXPECT_FALSE(QFileInfo::exists(path("Tests")));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_FALSE(host.testShotShown);
    }
}

TEST_F(GalleryFixture, ATestsFolderThatCannotBeWrittenShowsOneMessageAndLiveViewGoesOn)
{
    startWebcam();
    // "Tests" is a file: nothing can be written into it.
    QFile blocker(path("Tests"));
    // Opening for writing creates the empty file, and closing it leaves the name taken, so no
    // folder can be made there.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    clickTestsPageButton();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Warning");
    EXPECT_TRUE(messages.shown[0].text.contains("stopmo_0000.jpg"))
        << qPrintable(messages.shown[0].text);
    EXPECT_FALSE(hub->testShotMode);
    EXPECT_EQ(hub->liveViewState, 2);
    EXPECT_TRUE(hub->liveViewTimer.isActive());
    EXPECT_TRUE(page->testShotPaths.isEmpty());
    EXPECT_FALSE(host.testShotShown);
}

// However many say so before the event loop turns, the gallery reloads once: the newest shot is
// shown once.
TEST_F(GalleryFixture, ManyAnnouncementsMakeOneReload)
{
    writeShot("stopmo_0000", {108, 72});
    QSignalSpy changed(&host, &StopMotionHost::testShotChanged);
    emit hub->updateTestShots();
    emit hub->updateTestShots();
    emit host.updateTestShots();
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(buttons().size(), 1u);
    // A second turn of the event loop shows that no further reload was left waiting from the three
    // announcements.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
