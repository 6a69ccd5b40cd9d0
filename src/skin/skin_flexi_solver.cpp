/*
 * Bends a mesh after its bones with an as-rigid-as-possible solve: bones give target positions,
 * and springs along the edges hold neighbourhoods near their rest shape. A solve leases a cached
 * set-up with rest data, matrix factor and work arrays, then alternates between fitting a rotation
 * per vertex and solving a linear system for positions, pushing folded triangles open in between.
 * This runs in art space, and the host map carries the result to the canvas last, so a stored
 * solution can serve again while the bones keep their pose relative to the host. Solving writes
 * into the leased set-up as well as reading it.
 */
#include "skin/skin_flexi_setup.h"
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_rigidity.h"
#include "skin/skin_solvers.h"

#include <algorithm>
#include <cmath>

namespace {

using skin_detail::skinHashDouble;
using skin_detail::skinHashMix;

// Twice the signed area of the triangle spanned by a and b. The sign gives the winding, which is
// how the untangling tells a folded triangle from a sound one.
double flexiCross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// Counts capacity rather than size, because storage that is reserved but not yet filled, such as
// the solution of a fresh set-up, takes memory too.
template <class T> std::size_t flexiVectorBytes(const std::vector<T>& v)
{
    return v.capacity() * sizeof(T);
}

// The proper rotation that best turns the reference edge vectors of a vertex into its current
// ones: S = sum of w (ref_i - ref_j)(cur_i - cur_j)^T, rows (a, b) and (c, d), factorised in
// closed form.
std::array<double, 4> flexiBestRotation(double a, double b, double c, double d)
{
    // S S^T is the symmetric matrix (A, X; X, C). Its eigenvalues l1 >= l2 are the squared
    // singular values of S, and its unit eigenvectors u1 and u2 are the matching directions among
    // the reference edges.
    const double A = a * a + b * b;
    const double C = c * c + d * d;
    const double X = a * c + b * d;
    const double h = std::hypot(A - C, 2.0 * X);
    const double l1 = (A + C + h) / 2.0;
    const double l2 = (A + C - h) / 2.0;
    // Rounding can bring l2 slightly below zero, and the square root would then put a NaN into the
    // rotation and from there into the right-hand sides.
    const double s1 = l1 > 0.0 ? std::sqrt(l1) : 0.0;
    const double s2 = l2 > 0.0 ? std::sqrt(l2) : 0.0;
    double u1x, u1y;
    // (X, l1 - A) is an eigenvector for l1, but with X near zero and A >= C it shrinks to nothing
    // and has no direction. The matrix is then already diagonal, so the axis with the larger entry
    // is taken.
    if (X * X > 1e-24) {
        u1x = X;
        u1y = l1 - A;
        const double len = std::hypot(u1x, u1y);
        if (len > 1e-14) {
            u1x /= len;
            u1y /= len;
        }
    } else if (A >= C) {
        u1x = 1.0;
        u1y = 0.0;
    } else {
        u1x = 0.0;
        u1y = 1.0;
    }
    const double u2x = -u1y;
    const double u2y = u1x;
    // S^T u = (a ux + c uy, b ux + d uy).
    double z1x = 1.0, z1y = 0.0;
    if (s1 > 1e-10) {
        z1x = (a * u1x + c * u1y) / s1;
        z1y = (b * u1x + d * u1y) / s1;
    }
    // When the second singular value vanishes, as for a vertex whose edges lie on one line, z2
    // cannot be divided out. The perpendicular of z1 completes the frame instead and keeps the
    // result a proper rotation; with S all zero this ends in the identity.
    double z2x = -z1y, z2y = z1x;
    if (s2 > 1e-10) {
        z2x = (a * u2x + c * u2y) / s2;
        z2y = (b * u2x + d * u2y) / s2;
    }
    // R = z1 u1^T + z2 u2^T, which turns u1 into z1 and u2 into z2. For reference edges (1, 0) and
    // (0, 1) now at (0, 1) and (-1, 0), S is (0, 1; -1, 0) and R becomes (0, -1; 1, 0), a quarter
    // turn.
    std::array<double, 4> r{z1x * u1x + z2x * u2x, z1x * u1y + z2x * u2y, z1y * u1x + z2y * u2x,
                            z1y * u1y + z2y * u2y};
    // A negative determinant means a reflection. Reversing z2, the direction with the smaller
    // singular value, is the cheapest way back to a rotation: edges (1, 0) and (0, 1) seen at (1,
    // 0) and (0, -1) give (1, 0; 0, -1) first and the identity after this step.
    if (r[0] * r[3] - r[1] * r[2] < 0.0)
        r = {z1x * u1x - z2x * u2x, z1x * u1y - z2x * u2y, z1y * u1x - z2y * u2x,
             z1y * u1y - z2y * u2y};
    return r;
}

// The pose list with every bone's live frame carried into art space, guide curves re-shaped
// there, and the hash of what the solve depends on.
std::uint64_t flexiLivePose(const std::vector<SkinBonePose>& poses, const SkinHostMap& hostMap,
                            std::vector<SkinBonePose>& copy)
{
    copy = skin_detail::skinLivePosesInArt(poses, hostMap);
    // The same value as kSkinSignatureSeed.
    std::uint64_t h = 0x14650fb0739d0383ull;
    for (const SkinBonePose& p : copy) {
        // The host is left out because its movement is applied after the solve, through the host
        // map; only what the bones do relative to it can change the art-space solution.
        if (p.isHost)
            continue;
        skinHashMix(h, std::uint64_t(std::int64_t(p.segmentId)));
        for (double v :
             {p.liveStart.x(), p.liveStart.y(), p.liveEnd.x(), p.liveEnd.y(), p.guideHandle1.x(),
              p.guideHandle1.y(), p.guideHandle2.x(), p.guideHandle2.y()})
            skinHashMix(h, skinHashDouble(v));
        skinHashMix(h, p.guideActive ? 1 : 0);
    }
    return h;
}

// The global step: for each coordinate the right-hand side of the springs turned by the averaged
// rotations of their ends, plus the pull towards the bone targets; then the linear solves.
bool flexiGlobalStep(SkinFlexiSetup& s)
{
    // An unknown has at least one spring, and springs are listed at both ends, so its neighbours
    // are unknowns too. That is why no term for a fixed neighbour has to be added to the
    // right-hand side.
    const std::size_t m = s.unknownToVertex.size();
    s.rhs.resize(m);
    s.rhsY.resize(m);
    for (std::size_t u = 0; u < m; ++u) {
        const std::size_t i = std::size_t(s.unknownToVertex[u]);
        const std::array<double, 4>& Ri = s.rotation[i];
        double sumX = 0.0, sumY = 0.0;
        for (std::int32_t k = s.adjacencyOffsets[i]; k < s.adjacencyOffsets[i + 1]; ++k) {
            const SkinFlexiSpring& spring = s.adjacency[std::size_t(k)];
            const std::array<double, 4>& Rj = s.rotation[std::size_t(spring.neighbour)];
            const QPointF e = s.reference[i] - s.reference[std::size_t(spring.neighbour)];
            // The rest edge turned by the mean of both end rotations. With Ri the identity, Rj a
            // quarter turn and e = (10, 0), the spring asks for (5, 5) times its weight. Both ends
            // use the same mean, so their demands are equal and opposite.
            sumX += spring.weight * 0.5 * ((Ri[0] + Rj[0]) * e.x() + (Ri[1] + Rj[1]) * e.y());
            sumY += spring.weight * 0.5 * ((Ri[2] + Rj[2]) * e.x() + (Ri[3] + Rj[3]) * e.y());
        }
        if (s.anchorWeight[u] > 0.0) {
            sumX += s.anchorWeight[u] * s.target[i].x();
            sumY += s.anchorWeight[u] * s.target[i].y();
        }
        s.rhs[u] = sumX;
        s.rhsY[u] = sumY;
    }
    // On entry unknownX and unknownY hold the current positions, and on success the solved ones.
    // They become mesh positions only through flexiAccept.
    return skinFlexiSolveLinearPair(s.factor, s.matrix(), s.rhs, s.rhsY, s.unknownX, s.unknownY,
                                    s.work);
}

// Moves the solved unknowns into the positions; false, with the earlier ones kept, at the first
// coordinate that is not finite.
bool flexiAccept(SkinFlexiSetup& s, double& maxMove)
{
    for (std::size_t u = 0; u < s.unknownToVertex.size(); ++u) {
        const QPointF next(s.unknownX[u], s.unknownY[u]);
        if (!std::isfinite(next.x()) || !std::isfinite(next.y()))
            return false;
        QPointF& cur = s.current[std::size_t(s.unknownToVertex[u])];
        // Only raises maxMove, so the caller has to start it at zero. The distance must be taken
        // before cur is overwritten.
        maxMove = std::max(maxMove, skin_detail::skinLen(next - cur));
        cur = next;
    }
    return true;
}

// Alternates the two steps for up to four rounds. The local step fits a rotation to each vertex
// from the current positions; the global step finds the positions that suit those rotations best.
// It works on current, which the caller must have filled along with unknownX and unknownY, and a
// failed solve ends it with the positions reached so far.
void flexiIterate(SkinFlexiSetup& s, const SkinMesh& mesh)
{
    const std::size_t n = std::size_t(s.vertexCount);
    s.lastIterations = 0;
    for (int k = 0; k < 4; ++k) {
        s.lastIterations = k + 1;
        for (std::size_t i = 0; i < n; ++i) {
            double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
            const std::int32_t begin = s.adjacencyOffsets[i];
            const std::int32_t end = s.adjacencyOffsets[i + 1];
            // A vertex without springs has no edges to fit a rotation to, and no spring refers to
            // it as a neighbour.
            if (begin == end) {
                s.rotation[i] = {1.0, 0.0, 0.0, 1.0};
                continue;
            }
            for (std::int32_t e = begin; e < end; ++e) {
                const SkinFlexiSpring& spring = s.adjacency[std::size_t(e)];
                const std::size_t j = std::size_t(spring.neighbour);
                const QPointF r = s.reference[i] - s.reference[j];
                const QPointF q = s.current[i] - s.current[j];
                // Adds w * r * q^T, with rest edge r and current edge q. Swapping the two would
                // produce the inverse rotation.
                a += spring.weight * r.x() * q.x();
                b += spring.weight * r.x() * q.y();
                c += spring.weight * r.y() * q.x();
                d += spring.weight * r.y() * q.y();
            }
            s.rotation[i] = flexiBestRotation(a, b, c, d);
        }
        if (!flexiGlobalStep(s))
            return;
        double maxMove = 0.0;
        if (!flexiAccept(s, maxMove))
            return;
        skinFlexiUntangle(mesh, s.reference, s.vertexToUnknown, s.current);
        // The untangling may have shifted vertices after the solve. The shift is measured against
        // the solved values and counted in maxMove, so a round that still had to open folds
        // noticeably does not pass as settled; then the unknowns are brought level with the
        // positions for the next round.
        for (std::size_t u = 0; u < s.unknownToVertex.size(); ++u) {
            const QPointF& cur = s.current[std::size_t(s.unknownToVertex[u])];
            maxMove = std::max(maxMove,
                               skin_detail::skinLen(cur - QPointF(s.unknownX[u], s.unknownY[u])));
            s.unknownX[u] = cur.x();
            s.unknownY[u] = cur.y();
        }
        // At least two rounds run, even when the first one hardly moves anything. After that a
        // largest move below 0.25 art units counts as settled.
        if (k >= 1 && maxMove < 0.25)
            return;
    }
}

} // namespace

std::size_t SkinFlexiSetup::byteSize() const
{
    return sizeof(*this) + flexiVectorBytes(restPositions) + flexiVectorBytes(adjacencyOffsets) +
           flexiVectorBytes(adjacency) + flexiVectorBytes(vertexToUnknown) +
           flexiVectorBytes(unknownToVertex) + flexiVectorBytes(diag) +
           flexiVectorBytes(anchorWeight) + flexiVectorBytes(weightSum) +
           flexiVectorBytes(vertexArea) + flexiVectorBytes(boneOffsets) +
           flexiVectorBytes(boneWeights) + flexiVectorBytes(solution) + factor.byteSize() +
           flexiVectorBytes(reference) + flexiVectorBytes(current) + flexiVectorBytes(target) +
           flexiVectorBytes(rotation) + flexiVectorBytes(unknownX) + flexiVectorBytes(unknownY) +
           flexiVectorBytes(rhs) + flexiVectorBytes(rhsY) + work.byteSize();
}

SkinFlexiSetupCache& skinFlexiSetupCache()
{
    // Created on the first call, and the language makes that initialisation thread-safe. The
    // policy keeps the address of the byte counter, so the counter has to live as long as the
    // cache.
    static SkinFlexiSetupCache cache(
        SkinSetupCachePolicy{16, false, kSkinSolverSetupBudget, &skinSolverSetupBytes()});
    return cache;
}

void skinFlexiBuildSetup(SkinFlexiSetup& s, const std::vector<SkinBonePose>& poses,
                         const SkinMesh& mesh, const SkinBonePose* flipPose, bool flipH, bool flipV,
                         const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space)
{
    // Starts from an empty set-up because the steps below append to boneWeights and
    // unknownToVertex; leftovers of an earlier mesh would shift their indices.
    s = SkinFlexiSetup{};
    const std::size_t n = mesh.vertices.size();
    s.restPositions.resize(n);
    for (std::size_t v = 0; v < n; ++v)
        s.restPositions[v] = flipPose ? skinFlipArtPoint(mesh.vertices[v], *flipPose, flipH, flipV)
                                      : mesh.vertices[v];

    // Painted rigidity is read where the vertex lies on the picture, before any mirroring.
    std::vector<double> rig(n, 1.0);
    // Without a painted map or an art space, the weights stay at 1 and the springs are equally
    // stiff.
    if (rigidity && space && skinRigidityActive(*rigidity))
        for (std::size_t v = 0; v < n; ++v) {
            const QPointF uv = skinArtToUv(mesh.vertices[v], *space);
            rig[v] = skinRigidityWeight(*rigidity, uv.x(), uv.y());
        }

    // Bone weights, in pose order per vertex.
    std::vector<std::size_t> bones;
    // Keeps positions in the full pose list, not in this shortened one, since the solve later
    // looks up the live poses by the same index.
    for (std::size_t m = 0; m < poses.size(); ++m)
        if (!poses[m].isHost && poses[m].restLength > 1e-4)
            bones.push_back(m);
    s.boneOffsets.assign(n + 1, 0);
    s.weightSum.assign(n, 0.0);
    for (std::size_t v = 0; v < n; ++v) {
        for (std::size_t m : bones) {
            const SkinBonePose& p = poses[m];
            const double d =
                skin_detail::skinDistToSegment(s.restPositions[v], p.restStart, p.restEnd);
            // The radius is held at 1 or more, so a bone with no influence set still reaches the
            // vertices close to it.
            const double w = skin_detail::skinGuideWeight(d, std::max(1.0, p.influence));
            if (w > 1e-6) {
                s.boneWeights.push_back({std::int32_t(m), w});
                s.weightSum[v] += w;
            }
        }
        // The bones of vertex v are the entries from boneOffsets[v] up to boneOffsets[v + 1]. A
        // vertex that no bone reaches gets an empty range and a weight sum of zero.
        s.boneOffsets[v + 1] = std::int32_t(s.boneWeights.size());
    }

    s.vertexArea.assign(n, 0.0);
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const std::size_t a = mesh.triangles[t], b = mesh.triangles[t + 1],
                          c = mesh.triangles[t + 2];
        if (a >= n || b >= n || c >= n)
            continue;
        // The cross product is twice the area, so a sixth of it is the third that goes to each
        // corner. Legs of 12 and 12 at a right angle give 144 / 6 = 24 per corner. The absolute
        // value makes the winding irrelevant, which mirroring would otherwise upset.
        const double area = std::abs(flexiCross(s.restPositions[b] - s.restPositions[a],
                                                s.restPositions[c] - s.restPositions[a])) /
                            6.0;
        s.vertexArea[a] += area;
        s.vertexArea[b] += area;
        s.vertexArea[c] += area;
    }

    // Springs along the edges, listed at both ends in edge order.
    auto edgeUsable = [&](std::size_t e) {
        // Counting and filling below must use this same test; if they disagreed, the fill would
        // run past the ranges that were counted.
        const std::int32_t i = mesh.edges[e], j = mesh.edges[e + 1];
        return i >= 0 && j >= 0 && i != j && std::size_t(i) < n && std::size_t(j) < n;
    };
    // Counts are stored one place further on, so the running sum turns them directly into start
    // offsets. Edges 0-1 and 1-2 on three vertices count 1, 2, 1 and give the offsets 0, 1, 3, 4.
    s.adjacencyOffsets.assign(n + 1, 0);
    for (std::size_t e = 0; e + 1 < mesh.edges.size(); e += 2)
        if (edgeUsable(e)) {
            ++s.adjacencyOffsets[std::size_t(mesh.edges[e]) + 1];
            ++s.adjacencyOffsets[std::size_t(mesh.edges[e + 1]) + 1];
        }
    for (std::size_t v = 0; v < n; ++v)
        s.adjacencyOffsets[v + 1] += s.adjacencyOffsets[v];
    s.adjacency.resize(std::size_t(s.adjacencyOffsets[n]));
    {
        // Write cursors, one per vertex. They are a copy because the offsets themselves must keep
        // pointing at the range starts.
        std::vector<std::int32_t> fill(s.adjacencyOffsets.begin(), s.adjacencyOffsets.end() - 1);
        for (std::size_t e = 0; e + 1 < mesh.edges.size(); e += 2) {
            if (!edgeUsable(e))
                continue;
            const std::size_t i = std::size_t(mesh.edges[e]), j = std::size_t(mesh.edges[e + 1]);
            // The weaker end decides, so a spring is stiff only between two rigid vertices:
            // weights of 36 and 1 give 1. An edge listed twice becomes two springs whose weights
            // add up.
            const double w = std::min(rig[i], rig[j]);
            s.adjacency[std::size_t(fill[i]++)] = {std::int32_t(j), w};
            s.adjacency[std::size_t(fill[j]++)] = {std::int32_t(i), w};
        }
    }

    // Only vertices with a spring enter the linear system. The others keep -1, which also tells
    // the untangling not to move them.
    s.vertexToUnknown.assign(n, -1);
    for (std::size_t v = 0; v < n; ++v)
        if (s.adjacencyOffsets[v + 1] > s.adjacencyOffsets[v]) {
            s.vertexToUnknown[v] = std::int32_t(s.unknownToVertex.size());
            s.unknownToVertex.push_back(std::int32_t(v));
        }
    const std::size_t m = s.unknownToVertex.size();
    s.diag.resize(m);
    s.anchorWeight.resize(m);
    for (std::size_t u = 0; u < m; ++u) {
        const std::size_t v = std::size_t(s.unknownToVertex[u]);
        double S = 0.0;
        for (std::int32_t k = s.adjacencyOffsets[v]; k < s.adjacencyOffsets[v + 1]; ++k)
            S += s.adjacency[std::size_t(k)].weight;
        // The pull grows with the spring sum S, so stiff regions are held in the same proportion
        // as soft ones, and with the area, so it depends less on how finely the mesh is divided. S
        // = 6, a weight sum of 1 or more and an area of 72 give 6 * 0.5 * 1 * 0.5 = 1.5, and a
        // diagonal of 7.5.
        s.anchorWeight[u] = s.weightSum[v] > 1e-8 ? S * 0.5 * std::min(s.weightSum[v], 1.0) *
                                                        (s.vertexArea[v] / 144.0)
                                                  : 0.0;
        s.diag[u] = std::max(1e-6, S + s.anchorWeight[u]);
    }
    // Needs the diagonal, the springs and both index maps complete, since matrix() is put together
    // from them.
    if (m > 0)
        s.factor = skinFlexiFactorize(s.matrix());

    // Only reserved: its size stays zero until a solve stores a result, and that is how a solve
    // sees that there is nothing to reuse yet.
    s.solution.reserve(n);
    s.reference.resize(n);
    s.current.resize(n);
    s.target.resize(n);
    s.rotation.resize(n);
    s.unknownX.resize(m);
    s.unknownY.resize(m);
    s.rhs.resize(m);
    s.rhsY.resize(m);
    // Which work storage a solve needs depends on whether the factorisation succeeded, so this has
    // to follow it.
    if (s.factor.valid)
        s.work.z.reserve(2 * m); // both coordinates' sweeps side by side
    else
        s.work.reserve(m);
    // Set last, because fits() compares it with the mesh: a build of a non-empty mesh that stops
    // halfway leaves zero here and is not taken for a finished one.
    s.vertexCount = std::int32_t(n);
}

// Works triangle by triangle and writes each correction at once, so later triangles already see
// it. Opening one triangle can squash its neighbour, hence the repeated passes.
void skinFlexiUntangle(const SkinMesh& mesh, const std::vector<QPointF>& reference,
                       const std::vector<std::int32_t>& vertexToUnknown,
                       std::vector<QPointF>& positions)
{
    if (mesh.triangles.size() < 3 || reference.size() != positions.size())
        return;
    const std::size_t n = reference.size();
    auto movable = [&](std::size_t v) {
        return v < vertexToUnknown.size() && vertexToUnknown[v] >= 0;
    };
    for (int pass = 0; pass < 10; ++pass) {
        double worst = 0.0;
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const std::size_t ids[3] = {mesh.triangles[t], mesh.triangles[t + 1],
                                        mesh.triangles[t + 2]};
            if (ids[0] >= n || ids[1] >= n || ids[2] >= n)
                continue;
            const QPointF& ra = reference[ids[0]];
            const double rc = flexiCross(reference[ids[1]] - ra, reference[ids[2]] - ra);
            // A triangle that is flat at rest has no orientation to restore.
            if (std::abs(rc) <= 1e-8)
                continue;
            const double sign = rc >= 0.0 ? 1.0 : -1.0;
            const double need = std::max(1e-7, 0.02 * std::abs(rc));
            const QPointF pa = positions[ids[0]], pb = positions[ids[1]], pc = positions[ids[2]];
            // Multiplying by the rest sign makes a correctly wound area positive for either
            // winding. With a rest doubled area of 100 the need is 2, and a triangle folded to -10
            // lacks 12.
            const double deficit = need - sign * flexiCross(pb - pa, pc - pa);
            if (deficit <= 0.0)
                continue;
            // Gradients of the signed doubled area for the three corners: moving a corner along
            // its own gradient enlarges the area fastest.
            const QPointF g[3] = {sign * QPointF(pb.y() - pc.y(), pc.x() - pb.x()),
                                  sign * QPointF(pc.y() - pa.y(), pa.x() - pc.x()),
                                  sign * QPointF(pa.y() - pb.y(), pb.x() - pa.x())};
            double G = 0.0;
            for (int k = 0; k < 3; ++k)
                if (movable(ids[k]))
                    G += QPointF::dotProduct(g[k], g[k]);
            if (G > 1e-12) {
                // To first order the step adds lambda * G, exactly the deficit. With a = (0, 0)
                // and b = (10, 0) fixed and c at (0, -1), a deficit of 12 and the gradient (0, 10)
                // give lambda = 0.12, so c moves by 1.2 to (0, 0.2) and the doubled area is 2.
                double lambda = deficit / G;
                double step = 0.0;
                for (int k = 0; k < 3; ++k)
                    if (movable(ids[k]))
                        step = std::max(step, skin_detail::skinLen(g[k]) * lambda);
                // Nearly collapsed triangles have short gradients, which would throw their corners
                // far away. Scaling lambda limits the largest step and keeps the proportions
                // between the corners; a rest doubled area of 100 allows 5.
                const double cap = std::max(0.25, 0.5 * std::sqrt(std::abs(rc)));
                if (step > cap)
                    lambda = lambda * cap / step;
                for (int k = 0; k < 3; ++k)
                    if (movable(ids[k]))
                        positions[ids[k]] += lambda * g[k];
            }
            // Records the deficit found before the correction, so a pass that had real work to do
            // is followed by another one that checks the result, up to the limit.
            worst = std::max(worst, deficit);
        }
        if (worst <= 1e-6)
            return;
    }
}

void skinFlexiSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                        const SkinBonePose* flipPose, bool flipH, bool flipV,
                        std::vector<QPointF>& out, const std::vector<std::uint8_t>* rigidity,
                        const SkinArtSpace* space, std::uint64_t solveKey)
{
    const std::size_t n = mesh.vertices.size();
    out.resize(n);
    if (n == 0)
        return;
    // With several host poses in the list the last one counts.
    const SkinBonePose* host = nullptr;
    for (const SkinBonePose& p : poses)
        if (p.isHost)
            host = &p;
    const SkinHostMap hostMap = host ? skinHostMapFromPose(*host) : SkinHostMap{};
    // Without a usable host there is no way to the canvas, so the rest points are returned in art
    // space, mirrored if asked, and the cache is not touched.
    if (!hostMap.valid) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = flipPose ? skinFlipArtPoint(mesh.vertices[i], *flipPose, flipH, flipV)
                              : mesh.vertices[i];
        return;
    }

    const std::uint64_t key =
        skinSetupKey(SkinSetupKind::Flexi, solveKey, poses, flipH, flipV, rigidity, mesh);
    // The lease stays in scope until the function returns, because s below refers to the set-up it
    // holds, work arrays included.
    SkinFlexiSetupCache::Lease lease =
        skinFlexiSetupCache().acquire(key, n, [&](SkinFlexiSetup& setup) {
            skinFlexiBuildSetup(setup, poses, mesh, flipPose, flipH, flipV, rigidity, space);
        });
    SkinFlexiSetup& s = lease.setup();

    std::vector<SkinBonePose> live;
    const std::uint64_t liveHash = flexiLivePose(poses, hostMap, live);
    // Same bone pose as the stored solution: only the host map is applied anew, which covers a
    // host that moved together with its bones. The size test turns away a set-up that has not been
    // solved yet.
    if (liveHash == s.liveHash && s.solution.size() == n) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = skinHostToWorld(hostMap, s.solution[i]);
        return;
    }

    s.reference = s.restPositions;
    bool targeted = false;
    for (std::size_t v = 0; v < n; ++v) {
        s.target[v] = QPointF(0.0, 0.0);
        QPointF sum(0.0, 0.0);
        for (std::int32_t k = s.boneOffsets[v]; k < s.boneOffsets[v + 1]; ++k) {
            const SkinFlexiBoneWeight& bw = s.boneWeights[std::size_t(k)];
            if (bw.pose < 0 || std::size_t(bw.pose) >= live.size())
                continue;
            const SkinBonePose& p = live[std::size_t(bw.pose)];
            const QPointF d = s.reference[v] - p.restStart;
            // The rest position in the bone's own frame: a fraction of its length along it, and a
            // plain distance across. A point 25 along a bone of length 50 gets 0.5, so it stays at
            // the middle when the bone stretches.
            const double along = skin_detail::skinDot(d, p.restDir) / std::max(1e-6, p.restLength);
            const double across = skin_detail::skinDot(d, p.restNormal);
            sum += bw.weight * skin_detail::skinBonePlace(p, along, across);
        }
        if (s.weightSum[v] > 1e-8) {
            // The weighted mean of where the bones would put the vertex. Weights 0.6 and 0.2 with
            // x at 10 and 30 give 12 / 0.8 = 15.
            s.target[v] = sum / s.weightSum[v];
            targeted = true;
        }
        // A vertex out of reach of the bones starts at rest. If it has no springs either, this
        // start is already its final place.
        s.current[v] = s.weightSum[v] > 1e-8 ? s.target[v] : s.reference[v];
    }
    // Opens folds in the blended start, so that the first rotations are not fitted to inverted
    // triangles.
    skinFlexiUntangle(mesh, s.reference, s.vertexToUnknown, s.current);
    s.lastIterations = 0;
    // With no target the anchors are all zero, and springs alone fix only differences between
    // vertices, not where the mesh lies. The start positions are then the result.
    if (targeted && !s.unknownToVertex.empty()) {
        for (std::size_t u = 0; u < s.unknownToVertex.size(); ++u) {
            const QPointF& p = s.current[std::size_t(s.unknownToVertex[u])];
            s.unknownX[u] = p.x();
            s.unknownY[u] = p.y();
        }
        flexiIterate(s, mesh);
    }

    // The solve worked on current, so until here the stored solution and its hash still belonged
    // together. The hash follows once the new solution is in place.
    s.solution = s.current;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = skinHostToWorld(hostMap, s.current[i]);
    s.liveHash = liveHash;
}
