#ifndef VK_PHYSICS_BONE_DYNAMICS_H
#define VK_PHYSICS_BONE_DYNAMICS_H

#include <QPointF>

#include <map>
#include <utility>

class Figure;

// The tip of one dynamic segment, in canvas pixels: where it is, where it was one step ago (the
// two encode its velocity) and the target it was pulled to last.
struct BoneDynamicsParticle
{
    QPointF position;
    QPointF previousPosition;
    QPointF previousTarget;
};

// Particles by (figure id, segment id).
using BoneDynamicsParticles = std::map<std::pair<int, int>, BoneDynamicsParticle>;

// The spring of a segment's settings (each 0 to 10): its frequency, damping ratio, how far the
// animation pins the tip (0 free to 1 rigid), how strongly the wind acts and how much of the
// target's own motion the damping leaves alone.
struct BoneDynamicsSpring
{
    double omega = 0.0;
    double zeta = 0.0;
    double rigid = 0.0;
    double windFactor = 0.0;
    double targetVelocityShare = 0.0;
};
BoneDynamicsSpring boneDynamicsSpring(double weight, double tension, double damping);

// One step of a particle towards target T over h seconds, keeping restLength from the anchor.
void integrateBoneDynamicsParticle(BoneDynamicsParticle& particle, const QPointF& target,
                                   const QPointF& anchor, double restLength,
                                   const BoneDynamicsSpring& spring, const QPointF& wind, double h);

int segmentChainDepth(const Figure& figure, int segmentId);
void rotateNonDynamicChildren(Figure& figure, int parentId, double delta);
// One step of every dynamic segment of the figure (parents first); deformOnly turns the segments
// to the stored particles without moving them.
void stepFigureBoneDynamics(Figure& figure, BoneDynamicsParticles& particles, bool deformOnly,
                            const QPointF& wind, double dt);

#endif // VK_PHYSICS_BONE_DYNAMICS_H
