// A picture bound to skin bones is drawn on the GPU through its mesh: the poses come from the
// figure itself, the grid covers the picture and every triangle reaches the draw stream in its
// bone order.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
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

class SkinnedImageOnGpu : public ::testing::Test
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
        // Left half red, right half blue: which way the picture lies shows.
        QImage art(40, 40, QImage::Format_ARGB32);
        art.fill(QColor(20, 20, 220));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 20; ++x)
                art.setPixelColor(x, y, QColor(220, 20, 20));
        picture = QPixmap::fromImage(art);

        // The picture hangs down its segment (start at the top middle, end at the bottom
        // middle); the segment runs 200 along +x from (50, 150), five times the picture's height.
        figure.id = 71;
        figure.location = QPointF(50.0, 150.0);
        Segment host;
        host.id = 1;
        host.parent = -1;
        host.location = QPointF(200.0, 0.0);
        host.setLengthAndAngle();
        host.imageGroupId = 0;
        host.imageStartPoint = QPointF(0.5, 0.0);
        host.imageEndPoint = QPointF(0.5, 1.0);
        // Bound to itself over the picture's upper half: the binding moved off the picture's
        // line, so the picture is skinned.
        SkinBone own;
        own.id = 1;
        own.start = QPointF(0.5, 0.0);
        own.end = QPointF(0.5, 0.5);
        host.skinBones.push_back(own);
        figure.addSegment(host);
    }
    void TearDown() override
    {
        viewer.makeCurrent();
        target.reset();
        viewer.destroyCachedOpenGlTextures();
        viewer.doneCurrent();
        d.setViewer(nullptr);
    }

    bool draw()
    {
        target->bind();
        auto* gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 0);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        QOpenGLPaintDevice device(target->size());
        QPainter painter(&device);
        const bool drawn = viewer.drawSkinnedImageMeshGl(painter, figure, figure.segments[0],
                                                         picture, QColor(255, 255, 255));
        painter.end();
        image = target->toImage();
        target->release();
        return drawn;
    }

    Director& d = Director::instance();
    Viewer viewer;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    QPixmap picture;
    Figure figure;
    QImage image;
};

TEST_F(SkinnedImageOnGpu, ABoundPictureIsDrawnThroughItsMesh)
{
    ASSERT_TRUE(draw());
    // The picture's line (x = 20 in the picture) lies along the segment, scaled five times: the
    // picture is 200 across (y 50..250), its left half (red) on the segment's normal side, below
    // it on the canvas. The bone binds only the upper half of the picture's line, and the
    // segment it follows is the whole line: the bone is stretched twice, and the picture with
    // it, from x 50 to 450, out past the target's right edge.
    for (const QPoint p : {QPoint(150, 200), QPoint(200, 240), QPoint(290, 160)}) {
        const QColor c = image.pixelColor(p);
        EXPECT_GT(c.red(), 180) << p.x() << ", " << p.y();
        EXPECT_LT(c.blue(), 60) << p.x() << ", " << p.y();
    }
    for (const QPoint p : {QPoint(150, 60), QPoint(200, 100), QPoint(290, 140)}) {
        const QColor c = image.pixelColor(p);
        EXPECT_GT(c.blue(), 180) << p.x() << ", " << p.y();
        EXPECT_LT(c.red(), 60) << p.x() << ", " << p.y();
    }
    for (const QPoint p : {QPoint(150, 30), QPoint(150, 270), QPoint(30, 150)})
        EXPECT_EQ(image.pixelColor(p).alpha(), 0) << p.x() << ", " << p.y();
}

TEST_F(SkinnedImageOnGpu, AnUnmovedBindingLeavesThePictureToThePlainPath)
{
    figure.segments[0].skinBones[0].end = QPointF(0.5, 1.0);
    EXPECT_FALSE(draw());
    EXPECT_EQ(image.pixelColor(150, 150).alpha(), 0);
}
