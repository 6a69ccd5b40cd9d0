// Frames rendered into the canvas's image through GL, and what becomes of a frame that loses a
// layer or a figure on the way.
#include "viewer/viewer.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "line_figure.h"
#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/polyfill.h"
#include "model/scene_fx.h"
#include "model/segment.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

// A 200 x 100 scene on white with one layer holding a black line across its middle, 20 units
// wide, from scene x -80 to 80 (image x 20 to 180).
class FrameExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0].figures.push_back(horizontalLineFigure(Qt::black));
        d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
        d.setViewer(&viewer);
        viewer.setSceneSize(200, 100);
        viewer.resize(640, 400);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }
    void TearDown() override { d.setViewer(nullptr); }

    void setLayerOpacity(double opacity)
    {
        LayerFxKeyframe key;
        key.stackOpacity = opacity;
        d.layers[0].layerFxKeyframes[0] = key;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(FrameExport, ATranslucentLayerRendersAtOneEvenOpacity)
{
    setLayerOpacity(0.5);
    viewer.drawFrameOnImage(0, true, false, true);
    const QImage image = viewer.sceneImage();
    ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_TRUE(viewer.lastExportError.isEmpty());
    EXPECT_NEAR(image.pixelColor(100, 50).red(), 128, 6);
    EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::white));
}

TEST_F(FrameExport, AnExportKeepsTheLayersEffectsWithTheCanvasEffectsHidden)
{
    // A red shadow of the layer 30 units below its line: image y 80 under the line's middle.
    FigureFx shadow;
    shadow.type = FigureFxDropShadow;
    shadow.dropXOffset = 0.0;
    shadow.dropYOffset = 30.0;
    shadow.dropBlurRadius = 0.0;
    shadow.dropSpread = 0.0;
    shadow.dropColor = QColor(255, 0, 0);
    shadow.dropGradient = GradientData(QColor(255, 0, 0));
    LayerFxKeyframe key;
    key.fxStack = {shadow};
    d.layers[0].layerFxKeyframes[0] = key;
    const bool keptQuality = d.highQuality;
    const bool keptFx = d.viewerFxVisible;
    d.highQuality = true;
    const auto red = [](const QColor& c) {
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    };

    d.viewerFxVisible = false;
    viewer.drawFrameOnImage(0, true, false, true);
    const QImage exported = viewer.sceneImage();
    // A thumbnail follows the canvas's switch, as it does for the scene's emitters.
    viewer.setRenderingThumbnail(true);
    viewer.drawFrameOnImage(0, true, false, true);
    viewer.setRenderingThumbnail(false);
    const QImage thumbnail = viewer.sceneImage();
    d.viewerFxVisible = keptFx;
    d.highQuality = keptQuality;

    ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();
    ASSERT_FALSE(thumbnail.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_TRUE(red(exported.pixelColor(100, 80)))
        << exported.pixelColor(100, 80).name().toStdString();
    EXPECT_EQ(thumbnail.pixelColor(100, 80), QColor(Qt::white));
}

TEST_F(FrameExport, DimFillsDimTheCanvasOnlyNotTheExportedFrame)
{
    // A red polyfill over the middle of the line's figure; the canvas dims fills (F7).
    Figure& figure = d.layers[0].frames[0].figures[0];
    ASSERT_GE(figure.segments.size(), 1u);
    Polyfill fill;
    fill.id = 1;
    fill.addSegmentId(figure.segments[0].id);
    fill.addSegmentId(figure.segments[0].id);
    fill.setColor(QColor(255, 0, 0, 255));
    fill.path.addRect(-30, -30, 60, 60);
    figure.polyfills.push_back(fill);
    figure.syncPolyfillMarkersFromDrawOrder();
    const bool keptDim = viewer.fillsDimmed();
    viewer.setFillsDimmed(true);
    viewer.drawFrameOnImage(0, true, false, true);
    const QImage exported = viewer.sceneImage();
    viewer.setFillsDimmed(keptDim);
    ASSERT_FALSE(exported.isNull()) << viewer.lastExportError.toStdString();
    // Undimmed red over white, not the pink of a half-transparent fill.
    const QColor c = exported.pixelColor(100, 35);
    EXPECT_GT(c.red(), 200) << c.name().toStdString();
    EXPECT_LT(c.green(), 60) << c.name().toStdString();
}

TEST_F(FrameExport, AFrameThatLostContentIsAFailure)
{
    Figure& line = d.layers[0].frames[0].figures[0];
    FigureFx glow;
    glow.type = FigureFxGlow;
    const struct
    {
        const char* name;
        double layerOpacity;
        bool figureEffect;
        QString error;
    } cases[] = {
        {"layer composite", 0.5, false,
         QStringLiteral(
             "QPainter::begin(export scene) failed after layer FX composite (layer 0).")},
        {"figure pass", 1.0, true,
         QStringLiteral("prepareDrawFigure: QPainter::begin(export scene) failed after figure FBO "
                        "composite (figure id 7).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setLayerOpacity(c.layerOpacity);
        line.fxStack.clear();
        if (c.figureEffect)
            line.fxStack.push_back(glow);
        // Edited in place, as an edit command would, so the resolved frame is built again.
        d.invalidateFinalFrameCache();

        // The export painter cannot be begun again after the offscreen pass: the frame lacks
        // the layer, so it is no image at all and the reason is kept for the export message.
        int begins = 0;
        viewer.exportPainterBegin = [&](QPainter&, QPaintDevice*) {
            ++begins;
            return false;
        };
        viewer.drawFrameOnImage(0, true, false, true);
        EXPECT_GE(begins, 2); // the retry fails the same way
        EXPECT_TRUE(viewer.sceneImage().isNull());
        EXPECT_EQ(viewer.lastExportError, c.error);
        EXPECT_FALSE(viewer.renderingToImage);
        EXPECT_FALSE(viewer.renderingImageWithOpenGl);

        // A failure that does not come back: the retry renders the whole frame.
        begins = 0;
        viewer.exportPainterBegin = [&](QPainter& painter, QPaintDevice* device) {
            return ++begins > 1 && painter.begin(device);
        };
        viewer.drawFrameOnImage(0, true, false, true);
        ASSERT_FALSE(viewer.sceneImage().isNull());
        EXPECT_TRUE(viewer.lastExportError.isEmpty()) << viewer.lastExportError.toStdString();
        EXPECT_LT(viewer.sceneImage().pixelColor(100, 50).red(), 200);
    }
}

TEST_F(FrameExport, OpaqueAndTransparentRendersOfTheSameFrame)
{
    // Opaque: the white background everywhere but the black line.
    viewer.drawFrameOnImage(0, true, false, true);
    QImage image = viewer.sceneImage();
    ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 50), QColor(Qt::white));
    EXPECT_LT(image.pixelColor(100, 50).red(), 40);
    EXPECT_EQ(image.pixelColor(100, 50).alpha(), 255);

    // Transparent: no background at all, the line as before.
    viewer.drawFrameOnImage(0, true, true, true);
    image = viewer.sceneImage();
    ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_EQ(image.pixelColor(100, 10).alpha(), 0);
    EXPECT_EQ(image.pixelColor(5, 50).alpha(), 0);
    EXPECT_EQ(image.pixelColor(100, 50).alpha(), 255);
    EXPECT_LT(image.pixelColor(100, 50).red(), 40);
    EXPECT_FALSE(viewer.renderingToImage);
    EXPECT_FALSE(viewer.renderingImageWithOpenGl);
}

TEST_F(FrameExport, AnExportSizeBelowOnePixelRendersOnePixel)
{
    // 200 x 100 at the smallest scale, 0.01, is 2 x 1; 20 x 10 would be 0.2 x 0.1.
    viewer.setSceneSize(20, 10);
    viewer.setExportPixelScale(0.0);
    viewer.drawFrameOnImage(0, true, false, true);
    const QImage image = viewer.sceneImage();
    ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_EQ(image.size(), QSize(1, 1));
    viewer.setExportPixelScale(1.0);
}

TEST_F(FrameExport, TheThumbnailIsTheFramesPictureSeventyTwoHigh)
{
    const QPixmap thumbnail = d.renderFrameThumbnail(0);
    ASSERT_FALSE(thumbnail.isNull()) << viewer.lastExportError.toStdString();
    // 200 x 100 scaled to 72 high keeps its aspect: 144 x 72.
    EXPECT_EQ(thumbnail.size(), QSize(144, 72));
    const QImage image = thumbnail.toImage();
    EXPECT_LT(image.pixelColor(72, 36).red(), 80); // the line across the middle
    EXPECT_GT(image.pixelColor(72, 5).red(), 240); // white above it
    EXPECT_FALSE(viewer.renderingThumbnail);
}

TEST_F(FrameExport, AThumbnailRendersAtItsOwnSizeIntoTargetsItKeeps)
{
    // A 480 x 270 scene has 128 x 72 thumbnails, 72 / 270 of its size. A red bar 400 wide and
    // 75 high across its middle covers x 10.7 to 117.3 and y 26 to 46 of the thumbnail.
    viewer.setSceneSize(480, 270);
    Figure bar = horizontalLineFigure(Qt::red);
    bar.location = QPointF(-200, 0);
    bar.segments[0].location = QPointF(400, 0);
    bar.segments[0].thickness = 75;
    bar.segments[0].setLengthAndAngle();
    d.layers[0].frames[0].figures = {bar};
    d.layers[0].frames[1].figures = {bar};
    std::vector<QSize> made;
    viewer.exportTargetMadeHook = [&](const QOpenGLFramebufferObject& target) {
        made.push_back(target.size());
    };

    // As an edit of the key asks for it.
    d.updateThumbnail(0);
    ASSERT_EQ(d.thumbnails.count(0), 1u) << viewer.lastExportError.toStdString();
    const QImage thumbnail = d.thumbnails[0].toImage();
    ASSERT_EQ(thumbnail.size(), QSize(128, 72));
    const auto near = [](const QColor& shown, const QColor& wanted) {
        return std::abs(shown.red() - wanted.red()) <= 12 &&
               std::abs(shown.green() - wanted.green()) <= 12 &&
               std::abs(shown.blue() - wanted.blue()) <= 12;
    };
    const struct
    {
        QPoint at;
        QColor colour;
    } pixels[] = {{{64, 36}, Qt::red},   {{20, 30}, Qt::red},   {{108, 42}, Qt::red},
                  {{64, 20}, Qt::white}, {{64, 52}, Qt::white}, {{64, 4}, Qt::white}};
    for (const auto& p : pixels)
        EXPECT_TRUE(near(thumbnail.pixelColor(p.at), p.colour))
            << p.at.x() << ", " << p.at.y() << ": "
            << thumbnail.pixelColor(p.at).name().toStdString();

    // Its targets are of its own size: none larger than the largest target of a full-size render
    // (the scene and an effect margin on every side) scaled down as the picture is, give or
    // take the rounding of each side to whole pixels.
    ASSERT_FALSE(made.empty());
    EXPECT_NE(std::find(made.begin(), made.end(), QSize(128, 72)), made.end());
    const double scale = 72.0 / 270.0;
    const int margin = viewer.glOffscreenEffectMargin;
    const double widest = (480 + 2 * margin) * scale + 2;
    const double tallest = (270 + 2 * margin) * scale + 2;
    for (const QSize& size : made)
        EXPECT_TRUE(size.width() <= widest && size.height() <= tallest)
            << size.width() << " x " << size.height();

    // Kept: the next thumbnail makes none, nor does one after a full-size render, which makes
    // and keeps its own.
    made.clear();
    d.updateThumbnail(1);
    EXPECT_TRUE(made.empty()) << made.size();
    viewer.drawFrameOnImage(0, true, false, true);
    ASSERT_EQ(viewer.sceneImage().size(), QSize(480, 270));
    EXPECT_NE(std::find(made.begin(), made.end(), QSize(480, 270)), made.end());
    made.clear();
    d.updateThumbnail(0);
    viewer.drawFrameOnImage(0, true, false, true);
    EXPECT_TRUE(made.empty()) << made.size();
    viewer.exportTargetMadeHook = nullptr;
}

TEST_F(FrameExport, AThumbnailShowsTheFullRenderScaledDown)
{
    // The small render shows what the scene-size render scaled down showed, for a figure
    // reaching out of the scene and for a translucent layer (composited through a layer target
    // with its effect margin): a 480 x 270 scene.
    viewer.setSceneSize(480, 270);
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(240, 240, 200));
    const struct
    {
        const char* name;
        double x;
        double layerOpacity;
    } cases[] = {
        {"inside", -150, 1.0},
        {"partly outside the scene", 100, 1.0},
        {"on a translucent layer", 100, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Figure bar = horizontalLineFigure(QColor(200, 30, 30));
        bar.location = QPointF(c.x, -20);
        bar.segments[0].location = QPointF(300, 60);
        bar.segments[0].thickness = 40;
        bar.segments[0].setLengthAndAngle();
        d.layers[0].frames[0].figures = {bar};
        setLayerOpacity(c.layerOpacity);
        d.invalidateFinalFrameCache();

        const QPixmap thumbnail = d.renderFrameThumbnail(0);
        ASSERT_FALSE(thumbnail.isNull()) << viewer.lastExportError.toStdString();
        // The thumbnail as it was made before: at the scene's size, then scaled.
        const bool quality = d.highQuality;
        d.highQuality = false;
        viewer.setRenderingThumbnail(true);
        viewer.drawFrameOnImage(0, true, false, false);
        viewer.setRenderingThumbnail(false);
        d.highQuality = quality;
        const QImage full = viewer.sceneImage();
        ASSERT_EQ(full.size(), QSize(480, 270)) << viewer.lastExportError.toStdString();
        const QImage expected = full.scaledToHeight(72, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32);
        const QImage shown = thumbnail.toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), expected.size());
        double total = 0;
        int far = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                const int difference =
                    std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
                total += difference;
                far += difference > 60 ? 1 : 0;
            }
        }
        const int count = shown.width() * shown.height();
        EXPECT_LT(total / count, 4.0);
        EXPECT_LT(far, count / 100);
    }
}

TEST_F(FrameExport, AnImageRenderLeavesTheCanvasCameraAndFrameAsTheyWere)
{
    // Two layers, so that a render that left the canvas on the last layer it drew is seen.
    d.layers.push_back(d.layers[0]);
    // A camera key far from the canvas's own camera, as during a camera drag.
    CameraKeyframe camera;
    camera.offsetX = 40;
    camera.scale = 10;
    camera.rotation = 30;
    d.sceneKeys.cameraAt(0) = camera;
    viewer.cameraOffset = QPointF(3, 4);
    viewer.cameraRotation = 5;
    viewer.cameraScaleValue = 2;
    viewer.cameraZoom = 1.5;
    viewer.currentDrawFrame = 7;
    viewer.displayFrameMode = false;
    viewer.currentDrawLayer = 0;
    for (const bool applyCamera : {true, false}) {
        SCOPED_TRACE(applyCamera);
        viewer.drawFrameOnImage(0, true, false, applyCamera);
        ASSERT_FALSE(viewer.sceneImage().isNull()) << viewer.lastExportError.toStdString();
        EXPECT_EQ(viewer.cameraOffset, QPointF(3, 4));
        EXPECT_EQ(viewer.cameraRotation, 5.0);
        EXPECT_EQ(viewer.cameraScaleValue, 2.0);
        EXPECT_EQ(viewer.cameraZoom, 1.5);
        EXPECT_EQ(viewer.currentDrawFrame, 7);
        EXPECT_EQ(viewer.currentDrawLayer, 0);
        EXPECT_FALSE(viewer.displayFrameMode);
    }
}

TEST_F(FrameExport, MissingExportTargetsAreNamedInTheError)
{
    // An effect margin far beyond any texture size leaves every target of figure size unmade
    // while the scene targets still come out.
    viewer.glOffscreenEffectMargin = 40000;
    viewer.drawFrameOnImage(0, true, false, true);
    EXPECT_TRUE(viewer.sceneImage().isNull());
    EXPECT_EQ(viewer.lastExportError,
              QStringLiteral("Export framebuffer check failed: exportFigureFbo=invalid; "
                             "exportFigureResolvedFbo=invalid; exportFxPingFbo=invalid; "
                             "exportFxChainAFbo=invalid; exportFxChainBFbo=invalid; "
                             "exportFxBlurFbo=invalid; exportFxGlowFbo=invalid; "
                             "exportFxAlphaFbo=invalid; exportLayerCompositeFbo=invalid"));
    EXPECT_FALSE(viewer.renderingToImage);

    // With a sane margin the next render is whole again.
    viewer.glOffscreenEffectMargin = 0;
    viewer.drawFrameOnImage(0, true, false, true);
    EXPECT_FALSE(viewer.sceneImage().isNull()) << viewer.lastExportError.toStdString();
    EXPECT_TRUE(viewer.lastExportError.isEmpty());
}

TEST(FrameExportWithoutContext, AHiddenCanvasGivesTheGenericTexts)
{
    // Never shown: no context, so both attempts fail without an earlier text of their own
    // surviving; the thumbnail caller gets its own wording. (The frame holds a figure: a frame
    // of plain background needs no context.)
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(horizontalLineFigure(Qt::black));
    Viewer viewer;
    viewer.setSceneSize(20, 10);
    viewer.drawFrameOnImage(0, true, false, false);
    EXPECT_TRUE(viewer.sceneImage().isNull());
    EXPECT_EQ(viewer.lastExportError,
              QStringLiteral("No current OpenGL context after makeCurrent() (export size 20x10)."));
    viewer.setRenderingThumbnail(true);
    viewer.drawFrameOnImage(0, true, false, false);
    EXPECT_TRUE(viewer.sceneImage().isNull());
    EXPECT_FALSE(viewer.lastExportError.isEmpty());
    EXPECT_FALSE(viewer.renderingToImage);
}

// A frame of a stop-motion timeline drawn for an export far from the playhead: its capture is
// decoded first, so the frame shows its picture and not an empty key.
TEST_F(FrameExport, AStopMotionCaptureFarFromThePlayheadIsDecodedBeforeItsFrameIsDrawn)
{
    CaptureStore& store = *StopMotionSession::instance().captureStore();
    store.setRootPath(vktest::testTempDir() + QStringLiteral("/caps"));
    ASSERT_TRUE(store.ensureFolders());
    d.layers.assign(1, Layer());
    d.layers[0].role = 1;
    d.images.clear();
    d.imageGroups.clear();
    ImageGroup group;
    group.GroupId = 2;
    const double length = 200.0 * 6 / 8; // the picture spans the scene's width
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("stopmo_%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'));
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(i == 30 ? Qt::red : Qt::blue);
        ASSERT_TRUE(picture.save(store.pathFor(name, CaptureStore::LiveView), "JPG"));
        Image image;
        image.ImageId = i + 1;
        image.CaptureFileName = name;
        d.images.push_back(image);
        group.ImageIds.push_back(image.ImageId);
        Figure figure;
        figure.id = 5;
        figure.setLocation(QPointF(0.0, -length / 2));
        Segment segment;
        segment.id = 1;
        segment.angle = M_PI / 2;
        segment.length = length;
        segment.imageGroupId = 2;
        segment.imageIndex = i;
        segment.buildLocation();
        segment.renderItem = Utilities::instance().getRenderItem(figure, segment);
        figure.addSegment(segment);
        d.layers[0].frames[i].figures.push_back(figure);
    }
    d.imageGroups.push_back(group);
    d.playhead = 0;
    ASSERT_TRUE(d.images[30].pixmap.isNull());

    viewer.drawFrameOnImage(30, true, false, true);
    EXPECT_FALSE(d.images[30].pixmap.isNull());
    const QColor centre = viewer.sceneImage().pixelColor(100, 50);
    EXPECT_GT(centre.red(), 200) << "the frame shows capture 30";
    EXPECT_LT(centre.blue(), 60);
    store.clear();
}

namespace {

// A glow orb of the light effects at the scene centre, drawn in front of the layers from frame 0
// on. Its light is added to what lies under it, so it shows on the black line, not on white.
SceneFx exportGlowOrb()
{
    SceneFx fx;
    fx.type = SceneFxLightEffects;
    fx.enabled = true;
    fx.particleEmitterId = 1;
    fx.particleStartFrame = 0;
    fx.particleEndFrame = -1;
    fx.particleRenderPlacement = 2;
    fx.lightMode = 3;
    fx.lightStartX = 0.0;
    fx.lightStartY = 0.0;
    fx.lightEndX = 0.0;
    fx.lightEndY = 0.0;
    return fx;
}

// The scene keys outlive the fixture: the emitter must not reach the next test.
struct ClearedFxKeys
{
    Director& d;
    ~ClearedFxKeys() { d.sceneKeys.fxKeys.clear(); }
};

int pixelsThatDiffer(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

} // namespace

TEST_F(FrameExport, SceneEmittersAreDrawnIntoExportedFramesAndLeftOutOfHiddenFxThumbnails)
{
    const ClearedFxKeys cleared{d};
    viewer.drawFrameOnImage(0, true, false, true);
    const QImage plain = viewer.sceneImage();
    ASSERT_FALSE(plain.isNull()) << viewer.lastExportError.toStdString();

    d.sceneKeys.fxKeys[0] = {exportGlowOrb()};
    viewer.drawFrameOnImage(0, true, false, true);
    const QImage withOrb = viewer.sceneImage();
    ASSERT_FALSE(withOrb.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_GT(pixelsThatDiffer(plain, withOrb), 0);

    // A thumbnail follows the canvas's switch for effects.
    const bool keptFx = d.viewerFxVisible;
    d.viewerFxVisible = false;
    viewer.setRenderingThumbnail(true);
    viewer.drawFrameOnImage(0, true, false, true);
    viewer.setRenderingThumbnail(false);
    d.viewerFxVisible = keptFx;
    const QImage thumbnail = viewer.sceneImage();
    ASSERT_FALSE(thumbnail.isNull()) << viewer.lastExportError.toStdString();
    EXPECT_EQ(pixelsThatDiffer(plain, thumbnail), 0);
}

TEST_F(FrameExport, AnEmitterOverAnEmptySceneIsNotTakenForAPlainBackground)
{
    const ClearedFxKeys cleared{d};
    // On black, where the orb's added light shows (over white it adds nothing).
    d.layers[0].frames[0].figures.clear();
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::black));
    viewer.drawFrameOnImage(0, true, false, true);
    const QImage plain = viewer.sceneImage();
    ASSERT_FALSE(plain.isNull());
    d.sceneKeys.fxKeys[0] = {exportGlowOrb()};
    viewer.drawFrameOnImage(0, true, false, true);
    ASSERT_FALSE(viewer.sceneImage().isNull()) << viewer.lastExportError.toStdString();
    EXPECT_GT(pixelsThatDiffer(plain, viewer.sceneImage()), 0);
}

namespace {

bool nearExportColour(const QColor& got, const QColor& want)
{
    return std::abs(got.red() - want.red()) <= 2 && std::abs(got.green() - want.green()) <= 2 &&
           std::abs(got.blue() - want.blue()) <= 2;
}

// Blue over the scene's right half, scene x 0 to 100 and y -50 to 50.
Figure blueRightHalf()
{
    Figure blueHalf;
    blueHalf.id = 31;
    Segment bone;
    bone.id = 1;
    DrawingStroke rect = vktest::filledInkRect(QRectF(0.0, -50.0, 100.0, 100.0), Qt::blue);
    rect.hasThickness = true;
    rect.thickness = 0.0;
    bone.drawingStrokes.push_back(rect);
    blueHalf.addSegment(bone);
    return blueHalf;
}

} // namespace

// Frame effects in an exported frame, each over a picture whose result is worked out by hand from
// the effects' formulas. Colour adjust with only the exposure at +1 doubles every channel, the
// rest of the grading being neutral: (200, 100, 50) becomes (400, 200, 100), clamped to
// (255, 200, 100). Chromatic aberration of 4 reads red 4 pixels to the right and blue 4 to the
// left: on the edge at image x 100 between red (left) and blue (right), x 94 stays red, x 97 loses
// its red (read at 101) and x 102 its blue (read at 98), both turning black, and x 106 stays blue.
// Old TV flat (curvature 0, no fringe) on white, with full scan lines 2 pixels apart in red: the
// canvas runs from the picture's top, as on screen, so row r (counted from the top) has
// y = r + 0.5 and scan value 0.5 + 0.5 cos((y + 0.5) pi) = 0.5 + 0.5 cos((r + 1) pi): 0 on the
// even rows and 1 on the odd ones; a dark row takes the line colour, and every row is then dimmed
// to 0.93, so rows 0, 2, ... are (237, 0, 0) and rows 1, 3, ... (237, 237, 237).
TEST_F(FrameExport, FrameEffectsFilterTheExportedFrameAsTheirFormulasSay)
{
    const ClearedFxKeys cleared{d};
    const Figure blueHalf = blueRightHalf();

    SceneFx adjust;
    adjust.type = SceneFxColorAdjust;
    adjust.colorExposure = 1.0;
    SceneFx aberration;
    aberration.type = SceneFxChromaticAberration;
    aberration.chromaAmount = 4.0;
    SceneFx oldTv;
    oldTv.type = SceneFxOldTv;
    oldTv.crtStrength = 1.0;
    oldTv.crtScanlines = 1.0;
    oldTv.crtLineSpacing = 2.0;
    oldTv.crtCurvature = 0.0;
    oldTv.crtRgbFringe = 0.0;
    oldTv.crtLineColor = QColor(255, 0, 0);

    const struct
    {
        const char* name;
        SceneFx fx;
        QColor background;
        std::vector<Figure> figures;
        std::function<void(const QImage&)> check;
    } cases[] = {
        {"colour adjust",
         adjust,
         QColor(200, 100, 50),
         {},
         [](const QImage& image) {
             EXPECT_TRUE(nearExportColour(image.pixelColor(100, 50), QColor(255, 200, 100)))
                 << image.pixelColor(100, 50).name().toStdString();
         }},
        {"chromatic aberration",
         aberration,
         QColor(255, 0, 0),
         {blueHalf},
         [](const QImage& image) {
             const std::pair<int, QColor> expected[] = {{94, QColor(255, 0, 0)},
                                                        {97, QColor(0, 0, 0)},
                                                        {102, QColor(0, 0, 0)},
                                                        {106, QColor(0, 0, 255)}};
             for (const auto& [x, colour] : expected)
                 EXPECT_TRUE(nearExportColour(image.pixelColor(x, 50), colour))
                     << x << ": " << image.pixelColor(x, 50).name().toStdString();
         }},
        {"old TV",
         oldTv,
         QColor(255, 255, 255),
         {},
         [](const QImage& image) {
             const QColor dark(237, 0, 0);
             const QColor light(237, 237, 237);
             for (const int y : {0, 1, 48, 49, 50, 51, 98, 99}) {
                 const bool darkRow = y % 2 == 0;
                 EXPECT_TRUE(nearExportColour(image.pixelColor(100, y), darkRow ? dark : light))
                     << y << ": " << image.pixelColor(100, y).name().toStdString();
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0].figures = c.figures;
        d.sceneKeys.backgroundAt(0).paint = GradientData(c.background);
        d.sceneKeys.fxKeys[0] = {c.fx};
        // The frame's figures changed since the last render.
        d.invalidateFinalFrameCache();
        viewer.drawFrameOnImage(0, true, false, true);
        const QImage image = viewer.sceneImage();
        ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
        ASSERT_EQ(image.size(), QSize(200, 100));
        c.check(image);
    }
}

// The same filters at export scale 2, the 200 x 100 scene exported at 400 x 200: what they
// measure in scene units doubles in pixels.
// - Chromatic aberration of 4 reads red 8 pixels right and blue 8 left: on the red | blue edge
//   at image x 200, x 188 stays red, x 194 loses its red (read at 202) and x 205 its blue (read
//   at 197), both black, and x 212 stays blue.
// - Old TV's fringe of 4, with no scan lines, moves red and blue the same 8 pixels (4 x 2 out of
//   the 400 the canvas is wide), with nothing dimmed.
// - Old TV's scan lines 2 apart become 4 apart: row r has scan 0.5 + 0.5 cos((r + 1) pi / 2),
//   0 on rows 1, 5, ... (the red (237, 0, 0)), 1 on rows 3, 7, ... ((237, 237, 237)) and 0.5 on
//   the even rows, half way: (255, 127.5, 127.5) x 0.93 = (237, 119, 119).
// - Invert followed by a chromatic aberration over a plain (200, 100, 50): the second pass
//   starts from neutral uniforms, so the picture is inverted once, (55, 155, 205).
// - Noise keeps its size in scene units.
TEST_F(FrameExport, FrameEffectsMeasureInSceneUnitsAtExportScaleTwo)
{
    const ClearedFxKeys cleared{d};
    const Figure blueHalf = blueRightHalf();
    SceneFx aberration;
    aberration.type = SceneFxChromaticAberration;
    aberration.chromaAmount = 4.0;
    SceneFx fringe;
    fringe.type = SceneFxOldTv;
    fringe.crtStrength = 1.0;
    fringe.crtScanlines = 0.0;
    fringe.crtCurvature = 0.0;
    fringe.crtRgbFringe = 4.0;
    SceneFx lines;
    lines.type = SceneFxOldTv;
    lines.crtStrength = 1.0;
    lines.crtScanlines = 1.0;
    lines.crtLineSpacing = 2.0;
    lines.crtCurvature = 0.0;
    lines.crtRgbFringe = 0.0;
    lines.crtLineColor = QColor(255, 0, 0);
    SceneFx invert;
    invert.type = SceneFxInvert;

    const auto acrossTheEdge = [](const QImage& image) {
        const std::pair<int, QColor> expected[] = {{188, QColor(255, 0, 0)},
                                                   {194, QColor(0, 0, 0)},
                                                   {205, QColor(0, 0, 0)},
                                                   {212, QColor(0, 0, 255)}};
        for (const auto& [x, colour] : expected)
            EXPECT_TRUE(nearExportColour(image.pixelColor(x, 100), colour))
                << x << ": " << image.pixelColor(x, 100).name().toStdString();
    };
    const struct
    {
        const char* name;
        std::vector<SceneFx> stack;
        QColor background;
        std::vector<Figure> figures;
        std::function<void(const QImage&)> check;
    } cases[] = {
        {"chromatic aberration", {aberration}, QColor(255, 0, 0), {blueHalf}, acrossTheEdge},
        {"old TV fringe", {fringe}, QColor(255, 0, 0), {blueHalf}, acrossTheEdge},
        {"old TV scan lines",
         {lines},
         QColor(255, 255, 255),
         {},
         [](const QImage& image) {
             const QColor dark(237, 0, 0);
             const QColor light(237, 237, 237);
             const QColor half(237, 119, 119);
             for (const int y : {0, 1, 2, 3, 96, 97, 98, 99, 197, 199}) {
                 const QColor expected = y % 2 == 0 ? half : y % 4 == 1 ? dark : light;
                 EXPECT_TRUE(nearExportColour(image.pixelColor(200, y), expected))
                     << y << ": " << image.pixelColor(200, y).name().toStdString();
             }
         }},
        {"invert, then another filter",
         {invert, aberration},
         QColor(200, 100, 50),
         {},
         [](const QImage& image) {
             EXPECT_TRUE(nearExportColour(image.pixelColor(200, 100), QColor(55, 155, 205)))
                 << image.pixelColor(200, 100).name().toStdString();
         }},
    };
    viewer.setExportPixelScale(2.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0].figures = c.figures;
        d.sceneKeys.backgroundAt(0).paint = GradientData(c.background);
        d.sceneKeys.fxKeys[0] = c.stack;
        d.invalidateFinalFrameCache();
        viewer.drawFrameOnImage(0, true, false, true);
        const QImage image = viewer.sceneImage();
        ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
        ASSERT_EQ(image.size(), QSize(400, 200));
        c.check(image);
    }

    // Noise 40 units across over a plain grey: at scale 2 pixel (2x, 2y) reads the noise where
    // pixel (x, y) of the scale 1 frame does, but for a quarter of a pixel, 0.006 of a noise cell.
    SceneFx noise;
    noise.type = SceneFxNoise;
    noise.noiseStrength = 1.0;
    noise.noiseSize = 40.0;
    noise.noiseColor = 0.0;
    d.layers[0].frames[0].figures.clear();
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(128, 128, 128));
    d.sceneKeys.fxKeys[0] = {noise};
    std::vector<QImage> frames;
    for (const double scale : {1.0, 2.0}) {
        viewer.setExportPixelScale(scale);
        d.invalidateFinalFrameCache();
        viewer.drawFrameOnImage(0, true, false, true);
        frames.push_back(viewer.sceneImage());
        ASSERT_FALSE(frames.back().isNull()) << viewer.lastExportError.toStdString();
    }
    ASSERT_EQ(frames[1].size(), QSize(400, 200));
    int darkest = 255;
    int lightest = 0;
    for (int y = 5; y < 100; y += 10)
        for (int x = 5; x < 200; x += 10) {
            const int once = frames[0].pixelColor(x, y).red();
            darkest = std::min(darkest, once);
            lightest = std::max(lightest, once);
            EXPECT_NEAR(frames[1].pixelColor(2 * x, 2 * y).red(), once, 3) << x << ", " << y;
        }
    EXPECT_GT(lightest - darkest, 40) << "the noise shows";
    viewer.setExportPixelScale(1.0);
}
