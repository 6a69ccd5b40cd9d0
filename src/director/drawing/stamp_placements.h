#pragma once

// Stamp placements of one drawing stroke, built outside the Director's placement caches.

#include <QColor>

class Director;
class Figure;
struct DrawingStroke;
struct Segment;
struct StampPlacementEntry;
struct StrokeBrushSettings;

// The stamp placements of a stamp-brush drawing stroke of the figure at the frame, into `entry`;
// false when the stroke places no stamp.
bool buildDrawingStrokeStampEntry(const Director& director, const Figure& figure,
                                  const Segment& segment, const DrawingStroke& stroke,
                                  const StrokeBrushSettings& brush, int figureId, int frame,
                                  const QColor& colour, StampPlacementEntry& entry);
