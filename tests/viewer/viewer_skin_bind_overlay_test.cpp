// The bind tool's overlay on the canvas: the bone being drawn out shows as a light blue link
// from its start to its end, and only while the tool has one.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

class SkinBindOverlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.currentTool = 20;
        d.skinHostFigureId = 7;
    }

    // Drawn straight onto a 200 x 100 picture: scene and picture coordinates are the same.
    QImage draw()
    {
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        viewer.drawSkinBindOverlay(painter);
        painter.end();
        return image;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(SkinBindOverlay, TheBoneBeingDrawnOutShowsAsALinkToItsEnd)
{
    EXPECT_EQ(viewer.bindToolFigureId(), 7);

    d.skinPreviewShown = true;
    d.skinPreviewStart = QPointF(20, 50);
    d.skinPreviewEnd = QPointF(180, 50);
    QPointF start, end;
    ASSERT_TRUE(viewer.bindToolPendingLink(&start, &end));
    EXPECT_EQ(start, QPointF(20, 50));
    EXPECT_EQ(end, QPointF(180, 50));
    const QImage shown = draw();
    EXPECT_EQ(shown.pixelColor(100, 50), QColor(80, 220, 255));
    EXPECT_EQ(shown.pixelColor(180, 50), QColor(80, 220, 255)); // the dot at its end
    EXPECT_EQ(shown.pixelColor(100, 20), QColor(Qt::white));

    // No bone being drawn, or another tool: no link.
    d.skinPreviewShown = false;
    EXPECT_FALSE(viewer.bindToolPendingLink(&start, &end));
    EXPECT_EQ(draw().pixelColor(100, 50), QColor(Qt::white));
    d.skinPreviewShown = true;
    d.currentTool = 0;
    EXPECT_EQ(draw().pixelColor(100, 50), QColor(Qt::white));
}

} // namespace
