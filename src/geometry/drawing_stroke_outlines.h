#pragma once

#include "geometry/drawing_stroke_samples.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

class Figure;
class Utilities;
struct DrawingStroke;
struct Segment;
struct StrokeWobbleParams;

// Ribbon outlines of sample chains, the hand-drawn wobble of chains, and two small polygon
// helpers. Outlines use the winding fill, so overlapping chains merge.

// One unit normal per sample: the ends take their segment's normal, inner samples the bisector of
// their two segments (not lengthened at corners). Empty for fewer than 2 samples.
std::vector<QPointF> openStrokeRibbonJointNormals(const std::vector<DrawingStrokeSample>& samples);
// The closed polygon around an open ribbon, ends cut straight across; empty unless there are at
// least 2 samples and one normal per sample.
QPainterPath buildOpenRibbonOutlineFromSamples(const std::vector<DrawingStrokeSample>& samples,
                                               const std::vector<QPointF>& normals);

// Pushes the chain's points sideways along its unwobbled normals; widths stay. The seed is raised
// by the chain index. `normalsOut` receives the normals used (left alone when nothing moved).
void applyWobbleToDrawingSampleChain(std::vector<DrawingStrokeSample>& chain,
                                     const StrokeWobbleParams* params, int chainIndex,
                                     std::vector<QPointF>* normalsOut);
void applyWobbleToDrawingSampleChain(std::vector<DrawingStrokeSample>& chain,
                                     const StrokeWobbleParams* params, int chainIndex);
// Every chain with its index; `normalsOut` gets one entry per chain (empty where not wobbled).
void applyWobbleToDrawingSampleChains(std::vector<DrawingStrokeSampleChain>& chains,
                                      const StrokeWobbleParams* params,
                                      std::vector<std::vector<QPointF>>* normalsOut);

QPainterPath buildDrawingOutlineFromStroke(const Figure& figure, const DrawingStroke& stroke,
                                           double smoothing, const StrokeWobbleParams* params,
                                           const Segment* segment,
                                           const DrawingInkSampleOptions& options);
QPainterPath buildDrawingOutlineFromFigure(const Figure& figure, double smoothing,
                                           const StrokeWobbleParams* params = nullptr);
// A wobbled chain (one with normals) is outlined as an open ribbon; others through the brush
// outline with their closed flag.
QPainterPath outlineFromSampleChains(const std::vector<DrawingStrokeSampleChain>& chains,
                                     const std::vector<std::vector<QPointF>>* normals,
                                     const std::vector<bool>* closedFlags);

// World bounds of a filled stroke's fill rings; (0, 0, 0, 0) without rings.
QRectF filledDrawingStrokeWorldPaintBounds(const Figure& figure, const Segment& segment,
                                           const DrawingStroke& stroke, double smoothing,
                                           const Utilities* utilities);

// Even-odd containment; false for fewer than 3 vertices.
bool pointInClosedPolygon(const QPointF& point, const std::vector<QPointF>& polygon);
// The mean of the vertices (not the area centroid); (0, 0) when empty.
QPointF polygonCentroid(const std::vector<QPointF>& polygon);
