#include "drawing/figure_drawing_strokes.h"

#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace drawingtest;

Utilities* u()
{
    return &Utilities::instance();
}

} // namespace

TEST(FigureDrawingStrokes, DrawingOnAnEmptyBoneKeepsItsPose)
{
    Figure figure;
    figure.location = QPointF(100, 100);
    Segment b = bone(1, -1, QPointF(50, 0));
    b.thickness = 3.0;
    figure.addSegment(b);
    addDrawingStrokeToFigure(figure, lineStroke(QPointF(110, 96), QPointF(140, 106)), u(), 1, false,
                             -1);
    const Segment& s = figure.segments[0];
    EXPECT_EQ(s.location, QPointF(50, 0));
    EXPECT_DOUBLE_EQ(s.length, 50.0);
    EXPECT_DOUBLE_EQ(s.angle, 0.0);
    EXPECT_EQ(s.thickness, 1.0); // a segment without ink starts at cross factor 1
    EXPECT_EQ(figure.location, QPointF(100, 100));
    ASSERT_TRUE(segmentUsesLocalInk(s));
    // Margin 8 (width 10 x 0.75 = 7.5 is less); across -4..6, along 10..50 (the tip counts).
    EXPECT_EQ(s.inkRestBounds, QRectF(0, 0, 10 + 16, 50 + 16));
    EXPECT_EQ(s.imageStartPoint, QPointF(0.5, 0.0));
    EXPECT_EQ(s.imageEndPoint, QPointF(0.5, 1.0));
    // Across -4 lies 5 short of the centre 1, on the side the rest box counts up from: x 13 + 5.
    EXPECT_EQ(s.drawingStrokes[0].curves[0].p0, QPointF(13 + 5, 10 + 8));
    // The rest spine lies on the bone.
    const DrawingInkPlacement p = computeDrawingInkPlacement(figure, s, u());
    ASSERT_TRUE(p.active);
    EXPECT_LT(dist(drawingInkLocalToWorld(p, QPointF(13, 0), &s), QPointF(100, 100)), 1e-9);
    EXPECT_LT(dist(drawingInkLocalToWorld(p, QPointF(13, 66), &s), QPointF(150, 100)), 1e-9);
    // Shown, the ink is centred across the bone (across -4..6 about 1) and scaled by L / H =
    // 50 / 66, each end on the side of the bone it was drawn on: the stroke keeps its slant.
    const double k = 50.0 / 66.0;
    const ThickCubic& span = s.drawingStrokes[0].curves[0];
    EXPECT_LT(dist(drawingInkLocalToWorld(p, span.p0, &s), QPointF(100 + 18 * k, 100 - 5 * k)),
              1e-6);
    EXPECT_LT(dist(drawingInkLocalToWorld(p, span.p3, &s), QPointF(100 + 48 * k, 100 + 5 * k)),
              1e-6);
    EXPECT_EQ(s.drawingStrokes[0].id.size(), 36);

    // At figure Scale 2 the ink is drawn twice as wide: the margin grows to 10 x 2 x 0.75 = 15,
    // and the bone, drawn 100 long, reaches past the ink. Across -4..6 (10, less than the
    // margin): 15 + 30 wide; along to the tip at 100: 100 + 30 high. The start lies 5 short of the
    // centre at 22.5, and 10 + 15 down.
    Figure scaled;
    scaled.location = QPointF(100, 100);
    scaled.scale = 2.0;
    scaled.addSegment(b);
    addDrawingStrokeToFigure(scaled, lineStroke(QPointF(110, 96), QPointF(140, 106)), u(), 1, false,
                             -1);
    const Segment& big = scaled.segments[0];
    ASSERT_TRUE(segmentUsesLocalInk(big));
    EXPECT_EQ(big.inkRestBounds, QRectF(0, 0, 15 + 30, 100 + 30));
    EXPECT_EQ(big.drawingStrokes[0].curves[0].p0, QPointF(22.5 + 5, 10 + 15));
}

TEST(FigureDrawingStrokes, ShortOrSpecialBonesTakeTheSpineRebuildRoute)
{
    struct Case
    {
        double length;
        int type;
        int imageGroup;
        int clipGroup = -1;
    };
    // A bone too short, of a type other than 0 and 1 (a negative one too), or carrying an image
    // or a clip.
    for (const Case& c : {Case{0.001, 0, -1}, Case{50, 2, -1}, Case{50, -1, -1}, Case{50, 0, 4},
                          Case{50, 0, -1, 6}}) {
        SCOPED_TRACE(testing::Message()
                     << c.length << " " << c.type << " " << c.imageGroup << " " << c.clipGroup);
        Figure figure;
        Segment b = bone(1, -1, QPointF(c.length, 0));
        b.type = c.type;
        b.imageGroupId = c.imageGroup;
        b.segGroupId = c.clipGroup;
        figure.addSegment(b);
        addDrawingStrokeToFigure(figure, lineStroke(QPointF(10, 10), QPointF(50, 30)), u(), 1,
                                 false, -1);
        const Segment& s = figure.segments[0];
        EXPECT_TRUE(segmentUsesLocalInk(s));
        // The root moved to the top centre of the ink and the bone runs down to its bottom centre.
        EXPECT_NEAR(figure.location.x(), 30, 1e-9);
        EXPECT_NEAR(figure.location.y(), 10 - 7, 1e-9);
        EXPECT_NEAR(s.location.x(), 0.0, 1e-9);
        EXPECT_NEAR(s.location.y(), 20 + 14, 1e-9);
    }
}

TEST(FigureDrawingStrokes, NewFigureSegmentIdsAndOrder)
{
    Figure figure;
    Segment marker;
    marker.polyfillMarker = true;
    marker.id = ~2;
    figure.addSegment(marker);
    addDrawingStrokeToFigure(figure, lineStroke(QPointF(0, 0), QPointF(20, 0), "keep-me"), u(), ~2,
                             false, -1);
    ASSERT_EQ(figure.segments.size(), 2u);
    Segment& s = figure.segments[1];
    EXPECT_EQ(s.id, 1);
    EXPECT_EQ(s.parent, -1);
    EXPECT_EQ(s.drawingStrokes[0].id, "keep-me");

    addDrawingStrokeToFigure(figure, lineStroke(QPointF(0, 5), QPointF(20, 5), "b"), u(), -1, true,
                             -1);
    addDrawingStrokeToFigure(figure, lineStroke(QPointF(0, 6), QPointF(20, 6), "c"), u(), -1, false,
                             2);
    addDrawingStrokeToFigure(figure, lineStroke(QPointF(0, 7), QPointF(20, 7), "d"), u(), -1, true,
                             9);
    addDrawingStrokeToFigure(figure, lineStroke(QPointF(0, 8), QPointF(20, 8), "e"), u(), -1, false,
                             5);
    std::vector<QString> ids;
    for (const DrawingStroke& st : figure.segments[1].drawingStrokes)
        ids.push_back(st.id);
    EXPECT_EQ(ids, (std::vector<QString>{"d", "b", "keep-me", "c", "e"}));
    EXPECT_EQ(figure.segments.size(), 2u);

    Figure empty;
    addDrawingStrokeToFigure(empty, lineStroke(QPointF(0, 0), QPointF(1, 1)), nullptr, -1, false,
                             -1);
    EXPECT_TRUE(empty.segments.empty());
}

TEST(FigureDrawingStrokes, LocalInkKeepsNewStrokesWhereTheyWereDrawn)
{
    Figure figure;
    figure.location = QPointF(100, 100);
    figure.addSegment(bone(1, -1, QPointF(50, 0)));
    addDrawingStrokeToFigure(figure, lineStroke(QPointF(110, 96), QPointF(140, 106)), u(), 1, false,
                             -1);
    // A second stroke, partly outside the rest box, is stored in rest space and the box grows.
    const DrawingStroke second = lineStroke(QPointF(90, 150), QPointF(170, 60));
    addDrawingStrokeToFigure(figure, second, u(), 1, false, -1);
    const Segment& s = figure.segments[0];
    const DrawingInkPlacement p = computeDrawingInkPlacement(figure, s, u());
    EXPECT_LT(
        dist(drawingInkLocalToWorld(p, s.drawingStrokes[1].curves[0].p0, &s), QPointF(90, 150)),
        1e-9);
    EXPECT_LT(
        dist(drawingInkLocalToWorld(p, s.drawingStrokes[1].curves[0].p3, &s), QPointF(170, 60)),
        1e-9);
    const QRectF broad = drawingInkBroadBounds(figure, s.drawingStrokes, &s);
    EXPECT_TRUE(QRectF(0, 0, s.inkRestBounds.width(), s.inkRestBounds.height()).contains(broad));

    EXPECT_TRUE(segmentAcceptsCombinedDrawingInk(s));
    Segment clip;
    clip.segGroupId = 2;
    EXPECT_FALSE(segmentAcceptsCombinedDrawingInk(clip));
    clip.segGroupId = -1;
    clip.type = -1;
    EXPECT_FALSE(segmentAcceptsCombinedDrawingInk(clip));
}
