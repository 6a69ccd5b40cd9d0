#include "skin/skin_plastic_setup.h"

#include "skin/skin_geometry.h"
#include "skin/skin_plastic_factor.h"
#include "skin/skin_rigidity.h"

#include "platform/parallel_tasks.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <numeric>

namespace {

using skin_detail::skinDot;
using skin_detail::skinLen;

using PlasticTriplet = Eigen::Triplet<double>;
using PlasticComplexTriplet = Eigen::Triplet<std::complex<double>>;

constexpr double kPlasticRigidStiffness = 10000.0;
constexpr double kPlasticMinBoneLength = 1e-4;

QPointF plasticTurn(const QPointF& v)
{
    return QPointF(v.y(), -v.x());
}

double plasticCross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// Coordinates of c in the frame of the edge p -> q: c = p + x (q - p) + y R(q - p).
std::array<double, 2> plasticEdgeCoords(const QPointF& p, const QPointF& q, const QPointF& c)
{
    const QPointF e = q - p;
    const double l = std::max(1e-18, skinDot(e, e));
    return {skinDot(c - p, e) / l, skinDot(c - p, plasticTurn(e)) / l};
}

bool plasticBoneUsable(const SkinBonePose& pose)
{
    return !pose.isHost && pose.restLength > kPlasticMinBoneLength;
}

template <class Factor> std::size_t plasticFactorBytes(const std::unique_ptr<Factor>& factor)
{
    return factor ? factor->system.bytes() : 0; // the system is all a factor holds
}

// The orderings of recently factorised patterns, most recently used last. A pattern is matched
// entry for entry, not by a hash: another pattern's ordering would still factorise correctly, but
// not as a fresh set-up does.
struct PlasticKnownOrdering
{
    int rows = 0;
    std::vector<int> outer;
    std::vector<int> inner;
    std::vector<int> order;

    std::size_t bytes() const { return (outer.size() + inner.size() + order.size()) * sizeof(int); }
    template <class Matrix> bool matches(const Matrix& m) const
    {
        const std::size_t columns = std::size_t(m.cols());
        const std::size_t entries = std::size_t(m.nonZeros());
        return rows == m.rows() && outer.size() == columns + 1 && inner.size() == entries &&
               std::memcmp(outer.data(), m.outerIndexPtr(), outer.size() * sizeof(int)) == 0 &&
               std::memcmp(inner.data(), m.innerIndexPtr(), entries * sizeof(int)) == 0;
    }
};

// Enough for the two systems of each region of every set-up the cache normally holds, within a
// bound that is small beside the set-ups' own (a pattern costs a few bytes per entry, its
// factorisation tens).
constexpr std::size_t kPlasticKnownOrderings = 64;
constexpr std::size_t kPlasticKnownOrderingBytes = std::size_t(48) << 20;

struct PlasticOrderingStore
{
    std::mutex lock;
    std::vector<PlasticKnownOrdering> known;
    std::size_t bytes = 0;
    SkinPlasticOrderingCounters counters;

    static PlasticOrderingStore& instance()
    {
        static PlasticOrderingStore store;
        return store;
    }

    template <class Matrix> bool find(const Matrix& m, SkinPlasticOrdering::PermutationType& perm)
    {
        const std::lock_guard<std::mutex> hold(lock);
        for (auto it = known.rbegin(); it != known.rend(); ++it) {
            if (!it->matches(m))
                continue;
            perm.indices() =
                Eigen::Map<const Eigen::VectorXi>(it->order.data(), Eigen::Index(it->order.size()));
            // Most recently used last.
            std::rotate(std::prev(it.base()), it.base(), known.end());
            ++counters.reused;
            return true;
        }
        ++counters.computed;
        return false;
    }

    template <class Matrix>
    void remember(const Matrix& m, const SkinPlasticOrdering::PermutationType& perm)
    {
        PlasticKnownOrdering entry;
        entry.rows = int(m.rows());
        entry.outer.assign(m.outerIndexPtr(), m.outerIndexPtr() + m.cols() + 1);
        entry.inner.assign(m.innerIndexPtr(), m.innerIndexPtr() + m.nonZeros());
        entry.order.assign(perm.indices().data(), perm.indices().data() + perm.indices().size());
        if (entry.bytes() > kPlasticKnownOrderingBytes)
            return;
        const std::lock_guard<std::mutex> hold(lock);
        for (const PlasticKnownOrdering& k : known)
            if (k.matches(m))
                return; // another solve computed it meanwhile
        bytes += entry.bytes();
        known.push_back(std::move(entry));
        while (known.size() > kPlasticKnownOrderings || bytes > kPlasticKnownOrderingBytes) {
            bytes -= known.front().bytes();
            known.erase(known.begin());
        }
    }
};

struct PlasticUnionFind
{
    std::vector<std::int32_t> parent;
    explicit PlasticUnionFind(std::size_t n) : parent(n)
    {
        std::iota(parent.begin(), parent.end(), 0);
    }
    std::int32_t find(std::int32_t v)
    {
        while (parent[std::size_t(v)] != v) {
            parent[std::size_t(v)] = parent[std::size_t(parent[std::size_t(v)])];
            v = parent[std::size_t(v)];
        }
        return v;
    }
    void join(std::int32_t a, std::int32_t b)
    {
        a = find(a);
        b = find(b);
        if (a != b)
            parent[std::size_t(std::max(a, b))] = std::min(a, b);
    }
};

void plasticMakeAnchors(SkinPlasticSetup& setup, const std::vector<SkinBonePose>& poses,
                        double cell)
{
    std::vector<SkinPlasticAnchor>& joints = setup.anchors;
    auto addJoint = [&](int m, double t, const QPointF& p) {
        for (const SkinPlasticAnchor& a : joints)
            if (skinLen(a.restPosition - p) <= 0.5)
                return;
        joints.push_back({m, t, p, true});
    };
    for (std::size_t m = 0; m < poses.size(); ++m) {
        const SkinBonePose& pose = poses[m];
        if (!plasticBoneUsable(pose))
            continue;
        addJoint(int(m), 0.0, pose.restStart);
        addJoint(int(m), 1.0, pose.restEnd);
    }

    // Curved bones also pin points along themselves, about one and a half cells apart, so that
    // the picture can follow the bend; none close to a joint, which already holds there.
    const double spacing = std::max(4.0, 1.5 * cell);
    const double gap = 0.75 * spacing;
    std::vector<SkinPlasticAnchor> samples;
    for (std::size_t m = 0; m < poses.size(); ++m) {
        const SkinBonePose& pose = poses[m];
        if (!plasticBoneUsable(pose) || !pose.curvedChain)
            continue;
        const double steps = std::floor(pose.restLength / spacing);
        if (!(steps >= 2.0))
            continue;
        const int k = int(std::min(steps, 16.0));
        for (int l = 1; l < k; ++l) {
            const double t = double(l) / k;
            const QPointF p = pose.restStart + t * (pose.restEnd - pose.restStart);
            bool nearJoint = false;
            for (const SkinPlasticAnchor& a : joints)
                nearJoint = nearJoint || skinLen(a.restPosition - p) <= gap;
            if (!nearJoint)
                samples.push_back({int(m), t, p, false});
        }
    }
    joints.insert(joints.end(), samples.begin(), samples.end());
}

void plasticMakeRegions(SkinPlasticSetup& setup, const SkinMesh& mesh,
                        const std::vector<double>& stiffness)
{
    const std::size_t n = setup.restPositions.size();
    const std::vector<QPointF>& rest = setup.restPositions;
    std::vector<std::array<std::int32_t, 3>> kept;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const std::uint32_t a = mesh.triangles[i];
        const std::uint32_t b = mesh.triangles[i + 1];
        const std::uint32_t c = mesh.triangles[i + 2];
        if (a >= n || b >= n || c >= n || a == b || b == c || a == c)
            continue;
        // Slivers and collinear triples would tie pieces together without holding any shape.
        if (!(std::abs(plasticCross(rest[b] - rest[a], rest[c] - rest[a])) >= 1e-8))
            continue;
        kept.push_back({std::int32_t(a), std::int32_t(b), std::int32_t(c)});
    }
    PlasticUnionFind components(n);
    for (const auto& t : kept) {
        components.join(t[0], t[1]);
        components.join(t[0], t[2]);
    }
    std::vector<std::int32_t> regionOfRoot(n, -1);
    std::vector<std::int32_t> localOf(n, -1);
    for (const auto& t : kept) {
        const std::int32_t root = components.find(t[0]);
        if (regionOfRoot[std::size_t(root)] < 0) {
            regionOfRoot[std::size_t(root)] = std::int32_t(setup.regions.size());
            setup.regions.emplace_back();
        }
        SkinPlasticRegion& region = setup.regions[std::size_t(regionOfRoot[std::size_t(root)])];
        std::array<std::int32_t, 3> local{};
        for (int j = 0; j < 3; ++j) {
            const std::size_t v = std::size_t(t[std::size_t(j)]);
            if (localOf[v] < 0) {
                localOf[v] = std::int32_t(region.vertices.size());
                region.vertices.push_back(std::int32_t(v));
                region.restPositions.push_back(rest[v]);
                region.stiffness.push_back(stiffness[v]);
            }
            local[std::size_t(j)] = localOf[v];
        }
        region.triangles.push_back(local);
    }
}

// Barycentric weights of q in the triangle, given its determinant.
std::array<double, 3> plasticBary(const QPointF& p0, const QPointF& p1, const QPointF& p2,
                                  double det, const QPointF& q)
{
    const double l0 =
        ((p1.y() - p2.y()) * (q.x() - p2.x()) + (p2.x() - p1.x()) * (q.y() - p2.y())) / det;
    const double l1 =
        ((p2.y() - p0.y()) * (q.x() - p2.x()) + (p0.x() - p2.x()) * (q.y() - p2.y())) / det;
    return {l0, l1, 1.0 - l0 - l1};
}

void plasticBindAnchors(SkinPlasticRegion& region, const std::vector<SkinPlasticAnchor>& anchors,
                        double cell)
{
    std::vector<int> held(region.triangles.size(), 0);
    const double reach = std::max(6.0, cell);
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        const QPointF p = anchors[k].restPosition;
        int best = -1;
        double bestSquared = std::numeric_limits<double>::infinity();
        std::array<double, 3> bestWeights{};
        for (std::size_t ti = 0; ti < region.triangles.size(); ++ti) {
            const auto& tri = region.triangles[ti];
            const QPointF p0 = region.restPositions[std::size_t(tri[0])];
            const QPointF p1 = region.restPositions[std::size_t(tri[1])];
            const QPointF p2 = region.restPositions[std::size_t(tri[2])];
            const double det =
                (p1.y() - p2.y()) * (p0.x() - p2.x()) + (p2.x() - p1.x()) * (p0.y() - p2.y());
            if (std::abs(det) <= 1e-14)
                continue;
            const std::array<double, 3> w = plasticBary(p0, p1, p2, det, p);
            if (w[0] >= -1e-9 && w[1] >= -1e-9 && w[2] >= -1e-9) {
                best = int(ti);
                bestWeights = w;
                bestSquared = 0.0;
                break;
            }
            const QPointF corners[3] = {p0, p1, p2};
            for (int e = 0; e < 3; ++e) {
                const QPointF a = corners[e];
                const QPointF b = corners[(e + 1) % 3];
                const QPointF ab = b - a;
                const double ll = skinDot(ab, ab);
                const double s = ll <= 1e-18 ? 0.0 : std::clamp(skinDot(p - a, ab) / ll, 0.0, 1.0);
                const QPointF q = a + s * ab;
                // Compared squared: the nearest point is found for every anchor against every
                // triangle of the region.
                const double dx = q.x() - p.x();
                const double dy = q.y() - p.y();
                const double d = dx * dx + dy * dy;
                if (d < bestSquared) {
                    best = int(ti);
                    bestSquared = d;
                    bestWeights = plasticBary(p0, p1, p2, det, q);
                }
            }
        }
        // A sample only binds where fewer than two anchors already hold a triangle, so that
        // anchors cannot crowd one triangle into conflicting constraints; joints always bind.
        if (best < 0 || !(std::sqrt(bestSquared) <= reach) ||
            !(anchors[k].isJoint || held[std::size_t(best)] <= 1))
            continue;
        ++held[std::size_t(best)];
        const auto& tri = region.triangles[std::size_t(best)];
        region.boundAnchors.push_back({std::int32_t(k), tri[0], tri[1], tri[2], bestWeights[0],
                                       bestWeights[1], bestWeights[2]});
    }
}

template <class Factor, class Scalar>
std::unique_ptr<Factor> plasticFactorize(const SkinPlasticRegion& region,
                                         std::vector<Eigen::Triplet<Scalar>>& triplets)
{
    auto factor = std::make_unique<Factor>();
    if (!factor->system.factorize(int(region.vertices.size()), triplets, region.boundAnchors))
        return nullptr;
    return factor;
}

// Step 1: positions that keep every triangle's shape up to rotation and uniform scale, with the
// anchors held by Lagrange multipliers. Unknown i is vertex i as x + iy; the anchors' rows join
// in the factorisation. Only the lower triangle of the Hermitian matrix is given.
void plasticBuildSimilarity(SkinPlasticRegion& region)
{
    const std::size_t m = region.boundAnchors.size();
    std::vector<PlasticComplexTriplet> triplets;
    triplets.reserve(6 * region.triangles.size() + 9 * m);
    for (const auto& tri : region.triangles) {
        // The triangle's three turns summed over its corners first: a third of the entries.
        std::complex<double> local[3][3] = {};
        for (int turn = 0; turn < 3; ++turn) {
            const int corner[3] = {turn, (turn + 1) % 3, (turn + 2) % 3}; // a, b, c
            const auto [x, y] =
                plasticEdgeCoords(region.restPositions[std::size_t(tri[std::size_t(corner[0])])],
                                  region.restPositions[std::size_t(tri[std::size_t(corner[1])])],
                                  region.restPositions[std::size_t(tri[std::size_t(corner[2])])]);
            // In the real form the turn's two residual rows over a vertex's (x, y) are (p, q) and
            // (-q, p) for the vertex's pair (p, q) below, so the block they give vertices i and j
            // is the real form of the complex number (p_i p_j + q_i q_j) + i (q_i p_j - p_i q_j).
            const double p[3] = {x - 1.0, -x, 1.0};
            const double q[3] = {y, -y, 0.0};
            const double w = region.stiffness[std::size_t(tri[std::size_t(corner[2])])];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    local[corner[i]][corner[j]] += std::complex<double>(
                        w * (p[i] * p[j] + q[i] * q[j]), w * (q[i] * p[j] - p[i] * q[j]));
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (tri[std::size_t(i)] >= tri[std::size_t(j)] && local[i][j] != 0.0)
                    triplets.emplace_back(tri[std::size_t(i)], tri[std::size_t(j)], local[i][j]);
    }
    region.similaritySolver = plasticFactorize<SkinPlasticShapeFactor>(region, triplets);
}

void plasticBuildTriangleData(SkinPlasticRegion& region)
{
    region.triangleCoords.clear();
    region.fitInverse.clear();
    region.triangleCoords.reserve(region.triangles.size());
    region.fitInverse.reserve(region.triangles.size());
    for (const auto& tri : region.triangles) {
        const auto [x01, y01] = plasticEdgeCoords(region.restPositions[std::size_t(tri[0])],
                                                  region.restPositions[std::size_t(tri[1])],
                                                  region.restPositions[std::size_t(tri[2])]);
        region.triangleCoords.push_back({x01, y01});
        // The 6x4 map from two corners (a, b) to the three corners a, b and the third one placed
        // by (x01, y01) has the normal matrix I + rx rx^T + ry ry^T, always invertible.
        const Eigen::Vector4d rx(1.0 - x01, -y01, x01, y01);
        const Eigen::Vector4d ry(y01, 1.0 - x01, -y01, x01);
        const Eigen::Matrix4d f =
            Eigen::Matrix4d::Identity() + rx * rx.transpose() + ry * ry.transpose();
        const Eigen::Matrix4d inverse = f.inverse();
        std::array<double, 16> stored{};
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                stored[std::size_t(4 * col + row)] = inverse(row, col);
        region.fitInverse.push_back(stored);
    }
}

// Step 2: a Laplacian over the triangle edges, with the anchors held again (their rows join in
// the factorisation). Only the lower triangle of the symmetric matrix is given.
void plasticBuildScale(SkinPlasticRegion& region)
{
    const std::size_t m = region.boundAnchors.size();
    std::vector<PlasticTriplet> triplets;
    triplets.reserve(9 * region.triangles.size() + 9 * m);
    for (const auto& tri : region.triangles)
        for (int e = 0; e < 3; ++e) {
            const int i = tri[std::size_t(e)];
            const int j = tri[std::size_t((e + 1) % 3)];
            const double w =
                std::min(region.stiffness[std::size_t(i)], region.stiffness[std::size_t(j)]);
            triplets.emplace_back(i, i, w);
            triplets.emplace_back(j, j, w);
            triplets.emplace_back(std::max(i, j), std::min(i, j), -w);
        }
    region.scaleSolver = plasticFactorize<SkinPlasticFactor>(region, triplets);
}

std::int32_t plasticNearestBone(const SkinPlasticRegion& region,
                                const std::vector<SkinBonePose>& poses)
{
    QPointF centroid(0.0, 0.0);
    for (const QPointF& p : region.restPositions)
        centroid += p;
    centroid /= double(std::max<std::size_t>(1, region.restPositions.size()));
    std::int32_t best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t m = 0; m < poses.size(); ++m) {
        if (!plasticBoneUsable(poses[m]))
            continue;
        const double d =
            skin_detail::skinDistToSegment(centroid, poses[m].restStart, poses[m].restEnd);
        if (best < 0 || d < bestDistance) {
            best = std::int32_t(m);
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

namespace {

template <class Matrix>
void plasticOrder(const Matrix& matrix, SkinPlasticOrdering::PermutationType& perm)
{
    PlasticOrderingStore& store = PlasticOrderingStore::instance();
    if (store.find(matrix, perm))
        return;
    Eigen::AMDOrdering<int>()(matrix, perm);
    try {
        store.remember(matrix, perm);
    } catch (const std::bad_alloc&) {
        // Remembering only saves the next set-up some time.
    }
}

} // namespace

void SkinPlasticOrdering::operator()(const Eigen::SparseMatrix<double>& matrix,
                                     PermutationType& perm) const
{
    plasticOrder(matrix, perm);
}

void SkinPlasticOrdering::operator()(const Eigen::SparseMatrix<std::complex<double>>& matrix,
                                     PermutationType& perm) const
{
    plasticOrder(matrix, perm);
}

SkinPlasticOrderingCounters skinPlasticOrderingCounters()
{
    PlasticOrderingStore& store = PlasticOrderingStore::instance();
    const std::lock_guard<std::mutex> hold(store.lock);
    return store.counters;
}

void skinPlasticForgetOrderings()
{
    PlasticOrderingStore& store = PlasticOrderingStore::instance();
    const std::lock_guard<std::mutex> hold(store.lock);
    store.known.clear();
    store.bytes = 0;
}

SkinPlasticRegion::SkinPlasticRegion() = default;
SkinPlasticRegion::~SkinPlasticRegion() = default;
SkinPlasticRegion::SkinPlasticRegion(SkinPlasticRegion&&) noexcept = default;
SkinPlasticRegion& SkinPlasticRegion::operator=(SkinPlasticRegion&&) noexcept = default;

std::size_t SkinPlasticSetup::byteSize() const
{
    std::size_t bytes = sizeof(SkinPlasticSetup) + restPositions.capacity() * sizeof(QPointF) +
                        anchors.capacity() * sizeof(SkinPlasticAnchor) +
                        solution.capacity() * sizeof(QPointF) +
                        regions.capacity() * sizeof(SkinPlasticRegion);
    for (const SkinPlasticRegion& r : regions) {
        bytes += r.vertices.capacity() * sizeof(std::int32_t) +
                 r.triangles.capacity() * sizeof(r.triangles[0]) +
                 r.restPositions.capacity() * sizeof(QPointF) +
                 r.stiffness.capacity() * sizeof(double) +
                 r.boundAnchors.capacity() * sizeof(SkinRegionAnchor) +
                 r.triangleCoords.capacity() * sizeof(r.triangleCoords[0]) +
                 r.fitInverse.capacity() * sizeof(r.fitInverse[0]);
        bytes += plasticFactorBytes(r.similaritySolver) + plasticFactorBytes(r.scaleSolver);
    }
    return bytes;
}

void skinPlasticBuildSetup(SkinPlasticSetup& setup, const std::vector<SkinBonePose>& poses,
                           const SkinMesh& mesh, const SkinBonePose* flipPose, bool flipH,
                           bool flipV, const std::vector<std::uint8_t>* rigidity,
                           const SkinArtSpace* space)
{
    const std::size_t n = mesh.vertices.size();
    // Counted last: a build cut short (out of memory) leaves a set-up that does not fit any mesh,
    // so the cache builds it again on its next use.
    setup.vertexCount = 0;
    setup.liveHash = 0;
    setup.solution.clear();
    setup.regions.clear();
    setup.anchors.clear();
    setup.restPositions.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        setup.restPositions[i] = flipPose
                                     ? skinFlipArtPoint(mesh.vertices[i], *flipPose, flipH, flipV)
                                     : mesh.vertices[i];

    // The painted map is read where the picture itself is, not where it is mirrored to.
    std::vector<double> stiffness(n, 1.0);
    if (rigidity && space && skinRigidityActive(*rigidity))
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF uv = skinArtToUv(mesh.vertices[i], *space);
            if (skinRigidityWeight(*rigidity, uv.x(), uv.y()) > 1.0)
                stiffness[i] = kPlasticRigidStiffness;
        }
    const double cell = std::max(1.0, mesh.cellSize);

    plasticMakeAnchors(setup, poses, cell);
    plasticMakeRegions(setup, mesh, stiffness);

    std::vector<SkinPlasticRegion*> solved;
    for (SkinPlasticRegion& region : setup.regions) {
        region.ready = false;
        region.boundAnchors.clear();
        region.similaritySolver.reset();
        region.scaleSolver.reset();
        plasticBindAnchors(region, setup.anchors, cell);
        // With fewer than two anchors a region is translated by its one anchor, or carried by its
        // bone: no system needed.
        if (region.boundAnchors.size() < 2)
            region.ready = true;
        else
            solved.push_back(&region);
        region.boneIndex = plasticNearestBone(region, poses);
    }

    // The two systems of a region are independent of each other: they are factorised side by
    // side, each region's larger one first, since the factorisations are most of the build.
    std::sort(solved.begin(), solved.end(),
              [](const SkinPlasticRegion* a, const SkinPlasticRegion* b) {
                  return a->triangles.size() > b->triangles.size();
              });
    runParallelTasks(2 * solved.size(), 2, [&solved](std::size_t task) {
        SkinPlasticRegion& region = *solved[task / 2];
        if (task % 2 == 0) {
            plasticBuildSimilarity(region);
        } else {
            plasticBuildTriangleData(region);
            plasticBuildScale(region);
        }
    });
    for (SkinPlasticRegion* region : solved) {
        if (!region->similaritySolver) {
            // The size step is only built on a shape step that factorised.
            region->scaleSolver.reset();
            region->triangleCoords.clear();
            region->fitInverse.clear();
        } else if (!region->scaleSolver) {
            region->similaritySolver.reset();
        } else {
            region->ready = true;
        }
    }
    setup.vertexCount = std::int32_t(n);
}

SkinPlasticSetupCache::SkinPlasticSetupCache()
    : SkinSetupCache<SkinPlasticSetup>([] {
          SkinSetupCachePolicy policy;
          policy.stampBeforeBuild = true; // every entry is considered when full (the default)
          policy.byteBudget = kSkinSolverSetupBudget;
          policy.sharedBytes = &skinSolverSetupBytes();
          return policy;
      }())
{}

SkinPlasticSetupCache& SkinPlasticSetupCache::instance()
{
    static SkinPlasticSetupCache cache;
    return cache;
}
