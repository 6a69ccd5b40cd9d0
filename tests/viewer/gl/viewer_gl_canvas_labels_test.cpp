// The picture counter of a selected picture segment on the shown canvas keeps its screen size
// when the person zooms in on it with the wheel, far past eleven times too.
#include "canvas_draw_fixture.h"

#include "common/test_support.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"

#include <QImage>
#include <QWheelEvent>

#include <cmath>

class CanvasLabelsGl : public CanvasDrawFixture
{
protected:
    QPointF widgetPoint(QPointF scene) const
    {
        return viewer.origin + viewer.quantizedZoom * scene;
    }
    // The dark text right of the label point: the counter starts ten pixels right of it, clear
    // of the joint dot drawn on the point.
    QRect counterBounds(QPointF point) const
    {
        QRect bounds;
        const QPoint p = point.toPoint();
        for (int y = p.y() - 24; y <= p.y() + 10; ++y)
            for (int x = p.x() + 9; x <= p.x() + 90; ++x)
                if (image.rect().contains(x, y) && image.pixelColor(x, y).lightness() < 50)
                    bounds = bounds.united(QRect(x, y, 1, 1));
        return bounds;
    }
    void wheelAt(QPointF widget, int notches)
    {
        for (int i = 0; i < notches; ++i) {
            QWheelEvent event(widget, viewer.mapToGlobal(widget), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&viewer, &event);
        }
    }
};

TEST_F(CanvasLabelsGl, ThePictureCounterKeepsItsSizeZoomedInFarPastElevenTimes)
{
    Utilities::instance().resetState();
    d.images.clear();
    d.imageGroups.clear();
    d.playhead = 0;
    d.currentFrame = 0;
    // A sequence of two pale pictures, four times as wide as high: one segment showing picture
    // 1 of 2 at frame 0, a quarter of the scene's width long, from (0, -50) down to (0, 50).
    QStringList paths;
    for (const QColor colour : {QColor(255, 220, 220), QColor(220, 255, 220)}) {
        QImage picture(160, 40, QImage::Format_ARGB32);
        picture.fill(colour);
        paths << vktest::testTempDir() + QStringLiteral("/label-%1.png").arg(paths.size());
        ASSERT_TRUE(picture.save(paths.back()));
    }
    ASSERT_EQ(d.importImageSequenceFromPaths(paths, QStringLiteral("Counter")), 2);
    d.currentFrame = 0;
    ASSERT_FALSE(d.layers[0].frames.at(0).figures.empty());
    const Figure figure = d.layers[0].frames.at(0).figures.front();
    const QPointF end =
        Utilities::instance().getRenderItem(figure, figure.segments.front()).endPoint;
    ASSERT_LT(QLineF(end, QPointF(0, 50)).length(), 1e-6);

    // The edit tool picks the segment at its end point.
    d.setActiveTool(Viewer::kEditTool);
    ASSERT_TRUE(paint());
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, widgetPoint(end).toPoint());
    ASSERT_EQ(d.selectedSegment, figure.segments.front().id);
    ASSERT_TRUE(paint());
    ASSERT_EQ(viewer.imageCountLabels.size(), 1u);
    EXPECT_EQ(viewer.imageCountLabels.front().text, QStringLiteral("1/2"));
    const QPointF fittedPoint = widgetPoint(end);
    const QRect fitted = counterBounds(fittedPoint);
    ASSERT_FALSE(fitted.isEmpty());
    // 11-point text is some pixels high, nowhere near a tenth of the canvas.
    EXPECT_GT(fitted.height(), 5);
    EXPECT_LT(fitted.height(), 25);

    // Twenty notches of the wheel over the point: 2.6 × 1.1^20, about 17 times.
    wheelAt(widgetPoint(end), 20);
    ASSERT_TRUE(paint());
    ASSERT_GT(viewer.quantizedZoom, 11.0);
    const QPointF point = widgetPoint(end);
    ASSERT_TRUE(QRectF(viewer.rect()).adjusted(0, 30, -100, 0).contains(point));
    ASSERT_EQ(viewer.imageCountLabels.size(), 1u);
    const QRect zoomed = counterBounds(point);
    ASSERT_FALSE(zoomed.isEmpty());
    EXPECT_NEAR(zoomed.left() - point.x(), fitted.left() - fittedPoint.x(), 3.0);
    EXPECT_NEAR(zoomed.width(), fitted.width(), 3);
    EXPECT_NEAR(zoomed.height(), fitted.height(), 3);
}
