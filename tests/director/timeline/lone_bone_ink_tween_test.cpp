// A figure inked on two bones whose ink on one bone is erased at the next key (or drawn only
// there): at every in-between that bone's ink thins out or grows in where the key draws it, on
// its bone, read from the frame the canvas shows.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/geometry_test_figures.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kLinearLoneInk = 1;

// One local-ink bone: ink stored in a 40 × 100 rest box whose vertical centre line is the bone.
void inkBone(Segment& s, double restX)
{
    DrawingStroke stroke = geomtest::lineStroke(QPointF(restX, 20), QPointF(restX, 80));
    stroke.id = QStringLiteral("ink%1").arg(s.id);
    for (ThickCubic& c : stroke.curves) {
        c.pressure0 = c.pressureCp1 = c.pressureCp2 = c.pressure1 = 1.0;
    }
    s.drawingStrokes.push_back(stroke);
    s.inkLocalSpace = true;
    s.inkRestBounds = QRectF(0, 0, 40, 100);
    s.imageStartPoint = QPointF(0.5, 0.0);
    s.imageEndPoint = QPointF(0.5, 1.0);
}

// Two bones off the canvas origin, both pointing away from it: bone 1 from (200, 100) to
// (300, 100), bone 2 from there on to (300, 200). Bone 2 carries ink when `inkOnSecond`.
Figure twoBoneFigure(bool inkOnSecond)
{
    Figure figure = geomtest::figureWith(
        {geomtest::bone(1, -1, QPointF(100, 0)), geomtest::bone(2, 1, QPointF(0, 100))},
        QPointF(200, 100));
    inkBone(figure.segments[0], 20);
    if (inkOnSecond)
        inkBone(figure.segments[1], 25);
    return figure;
}

struct LoneBoneInkTween : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    void keys(bool inkAtStart, bool inkAtEnd)
    {
        d.layers.assign(1, Layer());
        Frame start;
        start.figures.push_back(twoBoneFigure(inkAtStart));
        start.tweenType = kLinearLoneInk;
        Frame end;
        end.figures.push_back(twoBoneFigure(inkAtEnd));
        end.tweenType = kLinearLoneInk;
        d.layers[0].frames[0] = start;
        d.layers[0].frames[10] = end;
        d.invalidateFinalFrameCache();
    }

    // The canvas points of the ends of bone 2's ink at `frame`, and the pressure it is drawn with.
    struct Drawn
    {
        QPointF from;
        QPointF to;
        double pressure = 0.0;
        int strokes = 0;
    };
    Drawn secondBoneInk(int frame)
    {
        const Frame shown = d.getFinalFrame(frame, 0, false);
        Drawn drawn;
        if (shown.figures.size() != 1)
            return drawn;
        const Figure& f = shown.figures[0];
        const int at = f.getSegmentPosition(2);
        if (at < 0)
            return drawn;
        const Segment& s = f.segments[std::size_t(at)];
        drawn.strokes = int(s.drawingStrokes.size());
        if (s.drawingStrokes.empty() || s.drawingStrokes[0].curves.empty())
            return drawn;
        const DrawingStroke& ink = s.drawingStrokes[0];
        const DrawingInkPlacement p = computeDrawingInkPlacement(f, s, &Utilities::instance());
        const auto world = [&](const QPointF& q) {
            return segmentUsesLocalInk(s) && p.active ? drawingInkLocalToWorld(p, q, &s) : q;
        };
        drawn.from = world(ink.curves.front().p0);
        drawn.to = world(ink.curves.back().p3);
        drawn.pressure = ink.curves.front().pressure0;
        return drawn;
    }
};

// Bone 2 runs from (300, 100) down to (300, 200); its rest box (40 wide, the bone on x = 20,
// 100 long) maps one to one onto it, a rest point (x, y) landing on (300 + 20 - x, 100 + y) or its
// mirror across the bone. The stroke at rest x 25, y 20..80 is therefore drawn 5 off the bone
// from y 120 to 180: the key draws it there, so must every in-between, at half pressure half way.
TEST_F(LoneBoneInkTween, InkOnOneKeyOnlyIsDrawnOnItsBoneAtTheInBetweens)
{
    struct Case
    {
        const char* name;
        bool inkAtStart;
        bool inkAtEnd;
        int keyFrame;
    };
    const Case cases[] = {
        {"erased at the end key", true, false, 0},
        {"drawn at the end key only", false, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys(c.inkAtStart, c.inkAtEnd);
        const Drawn atKey = secondBoneInk(c.keyFrame);
        ASSERT_EQ(atKey.strokes, 1);
        // The key itself: along the bone, 5 to one side of it.
        EXPECT_NEAR(std::abs(atKey.from.x() - 300.0), 5.0, 1e-6);
        EXPECT_NEAR(atKey.from.x(), atKey.to.x(), 1e-6);
        EXPECT_NEAR(atKey.from.y(), 120.0, 1e-6);
        EXPECT_NEAR(atKey.to.y(), 180.0, 1e-6);

        const Drawn half = secondBoneInk(5);
        ASSERT_EQ(half.strokes, 1);
        // Refitted from samples: within the fit's tolerance of where the key draws it.
        EXPECT_LT(std::hypot(half.from.x() - atKey.from.x(), half.from.y() - atKey.from.y()), 1.0)
            << geomtest::str(half.from) << " against " << geomtest::str(atKey.from);
        EXPECT_LT(std::hypot(half.to.x() - atKey.to.x(), half.to.y() - atKey.to.y()), 1.0)
            << geomtest::str(half.to) << " against " << geomtest::str(atKey.to);
        EXPECT_NEAR(half.pressure, 0.5, 0.02);
    }
}

} // namespace
