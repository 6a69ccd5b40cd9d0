#pragma once

#include "model/cow_vector.h"

#include <QPointF>

#include <vector>

class Figure;
struct DrawingStroke;
struct Segment;

// Makes each connected run of a stroke's spans a stroke of its own (erasing leaves gaps). The
// first piece keeps the stroke's id, later pieces get fresh ids. True when the list changed; then
// it has been replaced.
bool splitDisconnectedDrawingStrokes(std::vector<DrawingStroke>& strokes, const Figure& figure,
                                     const Segment* segment);
// Moves every span point of every stroke and hole contour by the offset.
void translateDrawingStrokesInPlace(CowVector<DrawingStroke>& strokes, const QPointF& offset);
// Moves the world ink of a figure; local ink follows its placement and is left alone.
void translateFigureDrawingStrokes(Figure& figure, const QPointF& offset);
