#pragma once

// Small builders of scene content for the director tests and benchmarks.

#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <QPointF>

#include <cmath>

namespace vktest {

inline DrawingStroke strokeAt(const QPointF& start, double length, const QString& id)
{
    DrawingStroke stroke;
    ThickCubic span;
    span.p0 = start;
    span.cp1 = start + QPointF(length / 3.0, 0.0);
    span.cp2 = start + QPointF(2.0 * length / 3.0, 0.0);
    span.p3 = start + QPointF(length, 0.0);
    stroke.curves.push_back(span);
    stroke.id = id;
    return stroke;
}

// A figure with one ink segment holding `strokes` horizontal strokes, one under the other.
inline Figure inkFigure(int id, int strokes, const QPointF& origin = QPointF(0.0, 0.0))
{
    Figure figure;
    figure.id = id;
    Segment ink;
    ink.id = 1;
    for (int i = 0; i < strokes; ++i)
        ink.drawingStrokes.push_back(
            strokeAt(origin + QPointF(0.0, 4.0 * i), 20.0, QStringLiteral("s%1").arg(i)));
    figure.segments.push_back(ink);
    return figure;
}

// An arm of `bones` bones of 40 units from `at`, each turned by `bend` radians from the one
// before: with no bend, joints at x = 40, 80, ... to the right of `at`.
inline Figure armFigure(int id, const QPointF& at, int bones = 4, double bend = 0.0)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    double angle = 0.0;
    for (int s = 1; s <= bones; ++s) {
        Segment bone;
        bone.id = s;
        bone.parent = s == 1 ? -1 : s - 1;
        bone.location = QPointF(40.0 * std::cos(angle), 40.0 * std::sin(angle));
        bone.setLengthAndAngle();
        figure.addSegment(bone);
        angle += bend;
    }
    return figure;
}

inline Frame frameOf(std::vector<Figure> figures, int tweenType = 0)
{
    Frame frame;
    frame.figures = std::move(figures);
    frame.tweenType = tweenType;
    return frame;
}

} // namespace vktest
