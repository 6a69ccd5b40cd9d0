#pragma once

#include <QPointF>

class Figure;
class Utilities;
struct StrokeWobbleParams;

// A filled stroke found under the pointer: its segment's id and its index in that segment's
// strokes; empty when either is negative.
struct DrawingStrokeFillPick
{
    int segmentId = -1;
    int strokeIndex = -1;

    bool isEmpty() const { return segmentId < 0 || strokeIndex < 0; }
    bool operator==(const DrawingStrokeFillPick& other) const = default;
};

// The topmost filled stroke of the figure whose fill contains the scene point: later segments
// above earlier ones, later strokes above earlier ones.
DrawingStrokeFillPick findTopmostDrawingFillStrokePick(const Figure& figure, const QPointF& point,
                                                       const StrokeWobbleParams* wobble,
                                                       Utilities* utilities);
