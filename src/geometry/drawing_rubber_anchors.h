#pragma once

#include <QPointF>
#include <QRectF>

#include <map>
#include <vector>

class Figure;
class Utilities;
struct Segment;

// Drawing ink on rubber limbs (the straight source frame the bend starts from, the upkeep of the
// handles inside the rest rectangle, writing a bend into world ink) and the restoration of
// drawing segments after their figure was re-parented.

// What a drawing segment looked like before a re-parent turned its bone round.
struct DrawingReparentInkSnapshot
{
    int segmentId = -1;
    QPointF spineRoot{0.0, 0.0}; // world spine root before the change
    QPointF spineTip{0.0, 0.0};  // world point of the end handle before the change
    QPointF imageStartPoint{0.0, 0.0};
    QPointF imageEndPoint{0.0, 0.0};
    QRectF inkRestBounds;
    bool inkLocalSpace = false;
    double thickness = 1.0;
};

// Both handles lie within [-0.05, 1.05] and more than 1e-6 apart.
bool drawingSegmentStoresLegacyRubberClipAnchors(const Segment& segment);

// The straight frame (root and tip) in world ink from which a rubber limb bends the segment's
// strokes: the world points of the two handles. False without utilities or strokes, or when root
// and tip are not apart.
bool buildDrawingRubberWorldSourceFrame(const Figure& figure, const Segment& segment,
                                        Utilities* utilities, QPointF* root, QPointF* tip);
// The same frame in the segment's rest space; false unless the segment uses local ink.
bool buildDrawingRubberRestSourceFrame(const Figure& figure, const Segment& segment, QPointF* root,
                                       QPointF* tip);

// Grow a local-ink segment's rest rectangle over its handles; true when it changed.
bool freezeDrawingRubberRestAnchors(const Figure& figure, Segment& segment, Utilities* utilities);
// The same upkeep under the name world-ink callers use; nothing in the program calls it.
bool ensureDrawingRubberWorldAnchors(const Figure& figure, Segment& segment, Utilities* utilities);
void freezeDrawingFigureRubberRestAnchors(Figure& figure, Utilities* utilities);
void updateDrawingFigureRubberWarpAnchors(Figure& figure, Utilities* utilities);

// Writes the rubber bend into the segment's world ink and moves its bone onto its handles.
void warpDrawingStrokesForRubberSpine(const Figure& figure, Segment& segment, Utilities* utilities);

// Puts handles, rest rectangles and thicknesses back from the snapshots; `idMap` maps the ids the
// snapshots were taken under to the segments' current ids.
void applyDrawingInkReparentSnapshots(Figure& figure,
                                      const std::vector<DrawingReparentInkSnapshot>& snapshots,
                                      const std::map<int, int>& idMap);
void syncDrawingInkAfterReparent(Figure& figure, Utilities* utilities,
                                 const std::vector<DrawingReparentInkSnapshot>& snapshots,
                                 const std::map<int, int>& idMap);
void restoreDrawingSpineAfterReparent(const Figure& figure, Segment& segment, Utilities* utilities,
                                      const DrawingReparentInkSnapshot& snapshot);
