/*
 * Wraps a Box2D world behind body ids and double-precision points. Requests are written to an
 * optional journal first, then checked, and handed to the engine if they pass; a refused one
 * leaves the world as it was. Beside each engine body the wrapper keeps the shapes as they were
 * asked for, and from these it computes the mass and the push of explosions itself. An id is an
 * index into a list whose entries are kept after destruction, so ids stay valid for the other
 * bodies. The joint list mirrors the engine's joints and is pruned when a body goes.
 */
#include "physics/box2d_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>

namespace {

// Welding and collinearity distances of the hull, in metres (2 px and 1 px at 100 px a metre).
constexpr double kHullWeldDistance = 0.02;
constexpr double kHullCollinearDistance = 0.01;
// The smallest polygon area the engine accepts, with a margin over its own epsilon.
constexpr double kMinPolygonArea = 1e-6;
// A capsule shorter than this is a circle; a box thinner than this is left out of a capsule.
constexpr double kMinCapsuleLength = 0.005;
// Corners of a grown polygon reach at most this many radii from the hull.
constexpr double kMaxMitre = 4.0;
constexpr double kPi = 3.14159265358979323846;

// The largest magnitude taken from outside, in metres, seconds, kilograms and radians: far
// beyond any scene, and small enough that the engine's single-precision products stay finite.
constexpr double kLargestValue = 1e6;
// The longest step taken, in seconds.
constexpr double kLongestStep = 1000.0;

// For computed results such as mass, which may exceed the limit on outside values and still be
// usable.
bool isFiniteValue(double v)
{
    return std::isfinite(v);
}

bool isFinitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Screens a number from outside. NaN and infinities fail, and so does a magnitude above
// kLargestValue; exactly 1e6 passes.
bool usableValue(double v)
{
    return std::isfinite(v) && std::abs(v) <= kLargestValue;
}

bool usablePoint(const QPointF& p)
{
    return usableValue(p.x()) && usableValue(p.y());
}

b2Vec2 toB2(const QPointF& p)
{
    return b2Vec2(static_cast<float>(p.x()), static_cast<float>(p.y()));
}

QPointF fromB2(const b2Vec2& v)
{
    return QPointF(v.x, v.y);
}

// Positive when b points counter-clockwise from a in a y-up frame. The winding, convexity and
// inside tests below all rest on this sign.
double cross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double lengthOf(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// Turns v by the angle whose cosine is c and sine is s. Passing -s turns it back, which explode
// uses to go from world to body directions.
QPointF rotate(const QPointF& v, double c, double s)
{
    return QPointF(c * v.x() - s * v.y(), s * v.x() + c * v.y());
}

// The projection is clamped to the ends: for a segment from (0,0) to (2,0) and the point (3,1), t
// is 1.5, becomes 1, and the result is (2,0). A segment of no length gives its first end.
QPointF closestOnSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF e = b - a;
    const double ee = dot(e, e);
    if (ee <= 0.0)
        return a;
    const double t = std::clamp(dot(p - a, e) / ee, 0.0, 1.0);
    return a + e * t;
}

// Measures to the endless line through a and b, not to the piece between them. When the two
// coincide it is the distance to a.
double distanceToLine(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF e = b - a;
    const double len = lengthOf(e);
    if (len <= 0.0)
        return lengthOf(p - a);
    return std::abs(cross(e, p - a)) / len;
}

// Area, centroid and inertia about the centroid of a polygon of unit density.
struct AreaMoments
{
    // Signed: positive for counter-clockwise points, negative for clockwise ones.
    double area = 0.0;
    QPointF centroid;
    double inertia = 0.0;
};

// Cuts the polygon into a fan of triangles around its first point and sums their moments. The unit
// square gives area 1, centroid (0.5, 0.5) and inertia 2/3 about its corner, which becomes 1/6
// about the centroid. Fewer than three points give zeros.
AreaMoments polygonMoments(const std::vector<QPointF>& points)
{
    AreaMoments m;
    const size_t n = points.size();
    if (n < 3)
        return m;
    // Working relative to a corner keeps the products small, and with them the rounding, for a
    // polygon far from the body's origin.
    const QPointF origin = points[0];
    double area = 0.0;
    QPointF c;
    double inertia = 0.0; // about `origin`
    for (size_t i = 1; i + 1 < n; ++i) {
        const QPointF e1 = points[i] - origin;
        const QPointF e2 = points[i + 1] - origin;
        const double d = cross(e1, e2);
        const double a = 0.5 * d;
        area += a;
        // A triangle with one corner at the origin has its centroid at (e1 + e2) / 3, weighted
        // here by its area. The division by the total area follows after the loop.
        c += a * (e1 + e2) / 3.0;
        const double intx2 = e1.x() * e1.x() + e2.x() * e1.x() + e2.x() * e2.x();
        const double inty2 = e1.y() * e1.y() + e2.y() * e1.y() + e2.y() * e2.y();
        inertia += (0.25 / 3.0 * d) * (intx2 + inty2);
    }
    m.area = area;
    if (area != 0.0)
        c /= area;
    m.centroid = origin + c;
    // The parallel axis theorem moves the inertia from the first point to the centroid. c is still
    // relative to that point here, as the theorem needs.
    m.inertia = inertia - area * dot(c, c);
    return m;
}

// The hull grown outwards by r with mitred corners (counter-clockwise input in a y-up frame).
std::vector<QPointF> mitredOffset(const std::vector<QPointF>& hull, double r)
{
    const size_t n = hull.size();
    std::vector<QPointF> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const QPointF e = hull[(i + 1) % n] - hull[i];
        const double len = lengthOf(e);
        // For counter-clockwise points (e.y, -e.x) points out of the polygon. An edge of no length
        // gets a zero normal instead of a division by zero.
        normals[i] = len > 0.0 ? QPointF(e.y() / len, -e.x() / len) : QPointF();
    }
    std::vector<QPointF> out(n);
    for (size_t i = 0; i < n; ++i) {
        const QPointF n1 = normals[(i + n - 1) % n];
        const QPointF n2 = normals[i];
        const QPointF sum = n1 + n2;
        const double sumLen = lengthOf(sum);
        // Opposite normals cancel and leave no bisector to follow, so the corner moves along the
        // second edge's normal.
        if (sumLen <= 1e-12) {
            out[i] = hull[i] + n2 * r;
            continue;
        }
        // sumLen / denom is one over the cosine of half the turn between the normals. At a right
        // angle it is 1.414 / 1, so the corner of a box moves by r along both axes and both edges
        // end up r further out.
        const double denom = 1.0 + dot(n1, n2);
        double reach = denom > 0.0 ? sumLen / denom : kMaxMitre;
        // Without a cap a needle-sharp corner would shoot far out. The cap takes hold where the
        // outline turns by more than about 151 degrees, and the grown edges there lie closer than
        // r.
        reach = std::min(reach, kMaxMitre);
        out[i] = hull[i] + sum / sumLen * (reach * r);
    }
    return out;
}

QPointF polygonCentroid(const std::vector<QPointF>& points)
{
    return polygonMoments(points).centroid;
}

} // namespace

// Builds a convex hull from 3 to 8 points, counter-clockwise in a y-up frame. An empty result
// means refusal: too few or too many points, an unusable coordinate, or fewer than three points
// left after welding and thinning. The result has no more points than the input, so it keeps to
// createPolygon's limit of 8.
std::vector<QPointF> computePhysicsHull(const std::vector<QPointF>& input)
{
    if (input.size() < 3 || input.size() > 8)
        return {};
    for (const QPointF& p : input)
        if (!usablePoint(p))
            return {};
    std::vector<QPointF> points;
    for (const QPointF& p : input) {
        bool unique = true;
        for (const QPointF& q : points) {
            const QPointF d = p - q;
            // Compares squared distances against the points kept so far, so the first point of a
            // cluster stays and later ones within 2 cm of it are dropped.
            if (dot(d, d) < kHullWeldDistance * kHullWeldDistance) {
                unique = false;
                break;
            }
        }
        if (unique)
            points.push_back(p);
    }
    if (points.size() < 3)
        return {};
    // Monotone chain: lower then upper hull, counter-clockwise in a y-up frame.
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        // Ties in x are settled by y, since the chain needs points in one definite order, also on
        // vertical edges.
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    std::vector<QPointF> hull(points.size() * 2);
    size_t k = 0;
    for (const QPointF& p : points) {
        // Pops points until the last three make a strict left turn. The <= also removes points
        // exactly on an edge.
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0.0)
            --k;
        hull[k++] = p;
    }
    // Marks where the upper pass begins, so that its pops can't eat into the finished lower chain.
    const size_t lower = k + 1;
    // Starts at the second to last point, as the last one already ends the lower chain.
    for (size_t i = points.size() - 1; i-- > 0;) {
        const QPointF& p = points[i];
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0.0)
            --k;
        hull[k++] = p;
    }
    // The upper pass ends on the point the lower one began with, so the duplicate at the end is
    // cut off.
    hull.resize(k > 0 ? k - 1 : 0);
    // Drop points that lie (almost) on the line through their neighbours.
    bool removed = true;
    // Each removal gives two points new neighbours, so the scan starts again until a full pass
    // removes nothing. The distances of a point passed earlier may have changed by then.
    while (removed && hull.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < hull.size(); ++i) {
            const QPointF& prev = hull[(i + hull.size() - 1) % hull.size()];
            const QPointF& next = hull[(i + 1) % hull.size()];
            if (distanceToLine(hull[i], prev, next) < kHullCollinearDistance) {
                hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    if (hull.size() < 3)
        return {};
    return hull;
}

// Holds the engine world and the wrapper's own records, which have to change together: a fixture
// goes with a Shape, an engine joint with an entry in joints.
struct Box2DWorld::Impl
{
    // One shape as it was requested. This isn't one to one with fixtures: a capsule is up to three
    // fixtures and one Shape, a chain one fixture and several Shapes.
    struct Shape
    {
        PhysicsShapeInfo info;
        std::vector<QPointF> massPolygon; // the grown polygon whose mass a polygon carries
    };
    struct Body
    {
        // Null once the body is destroyed. The entry itself stays, because ids are positions in
        // the list.
        b2Body* body = nullptr;
        std::vector<Shape> shapes;
        // The mass in double precision as computed from the shapes. It can differ from what the
        // engine holds, for instance when it isn't finite.
        PhysicsMassData mass;
    };

    explicit Impl(QPointF g) : world(toB2(g)), gravity(g) {}

    b2World world;
    QPointF gravity;
    // Borrowed from the caller, who must keep the vector alive until another journal or null is
    // set.
    std::vector<PhysicsWorldInput>* journal = nullptr;

    // Appends one request to the journal, when there is one.
    void note(int op, int body, std::initializer_list<double> values,
              const std::vector<QPointF>* points = nullptr)
    {
        if (!journal)
            return;
        PhysicsWorldInput input;
        input.op = op;
        input.body = body;
        // Room for the plain values and, with points, a count and two coordinates each. A triangle
        // passed to createPolygon makes 5 + 1 + 6 = 12 values.
        input.values.reserve(values.size() + (points ? 1 + 2 * points->size() : 0));
        input.values.assign(values.begin(), values.end());
        if (points) {
            // The count goes before the coordinates, which marks where the point list begins and
            // how long it is.
            input.values.push_back(double(points->size()));
            for (const QPointF& p : *points) {
                input.values.push_back(p.x());
                input.values.push_back(p.y());
            }
        }
        journal->push_back(std::move(input));
    }

    std::vector<Body> bodies;
    std::vector<PhysicsJointInfo> joints;
    // Maps the caller's group numbers to the engine's 16-bit ones, remembered so that equal
    // numbers keep sharing a group for the life of the world.
    std::map<int, int16_t> groups;
    int16_t nextNegativeGroup = -1;
    int16_t nextPositiveGroup = 1;

    // The gate for ids: null for an index outside the list and for a destroyed body, so callers
    // need a single check.
    Body* get(PhysicsBodyId id)
    {
        if (id.index < 0 || id.index >= static_cast<int>(bodies.size()))
            return nullptr;
        Body& b = bodies[static_cast<size_t>(id.index)];
        return b.body ? &b : nullptr;
    }
    // Borrows the lookup above, which changes nothing, so casting away const has no effect on the
    // world.
    const Body* get(PhysicsBodyId id) const { return const_cast<Impl*>(this)->get(id); }

    // Hands out engine groups in order of first use and keeps the sign, as Box2D lets a shared
    // positive group collide and a negative one not. Requests for -70000, 5 and -70000 give -1, 1
    // and -1. When the 16-bit numbers of a sign run out, the group maps to 0, which means no
    // group.
    int16_t engineGroup(int group)
    {
        if (group == 0)
            return 0;
        const auto it = groups.find(group);
        if (it != groups.end())
            return it->second;
        int16_t mapped = 0;
        if (group < 0 && nextNegativeGroup > std::numeric_limits<int16_t>::min())
            mapped = nextNegativeGroup--;
        else if (group > 0 && nextPositiveGroup < std::numeric_limits<int16_t>::max())
            mapped = nextPositiveGroup++;
        groups[group] = mapped;
        return mapped;
    }

    // Checks that the numbers are usable, not their sign: negative values pass and are raised to
    // zero where the fixture or the record is made.
    bool shapeDefValid(const PhysicsShapeDef& def) const
    {
        return usableValue(def.density) && usableValue(def.friction) &&
               usableValue(def.restitution);
    }

    // The engine's fixtures carry no density: the body's mass comes from the shapes as asked.
    b2FixtureDef fixtureDef(const PhysicsShapeDef& def, const b2Shape* shape)
    {
        b2FixtureDef fd;
        fd.shape = shape;
        fd.density = 0.0f;
        fd.friction = static_cast<float>(std::max(def.friction, 0.0));
        // Above 1 every bounce adds energy without end.
        fd.restitution = static_cast<float>(std::clamp(def.restitution, 0.0, 1.0));
        fd.filter.groupIndex = engineGroup(def.groupIndex);
        return fd;
    }

    // Friction and restitution are recorded as asked, without the limits applied to the fixture;
    // density is floored at zero because the mass is computed from it.
    PhysicsShapeInfo infoFor(PhysicsShapeKind kind, const PhysicsShapeDef& def)
    {
        PhysicsShapeInfo info;
        info.kind = kind;
        info.density = std::max(def.density, 0.0);
        info.friction = def.friction;
        info.restitution = def.restitution;
        info.groupIndex = def.groupIndex;
        return info;
    }

    // Call it after the fixtures exist. A fixture of zero density doesn't make Box2D recompute the
    // mass, so a dynamic body gets its mass from here. Other kinds keep the default mass record.
    void shapeAdded(Body& b, Shape shape)
    {
        b.shapes.push_back(std::move(shape));
        if (b.body->GetType() == b2_dynamicBody)
            updateMass(b);
    }

    // Sums mass, centre and inertia over the shapes in double precision. Inertias are gathered
    // about the body's origin, where they can simply be added, and shifted to the common centre at
    // the end.
    void updateMass(Body& b)
    {
        double mass = 0.0;
        QPointF first; // mass-weighted sum of centroids
        double inertiaAtOrigin = 0.0;
        for (const Shape& s : b.shapes) {
            const double rho = s.info.density;
            double m = 0.0;
            QPointF c;
            double ic = 0.0;
            switch (s.info.kind) {
            case PhysicsShapeKind::Polygon: {
                // Uses the grown outline, so the rounding radius of a polygon adds to its weight.
                const AreaMoments am = polygonMoments(s.massPolygon);
                m = rho * am.area;
                c = am.centroid;
                ic = rho * am.inertia;
                break;
            }
            case PhysicsShapeKind::Circle: {
                const double r = s.info.radius;
                m = rho * kPi * r * r;
                c = s.info.points[0];
                ic = m * r * r * 0.5;
                break;
            }
            case PhysicsShapeKind::Capsule: {
                const double r = s.info.radius;
                const double len = lengthOf(s.info.points[1] - s.info.points[0]);
                // A capsule weighs as a rectangle of len by 2r plus one full disc made of the two
                // end caps. The overlap of its fixtures therefore doesn't count twice.
                const double boxMass = rho * 2.0 * r * len;
                const double circleMass = rho * kPi * r * r;
                // The distance from the flat side of a half disc to its centroid: about 0.212 for
                // a radius of 0.5.
                const double lever = 4.0 * r / (3.0 * kPi);
                m = boxMass + circleMass;
                c = (s.info.points[0] + s.info.points[1]) * 0.5;
                // The rectangle's part is the usual (width² + height²) / 12. For the caps, each
                // half disc is moved out to len / 2 plus the lever; the squares of the lever
                // cancel, which leaves r² / 2 + len² / 4 + len * lever.
                ic = boxMass * (len * len + 4.0 * r * r) / 12.0 +
                     circleMass * (r * r * 0.5 + len * len * 0.25 + len * lever);
                break;
            }
            case PhysicsShapeKind::Segment:
            // Lines have no area, so they add no mass whatever their density.
            case PhysicsShapeKind::ChainSegment:
                break;
            }
            mass += m;
            first += m * c;
            // The parallel axis theorem again, this time from the shape's centroid to the body's
            // origin.
            inertiaAtOrigin += ic + m * dot(c, c);
        }
        PhysicsMassData data;
        data.mass = mass;
        // Without mass there is no weighted mean, so the centre stays at the body's origin.
        data.center = mass > 0.0 ? first / mass : QPointF();
        data.rotationalInertia = inertiaAtOrigin - mass * dot(data.center, data.center);
        // Stored before the check below, so massData shows the computed values even if the engine
        // doesn't get them.
        b.mass = data;
        if (!isFiniteValue(data.mass) || !isFinitePoint(data.center) ||
            !isFiniteValue(data.rotationalInertia))
            return; // reported by massData; the engine keeps its last good mass
        b2MassData md;
        md.mass = static_cast<float>(std::max(data.mass, 0.0));
        md.center = toB2(data.center);
        // With zero here Box2D gives the body no rotational inertia, and torques don't turn it.
        md.I = 0.0f;
        if (data.rotationalInertia > 0.0 && md.mass > 0.0f) {
            // Box2D expects the inertia about the body's origin and subtracts mass times dd
            // itself. That share is added here in the same single precision, so the subtraction
            // can be tried out before the value is handed over.
            const float dd = b2Dot(md.center, md.center);
            const float atOrigin = static_cast<float>(data.rotationalInertia) + md.mass * dd;
            // Only an inertia the engine sees as positive about the centre is handed over.
            if (atOrigin - md.mass * dd > 0.0f)
                md.I = atOrigin;
        }
        b.body->SetMassData(&md);
    }
};

// Unusable gravity becomes zero gravity. The engine and the journal's opening entry both get the
// replaced value.
Box2DWorld::Box2DWorld(QPointF gravity)
    : d(std::make_unique<Impl>(usablePoint(gravity) ? gravity : QPointF()))
{}

Box2DWorld::~Box2DWorld() = default;

// Returns a default id when the position, angle or velocities are refused. The request is in the
// journal either way, as it is noted before the checks.
PhysicsBodyId Box2DWorld::createBody(const PhysicsBodyDef& def)
{
    d->note(PhysicsWorldInput::CreateBody, -1,
            {double(def.type), def.position.x(), def.position.y(), def.angle,
             def.linearVelocity.x(), def.linearVelocity.y(), def.angularVelocity, def.linearDamping,
             def.angularDamping, def.gravityScale, double(def.enableSleep), double(def.isAwake),
             double(def.fixedRotation), double(def.isBullet)});
    if (!usablePoint(def.position) || !usableValue(def.angle) || !usablePoint(def.linearVelocity) ||
        !usableValue(def.angularVelocity))
        return {};
    b2BodyDef bd;
    switch (def.type) {
    case PhysicsBodyKind::Static:
        bd.type = b2_staticBody;
        break;
    case PhysicsBodyKind::Kinematic:
        bd.type = b2_kinematicBody;
        break;
    case PhysicsBodyKind::Dynamic:
        bd.type = b2_dynamicBody;
        break;
    }
    bd.position = toB2(def.position);
    bd.angle = static_cast<float>(def.angle);
    bd.linearVelocity = toB2(def.linearVelocity);
    bd.angularVelocity = static_cast<float>(def.angularVelocity);
    // Bad damping or gravity scale doesn't refuse the body. Damping falls back to 0 and the scale
    // to 1, and negative damping, which would add energy, is raised to 0.
    bd.linearDamping = usableValue(def.linearDamping)
                           ? static_cast<float>(std::max(def.linearDamping, 0.0))
                           : 0.0f;
    bd.angularDamping = usableValue(def.angularDamping)
                            ? static_cast<float>(std::max(def.angularDamping, 0.0))
                            : 0.0f;
    bd.gravityScale = usableValue(def.gravityScale) ? static_cast<float>(def.gravityScale) : 1.0f;
    bd.allowSleep = def.enableSleep;
    bd.awake = def.isAwake;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.isBullet;
    if (!bd.position.IsValid() || !b2IsValid(bd.angle) || !bd.linearVelocity.IsValid() ||
        !b2IsValid(bd.angularVelocity))
        return {}; // finite in double, too large for single precision
    Impl::Body b;
    b.body = d->world.CreateBody(&bd);
    // The new id is the position in the list: the first body gets 0. Entries aren't erased, so a
    // number isn't handed out twice.
    d->bodies.push_back(std::move(b));
    return PhysicsBodyId{static_cast<int>(d->bodies.size()) - 1};
}

// Empties the entry but leaves it in the list, so the ids of later bodies still fit. A dead or
// unknown id does nothing.
void Box2DWorld::destroyBody(PhysicsBodyId id)
{
    d->note(PhysicsWorldInput::DestroyBody, id.index, {});
    Impl::Body* b = d->get(id);
    if (!b)
        return;
    d->world.DestroyBody(b->body);
    b->body = nullptr;
    b->shapes.clear();
    // Box2D destroys the joints attached to a body together with it, so their records have to go
    // too.
    const auto touches = [id](const PhysicsJointInfo& j) { return j.bodyA == id || j.bodyB == id; };
    d->joints.erase(std::remove_if(d->joints.begin(), d->joints.end(), touches), d->joints.end());
}

bool Box2DWorld::isValid(PhysicsBodyId id) const
{
    return d->get(id) != nullptr;
}

// A dead or unknown id reads as Static; use isValid to tell the two apart.
PhysicsBodyKind Box2DWorld::bodyType(PhysicsBodyId id) const
{
    const Impl::Body* b = d->get(id);
    if (!b)
        return PhysicsBodyKind::Static;
    switch (b->body->GetType()) {
    case b2_kinematicBody:
        return PhysicsBodyKind::Kinematic;
    case b2_dynamicBody:
        return PhysicsBodyKind::Dynamic;
    default:
        return PhysicsBodyKind::Static;
    }
}

// Adds a convex polygon, grown by radius, and returns false without changing the body if any check
// fails. The checks come before Box2D sees the points because its polygon code asserts on bad
// input instead of reporting it.
bool Box2DWorld::createPolygon(PhysicsBodyId id, const PhysicsShapeDef& def,
                               const std::vector<QPointF>& hull, double radius)
{
    d->note(PhysicsWorldInput::CreatePolygon, id.index,
            {def.density, def.friction, def.restitution, double(def.groupIndex), radius}, &hull);
    Impl::Body* b = d->get(id);
    if (!b || !d->shapeDefValid(def) || hull.size() < 3 || hull.size() > 8 ||
        !usableValue(radius) || radius < 0.0)
        return false;
    for (const QPointF& p : hull)
        if (!usablePoint(p))
            return false;
    // The polygon must be convex and counter-clockwise (y up) with a real area.
    for (size_t i = 0; i < hull.size(); ++i) {
        const QPointF& a = hull[i];
        const QPointF& bb = hull[(i + 1) % hull.size()];
        const QPointF& c = hull[(i + 2) % hull.size()];
        // Three points in a row must turn strictly left, so clockwise outlines and points along a
        // straight edge are refused.
        if (cross(bb - a, c - bb) <= 0.0)
            return false;
    }
    // The engine gets the grown outline with sharp corners as an ordinary polygon. The record
    // keeps the original hull and radius, from which explode works out distances.
    std::vector<QPointF> outline = radius > 0.0 ? mitredOffset(hull, radius) : hull;
    const AreaMoments am = polygonMoments(outline);
    // Written as a negated comparison so that a NaN area is refused as well.
    if (!(am.area > kMinPolygonArea))
        return false;
    // The outline has as many points as the hull, at most 8, which fits Box2D's default limit.
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < outline.size(); ++i) {
        vertices[i] = toB2(outline[i]);
        if (!vertices[i].IsValid())
            return false;
    }
    // The engine welds points closer than a quarter of a centimetre: keep it from dropping any.
    for (size_t i = 0; i < outline.size(); ++i)
        for (size_t j = i + 1; j < outline.size(); ++j)
            if (b2DistanceSquared(vertices[i], vertices[j]) <
                4.0f * (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop))
                return false;
    // The area as the engine finds it in single precision, which it requires to be positive.
    float engineArea = 0.0f;
    // The same fan of triangles as in polygonMoments, repeated on the converted points because
    // rounding can flatten a thin polygon that has area in double.
    for (size_t i = 1; i + 1 < outline.size(); ++i)
        engineArea += 0.5f * b2Cross(vertices[i] - vertices[0], vertices[i + 1] - vertices[0]);
    if (!(engineArea > static_cast<float>(kMinPolygonArea)))
        return false;
    b2PolygonShape shape;
    shape.Set(vertices, static_cast<int32>(outline.size()));
    const b2FixtureDef fd = d->fixtureDef(def, &shape);
    b->body->CreateFixture(&fd);
    Impl::Shape s;
    s.info = d->infoFor(PhysicsShapeKind::Polygon, def);
    s.info.points = hull;
    s.info.radius = radius;
    // The outline is moved away here, after its last use. shapeAdded then reads it from the Shape
    // to compute the mass.
    s.massPolygon = std::move(outline);
    d->shapeAdded(*b, std::move(s));
    return true;
}

// Builds the four corners and passes them to createPolygon, which checks the body and the shape
// settings. The journal thus holds a box request followed by a polygon request for one call.
bool Box2DWorld::createOffsetBox(PhysicsBodyId id, const PhysicsShapeDef& def, double halfWidth,
                                 double halfHeight, QPointF center, double angle)
{
    d->note(PhysicsWorldInput::CreateOffsetBox, id.index,
            {def.density, def.friction, def.restitution, double(def.groupIndex), halfWidth,
             halfHeight, center.x(), center.y(), angle});
    if (!usableValue(halfWidth) || !usableValue(halfHeight) || !(halfWidth > 0.0) ||
        !(halfHeight > 0.0) || !usablePoint(center) || !usableValue(angle))
        return false;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Counter-clockwise in a y-up frame, as createPolygon demands. Turning and moving them keeps
    // that order.
    const QPointF corners[4] = {{-halfWidth, -halfHeight},
                                {halfWidth, -halfHeight},
                                {halfWidth, halfHeight},
                                {-halfWidth, halfHeight}};
    std::vector<QPointF> hull;
    for (const QPointF& p : corners)
        hull.push_back(center + rotate(p, c, s));
    return createPolygon(id, def, hull, 0.0);
}

bool Box2DWorld::createCircle(PhysicsBodyId id, const PhysicsShapeDef& def, QPointF center,
                              double radius)
{
    d->note(PhysicsWorldInput::CreateCircle, id.index,
            {def.density, def.friction, def.restitution, double(def.groupIndex), center.x(),
             center.y(), radius});
    Impl::Body* b = d->get(id);
    if (!b || !d->shapeDefValid(def) || !usablePoint(center) || !usableValue(radius) ||
        !(radius > 0.0))
        return false;
    b2CircleShape shape;
    shape.m_p = toB2(center);
    shape.m_radius = static_cast<float>(radius);
    // A radius above zero in double can still round to zero in single precision.
    if (!shape.m_p.IsValid() || !(shape.m_radius > 0.0f))
        return false;
    const b2FixtureDef fd = d->fixtureDef(def, &shape);
    b->body->CreateFixture(&fd);
    Impl::Shape s;
    s.info = d->infoFor(PhysicsShapeKind::Circle, def);
    s.info.points = {center};
    s.info.radius = radius;
    d->shapeAdded(*b, std::move(s));
    return true;
}

// Box2D has no capsule shape, so two circles at the ends and a box between them stand in for it.
// They share one Shape record, from which the mass is taken.
bool Box2DWorld::createCapsule(PhysicsBodyId id, const PhysicsShapeDef& def, QPointF p1, QPointF p2,
                               double radius)
{
    d->note(PhysicsWorldInput::CreateCapsule, id.index,
            {def.density, def.friction, def.restitution, double(def.groupIndex), p1.x(), p1.y(),
             p2.x(), p2.y(), radius});
    Impl::Body* b = d->get(id);
    if (!b || !d->shapeDefValid(def) || !usablePoint(p1) || !usablePoint(p2) ||
        !usableValue(radius) || !(radius > 0.0))
        return false;
    const double len = lengthOf(p2 - p1);
    // Ends closer than 5 mm give a box too short to be useful, so a circle at their midpoint
    // replaces the capsule. That call notes a circle in the journal as well.
    if (len < kMinCapsuleLength)
        return createCircle(id, def, (p1 + p2) * 0.5, radius);
    const float r = static_cast<float>(radius);
    for (const QPointF& end : {p1, p2}) {
        b2CircleShape circle;
        circle.m_p = toB2(end);
        circle.m_radius = r;
        const b2FixtureDef fd = d->fixtureDef(def, &circle);
        b->body->CreateFixture(&fd);
    }
    if (2.0 * radius >= kMinCapsuleLength) {
        b2PolygonShape box;
        const QPointF mid = (p1 + p2) * 0.5;
        const QPointF axis = p2 - p1;
        // Half the length along the axis and the radius across it, turned to the direction from p1
        // to p2, so the box's long sides touch both circles. It starts and ends at the circle
        // centres.
        box.SetAsBox(static_cast<float>(len * 0.5), r, toB2(mid),
                     static_cast<float>(std::atan2(axis.y(), axis.x())));
        const b2FixtureDef fd = d->fixtureDef(def, &box);
        b->body->CreateFixture(&fd);
    }
    Impl::Shape s;
    s.info = d->infoFor(PhysicsShapeKind::Capsule, def);
    s.info.points = {p1, p2};
    s.info.radius = radius;
    d->shapeAdded(*b, std::move(s));
    return true;
}

// Adds a line that collides from both sides. It carries no mass, though its density is recorded.
bool Box2DWorld::createSegment(PhysicsBodyId id, const PhysicsShapeDef& def, QPointF p1, QPointF p2)
{
    d->note(PhysicsWorldInput::CreateSegment, id.index,
            {def.density, def.friction, def.restitution, double(def.groupIndex), p1.x(), p1.y(),
             p2.x(), p2.y()});
    Impl::Body* b = d->get(id);
    if (!b || !d->shapeDefValid(def) || !usablePoint(p1) || !usablePoint(p2))
        return false;
    b2EdgeShape edge;
    edge.SetTwoSided(toB2(p1), toB2(p2));
    // Tested after conversion, since two points that differ in double can be the same in single
    // precision.
    if (b2DistanceSquared(edge.m_vertex1, edge.m_vertex2) <= 0.0f)
        return false;
    const b2FixtureDef fd = d->fixtureDef(def, &edge);
    b->body->CreateFixture(&fd);
    Impl::Shape s;
    s.info = d->infoFor(PhysicsShapeKind::Segment, def);
    s.info.points = {p1, p2};
    d->shapeAdded(*b, std::move(s));
    return true;
}

// Adds an open chain and returns its number of segments, or 0 on refusal. The first and last
// points are ghosts that smooth collisions at the ends and aren't solid themselves. Six points
// give three segments: 1 to 2, 2 to 3 and 3 to 4, with points 0 and 5 as ghosts.
int Box2DWorld::createChain(PhysicsBodyId id, const PhysicsShapeDef& def,
                            const std::vector<QPointF>& points)
{
    d->note(PhysicsWorldInput::CreateChain, id.index,
            {def.density, def.friction, def.restitution, double(def.groupIndex)}, &points);
    Impl::Body* b = d->get(id);
    if (!b || !d->shapeDefValid(def) || points.size() < 4)
        return 0;
    std::vector<b2Vec2> vertices;
    for (const QPointF& p : points) {
        if (!usablePoint(p))
            return 0;
        vertices.push_back(toB2(p));
        if (!vertices.back().IsValid())
            return 0;
    }
    // The engine refuses neighbours closer than its linear slop.
    for (size_t i = 1; i < vertices.size(); ++i)
        if (b2DistanceSquared(vertices[i - 1], vertices[i]) <= b2_linearSlop * b2_linearSlop)
            return 0;
    b2ChainShape chain;
    // Skips the first point and counts two fewer, which leaves the solid vertices; the ghosts are
    // passed separately.
    chain.CreateChain(vertices.data() + 1, static_cast<int32>(vertices.size() - 2),
                      vertices.front(), vertices.back());
    const b2FixtureDef fd = d->fixtureDef(def, &chain);
    b->body->CreateFixture(&fd);
    const int count = static_cast<int>(points.size()) - 3;
    for (int i = 0; i < count; ++i) {
        Impl::Shape s;
        s.info = d->infoFor(PhysicsShapeKind::ChainSegment, def);
        // A chain segment starts with density 0 whatever def says; setChainDensity changes it
        // later.
        s.info.density = 0.0;
        // Segment i runs between points i + 1 and i + 2, with the points before and after it as
        // its ghosts. The last one uses index count + 2, the end of the list.
        s.info.points = {points[static_cast<size_t>(i) + 1], points[static_cast<size_t>(i) + 2]};
        s.info.ghostBefore = points[static_cast<size_t>(i)];
        s.info.ghostAfter = points[static_cast<size_t>(i) + 3];
        b->shapes.push_back(std::move(s)); // a chain's segments leave the mass alone
    }
    return count;
}

// Changes the density that shapes() reports. The body's mass stays the same, as chain segments
// weigh nothing in updateMass.
void Box2DWorld::setChainDensity(PhysicsBodyId id, double density)
{
    d->note(PhysicsWorldInput::SetChainDensity, id.index, {density});
    Impl::Body* b = d->get(id);
    if (!b || !usableValue(density))
        return;
    for (Impl::Shape& s : b->shapes)
        if (s.info.kind == PhysicsShapeKind::ChainSegment)
            s.info.density = std::max(density, 0.0);
}

std::vector<PhysicsShapeInfo> Box2DWorld::shapes(PhysicsBodyId id) const
{
    std::vector<PhysicsShapeInfo> out;
    if (const Impl::Body* b = d->get(id))
        for (const Impl::Shape& s : b->shapes)
            out.push_back(s.info);
    return out;
}

// Recomputes the mass from the recorded shapes. Bodies that aren't dynamic are left alone.
void Box2DWorld::applyMassFromShapes(PhysicsBodyId id)
{
    d->note(PhysicsWorldInput::ApplyMassFromShapes, id.index, {});
    Impl::Body* b = d->get(id);
    if (b && b->body->GetType() == b2_dynamicBody)
        d->updateMass(*b);
}

// Returns the wrapper's own figures, not the engine's. A body whose mass hasn't been computed,
// such as a static one, gives the default values.
PhysicsMassData Box2DWorld::massData(PhysicsBodyId id) const
{
    const Impl::Body* b = d->get(id);
    return b ? b->mass : PhysicsMassData();
}

// Joins two different live bodies by a hinge, or by a soft weld if a usable spring is asked for. A
// joint from a body to itself is refused, since Box2D asserts against it.
bool Box2DWorld::createRevoluteJoint(const PhysicsRevoluteDef& def)
{
    d->note(PhysicsWorldInput::CreateRevoluteJoint, def.bodyA.index,
            {double(def.bodyB.index), def.localAnchorA.x(), def.localAnchorA.y(),
             def.localAnchorB.x(), def.localAnchorB.y(), def.referenceAngle,
             double(def.enableSpring), def.hertz, def.dampingRatio, double(def.enableMotor),
             def.maxMotorTorque, def.motorSpeed, double(def.collideConnected)});
    Impl::Body* a = d->get(def.bodyA);
    Impl::Body* b = d->get(def.bodyB);
    if (!a || !b || a == b || !usablePoint(def.localAnchorA) || !usablePoint(def.localAnchorB) ||
        !usableValue(def.referenceAngle))
        return false;
    PhysicsJointInfo info;
    info.bodyA = def.bodyA;
    info.bodyB = def.bodyB;
    info.localAnchorA = def.localAnchorA;
    info.localAnchorB = def.localAnchorB;
    info.referenceAngle = def.referenceAngle;
    info.collideConnected = def.collideConnected;
    // Unusable spring settings don't refuse the joint; it becomes an ordinary hinge.
    if (def.enableSpring && usableValue(def.hertz) && def.hertz > 0.0 &&
        usableValue(def.dampingRatio)) {
        // A hinge held towards its reference angle by a spring: Box2D 2.4's hinge has no spring,
        // so a weld whose angle is soft.
        b2WeldJointDef wd;
        wd.bodyA = a->body;
        wd.bodyB = b->body;
        wd.localAnchorA = toB2(def.localAnchorA);
        wd.localAnchorB = toB2(def.localAnchorB);
        wd.referenceAngle = static_cast<float>(def.referenceAngle);
        wd.collideConnected = def.collideConnected;
        // Turns frequency and damping ratio into stiffness and damping by way of the bodies'
        // rotational inertia. With a combined inertia of 2 and 1 hertz the stiffness is about 79.
        // The bodies' shapes should be in place first, because the values aren't renewed when the
        // mass changes later.
        b2AngularStiffness(wd.stiffness, wd.damping, static_cast<float>(def.hertz),
                           static_cast<float>(std::max(def.dampingRatio, 0.0)), a->body, b->body);
        if (!(wd.stiffness > 0.0f)) {
            // Neither body can turn: nothing to spring, a free hinge does the same.
            wd.stiffness = 0.0f;
        }
        if (wd.stiffness > 0.0f) {
            d->world.CreateJoint(&wd);
            info.kind = PhysicsJointKind::SpringHinge;
            info.enableSpring = true;
            info.hertz = def.hertz;
            info.dampingRatio = std::max(def.dampingRatio, 0.0);
            d->joints.push_back(info);
            return true;
        }
    }
    b2RevoluteJointDef rd;
    rd.bodyA = a->body;
    rd.bodyB = b->body;
    rd.localAnchorA = toB2(def.localAnchorA);
    rd.localAnchorB = toB2(def.localAnchorB);
    rd.referenceAngle = static_cast<float>(def.referenceAngle);
    rd.collideConnected = def.collideConnected;
    rd.enableLimit = false;
    // The motor needs a torque above zero and a usable speed; otherwise the hinge turns freely and
    // the record keeps its motor defaults.
    if (def.enableMotor && usableValue(def.maxMotorTorque) && def.maxMotorTorque > 0.0 &&
        usableValue(def.motorSpeed)) {
        rd.enableMotor = true;
        rd.maxMotorTorque = static_cast<float>(def.maxMotorTorque);
        rd.motorSpeed = static_cast<float>(def.motorSpeed);
        info.enableMotor = true;
        info.maxMotorTorque = def.maxMotorTorque;
        info.motorSpeed = def.motorSpeed;
    }
    d->world.CreateJoint(&rd);
    info.kind = PhysicsJointKind::Revolute;
    d->joints.push_back(info);
    return true;
}

// Joins two different live bodies rigidly, or with a soft angle when angularHertz is above zero.
bool Box2DWorld::createWeldJoint(const PhysicsWeldDef& def)
{
    d->note(PhysicsWorldInput::CreateWeldJoint, def.bodyA.index,
            {double(def.bodyB.index), def.localAnchorA.x(), def.localAnchorA.y(),
             def.localAnchorB.x(), def.localAnchorB.y(), def.referenceAngle, def.angularHertz,
             def.angularDampingRatio, double(def.collideConnected)});
    Impl::Body* a = d->get(def.bodyA);
    Impl::Body* b = d->get(def.bodyB);
    if (!a || !b || a == b || !usablePoint(def.localAnchorA) || !usablePoint(def.localAnchorB) ||
        !usableValue(def.referenceAngle) || !usableValue(def.angularHertz) ||
        !usableValue(def.angularDampingRatio))
        return false;
    b2WeldJointDef wd;
    wd.bodyA = a->body;
    wd.bodyB = b->body;
    wd.localAnchorA = toB2(def.localAnchorA);
    wd.localAnchorB = toB2(def.localAnchorB);
    wd.referenceAngle = static_cast<float>(def.referenceAngle);
    wd.collideConnected = def.collideConnected;
    // Left at zero, the stiffness makes Box2D's weld hold the angle rigidly. A negative frequency
    // is accepted and means the same as zero.
    if (def.angularHertz > 0.0)
        b2AngularStiffness(wd.stiffness, wd.damping, static_cast<float>(def.angularHertz),
                           static_cast<float>(std::max(def.angularDampingRatio, 0.0)), a->body,
                           b->body);
    d->world.CreateJoint(&wd);
    PhysicsJointInfo info;
    info.kind = PhysicsJointKind::Weld;
    info.bodyA = def.bodyA;
    info.bodyB = def.bodyB;
    info.localAnchorA = def.localAnchorA;
    info.localAnchorB = def.localAnchorB;
    info.referenceAngle = def.referenceAngle;
    info.hertz = def.angularHertz;
    info.dampingRatio = def.angularDampingRatio;
    info.collideConnected = def.collideConnected;
    d->joints.push_back(info);
    return true;
}

// A reference to the live list: creating joints or destroying bodies changes it, so copy it before
// doing either while looping over it.
const std::vector<PhysicsJointInfo>& Box2DWorld::joints() const
{
    return d->joints;
}

// The body's origin, which needn't be its centre of mass. An invalid id gives (0,0), as does a
// body that really is there.
QPointF Box2DWorld::position(PhysicsBodyId id) const
{
    const Impl::Body* b = d->get(id);
    return b ? fromB2(b->body->GetPosition()) : QPointF();
}

// Read back from the sine and cosine, so the result lies between -pi and pi and doesn't count full
// turns: a body turned by 3 pi / 2 reports -pi / 2.
double Box2DWorld::angle(PhysicsBodyId id) const
{
    const Impl::Body* b = d->get(id);
    if (!b)
        return 0.0;
    const b2Rot& q = b->body->GetTransform().q;
    return std::atan2(static_cast<double>(q.s), static_cast<double>(q.c));
}

QPointF Box2DWorld::linearVelocity(PhysicsBodyId id) const
{
    const Impl::Body* b = d->get(id);
    return b ? fromB2(b->body->GetLinearVelocity()) : QPointF();
}

double Box2DWorld::angularVelocity(PhysicsBodyId id) const
{
    const Impl::Body* b = d->get(id);
    return b ? b->body->GetAngularVelocity() : 0.0;
}

bool Box2DWorld::isAwake(PhysicsBodyId id) const
{
    const Impl::Body* b = d->get(id);
    return b && b->body->IsAwake();
}

// Undoes the body's position and rotation; worldPoint does the reverse. Both give (0,0) for an
// invalid id or an unusable point.
QPointF Box2DWorld::localPoint(PhysicsBodyId id, QPointF worldPoint) const
{
    const Impl::Body* b = d->get(id);
    if (!b || !usablePoint(worldPoint))
        return QPointF();
    return fromB2(b->body->GetLocalPoint(toB2(worldPoint)));
}

QPointF Box2DWorld::worldPoint(PhysicsBodyId id, QPointF localPoint) const
{
    const Impl::Body* b = d->get(id);
    if (!b || !usablePoint(localPoint))
        return QPointF();
    return fromB2(b->body->GetWorldPoint(toB2(localPoint)));
}

// Places the body's origin directly, without motion in between. Its velocities stay as they are.
void Box2DWorld::setTransform(PhysicsBodyId id, QPointF position, double angle)
{
    d->note(PhysicsWorldInput::SetTransform, id.index, {position.x(), position.y(), angle});
    Impl::Body* b = d->get(id);
    const b2Vec2 p = toB2(position);
    if (!b || !usablePoint(position) || !usableValue(angle) || !p.IsValid())
        return;
    b->body->SetTransform(p, static_cast<float>(angle));
}

// Box2D ignores this for a static body and wakes a sleeping one when the velocity isn't zero.
void Box2DWorld::setLinearVelocity(PhysicsBodyId id, QPointF velocity)
{
    d->note(PhysicsWorldInput::SetLinearVelocity, id.index, {velocity.x(), velocity.y()});
    Impl::Body* b = d->get(id);
    const b2Vec2 v = toB2(velocity);
    if (!b || !usablePoint(velocity) || !v.IsValid())
        return;
    b->body->SetLinearVelocity(v);
}

void Box2DWorld::setAngularVelocity(PhysicsBodyId id, double velocity)
{
    d->note(PhysicsWorldInput::SetAngularVelocity, id.index, {velocity});
    Impl::Body* b = d->get(id);
    if (!b || !usableValue(velocity) || !b2IsValid(static_cast<float>(velocity)))
        return;
    b->body->SetAngularVelocity(static_cast<float>(velocity));
}

// Advances the world by dt seconds. A dt that is zero, negative, unusable or above kLongestStep
// leaves it unmoved, though the request is still journaled.
void Box2DWorld::step(double dt, int subSteps)
{
    d->note(PhysicsWorldInput::Step, -1, {dt, double(subSteps)});
    if (!usableValue(dt) || !(dt > 0.0) || dt > kLongestStep)
        return;
    // Box2D 2.4 has no sub-steps of its own: n steps of dt/n (8 velocity, 3 position
    // iterations) stand for them.
    const int n = std::max(subSteps, 1);
    // A dt of 1/60 with 4 sub-steps runs four steps of 1/240. A count of zero or less is taken as
    // one.
    const float h = static_cast<float>(dt / n);
    for (int i = 0; i < n; ++i)
        d->world.Step(h, 8, 3);
}

// Pushes every shape of the dynamic bodies away from a centre. Full strength holds up to radius
// and then falls evenly to nothing over falloff. Each shape adds its own impulse in proportion to
// its width across the push, so a body of several shapes gets several.
void Box2DWorld::explode(const PhysicsExplosionDef& def)
{
    d->note(PhysicsWorldInput::Explode, -1,
            {def.position.x(), def.position.y(), def.radius, def.falloff, def.impulsePerLength});
    if (!usablePoint(def.position) || !usableValue(def.radius) || !usableValue(def.falloff) ||
        !usableValue(def.impulsePerLength))
        return;
    const double radius = std::max(def.radius, 0.0);
    const double falloff = std::max(def.falloff, 0.0);
    const QPointF centre = def.position;
    for (Impl::Body& b : d->bodies) {
        if (!b.body || b.body->GetType() != b2_dynamicBody)
            continue;
        // The reference stays good through the loop, as impulses change velocities and not the
        // transform.
        const b2Transform& xf = b.body->GetTransform();
        const double c = xf.q.c;
        const double s = xf.q.s;
        const QPointF origin = fromB2(xf.p);
        const auto toWorld = [&](const QPointF& p) { return origin + rotate(p, c, s); };
        for (const Impl::Shape& shape : b.shapes) {
            const PhysicsShapeInfo& info = shape.info;
            // The point of the shape nearest to the centre, and its distance (0 inside).
            QPointF nearest;
            double distance = 0.0;
            QPointF centroid;
            switch (info.kind) {
            case PhysicsShapeKind::Circle:
            case PhysicsShapeKind::Capsule:
            case PhysicsShapeKind::Segment:
            case PhysicsShapeKind::ChainSegment: {
                const QPointF a = toWorld(info.points[0]);
                // A circle has one point, so it is treated as a line of no length and shares the
                // capsule's code.
                const QPointF e = info.points.size() > 1 ? toWorld(info.points[1]) : a;
                const QPointF core = closestOnSegment(centre, a, e);
                const QPointF away = centre - core;
                const double coreDistance = lengthOf(away);
                distance = std::max(coreDistance - info.radius, 0.0);
                // Outside the shape the nearest point lies on its rounded surface; inside, the
                // core point stands in until the centroid replaces it below.
                nearest = coreDistance > 0.0 && distance > 0.0
                              ? core + away / coreDistance * info.radius
                              : core;
                centroid = (a + e) * 0.5;
                break;
            }
            case PhysicsShapeKind::Polygon: {
                std::vector<QPointF> world;
                for (const QPointF& p : info.points)
                    world.push_back(toWorld(p));
                bool inside = true;
                double best = std::numeric_limits<double>::infinity();
                QPointF bestPoint;
                for (size_t i = 0; i < world.size(); ++i) {
                    const QPointF& a = world[i];
                    const QPointF& e = world[(i + 1) % world.size()];
                    // With counter-clockwise corners the centre is inside as long as it isn't to
                    // the right of any edge.
                    if (cross(e - a, centre - a) < 0.0)
                        inside = false;
                    const QPointF q = closestOnSegment(centre, a, e);
                    const double dq = lengthOf(centre - q);
                    if (dq < best) {
                        best = dq;
                        bestPoint = q;
                    }
                }
                centroid = polygonCentroid(world);
                // A centre within the rounding radius of an edge counts as inside too.
                if (inside || best <= info.radius) {
                    distance = 0.0;
                    nearest = bestPoint;
                } else {
                    distance = best - info.radius;
                    // best is above the radius here and hence above zero, so the division has a
                    // length to work with.
                    nearest = bestPoint + (centre - bestPoint) / best * info.radius;
                }
                break;
            }
            }
            if (distance > radius + falloff)
                continue;
            // From inside there is no surface to push against, so the shape is driven from the
            // centre towards its centroid.
            if (distance == 0.0)
                nearest = centroid;
            QPointF direction = nearest - centre;
            const double len = lengthOf(direction);
            // With the centre right on the target point there is no direction to take, so the push
            // goes along +x.
            direction = len > 1e-6 ? direction / len : QPointF(1.0, 0.0);
            // The shape's width across the push.
            const QPointF across(-direction.y(), direction.x());
            // Turned back into the body's frame, so widths can be measured on the stored local
            // points without converting each of them.
            const QPointF localAcross = rotate(across, c, -s);
            double perimeter = 0.0;
            if (info.kind == PhysicsShapeKind::Circle) {
                perimeter = 2.0 * info.radius;
            } else if (info.kind == PhysicsShapeKind::Polygon) {
                // The extent of the corners along the across direction, widened by the rounding on
                // both sides. A box 1 m wide and hit face-on gives 1.
                double lo = std::numeric_limits<double>::infinity();
                double hi = -lo;
                for (const QPointF& p : info.points) {
                    lo = std::min(lo, dot(p, localAcross));
                    hi = std::max(hi, dot(p, localAcross));
                }
                perimeter = hi - lo + 2.0 * info.radius;
            } else {
                // The core line's extent across the push plus a diameter. A plain line seen end-on
                // has next to no width and gets hardly any push.
                perimeter =
                    std::abs(dot(info.points[1] - info.points[0], localAcross)) + 2.0 * info.radius;
            }
            double scale = 1.0;
            // With radius 2, falloff 1 and distance 2.5 the scale is 0.5. Without a falloff,
            // shapes beyond the radius have already been skipped.
            if (distance > radius && falloff > 0.0)
                scale = std::clamp((radius + falloff - distance) / falloff, 0.0, 1.0);
            const QPointF impulse = direction * (def.impulsePerLength * perimeter * scale);
            // Pushing at the nearest point instead of the centre of mass also sets the body
            // spinning. An impulse too large for single precision is left out.
            const b2Vec2 j = toB2(impulse);
            if (j.IsValid())
                b.body->ApplyLinearImpulse(j, toB2(nearest), true);
        }
    }
}

// Answers for the caller's group numbers as Box2D does for its own: 3 with 3 collide, -3 with -3
// don't, and different groups or 0 do.
bool Box2DWorld::groupsCollide(int groupA, int groupB)
{
    if (groupA == groupB && groupA != 0)
        return groupA > 0;
    return true;
}

// Compares the bits of the values, so a NaN equals the same NaN while 0.0 and -0.0 differ. The
// empty case is handled first because data() may then be null.
bool PhysicsWorldInput::operator==(const PhysicsWorldInput& other) const
{
    return op == other.op && body == other.body && values.size() == other.values.size() &&
           (values.empty() ||
            std::memcmp(values.data(), other.values.data(), values.size() * sizeof(double)) == 0);
}

// Starts a journal with the world's gravity as its first entry; null stops the recording. Bodies
// made earlier aren't written, so set it before creating any if the journal is to cover them.
void Box2DWorld::setInputJournal(std::vector<PhysicsWorldInput>* journal)
{
    d->journal = journal;
    d->note(PhysicsWorldInput::World, -1, {d->gravity.x(), d->gravity.y()});
}

// Repeats a journaled movement, step or explosion on this world. Creating and destroying entries
// are passed over, so the world must already have the same bodies under the same indices. An entry
// with the wrong number of values does nothing, and with a journal set the repeated calls are
// recorded again.
void Box2DWorld::replayInput(const PhysicsWorldInput& input)
{
    const std::vector<double>& v = input.values;
    const PhysicsBodyId body{input.body};
    switch (input.op) {
    case PhysicsWorldInput::SetTransform:
        if (v.size() == 3)
            setTransform(body, QPointF(v[0], v[1]), v[2]);
        break;
    case PhysicsWorldInput::SetLinearVelocity:
        if (v.size() == 2)
            setLinearVelocity(body, QPointF(v[0], v[1]));
        break;
    case PhysicsWorldInput::SetAngularVelocity:
        if (v.size() == 1)
            setAngularVelocity(body, v[0]);
        break;
    case PhysicsWorldInput::Step:
        if (v.size() == 2)
            step(v[0], int(v[1]));
        break;
    case PhysicsWorldInput::Explode:
        if (v.size() == 5) {
            PhysicsExplosionDef def;
            def.position = QPointF(v[0], v[1]);
            def.radius = v[2];
            def.falloff = v[3];
            def.impulsePerLength = v[4];
            explode(def);
        }
        break;
    default:
        break;
    }
}
