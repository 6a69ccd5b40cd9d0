// A figure lying just outside the visible area whose effect reaches into it: the figure buffers
// keep room around the area, so the part of the effect that falls inside shows, on the canvas
// and in a GL image render alike.
#include "canvas_draw_fixture.h"

#include "common/test_support.h"
#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/segment.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace {

// A red drop shadow moved `offset` scene units to the right, unblurred.
FigureFx redShadowRight(double offset)
{
    FigureFx shadow;
    shadow.type = FigureFxDropShadow;
    shadow.dropXOffset = offset;
    shadow.dropYOffset = 0.0;
    shadow.dropBlurRadius = 0.0;
    shadow.dropSpread = 0.0;
    shadow.dropColor = QColor(255, 0, 0);
    shadow.dropGradient = GradientData(QColor(255, 0, 0));
    return shadow;
}

// A vertical bar `thickness` units wide centred on scene x `centreX`, from y -100 to 100.
Figure verticalBar(double centreX, double thickness, const QColor& colour)
{
    Figure bar;
    bar.id = 11;
    bar.location = QPointF(centreX, -100);
    bar.color = colour;
    bar.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(0, 200);
    s.thickness = thickness;
    s.setLengthAndAngle();
    bar.addSegment(s);
    return bar;
}

// The unblurred red shadow over anything: pure red, give or take the blending's rounding.
bool isShadowRed(const QColor& c)
{
    return c.red() >= 240 && c.green() <= 15 && c.blue() <= 15;
}

} // namespace

class CanvasEffectMargin : public CanvasDrawFixture
{
protected:
    void SetUp() override
    {
        CanvasDrawFixture::SetUp();
        // Effects show on the canvas preview.
        viewer.fxPreviewShown = true;
    }
};

TEST_F(CanvasEffectMargin, AShadowOfAFigureLeftOfTheWidgetShowsInsideIt)
{
    EXPECT_EQ(viewer.glOffscreenEffectMargin, 256);
    // Scene x maps to widget x 640 + 2.6 x. The bar is 10 units (26 px) wide, centred on widget
    // x -30: it covers -43 to -17, wholly left of the widget. Its shadow, 60 px (60 / 2.6 units)
    // to the right, covers widget x 17 to 43; x 30 is in its middle, x 70 well past it.
    const double centre = (-30.0 - 640.0) / 2.6;
    d.layers[0].frames[0].figures = {verticalBar(centre, 10.0, Qt::white)};
    d.currentTool = Viewer::kMoveTool;
    ASSERT_TRUE(paint());
    const QColor plainInside = at(QPoint(30, 400));
    const QColor plainPast = at(QPoint(70, 400));

    d.layers[0].frames[0].figures[0].fxStack = {redShadowRight(60.0 / 2.6)};
    ASSERT_TRUE(paint());
    const QColor shadowed = at(QPoint(30, 400));
    EXPECT_TRUE(isShadowRed(shadowed)) << shadowed.name().toStdString();
    EXPECT_NE(shadowed, plainInside);
    // Past the shadow nothing changed.
    EXPECT_EQ(at(QPoint(70, 400)), plainPast);
}

// A 200 x 100 scene on white: image x is scene x + 100.
class ImageEffectMargin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
        d.highQuality = true;
        d.setViewer(&viewer);
        viewer.setSceneSize(200, 100);
        viewer.resize(640, 400);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }
    void TearDown() override { d.setViewer(nullptr); }

    QImage render()
    {
        viewer.drawFrameOnImage(0, true, false, true);
        return viewer.sceneImage();
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(ImageEffectMargin, AShadowOfAFigureLeftOfTheImageShowsInsideIt)
{
    // The bar is 20 units wide centred on image x -30 (-40 to -20); its shadow, 50 units to the
    // right, covers image x 10 to 30.
    Figure bar = verticalBar(-130.0, 20.0, Qt::black);
    bar.fxStack = {redShadowRight(50.0)};
    d.layers[0].frames[0].figures = {bar};
    const QImage image = render();
    ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
    ASSERT_EQ(image.size(), QSize(200, 100));
    const QColor shadowed = image.pixelColor(20, 50);
    EXPECT_TRUE(isShadowRed(shadowed)) << shadowed.name().toStdString();
    // Left of the shadow and right of it the background stays.
    EXPECT_EQ(image.pixelColor(4, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::white));
}

TEST_F(ImageEffectMargin, AFigureInsideTheImageStaysWhereItWasDrawn)
{
    // The margin only adds room: a bar inside the image, 20 units wide centred on image x 60
    // (50 to 70), with its shadow 50 units right (100 to 120), lands exactly there.
    Figure bar = verticalBar(-40.0, 20.0, Qt::black);
    bar.fxStack = {redShadowRight(50.0)};
    d.layers[0].frames[0].figures = {bar};
    const QImage image = render();
    ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
    const QColor inside = image.pixelColor(60, 50);
    EXPECT_LE(inside.red(), 15) << inside.name().toStdString();
    const QColor shadowed = image.pixelColor(110, 50);
    EXPECT_TRUE(isShadowRed(shadowed)) << shadowed.name().toStdString();
    for (const int x : {45, 75, 95, 125})
        EXPECT_EQ(image.pixelColor(x, 50), QColor(Qt::white)) << "image x " << x;
}

TEST_F(ImageEffectMargin, FigureTargetsKeepTheMarginOnEverySide)
{
    // 256 pixels on each side of the canvas's own pixels.
    viewer.initGL();
    const QSize canvas = viewer.size() * viewer.devicePixelRatioF();
    ASSERT_NE(viewer.mainFbo, nullptr);
    EXPECT_EQ(viewer.mainFbo->size(), canvas + QSize(512, 512));
    EXPECT_EQ(viewer.groupFbo->size(), canvas + QSize(512, 512));

    // An export of 0 x 0 is a 1 x 1 scene with 513 x 513 figure targets (half 256, quarter 128).
    viewer.ensureExportGlResources(QSize(0, 0));
    ASSERT_NE(viewer.exportFigureFbo, nullptr);
    EXPECT_EQ(viewer.exportSceneFbo->size(), QSize(1, 1));
    EXPECT_EQ(viewer.exportFigureFbo->size(), QSize(513, 513));
    EXPECT_EQ(viewer.exportLayerCompositeFbo->size(), QSize(513, 513));
    EXPECT_EQ(viewer.exportFxPingHalfFbo->size(), QSize(256, 256));
    EXPECT_EQ(viewer.exportFxAlphaQuarterFbo->size(), QSize(128, 128));
}

TEST_F(CanvasEffectMargin, ALayerShadowOfAFigureLeftOfTheWidgetShowsInsideIt)
{
    // The same bar and shadow as above, the shadow now on the layer: the layer's buffer keeps
    // the margin as well.
    const double centre = (-30.0 - 640.0) / 2.6;
    d.layers[0].frames[0].figures = {verticalBar(centre, 10.0, Qt::white)};
    d.currentTool = Viewer::kMoveTool;
    ASSERT_TRUE(paint());
    const QColor plainPast = at(QPoint(70, 400));

    LayerFxKeyframe key;
    key.fxStack = {redShadowRight(60.0 / 2.6)};
    d.layers[0].layerFxKeyframes[0] = key;
    ASSERT_TRUE(paint());
    const QColor shadowed = at(QPoint(30, 400));
    EXPECT_TRUE(isShadowRed(shadowed)) << shadowed.name().toStdString();
    EXPECT_EQ(at(QPoint(70, 400)), plainPast);
}

TEST_F(ImageEffectMargin, ALayerShadowOfAFigureLeftOfTheImageShowsInsideIt)
{
    // The bar 20 units wide at image x -40 to -20, the layer's shadow 50 units right: 10 to 30.
    d.layers[0].frames[0].figures = {verticalBar(-130.0, 20.0, Qt::black)};
    LayerFxKeyframe key;
    key.fxStack = {redShadowRight(50.0)};
    d.layers[0].layerFxKeyframes[0] = key;
    const QImage image = render();
    ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
    const QColor shadowed = image.pixelColor(20, 50);
    EXPECT_TRUE(isShadowRed(shadowed)) << shadowed.name().toStdString();
    EXPECT_EQ(image.pixelColor(4, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::white));
}

TEST_F(ImageEffectMargin, NestedPassesShiftOnlyTheDeviceBeingDrawn)
{
    QImage outer(16, 16, QImage::Format_ARGB32_Premultiplied);
    QImage inner(16, 16, QImage::Format_ARGB32_Premultiplied);
    inner.setDevicePixelRatio(2.0);
    auto shiftOn = [&](QImage& image) {
        QPainter painter(&image);
        viewer.applyGlOffscreenEffectMarginTranslate(painter);
        return painter.transform().dx();
    };

    EXPECT_EQ(viewer.enterGlFigurePassWithEffectMargin(&outer), nullptr);
    EXPECT_EQ(shiftOn(outer), 256.0);
    EXPECT_EQ(shiftOn(inner), 0.0);
    // A pass inside it: the inner device, at pixel ratio 2, moves by 256 device pixels.
    EXPECT_EQ(viewer.enterGlFigurePassWithEffectMargin(&inner), &outer);
    EXPECT_EQ(shiftOn(inner), 128.0);
    EXPECT_EQ(shiftOn(outer), 0.0);
    viewer.leaveGlFigurePassWithEffectMargin(&outer);
    EXPECT_EQ(shiftOn(outer), 256.0);
    viewer.leaveGlFigurePassWithEffectMargin(nullptr);
    EXPECT_EQ(shiftOn(outer), 0.0);
    EXPECT_EQ(viewer.glFigurePassDepth, 0);
    // An unbalanced leave stays at depth 0.
    viewer.leaveGlFigurePassWithEffectMargin(nullptr);
    EXPECT_EQ(viewer.glFigurePassDepth, 0);

    // Without a margin nothing is recorded and nothing moves.
    viewer.glOffscreenEffectMargin = 0;
    EXPECT_EQ(viewer.enterGlFigurePassWithEffectMargin(&outer), nullptr);
    EXPECT_EQ(viewer.glFigurePassDepth, 0);
    EXPECT_EQ(shiftOn(outer), 0.0);
    viewer.leaveGlFigurePassWithEffectMargin(nullptr);
}

TEST_F(ImageEffectMargin, AClippedChildOfAFigureWithEffectsStaysInsideItsClip)
{
    // A filled circle of radius 40 about the scene origin clips a blue bar 40 wide running from
    // y 40 up to y -120. The figure's shadow lies far outside the image, so only its figure
    // buffer (with the margin) is in play. Inside the circle (image (100, 30)) the bar shows;
    // above it (image (100, 5), scene y -45) it is clipped away.
    for (const int hostAlpha : {255, 230}) {
        SCOPED_TRACE(hostAlpha);
        Figure host;
        host.id = 1;
        host.location = QPointF(0.0, -40.0);
        host.thickness = 1.0;
        host.color = QColor(0, 0, 0, hostAlpha);
        Segment region;
        region.id = 1;
        region.location = QPointF(0.0, 80.0);
        region.thickness = 1.0;
        region.setLengthAndAngle();
        region.type = 1;
        region.filled = true;
        region.useSegmentColor = true;
        region.setColor(Qt::white);
        region.setFillColor(Qt::white);
        region.clipsChildren = true;
        host.addSegment(region);
        Segment bar;
        bar.id = 2;
        bar.parent = 1;
        bar.location = QPointF(0.0, -160.0);
        bar.thickness = 40.0;
        bar.setLengthAndAngle();
        bar.clipToParent = true;
        bar.useSegmentColor = true;
        bar.setColor(QColor(20, 40, 230));
        host.addSegment(bar);
        host.fxStack = {redShadowRight(1000.0)};
        d.layers[0].frames[0].figures = {host};
        const QImage image = render();
        ASSERT_FALSE(image.isNull()) << viewer.lastExportError.toStdString();
        const QColor inside = image.pixelColor(100, 30);
        EXPECT_GT(inside.blue(), 180) << inside.name().toStdString();
        EXPECT_LT(inside.red(), 90) << inside.name().toStdString();
        EXPECT_EQ(image.pixelColor(100, 5), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(180, 30), QColor(Qt::white));
    }
}

namespace {

// How far the middle of a bar strays across its own axis: the bar's red pixels, turned into
// the frame of their principal axis, binned along it over its middle half; the spread of the
// bins' mean offsets.
double barWaveSpread(const QImage& image)
{
    std::vector<QPointF> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                points.emplace_back(x, y);
        }
    if (points.size() < 100)
        return 0.0;
    QPointF mean;
    for (const QPointF& p : points)
        mean += p;
    mean /= double(points.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const QPointF& p : points) {
        const QPointF q = p - mean;
        sxx += q.x() * q.x();
        syy += q.y() * q.y();
        sxy += q.x() * q.y();
    }
    const double angle = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
    const QPointF along(std::cos(angle), std::sin(angle));
    const QPointF across(-along.y(), along.x());
    double lo = 1e300, hi = -1e300;
    for (const QPointF& p : points) {
        const double u = QPointF::dotProduct(p - mean, along);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    const int bins = 24;
    std::vector<double> sum(bins, 0.0);
    std::vector<int> count(bins, 0);
    const double from = lo + (hi - lo) * 0.25;
    const double width = (hi - lo) * 0.5 / bins;
    for (const QPointF& p : points) {
        const int b = int(std::floor((QPointF::dotProduct(p - mean, along) - from) / width));
        if (b < 0 || b >= bins)
            continue;
        sum[std::size_t(b)] += QPointF::dotProduct(p - mean, across);
        ++count[std::size_t(b)];
    }
    double least = 1e300, most = -1e300;
    for (int b = 0; b < bins; ++b) {
        if (count[std::size_t(b)] == 0)
            continue;
        const double m = sum[std::size_t(b)] / count[std::size_t(b)];
        least = std::min(least, m);
        most = std::max(most, m);
    }
    return most - least;
}

} // namespace

// A horizontal bar whose Wave runs along it (angle 0, height 8, width 40) undulates across its
// axis by twice the height, 2 x 8 x 2.6 px on this canvas. Turned with the view, it undulates
// across its turned axis the same way.
TEST_F(CanvasEffectMargin, AWaveTurnsWithTheFigureWhenTheViewTurns)
{
    Figure bar;
    bar.id = 12;
    bar.location = QPointF(-120, 0);
    bar.color = QColor(255, 0, 0);
    bar.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(240, 0);
    s.thickness = 8.0;
    s.setLengthAndAngle();
    bar.addSegment(s);
    FigureFx wave;
    wave.type = FigureFxWave;
    wave.waveHeight = 8.0;
    wave.waveWidth = 40.0;
    wave.waveAngle = 0.0;
    wave.waveSpeed = 0.0;
    bar.fxStack = {wave};
    d.layers[0].frames[0].figures = {bar};
    d.currentTool = Viewer::kMoveTool;
    ASSERT_TRUE(paint());
    const double straight = barWaveSpread(image);
    EXPECT_GT(straight, 2 * 8 * 2.6 * 0.6);

    viewer.applyViewRotation(45.0, QPointF(640, 400), true);
    ASSERT_TRUE(paint());
    const double turned = barWaveSpread(image);
    EXPECT_NEAR(turned, straight, straight * 0.25);
}
