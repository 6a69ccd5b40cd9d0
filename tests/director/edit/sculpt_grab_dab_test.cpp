// One grab dab of the sculpt tool on an ink stroke, through the gesture the canvas drives, checked
// against the displacement worked by hand from the brush's falloff and the Bernstein shares.
#include "director/core/director.h"

#include "director/ink_scene_fixture.h"
#include "model/figure.h"
#include "model/frame.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSculptGrabTool = 14;
constexpr int kSculptGrabMode = 0;

struct SculptGrabDab : vktest::OneLayerDirectorTest
{
    SculptGrabDab()
    {
        // A straight ink line from (0, 0) to (90, 0), its handles at the thirds, in a plain ink
        // segment of a figure at the origin, so stored and scene points are the same.
        ThickCubic line;
        line.p0 = QPointF(0, 0);
        line.cp1 = QPointF(30, 0);
        line.cp2 = QPointF(60, 0);
        line.p3 = QPointF(90, 0);
        DrawingStroke stroke;
        stroke.id = QStringLiteral("line");
        stroke.curves = {line};
        Segment ink;
        ink.id = 1;
        ink.drawingStrokes.push_back(stroke);
        Figure figure;
        figure.id = 1;
        figure.thickness = 4.0;
        figure.drawingStrokeSmoothing = 0.0;
        figure.segments.push_back(ink);
        key().figures.push_back(figure);
        Utilities::instance().setUsedFigureId(1);
        d.setActiveTool(kSculptGrabTool);
        d.sculptMode = kSculptGrabMode;
    }

    const ThickCubic& line()
    {
        return key().findFigure(1)->segments[0].drawingStrokes[0].curves[0];
    }
};

TEST_F(SculptGrabDab, EachControlPointMovesByTheSumOfItsSharesOfTheThirteenSamples)
{
    // A brush 2,000,000 across (radius 1,000,000 at full pressure): every sample lies within
    // 46.1 of the centre, f = 1 - d / R > 1 - 4.7e-5, and the falloff 6f^5 - 15f^4 + 10f^3 falls
    // short of 1 by about 10 (1 - f)^3 < 1e-12, so each sample's field is delta = (0, 10).
    d.sculptThickness = 2.0e6;
    d.startSculptGesture();
    EXPECT_FALSE(d.sculptAtPoint(QPointF(45, 0), 1.0)); // the first dab has no movement yet
    EXPECT_TRUE(d.sculptAtPoint(QPointF(45, 10), 1.0));
    d.finishSculptGesture();

    // The samples t = j / 12, j = 0 .. 12, summed, not normalised:
    //   p0 and p3: sum of (k / 12)^3 over k = 0 .. 12 = (12 * 13 / 2)^2 / 1728 = 6084 / 1728;
    //   cp1 and cp2: 3 * sum of k^2 (12 - k) / 1728 = 3 * (12 * 650 - 6084) / 1728 = 5148 / 1728.
    // So the ends move 10 * 3.5208 = 35.208 down and the handles 10 * 2.9792 = 29.792; x stays.
    // A lone open cubic has no joint to weld or repair, and its handles, |(30, -5.417)| = 30.49,
    // are within the limit 0.66 * 90 = 59.4.
    const double ends = 10.0 * 6084.0 / 1728.0;
    const double handles = 10.0 * 5148.0 / 1728.0;
    const ThickCubic& c = line();
    EXPECT_NEAR(c.p0.x(), 0.0, 1e-6);
    EXPECT_NEAR(c.p0.y(), ends, 1e-6);
    EXPECT_NEAR(c.cp1.x(), 30.0, 1e-6);
    EXPECT_NEAR(c.cp1.y(), handles, 1e-6);
    EXPECT_NEAR(c.cp2.x(), 60.0, 1e-6);
    EXPECT_NEAR(c.cp2.y(), handles, 1e-6);
    EXPECT_NEAR(c.p3.x(), 90.0, 1e-6);
    EXPECT_NEAR(c.p3.y(), ends, 1e-6);
    EXPECT_EQ(undo.undos().size(), 1u);
}

} // namespace
