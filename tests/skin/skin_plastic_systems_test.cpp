// The plastic solver's two linear systems: the solution against a dense solve of the systems
// written out unknown by unknown (two per vertex, two per anchor, then one per vertex and anchor),
// a set-up that takes the fill-reducing ordering of a sparsity pattern met before against one
// built from nothing, and the complex factorisation against the simplicial one.
#include "skin/skin_plastic_factor.h"
#include "skin/skin_plastic_setup.h"
#include "skin/skin_rigidity.h"
#include "skin/skin_solvers.h"

#include "skin_plastic_fixtures.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

using namespace plastictest;

namespace {

QPointF systemsTurn(QPointF v)
{
    return QPointF(v.y(), -v.x());
}

double systemsDot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Coordinates (x, y) of c on the edge p -> q: c = p + x (q - p) + y R(q - p).
std::array<double, 2> systemsEdgeCoords(QPointF p, QPointF q, QPointF c)
{
    const QPointF e = q - p;
    const double l = std::max(1e-18, systemsDot(e, e));
    return {systemsDot(c - p, e) / l, systemsDot(c - p, systemsTurn(e)) / l};
}

// The two steps for every region of the set-up with two or more anchors, as dense real systems:
// step 1 over (x, y) of every vertex and two multipliers per anchor, the fit of each rest
// triangle to the intermediate positions by least squares, step 2 over one coordinate of every
// vertex and one multiplier per anchor. Vertices of other regions keep their rest positions.
std::vector<QPointF> systemsDenseSolve(const SkinPlasticSetup& setup,
                                       const std::vector<QPointF>& anchorAt)
{
    std::vector<QPointF> solved = setup.restPositions;
    for (const SkinPlasticRegion& r : setup.regions) {
        const int nv = int(r.vertices.size());
        const int m = int(r.boundAnchors.size());
        if (m < 2)
            continue;
        const auto P = [&](int i) { return r.restPositions[std::size_t(i)]; };
        Eigen::MatrixXd shape = Eigen::MatrixXd::Zero(2 * (nv + m), 2 * (nv + m));
        for (const auto& t : r.triangles)
            for (int turn = 0; turn < 3; ++turn) {
                const int a = t[std::size_t(turn)];
                const int b = t[std::size_t((turn + 1) % 3)];
                const int c = t[std::size_t((turn + 2) % 3)];
                const auto [x, y] = systemsEdgeCoords(P(a), P(b), P(c));
                const int u[6] = {2 * a, 2 * a + 1, 2 * b, 2 * b + 1, 2 * c, 2 * c + 1};
                const double rx[6] = {x - 1.0, y, -x, -y, 1.0, 0.0};
                const double ry[6] = {-y, x - 1.0, y, -x, 0.0, 1.0};
                const double w = r.stiffness[std::size_t(c)];
                for (int i = 0; i < 6; ++i)
                    for (int j = 0; j < 6; ++j)
                        shape(u[i], u[j]) += w * (rx[i] * rx[j] + ry[i] * ry[j]);
            }
        Eigen::VectorXd shapeRhs = Eigen::VectorXd::Zero(2 * (nv + m));
        Eigen::MatrixXd size = Eigen::MatrixXd::Zero(nv + m, nv + m);
        for (int k = 0; k < m; ++k) {
            const SkinRegionAnchor& ra = r.boundAnchors[std::size_t(k)];
            const int corners[3] = {ra.corner0, ra.corner1, ra.corner2};
            const double betas[3] = {ra.bary0, ra.bary1, ra.bary2};
            for (int j = 0; j < 3; ++j) {
                for (int axis = 0; axis < 2; ++axis) {
                    shape(2 * (nv + k) + axis, 2 * corners[j] + axis) += betas[j];
                    shape(2 * corners[j] + axis, 2 * (nv + k) + axis) += betas[j];
                }
                size(nv + k, corners[j]) += betas[j];
                size(corners[j], nv + k) += betas[j];
            }
            const QPointF held = anchorAt[std::size_t(ra.anchorIndex)];
            shapeRhs[2 * (nv + k)] = held.x();
            shapeRhs[2 * (nv + k) + 1] = held.y();
        }
        const Eigen::VectorXd first = shape.fullPivLu().solve(shapeRhs);
        const auto q = [&](int i) { return QPointF(first[2 * i], first[2 * i + 1]); };

        Eigen::VectorXd rhsX = Eigen::VectorXd::Zero(nv + m);
        Eigen::VectorXd rhsY = Eigen::VectorXd::Zero(nv + m);
        for (const auto& t : r.triangles) {
            const auto [x01, y01] = systemsEdgeCoords(P(t[0]), P(t[1]), P(t[2]));
            // (a, b) -> a, b and a + x01 (b - a) + y01 R(b - a), fitted to q0, q1, q2.
            Eigen::Matrix<double, 6, 4> A;
            A << 1, 0, 0, 0, //
                0, 1, 0, 0,  //
                0, 0, 1, 0,  //
                0, 0, 0, 1,  //
                1 - x01, -y01, x01, y01, y01, 1 - x01, -y01, x01;
            Eigen::Matrix<double, 6, 1> target;
            target << q(t[0]).x(), q(t[0]).y(), q(t[1]).x(), q(t[1]).y(), q(t[2]).x(), q(t[2]).y();
            const Eigen::Vector4d f = A.colPivHouseholderQr().solve(target);
            QPointF fitted[3] = {QPointF(f[0], f[1]), QPointF(f[2], f[3]), QPointF()};
            const QPointF e = fitted[1] - fitted[0];
            fitted[2] = fitted[0] + x01 * e + y01 * systemsTurn(e);
            const QPointF restEdge = P(t[1]) - P(t[0]);
            const double sigma = std::sqrt(systemsDot(restEdge, restEdge) / systemsDot(e, e));
            const QPointF centre = (fitted[0] + fitted[1] + fitted[2]) / 3.0;
            for (QPointF& p : fitted)
                p = centre + sigma * (p - centre);
            for (int k = 0; k < 3; ++k) {
                const int a = t[std::size_t(k)];
                const int b = t[std::size_t((k + 1) % 3)];
                const double w = std::min(r.stiffness[std::size_t(a)], r.stiffness[std::size_t(b)]);
                size(a, a) += w;
                size(b, b) += w;
                size(a, b) -= w;
                size(b, a) -= w;
                const QPointF d = fitted[k] - fitted[(k + 1) % 3];
                rhsX[a] += w * d.x();
                rhsX[b] -= w * d.x();
                rhsY[a] += w * d.y();
                rhsY[b] -= w * d.y();
            }
        }
        for (int k = 0; k < m; ++k) {
            const QPointF held = anchorAt[std::size_t(r.boundAnchors[std::size_t(k)].anchorIndex)];
            rhsX[nv + k] = held.x();
            rhsY[nv + k] = held.y();
        }
        const auto lu = size.fullPivLu();
        const Eigen::VectorXd xs = lu.solve(rhsX);
        const Eigen::VectorXd ys = lu.solve(rhsY);
        for (int i = 0; i < nv; ++i)
            solved[std::size_t(r.vertices[std::size_t(i)])] = QPointF(xs[i], ys[i]);
    }
    return solved;
}

// A painted patch of the rigidity map: every cell whose centre lies within the box (in the
// picture's 0..1 coordinates).
std::vector<std::uint8_t> systemsPatch(double u0, double v0, double u1, double v1,
                                       std::vector<std::uint8_t> map = {})
{
    if (map.empty())
        map.assign(kSkinRigidityCellCount, 0);
    for (int row = 0; row < kSkinRigiditySide; ++row)
        for (int col = 0; col < kSkinRigiditySide; ++col) {
            const double u = (col + 0.5) / kSkinRigiditySide;
            const double v = (row + 0.5) / kSkinRigiditySide;
            if (u >= u0 && u <= u1 && v >= v0 && v <= v1)
                map[std::size_t(row * kSkinRigiditySide + col)] = 1;
        }
    return map;
}

// An arm of two straight bones across a 120 x 60 picture (art and canvas coincide), the lower
// bone turned by `degrees` at the elbow and stretched by `stretch`; `shoulder` is the rest start.
// With `curved`, both bones are curved chains, pinned at samples along them too.
std::vector<SkinBonePose> systemsArm(double degrees, double stretch = 1.0,
                                     QPointF shoulder = QPointF(12.0, 33.0), bool curved = false)
{
    const QPointF elbow(60.0, 33.0);
    const QPointF hand(108.0, 33.0);
    const auto turn = rigidMotion(degrees, elbow, QPointF(0.0, 0.0));
    const QPointF liveHand = elbow + stretch * (turn(hand) - elbow);
    return {restingBone(1, shoulder, elbow, curved), bone(2, elbow, hand, elbow, liveHand, curved),
            stillHost()};
}

struct DenseCase
{
    std::string name;
    std::vector<SkinBonePose> poses;
    std::vector<std::uint8_t> rigidity;
    bool island;             // a second, separate piece under the hand
    double cellSize = 0.0;   // when set, the mesh's cell size (the spacing of curved samples)
    std::size_t anchors = 0; // when set, the anchors the regions must hold at least
};

struct PatternCase
{
    std::string name;
    std::vector<SkinBonePose> posesBefore;
    std::vector<std::uint8_t> rigidityBefore;
    std::vector<SkinBonePose> posesAfter;
    std::vector<std::uint8_t> rigidityAfter;
    bool otherMeshAfter;
    bool patternKept;
};

} // namespace

// The solver's answer is the one of its two systems as the rules write them, solved densely, up
// to rounding relative to the picture's size: for a bent arm, the same with a stiff patch, a
// stretched arm, and a picture of two pieces (two regions, factorised side by side); a picture
// stiff all over (every weight 10,000 times larger); a shoulder off the picture's border, held
// on an edge with a corner weight of zero; and curved arms pinned at samples, the denser ones up
// to three to a triangle on one line (anchor rows that depend on each other, whose multipliers are
// not unique).
TEST(SkinPlasticSystems, SolutionIsTheDenseSolveOfBothSteps)
{
    SkinArtSpace space;
    space.size = QPointF(120.0, 60.0);
    const std::vector<DenseCase> cases = {
        {"bent at the elbow", systemsArm(40.0), {}, false},
        {"bent, a stiff patch over the elbow", systemsArm(40.0), systemsPatch(0.35, 0.2, 0.65, 0.9),
         false},
        {"stretched and bent back", systemsArm(-25.0, 1.3), {}, false},
        {"two pieces, the second stiff", systemsArm(30.0), systemsPatch(0.7, 0.0, 1.0, 1.0), true},
        {"stiff all over", systemsArm(40.0), systemsPatch(0.0, 0.0, 1.0, 1.0), false},
        {"the shoulder 4 units off the border",
         systemsArm(35.0, 1.0, QPointF(-4.0, 33.0)),
         {},
         false},
        {"curved, a few samples",
         systemsArm(40.0, 1.1, QPointF(12.0, 33.0), true),
         {},
         false,
         0.0,
         5},
        {"curved, a sample every 4 units",
         systemsArm(50.0, 1.0, QPointF(12.0, 33.0), true),
         {},
         false,
         1.0,
         16},
    };
    for (const DenseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkinPlasticSetupCache::instance().clearForTests();
        SkinMesh mesh = grid(0.0, 0.0, 120.0, 60.0, 8, 4);
        if (c.island)
            append(mesh, grid(55.0, 25.0, 60.0, 20.0, 4, 2)); // over the elbow and the hand
        if (c.cellSize > 0.0)
            mesh.cellSize = c.cellSize;
        const std::vector<std::uint8_t>* rigidity = c.rigidity.empty() ? nullptr : &c.rigidity;
        std::vector<QPointF> out;
        skinPlasticSolveMesh(c.poses, mesh, nullptr, false, false, out, rigidity, &space, 7001);

        SkinPlasticSetup setup;
        skinPlasticBuildSetup(setup, c.poses, mesh, nullptr, false, false, rigidity, &space);
        std::size_t solvedRegions = 0;
        std::size_t held = 0;
        for (const SkinPlasticRegion& r : setup.regions) {
            solvedRegions += r.boundAnchors.size() >= 2 && r.ready ? 1 : 0;
            held += r.boundAnchors.size();
        }
        ASSERT_EQ(solvedRegions, c.island ? 2u : 1u);
        EXPECT_GE(held, c.anchors);
        if (!c.rigidity.empty()) {
            bool stiff = false;
            for (const SkinPlasticRegion& r : setup.regions)
                for (double s : r.stiffness)
                    stiff = stiff || s == 10000.0;
            ASSERT_TRUE(stiff) << "the patch must reach some vertices";
        }
        // Straight live bones with a still host: an anchor is held at its fraction along its
        // bone's live segment.
        std::vector<QPointF> anchorAt;
        for (const SkinPlasticAnchor& a : setup.anchors) {
            const SkinBonePose& p = c.poses[std::size_t(a.poseIndex)];
            anchorAt.push_back(p.liveStart + a.t * (p.liveEnd - p.liveStart));
        }
        const std::vector<QPointF> expected = systemsDenseSolve(setup, anchorAt);
        ASSERT_EQ(out.size(), expected.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_LE(distance(out[i], expected[i]), 1e-8 * 120.0) << "vertex " << i;
        // The arm did bend: the check is not one of rest positions.
        double moved = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i)
            moved = std::max(moved, distance(out[i], mesh.vertices[i]));
        EXPECT_GT(moved, 5.0);
    }
    SkinPlasticSetupCache::instance().clearForTests();
}

// A set-up whose systems have the sparsity pattern of one met before takes that pattern's
// fill-reducing ordering instead of computing it, and solves exactly as a set-up built from
// nothing. A repainted map changes values only; a rest change keeps the pattern, also when an
// anchor moves onto another triangle (its corners are coupled by their triangle already); another
// mesh is a new pattern.
TEST(SkinPlasticSystems, AKnownPatternSolvesExactlyAsAFreshSetUp)
{
    SkinArtSpace space;
    space.size = QPointF(120.0, 60.0);
    const auto elbowPatch = systemsPatch(0.35, 0.2, 0.65, 0.9);
    const std::vector<PatternCase> cases = {
        {"a first dab", systemsArm(40.0), {}, systemsArm(40.0), elbowPatch, false, true},
        {"a second dab", systemsArm(40.0), elbowPatch, systemsArm(40.0),
         systemsPatch(0.8, 0.0, 1.0, 0.5, elbowPatch), false, true},
        {"the shoulder moved half a unit at rest",
         systemsArm(40.0),
         {},
         systemsArm(40.0, 1.0, QPointF(12.5, 33.0)),
         {},
         false,
         true},
        {"the shoulder moved onto another triangle",
         systemsArm(40.0),
         {},
         systemsArm(40.0, 1.0, QPointF(32.0, 33.0)),
         {},
         false,
         true},
        {"another mesh", systemsArm(40.0), {}, systemsArm(40.0), {}, true, false},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SkinMesh before = grid(0.0, 0.0, 120.0, 60.0, 12, 6);
        const SkinMesh after = c.otherMeshAfter ? grid(0.0, 0.0, 120.0, 60.0, 10, 5) : before;
        const auto map = [](const std::vector<std::uint8_t>& m) {
            return m.empty() ? nullptr : &m;
        };
        SkinPlasticSetupCache::instance().clearForTests();
        skinPlasticForgetOrderings();
        std::vector<QPointF> drawn;
        skinPlasticSolveMesh(c.posesBefore, before, nullptr, false, false, drawn,
                             map(c.rigidityBefore), &space, 7002);

        const SkinPlasticOrderingCounters start = skinPlasticOrderingCounters();
        std::vector<QPointF> edited;
        skinPlasticSolveMesh(c.posesAfter, after, nullptr, false, false, edited,
                             map(c.rigidityAfter), &space, 7002);
        const SkinPlasticOrderingCounters end = skinPlasticOrderingCounters();
        // Two factorisations: each asks for its ordering once.
        EXPECT_EQ(end.computed + end.reused - start.computed - start.reused, 2u);
        if (c.patternKept)
            EXPECT_EQ(end.computed, start.computed) << "both orderings handed back";
        else
            EXPECT_GT(end.computed, start.computed);

        SkinPlasticSetupCache::instance().clearForTests();
        skinPlasticForgetOrderings();
        std::vector<QPointF> fresh;
        skinPlasticSolveMesh(c.posesAfter, after, nullptr, false, false, fresh,
                             map(c.rigidityAfter), &space, 7002);
        EXPECT_GT(skinPlasticOrderingCounters().computed, end.computed);
        ASSERT_EQ(edited.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(edited[i].x(), fresh[i].x()) << "vertex " << i;
            EXPECT_EQ(edited[i].y(), fresh[i].y()) << "vertex " << i;
        }
        EXPECT_NE(edited, drawn) << "the edit changed the solution";
    }
    SkinPlasticSetupCache::instance().clearForTests();
    skinPlasticForgetOrderings();
}

// The complex factorisation written out row by row gives the simplicial factorisation's factor to
// the bit, with the same fill-reducing ordering: a Hermitian positive definite matrix over the
// edges of a 30 x 20 grid and of a 3 x 2 one; and a matrix whose second pivot is exactly zero
// fails both.
TEST(SkinPlasticSystems, RowFactorisationIsTheSimplicialOne)
{
    using Complex = std::complex<double>;
    using Matrix = Eigen::SparseMatrix<Complex>;
    const auto hermitian = [](int columns, int rows) {
        const SkinMesh mesh = grid(0.0, 0.0, columns, rows, columns, rows);
        const int n = int(mesh.vertices.size());
        std::vector<Eigen::Triplet<Complex>> lower;
        std::vector<double> diagonal(std::size_t(n), 1.0);
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                const int a = int(mesh.triangles[t + std::size_t(e)]);
                const int b = int(mesh.triangles[t + std::size_t((e + 1) % 3)]);
                const Complex v(-1.0 - 0.01 * (a % 7), 0.5 - 0.02 * (b % 5));
                lower.emplace_back(std::max(a, b), std::min(a, b), a > b ? v : std::conj(v));
                diagonal[std::size_t(a)] += std::abs(v);
                diagonal[std::size_t(b)] += std::abs(v);
            }
        for (int i = 0; i < n; ++i)
            lower.emplace_back(i, i, Complex(diagonal[std::size_t(i)], 0.0));
        Matrix m(n, n);
        m.setFromTriplets(lower.begin(), lower.end());
        return m;
    };
    Matrix singular(2, 2);
    singular.insert(0, 0) = 1.0;
    singular.insert(1, 0) = Complex(0.6, 0.8);
    singular.insert(1, 1) = 1.0;
    struct RowCase
    {
        std::string name;
        Matrix matrix;
        bool fails;
    };
    const std::vector<RowCase> cases = {
        {"30 x 20 grid", hermitian(30, 20), false},
        {"3 x 2 grid", hermitian(3, 2), false},
        {"second pivot zero", singular, true},
    };
    for (const auto& [name, matrix, fails] : cases) {
        SCOPED_TRACE(name);
        skinPlasticForgetOrderings();
        Eigen::SimplicialLDLT<Matrix, Eigen::Lower, Eigen::AMDOrdering<int>> reference;
        reference.compute(matrix);
        SkinPlasticLdlt<Complex> rows;
        rows.analyzePattern(matrix);
        rows.factorizeRows(matrix);
        ASSERT_EQ(reference.info() != Eigen::Success, fails);
        ASSERT_EQ(rows.info(), reference.info());
        if (fails)
            continue;
        ASSERT_EQ(rows.permutationP().indices(), reference.permutationP().indices());
        const auto& l = rows.matrixL().nestedExpression();
        const auto& lRef = reference.matrixL().nestedExpression();
        ASSERT_EQ(l.nonZeros(), lRef.nonZeros());
        EXPECT_GT(l.nonZeros(), matrix.nonZeros() - matrix.rows()) << "the factor fills in";
        for (Eigen::Index i = 0; i < l.nonZeros(); ++i) {
            ASSERT_EQ(l.innerIndexPtr()[i], lRef.innerIndexPtr()[i]) << "entry " << i;
            ASSERT_EQ(l.valuePtr()[i], lRef.valuePtr()[i]) << "entry " << i;
        }
        ASSERT_EQ(rows.vectorD(), reference.vectorD());
    }
    skinPlasticForgetOrderings();
}
