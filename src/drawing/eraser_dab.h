#pragma once

// What one eraser dab does to the figures found under it, by eraser mode: strokes are trimmed,
// fills are cut, whole figures go, or a stroke loses the span that runs between its nearest
// crossings with other ink; figures made of segments go to the segment eraser.

#include "drawing/eraser_circle.h"
#include "model/thick_cubic.h"

#include <QPointF>
#include <QRectF>

#include <set>
#include <utility>
#include <vector>

class Figure;
class Frame;
class QPainterPath;

// The eraser modes as stored in the settings; the tool-options bar lists them in another order.
enum EraserMode : int {
    EraserModeLines = 0,
    EraserModeSegment = 1,
    EraserModeFigure = 2,
    EraserModeFills = 3,
    EraserModeToIntersection = 4,
    EraserModeStandard = 5,
};

// Changes the hit figures of the frame by mode and returns the ids of the figures that were
// changed or removed, and of the figures the erasing made (the far pieces of a split figure).
// `trim` is true for Lines and Standard.
std::set<int> eraseHitFigures(Frame& frame, const QPainterPath& eraserPath,
                              const std::set<int>& hitIds, bool trim, const EraserCircle& circle,
                              int mode);

// Cuts the path out of the figure's filled strokes; appends the id to `changedIds` when the
// figure changed and still has ink (a figure left without ink is removed). True on any change.
bool eraseFilledInkOfFigure(Frame& frame, int figureId, const QPainterPath& eraserPath,
                            std::vector<int>& changedIds);
// Trims the figure's unfilled strokes under the dab; otherwise as above.
bool eraseLineInkOfFigure(Frame& frame, int figureId, const QPainterPath& eraserPath,
                          std::vector<int>& changedIds, const EraserCircle& circle);

// Takes the figure out of the frame and frees the figures hung from it.
void removeFigureFromFrame(Frame& frame, int position);
// Drops the figure's cached ink outline.
void clearFigureInkRenderCaches(Figure& figure);

// ---- To Intersection ------------------------------------------------------------------------

// One piece of ink in world coordinates: a sampled chain of a stroke, or a straight segment.
struct EraseIntersectionCurve
{
    int figureId = -1;
    int segmentId = -1;
    int strokeIndex = -1; // -1 for a segment line
    int chainIndex = -1;  // -1 for a segment line
    bool isSegment = false;
    bool closed = false; // the last point connects back to the first
    std::vector<QPointF> points;
    std::vector<double> widths;
    std::vector<double> arcLengths; // from 0 at the first point
    double length = 0.0;            // with the closing piece of a closed chain
    // Per point, the stroke's cubic it lies on and the parameter there; empty when unknown.
    std::vector<int> cubicIndices;
    std::vector<double> cubicParams;
    // Bounds of the points and the largest width, filled in with the arc lengths.
    QRectF box;
    double maxWidth = 0.0;
};

// Where other ink (or the curve itself) crosses a curve, relative to the contact point; -1 for
// none.
struct EraseCrossingBounds
{
    double lower = -1.0; // largest crossing at or before the contact
    double upper = -1.0; // smallest crossing at or after the contact
    double minCrossing = -1.0;
    double maxCrossing = -1.0;
    bool hasCrossing = false;
};

struct CurveNearestPoint
{
    bool found = false;
    double arcLength = 0.0;
    double distance = 0.0;
    double width = 0.0;
};

// Every unfilled stroke chain and plain straight segment of the frame, in frame order.
std::vector<EraseIntersectionCurve> buildEraseIntersectionCurves(const Frame& frame);
EraseCrossingBounds findEdgeBoundsOnCurve(const EraseIntersectionCurve& curve,
                                          const std::vector<EraseIntersectionCurve>& all,
                                          double contact);
// The point of the curve nearest to p. Pieces that start at an arc length inside [skipFrom,
// skipTo] are ignored; a negative skipFrom ignores none.
CurveNearestPoint nearestPointOnCurve(const EraseIntersectionCurve& curve, const QPointF& p,
                                      double skipFrom, double skipTo);
// (cubic index, parameter) at an arc length; (-1, 0) without a usable cubic map.
std::pair<int, double> curvePositionAtArcLength(const EraseIntersectionCurve& curve,
                                                double arcLength);
// The part of a cubic chain from (first, firstT) to (last, lastT); cut ends carry no corner flag.
std::vector<ThickCubic> extractCubicSpan(const std::vector<ThickCubic>& cubics, int first, int last,
                                         double firstT, double lastT);
// The To Intersection mode of a dab: the ids of the figures it changed, and of those it made.
std::set<int> eraseToIntersection(Frame& frame, const std::set<int>& hitIds,
                                  const EraserCircle& circle);
