#pragma once

#include "model/cow_vector.h"
#include "model/drawing_stroke.h"

class QXmlStreamReader;
class QXmlStreamWriter;

// The drawing-stroke elements of a segment element ("DrawingStroke" and the stroke's position):
// the stroke's overrides, one "Cubic…" element per span and one "HoleContour…" element per
// non-empty hole contour, each value written only when it differs from a default stroke.

// One element per stroke, in list order; nothing for an empty list.
void writeDrawingStrokeElements(QXmlStreamWriter& writer, const CowVector<DrawingStroke>& strokes);
void writeDrawingStrokeElement(QXmlStreamWriter& writer, const DrawingStroke& stroke, int position);

// Reads the stroke element the reader stands on, up to its end tag, adding what it holds to the
// stroke (spans and hole contours are appended). True when the stroke has at least one span.
bool readDrawingStrokeElement(QXmlStreamReader& reader, DrawingStroke& stroke);
