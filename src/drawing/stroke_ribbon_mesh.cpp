/*
 * Turns a chain of centre samples into triangles. One unit direction per segment is worked out
 * first, and edges, corners and caps are all derived from those. With supplied normals,
 * neighbouring segments share their edge points, so the band has no gaps to fill; without them
 * each segment is a separate straight-sided piece, and corner fans close the wedges between
 * pieces. Open chains end in half discs, whose starting edge point decides which way they bulge.
 */
#include "drawing/stroke_ribbon_mesh.h"

#include "drawing/stroke_mesh_detail.h"
#include "geometry/polygon_triangulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using RibbonSample = StrokeGeometry::StrokeSample;

double ribbonLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// A quarter turn that takes (1, 0) to (0, 1). The side it points to is called left here, and the
// cap and corner code relies on this sign.
QPointF ribbonPerp(const QPointF& v)
{
    return QPointF(-v.y(), v.x());
}

// Positive when b turns from a towards ribbonPerp(a), that is, to the left.
double ribbonCross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

bool ribbonNearZero(const QPointF& v)
{
    return std::abs(v.x()) <= 1e-12 && std::abs(v.y()) <= 1e-12;
}

// Lengths up to 1e-6 give the zero vector, which callers must test for before using it as a
// direction.
QPointF ribbonNormalised(const QPointF& v)
{
    const double len = ribbonLength(v);
    return len > 1e-6 ? v / len : QPointF(0.0, 0.0);
}

double ribbonHalfWidth(const RibbonSample& s)
{
    return std::max(0.5 * s.width, 0.0);
}

// Unit directions of the segments; a degenerate one takes the previous direction, the first
// (1, 0).
std::vector<QPointF> ribbonDirections(const std::vector<RibbonSample>& samples, bool closed)
{
    const std::size_t e = samples.size();
    // A closed chain has one more segment, from the last sample back to the first. An open one
    // needs at least one sample here, or e - 1 would wrap round.
    const std::size_t s = closed ? e : e - 1;
    std::vector<QPointF> t(s);
    for (std::size_t i = 0; i < s; ++i) {
        const QPointF d = samples[(i + 1) % e].point - samples[i].point;
        QPointF dir = ribbonLength(d) > 1e-6 ? d / ribbonLength(d) : QPointF(0.0, 0.0);
        // Repeating the previous direction makes a doubled point turn by nothing, so no corner
        // arises there and the whole turn falls to the next real segment.
        if (ribbonNearZero(dir))
            dir = i == 0 ? QPointF(1.0, 0.0) : t[i - 1];
        t[i] = dir;
    }
    return t;
}

void appendRibbonWithNormals(const std::vector<RibbonSample>& samples, DrawingStrokeMesh& mesh,
                             const std::vector<QPointF>& supplied, bool closed,
                             const std::vector<QPointF>& t, double tolerance)
{
    const std::size_t e = samples.size();
    const std::size_t s = t.size();
    std::vector<QPointF> left(e), right(e);
    for (std::size_t i = 0; i < e; ++i) {
        QPointF n;
        if (i < supplied.size()) {
            // The last sample of an open chain has no segment after it; the general case below
            // would wrap round to the first direction.
            n = supplied[i];
        } else if (!closed && i == e - 1) {
            n = ribbonPerp(t[s - 1]);
        } else {
            const bool hasBefore = closed || i > 0;
            const QPointF after = t[i % s];
            // The normal follows the mean of the two directions that meet here. When they point
            // opposite ways their sum vanishes, and the outgoing direction is used alone.
            const QPointF before = hasBefore ? t[(i + s - 1) % s] : after;
            const QPointF sum = before + after;
            n = ribbonLength(sum) > 1e-6 ? ribbonPerp(sum / ribbonLength(sum)) : ribbonPerp(after);
        }
        const double hw = ribbonHalfWidth(samples[i]);
        left[i] = samples[i].point + hw * n;
        right[i] = samples[i].point - hw * n;
    }
    for (std::size_t i = 0; i < s; ++i) {
        const std::size_t j = (i + 1) % e;
        const std::uint32_t li = appendMeshVertex(mesh, left[i]);
        const std::uint32_t lj = appendMeshVertex(mesh, left[j]);
        const std::uint32_t ri = appendMeshVertex(mesh, right[i]);
        const std::uint32_t rj = appendMeshVertex(mesh, right[j]);
        appendMeshTriangle(mesh, li, lj, ri);
        appendMeshTriangle(mesh, ri, lj, rj);
    }
    // The start cap sets out from the right edge and the end cap from the left, so that both half
    // discs bulge away from the band; swapped, they would fold back over it.
    if (!closed) {
        appendRoundCapFan(samples.front().point, right.front(), mesh, tolerance);
        appendRoundCapFan(samples.back().point, left.back(), mesh, tolerance);
    }
}

// Fills the wedge that two straight-sided segments leave open on the outside of a turn, in the
// given join style, and adds a flat triangle on the inside. Turns below 0.001 radians add nothing.
void appendRibbonCorner(const QPointF& c, double hw, const QPointF& incoming,
                        const QPointF& outgoing, int joinStyle, double tolerance,
                        DrawingStrokeMesh& mesh)
{
    const QPointF o = ribbonNormalised(incoming);
    const QPointF m = ribbonNormalised(outgoing);
    if (ribbonNearZero(o) || ribbonNearZero(m))
        return;
    const double cr = ribbonCross(o, m);
    const double turn = std::atan2(cr, o.x() * m.x() + o.y() * m.y());
    if (std::abs(turn) < 0.001)
        return;
    // Picks the outer side: a left turn opens on the right. Going from (1, 0) to (0, 1), cr is 1
    // and w is -1, so a is c + (0, -hw) and b is c + (hw, 0).
    const double w = cr > 0.0 ? -1.0 : 1.0;
    const std::uint32_t centre = appendMeshVertex(mesh, c);
    const std::uint32_t innerA = appendMeshVertex(mesh, c - w * hw * ribbonPerp(o));
    const std::uint32_t innerB = appendMeshVertex(mesh, c - w * hw * ribbonPerp(m));
    appendMeshTriangle(mesh, centre, innerA, innerB);
    const QPointF a = c + w * hw * ribbonPerp(o);
    const QPointF b = c + w * hw * ribbonPerp(m);
    if (joinStyle == 0) {
        std::uint32_t previous = appendMeshVertex(mesh, a);
        // A quarter turn takes ceil(1.571 / 0.18) = 9 steps.
        const int full = std::clamp(int(std::ceil(std::abs(turn) / 0.18)), 1, 64);
        const int steps =
            tolerance > 0.0 ? strokeMeshDetailArcSteps(hw, turn, tolerance, full, 1) : full;
        // The angle of a as seen from c. As turn is signed, adding it in full lands on b in either
        // direction of turning.
        const double a0 = std::atan2(w * o.x(), -w * o.y());
        for (int q = 1; q <= steps; ++q) {
            const double theta = a0 + turn * double(q) / steps;
            const std::uint32_t pq =
                appendMeshVertex(mesh, c + hw * QPointF(std::cos(theta), std::sin(theta)));
            appendMeshTriangle(mesh, centre, previous, pq);
            previous = pq;
        }
        return;
    }
    const std::uint32_t ia = appendMeshVertex(mesh, a);
    const std::uint32_t ib = appendMeshVertex(mesh, b);
    // A full reversal has a cross product near 0, which the miter divides by, so it falls through
    // to the bevel.
    if (joinStyle == 1 && std::abs(cr) >= 1e-9) {
        const QPointF miter = (m - o) * w * hw / cr;
        // The tip lies hw / cos(turn / 2) from the centre: about 1.41 hw for a right angle. Beyond
        // a turn of about 161° it would pass 6 hw, and the bevel is used instead of a long spike.
        if (std::isfinite(miter.x()) && std::isfinite(miter.y()) &&
            ribbonLength(miter) <= 6.0 * hw) {
            const std::uint32_t iq = appendMeshVertex(mesh, c + miter);
            appendMeshTriangle(mesh, centre, ia, iq);
            appendMeshTriangle(mesh, centre, iq, ib);
            return;
        }
    }
    appendMeshTriangle(mesh, centre, ia, ib);
}

void appendRibbonWithJoins(const std::vector<RibbonSample>& samples, DrawingStrokeMesh& mesh,
                           bool closed, int joinStyle, std::vector<QPointF>& t, double tolerance)
{
    const std::size_t e = samples.size();
    // Must come before the loops below, since segments, corners and caps all read the directions
    // it may change.
    if (!closed)
        StrokeGeometry::stabilizeShortOpenEndTangents(samples, t);
    const std::size_t s = t.size();
    for (std::size_t i = 0; i < s; ++i) {
        const std::size_t j = (i + 1) % e;
        const QPointF n = ribbonPerp(t[i]);
        const QPointF& pi = samples[i].point;
        const QPointF& pj = samples[j].point;
        const double hwi = ribbonHalfWidth(samples[i]);
        const double hwj = ribbonHalfWidth(samples[j]);
        const std::uint32_t ci = appendMeshVertex(mesh, pi);
        const std::uint32_t cj = appendMeshVertex(mesh, pj);
        const std::uint32_t ve = appendMeshVertex(mesh, pi + hwi * n);
        const std::uint32_t vf = appendMeshVertex(mesh, pj + hwj * n);
        const std::uint32_t vg = appendMeshVertex(mesh, pi - hwi * n);
        const std::uint32_t vh = appendMeshVertex(mesh, pj - hwj * n);
        // Each half of the segment is built from the centre line outwards, so both halves share
        // the centre points the corner fans start from.
        appendMeshTriangle(mesh, ci, cj, vf);
        appendMeshTriangle(mesh, ci, vf, ve);
        appendMeshTriangle(mesh, ci, cj, vh);
        appendMeshTriangle(mesh, ci, vh, vg);
    }
    // The ends of an open chain get caps, not corners. In a closed one sample 0 is a corner too:
    // with four segments it lies between t[3] and t[0].
    const std::size_t firstCorner = closed ? 0 : 1;
    const std::size_t endCorner = closed ? e : e - 1;
    for (std::size_t k = firstCorner; k < endCorner; ++k) {
        const QPointF& incoming = t[(k + s - 1) % s];
        const QPointF& outgoing = t[k % s];
        appendRibbonCorner(samples[k].point, ribbonHalfWidth(samples[k]), incoming, outgoing,
                           joinStyle, tolerance, mesh);
    }
    if (!closed) {
        const RibbonSample& first = samples.front();
        const RibbonSample& last = samples.back();
        appendRoundCapFan(first.point, first.point - ribbonHalfWidth(first) * ribbonPerp(t[0]),
                          mesh, tolerance);
        appendRoundCapFan(last.point, last.point + ribbonHalfWidth(last) * ribbonPerp(t[s - 1]),
                          mesh, tolerance);
    }
}

} // namespace

void appendStrokeRibbonMesh(const std::vector<StrokeGeometry::StrokeSample>& samples,
                            DrawingStrokeMesh& mesh, const std::vector<QPointF>* normals,
                            bool closed, int joinStyle, double tolerance)
{
    // The builders below count on this: they read the first and last direction without a check.
    if (samples.size() < 2)
        return;
    std::vector<QPointF> t = ribbonDirections(samples, closed);
    if (normals && !normals->empty())
        appendRibbonWithNormals(samples, mesh, *normals, closed, t, tolerance);
    else
        appendRibbonWithJoins(samples, mesh, closed, joinStyle, t, tolerance);
}

void appendRoundCapFan(const QPointF& centre, const QPointF& edgePoint, DrawingStrokeMesh& mesh,
                       double tolerance)
{
    const QPointF d = edgePoint - centre;
    const double r = ribbonLength(d);
    if (r <= 1e-6)
        return;
    // The negated y makes the sweep run from the edge point through centre - ribbonPerp(d) to the
    // opposite edge, so the caller chooses the bulging side by the edge point it passes.
    const double a = std::atan2(-d.y() / r, d.x() / r);
    const std::uint32_t c = appendMeshVertex(mesh, centre);
    std::uint32_t previous = appendMeshVertex(mesh, edgePoint);
    // At least 2 steps, because a single one would run straight along the diameter and leave a cap
    // without area.
    const int steps =
        tolerance > 0.0 ? strokeMeshDetailArcSteps(r, std::numbers::pi, tolerance, 18, 2) : 18;
    for (int f = 1; f <= steps; ++f) {
        const double angle = f * std::numbers::pi / steps + a;
        const std::uint32_t p =
            appendMeshVertex(mesh, centre + QPointF(r * std::cos(angle), -r * std::sin(angle)));
        appendMeshTriangle(mesh, c, previous, p);
        previous = p;
    }
}
