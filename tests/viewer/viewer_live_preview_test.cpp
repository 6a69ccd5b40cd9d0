// The stroke being drawn shows in the frame with the painter: its ink, a lasso's outline.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "geometry/drawing_stroke_mesh.h"
#include "textures/brush_textures.h"

#include <gtest/gtest.h>

#include <QPainter>

// A 400 x 300 image with the scene origin in its middle at zoom 1.
class LiveStrokeOnImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer.origin = QPointF(200, 150);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.currentTool = Viewer::kDrawTool;
        d.activeProfile().brush.thickness = 10.0;
        d.activeProfile().brush.color = QColor(200, 0, 0);
    }

    QColor drawAndProbe(QPointF scenePoint)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        viewer.drawFrame(0, painter, false, -1);
        painter.end();
        return image.pixelColor((scenePoint + viewer.origin).toPoint());
    }

    Director& d = Director::instance();
    Viewer viewer;
    QImage image{400, 300, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(LiveStrokeOnImage, TheStrokeBeingDrawnShowsInItsColourAndWidth)
{
    EXPECT_EQ(drawAndProbe({0, 0}), QColor(Qt::white));
    viewer.drawing->points = {{-50, 0}, {0, 0}, {50, 0}};
    viewer.drawing->pressures = {1.0, 1.0, 1.0};
    EXPECT_EQ(drawAndProbe({0, 0}), QColor(200, 0, 0));
    EXPECT_EQ(drawAndProbe({0, 3}), QColor(200, 0, 0)); // within half of the 10-unit width
    EXPECT_EQ(drawAndProbe({0, 8}), QColor(Qt::white));
    // Onion passes never show it.
    image.fill(Qt::white);
    QPainter painter(&image);
    viewer.drawFrame(0, painter, true, -1);
    painter.end();
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::white));
}

TEST_F(LiveStrokeOnImage, ALassoShowsAsAThinGreyOutline)
{
    d.currentTool = Viewer::kMoveTool;
    viewer.shiftLasso = true;
    viewer.drawing->points = {{-50, 0}, {50, 0}};
    EXPECT_EQ(drawAndProbe({0, 0}), QColor(Qt::darkGray));
    EXPECT_EQ(drawAndProbe({0, 4}), QColor(Qt::white));
}

TEST_F(LiveStrokeOnImage, TheEraserShowsNoStrokePreview)
{
    d.currentTool = Viewer::kEraserTool;
    viewer.drawing->points = {{-50, 0}, {0, 0}, {50, 0}};
    viewer.drawing->pressures = {1.0, 1.0, 1.0};
    EXPECT_EQ(drawAndProbe({0, 0}), QColor(Qt::white));
}

// Ten points with the light taper brush at width 20: the taper is 2 points long, so the first
// segment is 20 x (0.5 + 0.75) / 2 = 12.5 wide and the middle ones the full 20.
TEST_F(LiveStrokeOnImage, ATaperedStrokeIsNarrowerAtItsEnds)
{
    d.activeProfile().brush.thickness = 20.0;
    d.activeProfile().ink.brush.index = 50;
    viewer.drawing->points.clear();
    for (int i = 0; i < 10; ++i)
        viewer.drawing->points.push_back(QPointF(-90 + 20 * i, 0));
    viewer.drawing->pressures.assign(10, 1.0);
    EXPECT_EQ(drawAndProbe({0, 8}), QColor(200, 0, 0));
    EXPECT_EQ(drawAndProbe({-80, 4}), QColor(200, 0, 0));
    EXPECT_EQ(drawAndProbe({-80, 8}), QColor(Qt::white));
    d.activeProfile().ink.brush.index = 0;
}

TEST_F(LiveStrokeOnImage, ATextureBrushStrokeShowsItsTextureInTheStrokeColour)
{
    // A generated texture brush (index 5) at width 20: the stroke's body shows the texture
    // tinted red, not one flat red.
    d.activeProfile().brush.thickness = 20.0;
    d.activeProfile().ink.brush.index = 5;
    ASSERT_FALSE(BrushTextures::tintedForStroke(5, QColor(200, 0, 0)).isNull());
    viewer.drawing->points = {{-80, 0}, {0, 0}, {80, 0}};
    viewer.drawing->pressures = {1.0, 1.0, 1.0};
    drawAndProbe({0, 0});
    int inked = 0, flat = 0;
    for (int x = 140; x <= 260; ++x) {
        for (int y = 144; y <= 156; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c != QColor(Qt::white))
                ++inked;
            if (c == QColor(200, 0, 0))
                ++flat;
            EXPECT_GE(c.red(), c.green()) << x << ", " << y; // red or pale red, never another hue
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_LT(flat, inked / 2);
    EXPECT_EQ(drawAndProbe({0, 14}), QColor(Qt::white)); // outside the 20-unit width
    d.activeProfile().ink.brush.index = 0;
}

TEST_F(LiveStrokeOnImage, TheBlobToolShowsOnlyItsFillInTheFillColour)
{
    d.currentTool = Viewer::kBlobTool;
    ToolSettingsProfile& blob = d.profile(ToolSettingsGroup::BlobGroup);
    blob.brush.thickness = 10.0;
    blob.brush.filled = true;
    blob.brush.fillGradient = GradientData::solid(QColor(0, 0, 210));
    viewer.drawing->points = {{-50, 0}, {0, 0}, {50, 0}};
    viewer.drawing->pressures = {1.0, 1.0, 1.0};
    EXPECT_EQ(drawAndProbe({0, 0}), QColor(0, 0, 210));
    EXPECT_EQ(drawAndProbe({0, 12}), QColor(Qt::white));
}

TEST_F(LiveStrokeOnImage, LineAndCircleToolsShowTheirShapeAndEndDotsWithoutASelection)
{
    ToolSettingsProfile& shapes = d.profile(ToolSettingsGroup::SegmentGroup);
    shapes.brush.thickness = 6.0;
    shapes.brush.color = QColor(0, 150, 0);
    shapes.brush.filled = true;
    shapes.brush.fillGradient = GradientData::solid(QColor(0, 0, 220));
    d.selectedFigures.clear();
    d.pressPoint = QPointF(-50, 0);
    d.lastDragPoint = QPointF(50, 0);

    d.currentTool = 2; // line
    viewer.orangeDots.clear();
    viewer.selectedSegmentDots.clear();
    EXPECT_EQ(drawAndProbe({0, 0}), QColor(0, 150, 0));
    EXPECT_EQ(drawAndProbe({0, 2}), QColor(0, 150, 0)); // within half of the 6-unit width
    EXPECT_EQ(drawAndProbe({0, 5}), QColor(Qt::white));
    ASSERT_FALSE(viewer.orangeDots.empty());
    EXPECT_EQ(viewer.orangeDots.front(), QPointF(-50, 0));
    EXPECT_EQ(viewer.selectedSegmentDots.front(), QPointF(50, 0));

    d.currentTool = 3; // circle: centred between the points, filled with the fill colour
    EXPECT_EQ(drawAndProbe({0, 20}), QColor(0, 0, 220));
    EXPECT_EQ(drawAndProbe({0, 50}), QColor(0, 150, 0)); // on the rim
    EXPECT_EQ(drawAndProbe({0, 60}), QColor(Qt::white));

    // Nothing before the drag has a second point.
    d.lastDragPoint = QPointF(-1, -1);
    viewer.orangeDots.clear();
    EXPECT_EQ(drawAndProbe({0, 20}), QColor(Qt::white));
    EXPECT_TRUE(viewer.orangeDots.empty());
    d.pressPoint = QPointF(-1, -1);
}

TEST_F(LiveStrokeOnImage, AShapeDragNarrowerThanOneUnitShowsNoDots)
{
    d.currentTool = 15;
    d.pressPoint = QPointF(0, 0);
    d.lastDragPoint = QPointF(0.5, 40);
    viewer.orangeDots.clear();
    viewer.selectedSegmentDots.clear();
    drawAndProbe({0, 0});
    EXPECT_TRUE(viewer.orangeDots.empty());
    EXPECT_TRUE(viewer.selectedSegmentDots.empty());
    d.lastDragPoint = QPointF(30, 40);
    drawAndProbe({0, 0});
    EXPECT_EQ(viewer.orangeDots.size(), 1u);
    EXPECT_EQ(viewer.selectedSegmentDots.size(), 1u);
    d.pressPoint = d.lastDragPoint = QPointF(-1, -1);
}

// Adding strokes to a figure drawn at twice its size shows the stroke being drawn twice as wide,
// once: a press that has not moved yet (two points in one place, which the Draw tool's own mesh
// leaves empty) shows a dot 2 x 10 = 20 across, not 2 x 2 x 10.
TEST_F(LiveStrokeOnImage, APressNotMovedYetShowsItsDotAtTheFiguresScaleOnce)
{
    Figure figure;
    figure.id = 7;
    figure.scale = 2.0;
    d.layers[0].frames[0].figures.push_back(figure);
    d.multiStrokeFigureId = 7;
    ASSERT_DOUBLE_EQ(d.liveDrawingStrokePreviewWidthScale(), 2.0);
    viewer.drawing->points = {{0, 0}, {0, 0}};
    viewer.drawing->pressures = {1.0, 1.0};
    drawAndProbe({0, 0});
    const QRectF dot = drawingStrokeMeshBounds(viewer.liveInkPreviewCache.strokeMeshValue);
    EXPECT_NEAR(dot.width(), 20.0, 1.0);
    EXPECT_NEAR(dot.height(), 20.0, 1.0);
    EXPECT_NEAR(dot.center().x(), 0.0, 0.5);
    d.multiStrokeFigureId = -1;
}

// The same for a stamp brush: the stamps shown while drawing are as wide as the ones the stroke
// gets, 2 x 10 = 20 across, so no ink shows 15 or more from the stroke's line.
TEST_F(LiveStrokeOnImage, StampsBeingDrawnTakeTheFiguresScaleOnce)
{
    Figure figure;
    figure.id = 7;
    figure.scale = 2.0;
    d.layers[0].frames[0].figures.push_back(figure);
    d.multiStrokeFigureId = 7;
    d.activeProfile().ink.brush.index = 100;
    viewer.drawing->points.clear();
    for (int i = 0; i <= 12; ++i)
        viewer.drawing->points.push_back(QPointF(-60 + 10 * i, 0));
    viewer.drawing->pressures.assign(viewer.drawing->points.size(), 1.0);
    drawAndProbe({0, 0});
    bool inked = false;
    int farthest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 170; x <= 230; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                inked = true;
                farthest = std::max(farthest, std::abs(y - 150));
            }
    EXPECT_TRUE(inked) << "no stamps shown";
    EXPECT_LT(farthest, 15);
    EXPECT_GE(farthest, 5);
    d.activeProfile().ink.brush.index = 0;
    d.multiStrokeFigureId = -1;
}
