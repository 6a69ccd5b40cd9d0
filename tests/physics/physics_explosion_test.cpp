/*
 * Checks an explosion's equality, its conversion from canvas fractions to pixels and the frames it
 * fires on, then its push on simple bodies. The push tests build bodies holding pointers to
 * velocities kept outside them, apply the blast, and read the result back through those outside
 * variables. They work on a canvas centred on the origin, so a default explosion sits at (0, 0)
 * and positions double as offsets from it.
 */
#include "physics/physics_explosion.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

TEST(PhysicsExplosionTest, RelativeEquality)
{
    PhysicsExplosion a;
    a.x = 0.0;
    PhysicsExplosion b = a;
    b.x = 1e-300;
    // The tolerance is purely relative, so even 1e-300 differs from zero, while 1e-13 beside 1.0
    // passes as equal.
    EXPECT_NE(a, b); // zero equals only zero
    a.x = 1.0;
    b.x = 1.0 + 1e-13;
    EXPECT_EQ(a, b);
    // Copying afresh before each change leaves one differing field per check.
    b = a;
    b.triggerFrame = 2;
    EXPECT_NE(a, b);
    b = a;
    b.absoluteTrigger = !a.absoluteTrigger;
    EXPECT_NE(a, b);
    b = a;
    b.id = 9;
    EXPECT_NE(a, b);
    b = a;
    b.cutoff = 0.25 + 1e-9;
    EXPECT_NE(a, b);
}

TEST(PhysicsExplosionTest, Geometry)
{
    PhysicsExplosion e;
    e.x = 1.0;
    e.y = -0.5;
    e.radius = 0.5;
    e.cutoff = 0.1;
    const QRectF canvas(10, 20, 200, 100);
    // Each axis scales by its own half side from the centre (110, 70): 110 + 1.0 × 100 = 210 and
    // 70 - 0.5 × 50 = 45.
    EXPECT_EQ(e.worldPosition(canvas), QPointF(210, 45));
    // Lengths use half the larger side for both axes, here 100, so the blast stays round on an
    // oblong canvas.
    EXPECT_DOUBLE_EQ(e.radiusPx(canvas), 50.0);
    EXPECT_DOUBLE_EQ(e.cutoffPx(canvas), 10.0);
}

TEST(PhysicsExplosionTest, Firing)
{
    PhysicsExplosion abs;
    abs.absoluteTrigger = true;
    abs.triggerFrame = 5;
    EXPECT_TRUE(abs.firesAt(3, 5, -1));
    EXPECT_FALSE(abs.firesAt(5, 4, -1));
    // The third argument can also match an absolute trigger, but the next check shows that it no
    // longer does once the first argument is 1 instead of 0.
    EXPECT_TRUE(abs.firesAt(0, 1, 5));
    EXPECT_FALSE(abs.firesAt(1, 1, 5));
    EXPECT_EQ(abs.triggerTimelineAbs(100), 5);

    PhysicsExplosion rel = abs;
    rel.absoluteTrigger = false;
    // A relative trigger is compared with the first argument; the 5s in the second and third do
    // not fire it below.
    EXPECT_TRUE(rel.firesAt(5, 0, -1));
    EXPECT_FALSE(rel.firesAt(4, 5, 5));
    EXPECT_EQ(rel.triggerTimelineAbs(100), 105);
}

namespace {

// The default scene: 1920 × 1080, centred on the origin.
const QRectF kSceneCanvas(-960, -540, 1920, 1080);

// Owns the values a body points to, so it must outlive every body made from it.
struct BodyState
{
    QPointF velocity;
    double spin = 0.0;
};

SimplePhysicsBody bodyAt(QPointF position, BodyState& state, QRectF box = QRectF())
{
    SimplePhysicsBody body;
    body.position = position;
    body.linearVelocity = &state.velocity;
    body.angularVelocity = &state.spin;
    body.box = box;
    return body;
}

} // namespace

TEST(PhysicsExplosionTest, SceneGeometryOfTheDefaultCanvas)
{
    PhysicsExplosion e;
    e.x = 0.5;
    e.y = -0.5;
    EXPECT_EQ(e.worldPosition(kSceneCanvas), QPointF(480, -270));
    // Half the larger side is 960: the default radius and cutoff reach 336 and 336 + 240.
    EXPECT_DOUBLE_EQ(e.radiusPx(kSceneCanvas), 336.0);
    EXPECT_DOUBLE_EQ(e.radiusPx(kSceneCanvas) + e.cutoffPx(kSceneCanvas), 576.0);
}

TEST(PhysicsExplosionTest, SimpleBodiesArePushedAwayWithFalloff)
{
    PhysicsExplosion e; // at the centre, power 1, radius 0.35, cutoff 0.25, fires at frame 0
    struct Row
    {
        const char* name;
        QPointF position;
        QPointF expected; // velocity after the blast
    };
    const Row rows[] = {
        // 456 px away: a = (576 - 456) / 240 = 0.5, so 420 × 0.5 along the direction.
        {"in the falloff ring", {0, 456}, {0, 210}},
        {"within the radius", {-100, 0}, {-420, 0}},
        {"at the centre: along +x", {0, 0}, {420, 0}},
        {"beyond the reach", {577, 0}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh state for each row keeps one push from adding to the next.
        BodyState state;
        std::vector<SimplePhysicsBody> bodies{bodyAt(row.position, state)};
        applyPhysicsExplosionsToSimpleBodies({e}, kSceneCanvas, 0, 0, bodies, -1);
        EXPECT_NEAR(state.velocity.x(), row.expected.x(), 1e-9);
        EXPECT_NEAR(state.velocity.y(), row.expected.y(), 1e-9);
        EXPECT_EQ(state.spin, 0.0) << "a body without a box does not spin";
    }
}

TEST(PhysicsExplosionTest, ABoxSpinsAboutItsNearestCorner)
{
    PhysicsExplosion e;
    BodyState state;
    // Starting from non-zero values shows that the blast adds to the motion instead of replacing
    // it.
    state.velocity = QPointF(5, 5);
    state.spin = 1.0;
    // Box centre (100, 0), 100 px from the blast: full push 420 along +x. The corners (90, -10)
    // and (90, 10) are equally near; the first, top-left, is taken: lever (-10, -10), spin
    // 0.6 × 420 × 10 / |(20, 20)|.
    std::vector<SimplePhysicsBody> bodies{bodyAt({110, 10}, state, QRectF(-20, -20, 20, 20))};
    // The box is relative to the body's position, spanning (90, -10) to (110, 10); the push is
    // measured from its centre, not from (110, 10).
    applyPhysicsExplosionsToSimpleBodies({e}, kSceneCanvas, 0, 0, bodies, -1);
    EXPECT_NEAR(state.velocity.x(), 425.0, 1e-9);
    EXPECT_NEAR(state.velocity.y(), 5.0, 1e-9);
    EXPECT_NEAR(state.spin, 1.0 + 0.6 * 420.0 * 10.0 / std::hypot(20.0, 20.0), 1e-9);
    EXPECT_EQ(bodies[0].position, QPointF(110, 10)) << "only velocities change";
}

TEST(PhysicsExplosionTest, NothingMovesWithoutAFiringBlastOrPower)
{
    PhysicsExplosion e;
    e.triggerFrame = 3;
    BodyState state;
    std::vector<SimplePhysicsBody> bodies{bodyAt({10, 0}, state, QRectF(-5, -5, 10, 10))};
    applyPhysicsExplosionsToSimpleBodies({e}, kSceneCanvas, 0, 2, bodies, -1);
    EXPECT_EQ(state.velocity, QPointF());
    // Power 0 fires and pushes nothing.
    e.power = 0.0;
    applyPhysicsExplosionsToSimpleBodies({e}, kSceneCanvas, 0, 3, bodies, -1);
    EXPECT_EQ(state.velocity, QPointF());
    EXPECT_EQ(state.spin, 0.0);
    // A body without velocity access is skipped; an empty canvas does nothing.
    e.power = 1.0;
    // Its null pointers must not stop the first body from being pushed in the last call.
    bodies.push_back(SimplePhysicsBody{QPointF(1, 0), nullptr, nullptr, QRectF()});
    // The blast is due at this frame and has power again, so only the zero-width canvas holds it
    // back.
    applyPhysicsExplosionsToSimpleBodies({e}, QRectF(0, 0, 0, 10), 0, 3, bodies, -1);
    EXPECT_EQ(state.velocity, QPointF());
    applyPhysicsExplosionsToSimpleBodies({e}, kSceneCanvas, 0, 3, bodies, -1);
    EXPECT_GT(state.velocity.x(), 0.0);
}
