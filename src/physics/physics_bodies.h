#pragma once

// The bodies one simulation call keeps while it runs: figures simulated as one body, ragdolls of
// one body per segment, and the kinematic anchors of figures hanging on figures that are not
// simulated. Positions of body-local points in metres; everything else as the figures keep it.

#include "physics/box2d_world.h"

#include <QPointF>

#include <vector>

struct PhysicsFigureBody
{
    int layer = 0;
    int figureId = -1;
    int bodyType = 1; // 0 static, 1 dynamic, 2 kinematic
    PhysicsBodyId body;
};

struct RagdollSegmentBody
{
    int layer = 0;
    int figureId = -1;
    int segmentIndex = -1; // in the figure's segment list
    int parentIndex = -1;  // index of the parent segment, -1 for a root
    PhysicsBodyId body;
    QPointF localStart; // body-local metres of the segment's start and end
    QPointF localEnd;
};

struct RagdollFigure
{
    int layer = 0;
    int figureId = -1;
    std::vector<RagdollSegmentBody> segments; // in segment order
};

struct AttachmentAnchorBody
{
    int layer = 0;
    int figureId = -1;
    int segmentId = -1; // -1: the figure itself
    PhysicsBodyId body;
};

// The state of one whole-figure body after a step.
struct PhysicsPose
{
    QPointF position;             // px
    double angle = 0.0;           // degrees
    QPointF velocity;             // px/s
    double angularVelocity = 0.0; // degrees/s
};

// The filter group all shapes of one ragdoll share, so that its own segments never touch.
int ragdollCollisionGroup(int layer, int figureId);

// Ragdoll segment bodies faster than 18 m/s or 24 rad/s are slowed to those speeds.
void limitRagdollSpeeds(Box2DWorld& world, const std::vector<RagdollFigure>& ragdolls);
