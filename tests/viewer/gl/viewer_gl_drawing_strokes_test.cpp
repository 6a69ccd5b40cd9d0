// The drawing strokes of a figure on the GL path and on the painter path, and the mesh cache
// that keeps each segment's stroke meshes.
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/drawing_stroke_meshes.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"
#include "seams/manual_clock.h"
#include "textures/brush_textures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

ThickCubic straightSpan(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    return c;
}

std::vector<ThickCubic> polygonSpans(const std::vector<QPointF>& points)
{
    std::vector<ThickCubic> spans;
    for (std::size_t i = 0; i < points.size(); ++i)
        spans.push_back(straightSpan(points[i], points[(i + 1) % points.size()]));
    return spans;
}

DrawingStroke lineStroke(QPointF a, QPointF b, const QString& id, const QColor& colour)
{
    DrawingStroke s;
    s.curves = {straightSpan(a, b)};
    s.id = id;
    s.color = colour;
    s.hasColor = true;
    s.thickness = 8.0;
    s.hasThickness = true;
    return s;
}

// One segment holding the strokes, at the scene origin.
Figure drawingFigure(std::vector<DrawingStroke> strokes)
{
    Figure f;
    f.id = 7;
    f.thickness = 8.0;
    f.setColor(QColor(0, 0, 0));
    Segment s;
    s.id = 1;
    s.parent = -1;
    s.thickness = 1.0;
    s.drawingStrokes = strokes;
    f.segments.push_back(s);
    return f;
}

double differingFraction(const QImage& a, const QImage& b)
{
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int delta =
                std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                          std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
            differ += delta > 40 ? 1 : 0;
        }
    return double(differ) / (a.width() * a.height());
}

int coveredPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    return n;
}

} // namespace

class DrawingStrokesGl : public ::testing::Test
{
protected:
    static constexpr int kSide = 200;

    void SetUp() override
    {
        d.setViewer(&viewer);
        viewer.resize(320, 200);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.makeCurrent();
        fbo = std::make_unique<QOpenGLFramebufferObject>(kSide, kSide);
        device = std::make_unique<QOpenGLPaintDevice>(QSize(kSide, kSide));
        viewer.fxPaintTargetFbo = fbo.get();
        viewer.fxPaintTargetDevice = device.get();
        viewer.fxPreviewShown = false;
        // Scene units are target pixels.
        viewer.origin = QPointF(0, 0);
        viewer.quantizedZoom = 1.0;
        d.currentTool = 0;
    }
    void TearDown() override
    {
        viewer.fxPaintTargetFbo = nullptr;
        viewer.fxPaintTargetDevice = nullptr;
        viewer.makeCurrent();
        device.reset();
        fbo.reset();
        viewer.doneCurrent();
        d.setViewer(nullptr);
    }

    QImage drawOnGl(Figure& figure)
    {
        viewer.makeCurrent();
        fbo->bind();
        auto* f = QOpenGLContext::currentContext()->functions();
        f->glViewport(0, 0, kSide, kSide);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);
        QPainter painter(device.get());
        painter.setRenderHint(QPainter::Antialiasing);
        viewer.drawFigure(painter, figure, false, false, false, false, -1);
        viewer.endStampNativePainting(painter);
        painter.end();
        return fbo->toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Meshes in scene space drawn by the ink program with the canvas's view, each in black.
    QImage drawMeshesOnGl(const std::vector<DrawingStrokeMesh>& meshes)
    {
        viewer.makeCurrent();
        fbo->bind();
        auto* f = QOpenGLContext::currentContext()->functions();
        f->glViewport(0, 0, kSide, kSide);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);
        QPainter painter(device.get());
        painter.setRenderHint(QPainter::Antialiasing);
        viewer.setPainterTransform(painter, false);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            if (meshes[i].indices.empty())
                continue;
            EXPECT_TRUE(viewer.drawInkMeshGl(painter, meshes[i], Qt::black, 99, int(i), 0x5EED, 0,
                                             nullptr, nullptr, nullptr, 0, nullptr, false, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, false));
        }
        viewer.endStampNativePainting(painter);
        painter.end();
        return fbo->toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QImage drawOnImage(Figure& figure)
    {
        QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        viewer.drawFigure(painter, figure, false, false, false, false, -1);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    Director& d = Director::instance();
    Viewer viewer;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    std::unique_ptr<QOpenGLPaintDevice> device;
};

TEST_F(DrawingStrokesGl, ThreeStrokesReadBackAlikeOnBothPaths)
{
    // A tile of vertical bars 16 units wide.
    QImage tile(128, 128, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if ((x / 16) % 2 == 0)
                tile.setPixelColor(x, y, Qt::white);
    viewer.textureSourceOverride = [&](Viewer::TextureSourceKind kind, int index) {
        return kind == Viewer::TextureSourceKind::TileBrush && index == 3 ? QPixmap::fromImage(tile)
                                                                          : QPixmap();
    };

    DrawingStroke plain = lineStroke({20, 20}, {180, 30}, "plain", QColor(200, 0, 0));
    DrawingStroke filled;
    filled.curves = polygonSpans({{30, 60}, {170, 60}, {170, 150}, {30, 150}});
    filled.holeContours = {polygonSpans({{80, 90}, {120, 90}, {120, 120}, {80, 120}})};
    filled.id = "filled";
    filled.filled = true;
    filled.closed = true;
    filled.color = QColor(0, 0, 0);
    filled.hasColor = true;
    filled.thickness = 4.0;
    filled.hasThickness = true;
    filled.fillGradient.stops = {{0.0, QColor(255, 200, 0)}, {1.0, QColor(0, 120, 255)}};
    filled.fillGradient.angle = 0.0;
    filled.hasFillGradient = true;
    filled.fillPaintMode = 1;
    filled.hasFillPaintMode = true;
    DrawingStroke tiled = lineStroke({20, 180}, {180, 175}, "tiled", QColor(0, 150, 0));
    tiled.thickness = 14.0;
    tiled.brush.index = 3;
    tiled.hasBrush = true;

    Figure figure = drawingFigure({plain, filled, tiled});
    const QImage gl = drawOnGl(figure);
    Figure again = drawingFigure({plain, filled, tiled});
    const QImage painted = drawOnImage(again);

    // Something of each stroke is there: the red line, the gradient fill (orange at its left,
    // blue at its right), the hole left empty and the bars of the tile.
    EXPECT_GT(gl.pixelColor(100, 25).red(), 150);
    EXPECT_GT(gl.pixelColor(40, 100).red(), 200);
    EXPECT_GT(gl.pixelColor(160, 100).blue(), 150);
    EXPECT_EQ(gl.pixelColor(100, 105).alpha(), 0);
    EXPECT_GT(coveredPixels(gl), 12000);
    EXPECT_LT(differingFraction(gl, painted), 0.02);
}

// A filled square of scene-space ink, (30, 40) to (170, 160), on a bone that narrows to 0.4 of
// its width, and the same on a wobbling figure: the fill follows the outline's warp on the
// painter path as it does on the GL canvas.
TEST_F(DrawingStrokesGl, AFillOnATaperedOrWobblingFigureFollowsItsOutlineOnBothPaths)
{
    DrawingStroke filled;
    filled.curves = polygonSpans({{30, 40}, {170, 40}, {170, 160}, {30, 160}});
    filled.id = "filled";
    filled.filled = true;
    filled.closed = true;
    filled.color = QColor(0, 0, 0);
    filled.hasColor = true;
    filled.hasThickness = true;
    filled.fillGradient = GradientData::solid(QColor(0, 120, 255));
    filled.hasFillGradient = true;
    auto make = [&](bool taper, bool wobble) {
        Figure figure = drawingFigure({filled});
        figure.location = QPointF(10, 100);
        Segment& bone = figure.segments[0];
        bone.location = QPointF(180, 0);
        bone.setLengthAndAngle();
        if (taper)
            bone.taperEnd = 0.4;
        figure.wobble = wobble;
        figure.wobbleAmplitude = 6.0;
        figure.wobbleBoil = false;
        // A hairline outline, so that the fill's own edge shows.
        figure.segments[0].drawingStrokes[0].thickness = wobble ? 0.5 : 4.0;
        return figure;
    };

    // Tapered: the two read-backs agree.
    Figure tapered = make(true, false);
    const QImage gl = drawOnGl(tapered);
    Figure taperedAgain = make(true, false);
    EXPECT_GT(coveredPixels(gl), 8000);
    EXPECT_LT(differingFraction(gl, drawOnImage(taperedAgain)), 0.05);

    // Wobbling (shown in the effects preview): on both paths some of the fill lies outside the
    // square it would fill unwobbled.
    viewer.fxPreviewShown = true;
    auto fillOutsideSquare = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool fill = c.blue() > 200 && c.red() < 60 && c.alpha() > 200;
                n += fill && (x < 29 || x > 170 || y < 39 || y > 160) ? 1 : 0;
            }
        return n;
    };
    Figure wobbling = make(false, true);
    EXPECT_GT(fillOutsideSquare(drawOnGl(wobbling)), 5);
    Figure wobblingAgain = make(false, true);
    EXPECT_GT(fillOutsideSquare(drawOnImage(wobblingAgain)), 5);
    viewer.fxPreviewShown = false;
}

TEST_F(DrawingStrokesGl, OneMoreStrokeBuildsOneMeshPairAndTranslucencyRebuildsAll)
{
    std::vector<DrawingStroke> strokes;
    for (int i = 0; i < 50; ++i)
        strokes.push_back(lineStroke({10.0, 2.0 + 3.9 * i}, {190.0, 2.0 + 3.9 * i},
                                     QStringLiteral("s%1").arg(i), QColor(0, 0, 0)));
    Figure figure = drawingFigure(strokes);
    drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 50);
    drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 50); // unchanged: reused

    strokes.insert(strokes.begin() + 20, lineStroke({5, 100}, {195, 110}, "new", Qt::black));
    figure.segments[0].drawingStrokes = strokes;
    drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 51);
    const auto* entry = &viewer.drawingStrokeGlCache[Viewer::drawingStrokeGlCacheKey(7, 1)];
    ASSERT_EQ(entry->strokeMeshes.size(), 51u);
    EXPECT_EQ(entry->strokeIds[20], QStringLiteral("new"));

    strokes[3].color = QColor(0, 0, 0, 128);
    figure.segments[0].drawingStrokes = strokes;
    drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 51 + 51);
}

TEST_F(DrawingStrokesGl, AnInsertTogetherWithAnotherChangeRebuildsEverything)
{
    std::vector<DrawingStroke> strokes = {lineStroke({10, 20}, {190, 20}, "a", Qt::black),
                                          lineStroke({10, 60}, {190, 60}, "b", Qt::black)};
    Figure figure = drawingFigure(strokes);
    drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 2);
    // Stroke "a" moves while "c" is added: the old mesh of "a" must not survive.
    strokes[0] = lineStroke({10, 120}, {190, 120}, "a", Qt::black);
    strokes.push_back(lineStroke({10, 160}, {190, 160}, "c", Qt::black));
    figure.segments[0].drawingStrokes = strokes;
    const QImage image = drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 2 + 3);
    EXPECT_EQ(image.pixelColor(100, 20).alpha(), 0);
    EXPECT_GT(image.pixelColor(100, 120).alpha(), 200);
}

// One stroke replaced by another (the same count, one id changed): every mesh is built again,
// and the old stroke's ink is gone.
TEST_F(DrawingStrokesGl, AStrokeReplacedByAnotherRebuildsEverything)
{
    std::vector<DrawingStroke> strokes = {lineStroke({10, 20}, {190, 20}, "a", Qt::black),
                                          lineStroke({10, 60}, {190, 60}, "b", Qt::black),
                                          lineStroke({10, 100}, {190, 100}, "c", Qt::black)};
    Figure figure = drawingFigure(strokes);
    drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 3);
    strokes[1] = lineStroke({10, 140}, {190, 140}, "d", Qt::black);
    figure.segments[0].drawingStrokes = strokes;
    const QImage image = drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 3 + 3);
    EXPECT_EQ(image.pixelColor(100, 60).alpha(), 0);
    EXPECT_GT(image.pixelColor(100, 140).alpha(), 200);
    EXPECT_GT(image.pixelColor(100, 20).alpha(), 200);
    const auto& entry = viewer.drawingStrokeGlCache[Viewer::drawingStrokeGlCacheKey(7, 1)];
    ASSERT_EQ(entry.strokeIds.size(), 3u);
    EXPECT_EQ(entry.strokeIds[1], QStringLiteral("d"));

    // The same line under another id is another stroke (its id seeds a lively brush's widths and
    // names its mesh for later edits): built again.
    strokes[1] = lineStroke({10, 140}, {190, 140}, "e", Qt::black);
    figure.segments[0].drawingStrokes = strokes;
    drawOnGl(figure);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, 3 + 3 + 3);
    const auto& again = viewer.drawingStrokeGlCache[Viewer::drawingStrokeGlCacheKey(7, 1)];
    ASSERT_EQ(again.strokeIds.size(), 3u);
    EXPECT_EQ(again.strokeIds[1], QStringLiteral("e"));
}

TEST_F(DrawingStrokesGl, TheSameFigureDrawnAgainUploadsNothing)
{
    Figure figure = drawingFigure({lineStroke({10, 20}, {190, 20}, "a", Qt::black)});
    drawOnGl(figure);
    const int uploads = viewer.inkMeshUploads;
    drawOnGl(figure);
    EXPECT_EQ(viewer.inkMeshUploads, uploads);
}

TEST_F(DrawingStrokesGl, AStampStrokeIsDrawnByThePainterWhenItsGlDrawFails)
{
    viewer.textureSourceOverride = [](Viewer::TextureSourceKind kind, int) {
        QPixmap tip(16, 16);
        tip.fill(kind == Viewer::TextureSourceKind::StampTip ? Qt::white : Qt::transparent);
        return tip;
    };
    DrawingStroke stamped = lineStroke({20, 100}, {180, 100}, "stamped", QColor(0, 0, 200));
    stamped.thickness = 12.0;
    stamped.brush.index = 100;
    stamped.hasBrush = true;
    const auto inkedAlongTheLine = [](const QImage& image) {
        int inked = 0;
        for (int x = 30; x <= 170; x += 10)
            inked += image.pixelColor(x, 100).alpha() > 100 ? 1 : 0;
        return inked;
    };

    Figure onGl = drawingFigure({stamped});
    const QImage gl = drawOnGl(onGl);
    EXPECT_GE(inkedAlongTheLine(gl), 12);
    EXPECT_EQ(gl.pixelColor(100, 150).alpha(), 0);
    const int glDraws = viewer.stampGlDraws;
    EXPECT_GE(glDraws, 1);

    // Without stamp programs the GL draw declines; the stroke still shows.
    viewer.makeCurrent();
    viewer.destroyStampGlObjects();
    Figure fallback = drawingFigure({stamped});
    const QImage painted = drawOnGl(fallback);
    EXPECT_EQ(viewer.stampGlDraws, glDraws);
    EXPECT_GE(inkedAlongTheLine(painted), 12);
    EXPECT_FALSE(viewer.inkNativePaintingBegun());

    // On an image the painter path draws the same stamps.
    Figure onImage = drawingFigure({stamped});
    EXPECT_GE(inkedAlongTheLine(drawOnImage(onImage)), 12);
}

// A filled square (40, 40) to (160, 160) whose outline, 8 wide, is black at half opacity, with
// the ink renderer's program refused, as by a driver that cannot link it: the painter draws the
// stroke instead, its fill and its outline each once, as on an image; on a fill-only clipping
// host too, whose outline comes in the pass after its children.
TEST_F(DrawingStrokesGl, AStrokeTheInkRendererCannotDrawIsPaintedOnceOverItsFill)
{
    viewer.inkProgramTried = true;
    DrawingStroke square;
    square.curves = polygonSpans({{40, 40}, {160, 40}, {160, 160}, {40, 160}});
    square.id = "square";
    square.filled = true;
    square.closed = true;
    square.color = QColor(0, 0, 0, 128);
    square.hasColor = true;
    square.thickness = 8.0;
    square.hasThickness = true;
    square.fillGradient = GradientData::solid(QColor(0, 120, 255));
    square.hasFillGradient = true;
    // On the outline, 2 units outside the fill: the line's half opacity once, not 3/4 as when
    // painted twice.
    const QPoint onTheLine(38, 100);
    const QPoint inside(100, 100);
    for (const bool fillOnlyHost : {false, true}) {
        SCOPED_TRACE(fillOnlyHost ? "a fill-only clipping host" : "a plain segment");
        auto make = [&] {
            Figure figure = drawingFigure({square});
            figure.segments[0].clipsChildren = fillOnlyHost;
            figure.segments[0].clipMaskMode = fillOnlyHost ? 1 : 0;
            return figure;
        };
        Figure onGl = make();
        const QImage gl = drawOnGl(onGl);
        EXPECT_EQ(viewer.inkProgram, nullptr);
        Figure onImage = make();
        const QImage painted = drawOnImage(onImage);
        for (const QImage* picture : {&gl, &painted}) {
            SCOPED_TRACE(picture == &gl ? "on GL" : "on an image");
            EXPECT_NEAR(picture->pixelColor(onTheLine).alpha(), 128, 8);
            EXPECT_GT(picture->pixelColor(inside).blue(), 100);
            EXPECT_LT(picture->pixelColor(inside).red(), 40);
        }
    }
}

namespace {

// Pixels with ink in the rows around y.
int inkedAround(const QImage& image, int y)
{
    int n = 0;
    for (int row = y - 12; row <= y + 12; ++row)
        for (int x = 20; x < 180; ++x)
            n += image.pixelColor(x, row).alpha() > 40 ? 1 : 0;
    return n;
}

} // namespace

// No picture is given by the test: the tip of brush 100 and texture 3 are the generated ones.
TEST_F(DrawingStrokesGl, GeneratedTipsAndTexturesPutInkOnTheCanvas)
{
    DrawingStroke stamped = lineStroke({20, 60}, {180, 60}, "stamped", QColor(0, 0, 200));
    stamped.thickness = 14.0;
    stamped.brush.index = 100;
    stamped.hasBrush = true;
    DrawingStroke textured = lineStroke({20, 140}, {180, 140}, "textured", QColor(0, 150, 0));
    textured.thickness = 14.0;
    textured.brush.index = 3;
    textured.hasBrush = true;
    Figure figure = drawingFigure({stamped, textured});
    const QImage gl = drawOnGl(figure);
    EXPECT_GT(inkedAround(gl, 60), 300);
    EXPECT_GT(inkedAround(gl, 140), 300);
    EXPECT_EQ(gl.pixelColor(100, 100).alpha(), 0);
    Figure again = drawingFigure({stamped, textured});
    const QImage painted = drawOnImage(again);
    EXPECT_GT(inkedAround(painted, 60), 300);
    EXPECT_GT(inkedAround(painted, 140), 300);
}

// A project opened later may put its own stamp at an index a closed one used: the canvas must
// not keep drawing the old upload.
TEST_F(DrawingStrokesGl, AProjectStampPutBackWithOtherPixelsIsUploadedAfresh)
{
    QPixmap opaque(16, 16);
    opaque.fill(Qt::white);
    ASSERT_EQ(BrushTextures::registerProjectStampVariants({opaque}, 150, "P"), 150);
    DrawingStroke stamped = lineStroke({20, 100}, {180, 100}, "stamped", QColor(0, 0, 200));
    stamped.thickness = 14.0;
    stamped.brush.index = 150;
    stamped.hasBrush = true;
    Figure first = drawingFigure({stamped});
    EXPECT_GT(inkedAround(drawOnGl(first), 100), 1000);
    viewer.makeCurrent();
    const auto uploaded = viewer.getOrUploadStampTipTexture(150);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(viewer.getOrUploadStampTipTexture(150), uploaded);

    // The next project's stamp at 150 is transparent: the stroke shows nothing.
    BrushTextures::clearProjectEmbeddedStamps();
    QPixmap clear(16, 16);
    clear.fill(Qt::transparent);
    ASSERT_EQ(BrushTextures::registerProjectStampVariants({clear}, 150, "Q"), 150);
    Figure second = drawingFigure({stamped});
    EXPECT_EQ(inkedAround(drawOnGl(second), 100), 0);
    viewer.makeCurrent();
    EXPECT_NE(viewer.getOrUploadStampTipTexture(150), uploaded);

    viewer.invalidateStampTipTexture(150);
    EXPECT_FALSE(viewer.stampTipTextures.contains(150));
}

namespace {

// A filled figure whose fill is the square (40, 40)..(160, 160) in a textured paint; its one
// bone has no width and draws nothing.
Figure texturedFillFigure(const FillTextureSettings& texture, const QColor& colour)
{
    Figure f;
    f.id = 9;
    f.thickness = 0.0;
    Segment s;
    s.id = 1;
    s.parent = -1;
    s.location = QPointF(10, 0);
    s.setLengthAndAngle();
    f.segments.push_back(s);
    f.filled = true;
    f.fillGradient = GradientData(colour);
    f.fillTexture = texture;
    QPainterPath square;
    square.addRect(40, 40, 120, 120);
    f.fillPath = square;
    return f;
}

// Mean colour of the 10 x 10 blocks of the square, compared block by block.
double largestBlockDifference(const QImage& a, const QImage& b)
{
    double worst = 0.0;
    for (int by = 45; by + 10 <= 155; by += 10)
        for (int bx = 45; bx + 10 <= 155; bx += 10) {
            double sum[2][4] = {};
            for (int y = by; y < by + 10; ++y)
                for (int x = bx; x < bx + 10; ++x) {
                    const QColor p[2] = {a.pixelColor(x, y), b.pixelColor(x, y)};
                    for (int k = 0; k < 2; ++k) {
                        sum[k][0] += p[k].red();
                        sum[k][1] += p[k].green();
                        sum[k][2] += p[k].blue();
                        sum[k][3] += p[k].alpha();
                    }
                }
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(sum[0][c] - sum[1][c]) / 100.0);
        }
    return worst;
}

} // namespace

TEST_F(DrawingStrokesGl, ATexturedFillPaintsAlikeOnThePainterAndOnGl)
{
    // Bars 16 texels wide, black and white, both opaque: a grey tile tints the fill opaquely.
    QImage bars(128, 128, QImage::Format_ARGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            bars.setPixelColor(x, y, (x / 16) % 2 == 0 ? Qt::white : Qt::black);
    const int tile = BrushTextures::registerUserTile(QPixmap::fromImage(bars), -1,
                                                     QStringLiteral("Bars"), 128, 128, false);
    ASSERT_GE(tile, 5000);
    struct Case
    {
        const char* name;
        int index;
        double scale;
    };
    const Case cases[] = {{"grey tile", tile, 128.0},
                          {"grey tile, larger", tile, 200.0},
                          {"generated texture", 3, 128.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillTextureSettings texture;
        texture.index = c.index;
        texture.scale = c.scale;
        Figure onGl = texturedFillFigure(texture, QColor(0, 90, 200));
        const QImage gl = drawOnGl(onGl);
        Figure onImage = texturedFillFigure(texture, QColor(0, 90, 200));
        const QImage painted = drawOnImage(onImage);
        // The texture is there on the painter path: not one flat colour.
        const QColor first = painted.pixelColor(60, 100);
        bool varies = false;
        for (int x = 41; x < 160 && !varies; ++x)
            varies = painted.pixelColor(x, 100) != first;
        EXPECT_TRUE(varies);
        EXPECT_EQ(painted.pixelColor(20, 20).alpha(), 0);
        EXPECT_LT(largestBlockDifference(gl, painted), 24.0);
    }
}

namespace {

// Rows of small wiggly strokes, each cubic 5 units long: zoomed out to a quarter, a cubic spans
// little more than a pixel.
std::vector<DrawingStroke> scribbleStrokes()
{
    std::vector<DrawingStroke> strokes;
    for (int row = 0; row < 12; ++row) {
        DrawingStroke s;
        QPointF at(12.0, 12.0 + 14.0 * row);
        for (int i = 0; i < 34; ++i) {
            ThickCubic c;
            const double bend = (i + row) % 2 == 0 ? 3.0 : -3.0;
            c.p0 = at;
            c.cp1 = at + QPointF(1.5, bend);
            c.cp2 = at + QPointF(3.5, bend);
            c.p3 = at + QPointF(5.0, 0.4 * (row % 3 - 1));
            at = c.p3;
            s.curves.push_back(c);
        }
        s.id = QStringLiteral("row%1").arg(row);
        s.color = Qt::black;
        s.hasColor = true;
        s.thickness = 6.0;
        s.hasThickness = true;
        strokes.push_back(s);
    }
    return strokes;
}

std::size_t meshTriangles(const std::vector<DrawingStrokeMesh>& meshes)
{
    std::size_t n = 0;
    for (const DrawingStrokeMesh& m : meshes)
        n += m.indices.size() / 3;
    return n;
}

bool inked(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).alpha() > 127;
}

// Pixels inked in one picture and not in the other, and the inked pixels of the reference that
// touch an empty one (the length of its edges, in pixels).
std::pair<int, int> flippedAndEdgePixels(const QImage& drawn, const QImage& reference)
{
    int flipped = 0, edge = 0;
    for (int y = 1; y + 1 < reference.height(); ++y)
        for (int x = 1; x + 1 < reference.width(); ++x) {
            flipped += inked(drawn, x, y) != inked(reference, x, y) ? 1 : 0;
            if (inked(reference, x, y) &&
                (!inked(reference, x - 1, y) || !inked(reference, x + 1, y) ||
                 !inked(reference, x, y - 1) || !inked(reference, x, y + 1)))
                ++edge;
        }
    return {flipped, edge};
}

} // namespace

// Through the canvas's figure drawing at four zooms, against the full meshes (built with no
// tolerance) drawn by the same ink program: zoomed out the meshes are thinner and the picture
// differs only where a pixel's centre lies within the on-screen tolerance of an edge; at 100 %
// and closer the meshes are the full ones and the picture is the same to the pixel.
TEST_F(DrawingStrokesGl, ZoomedOutInkIsMeshedThinnerAndDrawsTheSamePixels)
{
    const struct
    {
        double zoom;
        bool thinner;
        double screenTolerance; // pixels, at this zoom
    } cases[] = {{0.25, true, 0.125}, {0.6, true, 0.15}, {1.0, false, 0.0}, {4.0, false, 0.0}};
    const quint64 key = Viewer::drawingStrokeGlCacheKey(7, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        viewer.quantizedZoom = c.zoom;
        Figure figure = drawingFigure(scribbleStrokes());
        const QImage drawn = drawOnGl(figure);

        std::vector<DrawingStrokeMesh> full;
        for (const DrawingStroke& s : figure.segments[0].drawingStrokes)
            full.push_back(buildDrawingStrokeMeshForStroke(figure, s, figure.drawingStrokeSmoothing,
                                                           nullptr, &figure.segments[0],
                                                           DrawingInkSampleOptions(), false));
        const QImage reference = drawMeshesOnGl(full);

        const auto& cache =
            c.thinner ? viewer.drawingStrokeGlCacheThin : viewer.drawingStrokeGlCache;
        ASSERT_TRUE(cache.contains(key));
        const std::vector<DrawingStrokeMesh>& used = cache[key].strokeMeshes;
        ASSERT_EQ(used.size(), full.size());
        const auto [flipped, edge] = flippedAndEdgePixels(drawn, reference);
        EXPECT_GT(edge, 500);
        if (c.thinner) {
            EXPECT_LT(meshTriangles(used) * 2, meshTriangles(full));
            // A pixel flips only when its centre lies between the two pictures' edges, at most
            // the tolerance apart: about tolerance × edge length pixels at worst.
            EXPECT_LE(flipped, int(std::ceil(c.screenTolerance * edge)) + 4);
        } else {
            for (std::size_t i = 0; i < full.size(); ++i) {
                EXPECT_EQ(used[i].vertices, full[i].vertices);
                EXPECT_EQ(used[i].indices, full[i].indices);
            }
            EXPECT_EQ(flipped, 0);
        }
    }
}

// Zooming within one scale bucket keeps the meshes; crossing into another builds them once; the
// full meshes stay cached beside the thinner ones, so going back builds nothing.
TEST_F(DrawingStrokesGl, ThinnerMeshesAreRebuiltOnlyWhenTheZoomCrossesABucket)
{
    Figure figure = drawingFigure(scribbleStrokes());
    const int strokes = int(figure.segments[0].drawingStrokes.size());
    const struct
    {
        double zoom;
        int builtSoFar;
    } steps[] = {
        {1.0, 1},  {0.3, 2}, {0.4, 2}, // 0.3 and 0.4 share the bucket 0.25 .. 0.5
        {0.6, 3},  {1.0, 3},           // full meshes still there
        {0.55, 3}, {2.0, 3}, {0.3, 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.zoom);
        viewer.quantizedZoom = s.zoom;
        drawOnGl(figure);
        EXPECT_EQ(viewer.strokeMeshPairBuilds, s.builtSoFar * strokes);
    }
    // Dropping the figure's meshes drops the thinner ones too.
    viewer.invalidateDrawingStrokeGlCacheForFigure(7);
    EXPECT_FALSE(viewer.drawingStrokeGlCache.contains(Viewer::drawingStrokeGlCacheKey(7, 1)));
    EXPECT_FALSE(viewer.drawingStrokeGlCacheThin.contains(Viewer::drawingStrokeGlCacheKey(7, 1)));
}

// The shown canvas zoomed with the view's own zoom commands: zoomed out, the scribble is drawn
// from thinner meshes and its ink still lies on the curves; fitted again, the canvas shows the
// very picture it showed before, from the full meshes it kept.
class ZoomedCanvasInk : public CanvasDrawFixture
{
protected:
    QPoint widgetPoint(QPointF scene) const
    {
        const QPointF w = viewer.origin + viewer.quantizedZoom * scene;
        return QPoint(int(std::floor(w.x())), int(std::floor(w.y())));
    }
};

// Strokes that are all unfilled and drawn with a stamp brush have no mesh to build: the canvas
// keeps no mesh entry for their segment and shows them as stamps.
TEST_F(ZoomedCanvasInk, StampStrokesAloneBuildNoMeshAndShowTheirStamps)
{
    DrawingStroke stamped = lineStroke(QPointF(-100, 0), QPointF(100, 0), "stamped", Qt::black);
    stamped.hasBrush = true;
    stamped.brush.index = 100;
    d.layers[0].frames[0].figures = {drawingFigure({stamped})};
    viewer.fitViewer();
    const QColor blank = at(widgetPoint(QPointF(0, 0)));
    ASSERT_TRUE(paint());
    EXPECT_FALSE(viewer.drawingStrokeGlCache.contains(Viewer::drawingStrokeGlCacheKey(7, 1)));
    EXPECT_FALSE(viewer.drawingStrokeGlCacheThin.contains(Viewer::drawingStrokeGlCacheKey(7, 1)));
    int inked = 0;
    for (int x = -90; x <= 90; x += 2)
        inked += at(widgetPoint(QPointF(x, 0))) != blank ? 1 : 0;
    EXPECT_GT(inked, 20) << "the stamps along the line";
}

TEST_F(ZoomedCanvasInk, ZoomingOutDrawsThinnerMeshesAndFittingAgainShowsTheSamePicture)
{
    const std::vector<DrawingStroke> strokes = scribbleStrokes();
    d.layers[0].frames[0].figures = {drawingFigure(strokes)};
    viewer.fitViewer();
    ASSERT_TRUE(paint());
    const QImage fitted = image;
    const double fittedZoom = viewer.quantizedZoom;
    ASSERT_GT(fittedZoom, 1.0);
    const int built = viewer.strokeMeshPairBuilds;
    EXPECT_EQ(built, int(strokes.size()));
    const quint64 key = Viewer::drawingStrokeGlCacheKey(7, 1);
    ASSERT_TRUE(viewer.drawingStrokeGlCache.contains(key));
    EXPECT_FALSE(viewer.drawingStrokeGlCacheThin.contains(key));

    while (viewer.quantizedZoom > 0.65)
        viewer.zoomOut();
    ASSERT_TRUE(paint());
    ASSERT_TRUE(viewer.drawingStrokeGlCacheThin.contains(key));
    EXPECT_LT(meshTriangles(viewer.drawingStrokeGlCacheThin[key].strokeMeshes) * 2,
              meshTriangles(viewer.drawingStrokeGlCache[key].strokeMeshes));
    // The middle of every cubic, (p0 + 3 cp1 + 3 cp2 + p3) / 8, is inked; far beside the
    // scribble the canvas stays as it was with no ink.
    const QColor blank = at(widgetPoint(QPointF(-150, -120)));
    int onCurve = 0, cubics = 0;
    for (const DrawingStroke& s : strokes)
        for (const ThickCubic& c : s.curves) {
            ++cubics;
            const QPointF middle = (c.p0 + 3.0 * c.cp1 + 3.0 * c.cp2 + c.p3) / 8.0;
            onCurve += at(widgetPoint(middle)).lightness() < 60 ? 1 : 0;
        }
    EXPECT_EQ(onCurve, cubics);
    for (const QPointF far : {QPointF(-100, -100), QPointF(195, 100), QPointF(100, -60)})
        EXPECT_EQ(at(widgetPoint(far)), blank) << far.x() << ", " << far.y();

    viewer.fitViewer();
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.quantizedZoom, fittedZoom);
    EXPECT_EQ(viewer.strokeMeshPairBuilds, built + int(strokes.size()));
    EXPECT_EQ(image, fitted);
}

// A stroke drawn with the draw tool keeps its ink in its segment's rest space, placed on the
// canvas through the segment: zoomed out it is thinned as well, and the fitted view is unchanged.
TEST_F(ZoomedCanvasInk, ADrawnStrokeIsThinnedZoomedOutToo)
{
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(400, 400));
    for (int k = 1; k <= 120; ++k)
        QTest::mouseMove(&viewer, QPoint(400 + 4 * k, 400 + int(40 * std::sin(k * 0.3))));
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(880, 400));
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    ASSERT_TRUE(paint());
    const QImage fitted = image;
    ASSERT_EQ(viewer.drawingStrokeGlCache.size(), 1);
    const Viewer::DrawingStrokeGlCacheEntry& full = *viewer.drawingStrokeGlCache.begin();
    EXPECT_TRUE(full.placementSpace);
    const quint64 key = viewer.drawingStrokeGlCache.begin().key();

    // Each step of the zoom paints the canvas; the meshes are built once per bucket passed.
    while (viewer.quantizedZoom > 0.35)
        viewer.zoomOut();
    ASSERT_TRUE(paint());
    ASSERT_TRUE(viewer.drawingStrokeGlCacheThin.contains(key));
    const Viewer::DrawingStrokeGlCacheEntry& thin = viewer.drawingStrokeGlCacheThin[key];
    EXPECT_EQ(thin.detailBucket, -2);
    EXPECT_TRUE(thin.placementSpace);
    EXPECT_LT(meshTriangles(thin.strokeMeshes) * 2, meshTriangles(full.strokeMeshes));
    const int built = viewer.strokeMeshPairBuilds;

    viewer.fitViewer();
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.strokeMeshPairBuilds, built);
    EXPECT_EQ(image, fitted);
}

namespace {

// Kept with the build (in "artefacts") for a person to look at.
void keepGrab(const QImage& image, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name)) << name.toStdString();
}

} // namespace

// The figure that new strokes go into, on the shown canvas with the draw tool: its ink marked in
// orange between strokes, and faded to a fifth while a stroke is being drawn.
class DrawingIntoAFigure : public CanvasDrawFixture
{
protected:
    void SetUp() override
    {
        CanvasDrawFixture::SetUp();
        blank = image;
        // A black line 8 wide along scene y 50 (widget y 530), across the canvas middle.
        d.layers[0].frames[0].figures = {drawingFigure(
            {lineStroke(QPointF(-100, 50), QPointF(100, 50), QStringLiteral("a"), Qt::black)})};
        d.multiStrokeFigureId = -1;
    }
    void TearDown() override
    {
        d.multiStrokeFigureId = -1;
        CanvasDrawFixture::TearDown();
    }
    static bool near(const QColor& a, const QColor& b, int tolerance)
    {
        return std::abs(a.red() - b.red()) <= tolerance &&
               std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }
    static QColor mix(const QColor& under, const QColor& over, double alpha)
    {
        return QColor(int(std::lround(under.red() * (1 - alpha) + over.red() * alpha)),
                      int(std::lround(under.green() * (1 - alpha) + over.green() * alpha)),
                      int(std::lround(under.blue() * (1 - alpha) + over.blue() * alpha)));
    }
    QImage blank;
    const QPoint onInk{640, 530};
};

TEST_F(DrawingIntoAFigure, ItsInkIsMarkedInOrangeAndFadesWhileAStrokeIsDrawn)
{
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at(onInk), Qt::black, 2)) << "not drawn into: the ink as it is";

    d.multiStrokeFigureId = 7;
    ASSERT_TRUE(paint());
    // Orange at 100 of 255 over the black ink.
    const QColor marked = mix(Qt::black, QColor(255, 120, 0), 100.0 / 255.0);
    EXPECT_TRUE(near(at(onInk), marked, 3))
        << at(onInk).name().toStdString() << " for " << marked.name().toStdString();
    keepGrab(image, QStringLiteral("drawing_into_figure_between_strokes.png"));

    // A stroke begins away from the ink: the ink shows at a fifth, over the canvas, unmarked.
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(540, 300));
    for (int x = 550; x <= 740; x += 10)
        QTest::mouseMove(&viewer, QPoint(x, 300));
    vktest::clock().advance(16);
    ASSERT_TRUE(paint());
    const QColor faded = mix(blank.pixelColor(onInk), Qt::black, 0.2);
    EXPECT_TRUE(near(at(onInk), faded, 3))
        << at(onInk).name().toStdString() << " for " << faded.name().toStdString();
    keepGrab(image, QStringLiteral("drawing_into_figure_during_a_stroke.png"));

    // Once the stroke is in, both strokes are marked again.
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(740, 300));
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at(onInk), marked, 3));

    // With another figure as the target this one is not marked.
    d.multiStrokeFigureId = 8;
    ASSERT_TRUE(paint());
    EXPECT_TRUE(near(at(onInk), Qt::black, 2));
}

// While a stroke is drawn into the figure its ink fades to a fifth; ink without a colour of its
// own takes the figure colour, which has faded already, and ends at a fifth of that: a 25th.
TEST_F(DrawingIntoAFigure, InkInTheFigureColourFadesTwiceWhileAStrokeIsDrawn)
{
    const struct
    {
        const char* name;
        bool ownColour;
        double alpha;
    } cases[] = {{"own colour", true, 0.2}, {"figure colour", false, 0.04}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingStroke line =
            lineStroke(QPointF(-100, 50), QPointF(100, 50), QStringLiteral("a"), Qt::black);
        line.hasColor = c.ownColour;
        d.layers[0].frames[0].figures = {drawingFigure({line})};
        d.multiStrokeFigureId = 7;
        QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(540, 300));
        for (int x = 550; x <= 740; x += 10)
            QTest::mouseMove(&viewer, QPoint(x, 300));
        vktest::clock().advance(16);
        ASSERT_TRUE(paint());
        const QColor faded = mix(blank.pixelColor(onInk), Qt::black, c.alpha);
        EXPECT_TRUE(near(at(onInk), faded, 3))
            << at(onInk).name().toStdString() << " for " << faded.name().toStdString();
        QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(740, 300));
        ASSERT_TRUE(paint());
    }
}
