#pragma once

#include <QColor>

class QPainter;

// The explicit physics start and end markers as both timelines draw them: a bracket on the
// frame's edge, "[" on the left edge of a start frame and "]" on the right edge of an end frame,
// in one colour that no timeline marker can take.
inline const QColor kPhysicsMarkerColor(0, 190, 255);

// Draws the bracket of a frame spanning [left, right) horizontally and [top, bottom] vertically.
void drawPhysicsMarker(QPainter& painter, int left, int right, int top, int bottom, bool start);
