// Frames rendered into the canvas's image through GL, and what becomes of a frame that loses a
// layer or a figure on the way.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/director.h"
#include "model/figure.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

// A 200 x 100 scene on white with one layer holding a black line across its middle, 20 units
// wide, from scene x -80 to 80 (image x 20 to 180).
class FrameExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        Figure line;
        line.id = 7;
        line.location = QPointF(-80, 0);
        line.color = Qt::black;
        line.thickness = 1.0;
        Segment s;
        s.id = 1;
        s.location = QPointF(160, 0);
        s.thickness = 20;
        s.setLengthAndAngle();
        line.addSegment(s);
        d.layers[0].frames[0].figures.push_back(line);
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
