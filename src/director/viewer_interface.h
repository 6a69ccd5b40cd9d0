#pragma once

#include <QPointF>

class Figure;
struct Segment;

// What the scene controller and the geometry service ask of the canvas widget. The canvas
// implements it; tests use recording fakes.
class ViewerInterface
{
public:
    virtual ~ViewerInterface() = default;

    // px divided by the view's effective zoom (never by less than 1e-6).
    virtual double sceneLengthFromScreenPixels(double px) const = 0;
    // Whether the point lies inside the ink of the movie clip shown on the segment.
    virtual bool clipSegmentInkContains(const Figure& figure, const Segment& segment,
                                        const QPointF& point) const = 0;
    // Drops the GL mesh cache entries of that figure's drawing strokes.
    virtual void invalidateDrawingStrokeGlCacheForFigure(int figureId) = 0;
};
