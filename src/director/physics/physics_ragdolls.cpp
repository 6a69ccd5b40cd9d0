// Articulated figures of a simulation: ragdolls of one body per segment held by spring hinges,
// figures hinged or welded to the figures they hang on, and the kinematic anchors that carry a
// hanging figure along with an animated figure that is not simulated.
#include "director/physics/physics_figure_bodies.h"

#include "geometry/utilities.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

namespace {

// Turns figures into bodies and joints, and simulated bodies back into figures. The ragdolls are
// built first, since createAttachmentJoints needs their list to leave them out. After that,
// captureRagdollPoses copies the segment ends out of the world as plain values, and
// writeRagdollPoses puts them into a frame without needing the world. physicsParentAnglesBefore
// and followPhysicsParents go around such a write, so that figures that are not simulated turn
// with the simulated ones they hang on. The world works in metres and radians, the frames in
// pixels and, for a figure's rotation, degrees.
constexpr double kPxPerMetre = 100.0;
constexpr double kPiValue = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29577951308232;

QPointF tipOf(const Figure& figure, const Segment& segment)
{
    return Utilities::instance().getOffset(figure, segment, false);
}

// The angle is in radians and grows in the same direction as atan2 does: (1, 0) turned by half of
// pi becomes (0, 1).
QPointF rotatedVector(const QPointF& v, double d)
{
    const double c = std::cos(d);
    const double s = std::sin(d);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

// The shape of one ragdoll segment and its two anchors (body-local metres).
void addRagdollSegmentShape(Director* director, Box2DWorld& world, PhysicsBodyId body,
                            const PhysicsShapeDef& def, const PhysicsBodyParams& p, const Figure& s,
                            const Segment& segment, QPointF start, QPointF end,
                            RagdollSegmentBody& record)
{
    const QPointF d = end - start;
    const double len = std::hypot(d.x(), d.y());
    const QPointF mid = (start + end) / 2.0;
    const double angle = std::atan2(d.y(), d.x());
    // Half the chord in metres: 200 px gives 200 / 2 / 100 = 1.0, so the anchors sit at x = -1 and
    // x = 1. This relies on the body having its origin at the chord's midpoint and its x axis
    // along the chord.
    const double h = len / 2.0 / kPxPerMetre;
    const double thick = s.scale * s.thickness * segment.thickness;
    // The least radius is 3 px, but a negative padding asks for a thinner collider and lowers it
    // to 0.5 px. With a thickness of 4, padding 0 gives max(2, 3) = 3 px, and padding -1 gives
    // max(1, 0.5) = 1 px.
    const double m = p.colliderPadding >= 0.0 ? 3.0 : 0.5;
    const double r = std::max(thick * 0.5 + p.colliderPadding, m) / kPxPerMetre;
    record.localStart = QPointF(-h, 0.0);
    record.localEnd = QPointF(h, 0.0);
    if (segment.imageGroupId != -1) {
        // The image outline is preferred. Without a quad, or when its shape cannot be added, the
        // plain shapes below take over; the anchors are already set for both cases.
        const auto quad = segmentImageQuad(director, s, segment, start, end);
        if (quad &&
            addConvexColliderShape(world, body, def, *quad, p.colliderPadding, 0.0, angle, mid))
            return;
    }
    // A chord under 2 px has no useful direction, so the body gets a circle and both anchors move
    // to its origin. The pose captured from it later has its start and end at the same point.
    if (len < 2.0) {
        world.createCircle(body, def, QPointF(), std::max(r, 0.0001));
        record.localStart = QPointF();
        record.localEnd = QPointF();
        return;
    }
    if (segment.type == 1) {
        const auto near = [](double a, double b) { return std::abs(a - b) <= 0.001; };
        if (near(segment.imageStartPoint.x(), 0.5) && near(segment.imageStartPoint.y(), 0.0) &&
            near(segment.imageEndPoint.x(), 0.5) && near(segment.imageEndPoint.y(), 1.0)) {
            // Takes the whole thickness rather than the half used for r: a chord of 40 px with a
            // thickness of 4 and no padding gives 20 + 4 = 24 px, or 0.24 m.
            const double radius = std::max(
                std::max(len / 2.0 + thick + p.colliderPadding, 0.5) / kPxPerMetre, 0.0001);
            world.createCircle(body, def, QPointF(), radius);
            return;
        }
        const double a = h;
        // The ellipse's half height follows the segment's ratio but never falls below half of r,
        // so a ratio of 0 still leaves a shape with some area. With h = 1.0, ratio 0.5 and r =
        // 0.03 it is 0.5.
        const double b = std::max(r * 0.5, std::abs(segment.ratio) * h);
        const double c45 = static_cast<double>(0.70710677f);
        const double cosines[8] = {1.0, c45, 0.0, -c45, -1.0, -c45, 0.0, c45};
        const double sines[8] = {0.0, c45, 1.0, c45, 0.0, -c45, -1.0, -c45};
        std::vector<QPointF> points;
        for (int k = 0; k < 8; ++k)
            points.emplace_back(a * cosines[k], b * sines[k]);
        const std::vector<QPointF> hull = computePhysicsHull(points);
        // With fewer than three hull points, or a polygon the world does not accept, control falls
        // through to the capsule.
        if (hull.size() >= 3 && world.createPolygon(body, def, hull, std::max(r * 0.35, 0.002)))
            return;
    }
    world.createCapsule(body, def, QPointF(-h, 0.0), QPointF(h, 0.0), std::max(r, 0.0001));
}

double bodyAngle(const Box2DWorld& world, PhysicsBodyId body)
{
    return world.angle(body);
}

// The location vector that gives the segment the chord: a straight segment's is the chord, and an
// arc's leaves the base turned back by half its sweep and is longer by the arc over the chord,
// so that the arc drawn from it ends where the simulated body does.
QPointF ragdollSegmentVector(const Segment& segment, const QPointF& chord)
{
    if (!segment.bendy || segment.curve == 0.0)
        return chord;
    // The curve is the arc's sweep in degrees, so this is half of it in radians. A curve of 180
    // gives half = 1.571 and shrink = 0.637: a chord of 100 turns by 90 degrees and grows to 157,
    // the length of a half circle 100 wide. A curve of 0 has already returned, so the division is
    // defined.
    const double half = std::abs(segment.curve) * M_PI / 360.0;
    const double shrink = std::sin(half) / half;
    const double length = std::hypot(chord.x(), chord.y());
    // An arc closing on itself has no chord to follow: it keeps its direction and length.
    if (shrink < 1e-6 || length < 1e-9)
        return segment.location;
    const double turn = segment.curve > 0.0 ? half : -half;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const QPointF base(chord.x() * c - chord.y() * s, chord.x() * s + chord.y() * c);
    return base / shrink;
}
} // namespace

// Works in three stages: the end points of the segments in pixels, then the bodies, then the
// hinges, which need both of their bodies to exist. The result lists only segments that got a
// body, so a place in that list is not a segment index; each record keeps its own segmentIndex for
// that.
RagdollFigure buildRagdollFigure(Director* director, Box2DWorld& world, PhysicsBodyId ground,
                                 const PhysicsBodyParams& p, const Figure& s)
{
    RagdollFigure result;
    result.layer = p.layer;
    result.figureId = p.figureId;

    PhysicsShapeDef def;
    def.friction = p.friction;
    def.restitution = p.restitution;
    def.density = std::max(s.physicsDensity, 0.001);
    // Every segment of the figure shares this group index. In Box2D, shapes with the same nonzero
    // group either always or never collide with each other, depending on its sign.
    def.groupIndex = ragdollCollisionGroup(p.layer, p.figureId);

    const size_t n = s.segments.size();
    // Holds positions in the segment list rather than ids; -1 stands for a segment that starts at
    // the figure's location.
    std::vector<int> parentIndex(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const Segment& segment = s.segments[i];
        if (segment.parent != -1)
            parentIndex[i] = s.getSegmentPosition(segment.parent);
    }
    std::vector<QPointF> start(n, s.location);
    std::vector<QPointF> end(n, s.location);
    std::vector<bool> resolved(n, false);
    const Utilities& utilities = Utilities::instance();
    // A child may be stored before its parent, so the passes repeat until nothing new resolves.
    // For a chain stored as tip, middle, root, the first pass places the root, the second the
    // middle and the third the tip; n passes are therefore enough. A pass without progress ends
    // the loop early.
    for (size_t pass = 0; pass < n; ++pass) {
        bool progress = false;
        for (size_t i = 0; i < n; ++i) {
            if (resolved[i])
                continue;
            const int parent = parentIndex[i];
            if (parent >= 0 && !resolved[size_t(parent)])
                continue;
            const QPointF base = parent < 0 ? s.location : end[size_t(parent)];
            const Segment& segment = std::as_const(s.segments)[i];
            const QPointF offset = segment.bendy ? utilities.getBendyPoints(s, segment).first
                                                 : s.scale * segment.location;
            start[i] = base;
            end[i] = base + offset;
            resolved[i] = true;
            progress = true;
        }
        if (!progress)
            break;
    }
    // What remains has a parent chain that never reaches a root, for example two segments naming
    // each other. Its end points come from the figure helpers instead.
    for (size_t i = 0; i < n; ++i) {
        if (resolved[i])
            continue;
        const Segment& segment = std::as_const(s.segments)[i];
        start[i] = segmentParentTipPosition(s, segment.parent);
        end[i] = tipOf(s, segment);
    }

    // Indexed like the segments. An entry stays at its default id when the segment is a polyfill
    // marker or its body could not be made, which is why the hinges check the parent first.
    std::vector<PhysicsBodyId> bodies(n);
    for (size_t i = 0; i < n; ++i) {
        const Segment& segment = std::as_const(s.segments)[i];
        if (segment.polyfillMarker)
            continue;
        const QPointF d = end[i] - start[i];
        PhysicsBodyDef bd;
        bd.type = PhysicsBodyKind::Dynamic;
        // Midpoint and chord angle together define the body's frame that addRagdollSegmentShape
        // assumes; changing one without the other would move the anchors off the segment's ends.
        bd.position = (start[i] + end[i]) / 2.0 / kPxPerMetre;
        bd.angle = std::atan2(d.y(), d.x());
        bd.linearDamping = p.linearDamping;
        bd.angularDamping = p.angularDamping;
        bd.gravityScale = p.gravityScale;
        bd.enableSleep = s.physicsAllowSleep;
        // A figure that may sleep starts asleep, and one that may not starts awake.
        bd.isAwake = !s.physicsAllowSleep;
        // Bullets get continuous collision against moving bodies too, which matters for thin
        // segments that could otherwise pass through each other in one step.
        bd.isBullet = true;
        const PhysicsBodyId body = world.createBody(bd);
        if (!world.isValid(body))
            continue;
        RagdollSegmentBody record;
        record.layer = p.layer;
        record.figureId = p.figureId;
        record.segmentIndex = static_cast<int>(i);
        record.parentIndex = parentIndex[i];
        record.body = body;
        addRagdollSegmentShape(director, world, body, def, p, s, segment, start[i], end[i], record);
        bodies[i] = body;
        result.segments.push_back(record);
    }

    // A ragdollAmount of 1 or more is fully limp and 0 or less is stiffest. An amount of 0.4 gives
    // stiffness 0.6, hence a spring of 0.6 * 5 + 0.5 = 3.5 Hz with damping ratio 0.6 * 0.6 + 0.35
    // = 0.71.
    const double stiffness = 1.0 - std::min(std::max(p.ragdollAmount, 0.0), 1.0);
    for (const RagdollSegmentBody& record : result.segments) {
        const size_t i = size_t(record.segmentIndex);
        const QPointF anchor = start[i] / kPxPerMetre;
        PhysicsRevoluteDef joint;
        if (record.parentIndex < 0) {
            // A root is hinged to the ground only when the figure is pinned; otherwise it gets no
            // joint here and the whole figure can move freely. The motor acts on this hinge alone,
            // not on those between segments.
            if (!p.pinned)
                continue;
            joint.bodyA = ground;
            joint.bodyB = record.body;
            if (p.motorTorque > 0.0) {
                joint.enableMotor = true;
                joint.maxMotorTorque = p.motorTorque;
                joint.motorSpeed = p.motorSpeed * kPiValue / 180.0;
            }
        } else {
            const PhysicsBodyId parent = bodies[size_t(record.parentIndex)];
            // A segment whose parent has no body is left without a hinge and moves on its own.
            if (!world.isValid(parent))
                continue;
            joint.bodyA = parent;
            joint.bodyB = record.body;
            // The angle between the two bodies at the start is the spring's rest angle, so the
            // springs pull towards the pose the figure was drawn in.
            joint.referenceAngle = bodyAngle(world, record.body) - bodyAngle(world, parent);
            // Above an amount of about 0.98 the hinge has no spring at all and turns freely.
            if (stiffness > 0.02) {
                joint.enableSpring = true;
                joint.hertz = static_cast<float>(stiffness * 5.0 + 0.5);
                joint.dampingRatio = static_cast<float>(stiffness * 0.6 + 0.35);
            }
        }
        // Both anchors come from one world point, the segment's start, so the joint begins with no
        // gap to close.
        joint.localAnchorA = world.localPoint(joint.bodyA, anchor);
        joint.localAnchorB = world.localPoint(joint.bodyB, anchor);
        world.createRevoluteJoint(joint);
    }
    return result;
}

// Makes the anchors first and the joints second, because the joint pass finds an anchor by its
// layer, host and segment. Only simulated figures that hang on another figure in the same frame
// are joined.
std::vector<AttachmentAnchorBody>
createAttachmentJoints(Box2DWorld& world, const std::map<int, Frame>& startFrames,
                       const std::vector<int>& layers, const std::vector<PhysicsBodyParams>& bodies,
                       const std::vector<PhysicsFigureBody>& figureBodies,
                       const std::vector<RagdollFigure>& ragdolls)
{
    std::vector<AttachmentAnchorBody> anchors;
    std::set<std::tuple<int, int, int>> seen;
    for (int layer : layers) {
        const auto it = startFrames.find(layer);
        if (it == startFrames.end())
            continue;
        const Frame& frame = it->second;
        for (const Figure& f : std::as_const(frame.figures)) {
            const int a = f.attachedFigure;
            if (!f.physicsEnabled || a < 0 || a == f.id)
                continue;
            const Figure* host = frame.findFigure(a);
            // A simulated host has a body of its own to join to, so only hosts that are not
            // simulated need an anchor.
            if (!host || host->physicsEnabled)
                continue;
            // Figures hanging on the same segment of one host share an anchor: two of them on
            // segment 3 of figure 7 create a single body.
            if (!seen.insert({layer, a, f.attachedSegment}).second)
                continue;
            QPointF point;
            double angle = 0.0;
            if (!figureAttachmentPose(*host, f.attachedSegment, point, angle))
                continue;
            PhysicsBodyDef bd;
            // A kinematic body moves only as it is told and is not pushed back by the figure
            // hanging on it.
            bd.type = PhysicsBodyKind::Kinematic;
            bd.position = point / kPxPerMetre;
            // figureAttachmentPose gives degrees, the world takes radians.
            bd.angle = angle * kPiValue / 180.0;
            const PhysicsBodyId body = world.createBody(bd);
            if (world.isValid(body))
                anchors.push_back({layer, a, f.attachedSegment, body});
        }
    }

    const auto isRagdoll = [&ragdolls](int layer, int id) {
        return std::any_of(ragdolls.begin(), ragdolls.end(), [&](const RagdollFigure& r) {
            return r.layer == layer && r.figureId == id;
        });
    };
    for (const auto& [layer, frame] : startFrames) {
        for (const Figure& f : std::as_const(frame.figures)) {
            const int a = f.attachedFigure;
            if (!f.physicsEnabled || a < 0 || a == f.id)
                continue;
            const Figure* q = frame.findFigure(a);
            // Ragdolls have one body per segment and no single body to join, so a pair with a
            // ragdoll on either side gets no joint here.
            if (!q || isRagdoll(layer, a) || isRagdoll(layer, f.id))
                continue;
            PhysicsBodyId child;
            for (const PhysicsFigureBody& b : figureBodies)
                if (b.layer == layer && b.figureId == f.id && world.isValid(b.body)) {
                    child = b.body;
                    break;
                }
            if (!world.isValid(child))
                continue;
            PhysicsBodyId parent;
            if (q->physicsEnabled) {
                for (const PhysicsFigureBody& b : figureBodies)
                    if (b.layer == layer && b.figureId == a && world.isValid(b.body)) {
                        parent = b.body;
                        break;
                    }
            } else {
                for (const AttachmentAnchorBody& b : anchors)
                    if (b.layer == layer && b.figureId == a && b.segmentId == f.attachedSegment &&
                        world.isValid(b.body)) {
                        parent = b.body;
                        break;
                    }
            }
            if (!world.isValid(parent))
                continue;
            // The host's location serves when the figure hangs on the host as a whole or the
            // segment id is not found; otherwise the joint sits at the segment's tip.
            QPointF anchorPx = q->location;
            if (f.attachedSegment >= 0) {
                const int index = q->getSegmentPosition(f.attachedSegment);
                if (index >= 0)
                    anchorPx = tipOf(*q, std::as_const(q->segments)[size_t(index)]);
            }
            const QPointF anchor = anchorPx / kPxPerMetre;
            const QPointF localA = world.localPoint(parent, anchor);
            const QPointF localB = world.localPoint(child, anchor);
            // Wraps the difference into the range from -pi to pi, so that the joint does not start
            // a full turn away from its rest angle. A child at 3.0 and a parent at -3.0 differ by
            // 6.0, which becomes 6.0 - 6.283 = -0.283.
            const float reference =
                std::remainder(static_cast<float>(world.angle(child) - world.angle(parent)),
                               static_cast<float>(2.0 * kPiValue));
            // A pinned figure swings around the attachment point on a hinge; any other is welded
            // and keeps its angle to the host.
            if (f.physicsPinned) {
                PhysicsRevoluteDef joint;
                joint.bodyA = parent;
                joint.bodyB = child;
                joint.localAnchorA = localA;
                joint.localAnchorB = localB;
                joint.referenceAngle = reference;
                for (const PhysicsBodyParams& p : bodies) {
                    if (p.layer != layer || p.figureId != f.id)
                        continue;
                    if (p.motorTorque > 0.0) {
                        joint.enableMotor = true;
                        joint.maxMotorTorque = p.motorTorque;
                        joint.motorSpeed = p.motorSpeed * kPiValue / 180.0;
                    }
                    // The first entry for this figure decides, even when it has no motor torque.
                    break;
                }
                world.createRevoluteJoint(joint);
            } else {
                PhysicsWeldDef joint;
                joint.bodyA = parent;
                joint.bodyB = child;
                joint.localAnchorA = localA;
                joint.localAnchorB = localB;
                joint.referenceAngle = reference;
                // In Box2D a weld frequency of 0 means as stiff as possible, so the angle does not
                // act as a spring.
                joint.angularHertz = 0.0;
                joint.angularDampingRatio = 1.0;
                world.createWeldJoint(joint);
            }
        }
    }
    return anchors;
}

// Measures from the parent's tip to the segment's own tip, in radians from -pi to pi, so the turns
// of all parents are included. An unknown id returns false and leaves the angle as it was.
bool segmentWorldAngle(const Figure& figure, int segmentId, double& angle)
{
    const int index = figure.getSegmentPosition(segmentId);
    if (index < 0)
        return false;
    const Segment& segment = std::as_const(figure.segments)[size_t(index)];
    const QPointF start = segmentParentTipPosition(figure, segment.parent);
    const QPointF d = tipOf(figure, segment) - start;
    angle = std::atan2(d.y(), d.x());
    return true;
}

// Unlike segmentWorldAngle this gives degrees, with the point in pixels. A negative segment id
// means the figure itself; an unknown one returns false with both outputs untouched.
bool figureAttachmentPose(const Figure& figure, int segmentId, QPointF& point, double& angle)
{
    if (segmentId < 0) {
        point = figure.location;
        angle = figure.rotation;
        return true;
    }
    const int index = figure.getSegmentPosition(segmentId);
    if (index < 0)
        return false;
    point = tipOf(figure, std::as_const(figure.segments)[size_t(index)]);
    double radians = 0.0;
    angle = segmentWorldAngle(figure, segmentId, radians) ? radians * kDegreesPerRadian
                                                          : figure.rotation;
    return true;
}

// The result runs parallel to the ragdolls and their segments. A lost body keeps its entry, marked
// not valid, so that the later ones do not shift. Points stay in metres.
std::vector<std::vector<RagdollSegmentPose>>
captureRagdollPoses(const Box2DWorld& world, const std::vector<RagdollFigure>& ragdolls)
{
    std::vector<std::vector<RagdollSegmentPose>> poses(ragdolls.size());
    for (size_t r = 0; r < ragdolls.size(); ++r) {
        const std::vector<RagdollSegmentBody>& segments = ragdolls[r].segments;
        poses[r].resize(segments.size());
        for (size_t k = 0; k < segments.size(); ++k) {
            RagdollSegmentPose& pose = poses[r][k];
            pose.valid = world.isValid(segments[k].body);
            if (!pose.valid)
                continue;
            pose.start = world.worldPoint(segments[k].body, segments[k].localStart);
            pose.end = world.worldPoint(segments[k].body, segments[k].localEnd);
        }
    }
    return poses;
}

// The poses must come from the same ragdoll list in the same order, as the two are matched by
// index alone.
void writeRagdollPoses(const std::vector<std::vector<RagdollSegmentPose>>& poses, Frame& frame,
                       int layer, const std::vector<RagdollFigure>& ragdolls)
{
    for (size_t r = 0; r < ragdolls.size() && r < poses.size(); ++r) {
        const RagdollFigure& ragdoll = ragdolls[r];
        if (ragdoll.layer != layer)
            continue;
        const int position = frame.getFigurePosition(ragdoll.figureId);
        if (position < 0)
            continue;
        Figure& g = frame.figures[size_t(position)];
        bool rootSet = false;
        QPointF rootStart;
        // Keeps the division below defined for a figure whose scale is zero.
        const double scale = std::max(g.scale, 0.000001);
        for (size_t k = 0; k < ragdoll.segments.size() && k < poses[r].size(); ++k) {
            const RagdollSegmentBody& record = ragdoll.segments[k];
            if (!poses[r][k].valid)
                continue;
            const QPointF a = poses[r][k].start;
            const QPointF b = poses[r][k].end;
            // The first parentless segment with a valid body places the figure; further roots do
            // not move it again.
            if (record.parentIndex == -1 && !rootSet) {
                rootStart = a * kPxPerMetre;
                rootSet = true;
            }
            if (record.segmentIndex >= 0 &&
                record.segmentIndex < static_cast<int>(g.segments.size())) {
                Segment& segment = g.segments[size_t(record.segmentIndex)];
                // Stored vectors are in unscaled pixels, so the scale that the build multiplied in
                // is divided out: a chord of 0.5 m at scale 2 becomes 0.5 * 100 / 2 = 25.
                segment.setLocation(ragdollSegmentVector(segment, (b - a) * kPxPerMetre / scale));
                segment.setLengthAndAngle();
            }
        }
        if (rootSet)
            g.setLocation(rootStart);
        // The segment vectors come from world positions and already hold the whole turn, so the
        // figure keeps no rotation of its own on top of them.
        g.rotation = 0.0;
    }
}

// Has to run before the simulated poses are written into the frame, as it records the host
// segment's old angle in radians. An empty entry marks a figure with nothing to follow: it is
// simulated itself, hangs on no segment, or its host is not simulated.
std::vector<std::optional<double>> physicsParentAnglesBefore(const Frame& sampled)
{
    std::vector<std::optional<double>> before(sampled.figures.size());
    for (size_t i = 0; i < sampled.figures.size(); ++i) {
        const Figure& view = sampled.figures[i];
        if (view.physicsEnabled || view.attachedFigure < 0 || view.attachedSegment < 0)
            continue;
        const Figure* q0 = sampled.findFigure(view.attachedFigure);
        double angle = 0.0;
        if (q0 && q0->physicsEnabled && segmentWorldAngle(*q0, view.attachedSegment, angle))
            before[i] = angle;
    }
    return before;
}

// Expects the figures in the same order as when the angles were taken. It only turns a figure by
// the change in its host segment's angle; it does not move its location.
void followPhysicsParents(Frame& frame, const std::vector<std::optional<double>>& before)
{
    for (size_t i = 0; i < frame.figures.size() && i < before.size(); ++i) {
        if (!before[i])
            continue;
        const Figure& view = std::as_const(frame.figures)[i];
        const Figure* q = frame.findFigure(view.attachedFigure);
        if (!q || !q->physicsEnabled)
            continue;
        double now = 0.0;
        if (!segmentWorldAngle(*q, view.attachedSegment, now))
            continue;
        double d = now - *before[i];
        // Takes the short way round when the angle crosses pi: from 3.1 to -3.1 is -6.2, which
        // becomes 0.083 instead of nearly a full turn back.
        while (d > kPiValue)
            d -= 2.0 * kPiValue;
        while (d < -kPiValue)
            d += 2.0 * kPiValue;
        if (std::abs(d) < 0.000000001)
            continue;
        Figure& g = frame.figures[i];
        // A figure without segments shows its direction only through its rotation, in degrees.
        // Otherwise each segment vector turns by the same angle, which keeps the figure's pose
        // while it swings as a whole.
        if (g.segments.size() == 0) {
            g.rotation += d * kDegreesPerRadian;
            continue;
        }
        for (size_t k = 0; k < g.segments.size(); ++k) {
            Segment& segment = g.segments[k];
            segment.setLocation(rotatedVector(segment.location, d));
            segment.setLengthAndAngle();
        }
    }
}
