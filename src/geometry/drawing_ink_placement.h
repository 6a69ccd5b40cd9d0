#ifndef VK_GEOMETRY_DRAWING_INK_PLACEMENT_H
#define VK_GEOMETRY_DRAWING_INK_PLACEMENT_H

#include "model/thick_cubic.h"

#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

class Figure;
class Utilities;
struct DrawingStroke;
struct Segment;

// How a drawing segment's ink, stored in its rest space, sits on the segment's live spine: the
// rest spine (between the two handles) is mapped onto the world spine (spine root to tip) by a
// rotation and uniform scale, optionally mirrored; the segment's cross factor widens the ink
// across the spine and its taper pinches it. Nothing of this is stored: it is rebuilt from the
// current pose whenever it is needed.
struct DrawingInkPlacement
{
    bool active = false;
    QPointF sourceRoot{0.0, 0.0}; // rest point of the start handle
    QPointF sourceTip{0.0, 0.0};  // rest point of the end handle
    QPointF targetRoot{0.0, 0.0}; // world spine root
    QPointF targetTip{0.0, 0.0};  // world spine tip
    double uniformScale = 1.0;    // target spine length / source spine length
    bool flipH = false;           // across-spine offsets are negated
    bool flipV = false;           // the along-spine coordinate is reversed

    bool operator==(const DrawingInkPlacement& other) const = default;
};

// The one local-ink test: the flag is set and both rest sizes exceed 1e-6 (NaN fails).
bool segmentUsesLocalInk(const Segment& segment);
// The first point of the figure's ink stored in scene space, if it has any: how far it moved
// tells whether a move has already carried that ink along.
std::optional<QPointF> firstSceneSpaceInkPoint(const Figure& figure);
DrawingInkPlacement computeDrawingInkPlacement(const Figure& figure, const Segment& segment,
                                               Utilities* utilities);
// The parent's tip, or the figure's location for a root segment or without a service.
QPointF drawingSpineRoot(const Figure& figure, const Segment& segment, Utilities* utilities);
// The segment's tip (needs the service).
QPointF drawingSpineTip(const Figure& figure, const Segment& segment, Utilities& utilities);
// The cross factor: the segment's thickness when it has strokes and it exceeds 1e-6, else 1.
double drawingInkSegmentThicknessFactor(const Segment& segment);
void drawingInkPlacementAxes(const DrawingInkPlacement& placement, QPointF& sourceTangent,
                             QPointF& sourceNormal, QPointF& targetTangent, QPointF& targetNormal,
                             double& sourceLength);

QPointF drawingInkLocalToWorld(const DrawingInkPlacement& placement, const QPointF& point,
                               const Segment* segment);
QPointF drawingInkWorldToLocal(const DrawingInkPlacement& placement, const QPointF& point,
                               const Segment* segment);
ThickCubic drawingInkCubicLocalToWorld(const DrawingInkPlacement& placement,
                                       const ThickCubic& cubic, const Segment* segment);
ThickCubic drawingInkCubicWorldToLocal(const DrawingInkPlacement& placement,
                                       const ThickCubic& cubic, const Segment* segment);
DrawingStroke drawingInkStrokeLocalToWorld(const DrawingInkPlacement& placement,
                                           const DrawingStroke& stroke, const Segment* segment);
DrawingStroke drawingInkStrokeWorldToLocal(const DrawingInkPlacement& placement,
                                           const DrawingStroke& stroke, const Segment* segment);
// In place, only for an active placement; the forward map here has no cross factor or taper.
void transformDrawingStrokesInPlaceLocalToWorld(std::vector<DrawingStroke>& strokes,
                                                const DrawingInkPlacement& placement);
void transformDrawingStrokesInPlaceWorldToLocal(std::vector<DrawingStroke>& strokes,
                                                const DrawingInkPlacement& placement,
                                                const Segment* segment);
QPainterPath mapDrawingInkPlacementPath(const DrawingInkPlacement& placement,
                                        const QPainterPath& path, const Segment* segment);
// Maps one closed rest ring to the world, cutting edges that a taper bends.
std::vector<QPointF> mapDrawingInkPlacementFillRing(const DrawingInkPlacement& placement,
                                                    const Segment* segment,
                                                    const std::vector<QPointF>& ring,
                                                    double maxEdgeLength);

// The width factor of the segment taper at a point, with the middle value's magnitude (widths
// never turn negative); 1 without an explicit taper or an axis.
double drawingInkSegmentTaperAtPoint(const Segment& segment, const DrawingInkPlacement* placement,
                                     const Figure* figure, const Utilities* utilities,
                                     const QPointF& point, bool useLocalAxis);
// Moves a point across the spine axis by the signed taper factor.
QPointF applySegmentTaperCrossWarp(const QPointF& point, const Segment& segment,
                                   const DrawingInkPlacement* placement, const Figure* figure,
                                   const Utilities* utilities, bool useLocalAxis);
// Moves a point across the spine axis by the cross factor.
QPointF applyDrawingSegmentCrossFactorWarp(const QPointF& point, const Segment& segment,
                                           const DrawingInkPlacement* placement,
                                           const Figure* figure, const Utilities* utilities,
                                           bool useLocalAxis);

double drawingInkSpineParameterLocal(const DrawingInkPlacement& placement, const QPointF& point);
double drawingInkSpineParameterWorld(const DrawingInkPlacement& placement, const QPointF& point);
double drawingInkSpineParameterForSegment(const Figure& figure, const Segment& segment,
                                          Utilities* utilities, const QPointF& worldPoint);
QTransform drawingInkPlacementPreviewTransform(const DrawingInkPlacement& placement,
                                               const Segment* segment);

// Key of meshes built in rest space: independent of any placement.
std::uint64_t drawingStrokeRestLocalMeshSignature(const Figure& figure,
                                                  const std::vector<DrawingStroke>& strokes);
// Key of fill meshes built after mapping: the whole placement and the segment's cross factor and
// taper.
std::uint64_t drawingInkPlacementFillCacheSignature(const DrawingInkPlacement& placement,
                                                    const Segment& segment);

#endif // VK_GEOMETRY_DRAWING_INK_PLACEMENT_H
