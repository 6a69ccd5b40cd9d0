#include "drawing/drawing_outline_cache.h"

#include "geometry/drawing_stroke_outlines.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace drawingtest;

// Two ink segments of random strokes; the brush, smoothing and thickness vary with the seed.
Figure randomInkFigure(std::mt19937& rng, int strokes)
{
    Figure figure = inkSegmentFigure(1, 3.0, {});
    figure.segments.push_back(segmentWith(2, {}));
    const int brushes[] = {0, 55, 52};
    figure.figureBrush.index = brushes[rng() % 3];
    figure.drawingStrokeSmoothing = double(rng() % 60);
    for (int i = 0; i < strokes; ++i) {
        DrawingStroke stroke = randomInkStroke(rng, QPointF(0, 0), i);
        if (i % 5 == 0) {
            stroke.hasThickness = true;
            stroke.thickness = 1.0 + (rng() % 8);
        }
        stroke.closed = i % 7 == 0;
        figure.segments[std::size_t(i % 2)].drawingStrokes.push_back(stroke);
    }
    return figure;
}

} // namespace

// The kept outline is exactly the outline built from scratch, while strokes are reshaped,
// added, removed and restyled between calls, and when the figure's scale or brush changes.
TEST(DrawingOutlineCache, MatchesTheWholeOutlineThroughRandomEdits)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        Figure figure = randomInkFigure(rng, 24);
        DrawingOutlineCache cache;
        for (int step = 0; step < 16; ++step) {
            SCOPED_TRACE(step);
            Segment& segment = figure.segments[std::size_t(rng() % 2)];
            const std::size_t count = segment.drawingStrokes.size();
            switch (rng() % 7) {
            case 0: // a sculpt-like nudge of one span
                if (count > 0) {
                    DrawingStroke& s = segment.drawingStrokes[rng() % count];
                    s.curves.front().cp1 += QPointF(3.0, -2.0);
                }
                break;
            case 1:
                segment.drawingStrokes.push_back(randomInkStroke(rng, QPointF(50, 50), 100 + step));
                break;
            case 2:
                if (count > 0)
                    segment.drawingStrokes.erase(segment.drawingStrokes.begin());
                break;
            case 3:
                if (count > 0) {
                    DrawingStroke& s = segment.drawingStrokes[rng() % count];
                    s.hasThickness = true;
                    s.thickness = 0.5 + (rng() % 10);
                }
                break;
            case 4:
                figure.scale = 0.5 + 0.25 * (rng() % 5);
                break;
            case 5:
                figure.figureBrush.index = figure.figureBrush.index == 0 ? 55 : 0;
                break;
            case 6: // a move far below QPointF's fuzzy tolerance still counts
                if (count > 0) {
                    DrawingStroke& s = segment.drawingStrokes[rng() % count];
                    s.curves.back().p3 += QPointF(1e-9, 0.0);
                }
                break;
            }
            expectSamePath(cache.figureOutline(figure, figure.drawingStrokeSmoothing),
                           buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing));
        }
    }
}

// Ink that a segment warps (a segment thickness other than 1) is built whole, and still matches;
// a figure without ink gives the empty winding path.
TEST(DrawingOutlineCache, WarpedAndEmptyFiguresMatchToo)
{
    std::mt19937 rng(42);
    Figure figure = randomInkFigure(rng, 10);
    DrawingOutlineCache cache;
    expectSamePath(cache.figureOutline(figure, 20.0), buildDrawingOutlineFromFigure(figure, 20.0));
    figure.segments[1].thickness = 2.5;
    expectSamePath(cache.figureOutline(figure, 20.0), buildDrawingOutlineFromFigure(figure, 20.0));
    figure.segments[1].thickness = 1.0;
    expectSamePath(cache.figureOutline(figure, 20.0), buildDrawingOutlineFromFigure(figure, 20.0));
    Figure empty = inkSegmentFigure(2, 3.0, {});
    const QPainterPath none = cache.figureOutline(empty, 0.0);
    EXPECT_TRUE(none.isEmpty());
    expectSamePath(none, buildDrawingOutlineFromFigure(empty, 0.0));
}
