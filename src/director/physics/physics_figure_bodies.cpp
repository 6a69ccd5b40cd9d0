// One body per simulated figure, with colliders following what the figure shows: its drawing,
// its clip or picture segments, a circle, capsules along its bones, the edges or chain of a stick
// figure, or a hull around all of it.
#include "director/physics/physics_figure_bodies.h"

#include "director/core/director.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/utilities.h"
#include "physics/physics_collision.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Figures are laid out in pixels and the engine works in metres, so positions, sizes and
// velocities are divided by this on the way in.
constexpr double kPixelsPerMetre = 100.0;
constexpr double kPi = 3.14159265358979323846;
// Past the engine's linear slop (0.005 m, half a pixel), with room for the rounding to floats.
constexpr double kChainMinEdgePx = 0.6;

// Markers are left out of the bone count and of the walks over bones below; their strokes still
// count in the drawing colliders.
bool isBone(const Segment& segment)
{
    return !segment.polyfillMarker;
}

int boneCount(const Figure& figure)
{
    int n = 0;
    for (const Segment& s : std::as_const(figure.segments))
        n += isBone(s) ? 1 : 0;
    return n;
}

// The full width in pixels; callers halve it to get a radius.
double boneThickness(const Figure& figure, const Segment& segment)
{
    return figure.scale * figure.thickness * segment.thickness;
}

QPointF segmentTip(const Figure& figure, const Segment& segment)
{
    return Utilities::instance().getOffset(figure, segment, false);
}

double pointLength(const QPointF& p)
{
    return std::hypot(p.x(), p.y());
}

// True when every bone is a plain line without curve or bend, the case in which straight edges
// between the tips match the figure. It is also true for a figure with no bones.
bool straightStick(const Figure& figure)
{
    for (const Segment& s : std::as_const(figure.segments))
        if (isBone(s) && (s.type != 0 || s.curve != 0.0 || s.bendy))
            return false;
    return true;
}

// 0 is static, 2 is kinematic, and every other value gives a dynamic body.
PhysicsBodyKind bodyKind(int bodyType)
{
    if (bodyType == 0)
        return PhysicsBodyKind::Static;
    if (bodyType == 2)
        return PhysicsBodyKind::Kinematic;
    return PhysicsBodyKind::Dynamic;
}

bool finiteMass(const PhysicsMassData& m)
{
    return std::isfinite(m.mass) && std::isfinite(m.center.x()) && std::isfinite(m.center.y()) &&
           std::isfinite(m.rotationalInertia);
}

// The box of the figure's padded bounds, in the body's own frame.
void addBoundsBox(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                  const PhysicsBodyParams& p)
{
    // Bounds without extent are widened to 1 pixel so that the box keeps an area. Bounds of 50 by
    // 20 pixels give half extents of 0.25 and 0.1 metres.
    const double w = std::max(p.bounds.width(), 1.0);
    const double h = std::max(p.bounds.height(), 1.0);
    const QPointF centre = (p.bounds.center() - p.location) / kPixelsPerMetre;
    world.createOffsetBox(body, def, w / 2.0 / kPixelsPerMetre, h / 2.0 / kPixelsPerMetre, centre,
                          0.0);
}

// Returns true in every case, so a figure with strokes never goes on to the bone shapes in
// buildFigureBody: if no piece could be added, it gets the bounds box.
bool addDrawingColliders(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                         const Figure& figure, const PhysicsBodyParams& p)
{
    const QPainterPath outline =
        buildDrawingOutlineFromFigure(figure, figure.drawingStrokeSmoothing, nullptr);
    std::vector<PhysicsCollision::Points> outer;
    std::vector<PhysicsCollision::Points> holes;
    const Utilities* utilities = &Utilities::instance();
    for (const Segment& segment : std::as_const(figure.segments)) {
        for (const DrawingStroke& stroke : std::as_const(segment.drawingStrokes)) {
            if (!stroke.filled)
                continue;
            const auto rings = worldFillRingsForStrokeHit(
                figure, segment, stroke, figure.drawingStrokeSmoothing, nullptr, utilities);
            // As each fill lists its outer ring first, index 0 goes to the outer rings and the
            // rest to the holes. Rings of two points or fewer enclose nothing.
            for (size_t i = 0; i < rings.size(); ++i) {
                if (rings[i].size() <= 2)
                    continue;
                (i == 0 ? outer : holes).push_back(rings[i]);
            }
        }
    }
    bool added = false;
    if (!outline.isEmpty() || !outer.empty()) {
        // Tolerance 1.25 pixels, smallest area 4 and at most 8 points for each piece, the same
        // limits that the drawing content of a clip uses.
        const auto pieces =
            PhysicsCollision::convexPiecesFromDrawing(outline, outer, holes, 1.25, 4.0, 8);
        const double angle = p.rotation * kPi / 180.0;
        for (const auto& piece : pieces) {
            if (piece.size() <= 2)
                continue;
            double extra = 0.0;
            // Thin pieces are thickened to 4 pixels by a rounding radius: a piece 1 pixel wide
            // gets 1.5 on each side. With negative padding the collider is meant to shrink, so
            // nothing is added.
            if (p.colliderPadding >= 0.0) {
                const double w = polygonMinimumWidth(piece);
                if (w < 4.0)
                    extra = (4.0 - w) / 2.0;
            }
            added |= addConvexColliderShape(world, body, def, piece, p.colliderPadding, extra,
                                            angle, p.location);
        }
    }
    if (added) {
        if (p.bodyType == 1)
            world.applyMassFromShapes(body);
    } else {
        addBoundsBox(world, body, def, p);
    }
    return true;
}

// The segment runs across the circle, so the radius is half its length plus half its thickness: 25
// pixels for a segment 40 long and 10 thick.
bool addSingleCircle(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                     const Figure& figure, const Segment& segment, const PhysicsBodyParams& p)
{
    const double angle = p.rotation * kPi / 180.0;
    const QPointF start = segmentParentTipPosition(figure, segment.parent);
    const QPointF tip = segmentTip(figure, segment);
    const QPointF mid = Utilities::getHalfway(tip, start);
    const double r = boneThickness(figure, segment) * 0.5 + Utilities::getDistance(mid, tip);
    const double rx = std::max(r + p.colliderPadding, 0.5);
    const double ry = std::max(r * segment.ratio + p.colliderPadding, 0.5);
    const QPointF localMid = physicsBodyLocalPoint(mid, p.location, angle);
    // Ratios within 0.06 of 1 are treated as a true circle, which rolls smoothly. Flatter or
    // taller ones become a polygon of 8 points on the ellipse.
    if (std::abs(segment.ratio - 1.0) > 0.06) {
        const QPointF axis = tip - start;
        const double len = pointLength(axis);
        const QPointF u = len >= 0.000001 ? axis / len : QPointF(1.0, 0.0);
        const QPointF v(-u.y(), u.x());
        std::vector<QPointF> points;
        for (int k = 0; k < 8; ++k) {
            const double theta = k * 2.0 * kPi / 8.0;
            const QPointF q = mid + u * (rx * std::cos(theta)) + v * (ry * std::sin(theta));
            points.push_back(physicsBodyLocalPoint(q, p.location, angle));
        }
        const std::vector<QPointF> hull = computePhysicsHull(points);
        if (hull.size() >= 3 && world.createPolygon(body, def, hull, 0.0))
            return true;
        // If the polygon is refused, a circle of the larger radius covers the ellipse.
        return world.createCircle(body, def, localMid,
                                  std::max(std::max(rx, ry) / kPixelsPerMetre, 0.0001));
    }
    return world.createCircle(body, def, localMid, std::max(rx / kPixelsPerMetre, 0.0001));
}

// Gives each bone a shape of its own, chosen by what the bone shows: clip polygons, a picture's
// box, a circle or a capsule. It succeeds as soon as one bone got a shape, so others may be
// without.
bool addBoneColliders(Director* director, Box2DWorld& world, PhysicsBodyId body,
                      const PhysicsShapeDef& def, const Figure& figure, const PhysicsBodyParams& p)
{
    const double angle = p.rotation * kPi / 180.0;
    bool added = false;
    for (const Segment& segment : std::as_const(figure.segments)) {
        if (!isBone(segment))
            continue;
        if (segment.segGroupId != -1) {
            added |=
                addGroupSegmentColliders(director, world, body, def, figure, segment, p, angle);
            // A clip bone whose clip gives no polygon stays without a collider; no capsule stands
            // in for it.
            continue;
        }
        const QPointF start = segmentParentTipPosition(figure, segment.parent);
        const QPointF tip = segmentTip(figure, segment);
        if (segment.imageGroupId != -1) {
            const auto quad = segmentImageQuad(director, figure, segment, start, tip);
            // A picture that gives no usable box falls through to the plain circle or capsule
            // below.
            if (quad && addConvexColliderShape(world, body, def, *quad, p.colliderPadding, 0.0,
                                               angle, p.location)) {
                added = true;
                continue;
            }
        }
        const double thick = boneThickness(figure, segment);
        if (segment.type == 1) {
            const QPointF mid = Utilities::getHalfway(start, tip);
            const double r = std::max(
                std::max(thick * 0.5 + Utilities::getDistance(mid, tip) + p.colliderPadding, 0.5) /
                    kPixelsPerMetre,
                0.0001);
            added |=
                world.createCircle(body, def, physicsBodyLocalPoint(mid, p.location, angle), r);
            continue;
        }
        const QPointF d = tip - start;
        // Compares squared lengths, so bones shorter than a quarter of a pixel are skipped.
        // Circles are handled before this test and keep their shape even without length.
        if (d.x() * d.x() + d.y() * d.y() < 0.0625)
            continue;
        // The smallest capsule radius, in pixels. A bone 4 thick with padding -3 would come to -1
        // and is held at 0.5, which is 0.005 metres.
        const double m = p.colliderPadding >= 0.0 ? 1.0 : 0.5;
        const double r =
            std::max(std::max(thick * 0.5 + p.colliderPadding, m) / kPixelsPerMetre, 0.0001);
        added |= world.createCapsule(body, def, physicsBodyLocalPoint(start, p.location, angle),
                                     physicsBodyLocalPoint(tip, p.location, angle), r);
    }
    return added;
}

// Recognises a stick figure whose line comes back near its starting point and gives it separate
// edges instead of an open chain.
bool addClosedStick(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                    const Figure& figure, const PhysicsBodyParams& p)
{
    const auto points = figureChainPolyline(figure);
    if (!points || points->size() <= 2)
        return false;
    double length = 0.0;
    for (size_t i = 1; i < points->size(); ++i)
        length += pointLength((*points)[i] - (*points)[i - 1]);
    const double tolerance = std::clamp(length * 0.02, 8.0, 40.0);
    const QPointF gap = points->back() - points->front();
    if (gap.x() * gap.x() + gap.y() * gap.y() > tolerance * tolerance)
        return false;
    // One edge for each bone; no edge is added across the remaining gap.
    return addSegmentEdgeShapes(world, body, def, figure, p);
}

// Builds one connected chain for a figure whose bones form a single unbranched line. Returning
// false lets buildFigureBody go on to separate edges.
bool addOpenStickChain(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                       const Figure& figure, const PhysicsBodyParams& p)
{
    auto found = figureChainPolyline(figure);
    if (!found || found->size() < 2)
        return false;
    // The engine refuses a chain whose neighbours lie within its slop (half a pixel here): a bone
    // of no length, at an end or inside, is dropped rather than costing the figure its chain.
    std::vector<QPointF> points;
    // The distance is taken from the last point kept, not from the previous point, so a run of
    // tiny bones adds up until it passes the limit.
    for (const QPointF& pt : *found)
        if (points.empty() || pointLength(pt - points.back()) > kChainMinEdgePx)
            points.push_back(pt);
    if (points.size() < 2)
        return false;
    const QPointF e = points[1] - points[0];
    if (e.x() * e.x() + e.y() * e.y() >= 0.00000001) {
        // The chain's collision side faces up: its points run so that a point above lies left.
        const QPointF q = (points[0] + points[1]) * 0.5 - QPointF(0.0, 40.0);
        // For points from (0, 0) to (10, 0) the probe is (5, -40) and the cross product is -400,
        // so the order stays. Run the other way it is +400 and the points are reversed. The first
        // edge decides for the whole chain.
        const QPointF w = q - points[0];
        if (e.x() * w.y() - e.y() * w.x() > 0.0)
            std::reverse(points.begin(), points.end());
    }
    // Adds a point 4 pixels beyond each end. The first and last points of an open Box2D chain are
    // ghosts without an edge of their own, so without these the end bones would not collide. A
    // single bone then gives four points.
    const auto extension = [](const QPointF& from, const QPointF& to) {
        const QPointF d = to - from;
        const double len = pointLength(d);
        return len >= 0.000001 ? to + d / len * 4.0 : to;
    };
    std::vector<QPointF> extended;
    extended.push_back(extension(points[1], points[0]));
    extended.insert(extended.end(), points.begin(), points.end());
    extended.push_back(extension(points[points.size() - 2], points.back()));
    const double angle = p.rotation * kPi / 180.0;
    std::vector<QPointF> local;
    for (const QPointF& pt : extended)
        local.push_back(physicsBodyLocalPoint(pt, p.location, angle));
    PhysicsShapeDef chainDef = def;
    if (world.createChain(body, chainDef, local) <= 0)
        return false;
    // The chain's density is set by a call of its own, and it has to be in place before the mass
    // is worked out from the shapes.
    if (p.bodyType == 1) {
        world.setChainDensity(body, def.density);
        world.applyMassFromShapes(body);
    }
    return true;
}

// The last resort: one rounded convex polygon around all bones. It fills the hollows between
// limbs, which is why the closer fits are tried first.
void addFigureHull(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                   const Figure& figure, const PhysicsBodyParams& p)
{
    // The location goes in first, so a figure without bones has just this point, forms no hull and
    // ends with the bounds box.
    std::vector<QPointF> points{figure.location};
    double maxHalf = 0.0;
    for (const Segment& segment : std::as_const(figure.segments)) {
        if (!isBone(segment))
            continue;
        const QPointF tip = segmentTip(figure, segment);
        const QPointF start = segmentParentTipPosition(figure, segment.parent);
        points.push_back(tip);
        points.push_back(start);
        const double h = std::max(boneThickness(figure, segment) * 0.5, 0.5);
        maxHalf = std::max(maxHalf, h);
        const QPointF d = tip - start;
        const double len = pointLength(d);
        if (len > 0.000001) {
            // The offset to either side of the bone at half its thickness; the four points are the
            // corners of the bone's rectangle.
            const QPointF n = QPointF(-d.y(), d.x()) / len * h;
            points.insert(points.end(), {start + n, start - n, tip + n, tip - n});
        }
        if (segment.type == 1) {
            const auto perpendicular = Utilities::getPerpendicularPoints(start, tip, segment.ratio);
            points.push_back(perpendicular.first);
            points.push_back(perpendicular.second);
        }
    }
    std::vector<QPointF> kept;
    for (const QPointF& q : points) {
        bool distinct = true;
        for (const QPointF& k : kept)
            if (std::abs(q.x() - k.x()) + std::abs(q.y() - k.y()) < 0.25) {
                distinct = false;
                break;
            }
        if (distinct)
            kept.push_back(q);
    }
    // The polygon takes no more than 8 points. The rest are thinned by sorting them by angle about
    // their mean and picking at even spacing: of 12 points, those at 0, 1, 3, 4, 6, 7, 9 and 10
    // remain.
    if (kept.size() > 8) {
        QPointF c;
        for (const QPointF& q : kept)
            c += q;
        c /= static_cast<double>(kept.size());
        std::stable_sort(kept.begin(), kept.end(), [c](const QPointF& a, const QPointF& b) {
            return std::atan2(a.y() - c.y(), a.x() - c.x()) <
                   std::atan2(b.y() - c.y(), b.x() - c.x());
        });
        const size_t n = kept.size();
        std::vector<QPointF> picked;
        for (size_t k = 0; k < 8; ++k)
            picked.push_back(kept[std::min(k * n / 8, n - 1)]);
        kept = std::move(picked);
    }
    const double angle = p.rotation * kPi / 180.0;
    std::vector<QPointF> local;
    for (const QPointF& q : kept)
        local.push_back(physicsBodyLocalPoint(q, p.location, angle));
    const std::vector<QPointF> hull =
        local.size() >= 3 ? computePhysicsHull(local) : std::vector<QPointF>();
    // The polygon is rounded by the widest half thickness plus the padding, and never by less than
    // half a pixel, or 0.005 metres.
    const double radius =
        std::max(std::max(maxHalf + p.colliderPadding, 0.5) / kPixelsPerMetre, 0.005);
    if (hull.size() < 3 || !world.createPolygon(body, def, hull, radius))
        addBoundsBox(world, body, def, p);
}

} // namespace

// True for a pinned figure whose parent exists in the start frame, provided that the parent is
// simulated or this figure is dynamic. Otherwise the figure counts as having no pinned parent, and
// a dynamic one may be pinned to the ground.
bool pinnedToParent(const Figure& s, const Frame& startFrame)
{
    if (!s.physicsPinned || s.attachedFigure < 0)
        return false;
    const Figure* a = startFrame.findFigure(s.attachedFigure);
    return a && (a->physicsEnabled || s.physicsBodyType == 1);
}

// Requires the figure not to be pinned while pinnedToParent requires that it is, so the two never
// hold together. A figure attached to itself does not count.
bool weldedToParent(const Figure& s, const Frame& startFrame)
{
    return s.physicsEnabled && !s.physicsPinned && s.attachedFigure >= 0 &&
           s.attachedFigure != s.id && startFrame.findFigure(s.attachedFigure) != nullptr;
}

// Takes a pixel position to metres relative to the body, undoing the body's turn. With origin
// (100, 100) and a quarter turn, the point (100, 200) becomes (1, 0). The arithmetic is done in
// floats.
QPointF physicsBodyLocalPoint(QPointF point, QPointF origin, double angle)
{
    const float a = static_cast<float>(angle);
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float dx = static_cast<float>((point.x() - origin.x()) / kPixelsPerMetre);
    const float dy = static_cast<float>((point.y() - origin.y()) / kPixelsPerMetre);
    return QPointF(c * dx + s * dy, -s * dx + c * dy);
}

// Tries colliders from the closest fit to the coarsest and stops at the first that succeeds:
// drawing, clips, pictures, a single circle, bone shapes, closed edges, open chain, separate
// edges, hull. The order matters, as each later stage ignores detail the earlier ones keep. No
// body is returned when the engine gives none or its mass is not finite.
std::optional<PhysicsFigureBody> buildFigureBody(Director* director, Box2DWorld& world,
                                                 PhysicsBodyId ground, const PhysicsBodyParams& p,
                                                 const Figure& s, const Frame& startFrame)
{
    const bool pinnedParent = pinnedToParent(s, startFrame);
    const bool weldedParent = weldedToParent(s, startFrame);
    PhysicsBodyDef bd;
    bd.type = bodyKind(p.bodyType);
    bd.position = p.location / kPixelsPerMetre;
    bd.angle = p.rotation * kPi / 180.0;
    bd.linearVelocity = p.linearVelocity / kPixelsPerMetre;
    bd.angularVelocity = p.angularVelocity * kPi / 180.0;
    bd.linearDamping = p.linearDamping;
    bd.angularDamping = p.angularDamping;
    bd.gravityScale = p.gravityScale;
    bd.enableSleep = s.physicsAllowSleep;
    // A body that may sleep starts asleep, and one that may not starts awake.
    bd.isAwake = !s.physicsAllowSleep;
    // The rotation lock gives way when the figure hangs on a parent, since a body with a locked
    // angle could not turn along with it.
    bd.fixedRotation = p.lockedRotation && !pinnedParent && !weldedParent;
    // Dynamic bodies get continuous collision checks, so that fast ones do not pass through other
    // moving bodies between two steps.
    bd.isBullet = p.bodyType == 1;
    const PhysicsBodyId body = world.createBody(bd);
    if (!world.isValid(body))
        return std::nullopt;

    PhysicsShapeDef def;
    // Kept above zero so that a dynamic body with an area also has a mass.
    def.density = std::max(s.physicsDensity, 0.001);
    def.friction = p.friction;
    def.restitution = p.restitution;

    const int bones = boneCount(s);
    const bool dynamic = p.bodyType == 1;
    bool done = false;
    if (figureHasDrawingStrokes(s))
        done = addDrawingColliders(world, body, def, s, p);
    const auto everyBone = [&s, bones](auto predicate) {
        // Without this, a figure with no bones would pass every test and count as made of clips or
        // pictures.
        if (bones == 0)
            return false;
        for (const Segment& segment : std::as_const(s.segments))
            if (isBone(segment) && !predicate(segment))
                return false;
        return true;
    };
    const double angle = p.rotation * kPi / 180.0;
    // Taken when all bones are clips. A figure that mixes clips with other bones is left to
    // addBoneColliders, if it is dynamic.
    if (!done && everyBone([](const Segment& g) { return g.segGroupId != -1; })) {
        bool added = false;
        for (const Segment& segment : std::as_const(s.segments))
            if (isBone(segment))
                added |= addGroupSegmentColliders(director, world, body, def, s, segment, p, angle);
        if (added) {
            // Done once after all pieces are attached, so that the mass covers the whole figure.
            if (dynamic)
                world.applyMassFromShapes(body);
            done = true;
        }
    }
    // A figure made of pictures alone gets the pieces of their opaque outlines, a closer fit than
    // the box a picture bone gets in addBoneColliders.
    if (!done && director && everyBone([](const Segment& g) { return g.imageGroupId != -1; })) {
        bool added = false;
        for (const Segment& segment : std::as_const(s.segments)) {
            if (!isBone(segment))
                continue;
            const QPointF start = segmentParentTipPosition(s, segment.parent);
            const QPointF tip = segmentTip(s, segment);
            for (const QPolygonF& polygon :
                 director->imageSegmentColliderPolygons(segment, start, tip)) {
                if (polygon.size() <= 2)
                    continue;
                added |= addConvexColliderShape(world, body, def, {polygon.begin(), polygon.end()},
                                                p.colliderPadding, 0.0, angle, p.location);
            }
        }
        if (added) {
            if (dynamic)
                world.applyMassFromShapes(body);
            done = true;
        }
    }
    if (!done && bones == 1) {
        for (const Segment& segment : std::as_const(s.segments))
            if (isBone(segment) && segment.type == 1)
                done = addSingleCircle(world, body, def, s, segment, p);
    }
    // Dynamic figures get shapes with an area, which give them mass. The others go on to thin
    // edges or a chain, and to the hull when their bones are curved.
    if (!done && dynamic && bones > 0)
        done = addBoneColliders(director, world, body, def, s, p);
    if (!done && !dynamic)
        done = addClosedStick(world, body, def, s, p);
    if (!done)
        done = addOpenStickChain(world, body, def, s, p);
    if (!done)
        done = addSegmentEdgeShapes(world, body, def, s, p);
    if (!done)
        addFigureHull(world, body, def, s, p);

    // Checked before any joint is made, so none is left pointing at the destroyed body. Destroying
    // it keeps a body without a record from staying in the world.
    if (dynamic && !finiteMass(world.massData(body))) {
        world.destroyBody(body);
        return std::nullopt;
    }
    // Pins the figure to the ground at its own location, unless the parent already holds it. Both
    // anchors are taken from the same world point, so the joint starts without a pull.
    if (p.pinned && dynamic && !pinnedParent) {
        PhysicsRevoluteDef joint;
        joint.bodyA = ground;
        joint.bodyB = body;
        const QPointF anchor = p.location / kPixelsPerMetre;
        joint.localAnchorA = world.localPoint(ground, anchor);
        joint.localAnchorB = world.localPoint(body, anchor);
        // A motor without torque could do nothing, so the joint then turns freely. The speed is
        // given in degrees per second and converted to radians.
        if (p.motorTorque > 0.0) {
            joint.enableMotor = true;
            joint.maxMotorTorque = p.motorTorque;
            joint.motorSpeed = p.motorSpeed * kPi / 180.0;
        }
        world.createRevoluteJoint(joint);
    }
    return PhysicsFigureBody{p.layer, p.figureId, p.bodyType, body};
}

// Returns the outline in pixels but the radius in metres. Padding of zero or more becomes the
// rounding radius. Negative padding moves the outline inward, since a radius cannot be negative.
std::pair<std::vector<QPointF>, double> convexColliderOutline(const std::vector<QPointF>& polygon,
                                                              double padding, double extra)
{
    if (padding >= 0.0)
        return {polygon, (padding + std::max(extra, 0.0)) / kPixelsPerMetre};
    // Shrinking stops half a pixel short of the middle. A polygon 10 wide with padding -8 is moved
    // in by 4.5, which leaves a core about 1 pixel wide.
    const double shrink =
        std::min(std::max(polygonMinimumWidth(polygon) * 0.5 - 0.5, 0.0), -padding);
    if (shrink > 0.000000001) {
        auto shrunk = PhysicsCollision::offsetClosedPolygon(polygon, -shrink);
        // If the outline collapses when moved inward, the unshrunk polygon is used rather than
        // losing the collider.
        if (shrunk.size() >= 3)
            return {std::move(shrunk), 0.0};
    }
    return {polygon, 0.0};
}

// Applies the padding in pixels, moves the points into the body's frame, and attaches their hull.
// One point that is not finite rejects the shape, so that it cannot spoil the body's mass.
bool addConvexColliderShape(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                            const std::vector<QPointF>& polygon, double padding, double extra,
                            double angle, QPointF origin)
{
    if (polygon.size() < 3)
        return false;
    const auto [points, radius] = convexColliderOutline(polygon, padding, extra);
    std::vector<QPointF> local;
    for (const QPointF& q : points) {
        const QPointF l = physicsBodyLocalPoint(q, origin, angle);
        if (!std::isfinite(l.x()) || !std::isfinite(l.y()))
            return false;
        local.push_back(l);
    }
    const std::vector<QPointF> hull = computePhysicsHull(local);
    if (hull.size() < 3)
        return false;
    return world.createPolygon(body, def, hull, radius);
}

// For each edge, finds how far the farthest point lies from the edge's line, and returns the
// smallest of these distances. A rectangle of 30 by 10 gives 10. For a convex polygon this is its
// true minimum width, since the narrowest position always rests on an edge.
double polygonMinimumWidth(const std::vector<QPointF>& points)
{
    const size_t n = points.size();
    if (n < 3)
        return 0.0;
    bool any = false;
    double best = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const QPointF a = points[i];
        const QPointF e = points[(i + 1) % n] - a;
        const double len = pointLength(e);
        // An edge between two equal points has no direction to measure across. If all edges are
        // like this, the result is 0.
        if (len < 0.000000001)
            continue;
        double widest = 0.0;
        for (const QPointF& q : points) {
            const QPointF d = q - a;
            widest = std::max(widest, std::abs(e.x() * d.y() - e.y() * d.x()) / len);
        }
        best = any ? std::min(best, widest) : widest;
        any = true;
    }
    return any ? best : 0.0;
}

// Places the box of the picture's opaque part on the bone and returns its four corners in pixels.
// The steps match PictureMapping, so both ways of building picture colliders agree on position,
// flips and thickness and have to be changed together.
std::optional<std::vector<QPointF>> segmentImageQuad(Director* director, const Figure& figure,
                                                     const Segment& segment, QPointF start,
                                                     QPointF tip)
{
    (void)figure;
    if (!director)
        return std::nullopt;
    const int groupIndex = director->getImageGroupPosition(segment.imageGroupId);
    if (groupIndex < 0)
        return std::nullopt;
    const std::vector<int>& ids = director->imageGroups[size_t(groupIndex)].ImageIds;
    const int index = segment.imageIndex == -1 ? 0 : segment.imageIndex;
    if (index < 0 || index >= static_cast<int>(ids.size()))
        return std::nullopt;
    const int imageIndex = director->getImagePosition(ids[size_t(index)]);
    if (imageIndex < 0)
        return std::nullopt;
    Image& image = director->images[size_t(imageIndex)];
    const QRectF rect = image.getOpaqueBounds();
    if (!(rect.width() > 0.0) || !(rect.height() > 0.0))
        return std::nullopt;
    const double w = image.pixmap.width();
    const double h = image.pixmap.height();
    const QPointF a(segment.imageStartPoint.x() * w, segment.imageStartPoint.y() * h);
    const QPointF b(segment.imageEndPoint.x() * w, segment.imageEndPoint.y() * h);
    const QPointF axis = b - a;
    const double axisLength = pointLength(axis);
    const double boneLength = pointLength(tip - start);
    if (axisLength <= 0.000001 || boneLength <= 0.000001)
        return std::nullopt;
    // In degrees, because that is what QTransform::rotate takes.
    const double imageAngle = std::atan2(axis.y(), axis.x()) * 57.295779513;
    const double boneAngle = std::atan2((tip - start).y(), (tip - start).x()) * 57.295779513;
    QTransform t;
    // Each QTransform call acts on points before the calls made earlier, so this is read from the
    // bottom up: turn the anchor line onto +x, apply the thickness, flip, turn back, scale to the
    // bone, turn to the bone, move to its start.
    t.translate(start.x(), start.y());
    t.rotate(boneAngle - imageAngle);
    t.scale(boneLength / axisLength, boneLength / axisLength);
    t.rotate(imageAngle);
    if (segment.flippedH)
        t.scale(1.0, -1.0);
    if (segment.flippedV) {
        // Moves the middle of the anchor line to the origin, mirrors there and moves back, so x 0
        // and the full axis length trade places.
        t.translate(axisLength / 2.0, 0.0);
        t.scale(-1.0, 1.0);
        t.translate(-axisLength / 2.0, 0.0);
    }
    t.scale(1.0, segment.thickness);
    t.rotate(-imageAngle);
    // Relative to the start anchor, which the transform puts on the bone's start.
    const QPointF corner(rect.x() - a.x(), rect.y() - a.y());
    return std::vector<QPointF>{t.map(corner), t.map(corner + QPointF(rect.width(), 0.0)),
                                t.map(corner + QPointF(rect.width(), rect.height())),
                                t.map(corner + QPointF(0.0, rect.height()))};
}

// Where a bone begins: the tip of its parent, or the figure's location for a root or a parent id
// that is not found.
QPointF segmentParentTipPosition(const Figure& figure, int parentId)
{
    if (parentId == -1)
        return figure.location;
    const int index = figure.getSegmentPosition(parentId);
    if (index < 0)
        return figure.location;
    return segmentTip(figure, figure.segments[size_t(index)]);
}

// Gives each straight bone its own edge. Unlike the chain this works for branching figures, but it
// refuses the whole figure when any bone is curved.
bool addSegmentEdgeShapes(Box2DWorld& world, PhysicsBodyId body, const PhysicsShapeDef& def,
                          const Figure& figure, const PhysicsBodyParams& p)
{
    if (!straightStick(figure))
        return false;
    const double angle = p.rotation * kPi / 180.0;
    bool added = false;
    for (const Segment& segment : std::as_const(figure.segments)) {
        if (!isBone(segment))
            continue;
        const QPointF start = segmentParentTipPosition(figure, segment.parent);
        const QPointF tip = segmentTip(figure, segment);
        if (pointLength(tip - start) < 0.25)
            continue;
        added |= world.createSegment(body, def, physicsBodyLocalPoint(start, p.location, angle),
                                     physicsBodyLocalPoint(tip, p.location, angle));
    }
    return added;
}

// Follows the bones from the single root to the last tip and returns the joints in order, starting
// at the figure's location. Curved bones, no root or more than one, an unknown parent or a branch
// give no line, as one chain could not follow them.
std::optional<std::vector<QPointF>> figureChainPolyline(const Figure& figure)
{
    if (!straightStick(figure))
        return std::nullopt;
    const Segment* root = nullptr;
    int roots = 0;
    for (const Segment& s : std::as_const(figure.segments)) {
        if (!isBone(s))
            continue;
        if (s.parent == -1) {
            root = &s;
            ++roots;
        } else if (figure.getSegmentPosition(s.parent) < 0) {
            return std::nullopt; // a parent that names no segment
        }
    }
    if (roots != 1)
        return std::nullopt;
    std::vector<QPointF> points{figure.location, segmentTip(figure, *root)};
    const Segment* last = root;
    const int bones = boneCount(figure);
    // Limited to the number of bones, so the walk ends whatever the parent ids say.
    for (int guard = 0; guard < bones; ++guard) {
        const Segment* next = nullptr;
        for (const Segment& s : std::as_const(figure.segments)) {
            if (!isBone(s) || s.parent != last->id)
                continue;
            if (next)
                return std::nullopt; // branches
            next = &s;
        }
        if (!next)
            break;
        points.push_back(segmentTip(figure, *next));
        last = next;
    }
    if (points.size() < 2)
        return std::nullopt;
    return points;
}

bool addGroupSegmentColliders(Director* director, Box2DWorld& world, PhysicsBodyId body,
                              const PhysicsShapeDef& def, const Figure& figure,
                              const Segment& segment, const PhysicsBodyParams& p, double angle)
{
    if (!director || segment.segGroupId == -1)
        return false;
    // The director's method takes the figure and segment by non-const reference, so it is handed
    // copies and the caller's figure stays unchanged.
    Figure figureCopy = figure;
    Segment segmentCopy = segment;
    bool added = false;
    for (const QPolygonF& polygon :
         director->groupSegmentColliderWorldPolygons(figureCopy, segmentCopy)) {
        if (polygon.size() <= 2)
            continue;
        added |= addConvexColliderShape(world, body, def, {polygon.begin(), polygon.end()},
                                        p.colliderPadding, 0.0, angle, p.location);
    }
    return added;
}
