#pragma once

#include <QPointF>

#include <vector>

class Figure;
class Utilities;
struct DrawingStroke;
struct Segment;
struct StrokeWobbleParams;

// The fill rings of a filled stroke in scene coordinates, outer ring first, whatever space the
// stroke's ink lives in.
std::vector<std::vector<QPointF>>
worldFillRingsForStrokeHit(const Figure& figure, const Segment& segment,
                           const DrawingStroke& stroke, double unusedSmoothing,
                           const StrokeWobbleParams* wobble, Utilities* utilities);

// For callers holding the service through a const pointer: the service is a process-wide
// singleton that is never itself const, and placing local ink reads segment positions through it.
std::vector<std::vector<QPointF>>
worldFillRingsForStrokeHit(const Figure& figure, const Segment& segment,
                           const DrawingStroke& stroke, double unusedSmoothing,
                           const StrokeWobbleParams* wobble, const Utilities* utilities);

// Whether the point lies inside the rings under the non-zero rule (a counter-wound hole ring
// excludes its area); rings of fewer than three points are ignored.
bool fillRingsContainScenePoint(const std::vector<std::vector<QPointF>>& rings,
                                const QPointF& point);
