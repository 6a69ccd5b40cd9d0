// Pictures the canvas renders between its paints, on the raster path a canvas without OpenGL
// takes: the bucket fill's mask of one layer and library thumbnails with their badges.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "drawing/drawing_test_helpers.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/image_group.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "viewer_test_line.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {

// A horizontal line from (-40, 0) to (40, 0), `width` units thick, in the colour.
Figure maskTestLine(int id, double width, const QColor& colour)
{
    return viewerTestLine(id, QPointF(-40, 0), 80.0, width, colour);
}

} // namespace

// A 200 x 100 scene with two layers; the mask's pixel (100, 50) is the scene origin.
class BucketMask : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(2, Layer());
        for (Layer& layer : d.layers)
            layer.frames[0] = Frame();
        d.activeLayer = 0;
        viewer.setSceneSize(200, 100);
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(BucketMask, EverythingCoveredIsOpaqueWhiteAndTheRestTransparent)
{
    d.layers[0].frames[0].figures.push_back(maskTestLine(1, 6.0, Qt::black));
    // Another layer's drawing is not part of this layer's mask.
    Figure other = maskTestLine(2, 6.0, Qt::black);
    other.location = QPointF(-40, 30);
    d.layers[1].frames[0].figures.push_back(other);

    const QImage mask = viewer.drawBucketMaskOnImage(0, 0, false);
    ASSERT_EQ(mask.size(), QSize(200, 100));
    EXPECT_EQ(mask.format(), QImage::Format_ARGB32_Premultiplied);
    int covered = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const QRgb p = mask.pixel(x, y);
            ASSERT_TRUE(p == 0xFFFFFFFFu || p == 0u) << x << "," << y;
            covered += p != 0u;
        }
    EXPECT_EQ(mask.pixel(100, 50), 0xFFFFFFFFu);
    EXPECT_EQ(mask.pixel(100, 80), 0u);
    EXPECT_EQ(mask.pixel(100, 20), 0u);
    // An 80 by about 5 unit line: far fewer than the whole image, far more than a dot.
    EXPECT_GT(covered, 80 * 3);
    EXPECT_LT(covered, 90 * 8);
}

TEST_F(BucketMask, AFaintStrokeCountsAsCovered)
{
    d.layers[0].frames[0].figures.push_back(maskTestLine(1, 6.0, QColor(0, 0, 0, 3)));
    const QImage mask = viewer.drawBucketMaskOnImage(0, 0, false);
    EXPECT_EQ(mask.pixel(100, 50), 0xFFFFFFFFu);
}

TEST_F(BucketMask, AHiddenLayerGivesAnEmptyMask)
{
    d.layers[0].frames[0].figures.push_back(maskTestLine(1, 6.0, Qt::black));
    d.layers[0].visible = false;
    const QImage mask = viewer.drawBucketMaskOnImage(0, 0, false);
    ASSERT_FALSE(mask.isNull());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            ASSERT_EQ(mask.pixel(x, y), 0u);
}

TEST_F(BucketMask, TheCanvasViewIsAsItWasAfterwards)
{
    d.layers[0].frames[0].figures.push_back(maskTestLine(1, 6.0, Qt::black));
    viewer.cameraOffset = QPointF(12, -7);
    viewer.setCameraScale(5.0);
    viewer.cameraRotation = 15.0;
    viewer.currentDrawFrame = 3;
    viewer.currentDrawLayer = 1;
    viewer.displayFrameMode = true;
    viewer.cameraPreviewShown = true;
    viewer.setExportPixelScale(2.0);
    const double zoom = viewer.cameraZoom;

    const QImage mask = viewer.drawBucketMaskOnImage(0, 0, false);
    // Drawn at the scene's own scale and without the camera: the line's ends stay at x 60 and
    // 140 of the 200 pixel mask.
    EXPECT_EQ(mask.pixel(62, 50), 0xFFFFFFFFu);
    EXPECT_EQ(mask.pixel(138, 50), 0xFFFFFFFFu);
    EXPECT_EQ(mask.pixel(150, 50), 0u);
    EXPECT_EQ(mask.pixel(50, 50), 0u);

    EXPECT_EQ(viewer.cameraOffset, QPointF(12, -7));
    EXPECT_EQ(viewer.cameraScaleValue, 5.0);
    EXPECT_EQ(viewer.cameraZoom, zoom);
    EXPECT_EQ(viewer.cameraRotation, 15.0);
    EXPECT_EQ(viewer.currentDrawFrame, 3);
    EXPECT_EQ(viewer.currentDrawLayer, 1);
    EXPECT_TRUE(viewer.displayFrameMode);
    EXPECT_TRUE(viewer.cameraPreviewShown);
    EXPECT_FALSE(viewer.renderingToImage);
    EXPECT_EQ(viewer.exportOutputWidth(), 400);
}

// Library thumbnails: 140 x 140 on light grey with their count badges.
class FigureImage : public ::testing::Test
{
protected:
    QImage draw(const Frame& frame, const std::vector<ImageGroup>& groups, int count, bool movie)
    {
        QImage image(140, 140, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(220, 220, 220));
        QPainter painter(&image);
        viewer.drawFigureOnImage(painter, frame, {}, groups, count, movie, {}, 1.0);
        painter.end();
        return image;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(FigureImage, BadgesShowTheCountTheMovieAndTheImagesOfOnePicture)
{
    Frame frame;
    Figure picture;
    picture.id = 1;
    Segment segment;
    segment.id = 1;
    segment.imageGroupId = 4;
    picture.segments.push_back(segment);
    frame.figures.push_back(picture);
    ImageGroup group;
    group.GroupId = 4;
    group.ImageIds = {1, 2, 3, 4, 5};
    ImageGroup other;
    other.GroupId = 9;
    other.ImageIds = {1, 2};

    QImage image = draw(frame, {other, group}, 1, false);
    // A yellow square in the lower right; no count badge for a single item.
    EXPECT_EQ(image.pixelColor(138, 111), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(109, 111), QColor(220, 220, 220));
    EXPECT_EQ(image.pixelColor(1, 138), QColor(220, 220, 220));

    image = draw(frame, {group}, 3, false);
    EXPECT_EQ(image.pixelColor(1, 138), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(1, 109), QColor(220, 220, 220));

    // The movie bar follows its text: wider for 12 than for 1.
    image = draw(Frame(), {}, 12, true);
    EXPECT_EQ(image.pixelColor(1, 108), QColor(Qt::darkMagenta));
    EXPECT_EQ(image.pixelColor(1, 107), QColor(220, 220, 220));
    int wide = 0;
    while (wide < 140 && image.pixelColor(wide, 109) == QColor(Qt::darkMagenta))
        ++wide;
    image = draw(Frame(), {}, 1, true);
    int narrow = 0;
    while (narrow < 140 && image.pixelColor(narrow, 109) == QColor(Qt::darkMagenta))
        ++narrow;
    EXPECT_GT(wide, narrow);
    EXPECT_GT(narrow, 40);
}

TEST_F(FigureImage, APreviewLeavesTheCanvasAndQualityAsTheyWere)
{
    d.highQuality = false;
    viewer.cameraOffset = QPointF(3, 4);
    viewer.setCameraScale(4.0);
    Frame frame;
    frame.figures.push_back(maskTestLine(1, 4.0, Qt::black));
    const QImage image = draw(frame, {}, 1, false);
    // The line runs through the middle of the thumbnail.
    EXPECT_LT(image.pixelColor(70, 70).red(), 100);
    EXPECT_FALSE(d.highQuality);
    EXPECT_EQ(viewer.cameraOffset, QPointF(3, 4));
    EXPECT_EQ(viewer.cameraScaleValue, 4.0);
    EXPECT_FALSE(viewer.renderingToImage);
    EXPECT_FALSE(viewer.renderingThumbnail);
    EXPECT_TRUE(viewer.previewImages.empty());
}

// Clip thumbnails on the raster path (no GL widget here): the clip fitted into a square on light
// grey, whatever the canvas shows.
class ClipImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        viewer.setSceneSize(200, 100);
        clip.id = 7;
        clip.length = 100.0;
        clip.width = 100.0;
        clip.layers.assign(1, Layer());
        // Key 0: a black line across the middle; key 23: a red one 30 units lower.
        clip.layers[0].frames[0].figures.push_back(maskTestLine(1, 6.0, Qt::black));
        Figure lower = maskTestLine(1, 6.0, Qt::red);
        lower.location = QPointF(-40, 30);
        clip.layers[0].frames[23].figures.push_back(lower);
        holder = maskTestLine(3, 2.0, Qt::black);
    }

    static bool isBlack(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
    static bool isRed(QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; }

    Director& d = Director::instance();
    Viewer viewer;
    Group clip;
    Figure holder;
};

TEST_F(ClipImage, TheClipIsFittedIntoTheSquareOnLightGrey)
{
    QImage image = viewer.renderGroupFrameToPixmap(clip, holder, 0, 100).toImage();
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(235, 235, 235));
    // A clip 100 units across in 100 pixels: the line runs from x 10 to 90 at y 50.
    EXPECT_TRUE(isBlack(image.pixelColor(50, 50)));
    EXPECT_TRUE(isBlack(image.pixelColor(15, 50)));
    EXPECT_EQ(image.pixelColor(5, 50), QColor(235, 235, 235));

    // A clip twice as long is drawn at half the size: the line from x 30 to 70.
    clip.length = 200.0;
    image = viewer.renderGroupFrameToPixmap(clip, holder, 0, 100).toImage();
    EXPECT_TRUE(isBlack(image.pixelColor(35, 50)));
    EXPECT_EQ(image.pixelColor(25, 50), QColor(235, 235, 235));
}

TEST_F(ClipImage, FramesOutsideTheClipShowItsFirstFrame)
{
    // The clip is 24 frames long: frame 23 is its second key, frame 40 lies beyond its end.
    ASSERT_EQ(clip.duration(), 24);
    const struct
    {
        int frame;
        bool red;
    } cases[] = {{0, false}, {23, true}, {40, false}, {-3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const QImage image = viewer.renderGroupFrameToPixmap(clip, holder, c.frame, 100).toImage();
        EXPECT_EQ(isRed(image.pixelColor(50, 80)), c.red);
        EXPECT_EQ(isBlack(image.pixelColor(50, 50)), !c.red);
    }
}

TEST_F(ClipImage, MorphValuesShapeTheScenesOwnClip)
{
    // "Smile" at 1 moves the line of key 0 30 units down.
    MorphFigureDelta down;
    down.id = 1;
    down.location = QPointF(0, 30);
    MorphChannel smile;
    smile.name = QStringLiteral("Smile");
    smile.stops.push_back({1.0, MorphTarget{{down}, {}}});
    clip.layers[0].frames[0].morphChannels = {smile};
    d.groups = {clip};
    d.clearMorphCache();
    const MorphWeightMap smiling{{QStringLiteral("Smile"), 1.0}};
    struct Case
    {
        const char* name;
        const Group* shown;
        MorphWeightMap values;
        bool moved;
    };
    const Case cases[] = {
        {"the scene's clip, smiling", &d.groups[0], smiling, true},
        {"the scene's clip, no values", &d.groups[0], {}, false},
        {"the scene's clip, at rest", &d.groups[0], {{QStringLiteral("Smile"), 0.0}}, false},
        // A clip from elsewhere (a library item) shows its own pose.
        {"a copy of the clip", &clip, smiling, false},
    };
    for (const Case& c : cases) {
        const QImage image =
            viewer.renderGroupFrameToPixmap(*c.shown, holder, 0, 100, c.values).toImage();
        EXPECT_EQ(isBlack(image.pixelColor(50, 80)), c.moved) << c.name;
        EXPECT_EQ(isBlack(image.pixelColor(50, 50)), !c.moved) << c.name;
    }
    d.groups.clear();
}

TEST_F(ClipImage, NothingToDrawGivesANullPixmap)
{
    Group empty;
    empty.layers.assign(1, Layer());
    EXPECT_TRUE(viewer.renderGroupFrameToPixmap(empty, holder, 0, 100).isNull());
    EXPECT_TRUE(viewer.renderGroupFrameToPixmap(clip, Figure(), 0, 100).isNull());
    EXPECT_TRUE(viewer.renderGroupFrameToPixmap(clip, holder, 0, 0).isNull());
}

TEST_F(ClipImage, TheCanvasViewIsAsItWasAfterwards)
{
    viewer.cameraOffset = QPointF(12, -7);
    viewer.setCameraScale(5.0);
    viewer.cameraRotation = 15.0;
    viewer.currentDrawFrame = 3;
    viewer.currentDrawLayer = 1;
    viewer.zoom = 2.5;
    viewer.origin = QPointF(300, 200);
    viewer.selectionSnapshot = {4};
    const double cameraZoom = viewer.cameraZoom;

    ASSERT_FALSE(viewer.renderGroupFrameToPixmap(clip, holder, 23, 64).isNull());
    EXPECT_EQ(viewer.sceneWidth(), 200);
    EXPECT_EQ(viewer.sceneHeight(), 100);
    EXPECT_EQ(viewer.cameraOffset, QPointF(12, -7));
    EXPECT_EQ(viewer.cameraScaleValue, 5.0);
    EXPECT_EQ(viewer.cameraZoom, cameraZoom);
    EXPECT_EQ(viewer.cameraRotation, 15.0);
    EXPECT_EQ(viewer.currentDrawFrame, 3);
    EXPECT_EQ(viewer.currentDrawLayer, 1);
    EXPECT_EQ(viewer.zoom, 2.5);
    EXPECT_EQ(viewer.origin, QPointF(300, 200));
    EXPECT_EQ(viewer.selectionSnapshot, std::vector<int>{4});
    EXPECT_FALSE(viewer.renderingToImage);
    EXPECT_FALSE(viewer.inGroupContent);
    EXPECT_EQ(viewer.clipContentGroup, nullptr);
}

namespace {

// A closed square stroke with one straight span per side.
DrawingStroke squareStroke(double x, double y, double side)
{
    const std::vector<QPointF> r = drawingtest::squareRing(x, y, side);
    std::vector<ThickCubic> spans;
    for (std::size_t i = 0; i < r.size(); ++i)
        spans.push_back(drawingtest::lineSpan(r[i], r[(i + 1) % r.size()]));
    DrawingStroke s = drawingtest::strokeOf(spans);
    s.closed = true;
    return s;
}

// A fill as the bucket makes one: a filled closed stroke of no line width.
Figure fillFigure(int id, double x, double y, double side, const QColor& paint)
{
    DrawingStroke s = squareStroke(x, y, side);
    s.filled = true;
    s.fillGradient = GradientData(paint);
    s.hasFillGradient = true;
    Figure f = drawingtest::inkSegmentFigure(id, 0.0, {s});
    f.setColor(paint);
    return f;
}

} // namespace

// A bucket click with the real canvas answering for the layer's mask. The layer also shows a
// clip that is not in the scene, which the vector search cannot outline, so the click goes to
// the pixel search.
class BucketOnTheCanvas : public BucketMask
{
protected:
    void SetUp() override
    {
        BucketMask::SetUp();
        d.setViewer(&viewer);
        d.currentFrame = 0;
        d.playhead = 0;
        d.toolModifiersOverride = ToolModifiers{};
        d.bucketGapSize = 0.0;
        d.bucketHoles = false;
        d.bucketHairlines = false;
        d.selectedFigures.clear();
        d.multiStrokeFigureId = -1;
        d.profile(BucketGroup).ink.behind = false;
        d.profile(BucketGroup).brush.fillGradient = GradientData(QColor(200, 10, 10));
        // A canvas as the window lays it out: 400 x 300 with the scene origin in its middle.
        viewer.resize(400, 300);
        viewer.origin = QPointF(200, 150);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.zoom = 1.0;

        Figure unreadable;
        unreadable.id = 60;
        unreadable.location = QPointF(90, 45);
        Segment clip;
        clip.id = 1;
        clip.segGroupId = 777;
        clip.location = QPointF(5, 0);
        clip.setLengthAndAngle();
        unreadable.addSegment(clip);
        // A fill 80 across, and a ring of ink 40 across and 4 wide lying on its middle.
        key().figures = {unreadable, fillFigure(61, -40, -40, 80, QColor(0, 120, 0)),
                         drawingtest::inkSegmentFigure(62, 4.0, {squareStroke(-20, -20, 40)})};
        for (int id : {60, 61, 62})
            Utilities::instance().setUsedFigureId(id);
        // The drawing is there before the bucket is picked, as when a person draws first.
        d.setActiveTool(11);
    }
    void TearDown() override
    {
        d.setActiveTool(0);
        d.setViewer(nullptr);
    }

    Frame& key() { return d.layers[0].frames[0]; }
    const DrawingStroke& bigFill() { return key().findFigure(61)->segments[0].drawingStrokes[0]; }
    // A left click on the canvas at a scene point.
    void click(QPointF scene)
    {
        const QPointF widget = scene + viewer.origin;
        QMouseEvent press(QEvent::MouseButtonPress, widget, viewer.mapToGlobal(widget),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, widget, viewer.mapToGlobal(widget),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &release);
    }
};

TEST_F(BucketOnTheCanvas, AClickInsideARingOnAFillFillsTheRingAndOneBesideItRecoloursTheFill)
{
    ASSERT_TRUE(d.gatherVectorBucketBarriers(key(), 0, *std::make_unique<QPainterPath>(), nullptr,
                                             nullptr, nullptr, nullptr, nullptr))
        << "the scene should send the bucket to the pixel search";

    click(QPointF(0, 0));
    ASSERT_EQ(key().figures.size(), 4u) << "a new fill inside the ring";
    EXPECT_EQ(bigFill().fillGradient.primaryColor(), QColor(0, 120, 0));
    const Figure* added = nullptr;
    for (const Figure& f : key().figures)
        if (f.id != 60 && f.id != 61 && f.id != 62)
            added = &f;
    ASSERT_NE(added, nullptr);
    // The ring's inside, 36 across, grown under its ink by at most the ink's 4 width.
    const double area = drawingtest::fillRingsArea(added->segments[0].drawingStrokes[0]);
    EXPECT_GT(area, 34.0 * 34.0);
    EXPECT_LT(area, 44.0 * 44.0);

    // Beside the ring the region is the whole fill: that click recolours it.
    d.selectedFigures.clear();
    d.multiStrokeFigureId = -1;
    d.profile(BucketGroup).brush.fillGradient = GradientData(QColor(10, 10, 200));
    click(QPointF(31, 0));
    EXPECT_EQ(key().figures.size(), 4u);
    EXPECT_EQ(bigFill().fillGradient.primaryColor(), QColor(10, 10, 200));
}

// A click on a fill that already holds the bucket's paint changes nothing: no undo step, and the
// document stays unmodified. A click with another paint is one step again.
TEST_F(BucketOnTheCanvas, RecolouringAFillWithThePaintItHasRecordsNothing)
{
    Undo& undo = Undo::instance();
    undo.clearAll();
    d.profile(BucketGroup).brush.fillGradient = GradientData(QColor(10, 10, 200));
    click(QPointF(31, 0));
    ASSERT_EQ(bigFill().fillGradient.primaryColor(), QColor(10, 10, 200));
    ASSERT_EQ(undo.undos().size(), 1u);

    d.sceneModified = false;
    click(QPointF(31, 0));
    EXPECT_EQ(key().figures.size(), 3u);
    EXPECT_EQ(bigFill().fillGradient.primaryColor(), QColor(10, 10, 200));
    EXPECT_EQ(undo.undos().size(), 1u);
    EXPECT_FALSE(undo.isPending());
    EXPECT_FALSE(d.sceneModified);

    d.profile(BucketGroup).brush.fillGradient = GradientData(QColor(200, 200, 10));
    click(QPointF(31, 0));
    EXPECT_EQ(bigFill().fillGradient.primaryColor(), QColor(200, 200, 10));
    EXPECT_EQ(undo.undos().size(), 2u);
    EXPECT_TRUE(d.sceneModified);
}

// Ink is a unit thinner in the bucket's mask, so the fill reaches a little under it, whether the
// ink takes the figure's thickness or carries its own as every drawn stroke does: the same ring
// drawn both ways gives the same fill.
TEST_F(BucketOnTheCanvas, AStrokeOfItsOwnThicknessIsThinnedInTheMaskLikeAFigures)
{
    struct Case
    {
        const char* name;
        double figureThickness;
        bool ownThickness;
    };
    const Case cases[] = {
        {"its own thickness, as the draw tool gives it", 8.0, true},
        {"the figure's thickness", 8.0, false},
    };
    const Figure unreadable = *key().findFigure(60);
    const Figure fill = *key().findFigure(61);
    std::vector<double> areas;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ink centred on pixel centres, so that a unit thinner shows in the mask.
        DrawingStroke ring = squareStroke(-19.5, -19.5, 39);
        if (c.ownThickness) {
            ring.thickness = 8.0;
            ring.hasThickness = true;
        }
        // The scene of the fixture, the ring drawn as this case draws it.
        key().figures = {unreadable, fill,
                         drawingtest::inkSegmentFigure(62, c.figureThickness, {ring})};
        d.invalidateFinalFrameCache();
        d.selectedFigures.clear();
        d.multiStrokeFigureId = -1;
        click(QPointF(0, 0));
        ASSERT_EQ(key().figures.size(), 4u) << "a new fill inside the ring";
        const Figure* added = nullptr;
        for (const Figure& f : key().figures)
            if (f.id != 60 && f.id != 61 && f.id != 62)
                added = &f;
        ASSERT_NE(added, nullptr);
        areas.push_back(drawingtest::fillRingsArea(added->segments[0].drawingStrokes[0]));
        // More than the inside of the ink, 31 across, and short of its outer edge, 47 across.
        EXPECT_GT(areas.back(), 31.0 * 31.0);
        EXPECT_LT(areas.back(), 47.0 * 47.0);
    }
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[1], areas[0], 12.0) << "the same ink, drawn two ways";
}

TEST_F(BucketMask, WhileTheBucketDrawsItsMaskFillsShowOnlyTheirEdges)
{
    // The fill's square spans scene x -80 to 80, pixels 20 to 180.
    const auto edgeDrawn = [](const QImage& mask) {
        bool any = false;
        for (int x = 18; x <= 21; ++x)
            any = any || mask.pixel(x, 50) == 0xFFFFFFFFu;
        return any;
    };
    const struct
    {
        const char* name;
        QColor paint;
    } cases[] = {
        {"a green fill", QColor(0, 120, 0)},
        {"a fill of no colour at all, edged in black", QColor(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0].figures = {fillFigure(61, -80, -40, 160, c.paint)};
        const QImage drawn = viewer.drawBucketMaskOnImage(0, 0, false);
        d.bucketMaskPass = true;
        const QImage mask = viewer.drawBucketMaskOnImage(0, 0, false);
        d.bucketMaskPass = false;
        if (c.paint.alpha() > 0) {
            EXPECT_EQ(drawn.pixel(100, 50), 0xFFFFFFFFu) << "outside the pass the fill covers";
        }
        EXPECT_EQ(mask.pixel(100, 50), 0u);
        EXPECT_EQ(mask.pixel(60, 50), 0u);
        EXPECT_TRUE(edgeDrawn(mask));
        EXPECT_EQ(mask.pixel(10, 50), 0u);
    }
}

TEST_F(BucketMask, WhileTheBucketDrawsItsMaskAFilledFigureShowsOnlyItsBones)
{
    // A closed square of four bones from scene (-40, -40) to (40, 40), filled.
    Figure square;
    square.id = 5;
    square.location = QPointF(-40, -40);
    square.thickness = 1.0;
    square.color = Qt::black;
    square.filled = true;
    square.setFillColor(QColor(0, 120, 0));
    const QPointF steps[] = {{80, 0}, {0, 80}, {-80, 0}, {0, -80}};
    int parent = -1;
    for (int i = 0; i < 4; ++i) {
        Segment s;
        s.id = i + 1;
        s.parent = parent;
        s.location = steps[i];
        s.thickness = 2.0;
        s.setLengthAndAngle();
        square.addSegment(s);
        parent = s.id;
    }
    d.layers[0].frames[0].figures = {square};
    d.buildRenderItems(d.layers[0].frames[0], 0, square.id, false);
    ASSERT_FALSE(d.layers[0].frames[0].figures[0].fillPath.isEmpty());

    const QImage drawn = viewer.drawBucketMaskOnImage(0, 0, false);
    d.bucketMaskPass = true;
    const QImage mask = viewer.drawBucketMaskOnImage(0, 0, false);
    d.bucketMaskPass = false;
    EXPECT_EQ(drawn.pixel(100, 50), 0xFFFFFFFFu) << "outside the pass the fill covers";
    EXPECT_EQ(mask.pixel(100, 50), 0u);
    // The left bone at scene x -40 (pixel 60) still walls the inside in.
    EXPECT_EQ(mask.pixel(60, 50), 0xFFFFFFFFu);
}

TEST_F(BucketMask, InkOfNoWidthWallsTheMaskOnlyWithTheHairlineOption)
{
    // A horizontal line through the scene origin, 80 long, drawn with no width at all: as
    // drawing ink, and as a bone of a figure drawn with a brush.
    Figure ink = drawingtest::inkSegmentFigure(
        1, 0.0, {drawingtest::lineStroke(QPointF(-40, 0), QPointF(40, 0))});
    Figure brushed = maskTestLine(2, 0.0, Qt::black);
    brushed.figureBrush = StrokeBrushSettings::defaultsForIndex(3);
    const struct
    {
        const char* name;
        Figure figure;
    } cases[] = {{"drawing ink", ink}, {"a brushed bone", brushed}};
    const auto wallAtOrigin = [](const QImage& mask) {
        bool any = false;
        for (int y = 48; y <= 52; ++y)
            any = any || mask.pixel(100, y) == 0xFFFFFFFFu;
        return any;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0].figures = {c.figure};
        d.buildRenderItems(d.layers[0].frames[0], 0, c.figure.id, false);
        d.bucketMaskPass = true;
        d.bucketHairlines = false;
        const QImage without = viewer.drawBucketMaskOnImage(0, 0, false);
        d.bucketHairlines = true;
        const QImage with = viewer.drawBucketMaskOnImage(0, 0, false);
        d.bucketHairlines = false;
        d.bucketMaskPass = false;
        EXPECT_FALSE(wallAtOrigin(without));
        EXPECT_TRUE(wallAtOrigin(with));
        EXPECT_EQ(with.pixel(100, 40), 0u);
    }
}
