// A picture on a bendy bone, painted on the shown canvas: the picture follows the bone's arc,
// not the straight line between its ends.
#include "canvas_draw_fixture.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/segment.h"

#include <QImage>

#include <cmath>
#include <numbers>

class BendyPictureOnCanvas : public CanvasDrawFixture
{};

TEST_F(BendyPictureOnCanvas, APictureOnABentBoneFollowsTheArc)
{
    Utilities::instance().resetState();
    d.images.clear();
    d.imageGroups.clear();
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.showDots = false;
    // A red picture 40 wide and 200 tall dropped on the canvas, hung by the middle of its top
    // edge from scene (0, -100): its bone runs straight down to (0, 100).
    QImage red(40, 200, QImage::Format_ARGB32);
    red.fill(Qt::red);
    d.imageDragged(red, QPointF(0, -100));
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    Figure& figure = d.layers[0].frames[0].figures[0];
    ASSERT_EQ(figure.segments.size(), 1u);
    d.selectedFigures.clear();
    const auto isRed = [](const QColor& c) {
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    const auto scenePixel = [](double x, double y) {
        return QPoint(int(std::lround(640 + 2.6 * x)), int(std::lround(400 + 2.6 * y)));
    };
    ASSERT_TRUE(paint());
    ASSERT_TRUE(isRed(at(scenePixel(0, 0)))) << "the straight picture covers the bone's middle";

    // Bent by a quarter turn: an arc over the chord of 200 has its middle (200 / 2) tan(90 / 4)
    // = 41.4 units to one side, so the 40-wide picture leaves the chord's middle and covers the
    // point 41.4 units off it, on the one side only.
    Segment& bone = figure.segments[0];
    bone.bendy = true;
    bone.curve = 90.0;
    d.buildRenderItems(d.layers[0].frames[0], 0, figure.id, false);
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());
    const double sagitta = 100.0 * std::tan(90.0 / 4.0 * std::numbers::pi / 180.0);
    const bool left = isRed(at(scenePixel(-sagitta, 0)));
    const bool right = isRed(at(scenePixel(sagitta, 0)));
    EXPECT_FALSE(isRed(at(scenePixel(0, 0)))) << "the chord's middle is left bare";
    EXPECT_TRUE(left != right) << "the arc's middle shows the picture on one side";
    d.showDots = true;
}
