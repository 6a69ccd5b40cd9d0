#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The sparse symmetric positive definite systems of the flexi solver. The matrix depends only on
// the rest mesh, so it is factorised once (reverse Cuthill-McKee order, Cholesky factor in
// envelope form) and every later right-hand side costs two triangular sweeps. When no factor can
// be had, preconditioned conjugate gradients stand in.

// One spring of a vertex: the vertex at its other end and its weight. Springs are listed at both
// ends with the same weight.
struct SkinFlexiSpring
{
    std::int32_t neighbour = 0;
    double weight = 0.0;
};

// The system A: A[u][u] = diag[u]; for u != w, A[u][w] = -(the weights of u's vertex's springs
// whose far end is w's vertex, added up). Springs to vertices without an unknown, or to the
// vertex itself, stay out of the matrix.
struct SkinFlexiMatrix
{
    const std::vector<double>& diag;                   // per unknown
    const std::vector<std::int32_t>& adjacencyOffsets; // per vertex, one more than the vertices
    const std::vector<SkinFlexiSpring>& adjacency;
    const std::vector<std::int32_t>& vertexToUnknown; // -1: the vertex is no unknown
    const std::vector<std::int32_t>& unknownToVertex;
};

// The largest envelope factorised: 96 MB of doubles.
constexpr std::size_t kSkinEnvelopeEntryLimit = 12000000;

// L with A = L * L^T in permuted order. Row p stores L[p][first[p]] .. L[p][p] contiguously from
// values[rowStart[p]]; the diagonal is the row's last entry.
struct SkinEnvelopeFactor
{
    bool valid = false;
    std::vector<std::int32_t> perm; // position -> unknown
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> rowStart; // n + 1 entries
    std::vector<double> values;

    double at(int row, int column) const
    {
        return column < first[row] ? 0.0 : values[std::size_t(rowStart[row] + column - first[row])];
    }
    std::size_t byteSize() const;
};

// Work vectors of one solve, kept with their owner so that repeated solves do not allocate; their
// contents carry nothing from one solve to the next.
struct SkinFlexiSolveWork
{
    std::vector<double> r, z, p, q;
    int iterations = 0; // conjugate-gradient iterations of the last solve (0 with a factor)

    void reserve(std::size_t n);
    std::size_t byteSize() const;
};

// The reverse Cuthill-McKee order of the unknowns: perm[position] = unknown. Within each
// connected group the search starts at the unknown of smallest degree (the lowest number among
// equals) and visits neighbours by ascending degree, then number; groups follow one another.
std::vector<std::int32_t> skinFlexiOrder(const SkinFlexiMatrix& matrix);

// Orders, lays out and factorises A. Any failure (inconsistent input, an envelope of more than
// entryLimit entries, a pivot of 1e-18 or less) gives an invalid factor without storage.
SkinEnvelopeFactor skinFlexiFactorize(const SkinFlexiMatrix& matrix,
                                      std::size_t entryLimit = kSkinEnvelopeEntryLimit);

// Solves A x = b (both indexed by unknown). With a valid factor x becomes the exact solution.
// Without one, conjugate gradients with a diagonal preconditioner run from the given x for at
// most min(n, 32) iterations, stopping once z.r falls to 1e-5 of the first r.r; false when the
// iteration breaks down (x then holds the iterate reached) or the sizes do not match.
bool skinFlexiSolveLinear(const SkinEnvelopeFactor& factor, const SkinFlexiMatrix& matrix,
                          const std::vector<double>& b, std::vector<double>& x,
                          SkinFlexiSolveWork& work);

// Both coordinates of a solve: A x = bx, then A y = by, as two calls of skinFlexiSolveLinear
// would, but with a factor one pass over it serves both right-hand sides. False as soon as one
// of them fails (y is then not solved).
bool skinFlexiSolveLinearPair(const SkinEnvelopeFactor& factor, const SkinFlexiMatrix& matrix,
                              const std::vector<double>& bx, const std::vector<double>& by,
                              std::vector<double>& x, std::vector<double>& y,
                              SkinFlexiSolveWork& work);
