#pragma once

// Comparing a length with a limit without taking the root where the squares already tell:
// outlines of thousands of points are thinned step by step on every erase, and the root is the
// costly part of each step.

#include <cmath>

// Whether std::hypot(dx, dy) > limit (limit finite and at least 0), exactly as that comparison
// answers: the sum of squares settles it unless it lies within a hair of the limit's square, or
// is not finite, where the root itself is taken.
inline bool hypotExceeds(double dx, double dy, double limit)
{
    const double lengthSq = dx * dx + dy * dy;
    const double limitSq = limit * limit;
    if (std::isfinite(lengthSq) && lengthSq > 1e-200) {
        if (lengthSq > limitSq * (1.0 + 1e-9))
            return true;
        if (lengthSq < limitSq * (1.0 - 1e-9))
            return false;
    }
    return std::hypot(dx, dy) > limit;
}
