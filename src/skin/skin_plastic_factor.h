#pragma once

// The factorisation behind SkinPlasticFactor, for the sources that build and use it only: the
// sparse LU with its default column ordering.

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>

struct SkinPlasticFactor
{
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
};
