#pragma once

// Blending the freehand ink of two keys: single cubics, the fill side of a stroke with its hole
// contours, and the whole stroke list of one drawing segment (strokes paired between the keys,
// morphed, thinned out or grown in, and refitted where their structure differs).

#include "model/drawing_stroke.h"
#include "model/gradient.h"
#include "model/stroke_brush_settings.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

class Figure;
class Segment;
class Utilities;

// The sampled summary of one hole contour.
struct HoleTweenProfile
{
    QPointF centroid;
    double perimeter = 0.0;
    int index = 0;
};

// The sampled form of one stroke of one key figure.
struct StrokeTweenProfile
{
    std::vector<QPointF> points;
    std::vector<double> widths;
    QPointF start;
    QPointF end;
    QPointF centroid;
    double length = 0.0;
    double thickness = 0.0;
    bool hasThickness = false;
    StrokeBrushSettings brush;
    bool hasBrush = false;
    int strokeIndex = 0;
    QString id;
    int joinStyle = StrokeJoinRound;
    QColor color;
    bool hasColor = false;
    // Identifies the samples (what they were made of), 0 when unknown: the same key in two
    // profiles means the same points and widths.
    quint64 sampleKey = 0;
};

struct StrokePolyline
{
    std::vector<QPointF> points;
    std::vector<double> widths;
};

ThickCubic tweenThickCubic(const ThickCubic& a, const ThickCubic& b, double t);
// A cubic with its ends, handles, pressures and corner flags exchanged (the same curve walked
// the other way).
ThickCubic reversedThickCubic(const ThickCubic& cubic);
std::vector<ThickCubic> reversedCubicChain(const std::vector<ThickCubic>& chain);

// Sets the fill side of `out`, a fresh stroke carrying the tweened cubics and style. Either key
// stroke may be null.
void tweenDrawingStrokeFill(DrawingStroke& out, const DrawingStroke* start,
                            const DrawingStroke* end, const GradientData& startFallback,
                            const GradientData& endFallback, double t);
void copyDrawingStrokeFill(DrawingStroke& out, const DrawingStroke& source);
// The fill paint of an in-between of two filled strokes: equal paints stay as they are, two
// solid paints mix their colour, and gradients mix stop by stop, so a gradient never flattens
// into its first colour halfway through a span.
GradientData tweenDrawingStrokeFillPaint(const GradientData& a, const GradientData& b, double t);
std::vector<std::vector<ThickCubic>>
tweenHoleContours(const std::vector<std::vector<ThickCubic>>& startHoles,
                  const std::vector<std::vector<ThickCubic>>& endHoles, double t);

HoleTweenProfile holeContourTweenProfile(const std::vector<ThickCubic>& chain, int index);
std::vector<QPointF> sampleClosedCubicChain(const std::vector<ThickCubic>& chain);
std::vector<QPointF> resampleClosedPolyline(const std::vector<QPointF>& points, int n);

// Every profile of one segment, sampled at once, offered to callers. The tween itself samples
// lazily: strokes paired span by span never need their samples.
std::vector<StrokeTweenProfile> buildStrokeTweenProfiles(const Figure& figure, int segmentId);
StrokePolyline resampleStrokePolyline(const std::vector<QPointF>& points,
                                      const std::vector<double>& widths, int n);
// Replaces the stroke list of the segment `segmentId` of `tweened` by the blend of that segment's
// strokes in `start` and `end` at t. `precise` fits rebuilt strokes more closely.
void tweenSegmentDrawingStrokes(Figure& tweened, const Figure& start, const Figure& end,
                                int segmentId, bool precise, double t, Utilities* utilities);
bool drawingStrokesEquivalent(const Figure& figureA, const Figure& figureB, const DrawingStroke& a,
                              const DrawingStroke& b);
bool thickCubicsNearlyEqual(const ThickCubic& a, const ThickCubic& b);
// Ids of the segments that hold strokes and are not polyfill markers, in segment order.
std::vector<int> drawingSegmentIds(const Figure& figure);
// Those of `a`, then those of `b` that `a` lacks.
std::vector<int> tweenDrawingSegmentIds(const Figure& a, const Figure& b);
// The direction from the segment's spine root to its tip, relative to its parent's when it has
// one (within -pi..pi).
double drawingSpineAngle(const Figure& figure, const Segment& segment, Utilities* utilities);
