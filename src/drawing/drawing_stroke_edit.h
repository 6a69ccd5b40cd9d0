#ifndef VK_DRAWING_DRAWING_STROKE_EDIT_H
#define VK_DRAWING_DRAWING_STROKE_EDIT_H

#include "model/thick_cubic.h"

#include <QLineF>
#include <QPointF>

#include <limits>
#include <vector>

class Figure;
struct DrawingStroke;

// One editable point of a drawing stroke: an anchor, one of its handles, or a point on a curve
// piece, addressed by segment, stroke, chain (the outline or a hole contour) and cubic.
struct DrawingStrokeEditTarget
{
    int segmentId = -1;
    int strokeIndex = -1;
    int contourIndex = -1; // -1 the outline chain, 0 or more a hole contour
    int cubicIndex = -1;
    int kind = -1; // 0 start anchor, 1 out-handle, 2 in-handle, 3 end anchor, 4 curve
    double arcFraction = 0.5;
    double curveParameter = 0.5;

    bool isValid() const
    {
        return segmentId >= 0 && strokeIndex >= 0 && cubicIndex >= 0 && kind >= 0 && kind <= 4;
    }
    bool operator==(const DrawingStrokeEditTarget&) const = default;
};

struct DrawingStrokeEditHit
{
    DrawingStrokeEditTarget target;
    double distanceSquared = std::numeric_limits<double>::max();

    bool isValid() const { return target.isValid(); }
};

// One dot of the edit overlay.
struct DrawingStrokeEditAnchor
{
    QPointF point;
    DrawingStrokeEditTarget target; // kind 0 or 3
    bool inHoleContour = false;
};

struct DrawingStrokePick
{
    int segmentId = -1;
    int strokeIndex = -1;

    bool isValid() const { return segmentId >= 0 && strokeIndex >= 0; }
};

// Drop a figure's cached ink outline (and with the second, every raster made from it).
void clearFigureCachedPath(Figure& figure);
void clearFigureRenderCaches(Figure& figure);

// ---- chains and joints ----------------------------------------------------------------------
bool drawingStrokeChainIsClosedLoop(const DrawingStroke& stroke, bool isHoleContour);
bool drawingStrokeJointIsCornerAtInHandle(const std::vector<ThickCubic>& chain, int i, bool closed);
bool drawingStrokeJointIsCornerAtOutHandle(const std::vector<ThickCubic>& chain, int i,
                                           bool closed);
// Turns the partner handle to point exactly opposite the handle about the anchor, keeping its
// own length.
void alignDrawingStrokePartnerHandle(QPointF& partner, const QPointF& anchor,
                                     const QPointF& handle);
void smoothDrawingStrokeJoint(std::vector<ThickCubic>& chain, int i, bool closed);

// ---- reading and moving targets ---------------------------------------------------------------
const std::vector<ThickCubic>* resolveDrawingStrokeEditChain(const Figure& figure,
                                                             const DrawingStrokeEditTarget& target);
std::vector<ThickCubic>* resolveDrawingStrokeEditChain(Figure& figure,
                                                       const DrawingStrokeEditTarget& target);
// Whether the addressed chain is closed (a hole contour, or the outline of a closed stroke).
bool drawingStrokeEditChainIsClosed(const Figure& figure, const DrawingStrokeEditTarget& target);
QPointF drawingStrokeEditTargetStoragePoint(const Figure& figure,
                                            const DrawingStrokeEditTarget& target);
// The scene-space twin of the storage point, offered to callers; the overlay reads anchors and
// handle lines instead.
QPointF drawingStrokeEditTargetPoint(const Figure& figure, const DrawingStrokeEditTarget& target);
void setDrawingStrokeEditTargetStoragePoint(Figure& figure, const DrawingStrokeEditTarget& target,
                                            const QPointF& storagePoint, bool independentHandle);
void setDrawingStrokeEditTargetPoint(Figure& figure, const DrawingStrokeEditTarget& target,
                                     const QPointF& scenePoint, bool independentHandle);
// A move by a scene displacement from a stored start, offered to callers; the edit-tool drag
// sets the point under the pointer instead.
void moveDrawingStrokeEditTargetBySceneDelta(Figure& figure, const DrawingStrokeEditTarget& target,
                                             const QPointF& startStoragePoint,
                                             const QPointF& sceneDelta);
DrawingStrokeEditTarget drawingStrokeEditAnchorForTarget(const DrawingStrokeEditTarget& target);

// ---- overlay ----------------------------------------------------------------------------------
std::vector<DrawingStrokeEditAnchor> collectDrawingStrokeEditAnchors(const Figure& figure);
std::vector<QLineF> collectDrawingStrokeEditHandleLines(const Figure& figure,
                                                        const DrawingStrokeEditTarget& target);
std::vector<QLineF>
collectDrawingStrokeEditSegmentHandleLines(const Figure& figure,
                                           const DrawingStrokeEditTarget& target);
// The far ends of collectDrawingStrokeEditHandleLines, offered to callers that need points only.
std::vector<QPointF> collectDrawingStrokeEditHandlePoints(const Figure& figure,
                                                          const DrawingStrokeEditTarget& target);

// ---- hit tests (scene points) -----------------------------------------------------------------
DrawingStrokeEditHit findNearestDrawingStrokeEditHit(const Figure& figure, const QPointF& point,
                                                     const DrawingStrokeEditTarget* currentTarget,
                                                     bool includeHandles);
void considerSegmentEndpointHandleHits(DrawingStrokeEditHit& hit, const Figure& figure,
                                       const DrawingStrokeEditTarget& target, const QPointF& point,
                                       double maxDistanceSquared);
DrawingStrokeEditHit findNearestDrawingStrokeSegmentHit(const Figure& figure, const QPointF& point);
DrawingStrokeEditHit resolveDrawingStrokeEditHit(const Figure& figure, const QPointF& point,
                                                 const DrawingStrokeEditTarget* currentTarget,
                                                 bool preferCurrent);
double cubicArcLengthParameter(const ThickCubic& cubic, double t);
DrawingStrokePick findNearestDrawingStrokePick(const Figure& figure, const QPointF& point);
// The stroke index of findNearestDrawingStrokePick, offered to callers that need no segment.
int findNearestDrawingStrokeIndex(const Figure& figure, const QPointF& point);

// ---- anchor commands --------------------------------------------------------------------------
struct DrawingStrokeAnchorDeletion
{
    bool deleted = false;
    bool strokeRemoved = false;
    bool contourRemoved = false;
    DrawingStrokeEditTarget nextTarget;
};

enum DrawingStrokeAnchorCommand : int {
    AnchorMakeSharp = 0,
    AnchorMakeSmooth = 1,
    AnchorBreakHandles = 2,
};

// Bends a curve piece (kind 4) through the pointer; the live chain equals the snapshot's on entry.
void moveDrawingStrokeSegment(Figure& figure, const DrawingStrokeEditTarget& target,
                              const QPointF& sceneDelta, const DrawingStroke* snapshotStroke);
DrawingStrokeAnchorDeletion deleteDrawingStrokeEditAnchor(Figure& figure,
                                                          const DrawingStrokeEditTarget& target);
bool insertDrawingStrokeAnchorOnSegment(Figure& figure, const DrawingStrokeEditTarget& target,
                                        const QPointF& scenePoint,
                                        DrawingStrokeEditTarget* newTarget);
void breakDrawingStrokeCornerForHandle(Figure& figure, const DrawingStrokeEditTarget& target);
void toggleDrawingStrokeAnchorSmoothCorner(Figure& figure, const DrawingStrokeEditTarget& target);
bool applyDrawingStrokeAnchorCommand(Figure& figure, const DrawingStrokeEditTarget& target,
                                     int command);
bool autoSmoothDrawingStrokeAnchor(std::vector<ThickCubic>& chain, int anchorIndex, bool closed,
                                   bool wideHandles);
// Marks anchor a a corner: cornerP0 of the cubic starting there, cornerP3 of the one ending there.
void setDrawingStrokeAnchorCornerFlags(std::vector<ThickCubic>& chain, int a, bool closed);

#endif // VK_DRAWING_DRAWING_STROKE_EDIT_H
