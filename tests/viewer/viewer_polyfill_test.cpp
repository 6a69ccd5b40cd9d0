// Polyfills drawn with the painter: colour, opacity rules, dimming and the outline.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/director.h"
#include "model/figure.h"
#include "model/polyfill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

Figure polyfillFigure(int figureAlpha)
{
    Figure f;
    f.id = 4;
    f.setColor(QColor(0, 0, 0, figureAlpha));
    Polyfill p;
    p.id = 1;
    p.addSegmentId(1);
    p.addSegmentId(2);
    p.setColor(QColor(255, 0, 0, 255));
    p.path.addRect(20, 20, 60, 60);
    f.polyfills.push_back(p);
    return f;
}

QImage drawPolyfillOn(Viewer& viewer, const Figure& figure)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    viewer.drawPolyfill(painter, figure, false, 0, false);
    painter.end();
    return image;
}

} // namespace

TEST(PolyfillDrawing, TheFigureOpacityAppliesInEitherQuality)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    for (bool highQuality : {false, true}) {
        d.highQuality = highQuality;
        const QImage image = drawPolyfillOn(viewer, polyfillFigure(128));
        EXPECT_NEAR(image.pixelColor(50, 50).alpha(), 128, 1) << highQuality;
        EXPECT_EQ(image.pixelColor(50, 50).red(), 255) << highQuality;
    }
    d.setViewer(nullptr);
}

TEST(PolyfillDrawing, DimFillsHalveTheAlphaAndFewerThanTwoSegmentsDrawNothing)
{
    Viewer viewer;
    viewer.dimFills = true;
    EXPECT_NEAR(drawPolyfillOn(viewer, polyfillFigure(255)).pixelColor(50, 50).alpha(), 127, 1);
    viewer.dimFills = false;
    Figure lone = polyfillFigure(255);
    lone.polyfills[0].segmentIds = {1};
    EXPECT_EQ(drawPolyfillOn(viewer, lone).pixelColor(50, 50).alpha(), 0);
}

TEST(PolyfillDrawing, AnOutlineIsStrokeWidthTimesFigureScaleWide)
{
    Viewer viewer;
    Figure f = polyfillFigure(255);
    f.scale = 2.0;
    f.polyfills[0].strokePath = true;
    f.polyfills[0].strokeWidth = 3;
    f.polyfills[0].setStrokeGradient(GradientData::solid(QColor(0, 0, 255)));
    const QImage image = drawPolyfillOn(viewer, f);
    // A 6-unit outline centred on x = 20 reaches from 17 to 23.
    EXPECT_EQ(image.pixelColor(18, 50), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(22, 50), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(15, 50).alpha(), 0);
    EXPECT_EQ(image.pixelColor(40, 50), QColor(255, 0, 0));
}

TEST(PolyfillDrawing, AnOnionSkinKeepsAGradientButTintsASolidFill)
{
    Viewer viewer;
    viewer.onionTintColor = QColor(60, 60, 60);
    Figure f = polyfillFigure(255);
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        viewer.drawPolyfill(painter, f, true, 0, false);
    }
    EXPECT_EQ(image.pixelColor(50, 50), QColor(60, 60, 60));
    f.polyfills[0].setGradient(GradientData::twoColor(Qt::red, Qt::blue, 2));
    f.polyfills[0].setUseGradient(true);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        viewer.drawPolyfill(painter, f, true, 0, false);
    }
    EXPECT_GT(image.pixelColor(25, 50).red(), 150);
}
