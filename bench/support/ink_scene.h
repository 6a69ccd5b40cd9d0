#pragma once

// The ink scene the undo benches measure: one figure whose one segment holds many drawing
// strokes of four spans each.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"

#include <malloc.h>

#include <cstddef>

namespace benchscene {

inline Figure inkFigure(int id, int strokes)
{
    Figure figure;
    figure.id = id;
    Segment ink;
    ink.id = 1;
    for (int i = 0; i < strokes; ++i) {
        DrawingStroke stroke;
        for (int s = 0; s < 4; ++s) {
            ThickCubic span;
            span.p0 = QPointF(s * 10.0, i * 2.0);
            span.cp1 = span.p0 + QPointF(3.0, 1.0);
            span.cp2 = span.p0 + QPointF(6.0, -1.0);
            span.p3 = span.p0 + QPointF(10.0, 0.0);
            stroke.curves.push_back(span);
        }
        stroke.id = QStringLiteral("stroke-%1").arg(i);
        ink.drawingStrokes.push_back(stroke);
    }
    figure.segments.push_back(ink);
    return figure;
}

// A fresh scene whose origin key holds one figure with that many strokes.
inline void resetSceneWithInk(int strokes)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director::instance().layers[0].frames[0].figures.push_back(inkFigure(1, strokes));
}

// One recorded edit of the origin key: stroke `stroke` moves its first span's end point.
inline void recordStrokeEdit(int stroke, double dx)
{
    Frame& key = Director::instance().layers[0].frames[0];
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(key, 0, 0, 1);
    key.figures[0].segments[0].drawingStrokes[stroke].curves[0].p3 += QPointF(dx, 0.0);
    key.figures[0].drawingStrokePathValid = false;
    undo.finalizeFrameChangeUndo(key);
}

// Bytes the allocator has handed out and not yet taken back, heap and mapped blocks together.
inline std::size_t heapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace benchscene
