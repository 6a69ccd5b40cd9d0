#pragma once

#include <QPointF>

class Figure;
class Utilities;
struct Segment;

// The straight frame (root and tip) in world ink from which a rubber limb bends the segment's
// strokes. False without utilities or strokes, or when root and tip are not apart.
bool buildDrawingRubberWorldSourceFrame(const Figure& figure, const Segment& segment,
                                        Utilities* utilities, QPointF* root, QPointF* tip);

// The same frame in the segment's rest space; false unless the segment uses local ink.
bool buildDrawingRubberRestSourceFrame(const Figure& figure, const Segment& segment, QPointF* root,
                                       QPointF* tip);

// Writes the rubber bend into the segment's world ink.
void warpDrawingStrokesForRubberSpine(const Figure& figure, Segment& segment, Utilities* utilities);
