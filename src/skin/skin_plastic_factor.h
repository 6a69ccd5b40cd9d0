#pragma once

// The factorisations behind SkinPlasticFactor and SkinPlasticShapeFactor, for the sources that
// build and use them only.
//
// Each region system is a saddle-point system [K B^T; B 0] [x; mu] = [g; c]: K the energy over
// the vertices (singular: it does not see a translation, nor in the shape step a turn or a
// uniform scaling), B the anchors' barycentric rows, mu their multipliers. Rather than a sparse LU
// of the whole indefinite system, it is solved through the same system with B^T B added to K,
//
//     H = K + rho B^T B,   H x + B^T mu = g + rho B^T c,   B x = c,
//
// which has the same solution (the added term is rho B^T (B x - c) = 0 at it) and whose H is
// positive definite whenever the original system has a unique solution: a sparse Cholesky (LDL^T)
// factorisation of H, with its fill-reducing ordering (AMD), and a dense factorisation of the
// anchors' small Schur complement S = B H^-1 B^T. A solve is then
//
//     z = H^-1 (g + rho B^T c),   mu = S^-1 (B z - c),   x = z - H^-1 B^T mu.
//
// H has the sparsity of K alone (the anchors' corners are already coupled by their triangle), and
// its factor, symmetric, takes a fraction of the LU's work and memory. When the anchors do not hold
// every motion K leaves free (two anchors at one point), H is singular, and the factorisation
// fails. Anchor rows that depend on each other (three anchors on one line over one triangle) leave
// S singular but the positions unique: the multipliers are then taken by a rank-revealing (complete
// orthogonal) decomposition of S, and any of them gives the same positions.

#include "skin/skin_plastic_setup.h"

#include <Eigen/Dense>
#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <type_traits>
#include <vector>

// The Cholesky factorisation's default fill-reducing ordering (AMD), remembered per sparsity
// pattern. The ordering depends only on where a matrix has entries, and the next set-up of a mesh
// mostly has the patterns of the last one (a repainted rigidity map changes values only, a rest
// change only where the anchors bind), so a known pattern gets its ordering back instead of
// having it computed again. The factorisation is the same as with a fresh ordering.
struct SkinPlasticOrdering
{
    using PermutationType = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;
    void operator()(const Eigen::SparseMatrix<double>& matrix, PermutationType& perm) const;
    void operator()(const Eigen::SparseMatrix<std::complex<double>>& matrix,
                    PermutationType& perm) const;
};

// Relative bounds below which a pivot of H, and of the Schur complement's decomposition, counts
// as zero. H's pivots of a sound region span a few orders of magnitude per stiffness ratio and
// mesh size (down to 1e-6 of the largest for the pictures of the benches, painted stiff in part);
// a singular direction leaves one at rounding level (1e-15).
constexpr double kSkinPlasticPivotFloor = 1e-13;
constexpr double kSkinPlasticSchurFloor = 1e-12;

// y -= conj(l) * v, without the checks for infinite and not-a-number operands that a complex
// product makes in standard C++: the factor's values are finite, and the pivots are checked.
inline void skinPlasticSubtractConjProduct(double& y, double l, double v)
{
    y -= l * v;
}
inline void skinPlasticSubtractConjProduct(std::complex<double>& y, const std::complex<double>& l,
                                           const std::complex<double>& v)
{
    const double lr = l.real();
    const double li = l.imag();
    const double vr = v.real();
    const double vi = v.imag();
    y = std::complex<double>(y.real() - (lr * vr + li * vi), y.imag() - (lr * vi - li * vr));
}

// The sparse LDL^T (LDL^H) factorisation. Over the complex numbers its numeric phase is the
// simplicial one written out, row by row with the same operations in the same order, so that the
// inner update of a row is plain arithmetic (about a third less time); over the real numbers it is
// the simplicial one.
template <class Scalar>
class SkinPlasticLdlt
    : public Eigen::SimplicialLDLT<Eigen::SparseMatrix<Scalar>, Eigen::Lower, SkinPlasticOrdering>
{
public:
    using Sparse = Eigen::SparseMatrix<Scalar>;

    // After analyzePattern: factorises `a` (its lower triangle).
    void factorizeRows(const Sparse& a)
    {
        const int size = int(a.rows());
        if (std::is_same_v<Scalar, double> || this->m_P.size() != size) {
            this->factorize(a);
            return;
        }
        Sparse ap(size, size);
        ap.template selfadjointView<Eigen::Upper>() =
            a.template selfadjointView<Eigen::Lower>().twistedBy(this->m_P);
        std::vector<Scalar> y(std::size_t(size), Scalar(0));
        std::vector<int> tags(std::size_t(size), -1);
        std::vector<int> pattern(static_cast<std::size_t>(size));
        this->m_nonZerosPerCol.setZero(size);
        this->m_diag.resize(size);
        bool ok = true;
        for (int k = 0; k < size && ok; ++k)
            ok = factorRow(ap, k, y.data(), tags.data(), pattern.data());
        this->m_info = ok ? Eigen::Success : Eigen::NumericalIssue;
        this->m_factorizationIsOk = true;
    }

private:
    // Row k of L and D(k), as the one-thread factorisation computes it; false on a zero pivot.
    bool factorRow(const Sparse& ap, int k, Scalar* y, int* tags, int* pattern)
    {
        using Eigen::numext::conj;
        using Eigen::numext::real;
        const int size = int(ap.rows());
        const int* lp = this->m_matrix.outerIndexPtr();
        int* li = this->m_matrix.innerIndexPtr();
        Scalar* lx = this->m_matrix.valuePtr();
        auto& count = this->m_nonZerosPerCol;
        const auto& parent = this->m_parent;
        y[k] = Scalar(0);
        int top = size;
        tags[k] = k;
        count[k] = 0;
        for (typename Sparse::InnerIterator it(ap, k); it; ++it) {
            int i = int(it.index());
            if (i <= k) {
                y[i] += conj(it.value());
                int len = 0;
                for (; tags[i] != k; i = parent[i]) {
                    pattern[len++] = i;
                    tags[i] = k;
                }
                while (len > 0)
                    pattern[--top] = pattern[--len];
            }
        }
        double d = real(y[k]) * this->m_shiftScale + this->m_shiftOffset;
        y[k] = Scalar(0);
        for (; top < size; ++top) {
            const int i = pattern[top];
            const Scalar yi = y[i];
            y[i] = Scalar(0);
            const Scalar lki = yi / real(this->m_diag[i]);
            const int p2 = lp[i] + count[i];
            int p = lp[i];
            for (; p < p2; ++p)
                skinPlasticSubtractConjProduct(y[li[p]], lx[p], yi);
            d -= real(lki * conj(yi));
            li[p] = k;
            lx[p] = lki;
            ++count[i];
        }
        this->m_diag[k] = d;
        return d != 0.0;
    }
};

template <class Scalar> class SkinPlasticConstrainedSystem
{
public:
    using Vector = Eigen::Matrix<Scalar, Eigen::Dynamic, 1>;
    using Dense = Eigen::Matrix<Scalar, Eigen::Dynamic, Eigen::Dynamic>;
    using Sparse = Eigen::SparseMatrix<Scalar>;

    // K's entries as triplets over the nv vertices (duplicates add up, both triangles given), and
    // the region's bound anchors as the rows of B. False when the system has no unique solution.
    bool factorize(int nv, std::vector<Eigen::Triplet<Scalar>>& triplets,
                   const std::vector<SkinRegionAnchor>& anchors)
    {
        m_vertices = nv;
        const int m = int(anchors.size());
        m_corners.resize(std::size_t(m));
        m_weights.resize(std::size_t(m));
        for (int k = 0; k < m; ++k) {
            const SkinRegionAnchor& a = anchors[std::size_t(k)];
            m_corners[std::size_t(k)] = {a.corner0, a.corner1, a.corner2};
            m_weights[std::size_t(k)] = {a.bary0, a.bary1, a.bary2};
        }
        // rho at the scale of K's diagonal keeps H about as well conditioned as K is on the
        // motions the anchors do not see; the solution does not depend on it.
        double diagonal = 0.0;
        for (const auto& t : triplets)
            if (t.row() == t.col())
                diagonal += std::abs(t.value());
        m_rho = nv > 0 && diagonal > 0.0 ? diagonal / nv : 1.0;
        for (int k = 0; k < m; ++k)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    triplets.emplace_back(m_corners[std::size_t(k)][std::size_t(i)],
                                          m_corners[std::size_t(k)][std::size_t(j)],
                                          Scalar(m_rho * m_weights[std::size_t(k)][std::size_t(i)] *
                                                 m_weights[std::size_t(k)][std::size_t(j)]));
        Sparse h(nv, nv);
        h.setFromTriplets(triplets.begin(), triplets.end());
        triplets.clear();
        triplets.shrink_to_fit();
        m_ldlt.analyzePattern(h);
        m_ldlt.factorizeRows(h);
        if (m_ldlt.info() != Eigen::Success)
            return false;
        const auto& d = m_ldlt.vectorD();
        double largest = 0.0;
        for (Eigen::Index i = 0; i < d.size(); ++i)
            largest = std::max(largest, std::abs(d[i]));
        for (Eigen::Index i = 0; i < d.size(); ++i)
            if (!(std::real(d[i]) > kSkinPlasticPivotFloor * largest))
                return false; // singular, or not positive definite
        // W = L^-1 P B^T, column by column: a column of B^T has three entries, and the forward
        // substitution only reaches their ancestors in the elimination tree, so W is sparse and
        // cheap to get. Then S = B H^-1 B^T = W^H D^-1 W.
        m_inverseD = m_ldlt.vectorD().cwiseInverse();
        std::vector<Eigen::Triplet<Scalar>> reached;
        Vector column = Vector::Zero(nv);
        for (int k = 0; k < m; ++k) {
            for (int i = 0; i < 3; ++i)
                column[permuted(m_corners[std::size_t(k)][std::size_t(i)])] +=
                    Scalar(m_weights[std::size_t(k)][std::size_t(i)]);
            m_ldlt.matrixL().solveInPlace(column);
            for (int i = 0; i < nv; ++i)
                if (column[i] != Scalar(0)) {
                    reached.emplace_back(i, k, column[i]);
                    column[i] = Scalar(0);
                }
        }
        m_w.resize(nv, m);
        m_w.setFromTriplets(reached.begin(), reached.end());
        const Sparse scaled = m_inverseD.asDiagonal() * m_w;
        const Dense schur = Dense(m_w.adjoint() * scaled);
        if (!schur.allFinite())
            return false;
        m_schur.setThreshold(kSkinPlasticSchurFloor);
        m_schur.compute(schur);
        return true;
    }

    // Solves for the vertices, one column per right-hand side: g (nv rows) over the vertices, c
    // (m rows) the anchors' positions. False when a result is not finite. With H = P^T L D L^H P
    // and u = L^-1 P (g + rho B^T c): B z = W^H D^-1 u, and x = P^T L^-H D^-1 (u - W mu), one
    // forward and one backward substitution in all.
    bool solve(const Dense& g, const Dense& c, Dense& x) const
    {
        Dense u(m_vertices, g.cols());
        for (int i = 0; i < m_vertices; ++i)
            u.row(permuted(i)) = g.row(i);
        for (std::size_t k = 0; k < m_corners.size(); ++k)
            for (int i = 0; i < 3; ++i)
                u.row(permuted(m_corners[k][std::size_t(i)])) +=
                    Scalar(m_rho * m_weights[k][std::size_t(i)]) * c.row(Eigen::Index(k));
        m_ldlt.matrixL().solveInPlace(u);
        const Dense mu = m_schur.solve(Dense(m_w.adjoint() * (m_inverseD.asDiagonal() * u)) - c);
        u -= m_w * mu;
        u = m_inverseD.asDiagonal() * u;
        m_ldlt.matrixU().solveInPlace(u);
        x.resize(m_vertices, g.cols());
        for (int i = 0; i < m_vertices; ++i)
            x.row(i) = u.row(permuted(i));
        return x.allFinite();
    }

    // Rough memory held: the factor's values and row indices, its permutations and diagonal, W
    // and the Schur complement's decomposition.
    std::size_t bytes() const
    {
        const std::size_t n = std::size_t(m_vertices);
        const std::size_t factorEntries =
            std::size_t(m_ldlt.matrixL().nestedExpression().nonZeros());
        const std::size_t m = m_corners.size();
        return sizeof(*this) +
               (factorEntries + std::size_t(m_w.nonZeros())) * (sizeof(Scalar) + sizeof(int)) +
               n * (2 * sizeof(Scalar) + 6 * sizeof(int)) + 3 * m * m * sizeof(Scalar) +
               m * (sizeof(m_corners[0]) + sizeof(m_weights[0]));
    }

private:
    // The position of vertex i in the factor's elimination order.
    int permuted(int i) const
    {
        return m_ldlt.permutationP().size() > 0 ? m_ldlt.permutationP().indices()[i] : i;
    }

    int m_vertices = 0;
    double m_rho = 1.0;
    std::vector<std::array<int, 3>> m_corners;
    std::vector<std::array<double, 3>> m_weights;
    SkinPlasticLdlt<Scalar> m_ldlt;
    Vector m_inverseD;
    Sparse m_w; // L^-1 P B^T
    Eigen::CompleteOrthogonalDecomposition<Dense> m_schur;
};

// The size step's system, over the real numbers (one unknown per vertex and coordinate).
struct SkinPlasticFactor
{
    SkinPlasticConstrainedSystem<double> system;
};

// The shape step's system over complex numbers, a point (x, y) being x + iy. In its real form the
// system couples the coordinates of two vertices only by turns and uniform scalings, which are
// multiplications by complex numbers, and its anchor rows hold x and y by the same weights: the
// complex system of half the size has the same solution, with a quarter of the entries. Its K is
// Hermitian.
struct SkinPlasticShapeFactor
{
    SkinPlasticConstrainedSystem<std::complex<double>> system;
};
