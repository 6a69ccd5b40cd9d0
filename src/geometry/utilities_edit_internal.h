#pragma once

#include <QPointF>
#include <QRectF>

#include <set>
#include <utility>
#include <vector>

class Figure;
class Frame;
class Layer;
class Utilities;
class UtilitiesScene;
struct Segment;

// Helpers shared by the figure editing sources of Utilities (attaching, moving, editing,
// re-parenting, joining); not part of its interface.
namespace geometry_edit {

// The scene the operations work on: the one installed for tests, else the running Director's,
// else null.
UtilitiesScene* sceneOf(Utilities& utilities);

// Drops the figure's ink caches and the scene's cached geometry of it.
void invalidateInk(Utilities& utilities, Figure& figure);

// The current layer, the frame at a key of it (-1: the current keyframe), null when the scene or
// the key is missing.
Layer* currentLayer(Utilities& utilities);
Frame* keyframe(Utilities& utilities, int frameNumber = -1);
int currentFrameNumber(Utilities& utilities);

// Figure ids already visited by one walk over attachment links.
using VisitedFigures = std::set<int>;
// (figure id, segment id) pairs already turned by one descent.
using VisitedSegments = std::set<std::pair<int, int>>;

// True when walking up the hosts from the figure reaches `ancestorId`.
bool hangsBelow(const Frame& frame, int figureId, int ancestorId);

bool figureHasInk(const Figure& figure);
// True when the segment has strokes, keeps them in world space and no rubber limb bends them.
bool segmentHasPlainWorldInk(Utilities& utilities, const Figure& figure, const Segment& segment);
bool segmentHasRubberWarp(Utilities& utilities, const Figure& figure, const Segment& segment);

// The first point of the segment's own arc relative to its base: the tip the arc reaches.
QPointF arcTip(Utilities& utilities, const Figure& figure, const Segment& segment);

// Ink steps of the editing operations. They keep a figure's world-space ink with its bones.
// Moves the figure's world ink; `resyncSpine` then puts its drawing bones back onto their ink.
void translateWorldInk(Utilities& utilities, Figure& figure, const QPointF& delta,
                       bool resyncSpine);
void mapSegmentInkForSpineChange(Utilities& utilities, Figure& figure, Segment& segment,
                                 const QPointF& base, const QPointF& oldTip, const QPointF& newTip);
void mapSegmentInkForSpineMapping(Utilities& utilities, Figure& figure, Segment& segment,
                                  const QPointF& fromRoot, const QPointF& fromTip,
                                  const QPointF& toRoot, const QPointF& toTip);
// Turns the world ink below the segment about its base; the bones are the caller's to turn.
void rotateDescendantInk(Utilities& utilities, Figure& figure, int segmentId, double turn,
                         const std::vector<int>& skipIds = {});
void rotateRootSegmentInk(Utilities& utilities, Figure& figure, Segment& segment, double turn);
QPointF segmentEndHandleWorldPoint(Utilities& utilities, const Figure& figure,
                                   const Segment& segment);

// What the figure's own shapes cover in the scene.
QRectF figureGeometryBounds(Utilities& utilities, const Figure& figure);

// Moves every figure of the frame attached at the segment's tip onto that tip and turns its
// root segments by `turn`; the shared descent of every bone-turning operation.
void reseatFiguresAtTip(Utilities& utilities, Frame& frame, Figure& figure, const Segment& segment,
                        double turn, int frameNumber, VisitedSegments& visited);
void moveChildrenGuarded(Utilities& utilities, int figureId, int segmentId, double turn,
                         int frameNumber, const std::vector<int>& skipIds, bool turnInk,
                         VisitedSegments& visited);

} // namespace geometry_edit
