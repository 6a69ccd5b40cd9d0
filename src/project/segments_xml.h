#pragma once

#include "model/figure.h"
#include "model/segment.h"

class QXmlStreamReader;
class QXmlStreamWriter;

// The segment elements of a figure element ("Segment" and the segment's position among the
// figure's bones): paints, shape, clipping, rubber and dynamics settings, nested clip, image and
// skin binding data, each written only when it differs from a default segment, then "Length" and
// "Angle".

void writeSegmentElement(QXmlStreamWriter& writer, const Segment& segment, int position);
// One element per bone of the figure; polyfill draw-order markers are not written.
void writeFigureSegments(QXmlStreamWriter& writer, const Figure& figure);

// Reads the segment element the reader stands on, up to its end tag. Each "Angle" child appends a
// copy of the segment read so far to the figure; an element without one adds nothing.
void readSegmentElement(QXmlStreamReader& reader, Figure& figure);

// A damaged file can make segments each other's ancestors, which would send every walk up the
// parent chain round forever. The link that closes such a loop is dropped (the first segment of
// the loop in drawing order becomes a root); every other link stays. Returns whether any was.
bool cutSegmentParentCycles(Figure& figure);
