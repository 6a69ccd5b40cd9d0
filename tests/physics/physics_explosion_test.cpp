#include "physics/physics_explosion.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

TEST(PhysicsExplosionTest, RelativeEquality)
{
    PhysicsExplosion a;
    a.x = 0.0;
    PhysicsExplosion b = a;
    b.x = 1e-300;
    EXPECT_NE(a, b); // zero equals only zero
    a.x = 1.0;
    b.x = 1.0 + 1e-13;
    EXPECT_EQ(a, b);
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
    EXPECT_EQ(e.worldPosition(canvas), QPointF(210, 45));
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
    EXPECT_TRUE(abs.firesAt(0, 1, 5));
    EXPECT_FALSE(abs.firesAt(1, 1, 5));
    EXPECT_EQ(abs.triggerTimelineAbs(100), 5);

    PhysicsExplosion rel = abs;
    rel.absoluteTrigger = false;
    EXPECT_TRUE(rel.firesAt(5, 0, -1));
    EXPECT_FALSE(rel.firesAt(4, 5, 5));
    EXPECT_EQ(rel.triggerTimelineAbs(100), 105);
}
