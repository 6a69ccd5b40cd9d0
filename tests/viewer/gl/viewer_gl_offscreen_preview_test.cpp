// Offscreen previews painted with the canvas's GL drawing, and the colour read of the canvas.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "viewer/ink_gl_state.h"

#include <gtest/gtest.h>

#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTest>

#include <vector>

class OffscreenPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.highQuality = false;
        viewer.resize(640, 400);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }
    void TearDown() override { d.highQuality = false; }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(OffscreenPreview, APreviewIsPaintedThroughTheCallbackTopRowFirst)
{
    ASSERT_TRUE(viewer.ensureOffscreenGlReady());
    QImage out;
    bool flagDuringPaint = false;
    // Red over the top 10 rows of a 30 x 20 transparent image.
    const bool ok = viewer.renderOffscreenToImage(
        30, 20, Qt::transparent,
        [&](QPainter& painter) {
            flagDuringPaint = viewer.offscreenRenderInUse;
            painter.fillRect(QRect(0, 0, 30, 10), Qt::red);
        },
        out);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(flagDuringPaint);
    EXPECT_FALSE(viewer.offscreenRenderInUse);
    ASSERT_EQ(out.size(), QSize(30, 20));
    EXPECT_EQ(out.pixelColor(15, 3), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(15, 16).alpha(), 0);

    // The clear colour is what the callback leaves untouched.
    ASSERT_TRUE(viewer.renderOffscreenToImage(
        30, 20, QColor(0, 0, 255), [](QPainter&) {}, out));
    EXPECT_EQ(out.pixelColor(5, 5), QColor(0, 0, 255));
}

TEST_F(OffscreenPreview, AnEmptySizeOrCallbackGivesNoImage)
{
    QImage out(3, 3, QImage::Format_ARGB32);
    EXPECT_FALSE(viewer.renderOffscreenToImage(
        0, 40, Qt::white, [](QPainter&) {}, out));
    EXPECT_TRUE(out.isNull());
    out = QImage(3, 3, QImage::Format_ARGB32);
    EXPECT_FALSE(viewer.renderOffscreenToImage(40, 40, Qt::white, {}, out));
    EXPECT_TRUE(out.isNull());
}

TEST_F(OffscreenPreview, TheTargetIsReusedUntilSizeOrQualityChanges)
{
    QImage out;
    ASSERT_TRUE(viewer.renderOffscreenToImage(
        50, 40, Qt::white, [](QPainter&) {}, out));
    QOpenGLFramebufferObject* first = viewer.offscreenRenderFbo;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(viewer.offscreenPreviewWidth, 50);
    EXPECT_EQ(viewer.offscreenPreviewHeight, 40);
    EXPECT_EQ(viewer.offscreenPreviewSamples, 0);
    ASSERT_TRUE(viewer.renderOffscreenToImage(
        50, 40, Qt::white, [](QPainter&) {}, out));
    EXPECT_EQ(viewer.offscreenRenderFbo, first);

    // High quality asks for multisampling; the driver may grant it or fall back to none.
    d.highQuality = true;
    viewer.makeCurrent();
    viewer.ensureOffscreenPreviewFbo(50, 40);
    viewer.doneCurrent();
    ASSERT_NE(viewer.offscreenRenderFbo, nullptr);
    EXPECT_TRUE(viewer.offscreenPreviewSamples == 8 || viewer.offscreenPreviewSamples == 0);
    EXPECT_EQ(viewer.offscreenRenderFbo->format().samples() > 0,
              viewer.offscreenPreviewSamples == 8);
    // Every further preview at high quality reuses that target, whether the driver granted the
    // samples or refused them.
    QOpenGLFramebufferObject* highQuality = viewer.offscreenRenderFbo;
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(viewer.renderOffscreenToImage(
            50, 40, Qt::white, [](QPainter&) {}, out));
        EXPECT_EQ(viewer.offscreenRenderFbo, highQuality);
    }
    d.highQuality = false;
    ASSERT_TRUE(viewer.renderOffscreenToImage(
        50, 40, Qt::white, [](QPainter&) {}, out));
    EXPECT_EQ(viewer.offscreenPreviewSamples, 0);

    // Sides below one pixel are made one pixel.
    viewer.makeCurrent();
    viewer.ensureOffscreenPreviewFbo(0, -3);
    viewer.doneCurrent();
    EXPECT_EQ(viewer.offscreenPreviewWidth, 1);
    EXPECT_EQ(viewer.offscreenPreviewHeight, 1);
}

// A driver that refuses multisampled targets: the first preview at high quality asks for 8
// samples, is refused and makes its target without; the previews after it keep that target
// rather than asking again each time.
TEST_F(OffscreenPreview, ATargetMadeWithoutTheRefusedSamplesIsKeptForTheNextPreviews)
{
    std::vector<int> asked;
    viewer.offscreenPreviewTargetMaker = [&asked](const QSize& size, int samples) {
        asked.push_back(samples);
        QOpenGLFramebufferObjectFormat format;
        format.setSamples(samples);
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        // Wider than any GL target may be: the driver's refusal.
        return new QOpenGLFramebufferObject(samples > 0 ? QSize(1 << 20, 1) : size, format);
    };
    d.highQuality = true;
    QImage out;
    ASSERT_TRUE(viewer.renderOffscreenToImage(
        50, 40, Qt::white, [](QPainter& p) { p.fillRect(QRect(0, 0, 50, 40), Qt::red); }, out));
    EXPECT_EQ(asked, (std::vector<int>{8, 0}));
    EXPECT_EQ(viewer.offscreenPreviewSamples, 0);
    EXPECT_EQ(out.pixelColor(25, 20), QColor(Qt::red));
    QOpenGLFramebufferObject* made = viewer.offscreenRenderFbo;
    ASSERT_NE(made, nullptr);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(viewer.renderOffscreenToImage(
            50, 40, Qt::white, [](QPainter&) {}, out));
        EXPECT_EQ(viewer.offscreenRenderFbo, made);
    }
    EXPECT_EQ(asked.size(), 2u) << "no target asked for again";

    // Other quality or another size is a new target.
    d.highQuality = false;
    ASSERT_TRUE(viewer.renderOffscreenToImage(
        50, 40, Qt::white, [](QPainter&) {}, out));
    EXPECT_EQ(asked, (std::vector<int>{8, 0, 0}));
    ASSERT_TRUE(viewer.renderOffscreenToImage(
        60, 40, Qt::white, [](QPainter&) {}, out));
    EXPECT_EQ(asked, (std::vector<int>{8, 0, 0, 0}));
    EXPECT_EQ(viewer.offscreenPreviewWidth, 60);
    viewer.offscreenPreviewTargetMaker = nullptr;
}

TEST_F(OffscreenPreview, SamplingOutsideTheWidgetReadsTheNearestEdgePixel)
{
    viewer.repaint();
    QCoreApplication::processEvents();
    const QColor corner = viewer.sampleDisplayedColorAt(QPoint(0, viewer.height() - 1));
    const QColor outside = viewer.sampleDisplayedColorAt(QPoint(-5, 10000));
    ASSERT_TRUE(corner.isValid());
    EXPECT_EQ(outside, corner);
    EXPECT_EQ(outside.alpha(), 255);
}

namespace {

ThickCubic previewSpan(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    return c;
}

// One drawing segment holding a closed square stroke, 200 units across and 8 wide, in red.
Figure squareInkFigure()
{
    DrawingStroke square;
    const QPointF corners[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    for (int k = 0; k < 4; ++k)
        square.curves.push_back(previewSpan(corners[k], corners[(k + 1) % 4]));
    square.closed = true;
    square.id = QStringLiteral("square");
    square.color = QColor(230, 0, 0);
    square.hasColor = true;
    Figure f;
    f.id = 3;
    f.thickness = 8.0;
    f.drawingStrokeSmoothing = 0.0;
    Segment s;
    s.id = 1;
    s.drawingStrokes = {square};
    f.segments = {s};
    return f;
}

} // namespace

TEST_F(OffscreenPreview, TheSegmentPictureShowsFillsAndDrawsStampBrushesAsStamps)
{
    // The handle dialog's picture through the GL renderers: the square's fill in its middle,
    // the red line along its edge.
    Figure figure = squareInkFigure();
    DrawingStroke& square = figure.segments[0].drawingStrokes[0];
    const QImage plain =
        viewer.renderDrawingSegmentToPixmap(figure, figure.segments[0], 256).toImage();
    ASSERT_FALSE(plain.isNull());
    const QPoint middle(plain.width() / 2, plain.height() / 2);
    EXPECT_EQ(plain.pixelColor(middle), QColor(45, 45, 45)); // an unfilled stroke: background

    square.filled = true;
    square.fillGradient = GradientData::solid(QColor(0, 0, 230));
    square.hasFillGradient = true;
    const QImage filled =
        viewer.renderDrawingSegmentToPixmap(figure, figure.segments[0], 256).toImage();
    ASSERT_EQ(filled.size(), plain.size());
    const QColor inside = filled.pixelColor(middle);
    EXPECT_GT(inside.blue(), 200) << inside.name().toStdString();
    EXPECT_LT(inside.red(), 40);

    // A stamp brush (the leaves of 100): the edge shows separate, tinted stamps, not one
    // solid red ribbon.
    square.filled = false;
    square.brush.index = 100;
    square.hasBrush = true;
    const QImage stamped =
        viewer.renderDrawingSegmentToPixmap(figure, figure.segments[0], 256).toImage();
    ASSERT_EQ(stamped.size(), plain.size());
    int solid = 0, stampedInk = 0;
    for (int x = 0; x < plain.width(); ++x) {
        for (int y = 0; y < plain.height(); ++y) {
            if (plain.pixelColor(x, y) == QColor(230, 0, 0))
                ++solid;
            if (stamped.pixelColor(x, y) != QColor(45, 45, 45))
                ++stampedInk;
        }
    }
    ASSERT_GT(solid, 100);
    EXPECT_GT(stampedInk, 100);
    int stampSolid = 0;
    for (int x = 0; x < stamped.width(); ++x)
        for (int y = 0; y < stamped.height(); ++y)
            if (stamped.pixelColor(x, y) == QColor(230, 0, 0))
                ++stampSolid;
    EXPECT_LT(stampSolid, solid / 4);
}

namespace {

StrokeBrushSettings pickerBrush(int index)
{
    StrokeBrushSettings brush;
    brush.index = index;
    return brush;
}

int inkedPixels(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    return inked;
}

struct PickerRow
{
    int index;
    QSize size;
};

// The last row of `rows`, drawn by a canvas that drew the rows before it first.
QImage lastPickerRowOfFreshCanvas(const std::vector<PickerRow>& rows)
{
    Viewer canvas;
    canvas.resize(640, 400);
    canvas.show();
    if (!QTest::qWaitForWindowExposed(&canvas) || !canvas.ensureOffscreenGlReady())
        return QImage();
    QImage last;
    for (const PickerRow& row : rows)
        last =
            canvas
                .renderStrokeBrushPickerPreview(pickerBrush(row.index), QColor(200, 0, 0), row.size)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
    return last;
}

} // namespace

// The canvas keeps each row's ink mesh: a row drawn after another must show its own stroke,
// not the other's, also when brush and width differ in a way that cancels out (50 at 300 and 51
// at 301) and when only the row's height differs.
TEST_F(OffscreenPreview, APickerRowDrawnAfterAnotherShowsItsOwnStroke)
{
    struct Case
    {
        const char* name;
        PickerRow first;
        PickerRow second;
    };
    const Case cases[] = {
        {"taper 50 at 300, then taper 51 at 301", {50, {300, 40}}, {51, {301, 40}}},
        {"plain at 300 x 40, then at 300 x 60", {0, {300, 40}}, {0, {300, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage alone = lastPickerRowOfFreshCanvas({c.second});
        const QImage after = lastPickerRowOfFreshCanvas({c.first, c.second});
        ASSERT_FALSE(alone.isNull());
        ASSERT_EQ(after.size(), c.second.size);
        ASSERT_GT(inkedPixels(alone), 500);
        int differing = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                differing += alone.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

// On a canvas whose ink program cannot be made, as on a driver that refuses it, the plain, taper
// and texture rows are painted by the raster preview rather than left empty: the stroke swells
// to its full width in the middle of the row, at half height.
TEST_F(OffscreenPreview, APickerRowTheInkRendererCannotDrawIsPaintedByTheRasterPreview)
{
    ASSERT_TRUE(viewer.ensureOffscreenGlReady());
    viewer.inkProgramTried = true;
    const QSize size(300, 40);
    for (const int index : {0, 50, 1}) {
        SCOPED_TRACE(index);
        const QImage row =
            viewer.renderStrokeBrushPickerPreview(pickerBrush(index), QColor(200, 0, 0), size)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(viewer.inkProgram, nullptr);
        ASSERT_EQ(row.size(), size);
        EXPECT_GT(inkedPixels(row), 1000);
        // The texture's grain may leave any one pixel open.
        if (index != 1) {
            EXPECT_GT(row.pixelColor(150, 20).alpha(), 200);
        }
    }
}

// Where the GL ink renderer cannot draw (a driver that refuses its program), the handle dialog's
// picture shows the same ink through the painter: the red line along the edge and the blue fill
// in the middle.
TEST_F(OffscreenPreview, TheSegmentPictureFallsBackToThePainterWhenTheInkRendererRefuses)
{
    ASSERT_EQ(viewer.inkProgram, nullptr);
    viewer.inkProgramTried = true; // the program was tried and refused
    Figure figure = squareInkFigure();
    DrawingStroke& square = figure.segments[0].drawingStrokes[0];
    square.filled = true;
    square.fillGradient = GradientData::solid(QColor(0, 0, 230));
    square.hasFillGradient = true;
    const QImage picture =
        viewer.renderDrawingSegmentToPixmap(figure, figure.segments[0], 256).toImage();
    ASSERT_FALSE(picture.isNull());
    const QColor inside = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    EXPECT_GT(inside.blue(), 200) << inside.name().toStdString();
    EXPECT_LT(inside.red(), 40);
    int edge = 0;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            edge += picture.pixelColor(x, y) == QColor(230, 0, 0) ? 1 : 0;
    EXPECT_GT(edge, 100);
    EXPECT_EQ(viewer.inkProgram, nullptr);
}

// Each change in the handle dialog draws its picture anew: the GPU keeps the newest mesh of
// each stroke and fill of the picture, not one more for every change.
TEST_F(OffscreenPreview, TheSegmentPictureKeepsOneMeshPerPartOnTheGpu)
{
    Figure figure = squareInkFigure();
    DrawingStroke& square = figure.segments[0].drawingStrokes[0];
    square.filled = true;
    square.fillGradient = GradientData::solid(QColor(0, 0, 230));
    square.hasFillGradient = true;
    ASSERT_FALSE(viewer.renderDrawingSegmentToPixmap(figure, figure.segments[0], 256).isNull());
    const int resident = viewer.inkGl().meshes.ownerSize(Viewer::kSegmentPreviewGlOwner);
    EXPECT_EQ(resident, 2) << "the ribbon and the fill";
    // The square's far corner dragged out a little at each change.
    for (int k = 1; k <= 4; ++k) {
        square.curves[1].p3 += QPointF(5.0, 5.0);
        square.curves[2].p0 = square.curves[1].p3;
        ASSERT_FALSE(viewer.renderDrawingSegmentToPixmap(figure, figure.segments[0], 256).isNull());
    }
    EXPECT_EQ(viewer.inkGl().meshes.ownerSize(Viewer::kSegmentPreviewGlOwner), resident);
}
