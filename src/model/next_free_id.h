#pragma once

#include <vector>

// Ids follow the largest in use. A file can carry the largest int: then the smallest free id at
// or above `first` is handed out instead, never an overflow and never an id in use.
int nextFreeId(const std::vector<int>& used, int first = 1);

// The smallest id at or above `first` (0 or more) that `used` does not hold.
int smallestFreeId(const std::vector<int>& used, int first = 1);
