// Offscreen previews painted with the canvas's GL drawing, and the colour read of the canvas.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTest>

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
