#ifndef VK_MODEL_THICK_CUBIC_H
#define VK_MODEL_THICK_CUBIC_H

#include <QPointF>

// One span of a drawn stroke: a cubic Bezier curve with a pressure value at each of its four
// control points. Pressure along the span is the same Bernstein blend as the position. Strokes
// hold their spans by value in chains where each span's p3 equals the next span's p0.
struct ThickCubic
{
    QPointF p0;  // start point
    QPointF cp1; // first control point
    QPointF cp2; // second control point
    QPointF p3;  // end point
    // Pressures stay at 1 for spans built without pressure data, as a span read from a file
    // without pressures is.
    double pressure0 = 1.0;
    double pressureCp1 = 1.0;
    double pressureCp2 = 1.0;
    double pressure1 = 1.0;
    bool cornerP0 = false; // no tangent continuity with the previous span
    bool cornerP3 = false; // no tangent continuity with the next span

    friend bool operator==(const ThickCubic&, const ThickCubic&) = default;
};

#endif // VK_MODEL_THICK_CUBIC_H
