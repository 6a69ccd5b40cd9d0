#pragma once

// The factorisations behind SkinPlasticFactor and SkinPlasticShapeFactor, for the sources that
// build and use them only: the sparse LU with its default column ordering.

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <Eigen/SparseLU>

#include <complex>

// The sparse LU's default fill-reducing column ordering (COLAMD), remembered per sparsity pattern.
// The ordering depends only on where a matrix has entries, and the next set-up of a mesh mostly
// has the patterns of the last one (a repainted rigidity map changes values only; a small rest
// change leaves the anchors on their triangles), so a known pattern gets its ordering back
// instead of having it computed again. The factorisation is the same as with a fresh ordering.
struct SkinPlasticOrdering
{
    using PermutationType = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;
    void operator()(const Eigen::SparseMatrix<double>& matrix, PermutationType& perm) const;
    void operator()(const Eigen::SparseMatrix<std::complex<double>>& matrix,
                    PermutationType& perm) const;
};

// The size step's system, over the real numbers (one unknown per vertex and coordinate).
struct SkinPlasticFactor
{
    Eigen::SparseLU<Eigen::SparseMatrix<double>, SkinPlasticOrdering> lu;
};

// The shape step's system over complex numbers, a point (x, y) being x + iy. In its real form the
// system couples the coordinates of two vertices only by turns and uniform scalings, which are
// multiplications by complex numbers, and its anchor rows hold x and y by the same weights: the
// complex system of half the size has the same solution, with a quarter of the entries.
struct SkinPlasticShapeFactor
{
    Eigen::SparseLU<Eigen::SparseMatrix<std::complex<double>>, SkinPlasticOrdering> lu;
};
