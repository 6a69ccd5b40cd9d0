// A filled shape on a bone that keeps its ink in its rest space, on the GL canvas, as the bone's
// taper changes through the segment's taper commands: the fill stays on the bone, pinched by the
// taper (a tapered bone bends its ink along its own centre line), and is never placed a second
// time somewhere else.
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "clip_canvas_parts.h"
#include "common/ink_shapes.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

const QColor kRestFillRed(220, 20, 20);

bool isRestFillRed(QColor c)
{
    return c.red() > 150 && c.red() - c.green() > 60 && std::abs(c.green() - c.blue()) < 30;
}

struct TaperCase
{
    const char* name;
    double taperEnds; // the start and end taper; the middle stays 1
    std::vector<QPointF> inside;
    std::vector<QPointF> outside;
};

void PrintTo(const TaperCase& c, std::ostream* os)
{
    *os << c.name;
}

// A bone of 200 from (-100, 0) to the right, its ink in a rest box of 40 x 100 whose middle line
// from (20, 0) to (20, 100) lies on the bone: 2 scene units to a rest unit, along and across. The
// rest point (x, y) lies, untapered, at (-100 + 2 y, 40 - 2 x).
class RestFillCanvas : public CanvasDrawFixture
{
protected:
    // Adds the figure whose bone holds one red fill over the rest rectangle, each side in the
    // given number of spans; its id.
    int addRestFill(const QRectF& restRect, int spansPerSide = 1)
    {
        Utilities::instance().resetState();
        Figure figure;
        figure.id = 3;
        figure.thickness = 0.5;
        figure.setLocation(QPointF(-100.0, 0.0));
        Segment bone = vktest::boneAlong(1, -1, {200.0, 0.0});
        bone.thickness = 1.0;
        bone.inkLocalSpace = true;
        bone.inkRestBounds = QRectF(0.0, 0.0, 40.0, 100.0);
        bone.imageStartPoint = QPointF(0.5, 0.0);
        bone.imageEndPoint = QPointF(0.5, 1.0);
        bone.drawingStrokes.push_back(vktest::filledInkRect(restRect, kRestFillRed, spansPerSide));
        figure.addSegment(bone);
        d.activeLayer = 0;
        d.currentTool = 0;
        return d.addFigure(figure, true, -1, false, false, false, false, -1);
    }
};

class TaperedRestFill : public RestFillCanvas, public ::testing::WithParamInterface<TaperCase>
{};

// The filled rest square (10, 20)-(30, 80) lies, untapered, over x -60 to 60 and y -20 to 20.
// With both end tapers 0.5 and the middle 1 the width factor at a fraction t of the bone is
// 0.5 + 8 t^2 (1 - t)^2: 1 at the middle (x = 0) and 0.743 at x = +-55 (t = 0.225, 0.775), where
// the fill is 2 x 20 x 0.743 = 29.7 wide.
TEST_P(TaperedRestFill, TheFillStaysOnTheBone)
{
    const TaperCase& c = GetParam();
    const int id = addRestFill(QRectF(10.0, 20.0, 20.0, 60.0));
    ASSERT_GE(id, 0);
    ASSERT_TRUE(paint());

    // The tapers as the Properties sliders set them.
    d.selectedFigures = {id};
    d.selectedSegment = 1;
    d.setSegmentTaperStart(c.taperEnds, false);
    d.setSegmentTaperEnd(c.taperEnds, false);
    const Segment& shownBone = d.layers[0].frames[0].figures[0].segments[0];
    ASSERT_DOUBLE_EQ(shownBone.taperStart, c.taperEnds);
    ASSERT_DOUBLE_EQ(shownBone.taperEnd, c.taperEnds);
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    ASSERT_TRUE(paint());

    for (const QPointF& p : c.inside)
        EXPECT_TRUE(isRestFillRed(at(cliptest::canvasPixel(p.x(), p.y()))))
            << p.x() << ", " << p.y();
    for (const QPointF& p : c.outside)
        EXPECT_FALSE(isRestFillRed(at(cliptest::canvasPixel(p.x(), p.y()))))
            << p.x() << ", " << p.y();
    // Nothing of it anywhere beyond the untapered square, 2 units round it.
    const QPoint lo = cliptest::canvasPixel(-62.0, -22.0);
    const QPoint hi = cliptest::canvasPixel(62.0, 22.0);
    int strays = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x < lo.x() || x > hi.x() || y < lo.y() || y > hi.y()) &&
                isRestFillRed(image.pixelColor(x, y)))
                ++strays;
    EXPECT_EQ(strays, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tapers, TaperedRestFill,
    ::testing::Values(
        TaperCase{"untapered",
                  1.0,
                  {{0.0, 17.0}, {0.0, -17.0}, {-55.0, 18.0}, {55.0, -18.0}, {-50.0, 6.0}},
                  {{0.0, 23.0}, {0.0, -23.0}, {-64.0, 6.0}, {64.0, -6.0}}},
        TaperCase{"tapered",
                  0.5,
                  {{0.0, 17.0}, {0.0, -17.0}, {-55.0, 12.0}, {55.0, -12.0}, {-50.0, 6.0}},
                  {{0.0, 23.0}, {-55.0, 18.0}, {55.0, -18.0}, {-55.0, -18.0}, {-64.0, 6.0}}}),
    [](const ::testing::TestParamInfo<TaperCase>& info) { return std::string(info.param.name); });

// A negative middle taper throws the ink over the bone near the middle. The rest fill
// (2, 20)-(12, 80) lies, untapered, below the bone: x -60 to 60, y 16 to 36. With the ends 1 and
// the middle -1 the factor at a fraction t of the bone is 1 - 32 t^2 + 64 t^3 - 32 t^4: -1 half
// way, so at x = 0 the fill lies above the bone, y -36 to -16. The figure's bounds, which the
// selection box and the eraser go by, hold what the canvas shows there. (The bounds place the
// control points of each span, so the fill's sides are cut into short spans that the taper
// hardly bends.)
TEST_F(RestFillCanvas, ANegativeMiddleTaperCrossesTheFillOverTheBoneInsideItsBounds)
{
    const int id = addRestFill(QRectF(2.0, 20.0, 10.0, 60.0), 12);
    ASSERT_GE(id, 0);
    d.selectedFigures = {id};
    d.selectedSegment = 1;
    d.setSegmentTaperMiddle(-1.0, false);
    const Figure& shown = d.layers[0].frames[0].figures[0];
    ASSERT_DOUBLE_EQ(shown.segments[0].taperMiddle, -1.0);
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    ASSERT_TRUE(paint());

    for (const QPointF& p : {QPointF(0.0, -26.0), QPointF(-5.0, -30.0), QPointF(5.0, -20.0)})
        EXPECT_TRUE(isRestFillRed(at(cliptest::canvasPixel(p.x(), p.y()))))
            << p.x() << ", " << p.y();
    for (const QPointF& p : {QPointF(0.0, 26.0), QPointF(0.0, 20.0), QPointF(-5.0, 30.0)})
        EXPECT_FALSE(isRestFillRed(at(cliptest::canvasPixel(p.x(), p.y()))))
            << p.x() << ", " << p.y();

    // Every red pixel lies inside the figure's bounds (a pixel is 1 / 2.6 of a scene unit).
    const QRectF bounds = viewer.getFigureBounds(shown, false);
    int red = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isRestFillRed(image.pixelColor(x, y)))
                continue;
            ++red;
            const QPointF scene((x - 640) / 2.6, (y - 400) / 2.6);
            if (!bounds.adjusted(-1.0, -1.0, 1.0, 1.0).contains(scene))
                ++outside;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(outside, 0) << "bounds " << bounds.x() << ", " << bounds.y() << ", " << bounds.width()
                          << " x " << bounds.height();
}

// A translucent stroke that crosses itself, on the tapered bone, is laid as one silhouette: where
// it crosses, it shows as it does where it lies once, not darker. Rest points (x, y) with x 20
// lie on the bone; at its middle (rest y 50, scene x 0) the taper leaves the width whole, so the
// crossing at rest (20, 50) shows at scene (0, 0) and the upright run along rest x 30 at scene
// (0, -20).
TEST_F(RestFillCanvas, ATranslucentStrokeCrossingItselfOnATaperedBoneShowsOnceWhereItCrosses)
{
    const int id = addRestFill(QRectF(0.0, 0.0, 0.0, 0.0));
    ASSERT_GE(id, 0);
    Segment& bone = d.layers[0].frames[0].figures[0].segments[0];
    DrawingStroke stroke;
    const QPointF points[] = {{10, 20}, {30, 80}, {30, 20}, {10, 80}};
    for (int i = 0; i + 1 < 4; ++i) {
        ThickCubic span;
        span.p0 = points[i];
        span.cp1 = points[i] + (points[i + 1] - points[i]) / 3.0;
        span.cp2 = points[i] + 2.0 * (points[i + 1] - points[i]) / 3.0;
        span.p3 = points[i + 1];
        span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
        span.cornerP0 = span.cornerP3 = true;
        stroke.curves.push_back(span);
    }
    stroke.id = QStringLiteral("crossing");
    stroke.hasColor = true;
    const QColor colour(220, 20, 20, 128);
    stroke.color = colour;
    stroke.hasThickness = true;
    stroke.thickness = 6.0;
    bone.drawingStrokes = {stroke};
    d.selectedFigures = {id};
    d.selectedSegment = 1;
    d.setSegmentTaperStart(0.5, false);
    d.setSegmentTaperEnd(0.5, false);
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    viewer.invalidateOnions();
    ASSERT_TRUE(paint());

    const QColor ground = at(cliptest::canvasPixel(0.0, 60.0)); // bare canvas below the bone
    const QColor once = at(cliptest::canvasPixel(0.0, -20.0));
    const QColor crossing = at(cliptest::canvasPixel(0.0, 0.0));
    // Half the red over the canvas's own colour.
    const QColor expected((220 + ground.red()) / 2, (20 + ground.green()) / 2,
                          (20 + ground.blue()) / 2);
    for (const QColor& c : {once, crossing}) {
        EXPECT_NEAR(c.red(), expected.red(), 8) << c.name().toStdString();
        EXPECT_NEAR(c.green(), expected.green(), 8) << c.name().toStdString();
        EXPECT_NEAR(c.blue(), expected.blue(), 8) << c.name().toStdString();
    }
}

} // namespace
