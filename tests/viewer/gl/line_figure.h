// Figures several canvas tests draw.
#pragma once

#include "model/stroke_brush_settings.h"
#include "model/figure.h"
#include "model/segment.h"

#include <QColor>

// One segment 20 units thick from scene (-80, 0) to (80, 0), figure id 7.

inline Figure horizontalLineFigure(const QColor& color)
{
    Figure line;
    line.id = 7;
    line.location = QPointF(-80, 0);
    line.color = color;
    line.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(160, 0);
    s.thickness = 20;
    s.setLengthAndAngle();
    line.addSegment(s);
    return line;
}

// An L of two bones from scene (-100, -40): 160 across, then 90 down, 10 wide, drawn with the
// brush of the given index; figure id 21.
inline Figure brushedL(int brush)
{
    Figure f;
    f.id = 21;
    f.location = QPointF(-100, -40);
    f.thickness = 10.0;
    f.drawingStrokeSmoothing = 0.0;
    f.setColor(QColor(200, 20, 20));
    f.figureBrush = StrokeBrushSettings::defaultsForIndex(brush);
    const QPointF steps[] = {{160, 0}, {0, 90}};
    for (int i = 0; i < 2; ++i) {
        Segment s;
        s.id = i + 1;
        s.parent = i == 0 ? -1 : 1;
        s.location = steps[i];
        s.setLengthAndAngle();
        f.addSegment(s);
    }
    return f;
}
