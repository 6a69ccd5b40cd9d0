#ifndef VK_DRAWING_SCULPT_STROKES_H
#define VK_DRAWING_SCULPT_STROKES_H

// Reshaping drawing strokes in place: the sculpt brush (grab, push, smooth, noise) and the width
// tool's pump, which thickens or thins a stroke around one spot. Distances and the brush live in
// scene space; chains are written in their segment's storage space.

#include "drawing/drawing_stroke_edit.h"
#include "model/thick_cubic.h"

#include <QPointF>

#include <limits>
#include <set>
#include <vector>

class Figure;
struct DrawingStrokeSpaceMap;

// The stroke section the width tool holds; every id -1 when none.
struct SculptWidthHit
{
    int figureId = -1;
    int segmentId = -1;
    int strokeIndex = -1;
    int contourIndex = -1; // -1: the stroke's outline chain, else one of its hole contours
    int cubicIndex = -1;
    double parameter = 0.0;
    double distanceSquared = std::numeric_limits<double>::max();

    bool complete() const
    {
        return figureId >= 0 && segmentId >= 0 && strokeIndex >= 0 && cubicIndex >= 0;
    }
};

// Scene lengths of a chain's cubics (8 chords each) and their running starts.
struct DrawingStrokeChainArcTable
{
    std::vector<double> cubicLengths;
    std::vector<double> cubicStarts; // one more than cubics
    double totalLength = 0.0;
};

// Sculpt modes, in the order of the tool options.
enum SculptMode : int { SculptGrab = 0, SculptPush = 1, SculptSmooth = 2, SculptNoise = 3 };

// Chains are never subdivided beyond this many cubics.
constexpr int kSculptMaxChainCubics = 384;

// ---- width tool ---------------------------------------------------------------------------------
SculptWidthHit findNearestSculptWidthHit(const Figure& figure, const QPointF& scenePoint,
                                         double radius);
// The nearest cubic of the hit's own chain, offered to callers; the pump re-locates the hit
// itself while densifying.
SculptWidthHit findSculptWidthHitOnChain(const Figure& figure, const SculptWidthHit& hit,
                                         const QPointF& scenePoint);
const std::vector<ThickCubic>* resolveSculptWidthHitChain(const Figure& figure,
                                                          const SculptWidthHit& hit);
std::vector<ThickCubic>* resolveSculptWidthHitChain(Figure& figure, const SculptWidthHit& hit);
// Splits long cubics around the hit (at most 24) so that a pump stays local; updates the hit.
bool densifySculptWidthPumpChain(Figure& figure, SculptWidthHit& hit, double radius);
// The hit chain becomes the base chain with its pressures pumped around the hit (a positive
// amount thickens); true when some cubic was within reach.
bool applySculptWidthPump(Figure& figure, const SculptWidthHit& hit,
                          const std::vector<ThickCubic>& baseChain, double radius, double amount);
bool applyPumpGaussianToChain(const DrawingStrokeSpaceMap& map, std::vector<ThickCubic>& chain,
                              bool closed, double hitPosition, double radius, double amount);
std::vector<QPointF> collectSculptWidthPreviewPolyline(const Figure& figure,
                                                       const SculptWidthHit& hit, double radius,
                                                       QPointF* outHitPoint);
DrawingStrokeChainArcTable buildDrawingStrokeChainArcTable(const DrawingStrokeSpaceMap& map,
                                                           const std::vector<ThickCubic>& chain);
QPointF drawingStrokeChainPointAtArc(const DrawingStrokeSpaceMap& map,
                                     const std::vector<ThickCubic>& chain,
                                     const DrawingStrokeChainArcTable& table, bool closed,
                                     double arcPosition);
// The pressure a pump of `amount` at falloff weight `weight` makes of `pressure` (0..16).
double sculptPumpedPressure(double pressure, double amount, double weight);

// ---- sculpt brush -------------------------------------------------------------------------------
// One dab over every stroke of the figure; true when some chain changed.
bool sculptDrawingStrokesInFigure(Figure& figure, const QPointF& brushCentre, int mode,
                                  unsigned seed, const QPointF& delta, double radius,
                                  double strength);
bool sculptDrawingStrokeChain(Figure& figure, const DrawingStrokeEditTarget& target,
                              std::vector<ThickCubic>& chain, bool closed,
                              const QPointF& brushCentre, int mode, double radius, double strength,
                              unsigned seed, const QPointF& delta);
double sculptBrushFalloff(double distance, double radius);
QPointF sculptDisplacement(int mode, unsigned seed, const QPointF& point,
                           const QPointF& brushCentre, double radius, double strength,
                           const QPointF& delta);
QPointF sculptStorageDisplacement(const DrawingStrokeSpaceMap& map, const QPointF& storagePoint,
                                  int mode, unsigned seed, const QPointF& brushCentre,
                                  double radius, double strength, const QPointF& delta);
bool drawingStrokeChainIsBareFillBoundary(const Figure& figure,
                                          const DrawingStrokeEditTarget& target);
bool subdivideSculptChainAtRandom(const Figure& figure, const DrawingStrokeEditTarget& target,
                                  std::vector<ThickCubic>& chain, const QPointF& brushCentre,
                                  unsigned seed, double radius, double strength);
bool subdivideMostCurvedSculptCubic(const Figure& figure, const DrawingStrokeEditTarget& target,
                                    std::vector<ThickCubic>& chain, const QPointF& brushCentre,
                                    bool useNearestParameter, double radius, double strength);
void repairSculptJointHandles(std::vector<ThickCubic>& chain, bool closed,
                              const std::set<int>& touched, int spread, bool resetHandles);
void limitSculptHandleLengths(std::vector<ThickCubic>& chain, const std::set<int>& touched);
void weldSculptChainJoints(std::vector<ThickCubic>& chain, bool closed);

// ---- smooth mode --------------------------------------------------------------------------------
double drawingStrokeAnchorLineDeviation(const Figure& figure, int segmentId,
                                        const std::vector<ThickCubic>& chain, int i, bool closed);
double drawingStrokeAnchorTurnCosine(const std::vector<ThickCubic>& chain, int i, bool closed);
void relaxSculptHandle(const Figure& figure, int segmentId, QPointF& handle,
                       const QPointF& neighbourA, const QPointF& neighbourB,
                       const QPointF& brushCentre, double radius, double strength);
void autoSmoothSculptAnchors(const Figure& figure, const DrawingStrokeEditTarget& target,
                             std::vector<ThickCubic>& chain, bool closed,
                             const QPointF& brushCentre, double radius);

#endif // VK_DRAWING_SCULPT_STROKES_H
