// Pictures bent on the GPU: a picture on a bent segment is drawn as a mesh along the arc, drawn
// again without a new upload, at half strength under a half tint; a straight segment and an
// invalid tint are refused so that the painter draws; a group-warped picture follows the warp;
// a figure image of a bent picture whose figure has an effect shows the picture bent.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/render_item.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <cmath>

namespace {

constexpr double kRubberGlDegrees = 57.295779513;

} // namespace

class RubberImageOnGpu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::instance().resetState();
        d.setViewer(&viewer);
        viewer.resize(200, 200);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.makeCurrent();
        viewer.initGL();
        ASSERT_TRUE(viewer.alphaBlendProgram && viewer.alphaBlendProgram->isLinked());
        target = std::make_unique<QOpenGLFramebufferObject>(
            QSize(300, 300), QOpenGLFramebufferObject::CombinedDepthStencil);
        picture = QPixmap(40, 40);
        picture.fill(QColor(220, 20, 20));

        figure.id = 1;
        figure.location = QPointF(50.0, 150.0);
        Segment bent;
        bent.id = 1;
        bent.parent = -1;
        bent.location = QPointF(200.0, 0.0);
        bent.setLengthAndAngle();
        bent.bendy = true;
        bent.curve = 60.0;
        bent.thickness = 0.2;
        figure.addSegment(bent);
    }
    void TearDown() override
    {
        viewer.makeCurrent();
        target.reset();
        viewer.destroyCachedOpenGlTextures();
        viewer.doneCurrent();
        d.setViewer(nullptr);
    }

    // Draws the segment's picture the way the figure pass asks for it.
    bool draw(const Segment& segment, const QColor& tint)
    {
        target->bind();
        QOpenGLPaintDevice device(target->size());
        QPainter painter(&device);
        const RenderItem item = Utilities::instance().getRenderItem(figure, segment);
        const QPointF p0(segment.imageStartPoint.x() * 40.0, segment.imageStartPoint.y() * 40.0);
        const QPointF p1(segment.imageEndPoint.x() * 40.0, segment.imageEndPoint.y() * 40.0);
        const QPointF axis = p1 - p0;
        const QPointF bone = item.endPoint - item.startPoint;
        const double axisDeg = std::atan2(axis.y(), axis.x()) * kRubberGlDegrees;
        const double boneDeg = std::atan2(bone.y(), bone.x()) * kRubberGlDegrees;
        const double axisLength = std::hypot(axis.x(), axis.y());
        const bool drawn = viewer.drawRubberImageMeshGl(
            painter, figure, segment, picture, p0, p1, axis, item.startPoint, item.endPoint,
            boneDeg - axisDeg, std::hypot(bone.x(), bone.y()) / axisLength, axisDeg, axisLength,
            tint);
        painter.end();
        image = target->toImage();
        target->release();
        return drawn;
    }
    void clearTarget()
    {
        target->bind();
        auto* gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 0);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        target->release();
    }

    Director& d = Director::instance();
    Viewer viewer;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    QPixmap picture;
    Figure figure;
    QImage image;
};

TEST_F(RubberImageOnGpu, ABentSegmentDrawsItsPictureAlongTheArc)
{
    const QPainterPath line =
        Utilities::instance().getRubberCenterlinePath(figure, figure.segments[0]);
    ASSERT_FALSE(line.isEmpty());
    clearTarget();
    ASSERT_TRUE(draw(figure.segments[0], QColor(255, 255, 255)));
    EXPECT_EQ(viewer.rubberImageMeshUploads, 1);
    // Along the arc (which leaves the straight bone's line) the picture's colour shows.
    for (double f : {0.2, 0.5, 0.8}) {
        const QPoint p = line.pointAtPercent(f).toPoint();
        const QColor c = image.pixelColor(p);
        EXPECT_GT(c.red(), 180) << f;
        EXPECT_LT(c.green(), 60) << f;
        EXPECT_GT(c.alpha(), 240) << f;
    }
    // Off the arc nothing was drawn.
    EXPECT_EQ(image.pixelColor(150, 280).alpha(), 0);

    // Drawn again unchanged: the buffer still holds the mesh, which is neither rebuilt nor
    // uploaded again.
    EXPECT_EQ(viewer.rubberImageMeshBuilds, 1);
    ASSERT_TRUE(draw(figure.segments[0], QColor(255, 255, 255)));
    EXPECT_EQ(viewer.rubberImageMeshUploads, 1);
    EXPECT_EQ(viewer.rubberImageMeshBuilds, 1);

    // Half the tint's alpha, half the picture.
    clearTarget();
    ASSERT_TRUE(draw(figure.segments[0], QColor(255, 255, 255, 128)));
    const QColor half = image.pixelColor(line.pointAtPercent(0.5).toPoint());
    EXPECT_NEAR(half.alpha(), 128, 3);
    // The tint does not shape the mesh; the segment's thickness does.
    EXPECT_EQ(viewer.rubberImageMeshBuilds, 1);
    figure.segments[0].thickness *= 2.0;
    ASSERT_TRUE(draw(figure.segments[0], QColor(255, 255, 255)));
    EXPECT_EQ(viewer.rubberImageMeshBuilds, 2);
    EXPECT_EQ(viewer.rubberImageMeshUploads, 2);
}

// The bend turned to the other side keeps the bone's ends and length: the picture still follows
// the new arc, not the one it was meshed along.
TEST_F(RubberImageOnGpu, ABendTurnedToTheOtherSideDrawsAlongTheNewArc)
{
    clearTarget();
    ASSERT_TRUE(draw(figure.segments[0], QColor(255, 255, 255)));
    figure.segments[0].curve = -60.0;
    const QPainterPath line =
        Utilities::instance().getRubberCenterlinePath(figure, figure.segments[0]);
    clearTarget();
    ASSERT_TRUE(draw(figure.segments[0], QColor(255, 255, 255)));
    EXPECT_EQ(viewer.rubberImageMeshBuilds, 2);
    for (double f : {0.3, 0.5, 0.7}) {
        const QColor c = image.pixelColor(line.pointAtPercent(f).toPoint());
        EXPECT_GT(c.red(), 180) << f;
        EXPECT_GT(c.alpha(), 240) << f;
    }
}

TEST_F(RubberImageOnGpu, StraightSegmentsAndInvalidTintsAreLeftToThePainter)
{
    EXPECT_FALSE(draw(figure.segments[0], QColor()));
    Segment straight = figure.segments[0];
    straight.bendy = false;
    straight.curve = 0.0;
    figure.segments[0] = straight;
    clearTarget();
    EXPECT_FALSE(draw(figure.segments[0], QColor(255, 255, 255)));
    EXPECT_EQ(viewer.rubberImageMeshUploads, 0);
}

TEST_F(RubberImageOnGpu, APlainPictureInWarpedContentFollowsTheWarp)
{
    // A warp whose spine runs down the target's middle: content along +x (the source axis)
    // lands along +y.
    GroupWarpData& warp = viewer.groupWarp;
    warp.active = true;
    warp.sourceOrigin = QPointF(0.0, 0.0);
    warp.sourceTangent = QPointF(1.0, 0.0);
    warp.sourceNormal = QPointF(0.0, 1.0);
    warp.sourceLength = 200.0;
    warp.targetLength = 200.0;
    warp.spinePoints = {{150.0, 50.0}, {150.0, 250.0}};
    warp.spineTangents = {{0.0, 1.0}, {0.0, 1.0}};
    warp.spineNormals = {{-1.0, 0.0}, {-1.0, 0.0}};
    warp.spineFractions = {0.0, 1.0};

    target->bind();
    clearTarget();
    target->bind();
    QOpenGLPaintDevice device(target->size());
    QPainter painter(&device);
    // The 40 by 40 picture stretched over source x 0..200 and y -10..10.
    const QTransform pictureToGroup =
        QTransform::fromScale(5.0, 0.5) * QTransform::fromTranslate(0.0, -10.0);
    viewer.rubberImageMeshCache.byteCount = 64;
    const bool drawn =
        viewer.drawGroupWarpedImageGl(painter, picture, pictureToGroup, QColor(255, 255, 255));
    painter.end();
    image = target->toImage();
    target->release();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(viewer.rubberImageMeshCache.byteCount, 0);
    // A band 20 wide down x = 150 (from 140 to 160), y 50..250.
    EXPECT_GT(image.pixelColor(150, 150).red(), 180);
    EXPECT_GT(image.pixelColor(145, 60).alpha(), 240);
    EXPECT_EQ(image.pixelColor(175, 150).alpha(), 0);
    EXPECT_EQ(image.pixelColor(150, 20).alpha(), 0);

    viewer.clearGroupWarp();
    target->bind();
    QPainter again(&device);
    EXPECT_FALSE(
        viewer.drawGroupWarpedImageGl(again, picture, pictureToGroup, QColor(255, 255, 255)));
    again.end();
    target->release();
}

// A figure image (a library thumbnail, a gallery tile) draws on a GL target without the export
// framebuffers, so a figure whose effect is on goes through a pixmap; a bent picture cannot be
// bent there and is drawn on the image's own painter instead.
TEST_F(RubberImageOnGpu, AFigureImageWithAnEffectShowsTheBentPictureBent)
{
    // The same bone, placed so that on the 300 x 300 image (the scene origin at its centre) it
    // starts at (50, 150) as on the target above.
    figure.setLocation(QPointF(-100.0, 0.0));
    // Bent twice as far as above, so that the arc leaves the band the flat picture would take.
    Segment& bent = figure.segments[0];
    bent.curve = 120.0;
    bent.imageGroupId = 7;
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowBlurRadius = 10.0;
    figure.fxStack = {glow};
    Image image;
    image.ImageId = 70;
    image.pixmap = picture;
    ImageGroup group;
    group.GroupId = 7;
    group.ImageIds = {70};
    Frame frame;
    frame.figures.push_back(figure);

    const QPointF toImage(150.0, 150.0);
    const QPointF onArc =
        Utilities::instance().getRubberCenterlinePath(figure, bent).pointAtPercent(0.5) + toImage;
    // The middle of the bone's chord, which the picture laid flat would cover: its 40-unit
    // reference line stretched along the chord, and across at the bone's thickness of 0.2, it
    // is a band a fifth of the chord wide. The arc's middle lies clear of it, and the bent band
    // clear of the chord's middle.
    const RenderItem item = Utilities::instance().getRenderItem(figure, bent);
    const QPointF onChord = (item.startPoint + item.endPoint) / 2.0 + toImage;
    const QPointF chord = item.endPoint - item.startPoint;
    const double band = 0.2 * std::hypot(chord.x(), chord.y());
    ASSERT_GT(std::hypot(onArc.x() - onChord.x(), onArc.y() - onChord.y()), band + 10.0);

    QImage shown(300, 300, QImage::Format_ARGB32_Premultiplied);
    shown.fill(QColor(220, 220, 220));
    {
        QPainter painter(&shown);
        viewer.drawFigureOnImage(painter, frame, {image}, {group}, 1, false, {}, 1.0);
    }
    const QColor arc = shown.pixelColor(onArc.toPoint());
    EXPECT_GT(arc.red(), 180) << arc.name().toStdString();
    EXPECT_LT(arc.green(), 60) << arc.name().toStdString();
    // The background shows where the flat picture would lie.
    const QColor bone = shown.pixelColor(onChord.toPoint());
    EXPECT_GT(bone.green(), 180) << bone.name().toStdString();
}

// A figure with an effect takes the raster way in a figure image too: its pixmap lands where the
// figure stands on the image, about the image's centre, as the figure without the effect does.
TEST_F(RubberImageOnGpu, AFigureImageWithAnEffectShowsTheFigureWhereItStands)
{
    Figure line;
    line.id = 3;
    line.setLocation(QPointF(-100.0, 0.0));
    line.setColor(QColor(220, 20, 20));
    line.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(200.0, 0.0);
    s.thickness = 12.0;
    s.setLengthAndAngle();
    line.addSegment(s);
    for (const bool withGlow : {false, true}) {
        SCOPED_TRACE(withGlow);
        line.fxStack.clear();
        if (withGlow) {
            FigureFx glow;
            glow.type = FigureFxGlow;
            glow.glowBlurRadius = 6.0;
            line.fxStack = {glow};
        }
        Frame frame;
        frame.figures.push_back(line);
        QImage shown(300, 300, QImage::Format_ARGB32_Premultiplied);
        shown.fill(QColor(220, 220, 220));
        {
            QPainter painter(&shown);
            viewer.drawFigureOnImage(painter, frame, {}, {}, 1, false, {}, 1.0);
        }
        // The line runs from image (50, 150) to (250, 150).
        for (const QPoint at : {QPoint(80, 150), QPoint(150, 150), QPoint(220, 150)}) {
            const QColor c = shown.pixelColor(at);
            EXPECT_GT(c.red(), 180) << at.x() << " " << c.name().toStdString();
            EXPECT_LT(c.green(), 80) << at.x() << " " << c.name().toStdString();
        }
        EXPECT_GT(shown.pixelColor(150, 60).green(), 180);
    }
}

// The picture textures are kept for the 48 pictures drawn last: a picture drawn again counts as
// the most recent, so the next new one pushes out the least recent of the others instead.
TEST_F(RubberImageOnGpu, APictureDrawnAgainKeepsItsTextureWhenTheCacheIsFull)
{
    viewer.makeCurrent();
    std::vector<QPixmap> pictures;
    for (int k = 0; k < 49; ++k) {
        QPixmap p(4, 4);
        p.fill(QColor(k, 20, 20));
        pictures.push_back(p);
    }
    for (int k = 0; k < 48; ++k)
        ASSERT_NE(viewer.rubberImageTextureForPixmap(pictures[std::size_t(k)]), nullptr);
    QOpenGLTexture* first = viewer.rubberImageTextureForPixmap(pictures[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(viewer.rubberImageTextureForPixmap(pictures[48]), nullptr);
    EXPECT_EQ(viewer.rubberImageTextures.size(), 48);
    const auto has = [&](int k) {
        return viewer.rubberImageTextures.contains(quint64(pictures[std::size_t(k)].cacheKey()));
    };
    EXPECT_TRUE(has(0));
    EXPECT_FALSE(has(1));
    EXPECT_TRUE(has(2));
    EXPECT_TRUE(has(48));
    // Still the texture uploaded at first, not a new one.
    EXPECT_EQ(viewer.rubberImageTextureForPixmap(pictures[0]), first);
}
