// A person drags a whole drawing with the move tool on the shown canvas: while the button is
// still held, the canvas shows the drawing's stamps and its polyfill where they are, as the
// canvas shows them once everything is built again (Mesa's software renderer under Xvfb).
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

namespace {

// Scene (x, y) is widget (640 + 2.6 x, 400 + 2.6 y).
QPoint moveDragWidgetAt(QPointF scene)
{
    return QPoint(int(std::lround(640 + 2.6 * scene.x())), int(std::lround(400 + 2.6 * scene.y())));
}

ThickCubic moveDragGlSpan(const QPointF& a, const QPointF& b)
{
    ThickCubic span;
    span.p0 = a;
    span.p3 = b;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + (b - a) * 2.0 / 3.0;
    return span;
}

// At (-100, -60): three black stamp-brush lines in scene space on segment 1, from x = -90 to
// 10 at y = -50, -42 and -34; bones 2 to 4 run down, right and up by 60 and bound a red polyfill
// with the root joint, the square (-100, -60) to (-40, 0).
Figure moveDragGlDrawing()
{
    Figure f;
    f.id = 5;
    f.location = QPointF(-100.0, -60.0);
    f.thickness = 6.0;
    f.setColor(QColor(0, 0, 0));
    f.figureBrush.index = 100;
    Segment ink;
    ink.id = 1;
    ink.location = QPointF(50.0, 20.0);
    ink.setLengthAndAngle();
    for (int k = 0; k < 3; ++k) {
        DrawingStroke stroke;
        const QPointF a(-90.0, -50.0 + 8.0 * k);
        stroke.curves = {moveDragGlSpan(a, a + QPointF(100.0, 0.0))};
        stroke.id = QStringLiteral("line%1").arg(k);
        ink.drawingStrokes.push_back(stroke);
    }
    f.addSegment(ink);
    const QPointF bones[3] = {{0.0, 60.0}, {60.0, 0.0}, {0.0, -60.0}};
    for (int b = 2; b <= 4; ++b) {
        Segment bone;
        bone.id = b;
        bone.parent = b == 2 ? -1 : b - 1;
        bone.location = bones[b - 2];
        bone.thickness = 0.1;
        bone.setLengthAndAngle();
        f.addSegment(bone);
    }
    Polyfill patch;
    patch.id = 1;
    patch.segmentIds = {-1, 2, 3, 4};
    patch.setColor(QColor(220, 0, 0));
    f.polyfills.push_back(patch);
    f.insertPolyfillMarker(1, 0);
    return f;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 8 || std::abs(p.green() - q.green()) > 8 ||
                std::abs(p.blue() - q.blue()) > 8)
                ++count;
        }
    return count;
}

} // namespace

class CanvasMoveDrag : public CanvasDrawFixture
{};

// Dragged by (30, 30) in six steps, each a whole number of pixels, and painted after each: the
// polyfill's square now runs from (-70, -30) to (-10, 30), and the picture shown is the one
// drawn from a fresh build.
TEST_F(CanvasMoveDrag, ADraggedDrawingShowsItsStampsAndFillWhereAFreshBuildDrawsThem)
{
    d.layers[0].frames[0].figures = {moveDragGlDrawing()};
    Utilities::instance().setUsedFigureId(5);
    d.activeLayer = 0;
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    d.setActiveTool(0);
    d.syncDrawingFigureSpineSegment(*d.layers[0].frames[0].findFigureMutable(5));
    d.buildRenderItems(d.layers[0].frames[0], 0, 5, false);
    d.invalidateFinalFrameCache();
    ASSERT_TRUE(paint());
    ASSERT_EQ(at(moveDragWidgetAt({-70.0, -20.0})), QColor(220, 0, 0)) << "the polyfill shows";

    QPointF pointer(-100.0, -60.0);
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, moveDragWidgetAt(pointer));
    ASSERT_EQ(d.selectedFigures, std::vector<int>{5});
    ASSERT_EQ(d.selectedSegment, -1);
    for (int step = 1; step <= 6; ++step) {
        vktest::clock().advance(20);
        pointer += QPointF(5.0, 5.0);
        QTest::mouseMove(&viewer, moveDragWidgetAt(pointer));
        ASSERT_TRUE(paint());
    }
    const Figure& moved = *d.layers[0].frames[0].findFigure(5);
    ASSERT_EQ(moved.location, QPointF(-70.0, -30.0));
    const QImage during = image;
    EXPECT_EQ(at(moveDragWidgetAt({-40.0, 10.0})), QColor(220, 0, 0)) << "the polyfill moved";
    EXPECT_NE(at(moveDragWidgetAt({-95.0, -5.0})), QColor(220, 0, 0)) << "and left its old place";

    // Everything built again, the button still held.
    d.buildRenderItems(d.layers[0].frames[0], 0, 5, false);
    d.invalidateStampPlacementCacheForFigure(0, 5);
    d.invalidateFinalFrameCache();
    ASSERT_TRUE(paint());
    EXPECT_EQ(differingPixels(during, image), 0);

    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, moveDragWidgetAt(pointer));
}
