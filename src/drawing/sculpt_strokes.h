#pragma once

// Reshaping drawing strokes in place: the sculpt brush (grab, push, smooth, noise) and the width
// tool's pump, which thickens or thins a stroke around one spot.

#include "drawing/thick_cubic.h"

#include <QPointF>

#include <vector>

class Figure;

// The stroke section the width tool holds; every id -1 when none.
struct SculptWidthHit
{
    int figureId = -1;
    int segmentId = -1;
    int strokeIndex = -1;
    int chainIndex = -1; // -1: the stroke's main chain, else one of its hole contours
    int cubicIndex = -1;
    double parameter = 0.0;
    double distance = 0.0;

    bool complete() const
    {
        return figureId >= 0 && segmentId >= 0 && strokeIndex >= 0 && cubicIndex >= 0;
    }
};

// Sculpt modes.
enum SculptMode : int { SculptGrab = 0, SculptPush = 1, SculptSmooth = 2, SculptNoise = 3 };

// Deforms the figure's drawing strokes under the brush. False, changing nothing, when radius or
// strength is at most 1e-6, when Grab gets no movement, or when nothing moved; on a change the
// figure's ink outline cache is dropped.
bool sculptDrawingStrokesInFigure(Figure& figure, const QPointF& point, double radius,
                                  double strength, int mode, unsigned step,
                                  const QPointF& movement);

// The stroke section of the figure nearest to the point within the radius; ids -1 for none.
SculptWidthHit findNearestSculptWidthHit(const Figure& figure, const QPointF& point,
                                         double searchRadius);
// Adds control points to the hit chain around the hit; updates the hit's cubic and parameter.
void densifySculptWidthPumpChain(Figure& figure, SculptWidthHit& hit, double radius);
// Sets the hit chain to the saved chain with its width pumped around the hit within the radius
// (a positive amount thickens).
void applySculptWidthPump(Figure& figure, const SculptWidthHit& hit,
                          const std::vector<ThickCubic>& savedChain, double radius, double amount);
// The chain section a pump would affect, and a point of it to show.
std::vector<QPointF> collectSculptWidthPreviewPolyline(const Figure& figure,
                                                       const SculptWidthHit& hit, double radius,
                                                       QPointF* point);
// The chain the hit addresses in its stroke; null when the hit does not address one.
const std::vector<ThickCubic>* sculptWidthHitChain(const Figure& figure, const SculptWidthHit& hit);
