#include "model/next_free_id.h"

#include <algorithm>
#include <climits>
#include <cstddef>

int smallestFreeId(const std::vector<int>& used, int first)
{
    // n ids leave at least one of first .. first + n free, so only those need marking: linear in
    // the count, which matters for ids asked of the whole document at every hand-out.
    std::vector<char> taken(used.size() + 1, 0);
    for (int id : used) {
        const long long slot = static_cast<long long>(id) - first;
        if (slot >= 0 && slot < static_cast<long long>(taken.size()))
            taken[static_cast<std::size_t>(slot)] = 1;
    }
    std::size_t candidate = 0;
    while (taken[candidate])
        ++candidate;
    return first + static_cast<int>(candidate);
}

int nextFreeId(const std::vector<int>& used, int first)
{
    long long highest = static_cast<long long>(first) - 1;
    for (int id : used)
        highest = std::max<long long>(highest, id);
    if (highest < INT_MAX)
        return static_cast<int>(highest + 1);
    return smallestFreeId(used, first);
}
