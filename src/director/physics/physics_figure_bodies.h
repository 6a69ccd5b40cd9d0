#pragma once

// How figures become bodies of one simulation: a whole figure as one body with colliders taken
// from what it shows, a ragdoll as one body per segment held by spring hinges, and the joints of
// figures hanging on other figures. Canvas pixels and degrees outside, metres and radians in the
// world (100 px a metre).

#include "director/physics/physics_simulation.h"
#include "model/frame.h"
#include "physics/box2d_world.h"
#include "physics/physics_bodies.h"

#include <QPointF>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class Director;

// Whether the start-frame figure hangs on its parent by a hinge, or is welded to it.
bool pinnedToParent(const Figure& figure, const Frame& startFrame);
bool weldedToParent(const Figure& figure, const Frame& startFrame);

// The body-local point, in metres, of a canvas point for a body at `origin` (px) turned by
// `angle` (radians).
QPointF physicsBodyLocalPoint(QPointF point, QPointF origin, double angle);

// The one body of a figure with its colliders, its mass and its ground pin; nothing when the
// body had to be discarded (a mass that is not finite).
std::optional<PhysicsFigureBody> buildFigureBody(Director* director, Box2DWorld& world,
                                                 PhysicsBodyId ground,
                                                 const PhysicsBodyParams& params,
                                                 const Figure& figure, const Frame& startFrame);

// A convex polygon shape over the canvas polygon: padding >= 0 rounds it by padding + extra,
// a negative padding shrinks it (keeping about a pixel of width). False when nothing was added.
bool addConvexColliderShape(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                            const std::vector<QPointF>& polygon, double padding, double extra,
                            double angle, QPointF origin);

// The canvas polygon and rounding radius (metres) a convex collider gets before it goes to the
// world: padding >= 0 keeps the polygon and rounds by padding + extra; a negative padding shrinks
// the polygon by up to -padding while it stays about a pixel wide, without rounding.
std::pair<std::vector<QPointF>, double> convexColliderOutline(const std::vector<QPointF>& polygon,
                                                              double padding, double extra);

// The smallest width of the polygon over its edge directions; 0 below three points.
double polygonMinimumWidth(const std::vector<QPointF>& polygon);

// The opaque rectangle of the segment's picture laid from start to tip as the canvas lays it.
std::optional<std::vector<QPointF>> segmentImageQuad(Director* director, const Figure& figure,
                                                     const Segment& segment, QPointF start,
                                                     QPointF tip);

// The tip of the segment with that id, or the figure's location for -1 or an unknown id.
QPointF segmentParentTipPosition(const Figure& figure, int parentId);

// Straight stick figures: one edge per segment of at least 0.25 px.
bool addSegmentEdgeShapes(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                          const Figure& figure, const PhysicsBodyParams& params);

// The figure's location and the tips of its single unbranched chain of straight segments.
std::optional<std::vector<QPointF>> figureChainPolyline(const Figure& figure);

bool addGroupSegmentColliders(Director* director, Box2DWorld& world, PhysicsBodyId body,
                              const PhysicsShapeDef& def, const Figure& figure,
                              const Segment& segment, const PhysicsBodyParams& params,
                              double angle);

// Ragdolls and attachments.
RagdollFigure buildRagdollFigure(Director* director, Box2DWorld& world, PhysicsBodyId ground,
                                 const PhysicsBodyParams& params, const Figure& figure);
std::vector<AttachmentAnchorBody>
createAttachmentJoints(Box2DWorld& world, const std::map<int, Frame>& startFrames,
                       const std::vector<int>& layers, const std::vector<PhysicsBodyParams>& bodies,
                       const std::vector<PhysicsFigureBody>& figureBodies,
                       const std::vector<RagdollFigure>& ragdolls);
// The point (px) and angle (degrees) at which something hangs on the figure or its segment.
bool figureAttachmentPose(const Figure& figure, int segmentId, QPointF& point, double& angle);
// The angle (radians) of the line from the segment's start to its tip.
bool segmentWorldAngle(const Figure& figure, int segmentId, double& angle);
// Where the world has each ragdoll segment's start and end (metres), per ragdoll and segment in
// the order of `ragdolls`; then those poses written into the ragdoll figures of a layer's frame.
struct RagdollSegmentPose
{
    bool valid = false;
    QPointF start;
    QPointF end;
};
std::vector<std::vector<RagdollSegmentPose>>
captureRagdollPoses(const Box2DWorld& world, const std::vector<RagdollFigure>& ragdolls);
void writeRagdollPoses(const std::vector<std::vector<RagdollSegmentPose>>& poses, Frame& frame,
                       int layer, const std::vector<RagdollFigure>& ragdolls);
// Figures without physics hanging on a physics figure turn with the segment they hang on: the
// angles of those segments in the sampled frame are taken before the poses are written, then
// each hanging figure turns by how far its segment turned.
std::vector<std::optional<double>> physicsParentAnglesBefore(const Frame& sampled);
void followPhysicsParents(Frame& frame, const std::vector<std::optional<double>>& before);
