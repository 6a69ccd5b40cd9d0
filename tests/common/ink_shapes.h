// Small drawings and bones that several tests build their figures from.
#pragma once

#include "model/drawing_stroke.h"
#include "model/gradient.h"
#include "model/segment.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

namespace vktest {

// A closed, filled rectangle of one colour through its four corners (top left first, clockwise),
// each side cut into `spansPerSide` equal straight spans of full pressure.
inline DrawingStroke filledInkRect(const QRectF& rect, const QColor& colour, int spansPerSide = 1)
{
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(),
                                rect.bottomLeft()};
    DrawingStroke stroke;
    for (int i = 0; i < 4; ++i) {
        const QPointF from = corners[i];
        const QPointF to = corners[(i + 1) % 4];
        for (int k = 0; k < spansPerSide; ++k) {
            const QPointF a = from + (to - from) * (double(k) / spansPerSide);
            const QPointF b = from + (to - from) * (double(k + 1) / spansPerSide);
            ThickCubic span;
            span.p0 = a;
            span.cp1 = a + (b - a) / 3.0;
            span.cp2 = a + 2.0 * (b - a) / 3.0;
            span.p3 = b;
            span.pressure0 = span.pressureCp1 = span.pressureCp2 = span.pressure1 = 1.0;
            span.cornerP0 = k == 0;
            span.cornerP3 = k + 1 == spansPerSide;
            stroke.curves.push_back(span);
        }
    }
    stroke.closed = true;
    stroke.filled = true;
    stroke.hasColor = true;
    stroke.color = colour;
    stroke.hasFillGradient = true;
    stroke.fillGradient = GradientData::solid(colour);
    return stroke;
}

// A bone of the given id and parent whose vector from its parent's tip is `vector`.
inline Segment boneAlong(int id, int parent, const QPointF& vector)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = vector;
    bone.setLengthAndAngle();
    return bone;
}

} // namespace vktest
