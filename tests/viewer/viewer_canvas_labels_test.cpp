// Clip swap dots and the small marks drawn with them.
#include "viewer/viewer.h"

#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

class CanvasLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.onTweenFrame = true;
        d.scrubbing = false;
        d.tweenBridgeMode = false;
        d.currentTool = Viewer::kMoveTool;
        viewer.zoom = 2.0;
        viewer.cameraPreviewShown = false;
        viewer.previewFrameShown = false;
    }
    // Paints with the scene scaled by the zoom, as the overlay pass does.
    QImage paintDots()
    {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(viewer.zoom, viewer.zoom);
        viewer.drawClipSwapDots(p);
        return image;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(CanvasLabels, SelectModeOnlyOnAnInBetweenFrameWithAPoseTool)
{
    for (const int tool : {Viewer::kMoveTool, Viewer::kEditTool, Viewer::kIkTool}) {
        d.currentTool = tool;
        EXPECT_TRUE(viewer.clipSwapSelectMode()) << tool;
    }
    d.currentTool = Viewer::kDrawTool;
    EXPECT_FALSE(viewer.clipSwapSelectMode());
    d.currentTool = Viewer::kMoveTool;
    d.scrubbing = true;
    EXPECT_FALSE(viewer.clipSwapSelectMode());
    d.scrubbing = false;
    d.tweenBridgeMode = true;
    EXPECT_FALSE(viewer.clipSwapSelectMode());
    d.tweenBridgeMode = false;
    d.onTweenFrame = false;
    EXPECT_FALSE(viewer.clipSwapSelectMode());
    d.onTweenFrame = true;
    viewer.paintPlaying = true;
    EXPECT_FALSE(viewer.clipSwapSelectMode());
    viewer.paintPlaying = false;
    viewer.previewFrameShown = true; // the final-frame preview shows no dots
    EXPECT_FALSE(viewer.clipSwapSelectMode());
}

TEST_F(CanvasLabels, DotsKeepSevenScreenPixelsAndShowTheSelectedSegment)
{
    // The last dot is a clip segment of another figure that happens to have the same id.
    viewer.clipSwapDots = {{QPointF(25, 25), 1, 4, false},
                           {QPointF(75, 25), 1, 5, false},
                           {QPointF(25, 75), 1, 6, true},
                           {QPointF(75, 75), 2, 5, false}};
    d.selectClipSwapSegment(1, 5); // what a press on the second dot selects
    const QImage image = paintDots();
    // Dot centres on screen: (50, 50), (150, 50), (50, 150), (150, 150); radius 7 pixels at zoom 2.
    EXPECT_EQ(image.pixelColor(54, 50), QColor(45, 140, 255));
    EXPECT_EQ(image.pixelColor(59, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(154, 50), QColor(255, 20, 20));
    EXPECT_EQ(image.pixelColor(154, 150), QColor(45, 140, 255));
    EXPECT_EQ(image.pixelColor(50, 154), QColor(210, 0, 0));
    // A diamond: its corners along the axes, nothing at the corner of the square around it.
    EXPECT_EQ(image.pixelColor(55, 155), QColor(Qt::white));
    // No dots: nothing at all is drawn.
    viewer.clipSwapDots.clear();
    viewer.imageCountLabels = {{QPointF(25, 25), QStringLiteral("2/3")}};
    const QImage empty = paintDots();
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_EQ(empty.pixelColor(x, y), QColor(Qt::white));
}

TEST_F(CanvasLabels, ImageCountsAreBlackTextWithAYellowHalo)
{
    viewer.clipSwapDots = {{QPointF(10, 10), 1, 4, false}};
    viewer.imageCountLabels = {{QPointF(20, 40), QStringLiteral("2/3")}};
    const QImage image = paintDots();
    bool black = false;
    bool yellow = false;
    // The text starts 10 screen pixels right of the label point, which is (40, 80) on screen.
    for (int y = 55; y < 95; ++y)
        for (int x = 40; x < 120; ++x) {
            const QColor c = image.pixelColor(x, y);
            black = black || c == QColor(Qt::black);
            yellow = yellow || c == QColor(Qt::yellow);
        }
    EXPECT_TRUE(black);
    EXPECT_TRUE(yellow);
}

namespace {

// The screen rectangle of the label's black text, searched right of and around the label point.
QRect canvasLabelTextBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 40; y < image.height(); ++y)
        for (int x = 30; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::black))
                bounds = bounds.united(QRect(x, y, 1, 1));
    return bounds;
}

} // namespace

// A label shows at the size it has at zoom 1 whatever the zoom, close up too (where a font sized
// in whole scene points would be zero points, which Qt takes as its default size in scene units).
TEST_F(CanvasLabels, ImageCountsKeepTheirScreenSizeAtEveryZoom)
{
    // The label point and the one dot stay at the same screen pixels: (40, 80) and (10, 10).
    const auto paintAt = [&](double zoom) {
        viewer.zoom = zoom;
        viewer.clipSwapDots = {{QPointF(10, 10) / zoom, 1, 4, false}};
        viewer.imageCountLabels = {{QPointF(40, 80) / zoom, QStringLiteral("12/34")}};
        return canvasLabelTextBounds(paintDots());
    };
    const QRect atOne = paintAt(1.0);
    ASSERT_FALSE(atOne.isEmpty());
    // 11-point text ten pixels right of the point, standing on a line four pixels below it.
    EXPECT_NEAR(atOne.left(), 50, 3);
    EXPECT_NEAR(atOne.bottom(), 84, 3);
    for (const double zoom : {0.5, 2.0, 11.5, 20.0, 64.0}) {
        SCOPED_TRACE(zoom);
        const QRect shown = paintAt(zoom);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_NEAR(shown.left(), atOne.left(), 1);
        EXPECT_NEAR(shown.top(), atOne.top(), 1);
        EXPECT_NEAR(shown.width(), atOne.width(), 2);
        EXPECT_NEAR(shown.height(), atOne.height(), 2);
    }
}
