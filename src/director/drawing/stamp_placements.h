#pragma once

// Stamp placements of one drawing stroke, built outside the Director's placement caches.

#include "drawing/stamp_placement_entry.h"

#include <QColor>

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_set>

class Director;
class QPointF;
class Figure;
struct DrawingStroke;
struct Segment;
struct StrokeBrushSettings;

// The stamp placements of a stamp-brush drawing stroke of the figure at the frame, into `entry`;
// false when the stroke places no stamp.
bool buildDrawingStrokeStampEntry(const Director& director, const Figure& figure,
                                  const Segment& segment, const DrawingStroke& stroke,
                                  const StrokeBrushSettings& brush, int figureId, int frame,
                                  const QColor& colour, StampPlacementEntry& entry);

// The ids of the figures of the layer that have stamp placements cached.
std::unordered_set<int> figuresWithStampPlacements(const Director& director, int layer);

// A figure only moved by `delta`: its cached stamps laid out for its shape before the move
// (geometry signature `laidOutFor`) are shifted with it and kept under its shape now (`nowFor`), so
// the canvas finds them instead of laying them out again. Entries laid out for any other shape are
// dropped. True when at least one entry was kept.
bool translateStampPlacementsOfFigure(Director& director, int layer, int figureId,
                                      std::uint64_t laidOutFor, std::uint64_t nowFor,
                                      const QPointF& delta);

// Stamp placements taken out of the Director's caches, keyed as there.
struct HeldStampPlacements
{
    std::map<std::tuple<int, int, int, int>, StampPlacementEntry> figure;
    std::map<std::tuple<int, int, int, int, int, int>, StampPlacementEntry> segment;
};

// Takes the cached stamps of the figures of the layer out of the caches, and puts them back
// where nothing took their key meanwhile. A move that drops a figure's ink caches drops no stamp
// held aside: the stamps put back are then shifted or dropped by what the move did.
HeldStampPlacements holdStampPlacementsAside(Director& director, int layer,
                                             const std::unordered_set<int>& figureIds);
void putStampPlacementsBack(Director& director, HeldStampPlacements&& held);
