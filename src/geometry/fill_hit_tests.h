#pragma once

#include "geometry/drawing_stroke_mesh.h"

#include <QPointF>

#include <cstdint>
#include <vector>

class Figure;
class QPainterPath;
class Utilities;
struct DrawingInkPlacement;
struct DrawingStroke;
struct Segment;
struct StrokeWobbleParams;

// The fill rings of a filled stroke in scene coordinates, outer ring first, whatever space the
// stroke's ink lives in, with the fill wobble when it is active. A stroke that is not filled has
// none.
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

// A cache key of a path's geometry: FNV-1a over the element count and every element's x and y as
// 64-bit words. The element kinds do not enter.
std::uint64_t fillPathGeometrySignature(const QPainterPath& path);

// Moves the vertices of a mesh built in rest ink space into the scene through the placement; an
// inactive placement leaves the mesh bit for bit as it was.
void transformDrawingStrokeMeshToGroupLocal(DrawingStrokeMesh& mesh,
                                            const DrawingInkPlacement& placement);
