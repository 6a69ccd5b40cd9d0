/*
 * Paints the bracket as three filled rectangles without an outline, then gives the painter back in
 * its earlier state.
 */
#include "timeline/physics_marker_paint.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

void drawPhysicsMarker(QPainter& painter, int left, int right, int top, int bottom, bool start)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int width = std::max(right - left, 4);
    const int tick = std::min(5, width / 2);
    const int x = start ? left + 1 : left + width - 3;
    const int toward = start ? tick : -tick;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPhysicsMarkerColor);
    painter.drawRect(x, top, 2, bottom - top + 1);
    // An end frame 16 wide has its bar on left + 13 and 14 and its ticks on left + 10 to 14.
    painter.drawRect(start ? x : x + 2 + toward, top, tick, 2);
    painter.drawRect(start ? x : x + 2 + toward, bottom - 1, tick, 2);
    painter.restore();
}
