#pragma once

#include "geometry/drawing_stroke_samples.h"
#include "model/cow_vector.h"

#include <QPointF>
#include <QRectF>

#include <vector>

class Figure;
class Utilities;
struct DrawingStroke;
struct Segment;

// Ink bounds (the visible ink with its width) and the rest rectangle of local ink: growing and
// repacking it without moving the ink on screen, and the conversions of the handle editor.

// Bounds of strokes as stored, padded by their widths and grown by 2; (0, 0, 0, 0) without spans.
// The curve's exact bounds (extremes included) grown by half the largest ink width: its part of
// drawingInkBroadBounds.
QRectF drawingInkPaddedCubicBox(const ThickCubic& c, double width);
QRectF drawingInkBroadBounds(const Figure& figure, const CowVector<DrawingStroke>& strokes,
                             const Segment* segment);
// World bounds of a segment's ink after placement.
QRectF drawingSegmentInkBounds(const Figure& figure, const Segment& segment);
// Top-left + point x size, or the centre of a rectangle without size.
QPointF scenePointFromInkBounds(const QPointF& normalized, const QRectF& bounds);
// The rest and UV rectangles of a segment's strokes, offered to callers; nothing in the
// program reads them.
QRectF drawingSegmentLocalInkRestBounds(const Figure& figure, const Segment& segment);
QRectF effectiveDrawingSegmentUvBounds(const Figure& figure, const Segment& segment);

// Grows (never shrinks) the rest rectangle to hold the ink and the handles; true when changed.
bool expandLocalInkRestBoundsPreservePlacement(const Figure& figure, Segment& segment,
                                               Utilities* utilities);
// Repacks to the padded stroke union on overflow, or always with `tighten`.
bool repackLocalInkRestBoundsToStrokeUnion(const Figure& figure, Segment& segment,
                                           Utilities* utilities, bool tighten);
// Moves the ink and the handles so that `newRest` becomes the rest rectangle at the origin.
bool repackLocalInkRestBounds(Segment& segment, const QRectF& newRest, const QRectF& oldRest);
bool drawingSegmentHasNormalizedHandles(const Segment& segment);

// The handle editor draws the ink in rest space at rest size, without taper.
DrawingInkSampleOptions drawingInkAdjustHandlesPreviewOptions(const Figure& figure,
                                                              const Segment& segment);
QPointF drawingInkHandleUvInTightPreview(const Segment& segment, const QRectF& preview, bool start);
void drawingInkHandleUvsForAdjustHandlesDialog(const Segment& segment, const QRectF& preview,
                                               QPointF& start, QPointF& end);
QPointF drawingInkHandleUvRestFromPreview(const QPointF& previewPoint, const QRectF& preview,
                                          const Segment& segment);
