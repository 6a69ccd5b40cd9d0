/*
 * Solves sparse systems given as diagonal entries and per-vertex spring lists, by a stored factor
 * or by iteration. Factorising checks the matrix, numbers the unknowns so that coupled ones lie
 * close together, measures each row's envelope and runs Cholesky inside it. A solve takes the
 * factor when it is valid and has the right size, and otherwise iterates on the matrix itself.
 * Ordering, layout, filling and the matrix product walk the springs through one helper, so they
 * agree on which of them count. The factor copies what it needs, so a matrix whose values change
 * has to be factorised again.
 */
#include "skin/skin_flexi_linear.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Whether the numbering and the spring lists agree with each other, so that every index read
// below is in range.
bool flexiMatrixConsistent(const SkinFlexiMatrix& m)
{
    const std::size_t n = m.unknownToVertex.size();
    const std::size_t vertices = m.vertexToUnknown.size();
    if (m.diag.size() != n || m.adjacencyOffsets.size() != vertices + 1)
        return false;
    if (m.adjacencyOffsets.front() < 0 ||
        std::size_t(m.adjacencyOffsets.back()) > m.adjacency.size())
        return false;
    for (std::size_t v = 0; v < vertices; ++v)
        if (m.adjacencyOffsets[v + 1] < m.adjacencyOffsets[v])
            return false;
    // The round trip through both maps also rules out two unknowns sharing a vertex, since the
    // vertex can name just one of them.
    for (std::size_t u = 0; u < n; ++u) {
        const std::int32_t v = m.unknownToVertex[u];
        if (v < 0 || std::size_t(v) >= vertices || m.vertexToUnknown[std::size_t(v)] != int(u))
            return false;
    }
    return true;
}

// Calls f(w, weight) for every spring of unknown u whose far end is another unknown w.
template <class F> void forEachCoupling(const SkinFlexiMatrix& m, std::size_t u, F&& f)
{
    const std::size_t v = std::size_t(m.unknownToVertex[u]);
    const std::size_t vertices = m.vertexToUnknown.size();
    for (std::int32_t k = m.adjacencyOffsets[v]; k < m.adjacencyOffsets[v + 1]; ++k) {
        const SkinFlexiSpring& s = m.adjacency[std::size_t(k)];
        // The consistency check does not look at neighbours, so they are tested here. Parallel
        // springs to one vertex give a call each, so the callback has to allow for repeats of w.
        if (s.neighbour < 0 || std::size_t(s.neighbour) >= vertices)
            continue;
        const std::int32_t w = m.vertexToUnknown[std::size_t(s.neighbour)];
        if (w < 0 || std::size_t(w) == u)
            continue;
        f(std::size_t(w), s.weight);
    }
}

// a[0..n) . b[0..n) with four running sums, which lets the compiler keep them in vector
// registers (a single sum forces one addition after another).
double flexiRowDot(const double* a, const double* b, std::size_t n)
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
    }
    for (; k < n; ++k)
        s0 += a[k] * b[k];
    return (s0 + s1) + (s2 + s3);
}

double flexiDot(const std::vector<double>& a, const std::vector<double>& b, std::size_t n)
{
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

// out = A * v.
void flexiMultiply(const SkinFlexiMatrix& m, const std::vector<double>& v, std::vector<double>& out)
{
    const std::size_t n = m.diag.size();
    for (std::size_t u = 0; u < n; ++u) {
        double s = m.diag[u] * v[u];
        // Off-diagonal entries are the negated weights, hence the subtraction. out must not be the
        // same vector as v, because later rows still read v.
        forEachCoupling(m, u, [&](std::size_t w, double weight) { s -= weight * v[w]; });
        out[u] = s;
    }
}

bool flexiSolveWithFactor(const SkinEnvelopeFactor& f, const std::vector<double>& b,
                          std::vector<double>& x, SkinFlexiSolveWork& work)
{
    const std::size_t n = f.perm.size();
    std::vector<double>& y = work.z;
    y.resize(n);
    // b is copied out in full before x is written, so the two may be the same vector.
    for (std::size_t p = 0; p < n; ++p)
        y[p] = b[std::size_t(f.perm[p])];
    const double* L = f.values.data();
    // Forward sweep, L y = b: entries q0 to p - 1 of y are already solved when row p reads them,
    // and the row's last entry is the diagonal.
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t q0 = std::size_t(f.first[p]);
        const double* row = L + f.rowStart[p];
        y[p] = (y[p] - flexiRowDot(row, y.data() + q0, p - q0)) / row[p - q0];
    }
    // Backward sweep with the transpose. Row p of L is column p of L^T, so once y[p] is known its
    // share is taken out of the earlier entries, and the factor is still read along its rows.
    for (std::size_t p = n; p-- > 0;) {
        const std::size_t q0 = std::size_t(f.first[p]);
        const double* row = L + f.rowStart[p];
        const double yp = y[p] / row[p - q0];
        y[p] = yp;
        for (std::size_t q = q0; q < p; ++q)
            y[q] -= row[q - q0] * yp;
    }
    for (std::size_t p = 0; p < n; ++p)
        x[std::size_t(f.perm[p])] = y[p];
    return true;
}

// The same sweeps for two right-hand sides at once, kept side by side (xy[2p], xy[2p + 1]) so
// that each factor entry is read once for both.
void flexiSolvePairWithFactor(const SkinEnvelopeFactor& f, const std::vector<double>& bx,
                              const std::vector<double>& by, std::vector<double>& x,
                              std::vector<double>& y, SkinFlexiSolveWork& work)
{
    const std::size_t n = f.perm.size();
    std::vector<double>& xy = work.z;
    xy.resize(2 * n);
    for (std::size_t p = 0; p < n; ++p) {
        xy[2 * p] = bx[std::size_t(f.perm[p])];
        xy[2 * p + 1] = by[std::size_t(f.perm[p])];
    }
    const double* L = f.values.data();
    double* v = xy.data();
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t q0 = std::size_t(f.first[p]);
        const double* row = L + f.rowStart[p];
        const std::size_t len = p - q0;
        // Entry k of the row meets the pair at w[2k] and w[2k + 1]. The sums are grouped
        // differently from flexiRowDot, so the last digits may differ from a single solve.
        const double* w = v + 2 * q0;
        double sx0 = 0.0, sy0 = 0.0, sx1 = 0.0, sy1 = 0.0;
        std::size_t k = 0;
        for (; k + 2 <= len; k += 2) {
            sx0 += row[k] * w[2 * k];
            sy0 += row[k] * w[2 * k + 1];
            sx1 += row[k + 1] * w[2 * k + 2];
            sy1 += row[k + 1] * w[2 * k + 3];
        }
        for (; k < len; ++k) {
            sx0 += row[k] * w[2 * k];
            sy0 += row[k] * w[2 * k + 1];
        }
        v[2 * p] = (v[2 * p] - (sx0 + sx1)) / row[len];
        v[2 * p + 1] = (v[2 * p + 1] - (sy0 + sy1)) / row[len];
    }
    for (std::size_t p = n; p-- > 0;) {
        const std::size_t q0 = std::size_t(f.first[p]);
        const double* row = L + f.rowStart[p];
        const std::size_t len = p - q0;
        const double px = v[2 * p] / row[len];
        const double py = v[2 * p + 1] / row[len];
        v[2 * p] = px;
        v[2 * p + 1] = py;
        double* w = v + 2 * q0;
        for (std::size_t k = 0; k < len; ++k) {
            w[2 * k] -= row[k] * px;
            w[2 * k + 1] -= row[k] * py;
        }
    }
    for (std::size_t p = 0; p < n; ++p) {
        x[std::size_t(f.perm[p])] = v[2 * p];
        y[std::size_t(f.perm[p])] = v[2 * p + 1];
    }
}

bool flexiConjugateGradients(const SkinFlexiMatrix& m, const std::vector<double>& b,
                             std::vector<double>& x, SkinFlexiSolveWork& work)
{
    const std::size_t n = m.diag.size();
    work.reserve(n);
    std::vector<double>& r = work.r;
    std::vector<double>& z = work.z;
    std::vector<double>& p = work.p;
    std::vector<double>& q = work.q;
    r.resize(n);
    z.resize(n);
    p.resize(n);
    q.resize(n);
    // Starts from the caller's x, so a close guess saves iterations; an exact one gives r = 0 and
    // skips the loop.
    flexiMultiply(m, x, q);
    for (std::size_t i = 0; i < n; ++i) {
        r[i] = b[i] - q[i];
        z[i] = r[i] / m.diag[i];
        p[i] = z[i];
    }
    double rz = flexiDot(z, r, n);
    const double rr = flexiDot(r, r, n);
    // The floor of 1e-12 keeps the goal reachable when the start is already close: r.r = 4 gives
    // 4e-5, while r.r = 1e-9 gives the floor, not 1e-14.
    const double tol = std::max(1e-5 * rr, 1e-12);
    const int limit = int(std::min<std::size_t>(n, 32));
    // The iteration count must be zero on entry, as skinFlexiSolveLinear sets it. Reaching the
    // limit ends the loop as convergence does, and both return true.
    while (rz > tol && work.iterations < limit) {
        ++work.iterations;
        flexiMultiply(m, p, q);
        const double pq = flexiDot(p, q, n);
        // Tested before the update, so x still holds the previous iterate.
        if (std::abs(pq) <= 1e-20)
            return false;
        const double alpha = rz / pq;
        for (std::size_t i = 0; i < n; ++i) {
            x[i] += alpha * p[i];
            r[i] -= alpha * q[i];
            z[i] = r[i] / m.diag[i];
        }
        const double rzNew = flexiDot(z, r, n);
        if (!std::isfinite(rzNew))
            return false;
        const double beta = rzNew / rz;
        for (std::size_t i = 0; i < n; ++i)
            p[i] = z[i] + beta * p[i];
        rz = rzNew;
    }
    return true;
}

} // namespace

std::size_t SkinEnvelopeFactor::byteSize() const
{
    return (perm.capacity() + first.capacity() + rowStart.capacity()) * sizeof(std::int32_t) +
           values.capacity() * sizeof(double);
}

void SkinFlexiSolveWork::reserve(std::size_t n)
{
    r.reserve(n);
    z.reserve(n);
    p.reserve(n);
    q.reserve(n);
}

std::size_t SkinFlexiSolveWork::byteSize() const
{
    return (r.capacity() + z.capacity() + p.capacity() + q.capacity()) * sizeof(double);
}

std::vector<std::int32_t> skinFlexiOrder(const SkinFlexiMatrix& matrix)
{
    const std::size_t n = matrix.unknownToVertex.size();
    // Neighbour lists in one array: sorted, without repeats, then by degree.
    std::vector<std::size_t> offsets(n + 1, 0);
    std::vector<std::int32_t> neighbours;
    for (std::size_t u = 0; u < n; ++u) {
        const std::size_t begin = neighbours.size();
        forEachCoupling(matrix, u,
                        [&](std::size_t w, double) { neighbours.push_back(std::int32_t(w)); });
        std::sort(neighbours.begin() + std::ptrdiff_t(begin), neighbours.end());
        neighbours.erase(std::unique(neighbours.begin() + std::ptrdiff_t(begin), neighbours.end()),
                         neighbours.end());
        offsets[u + 1] = neighbours.size();
    }
    auto degree = [&](std::size_t u) { return offsets[u + 1] - offsets[u]; };
    // A pass of its own, because comparing degrees needs the offsets of every unknown.
    for (std::size_t u = 0; u < n; ++u)
        std::sort(neighbours.begin() + std::ptrdiff_t(offsets[u]),
                  neighbours.begin() + std::ptrdiff_t(offsets[u + 1]),
                  [&](std::int32_t a, std::int32_t b) {
                      const std::size_t da = degree(std::size_t(a));
                      const std::size_t db = degree(std::size_t(b));
                      return da != db ? da < db : a < b;
                  });

    // Unknowns by degree, then number: the next start is the first unvisited one.
    std::vector<std::int32_t> byDegree(n);
    for (std::size_t u = 0; u < n; ++u)
        byDegree[u] = std::int32_t(u);
    std::stable_sort(byDegree.begin(), byDegree.end(), [&](std::int32_t a, std::int32_t b) {
        return degree(std::size_t(a)) < degree(std::size_t(b));
    });

    std::vector<char> visited(n, 0);
    std::vector<std::int32_t> order; // doubles as the queue: taken in the order appended
    order.reserve(n);
    std::size_t nextStart = 0;
    while (order.size() < n) {
        // Stays in range because fewer than n unknowns are ordered, so one is still unvisited;
        // those passed over never become unvisited again.
        while (visited[std::size_t(byDegree[nextStart])])
            ++nextStart;
        const std::int32_t start = byDegree[nextStart];
        visited[std::size_t(start)] = 1;
        std::size_t head = order.size();
        order.push_back(start);
        for (; head < order.size(); ++head) {
            const std::size_t u = std::size_t(order[head]);
            for (std::size_t k = offsets[u]; k < offsets[u + 1]; ++k) {
                const std::int32_t w = neighbours[k];
                if (!visited[std::size_t(w)]) {
                    // Marked when queued, not when taken, so an unknown reached from two
                    // neighbours enters the order once.
                    visited[std::size_t(w)] = 1;
                    order.push_back(w);
                }
            }
        }
    }
    // Reversing tends to shrink the envelope. With centre 0 joined to 1, 2 and 3, the search gives
    // 1, 0, 2, 3, whose rows need 1 + 2 + 2 + 3 = 8 entries; reversed, 3, 2, 0, 1 needs 1 + 1 + 3
    // + 2 = 7.
    std::reverse(order.begin(), order.end());
    return order;
}

SkinEnvelopeFactor skinFlexiFactorize(const SkinFlexiMatrix& matrix, std::size_t entryLimit)
{
    SkinEnvelopeFactor f;
    if (!flexiMatrixConsistent(matrix))
        return f;
    const std::size_t n = matrix.unknownToVertex.size();
    if (n == 0)
        return f;

    f.perm = skinFlexiOrder(matrix);
    std::vector<std::int32_t> pos(n);
    for (std::size_t p = 0; p < n; ++p)
        pos[std::size_t(f.perm[p])] = std::int32_t(p);

    f.first.resize(n);
    f.rowStart.resize(n + 1);
    f.rowStart[0] = 0;
    std::size_t total = 0;
    for (std::size_t p = 0; p < n; ++p) {
        std::int32_t first = std::int32_t(p);
        // The row starts at its leftmost coupling, or at the diagonal if no coupled unknown comes
        // earlier.
        forEachCoupling(matrix, std::size_t(f.perm[p]),
                        [&](std::size_t w, double) { first = std::min(first, pos[w]); });
        f.first[p] = first;
        total += p - std::size_t(first) + 1;
        // Checked row by row, before the narrowing to 32 bits and before values is allocated. A
        // caller's own limit must therefore stay within the range of std::int32_t.
        if (total > entryLimit)
            return SkinEnvelopeFactor{};
        f.rowStart[p + 1] = std::int32_t(total);
    }

    f.values.assign(total, 0.0);
    for (std::size_t u = 0; u < n; ++u) {
        const std::size_t pu = std::size_t(pos[u]);
        // Cannot wrap below zero: each earlier row holds at least its diagonal, so rowStart[pu] >=
        // pu >= first[pu].
        const std::size_t base = std::size_t(f.rowStart[pu]) - std::size_t(f.first[pu]);
        f.values[base + pu] = matrix.diag[u];
        forEachCoupling(matrix, u, [&](std::size_t w, double weight) {
            const std::size_t pw = std::size_t(pos[w]);
            // Just the lower triangle is stored, so a spring listed at both ends is entered from
            // the end with the later position; parallel springs add up.
            if (pw < pu)
                f.values[base + pw] -= weight;
        });
    }

    // Row-oriented Cholesky within the envelope; L[i][k] is L[rowBase(i) + k].
    double* L = f.values.data();
    auto rowBase = [&](std::size_t row) {
        return std::ptrdiff_t(f.rowStart[row]) - std::ptrdiff_t(f.first[row]);
    };
    // Rows are finished from top to bottom, each needing those above it. Diagonals 4 and 5 joined
    // by a spring of weight 2 give L00 = 2, L10 = -2 / 2 = -1 and L11 = sqrt(5 - 1) = 2.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t fi = std::size_t(f.first[i]);
        const std::ptrdiff_t bi = rowBase(i);
        for (std::size_t j = fi; j < i; ++j) {
            const std::ptrdiff_t bj = rowBase(j);
            // Columns left of either row's start are zero in L, so the product begins at the later
            // start: with starts 2 and 4 and j = 6 it covers columns 4 and 5.
            const std::size_t k0 = std::max(fi, std::size_t(f.first[j]));
            const double s =
                L[bi + std::ptrdiff_t(j)] -
                flexiRowDot(L + (bi + std::ptrdiff_t(k0)), L + (bj + std::ptrdiff_t(k0)), j - k0);
            L[bi + std::ptrdiff_t(j)] = s / L[bj + std::ptrdiff_t(j)];
        }
        const double* rowI = L + (bi + std::ptrdiff_t(fi));
        const double s = L[bi + std::ptrdiff_t(i)] - flexiRowDot(rowI, rowI, i - fi);
        // Written as a negation so that NaN is refused too.
        if (!(s > 1e-18))
            return SkinEnvelopeFactor{};
        L[bi + std::ptrdiff_t(i)] = std::sqrt(s);
    }
    f.valid = true;
    return f;
}

bool skinFlexiSolveLinear(const SkinEnvelopeFactor& factor, const SkinFlexiMatrix& matrix,
                          const std::vector<double>& b, std::vector<double>& x,
                          SkinFlexiSolveWork& work)
{
    work.iterations = 0;
    const std::size_t n = matrix.diag.size();
    if (b.size() != n || x.size() != n)
        return false;
    // Just the size is compared: the factor must come from this same matrix. This path does not
    // read the springs, so the consistency check is left to the iteration.
    if (factor.valid && factor.perm.size() == n)
        return flexiSolveWithFactor(factor, b, x, work);
    if (!flexiMatrixConsistent(matrix))
        return false;
    return flexiConjugateGradients(matrix, b, x, work);
}

bool skinFlexiSolveLinearPair(const SkinEnvelopeFactor& factor, const SkinFlexiMatrix& matrix,
                              const std::vector<double>& bx, const std::vector<double>& by,
                              std::vector<double>& x, std::vector<double>& y,
                              SkinFlexiSolveWork& work)
{
    const std::size_t n = matrix.diag.size();
    // Any mismatch falls through to the single solves, which do the refusing or the iterating. x
    // and y must be separate vectors.
    if (factor.valid && factor.perm.size() == n && bx.size() == n && by.size() == n &&
        x.size() == n && y.size() == n) {
        work.iterations = 0;
        flexiSolvePairWithFactor(factor, bx, by, x, y, work);
        return true;
    }
    return skinFlexiSolveLinear(factor, matrix, bx, x, work) &&
           skinFlexiSolveLinear(factor, matrix, by, y, work);
}
