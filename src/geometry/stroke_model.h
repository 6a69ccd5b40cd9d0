#pragma once

#include "model/thick_cubic.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

struct DrawingStroke;

// Stroke ids: the text of a random UUID without braces; empty means no id yet.
QString newDrawingStrokeId();
void ensureDrawingStrokeId(DrawingStroke& stroke);
bool drawingStrokeHasId(const DrawingStroke& stroke);

// While a movie clip with morph data is edited, the spans of its strokes must not be added or
// removed behind the morph data's back: the lock says so, and the propagator applies a span split
// to the dependent data first (it may adjust t). Both are empty unless clip editing installs them.
using DrawingStrokeTopologyLock = std::function<bool()>;
using DrawingStrokeSplitPropagator = std::function<bool(
    int figureId, int segmentId, int strokeIndex, int contourIndex, int cubicIndex, double& t)>;
void setDrawingStrokeTopologyLock(DrawingStrokeTopologyLock lock);
void setDrawingStrokeSplitPropagator(DrawingStrokeSplitPropagator propagator);
bool drawingStrokeTopologyFrozen();
bool propagateDrawingStrokeSplit(int figureId, int segmentId, int strokeIndex, int contourIndex,
                                 int cubicIndex, double& t);

// Evaluation. The position is not clamped in u; the pressure is, and never goes below 0.
QPointF evalThickCubic(const ThickCubic& cubic, double u);
double evalThickCubicPressure(const ThickCubic& cubic, double u);
double thickCubicMaxPressure(const ThickCubic& cubic);
QPainterPath cubicCenterlinePath(const ThickCubic& cubic);

// Control handles in polar form, for interpolating them by angle and length.
double thickCubicHandlePolar(const QPointF& handle, const QPointF& fallback, double& angle,
                             double& length);
QPointF thickCubicHandleFromPolar(double angle, double length);
// to - from wrapped into [-pi, pi).
double shortestAngleDelta(double from, double to);

// De Casteljau split of points and pressures alike; corner flags of the halves are not written.
void splitThickCubic(const ThickCubic& c, double u, ThickCubic& first, ThickCubic& second);
// Splits chain[index] at u in place; false (and nothing changes) when index is outside the chain.
bool splitThickCubicChainSpanExact(std::vector<ThickCubic>& chain, int index, double u);
// As above with u clamped to [0.12, 0.88] (written back), so neither half is a sliver.
bool splitThickCubicChainSpan(std::vector<ThickCubic>& chain, int index, double& u);
