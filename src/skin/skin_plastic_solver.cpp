/*
 * Bends a rest mesh to follow live bones: a connected region is held at its anchors and solved in
 * two linear steps, shape first and size second. skinPlasticSolveMesh leases a cached set-up,
 * places the anchors from the live bones in art space and hands regions with two or more anchors
 * to plasticSolveRegion. A region with one anchor is translated, and other regions ride a bone or
 * keep their rest positions. The solution stays in the set-up beside a hash of the live input, so
 * a repeated pose skips the solve. The host map is applied last, to turn art space into world
 * positions.
 */
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_plastic_factor.h"
#include "skin/skin_plastic_setup.h"
#include "skin/skin_setup_cache.h"
#include "skin/skin_solvers.h"

#include <cmath>
#include <complex>

namespace {

using skin_detail::skinDot;

// The two linear steps of one region with two or more anchors; false when either substitution
// gives up or produces a position that is not finite.
bool plasticSolveRegion(const SkinPlasticRegion& region,
                        const std::vector<QPointF>& anchorPositions, std::vector<QPointF>& placed)
{
    const int nv = int(region.vertices.size());
    const int m = int(region.boundAnchors.size());

    // The shape step solves for the points as complex numbers x + iy; its vertex rows are zero.
    Eigen::MatrixXcd held(m, 1);
    for (int j = 0; j < m; ++j) {
        const QPointF a =
            anchorPositions[std::size_t(region.boundAnchors[std::size_t(j)].anchorIndex)];
        held(j, 0) = std::complex<double>(a.x(), a.y());
    }
    // Only the held anchors differ between poses, so the stored factorisation is reused. On
    // failure placed is left untouched and the caller lets the region ride its bone instead.
    Eigen::MatrixXcd first;
    if (!region.similaritySolver->system.solve(Eigen::MatrixXcd::Zero(nv, 1), held, first))
        return false;
    auto q = [&](int i) { return QPointF(first(i, 0).real(), first(i, 0).imag()); };

    // Both coordinates of the size step at once, x in the first column and y in the second.
    Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(nv, 2);
    for (std::size_t t = 0; t < region.triangles.size(); ++t) {
        const auto& tri = region.triangles[t];
        const double x01 = region.triangleCoords[t][0];
        const double y01 = region.triangleCoords[t][1];
        const std::array<double, 16>& fi = region.fitInverse[t];
        const QPointF q0 = q(tri[0]);
        const QPointF q1 = q(tri[1]);
        const QPointF q2 = q(tri[2]);
        // The fit has four unknowns, the first two corners; the third corner follows from them
        // through x01 and y01. g is the right-hand side of its normal equations: q2 is shared out
        // to the unknowns by the coefficients that would rebuild it.
        const double g[4] = {q0.x() + (1.0 - x01) * q2.x() + y01 * q2.y(),
                             q0.y() - y01 * q2.x() + (1.0 - x01) * q2.y(),
                             q1.x() + x01 * q2.x() - y01 * q2.y(),
                             q1.y() + y01 * q2.x() + x01 * q2.y()};
        double f[4] = {0.0, 0.0, 0.0, 0.0};
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                f[row] += fi[std::size_t(4 * col + row)] * g[col];
        // The rest triangle turned and scaled to fit, then brought back to its rest size.
        QPointF fitted[3] = {QPointF(f[0], f[1]), QPointF(f[2], f[3]), QPointF()};
        const QPointF e = fitted[1] - fitted[0];
        const double ee = skinDot(e, e);
        const QPointF restEdge =
            region.restPositions[std::size_t(tri[1])] - region.restPositions[std::size_t(tri[0])];
        // The fitted triangle is similar to the rest one, so one edge gives the whole scale: a
        // rest edge of 10 fitted as 20 has ee = 400 and sigma = 0.5. A collapsed edge keeps 1
        // instead of dividing by almost zero.
        const double sigma = ee > 1e-18 ? std::sqrt(skinDot(restEdge, restEdge) / ee) : 1.0;
        // The perpendicular used for y01 is (e.y, -e.x): with e = (10, 0), x01 = 0.5 and y01 = 1
        // the third corner is fitted[0] + (5, -10). The sign must agree with the one in g, or the
        // triangle would be fitted mirrored.
        fitted[2] = fitted[0] + x01 * e + y01 * QPointF(e.y(), -e.x());
        // Scaling about the centroid changes the size without moving the triangle as a whole.
        const QPointF centre = (fitted[0] + fitted[1] + fitted[2]) / 3.0;
        for (QPointF& p : fitted)
            p = centre + sigma * (p - centre);
        for (int k = 0; k < 3; ++k) {
            const int a = tri[std::size_t(k)];
            const int b = tri[std::size_t((k + 1) % 3)];
            // An edge is stiff only when both its ends are: stiffnesses 1 and 10000 give a weight
            // of 1.
            const double w =
                std::min(region.stiffness[std::size_t(a)], region.stiffness[std::size_t(b)]);
            const QPointF d = fitted[k] - fitted[(k + 1) % 3];
            // The fitted edge vector is added at one end and subtracted at the other, so it states
            // a wanted difference and no absolute place; the anchors supply that. An edge shared
            // by two triangles collects a share from both.
            rhs(a, 0) += w * d.x();
            rhs(b, 0) -= w * d.x();
            rhs(a, 1) += w * d.y();
            rhs(b, 1) -= w * d.y();
        }
    }
    Eigen::MatrixXd anchorsAt(m, 2);
    for (int j = 0; j < m; ++j) {
        anchorsAt(j, 0) = held(j, 0).real();
        anchorsAt(j, 1) = held(j, 0).imag();
    }
    Eigen::MatrixXd sized;
    if (!region.scaleSolver->system.solve(rhs, anchorsAt, sized))
        return false;
    placed.resize(std::size_t(nv));
    // The order here is the region's local one; the caller scatters the points to global vertices.
    for (int i = 0; i < nv; ++i)
        placed[std::size_t(i)] = QPointF(sized(i, 0), sized(i, 1));
    return true;
}

} // namespace

// Writes one position per mesh vertex to out. Set-up, anchors and solution are in art space or
// derived from it, and the solve itself is skipped when the cached solution already belongs to
// this live pose.
void skinPlasticSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                          const SkinBonePose* flipPose, bool flipH, bool flipV,
                          std::vector<QPointF>& out, const std::vector<std::uint8_t>* rigidity,
                          const SkinArtSpace* space, std::uint64_t solveKey)
{
    using skin_detail::skinBonePlace;
    using skin_detail::skinHashDouble;
    using skin_detail::skinHashMix;

    const std::size_t n = mesh.vertices.size();
    out.resize(n);
    if (n == 0)
        return;

    const SkinBonePose* host = nullptr;
    for (const SkinBonePose& pose : poses)
        if (pose.isHost)
            host = &pose;
    const SkinHostMap hostMap = host ? skinHostMapFromPose(*host) : SkinHostMap();
    // Without a usable host there is no way from art space to the world, so the rest mesh is
    // returned in art space, flipped about flipPose when one is given.
    if (!hostMap.valid) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = flipPose ? skinFlipArtPoint(mesh.vertices[i], *flipPose, flipH, flipV)
                              : mesh.vertices[i];
        return;
    }

    const std::uint64_t key =
        skinSetupKey(SkinSetupKind::Plastic, solveKey, poses, flipH, flipV, rigidity, mesh);
    const auto lease =
        SkinPlasticSetupCache::instance().acquire(key, n, [&](SkinPlasticSetup& setup) {
            skinPlasticBuildSetup(setup, poses, mesh, flipPose, flipH, flipV, rigidity, space);
        });
    // This refers to the entry the lease holds, so the lease has to stay in scope until the
    // solution has been read at the end.
    SkinPlasticSetup& setup = lease.setup();

    // The live bones in art space, so that the solution does not depend on where the host is.
    const std::vector<SkinBonePose> live = skin_detail::skinLivePosesInArt(poses, hostMap);

    std::vector<QPointF> anchorPositions(setup.anchors.size());
    for (std::size_t k = 0; k < setup.anchors.size(); ++k) {
        const SkinPlasticAnchor& a = setup.anchors[k];
        // Offset 0 puts the anchor on the bone itself at fraction t. An index outside the live
        // poses falls back to the rest position, which keeps anchorPositions parallel to
        // setup.anchors.
        anchorPositions[k] = a.poseIndex >= 0 && std::size_t(a.poseIndex) < live.size()
                                 ? skinBonePlace(live[std::size_t(a.poseIndex)], a.t, 0.0)
                                 : a.restPosition;
    }

    auto regionBone = [&](const SkinPlasticRegion& region) -> const SkinBonePose* {
        return region.boneIndex >= 0 && std::size_t(region.boneIndex) < live.size()
                   ? &live[std::size_t(region.boneIndex)]
                   : nullptr;
    };

    // The hash has to cover whatever the solve below reads from the live pose: the anchor
    // positions, and the bones that regions may ride. An input added to the solve but not here
    // would leave a stale solution in use.
    std::uint64_t liveHash = 0xbb67ae8584caa73bULL;
    for (const QPointF& p : anchorPositions) {
        skinHashMix(liveHash, skinHashDouble(p.x()));
        skinHashMix(liveHash, skinHashDouble(p.y()));
    }
    for (const SkinPlasticRegion& region : setup.regions) {
        const SkinBonePose* bone = regionBone(region);
        if (!bone)
            continue;
        for (double v :
             {bone->liveStart.x(), bone->liveStart.y(), bone->liveEnd.x(), bone->liveEnd.y()})
            skinHashMix(liveHash, skinHashDouble(v));
        // A region that rides its bone bends along the bone's guide curve: the curve's handles
        // decide the solution as much as its ends.
        for (double v : {bone->guideHandle1.x(), bone->guideHandle1.y(), bone->guideHandle2.x(),
                         bone->guideHandle2.y()})
            skinHashMix(liveHash, skinHashDouble(v));
        skinHashMix(liveHash, bone->guideActive ? 1 : 0);
    }

    // The size test forces a solve while the solution is still empty, whatever the hash says,
    // since n is above zero here.
    if (liveHash != setup.liveHash || setup.solution.size() != n) {
        // Starting from rest gives a value to vertices that no region writes, among them those of
        // a region without a carrier bone.
        setup.solution = setup.restPositions;
        std::vector<QPointF> placed;
        for (const SkinPlasticRegion& region : setup.regions) {
            const std::size_t nv = region.vertices.size();
            const std::size_t m = region.boundAnchors.size();
            bool done = false;
            if (region.ready && m == 1) {
                // One pin: the piece only translates, it has nothing to turn it by.
                const SkinRegionAnchor& ra = region.boundAnchors[0];
                // The rest point the anchor is held at, from its barycentric weights: weights 0.5,
                // 0.5, 0 on corners (0, 0) and (10, 0) give (5, 0). With the live anchor at (8, 3)
                // the whole region moves by (3, 3).
                const QPointF at = ra.bary0 * region.restPositions[std::size_t(ra.corner0)] +
                                   ra.bary1 * region.restPositions[std::size_t(ra.corner1)] +
                                   ra.bary2 * region.restPositions[std::size_t(ra.corner2)];
                const QPointF u = anchorPositions[std::size_t(ra.anchorIndex)] - at;
                placed.resize(nv);
                for (std::size_t i = 0; i < nv; ++i)
                    placed[i] = region.restPositions[i] + u;
                done = true;
            } else if (region.ready && m >= 2 && region.similaritySolver && region.scaleSolver) {
                done = plasticSolveRegion(region, anchorPositions, placed);
            }
            // Reached by regions that are not ready or have no anchor, and by those whose linear
            // solve gave up.
            if (!done) {
                const SkinBonePose* carrier = regionBone(region);
                if (!carrier)
                    continue; // keeps its rest positions
                // Rides its bone rigidly, bending along the bone's guide curve.
                const SkinBonePose& bone = *carrier;
                placed.resize(nv);
                for (std::size_t i = 0; i < nv; ++i) {
                    const QPointF d = region.restPositions[i] - bone.restStart;
                    // The vertex is split into a fraction along the rest bone and a distance
                    // beside it. For a bone from (0, 0) along (1, 0) with length 20 and normal (0,
                    // 1), the vertex (5, 3) has fraction 0.25 and distance 3. Fractions below 0 or
                    // above 1 are passed on for vertices beyond the ends.
                    placed[i] = skinBonePlace(
                        bone, skinDot(d, bone.restDir) / std::max(1e-6, bone.restLength),
                        skinDot(d, bone.restNormal));
                }
            }
            for (std::size_t i = 0; i < nv; ++i)
                setup.solution[std::size_t(region.vertices[i])] = placed[i];
        }
        // Recorded only after the loop, when the solution is complete for this pose.
        setup.liveHash = liveHash;
    }
    // The host map is the current one even when the solution is reused, so host movement is
    // applied here without a new solve.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = skinHostToWorld(hostMap, setup.solution[i]);
}
