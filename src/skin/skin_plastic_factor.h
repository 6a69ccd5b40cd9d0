#pragma once

// The factorisation behind SkinPlasticFactor, for the sources that build and use it only: the
// sparse LU with its default column ordering.

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <Eigen/SparseLU>

// The sparse LU's default fill-reducing column ordering (COLAMD), remembered per sparsity pattern.
// The ordering depends only on where a matrix has entries, and the next set-up of a mesh mostly
// has the patterns of the last one (a repainted rigidity map changes values only; a small rest
// change leaves the anchors on their triangles), so a known pattern gets its ordering back
// instead of having it computed again. The factorisation is the same as with a fresh ordering.
struct SkinPlasticOrdering
{
    using PermutationType = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;
    void operator()(const Eigen::SparseMatrix<double>& matrix, PermutationType& perm) const;
};

struct SkinPlasticFactor
{
    Eigen::SparseLU<Eigen::SparseMatrix<double>, SkinPlasticOrdering> lu;
};
