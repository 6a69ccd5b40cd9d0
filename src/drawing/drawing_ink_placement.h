#pragma once

struct Segment;

// Whether the segment's strokes are stored in its rest space: the flag is set and the rest
// rectangle has a width and a height above 1e-6 (a NaN size fails).
bool segmentUsesLocalInk(const Segment& segment);

// How much wider the segment's ink is drawn across its spine: its thickness when it has strokes
// and the thickness is above 1e-6, else 1.
double drawingInkSegmentThicknessFactor(const Segment& segment);
