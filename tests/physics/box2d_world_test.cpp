// The rigid-body world: hulls weld and drop near points, shapes the engine lacks are built from
// the ones it has with the right mass, bad values give nothing instead of an engine assertion,
// negative groups keep their own shapes apart, springs and explosions act as asked.
#include "physics/box2d_world.h"

#include "physics/physics_bodies.h"
#include "physics/physics_explosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// NaN fails each ordered comparison, so a range check has to be written with it in mind to refuse
// it.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

PhysicsBodyDef dynamicAt(QPointF p)
{
    PhysicsBodyDef def;
    def.type = PhysicsBodyKind::Dynamic;
    def.position = p;
    return def;
}

// The corners run counter-clockwise with y up, the order createPolygon demands; the reverse order
// is refused.
std::vector<QPointF> box(double hw, double hh, QPointF c = {})
{
    return {c + QPointF(-hw, -hh), c + QPointF(hw, -hh), c + QPointF(hw, hh), c + QPointF(-hw, hh)};
}

} // namespace

TEST(PhysicsHull, WeldsPointsWithinTwoCentimetresAndDropsNearlyCollinearOnes)
{
    // A unit square with a corner doubled 1.5 cm away and an edge point 0.5 cm off the edge.
    const std::vector<QPointF> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.015, 0}, {0.5, 1.005}};
    const auto hull = computePhysicsHull(points);
    ASSERT_EQ(hull.size(), 4u);
    // Welding keeps one of the given points instead of averaging: the corner stays at (0, 0) and
    // does not move towards (0.015, 0).
    for (const QPointF& corner : {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)})
        EXPECT_NE(std::find(hull.begin(), hull.end(), corner), hull.end()) << corner.x();
    // Counter-clockwise with y up: every turn is to the left.
    for (size_t i = 0; i < hull.size(); ++i) {
        // The wrap at 4 relies on the size asserted above.
        const QPointF a = hull[i], b = hull[(i + 1) % 4], c = hull[(i + 2) % 4];
        const QPointF e = b - a, f = c - b;
        // The cross product of two edges in a row is positive for a left turn: (1, 0) followed by
        // (0, 1) gives 1.
        EXPECT_GT(e.x() * f.y() - e.y() * f.x(), 0.0);
    }
    // A point 1.5 cm off the edge stays.
    EXPECT_EQ(computePhysicsHull({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 1.015}}).size(), 5u);
}

TEST(PhysicsHull, RefusesWhatTheEngineCannotTake)
{
    struct Case
    {
        const char* name;
        std::vector<QPointF> points;
    };
    // Refusal is an empty hull. A Box2D polygon holds at most eight corners, so nine are too many;
    // the collinear and welded sets keep fewer than the three that an area needs.
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}},
        {"nine points",
         {{0, 0}, {1, 0}, {2, 0.5}, {2, 1.5}, {1, 2}, {0, 2}, {-1, 1.5}, {-1, 0.5}, {0.5, -0.5}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0.001}}},
        {"all welded", {{0, 0}, {0.01, 0}, {0, 0.01}}},
        {"not finite", {{0, 0}, {1, 0}, {kNan, 1}}},
        {"infinite", {{0, 0}, {1, 0}, {kInf, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(computePhysicsHull(c.points).empty()) << c.name;
}

TEST(PhysicsWorld, BadValuesGiveNothingInsteadOfReachingTheEngine)
{
    Box2DWorld world({0, 9.8});
    PhysicsBodyDef bad = dynamicAt({kNan, 0});
    // createBody reports a refusal through an id that is not valid, so callers have to ask isValid
    // before they use it.
    EXPECT_FALSE(world.isValid(world.createBody(bad)));
    bad = dynamicAt({0, 0});
    bad.angularVelocity = kInf;
    EXPECT_FALSE(world.isValid(world.createBody(bad)));
    // The largest float is about 3.4e38, so 1e40 would turn into infinity when narrowed for the
    // engine.
    bad = dynamicAt({1e40, 0}); // finite, but not in single precision
    EXPECT_FALSE(world.isValid(world.createBody(bad)));

    // Negative damping is taken as none; the body is made.
    PhysicsBodyDef damped = dynamicAt({0, 0});
    damped.linearDamping = -1.0;
    damped.angularDamping = -3.0;
    const PhysicsBodyId body = world.createBody(damped);
    ASSERT_TRUE(world.isValid(body));

    PhysicsShapeDef def;
    EXPECT_FALSE(world.createPolygon(body, def, {{0, 0}, {1, 0}}, 0.0)) << "two points";
    EXPECT_FALSE(world.createPolygon(body, def, {{0, 0}, {0, 1}, {1, 0}}, 0.0)) << "clockwise";
    EXPECT_FALSE(world.createPolygon(body, def, box(0.5, 0.5), -0.1)) << "negative radius";
    EXPECT_FALSE(world.createCircle(body, def, {0, 0}, 0.0));
    EXPECT_FALSE(world.createCircle(body, def, {0, 0}, kNan));
    EXPECT_FALSE(world.createCapsule(body, def, {0, 0}, {1, 0}, -1.0));
    EXPECT_FALSE(world.createSegment(body, def, {0, 0}, {0, 0}));
    // createChain returns the number of segments it made, and 0 is its refusal. The first and last
    // points serve as ghosts, so three points would leave no segment between them.
    EXPECT_EQ(world.createChain(body, def, {{0, 0}, {1, 0}, {2, 0}}), 0) << "needs four points";
    EXPECT_EQ(world.createChain(body, def, {{0, 0}, {1, 0}, {1.001, 0}, {2, 0}}), 0)
        << "neighbours closer than the engine allows";
    PhysicsShapeDef nanDensity;
    nanDensity.density = kNan;
    EXPECT_FALSE(world.createCircle(body, nanDensity, {0, 0}, 1.0));
    // A refused call must leave nothing behind, not even a part of a chain.
    EXPECT_TRUE(world.shapes(body).empty());

    // Negative density counts as none.
    PhysicsShapeDef negative;
    negative.density = -2.0;
    // Unlike a NaN density, a negative one does not refuse the shape; the circle exists and weighs
    // nothing.
    ASSERT_TRUE(world.createCircle(body, negative, {0, 0}, 1.0));
    EXPECT_EQ(world.massData(body).mass, 0.0);

    PhysicsRevoluteDef self;
    // A joint needs two different bodies that both exist: this one names the same body twice, the
    // weld below an id that no body has.
    self.bodyA = body;
    self.bodyB = body;
    EXPECT_FALSE(world.createRevoluteJoint(self));
    PhysicsWeldDef toNothing;
    toNothing.bodyA = body;
    toNothing.bodyB = PhysicsBodyId{42};
    EXPECT_FALSE(world.createWeldJoint(toNothing));

    // These calls return nothing, so a refusal shows only in the state afterwards. One NaN let in
    // would spread through each later sum of position and velocity.
    world.setTransform(body, {kNan, 0}, 0.0);
    world.setLinearVelocity(body, {kInf, 0});
    world.setAngularVelocity(body, kNan);
    world.step(kNan, 4);
    // Here the time is good and the second argument is not, the reverse of the call before.
    world.step(1.0 / 60.0, 0);
    EXPECT_TRUE(std::isfinite(world.position(body).x()));
    EXPECT_TRUE(std::isfinite(world.linearVelocity(body).x()));
}

TEST(PhysicsWorld, ShapesCarryTheMassOfWhatWasAskedFor)
{
    Box2DWorld world({0, 0});
    PhysicsShapeDef def;
    def.density = 2.0;

    // Capsule: a 2 m box between the centres and a whole circle of radius 0.5 m.
    const PhysicsBodyId capsule = world.createBody(dynamicAt({0, 0}));
    ASSERT_TRUE(world.createCapsule(capsule, def, {-1, 0}, {1, 0}, 0.5));
    const double pi = 3.14159265358979323846;
    // Density 2 times length 2 m times width 1 m, the width being twice the radius: 4 kg. The disc
    // adds about 1.571 kg.
    const double boxMass = 2.0 * 2.0 * 1.0;
    const double discMass = 2.0 * pi * 0.25;
    EXPECT_NEAR(world.massData(capsule).mass, boxMass + discMass, 1e-9);
    // The centroid of a half disc lies 4r / (3 pi) from the flat side, about 0.212 m at radius
    // 0.5.
    const double lever = 4.0 * 0.5 / (3.0 * pi);
    // The box gives m(w² + h²) / 12 = 1.667. Each half disc sits 1 m out, so per kilogram it has
    // r²/2 + d² + 2 * d * lever = 0.125 + 1 + 0.424. Both halves together give 2.434, and the
    // whole about 4.10.
    const double inertia = boxMass * (4.0 + 1.0) / 12.0 + discMass * (0.125 + 1.0 + 2.0 * lever);
    EXPECT_NEAR(world.massData(capsule).rotationalInertia, inertia, 1e-9);
    ASSERT_EQ(world.shapes(capsule).size(), 1u) << "one capsule, however it is made";
    EXPECT_EQ(world.shapes(capsule)[0].kind, PhysicsShapeKind::Capsule);

    // A rounded square is its hull grown by the radius: a 2 m square is 3 m wide at radius 0.5.
    const PhysicsBodyId rounded = world.createBody(dynamicAt({5, 0}));
    ASSERT_TRUE(world.createPolygon(rounded, def, box(1, 1), 0.5));
    // The mass is that of the full 3 m square, 2 * 9 = 18 kg. Leaving out the rounded-off corners
    // would give about 17.57 kg, so the corners count as filled.
    EXPECT_NEAR(world.massData(rounded).mass, 2.0 * 9.0, 1e-9);
    // The centre is local to the body: it reads 0 although the body stands at x = 5.
    EXPECT_NEAR(world.massData(rounded).center.x(), 0.0, 1e-9);

    // Circle off the origin: its centre is the body's centre of mass.
    const PhysicsBodyId circle = world.createBody(dynamicAt({-5, 0}));
    ASSERT_TRUE(world.createCircle(circle, def, {0.5, 0.25}, 1.0));
    EXPECT_NEAR(world.massData(circle).mass, 2.0 * pi, 1e-9);
    EXPECT_NEAR(world.massData(circle).center.x(), 0.5, 1e-9);
    EXPECT_NEAR(world.massData(circle).center.y(), 0.25, 1e-9);
    // The inertia is taken about the centre of mass, m r²/2 = 3.142. About the body's origin it
    // would be larger by m * (0.25 + 0.0625) = 1.963.
    EXPECT_NEAR(world.massData(circle).rotationalInertia, 2.0 * pi * 0.5, 1e-9);
}

TEST(PhysicsWorld, AnOpenChainKeepsItsEndsAsGhosts)
{
    Box2DWorld world({0, 0});
    const PhysicsBodyId body = world.createBody(PhysicsBodyDef());
    PhysicsShapeDef def;
    // Five points make two segments, from x = 0 to 1 and from 1 to 2. The outer points are not
    // solid; they tell the end segments how the line goes on.
    EXPECT_EQ(world.createChain(body, def, {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}), 2);
    const auto shapes = world.shapes(body);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].points[0], QPointF(0, 0));
    // A ghost gives the engine the direction of the neighbouring edge, which keeps a body sliding
    // over the join from catching on it.
    EXPECT_EQ(shapes[0].ghostBefore, QPointF(-1, 0));
    EXPECT_EQ(shapes[1].points[1], QPointF(2, 0));
    EXPECT_EQ(shapes[1].ghostAfter, QPointF(3, 0));
}

TEST(PhysicsWorld, ShapesOfOneNegativeGroupNeverPushEachOtherApart)
{
    // Two overlapping boxes without gravity: apart after a second unless they share a
    // negative group.
    struct Case
    {
        int groupA;
        int groupB;
        bool separate;
    };
    // Only an equal negative pair stays overlapped. Two different negative groups collide, and so
    // do equal zero and equal positive ones.
    const Case cases[] = {{-7, -7, false}, {-7, -8, true}, {0, 0, true}, {5, 5, true}};
    for (const Case& c : cases) {
        Box2DWorld world({0, 0});
        const PhysicsBodyId a = world.createBody(dynamicAt({0, 0}));
        // The boxes are 1 m wide and 0.2 m apart, so they start with 0.8 m of overlap.
        const PhysicsBodyId b = world.createBody(dynamicAt({0.2, 0}));
        PhysicsShapeDef da;
        da.groupIndex = c.groupA;
        PhysicsShapeDef db;
        db.groupIndex = c.groupB;
        ASSERT_TRUE(world.createPolygon(a, da, box(0.5, 0.5), 0.0));
        ASSERT_TRUE(world.createPolygon(b, db, box(0.5, 0.5), 0.0));
        for (int i = 0; i < 60; ++i)
            world.step(1.0 / 60.0, 4);
        const double gap = world.position(b).x() - world.position(a).x();
        // Full separation is a gap of 1.0; the limit of 0.9 leaves room for the small overlap the
        // engine tolerates, and boxes that ignore each other stay at 0.2.
        EXPECT_EQ(gap > 0.9, c.separate) << c.groupA << " " << c.groupB << " gap " << gap;
        // The static rule has to give the same answer as the simulation did.
        EXPECT_EQ(Box2DWorld::groupsCollide(c.groupA, c.groupB), c.separate);
    }
}

TEST(PhysicsWorld, RagdollGroupsAreNegativeAndDifferPerFigure)
{
    EXPECT_LT(ragdollCollisionGroup(0, 1), 0);
    // A negative figure id must still end in a negative group, or the figure's own parts would
    // push each other apart.
    EXPECT_LT(ragdollCollisionGroup(3, -5), 0);
    EXPECT_NE(ragdollCollisionGroup(0, 1), ragdollCollisionGroup(0, 2));
    EXPECT_NE(ragdollCollisionGroup(0, 1), ragdollCollisionGroup(1, 1));
    // layer 0, figure 1: h = 19349663, group -(h + 1).
    EXPECT_EQ(ragdollCollisionGroup(0, 1), -19349664);
    // 1 * 73856093 XOR 2 * 19349663 = 73856093 ^ 38699326
    EXPECT_EQ(ragdollCollisionGroup(1, 2), -((73856093 ^ 38699326) + 1));
}

TEST(PhysicsWorld, ASpringHingeTurnsBackAndAFreeHingeDoesNot)
{
    // A bar hinged at the ground and turned a quarter from its reference: the spring pulls it
    // back, the free hinge leaves it.
    for (const bool spring : {true, false}) {
        Box2DWorld world({0, 0});
        const PhysicsBodyId ground = world.createBody(PhysicsBodyDef());
        PhysicsBodyDef bar = dynamicAt({0, 0});
        // The joint's reference angle is left at its default, so the bar starts a quarter turn
        // away from it. Without gravity nothing but the spring can turn it.
        bar.angle = 1.5707963;
        const PhysicsBodyId body = world.createBody(bar);
        ASSERT_TRUE(world.createCapsule(body, PhysicsShapeDef(), {-0.5, 0}, {0.5, 0}, 0.05));
        PhysicsRevoluteDef joint;
        joint.bodyA = ground;
        joint.bodyB = body;
        // The stiffness and damping below are set in both runs, so this flag alone decides whether
        // they act.
        joint.enableSpring = spring;
        joint.hertz = 3.0;
        joint.dampingRatio = 0.65;
        ASSERT_TRUE(world.createRevoluteJoint(joint));
        // Two seconds are about six periods at 3 Hz, ample for a spring with damping 0.65 to come
        // to rest.
        for (int i = 0; i < 120; ++i)
            world.step(1.0 / 60.0, 4);
        if (spring)
            EXPECT_NEAR(world.angle(body), 0.0, 0.05);
        else
            EXPECT_NEAR(world.angle(body), 1.5707963, 1e-4);
        ASSERT_EQ(world.joints().size(), 1u);
        EXPECT_EQ(world.joints()[0].enableSpring, spring);
    }
}

TEST(PhysicsWorld, AnExplosionPushesByItsImpulsePerMetreOfWidthAcross)
{
    // A 1 m square of 1 kg, 3 m right of the blast: its width across the push is 1 m.
    struct Case
    {
        double radius;
        double falloff;
        double expectedSpeed;
    };
    // The strength falls from full at the radius to nothing at radius plus falloff, measured to
    // the nearest point at 2.5 m. For radius 2 and falloff 1 that leaves (3 - 2.5) / 1 = 0.5.
    const Case cases[] = {
        {5.0, 0.0, 2.0}, // within the radius: full strength
        {2.0, 1.0, 1.0}, // nearest point 2.5 m away: half way through the falloff
        {1.0, 1.0, 0.0}, // out of reach
    };
    for (const Case& c : cases) {
        Box2DWorld world({0, 0});
        const PhysicsBodyId body = world.createBody(dynamicAt({3, 0}));
        ASSERT_TRUE(world.createPolygon(body, PhysicsShapeDef(), box(0.5, 0.5), 0.0));
        PhysicsExplosionDef blast;
        blast.radius = c.radius;
        blast.falloff = c.falloff;
        blast.impulsePerLength = 2.0;
        world.explode(blast);
        // The speed is impulse per length * width * strength / mass, so 2 * 1 * 0.5 / 1 = 1 in the
        // middle case. It is read without a step because the impulse acts at once.
        EXPECT_NEAR(world.linearVelocity(body).x(), c.expectedSpeed, 1e-4) << c.radius;
        EXPECT_NEAR(world.linearVelocity(body).y(), 0.0, 1e-4);
    }
    // Static bodies stay put; a blast inside a shape pushes it along +x from its centre.
    Box2DWorld world({0, 0});
    // The blast sits exactly at the circle's centre, where no direction leads outwards, so a fixed
    // one has to stand in instead of a division by zero.
    const PhysicsBodyId inside = world.createBody(dynamicAt({0, 0}));
    ASSERT_TRUE(world.createCircle(inside, PhysicsShapeDef(), {0, 0}, 0.5));
    PhysicsExplosionDef blast;
    blast.radius = 1.0;
    blast.impulsePerLength = 1.0;
    world.explode(blast);
    EXPECT_GT(world.linearVelocity(inside).x(), 0.0);
}

TEST(PhysicsWorld, RandomAndHostileValuesNeverStopTheProgram)
{
    // Seeded values from tiny to huge, with NaN and infinities among them, thrown at every call:
    // whatever is refused, the world keeps stepping with finite bodies.
    const double pool[] = {0.0,  1e-9, -1e-9, 0.004, -0.004, 0.02,  0.5,  -0.5, 1.0,   -3.0,
                           17.0, 1e6,  -1e6,  1e30,  -1e30,  1e300, kNan, kInf, -kInf, 2.5e-3};
    const int poolSize = int(sizeof(pool) / sizeof(pool[0]));
    // Fixed seeds make a failing run repeat exactly.
    for (const unsigned seed : {12345u, 777u, 2026u, 9u}) {
        unsigned state = seed;
        const auto next = [&state, &pool, poolSize]() {
            // Unsigned arithmetic wraps by definition, so the overflow here is harmless. The index
            // comes from the upper bits because the low bits of such a generator repeat after few
            // steps.
            state = state * 1103515245u + 12345u;
            return pool[(state >> 16) % unsigned(poolSize)];
        };
        const auto point = [&next]() { return QPointF(next(), next()); };
        Box2DWorld world({0, 9.8});
        std::vector<PhysicsBodyId> bodies;
        const PhysicsBodyId ground = world.createBody(PhysicsBodyDef());
        for (int round = 0; round < 400; ++round) {
            PhysicsBodyDef def;
            // The three body kinds take turns, so the calls below also meet bodies that the solver
            // does not move.
            def.type = PhysicsBodyKind(round % 3);
            def.position = point();
            def.angle = next();
            def.linearVelocity = point();
            def.angularVelocity = next();
            def.linearDamping = next();
            def.angularDamping = next();
            def.gravityScale = next();
            def.fixedRotation = round % 5 == 0;
            def.isAwake = round % 7 != 0;
            const PhysicsBodyId body = world.createBody(def);
            // Many definitions hold a NaN, an infinity or a number too large for a float and are
            // refused; the rest of the round needs a real body.
            if (!world.isValid(body))
                continue;
            bodies.push_back(body);
            PhysicsShapeDef shape;
            shape.density = next();
            shape.friction = next();
            shape.restitution = next();
            // The groups run from -2 to 1, so negative, zero and positive ones all occur.
            shape.groupIndex = int(round % 4) - 2;
            std::vector<QPointF> polygon;
            // Three to nine points, so the count also goes past the eight a polygon can hold.
            for (int k = 0; k < 3 + round % 7; ++k)
                polygon.push_back(point());
            // The hull may come back empty, and createPolygon has to refuse that as well. The next
            // call passes the raw points, so its own checks are tried without the hull's filter.
            world.createPolygon(body, shape, computePhysicsHull(polygon), next());
            world.createPolygon(body, shape, polygon, next());
            world.createCircle(body, shape, point(), next());
            world.createCapsule(body, shape, point(), point(), next());
            world.createSegment(body, shape, point(), point());
            world.createChain(body, shape, {point(), point(), point(), point(), point()});
            world.createOffsetBox(body, shape, next(), next(), point(), next());
            world.applyMassFromShapes(body);
            PhysicsRevoluteDef hinge;
            // The list already contains the new body, so even rounds may pick it for both ends, a
            // joint that has to be refused.
            hinge.bodyA = round % 2 ? ground : bodies[size_t(round) % bodies.size()];
            hinge.bodyB = body;
            hinge.localAnchorA = point();
            hinge.localAnchorB = point();
            hinge.referenceAngle = next();
            hinge.enableSpring = round % 3 == 0;
            hinge.hertz = next();
            hinge.dampingRatio = next();
            hinge.enableMotor = round % 4 == 0;
            hinge.maxMotorTorque = next();
            hinge.motorSpeed = next();
            world.createRevoluteJoint(hinge);
            PhysicsWeldDef weld;
            // In the round that makes the first body, both ends of the weld are that same body.
            weld.bodyA = bodies.front();
            weld.bodyB = body;
            weld.angularHertz = next();
            weld.angularDampingRatio = next();
            world.createWeldJoint(weld);
            world.setTransform(body, point(), next());
            world.setLinearVelocity(body, point());
            world.setAngularVelocity(body, next());
            PhysicsExplosionDef blast;
            blast.position = point();
            blast.radius = next();
            blast.falloff = next();
            blast.impulsePerLength = next();
            world.explode(blast);
            // The second argument runs from -3 to 26, so zero and negative values come up next to
            // the wild times.
            world.step(next(), round % 30 - 3);
            // An ordinary step follows, so whatever the calls above let in has to go through the
            // solver.
            world.step(1.0 / 60.0, 2);
        }
        EXPECT_FALSE(bodies.empty());
        for (const PhysicsBodyId body : bodies) {
            if (world.isValid(body))
                world.destroyBody(body);
            // An id must stop being valid once its body is destroyed.
            EXPECT_FALSE(world.isValid(body));
        }
    }
}

TEST(PhysicsWorld, SceneExplosionsFireInTheWorldInMetresAtFortyTimesTheirPower)
{
    // Canvas 1920 x 1080 centred on the origin; the blast at (480, −270) px, full strength
    // within 336 px. A 1 m square of 1 kg 2 m to its right is pushed at 40 m/s per power.
    const QRectF canvas(-960, -540, 1920, 1080);
    PhysicsExplosion blast;
    // Positions are fractions of half the canvas, measured from the centre: 0.5 * 960 = 480 and
    // -0.5 * 540 = -270.
    blast.x = 0.5;
    blast.y = -0.5;
    blast.power = 0.5;
    blast.triggerFrame = 7;
    struct Case
    {
        int step;
        int frame;
        int extraFrame;
        double speed;
    };
    // The first pair fires on the trigger frame and not on the next. The second pair never reaches
    // it by frame: the extra frame 7 counts in step 0 but not in step 1, so one blast is not fired
    // by each step.
    const Case cases[] = {{3, 7, -1, 20.0}, {3, 8, -1, 0.0}, {0, 2, 7, 20.0}, {1, 2, 7, 0.0}};
    for (const Case& c : cases) {
        Box2DWorld world({0, 0});
        // At 100 px per metre the blast is at (4.8, -2.7), so the body is 2 m to its right and its
        // near side 1.5 m away, inside the 3.36 m of full strength.
        const PhysicsBodyId body = world.createBody(dynamicAt({6.8, -2.7}));
        ASSERT_TRUE(world.createPolygon(body, PhysicsShapeDef(), box(0.5, 0.5), 0.0));
        applyPhysicsExplosionsToBox2DWorld(world, {blast}, canvas, c.step, c.frame, 100.0f,
                                           c.extraFrame);
        // Power 0.5 at 40 m/s per unit gives 20 m/s.
        EXPECT_NEAR(world.linearVelocity(body).x(), c.speed, 1e-3) << c.step << " " << c.frame;
    }
}

// A world's journal names every request that changes it: a second world given the same requests
// between its steps ends where the first did, to the bit, and a request that differs in a bit
// (here the sign of a zero) is told apart.
TEST(PhysicsWorld, AJournalledRunReplayedOnAFreshWorldEndsInTheSameState)
{
    const auto build = [](Box2DWorld& world, std::vector<PhysicsWorldInput>* journal) {
        world.setInputJournal(journal);
        const PhysicsBodyId ground = world.createBody(PhysicsBodyDef());
        world.createOffsetBox(ground, PhysicsShapeDef(), 5.0, 0.1, {0.0, 3.0}, 0.0);
        PhysicsBodyDef def;
        def.type = PhysicsBodyKind::Dynamic;
        def.position = QPointF(0.2, 0.0);
        const PhysicsBodyId box = world.createBody(def);
        world.createOffsetBox(box, PhysicsShapeDef(), 0.3, 0.2, {0.0, 0.0}, 0.0);
        world.applyMassFromShapes(box);
        def.type = PhysicsBodyKind::Kinematic;
        def.position = QPointF(-1.0, 1.0);
        const PhysicsBodyId paddle = world.createBody(def);
        world.createOffsetBox(paddle, PhysicsShapeDef(), 1.0, 0.05, {0.0, 0.0}, 0.0);
        // The journal is a plain pointer to the caller's vector, so it is taken off again before
        // the vector can go away or move.
        world.setInputJournal(nullptr);
        return std::make_pair(box, paddle);
    };
    std::vector<PhysicsWorldInput> builtA;
    std::vector<PhysicsWorldInput> builtB;
    Box2DWorld a(QPointF(0.0, 10.0));
    Box2DWorld b(QPointF(0.0, 10.0));
    // The ids come from the first world and are used on both, which works because equal requests
    // in equal order hand out equal ids.
    const auto [box, paddle] = build(a, &builtA);
    build(b, &builtB);
    EXPECT_EQ(builtA, builtB);
    ASSERT_FALSE(builtA.empty());
    // The journal opens with the world itself, although that was constructed before the journal
    // was attached.
    EXPECT_EQ(builtA.front().op, PhysicsWorldInput::World);

    std::vector<std::vector<PhysicsWorldInput>> frames;
    for (int i = 0; i < 40; ++i) {
        // The reference holds until the next emplace_back moves the list, so the journal is
        // detached at the end of each round.
        std::vector<PhysicsWorldInput>& requests = frames.emplace_back();
        a.setInputJournal(&requests);
        a.setTransform(paddle, QPointF(-1.0 + 0.05 * i, 1.0), 0.01 * i);
        // The velocities match the placed motion at 24 frames per second: 0.05 m * 24 = 1.2 m/s,
        // and 0.01 rad * 24 = 0.24 rad/s.
        a.setLinearVelocity(paddle, QPointF(1.2, 0.0));
        a.setAngularVelocity(paddle, 0.24);
        // One blast in the middle checks that a rare request is journalled in its place among the
        // regular ones.
        if (i == 20) {
            PhysicsExplosionDef blast;
            blast.position = QPointF(0.0, 2.0);
            blast.radius = 2.0;
            blast.falloff = 1.0;
            blast.impulsePerLength = 3.0;
            a.explode(blast);
        }
        a.step(1.0 / 24.0, 12);
        a.setInputJournal(nullptr);
    }
    // The step must be the last entry of its frame: replayed before the blast or the paddle's
    // move, it would work with old values.
    ASSERT_EQ(frames[20].back().op, PhysicsWorldInput::Step);
    // The second world takes no step of its own; its whole motion comes from the replayed entries.
    for (const std::vector<PhysicsWorldInput>& requests : frames)
        for (const PhysicsWorldInput& input : requests)
            b.replayInput(input);
    for (const PhysicsBodyId body : {box, paddle}) {
        EXPECT_EQ(b.position(body), a.position(body));
        EXPECT_EQ(b.angle(body), a.angle(body));
        EXPECT_EQ(b.linearVelocity(body), a.linearVelocity(body));
        EXPECT_EQ(b.angularVelocity(body), a.angularVelocity(body));
    }
    EXPECT_GT(std::abs(a.position(box).y()), 0.5) << "the box moved: the run is not a standstill";

    PhysicsWorldInput zero;
    zero.op = PhysicsWorldInput::SetAngularVelocity;
    zero.body = 1;
    zero.values = {0.0};
    PhysicsWorldInput negativeZero = zero;
    negativeZero.values = {-0.0};
    // 0.0 == -0.0 is true for doubles, so the comparison has to look at the bits to tell these two
    // apart.
    EXPECT_FALSE(zero == negativeZero);
    EXPECT_TRUE(zero == PhysicsWorldInput(zero));
}
