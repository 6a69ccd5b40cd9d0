#include "stopmotion/stop_motion_viewport_overlay.h"

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "stopmotion/capture_document.h"
#include "stopmotion/capture_record.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QPainter>
#include <QSignalSpy>

namespace smoverlay {

QImage solid(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// An overlay with a test shot of its own and a DSLR that records the focus points it is given.
class TestShotOverlay : public StopMotionViewportOverlay
{
public:
    bool shown = false;
    QImage shot;
    QString name;
    std::vector<QPointF> zoomPoints;

protected:
    bool testShotShown() const override { return shown; }
    QImage testShotImage() const override { return shot; }
    QString testShotName() const override { return name; }
    void clearTestShot() override { shown = false; }
    void makeZoomPoint(Canon&, const QPointF& point) override { zoomPoints.push_back(point); }
};

// A document whose playhead stands on frame 0, where a fresh capture camera waits.
class PlayheadAtZero : public CaptureDocument
{
public:
    int playhead = 0;
    QString projectPath() const override { return QString(); }
    int stopMotionContentEnd() const override { return 0; }
    int playheadFrame() const override { return playhead; }
    void movePlayheadTo(int) override {}
    void clearFrameSelection() override {}
    void selectStopMotionLayer() override {}
    int openCaptureSlot(int) override { return 0; }
    bool commitCapture(const CaptureRecord&) override { return false; }
    int captureCount() override { return 0; }
    void refreshTimeline() override {}
};

// The workspace active, live view running with the playhead on the capture camera, over a hub
// of the test's own.
struct OverlayFixture : ::testing::Test
{
    std::unique_ptr<StopMotion> hub = std::make_unique<StopMotion>(
        std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>()));
    StopMotionSession& session = StopMotionSession::instance();
    StopMotion* previousHub = nullptr;
    PlayheadAtZero document;
    CaptureDocument* previousDocument = nullptr;
    TestShotOverlay overlay;
    QImage canvas{1000, 1000, QImage::Format_ARGB32};
    const QRectF canvasRect{0, 0, 1000, 1000};

    OverlayFixture()
    {
        session.reset();
        StopMotionHost::instance().reset();
        previousHub = session.setHub(hub.get());
        previousDocument = session.document();
        session.setDocument(&document);
        session.setWorkspaceActive(true);
        hub->liveViewState = 2;
        hub->liveFrameValid = true;
        hub->lineUpOverlayAllowed = true;
        canvas.fill(Qt::white);
    }
    ~OverlayFixture() override
    {
        session.setHub(previousHub);
        session.setDocument(previousDocument);
        session.reset();
        StopMotionHost::instance().reset();
    }
    void setLive(const QImage& image)
    {
        hub->liveFrame = image;
        emit hub->newLiveViewImageReady();
    }
    void setLineUp(const QImage& image)
    {
        hub->lineUpFrame = image;
        hub->lineUpFrameValid = true;
        session.captureOptions().invalidateLineUpChromaCache();
    }
    void paintLayer()
    {
        ASSERT_TRUE(overlay.replacesStopMotionLayer(false));
        QPainter painter(&canvas);
        overlay.paintStopMotionLayer(painter, canvasRect);
    }
};

} // namespace smoverlay

using namespace smoverlay;

TEST(StopMotionViewportOverlayGeometry, TheLiveViewFillsTheCanvasKeepingItsShape)
{
    // 1000 x 1920 / 1080 = 1777 in integers, centred on x = 500.
    EXPECT_EQ(StopMotionViewportOverlay::liveViewDisplayRect({0, 0, 1000, 1000}, {1920, 1080}),
              QRectF(-388.5, 0, 1777, 1000));
    // A portrait picture overflows above and below instead: top = 20 + 150 - 400.
    EXPECT_EQ(StopMotionViewportOverlay::liveViewDisplayRect({10, 20, 400, 300}, {300, 600}),
              QRectF(10, -230, 400, 800));
    // Nothing to fit into, or nothing to fit: the canvas rect itself.
    EXPECT_EQ(StopMotionViewportOverlay::liveViewDisplayRect({5, 5, 0, 100}, {1920, 1080}),
              QRectF(5, 5, 0, 100));
    EXPECT_EQ(StopMotionViewportOverlay::liveViewDisplayRect({5, 5, 10, 100}, {0, 1080}),
              QRectF(5, 5, 10, 100));

    EXPECT_EQ(StopMotionViewportOverlay::testShotTitleRect({150, 400}).width(), 100);
    EXPECT_EQ(StopMotionViewportOverlay::testShotTitleRect({160, 400}).width(), 100);
    EXPECT_EQ(StopMotionViewportOverlay::testShotTitleRect({800, 400}).width(), 740);
    EXPECT_EQ(StopMotionViewportOverlay::testShotTitleRect({800, 400}), QRect(10, 10, 740, 500));
}

TEST(StopMotionViewportOverlayGeometry, DifferenceIsTheLargestChannelChange)
{
    QImage a = solid(2, 1, qRgb(10, 200, 30));
    QImage b = solid(2, 1, qRgb(20, 180, 30));
    a.setPixel(1, 0, qRgb(0, 0, 0));
    b.setPixel(1, 0, qRgb(0, 0, 0));
    const QImage d = StopMotionViewportOverlay::makeDifferenceImage(a, b);
    // Opaque, so that the canvas draws it without converting it at each paint.
    ASSERT_EQ(d.format(), QImage::Format_RGB32);
    EXPECT_EQ(d.pixel(0, 0), qRgb(20, 20, 20));
    EXPECT_EQ(d.pixel(1, 0), qRgb(0, 0, 0));

    // Equal pictures are black; alpha plays no part; the second is fitted to the first's size.
    const QImage same = StopMotionViewportOverlay::makeDifferenceImage(
        solid(4, 4, qRgb(9, 9, 9)),
        QImage(solid(2, 2, qRgb(9, 9, 9))).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(same.size(), QSize(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(same.pixel(x, y), qRgb(0, 0, 0));
    EXPECT_TRUE(StopMotionViewportOverlay::makeDifferenceImage(QImage(), a).isNull());
}

TEST(StopMotionViewportOverlayGeometry, DifferenceOfEveryPixelOfAWideRow)
{
    // Widths that end on every remainder of a group of four, with colours that differ by every
    // amount both ways and alphas that differ too.
    for (const int width : {37, 38, 39, 40}) {
        QImage a(width, 3, QImage::Format_ARGB32);
        QImage b(width, 3, QImage::Format_ARGB32);
        quint32 seed = 12345u + quint32(width);
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return int(seed >> 24);
        };
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                a.setPixel(x, y, qRgba(next(), next(), next(), next()));
                b.setPixel(x, y, qRgba(next(), next(), next(), next()));
            }
        const QImage d = StopMotionViewportOverlay::makeDifferenceImage(a, b);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int most =
                    std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
                ASSERT_EQ(d.pixel(x, y), qRgb(most, most, most))
                    << "width " << width << " at " << x << "," << y;
            }
    }
}

TEST_F(OverlayFixture, TheLiveViewWithTheLineUpOverIt)
{
    setLive(solid(1920, 1080, qRgb(0, 0, 200)));
    paintLayer();
    EXPECT_EQ(canvas.pixel(500, 500), qRgb(0, 0, 200));
    EXPECT_EQ(canvas.pixel(0, 999), qRgb(0, 0, 200));

    setLineUp(solid(960, 540, qRgb(200, 0, 0)));
    session.captureOptions().setLineUpOpacity(0.5);
    paintLayer();
    const QRgb mixed = canvas.pixel(500, 500);
    EXPECT_NEAR(qRed(mixed), 100, 2);
    EXPECT_NEAR(qBlue(mixed), 100, 2);

    // Not at the camera: nothing replaces the layer.
    document.playhead = 3;
    EXPECT_FALSE(overlay.replacesStopMotionLayer(false));
    StopMotionHost::instance().currentFrame = 0;
    // Never while playing.
    EXPECT_FALSE(overlay.replacesStopMotionLayer(true));
}

TEST_F(OverlayFixture, DifferenceModeShowsTheChangeAndPlainLiveViewWithoutALineUp)
{
    StopMotionHost::instance().setDifferenceMode(true);
    setLive(solid(1920, 1080, qRgb(10, 200, 30)));
    paintLayer();
    EXPECT_EQ(canvas.pixel(500, 500), qRgb(10, 200, 30));

    setLineUp(solid(1920, 1080, qRgb(20, 180, 30)));
    paintLayer();
    EXPECT_EQ(canvas.pixel(500, 500), qRgb(20, 20, 20));
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(20, 20, 20));

    setLineUp(solid(6000, 4000, qRgb(10, 200, 30)));
    paintLayer();
    EXPECT_EQ(canvas.pixel(500, 500), qRgb(0, 0, 0));
}

TEST_F(OverlayFixture, TheReviewPictureWhileLiveViewIsHeld)
{
    hub->liveViewState = 3;
    hub->capturedImage = solid(300, 200, qRgb(1, 100, 1));
    paintLayer();
    EXPECT_EQ(canvas.pixel(500, 500), qRgb(1, 100, 1));
}

TEST_F(OverlayFixture, ATestShotCoversTheViewAndItsCrossDismissesIt)
{
    overlay.shown = true;
    overlay.shot = solid(400, 300, qRgb(0, 120, 0));
    overlay.name = "Test Shot 1";
    EXPECT_FALSE(overlay.replacesStopMotionLayer(false));
    {
        QPainter painter(&canvas);
        EXPECT_TRUE(overlay.paintCapture(painter, canvasRect, canvas.size(), false));
    }
    EXPECT_EQ(canvas.pixel(500, 900), qRgb(0, 120, 0));

    const QSize view(800, 600);
    EXPECT_FALSE(overlay.handleTestShotDismissClick({800 - 5, 45}, view));
    EXPECT_TRUE(overlay.shown);
    EXPECT_TRUE(overlay.handleTestShotDismissClick({800 - 5, 35}, view));
    EXPECT_FALSE(overlay.shown);
    // Gone: nothing to dismiss, nothing painted.
    EXPECT_FALSE(overlay.handleTestShotDismissClick({800 - 5, 35}, view));
    QPainter painter(&canvas);
    EXPECT_FALSE(overlay.paintCapture(painter, canvasRect, canvas.size(), false));
}

TEST_F(OverlayFixture, TheHostsTestShotIsShownAndTheCrossClearsIt)
{
    // The plain overlay the canvas makes reads the test shot the host keeps.
    StopMotionViewportOverlay canvasOverlay;
    StopMotionHost& host = StopMotionHost::instance();
    host.showTestShot(solid(400, 300, qRgb(0, 0, 150)), QStringLiteral("stopmo_0003"));
    {
        QPainter painter(&canvas);
        EXPECT_TRUE(canvasOverlay.paintCapture(painter, canvasRect, canvas.size(), false));
    }
    EXPECT_EQ(canvas.pixel(500, 900), qRgb(0, 0, 150));
    QSignalSpy changed(&host, &StopMotionHost::testShotChanged);
    EXPECT_TRUE(canvasOverlay.handleTestShotDismissClick({800 - 5, 35}, QSize(800, 600)));
    EXPECT_FALSE(host.testShotShown);
    EXPECT_TRUE(host.testShotImage.isNull());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(OverlayFixture, AFocusPickMapsTheClickBackIntoTheCamerasFrame)
{
    Canon canon(std::make_unique<SimulatedEdsBackend>());
    hub->setCanon(&canon);
    setLive(solid(1920, 1080, qRgb(0, 0, 0)));
    // Not picking: the click is not taken.
    EXPECT_FALSE(overlay.handleFocusPickClick({500, 250}, canvasRect));
    canon.pickingZoomPoint = true;
    // The picture spans x from -388.5 over 1777 and y from 0 over 1000: the click at
    // (500, 250) is half way across and a quarter down, in a frame 1920 wide and 1080 high.
    EXPECT_TRUE(overlay.handleFocusPickClick({500, 250}, canvasRect));
    ASSERT_EQ(overlay.zoomPoints.size(), 1u);
    EXPECT_DOUBLE_EQ(overlay.zoomPoints[0].x(), 960.0);
    EXPECT_DOUBLE_EQ(overlay.zoomPoints[0].y(), 270.0);
    hub->setCanon(nullptr);
}

TEST_F(OverlayFixture, TheHudDimsOutsideTheCanvasAndShowsTheLiveDot)
{
    QImage view(400, 300, QImage::Format_ARGB32);
    view.fill(Qt::white);
    {
        QPainter painter(&view);
        overlay.paintCaptureHud(painter, QRectF(100, 50, 200, 200), view.size());
    }
    EXPECT_EQ(view.pixel(200, 150), qRgb(255, 255, 255));
    // 255 x 0.45 + 20 x 0.55 = 125.75 outside.
    EXPECT_NEAR(qRed(view.pixel(50, 150)), 126, 1);
    EXPECT_NEAR(qRed(view.pixel(200, 20)), 126, 1);
    EXPECT_EQ(view.pixel(18, 18), qRgb(255, 0, 0));
}

// While picking, the HUD outlines the camera's zoom rectangle round the picked point. A 3:2
// picture on the 1000 x 1000 canvas spans x from -250 over 1500 and y from 0 over 1000; in view
// units it is 1920 x 1280. The zoom rectangle of 1200 x 800 in the camera's 6000-wide
// coordinates is 384 x 256 view units, so round the picked point (960, 640), the middle, it runs
// from x = -250 + 768 / 1920 x 1500 = 350 to 650 and from y = 512 / 1280 x 1000 = 400 to 600. The
// camera holds the rectangle's top-left corner (2400, 1600) in its own coordinates, which is not
// a place on the picture.
TEST_F(OverlayFixture, TheFocusPickBoxOutlinesTheZoomRectangleRoundThePickedPoint)
{
    Canon canon(std::make_unique<SimulatedEdsBackend>());
    hub->setCanon(&canon);
    setLive(solid(1500, 1000, qRgb(0, 0, 0)));
    canon.pickingZoomPoint = true;
    canon.evfCoordinates = QSize(6000, 4000);
    canon.zoomRectSize = QSize(1200, 800);
    canon.zoomPoint = QPoint(2400, 1600);
    canon.zoomBox = QRect(QPoint(2400, 1600), QPoint(3599, 2399));
    canon.pickPoint = QPointF(960, 640);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        overlay.paintCaptureHud(painter, canvasRect, canvas.size());
    }
    // White within a pixel of each side's middle, nothing inside or beyond.
    const auto whiteNear = [this](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (canvas.pixel(x + dx, y + dy) == qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(whiteNear(350, 500));
    EXPECT_TRUE(whiteNear(650, 500));
    EXPECT_TRUE(whiteNear(500, 400));
    EXPECT_TRUE(whiteNear(500, 600));
    EXPECT_FALSE(whiteNear(500, 500));
    EXPECT_FALSE(whiteNear(300, 500));
    EXPECT_FALSE(whiteNear(500, 650));
    hub->setCanon(nullptr);
}
