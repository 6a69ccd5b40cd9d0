// The shape tool's preview on the shown canvas, dragged with the mouse.
#include "canvas_draw_fixture.h"

#include "model/gradient.h"
#include "viewer/viewer_live_meshes.h"

#include <cmath>

namespace {

using CanvasShapePreview = CanvasDrawFixture;

QPoint widgetPoint(QPointF scene)
{
    return QPoint(int(std::lround(640 + 2.6 * scene.x())), int(std::lround(400 + 2.6 * scene.y())));
}

// The preview is built with the smoothing the finished shape takes (the Draw tool's slider), and
// a change of that smoothing is shown at the next paint of the same drag.
TEST_F(CanvasShapePreview, ThePreviewTakesTheSmoothingOfTheFinishedShape)
{
    d.setActiveTool(15); // the shape tool
    d.shapeKind = 0;
    d.profile(SegmentGroup).ink.strokeSmoothing = 0.0;
    d.profile(DrawGroup).ink.strokeSmoothing = 100.0;
    const QPointF from(-60, -40), to(60, 50);
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, widgetPoint(from));
    QTest::mouseMove(&viewer, widgetPoint((from + to) / 2));
    QTest::mouseMove(&viewer, widgetPoint(to));
    ASSERT_TRUE(paint());

    const auto expected = [&](double smoothing) {
        const QRectF rect = QRectF(d.pressPoint, d.lastDragPoint).normalized();
        return buildLiveShapePreviewMeshes(d.buildShapeOutline(d.shapeKind, rect),
                                           d.shapeStrokeThicknessForRect(rect), smoothing,
                                           d.profile(SegmentGroup).brush.filled)
            .stroke.vertices.size();
    };
    ASSERT_NE(expected(100.0), expected(0.0)) << "the two smoothings must give other meshes";
    EXPECT_EQ(viewer.liveInkPreviewCache.strokeMeshValue.vertices.size(), expected(100.0));

    d.profile(DrawGroup).ink.strokeSmoothing = 0.0;
    ASSERT_TRUE(paint());
    EXPECT_EQ(viewer.liveInkPreviewCache.strokeMeshValue.vertices.size(), expected(0.0));
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, widgetPoint(to));
}

// A filled shape being dragged out shows its fill inside the shape, and none outside it.
TEST_F(CanvasShapePreview, AFilledShapeShowsItsFillWhileItIsDragged)
{
    d.setActiveTool(15); // the shape tool
    d.shapeKind = 0;
    d.profile(SegmentGroup).brush.filled = true;
    d.profile(SegmentGroup).brush.fillGradient = GradientData::solid(QColor(30, 200, 40));
    const auto green = [](const QColor& c) {
        return c.green() > 160 && c.red() < 90 && c.blue() < 90;
    };
    const QPointF from(-60, -40), to(60, 50);
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, widgetPoint(from));
    QTest::mouseMove(&viewer, widgetPoint((from + to) / 2));
    QTest::mouseMove(&viewer, widgetPoint(to));
    ASSERT_TRUE(paint());
    ASSERT_TRUE(d.layers[0].frames[0].figures.empty()) << "the shape is still being dragged";
    // The middle of the dragged box, and well outside it.
    EXPECT_TRUE(green(at(widgetPoint((from + to) / 2))))
        << at(widgetPoint((from + to) / 2)).name().toStdString();
    EXPECT_FALSE(green(at(widgetPoint({0, 90}))));
    EXPECT_FALSE(green(at(widgetPoint({120, 0}))));
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, widgetPoint(to));
    d.profile(SegmentGroup).brush.filled = false;
}

} // namespace
