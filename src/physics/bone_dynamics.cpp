/*
 * Swings a figure's dynamic segments like damped springs around their animated pose. A step first
 * records the pose, then takes the dynamic segments from the root outwards: each gets a target tip
 * that follows its parent's simulated direction, its particle is pulled towards that target, and
 * the segment is turned to face the particle. The particle map is the state carried between steps,
 * while the figure is rewritten in place and so has to arrive in its animated pose.
 */
#include "physics/bone_dynamics.h"

#include "geometry/utilities.h"
#include "model/figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

constexpr double kMaxTurn = 1.9198621771937625; // 110 degrees: wind never turns a segment further

double smoothstep(double u)
{
    if (u <= 0.0)
        return 0.0;
    if (u >= 1.0)
        return 1.0;
    return u * u * (3.0 - 2.0 * u);
}

double wrapPi(double a)
{
    while (a > std::numbers::pi)
        a -= 2.0 * std::numbers::pi;
    while (a < -std::numbers::pi)
        a += 2.0 * std::numbers::pi;
    return a;
}

double boneSpan(const QPointF& p)
{
    return std::hypot(p.x(), p.y());
}

// The animated pose of one segment, recorded before any segment is turned. len is at least 1e-6,
// and restAngle is the direction of d.
struct RestRecord
{
    QPointF start;
    QPointF tip;
    QPointF d;
    double len = 0.0;
    double restAngle = 0.0;
    int parent = -1;
};

const Segment* segmentById(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[std::size_t(at)];
}

// Finds where a segment starts now. The parent's particle comes first because it holds the
// simulated tip; a parent without one gives the tip of its current pose, and the recorded start
// serves when the parent can't be found.
QPointF anchorOf(const Figure& figure, int parent, const BoneDynamicsParticles& particles,
                 const QPointF& fallback)
{
    if (parent < 0)
        return figure.location;
    if (const auto found = particles.find({figure.id, parent}); found != particles.end())
        return found->second.position;
    if (const Segment* p = segmentById(figure, parent))
        return Utilities::instance().getOffset(figure, *p, false);
    return fallback;
}

} // namespace

// Settings are clamped to 0 to 10 first. Weight, tension and damping of 5 give rigid 0, omega
// 14.5, zeta 0.42, windFactor 0.65 and targetVelocityShare 1.1.
BoneDynamicsSpring boneDynamicsSpring(double weight, double tension, double damping)
{
    const double w = std::clamp(weight, 0.0, 10.0);
    const double k = std::clamp(tension, 0.0, 10.0);
    const double c = std::clamp(damping, 0.0, 10.0);
    BoneDynamicsSpring s;
    // Pinning fades in above weight 8: 9 gives 0.5 and 10 gives 1, which also takes windFactor to
    // 0.
    s.rigid = smoothstep((w - 8.0) / 2.0);
    s.omega = 1.6 * k + 6.5 + 12.0 * smoothstep((k - 8.0) / 2.0);
    s.zeta = 0.12 + 0.06 * c + 0.28 * smoothstep((c - 8.0) / 2.0);
    s.windFactor = ((10.0 - w) / 10.0 * 0.7 + 0.3) * (1.0 - s.rigid);
    s.targetVelocityShare = 0.22 * (10.0 - w);
    return s;
}

void integrateBoneDynamicsParticle(BoneDynamicsParticle& particle, const QPointF& target,
                                   const QPointF& anchor, double restLength,
                                   const BoneDynamicsSpring& spring, const QPointF& wind, double h)
{
    const QPointF previousTarget = particle.previousTarget;
    particle.previousTarget = target;
    // A fully rigid tip sits on the target. Setting both positions alike leaves no velocity behind
    // for a later step with a softer spring.
    if (spring.rigid >= 1.0) {
        particle.position = target;
        particle.previousPosition = target;
        return;
    }
    QPointF p = particle.position;
    const QPointF vT = (target - previousTarget) / h;
    const QPointF v = (p - particle.previousPosition) / h;
    QPointF u = v - spring.targetVelocityShare * vT;
    const double half = h / 2.0;
    // Two half steps, each updating the velocity before the position, follow a stiff spring more
    // closely than one full step would.
    for (int i = 0; i < 2; ++i) {
        const QPointF acc = spring.omega * spring.omega * (target - p) -
                            2.0 * spring.zeta * spring.omega * u + spring.windFactor * wind;
        u += half * acc;
        p += half * u;
    }
    if (spring.rigid > 0.0) {
        p += spring.rigid * (target - p);
        u *= 1.0 - spring.rigid;
    }
    particle.position = p;
    // Taken from p before the length is restored, so the pull back to restLength shows up as
    // velocity in the next step.
    particle.previousPosition = p - u * h;
    const QPointF g = p - anchor;
    const double gl = boneSpan(g);
    // A tip on top of its anchor has no direction to scale, so the target is used instead.
    particle.position = gl < 1e-6 ? target : anchor + g * (restLength / gl);
}

// Counts the segments from this one up to its root: a root gives 1, an unknown id 0. The visited
// set ends the walk if the parent links form a loop.
int segmentChainDepth(const Figure& figure, int segmentId)
{
    std::set<int> visited;
    int depth = 0;
    int id = segmentId;
    while (id != -1 && !visited.count(id)) {
        const Segment* s = segmentById(figure, id);
        if (!s)
            break;
        visited.insert(id);
        ++depth;
        id = s->parent;
    }
    return depth;
}

// Carries a turn down the chain. It stops at dynamic segments, which are turned by their own
// particles, and so doesn't reach what hangs below them.
void rotateNonDynamicChildren(Figure& figure, int parentId, double delta)
{
    if (std::abs(delta) < 1e-12)
        return;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& s = std::as_const(figure.segments)[i];
        if (s.parent != parentId || s.polyfillMarker || s.dynamics)
            continue;
        Segment& child = figure.segments[i];
        child.angle += delta;
        child.buildLocation();
        rotateNonDynamicChildren(figure, child.id, delta);
    }
}

void stepFigureBoneDynamics(Figure& figure, BoneDynamicsParticles& particles, bool deformOnly,
                            const QPointF& wind, double dt)
{
    Utilities& utilities = Utilities::instance();
    std::map<int, RestRecord> rest;
    std::vector<int> dynamic;
    for (const Segment& s : std::as_const(figure.segments)) {
        if (s.polyfillMarker)
            continue;
        RestRecord r;
        r.parent = s.parent;
        const Segment* parent = s.parent >= 0 ? segmentById(figure, s.parent) : nullptr;
        r.start = parent ? utilities.getOffset(figure, *parent, false) : figure.location;
        r.tip = utilities.getOffset(figure, s, false);
        r.d = r.tip - r.start;
        r.len = boneSpan(r.d);
        // A segment whose tip falls on its start gets its direction from its own angle and length,
        // as atan2 and the length correction need a real offset.
        if (r.len < 1e-6) {
            r.len = std::max(s.length * figure.scale, 1e-6);
            r.d = r.len * QPointF(std::cos(s.angle), std::sin(s.angle));
            r.tip = r.start + r.d;
        }
        r.restAngle = std::atan2(r.d.y(), r.d.x());
        rest[s.id] = r;
        if (s.dynamics)
            dynamic.push_back(s.id);
    }
    if (dynamic.empty())
        return;
    // Parents must be stepped before their children, because a child's anchor is the parent's new
    // particle position.
    std::stable_sort(dynamic.begin(), dynamic.end(), [&](int a, int b) {
        return segmentChainDepth(figure, a) < segmentChainDepth(figure, b);
    });
    // The floor keeps the divisions by h finite when dt is zero or tiny.
    const double h = std::max(dt, 1.0 / 120.0);
    for (const int id : dynamic) {
        const int at = figure.getSegmentPosition(id);
        if (at < 0)
            continue;
        const RestRecord& R = rest[id];
        const QPointF A = anchorOf(figure, R.parent, particles, R.start);
        double theta = 0.0;
        // theta is how far the parent has turned from its animated direction. Rotating the rest
        // offset by it makes the child's target swing along with the parent.
        if (R.parent >= 0) {
            if (const auto p = rest.find(R.parent); p != rest.end()) {
                const QPointF B = anchorOf(figure, p->second.parent, particles, p->second.start);
                const QPointF ab = A - B;
                if (boneSpan(ab) >= 1e-6)
                    theta = wrapPi(std::atan2(ab.y(), ab.x()) - p->second.restAngle);
            }
        }
        const QPointF r(R.d.x() * std::cos(theta) - R.d.y() * std::sin(theta),
                        R.d.x() * std::sin(theta) + R.d.y() * std::cos(theta));
        const QPointF T = A + r;
        // A new particle starts on its target with all three points equal, hence at rest.
        auto [found, created] =
            particles.try_emplace({figure.id, id}, BoneDynamicsParticle{T, T, T});
        BoneDynamicsParticle& particle = found->second;
        if (!deformOnly) {
            const Segment& s = std::as_const(figure.segments)[std::size_t(at)];
            integrateBoneDynamicsParticle(
                particle, T, A, R.len,
                boneDynamicsSpring(s.dynamicsWeight, s.dynamicsTension, s.dynamicsDamping), wind,
                h);
        }
        const QPointF Q = particle.position;
        const double a0 = std::atan2(r.y(), r.x());
        double a = std::atan2(Q.y() - A.y(), Q.x() - A.x());
        const double e = wrapPi(a - a0);
        if (e > kMaxTurn)
            a = a0 + kMaxTurn;
        else if (e < -kMaxTurn)
            a = a0 - kMaxTurn;
        Segment& s = figure.segments[std::size_t(at)];
        const double old = s.angle;
        s.angle = a;
        s.buildLocation();
        if (!s.dontRotateChildren)
            rotateNonDynamicChildren(figure, id, a - old);
    }
    // Render items are rebuilt after the last turn, since a later segment in the loop above may
    // still rotate an earlier one's children.
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        if (std::as_const(figure.segments)[i].polyfillMarker)
            continue;
        figure.segments[i].renderItem =
            utilities.getRenderItem(figure, std::as_const(figure.segments)[i]);
    }
}
