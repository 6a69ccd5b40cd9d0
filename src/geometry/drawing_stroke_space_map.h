#pragma once

#include "geometry/drawing_ink_placement.h"
#include "geometry/rubber_centerline.h"
#include "model/thick_cubic.h"

#include <QPointF>

#include <utility>

class Figure;
struct Segment;

// Stroke points are stored in their drawing segment's storage space: the segment's rest space
// when it places or bends its ink, the scene otherwise. The editing tools read scene points and
// write storage points through this map. It is rebuilt on every call, never cached: the pose can
// change between two pointer events.
struct DrawingStrokeSpaceMap
{
    const Segment* segment = nullptr;
    bool rubberActive = false;
    DrawingRubberWarpParams rubber;
    bool placementActive = false;
    DrawingInkPlacement placement;
};

// A segment id that names no drawing segment maps through the first segment with strokes.
DrawingStrokeSpaceMap buildDrawingStrokeSpaceMap(const Figure& figure, int segmentId);
QPointF drawingStrokeStorageToScene(const DrawingStrokeSpaceMap& map, const QPointF& storagePoint);
QPointF drawingStrokeStorageToScene(const Figure& figure, int segmentId,
                                    const QPointF& storagePoint);
QPointF drawingStrokeSceneToStorage(const DrawingStrokeSpaceMap& map, const QPointF& scenePoint);
// The storage displacement that moves the storage point by sceneDelta on screen.
QPointF drawingStrokeStorageDeltaForSceneDelta(const Figure& figure, int segmentId,
                                               const QPointF& storagePoint,
                                               const QPointF& sceneDelta);
// (parameter in [0, 1], squared scene distance) of the cubic's point nearest to the scene point.
std::pair<double, double> nearestPointOnCubicInScene(const DrawingStrokeSpaceMap& map,
                                                     const ThickCubic& cubic,
                                                     const QPointF& scenePoint);
// (length, squared length) of the scene chord between the cubic's two end anchors.
std::pair<double, double> drawingStrokeCubicSceneChord(const Figure& figure, int segmentId,
                                                       const ThickCubic& cubic);
std::pair<double, double> drawingStrokeCubicSceneChord(const DrawingStrokeSpaceMap& map,
                                                       const ThickCubic& cubic);
