/*
 * Checks the bone dynamics from the settings up to a whole figure. boneDynamicsSpring turns
 * settings into spring constants, which integrateBoneDynamicsParticle uses to move one hand-placed
 * particle. stepFigureBoneDynamics is judged by the angles it leaves in the segments, while its
 * particles carry the motion from one call to the next. The last test covers the walk up the
 * parent chain, which must end even when the parents form a loop.
 */
#include "physics/bone_dynamics.h"

#include "model/figure.h"

#include "dynamics_bones.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(BoneDynamicsTest, SpringOfTheSettings)
{
    const BoneDynamicsSpring defaults = boneDynamicsSpring(8, 4, 5);
    EXPECT_NEAR(defaults.omega, 12.9, 1e-12);
    EXPECT_NEAR(defaults.zeta, 0.42, 1e-12);
    EXPECT_NEAR(defaults.windFactor, 0.44, 1e-12);
    EXPECT_NEAR(defaults.targetVelocityShare, 0.44, 1e-12);
    EXPECT_EQ(defaults.rigid, 0.0);
    const BoneDynamicsSpring nine = boneDynamicsSpring(9, 4, 5);
    // The rigid share grows from 0 at weight 8 through 0.5 at 9 to 1 at 10.
    EXPECT_NEAR(nine.rigid, 0.5, 1e-12);
    // The wind factor shrinks by the rigid share as well: 0.37 * (1 - 0.5) = 0.185.
    EXPECT_NEAR(nine.windFactor, 0.37 * 0.5, 1e-12);
    EXPECT_EQ(boneDynamicsSpring(10, 4, 5).rigid, 1.0);
    EXPECT_EQ(boneDynamicsSpring(25, 4, 5).rigid, 1.0) << "weight clamped to 10";
}

TEST(BoneDynamicsTest, WeightTenSitsOnTheTargetAndNineMovesHalfWay)
{
    BoneDynamicsParticle p{QPointF(10, 0), QPointF(10, 0), QPointF(0, 10)};
    integrateBoneDynamicsParticle(p, QPointF(0, 10), QPointF(0, 0), 10.0,
                                  boneDynamicsSpring(10, 4, 5), QPointF(), 0.1);
    EXPECT_EQ(p.position, QPointF(0, 10));
    // With both points on the target, no velocity is left over for the next step.
    EXPECT_EQ(p.previousPosition, QPointF(0, 10));

    // Weight 9 against a free spring of the same tension: the same spring motion, then half of
    // the way left to the target, and half of the velocity. Far from the anchor the length rule
    // keeps the tip at its rest length, so compare directions with a long rest length.
    const double h = 0.1;
    BoneDynamicsSpring free = boneDynamicsSpring(9, 4, 5);
    // The copy differs in the rigid share alone; its wind factor does not matter, as the wind here
    // is zero.
    free.rigid = 0.0;
    BoneDynamicsParticle a{QPointF(100, 0), QPointF(100, 0), QPointF(100, 0)};
    BoneDynamicsParticle b = a;
    const QPointF target(100, 20);
    const QPointF anchor(-1e9, 0); // so far that the length rule changes nothing measurable
    // The start lies exactly at rest length, 1e9 + 100 from the anchor. Numbers this large cost
    // digits, hence the tolerance of 1e-4.
    const double restLength = 1e9 + 100;
    integrateBoneDynamicsParticle(a, target, anchor, restLength, free, QPointF(), h);
    integrateBoneDynamicsParticle(b, target, anchor, restLength, boneDynamicsSpring(9, 4, 5),
                                  QPointF(), h);
    const QPointF freeVelocity = (a.position - a.previousPosition) / h;
    const QPointF halfVelocity = (b.position - b.previousPosition) / h;
    EXPECT_NEAR(b.position.y(), a.position.y() + 0.5 * (20 - a.position.y()), 1e-4);
    // The halved velocity is not the distance moved: if the free particle went from y 0 to 4, this
    // one ends at 12 with its previous point at 10.
    EXPECT_NEAR(halfVelocity.y(), 0.5 * freeVelocity.y(), 1e-4);
}

TEST(BoneDynamicsTest, WindNeverTurnsASegmentPast110Degrees)
{
    // Every step starts from the animated pose, as the displayed frames do.
    Figure animated;
    animated.id = 1;
    animated.addSegment(dynbones::bone(1, -1, QPointF(50, 0), true));
    animated.segments[0].dynamicsWeight = 0;
    BoneDynamicsParticles particles;
    Figure f;
    for (int i = 0; i < 200; ++i) {
        f = animated;
        // The wind blows almost straight against the bone; the small upward part gives it a side
        // to turn to.
        stepFigureBoneDynamics(f, particles, false, QPointF(-1e6, -1e3), 1.0 / 24);
    }
    // remainder brings the angle into -pi to pi, so the turn is measured the short way round.
    const double turn = std::abs(std::remainder(f.segments[0].angle, 2 * M_PI));
    EXPECT_LE(turn, 110.0 * M_PI / 180.0 + 1e-9);
    // The lower bound proves that the wind really drove the segment up to the limit.
    EXPECT_GT(turn, 100.0 * M_PI / 180.0);
}

TEST(BoneDynamicsTest, ChildrenTurnWithTheirDynamicParentUnlessItSaysNot)
{
    for (const bool dontRotate : {false, true}) {
        Figure f;
        f.id = 1;
        f.addSegment(dynbones::bone(1, -1, QPointF(50, 0), true));
        f.addSegment(dynbones::bone(2, 1, QPointF(30, 0), false));
        f.segments[0].dontRotateChildren = dontRotate;
        f.segments[0].dynamicsWeight = 0;
        BoneDynamicsParticles particles;
        stepFigureBoneDynamics(f, particles, false, QPointF(0, 5000), 0.1);
        const double parentTurn = f.segments[0].angle;
        // With an unturned parent both cases would expect 0 and the check below would prove
        // nothing.
        ASSERT_GT(std::abs(parentTurn), 1e-3) << "the wind turned the parent";
        EXPECT_NEAR(f.segments[1].angle, dontRotate ? 0.0 : parentTurn, 1e-9) << dontRotate;
    }
}

TEST(BoneDynamicsTest, ChainDepthStopsAtCyclesAndMissingParents)
{
    Figure f;
    f.addSegment(dynbones::bone(1, -1, QPointF(10, 0), false));
    f.addSegment(dynbones::bone(2, 1, QPointF(10, 0), false));
    f.addSegment(dynbones::bone(3, 4, QPointF(10, 0), false));
    f.addSegment(dynbones::bone(4, 3, QPointF(10, 0), false));
    EXPECT_EQ(segmentChainDepth(f, 1), 1);
    EXPECT_EQ(segmentChainDepth(f, 2), 2);
    // Segments 3 and 4 are each other's parent; the count takes each once and stops at 2.
    EXPECT_EQ(segmentChainDepth(f, 3), 2);
    // No segment has id 9, so the chain is empty.
    EXPECT_EQ(segmentChainDepth(f, 9), 0);
}
