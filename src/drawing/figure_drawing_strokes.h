#pragma once

class Figure;
class Utilities;
struct DrawingStroke;
struct Segment;

// Where a finished stroke lands in its figure: the receiving segment, the stroke's id and place
// in the segment's list, and the segment's local ink (fitted to an empty bone, or placed in the
// rest space of the ink already there).

// The segment with the preferred id (not a marker), else the first with ink, else a new root
// segment (needs the service); null when none can be had.
Segment* ensureFigureDrawingSegment(Figure& figure, Utilities* utilities, int preferredSegmentId);
// `targetSegmentId` -1 means any drawing segment or a new one; `insertIndex` -1 means not given.
void addDrawingStrokeToFigure(Figure& figure, DrawingStroke stroke, Utilities* utilities,
                              int targetSegmentId, bool behind, int insertIndex);
bool segmentAcceptsCombinedDrawingInk(const Segment& segment);
// Grows a local-ink segment's rest box after its strokes changed; true when it changed.
bool ensureDrawingSegmentHandles(const Figure& figure, Segment& segment, Utilities* utilities);
