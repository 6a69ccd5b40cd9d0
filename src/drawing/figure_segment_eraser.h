#pragma once

// The eraser against figures built from segments (bones drawn as lines and circles). Hit
// segments leave the figure; a plain straight line can instead be cut, keeping the pieces on
// either side of the erased stretch. What is left of the bone tree is split into one figure per
// connected tree, and figures hung from the erased figure follow the piece that holds their
// attachment point.

#include "drawing/eraser_circle.h"

#include <QPointF>
#include <QRectF>

#include <set>

class Figure;
class Frame;
class QPainterPath;
class Utilities;
struct Segment;

// A stretch of one straight segment chosen by the caller, as fractions of the segment from its
// start (0) to its tip (1), with the canvas points at both ends of the segment and of the stretch.
struct SegmentEraseSpan
{
    int segmentId = -1;
    double tStart = 0.0;
    double tEnd = 0.0;
    QPointF start;
    QPointF end;
    QPointF cutStart;
    QPointF cutEnd;
};

// The bounds and the outline of a segment as the eraser sees them: a circle is a square around
// its tip; any other segment spans its start and tip, grown by half the line width plus 2.
QRectF segmentEraserBounds(Utilities* utilities, const Figure& figure, const Segment& segment);
QPainterPath segmentEraserHitPath(Utilities* utilities, const Figure& figure,
                                  const Segment& segment);

// Erases the segments of one figure of the frame under the eraser path (or the given span). With
// `cutStraightSegments`, a hit plain straight line loses only what lies under the dab (under the
// circle when one is given, else under the path); every other hit segment goes whole. True when
// something was hit: the frame then has changed, and the render items of the figures involved
// still hold the old geometry. False (the frame untouched) when the figure is absent or nothing
// was hit. The ids of the figures the cut made (the far pieces of a split) are added to
// `madeFigureIds` when given.
bool eraseFigureSegments(Frame& frame, int figureId, const QPainterPath& eraserPath,
                         bool cutStraightSegments, const EraserCircle* circle,
                         const SegmentEraseSpan* span, std::set<int>* madeFigureIds = nullptr);
