#pragma once

#include <QPointF>

class Figure;
class Utilities;
struct Segment;

// How a drawing segment's rest-space ink sits on its live spine: the rest spine (source) from
// the start handle to the end handle, the world spine (target) from the segment's root to its
// tip, and the uniform scale between them.
struct DrawingInkPlacement
{
    bool active = false;
    QPointF sourceRoot;
    QPointF sourceTip;
    QPointF targetRoot;
    QPointF targetTip;
    double uniformScale = 1.0;
    bool flipH = false;
    bool flipV = false;

    bool operator==(const DrawingInkPlacement& other) const = default;
};

// The segment keeps its strokes in rest space: its flag is set and its rest box has a size.
bool segmentUsesLocalInk(const Segment& segment);

// The cross factor of the segment's ink: its thickness when it has strokes and the thickness
// exceeds 1e-6, else 1.
double drawingInkSegmentThicknessFactor(const Segment& segment);

// Unit tangents and normals of both spines, and the source spine's length.
void drawingInkPlacementAxes(const DrawingInkPlacement& placement, QPointF& sourceTangent,
                             QPointF& sourceNormal, QPointF& targetTangent, QPointF& targetNormal,
                             double& sourceLength);

// Rest point to world point and back; a segment adds its cross factor and taper.
QPointF drawingInkLocalToWorld(const DrawingInkPlacement& placement, const QPointF& point,
                               const Segment* segment);
QPointF drawingInkWorldToLocal(const DrawingInkPlacement& placement, const QPointF& point,
                               const Segment* segment);

// The width factor of the segment's taper at a point (the middle value taken by magnitude), on
// the spine the placement or the figure gives; 1 without an explicit taper or without a spine.
double drawingInkSegmentTaperAtPoint(const Segment& segment, const DrawingInkPlacement* placement,
                                     const Figure* figure, const Utilities* utilities,
                                     const QPointF& point, bool useLocalAxis);
