/*
 * Checks where ink strokes are cut apart at gaps between consecutive curve spans, and how a
 * figure's ink is moved as a whole. The splitting tests build strokes from straight spans, hand
 * the list to splitDisconnectedDrawingStrokes() and read both the returned flag and the list,
 * which is rewritten in place. The flag reports a change to the list, not only a cut. The last
 * test runs translateFigureDrawingStrokes() on a figure that holds both world and local ink.
 */
#include "geometry/drawing_stroke_split.h"

#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

using namespace drawingtest;

TEST(DrawingStrokeSplit, ThreeRunsKeepTheIdOnTheFirst)
{
    Figure figure;
    figure.drawingStrokeSmoothing = 0;
    DrawingStroke s;
    s.id = "first-id";
    s.color = QColor(Qt::blue);
    s.hasColor = true;
    s.closed = true;
    s.filled = true;
    s.holeContours.push_back({lineSpan(QPointF(1, 1), QPointF(2, 2))});
    // The first two spans meet at x = 10; after them come gaps of 10 (20 to 30) and 20 (40 to 60),
    // both far over the threshold, so the four spans form runs of 2, 1 and 1.
    s.curves = {lineSpan(QPointF(0, 0), QPointF(10, 0)), lineSpan(QPointF(10, 0), QPointF(20, 0)),
                lineSpan(QPointF(30, 0), QPointF(40, 0)), lineSpan(QPointF(60, 0), QPointF(70, 0))};
    std::vector<DrawingStroke> strokes = {s};
    ASSERT_TRUE(splitDisconnectedDrawingStrokes(strokes, figure, nullptr));
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].id, "first-id");
    EXPECT_EQ(strokes[0].curves.size(), 2u);
    EXPECT_EQ(strokes[1].curves.size(), 1u);
    EXPECT_EQ(strokes[2].curves.size(), 1u);
    // The later pieces need ids of their own; 36 characters is the length of a UUID written with
    // hyphens and without braces.
    EXPECT_EQ(strokes[1].id.size(), 36);
    EXPECT_EQ(strokes[2].id.size(), 36);
    EXPECT_NE(strokes[1].id, strokes[2].id);
    EXPECT_NE(strokes[1].id, "first-id");
    // Colour, flags and hole contours go to every piece, not just to the one that keeps the id.
    for (const DrawingStroke& piece : strokes) {
        EXPECT_EQ(piece.color, QColor(Qt::blue));
        EXPECT_TRUE(piece.closed && piece.filled && piece.hasColor);
        EXPECT_EQ(piece.holeContours.size(), 1u);
    }
}

TEST(DrawingStrokeSplit, GapThresholds)
{
    struct Case
    {
        double smoothing;
        double gap;
        double pressure;
        bool splits;
        double segmentThickness = 0.0; // 0: no segment given
    };
    // Width 10, scale 1, cross factor 1: threshold 2.2 at smoothing 0, 5.2 at 100; never below
    // 1.5 whatever the pressure. An inked segment of thickness 2 draws its ink twice as wide
    // across, and doubles the threshold to 4.4.
    const Case cases[] = {{0, 2.2, 1, false},    {0, 2.3, 1, true},    {100, 5.2, 1, false},
                          {100, 5.3, 1, true},   {100, 1.5, 0, false}, {0, 1.6, 0, true},
                          {0, 3.0, 1, false, 2}, {0, 4.5, 1, true, 2}};
    for (const Case& c : cases) {
        Figure figure;
        figure.drawingStrokeSmoothing = c.smoothing;
        DrawingStroke s;
        // The gap lies between the first span's end at x = 10 and the second's start, so a gap of
        // 2.3 starts the second span at 12.3. The case's pressure is given to the second span
        // only.
        s.curves = {lineSpan(QPointF(0, 0), QPointF(10, 0)),
                    lineSpan(QPointF(10 + c.gap, 0), QPointF(20, 0), c.pressure)};
        // Passed on only when the case has a thickness. A gap of 3.0 is over the plain threshold
        // of 2.2 but under the doubled 4.4, so it tells whether the segment was taken into
        // account.
        Segment inked;
        inked.thickness = c.segmentThickness;
        inked.drawingStrokes = {s};
        std::vector<DrawingStroke> strokes = {s};
        EXPECT_EQ(splitDisconnectedDrawingStrokes(strokes, figure,
                                                  c.segmentThickness > 0 ? &inked : nullptr),
                  c.splits)
            << c.smoothing << " " << c.gap << " " << c.segmentThickness;
        EXPECT_EQ(strokes.size(), c.splits ? 2u : 1u);
    }
}

TEST(DrawingStrokeSplit, EmptyStrokesVanishAndSingleRunsStayUntouched)
{
    Figure figure;
    DrawingStroke joined;
    joined.curves = {lineSpan(QPointF(0, 0), QPointF(10, 0)),
                     lineSpan(QPointF(10, 0), QPointF(20, 0))};
    std::vector<DrawingStroke> strokes = {joined};
    EXPECT_FALSE(splitDisconnectedDrawingStrokes(strokes, figure, nullptr));
    EXPECT_TRUE(strokes[0].id.isEmpty()); // the unchanged stroke, not a rebuilt copy
    strokes.push_back(DrawingStroke());
    // Dropping the empty stroke counts as a change, so the result is true although the joined
    // stroke was not cut.
    EXPECT_TRUE(splitDisconnectedDrawingStrokes(strokes, figure, nullptr));
    EXPECT_EQ(strokes.size(), 1u);
}

TEST(DrawingStrokeSplit, TranslatingMovesWorldInkOnly)
{
    Figure figure;
    Segment world;
    world.id = 1;
    DrawingStroke s;
    s.curves = {lineSpan(QPointF(0, 0), QPointF(10, 0))};
    // The hole reuses the outline's spans, so one move can be checked on both.
    s.holeContours.push_back(s.curves);
    world.drawingStrokes = {s};
    Segment local = world;
    local.id = 2;
    local.inkLocalSpace = true;
    local.inkRestBounds = QRectF(0, 0, 10, 10);
    figure.addSegment(world);
    figure.addSegment(local);
    translateFigureDrawingStrokes(figure, QPointF(0, 0));
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].curves[0].p0, QPointF(0, 0));
    translateFigureDrawingStrokes(figure, QPointF(3, -2));
    // A straight span has its first control point a third of the way along: x goes from 10/3 to
    // about 6.33 and y from 0 to -2.
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].curves[0].cp1, QPointF(10.0 / 3 + 3, -2));
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].holeContours[0][0].p3, QPointF(13, -2));
    // Local ink keeps its stored coordinates, since its placement carries it into the scene
    // separately.
    EXPECT_EQ(figure.segments[1].drawingStrokes[0].curves[0].p0, QPointF(0, 0));
}
