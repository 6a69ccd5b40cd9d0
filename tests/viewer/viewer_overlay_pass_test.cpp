// The overlay pass and the dots drawn over the frame, painted onto an image: sizes that stay the
// same on screen, the fixed drawing order, the camera frames and mask, and the selection lookups
// when the current layer has no frame at its key.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/segment.h"
#include "stopmotion/motion_path_viewport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <functional>

namespace {

Figure overlayTestFigure(int id, int clipSegmentId)
{
    Figure f;
    f.id = id;
    f.location = QPointF(0, 0);
    Segment a;
    a.id = 1;
    a.location = QPointF(20, 0);
    a.setLengthAndAngle();
    f.segments.push_back(a);
    Segment b;
    b.id = 2;
    b.parent = 1;
    b.location = QPointF(0, 20);
    b.setLengthAndAngle();
    if (clipSegmentId == 2)
        b.segGroupId = 7;
    f.segments.push_back(b);
    return f;
}

bool nearColour(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// A 400 x 300 canvas showing a 200 x 100 scene with its origin at widget (200, 150).
class OverlayPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.currentTool = Viewer::kMoveTool;
        viewer.setSceneSize(200, 100);
        viewer.resize(400, 300);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        setZoom(1.0);
        viewer.currentDrawFrame = 0;
    }

    void setZoom(double zoom)
    {
        viewer.zoom = zoom;
        viewer.quantizedZoom = zoom;
        viewer.origin = QPointF(200, 150);
    }

    // Runs the overlay pass (or only the dots) on a grey image and returns it.
    QImage paint(bool dotsOnly = false)
    {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(128, 128, 128));
        QPainter painter(&image);
        if (dotsOnly) {
            viewer.setPainterTransform(painter, false);
            viewer.drawDots(painter);
        } else {
            viewer.drawOverlayPass(painter);
        }
        painter.end();
        return image;
    }

    QColor at(const QImage& image, QPointF widget) const
    {
        return image.pixelColor(widget.toPoint());
    }

    // Whether a pixel next to the point (a one-pixel line may fall either side) has the colour.
    bool lineAt(const QImage& image, QPointF widget, const QColor& colour, int tolerance = 3) const
    {
        const QPoint c = widget.toPoint();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (nearColour(image.pixelColor(c + QPoint(dx, dy)), colour, tolerance))
                    return true;
        return false;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(OverlayPass, DotsAreSevenPixelsAcrossTheRadiusAtEveryZoom)
{
    const QColor red(210, 0, 0);
    for (double zoom : {0.5, 1.0, 2.0, 4.0}) {
        SCOPED_TRACE(zoom);
        setZoom(zoom);
        viewer.clearOverlayPointLists();
        viewer.selectedSegmentDots.push_back(QPointF(10, 5));
        const QImage image = paint(true);
        const QPointF centre = viewer.origin + QPointF(10, 5) * zoom;
        EXPECT_TRUE(nearColour(at(image, centre), red));
        EXPECT_TRUE(nearColour(at(image, centre + QPointF(5, 0)), red));
        EXPECT_TRUE(nearColour(at(image, centre + QPointF(0, -5)), red));
        EXPECT_EQ(at(image, centre + QPointF(10, 0)), QColor(128, 128, 128));
        EXPECT_EQ(at(image, centre + QPointF(0, 10)), QColor(128, 128, 128));
    }
}

TEST_F(OverlayPass, TheDotRadiusFollowsTheZoomTheCameraViewAndTheDotMode)
{
    const struct
    {
        double zoom;
        bool cameraView;
        double cameraZoom;
        int mode;
        double radius;
    } cases[] = {
        {2.0, false, 1.0, 0, 3.5}, {2.0, false, 1.0, 1, 1.75}, {2.0, false, 1.0, 2, 0.875},
        {1.0, true, 2.0, 0, 3.5},  {1.0, false, 2.0, 0, 7.0},  {0.5, false, 1.0, 0, 14.0},
        {0.0, false, 1.0, 0, 7e6},
    };
    for (const auto& c : cases) {
        viewer.zoom = c.zoom;
        viewer.cameraPreviewShown = c.cameraView;
        viewer.cameraZoom = c.cameraZoom;
        d.dotDisplayMode = c.mode;
        EXPECT_NEAR(viewer.dotRadiusScene(), c.radius, 1e-9 * c.radius)
            << c.zoom << " " << c.cameraView << " " << c.mode;
    }
}

TEST_F(OverlayPass, ListsAreDrawnInTheirFixedOrderAndHiddenDotsDrawNone)
{
    // A selected clip's diamond lies over a blue dot at the same place; the polyfill markers lie
    // above all segment dots.
    viewer.blueDots.push_back(QPointF(0, 0));
    viewer.selectedClipDiamonds.push_back(QPointF(0, 0));
    viewer.orangeDots.push_back(QPointF(30, 0));
    viewer.polyfillPinkDots.push_back(QPointF(30, 0));
    QImage image = paint(true);
    EXPECT_TRUE(nearColour(at(image, viewer.origin), QColor(255, 20, 20)));
    EXPECT_TRUE(nearColour(at(image, viewer.origin + QPointF(30, 0)), QColor(255, 129, 208)));
    EXPECT_TRUE(nearColour(at(image, viewer.origin + QPointF(34, 0)), QColor(255, 127, 0)));

    d.showDots = false;
    image = paint(true);
    EXPECT_EQ(at(image, viewer.origin), QColor(128, 128, 128));
    EXPECT_EQ(at(image, viewer.origin + QPointF(30, 0)), QColor(128, 128, 128));
}

TEST_F(OverlayPass, PaintEmptiesTheListsOfThePreviousPaint)
{
    viewer.cyanDots.push_back(QPointF(1, 1));
    viewer.strokeHandleLines.push_back(QLineF(0, 0, 1, 1));
    viewer.polyfillOrangeDiamonds.push_back(QPointF(1, 1));
    viewer.clearOverlayPointLists();
    EXPECT_TRUE(viewer.cyanDots.empty());
    EXPECT_TRUE(viewer.strokeHandleLines.empty());
    EXPECT_TRUE(viewer.polyfillOrangeDiamonds.empty());
}

TEST_F(OverlayPass, SelectedSegmentsGiveDotsOrClipDiamonds)
{
    d.layers[0].frames[0].figures.push_back(overlayTestFigure(1, 2));
    d.selectedSegments = {{1, 1}, {1, 2}, {1, 99}, {5, 1}};
    paint();
    // Segment 1 ends at (20, 0); segment 2, a clip, at (20, 20); the missing ones give nothing.
    ASSERT_EQ(viewer.selectedSegmentDots.size(), 1u);
    EXPECT_EQ(viewer.selectedSegmentDots[0], QPointF(20, 0));
    ASSERT_EQ(viewer.selectedClipDiamonds.size(), 1u);
    EXPECT_EQ(viewer.selectedClipDiamonds[0], QPointF(20, 20));
}

TEST_F(OverlayPass, NoFrameAtTheCurrentKeyLeavesTheSelectionWithoutPoints)
{
    d.layers[0].frames.clear();
    d.layers[0].frames[4] = Frame();
    d.layers[0].frames[4].figures.push_back(overlayTestFigure(1, 2));
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.selectedSegments = {{1, 1}, {1, 2}};
    d.currentFrame = 0; // the layer holds no frame at its current key
    d.currentTool = Viewer::kIkTool;
    paint();
    EXPECT_TRUE(viewer.selectedSegmentDots.empty());
    EXPECT_TRUE(viewer.selectedClipDiamonds.empty());
}

TEST_F(OverlayPass, RubberBandOnlyWithoutASelectedFigure)
{
    d.overlaysVisible = false;
    d.pressPoint = QPointF(-40, -30);
    d.lastDragPoint = QPointF(40, 30);
    QImage image = paint();
    // The band's left edge at scene x -40.
    EXPECT_TRUE(lineAt(image, viewer.origin + QPointF(-40, 0), QColor(0, 0, 0)));

    d.layers[0].frames[0].figures.push_back(overlayTestFigure(1, -1));
    d.selectedFigures = {1};
    image = paint();
    EXPECT_FALSE(lineAt(image, viewer.origin + QPointF(-40, 0), QColor(0, 0, 0)));
}

TEST_F(OverlayPass, TheOutsideCameraMaskIsFaintWhileEditingAndSolidInPlayback)
{
    d.overlaysVisible = true;
    viewer.cameraPreviewShown = false;
    // 30 scene units above the 200 x 100 camera frame.
    const QPointF above = viewer.origin + QPointF(0, -80);
    QImage image = paint();
    const int faint = std::lround(128 * 0.4 + 20 * 0.6);
    EXPECT_NEAR(at(image, above).red(), faint, 2);
    EXPECT_EQ(at(image, viewer.origin), QColor(128, 128, 128));

    viewer.paintPlaying = true;
    image = paint();
    EXPECT_EQ(at(image, above), QColor(20, 20, 20));
    // Left of the frame, within its height.
    EXPECT_EQ(at(image, viewer.origin + QPointF(-150, 0)), QColor(20, 20, 20));

    viewer.paintPlaying = false;
    d.overlaysVisible = false;
    image = paint();
    EXPECT_EQ(at(image, above), QColor(128, 128, 128));
}

TEST_F(OverlayPass, CameraZoomFollowsOneRuleForEveryCameraFrame)
{
    EXPECT_DOUBLE_EQ(Viewer::cameraZoomForScale(1.0), 1.0);
    EXPECT_DOUBLE_EQ(Viewer::cameraZoomForScale(-1.000005), 1.0);
    EXPECT_NEAR(Viewer::cameraZoomForScale(1.005), std::pow(1.001005, 1.005), 1e-12);
    EXPECT_NEAR(Viewer::cameraZoomForScale(1.005), 1.00101, 1e-5);
    EXPECT_NEAR(Viewer::cameraZoomForScale(10.0), std::pow(1.0064, 10.0), 1e-12);
    EXPECT_NEAR(Viewer::cameraZoomForScale(-2.0), std::pow(0.998, 2.0), 1e-12);

    // The previous frame's rectangle is as large as the camera was at that frame: scale 5 is a
    // zoom of 1.005^5, not 1.0064^5.
    d.editableCameraAt(0).scale = 5.0;
    d.editableCameraAt(0).offsetX = 10.0;
    double rotation = -1.0;
    const QRectF previous = viewer.cameraFrameRectAt(0, &rotation);
    const double zoom = std::pow(1.005, 5.0);
    EXPECT_NEAR(previous.width(), 200.0 / zoom, 1e-9);
    EXPECT_NEAR(previous.height(), 100.0 / zoom, 1e-9);
    EXPECT_NEAR(previous.center().x(), 10.0, 1e-9);
    EXPECT_EQ(rotation, 0.0);
    viewer.setCameraScale(5.0);
    EXPECT_DOUBLE_EQ(viewer.cameraZoom, zoom);
    EXPECT_EQ(viewer.cameraRect().size(), previous.size());
}

TEST_F(OverlayPass, ThePreviousCameraFrameShowsWithTheCameraTool)
{
    d.overlaysVisible = false;
    d.togglePreviousOnionSkin(true);
    d.currentTool = Viewer::kCameraTool;
    d.editableCameraAt(0).offsetX = -50.0;
    d.editableCameraAt(1).offsetX = 0.0;
    viewer.currentDrawFrame = 1;
    viewer.cameraOffset = QPointF(0, 0);
    const QImage image = paint();
    // The previous frame's left edge at -150, in grey; the current one's at -100, in red.
    EXPECT_TRUE(lineAt(image, viewer.origin + QPointF(-150, 0), QColor(Qt::gray)));
    EXPECT_TRUE(lineAt(image, viewer.origin + QPointF(-100, 0), QColor(Qt::red)));

    d.togglePreviousOnionSkin(false);
    const QImage without = paint();
    EXPECT_FALSE(lineAt(without, viewer.origin + QPointF(-150, 0), QColor(Qt::gray)));
}

TEST_F(OverlayPass, LiveSessionsGetNestedBorders)
{
    d.livePhysicsEnabled = true;
    d.liveDynamicsActive = true;
    QImage image = paint();
    EXPECT_EQ(at(image, QPointF(1, 150)), QColor(255, 140, 0));
    EXPECT_EQ(at(image, QPointF(5, 150)), QColor(0, 220, 220));

    d.livePhysicsEnabled = false;
    image = paint();
    EXPECT_EQ(at(image, QPointF(1, 150)), QColor(0, 220, 220));
    EXPECT_EQ(at(image, QPointF(5, 150)), QColor(128, 128, 128));
}

TEST_F(OverlayPass, TheBreadcrumbNamesEveryOpenClip)
{
    EXPECT_EQ(Viewer::clipBreadcrumbText(1), QStringLiteral("timeline -> clip"));
    EXPECT_EQ(Viewer::clipBreadcrumbText(2), QStringLiteral("timeline -> clip -> clip"));

    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    viewer.drawClipBreadcrumb(painter, 1);
    EXPECT_EQ(image.pixelColor(200, 10), QColor(Qt::white));
    viewer.drawClipBreadcrumb(painter, 2);
    painter.end();
    // The badge is centred at the top, 8 pixels down: (35, 35, 35) at alpha 210 over white.
    const int grey = std::lround(35 * 210 / 255.0 + 255 * 45 / 255.0);
    EXPECT_TRUE(nearColour(image.pixelColor(200, 9), QColor(grey, grey, grey)));
    EXPECT_EQ(image.pixelColor(200, 5), QColor(Qt::white));
}

// A clip made while another is edited opens inside it: the pass shows the breadcrumb of both.
TEST_F(OverlayPass, ANestedClipEditShowsTheBreadcrumb)
{
    d.createBlankClipCommand(false);
    ASSERT_TRUE(d.editingClip);
    EXPECT_EQ(viewer.clipEditStackDepth(), 1);
    d.createBlankClipCommand(false);
    ASSERT_EQ(d.clipEditStack.size(), 2u);
    EXPECT_EQ(viewer.clipEditStackDepth(), 2);
    const QImage image = paint();
    const int grey = std::lround(35 * 210 / 255.0 + 128 * 45 / 255.0);
    EXPECT_TRUE(nearColour(image.pixelColor(200, 9), QColor(grey, grey, grey)))
        << image.pixelColor(200, 9).name().toStdString();
}

// A clip-only change on an in-between frame (a picture swap, a lip-sync key) leaves the frame in
// between: the pass draws no joint dots there, which no press could grab.
TEST_F(OverlayPass, AClipOnlyKeyBetweenKeysGetsNoJointDots)
{
    d.layers[0].frames[0].figures.push_back(overlayTestFigure(1, 2));
    d.layers[0].frames[6] = d.layers[0].frames[0];
    Frame swap = d.layers[0].frames[0];
    swap.clipOnlyChange = true;
    d.layers[0].frames[3] = swap;
    d.selectedFigures = {1};
    d.selectedSegments = {{1, 1}};
    // Segment 1 ends at scene (20, 0): widget (220, 150), where its dark-red dot is drawn.
    const auto dotShown = [this](const QImage& image) {
        return nearColour(image.pixelColor(220, 150), QColor(210, 0, 0), 40);
    };
    d.setPlayheadAt(0, true, false);
    viewer.currentDrawFrame = 0;
    EXPECT_TRUE(dotShown(paint())) << "on the key itself";
    d.setPlayheadAt(3, true, false);
    ASSERT_TRUE(d.onTweenFrame);
    viewer.currentDrawFrame = 3;
    EXPECT_FALSE(dotShown(paint()));
}

// Stepping onto an in-between frame (a settled move, as a click on the timeline or Next Frame
// makes) turns on the clip swap mode: the pass draws its dots, which presses already select.
TEST_F(OverlayPass, ClipSwapDotsShowOnAnInBetweenFrameReachedBySteppingThere)
{
    d.layers[0].frames[0].figures.push_back(overlayTestFigure(1, 2));
    d.layers[0].frames[4] = d.layers[0].frames[0];
    d.setPlayheadAt(2, true, false);
    ASSERT_TRUE(d.onTweenFrame);
    ASSERT_FALSE(d.inBetweenFrameSelected());
    ASSERT_TRUE(viewer.clipSwapSelectMode());
    viewer.currentDrawFrame = 2;
    viewer.clipSwapDots = {{QPointF(20, 0), 1, 1, false}};
    const QImage image = paint();
    EXPECT_TRUE(nearColour(image.pixelColor(220, 150), QColor(45, 140, 255), 10))
        << image.pixelColor(220, 150).name().toStdString();
}

TEST_F(OverlayPass, EmitterGizmosFollowTheirKeysAndTheSelection)
{
    EXPECT_EQ(Viewer::emitterGizmoColor(true, true).alpha(), 240);
    EXPECT_EQ(Viewer::emitterGizmoColor(false, true).alpha(), 90);
    EXPECT_EQ(Viewer::emitterGizmoColor(false, false).alpha(), 170);

    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleAreaWidth = 0.0;
    emitter.particleAreaHeight = 0.0;
    emitter.emitterMotion = {{0, 0.0, 0.0, 0.0, 0.0}, {10, 1.0, 0.0, 0.0, 0.0}};
    viewer.fxPreviewShown = true;
    viewer.currentDrawFrame = 5;
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    viewer.drawEmitterGizmos(painter, {emitter});
    painter.end();
    // Halfway between x 0 and x 1 (half the scene width from the centre): scene x 50. The cross
    // reaches 12 units either side of it.
    const QPointF centre = viewer.origin + QPointF(50, 0);
    EXPECT_GT(at(image, centre + QPointF(10, 0)).green(), 100);
    EXPECT_LT(at(image, centre + QPointF(16, 0)).green(), 30);
    EXPECT_LT(at(image, viewer.origin + QPointF(10, 0)).green(), 30);
}

TEST_F(OverlayPass, SkinGuideHandlesKeepTheirScreenSize)
{
    // At view scale 4 a handle dot is 3.2 screen pixels in radius and its line one pixel wide.
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(4.0, 4.0);
    drawSkinGuideHandlePair(painter, QPointF(5, 10), QPointF(25, 10), QPointF(5, 40),
                            QPointF(25, 40), 4.0);
    painter.end();
    const QColor blue(90, 190, 255);
    EXPECT_TRUE(nearColour(image.pixelColor(100, 40), blue, 40));
    EXPECT_TRUE(nearColour(image.pixelColor(101, 41), blue, 40));
    EXPECT_EQ(image.pixelColor(100, 46), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(106, 40), QColor(Qt::black));
    // The line from the anchor: about one pixel across.
    EXPECT_GT(image.pixelColor(60, 40).blue(), 100);
    EXPECT_EQ(image.pixelColor(60, 43), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(60, 37), QColor(Qt::black));
}

namespace {

// A motion path editor that records where it was asked to draw.
class RecordingMotionPaths : public MotionPathViewport
{
public:
    void paint(QPainter& painter) override
    {
        ++paints;
        originOnWidget = painter.transform().map(QPointF(0, 0));
        clipped = painter.hasClipping();
    }
    int paints = 0;
    QPointF originOnWidget;
    bool clipped = true;
};

int countPixels(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixelColor(x, y));
    return n;
}

} // namespace

TEST_F(OverlayPass, TheFigurePassListsAreTheColouredListsDrawDotsDraws)
{
    // What a point is (the figure pass's name) and how it looks (the list drawDots draws) are
    // one list: nothing to copy, and the paint empties both at once.
    const struct
    {
        std::vector<QPointF>* byMeaning;
        std::vector<QPointF>* byLook;
    } cases[] = {
        {&viewer.locationDots, &viewer.orangeDots},
        {&viewer.attachedLocationDots, &viewer.orangeDots},
        {&viewer.strokeAnchorDots, &viewer.strokeAnchorDotsPurple},
        {&viewer.selectedStrokeAnchorDots, &viewer.strokeAnchorDotsLilac},
        {&viewer.handleDots, &viewer.blueDots},
        {&viewer.selectedJointDots, &viewer.cyanDots},
        {&viewer.smartJointDots, &viewer.greyDots},
        {&viewer.anchorJointDots, &viewer.redDots},
        {&viewer.unselectedJointDots, &viewer.smallBlueDots},
        {&viewer.clipPoints, &viewer.blueDiamonds},
        {&viewer.bendHandleDots, &viewer.middleDotsGreen},
        {&viewer.ratioHandleDots, &viewer.middleDotsMagenta},
    };
    for (const auto& c : cases) {
        c.byMeaning->push_back(QPointF(3, 4));
        ASSERT_EQ(c.byLook->size(), 1u);
        EXPECT_EQ(c.byLook->front(), QPointF(3, 4));
        viewer.clearOverlayPointLists();
        EXPECT_TRUE(c.byMeaning->empty());
    }
    viewer.pictureMarkers.push_back({QPointF(1, 2), 3, 4, false});
    viewer.overlayLabels.push_back({QPointF(5, 6), QStringLiteral("2/5")});
    ASSERT_EQ(viewer.clipSwapDots.size(), 1u);
    EXPECT_EQ(viewer.clipSwapDots[0].segmentId, 4);
    ASSERT_EQ(viewer.imageCountLabels.size(), 1u);
    EXPECT_EQ(viewer.imageCountLabels[0].text, QStringLiteral("2/5"));
}

TEST_F(OverlayPass, EveryPaintStartsWithoutThePreviousMarkersAndCounters)
{
    viewer.clipSwapDots.push_back({QPointF(1, 2), 3, 4, true});
    viewer.imageCountLabels.push_back({QPointF(5, 6), QStringLiteral("Next")});
    viewer.clearOverlayPointLists();
    EXPECT_TRUE(viewer.clipSwapDots.empty());
    EXPECT_TRUE(viewer.imageCountLabels.empty());
}

TEST_F(OverlayPass, TheDotsEndWithTheImageCountsAndHiddenDotsShowNone)
{
    const auto yellow = [](const QColor& c) {
        return c.red() > 200 && c.green() > 200 && c.blue() < 60;
    };
    viewer.imageCountLabels.push_back({QPointF(0, 0), QStringLiteral("3/5")});
    EXPECT_GT(countPixels(paint(true), yellow), 10);
    d.showDots = false;
    EXPECT_EQ(countPixels(paint(true), yellow), 0);
}

TEST_F(OverlayPass, TheTweenHandleFollowsTheTweenToolsDrag)
{
    d.currentTool = 10;
    d.overlaysVisible = false;
    // As a tween tool press leaves them: the drag running and its bridge to be drawn.
    d.tweenDragActive = d.tweenDragPreview = true;
    d.tweenDragPrevLocation = QPointF(-60, 0);
    d.tweenDragNextLocation = QPointF(60, 0);
    d.tweenDragFigureLocation = QPointF(0, 30);
    const struct
    {
        double blend;
        QColor colour;
        int radius; // 3 x min(|v|, 1) + 5
    } cases[] = {{0.5, QColor(100, 220, 120), 6}, {-2.0, QColor(80, 160, 255), 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blend);
        d.tweenDragBlend = c.blend;
        const QImage image = paint();
        const QPointF m = viewer.origin + QPointF(0, 30);
        EXPECT_TRUE(nearColour(at(image, m), c.colour, 20));
        EXPECT_TRUE(nearColour(at(image, m + QPointF(c.radius - 1.5, 0)), c.colour, 30));
        EXPECT_FALSE(nearColour(at(image, m + QPointF(c.radius + 2, 0)), c.colour, 30));
        // The white ends at the two keys' locations.
        EXPECT_GT(at(image, viewer.origin + QPointF(-60, 0)).red(), 200);
    }

    d.clearTweenDrag();
    const QImage image = paint();
    EXPECT_EQ(at(image, viewer.origin + QPointF(0, 30)), QColor(128, 128, 128));
}

TEST_F(OverlayPass, ATemporaryRootShowsAsThePivotWithTheMoveAndIkTools)
{
    Figure figure = overlayTestFigure(1, -1);
    figure.tempRootSegment = 1; // its tip at (20, 0)
    d.layers[0].frames[0].figures.push_back(figure);
    const QPointF pivot = viewer.origin + QPointF(20, 0);
    for (int tool : {Viewer::kMoveTool, Viewer::kIkTool, Viewer::kEditTool}) {
        SCOPED_TRACE(tool);
        d.currentTool = tool;
        const QImage image = paint(true);
        EXPECT_EQ(nearColour(at(image, pivot), QColor(0, 120, 255)), tool != Viewer::kEditTool);
    }
}

TEST_F(OverlayPass, TheMotionPathsAreDrawnInSceneUnitsWithoutClipping)
{
    RecordingMotionPaths paths;
    viewer.motionPathViewport = &paths;
    paint();
    EXPECT_EQ(paths.paints, 1);
    EXPECT_EQ(paths.originOnWidget, viewer.origin);
    EXPECT_FALSE(paths.clipped);
    viewer.motionPathViewport = nullptr;
    paint();
    EXPECT_EQ(paths.paints, 1);
}
