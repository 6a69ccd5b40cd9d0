#pragma once

// The one door to the rigid-body engine. The engine is the system's Box2D 2.4 (the version the
// distribution packages), while the simulation is written for an engine whose steps have
// sub-steps, whose hinges have springs and whose contacts have rolling resistance and a tangent
// speed: sub-steps are that many engine steps of a share of the time each, a sprung hinge is a
// weld whose angle is soft, and rolling resistance and tangent speed are not there. Bodies settle,
// bounce and fall asleep plausibly, not to the step of that other engine.
//
// Everything the simulation needs of Box2D goes through this world: bodies, shapes and joints
// addressed by small ids, in metres and radians. Every value is checked before it reaches the
// engine (finite numbers, non-negative damping and density, 3 to 8 polygon points, positive inertia
// or none): a bad value gives no shape, joint or body instead of an engine assertion that would end
// the program.
//
// Shapes the engine has no kind for are built from what it has: a rounded polygon is its hull
// grown outwards with mitred corners, a capsule is a box with a circle at each end whose mass is
// that of the capsule, an open chain keeps its first and last points as ghosts that only shape
// the collisions at its ends. Collision groups are any int; they are mapped to the engine's
// 16-bit groups per world.

#include <QPointF>

#include <memory>
#include <vector>

struct PhysicsBodyId
{
    int index = -1;
    bool operator==(const PhysicsBodyId& other) const { return index == other.index; }
};

enum class PhysicsBodyKind { Static, Kinematic, Dynamic };

struct PhysicsBodyDef
{
    PhysicsBodyKind type = PhysicsBodyKind::Static;
    QPointF position;             // metres
    double angle = 0.0;           // radians
    QPointF linearVelocity;       // metres per second
    double angularVelocity = 0.0; // radians per second
    double linearDamping = 0.0;
    double angularDamping = 0.0;
    double gravityScale = 1.0;
    bool enableSleep = true;
    bool isAwake = true;
    bool fixedRotation = false;
    bool isBullet = false;
};

struct PhysicsShapeDef
{
    double density = 1.0; // kilograms per square metre
    double friction = 0.6;
    double restitution = 0.0;
    int groupIndex = 0; // shapes of one negative group never touch each other
};

enum class PhysicsShapeKind { Polygon, Circle, Capsule, Segment, ChainSegment };

// One shape as it was asked for, in body-local metres.
struct PhysicsShapeInfo
{
    PhysicsShapeKind kind = PhysicsShapeKind::Polygon;
    std::vector<QPointF> points; // polygon hull, circle centre, capsule or segment ends
    double radius = 0.0;
    double density = 0.0;
    double friction = 0.0;
    double restitution = 0.0;
    int groupIndex = 0;
    QPointF ghostBefore; // chain segments only: the neighbours that shape the ends
    QPointF ghostAfter;
};

struct PhysicsMassData
{
    double mass = 0.0;
    QPointF center;                 // body-local
    double rotationalInertia = 0.0; // about the centre of mass
};

struct PhysicsRevoluteDef
{
    PhysicsBodyId bodyA;
    PhysicsBodyId bodyB;
    QPointF localAnchorA;
    QPointF localAnchorB;
    double referenceAngle = 0.0;
    bool enableSpring = false;
    double hertz = 0.0;
    double dampingRatio = 0.0;
    bool enableMotor = false;
    double maxMotorTorque = 0.0;
    double motorSpeed = 0.0; // radians per second
    bool collideConnected = false;
};

struct PhysicsWeldDef
{
    PhysicsBodyId bodyA;
    PhysicsBodyId bodyB;
    QPointF localAnchorA;
    QPointF localAnchorB;
    double referenceAngle = 0.0;
    double angularHertz = 0.0; // 0 is rigid
    double angularDampingRatio = 1.0;
    bool collideConnected = false;
};

enum class PhysicsJointKind { Revolute, Weld, SpringHinge };

// A joint as it was asked for. A revolute joint with a spring is made as a soft weld.
struct PhysicsJointInfo
{
    PhysicsJointKind kind = PhysicsJointKind::Revolute;
    PhysicsBodyId bodyA;
    PhysicsBodyId bodyB;
    QPointF localAnchorA;
    QPointF localAnchorB;
    double referenceAngle = 0.0;
    bool enableSpring = false;
    double hertz = 0.0;
    double dampingRatio = 0.0;
    bool enableMotor = false;
    double maxMotorTorque = 0.0;
    double motorSpeed = 0.0;
    bool collideConnected = false;
};

struct PhysicsExplosionDef
{
    QPointF position; // metres
    double radius = 0.0;
    double falloff = 0.0;
    double impulsePerLength = 1.0;
};

// The convex hull of 3 to 8 points, counter-clockwise in a y-up frame (clockwise on screen):
// points within 2 cm of each other are welded and points within 1 cm of the line through their
// neighbours dropped. Empty when fewer than three points remain or the input is not 3 to 8
// finite points.
std::vector<QPointF> computePhysicsHull(const std::vector<QPointF>& points);

// One request made of a world, as it was asked for: what it was (`op`), the body it names
// (-1 for none) and its numbers in order. Two worlds that were asked for the same requests in the
// same order are in the same state, to the bit: the engine is deterministic.
struct PhysicsWorldInput
{
    enum Op : int {
        World,
        CreateBody,
        DestroyBody,
        CreatePolygon,
        CreateOffsetBox,
        CreateCircle,
        CreateCapsule,
        CreateSegment,
        CreateChain,
        SetChainDensity,
        ApplyMassFromShapes,
        CreateRevoluteJoint,
        CreateWeldJoint,
        SetTransform,
        SetLinearVelocity,
        SetAngularVelocity,
        Step,
        Explode
    };
    int op = World;
    int body = -1;
    std::vector<double> values;
    // Bit for bit: a value that is not a number, or a zero of the other sign, is a different
    // request.
    bool operator==(const PhysicsWorldInput& other) const;
};

class Box2DWorld
{
public:
    explicit Box2DWorld(QPointF gravity);
    ~Box2DWorld();
    Box2DWorld(const Box2DWorld&) = delete;
    Box2DWorld& operator=(const Box2DWorld&) = delete;

    // A null id (index -1) when the definition holds a value that is not finite.
    PhysicsBodyId createBody(const PhysicsBodyDef& def);
    void destroyBody(PhysicsBodyId body);
    bool isValid(PhysicsBodyId body) const;
    PhysicsBodyKind bodyType(PhysicsBodyId body) const;

    // Shapes, in body-local metres. Each returns whether a shape was added.
    bool createPolygon(PhysicsBodyId body, const PhysicsShapeDef& def,
                       const std::vector<QPointF>& hull, double radius);
    bool createOffsetBox(PhysicsBodyId body, const PhysicsShapeDef& def, double halfWidth,
                         double halfHeight, QPointF center, double angle);
    bool createCircle(PhysicsBodyId body, const PhysicsShapeDef& def, QPointF center,
                      double radius);
    bool createCapsule(PhysicsBodyId body, const PhysicsShapeDef& def, QPointF p1, QPointF p2,
                       double radius);
    bool createSegment(PhysicsBodyId body, const PhysicsShapeDef& def, QPointF p1, QPointF p2);
    // An open chain: the first and last points are ghosts, the segments run between the others.
    // Needs at least four points; gives the number of segments made (0: no chain).
    int createChain(PhysicsBodyId body, const PhysicsShapeDef& def,
                    const std::vector<QPointF>& points);
    // Sets the density of the body's chain segments without touching its mass.
    void setChainDensity(PhysicsBodyId body, double density);
    std::vector<PhysicsShapeInfo> shapes(PhysicsBodyId body) const;

    // The body's mass from its shapes (updated after every shape added to a dynamic body).
    void applyMassFromShapes(PhysicsBodyId body);
    PhysicsMassData massData(PhysicsBodyId body) const;

    bool createRevoluteJoint(const PhysicsRevoluteDef& def);
    bool createWeldJoint(const PhysicsWeldDef& def);
    const std::vector<PhysicsJointInfo>& joints() const;

    QPointF position(PhysicsBodyId body) const;
    double angle(PhysicsBodyId body) const; // within -pi … pi
    QPointF linearVelocity(PhysicsBodyId body) const;
    double angularVelocity(PhysicsBodyId body) const;
    bool isAwake(PhysicsBodyId body) const;
    QPointF localPoint(PhysicsBodyId body, QPointF worldPoint) const;
    QPointF worldPoint(PhysicsBodyId body, QPointF localPoint) const;
    void setTransform(PhysicsBodyId body, QPointF position, double angle);
    void setLinearVelocity(PhysicsBodyId body, QPointF velocity);
    void setAngularVelocity(PhysicsBodyId body, double velocity);

    // One step of dt seconds, taken as subSteps equal steps (the engine moves a body at most
    // 2 m per step).
    void step(double dt, int subSteps);

    // Pushes every dynamic shape within reach away from the point: the impulse is the impulse per
    // length times the shape's width across the push, full within the radius and fading to 0
    // over the falloff, applied at the shape's point nearest to the explosion.
    void explode(const PhysicsExplosionDef& def);

    // Whether shapes of these two groups may touch (the engine's group rule).
    static bool groupsCollide(int groupA, int groupB);

    // From now on every request that changes the world is also appended to `journal` (none when
    // null); the first entry is the world itself (its gravity).
    void setInputJournal(std::vector<PhysicsWorldInput>* journal);
    // Makes a journalled request again: setting a body's pose or velocities, stepping or an
    // explosion (the requests a simulation makes between its steps); other requests are ignored.
    void replayInput(const PhysicsWorldInput& input);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
