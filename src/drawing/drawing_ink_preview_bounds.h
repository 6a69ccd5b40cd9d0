#pragma once

#include <QRectF>

class Figure;
struct Segment;
class Utilities;

// The rest-space rectangle the handle editor shows a drawing segment's ink in: the handles, every
// stroke as it is drawn there (its ribbon, outline and wobbly fill, or its stamps) and the stored
// ink's broad bounds, grown by the widest half width. Empty for a segment without strokes.
QRectF drawingSegmentAdjustHandlesPreviewBounds(const Figure& figure, const Segment& segment,
                                                Utilities* utilities);
